// Quadro 28 against formulas over its own lines, and the fields of quadros
// 3, 4, 3R, 4R, 16, 110 and 112 against formulas over Quadro 28. Every value
// is a field sum of the month; most rules come in sets whose gates (signs of
// Quadro 28 differences) leave exactly one member of the set testing.
//
// Each rule is one row of the table: market, gate, kind of test, the two
// operands with their texts, and the key. The values are read once per run
// and kept while the row is evaluated (CamposLidos).

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "rules/balance/CamposLidos.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace formulasq28 {

// Quadros and their value tables.
constexpr int kQ28 = 41, kQ3 = 17, kQ110 = 400, kQ112 = 402, kQ4 = 372, kQ3R = 328, kQ4R = 373, kQ16 = 33;

// Quadro 28 lines by their code.
enum Linha : int {
    L2111 = 13318, L2121 = 13321, L2211 = 13432, L2212 = 13433, L2213 = 13434, L2214 = 13435, L2215 = 13478,
    L231 = 13329, L241 = 13336, L242 = 13337, L243 = 13338, L244 = 13339, L245 = 13340, L247 = 13342, L248 = 13343,
    L249 = 13344, L2410 = 13345, L2412 = 13347, L2413 = 13348, L2414 = 13349, L2415 = 13350, L2471 = 13436,
    L2472 = 13437, L2481 = 13438, L2482 = 13439, L2483 = 13440, L2484 = 13441, L2491 = 13442, L2492 = 13443,
    L24101 = 13444, L24102 = 13445
};

using Valores = CamposLidos;

enum class Mercados { Todos, SeguroPrevidencia, Resseguro };
// Igual and MenorIgual compare the operands with tolerance using "=" or "<=". Zero reports any
// first operand that is not exactly 0.
enum class Teste { Igual, MenorIgual, Zero };

// chave becomes both CmpId and the pivot text of the report. It is 0 where the rule has no single
// field to point at.
struct RegraFormula {
    int regra;
    Mercados mercados;
    std::function<bool(Valores &)> porta;   // empty: always tests
    Teste teste;
    std::function<double(Valores &)> primeiro;
    std::function<QString(Valores &)> texto1;
    std::function<double(Valores &)> segundo;    // empty in the zero rules
    std::function<QString(Valores &)> texto2;    // empty: "Zero"
    int chave;
};

double maior0(double x)
{
    // Clamps negatives to zero: maior0(-5) is 0 and maior0(3) is 3.
    return std::max(0.0, x);
}

// The sums of quadros 3, 110 and 112 that Quadro 28 differences must match.
double s1(Valores &v) { return v.v(kQ3, 13479) + v.v(kQ110, 13481) + v.v(kQ112, 13483); }
double s2(Valores &v) { return v.v(kQ3, 12119) + v.v(kQ110, 12930); }
double s3(Valores &v) { return v.v(kQ3, 12120) + v.v(kQ110, 12931) + v.v(kQ112, 13009); }
double s4(Valores &v) { return v.v(kQ3, 12121) + v.v(kQ110, 12932) + v.v(kQ112, 13010); }
QString t1(Valores &v)
{
    return QStringLiteral("(Q3) ") + v.t(kQ3, 13479) + QStringLiteral(" (Q110) ") + v.t(kQ110, 13481)
        + QStringLiteral(" (Q112) ") + v.t(kQ112, 13483);
}
QString t2(Valores &v) { return QStringLiteral("(Q3) ") + v.t(kQ3, 12119) + QStringLiteral(" (Q110) ") + v.t(kQ110, 12930); }
// The separator before the Q110 title is passed in, so each row chooses its own text.
QString t3(Valores &v, const QString &q110)
{
    return QStringLiteral("(Q3) ") + v.t(kQ3, 12120) + q110 + v.t(kQ110, 12931) + QStringLiteral(" (Q112) ") + v.t(kQ112, 13009);
}
QString t4(Valores &v)
{
    return QStringLiteral("(Q3) ") + v.t(kQ3, 12121) + QStringLiteral(" (Q110) ") + v.t(kQ110, 12932)
        + QStringLiteral(" (Q112) ") + v.t(kQ112, 13010);
}

// The Quadro 28 differences the gates and formulas use.
double d231(Valores &v) { return -1 * v(L231) - v(L2215); }
double d24(Valores &v) { return v(L243) + v(L242) - v(L241) - v(L2211); }
double d248a(Valores &v) { return v(L2481) - v(L2482) - v(L2471) - v(L2212); }
double d248b(Valores &v) { return v(L2483) - v(L2484) - v(L2472) - v(L2214); }
double d2413(Valores &v) { return v(L2413) - v(L2412) - v(L2213); }
// The four combinations of g247a and g247b select exactly one of rules 8579, 8580, 8581 and 8585.
bool g247a(Valores &v) { return v(L2471) - (v(L2481) - v(L2482)) < 0; }
bool g247b(Valores &v) { return v(L2472) - (v(L2483) - v(L2484)) < 0; }
double m1(Valores &v) { return std::min(v(L24101) - v(L2491), maior0(d248a(v))); }
double m2(Valores &v) { return std::min(v(L24102) - v(L2492), maior0(d248b(v))); }

QString fixo(const char *t) { return QString::fromUtf8(t); }

const std::vector<RegraFormula> &regrasFormula()
{
    using V = Valores;
    const auto SP = Mercados::SeguroPrevidencia;
    const auto RE = Mercados::Resseguro;
    const auto zero = Teste::Zero;
    const auto igual = Teste::Igual;
    // A field of another quadro as the first operand, titled with its label.
    auto campo = [](int qua, int cmp, const char *rotulo) {
        // Returns a value closure and a title closure that capture the quadro and field by value.
        // The label is kept as a raw pointer, so callers pass string literals, as texto does.
        return std::pair<std::function<double(V &)>, std::function<QString(V &)>>{
            [qua, cmp](V &v) { return v.v(qua, cmp); },
            [qua, cmp, rotulo](V &v) { return QString::fromUtf8(rotulo) + v.t(qua, cmp); }};
    };
    auto texto = [](const char *t) { return std::function<QString(V &)>([t](V &) { return fixo(t); }); };
    // Shared operands of the Quadro 4 rules that test fields 12412, 12413 and 12414.
    const auto q4_12412 = campo(kQ4, 12412, "(Q4) ");
    const auto q4_12413 = campo(kQ4, 12413, "(Q4) ");
    const auto q4_12414 = campo(kQ4, 12414, "(Q4) ");

    // Built on the first call and returned by reference afterwards. Sets whose gates are
    // complementary (for example 8577 and 8583 on the sign of 2.3.1) make exactly one member of
    // each set test.
    static const std::vector<RegraFormula> t = {
        {8576, Mercados::Todos, {}, igual, [](V &v) { return v(13326); },
         [](V &v) { return QStringLiteral("(Q28) ") + v.t(kQ28, 13326); },
         [](V &v) {
             const double a = maior0(v(L2121) - v(L2111));
             const double b = maior0(-1 * v(L231)) + maior0(v(L243) + v(L242) - v(L241))
                 + maior0(v(L2481) - v(L2482) - v(L2471)) + maior0(v(L2483) - v(L2484) - v(L2472))
                 + maior0(v(L2413) - v(L2412));
             return std::min(a, b);
         },
         texto("(Q28) menor valor entre [máx (0; 2.1.2.1 - 2.1.1.1)] e [máx(0; (-1)*2.3.1) + máx(0; 2.4.3 + 2.4.2 - 2.4.1) "
               "+ máx(0; 2.4.8.1 - 2.4.8.2 - 2.4.7.1) + máx(0; 2.4.8.3 - 2.4.8.4 - 2.4.7.2) + máx(0; 2.4.13 - 2.4.12)]"),
         13326},

        // Quadro 28 against quadros 3, 110 and 112.
        {8577, SP, [](V &v) { return v(L231) < 0; }, igual, d231, texto("(Q28) [(2.3.1)*(-1)] - [2.2.1.5]"), s1, t1, 0},
        {8578, SP, [](V &v) { return v(L241) - v(L242) - v(L243) < 0; }, igual, d24,
         texto("(Q28) (2.4.3 + 2.4.2 - 2.4.1 - 2.2.1.1)"), s2, t2, 0},
        {8579, SP, [](V &v) { return g247a(v) && g247b(v); }, igual, [](V &v) { return d248a(v) + d248b(v); },
         texto("(Q28) (2.4.8.1 - 2.4.8.2 - 2.4.7.1 - 2.2.1.2) + (2.4.8.3 - 2.4.8.4 - 2.4.7.2 - 2.2.1.4)"), s3,
         [](V &v) { return t3(v, QStringLiteral(" (Q110) ")); }, 0},
        {8580, SP, [](V &v) { return g247a(v) && !g247b(v); }, igual, d248a,
         texto("(Q28) (2.4.8.1 - 2.4.8.2 - 2.4.7.1 - 2.2.1.2)"), s3, [](V &v) { return t3(v, QStringLiteral("(Q110) ")); }, 0},
        {8581, SP, [](V &v) { return !g247a(v) && g247b(v); }, igual, d248b,
         texto("(Q28) (2.4.8.3 - 2.4.8.4 - 2.4.7.2 - 2.2.1.4)"), s3, [](V &v) { return t3(v, QStringLiteral(" (Q110) ")); },
         0},
        {8582, SP, [](V &v) { return v(L2412) - v(L2413) < 0; }, igual, d2413, texto("(Q28) (2.4.13 - 2.4.12 - 2.2.1.3)"), s4,
         t4, 0},
        {8583, SP, [](V &v) { return v(L231) >= 0; }, zero, s1, t1, {}, {}, 0},
        {8584, SP, [](V &v) { return v(L241) - v(L242) - v(L243) >= 0; }, zero, s2, t2, {}, {}, 0},
        {8585, SP, [](V &v) { return !g247a(v) && !g247b(v); }, zero, s3, [](V &v) { return t3(v, QStringLiteral(" (Q110) ")); },
         {}, {}, 0},
        {8586, SP, [](V &v) { return v(L2412) - v(L2413) >= 0; }, zero, s4, t4, {}, {}, 0},

        // Quadro 4 against Quadro 28.
        {8587, SP, [](V &v) { return v(L244) - v(L245) >= 0; }, zero, q4_12412.first, q4_12412.second, {}, {}, 12412},
        {8588, SP, [](V &v) { return v(L244) - v(L245) < 0; }, igual, q4_12412.first, q4_12412.second,
         [](V &v) { return std::min(v(L245) - v(L244), maior0(d24(v))); },
         texto("(Q28) menor valor entre [2.4.5 - 2.4.4] e [max (0; 2.4.3 + 2.4.2 - 2.4.1 - 2.2.1.1)] "), 12412},
        {8589, SP, [](V &v) { return v(L2491) - v(L24101) >= 0 && v(L2492) - v(L24102) >= 0; }, zero, q4_12413.first,
         q4_12413.second, {}, {}, 12413},
        {8590, SP, [](V &v) { return v(L2491) - v(L24101) < 0 && v(L2492) - v(L24102) >= 0; }, igual, q4_12413.first,
         q4_12413.second, m1,
         texto("(Q28) menor valor entre [2.4.10.1 - 2.4.9.1] e [max (0; 2.4.8.1 - 2.4.8.2 - 2.4.7.1 - 2.2.1.2)] "), 12413},
        {8591, SP, [](V &v) { return v(L2491) - v(L24101) >= 0 && v(L2492) - v(L24102) < 0; }, igual, q4_12413.first,
         q4_12413.second, m2,
         texto("(Q28) menor valor entre [2.4.10.2 - 2.4.9.2] e [max (0; 2.4.8.3 - 2.4.8.4 - 2.4.7.2 - 2.2.1.4)]"), 12413},
        {8592, SP, [](V &v) { return v(L2491) - v(L24101) < 0 && v(L2492) - v(L24102) < 0; }, igual, q4_12413.first,
         q4_12413.second, [](V &v) { return m1(v) + m2(v); },
         texto("(Q28){ menor valor entre [2.4.10.1 - 2.4.9.1] e [max (0; 2.4.8.1 - 2.4.8.2 - 2.4.7.1 - 2.2.1.2)] } + { menor "
               "valor entre [2.4.10.2 - 2.4.9.2] e [max (0; 2.4.8.3 - 2.4.8.4 - 2.4.7.2 - 2.2.1.4)] }"),
         12413},
        {8593, SP, [](V &v) { return v(L2414) - v(L2415) >= 0; }, zero, q4_12414.first, q4_12414.second, {}, {}, 12414},
        {8594, SP, [](V &v) { return v(L2414) - v(L2415) < 0; }, igual, q4_12414.first, q4_12414.second,
         [](V &v) { return std::min(v(L2415) - v(L2414), maior0(d2413(v))); },
         texto("(Q28) menor valor entre [2.4.15 - 2.4.14] e [max (0; 2.4.13 - 2.4.12 - 2.2.1.3)] "), 12414},

        // Quadro 28 against Quadro 3R.
        {8595, RE, [](V &v) { return v(L231) < 0; }, igual, d231, texto("(Q28) [(2.3.1)*(-1)] - [2.2.1.5]"),
         campo(kQ3R, 13480, "").first, campo(kQ3R, 13480, "(Q3R) ").second, 0},
        {8596, RE, [](V &v) { return v(L231) >= 0; }, zero, campo(kQ3R, 13480, "").first, campo(kQ3R, 13480, "(Q3R) ").second,
         {}, {}, 13480},
        {8597, RE, [](V &v) { return v(L241) - v(L242) - v(L243) < 0; }, igual, d24,
         texto("(Q28) (2.4.3 + 2.4.2 - 2.4.1 - 2.2.1.1)"), campo(kQ3R, 12145, "").first, campo(kQ3R, 12145, "(Q3R) ").second,
         0},
        {8598, RE, [](V &v) { return v(L241) - v(L242) - v(L243) >= 0; }, zero, campo(kQ3R, 12145, "").first,
         campo(kQ3R, 12145, "(Q3R) ").second, {}, {}, 12145},
        {8599, RE, [](V &v) { return v(L247) - v(L248) < 0; }, igual,
         [](V &v) { return v(L248) - v(L247) - v(L2212) - v(L2214); }, texto("(Q28) (2.4.8 - 2.4.7 - 2.2.1.2 - 2.2.1.4)"),
         campo(kQ3R, 12146, "").first, campo(kQ3R, 12146, "(Q3R) ").second, 0},
        {8600, RE, [](V &v) { return v(L247) - v(L248) >= 0; }, zero, campo(kQ3R, 12146, "").first,
         campo(kQ3R, 12146, "(Q3R) ").second, {}, {}, 12146},
        {8601, RE, [](V &v) { return v(L2412) - v(L2413) < 0; }, igual, d2413, texto("(Q28)  (2.4.13 - 2.4.12 - 2.2.1.3)"),
         campo(kQ3R, 12147, "").first, campo(kQ3R, 12147, "(Q3R) ").second, 0},
        {8602, RE, [](V &v) { return v(L2412) - v(L2413) >= 0; }, zero, campo(kQ3R, 12147, "").first,
         campo(kQ3R, 12147, "(Q3R) ").second, {}, {}, 12147},

        // Quadro 4R against Quadro 28.
        {8603, RE, [](V &v) { return v(L244) - v(L245) < 0; }, igual, campo(kQ4R, 12446, "").first,
         campo(kQ4R, 12446, "(Q4) ").second, [](V &v) { return std::min(v(L245) - v(L244), maior0(d24(v))); },
         texto("(Q28) mín {[2.4.5 - 2.4.4] ; [max (0; 2.4.3 + 2.4.2 - 2.4.1 - 2.2.1.1)]} "), 12446},
        {8604, RE, [](V &v) { return v(L244) - v(L245) >= 0; }, zero, campo(kQ4R, 12446, "").first,
         campo(kQ4R, 12446, "(Q4R) ").second, {}, {}, 12446},
        {8605, RE, [](V &v) { return v(L249) - v(L2410) < 0; }, igual, campo(kQ4R, 12447, "").first,
         campo(kQ4R, 12447, "(Q4) ").second,
         [](V &v) { return std::min(v(L2410) - v(L249), maior0(v(L248) - v(L247) - v(L2212) - v(L2214))); },
         texto("(Q28) mín {[2.4.10 - 2.4.9] ; [max (0; 2.4.8 - 2.4.7 - 2.2.1.2 - 2.2.1.4)]}"), 12447},
        {8606, RE, [](V &v) { return v(L249) - v(L2410) >= 0; }, zero, campo(kQ4R, 12447, "").first,
         campo(kQ4R, 12447, "(Q4R) ").second, {}, {}, 12447},
        {8607, RE, [](V &v) { return v(L2414) - v(L2415) < 0; }, igual, campo(kQ4R, 12448, "").first,
         campo(kQ4R, 12448, "(Q4) ").second, [](V &v) { return std::min(v(L2415) - v(L2414), maior0(d2413(v))); },
         texto("(Q28) mín {[2.4.15 - 2.4.14] ; [max (0; 2.4.13 - 2.4.12 - 2.2.1.3)]}"), 12448},
        {8608, RE, [](V &v) { return v(L2414) - v(L2415) >= 0; }, zero, campo(kQ4R, 12448, "").first,
         campo(kQ4R, 12448, "(Q4R) ").second, {}, {}, 12448},

        // Quadro 28 against Quadro 16.
        {8609, Mercados::Todos, {}, Teste::MenorIgual, [](V &v) { return v(L2482); },
         [](V &v) { return QStringLiteral("(Q28) ") + v.t(kQ28, L2482); },
         [](V &v) {
             double s = 0;
             for (int c : {12521, 12533, 12545, 12557, 12569, 12580})
                 s += v.v(kQ16, c);
             return s;
         },
         texto("(Q16) PDR"), L2482},
        {8610, Mercados::Todos, {}, Teste::MenorIgual, [](V &v) { return v(L2484); },
         [](V &v) { return QStringLiteral("(Q28) ") + v.t(kQ28, L2484); },
         [](V &v) {
             double s = 0;
             for (int c : {12523, 12535, 12547, 12559, 12571, 6627})
                 s += v.v(kQ16, c);
             return s;
         },
         texto("(Q16) PEF"), L2484},
        // Three newer lines against the same provisions, on the sums as
        // computed.
        {8821, Mercados::Todos, {}, igual, [](V &v) { return v(13659) + v(13669) + v(13680); },
         [](V &v) {
             // The title joins the three line titles in the order they are summed.
             return QStringLiteral("(Q28) ") + v.titulo(13659) + QStringLiteral(" (Q28) ") + v.titulo(13669)
                 + QStringLiteral(" (Q28) ") + v.titulo(13680);
         },
         [](V &v) {
             // The same six Quadro 16 fields as rule 8610, so rule 8821 expects the three newer
             // lines to equal that sum.
             double s = 0;
             for (int c : {12523, 12535, 12547, 12559, 12571, 6627})
                 s += v.v(kQ16, c);
             return s;
         },
         texto("(Q16) PEF"), 13659},
    };
    return t;
}

void executaFormula(TForm1 &f, const RegraFormula &r)
{
    // The market is checked before anything is read, so rows of another market cost no queries.
    const int mercado = f.Mercado();
    if ((r.mercados == Mercados::SeguroPrevidencia && mercado != 1 && mercado != 2)
        || (r.mercados == Mercados::Resseguro && mercado != 3))
        return;
    validation::TVariaveis &var = f.Variaveis;
    // Operand values are cleared first, so a row skipped by its gate or by passing leaves no stale
    // value from the previous row.
    var.ValorOp1 = 0;
    var.ValorOp2 = 0;
    // A fresh reader per evaluation, so its cache serves only this row's gate, operands and texts.
    Valores v(f);
    // An empty gate means the row always tests.
    if (r.porta && !r.porta(v))
        return;
    const double a = r.primeiro(v);
    double b = 0;
    if (r.teste == Teste::Zero) {
        // The zero test has no tolerance and passes only on an exact 0.
        if (a == 0)
            return;
    } else {
        b = r.segundo(v);
        // When the comparison holds within the method's tolerance there is nothing to report.
        if (ComparaComTolerancia(0, r.teste == Teste::Igual ? QStringLiteral("=") : QStringLiteral("<="), a, b,
                                 f.Metodo.Tolerancia, Mes(f)))
            return;
    }
    var.TextoOp1 = r.texto1(v);
    // When a·100 rounds to 0 the zero text is shown. Example: 0.004 gives 0.4, which rounds to 0.
    var.ValorOp1 = ArredondaPar(a * 100) == 0 ? TextoZero() : TextoComMilhar(a);
    // texto2 and segundo are empty in zero rules, so they are never called there.
    var.TextoOp2 = r.teste == Teste::Zero ? QStringLiteral("Zero") : r.texto2(v);
    var.ValorOp2 = r.teste == Teste::Zero ? TextoZero() : TextoComMilhar(b);
    var.TextoOperador = r.teste == Teste::MenorIgual ? QStringLiteral("deveria ser menor ou igual a")
                                                     : QStringLiteral("deveria ser igual a");
    var.Mensagem = QString();
    var.TextoPivot = QString();
    var.CmpId = r.chave;
    var.Pivot = QString::number(r.chave);
    Reporta(f);
}

} // namespace formulasq28

void RegistraFormulasQuadro28()
{
    // Registers every table row, each evaluated through executaFormula.
    RegistraTabela(formulasq28::regrasFormula(), formulasq28::executaFormula);
}

} // namespace qor::rules
