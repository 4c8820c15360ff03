/*
 * Shared plumbing for the registration routines. It holds the company-month key parameters and a
 * transaction opened only when the connection has none. A wrapper runs work inside that
 * transaction and turns database failures into one user message. A process-wide slot holds the
 * main-menu rebuilder.
 */
#include "registration/Cadastro.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor::cadastro {

db::ParamList chaveEmpresaMes(const QString &empresa, const QDate &mes)
{
    return {db::Param(QStringLiteral("entCodigo"), ftString, empresa), db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes)};
}

TransacaoPropria::TransacaoPropria(db::Connection &c)
{
    // When the caller already holds a transaction, m_t stays null and commit does nothing.
    if (!c.inTransaction())
        m_t = new db::Transaction(c);
}

TransacaoPropria::~TransacaoPropria() { delete m_t; }

void TransacaoPropria::commit()
{
    if (m_t)
        m_t->commit();
}

void EmTransacao(db::Connection &c, const std::function<void()> &fn)
{
    try {
        TransacaoPropria t(c);
        fn();
        t.commit();
    } catch (const EQorError &) {
        throw;
    } catch (const std::exception &e) {
        throw EQorError(QString::fromUtf8(kMsgNadaGravado) + TextoErro(e));
    }
}

namespace {
ReconstroiMenu &reconstroi()
{
    static ReconstroiMenu fn;
    return fn;
}
} // namespace

void DefineReconstroiMenu(ReconstroiMenu fn) { reconstroi() = std::move(fn); }

void ReconstroiMenuPrincipal(const FlagsCadastro &flags)
{
    // Does nothing while no rebuilder is registered.
    if (reconstroi())
        reconstroi()(flags);
}

} // namespace qor::cadastro
