// Data grid: sorting by title clicks, copy to the clipboard and the two
// exports, over a small table of the fixture database.

#include "WidgetsTestUtil.h"

#include "framework/ui/GridExport.h"
#include "framework/ui/ZORPADBGrid.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <gtest/gtest.h>

using namespace qor;
using qortest::FixtureDb;
using Dir = TZORPADBGrid::SortDirection;

namespace {

// Rows are inserted out of key order, and two share the name Ana, so a second sort key changes the
// result. `vazia` creates the table without rows.
struct GradeComDados {
    FixtureDb db;
    db::Query q{db.con.get()};
    TZORPADBGrid grade;

    explicit GradeComDados(bool vazia = false)
    {
        db.con->execute(QStringLiteral("CREATE TABLE TstPessoas (cod TEXT(5), nome TEXT(50), idade INTEGER, obs TEXT(50))"));
        if (!vazia) {
            db.con->execute(QStringLiteral("INSERT INTO TstPessoas VALUES ('002', 'Bia', 30, 'x')"));
            db.con->execute(QStringLiteral("INSERT INTO TstPessoas VALUES ('001', 'Ana', 40, 'y')"));
            db.con->execute(QStringLiteral("INSERT INTO TstPessoas VALUES ('003', 'Ana', 20, 'z')"));
        }
        q.setSql(QStringLiteral("SELECT cod, nome, idade, obs FROM TstPessoas"));
        // A column computed from each record, not stored: for example, idade 30 gives 60. Sorting
        // must ignore it.
        q.addCalculatedField(QStringLiteral("dobro"), ftInteger,
                             [](const db::Query &d) { return d.value(QStringLiteral("idade")).toInt() * 2; });
        q.open();
        grade.setObjectName(QStringLiteral("grdPessoas"));
        grade.setDataset(&q);
        // The third value is visibility: `obs` is hidden and left out of the copy and both
        // exports.
        grade.setColumns({{QStringLiteral("cod"), QStringLiteral("Código"), true, 0, Dir::None},
                          {QStringLiteral("nome"), QStringLiteral("Nome"), true, 0, Dir::None},
                          {QStringLiteral("obs"), QStringLiteral("Observação"), false, 0, Dir::None},
                          {QStringLiteral("idade"), QStringLiteral("Idade"), true, 0, Dir::None},
                          {QStringLiteral("dobro"), QStringLiteral("Dobro"), true, 0, Dir::None}});
    }
    // Codes in the dataset's current record order, which shows the effect of a sort.
    QStringList codigos()
    {
        QStringList c;
        for (int r = 0; r < q.recordCount(); ++r)
            c << q.value(r, q.fieldIndex(QStringLiteral("cod"))).toString();
        return c;
    }
};

// Runs a program, waits up to 30 seconds and returns its standard output, which is empty if
// nothing was printed.
QString saida(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(DBGridSort, TitleClicksBuildTheSortTextAndOrderTheRows)
{
    struct Clique { int coluna; bool shift; };
    struct Caso {
        const char *nome;
        QList<Clique> cliques;
        QString texto;
        QStringList ordem;
    };
    // Worked example for the fourth case: sorting by nome then idade puts Ana 20 (003) and Ana 40
    // (001) before Bia (002). In the last case, idade then nome DESC gives 20, 30, 40: 003, 002,
    // 001.
    const QList<Caso> casos{
        {"one click sorts ascending", {{0, false}}, "cod ASC", {"001", "002", "003"}},
        {"second click sorts descending", {{0, false}, {0, false}}, "cod DESC", {"003", "002", "001"}},
        {"another title alone", {{0, false}, {3, false}}, "idade ASC", {"003", "002", "001"}},
        {"shift adds after the sorted ones", {{1, false}, {3, true}}, "nome ASC, idade ASC", {"003", "001", "002"}},
        {"shift on a sorted one moves it last, toggled", {{1, false}, {3, true}, {1, true}},
         "idade ASC, nome DESC", {"003", "002", "001"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        GradeComDados g;
        for (const Clique &k : c.cliques)
            g.grade.TitleClick(k.coluna, k.shift);
        EXPECT_EQ(g.q.sortText(), c.texto);
        EXPECT_EQ(g.codigos(), c.ordem);
    }
}

TEST(DBGridSort, CalculatedColumnOrEmptyDatasetChangesNothing)
{
    {
        GradeComDados g;
        g.grade.TitleClick(0, false);
        // A click on the calculated column is ignored and keeps the sort already set.
        g.grade.TitleClick(4, false); // calculated
        EXPECT_EQ(g.q.sortText(), QStringLiteral("cod ASC"));
        EXPECT_EQ(g.grade.Columns()[4].sort, Dir::None);
        EXPECT_EQ(g.grade.Columns()[0].sort, Dir::Ascending);
    }
    {
        // With no rows, a title click neither sorts nor marks the column.
        GradeComDados g(true);
        g.grade.TitleClick(0, false);
        EXPECT_EQ(g.q.sortText(), QString());
        EXPECT_EQ(g.grade.Columns()[0].sort, Dir::None);
    }
}

TEST(DBGridCopy, VisibleColumnsEachValueFollowedByATab)
{
    GradeComDados g;
    g.grade.setColumns({{QStringLiteral("cod"), QStringLiteral("Código"), true, 0, Dir::None},
                        {QStringLiteral("obs"), QStringLiteral("Obs"), false, 0, Dir::None},
                        {QStringLiteral("nome"), QStringLiteral("Nome"), true, 0, Dir::None}});
    // Moves to record 1 so the check below can confirm the copy puts the cursor back.
    g.q.setRecNo(1);
    g.grade.CopiarParaClipboard();
    // Header first, then the records in stored order (the dataset is not sorted here); every value
    // ends in a tab and every line in CRLF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Código\tNome\t\r\n002\tBia\t\r\n001\tAna\t\r\n003\tAna\t\r\n"));
    EXPECT_EQ(g.q.recNo(), 1); // back on its record
}

TEST(DBGridExport, HtmlPageGetsExtensionAndLeavesHiddenColumnOut)
{
    GradeComDados g;
    const QString base = g.db.dir.file(QStringLiteral("pessoas"));
    // The export writes under this base name and adds ".html"; the override is cleared afterwards
    // so later exports are not affected.
    gridexport::setHtmlFileNameOverride(base);
    g.grade.ExportarHTML();
    gridexport::setHtmlFileNameOverride(QString());

    QFile f(base + QStringLiteral(".html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>grdPessoas</TITLE>\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<tr class=\"Header\" bgcolor=#D4D0C8>\r\n<td align=\"left\">Código</td>\r\n"
                                              "<td align=\"left\">Nome</td>\r\n<td align=\"left\">Idade</td>\r\n"
                                              "<td align=\"left\">Dobro</td>\r\n</tr>\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<tr>\r\n<td align=\"left\" bgcolor=#FFFFFF><font Cleaned=\"font-family: MS Sans "
                                              "Serif; font-size: 8pt; color: #000000\">002</td>\r\n")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Observação")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("</TABLE></TD></TR></TABLE></BODY></HTML>\r\n")));
    // Data rows are plain "<tr>" while the header row carries a class, so this counts exactly the
    // three records.
    EXPECT_EQ(texto.count(QStringLiteral("<tr>")), 3);
}

TEST(DBGridExport, WorkbookWithTitleHasHeaderOnRowTwoAndFirstRecordOnRowThree)
{
    GradeComDados g;
    g.grade.setTituloXLS(QStringLiteral("Pessoas do cadastro"));
    // Keeps the workbook from being opened after it is written.
    gridexport::setOpenWorkbooks(false);
    g.grade.ExportarExcel();
    const QString xlsx = gridexport::lastWorkbookPath();
    ASSERT_TRUE(QFile::exists(xlsx));
    // An .xlsx file is a zip archive, so `unzip -p` prints the sheet and its shared strings as
    // text.
    const QString folha = saida(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString textos = saida(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_FALSE(folha.isEmpty());
    // The title is on row 1, the header on row 2 and the three records on rows 3 to 5.
    for (const char *cel : {"r=\"A1\"", "r=\"A2\"", "r=\"D2\"", "r=\"A3\"", "r=\"A5\""})
        EXPECT_TRUE(folha.contains(QLatin1String(cel))) << cel;
    // Four visible columns fill A to D, so E2 is absent, and A6 is absent because there are only
    // three records.
    EXPECT_FALSE(folha.contains(QLatin1String("r=\"E2\""))); // hidden column left out
    EXPECT_FALSE(folha.contains(QLatin1String("r=\"A6\"")));
    for (const char *t : {"Pessoas do cadastro", "Código", "Nome", "Idade", "Dobro", "002", "Bia"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(textos.contains(QStringLiteral("Observação")));
    // The clipboard holds the grid's text as well.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Código\tNome\tIdade\tDobro\t\r\n")));
}
