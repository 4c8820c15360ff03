// Credit-risk counterparts of quadros 84 and 89: counterparts missing from
// the regulator's list, counterparts without values, and the credit totals
// against the balance-sheet lines that hold them.

#include "framework/Global.h"
#include "platform/Connection.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "rules/Relato.h"
#include "validation/Consulta.h"

#include <QMap>
#include <QSet>
#include <vector>

namespace qor::rules {

namespace {

using validation::detail::texto;

// Binds a rule number to the quadro it checks. quaId is the `:QUAID` parameter that picks the
// quadro's fields from bib_DefCampos. quadro is the label put into messages through `%1`.
// naoCadastrados, semValores, registradaInativa and registradaTipo run from tables of this type.
struct RegraQuadro {
    int regra;
    int quaId;
    const char *quadro;   // "84" or "89", as the messages name it
};

// Reports each counterpart code that appears in the month's rows for this quadro's fields with
// type code 3, 4, 7 or 2 but has no rssID in RessegZorpa. DISTINCT gives one report per code, and
// ORDER BY makes the reports come in ascending code order.
void naoCadastrados(TForm1 &f, const RegraQuadro &r)
{
    const db::Rows linhas = Consulta(
        f, QStringLiteral("SELECT DISTINCT V.rssid FROM ValoresCAcred1Ress V WHERE V.entCodigo = :ENTCODIGO AND "
                          "V.mrfMesAno = :MES AND V.cmpID IN (SELECT B.cmpID FROM bib_DefCampos B WHERE B.quaID = :QUAID) "
                          "AND V.merCodigoCap IN (3, 4, 7, 2) AND V.rssid NOT IN (SELECT R.rssID FROM RessegZorpa R) "
                          "ORDER BY V.rssid"),
        {{QStringLiteral("QUAID"), r.quaId}});
    // Each row sets the message fields again before Reporta, so every report carries only its own
    // counterpart code.
    for (const auto &l : linhas.rows) {
        validation::TVariaveis &v = f.Variaveis;
        v.Mensagem = QStringLiteral("Cada ressegurador/SSPE contraparte, que no campo \"Tipo Ressegurador/SSPE\" do quadro %1 "
                                    "não tenha sido informado como \"Não Cadastrado\"")
                         .arg(QLatin1String(r.quadro));
        v.TextoOp2 = QStringLiteral(" Tem que estar ativo e registrado como Ressegurador local, admitido, eventual ou SSPE junto "
                                    "à ZORPA");
        v.TextoOperador = QStringLiteral(" ");
        // Pivot holds the bare code as the key. TextoPivot wraps the same code in the text shown
        // to the user.
        v.Pivot = texto(l.at(0));
        v.TextoPivot = QStringLiteral("(Para Código do Ressegurador/SSPE: ") + texto(l.at(0)) + QLatin1Char(')');
        Reporta(f);
    }
}

// Lists each distinct pairing of type description, counterpart code and counterpart name, then
// sums that counterpart's values in the quadro. Only fields whose validity interval contains the
// month count, with both bounds inclusive. A pairing is reported when the sum is missing or
// exactly zero. The sum is filtered by code alone, not by type, so a code with several types gets
// the same sum on each of its rows. A zero or missing sum is then reported once per type.
void semValores(TForm1 &f, const RegraQuadro &r)
{
    const db::Rows linhas = Consulta(
        f, QStringLiteral("SELECT DISTINCT M.merDescricao, V.rssid, R.rssNome FROM (ValoresCAcred1Ress V INNER JOIN "
                          "MercadosCapAdi M ON M.merCodigoCap = V.merCodigoCap) LEFT JOIN RessegZorpa R ON R.rssID = V.rssid "
                          "WHERE V.entCodigo = :ENTCODIGO AND V.mrfMesAno = :MES AND V.cmpID IN (SELECT B.cmpID FROM "
                          "bib_DefCampos B WHERE B.quaID = :QUAID) ORDER BY M.merDescricao, R.rssNome, V.rssid"),
        {{QStringLiteral("QUAID"), r.quaId}});
    for (const auto &l : linhas.rows) {
        // Numero yields an optional, so a SUM with no rows to add can be told apart from a real
        // number.
        const std::optional<double> soma = Numero(
            Consulta(f,
                     QStringLiteral("SELECT SUM(V.vdrValor) FROM ValoresCAcred1Ress V WHERE V.entCodigo = :ENTCODIGO AND "
                                    "V.mrfMesAno = :MES AND V.rssid = :RSSID AND V.cmpID IN (SELECT B.cmpID FROM bib_DefCampos B, "
                                    "VigenciaCampos VC WHERE B.cmpID = VC.cmpID AND B.quaID = :QUAID AND VC.vgcInicioVigencia "
                                    "<= :MES AND VC.vgcFimVigencia >= :MES)"),
                     {{QStringLiteral("RSSID"), l.at(1)}, {QStringLiteral("QUAID"), r.quaId}})
                .value(0, 0));
        // Only a present, non-zero sum passes; a sum of 0.001 passes because the test is exact. A
        // missing sum and a zero sum both go on to a report.
        if (soma && *soma != 0)
            continue;
        validation::TVariaveis &v = f.Variaveis;
        v.Mensagem = QStringLiteral("Para cada ressegurador/SSPE contraparte, ao menos um dos campos do quadro %1 tem que ser "
                                    "diferente de Vazio e zero")
                         .arg(QLatin1String(r.quadro));
        v.TextoOp2 = QStringLiteral(" Vazio e de zero");
        v.TextoOperador = QStringLiteral(" ");
        v.Pivot = texto(l.at(1));
        // Counterpart code 0 stands for no particular counterpart (the type
        // alone): the key names the type only; any other code names the
        // counterpart too, empty when the regulator's list lacks it.
        if (NumeroOuZero(l.at(1)) == 0)
            v.TextoPivot = QStringLiteral("(Para Mercado: ") + texto(l.at(0)) + QStringLiteral(" )");
        else
            v.TextoPivot = QStringLiteral("(Para Mercado: ") + texto(l.at(0)) + QStringLiteral(", Ressegurador/SSPE: ")
                + texto(l.at(2)) + QStringLiteral(" )");
        Reporta(f);
    }
}

// ---- Totals against the balance sheet -------------------------------------

enum class Estilo { Arredondado, ComoSomado, Outros };

// One check of credit totals against balance-sheet totals. It names the credit field summed from
// ValoresCAcred1Ress, an optional second credit field from ValoresCACred1, and the balance fields.
// It also holds the display style, the operand order of the equality test and the message texts.
struct RegraTotal {
    int regra;
    int campoCredito;
    // executaTotal adds the second source only when this is non-zero; in the table only rule 8174
    // sets it.
    int campoCACred1;            // 0: none
    // cmpIDs summed from ValoresBalanDemon. Fields 5498 and 5501 also decide whether the test is
    // equality or "less or equal".
    QList<int> balanco;
    // Arredondado rounds both totals to two decimals before the comparison and the display. The
    // other two styles compare the raw sums and differ only in how the values are shown.
    Estilo estilo;
    // Used only when the equality test applies; the "<=" test always puts the credit total first.
    bool balancoPrimeiro;        // first value of the "=" test
    // texto1Igual is the first operand text under the equality test and texto1Menor the one under
    // "<="; texto2 describes the balance side.
    QString texto1Igual, texto1Menor, texto2;
};

// Each of these four lists contains 5498 and 5501, which executaTotal reads on their own to choose
// the test.
const QList<int> kBalancoSinistros{11286, 5498, 11145, 11146, 11147, 12516, 5501, 11172, 11173, 11174, 12518};
const QList<int> kBalancoOutros{11287, 5498, 11292, 5501};
const QList<int> kBalancoSinistrosAntigo{5498, 11145, 11146, 11147, 11148, 11172, 11173, 11174, 11175, 5501};
const QList<int> kBalancoSinistrosIbner{5498, 11145, 11146, 11147, 11286, 11172, 11173, 11174, 11293, 11288, 5501};

// The table is a function-local static, built on the first call. The QString locals are rebuilt on
// every call, but only the first call's values enter the table.
const std::vector<RegraTotal> &regrasTotais()
{
    const QString outros = QStringLiteral("Para a totalidade dos resseguradores/SSPEs contrapartes, a soma dos Outros créditos a "
                                          "recuperar");
    const QString sinistros84 = QStringLiteral("O Valor registrado no campo(02), Créditos referentes aos sinistros / benefícios a "
                                               "recuperar(Q84)");
    const QString comissoes84 = QStringLiteral("O Valor registrado no campo(03), Créditos referentes às comissões e outros "
                                               "créditos a recuperar (Q84)");
    const QString sinistros89 = QStringLiteral("Valor registrado no campo 02, Valor do total de sinistros a recuperar do "
                                               "resseguradors(Q89)");
    const QString ibner = QStringLiteral(
        "Valor de (+) Créditos de Resseguros mais o valor de (+) Benefícios Concedidos mais o valor de (+) Sinistros IBNR mais "
        "o valor de (+) Sinistros IBNER mais o valor de (+) Sinistros Pendentes de Pagamento mais o valor de (+) Sinistros "
        "Pagos mais o valor de (+) Benefícios Concedidos mais o valor de (+) Sinistros IBNR mais o valor de (+) Créditos de "
        "Resseguros mais o valor de (+) Sinistros IBNER mais o valor de (+) Sinistros Pendentes de Pagamento");
    const QString outrosQ22 = QStringLiteral("Valor de (+) Outros Créditos mais o valor de (+) Créditos de Resseguros mais o "
                                             "valor de (+) Outros Créditos mais o valor de (+) Créditos de Resseguros ");
    // Ten checks. Only 8174 adds a ValoresCACred1 field (7376), and only 8174 uses ComoSomado.
    static const std::vector<RegraTotal> t = {
        {8149, 7361, 0, kBalancoSinistros, Estilo::Arredondado, true,
         QStringLiteral("Para a totalidade dos resseguradores/SSPEs contrapartes, a soma dos Créditos referentes aos "
                        "sinistros/benefícios a recuperar"),
         QStringLiteral("Para a totalidade dos resseguradores contrapartes, a soma dos Créditos referentes aos "
                        "sinistros/benefícios a recuperar"),
         QStringLiteral(" Sinistros Pagos (circulante) + Créditos de resseguro (circul.) + Benefícios Concedidos (circul.) +  "
                        "Sinistros IBNR (circul.) + Sinistros Pendentes de Pagamento (circul.) + Provisão Despesas "
                        "Relacionadas (circul.) +  Créditos de resseguro (não-circul.) + Benefícios Concedidos (não-circul.) + "
                        "Sinistros IBNR (não-circul.) +  Sinistros Pendentes de Pagamento (não-circul.) + Provisão Despesas "
                        "Relacionadas (não-circul.) ")},
        {8150, 13239, 0, kBalancoOutros, Estilo::Arredondado, true, outros, outros,
         QStringLiteral("Outros créditos (circulante) + Créditos de resseguro (circulante) + Outros créditos (não-circulante) "
                        "+ Créditos de resseguro (não-circulante)")},
        {8174, 7389, 7376, kBalancoSinistros, Estilo::ComoSomado, false,
         QStringLiteral("Para a totalidade dos resseguradores/SSPE contrapartes, a soma dos Créditos referentes aos sinistros "
                        "a recuperar"),
         QStringLiteral("Para a totalidade dos resseguradores/SSPE contrapartes, a soma dos Créditos referentes aos sinistros "
                        "a recuperar"),
         QStringLiteral("Sinistros Pagos (circulante) + Créditos de resseguro (circul.) + Benefícios Concedidos (circul.) + "
                        "Sinistros IBNR (circul.) +  Sinistros Pendentes de Pagamento (circul.) + Provisão Despesas "
                        "Relacionadas (circul.) + Créditos de resseguro (não-circul.) + Benefícios Concedidos (não-circul.) + "
                        "Sinistros IBNR (não-circul.) + Sinistros Pendentes de Pagamento (não-circul.) + Provisão Despesas "
                        "Relacionadas (não-circul.)")},
        {8175, 13248, 0, kBalancoOutros, Estilo::Outros, false, outros, outros,
         QStringLiteral("Outros créditos (circulante) + Créditos de resseguros (circulante) + Outros créditos "
                        "(não-circulante) +  Créditos de resseguros (não-circulante) ")},
        // The earlier versions of the same checks, which the catalogue picks by month.
        {7010, 7361, 0, kBalancoSinistrosAntigo, Estilo::Arredondado, true, sinistros84, sinistros84,
         QStringLiteral("Soma dos campos referentes a totalidade dos resseguradores registrados no (Q22A)")},
        {7113, 7361, 0, kBalancoSinistrosIbner, Estilo::Arredondado, true, sinistros84, sinistros84, ibner},
        {7114, 7362, 0, kBalancoOutros, Estilo::Arredondado, true, comissoes84, comissoes84, outrosQ22},
        {7032, 7389, 0, kBalancoSinistrosAntigo, Estilo::Outros, false, sinistros89, sinistros89,
         QStringLiteral("Soma dos valores: \"Benefícios Concedidos, Sinistros IBNR, Sinistros Pendentes de Pagamento e "
                        "Sinistros Pagos\" registrados no campo (Q22A)")},
        {7116, 7389, 0, kBalancoSinistrosIbner, Estilo::Outros, false, sinistros89, sinistros89, ibner},
        {7117, 7390, 0, kBalancoOutros, Estilo::Outros, false,
         QStringLiteral("Valor registrado no campo 03, Créditos referentes às comissões e outros créditos a recuperar (Q89)"),
         QStringLiteral("Valor registrado no campo 03, Créditos referentes às comissões e outros créditos a recuperar (Q89)"),
         outrosQ22},
    };
    return t;
}

// The check does nothing when f.Mercado() returns 4. Otherwise it sums the credit side and the
// balance side, picks an equality or "<=" test from fields 5498 and 5501, and reports when the
// test fails.
void executaTotal(TForm1 &f, const RegraTotal &r)
{
    if (f.Mercado() == 4)
        return;
    // Kept optional so that Arredondado and Outros can show TextoZero() when the credit SUM gives
    // no number, as happens when no row matches.
    std::optional<double> credito = Numero(
        Consulta(f, QStringLiteral("SELECT SUM(vdrValor) FROM ValoresCAcred1Ress WHERE entCodigo = :ENTCODIGO AND "
                                   "mrfMesAno = :MES AND cmpID = :CAMPO"),
                 {{QStringLiteral("CAMPO"), r.campoCredito}})
            .value(0, 0));
    // A missing credit sum counts as 0 in the comparison.
    double totalCredito = credito.value_or(0.0);
    // Example for rule 8174: the sum of field 7389 in ValoresCAcred1Ress plus the sum of field
    // 7376 in ValoresCACred1. A NULL second sum adds 0.
    if (r.campoCACred1)
        totalCredito += NumeroOuZero(
            Consulta(f, QStringLiteral("SELECT SUM(vdrValor) FROM ValoresCACred1 WHERE entCodigo = :ENTCODIGO AND "
                                       "mrfMesAno = :MES AND cmpID = :CAMPO"),
                     {{QStringLiteral("CAMPO"), r.campoCACred1}})
                .value(0, 0));
    // Every catalogued balance field gives a row, with 0 when the month has no value.
    const db::Rows balanco = Consulta(
        f, QStringLiteral("SELECT B.cmpID, (SELECT SUM(IIF(V.vdrValor IS NULL, 0, V.vdrValor)) FROM ValoresBalanDemon V WHERE "
                          "V.entCodigo = :ENTCODIGO AND V.mrfMesAno = :MES AND V.cmpID = B.cmpID) AS SOMA FROM bib_DefCampos B "
                          "WHERE B.cmpID IN (%1)")
               .arg(ListaIds(r.balanco)));
    // Sums every returned balance row. A listed cmpID missing from bib_DefCampos gives no row and
    // adds nothing.
    double totalBalanco = 0;
    // These stay empty when their field returns no row, and an empty one rules out the equality
    // test.
    std::optional<double> s5498, s5501;
    for (const auto &l : balanco.rows) {
        const double s = NumeroOuZero(l.at(1));
        totalBalanco += s;
        const int id = int(NumeroOuZero(l.at(0)));
        if (id == 5498)
            s5498 = s;
        if (id == 5501)
            s5501 = s;
    }
    // The equality test applies only when rows for both 5498 and 5501 exist and both sum to
    // exactly 0; otherwise the test is "<=". Example: 5498 = 0 and 5501 = 120, so "<=" applies; a
    // credit total of 100 passes against a balance total of 150, and 200 fails.
    const bool semCreditoResseguro = s5498 && s5501 && *s5498 == 0 && *s5501 == 0;
    // Rounding happens before the comparison, so Arredondado rules compare and display the rounded
    // totals.
    if (r.estilo == Estilo::Arredondado) {
        totalCredito = Arredonda(totalCredito, 2);
        totalBalanco = Arredonda(totalBalanco, 2);
    }
    bool passa;
    // The tolerance argument here is the fixed value 3, not f.Metodo.Tolerancia as in
    // VariacaoResultado. balancoPrimeiro only swaps the operand order of the equality call.
    if (semCreditoResseguro)
        passa = r.balancoPrimeiro
            ? ComparaComTolerancia(0, QStringLiteral("="), totalBalanco, totalCredito, 3, Mes(f))
            : ComparaComTolerancia(0, QStringLiteral("="), totalCredito, totalBalanco, 3, Mes(f));
    else
        passa = ComparaComTolerancia(0, QStringLiteral("<="), totalCredito, totalBalanco, 3, Mes(f));
    // A passing check leaves Variaveis untouched and reports nothing.
    if (passa)
        return;
    validation::TVariaveis &v = f.Variaveis;
    // The operator text follows the same choice as the test, so the message names the comparison
    // that actually failed.
    v.TextoOperador = semCreditoResseguro ? QStringLiteral("deveria ser igual a") : QStringLiteral("deveria ser menor ou igual a");
    v.Pivot = QStringLiteral(" ");
    v.TextoPivot = QStringLiteral(" ");
    v.TextoOp1 = semCreditoResseguro ? r.texto1Igual : r.texto1Menor;
    v.TextoOp2 = r.texto2;
    // Picks the values shown for each style; TextoZero() takes the place of a value that is
    // missing or zero.
    switch (r.estilo) {
    case Estilo::Arredondado:
        // Arredondado shows TextoZero() when there is no credit sum. Otherwise it shows the
        // rounded total under the equality test and the unrounded raw credit sum under "<=".
        v.ValorOp1 = !credito ? QVariant(TextoZero()) : semCreditoResseguro ? QVariant(totalCredito) : QVariant(*credito);
        // A balance total that rounds to 0 shows as TextoZero() in this style.
        v.ValorOp2 = totalBalanco == 0 ? QVariant(TextoZero()) : QVariant(totalBalanco);
        break;
    case Estilo::ComoSomado:
        // ComoSomado shows the combined credit total, counting both sources, and shows TextoZero()
        // when it is exactly 0.
        v.ValorOp1 = totalCredito == 0 ? QVariant(TextoZero()) : QVariant(totalCredito);
        // Here TextoZero() appears only when the balance query returned no rows. Rows that sum to
        // 0 show the number 0.
        v.ValorOp2 = balanco.isEmpty() ? QVariant(TextoZero()) : QVariant(totalBalanco);
        break;
    case Estilo::Outros:
        // Outros shows only the first source's raw sum, with TextoZero() when that sum is missing.
        v.ValorOp1 = !credito ? QVariant(TextoZero()) : QVariant(*credito);
        v.ValorOp2 = balanco.isEmpty() ? QVariant(TextoZero()) : QVariant(totalBalanco);
        break;
    }
    Reporta(f);
}

// Quadro 84 is bib_DefCampos quaID 354 and quadro 89 is quaID 360. The same pairing appears in
// every table in this file.
const std::vector<RegraQuadro> &regrasNaoCadastrados()
{
    static const std::vector<RegraQuadro> t = {{8145, 354, "84"}, {8171, 360, "89"}};
    return t;
}

const std::vector<RegraQuadro> &regrasSemValores()
{
    static const std::vector<RegraQuadro> t = {{8146, 354, "84"}, {8172, 360, "89"}};
    return t;
}

// ---- Counterparts against the regulator's list in force --------------------

// The regulator's reinsurers: code and whether the month is within their
// validity. An empty start or end leaves that side open.
struct Ressegurador {
    // Trimmed, because registradaTipo and tipoIncompativel compare its start with a type prefix.
    QString codigo;
    // Defaults to false, so QHash::value for an rssID absent from the list yields a counterpart
    // that is not in force.
    bool vigente = false;
};

// Reads the whole of RessegZorpa on each call, keyed by rssID; if an rssID repeats, insert keeps
// the last row read. A counterpart is in force when the month lies between its start and end
// dates, both inclusive. Example: a start before the month and an empty end give true; an end
// before the month gives false.
QHash<int, Ressegurador> resseguradores(TForm1 &f)
{
    const db::Rows r = f.Conexao().select(QStringLiteral("SELECT rssID, rssCodigo, rssInicioVigencia, rssFimVigencia FROM RessegZorpa"));
    const QDate m = Mes(f);
    QHash<int, Ressegurador> h;
    for (const auto &l : r.rows) {
        const QDate inicio = validation::detail::data(l.at(2));
        const QDate fim = validation::detail::data(l.at(3));
        h.insert(int(NumeroOuZero(l.at(0))),
                 {texto(l.at(1)).trimmed(), (!inicio.isValid() || inicio <= m) && (!fim.isValid() || fim >= m)});
    }
    return h;
}

// The distinct counterparts of the quadro: code and type.
QList<std::pair<int, int>> contrapartes(TForm1 &f, int quaId)
{
    // One pair per distinct code and type, so a code stored under two types appears twice.
    // Ordering by code keeps a code's pairs together; callers that need one report per code track
    // the codes they have seen.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT DISTINCT V.rssid, V.merCodigoCap FROM ValoresCAcred1Ress V WHERE "
                                                  "V.entCodigo = :ENTCODIGO AND V.mrfMesAno = :MES AND V.cmpID IN (SELECT "
                                                  "B.cmpID FROM bib_DefCampos B WHERE B.quaID = :QUAID) ORDER BY V.rssid, "
                                                  "V.merCodigoCap"),
                                {{QStringLiteral("QUAID"), quaId}});
    QList<std::pair<int, int>> l;
    for (const auto &linha : r.rows)
        l.append({int(NumeroOuZero(linha.at(0))), int(NumeroOuZero(linha.at(1)))});
    return l;
}

// A rule that reports counterparts not in force, with the message given as UTF-8 text.
struct RegraAtivo {
    int regra;
    int quaId;
    const char *mensagem;
};

const std::vector<RegraAtivo> &regrasAtivos()
{
    static const std::vector<RegraAtivo> t = {{8648, 354, "Quadro 84 - Resseguradores e SSPEs"},
                                              {8649, 360, "Quadro 89 - Resseguradores e SSPEs"}};
    return t;
}

// Reports each counterpart code once when it is missing from RessegZorpa or not in force in the
// month, whatever its type. registradaInativa makes the same check but only for registered types.
void naoAtivos(TForm1 &f, const RegraAtivo &r)
{
    const QHash<int, Ressegurador> lista = resseguradores(f);
    QSet<int> vistos;
    for (const auto &[rssid, tipo] : contrapartes(f, r.quaId)) {
        // A code is marked as seen only when it is reported. A code in force is skipped on each of
        // its pairs, which gives the same result.
        if (vistos.contains(rssid) || lista.value(rssid).vigente)
            continue;
        vistos.insert(rssid);
        validation::TVariaveis &v = f.Variaveis;
        v.Mensagem = QString::fromUtf8(r.mensagem);
        v.TextoOp2 = QStringLiteral("O Ressegurador/SSPE indicado não está ativo ou não existe na tabela RessegZORPA");
        v.TextoOperador = QStringLiteral(" ");
        v.TextoPivot = QStringLiteral("Para ressegurador/SSPE(Rssid): ") + QString::number(rssid);
        Reporta(f);
    }
}

struct RegraTipo {
    int regra;
    int quaId;
    const char *mensagem;
    // The TextoOp2 used when a row's type code is absent from MercadosCapAdi.
    const char *tipoAusente;
    const char *especie;   // the kind word for a type not described as a reinsurer
};

const std::vector<RegraTipo> &regrasTipo()
{
    // Two rules: 8664 for quadro 84 and 8665 for quadro 89.
    static const std::vector<RegraTipo> t = {
        {8664, 354, "Quadro 84 - Resseguradores/SSPEs",
         "Código \"Tipo Ressegurador/SSPE\" deve ser igual a: \"Não Cadastrado\", \"Resseguradora local\", \"Resseguradora "
         "admitida\", \"Resseguradora eventual ou \"SSPE\".",
         "Resseguradora/SSPE "},
        {8665, 360, "Quadro 89 - Resseguradores//SSPEs",
         "Código \"Tipo Ressegurador/SSPE\" deve ser igual a: \"Não Cadastrado\", \"Resseguradora local\", \"Resseguradora "
         "admitida\", \"Resseguradora eventual\" ou \"SSPE\".",
         "Resseguradora "},
    };
    return t;
}

// A counterpart whose type and code do not agree: an unknown type, a code
// not in force, a code of another type's prefix, or type 0 ("not
// registered") with a code other than 540. The types are compared in code,
// so no stored value is written into a statement; without any type there is
// nothing to compare with and the rule says so.
void tipoIncompativel(TForm1 &f, const RegraTipo &r)
{
    // A type's description and its trimmed code prefix, read from MercadosCapAdi.
    struct Tipo {
        QString descricao, prefixo;
    };
    // Keyed by type code; a repeated code keeps the last row read.
    QMap<int, Tipo> tipos;
    for (const auto &l : f.Conexao().select(QStringLiteral("SELECT merCodigoCap, merDescricao, merPrefixo FROM MercadosCapAdi")).rows)
        tipos.insert(int(NumeroOuZero(l.at(0))), {texto(l.at(1)), texto(l.at(2)).trimmed()});
    const QList<std::pair<int, int>> pares = contrapartes(f, r.quaId);
    // With no counterparts, an empty type table raises no error and nothing is checked.
    if (tipos.isEmpty() && !pares.isEmpty())
        throw ErroRegra(QStringLiteral("A tabela de tipos de ressegurador/SSPE (MercadosCapAdi) está vazia: os tipos das "
                                       "contrapartes não podem ser conferidos."));
    const QHash<int, Ressegurador> lista = resseguradores(f);
    for (const auto &[rssid, tipo] : pares) {
        // Code 540 with type 0 is the accepted "not registered" pairing and is never reported.
        if (rssid == 540 && tipo == 0)
            continue;
        const auto t = tipos.constFind(tipo);
        const bool conhecido = t != tipos.cend();
        // The pair fails when its type is unknown, when its code is not in force or not listed, or
        // when type 0 comes with a code other than 540.
        bool incompativel = !conhecido || !lista.value(rssid).vigente || (tipo == 0 && rssid != 540);
        // The prefix test runs only for known non-zero types that passed the first tests. An empty
        // prefix fails, and the match ignores case. Example: prefix "L" accepts register code
        // "l12" and rejects "A7".
        if (!incompativel && tipo != 0) {
            const QString prefixo = t->prefixo;
            const auto rss = lista.constFind(rssid);
            incompativel = rss == lista.cend() || prefixo.isEmpty() || !rss->codigo.startsWith(prefixo, Qt::CaseInsensitive);
        }
        if (!incompativel)
            continue;
        validation::TVariaveis &v = f.Variaveis;
        v.Mensagem = QString::fromUtf8(r.mensagem);
        // Each failing pair is reported with no seen-set, so a code with two bad types gets two
        // reports.
        if (!conhecido) {
            v.TextoOp2 = QString::fromUtf8(r.tipoAusente);
        } else {
            // The kind word from the table is left out when the description already contains
            // "RESSEGURADORA" in any case.
            const QString especie = t->descricao.toUpper().contains(QLatin1String("RESSEGURADORA")) ? QString()
                                                                                                  : QString::fromUtf8(r.especie);
            // For a description "X" and a non-zero type, the text reads "...deve ser de uma "
            // followed by the kind word and "X ativa.". Type 0 instead says the counterpart is not
            // registered.
            const QString situacao = tipo != 0 ? t->descricao + QStringLiteral(" ativa.")
                                               : QStringLiteral("não cadastrada na ZORPA (rssid = 540)");
            v.TextoOp2 = QStringLiteral("Se \"Tipo Ressegurador/SSPE\" = \"") + t->descricao
                + QStringLiteral("\", então o campo \"Nome Ressegurador/SSPE\" deve ser de uma ") + especie + situacao;
        }
        v.TextoOperador = QStringLiteral(" deve respeitar a seguinte relação ");
        // The key puts the code and the type on two lines, separated by CRLF.
        v.TextoPivot = QStringLiteral("Para ressegurador/SSPE(Rssid): ") + QString::number(rssid) + QStringLiteral("\r\nmercodigoCap: ")
            + QString::number(tipo);
        Reporta(f);
    }
}

// ---- Counterparts of a registered type against the register ---------------

bool tipoRegistrado(const std::pair<int, int> &par)
{
    // True only for types 3, 4, 7 and 2, the same set naoCadastrados filters in SQL.
    const int tipo = par.second;
    return (tipo == 3 || tipo == 4 || tipo == 7 || tipo == 2) && !(par.first == 540 && tipo == 0);
}

const std::vector<RegraQuadro> &regrasRegistradasInativas()
{
    static const std::vector<RegraQuadro> t = {{8848, 360, "89"}, {8850, 354, "84"}};
    return t;
}

const std::vector<RegraQuadro> &regrasRegistradasTipo()
{
    static const std::vector<RegraQuadro> t = {{8849, 360, "89"}, {8851, 354, "84"}};
    return t;
}

// Counterparts of a registered type that are not in force in the month.
void registradaInativa(TForm1 &f, const RegraQuadro &r)
{
    // Reports each code once, and only when one of its pairs has a registered type and the code is
    // missing from the list or not in force.
    const QHash<int, Ressegurador> lista = resseguradores(f);
    QSet<int> vistos;
    for (const auto &par : contrapartes(f, r.quaId)) {
        if (!tipoRegistrado(par) || vistos.contains(par.first) || lista.value(par.first).vigente)
            continue;
        vistos.insert(par.first);
        // Relata receives the fields by name. The key is the bare code and the pivot is the
        // display text.
        Relata(f, {.operador = QStringLiteral(" "),
                   .texto2 = QStringLiteral(" Tem que estar ativo e registrado na ZORPA"),
                   .mensagem = QStringLiteral("Cada ressegurador/SSPE contraparte, que no campo \"Tipo Ressegurador/SSPE\" do "
                                              "quadro %1 não tenha sido informado como \"Não Cadastrado\"")
                                   .arg(QLatin1String(r.quadro)),
                   .pivot = QStringLiteral("(Para Código do Ressegurador/SSPE: %1)").arg(par.first),
                   .chave = QString::number(par.first)});
    }
}

// Counterparts in force whose rows name a type that does not agree with
// their register code; only types of the type table are reported.
void registradaTipo(TForm1 &f, const RegraQuadro &r)
{
    // Type code mapped to its trimmed prefix. Types absent from this map are skipped below, where
    // tipoIncompativel would report them.
    QHash<int, QString> prefixos;
    for (const auto &l : f.Conexao().select(QStringLiteral("SELECT merCodigoCap, merPrefixo FROM MercadosCapAdi")).rows)
        prefixos.insert(int(NumeroOuZero(l.at(0))), texto(l.at(1)).trimmed());
    const QHash<int, Ressegurador> lista = resseguradores(f);
    const QList<std::pair<int, int>> pares = contrapartes(f, r.quaId);
    // Holds the codes that have at least one registered-type pair and are in force. All pairs of
    // such a code are then checked, so for code 12 with pairs (12,3) and (12,5), both are tested
    // when types 3 and 5 are in the type table.
    QSet<int> emVigor;
    for (const auto &par : pares)
        if (tipoRegistrado(par) && lista.value(par.first).vigente)
            emVigor.insert(par.first);
    for (const auto &[rssid, tipo] : pares) {
        if (!emVigor.contains(rssid) || (rssid == 540 && tipo == 0) || !prefixos.contains(tipo))
            continue;
        const QString prefixo = prefixos.value(tipo);
        // Type 0 fails for any code but 540. Any other type fails when its prefix is empty or the
        // register code does not start with it, ignoring case.
        const bool falha = tipo == 0 ? rssid != 540
                                     : prefixo.isEmpty() || !lista.value(rssid).codigo.startsWith(prefixo, Qt::CaseInsensitive);
        if (!falha)
            continue;
        // Each failing pair is reported separately; the pivot gives the code and the type on two
        // lines.
        Relata(f, {.operador = QStringLiteral(" deve respeitar a seguinte relação "),
                   .texto2 = QStringLiteral("(Q%1) Se “Tipo Ressegurador/SSPE”= “Não Cadastrado”, então o campo “Nome Ressegurador/SSPE” "
                                    "não deve ser preenchido.  Se “Tipo Ressegurador/SSPE”= “Resseguradora local”, então o "
                                    "campo “Nome Ressegurador/SSPE” deve ser de uma resseguradora local. Se “Tipo "
                                    "Ressegurador/SSPE”= “Resseguradora admitida”,  então o campo “Nome Ressegurador/SSPE” deve "
                                    "ser de uma resseguradora admitida. Se “Tipo Ressegurador/SSPE”= “Resseguradora eventual”,  "
                                    "então o campo “Nome Ressegurador/SSPE” deve ser de uma resseguradora eventual. Se “Tipo "
                                    "Ressegurador/SSPE”= “SSPE”, então o campo “Nome Ressegurador/SSPE” deve ser de uma SSPE. ")
                                 .arg(QLatin1String(r.quadro)),
                   .mensagem = QStringLiteral("Quadro %1 - Resseguradores/SSPEs").arg(QLatin1String(r.quadro)),
                   .pivot = QStringLiteral("Para ressegurador/SSPE(Rssid): %1\r\nmercodigoCap: %2").arg(rssid).arg(tipo)});
    }
}

} // namespace

// Pairs each table of rules with the function that runs one of its rows.
void RegistraContrapartes()
{
    RegistraTabela(regrasNaoCadastrados(), naoCadastrados);
    RegistraTabela(regrasSemValores(), semValores);
    RegistraTabela(regrasTotais(), executaTotal);
    RegistraTabela(regrasAtivos(), naoAtivos);
    RegistraTabela(regrasTipo(), tipoIncompativel);
    RegistraTabela(regrasRegistradasInativas(), registradaInativa);
    RegistraTabela(regrasRegistradasTipo(), registradaTipo);
}

} // namespace qor::rules
