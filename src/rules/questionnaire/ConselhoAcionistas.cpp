// Risk questionnaire, questions 1 and 2: whether the company has a board of
// directors as Quadro 1 shows it, and the shareholder companies named for
// each kind of shareholder marked.

#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"
#include "validation/Consulta.h"

namespace qor::rules {

namespace {

using namespace questionario;

// Question ids shared by every rule in this file and by the option tests.
constexpr int kQuestao1 = 231;
constexpr int kQuestao2 = 232;

// Fires only when question 1 has no yes/no answer; the other question 1 rules skip that case.
void regra8413(TForm1 &f)
{
    if (!SimNao(f, kQuestao1))
        ReportaQuestao(f, QStringLiteral("Questão 1"), QStringLiteral("Questão 1 não foi preenchida"));
}

// A board is present when `Diretores` has any row with `orgCodigo` 'A' for the entity and month.
// Either mismatch between answer and board gives a finding. Answers other than S or N give none.
void regra8438(TForm1 &f)
{
    const std::optional<QString> resposta = SimNao(f, kQuestao1);
    if (!resposta)
        return;
    const bool temConselho = !Consulta(f, QStringLiteral("SELECT TOP 1 1 FROM Diretores D WHERE D.entCodigo = :ENTCODIGO AND "
                                                         "D.mrfMesAno = :MES AND D.orgCodigo = 'A'"))
                                  .rows.isEmpty();
    const QString r = resposta->toUpper();
    if (!temConselho && r == QLatin1String("S"))
        ReportaQuestao(f, QStringLiteral("Questão 1"),
                       QStringLiteral("Questão 1 - Conselho de administração não informado no Quadro 1- Membros de Órgãos "
                                      "Estatutários e Contratuais"));
    else if (temConselho && r == QLatin1String("N"))
        ReportaQuestao(f, QStringLiteral("Questão 1"),
                       QStringLiteral("Questão 1 - Conselho de administração informado no Quadro 1- Membros de Órgãos "
                                      "Estatutários e Contratuais"));
}

// Question 2 is required only when question 1 is "N"; any answer row to question 2 satisfies it.
void regra8414(TForm1 &f)
{
    const std::optional<QString> resposta = SimNao(f, kQuestao1);
    if (!resposta || resposta->toUpper() != QLatin1String("N"))
        return;
    const bool temQuestao2 = !Consulta(f,
                                       QStringLiteral("SELECT TOP 1 1 FROM respostas R WHERE R.entcodigo = :ENTCODIGO AND "
                                                      "R.mrfmesano = :MES AND R.qstid = :QST"),
                                       {{QStringLiteral("QST"), kQuestao2}})
                                  .rows.isEmpty();
    if (!temQuestao2)
        ReportaQuestao(f, QStringLiteral("Questão 2"), QStringLiteral("Questão 2 não foi preenchida"));
}

// ---- The kinds of shareholder of question 2 ------------------------------

struct Opcao {
    // Item that marks the option.
    int marca;
    // Item whose answer holds the named company's person id.
    int empresa;
    const char *titulo;
};

// Options 1 to 4 in `RegraOpcao` index this array from 1.
const Opcao kOpcoes[4] = {
    {307, 312, "Questão 2 - Opção Sociedade supervisionada pela ZORPA"},
    {308, 313,
     "Questão 2 - Opção Empresa constituída no Brasil que tenha por objeto exclusivo a participação em supervisionadas da "
     "Zorpa (holding não operacional de seguros)"},
    {309, 314, "Questão 2 - Opção Outro tipo de empresa constituída no Brasil"},
    {310, 315, "Questão 2 - Opção Empresa constituída no exterior"},
};

enum class TesteOpcao { SemEmpresa, ForaCadastro, NaoBrasileira, Brasileira, NaoAcionista };

struct RegraOpcao {
    int regra;
    TesteOpcao teste;
    // Inclusive range over `kOpcoes`.
    int primeira, ultima; // options tested, 1 to 4
    const char *achado;
};

// Options 1 to 3 must name a Brazilian company, option 4 a foreign one. Every option is tested for
// presence, register and shareholding.
const std::vector<RegraOpcao> kRegrasOpcao = {
    {8415, TesteOpcao::SemEmpresa, 1, 4, "Pessoa Jurídica não informada"},
    {8418, TesteOpcao::ForaCadastro, 1, 4,
     "A Empresa informada nessa opção não consta no cadastro de pessoas física/jurídica"},
    {8416, TesteOpcao::NaoBrasileira, 1, 3, "A Empresa informada nessa opção não é brasileira"},
    {8417, TesteOpcao::Brasileira, 4, 4, "A Empresa informada nessa opção não é estrangeira"},
    {8419, TesteOpcao::NaoAcionista, 1, 4, "A Empresa informada não é acionista"},
};

// `paisID` value the Brasileira and NaoBrasileira tests compare against.
constexpr int kBrasil = 29;

// The country of the person registered under the id: nothing when there is
// no such person (an invalid QVariant for a Null country).
std::optional<QVariant> paisPessoa(TForm1 &f, int pesid)
{
    // `TOP 1` makes a repeated person id yield one row.
    const db::Rows r = Consulta(f,
                                QStringLiteral("SELECT TOP 1 P.paisID FROM Pessoas P WHERE P.entCodigo = :ENTCODIGO AND "
                                               "P.mrfMesAno = :MES AND P.pesID = :PES ORDER BY P.pesID"),
                                {{QStringLiteral("PES"), pesid}});
    if (r.rows.isEmpty())
        return std::nullopt;
    return r.rows.first().at(0);
}

// True when any participation row of type 3 names the person as shareholder for this entity and
// month.
bool acionista(TForm1 &f, int pesid)
{
    return !Consulta(f,
                     QStringLiteral("SELECT TOP 1 1 FROM ParticipacoesAcionarias A WHERE A.entCodigo = :ENTCODIGO AND "
                                    "A.mrfMesAno = :MES AND A.tpoid = 3 AND A.pesIDAcionista = :PES"),
                     {{QStringLiteral("PES"), pesid}})
                .rows.isEmpty();
}

// Whether the company named under a marked option fails the rule's test.
bool falhaOpcao(TForm1 &f, const RegraOpcao &r, const Opcao &o)
{
    // Empty when the option has no answer for its company item.
    const std::optional<QVariant> valor = PrimeiroValor(f, kQuestao2, o.empresa);
    if (r.teste == TesteOpcao::SemEmpresa)
        return !valor;
    // The other tests pass on a missing answer, leaving that case to rule 8415.
    if (!valor)
        return false;
    // A Null answer names nobody: no register holds it.
    const std::optional<int> pesid = valor->isValid() ? std::optional<int>(Inteiro(*valor, kQuestao2, o.empresa)) : std::nullopt;
    switch (r.teste) {
    case TesteOpcao::ForaCadastro: return !pesid || !paisPessoa(f, *pesid);
    case TesteOpcao::NaoAcionista: return !pesid || !acionista(f, *pesid);
    case TesteOpcao::NaoBrasileira:
    case TesteOpcao::Brasileira: {
        // An unregistered or unreadable person passes here, leaving that case to 8418.
        const std::optional<QVariant> pais = pesid ? paisPessoa(f, *pesid) : std::nullopt;
        if (!pais)
            return false;
        const bool brasileira = ComparaValor(*pais, Comparacao::Igual, kBrasil);
        // Example: option 4 whose person has `paisID` 29 makes `brasileira` true, so the
        // Brasileira test fails and 8417 reports it.
        return r.teste == TesteOpcao::Brasileira ? brasileira : !brasileira;
    }
    case TesteOpcao::SemEmpresa: break;
    }
    return false;
}

void executaOpcao(TForm1 &f, const RegraOpcao &r)
{
    // Unmarked options are skipped, so only marked options can give findings.
    for (int i = r.primeira; i <= r.ultima; ++i) {
        const Opcao &o = kOpcoes[i - 1];
        if (!Marcado(f, kQuestao2, o.marca))
            continue;
        if (falhaOpcao(f, r, o))
            ReportaQuestao(f, QString::fromUtf8(o.titulo), QString::fromUtf8(r.achado));
    }
}

} // namespace

// The five option rules go through the table; the question 1 and 2 rules run on their own.
void RegistraConselhoAcionistas()
{
    RegistraRotina(8413, regra8413);
    RegistraRotina(8438, regra8438);
    RegistraRotina(8414, regra8414);
    RegistraTabela(kRegrasOpcao, executaOpcao);
}

} // namespace qor::rules
