// The routines of Global.h that speak to the data-access layer.

#include "framework/Global.h"

#include "platform/Database.h"
#include "platform/PostgresProvider.h"

#include <QFileInfo>

namespace qor {

namespace {

bool ehData(db::FieldType t)
{
    return t == db::FieldType::Date || t == db::FieldType::DateTime;
}

// The ISO storage text of a date given as a date, a datetime or a text: the
// plain date when there is no time of day, so that it matches the stored
// months and days.
QVariant textoIsoData(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QDate)
        return db::storageValue(valor, db::FieldType::Date);
    return db::storageValue(valor, db::FieldType::DateTime);
}

bool ehVerdadeiro(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    return v.toBool();
}

} // namespace

void SetaParametroADO(db::Query &query, const QString &nome, const QVariant &valor,
                      db::FieldType tipo)
{
    if (!query.param(nome))
        return;
    const db::Connection *c = query.connection();
    const bool servidor = c && c->isSqlServerProvider();
    const bool nulo = !valor.isValid() || valor.isNull();

    if (ehData(tipo) && !nulo) {
        // The embedded engine stores dates as ISO text: the parameter carries
        // that text, never a day/month text that could be read the other way
        // round.
        if (servidor)
            query.setParam(nome, valor, db::FieldType::DateTime);
        else
            query.setParam(nome, textoIsoData(valor), db::FieldType::String);
        return;
    }
    // PostgreSQL keeps Booleans as the file does (-1/0): only the other
    // servers take 1/0.
    if (tipo == db::FieldType::Boolean && servidor && !db::isPostgres(*c)) {
        query.setParam(nome, ehVerdadeiro(valor) ? 1 : 0, db::FieldType::Integer);
        return;
    }
    query.setParam(nome, nulo ? QVariant() : valor, tipo);
}

QString LeParametroConexao(const db::Connection &conexao, const QString &chave)
{
    return LeParametroTexto(conexao.connectionString(), chave);
}

void GravaParametroConexao(db::Connection &conexao, const QString &chave, const QString &valor)
{
    conexao.setConnectionString(GravaParametroTexto(conexao.connectionString(), chave, valor));
}

namespace {

bool conectada(db::Connection *c)
{
    return c && c->isOpen();
}

} // namespace

void RetornaTabelas(db::Connection *conexao, QStringList &lista)
{
    if (!conectada(conexao))
        return;
    lista = conexao->tables();
}

void RetornaCampos(db::Connection *conexao, const QString &tabela, QStringList &lista)
{
    if (!conectada(conexao))
        return;
    const QList<db::ColumnInfo> colunas = conexao->columns(tabela);
    lista.clear();
    for (const db::ColumnInfo &ci : colunas)
        lista << ci.name;
}

void RetornaChavePrimaria(db::Connection *conexao, const QString &tabela, QStringList &lista)
{
    if (!conectada(conexao))
        return;
    lista = conexao->primaryKey(tabela);
}

void RetornaColunasTipos(db::Connection *conexao, const QString &tabela, QStringList &nomes,
                         QStringList &tipos)
{
    if (!conectada(conexao))
        return;
    const QList<db::ColumnInfo> colunas = conexao->columns(tabela);
    nomes.clear();
    tipos.clear();
    for (const db::ColumnInfo &ci : colunas) {
        nomes << ci.name;
        QString tipo = NomeTipoColuna(CodigoTipoColuna(ci.type));
        const bool temTamanho = db::isTextType(ci.type) || ci.type == db::FieldType::Blob;
        if (temTamanho && ci.size > 0)
            tipo += QStringLiteral(" (%1)").arg(ci.size);
        tipos << tipo;
    }
}

bool CompactaBanco(const QString &origem, const QString &destino)
{
    try {
        const QFileInfo fo(origem);
        if (origem.isEmpty() || destino.isEmpty() || !fo.isFile() || !fo.isReadable())
            return false;
        if (QFileInfo::exists(destino))
            return false;
        return db::compact(origem, destino);
    } catch (...) {
        return false;
    }
}

bool SemFinsLucrativos(db::Connection *conexao, const QString &empresa, const QDate &mes)
{
    if (!conexao || !conexao->isOpen())
        throw EQorError(QStringLiteral("Não há conexão aberta com a base de dados."));
    // The company code is bound, never pasted: a quote in it cannot change
    // the statement.
    db::Query q(conexao);
    q.setSql(QStringLiteral("SELECT entFinsLucrativos FROM Entidades "
                            "WHERE mrfMesAno = :mrfMesAno AND EntCodigo = :EntCodigo"));
    SetaParametroADO(q, QStringLiteral("mrfMesAno"), mes, ftDateTime);
    SetaParametroADO(q, QStringLiteral("EntCodigo"), empresa, ftString);
    q.open();
    if (q.isEmpty())
        return true;
    q.first();
    const QVariant v = q.value(QStringLiteral("entFinsLucrativos"));
    return v.isNull() || v.toString() != QLatin1String("S");
}

QString TextoErro(const std::exception &e)
{
    if (auto *q = dynamic_cast<const Exception *>(&e))
        return q->message();
    if (auto *d = dynamic_cast<const db::DbError *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

} // namespace qor
