-- Company registers: persons, bodies, shareholdings, contacts, ombudsman, processes and their reference lists.

CREATE TABLE ApoliceResponsabilidadeCivil (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  arcSeq INTEGER NOT NULL,
  arcNumero INTEGER,
  arcSeguradora VARCHAR(255) COLLATE NOCASE,
  sgsID INTEGER,
  arcValorSegurado DOUBLE,
  arcFranquia VARCHAR(255) COLLATE NOCASE,
  arcVigenciaIni DATE,
  arcVigenciaFim DATE,
  PRIMARY KEY (entCodigo, mrfMesAno, arcSeq)
);

CREATE TABLE Associados (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  AssID DOUBLE NOT NULL,
  assCodZORPA VARCHAR(50) COLLATE NOCASE,
  PESID INTEGER,
  rssid INTEGER,
  asscpfcnpj VARCHAR(14) COLLATE NOCASE,
  catid INTEGER,
  tpaid INTEGER,
  PRIMARY KEY (entCodigo, mrfmesano, AssID)
);

CREATE TABLE AtividadesEconomicas (
  aecNome VARCHAR(40) COLLATE NOCASE,
  aecCodigo VARCHAR(3) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (aecCodigo)
);

CREATE TABLE atosNormativos (
  atndescricao VARCHAR(50) COLLATE NOCASE,
  atnid INTEGER NOT NULL,
  PRIMARY KEY (atnid)
);

CREATE TABLE AtoSocietario (
  atodescricao VARCHAR(255) COLLATE NOCASE,
  atoid INTEGER NOT NULL,
  PRIMARY KEY (atoid)
);

CREATE TABLE AtoSocietarioProcesso (
  entCodigo TEXT(5) COLLATE NOCASE,
  atoid INTEGER,
  AtsID INTEGER NOT NULL,
  ATSNUMPROCESSO VARCHAR(255) COLLATE NOCASE,
  ATSDATAPROCESSO DATE,
  PRIMARY KEY (AtsID)
);

CREATE TABLE auditoratuarial (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  Auaid INTEGER NOT NULL,
  pesID INTEGER,
  auaCIBA VARCHAR(30) COLLATE NOCASE,
  auasite VARCHAR(50) COLLATE NOCASE,
  PesidResp INTEGER,
  auaMIBA VARCHAR(30) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno, Auaid)
);

-- Independent accounting auditor of the month: the firm (pesID) and its
-- responsible technician (PesidResp), people of the same company and month;
-- Aucid is always 1.
CREATE TABLE AuditorContabil (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  Aucid INTEGER NOT NULL,
  pesID INTEGER,
  aucCRC VARCHAR(30) COLLATE NOCASE,
  aucsite VARCHAR(50) COLLATE NOCASE,
  PesidResp INTEGER,
  aucCRCResp VARCHAR(30) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno, Aucid)
);

CREATE TABLE AuditorInterno (
  Entcodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  AuditorInternoId INTEGER NOT NULL,
  pesIdEmpresa INTEGER,
  site VARCHAR(50) COLLATE NOCASE,
  pesidAuditor INTEGER,
  PRIMARY KEY (Entcodigo, mrfmesano, AuditorInternoId)
);

CREATE TABLE Bancos (
  bncNome VARCHAR(255) COLLATE NOCASE,
  bncID INTEGER NOT NULL,
  bncNumero INTEGER,
  PRIMARY KEY (bncID)
);

CREATE TABLE cargos (
  cgsID INTEGER NOT NULL,
  orgCodigo VARCHAR(1) COLLATE NOCASE,
  cgsInicioVigencia DATE,
  cgsFimVigencia DATE,
  cgsDescricao VARCHAR(50) COLLATE NOCASE,
  PRIMARY KEY (cgsID)
);

CREATE TABLE cargosouvidoria (
  cgoDescricao VARCHAR(255) COLLATE NOCASE,
  cgoid INTEGER NOT NULL,
  PRIMARY KEY (cgoid)
);

CREATE TABLE chaveapolice (
  ENTCODIGO VARCHAR(5) COLLATE NOCASE NOT NULL,
  MRFMESANO DATE NOT NULL,
  chpTipoReg VARCHAR(255) COLLATE NOCASE NOT NULL,
  CCAID1 INTEGER,
  CCAID6 INTEGER,
  OBS MEMO COLLATE NOCASE,
  PRIMARY KEY (ENTCODIGO, MRFMESANO, chpTipoReg)
);

CREATE TABLE cmpchaveapolice (
  ccaid INTEGER NOT NULL,
  ccaValor VARCHAR(50) COLLATE NOCASE,
  ccaOrigem VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (ccaid)
);

CREATE TABLE CNPJFie (
  Entcodigo VARCHAR(5) COLLATE NOCASE,
  cnpjFundo VARCHAR(14) COLLATE NOCASE,
  cnfFimVigencia DATE,
  cnfInicioVigencia DATE,
  cnfFundoCotas VARCHAR(255) COLLATE NOCASE,
  CNFMNEMONICO VARCHAR(255) COLLATE NOCASE,
  tpCodigo INTEGER,
  funcgc VARCHAR(14) COLLATE NOCASE
);

CREATE TABLE ContasMoedaEstrangeira (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  cmeSeq INTEGER NOT NULL,
  cmeAgencia VARCHAR(255) COLLATE NOCASE,
  cmeNumConta VARCHAR(255) COLLATE NOCASE,
  cmeVinculadoZorpa BOOLEAN DEFAULT 0,
  cmeInstBancaria VARCHAR(255) COLLATE NOCASE,
  bncID INTEGER,
  cmeSaldoMinimo DOUBLE,
  PRIMARY KEY (entCodigo, mrfMesAno, cmeSeq)
);

CREATE TABLE contatos (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  pesID INTEGER NOT NULL,
  tpcID INTEGER NOT NULL,
  UFSigla VARCHAR(2) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (entCodigo, mrfmesano, pesID, tpcID, UFSigla)
);

CREATE TABLE controlerecarga (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  controlerecargaid INTEGER NOT NULL,
  identificacaoRecarga INTEGER,
  PRIMARY KEY (entCodigo, mrfmesano, controlerecargaid)
);

CREATE TABLE CorrespMicrosseguro (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  cmsID INTEGER NOT NULL,
  cmsNumeroContrato VARCHAR(255) COLLATE NOCASE,
  cmsOfertaPromocao VARCHAR(255) COLLATE NOCASE,
  cmsRecepcaoProposta VARCHAR(255) COLLATE NOCASE,
  cmsColetaFornecimento VARCHAR(255) COLLATE NOCASE,
  cmsRecolhimentoPremio DOUBLE,
  cmsRecebAvisoSinistro VARCHAR(255) COLLATE NOCASE,
  cmsPagIndeniz VARCHAR(255) COLLATE NOCASE,
  cmsAssistenciaSegurado VARCHAR(255) COLLATE NOCASE,
  cmsApoioLogaAdm VARCHAR(255) COLLATE NOCASE,
  cmsOutrosServicos VARCHAR(255) COLLATE NOCASE,
  pesID INTEGER,
  PRIMARY KEY (entCodigo, mrfMesAno, cmsID)
);

CREATE TABLE Dependencias (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  depSeq DOUBLE NOT NULL,
  depPais VARCHAR(255) COLLATE NOCASE,
  depCGC VARCHAR(14) COLLATE NOCASE,
  depNome VARCHAR(255) COLLATE NOCASE,
  ufSigla VARCHAR(2) COLLATE NOCASE,
  depEndereco VARCHAR(255) COLLATE NOCASE,
  depBairro VARCHAR(255) COLLATE NOCASE,
  depCEP VARCHAR(255) COLLATE NOCASE,
  depCidade VARCHAR(255) COLLATE NOCASE,
  depDDD VARCHAR(255) COLLATE NOCASE,
  depTelefone VARCHAR(255) COLLATE NOCASE,
  depFax VARCHAR(255) COLLATE NOCASE,
  depGerente VARCHAR(255) COLLATE NOCASE,
  depAlteracao VARCHAR(255) COLLATE NOCASE,
  depExterior BOOLEAN DEFAULT 0,
  tdpCodigo VARCHAR(20) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno, depSeq)
);

CREATE TABLE Diretores (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  funcid INTEGER,
  dirSeq INTEGER NOT NULL,
  pesid INTEGER,
  dirInicioPosse DATE,
  dirtipohomologacao VARCHAR(20) COLLATE NOCASE,
  ENTCODIGOQOR TEXT(5) COLLATE NOCASE,
  dirprocesso VARCHAR(20) COLLATE NOCASE,
  cgsID INTEGER,
  orgCodigo VARCHAR(1) COLLATE NOCASE,
  dirInicioMandato DATE,
  dirFimMandato DATE,
  dirDataPosse DATE,
  dirHomologado VARCHAR(3) COLLATE NOCASE,
  dirEmpossado VARCHAR(3) COLLATE NOCASE,
  dircomite VARCHAR(3) COLLATE NOCASE,
  dirlider BOOLEAN DEFAULT 0,
  PesIDProcurador INTEGER,
  dircarta VARCHAR(20) COLLATE NOCASE,
  dirdataprotozorpa DATE,
  dirCargo VARCHAR(20) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno, dirSeq)
);

CREATE TABLE entidadesopincadastrais (
  entcodigo VARCHAR(5) COLLATE NOCASE,
  nomeopin VARCHAR(255) COLLATE NOCASE,
  datainicio DATE,
  datafim DATE
);

CREATE TABLE funcoes (
  funcnome VARCHAR(150) COLLATE NOCASE,
  funcid INTEGER NOT NULL,
  orgCodigo VARCHAR(1) COLLATE NOCASE,
  funciniciovigencia DATE,
  funcfimvigencia DATE,
  PRIMARY KEY (funcid)
);

CREATE TABLE GestorConformidade (
  Entcodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  GestorConformidadeId INTEGER NOT NULL,
  pesIdEmpresa INTEGER,
  site VARCHAR(50) COLLATE NOCASE,
  pesidGestor INTEGER,
  PRIMARY KEY (Entcodigo, mrfmesano, GestorConformidadeId)
);

CREATE TABLE gestorriscos (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  pesidgestor INTEGER,
  gerId INTEGER NOT NULL,
  pesIdEmpresa INTEGER,
  gerProcesso VARCHAR(25) COLLATE NOCASE,
  gerSite VARCHAR(50) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno, gerId)
);

CREATE TABLE GruposEconomicos (
  gecCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  gecNome VARCHAR(40) COLLATE NOCASE,
  PRIMARY KEY (gecCodigo)
);

CREATE TABLE histouvidorias (
  htoid INTEGER NOT NULL,
  ENTCODIGO VARCHAR(5) COLLATE NOCASE NOT NULL,
  MRFMESANO DATE NOT NULL,
  HTOCAMPO VARCHAR(50) COLLATE NOCASE,
  HTOVALANT VARCHAR(255) COLLATE NOCASE,
  HTOVALNOVO VARCHAR(255) COLLATE NOCASE,
  HTONOMEPES VARCHAR(255) COLLATE NOCASE,
  HtoStatusIns BOOLEAN DEFAULT 0,
  PRIMARY KEY (ENTCODIGO, MRFMESANO, htoid)
);

CREATE TABLE InstanciaRecursal (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  Itrid DOUBLE NOT NULL,
  Pesid INTEGER,
  ItrRepresentante BOOLEAN DEFAULT 0,
  PRIMARY KEY (entCodigo, mrfMesAno, Itrid)
);

CREATE TABLE IntegracaoProcessos (
  numero_zorpa INTEGER,
  processo VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE MembrosAuditorAtuarial (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  pesid INTEGER,
  maaid INTEGER NOT NULL,
  Auaid INTEGER,
  maaMIBA VARCHAR(30) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno, maaid)
);

CREATE TABLE MembrosAuditorContabil (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  macid INTEGER NOT NULL,
  Aucid INTEGER,
  pesid INTEGER,
  macCRC VARCHAR(30) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno, macid)
);

-- Members of the internal audit body of the month (AuditorInternoId is the
-- body's id, always 1).
CREATE TABLE MembrosAuditorInterno (
  Entcodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  MembrosAuditorInternoId INTEGER NOT NULL,
  AuditorInternoId INTEGER,
  pesid INTEGER,
  PRIMARY KEY (Entcodigo, mrfmesano, MembrosAuditorInternoId)
);

-- Members of the compliance body of the month (GestorConformidadeId is the
-- body's id, always 1).
CREATE TABLE MembrosGestorConformidade (
  Entcodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  MembrosGestorConformidadeId INTEGER NOT NULL,
  GestorConformidadeId INTEGER,
  pesid INTEGER,
  PRIMARY KEY (Entcodigo, mrfmesano, MembrosGestorConformidadeId)
);

CREATE TABLE MembrosGestorRiscos (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  pesid INTEGER,
  mgrId INTEGER NOT NULL,
  gerId INTEGER,
  PRIMARY KEY (entCodigo, mrfMesAno, mgrId)
);

CREATE TABLE OperacaoColigadas (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  rsgID VARCHAR(16) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (entCodigo, mrfMesAno, rsgID)
);

CREATE TABLE Orgaos (
  orgCodigo VARCHAR(1) COLLATE NOCASE NOT NULL,
  orgNome VARCHAR(30) COLLATE NOCASE,
  PRIMARY KEY (orgCodigo)
);

CREATE TABLE OuvidoriaDPVAT (
  ovdiniciovigencia DATE NOT NULL,
  ovdfimVigencia DATE,
  OvdProcesso VARCHAR(255) COLLATE NOCASE,
  OvdNome VARCHAR(255) COLLATE NOCASE,
  OvdEndereco VARCHAR(255) COLLATE NOCASE,
  OvdCidade VARCHAR(255) COLLATE NOCASE,
  OvdTelefone VARCHAR(255) COLLATE NOCASE,
  OvdUf VARCHAR(255) COLLATE NOCASE,
  OvdBairro VARCHAR(255) COLLATE NOCASE,
  OvdCep VARCHAR(255) COLLATE NOCASE,
  OvdDDD VARCHAR(255) COLLATE NOCASE,
  OvdSite VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (ovdiniciovigencia)
);

CREATE TABLE ouvidorias (
  entCodigo VARCHAR(255) COLLATE NOCASE NOT NULL,
  MRFMESANO DATE NOT NULL,
  OUVID INTEGER NOT NULL,
  pesID INTEGER,
  ouvAtual BOOLEAN DEFAULT 0,
  prcID INTEGER,
  ouvTipo VARCHAR(1) COLLATE NOCASE,
  ouvDDD2 VARCHAR(255) COLLATE NOCASE,
  ouvDDD3 VARCHAR(255) COLLATE NOCASE,
  ouvTel2 VARCHAR(255) COLLATE NOCASE,
  ouvTel3 VARCHAR(255) COLLATE NOCASE,
  cgoid INTEGER,
  ouvCargo BOOLEAN DEFAULT 0,
  PesIDResponsavel INTEGER,
  ouvCxPostal VARCHAR(255) COLLATE NOCASE,
  ouvCepCxPostal VARCHAR(255) COLLATE NOCASE,
  ouvCidadeCxPostal VARCHAR(255) COLLATE NOCASE,
  ouvUFCxPostal VARCHAR(255) COLLATE NOCASE,
  ouvEnd VARCHAR(255) COLLATE NOCASE,
  ouvBairro VARCHAR(255) COLLATE NOCASE,
  ouvCidade VARCHAR(255) COLLATE NOCASE,
  ouvUf VARCHAR(255) COLLATE NOCASE,
  ouvCepEndereco VARCHAR(255) COLLATE NOCASE,
  ouvEmail VARCHAR(255) COLLATE NOCASE,
  ouvFax VARCHAR(255) COLLATE NOCASE,
  ouvSite VARCHAR(255) COLLATE NOCASE,
  ouvDDD1 VARCHAR(255) COLLATE NOCASE,
  ouvTel1 VARCHAR(255) COLLATE NOCASE,
  ouvCanalCartaEndereco BOOLEAN DEFAULT 0,
  ouvCanalCartaCxPostal BOOLEAN DEFAULT 0,
  ouvCanalEmail BOOLEAN DEFAULT 0,
  ouvCanalFax BOOLEAN DEFAULT 0,
  ouvCanalTel1 BOOLEAN DEFAULT 0,
  ouvCanalTel2 BOOLEAN DEFAULT 0,
  ouvCanalTel3 BOOLEAN DEFAULT 0,
  ouvCanalSite BOOLEAN DEFAULT 0,
  ouvCanalPessoal BOOLEAN DEFAULT 0,
  PRIMARY KEY (entCodigo, MRFMESANO, OUVID)
);

CREATE TABLE Paises (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  paisNome VARCHAR(50) COLLATE NOCASE,
  paisID INTEGER NOT NULL,
  paisOrdenacao VARCHAR(255) COLLATE NOCASE,
  Pesid INTEGER,
  pesNatureza VARCHAR(1) COLLATE NOCASE,
  pesCPFCGC VARCHAR(14) COLLATE NOCASE,
  paisDDI VARCHAR(4) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno, paisID)
);

CREATE TABLE ParticipacoesAcionarias (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  pesIDParticipada INTEGER,
  pesIDAcionista INTEGER,
  tpoid INTEGER,
  ATSID INTEGER,
  unoid INTEGER,
  prtQtdAcaoON DOUBLE,
  prtQtdAcaoPreferencialSDV DOUBLE,
  prtQtdAcaoPreferencialCDV DOUBLE,
  QtdAcaoON DOUBLE,
  QtdAcaoPreferencialSDV DOUBLE,
  QtdAcaoPreferencialCDV DOUBLE,
  Pulverizada BOOLEAN DEFAULT 0,
  NaoPreenchida BOOLEAN DEFAULT 0,
  Visitado BOOLEAN DEFAULT 0,
  PRIMARY KEY (entCodigo, mrfMesAno, tpoid, unoid)
);

CREATE TABLE Pessoas (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  pesID INTEGER NOT NULL,
  pesCPFCGC VARCHAR(14) COLLATE NOCASE,
  aecCodigo VARCHAR(3) COLLATE NOCASE,
  ufSigla VARCHAR(2) COLLATE NOCASE,
  pesRazaoSocial VARCHAR(120) COLLATE NOCASE,
  pesNatureza VARCHAR(1) COLLATE NOCASE,
  pesQtdTotalOrdinaria DOUBLE,
  pesQtdTotalPreferencialSDV DOUBLE,
  pesQtdTotalPreferencialCDV DOUBLE,
  paisID INTEGER,
  pestel VARCHAR(12) COLLATE NOCASE,
  pesemail VARCHAR(80) COLLATE NOCASE,
  pesAcionistaPulverizada BOOLEAN DEFAULT 0,
  pesAcionistaNaoPreenchida BOOLEAN DEFAULT 0,
  pesParticipPulverizada BOOLEAN DEFAULT 0,
  pesParticipNaoPreenchida BOOLEAN DEFAULT 0,
  pesNacionalidade VARCHAR(15) COLLATE NOCASE,
  CriaMes VARCHAR(255) COLLATE NOCASE,
  pesidempresa VARCHAR(255) COLLATE NOCASE,
  pesNomeMae VARCHAR(120) COLLATE NOCASE,
  pesDDD VARCHAR(4) COLLATE NOCASE,
  pesRamal VARCHAR(12) COLLATE NOCASE,
  pesFax VARCHAR(12) COLLATE NOCASE,
  pesestEstrangeiro VARCHAR(255) COLLATE NOCASE,
  pesEndereco VARCHAR(60) COLLATE NOCASE,
  pesBairro VARCHAR(255) COLLATE NOCASE,
  pesCidade VARCHAR(255) COLLATE NOCASE,
  pesCEP VARCHAR(8) COLLATE NOCASE,
  pesDDI VARCHAR(4) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno, pesID)
);

CREATE TABLE processosZorpa (
  entcodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  tprid INTEGER,
  prcID INTEGER NOT NULL,
  PRCTIPO VARCHAR(1) COLLATE NOCASE,
  PRCDDD2 VARCHAR(255) COLLATE NOCASE,
  PRCDDD3 VARCHAR(255) COLLATE NOCASE,
  PRCTEL2 VARCHAR(255) COLLATE NOCASE,
  PRCTEL3 VARCHAR(255) COLLATE NOCASE,
  PESID INTEGER,
  prcNumProcesso VARCHAR(255) COLLATE NOCASE,
  prcDataProcesso DATE,
  prcCartaGabinete VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (entcodigo, mrfmesano, prcID)
);

CREATE TABLE RatingRessegAdmitidas (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  rraSeq INTEGER NOT NULL,
  RRAAGENCIARATING VARCHAR(255) COLLATE NOCASE,
  RRARATING VARCHAR(255) COLLATE NOCASE,
  AGRID INTEGER,
  RATID INTEGER,
  PRIMARY KEY (entCodigo, mrfMesAno, rraSeq)
);

CREATE TABLE regioes (
  entcodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  rgoID INTEGER NOT NULL,
  rgonumprocesso VARCHAR(255) COLLATE NOCASE,
  rgoRegiao1 VARCHAR(255) COLLATE NOCASE,
  rgoregiao2 VARCHAR(255) COLLATE NOCASE,
  rgoregiao3 VARCHAR(255) COLLATE NOCASE,
  rgoregiao4 VARCHAR(255) COLLATE NOCASE,
  rgoregiao5 VARCHAR(255) COLLATE NOCASE,
  rgoregiao6 VARCHAR(255) COLLATE NOCASE,
  rgoregiao7 VARCHAR(255) COLLATE NOCASE,
  rgoRegiao8 VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (entcodigo, mrfmesano, rgoID)
);

CREATE TABLE RelacionamentoAcionista (
  ENTCODIGO VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfmesano DATE NOT NULL,
  unoid INTEGER NOT NULL,
  UNOIDFILHA INTEGER,
  sqlInsert MEMO COLLATE NOCASE,
  rloid INTEGER NOT NULL,
  tpoid INTEGER NOT NULL,
  PRIMARY KEY (ENTCODIGO, mrfmesano, tpoid, rloid)
);

CREATE TABLE Representacao (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  repSeq INTEGER NOT NULL,
  repPais VARCHAR(255) COLLATE NOCASE,
  repRua VARCHAR(255) COLLATE NOCASE,
  repBairro VARCHAR(255) COLLATE NOCASE,
  repCidade VARCHAR(255) COLLATE NOCASE,
  repUF VARCHAR(255) COLLATE NOCASE,
  repCEP VARCHAR(255) COLLATE NOCASE,
  repDDD VARCHAR(255) COLLATE NOCASE,
  repTelefone VARCHAR(255) COLLATE NOCASE,
  repFax VARCHAR(255) COLLATE NOCASE,
  repEmail VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, mrfMesAno, repSeq)
);

CREATE TABLE RepresentanteSeguros (
  entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
  mrfMesAno DATE NOT NULL,
  crsID INTEGER NOT NULL,
  crsNumeroContrato VARCHAR(255) COLLATE NOCASE,
  pesID INTEGER,
  PRIMARY KEY (entCodigo, mrfMesAno, crsID)
);

CREATE TABLE SegZorpa (
  sgsNome VARCHAR(255) COLLATE NOCASE,
  sgsID INTEGER NOT NULL,
  sgsCodigo VARCHAR(20) COLLATE NOCASE,
  sgsAtivo BOOLEAN DEFAULT 0,
  PRIMARY KEY (sgsID)
);

CREATE TABLE TiposAtividadeCorretagem (
  tacDescricao VARCHAR(255) COLLATE NOCASE,
  tacid INTEGER NOT NULL,
  PRIMARY KEY (tacid)
);

CREATE TABLE tiposContatos (
  tpcID INTEGER NOT NULL,
  tpcDescricao VARCHAR(255) COLLATE NOCASE,
  tpcInicioVigencia DATE,
  tpcFimVigencia DATE,
  tpcUfObrigatoria BOOLEAN DEFAULT 0,
  PRIMARY KEY (tpcID)
);

CREATE TABLE TiposDependencias (
  tdpDescricao VARCHAR(255) COLLATE NOCASE,
  tdpCodigo VARCHAR(20) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (tdpCodigo)
);

CREATE TABLE TiposVinculacao (
  vinCodigo VARCHAR(1) COLLATE NOCASE NOT NULL,
  vinDescricao VARCHAR(25) COLLATE NOCASE,
  vinSeq INTEGER,
  PRIMARY KEY (vinCodigo)
);

CREATE TABLE UFs (
  ufSigla VARCHAR(2) COLLATE NOCASE NOT NULL,
  ufInicioVigencia DATE,
  ufFimVigencia DATE,
  ufNome VARCHAR(255) COLLATE NOCASE,
  ufRegiao VARCHAR(255) COLLATE NOCASE,
  PRIMARY KEY (ufSigla)
);

CREATE TABLE Categorias (
  catid INTEGER NOT NULL,
  entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
  catdescricao VARCHAR(100) COLLATE NOCASE,
  PRIMARY KEY (entCodigo, catid)
);

CREATE TABLE TiposAssociados (
  tpaid INTEGER NOT NULL PRIMARY KEY,
  tpadescricao VARCHAR(100) COLLATE NOCASE
);

-- Brokerage activity kinds and states of the geographic area that the
-- company ticks on its registration pages.
CREATE TABLE ValoresAtividadeCorretagem (
  ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
  MRFMESANO DATE NOT NULL,
  TACID INTEGER NOT NULL,
  PRIMARY KEY (ENTCODIGO, MRFMESANO, TACID)
);

CREATE TABLE ValoresAreaGeografica (
  ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
  MRFMESANO DATE NOT NULL,
  UfSigla TEXT(2) COLLATE NOCASE NOT NULL,
  PRIMARY KEY (ENTCODIGO, MRFMESANO, UfSigla)
);

-- The regulator's register of insurance brokers and of their agents, read by
-- the checks of a self-regulatory entity's associates. Situation "A" or "S"
-- is active.
CREATE TABLE CORRETORES (
  corID INTEGER NOT NULL,
  corcodigo VARCHAR(20) COLLATE NOCASE,
  corcpfcnpj VARCHAR(14) COLLATE NOCASE,
  corSituacao VARCHAR(1) COLLATE NOCASE,
  PRIMARY KEY (corID)
);

CREATE TABLE prepostos (
  corID INTEGER NOT NULL,
  preSeq INTEGER NOT NULL,
  preCPFCNPJ VARCHAR(14) COLLATE NOCASE,
  preSituacao VARCHAR(1) COLLATE NOCASE,
  PRIMARY KEY (corID, preSeq)
);

-- The policy and endorsement key sequence holds six positions.
ALTER TABLE chaveapolice ADD COLUMN CCAID2 INTEGER;
ALTER TABLE chaveapolice ADD COLUMN CCAID3 INTEGER;
ALTER TABLE chaveapolice ADD COLUMN CCAID4 INTEGER;
ALTER TABLE chaveapolice ADD COLUMN CCAID5 INTEGER;
