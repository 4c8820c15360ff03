/*
 * Gives the Jet tests one shared connection to the server that qortest::BaseServidor describes,
 * built on first use and kept for the rest of the run. instancia builds it once and stores any
 * failure reason, so later calls return null with that reason instead of retrying. exec and rows
 * turn qor::db::DbError into std::runtime_error, so tests see the same exception type as with
 * jettest::Db. rows writes values as text under the same rules as Db.
 */
#include "JetServidor.h"

#include "common/Servidor.h"
#include "platform/Database.h"

#include <stdexcept>

namespace jettest {

Servidor *Servidor::instancia(QString *motivo)
{
    static qortest::BaseServidor base;
    static std::unique_ptr<Servidor> unico;
    static QString falha;
    // Construction is tried only while neither a server nor a failure reason is stored, so a
    // non-empty reason stops any further attempt.
    if (!unico && falha.isEmpty()) {
        if (!base.ok()) {
            falha = base.motivo();
        } else {
            try {
                auto s = std::make_unique<Servidor>();
                s->m_conexao = std::make_unique<qor::db::Connection>(base.conexao());
                s->m_conexao->open();
                // Stored only after open() succeeds, so a failed open leaves unico empty and
                // instancia returns null.
                unico = std::move(s);
            } catch (const qor::db::DbError &e) {
                falha = e.message();
            }
        }
    }
    if (!unico && motivo)
        *motivo = falha;
    return unico.get();
}

void Servidor::native(const QString &sql)
{
    m_conexao->executeNative(sql);
}

int Servidor::exec(const QString &jet)
{
    try {
        return m_conexao->execute(jet);
    } catch (const qor::db::DbError &e) {
        throw std::runtime_error(e.message().toStdString());
    }
}

QList<QStringList> Servidor::rows(const QString &jet)
{
    qor::db::Rows r;
    try {
        r = m_conexao->select(jet);
    } catch (const qor::db::DbError &e) {
        throw std::runtime_error(e.message().toStdString());
    }
    QList<QStringList> out;
    for (const auto &row : r.rows) {
        QStringList l;
        for (const QVariant &v : row) {
            // Invalid and null values both become "<null>", and reals are written with 15
            // significant digits, matching Db's text.
            if (!v.isValid() || v.isNull())
                l << QStringLiteral("<null>");
            else if (v.typeId() == QMetaType::Double)
                l << QString::number(v.toDouble(), 'g', 15);
            else
                l << v.toString();
        }
        out << l;
    }
    return out;
}

QString Servidor::scalar(const QString &jet)
{
    const auto r = rows(jet);
    if (r.isEmpty() || r.first().isEmpty())
        return QStringLiteral("<no row>");
    return r.first().first();
}

} // namespace jettest
