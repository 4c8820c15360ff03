// Quadro 90 against the total-asset register (quadro 20T) and the premium
// map of quadro 5: bank deposits, private fixed-income securities by term,
// DPGE deposits by guarantee and term, overdue premiums.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <QDateTime>
#include <cmath>
#include <vector>

namespace qor::rules {

namespace {

using validation::detail::texto;

constexpr double kGarantia = 20000000.0;

enum class Calculo { Soma, Ate90, Apos90, DpgeCurto, DpgeLongo, Premios };
enum class Estilo { DuasCasas, AtivosSomados, DpgeLongo, Premios };

struct RegraQ90 {
    int regra;
    int campo;
    QStringList tipos;
    QString indicadores;
    Calculo calculo;
    Estilo estilo;
    bool excluiMercado4;
    QString texto1, texto2;
};

const QStringList kListaA{QStringLiteral("1091"), QStringLiteral("4014"), QStringLiteral("4111"), QStringLiteral("4112"),
                          QStringLiteral("4138"), QStringLiteral("4146"), QStringLiteral("4162"), QStringLiteral("5322"),
                          QStringLiteral("5333"), QStringLiteral("5336"), QStringLiteral("5339")};
const QStringList kListaB{QStringLiteral("1091"), QStringLiteral("4014"), QStringLiteral("4111"), QStringLiteral("4138"),
                          QStringLiteral("4162"), QStringLiteral("5322"), QStringLiteral("5336"), QStringLiteral("6030"),
                          QStringLiteral("6045"), QStringLiteral("6051"), QStringLiteral("6062")};

const std::vector<RegraQ90> &regras()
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
    static const std::vector<RegraQ90> t = {
        {8179, 7395, {QStringLiteral("5325"), QStringLiteral("5332")}, QStringLiteral("OM"), Calculo::Soma, Estilo::DuasCasas,
         false, QStringLiteral("Depósitos bancários"),
         QStringLiteral("Soma dos numerários de propriedade da sociedade supervisionada, em poder da rede bancária, registrados "
                        "no Quadro 20T do QOR")},
        {8185, 7400, kListaA, QStringLiteral("OM"), Calculo::Ate90, Estilo::DuasCasas, false, t7400, s7400},
        {8263, 7400, kListaB, QStringLiteral("OM"), Calculo::Ate90, Estilo::DuasCasas, false, t7400, s7400},
        {8191, 7406, kListaA, QStringLiteral("O"), Calculo::Apos90, Estilo::AtivosSomados, true, t7406, s7406},
        {8264, 7406, kListaB, QStringLiteral("O"), Calculo::Apos90, Estilo::AtivosSomados, true, t7406, s7406},
        {8187, 7402, dpge, QStringLiteral("OM"), Calculo::DpgeCurto, Estilo::DuasCasas, false,
         QStringLiteral("Valores aplicados em DPGE garantidos pelo FGC ou com prazo de vencimento até 3 meses"),
         QStringLiteral("Soma dos valores referentes às aplicações em DPGE garantidas pelo FGC ou com prazo de vencimento até 3 "
                        "meses, registrados no Quadro 20T do QOR")},
        {8189, 7404, dpge, QStringLiteral("OM"), Calculo::DpgeLongo, Estilo::DpgeLongo, true,
         QStringLiteral("Valores aplicados em DPGE não garantidos pelo FGC e com prazo de vencimento superior a 3 meses"),
         QStringLiteral("Soma dos valores referentes às aplicações em DPGE com prazo de vencimento superior a 3 meses e que não "
                        "estejam garantidas pelo FGC, registrados no Quadro 20T do QOR")},
        {8193, 7409, {}, QString(), Calculo::Premios, Estilo::Premios, true,
         QStringLiteral("Prêmios a receber de parcelas vencidas referentes a prêmios de seguro direto"),
         QStringLiteral("Soma de todos os Prêmios a Receber - Parcelas Vencidas (bruto do IOF), para a totalidade dos grupos de "
                        "ramos e ramos de seguro, registrados no Quadro 05 do QOR, exceto ramos associados à operação DPVAT")},
    };
    return t;
}

// A stored date, with its time of day when it has one.
std::optional<QDateTime> dataHora(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    QString t = v.toString().trimmed();
    t.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
    if (!d.isValid())
        throw ErroRegra(QStringLiteral("A data de vencimento \"%1\" do Quadro 20T não é uma data válida.").arg(v.toString()));
    return d;
}

// Whole days between two moments, without sign.
qint64 dias(const QDateTime &a, const QDateTime &b)
{
    return std::abs(a.secsTo(b)) / 86400;
}

struct Ativo {
    double valor = 0;
    bool temValor = false;
    std::optional<QDateTime> vencimento;
    QString emitente;
};

QList<Ativo> ativos(TForm1 &f, const RegraQ90 &r)
{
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
        a.vencimento = dataHora(linha.at(1));
        a.emitente = texto(linha.at(2)).trimmed();
        l << a;
    }
    return l;
}

// DPGE guaranteed by the fund (up to the limit per issuer) or due within
// the three months after the month.
double dpgeCurto(const QList<Ativo> &l, const QDateTime &fimMes)
{
    const QDateTime c = fimMes.addDays(1), d = c.addDays(90);
    auto janela = [&](const Ativo &a) { return a.vencimento && *a.vencimento >= c && *a.vencimento <= d; };
    double s = 0, acumulado = 0;
    QString emitente;
    bool emCurso = false;
    for (const Ativo &a : l) {
        if (a.emitente.isEmpty()) {
            if (janela(a) || a.valor <= kGarantia)
                s += a.valor;
            continue;
        }
        if (!emCurso || a.emitente != emitente) {
            s += acumulado;
            acumulado = 0;
            emitente = a.emitente;
            emCurso = true;
        }
        if (janela(a))
            acumulado += a.valor;
        else if (a.vencimento && *a.vencimento > d && acumulado <= kGarantia)
            acumulado = std::min(acumulado + a.valor, kGarantia);
    }
    return s + acumulado;
}

// DPGE above the fund's guarantee per issuer and due after three months. A
// deposit without a maturity counts as due within the three months (as the
// guaranteed-or-short rule counts it), so it never adds to this amount.
double dpgeLongo(const QList<Ativo> &l, const QDateTime &fimMes)
{
    double s = 0, garantido = 0;
    QString emitente;
    bool emCurso = false;
    for (const Ativo &a : l) {
        const qint64 n = a.vencimento ? dias(fimMes, *a.vencimento) : 0;
        if (a.emitente.isEmpty()) {
            if (n > 90 && a.valor > kGarantia)
                s += a.valor - kGarantia;
            continue;
        }
        if (!emCurso || a.emitente != emitente) {
            garantido = 0;
            emitente = a.emitente;
            emCurso = true;
        }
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

void executa(TForm1 &f, const RegraQ90 &r)
{
    if (r.excluiMercado4 && f.Mercado() == 4)
        return;
    const db::Rows q = Consulta(f, QStringLiteral("SELECT vdrValor FROM ValoresCAcred2 WHERE entCodigo = :ENTCODIGO AND "
                                                  "mrfMesAno = :MES AND cmpID = :CAMPO"),
                                {{QStringLiteral("CAMPO"), r.campo}});
    const bool temLinha = !q.isEmpty();
    const std::optional<double> armazenado = Numero(q.value(0, 0));
    const double valorQ = armazenado.value_or(0.0);
    const QDateTime fimMes(UltimoDiaMes(Mes(f)), QTime(0, 0));

    double s = 0;
    bool semAtivos = false;      // no asset row (no sum at all, for the premiums)
    if (r.calculo == Calculo::Premios) {
        const std::optional<double> soma = Numero(
            Consulta(f, QStringLiteral("SELECT SUM(vdrValor) FROM ValoresMovRamos WHERE entCodigo = :ENTCODIGO AND mrfMesAno "
                                       "= :MES AND cmpID = 12153 AND NOT ((graCodigo = '05' AND ramCodigo = '88') OR "
                                       "(graCodigo = '05' AND ramCodigo = '89'))"))
                .value(0, 0));
        semAtivos = !soma;
        s = soma.value_or(0.0);
    } else {
        const QList<Ativo> l = ativos(f, r);
        semAtivos = l.isEmpty();
        switch (r.calculo) {
        case Calculo::Soma:
            for (const Ativo &a : l)
                s += a.valor;
            semAtivos = std::none_of(l.begin(), l.end(), [](const Ativo &a) { return a.temValor; });
            break;
        case Calculo::Ate90:
            semAtivos = true;
            for (const Ativo &a : l)
                if (a.vencimento && *a.vencimento >= fimMes && *a.vencimento <= fimMes.addDays(90)) {
                    s += a.valor;
                    semAtivos = semAtivos && !a.temValor;
                }
            break;
        case Calculo::Apos90:
            for (const Ativo &a : l)
                if (a.vencimento && dias(fimMes, *a.vencimento) > 90)
                    s += a.valor;
            break;
        case Calculo::DpgeCurto: s = dpgeCurto(l, fimMes); break;
        case Calculo::DpgeLongo: s = dpgeLongo(l, fimMes); break;
        case Calculo::Premios: break;
        }
    }

    double qComparado = valorQ, sComparado = s;
    QVariant v1, v2;
    switch (r.estilo) {
    case Estilo::DuasCasas:
        qComparado = Arredonda(valorQ, 2);
        sComparado = Arredonda(s, 2);
        v1 = armazenado ? QVariant(*armazenado) : QVariant(TextoZero());
        v2 = semAtivos ? QVariant(TextoZero()) : QVariant(sComparado);
        break;
    case Estilo::AtivosSomados:
        qComparado = Arredonda(valorQ, 2);
        v1 = temLinha ? QVariant(valorQ) : QVariant(TextoZero());
        v2 = semAtivos ? QVariant(TextoZero()) : QVariant(s);
        break;
    case Estilo::DpgeLongo:
        qComparado = Arredonda(valorQ, 2);
        v1 = temLinha ? QVariant(qComparado) : QVariant(TextoZero());
        v2 = s;
        break;
    case Estilo::Premios:
        v1 = armazenado ? QVariant(*armazenado) : QVariant(TextoZero());
        v2 = semAtivos ? QVariant(TextoZero()) : QVariant(s);
        break;
    }
    const bool menorIgual = r.calculo == Calculo::Premios;
    if (ComparaComTolerancia(0, menorIgual ? QStringLiteral("<=") : QStringLiteral("="), qComparado, sComparado, 3, Mes(f)))
        return;
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp1 = r.texto1;
    v.TextoOp2 = r.texto2;
    v.TextoOperador = menorIgual ? QStringLiteral("deveria ser menor ou igual a") : QStringLiteral("deveria ser igual a");
    v.ValorOp1 = v1;
    v.ValorOp2 = v2;
    v.Pivot = QStringLiteral(" ");
    v.TextoPivot = QStringLiteral(" ");
    Reporta(f);
}

} // namespace

void RegistraQuadro90()
{
    RegistraTabela(regras(), executa);
}

} // namespace qor::rules
