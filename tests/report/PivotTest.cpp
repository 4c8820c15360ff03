// Crosstab query and column layout on a small SQLite fixture.
#include "ReportTestUtil.h"
#include "common/TestUtil.h"

#include "framework/Global.h"
#include "framework/RelatUtil.h"

#include <QFile>

using namespace qor;
using namespace qor::report;
using reporttest::textsNamed;

namespace {

// Each test gets its own SQLite file built from pivot.sql. pivot() asks MontaConsultaPivot for the
// crosstab SQL, and rows() runs that SQL and flattens it, so a test checks both the generated text
// and what it selects.
class PivotFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        con = std::make_unique<db::Connection>("Provider=QSQLITE;Data Source=" + dir.file("pivot.db"));
        con->open(db::Connection::OpenMode::CreateIfMissing);
        QFile f(qortest::dataPath("pivot.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The script is split on a semicolon followed by a newline, so each statement must end its
        // line with ';'. No piece has its result checked, so a fixture statement that fails shows
        // up only later, as wrong rows.
        for (const QString &st : QString::fromUtf8(f.readAll()).split(";\n", Qt::SkipEmptyParts))
            if (!st.trimmed().isEmpty())
                con->qtDatabase().exec(st);
        // These feed the key query's :quaId and :mrfMesAno while the SQL is being built. The built
        // SQL's own :entCodigo and :mrfMesAno are bound separately in rows().
        AdicionaParametroConsulta(params, "quaID", 16, ftInteger);
        AdicionaParametroConsulta(params, "mrfMesAno", QDate(2017, 3, 1), ftDate);
    }

    // The defaults give the quadro 16 shape: one row per grupo and ramo, one column per cmpId,
    // with values summed. The FROM text ends in 'V.cmpId in ' because, for quadros that take a key
    // list, the generator appends the keys read by keyQuery, as '( 102,101 )'.
    QString pivot(const QString &keyQuery, bool total, bool totalColumn, bool keyNames, int quadro = 16,
                  const QString &row = "V.grupo + ' - ' + V.ramo", const QString &pivotCol = "V.cmpId",
                  const QString &from = "FROM Valores V WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno AND V.vdrValor <> 0 AND V.cmpId in ")
    {
        return MontaConsultaPivot(*con, row, pivotCol, "V.vdrValor", "Sum", keyQuery, from,
                                  "GROUP BY V.grupo, V.ramo", "ORDER BY V.grupo, V.ramo", quadro, params, total,
                                  totalColumn, keyNames);
    }

    // Rows of the query as "label|v1|v2..." with the helper columns left out.
    QStringList rows(const QString &sql, QStringList *columns = nullptr)
    {
        db::Query q(con.get());
        q.setSql(sql);
        q.setParam("entCodigo", "12345");
        q.setParam("mrfMesAno", QDate(2017, 3, 1));
        q.open();
        QList<int> cols;
        // Columns that ColunaDeOrdemPivot recognises are dropped from both the values and the
        // reported names, so the expectations list only the label and the pivot cells.
        for (int i = 0; i < q.fieldCount(); ++i)
            if (!ColunaDeOrdemPivot(q.field(i).name())) {
                cols << i;
                if (columns)
                    *columns << q.field(i).name();
            }
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList r;
            for (int c : cols)
                r << q.field(c).value().toString();
            out << r.join('|');
        }
        return out;
    }

    // The keys are ordered by cmpNumero, which puts 102 before 101 in this fixture. With keyNames
    // set, the columns are named ID_<cmpId>.
    const QString keysById = "SELECT DISTINCT B.cmpId, Vg.cmpNumero FROM bib_defCampos B, VigenciaCampos Vg "
                             "WHERE B.quaId = :quaId AND B.cmpId = Vg.cmpId AND Vg.vgcFimVigencia >= :mrfMesAno "
                             "AND Vg.vgcInicioVigencia <= :mrfMesAno ORDER BY Vg.cmpNumero";
    // When keyNames is false, the second column, cmpTituloResumido, becomes the column title, so
    // ID_102 shows as Prêmio d'Ouro.
    const QString keysWithLabels = "SELECT B.cmpId, B.cmpTituloResumido FROM bib_defCampos B, VigenciaCampos Vg "
                                   "WHERE B.quaId = :quaId AND B.cmpId = Vg.cmpId AND Vg.vgcFimVigencia >= :mrfMesAno "
                                   "AND Vg.vgcInicioVigencia <= :mrfMesAno ORDER BY Vg.cmpNumero";
    qortest::ScratchDir dir;
    std::unique_ptr<db::Connection> con;
    TParametrosConsultas params;
};

} // namespace

TEST_F(PivotFixture, QueryPerFlagCombinationRunsWithTotalRowLast)
{
    // The expected sums for the month are 0 + 5 + 0 = 5 under ID_102 and 1.5 + 10 + 7 = 18.5 under
    // ID_101. The total column adds across, giving 5 + 10 = 15 for Auto and 5 + 18.5 = 23.5 for
    // the Total row.
    struct Case {
        bool total, totalColumn, keyNames;
        QStringList columns;
        QStringList rows;
    } cases[] = {
        {true, false, true, {"ColunaPivot", "ID_102", "ID_101"},
         {"00 - D'Água|0|1.5", "01 - Auto|5|10", "02 - Vida|0|7", "Total|5|18.5"}},
        {false, false, true, {"ColunaPivot", "ID_102", "ID_101"}, {"00 - D'Água|0|1.5", "01 - Auto|5|10", "02 - Vida|0|7"}},
        {true, true, true, {"ColunaPivot", "ID_102", "ID_101", "Total"},
         {"00 - D'Água|0|1.5|1.5", "01 - Auto|5|10|15", "02 - Vida|0|7|7", "Total|5|18.5|23.5"}},
        {true, false, false, {"ColunaPivot", "Prêmio d'Ouro", "Prêmios Emitidos"},
         {"00 - D'Água|0|1.5", "01 - Auto|5|10", "02 - Vida|0|7", "Total|5|18.5"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("total %1 coluna %2 nomes %3").arg(c.total).arg(c.totalColumn).arg(c.keyNames).toStdString());
        const QString sql = pivot(c.keyNames ? keysById : keysWithLabels, c.total, c.totalColumn, c.keyNames);
        // The pieces callers edit come out as they always did.
        EXPECT_TRUE(sql.contains("SELECT V.grupo + ' - ' + V.ramo as ColunaPivot, \r\n"));
        EXPECT_EQ(sql.contains("SELECT 'Total' as ColunaPivot"), c.total);
        // The keys appear in the key query's order, separated by commas with no spaces between
        // them.
        EXPECT_TRUE(sql.contains("V.cmpId in ( 102,101 )"));
        QStringList cols;
        EXPECT_EQ(rows(sql, &cols), c.rows) << sql.toStdString();
        EXPECT_EQ(cols, c.columns);
    }
}

// Each distinct ramo becomes a column, compared as a quoted literal with its apostrophe doubled.
// Because the FROM keeps only cmpId 101, Auto sums to 10 (the 5 under 102 is left out), and the
// Total row is 10|1.5|7.
TEST_F(PivotFixture, TextKeysAreQuotedSafelyAndOtherQuadrosGetNoKeyList)
{
    // Quadro 60 takes no key list: its FROM text is complete.
    const QString sql = pivot("SELECT DISTINCT ramo, ramo FROM Valores WHERE ramo <> 'Zero' ORDER BY ramo", true, false,
                              false, 60, "V.grupo", "V.ramo",
                              "FROM Valores V WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno AND V.vdrValor <> 0 AND V.cmpId = 101");
    EXPECT_TRUE(sql.contains("V.ramo = 'D''Água' THEN")) << sql.toStdString();
    // Finding no '( ' at all shows that no key list was appended for quadro 60.
    EXPECT_FALSE(sql.contains("( "));
    QStringList cols;
    EXPECT_EQ(rows(sql, &cols), (QStringList{"00|0|1.5|0", "01|10|0|0", "02|0|0|7", "Total|10|1.5|7"}));
    // The key query returns ramo twice, so with keyNames false the titles equal the key values, in
    // ramo order.
    EXPECT_EQ(cols, (QStringList{"ColunaPivot", "Auto", "D'Água", "Vida"}));
}

// A key query that finds nothing yields 'in ( NULL )'. In SQL a comparison with NULL is never
// true, so the query still runs but returns no rows, not even the Total row.
TEST_F(PivotFixture, EmptyKeyListSelectsNothingInsteadOfFailing)
{
    for (bool total : {true, false}) {
        const QString sql = pivot("SELECT cmpId, cmpTituloResumido FROM bib_defCampos WHERE quaId = -1", total, false, true);
        EXPECT_FALSE(sql.contains("in ( )"));
        EXPECT_TRUE(sql.contains("in ( NULL )"));
        QStringList cols;
        EXPECT_TRUE(rows(sql, &cols).isEmpty());
        EXPECT_EQ(cols, QStringList{"ColunaPivot"});
    }
}

// Lines are ceil(n / perLine) and columns per line are ceil(n / lines). For example, 20 columns at
// 8 a line need 3 lines, and 20 / 3 rounds up to 7. Zero columns still give one line with no
// columns.
TEST(PivotLayout, ColumnSpreading)
{
    struct Case {
        int n, perLine, lines, columns;
    } cases[] = {{12, 8, 2, 6}, {5, 8, 1, 5}, {9, 4, 3, 3}, {20, 8, 3, 7}, {8, 8, 1, 8}, {1, 3, 1, 1}, {0, 8, 1, 0}};
    for (const auto &c : cases) {
        const DistribuicaoColunas d = DistribuiColunas(c.n, c.perLine);
        EXPECT_EQ(d.linhas, c.lines) << c.n << "/" << c.perLine;
        EXPECT_EQ(d.colunasPorLinha, c.columns) << c.n << "/" << c.perLine;
    }
}

// A break goes at a space, or after a hyphen, once the line would pass the width: 'Prêmios' (7)
// plus ' Emitidos' would reach 16, which is more than 10. A word longer than the width stays
// whole.
TEST(PivotLayout, TitleWrapping)
{
    EXPECT_EQ(QuebraTexto("Prêmios Emitidos Líquidos", 10), "Prêmios\nEmitidos\nLíquidos");
    EXPECT_EQ(QuebraTexto("Sinistros-Retidos", 10), "Sinistros-\nRetidos");
    EXPECT_EQ(QuebraTexto("Curto", 10), "Curto");
    EXPECT_EQ(QuebraTexto("Supercalifragilistico x", 5), "Supercalifragilistico\nx");
}

// There are twelve one-row columns, ID_101 to ID_111 plus ID_99, holding 1.5 to 12.5. The titles
// query is read as (title, cmpId) pairs.
TEST_F(PivotFixture, ColumnsLaidOutOnTheBandsWithIdTitles)
{
    QStringList cols;
    for (int i = 1; i <= 12; ++i)
        cols << QString("%1.5 AS ID_%2").arg(i).arg(i == 12 ? 99 : 100 + i);
    con->qtDatabase().exec("CREATE TABLE Uma (x INTEGER)");
    con->qtDatabase().exec("INSERT INTO Uma VALUES (1)");
    db::Query pivotQuery(con.get());
    pivotQuery.setSql("SELECT 'Linha' AS ColunaPivot, " + cols.join(", ") + " FROM Uma");
    db::Query titles(con.get());
    titles.setSql("SELECT cmpTituloResumido, cmpId FROM bib_defCampos ORDER BY cmpId");

    TfrmRelat rel(con.get());
    Band *colHeader = rel.qrBasico.addBand(BandType::ColumnHeader, "ColumnHeaderBand1", 20);
    rel.qrBasico.addBand(BandType::Detail, "DetailBand1", 20);
    rel.qrBasico.addBand(BandType::Summary, "SummaryBand1", 20);
    MontaRelatorioPivot(rel, "Grupo - Ramo de Seguro", &pivotQuery, 8, &titles);

    // 12 columns, at most 8 a line: 2 lines of 6, each (718 - 304) / 6 = 69 wide.
    auto *cell1 = rel.qrBasico.find<Shape>("shpPivotCab1");
    auto *cell7 = rel.qrBasico.find<Shape>("shpPivotCab7");
    ASSERT_TRUE(cell1 && cell7);
    // Cells step by 69 (301 to 370) but are 70 wide. Cell 7 opens the second line back at 301.
    EXPECT_EQ(cell1->left, 301);
    EXPECT_EQ(cell1->width, 70);
    EXPECT_EQ(rel.qrBasico.find<Shape>("shpPivotCab2")->left, 370);
    EXPECT_EQ(cell7->left, 301);
    EXPECT_GT(cell7->top, cell1->top);
    EXPECT_EQ(rel.qrBasico.find<Shape>("shpPivotCab1")->brush, QColor(0xC8, 0xD0, 0xD4));
    EXPECT_EQ(rel.qrBasico.find<Shape>("shpPivotCabResto"), nullptr);
    // Titles: ID_101 is "Prêmios Emitidos" (wrapped), ID_99 is not in the title query.
    EXPECT_EQ(rel.qrBasico.find<Label>("lblPivotCab1")->caption, "Prêmios\nEmitidos");
    // When the title is wrapped, the apostrophe of Prêmio d'Ouro is dropped.
    EXPECT_EQ(rel.qrBasico.find<Label>("lblPivotCab2")->caption, "Prêmio\ndOuro");
    EXPECT_EQ(rel.qrBasico.find<Label>("lblPivotCab12")->caption, "ID_99");
    // Two-line titles make each header line 35 high.
    EXPECT_EQ(colHeader->height, 70);

    const Document doc = rel.Monta();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(textsNamed(doc.pages[0], "txtPivotLinha"), QStringList{"Linha"});
    EXPECT_EQ(textsNamed(doc.pages[0], "txtPivot12"), QStringList{"12,50"});
    EXPECT_EQ(doc.pages[0].itemsNamed("txtPivot3")[0]->flags & Qt::AlignRight, Qt::AlignRight);
}

// A report with a column header but no detail band must throw qor::Exception. FAIL catches a
// normal return.
TEST_F(PivotFixture, LayoutWithoutDetailBandIsAConfigurationError)
{
    db::Query q(con.get());
    q.setSql("SELECT cmpTituloResumido FROM bib_defCampos");
    TfrmRelat rel(con.get());
    rel.qrBasico.addBand(BandType::ColumnHeader, "cab", 20);
    try {
        MontaRelatorioPivot(rel, "x", &q, 8, nullptr);
        FAIL() << "no error";
    } catch (const qor::Exception &e) {
        EXPECT_EQ(e.message(), "Erro na configuração: Cabeçalho ou Detalhe ausente.");
    }
}

// Only the listed quadros get the appended key list. Quadro 60, used above with a complete FROM,
// is not one of them.
TEST(PivotLayout, QuadrosWithKeyList)
{
    for (int q : {16, 20, 26, 45, 46, 133, 143, 157, 158, 206})
        EXPECT_TRUE(QuadroComListaDeChaves(q)) << q;
    for (int q : {15, 27, 60, 327, 0})
        EXPECT_FALSE(QuadroComListaDeChaves(q)) << q;
}
