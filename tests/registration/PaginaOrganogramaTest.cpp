// The organisational chart page of the older registration window, offscreen:
// units inserted, renamed and deleted through the popup menu and the unit
// dialog, and the menu offered for the root and for a unit.

#include "CadastroFixture.h"

#include "common/Janelas.h"
#include "registration/ui/PaginaOrganograma.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace qor;
using namespace qor::cadastro;

namespace {

class PaginaOrg : public cadastrotest::Base {
protected:
    // The next unit dialog gets these texts and `resultado`.
    void responde(const QString &sigla, const QString &descricao, int resultado = mrOk)
    {
        modais.quando<TfrmUnidadeOrganograma>([=](TfrmUnidadeOrganograma *d) {
            d->edtSigla->setText(sigla);
            d->memDescricao->setPlainText(descricao);
            return resultado;
        });
    }
    QStringList arvore(const PaginaOrganograma &p) { return TextoOrganograma(p.nos); }
    qortest::ModaisDeTeste modais;
};

} // namespace

TEST_F(PaginaOrg, UnidadesPeloMenuEPeloDialogo)
{
    PaginaOrganograma p;
    p.carrega(TipoOrganogramaUnidades::Holding, QStringLiteral("01001"), QDate(2024, 1, 1),
              QStringLiteral(" Quadro 1 - Dados Cadastrais - Organogramas - Holding"));
    EXPECT_TRUE(p.nos.isEmpty());
    EXPECT_TRUE(p.Inserir1->isVisible());
    EXPECT_FALSE(p.Editar1->isVisible());
    EXPECT_FALSE(p.Excluir1->isVisible());
    EXPECT_FALSE(p.btnImprimir->isEnabled());

    responde(QStringLiteral("hold"), QStringLiteral("Holding do grupo"));
    p.Inserir1Click();
    EXPECT_EQ(arvore(p), QStringList{"HOLD"});
    EXPECT_TRUE(p.btnImprimir->isEnabled());
    EXPECT_TRUE(p.Editar1->isVisible());    // the root can be edited
    EXPECT_FALSE(p.Excluir1->isVisible());  // but not deleted

    // A cancelled dialog and a duplicate code write nothing.
    responde(QStringLiteral("X"), QStringLiteral("x"), mrCancel);
    p.Inserir1Click();
    responde(QStringLiteral("Hold"), QStringLiteral("outra"));
    EXPECT_THROW(p.Inserir1Click(), EQorError);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM UnidadesOrganogramas")), 1);

    responde(QStringLiteral("SUB"), QStringLiteral("Subsidiária"));
    p.Inserir1Click();
    ASSERT_EQ(arvore(p), (QStringList{"HOLD", "\tSUB"}));
    p.tvOrganograma->setCurrentItem(p.tvOrganograma->topLevelItem(0)->child(0));
    EXPECT_EQ(p.IndiceSelecionado, 1);
    EXPECT_TRUE(p.Excluir1->isVisible());
    EXPECT_EQ(p.tvOrganograma->toolTip(), QStringLiteral("Descrição: Subsidiária"));
    responde(QStringLiteral("SUB2"), QStringLiteral("Subsidiária d'Oeste"));
    p.Editar1Click();
    EXPECT_EQ(arvore(p), (QStringList{"HOLD", "\tSUB2"}));
    EXPECT_EQ(p.IndiceSelecionado, 1);

    mensagens.queueAnswer(MsgResult::Ok);
    p.Excluir1Click();
    EXPECT_EQ(arvore(p), QStringList{"HOLD"});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RelacionamentosOrganogramas WHERE tpoid = 2")), 1);
}
