/*
 * Reads, writes and deletes a fund's profitability row in PGBLRent, keyed by company, month, fund
 * CNPJ, quadro and plan type. It also lists the funds a window may offer and decides whether a
 * closing is blocked. The month sets the rules: from April 2009 a fund must also be in the CNPJFie
 * register of the company group, and up to March 2009 the CETIP code applies. Read and write share
 * the column order of kColunasRentab and the key clause kOndeRentab.
 */
#include "quadros/pension/Rentabilidade.h"

#include "framework/Global.h"

#include <cmath>

namespace qor::previdencia {

namespace {

// This order is tied to destinos in LeRentab and to valores in GravaRentab; index 6, the CETIP
// code, is the only text column.
const char *const kColunasRentab[] = {"pbrtValorPatrLiq", "pbrtQtdCotas", "pbrtValorCota", "pbrtQtdCotasResg",
                                      "pbrtRentabAno", "pbrtRentabMes", "pbrtCodCetip", "pbrtTaxaIndexadoraPlano"};

// These five keys, together with kOndeRentab, identify the single row that is read, replaced or
// deleted.
db::ParamList paramsRentab(const ChaveRentab &k)
{
    return {db::Param(QStringLiteral("entCodigo"), ftString, k.empresa),
            db::Param(QStringLiteral("mrfMesAno"), ftDate, k.mes),
            db::Param(QStringLiteral("funCGC"), ftString, k.fundo),
            db::Param(QStringLiteral("QuaID"), ftInteger, k.quaID),
            db::Param(QStringLiteral("tpCodigo"), ftInteger, k.tpCodigo)};
}

const QString kOndeRentab = QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND funCGC = :funCGC "
                                           "AND QuaID = :QuaID AND tpCodigo = :tpCodigo");

db::ParamList paramsFundosRentab(const QString &empresa, int tpCodigo)
{
    // Grupo is the first five characters of the company code, used to match CNPJFie rows of the
    // company group.
    return {db::Param(QStringLiteral("Entidade"), ftString, empresa),
            db::Param(QStringLiteral("Grupo"), ftString, empresa.left(5)),
            db::Param(QStringLiteral("TPCODIGO"), ftInteger, tpCodigo)};
}

} // namespace

bool RentabPeloRegistroFundos(const QDate &mes) { return mes >= QDate(2009, 4, 1); }

// Both month tests split at the same boundary: 2009-03-01 uses CETIP and 2009-04-01 uses the fund
// register.
bool RentabComCetip(const QDate &mes) { return mes <= QDate(2009, 3, 1); }

bool ValoresRentab::vazio() const
{
    // Any filled numeric field makes the values non-empty, while a CETIP code of blanks only still
    // counts as empty.
    for (const QVariant *v : {&valorPL, &qtdCotas, &valorCota, &qtdCotasResg, &rentabAno, &rentabMes, &taxa})
        if (!v->isNull())
            return false;
    return codCetip.isNull() || codCetip.toString().trimmed().isEmpty();
}

bool HaFundosRentab(db::Connection &c, const QString &empresa, const QDate &mes, int tpCodigo)
{
    // The link of a fund to a plan of the type counts, not any fund beside any
    // plan: otherwise the window opens on an empty fund list.
    if (!RentabPeloRegistroFundos(mes))
        return c.scalar(QStringLiteral("SELECT COUNT(*) as Codigo FROM Fundos F, PLANOSCNPJ Pl, Planos P "
                                       "WHERE F.entCodigo = Pl.entCodigo AND F.funCGC = Pl.funCGC AND P.entCodigo = Pl.entCodigo "
                                       "AND P.plnCodigo = Pl.plnCodigo AND F.entCodigo = :Entidade AND P.TPCODIGO = :TPCODIGO"),
                        paramsFundosRentab(empresa, tpCodigo))
                   .toInt() > 0;
    // From April 2009 a fund counts only when CNPJFie lists it for the company group under the
    // same type as its plan.
    return c.scalar(QStringLiteral("SELECT COUNT(*) as Codigo FROM PLANOSCNPJ Pl, Planos P, CNPJFie C "
                                   "WHERE Pl.Entcodigo = P.entCodigo AND Pl.plncodigo = P.plnCodigo AND P.entCodigo = :Entidade "
                                   "AND Left(C.Entcodigo, 5) = :Grupo AND C.cnpjfundo = Pl.FUNCGC "
                                   "AND P.TPCODIGO = :TPCODIGO AND C.TPCODIGO = :TPCODIGO"),
                    paramsFundosRentab(empresa, tpCodigo))
               .toInt() > 0;
}

QStringList FundosRentab(db::Connection &c, const QString &empresa, const QDate &mes, int tpCodigo)
{
    QString sql = QStringLiteral("SELECT DISTINCT Pl.funcgc FROM PLANOSCNPJ Pl, Planos P WHERE Pl.Entcodigo = P.entCodigo "
                                 "AND Pl.plncodigo = P.plnCodigo AND P.entCodigo = :Entidade AND P.TPCODIGO = :TPCODIGO");
    // Before April 2009, any fund linked to a plan of the type is listed; DISTINCT collapses a
    // fund linked to several plans.
    if (RentabPeloRegistroFundos(mes))
        sql += QStringLiteral(" AND Pl.funcgc IN (SELECT C.cnpjFundo FROM CNPJFie C WHERE Left(C.Entcodigo, 5) = :Grupo)");
    sql += QStringLiteral(" ORDER BY Pl.funcgc");
    QStringList l;
    const db::Rows r = c.select(sql, paramsFundosRentab(empresa, tpCodigo));
    for (const auto &row : r.rows)
        l << row[0].toString();
    return l;
}

std::optional<ValoresRentab> LeRentab(db::Connection &c, const ChaveRentab &k)
{
    QStringList cols;
    for (const char *col : kColunasRentab)
        cols << QLatin1String(col);
    const db::Rows r = c.select(QStringLiteral("SELECT %1 FROM PGBLRent").arg(cols.join(QStringLiteral(", "))) + kOndeRentab,
                                paramsRentab(k));
    if (r.isEmpty())
        return std::nullopt;
    const QList<QVariant> &row = r.rows.first();
    ValoresRentab v;
    QVariant *destinos[] = {&v.valorPL, &v.qtdCotas, &v.valorCota, &v.qtdCotasResg, &v.rentabAno, &v.rentabMes, &v.codCetip, &v.taxa};
    // Columns are copied in kColunasRentab order, and null columns stay as invalid QVariants.
    for (int i = 0; i < 8; ++i)
        *destinos[i] = row[i].isNull() ? QVariant() : row[i];
    return v;
}

void GravaRentab(db::Connection &c, const ChaveRentab &k, const ValoresRentab &v)
{
    // A fund is required before any statement runs.
    if (k.fundo.isEmpty())
        throw EQorError(QString::fromUtf8(kMsgRentabSemFundo));
    db::ParamList p = paramsRentab(k);
    // The CETIP code is trimmed and uppercased (" ab12 " becomes "AB12"); a blank code is stored
    // as null.
    const QVariant cetip = v.codCetip.isNull() || v.codCetip.toString().trimmed().isEmpty()
                               ? QVariant()
                               : QVariant(v.codCetip.toString().trimmed().toUpper());
    const QVariant valores[] = {v.valorPL, v.qtdCotas, v.valorCota, v.qtdCotasResg, v.rentabAno, v.rentabMes, cetip, v.taxa};
    QStringList marcas;
    for (int i = 0; i < 8; ++i) {
        const QString nome = QLatin1String(kColunasRentab[i]);
        marcas << QLatin1Char(':') + nome;
        p << db::Param(nome, i == 6 ? ftString : ftFloat, valores[i]);
    }
    // The delete and the insert share one transaction committed only after both, so the row is
    // replaced instead of duplicated.
    db::Transaction t(c);
    // The delete gets the five key parameters alone, not p, which also carries the eight value
    // parameters.
    c.execute(QStringLiteral("DELETE FROM PGBLRent") + kOndeRentab, paramsRentab(k));
    // pbrtTIPO repeats the quadro id for the statements that still test it.
    c.execute(QStringLiteral("INSERT INTO PGBLRent (entCodigo, mrfMesAno, funCGC, QuaID, tpCodigo, pbrtTIPO, %1) "
                             "VALUES (:entCodigo, :mrfMesAno, :funCGC, :QuaID, :tpCodigo, :QuaID, %2)")
                  .arg(QString::fromLatin1("pbrtValorPatrLiq, pbrtQtdCotas, pbrtValorCota, pbrtQtdCotasResg, pbrtRentabAno, "
                                           "pbrtRentabMes, pbrtCodCetip, pbrtTaxaIndexadoraPlano"),
                       marcas.join(QStringLiteral(", "))),
              p);
    t.commit();
}

void ExcluiRentab(db::Connection &c, const ChaveRentab &k)
{
    c.execute(QStringLiteral("DELETE FROM PGBLRent") + kOndeRentab, paramsRentab(k));
}

FundoCotas LeFundoCotas(db::Connection &c, const QString &empresa, const QString &fundo, int tpCodigo)
{
    const db::Rows r = c.select(QStringLiteral("SELECT CNFFUNDOCOTAS, CNFMNEMONICO FROM CNPJFIE WHERE Left(ENTCODIGO, 5) = :Grupo "
                                               "AND CNPJFUNDO = :Fundo AND TPCODIGO = :TPCODIGO"),
                                {db::Param(QStringLiteral("Grupo"), ftString, empresa.left(5)),
                                 db::Param(QStringLiteral("Fundo"), ftString, fundo),
                                 db::Param(QStringLiteral("TPCODIGO"), ftInteger, tpCodigo)});
    FundoCotas f;
    // A missing register row, or a flag other than "S", shows "FIC: NÃO"; the mnemonic stays empty
    // when the row or its column is missing.
    const bool fic = !r.isEmpty() && r.value(0, 0).toString() == QLatin1String("S");
    f.fic = fic ? QStringLiteral("FIC: SIM") : QStringLiteral("FIC: NÃO");
    if (!r.isEmpty() && !r.value(0, 1).isNull())
        f.mnemonico = QStringLiteral("Mnemônico: ") + r.value(0, 1).toString();
    return f;
}

BloqueioFechamento BloqueioRentab(int quaID, const QDate &mes, bool todosVazios, const QString &textoPL,
                                  const QString &textoCetip)
{
    // All-empty entries before April 2009 never block, and after that only quadros 49A and 49B are
    // checked.
    if (todosVazios && !RentabPeloRegistroFundos(mes))
        return {};
    if (quaID != kQuadro49A && quaID != kQuadro49B)
        return {};
    const QString pl = textoPL.trimmed();
    if (pl.isEmpty())
        return {CampoRentab::ValorPL, QString::fromUtf8(kMsgRentabSemPL)};
    bool ok = false;
    QString numero = pl;
    // The text is read in Brazilian format: "1.234,56" becomes "1234.56". Text that does not parse
    // leaves ok false, so it is not refused as zero, while "0,00" is.
    numero.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    const double valor = numero.toDouble(&ok);
    if (ok && valor == 0.0)
        return {CampoRentab::ValorPL, QString::fromUtf8(kMsgRentabPLZero)};
    // The CETIP code is demanded only up to March 2009.
    if (textoCetip.trimmed().isEmpty() && !RentabPeloRegistroFundos(mes))
        return {CampoRentab::Cetip, QString::fromUtf8(kMsgRentabSemCetip)};
    return {};
}

} // namespace qor::previdencia
