/*
 * Makes the database fixture's private copy. copiaSemAbrir copies a source file into the
 * ScratchDir under the given name, gives the owner read and write, and compares SHA-1 digests of
 * source and copy. copia runs that first and only then opens a SQLite connection, so con stays
 * unset when any earlier step fails. Each failure comes back as a gtest AssertionResult carrying
 * its reason.
 */
#include "common/BaseDados.h"

#include <QCryptographicHash>
#include <QFile>

namespace qortest {

QString fixtureDb() { return QStringLiteral(QOR_BINARY_DIR "/fixture.db"); }
QString modeloInstalacao() { return QStringLiteral(QOR_BINARY_DIR "/QorInstalacao"); }
QString modeloExportacao() { return QStringLiteral(QOR_BINARY_DIR "/Expt.dat"); }

namespace {

// Digest of the whole file read through the QFile; an empty array when the file cannot be opened.
QByteArray resumo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(&f);
    return h.result();
}

} // namespace

::testing::AssertionResult CopiaBase::copiaSemAbrir(const QString &origem, const QString &nome)
{
    path = dir.file(nome);
    if (!QFile::exists(origem))
        return ::testing::AssertionFailure() << "no database at " << origem.toStdString();
    // QFile::copy does not overwrite an existing file, so a copy left under the same name is
    // removed first.
    QFile::remove(path);
    if (!QFile::copy(origem, path))
        return ::testing::AssertionFailure() << "could not copy " << origem.toStdString();
    // The build makes the templates read-only; the copy is the test's own.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (resumo(path) != resumo(origem))
        return ::testing::AssertionFailure() << "the copy of " << origem.toStdString() << " differs";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CopiaBase::copia(const QString &origem, const QString &nome)
{
    if (auto r = copiaSemAbrir(origem, nome); !r)
        return r;
    con = std::make_unique<qor::db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + path);
    try {
        con->open();
    } catch (const qor::db::DbError &e) {
        return ::testing::AssertionFailure() << "could not open the copy: " << e.message().toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace qortest
