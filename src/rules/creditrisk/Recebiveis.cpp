// Credit-risk receivables (quadros 84 to 89): the reinsurer credits of
// quadro 84 against the balance sheet, deferred premiums and provisions per
// reinsurer, the provisions of quadros 85 to 88 against the credits they
// cover, and no negative value in any credit-risk quadro.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "rules/values/SinalSql.h"
#include "validation/Consulta.h"

#include <vector>

namespace qor::rules {

namespace {

using validation::detail::texto;

// The sum of some fields of a value table for the company and month, or of
// one reinsurer's rows of them; nothing when there is no value.
std::optional<double> soma(TForm1 &f, const QString &tabela, const QList<int> &campos, const QVariant &rssid = QVariant())
{
    // The reinsurer filter is added only for a valid rssid; without one, rows of every reinsurer
    // are summed. A SUM over no rows is Null, so the result is empty.
    db::ParamList p;
    QString filtro;
    if (rssid.isValid()) {
        filtro = QStringLiteral(" AND rssid = :RSSID");
        p << db::Param(QStringLiteral("RSSID"), rssid);
    }
    return Numero(Consulta(f,
                           QStringLiteral("SELECT SUM(vdrValor) FROM %1 WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES AND "
                                          "cmpID IN (%2)%3")
                               .arg(tabela, ListaIds(campos), filtro),
                           p)
                      .value(0, 0));
}

// The first stored value of one field (of one reinsurer); nothing when the
// field has no row or a Null value.
std::optional<double> valor(TForm1 &f, const QString &tabela, int campo, const QVariant &rssid = QVariant())
{
    // Only the first row is read. Without rssid, a field stored for several reinsurers yields one
    // of their values, not their total.
    db::ParamList p{{QStringLiteral("CAMPO"), campo}};
    QString filtro;
    if (rssid.isValid()) {
        filtro = QStringLiteral(" AND rssid = :RSSID");
        p << db::Param(QStringLiteral("RSSID"), rssid);
    }
    return Numero(Consulta(f,
                           QStringLiteral("SELECT vdrValor FROM %1 WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES AND "
                                          "cmpID = :CAMPO%2")
                               .arg(tabela, filtro),
                           p)
                      .value(0, 0));
}

// A missing value counts as 0; the result is rounded to two places, as both sides of each check
// below are.
double arredonda(std::optional<double> v)
{
    return Arredonda(v.value_or(0.0), 2);
}

const QString kRess = QStringLiteral("ValoresCAcred1Ress");
const QString kCred1 = QStringLiteral("ValoresCACred1");
const QString kBalanco = QStringLiteral("ValoresBalanDemon");
// Verb for the checks where the first value may not exceed the second.
const QString kMenorIgual = QStringLiteral("deveria ser menor ou igual a");

// ---- Quadro 84 totals against quadro 22A (insurers) ------------------------

struct RegraTotal84 {
    // campo is a quadro 84 field summed over all reinsurers; balanco lists the ValoresBalanDemon
    // fields summed for the other side.
    int regra;
    int campo;
    QList<int> balanco;
    QString texto1, texto2;
};

const std::vector<RegraTotal84> &regrasTotal84()
{
    static const std::vector<RegraTotal84> t = {
        {6861, 7361, {7147, 7231},
         QStringLiteral("Somatório do campo Créditos Referentes aos Sinistros/Benefícios a Recuperar (Q84)"),
         QStringLiteral("Somatório dos campos Sinistros mais o valor de Sinistros (Q22A)")},
        {6862, 7362, {7224, 7225, 7236, 7237},
         QStringLiteral("Somatório do campo Créditos Referentes às Comissões e Outros Créditos a Recuperar (Q84)"),
         QStringLiteral("Somatório dos campos Comercialização mais o valor de Outros Créditos mais o valor de Comercialização "
                        "mais o valor de Outros Créditos (Q22A)")},
    };
    return t;
}

void executaTotal84(TForm1 &f, const RegraTotal84 &r)
{
    // These totals are checked only when Mercado() is 2.
    if (f.Mercado() != 2)
        return;
    const double l = arredonda(soma(f, kRess, {r.campo}));
    const double d = arredonda(soma(f, kBalanco, r.balanco));
    // A non-zero value in field 5498 or 5501 of ValoresBalanDemon turns on comResseguro.
    const db::Rows cond = Consulta(f, QStringLiteral("SELECT COUNT(*) FROM ValoresBalanDemon WHERE entCodigo = :ENTCODIGO AND "
                                                     "mrfMesAno = :MES AND cmpID IN (5498, 5501) AND vdrValor <> 0"));
    const bool comResseguro = NumeroOuZero(cond.value(0, 0)) > 0;
    // With comResseguro, quadro 84 may exceed the balance sheet and fails only when smaller;
    // otherwise the two rounded sums must be equal. Example: 100.00 against 90.00 passes with
    // comResseguro and fails without it.
    const bool falha = comResseguro ? l < d : l != d;
    if (!falha)
        return;
    PreencheOperandos(f, r.texto1, l, comResseguro ? QStringLiteral("deveria ser maior ou igual a") : QStringLiteral("deveria ser igual a"),
             d, r.texto2);
    Reporta(f);
}

// ---- Per reinsurer ---------------------------------------------------------

QList<std::pair<QVariant, QString>> resseguradores(TForm1 &f, const QList<int> &campos)
{
    // Distinct reinsurers with a row in any of the given fields, named from RessegZorpa. An id
    // missing there is left out. The ORDER BY on rssid sets the order of the reports.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT DISTINCT V.rssid, R.rssNome FROM ValoresCAcred1Ress V, RessegZorpa R "
                                                  "WHERE V.rssid = R.rssID AND V.entCodigo = :ENTCODIGO AND V.mrfMesAno = :MES "
                                                  "AND V.cmpID IN (%1) ORDER BY V.rssid")
                                       .arg(ListaIds(campos)));
    QList<std::pair<QVariant, QString>> l;
    for (const auto &linha : r.rows)
        l << std::pair{linha.at(0), texto(linha.at(1))};
    return l;
}

// For each reinsurer, debito must not exceed diferido; fim1 follows the reinsurer's name in
// texto1.
struct RegraDiferidos {
    int regra;
    int debito, diferido;
    QString texto1, texto2;   // texto1 takes the reinsurer's name before its end
    QString fim1;
};

const std::vector<RegraDiferidos> &regrasDiferidos()
{
    static const std::vector<RegraDiferidos> t = {
        {6863, 7366, 7363,
         QStringLiteral("Valor de Débitos com o ressegurador referentes aos valores registrados como prêmios de resseguro "
                        "diferidos mais ainda não pagos para "),
         QStringLiteral("Valor de Prêmios de resseguro diferidos para a mesma (Q84)"), QStringLiteral(" (Q84)")},
        {6867, 7394, 7391,
         QStringLiteral("Valores de Debitos com o Ressegurador Referentes aos Valores Registrados como Prêmios de Retrocessão "
                        "Diferidos mas ainda não Pagos para a "),
         QStringLiteral("Valor de Prêmios de Retrocessão Diferidos para a mesma (Q89)"), QStringLiteral(" (Q89)")},
    };
    return t;
}

void executaDiferidos(TForm1 &f, const RegraDiferidos &r)
{
    // Both values are compared unrounded here, unlike the other checks in this file.
    for (const auto &[rssid, nome] : resseguradores(f, {r.debito, r.diferido})) {
        const std::optional<double> a = valor(f, kRess, r.debito, rssid);
        const std::optional<double> b = valor(f, kRess, r.diferido, rssid);
        // A missing value ranks below every stored one.
        const bool falha = a && (!b || *a > *b);
        if (!falha)
            continue;
        PreencheOperandos(f, r.texto1 + nome + r.fim1, *a, kMenorIgual, b ? QVariant(*b) : QVariant(TextoZero()), r.texto2);
        Reporta(f);
    }
}

// porta decides whether the rule runs. tabela names the value table. porRessegurador repeats the
// check per reinsurer. provisao must be at most the credits sum.
struct RegraProvisao {
    int regra;
    PortaRegra porta;
    const char *tabela;
    bool porRessegurador;
    int provisao;
    QList<int> creditos;
    QString texto1, texto2;   // per reinsurer: texto1 + name + fim1
    QString fim1;
};

PortaRegra excetoMercado(int m)
{
    // m is captured by value, so the gate outlives this call.
    return [m](const TForm1 &f) { return f.Mercado() != m; };
}

// A provision of quadro 90 against the asset it covers.
RegraProvisao provisao90(int regra, int provisao, int ativo, const char *texto1, const char *texto2)
{
    // Quadro 90 rows run only for markets 1, 2, 3 and 6, read ValoresCACred2 with no reinsurer,
    // and have one credit field, which comparaProvisao reads as a single value.
    return {regra, [](const TForm1 &f) { return QList<int>{1, 2, 3, 6}.contains(f.Mercado()); }, "ValoresCACred2", false,
            provisao, {ativo}, QString::fromUtf8(texto1), QString::fromUtf8(texto2), QString()};
}

const std::vector<RegraProvisao> &regrasProvisao()
{
    // Order: the per-reinsurer rows (Q84, Q89), then the company-wide ones (Q85 to Q88), then the
    // quadro 90 provision–asset pairs.
    static const std::vector<RegraProvisao> t = {
        {6878, excetoMercado(2), "ValoresCAcred1Ress", true, 7365, {7360, 7361, 7362, 7363},
         QStringLiteral("Valores de (-) Provisão para risco de crédito para a "),
         QStringLiteral("Valor de Créditos referentes aos prêmios a receber de parcelas vencidas mais o valor de Créditos "
                        "referentes aos sinistros/ benefícios a recuperar  mais o valor de Créditos referentes às comissões e "
                        "outros créditos a recuperar mais o valor de Prêmios de resseguros diferidos  para a mesma (Q84)"),
         QStringLiteral(" (Q84)")},
        {6883, excetoMercado(3), "ValoresCAcred1Ress", true, 7393, {7388, 7389, 7390, 7391},
         QStringLiteral("Valores de (-) Provisão para risco de crédito para a "),
         QStringLiteral("Valor de Créditos referentes aos prêmios a receber de parcelas vencidas mais o valor de mais o valor de "
                        "Créditos referentes aos sinistros a recuperar mais o valor de mais o valor de Créditos referentes às "
                        "comissões e outros créditos a recuperar mais o valor de Prêmios de retrocessão diferidos  para a mesma "
                        "(Q89) "),
         QStringLiteral(" (Q89)")},
        {6879, excetoMercado(2), "ValoresCACred1", false, 7374, {7367, 7368, 7369, 7370, 7371, 7373},
         QStringLiteral("Valor de (-) Provisão para risco de crédito (Q85)"),
         QStringLiteral("Valor de Créditos referentes aos prêmios a receber de parcelas vencidas co-seguro aceito mais o valor de "
                        "Créditos referentes aos sinistros a recuperar Créditos referentes às comissões e outros créditos a a "
                        "recuperar mais o valor de Créditos a receber - transferência de carteira de seguros mais o valor de "
                        "Créditos a receber - transferência de carteira de previdência complementar mais o valor de Créditos a "
                        "receber - operações de repasse (Q85)"),
         QString()},
        {6880, excetoMercado(3), "ValoresCACred1", false, 7380, {7375, 7376, 7377, 7378},
         QStringLiteral("Valor de (-) Provisão para risco de crédito (Q86)"),
         QStringLiteral("Valor de Créditos referentes aos prêmios a receber de parcelas vencidas Créditos referentes aos "
                        "sinistros a recuperar mais o valor de Créditos referentes às comissões e outros créditos a recuperar "
                        "mais o valor de Prêmios de retrocessão diferidos (Q86) "),
         QString()},
        {6881, excetoMercado(1), "ValoresCACred1", false, 7384, {7382, 7383}, QStringLiteral("Valor de (-) Provisão para risco de crédito (Q87)"),
         QStringLiteral("Valor de Créditos a receber - transferência de carteira de previdência complementar mais o valor de "
                        "Créditos a receber - operações de repasse (Q87)"),
         QString()},
        {6882, excetoMercado(6), "ValoresCACred1", false, 7386, {7385}, QStringLiteral("Valor de (-) Provisão para risco de crédito (Q88)"),
         QStringLiteral("Valor de Créditos a receber - transferência de carteira de capitalização (Q88)"), QString()},
        provisao90(6884, 7399, 7398, "Valor de (-) Provisão para riscos de créditos dos depósitos judiciais e fiscais (Q90)",
                   "Valor de Depósitos judiciais e fiscais (Q90)"),
        provisao90(6885, 7401, 7400, "Valor de (-) Prov p desvalorização - Titulos priv de RF, c prazo de venc até 3 meses (Q90)",
                   "Valor de Títulos Privados de renda fixa, com prazo de venc até 3 meses (Q90)"),
        provisao90(6886, 7403, 7402, "Valor de (-) Prov p desval - DPGE garantidos pelo FGC ou com prazo de venc em até 3 meses (Q90)",
                   "Valor de Val aplicados em DPGE garantidos pelo FGC ou com prazo de venc em até 3 meses (Q90)"),
        provisao90(6887, 7405, 7404, "Valor de (-) Prov p desval - DPGE não garant pelo FGC e com prazo de venc sup. a 3 meses (Q90)",
                   "Valor de Val aplicados em DPGE não garant pelo FGC e com prazo de venc superior a 3 meses (Q90)"),
        provisao90(6888, 7407, 7406, "Valor de (-) Prov desv tít priv RF, prazo de vencto sup  3 meses, emit por inst finan (Q90)",
                   "Valor de Tít priv de renda fixa, com prazo de vencto sup a 3 meses, emit por inst finan (Q90)"),
        provisao90(6889, 7410, 7409, "Valor de (-) Provisão para risco de crédito dos prêmios a receber de parcelas vencidas (Q90)",
                   "Valor de Prêmios a receber de parcelas vencidas referentes a prêmios de seguro direto (Q90)"),
        provisao90(6890, 7412, 7411, "Valor de (-) Prov para risco de créd das contrib. a receb de parcelas venc. Prev Compl. (Q90)",
                   "Valor de Contribuições a receber de parcelas vencidas - previdência complementar (Q90)"),
        provisao90(6891, 7414, 7413, "Valor de (-) Prov p risco de crédito - assist finan de planos em regime finan de repart. (Q90)",
                   "Valor de Créd. a receb. de assistência financeira - planos em reg.  financ. de repartição (Q90)"),
        provisao90(6892, 7417, 7416, "Valor de (-) Provisão para desvalorização - títulos públicos de renda fixa não federais (Q90)",
                   "Valor de Títulos públicos de renda fixa não federais (Q90)"),
        provisao90(6893, 7419, 7418, "Valor de (-) Prov p desval. Tít. priv de RF emitidos por instituições não financeiras (Q90)",
                   "Valor de Títulos privados de renda fixa emitidos por instituições não financeiras (Q90)"),
        provisao90(6894, 7421, 7420, "Valor de (-) Prov p desval. Tít de renda variável, não classif como ações, deriv. e ouro (Q90)",
                   "Valor de Títulos de renda variável, não classificados como ações, derivativos e ouro (Q90)"),
        provisao90(6895, 7423, 7422, "Valor de (-) Provisão para desvalorização - outras aplicações (Q90)",
                   "Valor de Outras aplicações (Q90)"),
        provisao90(6896, 7425, 7424, "Valor de (-) Prov para risco de crédito dos valores a receber - operações com prev comp (Q90)",
                   "Valor de Valores a receber - operações com previdência complementar (Q90)"),
        provisao90(6897, 7427, 7426, "Valor de (-) Provisão para risco de crédito - operações de capitalização (Q90)",
                   "Valor de Créditos com operações de capitalização (Q90)"),
        provisao90(6898, 7429, 7428, "Valor de (-) Provisão para risco de crédito - outros créditos operacionais (Q90)",
                   "Valor de Outros Créditos Operacionais (Q90)"),
        provisao90(6899, 7431, 7430, "Valor de (-) Provisão para risco de crédito - Títulos e créditos a receber (Q90)",
                   "Valor de Títulos e créditos a receber (Q90)"),
        provisao90(6900, 7434, 7433, "Valor de (-) Provisão p risco de crédito - créd. tributários decorrentes de ajustes temp. (Q90)",
                   "Valor de Créditos tributários decorrentes de ajustes temporais (Q90)"),
        provisao90(6901, 7436, 7435, "Valor de (-) Provisão para risco de crédito - demais créd. tributários e previdenciários (Q90)",
                   "Valor de Demais créditos tributários e previdenciários (Q90)"),
    };
    return t;
}

void comparaProvisao(TForm1 &f, const RegraProvisao &r, const QString &texto1, const QVariant &rssid)
{
    const QString tabela = QLatin1String(r.tabela);
    // A missing provision counts as 0.
    const double a = arredonda(valor(f, tabela, r.provisao, rssid));
    // A single credit field is read as its value, several as their sum.
    const double b = r.creditos.size() == 1 ? arredonda(valor(f, tabela, r.creditos.first(), rssid))
                                            : arredonda(soma(f, tabela, r.creditos, rssid));
    // Equal values pass; a provision of 10.01 against credits of 10.00 is reported.
    if (a <= b)
        return;
    PreencheOperandos(f, texto1, a, kMenorIgual, b, r.texto2);
    Reporta(f);
}

void executaProvisao(TForm1 &f, const RegraProvisao &r)
{
    // The gate runs first, before any query.
    if (!r.porta(f))
        return;
    if (!r.porRessegurador) {
        comparaProvisao(f, r, r.texto1, QVariant());
        return;
    }
    // The provision field is listed too, so a reinsurer with a provision but no credits is still
    // checked, against 0.
    QList<int> campos = r.creditos;
    campos.prepend(r.provisao);
    for (const auto &[rssid, nome] : resseguradores(f, campos))
        comparaProvisao(f, r, r.texto1 + nome + r.fim1, rssid);
}

// No negative value in any credit-risk quadro.
void regra6877(TForm1 &f)
{
    // Each pass pairs a value table with the quadro ids whose fields it holds. Only fields in
    // force for the month, with their vigência range covering :MES, and only negative values are
    // read.
    const struct {
        const char *tabela;
        const char *quadros;
    } passes[] = {{"ValoresCACred1", "355, 357, 358, 359"}, {"ValoresCAcred1Ress", "354, 360"}, {"ValoresCACred2", "363"}};
    for (const auto &p : passes) {
        const db::Rows r = Consulta(
            f, QStringLiteral("SELECT b.cmpTitulo, q.quaNum, va.cmpID, va.vdrValor FROM bib_DefCampos b, VigenciaCampos v, "
                              "Quadros q, %1 va WHERE b.cmpID = v.cmpID AND b.cmpID = va.cmpID AND b.quaID = q.quaID AND "
                              "b.quaID IN (%2) AND v.vgcInicioVigencia <= :MES AND v.vgcFimVigencia >= :MES AND "
                              "va.entCodigo = :ENTCODIGO AND va.mrfMesAno = :MES AND va.vdrValor < 0")
                   .arg(QLatin1String(p.tabela), QLatin1String(p.quadros)));
        // Every negative value is its own report, titled by field title and quadro number and set
        // against zero.
        for (const auto &l : r.rows) {
            PreencheOperandos(f, QStringLiteral("Valor de ") + texto(l.at(0)) + QStringLiteral(" (") + texto(l.at(1)) + QLatin1Char(')'),
                     l.at(3), QStringLiteral("deveria ser maior ou igual a"), TextoZero(),
                     QStringLiteral("Campos dos quadros de \"Riscos de Crédito\" não podem tem valores negativos"));
            Reporta(f);
        }
    }
}

} // namespace

void RegistraRecebiveis()
{
    RegistraTabela(regrasTotal84(), executaTotal84);
    RegistraTabela(regrasDiferidos(), executaDiferidos);
    RegistraTabela(regrasProvisao(), executaProvisao);
    // 6877 has no table of variants, so it is registered as a plain routine.
    RegistraRotina(6877, regra6877);
}

} // namespace qor::rules
