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
#include <QListWidget>

using namespace qor;
using namespace prevtest;

namespace {

class PlanosJanela : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sql(QStringLiteral(
            "INSERT INTO Fundos (entCodigo, funCGC) VALUES ('11001', '11222333000181'), ('11001', '11444777000161');"
            "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, tppgid) VALUES "
            "('11001', 1, 4, '15414.000001/2020', 9, 1), ('11001', 2, 7, 'V-1', 9, 1), ('11001', 3, 1, 'T-1', 3, 1),"
            "('21001', 9, 4, 'OUTRA', 9, 1)"));
    }

    // Fills the new plan's dialog from inside its modal loop and posts.
    void preencheEGrava(const QString &proc, bool marcaFundo, bool comTaxa)
    {
        qortest::quandoModal([=, this] {
            TfrmPlanosFundosDet *dlg = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TfrmPlanosFundosDet *>(w); d && d->isVisible())
                    dlg = d;
            ASSERT_NE(dlg, nullptr);
            dialogoVisto = true;
            EXPECT_EQ(dlg->chklstCNPJFundos->count(), 2);
            EXPECT_EQ(dlg->txtCodigo->text(), QStringLiteral("4"));
            EXPECT_FALSE(dlg->cbRenda->isEnabled());
            dlg->txtNumProc->setText(proc);
            dlg->txtNumProcExit();
            if (marcaFundo)
                dlg->chklstCNPJFundos->item(1)->setCheckState(Qt::Checked);
            if (comTaxa) {
                dlg->dbTaxaJuros->setText(QStringLiteral("4,5"));
                dlg->DbCarregamento->setText(QStringLiteral("1,00"));
            }
            dlg->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
            postado = !dlg->isVisible();
            if (dlg->isVisible())
                dlg->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
        });
    }
    bool dialogoVisto = false;
    bool postado = false;
};

} // namespace

TEST_F(PlanosJanela, ListaDaFamiliaEInclusaoComFundo)
{
    TfrmPGBL *f = TfrmPGBL::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->sqlCadastro->recordCount(), 1);
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("Tipo")).toString(), QStringLiteral("Soberano"));

    preencheEGrava(QStringLiteral("NOVO'1"), true, true);
    f->fraFiltroCadastro->btnInsereClick();
    ASSERT_TRUE(dialogoVisto);
    EXPECT_TRUE(postado) << mensagens.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = '11001' AND plnCodigo = 4 AND tpCodigo = 4 "
                                   "AND plnNumProc = 'NOVO''1' AND plnTipo = 'S' AND plnSituPlano = 'N' AND tiposRevFinDifid = 1")),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanosCNPJ WHERE Entcodigo = '11001' AND plncodigo = 4 "
                                   "AND funcgc = '11444777000161'")),
              1);
    EXPECT_EQ(f->sqlCadastro->recordCount(), 2);
}

TEST_F(PlanosJanela, PostagemRecusadaNaoGravaNada)
{
    struct Caso {
        const char *nome;
        QString proc;
        bool fundo, taxa;
        const char *mensagem;
    };
    const QList<Caso> casos = {
        {"sem fundo marcado", QStringLiteral("P2"), false, true, "É obrigatório selecionar pelo menos um \"CNPJ do Fundo\""},
        {"sem taxa", QStringLiteral("P2"), true, false, "Preenchimento Obrigatório para o campo \"Taxa de Juros(%)\""},
        {"processo repetido", QStringLiteral("15414.000001/2020"), true, true,
         "Já existe um PGBL/PAGP/PRGP/PRSA/PRI com este Número de Processo, Pagamento de Benefícios, Renda e Indexador"},
    };
    TfrmPGBL *f = TfrmPGBL::Abre();
    ASSERT_NE(f, nullptr);
    for (const Caso &c : casos) {
        mensagens.clear();
        dialogoVisto = postado = false;
        preencheEGrava(c.proc, c.fundo, c.taxa);
        f->fraFiltroCadastro->btnInsereClick();
        ASSERT_TRUE(dialogoVisto) << c.nome;
        EXPECT_FALSE(postado) << c.nome;
        EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(c.mensagem))) << c.nome << " "
                                                                                << mensagens.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = '11001'")), 3) << c.nome;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanosCNPJ")), 0) << c.nome;
    }
}

TEST_F(PlanosJanela, VGBLFechaSemVidaEExcluiComTodosOsMeses)
{
    seleciona(kPrev, 1, kJan, Operacoes(opPrevidencia));
    TfrmVGBL::Abre();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Este formulário está vigente somente para Seguradoras que operam com Vida.")));
    EXPECT_EQ(FindOpenForm(QStringLiteral("qor::TfrmVGBL"), TFormQOR::ChaveInstancia()), nullptr);

    seleciona(kPrev, 1);
    TfrmVGBL *f = TfrmVGBL::Abre();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->sqlCadastro->recordCount(), 1);
    sql(QStringLiteral("INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funcgc, plnCodigo, cmpID, vdrValor) VALUES "
                       "('11001', '2024-02-01', '11222333000181', 2, 1, 7)"));
    mensagens.queueAnswer(MsgResult::Yes);
    f->fraFiltroCadastro->btnDeleta->click();
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresProvMatFundo")), 0) << mensagens.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE plnCodigo = 2")), 0);
}

TEST_F(PlanosJanela, SeletorDeFundosVazioNaoDevolveFundoAlgum)
{
    qortest::ModaisDeTeste modais;
    modais.quando<TfrmFundos>([](TfrmFundos *d) {
        d->txtCGCFundo->setText(QString());
        d->btnOkClick();
        return int(mrOk);
    });
    QString ent = QStringLiteral("x"), fundo = QStringLiteral("y");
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
    EXPECT_EQ(fundo, QStringLiteral("12345678000195"));
}
