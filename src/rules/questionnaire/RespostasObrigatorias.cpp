// Risk questionnaire: questions answered at all, the required cells of each
// line of the table questions, the single answers of question 9 and the
// highest line numbers of questions 22 and 23.

#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"
#include "validation/Consulta.h"

#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace respostasobrigatorias {

using namespace questionario;
using validation::detail::texto;

// The finding text filed for every empty required cell in this file.
const QString kObrigatorio = QStringLiteral("Campo obrigatório não preenchido");

// How executaTabela decides that a question was answered at all: it has a yes/no row, it has any
// answer row, or the table's own item has a row.
enum class Respondida { SimNao, Questao, Item };
// What a table question checks beside its required columns.
enum class Extra { Nenhum, Certificacoes, Especificar148, Frequencia };

// One table question's rule, run by executaTabela for each entry of regrasTabela.
struct RegraTabela {
    int regra;
    int questao;                      // the number in the texts; qstid is 230 + questao
    int tqtid;
    // When set, the whole rule, including the unanswered check, is skipped unless PortaLocalizacao
    // holds.
    bool portaLocalizacao;
    Respondida respondida;
    // Both texts go into findings verbatim, trailing spaces included.
    const char *tituloNaoRespondida, *contextoNaoRespondida;
    bool exigeSim;                    // the yes/no answer must be "S" for the lines to be checked
    // Each title ends in "(Registro: " so that falta can append the position and ")".
    QList<std::pair<int, QString>> colunas;   // column, title before the position
    Extra extra = Extra::Nenhum;
};

// Columns 1 to 16 of question 12 in order. Array index i becomes column i + 1, so the first
// "Fiscalização" title is column 14.
QList<std::pair<int, QString>> colunasQuestao12()
{
    const char *titulos[16] = {
        "Pessoa",
        "Em Seguradoras, EAPCs, Capitalização ou Resseguradores - Finalística",
        "Em Seguradoras, EAPCs, Capitalização ou Resseguradores - Suporte",
        "Em Seguradoras, EAPCs, Capitalização ou Resseguradores - Controle Interno",
        "Em Seguradoras, EAPCs, Capitalização ou Resseguradores - Consultoria em Gestão de Riscos",
        "Em Seguradoras de Saúde, Bancos ou Outras Instituições Financeiras - Finalística",
        "Em Seguradoras de Saúde, Bancos ou Outras Instituições Financeiras - Suporte",
        "Em Seguradoras de Saúde, Bancos ou Outras Instituições Financeiras - Controle Interno",
        "Em Seguradoras de Saúde, Bancos ou Outras Instituições Financeiras - Consultoria em Gestão de Riscos",
        "Outros - Finalística",
        "Outros - Suporte",
        "Outros - Controle Interno",
        "Outros - Consultoria em Gestão de Riscos",
        "Em Seguradoras, EAPCs, Capitalização ou Resseguradores - Fiscalização",
        "Em Seguradoras de Saúde, Bancos ou Outras Instituições Financeiras - Fiscalização",
        "Outros - Fiscalização",
    };
    QList<std::pair<int, QString>> l;
    for (int i = 0; i < 16; ++i)
        l.append({i + 1, QStringLiteral("Questão 12 - Campo: ") + QString::fromUtf8(titulos[i]) + QStringLiteral(" (Registro: ")});
    return l;
}

// Built once, on the first call. The lambda turns UTF-8 literals into column titles. Only the
// question 12 and 13 rules are gated on PortaLocalizacao.
const std::vector<RegraTabela> &regrasTabela()
{
    const auto col = [](int n, const char *t) { return std::pair<int, QString>{n, QString::fromUtf8(t)}; };
    static const std::vector<RegraTabela> t = {
        {8439, 6, 333, false, Respondida::SimNao, "Questão 6", "Em Questionário Risco", true,
         {col(1, "Questão 6 - Campo: Nome do comitê/Comissão (Registro: "), col(2, "Questão 6 - Campo: Órgão (Registro: "),
          col(3, "Questão 6 - Campo: Função (Registro: "), col(4, "Questão 6 - Campo: Atividades (Registro: ")}},
        {8440, 12, 384, true, Respondida::Questao, "Questão 12", "Em Questionário Risco", false, colunasQuestao12()},
        {8444, 13, 387, true, Respondida::Questao, "Questão 13", "Em Questionário Risco", false,
         {col(1, "Questão 13 - Campo: Pessoa (Registro: "),
          col(2, "Questão 13 - Campo: a)  A carga horária cumprida em disciplinas dedicadas aos temas Gestão de Riscos, "
                 "Controles Internos ou Auditoria Interna em cursos/treinamentos realizados nos últimos 5 anos:   (Registro: "),
          col(3, "Questão 13 - Campo: b) A carga horária de participação em congressos ou seminários dedicados aos temas "
                 "Gestão de Riscos, Controles internos ou Auditoria Interna no último ano: (Registro: ")},
         Extra::Certificacoes},
        {8461, 8, 414, false, Respondida::Questao, "Questão 8 ", "Em Questionário Risco ", false,
         {col(1, "Questão 8 - Campo: Atividade (Registro: "), col(2, "Questão 8 - Campo: Localização (Registro: "),
          col(5, "Questão 8 - Campo: Empresa (Registro: ")}},
        {8473, 19, 426, false, Respondida::Questao, "Questão 19", "Em Questionário Risco", false,
         {col(1, "Questão 19 - Campo: Atividade (Registro: "),
          col(3, "Questão 19 - Campo: Descrição (destacar unidades e funções envolvidas): (Registro: ")},
         Extra::Frequencia},
        {8455, 22, 400, false, Respondida::Item, "Questão 22", "Em Questionário Risco", false,
         {col(1, "Questão 22 - Campo: Risco (Registro: "), col(2, "Questão 22 - Campo: Categoria (Registro: ")},
         Extra::Especificar148},
        {8457, 23, 403, false, Respondida::Item, "Questão 23", "Em Questionário Risco", false,
         {col(1, "Questão 23 - Campo: Processo (Registro: ")}},
        {8459, 24, 404, false, Respondida::SimNao, "Questão 24 ", "Em Questionário Risco ", true,
         {col(1, "Questão 24 - Campo: Tipo de Mudança (Registro: "), col(2, "Questão 24 - Campo: Descrição (Registro: "),
          col(3, "Questão 24 - Campo: Impacto Potencial (Registro: ")}},
    };
    return t;
}

using Linha = QMap<int, QList<QVariant>>;

void falta(TForm1 &f, const QString &titulo, int posicao)
{
    // For example, title "Questão 6 - Campo: Órgão (Registro: " with position 2 reports "Questão 6
    // - Campo: Órgão (Registro: 2)".
    ReportaQuestao(f, titulo + QString::number(posicao) + QLatin1Char(')'), kObrigatorio);
}

void verificaColuna(TForm1 &f, const Linha &linha, int coluna, const QString &titulo, int posicao)
{
    if (!Grade::preenchida(linha, coluna))
        falta(f, titulo, posicao);
}

// Question 13: at least one certification ticked, and the detail typed for
// each ticked one that asks for it.
void certificacoes(TForm1 &f, const Linha &linha, int posicao)
{
    // Checkbox columns, each paired with the title of the detail column that follows it. A tick in
    // column 4 requires column 5, and so on. Column 10 counts as a certification but has no detail
    // column.
    static const std::pair<int, const char *> especificacoes[] = {
        {4, "Questão 13 - Campo: Gestor de Riscos - Especificar: (Registro: "},
        {6, "Questão 13 - Campo: Auditoria - Especificar: (Registro: "},
        {8, "Questão 13 - Campo: Controles Internos - Especificar: (Registro: "},
        {10, nullptr},
    };
    bool alguma = false;
    // Every row of each checkbox cell is scanned, and only the exact text "S" counts as ticked.
    for (const auto &[coluna, titulo] : especificacoes)
        for (const QVariant &v : linha.value(coluna)) {
            if (texto(v) != QLatin1String("S"))
                continue;
            alguma = true;
            if (titulo)
                verificaColuna(f, linha, coluna + 1, QString::fromUtf8(titulo), posicao);
        }
    // With no tick in columns 4, 6, 8 or 10, the line gets one finding.
    if (!alguma)
        falta(f, QStringLiteral("Questão 13 - Campo: (c) As certificações (dentro do período de validade) que possui em: "),
              posicao);
}

// A code cell as a whole number, 0 when the cell is not filled.
int codigo(const Linha &linha, int coluna, int qstid, int tqtid)
{
    // Only the first row is converted, and Inteiro fails the rule on a non-integer text. A blank
    // cell and a stored code 0 both give 0.
    return Grade::preenchida(linha, coluna) ? Inteiro(linha.value(coluna).first(), qstid, tqtid) : 0;
}

void executaTabela(TForm1 &f, const RegraTabela &r)
{
    // For example, question 6 reads qstid 236.
    const int qstid = 230 + r.questao;
    if (r.portaLocalizacao && !PortaLocalizacao(f))
        return;
    // Picks the answered test named by r.respondida.
    const bool respondida = r.respondida == Respondida::SimNao ? SimNao(f, qstid).has_value()
        : r.respondida == Respondida::Questao                  ? TemQuestao(f, qstid)
                                                               : TemItem(f, qstid, r.tqtid);
    // An unanswered question gets one finding with the rule's own title and context, and no line
    // checks.
    if (!respondida) {
        ReportaQuestao(f, QString::fromUtf8(r.tituloNaoRespondida),
                       QStringLiteral("Questão %1 não foi preenchida").arg(r.questao),
                       QString::fromUtf8(r.contextoNaoRespondida));
        return;
    }
    // Anything other than exactly "S", including "s", which RespondeuSim would accept, or a
    // missing row, skips the line checks silently.
    if (r.exigeSim && SimNao(f, qstid).value_or(QString()) != QLatin1String("S"))
        return;
    // Only rule 8459: a yes answer without any row of the table's item is a single finding.
    if (r.regra == 8459 && !TemItem(f, qstid, r.tqtid)) {
        ReportaQuestao(f,
                       QStringLiteral("Questão 24: Campo: a) Assinale a(s) alternativa(s) que melhor descreve(m) essa(s) "
                                      "mudança(s), descrevendo-a(s) e indicando seu potencial impacto:"),
                       kObrigatorio);
        return;
    }
    const Grade g = LeGrade(f, qstid, r.tqtid);
    // Only rule 8439 reports an empty grid. The other rules simply check no lines.
    if (r.regra == 8439 && g.isEmpty()) {
        ReportaQuestao(f,
                       QStringLiteral("Questão 6 - Campo: a) Liste esses comitês/comissões prestando as informações adicionais "
                                      "requeridas"),
                       kObrigatorio);
        return;
    }
    int posicao = 0;
    // Positions count from 1 in ascending order of stored line numbers.
    for (const Linha &linha : g.linhas) {
        ++posicao;
        for (const auto &[coluna, titulo] : r.colunas) {
            verificaColuna(f, linha, coluna, titulo, posicao);
            // The frequency of question 19 sits between the activity and the description.
            if (r.extra == Extra::Frequencia && coluna == 1) {
                // The frequency check runs right after column 1, so its finding falls between the
                // column 1 and column 3 findings. Activity codes 197, 198 and 199 waive it.
                const int atividade = codigo(linha, 1, qstid, r.tqtid);
                if (atividade != 197 && atividade != 198 && atividade != 199)
                    verificaColuna(f, linha, 2, QStringLiteral("Questão 19 - Campo: Frequência Mínima(meses) (Registro: "),
                                   posicao);
            }
        }
        if (r.extra == Extra::Certificacoes)
            certificacoes(f, linha, posicao);
        // A first value of 148 in column 2 makes column 3 required.
        if (r.extra == Extra::Especificar148 && Grade::preenchida(linha, 2) && codigo(linha, 2, qstid, r.tqtid) == 148)
            verificaColuna(f, linha, 3, QStringLiteral("Questão 22 - Campo: Especificar (Registro: "), posicao);
    }
}

// Question 9: company, location and unit of the risk manager.
void regra8466(TForm1 &f)
{
    // Question 9 is qstid 239, by the same 230 + questao numbering.
    if (!TemQuestao(f, 239)) {
        ReportaQuestao(f, QStringLiteral("Questão 9 "), QStringLiteral("Questão 9 não foi preenchida"),
                       QStringLiteral("Em Questionário Risco "));
        return;
    }
    const std::pair<int, const char *> itens[] = {
        {337, "Questão 9 - Campo: Empresa "}, {429, "Questão 9 - Campo: Localização "}, {338, "Questão 9 - Campo: Unidade "}};
    for (const auto &[tqtid, titulo] : itens) {
        const std::optional<QVariant> v = PrimeiroValor(f, 239, tqtid);
        // Each item is checked on its own, so up to three findings. A missing row and a blank
        // value are reported alike.
        if (!v || texto(*v).trimmed().isEmpty())
            ReportaQuestao(f, QString::fromUtf8(titulo), kObrigatorio);
    }
}

// The highest line number of questions 22 and 23.
struct RegraLimite {
    // The rule number under which RegistraTabela files this entry.
    int regra;
    // limite is the highest allowed stored line number of the grid read from qstid and tqtid.
    int qstid, tqtid, limite;
    const char *titulo, *achado;
};

const std::vector<RegraLimite> &regrasLimite()
{
    static const std::vector<RegraLimite> t = {
        {8456, 252, 400, 10, "Questão 22 - Total de Riscos cadastrados: ", "Não é permitido o cadastramento de mais de 10 riscos"},
        {8458, 253, 403, 5, "Questão 23 - Total de Processos cadastrados: ",
         "Não é permitido o cadastramento de mais de 5 processos"},
    };
    return t;
}

void executaLimite(TForm1 &f, const RegraLimite &r)
{
    const Grade g = LeGrade(f, r.qstid, r.tqtid);
    if (g.isEmpty())
        return;
    const int maior = g.linhas.lastKey();
    if (maior > r.limite)
        ReportaQuestao(f, QString::fromUtf8(r.titulo) + QString::number(maior), QString::fromUtf8(r.achado));
}

} // namespace respostasobrigatorias

void RegistraRespostasObrigatorias()
{
    // Each table entry is registered under its own rule number, with its runner.
    RegistraTabela(respostasobrigatorias::regrasTabela(), respostasobrigatorias::executaTabela);
    RegistraRotina(8466, respostasobrigatorias::regra8466);
    RegistraTabela(respostasobrigatorias::regrasLimite(), respostasobrigatorias::executaLimite);
}

} // namespace qor::rules
