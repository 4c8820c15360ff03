/*
 * Builds the SQL for quadro 66 around one list of six bucket column names, so the select and the
 * update always cover the same columns in the same order. It also sums dataset columns for footers
 * and counts the month's operations by reinsurer type.
 */
#include "quadros/reinsurance/ProvRessegLocais.h"

namespace qor::resseguro {

const QStringList &ColunasSemGarantia()
{
    // A function-local static, built once on first call. Its order sets both the select's column
    // order and the update's SET order.
    static const QStringList l = {QStringLiteral("PRESEMGARANTIA1"),  QStringLiteral("PRESEMGARANTIA31"),
                                  QStringLiteral("PRESEMGARANTIA61"), QStringLiteral("PRESEMGARANTIA91"),
                                  QStringLiteral("PRESEMGARANTIA121"), QStringLiteral("PRESEMGARANTIA181")};
    return l;
}

QString SqlProvisoesLocais()
{
    // Lists only reinsurers of type 'L'. Each bucket column gets the "OS." prefix by joining with
    // ", OS." and prepending "OS.", which gives "OS.PRESEMGARANTIA1, OS.PRESEMGARANTIA31, ...".
    return QStringLiteral("SELECT OS.ENTCODIGO, OS.MRFMESANO, OS.RSGID, RS.RSSNOME, %1 FROM RESSEGZORPA RS INNER JOIN "
                          "OPERACAORESSEGURADORAS OS ON RS.RSSID = OS.RSSID WHERE OS.ENTCODIGO = :entCodigo AND "
                          "OS.MRFMESANO = :mrfMesAno AND RS.trsCodigo = 'L' ORDER BY RS.RSSNOME")
        .arg(QStringLiteral("OS.") + ColunasSemGarantia().join(QStringLiteral(", OS.")));
}

QString SqlAtualizaProvisoes()
{
    QStringList sets;
    // Each column is bound to a parameter of its own name, e.g. "PRESEMGARANTIA1 =
    // :PRESEMGARANTIA1". The key parameters here are upper-case, unlike those of the select.
    for (const QString &c : ColunasSemGarantia())
        sets << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE OPERACAORESSEGURADORAS SET %1 WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND "
                          "RSGID = :RSGID")
        .arg(sets.join(QStringLiteral(", ")));
}

QList<double> SomaColunas(db::Query &q, const QStringList &colunas)
{
    QList<double> somas(colunas.size(), 0.0);
    // An inactive query yields one zero per requested column.
    if (!q.isActive())
        return somas;
    // The cursor is remembered and restored only when it was a valid index. When it was not (e.g.
    // -1), the cursor is left on the last record walked.
    const int atual = q.recNo();
    for (int r = 0; r < q.recordCount(); ++r) {
        q.setRecNo(r);
        for (int i = 0; i < colunas.size(); ++i)
            somas[i] += q.value(colunas.at(i)).toDouble();
    }
    if (atual >= 0 && atual < q.recordCount())
        q.setRecNo(atual);
    return somas;
}

int ContaResseguradorasDoTipo(db::Connection &c, const QString &empresa, const QDate &mes, const QStringList &tipos)
{
    int n = 0;
    // Runs one count per type and adds them up. A type listed twice counts twice, and an empty
    // list gives 0.
    for (const QString &t : tipos)
        n += c.scalar(QStringLiteral("SELECT COUNT(*) FROM V_OPERACAORESSEGURADORAS WHERE entCodigo = :entCodigo AND "
                                     "mrfMesAno = :mrfMesAno AND trsCodigo = :tipo"),
                      {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes),
                       db::Param(QStringLiteral("tipo"), t)})
                 .toInt();
    return n;
}

} // namespace qor::resseguro
