/*
 * Reads and writes quadro 22PN: the field rows in force for the month with their stored values,
 * two computed fields, and a justification text per field. LinhasPassivoNaoOperacional lists the
 * rows and, for the computed fields, calls CalculaCampoPassivo and stores its result through
 * GravaValorBalanco. A justification is read by AbreJustificativa, which creates the field's row
 * in PassivoNaoOperacional when it is missing. GravaJustificativa only updates that row, so it
 * needs AbreJustificativa to have run first for the field. Writes go through ExigeMesAberto before
 * they touch a table.
 */
#include "quadros/accounting/PassivoNaoOperacional.h"

#include "framework/QuadroCampos.h"

#include <optional>

namespace qor::contabil {

namespace {

// The key of a field's value. CalculaCampoPassivo also uses it to read fields other than the one
// computed.
db::ParamList chave(const QString &empresa, const QDate &mes, int cmpID)
{
    return {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
            db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes),
            db::Param(QStringLiteral("cmpID"), db::FieldType::Integer, cmpID)};
}

// The only two computed fields, and the only IDs for which CalculaCampoPassivo queries anything.
bool calculado(int cmpID) { return cmpID == 6524 || cmpID == 6525; }

} // namespace

QString TituloComPontos(const QString &titulo)
{
    // Pads the title to 122 characters with no more than 120 dots. A 30-character title gets 92
    // dots. A 1-character title gets 120 (121 in all), an empty one 120, and one of 122 or more
    // none.
    const int pontos = qBound(0, 122 - int(titulo.size()), 120);
    return titulo + QString(pontos, QLatin1Char('.'));
}

double CalculaCampoPassivo(db::Connection &c, const QString &empresa, const QDate &mes, int cmpID)
{
    if (!calculado(cmpID))
        return 0;
    // Sums vdrValor across every situation of the field, with no valSituPlano filter. The 0 given
    // to Nz makes a field with no rows count as zero.
    auto v = [&](int campo) {
        return c.scalar(QStringLiteral("SELECT Nz(SUM(vdrValor), 0) FROM ValoresBalanDemon WHERE entCodigo = :entCodigo "
                                       "AND mrfMesAno = :mrfMesAno AND cmpID = :cmpID"),
                        chave(empresa, mes, campo))
            .toDouble();
    };
    const double soma = v(3333) + v(6151);
    // With 3333 = 100, 6151 = 50 and 1600 = 400, field 6524 is 150 and field 6525 is 250.
    return cmpID == 6524 ? soma : v(1600) - soma;
}

QList<LinhaPassivo> LinhasPassivoNaoOperacional(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // The LEFT JOIN keeps fields that have no stored value, which come back with a Null value.
    // Only situation 'N' values are shown. A field's version must equal the market version of the
    // quadro in force, and a Null version matches only a Null version.
    const db::Rows r = c.select(
        QStringLiteral("SELECT D.cmpID, D.cmpTitulo, D.cmpHelpText, D.CmpComum, V.vdrValor, D.cmpNome FROM (bib_DefCampos D "
                       "INNER JOIN VigenciaCampos VC ON VC.cmpID = D.cmpID) "
                       "LEFT JOIN (SELECT cmpID, vdrValor FROM ValoresBalanDemon WHERE entCodigo = :entCodigo "
                       "AND mrfMesAno = :mrfMesAno AND valSituPlano = 'N') V ON V.cmpID = D.cmpID "
                       "WHERE D.quaID = :quaID AND VC.vgcInicioVigencia <= :mrfMesAno AND VC.vgcFimVigencia >= :mrfMesAno "
                       "AND EXISTS (SELECT * FROM QuadrosMercado QM WHERE QM.quaID = :quaID "
                       "AND QM.quaInicioVigencia <= :mrfMesAno AND QM.quaFimVigencia >= :mrfMesAno "
                       "AND (QM.vpcVersao = D.vpcVersao OR (QM.vpcVersao IS NULL AND D.vpcVersao IS NULL))) "
                       "ORDER BY VC.cmpNumero"),
        {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
         db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes),
         db::Param(QStringLiteral("quaID"), db::FieldType::Integer, kQuadroPassivoNaoOp)});
    QList<LinhaPassivo> l;
    for (int i = 0; i < r.count(); ++i) {
        LinhaPassivo x;
        x.cmpID = r.value(i, 0).toInt();
        x.cmpNome = r.value(i, 5).toString();
        x.tituloCampo = r.value(i, 1).toString();
        x.titulo = TituloComPontos(x.tituloCampo);
        x.helpText = r.value(i, 2).toString().trimmed();
        x.justifica = r.value(i, 3).toInt() != 0;
        x.calculado = calculado(x.cmpID);
        const QVariant v = r.value(i, 4);
        // A Null stays Null, so an empty cell differs from zero. Any other value is turned into a
        // double.
        x.valor = v.isNull() ? QVariant() : QVariant(v.toDouble());
        // Listing therefore writes to ValoresBalanDemon, and it goes through the open-month check
        // of GravaValorBalanco for every computed field.
        if (x.calculado) {
            // Computed at every showing and written at once.
            const double calc = CalculaCampoPassivo(c, empresa, mes, x.cmpID);
            GravaValorBalanco(c, empresa, mes, x.cmpID, calc);
            x.valor = calc;
        }
        l.append(x);
    }
    return l;
}

void GravaValorBalanco(db::Connection &c, const QString &empresa, const QDate &mes, int cmpID, double valor)
{
    // Opens its own transaction only when none is active. Inside a caller's transaction the write
    // joins it, and the commit is left to the caller.
    std::optional<db::Transaction> t;
    if (!c.inTransaction())
        t.emplace(c);
    ExigeMesAberto(c, empresa, mes);
    db::ParamList p = chave(empresa, mes, cmpID);
    // The existence test looks at any situation. The UPDATE then changes every situation's row of
    // the field, and an INSERT happens only when the field has no row at all.
    const bool existe = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ValoresBalanDemon WHERE entCodigo = :entCodigo "
                                                "AND mrfMesAno = :mrfMesAno AND cmpID = :cmpID"),
                                 p)
                            .toInt()
        > 0;
    p.append(db::Param(QStringLiteral("vdrValor"), db::FieldType::Float, valor));
    if (existe)
        c.execute(QStringLiteral("UPDATE ValoresBalanDemon SET vdrValor = :vdrValor WHERE entCodigo = :entCodigo "
                                 "AND mrfMesAno = :mrfMesAno AND cmpID = :cmpID"),
                  p);
    else
        c.execute(QStringLiteral("INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, cmpID, valSituPlano, vdrValor) "
                                 "VALUES (:entCodigo, :mrfMesAno, :cmpID, 'N', :vdrValor)"),
                  p);
    if (t)
        t->commit();
}

// An existing row returns its text, which is empty when the column is Null. Otherwise the month is
// checked and a row without text is inserted, so a later GravaJustificativa has a row to update.
QString AbreJustificativa(db::Connection &c, const QString &empresa, const QDate &mes, int cmpID)
{
    const db::ParamList p = chave(empresa, mes, cmpID);
    const db::Rows r = c.select(QStringLiteral("SELECT PnoJustificativa FROM PassivoNaoOperacional WHERE ENTCODIGO = :entCodigo "
                                               "AND MRFMESANO = :mrfMesAno AND CMPID = :cmpID"),
                                p);
    if (r.count() > 0)
        return r.value(0, 0).toString();
    ExigeMesAberto(c, empresa, mes);
    c.execute(QStringLiteral("INSERT INTO PassivoNaoOperacional (ENTCODIGO, MRFMESANO, CMPID) VALUES (:entCodigo, :mrfMesAno, :cmpID)"),
              p);
    return {};
}

// An UPDATE only: for a field whose row AbreJustificativa never created, it changes nothing. The
// text binds as Memo, so its length is not limited to a short string type.
void GravaJustificativa(db::Connection &c, const QString &empresa, const QDate &mes, int cmpID, const QString &texto)
{
    db::ParamList p = chave(empresa, mes, cmpID);
    p.append(db::Param(QStringLiteral("texto"), db::FieldType::Memo, texto));
    ExigeMesAberto(c, empresa, mes);
    c.execute(QStringLiteral("UPDATE PassivoNaoOperacional SET PnoJustificativa = :texto WHERE ENTCODIGO = :entCodigo "
                             "AND MRFMESANO = :mrfMesAno AND CMPID = :cmpID"),
              p);
}

} // namespace qor::contabil
