/*
 * Turns a DescritorRegistro into everything one numbered register needs: the insert, update and
 * delete statements, the next row number within a company and month, and a dataset opened on the
 * month's list. Checks read a row through LinhaAtual, valorDe and vazio. AbreLista rebuilds the
 * dataset through PreparaLista on every call, so the write statements always match the descriptor
 * it is given.
 */
#include "registration/Registro.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor::cadastro {

namespace {

// The parameter names stay entCodigo and mrfMesAno whatever colEmpresa and colMes hold; only the
// column names in the statement come from the descriptor.
db::ParamList chaveMes(const DescritorRegistro &d, const QString &empresa, const QDate &mes)
{
    Q_UNUSED(d);
    return {db::Param(QStringLiteral("entCodigo"), ftString, empresa), db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes)};
}

} // namespace

int ProximoNumero(db::Connection &c, const DescritorRegistro &d, const QString &empresa, const QDate &mes)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(%1) AS Codigo FROM %2 WHERE %3 = :entCodigo AND %4 = :mrfMesAno")
                                    .arg(d.colSeq, d.tabela, d.colEmpresa, d.colMes),
                                chaveMes(d, empresa, mes));
    // With no rows MAX is null, so the month starts at `primeiro`; otherwise, for example, a MAX
    // of 7 gives 8. Going through a double also accepts a maximum returned as a floating value.
    return v.isNull() ? d.primeiro : qRound(v.toDouble()) + 1;
}

QString SqlInsere(const DescritorRegistro &d)
{
    // Key first, then the dialog's columns, each bound by its own name, e.g. (entCodigo,
    // mrfMesAno, rraSeq, rraRating) VALUES (:entCodigo, :mrfMesAno, :rraSeq, :rraRating).
    QStringList cols = {d.colEmpresa, d.colMes, d.colSeq};
    cols += d.colunas;
    QStringList vals;
    for (const QString &c : cols)
        vals << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d.tabela, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
}

QString SqlAltera(const DescritorRegistro &d)
{
    // Only the non-key columns are set, so an update never moves a row to another key; the row is
    // found through the :OLD_ values of its three key columns.
    QStringList sets;
    for (const QString &c : d.colunas)
        sets << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3 AND %4 = :OLD_%4 AND %5 = :OLD_%5")
        .arg(d.tabela, sets.join(QStringLiteral(", ")), d.colEmpresa, d.colMes, d.colSeq);
}

QString SqlExclui(const DescritorRegistro &d)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = :entCodigo AND %3 = :seq AND %4 = :mrfMesAno")
        .arg(d.tabela, d.colEmpresa, d.colSeq, d.colMes);
}

void PreparaLista(db::Query &q, const DescritorRegistro &d)
{
    q.setUpdateTable(d.tabela);
    q.setKeyFields({d.colEmpresa, d.colMes, d.colSeq});
    q.setInsertSql(SqlInsere(d));
    q.setUpdateSql(SqlAltera(d));
    q.setSql(d.sqlLista);
}

void AbreLista(db::Query &q, const DescritorRegistro &d, const QString &empresa, const QDate &mes)
{
    // The position is restored only when it is above 0 and below the new record count; otherwise
    // the dataset stays where open leaves it.
    const int linha = q.isActive() ? q.recNo() : -1;
    q.close();
    PreparaLista(q, d);
    SetaParametroADO(q, QStringLiteral("entCodigo"), empresa, ftString);
    SetaParametroADO(q, QStringLiteral("mrfMesAno"), mes, ftDateTime);
    q.open();
    if (linha > 0 && linha < q.recordCount())
        q.setRecNo(linha);
}

QVariantMap LinhaAtual(const db::Query &q)
{
    QVariantMap m;
    if (!q.isActive())
        return m;
    for (const QString &n : q.fieldNames()) {
        const QVariant v = q.value(n);
        m.insert(n, v);
        m.insert(n.toLower(), v);
    }
    return m;
}

QVariant valorDe(const QVariantMap &linha, const QString &coluna)
{
    // Exact name first, then lower case: asking for cmeAgencia finds a column the dataset calls
    // CMEAGENCIA through its lower-case copy.
    const auto it = linha.constFind(coluna);
    if (it != linha.constEnd())
        return it.value();
    return linha.value(coluna.toLower());
}

// Whitespace-only text counts as empty; a numeric 0 does not, because its text is "0".
bool vazio(const QVariant &v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

int ContaRespostas(db::Connection &c, const QString &empresa, const QDate &mes, const QString &condicao,
                   const QString &valor)
{
    // condicao is spliced into the statement as given; company, month and answer value are bound.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Respostas WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND ")
                        + condicao + QStringLiteral(" AND resvalor = :resvalor"),
                    {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
                     db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes),
                     db::Param(QStringLiteral("resvalor"), ftString, valor)})
        .toInt();
}

} // namespace qor::cadastro
