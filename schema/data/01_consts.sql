-- The one row of versions that a new installation starts with.
INSERT INTO CONSTS (cntVersaoEsquema, cntVersaoTabelasFixas, cntVersaoCompilacao, cntVersaoExecutavel,
                    cntServidorZORPA, cntPortaZORPA, cntFilaZORPA, cntMostraAtualizacao)
VALUES (7, 83, 422, 2.2, '', 0, -1, 0);
