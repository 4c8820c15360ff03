// Pension plans: the contribution frequencies of quadro 40, the continuity
// of the number of participants, the funds without returns in quadros 49A
// to 49D and the required columns of the plan register.

#include "platform/Connection.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace qor::rules {

namespace {

using validation::detail::logico;
using validation::detail::texto;

// The largest of the four contribution frequencies of a plan less the
// smallest is at most 1 (an empty one counts 0).
void regra1151(TForm1 &f)
{
    // Reads only plans with P.tpCodigo = 1. The LEFT JOINs keep a contribution even when its
    // benefit type or regime has no description.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT B.ctafrequencia1, B.ctafrequencia2, B.ctafrequencia3, B.ctafrequencia4, P.plnNumProc, "
                          "TB.tpbDescricao, TR.trgDescricao FROM ((Contribuicoes B INNER JOIN Planos P ON (P.plnCodigo = "
                          "B.plnCodigo AND P.entCodigo = B.entCodigo)) LEFT JOIN TiposPlanosBeneficios TB ON TB.tpbSeq = "
                          "P.tpbSeq) LEFT JOIN TiposRegimes TR ON TR.trgCodigo = P.trgCodigo WHERE B.entCodigo = :ENTCODIGO "
                          "AND B.mrfMesAno = :MES AND P.tpCodigo = 1 ORDER BY B.plnCodigo"));
    for (const auto &l : r.rows) {
        // Example: frequencies 2, 3, 0 and 0 give 3 - 0 = 3, which is reported; 1, 1, 0 and 1 give
        // 1, which passes.
        const QList<double> fr{NumeroOuZero(l.at(0)), NumeroOuZero(l.at(1)), NumeroOuZero(l.at(2)), NumeroOuZero(l.at(3))};
        if (*std::max_element(fr.begin(), fr.end()) - *std::min_element(fr.begin(), fr.end()) <= 1)
            continue;
        validation::TVariaveis &v = f.Variaveis;
        v.TextoOp1 = QStringLiteral("Q40 - Contribuições Arrecadadas A diferença entre o maior e o menor valor de frequência das "
                                    "faixas deve ser menor ao igual a 1. Obs.: Faixas não preenchidas participam da regra como se "
                                    "possuíssem valor 0.");
        // f.Variaveis is shared by every report, so the fields this rule does not use are cleared
        // rather than left as the previous report set them.
        v.TextoOp2 = QString();
        v.TextoOperador = QString();
        v.Mensagem = QString();
        v.Pivot = texto(l.at(4));
        v.TextoPivot = QStringLiteral("(Para Processo ") + texto(l.at(4)) + QStringLiteral(", para Plano ") + texto(l.at(5))
            + QStringLiteral(" e para reg. ") + texto(l.at(6)) + QLatin1Char(')');
        Reporta(f);
    }
}

// The participants before the month equal last month's participants plus
// inclusions less exclusions and cancellations.
void regra5653(TForm1 &f)
{
    // The INNER JOIN on the previous month (MesDeslocado by -1) keeps a plan only when at least
    // one of last month's four counts is non-null. Plans with no data last month are never
    // checked.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT B.ctaQtdPartAnterior, A.ctaQtdPartAnterior, A.ctaQtdPartInclusos, A.ctaQtdPartExclusos, "
                          "A.ctaQtdPartCancelados, P.plnNumProc, TB.tpbDescricao FROM ((Contribuicoes B INNER JOIN Contribuicoes A "
                          "ON (A.entCodigo = B.entCodigo AND A.plnCodigo = B.plnCodigo AND A.mrfMesAno = :ANTERIOR AND "
                          "(A.ctaQtdPartAnterior IS NOT NULL OR A.ctaQtdPartInclusos IS NOT NULL OR A.ctaQtdPartExclusos IS NOT "
                          "NULL OR A.ctaQtdPartCancelados IS NOT NULL))) LEFT JOIN Planos P ON (P.plnCodigo = B.plnCodigo AND "
                          "P.entCodigo = B.entCodigo)) LEFT JOIN TiposPlanosBeneficios TB ON TB.tpbSeq = P.tpbSeq "
                          "WHERE B.entCodigo = :ENTCODIGO AND B.mrfMesAno = :MES ORDER BY B.plnCodigo"),
        {{QStringLiteral("ANTERIOR"), MesDeslocado(f, -1)}});
    for (const auto &l : r.rows) {
        // Example: last month had 100 before, 10 included, 3 excluded and 2 cancelled, so b = 105.
        // If this month's previous-count field holds 104, the rule reports 104 against 105.
        // Fractional values are truncated by the qint64 conversion.
        const qint64 a = qint64(NumeroOuZero(l.at(0)));
        const qint64 b = qint64(NumeroOuZero(l.at(1))) + qint64(NumeroOuZero(l.at(2))) - qint64(NumeroOuZero(l.at(3)))
            - qint64(NumeroOuZero(l.at(4)));
        if (a == b)
            continue;
        PreencheOperandos(f, QStringLiteral("Número de Participantes do campo anterior para o mês atual"), a,
                          QStringLiteral("deveria ser igual a"), b,
                          QStringLiteral("Somatório do Anterior mais Inclusões menos Exclusões menos Cancelamentos do mês "
                                         "anterior"));
        // Set after PreencheOperandos, so this plan pivot is the one that gets reported.
        f.Variaveis.Pivot = texto(l.at(6));
        f.Variaveis.TextoPivot = QStringLiteral("(Para Plano ") + texto(l.at(6)) + QStringLiteral(" e para Processo ")
            + texto(l.at(5)) + QLatin1Char(')');
        Reporta(f);
    }
}

// The four operation flags of the company's Entidades row for the month. They choose which plan
// types the rentabilidade rules and the register rules examine.
struct Operacoes {
    bool pgbl = false, vgbl = false, vida = false, previdencia = false;
};

Operacoes operacoes(TForm1 &f)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT pdeOperPGBL, pdeOperVGBL, pdeOperVida, pdeOperPrevidencia FROM "
                                                  "Entidades WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES"));
    return {logico(r.value(0, 0)), logico(r.value(0, 1)), logico(r.value(0, 2)), logico(r.value(0, 3))};
}

// ---- Funds without returns ------------------------------------------------

struct RegraRentabilidade {
    int regra;
    const char *tabela;
    QList<int> quadros;
    bool operados;      // only the funds the company operates with
    QString mensagem;
};

// Each entry becomes one rule through RegistraTabela and executaRentabilidade. Q49A and Q49B share
// the same table and quadros and differ only in rule number and message, as do Q49C and Q49D.
const std::vector<RegraRentabilidade> &regrasRentabilidade()
{
    static const std::vector<RegraRentabilidade> t = {
        {6729, "PGBLRent", {231, 232}, false, QStringLiteral("Q49A - PGBL - Rentabilidade - Período de Diferimento")},
        {6730, "PGBLRent", {231, 232}, false, QStringLiteral("Q49B - PGBL - Rentabilidade - Período de Benefício")},
        {6772, "RENTABILIDADEFUNDOS", {341, 342}, true, QStringLiteral("Q49C - Patrimônio em Diferimento")},
        {6773, "RENTABILIDADEFUNDOS", {341, 342}, true, QStringLiteral("Q49D - Patrimônio em Benefício")},
    };
    return t;
}

void executaRentabilidade(TForm1 &f, const RegraRentabilidade &r)
{
    QString tipos;
    // Company prefix '1' needs PGBL to run at all. Prefix '0' needs PGBL or VGBL and limits the
    // fund plan types to match. Any other prefix runs with no type filter.
    const QChar prefixo = PrefixoEmpresa(f);
    if (prefixo == QLatin1Char('1') || prefixo == QLatin1Char('0')) {
        const Operacoes op = operacoes(f);
        if (prefixo == QLatin1Char('1') && !op.pgbl)
            return;
        if (prefixo == QLatin1Char('0')) {
            if (!op.pgbl && !op.vgbl)
                return;
            // With both PGBL and VGBL operated, the filter is the union of the two type lists.
            tipos = op.pgbl && op.vgbl ? QStringLiteral(" AND C.tpCodigo IN (4,5,6,15,16,7,8,9,17,18)")
                : op.vgbl              ? QStringLiteral(" AND C.tpCodigo IN (7,8,9,17,18)")
                                       : QStringLiteral(" AND C.tpCodigo IN (4,5,6,15,16)");
        }
    }
    // The OperacaoFundos subquery has no month condition, so a fund counts as operated if it has a
    // row for the company in any month.
    const QString operados = r.operados ? QStringLiteral(" AND EXISTS (SELECT * FROM OperacaoFundos O WHERE O.funcgc = "
                                                         "C.cnpjFundo AND LEFT(O.entcodigo, 5) = :ENTCODIGO)")
                                        : QString();
    // A fund is reported when its CNPJ has no row in the rule's table for this month under any of
    // the rule's QuaIDs. %3 and %4 expand to nothing when no type or operation filter applies.
    const db::Rows l = Consulta(
        f, QStringLiteral("SELECT C.cnpjFundo, T.tpNome FROM CNPJFie C LEFT JOIN TiposPlanos T ON T.tpCodigo = C.tpCodigo "
                          "WHERE C.Entcodigo = :ENTCODIGO AND C.cnpjFundo NOT IN (SELECT R.funCGC FROM %1 R WHERE R.entCodigo "
                          "= :ENTCODIGO AND R.mrfMesAno = :MES AND R.QuaID IN (%2))%3%4 ORDER BY C.cnpjFundo")
               .arg(QLatin1String(r.tabela), ListaIds(r.quadros), tipos, operados));
    for (const auto &linha : l.rows) {
        validation::TVariaveis &v = f.Variaveis;
        v.TextoOp2 = QStringLiteral("O CNPJ não possui informações para o Quadro.");
        v.TextoOperador = QString();
        v.Mensagem = r.mensagem;
        v.TextoPivot = QStringLiteral("O CNPJ não possui informações para o Quadro. Plano: ") + texto(linha.at(1))
            + QStringLiteral(" - CNPJ: ") + texto(linha.at(0));
        // The fund's identity is carried only in TextoPivot; Pivot is left empty.
        v.Pivot = QString();
        Reporta(f);
    }
}

// ---- Required columns of the plan register --------------------------------

QString tituloColuna(TForm1 &f, QHash<QString, QString> &cache, const QString &coluna)
{
    // The caller owns the cache and keeps it for one rule run, so repeated columns across plans
    // share one title lookup in the Planos register.
    return TituloColuna(f, cache, QStringLiteral("Planos"), coluna);
}

// texto2 defaults to the singular message. The pair plnPercRendaMin/plnPartRV passes the plural
// one.
void relataColuna(TForm1 &f, const QString &titulo, const QString &tipo, const QString &processo,
                  const QString &texto2 = QStringLiteral("Campo de preenchimento obrigatório"))
{
    validation::TVariaveis &v = f.Variaveis;
    v.Mensagem = titulo;
    v.TextoOp2 = texto2;
    v.TextoOperador = QStringLiteral("=");
    v.Pivot = titulo;
    v.TextoPivot = QStringLiteral("Para o cadastro de Planos, Tipo: ") + tipo + QStringLiteral(", Plano número: ") + processo;
    Reporta(f);
}

// A date of the register that is missing or the zero date.
bool dataVazia(const QVariant &v)
{
    // A null or invalid variant counts as missing, the same as the zero date.
    if (v.isNull() || !v.isValid())
        return true;
    const QDate d = validation::detail::data(v);
    // The zero date of 30 December 1899 is treated as empty, matching the #12/30/1899# tests in
    // the regra6792 query.
    return d == QDate(1899, 12, 30);
}

// Both register rules skip any month earlier than this.
const QDate kInicioCadastro(2010, 6, 1);

// The open-pension and life families.
void regra6792(TForm1 &f)
{
    if (Mes(f) < kInicioCadastro)
        return;
    const Operacoes op = operacoes(f);
    // With neither vida nor previdencia flagged, no type filter is added and plans of every type
    // are examined.
    const QString tipos = op.vida && op.previdencia ? QStringLiteral(" AND P.tpCodigo IN (4,5,6,15,16,7,8,9,17,18)")
        : op.previdencia                             ? QStringLiteral(" AND P.tpCodigo IN (4,5,6,15,16)")
        : op.vida                                    ? QStringLiteral(" AND P.tpCodigo IN (7,8,9,17,18)")
                                                     : QString();
    // Positions are significant: 0–15 are always required, 4 and 5 are dates, 15 is tppgid, 16 is
    // plnTipo, 17 is tprenid, and 18–19 are needed only for plnTipo 'C'. Reordering would break
    // the index checks below.
    static const QStringList colunas{
        QStringLiteral("entCodigo"), QStringLiteral("plnCodigo"), QStringLiteral("tpCodigo"), QStringLiteral("plnNumProc"),
        QStringLiteral("plnDataAprovacao"), QStringLiteral("plnDataComercializacao"), QStringLiteral("plnNomeFantasia"),
        QStringLiteral("plnPrazoCarencia"), QStringLiteral("plnPrazoResgates"), QStringLiteral("tpbSeq"), QStringLiteral("tpcid"),
        QStringLiteral("tpdid"), QStringLiteral("plnTaxaJuros"), QStringLiteral("pnlCarregamento"), QStringLiteral("trgCodigo"),
        QStringLiteral("tppgid"), QStringLiteral("plnTipo"), QStringLiteral("tprenid"), QStringLiteral("plnPercRendaMin"),
        QStringLiteral("plnPartRV")};
    QStringList selecao;
    for (const QString &c : colunas)
        selecao << QStringLiteral("P.") + c;
    // The WHERE clause returns only plans with at least one gap; the loop then works out which
    // columns to report.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT %1, T.tpNome FROM Planos P LEFT JOIN TiposPlanos T ON T.tpCodigo = P.tpCodigo WHERE "
                          "P.entCodigo = :ENTCODIGO%2 AND (P.plnNomeFantasia IS NULL OR P.plnDataAprovacao IS NULL OR "
                          "P.plnDataAprovacao = #12/30/1899# OR P.plnDataComercializacao IS NULL OR P.plnDataComercializacao = "
                          "#12/30/1899# OR P.plnPrazoCarencia IS NULL OR P.plnPrazoResgates IS NULL OR P.tpbSeq IS NULL OR "
                          "P.tpcid IS NULL OR P.tpdid IS NULL OR P.pnlCarregamento IS NULL OR P.plnTaxaJuros IS NULL OR "
                          "P.plnTipo IS NULL OR P.tppgid IS NULL OR ((P.plnPercRendaMin IS NULL OR P.plnPartRV IS NULL) AND "
                          "P.plnTipo = 'C') OR (P.tprenid IS NULL AND P.tppgid = 2)) ORDER BY P.plnCodigo")
               .arg(selecao.join(QStringLiteral(", ")), tipos));
    QHash<QString, QString> titulos;
    for (const auto &l : r.rows) {
        // tpNome follows the listed columns, so its index is colunas.size(), which is 20.
        const QString tipo = texto(l.at(colunas.size()));
        const QString processo = texto(l.at(3));
        for (int i = 0; i < 16; ++i) {
            // Columns 4 and 5 use dataVazia, so the zero date is reported as missing, not only
            // null.
            const bool falta = (i == 4 || i == 5) ? dataVazia(l.at(i)) : l.at(i).isNull();
            if (falta)
                relataColuna(f, tituloColuna(f, titulos, colunas.at(i)), tipo, processo);
        }
        // With tppgid 2 and no tprenid, only tprenid is reported for that plan and the plnTipo 'C'
        // pair is not checked.
        if (NumeroOuZero(l.at(15)) == 2 && l.at(17).isNull())
            relataColuna(f, tituloColuna(f, titulos, colunas.at(17)), tipo, processo);
        else if (texto(l.at(16)) == QLatin1String("C") && (l.at(18).isNull() || l.at(19).isNull()))
            relataColuna(f,
                         tituloColuna(f, titulos, colunas.at(18)) + QStringLiteral(" e\\ou ")
                             + tituloColuna(f, titulos, colunas.at(19)),
                         tipo, processo, QStringLiteral("Campos de preenchimento obrigatório"));
    }
}

// The traditional plans.
void regra6793(TForm1 &f)
{
    // Runs only for Mercado 1 or 2.
    if ((f.Mercado() != 1 && f.Mercado() != 2) || Mes(f) < kInicioCadastro)
        return;
    const Operacoes op = operacoes(f);
    const QString tipos = op.vida && op.previdencia ? QStringLiteral(" AND P.tpCodigo IN (1,2)")
        : op.previdencia                             ? QStringLiteral(" AND P.tpCodigo = 1")
        : op.vida                                    ? QStringLiteral(" AND P.tpCodigo = 2")
                                                     : QString();
    static const QStringList colunas{
        QStringLiteral("entCodigo"), QStringLiteral("plnCodigo"), QStringLiteral("tpCodigo"), QStringLiteral("tpRenId"),
        QStringLiteral("tpDid"), QStringLiteral("tpCbId"), QStringLiteral("tpPsId"), QStringLiteral("plnNumProc"),
        QStringLiteral("tpbSeq"), QStringLiteral("tpEvId"), QStringLiteral("tpPgId"), QStringLiteral("plnAtivo"),
        QStringLiteral("tpCId"), QStringLiteral("plnSituPlano"), QStringLiteral("trgCodigo"), QStringLiteral("plnTaxaJuros"),
        QStringLiteral("pnlCarregamento")};
    QStringList selecao;
    for (const QString &c : colunas)
        selecao << QStringLiteral("P.") + c;
    // The conditional gaps (tpPsId and tpDid for event 3, tpCbId for events 1 and 2) are also in
    // the WHERE clause, so such plans reach the loop.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT %1, T.tpNome FROM Planos P LEFT JOIN TiposPlanos T ON T.tpCodigo = P.tpCodigo WHERE "
                          "P.entCodigo = :ENTCODIGO%2 AND ((P.tpEvId = 3 AND P.tpPsId IS NULL) OR (P.tpEvId = 3 AND P.tpDid IS "
                          "NULL) OR (P.tpEvId IN (1, 2) AND P.tpCbId IS NULL) OR P.tpRenId IS NULL OR P.plnNumProc IS NULL OR "
                          "P.tpbSeq IS NULL OR P.tpEvId IS NULL OR P.tpPgId IS NULL OR P.plnAtivo IS NULL OR P.tpCId IS NULL OR "
                          "P.plnSituPlano IS NULL OR P.trgCodigo IS NULL OR P.plnTaxaJuros IS NULL OR P.pnlCarregamento IS NULL) "
                          "ORDER BY P.plnCodigo")
               .arg(selecao.join(QStringLiteral(", ")), tipos));
    QHash<QString, QString> titulos;
    for (const auto &l : r.rows) {
        const QString tipo = texto(l.at(colunas.size()));
        const QString processo = texto(l.at(7));
        // From index 7 (plnNumProc) onward every column is required unconditionally. Indices 0–2
        // are never checked, and 3–6 are checked only under the conditions below.
        for (int i = 7; i < colunas.size(); ++i)
            if (l.at(i).isNull())
                relataColuna(f, tituloColuna(f, titulos, colunas.at(i)), tipo, processo);
        const int evento = int(NumeroOuZero(l.at(9)));
        const auto renda = Numero(l.at(3));
        // A tpRenId that is missing or outside 1–9 is reported only when tpPgId is 2. A plan
        // selected for a null tpRenId with any other tpPgId gets no report for it. Example:
        // tpRenId 0 with tpPgId 2 is reported.
        if ((!renda || *renda < 1 || *renda > 9) && NumeroOuZero(l.at(10)) == 2)
            relataColuna(f, tituloColuna(f, titulos, colunas.at(3)), tipo, processo);
        // tpPsId and tpDid are required only for event 3; tpCbId only for events 1 and 2.
        if (l.at(6).isNull() && evento == 3)
            relataColuna(f, tituloColuna(f, titulos, colunas.at(6)), tipo, processo);
        if (l.at(4).isNull() && evento == 3)
            relataColuna(f, tituloColuna(f, titulos, colunas.at(4)), tipo, processo);
        if (l.at(5).isNull() && (evento == 1 || evento == 2))
            relataColuna(f, tituloColuna(f, titulos, colunas.at(5)), tipo, processo);
    }
}

} // namespace

void RegistraPlanos()
{
    RegistraRotina(1151, regra1151);
    RegistraRotina(5653, regra5653);
    // One rule is registered for each entry of regrasRentabilidade(), each run by
    // executaRentabilidade.
    RegistraTabela(regrasRentabilidade(), executaRentabilidade);
    RegistraRotina(6792, regra6792);
    RegistraRotina(6793, regra6793);
}

} // namespace qor::rules
