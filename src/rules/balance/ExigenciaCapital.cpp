// The capital requirement of an insurance company, reported as warnings
// among the validation results: adjusted equity, solvency margin, base
// capital, additional underwriting capital, minimum required capital, the
// requirement and the sufficiency or shortfall against it.
//
// The additional underwriting capital is the square root of two quadratic
// forms: the premiums of the last twelve months per cell (class of business
// and region) and the claims per class, each weighted by its factor and
// correlated by a matrix. Cells are keyed by class and region and the
// matrices are read in the order of their key column, so the result does not
// depend on the order in which the engine returns rows.

#include "platform/Connection.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <QMap>
#include <QSet>
#include <cmath>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace exigenciacapital {

using validation::detail::data;
using validation::detail::logico;
using validation::detail::texto;

// The lines whose group code followed by the line code never count.
const QSet<QString> &ramosExcluidos()
{
    // Built once on first call. Entries are the group code followed directly by the line code,
    // matching the concatenation tested when lines are summed. An excluded line drops out of both
    // premiums and claims.
    static const QSet<QString> s{QStringLiteral("0457"), QStringLiteral("1066"), QStringLiteral("0583"),
                                 QStringLiteral("1286"), QStringLiteral("1287"), QStringLiteral("0588"),
                                 QStringLiteral("0589"), QStringLiteral("0991"), QStringLiteral("0992"),
                                 QStringLiteral("0994")};
    return s;
}

// The region of the projected values by their region of operation.
QString regiaoOperacao(const QString &reg)
{
    // Trimmed text: a single digit 1 to 5 gives region "1", 6 or 8 gives "2", and 7 gives "3".
    // Anything else gives an empty region, which counts only if the premium factors list a cell
    // with an empty region.
    const QString r = reg.trimmed();
    if (r.size() == 1 && r.at(0) >= QLatin1Char('1') && r.at(0) <= QLatin1Char('5'))
        return QStringLiteral("1");
    if (r == QLatin1String("6") || r == QLatin1String("8"))
        return QStringLiteral("2");
    if (r == QLatin1String("7"))
        return QStringLiteral("3");
    return QString();
}

// The region of the stored premiums by state.
QString regiaoUf(const QString &uf)
{
    // SP gives "3" and the listed states give "2". Any other text, including empty or unknown
    // codes, falls through to "1".
    static const QSet<QString> sudeste{QStringLiteral("RJ"), QStringLiteral("ES"), QStringLiteral("MG"),
                                       QStringLiteral("PR"), QStringLiteral("SC"), QStringLiteral("RS")};
    const QString u = uf.trimmed().toUpper();
    if (u == QLatin1String("SP"))
        return QStringLiteral("3");
    return sudeste.contains(u) ? QStringLiteral("2") : QStringLiteral("1");
}

// A region flag of the registration: -1, "S", "true" and any other
// non-zero number count as set.
bool marcada(const QVariant &v)
{
    // Null or invalid values are false, and "N" in any case is false. "S" in any case is true.
    // Everything else goes to logico, so a number's truth decides.
    if (!v.isValid() || v.isNull())
        return false;
    const QString t = v.toString().trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        return false;
    if (t.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
        return true;
    return logico(v);
}

double capitalBase(TForm1 &f)
{
    // Amounts are indexed by the position of the flag column in the SELECT, so rgoRegiaoN adds
    // porRegiao[N-1].
    static const double porRegiao[8] = {120000, 120000, 180000, 180000, 600000, 2800000, 8800000, 1000000};
    const db::Rows r = Consulta(f, QStringLiteral("SELECT rgoRegiao1, rgoRegiao2, rgoRegiao3, rgoRegiao4, rgoRegiao5, "
                                                  "rgoRegiao6, rgoRegiao7, rgoRegiao8 FROM Regioes WHERE entCodigo = "
                                                  ":ENTCODIGO AND mrfMesAno = :MES ORDER BY rgoID"));
    // Starts from a fixed base, which is the whole result when the company has no region row. Only
    // the first row in rgoID order is read. Example: regions 1 and 6 flagged give 1200000 + 120000
    // + 2800000 = 4120000.
    double cb = 1200000;
    if (r.isEmpty())
        return cb;
    for (int i = 0; i < 8; ++i)
        if (marcada(r.value(0, i)))
            cb += porRegiao[i];
    return cb;
}

// The fields of the projection table of one group (0 premiums, 1 claims).
QList<int> camposProjetados(TForm1 &f, int grupamento)
{
    // Field ids come in ascending order. The caller passes 0 for the premium fields and 1 for the
    // claim fields.
    const db::Rows r = f.Conexao().select(QStringLiteral("SELECT cmpID FROM bib_DefCampos WHERE tabNome = "
                                                         "'ValoresSinPremProjetados' AND cmpGrupamento = :G ORDER BY cmpID"),
                                          {{QStringLiteral("G"), grupamento}});
    QList<int> l;
    for (const auto &linha : r.rows)
        l << validation::detail::inteiro(linha.at(0));
    return l;
}

using Chave = std::pair<QString, QString>;   // group, line

// The retained amounts of every line, by class-and-region cell (premiums)
// or by class (claims, region empty).
struct Montantes {
    // Both maps are ordered. operator[] in soma creates a missing entry at 0 before adding, so
    // several rows for the same line and cell accumulate.
    QMap<Chave, QMap<Chave, double>> porRamo;   // line -> (class, region) -> amount
    void soma(const Chave &ramo, const QString &classe, const QString &regiao, double v)
    {
        porRamo[ramo][{classe, regiao}] += v;
    }
};

// Sums the rows (group, line, class, region key, value) of a statement.
void acumula(const db::Rows &r, Montantes &m, QString (*regiao)(const QString &), const QSet<Chave> &seleciona,
             bool selecionados)
{
    // selecionados false keeps only lines outside seleciona, and true keeps only lines inside it.
    // The history calls pass false and the projection calls pass true with the same set, so no
    // line is counted from both sources.
    for (const auto &l : r.rows) {
        const Chave ramo{texto(l.at(0)).trimmed(), texto(l.at(1)).trimmed()};
        if (seleciona.contains(ramo) != selecionados)
            continue;
        // A null region function gives an empty region. That is the claims case, where cells are
        // keyed by class alone.
        const QString reg = regiao ? regiao(texto(l.at(3))) : QString();
        m.soma(ramo, texto(l.at(2)).trimmed(), reg, NumeroOuZero(l.at(4)));
    }
}

// A correlation matrix: rows in the order of the key column, the first n
// value columns of each.
std::vector<std::vector<double>> matriz(TForm1 &f, const QString &tabela, int n)
{
    // ORDER BY 1 sorts rows by the key column, so row i is the i-th cell. Value columns start at
    // index 1. The table must have exactly n rows and at least n value columns, otherwise the rule
    // fails with ErroRegra.
    const db::Rows r = f.Conexao().select(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tabela));
    if (int(r.rows.size()) != n || (n > 0 && int(r.rows.front().size()) < n + 1))
        throw ErroRegra(QStringLiteral("A matriz de correlação %1 não tem %2 linhas e %2 colunas, como as células da "
                                       "tabela de fatores.")
                            .arg(tabela)
                            .arg(n));
    std::vector<std::vector<double>> m(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i][j] = NumeroOuZero(r.rows.at(i).at(j + 1));
    return m;
}

// Computes the sum of m[k][l]·x[k]·x[l], that is xᵀMx. m must be at least x.size() square, which
// matriz guarantees by sizing it to the same count. Example: x=(1,2), m=[[1,0.5],[0.5,1]] gives
// 1+1+1+4 = 7.
double formaQuadratica(const std::vector<std::vector<double>> &m, const std::vector<double> &x)
{
    double s = 0;
    for (size_t k = 0; k < x.size(); ++k)
        for (size_t l = 0; l < x.size(); ++l)
            s += m[k][l] * x[k] * x[l];
    return s;
}

bool modeloProprio(TForm1 &f)
{
    // Only the company's latest month with yes/no answers is consulted. With no answers the month
    // is invalid and the standard model applies.
    const db::Rows mes = f.Conexao().select(QStringLiteral("SELECT MAX(mrfMesAno) FROM RespostasSimNao WHERE entCodigo = :E"),
                                            {{QStringLiteral("E"), Empresa(f)}});
    const QDate ultimo = data(mes.value(0, 0));
    if (!ultimo.isValid())
        return false;
    const db::ParamList p{{QStringLiteral("E"), Empresa(f)}, {QStringLiteral("M"), ultimo}};
    // True only when the trimmed answer to question q in that month is exactly "S".
    auto simNao = [&](int q) {
        return texto(f.Conexao()
                         .select(QStringLiteral("SELECT RsnSimNao FROM RespostasSimNao WHERE entCodigo = :E AND mrfMesAno = :M "
                                                "AND qstid = :Q"),
                                 p + db::ParamList{{QStringLiteral("Q"), q}})
                         .value(0, 0))
                   .trimmed()
            == QLatin1String("S");
    };
    // The own model needs yes to both questions 77 and 78. It also needs the first answer of
    // question 78, type 111, in resid order, to be "1".
    if (!simNao(77) || !simNao(78))
        return false;
    const db::Rows r = f.Conexao().select(QStringLiteral("SELECT resvalor FROM Respostas WHERE entCodigo = :E AND mrfMesAno = :M "
                                                         "AND qstid = 78 AND tqtid = 111 ORDER BY resid"),
                                          p);
    return !r.isEmpty() && texto(r.value(0, 0)).trimmed() == QLatin1String("1");
}

double balanco(TForm1 &f, int cmp)
{
    // One balance-sheet field of the month with plan situation 'N'. Only the first row's value is
    // taken.
    return NumeroOuZero(Consulta(f, QStringLiteral("SELECT vdrValor FROM ValoresBalanDemon WHERE entCodigo = :ENTCODIGO AND "
                                                   "mrfMesAno = :MES AND valSituPlano = 'N' AND cmpID = :C"),
                                 {{QStringLiteral("C"), cmp}})
                            .value(0, 0));
}

double capitalAdicional(TForm1 &f)
{
    const QDate m = Mes(f);
    // The cells of the premium factors and the classes of the claims factors.
    QList<Chave> celulas;
    {
        // The sorted class-and-region pairs fix the index of each premium cell in pr.
        // Matriz1Anexo3, read in key order, must line up with this order.
        const db::Rows r = f.Conexao().select(QStringLiteral("SELECT DISTINCT claCodigo, apreRegAtuacao FROM AnexoPremio ORDER BY "
                                                             "claCodigo, apreRegAtuacao"));
        for (const auto &l : r.rows)
            celulas << Chave{texto(l.at(0)).trimmed(), texto(l.at(1)).trimmed()};
    }
    QList<QString> classes;
    {
        // The sorted classes fix the claims indices in sn, to match Matriz2Anexo3 in key order.
        const db::Rows r = f.Conexao().select(QStringLiteral("SELECT DISTINCT claCodigo FROM AnexoPremio ORDER BY claCodigo"));
        for (const auto &l : r.rows)
            classes << texto(l.at(0)).trimmed();
    }

    // Which lines are projected this month, and their projection end.
    QHash<Chave, QDate> fimProjecao;
    {
        const db::Rows r = Consulta(f, QStringLiteral("SELECT graCodigo, ramCodigo, sppDataInicio FROM SinPremProjetadosDataInicio "
                                                      "WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES"));
        for (const auto &l : r.rows) {
            // Rows without a valid start date are ignored. The projection covers the start month
            // and the eleven after it. Example: a start on day 15 of month 3 gives a window from
            // month 3 through month 2 of the next year.
            const QDate d = data(l.at(2));
            if (!d.isValid())
                continue;
            const QDate inicio(d.year(), d.month(), 1);
            const QDate fim = inicio.addMonths(11);
            if (m >= inicio && m <= fim)
                fimProjecao.insert({texto(l.at(0)).trimmed(), texto(l.at(1)).trimmed()}, fim);
        }
    }
    // Only the keys are needed as the filter that splits lines between history and projection.
    QSet<Chave> projetados;
    for (auto it = fimProjecao.cbegin(); it != fimProjecao.cend(); ++it)
        projetados.insert(it.key());

    const QList<int> premiosProj = camposProjetados(f, 0);
    const QList<int> sinistrosProj = camposProjetados(f, 1);
    // History covers the twelve months before the month validated, from m−12 to m−1 inclusive.
    const db::ParamList janela{{QStringLiteral("DE"), m.addMonths(-12)}, {QStringLiteral("ATE"), m.addMonths(-1)}};

    // Premiums are keyed by class and the region of their state (regiaoUf). Claims select an empty
    // region column and pass no region function, so they are keyed by class alone.
    Montantes premios, sinistros;
    // Stored history: the twelve months before the month.
    acumula(Consulta(f, QStringLiteral("SELECT V.graCodigo, V.ramCodigo, C.claCodigo, V.ufSigla, SUM(V.vdrValor) FROM "
                                       "ValoresDistRegRamo V INNER JOIN ClassesNegocio C ON C.graCodigo = V.graCodigo AND "
                                       "C.ramCodigo = V.ramCodigo WHERE V.entCodigo = :ENTCODIGO AND V.cmpID IN (1701, 7292) "
                                       "AND V.mrfMesAno >= :DE AND V.mrfMesAno <= :ATE GROUP BY V.graCodigo, V.ramCodigo, "
                                       "C.claCodigo, V.ufSigla"),
                     janela),
            premios, regiaoUf, projetados, false);
    acumula(Consulta(f, QStringLiteral("SELECT V.graCodigo, V.ramCodigo, C.claCodigo, '', SUM(V.vdrValor) FROM "
                                       "ValoresMovRamos V INNER JOIN ClassesNegocio C ON C.graCodigo = V.graCodigo AND "
                                       "C.ramCodigo = V.ramCodigo WHERE V.entCodigo = :ENTCODIGO AND V.cmpID IN (6035, 6951) "
                                       "AND V.mrfMesAno >= :DE AND V.mrfMesAno <= :ATE GROUP BY V.graCodigo, V.ramCodigo, "
                                       "C.claCodigo"),
                     janela),
            sinistros, nullptr, projetados, false);
    // Projected values of the month, for the lines in their projection.
    if (!projetados.isEmpty()) {
        // Projected values come from the validated month only, not the twelve-month window, and
        // only for projected lines. An empty field list skips the query, which also avoids an
        // empty IN list.
        auto projetado = [&](const QList<int> &campos, Montantes &destino, QString (*regiao)(const QString &)) {
            if (campos.isEmpty())
                return;
            acumula(Consulta(f, QStringLiteral("SELECT V.graCodigo, V.ramCodigo, C.claCodigo, V.RegOperacao, SUM(V.sppValor) "
                                               "FROM ValoresSinPremProjetados V INNER JOIN ClassesNegocio C ON C.graCodigo = "
                                               "V.graCodigo AND C.ramCodigo = V.ramCodigo WHERE V.entCodigo = :ENTCODIGO AND "
                                               "V.mrfMesAno = :MES AND V.cmpID IN (%1) GROUP BY V.graCodigo, V.ramCodigo, "
                                               "C.claCodigo, V.RegOperacao")
                                    .arg(ListaIds(campos))),
                    destino, regiao, projetados, true);
        };
        projetado(premiosProj, premios, regiaoOperacao);
        projetado(sinistrosProj, sinistros, nullptr);
    }

    // Only the lines of the line register count, in group order.
    std::vector<double> pr(celulas.size(), 0.0), sn(classes.size(), 0.0);
    // Only lines listed in RamosSeguros are summed, so amounts of unregistered lines are dropped,
    // as are the excluded combinations.
    const db::Rows ramos = f.Conexao().select(QStringLiteral("SELECT graCodigo, ramCodigo FROM RamosSeguros ORDER BY graCodigo, "
                                                             "ramCodigo"));
    for (const auto &l : ramos.rows) {
        const Chave ramo{texto(l.at(0)).trimmed(), texto(l.at(1)).trimmed()};
        if (ramosExcluidos().contains(ramo.first + ramo.second))
            continue;
        // Each vector slot takes the line's amount in that cell, or 0 when missing. Amounts in
        // cells that are not factor cells are ignored.
        const auto p = premios.porRamo.constFind(ramo);
        if (p != premios.porRamo.cend())
            for (int i = 0; i < celulas.size(); ++i)
                pr[i] += p->value(celulas.at(i), 0.0);
        const auto s = sinistros.porRamo.constFind(ramo);
        if (s != sinistros.porRamo.cend())
            for (int i = 0; i < classes.size(); ++i)
                sn[i] += s->value({classes.at(i), QString()}, 0.0);
    }

    // Factors by annex: own model 1 and 2, standard 4 and 5.
    const bool proprio = modeloProprio(f);
    // Premium factors come from annex 1 under the own model and annex 4 otherwise. A repeated cell
    // keeps the last row read, because QHash::insert replaces.
    QHash<Chave, double> fatorPremio;
    for (const auto &l : f.Conexao()
                             .select(QStringLiteral("SELECT claCodigo, apreRegAtuacao, apreFator FROM AnexoPremio WHERE "
                                                    "apreAnexo = :A"),
                                     {{QStringLiteral("A"), proprio ? QStringLiteral("1") : QStringLiteral("4")}})
                             .rows)
        fatorPremio.insert({texto(l.at(0)).trimmed(), texto(l.at(1)).trimmed()}, NumeroOuZero(l.at(2)));
    QHash<QString, double> fatorSinistro;
    for (const auto &l : f.Conexao()
                             .select(QStringLiteral("SELECT claCodigo, aproFator FROM AnexoProvisao WHERE aproAnexo = :A"),
                                     {{QStringLiteral("A"), proprio ? QStringLiteral("2") : QStringLiteral("5")}})
                             .rows)
        fatorSinistro.insert(texto(l.at(0)).trimmed(), NumeroOuZero(l.at(1)));
    // A cell or class with no factor is multiplied by 0, so it adds nothing to the quadratic form.
    for (int i = 0; i < celulas.size(); ++i)
        pr[i] *= fatorPremio.value(celulas.at(i), 0.0);
    for (int i = 0; i < classes.size(); ++i)
        sn[i] *= fatorSinistro.value(classes.at(i), 0.0);

    // Each matrix is read with the size of its vector, so a mismatch makes matriz throw and the
    // rule fail. Example: forms of 7 and 9 give sqrt(16) = 4. A non-positive sum yields 0 rather
    // than the square root of a negative.
    const double soma = formaQuadratica(matriz(f, QStringLiteral("Matriz1Anexo3"), int(celulas.size())), pr)
        + formaQuadratica(matriz(f, QStringLiteral("Matriz2Anexo3"), int(classes.size())), sn);
    return soma > 0 ? std::sqrt(soma) : 0.0;
}

void regra5998(TForm1 &f)
{
    // Runs only for companies whose prefix is '0'. Others produce no results.
    if (PrefixoEmpresa(f) != QLatin1Char('0'))
        return;
    const double cb = capitalBase(f);
    const double cas = capitalAdicional(f);
    const double cmr = cb + cas;
    const double ms = balanco(f, 1643);
    const double pla = balanco(f, 5047);
    // The requirement is the larger of the solvency margin and the minimum required capital.
    const double ec = ms > cmr ? ms : cmr;

    // Marks every result of this rule as a warning. The blank operator and pivot texts are set
    // once and shared by all reports below.
    f.Metodo.Warning = QStringLiteral("S");
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOperador = QStringLiteral(" ");
    v.Pivot = QStringLiteral(" ");
    v.TextoPivot = QStringLiteral(" ");
    v.TextoOp2 = QStringLiteral(" ");
    // Each call overwrites the first operand's text, the message and the value, then reports.
    // Results appear in call order.
    auto reporta = [&](const QString &texto, const QString &mensagem, double valor) {
        v.TextoOp1 = texto;
        v.Mensagem = mensagem;
        v.ValorOp1 = valor;
        Reporta(f);
    };
    reporta(QStringLiteral("Patrimônio Líquido Ajustado - PLA"), QStringLiteral("Valor relativo a Patrimônio Líquido Ajustado"), pla);
    reporta(QStringLiteral("Margem de Solvência - MS"), QStringLiteral("Valor relativo a Margem de Solvência."), ms);
    reporta(QStringLiteral("Capital Base - CB"),
            QStringLiteral("Q1 - Dados Cadastrais - Regiões : Valor relativo às autorizações de operação por região."), cb);
    reporta(QStringLiteral("Capital Adicional de Subscrição - CAS"),
            QStringLiteral("Resultado do cálculo do Capital Adicional de Subscrição"), cas);
    reporta(QStringLiteral("Capital Mínimo Requerido - CMR"),
            QStringLiteral("Soma do capital case com o capital adicional de subscrição: CMR = CB + CAS"), cmr);
    reporta(QStringLiteral("Exigência de Capital - EC"),
            QStringLiteral("Será o maior valor entre a margem de solvência (Q27) e o capital adicional de subscrição (CAS)"), ec);
    // A zero requirement stops before the ratio, which would divide by zero.
    if (ec == 0)
        return;
    // Example: pla 150 and ec 100 give razao 0.5, reported as 50 % sufficiency and 50 R$. pla 80
    // gives −0.2, reported as 20 % insufficiency, while the R$ line keeps its sign at −20.
    const double razao = (pla - ec) / ec;
    const bool suficiente = razao >= 0;
    reporta(suficiente ? QStringLiteral("Suficiência de capital (% da EC)") : QStringLiteral("Insuficiência de capital (% da EC)"),
            QString(), suficiente ? razao * 100 : -razao * 100);
    reporta(suficiente ? QStringLiteral("Suficiência de capital (R$)") : QStringLiteral("Insuficiência de capital (R$)"), QString(),
            pla - ec);
}

} // namespace exigenciacapital

void RegistraExigenciaCapital()
{
    // Binds regra5998 to rule number 5998.
    RegistraRotina(5998, exigenciacapital::regra5998);
}

} // namespace qor::rules
