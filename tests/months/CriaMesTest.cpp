// Month creation: statement shapes, the copy compared with its source, bad
// input and a failure in the middle of the creation.

#include "MesesTestUtil.h"
#include "app/months/CriaMes.h"

using namespace qor;
using namespace qor::meses;
using mesestest::BaseTeste;
using mesestest::conta;
using mesestest::dump;
using mesestest::kCaixasSegunda;
using mesestest::leArquivo;
using mesestest::pedido;

// Golden SQL from MontaCopiaTabela for two shapes, then required lines for others; the filters go
// into the SQL verbatim, as the expected text shows.
TEST(CopiaTabelaSql, GoldenShapes)
{
    FiltrosCopia f;
    f.geracao = Geracao::Segunda;
    f.operacoes = kListaFundos;
    f.fundosCnpj = QStringLiteral("'111','222'");
    f.contratos = QStringLiteral("1,3");
    f.ramos = QStringLiteral("((cx.ramcodigo is null and cx.GraCodigo is null ) or (cx.ramcodigo + cx.GraCodigo) in ( '1302' ))");
    const QDate fev(2024, 2, 1);

    // bmvValorUnitario is named both as a column and in the exclude argument, so it drops out of
    // both the INSERT list and the SELECT; MRFMESANO becomes :NovoMes, kListaFundos gives the
    // operation list, fundosCnpj the FUNCGC list, and type "T" adds the TiposBens join with
    // indicator and validity.
    EXPECT_EQ(MontaCopiaTabela({"entCodigo", "MRFMESANO", "bmvID", "bmvValorUnitario", "funCGC"}, "BensVinculados", "", "", "",
                               fev, "bmvValorUnitario", "T", f),
              "INSERT INTO BensVinculados(entCodigo, MRFMESANO, bmvID, funCGC)\n"
              "SELECT BensVinculados.entCodigo, :NovoMes, BensVinculados.bmvID, BensVinculados.funCGC\n"
              "FROM BensVinculados\n"
              "INNER JOIN TiposBens ON BensVinculados.bemCodigo=TiposBens.bemCodigo\n"
              "WHERE \n"
              "BensVinculados.entCodigo = :Entidade AND\n"
              "BensVinculados.mrfMesAno = :MesAno\n"
              "AND BensVinculados.BmvOperacaoVinculada in ('4','5','6','7','8','9','K','Z','X','V')\n"
              "AND BENSVINCULADOS.FUNCGC IN ('111','222' )\n"
              "AND (TIPOSBENS.bemIndicador = 'T') And (TIPOSBENS.BemFimVigencia >= :NovoMes)");

    // With an alias and a related table, the source is restricted by an EXISTS on the related
    // contracts that are not finalised; contratos becomes "cx.crsid in ( 1,3 )" and ramos is
    // appended as written.
    EXPECT_EQ(MontaCopiaTabela({"entCodigo", "mrfMesAno", "crsID", "ramCodigo"}, "ContratosResseguroRamosSeguros", "cx",
                               "ContratosResseguro", "c", fev, "", "", f),
              " INSERT INTO ContratosResseguroRamosSeguros(entCodigo, mrfMesAno, crsID, ramCodigo)\n"
              " SELECT cx.entCodigo, :NovoMes, cx.crsID, cx.ramCodigo\n"
              " FROM ContratosResseguroRamosSeguros cx\n"
              " WHERE \n"
              "cx.entCodigo = :Entidade AND \n"
              "cx.mrfMesAno = :MesAno AND \n"
              "EXISTS (SELECT * FROM ContratosResseguro c\n"
              "        WHERE cx.entCodigo = c.entCodigo AND \n"
              "cx.mrfMesAno = c.mrfMesAno AND \n"
              "cx.crsid = c.crsid AND \n"
              "(c.crsFinalizado = 0 ))\n"
              "AND cx.crsid in ( 1,3 )\n"
              "AND ((cx.ramcodigo is null and cx.GraCodigo is null ) or (cx.ramcodigo + cx.GraCodigo) in ( '1302' ))");

    // Further shapes: the lines each must hold.
    struct Caso {
        const char *tabela, *alias, *rel, *aliasRel;
        QDate novo;
        const char *tipo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"Diretores", "", "", "", QDate(2017, 3, 1), "",
         {"SELECT Diretores.entCodigo, :NovoMes, NULL, NULL", "INNER JOIN Cargos ON Diretores.cgsId = Cargos.cgsId",
          " and Cargos.cgsFimVigencia >= :NovoMes "}},
        {"Diretores", "", "", "", QDate(2017, 2, 1), "",
         {"SELECT Diretores.entCodigo, :NovoMes, Diretores.dirInicioPosse, Diretores.dirtipohomologacao"}},
        {"Pessoas", "P", "ParticipacoesAcionarias", "A", fev, "",
         {" FROM Pessoas P", "P.pesID <> 0 AND ", "(P.pesID = A.pesIDParticipada OR "}},
        {"Ouvidorias", "O", "Pessoas", "P", fev, "",
         {" SELECT O.entCodigo, :NovoMes, O.dirInicioPosse, O.dirtipohomologacao", "O.mrfMesAno = :MesAno AND ",
          "P.mrfMesAno = :NovoMes AND "}},
        {"OperacaoFundos", "", "", "", fev, "",
         {"SELECT DISTINCT OperacaoFundos.entcodigo, #02/01/2024#, OperacaoFundos.funcgc",
          "AND cnpjfie.cnfFimVigencia >= :NovoMes "}},
        {"ValoresBalanDemon", "", "", "", fev, "",
         {"FROM (ValoresBalanDemon", "AND Vigenciacampos.vgcFimVigencia >= :NovoMes and bib_defCampos.quaid in (41) "}},
        {"BensVinculados", "", "", "", fev, "I",
         {"AND Not (imoCodigo Is Null AND entCodigoImovel Is Null) AND (TIPOSBENS.bemIndicador = 'I') And (TIPOSBENS.BemFimVigencia >= :NovoMes)"}},
        {"TransferenciasContratosResseguro", "cx", "ContratosResseguro", "c", fev, "",
         {" SELECT cx.entCodigo, :NovoMes, cx.dirInicioPosse, :NovoMes", " AND cx.crsIDOrigem in ( 1,3 )"}},
    };
    for (const Caso &c : casos) {
        const QStringList cols = QString::fromLatin1(c.tabela) == "TransferenciasContratosResseguro"
            ? QStringList{"entCodigo", "mrfMesAno", "dirInicioPosse", "mrfMesAnoOrigem"}
            : QStringList{"entCodigo", "mrfMesAno", "dirInicioPosse", "dirtipohomologacao"};
        const QString sql = MontaCopiaTabela(QString::fromLatin1(c.tabela) == "OperacaoFundos" ? QStringList{"entcodigo", "mrfmesano", "funcgc"} : cols,
                                             c.tabela, c.alias, c.rel, c.aliasRel, c.novo, "", c.tipo, f);
        // Each expected line must equal a whole line of the statement, so leading and trailing
        // spaces in the expectations matter.
        const QStringList linhas = sql.split('\n');
        for (const QString &l : c.linhas)
            EXPECT_TRUE(linhas.contains(l)) << c.tabela << ": missing line [" << l.toStdString() << "] in\n" << sql.toStdString();
    }
}

using CriaMesTest = BaseTeste;

TEST_F(CriaMesTest, CopyOfTheSecondGenerationMatchesItsSourceRowByRow)
{
    CriacaoMes cm(*con);
    // The requested new month is 2024-02-20, yet every check reads '2024-02-01': the created month
    // falls on the first day.
    cm.CriaMes(pedido("01001", QDate(2024, 2, 20), QDate(2024, 1, 1), Geracao::Segunda, kCaixasSegunda));
    // Every body and member table is kept by company and month: nothing is
    // left out with a notice.
    EXPECT_TRUE(cm.avisos().isEmpty()) << cm.avisos().join('\n').toStdString();

    // Same rows apart from the month, for the registers copied whole.
    struct Tab { const char *tabela, *ordem; int esperado; };
    const Tab tabs[] = {{"Pessoas", "pesID", 3}, {"Dependencias", "depSeq", 2}, {"ParticipacoesAcionarias", "pesIDAcionista", 1}};
    for (const Tab &t : tabs) {
        const auto linhas = [&](const char *mes) {
            db::Query q(con.get());
            // The NOT clause compares the table name as a literal, so it leaves out person 0 only
            // for Pessoas and nothing for the other tables; person 0 is checked on its own below.
            q.setSql(QStringLiteral("SELECT * FROM %1 WHERE entCodigo = '01001' AND mrfMesAno = '%2' AND NOT (%3 = 0 AND '%1' = 'Pessoas') ORDER BY %3")
                         .arg(t.tabela, mes, t.ordem));
            q.open();
            QStringList r;
            for (q.first(); !q.eof(); q.next()) {
                QStringList v;
                // The month column is skipped by name, without regard to case, so only that one
                // column may differ between the two months.
                for (int i = 0; i < q.fieldCount(); ++i)
                    if (q.field(i).name().compare("mrfMesAno", Qt::CaseInsensitive) != 0)
                        v << q.field(i).asString();
                r << v.join('|');
            }
            return r;
        };
        EXPECT_EQ(linhas("2024-01-01"), linhas("2024-02-01")) << t.tabela;
        // Row counts in the new month: 3 people, 2 dependencies and 1 shareholding.
        EXPECT_EQ(conta(*con, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = '01001' AND mrfMesAno = '2024-02-01'").arg(t.tabela)),
                  t.esperado) << t.tabela;
    }

    // The company row: address from the latest row with a group, the
    // registration columns from the source month.
    db::Query e(con.get());
    // The date is written as #month/day/year#, here February 1st, 2024.
    e.setSql("SELECT * FROM Entidades WHERE entCodigo = '01001' AND mrfMesAno = #02/01/2024#");
    e.open();
    ASSERT_EQ(e.recordCount(), 1);
    EXPECT_EQ(e.value("dirSeq").toInt(), 3);
    EXPECT_EQ(e.value("entNumDirAdm").toInt(), 5);
    EXPECT_EQ(e.value("entTelefone").toString(), "2122223333");
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = #02/01/2024#"), 1);

    // Person 0 with its share totals carried over.
    EXPECT_EQ(conta(*con, "SELECT pesQtdTotalOrdinaria FROM Pessoas WHERE entCodigo = '01001' AND mrfMesAno = '2024-02-01' AND pesID = 0"), 1000);

    // Directors: only positions in force, taking-office data left empty from 03/2017.
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Diretores WHERE entCodigo = '01001' AND mrfMesAno = '2024-02-01'"), 1);
    // dirInicioPosse is empty in the second generation for a month after 03/2017, as the Diretores
    // shape above gives.
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Diretores WHERE mrfMesAno = '2024-02-01' AND dirInicioPosse Is Null"), 1);

    // Lines in force only; contracts: by line in force, by group, never finalised.
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM RamosOperacao WHERE mrfMesAno = '2024-02-01'"), 1);
    db::Query c(con.get());
    c.setSql("SELECT crsID FROM ContratosResseguro WHERE mrfMesAno = '2024-02-01' ORDER BY crsID");
    c.open();
    QList<int> ids;
    for (c.first(); !c.eof(); c.next())
        ids << c.field(0).asInteger();
    EXPECT_EQ(ids, (QList<int>{1, 3}));
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM ContratosResseguroRamosSeguros WHERE mrfMesAno = '2024-02-01'"), 1);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM ContratosResseguroResseguradoras WHERE mrfMesAno = '2024-02-01'"), 2);

    // Assets: shares without values, real estate with them, matured bonds
    // gone unless exempt, kinds out of force not copied.
    db::Query b(con.get());
    // bmvID:valuation:unit value, with "-" for NULL; bmvID 3 is not copied at all.
    b.setSql("SELECT bmvID, bmvValorAvaliacao, bmvValorUnitario FROM BensVinculados WHERE mrfMesAno = '2024-02-01' ORDER BY bmvID");
    b.open();
    QStringList bens;
    for (b.first(); !b.eof(); b.next())
        bens << b.field(0).asString() + ":" + (b.field(1).isNull() ? "-" : b.field(1).asString()) + ":"
                    + (b.field(2).isNull() ? "-" : b.field(2).asString());
    EXPECT_EQ(bens, (QStringList{"1:-:-", "2:500:500", "4:-:-", "5:-:-"}));
}

TEST_F(CriaMesTest, AuditorAndManagerBodiesTravelWithTheirMembers)
{
    mesestest::rodaSql(*con, leArquivo(qortest::dataPath("corpos.sql")));
    // One box each: the body row and its members go to the new month, the
    // other months and companies stay as they were.
    struct Caso { const char *caixa, *corpo, *membros, *colunas; } casos[] = {
        {"chkAuditorAtuarial", "auditoratuarial", "MembrosAuditorAtuarial", "pesid & '/' & maaMIBA"},
        {"chkAuditorContabil", "AuditorContabil", "MembrosAuditorContabil", "pesid & '/' & macCRC"},
        {"chkGestorRiscos", "GestorRiscos", "MembrosGestorRiscos", "pesid & '/' & mgrId"},
        {"chkgestorconformidade", "GestorConformidade", "MembrosGestorConformidade", "pesid & '/' & MembrosGestorConformidadeId"},
        {"chkAuditorInterno", "AuditorInterno", "MembrosAuditorInterno", "pesid & '/' & MembrosAuditorInternoId"},
    };
    // Each box creates its own month, from 2024-02 to 2024-06, so the cases don't collide; the
    // lambda's mes parameter is the month text and hides this counter.
    int mes = 2;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caixa);
        const QDate novo(2024, mes++, 1);
        const QByteArray novoTexto = novo.toString(Qt::ISODate).toLatin1();
        const auto linhas = [&](const char *tabela, const char *cols, const char *mes) {
            QStringList r;
            db::Query q(con.get());
            q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE entCodigo = '01001' AND mrfMesAno = '%3' ORDER BY 1").arg(cols, tabela, mes));
            q.open();
            for (q.first(); !q.eof(); q.next())
                r << q.field(0).asString();
            return r;
        };
        // count(*) returns one row holding the number of body rows for January.
        const QStringList corpoOrigem = linhas(c.corpo, "count(*)", "2024-01-01");
        const QStringList membrosOrigem = linhas(c.membros, c.colunas, "2024-01-01");
        ASSERT_EQ(membrosOrigem.size(), 2);
        // Counts members over all companies and months, so the +2 afterwards shows that only the
        // two copied members were added.
        const int total = conta(*con, QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.membros));

        CriacaoMes cm(*con);
        cm.CriaMes(pedido("01001", novo, QDate(2024, 1, 1), Geracao::Segunda, {QString::fromLatin1(c.caixa)}));
        EXPECT_TRUE(cm.avisos().isEmpty()) << cm.avisos().join('\n').toStdString();
        EXPECT_EQ(linhas(c.corpo, "count(*)", novoTexto.constData()), corpoOrigem);
        EXPECT_EQ(linhas(c.membros, c.colunas, novoTexto.constData()), membrosOrigem);
        EXPECT_EQ(conta(*con, QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.membros)), total + 2);
    }
}

TEST_F(CriaMesTest, FirstGenerationRunsEveryCopyStatement)
{
    const QSet<QString> caixas = {"chkCadastro", "chkOperacoes", "chkDadosBasicos", "chkEmpresasColigadas", "chkGruposOpera",
                                  "chkRamos", "chkRegioes", "chkRat", "chkContas", "chkRepresentacao", "chkApolice",
                                  "chkCadPessoas", "chkContatos", "chkAdministradores", "chkDiretor", "chkParticipacoes",
                                  "chkDependencias", "chkOuvidoria", "chkOperacao", "chkCSwaps", "chkCAtivos", "chkCOpcoes",
                                  "chkCOutrosValores", "chkCOutrosValoresD", "chkCadContratos", "chkRating", "chkCartas",
                                  "chkOrganogramas", "chkApoliceEndosso", "chkAdmFundos"};
    CriacaoMes cm(*con);
    cm.CriaMes(pedido("01001", QDate(2024, 2, 1), QDate(2024, 1, 1), Geracao::Primeira, caixas));
    // Unlike the second generation, the first keeps the taking-office data.
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Diretores WHERE mrfMesAno = '2024-02-01' AND dirInicioPosse Is Not Null"), 1);
    EXPECT_GT(cm.comandos().size(), 20);
}

TEST_F(CriaMesTest, DirectCreationTakesTheAddressOfTheLatestRowWithAGroup)
{
    PedidoMes p = pedido("01001", QDate(2024, 6, 1), QDate(2024, 1, 1), Geracao::Segunda, kCaixasSegunda);
    // copiar false makes the month without copying the source registers, as the empty Dependencias
    // shows.
    p.copiar = false;
    CriacaoMes(*con).CriaMes(p);
    db::Query e(con.get());
    e.setSql("SELECT * FROM Entidades WHERE entCodigo = '01001' AND mrfMesAno = #06/01/2024#");
    e.open();
    EXPECT_EQ(e.value("entEndereco").toString(), "Rua A, 1");
    EXPECT_EQ(e.value("entAbRamo").toString(), "S");
    EXPECT_EQ(e.value("entCGC").toString(), "11222333000181");
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = '2024-06-01'"), 0);
    // Person 0 takes activity and state of the company's own person.
    EXPECT_EQ(con->scalar("SELECT aecCodigo FROM Pessoas WHERE entCodigo = '01001' AND mrfMesAno = '2024-06-01' AND pesID = 0").toString(),
              con->scalar("SELECT aecCodigo FROM Pessoas WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01' AND pesID = 0").isNull()
                  ? QString("063")
                  : con->scalar("SELECT aecCodigo FROM Pessoas WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01' AND pesID = 0").toString());
}

TEST_F(CriaMesTest, NewCompanyGetsItsOwnPersonAndDefaults)
{
    // No source month (an invalid QDate) and no boxes: a company with no months of its own.
    PedidoMes p = pedido("01999", QDate(2024, 3, 1), QDate(), Geracao::Segunda, {});
    p.copiar = false;
    p.nome = "Nova Seguradora";
    CriacaoMes(*con).CriaMes(p);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM ListaEntidades WHERE entCodigo = '01999'"), 1);
    EXPECT_EQ(conta(*con, "SELECT dirSeq FROM Entidades WHERE entCodigo = '01999'"), 0);
    EXPECT_EQ(con->scalar("SELECT aecCodigo FROM Pessoas WHERE entCodigo = '01999' AND pesID = 0").toString(), "063");
    EXPECT_EQ(conta(*con, "SELECT paisID FROM Pessoas WHERE entCodigo = '01999' AND pesID = 0"), 29);
}

TEST_F(CriaMesTest, BadInputWritesNothing)
{
    const QString antes = dump(*con);
    struct Caso { QString ent; QDate mes; };
    // Each case must throw EQorError: a four-character code, a code with a letter, and a month the
    // company already has.
    const Caso casos[] = {{"1234", QDate(2024, 2, 1)}, {"12a45", QDate(2024, 2, 1)}, {"01001", QDate(2024, 1, 1)}};
    for (const Caso &c : casos) {
        PedidoMes p = pedido(c.ent, c.mes, QDate(2023, 12, 1), Geracao::Segunda, kCaixasSegunda);
        EXPECT_THROW(CriacaoMes(*con).CriaMes(p), EQorError) << c.ent.toStdString();
    }
    // The whole-database dump is unchanged, so nothing was written before the check threw.
    EXPECT_EQ(antes, dump(*con));
}

TEST_F(CriaMesTest, FailureInTheMiddleLeavesNoHalfMadeMonth)
{
    // A trigger aborts every insert into Dependencias, making the creation fail after the earlier
    // tables have been copied.
    mesestest::rodaSql(*con, "CREATE TRIGGER falha BEFORE INSERT ON Dependencias BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;");
    const QString antes = dump(*con);
    try {
        CriacaoMes(*con).CriaMes(pedido("01001", QDate(2024, 2, 1), QDate(2024, 1, 1), Geracao::Segunda, kCaixasSegunda));
        FAIL() << "a failed creation must be reported";
    } catch (const EQorError &) {
        FAIL() << "not an input error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().startsWith("Não foi possível criar o novo mês.")) << e.message().toStdString();
    }
    EXPECT_EQ(antes, dump(*con));
    // The failure also leaves no transaction open on the connection.
    EXPECT_FALSE(con->inTransaction());
}

TEST_F(CriaMesTest, CancelRollsBack)
{
    const QString antes = dump(*con);
    int passos = 0;
    Progresso prog;
    // The cancel callback answers true from its sixth call on, so the creation stops after five
    // steps and must roll back.
    prog.cancelar = [&] { return ++passos > 5; };
    EXPECT_THROW(CriacaoMes(*con, prog).CriaMes(pedido("01001", QDate(2024, 2, 1), QDate(2024, 1, 1), Geracao::Segunda, kCaixasSegunda)),
                 ECancelado);
    EXPECT_EQ(antes, dump(*con));
}

TEST_F(CriaMesTest, SourceMonthAndTypedMonth)
{
    EXPECT_EQ(MesOrigem(*con, "01001", QDate(2024, 2, 1)), QDate(2024, 1, 1));
    // For June 2023 the source found is December 2023, a later month, so MesOrigem does not look
    // only at earlier months.
    EXPECT_EQ(MesOrigem(*con, "01001", QDate(2023, 6, 1)), QDate(2023, 12, 1));
    EXPECT_FALSE(MesOrigem(*con, "09999", QDate(2023, 6, 1)).isValid());
    EXPECT_TRUE(MesSegueOrigem(QDate(2024, 2, 1), QDate(2024, 1, 1)));
    // Consecutive months follow each other; a two-month gap does not.
    EXPECT_FALSE(MesSegueOrigem(QDate(2024, 3, 1), QDate(2024, 1, 1)));
    struct Digitado { const char *texto; QDate mes; } digitados[] = {
        {"05/14", QDate(2014, 5, 1)}, {"05/97", QDate(2097, 5, 1)}, {"05/98", QDate(1998, 5, 1)},
        {"05/99", QDate(1999, 5, 1)}, {"05/1998", QDate(1998, 5, 1)}, {"5/2020", QDate(2020, 5, 1)},
    };
    for (const Digitado &d : digitados)
        EXPECT_EQ(LeMesDigitado(QString::fromLatin1(d.texto)), d.mes) << d.texto;
    EXPECT_THROW(LeMesDigitado("13/2020"), EQorError);
    // An out-of-range month and a blank mask are both input errors.
    EXPECT_THROW(LeMesDigitado("  /    "), EQorError);
}

TEST_F(CriaMesTest, NewCompanyChecks)
{
    struct Caso { QString cod, nome, cnpj, campo; };
    const Caso casos[] = {{"", "X", "11222333000181", "txtCodigo"},
                          {"123", "X", "11222333000181", "txtCodigo"},
                          {"0100-1", "X", "11222333000181", "txtCodigo"}, // already in the database
                          {"1234-5", "", "11222333000181", "txtNome"},
                          {"1234-5", "X", "", "txtCGC"},
                          {"1234-5", "X", "11222333000100", "txtCGC"}};
    for (const Caso &c : casos) {
        QString campo;
        // On each rejection, campo receives the name of the field to focus: code, name or CGC.
        EXPECT_THROW(ValidaNovaEmpresa(con.get(), c.cod, c.nome, c.cnpj, &campo), EQorError) << c.cod.toStdString();
        EXPECT_EQ(campo, c.campo) << c.cod.toStdString();
    }
    // Valid data passes without a field pointer.
    EXPECT_NO_THROW(ValidaNovaEmpresa(con.get(), "1234-5", "X", "11222333000181"));
}

TEST_F(CriaMesTest, ContractPremiumsAndGuaranteesCopyInBothGenerations)
{
    // Premium and guarantee numbers are drawn over the whole table, so the
    // copy keeps them and only the month tells the rows apart.
    mesestest::rodaSql(*con, QStringLiteral(
        "INSERT INTO ContratosResseguroPremios (entCodigo, mrfMesAno, crsID, crpID, crpValor, crpData, tppID) VALUES\n"
        "  ('01001', '2024-01-01', 1, 7, 1000, '2024-01-10', 1), ('01001', '2024-01-01', 1, 8, 250, '2024-01-20', 2);\n"
        "INSERT INTO ProvisoesGarantidas (PRCID, ENTCODIGO, MRFMESANO, RSGID, PRCTIPO, PRCVALOR) VALUES\n"
        "  (4, '01001', '2024-01-01', 10, 'C', 300), (5, '01001', '2024-01-01', 10, 'D', 150);\n"));
    const auto linhas = [&](const char *sql, const QDate &mes) {
        db::Query q(con.get());
        q.setSql(QString::fromLatin1(sql));
        // The month goes in as a date-time parameter so the same query reads either month.
        q.setParam(QStringLiteral("Mes"), mes, ftDateTime);
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.field(0).asString() + QLatin1Char(':') + q.field(1).asString();
        return r;
    };
    const char *premios = "SELECT crpID, crpValor FROM ContratosResseguroPremios WHERE entCodigo = '01001' AND mrfMesAno = :Mes ORDER BY crpID";
    const char *garantias = "SELECT PRCID, PRCVALOR FROM ProvisoesGarantidas WHERE ENTCODIGO = '01001' AND MRFMESANO = :Mes ORDER BY PRCID";
    const QDate jan(2024, 1, 1);

    struct Caso { Geracao g; QDate mes; QSet<QString> caixas; bool garantias; } casos[] = {
        {Geracao::Primeira, QDate(2024, 2, 1), {"chkRamos", "chkOperacao", "chkCadContratos", "chkCartas"}, true},
        // The second generation carries no letters of credit.
        {Geracao::Segunda, QDate(2024, 3, 1), {"chkRamos", "chkOperacao", "chkCadContratos"}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.g));
        CriacaoMes cm(*con);
        ASSERT_NO_THROW(cm.CriaMes(pedido("01001", c.mes, jan, c.g, c.caixas)));
        EXPECT_EQ(linhas(premios, c.mes), linhas(premios, jan));
        EXPECT_EQ(linhas(garantias, c.mes), c.garantias ? linhas(garantias, jan) : QStringList());
    }
    // The source month still holds its two premiums after both creations.
    EXPECT_EQ(linhas(premios, jan), (QStringList{"7:1000", "8:250"}));
}

// The asset boxes are copied table by table in one statement each: the new
// month gets exactly the rows that one copy per ticked box (and the clean-up
// after each) gave, whatever boxes are ticked.
TEST_F(CriaMesTest, CombinedAssetCopyGivesTheRowsOfOneCopyPerBox)
{
    mesestest::rodaSql(*con, QStringLiteral(
        "INSERT INTO TiposBens (bemCodigo, bemNome, bemIndicador, bemInicioVigencia, bemFimVigencia) VALUES "
        "  ('9005', 'Outras', 'O', '2000-01-01', '2999-12-01'), ('9006', 'Derivativo', 'M', '2000-01-01', '2999-12-01');\n"
        "INSERT INTO CNPJFIE (entCodigo, cnpjFundo, cnfInicioVigencia, cnfFimVigencia) VALUES "
        "  ('01001', '11111111000111', '2000-01-01', '2999-12-01');\n"
        "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, bmvValorAvaliacao, "
        "  bmvValorUnitario, bmvQuantidade, bmvDataVencimento, imoCodigo, funCGC) VALUES "
        "  ('01001', '2024-01-01', 20, 'L', '9001', 1, 1, 1, NULL, NULL, NULL),"
        "  ('01001', '2024-01-01', 11, 'L', '9003', 2, 2, 1, NULL, 8, NULL),"
        "  ('01001', '2024-01-01', 12, 'L', '9005', 3, 3, 1, '2024-01-20', NULL, NULL),"
        "  ('01001', '2024-01-01', 13, 'T', '9006', 4, 4, 1, '2024-01-20', NULL, NULL),"
        "  ('01001', '2024-01-01', 14, 'T', '9001', 5, 5, 1, '2024-01-20', NULL, NULL),"
        "  ('01001', '2024-01-01', 15, '4', '9002', 6, 6, 1, '2024-01-20', NULL, '11111111000111'),"
        "  ('01001', '2024-01-01', 16, '4', '9002', 7, 7, 1, '2030-01-20', NULL, '11111111000111'),"
        "  ('01001', '2024-01-01', 17, '5', '9005', 8, 8, 1, NULL, NULL, '99999999000199'),"
        "  ('01001', '2024-01-01', 18, 'F', '9005', 9, 9, 1, NULL, NULL, NULL),"
        "  ('01001', '2024-01-01', 19, 'A', '9002', 10, 10, 1, NULL, NULL, NULL);\n"
        "INSERT INTO BensAtivosFIE (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, funCGC, bemCodigo, "
        "  bmvValorAvaliacao) VALUES "
        "  ('01001', '2024-01-01', 1, '0', '11111111000111', '9001', 11),"
        "  ('01001', '2024-01-01', 2, '0', '11111111000111', '9005', 12),"
        "  ('01001', '2024-01-01', 3, '1', '11111111000111', '9002', 13);\n"
        "INSERT INTO ValoresResOutros (entCodigo, mrfMesAno, tpcodigo, entcodigofun, funcgc, cmpID, vdrValor) VALUES "
        "  ('01001', '2024-01-01', 10, '00000', '1', 5, 1.5), ('01001', '2024-01-01', 12, '00000', '1', 5, 2.5),"
        "  ('01001', '2024-01-01', 15, '00000', '1', 5, 3.5);\n"));

    // The boxes of the cases as the dialog runs them, in its order; each case
    // creates a month of its own.
    struct Caixa {
        // A null operations list stands for kListaFundos; semValores excludes unit value and
        // valuation from the copy.
        const char *caixa, *tabela, *operacoes, *tipo;
        bool semValores;
    };
    const QString fundos = kListaFundos;
    const Caixa todas[] = {
        {"chkBensImoveis", "BensVinculados", "'S'", "I", false},   {"chkBensAcoes", "BensVinculados", "'S'", "A", true},
        {"chkBensTitulos", "BensVinculados", "'S'", "T", true},    {"chkBensOutras", "BensVinculados", "'S'", "O", true},
        {"ChkImoveisLivres", "BensVinculados", "'L'", "I", false}, {"ChkAcoesLivres", "BensVinculados", "'L'", "A", true},
        {"ChkTitulosLivres", "BensVinculados", "'L'", "T", true},  {"ChkOutrasLivres", "BensVinculados", "'L'", "O", true},
        {"ChkTotaisAcoes", "BensVinculados", "'T'", "A", true},    {"ChkTotaisTitulos", "BensVinculados", "'T'", "T", true},
        {"ChkTotaisOutras", "BensVinculados", "'T'", "O", true},   {"chkCSwaps", "BensVinculados", "'F'", "O", false},
        {"chkCAtivos", "BensVinculados", "'A'", "T", true},        {"chkCOutrosValores", "ValoresResOutros", "10", "", false},
        {"chkCOutrosValoresB", "ValoresResOutros", "12", "", false}, {"ChkFundosAcoes", "BensVinculados", nullptr, "A", true},
        {"ChkFundosTitulos", "BensVinculados", nullptr, "T", true}, {"ChkFundosOutras", "BensVinculados", nullptr, "O", true},
        {"chkFiesAcoes", "BensAtivosFIE", " '0' ", "A", true},     {"chkFiesOutras", "BensAtivosFIE", " '0' ", "O", true},
    };
    struct Caso {
        Geracao geracao;
        QDate novo;
        QSet<QString> caixas;
    } casos[] = {
        {Geracao::Segunda, QDate(2024, 2, 1),
         {"chkBensImoveis", "chkBensAcoes", "chkBensTitulos", "chkBensOutras", "ChkImoveisLivres", "ChkAcoesLivres",
          "ChkTitulosLivres", "ChkOutrasLivres", "ChkTotaisAcoes", "ChkTotaisTitulos", "ChkTotaisOutras",
          "ChkFundosAcoes", "ChkFundosTitulos", "ChkFundosOutras", "chkFiesAcoes", "chkFiesOutras"}},
        {Geracao::Segunda, QDate(2024, 3, 1), {"chkBensAcoes", "ChkTotaisTitulos", "ChkFundosOutras"}},
        {Geracao::Segunda, QDate(2025, 2, 1), {"ChkTotaisOutras", "chkFiesOutras", "ChkOutrasLivres"}},
        {Geracao::Primeira, QDate(2024, 4, 1),
         {"chkBensImoveis", "chkCSwaps", "chkCAtivos", "chkCOutrosValores", "chkCOutrosValoresB", "ChkTotaisAcoes"}},
    };
    const QDate origem(2024, 1, 1);
    // Reads all three asset tables for one month through a positional ISO date parameter, ordered
    // by the first six columns, with NULL written as <null> so it is not confused with an empty
    // string.
    auto linhas = [&](const QDate &novo) {
        QStringList r;
        for (const char *t : {"BensVinculados", "BensAtivosFIE", "ValoresResOutros"})
            for (const auto &l : con->selectNative(QStringLiteral("SELECT * FROM %1 WHERE mrfMesAno = ? ORDER BY 1, 2, 3, 4, "
                                                                  "5, 6")
                                                       .arg(QLatin1String(t)),
                                                   {novo.toString(Qt::ISODate)})
                                     .rows) {
                QStringList v;
                for (const QVariant &x : l)
                    v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
                r << QLatin1String(t) + QLatin1Char(':') + v.join(QLatin1Char('|'));
            }
        return r;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringList(c.caixas.values()).join(',').toStdString());
        QStringList esperado;
        {
            // The reference rows come from one CopiaTabela call per ticked box, in the order of
            // todas, inside a transaction that is undone when the block ends.
            db::Transaction tr(*con);
            CriacaoMes uma(*con);
            uma.filtros().geracao = c.geracao;
            for (const Caixa &x : todas) {
                if (!c.caixas.contains(QString::fromLatin1(x.caixa)))
                    continue;
                uma.filtros().operacoes = x.operacoes ? QString::fromLatin1(x.operacoes) : fundos;
                uma.CopiaTabela(QString::fromLatin1(x.tabela), QString(), QString(), QString(), QStringLiteral("01001"),
                                origem, c.novo, x.semValores ? QStringLiteral("bmvValorUnitario,bmvValorAvaliacao") : QString(),
                                QString::fromLatin1(x.tipo));
            }
            esperado = linhas(c.novo);
        } // rolled back
        // Confirms the rollback removed the reference rows before the real creation of the same
        // month.
        ASSERT_EQ(conta(*con, QStringLiteral("SELECT COUNT(*) FROM BensVinculados WHERE mrfMesAno = '%1'")
                                  .arg(c.novo.toString(Qt::ISODate))),
                  0);
        CriacaoMes cm(*con);
        cm.CriaMes(pedido("01001", c.novo, origem, c.geracao, c.caixas));
        EXPECT_EQ(linhas(c.novo), esperado);
        // Guards that each case copies something, since two empty lists would match trivially.
        EXPECT_FALSE(esperado.isEmpty());
    }
}
