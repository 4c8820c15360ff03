// The company and month choice, the company name change and the quadro
// export to a workbook, on a copy of the fixture database.

#include "MenuTestUtil.h"
#include "framework/Selecao.h"

#include "app/MenuModelComandos.h"
#include "app/MenuModelExcel.h"
#include "app/ui/NomeEmpresa.h"
#include "app/ui/Referencia.h"
#include "framework/Settings.h"
#include "framework/ui/QorContext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include <unzip.h>

using namespace qor;

namespace {

// First-of-month dates stand for reference months. January 2024 is the fixture's month, and
// December 2023 is the one mesAnterior adds.
const QDate kJan24(2024, 1, 1);
const QDate kDez23(2023, 12, 1);

// Runs SQL directly through Qt on the connection's database. On failure it stops the test,
// reporting the statement and Qt's error text.
void raw(db::Connection &c, const QString &sql)
{
    QSqlQuery q(c.qtDatabase());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << " " << q.lastError().text().toStdString();
}

// A December 2023 copy of the insurer's rows, to prove other months stay.
void mesAnterior(db::Connection &c)
{
    // For each table, copies 01001's rows to a temp table, moves them to December 2023 and inserts
    // them back, so 01001 ends up with two months.
    for (const char *t : {"Entidades", "Pessoas"}) {
        const QString tab = QString::fromLatin1(t);
        raw(c, QStringLiteral("CREATE TEMP TABLE tmp%1 AS SELECT * FROM %1 WHERE entCodigo = '01001'").arg(tab));
        raw(c, QStringLiteral("UPDATE tmp%1 SET mrfMesAno = '2023-12-01'").arg(tab));
        raw(c, QStringLiteral("INSERT INTO %1 SELECT * FROM tmp%1").arg(tab));
    }
}

// Installs a recorder for the select-company-and-month callback. It logs "code@ISO date" and also
// writes the shared selection. The destructor clears this callback and the new-company, new-month
// and end-program callbacks, so none leaks into the next test.
struct Selecoes {
    Selecoes()
    {
        DefineSelecionaEmpresaMes([this](const QString &e, const QDate &m) {
            chamadas << e + QLatin1Char('@') + m.toString(Qt::ISODate);
            qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada = e; });
            qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = m; });
        });
    }
    ~Selecoes()
    {
        DefineSelecionaEmpresaMes({});
        DefineNovaEmpresa({});
        DefineNovoMes({});
        DefineFinalizaSistema({});
    }
    QStringList chamadas;
};

// Members are built in order: the fixture database, then the callbacks, then msgs, where tests
// queue answers and read the texts shown.
class Dialogos : public ::testing::Test {
protected:
    menutest::BaseFixture base;
    Selecoes sel;
    RecordingMessageService msgs;
};

} // namespace

TEST_F(Dialogos, ChoiceListsCompaniesByNameAndPreselectsTheSelection)
{
    mesAnterior(*base.conexao);
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada = QStringLiteral("11001"); });
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = kJan24; });
    TfrmReferencia f;
    f.Carrega();
    // Seven companies are sorted by name, so item 0 is the first name alphabetically. The current
    // item follows the selected code: 11001 is shown as "1100-1", its first four digits, a hyphen,
    // then the last digit.
    ASSERT_EQ(f.cmbEntidade->count(), 7);
    EXPECT_EQ(f.cmbEntidade->itemText(0), QStringLiteral("2100-1 - Capitalização Teste S.A."));
    EXPECT_EQ(f.cmbEntidade->currentText(), QStringLiteral("1100-1 - Previdência Teste"));
    EXPECT_EQ(f.cmbMes->currentText(), QStringLiteral("01/2024"));

    // A company without the selected month starts at its earliest month.
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(2022, 5, 1); });
    // With May 2022 selected and 01001 having only December 2023 and January 2024, the list holds
    // two months and the earliest is chosen.
    f.SelecionaEmpresa(QStringLiteral("01001"));
    EXPECT_EQ(f.cmbMes->count(), 2);
    EXPECT_EQ(f.mesSelecionado(), kDez23);

    // OK reports the choice once through the callback and saves company and month to settings, the
    // month as MM/yyyy.
    f.btnOkClick();
    EXPECT_EQ(sel.chamadas, QStringList{QStringLiteral("01001@2023-12-01")});
    EXPECT_EQ(settings::LeEmpresa(), QStringLiteral("01001"));
    EXPECT_EQ(settings::LeMesAno(), QStringLiteral("12/2023"));
    EXPECT_EQ(f.modalResult(), mrOk);
}

TEST_F(Dialogos, ChoiceRefusesMissingCompanyOrMonthWithoutWriting)
{
    // The new-company callback answers for the dialog with a fixed code, name and CNPJ.
    DefineNovaEmpresa([](QString &c, QString &n, QString &cnpj) {
        c = QStringLiteral("09999");
        n = QStringLiteral("Empresa Nova S.A.");
        cnpj = QStringLiteral("11222333000181");
        return true;
    });
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada.clear(); });
    TfrmReferencia f;
    f.Carrega();
    // With the selection cleared, nothing is preselected.
    EXPECT_EQ(f.cmbEntidade->currentIndex(), -1);
    struct Case { const char *passo; QString msg; };
    try {
        f.btnOkClick();
        FAIL() << "no company";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Selecione uma empresa"));
    }
    // The added company is selected at once but has no month, so the next OK fails on the month.
    f.btnIncluiEntidadeClick();
    EXPECT_EQ(f.codigoSelecionado(), QStringLiteral("09999"));
    EXPECT_EQ(f.cmbEntidade->currentText(), QStringLiteral("0999-9 - Empresa Nova S.A."));
    try {
        f.btnOkClick();
        FAIL() << "no month";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Selecione um mês de referência"));
    }
    // Neither refusal reached the callback or the settings.
    EXPECT_TRUE(sel.chamadas.isEmpty());
    EXPECT_TRUE(settings::LeEmpresa().isEmpty());
}

TEST_F(Dialogos, NewMonthDialogGenerationFollowsTheSelectedMonth)
{
    QList<int> geracoes;
    // Records the generation number it receives and always answers January 2024.
    DefineNovoMes([&](const QString &codigo, const QString &, const QString &, int g, QDate &mes) {
        geracoes << g;
        EXPECT_EQ(codigo, QStringLiteral("01001"));
        mes = kJan24;
        return true;
    });
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada = QStringLiteral("01001"); });
    // A new dialog is built on each pass. Per the list below, April 2014 gives generation 1, May
    // 2014 gives 2 and an invalid month gives 1.
    for (const QDate &m : {QDate(2014, 4, 1), QDate(2014, 5, 1), QDate()}) {
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = m; });
        TfrmReferencia f;
        f.Carrega();
        f.SelecionaEmpresa(QStringLiteral("01001"));
        f.btnIncluiMesClick();
        EXPECT_EQ(f.mesSelecionado(), kJan24);
    }
    EXPECT_EQ(geracoes, (QList<int>{1, 2, 1}));
}

TEST_F(Dialogos, ForcedChoiceAsksBeforeEndingTheProgram)
{
    int finalizou = 0;
    DefineFinalizaSistema([&] { ++finalizou; });
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada = QStringLiteral("01001"); });
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = kJan24; });
    auto *f = new TfrmReferencia;
    f->setForced(true);
    f->ensureLoaded();
    f->show();
    // The queued No makes Close refuse: the form stays visible and the end-program callback does
    // not run.
    msgs.queueAnswer(MsgResult::No);
    EXPECT_FALSE(f->Close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Deseja finalizar o sistema?")});
    EXPECT_EQ(finalizou, 0);
    // Yes lets it close, runs the callback once and sets the static FinalizacaoPedida flag.
    msgs.queueAnswer(MsgResult::Yes);
    EXPECT_TRUE(f->Close());
    EXPECT_EQ(finalizou, 1);
    EXPECT_TRUE(TfrmReferencia::FinalizacaoPedida());

    // Optional mode: closing asks nothing.
    msgs.clear();
    // Without setForced, closing shows no question.
    auto *g = new TfrmReferencia;
    g->ensureLoaded();
    g->show();
    EXPECT_TRUE(g->Close());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(Dialogos, NameChangeTouchesOneMonthAndItsCompanyPerson)
{
    mesAnterior(*base.conexao);
    db::Connection &c = *base.conexao;
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada = QStringLiteral("01001"); });
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = kJan24; });
    TfrmMudaNome f;
    ASSERT_TRUE(f.Carrega());
    EXPECT_EQ(f.txtNome->text(), QStringLiteral("Seguradora Teste S.A."));

    // Joins the name, the company person's legal name and the CNPJ for 01001 in one month with
    // '|', so one comparison checks all three.
    auto nomes = [&](const QDate &m) {
        return c.scalar(QStringLiteral("SELECT entNome FROM Entidades WHERE entCodigo = '01001' AND mrfMesAno = :m"),
                        {{QStringLiteral("m"), m}}).toString()
             + QLatin1Char('|')
             + c.scalar(QStringLiteral("SELECT pesRazaoSocial FROM Pessoas WHERE entCodigo = '01001' AND pesID = 0 AND mrfMesAno = :m"),
                        {{QStringLiteral("m"), m}}).toString()
             + QLatin1Char('|')
             + c.scalar(QStringLiteral("SELECT pesCPFCGC FROM Pessoas WHERE entCodigo = '01001' AND pesID = 0 AND mrfMesAno = :m"),
                        {{QStringLiteral("m"), m}}).toString();
    };
    const QString antes = nomes(kJan24);

    // Blank CNPJ: nothing; invalid CNPJ: the edit's message, nothing written.
    f.txtNome->setText(QStringLiteral("Nova Seguradora S.A."));
    f.txtCGC->clear();
    // A blank CNPJ makes OK return false without throwing or writing.
    EXPECT_FALSE(f.btnOkClick());
    f.txtCGC->setText(QStringLiteral("11.222.333/0001-80"));
    try {
        // A CNPJ with a wrong check digit throws the edit's message before anything is written.
        f.btnOkClick();
        FAIL() << "invalid CNPJ accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("CNPJ inválido."));
    }
    EXPECT_EQ(nomes(kJan24), antes);
    EXPECT_TRUE(sel.chamadas.isEmpty());

    f.txtCGC->setText(QStringLiteral("11.444.777/0001-61"));
    EXPECT_TRUE(f.btnOkClick());
    // The CNPJ is stored as digits only, and the December copy is unchanged.
    EXPECT_EQ(nomes(kJan24), QStringLiteral("Nova Seguradora S.A.|Nova Seguradora S.A.|11444777000161"));
    EXPECT_EQ(nomes(kDez23), antes);
    // A successful change reselects the same company and month through the callback.
    EXPECT_EQ(sel.chamadas, QStringList{QStringLiteral("01001@2024-01-01")});
}

TEST_F(Dialogos, NameChangeRefusesAnEmptyNameClosesOnEscAndLeavesTheRegistry)
{
    db::Connection &c = *base.conexao;
    selecao().altera([](EstadoSelecao &s) {
        s.EmpresaSelecionada = QStringLiteral("01001");
        s.MesReferenciaSelecionado = kJan24;
    });
    {
        TfrmMudaNome f;
        ASSERT_TRUE(f.Carrega());
        // A name made only of blanks counts as empty.
        f.txtNome->setText(QStringLiteral("   "));
        f.txtCGC->setText(QStringLiteral("11.444.777/0001-61"));
        try {
            f.btnOkClick();
            FAIL() << "empty name accepted";
        } catch (const EQorError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(kMsgNomeVazio));
        }
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT entNome FROM Entidades WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01'")).toString(),
                  QStringLiteral("Seguradora Teste S.A."));
        EXPECT_TRUE(sel.chamadas.isEmpty());
    }

    // From the menu: Esc closes the dialog, and once closed it is no longer an
    // open window (a later backup would ask to close it).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Counted after pending deletions are processed, so forms already closed are left out of the
    // baseline.
    const int abertas = QuantidadeFormsAbertos();
    bool viu = false;
    // Queued before Abre, so it runs while the dialog is open. It checks that the dialog counts as
    // one more open form, then sends Esc to it.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TfrmMudaNome *>(w); f && f->isVisible()) {
                viu = QuantidadeFormsAbertos() == abertas + 1;
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(f, &esc);
            }
    });
    TfrmMudaNome::Abre();
    // Processes the closed dialog's deferred delete, so the count returns to the baseline.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viu);
    EXPECT_EQ(QuantidadeFormsAbertos(), abertas);
    EXPECT_TRUE(sel.chamadas.isEmpty());
}

TEST_F(Dialogos, NameChangeIsAllOrNothing)
{
    db::Connection &c = *base.conexao;
    // A trigger aborts any update of Entidades, so the change fails partway through.
    raw(c, QStringLiteral("CREATE TRIGGER trvEnt BEFORE UPDATE ON Entidades BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    EXPECT_THROW(menu::MudaNomeEmpresa(c, QStringLiteral("01001"), kJan24, QStringLiteral("X"), QStringLiteral("11444777000161")),
                 std::exception);
    // After the failure no transaction is left open, and the company person's name in Pessoas is
    // unchanged.
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT pesRazaoSocial FROM Pessoas WHERE entCodigo = '01001' AND pesID = 0")).toString(),
              QStringLiteral("Seguradora Teste S.A."));
}

namespace {
// Reads one entry of the zip file as UTF-8 text. A file that cannot be opened or an absent entry
// gives an empty string.
QString lerEntrada(const QString &zip, const char *nome)
{
    unzFile z = unzOpen64(zip.toLocal8Bit().constData());
    if (!z)
        return QString();
    QByteArray data;
    if (unzLocateFile(z, nome, 0) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        char buf[4096];
        int n;
        // Reads 4 KB at a time until unzReadCurrentFile returns 0 at the end or a negative error.
        while ((n = unzReadCurrentFile(z, buf, sizeof buf)) > 0)
            data.append(buf, n);
        unzCloseCurrentFile(z);
    }
    unzClose(z);
    return QString::fromUtf8(data);
}
} // namespace

TEST_F(Dialogos, CreditRiskExportListsFieldsInForceEvenWithoutValues)
{
    db::Connection &c = *base.conexao;
    // Quadro 363 is in force for every month used here. It has three fields, but CR2C's validity
    // ends in December 2020, so January 2024 lists only A and B.
    raw(c, QStringLiteral("INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia, quaOrdem) "
                          "VALUES (363, 2, '2000-01-01', '2999-12-01', 900)"));
    raw(c, QStringLiteral("INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, "
                          "cmpObrigatorio, cmpHelpText, cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES "
                          "(9802, 'CR2B', 'Exposição B', 2, 363, 'ValoresCACred2', 0, 0, NULL, 0, 0, 2), "
                          "(9801, 'CR2A', 'Exposição A', 1, 363, 'ValoresCACred2', 0, 0, NULL, 0, 0, 2), "
                          "(9803, 'CR2C', 'Extinta', 3, 363, 'ValoresCACred2', 0, 0, NULL, 0, 0, 2)"));
    raw(c, QStringLiteral("INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
                          "(9801, '2000-01-01', '2999-12-01', 1), (9802, '2000-01-01', '2999-12-01', 2), "
                          "(9803, '2000-01-01', '2020-12-01', 3)"));

    // With no values stored, both fields are still listed, ordered by number, and their values are
    // null.
    QList<menu::LinhaExcel> l = menu::DadosExportacaoExcel(c, QStringLiteral("01001"), kJan24, 363);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].titulo, QStringLiteral("Exposição A"));
    EXPECT_TRUE(l[0].valor.isNull());

    raw(c, QStringLiteral("INSERT INTO ValoresCACred2 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES ('01001', '2024-01-01', 9802, 1234.5)"));
    // A value stored for company 11001 must not show for 01001, so A stays null while B gets
    // 1234.5.
    raw(c, QStringLiteral("INSERT INTO ValoresCACred2 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES ('11001', '2024-01-01', 9801, 7)"));
    l = menu::DadosExportacaoExcel(c, QStringLiteral("01001"), kJan24, 363);
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].valor.isNull());
    EXPECT_DOUBLE_EQ(l[1].valor.toDouble(), 1234.5);

    // Another company's code never reaches the statement as text.
    EXPECT_TRUE(menu::DadosExportacaoExcel(c, QStringLiteral("0' OR '1'='1"), kJan24, 363)[1].valor.isNull());

    qortest::ScratchDir dir;
    const QString arq = dir.file(QStringLiteral("q90.xlsx"));
    // The code is passed already formatted as "0100-1".
    ASSERT_TRUE(menu::GravaPlanilhaExcel(arq, QStringLiteral("0100-1"), QStringLiteral("Seguradora Teste S.A."),
                                         QStringLiteral("01/2024"), 363, l));
    const QString strings = lerEntrada(arq, "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains(QStringLiteral("Empresa: 0100-1 - Seguradora Teste S.A.")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Mês de referencia: 01/2024")));
    EXPECT_TRUE(strings.contains(menu::TituloQuadroExcel(363)));
    EXPECT_TRUE(strings.contains(QStringLiteral("Nome da Conta")));
    // The workbook must name its sheet Plan1.
    const QString plan = QStringLiteral("name=\"Plan1\"");
    EXPECT_TRUE(lerEntrada(arq, "xl/workbook.xml").contains(plan));
    const QString sheet = lerEntrada(arq, "xl/worksheets/sheet1.xml");
    // The missing value is written as the number 0 in the value column.
    const QString zero = QStringLiteral("<c r=\"B6\" s=\"2\"><v>0</v></c>");
    EXPECT_TRUE(sheet.contains(zero)) << sheet.toStdString();
    // The stored value is written as a number cell.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234.5</v>")));
}
