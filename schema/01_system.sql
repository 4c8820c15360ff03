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
  quaTipo INTEGER,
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
  cmpTipo VARCHAR(20) COLLATE NOCASE
);
CREATE INDEX ixDefCamposQuadro ON bib_DefCampos (quaID, tabNome);

CREATE TABLE VigenciaCampos (
  cmpID INTEGER NOT NULL,
  vgcInicioVigencia DATE NOT NULL,
  vgcFimVigencia DATE,
  vgcOperador VARCHAR(10) COLLATE NOCASE,
  PRIMARY KEY (cmpID, vgcInicioVigencia)
);

CREATE TABLE MesesReferencia (
  mrfMesAno DATE NOT NULL PRIMARY KEY
);

CREATE TABLE Entidades (
  entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  entNome TEXT(120) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno)
);
