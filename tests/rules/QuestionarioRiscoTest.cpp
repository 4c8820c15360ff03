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
    QString titulo, achado, contexto = QStringLiteral("Em Questionário Risco");
    bool operator==(const Achado &o) const { return titulo == o.titulo && achado == o.achado && contexto == o.contexto; }
};

std::ostream &operator<<(std::ostream &os, const Achado &a)
{
    return os << "{" << a.titulo.toStdString() << " | " << a.achado.toStdString() << " | " << a.contexto.toStdString() << "}";
}

} // namespace

class QuestionarioRisco : public RegrasBase {
public:
    using RegrasBase::exec;
    // An answer row of an item; rows are numbered in the order written.
    void resposta(int qst, int tqt, const QString &valorSql)
    {
        exec(QStringLiteral("INSERT INTO respostas (entcodigo, mrfmesano, qstid, tqtid, resid, resvalor) VALUES ('20001', "
                            "'2015-03-01', %1, %2, %3, %4)")
                 .arg(qst)
                 .arg(tqt)
                 .arg(++resid)
                 .arg(valorSql));
    }
    void texto(int qst, int tqt, const QString &v) { resposta(qst, tqt, QLatin1Char('\'') + v + QLatin1Char('\'')); }
    void simNao(int qst, const QString &v)
    {
        exec(QStringLiteral("INSERT INTO RespostasSimNao (entcodigo, mrfmesano, qstid, RsnSimNao) VALUES ('20001', '2015-03-01', "
                            "%1, '%2')")
                 .arg(qst)
                 .arg(v));
    }
    void pessoa(int pesid, const QString &paisSql)
    {
        exec(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, paisID) VALUES ('20001', '2015-03-01', %1, %2)")
                 .arg(pesid)
                 .arg(paisSql));
    }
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

    QList<Achado> achados(int regra, QString *falha = nullptr)
    {
        const Execucao e = roda(regra, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
        if (falha)
            *falha = e.falha;
        else
            EXPECT_TRUE(e.falha.isEmpty()) << regra << " " << e.falha.toStdString();
        QList<Achado> l;
        for (const auto &c : e.chamadas) {
            EXPECT_EQ(c.TextoOperador, QStringLiteral(" ")) << regra;
            EXPECT_EQ(c.TextoOp1, QString()) << regra;
            l << Achado{c.Mensagem, c.TextoOp2, c.TextoPivot};
        }
        return l;
    }

    struct Caso {
        const char *nome;
        int regra;
        std::function<void(QuestionarioRisco &)> prepara;
        QList<Achado> esperado;
    };
    // Every case from empty answer and register tables.
    void confere(const std::vector<Caso> &casos)
    {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            for (const char *t : {"respostas", "RespostasSimNao", "Pessoas", "ParticipacoesAcionarias", "Diretores"})
                exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
            resid = 0;
            c.prepara(*this);
            EXPECT_EQ(achados(c.regra), c.esperado);
        }
    }

    int resid = 0;
};

namespace {

const QString kQ1 = QStringLiteral("Questão 1");
const QString kQ2 = QStringLiteral("Questão 2");
const QString kOp1 = QStringLiteral("Questão 2 - Opção Sociedade supervisionada pela ZORPA");
const QString kOp3 = QStringLiteral("Questão 2 - Opção Outro tipo de empresa constituída no Brasil");
const QString kOp4 = QStringLiteral("Questão 2 - Opção Empresa constituída no exterior");
const QString kSemConselho = QStringLiteral(
    "Questão 1 - Conselho de administração não informado no Quadro 1- Membros de Órgãos Estatutários e Contratuais");
const QString kComConselho = QStringLiteral(
    "Questão 1 - Conselho de administração informado no Quadro 1- Membros de Órgãos Estatutários e Contratuais");
const QString kPJ = QStringLiteral("Pessoa Jurídica não informada");
const QString kForaCadastro = QStringLiteral("A Empresa informada nessa opção não consta no cadastro de pessoas física/jurídica");
const QString kNaoBrasileira = QStringLiteral("A Empresa informada nessa opção não é brasileira");
const QString kNaoEstrangeira = QStringLiteral("A Empresa informada nessa opção não é estrangeira");
const QString kNaoAcionista = QStringLiteral("A Empresa informada não é acionista");
const QString kObrig = QStringLiteral("Campo obrigatório não preenchido");

using Q = QuestionarioRisco;

} // namespace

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

TEST_F(QuestionarioRisco, ACompanyAnswerThatIsNoNumberIsTheRulesFailure)
{
    // The answer text reaches no statement: it is read and refused in C++.
    texto(232, 307, QStringLiteral("S"));
    texto(232, 312, QStringLiteral("7 OR 1=1"));
    pessoa(7, QStringLiteral("29"));
    for (int regra : {8416, 8418, 8419}) {
        QString falha;
        EXPECT_TRUE(achados(regra, &falha).isEmpty()) << regra;
        EXPECT_TRUE(falha.contains(QStringLiteral("\"7 OR 1=1\""))) << regra << falha.toStdString();
        EXPECT_TRUE(falha.contains(QStringLiteral("não é um número inteiro"))) << falha.toStdString();
    }
    // 8415 asks only whether a company was named.
    EXPECT_TRUE(achados(8415).isEmpty());
}

TEST_F(QuestionarioRisco, RequiredDescriptiveAnswers)
{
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
    const QString soma3 = QStringLiteral("Questão 3 - O somatório do número informado no item “a” mais o item “b” tem de ser "
                                         "menor ou igual à quantidade de membros");
    const QString lista3 = QStringLiteral("Questão 3 - Membros externos independentes");
    const QString achadoLista3 = QStringLiteral(
        "A quantidade de membros independentes informado nesse item está diferente do valor informado no campo a.Quantos "
        "desses membros são independentes(em relação à supervisionada)?");
    const QString zero = QStringLiteral("Este campo não pode ser preenchido com zero");
    const QString c5 = QStringLiteral("Questão 5: Campo: c.Quantos membros o comitê possui no total?");
    const QString ii5 = QStringLiteral("Questão 5: Campo: ii. Qual o tempo mínimo, em anos, para reintegração?");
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

TEST_F(QuestionarioRisco, ACountThatIsNoNumberIsTheRulesFailure)
{
    simNao(231, QStringLiteral("S"));
    simNao(235, QStringLiteral("S"));
    texto(233, 316, QStringLiteral("cinco"));
    texto(235, 325, QStringLiteral("três"));
    for (const auto &[regra, resposta] : {std::pair{8421, "cinco"}, {8422, "cinco"}, {8428, "três"}, {8431, "três"}}) {
        QString falha;
        EXPECT_TRUE(achados(regra, &falha).isEmpty()) << regra;
        EXPECT_TRUE(falha.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(resposta)))) << regra << falha.toStdString();
    }
}
