/*
 * Creates a company's new reference month in the database. CriacaoMes::CriaMes checks the request
 * and, inside one transaction, inserts the month, the company row and person 0. When asked, it
 * then copies the ticked groups of the source month's data into the new month, following one of
 * two sequences chosen by the generation. Copy statements are text built by linhasCopia, either
 * for one table at a time (MontaCopiaTabela) or for several ticked boxes of one table as a single
 * statement (MontaCopiaCombinada), and they bind company, source month and new month as :Entidade,
 * :MesAno and :NovoMes. The filters that vary between steps (operation list, fund CNPJs, contract
 * ids, line keys) travel in the shared m_filtros, which each step sets before it copies, and some
 * copies are followed by deletes of expired assets.
 */
#include "app/months/CriaMes.h"

#include "app/months/Comum.h"
#include "platform/Savepoint.h"

#include <QRegularExpression>
#include <algorithm>

namespace qor::meses {

using db::FieldType;
using db::Param;
using db::ParamList;

// The operation codes of the fund boxes, already quoted as an SQL IN list. The text is also
// compared as a whole with the current operation list, which switches on the rules that apply only
// to fund copies: the CNPJ filter in linhasCopia and the expired-asset delete in limpaCopia.
const QString kListaFundos = QStringLiteral("'4','5','6','7','8','9','K','Z','X','V'");

// Asset codes that the expired-asset delete in MontaLimpezaVencidos leaves in place whatever their
// maturity date; the list is built once, at static initialisation.
const QStringList kCodigosIsentosVencimento = [] {
    QStringList l = {QStringLiteral("1189"), QStringLiteral("1190"), QStringLiteral("1191"),
                     QStringLiteral("1192"), QStringLiteral("2089"), QStringLiteral("2090"),
                     QStringLiteral("2101"), QStringLiteral("4406"), QStringLiteral("4407"),
                     QStringLiteral("4408"), QStringLiteral("4409"), QStringLiteral("4410"),
                     QStringLiteral("4421"), QStringLiteral("4422"), QStringLiteral("4423"),
                     QStringLiteral("4424"), QStringLiteral("4425"), QStringLiteral("4426"),
                     QStringLiteral("4457"), QStringLiteral("4458"), QStringLiteral("4752"),
                     QStringLiteral("5027"), QStringLiteral("5028"), QStringLiteral("5029"),
                     QStringLiteral("5038"), QStringLiteral("5061"), QStringLiteral("5062"),
                     QStringLiteral("5063"), QStringLiteral("5064"), QStringLiteral("5065"),
                     QStringLiteral("5066"), QStringLiteral("5067"), QStringLiteral("5071"),
                     QStringLiteral("5104"), QStringLiteral("5105"), QStringLiteral("5106"),
                     QStringLiteral("5107"), QStringLiteral("5108"), QStringLiteral("5115"),
                     QStringLiteral("5148"), QStringLiteral("5159"), QStringLiteral("5204"),
                     QStringLiteral("5205"), QStringLiteral("5206"), QStringLiteral("5207"),
                     QStringLiteral("5208"), QStringLiteral("5215")};
    // Adds the whole range 5300 to 5317, both ends included, which is 18 codes.
    for (int c = 5300; c <= 5317; ++c)
        l << QString::number(c);
    l << QStringLiteral("5320") << QStringLiteral("5321") << QStringLiteral("5324")
      << QStringLiteral("5325") << QStringLiteral("5326") << QStringLiteral("5338");
    return l;
}();

namespace {


// Formats a date as a Jet SQL literal, month first between hashes: 1 March 2024 gives
// #03/01/2024#. It is used where the new month is pasted into the statement text rather than
// bound.
QString dataJet(const QDate &d)
{
    return QLatin1Char('#') + d.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
}

// Quotes a value for pasting into SQL text, doubling each single quote so the literal cannot end
// early: O'Neil becomes 'O''Neil'.
QString aspas(const QString &s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Moves a date to the first of its month, so 2024-03-17 gives 2024-03-01. An invalid date stays
// invalid, so callers can still test isValid() on the result.
QDate primeiroDia(const QDate &d)
{
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

// Thresholds compared with the months: March 2017 blanks two director columns, April 2009 starts
// the fund CNPJ filter, new months strictly after January 2025 add a FIE asset delete, and a
// source month of July 2006 skips the participation copy.
const QDate kMarco2017(2017, 3, 1);
const QDate kAbril2009(2009, 4, 1);
const QDate kJaneiro2025(2025, 1, 1);
const QDate kJulho2006(2006, 7, 1);

} // namespace

namespace {

// The lines of one table copy; for a plain copy `inicioFiltros` gets the
// first line after the company and month condition (the box's own filters).
QStringList linhasCopia(const QStringList &colunas, const QString &tabela, const QString &alias,
                        const QString &tabelaRelacionada, const QDate &novoMes, const QString &colunasExcluidas,
                        const QString &tipoBem, const FiltrosCopia &f, int *inicioFiltros)
{
    // Excluded column names are comma separated; empty entries are dropped and blanks around each
    // name are trimmed before the names are compared with igual.
    QStringList excluidas;
    for (const QString &c : colunasExcluidas.split(QLatin1Char(','), Qt::SkipEmptyParts))
        excluidas << c.trimmed();
    auto excluida = [&](const QString &c) {
        for (const QString &e : excluidas)
            if (igual(e, c))
                return true;
        return false;
    };

    // Each flag switches on a rule tied to one table, so the column loop and the clauses below
    // serve every table.
    const bool segunda = f.geracao == Geracao::Segunda;
    const bool transferencia = igual(tabela, QStringLiteral("TransferenciasContratosResseguro"))
        || igual(tabela, QStringLiteral("TransferenciasContratosResseguroR"));
    // Second generation directors copied into March 2017 or later get NULL for the tenure start
    // and homologation type instead of the source values.
    const bool diretoresSemPosse = segunda && igual(tabela, QStringLiteral("Diretores"))
        && novoMes >= kMarco2017;

    QStringList ins, sel;
    // Builds the insert list and the select list in step, so the n-th inserted column always
    // receives the n-th selected expression. The month column becomes the bound :NovoMes, which is
    // what moves each copied row into the new month.
    for (const QString &col : colunas) {
        if (excluida(col))
            continue;
        ins << col;
        // Columns are qualified with the table name on a plain copy and with the alias when a
        // related table is named, because the related branches give the source table that alias in
        // their FROM.
        const QString qualificada = (tabelaRelacionada.isEmpty() ? tabela : alias) + QLatin1Char('.') + col;
        if (igual(col, QStringLiteral("mrfMesAno")))
            sel << QStringLiteral(":NovoMes");
        else if (transferencia && igual(col, QStringLiteral("mrfMesAnoOrigem")))
            sel << QStringLiteral(":NovoMes");
        else if (diretoresSemPosse
                 && (igual(col, QStringLiteral("dirInicioPosse"))
                     || igual(col, QStringLiteral("dirtipohomologacao"))))
            sel << QStringLiteral("NULL");
        else
            sel << qualificada;
    }
    const QString listaIns = ins.join(QStringLiteral(", "));
    const QString listaSel = sel.join(QStringLiteral(", "));

    QStringList l;
    const QString rel = tabelaRelacionada;
    // Contract child tables: a row is copied only when its contract is unfinished in the related
    // contract table for the same month and its id is in the list the caller put in f.contratos.
    // FROM names the source cx, so callers must pass cx as alias.
    if (igual(rel, QStringLiteral("ContratosResseguro")) || igual(rel, QStringLiteral("ContratosResseguroR"))) {
        l << QStringLiteral(" INSERT INTO ") + tabela + QLatin1Char('(') + listaIns + QLatin1Char(')')
          << QStringLiteral(" SELECT ") + listaSel
          << QStringLiteral(" FROM ") + tabela + QStringLiteral(" cx")
          << QStringLiteral(" WHERE ")
          << QStringLiteral("cx.entCodigo = :Entidade AND ")
          << QStringLiteral("cx.mrfMesAno = :MesAno AND ")
          << QStringLiteral("EXISTS (SELECT * FROM ") + rel + QStringLiteral(" c")
          << QStringLiteral("        WHERE cx.entCodigo = c.entCodigo AND ")
          << QStringLiteral("cx.mrfMesAno = c.mrfMesAno AND ")
          << QStringLiteral("cx.crsid = c.crsid AND ")
          << QStringLiteral("(c.crsFinalizado = 0 ))")
          << QStringLiteral("AND cx.crsid in ( ") + f.contratos + QStringLiteral(" )");
        // Line rows of ContratosResseguro's children are further limited by f.ramos, the line
        // filter built in copiaContratosPorRamo. Transfers also need their origin contract to be
        // in the id list.
        if (igual(rel, QStringLiteral("ContratosResseguro"))) {
            if (igual(tabela, QStringLiteral("ContratosResseguroRamosSeguros"))
                || igual(tabela, QStringLiteral("ContrRsgResseguradRamosSeguros")))
                l << QStringLiteral("AND ") + f.ramos;
            if (igual(tabela, QStringLiteral("TransferenciasContratosResseguro")))
                l << QStringLiteral(" AND cx.crsIDOrigem in ( ") + f.contratos + QStringLiteral(" )");
        }
        // Returns without setting inicioFiltros, so these statements cannot be split into a head
        // and filters.
        return l;
    }
    // Persons linked to a shareholding, either as participated company or as shareholder. Person 0
    // is left out because criaLinhas has already written it for the new month. FROM names the
    // source P, so the caller's alias must be P.
    if (igual(tabela, QStringLiteral("Pessoas")) && igual(rel, QStringLiteral("ParticipacoesAcionarias"))) {
        l << QStringLiteral(" INSERT INTO Pessoas(") + listaIns + QLatin1Char(')')
          << QStringLiteral(" SELECT ") + listaSel
          << QStringLiteral(" FROM Pessoas P")
          << QStringLiteral(" WHERE ")
          << QStringLiteral("P.entCodigo = :Entidade AND ")
          << QStringLiteral("P.mrfMesAno = :MesAno AND ")
          << QStringLiteral("P.pesID <> 0 AND ")
          << QStringLiteral("EXISTS (SELECT * FROM ParticipacoesAcionarias A")
          << QStringLiteral("        WHERE P.entCodigo = A.entCodigo AND ")
          << QStringLiteral("P.mrfMesAno = A.mrfMesAno AND ")
          << QStringLiteral("(P.pesID = A.pesIDParticipada OR ")
          << QStringLiteral("P.pesID = A.pesIDAcionista))");
        return l;
    }
    // Ombudsmen whose person already exists in the new month, so this copy must come after the
    // persons are copied; the source is aliased O, and callers pass O.
    if (igual(tabela, QStringLiteral("Ouvidorias")) && igual(rel, QStringLiteral("Pessoas"))) {
        // Company and months are bound, not pasted.
        l << QStringLiteral(" INSERT INTO Ouvidorias(") + listaIns + QLatin1Char(')')
          << QStringLiteral(" SELECT ") + listaSel
          << QStringLiteral(" FROM Ouvidorias O")
          << QStringLiteral(" WHERE ")
          << QStringLiteral("O.entCodigo = :Entidade AND ")
          << QStringLiteral("O.mrfMesAno = :MesAno AND ")
          << QStringLiteral("EXISTS (SELECT * FROM Pessoas P")
          << QStringLiteral("        WHERE O.entCodigo = P.entCodigo AND ")
          << QStringLiteral("P.mrfMesAno = :NovoMes AND ")
          << QStringLiteral("O.pesID = P.pesID ) ");
        return l;
    }

    // Plain copy.
    const bool bens = igual(tabela, QStringLiteral("BensVinculados"));
    const bool fie = igual(tabela, QStringLiteral("BensAtivosFIE"));
    const bool kindAsset = tipoBem == QLatin1String("A") || tipoBem == QLatin1String("T")
        || tipoBem == QLatin1String("O") || tipoBem == QLatin1String("I");
    // Second generation fund operations select DISTINCT over three fixed expressions instead of
    // the column list, with the new month pasted as a literal; the table's non-excluded columns
    // must be exactly these three, in this order.
    const bool operacaoFundos = segunda && igual(tabela, QStringLiteral("OperacaoFundos"));
    const bool balanco = segunda && igual(tabela, QStringLiteral("ValoresBalanDemon"));

    l << QStringLiteral("INSERT INTO ") + tabela + QLatin1Char('(') + listaIns + QLatin1Char(')');
    if (operacaoFundos)
        l << QStringLiteral("SELECT DISTINCT OperacaoFundos.entcodigo, ") + dataJet(novoMes)
                + QStringLiteral(", OperacaoFundos.funcgc");
    else if (balanco)
        // A field with more than one open validity period would otherwise
        // give the same row twice.
        l << QStringLiteral("SELECT DISTINCT ") + listaSel;
    else
        l << QStringLiteral("SELECT ") + listaSel;
    // The parenthesis opened here closes at the end of the first join line below, nesting the two
    // joins on ValoresBalanDemon.
    if (balanco)
        l << QStringLiteral("FROM (") + tabela;
    else
        l << QStringLiteral("FROM ") + tabela;
    if (bens && kindAsset)
        l << QStringLiteral("INNER JOIN TiposBens ON BensVinculados.bemCodigo=TiposBens.bemCodigo");
    if (fie && kindAsset)
        l << QStringLiteral("INNER JOIN TiposBens ON BensAtivosFIE.bemCodigo=TiposBens.bemCodigo");
    // Directors always join Cargos, whose end-of-validity date is tested among the filters.
    if (igual(tabela, QStringLiteral("Diretores")))
        l << QStringLiteral("INNER JOIN Cargos ON Diretores.cgsId = Cargos.cgsId");
    if (operacaoFundos)
        l << QStringLiteral("INNER JOIN cnpjfie ON  (OPERACAOFUNDOS.funcgc = cnpjfie.cnpjfundo) and (cnpjfie.entcodigo = OPERACAOFUNDOS.entcodigo) ");
    if (balanco) {
        l << QStringLiteral("INNER JOIN vigenciacampos ON (ValoresBalanDemon.cmpid = vigenciacampos.cmpid))")
          << QStringLiteral("INNER JOIN bib_defcampos ON  (bib_defcampos.cmpid = ValoresBalanDemon.cmpid)");
    }
    // The head ends with the company and source-month condition. Every line added after this point
    // is a filter of the box, which MontaCopiaCombinada cuts out at the index stored in
    // inicioFiltros.
    l << QStringLiteral("WHERE ")
      << tabela + QStringLiteral(".entCodigo = :Entidade AND")
      << tabela + QStringLiteral(".mrfMesAno = :MesAno");
    if (inicioFiltros)
        *inicioFiltros = int(l.size());

    // Only directors whose post is still valid in the new month are copied.
    if (igual(tabela, QStringLiteral("Diretores")))
        l << QStringLiteral(" and Cargos.cgsFimVigencia >= :NovoMes ");
    if (igual(tabela, QStringLiteral("ValoresResOutros")))
        l << QStringLiteral("AND ValoresResOutros.tpcodigo in (") + f.operacoes + QLatin1Char(')');
    // For fund boxes from April 2009 on, only assets of the company's own fund CNPJs are kept, and
    // only when preparaCopia found at least one CNPJ; with none, the operation filter applies
    // alone.
    if (bens) {
        l << QStringLiteral("AND BensVinculados.BmvOperacaoVinculada in (") + f.operacoes + QLatin1Char(')');
        if (novoMes >= kAbril2009 && f.operacoes == kListaFundos && !f.fundosCnpj.isEmpty())
            l << QStringLiteral("AND BENSVINCULADOS.FUNCGC IN (") + f.fundosCnpj + QStringLiteral(" )");
    }
    if (fie)
        l << QStringLiteral("AND BensAtivosFIE.BmvOperacaoVinculada in (") + f.operacoes + QLatin1Char(')');
    if (bens || fie) {
        if (tipoBem == QLatin1String("I"))
            l << QStringLiteral("AND Not (imoCodigo Is Null AND entCodigoImovel Is Null) AND (TIPOSBENS.bemIndicador = 'I') And (TIPOSBENS.BemFimVigencia >= :NovoMes)");
        else if (tipoBem == QLatin1String("A"))
            l << QStringLiteral("AND (TIPOSBENS.bemIndicador = 'A') And (TIPOSBENS.BemFimVigencia >= :NovoMes)");
        else if (tipoBem == QLatin1String("T"))
            l << QStringLiteral("AND (TIPOSBENS.bemIndicador = 'T') And (TIPOSBENS.BemFimVigencia >= :NovoMes)");
        else if (tipoBem == QLatin1String("O"))
            l << QStringLiteral("AND (TIPOSBENS.bemIndicador = 'O' OR TIPOSBENS.bemIndicador = 'M') And (TIPOSBENS.BemFimVigencia >= :NovoMes) ");
    }
    // Person 0 is skipped because criaLinhas has already inserted it for the new month.
    if (igual(tabela, QStringLiteral("Pessoas")))
        l << QStringLiteral("AND PESSOAS.pesID <> 0");
    // The contracts themselves: only unfinished ones whose id is in f.contratos.
    if (igual(tabela, QStringLiteral("ContratosResseguro")) || igual(tabela, QStringLiteral("ContratosResseguroR"))) {
        l << QStringLiteral(" AND ") + tabela + QStringLiteral(".crsFinalizado = 0")
          << QStringLiteral(" AND ") + tabela + QStringLiteral(".crsid in ( ") + f.contratos + QStringLiteral(" )");
    }
    // Fund operations are kept only for funds whose CNPJ record is still valid in the new month.
    // Balance values are kept only for fields valid in the new month whose quaid is 41.
    if (operacaoFundos)
        l << QStringLiteral("AND cnpjfie.cnfFimVigencia >= :NovoMes ");
    if (balanco)
        l << QStringLiteral("AND Vigenciacampos.vgcFimVigencia >= :NovoMes and bib_defCampos.quaid in (41) ");
    return l;
}

} // namespace

// Returns one table's copy as a single statement; the fifth parameter is not used. Example:
// columns entCodigo, mrfMesAno, x of table T give INSERT INTO T(entCodigo, mrfMesAno, x) SELECT
// T.entCodigo, :NovoMes, T.x FROM T WHERE T.entCodigo = :Entidade AND T.mrfMesAno = :MesAno.
QString MontaCopiaTabela(const QStringList &colunas, const QString &tabela, const QString &alias,
                         const QString &tabelaRelacionada, const QString &, const QDate &novoMes,
                         const QString &colunasExcluidas, const QString &tipoBem, const FiltrosCopia &f)
{
    return linhasCopia(colunas, tabela, alias, tabelaRelacionada, novoMes, colunasExcluidas, tipoBem, f, nullptr)
        .join(QLatin1Char('\n'));
}

// Joins several boxes of one table into one statement. The head (insert, select, joins and the
// company and month condition) comes from the first part; each part contributes its filter lines,
// and the parts are ORed. The parts must therefore share one head, which copiaBens ensures by its
// grouping.
QString MontaCopiaCombinada(const QStringList &colunas, const QString &tabela, const QDate &novoMes,
                            const QString &colunasExcluidas, const QList<ParteCopia> &partes,
                            const FiltrosCopia &f, const QStringList &ordem)
{
    QStringList cabeca, ou;
    for (const ParteCopia &parte : partes) {
        // Each part gets its own operation list; the other filters (fund CNPJs, contracts,
        // generation) are shared by all parts.
        FiltrosCopia fp = f;
        fp.operacoes = parte.operacoes;
        int inicio = -1;
        const QStringList l = linhasCopia(colunas, tabela, QString(), QString(), novoMes, colunasExcluidas,
                                          parte.tipoBem, fp, &inicio);
        // The marker stays at -1 only when a branch for a related table returned before marking
        // where the filters start.
        if (inicio < 0)
            throw db::DbError(QStringLiteral("a tabela %1 não se copia por partes.").arg(tabela));
        if (cabeca.isEmpty())
            cabeca = l.mid(0, inicio);
        // The box's filters are all "AND ..." lines: their conjunction.
        QString filtros = l.mid(inicio).join(QLatin1Char('\n')).trimmed();
        // The leading AND is cut so the part can stand inside parentheses. Example: part ('S', A)
        // of BensVinculados gives BensVinculados.BmvOperacaoVinculada in ('S'), a line break, then
        // AND (TIPOSBENS.bemIndicador = 'A') And (TIPOSBENS.BemFimVigencia >= :NovoMes).
        if (filtros.startsWith(QLatin1String("AND "), Qt::CaseInsensitive))
            filtros = filtros.mid(4);
        // A part with no filter becomes 1 = 1. This keeps the OR list well formed and lets that
        // part take every row that the head selects.
        ou << (filtros.isEmpty() ? QStringLiteral("1 = 1") : filtros);
    }
    QStringList l = cabeca;
    // Parts p1 and p2 give AND ((p1), a line break, then OR (p2)), placed after the head's month
    // condition.
    l << QStringLiteral("AND ((") + ou.join(QStringLiteral(")\n OR (")) + QStringLiteral("))");
    // The optional order makes the rows go in following the table's primary key.
    if (!ordem.isEmpty())
        l << QStringLiteral("ORDER BY ") + ordem.join(QStringLiteral(", "));
    return l.join(QLatin1Char('\n'));
}

// Deletes from the new month's BensVinculados the assets of the given operations that matured
// before the new month. Exempt codes and assets whose type has indicator A are kept. It runs after
// the copy, on rows already in the new month: a title maturing on 2024-02-20 and copied into March
// 2024 is removed unless its code is exempt.
QString MontaLimpezaVencidos(const QString &operacoes)
{
    // Each exempt code is quoted, as in '1189', to form the NOT IN list.
    QStringList isentos;
    for (const QString &c : kCodigosIsentosVencimento)
        isentos << aspas(c);
    // A maturity date before the first day of the new month is a maturity
    // month before it; company and month are bound.
    return QStringList{
        QStringLiteral("DELETE FROM BENSVINCULADOS"),
        QStringLiteral(" WHERE ENTCODIGO = :Entidade"),
        QStringLiteral("  AND MRFMESANO = :NovoMes"),
        QStringLiteral("  AND BMVDATAVENCIMENTO < :NovoMes"),
        QStringLiteral("  AND BEMCODIGO NOT IN (") + isentos.join(QLatin1Char(',')) + QStringLiteral(")"),
        QStringLiteral("  AND BMVOPERACAOVINCULADA in ( ") + operacoes + QStringLiteral(" ) "),
        QStringLiteral("  AND BEMCODIGO NOT IN (SELECT BEMCODIGO FROM TIPOSBENS WHERE BEMINDICADOR ='A') ")}
        .join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------

int MercadoDaEntidade(db::Connection &c, const QString &entidade)
{
    // Returns -1 for an empty code, 0 when no market has the code's first character as its prefix,
    // and otherwise the market code. Example: company 12345 looks up prefix 1.
    if (entidade.isEmpty())
        return -1;
    const QVariant v = c.scalar(QStringLiteral("SELECT MERCODIGO FROM MERCADOS WHERE MERPREFIXO = :Prefixo"),
                                {Param(QStringLiteral("Prefixo"), FieldType::String, entidade.left(1))});
    return v.isNull() ? 0 : v.toInt();
}

// Finds the month to copy from: the company's latest month before the new month or, when there is
// none, its earliest month after it. The result is moved to the first of its month, and is an
// invalid date when the company has no month at all.
QDate MesOrigem(db::Connection &c, const QString &entidade, const QDate &novoMes)
{
    const ParamList p{Param(QStringLiteral("Entidade"), FieldType::String, entidade),
                      Param(QStringLiteral("NovoMesAno"), FieldType::DateTime, primeiroDia(novoMes))};
    QVariant v = c.scalar(QStringLiteral("SELECT MAX(mrfMesAno) FROM Entidades\nWHERE entCodigo = :Entidade AND mrfMesAno < :NovoMesAno"), p);
    // Null and empty text both count as no earlier month, since MAX over no rows gives null.
    if (v.isNull() || v.toString().isEmpty())
        v = c.scalar(QStringLiteral("SELECT MIN(mrfMesAno) FROM Entidades\nWHERE entCodigo = :Entidade AND mrfMesAno > :NovoMesAno"), p);
    if (v.isNull())
        return QDate();
    // The driver may return the date as a date or as text; text is read from its first ten
    // characters in ISO form, such as 2024-02-01.
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate()
                                                   : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return primeiroDia(d);
}

// True when the source month is exactly the month before the new one, whatever their days:
// 2024-03-15 and 2024-02-28 give true, 2024-03-01 and 2024-01-01 give false. Either date being
// invalid gives false.
bool MesSegueOrigem(const QDate &novoMes, const QDate &mesOrigem)
{
    if (!novoMes.isValid() || !mesOrigem.isValid())
        return false;
    return primeiroDia(novoMes).addMonths(-1) == primeiroDia(mesOrigem);
}

// Reads a month typed as month/year and returns its first day. Text that does not fit throws
// EQorError with the user's message.
QDate LeMesDigitado(const QString &texto)
{
    // Allows one or two digits for the month and one to four for the year, with a slash between
    // them and spaces around each part.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{1,4})\\s*$"));
    const auto m = re.match(texto);
    if (m.hasMatch()) {
        const int mes = m.captured(1).toInt();
        int ano = m.captured(2).toInt();
        // Two digits read as a date: below 98 the 2000s, 98 and 99 the 1900s.
        if (ano < 98)
            ano += 2000;
        else if (m.captured(2).size() <= 2)
            ano += 1900;
        // Traces: 3/24 gives 2024-03-01, 3/99 gives 1999-03-01, 3/1999 stays 1999, and 3/0097
        // gives 2097, since the value and not the digit count decides the 2000s. 13/24 is an
        // invalid date and 3/150 stays below 1900; both throw.
        const QDate d(ano, mes, 1);
        if (d.isValid() && ano >= 1900)
            return d;
    }
    throw EQorError(QStringLiteral("Digite um mês válido."));
}

// Checks a new company's fields in order and stops at the first failure. Before throwing EQorError
// it stores in campo, when given, the name of the failing field's widget.
void ValidaNovaEmpresa(db::Connection *c, const QString &codigo, const QString &nome,
                       const QString &cnpj, QString *campo)
{
    auto falha = [&](const char *qual, const QString &msg) {
        if (campo)
            *campo = QString::fromLatin1(qual);
        throw EQorError(msg);
    };
    // Hyphens are removed first, so 12-345 is checked as 12345.
    const QString cod = RemoveCaractere(codigo.trimmed(), QLatin1Char('-'));
    if (cod.isEmpty())
        falha("txtCodigo", QStringLiteral("Entre com o código da empresa"));
    static const QRegularExpression cinco(QStringLiteral("^\\d{5}$"));
    if (!cinco.match(cod).hasMatch())
        falha("txtCodigo", QStringLiteral("O código da empresa deve ter cinco algarismos."));
    if (nome.trimmed().isEmpty())
        falha("txtNome", QStringLiteral("Entre com o nome da empresa"));
    if (cnpj.trimmed().isEmpty())
        falha("txtCGC", QStringLiteral("Entre com o CNPJ da empresa"));
    if (!ValidaCNPJ(cnpj))
        falha("txtCGC", QStringLiteral("CNPJ inválido."));
    // The duplicate check needs an open connection; without one, the other checks still run.
    if (c && c->isOpen()) {
        const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM ListaEntidades WHERE entCodigo = :Entidade"),
                                     {Param(QStringLiteral("Entidade"), FieldType::String, cod)});
        if (n.toInt() > 0)
            falha("txtCodigo", QStringLiteral("Já existe uma empresa com o código %1.").arg(cod));
    }
}

// ---------------------------------------------------------------------------

CriacaoMes::CriacaoMes(db::Connection &conexao, Progresso progresso)
    : m_c(conexao), m_progresso(std::move(progresso))
{
}

// The three bindings every copy statement uses, taken from the current request: company, source
// month as :MesAno and new month as :NovoMes.
ParamList CriacaoMes::parametros() const
{
    return {Param(QStringLiteral("Entidade"), FieldType::String, m_pedido.entidade),
            Param(QStringLiteral("MesAno"), FieldType::DateTime, m_pedido.mesOrigem),
            Param(QStringLiteral("NovoMes"), FieldType::DateTime, m_pedido.novoMes)};
}

// Runs one statement of the month creation. It advances the step counter reported to the progress
// callback, keeps the text in m_comandos, and binds the extra parameters first, followed by the
// standard three. Returns what Connection::execute returns.
int CriacaoMes::executa(const QString &sql, const ParamList &extra)
{
    m_progresso.passo(QStringLiteral("Criando o mês de referência..."), ++m_passo, 0);
    m_comandos << sql;
    ParamList p = extra;
    p += parametros();
    return m_c.execute(sql, p);
}

// The table's columns, and the fund CNPJs of the company into the copy
// filters, before a table is copied.
QStringList CriacaoMes::preparaCopia(const QString &tabela, const QString &entidade)
{
    // Column names come from the catalogue. An empty list means the table is absent; this is
    // thrown as DbError, so CriaMes wraps it in its failure message.
    QStringList colunas;
    for (const db::ColumnInfo &ci : m_c.columns(tabela))
        colunas << ci.name;
    if (colunas.isEmpty())
        throw db::DbError(QStringLiteral("a tabela %1 não existe.").arg(tabela));
    // The company's fund CNPJs, read with no month condition, become a quoted list and null CNPJs
    // are skipped. The list is rebuilt on each call, so each copy reads the table as it stands at
    // that moment.
    QStringList fundos;
    for (const auto &l : m_c.select(QStringLiteral("SELECT CNPJFUNDO\nFROM CNPJFIE\nWHERE ENTCODIGO = :ENTCODIGO"),
                                    {Param(QStringLiteral("ENTCODIGO"), FieldType::String, entidade)})
                             .rows)
        if (!l.value(0).isNull())
            fundos << aspas(l.value(0).toString());
    m_filtros.fundosCnpj = fundos.join(QLatin1Char(','));
    return colunas;
}

// Copies one table from mesOrigem to novoMes, then runs any clean-up that the table and asset kind
// call for. mesOrigem may differ from the request's source month, as the ombudsman copy passes its
// own. Returns the count from execute.
int CriacaoMes::CopiaTabela(const QString &tabela, const QString &alias, const QString &tabelaRelacionada,
                            const QString &aliasRelacionada, const QString &entidade,
                            const QDate &mesOrigem, const QDate &novoMes,
                            const QString &colunasExcluidas, const QString &tipoBem)
{
    const QStringList colunas = preparaCopia(tabela, entidade);
    const QString sql = MontaCopiaTabela(colunas, tabela, alias, tabelaRelacionada, aliasRelacionada,
                                         novoMes, colunasExcluidas, tipoBem, m_filtros);
    const ParamList p{Param(QStringLiteral("Entidade"), FieldType::String, entidade),
                      Param(QStringLiteral("MesAno"), FieldType::DateTime, mesOrigem),
                      Param(QStringLiteral("NovoMes"), FieldType::DateTime, novoMes)};
    m_progresso.passo(QStringLiteral("Copiando %1...").arg(tabela), ++m_passo, 0);
    m_comandos << sql;
    const int n = m_c.execute(sql, p);
    // A fresh set, since a single copy has at most one clean-up.
    QSet<QString> feitas;
    limpaCopia(tabela, tipoBem, m_filtros.operacoes, novoMes, p, feitas);
    return n;
}

// Builds at most one delete for the copied rows. It is either the expired-asset delete for
// BensVinculados of kinds T or O under the fund list or operation 'T', or, in the second
// generation after January 2025, a delete of two listed codes from the FIE assets of kind O. The
// operation text must match exactly, spaces included, as written in kPassosBens.
void CriacaoMes::limpaCopia(const QString &tabela, const QString &tipoBem, const QString &operacoes,
                            const QDate &novoMes, const ParamList &p, QSet<QString> &feitas)
{
    QString del;
    const bool bens = igual(tabela, QStringLiteral("BensVinculados"));
    if (bens && (tipoBem == QLatin1String("T") || tipoBem == QLatin1String("O"))
        && (operacoes == kListaFundos || operacoes == QLatin1String("'T'")))
        del = MontaLimpezaVencidos(operacoes);
    if (m_filtros.geracao == Geracao::Segunda && igual(tabela, QStringLiteral("BensAtivosFIE"))
        && tipoBem == QLatin1String("O") && operacoes == QLatin1String(" '0' ") && novoMes > kJaneiro2025)
        del = QStringLiteral(" DELETE FROM BENSATIVOSFIE  WHERE   ENTCODIGO = :Entidade")
            + QStringLiteral("  AND MRFMESANO =  :NovoMes")
            + QStringLiteral("  AND BEMCODIGO IN ('4600','5326') ")
            + QStringLiteral("  AND BMVOPERACAOVINCULADA in ( ") + operacoes + QStringLiteral(" ) ");
    // The same clean-up twice removes nothing more.
    if (del.isEmpty() || feitas.contains(del))
        return;
    // Recorded in feitas so a later part with the same delete skips it, and logged in m_comandos
    // before it runs with the copy's bindings.
    feitas.insert(del);
    m_comandos << del;
    m_c.execute(del, p);
}

// Copies a group of boxes of one table in one statement, in primary key order, then runs each
// part's clean-up, with identical deletes run once. For example, the fund titles and fund others
// boxes both produce the expired-asset delete for the fund list, and it runs a single time.
int CriacaoMes::copiaCombinada(const QString &tabela, const QString &excluidas, const QList<ParteCopia> &partes)
{
    const QStringList colunas = preparaCopia(tabela, m_pedido.entidade);
    // Rows written in the order of the key they are stored by.
    QStringList ordem;
    // Company and month are left out of the order, since every copied row has the same values for
    // them.
    for (const QString &k : m_c.primaryKey(tabela))
        if (!igual(k, QStringLiteral("entCodigo")) && !igual(k, QStringLiteral("mrfMesAno")))
            ordem << tabela + QLatin1Char('.') + k;

    const QString sql = MontaCopiaCombinada(colunas, tabela, m_pedido.novoMes, excluidas, partes, m_filtros, ordem);
    // The standard bindings are used here; the operation lists are pasted into the text, not
    // bound.
    const ParamList p = parametros();
    m_progresso.passo(QStringLiteral("Copiando %1...").arg(tabela), ++m_passo, 0);
    m_comandos << sql;
    const int n = m_c.execute(sql, p);
    QSet<QString> feitas;
    for (const ParteCopia &parte : partes)
        limpaCopia(tabela, parte.tipoBem, parte.operacoes, m_pedido.novoMes, p, feitas);
    return n;
}

// A plain copy of a table from the request's source month, with no related table.
void CriacaoMes::copiaPlain(const QString &tabela, const QString &excluidas, const QString &tipoBem)
{
    CopiaTabela(tabela, QString(), QString(), QString(), m_pedido.entidade, m_pedido.mesOrigem,
                m_pedido.novoMes, excluidas, tipoBem);
}

// Creates the month for the request. It checks the request and refuses a month that already exists
// for the company, then inserts the base rows and the ticked copies in one transaction.
void CriacaoMes::CriaMes(const PedidoMes &pedido)
{
    // The code must be exactly five digits here, with none of the hyphen removal that
    // ValidaNovaEmpresa does.
    static const QRegularExpression cinco(QStringLiteral("^\\d{5}$"));
    if (!cinco.match(pedido.entidade).hasMatch())
        throw EQorError(QStringLiteral("O código da empresa deve ter cinco algarismos."));
    if (!pedido.novoMes.isValid())
        throw EQorError(QStringLiteral("Digite um mês válido."));

    // The request is kept with both months moved to their first day. The filters, command log,
    // warnings and step counter are reset, so one CriacaoMes can run several requests in turn.
    m_pedido = pedido;
    m_pedido.novoMes = primeiroDia(pedido.novoMes);
    m_pedido.mesOrigem = primeiroDia(pedido.mesOrigem);
    m_filtros = FiltrosCopia();
    m_filtros.geracao = pedido.geracao;
    m_comandos.clear();
    m_avisos.clear();
    m_passo = 0;

    // The existence test binds the new month under the name :MesAno.
    const QVariant existe = m_c.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Entidades\nWHERE entCodigo = :Entidade AND\n      mrfMesAno = :MesAno"),
        {Param(QStringLiteral("Entidade"), FieldType::String, m_pedido.entidade),
         Param(QStringLiteral("MesAno"), FieldType::DateTime, m_pedido.novoMes)});
    if (existe.toInt() > 0)
        throw EQorError(QStringLiteral("Não foi possível criar o novo mês.\nO mês %1 já existe para a empresa %2.")
                            .arg(FormataMesAno(m_pedido.novoMes), m_pedido.entidade));

    // Read before the transaction; later, in copiaParticipacoesAteContratos, it decides which
    // contract copy runs.
    m_mercado = MercadoDaEntidade(m_c, m_pedido.entidade);

    db::Transaction t(m_c);
    try {
        criaLinhas();
        // Copies run only when asked and when a source month was found; otherwise only the base
        // rows are created.
        if (m_pedido.copiar && m_pedido.mesOrigem.isValid()) {
            if (m_pedido.geracao == Geracao::Primeira)
                copiasPrimeira();
            else
                copiasSegunda();
        }
        // Commit is reached only when every step has returned. Cancellation and user errors pass
        // on unchanged, while database, program and standard errors are rethrown as Exception with
        // the failure text in front.
        t.commit();
    } catch (const ECancelado &) {
        throw;
    } catch (const EQorError &) {
        throw;
    } catch (const db::DbError &e) {
        throw Exception(QStringLiteral("Não foi possível criar o novo mês.\n") + e.message());
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Não foi possível criar o novo mês.\n") + e.message());
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Não foi possível criar o novo mês.\n") + QString::fromUtf8(e.what()));
    }
}

// Writes the new month's base rows: the month in MesesReferencia when it is missing, the company
// in ListaEntidades when it is missing, the company's row in Entidades and its person 0 in
// Pessoas.
void CriacaoMes::criaLinhas()
{
    const QString &ent = m_pedido.entidade;
    // The month row is first inserted through tryStep. If that fails and the row is still absent,
    // the insert runs once more as a plain call, so its error reaches CriaMes.
    const ParamList pMes{Param(QStringLiteral("MesAno"), FieldType::DateTime, m_pedido.novoMes)};
    // Another user may be creating the same month for another company on a
    // shared database: the row he adds first stands, and his is as good as
    // ours.
    if (m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = :MesAno"), pMes).toInt() == 0
        && !db::tryStep(m_c, [&] { m_c.execute(QStringLiteral("INSERT INTO MesesReferencia (mrfMesAno) VALUES (:MesAno)"), pMes); })
        && m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = :MesAno"), pMes).toInt() == 0)
        m_c.execute(QStringLiteral("INSERT INTO MesesReferencia (mrfMesAno) VALUES (:MesAno)"), pMes);

    // With a source month, the CNPJ is read from that month's company row and replaces the one
    // typed in the request. A missing row leaves it empty, which is written as NULL.
    QString cnpj = m_pedido.cnpj;
    if (m_pedido.mesOrigem.isValid()) {
        const QVariant v = m_c.scalar(
            QStringLiteral("SELECT E.entCGC FROM Entidades E INNER JOIN ListaEntidades L ON E.entCodigo = L.entCodigo\n"
                           "WHERE E.entCodigo = :Entidade AND E.mrfMesAno = :MesAno"),
            {Param(QStringLiteral("Entidade"), FieldType::String, ent),
             Param(QStringLiteral("MesAno"), FieldType::DateTime, m_pedido.mesOrigem)});
        cnpj = v.toString();
    }

    // The company list gets its entry only once, with the requested name.
    const ParamList pEnt{Param(QStringLiteral("Entidade"), FieldType::String, ent)};
    if (m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaEntidades WHERE entCodigo = :Entidade"), pEnt).toInt() == 0)
        m_c.execute(QStringLiteral("INSERT INTO ListaEntidades (entCodigo, entNome) VALUES (:Entidade, :Nome)"),
                    {Param(QStringLiteral("Entidade"), FieldType::String, ent),
                     Param(QStringLiteral("Nome"), FieldType::String, m_pedido.nome)});

    // Address and a few identifiers come from the latest row that names an
    // economic group.
    db::Query ult(&m_c);
    // The newest row of the company that names an economic group supplies address and identifiers;
    // with no such row, every value read is null.
    ult.setSql(QStringLiteral("select top 1  * from entidades\nwhere gecCodigo is not null\nand entcodigo=:entcodigo\norder by mrfmesano desc"));
    ult.setParam(QStringLiteral("entcodigo"), ent, FieldType::String);
    ult.open();
    auto valor = [&](const char *nome) -> QVariant {
        if (ult.isEmpty())
            return QVariant();
        return ult.value(QString::fromLatin1(nome));
    };
    // Null and empty text count alike as no value.
    auto vazio = [](const QVariant &v) { return v.isNull() || v.toString().isEmpty(); };

    // Column names and parameters grow together, and each placeholder carries its column's name,
    // so every column binds its own value.
    QStringList cols{QStringLiteral("entCodigo"), QStringLiteral("entNome"), QStringLiteral("entCGC"),
                     QStringLiteral("mrfMesAno")};
    ParamList p{Param(QStringLiteral("entCodigo"), FieldType::String, ent),
                Param(QStringLiteral("entNome"), FieldType::String, m_pedido.nome),
                Param(QStringLiteral("entCGC"), FieldType::String, cnpj.isEmpty() ? QVariant() : QVariant(cnpj)),
                Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, m_pedido.novoMes)};
    auto add = [&](const char *nome, const QVariant &v, FieldType t) {
        cols << QString::fromLatin1(nome);
        p << Param(QString::fromLatin1(nome), t, v);
    };
    for (const char *n : {"entEndereco", "entCidade", "entBairro", "entCEP", "entInternet", "entInternetQOR"})
        add(n, valor(n), FieldType::String);
    // dirSeq falls back to 0 and an empty state to NULL. The branch and region abbreviations are
    // added only when present; otherwise those columns are left out of the insert.
    add("dirSeq", vazio(valor("dirSeq")) ? QVariant(0) : valor("dirSeq"), FieldType::Integer);
    add("ufSigla", vazio(valor("ufSigla")) ? QVariant() : valor("ufSigla"), FieldType::String);
    if (!vazio(valor("entAbRamo")))
        add("entAbRamo", valor("entAbRamo"), FieldType::String);
    if (!vazio(valor("entAbRegiao")))
        add("entAbRegiao", valor("entAbRegiao"), FieldType::String);
    for (const char *n : {"entDDI", "entEstEstrangeiro", "entNumPortaria"})
        add(n, valor(n), FieldType::String);
    QStringList marcas;
    for (const QString &c : cols)
        marcas << QLatin1Char(':') + c;
    // The statement reads, for example, INSERT INTO Entidades (entCodigo, entNome, entCGC,
    // mrfMesAno, entEndereco, ...) VALUES (:entCodigo, :entNome, :entCGC, :mrfMesAno,
    // :entEndereco, ...).
    m_c.execute(QStringLiteral("INSERT INTO Entidades (") + cols.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES (")
                    + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                p);

    // The company as person 0: economic activity and state of its own person
    // in the source month.
    QVariant uf, aec;
    // The activity and state of person 0 come from the source month when that row exists.
    if (m_pedido.mesOrigem.isValid()) {
        db::Query pes(&m_c);
        pes.setSql(QStringLiteral("SELECT * FROM PESSOAS WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno AND pesID = 0"));
        pes.setParam(QStringLiteral("Entidade"), ent, FieldType::String);
        pes.setParam(QStringLiteral("MesAno"), m_pedido.mesOrigem, FieldType::DateTime);
        pes.open();
        if (!pes.isEmpty()) {
            uf = pes.value(QStringLiteral("ufSigla"));
            aec = pes.value(QStringLiteral("aecCodigo"));
        }
    }
    // A missing activity falls back to the fixed code 063, and an empty state is bound as NULL.
    if (vazio(aec))
        aec = QStringLiteral("063");
    if (vazio(uf))
        uf = QVariant();
    // Person 0 stands for the company itself: its CNPJ, the requested name, pesNatureza J, zero
    // share totals and the fixed paisID 29.
    m_c.execute(
        QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesCPFCGC, aecCodigo, ufSigla, pesRazaoSocial, pesNatureza"
                       ", pesQtdTotalOrdinaria, pesQtdTotalPreferencialSDV, pesQtdTotalPreferencialCDV, paisID)"
                       "Values (:entCodigo, :mrfMesAno, :pesID, :pesCPFCGC, :aecCodigo,  :ufSigla, :pesRazaoSocial, :pesNatureza"
                       ", :pesQtdTotalOrdinaria, :pesQtdTotalPreferencialSDV, :pesQtdTotalPreferencialCDV, :paisID)"),
        {Param(QStringLiteral("entCodigo"), FieldType::String, ent),
         Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, m_pedido.novoMes),
         Param(QStringLiteral("pesID"), FieldType::Integer, 0),
         Param(QStringLiteral("pesCPFCGC"), FieldType::String, cnpj.isEmpty() ? QVariant() : QVariant(cnpj)),
         Param(QStringLiteral("aecCodigo"), FieldType::String, aec),
         Param(QStringLiteral("ufSigla"), FieldType::String, uf),
         Param(QStringLiteral("pesRazaoSocial"), FieldType::String, m_pedido.nome),
         Param(QStringLiteral("pesNatureza"), FieldType::String, QStringLiteral("J")),
         Param(QStringLiteral("pesQtdTotalOrdinaria"), FieldType::Float, 0.0),
         Param(QStringLiteral("pesQtdTotalPreferencialSDV"), FieldType::Float, 0.0),
         Param(QStringLiteral("pesQtdTotalPreferencialCDV"), FieldType::Float, 0.0),
         Param(QStringLiteral("paisID"), FieldType::Integer, 29)});
}

// ---------------------------------------------------------------------------
// Column groups of the company row

namespace {

// Registration columns of the company row; the second generation appends its further columns.
QStringList cadastro(Geracao g)
{
    QStringList l{QStringLiteral("entCGC"), QStringLiteral("entNome"), QStringLiteral("vinCodigo"),
                  QStringLiteral("aecCodigo"), QStringLiteral("gecCodigo"), QStringLiteral("entEndereco"),
                  QStringLiteral("entBairro"), QStringLiteral("entCEP"), QStringLiteral("entCidade"),
                  QStringLiteral("ufSigla"), QStringLiteral("entDDD"), QStringLiteral("entTelefone"),
                  QStringLiteral("entFax"), QStringLiteral("entInternet"), QStringLiteral("entInternetQOR"),
                  QStringLiteral("entFinsLucrativos"), QStringLiteral("entpais"), QStringLiteral("entsite")};
    if (g == Geracao::Segunda)
        l << QStringLiteral("entNumPortaria") << QStringLiteral("pdeDataFundacao") << QStringLiteral("atnID")
          << QStringLiteral("pdeCartaPatente") << QStringLiteral("pdeDataAssembleia") << QStringLiteral("PDETIPOCAPITAL")
          << QStringLiteral("pdeValorCapitalSocial") << QStringLiteral("pdeValorCapitalSocialAprov")
          << QStringLiteral("entAutDPVAT") << QStringLiteral("entAutMicro") << QStringLiteral("entArqEstSoc")
          << QStringLiteral("entNomeArqEstSoc") << QStringLiteral("entemailresolucao24111");
    return l;
}

// Operation flags of the company row; the second generation adds five more.
QStringList operacoes(Geracao g)
{
    QStringList l{QStringLiteral("pdeOperSeguros"), QStringLiteral("pdeOperPrevidenciaBloq"),
                  QStringLiteral("pdeOperPrevidencia"), QStringLiteral("pdeOperCorretor"),
                  QStringLiteral("pdeOperVida"), QStringLiteral("pdeOperVGBL"), QStringLiteral("pdeOperPGBL")};
    if (g == Geracao::Segunda)
        l << QStringLiteral("PDEOPERDPVAT") << QStringLiteral("ENTOPERASSPE") << QStringLiteral("ENTOPERACOOPSING")
          << QStringLiteral("ENTOPERACOOPCENT") << QStringLiteral("ENTOPERACONFCENT");
    return l;
}

// Basic data columns, which only the first generation copies; the second generation uses
// complementares.
QStringList dadosBasicos()
{
    return QStringLiteral(
               "pdeDataFundacao,pdeCartaPatente,pdeDataAssembleia,pdeTipoCapital,pdeQtdFuncionarios,pdeValorCapitalSocial,"
               "pdeQtdAcOrdEmpNacPri,pdePerAcOrdEmpNacPri,pdeQtdAcOrdEmpNacEst,pdePerAcOrdEmpNacEst,pdeQtdAcOrdEmpEstr,"
               "pdePerAcOrdEmpEstr,pdeQtdAcPrefEmpNacPri,pdePerAcPrefEmpNacPri,pdeQtdAcPrefEmpNacEst,pdePerAcPrefEmpNacEst,"
               "pdeQtdAcPrefEmpEstr,pdePerAcPrefEmpEstr,pesIDContador,pesIDAtuario,pesIDAuditor,dirSeq,pdeNumRegContador,"
               "pdeNumRegAtuario,pdeNumRegAudiInde,pesIDDiretorCirc187,atnID,entDPVAT,entDataEntradaDPVAT,EntDataSaidaDPVAT,"
               "entDataInicioDPVAT,entProcessoDPVAT,entCarta,EntOuvDPVAT,entAbRamo,entAbRegiao,entDDI,entNumPortaria,"
               "entEstEstrangeiro")
        .split(QLatin1Char(','));
}

QStringList complementares()
{
    return QStringLiteral("entAbRamo,entAbRegiao,pdeQtdFuncionarios,pesIDContador,pesIDAtuario,pesIDAuditor,"
                          "pdeNumRegContador,pdeNumRegAtuario,pdeNumRegAudiInde,entNumDirAdm,entNumDirFisc,entNumDirJul")
        .split(QLatin1Char(','));
}

// Director contact columns, copied under chkDiretor in the first generation.
QStringList diretor()
{
    return QStringLiteral("dirSeq,entContatoEndereco,entContatoDDD,entContatoTelefone,entContatoFAX,entContatoRamal")
        .split(QLatin1Char(','));
}

} // namespace

// Copies the named columns of the company row from the source month onto the new month's row with
// one UPDATE. Placeholders are numbered :c0, :c1 and so on, so they never clash with the standard
// bindings. Types come from the catalogue, matched without case, and are Unknown when absent.
// Example: entCGC, entNome give UPDATE Entidades SET entCGC = :c0, entNome = :c1 WHERE entCodigo =
// :Entidade AND mrfMesAno = :NovoMes.
void CriacaoMes::copiaCamposEntidade(const QStringList &colunas)
{
    QHash<QString, FieldType> tipos;
    for (const db::ColumnInfo &ci : m_c.columns(QStringLiteral("Entidades")))
        tipos.insert(ci.name.toLower(), ci.type);

    db::Query q(&m_c);
    q.setSql(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
             + QStringLiteral(" FROM Entidades WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno"));
    q.setParam(QStringLiteral("Entidade"), m_pedido.entidade, FieldType::String);
    q.setParam(QStringLiteral("MesAno"), m_pedido.mesOrigem, FieldType::DateTime);
    q.open();
    // With no source row there is nothing to update, and the new row keeps what criaLinhas wrote.
    if (q.isEmpty())
        return;
    QStringList sets;
    ParamList p;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QString nome = q.field(i).name();
        sets << nome + QStringLiteral(" = :c") + QString::number(i);
        p << Param(QStringLiteral("c") + QString::number(i), tipos.value(nome.toLower(), FieldType::Unknown),
                   q.field(i).value());
    }
    m_progresso.passo(QStringLiteral("Copiando dados da empresa..."), ++m_passo, 0);
    const QString sql = QStringLiteral("UPDATE Entidades SET ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE entCodigo = :Entidade AND mrfMesAno = :NovoMes");
    m_comandos << sql;
    // Adds company, source month and new month; only :Entidade and :NovoMes appear in the text.
    p += parametros();
    m_c.execute(sql, p);
}

// Copies the listed columns of a table from the source month to the new one, with the month column
// replaced by :NovoMes. Example: Regioes with rgoID, entCodigo, mrfMesAno selects Regioes.rgoID,
// Regioes.entCodigo, :NovoMes. The list is pasted as given into the insert.
void CriacaoMes::copiaFixa(const QString &tabela, const QString &colunas, const QString &condicao)
{
    QStringList sel;
    for (const QString &c : colunas.split(QLatin1Char(','))) {
        const QString col = c.trimmed();
        sel << (igual(col, QStringLiteral("mrfMesAno")) ? QStringLiteral(":NovoMes") : tabela + QLatin1Char('.') + col);
    }
    QString sql = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas + QStringLiteral(")\nSELECT ")
        + sel.join(QStringLiteral(", ")) + QStringLiteral("\nFROM ") + tabela + QStringLiteral("\nWHERE ") + tabela
        + QStringLiteral(".entCodigo = :Entidade AND ") + tabela + QStringLiteral(".mrfMesAno = :MesAno");
    // The extra condition is appended after the month test, so it must begin with AND.
    if (!condicao.isEmpty())
        sql += QLatin1Char('\n') + condicao;
    executa(sql);
}

void CriacaoMes::copiaSinistrosPremiosProjetados()
{
    // Lines whose projection started after the month before the source month.
    db::Query q(&m_c);
    q.setSql(QStringLiteral(
        "SELECT DISTINCT V.graCodigo, V.ramCodigo, S.sppDataInicio\n"
        "FROM ValoresSinPremProjetados V INNER JOIN SinPremProjetadosDataInicio S ON\n"
        " (V.entCodigo = S.entcodigo AND V.mrfMesAno = S.mrfmesano AND V.graCodigo = S.gracodigo AND V.ramCodigo = S.ramcodigo)\n"
        "WHERE V.entCodigo = :Entidade AND V.mrfMesAno = :MesAno"));
    q.setParam(QStringLiteral("Entidade"), m_pedido.entidade, FieldType::String);
    q.setParam(QStringLiteral("MesAno"), m_pedido.mesOrigem, FieldType::DateTime);
    q.open();
    // Example: a source month of May 2024 gives 1 April 2024. A line starting on that day or
    // earlier is skipped, and one starting on 2 April or later is copied.
    const QDate anterior = m_pedido.mesOrigem.addMonths(-1);
    QSet<QString> feitos;
    for (q.first(); !q.eof(); q.next()) {
        const QDate inicio = q.field(QStringLiteral("sppDataInicio")).asDate();
        if (!inicio.isValid() || inicio <= anterior)
            continue;
        const QString gra = q.field(QStringLiteral("graCodigo")).asString();
        const QString ram = q.field(QStringLiteral("ramCodigo")).asString();
        // DISTINCT keeps one row per start date, so a line with two dates comes twice; keying on
        // group and line copies it once.
        if (feitos.contains(gra + QLatin1Char('|') + ram))
            continue;
        feitos.insert(gra + QLatin1Char('|') + ram);
        // Group and line are bound as extra parameters beside the standard three.
        const ParamList p{Param(QStringLiteral("Grupo"), FieldType::String, gra),
                          Param(QStringLiteral("Ramo"), FieldType::String, ram)};
        executa(QStringLiteral(
                    "INSERT INTO ValoresSinPremProjetados (entcodigo, mrfMesAno, graCodigo, ramCodigo, sppValor, cmpID, RegOperacao)\n"
                    "SELECT entcodigo, :NovoMes, graCodigo, ramCodigo, sppValor, cmpID, RegOperacao\n"
                    "FROM ValoresSinPremProjetados\n"
                    "WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno AND graCodigo = :Grupo AND ramCodigo = :Ramo"),
                p);
        executa(QStringLiteral(
                    "INSERT INTO SinPremProjetadosDataInicio (entcodigo, mrfMesAno, graCodigo, ramCodigo, sppDataInicio, sppTipoNTA)\n"
                    "SELECT entcodigo, :NovoMes, graCodigo, ramCodigo, sppDataInicio, sppTipoNTA\n"
                    "FROM SinPremProjetadosDataInicio\n"
                    "WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno AND graCodigo = :Grupo AND ramCodigo = :Ramo"),
                p);
    }
}

void CriacaoMes::copiaParticipacoes()
{
    // Data of the source month 07/2006 is not carried over.
    if (m_pedido.mesOrigem == kJulho2006)
        return;
    // The totals and flags of person 0 in the source month are written onto the new person 0
    // created by criaLinhas; with no source row they become zero and false.
    db::Query q(&m_c);
    q.setSql(QStringLiteral("SELECT pesQtdTotalOrdinaria, pesQtdTotalPreferencialSDV, pesQtdTotalPreferencialCDV,"
                            "pesAcionistaPulverizada, pesAcionistaNaoPreenchida, pesParticipPulverizada, pesParticipNaoPreenchida"
                            " FROM Pessoas WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND pesID = :pesID"));
    q.setParam(QStringLiteral("entCodigo"), m_pedido.entidade, FieldType::String);
    q.setParam(QStringLiteral("mrfMesAno"), m_pedido.mesOrigem, FieldType::DateTime);
    q.setParam(QStringLiteral("pesID"), 0, FieldType::Integer);
    q.open();
    auto total = [&](const char *n) { return q.isEmpty() ? 0.0 : q.field(QString::fromLatin1(n)).asFloat(); };
    auto flag = [&](const char *n) { return q.isEmpty() ? false : q.field(QString::fromLatin1(n)).asBoolean(); };
    const ParamList p{
        Param(QStringLiteral("pesQtdTotalOrdinaria"), FieldType::Float, total("pesQtdTotalOrdinaria")),
        Param(QStringLiteral("pesQtdTotalPreferencialSDV"), FieldType::Float, total("pesQtdTotalPreferencialSDV")),
        Param(QStringLiteral("pesQtdTotalPreferencialCDV"), FieldType::Float, total("pesQtdTotalPreferencialCDV")),
        Param(QStringLiteral("pesAcionistaPulverizada"), FieldType::Boolean, flag("pesAcionistaPulverizada")),
        Param(QStringLiteral("pesAcionistaNaoPreenchida"), FieldType::Boolean, flag("pesAcionistaNaoPreenchida")),
        Param(QStringLiteral("pesParticipPulverizada"), FieldType::Boolean, flag("pesParticipPulverizada")),
        Param(QStringLiteral("pesParticipNaoPreenchida"), FieldType::Boolean, flag("pesParticipNaoPreenchida")),
        Param(QStringLiteral("entCodigo"), FieldType::String, m_pedido.entidade),
        Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, m_pedido.novoMes)};
    executa(QStringLiteral("UPDATE Pessoas\nSET pesQtdTotalOrdinaria = :pesQtdTotalOrdinaria,\n"
                           "pesQtdTotalPreferencialSDV = :pesQtdTotalPreferencialSDV,\n"
                           "pesQtdTotalPreferencialCDV = :pesQtdTotalPreferencialCDV,\n"
                           "pesAcionistaPulverizada = :pesAcionistaPulverizada,\n"
                           "pesAcionistaNaoPreenchida = :pesAcionistaNaoPreenchida,\n"
                           "pesParticipPulverizada = :pesParticipPulverizada,\n"
                           "pesParticipNaoPreenchida = :pesParticipNaoPreenchida\n"
                           "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND pesID = 0"),
            p);
    // When chkCadPessoas is ticked, both copy sequences have already copied every person before
    // this step; only when it is not ticked are the linked persons copied here.
    if (!caixa(QStringLiteral("chkCadPessoas")))
        CopiaTabela(QStringLiteral("Pessoas"), QStringLiteral("P"), QStringLiteral("ParticipacoesAcionarias"),
                    QStringLiteral("A"), m_pedido.entidade, m_pedido.mesOrigem, m_pedido.novoMes);
    // Shareholdings and shareholder relations are copied whole.
    copiaPlain(QStringLiteral("ParticipacoesAcionarias"));
    copiaPlain(QStringLiteral("RelacionamentoAcionista"));
}

// Ombudsmen come from the company's latest month that holds any, not from the request's source
// month. Nothing is copied when the box is unticked or there are no such rows.
void CriacaoMes::copiaOuvidorias()
{
    const QVariant v = m_c.scalar(QStringLiteral("SELECT MAX(MRFMESANO) FROM OUVIDORIAS WHERE ENTCODIGO = :Entidade"),
                                  {Param(QStringLiteral("Entidade"), FieldType::String, m_pedido.entidade)});
    QDate mesOuv;
    if (!v.isNull())
        mesOuv = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    if (!caixa(QStringLiteral("chkOuvidoria")) || !mesOuv.isValid())
        return;
    // The second generation keeps only ombudsmen whose person exists in the new month; the first
    // generation copies all of that month's rows.
    if (m_pedido.geracao == Geracao::Segunda)
        CopiaTabela(QStringLiteral("Ouvidorias"), QStringLiteral("O"), QStringLiteral("Pessoas"), QStringLiteral("P"),
                    m_pedido.entidade, mesOuv, m_pedido.novoMes);
    else
        CopiaTabela(QStringLiteral("Ouvidorias"), QString(), QString(), QString(), m_pedido.entidade, mesOuv,
                    m_pedido.novoMes);
}

// Reinsurer operations are copied whole, with the month replaced.
void CriacaoMes::copiaOperacaoResseguradoras()
{
    executa(QStringLiteral("INSERT INTO OperacaoResseguradoras(entCodigo, mrfMesAno, rsgID, rssID, entCodigoRsgEvent, rseID)\n"
                           "SELECT entCodigo, :NovoMes, rsgID, rssID, entCodigoRsgEvent, rseID\n"
                           "FROM OperacaoResseguradoras\nWHERE \nentCodigo = :Entidade AND\nmrfMesAno = :MesAno"));
}

namespace {

// One asset box: the table it copies, the operation list pasted into the IN filter, the asset
// kind, and the generations that offer it.
struct PassoBem {
    const char *caixa;
    const char *tabela;
    const char *operacoes; // nullptr: the fund list
    // The asset kind letter. It is empty for ValoresResOutros rows, which then get no TiposBens
    // join and no kind filter.
    const char *tipo;
    // True when the unit value and valuation columns are left out of the copy.
    bool semValores;
    int geracao; // 0 both, 1 first only
};

// Order matters: groups are formed in the order their first box appears here, and the copies run
// in that order.
const PassoBem kPassosBens[] = {
    {"chkBensImoveis", "BensVinculados", "'S'", "I", false, 0},
    {"chkBensAcoes", "BensVinculados", "'S'", "A", true, 0},
    {"chkBensTitulos", "BensVinculados", "'S'", "T", true, 0},
    {"chkBensOutras", "BensVinculados", "'S'", "O", true, 0},
    {"ChkImoveisLivres", "BensVinculados", "'L'", "I", false, 0},
    {"ChkAcoesLivres", "BensVinculados", "'L'", "A", true, 0},
    {"ChkTitulosLivres", "BensVinculados", "'L'", "T", true, 0},
    {"ChkOutrasLivres", "BensVinculados", "'L'", "O", true, 0},
    {"ChkTotaisAcoes", "BensVinculados", "'T'", "A", true, 0},
    {"ChkTotaisTitulos", "BensVinculados", "'T'", "T", true, 0},
    {"ChkTotaisOutras", "BensVinculados", "'T'", "O", true, 0},
    {"chkDFuturos", "BensVinculados", "'D'", "O", false, 0},
    {"chkDOpcoes", "BensVinculados", "'O'", "O", false, 0},
    {"chkCSwaps", "BensVinculados", "'F'", "O", false, 1},
    {"chkCAtivos", "BensVinculados", "'A'", "T", true, 1},
    {"chkCOpcoes", "BensVinculados", "'E'", "O", false, 1},
    {"chkCOutrosValores", "ValoresResOutros", "10", "", false, 1},
    {"chkCSwapsA", "BensVinculados", "'B'", "O", false, 1},
    {"chkCAtivosA", "BensVinculados", "'G'", "T", true, 1},
    {"chkCOpcoesA", "BensVinculados", "'C'", "O", false, 1},
    {"chkCOutrosValoresA", "ValoresResOutros", "11", "", false, 1},
    {"chkCSwapsB", "BensVinculados", "'H'", "O", false, 1},
    {"chkCAtivosB", "BensVinculados", "'J'", "T", true, 1},
    {"chkCOpcoesB", "BensVinculados", "'I'", "O", false, 1},
    {"chkCOutrosValoresB", "ValoresResOutros", "12", "", false, 1},
    {"chkCSwapsC", "BensVinculados", "'M'", "O", false, 1},
    {"chkCAtivosC", "BensVinculados", "'P'", "T", true, 1},
    {"chkCOpcoesC", "BensVinculados", "'N'", "O", false, 1},
    {"chkCOutrosValoresC", "ValoresResOutros", "13", "", false, 1},
    {"chkCSwapsD", "BensVinculados", "'Q'", "O", false, 1},
    {"chkCAtivosD", "BensVinculados", "'U'", "T", true, 1},
    {"chkCOpcoesD", "BensVinculados", "'R'", "O", false, 1},
    {"chkCOutrosValoresD", "ValoresResOutros", "14", "", false, 1},
    {"ChkFundosAcoes", "BensVinculados", nullptr, "A", true, 0},
    {"ChkFundosTitulos", "BensVinculados", nullptr, "T", true, 0},
    {"ChkFundosOutras", "BensVinculados", nullptr, "O", true, 0},
    {"chkFiesAcoes", "BensAtivosFIE", " '0' ", "A", true, 0},
    {"chkFiesTitulos", "BensAtivosFIE", " '0' ", "T", true, 0},
    {"chkFiesOutras", "BensAtivosFIE", " '0' ", "O", true, 0},
};

} // namespace

void CriacaoMes::copiaBens()
{
    // The ticked boxes of one table that copy the same columns are one
    // statement, their filters joined: the source month is read once and
    // the new rows go in in key order.
    struct Grupo {
        QString tabela;
        bool semValores = false;
        bool porTipo = false;
        QList<ParteCopia> partes;
    };
    QList<Grupo> grupos;
    for (const PassoBem &b : kPassosBens) {
        // Boxes marked first-generation-only are skipped for the second generation.
        if (b.geracao == 1 && m_pedido.geracao != Geracao::Primeira)
            continue;
        if (!caixa(QString::fromLatin1(b.caixa)))
            continue;
        // A null operation list stands for the fund list.
        const ParteCopia parte{b.operacoes ? QString::fromLatin1(b.operacoes) : kListaFundos,
                               QString::fromLatin1(b.tipo)};
        const QString tabela = QString::fromLatin1(b.tabela);
        // porTipo keeps ValoresResOutros parts, which have no kind, apart from kind parts. This
        // way all parts of a group share the head that MontaCopiaCombinada takes from the first
        // one.
        const bool porTipo = !parte.tipoBem.isEmpty();
        auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &x) {
            return x.tabela == tabela && x.semValores == b.semValores && x.porTipo == porTipo;
        });
        // Example: with chkBensAcoes and chkBensTitulos ticked, one BensVinculados group holds
        // parts ('S', A) and ('S', T), while chkBensImoveis, which keeps the value columns, forms
        // its own group.
        if (g == grupos.end())
            grupos.append(Grupo{tabela, b.semValores, porTipo, {parte}});
        else
            g->partes.append(parte);
    }
    for (const Grupo &g : grupos) {
        // m_filtros.operacoes is set to the last part's list before the copy; each part still uses
        // its own list in the statement and in its clean-up.
        m_filtros.operacoes = g.partes.last().operacoes;
        copiaCombinada(g.tabela, g.semValores ? QStringLiteral("bmvValorUnitario,bmvValorAvaliacao") : QString(),
                       g.partes);
    }
}

// Copies the reinsurance contracts of per-line markets. It needs the new month's lines already
// copied and contracts present in the source month, and returns early otherwise.
void CriacaoMes::copiaContratosPorRamo()
{
    const ParamList pNovo{Param(QStringLiteral("Entidade"), FieldType::String, m_pedido.entidade),
                          Param(QStringLiteral("MesAno"), FieldType::DateTime, m_pedido.novoMes)};
    const ParamList pOrig{Param(QStringLiteral("Entidade"), FieldType::String, m_pedido.entidade),
                          Param(QStringLiteral("MesAno"), FieldType::DateTime, m_pedido.mesOrigem)};
    if (m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM RamosOperacao WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno"), pNovo).toInt() == 0)
        return;
    if (m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM ContratosResseguro WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno"), pOrig).toInt() == 0)
        return;

    db::Query q(&m_c);
    // The company's lines in the new month whose line record is valid in that month.
    q.setSql(QStringLiteral("SELECT m.ramcodigo, m.gracodigo FROM RamosOperacao m INNER JOIN RamosSeguros r ON\n"
                            " (m.ramCodigo = r.ramCodigo AND m.graCodigo = r.graCodigo)\n"
                            "WHERE m.entCodigo = :Entidade AND m.mrfMesAno = :MesAno\n"
                            " AND r.ramInicioVigencia <= :MesAno AND r.ramFimVigencia >= :MesAno"));
    q.setParam(QStringLiteral("Entidade"), m_pedido.entidade, FieldType::String);
    q.setParam(QStringLiteral("MesAno"), m_pedido.novoMes, FieldType::DateTime);
    q.open();
    QStringList chaves;
    for (q.first(); !q.eof(); q.next())
        chaves << aspas(q.field(0).asString() + q.field(1).asString());
    // An empty key list becomes '', so the IN list stays valid SQL and matches no line.
    if (chaves.isEmpty())
        chaves << QStringLiteral("''");
    // f.ramos keeps rows with neither line nor group, and rows whose concatenated line and group
    // is one of the keys; it is written against the alias cx.
    m_filtros.ramos = QStringLiteral("((cx.ramcodigo is null and cx.GraCodigo is null ) or (cx.ramcodigo + cx.GraCodigo) in ( ")
        + chaves.join(QStringLiteral(" , ")) + QStringLiteral(" ))");

    QStringList ids;
    // Adds each id from a query to ids once, in first-seen order, with the query bound to the
    // source month.
    auto junta = [&](const QString &sql) {
        db::Query c(&m_c);
        c.setSql(sql);
        c.setParam(QStringLiteral("Entidade"), m_pedido.entidade, FieldType::String);
        c.setParam(QStringLiteral("MesAno"), m_pedido.mesOrigem, FieldType::DateTime);
        c.open();
        for (c.first(); !c.eof(); c.next()) {
            const QString id = QString::number(c.field(0).asInteger());
            if (!ids.contains(id))
                ids << id;
        }
    };
    // Gathers unfinished contracts of partial cover that have at least one line passing f.ramos,
    // then every unfinished contract of general cover.
    junta(QStringLiteral("SELECT DISTINCT c.crsID FROM ContratosResseguro c\n"
                         "WHERE c.entCodigo = :Entidade AND c.mrfMesAno = :MesAno AND c.crsFinalizado = 0\n"
                         " AND c.crsRamosCobertura = 'P'\n"
                         " AND EXISTS (SELECT * FROM ContratosResseguroRamosSeguros cx\n"
                         "   WHERE cx.entCodigo = c.entCodigo AND cx.mrfMesAno = c.mrfMesAno AND cx.crsID = c.crsID\n"
                         "   AND ") + m_filtros.ramos + QStringLiteral(")\nORDER BY c.crsID"));
    junta(QStringLiteral("SELECT DISTINCT c.crsID FROM ContratosResseguro c\n"
                         "WHERE c.entCodigo = :Entidade AND c.mrfMesAno = :MesAno AND c.crsFinalizado = 0\n"
                         " AND c.crsRamosCobertura = 'G'\nORDER BY c.crsID"));
    // With no contract to copy, nothing more is done.
    if (ids.isEmpty())
        return;
    m_filtros.contratos = ids.join(QLatin1Char(','));
    // The contracts are copied first, then their child tables, each filtered by the same id list.
    copiaPlain(QStringLiteral("ContratosResseguro"));
    for (const char *t : {"TransferenciasContratosResseguro", "ContratosResseguroRamosSeguros", "ValoresTiposContrRsg",
                          "ContratosResseguroPremios", "ContrRsgResseguradRamosSeguros",
                          "ContratosResseguroResseguradoras"})
        CopiaTabela(QString::fromLatin1(t), QStringLiteral("cx"), QStringLiteral("ContratosResseguro"), QStringLiteral("c"),
                    m_pedido.entidade, m_pedido.mesOrigem, m_pedido.novoMes);
}

// Copies the reinsurance contracts of the grouped market, in chunks of contract ids. It returns
// when there are no reinsurance groups or the source month has no such contracts.
void CriacaoMes::copiaContratosPorGrupo()
{
    if (m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM GruposResseguros")).toInt() == 0)
        return;
    const ParamList pOrig{Param(QStringLiteral("Entidade"), FieldType::String, m_pedido.entidade),
                          Param(QStringLiteral("MesAno"), FieldType::DateTime, m_pedido.mesOrigem)};
    if (m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM ContratosResseguroR WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno"), pOrig).toInt() == 0)
        return;
    db::Query q(&m_c);
    // UNION removes ids that appear in both halves.
    q.setSql(QStringLiteral(
        "SELECT DISTINCT c.crsID FROM ContratosResseguroR c\n"
        "WHERE c.entCodigo = :Entidade AND c.mrfMesAno = :MesAno AND c.crsFinalizado = 0 AND c.crsRamosCobertura = 'P'\n"
        " AND EXISTS (SELECT * FROM ContratosResseguroGruposR g WHERE g.entCodigo = c.entCodigo AND g.mrfMesAno = c.mrfMesAno AND g.crsID = c.crsID)\n"
        "UNION\n"
        "SELECT DISTINCT c.crsID FROM ContratosResseguroR c\n"
        "WHERE c.entCodigo = :Entidade AND c.mrfMesAno = :MesAno AND c.crsFinalizado = 0 AND c.crsRamosCobertura = 'G'"));
    q.setParam(QStringLiteral("Entidade"), m_pedido.entidade, FieldType::String);
    q.setParam(QStringLiteral("MesAno"), m_pedido.mesOrigem, FieldType::DateTime);
    q.open();
    QStringList ids;
    for (q.first(); !q.eof(); q.next())
        ids << QString::number(q.field(0).asInteger());
    // No single IN list grows beyond 10000 ids.
    for (int i = 0; i < ids.size(); i += 10000) {
        // Example: 25000 ids give three passes of 10000, 10000 and 5000 ids, and each pass copies
        // the contracts and then their child tables for that chunk.
        m_filtros.contratos = ids.mid(i, 10000).join(QLatin1Char(','));
        copiaPlain(QStringLiteral("ContratosResseguroR"));
        for (const char *t : {"TransferenciasContratosResseguroR", "ContratosResseguroGruposR", "ValoresTiposContrRsgR",
                              "ContrRsgResseguradGruposR", "ContratosResseguroResseguradorasR"})
            CopiaTabela(QString::fromLatin1(t), QStringLiteral("cx"), QStringLiteral("ContratosResseguroR"),
                        QStringLiteral("c"), m_pedido.entidade, m_pedido.mesOrigem, m_pedido.novoMes);
    }
}

// The five LRS tables are copied plain, under CHKLRS in the second generation.
void CriacaoMes::copiaLRS()
{
    for (const char *t : {"InformacoesLRS", "ValoresInformacoesLRS", "IndicacaoGrupoRamoLRS", "InformacoesContraparte",
                          "ValoresAtuaMovLRS"})
        copiaPlain(QString::fromLatin1(t));
}

// Copies that both generations make alike.
void CriacaoMes::copiaRamosOperacao()
{
    // Only lines valid in the new month are carried over; the contract copy reads the new month's
    // lines, so it must run after this.
    if (caixa(QStringLiteral("chkRamos")))
        copiaFixa(QStringLiteral("RamosOperacao"), QStringLiteral("entCodigo, mrfMesAno, ramCodigo, graCodigo"),
                  QStringLiteral("AND EXISTS (SELECT * FROM RamosSeguros R WHERE R.ramCodigo = RamosOperacao.ramCodigo"
                                 " AND R.graCodigo = RamosOperacao.graCodigo AND R.ramInicioVigencia <= :NovoMes"
                                 " AND R.ramFimVigencia >= :NovoMes)"));
}

void CriacaoMes::copiaRating()
{
    // Ratings of admitted reinsurers are copied whole, under their own box.
    if (caixa(QStringLiteral("chkRat")))
        copiaFixa(QStringLiteral("RatingRessegAdmitidas"), QStringLiteral("rraseq, entCodigo, mrfMesAno, rrarating, rraAgenciaRating"));
}

void CriacaoMes::copiaContasRepresentacao()
{
    // Each table copies only its listed columns, under its own box.
    if (caixa(QStringLiteral("chkContas")))
        copiaFixa(QStringLiteral("ContasMoedaEstrangeira"),
                  QStringLiteral("cmeSeq, entCodigo, mrfMesAno, cmeInstBancaria, cmeNumConta, cmeAgencia, cmeSaldoMinimo, cmeVinculadoZorpa"));
    if (caixa(QStringLiteral("chkRepresentacao")))
        copiaFixa(QStringLiteral("Representacao"),
                  QStringLiteral("repSeq, entCodigo, mrfMesAno, repRua, repBairro, repCidade, repUF, repPais, repCEP, repEmail, repDDD, repFax, repTelefone"));
}

void CriacaoMes::copiaApolice()
{
    if (caixa(QStringLiteral("chkApolice")))
        copiaFixa(QStringLiteral("ApoliceResponsabilidadeCivil"),
                  QStringLiteral("arcSeq, entCodigo, mrfMesAno, arcNumero, arcSeguradora, arcValorSegurado, arcFranquia, arcVigenciaIni, arcVigenciaFim"));
}

// Participations, dependencies, ombudsmen, reinsurer operations, assets and
// contracts, in the order both generations copy them.
void CriacaoMes::copiaParticipacoesAteContratos()
{
    // copiaOuvidorias and copiaBens run every time and check their own boxes.
    if (caixa(QStringLiteral("chkParticipacoes")))
        copiaParticipacoes();
    if (caixa(QStringLiteral("chkDependencias")))
        copiaPlain(QStringLiteral("Dependencias"));
    copiaOuvidorias();
    if (caixa(QStringLiteral("chkOperacao")))
        copiaOperacaoResseguradoras();
    copiaBens();
    if (caixa(QStringLiteral("chkCadContratos"))) {
        // Market 3 takes the grouped contracts; any other value, including -1 and 0 from
        // MercadoDaEntidade, takes the per-line contracts.
        if (m_mercado != 3)
            copiaContratosPorRamo();
        else
            copiaContratosPorGrupo();
    }
}

// PGBL fund administrators are copied under chkAdmFundos; microinsurance correspondents go with
// the persons box.
void CriacaoMes::copiaAdmFundosMicrosseguro()
{
    if (caixa(QStringLiteral("chkAdmFundos")))
        copiaFixa(QStringLiteral("PGBLAdmin"),
                  QStringLiteral("entcodigo, mrfmesano, funcgc, pbadDataAlteracao, pbadCGC, pbadNome, pbadNomeDelegado, "
                                 "pbadCGCDelegado, pbadNomeEstatutario, pbadCPFEstatutario, tpCodigo"));
    if (caixa(QStringLiteral("chkCadPessoas")))
        copiaPlain(QStringLiteral("CorrespMicrosseguro"));
}

// The first generation's copy sequence. Persons, when ticked, are copied before
// copiaParticipacoesAteContratos, and the operation lines before the contracts that read them.
void CriacaoMes::copiasPrimeira()
{
    const Geracao g = Geracao::Primeira;
    if (caixa(QStringLiteral("chkCadastro")))
        copiaCamposEntidade(cadastro(g));
    if (caixa(QStringLiteral("chkOperacoes")))
        copiaCamposEntidade(operacoes(g));
    if (caixa(QStringLiteral("chkDadosBasicos")))
        copiaCamposEntidade(dadosBasicos());
    // Projected claims and premiums are copied with no box.
    copiaSinistrosPremiosProjetados();
    if (caixa(QStringLiteral("chkEmpresasColigadas")))
        copiaFixa(QStringLiteral("OperacaoColigadas"), QStringLiteral("entCodigo, mrfMesAno, rsgID"));
    if (caixa(QStringLiteral("chkGruposOpera")))
        copiaFixa(QStringLiteral("GruposOperacao"), QStringLiteral("entCodigo, mrfMesAno, grrCodigo"));
    copiaRamosOperacao();
    if (caixa(QStringLiteral("chkRegioes")))
        copiaFixa(QStringLiteral("Regioes"), QStringLiteral("rgoID, entCodigo, mrfMesAno, rgoRegiao1, rgoRegiao2, rgoRegiao3, "
                                                            "rgoRegiao4, rgoRegiao5, rgoRegiao6, rgoRegiao7, rgoRegiao8, rgoNumProcesso"));
    copiaRating();
    copiaContasRepresentacao();
    copiaApolice();
    if (caixa(QStringLiteral("chkCadPessoas")))
        copiaPlain(QStringLiteral("Pessoas"));
    if (caixa(QStringLiteral("chkContatos")))
        copiaPlain(QStringLiteral("Contatos"));
    if (caixa(QStringLiteral("chkAdministradores")))
        copiaPlain(QStringLiteral("Diretores"));
    // Director contacts are company columns, copied after the directors table.
    if (caixa(QStringLiteral("chkDiretor")))
        copiaCamposEntidade(diretor());
    copiaParticipacoesAteContratos();
    if (caixa(QStringLiteral("chkRating")))
        copiaPlain(QStringLiteral("ResseguradorasAgenciasRating"));
    if (caixa(QStringLiteral("chkCartas")))
        copiaPlain(QStringLiteral("ProvisoesGarantidas"));
    if (caixa(QStringLiteral("chkOrganogramas"))) {
        copiaPlain(QStringLiteral("UnidadesOrganogramas"));
        copiaPlain(QStringLiteral("RelacionamentosOrganogramas"));
    }
    if (caixa(QStringLiteral("chkApoliceEndosso")))
        copiaPlain(QStringLiteral("ChaveApolice"));
    copiaAdmFundosMicrosseguro();
}

// The second generation's sequence. It uses complementares for basic data, copies regions under
// chkCadastro, and adds the bodies, LRS, fund operations and balance values.
void CriacaoMes::copiasSegunda()
{
    const Geracao g = Geracao::Segunda;
    if (caixa(QStringLiteral("chkCadastro"))) {
        copiaCamposEntidade(cadastro(g));
        copiaFixa(QStringLiteral("Regioes"), QStringLiteral("rgoID, entCodigo, mrfMesAno, rgoRegiao1, rgoRegiao2, rgoRegiao3, "
                                                            "rgoRegiao4, rgoRegiao5, rgoRegiao6, rgoRegiao7, rgoRegiao8, rgoNumProcesso"));
    }
    if (caixa(QStringLiteral("chkOperacoes")))
        copiaCamposEntidade(operacoes(g));
    // Persons come early, before the ombudsmen and participations that read them.
    if (caixa(QStringLiteral("chkCadPessoas")))
        copiaPlain(QStringLiteral("Pessoas"));
    if (caixa(QStringLiteral("chkDadosBasicos"))) {
        copiaCamposEntidade(complementares());
        copiaPlain(QStringLiteral("Contatos"));
        copiaPlain(QStringLiteral("ValoresAtividadeCorretagem"));
        copiaPlain(QStringLiteral("ValoresAreaGeografica"));
    }
    copiaSinistrosPremiosProjetados();
    if (caixa(QStringLiteral("chkEmpresasColigadas")))
        copiaFixa(QStringLiteral("OperacaoColigadas"), QStringLiteral("entCodigo, mrfMesAno, rsgID"));
    if (caixa(QStringLiteral("chkGruposOpera")))
        copiaFixa(QStringLiteral("GruposOperacao"), QStringLiteral("entCodigo, mrfMesAno, grrCodigo"));
    copiaRamosOperacao();
    copiaRating();
    copiaContasRepresentacao();
    if (caixa(QStringLiteral("chkInstancia")))
        copiaPlain(QStringLiteral("Instanciarecursal"));
    if (caixa(QStringLiteral("chkAssociados")))
        copiaPlain(QStringLiteral("Associados"));
    // Each body box copies the body table and then its members table.
    const struct { const char *caixa, *corpo, *membros; } corpos[] = {
        {"chkAuditorAtuarial", "AuditorAtuarial", "MembrosAuditorAtuarial"},
        {"chkAuditorContabil", "Auditorcontabil", "MembrosAuditorContabil"},
        {"chkGestorRiscos", "GestorRiscos", "MembrosGestorRiscos"},
        {"chkgestorconformidade", "Gestorconformidade", "MembrosGestorConformidade"},
        {"chkAuditorInterno", "AuditorInterno", "MembrosAuditorInterno"},
        {"ChkPlano", "PlanoFiscalizacao", "PlanoFiscalizacaoAssociados"},
    };
    for (const auto &c : corpos) {
        if (!caixa(QString::fromLatin1(c.caixa)))
            continue;
        // Bodies whose tables do not carry the company and month in this
        // database cannot be copied by month; the user is told.
        for (const char *t : {c.corpo, c.membros}) {
            const QString tabela = QString::fromLatin1(t);
            bool temEnt = false, temMes = false;
            // A table counts as kept by month when its catalogue has both entCodigo and mrfMesAno,
            // matched with igual.
            for (const db::ColumnInfo &ci : m_c.columns(tabela)) {
                temEnt = temEnt || igual(ci.name, QStringLiteral("entCodigo"));
                temMes = temMes || igual(ci.name, QStringLiteral("mrfMesAno"));
            }
            // Tables without both columns are reported in m_avisos, and the month creation goes
            // on.
            if (temEnt && temMes)
                copiaPlain(tabela);
            else
                m_avisos << QStringLiteral("A tabela %1 não foi copiada: ela não é guardada por empresa e mês nesta base.").arg(tabela);
        }
    }
    copiaApolice();
    if (caixa(QStringLiteral("chkAdministradores")))
        copiaPlain(QStringLiteral("Diretores"));
    copiaParticipacoesAteContratos();
    if (caixa(QStringLiteral("CHKLRS")))
        copiaLRS();
    if (caixa(QStringLiteral("chkRating")))
        copiaPlain(QStringLiteral("ResseguradorasAgenciasRating"));
    // OperacaoFundos takes the DISTINCT form of linhasCopia, keeping only funds still valid in the
    // new month.
    if (caixa(QStringLiteral("chkFundos")))
        copiaPlain(QStringLiteral("OperacaoFundos"));
    copiaAdmFundosMicrosseguro();
    // Balance values are copied with DISTINCT and only for fields still valid in the new month.
    if (caixa(QStringLiteral("chkPatrimonioLiquido")))
        copiaPlain(QStringLiteral("ValoresBalanDemon"));
}

} // namespace qor::meses
