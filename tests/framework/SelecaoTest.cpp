// The selection object: it signals what changed, once, and only then; the
// special companies come from the shipped reference data.

#include "GlobalFixture.h"
#include "framework/PerfilEmpresa.h"
#include "framework/Selecao.h"

#include <QSignalSpy>

using namespace qor;

namespace {

TEST(Selecao, SignalsOnlyWhatChangedAndOnlyWhenItChanged)
{
    Selecao s;
    QSignalSpy empresa(&s, &Selecao::selecaoChanged);
    QSignalSpy conexao(&s, &Selecao::conexaoChanged);

    PerfilEmpresa p;
    p.empresa = QStringLiteral("10065");
    p.mes = QDate(2024, 3, 1);
    p.mercado = Mercado::Previdencia;
    p.operacoes = opPrevidencia | opDPVAT;
    p.empresaEspecial = true;
    s.defineEmpresa(p, {QStringLiteral("1"), QStringLiteral("33")});
    EXPECT_EQ(empresa.count(), 1);
    EXPECT_EQ(conexao.count(), 0);
    EXPECT_EQ(s.EmpresaSelecionada(), QStringLiteral("10065"));
    EXPECT_EQ(s.mercado(), 1);
    EXPECT_TRUE(s.OperacoesEmpresa().testFlag(opDPVAT));
    EXPECT_TRUE(s.EmpresaEspecial());
    EXPECT_EQ(s.estado().TrimestreReferencia(), 20241);

    // The same selection again is no change.
    s.defineEmpresa(p, {QStringLiteral("1"), QStringLiteral("33")});
    EXPECT_EQ(empresa.count(), 1);

    // The quadros in force alone are a change of selection.
    s.defineQuadrosVigentes({QStringLiteral("1")});
    EXPECT_EQ(empresa.count(), 2);

    // The connection and the folder signal apart and keep the company.
    int marca = 0;
    auto *c = reinterpret_cast<db::Connection *>(&marca);
    s.defineConexao(c);
    s.defineCaminhoBase(QStringLiteral("/dados"));
    EXPECT_EQ(conexao.count(), 2);
    EXPECT_EQ(empresa.count(), 2);
    EXPECT_EQ(s.EmpresaSelecionada(), QStringLiteral("10065"));

    // Forgetting another connection changes nothing; forgetting this one does.
    int outra = 0;
    s.esqueceConexao(reinterpret_cast<db::Connection *>(&outra));
    EXPECT_EQ(s.ConexaoPrincipal(), c);
    s.esqueceConexao(c);
    EXPECT_EQ(s.ConexaoPrincipal(), nullptr);
    EXPECT_EQ(conexao.count(), 3);
}

TEST(Selecao, ChangeThroughACopyIsOneSignal)
{
    Selecao s;
    QSignalSpy empresa(&s, &Selecao::selecaoChanged);
    s.altera([](EstadoSelecao &e) {
        e.EmpresaSelecionada = QStringLiteral("01001");
        e.MesReferenciaSelecionado = QDate(2024, 1, 1);
        e.MercadoEmpresa = Mercado::Seguros;
    });
    EXPECT_EQ(empresa.count(), 1);
    EXPECT_EQ(s.MesReferenciaSelecionado(), QDate(2024, 1, 1));
}

TEST(PerfilEmpresa, SpecialCompaniesAreTheShippedReferenceData)
{
    EXPECT_EQ(EmpresasEspeciais(), (QStringList{QStringLiteral("10065"), QStringLiteral("10235")}));
    struct Caso {
        const char *codigo;
        bool especial;
    } casos[] = {{"10065", true}, {"10235", true}, {"10235-x", true}, {"10066", false}, {"1006", false}, {"", false}};
    for (const Caso &c : casos)
        EXPECT_EQ(EhEmpresaEspecial(QString::fromLatin1(c.codigo)), c.especial) << c.codigo;
}

TEST(PerfilEmpresa, OperationFlagsFromTheRegistrationColumns)
{
    FlagsEmpresa f;
    EXPECT_EQ(OperacoesDasFlags(Mercado::Seguros, f), Operacoes());
    EXPECT_EQ(OperacoesDasFlags(Mercado::Previdencia, f), Operacoes(opPrevidencia));
    f.previdenciaBloq = true;
    f.dpvat = true;
    f.pgbl = true;   // no flag of its own
    EXPECT_EQ(OperacoesDasFlags(Mercado::Seguros, f), opPrevidencia | opDPVAT);
    EXPECT_EQ(codigoMercado(mercadoDoCodigo(8)), 8);
}

} // namespace
