/*
 * Keeps each ceding company's movement of premiums, commission and claims, with either one row per
 * cedente (MovRessegCedente) or one row per cedente and currency (MovRessegCedenteM), as
 * GeracaoQ100 chooses. The list functions feed the choosers and the period and message texts.
 * GravaMovimentoCedente validates a row and writes it inside one immediate transaction, deleting
 * the previous key first when editing. ExcluiMovimentoCedente removes one row by its key.
 */
#include "quadros/reinsurance/MovRessegCedente.h"

#include "framework/Global.h"

namespace qor::resseguro {

namespace {

// Null and whitespace-only text count as missing; 0 counts as a value.
bool semValor(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

QString TabelaQ100(GeracaoQ100 g)
{
    // Any value other than PorCedente selects the by-currency table.
    return g == GeracaoQ100::PorCedente ? QStringLiteral("MovRessegCedente") : QStringLiteral("MovRessegCedenteM");
}

QString SqlListaQ100(GeracaoQ100 g)
{
    // The by-currency query joins Moedas, so a row whose moeCodigo is not in Moedas is not listed.
    // Both lists sort by cedente name, and the by-currency list also sorts by symbol.
    if (g == GeracaoQ100::PorCedente)
        return QStringLiteral("SELECT mov.*, re.rssnome FROM MovRessegCedente mov, RessegZorpa re WHERE mov.entCodigo = :entCodigo "
                              "AND mov.mrfmesano = :mrfmesano AND re.rssid = mov.rssid ORDER BY re.rssnome");
    return QStringLiteral("SELECT mov.*, re.rssnome, md.moeSimbolo AS moeSimbolo FROM MovRessegCedenteM mov, RessegZorpa re, Moedas md "
                          "WHERE mov.entCodigo = :entCodigo AND mov.mrfmesano = :mrfmesano AND re.rssid = mov.rssid AND "
                          "mov.moeCodigo = md.moeCodigo ORDER BY re.rssnome, md.moeSimbolo");
}

QList<ItemMarcado> Cedentes(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Lists only companies that have an OperacaoResseguradoras row for the month, matched to
    // RessegZorpa by id and sorted by name.
    const db::Rows r = c.select(QStringLiteral("SELECT o.RSSID, rs.rssNome FROM OperacaoResseguradoras o, RessegZorpa rs WHERE "
                                               "o.entCodigo = :entCodigo AND o.mrfMesAno = :mrfMesAno AND o.RSSID = rs.rssID "
                                               "ORDER BY rs.rssNome"),
                                {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes)});
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

QList<ItemMarcado> MoedasComSimbolo(db::Connection &c)
{
    // Currencies without a symbol are left out; the order follows moeOrdem, then the symbol.
    const db::Rows r = c.select(QStringLiteral("SELECT moeCodigo, moeSimbolo FROM Moedas WHERE moeSimbolo IS NOT NULL ORDER BY moeOrdem, moeSimbolo"));
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

QString MensagemSemCedentes(GeracaoQ100 g, const QDate &mes)
{
    // By currency, from a fixed reference month onward, the message points to the companies
    // registry; otherwise it points to Quadro 1.
    if (g == GeracaoQ100::PorMoeda && mes >= QDate(2014, 5, 1))
        return QStringLiteral("Não foram selecionados as companhias no cadastro de Operação com Companhias.");
    return QStringLiteral("Não foram selecionados as companhias no Quadro 1 - Dados Cadastrais - Operação com Companhias.");
}

QString PeriodoTrimestre(const QDate &mes)
{
    const QString ano = QString::number(mes.year());
    // Only quarter-end months have a range. For example, month 6 gives "Período: Abril à Junho de
    // " followed by the year; any other month gives just "Período:".
    switch (mes.month()) {
    case 3: return QStringLiteral("Período: Janeiro à Março de ") + ano;
    case 6: return QStringLiteral("Período: Abril à Junho de ") + ano;
    case 9: return QStringLiteral("Período: Julho à Setembro de ") + ano;
    case 12: return QStringLiteral("Período: Outubro à Dezembro  de ") + ano;
    default: return QStringLiteral("Período:");
    }
}

void GravaMovimentoCedente(db::Connection &c, GeracaoQ100 g, const QString &empresa, const QDate &mes, const MovimentoCedente &m,
                           const MovimentoCedente *anterior)
{
    const bool porMoeda = g == GeracaoQ100::PorMoeda;
    // Required fields are checked in this order, before any query, and the first missing one
    // throws. The currency is required only in the by-currency mode.
    if (semValor(m.rssID))
        throw EQorError(QStringLiteral("O campo \"Cedente\" não foi preenchido."));
    if (porMoeda && semValor(m.moeda))
        throw EQorError(QStringLiteral("O campo \"Moeda\" não foi preenchido."));
    if (semValor(m.premios))
        throw EQorError(QStringLiteral("O campo \"Prêmios\" não foi preenchido."));
    if (semValor(m.comissao))
        throw EQorError(QStringLiteral("O campo \"Comissão\" não foi preenchido."));
    if (semValor(m.indenizacao))
        throw EQorError(QStringLiteral("O campo \"Indenização\" não foi preenchido."));
    const db::ParamList chaveMes = {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfmesano"), mes)};
    // The chosen cedente must be one the company operates with in the month; this is checked
    // before any write.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM OperacaoResseguradoras WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfmesano "
                                "AND RSSID = :rssid"),
                 chaveMes + db::ParamList{db::Param(QStringLiteral("rssid"), m.rssID.toInt())})
            .toInt()
        == 0)
        throw EQorError(QStringLiteral("A cedente escolhida não está entre as companhias com que a empresa opera neste mês."));
    const QString tabela = TabelaQ100(g);
    const QString chaveLinha = porMoeda ? QStringLiteral("rssid = :rssid AND moeCodigo = :moeda") : QStringLiteral("rssid = :rssid");
    db::Transaction t(c, db::TransactionMode::Immediate);
    // When editing, the old row is deleted first, so keeping the same key does not trip the
    // duplicate check below.
    if (anterior) {
        db::ParamList p = chaveMes;
        p << db::Param(QStringLiteral("rssid"), anterior->rssID.toInt()) << db::Param(QStringLiteral("moeda"), anterior->moeda);
        c.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND mrfmesano = :mrfmesano AND %2").arg(tabela, chaveLinha), p);
    }
    db::ParamList p = chaveMes;
    p << db::Param(QStringLiteral("rssid"), m.rssID.toInt()) << db::Param(QStringLiteral("moeda"), m.moeda);
    // A duplicate throws while the transaction is still uncommitted, so the earlier delete is not
    // committed either.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND mrfmesano = :mrfmesano AND %2").arg(tabela, chaveLinha), p)
            .toInt()
        > 0)
        throw EQorError(porMoeda ? QStringLiteral("Já existe movimentação desta cedente nesta moeda.")
                                 : QStringLiteral("Já existe movimentação desta cedente."));
    p << db::Param(QStringLiteral("premios"), m.premios.toDouble()) << db::Param(QStringLiteral("indenizacao"), m.indenizacao.toDouble())
      << db::Param(QStringLiteral("comissao"), m.comissao.toDouble());
    if (porMoeda)
        c.execute(QStringLiteral("INSERT INTO MovRessegCedenteM (Entcodigo, mrfmesano, Rssid, moeCodigo, MrcPremios, MrcIndenizacao, "
                                 "MrcComissao) VALUES (:entCodigo, :mrfmesano, :rssid, :moeda, :premios, :indenizacao, :comissao)"),
                  p);
    else
        c.execute(QStringLiteral("INSERT INTO MovRessegCedente (Entcodigo, mrfmesano, Rssid, MrcPremios, MrcIndenizacao, MrcComissao) "
                                 "VALUES (:entCodigo, :mrfmesano, :rssid, :premios, :indenizacao, :comissao)"),
                  p);
    t.commit();
}

// Deletes by key without checking that the row exists; moeda is used only in the by-currency mode.
void ExcluiMovimentoCedente(db::Connection &c, GeracaoQ100 g, const QString &empresa, const QDate &mes, int rssID, const QVariant &moeda)
{
    db::ParamList p = {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfmesano"), mes),
                       db::Param(QStringLiteral("rssid"), rssID)};
    if (g == GeracaoQ100::PorMoeda) {
        p << db::Param(QStringLiteral("moeda"), moeda);
        c.execute(QStringLiteral("DELETE FROM MovRessegCedenteM WHERE Entcodigo = :entCodigo AND mrfmesano = :mrfmesano AND "
                                 "Rssid = :rssid AND moeCodigo = :moeda"),
                  p);
    } else {
        c.execute(QStringLiteral("DELETE FROM MovRessegCedente WHERE Entcodigo = :entCodigo AND mrfmesano = :mrfmesano AND Rssid = :rssid"), p);
    }
}

} // namespace qor::resseguro
