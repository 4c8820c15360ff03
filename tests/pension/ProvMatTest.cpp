// The mathematical provisions by process and by process and fund offscreen:
// the fields of the quadro, those that do not apply to the plan, values
// saved under the plan (and fund) they were typed for, and nothing ever
// stored without a plan.

#include "PrevidenciaFixture.h"

#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/ui/ConfigValidacao.h"
#include "quadros/pension/ProvMat.h"
#include "quadros/pension/ui/CascataPlanos.h"
#include "quadros/pension/ui/ProvMat.h"

#include <QComboBox>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

namespace {

class Provisoes : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // Quadro 43 (id 50) has two fields, 64A (365) one; each also lists a
        // field kept elsewhere (not one row per field), which is no row of the
        // grid. The benefit kind 3 under regime 1 leaves out field 9901.
        sql(QStringLiteral(
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpObrigatorio, cmpSuperNormal) "
            "VALUES (9900, 'pmbc', 'PMBC', 50, 'ValoresProvMat', 0, 0, 1), (9901, 'pmbac', 'PMBaC', 50, 'ValoresProvMat', 0, 0, 1),"
            "(9902, 'pmTotal', 'Total', 50, 'Planos', 0, 0, 0),"
            "(9910, 'pmbcf', 'PMBC do fundo', 365, 'ValoresProvMatFundo', 0, 0, 1), (9911, 'pmOutro', 'Outro', 365, 'Planos', 0, 0, NULL);"
            "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
            "(9900, '1900-01-01', '2999-12-01', 1), (9901, '1900-01-01', '2999-12-01', 2), (9902, '1900-01-01', '2999-12-01', 3),"
            "(9910, '1900-01-01', '2999-12-01', 1), (9911, '1900-01-01', '2999-12-01', 2);"
            "INSERT INTO PlanosCriticas (tpbSeq, trgCodigo, cmpID) VALUES (3, 1, 9901);"
            "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, indid, plnSituPlano, plnAtivo) VALUES "
            "('11001', 1, 1, 'P-1', 3, 1, 1, 'N', 'A'), ('11001', 2, 1, 'P-1', 3, 1, 2, 'B', 'A'),"
            "('11001', 4, 4, 'G-1', 9, 1, 1, 'N', 'A'), ('11002', 1, 1, 'OUTRA', 3, 1, 1, 'N', 'A');"
            "INSERT INTO PlanosCNPJ (Entcodigo, plncodigo, funcgc) VALUES ('11001', 4, '11444777000161'), ('11001', 4, '11222333000181')"));
        quadros << QStringLiteral("50") << QStringLiteral("365");
        seleciona(kPrev, 1);
        modais.quando<TfrmConfigValidacao>([](TfrmConfigValidacao *) { return int(mrCancel); });
    }
    static void digita(PainelQuadroCampos *p, int linha, int coluna, const QString &texto)
    {
        TZORPAFloatEdit *e = p->edit(linha, coluna);
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->clear();
        e->insert(texto);
    }
    QStringList valores(const QString &tabela)
    {
        return qortest::linhasDoArquivo(base.path, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4").arg(tabela));
    }
    qortest::ModaisDeTeste modais;
};

} // namespace

TEST_F(Provisoes, CamposDoQuadroEValoresPorPlano)
{
    TfrmProvMat *f = TfrmProvMat::Abre(false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 43 - Quadro de Provisões Matemáticas por Processo"));
    EXPECT_EQ(f->grpProcesso->plano(), 1);
    const QList<LinhaCampo> &l = f->grpProv->motor().linhas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_FALSE(l[0].somenteLeitura);
    EXPECT_TRUE(l[1].somenteLeitura); // out for the plan's kind and regime

    digita(f->grpProv, 0, 1, QStringLiteral("1500,25"));
    digita(f->grpProv, 0, 2, QStringLiteral("12"));
    // Another company: the values go to the company they were typed for.
    seleciona(QStringLiteral("11002"), 1);
    f->DoChangeFilter();
    EXPECT_EQ(valores(QStringLiteral("ValoresProvMat")), QStringList{QStringLiteral("11001|2024-01-01|1|9900|1500.25|12")});
    EXPECT_EQ(f->grpProcesso->cmbProcessos->currentText(), QStringLiteral("OUTRA"));
    EXPECT_EQ(f->grpProcesso->plano(), 1);
    EXPECT_TRUE(f->grpProv->motor().linhas().value(0).carregado.isNull());
}

TEST_F(Provisoes, SemPlanoNadaSeGrava)
{
    // The indexer list of P-1 starts with the blocked plan 2, which the
    // new-plans window does not resolve; plan 5 has no indexer.
    sql(QStringLiteral("DELETE FROM Planos WHERE plnCodigo = 1 AND entCodigo = '11001';"
                       "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, indid, plnSituPlano) VALUES "
                       "('11001', 5, 1, 'P-1', 3, 1, NULL, 'N')"));
    TfrmProvMat *f = TfrmProvMat::Abre(false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->grpProcesso->plano(), 0);
    EXPECT_TRUE(f->grpProv->motor().linhas().value(0).somenteLeitura);
    EXPECT_ANY_THROW(f->grpProv->motor().defineTexto(0, QStringLiteral("9")));
    f->grpProcesso->cmbIndexador->setCurrentIndex(1);
    f->grpProcesso->indexadorClick();
    EXPECT_EQ(f->grpProcesso->cmbIndexador->currentIndex(), 1);
    EXPECT_EQ(f->grpProcesso->plano(), 5);
    EXPECT_FALSE(f->grpProv->motor().linhas().value(0).somenteLeitura);
    ASSERT_TRUE(f->Close());
    EXPECT_TRUE(valores(QStringLiteral("ValoresProvMat")).isEmpty());
}

TEST_F(Provisoes, PorFundoOFundoEscolhidoFica)
{
    TfrmProvMatFundo *f = TfrmProvMatFundo::Abre(4);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("Quadro 64A - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Provisões Matemáticas por Fundo"));
    QComboBox *fundos = f->grpProcesso->cmbFundos;
    ASSERT_EQ(fundos->count(), 2);
    EXPECT_EQ(fundos->currentText(), QStringLiteral("11222333000181"));
    fundos->setCurrentIndex(1);
    f->grpProcesso->fundoClick();
    EXPECT_EQ(fundos->currentText(), QStringLiteral("11444777000161"));
    ASSERT_EQ(f->grpProv->motor().linhas().size(), 1);
    digita(f->grpProv, 0, 1, QStringLiteral("77"));
    f->btnValidarClick();
    EXPECT_EQ(valores(QStringLiteral("ValoresProvMatFundo")),
              QStringList{QStringLiteral("11001|2024-01-01|11444777000161|4|9910|77|<null>")});
    EXPECT_EQ(fundos->currentText(), QStringLiteral("11444777000161"));
}

TEST_F(Provisoes, AbridoresRecusamSemPlanoDaFamilia)
{
    seleciona(kCap, 6);
    try {
        TfrmProvMat::AbrePorTipo(7);
        FAIL() << "opened without a VGBL plan";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("É necessário cadastrar planos VGBL/VAGP/VRGP/VRSA/PRI antes de informar seus movimentos"));
    }
    seleciona(kPrev, 1);
    EXPECT_EQ(TfrmProvMatFundo::Abre(1), nullptr);
}
