// The traditional pension and individual-life register: the enabling rules
// by event, payment and income type, and a plan posted through the dialog.

#include "PrevidenciaFixture.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/pension/CadPlanos.h"
#include "quadros/pension/ui/CadPlanos.h"

#include <QComboBox>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

// AplicaRegrasTradicional is given the kind of change, the row's values and whether the plan is
// new. It returns the values to write in valores and the enabled state per field in habilitado.
// Each case lists only the fields it checks; the numbers are checked as the rules give them.
TEST(CadPlanosRegras, EventoPagamentoERenda)
{
    struct Caso {
        const char *nome;
        GatilhoTradicional g;
        QVariantMap linha;
        bool inserindo;
        QVariantMap esperado;          // values the row takes
        QMap<QString, bool> habilitado; // a subset checked
    };
    // Builds a QVariantMap from literal pairs, keeping the cases short.
    auto m = [](std::initializer_list<std::pair<const char *, QVariant>> l) {
        QVariantMap r;
        for (const auto &[k, v] : l)
            r[QLatin1String(k)] = v;
        return r;
    };
    // An expected invalid QVariant means the rules clear that field, not that they leave it alone.
    // This is why the key must also be present in valores.
    const QList<Caso> casos = {
        {"novo plano, evento 3", GatilhoTradicional::Evento, m({{"Tpevid", 3}, {"tppgid", 1}}), true,
         m({{"Tpcbid", QVariant()}, {"tpdid", 1}, {"PlnLimRet", QVariant()}, {"tppsid", 1}, {"tboidMortFem", 1}, {"tboidMortMasc", 1},
            {"tboidMortInv", QVariant()}, {"tboidEntrInv", QVariant()}}),
         {{QStringLiteral("Tpcbid"), false}, {QStringLiteral("tpdid"), true}, {QStringLiteral("tppsid"), true},
          {QStringLiteral("tboidBenFem"), false}, {QStringLiteral("PlnLimRet"), false}}},
        {"novo plano, evento 2 e pagamento 1", GatilhoTradicional::Evento, m({{"Tpevid", 2}, {"tppgid", 2}}), true,
         m({{"tppgid", 1}, {"Tpcbid", 1}, {"tpcid", 1}, {"tpdid", QVariant()}, {"tppsid", QVariant()}, {"tboidEntrInv", 39},
            {"tboidMortInv", QVariant()}, {"tboidBenFem", QVariant()}, {"tboidBenMasc", QVariant()}, {"tboidMortFem", QVariant()},
            {"tboidMortMasc", QVariant()}}),
         {{QStringLiteral("Tpcbid"), true}, {QStringLiteral("tboidEntrInv"), true}, {QStringLiteral("tboidMortInv"), false}}},
        {"novo plano, evento 2 e pagamento 2", GatilhoTradicional::Pagamento, m({{"Tpevid", 2}, {"tppgid", 2}}), true,
         m({{"tprenid", QStringLiteral("01")}, {"tboidMortInv", 31}, {"tboidEntrInv", 39}, {"tboidBenFem", QVariant()},
            {"tboidBenMasc", QVariant()}, {"tboidMortFem", QVariant()}, {"tboidMortMasc", QVariant()}}),
         {{QStringLiteral("tprenid"), true}, {QStringLiteral("tboidMortInv"), true}, {QStringLiteral("tboidMortFem"), false}}},
        {"evento 1, renda 02: geral desabilitada", GatilhoTradicional::Renda,
         m({{"Tpevid", 1}, {"tppgid", 2}, {"tprenid", QStringLiteral("02")}}), true,
         m({{"tboidMortFem", QVariant()}, {"tboidMortMasc", QVariant()}, {"tboidBenFem", 1}, {"tboidBenMasc", 1},
            {"tboidMortInv", QVariant()}, {"tboidEntrInv", QVariant()}}),
         {{QStringLiteral("tboidMortFem"), false}, {QStringLiteral("tboidBenFem"), true}}},
        {"edição, pagamento 1 limpa a renda", GatilhoTradicional::Pagamento,
         m({{"Tpevid", 4}, {"tppgid", 1}, {"tprenid", QStringLiteral("01")}}), false, m({{"tprenid", QVariant()}}),
         {{QStringLiteral("tprenid"), false}}},
    };
    for (const Caso &c : casos) {
        // The rules are a pure function of these inputs, so no form or database is involved.
        const RegrasTradicional r = AplicaRegrasTradicional(c.g, c.linha, c.inserindo, true, true);
        for (auto it = c.esperado.cbegin(); it != c.esperado.cend(); ++it) {
            // Presence is checked apart from the value, because value() of a missing key returns
            // an invalid QVariant and would match an expected clear.
            EXPECT_TRUE(r.valores.contains(it.key())) << c.nome << " " << it.key().toStdString();
            EXPECT_EQ(r.valores.value(it.key()), it.value()) << c.nome << " " << it.key().toStdString();
        }
        // A field the rules leave out of habilitado reads as false here, so such an omission fails
        // only where the field is expected enabled.
        for (auto it = c.habilitado.cbegin(); it != c.habilitado.cend(); ++it)
            EXPECT_EQ(r.habilitado.value(it.key()), it.value()) << c.nome << " " << it.key().toStdString();
    }
}

// On the fixture's default company, the same plan is inserted twice: the first post stores it, and
// the second is refused with "Plano já cadastrado", leaving the count at 1 after both passes.
TEST_F(Base, CadPlanosIncluiPlanoTradicionalERecusaDuplicado)
{
    // Events and the survival plan type that the dialog's lookups need.
    sql(QStringLiteral("INSERT INTO TiposEventosPrev (Tpevid, tpevnome) VALUES (1, 'Morte'), (2, 'Invalidez'), (3, 'Sobrevivência');"
                       "INSERT INTO TiposPlanosSobrevivencia (tppsid, tppsnome) VALUES (1, 'Individual')"));
    auto *f = TfrmCadPlanos::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    for (int vez = 0; vez < 2; ++vez) {
        bool visto = false;
        qortest::noDialogo<TfrmCadPlanosDet>([&](TfrmCadPlanosDet *dlg) {
            visto = true;
            EXPECT_FALSE(dlg->cbCobertura->isEnabled());
            EXPECT_TRUE(dlg->cbPlanos->isEnabled());
            // Values are set straight on the dialog's query; CarregaCampos then brings the
            // controls in line with them before the post.
            db::Query *q = dlg->DataSource1();
            // The apostrophe in "T'1" must survive storage; the check query escapes it as 'T''1'.
            q->setValue(QStringLiteral("plnNumProc"), QStringLiteral("T'1"));
            q->setValue(QStringLiteral("tpbSeq"), 3);
            q->setValue(QStringLiteral("plnTaxaJuros"), 6.0);
            q->setValue(QStringLiteral("pnlCarregamento"), 10.0);
            dlg->CarregaCampos();
        });
        f->fraFiltroCadastro->btnInsereClick();
        ASSERT_TRUE(visto);
        // Checked on every pass, so the refused second post is seen leaving exactly one row.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = '11001'")), 1)
            << mensagens.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Plano já cadastrado")));
    // Event 3, survival type 1 and tboidMortFem 1 were never set here; they come from the rules
    // applied on insert, and plnCodigo 1 is the first code of the company.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = '11001' AND tpCodigo = 1 AND plnNumProc = 'T''1' "
                                   "AND plnCodigo = 1 AND Tpevid = 3 AND tppsid = 1 AND tboidMortFem = 1 AND plnSituPlano = 'N'")),
              1);
    EXPECT_EQ(f->sqlCadastro->recordCount(), 1);
}
