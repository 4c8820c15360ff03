-- Fields of the capitalisation plan register (quadro 213): each column of
-- Planos that its plan dialog edits and the columns of its periods, lines of
-- indices and quotas and promotion periods, with their captions, so that the
-- edits are editable, field hints and the rules popup find them. Ids of this
-- installation's own (953xxx) until the reference-table refresh brings the
-- regulator's; in force without limit and required by no quadro.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (953901, 'plnNumProc', 'Processo', 1, 213, 'Planos', 0, 0, 0, 0, NULL),
  (953902, 'plnNomePlano', 'Nome do Plano', 2, 213, 'Planos', 0, 0, 0, 0, NULL),
  (953903, 'plnNomeFantasia', 'Nome Fantasia', 3, 213, 'Planos', 0, 0, 0, 0, NULL),
  (953904, 'plnPeriodo', 'Período de Capitalização', 4, 213, 'Planos', 0, 0, 0, 0, 0),
  (953905, 'plnFormaPagamento', 'Forma de Pagamento', 5, 213, 'Planos', 0, 0, 0, 0, NULL),
  (953906, 'tpmdID', 'Tipo de Modalidade', 6, 213, 'Planos', 0, 0, 0, 0, NULL),
  (953907, 'tpbnid', 'Previsão de Bônus', 7, 213, 'Planos', 0, 0, 0, 0, NULL),
  (953908, 'plnContObrigatoria', 'Contemplação Obrigatória', 8, 213, 'Planos', 0, 0, 0, 0, NULL),
  (953909, 'plnPremInstatanea', 'Premiação Instantânea', 9, 213, 'Planos', 0, 0, 0, 0, NULL),
  (953910, 'PlnDifRecTit', 'Diferimento da Receita do Título - PU', 10, 213, 'Planos', 0, 0, 0, 0, NULL),
  (953911, 'PlnCessaoResg', 'Cessão de Resgate', 11, 213, 'Planos', 0, 0, 0, 0, NULL),
  (953912, 'PlnPercCedido', 'Percentual Cedido', 12, 213, 'Planos', 0, 0, 0, 0, 2),
  (953913, 'PERINICIOCOMERCIALIZACAO', 'Início do Período de Comercialização', 13, 213, 'Periodo', 0, 0, 0, 0, NULL),
  (953914, 'PERCANCELAMENTO', 'Fim do Período de Comercialização', 14, 213, 'Periodo', 0, 0, 0, 0, NULL),
  (953915, 'TPLICODIGOINDICE', 'Índ. Reajuste Prov Mat', 15, 213, 'PlanoIndices', 0, 0, 0, 0, NULL),
  (953916, 'PLITAXA', 'Taxa Mensal (Prov Mat)', 16, 213, 'PlanoIndices', 0, 0, 0, 0, 2),
  (953917, 'PLICOTA', 'Cota de Capitalização', 17, 213, 'PlanoIndices', 0, 0, 0, 0, 4),
  (953918, 'TPLICODINDREAJ_PSR', 'Índ. Reajuste P.S.R.', 18, 213, 'PlanoIndices', 0, 0, 0, 0, NULL),
  (953919, 'PLITAXAMENSAL_PSR', 'Taxa Mensal (P.S.R.)', 19, 213, 'PlanoIndices', 0, 0, 0, 0, 2),
  (953920, 'PLICOTASORTEIO', 'Cota de Sorteio', 20, 213, 'PlanoIndices', 0, 0, 0, 0, 4),
  (953921, 'PLIMESINI', 'Mês de início da cota', 21, 213, 'PlanoIndices', 0, 0, 0, 0, 0),
  (953922, 'PLIMESFIM', 'Mês de término da cota', 22, 213, 'PlanoIndices', 0, 0, 0, 0, 0),
  (953923, 'PLITAXABONUS', 'Taxa de Bônus', 23, 213, 'PlanoIndices', 0, 0, 0, 0, 4),
  (953924, 'ppmPromocao', 'Nome da Promoção', 24, 213, 'PlanosPromocao', 0, 0, 0, 0, NULL),
  (953925, 'ppmDataInicio', 'Início da Promoção', 25, 213, 'PlanosPromocao', 0, 0, 0, 0, NULL),
  (953926, 'ppmDataFim', 'Fim da Promoção', 26, 213, 'PlanosPromocao', 0, 0, 0, 0, NULL);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 953901 AND 953926;
