-- Pension and capitalisation plans: the plan register with its reference
-- tables, the plan movements kept one column per field, portability,
-- fund profitability and administrators, and the capitalisation titles.
-- The fund links of the plans are in 07_assets.sql, the field-row value
-- tables of the plan quadros are in 08_values.sql.

-- Plan/benefit kinds (reference).
CREATE TABLE TiposPlanosBeneficios (
    tpbSeq INTEGER NOT NULL,
    tpbDescricao TEXT(40) COLLATE NOCASE,
    PRIMARY KEY (tpbSeq)
);

-- Plan types: 1 traditional pension, 2 individual life, 3 capitalisation,
-- 4 and up the fund families (reference).
CREATE TABLE TiposPlanos (
    tpCodigo INTEGER NOT NULL,
    tpNome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tpCodigo)
);

-- Plan/benefit kinds offered for each plan type, with their validity.
CREATE TABLE TiposPlanosPlanosBeneficios (
    tpCodigo INTEGER NOT NULL,
    tpbSeq INTEGER NOT NULL,
    tppInicioVigencia DATE,
    tppFimVigencia DATE,
    PRIMARY KEY (tpCodigo, tpbSeq)
);

CREATE TABLE TiposPagamentos (
    tppgid INTEGER NOT NULL,
    tppgnome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tppgid)
);

CREATE TABLE tipoRenda (
    tprenid TEXT(3) COLLATE NOCASE NOT NULL,
    tprenome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tprenid)
);

CREATE TABLE TiposPlanosConjugacao (
    tpcid INTEGER NOT NULL,
    tpcnome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tpcid)
);

CREATE TABLE TiposPlanosDiferimento (
    tpdid INTEGER NOT NULL,
    tpdnome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tpdid)
);

CREATE TABLE TiposRegimes (
    trgCodigo INTEGER NOT NULL,
    trgDescricao TEXT(40) COLLATE NOCASE,
    PRIMARY KEY (trgCodigo)
);

CREATE TABLE Indexadores (
    indid INTEGER NOT NULL,
    indnome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (indid)
);

CREATE TABLE tiposRevFinDif (
    tiposRevFinDifid INTEGER NOT NULL,
    descricao TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tiposRevFinDifid)
);

CREATE TABLE tiposRevFinCon (
    tiposRevFinConid INTEGER NOT NULL,
    descricao TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tiposRevFinConid)
);

-- Biometric tables, ttbid groups them (1 mortality, 2 disabled lives,
-- 3 entry into disability).
CREATE TABLE TabuaBiometrica (
    tboid INTEGER NOT NULL,
    ttbid INTEGER,
    ttbinome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tboid)
);

CREATE TABLE TiposEventosPrev (
    Tpevid INTEGER NOT NULL,
    tpevnome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (Tpevid)
);

CREATE TABLE tiposCoberturas (
    Tpcbid INTEGER NOT NULL,
    tpcbnome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (Tpcbid)
);

CREATE TABLE TiposPlanosSobrevivencia (
    tppsid INTEGER NOT NULL,
    tppsnome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tppsid)
);

-- Capitalisation modalities, 4 is "Incentivo".
CREATE TABLE TiposPlanosModalidades (
    tpmdID INTEGER NOT NULL,
    tpmdDescricao TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tpmdID)
);

CREATE TABLE TipoPrevisaoBonus (
    tpbnid INTEGER NOT NULL,
    tpbnDescricao TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (tpbnid)
);

-- Adjustment indices of the capitalisation provisions.
CREATE TABLE TiposPlanoIndices (
    TPLICODIGOINDICE TEXT(1) COLLATE NOCASE NOT NULL,
    TPLISIGLA TEXT(5) COLLATE NOCASE,
    TPLIDESCRICAO TEXT(30) COLLATE NOCASE,
    PRIMARY KEY (TPLICODIGOINDICE)
);

-- Plans of a company, all kinds in one code sequence (no month). The
-- columns beginning with "pnl" keep that spelling on purpose, as does
-- plnPremInstatanea.
CREATE TABLE Planos (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    tpCodigo INTEGER,
    plnNumProc TEXT(21) COLLATE NOCASE,
    plnNum INTEGER,
    tpbSeq INTEGER,
    plnDataAprovacao DATE,
    plnDataComercializacao DATE,
    plnNomePlano TEXT(20) COLLATE NOCASE,
    plnNomeFantasia TEXT(40) COLLATE NOCASE,
    plnPeriodo INTEGER,
    plnFormaPagamento TEXT(2) COLLATE NOCASE,
    plnTipo TEXT(1) COLLATE NOCASE,
    plnPercRendaMin DOUBLE,
    plnPartRV DOUBLE,
    plnPercRendaMax DOUBLE,
    plnPrazoResgates INTEGER,
    plnPrazoCarencia INTEGER,
    Tpevid INTEGER,
    Tpcbid INTEGER,
    tppgid INTEGER,
    tprenid TEXT(3) COLLATE NOCASE,
    tppsid INTEGER,
    tpcid INTEGER,
    tpdid INTEGER,
    trgCodigo INTEGER,
    plnTaxaJuros DOUBLE,
    pnlCarregamento DOUBLE,
    indID INTEGER,
    PlnLimRet DOUBLE,
    plnSituPlano TEXT(1) COLLATE NOCASE,
    plnAtivo TEXT(1) COLLATE NOCASE,
    PlnMicrosseguro BOOLEAN DEFAULT 0,
    PlnPropQualificado BOOLEAN DEFAULT 0,
    tiposRevFinDifid INTEGER,
    tiposRevFinConid INTEGER,
    tboidMortFem INTEGER,
    tboidMortMasc INTEGER,
    tboidBenFem INTEGER,
    tboidBenMasc INTEGER,
    tboidMortInv INTEGER,
    tboidEntrInv INTEGER,
    pnltabsecessao BOOLEAN DEFAULT 0,
    funCGC TEXT(14) COLLATE NOCASE,
    tpmdID INTEGER,
    tpbnid INTEGER,
    plnContObrigatoria BOOLEAN DEFAULT 0,
    plnPremInstatanea BOOLEAN DEFAULT 0,
    PlnDifRecTit BOOLEAN DEFAULT 0,
    PlnCessaoResg BOOLEAN DEFAULT 0,
    PlnPercCedido DOUBLE,
    PRIMARY KEY (entCodigo, plnCodigo)
);
CREATE INDEX Planos_tipo ON Planos (entCodigo, tpCodigo, plnNumProc);

-- Provision fields that do not apply to a plan kind and regime.
CREATE TABLE PlanosCriticas (
    tpbSeq INTEGER NOT NULL,
    trgCodigo INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    PRIMARY KEY (tpbSeq, trgCodigo, cmpID)
);

-- Commercialisation periods of a capitalisation plan.
CREATE TABLE Periodo (
    ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
    PLNCODIGO INTEGER NOT NULL,
    PERINICIOCOMERCIALIZACAO DATETIME NOT NULL,
    PERCANCELAMENTO DATETIME,
    PRIMARY KEY (ENTCODIGO, PLNCODIGO, PERINICIOCOMERCIALIZACAO)
);

-- Lines of indices and quotas of a capitalisation plan, one per range of
-- months.
CREATE TABLE PlanoIndices (
    ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
    PLNCODIGO INTEGER NOT NULL,
    TPLICODIGOINDICE TEXT(1) COLLATE NOCASE,
    PLITAXA DOUBLE,
    PLICOTA DOUBLE,
    TPLICODINDREAJ_PSR TEXT(1) COLLATE NOCASE,
    PLITAXAMENSAL_PSR DOUBLE,
    PLICOTASORTEIO DOUBLE,
    PLIMESINI INTEGER NOT NULL,
    PLIMESFIM INTEGER,
    PLITAXABONUS DOUBLE,
    PLIPERCINDICE DOUBLE,
    PRIMARY KEY (ENTCODIGO, PLNCODIGO, PLIMESINI)
);

-- Promotion periods of a capitalisation plan, ppmId is unique over the
-- whole table.
CREATE TABLE PlanosPromocao (
    ppmId INTEGER NOT NULL,
    ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
    PLNCODIGO INTEGER NOT NULL,
    ppmPromocao TEXT(40) COLLATE NOCASE,
    ppmDataInicio DATE,
    ppmDataFim DATE,
    PRIMARY KEY (ppmId)
);
CREATE INDEX PlanosPromocao_plano ON PlanosPromocao (ENTCODIGO, PLNCODIGO);

-- Contributions by process (quadros 40, 57, 61, 71): one row per company,
-- month and plan, four age bands.
CREATE TABLE Contribuicoes (
    ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
    MRFMESANO DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    indid INTEGER,
    CTACONTRIBUICAO1 DOUBLE,
    CTACONTRIBUICAO2 DOUBLE,
    CTACONTRIBUICAO3 DOUBLE,
    CTACONTRIBUICAO4 DOUBLE,
    CTAIDADE1 INTEGER,
    CTAIDADE2 INTEGER,
    CTAIDADE3 INTEGER,
    CTAIDADE4 INTEGER,
    CTAFREQUENCIA1 INTEGER,
    CTAFREQUENCIA2 INTEGER,
    CTAFREQUENCIA3 INTEGER,
    CTAFREQUENCIA4 INTEGER,
    CTATEMPOCONT1 SMALLINT,
    CTATEMPOCONT2 INTEGER,
    CTATEMPOCONT3 INTEGER,
    CTATEMPOCONT4 INTEGER,
    CTACARREGAMENTO DOUBLE,
    CTAQTDPARTANTERIOR INTEGER,
    CTAQTDPARTINCLUSOS INTEGER,
    CTAQTDPARTEXCLUSOS INTEGER,
    CTAQTDPARTCANCELADOS INTEGER,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, plnCodigo)
);

-- Benefits paid by process (quadros 41, 58, 62, 72).
CREATE TABLE Beneficios (
    ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
    MRFMESANO DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    BENBENEFICIO1 DOUBLE,
    BENBENEFICIO2 DOUBLE,
    BENBENEFICIO3 DOUBLE,
    BENBENEFICIO4 DOUBLE,
    BENIDADE1 INTEGER,
    BENIDADE2 INTEGER,
    BENIDADE3 INTEGER,
    BENIDADE4 INTEGER,
    BENFREQUENCIA1 INTEGER,
    BENFREQUENCIA2 INTEGER,
    BENFREQUENCIA3 INTEGER,
    BENFREQUENCIA4 INTEGER,
    BENTEMPOPERM1 INTEGER,
    BENTEMPOPERM2 INTEGER,
    BENTEMPOPERM3 INTEGER,
    BENTEMPOPERM4 INTEGER,
    BENQTDBENEANTERIOR INTEGER,
    BENQTDBENEINCLUSOS INTEGER,
    BENQTDBENEINCLUSOSPART INTEGER,
    BENQTDBENEEXCLUSOS INTEGER,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, plnCodigo)
);

-- Redemptions paid by process (quadros 42, 59, 63, 73).
CREATE TABLE Resgates (
    ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
    MRFMESANO DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    RGTTOTALVALOR DOUBLE,
    RGTPARCIALVALOR DOUBLE,
    RGTQTDTOTAL INTEGER,
    RGTQTDPARCIAL INTEGER,
    rgtPremiosTotal DOUBLE,
    rgtGanhosTotal DOUBLE,
    rgtPremiosParcial DOUBLE,
    rgtGanhosParcial DOUBLE,
    rgtQuantResgatantesPremiosTotal INTEGER,
    rgtQuantResgatantesGanhosTotal INTEGER,
    rgtQuantResgatantesPremiosParcial INTEGER,
    rgtQuantResgatantesGanhosParcial INTEGER,
    rgtCarregPost DOUBLE,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, plnCodigo)
);

-- Internal portability (quadro 44A), traSeq numbered per company and month
-- from 0.
CREATE TABLE Transferencias (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    traSeq INTEGER NOT NULL,
    plnCodigo INTEGER,
    tpCodigo INTEGER,
    plnCodigoOrigem INTEGER,
    tpCodigoOrigem INTEGER,
    traTipoPlanoTransf TEXT(1) COLLATE NOCASE,
    traValor DOUBLE,
    traQtd INTEGER,
    traCarregPost DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, traSeq)
);

-- External portability (quadro 44B): acceptances ("R") and cessions ("D")
-- with another company.
CREATE TABLE TransferenciasExternas (
    EntCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    traSeq INTEGER NOT NULL,
    plnCodigo INTEGER,
    tpCodigo INTEGER,
    traTipoPlanoTransf TEXT(1) COLLATE NOCASE,
    traTipoTransf TEXT(1) COLLATE NOCASE,
    traEntCodigo TEXT(10) COLLATE NOCASE,
    traValor DOUBLE,
    traQtd INTEGER,
    traCarregPost DOUBLE,
    PRIMARY KEY (EntCodigo, mrfMesAno, traSeq)
);

-- Fund profitability per plan type (quadros 49, 49A, 49B). pbrtTIPO is an
-- older name of the quadro id that some statements still test.
CREATE TABLE PGBLRent (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    funCGC TEXT(14) COLLATE NOCASE NOT NULL,
    QuaID INTEGER NOT NULL,
    tpCodigo INTEGER NOT NULL,
    pbrtTIPO INTEGER,
    pbrtValorPatrLiq DOUBLE,
    pbrtQtdCotas DOUBLE,
    pbrtValorCota DOUBLE,
    pbrtQtdCotasResg DOUBLE,
    pbrtRentabAno DOUBLE,
    pbrtRentabMes DOUBLE,
    pbrtCodCetip TEXT(10) COLLATE NOCASE,
    pbrtTaxaIndexadoraPlano DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, funCGC, QuaID, tpCodigo)
);

-- Fund administrators (quadro 30): one row per fund and date of change.
CREATE TABLE PGBLAdmin (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    funCGC TEXT(14) COLLATE NOCASE NOT NULL,
    pbadDataAlteracao DATE NOT NULL,
    pbadCGC TEXT(14) COLLATE NOCASE,
    pbadNome TEXT(40) COLLATE NOCASE,
    pbadCGCDelegado TEXT(14) COLLATE NOCASE,
    pbadNomeDelegado TEXT(40) COLLATE NOCASE,
    pbadCPFEstatutario TEXT(11) COLLATE NOCASE,
    pbadNomeEstatutario TEXT(40) COLLATE NOCASE,
    tpCodigo INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao)
);

-- Capitalisation title movements (quadro 56), one row per plan and start
-- of validity (first day of its month).
CREATE TABLE MovimentoTitulos (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    mvtInicioVigTitulo DATE NOT NULL,
    mvtQtdEmDia INTEGER,
    mvtValEmDia DOUBLE,
    mvtQtdSuspensos INTEGER,
    mvtValSuspensos DOUBLE,
    mvtQtdCancelados INTEGER,
    mvtValCancelados DOUBLE,
    mvtQtdResgatados INTEGER,
    mvtValResgatados DOUBLE,
    mvtValEmDiaCap DOUBLE,
    mvtValEmDiaNaoCap DOUBLE,
    mvtValorResgatadoTotal DOUBLE,
    mvtValorResgatadoParcial DOUBLE,
    mvtValTransfer DOUBLE,
    mvtQtdTransfer DOUBLE,
    mvtValResgtCompr DOUBLE,
    mvtQtdResgtCompr DOUBLE,
    mvtValProvResgtCompr DOUBLE,
    mvtQtdProvResgtCompr DOUBLE,
    mvtProvisaoCalculada DOUBLE,
    mvtQtdProvMat DOUBLE,
    mvtValAjustePR DOUBLE,
    mvtValAjustePM DOUBLE,
    mvtValPenalidadePM DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo, mvtInicioVigTitulo)
);

-- Capitalisation title draws: lines 2 to 13 of the draw table.
CREATE TABLE MovimentoSorteiosTitulos (
    entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfmesano DATE NOT NULL,
    mstID INTEGER NOT NULL,
    mstmodelidadeplano TEXT(15) COLLATE NOCASE,
    msttipoplano TEXT(15) COLLATE NOCASE,
    mstNSRaSeremContemplados INTEGER,
    mstNSRContemplados INTEGER,
    mstNSP INTEGER,
    mstMEstimadorTitNVendido DOUBLE,
    mstUValPremioSorteio DOUBLE,
    mstODesvPadPremioSorteio DOUBLE,
    PRIMARY KEY (entcodigo, mrfmesano, mstID)
);
