-- Load file generation and transmission: modules and file kinds.

CREATE TABLE QUADROSMODULOS (
  QmDid INTEGER NOT NULL,
  QmDescricao VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (QmDid)
);

CREATE TABLE TiposArquivos (
  TpaID INTEGER NOT NULL,
  Quaid INTEGER,
  TpaDescricao VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (TpaID)
);

CREATE TABLE ModulosRecargas (
  QmDid INTEGER NOT NULL,
  Quaid INTEGER NOT NULL,
  TabNome VARCHAR(64) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (QmDid, Quaid, TabNome)
);
