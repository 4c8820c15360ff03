/*
 * Tests for MatrizParticipacao, a grid of participation percentages with one row per ticked
 * participant and one column per ticked line. The fixture's porRamo lists three participants and
 * three lines, with the middle one of each unticked. Tests fill cells by 1-based grid position,
 * read per-column totals and the rejection text, and write the grid to the connection and read it
 * back. The static converte and formata are checked on their own against Brazilian-formatted
 * numbers.
 */
#include "ResseguroFixture.h"

#include "framework/Global.h"
#include "quadros/reinsurance/MatrizParticipacao.h"

using namespace qor::resseguro;
using resstest::kEmp;
using resstest::kJan;

namespace {

class MatrizTest : public resstest::Base {
protected:
    // Participants 501, 502 (unticked) and 503; lines 09;01, 09;02
    // (unticked) and 09;03.
    MatrizParticipacao porRamo()
    {
        MatrizParticipacao m;
        m.monta(Geracao::PorRamo,
                {{501, QStringLiteral("A  -  Re Um (A)"), true}, {502, QStringLiteral("Re Dois"), false},
                 {503, QStringLiteral("Re Três"), true}},
                {{QStringLiteral("09;01"), QStringLiteral("Incêndio"), true}, {QStringLiteral("09;02"), QStringLiteral("Lucros"), false},
                 {QStringLiteral("09;03"), QStringLiteral("Riscos"), true}},
                false);
        return m;
    }
};

TEST(MatrizParticipacaoTexto, ConverteEFormata)
{
    struct Caso {
        const char *texto;
        std::optional<double> valor;
        const char *mostrado;
    };
    const QList<Caso> casos = {
        {"1.234,5", 1234.5, "1234,50"}, {"80", 80.0, "80,00"}, {"0", 0.0, "0,00"},
        {"", kNaoInformado, ""},        {"abc", std::nullopt, ""}, {" 3,25 ", 3.25, "3,25"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // Parsing trims spaces and reads '.' as the thousands separator and ',' as the decimal
        // mark. Empty text gives the kNaoInformado sentinel, and unreadable text gives no value,
        // which skips the display check.
        const auto v = MatrizParticipacao::converte(QString::fromUtf8(c.texto));
        ASSERT_EQ(v.has_value(), c.valor.has_value());
        if (!v)
            continue;
        EXPECT_DOUBLE_EQ(*v, *c.valor);
        // Negative values are not passed to formata and compare as empty text.
        EXPECT_EQ(*v < 0 ? QString() : MatrizParticipacao::formata(*v), QString::fromUtf8(c.mostrado));
    }
}

TEST_F(MatrizTest, TotaisPorColunaMarcada)
{
    struct Caso {
        const char *nome;
        QList<QList<double>> celulas; // grid rows (ticked participants) x columns (ticked lines)
        QList<double> totais;
        bool recusado;
    };
    // n marks a cell left not informed; such cells add nothing to a total, whereas 0 counts as
    // informed.
    const double n = kNaoInformado;
    const QList<Caso> casos = {
        {"nada informado", {{n, n}, {n, n}}, {0, 0}, false},
        {"cem por cento exatos", {{60, 30}, {40, 70}}, {100, 100}, false},
        {"não informado não soma", {{100, n}, {n, 25.5}}, {100, 25.5}, false},
        {"zero conta como informado", {{0, 0}, {100, 100}}, {100, 100}, false},
        {"uma coluna passa de cem", {{60, 30}, {40.01, 70}}, {100.01, 100}, true},
        {"uma célula sozinha passa de cem", {{150, n}, {n, n}}, {150, 0}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        MatrizParticipacao m = porRamo();
        ASSERT_EQ(m.linhas(), 2);
        ASSERT_EQ(m.colunas(), 2);
        for (int l = 0; l < 2; ++l)
            for (int k = 0; k < 2; ++k)
                m.defineValor(l + 1, k + 1, c.celulas[l][k]);
        const QList<double> t = m.totais();
        ASSERT_EQ(t.size(), 2);
        EXPECT_NEAR(t[0], c.totais[0], 1e-9);
        EXPECT_NEAR(t[1], c.totais[1], 1e-9);
        // A column over 100 shows up as a non-empty verificaTotais text: 60 + 40.01 = 100.01 is
        // rejected, while exactly 100 passes.
        EXPECT_EQ(!m.verificaTotais().isEmpty(), c.recusado) << m.verificaTotais().toStdString();
    }
}

TEST_F(MatrizTest, ValoresDeDesmarcadosNaoSomamNemSaoGravados)
{
    MatrizParticipacao m = porRamo();
    // Index 1 is 502's 0-based position in the participant list, unlike the 1-based grid rows that
    // defineValor takes.
    m.marcaParticipante(1, true); // 502 becomes grid row 2
    m.defineValor(2, 1, 90);
    m.defineValor(1, 1, 10);
    m.defineValor(3, 2, 0); // 503, line 09;03: 0 is saved
    // Unticking 502 drops its 90 from column 1 and moves 503 back to grid row 2, so the totals are
    // 10 and 0 and grava writes no row for 502.
    m.marcaParticipante(1, false);
    EXPECT_EQ(m.totais(), (QList<double>{10, 0}));
    m.grava(*base.con, kEmp, kJan, -1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsID, rsgID, graCodigo, ramCodigo, rrsParticipacao FROM ContrRsgResseguradRamosSeguros "
                                    "ORDER BY rsgID")),
              (QStringList{QStringLiteral("-1|501|09|01|10"), QStringLiteral("-1|503|09|03|0")}));

    // Read back into a fresh matrix the same cells come out.
    MatrizParticipacao lida = porRamo();
    lida.carrega(*base.con, kEmp, kJan, -1);
    EXPECT_EQ(lida.texto(1, 1), QStringLiteral("10,00"));
    EXPECT_EQ(lida.texto(2, 2), QStringLiteral("0,00"));
    EXPECT_EQ(lida.texto(1, 2), QString());
}

TEST_F(MatrizTest, CoberturaGlobalGravaSemRamoEOExcessoNaoGravaNada)
{
    sql("INSERT INTO ContrRsgResseguradRamosSeguros (entCodigo, mrfMesAno, crsID, rrsID, rsgID, rrsParticipacao) "
        "VALUES ('11001', '2024-01-01', -2, 5, 501, 30);\n");
    MatrizParticipacao m;
    // With no lines and a final true the grid has one column, and 501's saved row, with
    // participation 30 and no line, is loaded into it.
    m.monta(Geracao::PorRamo, {{501, QStringLiteral("Um"), true}, {503, QStringLiteral("Três"), true}}, {}, true);
    m.carrega(*base.con, kEmp, kJan, -2);
    EXPECT_EQ(m.colunas(), 1);
    EXPECT_EQ(m.texto(1, 1), QStringLiteral("30,00"));

    m.defineValor(2, 1, 80);
    const QString antes = qortest::dump(*base.con);
    // 30 + 80 = 110 exceeds 100, so grava throws and the dump shows that nothing was written.
    EXPECT_THROW(m.grava(*base.con, kEmp, kJan, -2), qor::EQorError);
    EXPECT_EQ(qortest::dump(*base.con), antes);

    m.defineValor(2, 1, 70);
    m.grava(*base.con, kEmp, kJan, -2);
    // At 30 + 70 = 100 the save goes through; both rows have null line codes and new rrsIDs -1 and
    // 0, so the loaded row's id 5 is not kept.
    EXPECT_EQ(linhas(QStringLiteral("SELECT rrsID, rsgID, ramCodigo, graCodigo, rrsParticipacao FROM ContrRsgResseguradRamosSeguros "
                                    "ORDER BY rsgID")),
              (QStringList{QStringLiteral("-1|501|<null>|<null>|30"), QStringLiteral("0|503|<null>|<null>|70")}));
}

} // namespace
