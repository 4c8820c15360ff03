#include "framework/TimeoutConsultas.h"

#include "platform/Database.h"
#include "platform/PostgresProvider.h"

#include <QPointer>
#include <QSet>

namespace qor {

namespace {

const char *const kJanelasLongas = "qorJanelasConsultasLongas";
const char *const kLimiteAnterior = "qorLimiteConsultasAnterior";

// One more window holds the long limit on the connection; the first one
// keeps the limit it had.
void ergueLimite(QObject &janela, db::Connection &c)
{
    const int janelas = c.property(kJanelasLongas).toInt();
    if (janelas == 0) {
        c.setProperty(kLimiteAnterior, db::statementTimeout(c));
        db::setStatementTimeout(c, kTimeoutConsultasLongas * 1000);
    }
    c.setProperty(kJanelasLongas, janelas + 1);
    QPointer<db::Connection> conexao(&c);
    QObject::connect(&janela, &QObject::destroyed, &c, [conexao] {
        if (!conexao)
            return;
        const int restam = conexao->property(kJanelasLongas).toInt() - 1;
        conexao->setProperty(kJanelasLongas, qMax(0, restam));
        if (restam > 0)
            return;
        try {
            db::setStatementTimeout(*conexao, conexao->property(kLimiteAnterior).toInt());
        } catch (const std::exception &) {
            // A connection lost meanwhile takes the kept limit when it opens again.
        }
    });
}

} // namespace

void AjustaTimeoutConsultas(QObject &janela, db::Connection &conexao)
{
    QSet<db::Connection *> conexoes{&conexao};
    for (db::Query *q : janela.findChildren<db::Query *>())
        if (q->connection())
            conexoes.insert(q->connection());
    for (db::Connection *c : conexoes)
        ergueLimite(janela, *c);
}

} // namespace qor
