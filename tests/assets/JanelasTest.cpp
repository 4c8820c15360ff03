// The asset register windows offscreen: each member opens with its pages,
// and its dialogs add a bond, a share and a property under the member's
// register code and situation; bad input stops a post with a message and
// writes nothing.

#include "AtivosFixture.h"

#include "DialogosAtivos.h"
#include "common/Janelas.h"
#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/assets/ui/BemDet.h"
#include "quadros/assets/ui/BensRegistro.h"
#include "quadros/assets/ui/CadImoveis.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace qor;

namespace {

using namespace ativostest;

// Adds two properties of company 11001 after the base fixture's setup: code 1 (RJ, RGI-100) and
// code 2 (SP, RGI-200). The tests below depend on these codes and RGIs: the first free property
// proposed, the only one offered when code 1 is taken, and the repeated RGI-100.
class Janelas : public ativostest::Base {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs before the inserts below.
        Base::SetUp();
        sql(QStringLiteral("INSERT INTO Imoveis (entCodigo, imoCodigo, ufSigla, imoRGI, imoEndereco) VALUES "
                           "('11001', 1, 'RJ', 'RGI-100', 'RUA UM, 1'), ('11001', 2, 'SP', 'RGI-200', 'RUA DOIS, 2');\n"));
    }
    // The condition is pasted verbatim after WHERE, and the default "1 = 1" keeps every row.
    // Ordering by bmvID keeps the comparison stable. Columns come back in the order the expected
    // strings use: id, operation, situation, kind, group, paper, property, property company,
    // quantity, unit price, evaluation, then Tpnid, Tpmid and the fixed type.
    QStringList bens(const QString &onde = QStringLiteral("1 = 1"))
    {
        return linhas(QStringLiteral("SELECT bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, grpCodigo, acCodigo, imoCodigo, "
                                     "entCodigoImovel, bmvQuantidade, bmvValorUnitario, bmvValorAvaliacao, Tpnid, Tpmid, bmvTipoFixado "
                                     "FROM BensVinculados WHERE ")
                      + onde + QStringLiteral(" ORDER BY bmvID"));
    }
};

// One register window under test. It holds a trace name, a factory that opens the window, and the
// page count expected both from paginas() and from the outline. It also holds the operation and
// situation flags its rows should carry and the page that holds properties.
struct Membro {
    const char *nome;
    std::function<TFrmBensRegistro *()> abre;
    int paginas;
    QString operacao, situacao;
    int paginaImovel;
};

// The four windows. Free assets has 4 pages and the others 5. Only total assets uses operation T,
// and every member keeps properties on page 2.
QList<Membro> membros()
{
    return {
        {"linked new plans", [] { return static_cast<TFrmBensRegistro *>(TFrmBensVinculadosPn::Abre()); }, 5, QStringLiteral("S"),
         QStringLiteral("N"), 2},
        {"linked blocked plans", [] { return static_cast<TFrmBensRegistro *>(TFrmBensVinculadosPb::Abre()); }, 5, QStringLiteral("S"),
         QStringLiteral("B"), 2},
        {"free assets", [] { return static_cast<TFrmBensRegistro *>(TFrmBensLivres::Abre()); }, 4, QStringLiteral("L"),
         QStringLiteral("N"), 2},
        {"total assets", [] { return static_cast<TFrmBensRegistro *>(TFrmAtivosTotais::Abre()); }, 5, QStringLiteral("T"),
         QStringLiteral("N"), 2},
    };
}

// For each member, posts a bond, a share and a property through the dialogs. Each row must come
// out with the member's flags and the next bmvID.
TEST_F(Janelas, EveryMemberOpensAndAddsABondAShareAndAProperty)
{
    for (const Membro &m : membros()) {
        SCOPED_TRACE(m.nome);
        // Emptying the table before each member restarts numbering, so the rows are expected as
        // ids 1, 2 and 3.
        sql(QStringLiteral("DELETE FROM BensVinculados;\n"));
        TFrmBensRegistro *f = m.abre();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->paginas(), m.paginas);
        EXPECT_EQ(f->outPaginas->count(), m.paginas);
        EXPECT_EQ(f->linhaAtual(), 0);
        EXPECT_FALSE(f->mostrandoVigencia());

        // A bond: first of the month takes 1.
        noDialogo<TfrmBemTituloDet>([](TfrmBemTituloDet *d) {
            // escolhe fails the test if key 1002 is not in the list. Its ASSERT only returns from
            // the lambda, so the post that follows still runs.
            escolhe(d->cmbBem, QStringLiteral("1002"));
            d->rbPre->setChecked(true);
            d->txtQtd->setText(QStringLiteral("3"));
            // The comma is the decimal mark. The expected row keeps 33.333333 and an evaluation of
            // 100, where 3 × 33,333333 = 99,999999.
            d->txtValorUnit->setText(QStringLiteral("33,333333"));
        });
        // noDialogo is registered before the modal dialog opens, so the handler fills and posts it
        // as soon as onInsere shows it.
        f->frame(0)->onInsere();
        // A share after it: the next number of the month.
        f->SelecionaLinha(1);
        noDialogo<TfrmBemAcaoDet>([](TfrmBemAcaoDet *d) {
            escolhe(d->cmbBem, QStringLiteral("2038"));
            escolhe(d->cmbAcao, QStringLiteral("ALFA3"));
            d->txtQtd->setText(QStringLiteral("1"));
            // 1 × 0,125 is expected to be stored as an evaluation of 0.12.
            d->txtValorUnit->setText(QStringLiteral("0,125"));
        });
        f->frame(1)->onInsere();
        // A property: the first free one is proposed.
        f->SelecionaLinha(m.paginaImovel);
        // Total assets (T) is expected to store its property row with situation N and operation S
        // (opImovel below). Every other member keeps its own flags.
        const QString situImovel = m.operacao == QLatin1String("T") ? QStringLiteral("N") : m.situacao;
        noDialogo<TfrmBemImovelDet>([](TfrmBemImovelDet *d) {
            ASSERT_GE(d->cmbRGI->count(), 1);
            // The dot is the thousands mark, so this is stored as 250000. No RGI is picked, which
            // leaves the proposed first entry selected.
            d->txtValor->setText(QStringLiteral("250.000,00"));
        });
        f->frame(m.paginaImovel)->onInsere();

        const QString opImovel = m.operacao == QLatin1String("T") ? QStringLiteral("S") : m.operacao;
        // The property row is expected to point to property 1 of company 11001, i.e. the first one
        // free. Only the bond carries PRE, from rbPre.
        EXPECT_EQ(bens(), (QStringList{
                              QStringLiteral("1|%1|%2|1002|0|<null>|<null>|<null>|3|33.333333|100|1|3|PRE").arg(m.operacao, m.situacao),
                              QStringLiteral("2|%1|%2|2038|0|ALFA3|<null>|<null>|1|0.125|0.12|2|3|<null>").arg(m.operacao, m.situacao),
                              QStringLiteral("3|%1|%2|3018|0|<null>|1|11001|<null>|<null>|250000|4|3|<null>").arg(opImovel, situImovel),
                          }));
        // Each page lists its new row and stands on it.
        EXPECT_EQ(f->dataset(0)->recordCount(), 1);
        // Each page dataset is expected to be positioned on the row just inserted, not merely to
        // contain it.
        EXPECT_EQ(f->dataset(1)->value(QStringLiteral("bmvID")).toInt(), 2);
        EXPECT_EQ(f->dataset(m.paginaImovel)->value(QStringLiteral("imoRGI")).toString(), QStringLiteral("RGI-100"));
        // Flushing DeferredDelete after Close destroys the window before the next member opens a
        // new one.
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every refused post must show its message first and leave BensVinculados empty.
TEST_F(Janelas, BadInputIsRefusedWithAMessageAndNothingIsStored)
{
    struct Caso {
        const char *nome;
        QString quantidade, preco, emissao, aquisicao;
        QString mensagem;
    };
    // Cases without dates never touch the date edits. The dates case sets an emission date of
    // 01/02/2020, later than the acquisition date of 01/01/2020.
    const QList<Caso> casos{
        {"letters in the quantity", QStringLiteral("12a"), QStringLiteral("1"), {}, {},
         QStringLiteral("\"12a\" não é um valor válido para a quantidade.")},
        {"negative quantity", QStringLiteral("-5"), QStringLiteral("1"), {}, {}, QStringLiteral("A quantidade não pode ser negativa.")},
        {"letters in the price", QStringLiteral("5"), QStringLiteral("x"), {}, {},
         QStringLiteral("\"x\" não é um valor válido para o valor unitário.")},
        {"dates out of order", QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("01/02/2020"), QStringLiteral("01/01/2020"),
         QStringLiteral("A data de aquisição do título não pode ser anterior à data de emissão")},
        {"empty quantity", QString(), QStringLiteral("1"), {}, {}, QStringLiteral("Entre com a quantidade de títulos")},
    };
    // One window serves every case, since a refusal stores nothing that would need clearing.
    TFrmBensRegistro *f = TFrmBensVinculadosPn::Abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Clearing first makes first() the message of this case alone.
        mensagens.clear();
        // The case is captured by value, because the handler runs later, inside onInsere.
        noDialogo<TfrmBemTituloDet>([c](TfrmBemTituloDet *d) {
            escolhe(d->cmbBem, QStringLiteral("1002"));
            d->rbPos->setChecked(true);
            d->txtQtd->setText(c.quantidade);
            d->txtValorUnit->setText(c.preco);
            if (!c.emissao.isEmpty()) {
                // The date edits are found by object name. digita runs the exit validation as
                // leaving the field would, so the dates reach the row before the post.
                digita(d->findChild<TZORPADBDateEdit *>(QStringLiteral("txtDataEmissaoTitulos")), c.emissao);
                digita(d->findChild<TZORPADBDateEdit *>(QStringLiteral("txtDataCompraTitulos")), c.aquisicao);
            }
        });
        f->frame(0)->onInsere();
        // ASSERT here stops the whole test when a case shows no message, instead of reading
        // first() of an empty list.
        ASSERT_FALSE(mensagens.entries().isEmpty());
        EXPECT_EQ(mensagens.entries().first().text, c.mensagem);
        EXPECT_TRUE(bens().isEmpty());
    }
    // A share kind without a paper, and an empty group without kinds.
    f->SelecionaLinha(1);
    mensagens.clear();
    // With Acoes emptied, the paper list has nothing to pick, so only the kind is chosen and the
    // post must ask for a share code.
    sql(QStringLiteral("DELETE FROM Acoes;\n"));
    noDialogo<TfrmBemAcaoDet>([](TfrmBemAcaoDet *d) {
        escolhe(d->cmbBem, QStringLiteral("2038"));
        d->txtQtd->setText(QStringLiteral("1"));
    });
    f->frame(1)->onInsere();
    ASSERT_FALSE(mensagens.entries().isEmpty());
    EXPECT_EQ(mensagens.entries().first().text, QStringLiteral("Selecione um Código de ação"));
    EXPECT_TRUE(bens().isEmpty());
}

TEST_F(Janelas, APropertyBacksOneRowOfTheMonthAndANewOneIsAddedWithoutClosingTheRegister)
{
    // A free (L) row already uses property 1. Its bmvID of 7 makes the new linked row expect id 8.
    sql(QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, "
                       "entCodigoImovel, imoCodigo) VALUES ('11001', '2024-01-01', 7, 'L', 'N', '3018', '11001', 1);\n"));
    // The user has the property register open.
    TfrmCadImoveis *cad = TfrmCadImoveis::Abre();
    ASSERT_NE(cad, nullptr);
    EXPECT_EQ(cad->sqlCadastro->recordCount(), 2);

    TFrmBensRegistro *f = TFrmBensVinculadosPn::Abre();
    f->SelecionaLinha(2);
    QStringList oferecidos;
    // oferecidos is captured by reference, so the entries read inside the handler are visible
    // after onInsere returns.
    noDialogo<TfrmBemImovelDet>([&](TfrmBemImovelDet *d) {
        for (int i = 0; i < d->cmbRGI->count(); ++i)
            oferecidos << d->cmbRGI->itemText(i);
        // Registers a third property on the spot; it is picked at once.
        noDialogo<TfrmCadImoveisDet>([](TfrmCadImoveisDet *c) {
            digita(c->txtEndereco, QStringLiteral("RUA TRES, 3"));
            c->cmbUF->setCurrentIndex(c->cmbUF->findData(QStringLiteral("RJ")));
            digita(c->txtRGI, QStringLiteral("RGI-300"));
        });
        d->btnIncluiImovelClick();
        // The new property takes code 3, the next after 1 and 2, and the RGI list selects it at
        // once.
        EXPECT_EQ(d->cmbRGI->currentData().toInt(), 3);
        d->txtValor->setText(QStringLiteral("10"));
    });
    f->frame(2)->onInsere();
    // The free row's property is not offered in the linked register of the same month.
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("RGI-200 - RUA DOIS, 2")});
    EXPECT_EQ(bens(QStringLiteral("bmvOperacaoVinculada = 'S'")),
              QStringList{QStringLiteral("8|S|N|3018|0|<null>|3|11001|<null>|<null>|10|4|3|<null>")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT entCodigo, imoCodigo, imoRGI, ufSigla FROM Imoveis WHERE imoCodigo = 3")),
              QStringList{QStringLiteral("11001|3|RGI-300|RJ")});
    // The open register stayed open and lists the new property.
    ASSERT_TRUE(FindOpenForm(QStringLiteral("qor::TfrmCadImoveis"), TFormQOR::ChaveInstancia()) == cad);
    EXPECT_EQ(cad->sqlCadastro->recordCount(), 3);
}

TEST_F(Janelas, ThePropertyRegisterNumbersChecksAndGuardsItsProperties)
{
    // Sets up three rows. Property 1 gets a linked row in another month, and property 2 a
    // questionnaire row. Company 01001 gets a property with code 9, which must not raise 11001's
    // next number, since RGI-100 is expected to come back as code 3.
    sql(QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo, "
                       "entCodigoImovel, imoCodigo) VALUES ('11001', '2023-06-01', 1, 'S', 'N', '3018', '11001', 1);\n"
                       "INSERT INTO TrimSituacaoImoveis (entCodigo, dtrTrimestre, imoCodigo) VALUES ('11001', 20231, 2);\n"
                       "INSERT INTO Imoveis (entCodigo, imoCodigo, ufSigla, imoRGI) VALUES ('01001', 9, 'RJ', 'X');\n"));
    TfrmCadImoveis *cad = TfrmCadImoveis::Abre();
    // No federation unit, then no RGI: warned, nothing stored.
    noDialogo<TfrmCadImoveisDet>([](TfrmCadImoveisDet *c) { digita(c->txtRGI, QStringLiteral("RGI-9")); });
    cad->fraFiltroCadastro->onInsere();
    noDialogo<TfrmCadImoveisDet>([](TfrmCadImoveisDet *c) { c->cmbUF->setCurrentIndex(0); });
    cad->fraFiltroCadastro->onInsere();
    ASSERT_EQ(mensagens.entries().size(), 2);
    EXPECT_EQ(mensagens.entries().at(0).text, QStringLiteral("Selecione uma Unidade da Federação"));
    EXPECT_EQ(mensagens.entries().at(1).text, QStringLiteral("RGI deve ser informado."));
    // A repeated RGI asks; No keeps it out, Yes stores it with the company's next number.
    mensagens.clear();
    // The queued No answers the repeated-RGI question, so the property count of 11001 stays at 2.
    mensagens.queueAnswer(MsgResult::No);
    noDialogo<TfrmCadImoveisDet>([](TfrmCadImoveisDet *c) {
        c->cmbUF->setCurrentIndex(0);
        digita(c->txtRGI, QStringLiteral("RGI-100"));
    });
    cad->fraFiltroCadastro->onInsere();
    EXPECT_EQ(mensagens.entries().first().text, QStringLiteral("Há 1 imóvel cadastrado com este RGI. Deseja continuar?"));
    EXPECT_EQ(base.count(QStringLiteral("SELECT COUNT(*) FROM Imoveis WHERE entCodigo = '11001'")), 2);
    // With Yes queued, the repeated RGI is stored as code 3 beside the existing code 1.
    mensagens.queueAnswer(MsgResult::Yes);
    noDialogo<TfrmCadImoveisDet>([](TfrmCadImoveisDet *c) {
        c->cmbUF->setCurrentIndex(0);
        digita(c->txtRGI, QStringLiteral("RGI-100"));
    });
    cad->fraFiltroCadastro->onInsere();
    EXPECT_EQ(linhas(QStringLiteral("SELECT imoCodigo FROM Imoveis WHERE entCodigo = '11001' AND imoRGI = 'RGI-100' ORDER BY 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // Deletes: a property with an asset row of any month, one in the questionnaire, a free one.
    struct Caso {
        int codigo;
        QString mensagem;
        bool excluido;
    };
    // Property 1 is refused for its linked row and property 2 for the questionnaire. Property 3
    // has neither, so its deletion goes through.
    for (const Caso &c : {Caso{1, QStringLiteral("Este imóvel não pode ser excluído pois é um imóvel vinculado."), false},
                          Caso{2, QStringLiteral("Este imóvel não pode ser excluído pois aparece no questionário trimestral."), false},
                          Caso{3, QString(), true}}) {
        mensagens.clear();
        // locate positions the register on the property, because onDeleta acts on the current row.
        ASSERT_TRUE(cad->sqlCadastro->locate(QStringLiteral("imoCodigo"), c.codigo));
        cad->fraFiltroCadastro->onDeleta();
        // For the deletable case only the row count is checked, not the messages.
        if (!c.mensagem.isEmpty()) {
            ASSERT_FALSE(mensagens.entries().isEmpty());
            EXPECT_EQ(mensagens.entries().first().text, c.mensagem);
        }
        EXPECT_EQ(base.count(QStringLiteral("SELECT COUNT(*) FROM Imoveis WHERE entCodigo = '11001' AND imoCodigo = %1").arg(c.codigo)),
                  c.excluido ? 0 : 1);
    }
}

TEST_F(Janelas, QuadroTwentyOneTakesEachKindOncePerSituation)
{
    TFrmBensRegistro *pn = TFrmBensVinculadosPn::Abre();
    pn->SelecionaLinha(4);
    // Fills the same value into coverage and total, then posts page 4 of the given window. This
    // lets one kind be tried under both situations.
    auto insere = [](TFrmBensRegistro *f, const QString &bem, const QString &valor) {
        noDialogo<TfrmAtivoTotalDet>([=](TfrmAtivoTotalDet *d) {
            escolhe(d->cmbBemAtivos, bem);
            d->txtAtivoCobertura->setText(valor);
            d->txtTotal->setText(valor);
        });
        f->frame(4)->onInsere();
    };
    // "1.000,50" is stored as 1000.5.
    insere(pn, QStringLiteral("1002"), QStringLiteral("1.000,50"));
    // A second post of kind 1002 under situation N is refused. last() reads the message of this
    // refusal.
    insere(pn, QStringLiteral("1002"), QStringLiteral("7"));
    EXPECT_EQ(mensagens.entries().last().text, QStringLiteral("Os valores deste ativo já foram informados"));
    // The blocked-plans window posts the same kind under situation B, and this one is stored.
    TFrmBensRegistro *pb = TFrmBensVinculadosPb::Abre();
    pb->SelecionaLinha(4);
    insere(pb, QStringLiteral("1002"), QStringLiteral("3"));
    // Ordering by situation puts B before N. Row N keeps 1000.5, since the 7 was refused.
    EXPECT_EQ(linhas(QStringLiteral("SELECT bemCodigo, atlSituPlano, atlCobertura, atlLivreCobertura, atlTotal FROM AtivosLivres "
                                    "ORDER BY atlSituPlano")),
              (QStringList{QStringLiteral("1002|B|3|<null>|3"), QStringLiteral("1002|N|1000.5|<null>|1000.5")}));
    EXPECT_EQ(pn->dataset(4)->value(QStringLiteral("TipoNome")).toString(), QStringLiteral("Títulos públicos"));
    // The kinds offered leave out the 'S' ones.
    noDialogo<TfrmAtivoTotalDet>([](TfrmAtivoTotalDet *d) { EXPECT_LT(d->cmbBemAtivos->findData(QStringLiteral("9000")), 0); }, false);
    pn->frame(4)->onInsere();
}

TEST_F(Janelas, TheTotalAssetsOutlineFollowsTheCompanyAndPagesOutOfForceShowVigencia)
{
    TFrmBensRegistro *f = TFrmAtivosTotais::Abre();
    EXPECT_EQ(f->outPaginas->count(), 5);
    // After the selection changes and the filter is reapplied, the outline grows from 5 to 6
    // entries. Entry 3 becomes the blocked-plan properties page.
    seleciona(QStringLiteral("11001"), quadros, QDate(2024, 1, 1), true);
    f->DoChangeFilter();
    ASSERT_EQ(f->outPaginas->count(), 6);
    EXPECT_EQ(f->outPaginas->item(3)->text(), QStringLiteral("Quadro 19  - Imóveis Vinc. Plano Bloq."));
    f->SelecionaLinha(3);
    // The page title is longer than the outline text of the same line.
    EXPECT_EQ(f->tituloPagina(), QStringLiteral("Quadro 19 - Bens Vinculados - Imóveis - Plano Bloqueados"));
    f->DoChangeFilter();
    EXPECT_EQ(f->linhaAtual(), 0) << "back on the first line";
    // A quadro out of force: the Vigência page, Validar off.
    QStringList semAcoes = quadros;
    semAcoes.removeAll(QStringLiteral("276"));
    seleciona(QStringLiteral("11001"), semAcoes, QDate(2024, 1, 1), true);
    f->SelecionaLinha(1);
    EXPECT_TRUE(f->mostrandoVigencia());
    EXPECT_FALSE(f->btnValidar->isEnabled());
    f->SelecionaLinha(0);
    EXPECT_FALSE(f->mostrandoVigencia());
    EXPECT_TRUE(f->btnValidar->isEnabled());
}

} // namespace
