// Risk questionnaire, questions 16 and 21: the required cells of the policy
// lines and of the treatment strategies, which depend on the codes chosen in
// other cells of the same line.

#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"
#include "validation/Consulta.h"

#include <QSet>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace politicas {

using namespace questionario;
using validation::detail::texto;

// The finding text filed for every empty required cell of questions 16 and 21.
const QString kObrigatorio = QStringLiteral("Campo obrigatório não preenchido");
using Linha = QMap<int, QList<QVariant>>;

void exige(TForm1 &f, bool preenchida, const QString &campo, int p)
{
    if (!preenchida)
        ReportaQuestao(f, campo + QStringLiteral(" (Registro: %1)").arg(p), kObrigatorio);
}

// A list cell: it has rows and its last row is not blank.
bool listaPreenchida(const Linha &linha, int coluna)
{
    // value() yields an empty list for a missing column, so a column with no rows counts as empty.
    // Only the last row is tested: rows "41" and " " make the cell empty even though its first row
    // holds a code.
    const QList<QVariant> l = linha.value(coluna);
    return !l.isEmpty() && !texto(l.last()).trimmed().isEmpty();
}

// Question 16 is read as a grid of qstid 246, item 390. Activity and Scope are required on every
// line. Policy Items and Policy are required only when the scope's first value is not "25".
// Especificar is required whenever a listed item code appears, whatever the scope.
void regra8450(TForm1 &f)
{
    const Grade g = LeGrade(f, 246, 390);
    // An unanswered question yields this single finding and no line checks.
    if (g.isEmpty()) {
        ReportaQuestao(f, QStringLiteral("Questão 16"), QStringLiteral("Questão 16 não foi preenchida"));
        return;
    }
    // Policy item codes that require the Especificar cell (column 5); they are compared as text
    // against each row of column 3.
    static const QSet<QString> pedemEspecificacao{
        QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43"), QStringLiteral("53"), QStringLiteral("54"),
        QStringLiteral("64"), QStringLiteral("65"), QStringLiteral("86"), QStringLiteral("96"), QStringLiteral("97")};
    int p = 0;
    for (const Linha &linha : g.linhas) {
        ++p;
        exige(f, Grade::preenchida(linha, 1), QStringLiteral("Questão 16 - Campo: Atividade"), p);
        exige(f, Grade::preenchida(linha, 2), QStringLiteral("Questão 16 - Campo: Âmbito"), p);
        const bool ambito25 = Grade::primeiro(linha, 2) == QLatin1String("25");
        bool especifica = false;
        // Every row of column 3 is scanned, not only the first, so any one of several chosen items
        // can demand the specification.
        for (const QVariant &v : linha.value(3))
            especifica = especifica || pedemEspecificacao.contains(texto(v));
        // Scope "25" waives only columns 3 and 4. The Especificar check below still runs.
        if (!ambito25) {
            exige(f, listaPreenchida(linha, 3), QStringLiteral("Questão 16 - Campo: Itens da Política"), p);
            exige(f, Grade::preenchida(linha, 4), QStringLiteral("Questão 16 - Campo: Política"), p);
        }
        if (especifica)
            exige(f, Grade::preenchida(linha, 5), QStringLiteral("Questão 16 - Campo: Especificar"), p);
    }
}

// The treatment strategies of question 21 with their description and
// detail cells (column definition, line definition, column).
struct Celula {
    // The ids of one answer cell of question 251. A zero ctaid marks a strategy without such a
    // cell, which is what the empty `{}` entries of the table leave.
    int ctaid = 0, ltaid = 0, ncoluna = 0;
    bool existe() const { return ctaid != 0; }
};
struct Estrategia {
    const char *rotulo;
    Celula descricao, especificacao;
};

// Maps the strategy code chosen in column 2 of question 21 to the label used in findings and its
// description and detail cells. It is built once, on the first call. Only the entries with a
// nonempty second Celula have a detail cell. 143 has neither cell, so choosing it checks nothing
// more.
const QHash<int, Estrategia> &estrategias()
{
    static const QHash<int, Estrategia> t = {
        {124, {"Diversificação (operação em muitos ramos com características diversas)", {813, 1233, 23}, {}}},
        {125, {"Especialização (operacao em poucos ramos, mais estáveis)", {812, 1232, 22}, {}}},
        {126, {"Resseguro proporcional", {811, 1231, 21}, {}}},
        {127, {"Resseguro não proporcional", {810, 1230, 20}, {}}},
        {128, {"Cosseguro", {809, 1229, 19}, {}}},
        {129, {"Outros", {808, 1228, 18}, {709, 1211, 4}}},
        {130, {"Utilização de rating externos (agência classificadora)", {807, 1227, 17}, {}}},
        {131, {"Utilização de rating internos", {806, 1226, 16}, {}}},
        {132, {" Diversificação de aplicações", {805, 1225, 15}, {}}},
        {133, {"Securitização", {804, 1224, 14}, {}}},
        {134, {"Hedge (instrumentos derivativos)", {803, 1223, 13}, {}}},
        {135, {"Outros", {802, 1222, 12}, {814, 1234, 24}}},
        {136, {"ALM", {801, 1221, 11}, {}}},
        {137, {"Hedge (instrumentos derivativos) ", {800, 1220, 10}, {}}},
        {138, {"Diversificação de aplicações", {799, 1219, 9}, {}}},
        {139, {"Outros", {798, 1218, 8}, {815, 1235, 25}}},
        {140, {"Seguros de bens", {797, 1217, 7}, {}}},
        {141, {"Terceirização de funções", {796, 1216, 6}, {}}},
        {142, {"Outros", {794, 1215, 5}, {816, 1236, 26}}},
        {143, {"N/A", {}, {}}},
        {290, {"Habilitar campos para especificar a categoria e a estratégia", {850, 1270, 28}, {851, 1271, 29}}},
    };
    return t;
}

// Looks the cell up in question 251 by its ids and by the grid's stored line number, and takes the
// earliest row by resid. No row, or a blank value, counts as not filled.
bool celulaPreenchida(TForm1 &f, const Celula &c, int nlinha)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT TOP 1 R.resvalor FROM respostas R WHERE R.entcodigo = :ENTCODIGO AND "
                                                  "R.mrfmesano = :MES AND R.qstid = 251 AND R.ctaid = :CTA AND R.ltaid = :LTA AND "
                                                  "R.ncoluna = :COL AND R.nlinha = :LIN ORDER BY R.resid"),
                                {{QStringLiteral("CTA"), c.ctaid},
                                 {QStringLiteral("LTA"), c.ltaid},
                                 {QStringLiteral("COL"), c.ncoluna},
                                 {QStringLiteral("LIN"), nlinha}});
    return !r.isEmpty() && !texto(r.value(0, 0)).trimmed().isEmpty();
}

// Question 21 is read as a grid of qstid 251, item 397. Lines are checked in ascending order of
// their stored numbers.
void regra8453(TForm1 &f)
{
    const Grade g = LeGrade(f, 251, 397);
    if (g.isEmpty()) {
        ReportaQuestao(f, QStringLiteral("Questão 21"), QStringLiteral("Questão 21 não foi preenchida"));
        return;
    }
    int p = 0;
    for (auto it = g.linhas.cbegin(); it != g.linhas.cend(); ++it) {
        ++p;
        const Linha &linha = it.value();
        exige(f, Grade::preenchida(linha, 1), QStringLiteral("Questão 21 - Campo: Categoria"), p);
        // Any row of column 2 holding code "123" waives the requirement that the strategy list be
        // filled.
        bool dispensa = false;
        for (const QVariant &v : linha.value(2))
            dispensa = dispensa || texto(v) == QLatin1String("123");
        if (!dispensa)
            exige(f, listaPreenchida(linha, 2), QStringLiteral("Questão 21 - Campo: Estrategias de Tratamento"), p);
        // Each chosen strategy is checked on its own. Blank rows and codes missing from the table
        // are skipped. A text that is no whole number makes Inteiro fail the rule.
        for (const QVariant &v : linha.value(2)) {
            if (texto(v).trimmed().isEmpty())
                continue;
            const auto e = estrategias().constFind(Inteiro(v, 251, 397));
            if (e == estrategias().cend())
                continue;
            // The cell lookup uses it.key(), the stored line number, because the description cells
            // are stored under that line. The finding shows the position p.
            if (e->descricao.existe())
                exige(f, celulaPreenchida(f, e->descricao, it.key()),
                      QStringLiteral("Questão 21 - Campo: Descrição da Estratégia de tratamento: ") + QString::fromUtf8(e->rotulo), p);
            if (e->especificacao.existe())
                exige(f, celulaPreenchida(f, e->especificacao, it.key()),
                      QStringLiteral("Questão 21 - Campo: Especificar da Estratégia de tratamento: Outros"), p);
        }
    }
}

} // namespace politicas

// Binds each rule number to its routine.
void RegistraPoliticas()
{
    RegistraRotina(8450, politicas::regra8450);
    RegistraRotina(8453, politicas::regra8453);
}

} // namespace qor::rules
