// The capitalisation plan register on the capitalisation company: a plan is
// posted through its dialog with the next code over all kinds, the same
// process, names and modality are refused, and a plan with index lines
// cannot be deleted while one without them goes with its provisions of
// every month.

#include "PrevidenciaFixture.h"

#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/pension/Planos.h"
#include "components/ui/ZORPAEdits.h"
#include "quadros/pension/ui/CadPlanosCapit.h"

#include <QApplication>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

TEST_F(Base, CadPlanosCapitInsereRecusaDuplicadoEExclui)
{
    seleciona(kCap, 6);
    sql(QStringLiteral("INSERT INTO TiposPlanosModalidades (tpmdID, tpmdDescricao) VALUES (1, 'Tradicional'), (4, 'Incentivo');"
                       "INSERT INTO TipoPrevisaoBonus (tpbnid, tpbnDescricao) VALUES (1, 'Sem bônus');"
                       "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano) VALUES ('21001', 6, 1, 'X', 'Y')"));
    auto *f = TfrmCadPlanosCapit::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    for (int vez = 0; vez < 2; ++vez) {
        bool visto = false, postado = false;
        qortest::quandoModal([&] {
            TfrmCadPlanosCapitDet *dlg = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TfrmCadPlanosCapitDet *>(w); d && d->isVisible())
                    dlg = d;
            ASSERT_NE(dlg, nullptr);
            visto = true;
            EXPECT_FALSE(dlg->dbPercentualCedido->isEnabled());
            db::Query *q = dlg->DataSource1();
            q->setValue(QStringLiteral("plnNumProc"), QStringLiteral("CAP-1"));
            q->setValue(QStringLiteral("plnNomePlano"), QStringLiteral("Sorte Já"));
            q->setValue(QStringLiteral("tpmdID"), 4);
            dlg->CarregaCampos();
            dlg->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
            postado = !dlg->isVisible();
            if (dlg->isVisible())
                dlg->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
        });
        f->fraFiltroCadastro->btnInsereClick();
        ASSERT_TRUE(visto);
        EXPECT_EQ(postado, vez == 0) << mensagens.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Já existe um plano cadastrado com este Número de processo e este nome")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = '21001' AND tpCodigo = 3 AND plnCodigo = 7 "
                                   "AND tpmdID = 4 AND tpbnid = 1 AND plnSituPlano = 'N'")),
              1);
    ASSERT_EQ(f->sqlCadastro->recordCount(), 1);

    // Index lines refuse the delete; without them the plan goes with its
    // provisions of every month.
    sql(QStringLiteral("INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, PLIMESINI) VALUES ('21001', 7, 1);"
                       "INSERT INTO ValoresProvTit (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES "
                       "('21001', '2024-01-01', 7, 1, 5), ('21001', '2024-02-01', 7, 1, 6)"));
    mensagens.queueAnswer(MsgResult::Yes);
    f->fraFiltroCadastro->btnDeleta->click();
    EXPECT_TRUE(mensagens.texts().contains(
        QStringLiteral("Este plano não pode ser excluído pois existem registros vinculados de Índices e Cotas")));
    EXPECT_EQ(f->sqlCadastro->recordCount(), 1);
    sql(QStringLiteral("DELETE FROM PlanoIndices"));
    mensagens.queueAnswer(MsgResult::Yes);
    f->fraFiltroCadastro->btnDeleta->click();
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresProvTit")), 0);
}
