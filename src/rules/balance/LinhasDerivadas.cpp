// Quadro 28 lines derived from other lines of the month: set by a limit (the
// lesser of one line and a share of another, the lesser of a quadro 22P sum
// and 15% of a line, the negative of the larger of two excesses over shares
// of a line), covering a negative line, the sum of two lines, or the
// positive part of a difference.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "rules/balance/CamposLidos.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace linhasderivadas {

constexpr int kQ28 = 41;
const QString kBalanDemon = QStringLiteral("ValoresBalanDemon");

CampoMes linha(TForm1 &f, int cmp, int qua = kQ28)
{
    return ConsultaCampo(f, qua, cmp, kBalanDemon, Mes(f));
}

QString mostra(double v, bool milhar)
{
    return v == 0 ? TextoZero() : milhar ? TextoComMilhar(v) : TextoSemMilhar(v);
}

// The target line against the expected text and value, within the rule's
// tolerance on the two shown values.
void confere(TForm1 &f, const QString &titulo, double alvo, bool milhar, const QString &texto2, const QString &valor2,
             int chave, bool maiorIgual = false)
{
    validation::TVariaveis &v = f.Variaveis;
    const QString valor1 = mostra(alvo, milhar);
    v.TextoOp1 = QStringLiteral("(Q28) ") + titulo;
    v.ValorOp1 = valor1;
    v.TextoOp2 = texto2;
    v.ValorOp2 = valor2;
    v.TextoOperador = maiorIgual ? QStringLiteral("deveria ser maior ou igual a") : QStringLiteral("deveria ser igual a");
    v.Mensagem = QString();
    v.TextoPivot = QString();
    v.Pivot = QString::number(chave);
    if (!ComparaComTolerancia(0, maiorIgual ? QStringLiteral(">=") : QStringLiteral("="), ValorDoTexto(valor1),
                              ValorDoTexto(valor2), f.Metodo.Tolerancia, Mes(f)))
        Reporta(f);
}

double parte(TForm1 &f)
{
    return SemFinsLucrativos(&f.Conexao(), Empresa(f), Mes(f)) ? 0.6 : 1.0;
}

// The lesser of the cap line and a share of the base line.
struct RegraTeto {
    int regra;
    int alvo, base, teto;
    bool milhar;
    bool estrito;           // a cap or share rounding to zero or less counts as zero
    const char *rotulo60;   // the label of the 60% share
};

const std::vector<RegraTeto> &regrasTeto()
{
    static const std::vector<RegraTeto> t = {
        {8716, 13553, 13352, 13552, true, false, "60% do valor do campo (Q28) "},
        {8751, 13646, 13642, 13645, false, true, "60% do valor do campo (Q28) "},
        {8783, 13694, 13691, 13693, true, false, "60% do valor do campo (Q28) "},
        {8789, 13707, 13703, 13706, false, false, "Valor do campo (Q28) "},
    };
    return t;
}

void executaTeto(TForm1 &f, const RegraTeto &r)
{
    const double p = parte(f);
    const CampoMes t = linha(f, r.alvo);
    const CampoMes b = linha(f, r.base);
    const CampoMes k = linha(f, r.teto);
    if (ArredondaPar(b.valor()) <= 0 || (r.estrito && ArredondaPar(k.valor()) == 0)) {
        confere(f, t.Titulo, t.valor(), r.milhar, QStringLiteral("Zero"), TextoZero(), 0);
        return;
    }
    const double w = p * b.valor();
    if (ArredondaPar(k.valor()) < ArredondaPar(w)) {
        const bool zero = r.estrito ? ArredondaPar(k.valor()) <= 0 : ArredondaPar(k.valor()) == 0;
        confere(f, t.Titulo, t.valor(), r.milhar, QStringLiteral("(Q28) ") + k.Titulo, zero ? TextoZero() : mostra(k.valor(), r.milhar),
                k.CmpID);
        return;
    }
    const QString rotulo = p < 1 ? QString::fromUtf8(r.rotulo60) : QStringLiteral("100% do valor do campo (Q28) ");
    const bool zero = r.estrito ? ArredondaPar(w) <= 0 : w == 0;
    confere(f, t.Titulo, t.valor(), r.milhar, rotulo + b.Titulo, zero ? TextoZero() : mostra(w, r.milhar), b.CmpID);
}

// 60% of the base line, capped by another line, whatever the company.
struct RegraSessenta {
    int regra;
    int alvo, base, teto;
};

const std::vector<RegraSessenta> &regrasSessenta()
{
    static const std::vector<RegraSessenta> t = {{8718, 13550, 13385, 13549}, {8801, 13725, 13722, 13724}};
    return t;
}

void executaSessenta(TForm1 &f, const RegraSessenta &r)
{
    const CampoMes t = linha(f, r.alvo);
    const CampoMes b = linha(f, r.base);
    const CampoMes k = linha(f, r.teto);
    QString rotulo;
    double esperado = 0;
    if (b.valor() != 0) {
        esperado = 0.6 * b.valor();
        rotulo = QStringLiteral("60% do valor do campo (Q28) ") + b.Titulo;
    }
    if (k.valor() < esperado) {
        esperado = k.valor();
        rotulo = QStringLiteral("valor do campo (Q28) ") + k.Titulo;
    }
    if (esperado == 0)
        rotulo = QStringLiteral("Zero");
    confere(f, t.Titulo, t.valor(), true, rotulo, mostra(esperado, true), r.alvo);
}

// ---- Formula lines --------------------------------------------------------

// What a formula rule expects of its target line: the label and amount of
// the expected value and the report's key; nothing when the line is not
// tested this month.
struct Esperado {
    QString texto;
    double valor = 0;
    int chave = 0;
};

struct RegraExpressao {
    int regra;
    int alvo;
    bool milhar;   // masks with thousands points
    std::function<std::optional<Esperado>(CamposLidos &)> esperado;
};

// The excess of the PLA of level 3 (13546) over 15% of the CMR (13547), or
// of levels 2 and 3 over 50%, the larger, with its sign turned; zero
// without excess. The older rule takes level 2 from line 13542.
std::function<std::optional<Esperado>(CamposLidos &)> excessoPla(int nivel2, bool novo)
{
    return [nivel2, novo](CamposLidos &v) -> std::optional<Esperado> {
        const double m = std::max(v(13546) - 0.15 * v(13547), v(nivel2) + v(13546) - 0.5 * v(13547));
        const int chave = novo ? v.id(13537) : 13537;
        if (!(m > 0))
            return Esperado{QStringLiteral("Zero"), 0, chave};
        const QString texto = novo
            ? QString::number(m, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','))
                + QStringLiteral("-  Excesso do PLA nível 2 e 3, considerando que o PLA de nível 3 é limitado a 15% do CMR e a "
                                 "soma do PLA de nível 2 e 3 é limitada a 50% do CMR")
            : QStringLiteral("(Q28) Maior valor entre [") + v.titulo(13546) + QStringLiteral(" - 15% de ") + v.titulo(13547)
                + QStringLiteral("] e [") + v.titulo(13546) + QStringLiteral(" + ") + v.titulo(nivel2)
                + QStringLiteral(" - 50% de ") + v.titulo(13547) + QStringLiteral("], com o sinal trocado");
        return Esperado{texto, -m, chave};
    };
}

const std::vector<RegraExpressao> &regrasExpressao()
{
    using V = CamposLidos;
    using E = std::optional<Esperado>;
    static const std::vector<RegraExpressao> t = {
        // Line 2.2.3.3: the lesser of the quadro 22P sum and 15% of line
        // 13547, or zero without the first quadro 22P value; a line equal to
        // its amount is not compared.
        {8713, 13540, true,
         [](V &v) -> E {
             const double alvo = v(13540), a = v.v(quadros::Q22P, 13531), b = v.v(quadros::Q22P, 13523);
             const double quinze = 0.15 * v(13547);
             if (ArredondaPar(a) == 0 && alvo != 0)
                 return Esperado{QStringLiteral("Zero"), 0, 0};
             if (a + b > quinze)
                 return alvo == quinze ? E() : Esperado{QStringLiteral(" 15% do valor do campo (Q28) ") + v.titulo(13547), quinze, 13540};
             return alvo == a + b ? E()
                                  : Esperado{QStringLiteral("(Q22P) ") + v.t(quadros::Q22P, 13531) + QStringLiteral(" + ")
                                                 + v.t(quadros::Q22P, 13523),
                                             a + b, 13540};
         }},
        {8714, 13537, true, excessoPla(13542, false)},
        {8826, 13537, true, excessoPla(13726, true)},
        // Line 13642, the sum of lines 13640 and 13641.
        {8749, 13642, false,
         [](V &v) -> E {
             return Esperado{QStringLiteral("(Q28) ") + v.titulo(13640) + QStringLiteral(" mais o valor (Q28) ") + v.titulo(13641),
                             v(13640) + v(13641), 13642};
         }},
        // Line 2.3.14: PMBAC-BD and its surplus provision less the realistic
        // flows when these are not negative.
        {8832, 13661, false,
         [](V &v) -> E {
             const double c = v(13660);
             const double e = v(13658) + v(13659) - (ArredondaPar(c) < 0 ? 0.0 : c);
             if (ArredondaPar(e) == 0)
                 return Esperado{QStringLiteral("Zero"), 0, v.id(13661)};
             return Esperado{QStringLiteral("(Q28) 2.3.11 PMBAC-BD constituída (+) + 2.3.12 PEF de PMBAC-BD constituída (+) "
                                            "-máximo (2.3.13 Proj.  fluxos realistas da PMBAC-BD (COM excedente financeiro e "
                                            "COM carregamento),0) (+/-) "),
                             e, v.id(13661)};
         }},
    };
    return t;
}

void executaExpressao(TForm1 &f, const RegraExpressao &r)
{
    f.Variaveis.ValorOp1 = 0;
    f.Variaveis.ValorOp2 = 0;
    CamposLidos v(f);
    const std::optional<Esperado> e = r.esperado(v);
    if (e)
        confere(f, v.titulo(r.alvo), v(r.alvo), r.milhar, e->texto, mostra(e->valor, r.milhar), e->chave);
}

// A line that covers the absolute value of another line when that one is
// stored negative.
struct RegraModulo {
    int regra;
    int alvo, negativa;
};

const std::vector<RegraModulo> &regrasModulo()
{
    static const std::vector<RegraModulo> t = {
        {8748, 13641, 13640}, {8755, 13652, 13651}, {8762, 13662, 13661}, {8770, 13673, 13672}, {8775, 13683, 13682}};
    return t;
}

void executaModulo(TForm1 &f, const RegraModulo &r)
{
    const CampoMes t = linha(f, r.alvo);
    const CampoMes n = linha(f, r.negativa);
    if (!n.Stored || *n.Stored >= 0)
        return;
    confere(f, t.Titulo, t.valor(), false,
            QStringLiteral("Módulo do campo (Q28) ") + n.Titulo + QStringLiteral(", se este for negativo"),
            mostra(std::abs(n.valor()), false), r.alvo, true);
}

// The positive part of a difference of lines.
struct RegraDiferenca {
    int regra;
    int alvo;
    QList<std::pair<int, int>> termos;   // sign, line
    bool arredondada;                    // positive when it rounds above zero
    const char *texto;                   // "{n}" stands for the title of line n
};

const std::vector<RegraDiferenca> &regrasDiferenca()
{
    using P = std::pair<int, int>;
    static const std::vector<RegraDiferenca> t = {
        {8750, 13645, {P{1, 13644}, P{-1, 13643}}, true, "Diferença entre os campos (Q28) {13644} e {13643}"},
        {8785, 13699, {P{1, 13696}, P{1, 13697}, P{-1, 13698}}, false, "Resultado de (Q28) {13696} + {13697} - {13698}"},
        {8786, 13702, {P{1, 13700}, P{-1, 13701}}, false,
         "(Q28) Diferença entre (2.4.5 Valor esperado (cotas cap. fut. não reg. + carreg. fut. cotas de bônus)) e (2.4.6 Valor "
         "esperado a pg. Resg.(cotas cap. fut. não reg. + cotas bônus fut. )). Caso o resultado do cálculo acima seja um valor "
         "menor ou igual a zero, este campo deve ser preenchido com o valor zero. ."},
        {8788, 13706, {P{1, 13705}, P{-1, 13704}}, false,
         "Maior valor entre zero e (Capital Mínimo Requerido (CMR) -  Capital Mínimo Requerido considerando o RM_F (CMR_F))"},
    };
    return t;
}

void executaDiferenca(TForm1 &f, const RegraDiferenca &r)
{
    const CampoMes t = linha(f, r.alvo);
    QString texto = QString::fromUtf8(r.texto);
    double d = 0;
    for (const auto &[sinal, cmp] : r.termos) {
        const CampoMes c = linha(f, cmp);
        d += sinal * c.valor();
        texto.replace(QStringLiteral("{%1}").arg(cmp), c.Titulo);
    }
    const bool positiva = r.arredondada ? ArredondaPar(d) > 0 : d > 0;
    if (positiva)
        confere(f, t.Titulo, t.valor(), false, texto, mostra(d, false), r.alvo);
    else
        confere(f, t.Titulo, t.valor(), false, QStringLiteral("Zero"), TextoZero(), r.alvo);
}

} // namespace linhasderivadas

void RegistraLinhasDerivadas()
{
    RegistraTabela(linhasderivadas::regrasTeto(), linhasderivadas::executaTeto);
    RegistraTabela(linhasderivadas::regrasSessenta(), linhasderivadas::executaSessenta);
    RegistraTabela(linhasderivadas::regrasExpressao(), linhasderivadas::executaExpressao);
    RegistraTabela(linhasderivadas::regrasModulo(), linhasderivadas::executaModulo);
    RegistraTabela(linhasderivadas::regrasDiferenca(), linhasderivadas::executaDiferenca);
}

} // namespace qor::rules
