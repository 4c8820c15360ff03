// Risk questionnaire rules on answers written straight into the answer
// tables: questions 1 and 2 (board and shareholder companies), the numbers
// of board and committee members of questions 3 and 5 and the required
// descriptive answers of questions 10, 14, 15, 17 and 25.

#include "RegrasFixture.h"

#include <functional>

using namespace qortest;

namespace {

// One finding as the rule filed it: title, finding and context (the
// questionnaire's unless a case says otherwise).
struct Achado {
    // The default context lets a case write a finding as {title, finding} when the rule files the
    // questionnaire's plain context. Cases whose rule adds a count, an answer or a name give all
    // three strings. Equality compares all three exactly, so doubled or trailing spaces in a
    // rule's text must appear in the expected text too.
    QString titulo, achado, contexto = QStringLiteral("Em Questionário Risco");
    bool operator==(const Achado &o) const { return titulo == o.titulo && achado == o.achado && contexto == o.contexto; }
};

// Lets GoogleTest print both lists when EXPECT_EQ in confere fails. It sits in the same unnamed
// namespace as Achado, so argument-dependent lookup finds it. Each finding prints as {title |
// finding | context}, converted with toStdString.
std::ostream &operator<<(std::ostream &os, const Achado &a)
{
    return os << "{" << a.titulo.toStdString() << " | " << a.achado.toStdString() << " | " << a.contexto.toStdString() << "}";
}

} // namespace

// Fixture that writes one entity's answers for one month straight into the questionnaire tables
// and then runs a single rule over them. Every row its writers insert carries entity 20001 and
// month 2015-03-01. The counter resid numbers the rows written by resposta, grade, membroOrgao and
// the free helpers below. confere resets it for each case, and some cases also use it to pick
// distinct line numbers.
class QuestionarioRisco : public RegrasBase {
public:
    using RegrasBase::exec;
    // An answer row of an item; rows are numbered in the order written.
    void resposta(int qst, int tqt, const QString &valorSql)
    {
        // valorSql goes into the statement unquoted, so a caller passes either a quoted text, as
        // texto does, or the bare word NULL for an answer row with no value. Each call takes the
        // next resid, so two calls for the same item make two rows. Cases use this to test rules
        // that read only the first row of an item or the last one.
        exec(QStringLiteral("INSERT INTO respostas (entcodigo, mrfmesano, qstid, tqtid, resid, resvalor) VALUES ('20001', "
                            "'2015-03-01', %1, %2, %3, %4)")
                 .arg(qst)
                 .arg(tqt)
                 .arg(++resid)
                 .arg(valorSql));
    }
    // Wraps the value in single quotes, so an empty string is stored as an empty text, not as
    // NULL. Several cases show rules accepting that empty text as an answer, such as question 10's
    // detail and question 15's item 377.
    void texto(int qst, int tqt, const QString &v) { resposta(qst, tqt, QLatin1Char('\'') + v + QLatin1Char('\'')); }
    // A cell of a grid item at its line and column, with the column and
    // line definitions where the layout names them (0: none); "NULL"
    // stores no value.
    void grade(int qst, int tqt, int linha, int coluna, const QString &valor, int cta = 0, int lta = 0)
    {
        // Zero means the layout names no definition, and the id goes in as NULL. For example,
        // grade(251, 0, 1, 14, "descrita", 804, 1224) stores ctaid 804 and ltaid 1224, while
        // grade(238, 414, 1, 1, "150", 829) stores ltaid NULL.
        const auto id = [](int v) { return v ? QString::number(v) : QStringLiteral("NULL"); };
        // The single-argument arg calls fill %1 to %5 in turn, and the last call fills %6 to %8 at
        // once. The value is quoted unless it is the bare word NULL. Each cell takes the next
        // resid as its row id, independently of its line number, so two cells with the same line
        // and column make two rows.
        exec(QStringLiteral("INSERT INTO respostas (entcodigo, mrfmesano, qstid, tqtid, resid, nlinha, ncoluna, ctaid, ltaid, "
                            "resvalor) VALUES ('20001', '2015-03-01', %1, %2, %3, %4, %5, %6, %7, %8)")
                 .arg(qst)
                 .arg(tqt)
                 .arg(++resid)
                 .arg(linha)
                 .arg(coluna)
                 .arg(id(cta), id(lta),
                      valor == QLatin1String("NULL") ? valor : QLatin1Char('\'') + valor + QLatin1Char('\'')));
    }
    // Yes-or-no answers live in a table of their own, keyed by question with no item, and cases
    // write S or N. confere clears this table, so one case's answer never reaches the next.
    void simNao(int qst, const QString &v)
    {
        exec(QStringLiteral("INSERT INTO RespostasSimNao (entcodigo, mrfmesano, qstid, RsnSimNao) VALUES ('20001', '2015-03-01', "
                            "%1, '%2')")
                 .arg(qst)
                 .arg(v));
    }
    // paisSql is inserted unquoted, so a case passes a country id or the word NULL for a
    // registered person without a country. In the shareholder cases, country 29 passes rule 8416's
    // Brazilian test and fails 8417's foreign test, while 40 and NULL fail the Brazilian one.
    void pessoa(int pesid, const QString &paisSql)
    {
        exec(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, paisID) VALUES ('20001', '2015-03-01', %1, %2)")
                 .arg(pesid)
                 .arg(paisSql));
    }
    // Records the person as a shareholder with participation type tpoid. Rule 8419 accepts type 3
    // and reports type 2 exactly as it reports a company with no shareholder row.
    void acionista(int pesid, int tpoid)
    {
        exec(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, tpoid) VALUES ('20001', "
                            "'2015-03-01', %1, %2)")
                 .arg(pesid)
                 .arg(tpoid));
    }
    void membroOrgao(const QString &orgao)
    {
        exec(QStringLiteral("INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, orgCodigo) VALUES ('20001', '2015-03-01', %1, "
                            "'%2')")
                 .arg(++resid)
                 .arg(orgao));
    }

    // Runs one rule over entity 20001 and turns each call the rule filed into a finding. When
    // falha is given, the failure text is handed back for the caller to check. Without falha, any
    // failure fails the test, so an ordinary case must run without one.
    QList<Achado> achados(int regra, QString *falha = nullptr)
    {
        const Execucao e = roda(regra, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
        if (falha)
            *falha = e.falha;
        else
            EXPECT_TRUE(e.falha.isEmpty()) << regra << " " << e.falha.toStdString();
        QList<Achado> l;
        // Every call must carry a blank operator and an empty first operand. The message becomes
        // the title, the second operand the finding and the pivot text the context. The list keeps
        // the order of the calls, and QList equality compares position by position, so each case
        // lists its expected findings in the order the rule files them.
        for (const auto &c : e.chamadas) {
            EXPECT_EQ(c.TextoOperador, QStringLiteral(" ")) << regra;
            EXPECT_EQ(c.TextoOp1, QString()) << regra;
            l << Achado{c.Mensagem, c.TextoOp2, c.TextoPivot};
        }
        return l;
    }

    // One case: a trace name, the rule to run, a preparation that writes the answers, and the
    // findings expected in order. Each preparation runs right after confere has emptied the answer
    // and register tables.
    struct Caso {
        const char *nome;
        int regra;
        std::function<void(QuestionarioRisco &)> prepara;
        QList<Achado> esperado;
    };
    // Every case from empty answer and register tables.
    void confere(const std::vector<Caso> &casos)
    {
        // The cases run one after another on one fixture, and SCOPED_TRACE adds the case name to
        // any failure raised inside the loop.
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            // Only these five tables are cleared between cases. Rows a case writes elsewhere, such
            // as Cargos, GestorRiscos, AuditorAtuarial, Entidades, the organogram tables and the
            // list tables, stay for the later cases of the same test. A case that depends on one
            // of those tables must empty or rewrite it itself.
            for (const char *t : {"respostas", "RespostasSimNao", "Pessoas", "ParticipacoesAcionarias", "Diretores"})
                exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
            // Resetting the counter makes every case's row ids, and the line numbers computed from
            // resid, start again from 1.
            resid = 0;
            c.prepara(*this);
            EXPECT_EQ(achados(c.regra), c.esperado);
        }
    }

    // Next row id. Every writer of this fixture shares it, and so do cases that add 100 to it to
    // get a line number, so its value depends on how many rows were written before.
    int resid = 0;
};

namespace {

const QString kQ1 = QStringLiteral("Questão 1");
const QString kQ2 = QStringLiteral("Questão 2");
// These titles name the option of question 2 a finding is about. Item 307 is reported as option 1,
// 309 as option 3 and 310 as option 4, and each option's company is answered in items 312, 314 and
// 315.
const QString kOp1 = QStringLiteral("Questão 2 - Opção Sociedade supervisionada pela ZORPA");
const QString kOp3 = QStringLiteral("Questão 2 - Opção Outro tipo de empresa constituída no Brasil");
const QString kOp4 = QStringLiteral("Questão 2 - Opção Empresa constituída no exterior");
// The two findings of rule 8438, one for each way question 1 can disagree with the Diretores rows.
const QString kSemConselho = QStringLiteral(
    "Questão 1 - Conselho de administração não informado no Quadro 1- Membros de Órgãos Estatutários e Contratuais");
const QString kComConselho = QStringLiteral(
    "Questão 1 - Conselho de administração informado no Quadro 1- Membros de Órgãos Estatutários e Contratuais");
// Finding texts of rules 8415 to 8419; each is compared whole, accents and wording included.
const QString kPJ = QStringLiteral("Pessoa Jurídica não informada");
const QString kForaCadastro = QStringLiteral("A Empresa informada nessa opção não consta no cadastro de pessoas física/jurídica");
const QString kNaoBrasileira = QStringLiteral("A Empresa informada nessa opção não é brasileira");
const QString kNaoEstrangeira = QStringLiteral("A Empresa informada nessa opção não é estrangeira");
const QString kNaoAcionista = QStringLiteral("A Empresa informada não é acionista");
const QString kObrig = QStringLiteral("Campo obrigatório não preenchido");

using Q = QuestionarioRisco;

} // namespace

// Question 1 is the yes-or-no question 231, and question 2's items are answers of question 232.
// Rule 8413 only asks for question 1. Rule 8438 compares a yes or no with the board members in
// Diretores and says nothing while question 1 is unanswered. Rule 8414 requires question 2 only
// after a no, and any item of question 2, even one answered N, satisfies it.
TEST_F(QuestionarioRisco, BoardOfDirectorsAndQuestionTwo)
{
    confere({
        {"question 1 unanswered", 8413, [](Q &) {}, {{kQ1, QStringLiteral("Questão 1 não foi preenchida")}}},
        {"question 1 answered", 8413, [](Q &t) { t.simNao(231, "N"); }, {}},
        {"8438 without an answer", 8438, [](Q &t) { t.membroOrgao("A"); }, {}},
        {"yes without board members", 8438, [](Q &t) { t.simNao(231, "S"); t.membroOrgao("I"); }, {{kQ1, kSemConselho}}},
        {"yes with a board member", 8438, [](Q &t) { t.simNao(231, "S"); t.membroOrgao("A"); }, {}},
        {"no with a board member", 8438, [](Q &t) { t.simNao(231, "N"); t.membroOrgao("A"); }, {{kQ1, kComConselho}}},
        {"no without board", 8438, [](Q &t) { t.simNao(231, "N"); }, {}},
        {"8414 question 1 unanswered", 8414, [](Q &) {}, {}},
        {"8414 yes and question 2 empty", 8414, [](Q &t) { t.simNao(231, "S"); }, {}},
        {"8414 no and question 2 empty", 8414, [](Q &t) { t.simNao(231, "N"); },
         {{kQ2, QStringLiteral("Questão 2 não foi preenchida")}}},
        {"8414 no with any item of question 2", 8414, [](Q &t) { t.simNao(231, "N"); t.texto(232, 310, "N"); }, {}},
    });
}

// Each marked option of question 2, meaning a written S in its item, needs its company given as a
// person id in the option's company item. 8415 checks that a company is present, 8416 and 8417
// check its country, 8418 the person register and 8419 the shareholder table. A company missing
// from the register is reported by 8418 and 8419, while 8416 and 8417 stay silent. Only the first
// company row is read: with 7 written before 9, only the registered 7 is looked at. A NULL company
// answer counts as a company outside the register.
TEST_F(QuestionarioRisco, ShareholderCompaniesOfEachMarkedOption)
{
    confere({
        {"options 1 and 4 without companies", 8415,
         [](Q &t) { t.texto(232, 307, "S"); t.texto(232, 310, "S"); t.texto(232, 308, "N"); }, {{kOp1, kPJ}, {kOp4, kPJ}}},
        {"unmarked option is skipped", 8415, [](Q &t) { t.texto(232, 309, "N"); }, {}},
        {"foreign company under option 4", 8417,
         [](Q &t) { t.texto(232, 310, "S"); t.texto(232, 315, "7"); t.pessoa(7, "29"); }, {{kOp4, kNaoEstrangeira}}},
        {"Brazilian company under option 1", 8416,
         [](Q &t) { t.texto(232, 307, "S"); t.texto(232, 312, "7"); t.pessoa(7, "29"); }, {}},
        {"foreign company under option 3", 8416,
         [](Q &t) { t.texto(232, 309, "S"); t.texto(232, 314, "8"); t.pessoa(8, "40"); }, {{kOp3, kNaoBrasileira}}},
        {"company without country under option 1", 8416,
         [](Q &t) { t.texto(232, 307, "S"); t.texto(232, 312, "8"); t.pessoa(8, "NULL"); }, {{kOp1, kNaoBrasileira}}},
        {"company not registered: 8418", 8418, [](Q &t) { t.texto(232, 307, "S"); t.texto(232, 312, "9"); },
         {{kOp1, kForaCadastro}}},
        {"company not registered: 8416 silent", 8416, [](Q &t) { t.texto(232, 307, "S"); t.texto(232, 312, "9"); }, {}},
        {"company not registered: 8417 silent", 8417, [](Q &t) { t.texto(232, 310, "S"); t.texto(232, 315, "9"); }, {}},
        {"company not registered: 8419", 8419, [](Q &t) { t.texto(232, 307, "S"); t.texto(232, 312, "9"); },
         {{kOp1, kNaoAcionista}}},
        {"shareholder of another type", 8419,
         [](Q &t) { t.texto(232, 307, "S"); t.texto(232, 312, "7"); t.acionista(7, 2); }, {{kOp1, kNaoAcionista}}},
        {"shareholder of type 3", 8419, [](Q &t) { t.texto(232, 307, "S"); t.texto(232, 312, "7"); t.acionista(7, 3); }, {}},
        {"only the first company row is tested", 8418,
         [](Q &t) { t.texto(232, 307, "S"); t.texto(232, 312, "7"); t.texto(232, 312, "9"); t.pessoa(7, "29"); }, {}},
        {"a Null company answer names nobody", 8418, [](Q &t) { t.texto(232, 307, "S"); t.resposta(232, 312, "NULL"); },
         {{kOp1, kForaCadastro}}},
    });
}

// An answer that is not a whole number stops the rule instead of being compared. Each of 8416,
// 8418 and 8419 then files nothing and reports a failure that quotes the answer and says it is not
// an integer.
TEST_F(QuestionarioRisco, ACompanyAnswerThatIsNoNumberIsTheRulesFailure)
{
    // The answer text reaches no statement: it is read and refused in C++.
    texto(232, 307, QStringLiteral("S"));
    // The text starts with the registered id 7, so a rule that read only a leading number would
    // find person 7 and pass. The expected failure shows that the whole text is refused.
    texto(232, 312, QStringLiteral("7 OR 1=1"));
    pessoa(7, QStringLiteral("29"));
    for (int regra : {8416, 8418, 8419}) {
        QString falha;
        // achados gets falha here, so the failure is returned rather than failing the test, and
        // the finding list must still be empty.
        EXPECT_TRUE(achados(regra, &falha).isEmpty()) << regra;
        EXPECT_TRUE(falha.contains(QStringLiteral("\"7 OR 1=1\""))) << regra << falha.toStdString();
        EXPECT_TRUE(falha.contains(QStringLiteral("não é um número inteiro"))) << falha.toStdString();
    }
    // 8415 asks only whether a company was named.
    EXPECT_TRUE(achados(8415).isEmpty());
}

// Descriptive answers count as present whenever a row exists for the item, so an empty text passes
// (question 10's detail 341, question 15's item 377) while a missing row is reported. Rule 8433
// asks for question 10 only when item 429 of question 9 holds 290. With 289, NULL or no answer
// there, the rule stays silent.
TEST_F(QuestionarioRisco, RequiredDescriptiveAnswers)
{
    // Titles are compared whole, so these long field labels must match the rule's text exactly,
    // including the doubled space in question 17's label.
    const QString q14Lista = QStringLiteral(
        "Questão 14 - Campo: Liste as áreas e/ou processos relevantes para a Estrutura de Gestão de Riscos que foram auditadas "
        "pela Auditoria interna no exercício anterior");
    const QString q14a = QStringLiteral(
        "Questão 14 - Campo: a. Nos trabalhos descritos acima foram detectadas deficiências relativas à gestão de riscos?");
    const QString q15a = QStringLiteral("Questão 15 - Campo: a.Qualitativo (riscos que a supervisionada deve assumir ou evitar):");
    const QString q15c = QStringLiteral(
        "Questão 15 - Campo: c. Descreva como o Apetite por Risco é considerado na definição dos limites de exposição para "
        "riscos individuais e no monitoramento de tais limites:");
    confere({
        {"no risk manager: 289", 8433, [](Q &t) { t.texto(239, 429, "289"); }, {}},
        {"question 9 unanswered", 8433, [](Q &) {}, {}},
        {"question 9 Null", 8433, [](Q &t) { t.resposta(239, 429, "NULL"); }, {}},
        {"risk manager, question 10 empty", 8433, [](Q &t) { t.texto(239, 429, "290"); },
         {{QStringLiteral("Questão 10"), QStringLiteral("Questão 10 não foi preenchida")}}},
        {"question 10 yes without text", 8433, [](Q &t) { t.texto(239, 429, "290"); t.simNao(240, "S"); },
         {{QStringLiteral("Questão 10 - Campo: Especificar"), kObrig}}},
        {"question 10 no", 8433, [](Q &t) { t.texto(239, 429, "290"); t.simNao(240, "N"); }, {}},
        {"question 10 yes with empty text", 8433,
         [](Q &t) { t.texto(239, 429, "290"); t.simNao(240, "S"); t.texto(240, 341, ""); }, {}},
        {"question 14 empty", 8434, [](Q &) {}, {{q14Lista, kObrig}, {q14a, kObrig}}},
        {"question 14 yes without lists", 8434, [](Q &t) { t.simNao(244, "S"); },
         {{q14Lista, kObrig}, {QStringLiteral("Questão 14 - Campo: Listar:"), kObrig}}},
        {"question 14 complete", 8434, [](Q &t) { t.simNao(244, "S"); t.texto(244, 370, "x"); t.texto(244, 373, "y"); }, {}},
        {"question 15 with item b only", 8435, [](Q &t) { t.texto(245, 379, "10%"); }, {{q15a, kObrig}, {q15c, kObrig}}},
        {"question 15 complete", 8435, [](Q &t) { t.texto(245, 377, ""); t.texto(245, 379, "a"); t.texto(245, 381, "b"); }, {}},
        {"question 17 empty", 8436, [](Q &) {},
         {{QStringLiteral("Questão 17 - Campo: Descreva os mecanismos que a supervisionada utiliza para incentivar que seus "
                          "funcionários adotem comportamentos orientados  para observância de seu Apetite por Risco, políticas e "
                          "procedimentos de gestão de riscos, bem como para coibir ações que sejam incompatíveis com estes:"),
           kObrig}}},
        {"question 17 of another company", 8436,
         [](Q &t) {
             // Two rows for item 364, one for entity 20002 and one for month 2015-02-01. Question
             // 17 is still reported unanswered, so only the current entity and month count as an
             // answer.
             t.exec(QStringLiteral("INSERT INTO respostas (entcodigo, mrfmesano, qstid, tqtid, resid, resvalor) VALUES "
                                   "('20002', '2015-03-01', 247, 364, 1, 'x'), ('20001', '2015-02-01', 247, 364, 1, 'x')"));
         },
         {{QStringLiteral("Questão 17 - Campo: Descreva os mecanismos que a supervisionada utiliza para incentivar que seus "
                          "funcionários adotem comportamentos orientados  para observância de seu Apetite por Risco, políticas e "
                          "procedimentos de gestão de riscos, bem como para coibir ações que sejam incompatíveis com estes:"),
           kObrig}}},
        {"question 25 empty", 8437, [](Q &) {}, {{QStringLiteral("Questão 25"), QStringLiteral("Questão 25 não foi preenchida")}}},
        {"question 25 answered", 8437, [](Q &t) { t.texto(255, 367, "x"); }, {}},
    });
}

// Questions 3 and 5 hold member counts as answer texts. For the board, 316 is the total, 317 the
// independent members and 319 the external non-independent ones. For the committee, 325 is the
// total, 326 and 328 its two parts, and 331 and 332 its two terms. Rule 8420 tests question 3 when
// question 1 is yes or when option 308 of question 2 is marked, but 8421 needs question 1 itself.
// Question 5 is tested only after question 235 is answered yes.
TEST_F(QuestionarioRisco, NumbersOfBoardAndCommitteeMembers)
{
    const QString q3Total = QStringLiteral("Questão 3 - Campo: Quantos membros possui o Conselho de administração?");
    const QString q3a =
        QStringLiteral("Questão 3 - Campo: a. Quantos desses membros são independentes (em relação à supervisionada)?");
    const QString q3b = QStringLiteral(
        "Questão 3 - Campo: b. Quantos desses membros são externos, mas não independentes (em relação à supervisionada)?");
    const QString naoInformado = QStringLiteral("Campo não informado");
    const QString membros = QStringLiteral("Membros não informados");
    const QString indep = QStringLiteral("Questão 3 - Campo: Membros externos independentes");
    // The curly quotes here and the trailing or doubled spaces in the nearby texts are part of the
    // rule's strings and must stay as they are.
    const QString soma3 = QStringLiteral("Questão 3 - O somatório do número informado no item “a” mais o item “b” tem de ser "
                                         "menor ou igual à quantidade de membros");
    const QString lista3 = QStringLiteral("Questão 3 - Membros externos independentes");
    const QString achadoLista3 = QStringLiteral(
        "A quantidade de membros independentes informado nesse item está diferente do valor informado no campo a.Quantos "
        "desses membros são independentes(em relação à supervisionada)?");
    const QString zero = QStringLiteral("Este campo não pode ser preenchido com zero");
    const QString c5 = QStringLiteral("Questão 5: Campo: c.Quantos membros o comitê possui no total?");
    const QString ii5 = QStringLiteral("Questão 5: Campo: ii. Qual o tempo mínimo, em anos, para reintegração?");
    // Preparations shared by many cases: conselho answers question 1 yes, and comite also answers
    // the committee question 235 yes.
    const auto conselho = [](Q &t) { t.simNao(231, "S"); };
    const auto comite = [](Q &t) { t.simNao(231, "S"); t.simNao(235, "S"); };
    confere({
        {"board gate closed: question 3 empty", 8420, [](Q &t) { t.simNao(231, "N"); t.texto(232, 310, "S"); }, {}},
        {"question 3 empty under question 2's holding option", 8420, [](Q &t) { t.texto(232, 308, "S"); },
         {{q3Total, naoInformado}, {q3a, naoInformado}, {q3b, naoInformado}}},
        {"Null count is not informed", 8420,
         [&](Q &t) { conselho(t); t.resposta(233, 316, "NULL"); t.texto(233, 317, "0"); t.texto(233, 319, "0"); },
         {{q3Total, naoInformado}}},
        {"zero independents ask for no names", 8420,
         [&](Q &t) { conselho(t); t.texto(233, 316, "5"); t.texto(233, 317, "0"); t.texto(233, 319, "0"); }, {}},
        {"one independent asks for names", 8420,
         [&](Q &t) { conselho(t); t.texto(233, 316, "5"); t.texto(233, 317, "1"); t.texto(233, 319, "0"); },
         {{indep, membros}}},
        {"8421 zero", 8421, [&](Q &t) { conselho(t); t.texto(233, 316, "0"); },
         {{q3Total, QStringLiteral("Valor inválido")}}},
        {"8421 negative", 8421, [&](Q &t) { conselho(t); t.texto(233, 316, "-1"); },
         {{q3Total, QStringLiteral("Valor inválido")}}},
        {"8421 Null", 8421, [&](Q &t) { conselho(t); t.resposta(233, 316, "NULL"); },
         {{q3Total, QStringLiteral("Valor inválido")}}},
        {"8421 five", 8421, [&](Q &t) { conselho(t); t.texto(233, 316, "5"); }, {}},
        {"8421 needs question 1 itself", 8421, [](Q &t) { t.texto(232, 307, "S"); t.texto(233, 316, "0"); }, {}},
        {"parts equal to the total", 8422,
         [&](Q &t) { conselho(t); t.texto(233, 316, "5"); t.texto(233, 317, "3"); t.texto(233, 319, "2"); }, {}},
        {"parts above the total", 8422,
         [&](Q &t) { conselho(t); t.texto(233, 316, "5"); t.texto(233, 317, "3"); t.texto(233, 319, "3"); },
         {{soma3, QStringLiteral("Quantidade inválida")}}},
        {"parts without a total", 8422, [&](Q &t) { conselho(t); t.texto(233, 317, "1"); },
         {{soma3, QStringLiteral("Quantidade inválida")}}},
        {"count 2 against three names", 8493,
         [&](Q &t) {
             conselho(t);
             // A count of 2 independents against three rows of names. The context carries the
             // number of name rows, 3, not the count answered.
             t.texto(233, 317, "2");
             for (const char *p : {"7", "8", "9"})
                 t.texto(233, 318, QLatin1String(p));
         },
         {{lista3, achadoLista3, QStringLiteral("Em Questionário Risco - Quantidade de Membros: 3")}}},
        {"no count and no names", 8493, conselho, {}},
        {"committee not answered", 8427, conselho,
         {{QStringLiteral("Questão 5 "), QStringLiteral("Questão 5 não foi preenchida"), QStringLiteral("Em Questionário Risco ")}}},
        {"committee answered no", 8427, [](Q &t) { t.simNao(231, "S"); t.simNao(235, "N"); }, {}},
        {"committee with zero independents", 8427,
         [&](Q &t) {
             // Items 322 to 325 are filled and both parts, 328 and 326, are zero, so neither names
             // nor terms are needed.
             comite(t);
             for (int i : {322, 323, 324, 325})
                 t.texto(235, i, "x");
             t.texto(235, 328, "0");
             t.texto(235, 326, "0");
         },
         {}},
        {"committee with independents and no names or terms", 8427,
         [&](Q &t) {
             comite(t);
             for (int i : {322, 323, 324, 325})
                 t.texto(235, i, "x");
             t.texto(235, 328, "0");
             // A NULL count of independents is treated like a non-zero count: the names and both
             // term fields become required.
             t.resposta(235, 326, "NULL");
         },
         {{QStringLiteral("Questão 5: Letra  d - Campo: i. Liste seus nomes:"), kObrig},
          {QStringLiteral("Questão 5: Letra: f - Campo: i.Qual o tempo máximo, em anos, que esses membros podem permanecer no "
                          "cargo (tempo total de mandato, considerando as reconduções possíveis)?"),
           kObrig},
          {QStringLiteral("Questão 5: Letra f - Campo: ii. Qual o tempo mínimo, em anos, para reintegração?"), kObrig}}},
        {"committee total zero, terms untested with zero independents", 8428,
         [&](Q &t) { comite(t); t.texto(235, 325, "0,0"); t.texto(235, 326, "0"); t.texto(235, 332, "0"); },
         {{c5, zero}}},
        {"committee total zero, Null independents ask for terms", 8428, [&](Q &t) { comite(t); t.texto(235, 325, "0.0"); t.resposta(235, 326, "NULL"); t.texto(235, 331, "0"); },
         {{c5, zero},
          {QStringLiteral("Questão 5: Campo: i.Qual o tempo máximo, em anos, que esses membros podem permanecer no cargo (tempo "
                          "total de mandato, considerando as reconduções possíveis)?"),
           zero}}},
        {"reinstatement zero with independents", 8428,
         [&](Q &t) { comite(t); t.texto(235, 325, "4"); t.texto(235, 326, "2"); t.texto(235, 331, "3"); t.texto(235, 332, "0"); },
         {{ii5, zero}}},
        {"committee answered no: 8431 silent", 8431,
         [](Q &t) { t.simNao(231, "S"); t.simNao(235, "N"); t.texto(235, 326, "9"); }, {}},
        {"committee parts above total", 8431,
         [&](Q &t) { comite(t); t.texto(235, 325, "3"); t.texto(235, 326, "2"); t.texto(235, 328, "2"); },
         {{QStringLiteral("Questão 5 - O somatório do número informado no item “d” mais o item “e” tem de ser menor ou igual à "
                          "quantidade de membros do comitê"),
           QStringLiteral("Quantidade inválida")}}},
        {"committee external count against names", 8495,
         [&](Q &t) { comite(t); t.texto(235, 328, "1"); },
         {{QStringLiteral("Questão 5 - Membros externos não independentes"),
           QStringLiteral("A quantidade de membros externos informado nesse item está diferente do valor informado no campo "
                          "e.Quantos desses membros são externos, mas não independentes (em relação à supervisionada)?"),
           QStringLiteral("Em Questionário Risco - Quantidade de Membros: 0")}}},
    });
}

// Counts that are not numbers stop the count rules with a failure that quotes the answer. "cinco"
// in item 316 stops 8421 and 8422, and "três" in item 325 stops 8428 and 8431. Both gates are
// opened so that each rule reaches its count.
TEST_F(QuestionarioRisco, ACountThatIsNoNumberIsTheRulesFailure)
{
    simNao(231, QStringLiteral("S"));
    simNao(235, QStringLiteral("S"));
    texto(233, 316, QStringLiteral("cinco"));
    texto(235, 325, QStringLiteral("três"));
    // Pairs of rule and expected answer. Each rule must file nothing, and its failure text must
    // contain the answer in double quotes.
    for (const auto &[regra, resposta] : {std::pair{8421, "cinco"}, {8422, "cinco"}, {8428, "três"}, {8431, "três"}}) {
        QString falha;
        EXPECT_TRUE(achados(regra, &falha).isEmpty()) << regra;
        EXPECT_TRUE(falha.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(resposta)))) << regra << falha.toStdString();
    }
}

namespace {

// Registers a person by name only, with no country. The rules on repeats and roles name the person
// by this text in their context.
void nomeado(Q &q, int pesid, const QString &nome)
{
    q.exec(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial) VALUES ('20001', '2015-03-01', %1, "
                          "'%2')")
               .arg(pesid)
               .arg(nome));
}
// Gives a person position cgs with function func; the position's body comes from Cargos, which the
// persons test fills. It shares resid with the answer rows, so each dirSeq differs within a case.
void cargo(Q &q, int pesid, int cgs, int func)
{
    q.exec(QStringLiteral("INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesid, cgsID, funcid) VALUES ('20001', "
                          "'2015-03-01', %1, %2, %3, %4)")
               .arg(++q.resid)
               .arg(pesid)
               .arg(cgs)
               .arg(func));
}
// The board gate through question 1 answered yes.
void comConselho(Q &q)
{
    q.simNao(231, QStringLiteral("S"));
}
// Answers both question 1 and question 235 yes, as the committee cases need.
void comComite(Q &q)
{
    comConselho(q);
    q.simNao(235, QStringLiteral("S"));
}

const QString kFora = QStringLiteral("A pessoa informada nessa opção não consta no cadastro de pessoas física/jurídica");
const QString kEfetivo = QStringLiteral("A pessoa indicada não faz parte do Conselho de Administração Efetivo");
const QString kDiretor = QStringLiteral("A pessoa indicada não pode ser um diretor");
const QString kPresidente = QStringLiteral("A pessoa indicada nessa questão deve ser presidente do conselho de administração");
// The trailing space of the two question 3 titles belongs to rule 8423's text.
const QString kQ3Ind = QStringLiteral("Questão 3 - Campo: Membros externos independentes ");
const QString kQ3Nao = QStringLiteral("Questão 3 - Campo: Membros externos não independentes ");

} // namespace

// Items 318 and 320 list question 3's independent and non-independent members, 327 and 329 list
// the committee's, and 321 holds the board president, each as a person id.
TEST_F(QuestionarioRisco, PersonsNamedAsBoardAndCommitteeMembers)
{
    // Cargos maps positions to bodies: 31 to body D, 44 and 45 to body A, and 50 to body I. INSERT
    // OR REPLACE sets these rows whatever the table held before, and confere never clears them, so
    // they hold for every case below.
    exec(QStringLiteral("INSERT OR REPLACE INTO Cargos (cgsID, orgCodigo) VALUES (31, 'D'), (44, 'A'), (45, 'A'), (50, 'I')"));
    const std::vector<Caso> casos = {
        {"members outside the person register, both lists of question 3", 8492,
         [](Q &q) {
             // Person 1 is registered and persons 7 and 8 are not. Each unregistered id is
             // reported once with its answer in the context, and the two titles differ by a
             // doubled space.
             comConselho(q);
             nomeado(q, 1, QStringLiteral("Ana"));
             q.texto(233, 318, QStringLiteral("1"));
             q.texto(233, 318, QStringLiteral("7"));
             q.texto(233, 320, QStringLiteral("8"));
         },
         {{QStringLiteral("Questão 3 - Membros externos independentes"), kFora, QStringLiteral("Em Questionário Risco - Resposta: 7")},
          {QStringLiteral("Questão 3 -  Membros externos não independentes"), kFora,
           QStringLiteral("Em Questionário Risco - Resposta: 8")}}},
        {"without the board gate nothing is tested", 8492, [](Q &q) { q.texto(233, 318, QStringLiteral("7")); }, {}},
        {"committee: the non-independent only when the independent have rows", 8429,
         [](Q &q) {
             // The committee's non-independent member 8 has no independent rows beside it, so 8429
             // does not test it.
             comComite(q);
             q.texto(235, 329, QStringLiteral("8"));
         },
         {}},
        {"president outside the register: the first row only", 8494,
         [](Q &q) {
             // Two president rows; only the first, 9, is reported.
             comConselho(q);
             q.texto(234, 321, QStringLiteral("9"));
             q.texto(234, 321, QStringLiteral("10"));
         },
         {{QStringLiteral("Questão 4 -  Indique o nome do presidente do Conselho de Administração"),
           QStringLiteral("A pessoa informada não consta no cadastro de pessoas física/jurídica"),
           QStringLiteral("Em Questionário Risco - Resposta: 9")}}},
        {"repeated names and a person in both lists", 8424,
         [](Q &q) {
             // Persons 1 and 2 share one name, and listing both as independents is reported as a
             // repeat under that name, so repeats are judged by the registered name rather than
             // the id. Person 3 is in both lists and is reported once. The both-lists finding
             // comes first in the expected list.
             comConselho(q);
             nomeado(q, 1, QStringLiteral("Ana"));
             nomeado(q, 2, QStringLiteral("Ana"));
             nomeado(q, 3, QStringLiteral("Bia"));
             q.texto(233, 318, QStringLiteral("1"));
             q.texto(233, 318, QStringLiteral("2"));
             q.texto(233, 318, QStringLiteral("3"));
             q.texto(233, 320, QStringLiteral("3"));
         },
         {{QStringLiteral("Questão 3 - Campos: Membros externos independentes e Membros externos não independentes "),
           QStringLiteral("A pessoa indicada não pode estar cadastrada como Membros externos independentes e Membros externos "
                          "não independentes ao mesmo tempo"),
           QStringLiteral("Em Questionário Risco:  Bia")},
          {QStringLiteral("Questão 3 - Campo Membros externos independentes "),
           QStringLiteral("A pessoa foi cadastrada nesse item mais de uma vez"), QStringLiteral("Em Questionário Risco:  Ana")}}},
        {"president not answered", 8425, [](Q &q) { comConselho(q); },
         {{QStringLiteral("Questão 4 "), QStringLiteral("Questão 4 não foi preenchida"), QStringLiteral("Em Questionário Risco ")}}},
        {"president in the register but in no statutory body: twice", 8426,
         [](Q &q) {
             // Person 1 is registered but has no Diretores row, and the rule files the same
             // finding twice.
             comConselho(q);
             nomeado(q, 1, QStringLiteral("Ana"));
             q.texto(234, 321, QStringLiteral("1"));
         },
         {{QStringLiteral("Questão 4 "), kPresidente, QStringLiteral("Em Questionário Risco ")},
          {QStringLiteral("Questão 4 "), kPresidente, QStringLiteral("Em Questionário Risco ")}}},
        {"the president of the effective board passes", 8426,
         [](Q &q) {
             // Position 44, of body A, with function 11 makes person 1 a president the rule
             // accepts.
             comConselho(q);
             nomeado(q, 1, QStringLiteral("Ana"));
             cargo(q, 1, 44, 11);
             q.texto(234, 321, QStringLiteral("1"));
         },
         {}},
        {"question 1 no with option 1 marked: the gate holds, the president is not tested", 8426,
         [](Q &q) {
             // With question 1 answered no and option 307 marked, rule 8426 does not test the
             // president at all.
             q.simNao(231, QStringLiteral("N"));
             q.texto(232, 307, QStringLiteral("S"));
             q.texto(234, 321, QStringLiteral("1"));
         },
         {}},
        {"a director only; a member of the effective board with a second position", 8423,
         [](Q &q) {
             // Person 1 holds only position 31, of body D, and is reported as a director. Person 2
             // holds 44 with function 11 plus 45 with function 3, and is reported as outside the
             // effective board. Person 2's place in the non-independent list yields no finding.
             comConselho(q);
             nomeado(q, 1, QStringLiteral("Ana"));
             nomeado(q, 2, QStringLiteral("Bia"));
             cargo(q, 1, 31, 0);
             cargo(q, 2, 44, 11);
             cargo(q, 2, 45, 3);
             q.texto(233, 318, QStringLiteral("1"));
             q.texto(233, 318, QStringLiteral("2"));
             q.texto(233, 320, QStringLiteral("2"));
         },
         {{kQ3Ind, kDiretor, QStringLiteral("Em Questionário Risco:  Ana")},
          {kQ3Ind, kEfetivo, QStringLiteral("Em Questionário Risco:  Bia")}}},
        {"roles of the listed members, and none while the independent list is empty", 8423,
         [](Q &q) {
             // Both persons hold position 44 with function 11. Person 2, listed as
             // non-independent, is also the risk manager and the actuarial auditor's responsible
             // person, so it gets two findings. These two rows stay in their tables for the later
             // cases of this test.
             comConselho(q);
             nomeado(q, 1, QStringLiteral("Ana"));
             nomeado(q, 2, QStringLiteral("Bia"));
             cargo(q, 1, 44, 11);
             cargo(q, 2, 44, 11);
             q.exec(QStringLiteral("INSERT INTO GestorRiscos (entCodigo, mrfMesAno, gerId, pesidGestor) VALUES ('20001', "
                                   "'2015-03-01', 1, 2)"));
             q.exec(QStringLiteral("INSERT INTO AuditorAtuarial (entCodigo, mrfMesAno, Auaid, PesidResp) VALUES ('20001', "
                                   "'2015-03-01', 1, 2)"));
             q.texto(233, 318, QStringLiteral("1"));
             q.texto(233, 320, QStringLiteral("2"));
         },
         {{QStringLiteral("Questão 3 - Membro externos não independentes"),
           QStringLiteral("A pessoa informada não pode ser Auditor Atuarial Independente (Responsável Técnico) "),
           QStringLiteral("Em Questionário Risco -  Bia")},
          {QStringLiteral("Questão 3 - Membro externos não independentes"),
           QStringLiteral("A pessoa informada não pode ser o Gestor de Riscos "), QStringLiteral("Em Questionário Risco - Bia")}}},
        {"committee members who are directors of body I", 8430,
         [](Q &q) {
             // Position 50 belongs to body I, and a committee independent who holds it is reported
             // as a director.
             comComite(q);
             nomeado(q, 1, QStringLiteral("Ana"));
             cargo(q, 1, 50, 0);
             q.texto(235, 327, QStringLiteral("1"));
         },
         {{QStringLiteral("Questão 5 - Membro externos independentes"), kDiretor, QStringLiteral("Em Questionário Risco:  Ana")}}},
        {"same person twice in 329 and in both committee lists", 8432,
         [](Q &q) {
             // Person 1 appears twice in 329 and once in 327. The repeat in 329 is reported before
             // the both-lists finding.
             comComite(q);
             nomeado(q, 1, QStringLiteral("Ana"));
             q.texto(235, 329, QStringLiteral("1"));
             q.texto(235, 329, QStringLiteral("1"));
             q.texto(235, 327, QStringLiteral("1"));
         },
         {{QStringLiteral("Questão 5 - Campo Membros externos não independentes "),
           QStringLiteral("A pessoa foi cadastrada nesse item mais de uma vez"), QStringLiteral("Em Questionário Risco:  Ana")},
          {QStringLiteral("Questão 5 - Campos: Membros externos independentes e Membros externos não independentes "),
           QStringLiteral("A pessoa indicada não pode estar cadastrada como Membros externos independentes e Membros externos "
                          "não independentes ao mesmo tempo"),
           QStringLiteral("Em Questionário Risco:  Ana")}}},
    };
    confere(casos);
}

namespace {

// One cell of the grid of question 20.
void cel(Q &q, int linha, int coluna, const QString &valor)
{
    // Question 20's grid is qstid 265, item 436, with no column or line definition.
    q.grade(265, 436, linha, coluna, valor);
}
// A line: category, characterisation and columns 3 to 6 (empty: no cell).
void linha20(Q &q, int n, const QStringList &colunas)
{
    // List entry c goes to column c + 1, so entries 1 and 2 are the category and characterisation
    // ids. An empty entry writes no cell, but a blank such as two spaces is written.
    for (int c = 0; c < colunas.size(); ++c)
        if (!colunas.at(c).isEmpty())
            cel(q, n, c + 1, colunas.at(c));
}

const QString kA = QStringLiteral(
    "Questão 20 - Campo: a. Está no planejamento da supervisionada submeter à aprovação da Zorpa, nos próximos três anos, suas "
    "metodologias próprias de qualificação de riscos a fim de que resultados sejam considerados pela Autarquia para apuração do "
    "CMR?");
const QString kUso = QStringLiteral(
    "Questão 20 - Campo: Apenas em caso de metodologias predominantemente quantitativas, descrever as finalidades e as formas "
    "como se dá o uso das metodologias quantitativas descritas acima em processo(s) de tomada de decisão:");

} // namespace

TEST_F(QuestionarioRisco, MeasurementMethodologiesOfQuestion20)
{
    exec(QStringLiteral("INSERT INTO dominioquestionario (dominioquestionarioid, descricao, valor) VALUES (292, 'Categoria20', "
                        "'Outros'), (293, 'Categoria20', 'Crédito'), (294, 'Categoria20', 'CRÉDITO'), (295, 'Categoria20', "
                        "'Mercado')"));
    // 293 and 292 are in force for market 2 with no end, 295 for market 2 until 2014-12-01, and
    // 294 for market 1. In the 8662 case, whose line answers 295, the only finding names Crédito,
    // 293. Neither 294 nor Outros (292) is asked for.
    exec(QStringLiteral("INSERT INTO DominioQuestionarioMercado (dominioquestionarioid, mercodigo, inicioVigencia, fimVigencia) "
                        "VALUES (293, '2', '2010-01-01', NULL), (295, '2', '2010-01-01', '2014-12-01'), (292, '2', '2010-01-01', "
                        "NULL), (294, '1', '2010-01-01', NULL)"));
    const QString obrig = QStringLiteral("Campo obrigatório não preenchido");
    const std::vector<Caso> casos = {
        {"no grid", 8661, [](Q &) {}, {{QStringLiteral("Questão 20"), QStringLiteral("Questão 20 não foi preenchida")}}},
        {"quantitative line without the use description; item a. unanswered", 8661,
         [](Q &q) { linha20(q, 1, {"293", "297", "x", "y", "S"}); },
         {{kUso, obrig}, {kA, obrig}}},
        {"category Outros: item a. may not be yes", 8661,
         [](Q &q) {
             // An Outros line with characterisation 297 and item a. answered yes: the rule refuses
             // the yes.
             linha20(q, 1, {"292", "297", "x", "y", "N"});
             q.simNao(265, QStringLiteral("S"));
         },
         {{kA, QStringLiteral("Só preencher com Sim se houver alguma categoria de risco caracterizada como Predominantemente "
                              "Quantitativa")}}},
        {"lines numbered by position; characterisation 309 and an empty characterisation", 8661,
         [](Q &q) {
             linha20(q, 1, {"293", "300", "x", "", ""});
             linha20(q, 3, {"293", "309", "x", "", ""});
             linha20(q, 7, {"", "", "", "  ", ""});
             q.simNao(265, QStringLiteral("N"));
         },
         {{QStringLiteral("Questão 20 - Campo: Descreva as metodologias qualitativas utilizadas (Registro: 2)"),
           QStringLiteral("Campo não deve ser preenchido")},
          {QStringLiteral("Questão 20 - Campo: Descreva as metodologias quantitativas utilizadas (Registro: 2)"), obrig},
          {QStringLiteral("Questão 20 - Campo: Categoria (Registro: 3)"), obrig},
          {QStringLiteral("Questão 20 - Campo: Caracterização das metodologias (Registro: 3)"), obrig},
          {QStringLiteral("Questão 20 - Campo: Descreva as metodologias qualitativas utilizadas (Registro: 3)"), obrig},
          {QStringLiteral("Questão 20 - Campo: Descreva as metodologias quantitativas utilizadas (Registro: 3)"), obrig}}},
        {"categories in force for the market without a line", 8662, [](Q &q) { linha20(q, 1, {"295", "105"}); },
         {{QStringLiteral("Questão 20 - Campo: Categoria"), QStringLiteral("Não foi informada a categoria Crédito")}}},
        {"no grid: no category asked for", 8662, [](Q &) {}, {}},
        {"the same category text twice, Outros apart", 8663,
         [](Q &q) {
             // Crédito and CRÉDITO count as one category and are reported once, under CRÉDITO.
             // Outros twice is allowed, and the text abc matches no category.
             linha20(q, 1, {"293"});
             linha20(q, 2, {"294"});
             linha20(q, 3, {"292"});
             linha20(q, 4, {"292"});
             linha20(q, 5, {"abc"});
         },
         {{QStringLiteral("Questão 20 - PARTE 3 - PROCESSO DE GESTÃO DE RISCOS"),
           QStringLiteral("Categoria de risco CRÉDITO Não pode haver mais de uma ocorrência cadastrada de metodologias de "
                          "mensuração para uma mesma categoria de riscos, exceto para a categoria Outros (desde que disponham "
                          "sobre categorias de riscos distintas)."),
           QStringLiteral("Em Questionário Risco:  ")}}},
    };
    confere(casos);
}

namespace {

// A cell of a grid item: question number n (qstid 230 + n), item, line, column.
void celula(Q &q, int questao, int tqt, int linha, int coluna, const QString &valor)
{
    q.grade(230 + questao, tqt, linha, coluna, valor);
}
// A case's preparation that writes cells of one grid item: {line, column,
// value}.
struct Cel {
    int linha, coluna;
    const char *valor;
};
// With a question answered yes or no besides: {question id, answer}.
struct RespostaSimNao {
    // A zero qstid means the preparation writes no yes-or-no answer.
    int qstid = 0;
    const char *resposta = nullptr;
};
// The preparation captures the cells and the answer by value, so it stays usable after the case
// list is built. It writes the cells in list order, then the answer.
std::function<void(Q &)> celulas(int questao, int tqt, std::vector<Cel> cels, RespostaSimNao simNao = {})
{
    return [=](Q &q) {
        for (const Cel &c : cels)
            celula(q, questao, tqt, c.linha, c.coluna, QString::fromUtf8(c.valor));
        if (simNao.qstid)
            q.simNao(simNao.qstid, QString::fromUtf8(simNao.resposta));
    };
}
// The risk manager placed somewhere: the location gate holds.
void localizado(Q &q, const QString &local = QStringLiteral("290"))
{
    // Writes question 9's location item 429, with 290 as the default. Several rules ignore their
    // questions when it holds 289 instead, as the cases with localizado(q, "289") show.
    q.texto(239, 429, local);
}

const QString kOb = QStringLiteral("Campo obrigatório não preenchido");

} // namespace

// Grid questions whose lines need their fields. A finding names a line either by its line number
// or by its position among the lines, and cases such as 8439 and 8456 tell the two apart.
TEST_F(QuestionarioRisco, RequiredAnswersOfTheTableQuestions)
{
    const std::vector<Caso> casos = {
        {"question 6 not answered", 8439, [](Q &) {}, {{QStringLiteral("Questão 6"), QStringLiteral("Questão 6 não foi preenchida")}}},
        {"question 6 answered no: nothing", 8439, [](Q &q) { q.simNao(236, QStringLiteral("N")); }, {}},
        {"question 6 yes without lines", 8439, [](Q &q) { q.simNao(236, QStringLiteral("S")); },
         {{QStringLiteral("Questão 6 - Campo: a) Liste esses comitês/comissões prestando as informações adicionais requeridas"),
           kOb}}},
        {"lines 2, 5 and 9 are positions 1, 2 and 3; blanks and Null are missing", 8439,
         [](Q &q) {
             q.simNao(236, QStringLiteral("S"));
             for (int l : {2, 5, 9})
                 for (int c = 1; c <= 4; ++c)
                     celula(q, 6, 333, l, c, QStringLiteral("x"));
             q.exec(QStringLiteral("UPDATE respostas SET resvalor = '  ' WHERE nlinha = 5 AND ncoluna = 2"));
             q.exec(QStringLiteral("UPDATE respostas SET resvalor = NULL WHERE nlinha = 9 AND ncoluna = 4"));
         },
         {{QStringLiteral("Questão 6 - Campo: Órgão (Registro: 2)"), kOb},
          {QStringLiteral("Questão 6 - Campo: Atividades (Registro: 3)"), kOb}}},
        {"question 12 without the location gate: nothing", 8440, [](Q &q) { localizado(q, QStringLiteral("289")); }, {}},
        {"question 12 answered in another item only", 8440,
         [](Q &q) {
             // Location 290 opens the gate, but question 12's only cell is in item 999, and rule
             // 8440 files nothing.
             localizado(q);
             celula(q, 12, 999, 1, 1, QStringLiteral("x"));
         },
         {}},
        {"question 13 certifications 4 and 8 ticked, only 5 specified", 8444,
         [](Q &q) {
             localizado(q);
             for (int c : {1, 2, 3, 5})
                 celula(q, 13, 387, 1, c, QStringLiteral("x"));
             celula(q, 13, 387, 1, 4, QStringLiteral("S"));
             celula(q, 13, 387, 1, 8, QStringLiteral("S"));
             for (int c : {1, 2, 3})
                 celula(q, 13, 387, 2, c, QStringLiteral("x"));
         },
         {{QStringLiteral("Questão 13 - Campo: Controles Internos - Especificar: (Registro: 1)"), kOb},
          {QStringLiteral("Questão 13 - Campo: (c) As certificações (dentro do período de validade) que possui em: 2)"), kOb}}},
        {"question 19: no frequency for activity 198, one for 150", 8473,
         celulas(19, 426, {{1, 1, "198"}, {1, 3, "x"}, {2, 1, "150"}, {2, 3, "x"}}),
         {{QStringLiteral("Questão 19 - Campo: Frequência Mínima(meses) (Registro: 2)"), kOb}}},
        {"question 22: the detail only for category 148", 8455,
         celulas(22, 400, {{1, 1, "x"}, {1, 2, "148"}, {2, 1, "x"}, {2, 2, "147"}}),
         {{QStringLiteral("Questão 22 - Campo: Especificar (Registro: 1)"), kOb}}},
        {"question 24 yes without item 404", 8459,
         [](Q &q) {
             // Question 24 answered yes, with an answer only in another item, still lacks item
             // 404.
             q.simNao(254, QStringLiteral("S"));
             q.texto(254, 999, QStringLiteral("x"));
         },
         {{QStringLiteral("Questão 24: Campo: a) Assinale a(s) alternativa(s) que melhor descreve(m) essa(s) mudança(s), "
                          "descrevendo-a(s) e indicando seu potencial impacto:"),
           kOb}}},
        {"question 9: the location missing", 8466,
         [](Q &q) {
             // Item 429 holds a single space, which the rule treats as missing even though items
             // 337 and 338 are filled.
             q.texto(239, 337, QStringLiteral("1"));
             q.texto(239, 338, QStringLiteral("2"));
             q.texto(239, 429, QStringLiteral(" "));
         },
         {{QStringLiteral("Questão 9 - Campo: Localização "), kOb}}},
        {"question 22: the highest line number counts", 8456,
         celulas(22, 400, {{1, 1, "x"}, {11, 1, "x"}}),
         {{QStringLiteral("Questão 22 - Total de Riscos cadastrados: 11"),
           QStringLiteral("Não é permitido o cadastramento de mais de 10 riscos")}}},
        {"question 23 with five lines passes", 8458,
         [](Q &q) {
             for (int l = 1; l <= 5; ++l)
                 celula(q, 23, 403, l, 1, QStringLiteral("x"));
         },
         {}},
    };
    confere(casos);
}

namespace {

// A value of a questionnaire list in force for a market from 2010 on.
void dominio(Q &q, int id, const QString &lista, const QString &valor, const QString &mercado = QStringLiteral("2"),
             const QString &fim = QStringLiteral("NULL"))
{
    // INSERT OR REPLACE lets a test redefine a list id already present. The list name and the
    // value are quoted here, but fim goes in as given, so callers pass NULL for no end or a date
    // already in quotes.
    q.exec(QStringLiteral("INSERT OR REPLACE INTO dominioquestionario (dominioquestionarioid, descricao, valor) VALUES (%1, '%2', "
                          "'%3')")
               .arg(id)
               .arg(lista, valor));
    // An empty market writes no market row, so the value is in force for no market.
    if (!mercado.isEmpty())
        q.exec(QStringLiteral("INSERT OR REPLACE INTO DominioQuestionarioMercado (dominioquestionarioid, mercodigo, "
                              "inicioVigencia, fimVigencia) VALUES (%1, '%2', '2010-01-01', %3)")
                   .arg(id)
                   .arg(mercado, fim));
}

} // namespace

// Ids 98 to 103 and 115 are category values. 101 belongs to market 1, 102 ended on 2014-12-01 and
// 115 has no market row. With 98 answered, rule 8452 asks only for 99, 100 and 103, so values of
// market 1, ended values and Outros are not asked for.
TEST_F(QuestionarioRisco, AnswerListsAndRepeatedAnswers)
{
    dominio(*this, 98, QStringLiteral("Categoria"), QStringLiteral("Crédito"));
    dominio(*this, 99, QStringLiteral("Categoria"), QStringLiteral("Mercado"));
    dominio(*this, 100, QStringLiteral("Categoria"), QStringLiteral("Liquidez"));
    dominio(*this, 101, QStringLiteral("Categoria"), QStringLiteral("Outro mercado"), QStringLiteral("1"));
    dominio(*this, 102, QStringLiteral("Categoria"), QStringLiteral("Vencida"), QStringLiteral("2"), QStringLiteral("'2014-12-01'"));
    dominio(*this, 103, QStringLiteral("Categoria"), QStringLiteral("CRÉDITO"));
    dominio(*this, 115, QStringLiteral("Categoria"), QStringLiteral("Outros"), QString());
    // Activities of questions 8 and 19, named A plus their id so that the findings can be told
    // apart.
    for (int a : {150, 151})
        dominio(*this, a, QStringLiteral("AtividadeQ8"), QStringLiteral("A%1").arg(a));
    for (int a : {193, 194, 195, 196, 291})
        dominio(*this, a, QStringLiteral("AtividadeQ19"), QStringLiteral("A%1").arg(a));
    const QString cat = QStringLiteral("Questão 20 - Campo: Categoria");
    const QString atv19 = QStringLiteral("Questão 19 - Campo: Atividade");
    const QString naoAtv = QStringLiteral("Não foi informada a Atividade ");
    // Each call takes its line number from resid + 100 before grade takes its own row id. In a
    // fresh case the lines therefore come out as 101, 103, 105 and so on; earlier writes shift
    // them but keep them distinct.
    auto q19 = [](Q &q, int a) { celula(q, 19, 426, ++q.resid + 100, 1, QString::number(a)); };
    const std::vector<Caso> casos = {
        {"question 20 without answers", 8452, [](Q &) {}, {}},
        {"the categories in force for the market, but the one answered", 8452,
         [](Q &q) { celula(q, 20, 392, 1, 1, QStringLiteral("98")); },
         {{cat, QStringLiteral("Não foi informada a categoria Mercado")},
          {cat, QStringLiteral("Não foi informada a categoria Liquidez")},
          {cat, QStringLiteral("Não foi informada a categoria CRÉDITO")}}},
        {"an insurer without pension business needs not list 150", 8465,
         [](Q &q) { celula(q, 8, 414, 1, 1, QStringLiteral("151")); }, {}},
        {"with PGBL operation it must", 8465,
         [](Q &q) {
             // Marks every entity as operating PGBL. Nothing undoes this update, so the later
             // cases of this test run with it too.
             q.exec(QStringLiteral("UPDATE Entidades SET pdeOperPGBL = -1"));
             celula(q, 8, 414, 1, 1, QStringLiteral("151"));
         },
         {{QStringLiteral("Questão 8 - Campo: Atividade"), naoAtv + QStringLiteral("A150")}}},
        {"question 18 tests 417 and 419: activities 193 and 195; no board nor holding: no 291", 8475,
         [q19](Q &q) {
             // Tests 417 and 419 of question 18 ask for activities 193 and 195 in question 19,
             // which holds only activity 1. Activity 291 is not asked for, because question 1 is
             // no and option 308 is unmarked.
             q.texto(248, 417, QStringLiteral("S"));
             q.texto(248, 419, QStringLiteral("S"));
             q.simNao(231, QStringLiteral("N"));
             q19(q, 1);
         },
         {{atv19, naoAtv + QStringLiteral("A193")}, {atv19, naoAtv + QStringLiteral("A195")}}},
        {"only the option other: no test activity; a holding asks for 291", 8475,
         [q19](Q &q) {
             // Only the other option, 421, is marked in question 18, so no test activity is asked
             // for. Option 308 of question 2 alone brings in 291.
             q.texto(248, 421, QStringLiteral("x"));
             q.simNao(231, QStringLiteral("N"));
             q.texto(232, 308, QStringLiteral("S"));
             q19(q, 1);
         },
         {{atv19, naoAtv + QStringLiteral("A291")}}},
        {"the same activity on several lines: once per activity", 8483,
         [q19](Q &q) {
             // Activities 193 and 194 each appear more than once and are reported once each, in
             // order of first appearance.
             for (int a : {193, 194, 193, 194, 194})
                 q19(q, a);
         },
         {{QStringLiteral("Questão 19 - Atividade "), QStringLiteral("Não é permitido cadastrar mais de uma vez a mesma atividade"),
           QStringLiteral("Em Questionário Risco:  A193")},
          {QStringLiteral("Questão 19 - Atividade "), QStringLiteral("Não é permitido cadastrar mais de uma vez a mesma atividade"),
           QStringLiteral("Em Questionário Risco:  A194")}}},
        {"committee names in any letter case", 8658,
         celulas(6, 333, {{1, 1, "Riscos"}, {2, 1, "RISCOS"}}),
         {{QStringLiteral("Questão 6 - Nome do Comitê/Comissão"),
           QStringLiteral("Não é permitido o registro de mais de uma ocorrência do mesmo comitê RISCOS na questão 6. "),
           QStringLiteral("Em Questionário Risco:  ")}}},
        {"categories by text, Outros apart", 8659,
         [](Q &q) {
             // Ids 98 and 103 carry the texts Crédito and CRÉDITO and are reported together under
             // CRÉDITO, while 115 twice is accepted.
             for (const char *c : {"98", "103", "115", "115"})
                 celula(q, 20, 392, ++q.resid + 100, 1, QLatin1String(c));
         },
         {{QStringLiteral("Questão 20 - PARTE 3 - PROCESSO DE GESTÃO DE RISCOS"),
           QStringLiteral("Categoria de risco CRÉDITO Não pode haver mais de uma ocorrência cadastrada de metodologias de "
                          "mensuração para uma mesma categoria de riscos, exceto para a categoria Outros (desde que disponham "
                          "sobre categorias de riscos distintas)."),
           QStringLiteral("Em Questionário Risco:  ")}}},
        {"the committee of question 5 again under the board", 8484,
         [](Q &q) {
             q.texto(235, 322, QStringLiteral("Auditoria"));
             celula(q, 6, 333, 1, 1, QStringLiteral("Riscos"));
             celula(q, 6, 333, 1, 2, QStringLiteral("A"));
             celula(q, 6, 333, 2, 1, QStringLiteral("AUDITORIA"));
             celula(q, 6, 333, 2, 2, QStringLiteral("A"));
         },
         {{QStringLiteral("Questão 6 - Nome do Comitê/Comissão"),
           QStringLiteral("Comitê já informado na Questão 5, não podendo constar da resposta à essa questão. (Registro: 2 ) "),
           QStringLiteral("Em Questionário Risco:  ")}}},
    };
    confere(casos);
}

// Question 9's location gate and the risk manager's body decide which persons questions 12 and 13
// may name.
TEST_F(QuestionarioRisco, RiskManagerAndTheMembersOfItsBody)
{
    auto gestao = [](Q &q) {
        for (int p : {1, 2, 3, 4, 9})
            nomeado(q, p, QStringLiteral("P%1").arg(p));
        // confere leaves GestorRiscos and MembrosGestorRiscos alone, so each case empties and
        // rewrites them. Person 1 manages, persons 2, 3 and 4 are members, and person 9 is
        // registered but outside the body.
        q.exec(QStringLiteral("DELETE FROM GestorRiscos"));
        q.exec(QStringLiteral("DELETE FROM MembrosGestorRiscos"));
        q.exec(QStringLiteral("INSERT INTO GestorRiscos (entCodigo, mrfMesAno, gerId, pesidGestor) VALUES ('20001', '2015-03-01', "
                              "1, 1)"));
        q.exec(QStringLiteral("INSERT INTO MembrosGestorRiscos (entCodigo, mrfMesAno, mgrId, pesid) VALUES ('20001', '2015-03-01', "
                              "1, 2), ('20001', '2015-03-01', 2, 3), ('20001', '2015-03-01', 3, 4)"));
        localizado(q);
    };
    // The manager's body, then the persons named in column 1 of lines of
    // questions 12 and 13: {line, person}.
    using Nomes = std::vector<std::pair<int, int>>;
    // Builds a preparation from the lines of questions 12 and 13. The lists are captured by copy,
    // so each case keeps its own.
    auto nomeia = [gestao](Nomes em12, Nomes em13) {
        return [=](Q &q) {
            gestao(q);
            for (const auto &[linha, pessoa] : em12)
                celula(q, 12, 384, linha, 1, QString::number(pessoa));
            for (const auto &[linha, pessoa] : em13)
                celula(q, 13, 387, linha, 1, QString::number(pessoa));
        };
    };
    const QString q12 = QStringLiteral("Questão 12"), q13 = QStringLiteral("Questão 13");
    const std::vector<Caso> casos = {
        {"the manager and two of three members", 8442, nomeia({{1, 1}, {2, 2}, {3, 3}}, {}),
         {{q12, QStringLiteral("Não foram informados todos os membros do gestor de riscos ")}}},
        {"no member listed: nothing from 8442", 8442, nomeia({{1, 1}}, {}), {}},
        {"the manager missing from question 13", 8445, nomeia({}, {{1, 2}}),
         {{q13, QStringLiteral("Questão obrigatória para o Gestor de Riscos ")}}},
        {"question 9 without a location: question 12 is not checked", 8441,
         [](Q &q) { celula(q, 12, 384, 1, 1, QStringLiteral("2")); }, {}},
        {"neither manager nor member: the line number in 12", 8443, nomeia({{1, 1}, {4, 9}}, {}),
         {{q12, QStringLiteral("A Pessoa informada não é gestor de risco nem Membro do gestor de riscos (Registro: 4 )")}}},
        {"neither manager nor member: the position in 13", 8449, nomeia({}, {{3, 1}, {7, 9}}),
         {{q13, QStringLiteral("A Pessoa informada não é gestor de risco nem Membro do gestor de riscos (Registro: 2 )")}}},
        {"members in question 13 only", 8447, nomeia({{1, 1}}, {{1, 2}}),
         {{q13, QStringLiteral("Não foram informados membros na questão 12 e foi informado na questão 13 ")}}},
        {"certification 6 with N/A", 8448,
         celulas(13, 387, {{1, 6, "S"}, {1, 10, "S"}, {2, 10, "S"}}),
         {{QStringLiteral("Questão 13 - campo: c) As certificações (dentro do período de validade) quem possui(em) em: "
                          "(Registro: 1)"),
           QStringLiteral("Não é permitido marcar a opção N/A com as demais certificações")}}},
        {"question 11 answered no", 8468,
         [](Q &q) {
             localizado(q);
             q.simNao(241, QStringLiteral("N"));
         },
         {}},
        {"question 11: neither person nor unit", 8468,
         [](Q &q) {
             // Question 11 answered yes needs a person (item 344) or a unit (item 349).
             localizado(q);
             q.simNao(241, QStringLiteral("S"));
         },
         {{QStringLiteral("Questão 11 - Campos: Indicar Pessoa e Indicar Unidade "),
           QStringLiteral("Campo obrigatório não preenchido. Por favor, selecione o campo Indicar Pessoa ou Indicar Unidade. ")}}},
        {"question 11: the unit without its name", 8468,
         [](Q &q) {
             localizado(q);
             q.simNao(241, QStringLiteral("S"));
             // With the unit marked, item 353's text does not stand for the unit's name, which is
             // still reported missing.
             q.texto(241, 349, QStringLiteral("S"));
             q.texto(241, 353, QStringLiteral("controles"));
         },
         {{QStringLiteral("Questão 11 - Campo: Indicar Unidade "), kOb}}},
        {"question 11's person outside the register, even answered no; not with location N/A", 8469,
         [](Q &q) {
             // Person 77 is not registered. Rule 8469 reports it even with question 11 answered
             // no, but not when the location is 289.
             localizado(q);
             q.simNao(241, QStringLiteral("N"));
             q.texto(241, 344, QStringLiteral("S"));
             q.texto(241, 346, QStringLiteral("77"));
         },
         {{QStringLiteral("Questão 11 - Campo: Indicar Pessoa "),
           QStringLiteral("A Empresa informada nesse campo não consta no cadastro de pessoas física/jurídica")}}},
        {"location only N/A", 8469,
         [](Q &q) {
             localizado(q, QStringLiteral("289"));
             q.simNao(241, QStringLiteral("S"));
             q.texto(241, 344, QStringLiteral("S"));
             q.texto(241, 346, QStringLiteral("77"));
         },
         {}},
    };
    confere(casos);
}

namespace {

// For RelacionamentosOrganogramas the statement also fills RLOID, and both ids come from one resid
// step. With resid 6 and type 5 it writes (…, RLOID, UNOID, TPOID) VALUES ('20001', '2015-03-01',
// 7, 7, 5). For any other table, %2 and %3 become empty and the row holds only UNOID 7 and TPOID.
void organograma(Q &q, const QString &tabela, int tpoid)
{
    // A relation carries an id of its own besides the unit's.
    const bool relacao = tabela.compare(QStringLiteral("RelacionamentosOrganogramas"), Qt::CaseInsensitive) == 0;
    const int id = ++q.resid;
    q.exec(QStringLiteral("INSERT INTO %1 (ENTCODIGO, MRFMESANO, %2UNOID, TPOID) VALUES ('20001', '2015-03-01', %3%4, %5)")
               .arg(tabela, relacao ? QStringLiteral("RLOID, ") : QString(),
                    relacao ? QString::number(id) + QStringLiteral(", ") : QString())
               .arg(id)
               .arg(tpoid));
}
// A line of question 8: activity, location, unit names and company.
void atividade8(Q &q, int linha, const QString &atividade, const QString &local, const QString &empresa,
                const QString &unidade = QString())
{
    // Activity and location cells carry line definitions 829 and 830, unlike the company in column
    // 5 and the unit in column 3, which go through celula. An empty location, company or unit
    // writes no cell, but a blank one is written.
    q.grade(238, 414, linha, 1, atividade, 829);
    if (!local.isEmpty())
        q.grade(238, 414, linha, 2, local, 830);
    if (!empresa.isEmpty())
        celula(q, 8, 414, linha, 5, empresa);
    if (!unidade.isEmpty())
        celula(q, 8, 414, linha, 3, unidade);
}

} // namespace

TEST_F(QuestionarioRisco, OrganogramsActivityLocationsAndTheManagersPlace)
{
    // confere leaves the organogram tables alone, so they are emptied once here and then fill up
    // across the cases. The holding unit of the second case and the relation of the third stay for
    // all the later ones.
    for (const char *t : {"UnidadesOrganogramas", "RelacionamentosOrganogramas"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // Activity 171 gets the list text that rule 8481 quotes in its context as 171 - Monitoramento.
    dominio(*this, 171, QStringLiteral("AtividadeQ8"), QStringLiteral("Monitoramento"));
    const QString monitora = QStringLiteral(
        "É necessário que haja ao menos uma atividade de Monitoramento da Estrutura de Gestão de Riscos na questão 8 preenchida "
        "com a mesma Localização e Empresa e Unidade informadas nessa questão 9.");
    const QString naNA = QStringLiteral("Se uma ocorrência da Atividade é registrada com a localização igual à N/A nenhuma outra "
                                        "ocorrência desta mesma Atividade pode ser informada. ");
    const std::vector<Caso> casos = {
        {"no organogram at all", 8460, [](Q &) {},
         {{QStringLiteral("Questão 7 "), QStringLiteral("Questão 7 não foi preenchida"), QStringLiteral("Em Questionário Risco ")}}},
        {"only the holding's organogram", 8460, [](Q &q) { organograma(q, QStringLiteral("UnidadesOrganogramas"), 6); },
         {{QStringLiteral("Questão 7"), QStringLiteral("O organograma da Supervisionada não foi informado"),
           QStringLiteral("Em Questionário Risco ")}}},
        {"three activities in the holding without its relations: once", 8462,
         [](Q &q) {
             // Three lines located at 285 plus one relation of type 5: the missing holding
             // organogram is reported once, not once per line.
             for (int l = 1; l <= 3; ++l)
                 atividade8(q, l, QStringLiteral("150"), QStringLiteral("285"), QString());
             organograma(q, QStringLiteral("RelacionamentosOrganogramas"), 5);
         },
         {{QStringLiteral("Questão 8 - Campo Localização: Na controladora, constituída no Brasil, que tem por objeto exclusivo a "
                          "participação em supervisionadas (holding não operacional de seguros) "),
           QStringLiteral("Não é possivel o preenchimento dessa Localização sem o Organograma da Holding ")}}},
        {"companies of located activities; N/A lines and blanks left out", 8464,
         [](Q &q) {
             nomeado(q, 12, QStringLiteral("Doze"));
             atividade8(q, 1, QStringLiteral("150"), QStringLiteral("289"), QStringLiteral("99"));
             atividade8(q, 2, QStringLiteral("150"), QStringLiteral("284"), QStringLiteral("12"));
             atividade8(q, 3, QStringLiteral("150"), QStringLiteral("284"), QStringLiteral(" "));
             atividade8(q, 4, QStringLiteral("150"), QStringLiteral("284"), QStringLiteral("99"));
         },
         {{QStringLiteral("Questão 8 - Empresa"), QStringLiteral("A pessoa informada não consta no cadastro de pessoas física/jurídica"),
           QStringLiteral("Em Questionário Risco - (Registro: 3)")}}},
        {"holding lines with companies 12, 12 and 15", 8480,
         [](Q &q) {
             atividade8(q, 1, QStringLiteral("150"), QStringLiteral("285"), QStringLiteral("12"));
             atividade8(q, 2, QStringLiteral("151"), QStringLiteral("285"), QStringLiteral("12"));
             atividade8(q, 3, QStringLiteral("152"), QStringLiteral("284"), QStringLiteral("15"));
             atividade8(q, 4, QStringLiteral("153"), QStringLiteral("285"), QStringLiteral("15"));
             atividade8(q, 5, QStringLiteral("154"), QStringLiteral("285"), QString());
         },
         {{QStringLiteral("Questão  8 - Campo: Empresa "),
           QStringLiteral("Foi informada mais de uma empresa com a Localização Na controladora, constituída no Brasil, que tem "
                          "por objeto exclusivo a participação em supervisionadas (holding não operacional de seguros)")}}},
        {"activity 171 located N/A and elsewhere", 8481,
         [](Q &q) {
             // Activity 171 at both 289 and 284 is reported, while activity 150 twice at 289
             // raises nothing.
             atividade8(q, 1, QStringLiteral("171"), QStringLiteral("289"), QString());
             atividade8(q, 2, QStringLiteral("171"), QStringLiteral("284"), QString());
             atividade8(q, 3, QStringLiteral("150"), QStringLiteral("289"), QString());   // not in the list
             atividade8(q, 4, QStringLiteral("150"), QStringLiteral("289"), QString());
         },
         {{QStringLiteral("Questão  8 - Campo: Localização "), naNA,
           QStringLiteral("Em Questionário Risco - Atividade: 171 - Monitoramento")}}},
        {"one N/A line alone passes", 8481,
         [](Q &q) { atividade8(q, 1, QStringLiteral("171"), QStringLiteral("289"), QString()); }, {}},
        {"no monitoring activity, question 9 unanswered", 8482,
         [](Q &q) { atividade8(q, 1, QStringLiteral("150"), QStringLiteral("284"), QString()); },
         {{QStringLiteral("Questão 9"), monitora}}},
        {"monitoring in the same company, location and unit (any case)", 8482,
         [](Q &q) {
             q.texto(239, 337, QStringLiteral("12"));
             q.texto(239, 429, QStringLiteral("284"));
             q.texto(239, 338, QStringLiteral("Riscos"));
             atividade8(q, 1, QStringLiteral("171"), QStringLiteral("284"), QStringLiteral("15"), QStringLiteral("[1]Riscos"));
             atividade8(q, 2, QStringLiteral("171"), QStringLiteral("284"), QStringLiteral("12"), QStringLiteral("[2]RISCOS"));
         },
         {}},
        {"monitoring in another unit", 8482,
         [](Q &q) {
             q.texto(239, 337, QStringLiteral("12"));
             q.texto(239, 429, QStringLiteral("284"));
             q.texto(239, 338, QStringLiteral("Riscos"));
             // Same company and location, but the unit cell [1]Auditoria does not match question
             // 9's unit, so the finding is filed.
             atividade8(q, 1, QStringLiteral("171"), QStringLiteral("284"), QStringLiteral("12"), QStringLiteral("[1]Auditoria"));
         },
         {{QStringLiteral("Questão 9"), monitora}}},
        {"location N/A in question 9 accepts any location", 8482,
         [](Q &q) {
             // Location 289 in question 9 accepts a monitoring line at 285 of the same company,
             // with no unit on either side.
             q.texto(239, 337, QStringLiteral("12"));
             q.texto(239, 429, QStringLiteral("289"));
             atividade8(q, 1, QStringLiteral("171"), QStringLiteral("285"), QStringLiteral("12"));
         },
         {}},
    };
    confere(casos);
}

namespace {

// A cell of question 21 addressed by its column and line definitions.
void estrategia(Q &q, int linha, int cta, int lta, int coluna, const QString &valor)
{
    // The cell is written with item 0 and is addressed by its column definition cta and line
    // definition lta.
    q.grade(251, 0, linha, coluna, valor, cta, lta);
}

} // namespace

TEST_F(QuestionarioRisco, PoliciesMethodologiesAndTreatmentStrategies)
{
    const QString soSim = QStringLiteral(
        "Só preencher com Sim se houver alguma categoria de risco caracterizada como Predominantemente Quantitativa");
    const std::vector<Caso> casos = {
        {"scope 25 needs no contents nor policy; content 86 needs its detail", 8450,
         celulas(16, 390, {{1, 1, "1"}, {1, 2, "25"}, {1, 3, "86"}}),
         {{QStringLiteral("Questão 16 - Campo: Especificar (Registro: 1)"), kOb}}},
        {"the last content blank", 8450,
         [](Q &q) {
             // Columns 1, 2 and 4 hold 1. Column 3 gets 40 and then a blank row, and the policy
             // items are reported missing, so the later, blank row decides.
             for (int c : {1, 2, 4})
                 celula(q, 16, 390, 1, c, QStringLiteral("1"));
             celula(q, 16, 390, 1, 3, QStringLiteral("40"));
             celula(q, 16, 390, 1, 3, QStringLiteral(" "));
         },
         {{QStringLiteral("Questão 16 - Campo: Itens da Política (Registro: 1)"), kOb}}},
        // 105 takes neither description in this layout.
        {"question 20, characterisation 105 with a qualitative description", 8451,
         celulas(20, 392, {{1, 1, "99"}, {1, 2, "105"}, {1, 3, "x"}}, {250, "N"}),
         {{QStringLiteral("Questão 20 - Campo: Descreva as metodologias qualitativas utilizadas (Registro: 1)"),
           QStringLiteral("Campo não deve ser preenchido")}}},
        {"question 20, characterisation 102 with a quantitative description", 8451,
         celulas(20, 392, {{1, 1, "99"}, {1, 2, "102"}, {1, 3, "x"}, {1, 4, "y"}}, {250, "N"}),
         {{QStringLiteral("Questão 20 - Campo: Descreva as metodologias quantitativas utilizadas (Registro: 1)"),
           QStringLiteral("Campo não deve ser preenchido")}}},
        {"question 20 yes with category and quantitative mark on different lines", 8451,
         [](Q &q) {
             for (const auto &[l, cat, car] : {std::tuple{1, "99", "102"}, std::tuple{2, "120", "104"}}) {
                 celula(q, 20, 392, l, 1, QLatin1String(cat));
                 celula(q, 20, 392, l, 2, QLatin1String(car));
                 celula(q, 20, 392, l, 3, QStringLiteral("x"));
             }
             celula(q, 20, 392, 2, 4, QStringLiteral("y"));
             q.simNao(250, QStringLiteral("S"));
         },
         {}},
        {"question 20 yes without a quantitative characterisation", 8451,
         celulas(20, 392, {{1, 1, "99"}, {1, 2, "102"}, {1, 3, "x"}}, {250, "S"}),
         {{kA, soSim}}},
        {"question 21: strategies 133 and 139 with only 133 described", 8453,
         [](Q &q) {
             celula(q, 21, 397, 1, 1, QStringLiteral("98"));
             celula(q, 21, 397, 1, 2, QStringLiteral("133"));
             celula(q, 21, 397, 1, 2, QStringLiteral("139"));
             estrategia(q, 1, 804, 1224, 14, QStringLiteral("descrita"));
         },
         {{QStringLiteral("Questão 21 - Campo: Descrição da Estratégia de tratamento: Outros (Registro: 1)"), kOb},
          {QStringLiteral("Questão 21 - Campo: Especificar da Estratégia de tratamento: Outros (Registro: 1)"), kOb}}},
        {"question 21: 143 needs nothing; a line without strategy after one with 123", 8453,
         celulas(21, 397, {{1, 1, "98"}, {1, 2, "123"}, {2, 1, "99"}, {3, 1, "99"}, {3, 2, "143"}}),
         {{QStringLiteral("Questão 21 - Campo: Estrategias de Tratamento (Registro: 2)"), kOb}}},
    };
    confere(casos);
}

TEST_F(QuestionarioRisco, ContinuityTestsAndMonitoringActivities)
{
    // The list texts Teste A and Teste B are what rules 8474 and 8477 quote for activities 193 and
    // 194.
    dominio(*this, 193, QStringLiteral("AtividadeQ19"), QStringLiteral("Teste A"));
    dominio(*this, 194, QStringLiteral("AtividadeQ19"), QStringLiteral("Teste B"));
    const QString q19 = QStringLiteral("Questão 19 - Campo: Atividade");
    const std::vector<Caso> casos = {
        {"question 18 not answered", 8470, [](Q &) {},
         {{QStringLiteral("Questão 18 "), QStringLiteral("Questão 18 não foi preenchida"), QStringLiteral("Em Questionário Risco ")}}},
        {"the option other with a blank detail", 8470,
         [](Q &q) {
             // A detail of two spaces counts as not filled.
             q.texto(248, 421, QStringLiteral("S"));
             q.texto(248, 423, QStringLiteral("  "));
         },
         {{QStringLiteral("Questão 18 - Campo: Especificar "), QStringLiteral("Campo obrigatório não preenchido."),
           QStringLiteral("Em Questionário Risco ")}}},
        {"N/A alone passes", 8471, [](Q &q) { q.texto(248, 422, QStringLiteral("S")); }, {}},
        {"N/A with a test", 8471,
         [](Q &q) {
             // N/A together with test 417 is refused, while N/A alone passes.
             q.texto(248, 422, QStringLiteral("S"));
             q.texto(248, 417, QStringLiteral("S"));
         },
         {{QStringLiteral("Questão 18 - Campo: N/A"), QStringLiteral("A opção N/A não pode ser selecionada com as demais opções."),
           QStringLiteral("Em Questionário Risco ")}}},
        {"frequency zero; a blank frequency is not this rule's", 8474,
         celulas(19, 426, {{1, 1, "193"}, {1, 2, "0"}, {2, 1, "194"}, {2, 2, ""}}),
         {{QStringLiteral("Questão 19 - Campo: Frequência Mínima(meses)  (Registro: 1)"),
           QStringLiteral("O campo deve ser preenchido com valor maior que zero"),
           QStringLiteral("Em Questionário Risco, para Atividade: Teste A")}}},
        {"activity 198 with a frequency on line 6", 8478,
         celulas(19, 426, {{6, 1, "198"}, {6, 2, "12"}, {7, 1, "197"}}),
         {{QStringLiteral("Questão 19 - Campo: Frequencia Mínima(meses) (Registro: 6 )"),
           QStringLiteral(" Para as atividades Definição e validação de processos, metodologias e ferramentas utilizados na "
                          "Gestão de Riscos,  Tratamento de violações aos limites de exposição definidos  e Tomada decisões "
                          "estratégicas, considerando informações  sobre riscos este campo não deve ser preenchido")}}},
        {"activity 291 with question 1 yes", 8476,
         [](Q &q) {
             // Activity 291 with question 1 answered yes raises nothing.
             q.simNao(231, QStringLiteral("S"));
             celula(q, 19, 426, 1, 1, QStringLiteral("291"));
         },
         {}},
        {"test 418 once, activity 194 on two lines; test 417 without 193", 8477,
         [](Q &q) {
             // Tests 417 and 418 are marked, and question 19 holds activity 194 on two lines. The
             // three expected findings, Teste A then Teste B twice, also fix the order in which
             // the rule files them.
             q.texto(248, 417, QStringLiteral("S"));
             q.texto(248, 418, QStringLiteral("S"));
             celula(q, 19, 426, 1, 1, QStringLiteral("194"));
             celula(q, 19, 426, 2, 1, QStringLiteral("194"));
         },
         {{q19, QStringLiteral("A atividade Teste A relacionada ao Teste do PCN informada na questão 18 deve constar na resposta "
                               "da questão 19.")},
          {q19, QStringLiteral("A atividade Teste B relacionada ao Teste do PCN informada na questão 18 deve constar na resposta "
                               "da questão 19.")},
          {q19, QStringLiteral("A atividade Teste B relacionada ao Teste do PCN informada na questão 19 deve constar na resposta "
                               "da questão 18.")}}},
    };
    confere(casos);
}
