-- Questionnaires: questions, tables of answers, periodicity, order per market, quarterly questionnaire tables.

CREATE TABLE COLUNASTABELAS (
  ctacoluna INTEGER,
  tqtid INTEGER,
  qstid INTEGER,
  ctaid INTEGER NOT NULL,
  ctadescricao VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (ctaid)
);

CREATE TABLE DadosTrimestraisCap (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER
);

CREATE TABLE dominioquestionario (
  valor DOUBLE,
  dominioquestionarioid INTEGER NOT NULL,
  descricao VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (dominioquestionarioid)
);

CREATE TABLE DominioQuestionarioMercado (
  dominioquestionarioid INTEGER NOT NULL,
  inicioVigencia DATE NOT NULL,
  fimVigencia DATE,
  mercodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (dominioquestionarioid, mercodigo, inicioVigencia)
);

CREATE TABLE linhastabelas (
  tqtid INTEGER,
  ltadescricao VARCHAR(255) COLLATE NOCASE,
  qstid INTEGER,
  ltalinha INTEGER,
  ltaid INTEGER NOT NULL,
  PRIMARY KEY (ltaid)
);

CREATE TABLE ORDEMQUESTOES (
  ORDORDEM INTEGER,
  mercodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  qstid INTEGER NOT NULL,
  PRIMARY KEY (qstid, mercodigo)
);

CREATE TABLE PERIODICIDADE (
  qstid INTEGER NOT NULL,
  permes VARCHAR(255) COLLATE NOCASE NOT NULL,
  PERINICIOVIGENCIA DATE NOT NULL,
  PERFIMVIGENCIA DATE,
  PRIMARY KEY (qstid, permes, PERINICIOVIGENCIA)
);

CREATE TABLE QuestionarioReferencia (
  entcodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  dataReferencia DATE,
  PRIMARY KEY (entcodigo, mrfmesano)
);

CREATE TABLE QUESTOES (
  qstid INTEGER NOT NULL,
  questid INTEGER,
  qstInicioVigencia DATE,
  qstFimVigencia DATE,
  PRIMARY KEY (qstid)
);

CREATE TABLE RELACIONAMENTOSORGANOGRAMAS (
  ENTCODIGO VARCHAR(5) COLLATE NOCASE NOT NULL,
  MRFMESANO DATE NOT NULL,
  RLOID INTEGER NOT NULL,
  UNOID INTEGER NOT NULL,
  UNOIDFILHA INTEGER,
  TPOID INTEGER NOT NULL,
  PRIMARY KEY (ENTCODIGO, MRFMESANO, TPOID, RLOID)
);

CREATE TABLE respostas (
  entcodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  qstid INTEGER,
  tqtid INTEGER,
  resid INTEGER NOT NULL,
  nlinha INTEGER,
  resvalor MEMO COLLATE NOCASE,
  ncoluna INTEGER,
  residindicador VARCHAR(255) COLLATE NOCASE,
  residespecificar VARCHAR(255) COLLATE NOCASE,
  ctaid INTEGER,
  ltaid INTEGER,
  PRIMARY KEY (entcodigo, mrfmesano, resid)
);

CREATE TABLE RespostasSimNao (
  entcodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  qstid INTEGER NOT NULL,
  RsnSimNao VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (entcodigo, mrfmesano, qstid)
);

CREATE TABLE TabelasQuestoes (
  tqtid INTEGER NOT NULL,
  qstid INTEGER,
  tqtSimDesabilita VARCHAR(255) COLLATE NOCASE,
  tqtNaoDesabilita VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (tqtid)
);

CREATE TABLE TiposLinhaColuna (
  ltaId INTEGER,
  ctaId INTEGER,
  qstId INTEGER,
  tqtid INTEGER,
  tlcid INTEGER NOT NULL,
  tlctipo INTEGER,
  PRIMARY KEY (tlcid)
);

CREATE TABLE TrimAceitacoesCosseguros (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  acoCGCCongenere VARCHAR(14) COLLATE NOCASE,
  qstCodigo VARCHAR(20) COLLATE NOCASE,
  ramCodigo VARCHAR(2) COLLATE NOCASE,
  graCodigo VARCHAR(2) COLLATE NOCASE,
  acoValor DOUBLE
);

CREATE TABLE TrimAcoesJudiciais (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  acjSeq INTEGER,
  acjCPFCGCReclamante VARCHAR(14) COLLATE NOCASE,
  acjRazaoSocial VARCHAR(40) COLLATE NOCASE,
  acjValorReclamado DOUBLE,
  acjValorProvisionado DOUBLE
);

CREATE TABLE TrimAdiantComissoes (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER
);

CREATE TABLE TrimArbitragensResseguroResseguradoras (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  qstCodigo VARCHAR(20) COLLATE NOCASE
);

CREATE TABLE TrimComissaoCorretores (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  comSeq INTEGER
);

CREATE TABLE TrimContratosResseguros (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  TrimArbitragensResseguro VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE TrimCredTrib (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  ctrSeq INTEGER
);

CREATE TABLE TrimEmprestimosConcedidos (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  qstCodigo VARCHAR(20) COLLATE NOCASE,
  epcCGCEmpresa VARCHAR(14) COLLATE NOCASE,
  epcSeq INTEGER,
  epcValor DOUBLE,
  epcTaxaJuros DOUBLE,
  epcPeriodoAmort INTEGER
);

CREATE TABLE TrimEmprestimosProvisoes (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  qstCodigo VARCHAR(20) COLLATE NOCASE,
  empCGCInstituicao VARCHAR(14) COLLATE NOCASE,
  empSeq INTEGER,
  empValor DOUBLE,
  empValorGarantidor DOUBLE,
  empLigada BOOLEAN DEFAULT 0,
  empContrato VARCHAR(30) COLLATE NOCASE,
  empTaxaJuros DOUBLE,
  empPeriodoAmort INTEGER
);

CREATE TABLE TrimGuiasAtrasadas (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  gatTipo INTEGER,
  gatSeq INTEGER,
  gatGuia VARCHAR(30) COLLATE NOCASE,
  gatValor DOUBLE,
  gatCompetencia VARCHAR(255) COLLATE NOCASE,
  gatVencimento VARCHAR(30) COLLATE NOCASE,
  gatPerAtraso VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE TrimInvestimentos (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  invSeq INTEGER,
  qstCodigo VARCHAR(20) COLLATE NOCASE,
  invCNPJAdministradora VARCHAR(14) COLLATE NOCASE
);

CREATE TABLE TrimNegociacaoImoveis (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  ngiValor DOUBLE,
  ngiLucroPrejuizo VARCHAR(255) COLLATE NOCASE,
  ngiSaldo DOUBLE,
  ngiCompraVenda VARCHAR(255) COLLATE NOCASE,
  qstCodigo VARCHAR(20) COLLATE NOCASE,
  imoCodigo INTEGER,
  ngiEmpresaLigada VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE TrimOutrosVencidas (
  oveVencidas VARCHAR(255) COLLATE NOCASE,
  oveSeq INTEGER NOT NULL,
  PRIMARY KEY (oveSeq)
);

CREATE TABLE TrimOutrosVincendas (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  oviSeq INTEGER,
  qstCodigo VARCHAR(20) COLLATE NOCASE,
  oviVincendasPer1a30 VARCHAR(255) COLLATE NOCASE,
  oviVincendasPer31a60 VARCHAR(255) COLLATE NOCASE,
  oviVincendasPer61a120 VARCHAR(255) COLLATE NOCASE,
  oviVincendasPer121a180 VARCHAR(255) COLLATE NOCASE,
  oviVincendasPer181a365 VARCHAR(255) COLLATE NOCASE,
  oviVincendasPerSup365 VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE TrimPassivosAtivos (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  patSeq INTEGER,
  qstCodigo VARCHAR(20) COLLATE NOCASE,
  patConta VARCHAR(255) COLLATE NOCASE,
  patValorPer13a18 DOUBLE,
  patValorPer19a24 DOUBLE,
  patValorPer25a36 DOUBLE,
  patValorPer37a48 DOUBLE,
  patValorPer49 DOUBLE
);

CREATE TABLE TrimQuestoes (
  qstCodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  qstCodigoMestre VARCHAR(255) COLLATE NOCASE,
  qstSeq INTEGER,
  qstInicioVigencia DATE,
  qstFimVigencia DATE,
  PRIMARY KEY (qstCodigo)
);

CREATE TABLE TrimQuestoesMercados (
  qsmNum VARCHAR(255) COLLATE NOCASE,
  qstCodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  merCodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  qsmInicioVigencia DATE NOT NULL,
  qsmFimVigencia DATE,
  qsmOrdem INTEGER,
  PRIMARY KEY (qstCodigo, merCodigo, qsmInicioVigencia)
);

CREATE TABLE TrimRecDesp (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  recSeq INTEGER,
  recTipo INTEGER,
  recConta VARCHAR(30) COLLATE NOCASE,
  recValor DOUBLE
);

CREATE TABLE TrimResgatesTitulos (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  plnCodigo INTEGER,
  qstCodigo VARCHAR(20) COLLATE NOCASE,
  rtiPer1a30 VARCHAR(255) COLLATE NOCASE,
  rtiPer31a60 VARCHAR(255) COLLATE NOCASE,
  rtiPer61a120 VARCHAR(255) COLLATE NOCASE,
  rtiPer121a180 VARCHAR(255) COLLATE NOCASE,
  rtiPer181a365 VARCHAR(255) COLLATE NOCASE,
  rtiPerSup365 VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE TrimRespostas (
  qstCodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (qstCodigo)
);

CREATE TABLE TrimSinistrosLiquidar (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  ramCodigo VARCHAR(2) COLLATE NOCASE,
  graCodigo VARCHAR(2) COLLATE NOCASE
);

CREATE TABLE TrimSituacaoImoveis (
  entCodigo VARCHAR(5) COLLATE NOCASE,
  dtrTrimestre INTEGER,
  stiCustoAquisicao VARCHAR(255) COLLATE NOCASE,
  stiDepreciacao VARCHAR(255) COLLATE NOCASE,
  stiSaldoResidual DOUBLE,
  stiProvisaoPerda VARCHAR(255) COLLATE NOCASE,
  stiValorContabil DOUBLE,
  stiVinculado BOOLEAN DEFAULT 0,
  qstCodigo VARCHAR(20) COLLATE NOCASE,
  imoCodigo INTEGER
);

CREATE TABLE unidadesorganogramas (
  ENTCODIGO VARCHAR(5) COLLATE NOCASE NOT NULL,
  MRFMESANO DATE NOT NULL,
  UNOSIGLA VARCHAR(30) COLLATE NOCASE,
  UNOID INTEGER NOT NULL,
  unodescricao VARCHAR(210) COLLATE NOCASE,
  TPOID INTEGER NOT NULL,
  PRIMARY KEY (ENTCODIGO, MRFMESANO, TPOID, UNOID)
);

CREATE TABLE DadosTrimestrais (
  entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
  dtrTrimestre INTEGER NOT NULL,
  PRIMARY KEY (entCodigo, dtrTrimestre)
);
