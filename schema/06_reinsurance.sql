-- Reinsurance: the regulator's reinsurer list and the company's eventual
-- reinsurers, the reinsurers operated with in a month, contracts by line
-- and by group with their companion tables, provisions with guarantees,
-- ratings, movements by ceding company, retained premiums and claims and
-- the risk notes (LRS).
-- The catalogue-keyed values of contracts and risk notes are in
-- 08_values.sql.

-- The regulator's list of reinsurers, insurers and brokers (reference).
-- trsCodigo: 'A' admitted, 'E' eventual, 'L' local, 'C' broker, empty for
-- an insurer, TipoCompanhia 'S' insurer, 'P' open pension entity.
CREATE TABLE RessegZorpa (
    rssID INTEGER NOT NULL,
    rssCodigo TEXT(5) COLLATE NOCASE,
    rssNome TEXT(70) COLLATE NOCASE,
    rssCNPJ TEXT(14) COLLATE NOCASE,
    trsCodigo TEXT(1) COLLATE NOCASE,
    TipoCompanhia TEXT(1) COLLATE NOCASE,
    rssSSPE BOOLEAN DEFAULT 0,
    rssInicioVigencia DATE,
    rssFimVigencia DATE,
    PRIMARY KEY (rssID)
);
CREATE INDEX RessegZorpa_codigo ON RessegZorpa (rssCodigo);

-- Reinsurer types (reference).
CREATE TABLE TiposResseguradoras (
    trsCodigo TEXT(1) COLLATE NOCASE NOT NULL,
    trsNome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (trsCodigo)
);

-- Currencies (reference).
CREATE TABLE Moedas (
    moeCodigo TEXT(10) COLLATE NOCASE NOT NULL,
    moeDescricao TEXT(50) COLLATE NOCASE,
    moeSimbolo TEXT(10) COLLATE NOCASE,
    moeContrEstr BOOLEAN DEFAULT 0,
    moeOrdem INTEGER,
    PRIMARY KEY (moeCodigo)
);

-- Eventual reinsurers registered by a company (no month), rseID numbered
-- per company.
CREATE TABLE RESSEGEVENTUAIS (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    rseID INTEGER NOT NULL,
    rseNome TEXT(70) COLLATE NOCASE,
    trsCodigo TEXT(1) COLLATE NOCASE,
    PaisID INTEGER,
    rsePatrimonioLiquido DOUBLE,
    moeCodigoPatrimonioLiquido TEXT(10) COLLATE NOCASE,
    rseConstituicao DATE,
    rseGrupoEmpresarial TEXT(50) COLLATE NOCASE,
    rseVinculoAcionario BOOLEAN DEFAULT 0,
    PRIMARY KEY (entCodigo, rseID)
);

-- Reinsurers and companies the company operates with in the month. RSSID
-- points to the regulator's list, ENTCODIGORSGEVENT and RSEID to an
-- eventual reinsurer. The six buckets are the claims to be settled without
-- guarantee (quadros 65 and 66).
CREATE TABLE OPERACAORESSEGURADORAS (
    ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
    MRFMESANO DATE NOT NULL,
    RSGID INTEGER NOT NULL,
    RSSID INTEGER,
    ENTCODIGORSGEVENT TEXT(5) COLLATE NOCASE,
    RSEID INTEGER,
    preSemGarantia1 DOUBLE,
    preSemGarantia31 DOUBLE,
    preSemGarantia61 DOUBLE,
    preSemGarantia91 DOUBLE,
    preSemGarantia121 DOUBLE,
    preSemGarantia181 DOUBLE,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, RSGID)
);

-- Every reinsurer, the regulator's (common to all companies, ENTCODIGO
-- null) and the eventual ones of each company, numbered by rsgID.
CREATE VIEW V_RESSEGURADORAS AS
SELECT R.rssID AS rsgID,
       R.rssCodigo AS rsgCodigo,
       R.rssNome AS rsgNome,
       R.trsCodigo AS trsCodigo,
       NULL AS ENTCODIGO,
       NULL AS rsgPatrimonioLiquido,
       NULL AS moeCodigoPatrimonioLiquido,
       NULL AS rsgConstituicao,
       NULL AS rsgGrupoEmpresarial,
       NULL AS rsgVinculoAcionario,
       NULL AS paisId
FROM RessegZorpa R
UNION ALL
SELECT E.rseID,
       NULL,
       E.rseNome,
       E.trsCodigo,
       E.entCodigo,
       E.rsePatrimonioLiquido,
       E.moeCodigoPatrimonioLiquido,
       E.rseConstituicao,
       E.rseGrupoEmpresarial,
       E.rseVinculoAcionario,
       E.PaisID
FROM RESSEGEVENTUAIS E;

-- The month's operations with each reinsurer's code, name and type.
CREATE VIEW V_OPERACAORESSEGURADORAS AS
SELECT O.ENTCODIGO AS entCodigo,
       O.MRFMESANO AS mrfMesAno,
       O.RSGID AS rsgID,
       R.rssCodigo AS rsgCodigo,
       R.rssNome AS rsgNome,
       R.trsCodigo AS trsCodigo
FROM OPERACAORESSEGURADORAS O
INNER JOIN RessegZorpa R ON R.rssID = O.RSSID
WHERE O.RSSID IS NOT NULL
UNION ALL
SELECT O.ENTCODIGO,
       O.MRFMESANO,
       O.RSGID,
       NULL,
       E.rseNome,
       E.trsCodigo
FROM OPERACAORESSEGURADORAS O
INNER JOIN RESSEGEVENTUAIS E ON E.entCodigo = O.ENTCODIGORSGEVENT AND E.rseID = O.RSEID
WHERE O.RSSID IS NULL;

-- Guarantees of the claim provisions with a reinsurer ("C" credit letter,
-- "D" deposit), prcID is numbered over the whole table.
CREATE TABLE ProvisoesGarantidas (
    PRCID INTEGER NOT NULL,
    ENTCODIGO TEXT(16) COLLATE NOCASE NOT NULL,
    MRFMESANO DATE NOT NULL,
    RSGID INTEGER NOT NULL,
    PRCTIPO TEXT(1) COLLATE NOCASE,
    BNCID INTEGER,
    PRCAGENCIA TEXT(50) COLLATE NOCASE,
    PRCAGENCIANUMERO TEXT(15) COLLATE NOCASE,
    PRCEMISSAO DATE,
    PRCVENCIMENTO DATE,
    PRCVALOR DOUBLE,
    MOECODIGO TEXT(10) COLLATE NOCASE,
    PRCVINCULO TEXT(25) COLLATE NOCASE,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, PRCID)
);
CREATE INDEX ProvisoesGarantidas_resseg ON ProvisoesGarantidas (ENTCODIGO, MRFMESANO, RSGID, PRCTIPO);

-- Rating agencies and their rating codes (reference).
CREATE TABLE AgenciasRating (
    agrID INTEGER NOT NULL,
    agrNome TEXT(40) COLLATE NOCASE,
    PRIMARY KEY (agrID)
);

CREATE TABLE TiposRating (
    ratID INTEGER NOT NULL,
    agrID INTEGER,
    ratDescricao TEXT(10) COLLATE NOCASE,
    ratFaixa INTEGER,
    PRIMARY KEY (ratID)
);
CREATE INDEX TiposRating_agencia ON TiposRating (agrID);

-- Ratings of the eventual reinsurers (quadro 67), one row per agency.
CREATE TABLE ResseguradorasAgenciasRating (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    rsgID INTEGER NOT NULL,
    agrID INTEGER NOT NULL,
    rarExpedicaoRelatorio DATE,
    rarRating TEXT(10) COLLATE NOCASE,
    rarModificadores TEXT(10) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, mrfMesAno, rsgID, agrID)
);

-- Movements by ceding company (quadro 100), first generation.
CREATE TABLE MovRessegCedente (
    Entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfmesano DATE NOT NULL,
    Rssid INTEGER NOT NULL,
    MrcPremios DOUBLE,
    MrcIndenizacao DOUBLE,
    MrcComissao DOUBLE,
    PRIMARY KEY (Entcodigo, mrfmesano, Rssid)
);

-- Movements by ceding company and currency, second generation.
CREATE TABLE MovRessegCedenteM (
    Entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfmesano DATE NOT NULL,
    Rssid INTEGER NOT NULL,
    moeCodigo TEXT(10) COLLATE NOCASE NOT NULL,
    MrcPremios DOUBLE,
    MrcIndenizacao DOUBLE,
    MrcComissao DOUBLE,
    PRIMARY KEY (Entcodigo, mrfmesano, Rssid, moeCodigo)
);

-- Premiums and claims retained under proportional reinsurance (quadro 91),
-- psrId numbered per company and month.
CREATE TABLE PremiosSinistrosRetidos (
    ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
    MRFMESANO DATE NOT NULL,
    psrId INTEGER NOT NULL,
    GRACODIGO TEXT(2) COLLATE NOCASE,
    RAMCODIGO TEXT(2) COLLATE NOCASE,
    PSRREG1 CURRENCY,
    PSRREG2 CURRENCY,
    PSRREG3 CURRENCY,
    psrrvnereg1 CURRENCY,
    psrrvnereg2 CURRENCY,
    psrrvnereg3 CURRENCY,
    PSRSINRET CURRENCY,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, psrId)
);

-- Reference tables of the contracts.
CREATE TABLE TiposPremios (
    tppID INTEGER NOT NULL,
    tppDescricao TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tppID)
);

CREATE TABLE TiposClausulaReintegracao (
    crcrID INTEGER NOT NULL,
    crcrNome TEXT(30) COLLATE NOCASE,
    PRIMARY KEY (crcrID)
);

CREATE TABLE TiposPrestacaoContas (
    tpcID INTEGER NOT NULL,
    tpcNome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tpcID)
);

CREATE TABLE TiposCoberturaResseguro (
    tcrID INTEGER NOT NULL,
    tcrNome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tcrID)
);

CREATE TABLE CorretorasResseguro (
    brkCodigo TEXT(1) COLLATE NOCASE NOT NULL,
    brkNome TEXT(70) COLLATE NOCASE,
    PRIMARY KEY (brkCodigo)
);

-- Reinsurance contracts by line of business, crsID identifies a contract
-- within company and month.
CREATE TABLE ContratosResseguro (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    crsNumero TEXT(20) COLLATE NOCASE,
    crsFormalizacao DATE,
    crsDataNotaCobertura DATE,
    crsDataModificacao DATE,
    moeCodigo TEXT(7) COLLATE NOCASE,
    crsPremioEstimado DOUBLE,
    tcrID INTEGER,
    crsInicioVigenciaCobertura DATE,
    crsFimVigenciaCobertura DATE,
    crsAmbitoCoberturaPais BOOLEAN DEFAULT 0,
    crsAmbitoCoberturaExterior BOOLEAN DEFAULT 0,
    crsRamosCobertura TEXT(1) COLLATE NOCASE,
    crsClausulaArbitragem BOOLEAN DEFAULT 0,
    crsLimiteIndenizacao DOUBLE,
    crsParticipacaoLucros BOOLEAN DEFAULT 0,
    crsClausulaAdiantamento BOOLEAN DEFAULT 0,
    crsClausulaIntermediacao BOOLEAN DEFAULT 0,
    crcrID INTEGER,
    crsValorRessegurado DOUBLE,
    brkCodigo TEXT(1) COLLATE NOCASE,
    crsRetencaoMinima DOUBLE,
    crsRetencaoMaxima DOUBLE,
    crsTransferencia BOOLEAN DEFAULT 0,
    crsFinalizado BOOLEAN DEFAULT 0,
    crsComissaoRessegMin DOUBLE,
    crsComissaoRessegMax DOUBLE,
    crsComissaoCorretagemMin DOUBLE,
    crsComissaoCorretagemMax DOUBLE,
    crsOperacao TEXT(1) COLLATE NOCASE,
    tpcID INTEGER,
    crsCancelVigenciaCobertura DATE,
    crsNumIntegracoes INTEGER,
    crsCessaoProp DOUBLE,
    crsStopLoss DOUBLE,
    crsCessaoAceite INTEGER,
    brkId INTEGER,
    crsJustificativa TEXT(100) COLLATE NOCASE,
    crsPartFixa BOOLEAN DEFAULT 0,
    crsComissProv DOUBLE,
    crsVigenciaMediaApolices INTEGER,
    crsPremioMinimo DOUBLE,
    crsDataPremMin DATE,
    crsLRS BOOLEAN DEFAULT 0,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID)
);
CREATE INDEX ContratosResseguro_numero ON ContratosResseguro (entCodigo, mrfMesAno, crsNumero);

-- Reinsurance contracts by reinsurance group.
CREATE TABLE ContratosResseguroR (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    crsNumero TEXT(20) COLLATE NOCASE,
    crsFormalizacao DATE,
    crsDataNotaCobertura DATE,
    crsDataModificacao DATE,
    moeCodigo TEXT(7) COLLATE NOCASE,
    crsPremioEstimado DOUBLE,
    tcrID INTEGER,
    crsInicioVigenciaCobertura DATE,
    crsFimVigenciaCobertura DATE,
    crsAmbitoCoberturaPais BOOLEAN DEFAULT 0,
    crsAmbitoCoberturaExterior BOOLEAN DEFAULT 0,
    crsRamosCobertura TEXT(1) COLLATE NOCASE,
    crsClausulaArbitragem BOOLEAN DEFAULT 0,
    crsLimiteIndenizacao DOUBLE,
    crsParticipacaoLucros BOOLEAN DEFAULT 0,
    crsClausulaAdiantamento BOOLEAN DEFAULT 0,
    crsClausulaIntermediacao BOOLEAN DEFAULT 0,
    crcrID INTEGER,
    crsValorRessegurado DOUBLE,
    brkCodigo TEXT(1) COLLATE NOCASE,
    crsRetencaoMinima DOUBLE,
    crsRetencaoMaxima DOUBLE,
    crsTransferencia BOOLEAN DEFAULT 0,
    crsFinalizado BOOLEAN DEFAULT 0,
    crsComissaoRessegMin DOUBLE,
    crsComissaoRessegMax DOUBLE,
    crsComissaoCorretagemMin DOUBLE,
    crsComissaoCorretagemMax DOUBLE,
    crsOperacao TEXT(1) COLLATE NOCASE,
    tpcID INTEGER,
    crsCancelVigenciaCobertura DATE,
    crsNumIntegracoes INTEGER,
    crsCessaoProp DOUBLE,
    crsStopLoss DOUBLE,
    crsCessaoAceite INTEGER,
    brkId INTEGER,
    crsJustificativa TEXT(100) COLLATE NOCASE,
    crsPartFixa BOOLEAN DEFAULT 0,
    crsLRS BOOLEAN DEFAULT 0,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID)
);
CREATE INDEX ContratosResseguroR_numero ON ContratosResseguroR (entCodigo, mrfMesAno, crsNumero);

-- Lines covered by a contract, with their retentions.
CREATE TABLE ContratosResseguroRamosSeguros (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    ramCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    crrsRetencaoMinima DOUBLE,
    crrsRetencaoMaxima DOUBLE,
    crrsPercentual DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, graCodigo, ramCodigo)
);

-- Reinsurance groups covered by a contract, with their retentions.
CREATE TABLE ContratosResseguroGruposR (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    grrCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    crrsRetencaoMinima DOUBLE,
    crrsRetencaoMaxima DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, grrCodigo)
);

-- Participants of a contract.
CREATE TABLE ContratosResseguroResseguradoras (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    rsgID INTEGER NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, rsgID)
);

CREATE TABLE ContratosResseguroResseguradorasR (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    rsgID INTEGER NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, rsgID)
);

-- Share (percent) of one participant in one covered line, or in the whole
-- contract when the coverage is global (line and group empty).
CREATE TABLE ContrRsgResseguradRamosSeguros (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    rrsID INTEGER NOT NULL,
    rsgID INTEGER,
    ramCodigo TEXT(2) COLLATE NOCASE,
    graCodigo TEXT(2) COLLATE NOCASE,
    rrsParticipacao DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, rrsID)
);

CREATE TABLE ContrRsgResseguradGruposR (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    rrsID INTEGER NOT NULL,
    rsgID INTEGER,
    grrCodigo TEXT(2) COLLATE NOCASE,
    rrsParticipacao DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, rrsID)
);

-- Portfolio transfers into a contract from a cancelled one.
CREATE TABLE TransferenciasContratosResseguro (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    entCodigoOrigem TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAnoOrigem DATE NOT NULL,
    crsIDOrigem INTEGER NOT NULL,
    trcPremio DOUBLE,
    trcSinistro DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem)
);

CREATE TABLE TransferenciasContratosResseguroR (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    entCodigoOrigem TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAnoOrigem DATE NOT NULL,
    crsIDOrigem INTEGER NOT NULL,
    trcPremio DOUBLE,
    trcSinistro DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem)
);

-- Premiums of a contract by line, crpID numbered over the whole table.
CREATE TABLE ContratosResseguroPremios (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    crpID INTEGER NOT NULL,
    crpValor DOUBLE,
    crpData DATE,
    tppID INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, crpID)
);
CREATE INDEX ContratosResseguroPremios_contrato ON ContratosResseguroPremios (entCodigo, mrfMesAno, crsID);

-- Kinds of risk-transfer contract and of risk-note counterparty (reference).
CREATE TABLE TiposContratoTransferencia (
    TiposConTranID INTEGER NOT NULL,
    TiposConTranNome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (TiposConTranID)
);

CREATE TABLE TipoContraparteLRS (
    TipoContLRSId INTEGER NOT NULL,
    TipoContLRSNome TEXT(100) COLLATE NOCASE,
    Mercodigo INTEGER,
    PRIMARY KEY (TipoContLRSId)
);

-- Risk notes (LRS), one row per note, InfId numbered per company and month.
CREATE TABLE InformacoesLRS (
    Entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    Mrfmesano DATE NOT NULL,
    InfId INTEGER NOT NULL,
    InfCodigoLRS TEXT(30) COLLATE NOCASE,
    InfCNPJLRS TEXT(14) COLLATE NOCASE,
    moeCodigo TEXT(10) COLLATE NOCASE,
    InfDataEmisLRS DATE,
    UfSigla TEXT(2) COLLATE NOCASE,
    InfDataIniVig DATE,
    InfDataFimVig DATE,
    InfDataLim DATE,
    InfOperagenFid BOOLEAN DEFAULT 0,
    InfCNPJAgenFid TEXT(14) COLLATE NOCASE,
    InfNomeAgenFid TEXT(120) COLLATE NOCASE,
    Gracodigo TEXT(2) COLLATE NOCASE,
    Ramcodigo TEXT(2) COLLATE NOCASE,
    IndRiscosCedidos TEXT(255) COLLATE NOCASE,
    IndRenGar BOOLEAN DEFAULT 0,
    IndIndRenGaran TEXT(255) COLLATE NOCASE,
    IndAltPacEmisOri BOOLEAN DEFAULT 0,
    IndIndAlteracoes TEXT(255) COLLATE NOCASE,
    IndOperParRel BOOLEAN DEFAULT 0,
    IndIndOperParRel TEXT(255) COLLATE NOCASE,
    TiposConTranID INTEGER,
    IndContTranRisContSSPE TEXT(255) COLLATE NOCASE,
    IndEscEmisLRS TEXT(255) COLLATE NOCASE,
    IndPlanNeg TEXT(255) COLLATE NOCASE,
    IndLisNomInAdi TEXT(255) COLLATE NOCASE,
    IndOutAltAtu TEXT(255) COLLATE NOCASE,
    IndEncLiq BOOLEAN DEFAULT 0,
    InfDataEnc DATE,
    PRIMARY KEY (Entcodigo, Mrfmesano, InfId)
);

-- Other lines involved in a risk note.
CREATE TABLE IndicacaoGrupoRamoLRS (
    Entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    Mrfmesano DATE NOT NULL,
    InfId INTEGER NOT NULL,
    Gracodigo TEXT(2) COLLATE NOCASE NOT NULL,
    Ramcodigo TEXT(2) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (Entcodigo, Mrfmesano, InfId, Gracodigo, Ramcodigo)
);

-- Counterparties of a risk note.
CREATE TABLE InformacoesContraparte (
    Entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    Mrfmesano DATE NOT NULL,
    InfId INTEGER NOT NULL,
    InfContId INTEGER NOT NULL,
    TipoContLRSId INTEGER,
    RSSID INTEGER,
    InfContNome TEXT(120) COLLATE NOCASE,
    InfContLRSCNPJ TEXT(14) COLLATE NOCASE,
    InfContLRSPrem DOUBLE,
    PRIMARY KEY (Entcodigo, Mrfmesano, InfId, InfContId)
);
