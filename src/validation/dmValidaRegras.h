#pragma once
// The rule compiler: turns the operand expressions of a rule (REGEXPOP1,
// REGEXPOP2) into the statement the validation runs (REGSQLEXP) and the list
// of fields each operand uses (RegrasDetalhes), and builds the template of
// the required-field rules (kind O) from the table's key.
//
// The expression language (upper-cased before reading):
//   #TABELA.CAMPO      the field's value for the company and month
//   #TABELA.CAMPO[n]   the same n months earlier ("[%n]" is read alike)
//   @NOME{a, b, ...}   MAX, MIN, MAXMIN, MINLRT, IF, ENTCODIGO, DIV, SQL, ID
//   anything else      copied as it stands (operators, numbers, SQL, '...'
//                      texts and #mm/dd/yyyy# dates included)
// A variable becomes a scalar sub-select of the field for :ENTCODIGO and
// :MRFMESANO (expanded when the rule runs), tied to the pivot's key columns
// as "V." + column.
//
// Writing: a rule is compiled whole in memory first; only a compile that
// succeeded writes, in one transaction, its REGSQLEXP, REGNUMCAMPOSPIVOT and
// RegrasDetalhes rows. A compile that fails raises ErroCompilacao and leaves
// the catalogue exactly as it was. Batches write one transaction per rule.
// Nothing is notified.

#include "framework/Global.h"
#include "validation/validaregras.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace qor::db {
class Connection;
}

namespace qor::validation {

// A refused compile: the message names the rule and, for an error in an
// expression, the operand (1 or 2) and the character position (from 1).
class ErroCompilacao : public Exception {
public:
    ErroCompilacao(int regId, const QString &motivo, int operando = 0, int posicao = 0);
    int RegId() const { return m_regId; }
    QString Motivo() const { return m_motivo; }
    int Operando() const { return m_operando; }
    int Posicao() const { return m_posicao; }

private:
    int m_regId;
    QString m_motivo;
    int m_operando;
    int m_posicao;
};

// One variable of an operand.
struct TVariavel {
    QString Tabela;          // as written
    QString TabelaMaiuscula;
    QString Campo;           // field name without the reference
    QString CampoEscrito;    // field part as written, reference included
    QVariant Referencia;     // the bracketed number; Null when absent
    bool Percentual = false; // the bracket began with "%"
    int CmpId = 0;
    QVariant QuaId;          // the field's quadro; Null when none
    QString SQL;             // statement that gives the value (RGCSQLOP)
};

// What a compile gives, before anything is written.
struct RegraCompilada {
    struct Detalhe {
        int Posicao = 0;     // 0 left operand, 1 right operand
        int CmpId = 0;
        QString SqlOperando;
        QVariant QuaId;
        int Referencia = 0;
    };
    int RegId = 0;
    bool Inalterada = false;  // handled by the program (REGTRATADOPELOPROG): nothing to write
    QString Sql;              // REGSQLEXP; empty for a coded rule
    int NumCamposPivot = 0;
    QList<Detalhe> Detalhes;
};

class TdmValidaRegras {
public:
    explicit TdmValidaRegras(db::Connection *conexao = nullptr);
    ~TdmValidaRegras();
    TdmValidaRegras(const TdmValidaRegras &) = delete;
    TdmValidaRegras &operator=(const TdmValidaRegras &) = delete;

    void AtribuiConexao(db::Connection *conexao);
    // The company and month whose parameters open the pivot queries while
    // compiling.
    void DefineEmpresaMes(const QString &empresa, const QDate &mes);
    TParametros &Parametros() { return *m_parametros; }

    // Kinds V, A and C: compiles without writing (raises ErroCompilacao).
    RegraCompilada CompilaRegra(int regId);
    // Compiles and writes one rule of kind V, A or C.
    void GeraSQLRegra(int regId);
    // Kind O: the template for the table's key (written when not empty).
    void GeraSQLRegraCampos(int regId);
    // Builds one rule by its kind (O, or V, A and C); other kinds are left
    // alone. True when the rule was built.
    bool MontaRegra(int regId);

    // Asked after a rule failed, with "Regra: N. message."; false stops.
    using Continua = std::function<bool(int regId, const QString &mensagem)>;
    struct Falha {
        int RegId = 0;
        QString Mensagem;
    };
    // Builds the rules in order, one transaction each. Returns the number of
    // the rule at which the answer was to stop, else 0; every failure goes to
    // `falhas`.
    int MontaRegras(const QList<int> &regras, const Continua &continua, QList<Falha> *falhas = nullptr,
                    const std::function<void(int feitas)> &progresso = {});
    int CompilaRegrasValor(const Continua &continua, QList<Falha> *falhas = nullptr);
    int CompilaRegrasCampos(const Continua &continua, QList<Falha> *falhas = nullptr);
    int CompilaRegrasCondicionais(const Continua &continua, QList<Falha> *falhas = nullptr);

    // The SQL of a function of the rule language; `argumentos` already
    // compiled. Raises Exception("Função desconhecida") for a name not in the
    // table or a wrong number of arguments.
    QString FuncaoSQL(const QString &nome, const QStringList &argumentos);

    // The kind O template and the pivot's column count.
    QString MontaTemplateCampos(int regId, int numChavesPivot, const QString &tabela, bool superNormal,
                                const QString &sqlPivot, int &numCamposPivot);

private:
    struct Operando;
    QString compilaOperando(int regId, int operando, const QString &expressao, const QStringList &chavesPivot,
                            QList<TVariavel> &variaveis);
    db::Connection &conexao() const;

    db::Connection *m_conexao = nullptr;
    std::unique_ptr<TParametros> m_parametros;
};

// The build list of the maintenance tools: "1,3,5-12,4" read as single
// numbers and ranges, in the order written. A final separator is ignored;
// false (with `erro`) for an empty list or a piece that is not a number or
// a range.
struct ListaMontagem {
    QList<int> Numeros;
    QList<QPair<int, int>> Intervalos;
};
bool LeListaMontagem(const QString &texto, ListaMontagem &lista, QString *erro = nullptr);

} // namespace qor::validation
