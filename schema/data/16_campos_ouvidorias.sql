-- Fields of the ombudsman register (278: the offices, their homologation
-- process, numbered by the regulator 5578 to 5580) and of the small
-- registers of the Cadastros menu: microinsurance correspondents (383),
-- insurance representatives (418), reload control (429) and corporate-act
-- processes (312). Ids other than the regulator's continue this
-- installation's own range (954xxx) until the reference-table refresh brings
-- them; in force without limit and required by no quadro.
INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio,
                           cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES
  (5578, 'prcNumProcesso', 'Número do Processo ZORPA', 1, 278, 'ProcessosZorpa', 0, 0, 0, 0, NULL),
  (5579, 'prcDataProcesso', 'Data do Processo', 2, 278, 'ProcessosZorpa', 0, 0, 0, 0, NULL),
  (5580, 'prcCartaGabinete', 'Carta Gabinete', 3, 278, 'ProcessosZorpa', 0, 0, 0, 0, NULL),
  (954001, 'pesID', 'Ouvidor/Ouvidoria', 4, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954002, 'ouvTipo', 'Tipo de Ouvidor/Ouvidoria', 5, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954003, 'ouvAtual', 'Atual', 6, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954004, 'cgoid', 'Cargo (Área de Atuação)', 7, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954005, 'ouvCargo', 'Acumula cargo', 8, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954006, 'PesIDResponsavel', 'Responsável pela Ouvidoria', 9, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954007, 'ouvCxPostal', 'Caixa Postal - Número', 10, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954008, 'ouvCepCxPostal', 'Caixa Postal - CEP', 11, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954009, 'ouvCidadeCxPostal', 'Caixa Postal - Cidade', 12, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954010, 'ouvUFCxPostal', 'Caixa Postal - UF', 13, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954011, 'ouvEnd', 'Endereço - Rua', 14, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954012, 'ouvBairro', 'Endereço - Bairro', 15, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954013, 'ouvCidade', 'Endereço - Cidade', 16, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954014, 'ouvUf', 'Endereço - UF', 17, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954015, 'ouvCepEndereco', 'Endereço - CEP', 18, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954016, 'ouvEmail', 'Endereço - E-mail', 19, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954017, 'ouvFax', 'Endereço - Fax', 20, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954018, 'ouvSite', 'Site', 21, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954019, 'ouvDDD1', 'Telefones - DDD1', 22, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954020, 'ouvTel1', 'Telefones - Telefone 1', 23, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954021, 'ouvDDD2', 'Telefones - DDD2', 24, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954022, 'ouvTel2', 'Telefones - Telefone 2', 25, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954023, 'ouvDDD3', 'Telefones - DDD3', 26, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954024, 'ouvTel3', 'Telefones - Telefone 3', 27, 278, 'Ouvidorias', 0, 0, 0, 0, NULL),
  (954025, 'pesID', 'Razão Social', 1, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954026, 'cmsNumeroContrato', 'Número do Contrato', 2, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954027, 'cmsOfertaPromocao', 'Oferta e promoção de planos de microsseguro', 3, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954028, 'cmsRecepcaoProposta', 'Recepção de propostas de planos de microsseguro', 4, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954029, 'cmsColetaFornecimento', 'Coleta e fornecimento dos dados cadastrais e de documentação', 5, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954030, 'cmsRecolhimentoPremio', 'Recolhimento de prêmios de microsseguro', 6, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954031, 'cmsRecebAvisoSinistro', 'Recebimento de avisos de sinistros', 7, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954032, 'cmsPagIndeniz', 'Pagamento de indenização ou capital segurado ou benefício', 8, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954033, 'cmsAssistenciaSegurado', 'Assistência aos segurados ou participantes e seus beneficiários', 9, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954034, 'cmsApoioLogaAdm', 'Apoio logístico e administrativo', 10, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954035, 'cmsOutrosServicos', 'Outros serviços de controle', 11, 383, 'CorrespMicrosseguro', 0, 0, 0, 0, NULL),
  (954036, 'pesID', 'Razão Social', 1, 418, 'RepresentanteSeguros', 0, 0, 0, 0, NULL),
  (954037, 'crsNumeroContrato', 'Número do Contrato', 2, 418, 'RepresentanteSeguros', 0, 0, 0, 0, NULL),
  (954038, 'identificacaoRecarga', 'Identificação da Recarga', 1, 429, 'controlerecarga', 0, 0, 0, 0, NULL),
  (954039, 'ATOID', 'Ato Societário', 1, 312, 'AtoSocietarioProcesso', 0, 0, 0, 0, NULL),
  (954040, 'ATSNUMPROCESSO', 'Número do Processo', 2, 312, 'AtoSocietarioProcesso', 0, 0, 0, 0, NULL),
  (954041, 'ATSDATAPROCESSO', 'Data do Ato Societário', 3, 312, 'AtoSocietarioProcesso', 0, 0, 0, 0, NULL);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero)
  SELECT cmpID, '1900-01-01', '2999-12-01', cmpNumero FROM bib_DefCampos
  WHERE cmpID BETWEEN 5578 AND 5580 OR cmpID BETWEEN 954001 AND 954041;
