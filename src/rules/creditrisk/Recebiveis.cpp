// Credit-risk receivables (quadros 84 to 89): the reinsurer credits of
// quadro 84 against the balance sheet, deferred premiums and provisions per
// reinsurer, the provisions of quadros 85 to 88 against the credits they
// cover, and no negative value in any credit-risk quadro.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <vector>

namespace qor::rules {

namespace {

using validation::detail::texto;

// The sum of some fields of a value table for the company and month, or of
// one reinsurer's rows of them; nothing when there is no value.
std::optional<double> soma(TForm1 &f, const QString &tabela, const QList<int> &campos, const QVariant &rssid = QVariant())
{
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

double arredonda(std::optional<double> v)
{
    return Arredonda(v.value_or(0.0), 2);
}

const QString kRess = QStringLiteral("ValoresCAcred1Ress");
const QString kCred1 = QStringLiteral("ValoresCACred1");
const QString kBalanco = QStringLiteral("ValoresBalanDemon");
const QString kMenorIgual = QStringLiteral("deveria ser menor ou igual a");

// ---- Quadro 84 totals against quadro 22A (insurers) ------------------------

struct RegraTotal84 {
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
    if (f.Mercado() != 2)
        return;
    const double l = arredonda(soma(f, kRess, {r.campo}));
    const double d = arredonda(soma(f, kBalanco, r.balanco));
    const db::Rows cond = Consulta(f, QStringLiteral("SELECT COUNT(*) FROM ValoresBalanDemon WHERE entCodigo = :ENTCODIGO AND "
                                                     "mrfMesAno = :MES AND cmpID IN (5498, 5501) AND vdrValor <> 0"));
    const bool comResseguro = NumeroOuZero(cond.value(0, 0)) > 0;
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
    const db::Rows r = Consulta(f, QStringLiteral("SELECT DISTINCT V.rssid, R.rssNome FROM ValoresCAcred1Ress V, RessegZorpa R "
                                                  "WHERE V.rssid = R.rssID AND V.entCodigo = :ENTCODIGO AND V.mrfMesAno = :MES "
                                                  "AND V.cmpID IN (%1) ORDER BY V.rssid")
                                       .arg(ListaIds(campos)));
    QList<std::pair<QVariant, QString>> l;
    for (const auto &linha : r.rows)
        l << std::pair{linha.at(0), texto(linha.at(1))};
    return l;
}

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

struct RegraProvisao {
    int regra;
    int mercadoExcluido;
    bool porRessegurador;
    int provisao;
    QList<int> creditos;
    QString texto1, texto2;   // per reinsurer: texto1 + name + fim1
    QString fim1;
};

const std::vector<RegraProvisao> &regrasProvisao()
{
    static const std::vector<RegraProvisao> t = {
        {6878, 2, true, 7365, {7360, 7361, 7362, 7363},
         QStringLiteral("Valores de (-) Provisão para risco de crédito para a "),
         QStringLiteral("Valor de Créditos referentes aos prêmios a receber de parcelas vencidas mais o valor de Créditos "
                        "referentes aos sinistros/ benefícios a recuperar  mais o valor de Créditos referentes às comissões e "
                        "outros créditos a recuperar mais o valor de Prêmios de resseguros diferidos  para a mesma (Q84)"),
         QStringLiteral(" (Q84)")},
        {6883, 3, true, 7393, {7388, 7389, 7390, 7391},
         QStringLiteral("Valores de (-) Provisão para risco de crédito para a "),
         QStringLiteral("Valor de Créditos referentes aos prêmios a receber de parcelas vencidas mais o valor de mais o valor de "
                        "Créditos referentes aos sinistros a recuperar mais o valor de mais o valor de Créditos referentes às "
                        "comissões e outros créditos a recuperar mais o valor de Prêmios de retrocessão diferidos  para a mesma "
                        "(Q89) "),
         QStringLiteral(" (Q89)")},
        {6879, 2, false, 7374, {7367, 7368, 7369, 7370, 7371, 7373},
         QStringLiteral("Valor de (-) Provisão para risco de crédito (Q85)"),
         QStringLiteral("Valor de Créditos referentes aos prêmios a receber de parcelas vencidas co-seguro aceito mais o valor de "
                        "Créditos referentes aos sinistros a recuperar Créditos referentes às comissões e outros créditos a a "
                        "recuperar mais o valor de Créditos a receber - transferência de carteira de seguros mais o valor de "
                        "Créditos a receber - transferência de carteira de previdência complementar mais o valor de Créditos a "
                        "receber - operações de repasse (Q85)"),
         QString()},
        {6880, 3, false, 7380, {7375, 7376, 7377, 7378},
         QStringLiteral("Valor de (-) Provisão para risco de crédito (Q86)"),
         QStringLiteral("Valor de Créditos referentes aos prêmios a receber de parcelas vencidas Créditos referentes aos "
                        "sinistros a recuperar mais o valor de Créditos referentes às comissões e outros créditos a recuperar "
                        "mais o valor de Prêmios de retrocessão diferidos (Q86) "),
         QString()},
        {6881, 1, false, 7384, {7382, 7383}, QStringLiteral("Valor de (-) Provisão para risco de crédito (Q87)"),
         QStringLiteral("Valor de Créditos a receber - transferência de carteira de previdência complementar mais o valor de "
                        "Créditos a receber - operações de repasse (Q87)"),
         QString()},
        {6882, 6, false, 7386, {7385}, QStringLiteral("Valor de (-) Provisão para risco de crédito (Q88)"),
         QStringLiteral("Valor de Créditos a receber - transferência de carteira de capitalização (Q88)"), QString()},
    };
    return t;
}

void comparaProvisao(TForm1 &f, const RegraProvisao &r, const QString &texto1, const QVariant &rssid)
{
    const QString tabela = r.porRessegurador ? kRess : kCred1;
    const double a = arredonda(valor(f, tabela, r.provisao, rssid));
    // A single credit field is read as its value, several as their sum.
    const double b = r.creditos.size() == 1 ? arredonda(valor(f, tabela, r.creditos.first(), rssid))
                                            : arredonda(soma(f, tabela, r.creditos, rssid));
    if (a <= b)
        return;
    PreencheOperandos(f, texto1, a, kMenorIgual, b, r.texto2);
    Reporta(f);
}

void executaProvisao(TForm1 &f, const RegraProvisao &r)
{
    if (f.Mercado() == r.mercadoExcluido)
        return;
    if (!r.porRessegurador) {
        comparaProvisao(f, r, r.texto1, QVariant());
        return;
    }
    QList<int> campos = r.creditos;
    campos.prepend(r.provisao);
    for (const auto &[rssid, nome] : resseguradores(f, campos))
        comparaProvisao(f, r, r.texto1 + nome + r.fim1, rssid);
}

// No negative value in any credit-risk quadro.
void regra6877(TForm1 &f)
{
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
    RegistraRotina(6877, regra6877);
}

} // namespace qor::rules
