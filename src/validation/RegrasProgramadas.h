#pragma once
// Coded rules: the routines that check what catalogue SQL cannot, one per
// rule number, registered by name ("Regra" + number) and run by the
// validation when the rule's REGVALIDAPROG is "S".
//
// A routine receives the rule context object TForm1: the running rule
// (Metodo), the failure report it fills (Variaveis), the connection, the
// run's parameters and the reporter IncluiErro, which files one failing row
// in the run's result lists. A routine that throws ends only its own rule;
// entries it filed before stay.

#include "validation/validaregras.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace qor::db {
class Connection;
class Query;
}

namespace qor::validation {

// The running rule, set by the engine before each dispatch.
struct TMethod {
    QString Rotina;          // "Regra" + number
    int RegId = 0;
    QString TipoRegra;       // "V" among the value rules, "C" among the cross-checks
    QString ValidaProg;      // REGVALIDAPROG
    QString Warning;         // REGWARNING ("N" = errors)
    double Tolerancia = 0;   // REGTOLERANCIA of the last rule run as "V"
};

// The failure report a rule fills before calling IncluiErro. Every rule
// starts from an empty report: no text or value of an earlier rule can reach
// its entries. Within one rule a slot keeps its value from one failing row
// to the next until the rule sets it again.
struct TVariaveis {
    QVariant TextoOp1, TextoOp2, TextoOperador, Mensagem, TextoPivot, Pivot;
    QVariant ValorOp1, ValorOp2;
    int CmpId = 0;
};

// The arguments of one IncluiErro call, as the rule passed them.
struct ChamadaIncluiErro {
    int RegId = 0;
    QVariant Chave;
    QString TextoOp1, TextoOp2, TextoPivot, TextoOperador;
    QVariant ValorOp1, ValorOp2;
    QString Warning, Mensagem;
};

class TForm1 {
public:
    TForm1(db::Connection &conexao, TParametros &parametros, ResultadosValidacao &resultados,
           const QString &empresa, const QDate &mes, int mercado, quint16 operacoes);

    TMethod Metodo;
    TVariaveis Variaveis;
    // When set, sees every IncluiErro call before it is filed (tests).
    std::function<void(const ChamadaIncluiErro &)> ObservaIncluiErro;

    db::Connection &Conexao() const { return m_conexao; }
    TParametros &Parametros() const { return m_parametros; }
    ResultadosValidacao &Resultados() const { return m_resultados; }
    // The company and month being validated (not the window selection).
    QString Empresa() const { return m_empresa; }
    QDate MesReferencia() const { return m_mes; }
    int Mercado() const { return m_mercado; }
    quint16 Operacoes() const { return m_operacoes; }

    // Files one failing row of the running rule (Metodo): "V" with a right
    // text: an entry with operands; "V" without: "(Regra n)", the trimmed
    // left text and pivot text, "Informação incorreta"; any other kind: the
    // message, the pivot text and the right text or "Campo obrigatório não
    // preenchido". Metodo.Warning "N" files errors, anything else warnings.
    // regId, reservado and warning as passed are not read. Always false.
    bool IncluiErro(int regId, const QVariant &chave, int reservado, const QString &textoOp1,
                    const QString &textoOp2, const QString &textoPivot,
                    const QString &textoOperador, const QVariant &valorOp1,
                    const QVariant &valorOp2, const QString &warning, const QString &mensagem);
    // The same from the failure report.
    bool IncluiErro();

    // A closed query on the run's connection holding the statement.
    std::unique_ptr<db::Query> CriaQuery(const QString &nome, const QString &sql) const;
    static QVariant NuloParaZero(const QVariant &valor);
    // prefix, then every mercodigoCap of MercadosCapAdi (", " before each
    // except while the text is exactly "("), then the suffix.
    void RetornaMercadosCap(const QString &prefixo, const QString &sufixo, QString &texto) const;

private:
    db::Connection &m_conexao;
    TParametros &m_parametros;
    ResultadosValidacao &m_resultados;
    QString m_empresa;
    QDate m_mes;
    int m_mercado;
    quint16 m_operacoes;
};

// A coded rule. Its Boolean result is not read.
using RotinaRegra = std::function<bool(TForm1 &)>;

// Registers the routine under "Regra" + number (a second registration of the
// same number replaces the first). Rule catalogue units call it at start-up.
void RegistraRegra(int numero, RotinaRegra rotina);
void RegistraRegra(const QString &nome, RotinaRegra rotina);
// Removes one routine (tests).
void RemoveRegra(int numero);
// The routine of that name ("Regra123", any letter case), or an empty function.
RotinaRegra ProcuraRegra(const QString &nome);

// Runs the routine named `nome` with the context, from an empty failure
// report; a missing routine does nothing and returns false. Exceptions of the
// routine pass.
bool ExecutaRegra(const QString &nome, TForm1 &contexto);

} // namespace qor::validation
