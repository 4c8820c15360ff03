#pragma once
// A step of a transaction that may fail without ending the job. On the
// server a failed statement spoils the whole transaction: every later
// statement is refused until it rolls back. A job that goes on after an
// expected failure runs that step inside a savepoint, so only the step is
// undone. On the file engine it costs little and means the same.
//
// A savepoint costs the server a round trip to set and one to release, as
// much as the step itself when the step is one quick SELECT, and a run of
// the rules is thousands of such steps. So a savepoint behind which nothing
// was written since it was set stays standing and serves the next step too:
// undoing back to it undoes exactly that step. A step that wrote releases
// its own; one left standing that has writes behind it by now is released
// before the next is set, so they do not pile up.

#include <QtGlobal>

#include <functional>

namespace qor::db {

class Connection;

// Gone without release(), it undoes what the step did (and only that);
// outside a transaction it does nothing.
class Savepoint {
public:
    explicit Savepoint(Connection &c);
    ~Savepoint();
    void release();

    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

private:
    qsizetype posicao() const;

    Connection &m_c;
    quint64 m_id = 0;
    bool m_active = false;
    bool m_own = false;
};

// Runs `step` inside a Savepoint: true when it went through; false, with the
// step undone and the transaction still usable, when the database refused it
// (DbError). Any other exception passes, after the step is undone.
bool tryStep(Connection &c, const std::function<void()> &step);

} // namespace qor::db
