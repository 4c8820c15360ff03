-- The risk-note register (quadro 437): the columns of a note and of its
-- counterparties that the dialogs name, with their captions. Ids continue this
-- installation's own range until the reference-table refresh brings the
-- regulator's; in force without limit and required by no quadro.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (962501, 'UfSigla', 'UF da emissão', 1, 437, 'InformacoesLRS', 0, 0, 0, 0, NULL),
  (962502, 'InfOperagenFid', 'Operação possui agente fiduciário', 2, 437, 'InformacoesLRS', 0, 0, 0, 0, NULL),
  (962503, 'Gracodigo', 'Grupo Principal', 3, 437, 'InformacoesLRS', 0, 0, 0, 0, NULL),
  (962504, 'Ramcodigo', 'Ramo principal da operação', 4, 437, 'InformacoesLRS', 0, 0, 0, 0, NULL),
  (962505, 'IndRiscosCedidos', 'Indicação dos riscos cedidos cobertos pelo contrato', 5, 437, 'InformacoesLRS', 0, 0, 0, 0, NULL),
  (962506, 'IndRenGar', 'Rentabilidade Garantida', 6, 437, 'InformacoesLRS', 0, 0, 0, 0, NULL),
  (962507, 'IndAltPacEmisOri', 'Houve alterações pactuadas após a emissão original da LRS', 7, 437, 'InformacoesLRS', 0, 0, 0, 0, NULL),
  (962508, 'IndIndAlteracoes', 'Indicação das alterações', 8, 437, 'InformacoesLRS', 0, 0, 0, 0, NULL),
  (962509, 'IndOperParRel', 'Operação envolve partes relacionadas', 9, 437, 'InformacoesLRS', 0, 0, 0, 0, NULL),
  (962510, 'IndIndOperParRel', 'Indicação das Partes Relacionadas', 10, 437, 'InformacoesLRS', 0, 0, 0, 0, NULL),
  (962511, 'InfContNome', 'Nome', 11, 437, 'InformacoesContraparte', 0, 0, 0, 0, NULL),
  (962512, 'InfContLRSPrem', 'Prêmio Total', 12, 437, 'InformacoesContraparte', 0, 0, 0, 0, 2),
  (962513, 'InfContLRSCNPJ', 'CNPJ', 13, 437, 'InformacoesContraparte', 0, 0, 0, 0, NULL);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 962501 AND 962513;
