#pragma once
// A dataset over a Jet statement: the rows are read once and cached; the
// dataset navigates, sorts and filters them in memory and writes edits back
// to the database with bound statements.
//
// Also stands for the throw-away command: setSql + setParam + execSql.

#include "platform/DbTypes.h"
#include "platform/Field.h"
#include "platform/Provider.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace qor::db {

class Connection;

enum class DatasetState { Inactive, Browse, Insert, Edit };

class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Connection *c = nullptr, QObject *parent = nullptr);
    ~Query() override;

    void setConnection(Connection *c);
    Connection *connection() const;

    // The statement. Its ":name" markers (outside literals) become the
    // parameters; values already set for names that remain are kept.
    void setSql(const QString &jetSql);
    QString sql() const { return m_sql; }

    // Parameter names in order of first appearance, one per name.
    QStringList paramNames() const;
    // nullptr when the statement has no such parameter (any letter case).
    Param *param(const QString &name);
    const Param *param(const QString &name) const;
    // Sets the parameter of that name (every occurrence). An unknown name
    // changes nothing and raises nothing.
    void setParam(const QString &name, const QVariant &value, FieldType type = FieldType::Unknown);
    void clearParams();

    // Runs the statement and caches its rows.
    void open();
    void close();
    bool isActive() const { return m_state != DatasetState::Inactive; }
    // Runs the statement as a command; rows affected.
    int execSql();
    // Re-runs the statement keeping the position (by key, else by row number).
    void refresh();

    // An in-memory dataset without a statement: define the fields, then
    // createDataSet() opens it empty. Posts change only the cache.
    void setFieldDefs(const QList<ColumnInfo> &defs);
    void createDataSet();
    bool isInMemory() const { return m_inMemory; }

    // Navigation over the visible (filtered, sorted) rows.
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const { return m_cur; }   // 0-based, -1 when empty
    void setRecNo(int row);
    // Moves to the first row whose fields (names separated by ";") equal the
    // values; text compares without regard to case. False (no move) if none.
    bool locate(const QString &fieldNames, const QVariantList &values);
    bool locate(const QString &fieldName, const QVariant &value);

    // Fields.
    int fieldCount() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const;       // any case; -1 if none
    Field &field(const QString &name);               // DbError if none
    const Field &field(const QString &name) const;
    Field &field(int index);
    const Field &field(int index) const;
    Field *findField(const QString &name);           // nullptr if none
    QVariant value(const QString &name) const;       // current row
    QVariant value(int row, int col) const;          // any visible row
    // Calculated fields are evaluated on demand for the row being read.
    void addCalculatedField(const QString &name, FieldType type,
                            std::function<QVariant(const Query &)> calc);

    // Editing.
    DatasetState state() const { return m_state; }
    void insert();   // a new row at the current position
    void append();   // a new row at the end
    void edit();
    void setValue(const QString &name, const QVariant &v);
    void post();
    void cancel();
    void deleteRecord();
    bool isModified() const { return m_modified; }
    void setReadOnly(bool ro) { m_readOnly = ro; }
    bool isReadOnly() const { return m_readOnly; }

    // Where posts go. The update table defaults to the only source table of
    // the fields; the key to its primary key.
    void setUpdateTable(const QString &table) { m_updateTable = table; }
    QString updateTable() const;
    void setKeyFields(const QStringList &fields) { m_keyFields = fields; }
    QStringList keyFields() const;
    // Explicit statements for posts. ":field" binds the new value of a field,
    // ":OLD_field" its value before the edit.
    void setInsertSql(const QString &jetSql) { m_insertSql = jetSql; }
    void setUpdateSql(const QString &jetSql) { m_updateSql = jetSql; }
    void setDeleteSql(const QString &jetSql) { m_deleteSql = jetSql; }

    // Client-side order: "f1 ASC, f2 DESC" (stable; Null first; text without
    // regard to case). Empty text gives the statement's order.
    void setSortText(const QString &sortText);
    QString sortText() const { return m_sortText; }
    // Client-side filter over the cached rows; an empty function shows all.
    void setFilter(std::function<bool(const Query &)> accept);

    // Master-detail: when the master scrolls or opens, every parameter whose
    // name is a field of the master takes the master's value and this dataset
    // re-opens. nullptr unlinks.
    void setMaster(Query *master);
    Query *master() const { return m_master; }

signals:
    void stateChanged();
    void afterOpen();
    void beforeClose();
    void afterClose();
    void afterScroll();
    void recordChanged(int row);
    void rowsReset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void beforePost();
    void afterPost();
    void beforeDelete();
    void afterDelete();
    void beforeInsert();
    void afterInsert();
    void beforeEdit();
    void afterEdit();
    void afterCancel();
    void fieldChanged(const QString &name);

private:
    friend class Field;
    struct Row {
        QVector<QVariant> v; // data fields only; calculated ones are computed
    };

    QVariant sourceValue(int sourceRow, int col) const;
    QVariant rowValue(int viewRow, int col) const;
    QVariant currentValue(int col) const;
    void setFieldValue(int col, const QVariant &v);
    void requireActive() const;
    void requireEditing(const QString &what) const;
    void checkBrowseMode();
    void buildFields(const QList<ResultColumn> &cols);
    void addCalcFieldObject(const QString &name, FieldType type);
    void rebuildView(int keepSource, bool notify);
    void moveTo(int row);
    void setState(DatasetState s);
    void postToDatabase();
    void deleteFromDatabase(const Row &row);
    int runWriteSql(const QString &jetSql, const Row &newRow, const Row &oldRow);
    QVariant bindFor(int col, const QVariant &v) const;
    QString columnOf(int col) const;
    QList<int> writableFields() const;
    QList<int> keyFieldIndexes() const;
    void onMasterChanged();
    void clearRows();
    int currentSource() const;

    QPointer<Connection> m_conn;
    QMetaObject::Connection m_connClose;
    QString m_sql;
    QList<Param> m_params;

    DatasetState m_state = DatasetState::Inactive;
    std::vector<std::unique_ptr<Field>> m_fields; // data fields, then calculated
    int m_dataFieldCount = 0;
    struct CalcDef {
        QString name;
        FieldType type;
        std::function<QVariant(const Query &)> fn;
    };
    QList<CalcDef> m_calcDefs;
    QList<ColumnInfo> m_fieldDefs;

    QList<Row> m_rows;     // all cached rows
    QVector<int> m_view;   // visible rows: indexes into m_rows
    int m_cur = -1;        // position in m_view
    bool m_eof = true;
    bool m_bof = true;
    mutable int m_ctxRow = -1; // m_rows index being read by a calculation or filter

    Row m_oldRow;          // the row as it was before edit()
    int m_insertReturn = -1; // position to return to when an insert is cancelled
    bool m_modified = false;
    bool m_leavingEditState = false; // a post or cancel started by a move is under way
    bool m_readOnly = false;
    bool m_inMemory = false;
    bool m_inMasterUpdate = false;

    QString m_updateTable;
    QStringList m_keyFields;
    QString m_insertSql, m_updateSql, m_deleteSql;
    QString m_sortText;
    QList<QPair<int, bool>> m_sortKeys; // field index, descending
    std::function<bool(const Query &)> m_filter;
    QPointer<Query> m_master;
    QMetaObject::Connection m_masterScroll, m_masterOpen, m_masterClose;
};

} // namespace qor::db
