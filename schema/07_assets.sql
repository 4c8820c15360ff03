-- Assets backing technical reserves, fund assets, fund composition and
-- derivatives: the one asset-position table shared by every register with
-- its reference tables, the total assets per kind, real estate, the funds
-- of the plans and of the company, fund patrimony and the limit tables of
-- the coverage map.

-- Asset kinds, with their validity. bemIndicador gives the class: 'T'
-- public bonds, 'A' shares, 'O' or 'M' other applications, 'I' real
-- estate. bemTabela names the table the kind's positions come from.
CREATE TABLE TiposBens (
    bemCodigo TEXT(4) COLLATE NOCASE NOT NULL,
    bemNome TEXT(40) COLLATE NOCASE,
    bemIndicador TEXT(1) COLLATE NOCASE,
    bemFundo BOOLEAN DEFAULT 0,
    bemInicioVigencia DATE NOT NULL,
    bemFimVigencia DATE,
    bemTabela TEXT(20) COLLATE NOCASE,
    PRIMARY KEY (bemCodigo, bemInicioVigencia)
);
CREATE INDEX TiposBens_indicador ON TiposBens (bemIndicador, bemInicioVigencia, bemFimVigencia);

-- The kinds of one class each.
CREATE VIEW V_BemPublicos AS
SELECT * FROM TiposBens WHERE bemIndicador = 'T';

CREATE VIEW V_BemAcoes AS
SELECT * FROM TiposBens WHERE bemIndicador = 'A';

CREATE VIEW V_BemOutros AS
SELECT * FROM TiposBens WHERE bemIndicador IN ('O', 'M');

CREATE VIEW V_BemImoveis AS
SELECT * FROM TiposBens WHERE bemIndicador = 'I';

-- Asset groups, a group is offered while grpMesAnoFim is empty or after the
-- month.
CREATE TABLE Grupos (
    grpCodigo TEXT(1) COLLATE NOCASE NOT NULL,
    grpNome TEXT(30) COLLATE NOCASE,
    grpMesAnoFim DATE,
    PRIMARY KEY (grpCodigo)
);

-- Asset kinds offered in each group.
CREATE TABLE GruposBens (
    grpCodigo TEXT(1) COLLATE NOCASE NOT NULL,
    bemCodigo TEXT(4) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (grpCodigo, bemCodigo)
);
CREATE INDEX GruposBens_bem ON GruposBens (bemCodigo);

-- Share catalogue, an empty acDataFim is open.
CREATE TABLE Acoes (
    acCodigo VARCHAR(16) COLLATE NOCASE NOT NULL,
    acBolsa TEXT(8) COLLATE NOCASE,
    acNomeFantasia TEXT(12) COLLATE NOCASE,
    acEspPapel VARCHAR(20) COLLATE NOCASE,
    acDataInicio DATE,
    acDataFim DATE,
    PRIMARY KEY (acCodigo)
);

-- Negotiation and marking types of a position (4 and 3: none chosen).
CREATE TABLE tiponegociacao (
    TpnID INTEGER NOT NULL,
    TpnDescricao TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (TpnID)
);

CREATE TABLE tipomarcacao (
    TpmID INTEGER NOT NULL,
    TpmDescricao TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (TpmID)
);

-- Derivative types (14 "SWAP"), swap indices and exchanges.
CREATE TABLE Tipo_Derivativos (
    TpDID INTEGER NOT NULL,
    TpDDescricao TEXT(10) COLLATE NOCASE,
    PRIMARY KEY (TpDID)
);

CREATE TABLE Tipo_Indice_Derivativos (
    Tid INTEGER NOT NULL,
    TIdDescricao TEXT(10) COLLATE NOCASE,
    PRIMARY KEY (Tid)
);

CREATE TABLE Tipo_Bolsa_Negociacao (
    TpBId INTEGER NOT NULL,
    TpBDescricao TEXT(10) COLLATE NOCASE,
    PRIMARY KEY (TpBId)
);

-- Properties of a company (no month), imoCodigo numbered per company.
CREATE TABLE Imoveis (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    imoCodigo INTEGER NOT NULL,
    ufSigla TEXT(2) COLLATE NOCASE,
    imoRGI TEXT(15) COLLATE NOCASE,
    imoEndereco TEXT(60) COLLATE NOCASE,
    imoBairro TEXT(20) COLLATE NOCASE,
    imoCEP TEXT(8) COLLATE NOCASE,
    imoCidade TEXT(20) COLLATE NOCASE,
    imoValorM2 DOUBLE,
    imoCartorio TEXT(40) COLLATE NOCASE,
    imoDataAquisicao DATE,
    imoDataVenda DATE,
    PRIMARY KEY (entCodigo, imoCodigo)
);

-- Every asset position of the asset, fund-asset, fund-composition and
-- derivative registers, told apart by bmvOperacaoVinculada (register code),
-- bmvSituPlano, the asset kind's class and the fund. bmvID is one sequence
-- per company and month over all registers. acCodigo stays empty outside
-- share positions, so it admits Null here.
CREATE TABLE BensVinculados (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    bmvID INTEGER NOT NULL,
    bmvOperacaoVinculada TEXT(1) COLLATE NOCASE,
    entCodigoFundo TEXT(5) COLLATE NOCASE,
    funCGC TEXT(14) COLLATE NOCASE,
    grpCodigo TEXT(1) COLLATE NOCASE,
    bmvSituPlano TEXT(1) COLLATE NOCASE,
    bemCodigo TEXT(4) COLLATE NOCASE,
    acCodigo VARCHAR(16) COLLATE NOCASE,
    entCodigoImovel TEXT(5) COLLATE NOCASE,
    imoCodigo INTEGER,
    bmvValorAvaliacao DOUBLE,
    bmvValorUnitario DOUBLE,
    bmvQuantidade DOUBLE,
    bmvCGCEmitente TEXT(14) COLLATE NOCASE,
    bmvNomeEmitente TEXT(50) COLLATE NOCASE,
    bmvDataEmissao DATE,
    bmvDataVencimento DATE,
    bmvDataAquisicao DATE,
    bmvCGCFundo TEXT(14) COLLATE NOCASE,
    bmvTaxaJuros DOUBLE,
    bmvTipoFixado TEXT(3) COLLATE NOCASE,
    bmvCodSelicCetip TEXT(12) COLLATE NOCASE,
    bmvDataAvaliacao DATE,
    bmvValorCobertura DOUBLE,
    Tpmid INTEGER,
    Tpnid INTEGER,
    bmvVAR DOUBLE,
    bmvValorCompra DOUBLE,
    cnpjfiqe TEXT(14) COLLATE NOCASE,
    TpdId INTEGER,
    Tid INTEGER,
    TpbId INTEGER,
    bmvPosicao TEXT(1) COLLATE NOCASE,
    bmvPrincipal DOUBLE,
    PRIMARY KEY (mrfMesAno, entCodigo, bmvID)
);
CREATE INDEX BensVinculados_registro ON BensVinculados (entCodigo, mrfMesAno, bmvOperacaoVinculada, bemCodigo);
CREATE INDEX BensVinculados_imovel ON BensVinculados (entCodigoImovel, imoCodigo);

-- Asset positions of the FIE funds (quadros 46B to 48B), same row model
-- without the real-estate, valuation-date, coverage, VaR and purchase
-- columns.
CREATE TABLE BensAtivosFIE (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    bmvID INTEGER NOT NULL,
    bmvOperacaoVinculada TEXT(1) COLLATE NOCASE,
    entCodigoFundo TEXT(5) COLLATE NOCASE,
    funCGC TEXT(14) COLLATE NOCASE,
    grpCodigo TEXT(1) COLLATE NOCASE,
    bmvSituPlano TEXT(1) COLLATE NOCASE,
    bemCodigo TEXT(4) COLLATE NOCASE,
    acCodigo VARCHAR(16) COLLATE NOCASE,
    bmvValorAvaliacao DOUBLE,
    bmvValorUnitario DOUBLE,
    bmvQuantidade DOUBLE,
    bmvCGCEmitente TEXT(14) COLLATE NOCASE,
    bmvNomeEmitente TEXT(50) COLLATE NOCASE,
    bmvDataEmissao DATE,
    bmvDataVencimento DATE,
    bmvDataAquisicao DATE,
    bmvCGCFundo TEXT(14) COLLATE NOCASE,
    bmvTaxaJuros DOUBLE,
    bmvTipoFixado TEXT(3) COLLATE NOCASE,
    bmvCodSelicCetip TEXT(12) COLLATE NOCASE,
    Tpmid INTEGER,
    Tpnid INTEGER,
    cnpjfiqe TEXT(14) COLLATE NOCASE,
    PRIMARY KEY (mrfMesAno, entCodigo, bmvID)
);
CREATE INDEX BensAtivosFIE_registro ON BensAtivosFIE (entCodigo, mrfMesAno, bmvOperacaoVinculada, bemCodigo);

-- Total assets per kind and plan situation (quadro 21).
CREATE TABLE AtivosLivres (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    bemCodigo TEXT(4) COLLATE NOCASE NOT NULL,
    atlSituPlano TEXT(1) COLLATE NOCASE NOT NULL,
    atlCobertura DOUBLE,
    atlLivreCobertura DOUBLE,
    atlTotal DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, bemCodigo, atlSituPlano)
);

-- Investment funds of a company (CNPJ without mask).
CREATE TABLE Fundos (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    funCGC TEXT(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, funCGC)
);

-- Investment funds of each plan.
CREATE TABLE PlanosCNPJ (
    Entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    plncodigo INTEGER NOT NULL,
    funcgc TEXT(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (Entcodigo, plncodigo, funcgc)
);

-- Funds that receive a plan's financial surplus in the benefit phase.
CREATE TABLE PlanosCNPJEFBEN (
    Entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    plncodigo INTEGER NOT NULL,
    funcgc TEXT(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (Entcodigo, plncodigo, funcgc)
);

-- Pairs of a fund (cnpjfiqe) and the funds of quotas paired with it
-- (cnpjfundo).
CREATE TABLE CNPJFIQE (
    cnpjfiqe TEXT(14) COLLATE NOCASE NOT NULL,
    cnpjfundo TEXT(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (cnpjfiqe, cnpjfundo)
);
CREATE INDEX CNPJFIQE_fundo ON CNPJFIQE (cnpjfundo);

-- Funds the company operates with in the month.
CREATE TABLE OperacaoFundos (
    entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfmesano DATE NOT NULL,
    funcgc TEXT(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entcodigo, mrfmesano, funcgc)
);

-- Fund patrimony in deferral and in benefit (quadros 49C and 49D).
CREATE TABLE RENTABILIDADEFUNDOS (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    funCGC TEXT(14) COLLATE NOCASE NOT NULL,
    QuaID INTEGER NOT NULL,
    rtfnValorPatrLiq DOUBLE,
    rtfnQtdCotas DOUBLE,
    rtfnValorCota DOUBLE,
    rtfnQtdCotasResg DOUBLE,
    rtfnRentabMes DOUBLE,
    rtfnRentabAno DOUBLE,
    rtfnTaxaIndexadoraPlano DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, funCGC, QuaID)
);

-- Limit tables of the coverage map, by version (Verid).
CREATE TABLE GruposCategoriasbens (
    GCBID INTEGER NOT NULL,
    Verid INTEGER,
    GcbPercentualTotal DOUBLE,
    PRIMARY KEY (GCBID)
);

CREATE TABLE CategoriasBens (
    CatID INTEGER NOT NULL,
    GcbId INTEGER,
    TPAGRUPIND INTEGER,
    CatPercentualTotal DOUBLE,
    CatPercentualIndiv DOUBLE,
    CatAgrupTot INTEGER,
    PRIMARY KEY (CatID)
);

CREATE TABLE TiposAgrupIndCat (
    TPAGRUPIND INTEGER NOT NULL,
    TPAGRUPDESCRICAO TEXT(20) COLLATE NOCASE,
    PRIMARY KEY (TPAGRUPIND)
);

CREATE TABLE TiposBens_Categorias (
    BemCodigo TEXT(4) COLLATE NOCASE NOT NULL,
    CatID INTEGER NOT NULL,
    PRIMARY KEY (BemCodigo, CatID)
);

-- Linked-asset positions imported for many companies, read by the
-- coverage map.
CREATE TABLE Si_BensVinculados (
    Entcodigoqor TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    BmvOperacaoVinculada TEXT(1) COLLATE NOCASE,
    BemCodigo TEXT(4) COLLATE NOCASE,
    bmvValorAvaliacao DOUBLE,
    BmvCGCEmitente TEXT(14) COLLATE NOCASE,
    bmvCodSelicCetip TEXT(12) COLLATE NOCASE,
    bmvTipo TEXT(3) COLLATE NOCASE
);
CREATE INDEX Si_BensVinculados_mes ON Si_BensVinculados (Entcodigoqor, mrfMesAno);

-- Plan types whose funds have derivative and composition values.
CREATE TABLE TiposPlanosDerivativos (
    TpCodigo INTEGER NOT NULL,
    TpNome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (TpCodigo)
);

-- Columns of the asset positions that must be filled, per quadro and per
-- kind of position (asset class, register code, plan situation).
CREATE TABLE AtivosCamposObrigatorios (
    quanum TEXT(10) COLLATE NOCASE NOT NULL,
    cmpNome TEXT(50) COLLATE NOCASE NOT NULL,
    bemindicador TEXT(1) COLLATE NOCASE,
    bmvoperacaovinculada TEXT(1) COLLATE NOCASE,
    bmvsituplano TEXT(1) COLLATE NOCASE
);
CREATE INDEX AtivosCamposObrigatorios_quadro ON AtivosCamposObrigatorios (quanum);
