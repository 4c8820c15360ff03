-- Fields of the companies and funds operated with (413 and the page of the
-- older registration window, 431), of the associated companies (368) and of
-- the numbering of policies and endorsements (304). Ids continue this
-- installation's own range (954xxx) until the reference-table refresh brings
-- the regulator's; in force without limit and required by no quadro.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (954101, 'RSGID', 'Companhias Selecionadas', 1, 413, 'OperacaoResseguradoras', 0, 0, 0, 0, NULL),
  (954102, 'FUNCGC', 'Fundos Selecionados', 1, 431, 'OperacaoFundos', 0, 0, 0, 0, NULL),
  (954103, 'RSGID', 'Empresas Coligadas', 1, 368, 'OperacaoColigadas', 0, 0, 0, 0, NULL),
  (954104, 'CCAID1', '1 -', 1, 304, 'chaveapolice', 0, 0, 0, 0, NULL),
  (954105, 'CCAID2', '2 -', 2, 304, 'chaveapolice', 0, 0, 0, 0, NULL),
  (954106, 'CCAID3', '3 -', 3, 304, 'chaveapolice', 0, 0, 0, 0, NULL),
  (954107, 'CCAID4', '4 -', 4, 304, 'chaveapolice', 0, 0, 0, 0, NULL),
  (954108, 'CCAID5', '5 -', 5, 304, 'chaveapolice', 0, 0, 0, 0, NULL),
  (954109, 'CCAID6', '6 -', 6, 304, 'chaveapolice', 0, 0, 0, 0, NULL),
  (954110, 'OBS', 'Observação', 7, 304, 'chaveapolice', 0, 0, 0, 0, NULL);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 954101 AND 954110;
