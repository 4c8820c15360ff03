/*
 * Presents a Query as a flat Qt table model and turns field values into display text. setDataset
 * cuts the old signal links, and connectDataset maps the dataset's row signals onto the model's
 * begin and end insert, remove and reset calls, so views follow the dataset without a copy of its
 * rows. Each data() call reads straight from the dataset, and setData passes edits through the
 * dataset's edit and post cycle. formatDisplay reads the field's mask to choose decimals and
 * grouping, then hands the digits to groupedNumber.
 */
#include "platform/DatasetModel.h"

#include "platform/Field.h"
#include "platform/Query.h"

#include <QLocale>
#include <cmath>

namespace qor::db {

namespace {

// Numbers with pt-BR separators: "." between thousands, "," before decimals.
QString groupedNumber(double d, int decimals, bool thousands)
{
    // Works on the absolute value so the sign is added once at the end; 'f' rounds to the
    // requested decimals. Example: 1234567.891 with 2 decimals gives "1234567.89", integer part
    // "1234567".
    QString s = QString::number(std::fabs(d), 'f', decimals);
    QString intPart = s.section(QLatin1Char('.'), 0, 0);
    const QString frac = decimals > 0 ? s.section(QLatin1Char('.'), 1, 1) : QString();
    // Points go in from the right every three digits: "1234567" becomes "1234.567", then
    // "1.234.567". The loop stops before index 0, so no leading point appears.
    if (thousands)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    QString out = intPart;
    if (decimals > 0)
        out += QLatin1Char(',') + frac;
    // "-0,00" is no amount anyone writes.
    const bool zero = QString::number(std::fabs(d), 'f', decimals).toDouble() == 0.0;
    // The zero test uses the rounded text, so the sign depends on what is shown and not on the raw
    // value.
    if (d < 0 && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

// Copies the mask one character at a time: 'm' (month) becomes Qt's 'M' and 'n' (minutes) becomes
// 'm'. Day, year and hour letters pass unchanged, so "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy
// hh:mm".
QString delphiDateFormatToQt(const QString &fmt)
{
    // Day/month/year masks: "dd/mm/yyyy", "mm/yyyy"; minutes are "nn".
    QString out;
    for (QChar c : fmt) {
        if (c == QLatin1Char('m'))
            out += QLatin1Char('M');
        else if (c == QLatin1Char('n'))
            out += QLatin1Char('m');
        else
            out += c;
    }
    return out;
}

} // namespace

QString formatDisplay(const QVariant &v, FieldType type, const QString &displayFormat)
{
    // Null and invalid values show as empty text whatever the mask.
    if (!v.isValid() || v.isNull())
        return QString();
    if (displayFormat.isEmpty())
        return variantAsString(v, type);
    // A value is treated as a date when either its own type or the field's type says so. Text that
    // is no date makes variantAsDateTime throw DbError, and data() shows that error's message.
    const int id = v.typeId();
    if (id == QMetaType::QDate || id == QMetaType::QDateTime || type == FieldType::Date
        || type == FieldType::DateTime) {
        const QDateTime dt = variantAsDateTime(v);
        return dt.toString(delphiDateFormatToQt(displayFormat));
    }
    // Text in a text field is returned as it is; the mask is not applied to strings.
    if (id == QMetaType::QString && isTextType(type))
        return v.toString();
    double d = 0;
    // Text that does not parse as a number throws inside variantAsFloat and is shown unchanged
    // instead.
    try {
        d = variantAsFloat(v);
    } catch (const DbError &) {
        return v.toString();
    }
    // Only the positive section of a "pos;neg;zero" mask is read.
    const QString mask = displayFormat.section(QLatin1Char(';'), 0, 0);
    // Decimals are the run of '0' or '#' right after the first point, and grouping is on when a
    // comma appears before that point. Example: "#,##0.00" gives 2 decimals with grouping, so
    // 1234567.891 shows as "1.234.567,89". A mask without a point gives 0 decimals, and the whole
    // mask is checked for a comma.
    const int dot = mask.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < mask.size() && (mask[i] == QLatin1Char('0') || mask[i] == QLatin1Char('#')); ++i)
            ++decimals;
    const bool thousands = mask.left(dot < 0 ? mask.size() : dot).contains(QLatin1Char(','));
    return groupedNumber(d, decimals, thousands);
}

DatasetModel::DatasetModel(Query *dataset, QObject *parent) : QAbstractTableModel(parent)
{
    setDataset(dataset);
}

void DatasetModel::setDataset(Query *dataset)
{
    // The reset brackets the swap, so views drop every index of the old dataset before the new
    // one's rows are reported. Old connections are cut first so signals from the previous dataset
    // no longer reach this model.
    beginResetModel();
    for (const auto &l : m_links)
        disconnect(l);
    m_links.clear();
    m_q = dataset;
    if (m_q)
        connectDataset();
    endResetModel();
}

void DatasetModel::connectDataset()
{
    Query *q = m_q;
    // Each connection is kept in m_links so that setDataset can later cut exactly these links.
    m_links << connect(q, &Query::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // The dataset must emit each about-to and done signal as a pair for the same row, because Qt
    // needs every begin call matched by its end call.
    m_links << connect(q, &Query::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    m_links << connect(q, &Query::rowInserted, this, [this](int) { endInsertRows(); });
    m_links << connect(q, &Query::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    m_links << connect(q, &Query::rowRemoved, this, [this](int) { endRemoveRows(); });
    m_links << connect(q, &Query::recordChanged, this, [this](int row) {
        // The check ignores notices for rows outside the model, such as -1. With no fields,
        // std::max keeps the last column at 0.
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
    });
    // Views follow the dataset's cursor: every scroll re-emits currentRowChanged with the new
    // record number.
    m_links << connect(q, &Query::afterScroll, this, [this] { emit currentRowChanged(currentRow()); });
    // When the dataset is deleted, the model resets and forgets the links, since Qt removes
    // connections to a destroyed sender anyway.
    m_links << connect(q, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_links.clear();
        endResetModel();
    });
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // An inactive dataset reports no rows, while columnCount still reports its fields, so headers
    // stay visible.
    if (parent.isValid() || !m_q || !m_q->isActive())
        return 0;
    return m_q->recordCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_q)
        return 0;
    return m_q->fieldCount();
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    // Out-of-range indexes give an empty QVariant instead of reaching the dataset.
    if (!m_q || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const Field &f = m_q->field(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Conversion errors appear in the cell as the error text instead of escaping the model.
        try {
            return formatDisplay(m_q->value(index.row(), index.column()), f.type(), f.displayFormat());
        } catch (const DbError &e) {
            return e.message();
        }
    case Qt::EditRole:
        return m_q->value(index.row(), index.column());
    case FieldNameRole:
        return f.name();
    // Numeric fields are right-aligned; every other type, Boolean and dates included, is
    // left-aligned.
    case Qt::TextAlignmentRole:
        switch (f.type()) {
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::LargeInt:
        case FieldType::AutoInc:
        case FieldType::Float:
        case FieldType::Currency:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_q)
        return QVariant();
    if (orientation == Qt::Horizontal && section >= 0 && section < m_q->fieldCount()) {
        if (role == Qt::DisplayRole)
            return m_q->field(section).displayLabel();
        if (role == FieldNameRole)
            return m_q->field(section).name();
    }
    // Row headers count from 1: section 0 shows 1.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    if (!m_q || !index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const Field &f = m_q->field(index.column());
    // A cell is editable only when neither the dataset nor the field is read-only and the field is
    // not calculated.
    if (!m_q->isReadOnly() && !f.readOnly() && !f.isCalculated())
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_q || !index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    m_lastError.clear();
    try {
        // The dataset is moved to the row first because field values are written to its current
        // record.
        m_q->setRecNo(index.row());
        // Only an edit this call opened is posted here. If the dataset was already editing or
        // inserting, the value is set and left unposted.
        const bool startedEdit = m_q->state() == DatasetState::Browse;
        if (startedEdit)
            m_q->edit();
        m_q->field(index.column()).setValue(value);
        if (startedEdit)
            m_q->post();
        return true;
    } catch (const DbError &e) {
        m_lastError = e.message();
    } catch (const std::exception &e) {
        m_lastError = QString::fromUtf8(e.what());
    }
    // Any failure leads to cancel, which also drops changes of an edit that was open before the
    // call. An exception from cancel itself is ignored, so the first error stays in m_lastError.
    try {
        m_q->cancel();
    } catch (...) {
    }
    return false;
}

int DatasetModel::currentRow() const
{
    // -1 means there is no dataset or it is closed.
    return m_q && m_q->isActive() ? m_q->recNo() : -1;
}

void DatasetModel::setCurrentRow(int row)
{
    // Ignored when there is no active dataset; the model's own currentRowChanged signal arrives
    // through afterScroll.
    if (m_q && m_q->isActive())
        m_q->setRecNo(row);
}

} // namespace qor::db
