-- Company 01001 (insurer) with a December 2023 month and a filled January
-- 2024: persons, directors (one position out of force), dependencies,
-- lines, assets and reinsurance contracts.
INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2023-12-01');
INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entCGC, gecCodigo, entEndereco, entCidade, dirSeq, ufSigla, entAbRamo)
  VALUES ('01001', '2023-12-01', 'Seguradora Teste S.A.', '11222333000181', 'G0001', 'Rua A, 1', 'Rio de Janeiro', 3, 'RJ', 'S');
INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesNatureza) VALUES ('01001', '2023-12-01', 0, 'Seguradora Teste S.A.', 'J');
UPDATE Entidades SET entTelefone = '2122223333', pdeQtdFuncionarios = 40, entNumDirAdm = 5 WHERE entCodigo = '01001';
UPDATE Pessoas SET aecCodigo = '065', ufSigla = 'RJ', pesQtdTotalOrdinaria = 1000, pesAcionistaPulverizada = -1 WHERE entCodigo = '01001' AND pesID = 0;
INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesNatureza, pesCPFCGC) VALUES
  ('01001', '2024-01-01', 1, 'Fulano de Tal', 'F', '11144477735'),
  ('01001', '2024-01-01', 2, 'Beltrana Souza', 'F', '52998224725'),
  ('01001', '2023-12-01', 1, 'Fulano de Tal', 'F', '11144477735');
INSERT INTO cargos (cgsID, orgCodigo, cgsInicioVigencia, cgsFimVigencia, cgsDescricao) VALUES
  (1, 'A', '2000-01-01', '2999-12-01', 'Diretor'), (2, 'A', '2000-01-01', '2023-12-01', 'Cargo extinto');
INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesid, cgsID, dirInicioPosse, dirtipohomologacao) VALUES
  ('01001', '2024-01-01', 1, 1, 1, '2020-01-01', 'Homologado'),
  ('01001', '2024-01-01', 2, 2, 2, '2020-01-01', 'Homologado');
INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depNome, depCidade, depExterior) VALUES
  ('01001', '2024-01-01', 1, 'Filial Centro', 'Rio de Janeiro', 0),
  ('01001', '2024-01-01', 2, 'Filial Norte', 'Manaus', -1),
  ('01001', '2023-12-01', 1, 'Filial Centro', 'Rio de Janeiro', 0);
INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDParticipada, pesIDAcionista, prtQtdAcaoON) VALUES
  ('01001', '2024-01-01', 0, 2, 500);
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES
  ('13', '02', 'Ramo em vigor', '2000-01-01', '2999-12-01'),
  ('14', '02', 'Ramo encerrado', '2000-01-01', '2023-12-01');
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
  ('01001', '2024-01-01', '13', '02'), ('01001', '2024-01-01', '14', '02');
INSERT INTO TiposBens (bemCodigo, bemNome, bemIndicador, bemInicioVigencia, bemFimVigencia) VALUES
  ('9001', 'Ações', 'A', '2000-01-01', '2999-12-01'),
  ('9002', 'Títulos', 'T', '2000-01-01', '2999-12-01'),
  ('9003', 'Imóveis', 'I', '2000-01-01', '2999-12-01'),
  ('1189', 'Título isento', 'T', '2000-01-01', '2999-12-01'),
  ('9004', 'Título extinto', 'T', '2000-01-01', '2023-12-01');
INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, bmvValorAvaliacao, bmvValorUnitario, bmvQuantidade, bmvDataVencimento, imoCodigo) VALUES
  ('01001', '2024-01-01', 1, 'S', '9001', 100, 10, 10, NULL, NULL),
  ('01001', '2024-01-01', 2, 'S', '9003', 500, 500, 1, NULL, 7),
  ('01001', '2024-01-01', 3, 'T', '9002', 50, 5, 10, '2024-01-15', NULL),
  ('01001', '2024-01-01', 4, 'T', '9002', 60, 6, 10, '2024-02-15', NULL),
  ('01001', '2024-01-01', 5, 'T', '1189', 70, 7, 10, '2024-01-15', NULL),
  ('01001', '2024-01-01', 6, 'T', '9004', 80, 8, 10, '2025-01-15', NULL);
INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado, crsCessaoAceite) VALUES
  ('01001', '2024-01-01', 1, 'C-1', 'P', 0, 0),
  ('01001', '2024-01-01', 2, 'C-2', 'P', 0, 0),
  ('01001', '2024-01-01', 3, 'C-3', 'G', 0, 0),
  ('01001', '2024-01-01', 4, 'C-4', 'P', -1, 0);
INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo, crrsPercentual) VALUES
  ('01001', '2024-01-01', 1, '13', '02', 50),
  ('01001', '2024-01-01', 2, '14', '02', 60),
  ('01001', '2024-01-01', 4, '13', '02', 70);
INSERT INTO ContratosResseguroResseguradoras (entCodigo, mrfMesAno, crsID, rsgID) VALUES
  ('01001', '2024-01-01', 1, 10), ('01001', '2024-01-01', 3, 11), ('01001', '2024-01-01', 4, 12);
