-- Statistical data files: code tables that the statistical rules look up.

CREATE TABLE ativocodigo (
  atvcodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (atvcodigo)
);

CREATE TABLE ativocodigooperador (
  atvcodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  tpfoperador VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (atvcodigo)
);

CREATE TABLE ativocodigooperadorderivativo (
  atvcodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  tpfoperador VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (atvcodigo)
);

CREATE TABLE ativofatorcodigo (
  atvcodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  ftrcodigo VARCHAR(20) COLLATE NOCASE,
  PRIMARY KEY (atvcodigo)
);

CREATE TABLE ContratoSeguroCodigo (
  docCodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  docInicioVigencia DATE,
  docFimVigencia DATE,
  PRIMARY KEY (docCodigo)
);

CREATE TABLE ContratoSeguroCodOperador (
  docCodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  tpfOperador VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (docCodigo)
);

CREATE TABLE demaiscodigo (
  dodcodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (dodcodigo)
);

CREATE TABLE demaiscodigoperador (
  dodcodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  tpfoperador VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (dodcodigo)
);

CREATE TABLE fatorcodigo (
  ftrcodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (ftrcodigo)
);

CREATE TABLE localregistro (
  lcrcodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (lcrcodigo)
);

CREATE TABLE tipocarteiracodigo (
  tctcodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (tctcodigo)
);

CREATE TABLE tipoemissor (
  tpecodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (tpecodigo)
);

CREATE TABLE tipofluxo (
  tpftipo INTEGER,
  tpfoperador VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE tipomoeda (
  TPMCOD VARCHAR(20) COLLATE NOCASE
);

CREATE TABLE tiposmovimentos (
  tpmoid INTEGER NOT NULL,
  PRIMARY KEY (tpmoid)
);

CREATE TABLE DefasIndex (
  DFAID INTEGER NOT NULL PRIMARY KEY
);

CREATE TABLE PeriodicidadeAtu (
  PRAID INTEGER NOT NULL PRIMARY KEY
);

CREATE TABLE TiposFormaCalc (
  TFCID INTEGER NOT NULL PRIMARY KEY
);

CREATE TABLE TiposFormaPagto (
  TFPID INTEGER NOT NULL PRIMARY KEY
);
