-- Registration fixture on top of fixture.db: reference lists, a company of
-- each era (01001 also has 05/2013, before the current registration window),
-- persons referenced from several registers, lines, groups and the values
-- that hang from them.
INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2013-05-01');
INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entCGC, entFinsLucrativos, ufSigla, entpais, pdeOperSeguros)
  VALUES ('01001', '2013-05-01', 'Seguradora Teste S.A.', '11222333000181', 'C', 'RJ', 29, -1);
INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesCPFCGC, pesNatureza)
  VALUES ('01001', '2013-05-01', 0, 'Seguradora Teste S.A.', '11222333000181', 'J');

INSERT INTO Paises (entCodigo, mrfMesAno, paisID, paisNome, paisOrdenacao, paisDDI) VALUES
  ('00000', '1900-01-01', 29, 'Brasil', '0001', '55'),
  ('00000', '1900-01-01', 10, 'Estados Unidos', '0002', '1');
INSERT INTO UFs (ufSigla, ufInicioVigencia, ufFimVigencia, ufNome) VALUES
  ('DF', '1900-01-01', '2999-12-01', 'Distrito Federal'),
  ('RJ', '1900-01-01', '2999-12-01', 'Rio de Janeiro'),
  ('SP', '1900-01-01', '2999-12-01', 'São Paulo');
INSERT INTO AtividadesEconomicas (aecCodigo, aecNome) VALUES ('001', 'Seguros'), ('002', 'Previdência');
INSERT INTO GruposEconomicos (gecCodigo, gecNome) VALUES ('00001', 'Grupo Teste');
INSERT INTO TiposVinculacao (vinCodigo, vinDescricao, vinSeq) VALUES ('P', 'Privada', 1), ('E', 'Estatal', 2);
INSERT INTO atosNormativos (atnid, atndescricao) VALUES (1, 'Portaria');
INSERT INTO GruposRamos (graCodigo, graNome) VALUES ('01', 'Patrimonial'), ('02', 'Pessoas');
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES
  ('14', '01', 'Compreensivo Residencial', '1900-01-01', '2999-12-01'),
  ('18', '01', 'Compreensivo Empresarial', '1900-01-01', '2999-12-01'),
  ('91', '02', 'Vida em Grupo', '1900-01-01', '2999-12-01');
INSERT INTO GruposResseguros (grrCodigo, grrNome) VALUES ('01', 'Patrimonial'), ('02', 'Riscos Especiais');
INSERT INTO TiposAtividadeCorretagem (tacid, tacDescricao) VALUES (1, 'Seguros'), (2, 'Resseguros');
INSERT INTO tiposContatos (tpcID, tpcDescricao, tpcInicioVigencia, tpcFimVigencia) VALUES
  (1, 'Contato QOR', '1900-01-01', '2999-12-01');
INSERT INTO OuvidoriaDPVAT (ovdiniciovigencia, ovdfimVigencia, OvdNome, OvdCidade, OvdUf) VALUES
  ('2000-01-01', '2999-12-01', 'Ouvidoria do Consórcio', 'Rio de Janeiro', 'RJ');

-- Persons of the insurer in 01/2024: 1 to 3 natural persons, 4 a company.
INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesCPFCGC, pesNatureza, paisID, ufSigla) VALUES
  ('01001', '2024-01-01', 1, 'Ana Souza', '52998224725', 'F', 29, 'RJ'),
  ('01001', '2024-01-01', 2, 'Bruno Lima', '11144477735', 'F', 29, 'SP'),
  ('01001', '2024-01-01', 3, 'Carla Dias', NULL, 'F', 10, NULL),
  ('01001', '2024-01-01', 4, 'Participada Ltda.', '11444777000161', 'J', 29, 'RJ');

-- Lines operated (group 01) and groups operated, with values hanging from them.
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
  ('01001', '2024-01-01', '14', '01'), ('01001', '2024-01-01', '18', '01');
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('01001', '2024-01-01', '14', '01', 1, 100), ('01001', '2024-01-01', '18', '01', 1, 200);
INSERT INTO Cessoes (entCodigo, mrfMesAno, ramCodigo, graCodigo, crsID, rsgID, cmpID) VALUES
  ('01001', '2024-01-01', '14', '01', 1, 1, 1);
INSERT INTO PremiosSinistrosRetidos (ENTCODIGO, MRFMESANO, psrId, GRACODIGO, RAMCODIGO, PSRREG1) VALUES
  ('01001', '2024-01-01', 1, '01', '14', 10), ('01001', '2024-01-01', 2, '01', '18', 20);
INSERT INTO GruposOperacao (entCodigo, mrfMesAno, grrCodigo) VALUES ('31001', '2024-01-01', '01');
INSERT INTO CessoesR (entCodigo, mrfMesAno, grrCodigo, crsID, rsgID, CmpId) VALUES ('31001', '2024-01-01', '01', 1, 1, 1);
INSERT INTO ValoresResMovGrupos (entCodigo, mrfMesAno, grrCodigo, cmpID, vdrValor) VALUES ('31001', '2024-01-01', '01', 1, 5);
