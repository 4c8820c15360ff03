// Risk questionnaire: the organograms of question 7, where the activities
// of question 8 take place and in which company, and the risk manager's
// place of question 9 matched by a monitoring activity of question 8.

#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"
#include "validation/Consulta.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace organogramas {

using namespace questionario;
using validation::detail::texto;

// Question 8 is read through its grid item 414; question 9 is read item by item.
constexpr int kQuestao8 = 238, kAtividades = 414;
constexpr int kQuestao9 = 239;
// These codes are compared as texts with cell values through texto(). regra8481 and regra8482
// compare 289 as a number.
const QString kNaHolding = QStringLiteral("285");
const QString kNA = QStringLiteral("289");

bool temOrganograma(TForm1 &f, const QString &tabela, const QString &tipos)
{
    // TOP 1 makes the query return one row at most. The result is only whether any row exists for
    // the entity and month with one of the listed types.
    return !Consulta(f, QStringLiteral("SELECT TOP 1 1 FROM %1 WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MES AND TPOID IN "
                                       "(%2)")
                            .arg(tabela, tipos))
                .rows.isEmpty();
}

// With no organogram of type 5 or 6, the question counts as unanswered and the rule stops.
// Otherwise type 5 is still required: if only type 6 exists, the second report is made.
void regra8460(TForm1 &f)
{
    if (!temOrganograma(f, QStringLiteral("UnidadesOrganogramas"), QStringLiteral("5, 6"))) {
        ReportaQuestao(f, QStringLiteral("Questão 7 "), QStringLiteral("Questão 7 não foi preenchida"),
                       QStringLiteral("Em Questionário Risco "));
        return;
    }
    if (!temOrganograma(f, QStringLiteral("UnidadesOrganogramas"), QStringLiteral("5")))
        ReportaQuestao(f, QStringLiteral("Questão 7"), QStringLiteral("O organograma da Supervisionada não foi informado"),
                       QStringLiteral("Em Questionário Risco "));
}

// A location of question 8 that needs an organogram.
struct RegraLocal {
    int regra;
    const char *local;
    const char *tipo;
    const char *titulo, *achado;
};

const std::vector<RegraLocal> &regrasLocal()
{
    // A location code in column 2 of question 8 paired with the organogram type it needs. Holding
    // 285 needs type 6, and 284 needs type 5.
    static const std::vector<RegraLocal> t = {
        {8462, "285", "6",
         "Questão 8 - Campo Localização: Na controladora, constituída no Brasil, que tem por objeto exclusivo a participação em "
         "supervisionadas (holding não operacional de seguros) ",
         "Não é possivel o preenchimento dessa Localização sem o Organograma da Holding "},
        {8463, "284", "5", "Questão 8 - Campo Localização: Na própria supervisionada ",
         "Não é possivel o preenchimento dessa Localização sem o Organograma da Empresa "},
    };
    return t;
}

void executaLocal(TForm1 &f, const RegraLocal &r)
{
    // The flag is raised by any cell of column 2 in any line. The `||` stops calling texto after
    // the first match.
    bool usado = false;
    for (const auto &linha : LeGrade(f, kQuestao8, kAtividades).linhas)
        for (const QVariant &v : linha.value(2))
            usado = usado || texto(v) == QLatin1String(r.local);
    // The organogram query runs only when the location is used.
    if (usado && !temOrganograma(f, QStringLiteral("RelacionamentosOrganogramas"), QLatin1String(r.tipo)))
        ReportaQuestao(f, QString::fromUtf8(r.titulo), QString::fromUtf8(r.achado));
}

bool localizada(const QMap<int, QList<QVariant>> &linha)
{
    // A line counts as located when any column 2 value is valid and not N/A. Lines with no value,
    // or with only N/A values, are skipped by regra8464.
    for (const QVariant &v : linha.value(2))
        if (v.isValid() && texto(v) != kNA)
            return true;
    return false;
}

// The company named for each located activity is in the person register.
void regra8464(TForm1 &f)
{
    // The person ids of the entity's month are read once into a set and checked against every
    // line.
    QSet<int> pessoas;
    for (const auto &l : Consulta(f, QStringLiteral("SELECT pesID FROM Pessoas WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES"))
                             .rows)
        pessoas.insert(int(NumeroOuZero(l.at(0))));
    int p = 0;
    for (const auto &linha : LeGrade(f, kQuestao8, kAtividades).linhas) {
        if (!localizada(linha))
            continue;
        ++p;
        bool fora = false;
        // Blank company cells are ignored. Any other cell whose number is not in the set marks the
        // line, which gets one report.
        for (const QVariant &v : linha.value(5))
            if (!texto(v).trimmed().isEmpty() && !pessoas.contains(Inteiro(v, kQuestao8, kAtividades)))
                fora = true;
        if (fora)
            ReportaQuestao(f, QStringLiteral("Questão 8 - Empresa"),
                           QStringLiteral("A pessoa informada não consta no cadastro de pessoas física/jurídica"),
                           QStringLiteral("Em Questionário Risco - (Registro: %1)").arg(p));
    }
}

// One company for every activity in the holding. Without a company on the
// first such line, the first company found is the reference.
void regra8480(TForm1 &f)
{
    std::optional<int> referencia;
    bool difere = false;
    for (const auto &linha : LeGrade(f, kQuestao8, 0).linhas) {
        bool naHolding = false;
        for (const QVariant &v : linha.value(2))
            naHolding = naHolding || texto(v) == kNaHolding;
        // Holding lines without a company neither set the reference nor differ from it. Companies
        // 7, 7, 9 give one report.
        if (!naHolding || linha.value(5).isEmpty())
            continue;
        const int empresa = Inteiro(linha.value(5).first(), kQuestao8, kAtividades);
        if (!referencia)
            referencia = empresa;
        else if (empresa != *referencia)
            difere = true;
    }
    if (difere)
        ReportaQuestao(f, QStringLiteral("Questão  8 - Campo: Empresa "),
                       QStringLiteral("Foi informada mais de uma empresa com a Localização Na controladora, constituída no "
                                      "Brasil, que tem por objeto exclusivo a participação em supervisionadas (holding não "
                                      "operacional de seguros)"));
}

// An activity located "not applicable" must not occur again.
void regra8481(TForm1 &f)
{
    // The activities of the AtividadeQ8 domain, by id, give the names shown in reports. Activities
    // outside this map are not judged.
    QHash<int, QString> lista;
    for (const auto &l : Consulta(f, QStringLiteral("SELECT dominioquestionarioid, valor FROM dominioquestionario WHERE descricao "
                                                    "= 'AtividadeQ8'"))
                             .rows)
        lista.insert(int(NumeroOuZero(l.at(0))), texto(l.at(1)));
    const db::Rows r = Consulta(f, QStringLiteral("SELECT R.nlinha, R.ncoluna, R.resvalor FROM respostas R WHERE R.entcodigo = "
                                                  ":ENTCODIGO AND R.mrfmesano = :MES AND R.qstid = :QST AND R.ctaid IN (829, 830) "
                                                  "ORDER BY R.resid"),
                                {{QStringLiteral("QST"), kQuestao8}});
    QMap<int, std::pair<std::optional<int>, std::optional<int>>> linhas;   // line -> activity, location
    for (const auto &l : r.rows) {
        // The operator[] creates an entry even for rows that are skipped next. A line whose cells
        // are all Null keeps an empty pair, which the check at 559 drops.
        auto &[atividade, local] = linhas[int(NumeroOuZero(l.at(0)))];
        const int coluna = int(NumeroOuZero(l.at(1)));
        if (l.at(2).isNull() || (coluna != 1 && coluna != 2))
            continue;
        const int valor = Inteiro(l.at(2), kQuestao8, kAtividades);
        // Rows are ordered by resid, so the first non-Null activity and location of a line are
        // kept and later ones are ignored.
        if (coluna == 1 && !atividade)
            atividade = valor;
        if (coluna == 2 && !local)
            local = valor;
    }
    QMap<int, std::pair<int, int>> contagem;   // activity -> N/A, other
    for (const auto &[atividade, local] : linhas) {
        if (!atividade || !lista.contains(*atividade))
            continue;
        auto &c = contagem[*atividade];
        (local && *local == 289 ? c.first : c.second) += 1;
    }
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it) {
        const auto [na, outras] = it.value();
        // One N/A plus any other occurrence is reported, and so are two N/A. A single N/A alone,
        // or other occurrences alone, pass.
        if ((na > 0 && outras > 0) || (na >= 2 && outras == 0))
            ReportaQuestao(f, QStringLiteral("Questão  8 - Campo: Localização "),
                           QStringLiteral("Se uma ocorrência da Atividade é registrada com a localização igual à N/A nenhuma "
                                          "outra ocorrência desta mesma Atividade pode ser informada. "),
                           QStringLiteral("Em Questionário Risco - Atividade: %1 - ").arg(it.key()) + lista.value(it.key()));
    }
}

// The greatest whole number of an item of question 9; nothing without a row.
std::optional<int> maiorNumero(TForm1 &f, int tqtid)
{
    std::optional<int> m;
    for (const QVariant &v : Valores(f, kQuestao9, tqtid)) {
        const int n = Inteiro(v, kQuestao9, tqtid);
        // For values 3, 8 and 5 the result is 8.
        m = m ? std::max(*m, n) : n;
    }
    return m;
}

// Question 9 matched by a monitoring activity (171) of question 8 in the
// same company, location and unit.
void regra8482(TForm1 &f)
{
    // -1 and 0 act as unknown values that the matching below accepts. Without question 9 they
    // stay, so the first monitoring line matches, and only the absence of every monitoring line is
    // reported.
    int empresa9 = -1, local9 = 0;
    QString unidade9;
    if (TemQuestao(f, kQuestao9)) {
        const std::optional<int> e = maiorNumero(f, 337), l = maiorNumero(f, 429);
        // A missing company or location aborts the rule with ErroRegra instead of a report.
        if (!e || !l)
            throw ErroRegra(QStringLiteral("A questão 9 do Questionário Risco não informa a empresa ou a localização do gestor de "
                                           "riscos."));
        empresa9 = *e;
        local9 = *l;
        // The unit is the greatest of the texts by QString order.
        for (const QVariant &v : Valores(f, kQuestao9, 338))
            unidade9 = std::max(unidade9, texto(v));
    }
    bool casa = false;
    // These are declared outside the loop. A monitoring line without a company, location or unit
    // keeps the values of the previous monitoring line.
    int empresa = -1, local = 0;
    QString unidade;
    for (const auto &linha : LeGrade(f, kQuestao8, 0).linhas) {
        bool monitoramento = false;
        for (const QVariant &v : linha.value(1))
            monitoramento = monitoramento || texto(v) == QLatin1String("171");
        if (!monitoramento)
            continue;
        if (!linha.value(5).isEmpty())
            empresa = Inteiro(linha.value(5).first(), kQuestao8, kAtividades);
        if (!linha.value(2).isEmpty())
            local = Inteiro(linha.value(2).first(), kQuestao8, kAtividades);
        // A location of 288 in question 9 makes every unit match.
        bool unidadeCasa = local9 == 288;
        for (const QVariant &v : linha.value(3)) {
            const QString t = texto(v);
            // Only the text after the first ']' is compared, in any letter case: "[12]Riscos"
            // gives "Riscos". A text without ']' is compared whole.
            const qsizetype fecha = t.indexOf(QLatin1Char(']'));
            unidade = fecha >= 0 ? t.mid(fecha + 1) : t;
            unidadeCasa = unidadeCasa || unidade.compare(unidade9, Qt::CaseInsensitive) == 0;
        }
        // A company of -1, and locations 0 and 289, on either side match anything. An empty unit
        // on either side does the same.
        const bool empresaOk = empresa == empresa9 || empresa9 == -1 || empresa == -1;
        const bool localOk = local == local9 || local9 == 0 || local9 == 289 || local == 0 || local == 289;
        const bool unidadeOk = unidadeCasa || unidade9.isEmpty() || unidade.isEmpty();
        if (empresaOk && localOk && unidadeOk) {
            casa = true;
            // The first matching monitoring line ends the search.
            break;
        }
    }
    if (!casa)
        ReportaQuestao(f, QStringLiteral("Questão 9"),
                       QStringLiteral("É necessário que haja ao menos uma atividade de Monitoramento da Estrutura de Gestão de "
                                      "Riscos na questão 8 preenchida com a mesma Localização e Empresa e Unidade informadas "
                                      "nessa questão 9."));
}

} // namespace organogramas

// Six checks are registered: five routines by number, plus one per entry of the location table,
// each run by executaLocal.
void RegistraOrganogramas()
{
    RegistraRotina(8460, organogramas::regra8460);
    RegistraTabela(organogramas::regrasLocal(), organogramas::executaLocal);
    RegistraRotina(8464, organogramas::regra8464);
    RegistraRotina(8480, organogramas::regra8480);
    RegistraRotina(8481, organogramas::regra8481);
    RegistraRotina(8482, organogramas::regra8482);
}

} // namespace qor::rules
