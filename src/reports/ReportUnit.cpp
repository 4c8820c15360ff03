/*
 * Runs one report unit from start to output. The constructor takes a copy of the selection state,
 * and Cria opens the header dataset and the report's own queries. Cria keeps the message of any
 * database or Jet SQL error instead of letting it escape. Executa then shows that error, or the
 * empty-data message in the chosen style, and only otherwise calls Prepara and then Emite.
 */
#include "reports/ReportUnit.h"
#include "framework/Selecao.h"

#include "framework/Global.h"
#include "platform/jet/JetSql.h"
#include "platform/report/Output.h"

namespace qor::reports {

TRelatorioQuadro::TRelatorioQuadro(db::Connection *conexao, QObject *parent)
    : TfrmRelat(conexao, parent), m_selecao(selecao().estado())
{
}

void TRelatorioQuadro::Cria()
{
    // Cleared first so that a second call to Cria which succeeds does not still report an earlier
    // failure.
    m_erroCriacao.clear();
    try {
        AbreEntidade(m_selecao.EmpresaSelecionada, m_selecao.MesReferenciaSelecionado);
        AbreConsultas();
    } catch (const db::DbError &e) {
        m_erroCriacao = e.message();
    } catch (const qor::jet::JetSqlError &e) {
        m_erroCriacao = e.message();
    }
}

bool TRelatorioQuadro::SemDados()
{
    db::Query *q = ConsultaPrincipal();
    // Nothing to print when there is no main query, when it is not open, or when it returned no
    // rows.
    return !q || !q->isActive() || q->isEmpty();
}

void TRelatorioQuadro::setMensagemSemDados(const QString &texto, AvisoSemDados aviso)
{
    m_mensagem = texto;
    m_aviso = aviso;
}

void TRelatorioQuadro::setMensagemSemDadosDoTitulo(const QString &prefixo)
{
    // With the default prefix and the title "X", the message becomes "Não foram preenchidas
    // informações sobre o X.".
    setMensagemSemDados(prefixo + titulo() + u'.', AvisoSemDados::Informacao);
}

bool Executa(TRelatorioQuadro &relatorio, bool preview)
{
    relatorio.Cria();
    if (relatorio.falhouNaCriacao()) {
        // A query that could not be read is a failure, not an empty quadro:
        // the user sees the error and no "no information" message.
        report::showMessage(report::MessageKind::Error, relatorio.erroCriacao());
        return false;
    }
    if (relatorio.SemDados()) {
        switch (relatorio.avisoSemDados()) {
        case AvisoSemDados::Informacao:
            report::showMessage(report::MessageKind::Information, relatorio.mensagemSemDados());
            break;
        case AvisoSemDados::Mensagem:
            report::showMessage(report::MessageKind::Plain, relatorio.mensagemSemDados());
            break;
        case AvisoSemDados::Nenhum:
            break;
        }
        // Every empty case returns false, including Nenhum, which shows nothing.
        return false;
    }
    relatorio.Prepara();
    relatorio.Emite(preview);
    return true;
}

} // namespace qor::reports
