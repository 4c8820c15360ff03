// Risk questionnaire, questions 18 and 19: the continuity-plan tests and
// the detail typed for each, the monitoring activities and their frequencies, and
// the tests and activities that must agree between the two questions.

#include "platform/Connection.h"
#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"
#include "validation/Consulta.h"

#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace continuidade {

using namespace questionario;
using validation::detail::texto;

// Question ids of 18 and 19, and the item of question 19's activity grid.
constexpr int kQuestao18 = 248, kQuestao19 = 249, kAtividades = 426;

// A missing question 18 gives one finding and stops. Otherwise item 421 requires item 423, and
// text of only spaces counts as missing.
void regra8470(TForm1 &f)
{
    if (!TemQuestao(f, kQuestao18)) {
        ReportaQuestao(f, QStringLiteral("Questão 18 "), QStringLiteral("Questão 18 não foi preenchida"),
                       QStringLiteral("Em Questionário Risco "));
        return;
    }
    if (!TemItem(f, kQuestao18, 421))
        return;
    const std::optional<QVariant> especificacao = PrimeiroValor(f, kQuestao18, 423);
    if (!especificacao || texto(*especificacao).trimmed().isEmpty())
        ReportaQuestao(f, QStringLiteral("Questão 18 - Campo: Especificar "), QStringLiteral("Campo obrigatório não preenchido."),
                       QStringLiteral("Em Questionário Risco "));
}

void regra8471(TForm1 &f)
{
    // Counts every answer row of question 18, whatever its item.
    const int linhas = int(NumeroOuZero(Consulta(f, QStringLiteral("SELECT COUNT(*) FROM respostas R WHERE R.entcodigo = "
                                                                   ":ENTCODIGO AND R.mrfmesano = :MES AND R.qstid = :QST"),
                                                 {{QStringLiteral("QST"), kQuestao18}})
                                            .value(0, 0)));
    // Item 422 with any other row fails. Example: item 422 alone gives a count of 1 and passes;
    // 422 with 417 gives 2 and is reported.
    if (linhas > 1 && TemItem(f, kQuestao18, 422))
        ReportaQuestao(f, QStringLiteral("Questão 18 - Campo: N/A"),
                       QStringLiteral("A opção N/A não pode ser selecionada com as demais opções."),
                       QStringLiteral("Em Questionário Risco "));
}

// Reads the whole domain table through the connection, with no entity or month filter, mapping id
// text to value text.
QHash<QString, QString> nomesAtividades(TForm1 &f)
{
    QHash<QString, QString> h;
    for (const auto &l : f.Conexao().select(QStringLiteral("SELECT dominioquestionarioid, valor FROM dominioquestionario")).rows)
        h.insert(texto(l.at(0)), texto(l.at(1)));
    return h;
}

// A frequency given must be above zero.
void regra8474(TForm1 &f)
{
    if (!TemQuestao(f, kQuestao19))
        return;
    const QHash<QString, QString> nomes = nomesAtividades(f);
    // Row counter used as the register number in the finding, in grid order from 1.
    int p = 0;
    for (const auto &linha : LeGrade(f, kQuestao19, kAtividades).linhas) {
        ++p;
        QVariant frequencia;
        // The first non-empty value in column 2 is taken as the frequency. A row without one is
        // skipped.
        for (const QVariant &v : linha.value(2))
            if (!texto(v).isEmpty()) {
                frequencia = v;
                break;
            }
        // Example: a frequency of "0" is reported; "3" passes.
        if (!frequencia.isValid() || Inteiro(frequencia, kQuestao19, kAtividades) > 0)
            continue;
        ReportaQuestao(f, QStringLiteral("Questão 19 - Campo: Frequência Mínima(meses)  (Registro: %1)").arg(p),
                       QStringLiteral("O campo deve ser preenchido com valor maior que zero"),
                       QStringLiteral("Em Questionário Risco, para Atividade: ") + nomes.value(Grade::primeiro(linha, 1)));
    }
}

// Activities 197 to 199 take no frequency.
void regra8478(TForm1 &f)
{
    const Grade g = LeGrade(f, kQuestao19, kAtividades);
    for (auto it = g.linhas.cbegin(); it != g.linhas.cend(); ++it) {
        // Any valid value counts here, even one with empty text, unlike 8474.
        bool frequencia = false;
        for (const QVariant &v : it.value().value(2))
            frequencia = frequencia || v.isValid();
        bool semFrequencia = false;
        for (const QVariant &v : it.value().value(1)) {
            const QString a = texto(v);
            semFrequencia = semFrequencia || a == QLatin1String("197") || a == QLatin1String("198") || a == QLatin1String("199");
        }
        // The register number is the grid key, not a counter as in 8474.
        if (frequencia && semFrequencia)
            ReportaQuestao(f, QStringLiteral("Questão 19 - Campo: Frequencia Mínima(meses) (Registro: %1 )").arg(it.key()),
                           QStringLiteral(" Para as atividades Definição e validação de processos, metodologias e ferramentas "
                                          "utilizados na Gestão de Riscos,  Tratamento de violações aos limites de exposição "
                                          "definidos  e Tomada decisões estratégicas, considerando informações  sobre riscos "
                                          "este campo não deve ser preenchido"));
    }
}

// Activity 291 only with a board, or with a holding or company of question 2.
void regra8476(TForm1 &f)
{
    const std::optional<QString> q1 = SimNao(f, 231);
    // Applies only when question 1 is exactly "N", compared without `toUpper`, and none of options
    // 307 to 309 is marked.
    if (!q1 || *q1 != QLatin1String("N") || Marcado(f, 232, 307) || Marcado(f, 232, 308) || Marcado(f, 232, 309))
        return;
    bool informada = false;
    for (const auto &linha : LeGrade(f, kQuestao19, kAtividades).linhas)
        for (const QVariant &v : linha.value(1))
            informada = informada || texto(v) == QLatin1String("291");
    // One finding however many rows name activity 291.
    if (informada)
        ReportaQuestao(f, QStringLiteral("Questão 19 - Campo: Atividade"),
                       QStringLiteral(" A atividade Comunicação formal das exposições a riscos para o Conselho de administração "
                                      "somente deve ser preenchida caso a resposta da questão 1 seja sim   ou se a resposta da "
                                      "questão 1 for não e a resposta da questão 2 for diferente de Empresa no exterior ou N/A"));
}

// Each continuity test of question 18 as its activity in question 19 and
// back, counted row by row.
void regra8477(TForm1 &f)
{
    const QHash<QString, QString> nomes = nomesAtividades(f);
    // Pairs a question 18 item with the activity code it must match in question 19.
    const std::pair<int, int> pares[] = {{417, 193}, {418, 194}, {419, 195}, {420, 196}};
    for (const auto &[item, atividade] : pares) {
        const QString codigo = QString::number(atividade);
        // A pair whose activity code is not in the domain table is skipped.
        if (!nomes.contains(codigo))
            continue;
        const int q18 = TamanhoLista(f, kQuestao18, item);
        // Counts answer rows of question 19 whose value is the activity code.
        const int q19 = int(NumeroOuZero(Consulta(f, QStringLiteral("SELECT COUNT(*) FROM respostas R WHERE R.entcodigo = "
                                                                    ":ENTCODIGO AND R.mrfmesano = :MES AND R.qstid = :QST AND "
                                                                    "R.resvalor = :COD"),
                                                  {{QStringLiteral("QST"), kQuestao19}, {QStringLiteral("COD"), codigo}})
                                             .value(0, 0)));
        const QString valor = nomes.value(codigo);
        // Example: q18 = 2 and q19 = 1 give both findings. q18 = 0 and q19 = 1 give only the
        // second.
        if (q18 > 0 && q18 != q19)
            ReportaQuestao(f, QStringLiteral("Questão 19 - Campo: Atividade"),
                           QStringLiteral("A atividade ") + valor
                               + QStringLiteral(" relacionada ao Teste do PCN informada na questão 18 deve constar na resposta da "
                                                "questão 19."));
        if (q19 > 0 && q19 != q18)
            ReportaQuestao(f, QStringLiteral("Questão 19 - Campo: Atividade"),
                           QStringLiteral("A atividade ") + valor
                               + QStringLiteral(" relacionada ao Teste do PCN informada na questão 19 deve constar na resposta da "
                                                "questão 18."));
    }
}

} // namespace continuidade

// Each rule is registered by its id under the `continuidade` namespace.
void RegistraContinuidade()
{
    RegistraRotina(8470, continuidade::regra8470);
    RegistraRotina(8471, continuidade::regra8471);
    RegistraRotina(8474, continuidade::regra8474);
    RegistraRotina(8478, continuidade::regra8478);
    RegistraRotina(8476, continuidade::regra8476);
    RegistraRotina(8477, continuidade::regra8477);
}

} // namespace qor::rules
