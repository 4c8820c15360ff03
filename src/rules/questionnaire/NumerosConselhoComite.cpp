// Risk questionnaire, questions 3 and 5: the numbers of members of the board
// of directors and of the committee, required, not zero, their parts not
// above the total and each count matching its list of names.

#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"

namespace qor::rules {

namespace {

using namespace questionario;

constexpr int kQuestao3 = 233;
constexpr int kQuestao5 = 235;

// Required item without a row, or with its first answer Null.
bool semValor(TForm1 &f, int qstid, int tqtid)
{
    // An empty optional (no row) and an invalid QVariant (a Null first answer) both count as
    // missing. A stored 0 is not missing here; zero counts are judged by regra8421 and regra8428.
    const std::optional<QVariant> v = PrimeiroValor(f, qstid, tqtid);
    return !v || !v->isValid();
}

// Runs only when PortaConselho lets question 3 through. Each of the three counts is reported on
// its own when missing. The name lists 318 and 320 are required only when MarcaNaoZero holds for
// their counts 317 and 319.
void regra8420(TForm1 &f)
{
    if (!PortaConselho(f))
        return;
    // Pairs each item with the title shown in its report. The titles are UTF-8 literals, turned
    // into QString by fromUtf8 only when a report is made.
    const struct {
        int tqtid;
        const char *titulo;
    } numeros[] = {
        {316, "Questão 3 - Campo: Quantos membros possui o Conselho de administração?"},
        {317, "Questão 3 - Campo: a. Quantos desses membros são independentes (em relação à supervisionada)?"},
        {319, "Questão 3 - Campo: b. Quantos desses membros são externos, mas não independentes (em relação à supervisionada)?"},
    };
    for (const auto &n : numeros)
        if (semValor(f, kQuestao3, n.tqtid))
            ReportaQuestao(f, QString::fromUtf8(n.titulo), QStringLiteral("Campo não informado"));
    // A list of names without a marked count is not judged here; executaListas compares count and
    // list length.
    if (MarcaNaoZero(f, kQuestao3, 317) && semValor(f, kQuestao3, 318))
        ReportaQuestao(f, QStringLiteral("Questão 3 - Campo: Membros externos independentes"), QStringLiteral("Membros não informados"));
    if (MarcaNaoZero(f, kQuestao3, 319) && semValor(f, kQuestao3, 320))
        ReportaQuestao(f, QStringLiteral("Questão 3 - Campo: Membros externos não independentes"),
                       QStringLiteral("Membros não informados"));
}

// A missing answer is reported once, with its context, and ends the rule. Items are checked only
// after a yes.
void regra8427(TForm1 &f)
{
    if (!PortaConselho(f))
        return;
    const std::optional<QString> resposta = SimNao(f, kQuestao5);
    if (!resposta) {
        ReportaQuestao(f, QStringLiteral("Questão 5 "), QStringLiteral("Questão 5 não foi preenchida"),
                       QStringLiteral("Em Questionário Risco "));
        return;
    }
    // The answer is upper-cased before the compare, so "s" opens the items as "S" does. "sim"
    // becomes "SIM", which differs from "S", so its items are skipped.
    if (resposta->toUpper() != QLatin1String("S"))
        return;
    // The item whose nonzero count asks for the item (0: always asked).
    const struct {
        int tqtid;
        int quando;
        const char *titulo;
    } itens[] = {
        {322, 0, "Questão 5: Campo: a. Que comitê é esse?"},
        {323, 0, "Questão 5: Letra a - Campo: i.Liste as atividades que ele desempenha:"},
        {324, 0,
         "Questão 5: Campo: b. Quais são os critérios mínimos de qualificação e os procedimentos de indicação para os membros "
         "desse comitê?"},
        {325, 0, "Questão 5: Campo: c. Quantos membros o comitê possui no total?"},
        {326, 0, "Questão 5: Campo: d. Quantos desses membros são independentes (em relação à supervisionada)?"},
        {327, 326, "Questão 5: Letra  d - Campo: i. Liste seus nomes:"},
        {328, 0, "Questão 5: Campo: e. Quantos desses membros são externos, mas não independentes (em relação à supervisionada)?"},
        {329, 328, "Questão 5: Letra e - Campo: i. Liste seus nomes:"},
        {331, 326,
         "Questão 5: Letra: f - Campo: i.Qual o tempo máximo, em anos, que esses membros podem permanecer no cargo (tempo total "
         "de mandato, considerando as reconduções possíveis)?"},
        {332, 326, "Questão 5: Letra f - Campo: ii. Qual o tempo mínimo, em anos, para reintegração?"},
    };
    for (const auto &i : itens) {
        // For example, the list at 327 and the terms at 331 and 332 are checked only when
        // MarcaNaoZero holds for count 326. The list at 329 depends on 328.
        if (i.quando && !MarcaNaoZero(f, kQuestao5, i.quando))
            continue;
        // Presence is decided here by TemItem, not by semValor as in regra8420.
        if (!TemItem(f, kQuestao5, i.tqtid))
            ReportaQuestao(f, QString::fromUtf8(i.titulo), QStringLiteral("Campo obrigatório não preenchido"));
    }
}

// Gated by the yes answer of 231, not by PortaConselho. A count with no row is left to the
// missing-item check of regra8420.
void regra8421(TForm1 &f)
{
    if (!RespondeuSim(f, 231))
        return;
    const std::optional<QVariant> v = PrimeiroValor(f, kQuestao3, 316);
    if (!v)
        return;
    // Null ranks below every number: an empty count is no valid count.
    const std::optional<double> n = NumeroResposta(*v, kQuestao3, 316);
    // A value giving no number, or a number of 0 or below, is reported. For example, 0 and -3 are
    // both invalid.
    if (!n || *n <= 0)
        ReportaQuestao(f, QStringLiteral("Questão 3 - Campo: Quantos membros possui o Conselho de administração?"),
                       QStringLiteral("Valor inválido"));
}

// Runs only when PortaComite lets question 5 through. A total of zero is always reported; the two
// terms are judged only when independent members are counted.
void regra8428(TForm1 &f)
{
    if (!PortaComite(f))
        return;
    // A Null count is not zero: the required-items rule judges it.
    const auto zero = [&f](int tqtid) {
        // Gives true only when a row exists and its value converts to exactly 0. A missing row or
        // a value with no number gives false.
        const std::optional<QVariant> v = PrimeiroValor(f, kQuestao5, tqtid);
        if (!v)
            return false;
        const std::optional<double> n = NumeroResposta(*v, kQuestao5, tqtid);
        return n && *n == 0;
    };
    const QString achado = QStringLiteral("Este campo não pode ser preenchido com zero");
    if (zero(325))
        ReportaQuestao(f, QStringLiteral("Questão 5: Campo: c.Quantos membros o comitê possui no total?"), achado);
    // This return skips only the term checks; the total at 325 has already been judged.
    if (!MarcaNaoZero(f, kQuestao5, 326))
        return;
    if (zero(331))
        ReportaQuestao(f,
                       QStringLiteral("Questão 5: Campo: i.Qual o tempo máximo, em anos, que esses membros podem permanecer no "
                                      "cargo (tempo total de mandato, considerando as reconduções possíveis)?"),
                       achado);
    if (zero(332))
        ReportaQuestao(f, QStringLiteral("Questão 5: Campo: ii. Qual o tempo mínimo, em anos, para reintegração?"), achado);
}

// ---- Twins of the board and the committee --------------------------------

bool porta(TForm1 &f, int qstid)
{
    // Any qstid other than kQuestao3 takes the committee gate.
    return qstid == kQuestao3 ? PortaConselho(f) : PortaComite(f);
}

// Independent plus external members not above the total.
struct RegraSoma {
    int regra;
    int qstid;
    int total, parte1, parte2;
    const char *titulo;
};

// One entry per question: the total item, then the two part items whose sum is bounded by it.
const std::vector<RegraSoma> kRegrasSoma = {
    {8422, kQuestao3, 316, 317, 319,
     "Questão 3 - O somatório do número informado no item “a” mais o item “b” tem de ser menor ou igual à quantidade de "
     "membros"},
    {8431, kQuestao5, 325, 326, 328,
     "Questão 5 - O somatório do número informado no item “d” mais o item “e” tem de ser menor ou igual à quantidade de "
     "membros do comitê"},
};

void executaSoma(TForm1 &f, const RegraSoma &r)
{
    if (!porta(f, r.qstid))
        return;
    // For example, a total of 5 with parts 3 and 3 gives 6 > 5 and is reported. A total of 6
    // passes, since equality is allowed.
    const qint64 total = InteiroOuZero(f, r.qstid, r.total);
    // The first part is widened to qint64 before the addition, so two large int parts cannot
    // overflow the sum.
    const qint64 partes = qint64(InteiroOuZero(f, r.qstid, r.parte1)) + InteiroOuZero(f, r.qstid, r.parte2);
    if (total < partes)
        ReportaQuestao(f, QString::fromUtf8(r.titulo), QStringLiteral("Quantidade inválida"));
}

// Each count of members against the length of its list of names.
struct ContagemLista {
    int contagem, lista;
    const char *titulo, *achado;
};

struct RegraListas {
    int regra;
    int qstid;
    std::vector<ContagemLista> pares;
};

// Each question has two count and list pairs: independent members, then external non-independent
// members. Both pairs use the same gate.
const std::vector<RegraListas> kRegrasListas = {
    {8493,
     kQuestao3,
     {{317, 318, "Questão 3 - Membros externos independentes",
       "A quantidade de membros independentes informado nesse item está diferente do valor informado no campo a.Quantos "
       "desses membros são independentes(em relação à supervisionada)?"},
      {319, 320, "Questão 3 - Membros externos não independentes",
       "A quantidade de membros externos informado nesse item está diferente do valor informado no campo b.Quantos desses "
       "membros são externos, mas não independentes (em relação à supervisionada)"}}},
    {8495,
     kQuestao5,
     {{326, 327, "Questão 5 - Membros externos independentes",
       "A quantidade de membros independentes informado nesse item está diferente do valor informado no campo d.Quantos "
       "desses membros são independentes (em relação à supervisionada)?"},
      {328, 329, "Questão 5 - Membros externos não independentes",
       "A quantidade de membros externos informado nesse item está diferente do valor informado no campo e.Quantos desses "
       "membros são externos, mas não independentes (em relação à supervisionada)?"}}},
};

void executaListas(TForm1 &f, const RegraListas &r)
{
    if (!porta(f, r.qstid))
        return;
    for (const ContagemLista &p : r.pares) {
        const int contagem = InteiroOuZero(f, r.qstid, p.contagem);
        const int tamanho = TamanhoLista(f, r.qstid, p.lista);
        // Each pair is reported on its own. The context carries the list length, so a count of 3
        // with two names reports "Quantidade de Membros: 2".
        if (contagem != tamanho)
            ReportaQuestao(f, QString::fromUtf8(p.titulo), QString::fromUtf8(p.achado),
                           ContextoRisco() + QStringLiteral(" - Quantidade de Membros: ") + QString::number(tamanho));
    }
}

} // namespace

// Four rules are registered by number. Each entry of the two tables is run through executaSoma or
// executaListas.
void RegistraNumerosConselhoComite()
{
    RegistraRotina(8420, regra8420);
    RegistraRotina(8427, regra8427);
    RegistraRotina(8421, regra8421);
    RegistraRotina(8428, regra8428);
    RegistraTabela(kRegrasSoma, executaSoma);
    RegistraTabela(kRegrasListas, executaListas);
}

} // namespace qor::rules
