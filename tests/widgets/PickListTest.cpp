// Quadro pick list: the statement by market and month, the grouping, and the
// validation options dialog handing the choice to the validator.

#include "WidgetsTestUtil.h"
#include "common/Janelas.h"
#include "framework/Selecao.h"

#include "framework/PickList.h"
#include "framework/Validador.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/ConsultaQuadrosSetores.h"

#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qor;

// Each row fixes the market, reference month and operations value, and states whether the
// statement gains the 369 line and which 40/41 line it gains, if any. The list of current quadros
// and the checks on the fixed lines are the same for every row.
TEST(PickListSql, ExtraQuadrosByMarketMonthAndOperations)
{
    // One expectation per row. In dpvat the empty string means neither 40/41 line may appear.
    struct Caso {
        int mercado;
        QDate mes;
        int operacoes;
        bool q369;
        const char *dpvat; // expected OR line for 40/41, "" for none
    };
    const QList<Caso> casos{
        {1, QDate(2017, 6, 1), 0, true, "OR Q.quaID IN (41)"},
        {1, QDate(2017, 3, 1), 0, false, "OR Q.quaID IN (41)"},
        {2, QDate(2016, 9, 1), 0x100, true, ""},
        {6, QDate(2012, 5, 1), 0, false, "OR Q.quaID IN (40,41)"},
        {3, QDate(2016, 8, 1), 0, true, "OR Q.quaID IN (41)"},
        {3, QDate(2017, 8, 1), 0, false, "OR Q.quaID IN (41)"},
        {3, QDate(2017, 11, 1), 0, true, "OR Q.quaID IN (41)"},
        {2, QDate(2014, 2, 1), 0x100, false, "OR Q.quaID IN (40,41)"},
        {4, QDate(2017, 6, 1), 0, false, ""},
    };
    for (const Caso &c : casos) {
        // Each failure is tagged with the market and ISO month, so a failing row can be told apart
        // from the others.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.mercado).arg(c.mes.toString(Qt::ISODate)).toStdString());
        SelecaoListaQuadros s;
        s.quadrosVigentes = {QStringLiteral("33"), QStringLiteral("150")};
        s.mesReferencia = c.mes;
        s.mercado = c.mercado;
        s.operacoes = c.operacoes;
        // The statement comes back as a list of lines. The checks test exact membership of whole
        // lines, not substrings, so spacing and order inside a line matter.
        const QStringList l = MontaSQLListaQuadros(s);
        EXPECT_EQ(l.contains(QStringLiteral("OR Q.quaID IN (369)")), c.q369);
        const bool temDpvat = l.contains(QStringLiteral("OR Q.quaID IN (41)")) || l.contains(QStringLiteral("OR Q.quaID IN (40,41)"));
        // Presence must match whether the row gives a non-empty expected line.
        EXPECT_EQ(temDpvat, QString::fromUtf8(c.dpvat) != QString());
        if (temDpvat) {
            EXPECT_TRUE(l.contains(QString::fromUtf8(c.dpvat)));
        }
        // Index 1 is the WHERE line built from quadrosVigentes in the given order. Extras must
        // arrive as separate OR lines and never change this one.
        EXPECT_EQ(l[1], QStringLiteral("WHERE Q.quaID IN (33,150)"));
        // The ordering line is the last line in every case.
        EXPECT_EQ(l.last(), QStringLiteral("ORDER BY Q.QUANOME, Q.QUAORDEM"));
        // The exception subquery uses the month number of mesReferencia. For example, QDate(2017,
        // 11, 1) must give "= 11".
        EXPECT_TRUE(l.contains(QStringLiteral("AND Q.quaID NOT IN (SELECT QX.quaID FROM MesesExcecao QX WHERE QX.mexMesNaoValido = %1)")
                                   .arg(c.mes.month())));
    }
}

// The entry "1) OR (1=1" is expected to be left out of the IN list entirely, so the WHERE line
// holds only 33. Report mode adds a condition that is bound to a parameter.
TEST(PickListSql, ReportModeAndListThatCannotChangeTheStatement)
{
    SelecaoListaQuadros s;
    s.quadrosVigentes = {QStringLiteral("33"), QStringLiteral("1) OR (1=1")};
    s.mesReferencia = QDate(2024, 1, 1);
    s.relatorio = true;
    const QStringList l = MontaSQLListaQuadros(s);
    EXPECT_EQ(l[1], QStringLiteral("WHERE Q.quaID IN (33)"));
    EXPECT_TRUE(l.contains(QStringLiteral("AND Q.quaNaoParaRelatorio = :PARAMFALSE")));
}

// Records that share a name and carry a sub-name merge under one parent captioned by the bare
// name, with an empty id. A record without a sub-name is a parent of its own. A non-null number is
// prefixed to the caption with " - ".
TEST(PickListGrouping, SubNamesFormGroupsAndIdsMatchExactly)
{
    // As the captions below show, the fields are id, number, name and sub-name. The two "Plano"
    // records form one group.
    const QList<RegistroQuadro> regs{
        {55, QStringLiteral("Q46"), QStringLiteral("Ações"), QVariant()},
        {61, QStringLiteral("Q50"), QStringLiteral("Plano"), QStringLiteral("Novos")},
        {62, QVariant(), QStringLiteral("Plano"), QStringLiteral("Bloqueados")},
        {138, QVariant(), QStringLiteral("Bens Vinculados"), QVariant()},
    };
    struct Caso {
        const char *lista;
        QList<bool> pais;     // Ações, Plano, Bens
        QList<bool> filhos;   // Novos, Bloqueados
    };
    // Ids in the list are matched piece by piece after splitting on commas, with no trimming. With
    // 61 alone the group parent stays unchecked while its child is checked. With both 61 and 62
    // the parent is checked too. An empty list checks everything.
    const QList<Caso> casos{
        {"55,61,62", {true, true, false}, {true, true}},
        {"61", {false, false, false}, {true, false}},
        {"55, 138", {true, false, false}, {false, false}}, // " 138" is not "138"
        {"", {true, true, true}, {true, true}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lista);
        const QList<TPai> p = AgrupaQuadros(regs, QString::fromUtf8(c.lista));
        // There are four records but only three parents, because the two "Plano" records merge
        // into one.
        ASSERT_EQ(p.size(), 3);
        EXPECT_EQ(p[0].caption, QStringLiteral("Q46 - Ações"));
        EXPECT_EQ(p[1].caption, QStringLiteral("Plano"));
        EXPECT_TRUE(p[1].id.isEmpty());
        ASSERT_EQ(p[1].filhos.size(), 2);
        EXPECT_EQ(p[1].filhos[0].caption, QStringLiteral("Q50 - Novos"));
        // A child with a null number is captioned by its sub-name alone.
        EXPECT_EQ(p[1].filhos[1].caption, QStringLiteral("Bloqueados"));
        EXPECT_EQ(p[2].caption, QStringLiteral("Bens Vinculados"));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(p[i].checked, c.pais[i]) << i;
        EXPECT_EQ(p[1].filhos[0].checked, c.filhos[0]);
        EXPECT_EQ(p[1].filhos[1].checked, c.filhos[1]);
    }
}

// There are six boxes in rows 0 to 5, and the middle row is 6 / 2 = 3. That row belongs to parent
// 1's block (rows 1 to 3), so the break falls after the whole block. The second column therefore
// begins with box 4, the parent Q2.
TEST(PickListLayout, SecondColumnStartsAfterTheParentHoldingTheMiddleRow)
{
    QList<TPai> pais;
    for (int i = 0; i < 4; ++i) {
        TPai p;
        p.caption = QStringLiteral("Q%1").arg(i);
        p.id = QString::number(i + 1);
        pais << p;
    }
    pais[1].filhos = {TFilho{QStringLiteral("a"), QStringLiteral("10"), false}, TFilho{QStringLiteral("b"), QStringLiteral("11"), false}};
    // Rows: 0 | 1 a b | 4 | 5 -> middle row 3 lies in the block of parent 1.
    const QList<PosicaoCaixa> c = CalculaLayoutLista(pais, 600, [](const QString &) { return 50; });
    ASSERT_EQ(c.size(), 6);
    EXPECT_EQ(c[0].left, 20);
    EXPECT_EQ(c[0].top, 16);
    EXPECT_EQ(c[2].left, 30);  // child indented
    // Row 3 sits at 16 + 3 × 16 = 64, so rows are 16 apart, starting at top 16.
    EXPECT_EQ(c[3].top, 64);
    // A child box is 70 wide from a measured width of 50.
    EXPECT_EQ(c[3].width, 70);
    // (600 − 10) / 2 = 295, so the second column starts at left 315.
    EXPECT_EQ(c[4].left, 20 + (600 - 10) / 2);
    EXPECT_EQ(c[4].top, 16);
    // The second column restarts at top 16, so Q3 is one row down at 32.
    EXPECT_EQ(c[5].top, 32);
}

// ---------------------------------------------------------------------------
namespace {

// Test double that records each call's quadro list and flag. It lets a test check what the dialog
// handed over and how many calls were made.
struct ValidadorGravador : IValidador {
    QList<QList<int>> chamadas;
    QList<bool> todos;
    void Valida(const QList<int> &q, bool t) override
    {
        chamadas << q;
        todos << t;
    }
};

// Members are built in declaration order and destroyed in reverse. ctx must precede escopo, which
// takes its address, and the validator must outlive the destructor that unregisters it.
struct Opcoes {
    qortest::FixtureDb db;
    MemoryQorContext ctx;
    ScopedQorContext escopo{&ctx};
    RecordingMessageService msgs;
    ValidadorGravador validador;
    qortest::ModaisDeTeste modais;

    Opcoes()
    {
        // Both records share the name "Grupo Teste" with different sub-names, so they form one
        // group with two children.
        db.con->execute(QStringLiteral("INSERT INTO Quadros (quaID, quaNum, quaNome, quaSubNome, quaOrdem, quaMultiSelecao) "
                                       "VALUES (9901, 'Q90', 'Grupo Teste', 'Parte A', 1, 0)"));
        db.con->execute(QStringLiteral("INSERT INTO Quadros (quaID, quaNum, quaNome, quaSubNome, quaOrdem, quaMultiSelecao) "
                                       "VALUES (9902, 'Q91', 'Grupo Teste', 'Parte B', 2, 0)"));
        // The two new ids are made current so that they appear in the list.
        ctx.setQuadrosVigentes({"33", "55", "56", "57", "138", "9901", "9902"});
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MercadoEmpresa = qor::mercadoDoCodigo(4); }); // no extra quadros
        // The destructor clears this registration, so no later test reaches the destroyed double.
        RegistraValidador(&validador);
    }
    ~Opcoes()
    {
        RegistraValidador(nullptr);
    }
};

} // namespace

// 33 is current but absent from the caller's list, so its box starts unchecked. The validator
// receives exactly the caller's four ids, ordered as the list shows them, not as given. The flag
// is false because not everything is selected.
TEST(ConfigValidacao, CallersQuadrosStartCheckedAndAreValidatedUnchanged)
{
    Opcoes o;
    // The handler acts on the dialog while Executa shows it. After the OK click it returns the
    // dialog's own modal result.
    o.modais.quando<TfrmConfigValidacao>([](TfrmConfigValidacao *d) {
        TfraListaQuadros *f = d->fraListaQuadros1;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Configuração da Validação"));
        EXPECT_TRUE(f->caixaDoQuadro(55)->isChecked());
        EXPECT_TRUE(f->caixaDoQuadro(138)->isChecked());
        EXPECT_FALSE(f->caixaDoQuadro(33)->isChecked());
        EXPECT_EQ(f->caixaDoQuadro(55)->toolTip(),
                  QStringLiteral("Relação de todos os quadros disponíveis para validação de suas regras."));
        d->btnOk->click();
        return d->modalResult();
    });
    TfrmConfigValidacao::Executa(QStringLiteral("55,56,57,138"));
    ASSERT_EQ(o.validador.chamadas.size(), 1);
    // In the order of the list (by quadro name): exactly those four.
    EXPECT_EQ(o.validador.chamadas[0], (QList<int>{55, 57, 56, 138}));
    EXPECT_FALSE(o.validador.todos[0]);
}

// With an empty list every box starts checked and QuadrosSelecionados stays empty. The validator
// receives an empty list with the flag true, so "all quadros" is carried by the flag, not by
// listing ids.
TEST(ConfigValidacao, EmptyListChecksEverythingAndAsksForAllQuadros)
{
    Opcoes o;
    o.modais.quando<TfrmConfigValidacao>([](TfrmConfigValidacao *d) {
        EXPECT_TRUE(d->fraListaQuadros1->TodosMarcados());
        d->btnOk->click();
        EXPECT_EQ(d->QuadrosSelecionados, QString());
        return d->modalResult();
    });
    TfrmConfigValidacao::Executa(QString());
    ASSERT_EQ(o.validador.chamadas.size(), 1);
    EXPECT_TRUE(o.validador.chamadas[0].isEmpty());
    EXPECT_TRUE(o.validador.todos[0]);
}

// Unchecking everything disables OK. Checking the group parent checks and disables its children. A
// second click frees them but leaves them checked. Cancel ends the dialog without calling the
// validator.
TEST(ConfigValidacao, UncheckingAllDisablesAcceptAndGroupParentLocksItsChildren)
{
    Opcoes o;
    o.modais.quando<TfrmConfigValidacao>([](TfrmConfigValidacao *d) {
        TfraListaQuadros *f = d->fraListaQuadros1;
        d->btnDesmarcaTodos->click();
        EXPECT_FALSE(d->btnOk->isEnabled());
        TCaixaQuadro *a = f->caixaDoQuadro(9901);
        // x 30 is the child indent seen in the layout test: 20 plus 10.
        EXPECT_EQ(a->x(), 30); // indented child
        // The group parent: checking it checks and locks both children.
        int ip = -1;
        // Only the existence of a parent with this caption is asserted. The box itself is found by
        // its text below.
        for (int i = 0; i < f->pais().size(); ++i)
            if (f->pais()[i].caption == QStringLiteral("Grupo Teste"))
                ip = i;
        EXPECT_GE(ip, 0);
        QCheckBox *pai = nullptr;
        for (TCaixaQuadro *c : f->caixas())
            if (c->text() == QStringLiteral("Grupo Teste"))
                pai = c;
        EXPECT_NE(pai, nullptr);
        pai->click();
        EXPECT_TRUE(a->isChecked());
        EXPECT_FALSE(a->isEnabled());
        EXPECT_TRUE(d->btnOk->isEnabled());
        pai->click(); // grey: children free again
        EXPECT_TRUE(a->isEnabled());
        // The selection joins ids with ", ", unlike the plain commas that Executa receives.
        EXPECT_EQ(f->RetornaSelecionados(), QStringLiteral("9901, 9902"));
        d->btnCancel->click();
        return d->modalResult();
    });
    TfrmConfigValidacao::Executa(QStringLiteral("33"));
    // Cancel leaves the validator uncalled.
    EXPECT_TRUE(o.validador.chamadas.isEmpty());
}

TEST(ConfigValidacao, WithoutAValidatorItSaysSoInsteadOfPretending)
{
    Opcoes o;
    // This overrides the fixture's registration. With no validator registered, OK yields exactly
    // one message instead of a call.
    RegistraValidador(nullptr);
    o.modais.quando<TfrmConfigValidacao>([](TfrmConfigValidacao *d) {
        d->btnOk->click();
        return d->modalResult();
    });
    TfrmConfigValidacao::Executa(QStringLiteral("33"));
    ASSERT_EQ(o.msgs.count(), 1);
    EXPECT_EQ(o.msgs.texts()[0], QStringLiteral("A validação não está disponível."));
}

// Only sector links with a non-zero Visivelsite are listed, so quadro 56 (0) is left out and
// quadro 55 (−1) shows with its sector. The insert button is hidden on this window. A second call
// returns the same window.
TEST(ConsultaQuadrosSetores, ListsVisibleQuadrosWithTheirSector)
{
    qortest::FixtureDb db;
    MemoryQorContext ctx;
    ScopedQorContext escopo{&ctx};
    ctx.setQuadrosVigentes({"430"});
    db.con->execute(QStringLiteral("INSERT INTO ses_lotacao (setoresid, lotacao, email) VALUES (1, 'Setor de Teste', 's@x')"));
    db.con->execute(QStringLiteral("INSERT INTO QuadroSetores (quaid, ses_lotacao_id, Visivelsite) VALUES (55, 1, -1)"));
    db.con->execute(QStringLiteral("INSERT INTO QuadroSetores (quaid, ses_lotacao_id, Visivelsite) VALUES (56, 1, 0)"));
    auto *w = MostraConsultaQuadrosSetores();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quadros e Setores Responsáveis"));
    ASSERT_EQ(w->sqlCadastro->recordCount(), 1);
    EXPECT_EQ(w->sqlCadastro->value(QStringLiteral("QUANOME")).toString(), QStringLiteral("Q46 - Ativos  de Fundos - Ações"));
    EXPECT_EQ(w->sqlCadastro->value(QStringLiteral("lotacao")).toString(), QStringLiteral("Setor de Teste"));
    EXPECT_TRUE(w->fraFiltroCadastro->btnInsere->isHidden());
    EXPECT_EQ(MostraConsultaQuadrosSetores(), w); // one window per key
    w->Close();
    delete w;
}
