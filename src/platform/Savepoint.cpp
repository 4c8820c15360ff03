#include "platform/Savepoint.h"

#include "platform/Connection.h"

namespace qor::db {

namespace {

QString nome(quint64 id)
{
    return QStringLiteral("qor_passo_") + QString::number(id);
}

} // namespace

Savepoint::Savepoint(Connection &c) : m_c(c)
{
    if (!m_c.isOpen() || !m_c.inTransaction())
        return;
    auto &marcas = m_c.m_savepoints;
    while (!marcas.isEmpty() && !marcas.last().held && marcas.last().writes != m_c.m_writes) {
        m_c.executeNative(QStringLiteral("RELEASE SAVEPOINT ") + nome(marcas.last().id));
        marcas.removeLast();
    }
    if (!marcas.isEmpty() && marcas.last().writes == m_c.m_writes) {
        // One held by an enclosing step serves as it is: undoing to it
        // undoes only this step. One left standing is taken over.
        m_id = marcas.last().id;
        m_own = !marcas.last().held;
        marcas.last().held = true;
    } else {
        m_id = ++m_c.m_nextSavepoint;
        m_c.executeNative(QStringLiteral("SAVEPOINT ") + nome(m_id));
        marcas.append({m_id, m_c.m_writes, true});
        m_own = true;
    }
    m_active = true;
}

qsizetype Savepoint::posicao() const
{
    const auto &marcas = m_c.m_savepoints;
    qsizetype i = marcas.size() - 1;
    while (i >= 0 && marcas.at(i).id != m_id)
        --i;
    return i;
}

Savepoint::~Savepoint()
{
    if (!m_active)
        return;
    try {
        const qsizetype i = posicao();
        if (i >= 0 && m_c.isOpen() && m_c.inTransaction()) {
            m_c.executeNative(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nome(m_id));
            auto &marcas = m_c.m_savepoints;
            marcas.resize(i + 1);
            // It stays, with nothing written since.
            marcas.last().writes = m_c.m_writes;
            if (m_own)
                marcas.last().held = false;
        }
    } catch (...) {
        // A destructor must not throw; a connection lost meanwhile ends the
        // whole transaction anyway.
    }
}

void Savepoint::release()
{
    if (!m_active)
        return;
    m_active = false;
    if (!m_own)
        return;
    const qsizetype i = posicao();
    if (i < 0)
        return;
    auto &marcas = m_c.m_savepoints;
    if (marcas.at(i).writes == m_c.m_writes) {
        marcas[i].held = false;
        return;
    }
    m_c.executeNative(QStringLiteral("RELEASE SAVEPOINT ") + nome(m_id));
    marcas.resize(i);
}

bool tryStep(Connection &c, const std::function<void()> &step)
{
    Savepoint sp(c);
    try {
        step();
    } catch (const DbError &) {
        return false;
    }
    sp.release();
    return true;
}

} // namespace qor::db
