// Risk questionnaire, question 20 in its two layouts: the grid of
// measurement methodologies, one line per category of risk, and the plan to
// submit own methodologies.
// The cells are read once and checked in code; category codes are compared
// as the stored texts.

#include "platform/Connection.h"
#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"
#include "validation/Consulta.h"

#include <QMap>
#include <QSet>
#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace metodologias {

using namespace questionario;
using validation::detail::texto;

constexpr int kQuestao20 = 265;
constexpr int kGrade = 436;

QString celula(const QMap<int, QList<QVariant>> &linha, int coluna)
{
    return Grade::primeiro(linha, coluna);
}
bool vazia(const QMap<int, QList<QVariant>> &linha, int coluna)
{
    return !Grade::preenchida(linha, coluna);
}

const QString kObrigatorio = QStringLiteral("Campo obrigatório não preenchido");

// The two layouts of the grid: the codes that decide what each line must
// hold, and whether the predominantly quantitative lines say how they are used.
struct RegraGrade {
    int regra;
    int qstid, tqtid;
    QSet<QString> categoriasQuant;   // categories that allow item "a." to be yes
    QSet<QString> semQuantitativa, semQualitativa;
    QSet<QString> quantitativas;     // predominantly quantitative characterisations
    bool uso;
};

QSet<QString> codigos(std::initializer_list<int> l)
{
    QSet<QString> s;
    for (int c : l)
        s.insert(QString::number(c));
    return s;
}

const std::vector<RegraGrade> &regrasGrade()
{
    static const std::vector<RegraGrade> t = {
        {8661, kQuestao20, kGrade, codigos({293, 294, 295, 296}), codigos({299, 300, 307, 308, 312}), codigos({105, 309}),
         codigos({297, 301, 302, 303, 310}), true},
        {8451, 250, 392, codigos({98, 99, 100, 101}), codigos({102, 105, 106, 107, 114, 116}), codigos({105}),
         codigos({104, 111, 112, 113, 118}), false},
    };
    return t;
}

void executaGrade(TForm1 &f, const RegraGrade &r)
{
    const Grade g = LeGrade(f, r.qstid, r.tqtid);
    if (g.isEmpty()) {
        ReportaQuestao(f, QStringLiteral("Questão 20"), QStringLiteral("Questão 20 não foi preenchida"));
        return;
    }
    bool marcaCategoria = false, marcaQuantitativa = false;
    int n = 0;
    for (auto it = g.linhas.cbegin(); it != g.linhas.cend(); ++it) {
        ++n;
        const QMap<int, QList<QVariant>> &linha = it.value();
        const QString registro = QStringLiteral(" (Registro: %1)").arg(n);
        bool qualitativa = true, quantitativa = true, uso = false, descricaoUso = false;
        if (vazia(linha, 1))
            ReportaQuestao(f, QStringLiteral("Questão 20 - Campo: Categoria") + registro, kObrigatorio);
        else if (r.categoriasQuant.contains(celula(linha, 1)))
            marcaCategoria = true;
        if (vazia(linha, 2)) {
            ReportaQuestao(f, QStringLiteral("Questão 20 - Campo: Caracterização das metodologias") + registro, kObrigatorio);
        } else {
            const QString c = celula(linha, 2);
            quantitativa = !r.semQuantitativa.contains(c);
            qualitativa = !r.semQualitativa.contains(c);
            if (r.quantitativas.contains(c)) {
                marcaQuantitativa = true;
                uso = r.uso;
            }
        }
        auto descricao = [&](int coluna, bool exigida, const QString &campo) {
            const QString titulo = QStringLiteral("Questão 20 - Campo: ") + campo + registro;
            if (exigida && vazia(linha, coluna))
                ReportaQuestao(f, titulo, kObrigatorio);
            else if (!exigida && !vazia(linha, coluna))
                ReportaQuestao(f, titulo, QStringLiteral("Campo não deve ser preenchido"));
        };
        descricao(3, qualitativa, QStringLiteral("Descreva as metodologias qualitativas utilizadas"));
        descricao(4, quantitativa, QStringLiteral("Descreva as metodologias quantitativas utilizadas"));
        if (uso) {
            if (celula(linha, 5).trimmed() == QLatin1String("S"))
                descricaoUso = true;
            if (vazia(linha, 5))
                ReportaQuestao(f,
                               QStringLiteral("Questão 20 - Campo: Apenas em caso de metodologias predominantemente "
                                              "quantitativas, informar se estas são efetivamente utilizadas pela supervisionada "
                                              "em processo(s) de tomada de decisão:"),
                               kObrigatorio);
        }
        if (descricaoUso && vazia(linha, 6))
            ReportaQuestao(f,
                           QStringLiteral("Questão 20 - Campo: Apenas em caso de metodologias predominantemente quantitativas, "
                                          "descrever as finalidades e as formas como se dá o uso das metodologias quantitativas "
                                          "descritas acima em processo(s) de tomada de decisão:"),
                           kObrigatorio);
    }
    const QString tituloA = QStringLiteral(
        "Questão 20 - Campo: a. Está no planejamento da supervisionada submeter à aprovação da Zorpa, nos próximos três anos, "
        "suas metodologias próprias de qualificação de riscos a fim de que resultados sejam considerados pela Autarquia para "
        "apuração do CMR?");
    const std::optional<QString> a = SimNao(f, r.qstid);
    if (!a)
        ReportaQuestao(f, tituloA, kObrigatorio);
    else if (!(marcaCategoria && marcaQuantitativa) && *a == QLatin1String("S"))
        ReportaQuestao(f, tituloA,
                       QStringLiteral("Só preencher com Sim se houver alguma categoria de risco caracterizada como "
                                      "Predominantemente Quantitativa"));
}

// Every category in force for the company's market has a line. A category
// whose validity has no end stays in force.
void regra8662(TForm1 &f)
{
    const Grade g = LeGrade(f, kQuestao20, kGrade);
    if (g.isEmpty())
        return;
    QSet<QString> informadas;
    for (const auto &linha : g.linhas)
        for (const QVariant &v : linha.value(1))
            informadas.insert(texto(v));
    const db::Rows r = Consulta(f, QStringLiteral("SELECT D.dominioquestionarioid, D.valor FROM dominioquestionario D INNER JOIN "
                                                  "DominioQuestionarioMercado M ON M.dominioquestionarioid = "
                                                  "D.dominioquestionarioid WHERE D.descricao = 'Categoria20' AND "
                                                  "D.dominioquestionarioid <> 292 AND M.mercodigo = :MERCADO AND "
                                                  "M.inicioVigencia <= :MES AND (M.fimVigencia IS NULL OR M.fimVigencia >= :MES) "
                                                  "ORDER BY D.dominioquestionarioid"),
                                {{QStringLiteral("MERCADO"), QString::number(f.Mercado())}});
    for (const auto &l : r.rows)
        if (!informadas.contains(texto(l.at(0))))
            ReportaQuestao(f, QStringLiteral("Questão 20 - Campo: Categoria"),
                           QStringLiteral("Não foi informada a categoria ") + texto(l.at(1)));
}

// No two lines of the same category (by its text, in any letter case), but
// the category Outros. A category that is no whole number names no category.
void regra8663(TForm1 &f)
{
    QList<QVariant> codigos;
    for (const auto &linha : LeGrade(f, kQuestao20, kGrade).linhas)
        codigos += linha.value(1);
    CategoriasRepetidas(f, codigos, 292, false, kQuestao20, kGrade);
}

} // namespace metodologias

void RegistraMetodologias()
{
    RegistraTabela(metodologias::regrasGrade(), metodologias::executaGrade);
    RegistraRotina(8662, metodologias::regra8662);
    RegistraRotina(8663, metodologias::regra8663);
}

} // namespace qor::rules
