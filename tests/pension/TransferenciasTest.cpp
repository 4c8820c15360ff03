// The portability registers: who may open them, the refusals of a typed
// transfer, the sequence of the month, and the dialogs offscreen storing an
// internal and an external transfer.

#include "PrevidenciaFixture.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/pension/Transferencias.h"
#include "quadros/pension/ui/Transferencias.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

namespace {

// Entity 11001 has plans of types 1 and 15, and entity 21001 has only a type-2 plan. The fixture
// selects kPrev with quadros 51 and 316.
class Portabilidade : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sql(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc) VALUES "
                           "('11001', 1, 1, 'T-1'), ('11001', 2, 15, 'P-1'), ('21001', 1, 2, 'V-1')"));
        quadros << QStringLiteral("51") << QStringLiteral("316");
        seleciona(kPrev, 1);
    }
    QStringList linhas(const QString &tabela)
    {
        // Every column of the table, ordered by traSeq and joined with '|', so the expected
        // strings below follow the table's column order.
        return qortest::linhasDoArquivo(base.path, QStringLiteral("SELECT * FROM %1 ORDER BY traSeq").arg(tabela));
    }
    // findData gives -1 when the plan is not listed, and index -1 leaves the combo with no
    // selection.
    static void escolhe(QComboBox *cb, int plano) { cb->setCurrentIndex(cb->findData(plano)); }
};

} // namespace

// Each case lacks exactly one field, and an empty reason means the transfer is accepted. The
// struct's field order is destination, origin, type, company code, value, count and loading.
TEST(PortabilidadeRegras, RecusasNaOrdem)
{
    const TransferenciaDigitada ok{1, 2, QVariant(), QString(), 10.0, 3, 1.0};
    const struct {
        const char *nome;
        TransferenciaDigitada t;
        const char *motivo;
    } internas[] = {
        {"completa", ok, ""},
        {"sem destino", {QVariant(), 2, {}, {}, 10.0, 3, 1.0}, "O campo PlnCodigo Destino deve ser preenchido."},
        {"sem origem", {1, QVariant(), {}, {}, 10.0, 3, 1.0}, "O campo PlnCodigo Origem deve ser preenchido."},
        {"sem valor", {1, 2, {}, {}, QVariant(), 3, 1.0}, "O campo Valor Transferido deve ser preenchido."},
        {"sem carregamento", {1, 2, {}, {}, 10.0, 3, QVariant()}, "O campo Carregamento deve ser preenchido."},
        {"mesmo plano", {1, 1, {}, {}, 10.0, 3, 1.0}, "O campo PlnCodigo destino não pode ser igual ao de origem."},
    };
    for (const auto &k : internas)
        EXPECT_EQ(MotivoRecusaInterna(k.t), QString::fromUtf8(k.motivo)) << k.nome;
    const struct {
        const char *nome;
        TransferenciaDigitada t;
        const char *motivo;
    } externas[] = {
        {"completa", {1, {}, QStringLiteral("R"), QStringLiteral("12345"), 10.0, 3, 1.0}, ""},
        {"sem tipo", {1, {}, QVariant(), QStringLiteral("12345"), 10.0, 3, 1.0}, "O campo Tipo da Portabilidade deve ser preenchido."},
        {"sem empresa", {1, {}, QStringLiteral("D"), QString(), 10.0, 3, 1.0}, "O campo Cód. da Empresa deve ser preenchido."},
        {"quatro dígitos", {1, {}, QStringLiteral("D"), QStringLiteral("1234"), 10.0, 3, 1.0}, "O Código da Empresa deve ter 5 dígitos."},
        {"sem plano", {QVariant(), {}, QStringLiteral("D"), QStringLiteral("12345"), 10.0, 3, 1.0}, "O campo PlnCodigo deve ser preenchido."},
        {"sem quantidade", {1, {}, QStringLiteral("D"), QStringLiteral("12345"), 10.0, QVariant(), 1.0},
         "O campo Nº de Transferidos deve ser preenchido."},
    };
    for (const auto &k : externas)
        EXPECT_EQ(MotivoRecusaExterna(k.t), QString::fromUtf8(k.motivo)) << k.nome;
    // Type 15 maps to "P" and type 1 to "O"; these letters appear in the stored rows below.
    EXPECT_EQ(TipoPlanoTransferencia(15), QStringLiteral("P"));
    EXPECT_EQ(TipoPlanoTransferencia(1), QStringLiteral("O"));
    EXPECT_EQ(TextoTipoTransferencia(QStringLiteral("D")), QStringLiteral("Cessão"));
}

TEST_F(Portabilidade, QuemPodeAbrirESequenciaDoMes)
{
    EXPECT_TRUE(HaPlanosPortabilidade(*base.con, kPrev));
    // Individual-life plans alone do not open either register.
    seleciona(kCap, 6);
    // The only plan of kCap is type 2, so both registers refuse to open and the message says why.
    EXPECT_EQ(TfrmTransferencias::Abre(), nullptr);
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('|')).contains(QString::fromUtf8(kMsgSemPlanoPortabilidade) + QLatin1Char('.')));
    EXPECT_EQ(TfrmPortaExternas::Abre(), nullptr);

    // The next sequence is 0 for an empty month and the highest stored traSeq + 1 otherwise,
    // counted per month. With the flag set, the sequence does not see the row in Transferencias.
    EXPECT_EQ(ProximaSeqTransferencia(*base.con, false, kPrev, kJan), 0);
    sql(QStringLiteral("INSERT INTO Transferencias (entCodigo, mrfMesAno, traSeq) VALUES ('11001', '2024-01-01', 0)"));
    EXPECT_EQ(ProximaSeqTransferencia(*base.con, false, kPrev, kJan), 1);
    EXPECT_EQ(ProximaSeqTransferencia(*base.con, false, kPrev, kFev), 0);
    EXPECT_EQ(ProximaSeqTransferencia(*base.con, true, kPrev, kJan), 0);
}

TEST_F(Portabilidade, DialogosGravamInternaEExterna)
{
    TfrmTransferencias *f = TfrmTransferencias::Abre();
    ASSERT_NE(f, nullptr);
    // The same plan on both sides is refused and nothing is stored.
    qortest::noDialogo<TfrmCadTransferenciaDet>([](TfrmCadTransferenciaDet *d) {
        escolhe(d->cmbProcPlanBen, 2);
        escolhe(d->cmbProcPlanBenOrigem, 2);
        d->txtValor->setText(QStringLiteral("1.500,00"));
        d->txtQtd->setText(QStringLiteral("2"));
        d->txtCarregPost->setText(QStringLiteral("10,5"));
    });
    f->fraFiltroCadastro->btnInsereClick();
    EXPECT_TRUE(linhas(QStringLiteral("Transferencias")).isEmpty());
    qortest::noDialogo<TfrmCadTransferenciaDet>([](TfrmCadTransferenciaDet *d) {
        escolhe(d->cmbProcPlanBen, 2);
        escolhe(d->cmbProcPlanBenOrigem, 1);
        d->txtValor->setText(QStringLiteral("1.500,00"));
        d->txtQtd->setText(QStringLiteral("2"));
        d->txtCarregPost->setText(QStringLiteral("10,5"));
    });
    f->fraFiltroCadastro->btnInsereClick();
    // The row holds destination plan 2 with type 15, origin plan 1 with type 1, "P" from type 15,
    // then the value, count and loading. It is the month's first row, so traSeq is 0.
    EXPECT_EQ(linhas(QStringLiteral("Transferencias")),
              QStringList{QStringLiteral("11001|2024-01-01|0|2|15|1|1|P|1500|2|10.5")});
    // The list is re-read after the insert and shows the new row.
    EXPECT_EQ(f->sqlCadastro->recordCount(), 1);

    TfrmPortaExternas *e = TfrmPortaExternas::Abre();
    ASSERT_NE(e, nullptr);
    // Returns a dialog callback that captures the company code by value. Choosing Cessão retitles
    // the panel to "Plano Origem".
    const auto preenche = [](const QString &codigo) {
        return [codigo](TfrmPortaExternasDet *d) {
            d->rbCessao->click();
            EXPECT_EQ(d->PanelDados->title(), QStringLiteral("Plano Origem"));
            d->mskCodEmpresa->setText(codigo);
            escolhe(d->cmbProcPlanBen, 1);
            d->txtValor->setText(QStringLiteral("300"));
            d->txtQtd->setText(QStringLiteral("1"));
            d->txtCarregPost->setText(QStringLiteral("0"));
        };
    };
    // A four-digit code is refused with a message and stores nothing.
    qortest::noDialogo<TfrmPortaExternasDet>(preenche(QStringLiteral("1234")));
    e->fraFiltroCadastro->btnInsereClick();
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('|')).contains(QStringLiteral("O Código da Empresa deve ter 5 dígitos.")));
    EXPECT_TRUE(linhas(QStringLiteral("TransferenciasExternas")).isEmpty());
    qortest::noDialogo<TfrmPortaExternasDet>(preenche(QStringLiteral("12345")));
    e->fraFiltroCadastro->btnInsereClick();
    // Plan 1, type 1 mapped to "O", "D" for Cessão, then the company code, value, count and
    // loading. This is the first external row of the month, so traSeq is 0.
    EXPECT_EQ(linhas(QStringLiteral("TransferenciasExternas")),
              QStringList{QStringLiteral("11001|2024-01-01|0|1|1|O|D|12345|300|1|0")});
    // The list shows the type letter "D" as the text "Cessão".
    EXPECT_EQ(e->sqlCadastro->value(QStringLiteral("TipoTransferenciaSTR")).toString(), QStringLiteral("Cessão"));
}
