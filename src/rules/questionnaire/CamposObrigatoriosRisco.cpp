// Risk questionnaire, questions 10, 14, 15, 17 and 25: descriptive answers
// that must be present. An answer row counts as given even with empty text.

#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"
#include "validation/Consulta.h"

namespace qor::rules {

namespace {

using namespace questionario;

// Shared finding text for required descriptive items.
QString obrigatorio()
{
    return QStringLiteral("Campo obrigatório não preenchido");
}

// Question 10 is asked only of a company that has a risk manager (question
// 9 answered with anything but the not-applicable value).
void regra8433(TForm1 &f)
{
    // Existence check: any answer to question 239, item 429, other than '289'. No answer row at
    // all also counts as no manager, so question 10 is then not checked.
    const bool temGestor = !Consulta(f,
                                     QStringLiteral("SELECT TOP 1 1 FROM respostas R WHERE R.entcodigo = :ENTCODIGO AND "
                                                    "R.mrfmesano = :MES AND R.qstid = 239 AND R.tqtid = 429 AND "
                                                    "R.resvalor <> '289'"))
                                .rows.isEmpty();
    if (!temGestor)
        return;
    // An unanswered question 10 gives one finding. Only an "S" answer, in any case, requires item
    // 341.
    const std::optional<QString> resposta = SimNao(f, 240);
    if (!resposta)
        ReportaQuestao(f, QStringLiteral("Questão 10"), QStringLiteral("Questão 10 não foi preenchida"));
    else if (resposta->toUpper() == QLatin1String("S") && !TemItem(f, 240, 341))
        ReportaQuestao(f, QStringLiteral("Questão 10 - Campo: Especificar"), obrigatorio());
}

void regra8434(TForm1 &f)
{
    // Item 370 is required whatever the yes/no answer is, so both findings can come out.
    if (!TemItem(f, 244, 370))
        ReportaQuestao(f,
                       QStringLiteral("Questão 14 - Campo: Liste as áreas e/ou processos relevantes para a Estrutura de "
                                      "Gestão de Riscos que foram auditadas pela Auditoria interna no exercício anterior"),
                       obrigatorio());
    // As in 8433: a missing answer, or "S" without item 373, gives a finding.
    const std::optional<QString> resposta = SimNao(f, 244);
    if (!resposta)
        ReportaQuestao(f,
                       QStringLiteral("Questão 14 - Campo: a. Nos trabalhos descritos acima foram detectadas deficiências "
                                      "relativas à gestão de riscos?"),
                       obrigatorio());
    else if (resposta->toUpper() == QLatin1String("S") && !TemItem(f, 244, 373))
        ReportaQuestao(f, QStringLiteral("Questão 14 - Campo: Listar:"), obrigatorio());
}

// ---- Items required on their own -----------------------------------------

struct ItemObrigatorio {
    int tqtid;
    const char *titulo;
    const char *achado; // null: the required-field finding
};

// A rule id, its question, and the items each required separately.
struct RegraItens {
    int regra;
    int qstid;
    std::vector<ItemObrigatorio> itens;
};

// Rule 8437 gives its own finding text instead of the shared one.
const std::vector<RegraItens> kRegrasItens = {
    {8435,
     245,
     {{377, "Questão 15 - Campo: a.Qualitativo (riscos que a supervisionada deve assumir ou evitar):", nullptr},
      {379, "Questão 15 - Campo: b.Quantitativo (máxima perda financeira ou de valor considerada aceitável):", nullptr},
      {381,
       "Questão 15 - Campo: c. Descreva como o Apetite por Risco é considerado na definição dos limites de exposição para "
       "riscos individuais e no monitoramento de tais limites:",
       nullptr}}},
    {8436,
     247,
     {{364,
       "Questão 17 - Campo: Descreva os mecanismos que a supervisionada utiliza para incentivar que seus funcionários "
       "adotem comportamentos orientados  para observância de seu Apetite por Risco, políticas e procedimentos de gestão "
       "de riscos, bem como para coibir ações que sejam incompatíveis com estes:",
       nullptr}}},
    {8437, 255, {{367, "Questão 25", "Questão 25 não foi preenchida"}}},
};

// Each missing item is reported on its own, so one rule can give several findings.
void executaItens(TForm1 &f, const RegraItens &r)
{
    for (const ItemObrigatorio &i : r.itens)
        if (!TemItem(f, r.qstid, i.tqtid))
            ReportaQuestao(f, QString::fromUtf8(i.titulo), i.achado ? QString::fromUtf8(i.achado) : obrigatorio());
}

} // namespace

// Rules 8435 to 8437 run through the table; 8433 and 8434 need their own logic.
void RegistraCamposObrigatoriosRisco()
{
    RegistraRotina(8433, regra8433);
    RegistraRotina(8434, regra8434);
    RegistraTabela(kRegrasItens, executaItens);
}

} // namespace qor::rules
