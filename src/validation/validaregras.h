#pragma once
// Rule parameters and validation results.
//
// TParametros is the named set of values that turns the ":NAME" markers of a
// rule's SQL into literals. The result lists hold what a validation found,
// in four lists: errors and warnings, each with and without operands.
//
// Values pasted into rule SQL are always written as safe literals: text
// quoted with embedded quotes doubled, dates as "#mm/dd/yyyy#", numbers with
// "." decimals. A key value read from the data can therefore neither break
// nor change a rule.

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace qor::db {
class Connection;
}

namespace qor::validation {

// ---------------------------------------------------------------------------
// Parameters

class TParametros {
public:
    TParametros();

    // Empties the set: no values, both id lists "0" and not computed.
    void Limpa();
    // Takes the other set's lists and adds copies of its values; names this
    // set already holds keep their value.
    void Copia(const TParametros *outro);
    // Sets or replaces the value of the name (any letter case).
    void Define(const QString &nome, const QVariant &valor);
    bool Existe(const QString &nome) const;
    // Null when the name is not defined.
    QVariant Valor(const QString &nome) const;
    // Upper-cased names, sorted.
    QStringList Nomes() const;

    // The value written as a Jet SQL literal: Null "NULL"; text between single
    // quotes with embedded quotes doubled; a date "#mm/dd/yyyy#" (a date and
    // time "#mm/dd/yyyy hh:mm:ss#"); a Boolean "true"/"false"; an integer its
    // digits; a float its shortest exact text with "." as decimal separator.
    static QString Literal(const QVariant &valor);

    // Expands the ":NAME" markers of a rule expression (see the .cpp for the
    // names computed on the way). The whole expression is upper-cased, text
    // inside single quotes included (the catalogue compares text without
    // case), and one blank is appended; markers inside quotes or "#" dates
    // are left alone. Database
    // failures while computing the shareholder lists pass to the caller.
    QString SubstituiParametros(db::Connection &conexao, const QString &expressao);

    // The shareholder and holding id lists ("0,15,27") and the shareholding
    // edge condition of the company and month of the set (ENTCODIGO,
    // MRFMESANO); the lists are computed once per set.
    QString ListaAcionistas(db::Connection &conexao);
    QString ListaParticipadas(db::Connection &conexao);
    QString CondicaoRamoAcionistas(db::Connection &conexao);

    // Source of XQUADROSVIGENTES: the comma-separated ids of the quadros in
    // force for the set's company and month. Set by the validation module
    // when it fills a set; unset gives an empty list.
    std::function<QString(db::Connection &, const QString &empresa, const QDate &mes)>
        QuadrosVigentes;

    bool AcionistasCalculado = false;
    bool ParticipadasCalculado = false;

private:
    QString listaPessoas(db::Connection &conexao, bool acionistas);

    QMap<QString, QVariant> m_valores; // upper-cased name -> value
    QString m_listaAcionistas = QStringLiteral("0");
    QString m_listaParticipadas = QStringLiteral("0");
};

// Months moved for the shifted-month parameters: the first day of the month
// n months after the date's month; with `cruzaAno` false a move of -1 from
// January gives Null.
QVariant MesDeslocado(const QDate &base, int n, bool cruzaAno);

// ---------------------------------------------------------------------------
// Results

struct TInfoRegra {
    QChar Tipo;              // 'V' with operands; 'O' error / 'C' warning without
    int RegId = 0;
    int Sequencia = 0;       // ERRSEQ once numbered
    QString Warning;         // REGWARNING of a warning with operands
    int Precisao = 2;        // decimals of the operand values
    std::shared_ptr<TParametros> Parametros; // the failing row's key values
    QVariant ValorOp1, ValorOp2;
    QVariant Pivot;          // key of the failing row, Null when none
    QString TextoOp1, TextoOp2, TextoPivot, TextoOperador;
    QVariant CmpId;          // field of the failure, Null when none
    QString Titulo, Detalhe, Problema;

    // ERRDESCRICAO as stored.
    QString Descricao() const;
};
using TInfoRegraW = TInfoRegra;

using TListaRegra = std::vector<TInfoRegra>;
using TListaRegraW = std::vector<TInfoRegraW>;

// What one run found: the four lists, the rules that failed to run and the
// invalid-date mark.
struct ResultadosValidacao {
    TListaRegra ErrosComOperandos;
    TListaRegra ErrosSemOperandos;
    TListaRegraW AlertasComOperandos;
    TListaRegraW AlertasSemOperandos;
    QStringList TextosErro;      // "Erro na regra V de número 123", rounding failures...
    bool DataInvalida = false;

    // The rules that failed to run, with the database's message.
    struct FalhaRegra {
        QChar Tipo;
        int RegId = 0;
        QString Mensagem;
    };
    QList<FalhaRegra> FalhasRegras;

    void Limpa();
    int Total() const;
};

// Appends an entry with operands (Tipo 'V').
void AdicionaComOperandos(TListaRegra &lista, int regId, const QVariant &pivot,
                          const QString &textoOp1, const QString &textoOp2,
                          const QString &textoPivot, const QString &textoOperador,
                          const QVariant &valorOp1, const QVariant &valorOp2,
                          std::shared_ptr<TParametros> parametros,
                          const QString &warning = QString());
// Appends an entry without operands: Tipo 'O' when `alerta` is false, 'C'
// otherwise.
void AdicionaSemOperandos(TListaRegra &lista, bool alerta, int regId, const QVariant &pivot,
                          const QVariant &cmpId, const QString &titulo,
                          const QString &detalhe, const QString &problema);

// An operand value for display: an integer as plain digits; a float with
// "#,##0" and the decimals ("." and "," as the program shows them); a date
// "dd/mm/yyyy"; a text unchanged; anything else (Null, Boolean) empty.
QString FormataValorOperando(const QVariant &valor, int casasDecimais);

// Numbers every entry after `ultimo` in the order errors with operands,
// errors without, warnings with, warnings without.
void NumeraResultados(ResultadosValidacao &r, int ultimo);

} // namespace qor::validation
