// Quadro 28 lines against the technical provisions at the last semester
// close (quadros 3, 110 and 112 for pension and insurance companies, 3R for
// local reinsurers), and lines that must be zero when another line covers
// theirs.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "rules/Relato.h"
#include "rules/balance/CamposLidos.h"
#include "rules/values/SinalSql.h"

#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace provisoesq28 {

constexpr int kQ28 = 41;
const QString kBalanDemon = QStringLiteral("ValoresBalanDemon");

// A quadro 28 line (or two summed) against the provisions at the close.
struct Parcela {
    int qua, cmp;
    const char *prefixo;   // put before the field's title in the label
};
struct RegraProvisao {
    int regra;
    bool resseguro;        // market 3; else markets 1 and 2
    QList<int> alvos;
    QList<Parcela> parcelas;
    const char *rotuloFixo;   // a label that replaces the titles
};

const std::vector<RegraProvisao> &regrasProvisao()
{
    static const std::vector<RegraProvisao> t = {
        {8809, false, {13641}, {{17, 13479, ""}, {400, 13481, ""}, {402, 13483, ""}},
         "(Q3) PCC-Não Registrado + (Q110) PCC-Não Registrado + (Q112) PCC-Não Registrado "},
        {8810, true, {13641}, {{328, 13480, "(Q3R)"}}, nullptr},
        {8811, false, {13652}, {{17, 12119, "(Q3) "}, {400, 12930, " + (Q110) "}}, nullptr},
        {8812, true, {13652}, {{328, 12145, "(Q3R) "}}, nullptr},
        {8813, false, {13662, 13673}, {{17, 12120, "(Q3) "}, {400, 12931, " + (Q110) "}, {402, 13009, " + (Q112) "}}, nullptr},
        {8814, true, {13662, 13673}, {{328, 12146, "(Q3R) "}}, nullptr},
        {8815, false, {13683}, {{17, 12121, "(Q3) "}, {400, 12932, " + (Q110) "}, {402, 13010, " + (Q112) "}}, nullptr},
        {8816, true, {13683}, {{328, 12147, "(Q3R) "}}, nullptr},
    };
    return t;
}

void executaProvisao(TForm1 &f, const RegraProvisao &r)
{
    const int mercado = f.Mercado();
    if (r.resseguro ? mercado != 3 : (mercado != 1 && mercado != 2))
        return;
    f.Variaveis.ValorOp1 = 0;
    f.Variaveis.ValorOp2 = 0;
    double alvo = 0;
    QString texto1 = QStringLiteral("(Q28) ");
    int chave = 0;
    for (int i = 0; i < r.alvos.size(); ++i) {
        const CampoMes c = ConsultaCampo(f, kQ28, r.alvos.at(i), kBalanDemon, Mes(f));
        alvo += c.valor();
        texto1 += (i ? QStringLiteral(" + ") : QString()) + c.Titulo;
        if (i == 0)
            chave = c.CmpID;
    }
    const QDate fechamento = FechamentoSemestre(Mes(f));
    double esperado = 0;
    QString texto2;
    CamposLidos lidos(f);
    for (const Parcela &p : r.parcelas) {
        const TInfoContaPreenchida &c = lidos.campo(p.qua, p.cmp, fechamento);
        esperado += c.Valor;
        texto2 += QString::fromUtf8(p.prefixo) + c.Titulo;
    }
    if (r.rotuloFixo)
        texto2 = QString::fromUtf8(r.rotuloFixo);
    const QString v1 = TextoNumero(alvo), v2 = TextoNumero(esperado);
    if (!IgualNaTolerancia(f, v1, v2))
        Relata(f, {.texto1 = texto1,
                   .valor1 = v1,
                   .operador = QStringLiteral("deveria ser igual a"),
                   .texto2 = texto2,
                   .valor2 = v2,
                   .chave = QString::number(chave)});
}

// A line that must be zero while one line covers another.
struct RegraCoberta {
    int regra;
    int a, b, c;
};

const std::vector<RegraCoberta> &regrasCoberta()
{
    static const std::vector<RegraCoberta> t = {
        {8817, 13654, 13655, 13656}, {8818, 13664, 13665, 13666}, {8819, 13675, 13676, 13677}, {8820, 13685, 13686, 13687}};
    return t;
}

void executaCoberta(TForm1 &f, const RegraCoberta &r)
{
    const int mercado = f.Mercado();
    if (mercado != 1 && mercado != 2 && mercado != 3)
        return;
    const double a = ConsultaCampo(f, kQ28, r.a, kBalanDemon, Mes(f)).valor();
    const double b = ConsultaCampo(f, kQ28, r.b, kBalanDemon, Mes(f)).valor();
    if (a - b < 0)
        return;
    ExecutaSinal(f, RegraSinal{r.regra, {}, "ValoresBalanDemon", kQ28, {r.c}, Condicao::NaoZero, ChaveSinal::Campo,
                               QStringLiteral("(Q28)"), QStringLiteral("deveria ser igual a")});
}

} // namespace provisoesq28

void RegistraProvisoesQuadro28()
{
    RegistraTabela(provisoesq28::regrasProvisao(), provisoesq28::executaProvisao);
    RegistraTabela(provisoesq28::regrasCoberta(), provisoesq28::executaCoberta);
}

} // namespace qor::rules
