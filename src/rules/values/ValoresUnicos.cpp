// Single stored values checked one by one: a quadro 90 line that fell to
// zero since the month before, programmed financial payments left empty and
// a quadro 28 line bounded by the mathematical provisions of quadros 110
// and 111.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"

#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace valoresunicos {

// Quadro 90 line 13276 held a positive value the month before and is zero
// or below now.
void regra8660(TForm1 &f)
{
    validation::TVariaveis &v = f.Variaveis;
    v.ValorOp1 = 0;
    v.ValorOp2 = 0;
    const CampoMes atual = ConsultaCampo(f, 363, 13276, QStringLiteral("ValoresCAcred2"), Mes(f));
    const double c = atual.valor();
    const double d = ConsultaCampo(f, 363, 13276, QStringLiteral("ValoresCAcred2"), MesDeslocado(f, -1)).valor();
    if (!(d > 0) || c > 0)
        return;
    v.TextoOp1 = QStringLiteral("(Q90) ") + atual.Titulo;
    v.ValorOp1 = c != 0 ? TextoSemMilhar(c) : TextoZero();
    v.ValorOp2 = TextoZero();
    v.TextoOp2 = QStringLiteral("Zero. Caso a informação esteja correta, a companhia deve justificar o motivo de o FPR ter zerado.");
    v.TextoOperador = QStringLiteral("deveria ser maior do que");
    v.Mensagem = QString();
    v.CmpId = atual.CmpID;
    v.Pivot = QString::number(atual.CmpID);
    v.TextoPivot = QString();
    Reporta(f);
}

// Programmed financial payments stored without a value.
struct RegraPagamento {
    int regra;
    int campo;
    const char *texto;
};

const std::vector<RegraPagamento> &regrasPagamento()
{
    static const std::vector<RegraPagamento> t = {
        {8666, 13492, "Valor Pagamento Financeiro Programado (cmpid 13492)"},
        {8667, 13493, "Valor Pagamento Financeiro Programado (cmpid 13493)"},
    };
    return t;
}

void executaPagamento(TForm1 &f, const RegraPagamento &r)
{
    const db::Rows linhas = Consulta(f, QStringLiteral("SELECT vdrValor FROM ValoresResgates WHERE vdrValor IS NULL AND mrfMesAno = "
                                                       ":MES AND cmpID = :CAMPO AND entCodigo = :ENTCODIGO"),
                                     {{QStringLiteral("CAMPO"), r.campo}});
    for (const auto &l : linhas.rows) {
        PreencheOperandos(f, QString::fromUtf8(r.texto), l.at(0), QStringLiteral("deveria ser diferente de"), QVariant(),
                          QStringLiteral("NULO"));
        Reporta(f);
    }
}

// Quadro 28 line 13439 may not exceed the mathematical provisions of
// quadros 110 and 111 by more than the rule's tolerance.
void regra8683(TForm1 &f)
{
    validation::TVariaveis &v = f.Variaveis;
    v.ValorOp1 = 0;
    v.ValorOp2 = 0;
    const TInfoContaPreenchida a = SomaCampos(f, 41, 13439, QStringLiteral("ValoresBalanDemon"));
    const TInfoContaPreenchida b = SomaCampos(f, 400, 12936, QStringLiteral("ValoresProvMat"));
    const TInfoContaPreenchida c = SomaCampos(f, 401, 12975, QStringLiteral("ValoresProvMat"));
    const double soma = b.Valor + c.Valor;
    if (ComparaComTolerancia(0, QStringLiteral("<="), a.Valor, soma, f.Metodo.Tolerancia, Mes(f)))
        return;
    v.TextoOp1 = QStringLiteral("(Q28) ") + a.Titulo;
    v.ValorOp1 = Arredonda(a.Valor, 2) != 0 ? TextoComMilhar(a.Valor) : TextoZero();
    v.TextoOp2 = QStringLiteral("(Q110) PDR - Provisões Matemáticas + (Q111) PDR - Provisões Matemáticas");
    v.ValorOp2 = TextoComMilhar(soma);
    v.TextoOperador = QStringLiteral("deveria ser menor ou igual a");
    v.Mensagem = QString();
    v.CmpId = a.CmpID;
    v.Pivot = QString::number(a.CmpID);
    v.TextoPivot = QString();
    Reporta(f);
}

} // namespace valoresunicos

void RegistraValoresUnicos()
{
    RegistraRotina(8660, valoresunicos::regra8660);
    RegistraTabela(valoresunicos::regrasPagamento(), valoresunicos::executaPagamento);
    RegistraRotina(8683, valoresunicos::regra8683);
}

} // namespace qor::rules
