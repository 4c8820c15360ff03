// The PGBL and VGBL registers offscreen: the list shows the family's plans, a
// new plan is posted through its dialog with its fund link, a bad post keeps
// the dialog open with its message and writes nothing.

#include "PrevidenciaFixture.h"

#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/pension/ui/Fundos.h"
#include "quadros/pension/ui/PGBL.h"
#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QCheckBox>
#include <QListWidget>

using namespace qor;
using namespace prevtest;

namespace {

// Fixture for the window tests: on top of Base it seeds two funds for company 11001 and four
// plans, three of 11001 (codes 1 to 3, kinds 4, 7 and 1) and one of 21001 (code 9), so each test
// starts from a known list and a known next code.
class PlanosJanela : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // Plan 1 is the only kind-4 row of 11001, so the PGBL list starts with one record. Its
        // process number is the one the "processo repetido" case reuses to collide. Company
        // 21001's code 9 is what the code-4 expectation proves is ignored.
        sql(QStringLiteral(
            "INSERT INTO Fundos (entCodigo, funCGC) VALUES ('11001', '11222333000181'), ('11001', '11444777000161');"
            "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, tppgid) VALUES "
            "('11001', 1, 4, '15414.000001/2020', 9, 1), ('11001', 2, 7, 'V-1', 9, 1), ('11001', 3, 1, 'T-1', 3, 1),"
            "('21001', 9, 4, 'OUTRA', 9, 1)"));
    }

    // Fills the new plan's dialog from inside its modal loop and posts;
    // `mais` types anything else before the post.
    void preencheEGrava(const QString &proc, bool marcaFundo, bool comTaxa,
                        const std::function<void(TfrmPlanosFundosDet *)> &mais = {})
    {
        // The lambda copies its arguments (and captures this) because preencheEGrava returns
        // before the dialog exists. The callback only fires later, when the test clicks insert and
        // the dialog's modal loop starts.
        qortest::noDialogo<TfrmPlanosFundosDet>([=, this](TfrmPlanosFundosDet *dlg) {
            // Without this flag a dialog that never opened would skip every expectation inside the
            // callback and the test would still pass.
            dialogoVisto = true;
            // Both seeded funds of 11001 are offered, and none are checked yet.
            EXPECT_EQ(dlg->chklstCNPJFundos->count(), 2);
            // Proposed code 4 is the highest code of 11001 across all kinds (3) plus one; code 9
            // of company 21001 does not count.
            EXPECT_EQ(dlg->txtCodigo->text(), QStringLiteral("4"));
            EXPECT_FALSE(dlg->cbRenda->isEnabled());
            dlg->txtNumProc->setText(proc);
            // Typing through setText does not run the edit's exit handler, so it is called by hand
            // after the process number is set.
            dlg->txtNumProcExit();
            if (marcaFundo)
                dlg->chklstCNPJFundos->item(1)->setCheckState(Qt::Checked);
            if (comTaxa) {
                // Decimal values are typed with a comma, as the edits expect them.
                dlg->dbTaxaJuros->setText(QStringLiteral("4,5"));
                dlg->DbCarregamento->setText(QStringLiteral("1,00"));
            }
            // The extra step runs last, so it can overwrite or add to anything typed above before
            // the dialog posts.
            if (mais)
                mais(dlg);
        });
    }
    // Counts only company 11001; the seed leaves it at 3, and every refused post must keep it
    // there.
    int planos() { return conta(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = '11001'")); }
    // Set by the callback and reset by tests that open the dialog more than once.
    bool dialogoVisto = false;
};

} // namespace

TEST_F(PlanosJanela, ListaDaFamiliaEInclusaoComFundo)
{
    TfrmPGBL *f = TfrmPGBL::Abre();
    ASSERT_NE(f, nullptr);
    // Of the seeded plans only kind 4 belongs to the PGBL list; kinds 7 and 1 and the other
    // company's plan stay out.
    EXPECT_EQ(f->sqlCadastro->recordCount(), 1);
    // A kind-4 plan with no plnTipo is described as "Soberano", the same text DescricaoTipoPlano
    // gives in the plain unit tests.
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("Tipo")).toString(), QStringLiteral("Soberano"));

    // The handler is registered before the click because the click blocks in the modal loop. The
    // apostrophe in "NOVO'1" checks the number is stored as typed; the query below doubles it to
    // match.
    preencheEGrava(QStringLiteral("NOVO'1"), true, true);
    f->fraFiltroCadastro->btnInsereClick();
    ASSERT_TRUE(dialogoVisto);
    // Besides what was typed, the row must carry the defaults the dialog posts: plnTipo 'S',
    // plnSituPlano 'N' and tiposRevFinDifid 1.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = '11001' AND plnCodigo = 4 AND tpCodigo = 4 "
                                   "AND plnNumProc = 'NOVO''1' AND plnTipo = 'S' AND plnSituPlano = 'N' AND tiposRevFinDifid = 1")),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanosCNPJ WHERE Entcodigo = '11001' AND plncodigo = 4 "
                                   "AND funcgc = '11444777000161'")),
              1);
    // The list is reread after the post and now shows the new plan next to plan 1.
    EXPECT_EQ(f->sqlCadastro->recordCount(), 2);
}

TEST_F(PlanosJanela, PostagemRecusadaNaoGravaNada)
{
    // Each case changes one thing from an otherwise valid fill and names the message that refusal
    // must show.
    struct Caso {
        const char *nome;
        QString proc;
        bool fundo, taxa;
        std::function<void(TfrmPlanosFundosDet *)> mais;
        const char *mensagem;
    };
    // Typed, then left as the user leaves them (the box of a bad date shows).
    const auto datas = [](const char *aprovacao, const char *comercializacao) {
        return [=](TfrmPlanosFundosDet *d) {
            // Focus moves away first so the focus-out sent below matches a user tabbing out of the
            // box.
            d->txtNomeFantasia->setFocus();
            for (auto [e, t] : {std::pair{d->txtDataAprovacao, aprovacao}, std::pair{d->txtDataComercializacao, comercializacao}}) {
                if (!t)
                    continue;
                e->setText(QLatin1String(t));
                QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(e, &saida);
                // Lets handlers queued by the focus-out run before the next date is typed.
                QCoreApplication::processEvents();
            }
        };
    };
    // Example: "comercializado antes de aprovado" types approval 10/05/2020 and sale 09/05/2020,
    // one day earlier, and expects both dates quoted in the message.
    const QList<Caso> casos = {
        {"sem fundo marcado", QStringLiteral("P2"), false, true, {}, "É obrigatório selecionar pelo menos um \"CNPJ do Fundo\""},
        {"sem taxa", QStringLiteral("P2"), true, false, {}, "Preenchimento Obrigatório para o campo \"Taxa de Juros(%)\""},
        {"processo repetido", QStringLiteral("15414.000001/2020"), true, true, {},
         "Já existe um PGBL/PAGP/PRGP/PRSA/PRI com este Número de Processo, Pagamento de Benefícios, Renda e Indexador"},
        {"comercializado antes de aprovado", QStringLiteral("P2"), true, true, datas("10/05/2020", "09/05/2020"),
         "A data de comercialização (09/05/2020) não pode ser anterior à data de aprovação (10/05/2020)."},
        {"data que não existe", QStringLiteral("P2"), true, true, datas("31/02/2020", nullptr), "\"31/02/2020\" não é uma data válida"},
        {"letras no prazo", QStringLiteral("P2"), true, true,
         [](TfrmPlanosFundosDet *d) { d->txtPrazoCarencia->setText(QStringLiteral("12x")); },
         "O campo \"Prazo de carência\" aceita somente números inteiros: \"12x\" não é um deles."},
    };
    TfrmPGBL *f = TfrmPGBL::Abre();
    ASSERT_NE(f, nullptr);
    // One form serves every case. Since a refused post writes nothing, the seed state holds
    // throughout: three plans for 11001 and no fund links.
    for (const Caso &c : casos) {
        // Cleared per case so the contains check below sees only this case's messages.
        mensagens.clear();
        dialogoVisto = false;
        preencheEGrava(c.proc, c.fundo, c.taxa, c.mais);
        f->fraFiltroCadastro->btnInsereClick();
        ASSERT_TRUE(dialogoVisto) << c.nome;
        // On failure the whole message list is printed, joined with '|', next to the case name.
        EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(c.mensagem))) << c.nome << " "
                                                                                << mensagens.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(planos(), 3) << c.nome;
        // The seed has no PlanosCNPJ rows, so any row here would be a link written by a post that
        // was refused.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanosCNPJ")), 0) << c.nome;
    }
}

TEST_F(PlanosJanela, PercentuaisDoCompostoPorMesEFamilia)
{
    // The PGBL family types one maximum before 03/2002 and a minimum with a
    // maximum from then; the VGBL family always both. The maximum typed is
    // the one stored, whichever edit shows it.
    struct Caso {
        // Case fields: minimo means the minimum edit shows; maximoPGBL means the maximum is typed
        // in txtPercRendaMax; unico means txtPartRV shows.
        const char *nome;
        QDate mes;
        bool vgbl;
        bool minimo, maximoPGBL, unico;
    };
    const QList<Caso> casos = {
        {"PGBL em 02/2002", QDate(2002, 2, 1), false, false, false, true},
        {"PGBL em 03/2002", QDate(2002, 3, 1), false, true, true, false},
        {"VGBL em 02/2002", QDate(2002, 2, 1), true, true, false, true},
    };
    // Both reference months exist, and every plan kind becomes valid from 1900, so the month
    // chosen alone decides which edits show.
    sql(QStringLiteral("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2002-02-01'), ('2002-03-01');"
                       "UPDATE TiposPlanosPlanosBeneficios SET tppInicioVigencia = '1900-01-01'"));
    // Each case posts one plan, so codes run 4, 5, 6 after the seeded 1 to 3.
    int codigo = 4;
    for (const Caso &c : casos) {
        seleciona(kPrev, 1, c.mes);
        // The cast gives both branches of the conditional the common base type.
        TfrmPlanosFundos *f = c.vgbl ? static_cast<TfrmPlanosFundos *>(TfrmVGBL::Abre()) : TfrmPGBL::Abre();
        ASSERT_NE(f, nullptr) << c.nome;
        bool visto = false;
        qortest::noDialogo<TfrmPlanosFundosDet>([&](TfrmPlanosFundosDet *d) {
            visto = true;
            EXPECT_EQ(d->txtPercRendaMin->isVisibleTo(d), c.minimo) << c.nome;
            EXPECT_EQ(d->txtPartRV->isVisibleTo(d), c.unico || c.vgbl) << c.nome;
            // Only checked when the dialog has this edit.
            if (d->txtPercRendaMax) {
                EXPECT_EQ(d->txtPercRendaMax->isVisibleTo(d), c.maximoPGBL) << c.nome;
            }
            // Locked until the plan is "Composto".
            EXPECT_FALSE(d->txtPartRV->isEnabled()) << c.nome;
            d->txtNumProc->setText(QStringLiteral("C-%1").arg(codigo));
            d->txtNumProcExit();
            // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand to
            // run the dialog's reaction to choosing "C".
            d->pnlTipo->setCurrentIndex(d->pnlTipo->findData(QStringLiteral("C")));
            emit d->pnlTipo->activated(d->pnlTipo->currentIndex());
            // Example: "PGBL em 02/2002" has maximoPGBL false, so 30 goes into txtPartRV. It is
            // still read back from plnPartRV.
            TZORPAFloatEdit *maximo = c.maximoPGBL ? d->txtPercRendaMax : d->txtPartRV;
            EXPECT_TRUE(maximo->isEnabled()) << c.nome;
            maximo->setText(QStringLiteral("30"));
            if (c.minimo)
                d->txtPercRendaMin->setText(QStringLiteral("10"));
            d->chklstCNPJFundos->item(0)->setCheckState(Qt::Checked);
            d->dbTaxaJuros->setText(QStringLiteral("1"));
            d->DbCarregamento->setText(QStringLiteral("1"));
        });
        f->fraFiltroCadastro->btnInsereClick();
        ASSERT_TRUE(visto) << c.nome;
        // linhas joins the columns with '|'. With no minimum typed, plnPercRendaMin reads back
        // empty, giving "C|30|".
        EXPECT_EQ(linhas(QStringLiteral("SELECT plnTipo, plnPartRV, plnPercRendaMin FROM Planos WHERE plnCodigo = %1").arg(codigo)),
                  QStringLiteral("C|30|%1").arg(c.minimo ? QStringLiteral("10") : QString()))
            << c.nome << " " << mensagens.texts().join(QLatin1Char('|')).toStdString();
        ++codigo;
        // Closing and then flushing deferred deletes destroys this form before the next case opens
        // its own.
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PlanosJanela, VisualizacaoSegueOPlanoComSeusFundos)
{
    // Plan 5 (kind 5) gets the second fund and an EFBEN link; plan 1 gets only the first fund. The
    // view must switch links as the record changes.
    sql(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, tppgid) VALUES "
                       "('11001', 5, 5, 'A-2', 9, 1);"
                       "INSERT INTO PlanosCNPJ (Entcodigo, plncodigo, funcgc) VALUES ('11001', 1, '11222333000181'),"
                       "('11001', 5, '11444777000161');"
                       "INSERT INTO PlanosCNPJEFBEN (Entcodigo, plncodigo, funcgc) VALUES ('11001', 5, '11222333000181')"));
    TfrmPGBL *f = TfrmPGBL::Abre();
    ASSERT_NE(f, nullptr);
    // Plans 1 and 5 are listed.
    ASSERT_EQ(f->sqlCadastro->recordCount(), 2);
    bool visto = false;
    qortest::noDialogo<TfrmPlanosFundosDet>(
        [&](TfrmPlanosFundosDet *d) {
            visto = true;
            ASSERT_EQ(d->chklstCNPJFundos->count(), 1);
            // The CNPJ is shown with its mask, though stored as digits.
            EXPECT_EQ(d->chklstCNPJFundos->item(0)->text(), QStringLiteral("11.222.333/0001-81"));
            EXPECT_EQ(d->chklstCNPJFBen->count(), 0);
            EXPECT_EQ(d->pnlTipo->currentData().toString(), QStringLiteral("S"));
            // Moving to the next record reloads the fund lists, the code and the plan-type combo
            // for plan 5.
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbNext);
            // The PAGP plan: its own links, its kind's types, no plan type.
            ASSERT_EQ(d->chklstCNPJFundos->count(), 1);
            EXPECT_EQ(d->chklstCNPJFundos->item(0)->text(), QStringLiteral("11.444.777/0001-61"));
            EXPECT_EQ(d->chklstCNPJFBen->count(), 1);
            EXPECT_EQ(d->txtCodigo->text(), QStringLiteral("5"));
            EXPECT_EQ(d->cmbTipoPlanoBeneficio->currentText(), QStringLiteral("Plano Gerador"));
            EXPECT_FALSE(d->txtPercRendaMin->isEnabled());
        },
        false);
    f->fraFiltroCadastro->btnVisualizaClick();
    EXPECT_TRUE(visto);
}

TEST_F(PlanosJanela, ProponenteDeOutroTipoPorFamilia)
{
    // Off for the other types: the PGBL family stores "Não", the VGBL family
    // leaves the flag empty.
    for (const bool vgbl : {false, true}) {
        // Both branches share the base type through the cast.
        TfrmPlanosFundos *f = vgbl ? static_cast<TfrmPlanosFundos *>(TfrmVGBL::Abre()) : TfrmPGBL::Abre();
        ASSERT_NE(f, nullptr);
        // The PGBL pass posts code 4 first, so the VGBL pass gets 5.
        const int codigo = vgbl ? 5 : 4;
        qortest::noDialogo<TfrmPlanosFundosDet>([&](TfrmPlanosFundosDet *d) {
            d->DbrTipo->setCurrentIndex(1);
            // Emitted by hand because setCurrentIndex does not emit activated.
            emit d->DbrTipo->activated(1);
            EXPECT_FALSE(d->DBRadioGroup2->isEnabled());
            EXPECT_EQ(d->cdFinancDif->count(), 2);
            d->txtNumProc->setText(QStringLiteral("AGP"));
            d->txtNumProcExit();
            d->chklstCNPJFundos->item(0)->setCheckState(Qt::Checked);
            d->dbTaxaJuros->setText(QStringLiteral("1"));
            d->DbCarregamento->setText(QStringLiteral("1"));
        });
        f->fraFiltroCadastro->btnInsereClick();
        // PGBL stores kind 5 with PlnPropQualificado 0. VGBL stores kind 8 with the flag null,
        // which linhas prints as empty, giving "8||2".
        EXPECT_EQ(linhas(QStringLiteral("SELECT tpCodigo, PlnPropQualificado, tiposRevFinDifid FROM Planos WHERE plnCodigo = %1")
                                .arg(codigo)),
                  vgbl ? QStringLiteral("8||2") : QStringLiteral("5|0|2"))
            << mensagens.texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(PlanosJanela, VGBLFechaSemVidaEExcluiComTodosOsMeses)
{
    // Selecting with only opPrevidencia as the operation makes the VGBL form refuse to stay open.
    seleciona(kPrev, 1, kJan, Operacoes(opPrevidencia));
    TfrmVGBL::Abre();
    QCoreApplication::processEvents();
    // Runs the queued close and the deferred delete, so the open-form lookup below finds nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Este formulário está vigente somente para Seguradoras que operam com Vida.")));
    EXPECT_EQ(FindOpenForm(QStringLiteral("qor::TfrmVGBL"), TFormQOR::ChaveInstancia()), nullptr);

    seleciona(kPrev, 1);
    TfrmVGBL *f = TfrmVGBL::Abre();
    ASSERT_NE(f, nullptr);
    // The VGBL list holds only plan 2 (kind 7).
    ASSERT_EQ(f->sqlCadastro->recordCount(), 1);
    // Plan 2 gets a fund provision with a nonzero value; the delete must still go through and take
    // that row with it.
    sql(QStringLiteral("INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funcgc, plnCodigo, cmpID, vdrValor) VALUES "
                       "('11001', '2024-02-01', '11222333000181', 2, 1, 7)"));
    // The answer is queued before the click because the confirmation is modal.
    mensagens.queueAnswer(MsgResult::Yes);
    f->fraFiltroCadastro->btnDeleta->click();
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresProvMatFundo")), 0) << mensagens.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE plnCodigo = 2")), 0);
}

TEST_F(PlanosJanela, SeletorDeFundosRecusaCnpjInvalidoEVazio)
{
    // Each quando call handles the next TfrmFundos modal, and the handler's return value becomes
    // its result.
    qortest::ModaisDeTeste modais;
    // A wrong check digit: the message, the dialog open, nothing stored.
    modais.quando<TfrmFundos>([](TfrmFundos *d) {
        d->txtCGCFundo->setText(QStringLiteral("12.345.678/0001-96"));
        d->btnOk->click();
        // mrNone after OK means a bad CNPJ keeps the dialog open.
        EXPECT_EQ(d->modalResult(), int(mrNone));
        d->btnCancel->click();
        return d->modalResult();
    });
    QString ent, fundo;
    EXPECT_FALSE(TfrmFundos::IncluiFundo(ent, fundo));
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("CNPJ inválido.")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fundos")), 2);

    // An empty CNPJ closed with OK still adds nothing.
    modais.quando<TfrmFundos>([](TfrmFundos *d) {
        d->txtCGCFundo->setText(QString());
        d->btnOkClick();
        return int(mrOk);
    });
    // Sentinels prove a refusal clears both out-parameters.
    ent = QStringLiteral("x"), fundo = QStringLiteral("y");
    EXPECT_FALSE(TfrmFundos::IncluiFundo(ent, fundo));
    EXPECT_TRUE(ent.isEmpty());
    EXPECT_TRUE(fundo.isEmpty());
    modais.quando<TfrmFundos>([](TfrmFundos *d) {
        d->txtCGCFundo->setText(QStringLiteral("12.345.678/0001-95"));
        d->btnOkClick();
        return int(mrOk);
    });
    EXPECT_TRUE(TfrmFundos::IncluiFundo(ent, fundo));
    EXPECT_EQ(ent, kPrev);
    // Only the digits are stored, without the mask.
    EXPECT_EQ(fundo, QStringLiteral("12345678000195"));
}
