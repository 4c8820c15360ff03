// The registration window on the fixture: opening, typing and saving,
// the statute round trip, the flags rebuilding the menu, the lines with
// their cascade, and "Validar".

#include "CadastroFixture.h"

#include "app/MenuModel.h"
#include "app/ui/JanelasCadastro.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPADBCtrls.h"
#include "framework/Validador.h"
#include "registration/DMCad2.h"
#include "registration/ui/Cadastrais2.h"
#include "common/CamposExigidos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTest>

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {

// Fixture for the window: abre opens it through TfrmDadosCadastrais2::Abre and records a failure
// if it returns null; campo reads a column of the 01/2024 Entidades row straight from the base.
class Janela : public Base {
protected:
    TfrmDadosCadastrais2 *abre()
    {
        auto *f = TfrmDadosCadastrais2::Abre();
        EXPECT_NE(f, nullptr);
        return f;
    }
    QVariant campo(const QString &c, const QString &emp = QStringLiteral("01001"))
    {
        // The column name is spliced into the SQL text, while the company is bound as a parameter.
        return con->scalar(QStringLiteral("SELECT %1 FROM Entidades WHERE entCodigo = :e AND mrfMesAno = '2024-01-01'").arg(c),
                           {db::Param(QStringLiteral("e"), emp)});
    }
};

// Registered in place of the validator: it keeps the last list of boards passed and counts how
// many times it was called.
struct ValidadorGravado : IValidador {
    QList<int> quadros;
    int vezes = 0;
    void Valida(const QList<int> &q, bool) override
    {
        quadros = q;
        ++vezes;
    }
};

} // namespace

TEST_F(Janela, AbreNaEmpresaDaFixtureEGravaOQueSeDigita)
{
    auto *f = abre();
    // The window has to have opened its Entidades table on the fixture's company.
    ASSERT_TRUE(f->dm()->tblEntidades->isActive());
    EXPECT_EQ(f->dm()->tblEntidades->value(QStringLiteral("entNome")).toString(), QStringLiteral("Seguradora Teste S.A."));
    EXPECT_EQ(f->paginaAtual(), QStringLiteral("Cadastro"));
    EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 1 - Dados Cadastrais - Cadastro"));
    EXPECT_TRUE(f->btnValidar->isEnabled());
    // No message may be raised while opening; any that were are printed on failure.
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    // The arrow keys move through the outline as clicks do.
    f->outPaginas->setCurrentItem(f->outPaginas->topLevelItem(1));
    EXPECT_EQ(f->paginaAtual(), QStringLiteral("Operações"));
    f->outPaginas->setCurrentItem(f->outPaginas->topLevelItem(0));
    EXPECT_EQ(f->paginaAtual(), QStringLiteral("Cadastro"));

    auto *portaria = f->findChild<TZORPADBEdit *>(QStringLiteral("txtNumPortaria"));
    ASSERT_NE(portaria, nullptr);
    portaria->setFocus();
    portaria->selectAll();
    // The text with quotes, a semicolon and SQL words must come back unchanged, as checked after
    // the page change.
    QTest::keyClicks(portaria, QStringLiteral("Portaria 'nº 1'; DELETE FROM Entidades"));
    // Pushes the editor's text into the dataset field.
    portaria->updateRecord();
    f->txtQtdFuncionarios->setText(QStringLiteral("1.250"));
    // "1.250" uses a thousands dot and is stored as 1250 once editingFinished fires.
    emit f->txtQtdFuncionarios->editingFinished();
    // Leaving the page writes the row.
    f->SelecionaItem(2);
    EXPECT_EQ(f->paginaAtual(), QStringLiteral("Operações"));
    EXPECT_EQ(campo(QStringLiteral("entNumPortaria")).toString(), QStringLiteral("Portaria 'nº 1'; DELETE FROM Entidades"));
    EXPECT_EQ(campo(QStringLiteral("pdeQtdFuncionarios")).toInt(), 1250);
    // Close returns true when the window actually closes.
    EXPECT_TRUE(f->Close());
}

TEST_F(Janela, TextoLongoDemaisNaoEGravadoENadaSePerde)
{
    auto *f = abre();
    auto *portaria = f->findChild<TZORPADBEdit *>(QStringLiteral("txtNumPortaria"));
    // Puts the row in edit mode so the value can be set directly, bypassing the editor.
    f->dm()->EditaEntidade();
    // 41 characters, one more than the 40 the error message names.
    f->dm()->tblEntidades->setValue(QStringLiteral("entNumPortaria"), QString(41, QLatin1Char('9')));
    Q_UNUSED(portaria);
    f->SelecionaItem(2);   // refused: the message names the field, the user stays on the page
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('\n')).contains(QStringLiteral("aceita no máximo 40 caracteres")));
    EXPECT_EQ(f->paginaAtual(), QStringLiteral("Cadastro"));
    // Nothing reached the base: the column stays NULL.
    EXPECT_TRUE(campo(QStringLiteral("entNumPortaria")).isNull());
    // Discards the edit so Close is not held back by the pending change.
    f->dm()->CancelaEntidade();
    EXPECT_TRUE(f->Close());
}

TEST_F(Janela, CampoQueOCatalogoExigeNaoEGravadoVazio)
{
    // The catalogue makes the CNPJ required for the Cadastro page.
    qortest::CamposExigidos exigido(*con, {950001}, QStringLiteral("01001"), QDate(2024, 1, 1));

    auto *f = abre();
    const QVariant antes = campo(QStringLiteral("entCGC"));
    // The fixture's CNPJ must be filled, or "unchanged" below would prove nothing.
    ASSERT_FALSE(antes.isNull());
    f->dm()->EditaEntidade();
    f->dm()->tblEntidades->setValue(QStringLiteral("entCGC"), QVariant());
    f->SelecionaItem(2);   // refused: the caption is named, the user stays on the page
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('\n')).contains(QStringLiteral("\"CNPJ/CPF\" precisa ser preenchido")))
        << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->paginaAtual(), QStringLiteral("Cadastro"));
    // The refused save leaves the stored CNPJ as it was.
    EXPECT_EQ(campo(QStringLiteral("entCGC")), antes);
    f->dm()->CancelaEntidade();
    EXPECT_TRUE(f->Close());
}

TEST_F(Janela, EstatutoIdaEVolta)
{
    auto *f = abre();
    // A minimal PDF body, enough for the content check that the later plain text file fails.
    const QByteArray pdf("%PDF-1.5\n% estatuto\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n");
    const QString origem = dir.file(QStringLiteral("Estatuto da Companhia.pdf"));
    QFile arq(origem);
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.write(pdf);
    arq.close();
    f->CarregaEstatutoDeArquivo(origem);
    // SalvaPendencias is what writes the loaded file into the row.
    f->SalvaPendencias();
    EXPECT_EQ(campo(QStringLiteral("entArqEstSoc")).toByteArray(), pdf);
    EXPECT_EQ(campo(QStringLiteral("entNomeArqEstSoc")).toString(), QStringLiteral("Estatuto da Companhia.pdf"));
    // VisualizaEstatuto returns the path of a copy written from the stored bytes.
    const QString copia = f->VisualizaEstatuto();
    QFile lida(copia);
    ASSERT_TRUE(lida.open(QIODevice::ReadOnly));
    EXPECT_EQ(lida.readAll(), pdf);

    // A stored name with folders is never written.
    con->execute(QStringLiteral("UPDATE Entidades SET entNomeArqEstSoc = '../../fora.pdf' WHERE entCodigo = '01001'"));
    // Reloads the row so the window sees the name changed behind its back.
    f->DoChangeFilter();
    EXPECT_THROW(f->VisualizaEstatuto(), EQorError);

    // Not a PDF: refused, the stored statute stays.
    const QString texto = dir.file(QStringLiteral("texto.pdf"));
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("plain text");
    t.close();
    EXPECT_THROW(f->CarregaEstatutoDeArquivo(texto), EQorError);
    f->SalvaPendencias();
    EXPECT_EQ(campo(QStringLiteral("entArqEstSoc")).toByteArray(), pdf);
    EXPECT_TRUE(f->Close());
}

TEST_F(Janela, FlagsAlteradasRefazemOMenu)
{
    menu::MenuResult ultimo;
    int vezes = 0;
    // Each flag change calls this callback, which rebuilds the market 2 menu for 01/2024 from the
    // new flags and counts the calls.
    DefineReconstroiMenu([&](const FlagsCadastro &fl) {
        menu::MenuInput in;
        in.mercado = 2;
        in.mes = QDate(2024, 1, 1);
        in.flags = app::FlagsDoCadastro(fl);
        in.quadrosVigentes = cadastrotest::kQuadrosCadastro;
        ultimo = menu::BuildMarketMenu(in);
        ++vezes;
    });
    // Life operations are switched off before opening, so the first click turns them on.
    con->execute(QStringLiteral("UPDATE Entidades SET pdeOperVida = 0 WHERE entCodigo = '01001'"));
    auto *f = abre();
    // Item 2 is the "Operações" page, which holds the checkbox.
    f->SelecionaItem(2);
    ASSERT_FALSE(f->chkOperVida->isChecked());
    f->chkOperVida->click();
    // One click, one menu rebuild.
    ASSERT_EQ(vezes, 1);
    EXPECT_TRUE(ultimo.isVisible(QStringLiteral("mnuSegPessoasInd")));
    EXPECT_TRUE(ultimo.operacoes & opVidaIndividual);
    f->chkOperVida->click();
    EXPECT_FALSE(ultimo.isVisible(QStringLiteral("mnuSegPessoasInd")));
    EXPECT_TRUE(f->Close());
    // The final state is written by Close: after two clicks it is off again.
    EXPECT_EQ(campo(QStringLiteral("pdeOperVida")).toInt(), 0);
}

TEST_F(Janela, RamoDesmarcadoPerguntaENaoDesfazQuandoORespostaENao)
{
    auto *f = abre();
    f->SelecionaItem(4);
    ASSERT_EQ(f->paginaAtual(), QStringLiteral("Ramos em que Opera"));
    TZORPADBCtrlGridQORTipo2 *g = f->grpRamosSelecionados;
    // The fixture has two branches, and the first one starts checked.
    ASSERT_EQ(g->RowCount(), 2);
    ASSERT_TRUE(g->caixa(0)->isChecked());
    // The queued answer replies to the confirmation the click raises; with No, the box turns back
    // on and branch 14's values stay.
    mensagens.queueAnswer(MsgResult::No);
    g->caixa(0)->click();
    EXPECT_TRUE(g->caixa(0)->isChecked());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresMovRamos WHERE ramCodigo = '14'")), 1);
    // With Yes, branch 14's rows leave ValoresMovRamos and RamosOperacao, while branch 18's row in
    // PremiosSinistrosRetidos is untouched.
    mensagens.queueAnswer(MsgResult::Yes);
    g->caixa(0)->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresMovRamos WHERE ramCodigo = '14'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RamosOperacao WHERE ramCodigo = '14'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PremiosSinistrosRetidos WHERE RAMCODIGO = '18'")), 1);
    EXPECT_TRUE(f->Close());
}

TEST_F(Janela, ValidarGravaEValidaOsQuadrosDaJanela)
{
    ValidadorGravado v;
    RegistraValidador(&v);
    auto *f = abre();
    // When a modal dialog opens, clicks OK on the visible validation setup dialog so the click
    // below does not block.
    cadastrotest::quandoModal([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("qor::TfrmConfigValidacao"))
                if (auto *ok = w->findChild<QPushButton *>(QStringLiteral("btnOk")))
                    ok->click();
    });
    f->btnValidar->click();
    // Unregistered before v goes out of scope at the end of the test.
    RegistraValidador(nullptr);
    EXPECT_EQ(v.vezes, 1);
    EXPECT_TRUE(f->Close());
}

TEST_F(Janela, MesAnteriorAJanelaFechaEOutraEmpresaRecarrega)
{
    auto *f = abre();
    // The QPointer becomes null once the window is deleted, which the last assertion relies on.
    QPointer<TfrmDadosCadastrais2> guarda(f);
    seleciona(QStringLiteral("31001"), 3, opSeguros);
    // After switching to company 31001, the open window reloads onto it instead of closing.
    RefreshOpenForms();
    ASSERT_TRUE(guarda);
    EXPECT_EQ(f->dm()->tblEntidades->value(QStringLiteral("entCodigo")).toString(), QStringLiteral("31001"));
    // For this company, item 15 shows the "GruposEmQueOpera" page, with two groups and the first
    // one checked.
    f->SelecionaItem(15);
    EXPECT_EQ(f->paginaAtual(), QStringLiteral("GruposEmQueOpera"));
    EXPECT_EQ(f->grpGruposSelecionados->RowCount(), 2);
    EXPECT_TRUE(f->grpGruposSelecionados->caixa(0)->isChecked());
    // 05/2013 is a month before this window's range, so the refresh closes the window.
    seleciona(QStringLiteral("01001"), 2, opSeguros, QDate(2013, 5, 1));
    RefreshOpenForms();
    QCoreApplication::processEvents();
    // Delivers the pending deferred deletes so the closed window is destroyed before the guard is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guarda);
}
