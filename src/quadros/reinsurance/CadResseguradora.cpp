/*
 * Reads, numbers, stores and deletes a company's eventual reinsurers in RESSEGEVENTUAIS, and
 * supplies the country and currency choices for their form. GravaResseguradora takes a number from
 * NovoRseID inside its own transaction and writes the edited ResseguradoraEventual back with that
 * number. MesDeConstituicao turns the typed month into the date GravaResseguradora stores, or into
 * an invalid date, which is stored as NULL.
 */
#include "quadros/reinsurance/CadResseguradora.h"

#include "framework/Global.h"

#include <QRegularExpression>

namespace qor::resseguro {

QString SqlListaResseguradoras()
{
    // MIN over Paises yields one name even though a country repeats there. Because the lookup is a
    // subquery rather than a join, a reinsurer whose PaisID matches no country still shows, with a
    // NULL paisNome.
    return QStringLiteral("SELECT R.entCodigo, R.rseID, R.rseNome, R.trsCodigo, R.PaisID, R.rsePatrimonioLiquido, "
                          "R.moeCodigoPatrimonioLiquido, R.rseConstituicao, R.rseGrupoEmpresarial, R.rseVinculoAcionario, "
                          "(SELECT MIN(P.paisNome) FROM Paises P WHERE P.paisID = R.PaisID) AS paisNome FROM RESSEGEVENTUAIS R "
                          "WHERE R.entCodigo = :ENTCODIGO ORDER BY R.rseNome");
}

int NovoRseID(db::Connection &c, const QString &empresa)
{
    // With no reinsurer in the company, MAX gives NULL, which converts to 0, so the first number
    // is 1. Gaps left by deleting a number below the highest stay unfilled.
    return c.scalar(QStringLiteral("SELECT MAX(rseID) FROM RESSEGEVENTUAIS WHERE entCodigo = :entCodigo"),
                    {db::Param(QStringLiteral("entCodigo"), empresa)})
               .toInt()
        + 1;
}

std::optional<QDate> MesDeConstituicao(const QString &texto)
{
    const QString t = texto.trimmed();
    // A blank field or the bare input mask counts as no month and yields an invalid date.
    if (t.isEmpty() || t == QLatin1String("/") || t == QLatin1String("__/____"))
        return QDate();
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // "3/2010" gives 1 March 2010, while "13/2010" matches the pattern but makes an invalid date,
    // so it is refused like text that is not a month.
    const QDate d(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

int GravaResseguradora(db::Connection &c, const QString &empresa, ResseguradoraEventual &r)
{
    if (r.nome.trimmed().isEmpty())
        throw EQorError(QStringLiteral("O campo \"Ressegurador\" deve ser preenchido."));
    // The empty-name refusal opens nothing. The transaction opens before numbering, so the MAX
    // read and the insert that uses it run as one unit.
    db::Transaction t(c, db::TransactionMode::Immediate);
    const bool novo = r.rseID == 0;
    const int id = novo ? NovoRseID(c, empresa) : r.rseID;
    const db::ParamList p = {db::Param(QStringLiteral("entCodigo"), empresa),
                             db::Param(QStringLiteral("rseID"), id),
                             db::Param(QStringLiteral("rseNome"), r.nome),
                             db::Param(QStringLiteral("PaisID"), r.paisID),
                             db::Param(QStringLiteral("patrimonio"), r.patrimonio),
                             db::Param(QStringLiteral("moeda"), r.moeda),
                             db::Param(QStringLiteral("constituicao"), r.constituicao.isValid() ? QVariant(r.constituicao) : QVariant()),
                             db::Param(QStringLiteral("grupo"), r.grupo),
                             db::Param(QStringLiteral("vinculo"), r.vinculoAcionario)};
    // A new row gets trsCodigo 'E'; an update leaves trsCodigo and both key columns as they are.
    if (novo)
        c.execute(QStringLiteral("INSERT INTO RESSEGEVENTUAIS (entCodigo, rseID, rseNome, trsCodigo, PaisID, rsePatrimonioLiquido, "
                                 "moeCodigoPatrimonioLiquido, rseConstituicao, rseGrupoEmpresarial, rseVinculoAcionario) VALUES "
                                 "(:entCodigo, :rseID, :rseNome, 'E', :PaisID, :patrimonio, :moeda, :constituicao, :grupo, :vinculo)"),
                  p);
    else
        c.execute(QStringLiteral("UPDATE RESSEGEVENTUAIS SET rseNome = :rseNome, PaisID = :PaisID, rsePatrimonioLiquido = :patrimonio, "
                                 "moeCodigoPatrimonioLiquido = :moeda, rseConstituicao = :constituicao, rseGrupoEmpresarial = :grupo, "
                                 "rseVinculoAcionario = :vinculo WHERE entCodigo = :entCodigo AND rseID = :rseID"),
                  p);
    t.commit();
    // r takes its number only after the commit, so a failed write leaves a new reinsurer at 0.
    r.rseID = id;
    return id;
}

void ExcluiResseguradora(db::Connection &c, const QString &empresa, int rseID)
{
    c.execute(QStringLiteral("DELETE FROM RESSEGEVENTUAIS WHERE entCodigo = :entCodigo AND rseID = :rseID"),
              {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("rseID"), rseID)});
}

QList<ItemMarcado> PaisesEstrangeiros(db::Connection &c)
{
    // The country table repeats a country per company and month.
    const db::Rows r = c.select(QStringLiteral("SELECT paisID, MIN(paisNome) AS nome FROM Paises WHERE UCASE(paisNome) <> 'BRASIL' "
                                               "GROUP BY paisID ORDER BY MIN(paisOrdenacao), MIN(paisNome)"));
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

QList<ItemMarcado> MoedasPatrimonio(db::Connection &c)
{
    // Only currencies with a nonzero moeContrEstr are offered, in moeOrdem order.
    const db::Rows r = c.select(QStringLiteral("SELECT moeCodigo, moeDescricao FROM Moedas WHERE moeContrEstr <> 0 ORDER BY moeOrdem"));
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

} // namespace qor::resseguro
