/*
 * Numbering of region rows and the company's DPVAT ombudsman process, stored as ProcessosZORPA
 * rows with tprid 2. Process number, date and cabinet letter are checked by VerificaProcessoDPVAT,
 * in that order. GravaProcessoDPVAT either gives the process up, keeping a row that other months
 * still tick unless told otherwise, or checks the values and then updates the existing row or
 * inserts a new one. The lookup that chooses between update and insert runs inside the same
 * TransacaoPropria as the write.
 */
#include "registration/Regioes.h"

#include "registration/Ouvidorias.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor::cadastro {

int ProximoRgoID(db::Connection &c)
{
    // The maximum is taken over every row of the table, with no company or month filter. An empty
    // table gives NULL and so 1; a maximum of 7 gives 8.
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(rgoID) AS ultimoID FROM regioes"));
    return v.isNull() ? 1 : v.toInt() + 1;
}

// Exactly 20 characters, with 1-based positions 6 '.', 13 '/' and 18 '-' and a digit everywhere
// else, as in "12345.123456/1234-12". The blank mask text fails, because it holds spaces.
bool ProcessoValido(const QString &numero)
{
    if (numero.size() != 20)
        return false;
    for (int i = 0; i < numero.size(); ++i) {
        const int pos = i + 1;
        const QChar ch = numero.at(i);
        if (pos == 6) {
            if (ch != QLatin1Char('.'))
                return false;
        } else if (pos == 13) {
            if (ch != QLatin1Char('/'))
                return false;
        } else if (pos == 18) {
            if (ch != QLatin1Char('-'))
                return false;
        } else if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))) {
            return false;
        }
    }
    return true;
}

bool CartaValida(const QString &carta)
{
    // The emptiness and "/" tests use the trimmed text, so the blank mask "     /  " trims to "/"
    // and is refused.
    const QString t = carta.trimmed();
    if (t.isEmpty() || t == QLatin1String("/"))
        return false;
    // This loop runs over the untrimmed text, so any space fails. Only digits and slashes pass,
    // wherever the slash stands.
    for (const QChar ch : carta)
        if (ch != QLatin1Char('/') && !(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            return false;
    return true;
}

namespace {
QDate dataDoTexto(const QString &t)
{
    // An impossible day or a text in another layout gives an invalid QDate.
    return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
} // namespace

// The first failing check wins; the date is only checked once the number is valid.
QString VerificaProcessoDPVAT(const QString &numero, const QString &dataTexto, const QString &carta)
{
    if (!ProcessoValido(numero))
        return QStringLiteral("Campo obrigatório com preenchimento inválido: \"Processo ZORPA Nº\".");
    if (!dataDoTexto(dataTexto).isValid())
        return QStringLiteral("Campo obrigatório com data inválida: \"Data\".");
    if (!CartaValida(carta))
        return QStringLiteral("Campo obrigatório com preenchimento inválido: \"Carta Gabinete\".");
    return QString();
}

ProcessoDPVAT LeProcessoDPVAT(db::Connection &c, const QString &empresa)
{
    ProcessoDPVAT p;
    db::Query q(&c);
    // The lookup is by company only, with no month, so one process serves every month of the
    // company. Without a row, existe stays false and the other fields keep their defaults.
    q.setSql(QStringLiteral("SELECT * FROM ProcessosZORPA WHERE tprid = 2 AND entcodigo = :entidade"));
    q.setParam(QStringLiteral("entidade"), empresa, ftString);
    q.open();
    if (!q.isEmpty()) {
        p.existe = true;
        p.prcID = q.value(QStringLiteral("prcID")).toInt();
        p.numero = q.value(QStringLiteral("prcNumProcesso")).toString();
        p.carta = q.value(QStringLiteral("prcCartaGabinete")).toString();
        p.data = q.value(QStringLiteral("prcDataProcesso")).toDate();
    }
    return p;
}

bool ProcessoDPVATCompartilhado(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Without a process row nothing is shared, and Entidades is not read.
    if (!LeProcessoDPVAT(c, empresa).existe)
        return false;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades WHERE entCodigo = :entCodigo AND mrfMesAno <> :mrfMesAno "
                                   "AND entOuvDPVAT <> 0"),
                    chaveEmpresaMes(empresa, mes))
               .toInt()
        > 0;
}

void GravaProcessoDPVAT(db::Connection &c, const QString &empresa, const QDate &mes, bool marcado, const QString &numero,
                        const QString &dataTexto, const QString &carta, bool excluiCompartilhado)
{
    const db::Param pEmp(QStringLiteral("entidade"), ftString, empresa);
    if (!marcado) {
        // A row that other months still tick is kept untouched unless the caller passes
        // excluiCompartilhado.
        if (!excluiCompartilhado && ProcessoDPVATCompartilhado(c, empresa, mes))
            return;
        // Only the row this month wrote, unless the user gave the process up
        // for every month (or the rows keep no month).
        if (excluiCompartilhado || !ProcessosTemMes(c))
            c.execute(QStringLiteral("DELETE FROM ProcessosZORPA WHERE tprid = 2 AND entcodigo = :entidade"), {pEmp});
        else
            c.execute(QStringLiteral("DELETE FROM ProcessosZORPA WHERE tprid = 2 AND entcodigo = :entidade AND mrfmesano = :mes"),
                      {pEmp, db::Param(QStringLiteral("mes"), ftDateTime, mes)});
        return;
    }
    // The check throws before the transaction starts, so invalid values write nothing.
    const QString erro = VerificaProcessoDPVAT(numero, dataTexto, carta);
    if (!erro.isEmpty())
        throw EQorError(erro);
    const db::ParamList p = {pEmp,
                             db::Param(QStringLiteral("numero"), ftString, numero),
                             db::Param(QStringLiteral("carta"), ftString, carta),
                             db::Param(QStringLiteral("data"), ftDateTime, dataDoTexto(dataTexto)),
                             db::Param(QStringLiteral("mes"), ftDateTime, mes)};
    TransacaoPropria t(c);
    // Read inside the transaction, so the choice between update and insert matches the state the
    // write sees.
    const ProcessoDPVAT atual = LeProcessoDPVAT(c, empresa);
    if (atual.existe) {
        // The update matches on company and type only, so every such row of the company gets the
        // new values whatever its month.
        c.execute(QStringLiteral("UPDATE ProcessosZORPA SET prcNumProcesso = :numero, prcCartaGabinete = :carta, "
                                 "prcDataProcesso = :data WHERE tprid = 2 AND entcodigo = :entidade"),
                  p);
    } else {
        // Older databases keep no month on the process rows.
        const QDate d = dataDoTexto(dataTexto);
        // An invalid date would be stored as NULL.
        InsereProcesso(c, empresa, mes, 2, numero, carta, d.isValid() ? QVariant(d) : QVariant());
    }
    t.commit();
}

} // namespace qor::cadastro
