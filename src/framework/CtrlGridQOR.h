#pragma once
// Window-free part of the field-row grids: the grid's parameter list, the
// keys of its rows, the load of the source query and the save through the
// delete and insert statements.
//
// A save rewrites the rows of one grid inside one transaction: when any
// delete or insert fails (a database error, or a typed value that is not a
// number) nothing of that save stays written, so the stored values are never
// left half rewritten.

#include "platform/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace qor {

enum class TKeyType { ktInteger, ktString };

// One entry of a grid's parameter list (applied to its three statements).
struct TParametros {
    QString Nome;
    QVariant Valor;
    db::FieldType Tipo = db::FieldType::Unknown;
};

class CtrlGridQOREngine {
public:
    CtrlGridQOREngine();

    // Replaces value and type of the entry of that name (ignoring case), or appends one.
    void AdicionaParametro(const QString &nome, const QVariant &valor, db::FieldType tipo);
    const QList<TParametros> &Parametros() const { return m_parametros; }
    void AplicaParametros(db::Query &q) const;

    // Sets every parameter of that name on the query. Dates and Booleans are
    // typed by provider: only a provider whose name begins "SQLOLEDB" takes
    // them as date-time and 1/0; every other one gets a date as ISO text and a
    // Boolean as such. A Null date, and every other type, goes as given.
    static void AtribuiParametro(db::Query &q, const QString &nome, db::FieldType tipo, const QVariant &valor);

    void setKeyField(const QString &keyField);
    QString keyField() const { return m_keyField; }
    const QStringList &keyNames() const { return m_keyNames; }
    void setKeyType(TKeyType t) { m_keyType = t; }
    TKeyType keyType() const { return m_keyType; }

    int rowCount() const { return int(m_chaves.size()); }
    // The key values of a row (one per key field); throws std::out_of_range.
    const QVariantList &chaveLinha(int row) const;
    // One key field: its value; several: the list of values.
    QVariant RetornaChave(int row) const;
    // Key values joined with ";".
    QString RetornaChaveTexto(int row) const;
    // Row number, "_", key values joined with "_".
    QString RetornaNomeLinha(int row) const;

    // Key of the row being loaded, saved or last clicked (a list with one
    // element per key field; -1 before any).
    QVariant ChaveAtual;

    void limpaLinhas() { m_chaves.clear(); }

    // Applies the parameters, opens the source and, for each record, reads
    // the row key, sets ChaveAtual and calls criaLinha(i, source) with the
    // source standing on that record. alocaLinhas(count) runs once before.
    // The source is closed afterwards, also when a row fails.
    void Carrega(db::Query &source, const std::function<void(int)> &alocaLinhas,
                 const std::function<void(int, db::Query &)> &criaLinha);

    struct Gravacao {
        // Whether the save rewrites the row (delete first, then maybe insert).
        std::function<bool(int)> linhaAlterada;
        // Whether the rewritten row is inserted again.
        std::function<bool(int)> insere;
        // Sets the value parameters of the row's insert; may throw to refuse a value.
        std::function<void(int, db::Query &)> preencheInsercao;
        // The grid's BeforeInsert, with the insert statement before its parameters.
        std::function<void(db::Query &)> beforeInsert;
    };

    // Rewrites the rows in one transaction (or inside the caller's one when a
    // transaction is already open). On any failure everything this save did
    // is rolled back and EQorError is raised with a Portuguese message that
    // names the cause.
    void Grava(db::Query &deleteQ, db::Query &insertQ, const Gravacao &g);

    // Message given when a save fails (the cause follows it).
    static QString MensagemFalhaGravacao();

private:
    void aplicaChave(db::Query &q, int row) const;

    QList<TParametros> m_parametros;
    QString m_keyField;
    QStringList m_keyNames;
    TKeyType m_keyType = TKeyType::ktInteger;
    QList<QVariantList> m_chaves;
};

} // namespace qor
