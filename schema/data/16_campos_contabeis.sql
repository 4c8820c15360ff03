-- The columns of the maps by policy term (quadro 68, table MapasVigencia):
-- the four-band layout (211) and the eight-band layout (241), each value a
-- term band issued in the month or before it. Ids of this installation's own
-- range (951xxx) until the reference-table refresh brings the regulator's; in
-- force without limit.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (951001, 'Mes1', 'até 1 mês - No mês de Emissão', 1, 211, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951002, 'Anterior1', 'até 1 mês - Anterior ao mês de emissão', 2, 211, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951003, 'Mes1a12', 'Maior que 1 e menor que 12 meses - No mês de Emissão', 3, 211, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951004, 'Anterior1a12', 'Maior que 1 e menor que 12 meses - Anterior ao mês de emissão', 4, 211, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951005, 'Mes12', '12 meses - No mês de Emissão', 5, 211, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951006, 'Anterior12', '12 meses - Anterior ao mês de emissão', 6, 211, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951007, 'MesMaior12', 'Maior que 12 meses - No mês de Emissão', 7, 211, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951008, 'AnteriorMaior12', 'Maior que 12 meses - Anterior ao mês de emissão', 8, 211, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951009, 'Mes1Risco', 'até 1 mês ( com risco expirado até o fim do mês) - No mês de Emissão', 1, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951010, 'Anterior1Risco', 'até 1 mês ( com risco expirado até o fim do mês) - Anterior ao mês de emissão', 2, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951011, 'Mes1NaoRisco', 'até 1 mês ( com risco não expirado até o fim do mês) - No mês de Emissão', 3, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951012, 'Anterior1NaoRisco', 'até 1 mês ( com risco não expirado até o fim do mês) - Anterior ao mês de emissão', 4, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951013, 'Mes1a6', 'Maior que 1 e menor que 6 meses - No mês de Emissão', 5, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951014, 'Anterior1a6', 'Maior que 1 e menor que 6 meses - Anterior ao mês de emissão', 6, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951015, 'Mes6a12', 'Maior que 6 e menor que 12 meses - No mês de Emissão', 7, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951016, 'Anterior6a12', 'Maior que 6 e menor que 12 meses - Anterior ao mês de emissão', 8, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951017, 'Mes1203', '12 meses - No mês de Emissão', 9, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951018, 'Anterior1203', '12 meses - Anterior ao mês de emissão', 10, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951019, 'Mes12a24', 'Maior que 12 e menor que 24 meses - No mês de Emissão', 11, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951020, 'Anterior12a24', 'Maior que 12 e menor que 24 meses - Anterior ao mês de emissão', 12, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951021, 'Mes24', '24 Meses - No mês de Emissão', 13, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951022, 'Anterior24', '24 Meses - Anterior ao mês de emissão', 14, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951023, 'MesMaior24', 'Maior que 24 meses - No mês de Emissão', 15, 241, 'MapasVigencia', 0, 0, 0, 0, 2),
  (951024, 'AnteriorMaior24', 'Maior que 24 meses - Anterior ao mês de emissão', 16, 241, 'MapasVigencia', 0, 0, 0, 0, 2);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 951001 AND 951024;

-- The columns of the foreign-currency account movements (quadro 83, table
-- MovContMoedaEstrang): the account, the day, the movement type and the
-- amount in US dollars.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (951101, 'cmeSeq', 'Instituição Bancária - Agência / Conta Corrente', 1, 319, 'MovContMoedaEstrang', 0, 0, 0, 0, NULL),
  (951102, 'mcmeDataDia', 'Data', 2, 319, 'MovContMoedaEstrang', 0, 0, 0, 0, NULL),
  (951103, 'tmcID', 'Movimentação', 3, 319, 'MovContMoedaEstrang', 0, 0, 0, 0, NULL),
  (951104, 'mcmeValor', 'Valor - US$', 4, 319, 'MovContMoedaEstrang', 0, 0, 0, 0, 2);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 951101 AND 951104;

-- The amounts of the reinsurance movements of the maps: cessions by line
-- (quadro 133, table Cessoes) and by group (332, CessoesR), acceptances by
-- line (318 and 321 share the rows of Aceites) and by group (333, AceitesR),
-- per contract, reinsurer and modality.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (951201, 'cesCessoes', 'Cessões', 1, 133, 'Cessoes', 0, 0, 0, 0, 2),
  (951202, 'cesRecuperacoes', 'Recuperações', 2, 133, 'Cessoes', 0, 0, 0, 0, 2),
  (951203, 'cesComissaoResseg', 'Comissão', 3, 133, 'Cessoes', 0, 0, 0, 0, 2),
  (951204, 'cesLucro', 'Lucro', 4, 133, 'Cessoes', 0, 0, 0, 0, 2),
  (951205, 'cesCorretagem', 'Corretagem', 5, 133, 'Cessoes', 0, 0, 0, 0, 2),
  (951206, 'cesOutros', 'Outros', 6, 133, 'Cessoes', 0, 0, 0, 0, 2),
  (951211, 'ActAceites', 'Aceites', 1, 318, 'Aceites', 0, 0, 0, 0, 2),
  (951212, 'ActIndenizacao', 'Indenização', 2, 318, 'Aceites', 0, 0, 0, 0, 2),
  (951213, 'ActComissaoResseg', 'Comissão', 3, 318, 'Aceites', 0, 0, 0, 0, 2),
  (951214, 'ActLucro', 'Lucro', 4, 318, 'Aceites', 0, 0, 0, 0, 2),
  (951215, 'ActBroker', 'Broker', 5, 318, 'Aceites', 0, 0, 0, 0, 2),
  (951216, 'ActOutros', 'Outros', 6, 318, 'Aceites', 0, 0, 0, 0, 2),
  (951221, 'ActAceites', 'Aceites', 1, 321, 'Aceites', 0, 0, 0, 0, 2),
  (951222, 'ActIndenizacao', 'Indenização', 2, 321, 'Aceites', 0, 0, 0, 0, 2),
  (951223, 'ActComissaoResseg', 'Comissão', 3, 321, 'Aceites', 0, 0, 0, 0, 2),
  (951231, 'cesCessoes', 'Cessões', 1, 332, 'CessoesR', 0, 0, 0, 0, 2),
  (951232, 'cesRecuperacoes', 'Recuperações', 2, 332, 'CessoesR', 0, 0, 0, 0, 2),
  (951233, 'cesComissaoResseg', 'Comissão', 3, 332, 'CessoesR', 0, 0, 0, 0, 2),
  (951234, 'cesLucro', 'Lucro', 4, 332, 'CessoesR', 0, 0, 0, 0, 2),
  (951235, 'cesCorretagem', 'Corretagem', 5, 332, 'CessoesR', 0, 0, 0, 0, 2),
  (951236, 'cesOutros', 'Outros', 6, 332, 'CessoesR', 0, 0, 0, 0, 2),
  (951241, 'ActAceites', 'Aceites', 1, 333, 'AceitesR', 0, 0, 0, 0, 2),
  (951242, 'ActIndenizacao', 'Indenização', 2, 333, 'AceitesR', 0, 0, 0, 0, 2),
  (951243, 'ActComissaoResseg', 'Comissão', 3, 333, 'AceitesR', 0, 0, 0, 0, 2),
  (951244, 'ActLucro', 'Lucro', 4, 333, 'AceitesR', 0, 0, 0, 0, 2),
  (951245, 'ActBroker', 'Broker', 5, 333, 'AceitesR', 0, 0, 0, 0, 2),
  (951246, 'ActOutros', 'Outros', 6, 333, 'AceitesR', 0, 0, 0, 0, 2);

-- The share portfolio (quadro 29, id 44, table CarteirasAcoes) and the
-- linked companies (quadro 26, id 66, table EntidadesLigadas) of the balance
-- sheet window.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (951301, 'acCodigo', 'Código Ação', 1, 44, 'CarteirasAcoes', 0, 0, 0, 0, NULL),
  (951302, 'carEstadoDireito', 'Estado de direito', 2, 44, 'CarteirasAcoes', 0, 0, 0, 0, NULL),
  (951303, 'carQtdAcPossuidas', 'Quantidade possuída', 3, 44, 'CarteirasAcoes', 0, 0, 0, 0, 2),
  (951304, 'carCustoContabil', 'Custo contábil', 4, 44, 'CarteirasAcoes', 0, 0, 0, 0, 2),
  (951305, 'carCustoMedio', 'Custo médio', 5, 44, 'CarteirasAcoes', 0, 0, 0, 0, 2),
  (951306, 'carDataCotMedia', 'Data da cotação', 6, 44, 'CarteirasAcoes', 0, 0, 0, 0, NULL),
  (951307, 'carValorCotMedia', 'Valor da cotação', 7, 44, 'CarteirasAcoes', 0, 0, 0, 0, 2),
  (951308, 'carValorMercado', 'Valor de mercado', 8, 44, 'CarteirasAcoes', 0, 0, 0, 0, 2),
  (951309, 'carValorLucroPerda', 'Valor de Lucro/Perda', 9, 44, 'CarteirasAcoes', 0, 0, 0, 0, 2),
  (951311, 'pesID', 'Empresa ligada', 1, 66, 'EntidadesLigadas', 0, 0, 0, 0, NULL),
  (951312, 'entlGrauRel', 'Grau de relacionamento', 2, 66, 'EntidadesLigadas', 0, 0, 0, 0, NULL),
  (951313, 'entlDireitos', 'Direitos', 3, 66, 'EntidadesLigadas', 0, 0, 0, 0, 2),
  (951314, 'entlObrigacoes', 'Obrigações', 4, 66, 'EntidadesLigadas', 0, 0, 0, 0, 2),
  (951315, 'entlReceitas', 'Receitas', 5, 66, 'EntidadesLigadas', 0, 0, 0, 0, 2),
  (951316, 'entlDespesas', 'Despesas', 6, 66, 'EntidadesLigadas', 0, 0, 0, 0, 2),
  (951317, 'entlTotal', 'Total do investimento', 7, 66, 'EntidadesLigadas', 0, 0, 0, 0, 2);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 951201 AND 951317;
