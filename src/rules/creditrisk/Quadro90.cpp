// Quadro 90 against the total-asset register (quadro 20T) and the premium
// map of quadro 5: bank deposits, private fixed-income securities by term,
// DPGE deposits by guarantee and term, overdue premiums.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <QDateTime>
#include <functional>
#include <cmath>
#include <vector>

namespace qor::rules {

namespace {

using validation::detail::texto;

// Cap used by the DPGE calculations: the part of a deposit or issuer total up to it counts as
// guaranteed, the part above it as excess. dpgeCurto and dpgeLongo apply it per issuer;
// DpgeLinhaGarantido and DpgeLinhaExcesso apply it to each deposit alone.
constexpr double kGarantia = 20000000.0;

// Chooses how executa turns the selected assets, or a quadro 5 sum, into the value compared with
// the stored quadro 90 field. Each RegraQ90 row names exactly one.
enum class Calculo {
    Soma,              // every selected asset
    Ate90,             // due from the month's last day to 90 days after it
    DiasAte90,         // at most 90 days between the month's last day and the maturity, either way
    Apos90,            // more than 90 days between them
    DpgeCurto,         // DPGE guaranteed per issuer or due within three months
    DpgeLongo,         // DPGE above the guarantee per issuer and due later
    DpgeLinhaGarantido,// per deposit: the whole value when due within 90 days, else up to the guarantee
    DpgeLinhaExcesso,  // per deposit due later: the part above the guarantee
    Premios,           // overdue premiums of quadro 5
    PremiosSemDpvat,   // the same without the DPVAT lines
};

// How the two sides are compared and shown.
enum class TesteQ90 { Exato, Igual3, MenorIgual3 };
// How the stored side is shown in a report: the stored number, or the zero text when the value is
// Null; the unrounded value, or the zero text when no row exists; the rounded value, or the zero
// text when no row exists; or always the rounded value.
enum class Valor1 { ArmazenadoOuZero, LinhaOuZero, ArredondadoOuZero, Arredondado };
// How the computed side is shown: the zero text when nothing was summed (SemAtivosZero), else the
// compared sum. Valor and Arredondado both show that compared sum, which is rounded only when
// arredondaS is set.
enum class Valor2 { SemAtivosZero, Valor, Arredondado };
// teste picks the comparison; arredondaQ and arredondaS decide whether the stored value and the
// sum are rounded to two places before they are compared and shown.
struct Forma {
    TesteQ90 teste;
    bool arredondaQ, arredondaS;
    Valor1 v1;
    Valor2 v2;
};
// Presets shared by the rows. kAtivosSomados and kDpgeLongo compare an unrounded sum. kPremios
// rounds neither side and accepts a stored value up to the sum.
constexpr Forma kDuasCasas{TesteQ90::Igual3, true, true, Valor1::ArmazenadoOuZero, Valor2::SemAtivosZero};
constexpr Forma kExata{TesteQ90::Exato, true, true, Valor1::ArmazenadoOuZero, Valor2::SemAtivosZero};
constexpr Forma kExataArredondada{TesteQ90::Exato, true, true, Valor1::Arredondado, Valor2::Arredondado};
constexpr Forma kAtivosSomados{TesteQ90::Igual3, true, false, Valor1::LinhaOuZero, Valor2::SemAtivosZero};
constexpr Forma kAtivosSomadosArmazenado{TesteQ90::Igual3, true, false, Valor1::ArmazenadoOuZero, Valor2::SemAtivosZero};
constexpr Forma kDpgeLongo{TesteQ90::Igual3, true, false, Valor1::ArredondadoOuZero, Valor2::Valor};
constexpr Forma kPremios{TesteQ90::MenorIgual3, false, false, Valor1::ArmazenadoOuZero, Valor2::SemAtivosZero};

// campo is the quadro 90 field read from ValoresCAcred2. tipos are the asset codes, and each
// character of indicadores is matched against TiposBens.bemIndicador. excluiMercado4 skips the
// rule when Mercado() is 4. texto1 and texto2 label the stored and computed sides in a report.
struct RegraQ90 {
    int regra;
    int campo;
    QStringList tipos;
    QString indicadores;
    Calculo calculo;
    Forma forma;
    bool excluiMercado4;
    QString texto1, texto2;
    // A DPGE without a maturity stops the rule (the older versions); the
    // newer ones count it as due within the three months.
    bool vencimentoObrigatorio = false;
};

// Code sets for the current private fixed-income rows. kListaB drops 4112, 4146, 5333 and 5339
// from kListaA and adds 6030, 6045, 6051 and 6062.
const QStringList kListaA{QStringLiteral("1091"), QStringLiteral("4014"), QStringLiteral("4111"), QStringLiteral("4112"),
                          QStringLiteral("4138"), QStringLiteral("4146"), QStringLiteral("4162"), QStringLiteral("5322"),
                          QStringLiteral("5333"), QStringLiteral("5336"), QStringLiteral("5339")};
const QStringList kListaB{QStringLiteral("1091"), QStringLiteral("4014"), QStringLiteral("4111"), QStringLiteral("4138"),
                          QStringLiteral("4162"), QStringLiteral("5322"), QStringLiteral("5336"), QStringLiteral("6030"),
                          QStringLiteral("6045"), QStringLiteral("6051"), QStringLiteral("6062")};

// kListaIF is kListaA plus 1031 and 2103, used by the older rows. kListaNaoIF is a separate set,
// used only by rule 6906.
const QStringList kListaIF{QStringLiteral("1031"), QStringLiteral("1091"), QStringLiteral("2103"), QStringLiteral("4014"),
                           QStringLiteral("4111"), QStringLiteral("4112"), QStringLiteral("4138"), QStringLiteral("4146"),
                           QStringLiteral("4162"), QStringLiteral("5322"), QStringLiteral("5333"), QStringLiteral("5336"),
                           QStringLiteral("5339")};
const QStringList kListaNaoIF{QStringLiteral("4113"), QStringLiteral("4114"), QStringLiteral("4120"), QStringLiteral("4154"),
                              QStringLiteral("4502"), QStringLiteral("4618"), QStringLiteral("4708"), QStringLiteral("4719"),
                              QStringLiteral("4720"), QStringLiteral("5171"), QStringLiteral("5330"), QStringLiteral("5340")};

// The table is a function-local static built on the first call. The shared label strings are only
// needed then; later calls build them and drop them unused.
const std::vector<RegraQ90> &regrasQ90()
{
    const QString t7400 = QStringLiteral("Títulos privados de RF, com prazo de vencimento até 3 meses, emitidos por instituição "
                                         "financeira");
    const QString s7400 = QStringLiteral("Soma dos títulos privados de RF, com prazo de vencimento até 3 meses, emitidos por "
                                         "instituição financeira, registrados no Quadro 20T do QOR");
    const QString t7406 = QStringLiteral("Títulos privados de RF, com prazo de vencimento superior a 3 meses, emitidos por "
                                         "instituição financeira");
    const QString s7406 = QStringLiteral("Soma dos títulos privados de RF, com prazo de vencimento superior a 3 meses, emitidos "
                                         "por instituição financeira, registrados no Quadro 20T do QOR");
    const QStringList dpge{QStringLiteral("5337")};
    const QString t6902 = QStringLiteral("O valor do campo(06), Títulos Privados de renda fixa, com prazo de vencimento em até 3 "
                                         "meses, emitidos por instituição finceiras(Q90)");
    // ativos splits each indicator string into single characters, so "OM" accepts kinds with
    // indicator O or M, while "O" accepts only O. The premium rows leave tipos and indicadores
    // empty because executa reads quadro 5 for them instead.
    static const std::vector<RegraQ90> t = {
        {8179, 7395, {QStringLiteral("5325"), QStringLiteral("5332")}, QStringLiteral("OM"), Calculo::Soma, kDuasCasas,
         false, QStringLiteral("Depósitos bancários"),
         QStringLiteral("Soma dos numerários de propriedade da sociedade supervisionada, em poder da rede bancária, registrados "
                        "no Quadro 20T do QOR")},
        {8185, 7400, kListaA, QStringLiteral("OM"), Calculo::Ate90, kDuasCasas, false, t7400, s7400},
        {8263, 7400, kListaB, QStringLiteral("OM"), Calculo::Ate90, kDuasCasas, false, t7400, s7400},
        {8191, 7406, kListaA, QStringLiteral("O"), Calculo::Apos90, kAtivosSomados, true, t7406, s7406},
        {8264, 7406, kListaB, QStringLiteral("O"), Calculo::Apos90, kAtivosSomados, true, t7406, s7406},
        {8187, 7402, dpge, QStringLiteral("OM"), Calculo::DpgeCurto, kDuasCasas, false,
         QStringLiteral("Valores aplicados em DPGE garantidos pelo FGC ou com prazo de vencimento até 3 meses"),
         QStringLiteral("Soma dos valores referentes às aplicações em DPGE garantidas pelo FGC ou com prazo de vencimento até 3 "
                        "meses, registrados no Quadro 20T do QOR")},
        {8189, 7404, dpge, QStringLiteral("OM"), Calculo::DpgeLongo, kDpgeLongo, true,
         QStringLiteral("Valores aplicados em DPGE não garantidos pelo FGC e com prazo de vencimento superior a 3 meses"),
         QStringLiteral("Soma dos valores referentes às aplicações em DPGE com prazo de vencimento superior a 3 meses e que não "
                        "estejam garantidas pelo FGC, registrados no Quadro 20T do QOR")},
        {8193, 7409, {}, QString(), Calculo::PremiosSemDpvat, kPremios, true,
         QStringLiteral("Prêmios a receber de parcelas vencidas referentes a prêmios de seguro direto"),
         QStringLiteral("Soma de todos os Prêmios a Receber - Parcelas Vencidas (bruto do IOF), para a totalidade dos grupos de "
                        "ramos e ramos de seguro, registrados no Quadro 05 do QOR, exceto ramos associados à operação DPVAT")},
        // The earlier versions of the same lines, which the catalogue picks by month.
        {6869, 7395, {QStringLiteral("5325"), QStringLiteral("5332")}, QStringLiteral("O"), Calculo::Soma, kExataArredondada,
         false, QStringLiteral("Valores de Depósitos Bancários (Q90)"),
         QStringLiteral("Valor de Conta Corrrente mais o valor de Dep. a Prazo Fixo/Moeda Estrang. no País para a mesma (Q20T)")},
        {7036, 7395, {QStringLiteral("5325"), QStringLiteral("5332")}, QStringLiteral("OM"), Calculo::Soma, kDuasCasas, false,
         QStringLiteral("O valor registrado no campo(01), Depósitos bancários (Q90)"),
         QStringLiteral("Valor dos numerários de propriedade da Sociedade supervisionada em poder da rede bancária registrados "
                        "no quadro 20T.")},
        {6902, 7400, kListaIF, QStringLiteral("O"), Calculo::DiasAte90, kExata, true, t6902,
         QStringLiteral("Soma dos títulos privados de renda fixa, com prazo de vencimento em até 3 meses, emitidos por "
                        "instituições financeiras, registrados no quadro(Q20T)")},
        {6903, 7406, kListaIF, QStringLiteral("O"), Calculo::Apos90, kExata, true,
         QStringLiteral("O valor do campo(12), Títulos Privados de renda fixa, com prazo de vencimento superior a 3 meses, "
                        "emitidos por instituição finceiras(Q90)"),
         QStringLiteral("Soma dos títulos privados de renda fixa, com prazo de vencimento superior a 3 meses, emitidos por "
                        "instituições financeiras, registrados no quadro(Q20T)")},
        {7041, 7400, kListaIF, QStringLiteral("OM"), Calculo::Ate90, kDuasCasas, false, t6902,
         QStringLiteral("Soma dos títulos privados de renda fixa, com prazo de vencimento em até 3 meses, emitidos por "
                        "instituições financeiras, registrados no quadro(Q20T)")},
        {7044, 7406, kListaIF, QStringLiteral("O"), Calculo::Apos90, kAtivosSomadosArmazenado, true,
         QStringLiteral("O Valor do campo 12, Titulos privados de renda fixa, com prazo de vencimento superior a 3 meses, "
                        "emitidos por IF, (Q90)."),
         QStringLiteral("Valor dos títulos privados de renda fixa com prazo de vencimento superior a 3 meses, emitidos por IF "
                        "registyrado no quadro 20T")},
        {6904, 7402, dpge, QStringLiteral("O"), Calculo::DpgeLinhaGarantido, kExata, true,
         QStringLiteral("O valor registrado no campo(08), Valores aplicados em DPGEs garantidos pelo FGC ou com prazo de "
                        "vencimento em até 3 meses"),
         QStringLiteral("Soma dos Valores aplicados em DPGEs garantidos pelo FGC ou com prazo de vencimento em até 3 meses, "
                        "registrados no (Q20T)"),
         true},
        {6905, 7404, dpge, QStringLiteral("O"), Calculo::DpgeLinhaExcesso, kExata, true,
         QStringLiteral("O valor registrado no campo(10), Valores aplicados em DPGEs garantidos pelo FGC e com prazo de "
                        "vencimento superior a 3 meses"),
         QStringLiteral("Soma dos Valores aplicados em DPGEs garantidos pelo FGC ou com prazo de vencimento superior a 3 meses, "
                        "registrados no (Q20T)"),
         true},
        {7042, 7402, dpge, QStringLiteral("OM"), Calculo::DpgeCurto, kDuasCasas, false,
         QStringLiteral("O valor do campo(08), Valores aplicados em DPGE´s garantidos pelo FGC ou com prazo de vencimento em até "
                        "3 meses, (Q90)"),
         QStringLiteral("Soma dos valores informados no quadro 20T referentes às aplicações em DPGE garantidas pelo FGC com prazo "
                        "de vencimento em até 3 meses.")},
        {7043, 7404, dpge, QStringLiteral("OM"), Calculo::DpgeLongo, kDpgeLongo, true,
         QStringLiteral("O valor do campo 10, Valores aplicados em DPGE´s não garantidos pelo FGC e com prazo de vencimento "
                        "superior a 3 meses, (Q90)"),
         QStringLiteral("Soma dos valores informados no quadro 20T referentes as aplicações em DPGE não garantidas pelo FGC e "
                        "com prazo de vencimento superior a 3 meses."),
         true},
        {6906, 7418, kListaNaoIF, QStringLiteral("O"), Calculo::Soma, kExata, true,
         QStringLiteral("O Valor registrado no campo(24), Títulos privados de renda fixa emitidos por instituições não "
                        "financeiras(Q90)"),
         QStringLiteral("Soma dos Títulos privados de renda fixa emitidos por instituições não financeiras, registrados no "
                        "(Q20T)")},
        {7045, 7409, {}, QString(), Calculo::Premios, kPremios, true,
         QStringLiteral("O Valor registrado no campo(15), Prêmios a receber de parcelas vencidas referêntes a prêmios de seguro "
                        "direto(Q90)"),
         QStringLiteral("Soma de todos os \"Prêmios a Receber - parcelas vencidas\"(Q5)")},
    };
    return t;
}

// A stored date, with its time of day when it has one.
std::optional<QDateTime> dataHora(const QVariant &v)
{
    // An invalid or Null column means the asset has no maturity. The window tests then reject it,
    // and vencimentoLido stops the rule on it.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // A native date-time passes unchanged. A plain date gets midnight, so day counts and window
    // bounds compare like with like.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // Text with a space between date and time becomes ISO once the space is turned into T. If that
    // parse fails, the first ten characters are retried as an ISO date at midnight.
    QString t = v.toString().trimmed();
    t.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
    // Any other text stops the rule with ErroRegra, which quotes the raw value.
    if (!d.isValid())
        throw ErroRegra(QStringLiteral("A data de vencimento \"%1\" do Quadro 20T não é uma data válida.").arg(v.toString()));
    return d;
}

// Whole days between two moments, without sign.
qint64 dias(const QDateTime &a, const QDateTime &b)
{
    // Truncating division: a maturity 90 days and 23 hours away still gives 90. The direction is
    // lost, so a maturity 10 days before the month end also gives 10.
    return std::abs(a.secsTo(b)) / 86400;
}

// One BensVinculados row. temValor records whether the value column was non-Null; valor is 0 in
// that case, so the sums stay defined.
struct Ativo {
    double valor = 0;
    bool temValor = false;
    std::optional<QDateTime> vencimento;
    QString emitente;
};

// Lists the linked assets (bmvOperacaoVinculada = 'T') of the rule's codes and indicators for the
// company and month. Rows are ordered by issuer, then maturity, which keeps one issuer's rows
// adjacent for the DPGE grouping.
QList<Ativo> ativos(TForm1 &f, const RegraQ90 &r)
{
    // Codes and indicator characters come from the constant table and are inlined as quoted
    // literals. Only the company and month are bound parameters.
    QStringList tipos, indicadores;
    for (const QString &t : r.tipos)
        tipos << QLatin1Char('\'') + t + QLatin1Char('\'');
    for (QChar c : r.indicadores)
        indicadores << QStringLiteral("'%1'").arg(c);
    // A kind with several periods in its register still counts each asset once.
    const db::Rows linhas = Consulta(
        f, QStringLiteral("SELECT B.bmvValorAvaliacao, B.bmvDataVencimento, B.bmvCGCEmitente FROM BensVinculados B WHERE "
                          "B.entCodigo = :ENTCODIGO AND B.mrfMesAno = :MES AND B.bmvOperacaoVinculada = 'T' AND B.bemCodigo "
                          "IN (%1) AND EXISTS (SELECT * FROM TiposBens T WHERE T.bemCodigo = B.bemCodigo AND T.bemIndicador "
                          "IN (%2)) ORDER BY B.bmvCGCEmitente, B.bmvDataVencimento")
               .arg(tipos.join(QLatin1Char(',')), indicadores.join(QLatin1Char(','))));
    QList<Ativo> l;
    for (const auto &linha : linhas.rows) {
        Ativo a;
        const auto v = Numero(linha.at(0));
        a.temValor = v.has_value();
        a.valor = v.value_or(0.0);
        // dataHora may throw on an unreadable maturity, which stops the whole rule before any sum.
        a.vencimento = dataHora(linha.at(1));
        // Trimming makes an all-blank issuer empty, so dpgeCurto and dpgeLongo treat that deposit
        // on its own instead of grouping it.
        a.emitente = texto(linha.at(2)).trimmed();
        l << a;
    }
    return l;
}

// DPGE guaranteed by the fund (up to the limit per issuer) or due within
// the three months after the month.
double dpgeCurto(const QList<Ativo> &l, const QDateTime &fimMes)
{
    // Window from the day after the month end up to 90 days after that day, both ends inclusive. A
    // maturity on the month end itself is outside it.
    const QDateTime c = fimMes.addDays(1), d = c.addDays(90);
    auto janela = [&](const Ativo &a) { return a.vencimento && *a.vencimento >= c && *a.vencimento <= d; };
    // s collects closed issuers and issuerless deposits. acumulado is the open issuer's counted
    // amount, added to s when the issuer changes.
    double s = 0, acumulado = 0;
    QString emitente;
    bool emCurso = false;
    for (const Ativo &a : l) {
        // A deposit without an issuer counts in full when it is in the window or when its own
        // value is at most the guarantee. Otherwise it counts nothing, not even the part up to the
        // guarantee.
        if (a.emitente.isEmpty()) {
            if (janela(a) || a.valor <= kGarantia)
                s += a.valor;
            continue;
        }
        // A new issuer closes the previous one's total into s. emCurso marks that a group is open.
        if (!emCurso || a.emitente != emitente) {
            s += acumulado;
            acumulado = 0;
            emitente = a.emitente;
            emCurso = true;
        }
        // In-window deposits are added in full, even above the guarantee. A later one adds at most
        // up to the cap, and only while acumulado has not passed it. Deposits dated before the
        // window or undated add nothing. Example: 15M in window, then 10M later gives min(25M,
        // 20M) = 20M. With 25M in window, the later 5M is skipped and the total is 25M.
        if (janela(a))
            acumulado += a.valor;
        else if (a.vencimento && *a.vencimento > d && acumulado <= kGarantia)
            acumulado = std::min(acumulado + a.valor, kGarantia);
    }
    // The last issuer's total is added here, since no change of issuer closes it.
    return s + acumulado;
}

// DPGE above the fund's guarantee per issuer and due after three months. A
// deposit without a maturity counts as due within the three months (as the
// guaranteed-or-short rule counts it), so it never adds to this amount.
double dpgeLongo(const QList<Ativo> &l, const QDateTime &fimMes)
{
    // garantido is how much of the current issuer's guarantee is used up. Only excess goes into s,
    // so nothing needs closing when the issuer changes.
    double s = 0, garantido = 0;
    QString emitente;
    bool emCurso = false;
    for (const Ativo &a : l) {
        // n is the unsigned distance from dias. A missing maturity gives 0, which falls in the
        // short branch.
        const qint64 n = a.vencimento ? dias(fimMes, *a.vencimento) : 0;
        if (a.emitente.isEmpty()) {
            // An issuerless deposit adds only its own excess, and only when n > 90. Example: 25M
            // at 120 days adds 5M.
            if (n > 90 && a.valor > kGarantia)
                s += a.valor - kGarantia;
            continue;
        }
        if (!emCurso || a.emitente != emitente) {
            garantido = 0;
            emitente = a.emitente;
            emCurso = true;
        }
        // Here the short case is n < 90, so exactly 90 days takes the long branches. Short
        // deposits use up guarantee without adding to s.
        if (n < 90) {
            garantido += a.valor;
        } else if (garantido >= kGarantia) {
            s += a.valor;
        } else if (a.valor >= kGarantia - garantido) {
            s += a.valor - (kGarantia - garantido);
            garantido = kGarantia;
        } else {
            garantido += a.valor;
        }
    }
    return s;
}

// A deposit whose maturity the rule must read.
QDateTime vencimentoLido(const Ativo &a)
{
    // Stops the rule with ErroRegra, naming the issuer and formatted value, when the maturity is
    // missing.
    if (!a.vencimento)
        throw ErroRegra(QStringLiteral("Há DPGE no Quadro 20T sem data de vencimento (emitente \"%1\", valor %2).")
                            .arg(a.emitente, TextoComMilhar(a.valor)));
    return *a.vencimento;
}

void executa(TForm1 &f, const RegraQ90 &r)
{
    // Rows with excluiMercado4 do nothing at all when Mercado() is 4.
    if (r.excluiMercado4 && f.Mercado() == 4)
        return;
    // temLinha says whether the quadro 90 field has a row, and armazenado whether its first value
    // is a number. A missing row and a Null value both compare as 0, but differ in how v1 is
    // shown.
    const db::Rows q = Consulta(f, QStringLiteral("SELECT vdrValor FROM ValoresCAcred2 WHERE entCodigo = :ENTCODIGO AND "
                                                  "mrfMesAno = :MES AND cmpID = :CAMPO"),
                                {{QStringLiteral("CAMPO"), r.campo}});
    const bool temLinha = !q.isEmpty();
    const std::optional<double> armazenado = Numero(q.value(0, 0));
    const double valorQ = armazenado.value_or(0.0);
    // Midnight of the month's last day is the reference for every maturity test below.
    const QDateTime fimMes(UltimoDiaMes(Mes(f)), QTime(0, 0));

    double s = 0;
    bool semAtivos = false;      // no asset row (no sum at all, for the premiums)
    // Premium rows sum a quadro 5 field from ValoresMovRamos. PremiosSemDpvat reads field 12153
    // without grouping 05 with branches 88 or 89; Premios reads field 5436 over all lines. SQL SUM
    // over no rows is Null, which sets semAtivos.
    if (r.calculo == Calculo::Premios || r.calculo == Calculo::PremiosSemDpvat) {
        const QString semDpvat = r.calculo == Calculo::PremiosSemDpvat
            ? QStringLiteral(" AND NOT ((graCodigo = '05' AND ramCodigo = '88') OR (graCodigo = '05' AND ramCodigo = '89'))")
            : QString();
        const std::optional<double> soma = Numero(
            Consulta(f,
                     QStringLiteral("SELECT SUM(vdrValor) FROM ValoresMovRamos WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES "
                                    "AND cmpID = :CAMPOQ5") + semDpvat,
                     {{QStringLiteral("CAMPOQ5"), r.calculo == Calculo::PremiosSemDpvat ? 12153 : 5436}})
                .value(0, 0));
        semAtivos = !soma;
        s = soma.value_or(0.0);
    } else {
        QList<Ativo> l = ativos(f, r);
        // For these rows every deposit must have a maturity before any sum is taken, so one
        // undated deposit stops the rule even where the calculation would not read it.
        if (r.vencimentoObrigatorio)
            for (const Ativo &a : l)
                vencimentoLido(a);
        // Starting value from the list being empty. somaSe and Soma replace it with their own
        // test.
        semAtivos = l.isEmpty();
        // semAtivos stays true only when the predicate accepts no asset. An accepted asset with a
        // Null value adds 0 but still counts as present, so the sum is shown rather than the zero
        // text.
        auto somaSe = [&](const std::function<bool(const Ativo &)> &conta) {
            semAtivos = true;
            for (const Ativo &a : l)
                if (conta(a)) {
                    s += a.valor;
                    semAtivos = false;
                }
        };
        switch (r.calculo) {
        case Calculo::Soma:
            for (const Ativo &a : l)
                s += a.valor;
            // Assets whose values are all Null count as no assets for display, although the sum is
            // 0 either way.
            semAtivos = std::none_of(l.begin(), l.end(), [](const Ativo &a) { return a.temValor; });
            break;
        case Calculo::Ate90:
            // The window starts at the month end itself, unlike dpgeCurto, and ends 90 days later.
            // Earlier maturities and undated assets are excluded.
            somaSe([&](const Ativo &a) { return a.vencimento && *a.vencimento >= fimMes && *a.vencimento <= fimMes.addDays(90); });
            break;
        case Calculo::DiasAte90:
            // The distance is unsigned, so a maturity up to 90 days before the month end also
            // counts.
            somaSe([&](const Ativo &a) { return a.vencimento && dias(fimMes, *a.vencimento) <= 90; });
            break;
        case Calculo::Apos90:
            // More than 90 days in either direction. An undated asset counts neither here nor in
            // DiasAte90.
            somaSe([&](const Ativo &a) { return a.vencimento && dias(fimMes, *a.vencimento) > 90; });
            break;
        // The grouped DPGE totals leave semAtivos as the list's emptiness.
        case Calculo::DpgeCurto: s = dpgeCurto(l, fimMes); break;
        case Calculo::DpgeLongo: s = dpgeLongo(l, fimMes); break;
        case Calculo::DpgeLinhaGarantido:
            for (const Ativo &a : l)
                s += dias(fimMes, vencimentoLido(a)) <= 90 ? a.valor : std::min(a.valor, kGarantia);
            break;
        case Calculo::DpgeLinhaExcesso:
            for (const Ativo &a : l)
                if (dias(fimMes, vencimentoLido(a)) > 90 && a.valor > kGarantia)
                    s += a.valor - kGarantia;
            break;
        case Calculo::Premios:
        // Premiums were summed above.
        case Calculo::PremiosSemDpvat: break;
        }
    }

    const Forma &fm = r.forma;
    // kAtivosSomados and kDpgeLongo keep the sum unrounded; kPremios leaves both sides unrounded.
    const double qComparado = fm.arredondaQ ? Arredonda(valorQ, 2) : valorQ;
    const double sComparado = fm.arredondaS ? Arredonda(s, 2) : s;
    QVariant v1, v2;
    switch (fm.v1) {
    case Valor1::ArmazenadoOuZero: v1 = armazenado ? QVariant(*armazenado) : QVariant(TextoZero()); break;
    case Valor1::LinhaOuZero: v1 = temLinha ? QVariant(valorQ) : QVariant(TextoZero()); break;
    case Valor1::ArredondadoOuZero: v1 = temLinha ? QVariant(qComparado) : QVariant(TextoZero()); break;
    case Valor1::Arredondado: v1 = qComparado; break;
    }
    switch (fm.v2) {
    case Valor2::SemAtivosZero: v2 = semAtivos ? QVariant(TextoZero()) : QVariant(sComparado); break;
    case Valor2::Valor:
    case Valor2::Arredondado: v2 = sComparado; break;
    }
    bool passa = false;
    switch (fm.teste) {
    // Exato compares the two doubles directly after any rounding. The other tests pass "=" or
    // "<=", tolerance 3 and the month to ComparaComTolerancia.
    case TesteQ90::Exato: passa = qComparado == sComparado; break;
    case TesteQ90::Igual3: passa = ComparaComTolerancia(0, QStringLiteral("="), qComparado, sComparado, 3, Mes(f)); break;
    case TesteQ90::MenorIgual3: passa = ComparaComTolerancia(0, QStringLiteral("<="), qComparado, sComparado, 3, Mes(f)); break;
    }
    if (passa)
        return;
    // The verb matches the test, so the report reads as "at most" only for MenorIgual3.
    PreencheOperandos(f, r.texto1, v1,
                      fm.teste == TesteQ90::MenorIgual3 ? QStringLiteral("deveria ser menor ou igual a")
                                                     : QStringLiteral("deveria ser igual a"),
                      v2, r.texto2);
    Reporta(f);
}

} // namespace

void RegistraQuadro90()
{
    RegistraTabela(regrasQ90(), executa);
}

} // namespace qor::rules
