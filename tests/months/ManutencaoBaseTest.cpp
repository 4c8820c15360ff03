// The year export and import window over a scratch database: the refusals,
// a year moved out and back, the selection moved off an exported month, and
// the overwrite question.

#include "MesesTestUtil.h"
#include "framework/Selecao.h"
#include "app/months/Backup.h"
#include "app/months/ui/Backup.h"
#include "app/months/ui/ManutencaoBase.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

using namespace qor;
using namespace qor::meses;
using mesestest::conta;
using mesestest::dump;
using mesestest::rodaSql;

namespace {

using mesestest::kHoje;

// Cuts the CONSTS section out of a dump, from its "## CONSTS" header up to the next "## " header,
// so two dumps can be compared without the version stamp the export writes there.
QString semConsts(QString d)
{
    const int i = d.indexOf("## CONSTS\n");
    // The search starts three characters past the CONSTS header so that header's own "## " is
    // skipped: with the header at 120, the next one is looked for from 123.
    const int j = d.indexOf("## ", i + 3);
    return d.remove(i, j - i);
}

// The scratch database from BaseTeste becomes the selected connection, with company 01001 and
// month 01/2024 selected, and every selection change the window makes is recorded.
class ManutencaoBaseTest : public mesestest::BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = con.get(); });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada = "01001"; });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(2024, 1, 1); });
        // The window reports a moved selection through this hook, and each call is stored as
        // "company/yyyy-MM-dd". A test reads "01001/2024-01-01" when the selection went to January
        // 2024 and an empty list when it stayed.
        TFrmManutencaoBase::DefineSelecaoEmpresaMes([this](const QString &e, const QDate &m) {
            selecoes << e + "/" + m.toString(Qt::ISODate);
        });
    }
    void TearDown() override
    {
        // Hooks and selection are process-wide, so they are cleared here; otherwise a later test
        // would still see this test's file chooser, selection hook and connection.
        DefineEscolheArquivo({});
        TFrmManutencaoBase::DefineSelecaoEmpresaMes({});
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada.clear(); });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(); });
    }
    // Each window gets the shared template and the fixed day kHoje, so the export file and the
    // maintenance copies carry 20240502 in their names whatever the clock says.
    std::unique_ptr<TFrmManutencaoBase> janela()
    {
        auto w = std::make_unique<TFrmManutencaoBase>();
        w->ArquivoModelo = mesestest::modeloPath();
        w->Hoje = kHoje;
        return w;
    }
    // Lists the maintenance copies made on kHoje in the scratch folder; tests count them to see
    // whether a job kept or left behind a copy of the database.
    QStringList copiasManutencao() const
    {
        return QDir(dir.path()).entryList({"QOR20240502_*.fbk"}, QDir::Files);
    }
    RecordingMessageService msgs;
    QStringList selecoes;
};

} // namespace

TEST_F(ManutencaoBaseTest, StartsInExportModeWithTheYearsOfTheDatabase)
{
    auto w = janela();
    EXPECT_EQ(w->windowTitle(), "Manutenção da Base de Dados");
    EXPECT_EQ(w->cboSelecao->currentText(), "EXPORTAR DADOS");
    EXPECT_EQ(w->btnSelecao->text(), "Exportar");
    EXPECT_FALSE(w->EdtBase->isEnabled());
    EXPECT_FALSE(w->btnBase->isEnabled());
    QList<int> anos = w->anosListados();
    std::sort(anos.begin(), anos.end());
    EXPECT_EQ(anos, (QList<int>{2023, 2024}));
    EXPECT_TRUE(w->anosMarcados().isEmpty());

    // Index 1 is import mode: the file field and its button become enabled, and no year is listed
    // until a file is chosen.
    w->cboSelecao->setCurrentIndex(1);
    EXPECT_EQ(w->btnSelecao->text(), "Importar");
    EXPECT_TRUE(w->EdtBase->isEnabled());
    EXPECT_TRUE(w->btnBase->isEnabled());
    EXPECT_EQ(w->anosListados().size(), 0);
}

TEST_F(ManutencaoBaseTest, ExportRefusesOneYearOrNoYearLeft)
{
    const QString umAno = "Não foi possível exportar os seus dados. Você deve possuir mais de um ano na base de dados.";
    const QString todos = "Não possível exportar os seus dados. Você deve deixar pelo menos um ano desmarcado para a exportação.";
    struct Caso {
        const char *nome;
        bool soUmAno;
        QList<int> marcados;
        QString mensagem;
    } casos[] = {
        {"all checked", false, {2023, 2024}, todos},
        {"none checked", false, {}, QString::fromUtf8(kMsgNenhumAnoExportacao)},
        {"one year only", true, {2024}, umAno},
    };
    // The one-year case comes last because its DELETE of the 2023 rows of 01001 stays in the
    // database for any case after it.
    for (const Caso &c : casos) {
        if (c.soUmAno)
            rodaSql(*con, "DELETE FROM Entidades WHERE entCodigo = '01001' AND mrfMesAno < '2024-01-01';");
        const QString antes = dump(*con);
        msgs.clear();
        auto w = janela();
        for (int a : c.marcados)
            w->marcaAno(a);
        // Every refusal must leave the data, the open connection and the folder as they were, with
        // no export file and no maintenance copy.
        w->btnSelecao->click();
        EXPECT_EQ(msgs.texts(), QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(antes, dump(*con)) << c.nome;
        EXPECT_TRUE(con->isOpen());
        EXPECT_FALSE(QFileInfo::exists(dir.file("01001@DadosExp_20240502.fbk"))) << c.nome;
        EXPECT_TRUE(copiasManutencao().isEmpty()) << c.nome;
    }
}

TEST_F(ManutencaoBaseTest, ExportThenImportOfAYearGivesTheSameRows)
{
    const QString antes = dump(*con);
    auto w = janela();
    w->marcaAno(2023);
    w->btnSelecao->click();
    const QString arquivo = dir.file("01001@DadosExp_20240502.fbk");
    // The success message shows the path with native separators, so the expected text is built the
    // same way.
    ASSERT_EQ(msgs.texts(),
              QStringList{"Exportação de Dados finalizada com sucesso. Caminho da base gerada: " + QDir::toNativeSeparators(arquivo)});
    EXPECT_EQ(w->Modo, "exp");
    EXPECT_EQ(w->anosListados(), QList<int>{2024});
    EXPECT_EQ(w->pgcManutencao->currentWidget(), w->PagPrinc);
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = '2023-12-01'"), 0);
    EXPECT_EQ(copiasManutencao().size(), 1) << "the copy of the database as it was stays, the compaction's goes";
    EXPECT_TRUE(selecoes.isEmpty()) << "the selected month stayed";

    msgs.clear();
    w->cboSelecao->setCurrentIndex(1);
    // The chooser hook replaces the file dialog: the import asks to open an existing file, with no
    // name offered, and gets the export just made.
    DefineEscolheArquivo([&](QWidget *, const PedidoArquivo &p) {
        EXPECT_FALSE(p.salvar);
        EXPECT_TRUE(p.nome.isEmpty());
        return arquivo;
    });
    w->btnBase->click();
    EXPECT_EQ(QDir::fromNativeSeparators(w->EdtBase->text()), arquivo);
    EXPECT_EQ(w->anosListados(), QList<int>{2023});
    w->marcaAno(2023);
    w->btnSelecao->click();
    EXPECT_EQ(msgs.texts(), QStringList{"Importação de Dados finalizada com sucesso."}) << "no question: 2023 was not in the database";
    EXPECT_EQ(w->Modo, "imp");
    EXPECT_FALSE(QFileInfo::exists(arquivo)) << "every year of the file came back";
    EXPECT_TRUE(w->EdtBase->text().isEmpty());
    EXPECT_EQ(w->anosListados().size(), 0);
    ASSERT_TRUE(con->isOpen());
    // The version stamp of the export is the one change outside the company data.
    EXPECT_EQ(semConsts(antes), semConsts(dump(*con)));
}

TEST_F(ManutencaoBaseTest, CancelDuringAnExportLeavesTheDatabaseAndFolderAsTheyWere)
{
    const QString antes = dump(*con);
    const QStringList arquivosAntes = QDir(dir.path()).entryList(QDir::Files);
    auto w = janela();
    w->marcaAno(2023);
    // The zero-delay timer fires only when the event loop next runs, which is during the export
    // started by the click below, so Cancelar is pressed while that run is in progress.
    QTimer::singleShot(0, w.get(), [&w] { w->btnCancelar->click(); });
    w->btnSelecao->click();
    EXPECT_EQ(msgs.texts(), QStringList{ECancelado().message()});
    EXPECT_EQ(w->pgcManutencao->currentWidget(), w->PagPrinc);
    ASSERT_TRUE(con->isOpen());
    EXPECT_EQ(antes, dump(*con));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), arquivosAntes);
    QList<int> anos = w->anosListados();
    std::sort(anos.begin(), anos.end());
    EXPECT_EQ(anos, (QList<int>{2023, 2024}));

    // Cancelar belongs to that run only: the next one goes through.
    msgs.clear();
    // No cancel is queued this time, so the export of 2023 finishes and its December rows leave
    // the database.
    w->btnSelecao->click();
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = '2023-12-01'"), 0);
}

TEST_F(ManutencaoBaseTest, ExportingTheSelectedMonthMovesTheSelectionToTheLatestMonthLeft)
{
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(2023, 12, 1); });
    auto w = janela();
    w->marcaAno(2023);
    w->btnSelecaoClick();
    EXPECT_EQ(selecoes, QStringList{"01001/2024-01-01"});
    // MesAposExportacao gives a null date when the selected month survives the export, and the
    // latest remaining month, 01/2024, when it does not.
    EXPECT_EQ(MesAposExportacao(*con, "01001", QDate(2024, 1, 1)), QDate());
    EXPECT_EQ(MesAposExportacao(*con, "01001", QDate(2023, 12, 1)), QDate(2024, 1, 1));
}

TEST_F(ManutencaoBaseTest, OverwriteQuestionAnsweredNoChangesNothing)
{
    // A full copy of the database holds the years the database also holds.
    const QString copia = GeraBackup(*con, dir.file("copia.fbk"));
    // Removing one dependency after the copy makes the database differ from the file, so any
    // overwrite would show in the dump.
    rodaSql(*con, "DELETE FROM Dependencias WHERE depSeq = 2;");
    const QString antes = dump(*con);
    const QByteArray arquivoAntes = [&] {
        QFile f(copia);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    auto w = janela();
    w->cboSelecao->setCurrentIndex(1);
    DefineEscolheArquivo([&](QWidget *, const PedidoArquivo &) { return copia; });
    w->btnBaseClick();
    w->marcaAno(2024);
    // The recorder answers No to the one question the import asks, which comes because 2024 is
    // already in the database.
    msgs.queueAnswer(MsgResult::No);
    w->btnSelecaoClick();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.entries().first().text,
              "Existem dados referente ao ano selecionado para importação na base atual. Este processo irá sobreescreve-lôs. Deseja prosseguir?");
    EXPECT_EQ(msgs.entries().first().buttons, MsgButtons::YesNo);
    // Answering No must leave the database, the file's bytes and the folder untouched, with both
    // years of the file still listed.
    EXPECT_EQ(antes, dump(*con));
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivoAntes, f.readAll());
    EXPECT_TRUE(copiasManutencao().isEmpty());
    EXPECT_EQ(w->anosListados().size(), 2);
}

TEST_F(ManutencaoBaseTest, ChoosingTheDatabaseItselfOrAFileThatIsNotADatabaseIsRefused)
{
    QFile lixo(dir.file("lixo.fbk"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto nao e um banco de dados");
    lixo.close();
    // caminho is the open database's own file. It and a plain text file must each give exactly one
    // error and leave the field and the year list empty.
    for (const QString &arquivo : {caminho, dir.file("lixo.fbk")}) {
        msgs.clear();
        auto w = janela();
        w->cboSelecao->setCurrentIndex(1);
        DefineEscolheArquivo([&](QWidget *, const PedidoArquivo &) { return arquivo; });
        w->btnBaseClick();
        EXPECT_EQ(msgs.count(), 1) << arquivo.toStdString();
        EXPECT_EQ(msgs.entries().value(0).kind, MsgKind::Error);
        EXPECT_TRUE(w->EdtBase->text().isEmpty());
        EXPECT_EQ(w->anosListados().size(), 0);
    }
}

TEST_F(ManutencaoBaseTest, CopyNameTakesTheFirstFreeNumberOfTheDay)
{
    EXPECT_EQ(NomeCopiaManutencao(dir.path(), kHoje), dir.file("QOR20240502_1.fbk"));
    for (const char *n : {"QOR20240502_1.fbk", "QOR20240502_2.fbk", "QOR20240503_3.fbk"}) {
        QFile f(dir.file(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Numbers 1 and 2 of 20240502 are taken, so 3 is next. The existing _3 of 20240503 counts only
    // for that day, which still starts at 1.
    EXPECT_EQ(NomeCopiaManutencao(dir.path(), kHoje), dir.file("QOR20240502_3.fbk"));
    EXPECT_EQ(NomeCopiaManutencao(dir.path(), QDate(2024, 5, 3)), dir.file("QOR20240503_1.fbk"));
}
