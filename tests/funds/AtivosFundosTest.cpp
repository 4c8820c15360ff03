// The fund asset registers as data: each plan type's register, its pages and
// dialogs, and the funds it offers by month.

#include "FundosFixture.h"

#include "quadros/funds/AtivosFundos.h"

using namespace qor;
using namespace qor::fundos;

namespace {

struct CasoRegistro {
    MembroAtivos membro;
    const char *classe, *caption, *operacao, *prefixo;
    QList<int> quadros;   // shares, bonds, other
    QStringList linhas;
    int quadroBase;
};

TEST(RegistroAtivosFundos, EachPlanTypeListsItsOwnRowsAndOpensItsOwnDialogs)
{
    const QStringList planos{QStringLiteral("Quadro 46  - Ações"), QStringLiteral("Quadro 47 - Titulos Públicos"),
                             QStringLiteral("Quadro 48  - Outras Aplicações")};
    const QList<CasoRegistro> casos{
        {MembroAtivos::VRSA, "TFrmAtivosFundosVRSA", "VRSA - Ativos", "Z", "VRSA", {55, 56, 57}, planos, 0},
        {MembroAtivos::PRSA, "TFrmAtivosFundosPRSA", "PRSA - Ativos", "V", "PRSA", {55, 56, 57}, planos, 0},
        {MembroAtivos::PRIPrev, "TFrmAtivosFundosPRIPREV", "PRI - Ativos", "X", "PRIPREV", {55, 56, 57}, planos, 0},
        {MembroAtivos::PRIVida, "TFrmAtivosFundosPRIVI", "PRI - Ativos", "K", "PRIVI", {55, 56, 57}, planos, 0},
        {MembroAtivos::Todos, "TFrmAtivosFundos", "Ativos", "0", "", {346, 347, 348},
         {QStringLiteral("Quadro 46A  - Ações"), QStringLiteral("Quadro 47A - Titulos Públicos"),
          QStringLiteral("Quadro 48A  - Outras Aplicações")},
         349},
    };
    const QStringList dialogos{QStringLiteral("AcoesDet"), QStringLiteral("TitulosDet"), QStringLiteral("OutrasDet")};
    const QList<ativos::Classe> classes{ativos::Classe::Acoes, ativos::Classe::Titulos, ativos::Classe::Outras};
    for (const CasoRegistro &c : casos) {
        SCOPED_TRACE(c.classe);
        const ativos::MembroRegistro m = RegistroAtivosFundos(c.membro, fundostest::kA, fundostest::kCotas1);
        EXPECT_EQ(m.classe, QLatin1String(c.classe));
        EXPECT_EQ(m.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(m.quadroBase, c.quadroBase);
        ASSERT_EQ(m.paginas.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const ativos::PaginaRegistro &p = m.paginas.at(i);
            EXPECT_EQ(p.linha, c.linhas.at(i));
            EXPECT_EQ(p.quadro, c.quadros.at(i));
            EXPECT_EQ(p.fatia.classe, classes.at(i));
            EXPECT_EQ(p.fatia.operacao, QLatin1String(c.operacao));
            // New-plan rows, also those written without a situation.
            EXPECT_EQ(p.fatia.situacao, QStringLiteral("N"));
            EXPECT_TRUE(p.fatia.aceitaSituacaoVazia);
            EXPECT_EQ(p.fatia.funCGC, fundostest::kA);
            EXPECT_EQ(p.fatia.cnpjfiqe, fundostest::kCotas1);
            EXPECT_EQ(p.dialogo.classe, QStringLiteral("TFrm") + QLatin1String(c.prefixo) + dialogos.at(i));
            EXPECT_EQ(p.dialogo.quadro, c.quadros.at(i));
            EXPECT_EQ(p.dialogo.operacao, QLatin1String(c.operacao));
            EXPECT_EQ(p.dialogo.funCGC, fundostest::kA);
            EXPECT_EQ(p.dialogo.cnpjfiqe, fundostest::kCotas1);
            EXPECT_EQ(p.dialogo.grupos, ativos::EscolhaGrupo::SemGrupo);
            // Only the share dialog starts an empty month at 0.
            EXPECT_EQ(p.dialogo.numeraComoAcoes, i == 0);
        }
    }
    // The register of all plans keeps "- " after the quadro in its titles.
    EXPECT_EQ(RegistroAtivosFundos(MembroAtivos::Todos).paginas.at(0).tituloProprio, QStringLiteral("Quadro 46A- Ativos - Ações"));
    EXPECT_EQ(ativos::TituloPagina(RegistroAtivosFundos(MembroAtivos::VRSA).paginas.at(0).linha, QStringLiteral("VRSA - Ativos")),
              QStringLiteral("Quadro 46 - VRSA - Ativos - Ações"));
}

class Fundos : public fundostest::Base {};

TEST_F(Fundos, EachRegisterOffersItsPlanTypesFundsByMonth)
{
    using namespace fundostest;
    struct Caso {
        MembroAtivos membro;
        QDate mes;
        QStringList fundos;
    };
    const QDate antes(2009, 3, 1), depois(2009, 4, 1);
    const QList<Caso> casos{
        // Before April 2009 the plans' funds, whatever the special funds hold.
        {MembroAtivos::VRSA, antes, {kA, kB}},
        {MembroAtivos::PRIVida, antes, {kE}},
        // From then on only special funds: ordinary ones, or with funds of quotas.
        {MembroAtivos::VRSA, depois, {kA, kB}},
        {MembroAtivos::PRSA, depois, {kC}},
        {MembroAtivos::PRIPrev, depois, {kD}},
        {MembroAtivos::PRIVida, depois, {}},
        // The register of all plans, whatever the month.
        {MembroAtivos::Todos, antes, {kA, kB, kC, kD}},
        {MembroAtivos::Todos, depois, {kA, kB, kC, kD}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(Descricao(c.membro).classe.toStdString() + " " + c.mes.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FundosDoRegistro(*base.con, c.membro, QStringLiteral("11001"), c.mes), c.fundos);
        EXPECT_EQ(VerificaPlanosComFundos(*base.con, c.membro, QStringLiteral("11001"), c.mes), !c.fundos.isEmpty());
    }
    // Another company's plans count for nobody else.
    EXPECT_FALSE(VerificaPlanosComFundos(*base.con, MembroAtivos::Todos, QStringLiteral("99999"), depois));
    EXPECT_EQ(FundosDeCotas(*base.con, kB), (QStringList{kCotas1, kCotas2}));
    EXPECT_TRUE(FundosDeCotas(*base.con, kA).isEmpty());
}

} // namespace
