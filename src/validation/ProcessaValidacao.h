#pragma once
// The validation run of a company's month and the services the entry
// windows ask of it: the company's market and operation flags, the quadros in
// force, the standard rule parameters and the required-field marks.
//
// A run takes everything it needs from its ContextoValidacao (company,
// month, quadros, progress and cancel callbacks) and touches no process-wide
// selection: the window selection stays as it was, whatever company the run
// validates.

#include "validation/validaregras.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor::db {
class Connection;
class Query;
}

namespace qor::validation {

// One validation run.
struct ContextoValidacao {
    QString Empresa;          // cut to five characters
    QDate MesReferencia;      // any day of the month
    // Comma list of the chosen quadro ids; empty (or TodosQuadros) for a
    // validation of every quadro in force, which also runs the kind D rules.
    QString Quadros;
    bool TodosQuadros = false;
    // 0 for every rule; another number restricts the run to that rule.
    int Regra = 0;
    // Market of the company; -1 looks it up from the company code.
    int Mercado = -1;

    // Progress: start with the number of steps; each step (tipo 0 a rule,
    // 1 a rounded table) with the step text ("Regra V de número: 12"); end.
    std::function<void(int total)> Inicio;
    std::function<void(int tipo, const QString &passo)> Passo;
    std::function<void()> Fim;
    // Asked between rules; true stops the run, keeping what was found.
    std::function<bool()> Cancelado;
    // When set, a rule that fails is also shown through it (the message the
    // main menu's validation shows).
    std::function<void(const QString &mensagem)> MostraErroRegra;
    // Every statement the run sends to the database, after expansion.
    std::function<void(const QString &sql)> InstrucaoExecutada;
    // Stores the results (GravaErros) at the end of a run that was not
    // cancelled, in the run's own transaction.
    bool GravaResultados = false;
};

class TdmProcessaValidacao {
public:
    TdmProcessaValidacao();
    ~TdmProcessaValidacao();
    TdmProcessaValidacao(const TdmProcessaValidacao &) = delete;
    TdmProcessaValidacao &operator=(const TdmProcessaValidacao &) = delete;

    // The connection every service and run uses (not owned).
    void AtribuiConexao(db::Connection *conexao);
    db::Connection *Conexao() const { return m_conexao; }

    // ---- Services to the entry windows and the shell -------------------

    // The market of the company code (MERCADOS by its first character; -1
    // for an empty code, 0 when none matches) and, from its Entidades row of
    // the month, the operation flags (OperacaoEmpresa bits), the blocked
    // pension flag, the special-company flag and the non-profit flag. A month
    // without a row: no flags, non-profit.
    int RetornaMercadoOperacoes(const QString &empresa, quint16 &operacoes, const QDate &mes,
                                bool &previdenciaBloqueada, bool &empresaEspecial,
                                bool &semFinsLucrativos);

    // Clears the list and fills it with the ids (decimal text) of the quadros
    // in force for the market and month, by QUAORDEM, with the market's
    // special cases (37/38 <-> 222/223, 358, 369, 428, 432). The flags and
    // the month given decide those cases.
    void CarregaQuadrosVigentes(int mercado, quint16 operacoes, QStringList &lista,
                                bool semFinsLucrativos, const QDate &mes);

    // Clears the set (the module's own when null), defines the standard
    // parameters of the company and month, and reloads the fields in force
    // and the required-field list for the month.
    void InicializaParametros(const QString &empresa, TParametros *parametros, const QDate &mes);
    // Only the standard parameters of the company and month into the set: the
    // module's lists stay as they are. A window that shows another company's
    // findings keeps such a set of its own.
    void PreparaParametros(const QString &empresa, TParametros &parametros, const QDate &mes);

    // Unless the dataset is inserting or editing: every field the
    // required-field list names for the quadro gets the field's title as
    // display label and becomes required.
    void MarcaCamposObrigatorios(db::Query &dataset, int quaId);
    // Unless inserting or editing: every field loses its label and mark.
    void DesmarcaCamposObrigatorios(db::Query &dataset);

    // The module's parameter set (last InicializaParametros without a set).
    TParametros &Parametros() { return m_parametros; }

    // ---- The run -------------------------------------------------------

    // Runs the rules in force for the context's company and month into
    // `resultados` (cleared first) and numbers the entries after those
    // stored. Returns the number of entries, or 1 when it was cancelled.
    // Failures of single rules go to resultados.TextosErro and the run goes
    // on; a failure outside the rules (loading the rule sets, numbering)
    // raises.
    int ExecutaValidacao(const ContextoValidacao &contexto, ResultadosValidacao &resultados);
    // True when the last run was cancelled.
    bool Cancelado() const { return m_cancelado; }

    // Stores the results in ERROS (origin 1) for the company and month,
    // carrying the justifications of the stored rows over to the new rows
    // with the same rule and key. One transaction: on failure the stored
    // results and justifications stay as they were and the error passes.
    void GravaErros(const QString &empresa, const ResultadosValidacao &resultados, const QDate &mes);

    // Rounds the company's stored values of the month (and quarter) to each
    // field's decimals; failures per table go to `erros`. `passo` is called
    // once per table.
    void ArredondaValores(const QString &empresa, int trimestre, const QDate &mes,
                          QStringList *erros, const std::function<void()> &passo = {});

    // The tables the rounding treats.
    QStringList TabelasArredondamento();

    // Kind O: the filled queries of a template (batches of 64 fields) and the
    // two field lists; false when no field is to be examined.
    struct CampoVerificado {
        int CmpId = 0;
        QString Nome, Titulo, QuaNum;
    };
    bool MontaConsultasCampos(const QString &modelo, const QString &tabela, bool superNormal,
                              const QString &quadrosEscolhidos, const QString &quadrosVigentes,
                              const QDate &mes, QStringList &consultas,
                              QList<CampoVerificado> &obrigatorios,
                              QList<CampoVerificado> &foraVigencia);

    // The value of one operand variable for a failing row: its SQL expanded
    // with the module's parameters, the row's columns ("V.NAME") taken from
    // the entry's key values, first column of the first row (Null if none).
    QVariant CalculaValorOperando(const QString &sqlOperando, const TInfoRegra &entrada);
    // The same with the given parameter set in place of the module's.
    QVariant CalculaValorOperando(const QString &sqlOperando, const TInfoRegra &entrada, TParametros &parametros);

private:
    struct Execucao;
    void arredonda(const QStringList &tabelas, const QString &empresa, int trimestre, const QDate &mes,
                   QStringList *erros, const std::function<void()> &passo);
    void carregaCamposVigentes(const QDate &mes);
    void carregaCamposObrigatorios(const QDate &mes);
    db::Connection &conexao() const;

    db::Connection *m_conexao = nullptr;
    TParametros m_parametros;
    bool m_cancelado = false;
    QSet<int> m_camposVigentes;
    QDate m_mesCamposVigentes;
    // FIELD_QUAID -> title
    QHash<QString, QString> m_camposObrigatorios;
};

// "V.NAME" references of an operand's SQL turned into ":NAME" parameters.
QString TrocaReferenciasLinha(const QString &sql);

// The module of the program (created on first use, lives until exit).
TdmProcessaValidacao &dmProcessaValidacao();

} // namespace qor::validation
