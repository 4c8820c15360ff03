#include "platform/Savepoint.h"

#include "platform/Connection.h"

namespace qor::db {

Savepoint::Savepoint(Connection &c) : m_c(c)
{
    if (!m_c.isOpen() || !m_c.inTransaction())
        return;
    m_c.executeNative(QStringLiteral("SAVEPOINT qor_passo"));
    m_active = true;
}

Savepoint::~Savepoint()
{
    if (!m_active)
        return;
    try {
        if (m_c.isOpen() && m_c.inTransaction()) {
            m_c.executeNative(QStringLiteral("ROLLBACK TO SAVEPOINT qor_passo"));
            m_c.executeNative(QStringLiteral("RELEASE SAVEPOINT qor_passo"));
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
    m_c.executeNative(QStringLiteral("RELEASE SAVEPOINT qor_passo"));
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
