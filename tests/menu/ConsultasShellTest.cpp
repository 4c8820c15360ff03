// The shell's counts and lists read without a window: release notes and the
// supervision plan of a company's month.

#include "MenuTestUtil.h"
#include "app/MenuModelComandos.h"

#include <gtest/gtest.h>

using namespace qor;

namespace {

// Starting from an empty Atualizacoes table, the count and the list go from nothing to two notes.
// The note with id 2, dated February, comes first.
TEST(ConsultasShell, ReleaseNotesNewestFirstAndTheirCount)
{
    menutest::BaseFixture f;
    db::Connection &c = *f.conexao;
    c.execute(QStringLiteral("DELETE FROM Atualizacoes"));
    EXPECT_EQ(menu::ContaAtualizacoes(c), 0);
    EXPECT_TRUE(menu::LeNotasAtualizacao(c).isEmpty());
    c.execute(QStringLiteral("INSERT INTO Atualizacoes (atuID, AtuVersaoCompilacao, AtuVersaoBase, AtuTexto, atuData) "
                             "VALUES (1, 10, 80, 'primeira', '2024-01-02')"));
    c.execute(QStringLiteral("INSERT INTO Atualizacoes (atuID, AtuVersaoCompilacao, AtuVersaoBase, AtuTexto, atuData) "
                             "VALUES (2, 11, 83, 'segunda', '2024-02-03')"));
    EXPECT_EQ(menu::ContaAtualizacoes(c), 2);
    const QList<menu::NotaAtualizacao> notas = menu::LeNotasAtualizacao(c);
    ASSERT_EQ(notas.size(), 2);
    EXPECT_EQ(notas.at(0).atuID, 2);
    EXPECT_EQ(notas.at(0).texto, QStringLiteral("segunda"));
    // The base version comes back as the text "83".
    EXPECT_EQ(notas.at(0).base, QStringLiteral("83"));
    EXPECT_EQ(notas.at(1).data, QDate(2024, 1, 2));
}

// Only the exact pair of company code and month finds the plan. The same code in another month, or
// another code in the same month, gives false.
TEST(ConsultasShell, SupervisionPlanOfTheCompanyAndMonthOnly)
{
    menutest::BaseFixture f;
    db::Connection &c = *f.conexao;
    c.execute(QStringLiteral("INSERT INTO PlanoFiscalizacao (EntCodigo, MrfMesAno, PlfId) VALUES ('50001', '2024-01-01', 1)"));
    EXPECT_TRUE(menu::TemPlanoFiscalizacao(c, QStringLiteral("50001"), QDate(2024, 1, 1)));
    EXPECT_FALSE(menu::TemPlanoFiscalizacao(c, QStringLiteral("50001"), QDate(2024, 2, 1)));
    EXPECT_FALSE(menu::TemPlanoFiscalizacao(c, QStringLiteral("50002"), QDate(2024, 1, 1)));
}

} // namespace
