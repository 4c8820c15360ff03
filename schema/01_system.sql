-- System tables: versions, release notes, the table and field catalogue,
-- quadros and their validity per market, months and companies.

CREATE TABLE CONSTS (
  cntVersaoEsquema INTEGER,
  cntVersaoTabelasFixas INTEGER,
  cntVersaoCompilacao INTEGER,
  cntVersaoExecutavel CURRENCY,
  cntServidorZORPA VARCHAR(100) COLLATE NOCASE,
  cntPortaZORPA INTEGER,
  cntFilaZORPA INTEGER DEFAULT -1,
  cntMostraAtualizacao BOOLEAN DEFAULT 0,
  cntMaxRegID INTEGER
);

CREATE TABLE Atualizacoes (
  atuID INTEGER NOT NULL PRIMARY KEY,
  AtuVersaoCompilacao INTEGER,
  AtuVersaoBase INTEGER,
  AtuTexto MEMO COLLATE NOCASE,
  atuData DATETIME
);

CREATE TABLE ComandosSQL (
  qryOrdem INTEGER NOT NULL,
  qryMomento TEXT(1) COLLATE NOCASE NOT NULL,
  qryComando MEMO COLLATE NOCASE,
  PRIMARY KEY (qryMomento, qryOrdem)
);

CREATE TABLE bib_Tabelas (
  tabNome VARCHAR(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
  tabFixa BOOLEAN DEFAULT 0,
  tabMensal BOOLEAN DEFAULT 0,
  tabTrimestral BOOLEAN DEFAULT 0,
  TABSUPERNORMAL BOOLEAN DEFAULT 0,
  tabInsertOrder INTEGER
);

CREATE TABLE MERCADOS (
  MERCODIGO INTEGER NOT NULL PRIMARY KEY,
  MERPREFIXO TEXT(1) COLLATE NOCASE,
  MERDESCRICAO VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE Quadros (
  quaID INTEGER NOT NULL PRIMARY KEY,
  quaNum VARCHAR(10) COLLATE NOCASE,
  quaNome VARCHAR(255) COLLATE NOCASE,
  quaSubNome VARCHAR(255) COLLATE NOCASE,
  quaOrdem INTEGER,
  quaTipo TEXT(1) COLLATE NOCASE,
  quaMultiSelecao BOOLEAN DEFAULT 0,
  quaNaoParaRelatorio BOOLEAN DEFAULT 0,
  quaRelatPreview BOOLEAN DEFAULT 0,
  quaPlanoContas BOOLEAN DEFAULT 0
);

CREATE TABLE QuadrosMercado (
  quaID INTEGER NOT NULL,
  merCodigo INTEGER NOT NULL,
  quaInicioVigencia DATE NOT NULL,
  quaFimVigencia DATE,
  quaOrdem INTEGER,
  QMDID INTEGER,
  VPCVERSAO INTEGER,
  PRIMARY KEY (quaID, merCodigo, quaInicioVigencia)
);

CREATE TABLE MesesExcecao (
  quaID INTEGER NOT NULL,
  mexMesNaoValido INTEGER NOT NULL,
  PRIMARY KEY (quaID, mexMesNaoValido)
);

CREATE TABLE bib_DefCampos (
  cmpID INTEGER NOT NULL PRIMARY KEY,
  cmpNome VARCHAR(100) COLLATE NOCASE,
  cmpTitulo VARCHAR(255) COLLATE NOCASE,
  cmpTituloResumido VARCHAR(100) COLLATE NOCASE,
  cmpNumero INTEGER,
  quaID INTEGER,
  tabNome VARCHAR(64) COLLATE NOCASE,
  cmpFormatacao INTEGER DEFAULT 0,
  cmpObrigatorio INTEGER DEFAULT 0,
  cmpHelpText MEMO COLLATE NOCASE,
  cmpGrupamento INTEGER,
  cmpSuperNormal BOOLEAN DEFAULT 0,
  CMPFILTROSUPERNORMAL VARCHAR(255) COLLATE NOCASE,
  cmpReqVg BOOLEAN DEFAULT 0,
  cmpCasasDecimais INTEGER,
  cmpTipo VARCHAR(20) COLLATE NOCASE,
  CmpChave VARCHAR(50) COLLATE NOCASE,
  CmpComum BOOLEAN DEFAULT 0,
  vpcVersao INTEGER
);
CREATE INDEX ixDefCamposQuadro ON bib_DefCampos (quaID, tabNome);

CREATE TABLE VigenciaCampos (
  cmpID INTEGER NOT NULL,
  vgcInicioVigencia DATE NOT NULL,
  vgcFimVigencia DATE,
  vgcOperador VARCHAR(10) COLLATE NOCASE,
  cmpNumero INTEGER,
  CMPIDPARCELADE INTEGER,
  PRIMARY KEY (cmpID, vgcInicioVigencia)
);

CREATE TABLE MesesReferencia (
  mrfMesAno DATE NOT NULL PRIMARY KEY
);

CREATE TABLE Entidades (
  entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  entNome TEXT(120) COLLATE NOCASE,
  entCGC TEXT(14) COLLATE NOCASE,
  aecCodigo TEXT(3) COLLATE NOCASE,
  gecCodigo TEXT(5) COLLATE NOCASE,
  vinCodigo TEXT(1) COLLATE NOCASE,
  entNumPortaria TEXT(40) COLLATE NOCASE,
  entemailresolucao24111 TEXT(80) COLLATE NOCASE,
  entFinsLucrativos TEXT(1) COLLATE NOCASE,
  entEndereco TEXT(60) COLLATE NOCASE,
  entBairro TEXT(20) COLLATE NOCASE,
  entCidade TEXT(20) COLLATE NOCASE,
  entCEP TEXT(8) COLLATE NOCASE,
  ufSigla TEXT(2) COLLATE NOCASE,
  entpais INTEGER,
  entEstEstrangeiro TEXT(30) COLLATE NOCASE,
  entDDI TEXT(3) COLLATE NOCASE,
  entDDD TEXT(4) COLLATE NOCASE,
  entTelefone TEXT(25) COLLATE NOCASE,
  entFax TEXT(10) COLLATE NOCASE,
  entInternet TEXT(120) COLLATE NOCASE,
  entInternetQOR TEXT(120) COLLATE NOCASE,
  entSite TEXT(80) COLLATE NOCASE,
  entContatoEndereco TEXT(60) COLLATE NOCASE,
  entContatoDDD TEXT(4) COLLATE NOCASE,
  entContatoTelefone TEXT(25) COLLATE NOCASE,
  entContatoRamal TEXT(4) COLLATE NOCASE,
  entContatoFax TEXT(10) COLLATE NOCASE,
  pdeDataFundacao DATE,
  pdeDataAssembleia DATE,
  atnID INTEGER,
  pdeCartaPatente TEXT(30) COLLATE NOCASE,
  pdeTipoCapital TEXT(1) COLLATE NOCASE,
  pdeValorCapitalSocial DOUBLE,
  pdeValorCapitalSocialAprov DOUBLE,
  entAutDPVAT BOOLEAN DEFAULT 0,
  entAutMicro BOOLEAN DEFAULT 0,
  entArqEstSoc BLOB,
  entNomeArqEstSoc TEXT(255) COLLATE NOCASE,
  pdeQtdFuncionarios INTEGER,
  entNumDirAdm INTEGER,
  entNumDirFisc INTEGER,
  entNumDirJul INTEGER,
  pesIDContador INTEGER,
  pesIDAtuario INTEGER,
  pesIDAuditor INTEGER,
  pdeNumRegContador TEXT(13) COLLATE NOCASE,
  pdeNumRegAtuario TEXT(13) COLLATE NOCASE,
  pdeNumRegAudiInde TEXT(13) COLLATE NOCASE,
  pdeOperSeguros BOOLEAN DEFAULT 0,
  pdeOperCorretor BOOLEAN DEFAULT 0,
  pdeOperPrevidencia BOOLEAN DEFAULT 0,
  pdeOperPrevidenciaBloq BOOLEAN DEFAULT 0,
  pdeOperVida BOOLEAN DEFAULT 0,
  pdeOperPGBL BOOLEAN DEFAULT 0,
  pdeOperVGBL BOOLEAN DEFAULT 0,
  PDEOPERDPVAT BOOLEAN DEFAULT 0,
  ENTOPERASSPE BOOLEAN DEFAULT 0,
  ENTOPERACOOPSING BOOLEAN DEFAULT 0,
  ENTOPERACOOPCENT BOOLEAN DEFAULT 0,
  ENTOPERACONFCENT BOOLEAN DEFAULT 0,
  entAbRamo TEXT(1) COLLATE NOCASE,
  entAbRegiao TEXT(1) COLLATE NOCASE,
  entDPVAT BOOLEAN DEFAULT 0,
  entDataInicioDPVAT DATE,
  entDataEntradaDPVAT DATE,
  entDataSaidaDPVAT DATE,
  entProcessoDPVAT TEXT(50) COLLATE NOCASE,
  entCarta TEXT(20) COLLATE NOCASE,
  entOuvDPVAT BOOLEAN DEFAULT 0,
  dirSeq INTEGER,
  pesIDDiretorCirc187 INTEGER,
  pdeValorTotalPremio DOUBLE,
  pdeQtdAcOrdEmpNacPri DOUBLE,
  pdePerAcOrdEmpNacPri DOUBLE,
  pdeQtdAcOrdEmpNacEst DOUBLE,
  pdePerAcOrdEmpNacEst DOUBLE,
  pdeQtdAcOrdEmpEstr DOUBLE,
  pdePerAcOrdEmpEstr DOUBLE,
  pdeQtdAcPrefEmpNacPri DOUBLE,
  pdePerAcPrefEmpNacPri DOUBLE,
  pdeQtdAcPrefEmpNacEst DOUBLE,
  pdePerAcPrefEmpNacEst DOUBLE,
  pdeQtdAcPrefEmpEstr DOUBLE,
  pdePerAcPrefEmpEstr DOUBLE,
  entCodigoQOR TEXT(5) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno)
);

-- The company codes known to the database, whatever the month.
CREATE TABLE ListaEntidades (
  entCodigo TEXT(5) COLLATE NOCASE NOT NULL PRIMARY KEY,
  entNome TEXT(120) COLLATE NOCASE
);

-- Quadros of the DPVAT consortium and of special-purpose companies.
CREATE TABLE quadrosconsorcio (
  quaID INTEGER NOT NULL PRIMARY KEY
);

CREATE TABLE QuadrosSSPE (
  quaID INTEGER NOT NULL PRIMARY KEY
);

-- The regulator's sectors that answer for each quadro.
CREATE TABLE ses_lotacao (
  setoresid INTEGER NOT NULL PRIMARY KEY,
  lotacao VARCHAR(255) COLLATE NOCASE,
  email VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE QuadroSetores (
  quaid INTEGER NOT NULL,
  ses_lotacao_id INTEGER NOT NULL,
  Visivelsite BOOLEAN DEFAULT 0,
  PRIMARY KEY (quaid, ses_lotacao_id)
);
