-- Shares, share portfolios and fund assets of company 01001 for the share
-- code conversion (the linked assets come from empresa.sql), and the
-- catalogue fields whose type the conversion corrects.
INSERT INTO Acoes (acCodigo, acBolsa, acNomeFantasia, acEspPapel, acDataInicio, acDataFim) VALUES
  ('PETR4', 'BVSP', 'PETROBRAS', 'PN', '2000-01-01', NULL),
  ('VALE3', 'BVSP', 'VALE', 'ON NM', '2000-01-01', NULL),
  ('ITUB4', 'BVSP', 'ITAU', 'PN N1', '2001-05-01', '2030-12-31');
UPDATE BensVinculados SET acCodigo = 'PETR4' WHERE bmvID = 1;
INSERT INTO CarteirasAcoes (entCodigo, mrfMesAno, acCodigo, carSeq, carEstadoDireito, carQtdAcPossuidas, carCustoContabil, carDataCotMedia) VALUES
  ('01001', '2024-01-01', 'PETR4', 1, 'C', 100, 2500.5, '2024-01-31'),
  ('01001', '2024-01-01', 'VALE3', 1, 'C', 50, 3300.25, '2024-01-31');
INSERT INTO BensAtivosFIE (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, funCGC, bemCodigo, acCodigo, bmvValorAvaliacao, bmvCodSelicCetip) VALUES
  ('01001', '2024-01-01', 1, 'F', '11222333000181', '9001', 'VALE3', 10.5, '0012'),
  ('01001', '2024-01-01', 2, 'F', '11222333000181', '9001', 'ITUB4', 20.25, '0013'),
  ('01001', '2024-01-01', 3, 'F', '11222333000181', '9002', NULL, 30, '0014'),
  ('01001', '2023-12-01', 1, 'F', '11222333000181', '9001', 'VALE3', 11, '0012'),
  ('01001', '2023-12-01', 2, 'F', '11222333000181', '9002', NULL, 12, '0013'),
  ('01001', '2023-12-01', 3, 'F', '11222333000181', '9002', NULL, 13, '0014'),
  ('01002', '2024-01-01', 1, 'F', '11222333000181', '9002', NULL, 14, '0015');
INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, cmpTipo) VALUES
  (7334, 'acCodigo', 'BensVinculados', 'VARCHAR(12)'),
  (254, 'acCodigo', 'BensAtivosFIE', 'VARCHAR(12)'),
  (201, 'acCodigo', 'CarteirasAcoes', 'VARCHAR(12)'),
  (152, 'acCodigo', 'Acoes', 'VARCHAR(12)'),
  (156, 'acEspPapel', 'Acoes', 'VARCHAR(10)'),
  (157, 'acNomeFantasia', 'Acoes', 'VARCHAR(12)');
UPDATE CONSTS SET cntVersaoEsquema = 6, cntMostraAtualizacao = 0;
