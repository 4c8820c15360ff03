/*
 * Keeps the program's one selection and announces its changes. Every writer builds a whole new
 * EstadoSelecao: altera copies the current one and lets a lambda change it, then passes it to
 * define. define compares old and new in two groups, stores the new value, and emits
 * conexaoChanged and then selecaoChanged, each only when its group differs. conexao() turns a
 * missing or closed main connection into an EQorError for commands that need one.
 */
#include "framework/Selecao.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor {

int EstadoSelecao::TrimestreReferencia() const
{
    return qor::TrimestreReferencia(MesReferenciaSelecionado);
}

void EstadoSelecao::aplicaPerfil(const PerfilEmpresa &p)
{
    EmpresaSelecionada = p.empresa;
    MesReferenciaSelecionado = p.mes;
    MercadoEmpresa = p.mercado;
    OperacoesEmpresa = p.operacoes;
    PrevidenciaBloqueada = p.previdenciaBloqueada;
    EmpresaEspecial = p.empresaEspecial;
}

namespace {

bool mesmaEmpresa(const EstadoSelecao &a, const EstadoSelecao &b)
{
    return a.EmpresaSelecionada == b.EmpresaSelecionada
           && a.MesReferenciaSelecionado == b.MesReferenciaSelecionado
           && a.MercadoEmpresa == b.MercadoEmpresa && a.OperacoesEmpresa == b.OperacoesEmpresa
           && a.PrevidenciaBloqueada == b.PrevidenciaBloqueada && a.EmpresaEspecial == b.EmpresaEspecial
           && a.ListaQuadrosVigentes == b.ListaQuadrosVigentes;
}

bool mesmaConexao(const EstadoSelecao &a, const EstadoSelecao &b)
{
    return a.ConexaoPrincipal == b.ConexaoPrincipal && a.CaminhoBase == b.CaminhoBase;
}

} // namespace

Selecao::Selecao(QObject *parent) : QObject(parent) {}

void Selecao::define(const EstadoSelecao &e)
{
    // Both comparisons must run before m_estado is replaced; afterwards they would compare equal
    // values and no signal would go out.
    const bool empresa = !mesmaEmpresa(m_estado, e);
    const bool conexao = !mesmaConexao(m_estado, e);
    // The new state is stored before any signal, so slots that read estado() already see it.
    m_estado = e;
    // When both groups change, for example a new connection opened together with a new company,
    // conexaoChanged goes out first.
    if (conexao)
        emit conexaoChanged();
    if (empresa)
        emit selecaoChanged();
}

void Selecao::altera(const std::function<void(EstadoSelecao &)> &mudanca)
{
    EstadoSelecao e = m_estado;
    mudanca(e);
    define(e);
}

void Selecao::defineEmpresa(const PerfilEmpresa &perfil, const QStringList &quadrosVigentes)
{
    altera([&](EstadoSelecao &e) {
        e.aplicaPerfil(perfil);
        e.ListaQuadrosVigentes = quadrosVigentes;
    });
}

void Selecao::defineQuadrosVigentes(const QStringList &quadros)
{
    altera([&](EstadoSelecao &e) { e.ListaQuadrosVigentes = quadros; });
}

void Selecao::defineConexao(db::Connection *conexao)
{
    altera([&](EstadoSelecao &e) { e.ConexaoPrincipal = conexao; });
}

void Selecao::defineCaminhoBase(const QString &pasta)
{
    altera([&](EstadoSelecao &e) { e.CaminhoBase = pasta; });
}

void Selecao::esqueceConexao(const db::Connection *conexao)
{
    // Clears only when the given pointer is the one held; a null argument or another connection
    // leaves the state and its signals untouched.
    if (conexao && m_estado.ConexaoPrincipal == conexao)
        defineConexao(nullptr);
}

db::Connection &Selecao::conexao() const
{
    db::Connection *c = m_estado.ConexaoPrincipal;
    if (!c || !c->isOpen())
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    return *c;
}

Selecao &selecao()
{
    // Built on the first call and shared by every later caller.
    static Selecao s;
    return s;
}

} // namespace qor
