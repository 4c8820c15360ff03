/*
 * Builds three retention-limit reports. For insurers, each line's retained-premium value is
 * measured against the company's PLA with a 5% ceiling. For one reinsurer, its group limits are
 * shown as a percentage of its PLA. The third is a list of reinsurers' stored errors of rule 7217.
 * CalculaLimites picks the report and reads rows ordered by entity, so consecutive rows fold into
 * one EntidadeLimite each, with the entity's PLA fetched once through plaDe from the month
 * MesDoPLA chooses. StatusLimite and StatusLimiteResseguradora grade each value; the error report
 * and the full insurer report drop lines graded Ok.
 */
#include "quadros/reinsurance/LimiteRetencao.h"

#include "framework/Global.h"

#include <QLocale>

namespace qor::resseguro {

namespace {

// The catalogue field read for the PLA changes for months before August 2003.
int campoPLA(const QDate &mes) { return mes < QDate(2003, 8, 1) ? 1617 : 5046; }

QString percentualLimite(double limite, double pla)
{
    // A zero PLA gives 0 instead of a division by zero. Example: a limit of 50000 over a PLA of
    // 1000000 gives "5,0000%". Brazilian formatting uses a decimal comma and, with grouping off,
    // 12345.6789 gives "12345,6789%".
    const double p = pla == 0 ? 0 : limite / pla * 100;
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(p, 'f', 4) + QLatin1Char('%');
}

double plaDe(db::Connection &c, const QString &empresa, const QDate &mes)
{
    return c.scalar(QStringLiteral("SELECT SUM(vdrValor) FROM ValoresBalanDemon WHERE cmpID = :cmp AND entCodigo = :entCodigo AND "
                                   "mrfMesAno = :mesPLA"),
                    {db::Param(QStringLiteral("cmp"), campoPLA(mes)), db::Param(QStringLiteral("entCodigo"), empresa),
                     db::Param(QStringLiteral("mesPLA"), MesDoPLA(mes))})
        .toDouble();
}

QString textoLimite(const QVariant &limite)
{
    // A missing limit shows as blank text rather than as zero.
    return limite.isNull() ? QString() : FormataValor(limite.toDouble(), QStringLiteral(",#0.00"));
}

// Every reinsurer (code beginning with "3") of the month whose stored errors
// of rule 7217 name a group, with the group's limit when one is stored.
QList<EntidadeLimite> errosResseguradoras(db::Connection &c, const QDate &mes)
{
    // Rows are sorted by entity name and then code, so one entity's rows arrive together, which
    // the grouping below relies on. The correlated MIN takes the group's stored limit and is Null
    // when none is stored.
    const db::Rows r = c.select(
        QStringLiteral("SELECT L.entCodigo, E.entNome, ER.ERRPIVOT, GP.graNome, ER.ERRJUSTIFICATIVA, (SELECT MIN(VX.vdrValor) FROM "
                       "ValoresResMovGrupos VX WHERE VX.cmpID = 6839 AND VX.mrfMesAno = :mrfMesAno AND VX.entCodigo = L.entCodigo AND "
                       "VX.grrCodigo = ER.ERRPIVOT) FROM ((ListaEntidades L INNER JOIN Entidades E ON E.entCodigo = L.entCodigo) "
                       "INNER JOIN ERROS ER ON ER.ENTCODIGOQOR = L.entCodigo) INNER JOIN GruposRamos GP ON GP.graCodigo = ER.ERRPIVOT "
                       "WHERE E.mrfMesAno = :mrfMesAno AND LEFT(L.entCodigo, 1) = '3' AND ER.REGID = 7217 AND ER.MRFMESANO = :mrfMesAno "
                       "ORDER BY E.entNome, L.entCodigo, ER.ERRPIVOT"),
        {db::Param(QStringLiteral("mrfMesAno"), mes)});
    QList<EntidadeLimite> l;
    for (int i = 0; i < r.count(); ++i) {
        const QString codigo = r.value(i, 0).toString();
        const QVariant lim = r.value(i, 5);
        const QString status = StatusLimiteResseguradora(lim);
        // Groups with a nonzero limit are skipped, so a reinsurer whose groups are all Ok is never
        // added.
        if (status == QLatin1String("Ok"))
            continue;
        // A new entity starts whenever the code changes, and its PLA is read only at that point.
        if (l.isEmpty() || l.last().codigo != codigo)
            l << EntidadeLimite{codigo, r.value(i, 1).toString(), plaDe(c, codigo, mes), false, {}};
        EntidadeLimite &e = l.last();
        e.falhas = true;
        e.linhas << LinhaLimite{r.value(i, 3).toString(), percentualLimite(lim.toDouble(), e.pla), textoLimite(lim), status,
                                r.value(i, 4).toString()};
    }
    return l;
}

// The retained-premium fields differ by period: before January 2009, from January 2009 through
// November 2013, and after that.
QString camposPremioRetido(const QDate &mes)
{
    if (mes < QDate(2009, 1, 1))
        return QStringLiteral("993, 994");
    if (mes <= QDate(2013, 11, 1))
        return QStringLiteral("7022, 7049");
    return QStringLiteral("12028");
}

} // namespace

QDate MesDoPLA(const QDate &mes)
{
    // February and May use the previous December, and August and November use June of the same
    // year. Example: May 2010 reads the PLA of December 2009, November 2010 reads June 2010, and
    // March 2010 reads its own month.
    switch (mes.month()) {
    case 2:
    case 5: return QDate(mes.year() - 1, 12, 1);
    case 8:
    case 11: return QDate(mes.year(), 6, 1);
    default: return QDate(mes.year(), mes.month(), 1);
    }
}

QString NomeMesPLA(const QDate &mes)
{
    const QDate m = MesDoPLA(mes);
    // Example: May 2010 gives "dezembro de 2009".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(m.month()).toLower() + QStringLiteral(" de ") + QString::number(m.year());
}

QString StatusLimite(const QVariant &limite, double pla)
{
    if (limite.isNull())
        return QStringLiteral("Não Informado");
    if (limite.toDouble() == 0)
        return QStringLiteral("Campo com valor zero");
    // The ceiling is 5% of the PLA. With a PLA of 1000000, a limit of 50000 is Ok and 50000.01 is
    // above it.
    return limite.toDouble() <= 0.05 * pla ? QStringLiteral("Ok") : QStringLiteral("Acima de 5% do PLA");
}

QString StatusLimiteResseguradora(const QVariant &limite)
{
    if (limite.isNull())
        return QStringLiteral("Não Informado");
    // Reinsurers are graded only on whether a value is present and nonzero, with no PLA ceiling.
    return limite.toDouble() == 0 ? QStringLiteral("Campo com valor zero") : QStringLiteral("Ok");
}

QList<EntidadeLimite> CalculaLimites(db::Connection &c, RelatorioLimite tipo, const QString &empresa, const QDate &mes)
{
    if (tipo == RelatorioLimite::ErrosResseguradoras)
        return errosResseguradoras(c, mes);
    QList<EntidadeLimite> l;
    const db::ParamList pm = {db::Param(QStringLiteral("mrfMesAno"), mes)};
    if (tipo == RelatorioLimite::PorEmpresaResseguradora) {
        const QString nome = c.scalar(QStringLiteral("SELECT entNome FROM Entidades WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                                      {db::Param(QStringLiteral("entCodigo"), empresa), pm.first()})
                                 .toString();
        const db::Rows r = c.select(QStringLiteral("SELECT grrCodigo, vdrValor FROM ValoresResMovGrupos WHERE cmpID = 6839 AND "
                                                   "entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno ORDER BY grrCodigo"),
                                    {db::Param(QStringLiteral("entCodigo"), empresa), pm.first()});
        // A reinsurer with no stored group limits yields an empty list. Otherwise the result is a
        // single entity whose lines carry no status or justification, and whose falhas stays
        // false.
        if (r.isEmpty())
            return l;
        EntidadeLimite e{empresa, nome, plaDe(c, empresa, mes), false, {}};
        for (int i = 0; i < r.count(); ++i) {
            const QVariant lim = r.value(i, 1);
            e.linhas << LinhaLimite{r.value(i, 0).toString(), percentualLimite(lim.toDouble(), e.pla), textoLimite(lim), {}, {}};
        }
        l << e;
        return l;
    }
    // Insurers (codes beginning with "0"), each line with retained premiums
    // in the month judged against the company's own PLA.
    const bool umaEmpresa = tipo == RelatorioLimite::PorEmpresaSeguradora;
    db::ParamList p = pm;
    // Only the single-company report binds entCodigo, matching the filter that %2 adds to the SQL.
    if (umaEmpresa)
        p << db::Param(QStringLiteral("entCodigo"), empresa);
    // P lists each entity, group and line with any value in the period's retained-premium fields.
    // The value judged is the sum of field 2011 for that line, Null when none is stored.
    const db::Rows r = c.select(
        QStringLiteral("SELECT E.entCodigo, E.entNome, P.graCodigo, P.ramCodigo, (SELECT MIN(R.ramNome) FROM RamosSeguros R WHERE "
                       "R.ramCodigo = P.ramCodigo AND R.graCodigo = P.graCodigo), (SELECT SUM(X.vdrValor) FROM ValoresMovRamos X "
                       "WHERE X.cmpID = 2011 AND X.entCodigo = E.entCodigo AND X.mrfMesAno = E.mrfMesAno AND X.ramCodigo = P.ramCodigo "
                       "AND X.graCodigo = P.graCodigo) FROM Entidades E, (SELECT DISTINCT V.entCodigo, V.graCodigo, V.ramCodigo FROM "
                       "ValoresMovRamos V WHERE V.mrfMesAno = :mrfMesAno AND V.cmpID IN (%1)) P WHERE E.mrfMesAno = :mrfMesAno AND "
                       "P.entCodigo = E.entCodigo AND LEFT(E.entCodigo, 1) = '0' %2 ORDER BY E.entNome, E.entCodigo, P.ramCodigo, "
                       "P.graCodigo")
            .arg(camposPremioRetido(mes), umaEmpresa ? QStringLiteral("AND E.entCodigo = :entCodigo") : QString()),
        p);
    for (int i = 0; i < r.count(); ++i) {
        const QString codigo = r.value(i, 0).toString();
        if (l.isEmpty() || l.last().codigo != codigo)
            l << EntidadeLimite{codigo, r.value(i, 1).toString(), plaDe(c, codigo, mes), false, {}};
        EntidadeLimite &e = l.last();
        const QVariant lim = r.value(i, 5);
        const QString status = StatusLimite(lim, e.pla);
        // The full report keeps only failing lines, while the single-company report keeps every
        // line, including those graded Ok.
        if (status == QLatin1String("Ok") && !umaEmpresa)
            continue;
        e.falhas = e.falhas || status != QLatin1String("Ok");
        // The label is the group code, then eight spaces, then the line name.
        e.linhas << LinhaLimite{r.value(i, 2).toString() + QStringLiteral("        ") + r.value(i, 4).toString(),
                                percentualLimite(lim.toDouble(), e.pla), textoLimite(lim), status, {}};
    }
    // In the full report, an entity whose lines were all Ok was added with no lines and is dropped
    // here.
    l.removeIf([](const EntidadeLimite &e) { return e.linhas.isEmpty(); });
    return l;
}

} // namespace qor::resseguro
