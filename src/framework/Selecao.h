#pragma once
// The selection: the company and month the user works on, what the company is
// (market, operation flags, special kinds), the quadros in force for it, and
// the main connection with the folder of its database.
//
// One Selecao object holds the selection of the running program and tells
// its observers when it changes; only the shell writes it (the company and
// month choice, the opening of a database). Windows read it and connect to
// its signals. Engines never reach for it: they take an EstadoSelecao, or the
// single values they need, from their caller. A job on another company (a
// validation of another company, a copy into a new month) builds its own
// value instead of switching this one.

#include "framework/PerfilEmpresa.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor {

namespace db {
class Connection;
}

// A selection as a plain value: what an engine is given.
struct EstadoSelecao {
    QString EmpresaSelecionada;             // five-character company code
    QDate MesReferenciaSelecionado;         // first day of the month
    Mercado MercadoEmpresa = Mercado::Desconhecido;
    Operacoes OperacoesEmpresa;
    bool PrevidenciaBloqueada = false;
    bool EmpresaEspecial = false;
    QStringList ListaQuadrosVigentes;       // quadro ids in force, decimal text
    db::Connection *ConexaoPrincipal = nullptr;
    QString CaminhoBase;                    // folder of the database in use

    int mercado() const { return codigoMercado(MercadoEmpresa); }
    // year * 10 + quarter of the month.
    int TrimestreReferencia() const;
    // The company part taken from a profile (company, month, market, flags,
    // kinds); the quadros and the connection stay.
    void aplicaPerfil(const PerfilEmpresa &p);
};

class Selecao : public QObject {
    Q_OBJECT
public:
    explicit Selecao(QObject *parent = nullptr);

    const EstadoSelecao &estado() const { return m_estado; }

    QString EmpresaSelecionada() const { return m_estado.EmpresaSelecionada; }
    QDate MesReferenciaSelecionado() const { return m_estado.MesReferenciaSelecionado; }
    Mercado MercadoEmpresa() const { return m_estado.MercadoEmpresa; }
    int mercado() const { return m_estado.mercado(); }
    Operacoes OperacoesEmpresa() const { return m_estado.OperacoesEmpresa; }
    bool PrevidenciaBloqueada() const { return m_estado.PrevidenciaBloqueada; }
    bool EmpresaEspecial() const { return m_estado.EmpresaEspecial; }
    QStringList ListaQuadrosVigentes() const { return m_estado.ListaQuadrosVigentes; }
    db::Connection *ConexaoPrincipal() const { return m_estado.ConexaoPrincipal; }
    // The main connection for a command that needs it; EQorError "Nenhuma
    // base de dados aberta." when there is none or it is closed.
    db::Connection &conexao() const;
    QString CaminhoBase() const { return m_estado.CaminhoBase; }

    // Writers (the shell). Each signals once, and only what really changed.
    void define(const EstadoSelecao &e);
    // Applies the change to a copy of the state, then defines it.
    void altera(const std::function<void(EstadoSelecao &)> &mudanca);
    void defineEmpresa(const PerfilEmpresa &perfil, const QStringList &quadrosVigentes);
    void defineQuadrosVigentes(const QStringList &quadros);
    void defineConexao(db::Connection *conexao);
    void defineCaminhoBase(const QString &pasta);
    // Forgets the connection when it is this one (the connection is going).
    void esqueceConexao(const db::Connection *conexao);

signals:
    // Company, month, market, flags or quadros in force changed.
    void selecaoChanged();
    // The main connection or the database folder changed.
    void conexaoChanged();

private:
    EstadoSelecao m_estado;
};

// The selection of the running program (for the shell and its windows).
Selecao &selecao();

} // namespace qor
