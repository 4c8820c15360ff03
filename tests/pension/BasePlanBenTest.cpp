// The movements by process: the plan families and the opener's check, the
// plan a choice of process, kind, regime and indexer resolves to, and the
// windows offscreen (rows saved when the choice moves, a change of company
// that re-reads everything, Apagar per movement, bad values refused).

#include "PrevidenciaFixture.h"

#include "components/ui/ZORPADBCtrls.h"
#include "framework/Global.h"
#include "framework/ui/ConfigValidacao.h"
#include "quadros/pension/BasePlanBen.h"
#include "quadros/pension/ui/BasePlanBen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

namespace {

class PorProcesso : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // Process P-1 holds two new traditional plans that differ only in
        // their indexer and one blocked plan; G-1 two PGBL-family plans that
        // differ in income type. Company 11002 has a plan coded 1 as well.
        sql(QStringLiteral(
            "INSERT INTO TiposRegimes (trgCodigo, trgDescricao) VALUES (2, 'Repartição');"
            "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, indid, plnSituPlano, plnAtivo, "
            "tpRenId) VALUES "
            "('11001', 1, 1, 'P-1', 3, 1, 1, 'N', 'A', NULL), ('11001', 2, 1, 'P-1', 3, 1, 2, 'N', 'I', NULL),"
            "('11001', 3, 1, 'P-2', 3, 1, 1, 'B', 'A', NULL), ('11001', 4, 4, 'G-1', 9, 1, 1, 'N', 'A', '01'),"
            "('11001', 5, 5, 'G-1', 9, 1, 1, 'N', 'A', '02'), ('11001', 6, 2, 'V-1', 3, 2, 1, 'N', 'A', NULL),"
            "('11002', 1, 1, 'OUTRA', 3, 2, 1, 'N', 'A', NULL)"));
        // The quadros of the three movements opened by these tests, for both new and blocked plans
        // and for VGBL.
        quadros << QStringLiteral("47") << QStringLiteral("48") << QStringLiteral("49") << QStringLiteral("216")
                << QStringLiteral("218") << QStringLiteral("229");
        seleciona(kPrev, 1);
        // The edits of fields in force are editable, as the main window makes them.
        QStringList campos;
        // Every field that bib_DefCampos defines for the three movement tables is made editable,
        // in "field=table" form.
        const db::Rows r = base.con->select(QStringLiteral(
            "SELECT cmpNome, tabNome FROM bib_DefCampos WHERE tabNome IN ('Contribuicoes', 'Beneficios', 'Resgates')"));
        for (int i = 0; i < r.count(); ++i)
            campos << r.value(i, 0).toString() + QLatin1Char('=') + r.value(i, 1).toString();
        ctx.setCamposEditaveis(campos);
        // The validation dialog is replaced by a stub that counts how often it is shown and
        // cancels it.
        modais.quando<TfrmConfigValidacao>([this](TfrmConfigValidacao *) {
            ++validacoes;
            return int(mrCancel);
        });
    }
    qortest::ModaisDeTeste modais;
    int validacoes = 0;
    db::Connection &c() { return *base.con; }
    // An ASSERT inside this helper only returns from the helper, not from the test that called it.
    static void digita(TFormQOR *f, const char *nome, const QString &texto)
    {
        auto *e = f->findChild<TZORPADBEdit *>(QLatin1String(nome));
        ASSERT_NE(e, nullptr) << nome;
        e->setText(texto);
        // updateRecord pushes the typed text into the record, and it is where a bad value is
        // refused.
        e->updateRecord(); // what leaving the edit does
    }
    static void escolhe(QComboBox *cb, int i, const std::function<void()> &clique)
    {
        cb->setCurrentIndex(i);
        // The handler is called by hand after the index is set, the way a click on the box would.
        clique();
    }
    static QStringList itens(QComboBox *cb)
    {
        QStringList l;
        for (int i = 0; i < cb->count(); ++i)
            l << cb->itemText(i);
        return l;
    }
};

} // namespace

// FamiliaDoPlano always gives five plan types, padded with 0; type 4 before March 2002 is PGBL
// alone only when corte is true, and the VGBL family (7) is complete even in 2001.
TEST(FamiliasPlanos, CodigosPorTipoEMes)
{
    const struct {
        int tipo;
        QDate mes;
        bool corte;
        QList<int> tipos;
    } casos[] = {
        {7, QDate(2001, 1, 1), true, {7, 8, 9, 17, 18}},
        {4, QDate(2002, 2, 1), true, {4, 0, 0, 0, 0}},
        {4, QDate(2002, 3, 1), true, {4, 5, 6, 15, 16}},
        {4, QDate(2002, 2, 1), false, {4, 5, 6, 15, 16}},
        {2, QDate(2024, 1, 1), true, {2, 0, 0, 0, 0}},
        {1, QDate(2024, 1, 1), true, {1, 0, 0, 0, 0}},
        {3, QDate(2024, 1, 1), true, {3, 0, 0, 0, 0}},
    };
    for (const auto &k : casos)
        EXPECT_EQ(FamiliaDoPlano(k.tipo, k.mes, k.corte).tipos, k.tipos) << k.tipo << " " << k.mes.toString().toStdString();
}

TEST(FamiliasPlanos, ChavesEQuadrosDasJanelas)
{
    // Benefits of type 1 under situation "B" give quadro 48 with key PrevidenciaBloq; type 7
    // redemptions give 229 with key VGBL under either situation; type 3 redemptions give no
    // quadro.
    const auto q = QuadroDoProcesso(MovimentoProcesso::Beneficios, 1, QStringLiteral("B"), true);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->quaID, 48);
    EXPECT_EQ(q->chave, QStringLiteral("PrevidenciaBloq"));
    EXPECT_EQ(q->titulo, QStringLiteral("Quadro 41 - Quadro de Benefícios Pagos por Processo - Planos Bloqueados"));
    EXPECT_EQ(QuadroDoProcesso(MovimentoProcesso::Contribuicoes, 1, QStringLiteral("N"), true)->titulo,
              QStringLiteral("Quadro 40 - Quadros de Contribuições Emitidas por Processo - Planos Novos"));
    EXPECT_EQ(QuadroDoProcesso(MovimentoProcesso::Resgates, 7, QStringLiteral("N"), false)->quaID, 229);
    EXPECT_EQ(QuadroDoProcesso(MovimentoProcesso::Resgates, 7, QStringLiteral("B"), false)->chave, QStringLiteral("VGBL"));
    EXPECT_FALSE(QuadroDoProcesso(MovimentoProcesso::Resgates, 3, QStringLiteral("N"), false));
}

TEST_F(PorProcesso, VerificaPlanosPorFamilia)
{
    // The situation does not count; the PGBL family before 03/2002 is PGBL alone.
    EXPECT_NO_THROW(VerificaPlanos(c(), kPrev, 1, kJan));
    EXPECT_NO_THROW(VerificaPlanos(c(), kPrev, 4, QDate(2002, 2, 1)));
    sql(QStringLiteral("DELETE FROM Planos WHERE plnCodigo = 4 AND entCodigo = '11001'"));
    // With plan 4 deleted, January 2024 still passes through the PAGP plan 5, but February 2002
    // allows PGBL only and so fails.
    EXPECT_NO_THROW(VerificaPlanos(c(), kPrev, 4, kJan));
    try {
        VerificaPlanos(c(), kPrev, 4, QDate(2002, 2, 1));
        FAIL() << "a PAGP plan alone counted before 03/2002";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("É necessário cadastrar planos PGBL/PAGP/PRGP/PRSA/PRI antes de informar seus movimentos"));
    }
    // No plan of the VGBL family exists, and kCap has no plans at all.
    EXPECT_THROW(VerificaPlanos(c(), kPrev, 7, kJan), EQorError);
    EXPECT_THROW(VerificaPlanos(c(), kCap, 0, kJan), EQorError);
}

TEST_F(PorProcesso, CodigoPlanoDaEscolha)
{
    // A filter holds the company, the family's five types and a situation, where "N" keeps only
    // new plans and an empty string keeps any situation.
    const FiltroPlanos novos{kPrev, {1, 0, 0, 0, 0}, QStringLiteral("N")};
    // The choice fields match the plans as process, kind (tpbSeq), regime, income (tpRenId) and
    // indexer (indid), and 0 means no plan resolves.
    const FiltroPlanos pgbl{kPrev, {4, 5, 6, 15, 16}, QString()};
    const struct {
        const char *nome;
        FiltroPlanos f;
        int tipo;
        EscolhaPlano e;
        int plano;
    } casos[] = {
        {"primeiro indexador", novos, 1, {QStringLiteral("P-1"), 3, 1, QVariant(), 1}, 1},
        {"segundo indexador", novos, 1, {QStringLiteral("P-1"), 3, 1, QVariant(), 2}, 2},
        {"sem indexador: o de menor código", novos, 1, {QStringLiteral("P-1"), 3, 1, QVariant(), QVariant()}, 1},
        {"plano bloqueado fora da janela de novos", novos, 1, {QStringLiteral("P-2"), 3, 1, QVariant(), 1}, 0},
        {"renda vazia aceita qualquer renda", pgbl, 4, {QStringLiteral("G-1"), 9, 1, QVariant(), 1}, 4},
        {"renda escolhida", pgbl, 4, {QStringLiteral("G-1"), 9, 1, QStringLiteral("02"), 1}, 5},
        {"sem tipo de plano", pgbl, 4, {QStringLiteral("G-1"), QVariant(), 1, QVariant(), 1}, 0},
        {"processo vazio", novos, 1, {QString(), 3, 1, QVariant(), 1}, 0},
        {"processo de outra empresa", novos, 1, {QStringLiteral("OUTRA"), 3, 2, QVariant(), 1}, 0},
    };
    for (const auto &k : casos)
        EXPECT_EQ(CodigoPlano(c(), k.f, k.tipo, k.e), k.plano) << k.nome;
}

TEST_F(PorProcesso, ContribuicoesGravaAoTrocarDePlanoERelêAoTrocarDeEmpresa)
{
    TfrmBasePlanBen *f = TfrmContribuicoes::Abre(true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 40 - Quadros de Contribuições Emitidas por Processo - Planos Novos"));
    // New plans only: the blocked plan's process is not listed.
    EXPECT_EQ(itens(f->cmbProcessos), QStringList{QStringLiteral("P-1")});
    // The indexers come from plans 1 and 2 (indid 1 and 2); plan 2 is marked 'I', so it shows as
    // Inativo.
    EXPECT_EQ(itens(f->cmbIndexador), (QStringList{QStringLiteral("IPCA"), QStringLiteral("IGP-M")}));
    EXPECT_EQ(f->CodigoPlano(), 1);
    EXPECT_EQ(f->txtPlanoAtivo->text(), QStringLiteral("Ativo"));

    // A pick in the indexer box stays picked and resolves its own plan; the
    // value typed for plan 1 is stored when the choice moves.
    digita(f, "txtContribuicao1", QStringLiteral("1234,5"));
    escolhe(f->cmbIndexador, 1, [f] { f->cmbIndexadorClick(); });
    EXPECT_EQ(f->cmbIndexador->currentText(), QStringLiteral("IGP-M"));
    EXPECT_EQ(f->CodigoPlano(), 2);
    EXPECT_EQ(f->txtPlanoAtivo->text(), QStringLiteral("Inativo"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contribuicoes WHERE ENTCODIGO = '11001' AND MRFMESANO = '2024-01-01' "
                                   "AND plnCodigo = 1 AND CTACONTRIBUICAO1 = 1234.5")),
              1);
    // Nothing typed for plan 2: no row.
    escolhe(f->cmbIndexador, 0, [f] { f->cmbIndexadorClick(); });
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contribuicoes")), 1);
    EXPECT_EQ(f->findChild<TZORPADBEdit *>(QStringLiteral("txtContribuicao1"))->text().isEmpty(), false);

    // Typed and then another company: dropped, and the window shows that
    // company's process and plan (never plan 1 of 11001 again).
    digita(f, "txtIdade1", QStringLiteral("40"));
    seleciona(QStringLiteral("11002"), 1);
    f->DoChangeFilter();
    EXPECT_EQ(itens(f->cmbProcessos), QStringList{QStringLiteral("OUTRA")});
    EXPECT_EQ(f->CodigoPlano(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contribuicoes WHERE CTAIDADE1 IS NOT NULL")), 0);
    digita(f, "txtIdade1", QStringLiteral("41"));
    // Close saves what is pending, here the age for plan 1 of company 11002.
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contribuicoes WHERE ENTCODIGO = '11002' AND plnCodigo = 1 AND CTAIDADE1 = 41")),
              1);
}

TEST_F(PorProcesso, NovosEBloqueadosSaoDuasJanelas)
{
    // The new-plans window and the blocked-plans window are separate objects, and opening the new
    // one again returns the window already open.
    TfrmBasePlanBen *novos = TfrmBeneficiosPagos::Abre(false);
    TfrmBasePlanBen *bloq = TfrmBeneficiosPagos::AbreBloqueados();
    ASSERT_NE(novos, nullptr);
    ASSERT_NE(bloq, nullptr);
    EXPECT_NE(novos, bloq);
    novos->DoChangeFilter();
    EXPECT_EQ(itens(novos->cmbProcessos), QStringList{QStringLiteral("P-1")});
    EXPECT_EQ(itens(bloq->cmbProcessos), QStringList{QStringLiteral("P-2")});
    // The blocked window resolves plan 3, the only blocked plan.
    EXPECT_EQ(bloq->CodigoPlano(), 3);
    EXPECT_EQ(TfrmBeneficiosPagos::Abre(false), novos);
}

TEST_F(PorProcesso, SemPlanoParaAEscolhaNadaSeGrava)
{
    // A blocked plan with its kind and regime but under another indexer only
    // in the new-plans window: the indexer list offers it, nothing resolves.
    sql(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, indid, plnSituPlano) "
                       "VALUES ('11001', 7, 1, 'P-1', 3, 2, 1, 'B'), ('11001', 8, 1, 'P-1', 3, 2, 2, 'N')"));
    TfrmBasePlanBen *f = TfrmContribuicoes::Abre(false);
    ASSERT_NE(f, nullptr);
    escolhe(f->cmbRegimes, f->cmbRegimes->findText(QStringLiteral("2 - Repartição")), [f] { f->cmbRegimesClick(); });
    // IPCA is offered for regime 2 only because of the blocked plan 7, so the new-plans window
    // resolves no plan for it.
    EXPECT_EQ(f->cmbIndexador->currentText(), QStringLiteral("IPCA"));
    EXPECT_EQ(f->CodigoPlano(), 0);
    // With no plan resolved, the entry page gives way to the notice page, and Close writes
    // nothing.
    EXPECT_EQ(f->pnlEntrada->currentWidget(), f->pnlSemPlano);
    EXPECT_EQ(f->pnlSemPlano->text(),
              QStringLiteral("Não é possível preencher para Processo sem informação de plano, regime e/ou indexador"));
    ASSERT_TRUE(f->Close());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contribuicoes")), 0);
}

TEST_F(PorProcesso, ApagarPorMovimento)
{
    sql(QStringLiteral(
        "INSERT INTO Contribuicoes (ENTCODIGO, MRFMESANO, plnCodigo, CTACONTRIBUICAO1) VALUES ('11001', '2024-01-01', 1, 10);"
        "INSERT INTO Beneficios (ENTCODIGO, MRFMESANO, plnCodigo, BENBENEFICIO1) VALUES ('11001', '2024-01-01', 1, 20);"
        "INSERT INTO Resgates (ENTCODIGO, MRFMESANO, plnCodigo, RGTTOTALVALOR, rgtCarregPost) VALUES "
        "('11001', '2024-01-01', 1, 30, 5)"));
    TfrmBasePlanBen *c = TfrmContribuicoes::Abre(false);
    ASSERT_NE(c, nullptr);
    // For contributions, Apagar deletes the row at once.
    c->btnApagarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contribuicoes")), 0);

    TfrmBasePlanBen *b = TfrmBeneficiosPagos::Abre(false);
    b->btnApagarClick();
    // For benefits, the row keeps its value until the next save.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Beneficios WHERE BENBENEFICIO1 = 20")), 1); // until the next save
    // Validar saves first (the benefit value becomes NULL and the row stays) and then shows the
    // validation dialog once.
    b->btnValidarClick();
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Beneficios WHERE BENBENEFICIO1 IS NULL")), 1);

    TfrmBasePlanBen *r = TfrmResgatesPagos::Abre(false);
    r->btnApagarClick();
    // For redemptions the row stays: the total is cleared while rgtCarregPost keeps 5.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Resgates WHERE RGTTOTALVALOR IS NULL AND rgtCarregPost = 5")), 1);
}

TEST_F(PorProcesso, ResgatesVGBLDaOutraPaginaELetrasRecusadas)
{
    // The company is selected with pension operations only, so the VGBL redemption window must
    // refuse to open.
    seleciona(kPrev, 1, kJan, Operacoes(opPrevidencia));
    // A company that does not operate with life: the VGBL window closes.
    sql(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, indid, plnSituPlano) "
                       "VALUES ('11001', 9, 7, 'W-1', 9, 1, 1, 'N')"));
    TfrmResgatesPagos::AbrePorTipo(7);
    // Pending events and deferred deletes are flushed so the refused window is already gone when
    // it is looked up.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('|')).contains(QString::fromUtf8(kMsgSomenteVida)));
    EXPECT_EQ(FindOpenForm(QStringLiteral("qor::TfrmResgatesPagos"), QStringLiteral("VGBL")), nullptr);

    // With the default operations, the VGBL window opens on its own page and resolves plan 9.
    seleciona(kPrev, 1);
    auto *r = qobject_cast<TfrmResgatesPagos *>(TfrmResgatesPagos::AbrePorTipo(7));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->bokResgates->currentWidget()->objectName(), QStringLiteral("tabVGBL"));
    EXPECT_EQ(r->CodigoPlano(), 9);
    auto *e = r->findChild<TZORPADBEdit *>(QStringLiteral("txtPremiosTotal"));
    ASSERT_NE(e, nullptr);
    e->setText(QStringLiteral("abc"));
    // Letters in a value field make updateRecord throw; cancel then drops the bad edit from the
    // record.
    EXPECT_ANY_THROW(e->updateRecord());
    r->valores()->cancel();
    e->setText(QStringLiteral("12,5"));
    e->updateRecord();
    // Validar saves the pending value, with "12,5" stored as 12.5.
    r->btnValidarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Resgates WHERE plnCodigo = 9 AND rgtPremiosTotal = 12.5")), 1);
}
