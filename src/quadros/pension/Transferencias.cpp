/*
 * Backs the two transfer registers. A flag picks the table, rows are numbered per company and
 * month, the plans a transfer may name are listed, and codes become texts. The refusal checks test
 * a typed transfer's fields in a fixed order and return only the first message that applies.
 */
#include "quadros/pension/Transferencias.h"

#include "framework/Global.h"

namespace qor::previdencia {

namespace {

// A value counts as empty when it is null, invalid, or only blanks as text; 0 is not empty.
bool vazioTransf(const QVariant &v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

} // namespace

bool HaPlanosPortabilidade(db::Connection &c, const QString &empresa)
{
    // Type 2 is not in this list. A company whose only plans are type 2 gets false, though
    // PlanosTransferencia would list them.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE tpCodigo IN (4, 1, 5, 6, 7, 8, 17, 15, 18, 16, 9) "
                                   "AND entCodigo = :entCodigo"),
                    {db::Param(QStringLiteral("entCodigo"), ftString, empresa)})
               .toInt()
        > 0;
}

QString TabelaTransferencias(bool externas)
{
    return externas ? QStringLiteral("TransferenciasExternas") : QStringLiteral("Transferencias");
}

QString SqlListaTransferencias(bool externas)
{
    return QStringLiteral("SELECT TR.* FROM %1 TR WHERE TR.entCodigo = :entCodigo AND TR.mrfMesAno = :mrfMesAno ORDER BY TR.traSeq")
        .arg(TabelaTransferencias(externas));
}

int ProximaSeqTransferencia(db::Connection &c, bool externas, const QString &empresa, const QDate &mes)
{
    // MAX over no rows is null, which becomes 0. With sequences 0, 1 and 2 stored, the result is
    // 3.
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(traSeq) + 1 FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno")
                                    .arg(TabelaTransferencias(externas)),
                                {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
                                 db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes)});
    return v.isNull() ? 0 : v.toInt();
}

QList<PlanoTransferencia> PlanosTransferencia(db::Connection &c, const QString &empresa)
{
    // The same types as the count above, plus type 2.
    const db::Rows r = c.select(QStringLiteral("SELECT plnCodigo, tpCodigo FROM Planos P WHERE P.entCodigo = :entCodigo "
                                               "AND P.tpCodigo IN (1, 2, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18) ORDER BY P.plnCodigo"),
                                {db::Param(QStringLiteral("entCodigo"), ftString, empresa)});
    QList<PlanoTransferencia> l;
    for (int i = 0; i < r.count(); ++i)
        l << PlanoTransferencia{r.value(i, 0).toInt(), r.value(i, 1).toInt()};
    return l;
}

QString TipoPlanoTransferencia(int tpCodigo)
{
    // Types 1 and 2, and any code not listed, give "O".
    static const QList<int> fundos = {4, 5, 6, 7, 8, 9, 15, 16, 17, 18};
    return fundos.contains(tpCodigo) ? QStringLiteral("P") : QStringLiteral("O");
}

QString TextoTipoTransferencia(const QString &tipo)
{
    if (tipo == QLatin1String("R"))
        return QStringLiteral("Aceitação");
    if (tipo == QLatin1String("D"))
        return QStringLiteral("Cessão");
    return QString();
}

namespace {

// The values are tested in the order valor, quantidade, carregamento.
QString motivoValores(const TransferenciaDigitada &t)
{
    if (vazioTransf(t.valor))
        return QStringLiteral("O campo Valor Transferido deve ser preenchido.");
    if (vazioTransf(t.quantidade))
        return QStringLiteral("O campo Nº de Transferidos deve ser preenchido.");
    if (vazioTransf(t.carregamento))
        return QStringLiteral("O campo Carregamento deve ser preenchido.");
    return QString();
}

} // namespace

QString MotivoRecusaInterna(const TransferenciaDigitada &t)
{
    if (vazioTransf(t.plano))
        return QStringLiteral("O campo PlnCodigo Destino deve ser preenchido.");
    if (vazioTransf(t.planoOrigem))
        return QStringLiteral("O campo PlnCodigo Origem deve ser preenchido.");
    if (const QString m = motivoValores(t); !m.isEmpty())
        return m;
    // Both codes are compared as integers, after the emptiness and value checks have passed.
    if (t.plano.toInt() == t.planoOrigem.toInt())
        return QStringLiteral("O campo PlnCodigo destino não pode ser igual ao de origem.");
    return QString();
}

QString MotivoRecusaExterna(const TransferenciaDigitada &t)
{
    if (vazioTransf(t.tipo))
        return QStringLiteral("O campo Tipo da Portabilidade deve ser preenchido.");
    if (t.empresaOutra.trimmed().isEmpty())
        return QStringLiteral("O campo Cód. da Empresa deve ser preenchido.");
    // Only a trimmed length under five is refused here; the characters themselves are not tested.
    if (t.empresaOutra.trimmed().size() < 5)
        return QStringLiteral("O Código da Empresa deve ter 5 dígitos.");
    if (vazioTransf(t.plano))
        return QStringLiteral("O campo PlnCodigo deve ser preenchido.");
    // The value checks run last, after the type, the company and the plan.
    return motivoValores(t);
}

} // namespace qor::previdencia
