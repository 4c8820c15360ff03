// Month-to-month movements of the income statement (quadro 23): the
// capitalisation revenue, the month's loss ratio and its growth. The values
// accumulate from January, so a month's amount is its value less the
// previous month's, except in January.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"

#include <cmath>

namespace qor::rules {

namespace {

// The stored value of a field in a month (0 without a row).
double valorMes(TForm1 &f, int campo, const QDate &mes)
{
    return NumeroOuZero(Consulta(f, QStringLiteral("SELECT vdrValor FROM ValoresBalanDemon WHERE cmpID = :CAMPO AND "
                                                   "mrfMesAno = :MESX AND entCodigo = :ENTCODIGO"),
                                 {{QStringLiteral("CAMPO"), campo}, {QStringLiteral("MESX"), mes}})
                            .value(0, 0));
}

// The amount of the month `n` months back from the reference month.
double montante(TForm1 &f, int campo, int n)
{
    const QDate mes = MesDeslocado(f, -n);
    const double v = valorMes(f, campo, mes);
    return mes.month() == 1 ? v : v - valorMes(f, campo, mes.addMonths(-1));
}

void preenche(TForm1 &f, const QString &t1, double v1, const QString &t2, double v2, const QString &pivot)
{
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp1 = t1;
    v.ValorOp1 = v1;
    v.TextoOp2 = t2;
    v.ValorOp2 = v2;
    v.TextoOperador = QStringLiteral("deveria ser menor ou igual a");
    v.Mensagem = QString();
    v.TextoPivot = QString();
    v.Pivot = pivot;
}

bool compara(const TForm1 &f, const char *op, double x, double y)
{
    return ComparaComTolerancia(0, QLatin1String(op), x, y, f.Metodo.Tolerancia, Mes(f));
}

void regra5627(TForm1 &f)
{
    const double a = montante(f, 4059, 0);
    const double b = montante(f, 4059, 1) * 1.1;
    if ((a == 0 && b == 0) || !compara(f, ">", a, b))
        return;
    preenche(f, QStringLiteral("Receita Líquida de Capitalização no mês atual - Q23"), a,
             QStringLiteral("Excedeu em 10% da Receita Líquida de Capitalização no mês anterior - Q23"), b, QStringLiteral("4059"));
    Reporta(f);
}

void regra5618(TForm1 &f)
{
    const double s = montante(f, 4030, 0);
    const double p = montante(f, 4027, 0);
    if (p == 0 || compara(f, "<=", -s / p, 0.7))
        return;
    preenche(f, QStringLiteral("Sinistralidade no mês"), std::abs(s), QStringLiteral("Excedeu o índice de 70% do Prêmio Ganho"),
             p * 0.7, QStringLiteral("4030"));
    Reporta(f);
}

void regra5619(TForm1 &f)
{
    const double s = montante(f, 4030, 0), s1 = montante(f, 4030, 1);
    const double p = montante(f, 4027, 0), p1 = montante(f, 4027, 1);
    if (p == 0 || p1 == 0)
        return;
    const double r = -s / p, r1 = -s1 / p1;
    if (compara(f, "<=", r, r1 * 1.1))
        return;
    preenche(f, QStringLiteral("Sinistralidade - Relação da Sinistralidade"), r * 100,
             QStringLiteral("Excedeu o índice de 10% da Sinistralidade do mês anterior"), r1 * 110, QStringLiteral("4030"));
    Reporta(f);
}

} // namespace

void RegistraVariacaoResultado()
{
    RegistraRotina(5627, regra5627);
    RegistraRotina(5618, regra5618);
    RegistraRotina(5619, regra5619);
}

} // namespace qor::rules
