/*
 * Checks DatasetModel, the Qt item model shown over a Query. Headers and cells take their text
 * from field labels, display formats and types. setData edits go through the dataset's edit and
 * post. Row counts follow append, cancel, delete and close. QAbstractItemModelTester watches two
 * of the models and reports broken model signals as warnings.
 */
#include "DbFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace qor;
using namespace qor::db;

namespace {

using DatasetModelTest = qortest::DbTest;

TEST_F(DatasetModelTest, RolesFollowFieldsAndFormats)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT entCodigo, mrfMesAno, entAtiva, entValor FROM Empresas ORDER BY entCodigo, "
                            "mrfMesAno"));
    DatasetModel m(&q);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
    // A model built on a closed query shows no rows; opening the query alone fills it with four.
    EXPECT_EQ(m.rowCount(), 0);
    q.open();
    ASSERT_EQ(m.rowCount(), 4);
    ASSERT_EQ(m.columnCount(), 4);
    q.field(QStringLiteral("entValor")).setDisplayFormat(QStringLiteral(",#0.00"));
    q.field(QStringLiteral("entValor")).setDisplayLabel(QStringLiteral("Valor"));
    q.setRecNo(0);
    q.edit();
    q.setValue(QStringLiteral("entValor"), 1234567.891);
    q.post();
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    EXPECT_EQ(m.headerData(3, Qt::Horizontal, DatasetModel::FieldNameRole).toString(), QStringLiteral("entValor"));
    // The ",#0.00" format shows 1234567.891 with '.' thousands and ',' decimals, rounded to two
    // places. The Null entValor of the last row shows as an empty string.
    EXPECT_EQ(m.data(m.index(0, 3)).toString(), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("01/01/2024"));
    // DisplayRole gives the date as dd/MM/yyyy text, while EditRole gives a QDate and a Boolean.
    EXPECT_EQ(m.data(m.index(0, 1), Qt::EditRole).toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(m.data(m.index(3, 3)).toString(), QString()); // Null
    EXPECT_TRUE(m.data(m.index(0, 2), Qt::EditRole).toBool());
}

TEST_F(DatasetModelTest, EditsGoThroughTheDataset)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT entCodigo, mrfMesAno, entNome FROM Empresas ORDER BY entCodigo, mrfMesAno"));
    q.open();
    DatasetModel m(&q);
    QSignalSpy posts(&q, &Query::afterPost);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(m.flags(m.index(2, 2)) & Qt::ItemIsEditable);
    // setData posts the row once through the dataset and moves the dataset to the edited row, so
    // the model's current row matches recNo.
    ASSERT_TRUE(m.setData(m.index(2, 2), QStringLiteral("Beta Nova")));
    EXPECT_EQ(posts.count(), 1);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(m.currentRow(), 2);
    EXPECT_EQ(fileRows(QStringLiteral("SELECT entNome FROM Empresas WHERE entCodigo = '00002'")),
              QStringList{QStringLiteral("Beta Nova")});
    // A value the field cannot hold is refused with the reason and nothing changes.
    EXPECT_FALSE(m.setData(m.index(2, 1), QStringLiteral("não é data")));
    EXPECT_FALSE(m.lastError().isEmpty());
    EXPECT_EQ(q.state(), DatasetState::Browse);
    EXPECT_EQ(m.data(m.index(2, 1)).toString(), QStringLiteral("01/01/2024"));

    // Making the field read-only takes away the editable flag from its cells.
    q.field(QStringLiteral("entNome")).setReadOnly(true);
    EXPECT_FALSE(m.flags(m.index(2, 2)) & Qt::ItemIsEditable);
}

TEST_F(DatasetModelTest, RowsFollowInsertCancelAndDelete)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT entCodigo, mrfMesAno, entNome FROM Empresas ORDER BY entCodigo, mrfMesAno"));
    q.open();
    DatasetModel m(&q);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
    // The unposted appended row counts as a fifth model row until cancel drops it.
    q.append();
    EXPECT_EQ(m.rowCount(), 5);
    q.cancel();
    EXPECT_EQ(m.rowCount(), 4);
    q.setRecNo(0);
    q.deleteRecord();
    EXPECT_EQ(m.rowCount(), 3);
    // Deleting row 0 moves the 00001 February row up to row 0.
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("01/02/2024"));
    q.close();
    EXPECT_EQ(m.rowCount(), 0);
}

} // namespace
