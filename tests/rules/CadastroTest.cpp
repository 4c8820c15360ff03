// Quadro 1: required officers, contacts and company data, process numbers,
// associates and the risk-management register.

#include "RegrasFixture.h"

#include "rules/Convencoes.h"

#include <sqlite3.h>

using namespace qortest;

// Adds to the base fixture the function and contact-type rows that the officer and contact rules
// look up. It also adds helpers that insert officers and contacts dated 2015-03-01 and collect one
// rule's pivot texts.
class Cadastro : public RegrasBase {
protected:
    void SetUp() override
    {
        // The base setup runs first so the tables exist before these reference rows are inserted.
        RegrasBase::SetUp();
        // Function ids with the end of their validity: every one stays in force to 2999 except 7,
        // which ends on 2015-03-01, the first day of the month the officer rows are dated, so the
        // tests see it as ended.
        for (const auto &[id, fim] : std::initializer_list<std::pair<int, const char *>>{
                 {2, "2999-12-01"}, {3, "2999-12-01"}, {4, "2999-12-01"}, {5, "2999-12-01"}, {7, "2015-03-01"},
                 {23, "2999-12-01"}, {24, "2999-12-01"}, {25, "2999-12-01"}})
            exec(QStringLiteral("INSERT INTO funcoes (funcid, funciniciovigencia, funcfimvigencia) VALUES (%1, '2000-01-01', '%2')")
                     .arg(id)
                     .arg(QLatin1String(fim)));
        // Contact types 1, 3 and 14 stay in force throughout; a later test adds types 4 to 8 with
        // INSERT OR REPLACE so these rows are not duplicated.
        for (int t : {1, 3, 14})
            exec(QStringLiteral("INSERT INTO tiposContatos (tpcID, tpcInicioVigencia, tpcFimVigencia) VALUES (%1, '2000-01-01', "
                                "'2999-12-01')")
                     .arg(t));
    }
    // Inserts one officer of company emp holding function funcao, dated 2015-03-01; seq fills
    // dirSeq, and the first test simply passes the function number as the sequence.
    void diretor(const QString &emp, int funcao, int seq)
    {
        exec(QStringLiteral("INSERT INTO Diretores (entCodigo, mrfMesAno, funcid, dirSeq) VALUES ('%1', '2015-03-01', %2, %3)")
                 .arg(emp)
                 .arg(funcao)
                 .arg(seq));
    }
    // Inserts a contact of type tipo for person pes with state RJ, dated 2015-03-01; pes goes into
    // %2 and tipo into %3, matching the column order pesID, tpcID rather than the parameter order.
    void contato(const QString &emp, int tipo, int pes)
    {
        exec(QStringLiteral("INSERT INTO contatos (entCodigo, mrfmesano, pesID, tpcID, UFSigla) VALUES ('%1', '2015-03-01', %2, "
                            "%3, 'RJ')")
                 .arg(emp)
                 .arg(pes)
                 .arg(tipo));
    }
    // Runs rule regra for emp on kMes with the given market (2 unless passed), a zero argument and
    // mode C, and returns each reported entry's TextoPivot in report order.
    QStringList pivots(int regra, const QString &emp, int mercado = 2)
    {
        const Execucao e = roda(regra, emp, kMes, mercado, 0, QStringLiteral("C"));
        // EXPECT rather than ASSERT, so a failed run still returns what it collected and the
        // caller's list comparison shows which pivots differ.
        EXPECT_TRUE(e.falha.isEmpty()) << regra << e.falha.toStdString();
        QStringList l;
        for (const auto &c : e.chamadas)
            l << c.TextoPivot;
        return l;
    }
};

// Each case runs one rule for one company and compares the whole ordered pivot list; an empty list
// means the rule reported nothing for that company.
TEST_F(Cadastro, RequiredOfficersAndContactsByMarketPrefix)
{
    // 01234: functions 2, 3, 5 and 7 (7 ended on the month's first day); contact of type 3.
    for (int fn : {2, 3, 5, 7})
        diretor(QStringLiteral("01234"), fn, fn);
    // Type 3 is the only contact 01234 gets; 8016 still asks it for one pivot, while 11111, with
    // no contacts at all, gets two.
    contato(QStringLiteral("01234"), 3, 1);
    // 40001: only a type-14 contact. 30001: everything a local reinsurer needs.
    contato(QStringLiteral("40001"), 14, 1);
    // 30001 has functions 2 to 5 and no 7; 8015 then reports only the internal-controls officer
    // for it, where 01234 lacks both the technical and the internal-controls officer.
    for (int fn : {2, 3, 4, 5})
        diretor(QStringLiteral("30001"), fn, fn);
    // A type-1 contact for 30001 is enough for 8016 and 8018 to report nothing for it.
    contato(QStringLiteral("30001"), 1, 1);
    // Pivot texts shared by several cases below, kept as constants so the wording is written once.
    const QString dirTec = QStringLiteral("(Diretor Técnico (Circ.234/2003 e Res.135/2005))");
    const QString dirCi = QStringLiteral("(Diretor de Controles Internos (Circ. 249/2004))");
    const struct {
        int regra;
        const char *empresa;
        QStringList pivots;
    } casos[] = {
        {8015, "01234", {dirTec, dirCi}},
        {8016, "01234", {QStringLiteral("(Para NOME ATENDIMENTO QOR)")}},
        {8016, "11111", {QStringLiteral("(Para NOME ATENDIMENTO QOR)"), QStringLiteral("(Para NOME ATENDIMENTO TALOV)")}},
        {8016, "30001", {}},
        {8017, "40001", {QStringLiteral("CONTATO NECESSÁRIO: ATENDIMENTO QOR")}},
        {8015, "30001", {dirCi}},
        {8018, "30001", {}},
        {8018, "31111", {QStringLiteral("CONTATO NECESSÁRIO: ATENDIMENTO QOR")}},
        {8019, "71111", {QStringLiteral("CONTATO NECESSÁRIO: ATENDIMENTO QOR")}},
        {8021, "71111", {QStringLiteral("CONTATO NECESSÁRIO: Diretor Técnico (Circ.234/2003 e Res.135/2005)")}},
        {8118, "61111", {QStringLiteral("(Para NOME ATENDIMENTO QOR)")}},
        {8121, "61111", {QStringLiteral("(Diretor Administrativo (Resolução 233/2011))"),
                         QStringLiteral("(Diretor de Fiscalização (Resolução 233/2011))"),
                         QStringLiteral("(Diretor Julgamento (Resolução 233/2011))"),
                         QStringLiteral("(Diretor da Lei 9.613/98 (Circ.234/2003, 445/2012))"), dirCi}},
        {8015, "51111", {}},
        {8121, "51111", {}},
        {8016, "", {}},
    };
    // The company is converted from Latin-1; the last case checks that an empty company code makes
    // 8016 report nothing.
    for (const auto &c : casos)
        EXPECT_EQ(pivots(c.regra, QString::fromLatin1(c.empresa)), c.pivots) << c.regra << " " << c.empresa;

    // Same rule and company as a case above but under market 4, to check the fields of the single
    // entry: key is the text 14 and the message names the contacts section.
    const Execucao e = roda(8017, QStringLiteral("40001"), kMes, 4, 0, QStringLiteral("C"));
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("14")));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("Resseguradoras Admitidas devem possuir um Atendimento QOR"));
    EXPECT_EQ(e.at(0).Mensagem, QStringLiteral("Q1 - Complementares - Contatos"));
    // 8015 for 01234 yields two entries in the order of the case table; the first carries key A,
    // and its message ends in a space that the comparison keeps.
    const Execucao d = roda(8015, QStringLiteral("01234"), kMes, 2, 0, QStringLiteral("C"));
    ASSERT_EQ(d.count(), 2);
    EXPECT_EQ(d.at(0).Chave, QVariant(QStringLiteral("A")));
    EXPECT_EQ(d.at(0).Mensagem, QStringLiteral("Q1 - Dados Cadastrais - Membros de Órgãos Estatutários e Contratuais "));
    // Under market 8, the first entry of 8019 for 71111 carries a null key rather than a text one.
    EXPECT_TRUE(roda(8019, QStringLiteral("71111"), kMes, 8, 0, QStringLiteral("C")).at(0).Chave.isNull());
}

TEST_F(Cadastro, ConsumerRepresentativeAndCompanyData)
{
    // 60001 has two appeal-instance rows with representative 0, 60002 one row with -1.
    exec(QStringLiteral("INSERT INTO InstanciaRecursal (entCodigo, mrfMesAno, Itrid, ItrRepresentante) VALUES "
                        "('60001', '2015-03-01', 1, 0), ('60001', '2015-03-01', 2, 0), ('60002', '2015-03-01', 1, -1)"));
    // 8120 gives a single pivot for 60001 despite its two rows, and none for 60002.
    EXPECT_EQ(pivots(8120, QStringLiteral("60001")).size(), 1);
    EXPECT_TRUE(pivots(8120, QStringLiteral("60002")).isEmpty());

    // Unlike pivots, collects each entry's Mensagem and does not check the failure text, so a
    // failed run shows up only as a short or empty list.
    auto itens = [&](int regra, const QString &emp, int mercado) {
        const Execucao e = roda(regra, emp, kMes, mercado, 0, QStringLiteral("C"));
        QStringList l;
        for (const auto &c : e.chamadas)
            l << c.Mensagem;
        return l;
    };
    // The seven items 8030 asks for when the company has no registration row, in report order.
    const QStringList todos{QStringLiteral("Valor Capital Social (em aprovação)"), QStringLiteral("Contador"),
                            QStringLiteral("Atuário"),                              QStringLiteral("Auditor"),
                            QStringLiteral("Nº Registro Contador"),                 QStringLiteral("Nº Registro Atuário"),
                            QStringLiteral("Nº Registro Auditor")};
    EXPECT_EQ(itens(8030, QStringLiteral("09999"), 2), todos);   // no registration row
    // Market decides how many are asked: 59999 under market 5 gets five, 8130 gives five for
    // 09999, and 49999 under market 4 and 79999 under market 8 get none.
    EXPECT_EQ(itens(8030, QStringLiteral("59999"), 5).size(), 5);
    EXPECT_EQ(itens(8130, QStringLiteral("09999"), 2).size(), 5);
    EXPECT_TRUE(itens(8030, QStringLiteral("49999"), 4).isEmpty());
    EXPECT_TRUE(itens(8030, QStringLiteral("79999"), 8).isEmpty());
    // The UPDATE has no WHERE, so it fills every company row; a zero approved capital is not
    // reported, 'A' and 'B' count as filled, and the accountant's number of two spaces still
    // counts as blank.
    exec(QStringLiteral("UPDATE Entidades SET pdeValorCapitalSocialAprov = 0, pesIDContador = 1, pesIDAtuario = 2, "
                        "pesIDAuditor = 3, pdeNumRegContador = '  ', pdeNumRegAtuario = 'A', pdeNumRegAudiInde = 'B'"));
    EXPECT_EQ(itens(8030, QStringLiteral("20001"), 2), QStringList{QStringLiteral("Nº Registro Contador")});

    // Only the e-mail field is asked of 30009 under market 3; 20001 under market 2 is asked
    // nothing by 8132.
    EXPECT_EQ(itens(8132, QStringLiteral("30009"), 3), QStringList{QStringLiteral("Valor do campo E-Mail Res 241/11")});
    EXPECT_TRUE(itens(8132, QStringLiteral("20001"), 2).isEmpty());

    // The retained-premium breakdown is asked only when there are retained premiums.
    EXPECT_TRUE(itens(8022, QStringLiteral("20001"), 2).isEmpty());
    // One retained-premium row for 20001 makes 8022 report once.
    exec(QStringLiteral("INSERT INTO PremiosSinistrosRetidos (ENTCODIGO, MRFMESANO, psrId) VALUES ('20001', '2015-03-01', 1)"));
    EXPECT_EQ(itens(8022, QStringLiteral("20001"), 2).size(), 1);
    // 7071 reports the same missing breakdown with a fixed text naming the Ramo and Região
    // options.
    const Execucao antiga = roda(7071, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    ASSERT_EQ(antiga.count(), 1);
    EXPECT_EQ(antiga.at(0).TextoPivot, QStringLiteral("Não foi marcado no Quadro 1 - Dados Cadastrais - Dados Básicos no campo "
                                                      "\"Prêmios Sinistros Retidos - Abertura Por\" as opções Ramo e Região."));
    // Setting entAbRegiao to X on every company silences both 8022 and 7071.
    exec(QStringLiteral("UPDATE Entidades SET entAbRegiao = 'X'"));
    EXPECT_TRUE(itens(8022, QStringLiteral("20001"), 2).isEmpty());
    EXPECT_TRUE(itens(7071, QStringLiteral("20001"), 2).isEmpty());
}

TEST_F(Cadastro, ProcessNumbersAreLookedUpInTheConfiguredDatabase)
{
    // Three officers of 20001: one whose number is in the lookup database, one whose doubled
    // quotes store the value X' OR '1'='1, and one with a NULL number.
    exec(QStringLiteral("INSERT INTO Diretores (entCodigo, mrfMesAno, funcid, dirSeq, pesid, ENTCODIGOQOR, dirprocesso) VALUES "
                        "('20001', '2015-03-01', 2, 1, 10, '20001', '15414.000001/2014-01'), "
                        "('20001', '2015-03-01', 3, 2, 11, '20001', 'X'' OR ''1''=''1'), "
                        "('20001', '2015-03-01', 4, 3, 12, '20001', NULL)"));
    // Only person 11 gets a name, and the pivot of the reported officer ends with it.
    exec(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial) VALUES ('20001', '2015-03-01', 11, 'Fulano')"));
    // Risk-manager process 999 is not in the lookup table, which rule 8309 reports below.
    exec(QStringLiteral("INSERT INTO gestorriscos (entCodigo, mrfMesAno, gerId, gerProcesso) VALUES ('20001', '2015-03-01', 1, "
                        "'999')"));

    // With an empty path the rule fails as a whole, and the failure text says the process base is
    // not configured.
    qor::rules::DefineBaseProcessos(QString());
    Execucao e = roda(8023);
    EXPECT_EQ(e.falha, QStringLiteral("A base de processos da ZORPA não está configurada."));

    // Builds the lookup database in the fixture's base directory, with one table holding the
    // single valid number.
    const QString arquivo = base.dir.path() + QStringLiteral("/processos.db");
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE processo (numero_zorpa TEXT); INSERT INTO processo VALUES ('15414.000001/2014-01');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Rules read the lookup database from the path set here, so it is set just before each run.
    qor::rules::DefineBaseProcessos(arquivo);
    e = roda(8023);
    // Reset right after the run and before any ASSERT can return early, so later tests start with
    // no process base configured.
    qor::rules::DefineBaseProcessos(QString());
    ASSERT_TRUE(e.falha.isEmpty()) << e.falha.toStdString();
    // The number with quotes is looked up as it stands and is not found.
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("X' OR '1'='1")));
    // The pivot puts a space between the person's name and the closing parenthesis.
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("(Para Número do Processo: X' OR '1'='1 - Fulano )"));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("Número de Processo ZORPA inexistente"));

    qor::rules::DefineBaseProcessos(arquivo);
    // 8309 checks the risk-management register against the same lookup; its pivot for 999 has no
    // closing parenthesis.
    e = roda(8309);
    qor::rules::DefineBaseProcessos(QString());
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("(Para Número do Processo: 999"));
}

TEST_F(Cadastro, AssociatesOfASelfRegulatoryEntity)
{
    // Brokers with codes 100, 200 and 300 and situations A, C and S, matched to persons by
    // CPF/CNPJ.
    exec(QStringLiteral("INSERT INTO CORRETORES (corID, corcodigo, corcpfcnpj, corSituacao) VALUES (1, '100', '111', 'A'), "
                        "(2, '200', '222', 'C'), (3, '300', '333', 'S')"));
    // Two agents of broker 3: sequence 7 with situation S and sequence 8 with situation A.
    exec(QStringLiteral("INSERT INTO prepostos (corID, preSeq, preCPFCNPJ, preSituacao) VALUES (3, 7, '777', 'S'), "
                        "(3, 8, '888', 'A')"));
    exec(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesCPFCGC, pesRazaoSocial) VALUES "
                        "('50001', '2015-03-01', 1, '111', 'Ativa'), ('50001', '2015-03-01', 2, '222', 'Cancelada'), "
                        "('50001', '2015-03-01', 3, '777', 'Preposto bom'), ('50001', '2015-03-01', 4, '888', 'Preposto ruim')"));
    // Associates of 50001 name brokers by code and agents as broker code/sequence; 50002 has rows
    // in two months and no person.
    exec(QStringLiteral("INSERT INTO Associados (entCodigo, mrfmesano, AssID, assCodZORPA, PESID, tpaid, asscpfcnpj) VALUES "
                        "('50001', '2015-03-01', 1, '100', 1, 1, '111'), ('50001', '2015-03-01', 2, '200', 2, 1, '222'), "
                        "('50001', '2015-03-01', 3, '300/7', 3, 4, '777'), ('50001', '2015-03-01', 4, '300/8', 4, 4, '888'), "
                        "('50002', '2015-03-01', 1, 'x', NULL, 1, '222'), ('50002', '2015-02-01', 1, 'x', NULL, 1, '111')"));
    // 8122 flags only the associate of broker 200, whose situation is C.
    EXPECT_EQ(pivots(8122, QStringLiteral("50001"), 5),
              QStringList{QStringLiteral("Para Código ZORPA: 200,CNPJ/CPF: 222 e para Razão Social: Cancelada")});
    // 8123 flags agent 300/8, whose situation is A, and not 300/7, whose situation is S.
    EXPECT_EQ(pivots(8123, QStringLiteral("50001"), 5),
              QStringList{QStringLiteral("Para Código ZORPA: 300/8,CNPJ/CPF: 888 e para Razão Social: Preposto ruim")});
    // 8124 gives the same pivot as 8122 for 50001.
    EXPECT_EQ(pivots(8124, QStringLiteral("50001"), 5),
              QStringList{QStringLiteral("Para Código ZORPA: 200,CNPJ/CPF: 222 e para Razão Social: Cancelada")});
    // An associate without a person row has an empty CNPJ/CPF in its text.
    EXPECT_EQ(pivots(8124, QStringLiteral("50002"), 5),
              QStringList{QStringLiteral("Para Código ZORPA: x,CNPJ/CPF:  e para Razão Social: ")});
}

TEST_F(Cadastro, RiskManagementRegister)
{
    // Two countries for 20001, 29 named Brasil and 5; persons 0 and 1 are in country 29, person 2
    // in country 5.
    exec(QStringLiteral("INSERT INTO Paises (entCodigo, mrfMesAno, paisID, paisNome) VALUES ('20001', '2015-03-01', 29, 'Brasil'), "
                        "('20001', '2015-03-01', 5, 'Outro')"));
    exec(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, paisID) VALUES ('20001', '2015-03-01', 0, 29), "
                        "('20001', '2015-03-01', 1, 29), ('20001', '2015-03-01', 2, 5)"));
    // A null pointer becomes SQL NULL; empresa and gestor are person ids, processo a process
    // number text.
    struct Caso {
        const char *empresa, *processo, *gestor;
        QList<int> regras;   // the rules that report
    };
    // Each case replaces the single register row and lists which of the five rules report, in
    // ascending order; with all three null only 8304 reports, and company 0 with a process of
    // spaces reports nothing.
    const Caso casos[] = {
        {nullptr, nullptr, nullptr, {8304}},
        {nullptr, "123", nullptr, {}},
        {"1", nullptr, "7", {}},
        {"2", nullptr, "7", {8304, 8308}},
        {"2", "123", "7", {8308}},
        {"0", "123", "7", {8305}},
        {"0", "   ", "7", {}},
        {nullptr, "123", "7", {8307}},
        {"1", "123", nullptr, {8306}},
    };
    // Null gives NULL, text values are wrapped in single quotes and numbers are written as they
    // stand.
    auto sqlValor = [](const char *v, bool texto) {
        return !v ? QStringLiteral("NULL") : texto ? QStringLiteral("'%1'").arg(QLatin1String(v)) : QString::fromLatin1(v);
    };
    for (const Caso &c : casos) {
        // Clearing the table keeps each case to one row, so a row from an earlier case cannot make
        // a rule report.
        exec(QStringLiteral("DELETE FROM gestorriscos"));
        exec(QStringLiteral("INSERT INTO gestorriscos (entCodigo, mrfMesAno, gerId, pesIdEmpresa, gerProcesso, pesidgestor) "
                            "VALUES ('20001', '2015-03-01', 1, %1, %2, %3)")
                 .arg(sqlValor(c.empresa, false), sqlValor(c.processo, true), sqlValor(c.gestor, false)));
        QList<int> reportam;
        // Rules are run in ascending order so the collected list compares directly with each
        // case's list.
        for (int r : {8304, 8305, 8306, 8307, 8308})
            if (!pivots(r, QStringLiteral("20001")).isEmpty())
                reportam << r;
        EXPECT_EQ(reportam, c.regras) << (c.empresa ? c.empresa : "-") << " " << (c.processo ? c.processo : "-");
    }
    // Local reinsurers may name a foreign company.
    exec(QStringLiteral("UPDATE gestorriscos SET pesIdEmpresa = 2"));
    // Persons, countries and the register all move to 30001, so the same row naming company 2 of
    // country 5 is judged for that company under market 3.
    exec(QStringLiteral("UPDATE Pessoas SET entCodigo = '30001'"));
    exec(QStringLiteral("UPDATE Paises SET entCodigo = '30001'"));
    exec(QStringLiteral("UPDATE gestorriscos SET entCodigo = '30001'"));
    EXPECT_TRUE(pivots(8308, QStringLiteral("30001"), 3).isEmpty());
    // 20001 has no register row left, so this only shows 8308 reports nothing without rows.
    EXPECT_EQ(pivots(8308, QStringLiteral("20001")).size(), 0);
}

TEST_F(Cadastro, EarlierContactVersionsRatingProcessFormatAndCatalogueKeys)
{
    // Adds contact types 4 to 8; type 5 ends on 2015-03-01, the month of the contact rows.
    exec(QStringLiteral("INSERT OR REPLACE INTO tiposContatos (tpcID, tpcInicioVigencia, tpcFimVigencia) VALUES "
                        "(4, '2000-01-01', '2999-12-01'), (5, '2000-01-01', '2015-03-01'), (6, '2000-01-01', '2999-12-01'), "
                        "(7, '2000-01-01', '2999-12-01'), (8, '2000-01-01', '2999-12-01')"));
    // 01234 gets one contact of each new type, with the person id equal to the type.
    for (int t : {4, 5, 6, 7, 8})
        contato(QStringLiteral("01234"), t, t);
    // 71111 has types 7 and 1, 72222 only type 1; 6720 reports only for 72222.
    contato(QStringLiteral("71111"), 7, 1);
    contato(QStringLiteral("71111"), 1, 2);
    contato(QStringLiteral("72222"), 1, 1);
    const struct {
        int regra;
        const char *empresa;
        QStringList pivots;
    } casos[] = {
        {5562, "01234", {QStringLiteral("(Para CONTATO DIRETOR RESPONSÁVEL POR RELAÇÕES COM A ZORPA)")}},   // type 5 ended
        {5564, "01234", {QStringLiteral("(Para NOME ATENDIMENTO QOR)"), QStringLiteral("(Para NOME ATENDIMENTO KREMB)")}},
        {6720, "71111", {}},
        {6720, "72222", {QStringLiteral("CONTATO NECESSÁRIO: DIRETOR RESPONSÁVEL TÉCNICO")}},
        {5562, "71111", {}},
        {6719, "31111", {QStringLiteral("CONTATO NECESSÁRIO: ATENDIMENTO QOR")}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(pivots(c.regra, QString::fromLatin1(c.empresa)), c.pivots) << c.regra << " " << c.empresa;
    // Under market 8 the entry of 6720 for 72222 carries key 1.
    EXPECT_EQ(roda(6720, QStringLiteral("72222"), kMes, 8, 0, QStringLiteral("C")).at(0).Chave, QVariant(QStringLiteral("1")));

    // 6562 asks for the actuary of every market.
    const Execucao dados = roda(6562, QStringLiteral("59999"), kMes, 5, 0, QStringLiteral("C"));
    // Seven entries for 59999 under market 5.
    EXPECT_EQ(dados.count(), 7);

    // Rating: without a row, the band counts below 3.
    Execucao e = roda(6557, QStringLiteral("20001"), kMes, 4, 0, QStringLiteral("C"));
    ASSERT_EQ(e.count(), 1);
    // The text has two spaces after Rating, where a rating description would go when there is
    // none.
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("O Rating  informado no cadastro básico está abaixo de AA-, Aa3 ou A+."));
    // Rating bands 3 and 1; the company's two rating rows point to ids 2 and 1.
    exec(QStringLiteral("INSERT INTO TiposRating (ratID, ratDescricao, ratFaixa) VALUES (1, 'AA-', 3), (2, 'B', 1)"));
    exec(QStringLiteral("INSERT INTO RatingRessegAdmitidas (entCodigo, mrfMesAno, rraSeq, RRARATING) VALUES ('20001', '2015-03-01', "
                        "1, '2'), ('20001', '2015-03-01', 2, '1')"));
    // With a row of band 3 among its ratings, the rule reports nothing.
    EXPECT_EQ(roda(6557).count(), 0);

    // Ombudsman process numbers in the form 99999.999999/9999-99.
    exec(QStringLiteral("INSERT INTO ouvidorias (entCodigo, MRFMESANO, OUVID, prcID) VALUES ('20001', '2015-03-01', 1, 1), "
                        "('20001', '2015-03-01', 2, 2), ('20001', '2015-03-01', 3, 3), ('20001', '2015-03-01', 4, 4)"));
    // Four numbers: well formed, with a letter, with too few digits, and with a dot inside the
    // digit group.
    exec(QStringLiteral("INSERT INTO processosZorpa (entcodigo, mrfmesano, prcID, prcNumProcesso) VALUES "
                        "('20001', '2015-03-01', 1, '15414.000123/2014-01'), ('20001', '2015-03-01', 2, '15414.00012A/2014-01'), "
                        "('20001', '2015-03-01', 3, '15414.00012/2014-01'), ('20001', '2015-03-01', 4, '15414.0001.2/2014-01')"));
    e = roda(5778, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    QStringList chaves;
    for (const auto &c : e.chamadas)
        chaves << c.Chave.toString();
    // Keys are the ombudsman ids of the reported numbers: 2 and 3, while id 4 with the inner dot
    // is not reported.
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    // The two sentences of the text are split by a lone carriage return.
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("Formato do campo inválido.\rDeveria ser 99999.999999/9999-99"));

    // A catalogue key column is found in the schema in any letter case; a
    // column that is not a key is reported.
    exec(QStringLiteral("INSERT OR REPLACE INTO bib_Tabelas (tabNome, tabFixa) VALUES ('ValoresMovRamos', 0)"));
    // Clears the key flag on every catalogue row, so the two rows inserted next are the only key
    // columns.
    exec(QStringLiteral("UPDATE bib_DefCampos SET CmpChave = NULL"));
    // RAMCODIGO is written in upper case, and vdrValor is flagged as a key.
    exec(QStringLiteral("INSERT OR REPLACE INTO bib_DefCampos (cmpID, cmpNome, tabNome, CmpChave) VALUES "
                        "(99001, 'RAMCODIGO', 'ValoresMovRamos', '-1'), (99002, 'vdrValor', 'ValoresMovRamos', '-1')"));
    e = roda(5989, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    // The table name appears in upper case in the text.
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("A Tabela VALORESMOVRAMOS consta número diferente de indíces."));
}

TEST_F(Cadastro, RequiredColumnsOfThePersonRegister)
{
    // Catalogue titles for four Pessoas columns; each reported Mensagem is the title, except
    // CPF/CNPJ, which gets its own text naming a Brazilian person.
    exec(QStringLiteral("INSERT OR REPLACE INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, tabNome) VALUES "
                        "(99201, 'pesCPFCGC', 'CPF/CNPJ', 'Pessoas'), (99202, 'pesNomeMae', 'Nome da Mãe', 'Pessoas'), "
                        "(99203, 'ufSigla', 'UF', 'Pessoas'), (99204, 'pesEstEstrangeiro', 'Estado Estrangeiro', 'Pessoas')"));
    // Every column filled but the four the rules depend on.
    const QString cheias = QStringLiteral("pesNatureza, pesEndereco, pesBairro, pesCidade, pesCEP, paisID, pesDDI, pesDDD, pesTel, "
                                          "pesRamal, pesFax, pesEmail, aecCodigo");
    // Person 0 is the company itself in country 29, person 1 a legal person in country 5, person 2
    // a natural person in country 29; none has the four columns.
    exec(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, %1) VALUES "
                        "('20001', '2015-03-01', 0, 'A própria', 'J', 'e', 'b', 'c', 'cep', 29, '1', '2', '3', '4', '5', 'm', 'a'), "
                        "('20001', '2015-03-01', 1, 'Estrangeira', 'J', 'e', 'b', 'c', 'cep', 5, '1', '2', '3', '4', '5', 'm', 'a'), "
                        "('20001', '2015-03-01', 2, 'Fulano', 'F', 'e', 'b', 'c', 'cep', 29, '1', '2', '3', '4', '5', 'm', 'a')")
             .arg(cheias));
    // Person 0 is never reported; the foreign person is reported only for the foreign state, the
    // natural person for CPF, mother's name and UF.
    const Execucao e = roda(7124, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    QStringList l;
    for (const auto &c : e.chamadas)
        l << c.Mensagem + QLatin1Char('@') + c.TextoPivot.section(QLatin1Char(' '), -1);
    EXPECT_EQ(l, (QStringList{QStringLiteral("Estado Estrangeiro@Estrangeira."), QStringLiteral("CPF em branco(Pessoa brasileira)@Fulano."),
                              QStringLiteral("Nome da Mãe@Fulano."), QStringLiteral("UF@Fulano.")}));
    // The full pivot names the register and puts a CR LF before the person.
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("Em Cadastro de Pessoas Físicas/Jurídicas \r\nPessoa: Estrangeira."));
}
