-- Fields of the FIE funds' patrimony in deferral (quadro 49C, id 341) and in
-- benefit (49D, id 342): the columns their dialog edits, with caption,
-- quadro and table. Their ids are this installation's own (961xxx) until the
-- reference-table refresh brings the regulator's; in force without limit
-- and required by no quadro.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (961001, 'funCGC', 'CNPJ do fundo', 1, 341, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, NULL),
  (961002, 'rtfnValorPatrLiq', 'Valor do PL', 2, 341, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 2),
  (961003, 'rtfnQtdCotas', 'Quantidade de Cotas', 3, 341, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961004, 'rtfnValorCota', 'Valor da Cota', 4, 341, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961005, 'rtfnQtdCotasResg', 'Cotas Resgatadas', 5, 341, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961006, 'rtfnRentabMes', 'Rentabilidade no mês', 6, 341, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961007, 'rtfnRentabAno', 'Rentabilidade no ano', 7, 341, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961008, 'rtfnTaxaIndexadoraPlano', 'Taxa de Administração', 8, 341, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961011, 'funCGC', 'CNPJ do fundo', 1, 342, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, NULL),
  (961012, 'rtfnValorPatrLiq', 'Valor do PL', 2, 342, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 2),
  (961013, 'rtfnQtdCotas', 'Quantidade de Cotas', 3, 342, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961014, 'rtfnValorCota', 'Valor da Cota', 4, 342, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961015, 'rtfnQtdCotasResg', 'Cotas Resgatadas', 5, 342, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961016, 'rtfnRentabMes', 'Rentabilidade no mês', 6, 342, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961017, 'rtfnRentabAno', 'Rentabilidade no ano', 7, 342, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5),
  (961018, 'rtfnTaxaIndexadoraPlano', 'Taxa de Administração', 8, 342, 'RENTABILIDADEFUNDOS', 0, 0, 0, 0, 5);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 961001 AND 961018;

-- The derivative positions' own columns (quadros 76 and 77, and their twins
-- of the exclusive funds' composition, which share the columns): one row per
-- column of the asset table, as the other position columns are catalogued.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (961101, 'TpdId', 'Tipo de Derivativos', 1, 262, 'BensVinculados', 0, 0, 0, 0, NULL),
  (961102, 'bmvPosicao', 'Posição', 2, 262, 'BensVinculados', 0, 0, 0, 0, NULL),
  (961103, 'bmvPrincipal', 'Principal', 3, 262, 'BensVinculados', 0, 0, 0, 0, 2),
  (961104, 'Tid', 'Índice', 4, 262, 'BensVinculados', 0, 0, 0, 0, NULL),
  (961105, 'TpbId', 'Bolsa', 5, 263, 'BensVinculados', 0, 0, 0, 0, NULL);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 961101 AND 961105;
