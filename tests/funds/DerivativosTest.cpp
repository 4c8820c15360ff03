// Derivative positions: the checks of a future, a swap and an option as
// tables, and offscreen the window's outline and titles, a future, a swap
// and an option added under their codes and numbered with the month's other
// positions, a refused entry kept on screen, and a delete of one row.

#include "FundosFixture.h"
#include "assets/DialogosAtivos.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/funds/Derivativos.h"
#include "quadros/funds/ui/Derivativos.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace qor;
using namespace qor::fundos;

namespace {

// Each entry is checked by VerificaFuturo or VerificaOpcao, and the expected message is the one
// reported first for that entry; an empty message means the entry passes.
TEST(Derivativos, AFutureASwapAndAnOptionAreCheckedInOrder)
{
    const QDate d1(2024, 1, 10), d2(2024, 6, 10);
    struct Caso {
        const char *nome;
        EntradaFuturo e;
        QString mensagem;
    };
    // A complete swap: its start d1 comes before its maturity d2, and it has a principal, an index
    // and a rate. Its contracts are left empty, so a swap does not ask for them.
    const EntradaFuturo swap{QStringLiteral("SWAP"), QStringLiteral("C"), d2, d1, QStringLiteral("1.000,00"), 1, 5.5, {}};
    // A complete future has a type, a position, a maturity and contracts "12". Its start,
    // principal, index and rate are empty, so a future does not ask for those.
    const EntradaFuturo futuro{QStringLiteral("DI"), QStringLiteral("V"), d2, {}, {}, {}, {}, QStringLiteral("12")};
    // The entry is taken by value, so each case is a copy of a const baseline that differs only in
    // what its change touches.
    auto com = [](EntradaFuturo e, auto mudanca) {
        mudanca(e);
        return e;
    };
    // The swap cases set the order of the checks. With only the maturity gone, the
    // start-after-maturity message still comes first. The null-maturity message appears only when
    // both dates are empty. A principal of "0,00" counts as missing.
    const QList<Caso> casos{
        {"a whole swap", swap, {}},
        {"a whole future", futuro, {}},
        {"no type", com(futuro, [](EntradaFuturo &e) { e.tipoDescricao.clear(); }), QStringLiteral("Tipo de Derivativos não pode ser nulo")},
        {"no position", com(futuro, [](EntradaFuturo &e) { e.posicao.clear(); }), QStringLiteral("Posição não pode ser nula")},
        // The start after the maturity is told before any other swap check.
        {"swap starting after its maturity", com(swap, [&](EntradaFuturo &e) { e.inicial = d2.addDays(1); e.principal.clear(); }),
         QStringLiteral("A data Inicial não pode ser maior que data do Vencimento")},
        {"swap without maturity", com(swap, [](EntradaFuturo &e) { e.vencimento = {}; }),
         QStringLiteral("A data Inicial não pode ser maior que data do Vencimento")},
        {"swap without dates", com(swap, [](EntradaFuturo &e) { e.vencimento = {}; e.inicial = {}; }),
         QStringLiteral("A data de Vencimento não pode ser nula")},
        {"swap with a zero principal", com(swap, [](EntradaFuturo &e) { e.principal = QStringLiteral("0,00"); }),
         QStringLiteral("O Principal da Operação não pode ser nulo")},
        {"swap without start", com(swap, [](EntradaFuturo &e) { e.inicial = {}; }), QStringLiteral("A data Inicial não pode ser nula")},
        {"swap without index", com(swap, [](EntradaFuturo &e) { e.tid = QVariant(); }), QStringLiteral("O Índice não pode ser nulo")},
        {"swap without rate", com(swap, [](EntradaFuturo &e) { e.taxa = QVariant(); }), QStringLiteral("A Taxa de Juros não pode ser nula")},
        {"future without maturity", com(futuro, [](EntradaFuturo &e) { e.vencimento = {}; }),
         QStringLiteral("A data de Vencimento não pode ser nula")},
        {"future without contracts", com(futuro, [](EntradaFuturo &e) { e.contratos.clear(); }),
         QStringLiteral("A Quantidade não pode ser nula")},
    };
    for (const Caso &c : casos) {
        // The case name is attached to any failure inside the loop, so a failing row can be told
        // apart from the others.
        SCOPED_TRACE(c.nome);
        // Only the message of the result is compared.
        EXPECT_EQ(VerificaFuturo(c.e).mensagem, c.mensagem);
    }
    // The dot is read as a thousands separator, so "1.200" gives 1200. "1,5" has a fraction and is
    // refused with EQorError instead of being rounded.
    EXPECT_EQ(ContratosInteiros(QStringLiteral("1.200")), 1200);
    EXPECT_THROW(ContratosInteiros(QStringLiteral("1,5")), EQorError);

    const EntradaOpcao opcao{QStringLiteral("C"), 2, QStringLiteral("OPC123"), d2, QStringLiteral("10")};
    struct CasoOpcao {
        EntradaOpcao e;
        QString mensagem;
    };
    auto comO = [](EntradaOpcao e, auto mudanca) {
        mudanca(e);
        return e;
    };
    // A code of blanks only is refused like an empty one.
    const QList<CasoOpcao> opcoes{
        {opcao, {}},
        {comO(opcao, [](EntradaOpcao &e) { e.posicao.clear(); }), QStringLiteral("Posição não pode ser nula")},
        {comO(opcao, [](EntradaOpcao &e) { e.bolsa = QVariant(); }), QStringLiteral("Bolsa não pode ser nula")},
        {comO(opcao, [](EntradaOpcao &e) { e.codigo = QStringLiteral("  "); }), QStringLiteral("Código SELIC/CETIP não pode ser nulo")},
        {comO(opcao, [](EntradaOpcao &e) { e.vencimento = {}; }), QStringLiteral("A data de Vencimento não pode ser nula")},
        {comO(opcao, [](EntradaOpcao &e) { e.quantidade.clear(); }), QStringLiteral("A Quantidade não pode ser nula")},
    };
    // There is no trace here, so a failure is known only by its expected message.
    for (const CasoOpcao &c : opcoes)
        EXPECT_EQ(VerificaOpcao(c.e).mensagem, c.mensagem);
}

// The derivative windows on a fund fixture. The lookup rows give type 3 DI and 14 SWAP, indexes 1
// CDI and 2 IPCA, and exchanges 1 BOVESPA and 2 BM&F.
class JanelaDerivativos : public fundostest::Base {
protected:
    void SetUp() override
    {
        // These codes are added before the base SetUp runs, so they join the ones the base fixture
        // adds.
        quadros << QStringLiteral("261") << QStringLiteral("262") << QStringLiteral("263");
        fundostest::Base::SetUp();
        sql(QStringLiteral("INSERT INTO Tipo_Derivativos (TpDID, TpDDescricao) VALUES (3, 'DI'), (14, 'SWAP');\n"
                           "INSERT INTO Tipo_Indice_Derivativos (Tid, TIdDescricao) VALUES (1, 'CDI'), (2, 'IPCA');\n"
                           "INSERT INTO Tipo_Bolsa_Negociacao (TpBId, TpBDescricao) VALUES (1, 'BOVESPA'), (2, 'BM&F');\n"));
    }
    // Stored derivative rows as text in bmvID order. The expected strings below join the columns
    // with "|" and show NULL as "<null>".
    QStringList derivativos()
    {
        return linhas(QStringLiteral("SELECT bmvID, bmvOperacaoVinculada, bemCodigo, TpdId, bmvPosicao, bmvQuantidade, bmvPrincipal, "
                                     "Tid, bmvTaxaJuros, TpbId, bmvCodSelicCetip FROM BensVinculados ORDER BY bmvID"));
    }
};

TEST_F(JanelaDerivativos, AFutureASwapAndAnOptionAreAddedUnderTheirCodes)
{
    TfrmDerivativos *f = TfrmDerivativos::Abre();
    ASSERT_NE(f, nullptr);
    // The heading stands for quadro 76.
    f->SelecionaLinha(0);
    EXPECT_EQ(f->outPaginas->currentRow(), 1);
    EXPECT_EQ(f->tituloPagina(), QStringLiteral(" Quadro 76 -  Derivativos -  Futuros e Swaps"));

    // A future: the first position of an empty month takes 0.
    ativostest::noDialogo<TFrmDerivativosOpDet>([](TFrmDerivativosOpDet *d) {
        // Type 3 is DI in the fixture, so this entry is a future.
        ativostest::escolhe(d->DlCbNegociacao, 3);
        // A field written reloads the other edits: dates typed last, as if left.
        ativostest::digita(d->edtQuantidade, QStringLiteral("12"));
        ativostest::digita(d->DbVencimento, QStringLiteral("10/06/2024"));
    });
    // The dialog hook is set before onInsere, which opens the dialog that the lambda fills.
    f->frame(0)->onInsere();
    // A swap: the contracts close, the first index is proposed.
    bool contratosFechados = false;
    QString indice;
    ativostest::noDialogo<TFrmDerivativosOpDet>([&](TFrmDerivativosOpDet *d) {
        ativostest::escolhe(d->DlCbNegociacao, kTipoSwap);
        contratosFechados = d->edtQuantidade->isReadOnly();
        indice = d->EdtIndice->text();
        d->rbVendida->setChecked(true);
        d->EdtPrincipal->setText(QStringLiteral("1.000,50"));
        ativostest::digita(d->EdtTaxa, QStringLiteral("5,5"));
        ativostest::digita(d->DbVencimento, QStringLiteral("10/06/2024"));
        ativostest::digita(d->DbDateAquisicao, QStringLiteral("10/01/2024"));
    });
    f->frame(0)->onInsere();
    // Once the swap type is chosen, the contracts edit is read-only and the index proposed is CDI,
    // the first of the fixture.
    EXPECT_TRUE(contratosFechados);
    EXPECT_EQ(indice, QStringLiteral("CDI"));
    // The future took bmvID 0 and the swap 1, and the dataset stands on the new swap.
    EXPECT_EQ(f->dataset(0)->recordCount(), 2);
    EXPECT_EQ(f->dataset(0)->value(QStringLiteral("bmvID")).toInt(), 1);

    // A swap with a zero principal: told, kept on screen, nothing stored.
    bool aberto = false;
    // Only the messages of this refused post are looked at.
    mensagens.clear();
    ativostest::noDialogo<TFrmDerivativosOpDet>(
        [&](TFrmDerivativosOpDet *d) {
            ativostest::escolhe(d->DlCbNegociacao, kTipoSwap);
            ativostest::digita(d->EdtTaxa, QStringLiteral("5"));
            ativostest::digita(d->DbVencimento, QStringLiteral("10/06/2024"));
            ativostest::digita(d->DbDateAquisicao, QStringLiteral("10/01/2024"));
            d->EdtPrincipal->setText(QStringLiteral("0,00"));
            // The post runs the checks inside the dialog; the zero principal is refused there.
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
            // Visibility is read before the lambda returns, so it shows the state right after the
            // refused post.
            aberto = d->isVisible();
        },
        false);
    f->frame(0)->onInsere();
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("O Principal da Operação não pode ser nulo")));

    // An option starts on exchange 2, bought.
    f->SelecionaLinha(2);
    EXPECT_EQ(f->tituloPagina(), QStringLiteral(" Quadro 77 -  Derivativos -  Opções"));
    QString bolsa;
    // For options the dialog class is TFrmDerivativosSwapDet.
    ativostest::noDialogo<TFrmDerivativosSwapDet>([&](TFrmDerivativosSwapDet *d) {
        bolsa = d->DbBolsa->currentText();
        ativostest::digita(d->EdtCodigo, QStringLiteral("OPC123"));
        ativostest::digita(d->DBEdit1, QStringLiteral("10"));
        ativostest::digita(d->DbVenvimento, QStringLiteral("10/06/2024"));
    });
    f->frame(1)->onInsere();
    // Exchange 2 is BM&F in the fixture.
    EXPECT_EQ(bolsa, QStringLiteral("BM&F"));
    // All three positions are numbered 0, 1 and 2 in one sequence, though they come from two
    // frames. Futures and swaps are stored as "D" and options as "O", all under code 1188. The
    // future keeps position C, which the dialog left as it was. The refused swap does not appear.
    EXPECT_EQ(derivativos(), (QStringList{
                                 QStringLiteral("0|D|1188|3|C|12|<null>|<null>|<null>|<null>|<null>"),
                                 QStringLiteral("1|D|1188|14|V|<null>|1000.5|1|5.5|<null>|<null>"),
                                 QStringLiteral("2|O|1188|<null>|C|10|<null>|<null>|<null>|2|OPC123"),
                             }));

    // Changing the swap into a future empties its swap values.
    f->SelecionaLinha(1);
    // The swap row must be current, or onEdita would change another row.
    ASSERT_TRUE(f->dataset(0)->locate(QStringLiteral("bmvID"), 1));
    ativostest::noDialogo<TFrmDerivativosOpDet>([](TFrmDerivativosOpDet *d) {
        ativostest::escolhe(d->DlCbNegociacao, 3);
        ativostest::digita(d->edtQuantidade, QStringLiteral("4"));
    });
    f->frame(0)->onEdita();
    // Turning the swap into a future clears its principal, index and rate. Its number and position
    // V stay.
    EXPECT_EQ(derivativos().at(1), QStringLiteral("1|D|1188|3|V|4|<null>|<null>|<null>|<null>|<null>"));
    // After the edit the dataset still stands on the same row.
    EXPECT_EQ(f->dataset(0)->value(QStringLiteral("bmvID")).toInt(), 1);

    // Deleting asks and removes only that row.
    mensagens.queueAnswer(MsgResult::Yes);
    // The queued Yes answers the confirmation; the current row, bmvID 1, is the one removed.
    f->frame(0)->onDeleta();
    EXPECT_EQ(derivativos().size(), 2);

    // Quadro 77 out of force: "Vigência" and no "Validar".
    seleciona(QStringLiteral("11001"), {QStringLiteral("261"), QStringLiteral("262")});
    f->SelecionaLinha(2);
    EXPECT_TRUE(f->mostrandoVigencia());
    EXPECT_FALSE(f->btnValidar->isEnabled());
    f->SelecionaLinha(1);
    EXPECT_FALSE(f->mostrandoVigencia());
    EXPECT_TRUE(f->btnValidar->isEnabled());
}

} // namespace
