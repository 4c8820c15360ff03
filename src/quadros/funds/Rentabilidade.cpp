/*
 * Supplies the patrimony dialog: the fund CNPJs to offer, a fund's quota flag and mnemonic, the
 * statement for the quadro's rows, and the conversion of typed texts to numbers. FundosPatrimonio
 * chooses funds by their validity interval before InicioOperacaoFundos, and by the month's
 * OperacaoFundos rows from then on. Unless the rows are only being viewed, it also drops funds
 * that already have a row in the quadro.
 */
#include "quadros/funds/Rentabilidade.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "quadros/assets/Bens.h"
#include "quadros/funds/AtivosFundos.h"

namespace qor::fundos {

QStringList FundosPatrimonio(db::Connection &c, const QString &empresa, const QDate &mes, int quadro, UsoFundos uso,
                             const QString &fundoDaLinha)
{
    // The registry is matched on the first five characters of the company code.
    QString sql = QStringLiteral("SELECT DISTINCT C.cnpjFundo FROM CNPJFIE AS C WHERE C.Entcodigo = Left(:e, 5)");
    if (mes < InicioOperacaoFundos())
        sql += QStringLiteral(" AND C.cnfInicioVigencia <= :m AND C.cnfFimVigencia >= :m");
    else
        sql += QStringLiteral(" AND C.cnpjFundo IN (SELECT O.funcgc FROM OperacaoFundos AS O WHERE O.entcodigo = :e "
                              "AND O.mrfmesano = :m)");
    db::ParamList p{db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes)};
    // Inclusao drops every fund that already has a row for this quadro and month. Alteracao drops
    // the same funds except the row's own, so an edited row can keep its fund. Example: funds A,
    // B, C with rows for A and B, editing A, gives A and C.
    if (uso != UsoFundos::Visualizacao) {
        sql += QStringLiteral(" AND C.cnpjFundo NOT IN (SELECT R.funCGC FROM RENTABILIDADEFUNDOS AS R WHERE R.QuaID = :q "
                              "AND R.entCodigo = :e AND R.mrfMesAno = :m");
        p << db::Param(QStringLiteral("q"), ftInteger, quadro);
        if (uso == UsoFundos::Alteracao) {
            sql += QStringLiteral(" AND R.funCGC <> :proprio");
            p << db::Param(QStringLiteral("proprio"), ftString, fundoDaLinha);
        }
        // Closes the NOT IN subquery. It is added after the optional :proprio condition so that
        // condition stays inside the subquery.
        sql += QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY C.cnpjFundo");
    QStringList l;
    // Empty CNPJs are skipped.
    for (const auto &row : c.select(sql, p).rows)
        if (!row.value(0).toString().isEmpty())
            l << row.value(0).toString();
    l.removeDuplicates();
    return l;
}

DadosFundoFIE DadosFundo(db::Connection &c, const QString &empresa, const QString &fundo)
{
    const db::Rows r = c.select(QStringLiteral("SELECT cnfFundoCotas, CNFMNEMONICO FROM CNPJFIE WHERE Entcodigo = Left(:e, 5) "
                                               "AND cnpjFundo = :f"),
                                {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("f"), ftString, fundo)});
    DadosFundoFIE d;
    // With no registry row, the defaults are returned: not a fund of quotas, no mnemonic. With
    // several rows, only the first is read.
    if (r.count() == 0)
        return d;
    // The fund counts as a fund of quotas only when the trimmed flag equals S in any case. "s "
    // counts; "N" or null does not.
    d.fundoCotas = r.value(0, 0).toString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    d.mnemonico = r.value(0, 1).toString();
    return d;
}

QString SqlPatrimonio()
{
    return QStringLiteral("SELECT entCodigo, mrfMesAno, funCGC, QuaID, rtfnRentabAno, rtfnRentabMes, rtfnValorPatrLiq, rtfnQtdCotas, "
                          "rtfnValorCota, rtfnQtdCotasResg, rtfnTaxaIndexadoraPlano FROM RENTABILIDADEFUNDOS "
                          "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND QuaID = :QuaID ORDER BY funCGC");
}

namespace {

// Stored as typed, every decimal kept.
QVariant numeroDigitado(const QString &texto, const QString &titulo)
{
    // Blank text becomes an invalid QVariant, which is a null value, without being parsed.
    if (texto.trimmed().isEmpty())
        return QVariant();
    double v = 0;
    // The message names the raw text and the field title.
    if (!ativos::LeNumero(texto, &v))
        throw EQorError(QStringLiteral("O valor \"%1\" do campo \"%2\" não é um número válido.").arg(texto, titulo));
    return v;
}

} // namespace

// Fields are converted in dialog order, so the first text that fails stops the conversion and its
// field is named.
ValoresConvertidos ConvertePatrimonio(const ValoresPatrimonio &v)
{
    ValoresConvertidos c;
    c.valorPL = numeroDigitado(v.valorPL, QStringLiteral("Valor do PL"));
    c.qtdCotas = numeroDigitado(v.qtdCotas, QStringLiteral("Quantidade de Cotas"));
    c.valorCota = numeroDigitado(v.valorCota, QStringLiteral("Valor da Cota"));
    c.qtdCotasResgatadas = numeroDigitado(v.qtdCotasResgatadas, QStringLiteral("Cotas Resgatadas"));
    c.rentabMes = numeroDigitado(v.rentabMes, QStringLiteral("Rentabilidade no mês"));
    c.rentabAno = numeroDigitado(v.rentabAno, QStringLiteral("Rentabilidade no ano"));
    c.taxaAdministracao = numeroDigitado(v.taxaAdministracao, QStringLiteral("Taxa de Administração"));
    return c;
}

} // namespace qor::fundos
