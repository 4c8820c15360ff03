-- Auditor and manager bodies of company 01001 in January 2024 (two members
-- each) and one member of December 2023 that a January copy leaves alone.
INSERT INTO auditoratuarial (entCodigo, mrfMesAno, Auaid, pesID, auaCIBA, PesidResp, auaMIBA) VALUES
  ('01001', '2024-01-01', 1, 1, 'CIBA 10', 2, 'MIBA 20');
INSERT INTO MembrosAuditorAtuarial (entCodigo, mrfMesAno, pesid, maaid, Auaid, maaMIBA) VALUES
  ('01001', '2024-01-01', 1, 1, 1, 'MIBA 1'), ('01001', '2024-01-01', 2, 2, 1, 'MIBA 2'),
  ('01001', '2023-12-01', 1, 1, 1, 'MIBA 0');
INSERT INTO AuditorContabil (entCodigo, mrfMesAno, Aucid, pesID, aucCRC, aucsite, PesidResp, aucCRCResp) VALUES
  ('01001', '2024-01-01', 1, 1, 'CRC 10', 'www.auditor.com.br', 2, 'CRC 20');
INSERT INTO MembrosAuditorContabil (entCodigo, mrfMesAno, macid, Aucid, pesid, macCRC) VALUES
  ('01001', '2024-01-01', 1, 1, 1, 'CRC 1'), ('01001', '2024-01-01', 2, 1, 2, 'CRC 2'),
  ('01001', '2023-12-01', 1, 1, 1, 'CRC 0');
INSERT INTO gestorriscos (entCodigo, mrfMesAno, pesidgestor, gerId, pesIdEmpresa, gerProcesso) VALUES
  ('01001', '2024-01-01', 1, 1, 0, 'Processo 1');
INSERT INTO MembrosGestorRiscos (entCodigo, mrfMesAno, pesid, mgrId, gerId) VALUES
  ('01001', '2024-01-01', 1, 1, 1), ('01001', '2024-01-01', 2, 2, 1), ('01001', '2023-12-01', 1, 1, 1);
INSERT INTO GestorConformidade (Entcodigo, mrfmesano, GestorConformidadeId, pesIdEmpresa, site, pesidGestor) VALUES
  ('01001', '2024-01-01', 1, 0, 'www.conformidade.com.br', 1);
INSERT INTO MembrosGestorConformidade (Entcodigo, mrfmesano, MembrosGestorConformidadeId, GestorConformidadeId, pesid) VALUES
  ('01001', '2024-01-01', 1, 1, 1), ('01001', '2024-01-01', 2, 1, 2), ('01001', '2023-12-01', 1, 1, 1);
INSERT INTO AuditorInterno (Entcodigo, mrfmesano, AuditorInternoId, pesIdEmpresa, site, pesidAuditor) VALUES
  ('01001', '2024-01-01', 1, 0, 'www.auditoria.com.br', 2);
INSERT INTO MembrosAuditorInterno (Entcodigo, mrfmesano, MembrosAuditorInternoId, AuditorInternoId, pesid) VALUES
  ('01001', '2024-01-01', 1, 1, 2), ('01001', '2024-01-01', 2, 1, 1), ('01001', '2023-12-01', 1, 1, 2);
