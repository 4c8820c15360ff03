// Composition of the exclusive funds (quadros 78 to 81, and 78A to 81D by
// investment class): the funds and the opening of each era by month as a
// table, and offscreen a class's pages showing only that class's rows and
// values, positions added through the derivative and asset dialogs under the
// page's codes and fund, the asset dialog keeping a refused entry on screen,
// and a fund with a wrong check digit refused from the page's "+".

#include "FundosFixture.h"
#include "assets/DialogosAtivos.h"

#include "common/Janelas.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "quadros/funds/ComposicaoFundos.h"
#include "quadros/funds/ui/ComposicaoFundos.h"
#include "quadros/funds/ui/Derivativos.h"
#include "quadros/pension/ui/Fundos.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QToolButton>

using namespace qor;
using namespace qor::fundos;

namespace {

// Short names for the two funds that SetUp registers for company 11001.
const QString kF1 = fundostest::kA;
const QString kF2 = fundostest::kC;

class Composicao : public fundostest::Base {
protected:
    void SetUp() override
    {
        // Quadros 264 to 268 and 280 to 300 are added to the quadro list before the base SetUp
        // runs.
        for (int q = 264; q <= 268; ++q)
            quadros << QString::number(q);
        for (int q = 280; q <= 300; ++q)
            quadros << QString::number(q);
        fundostest::Base::SetUp();
        // Derivative types 3 and 14, index 1, exchanges 1 and 2, and the two registered funds. The
        // tests below rely on these ids.
        sql(QStringLiteral("INSERT INTO Tipo_Derivativos (TpDID, TpDDescricao) VALUES (3, 'DI'), (14, 'SWAP');\n"
                           "INSERT INTO Tipo_Indice_Derivativos (Tid, TIdDescricao) VALUES (1, 'CDI');\n"
                           "INSERT INTO Tipo_Bolsa_Negociacao (TpBId, TpBDescricao) VALUES (1, 'BOVESPA'), (2, 'BM&F');\n"
                           "INSERT INTO Fundos (entCodigo, funCGC) VALUES ('11001', '%1'), ('11001', '%2');\n")
                .arg(kF1, kF2));
        // Two fields of 81A and one of 81B.
        sql(QStringLiteral(
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio, "
            "cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES "
            "(990101, 'r1', 'Resultado', 1, 284, 'ValoresResOutros', 0, 0, 0, 0, 2), "
            "(990102, 'r2', 'Despesas', 2, 284, 'ValoresResOutros', 0, 0, 0, 0, 2), "
            "(990111, 's1', 'Resultado', 1, 289, 'ValoresResOutros', 0, 0, 0, 0, 2);\n"
            "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
            "(990101, '2000-01-01', '2999-12-01', 1), (990102, '2000-01-01', '2999-12-01', 2), "
            "(990111, '2000-01-01', '2999-12-01', 1);\n"));
    }
    // Stores one position of company 11001 on asset 1189 with exchange 2 and position 'C'. The
    // chained arg calls fill %1 to %5 in order, and %2 appears twice, so the quantity equals the
    // id. posicao(40, ...) therefore stores quantity 40, as the expected
    // "40|B|1189|...|3|40|2|<null>" shows.
    void posicao(int id, const char *codigo, const QString &fundo, int tipo = 3, const char *mes = "2024-01-01")
    {
        sql(QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, bmvCGCFundo, "
                           "TpdId, TpbId, bmvPosicao, bmvQuantidade) VALUES ('11001', '%1', %2, '%3', '1189', '%4', %5, 2, 'C', %2);")
                .arg(QLatin1String(mes))
                .arg(id)
                .arg(QLatin1String(codigo), fundo)
                .arg(tipo));
    }
    // Walks the query from first to eof and collects each bmvID as text. The query is left
    // positioned at eof.
    QStringList ids(db::Query *q)
    {
        QStringList l;
        for (q->first(); !q->eof(); q->next())
            l << q->value(QStringLiteral("bmvID")).toString();
        return l;
    }
    // Every stored position in bmvID order. linhas gives each row as "|"-joined text with nulls as
    // "<null>", as the expected strings below show.
    QStringList posicoes()
    {
        return linhas(QStringLiteral("SELECT bmvID, bmvOperacaoVinculada, bemCodigo, bmvCGCFundo, TpdId, bmvQuantidade, TpbId, "
                                     "bmvCodSelicCetip FROM BensVinculados ORDER BY bmvID"));
    }
};

TEST_F(Composicao, TheFundsAndTheOpeningOfEachEraByMonth)
{
    // A fund named only by positions and absent from the Fundos table.
    const QString posicional = QStringLiteral("77777777000177");
    // A quota position of asset 1188 naming a fund in May and June 2004; a
    // registered fund besides.
    for (const char *mes : {"2004-05-01", "2004-06-01"})
        sql(QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, bmvCGCFundo) "
                           "VALUES ('11001', '%1', 1, 'L', '1188', '%2');")
                .arg(QLatin1String(mes), posicional));
    struct Caso {
        const char *nome;
        QDate mes;
        QStringList vigentes;
        bool abre;
        QString erro;
        QStringList fundos;
        bool cadastrados;
    };
    // Quadro 61, which the first case's name calls quadro 20.
    const QStringList ativos{QStringLiteral("61")};
    // Until June 2004, funds come from positions of asset 1188. That month opens when quadro 61 or
    // 246 is in force, but not with only 264. April 2004 has no positions and must raise
    // kSemFundoNoMes. From July 2004 the registered funds are offered instead.
    const QList<Caso> casos{
        {"June 2004 with quadro 20 in force", {2004, 6, 1}, ativos, true, {}, {posicional}, false},
        {"June 2004 with quadro 20A in force", {2004, 6, 1}, {QStringLiteral("246")}, true, {}, {posicional}, false},
        {"June 2004 without the asset quadros", {2004, 6, 1}, {QStringLiteral("264")}, false, {}, {posicional}, false},
        {"April 2004 without positions", {2004, 4, 1}, ativos, false, kSemFundoNoMes, {}, false},
        {"July 2004: the registered funds", {2004, 7, 1}, {}, true, {}, {kF1, kF2}, true},
        {"2024", {2024, 1, 1}, {}, true, {}, {kF1, kF2}, true},
    };
    db::Connection &c = *base.con;
    const JanelaComposicao exclusivos = FundosExclusivos();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // An empty erro means AbreFundosExclusivos must return the expected bool. Otherwise it
        // must throw EQorError with that text, and returning at all fails the case.
        if (k.erro.isEmpty()) {
            EXPECT_EQ(AbreFundosExclusivos(c, QStringLiteral("11001"), k.mes, k.vigentes), k.abre);
        } else {
            try {
                AbreFundosExclusivos(c, QStringLiteral("11001"), k.mes, k.vigentes);
                ADD_FAILURE() << "opened";
            } catch (const EQorError &e) {
                EXPECT_EQ(TextoErro(e), k.erro);
            }
        }
        // The fund list and its source are checked even for the month that throws.
        EXPECT_EQ(FundosComposicao(c, exclusivos, QStringLiteral("11001"), k.mes), k.fundos);
        EXPECT_EQ(FundosCadastrados(exclusivos, k.mes), k.cadastrados);
        // The window by class always offers the registered funds.
        EXPECT_EQ(FundosComposicao(c, ComposicaoPorClasse(), QStringLiteral("11001"), k.mes), (QStringList{kF1, kF2}));
    }
}

TEST(ComposicaoFundos, EachClassHasItsOwnQuadrosAndCodes)
{
    struct Caso {
        int classe;
        QList<int> quadros;
        QString codigos;
        int tp;
        const char *bem;
        const char *linha;
    };
    // Quadros are listed in the order futures, options, assets, values, and the three codes in the
    // order futures, options, assets. Class A's values quadro 284 and tpCodigo 11 match the fields
    // and values that the fixture and the next test store.
    const QList<Caso> casos{
        {0, {281, 282, 283, 284}, QStringLiteral("BCG"), 11, "1189", "\tQuadro 78A  - Futuros e Swaps"},
        {1, {286, 287, 288, 289}, QStringLiteral("HIJ"), 12, "1190", "\tQuadro 78B  - Futuros e Swaps"},
        {2, {291, 292, 293, 294}, QStringLiteral("MNP"), 13, "1191", "\tQuadro 78C  - Futuros e Swaps"},
        {3, {297, 298, 299, 300}, QStringLiteral("QRU"), 14, "1192", "\tQuadro 78D  - Futuros e Swaps"},
    };
    const JanelaComposicao j = ComposicaoPorClasse();
    ASSERT_EQ(j.classes.size(), 4);
    for (const Caso &c : casos) {
        const ClasseComposicao &cl = j.classes.at(c.classe);
        EXPECT_EQ((QList<int>{cl.quadroFuturos, cl.quadroOpcoes, cl.quadroAtivos, cl.quadroValores}), c.quadros);
        EXPECT_EQ(cl.codFuturos + cl.codOpcoes + cl.codAtivos, c.codigos);
        EXPECT_EQ(cl.tpCodigo, c.tp);
        EXPECT_EQ(cl.bemDerivativo, QLatin1String(c.bem));
        EXPECT_EQ(cl.linha(PaginaComposicao::Futuros), QLatin1String(c.linha));
    }
    // The exclusive-funds window has one class, with codes F, E, A and tpCodigo 10.
    const ClasseComposicao e = FundosExclusivos().classes.value(0);
    EXPECT_EQ(e.codFuturos + e.codOpcoes + e.codAtivos, QStringLiteral("FEA"));
    EXPECT_EQ(e.tpCodigo, 10);
    // The options row ends with a space, which must be kept.
    EXPECT_EQ(e.linha(PaginaComposicao::Opcoes), QStringLiteral("\tQuadro 79  - Opções "));
}

TEST_F(Composicao, AClassPageShowsItsClassRowsOnly)
{
    // By the codes of the class table, B is class A futures, H is class B futures and C is class A
    // options. Each id is also its quantity.
    posicao(1, "B", kF1);   // 78A of fund 1
    posicao(2, "H", kF1);   // 78B of fund 1
    posicao(3, "B", kF2);   // 78A of fund 2
    posicao(4, "C", kF1);   // 79A (option of class A)
    // Class A (tp 11) stores field 990101 = 5 and class B (tp 12) stores 990111 = 9, both for kF1.
    sql(QStringLiteral("INSERT INTO ValoresResOutros (entCodigo, mrfMesAno, tpcodigo, entcodigofun, funcgc, cmpID, vdrValor) VALUES "
                       "('11001', '2024-01-01', 11, '11001', '%1', 990101, 5), ('11001', '2024-01-01', 12, '11001', '%1', 990111, 9);")
            .arg(kF1));
    TFrmComposicaoFundos *f = TFrmComposicaoFundos::Abre();
    ASSERT_NE(f, nullptr);
    // Four classes, each with a heading row and four pages: 4 × 5 = 20 rows.
    EXPECT_EQ(f->outPaginas->count(), 20);

    // The page first shows kF1 and only its position 1. Choosing kF2 leaves only position 3.
    f->SelecionaLinha(f->linhaDe(0, PaginaComposicao::Futuros));
    EXPECT_EQ(f->FundoSelecionado(0, PaginaComposicao::Futuros), kF1);
    EXPECT_EQ(ids(f->pagina(0, PaginaComposicao::Futuros).cds), QStringList{QStringLiteral("1")});
    f->escolheFundo(0, PaginaComposicao::Futuros, kF2);
    EXPECT_EQ(ids(f->pagina(0, PaginaComposicao::Futuros).cds), QStringList{QStringLiteral("3")});

    // The heading of class B stands for its quadro 78B.
    f->SelecionaLinha(5);
    // Class A takes rows 0 to 4, so row 5 is class B's heading and selecting it lands on row 6,
    // its futures page.
    EXPECT_EQ(f->outPaginas->currentRow(), 6);
    EXPECT_EQ(f->tituloPagina(), QStringLiteral(" Quadro 78B  -  Investimento Referenciado  -  Futuros e Swaps"));
    EXPECT_EQ(ids(f->pagina(1, PaginaComposicao::Futuros).cds), QStringList{QStringLiteral("2")});
    // Class A's fund stays chosen across pages.
    EXPECT_EQ(f->FundoSelecionado(0, PaginaComposicao::Futuros), kF2);

    f->SelecionaLinha(f->linhaDe(0, PaginaComposicao::Opcoes));
    EXPECT_EQ(ids(f->pagina(0, PaginaComposicao::Opcoes).cds), QStringList{QStringLiteral("4")});
    f->SelecionaLinha(f->linhaDe(1, PaginaComposicao::Opcoes));
    // Code C belongs to class A, so class B's options page stays empty.
    EXPECT_TRUE(ids(f->pagina(1, PaginaComposicao::Opcoes).cds).isEmpty());

    // Each values page shows its class's values; 81A gets its missing field as 0.
    f->SelecionaLinha(f->linhaDe(0, PaginaComposicao::Valores));
    PainelQuadroCampos *a = f->pagina(0, PaginaComposicao::Valores).painel;
    // 81A lists both of its fields, although only 990101 was stored. The other is loaded as 0.
    ASSERT_EQ(a->linhas(), 2);
    EXPECT_EQ(a->motor().linhas().at(0).carregado.toDouble(), 5.0);
    EXPECT_EQ(a->motor().linhas().at(1).carregado.toDouble(), 0.0);
    f->SelecionaLinha(f->linhaDe(1, PaginaComposicao::Valores));
    PainelQuadroCampos *b = f->pagina(1, PaginaComposicao::Valores).painel;
    ASSERT_EQ(b->linhas(), 1);
    EXPECT_EQ(b->motor().linhas().at(0).carregado.toDouble(), 9.0);
    EXPECT_EQ(f->tituloPagina(), QStringLiteral(" Quadro 81B  -  Investimento Referenciado  -  Resultados e Outros Valores"));

    // A value typed on 81B is saved under class B when another page shows;
    // "Apagar" on 81A asks, then deletes class A's values only.
    TZORPAFloatEdit *e = b->edit(0);
    e->setFocus();
    e->clear();
    e->insert(QStringLiteral("12,5"));
    f->SelecionaLinha(f->linhaDe(0, PaginaComposicao::Valores));
    const QString valores = QStringLiteral("SELECT tpcodigo, cmpID, vdrValor FROM ValoresResOutros ORDER BY 1, 2");
    // The zero shown for 81A's missing field is now stored too, under tp 11.
    EXPECT_EQ(linhas(valores), (QStringList{QStringLiteral("11|990101|5"), QStringLiteral("11|990102|0"), QStringLiteral("12|990111|12.5")}));
    // The queued No cancels the deletion and all three rows stay. With Yes, only class B's row
    // remains.
    mensagens.queueAnswer(MsgResult::No);
    f->apaga(f->pagina(0, PaginaComposicao::Valores));
    EXPECT_EQ(linhas(valores).size(), 3);
    mensagens.queueAnswer(MsgResult::Yes);
    f->apaga(f->pagina(0, PaginaComposicao::Valores));
    EXPECT_EQ(linhas(valores), QStringList{QStringLiteral("12|990111|12.5")});

    // A quadro out of force: "Vigencia" and no "Validar".
    seleciona(QStringLiteral("11001"), QStringList(quadros).filter(QRegularExpression(QStringLiteral("^(?!293$)"))));
    f->SelecionaLinha(f->linhaDe(2, PaginaComposicao::Ativos));
    EXPECT_TRUE(f->mostrandoVigencia());
    EXPECT_FALSE(f->btnValidar->isEnabled());
    f->SelecionaLinha(f->linhaDe(2, PaginaComposicao::Futuros));
    EXPECT_FALSE(f->mostrandoVigencia());
    EXPECT_TRUE(f->btnValidar->isEnabled());

    // A value stored meanwhile for the other fund of class A: closing
    // completes that fund's quadro with zeros.
    f->escolheFundo(0, PaginaComposicao::Valores, kF2);
    sql(QStringLiteral("INSERT INTO ValoresResOutros (entCodigo, mrfMesAno, tpcodigo, entcodigofun, funcgc, cmpID, vdrValor) VALUES "
                       "('11001', '2024-01-01', 11, '11001', '%1', 990102, 3);")
            .arg(kF2));
    ASSERT_TRUE(f->Close());
    // Closing succeeds and fills class A's other field with 0 next to the stored 3.
    EXPECT_EQ(linhas(valores), (QStringList{QStringLiteral("11|990101|0"), QStringLiteral("11|990102|3"), QStringLiteral("12|990111|12.5")}));
}

TEST_F(Composicao, PositionsAreAddedUnderThePagesCodesAndFund)
{
    // A position of another month does not count for the numbering.
    posicao(40, "B", kF1, 3, "2023-12-01");
    TFrmComposicaoFundos *f = TFrmComposicaoFundos::Abre();
    ASSERT_NE(f, nullptr);
    // Class C's futures page gets fund kF2, while its options page keeps the first fund, kF1.
    f->SelecionaLinha(f->linhaDe(2, PaginaComposicao::Futuros));
    f->escolheFundo(2, PaginaComposicao::Futuros, kF2);
    ativostest::noDialogo<TFrmDerivativosOpDet>([](TFrmDerivativosOpDet *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Quadro 78C - Futuros e Swaps"));
        ativostest::escolhe(d->DlCbNegociacao, 3);
        ativostest::digita(d->edtQuantidade, QStringLiteral("7"));
        ativostest::digita(d->DbVencimento, QStringLiteral("10/06/2024"));
    });
    // Opening the insert runs the dialog callback set up just before.
    f->pagina(2, PaginaComposicao::Futuros).frame->onInsere();
    f->SelecionaLinha(f->linhaDe(2, PaginaComposicao::Opcoes));
    ativostest::noDialogo<TFrmDerivativosSwapDet>([](TFrmDerivativosSwapDet *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Quadro 79C - Opções"));
        ativostest::digita(d->EdtCodigo, QStringLiteral("OPC1"));
        ativostest::digita(d->DBEdit1, QStringLiteral("3"));
        ativostest::digita(d->DbVenvimento, QStringLiteral("10/06/2024"));
    });
    f->pagina(2, PaginaComposicao::Opcoes).frame->onInsere();
    // Class C's codes are M and N on asset 1191. The futures position stores no exchange, and the
    // options position stores exchange 2 and code OPC1. Numbering restarts at 0 in January 2024,
    // whatever position 40 of December 2023 holds.
    EXPECT_EQ(posicoes(), (QStringList{
                              QStringLiteral("0|M|1191|%1|3|7|<null>|<null>").arg(kF2),
                              QStringLiteral("1|N|1191|%1|<null>|3|2|OPC1").arg(kF1),
                              QStringLiteral("40|B|1189|%1|3|40|2|<null>").arg(kF1),
                          }));
    // The options page lists only its own position.
    EXPECT_EQ(ids(f->pagina(2, PaginaComposicao::Opcoes).cds), QStringList{QStringLiteral("1")});

    // Editing keeps the position's number.
    f->SelecionaLinha(f->linhaDe(2, PaginaComposicao::Futuros));
    // Editing changes the quantity from 7 to 8 and keeps id 0.
    ativostest::noDialogo<TFrmDerivativosOpDet>([](TFrmDerivativosOpDet *d) { ativostest::digita(d->edtQuantidade, QStringLiteral("8")); });
    f->pagina(2, PaginaComposicao::Futuros).frame->onEdita();
    EXPECT_EQ(posicoes().at(0), QStringLiteral("0|M|1191|%1|3|8|<null>|<null>").arg(kF2));

    // No fund on the page: nothing opens.
    sql(QStringLiteral("DELETE FROM Fundos;"));
    f->DoChangeFilter();
    mensagens.clear();
    // ExecutaProtegido runs the insert so that its message is recorded, and no fourth position is
    // stored.
    ExecutaProtegido([&] { f->pagina(3, PaginaComposicao::Futuros).frame->onInsere(); });
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Escolha um CNPJ")});
    EXPECT_EQ(posicoes().size(), 3);
}

TEST_F(Composicao, TheAssetDialogPostsBeforeItClosesAndKeepsARefusedEntry)
{
    // A fund's CNPJ reaches the statements bound, whatever it holds.
    const QString estranho = QStringLiteral("12'45678000190");
    // The quote is doubled in the literal, so the stored CNPJ equals estranho.
    sql(QStringLiteral("INSERT INTO Fundos (entCodigo, funCGC) VALUES ('11001', '12''45678000190');"));
    TfrmFundosExclusivos *f = TfrmFundosExclusivos::Abre();
    ASSERT_NE(f, nullptr);
    f->SelecionaLinha(f->linhaDe(0, PaginaComposicao::Ativos));
    f->escolheFundo(0, PaginaComposicao::Ativos, estranho);

    // An issue date without a purchase date is refused; the entry stays.
    bool aberto = false;
    QString rotulo, grupo;
    mensagens.clear();
    // The callback fills asset 1001 as fixed-rate with quantity 1 and unit value 0,125, plus an
    // issue date, and then posts. The dialog stays visible, with the quantity shown to nine
    // decimals and the valuation as "0,12".
    ativostest::noDialogo<TFrmDerivativosDet>(
        [&](TFrmDerivativosDet *d) {
            grupo = d->grpCNPJ->text();
            ativostest::escolhe(d->cmbBem, QStringLiteral("1001"));
            rotulo = d->lblQtd->text();
            d->rbPre->setChecked(true);
            d->txtQtd->setText(QStringLiteral("1"));
            d->txtValorUnit->setText(QStringLiteral("0,125"));
            ativostest::digita(qobject_cast<TZORPADBDateEdit *>(d->findChild<QWidget *>(QStringLiteral("txtDataEmissaoTitulos"))),
                               QStringLiteral("10/05/2004"));
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
            aberto = d->isVisible();
            EXPECT_EQ(d->txtQtd->text(), QStringLiteral("1,000000000"));
            EXPECT_EQ(d->txtAval->text(), QStringLiteral("0,12"));
        },
        false);
    f->pagina(0, PaginaComposicao::Ativos).frame->onInsere();
    EXPECT_TRUE(aberto);
    // Asset 1001 labels its quantity as quotas, and the group box shows the formatted CNPJ of the
    // page's fund.
    EXPECT_EQ(rotulo, QStringLiteral("Quantidade de Quotas:"));
    EXPECT_EQ(grupo, QStringLiteral("CNPJ do Fundo: ") + FormataCPFCNPJ(estranho));
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("A data de aquisição do título não pode ser anterior à data de emissão")));
    // The refused entry stored nothing.
    EXPECT_TRUE(posicoes().isEmpty());

    // Negotiation type 1 first: no marking; the position is the month's first.
    ativostest::noDialogo<TFrmDerivativosDet>([](TFrmDerivativosDet *d) {
        EXPECT_FALSE(d->DlCbMarcacao->isEnabled());
        ativostest::escolhe(d->cmbBem, QStringLiteral("1002"));
        d->rbPos->setChecked(true);
        d->txtQtd->setText(QStringLiteral("3"));
        d->txtValorUnit->setText(QStringLiteral("2,5"));
        ativostest::digita(d->findChild<TZORPADBEdit *>(QStringLiteral("txtSelicCetipTitulos")), QStringLiteral("LTN1"));
    });
    f->pagina(0, PaginaComposicao::Ativos).frame->onInsere();
    const QString consulta = QStringLiteral("SELECT bmvID, bmvOperacaoVinculada, bemCodigo, bmvCGCFundo, Tpnid, Tpmid, bmvQuantidade, "
                                            "bmvValorAvaliacao, bmvCodSelicCetip FROM BensVinculados ORDER BY bmvID");
    EXPECT_EQ(linhas(consulta), QStringList{QStringLiteral("0|A|1002|%1|1|<null>|3|7.5|LTN1").arg(estranho)});
    EXPECT_EQ(ids(f->pagina(0, PaginaComposicao::Ativos).cds), QStringList{QStringLiteral("0")});

    // Changing it to type 2 keeps its number and takes the first marking.
    ativostest::noDialogo<TFrmDerivativosDet>([](TFrmDerivativosDet *d) { ativostest::escolhe(d->DlCbNegociacao, 2); });
    f->pagina(0, PaginaComposicao::Ativos).frame->onEdita();
    EXPECT_EQ(linhas(consulta), QStringList{QStringLiteral("0|A|1002|%1|2|1|3|7.5|LTN1").arg(estranho)});
}

TEST_F(Composicao, QuadrosSeventyEightToEightyOneCloseOnAMonthWhosePositionsNameNoFund)
{
    TfrmFundosExclusivos *f = TfrmFundosExclusivos::Abre();
    ASSERT_NE(f, nullptr);
    // The guarded pointer becomes null once the window is deleted, so the final check cannot touch
    // freed memory.
    QPointer<TfrmFundosExclusivos> janela(f);
    ASSERT_TRUE(FormsAbertos().contains(f));
    mensagens.clear();
    // June 2004 with quadro 61 in force, but this fixture stores no position that month, so there
    // is no fund to show.
    seleciona(QStringLiteral("11001"), quadros + QStringList{QStringLiteral("61")}, QDate(2004, 6, 1));
    f->DoChangeFilter();
    QCoreApplication::processEvents();
    // Runs the pending deferred deletes so the closed window is actually gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mensagens.texts(), QStringList{kSemFundoNoMes});
    EXPECT_FALSE(FormsAbertos().contains(janela.data()));
}

TEST_F(Composicao, AFundWithAWrongCheckDigitIsRefusedAndNothingStored)
{
    TfrmFundosExclusivos *f = TfrmFundosExclusivos::Abre();
    ASSERT_NE(f, nullptr);
    f->SelecionaLinha(f->linhaDe(0, PaginaComposicao::Futuros));
    TFrmComposicaoFundosBase::Pagina &p = f->pagina(0, PaginaComposicao::Futuros);
    ASSERT_TRUE(p.btnIncluiFundo->isEnabled());
    // quando answers the next TfrmFundos modal with the callback's result.
    qortest::ModaisDeTeste modais;
    bool ficou = false;
    mensagens.clear();
    // Clicking Ok with a wrong check digit leaves the dialog open (modalResult still mrNone). The
    // callback then cancels it.
    modais.quando<TfrmFundos>([&](TfrmFundos *d) {
        d->txtCGCFundo->setText(QStringLiteral("12.345.678/0001-96"));
        d->btnOk->click();
        ficou = d->modalResult() == mrNone;
        return int(mrCancel);
    });
    p.btnIncluiFundo->click();
    EXPECT_TRUE(ficou);
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("CNPJ inválido.")});
    // The Fundos table and the page's fund list keep only the two funds from SetUp.
    EXPECT_EQ(linhas(QStringLiteral("SELECT funCGC FROM Fundos ORDER BY 1")), (QStringList{kF1, kF2}));
    EXPECT_EQ(p.cmbFundo->count(), 2);

    // A right one is registered and becomes the page's fund.
    modais.quando<TfrmFundos>([](TfrmFundos *d) {
        d->txtCGCFundo->setText(QStringLiteral("12.345.678/0001-95"));
        d->btnOk->click();
        return int(mrOk);
    });
    p.btnIncluiFundo->click();
    EXPECT_EQ(f->FundoSelecionado(0, PaginaComposicao::Futuros), QStringLiteral("12345678000195"));
    EXPECT_EQ(p.cmbFundo->count(), 3);
}

} // namespace
