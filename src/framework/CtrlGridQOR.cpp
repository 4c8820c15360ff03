/*
 * Holds the grid's shared parameters and the key of each loaded row. Carrega binds the parameters,
 * opens the source, records each row's key and hands the row to the caller. Grava replays the
 * delete and insert statements row by row using those keys, inside transactions it opens when none
 * exists. Parameter binding depends on the provider: SQLOLEDB connections get date-times and 1/0
 * integers, while others get dates as ISO text. ChaveAtual holds the key of the row being loaded
 * or saved.
 */
#include "framework/CtrlGridQOR.h"

#include "framework/Global.h"

#include <QDateTime>

#include <optional>
#include <stdexcept>

namespace qor {

namespace {

bool provedorServidorDaGrade(const db::Query &q)
{
    const db::Connection *c = q.connection();
    if (!c)
        return false;
    // The test is case-insensitive on the first eight characters, so "sqloledb.1" also matches. A
    // query with no connection counts as non-server.
    return c->provider().left(8).compare(QStringLiteral("SQLOLEDB"), Qt::CaseInsensitive) == 0;
}

// Jet takes dates as text; the stored form is ISO text, date only when the
// value has no time of day.
QString dataComoTexto(const QVariant &v)
{
    QDateTime dt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime)
        dt = v.toDateTime();
    else
        dt = QDateTime::fromString(v.toString(), Qt::ISODate);
    // Text that does not parse as an ISO date is passed on unchanged.
    if (!dt.isValid())
        return v.toString();
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

CtrlGridQOREngine::CtrlGridQOREngine()
    : ChaveAtual(-1)
{
    // Until a load sets ChaveAtual, it holds -1; the key field defaults to cmpID.
    setKeyField(QStringLiteral("cmpID"));
}

void CtrlGridQOREngine::AdicionaParametro(const QString &nome, const QVariant &valor, db::FieldType tipo)
{
    for (TParametros &p : m_parametros) {
        // Names match regardless of case, so "entCodigo" and "ENTCODIGO" are one parameter; the
        // later call replaces the value and type but keeps the position.
        if (p.Nome.compare(nome, Qt::CaseInsensitive) == 0) {
            p.Valor = valor;
            p.Tipo = tipo;
            return;
        }
    }
    m_parametros.append(TParametros{nome, valor, tipo});
}

void CtrlGridQOREngine::AplicaParametros(db::Query &q) const
{
    for (const TParametros &p : m_parametros)
        AtribuiParametro(q, p.Nome, p.Tipo, p.Valor);
}

void CtrlGridQOREngine::AtribuiParametro(db::Query &q, const QString &nome, db::FieldType tipo, const QVariant &valor)
{
    const bool servidor = provedorServidorDaGrade(q);
    const bool data = tipo == db::FieldType::Date || tipo == db::FieldType::DateTime;
    // Null dates fall through and are bound as Null with the declared type.
    if (data && !valor.isNull()) {
        if (servidor)
            q.setParam(nome, valor, db::FieldType::DateTime);
        else
            q.setParam(nome, dataComoTexto(valor), db::FieldType::String);
        return;
    }
    if (tipo == db::FieldType::Boolean && servidor) {
        // Booleans on the server become 1 or 0 as Integer, and Null stays Null; other providers
        // receive the Boolean unchanged.
        q.setParam(nome, valor.isNull() ? QVariant() : QVariant(valor.toBool() ? 1 : 0), db::FieldType::Integer);
        return;
    }
    q.setParam(nome, valor, tipo);
}

void CtrlGridQOREngine::setKeyField(const QString &keyField)
{
    m_keyField = keyField;
    m_keyNames.clear();
    // "entCodigo; mrfMesAno;" gives two names; empty and blank pieces are dropped.
    for (const QString &k : keyField.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = k.trimmed();
        if (!t.isEmpty())
            m_keyNames.append(t);
    }
}

const QVariantList &CtrlGridQOREngine::chaveLinha(int row) const
{
    if (row < 0 || row >= m_chaves.size())
        throw std::out_of_range("Índice de linha fora dos limites da grade.");
    return m_chaves[row];
}

QVariant CtrlGridQOREngine::RetornaChave(int row) const
{
    const QVariantList &k = chaveLinha(row);
    // A single-field key is returned bare, and a composite key as the list.
    if (k.size() == 1)
        return k.first();
    return QVariant(k);
}

QString CtrlGridQOREngine::RetornaChaveTexto(int row) const
{
    QStringList partes;
    for (const QVariant &v : chaveLinha(row))
        partes.append(v.toString());
    return partes.join(QLatin1Char(';'));
}

QString CtrlGridQOREngine::RetornaNomeLinha(int row) const
{
    QStringList partes;
    // Row 3 with the key [12, "x"] gives "3_12_x".
    partes.append(QString::number(row));
    for (const QVariant &v : chaveLinha(row))
        partes.append(v.toString());
    return partes.join(QLatin1Char('_'));
}

void CtrlGridQOREngine::Carrega(db::Query &source, const std::function<void(int)> &alocaLinhas,
                                const std::function<void(int, db::Query &)> &criaLinha)
{
    // Old keys are cleared before opening, so a failed open leaves the grid with no row keys.
    m_chaves.clear();
    AplicaParametros(source);
    source.open();
    // The destructor closes the source on every exit from Carrega, including exceptions from the
    // callbacks. Errors from close are swallowed so they cannot replace the error already in
    // flight.
    struct Fecha {
        db::Query &q;
        ~Fecha()
        {
            try {
                q.close();
            } catch (...) {
            }
        }
    } fecha{source};

    const int n = source.recordCount();
    m_chaves.reserve(n);
    if (alocaLinhas)
        alocaLinhas(n);
    int i = 0;
    // The loop stops at eof or at the count reported before the rows were allocated, whichever
    // comes first.
    for (source.first(); !source.eof() && i < n; source.next(), ++i) {
        QVariantList chave;
        for (const QString &k : m_keyNames) {
            db::Field &f = source.field(k);
            if (m_keyType == TKeyType::ktInteger)
                chave.append(f.isNull() ? QVariant() : QVariant(f.asInteger()));
            else
                chave.append(f.asString());
        }
        m_chaves.append(chave);
        // The key is set before criaLinha, so the callback can read it as the current row's key.
        ChaveAtual = QVariant(chave);
        if (criaLinha)
            criaLinha(i, source);
    }
}

void CtrlGridQOREngine::aplicaChave(db::Query &q, int row) const
{
    const QVariantList &chave = chaveLinha(row);
    // Binding stops at the shorter of the name list and the row's key list.
    for (int k = 0; k < m_keyNames.size() && k < chave.size(); ++k) {
        if (m_keyType == TKeyType::ktString)
            AtribuiParametro(q, m_keyNames[k], db::FieldType::String, chave[k]);
        else
            AtribuiParametro(q, m_keyNames[k], db::FieldType::Integer, chave[k]);
    }
}

QString CtrlGridQOREngine::MensagemFalhaGravacao()
{
    return QStringLiteral("Não foi possível gravar os valores do quadro; nenhuma alteração foi gravada.");
}

void CtrlGridQOREngine::Grava(db::Query &deleteQ, db::Query &insertQ, const Gravacao &g)
{
    db::Connection *conDelete = deleteQ.connection();
    db::Connection *conInsert = insertQ.connection();
    if (!conDelete || !conInsert)
        throw EQorError(MensagemFalhaGravacao() + QStringLiteral("\nA grade não tem conexão com o banco de dados."));

    // One transaction per connection touched, unless the caller already holds one.
    std::optional<db::Transaction> tDelete;
    std::optional<db::Transaction> tInsert;
    try {
        // A transaction the caller already holds is left to the caller to commit or roll back.
        if (!conDelete->inTransaction())
            tDelete.emplace(*conDelete);
        if (conInsert != conDelete && !conInsert->inTransaction())
            tInsert.emplace(*conInsert);

        for (int i = 0; i < rowCount(); ++i) {
            ChaveAtual = QVariant(chaveLinha(i));
            if (g.linhaAlterada && !g.linhaAlterada(i))
                continue;
            {
                // A new query is built for each row from the template's SQL, so bindings from one
                // row never carry over to the next.
                db::Query del(conDelete);
                del.setSql(deleteQ.sql());
                AplicaParametros(del);
                aplicaChave(del, i);
                del.execSql();
            }
            // Each changed row is always deleted first, so the insert replaces it, and a row
            // refused by insere ends up deleted.
            if (g.insere && !g.insere(i))
                continue;
            db::Query ins(conInsert);
            ins.setSql(insertQ.sql());
            if (g.beforeInsert)
                g.beforeInsert(ins);
            AplicaParametros(ins);
            aplicaChave(ins, i);
            // preencheInsercao runs last, after beforeInsert, the shared parameters and the key
            // have been bound.
            if (g.preencheInsercao)
                g.preencheInsercao(i, ins);
            ins.execSql();
        }
        // When both queries share one connection, only tDelete exists, and a single commit covers
        // both.
        if (tInsert)
            tInsert->commit();
        if (tDelete)
            tDelete->commit();
    } catch (const std::exception &e) {
        // The optionals roll back as they leave scope.
        tInsert.reset();
        tDelete.reset();
        // Only std::exception is caught here; the message gets the fixed failure text, then a line
        // break and the error's text.
        throw EQorError(MensagemFalhaGravacao() + QLatin1Char('\n') + qor::TextoErro(e));
    }
}

} // namespace qor
