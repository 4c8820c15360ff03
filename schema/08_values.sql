-- Field-row value tables: one row per company, month, the quadro's
-- dimension keys and catalogue field (cmpID of bib_DefCampos) that holds a
-- value; a field without a row has no value.

-- Balance sheet and statements (quadros 22A, 22P, 22PN, 23 and its
-- presentations, 25 to 25C, 27, 28).
CREATE TABLE ValoresBalanDemon (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    valSituPlano TEXT(1) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, valSituPlano, cmpID)
);

-- Changes in equity (quadros 24, 24A): item row cmpIDMutacoes by column
-- field cmpID.
CREATE TABLE ValoresMutacoes (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    cmpIDMutacoes INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, cmpIDMutacoes, cmpID)
);

-- Balance sheet of a special-purpose company per risk note (quadro 142).
CREATE TABLE ValoresBalanDemonSSPE (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    InfId INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, InfId, cmpID)
);

-- Coverage need of the technical provisions by plan situation (quadros 16,
-- 16A).
CREATE TABLE ValoresProvTec (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    valSituPlano TEXT(1) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, valSituPlano, cmpID)
);

-- Maps by line of business, per line and group of lines.
CREATE TABLE ValoresMovRamos (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ramCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID)
);

-- Maps by reinsurance group.
CREATE TABLE ValoresResMovGrupos (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    grrCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, grrCodigo, cmpID)
);

-- Regional distribution by state, line and group (quadro 14A).
CREATE TABLE ValoresDistRegRamo (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ufSigla TEXT(2) COLLATE NOCASE NOT NULL,
    ramCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, ufSigla, ramCodigo, graCodigo, cmpID)
);

-- Regional distribution by state (quadros 14B, 14C).
CREATE TABLE ValoresDistReg (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ufSigla TEXT(2) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, ufSigla, cmpID)
);

-- Credit-risk capital per counterparty type and reinsurer (quadros 84, 89).
CREATE TABLE ValoresCAcred1Ress (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    merCodigoCap INTEGER NOT NULL,
    rssid INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, merCodigoCap, rssid, cmpID)
);

-- Credit-risk capital, parcel 1 (quadros 85 to 88).
CREATE TABLE ValoresCACred1 (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, cmpID)
);

-- Credit-risk capital, parcel 2 (quadro 90).
CREATE TABLE ValoresCACred2 (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, cmpID)
);

-- Projected claims and premiums by operating region, branch and group
-- (quadro 82).
CREATE TABLE ValoresSinPremProjetados (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    RegOperacao TEXT(1) COLLATE NOCASE NOT NULL,
    ramCodigo TEXT(4) COLLATE NOCASE NOT NULL,
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    sppValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, RegOperacao, ramCodigo, graCodigo, cmpID)
);

-- Mathematical provisions per plan, with the number of participants or
-- beneficiaries.
CREATE TABLE ValoresProvMat (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    vdrNumero INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo, cmpID)
);

-- Mathematical provisions per plan and fund (quadros 64A, 74A).
CREATE TABLE ValoresProvMatFundo (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    funcgc TEXT(14) COLLATE NOCASE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    vdrNumero INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, funcgc, plnCodigo, cmpID)
);

-- Contributions per plan (quadros 102 to 105).
CREATE TABLE ValoresContribuicoes (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    PlnCodigo INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, PlnCodigo, cmpID)
);

-- Benefits per plan (quadros 106 to 109).
CREATE TABLE ValoresBeneficios (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    PlnCodigo INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, PlnCodigo, cmpID)
);

-- Redemptions per plan (quadros 114 to 117).
CREATE TABLE ValoresResgates (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    PlnCodigo INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, PlnCodigo, cmpID)
);

-- PGBL plan movement in the deferral period (quadro 45).
CREATE TABLE ValoresPGBLMov (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo, cmpID)
);

-- Regional distribution of the PGBL and VGBL families by state and plan type
-- (quadros 14D, 50A).
CREATE TABLE ValoresPGBLUF (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ufSigla TEXT(2) COLLATE NOCASE NOT NULL,
    TPCODIGO INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    VDRVALOR DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, ufSigla, TPCODIGO, cmpID)
);

-- Consolidated terms of the investment funds (quadro 75E).
CREATE TABLE ValoresPrazosConsolidadosFIES (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, cmpID)
);

-- Capitalisation title provisions per plan (quadro 55).
CREATE TABLE ValoresProvTit (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo, cmpID)
);

-- Capitalisation title movements per plan and start of validity (quadro
-- 101).
CREATE TABLE ValoresMovimentoTitulos (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    vmtInicioVigTitulo DATE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo, vmtInicioVigTitulo, cmpID)
);

-- Reinsurance movements per contract by group and reinsurer: acceptances
-- (quadro 51AR).
CREATE TABLE ValoresMovResAceite (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsid INTEGER NOT NULL,
    rsgid INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, crsid, rsgid, cmpID)
);

-- Reinsurance movements per contract by group and reinsurer: cessions
-- (quadro 51R).
CREATE TABLE ValoresMovResRepasse (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsid INTEGER NOT NULL,
    rsgid INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, crsid, rsgid, cmpID)
);

-- Modalities chosen for a contract by line (vdrValor always 1).
CREATE TABLE ValoresTiposContrRsg (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, cmpID)
);

-- Modalities chosen for a contract by group (vdrValor always 1).
CREATE TABLE ValoresTiposContrRsgR (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, cmpID)
);

-- Catalogued data of a risk note (quadro 437).
CREATE TABLE ValoresInformacoesLRS (
    Entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    Mrfmesano DATE NOT NULL,
    InfId INTEGER NOT NULL,
    cmpid INTEGER NOT NULL,
    vdrvalor DOUBLE,
    PRIMARY KEY (Entcodigo, Mrfmesano, InfId, cmpid)
);

-- Updates and movements of a risk note (quadro 437).
CREATE TABLE ValoresAtuaMovLRS (
    Entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    Mrfmesano DATE NOT NULL,
    InfId INTEGER NOT NULL,
    cmpid INTEGER NOT NULL,
    vdrvalor DOUBLE,
    PRIMARY KEY (Entcodigo, Mrfmesano, InfId, cmpid)
);

-- Results and other values of the funds per plan type or investment class
-- (quadros 75A, 81 to 81D), entcodigofun repeats the company code.
CREATE TABLE ValoresResOutros (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    tpcodigo INTEGER NOT NULL,
    entcodigofun TEXT(5) COLLATE NOCASE NOT NULL,
    funcgc TEXT(14) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, tpcodigo, entcodigofun, funcgc, cmpID)
);

-- Results and other values of a fund and its fund of quotas per plan type
-- (quadro 75B).
CREATE TABLE ValoresResOutrosFIFE (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    tpcodigo INTEGER NOT NULL,
    entcodigofun TEXT(5) COLLATE NOCASE NOT NULL,
    funcgc TEXT(14) COLLATE NOCASE NOT NULL,
    cnpjFiqe TEXT(14) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, tpcodigo, entcodigofun, funcgc, cnpjFiqe, cmpID)
);

-- Results and other values of the operated funds (quadro 75C).
CREATE TABLE ValoresResOutrosFIE (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    entcodigofun TEXT(5) COLLATE NOCASE NOT NULL,
    funcgc TEXT(14) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, entcodigofun, funcgc, cmpID)
);

-- Results and other values of the operated funds of quotas (quadro 75D).
CREATE TABLE ValoresResOutrosFIF (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    entcodigofun TEXT(5) COLLATE NOCASE NOT NULL,
    funcgc TEXT(14) COLLATE NOCASE NOT NULL,
    cnpjFiqe TEXT(14) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    vdrValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, entcodigofun, funcgc, cnpjFiqe, cmpID)
);

-- A rule reads one field of one company and month: these indexes lead with
-- the field after company and month (a table whose key puts other columns
-- first would otherwise be scanned whole for every rule) and carry the rest
-- of the key and the value, so that the read never visits the table itself.
-- The start-up upgrade gives older databases the same indexes.
CREATE INDEX ValoresBalanDemon_campo ON ValoresBalanDemon (entCodigo, mrfMesAno, cmpID, valSituPlano, vdrValor);
CREATE INDEX ValoresMutacoes_campo ON ValoresMutacoes (entCodigo, mrfMesAno, cmpID, cmpIDMutacoes, vdrValor);
CREATE INDEX ValoresBalanDemonSSPE_campo ON ValoresBalanDemonSSPE (entCodigo, mrfMesAno, cmpID, InfId, vdrValor);
CREATE INDEX ValoresProvTec_campo ON ValoresProvTec (entCodigo, mrfMesAno, cmpID, valSituPlano, vdrValor);
CREATE INDEX ValoresMovRamos_campo ON ValoresMovRamos (entCodigo, mrfMesAno, cmpID, ramCodigo, graCodigo, vdrValor);
CREATE INDEX ValoresResMovGrupos_campo ON ValoresResMovGrupos (entCodigo, mrfMesAno, cmpID, grrCodigo, vdrValor);
CREATE INDEX ValoresDistRegRamo_campo ON ValoresDistRegRamo (entCodigo, mrfMesAno, cmpID, ufSigla, ramCodigo, graCodigo, vdrValor);
CREATE INDEX ValoresDistReg_campo ON ValoresDistReg (entCodigo, mrfMesAno, cmpID, ufSigla, vdrValor);
CREATE INDEX ValoresCAcred1Ress_campo ON ValoresCAcred1Ress (entCodigo, mrfMesAno, cmpID, merCodigoCap, rssid, vdrValor);
CREATE INDEX ValoresSinPremProjetados_campo ON ValoresSinPremProjetados (entCodigo, mrfMesAno, cmpID, RegOperacao, ramCodigo, graCodigo);
CREATE INDEX ValoresProvMat_campo ON ValoresProvMat (entCodigo, mrfMesAno, cmpID, plnCodigo, vdrValor);
CREATE INDEX ValoresProvMatFundo_campo ON ValoresProvMatFundo (entCodigo, mrfMesAno, cmpID, funcgc, plnCodigo, vdrValor);
CREATE INDEX ValoresContribuicoes_campo ON ValoresContribuicoes (entCodigo, mrfMesAno, cmpID, PlnCodigo, vdrValor);
CREATE INDEX ValoresBeneficios_campo ON ValoresBeneficios (entCodigo, mrfMesAno, cmpID, PlnCodigo, vdrValor);
CREATE INDEX ValoresResgates_campo ON ValoresResgates (entCodigo, mrfMesAno, cmpID, PlnCodigo, vdrValor);
CREATE INDEX ValoresPGBLMov_campo ON ValoresPGBLMov (entCodigo, mrfMesAno, cmpID, plnCodigo, vdrValor);
CREATE INDEX ValoresPGBLUF_campo ON ValoresPGBLUF (entCodigo, mrfMesAno, cmpID, ufSigla, TPCODIGO, VDRVALOR);
CREATE INDEX ValoresProvTit_campo ON ValoresProvTit (entCodigo, mrfMesAno, cmpID, plnCodigo, vdrValor);
CREATE INDEX ValoresMovimentoTitulos_campo ON ValoresMovimentoTitulos (entCodigo, mrfMesAno, cmpID, plnCodigo, vmtInicioVigTitulo, vdrValor);
CREATE INDEX ValoresMovResAceite_campo ON ValoresMovResAceite (entCodigo, mrfMesAno, cmpID, crsid, rsgid, vdrValor);
CREATE INDEX ValoresMovResRepasse_campo ON ValoresMovResRepasse (entCodigo, mrfMesAno, cmpID, crsid, rsgid, vdrValor);
CREATE INDEX ValoresTiposContrRsg_campo ON ValoresTiposContrRsg (entCodigo, mrfMesAno, cmpID, crsID, vdrValor);
CREATE INDEX ValoresTiposContrRsgR_campo ON ValoresTiposContrRsgR (entCodigo, mrfMesAno, cmpID, crsID, vdrValor);
CREATE INDEX ValoresInformacoesLRS_campo ON ValoresInformacoesLRS (Entcodigo, Mrfmesano, cmpid, InfId, vdrvalor);
CREATE INDEX ValoresAtuaMovLRS_campo ON ValoresAtuaMovLRS (Entcodigo, Mrfmesano, cmpid, InfId, vdrvalor);
CREATE INDEX ValoresResOutros_campo ON ValoresResOutros (entCodigo, mrfMesAno, cmpID, tpcodigo, entcodigofun, funcgc, vdrValor);
CREATE INDEX ValoresResOutrosFIFE_campo ON ValoresResOutrosFIFE (entCodigo, mrfMesAno, cmpID, tpcodigo, entcodigofun, funcgc, cnpjFiqe, vdrValor);
CREATE INDEX ValoresResOutrosFIE_campo ON ValoresResOutrosFIE (entCodigo, mrfMesAno, cmpID, entcodigofun, funcgc, vdrValor);
CREATE INDEX ValoresResOutrosFIF_campo ON ValoresResOutrosFIF (entCodigo, mrfMesAno, cmpID, entcodigofun, funcgc, cnpjFiqe, vdrValor);
