#pragma once
// The database fixture: a private, writable copy of a database file in a
// scratch folder, checked against its source and opened.

#include "common/TestUtil.h"
#include "platform/Database.h"

#include <gtest/gtest.h>

#include <memory>

namespace qortest {

// fixture.db, the schema and the small company data set made by the build.
QString fixtureDb();
// The installation template made by the schema build.
QString modeloInstalacao();
// The export template made by the schema build.
QString modeloExportacao();

class CopiaBase {
public:
    // Copies `origem` into the scratch folder as `nome`, makes it writable,
    // checks that the copy holds the same bytes and opens a connection on it.
    ::testing::AssertionResult copia(const QString &origem, const QString &nome = QStringLiteral("qor.db"));
    // The copy without a connection (for code that opens the file itself).
    ::testing::AssertionResult copiaSemAbrir(const QString &origem, const QString &nome = QStringLiteral("qor.db"));

    QVariant scalar(const QString &sql, const qor::db::ParamList &p = {}) { return con->scalar(sql, p); }
    int count(const QString &sql, const qor::db::ParamList &p = {}) { return scalar(sql, p).toInt(); }

    ScratchDir dir;
    QString path;
    std::unique_ptr<qor::db::Connection> con;
};

} // namespace qortest
