// Quadro 83: the foreign-currency account movements of the insurer, their
// balances, the "no movement in the month" marking, and the window.

#include "ContabilFixture.h"

#include "common/Janelas.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/ui/DBNavigatorQor.h"
#include "quadros/accounting/MovContaMoedaEstrang.h"
#include "quadros/accounting/ui/MovContaMoedaEstrang.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace qor;
using namespace qor::contabil;

namespace {

// Accounts 1 and 2 carry a nonzero link flag (-1 and 1) and account 3 carries 0, so two linked
// accounts are expected for January 2024. Account 1 belongs to bank 1, and accounts 2 and 3 belong
// to bank 2. Type 3's term ended in 2010, so it is absent from January 2024's types. Type 22 ('N')
// is the kind the no-movement marking writes.
const char *kContas =
    "INSERT INTO Bancos (bncID, bncNome) VALUES (1, 'Banco Zeta'), (2, 'Banco Alfa');\n"
    "INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeAgencia, cmeNumConta, cmeVinculadoZorpa, cmeInstBancaria) VALUES "
    "('01001', '2024-01-01', 1, '0001', '123-4', -1, '1'), ('01001', '2024-01-01', 2, '0002', '555-0', 1, '2'), "
    "('01001', '2024-01-01', 3, '0003', '999-9', 0, '2');\n"
    "INSERT INTO TipoMovContRessegAdmitidos (tmcID, tmcDesc, tmcTipo, tmcInicioVigencia, tmcFimVigencia) VALUES "
    "(1, 'Recebimento de prêmios', 'C', '2000-01-01', '2999-12-01'), (2, 'Pagamento de sinistros', 'D', '2000-01-01', '2999-12-01'), "
    "(3, 'Tipo extinto', 'C', '2000-01-01', '2010-12-01'), (22, 'Sem movimentação', 'N', '2000-01-01', '2999-12-01');\n";

class MovMoeda : public contabiltest::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sql(QString::fromUtf8(kContas));
    }
    // The placeholders follow the column list, not the parameter order: %1 is the month, %2 the
    // id, %3 the type, %4 the account sequence, %5 the day and %6 the value, always for entity
    // '01001'. The same id may be used again in a different month.
    void movimento(int id, const QString &mes, int conta, const QString &dia, int tipo, double valor)
    {
        sql(QStringLiteral("INSERT INTO MovContMoedaEstrang (entCodigo, mrfMesAno, mcmeID, tmcID, cmeSeq, mcmeDataDia, mcmeValor) "
                           "VALUES ('01001', '%1', %2, %3, %4, '%5', %6);\n")
                .arg(mes).arg(id).arg(tipo).arg(conta).arg(dia).arg(valor));
    }
    // Gives one line per account and type, with its row count and value sum over all months; for
    // example "1|22|31|0" means thirty-one zero rows of type 22 on account 1.
    QStringList movimentos()
    {
        return linhas(QStringLiteral("SELECT cmeSeq, tmcID, COUNT(*), SUM(mcmeValor) FROM MovContMoedaEstrang "
                                     "GROUP BY cmeSeq, tmcID ORDER BY 1, 2"));
    }
    const QString emp = QStringLiteral("01001");
    // The reference month of most calls, stored as its first day.
    const QDate jan = QDate(2024, 1, 1);
};

} // namespace

TEST_F(MovMoeda, TheLinkedAccountsTheDaysOfTheMonthAndTheTypesInForce)
{
    // Each text joins bank name, agency and account number. Banco Alfa's account (seq 2) is
    // expected ahead of Banco Zeta's, and account 3, whose link flag is zero, is absent.
    const QList<ContaVinculada> contas = ContasVinculadas(*base.con, emp, jan);
    ASSERT_EQ(contas.size(), 2);
    EXPECT_EQ(contas[0].seq, 2);
    EXPECT_EQ(contas[0].texto, QStringLiteral("Banco Alfa - 0002 / 555-0"));
    EXPECT_EQ(contas[1].texto, QStringLiteral("Banco Zeta - 0001 / 123-4"));
    EXPECT_TRUE(ExisteContaVinculada(*base.con, emp, jan));
    // Accounts are registered only for month 2024-01-01, so December 2023 has none.
    EXPECT_FALSE(ExisteContaVinculada(*base.con, emp, QDate(2023, 12, 1)));

    // Both a leap February and a common one are checked. Days come as two-digit texts from "01" to
    // the last day, so the last text equals the count.
    struct Caso { QDate mes; int dias; } casos[] = {
        {QDate(2024, 1, 1), 31}, {QDate(2024, 2, 1), 29}, {QDate(2023, 2, 1), 28}, {QDate(2024, 4, 1), 30}};
    for (const Caso &c : casos) {
        const QStringList d = DiasDoMes(c.mes);
        EXPECT_EQ(d.size(), c.dias);
        EXPECT_EQ(d.first(), QStringLiteral("01"));
        EXPECT_EQ(d.last(), QString::number(c.dias));
    }
    QStringList tipos;
    for (const TipoMovimento &t : TiposMovimento(*base.con, jan))
        tipos << t.texto;
    // Type 3 is out of term and dropped. The other three are expected in this order, each as its
    // description and letter.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("Pagamento de sinistros - D"), QStringLiteral("Recebimento de prêmios - C"),
                                  QStringLiteral("Sem movimentação - N")}));
    EXPECT_EQ(TextoTipoMovimento(QStringLiteral("C")), QStringLiteral("Crédito"));
    EXPECT_EQ(TextoTipoMovimento(QStringLiteral("D")), QStringLiteral("Débito"));
    EXPECT_EQ(TextoTipoMovimento(QStringLiteral("N")), QStringLiteral("-"));
}

TEST_F(MovMoeda, BalancesCarryEveryEarlierDayOfTheAccountAcrossMonths)
{
    movimento(1, QStringLiteral("2023-12-01"), 1, QStringLiteral("2023-12-28"), 1, 1000);
    movimento(1, QStringLiteral("2024-01-01"), 1, QStringLiteral("2024-01-03"), 1, 200);
    movimento(2, QStringLiteral("2024-01-01"), 1, QStringLiteral("2024-01-03"), 2, 50);
    movimento(3, QStringLiteral("2024-01-01"), 1, QStringLiteral("2024-01-05"), 2, 30);
    movimento(4, QStringLiteral("2024-01-01"), 1, QStringLiteral("2024-01-05"), 22, 0);
    movimento(5, QStringLiteral("2024-01-01"), 2, QStringLiteral("2024-01-03"), 1, 7777); // another account
    // Day 1 opens with December's 1000 credit. Day 3 adds the 200 credit and subtracts the 50
    // debit, closing at 1150. Day 5 subtracts 30, closing at 1120. The type-22 zero and account
    // 2's 7777 change nothing, and a day without movement closes at its opening.
    struct Caso { int dia; double abertura, fechamento; } casos[] = {
        {1, 1000, 1000}, {3, 1000, 1150}, {4, 1150, 1150}, {5, 1150, 1120}, {31, 1120, 1120}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dia);
        const SaldosDia s = CalculaSaldos(*base.con, emp, jan, 1, QDate(2024, 1, c.dia));
        EXPECT_DOUBLE_EQ(s.abertura, c.abertura);
        EXPECT_DOUBLE_EQ(s.fechamento, c.fechamento);
    }
    // January's highest id is 5, so the next one is 6. February has no rows and starts at 1.
    EXPECT_EQ(ProximoIdMovimento(*base.con, emp, jan), 6);
    EXPECT_EQ(ProximoIdMovimento(*base.con, emp, QDate(2024, 2, 1)), 1);
}

TEST_F(MovMoeda, MarkingTheMonthWritesOneZeroPerDayAndClearingRemovesOnlyThatAccountsMarking)
{
    movimento(1, QStringLiteral("2024-01-01"), 1, QStringLiteral("2024-01-10"), 1, 300); // typed by hand
    // The shown day has a movement: nothing is marked.
    EXPECT_EQ(MarcaSemMovimento(*base.con, emp, jan, 1, QDate(2024, 1, 10)), 0);
    // From an empty day the whole month is marked: one type-22 zero row for each of January's 31
    // days. Day 10 is marked too, and its hand-typed 300 stays.
    EXPECT_EQ(MarcaSemMovimento(*base.con, emp, jan, 1, QDate(2024, 1, 1)), 31);
    EXPECT_EQ(MarcaSemMovimento(*base.con, emp, jan, 2, QDate(2024, 1, 1)), 31);
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("1|1|1|300"), QStringLiteral("1|22|31|0"), QStringLiteral("2|22|31|0")}));
    // Each of account 2's zero rows gets its own id, and their days run from the 1st to the 31st.
    EXPECT_EQ(linhas(QStringLiteral("SELECT MIN(mcmeDataDia), MAX(mcmeDataDia), COUNT(DISTINCT mcmeID) FROM MovContMoedaEstrang "
                                    "WHERE cmeSeq = 2")),
              QStringList{QStringLiteral("2024-01-01|2024-01-31|31")});
    EXPECT_TRUE(MesSemMovimento(*base.con, emp, jan, 1));

    // Clearing removes account 1's 31 zero rows only. Its 300 and account 2's marking stay.
    EXPECT_EQ(DesmarcaSemMovimento(*base.con, emp, jan, 1), 31);
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("1|1|1|300"), QStringLiteral("2|22|31|0")}));
    EXPECT_FALSE(MesSemMovimento(*base.con, emp, jan, 1));

    // A closed month: nothing written, nothing removed.
    EXPECT_THROW(MarcaSemMovimento(*base.con, emp, QDate(2019, 1, 1), 1, QDate(2019, 1, 1)), EQorError);
    EXPECT_THROW(DesmarcaSemMovimento(*base.con, emp, QDate(2019, 1, 1), 2), EQorError);
    EXPECT_EQ(movimentos().size(), 2);
}

TEST_F(MovMoeda, AMovementNeedsAccountValueAndTypeAndNoNegativeValue)
{
    // Each case breaks a single rule and carries the exact message expected. A null or -1 account
    // means none is selected, and blank text with no value means no value. The null message marks
    // the one accepted case, a zero of type 22.
    struct Caso { QVariant conta; QString texto; QVariant valor; QVariant tipo; const char *mensagem; } casos[] = {
        {QVariant(), QStringLiteral("1"), 1.0, 1, "Não existe nenhuma Conta selecionada"},
        {-1, QStringLiteral("1"), 1.0, 1, "Não existe nenhuma Conta selecionada"},
        {1, QStringLiteral("  "), QVariant(), 1, "Digite um valor"},
        {1, QStringLiteral("-5"), -5.0, 1, "Não é permitido valor negativo"},
        {1, QStringLiteral("5"), 5.0, QVariant(), "Selecione um tipo de movimentação"},
        {1, QStringLiteral("0"), 0.0, 22, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem ? c.mensagem : "ok");
        if (!c.mensagem) {
            EXPECT_NO_THROW(VerificaMovimento(c.conta, c.texto, c.valor, c.tipo));
            continue;
        }
        try {
            VerificaMovimento(c.conta, c.texto, c.valor, c.tipo);
            // Reached only if the call let an invalid movement through.
            ADD_FAILURE() << "accepted";
        } catch (const EQorError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
}

namespace {

// Fills the movement dialog from inside its modal loop and posts it.
void preencheMovimento(const QString &valor, int tipoIndice, bool cancelaSeFicar = true)
{
    // The callback runs once the movement dialog's modal loop starts, so it is queued before the
    // click that opens the dialog.
    qortest::quandoModal([=] {
        TfrmMovContaMoedaEstrangDet *dlg = nullptr;
        // Only a visible detail dialog counts.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TfrmMovContaMoedaEstrangDet *>(w); d && d->isVisible())
                dlg = d;
        ASSERT_NE(dlg, nullptr);
        // The caller must have the first account, Banco Alfa's, and 3 January shown.
        EXPECT_EQ(dlg->lblBancoAgCC->text(), QStringLiteral("Banco Alfa - 0002 / 555-0"));
        EXPECT_EQ(dlg->lblDiaMesAno->text(), QStringLiteral("03/01/2024"));
        dlg->dblkcbxDescMov->setCurrentIndex(tipoIndice);
        dlg->edtValor->setText(valor);
        dlg->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
        // A refused post leaves the dialog open. Cancelling it then lets the modal loop end and
        // the window's insert call return.
        if (dlg->isVisible() && cancelaSeFicar)
            dlg->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
    });
}

} // namespace

TEST_F(MovMoeda, TheWindowEntersAMovementShowsTheBalancesAndMarksTheMonth)
{
    seleciona(emp, 2, quadros + QStringList{QStringLiteral("319")});
    // A December credit on account 2 gives January 1 an opening of 1000, shown in Brazilian format
    // as 1.000,00.
    movimento(1, QStringLiteral("2023-12-01"), 2, QStringLiteral("2023-12-31"), 1, 1000);
    auto *f = TfrmMovContaMoedaEstrang::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->QuadroBase(), 319);
    EXPECT_EQ(f->dblkcbxInstBanc->count(), 2);
    EXPECT_EQ(f->cbxDia->count(), 31);
    EXPECT_EQ(f->lblSaldoAbertura->text(), QStringLiteral("Saldo de Abertura do Dia: US$ 1.000,00"));

    // Index 2 is day 03. The change handler is called directly after the index is set.
    f->cbxDia->setCurrentIndex(2);
    f->cbxDiaChange();
    preencheMovimento(QStringLiteral("-5"), 1); // negative: refused
    f->fraFiltroCadastrobtnInsereClick();
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Não é permitido valor negativo"))) << mensagens.texts().join('|').toStdString();
    // Index 1 of the type list, in the order the first test expects, is the credit type 1. "250,5"
    // uses a decimal comma.
    preencheMovimento(QStringLiteral("250,5"), 1); // "Recebimento de prêmios - C"
    f->fraFiltroCadastrobtnInsereClick();
    // The value is stored as a real 250.5. Its id starts at 1 because December's ids belong to
    // another month.
    EXPECT_EQ(linhas(QStringLiteral("SELECT mcmeID, tmcID, cmeSeq, mcmeDataDia, mcmeValor, typeof(mcmeValor) FROM MovContMoedaEstrang "
                                    "WHERE mrfMesAno = '2024-01-01'")),
              QStringList{QStringLiteral("1|1|2|2024-01-03|250.5|real")});
    EXPECT_EQ(f->sqlCadastro->recordCount(), 1);
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("Tipo_Mov")).toString(), QStringLiteral("Crédito"));
    // The closing balance is the 1000 opening plus the 250.50 credit.
    EXPECT_EQ(f->lblSaldoFechamDia->text(), QStringLiteral("Saldo de Fechamento do Dia: US$ 1.250,50"));

    // The shown day has a movement: ticking marks nothing; on an empty day it marks the month.
    f->chkMarcaMes->setChecked(true);
    // Day 3 has a movement, so the tick is undone and nothing is written.
    f->chkMarcaMesClick();
    EXPECT_FALSE(f->chkMarcaMes->isChecked());
    // Day 01 is empty, so ticking marks all 31 days of account 2.
    f->cbxDia->setCurrentIndex(0);
    f->cbxDiaChange();
    f->chkMarcaMes->setChecked(true);
    f->chkMarcaMesClick();
    EXPECT_TRUE(f->chkMarcaMes->isChecked());
    // The type-1 sum of 1250.5 is December's 1000 plus January's 250.5, because movimentos spans
    // months.
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("2|1|2|1250.5"), QStringLiteral("2|22|31|0")}));
    // Clearing asks; "No" keeps the marking, "Yes" removes it and only it.
    mensagens.queueAnswer(MsgResult::No);
    f->chkMarcaMes->setChecked(false);
    f->chkMarcaMesClick();
    EXPECT_TRUE(f->chkMarcaMes->isChecked());
    f->chkMarcaMes->setChecked(false);
    f->chkMarcaMesClick();
    EXPECT_FALSE(f->chkMarcaMes->isChecked());
    EXPECT_EQ(movimentos(), QStringList{QStringLiteral("2|1|2|1250.5")});
}

TEST_F(MovMoeda, WithoutALinkedAccountTheWindowDoesNotOpen)
{
    // With every account unlinked, the window refuses to open and shows the warning once.
    sql(QStringLiteral("UPDATE ContasMoedaEstrangeira SET cmeVinculadoZorpa = 0;\n"));
    EXPECT_EQ(TfrmMovContaMoedaEstrang::Abre(), nullptr);
    EXPECT_EQ(mensagens.texts(), QStringList{QString::fromUtf8(kMsgSemContaVinculada)});
}

TEST_F(MovMoeda, BroughtToTheFrontTheWindowShowsTheSelectionOfNow)
{
    // February has one linked account; March none.
    sql(QStringLiteral("INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeAgencia, cmeNumConta, "
                       "cmeVinculadoZorpa, cmeInstBancaria) VALUES ('01001', '2024-02-01', 7, '0007', '777-7', -1, '1');\n"));
    seleciona(emp, 2, quadros + QStringList{QStringLiteral("319")});
    auto *f = TfrmMovContaMoedaEstrang::Abre();
    ASSERT_NE(f, nullptr);
    // Index 9 is day 10.
    f->cbxDia->setCurrentIndex(9);
    f->cbxDiaChange();
    // Activated again in the same month: back to its first account and day.
    f->FormQORMDIActivate();
    EXPECT_EQ(f->cbxDia->currentIndex(), 0);
    EXPECT_EQ(f->dblkcbxInstBanc->count(), 2);
    // After a change of month the activation shows that month's accounts and days.
    seleciona(emp, 2, quadros + QStringList{QStringLiteral("319")}, QDate(2024, 2, 1));
    f->FormQORMDIActivate();
    EXPECT_EQ(f->dblkcbxInstBanc->count(), 1);
    // February 2024 is a leap month, so it has 29 days, and the shown day goes back to the first.
    EXPECT_EQ(f->cbxDia->count(), 29);
    EXPECT_EQ(f->dia(), QDate(2024, 2, 1));
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join('|').toStdString();
    // A month without a linked account: the warning, and the window closes.
    seleciona(emp, 2, quadros + QStringList{QStringLiteral("319")}, QDate(2024, 3, 1));
    f->FormQORMDIActivate();
    // Flushing posted deferred deletions lets a window closed with deleteLater be destroyed before
    // the open forms are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mensagens.texts(), QStringList{QString::fromUtf8(kMsgSemContaVinculada)});
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);
}
