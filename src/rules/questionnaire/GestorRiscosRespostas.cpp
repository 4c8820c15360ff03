// Risk questionnaire: the risk manager and the members of the risk
// management body against the people listed in questions 12 and 13, the
// certifications of question 13 and the independence answers of
// question 11.

#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"
#include "validation/Consulta.h"

#include <QSet>
#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace gestorriscos {

using namespace questionario;
using validation::detail::texto;

// Shared finding text for the blank-field checks of question 11 in regra8468.
const QString kObrigatorio = QStringLiteral("Campo obrigatório não preenchido");

// The manager and the members of the body who are in the person register;
// members counted per row.
struct Gestao {
    // A set, so a manager registered in several rows counts once for SemGestor and
    // NemGestorNemMembro.
    QSet<int> gestores;
    // A list, not a set, with one entry per row of MembrosGestorRiscos. A person in two rows
    // counts twice, and MembrosIncompletos compares against this row count.
    QList<int> membros;
    // Runs two queries each time it is built. The inner join with Pessoas on id, company and month
    // drops managers and members who are not in that month's person register. A value NumeroOuZero
    // cannot read becomes id 0.
    explicit Gestao(TForm1 &f)
    {
        for (const auto &l : Consulta(f, QStringLiteral("SELECT G.pesidGestor FROM GestorRiscos G INNER JOIN Pessoas P ON "
                                                        "P.pesID = G.pesidGestor AND P.entCodigo = G.entCodigo AND P.mrfMesAno = "
                                                        "G.mrfMesAno WHERE G.entCodigo = :ENTCODIGO AND G.mrfMesAno = :MES"))
                                 .rows)
            gestores.insert(int(NumeroOuZero(l.at(0))));
        for (const auto &l : Consulta(f, QStringLiteral("SELECT M.pesid FROM MembrosGestorRiscos M INNER JOIN Pessoas P ON P.pesID "
                                                        "= M.pesid AND P.entCodigo = M.entCodigo AND P.mrfMesAno = M.mrfMesAno "
                                                        "WHERE M.entCodigo = :ENTCODIGO AND M.mrfMesAno = :MES"))
                                 .rows)
            membros << int(NumeroOuZero(l.at(0)));
    }
};

// The persons of column 1 of question 12 or 13, in line order, with their
// line numbers. A blank or non-numeric person is the rule's failure.
struct PessoaListada {
    // Key of the grid row the person came from; it is reported as the register number for question
    // 12.
    int linha;
    int pesid;
};
// A row with several values in column 1 gives one entry per value, all with the same line number.
// Rows without column 1 give none.
QList<PessoaListada> pessoasListadas(TForm1 &f, int qstid, int tqtid)
{
    QList<PessoaListada> l;
    const Grade g = LeGrade(f, qstid, tqtid);
    for (auto it = g.linhas.cbegin(); it != g.linhas.cend(); ++it)
        for (const QVariant &v : it.value().value(1))
            l.append({it.key(), Inteiro(v, qstid, tqtid)});
    return l;
}

// Question 9's location: answered at all, and not only "not applicable".
bool localizacaoRespondida(TForm1 &f)
{
    // Any valid value counts, whatever its text, so an item holding only invalid values reads as
    // unanswered.
    for (const QVariant &v : Valores(f, 239, 429))
        if (v.isValid())
            return true;
    return false;
}
// Unlike localizacaoRespondida, this skips a valid value whose text is exactly "289". An answer
// made only of such values returns false.
bool localizacaoNaoNA(TForm1 &f)
{
    for (const QVariant &v : Valores(f, 239, 429))
        if (v.isValid() && texto(v) != QLatin1String("289"))
            return true;
    return false;
}

// The three checks executaPessoas runs against the lists of questions 12 and 13.
enum class Teste { SemGestor, MembrosIncompletos, NemGestorNemMembro };

struct RegraPessoas {
    int regra;
    int questao;   // 12 or 13
    Teste teste;
};

// Function-local static: it is built once on first call and kept for the program, so the reference
// handed to RegistraTabela stays valid. Each question has one rule number per test; for example,
// 8442 is MembrosIncompletos on question 12.
const std::vector<RegraPessoas> &regrasPessoas()
{
    static const std::vector<RegraPessoas> t = {
        {8441, 12, Teste::SemGestor},          {8445, 13, Teste::SemGestor},
        {8442, 12, Teste::MembrosIncompletos}, {8446, 13, Teste::MembrosIncompletos},
        {8443, 12, Teste::NemGestorNemMembro}, {8449, 13, Teste::NemGestorNemMembro},
    };
    return t;
}

void executaPessoas(TForm1 &f, const RegraPessoas &r)
{
    // Only question 12 depends on question 9 having an answer; question 13 is checked regardless.
    if (r.questao == 12 && !localizacaoRespondida(f))
        return;
    // The question number plus 230 gives the question id. Question 12 reads question 242 item 384,
    // and question 13 reads question 243 item 387.
    const QList<PessoaListada> pessoas = pessoasListadas(f, 230 + r.questao, r.questao == 12 ? 384 : 387);
    // An empty list ends the rule before Gestao is built, so its two queries run only when there
    // is someone to check.
    if (pessoas.isEmpty())
        return;
    const Gestao g(f);
    const QString titulo = QStringLiteral("Questão %1").arg(r.questao);
    switch (r.teste) {
    case Teste::SemGestor: {
        // At most one finding: it is raised only when no listed person is a manager.
        bool algum = false;
        for (const PessoaListada &p : pessoas)
            algum = algum || g.gestores.contains(p.pesid);
        if (!algum)
            ReportaQuestao(f, titulo, QStringLiteral("Questão obrigatória para o Gestor de Riscos "));
        break;
    }
    case Teste::MembrosIncompletos: {
        int membros = 0;
        for (const PessoaListada &p : pessoas)
            membros += g.membros.contains(p.pesid) ? 1 : 0;
        // Example: the body has 3 member rows and the list names 2 of them, so 2 != 3 and the
        // finding is raised. Naming none gives 0 and no finding; regra8447 compares the two
        // questions' counts.
        if (membros > 0 && membros != g.membros.size())
            ReportaQuestao(f, titulo, QStringLiteral("Não foram informados todos os membros do gestor de riscos "));
        break;
    }
    case Teste::NemGestorNemMembro: {
        // Counts list entries, not grid rows. For question 13, the register number is therefore
        // the person's position in the list across all rows.
        int posicao = 0;
        for (const PessoaListada &p : pessoas) {
            ++posicao;
            // One finding per person who is neither; the same person listed twice is reported
            // twice.
            if (g.gestores.contains(p.pesid) || g.membros.contains(p.pesid))
                continue;
            ReportaQuestao(f, titulo,
                           QStringLiteral("A Pessoa informada não é gestor de risco nem Membro do gestor de riscos (Registro: %1 )")
                               .arg(r.questao == 12 ? p.linha : posicao));
        }
        break;
    }
    }
}

// Members listed in one of questions 12 and 13 only.
void regra8447(TForm1 &f)
{
    // Built once and shared by both counts below.
    const Gestao g(f);
    auto membros = [&](int qstid, int tqtid) {
        int n = 0;
        for (const PessoaListada &p : pessoasListadas(f, qstid, tqtid))
            n += g.membros.contains(p.pesid) ? 1 : 0;
        return n;
    };
    // i counts members in question 13 (243/387) and j in question 12 (242/384). The finding says
    // which side is empty; both zero or both nonzero raise nothing.
    const int i = membros(243, 387), j = membros(242, 384);
    if (j == 0 && i > 0)
        ReportaQuestao(f, QStringLiteral("Questão 13"),
                       QStringLiteral("Não foram informados membros na questão 12 e foi informado na questão 13 "));
    else if (j > 0 && i == 0)
        ReportaQuestao(f, QStringLiteral("Questão 13"),
                       QStringLiteral("Não foram informados membros na questão 13 e foi informado na questão 12 "));
}

// Certification N/A ticked with another certification.
void regra8448(TForm1 &f)
{
    // Counts grid rows in iteration order; the count is reported as the register number.
    int posicao = 0;
    for (const auto &linha : LeGrade(f, 243, 387).linhas) {
        ++posicao;
        // Counts the values equal to "S" in the given columns of the current row; a column may
        // hold several values.
        auto marcadas = [&](std::initializer_list<int> colunas) {
            int n = 0;
            for (int c : colunas)
                for (const QVariant &v : linha.value(c))
                    n += texto(v) == QLatin1String("S") ? 1 : 0;
            return n;
        };
        // Example: a row with "S" in column 6 and in column 10 counts 1 and 1, so the finding is
        // raised. "S" only in column 10 raises nothing.
        if (marcadas({4, 6, 8}) > 0 && marcadas({10}) > 0)
            ReportaQuestao(f,
                           QStringLiteral("Questão 13 - campo: c) As certificações (dentro do período de validade) quem "
                                          "possui(em) em: (Registro: %1)")
                               .arg(posicao),
                           QStringLiteral("Não é permitido marcar a opção N/A com as demais certificações"));
    }
}

// True when question 241 has a first value for the item and its text is not blank after trimming.
bool completo(TForm1 &f, int tqtid)
{
    const std::optional<QVariant> v = PrimeiroValor(f, 241, tqtid);
    return v && !texto(*v).trimmed().isEmpty();
}

// Question 11: the person or unit the risk manager answers to.
void regra8468(TForm1 &f)
{
    // Each step returns early. When question 11 has no yes/no answer, only the "not filled"
    // finding is raised; when the answer is not yes, nothing is raised.
    if (!localizacaoNaoNA(f))
        return;
    if (!SimNao(f, 241)) {
        ReportaQuestao(f, QStringLiteral("Questão 11 "), QStringLiteral("Questão 11 não foi preenchida"),
                       QStringLiteral("Em Questionário Risco "));
        return;
    }
    if (!RespondeuSim(f, 241))
        return;
    const bool pessoa = Marcado(f, 241, 344);
    const bool unidade = Marcado(f, 241, 349);
    // Person and unit are checked independently; with both ticked, items 346, 348, 351 and 353
    // must all be filled.
    if (pessoa) {
        if (!completo(f, 346))
            ReportaQuestao(f, QStringLiteral("Questão 11 - Campo: Indicar Pessoa "), kObrigatorio);
        if (!completo(f, 348))
            ReportaQuestao(f,
                           QStringLiteral("Questão 11 - Campo: b. Explique de que forma se dá essa subordinação e como as "
                                          "decisões da pessoa em questão podem levar a supervisionada a assumir riscos: "),
                           kObrigatorio);
    }
    if (unidade && !completo(f, 351))
        ReportaQuestao(f, QStringLiteral("Questão 11 - Campo: Indicar Unidade "), kObrigatorio);
    // Item 353 is required when either option is ticked; with neither ticked, a single finding
    // asks for one of them.
    if (pessoa || unidade) {
        if (!completo(f, 353))
            ReportaQuestao(f,
                           QStringLiteral("Questão 11 - Campo: a. Descreva os mecanismos e procedimentos de controle utilizados "
                                          "para garantir a independência do Gestor de Riscos e mitigar eventuais conflitos de "
                                          "interesse no exercício de sua função: "),
                           kObrigatorio);
    } else {
        ReportaQuestao(f, QStringLiteral("Questão 11 - Campos: Indicar Pessoa e Indicar Unidade "),
                       QStringLiteral("Campo obrigatório não preenchido. Por favor, selecione o campo Indicar Pessoa ou Indicar "
                                      "Unidade. "));
    }
}

void regra8469(TForm1 &f)
{
    // Unlike regra8468, this needs question 11 only answered, not answered yes, with item 344
    // ticked.
    if (!localizacaoNaoNA(f) || !SimNao(f, 241) || !Marcado(f, 241, 344))
        return;
    const std::optional<QVariant> v = PrimeiroValor(f, 241, 346);
    if (!v)
        return;
    // A non-numeric value fails the rule in Inteiro before the query runs.
    const int pesid = Inteiro(*v, 241, 346);
    // The id is bound as parameter P. An empty result means the person is not in the company's
    // register for the month.
    if (Consulta(f, QStringLiteral("SELECT TOP 1 1 FROM Pessoas WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES AND pesID = :P"),
                 {{QStringLiteral("P"), pesid}})
            .rows.isEmpty())
        ReportaQuestao(f, QStringLiteral("Questão 11 - Campo: Indicar Pessoa "),
                       QStringLiteral("A Empresa informada nesse campo não consta no cadastro de pessoas física/jurídica"));
}

} // namespace gestorriscos

void RegistraGestorRiscosRespostas()
{
    // executaPessoas takes one RegraPessoas, so each of the six table rows is checked on its own;
    // the other rules are single routines.
    RegistraTabela(gestorriscos::regrasPessoas(), gestorriscos::executaPessoas);
    RegistraRotina(8447, gestorriscos::regra8447);
    RegistraRotina(8448, gestorriscos::regra8448);
    RegistraRotina(8468, gestorriscos::regra8468);
    RegistraRotina(8469, gestorriscos::regra8469);
}

} // namespace qor::rules
