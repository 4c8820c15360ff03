// Quadro 28 lines bounded by a difference of other lines (zero while the
// difference is not negative, at most the difference with its sign turned
// otherwise), and the lines that keep, between two semester closes, the
// values stored at the last close.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"

#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace limitesq28 {

constexpr int kQ28 = 41;
const QString kBalanDemon = QStringLiteral("ValoresBalanDemon");

QString textoMilhar(double v)
{
    return Arredonda(v, 2) == 0 ? TextoZero() : TextoComMilhar(v);
}

// One bounded line: X is the signed sum of the source lines.
struct Limite {
    QList<std::pair<int, int>> termos;   // sign, line
    int linha;
    const char *texto;                   // the limit, -X
};

struct RegraLimite {
    int regra;
    bool limite;   // false: the zero rule of the pair
    const Limite *par;
};

const std::vector<RegraLimite> &regrasLimite()
{
    using P = std::pair<int, int>;
    static const Limite pares[] = {
        {{P{1, 13336}, P{-1, 13337}, P{-1, 13338}}, 13432, "(Q28) 2.4.3 + 2.4.2 - 2.4.1"},
        {{P{1, 13436}, P{-1, 13438}, P{1, 13439}}, 13433, "(Q28) 2.4.8.1 - 2.4.8.2 - 2.4.7.1"},
        {{P{1, 13347}, P{-1, 13348}}, 13434, "(Q28) 2.4.13 - 2.4.12"},
        {{P{1, 13437}, P{-1, 13440}, P{1, 13441}}, 13435, "(Q28) 2.4.8.3 - 2.4.8.4 - 2.4.7.2"},
        {{P{1, 13329}}, 13478, "(Q28) (2.3.1)*(-1)"},
    };
    static const std::vector<RegraLimite> t = {
        {8566, false, &pares[0]}, {8571, true, &pares[0]}, {8567, false, &pares[1]}, {8572, true, &pares[1]},
        {8568, false, &pares[2]}, {8573, true, &pares[2]}, {8569, false, &pares[3]}, {8574, true, &pares[3]},
        {8570, false, &pares[4]}, {8575, true, &pares[4]},
    };
    return t;
}

void executaLimite(TForm1 &f, const RegraLimite &r)
{
    validation::TVariaveis &v = f.Variaveis;
    v.ValorOp1 = 0;
    v.ValorOp2 = 0;
    double x = 0;
    for (const auto &[sinal, cmp] : r.par->termos)
        x += sinal * SomaCampos(f, kQ28, cmp, kBalanDemon).Valor;
    const TInfoContaPreenchida l = SomaCampos(f, kQ28, r.par->linha, kBalanDemon);
    if (!r.limite) {
        if (x < 0 || l.Valor == 0)
            return;
        v.TextoOp2 = QStringLiteral("Zero");
        v.ValorOp2 = TextoZero();
        v.TextoOperador = QStringLiteral("deveria ser igual a");
    } else {
        if (x >= 0 || ComparaComTolerancia(0, QStringLiteral("<="), l.Valor, -x, f.Metodo.Tolerancia, Mes(f)))
            return;
        v.TextoOp2 = QString::fromUtf8(r.par->texto);
        v.ValorOp2 = TextoComMilhar(-x);
        v.TextoOperador = QStringLiteral("deveria ser menor ou igual a");
    }
    v.TextoOp1 = QStringLiteral("(Q28) ") + l.Titulo;
    v.ValorOp1 = textoMilhar(l.Valor);
    v.Mensagem = QString();
    v.CmpId = l.CmpID;
    v.Pivot = QString::number(l.CmpID);
    v.TextoPivot = QString();
    Reporta(f);
}

// The lines carried over from the last semester close.
const QList<int> &linhasMantidas()
{
    static const QList<int> l{
        13316, 13317, 13318, 13319, 13320, 13321, 13322, 13323, 13485, 13325, 13326, 13432, 13433, 13434, 13435, 13478, 13486,
        13328, 13329, 13330, 13331, 13332, 13333, 13487, 13335, 13336, 13337, 13338, 13339, 13340, 13341, 13342, 13436, 13437,
        13343, 13438, 13439, 13440, 13441, 13344, 13442, 13443, 13345, 13444, 13445, 13346, 13446, 13447, 13347, 13348, 13349,
        13350, 13351, 13352, 13353, 13354, 13355, 13488, 13357, 13358, 13359, 13360, 13361, 13362, 13363, 13364, 13365, 13366,
        13367, 13368, 13369, 13489, 13371, 13372, 13373, 13374, 13375, 13376, 13377, 13378, 13379, 13380, 13381, 13382, 13383,
        13384, 13385, 13386, 13387, 13388, 13490, 13551, 13552, 13553, 13548, 13549, 13550};
    return l;
}

void mantidas(TForm1 &f, const QList<int> &lista)
{
    validation::TVariaveis &v = f.Variaveis;
    v.ValorOp1 = 0;
    v.ValorOp2 = 0;
    const QDate m = Mes(f);
    const QDate s = FechamentoSemestre(m);
    if (s == m || Empresa(f).isEmpty())
        return;
    for (int cmp : lista) {
        const CampoMes atual = ConsultaCampo(f, kQ28, cmp, kBalanDemon, m);
        if (atual.CmpID == 0)
            continue;   // not in force this month
        const CampoMes fechamento = ConsultaCampo(f, kQ28, cmp, kBalanDemon, s);
        if (fechamento.CmpID == 0)
            continue;   // not in force at the close
        const double c = atual.valor(), d = fechamento.valor();
        if (ComparaComTolerancia(0, QStringLiteral("="), c, d, f.Metodo.Tolerancia, m))
            continue;
        v.TextoOp1 = QStringLiteral("(Q28) ") + atual.Titulo + QStringLiteral(" Mês de referência: ")
            + m.toString(QStringLiteral("dd/MM/yyyy"));
        v.ValorOp1 = c == 0 ? TextoZero() : TextoComMilhar(c);
        v.TextoOp2 = QStringLiteral("(Q28) ") + fechamento.Titulo + QStringLiteral(" Mês de referência: ")
            + s.toString(QStringLiteral("dd/MM/yyyy"));
        v.ValorOp2 = d == 0 ? TextoZero() : TextoComMilhar(d);
        v.TextoOperador = QStringLiteral("deveria ser igual a");
        v.Mensagem = QString();
        v.CmpId = cmp;
        v.Pivot = QString::number(cmp);
        v.TextoPivot = QString();
        Reporta(f);
    }
}

// The newer lines carried over from the last close.
const QList<int> &linhasMantidasNovas()
{
    static const QList<int> l = [] {
        QList<int> x{13317, 13318, 13319, 13320, 13321, 13322, 13323, 13485};
        for (int c = 13636; c <= 13725; ++c)
            x << c;
        return x;
    }();
    return l;
}

} // namespace limitesq28

void RegistraLimitesQuadro28()
{
    RegistraTabela(limitesq28::regrasLimite(), limitesq28::executaLimite);
    RegistraRotina(8647, [](TForm1 &f) { limitesq28::mantidas(f, limitesq28::linhasMantidas()); });
    RegistraRotina(8822, [](TForm1 &f) { limitesq28::mantidas(f, limitesq28::linhasMantidasNovas()); });
}

} // namespace qor::rules
