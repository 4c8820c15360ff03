#include "registration/Cadastro.h"

#include "platform/Database.h"

namespace qor::cadastro {

db::ParamList chaveEmpresaMes(const QString &empresa, const QDate &mes)
{
    return {db::Param(QStringLiteral("entCodigo"), ftString, empresa), db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes)};
}

TransacaoPropria::TransacaoPropria(db::Connection &c)
{
    if (!c.inTransaction())
        m_t = new db::Transaction(c);
}

TransacaoPropria::~TransacaoPropria() { delete m_t; }

void TransacaoPropria::commit()
{
    if (m_t)
        m_t->commit();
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
    if (reconstroi())
        reconstroi()(flags);
}

} // namespace qor::cadastro
