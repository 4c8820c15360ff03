/*
 * Builds the DescritorQuadro values that the field-row engine uses for the credit-risk capital
 * quadros. Each descriptor gets a single era starting 1900-01-01 with numbering on, so its rows
 * are numbered in every month. Captions are looked up by quadro id. The reference-month check and
 * the lookups for the reinsurer window read the database; the type list carries, for each type,
 * the prefix that ResseguradoresDoTipo then matches against the first character of rssCodigo.
 */
#include "quadros/accounting/CapitalRisco.h"

namespace qor::contabil {

namespace {

// The rows of these quadros are numbered in every month.
QList<EraQuadro> numeradas(int quaID) { return {EraQuadro{QDate(1900, 1, 1), quaID, true}}; }

} // namespace

// The extra keys merCodigoCap and rssid make a row specific to one counterparty type and one
// reinsurer.
DescritorQuadro DescritorCACred1Ress(int quaID)
{
    DescritorQuadro d;
    d.quaID = quaID;
    d.tabela = QStringLiteral("ValoresCAcred1Ress");
    d.chavesExtras = {QStringLiteral("merCodigoCap"), QStringLiteral("rssid")};
    d.eras = numeradas(quaID);
    return d;
}

DescritorQuadro DescritorCACred1(int quaID)
{
    DescritorQuadro d;
    d.quaID = quaID;
    d.tabela = QStringLiteral("ValoresCACred1");
    // This is the only descriptor here that sets versaoDoMercado.
    d.versaoDoMercado = true;
    d.eras = numeradas(quaID);
    return d;
}

DescritorQuadro DescritorCACred2()
{
    DescritorQuadro d;
    d.quaID = kQuadro90;
    d.tabela = QStringLiteral("ValoresCACred2");
    // kCampoCACred2Fixo is marked read-only so that the grid never accepts input for it.
    d.camposSomenteLeitura = {kCampoCACred2Fixo};
    d.eras = numeradas(kQuadro90);
    return d;
}

// Quadros 84, 89 and 90 are matched by named constants. Ids 355 and 357 to 359 are literals
// carrying the captions of quadros 85 to 88. Any other id falls through to an empty string.
QString TituloCapitalRisco(int quaID)
{
    switch (quaID) {
    case kQuadro84:
        return QStringLiteral("Quadro 84- Capital de Risco de Crédito - Parcela 1 (CRCred1) - Resseguradores/SSPEs");
    case kQuadro89:
        return QStringLiteral("Quadro 89- Capital de Risco de Crédito - Parcela 1 (CRCred1) - Resseguradores/SSPEs");
    case 355:
        return QStringLiteral("Quadro 85 - Capital de Risco de Crédito - Parcela 1 (CRCred1) - Seguradoras e EAPCs");
    case 357:
        return QStringLiteral("Quadro 86 - Capital de Risco de Crédito - Parcela 1 (CRCred1) - Seguradoras");
    case 358:
        return QStringLiteral("Quadro 87 - Capital de Risco de Crédito - Parcela 1 (CRCred1) - EAPCs");
    case 359:
        return QStringLiteral("Quadro 88 - Capital de Risco de Crédito - Parcela 1 (CRCred1) - Capitalização");
    case kQuadro90:
        return QStringLiteral("Quadro 90 - Capital de Risco de Crédito - Parcela 2 (CRCred2)");
    default:
        return {};
    }
}

// Counts MesesReferencia rows for the month only; the company plays no part in the check.
bool HaItensCapitalAdicional(db::Connection &c, const QDate &mes)
{
    return c.scalar(QStringLiteral("SELECT Count(*) FROM MesesReferencia M WHERE M.mrfMesAno = :mrfMesAno"),
                    {db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)})
               .toInt()
           > 0;
}

// The prefix comes from merPrefixo and is kept with each type for the reinsurer query.
QList<Opcao> TiposCapital(db::Connection &c)
{
    const db::Rows r = c.select(QStringLiteral("SELECT merCodigoCap, merDescricao, merPrefixo FROM MercadosCapAdi "
                                               "ORDER BY merCodigoCap"));
    QList<Opcao> out;
    for (int i = 0; i < r.count(); ++i)
        out.append(Opcao{r.value(i, 0).toInt(), r.value(i, 1).toString(), r.value(i, 2).toString()});
    return out;
}

QList<Opcao> ResseguradoresDoTipo(db::Connection &c, int tipo, const QString &prefixo, const QDate &mes)
{
    db::Rows r;
    // Type 0 ignores the prefix and the month and asks only for the kRessegNaoCadastrado row.
    if (tipo == 0) {
        r = c.select(QStringLiteral("SELECT rssID, rssNome FROM RessegZorpa WHERE rssID = :rssID"),
                     {db::Param(QStringLiteral("rssID"), db::FieldType::Integer, kRessegNaoCadastrado)});
    } else {
        // Validity is inclusive at both ends, so a reinsurer whose rssInicioVigencia equals mes is
        // listed.
        QString sql = QStringLiteral("SELECT rssID, rssNome FROM RessegZorpa WHERE LEFT(rssCodigo, 1) = :prefixo "
                                     "AND rssInicioVigencia <= :mes AND rssFimVigencia >= :mes");
        // The SSPE filter is appended before ORDER BY, which is always added last so the clauses
        // stay in a valid order.
        if (tipo == 2)
            sql += QStringLiteral(" AND rssSSPE = True");
        r = c.select(sql + QStringLiteral(" ORDER BY rssNome"),
                     {db::Param(QStringLiteral("prefixo"), db::FieldType::String, prefixo),
                      db::Param(QStringLiteral("mes"), db::FieldType::Date, mes)});
    }
    QList<Opcao> out;
    for (int i = 0; i < r.count(); ++i)
        out.append(Opcao{r.value(i, 0).toInt(), r.value(i, 1).toString(), QString()});
    // If the table lacks that row, a synthesised entry keeps the type-0 list from being empty.
    if (tipo == 0 && out.isEmpty())
        out.append(Opcao{kRessegNaoCadastrado, QStringLiteral("Não Cadastrado"), QString()});
    return out;
}

} // namespace qor::contabil
