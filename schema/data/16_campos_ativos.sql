-- Fields of the asset registers and their dialogs (linked 31/32/60/61, total
-- assets 275, quadro 21 id 62) and of the real-estate register (3): the
-- columns the position, quadro 21 and property dialogs edit, with their
-- caption, quadro and table. Their ids are
-- this installation's own (96xxxx) until the reference-table refresh brings
-- the regulator's; in force without limit and required by no quadro, so the
-- hints, the rules popup and the editable-field pass find them.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (960001, 'bemCodigo', 'Bem', 1, 31, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960002, 'grpCodigo', 'Grupo', 2, 31, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960003, 'bmvQuantidade', 'Quantidade', 3, 31, 'BensVinculados', 0, 0, 0, 0, 9),
  (960004, 'bmvValorUnitario', 'Valor Unitário', 4, 31, 'BensVinculados', 0, 0, 0, 0, 9),
  (960005, 'bmvValorAvaliacao', 'Valor de Avaliação', 5, 31, 'BensVinculados', 0, 0, 0, 0, 2),
  (960006, 'bmvTaxaJuros', 'Taxa de Juros / Indexador', 6, 31, 'BensVinculados', 0, 0, 0, 0, 4),
  (960007, 'bmvTipoFixado', 'Pré/Pós Fixado', 7, 31, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960008, 'bmvDataEmissao', 'Emissão', 8, 31, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960009, 'bmvDataAquisicao', 'Compra', 9, 31, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960010, 'bmvDataVencimento', 'Vencimento', 10, 31, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960011, 'bmvCodSelicCetip', 'Código SELIC/CETIP', 11, 31, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960012, 'Tpnid', 'Tipo de Negociação', 12, 31, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960013, 'Tpmid', 'Tipo de Marcação', 13, 31, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960014, 'bmvValorCompra', 'Preço de Compra', 14, 275, 'BensVinculados', 0, 0, 0, 0, 6),
  (960015, 'acCodigo', 'Código', 15, 32, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960016, 'bmvCGCEmitente', 'CNPJ', 16, 32, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960017, 'bmvNomeEmitente', 'Nome', 17, 32, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960018, 'bmvVAR', 'Percentual do VAR', 18, 32, 'BensVinculados', 0, 0, 0, 0, 2),
  (960019, 'imoCodigo', 'Número do RGI', 19, 60, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960020, 'bmvDataAvaliacao', 'Última avaliação', 20, 60, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960021, 'bmvValorCobertura', 'Valor de Cobertura', 21, 60, 'BensVinculados', 0, 0, 0, 0, 2),
  (960022, 'bmvCGCFundo', 'CNPJ do Fundo', 22, 61, 'BensVinculados', 0, 0, 0, 0, NULL),
  (960028, 'acNomeFantasia', 'Nome', 28, 32, 'acoes', 0, 0, 0, 0, NULL),
  (960029, 'acEspPapel', 'Tipo', 29, 32, 'acoes', 0, 0, 0, 0, NULL),
  (960030, 'bemCodigo', 'Bem', 30, 62, 'AtivosLivres', 0, 0, 0, 0, NULL),
  (960031, 'atlCobertura', 'Valor do Ativo de Cobertura', 31, 62, 'AtivosLivres', 0, 0, 0, 0, 2),
  (960032, 'atlLivreCobertura', 'Valor do Ativo Livre', 32, 62, 'AtivosLivres', 0, 0, 0, 0, 2),
  (960033, 'atlTotal', 'Valor Total do Ativo', 33, 62, 'AtivosLivres', 0, 0, 0, 0, 2),
  (960034, 'imoEndereco', 'Endereço', 34, 3, 'Imoveis', 0, 0, 0, 0, NULL),
  (960035, 'imoBairro', 'Bairro', 35, 3, 'Imoveis', 0, 0, 0, 0, NULL),
  (960036, 'imoCEP', 'CEP', 36, 3, 'Imoveis', 0, 0, 0, 0, NULL),
  (960037, 'imoCidade', 'Cidade', 37, 3, 'Imoveis', 0, 0, 0, 0, NULL),
  (960038, 'ufSigla', 'UF', 38, 3, 'UFS', 0, 0, 0, 0, NULL),
  (960039, 'imoRGI', 'RGI', 39, 3, 'Imoveis', 0, 0, 0, 0, NULL),
  (960040, 'imoCartorio', 'Nome do cartório de registro', 40, 3, 'Imoveis', 0, 0, 0, 0, NULL),
  (960041, 'imoValorM2', 'Metragem quadrada', 41, 3, 'Imoveis', 0, 0, 0, 0, 2),
  (960042, 'imoDataAquisicao', 'Data de aquisição', 42, 3, 'Imoveis', 0, 0, 0, 0, NULL),
  (960043, 'imoDataVenda', 'Data de venda', 43, 3, 'Imoveis', 0, 0, 0, 0, NULL);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos WHERE cmpID BETWEEN 960001 AND 960043;
