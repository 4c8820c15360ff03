// Field-row grids: load, edit and save round trips on the fixture's quadro 16
// and on small tables of their own; a failed save leaves the stored values
// as they were.

#include "WidgetsTestUtil.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qor;
using qortest::FixtureDb;

namespace {

// The left join keeps fields that have no stored value, so they still get a row with a null
// `vdrValor`. The join binds entity, month and situation, and `ORDER BY cmpNumero` gives the
// catalogue order checked in the first test.
const char *kFonteQuadro16 =
    "SELECT d.cmpID, d.cmpTitulo, d.cmpFormatacao, v.vdrValor "
    "FROM (VigenciaCampos AS g INNER JOIN bib_DefCampos AS d ON g.cmpID = d.cmpID) "
    "LEFT JOIN ValoresProvTec AS v ON (v.cmpID = d.cmpID AND v.entCodigo = :entCodigo "
    "AND v.mrfMesAno = :mrfMesAno AND v.valSituPlano = :valSituPlano) "
    "WHERE d.quaID = :quaID AND g.vgcInicioVigencia <= :mrfMesAno AND g.vgcFimVigencia >= :mrfMesAno "
    "ORDER BY g.cmpNumero";
// Bound per field with the grid's parameters plus `cmpID`; the save test shows a cleared row ends
// with no stored row.
const char *kApagaQuadro16 =
    "DELETE FROM ValoresProvTec WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
    "AND valSituPlano = :valSituPlano AND cmpID = :cmpID";
// Takes the same parameters as the delete plus `vdrValor`, the typed number.
const char *kInsereQuadro16 =
    "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
    "VALUES (:entCodigo, :mrfMesAno, :valSituPlano, :cmpID, :vdrValor)";

// Members are built in declaration order, so `db.con` exists before the queries take it; they are
// destroyed in reverse, so the grid goes before the queries it was handed.
struct Quadro16 {
    FixtureDb db;
    db::Query fonte{db.con.get()}, insere{db.con.get()}, apaga{db.con.get()};
    TZORPADBCtrlGridQORTipo1 grade;

    // The four parameter names match the placeholders of the three statements; quaID 33 picks the
    // fields, and valSituPlano N keeps the rows of other situations out of every statement.
    Quadro16()
    {
        grade.setObjectName(QStringLiteral("grdValores"));
        grade.resize(600, 300);
        fonte.setSql(QString::fromUtf8(kFonteQuadro16));
        insere.setSql(QString::fromUtf8(kInsereQuadro16));
        apaga.setSql(QString::fromUtf8(kApagaQuadro16));
        grade.setParamSQLSource(&fonte);
        grade.setParamSQLInsert(&insere);
        grade.setParamSQLDelete(&apaga);
        grade.AdicionaParametro(QStringLiteral("entCodigo"), QStringLiteral("01001"), ftString);
        grade.AdicionaParametro(QStringLiteral("mrfMesAno"), QDate(2024, 1, 1), ftDateTime);
        grade.AdicionaParametro(QStringLiteral("quaID"), 33, ftInteger);
        grade.AdicionaParametro(QStringLiteral("valSituPlano"), QStringLiteral("N"), ftString);
    }
    // Stored value of a field of the new plans, Null when there is no row.
    QVariant valor(int cmpId, const QString &situ = QStringLiteral("N"))
    {
        // The default situation 'N' matches the grid's `valSituPlano`; passing 'B' reads a row the
        // grid must leave untouched.
        return db.scalar(QStringLiteral("SELECT vdrValor FROM ValoresProvTec WHERE entCodigo = '01001' "
                                        "AND valSituPlano = :s AND cmpID = :c"),
                         {{QStringLiteral("s"), situ}, {QStringLiteral("c"), cmpId}});
    }
};

} // namespace

TEST(CtrlGridTipo1, LoadsFieldsInForceInCatalogueOrderWithStoredValues)
{
    Quadro16 q;
    int afterLoad = 0;
    QStringList nomes;
    // `AfterLoad` is counted per load, while `AfterEachLoad` records the name of every row widget
    // built.
    q.grade.AfterLoad = [&](TZORPADBCtrlGridQOR *) { ++afterLoad; };
    q.grade.AfterEachLoad = [&](QWidget *w) { nomes << w->objectName(); };
    q.grade.Carrega();

    ASSERT_EQ(q.grade.RowCount(), 4); // 9005 is out of force in 2024
    EXPECT_EQ(afterLoad, 1);
    EXPECT_EQ(q.grade.titulo(0)->text(), QStringLiteral("Provisão de Sinistros a Liquidar"));
    EXPECT_TRUE(q.grade.titulo(0)->font().bold());   // format 1
    EXPECT_TRUE(q.grade.titulo(2)->font().italic()); // format 2
    // Numbers are shown with a comma for decimals, a dot for thousands and always two decimals.
    EXPECT_EQ(q.grade.edit(0)->text(), QStringLiteral("1.500,25"));
    EXPECT_EQ(q.grade.edit(1)->text(), QStringLiteral("300,00"));
    // A field with no stored row, null through the left join, shows an empty edit.
    EXPECT_EQ(q.grade.edit(2)->text(), QString());
    // Each name is "c1_", the grid name, the row index, "_" and the field's `cmpID`.
    EXPECT_EQ(nomes, (QStringList{"c1_grdValores0_9001", "c1_grdValores1_9002", "c1_grdValores2_9003",
                                  "c1_grdValores3_9004"}));
    // Loading does not count as a change.
    EXPECT_FALSE(q.grade.HasChanged());
}

TEST(CtrlGridTipo1, SaveRewritesTypedAndClearedRowsAndKeepsOtherSituation)
{
    Quadro16 q;
    q.grade.Carrega();
    // Clearing a loaded value makes the save remove that field's row, as the Null check for 9002
    // confirms.
    q.grade.edit(1)->clear();
    // Typed with a comma and one decimal; it is stored as 10.5 and shown as "10,50" after
    // reloading.
    q.grade.edit(2)->setText(QStringLiteral("10,5"));
    EXPECT_TRUE(q.grade.HasChanged());
    q.grade.Grava();
    EXPECT_FALSE(q.grade.HasChanged());

    EXPECT_DOUBLE_EQ(q.valor(9001).toDouble(), 1500.25);
    EXPECT_TRUE(q.valor(9002).isNull());
    EXPECT_DOUBLE_EQ(q.valor(9003).toDouble(), 10.5);
    // Situation B's row for 9001 keeps 75.5 because every statement is bound to `valSituPlano` N.
    EXPECT_DOUBLE_EQ(q.valor(9001, QStringLiteral("B")).toDouble(), 75.5);

    q.grade.Carrega();
    EXPECT_EQ(q.grade.edit(2)->text(), QStringLiteral("10,50"));
    EXPECT_EQ(q.grade.edit(1)->text(), QString());
}

TEST(CtrlGridTipo1, ValueThatIsNotANumberRollsTheWholeSaveBack)
{
    // A lone minus, a lone exponent letter and two decimal commas; each gets a fresh `Quadro16`,
    // so the database starts over every time.
    for (const char *ruim : {"-", "E", "1,2,3"}) {
        SCOPED_TRACE(ruim);
        Quadro16 q;
        q.grade.Carrega();
        q.grade.edit(0)->clear();                        // would delete 9001
        q.grade.edit(2)->setText(QStringLiteral("7"));   // would insert 9003
        q.grade.edit(3)->setText(QString::fromUtf8(ruim));
        try {
            q.grade.Grava();
            FAIL() << "a value that is not a number was saved";
        } catch (const EQorError &e) {
            // The message must say that nothing was saved and quote the offending text.
            EXPECT_TRUE(e.message().contains(QStringLiteral("nenhuma alteração foi gravada"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(ruim)));
        }
        // The delete for row 0 and the insert for row 2 leave no trace: the save is all or
        // nothing.
        EXPECT_DOUBLE_EQ(q.valor(9001).toDouble(), 1500.25);
        EXPECT_DOUBLE_EQ(q.valor(9002).toDouble(), 300);
        EXPECT_TRUE(q.valor(9003).isNull());
        // The edits are kept and still count as changed, so the user can correct the value and
        // save again.
        EXPECT_TRUE(q.grade.HasChanged());
    }
}

TEST(CtrlGridTipo1, DatabaseFailureOnInsertRollsTheWholeSaveBack)
{
    Quadro16 q;
    // The insert query handed to the grid now names a column the table lacks, so the insert fails
    // inside the database.
    q.insere.setSql(QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValorX) "
                                   "VALUES (:entCodigo, :mrfMesAno, :valSituPlano, :cmpID, :vdrValor)"));
    q.grade.Carrega();
    q.grade.edit(0)->setText(QStringLiteral("1,00"));
    EXPECT_THROW(q.grade.Grava(), EQorError);
    EXPECT_DOUBLE_EQ(q.valor(9001).toDouble(), 1500.25);
    EXPECT_DOUBLE_EQ(q.valor(9002).toDouble(), 300);
    // The failed save must not leave a transaction open on the connection.
    EXPECT_FALSE(q.db.con->inTransaction());
}

// Parameter names match without regard to case; the later call replaces both the value and the
// type.
TEST(CtrlGridTipo1, ParameterAddedTwiceUnderOtherCaseKeepsOneEntryWithLaterValue)
{
    TZORPADBCtrlGridQORTipo1 g;
    g.AdicionaParametro(QStringLiteral("entCodigo"), QStringLiteral("01001"), ftString);
    g.AdicionaParametro(QStringLiteral("ENTCODIGO"), 7, ftInteger);
    ASSERT_EQ(g.Parametros().size(), 1);
    EXPECT_EQ(g.Parametros()[0].Valor, QVariant(7));
    EXPECT_EQ(g.Parametros()[0].Tipo, ftInteger);
}

// A window builds its rows before it has its final width: the numbers stay
// at the right edge, and the dots still lead to them, whatever width the
// grid takes afterwards.
TEST(CtrlGridTipo1, RowsFollowTheRightEdgeWhenTheGridIsResizedAfterLoading)
{
    Quadro16 q;
    q.grade.Carrega();
    ASSERT_GT(q.grade.RowCount(), 0);
    q.grade.show();
    for (int largura : {900, 420, 640}) {
        SCOPED_TRACE(largura);
        // The widths grow, then shrink, then grow, so the layout is checked both ways after
        // loading.
        q.grade.resize(largura, 300);
        // Lets the resize events reach the rows before anything is measured.
        QCoreApplication::processEvents();
        const int borda = q.grade.viewport()->width();
        // Guards that the viewport really took the new width before positions are compared.
        ASSERT_GT(borda, 300);
        for (int i = 0; i < q.grade.RowCount(); ++i) {
            const QWidget *e = q.grade.edit(i);
            // Every edit ends 20 pixels inside the viewport's right edge.
            EXPECT_EQ(e->x() + e->width(), borda - 20);
            const QLabel *pontos = nullptr;
            // The dots label of a row is found by text starting "..." on the same y as that row's
            // title.
            for (const QLabel *l : q.grade.conteudo()->findChildren<const QLabel *>())
                if (l->text().startsWith(QStringLiteral("...")) && l->y() == q.grade.titulo(i)->y())
                    pontos = l;
            ASSERT_NE(pontos, nullptr);
            // The dots end 3 pixels before the edit starts, so they lead right up to the number.
            EXPECT_EQ(pontos->x() + pontos->width() + 3, e->x());
        }
    }
}

TEST(CtrlGridTipo1, EmptySourceBuildsNoRowsAndStillFiresAfterLoad)
{
    Quadro16 q;
    // Replaces `quaID` with an id that, by this test's expectation, matches no field, through the
    // replace-on-same-name rule shown above.
    q.grade.AdicionaParametro(QStringLiteral("quaID"), 99999, ftInteger);
    int afterLoad = 0;
    q.grade.AfterLoad = [&](TZORPADBCtrlGridQOR *) { ++afterLoad; };
    q.grade.Carrega();
    EXPECT_EQ(q.grade.RowCount(), 0);
    // `AfterLoad` still fires once even with no rows.
    EXPECT_EQ(afterLoad, 1);
}

// ---------------------------------------------------------------------------
// Small tables of their own for the other row shapes.
namespace {

// All items use linID 2 and are read back in `itmID` order, so -7 is row 0. The source exposes
// `v.itmID` as `marcado`, which is non-null only when a stored row exists. The primary key allows
// one stored row per entity, item and line. Each test sets its own insert statement.
struct TabelaPropria {
    FixtureDb db;
    db::Query fonte{db.con.get()}, insere{db.con.get()}, apaga{db.con.get()};

    TabelaPropria()
    {
        db.con->execute(QStringLiteral("CREATE TABLE TstItens (itmID INTEGER, linID INTEGER, itmTitulo TEXT(100))"));
        db.con->execute(QStringLiteral("CREATE TABLE TstValores (entCodigo TEXT(5), itmID INTEGER, linID INTEGER, "
                                       "v1 DOUBLE, v2 DOUBLE, v3 DOUBLE, dt DATE, t2 TEXT(50), t3 TEXT(50), "
                                       "PRIMARY KEY (entCodigo, itmID, linID))"));
        // 1040 carries quotes, an ampersand and an apostrophe in its title; -7 is a negative key.
        const QList<QPair<int, QString>> itens{{1040, QStringLiteral("Ramo \"A\" & O'Brien")},
                                               {-7, QStringLiteral("Negativo")},
                                               {1050, QStringLiteral("Terceiro")},
                                               {1060, QStringLiteral("Quarto")}};
        for (const auto &i : itens)
            db.con->execute(QStringLiteral("INSERT INTO TstItens VALUES (:i, 2, :t)"),
                            {{QStringLiteral("i"), i.first}, {QStringLiteral("t"), i.second}});
        fonte.setSql(QStringLiteral(
            "SELECT i.itmID, i.linID, i.itmTitulo, 0 AS cmpFormatacao, v.itmID AS marcado, v.v1, v.v2, v.v3, v.dt, v.t2, v.t3 "
            "FROM TstItens AS i LEFT JOIN TstValores AS v ON (v.itmID = i.itmID AND v.linID = i.linID "
            "AND v.entCodigo = :entCodigo) ORDER BY i.itmID"));
        apaga.setSql(QStringLiteral("DELETE FROM TstValores WHERE entCodigo = :entCodigo AND itmID = :itmID AND linID = :linID"));
    }
    void configura(TZORPADBCtrlGridQOR &g)
    {
        g.setObjectName(QStringLiteral("grd"));
        g.resize(700, 200);
        // Key fields are separated by ';'.
        g.setKeyField(QStringLiteral("itmID;linID"));
        g.LabelField = QStringLiteral("itmTitulo");
        g.setParamSQLSource(&fonte);
        g.setParamSQLInsert(&insere);
        g.setParamSQLDelete(&apaga);
        g.AdicionaParametro(QStringLiteral("entCodigo"), QStringLiteral("01001"), ftString);
    }
    // Pastes `cols` and `vals` into the SQL text as given, always for entity '01001' and linID 2;
    // this is only for fixture data.
    void guarda(int itm, const QString &cols, const QString &vals)
    {
        db.con->execute(QStringLiteral("INSERT INTO TstValores (entCodigo, itmID, linID, %1) VALUES ('01001', %2, 2, %3)")
                            .arg(cols).arg(itm).arg(vals));
    }
    // Looks a row up by `itmID` alone, which is enough because every stored row has the same
    // entity and linID.
    QVariant campo(int itm, const QString &col)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM TstValores WHERE itmID = :i").arg(col), {{QStringLiteral("i"), itm}});
    }
    int linhas(int itm) { return db.count(QStringLiteral("SELECT COUNT(*) FROM TstValores WHERE itmID = :i"), {{QStringLiteral("i"), itm}}); }
};

} // namespace

TEST(CtrlGridChaves, CompositeKeyNamesRowsAndBindsBothKeys)
{
    TabelaPropria t;
    TZORPADBCtrlGridQORTipo3 g;
    t.configura(g);
    g.EditField = QStringLiteral("v1");
    g.EditField2 = QStringLiteral("v2");
    t.insere.setSql(QStringLiteral("INSERT INTO TstValores (entCodigo, itmID, linID, v1, v2) VALUES (:entCodigo, :itmID, :linID, :v1, :v2)"));
    t.guarda(1040, QStringLiteral("v1, v2"), QStringLiteral("1, 2"));
    g.Carrega();
    // Rows ordered by key: -7, 1040, 1050, 1060.
    EXPECT_EQ(g.RetornaNomeLinha(1), QStringLiteral("1_1040_2"));
    QString texto;
    // The text form joins the key values with ';', while `RetornaChave` gives them as a list.
    g.RetornaChaveTexto(1, texto);
    EXPECT_EQ(texto, QStringLiteral("1040;2"));
    QVariant chave;
    g.RetornaChave(1, chave);
    EXPECT_EQ(chave.toList(), (QVariantList{1040, 2}));

    // Title with quotes and an ampersand is shown and saved without harm.
    EXPECT_EQ(g.edit1(1)->text(), QStringLiteral("1,00"));
    g.edit1(1)->clear();
    g.edit2(3)->setText(QStringLiteral("5"));  // 1060: only the second value
    g.Grava();
    EXPECT_DOUBLE_EQ(t.campo(1040, QStringLiteral("v2")).toDouble(), 2.0);
    EXPECT_TRUE(t.campo(1040, QStringLiteral("v1")).isNull());
    EXPECT_EQ(t.linhas(1060), 1);
    // Only the second value was typed, so v1 is stored as null.
    EXPECT_TRUE(t.campo(1060, QStringLiteral("v1")).isNull());
    EXPECT_DOUBLE_EQ(t.campo(1060, QStringLiteral("v2")).toDouble(), 5.0);
    // An untouched row with nothing stored gets no row written.
    EXPECT_EQ(t.linhas(1050), 0);
}

TEST(CtrlGridTipo2, OnlyRowsWhoseCheckChangedAreRewritten)
{
    // Stored state, clicks (row indexes, in order), expected stored state.
    struct Caso {
        const char *nome;
        QList<bool> guardado; // -7, 1040, 1050, 1060
        QList<int> cliques;
        QList<bool> esperado;
    };
    const QList<Caso> casos{
        {"check and uncheck again", {false, false, true, false}, {1, 1}, {false, false, true, false}},
        {"check an unchecked row", {false, false, true, false}, {3}, {false, false, true, true}},
        {"uncheck a checked row", {false, false, true, false}, {2}, {false, false, false, false}},
        {"several rows", {true, false, true, false}, {0, 1, 3}, {false, true, true, true}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TabelaPropria t;
        // Same order as the grid's rows, so a row index also picks the item here.
        const QList<int> ids{-7, 1040, 1050, 1060};
        for (int i = 0; i < 4; ++i)
            if (c.guardado[i])
                t.guarda(ids[i], QStringLiteral("v1"), QStringLiteral("99"));
        TZORPADBCtrlGridQORTipo2 g;
        t.configura(g);
        g.ChkField = QStringLiteral("marcado");
        t.insere.setSql(QStringLiteral("INSERT INTO TstValores (entCodigo, itmID, linID) VALUES (:entCodigo, :itmID, :linID)"));
        QList<int> cliques;
        // Records each click by the box's "tag" property, which the test expects to be the row
        // index.
        g.OnClick = [&](QCheckBox *b) { cliques << b->property("tag").toInt(); };
        g.Carrega();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(g.RetornaMarcado(i), c.guardado[i]);
        for (int r : c.cliques)
            QTest::mouseClick(g.caixa(r), Qt::LeftButton, {}, QPoint(5, 10));
        // One callback per click, in click order, by row index.
        EXPECT_EQ(cliques, c.cliques);
        g.Grava();
        for (int i = 0; i < 4; ++i) {
            // A checked row ends with exactly one stored row; an unchecked one ends with none.
            EXPECT_EQ(t.linhas(ids[i]), c.esperado[i] ? 1 : 0) << "row " << i;
            // A row left alone keeps its stored value (it was not rewritten).
            if (c.guardado[i] && c.esperado[i]) {
                EXPECT_DOUBLE_EQ(t.campo(ids[i], QStringLiteral("v1")).toDouble(), 99.0);
            }
        }
        // After a save the saved state counts as loaded: unchecking again is saved too.
        if (c.esperado[3]) {
            // Unchecks row 3 from code rather than by a click; the save must still see it as a
            // change from the last save.
            g.Desmarca(3);
            g.Grava();
            EXPECT_EQ(t.linhas(1060), 0);
        }
    }
}

TEST(CtrlGridTipo2, CaptionShowsAmpersandAndNamesDropTheMinusSign)
{
    TabelaPropria t;
    TZORPADBCtrlGridQORTipo2 g;
    t.configura(g);
    g.ChkField = QStringLiteral("marcado");
    g.Carrega();
    // The `&` is doubled because Qt reads a single `&` in a caption as a shortcut marker;
    // `RetornaTexto` returns the doubled form as well.
    EXPECT_EQ(g.caixa(1)->text(), QStringLiteral("Ramo \"A\" && O'Brien"));
    EXPECT_EQ(g.RetornaTexto(1), QStringLiteral("Ramo \"A\" && O'Brien"));
    // The key -7 appears as 7 in the box name: the minus sign is dropped.
    EXPECT_EQ(g.caixa(0)->objectName(), QStringLiteral("grd0_7_2"));
}

TEST(CtrlGridTipo5, UncheckingEmptiesAndLocksTheNumbersAndSaveDeletesTheRow)
{
    TabelaPropria t;
    t.guarda(1040, QStringLiteral("v1, v2"), QStringLiteral("3, 4"));
    TZORPADBCtrlGridQORTipo5 g;
    t.configura(g);
    g.ChkField = QStringLiteral("marcado");
    g.EditField = QStringLiteral("v1");
    g.EditField2 = QStringLiteral("v2");
    t.insere.setSql(QStringLiteral("INSERT INTO TstValores (entCodigo, itmID, linID, v1, v2) VALUES (:entCodigo, :itmID, :linID, :v1, :v2)"));
    g.Carrega();
    EXPECT_EQ(g.RetornaTextoColuna2(1), QStringLiteral("4,00"));
    // The checked row (1040, stored) is editable, while the unchecked row 2 (1050, nothing stored)
    // is read-only.
    EXPECT_FALSE(g.edit(1, 0)->isReadOnly());
    EXPECT_TRUE(g.edit(2, 0)->isReadOnly());
    // The edit names drop the minus sign as well.
    EXPECT_EQ(g.edit(0, 0)->objectName(), QStringLiteral("c1_grd0_7_2"));

    // Unchecking empties both numbers and makes them read-only.
    g.Desmarca(1);
    EXPECT_EQ(g.edit(1, 0)->text(), QString());
    EXPECT_EQ(g.edit(1, 1)->text(), QString());
    EXPECT_TRUE(g.edit(1, 0)->isReadOnly());
    g.Marca(2);
    EXPECT_FALSE(g.edit(2, 0)->isReadOnly());
    // Only the second number is typed, so 1050 is saved with a null v1.
    g.edit(2, 1)->setText(QStringLiteral("8,5"));
    g.Grava();
    // The unchecked row 1040 is deleted on save.
    EXPECT_EQ(t.linhas(1040), 0);
    EXPECT_TRUE(t.campo(1050, QStringLiteral("v1")).isNull());
    EXPECT_DOUBLE_EQ(t.campo(1050, QStringLiteral("v2")).toDouble(), 8.5);
}

TEST(CtrlGridTipo6, ThreeNumbersOfACheckedRowAreSaved)
{
    TabelaPropria t;
    TZORPADBCtrlGridQORTipo6 g;
    t.configura(g);
    g.ChkField = QStringLiteral("marcado");
    g.EditField = QStringLiteral("v1");
    g.EditField2 = QStringLiteral("v2");
    // `EditField4` is the third number of a row; `edit(3, 2)` below writes to it.
    g.EditField4 = QStringLiteral("v3");
    t.insere.setSql(QStringLiteral("INSERT INTO TstValores (entCodigo, itmID, linID, v1, v2, v3) "
                                   "VALUES (:entCodigo, :itmID, :linID, :v1, :v2, :v3)"));
    g.Carrega();
    g.Marca(3);
    g.edit(3, 0)->setText(QStringLiteral("1"));
    g.edit(3, 2)->setText(QStringLiteral("3"));
    g.Grava();
    EXPECT_DOUBLE_EQ(t.campo(1060, QStringLiteral("v1")).toDouble(), 1.0);
    // The middle number was left empty and is stored as null.
    EXPECT_TRUE(t.campo(1060, QStringLiteral("v2")).isNull());
    EXPECT_DOUBLE_EQ(t.campo(1060, QStringLiteral("v3")).toDouble(), 3.0);
}

TEST(CtrlGridTipo4, EveryClickEmptiesTheRowAndTheDateIsSavedAsStored)
{
    TabelaPropria t;
    t.guarda(1040, QStringLiteral("dt, t2, t3"), QStringLiteral("'2023-05-17', 'x', 'y'"));
    TZORPADBCtrlGridQORTipo4 g;
    t.configura(g);
    g.ChkField = QStringLiteral("marcado");
    g.EditField = QStringLiteral("dt");
    g.EditField2 = QStringLiteral("t2");
    g.EditField3 = QStringLiteral("t3");
    t.insere.setSql(QStringLiteral("INSERT INTO TstValores (entCodigo, itmID, linID, dt, t2, t3) "
                                   "VALUES (:entCodigo, :itmID, :linID, :dt, :t2, :t3)"));
    g.Carrega();
    EXPECT_EQ(g.data(1)->Date(), QDate(2023, 5, 17));
    EXPECT_EQ(g.texto2(1)->text(), QStringLiteral("x"));
    // Unlike types 2 and 5, this name keeps the minus sign of -7.
    EXPECT_EQ(g.data(0)->objectName(), QStringLiteral("c1_grd0_-7_2"));

    g.Marca(2);
    EXPECT_FALSE(g.data(2)->isReadOnly());
    // Read back as the text '2024-01-31', the form the date is stored in.
    g.data(2)->setDate(QDate(2024, 1, 31));
    g.texto3(2)->setText(QStringLiteral("O'Brien"));
    // Unchecking and checking again starts the row afresh.
    g.Desmarca(1);
    g.Marca(1);
    // After checking again, the stored date and texts are gone from row 1.
    EXPECT_TRUE(g.data(1)->isBlank());
    EXPECT_EQ(g.texto2(1)->text(), QString());
    g.Grava();
    EXPECT_EQ(t.campo(1050, QStringLiteral("dt")).toString(), QStringLiteral("2024-01-31"));
    EXPECT_TRUE(t.campo(1050, QStringLiteral("t2")).isNull());
    EXPECT_EQ(t.campo(1050, QStringLiteral("t3")).toString(), QStringLiteral("O'Brien"));
    // 1040 stays checked, so its row is rewritten, not deleted, but now with an empty date.
    EXPECT_EQ(t.linhas(1040), 1);
    EXPECT_TRUE(t.campo(1040, QStringLiteral("dt")).isNull());
}
