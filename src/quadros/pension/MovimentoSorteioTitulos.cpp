/*
 * Loads and saves a company's monthly draw figures as a grid of twelve lines by six cell texts.
 * Line k (1 to 12) is stored as mstID k+1, takes its modality from (k-1)/3 and its payment type
 * from (k-1)%3, and those texts are written with each row. The same parser, numero, serves both
 * the single-cell check and the save, so a text the dialog accepts is one the save can store.
 * Saving converts every cell before it writes, then deletes the month's rows and inserts each line
 * that has any value inside one immediate transaction.
 */
#include "quadros/pension/MovimentoSorteioTitulos.h"

#include "framework/Global.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace qor::previdencia {

namespace {

// Stored column names in grid column order; the first three are counts bound as integers and the
// last three are amounts bound as floats.
const char *const kColunasMovSorteio[kColunasSorteio] = {"mstNSRaSeremContemplados", "mstNSRContemplados", "mstNSP",
                                               "mstMEstimadorTitNVendido", "mstUValPremioSorteio",
                                               "mstODesvPadPremioSorteio"};

// Blank: nothing; otherwise the number, or nothing-and-false for a bad text.
std::optional<double> numero(const QString &texto, bool &ok)
{
    // ok starts true, so a blank text reports success with no value; only a text the C locale
    // cannot read, or an infinite or NaN result, sets it false.
    ok = true;
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The user's thousands separator is dropped only when a decimal comma
    // follows it, so "1.5" keeps its point as the decimal sign.
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));
    // Example: "1.234,5" contains a comma, so it loses its point and becomes "1234.5", which reads
    // as 1234.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The C locale is used so that, after this normalisation, the result does not depend on the
    // user's locale.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) {
        ok = false;
        return std::nullopt;
    }
    return v;
}

} // namespace

QString TipoPlanoSorteio(int k)
{
    // The payment type cycles with every line: k=1 gives "Pagamento Único", k=2 "Pagamento
    // Mensal", k=3 "Pagamento Periódico", and k=4 starts again at "Pagamento Único".
    switch ((k - 1) % 3) {
    case 0:
        return QStringLiteral("Pagamento Único");
    case 1:
        return QStringLiteral("Pagamento Mensal");
    default:
        return QStringLiteral("Pagamento Periódico");
    }
}

QString ModalidadeSorteio(int k)
{
    static const char *const m[] = {"Tradicional", "Programada", "Popular", "Incentivo"};
    // The modality changes every three lines; for k=7, (7-1)/3=2 gives "Popular". qBound keeps the
    // index within the four names for any k outside 1 to 12.
    return QLatin1String(m[qBound(0, (k - 1) / 3, 3)]);
}

TabelaSorteios CarregaSorteios(db::Connection &c, const QString &empresa, const QDate &mes)
{
    TabelaSorteios t;
    // Twelve lines of six empty texts are built first, so a line with no stored row, or a Null
    // column, comes back as empty cells.
    for (int k = 0; k < kLinhasSorteio; ++k)
        t << QStringList(kColunasSorteio, QString());
    const db::Rows r = c.select(
        QStringLiteral("SELECT mstID, mstNSRaSeremContemplados, mstNSRContemplados, mstNSP, mstMEstimadorTitNVendido, "
                       "mstUValPremioSorteio, mstODesvPadPremioSorteio FROM MovimentoSorteiosTitulos "
                       "WHERE mrfmesano = :mrfmesano AND entcodigo = :entcodigo ORDER BY mstID"),
        {db::Param(QStringLiteral("mrfmesano"), ftDateTime, mes), db::Param(QStringLiteral("entcodigo"), ftString, empresa)});
    const QLocale local;
    for (const auto &row : r.rows) {
        // mstID 2 maps to line index 0 and mstID 13 to index 11; rows whose id falls outside 2 to
        // 13 are skipped.
        const int linha = row[0].toInt() - 2;
        if (linha < 0 || linha >= kLinhasSorteio)
            continue;
        for (int col = 0; col < kColunasSorteio; ++col) {
            const QVariant v = row[col + 1];
            if (v.isNull())
                continue;
            // Counts are shown as whole numbers, and amounts in the user's locale with up to 15
            // significant digits, so a stored double shows without visible rounding.
            t[linha][col] = col < 3 ? QString::number(v.toLongLong()) : local.toString(v.toDouble(), 'g', 15);
        }
    }
    return t;
}

void ValidaCelulaSorteio(int coluna, const QString &texto)
{
    bool ok = false;
    const std::optional<double> v = numero(texto, ok);
    // A blank cell passes. In columns 0 to 2 a value must be whole and at most 2147483647 in
    // magnitude, so 3.5 or 3000000000 there throws.
    if (!ok || (v && coluna < 3 && (std::floor(*v) != *v || std::fabs(*v) > 2147483647.0)))
        throw EQorError(QStringLiteral("Valor inválido"));
}

void GravaSorteios(db::Connection &c, const QString &empresa, const QDate &mes, const TabelaSorteios &tabela)
{
    // Every cell converts before anything is written.
    QList<QList<QVariant>> valores;
    // value() answers an empty list or an empty text for a missing line or cell, so a short table
    // converts to Null rather than failing.
    for (int k = 0; k < kLinhasSorteio; ++k) {
        const QStringList linha = tabela.value(k);
        QList<QVariant> vs;
        for (int col = 0; col < kColunasSorteio; ++col) {
            const QString texto = linha.value(col);
            try {
                ValidaCelulaSorteio(col, texto);
            } catch (const EQorError &) {
                // The bare error is replaced by one that names the text, the 1-based line with its
                // modality and payment type, and the 1-based column.
                throw EQorError(QStringLiteral("Valor inválido: \"%1\" na linha %2 (%3 - %4), coluna %5.")
                                    .arg(texto, QString::number(k + 1), ModalidadeSorteio(k + 1), TipoPlanoSorteio(k + 1),
                                         QString::number(col + 1)));
            }
            bool ok = false;
            const std::optional<double> v = numero(texto, ok);
            // Counts have already been checked as whole, so the cast to qint64 loses nothing.
            // Amounts stay double and blanks become Null.
            vs << (v ? (col < 3 ? QVariant(qint64(*v)) : QVariant(*v)) : QVariant());
        }
        valores << vs;
    }
    const db::ParamList chave = {db::Param(QStringLiteral("mrfmesano"), ftDateTime, mes),
                                 db::Param(QStringLiteral("entcodigo"), ftString, empresa)};
    // The delete and the inserts take effect together at t.commit(); an exception from any execute
    // leaves that commit unreached.
    db::Transaction t(c, db::TransactionMode::Immediate);
    c.execute(QStringLiteral("DELETE FROM MovimentoSorteiosTitulos WHERE mrfmesano = :mrfmesano AND entcodigo = :entcodigo"), chave);
    for (int k = 0; k < kLinhasSorteio; ++k) {
        // A line whose six values are all Null gets no row, so clearing every cell of a line
        // removes it from the month.
        bool algum = false;
        for (const QVariant &v : valores[k])
            algum = algum || !v.isNull();
        if (!algum)
            continue;
        db::ParamList p = chave;
        // Index k is stored as mstID k+2 with the texts of line k+1; for example, index 0 gives
        // mstID 2 with "Tradicional" and "Pagamento Único".
        p << db::Param(QStringLiteral("mstID"), db::FieldType::Integer, k + 2)
          << db::Param(QStringLiteral("modalidade"), ftString, ModalidadeSorteio(k + 1))
          << db::Param(QStringLiteral("tipo"), ftString, TipoPlanoSorteio(k + 1));
        QStringList colunas, marcas;
        for (int col = 0; col < kColunasSorteio; ++col) {
            colunas << QLatin1String(kColunasMovSorteio[col]);
            marcas << QStringLiteral(":v%1").arg(col);
            // Parameters v0 to v5 bind the converted values, so an empty cell in a line that has
            // other values is stored as Null.
            p << db::Param(QStringLiteral("v%1").arg(col), col < 3 ? db::FieldType::Integer : db::FieldType::Float, valores[k][col]);
        }
        c.execute(QStringLiteral("INSERT INTO MovimentoSorteiosTitulos (entcodigo, mrfmesano, mstID, mstmodelidadeplano, "
                                 "msttipoplano, %1) VALUES (:entcodigo, :mrfmesano, :mstID, :modalidade, :tipo, %2)")
                      .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  p);
    }
    t.commit();
}

} // namespace qor::previdencia
