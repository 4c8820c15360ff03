/*
 * A report data source over a db::Query that it does not own. The query is held by a QPointer,
 * which becomes null if the query object is destroyed. That is why every method in the .cpp checks
 * it before use.
 */
#pragma once
// A database dataset as the rows of a report.

#include "platform/Database.h"
#include "platform/report/DataSource.h"

#include <QPointer>

namespace qor::report {

class QueryDataSource : public DataSource {
public:
    explicit QueryDataSource(db::Query *query) : m_query(query) {}

    db::Query *query() const { return m_query; }

    void open() override;
    bool isOpen() const override;
    int rowCount() const override;
    int currentRow() const override;
    void moveTo(int row) override;
    int fieldCount() const override;
    QString fieldName(int index) const override;
    int fieldIndex(const QString &name) const override;
    bool isTextField(int index) const override;
    QString displayFormat(int index) const override;
    QString editMask(int index) const override;
    QVariant value(int index) const override;
    using DataSource::value;
    void setParam(const QString &name, const QVariant &value) override;
    void reopen() override;

private:
    // Non-owning pointer. It is null once the query is deleted.
    QPointer<db::Query> m_query;
};

} // namespace qor::report
