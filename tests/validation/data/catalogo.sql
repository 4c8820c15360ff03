-- A small rule catalogue and company data written for the validation tests:
-- one company of the insurance market (prefix 2), two quadros in force (12,
-- 13) and one out of force (14), a value table, a sequence table and one
-- rule of each kind. Rules are kept out of the runs (REGVALIDAQOR 'N') until
-- a test turns them on.
DELETE FROM MERCADOS;
DELETE FROM QUADROS;
DELETE FROM QUADROSMERCADO;
DELETE FROM BIB_DEFCAMPOS;
DELETE FROM VIGENCIACAMPOS;
DELETE FROM MESESEXCECAO;
DELETE FROM OPERADORES;
DELETE FROM REGRAS;
DELETE FROM QUADROSREGRAS;
DELETE FROM MESESEXCECAOREGRAS;
DELETE FROM REGRASDETALHES;
DELETE FROM ENTIDADES;

INSERT INTO MERCADOS (MERCODIGO, MERPREFIXO, MERDESCRICAO) VALUES (1, '1', 'Previdência'), (2, '2', 'Seguros'),
  (3, '3', 'Resseguro local');

INSERT INTO ENTIDADES (entCodigo, mrfMesAno, entNome, entFinsLucrativos, pdeOperSeguros) VALUES
  ('20001', '2024-03-01', 'Seguradora Teste', 'S', -1),
  ('20001', '2024-04-01', 'Seguradora Teste', 'S', -1),
  ('20001', '2024-06-01', 'Seguradora Teste', 'S', -1);

INSERT INTO QUADROS (quaID, quaNum, quaNome, quaSubNome, quaOrdem, quaPlanoContas) VALUES
  (12, 'Q12', 'Prêmios', NULL, 1, 0),
  (13, 'Q13', 'Sinistros', 'Retidos', 2, 0),
  (14, 'Q14', 'Antigo', NULL, 3, 0);
INSERT INTO QUADROSMERCADO (quaID, merCodigo, quaInicioVigencia, quaFimVigencia) VALUES
  (12, 2, '2000-01-01', '2099-12-01'),
  (13, 2, '2000-01-01', '2099-12-01'),
  (14, 2, '2000-01-01', '2020-12-01');
-- Quadro 13 is not checked in April.
INSERT INTO MESESEXCECAO (quaID, mexMesNaoValido) VALUES (13, 4);

CREATE TABLE TESTEVAL (
  ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
  MRFMESANO DATE NOT NULL,
  RAMCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
  GRACODIGO TEXT(2) COLLATE NOCASE,
  VALA DOUBLE,
  VALB DOUBLE,
  VALC DOUBLE,
  VALD DOUBLE,
  VALE DOUBLE,
  DATAX DATE,
  PRIMARY KEY (ENTCODIGO, MRFMESANO, RAMCODIGO)
);
CREATE TABLE TESTESEQ (
  ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
  MRFMESANO DATE NOT NULL,
  GRP TEXT(2) COLLATE NOCASE NOT NULL,
  SEQ INTEGER NOT NULL,
  VAL DOUBLE,
  PRIMARY KEY (ENTCODIGO, MRFMESANO, GRP, SEQ)
);
INSERT INTO BIB_TABELAS (tabNome, tabFixa, tabMensal, tabTrimestral, TABSUPERNORMAL) VALUES
  ('TESTEVAL', 0, -1, 0, 0), ('TESTESEQ', 0, -1, 0, 0);

-- Fields: VALA 2 decimals, VALB none, VALC required, VALD tracked and out of
-- force since 2021, VALE tracked, in force and required.
INSERT INTO BIB_DEFCAMPOS (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpObrigatorio, cmpReqVg, cmpCasasDecimais) VALUES
  (100, 'MRFMESANO', 'Mês', NULL, 'TESTEVAL', 0, 0, NULL),
  (101, 'VALA', 'Valor A', 12, 'TESTEVAL', 0, 0, 2),
  (102, 'VALB', 'Valor B', 12, 'TESTEVAL', 0, 0, 0),
  (103, 'VALC', 'Valor C', 13, 'TESTEVAL', 1, 0, 2),
  (104, 'VALD', 'Valor D', 13, 'TESTEVAL', 0, -1, 2),
  (105, 'VALE', 'Valor E', 13, 'TESTEVAL', 2, -1, 2),
  (106, 'DATAX', 'Data X', 12, 'TESTEVAL', 0, 0, NULL);
INSERT INTO VIGENCIACAMPOS (cmpID, vgcInicioVigencia, vgcFimVigencia) VALUES
  (104, '2000-01-01', '2020-12-01'),
  (105, '2000-01-01', '2099-12-01');

INSERT INTO OPERADORES (opCodigo, OPTEXTO, OPTEXTOIMP) VALUES
  ('=', 'deveria ser igual a', '='), ('<', 'deveria ser menor que', '<'), ('>', 'deveria ser maior que', '>'),
  ('<=', 'deveria ser menor ou igual a', '<='), ('>=', 'deveria ser maior ou igual a', '>='),
  ('<>', 'deveria ser diferente de', '<>'), ('N', 'não', 'N'), ('NN', 'não não', 'NN');

-- Month data of March, April and June.
INSERT INTO TESTEVAL (ENTCODIGO, MRFMESANO, RAMCODIGO, GRACODIGO, VALA, VALB, VALC, VALD, VALE, DATAX) VALUES
  ('20001', '2024-03-01', '01', '01', 100, 100, 1, NULL, 1, NULL),
  ('20001', '2024-03-01', '02', '01', 150.004, 149.4, NULL, NULL, 1, NULL),
  ('20001', '2024-03-01', 'O''1', '02', 10.125, 7.5, 1, 0, 1, NULL),
  ('20001', '2024-04-01', '01', '01', 100, 100, NULL, 5, 1, '1700-01-01'),
  ('20001', '2024-06-01', '01', '01', 2000, 1, 1, NULL, 1, NULL),
  ('20001', '2024-06-01', '02', '01', -10.125, 1, 1, NULL, 1, NULL);
INSERT INTO TESTESEQ (ENTCODIGO, MRFMESANO, GRP, SEQ, VAL) VALUES
  ('20001', '2024-03-01', 'A', 1, 5), ('20001', '2024-03-01', 'A', 2, 7), ('20001', '2024-03-01', 'A', 3, 7),
  ('20001', '2024-03-01', 'A', 4, 3),
  ('20001', '2024-03-01', 'B', 1, 5), ('20001', '2024-03-01', 'B', 2, 0), ('20001', '2024-03-01', 'B', 3, 0),
  ('20001', '2024-03-01', 'B', 4, 4),
  ('20001', '2024-03-01', 'C', 1, 5), ('20001', '2024-03-01', 'C', 2, 0), ('20001', '2024-03-01', 'C', 3, 0);

-- The rules. Unless a test changes them: in force 2000-2099, every month.
INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTEXTOOP1, REGTEXTOOP2, REGSQLEXP, REGNUMCHAVESPIVOT, REGNUMCAMPOSPIVOT,
                    REGPIVOTLABEL, REGTOLERANCIA, REGTOLERANCIAESP, REGPERIODICIDADE, REGWARNING, REGVALIDAQOR,
                    REGVALIDAPROG, REGTRATADOPELOPROG, REGINICIOVIGENCIA, REGFIMVIGENCIA, TABNOME, REGLOCALIZACAO) VALUES
  (1, 'D', NULL, 'Prepara', NULL,
   'UPDATE TESTEVAL SET VALE = 9 WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND RAMCODIGO = ''01''',
   0, 0, NULL, 0, 0, 1, 'N', 'N', 'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (10, 'V', '=', 'Total A', 'Total B',
   'SELECT SUM(T.VALA) AS C0, SUM(T.VALB) AS C1, T.RAMCODIGO, T.GRACODIGO, T.RAMCODIGO AS RAMO, T.GRACODIGO AS GRUPO FROM TESTEVAL T WHERE T.ENTCODIGO = :ENTCODIGO AND T.MRFMESANO = :MRFMESANO GROUP BY T.RAMCODIGO, T.GRACODIGO ORDER BY T.RAMCODIGO',
   2, 4, 'Ramo;Grupo', 0, 0, 1, 'N', 'N', 'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (11, 'V', '=', 'Esquerdo', 'Direito', 'SELECT 1 AS C0, 1 AS C1 FROM CONSTS',
   0, 0, NULL, 0, 0, 1, 'N', 'N', 'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (20, 'A', '=', 'Valor A', 'Valor B mais um',
   'SELECT T.VALA AS C0, T.VALB + 1 AS C1, T.RAMCODIGO FROM TESTEVAL T WHERE T.ENTCODIGO = :ENTCODIGO AND T.MRFMESANO = :MRFMESANO AND T.RAMCODIGO = ''01''',
   1, 1, NULL, 0, 0, 1, 'W', 'N', 'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (21, 'V', '=', 'Sem texto direito', NULL,
   'SELECT T.VALA AS C0, T.VALB AS C1, T.RAMCODIGO, T.RAMCODIGO AS RAMO FROM TESTEVAL T WHERE T.ENTCODIGO = :ENTCODIGO AND T.MRFMESANO = :MRFMESANO ORDER BY T.RAMCODIGO',
   1, 2, 'Ramo', 0, 0, 1, 'N', 'N', 'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (30, 'S', NULL, 'Sequência', NULL,
   'SELECT S.VAL, S.GRP, S.GRP AS GRUPO FROM TESTESEQ S WHERE S.ENTCODIGO = :ENTCODIGO AND S.MRFMESANO = :MRFMESANO ORDER BY S.GRP, S.SEQ',
   1, 2, 'Grupo', 0, 0, 1, 'W', 'N', 'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (40, 'C', 'N', 'Valor alto', NULL,
   'SELECT T.RAMCODIGO, T.RAMCODIGO AS RAMO FROM TESTEVAL T WHERE T.ENTCODIGO = :ENTCODIGO AND T.MRFMESANO = :MRFMESANO AND T.VALA > 1000',
   1, 2, 'Ramo', 0, 0, 0, 'N', 'N', 'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (41, 'C', 'N', 'Alerta sem chave', '',
   'SELECT COUNT(*) AS QTD FROM TESTEVAL T WHERE T.ENTCODIGO = :ENTCODIGO AND T.MRFMESANO = :MRFMESANO HAVING COUNT(*) > 0',
   0, 0, NULL, 0, 0, 0, 'W', 'N', 'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (50, 'O', NULL, NULL, NULL,
   'SELECT V.*, ^PROJECAO^ FROM (SELECT RAMCODIGO FROM TESTEVAL WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO) AS V LEFT JOIN (SELECT * FROM TESTEVAL WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO) AS T ON (V.RAMCODIGO = T.RAMCODIGO) WHERE ^RESTRICOES^ ORDER BY V.RAMCODIGO',
   1, 1, NULL, 0, 0, 0, 'W', 'N', 'N', 0, '2000-01-01', '2099-12-01', 'TESTEVAL', 'Valores de teste'),
  (51, 'O', NULL, NULL, NULL,
   'SELECT ^PROJECAO^ FROM TESTEVAL T WHERE T.ENTCODIGO = :ENTCODIGO AND T.MRFMESANO = :MRFMESANO AND ^RESTRICOES^',
   0, 0, NULL, 0, 0, 0, 'W', 'N', 'N', 0, '2000-01-01', '2099-12-01', 'TESTEVAL', 'Valores de teste'),
  (60, 'V', NULL, NULL, NULL, NULL, 0, 0, NULL, 7, 0, 1, 'N', 'N', 'S', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (61, 'C', NULL, NULL, NULL, NULL, 0, 0, NULL, 0, 0, 0, 'W', 'N', 'S', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (62, 'V', NULL, NULL, NULL, NULL, 0, 0, NULL, 3, 0, 1, 'N', 'N', 'S', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (70, 'V', '=', 'Quebrada', 'Quebrada', 'SELECT FROM WHERE', 0, 0, NULL, 0, 0, 1, 'N', 'N', 'N', 0,
   '2000-01-01', '2099-12-01', NULL, NULL),
  (80, 'V', '=', 'Sempre falha', 'Sempre falha', 'SELECT 1 AS C0, 2 AS C1 FROM CONSTS', 0, 0, NULL, 0, 0, 1, 'N', 'N',
   'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (90, 'V', '=', 'Trimestral', 'Trimestral', 'SELECT 1 AS C0, 2 AS C1 FROM CONSTS', 0, 0, NULL, 0, 0, 3, 'N', 'N', 'N', 0,
   '2000-01-01', '2099-12-01', NULL, NULL),
  (91, 'V', '=', 'Nunca', 'Nunca', 'SELECT 1 AS C0, 2 AS C1 FROM CONSTS', 0, 0, NULL, 0, 0, 0, 'N', 'N', 'N', 0,
   '2000-01-01', '2099-12-01', NULL, NULL),
  (92, 'V', '=', 'Exceto junho', 'Exceto junho', 'SELECT 1 AS C0, 2 AS C1 FROM CONSTS', 0, 0, NULL, 0, 0, 1, 'N', 'N',
   'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (93, 'V', '=', 'Só março', 'Só março', 'SELECT 1 AS C0, 2 AS C1 FROM CONSTS', 0, 0, NULL, 0, 0, 1, 'N', 'N', 'N', 0,
   '2024-03-01', '2024-03-01', NULL, NULL),
  (94, 'V', '=', 'Quadro antigo', 'Quadro antigo', 'SELECT 1 AS C0, 2 AS C1 FROM CONSTS', 0, 0, NULL, 0, 0, 1, 'N', 'N',
   'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (95, 'V', '=', 'Dois quadros', 'Dois quadros', 'SELECT 1 AS C0, 2 AS C1 FROM CONSTS', 0, 0, NULL, 0, 0, 1, 'N', 'N',
   'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (97, 'X', '=', 'Substituída', 'Substituída', 'SELECT 1 AS C0, 2 AS C1 FROM CONSTS', 0, 0, NULL, 0, 0, 1, 'N', 'N',
   'N', 0, '2000-01-01', '2099-12-01', NULL, NULL),
  (98, 'V', NULL, 'Datas', NULL, NULL, 0, 0, NULL, 0, 0, 1, 'N', 'N', 'N', -1, '2000-01-01', '2099-12-01', NULL, NULL);

UPDATE REGRAS SET REGVALIDAQOR = 'S';
INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTEXTOOP1, REGTEXTOOP2, REGSQLEXP, REGPERIODICIDADE, REGWARNING,
                    REGVALIDAQOR, REGVALIDAPROG, REGTRATADOPELOPROG, REGINICIOVIGENCIA, REGFIMVIGENCIA) VALUES
  (96, 'V', '=', 'Fora da validação', 'Fora', 'SELECT 1 AS C0, 2 AS C1 FROM CONSTS', 1, 'N', 'N', 'N', 0,
   '2000-01-01', '2099-12-01');

INSERT INTO QUADROSREGRAS (QUAID, REGID) VALUES (12, 10), (12, 20), (12, 94), (14, 94), (12, 95), (13, 95), (13, 40);
INSERT INTO MESESEXCECAOREGRAS (REGID, MEXMESNAOVALIDO) VALUES (92, 6);
INSERT INTO REGRASDETALHES (REGID, RGCPOSEXP, CMPID, RGCSQLOP, QUAID, RGCREF) VALUES
  (10, 0, 101, 'SELECT SUM(VALA) FROM TESTEVAL WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND RAMCODIGO = V.RAMCODIGO', 12, 0),
  (10, 1, 102, 'SELECT SUM(VALB) FROM TESTEVAL WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND RAMCODIGO = V.RAMCODIGO', 12, 0);
