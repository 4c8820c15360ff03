#pragma once
// What every report unit has in common: the report is created for one call
// of its opener, opens its queries for the selected company and month, tells
// the user when there is nothing to print, and goes to the preview or the
// printer. Each report only says its title, queries, bands and empty-data
// message.

#include "framework/RelatBase.h"
#include "framework/Selecao.h"

#include <memory>

namespace qor::reports {

// How a report says that it has nothing to print.
enum class AvisoSemDados {
    Informacao, // information box with one OK button
    Mensagem,   // plain message box
    Nenhum,     // returns silently
};

class TRelatorioQuadro : public TfrmRelat {
    Q_OBJECT
public:
    // The report speaks for the program's selection as it is when the
    // report is created; a later change of selection does not move it.
    explicit TRelatorioQuadro(db::Connection *conexao = nullptr, QObject *parent = nullptr);

    const EstadoSelecao &SelecaoRelatorio() const { return m_selecao; }

    // Creation step: the header dataset for the selected company and month,
    // then the report's own queries. A database error is kept (and shown by
    // the opener); the report then does not print.
    void Cria();
    bool falhouNaCriacao() const { return !m_erroCriacao.isEmpty(); }
    QString erroCriacao() const { return m_erroCriacao; }

    // The dataset whose emptiness means "nothing to print" (the header
    // dataset unless the report says otherwise).
    virtual db::Query *ConsultaPrincipal() { return sqlEntidade; }
    virtual bool SemDados();

    void setMensagemSemDados(const QString &texto, AvisoSemDados aviso = AvisoSemDados::Informacao);
    QString mensagemSemDados() const { return m_mensagem; }
    AvisoSemDados avisoSemDados() const { return m_aviso; }
    // "Não foram preenchidas informações sobre o " + the title + ".", the
    // message composed from the report's title.
    void setMensagemSemDadosDoTitulo(const QString &prefixo = QStringLiteral("Não foram preenchidas informações sobre o "));

protected:
    // The report's queries, opened in order (header dataset already open).
    virtual void AbreConsultas() {}
    // After the data check and before the output: layout built at run time.
    virtual void Prepara() {}

private:
    friend bool Executa(TRelatorioQuadro &relatorio, bool preview);
    QString m_mensagem;
    AvisoSemDados m_aviso = AvisoSemDados::Informacao;
    QString m_erroCriacao;
    EstadoSelecao m_selecao;
};

// Runs a created report: creation step, empty-data check (message), then
// preview (modal) or print. True when the report went out. A database error
// while it goes out passes to the caller.
bool Executa(TRelatorioQuadro &relatorio, bool preview);

// The opener: creates the report with the given arguments, runs it and
// frees it in every case.
template <class T, class... Args>
bool Imprime(bool preview, Args &&...args)
{
    auto relatorio = std::make_unique<T>(std::forward<Args>(args)...);
    return Executa(*relatorio, preview);
}

} // namespace qor::reports
