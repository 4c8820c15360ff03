-- Accounting statements and premium maps: lines and groups of business,
-- cessions and acceptances of the maps, maps by policy term, projected
-- claims and premiums, balance-sheet lists, foreign-currency movements and
-- the credit-risk capital types.
-- The field-row value tables of these quadros live in 08_values.sql.

-- Lines of business (reference). A line is in force in a month when
-- ramInicioVigencia <= month <= ramFimVigencia.
CREATE TABLE RamosSeguros (
    ramCodigo TEXT(4) COLLATE NOCASE NOT NULL,
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    ramNome TEXT(40) COLLATE NOCASE,
    ramInicioVigencia DATE,
    ramFimVigencia DATE,
    PRIMARY KEY (graCodigo, ramCodigo)
);
CREATE INDEX RamosSeguros_ramCodigo ON RamosSeguros (ramCodigo);

-- Groups of lines of business (reference).
CREATE TABLE GruposRamos (
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    graNome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (graCodigo)
);

-- Reinsurance groups (reference).
CREATE TABLE GruposResseguros (
    grrCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    grrNome TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (grrCodigo)
);

-- A row marks a map field that does not apply to one line of one group.
CREATE TABLE RamosCamposExcluidos (
    cmpId INTEGER NOT NULL,
    ramCodigo TEXT(4) COLLATE NOCASE NOT NULL,
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (cmpId, ramCodigo, graCodigo)
);

-- Lines the company operates in the month.
CREATE TABLE RamosOperacao (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ramCodigo TEXT(4) COLLATE NOCASE NOT NULL,
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, graCodigo, ramCodigo)
);

-- Reinsurance groups the company operates in the month.
CREATE TABLE GruposOperacao (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    grrCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, grrCodigo)
);

-- Cessions of the maps by line (quadro 51), one row per line, group,
-- contract, reinsurer and modality (CmpId: the modality's catalogue field).
CREATE TABLE Cessoes (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ramCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    crsID INTEGER NOT NULL,
    rsgID INTEGER NOT NULL,
    CmpId INTEGER NOT NULL,
    cesCessoes DOUBLE,
    cesRecuperacoes DOUBLE,
    cesComissaoResseg DOUBLE,
    cesLucro DOUBLE,
    cesCorretagem DOUBLE,
    cesOutros DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, ramCodigo, graCodigo, crsID, rsgID, CmpId)
);
CREATE INDEX Cessoes_contrato ON Cessoes (entCodigo, mrfMesAno, crsID, rsgID);

-- Acceptances of the maps by line (quadros 51A and 100 share the rows).
CREATE TABLE Aceites (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    MrfMesAno DATE NOT NULL,
    RamCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    GraCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    CrsId INTEGER NOT NULL,
    RsgId INTEGER NOT NULL,
    CmpId INTEGER NOT NULL,
    ActAceites DOUBLE,
    ActIndenizacao DOUBLE,
    ActComissaoResseg DOUBLE,
    ActLucro DOUBLE,
    ActBroker DOUBLE,
    ActOutros DOUBLE,
    PRIMARY KEY (entCodigo, MrfMesAno, RamCodigo, GraCodigo, CrsId, RsgId, CmpId)
);
CREATE INDEX Aceites_contrato ON Aceites (entCodigo, MrfMesAno, CrsId, RsgId);

-- Cessions of the maps by reinsurance group (no line column).
CREATE TABLE CessoesR (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    grrCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    crsID INTEGER NOT NULL,
    rsgID INTEGER NOT NULL,
    CmpId INTEGER NOT NULL,
    cesCessoes DOUBLE,
    cesRecuperacoes DOUBLE,
    cesComissaoResseg DOUBLE,
    cesLucro DOUBLE,
    cesCorretagem DOUBLE,
    cesOutros DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, grrCodigo, crsID, rsgID, CmpId)
);
CREATE INDEX CessoesR_contrato ON CessoesR (entCodigo, mrfMesAno, crsID, rsgID);

-- Acceptances of the maps by reinsurance group.
CREATE TABLE AceitesR (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    MrfMesAno DATE NOT NULL,
    GrrCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    CrsId INTEGER NOT NULL,
    RsgId INTEGER NOT NULL,
    CmpId INTEGER NOT NULL,
    ActAceites DOUBLE,
    ActIndenizacao DOUBLE,
    ActComissaoResseg DOUBLE,
    ActLucro DOUBLE,
    ActBroker DOUBLE,
    ActOutros DOUBLE,
    PRIMARY KEY (entCodigo, MrfMesAno, GrrCodigo, CrsId, RsgId, CmpId)
);
CREATE INDEX AceitesR_contrato ON AceitesR (entCodigo, MrfMesAno, CrsId, RsgId);

-- Maps by policy term (quadro 68): one row per line, group and map field,
-- the four-band and the eight-band layouts each use their own columns.
CREATE TABLE MapasVigencia (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ramCodigo TEXT(4) COLLATE NOCASE NOT NULL,
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    cmpID INTEGER NOT NULL,
    Mes1 DOUBLE,
    Anterior1 DOUBLE,
    Mes1a12 DOUBLE,
    Anterior1a12 DOUBLE,
    Mes12 DOUBLE,
    Anterior12 DOUBLE,
    MesMaior12 DOUBLE,
    AnteriorMaior12 DOUBLE,
    Mes1Risco DOUBLE,
    Anterior1Risco DOUBLE,
    Mes1NaoRisco DOUBLE,
    Anterior1NaoRisco DOUBLE,
    Mes1a6 DOUBLE,
    Anterior1a6 DOUBLE,
    Mes6a12 DOUBLE,
    Anterior6a12 DOUBLE,
    Mes1203 DOUBLE,
    Anterior1203 DOUBLE,
    Mes12a24 DOUBLE,
    Anterior12a24 DOUBLE,
    Mes24 DOUBLE,
    Anterior24 DOUBLE,
    MesMaior24 DOUBLE,
    AnteriorMaior24 DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID)
);

-- Map fields offered by the policy-term maps, cmvTitulo overrides the
-- catalogue title when it is filled.
CREATE TABLE camposMapasVigencia (
    cmpID INTEGER NOT NULL,
    cmvTitulo TEXT(80) COLLATE NOCASE,
    PRIMARY KEY (cmpID)
);

-- NTA kind and start month of a branch of the projected claims and
-- premiums (quadro 82), shared by the eight regions.
CREATE TABLE SinPremProjetadosDataInicio (
    entcodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfmesano DATE NOT NULL,
    gracodigo TEXT(2) COLLATE NOCASE NOT NULL,
    ramcodigo TEXT(4) COLLATE NOCASE NOT NULL,
    sppTipoNTA TEXT(50) COLLATE NOCASE,
    sppDataInicio DATE,
    PRIMARY KEY (entcodigo, mrfmesano, gracodigo, ramcodigo)
);

-- Share portfolio of the balance sheet (quadro 29).
CREATE TABLE CarteirasAcoes (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    acCodigo VARCHAR(16) COLLATE NOCASE NOT NULL,
    carSeq INTEGER NOT NULL,
    carEstadoDireito TEXT(1) COLLATE NOCASE,
    carQtdAcPossuidas DOUBLE,
    carCustoContabil DOUBLE,
    carCustoMedio DOUBLE,
    carValorCotMedia DOUBLE,
    carDataCotMedia DATE,
    carValorMercado DOUBLE,
    carValorLucroPerda DOUBLE,
    PRIMARY KEY (acCodigo, entCodigo, mrfMesAno, carSeq)
);
CREATE INDEX CarteirasAcoes_mes ON CarteirasAcoes (entCodigo, mrfMesAno);

-- Linked companies of the balance sheet (quadro 26), pesID is a person of
-- the same company and month.
CREATE TABLE EntidadesLigadas (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    pesID INTEGER NOT NULL,
    entlGrauRel TEXT(12) COLLATE NOCASE,
    entlDireitos DOUBLE,
    entlObrigacoes DOUBLE,
    entlReceitas DOUBLE,
    entlDespesas DOUBLE,
    entlTotal DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, pesID)
);

-- Justifications of the non-operational liability lines (quadro 22PN).
CREATE TABLE PassivoNaoOperacional (
    ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL,
    MRFMESANO DATE NOT NULL,
    CMPID INTEGER NOT NULL,
    PnoJustificativa MEMO COLLATE NOCASE,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, CMPID)
);

-- Movement types of the foreign-currency accounts (reference).
CREATE TABLE TipoMovContRessegAdmitidos (
    tmcID INTEGER NOT NULL,
    tmcDesc TEXT(60) COLLATE NOCASE,
    tmcTipo TEXT(1) COLLATE NOCASE,
    tmcInicioVigencia DATE,
    tmcFimVigencia DATE,
    PRIMARY KEY (tmcID)
);

-- Daily movements of the foreign-currency accounts (quadro 83), mcmeID is
-- numbered per company and month from 1.
CREATE TABLE MovContMoedaEstrang (
    entCodigo TEXT(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    mcmeID INTEGER NOT NULL,
    tmcID INTEGER,
    cmeSeq INTEGER,
    mcmeDataDia DATE,
    mcmeValor DOUBLE,
    PRIMARY KEY (entCodigo, mrfMesAno, mcmeID)
);
CREATE INDEX MovContMoedaEstrang_conta ON MovContMoedaEstrang (entCodigo, mrfMesAno, cmeSeq, mcmeDataDia);

-- Capital types of the credit-risk counterparties (reference), merPrefixo
-- is the first character of the register codes of that type.
CREATE TABLE MercadosCapAdi (
    merCodigoCap INTEGER NOT NULL,
    merDescricao TEXT(40) COLLATE NOCASE,
    merPrefixo TEXT(1) COLLATE NOCASE,
    PRIMARY KEY (merCodigoCap)
);

-- Lines of the publication models of the income statement: one row per
-- model and field, with the line's title under the model (empty: the
-- field's own title), its position and its validity.
CREATE TABLE ModelosCampos (
    modID INTEGER NOT NULL,
    cmpID INTEGER NOT NULL,
    cpdTitulo TEXT(255) COLLATE NOCASE,
    cpdInicioVigencia DATE,
    cpdFimVigencia DATE,
    cpdOrder INTEGER,
    PRIMARY KEY (modID, cmpID)
);

-- Publication models of the income statement.
CREATE TABLE ModelosPublicacao (
    modID INTEGER NOT NULL,
    modDescricao TEXT(100) COLLATE NOCASE,
    PRIMARY KEY (modID)
);

-- Capital requirement: class of business of each line, and the factors of
-- the premium cells (class and region) and of the claims per class, by
-- annex.
CREATE TABLE ClassesNegocio (
    graCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    ramCodigo TEXT(4) COLLATE NOCASE NOT NULL,
    claCodigo TEXT(2) COLLATE NOCASE,
    PRIMARY KEY (graCodigo, ramCodigo)
);

CREATE TABLE AnexoPremio (
    claCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    apreRegAtuacao TEXT(2) COLLATE NOCASE NOT NULL,
    apreAnexo TEXT(1) COLLATE NOCASE NOT NULL,
    apreFator DOUBLE,
    PRIMARY KEY (claCodigo, apreRegAtuacao, apreAnexo)
);

CREATE TABLE AnexoProvisao (
    claCodigo TEXT(2) COLLATE NOCASE NOT NULL,
    aproAnexo TEXT(1) COLLATE NOCASE NOT NULL,
    aproFator DOUBLE,
    PRIMARY KEY (claCodigo, aproAnexo)
);

-- Capital requirement: the correlation matrices of the premium cells (51,
-- in the order of class and region) and of the claims classes (17); row
-- mtzLinha holds the correlations of that cell with every cell, in order.
CREATE TABLE Matriz1Anexo3 (
    mtzLinha INTEGER NOT NULL,
    mtzC01 DOUBLE,
    mtzC02 DOUBLE,
    mtzC03 DOUBLE,
    mtzC04 DOUBLE,
    mtzC05 DOUBLE,
    mtzC06 DOUBLE,
    mtzC07 DOUBLE,
    mtzC08 DOUBLE,
    mtzC09 DOUBLE,
    mtzC10 DOUBLE,
    mtzC11 DOUBLE,
    mtzC12 DOUBLE,
    mtzC13 DOUBLE,
    mtzC14 DOUBLE,
    mtzC15 DOUBLE,
    mtzC16 DOUBLE,
    mtzC17 DOUBLE,
    mtzC18 DOUBLE,
    mtzC19 DOUBLE,
    mtzC20 DOUBLE,
    mtzC21 DOUBLE,
    mtzC22 DOUBLE,
    mtzC23 DOUBLE,
    mtzC24 DOUBLE,
    mtzC25 DOUBLE,
    mtzC26 DOUBLE,
    mtzC27 DOUBLE,
    mtzC28 DOUBLE,
    mtzC29 DOUBLE,
    mtzC30 DOUBLE,
    mtzC31 DOUBLE,
    mtzC32 DOUBLE,
    mtzC33 DOUBLE,
    mtzC34 DOUBLE,
    mtzC35 DOUBLE,
    mtzC36 DOUBLE,
    mtzC37 DOUBLE,
    mtzC38 DOUBLE,
    mtzC39 DOUBLE,
    mtzC40 DOUBLE,
    mtzC41 DOUBLE,
    mtzC42 DOUBLE,
    mtzC43 DOUBLE,
    mtzC44 DOUBLE,
    mtzC45 DOUBLE,
    mtzC46 DOUBLE,
    mtzC47 DOUBLE,
    mtzC48 DOUBLE,
    mtzC49 DOUBLE,
    mtzC50 DOUBLE,
    mtzC51 DOUBLE,
    PRIMARY KEY (mtzLinha)
);

CREATE TABLE Matriz2Anexo3 (
    mtzLinha INTEGER NOT NULL,
    mtzC01 DOUBLE,
    mtzC02 DOUBLE,
    mtzC03 DOUBLE,
    mtzC04 DOUBLE,
    mtzC05 DOUBLE,
    mtzC06 DOUBLE,
    mtzC07 DOUBLE,
    mtzC08 DOUBLE,
    mtzC09 DOUBLE,
    mtzC10 DOUBLE,
    mtzC11 DOUBLE,
    mtzC12 DOUBLE,
    mtzC13 DOUBLE,
    mtzC14 DOUBLE,
    mtzC15 DOUBLE,
    mtzC16 DOUBLE,
    mtzC17 DOUBLE,
    PRIMARY KEY (mtzLinha)
);
