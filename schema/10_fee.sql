-- Supervision fee map and supervision plans.

CREATE TABLE atividadetaxa (
  ataid INTEGER NOT NULL,
  PRIMARY KEY (ataid)
);

CREATE TABLE EntidadesSegmentacao (
  EntCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  MrfMesAno DATE NOT NULL,
  rssid INTEGER NOT NULL,
  entsegtipo INTEGER,
  PRIMARY KEY (EntCodigo, MrfMesAno, rssid)
);

CREATE TABLE ExecucaoPlano (
  EntCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  MrfMesAno DATE NOT NULL,
  ExpId INTEGER NOT NULL,
  ExpJust VARCHAR(255) COLLATE NOCASE,
  ExpNumRecReb VARCHAR(255) COLLATE NOCASE,
  ExpNumRecRes VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (EntCodigo, MrfMesAno, ExpId)
);

CREATE TABLE ExecucaoPlanoAssociado (
  EntCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  AssID DOUBLE NOT NULL,
  EPA VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (EntCodigo, mrfMesAno, AssID)
);

CREATE TABLE gruposprudencial (
  grpnome VARCHAR(120) COLLATE NOCASE,
  gruposprudencialid INTEGER NOT NULL,
  GrpInicioVigencia DATE,
  GrpFimVigencia DATE,
  PRIMARY KEY (gruposprudencialid)
);

CREATE TABLE MapaTaxaFiscalizacao (
  entcodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  MtfID INTEGER NOT NULL,
  Ataid INTEGER,
  MtfObservacao MEMO COLLATE NOCASE,
  MtfTrimestre VARCHAR(6) COLLATE NOCASE,
  MtfMesAnoRecolhimento VARCHAR(7) COLLATE NOCASE,
  MtfCompetenciaBase DATE,
  MtfMargemPessoas DOUBLE,
  MtfMargemDanos DOUBLE,
  MtfMargemTodosRamos DOUBLE,
  MtfMargemPrev DOUBLE,
  MtfMargemCapit DOUBLE,
  MtfMargemRessLocal DOUBLE,
  MtfMatrizPessoas DOUBLE,
  MtfMatrizDanos DOUBLE,
  MtfMatrizTodosRamos DOUBLE,
  MtfMatrizPrev DOUBLE,
  MtfMatrizCapit DOUBLE,
  MtfMatrizRessLocal DOUBLE,
  MtfNumUfsPessoas INTEGER,
  MtfNumUfsDanos INTEGER,
  MtfNumUfsTodosRamos INTEGER,
  MtfNumUfsPrev INTEGER,
  MtfNumUfsCapit INTEGER,
  MtfTotalUfsPessoas DOUBLE,
  MtfTotalUfsDanos DOUBLE,
  MtfTotalUfsTodosRamos DOUBLE,
  MtfTotalUfsPrev DOUBLE,
  MtfTotalUfsCapit DOUBLE,
  MtfTotalPessoas DOUBLE,
  MtfTotalDanos DOUBLE,
  MtfTotalTodosRamos DOUBLE,
  MtfTotalPrev DOUBLE,
  MtfTotalCapit DOUBLE,
  MtfTotalRessLocal DOUBLE,
  MtfTotal DOUBLE,
  MtfNumGRU VARCHAR(12) COLLATE NOCASE,
  MtfDataGRUPagamento DATE,
  MtfValorPagoGRU DOUBLE,
  PRIMARY KEY (entcodigo, mrfmesano, MtfID)
);

CREATE TABLE MapaTaxaFiscalizacaoUFs (
  EntCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  MrfMesAno DATE NOT NULL,
  MtfID INTEGER NOT NULL,
  UfSigla VARCHAR(2) COLLATE NOCASE NOT NULL,
  MtuPessoas BOOLEAN DEFAULT 0,
  MtuDanos BOOLEAN DEFAULT 0,
  MtuTodosRamos BOOLEAN DEFAULT 0,
  MtuCapit BOOLEAN DEFAULT 0,
  MtuPrev BOOLEAN DEFAULT 0,
  PRIMARY KEY (EntCodigo, MrfMesAno, MtfID, UfSigla)
);

CREATE TABLE PlanoFiscalizacao (
  EntCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  MrfMesAno DATE NOT NULL,
  PlfId INTEGER NOT NULL,
  PlfEscopoTrab VARCHAR(255) COLLATE NOCASE,
  PlfCriterioSel VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (EntCodigo, MrfMesAno, PlfId)
);

CREATE TABLE PlanoFiscalizacaoAssociados (
  EntCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  AssID DOUBLE NOT NULL,
  PRIMARY KEY (EntCodigo, mrfmesano, AssID)
);

CREATE TABLE Segmentacao (
  EntCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  MrfMesAno DATE NOT NULL,
  Segmentacaoid INTEGER,
  gruposprudencialid INTEGER,
  SegControleConjunto BOOLEAN DEFAULT 0,
  EntCodigoLider TEXT(5) COLLATE NOCASE,
  PRIMARY KEY (EntCodigo, MrfMesAno)
);
