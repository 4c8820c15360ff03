// Capitalisation title movements (quadros 56 and 101): the start typed in the
// dialog, the starts of a plan, and both windows offscreen keeping what was
// typed under the start it was typed for.

#include "PrevidenciaFixture.h"

#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPAEdits.h"
#include "quadros/pension/MovimentoTitulos.h"
#include "quadros/pension/QuadrosPlano.h"
#include "quadros/pension/ui/MovTitulos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

namespace {

// Starts used throughout, as the first day of their month.
const QDate kMai20(2020, 5, 1);
const QDate kJun21(2021, 6, 1);

// The text is inserted into the focused, cleared edit rather than set with setText, so the edit
// handles it as typed input.
void digitaMov(TZORPAFloatEdit *e, const QString &texto)
{
    e->setFocus();
    e->clear();
    e->insert(texto);
}

// Fixture with two fields of quaID 384 (12801 with no decimals, 12810 with 2 decimals) valid from
// 2000 to 2999, and two capitalisation plans, 5 (PROC-A) and 6 (PROC-B), of company '21001'.
class MovTit : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sql(QStringLiteral(
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio, "
            "cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES "
            "(12801, 'QtdEmDia', 'Quantidade em dia', 1, 384, 'ValoresMovimentoTitulos', 0, 0, 0, 0, 0),"
            "(12810, 'ArrecAcum', 'Arrecadação acumulada', 2, 384, 'ValoresMovimentoTitulos', 0, 0, 1, 0, 2);"
            "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
            "(12801, '2000-01-01', '2999-12-01', 1), (12810, '2000-01-01', '2999-12-01', 2);"
            "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo) VALUES "
            "('21001', 5, 3, 'PROC-A', 'Alfa', NULL, 12), ('21001', 6, 3, 'PROC-B', 'Beta', 'Sorte', 24)"));
        // 205 and 384 are added to the fixture's `quadros` before the company is selected.
        quadros << QStringLiteral("205") << QStringLiteral("384");
        seleciona(kCap, 6);
    }
    // The dialog answers with the text given (a refused text keeps it open:
    // then it is cancelled).
    void responde(const QString &texto)
    {
        // A text that is refused leaves the dialog open, so the answer becomes mrCancel and the
        // caller inserts nothing.
        modais.quando<TfrmDlgInicioVig>([texto](TfrmDlgInicioVig *d) {
            d->txtInicioVig->setText(texto);
            d->btnOkClick();
            return int(d->aceito() ? mrOk : mrCancel);
        });
    }
    qortest::ModaisDeTeste modais;
};

} // namespace

// InicioVigenciaDigitado reads MM/yyyy text. A blank mask and an empty text both give the empty
// message; month 13 or 00 and a two-digit year padded with blanks give the invalid message.
TEST(MovTitulosInicio, TextoDoDialogo)
{
    const struct {
        const char *texto;
        QDate data;
        const char *erro;
    } casos[] = {
        {"05/2020", kMai20, nullptr},
        {"  /    ", {}, kMsgInicioVazio},
        {"", {}, kMsgInicioVazio},
        {"13/2020", {}, kMsgInicioInvalido},
        {"00/2020", {}, kMsgInicioInvalido},
        {"05/20  ", {}, kMsgInicioInvalido},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        if (c.erro) {
            try {
                InicioVigenciaDigitado(QString::fromUtf8(c.texto));
                // A refused text must throw, so returning normally is a failure.
                ADD_FAILURE() << "aceitou";
            } catch (const EQorError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.erro));
            }
        } else {
            EXPECT_EQ(InicioVigenciaDigitado(QString::fromUtf8(c.texto)), c.data);
        }
    }
}

// The window starts on the first plan, PROC-A (plan 5); each grid has one line, one per field of
// quaID 384.
TEST_F(MovTit, Quadro101IniciosPorPlanoEValoresPorInicio)
{
    TfrmMovTitulosQ101 *f = TfrmMovTitulosQ101::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->escolha->cmbNumProc->currentText(), QStringLiteral("PROC-A"));
    EXPECT_EQ(f->dbControle->linhas(), 1);
    EXPECT_EQ(f->dbListao->linhas(), 1);
    // A plan without starts: nothing to type into.
    EXPECT_FALSE(f->dbControle->isEnabled());
    EXPECT_FALSE(f->escolha->btnRemInicVig->isEnabled());

    responde(QStringLiteral("  /    "));
    f->btnInsInicVigClick();
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgInicioVazio)));
    // The refused blank start wrote nothing.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresMovimentoTitulos")), 0);

    responde(QStringLiteral("05/2020"));
    f->btnInsInicVigClick();
    responde(QStringLiteral("06/2021"));
    f->btnInsInicVigClick();
    responde(QStringLiteral("05/2020"));
    f->btnInsInicVigClick();
    // The third start repeats May 2020 and is refused with kMsgInicioRepetido.
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgInicioRepetido)));
    // Plan 5's starts come back in date order, with no duplicate.
    EXPECT_EQ(IniciosQ101(*base.con, kCap, kJan, 5), (QList<QDate>{kMai20, kJun21}));
    // The start inserted last becomes the current one, and the group box shows it as MM/yyyy.
    EXPECT_EQ(f->escolha->inicio(), kJun21);
    EXPECT_TRUE(f->dbControle->isEnabled());
    EXPECT_EQ(f->GroupBox1->title(), QStringLiteral("06/2021"));

    // Typed for June 2021, kept when May 2020 is chosen.
    digitaMov(f->dbControle->edit(0), QStringLiteral("7"));
    // "2,5" is typed with a decimal comma.
    digitaMov(f->dbListao->edit(0), QStringLiteral("2,5"));
    f->escolha->grdVigencia->setCurrentCell(0, 0);
    // Choosing May 2020 first writes what was typed under June 2021, 12801 with 7 from dbControle
    // and 12810 with 2.5 from dbListao, and then shows May's empty values.
    f->grdVigenciaCellClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresMovimentoTitulos WHERE vmtInicioVigTitulo = '2021-06-01' "
                                   "AND ((cmpID = 12801 AND vdrValor = 7) OR (cmpID = 12810 AND vdrValor = 2.5))")),
              2);
    EXPECT_TRUE(f->dbControle->edit(0)->text().isEmpty());
    digitaMov(f->dbControle->edit(0), QStringLiteral("3"));

    // Removing June 2021 removes its values in both grids and nothing else.
    f->escolha->grdVigencia->setCurrentCell(1, 0);
    // Going back to June 2021 saves the 3 typed for May first; that is the May row still found
    // after the removal.
    f->grdVigenciaCellClick();
    mensagens.queueAnswer(MsgResult::Yes);
    // Yes answers the confirmation; every value of the current start, in both grids, is removed.
    f->btnRemInicVigClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresMovimentoTitulos WHERE vmtInicioVigTitulo = '2021-06-01'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresMovimentoTitulos WHERE vmtInicioVigTitulo = '2020-05-01' "
                                   "AND cmpID = 12801 AND vdrValor = 3")),
              1);
    EXPECT_EQ(IniciosQ101(*base.con, kCap, kJan, 5), QList<QDate>{kMai20});

    // Another plan has starts of its own; the close box keeps what was typed.
    f->escolha->cmbNumProc->setCurrentIndex(1);
    // The plan is changed through the combo handler; plan 6 lists none of plan 5's starts.
    f->cmbNumProcClick();
    EXPECT_EQ(f->escolha->plano(), 6);
    EXPECT_EQ(f->escolha->grdVigencia->rowCount(), 0);
    f->escolha->cmbNumProc->setCurrentIndex(0);
    f->cmbNumProcClick();
    digitaMov(f->dbListao->edit(0), QStringLiteral("9"));
    // Close returns true and saves the 9 typed in dbListao under the start shown.
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresMovimentoTitulos WHERE cmpID = 12810 AND vdrValor = 9")), 1);
}

// The single-row window: 23 edits that stay disabled until a start exists; a cancelled start
// dialog writes nothing.
TEST_F(MovTit, Quadro56LinhaPorInicio)
{
    TfrmMovTitulo *f = TfrmMovTitulo::Abre();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->edits.size(), 23);
    EXPECT_FALSE(f->grpDadosVigencia->isEnabled());
    modais.quando<TfrmDlgInicioVig>([](TfrmDlgInicioVig *) { return int(mrCancel); });
    f->btnInsInicVigClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovimentoTitulos")), 0);

    responde(QStringLiteral("05/2020"));
    f->btnInsInicVigClick();
    responde(QStringLiteral("06/2021"));
    f->btnInsInicVigClick();
    EXPECT_TRUE(f->grpDadosVigencia->isEnabled());
    EXPECT_EQ(f->grpDadosVigencia->title(), QStringLiteral("06/2021"));
    f->edits[0]->setText(QStringLiteral("12"));
    // "1.500,75" uses a thousands dot and a decimal comma and is stored as 1500.75; edits left
    // empty are stored as NULL.
    f->edits[1]->setText(QStringLiteral("1.500,75"));
    f->escolha->grdVigencia->setCurrentCell(0, 0);
    // Choosing row 0 (May 2020) saves June 2021's row and clears the edits.
    f->grdVigenciaCellClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovimentoTitulos WHERE mvtInicioVigTitulo = '2021-06-01' "
                                   "AND mvtQtdEmDia = 12 AND mvtValEmDia = 1500.75 AND mvtQtdSuspensos IS NULL")),
              1);
    EXPECT_TRUE(f->edits[0]->text().isEmpty());

    // A start the plan has already is refused with a message.
    responde(QStringLiteral("05/2020"));
    // This goes through the choice panel's own button rather than the window's handler.
    f->escolha->btnInsInicVig->click();
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgInicioRepetidoQ56)));
    // Still only the two starts.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovimentoTitulos")), 2);

    mensagens.queueAnswer(MsgResult::Yes);
    // May 2020 is the current start after the earlier choice, so its row goes and June 2021
    // becomes current.
    f->btnRemInicVigClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovimentoTitulos WHERE mvtInicioVigTitulo = '2020-05-01'")), 0);
    EXPECT_EQ(f->escolha->inicio(), kJun21);
    // Typed in the last edit, it is stored as mvtValPenalidadePM; "4,00" is stored as 4.
    f->edits[22]->setText(QStringLiteral("4,00"));
    // A company without capitalisation plans: the row goes where it was
    // typed, and the window warns and closes.
    seleciona(kPrev, 1);
    // RefreshOpenForms makes the open window react to the new company. The event processing and
    // deferred deletes let it warn, save under '21001' and be deleted before the checks.
    RefreshOpenForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovimentoTitulos WHERE entCodigo = '21001' AND mvtValPenalidadePM = 4")), 1);
    EXPECT_EQ(FindOpenForm(QStringLiteral("qor::TfrmMovTitulo"), TFormQOR::ChaveInstancia()), nullptr);
}

// Retyping a start in the list moves the current row to the new start, keeping what was typed for
// it.
TEST_F(MovTit, Quadro56InicioRedigitadoNaLista)
{
    TfrmMovTitulo *f = TfrmMovTitulo::Abre();
    ASSERT_NE(f, nullptr);
    responde(QStringLiteral("05/2020"));
    f->btnInsInicVigClick();
    responde(QStringLiteral("06/2021"));
    f->btnInsInicVigClick();
    ASSERT_EQ(f->escolha->inicio(), kJun21);
    // Typed in the list: the row moves to the new start with the values typed
    // in it, none left under the old one.
    f->edits[0]->setText(QStringLiteral("8"));
    // The cell's new text is the start; processing events lets the handling of the change finish
    // before the checks.
    f->escolha->grdVigencia->item(1, 0)->setText(QStringLiteral("07/2022"));
    QCoreApplication::processEvents();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovimentoTitulos WHERE mvtInicioVigTitulo = '2022-07-01' AND mvtQtdEmDia = 8")),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovimentoTitulos WHERE mvtInicioVigTitulo = '2021-06-01'")), 0);
    EXPECT_EQ(f->escolha->inicio(), QDate(2022, 7, 1));
    EXPECT_EQ(f->grpDadosVigencia->title(), QStringLiteral("07/2022"));
    // trimmed because the edit may pad its text.
    EXPECT_EQ(f->edits[0]->text().trimmed(), QStringLiteral("8"));

    // Refused: the message, the row as it was and the list showing it again.
    const struct {
        const char *texto, *mensagem;
    } recusas[] = {{"05/2020", kMsgInicioRepetidoQ56}, {"13/2020", kMsgInicioInvalido}, {"  /    ", kMsgInicioVazio}};
    for (const auto &r : recusas) {
        mensagens.clear();
        // RedigitaInicio is called directly with row 1. Each refusal must show its message, keep
        // both stored rows, and put "07/2022" back in the cell; a repeated start uses the window's
        // own kMsgInicioRepetidoQ56.
        f->RedigitaInicio(1, QString::fromUtf8(r.texto));
        EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(r.mensagem))) << r.texto;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovimentoTitulos WHERE mvtInicioVigTitulo IN ('2020-05-01', '2022-07-01')")),
                  2)
            << r.texto;
        EXPECT_EQ(f->escolha->grdVigencia->item(1, 0)->text(), QStringLiteral("07/2022")) << r.texto;
    }
}
