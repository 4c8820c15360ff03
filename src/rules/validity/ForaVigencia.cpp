// Field ids stored in a quadro's value table that may not stand there: a
// field of the quadro whose validity has ended and that no quadro of its
// group has in force in the month, a field the catalogue places in another
// table, or an id the catalogue does not know. One rule per quadro.

#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <vector>

namespace qor::rules {

namespace {

using validation::detail::texto;

// `rotulo` labels the quadro in the message, and `tabela` is the value table checked. Fields in
// force in any quadro of `grupo` still count as allowed in this quadro's rows.
struct RegraVigencia {
    int regra;
    const char *rotulo;
    const char *tabela;
    int quaId;
    QList<int> grupo;
};

// Each list holds the quadros that share one value table. In every rule that uses a list, the
// rule's own quaId is in it.
const QList<int> kMovRamos{16, 17, 372, 19, 157, 20, 21, 22};
const QList<int> kResMovGrupos{327, 328, 373, 331, 374, 329, 330, 375};
const QList<int> kBalanDemon{34, 35, 36, 311, 338, 370, 41};
const QList<int> kCACred1{355, 357, 358, 359};
const QList<int> kContribuicoes{386, 388, 389, 390};
const QList<int> kBeneficios{391, 392, 393, 394};
const QList<int> kProvMat{400, 401, 402, 403};
const QList<int> kResgates{395, 396, 397, 398};

const std::vector<RegraVigencia> &regrasVigencia()
{
    // One rule per quadro, with quaId always a member of its own grupo. Quadros sharing a table,
    // such as ValoresMovRamos, share the same list.
    static const std::vector<RegraVigencia> t = {
        {8312, "Q2", "ValoresMovRamos", 16, kMovRamos},
        {8313, "Q2R", "ValoresResMovGrupos", 327, kResMovGrupos},
        {8314, "Q3", "ValoresMovRamos", 17, kMovRamos},
        {8315, "Q3R", "ValoresResMovGrupos", 328, kResMovGrupos},
        {8316, "Q4", "ValoresMovRamos", 372, kMovRamos},
        {8317, "Q4R", "ValoresResMovGrupos", 373, kResMovGrupos},
        {8318, "Q5", "ValoresMovRamos", 19, kMovRamos},
        {8319, "Q5R", "ValoresResMovGrupos", 374, kResMovGrupos},
        {8320, "Q6", "ValoresMovRamos", 20, kMovRamos},
        {8321, "Q6R", "ValoresResMovGrupos", 329, kResMovGrupos},
        {8322, "Q7", "ValoresMovRamos", 21, kMovRamos},
        {8323, "Q7R", "ValoresResMovGrupos", 330, kResMovGrupos},
        {8324, "Q8", "ValoresMovRamos", 22, kMovRamos},
        {8325, "Q8R", "ValoresResMovGrupos", 375, kResMovGrupos},
        {8326, "Q14A", "ValoresDistRegRamo", 28, {28}},
        {8327, "Q14B", "ValoresDistReg", 29, {29, 221}},
        {8328, "Q14C", "ValoresDistReg", 221, {29, 221}},
        {8329, "Q14D", "ValoresPGBLUF", 59, {59}},
        {8330, "Q16", "ValoresProvTec", 33, {33, 150}},
        {8331, "Q16A", "ValoresProvTec", 150, {33, 150}},
        {8332, "Q22A", "ValoresBalanDemon", 34, kBalanDemon},
        {8333, "Q22P", "ValoresBalanDemon", 35, kBalanDemon},
        {8334, "Q24", "ValoresMutacoes", 37, {37, 222}},
        {8335, "Q24A", "ValoresMutacoes", 222, {37, 222}},
        {8336, "Q23", "ValoresBalanDemon", 36, kBalanDemon},
        {8337, "Q23R", "ValoresBalanDemon", 311, kBalanDemon},
        {8338, "Q25B", "ValoresBalanDemon", 338, kBalanDemon},
        {8339, "Q25C", "ValoresBalanDemon", 370, kBalanDemon},
        {8340, "Q28", "ValoresBalanDemon", 41, kBalanDemon},
        {8341, "Q51R", "ValoresMovResRepasse", 337, {337}},
        {8342, "Q51AR", "ValoresMovResAceite", 339, {339}},
        {8343, "Q55", "ValoresProvTit", 204, {204}},
        {8344, "Q52", "ValoresMovRamos", 157, kMovRamos},
        {8345, "Q52R", "ValoresResMovGrupos", 331, kResMovGrupos},
        {8346, "Q64A", "VALORESPROVMATFUNDO", 365, {365, 366}},
        {8347, "Q74A", "VALORESPROVMATFUNDO", 366, {365, 366}},
        {8348, "Q75C", "ValoresResOutrosFIE", 344, {344}},
        {8349, "Q75D", "ValoresResOutrosFIF", 345, {345}},
        {8350, "Q75E", "ValoresPrazosConsolidadosFIES", 426, {426}},
        {8351, "Q84", "ValoresCAcred1Ress", 354, {354, 360}},
        {8352, "Q85", "ValoresCAcred1", 355, kCACred1},
        {8353, "Q86", "ValoresCAcred1", 357, kCACred1},
        {8354, "Q87", "ValoresCAcred1", 358, kCACred1},
        {8355, "Q88", "ValoresCAcred1", 359, kCACred1},
        {8356, "Q89", "ValoresCAcred1Ress", 360, {354, 360}},
        {8357, "Q90", "ValoresCAcred2", 363, {363}},
        {8358, "Q101", "ValoresMovimentoTitulos", 384, {384}},
        {8359, "Q102", "ValoresContribuicoes", 386, kContribuicoes},
        {8360, "Q103", "ValoresContribuicoes", 388, kContribuicoes},
        {8361, "Q104", "ValoresContribuicoes", 389, kContribuicoes},
        {8362, "Q105", "ValoresContribuicoes", 390, kContribuicoes},
        {8363, "Q106", "VALORESBENEFICIOS", 391, kBeneficios},
        {8364, "Q107", "VALORESBENEFICIOS", 392, kBeneficios},
        {8365, "Q108", "VALORESBENEFICIOS", 393, kBeneficios},
        {8366, "Q109", "VALORESBENEFICIOS", 394, kBeneficios},
        {8367, "Q110", "ValoresProvMat", 400, kProvMat},
        {8368, "Q111", "ValoresProvMat", 401, kProvMat},
        {8369, "Q112", "ValoresProvMat", 402, kProvMat},
        {8370, "Q113", "ValoresProvMat", 403, kProvMat},
        {8371, "Q114", "VALORESRESGATES", 395, kResgates},
        {8372, "Q115", "VALORESRESGATES", 396, kResgates},
        {8373, "Q116", "VALORESRESGATES", 397, kResgates},
        {8374, "Q117", "VALORESRESGATES", 398, kResgates},
    };
    return t;
}

// The distinct ids of `coluna` that fail. `filtroQuadro` narrows the
// catalogue of the quadro and its group (the changes-in-equity columns);
// `isentos` are ids the other-table test leaves alone.
void passo(TForm1 &f, const RegraVigencia &r, const QString &coluna, const QString &filtroQuadro,
           const QString &nomeCampo, const QList<int> &isentos = {})
{
    // The name goes into the SQL as given, but the other-table test compares UCASE(tabNome) with
    // the uppercased name. That makes it case-blind, so "VALORESBENEFICIOS" matches a catalogue
    // entry spelled "ValoresBeneficios".
    const QString tabela = QLatin1String(r.tabela);
    // An id fails in three ways. It belongs to this quadro with validity ended at or before the
    // month and is in force in no quadro of the group. Or the catalogue places it in another
    // table, unless exempt, or it is absent from the catalogue. %3 narrows both quadro subqueries,
    // and %5 only the other-table one. A field ending exactly in the month passes the first clause
    // but is rescued by the in-force subquery.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT va.%1 FROM %2 va WHERE va.entCodigo = :ENTCODIGO AND va.mrfMesAno = :MES AND ("
            "(va.%1 IN (SELECT b.cmpID FROM bib_DefCampos b, VigenciaCampos v WHERE b.cmpID = v.cmpID "
            "AND b.quaID = :QUAID AND v.vgcFimVigencia <= :MES %3) "
            "AND va.%1 NOT IN (SELECT b.cmpID FROM bib_DefCampos b, VigenciaCampos v WHERE b.cmpID = v.cmpID "
            "AND b.quaID IN (%4) AND v.vgcInicioVigencia <= :MES AND v.vgcFimVigencia >= :MES %3)) "
            "OR va.%1 IN (SELECT b.cmpID FROM bib_DefCampos b WHERE UCASE(b.tabNome) <> :TABELA %5) "
            "OR va.%1 NOT IN (SELECT b.cmpID FROM bib_DefCampos b))")
            .arg(coluna, tabela, filtroQuadro, ListaIds(r.grupo),
                 isentos.isEmpty() ? QString() : QStringLiteral("AND b.cmpID NOT IN (") + ListaIds(isentos) + QLatin1Char(')'));
    // Only the quadro and the table name are bound. Group ids and exemptions are spliced into the
    // text through ListaIds.
    const db::Rows linhas =
        Consulta(f, sql, {{QStringLiteral("QUAID"), r.quaId}, {QStringLiteral("TABELA"), tabela.toUpper()}});
    // DISTINCT gives one report per failing id, however many rows hold it.
    for (const auto &l : linhas.rows) {
        validation::TVariaveis &v = f.Variaveis;
        v.Mensagem = QStringLiteral("Apenas campos válidos são permitidos para esse quadro - %1.").arg(QLatin1String(r.rotulo));
        v.TextoOp2 = QStringLiteral("O campo (%1) não é valido para esse quadro.").arg(nomeCampo);
        v.TextoOperador = QStringLiteral(" ");
        // A bad id 12345 in cmpID reads "Para cmpid: 12345".
        v.TextoPivot = QStringLiteral("Para %1: ").arg(nomeCampo) + texto(l.at(0));
        Reporta(f);
    }
}

void executaVigencia(TForm1 &f, const RegraVigencia &r)
{
    // The match is exact, case included. ValoresMutacoes is the only table in regrasVigencia
    // written this way.
    if (QLatin1String(r.tabela) == QLatin1String("ValoresMutacoes")) {
        // Each field of the changes in equity stands in one of the two columns.
        passo(f, r, QStringLiteral("cmpID"), QStringLiteral("AND b.cmpFiltroSuperNormal = 0"), QStringLiteral("cmpid"));
        passo(f, r, QStringLiteral("cmpIDMutacoes"), QStringLiteral("AND b.cmpFiltroSuperNormal = -1"),
              QStringLiteral("cmpidMutacao"));
        return;
    }
    // Rule 8349 (Q75D) exempts three ids from the other-table test only. They are still reported
    // if expired or unknown.
    passo(f, r, QStringLiteral("cmpID"), QString(), QStringLiteral("cmpid"),
          r.regra == 8349 ? QList<int>{13277, 13278, 13279} : QList<int>{});
}

} // namespace

void RegistraForaVigencia()
{
    RegistraTabela(regrasVigencia(), executaVigencia);
}

} // namespace qor::rules
