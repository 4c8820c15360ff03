// Stored values of one quadro on the wrong side of zero, tested row by row:
// the DPVAT, local-reinsurer health and VGBL lines of the maps by line of
// business, the reinsurance groups, and the capitalisation fields that a
// plan's register rules out.

#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <vector>

namespace qor::rules {

namespace {

using validation::detail::texto;

// Chooses which companies a row applies to by comparing Empresa(f) with two fixed codes: Nenhuma
// runs for all, So* only for that code, Exceto* for all but it, and Nem03271Nem03093 for neither.
enum class PortaEmpresa { Nenhuma, So03271, Exceto03271, So03093, Exceto03093, Nem03271Nem03093 };

// One row is one rule over one quadro's value table. Rows of that table are chosen by the company
// gate, the line or group filter and the field filter, and each chosen row whose value meets falha
// against zero is reported.
struct RegraLinhas {
    int regra;
    PortaEmpresa porta;
    const char *tabela;
    int quaId;
    // Each entry is split after its second character, so "0588" matches graCodigo '05' and
    // ramCodigo '88'. A non-empty list needs a table with both columns, since the filter names
    // them.
    QStringList ramos;     // gracodigo + ramcodigo; empty: every line or group
    // exceto only takes effect when campos is non-empty. With no fields there is no field filter
    // at all, so every field of the quadro is tested, as in rows 8668, 8671, 8677 and 8678.
    bool exceto;           // the fields are the ones left out (none: every field)
    QList<int> campos;
    // Each label is put before the title and quadro number of every failing row, and all are
    // concatenated; rule 7994, with two labels, writes the title twice.
    QStringList rotulos;
    // The default Maior goes with the default operator, which says the value should equal zero.
    Comparacao falha = Comparacao::Maior;   // a stored value failing when compared with zero so
    QString operador = QStringLiteral("deveria ser igual a");
};

// An inclusive range of ids followed by the extras: faixa(12386, 12423, {12475}) gives 38
// consecutive ids and then 12475, 39 in all.
QList<int> faixa(int de, int ate, QList<int> mais = {})
{
    QList<int> l;
    for (int i = de; i <= ate; ++i)
        l << i;
    return l + mais;
}

// Labels shared by the rows below; each ends in "valor de " because the field title follows it
// directly.
const QString kDpvat = QStringLiteral("Ramo 0588 (DPVAT), valor de ");
const QString kSaude = QStringLiteral("Ramo 1285 (SAÚDE - RESSEGURADOR LOCAL), valor de ");
const QString kOpMaiorIgual = QStringLiteral("deveria ser maior ou igual a");
const QString kOpIgual = QStringLiteral("deveria ser igual a");

// The function-local static builds the table once, on the first call, and RegistraZeroSinal passes
// the whole table to RegistraTabela.
const std::vector<RegraLinhas> &regrasLinhas()
{
    static const std::vector<RegraLinhas> t = {
        {7985, PortaEmpresa::So03271, "ValoresMovRamos", 16, {QStringLiteral("0588")}, true,
         {12008, 12009, 12010, 12011, 12012, 12013, 12014, 12024, 12029, 12030, 12045}, {kDpvat}},
        {7986, PortaEmpresa::Nenhuma, "ValoresMovRamos", 17, {QStringLiteral("0588")}, true,
         {12104, 12105, 12110, 12111, 12113, 12114, 12122, 12123, 12125, 12127, 13475}, {kDpvat}},
        {7988, PortaEmpresa::So03271, "ValoresMovRamos", 20, {QStringLiteral("0588")}, true,
         {12180, 12181, 12182, 12183, 12184, 12187, 12188, 12191, 12192, 12193, 12194, 12195, 12196,
          12197, 12198, 12199, 12200, 12201, 12202, 12203, 12211, 12212, 12231, 12234, 12235},
         {kDpvat}},
        {7989, PortaEmpresa::Exceto03271, "ValoresMovRamos", 20, {QStringLiteral("0588")}, true,
         {12180, 12181, 12191, 12192, 12193, 12199, 12200, 12201, 12211, 12212, 12231, 12234, 12235}, {kDpvat}},
        {7990, PortaEmpresa::Exceto03271, "ValoresMovRamos", 16, {QStringLiteral("0588")}, true,
         {12008, 12009, 12010, 12023, 12030, 12045}, {kDpvat}},
        {7991, PortaEmpresa::Nenhuma, "ValoresMovRamos", 21, {QStringLiteral("0588")}, true,
         {12275, 12285, 12286, 12287, 12310, 12311, 12312, 12319, 12320, 12321, 12329, 12330, 12331, 12332},
         {kDpvat}},
        {7992, PortaEmpresa::So03271, "ValoresMovRamos", 21, {QStringLiteral("0588")}, true,
         {12275, 12276, 12277, 12278, 12281, 12282, 12310, 12311, 12312, 12319, 12320, 12321, 12329, 12330,
          12331, 12332},
         {kDpvat}},
        {7993, PortaEmpresa::Nenhuma, "ValoresMovRamos", 20, {QStringLiteral("1285")}, false, {12181, 12216},
         {kSaude}},
        {7994, PortaEmpresa::Nenhuma, "ValoresMovRamos", 372, {QStringLiteral("1285"), QStringLiteral("0588")}, false,
         faixa(12386, 12423, {12475}), {kSaude, kDpvat}},
        {7995, PortaEmpresa::Nenhuma, "ValoresMovRamos", 372,
         {QStringLiteral("0992"), QStringLiteral("0994"), QStringLiteral("1392")}, false, {12386},
         {QStringLiteral("Ramo 0992 (VGBL/VAGP/VRSA/VGI Individual), valor de "),
          QStringLiteral("Ramo 0994 (VGBL/VAGP/VRSA/VGI), valor de "),
          QStringLiteral("Ramo 1392 (VGBL/VAGP/VRGP/VRSA/VGI), valor de ")}},
        {8522, PortaEmpresa::Nenhuma, "ValoresMovRamos", 22, {}, false, faixa(12489, 12497),
         {QStringLiteral("Valor dos campos ")}, Comparacao::Menor, kOpMaiorIgual},
        {8523, PortaEmpresa::Nenhuma, "ValoresResMovGrupos", 375, {}, false, faixa(12506, 12514),
         {QStringLiteral("Quadro 8R  valor de ")}, Comparacao::Menor, kOpMaiorIgual},
        {8524, PortaEmpresa::Nenhuma, "ValoresResMovGrupos", 373, {}, false, {12438, 12439, 12440},
         {QStringLiteral("Quadro 4R, valor de ")}, Comparacao::Diferente, kOpIgual},
        {8268, PortaEmpresa::Nenhuma, "ValoresMovRamos", 372, {}, false, {12401, 12402, 12403},
         {QStringLiteral("(Q4) Para todos os ramos, a(s) linha(s): Outros, Redutores e Não Redutores")}, Comparacao::Diferente,
         kOpIgual},
        {8668, PortaEmpresa::Nem03271Nem03093, "ValoresMovRamos", 16, {QStringLiteral("0588")}, true, {}, {kDpvat}},
        {8669, PortaEmpresa::So03093, "ValoresMovRamos", 16, {QStringLiteral("0588")}, true,
         {12008, 12009, 12010, 12011, 12012, 12013, 12014, 12024, 12029, 12030, 12045}, {kDpvat}},
        {8671, PortaEmpresa::Exceto03093, "ValoresMovRamos", 17, {QStringLiteral("0588")}, true, {}, {kDpvat}},
        {8672, PortaEmpresa::So03093, "ValoresMovRamos", 17, {QStringLiteral("0588")}, true,
         {12104, 12105, 12107, 12110, 12111, 12113, 12114, 12122, 12123, 12125, 12127, 13475}, {kDpvat}},
        {8676, PortaEmpresa::So03093, "ValoresMovRamos", 20, {QStringLiteral("0588")}, true,
         {12181, 12182, 12183, 12184, 12187, 12188, 12196, 12197, 12198, 12207, 12208, 12209, 12211, 12212, 12213,
          12214, 12231, 12234, 12235, 13448, 13449},
         {kDpvat}},
        {8677, PortaEmpresa::Nem03271Nem03093, "ValoresMovRamos", 20, {QStringLiteral("0588")}, true, {}, {kDpvat}},
        {8678, PortaEmpresa::Exceto03093, "ValoresMovRamos", 21, {QStringLiteral("0588")}, true, {}, {kDpvat}},
        {8679, PortaEmpresa::So03093, "ValoresMovRamos", 21, {QStringLiteral("0588")}, true,
         {12275, 12276, 12277, 12278, 12281, 12282, 12291, 12292, 12293, 12294, 12295, 12296, 12310, 12311, 12312,
          12314, 12319, 12320, 12321, 12329, 12330, 12331, 12332, 13451, 13452, 13453, 13454},
         {kDpvat}},
        {8680, PortaEmpresa::Nenhuma, "ValoresProvTec", 33, {}, false, {7359}, {QStringLiteral("Valor de ")}},
    };
    return t;
}

// A rule that ties stored values of a plan-linked quadro to the plan register. condicaoPlano is an
// SQL predicate on alias p, inserted verbatim; a listed field with a failing value for a plan that
// meets the predicate is reported.
struct RegraPlano {
    int regra;
    const char *tabela;
    int quaId;
    const char *condicaoPlano;
    QList<int> campos;
    // rotulo1 comes before the field title, and rotulo2 comes between it and the title's
    // repetition, so the operand reads as one sentence about the same field.
    QString rotulo1, rotulo2;
};

const std::vector<RegraPlano> &regrasPlano()
{
    const QString semPrevisao = QStringLiteral("\"Sem Previsão\"");
    static const std::vector<RegraPlano> t = {
        {8011, "Valoresprovtit", 204, "p.plnContObrigatoria = 0", {12790, 12791},
         QStringLiteral(" Se o campo (Cadastro de Planos de Capitalização) Contemplação Obrigatória não for preenchido , valor de "),
         QStringLiteral("então a(s) linha(s) (Q101) Arrecadação Acumulada - Premiação Instantânea e Sorteios Realizados "
                        "Acumulados - Premiação Instantânea do mesmo plano, valor de ")},
        {8012, "Valoresprovtit", 204, "p.plnPremInstatanea = 0", {12788, 12789},
         QStringLiteral(" Se o campo (Cadastro de Planos de Capitalização) Premiação Instantânea  não for preenchido, valor de "),
         QStringLiteral("então a(s) linha(s) (Q101) Arrecadação Acumulada - Premiação Instantânea e Sorteios Realizados "
                        "Acumulados - Premiação Instantânea do mesmo plano , valor de ")},
        {8013, "ValoresMovimentoTitulos", 384, "p.tpbnid = 1", {12813, 12814, 12815},
         QStringLiteral(" Se o campo (Cadastro de Planos de Capitalização) Previsão de Bônus for preenchido com ")
             + semPrevisao + QStringLiteral(", valor de "),
         QStringLiteral("então a(s) linha(s) (Q101) Arrecadação para Bônus, Valor Transferido (PDB para PR) e Ajuste PDB "
                        "do mesmo plano , valor de ")},
        {8014, "Valoresprovtit", 204, "p.tpbnid IS NULL", {12782},
         QStringLiteral("se o campo (Cadastro de Planos de Capitalização) Previsão de Bônus for preenchido com ")
             + semPrevisao + QStringLiteral(", valor de "),
         QStringLiteral(" então a(s) linha(s) (Q55) Provisão para Distribuição de Bônus (PDB), valor de ")},
    };
    return t;
}

// The join shared by every query here: field catalogue b, validity v, quadro q and value table va.
// It keeps the fields of quadro :QUAID in force in :MES, with this company's values for that
// month. The queries here pass only QUAID, and each must alias its value table as va.
const QString kJuncaoCatalogo = QStringLiteral(
    "b.cmpID = v.cmpID AND b.cmpID = va.cmpID AND b.quaID = q.quaID AND b.quaID = :QUAID "
    "AND v.vgcInicioVigencia <= :MES AND v.vgcFimVigencia >= :MES "
    "AND va.entCodigo = :ENTCODIGO AND va.mrfMesAno = :MES");

QString filtroRamos(const QStringList &ramos)
{
    // "1 = 1" keeps the WHERE clause well formed when no line or group is filtered.
    if (ramos.isEmpty())
        return QStringLiteral("1 = 1");
    QStringList partes;
    for (const QString &r : ramos)
        partes << QStringLiteral("(va.graCodigo = '%1' AND va.ramCodigo = '%2')").arg(r.left(2), r.mid(2));
    // Parenthesised so the ORs stay apart from the surrounding ANDs: {"1285", "0588"} gives
    // ((va.graCodigo = '12' AND va.ramCodigo = '85') OR (va.graCodigo = '05' AND va.ramCodigo =
    // '88')).
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Fills the parts every report here shares: the stored value as the first operand and zero, shown
// as "Zero", as the second.
void preencheComum(TForm1 &f, const QString &operador, const QVariant &valor)
{
    f.Variaveis.ValorOp1 = valor;
    f.Variaveis.TextoOperador = operador;
    f.Variaveis.ValorOp2 = TextoZero();
    f.Variaveis.TextoOp2 = QStringLiteral("Zero");
}

void executaLinhas(TForm1 &f, const RegraLinhas &r)
{
    // Both flags are computed for every rule, and the switch returns before any query when the
    // gate excludes this company.
    const bool e03271 = Empresa(f) == QLatin1String("03271");
    const bool e03093 = Empresa(f) == QLatin1String("03093");
    switch (r.porta) {
    case PortaEmpresa::Nenhuma: break;
    case PortaEmpresa::So03271: if (!e03271) return; break;
    case PortaEmpresa::Exceto03271: if (e03271) return; break;
    case PortaEmpresa::So03093: if (!e03093) return; break;
    case PortaEmpresa::Exceto03093: if (e03093) return; break;
    case PortaEmpresa::Nem03271Nem03093: if (e03271 || e03093) return; break;
    }
    // With no fields there is no field filter, whatever exceto says. Otherwise, exceto true gives
    // "va.cmpID NOT IN (...)", while false leaves the word empty, giving "va.cmpID  IN (...)".
    const QString campos = r.campos.isEmpty() ? QStringLiteral("1 = 1")
                                              : QStringLiteral("va.cmpID %1 IN (%2)")
                                                    .arg(r.exceto ? QStringLiteral("NOT") : QString(), ListaIds(r.campos));
    // The four placeholders take the table, the shared join, the line filter and the field filter,
    // in that order.
    const QString sql = QStringLiteral("SELECT b.cmpTitulo, q.quaNum, va.cmpID, va.vdrValor FROM bib_DefCampos b, "
                                       "VigenciaCampos v, Quadros q, %1 va WHERE %2 AND %3 AND %4")
                            .arg(QLatin1String(r.tabela), kJuncaoCatalogo, filtroRamos(r.ramos), campos);
    const db::Rows linhas = Consulta(f, sql, {{QStringLiteral("QUAID"), r.quaId}});
    for (const auto &l : linhas.rows) {
        // A row is reported only when its value meets r.falha against zero; every other row is
        // skipped without a report.
        if (!ComparaValor(l.at(3), r.falha, 0))
            continue;
        QString t;
        // Labels and title are joined with no separator: two labels and a title T of quadro 4 give
        // "<label1>T (4)<label2>T (4)".
        for (const QString &rotulo : r.rotulos)
            t += rotulo + texto(l.at(0)) + QStringLiteral(" (") + texto(l.at(1)) + QLatin1Char(')');
        f.Variaveis.TextoOp1 = t;
        preencheComum(f, r.operador, l.at(3));
        // f.Variaveis is a member of the form and outlives each report, so the pivot fields are
        // overwritten here rather than keeping values from an earlier rule.
        f.Variaveis.Pivot = QStringLiteral(" ");
        f.Variaveis.TextoPivot = QStringLiteral(" ");
        Reporta(f);
    }
}

// Reinsurance groups: no negative (nor Null) value in the listed fields.
void regra7987(TForm1 &f)
{
    // The fields checked; the quadro is fixed at 328 by the QUAID bound below.
    const QList<int> campos{12131, 12132, 12133, 12134, 12135, 12137, 12138, 12139, 12140, 12141, 12142, 12143,
                            12144, 12145, 12146, 12147, 12148, 12149, 12150, 12151, 13480, 13633, 13634, 13635};
    // The join with GruposResseguros gives each row its group code and name; a row whose group is
    // missing from that table is dropped by the join.
    const db::Rows linhas = Consulta(
        f,
        QStringLiteral("SELECT b.cmpTitulo, q.quaNum, va.cmpID, va.vdrValor, va.grrCodigo, g.grrNome "
                       "FROM bib_DefCampos b, VigenciaCampos v, Quadros q, ValoresResMovGrupos va, GruposResseguros g "
                       "WHERE %1 AND g.grrCodigo = va.grrCodigo AND va.cmpID IN (%2)")
            .arg(kJuncaoCatalogo, ListaIds(campos)),
        {{QStringLiteral("QUAID"), 328}});
    for (const auto &l : linhas.rows) {
        if (!ComparaValor(l.at(3), Comparacao::Menor, 0))
            continue;
        f.Variaveis.TextoOp1 = texto(l.at(0)) + QStringLiteral(" (") + texto(l.at(1)) + QLatin1Char(')');
        preencheComum(f, QStringLiteral("deveria ser maior ou igual a"), l.at(3));
        // Unlike the table rules, the pivot is the group code, so reports of the same field in
        // different groups stay distinct.
        f.Variaveis.Pivot = texto(l.at(4));
        f.Variaveis.TextoPivot = QStringLiteral("(Para Grupo ") + texto(l.at(5)) + QLatin1Char(')');
        Reporta(f);
    }
}

// For each rule, one query runs over the value table joined with the plan register on company and
// plan code, and each row with a positive value is reported.
void executaPlano(TForm1 &f, const RegraPlano &r)
{
    // The plan register is the company's own: a plan of another company with
    // the same code says nothing about this one.
    const QString sql = QStringLiteral("SELECT DISTINCT b.cmpTitulo, q.quaNum, va.cmpID, va.vdrValor "
                                       "FROM bib_DefCampos b, VigenciaCampos v, Quadros q, %1 va, Planos p "
                                       "WHERE %2 AND p.entCodigo = va.entCodigo AND p.plnCodigo = va.plnCodigo "
                                       "AND %3 AND va.cmpID IN (%4)")
                            .arg(QLatin1String(r.tabela), kJuncaoCatalogo, QLatin1String(r.condicaoPlano),
                                 ListaIds(r.campos));
    // DISTINCT drops rows made identical by the join. Since no plan column is selected, two plans
    // with the same field and value also give a single row.
    const db::Rows linhas = Consulta(f, sql, {{QStringLiteral("QUAID"), r.quaId}});
    for (const auto &l : linhas.rows) {
        if (!ComparaValor(l.at(3), Comparacao::Maior, 0))
            continue;
        const QString campo = texto(l.at(0)) + QStringLiteral(" (") + texto(l.at(1)) + QLatin1Char(')');
        // The field text appears twice: once after rotulo1 for the register condition and once
        // after rotulo2 for the line that should be zero.
        f.Variaveis.TextoOp1 = r.rotulo1 + campo + r.rotulo2 + campo;
        preencheComum(f, QStringLiteral("deveria ser igual a"), l.at(3));
        f.Variaveis.Pivot = QStringLiteral(" ");
        f.Variaveis.TextoPivot = QStringLiteral(" ");
        Reporta(f);
    }
}

} // namespace

// Registers both tables with their shared executors and rule 7987 as its own routine; the tables
// are built here at the latest, by their first call.
void RegistraZeroSinal()
{
    RegistraTabela(regrasLinhas(), executaLinhas);
    RegistraRotina(7987, regra7987);
    RegistraTabela(regrasPlano(), executaPlano);
}

} // namespace qor::rules
