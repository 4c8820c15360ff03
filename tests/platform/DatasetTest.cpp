/*
 * Exercises Query as a dataset over the fixture's Empresas, Notas and SemChave tables. It covers
 * field typing, navigation and locate, the Browse, Edit and Insert states with post and cancel,
 * generated and explicit write statements, client-side sort, filter and calculated fields, an
 * in-memory dataset, master-detail and closing with the connection. Writes are checked on the file
 * through fileRows, whose rows come back as text with columns joined by '|'. setValue is accepted
 * only after edit, append or insert, and a successful post or a cancel returns the query to
 * Browse.
 */
#include "DbFixture.h"

#include <QSignalSpy>

using namespace qor;
using namespace qor::db;

namespace {

// openEmpresas orders by the key so row numbers are fixed: 0 is 00001 January, 1 is 00001
// February, 2 is 00002 and 3 is 00003.
class DatasetTest : public qortest::DbTest {
protected:
    void openEmpresas(Query &q)
    {
        q.setSql(QStringLiteral("SELECT entCodigo, mrfMesAno, entNome, entAtiva, entValor FROM Empresas "
                                "ORDER BY entCodigo, mrfMesAno"));
        q.open();
    }
};

TEST_F(DatasetTest, FieldsTakeTypesFromDeclaredColumns)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT e.*, 1 AS um, 2.5 AS meio FROM Empresas e"));
    q.open();
    struct {
        const char *field;
        FieldType type;
    } cases[] = {
        {"entCodigo", FieldType::String}, {"mrfMesAno", FieldType::Date}, {"entAtiva", FieldType::Boolean},
        {"entValor", FieldType::Float},   {"um", FieldType::Integer},     {"meio", FieldType::Float},
    };
    // Table columns take the declared type. The expressions are typed by their values: 1 is
    // Integer, 2.5 is Float.
    for (const auto &c : cases)
        EXPECT_EQ(q.field(QString::fromUtf8(c.field)).type(), c.type) << c.field;
    EXPECT_EQ(q.field(QStringLiteral("entCodigo")).size(), 5);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("ENTNOME")), 2);
    EXPECT_EQ(q.fieldIndex(QStringLiteral("nada")), -1);
    EXPECT_THROW(q.field(QStringLiteral("nada")), DbError);
    // The update table is found through the alias "e", and its primary key becomes the key fields.
    EXPECT_EQ(q.updateTable(), QStringLiteral("Empresas"));
    EXPECT_EQ(q.keyFields(), (QStringList{QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")}));
}

TEST_F(DatasetTest, NavigationFollowsRowsAndFlags)
{
    Query q(conn.get());
    openEmpresas(q);
    ASSERT_EQ(q.recordCount(), 4);
    // Right after open, the query is at row 0 with bof set.
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    QStringList seen;
    for (q.first(); !q.eof(); q.next())
        seen << q.field(QStringLiteral("entCodigo")).asString() + QLatin1Char('/')
                    + q.field(QStringLiteral("mrfMesAno")).asString();
    EXPECT_EQ(seen, (QStringList{"00001/01/01/2024", "00001/01/02/2024", "00002/01/01/2024", "00003/01/01/2024"}));
    // The loop stops with eof set on the last row, recNo 3. prior then steps back to 2 and clears
    // eof.
    EXPECT_EQ(q.recNo(), 3);
    q.prior();
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_FALSE(q.eof());
    q.first();
    // prior on the first row sets bof and leaves recNo at 0.
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 0);
    // Several fields are named in one ';' separated string, with one value each in the same order.
    EXPECT_TRUE(q.locate(QStringLiteral("entCodigo;mrfMesAno"), {QStringLiteral("00001"), QDate(2024, 2, 1)}));
    EXPECT_EQ(q.recNo(), 1);
    // "GAMA" is matched without regard to case. A failed locate leaves the position where it was.
    EXPECT_TRUE(q.locate(QStringLiteral("entNome"), QStringLiteral("GAMA")));
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_FALSE(q.locate(QStringLiteral("entNome"), QStringLiteral("Delta")));
    EXPECT_EQ(q.recNo(), 3);
}

TEST_F(DatasetTest, InsertPostWritesTheRow)
{
    Query q(conn.get());
    openEmpresas(q);
    QSignalSpy states(&q, &Query::stateChanged);
    q.append();
    EXPECT_EQ(q.state(), DatasetState::Insert);
    // The appended row counts before it is posted.
    EXPECT_EQ(q.recordCount(), 5);
    q.setValue(QStringLiteral("entCodigo"), QStringLiteral("00007"));
    // Text input is parsed as a dd/MM/yyyy date and "1.234,5" as 1234.5.
    q.field(QStringLiteral("mrfMesAno")).setValue(QStringLiteral("01/03/2024")); // typed text
    q.setValue(QStringLiteral("entNome"), QStringLiteral("Ômega D'Ávila"));
    q.setValue(QStringLiteral("entAtiva"), true);
    q.setValue(QStringLiteral("entValor"), QStringLiteral("1.234,5"));
    q.post();
    EXPECT_EQ(q.state(), DatasetState::Browse);
    // stateChanged fires twice, entering Insert and returning to Browse. The file stores true as
    // -1, and the apostrophe is kept as typed.
    EXPECT_EQ(states.count(), 2);
    EXPECT_EQ(fileRows(QStringLiteral("SELECT entCodigo, mrfMesAno, entNome, entAtiva, entValor FROM Empresas "
                                      "WHERE entCodigo = '00007'")),
              QStringList{QStringLiteral("00007|2024-03-01|Ômega D'Ávila|-1|1234.5")});
}

TEST_F(DatasetTest, InsertedRowTakesTheNumberTheEngineGave)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT notID, notTexto, notData FROM Notas"));
    q.open();
    for (const char *text : {"primeira", "segunda"}) {
        q.append();
        q.setValue(QStringLiteral("notTexto"), QString::fromUtf8(text));
        q.setValue(QStringLiteral("notData"), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        q.post();
    }
    // After two posts the current row holds the number the engine gave the second one, 2, so the
    // next edit can find it by key.
    EXPECT_EQ(q.field(QStringLiteral("notID")).asInteger(), 2);
    // The new row can be edited at once: its key is known.
    q.edit();
    q.setValue(QStringLiteral("notTexto"), QStringLiteral("segunda, revista"));
    q.post();
    EXPECT_EQ(fileRows(QStringLiteral("SELECT notID, notTexto, notData FROM Notas ORDER BY notID")),
              (QStringList{"1|primeira|2024-05-06 07:08:09", "2|segunda, revista|2024-05-06 07:08:09"}));
}

TEST_F(DatasetTest, DuplicateKeyIsRefusedInPortugueseAndTheRowKept)
{
    Query q(conn.get());
    openEmpresas(q);
    q.append();
    q.setValue(QStringLiteral("entCodigo"), QStringLiteral("00001"));
    q.setValue(QStringLiteral("mrfMesAno"), QDate(2024, 1, 1));
    q.setValue(QStringLiteral("entNome"), QStringLiteral("digitado"));
    try {
        q.post();
        FAIL() << "duplicate posted";
    } catch (const DbError &e) {
        // The duplicate is refused with a Portuguese message. The row stays in Insert with its
        // typed values, and changing only the date to April lets the same row post once.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro no banco de dados: já existe um registro com a mesma "
                                                          "chave")))
            << e.message().toStdString();
    }
    EXPECT_EQ(q.state(), DatasetState::Insert);
    EXPECT_EQ(q.field(QStringLiteral("entNome")).asString(), QStringLiteral("digitado"));
    q.setValue(QStringLiteral("mrfMesAno"), QDate(2024, 4, 1));
    q.post();
    EXPECT_EQ(fileRows(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE entNome = 'digitado'")),
              QStringList{QStringLiteral("1")});
}

TEST_F(DatasetTest, EditPostUpdatesByOriginalKey)
{
    Query q(conn.get());
    openEmpresas(q);
    q.setRecNo(2); // 00002
    q.edit();
    q.setValue(QStringLiteral("entNome"), QStringLiteral("Beta Previdência"));
    // The update finds the row by the key it had when read, so 00002 is renamed to 00020 and no
    // second row appears.
    q.setValue(QStringLiteral("entCodigo"), QStringLiteral("00020")); // a key change is found by the old key
    q.post();
    EXPECT_EQ(fileRows(QStringLiteral("SELECT entCodigo, entNome FROM Empresas WHERE entCodigo IN ('00002', "
                                      "'00020')")),
              QStringList{QStringLiteral("00020|Beta Previdência")});
    EXPECT_EQ(q.field(QStringLiteral("entCodigo")).asString(), QStringLiteral("00020"));
}

TEST_F(DatasetTest, CancelRestoresEditAndDropsInsert)
{
    Query q(conn.get());
    openEmpresas(q);
    q.setRecNo(1);
    q.edit();
    q.setValue(QStringLiteral("entNome"), QStringLiteral("mudado"));
    q.cancel();
    EXPECT_EQ(q.state(), DatasetState::Browse);
    EXPECT_EQ(q.field(QStringLiteral("entNome")).asString(), QStringLiteral("Alfa Seguros"));
    q.insert();
    // insert puts the new row at the current position, 1. Cancelling drops it and brings back the
    // record that was there.
    EXPECT_EQ(q.recNo(), 1);
    q.setValue(QStringLiteral("entCodigo"), QStringLiteral("00099"));
    q.cancel();
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.field(QStringLiteral("entNome")).asString(), QStringLiteral("Alfa Seguros"));
    EXPECT_EQ(fileRows(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE entNome = 'mudado' OR entCodigo = "
                                      "'00099'")),
              QStringList{QStringLiteral("0")});
}

TEST_F(DatasetTest, MovingOffANewRowLandsOnTheRowAskedFor)
{
    Query q(conn.get());
    openEmpresas(q);
    q.setRecNo(1);
    const QString third = q.value(2, 0).toString();
    // Moving to another row drops the unposted new row; row 3 then counts the original rows, so it
    // is the row that was third before the insert.
    q.insert(); // the new row takes position 1: the third row is now shown at position 3
    q.setRecNo(3);
    EXPECT_EQ(q.state(), DatasetState::Browse);
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.field(QStringLiteral("entCodigo")).asString(), third);

    // A view that follows the dataset moves it again while the new row is being dropped.
    q.insert();
    int reentered = 0;
    // During cancel the handler moves the dataset again. The handler must run exactly once and the
    // dataset must end in Browse with four rows.
    QObject::connect(&q, &Query::rowAboutToBeRemoved, &q, [&](int) {
        ++reentered;
        q.setRecNo(0);
    });
    q.cancel();
    EXPECT_EQ(reentered, 1);
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.state(), DatasetState::Browse);
}

TEST_F(DatasetTest, DeleteRemovesOnlyTheCurrentRow)
{
    Query q(conn.get());
    openEmpresas(q);
    q.setRecNo(1); // 00001 / February
    // Deleting row 1 keeps the position, which now shows 00002; only the February row is gone from
    // the file.
    q.deleteRecord();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.field(QStringLiteral("entCodigo")).asString(), QStringLiteral("00002"));
    EXPECT_EQ(fileRows(QStringLiteral("SELECT entCodigo || ' ' || mrfMesAno FROM Empresas ORDER BY 1")),
              (QStringList{"00001 2024-01-01", "00002 2024-01-01", "00003 2024-01-01"}));
}

TEST_F(DatasetTest, RefreshKeepsPositionByKeyAndSeesOtherWrites)
{
    Query q(conn.get());
    openEmpresas(q);
    q.setRecNo(2); // 00002
    // The new 00000 row sorts first, so after refresh the row with key 00002 sits at position 3,
    // not 2, and shows the name written outside the query.
    conn->execute(QStringLiteral("INSERT INTO Empresas (entCodigo, mrfMesAno, entNome) VALUES ('00000', "
                                 ":m, 'Zero')"),
                  {{QStringLiteral("m"), ftDate, QDate(2024, 1, 1)}});
    conn->execute(QStringLiteral("UPDATE Empresas SET entNome = 'Beta' WHERE entCodigo = '00002'"));
    q.refresh();
    EXPECT_EQ(q.recordCount(), 5);
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_EQ(q.field(QStringLiteral("entNome")).asString(), QStringLiteral("Beta"));
}

TEST_F(DatasetTest, WritesWithoutKeyFailClearly)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT a, b FROM SemChave"));
    q.open();
    q.edit();
    q.setValue(QStringLiteral("b"), QStringLiteral("dois"));
    try {
        // Without a key, post throws and the query stays in Edit with the typed value, so the user
        // can still cancel. Delete throws too, and the file keeps "um".
        q.post();
        FAIL() << "posted without a key";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("não tem chave primária"))) << e.message().toStdString();
    }
    EXPECT_EQ(q.state(), DatasetState::Edit); // nothing lost: the user can still cancel or fix
    q.cancel();
    EXPECT_THROW(q.deleteRecord(), DbError);
    EXPECT_EQ(fileRows(QStringLiteral("SELECT b FROM SemChave")), QStringList{QStringLiteral("um")});
    // Naming the key makes the same edit work.
    q.setKeyFields({QStringLiteral("a")});
    q.edit();
    q.setValue(QStringLiteral("b"), QStringLiteral("dois"));
    q.post();
    EXPECT_EQ(fileRows(QStringLiteral("SELECT b FROM SemChave")), QStringList{QStringLiteral("dois")});
}

TEST_F(DatasetTest, ValuesChangeOnlyInEditStates)
{
    Query q(conn.get());
    openEmpresas(q);
    // setValue in Browse throws. In Edit, 31/02/2024 is refused when the value is set, not at
    // post.
    EXPECT_THROW(q.setValue(QStringLiteral("entNome"), QStringLiteral("x")), DbError);
    q.edit();
    EXPECT_THROW(q.setValue(QStringLiteral("mrfMesAno"), QStringLiteral("31/02/2024")), DbError);
    q.field(QStringLiteral("entNome")).setRequired(true);
    q.setValue(QStringLiteral("entNome"), QVariant());
    // A required field set to Null makes post throw while the query stays in Edit.
    EXPECT_THROW(q.post(), DbError);
    EXPECT_EQ(q.state(), DatasetState::Edit);
    q.cancel();
}

TEST_F(DatasetTest, BeforePostHandlerCanRefuse)
{
    Query q(conn.get());
    openEmpresas(q);
    // A beforePost handler that throws stops the post; the query stays in Edit and nothing is
    // written.
    QObject::connect(&q, &Query::beforePost, [&q] {
        if (q.field(QStringLiteral("entNome")).asString().isEmpty())
            throw DbError(QStringLiteral("nome obrigatório"));
    });
    q.edit();
    q.setValue(QStringLiteral("entNome"), QString());
    EXPECT_THROW(q.post(), DbError);
    EXPECT_EQ(q.state(), DatasetState::Edit);
    q.cancel();
    EXPECT_EQ(fileRows(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE entNome IS NULL")),
              QStringList{QStringLiteral("0")});
}

TEST_F(DatasetTest, ExplicitStatementsBindNewAndOldValues)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT entCodigo AS cod, entNome AS nome FROM Empresas WHERE mrfMesAno = :m"));
    q.setParam(QStringLiteral("m"), QDate(2024, 1, 1), ftDate);
    // :nome binds the new value of the field alias, :OLD_cod the value cod had when read, and :m
    // the query's own parameter.
    q.setUpdateSql(QStringLiteral("UPDATE Empresas SET entNome = :nome WHERE entCodigo = :OLD_cod AND mrfMesAno = :m"));
    q.open();
    q.locate(QStringLiteral("cod"), QStringLiteral("00003"));
    q.edit();
    q.setValue(QStringLiteral("nome"), QStringLiteral("Gama Capitalização"));
    q.post();
    EXPECT_EQ(fileRows(QStringLiteral("SELECT entNome FROM Empresas WHERE entCodigo = '00003'")),
              QStringList{QStringLiteral("Gama Capitalização")});
}

TEST_F(DatasetTest, ClientSortIsStableNullFirstAndIgnoresCase)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT entCodigo, mrfMesAno, entNome, entValor FROM Empresas ORDER BY entCodigo, "
                            "mrfMesAno"));
    q.open();
    auto order = [&q] {
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.value(r, 0).toString() + QLatin1Char('@') + q.value(r, 1).toDate().toString(QStringLiteral("MM"));
        return out;
    };
    // Sorting rearranges the cached rows. 00003 comes first because its entValor is Null, and Null
    // sorts before any value.
    q.setSortText(QStringLiteral("entValor ASC"));
    EXPECT_EQ(order(), (QStringList{"00003@01", "00001@01", "00001@02", "00002@01"}));
    q.setSortText(QStringLiteral("entNome DESC"));
    // "beta" sorts after "Alfa" and "Gama" after "beta" without regard to case;
    // equal names keep their order.
    EXPECT_EQ(order(), (QStringList{"00003@01", "00002@01", "00001@01", "00001@02"}));
    // Each sort column takes its own direction, so the 00001 February row comes before January.
    q.setSortText(QStringLiteral("entCodigo ASC, mrfMesAno DESC"));
    EXPECT_EQ(order(), (QStringList{"00001@02", "00001@01", "00002@01", "00003@01"}));
    EXPECT_THROW(q.setSortText(QStringLiteral("naoExiste ASC")), DbError);
    // The filter applies on top of the current sort, leaving the two 00001 rows in February-first
    // order.
    q.setFilter([](const Query &d) { return d.value(QStringLiteral("entCodigo")).toString() == u"00001"; });
    EXPECT_EQ(order(), (QStringList{"00001@02", "00001@01"}));
}

TEST_F(DatasetTest, CalculatedFieldsReadTheirOwnRow)
{
    Query q(conn.get());
    // The calculated field is added before open; its function reads whatever row the dataset hands
    // it.
    q.addCalculatedField(QStringLiteral("EntCodigoCalc"), ftString, [](const Query &d) {
        const QString c = d.field(QStringLiteral("entCodigo")).asString();
        return QVariant(c.left(4) + QLatin1Char('-') + c.mid(4));
    });
    openEmpresas(q);
    q.setRecNo(2);
    EXPECT_EQ(q.field(QStringLiteral("EntCodigoCalc")).asString(), QStringLiteral("0000-2"));
    // value(3, ...) computes row 3's field without moving the dataset: "00003" gives "0000" + "-"
    // + "3".
    EXPECT_EQ(q.value(3, q.fieldIndex(QStringLiteral("EntCodigoCalc"))).toString(), QStringLiteral("0000-3"));
    EXPECT_TRUE(q.field(QStringLiteral("EntCodigoCalc")).isCalculated());
    // Sorting on the calculated field in descending order puts 00003 first.
    q.setSortText(QStringLiteral("EntCodigoCalc DESC"));
    EXPECT_EQ(q.value(0, 0).toString(), QStringLiteral("00003"));
}

TEST_F(DatasetTest, InMemoryDatasetKeepsRowsInCache)
{
    // A Query with no connection keeps its rows only in its cache once createDataSet has built the
    // fields.
    Query q;
    q.setFieldDefs({{QStringLiteral("nome"), FieldType::String, QString(), 40, false, false},
                    {QStringLiteral("cpf"), FieldType::String, QString(), 11, false, false}});
    q.createDataSet();
    EXPECT_TRUE(q.isEmpty());
    for (const char *n : {"Maria", "José"}) {
        q.append();
        q.setValue(QStringLiteral("nome"), QString::fromUtf8(n));
        q.post();
    }
    EXPECT_EQ(q.recordCount(), 2);
    q.first();
    q.deleteRecord();
    // Deleting the first row leaves the second, José, as the current row.
    EXPECT_EQ(q.field(QStringLiteral("nome")).asString(), QStringLiteral("José"));
}

TEST_F(DatasetTest, MasterScrollReopensDetail)
{
    Query master(conn.get());
    master.setSql(QStringLiteral("SELECT DISTINCT entCodigo FROM Empresas ORDER BY entCodigo"));
    Query detail(conn.get());
    detail.setSql(QStringLiteral("SELECT mrfMesAno FROM Empresas WHERE entCodigo = :entCodigo"));
    // The detail's :entCodigo parameter is taken from the master's field of the same name, and
    // each master move reopens the detail: 00001 has two months, 00002 one.
    detail.setMaster(&master);
    master.open();
    EXPECT_EQ(detail.recordCount(), 2);
    master.next();
    EXPECT_EQ(detail.recordCount(), 1);
}

TEST_F(DatasetTest, ClosingTheConnectionClosesItsDatasets)
{
    Query q(conn.get());
    openEmpresas(q);
    // Closing the connection closes every open query on it, and reopening one then throws.
    conn->close();
    EXPECT_FALSE(q.isActive());
    EXPECT_THROW(q.open(), DbError);
}

} // namespace
