-- The modalities of a by-line reinsurance contract ("Modalidade - Tipo de
-- resseguro", quadro 126): ticked per contract in ValoresTiposContrRsg. The
-- second (1073) opens the contract's proportional cession and the sixth
-- (1077) its stop-loss percentage. In force without limit until the
-- reference-table refresh brings their validity.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpSuperNormal, cmpReqVg, cmpCasasDecimais) VALUES
  (1072, 'QUOTAPARTE', 'Quota-parte', 1, 126, 'ValoresTiposContrRsg', 0, 0, 0, 1, 0, NULL),
  (1073, 'EXCEDENTERESP', 'Excedente de responsabilidade', 2, 126, 'ValoresTiposContrRsg', 0, 0, 0, 1, 0, NULL),
  (1074, 'FACULTATIVO', 'Facultativo', 3, 126, 'ValoresTiposContrRsg', 0, 0, 0, 1, 0, NULL),
  (1075, 'EXCDANOSRISCO', 'Excesso de danos por risco/por evento', 4, 126, 'ValoresTiposContrRsg', 0, 0, 0, 1, 0, NULL),
  (1076, 'EXCDANOSCATASTROFE', 'Excesso de danos por catástrofe', 5, 126, 'ValoresTiposContrRsg', 0, 0, 0, 1, 0, NULL),
  (1077, 'EXCDANOSSTOPLOSS', 'Excesso de danos por stop loss', 6, 126, 'ValoresTiposContrRsg', 0, 0, 0, 1, 0, NULL),
  (1078, 'EXCDANOSAGREGADO', 'Excesso de danos agregado', 7, 126, 'ValoresTiposContrRsg', 0, 0, 0, 1, 0, NULL);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 1072 AND 1078;

-- The same modalities of a contract by reinsurance group (quadro 334),
-- ticked in ValoresTiposContrRsgR: 6938 opens the proportional cession and
-- 6934 the stop-loss percentage.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpSuperNormal, cmpReqVg, cmpCasasDecimais) VALUES
  (6939, 'QUOTAPARTER', 'Quota-parte', 1, 334, 'ValoresTiposContrRsgR', 0, 0, 0, 1, 0, NULL),
  (6938, 'EXCEDENTERESPR', 'Excedente de responsabilidade', 2, 334, 'ValoresTiposContrRsgR', 0, 0, 0, 1, 0, NULL),
  (6937, 'FACULTATIVOR', 'Facultativo', 3, 334, 'ValoresTiposContrRsgR', 0, 0, 0, 1, 0, NULL),
  (6936, 'EXCDANOSRISCOR', 'Excesso de danos por risco/por evento', 4, 334, 'ValoresTiposContrRsgR', 0, 0, 0, 1, 0, NULL),
  (6935, 'EXCDANOSCATASTROFER', 'Excesso de danos por catástrofe', 5, 334, 'ValoresTiposContrRsgR', 0, 0, 0, 1, 0, NULL),
  (6934, 'EXCDANOSSTOPLOSSR', 'Excesso de danos por stop loss', 6, 334, 'ValoresTiposContrRsgR', 0, 0, 0, 1, 0, NULL),
  (6933, 'EXCDANOSAGREGADOR', 'Excesso de danos agregado', 7, 334, 'ValoresTiposContrRsgR', 0, 0, 0, 1, 0, NULL);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 6933 AND 6939;
