// The outline's availability rules and the page each item shows, over
// market, code prefix, operation flags and month.

#include "framework/Global.h"
#include "framework/PerfilEmpresa.h"
#include "registration/PaginasCadastro.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::cadastro;

namespace {

struct Caso {
    int item;
    const char *empresa;
    int mercado;
    quint16 operacoes;
    QDate mes;
    bool semFins;
    bool disponivel;
    const char *pagina;
};

// Every case resolves against the same month value unless its row gives another month, as item 21
// does for 2016-12 and 2021-01.
const QDate k2024(2024, 1, 1);
// Both tests pass this list as the quadros in force. The row comments for item 5 (quadro 412) and
// item 23 (quadro 435) depend on those numbers being absent from it.
const QStringList kVigentes = {QStringLiteral("9"),   QStringLiteral("12"),  QStringLiteral("13"),  QStringLiteral("64"),
                               QStringLiteral("305"), QStringLiteral("314"), QStringLiteral("335"), QStringLiteral("410"),
                               QStringLiteral("411"), QStringLiteral("427"), QStringLiteral("434")};

const Caso kCasos[] = {
    {1, "01001", 2, opSeguros, k2024, false, true, "Cadastro"},
    {2, "21001", 6, 0, k2024, false, true, "Operações"},
    {2, "71001", 8, 0, k2024, false, false, "NaoMercadoAtual"},
    {4, "01001", 2, opSeguros, k2024, false, true, "Ramos em que Opera"},
    {4, "01001", 2, 0, k2024, false, false, "Seguros"},
    {4, "71001", 8, opSeguros, k2024, false, true, "NaoDisponCorretoresResseg"},
    {4, "11001", 1, opSeguros, k2024, false, true, "NaoMercadoAtual"},
    {5, "01001", 2, 0, k2024, false, false, "Vigência"},            // quadro 412 not in force
    {6, "01001", 2, 0, k2024, false, true, "Acionistas"},           // selects item 7
    {7, "11001", 1, 0, k2024, true, true, "AcionistasPrevSemLucro"},
    {8, "11001", 1, 0, k2024, false, true, "Acionistas"},
    {10, "01001", 2, 0, k2024, false, true, "OuvidoriaDPVAT"},
    {10, "11001", 1, 0, k2024, false, true, "NaoMercadoAtual"},     // available, but not for the prefix
    {11, "41001", 4, 0, k2024, false, true, "RatingRessegAdmitidas"},
    {13, "11001", 1, 0, k2024, false, false, "NaoMercadoAtual"},    // out of force and not for the prefix
    {15, "31001", 3, 0, k2024, false, true, "GruposEmQueOpera"},
    {15, "01001", 2, 0, k2024, false, true, "NaoMercadoAtual"},
    {16, "11001", 1, 0, k2024, false, false, "NaoMercadoAtual"},
    {17, "01001", 2, 0, k2024, false, false, "NaoMercadoAtual"},
    {19, "41001", 4, 0, k2024, false, false, "NaoMercadoAtual"},
    {21, "01001", 2, 0, QDate(2016, 12, 1), false, true, "Vigência"},
    {21, "01001", 2, 0, k2024, false, true, "GestorRiscos"},
    {21, "41001", 4, 0, QDate(2021, 1, 1), false, true, "Vigência"},
    {21, "51001", 5, 0, k2024, false, true, "NaoMercadoAtual"},
    {22, "71001", 8, 0, QDate(2022, 4, 1), false, true, "Gestor de Conformidade"},
    {22, "71001", 8, 0, QDate(2022, 3, 1), false, true, "Vigência"},
    {23, "01001", 2, 0, k2024, false, false, "Auditor Interno"},    // 435 not in force: page by prefix and date
};

} // namespace

TEST(Paginas, DisponibilidadeEPaginaPorMercadoFlagsEMes)
{
    // Each row builds its own selection, so no field set for one case can leak into the next.
    // Fields a row does not give keep their default values.
    for (const Caso &c : kCasos) {
        // The trace names the item, company and month, but not the market or flags. So the two
        // item 4 rows for "01001", which differ only in operations, look the same in a failure
        // report.
        SCOPED_TRACE(QStringLiteral("item %1 empresa %2 mes %3").arg(c.item).arg(QLatin1String(c.empresa), c.mes.toString(Qt::ISODate)).toStdString());
        SelecaoCadastro s;
        s.empresa = QLatin1String(c.empresa);
        s.mercado = c.mercado;
        s.operacoes = c.operacoes;
        s.mes = c.mes;
        s.quadrosVigentes = kVigentes;
        // The third argument is the row's semFins flag; the item 7 row is the only one that sets
        // it to true.
        const PaginaResolvida r = ResolvePagina(c.item, s, c.semFins);
        // Availability and page are checked separately because they can disagree. The item 10 row
        // for "11001" is available yet still resolves to the NaoMercadoAtual page.
        EXPECT_EQ(r.disponivel, c.disponivel);
        EXPECT_EQ(r.pagina, QString::fromUtf8(c.pagina));
    }
}

TEST(Paginas, TituloDosItensFilhos)
{
    // Operations and month are left at their defaults here; only company, market and the quadros
    // in force are set.
    SelecaoCadastro s;
    s.empresa = QStringLiteral("01001");
    s.mercado = 2;
    s.quadrosVigentes = kVigentes;
    EXPECT_EQ(ResolvePagina(6, s, false).titulo, QStringLiteral("Participações - Acionistas"));
    // The panel title keeps a leading space before "Quadro".
    EXPECT_EQ(TituloPainel(ResolvePagina(1, s, false).titulo), QStringLiteral(" Quadro 1 - Dados Cadastrais - Cadastro"));
    // February and March 2017 sit on either side of the month where DialogoAdministradorNovo
    // switches from false to true.
    EXPECT_TRUE(DialogoAdministradorNovo(QDate(2017, 3, 1)));
    EXPECT_FALSE(DialogoAdministradorNovo(QDate(2017, 2, 1)));
}
