/*
 * Gives a dataset over one Jet SQL statement: open runs it through its Connection, keeps every row
 * in m_rows, and m_view lists the visible m_rows indexes, filtered and sorted, with m_cur a
 * position in m_view. Browse, Insert and Edit states govern editing: insert, append and edit
 * change the row in m_rows directly, keeping a snapshot in m_oldRow, and post writes it with the
 * caller's SQL or with INSERT, UPDATE or DELETE statements built from the table's key. Calculated
 * fields and filters read one row by setting m_ctxRow while they run. A detail query follows a
 * master by copying the master's field values into its parameters of the same names and reopening.
 */
#include "platform/Query.h"

#include "platform/Connection.h"
#include "platform/SqlText.h"

#include <QSqlRecord>
#include <algorithm>

namespace qor::db {

namespace {

// Field, parameter, table and column names all match without regard to case.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString bracket(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Order of two values for the client sort: Null first, numbers and dates by
// value, text without regard to case.
int compareValues(const QVariant &a, const QVariant &b)
{
    // Null sorts before every value and two Nulls are equal.
    const bool na = nullish(a), nb = nullish(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    const int ta = a.typeId(), tb = b.typeId();
    // Bool counts as a number, so true compares as 1; Int 2 and Double 2.0 give 0.
    auto isNum = [](int t) {
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt
            || t == QMetaType::ULongLong || t == QMetaType::Bool || t == QMetaType::Float;
    };
    if (isNum(ta) && isNum(tb)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ta == QMetaType::QDate && tb == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A QDate beside a QDateTime counts as that day at 00:00, so it equals midnight of the same
    // day and precedes any later time.
    if ((ta == QMetaType::QDateTime || ta == QMetaType::QDate) && (tb == QMetaType::QDateTime || tb == QMetaType::QDate)) {
        const QDateTime x = ta == QMetaType::QDate ? QDateTime(a.toDate(), QTime(0, 0)) : a.toDateTime();
        const QDateTime y = tb == QMetaType::QDate ? QDateTime(b.toDate(), QTime(0, 0)) : b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Every other pair compares as text without case: "abc" equals "ABC", and a number beside text
    // compares by its digits, so "10" precedes "9".
    const int c = a.toString().compare(b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool valuesEqual(const QVariant &a, const QVariant &b)
{
    // Used by locate, so a search ignores letter case and finds 2.0 for 2.
    return compareValues(a, b) == 0;
}

// Exact equality, for deciding whether a column changed (a change of letter
// case is a change).
bool identical(const QVariant &a, const QVariant &b)
{
    const bool na = nullish(a), nb = nullish(b);
    if (na || nb)
        return na == nb;
    // A string beside a non-string is a change even when both read the same, so a column that goes
    // from 5 to "5" is written.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.typeId() == b.typeId() && a.toString() == b.toString();
    return a == b;
}

// A type for a result column the engine cannot name (an expression), read
// from its values.
FieldType typeFromValues(const QList<QVariant> &values)
{
    // Text wins over binary, binary over floating point, floating point over whole numbers: {1,
    // 2.5} gives Float, {1, "x"} gives String. Bool and date values land in the default branch and
    // count as text; a column of only Nulls, or with no rows, is String.
    bool anyDouble = false, anyInt = false, anyText = false, anyBlob = false;
    for (const QVariant &v : values) {
        if (nullish(v))
            continue;
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            anyDouble = true;
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            anyInt = true;
            break;
        case QMetaType::QByteArray:
            anyBlob = true;
            break;
        default:
            anyText = true;
        }
    }
    if (anyText)
        return FieldType::String;
    if (anyBlob)
        return FieldType::Blob;
    if (anyDouble)
        return FieldType::Float;
    if (anyInt)
        return FieldType::Integer;
    return FieldType::String;
}

} // namespace

Query::Query(Connection *c, QObject *parent) : QObject(parent)
{
    setConnection(c);
}

Query::~Query()
{
    // Drops the links to the master so its signals cannot reach this object while it is being
    // destroyed.
    if (m_master) {
        disconnect(m_masterScroll);
        disconnect(m_masterOpen);
        disconnect(m_masterClose);
    }
}

void Query::setConnection(Connection *c)
{
    // An in-memory dataset does not read through the connection, so it stays open when the
    // connection changes.
    if (m_conn == c)
        return;
    if (isActive() && !m_inMemory)
        close();
    // Only the current connection's aboutToClose may close this dataset; the link to the previous
    // one goes first.
    disconnect(m_connClose);
    m_conn = c;
    if (c)
        // A closing connection closes its datasets, as they read through it.
        m_connClose = connect(c, &Connection::aboutToClose, this, [this] {
            if (isActive() && !m_inMemory)
                close();
        });
}

Connection *Query::connection() const
{
    return m_conn.data();
}

// ---------------------------------------------------------------- parameters

void Query::setSql(const QString &jetSql)
{
    // Parameters are rebuilt from the new text: a name repeated in any letter case gives one
    // Param, a name the previous text also had keeps its type and value, and the other old ones
    // are dropped. With old A=1 and B=2 and new names b, C, B the list becomes b (2) and C
    // (unknown, Null).
    if (isActive())
        close();
    m_sql = jetSql;
    QList<Param> params;
    for (const QString &name : detail::jetParamNames(jetSql)) {
        bool seen = false;
        for (const Param &p : params)
            if (sameName(p.name, name))
                seen = true;
        if (seen)
            continue;
        Param np(name, FieldType::Unknown, QVariant());
        for (const Param &old : m_params)
            if (sameName(old.name, name)) {
                np.type = old.type;
                np.value = old.value;
            }
        params.append(np);
    }
    m_params = params;
}

QStringList Query::paramNames() const
{
    QStringList out;
    for (const Param &p : m_params)
        out.append(p.name);
    return out;
}

Param *Query::param(const QString &name)
{
    for (Param &p : m_params)
        if (sameName(p.name, name))
            return &p;
    return nullptr;
}

const Param *Query::param(const QString &name) const
{
    for (const Param &p : m_params)
        if (sameName(p.name, name))
            return &p;
    return nullptr;
}

void Query::setParam(const QString &name, const QVariant &value, FieldType type)
{
    // A name the statement does not use is ignored without an error.
    if (Param *p = param(name)) {
        p->type = type;
        p->value = value;
    }
}

void Query::clearParams()
{
    // The names stay; only the values and types go back to Null and Unknown.
    for (Param &p : m_params) {
        p.value = QVariant();
        p.type = FieldType::Unknown;
    }
}

// ---------------------------------------------------------------- open/close

void Query::requireActive() const
{
    if (!isActive())
        throw DbError(QStringLiteral("o conjunto de dados está fechado."), m_sql);
}

void Query::clearRows()
{
    // An empty dataset has no current row (m_cur -1) and stands at both ends.
    m_rows.clear();
    m_view.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    m_modified = false;
}

// Opening an open dataset does nothing; call refresh to re-read.
void Query::open()
{
    if (isActive())
        return;
    if (!m_conn)
        throw DbError(QStringLiteral("o conjunto de dados não tem conexão."), m_sql);
    if (m_sql.trimmed().isEmpty())
        throw DbError(QStringLiteral("o conjunto de dados não tem instrução SQL."));
    Connection *conn = m_conn;
    const Provider &provider = conn->providerImpl();
    Result res;
    // Each parameter name is resolved when run binds it: a Param of that name gives its value in
    // the provider's bound form, and an unknown name binds Null.
    conn->run(
        m_sql,
        [&](const QString &name) {
            const Param *p = param(name);
            return p ? provider.bindValue(p->value, p->type) : QVariant();
        },
        &res, KeepRows | Describe);
    QList<Row> rows;
    rows.reserve(res.rows.size());
    for (QList<QVariant> &v : res.rows)
        rows.append(Row{std::move(v)});
    const QList<ResultColumn> &cols = res.columns;

    // The rows go in before buildFields, which reads them to guess the type of a column whose
    // declared type gives Unknown.
    m_inMemory = false;
    clearRows();
    m_rows = std::move(rows);
    buildFields(cols);
    // Stored forms (ISO dates, -1/0 Booleans) become the field types' values.
    for (int c = 0; c < m_dataFieldCount; ++c) {
        const FieldType t = m_fields[c]->type();
        for (Row &r : m_rows)
            r.v[c] = valueFromStorage(r.v[c], t);
    }
    m_state = DatasetState::Browse;
    // No signals here: the cursor is set to the first row and the reset is announced once below.
    rebuildView(-1, false);
    m_cur = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    emit rowsReset();
    emit stateChanged();
    emit afterOpen();
    emit afterScroll();
}

void Query::buildFields(const QList<ResultColumn> &cols)
{
    // Field objects survive a re-open by name, so references taken by windows
    // and reports, and the presentation set on them, stay valid.
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    m_fields.clear();
    // Taking an old field moves it out of `old`, so one field cannot be claimed by two columns;
    // fields nobody claims are destroyed when `old` goes at the end of this method.
    auto takeOld = [&](const QString &name) -> std::unique_ptr<Field> {
        for (auto &f : old)
            if (f && sameName(f->name(), name))
                return std::move(f);
        return nullptr;
    };
    for (int i = 0; i < cols.size(); ++i) {
        const ResultColumn &c = cols[i];
        int size = 0;
        FieldType t = fieldTypeFromDeclared(c.declaredType, &size);
        if (t == FieldType::Unknown) {
            QList<QVariant> values;
            values.reserve(m_rows.size());
            for (const Row &r : m_rows)
                values.append(r.v[i]);
            t = typeFromValues(values);
        }
        std::unique_ptr<Field> f = takeOld(c.name);
        if (!f)
            f = std::make_unique<Field>(this, i, c.name, t);
        // Only these members are set again; what the field already carried, such as m_required and
        // the presentation set on it, stays.
        f->m_index = i;
        f->m_name = c.name;
        f->m_type = t;
        f->m_typeName = c.declaredType;
        f->m_size = size;
        f->m_table = c.table;
        f->m_origin = c.origin;
        f->m_calculated = false;
        m_fields.push_back(std::move(f));
    }
    // Indexes below m_dataFieldCount are columns of the rows; calculated fields follow it, in the
    // order they were added.
    m_dataFieldCount = int(m_fields.size());
    for (const CalcDef &d : m_calcDefs) {
        std::unique_ptr<Field> f = takeOld(d.name);
        if (!f)
            f = std::make_unique<Field>(this, 0, d.name, d.type);
        f->m_index = int(m_fields.size());
        f->m_type = d.type;
        f->m_calculated = true;
        f->m_table.clear();
        f->m_origin.clear();
        m_fields.push_back(std::move(f));
    }
    // Sort keys name fields; re-resolve them for the new field list.
    if (!m_sortText.isEmpty()) {
        const QString text = m_sortText;
        m_sortText.clear();
        m_sortKeys.clear();
        try {
            setSortText(text);
        } catch (const DbError &) {
            m_sortText = text; // a field gone from the statement: no sort
            m_sortKeys.clear();
        }
    }
}

void Query::close()
{
    if (!isActive())
        return;
    // beforeClose comes while the rows are still there, so handlers can read the last values; the
    // Field objects are kept for the next open.
    emit beforeClose();
    clearRows();
    m_state = DatasetState::Inactive;
    emit rowsReset();
    emit stateChanged();
    emit afterClose();
}

int Query::execSql()
{
    if (!m_conn)
        throw DbError(QStringLiteral("o comando não tem conexão."), m_sql);
    Connection *conn = m_conn;
    const Provider &provider = conn->providerImpl();
    // Runs the statement without reading a result and returns what Connection::run returns for it,
    // binding parameters the way open does.
    return conn->run(m_sql, [&](const QString &name) {
        const Param *p = param(name);
        return p ? provider.bindValue(p->value, p->type) : QVariant();
    });
}

void Query::refresh()
{
    if (!isActive()) {
        open();
        return;
    }
    // An in-memory dataset has nothing to re-read.
    if (m_inMemory)
        return;
    // A pending row is posted or cancelled first, so it is not lost in the reopen; a failed post
    // stops the refresh.
    checkBrowseMode();
    QList<int> keys;
    try {
        // A key that cannot be found among the fields just means the position is restored by
        // number.
        keys = keyFieldIndexes();
    } catch (const DbError &) {
        keys.clear();
    }
    QStringList keyNames;
    QVariantList keyValues;
    if (m_cur >= 0)
        for (int k : keys) {
            keyNames.append(m_fields[k]->name());
            keyValues.append(rowValue(m_cur, k));
        }
    const int oldPos = m_cur;
    const bool wasBlocked = signalsBlocked();
    // One reset for the views, not a close and an open.
    blockSignals(true);
    try {
        m_state = DatasetState::Inactive;
        clearRows();
        open();
    } catch (...) {
        // On failure the dataset is left closed and empty, and the views are told so before the
        // error goes on.
        blockSignals(wasBlocked);
        emit rowsReset();
        emit stateChanged();
        throw;
    }
    blockSignals(wasBlocked);
    bool found = false;
    // The current row is found again by its key: with key Id and Id 7 at position 3, a re-sort
    // that moves it to 5 puts the cursor on 5; if row 7 is gone, position 3 is kept, clamped to
    // the new last row.
    if (!keyNames.isEmpty())
        found = locate(keyNames.join(QLatin1Char(';')), keyValues);
    if (!found && !m_view.isEmpty())
        m_cur = std::clamp(oldPos, 0, int(m_view.size()) - 1);
    m_bof = m_cur <= 0;
    m_eof = m_view.isEmpty();
    emit rowsReset();
    emit afterOpen();
    emit afterScroll();
}

void Query::setFieldDefs(const QList<ColumnInfo> &defs)
{
    m_fieldDefs = defs;
}

void Query::createDataSet()
{
    // Builds an in-memory dataset with no rows from setFieldDefs; posts and deletes then change
    // only the rows in memory.
    if (isActive())
        close();
    m_inMemory = true;
    clearRows();
    QList<ResultColumn> cols;
    for (const ColumnInfo &d : m_fieldDefs)
        cols.append({d.name, d.typeName.isEmpty() ? fieldTypeName(d.type) : d.typeName, QString(), QString()});
    buildFields(cols);
    // The definition's type and size replace what buildFields derived from the type name, and
    // notNull can only add to a field's required flag.
    for (int i = 0; i < m_dataFieldCount && i < m_fieldDefs.size(); ++i) {
        m_fields[i]->m_type = m_fieldDefs[i].type;
        m_fields[i]->m_size = m_fieldDefs[i].size;
        m_fields[i]->m_required = m_fields[i]->m_required || m_fieldDefs[i].notNull;
    }
    m_state = DatasetState::Browse;
    emit rowsReset();
    emit stateChanged();
    emit afterOpen();
    emit afterScroll();
}

// ---------------------------------------------------------------- navigation

int Query::recordCount() const
{
    return int(m_view.size());
}

int Query::currentSource() const
{
    // The m_rows index of the current row, or -1 when there is none.
    return (m_cur >= 0 && m_cur < m_view.size()) ? m_view[m_cur] : -1;
}

void Query::checkBrowseMode()
{
    // Views that follow the dataset may move it again while a row is being posted or
    // dropped; the row in hand is already on its way out, so those moves wait.
    if (m_leavingEditState)
        return;
    // A new or edited row left with changes is posted; one never changed is cancelled, so an
    // untouched new row disappears. A failed post throws here, before the caller moves the cursor.
    if (m_state == DatasetState::Insert || m_state == DatasetState::Edit) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void Query::moveTo(int row)
{
    const int old = m_cur;
    m_cur = row;
    // afterScroll comes only when the position really changes.
    if (old != m_cur)
        emit afterScroll();
}

void Query::first()
{
    requireActive();
    checkBrowseMode();
    m_bof = true;
    // First sits at both ends of a one-row dataset only through m_eof on an empty one; eof is set
    // just when there are no rows.
    m_eof = m_view.isEmpty();
    moveTo(m_view.isEmpty() ? -1 : 0);
}

void Query::last()
{
    requireActive();
    checkBrowseMode();
    m_eof = true;
    m_bof = m_view.isEmpty();
    moveTo(int(m_view.size()) - 1);
}

void Query::next()
{
    requireActive();
    checkBrowseMode();
    // At the last row the cursor stays and only m_eof turns true, so a loop of next until eof
    // reads each row once.
    if (m_cur + 1 < m_view.size()) {
        m_bof = false;
        m_eof = false;
        moveTo(m_cur + 1);
    } else {
        m_eof = true;
    }
}

void Query::prior()
{
    requireActive();
    checkBrowseMode();
    if (m_cur > 0) {
        m_eof = false;
        m_bof = false;
        moveTo(m_cur - 1);
    } else {
        m_bof = true;
    }
}

void Query::setRecNo(int row)
{
    requireActive();
    if (row == m_cur)
        return;
    // Leaving an unchanged new row removes it, which shifts the rows after it: aim at the
    // row the caller saw, not at its old position.
    int target = row >= 0 && row < m_view.size() ? m_view[row] : -1;
    const int insertedSource = m_state == DatasetState::Insert ? currentSource() : -1;
    const qsizetype rowsBefore = m_rows.size();
    checkBrowseMode();
    if (m_view.isEmpty())
        return;
    if (insertedSource >= 0 && target >= 0 && m_rows.size() < rowsBefore) {
        if (target == insertedSource)
            return; // the row asked for was the abandoned one
        if (target > insertedSource)
            --target;
    }
    // A row no longer in the view (filtered out after a post) leaves the position number as asked,
    // clamped to the view.
    const int found = target >= 0 ? int(m_view.indexOf(target)) : -1;
    if (found >= 0)
        row = found;
    if (row == m_cur)
        return;
    row = std::clamp(row, 0, int(m_view.size()) - 1);
    m_bof = row == 0;
    m_eof = false;
    moveTo(row);
}

bool Query::locate(const QString &fieldNames, const QVariantList &values)
{
    requireActive();
    // Several fields are separated by ';' and take their values in the same order.
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DbError(QStringLiteral("a busca tem %1 campos e %2 valores.").arg(names.size()).arg(values.size()));
    QList<int> cols;
    for (const QString &n : names) {
        const int c = fieldIndex(n.trimmed());
        if (c < 0)
            throw DbError(QStringLiteral("o campo \"%1\" não existe no conjunto de dados.").arg(n.trimmed()));
        cols.append(c);
    }
    // Rows are tried in view order and the first match wins; without a match the cursor does not
    // move and the result is false.
    for (int r = 0; r < m_view.size(); ++r) {
        bool match = true;
        for (int i = 0; i < cols.size() && match; ++i) {
            const FieldType t = m_fields[cols[i]]->type();
            QVariant want = values[i];
            // Each value is converted to the field's type first, so "7" finds 7; a value that does
            // not convert is compared as given.
            try {
                want = convertForField(want, t, m_fields[cols[i]]->name());
            } catch (const DbError &) {
                // compare as given
            }
            match = valuesEqual(rowValue(r, cols[i]), want);
        }
        if (match) {
            // Only a match leaves a pending edit, by posting or cancelling it.
            checkBrowseMode();
            m_bof = r == 0;
            m_eof = false;
            moveTo(r);
            return true;
        }
    }
    return false;
}

bool Query::locate(const QString &fieldName, const QVariant &value)
{
    return locate(fieldName, QVariantList{value});
}

// -------------------------------------------------------------------- fields

int Query::fieldCount() const
{
    return int(m_fields.size());
}

QStringList Query::fieldNames() const
{
    QStringList out;
    for (const auto &f : m_fields)
        out.append(f->name());
    return out;
}

int Query::fieldIndex(const QString &name) const
{
    // The first field whose name matches wins; calculated fields are found too, after the data
    // fields.
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (sameName(m_fields[i]->name(), name))
            return i;
    return -1;
}

Field *Query::findField(const QString &name)
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : m_fields[i].get();
}

Field &Query::field(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("o campo \"%1\" não existe no conjunto de dados.").arg(name), m_sql);
    return *m_fields[i];
}

const Field &Query::field(const QString &name) const
{
    return const_cast<Query *>(this)->field(name);
}

Field &Query::field(int index)
{
    if (index < 0 || index >= int(m_fields.size()))
        throw DbError(QStringLiteral("o campo de número %1 não existe no conjunto de dados.").arg(index), m_sql);
    return *m_fields[index];
}

const Field &Query::field(int index) const
{
    return const_cast<Query *>(this)->field(index);
}

QVariant Query::value(const QString &name) const
{
    return field(name).value();
}

QVariant Query::value(int row, int col) const
{
    // Out of range gives Null instead of an error, which suits views asking for cells.
    if (row < 0 || row >= m_view.size() || col < 0 || col >= int(m_fields.size()))
        return QVariant();
    return rowValue(row, col);
}

QVariant Query::sourceValue(int sourceRow, int col) const
{
    // Data columns are stored; a calculated field is computed on each read.
    if (col < m_dataFieldCount)
        return m_rows[sourceRow].v[col];
    const int ci = col - m_dataFieldCount;
    if (ci >= m_calcDefs.size() || !m_calcDefs[ci].fn)
        return QVariant();
    // While the function runs, m_ctxRow makes the values it reads come from this row; the previous
    // context is restored even on an exception, so nested evaluations return to their own row.
    const int saved = m_ctxRow;
    m_ctxRow = sourceRow;
    QVariant v;
    try {
        v = m_calcDefs[ci].fn(*this);
    } catch (...) {
        m_ctxRow = saved;
        throw;
    }
    m_ctxRow = saved;
    // A nullish result is returned as an invalid QVariant, the dataset's form of Null.
    return nullish(v) ? QVariant() : v;
}

QVariant Query::rowValue(int viewRow, int col) const
{
    return sourceValue(m_view[viewRow], col);
}

QVariant Query::currentValue(int col) const
{
    if (col < 0 || col >= int(m_fields.size()))
        return QVariant();
    // A calculated field or filter being evaluated reads the row it is evaluated for, not the
    // cursor's row.
    if (m_ctxRow >= 0)
        return sourceValue(m_ctxRow, col);
    const int src = currentSource();
    return src < 0 ? QVariant() : sourceValue(src, col);
}

void Query::addCalculatedField(const QString &name, FieldType type, std::function<QVariant(const Query &)> calc)
{
    if (fieldIndex(name) >= 0)
        throw DbError(QStringLiteral("o campo \"%1\" já existe no conjunto de dados.").arg(name));
    // The definition is kept for every later open; a Field object is made now only when fields
    // exist already, otherwise buildFields makes it.
    m_calcDefs.append({name, type, std::move(calc)});
    if (isActive() || !m_fields.empty()) {
        auto f = std::make_unique<Field>(this, int(m_fields.size()), name, type);
        f->m_calculated = true;
        m_fields.push_back(std::move(f));
        if (isActive())
            emit rowsReset();
    }
}

// ------------------------------------------------------------- sort / filter

void Query::setSortText(const QString &sortText)
{
    QList<QPair<int, bool>> keys;
    const QStringList parts = sortText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString part : parts) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        bool desc = false;
        // Each part is a field name, optionally bracketed, and an optional final ASC or DESC:
        // "[Data] DESC, Nome" sorts by Data descending, then Nome. A last word that is not a
        // direction stays in the name, so "Nome Completo" is one field.
        const QStringList words = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString name = part;
        if (words.size() >= 2) {
            const QString dir = words.last().toUpper();
            if (dir == u"DESC" || dir == u"ASC") {
                desc = dir == u"DESC";
                name = part.left(part.lastIndexOf(words.last())).trimmed();
            }
        }
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        const int c = fieldIndex(name);
        if (c < 0) {
            // Before the first open no field exists, so the text is kept and resolved by
            // buildFields.
            if (!isActive() && m_fields.empty()) {
                // Fields are not known before the first open: keep the text.
                m_sortText = sortText;
                m_sortKeys.clear();
                return;
            }
            throw DbError(QStringLiteral("o campo \"%1\" da ordenação não existe no conjunto de dados.").arg(name));
        }
        keys.append({c, desc});
    }
    m_sortText = sortText;
    m_sortKeys = keys;
    if (isActive()) {
        checkBrowseMode();
        // The current row stays current after the re-sort wherever it lands.
        rebuildView(currentSource(), true);
    }
}

void Query::setFilter(std::function<bool(const Query &)> accept)
{
    // An empty function shows every row; the filter reads values through m_ctxRow, as calculated
    // fields do.
    m_filter = std::move(accept);
    if (isActive()) {
        checkBrowseMode();
        rebuildView(currentSource(), true);
    }
}

void Query::rebuildView(int keepSource, bool notify)
{
    QVector<int> view;
    view.reserve(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_filter) {
            const int saved = m_ctxRow;
            m_ctxRow = r;
            bool ok = false;
            try {
                ok = m_filter(*this);
            } catch (...) {
                m_ctxRow = saved;
                throw;
            }
            m_ctxRow = saved;
            if (!ok)
                continue;
        }
        view.append(r);
    }
    if (!m_sortKeys.isEmpty()) {
        // Stable sort keeps rows with equal keys in the order they were read; DESC reverses each
        // comparison, and later keys only break ties.
        std::stable_sort(view.begin(), view.end(), [this](int a, int b) {
            for (const auto &k : m_sortKeys) {
                const int c = compareValues(sourceValue(a, k.first), sourceValue(b, k.first));
                if (c != 0)
                    return k.second ? c > 0 : c < 0;
            }
            return false;
        });
    }
    m_view = view;
    // The kept row gets the cursor when still visible; otherwise the old position is clamped, e.g.
    // position 8 in a view now of 5 rows becomes 4.
    const int pos = keepSource >= 0 ? int(m_view.indexOf(keepSource)) : -1;
    if (pos >= 0)
        m_cur = pos;
    else
        m_cur = m_view.isEmpty() ? -1 : std::clamp(m_cur, 0, int(m_view.size()) - 1);
    m_bof = m_cur <= 0;
    m_eof = m_view.isEmpty();
    if (notify) {
        emit rowsReset();
        emit afterScroll();
    }
}

// ------------------------------------------------------------------- editing

void Query::setState(DatasetState s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}

void Query::requireEditing(const QString &what) const
{
    if (m_state != DatasetState::Insert && m_state != DatasetState::Edit)
        throw DbError(QStringLiteral("o conjunto de dados não está em modo de inclusão ou alteração (%1).").arg(what),
                      m_sql);
}

void Query::insert()
{
    requireActive();
    if (m_readOnly)
        throw DbError(QStringLiteral("o conjunto de dados é somente de leitura."), m_sql);
    checkBrowseMode();
    emit beforeInsert();
    // The new row goes into m_rows at the end but into the view at the cursor (0 when empty),
    // without filter or sort until it is posted; m_insertReturn is where cancel goes back to.
    const int pos = m_cur < 0 ? 0 : m_cur;
    Row r;
    r.v.resize(m_dataFieldCount);
    m_insertReturn = m_cur;
    emit rowAboutToBeInserted(pos);
    m_rows.append(r);
    m_view.insert(pos, int(m_rows.size()) - 1);
    m_cur = pos;
    m_eof = m_bof = false;
    m_modified = false;
    emit rowInserted(pos);
    setState(DatasetState::Insert);
    emit afterInsert();
    emit afterScroll();
}

void Query::append()
{
    requireActive();
    if (m_readOnly)
        throw DbError(QStringLiteral("o conjunto de dados é somente de leitura."), m_sql);
    checkBrowseMode();
    emit beforeInsert();
    // append places the new row after the last one in the view instead of at the cursor.
    const int pos = int(m_view.size());
    Row r;
    r.v.resize(m_dataFieldCount);
    m_insertReturn = m_cur;
    emit rowAboutToBeInserted(pos);
    m_rows.append(r);
    m_view.append(int(m_rows.size()) - 1);
    m_cur = pos;
    m_eof = m_bof = false;
    m_modified = false;
    emit rowInserted(pos);
    setState(DatasetState::Insert);
    emit afterInsert();
    emit afterScroll();
}

void Query::edit()
{
    requireActive();
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    if (m_readOnly)
        throw DbError(QStringLiteral("o conjunto de dados é somente de leitura."), m_sql);
    if (m_view.isEmpty()) {
        // Editing an empty dataset starts a new row.
        insert();
        return;
    }
    emit beforeEdit();
    // The snapshot is what cancel restores and what the key of the stored row is read from when
    // writing.
    m_oldRow = m_rows[currentSource()];
    m_modified = false;
    setState(DatasetState::Edit);
    emit afterEdit();
}

void Query::setValue(const QString &name, const QVariant &v)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("o campo \"%1\" não existe no conjunto de dados.").arg(name), m_sql);
    setFieldValue(i, v);
}

void Query::setFieldValue(int col, const QVariant &v)
{
    requireActive();
    // The column index is not checked here; setValue checks the name first.
    Field &f = *m_fields[col];
    requireEditing(f.name());
    if (f.isCalculated())
        throw DbError(QStringLiteral("o campo calculado \"%1\" não pode ser alterado.").arg(f.name()), m_sql);
    if (f.readOnly())
        throw DbError(QStringLiteral("o campo \"%1\" não pode ser alterado.").arg(f.displayLabel()), m_sql);
    // A value that does not convert throws before the row is touched.
    const QVariant value = convertForField(v, f.type(), f.displayLabel());
    m_rows[currentSource()].v[col] = value;
    // A changed row is posted when the cursor leaves it; an unchanged one is cancelled.
    m_modified = true;
    emit fieldChanged(f.name());
    emit recordChanged(m_cur);
}

void Query::post()
{
    if (m_state != DatasetState::Insert && m_state != DatasetState::Edit)
        return;
    // checkBrowseMode inside handlers of this post must not post the same row again.
    if (m_leavingEditState)
        return;
    m_leavingEditState = true;
    const auto done = qScopeGuard([this] { m_leavingEditState = false; });
    // Any throw from here on leaves the row in Insert or Edit with its values, so the user can fix
    // it; the guard clears the flag either way.
    emit beforePost(); // a handler may throw to refuse the row
    for (const auto &f : m_fields)
        if (f->required() && !f->isCalculated() && f->isNull())
            throw DbError(QStringLiteral("o campo \"%1\" precisa ser preenchido.").arg(f->displayLabel()), m_sql);
    // In memory, posting only ends the edit.
    if (!m_inMemory)
        postToDatabase();
    const int src = currentSource();
    m_modified = false;
    m_oldRow = Row();
    setState(DatasetState::Browse);
    // After a post the row may move or leave the view under the sort or filter; the cursor follows
    // it by its m_rows index.
    if (m_filter || !m_sortKeys.isEmpty())
        rebuildView(src, true);
    else
        emit recordChanged(m_cur);
    emit afterPost();
}

void Query::cancel()
{
    if (m_leavingEditState)
        return;
    m_leavingEditState = true;
    const auto done = qScopeGuard([this] { m_leavingEditState = false; });
    if (m_state == DatasetState::Insert) {
        const int pos = m_cur;
        const int src = currentSource();
        emit rowAboutToBeRemoved(pos);
        m_view.removeAt(pos);
        m_rows.removeAt(src);
        // Indexes above the removed row shift down by one so the view keeps pointing at the same
        // rows.
        for (int &v : m_view)
            if (v > src)
                --v;
        // The cursor returns to where insert was called, clamped to the smaller view; from an
        // empty dataset it is -1 again.
        int back = m_insertReturn;
        if (back >= m_view.size())
            back = int(m_view.size()) - 1;
        m_cur = m_view.isEmpty() ? -1 : std::max(back, 0);
        m_eof = m_view.isEmpty();
        m_bof = m_cur <= 0;
        m_modified = false;
        emit rowRemoved(pos);
        setState(DatasetState::Browse);
        emit afterCancel();
        emit afterScroll();
    } else if (m_state == DatasetState::Edit) {
        // Edit restores the snapshot; a cancel in Browse state does nothing.
        m_rows[currentSource()] = m_oldRow;
        m_oldRow = Row();
        m_modified = false;
        setState(DatasetState::Browse);
        emit recordChanged(m_cur);
        emit afterCancel();
    }
}

void Query::deleteRecord()
{
    requireActive();
    // Deleting a row not yet stored only drops it.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_view.isEmpty())
        throw DbError(QStringLiteral("não há registro para excluir."), m_sql);
    if (m_readOnly)
        throw DbError(QStringLiteral("o conjunto de dados é somente de leitura."), m_sql);
    emit beforeDelete(); // a handler may throw to keep the row
    const int src = currentSource();
    // An edit in progress is abandoned; the row is found by its stored key.
    const Row stored = m_state == DatasetState::Edit ? m_oldRow : m_rows[src];
    // The database row goes first; if that throws, nothing is removed from memory.
    if (!m_inMemory)
        deleteFromDatabase(stored);
    const int pos = m_cur;
    emit rowAboutToBeRemoved(pos);
    m_view.removeAt(pos);
    m_rows.removeAt(src);
    for (int &v : m_view)
        if (v > src)
            --v;
    // The cursor stays at the same position, now the next row, or moves to the new last row.
    m_cur = m_view.isEmpty() ? -1 : std::min(pos, int(m_view.size()) - 1);
    m_eof = m_view.isEmpty();
    m_bof = m_cur <= 0;
    m_modified = false;
    m_oldRow = Row();
    emit rowRemoved(pos);
    setState(DatasetState::Browse);
    emit afterDelete();
    emit afterScroll();
}

// ---------------------------------------------------------- writing to disk

QString Query::updateTable() const
{
    // An explicitly set table wins; otherwise every field with a source table must name the same
    // one, and fields without a table do not count.
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    QString table;
    for (int i = 0; i < m_dataFieldCount; ++i) {
        const QString t = m_fields[i]->tableName();
        if (t.isEmpty())
            continue;
        if (table.isEmpty())
            table = t;
        else if (!sameName(table, t))
            return QString(); // several source tables: the caller must say which
    }
    return table;
}

QString Query::columnOf(int col) const
{
    const Field &f = *m_fields[col];
    // An aliased column is written under its name in the table, not its alias.
    return f.originName().isEmpty() ? f.name() : f.originName();
}

QList<int> Query::writableFields() const
{
    const QString table = updateTable();
    QList<int> out;
    if (table.isEmpty())
        return out;
    QStringList tableCols;
    bool haveCols = false;
    for (int i = 0; i < m_dataFieldCount; ++i) {
        const Field &f = *m_fields[i];
        if (!f.tableName().isEmpty()) {
            if (sameName(f.tableName(), table))
                out.append(i);
            continue;
        }
        // A field without a source (an expression) is written only when the
        // table has a column of that name.
        if (!haveCols && m_conn && m_conn->isOpen()) {
            for (const ColumnInfo &c : m_conn->columns(table))
                tableCols.append(c.name);
            haveCols = true;
        }
        for (const QString &c : tableCols)
            if (sameName(c, f.name()))
                out.append(i);
    }
    return out;
}

QStringList Query::keyFields() const
{
    QStringList out;
    for (int k : keyFieldIndexes())
        out.append(m_fields[k]->name());
    return out;
}

QList<int> Query::keyFieldIndexes() const
{
    QList<int> out;
    // Explicit key fields are used as given, and each one must be in the dataset.
    if (!m_keyFields.isEmpty()) {
        for (const QString &k : m_keyFields) {
            const int i = fieldIndex(k);
            if (i < 0)
                throw DbError(QStringLiteral("o campo-chave \"%1\" não está no conjunto de dados.").arg(k), m_sql);
            out.append(i);
        }
        return out;
    }
    // In memory or without an open connection there is no key to look up, and the list is empty.
    if (m_inMemory || !m_conn || !m_conn->isOpen())
        return out;
    const QString table = updateTable();
    if (table.isEmpty())
        return out;
    const QList<int> writable = writableFields();
    // Each primary-key column must be among the writable fields, matched by column name; if two
    // fields match, the last one is used.
    for (const QString &k : m_conn->primaryKey(table)) {
        int found = -1;
        for (int i : writable)
            if (sameName(columnOf(i), k))
                found = i;
        if (found < 0)
            throw DbError(
                QStringLiteral("o campo-chave \"%1\" da tabela \"%2\" não está no conjunto de dados.").arg(k, table),
                m_sql);
        out.append(found);
    }
    return out;
}

QVariant Query::bindFor(int col, const QVariant &v) const
{
    return m_conn->providerImpl().bindValue(v, m_fields[col]->type());
}

int Query::runWriteSql(const QString &jetSql, const Row &newRow, const Row &oldRow)
{
    // A parameter OLD_X reads field X from oldRow, when X is a data field; a data field's name
    // reads newRow; a calculated field is computed on the current row; other names read the
    // query's parameters, and unknown ones bind Null. For UPDATE T SET Nome = :Nome WHERE Id =
    // :OLD_Id, Nome comes from the edited row and Id from the snapshot.
    auto lookup = [&](const QString &name) -> QVariant {
        QString n = name;
        bool old = false;
        if (n.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            const int i = fieldIndex(n.mid(4));
            if (i >= 0 && i < m_dataFieldCount) {
                n = n.mid(4);
                old = true;
            }
        }
        const int i = fieldIndex(n);
        if (i >= 0 && i < m_dataFieldCount) {
            const Row &r = old ? oldRow : newRow;
            // An empty Row, as an insert passes for oldRow, gives Null for every OLD_ name.
            return bindFor(i, i < r.v.size() ? r.v[i] : QVariant());
        }
        if (i >= m_dataFieldCount) {
            const int src = currentSource();
            return m_conn->providerImpl().bindValue(src < 0 ? QVariant() : sourceValue(src, i), m_fields[i]->type());
        }
        if (const Param *p = param(name))
            return m_conn->providerImpl().bindValue(p->value, p->type);
        return QVariant();
    };
    return m_conn->run(jetSql, lookup);
}

void Query::postToDatabase()
{
    if (!m_conn)
        throw DbError(QStringLiteral("o conjunto de dados não tem conexão."), m_sql);
    const int src = currentSource();
    Row &row = m_rows[src];
    // Statements set by the caller come first; the affected count is not checked on that path.
    if (m_state == DatasetState::Insert && !m_insertSql.isEmpty()) {
        runWriteSql(m_insertSql, row, Row());
        return;
    }
    if (m_state == DatasetState::Edit && !m_updateSql.isEmpty()) {
        runWriteSql(m_updateSql, row, m_oldRow);
        return;
    }
    const QString table = updateTable();
    if (table.isEmpty())
        throw DbError(QStringLiteral("não foi possível identificar a tabela em que o registro deve ser gravado."), m_sql);
    const QList<int> writable = writableFields();

    if (m_state == DatasetState::Insert) {
        QStringList cols, marks;
        ParamList params;
        for (int i : writable) {
            // Leaving out Null columns lets the table's defaults and numbering apply: with Id Null
            // and Nome "x" the statement is INSERT INTO [T] ([Nome]) VALUES (:p0).
            if (nullish(row.v[i]))
                continue; // the column's default applies
            const QString p = QStringLiteral("p%1").arg(params.size());
            cols.append(bracket(columnOf(i)));
            marks.append(QLatin1Char(':') + p);
            params.append(Param(p, m_fields[i]->type(), row.v[i]));
        }
        if (cols.isEmpty()) {
            // A row of defaults: name one column as Null (Jet has no DEFAULT VALUES).
            if (writable.isEmpty())
                throw DbError(QStringLiteral("nenhum campo do registro pertence à tabela \"%1\".").arg(table), m_sql);
            // Then the statement is INSERT INTO [T] ([first column]) VALUES (NULL).
            cols.append(bracket(columnOf(writable.first())));
            marks.append(QStringLiteral("NULL"));
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(bracket(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        m_conn->execute(sql, params);
        // A row id the engine assigned goes back into its field.
        QList<int> numbered;
        for (int i : writable)
            if (nullish(row.v[i]))
                numbered.append(i);
        if (!numbered.isEmpty()) {
            const QList<ColumnInfo> tableCols = m_conn->columns(table);
            // Each writable column left Null and marked autoNumber gets the engine's last insert
            // id, converted to the field's type.
            for (int i : numbered)
                for (const ColumnInfo &c : tableCols)
                    if (c.autoNumber && sameName(c.name, columnOf(i))) {
                        row.v[i] = valueFromStorage(m_conn->lastInsertId(), m_fields[i]->type());
                    }
        }
        return;
    }

    // Edit: only the changed columns, found by the key as it was read.
    const QList<int> keys = keyFieldIndexes();
    if (keys.isEmpty())
        throw DbError(QStringLiteral("a tabela \"%1\" não tem chave primária; não é possível gravar a alteração do "
                                     "registro.")
                          .arg(table),
                      m_sql);
    QStringList sets, where;
    ParamList params;
    for (int i : writable) {
        // Only changed columns are set, so other users' changes to other columns of the row stay;
        // a change of letter case counts as a change.
        if (identical(row.v[i], m_oldRow.v[i]))
            continue;
        const QString p = QStringLiteral("p%1").arg(params.size());
        sets.append(bracket(columnOf(i)) + QStringLiteral(" = :") + p);
        params.append(Param(p, m_fields[i]->type(), row.v[i]));
    }
    // With nothing changed no statement is sent.
    if (sets.isEmpty())
        return;
    for (int k : keys) {
        const QVariant old = m_oldRow.v[k];
        // A Null key cannot match with =, so it is tested with IS NULL.
        if (nullish(old)) {
            where.append(bracket(columnOf(k)) + QStringLiteral(" IS NULL"));
            continue;
        }
        // Key parameters continue the numbering, so names never clash: two changed columns give p0
        // and p1, and the key then k2.
        const QString p = QStringLiteral("k%1").arg(params.size());
        where.append(bracket(columnOf(k)) + QStringLiteral(" = :") + p);
        params.append(Param(p, m_fields[k]->type(), old));
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(bracket(table), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    // No row changed means the key read no longer finds the row, so the edit stays pending.
    if (m_conn->execute(sql, params) == 0)
        throw DbError(QStringLiteral("o registro não foi encontrado para a alteração; ele pode ter sido alterado ou "
                                     "excluído por outro usuário."),
                      sql);
}

void Query::deleteFromDatabase(const Row &row)
{
    if (!m_conn)
        throw DbError(QStringLiteral("o conjunto de dados não tem conexão."), m_sql);
    if (!m_deleteSql.isEmpty()) {
        // The row serves as both new and old, so :X and :OLD_X give the same value.
        runWriteSql(m_deleteSql, row, row);
        return;
    }
    const QString table = updateTable();
    if (table.isEmpty())
        throw DbError(QStringLiteral("não foi possível identificar a tabela de que o registro deve ser excluído."), m_sql);
    const QList<int> keys = keyFieldIndexes();
    if (keys.isEmpty())
        throw DbError(
            QStringLiteral("a tabela \"%1\" não tem chave primária; não é possível excluir o registro.").arg(table), m_sql);
    QStringList where;
    ParamList params;
    for (int k : keys) {
        if (nullish(row.v[k])) {
            where.append(bracket(columnOf(k)) + QStringLiteral(" IS NULL"));
            continue;
        }
        const QString p = QStringLiteral("k%1").arg(params.size());
        where.append(bracket(columnOf(k)) + QStringLiteral(" = :") + p);
        params.append(Param(p, m_fields[k]->type(), row.v[k]));
    }
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(bracket(table), where.join(QStringLiteral(" AND ")));
    // No row deleted means the row was not found by its key; the dataset keeps it.
    if (m_conn->execute(sql, params) == 0)
        throw DbError(QStringLiteral("o registro não foi encontrado para a exclusão; ele pode ter sido alterado ou "
                                     "excluído por outro usuário."),
                      sql);
}

// -------------------------------------------------------------- master-detail

void Query::setMaster(Query *master)
{
    if (m_master) {
        disconnect(m_masterScroll);
        disconnect(m_masterOpen);
        disconnect(m_masterClose);
    }
    m_master = master;
    if (!master)
        return;
    // Each scroll or open of the master reloads this query, and closing the master closes it.
    m_masterScroll = connect(master, &Query::afterScroll, this, &Query::onMasterChanged);
    m_masterOpen = connect(master, &Query::afterOpen, this, &Query::onMasterChanged);
    m_masterClose = connect(master, &Query::afterClose, this, [this] { close(); });
    // A master already open loads this query right away.
    if (master->isActive())
        onMasterChanged();
}

void Query::onMasterChanged()
{
    if (!m_master || m_inMasterUpdate)
        return;
    // The flag stops a reload that this reload itself sets off from starting over.
    m_inMasterUpdate = true;
    try {
        for (Param &p : m_params) {
            // Every parameter named like a master field takes that field's current type and value,
            // including Null when the master has no current row.
            const int i = m_master->fieldIndex(p.name);
            if (i >= 0) {
                p.type = m_master->field(i).type();
                p.value = m_master->field(i).value();
            }
        }
        // With the master closed, only the parameters change.
        if (m_master->isActive()) {
            if (isActive()) {
                checkBrowseMode();
                // The pending row is settled first; then the state is set to Inactive without the
                // close signals, so that open, which returns early on an active dataset, runs
                // again.
                m_state = DatasetState::Inactive;
                clearRows();
            }
            open();
        }
    } catch (...) {
        m_inMasterUpdate = false;
        throw;
    }
    m_inMasterUpdate = false;
}

} // namespace qor::db
