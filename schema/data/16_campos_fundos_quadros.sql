-- Fields of the fund quadros: profitability 49 (58), 49A (231) and 49B (232),
-- table PGBLRent, and the fund administrators of quadro 30, table PGBLAdmin, so that field hints, the editable fields of the month and
-- the rules popup find them. Installation ids (953601 and up) until the
-- reference-table refresh brings the regulator's; required by no quadro.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (953601, 'pbrtValorPatrLiq', 'Valor do Patrimônio líquido', 1, 58, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953602, 'pbrtCodCetip', 'Código CETIP', 2, 58, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953603, 'pbrtQtdCotas', 'Quantidade de Cotas', 3, 58, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953604, 'pbrtQtdCotasResg', 'Cotas Resgatadas', 4, 58, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953605, 'pbrtValorCota', 'Valor da Cota', 5, 58, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953606, 'pbrtRentabAno', 'Rentabilidade no Ano', 6, 58, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953607, 'pbrtRentabMes', 'Rentabilidade no Mês', 7, 58, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953608, 'pbrtValorPatrLiq', 'Valor do Patrimônio líquido', 1, 231, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953609, 'pbrtCodCetip', 'Código CETIP', 2, 231, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953610, 'pbrtQtdCotas', 'Quantidade de Cotas', 3, 231, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953611, 'pbrtQtdCotasResg', 'Cotas Resgatadas', 4, 231, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953612, 'pbrtValorCota', 'Valor da Cota', 5, 231, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953613, 'pbrtRentabAno', 'Rentabilidade no Ano', 6, 231, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953614, 'pbrtRentabMes', 'Rentabilidade no Mês', 7, 231, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953615, 'pbrtTaxaIndexadoraPlano', 'Taxa de Administração', 8, 231, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953616, 'pbrtValorPatrLiq', 'Valor do Patrimônio líquido', 1, 232, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953617, 'pbrtCodCetip', 'Código CETIP', 2, 232, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953618, 'pbrtQtdCotas', 'Quantidade de Cotas', 3, 232, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953619, 'pbrtQtdCotasResg', 'Cotas Resgatadas', 4, 232, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953620, 'pbrtValorCota', 'Valor da Cota', 5, 232, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953621, 'pbrtRentabAno', 'Rentabilidade no Ano', 6, 232, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953622, 'pbrtRentabMes', 'Rentabilidade no Mês', 7, 232, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953623, 'pbrtTaxaIndexadoraPlano', 'Taxa de Administração', 8, 232, 'PGBLRent', 0, 0, 0, 0, NULL),
  (953624, 'pbadDataAlteracao', 'Data de Alteração', 1, 30, 'PGBLAdmin', 0, 0, 0, 0, NULL),
  (953625, 'pbadCGC', 'CNPJ do Administrador', 2, 30, 'PGBLAdmin', 0, 0, 0, 0, NULL),
  (953626, 'pbadNome', 'Nome do Administrador', 3, 30, 'PGBLAdmin', 0, 0, 0, 0, NULL),
  (953627, 'pbadCGCDelegado', 'CNPJ do Delegado', 4, 30, 'PGBLAdmin', 0, 0, 0, 0, NULL),
  (953628, 'pbadNomeDelegado', 'Nome do Delegado', 5, 30, 'PGBLAdmin', 0, 0, 0, 0, NULL),
  (953629, 'pbadCPFEstatutario', 'CPF do Estatutário', 6, 30, 'PGBLAdmin', 0, 0, 0, 0, NULL),
  (953630, 'pbadNomeEstatutario', 'Nome do Estatutário', 7, 30, 'PGBLAdmin', 0, 0, 0, 0, NULL),
  (953631, 'tpCodigo', 'Plano', 8, 30, 'PGBLAdmin', 0, 0, 0, 0, NULL);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 953601 AND 953631;
