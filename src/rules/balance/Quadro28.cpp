// Quadro 28, the adjusted equity statement: lines that must be zero or keep
// a sign, the computed adjustment lines, the cross-checks with the technical
// provisions (Quadro 16) and the balance sheet (Quadro 22A) at the last
// semester close, and the urban real-estate excess.

#include "framework/Global.h"
#include "platform/Connection.h"
#include "rules/Regras.h"
#include "rules/values/SinalSql.h"

#include <vector>

namespace qor::rules {

namespace {

// Registers the checks of the adjusted equity statement, Quadro 28, for a form. A sign table flags
// lines that must be zero or keep a sign, and is run by the shared ExecutaSinal. Other rules
// cross-check lines against Quadro 16 or Quadro 22A at the last semester close, recompute
// adjustment lines from other Quadro 28 lines, and test the urban real-estate excess with SQL
// built at run time. Each check reads its values for the form's company and month, fills the
// form's Variaveis through comparaLinha (the real-estate table fills them directly) and calls
// Reporta when the two sides differ. The rule tables are function-local statics, built on first
// use and registered by RegistraQuadro28.
constexpr int kQ28 = 41;
// Quadro id passed to ConsultaCampo for the technical-provision reads; executaFechamento also
// picks the ValoresProvTec table by comparing against it.
constexpr int kQ16 = 33;
// Quadro id for the balance-sheet reads, which share the ValoresBalanDemon table with Quadro 28.
constexpr int kQ22A = 34;
const QString kBalanDemon = QStringLiteral("ValoresBalanDemon");
const QString kProvTec = QStringLiteral("ValoresProvTec");
// Operator text shown in every comparison report built here, including the real-estate table,
// which sets it itself.
const QString kIgual = QStringLiteral("deveria ser igual a");

// ---- Lines that must be zero or keep a sign --------------------------------

PortaRegra mercados(QList<int> m)
{
    // The market list is captured by value, so the returned gate keeps working after mercados
    // returns.
    return [m](const TForm1 &f) { return m.contains(f.Mercado()); };
}
PortaRegra prefixo2(bool deve)
{
    // Passes when the company prefix is '2' and deve is true, or when the prefix is anything else
    // and deve is false.
    return [deve](const TForm1 &f) { return (PrefixoEmpresa(f) == QLatin1Char('2')) == deve; };
}

// The vector is static and built only on the first call, so the helper lambdas below, which
// capture the local strings by reference, are used only during that first build.
const std::vector<RegraSinal> &regrasSinal()
{
    const QString maior = QStringLiteral("deveria ser maior do que");
    const QString maiorIgual = QStringLiteral("deveria ser maior ou igual a");
    const QString q28 = QStringLiteral("(Q28)");
    // Fills the fields shared by every sign rule here (the ValoresBalanDemon table, quadro kQ28,
    // keying by field, the "(Q28)" label); only the rule number, gate, fields, condition and
    // operator text vary.
    auto r = [&](int regra, PortaRegra porta, QList<int> campos, Condicao c, const QString &op) {
        return RegraSinal{regra, std::move(porta), "ValoresBalanDemon", kQ28, std::move(campos), c, ChaveSinal::Campo, q28, op};
    };
    // Same as r but sets zeroLiteral, which the table sets only for rules 8806 to 8808.
    auto rz = [&](int regra, PortaRegra porta, QList<int> campos, Condicao c, const QString &op) {
        RegraSinal x = r(regra, std::move(porta), std::move(campos), c, op);
        x.zeroLiteral = true;
        return x;
    };
    // Inclusive range from de to ate, skipping any value in fora; for example faixa(13696, 13725,
    // {13708}) yields 30 values minus one, 29 fields.
    auto faixa = [](int de, int ate, QList<int> fora = {}) {
        QList<int> l;
        for (int i = de; i <= ate; ++i)
            if (!fora.contains(i))
                l << i;
        return l;
    };
    // Rule 8805 joins two ranges, 13637..13644 (8 fields) and 13648..13694 (47 fields), into 55
    // fields checked for markets listed as 6.
    static const std::vector<RegraSinal> t = {
        r(8802, {}, {11073, 5041, 13312, 13199, 11076, 5044, 5045, 11077, 11078, 13313, 13200, 13539, 13671, 13198, 11074},
          Condicao::Positivo, QStringLiteral("deveria ser menor ou igual a")),
        r(8803, {},
          {13540, 13317, 13318, 13319, 13320, 13321, 13322, 13637, 13638, 13641, 13642, 13643, 13648, 13649, 13650, 13652,
           13653, 13654, 13655, 13656, 13658, 13659, 13662, 13663, 13664, 13665, 13666, 13668, 13669, 13670, 13673, 13674,
           13675, 13676, 13677, 13679, 13680, 13681, 13683, 13684, 13685, 13686, 13687, 13689, 13691, 13692, 13693, 13696,
           13697, 13698, 13699, 13700, 13701, 13702, 13703, 13704, 13705, 13709, 13710, 13711, 13713, 13716, 13717, 13718,
           13719, 13720, 13723, 13724, 13639},
          Condicao::Negativo, maiorIgual),
        r(8804, mercados({1, 2, 3}), faixa(13696, 13725, {13708}), Condicao::NaoZero, kIgual),
        r(8805, mercados({6}), faixa(13637, 13644) + faixa(13648, 13694), Condicao::NaoZero, kIgual),
        rz(8806, prefixo2(false), {13644}, Condicao::ZeroOuMenos, maior),
        rz(8807, prefixo2(true), {13705}, Condicao::ZeroOuMenos, maior),
        rz(8808, prefixo2(true), {13707}, Condicao::Negativo, maiorIgual),
        r(8487, mercados({1, 2, 3}),
          {13358, 13359, 13360, 13361, 13362, 13363, 13364, 13365, 13366, 13367, 13368, 13369, 13370, 13372, 13373, 13374,
           13375, 13376, 13489, 13490, 13377, 13378, 13379, 13380, 13381, 13382, 13383, 13384, 13385, 13386, 13387, 13388,
           13389, 13548, 13549, 13550},
          Condicao::NaoZero, kIgual),
        r(8488, mercados({6}),
          {13329, 13330, 13331, 13332, 13333, 13334, 13336, 13337, 13338, 13339, 13340, 13341, 13342, 13343, 13344, 13345,
           13346, 13347, 13348, 13349, 13350, 13351, 13352, 13353, 13354, 13355, 13356, 13487, 13488, 13551, 13552, 13553},
          Condicao::NaoZero, kIgual),
        r(8496, prefixo2(false), {13332}, Condicao::ZeroOuMenos, maior),
        r(8497, prefixo2(false), {13334}, Condicao::Negativo, maiorIgual),
        r(8498, prefixo2(true), {13368}, Condicao::ZeroOuMenos, maior),
        r(8499, prefixo2(true), {13370, 13489}, Condicao::Negativo, maiorIgual),
        r(8500, prefixo2(false), {13356}, Condicao::Negativo, maiorIgual),
        r(8501, prefixo2(true), {13389, 13490}, Condicao::Negativo, maiorIgual),
        r(8274, {},
          {13198, 11073, 5041, 13312, 11074, 11076, 13199, 5044, 5045, 11077, 11078, 13313, 13200, 13327, 13486},
          Condicao::Positivo, QStringLiteral("deveria ser menor ou igual a")),
        r(8303, {},
          {13311, 13314, 13317, 13318, 13319, 13320, 13321, 13322, 13326, 13330, 13331, 13332, 13333, 13334, 13336, 13337,
           13338, 13339, 13340, 13342, 13343, 13344, 13345, 13347, 13348, 13349, 13350, 13352, 13353, 13354, 13355, 13356,
           13358, 13359, 13360, 13361, 13362, 13363, 13364, 13365, 13366, 13367, 13368, 13370, 13369, 13372, 13373, 13374,
           13375, 13376, 13377, 13378, 13379, 13380, 13381, 13382, 13383, 13384, 13385, 13386, 13387, 13389, 13432, 13433,
           13434, 13435, 13436, 13437, 13438, 13439, 13440, 13441, 13442, 13443, 13444, 13445, 13487, 13488, 13489, 13490,
           13478, 13548, 13549, 13550, 13551, 13552, 13553},
          Condicao::Negativo, maiorIgual),
    };
    return t;
}

// ---- The line against its expected value ---------------------------------

// One Quadro 28 line of the reference month.
CampoMes linha(TForm1 &f, int cmpId)
{
    // Always reads ValoresBalanDemon at Mes(f), the reference month, never at the semester close.
    return ConsultaCampo(f, kQ28, cmpId, kBalanDemon, Mes(f));
}

// Fills the report of line S against the expected text and value and
// reports when the two texts differ beyond the rule's tolerance.
void comparaLinha(TForm1 &f, const CampoMes &s, const QString &valorS, const QString &texto2, const QString &valor2,
                  int chave)
{
    // Variaveis belongs to the form and every rule fills it again, so each field used by the
    // report is set here, including those cleared below, to keep text from an earlier rule out of
    // this report.
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp1 = QStringLiteral("(Q28) ") + s.Titulo;
    v.ValorOp1 = valorS;
    v.TextoOp2 = texto2;
    v.ValorOp2 = valor2;
    v.TextoOperador = kIgual;
    v.Mensagem = QString();
    // The pivot is the field id given by the caller, which is not always the line being checked
    // (shareBruto passes the gross line's id).
    v.Pivot = QString::number(chave);
    v.TextoPivot = QString();
    // The tolerance test works on the two formatted texts, so how each side was formatted
    // (thousands points, "0,00" for zero) takes part in the comparison.
    if (!IgualNaTolerancia(f, valorS, valor2))
        Reporta(f);
}

bool semFins(TForm1 &f)
{
    // Asks SemFinsLucrativos again on every call for the company and reference month; callers that
    // need it more than once store it in a local.
    return SemFinsLucrativos(&f.Conexao(), Empresa(f), Mes(f));
}

// Quadro 16 or Quadro 22A at the last semester close.
struct RegraFechamento {
    int regra;
    // The Quadro 28 line checked at the reference month.
    int linha;
    // kQ16 or kQ22A; it also picks the table the closing values are read from.
    int quaOutro;
    // Fields of the other quadro whose closing values are summed for the expected value.
    QList<int> campos;
    QString texto;       // empty: "(Q16) " + the one field's title
    bool semValorZero;   // "0,00" only when no value is stored (a stored zero is masked)
    int linha2 = 0;      // a second line added to the first
    // Quadro 16 keeps a value per plan situation: the newer rules take the
    // company's whole provision, both situations summed.
    bool somaSituacoes = false;
};

// Rows flagged semValorZero have exactly one field, since executaFechamento reads Stored only from
// the last field read. somaSituacoes is set only on Quadro 16 rows, which matches provisaoTotal
// querying ValoresProvTec alone.
const std::vector<RegraFechamento> &regrasFechamento()
{
    static const std::vector<RegraFechamento> t = {
        {8387, 13326, kQ16, {11678}, QString(), false},
        {8388, 13336, kQ16, {12519, 12527, 12563, 12578},
         QStringLiteral(" (Q16) Provisão de Prêmios Não Ganhos (PPNG) +  Provisão de Prêmios Não Ganhos (PPNG) +  Provisão de "
                        "Prêmios Não Ganhos (PPNG) +   Provisão de Prêmios Não Ganhos (PPNG) "),
         false},
        {8389, 13337, kQ22A, {11982, 11992},
         QStringLiteral("(Q22A) Diferimento - Vigência do Risco + Diferimento - Vigência do Risco "), false},
        {8390, 13339, kQ22A, {11300, 11301, 11304, 11305},
         QStringLiteral("(Q22A) Prêmios Diferidos - PPNG + Prêmios Diferidos - RVNE + Prêmios Diferidos - PPNG + Prêmios "
                        "Diferidos - RVNE "),
         false},
        {8391, 13342, kQ16, {3410, 12530, 12542, 12554, 12566, 6623},
         QStringLiteral("(Q16) Provisão Matemática de Benefícios a Conceder (PMBAC) + Provisão Matemática de Benefícios a "
                        "Conceder (PMBAC)  + Provisão Matemática de Benefícios a Conceder (PMBAC) + Provisão Matemática de "
                        "Benefícios a Conceder (PMBAC) +  Provisão Matemática de Benefícios a Conceder (PMBAC) + Provisão "
                        "Matemática de Benefícios a Conceder (PMBAC) "),
         false},
        {8392, 13344, kQ22A, {11144, 11171}, QStringLiteral("(Q22A) Benefícios a Conceder + Benefícios a Conceder "), false},
        {8393, 13347, kQ16, {3411, 12531, 12543, 12555, 12567, 6624},
         QStringLiteral("(Q16) Provisão Matemática de Benefícios Concedidos (PMBC) +   Provisão Matemática de Benefícios "
                        "Concedidos (PMBC) +   Provisão Matemática de Benefícios Concedidos (PMBC) +   Provisão Matemática "
                        "de Benefícios Concedidos (PMBC) +  Provisão Matemática de Benefícios Concedidos (PMBC) +   "
                        "Provisão Matemática de Benefícios Concedidos (PMBC) "),
         false},
        {8394, 13349, kQ22A, {11145, 11172}, QStringLiteral("(Q22A) Benefícios Concedidos + Benefícios Concedidos "), false},
        {8395, 13358, kQ16, {5073}, QString(), true},
        {8397, 13372, kQ16, {12574}, QString(), true},
        {8398, 13373, kQ16, {12575}, QString(), true},
        {8399, 13376, kQ16, {3443}, QString(), true},
        {8400, 13379, kQ16, {3444}, QString(), true},
        {8401, 13380, kQ16, {12576}, QString(), true},
        {8402, 13381, kQ16, {3447}, QString(), true},
        {8752, 13648, kQ16, {12519, 12527, 12563, 12578},
         QStringLiteral("(Q16) Provisão de Prêmios Não Ganhos (PPNG) +  Provisão de Prêmios Não Ganhos (PPNG) + Provisão de "
                        "Prêmios Não Ganhos (PPNG) + Provisão de Prêmios Não Ganhos (PPNG) "),
         false, 0, true},
        {8753, 13649, kQ22A, {11982, 11992},
         QStringLiteral("(Q22A) Diferimento - Vigência do Risco + Diferimento - Vigência do Risco "), false},
        {8757, 13654, kQ22A, {11300, 11301, 11304, 11305},
         QStringLiteral("(Q22A) Prêmios Diferidos - PPNG + Prêmios Diferidos - RVNE + Prêmios Diferidos - PPNG + Prêmios "
                        "Diferidos - RVNE "),
         false},
        {8760, 13658, kQ16, {3410, 12530, 12542, 12554, 12566, 6623},
         QStringLiteral("(Q16) Provisão Matemática de Benefícios a Conceder (PMBAC) + Provisão Matemática de Benefícios a "
                        "Conceder (PMBAC)  + Provisão Matemática de Benefícios a Conceder (PMBAC) + Provisão Matemática de "
                        "Benefícios a Conceder (PMBAC) +  Provisão Matemática de Benefícios a Conceder (PMBAC) + Provisão "
                        "Matemática de Benefícios a Conceder (PMBAC) "),
         false, 13668, true},
        {8764, 13664, kQ22A, {11144, 11171}, QStringLiteral("(Q22A) Benefícios a Conceder + Benefícios a Conceder "), false,
         13675},
        {8765, 13679, kQ16, {3411, 12531, 12543, 12555, 12567, 6624},
         QStringLiteral("(Q16) Provisão Matemática de Benefícios Concedidos (PMBC) +   Provisão Matemática de Benefícios "
                        "Concedidos (PMBC) +   Provisão Matemática de Benefícios Concedidos (PMBC) +   Provisão Matemática "
                        "de Benefícios Concedidos (PMBC) +  Provisão Matemática de Benefícios Concedidos (PMBC) +   "
                        "Provisão Matemática de Benefícios Concedidos (PMBC) "),
         false, 0, true},
        {8766, 13685, kQ22A, {11145, 11172}, QStringLiteral("(Q22A) Benefícios Concedidos + Benefícios Concedidos "), false},
        {8784, 13696, kQ16, {5073}, QString(), true, 0, true},
        {8790, 13709, kQ16, {12574}, QString(), true, 0, true},
        {8791, 13710, kQ16, {12575}, QString(), true, 0, true},
        {8793, 13713, kQ16, {3443}, QString(), true, 0, true},
        {8795, 13716, kQ16, {3444}, QString(), true, 0, true},
        {8796, 13717, kQ16, {12576}, QString(), true, 0, true},
        {8797, 13718, kQ16, {3447}, QString(), true, 0, true},
    };
    return t;
}

// A quadro 16 field at a month with the values of both plan situations
// summed (no value when none is stored).
CampoMes provisaoTotal(TForm1 &f, int cmp, const QDate &mes)
{
    // The first read supplies the title and CmpID; a CmpID of 0 means the field was not found and
    // the result is returned as it is.
    CampoMes c = ConsultaCampo(f, kQ16, cmp, kProvTec, mes);
    if (c.CmpID == 0)
        return c;
    // Sums over every row of the field for the company and month, whatever the plan situation, and
    // counts them.
    const db::Rows r = f.Conexao().select(QStringLiteral("SELECT SUM(vdrValor), COUNT(vdrValor) FROM ValoresProvTec WHERE "
                                                         "entCodigo = :E AND mrfMesAno = :M AND cmpID = :C"),
                                          {{QStringLiteral("E"), Empresa(f)}, {QStringLiteral("M"), mes}, {QStringLiteral("C"), cmp}});
    // A count of 0 leaves Stored empty, so "no row" stays apart from a stored zero; for rows of
    // 100 and 50, Stored becomes 150.
    c.Stored = NumeroOuZero(r.value(0, 1)) > 0 ? std::optional<double>(NumeroOuZero(r.value(0, 0))) : std::nullopt;
    return c;
}

void executaFechamento(TForm1 &f, const RegraFechamento &r)
{
    // The line and an optional second line are both read at the reference month; their values are
    // added and their titles joined with " + " for the report.
    CampoMes s = linha(f, r.linha);
    double valorS = s.valor();
    QString tituloS = s.Titulo;
    if (r.linha2) {
        const CampoMes s2 = linha(f, r.linha2);
        valorS += s2.valor();
        tituloS += QStringLiteral(" + ") + s2.Titulo;
    }
    s.Titulo = tituloS;
    // The other quadro is read at the close of the semester that FechamentoSemestre derives from
    // the reference month.
    const QDate fechamento = FechamentoSemestre(Mes(f));
    const QString tabela = r.quaOutro == kQ16 ? kProvTec : kBalanDemon;
    double soma = 0;
    // Holds the last field read, whose title and Stored value are used when the row has one field
    // and no fixed text.
    CampoMes unico;
    for (int c : r.campos) {
        unico = r.somaSituacoes ? provisaoTotal(f, c, fechamento) : ConsultaCampo(f, r.quaOutro, c, tabela, fechamento);
        soma += unico.valor();
    }
    // An empty text always gets the "(Q16) " prefix, which fits because every row with an empty
    // text reads Quadro 16.
    const QString texto2 = r.texto.isEmpty() ? QStringLiteral("(Q16) ") + unico.Titulo : r.texto;
    QString valor2;
    // The semValorZero branch uses the stored value, not soma, and formats it without thousands
    // points; otherwise the sum of all fields is formatted by TextoNumero.
    if (r.semValorZero)
        valor2 = unico.Stored ? TextoSemMilhar(*unico.Stored) : TextoZero();
    else
        valor2 = TextoNumero(soma);
    comparaLinha(f, s, TextoNumero(valorS), texto2, valor2, s.CmpID);
}

// Quadro 28 line 13547 against a quadro 28 line of the last semester close,
// chosen by market.
void fechamentoPorMercado(TForm1 &f, int outros, int capitalizacao)
{
    const CampoMes s = linha(f, 13547);
    const CampoMes h = ConsultaCampo(f, kQ28, f.Mercado() == 6 ? capitalizacao : outros, kBalanDemon,
                                     FechamentoSemestre(Mes(f)));
    comparaLinha(f, s, TextoNumero(s.valor()), QStringLiteral("(Q28) ") + h.Titulo, TextoNumero(h.valor()), s.CmpID);
}

// Real estate above 14% of the adjusted total assets.
void regra8386(TForm1 &f)
{
    const CampoMes s = linha(f, 13199);
    // Builds one SQL column as a signed sum of per-field subqueries; IIF turns a field with no
    // rows into 0, and the leading "0 " lets the first term start with its sign. Terms {1, 6464}
    // and {-1, 11194} give "(0 + (SELECT …6464) - (SELECT …11194)) AS Alfa".
    auto soma = [](const QList<std::pair<int, int>> &termos, const char *nome) {
        QStringList partes;
        for (const auto &[sinal, cmp] : termos)
            partes << QStringLiteral("%1 (SELECT IIF(SUM(vdrValor) IS NULL, 0, SUM(vdrValor)) FROM ValoresBalanDemon "
                                     "WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES AND cmpID = %2)")
                          .arg(sinal < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                          .arg(cmp);
        return QStringLiteral("(0 ") + partes.join(QLatin1Char(' ')) + QStringLiteral(") AS ") + QLatin1String(nome);
    };
    // Alfa is the real-estate amount: each field is added or subtracted by the sign in its pair.
    const QList<std::pair<int, int>> alfa{{1, 6464},  {1, 6466},  {-1, 11194}, {-1, 11309}, {1, 1507},  {-1, 11196},
                                          {-1, 6472}, {1, 6789},  {1, 6791},   {-1, 11154}, {-1, 11180}};
    // Beta adds every listed field with a plus sign; its 14% share is the limit the real estate is
    // held to.
    QList<std::pair<int, int>> beta;
    for (int c : {1039, 13198, 11073, 5041, 13311, 13312, 11074, 11076, 5044, 5045, 11077, 11078, 13313, 13200, 13314,
                  13539, 13540})
        beta << std::pair{1, c};
    const db::Rows r =
        Consulta(f, QStringLiteral("SELECT %1, %2 FROM CONSTS").arg(soma(alfa, "Alfa"), soma(beta, "Beta")));
    // Only the first row of the result is read.
    const double a = NumeroOuZero(r.value(0, 0));
    const double b = NumeroOuZero(r.value(0, 1));
    QString texto2 = QStringLiteral("Zero");
    QString valor2 = TextoZero();
    // The line must hold the excess as a negative value. With Alfa 200 and Beta 1000 the limit is
    // 140, so the expected value is -60; with Alfa 140 or less the expected value is zero.
    if (a > 0.14 * b) {
        texto2 = QStringLiteral(
            " (Q22A) Valor de \"Imóveis Urbanos não destinados ao uso próprio\",   menos o valor de \"(-) Redução ao valor "
            "recuperável - Imóveis Urbanos\",   menos o valor de \"(-) Depreciação - Imóveis Urbanos não destinados ao uso "
            "próprio\",   mais o valor de \"Imóveis de uso próprio\", menos o valor de \"(-) Redução ao valor recuperável - "
            "Imóveis\",   menos o valor de \"(-) Depreciação Imobiliária\",   mais o valor de \"Direitos Resultantes da "
            "Venda de Imóveis\",   menos o valor de \"(-) Redução ao valor recuperável - Direitos Resultantes da Venda de "
            "Imóveis\",   mais o valor de \"Direitos Resultantes da Venda de Imóveis\",   menos o valor de \"(-) Redução ao "
            "valor recuperável - Direitos Resultantes da Venda de Imóveis\",  que exceda o limite de 14% do \"Ativo Total "
            "Ajustado\" ");
        valor2 = FormataValor((a - 0.14 * b) * -1, QStringLiteral("#,##0.00"));
    }
    // A zero line is shown as TextoZero so it formats like the expected zero.
    const QString valorS = s.valor() == 0 ? TextoZero() : FormataValor(s.valor(), QStringLiteral("#,##0.00"));
    comparaLinha(f, s, valorS, texto2, valor2, s.CmpID);
}

// The positive part of the capital difference.
void regra8396(TForm1 &f)
{
    const CampoMes s = linha(f, 13369);
    const double d = linha(f, 13368).valor() - linha(f, 13367).valor();
    if (d > 0)
        comparaLinha(f, s, TextoNumero(s.valor()),
                     QStringLiteral("Maior valor entre zero e (Capital Mínimo Requerido (CMR) -  Capital Mínimo Requerido "
                                    "considerando o RM_F (CMR_F))"),
                     TextoSemMilhar(d), s.CmpID);
    else
        comparaLinha(f, s, TextoNumero(s.valor()), QStringLiteral("Zero"), TextoZero(), s.CmpID);
}

// ---- Computed adjustment lines --------------------------------------------

// A number text with "0,00" for zero, with or without thousands points.
QString textoValor(double v, bool milhar)
{
    // Zero always gives TextoZero, whatever milhar says.
    return v == 0 ? TextoZero() : milhar ? TextoComMilhar(v) : TextoSemMilhar(v);
}

// Share of the gross adjustment: the difference of two lines (55% for a
// non-profit company), or the gross line itself on the newer line 2.1.4
// (60%, amounts shown with thousands points).
void shareBruto(TForm1 &f, int linhaS, int bruto, int deduzida, int percentual, bool milhar)
{
    // Read once, since semFins queries again on every call.
    const bool sf = semFins(f);
    const CampoMes s = linha(f, linhaS);
    const CampoMes b = linha(f, bruto);
    const double d = b.valor() - (deduzida ? linha(f, deduzida).valor() : 0.0);
    const double e = sf ? percentual / 100.0 * d : d;
    // The zero test is on the rounded difference d, but the text shows the share e; for-profit
    // companies get 100% and e equals d. The pivot is the gross line's id, not the checked line's.
    comparaLinha(f, s, textoValor(s.valor(), milhar),
                 QStringLiteral("(Q28) %1% do valor bruto do ajuste (2.1.2 - 2.1.1)").arg(sf ? percentual : 100),
                 ArredondaPar(d) == 0 ? TextoZero() : milhar ? TextoComMilhar(e) : TextoSemMilhar(e), b.CmpID);
}

void shareNegativa(TForm1 &f, int linhaS, int percentual)
{
    const bool sf = semFins(f);
    const CampoMes s = linha(f, linhaS);
    // The base line is 13326. A base of zero makes the expected value 0 under that line's title;
    // any other base expects minus the share, for example -550 for a base of 1000 at 55% for a
    // non-profit company, or -1000 for anyone else.
    const CampoMes base = linha(f, 13326);
    const double a = base.valor();
    QString texto2;
    double e = 0;
    if (a == 0) {
        texto2 = QStringLiteral("(Q28) ") + base.Titulo;
    } else {
        texto2 = QStringLiteral("-%1% do valor do campo (Q28) ").arg(sf ? percentual : 100) + base.Titulo;
        e = sf ? -percentual / 100.0 * a : -a;
    }
    // The pivot is the base line's id.
    comparaLinha(f, s, TextoNumero(s.valor()), texto2, TextoNumero(e), base.CmpID);
}

// Positive part of an expression over other lines.
enum class TesteQ28 { Arredondado, Exato, Inteiro };
// A Quadro 28 line that must equal the positive part of a signed sum of other lines, or zero.
struct RegraParte {
    int regra;
    int linha;
    QList<std::pair<int, int>> termos;   // sign, line
    TesteQ28 teste;
    QString texto;                       // "{n}" stands for the title of line n
    bool zeroArredondado = false;        // the line shows "0,00" when it rounds to zero
};

// Placeholders in a text are replaced only for lines that appear as terms; texts written with item
// numbers such as "2.5.11" have none and show as written.
const std::vector<RegraParte> &regrasParte()
{
    using P = std::pair<int, int>;
    static const std::vector<RegraParte> t = {
        {8281, 13333, {P{1, 13332}, P{-1, 13331}}, TesteQ28::Arredondado,
         QStringLiteral("Diferença entre os campos (Q28) {13332} e {13331}")},
        {8283, 13341, {P{1, 13336}, P{-1, 13337}, P{-1, 13338}, P{-1, 13339}, P{1, 13340}}, TesteQ28::Arredondado,
         QStringLiteral("(Q28) Maior valor entre 0 (zero) e ((PPNG constituída - CAD da PPNG deduzido da PPNG na apuração TAP "
                        "(art. 52 Circ. 517/15)  - Proj. fluxos realistas sin. e desp. a ocorrer da PPNG, conforme TAP) - "
                        "(Ativo de resseguro de PPNG constituído   - Proj. fluxos realistas rec. sin. e desp. a ocorrer do "
                        "ativo res. PPNG) ")},
        {8284, 13346, {P{1, 13342}, P{-1, 13343}, P{-1, 13344}, P{1, 13345}}, TesteQ28::Arredondado,
         QStringLiteral("(Q28) Maior valor entre 0 (zero) e ((PMBAC constituída - Proj. fluxos realistas de obrigações da "
                        "PMBAC, conforme TAP)  - (Ativo de resseguro de PMBAC - Proj. fluxos realistas rec. ben. a conceder "
                        "do ativo resseguro PMBAC)) "),
         true},
        {8285, 13351, {P{1, 13347}, P{-1, 13348}, P{-1, 13349}, P{1, 13350}}, TesteQ28::Exato,
         QStringLiteral("(Q28) Maior valor entre 0 (zero) e ((PMBC constituída - Proj. fluxos realistas de obrigações da PMBC, "
                        "conforme TAP)  - (Ativo de resseguro de PMBC - Proj. fluxos realistas rec. ben. concedidos do ativo "
                        "resseguro PMBC)) ")},
        {8290, 13361, {P{1, 13358}, P{1, 13359}, P{-1, 13360}}, TesteQ28::Exato,
         QStringLiteral("Resultado de (Q28) {13358} + {13359} - {13360}")},
        {8291, 13364, {P{1, 13362}, P{-1, 13363}}, TesteQ28::Exato,
         QStringLiteral("(Q28) Diferença entre (Valor esperado (cotas cap. fut. não reg. + carreg. fut. cotas de bônus))  e "
                        "(Valor esperado a pg. Resg.(cotas cap. fut. não reg. + cotas bônus fut. )).")},
        {8293, 13369, {P{1, 13368}, P{-1, 13367}}, TesteQ28::Inteiro, QStringLiteral("Resultado de (Q28) {13368} - {13367}")},
        {8295, 13375, {P{1, 13372}, P{1, 13373}, P{-1, 13374}}, TesteQ28::Arredondado,
         QStringLiteral("Diferença entre (Valor da PMC constituída + Valor da PDB constituída) e (Valor presente a pg. resg. "
                        "(cotas da PMC e PDB + cotas de bônus da PDB))")},
        {8296, 13378, {P{1, 13376}, P{-1, 13377}}, TesteQ28::Inteiro, QStringLiteral("Resultado de (Q28) {13376} - {13377}")},
        {8297, 13384, {P{1, 13379}, P{1, 13380}, P{1, 13381}, P{1, 13382}, P{-1, 13383}}, TesteQ28::Inteiro,
         QStringLiteral("Resultado de (Q28) {13379} + {13380} + {13381} + {13382} - {13383}")},
        {8300, 13388, {P{1, 13368}, P{-1, 13386}, P{1, 13387}, P{-1, 13370}}, TesteQ28::Arredondado,
         QStringLiteral("Resultado de (Q28) 2.5.11 - 2.6.15 + 2.6.16 - 2.5.13")},
        {8554, 13446, {P{1, 13436}, P{-1, 13438}, P{1, 13439}, P{-1, 13442}, P{1, 13444}}, TesteQ28::Arredondado,
         QStringLiteral("(Q28) Maior valor entre 0 (zero) e ((2.4.7.1 - (2.4.8.1 - 2.4.8.2)) - (2.4.9.1-2.4.10.1))"), true},
        {8555, 13447, {P{1, 13437}, P{-1, 13440}, P{1, 13441}, P{-1, 13443}, P{1, 13445}}, TesteQ28::Arredondado,
         QStringLiteral("(Q28) Maior valor entre 0 (zero) e (2.4.7.2 - (2.4.8.3 - 2.4.8.4)) - (2.4.9.2-2.4.10.2))"), true},
    };
    return t;
}

void executaParte(TForm1 &f, const RegraParte &r)
{
    const CampoMes s = linha(f, r.linha);
    QString texto = r.texto;
    double x = 0;
    // Each term adds sign times the line's value at the reference month and puts the line's title
    // in place of its placeholder.
    for (const auto &[sinal, cmp] : r.termos) {
        const CampoMes c = linha(f, cmp);
        x += sinal * c.valor();
        texto.replace(QStringLiteral("{%1}").arg(cmp), c.Titulo);
    }
    if (r.teste == TesteQ28::Inteiro)
        x = ArredondaPar(x);
    const bool conta = r.teste == TesteQ28::Arredondado ? ArredondaPar(x) > 0 : x > 0;
    // With zeroArredondado a line that rounds to zero is shown as TextoZero, so a tiny residue
    // prints the same way as the expected zero.
    const QString valorS = r.zeroArredondado && ArredondaPar(s.valor()) == 0 ? TextoZero() : TextoNumero(s.valor());
    if (conta)
        comparaLinha(f, s, valorS, texto, TextoSemMilhar(x), s.CmpID);
    else
        comparaLinha(f, s, valorS, QStringLiteral("Zero"), TextoZero(), s.CmpID);
}

// The lesser of a share of one line and another line.
struct RegraMenor {
    int regra;
    int linha, base, teto;
    // Takes the raw base and cap values; true makes the expected value zero with pivot 0.
    bool (*zero)(double a, double b);
    // Applied to the cap when the cap is expected; true prints it as TextoZero.
    bool (*tetoZero)(double b);
    // Applied to the share when the share is expected; true prints it as TextoZero.
    bool (*parteZero)(double fa);
    int percentual = 55;   // the non-profit share
};

// Rules 8618 to 8620 check their own lines with the same base and cap lines as 8282, 8289 and
// 8294, but at a 60% share.
const std::vector<RegraMenor> &regrasMenor()
{
    static const std::vector<RegraMenor> t = {
        {8282, 13334, 13329, 13333, [](double a, double b) { return ArredondaPar(a) <= 0 || ArredondaPar(b) == 0; },
         [](double b) { return ArredondaPar(b) <= 0; }, [](double fa) { return ArredondaPar(fa) <= 0; }},
        {8289, 13356, 13352, 13355, [](double a, double) { return ArredondaPar(a) <= 0; },
         [](double b) { return ArredondaPar(b) == 0; }, [](double fa) { return fa == 0; }},
        {8294, 13370, 13365, 13369, [](double a, double) { return ArredondaPar(a) == 0; },
         [](double b) { return ArredondaPar(b) == 0; }, [](double fa) { return fa == 0; }},
        {8618, 13487, 13329, 13333, [](double a, double b) { return ArredondaPar(a) <= 0 || ArredondaPar(b) == 0; },
         [](double b) { return ArredondaPar(b) <= 0; }, [](double fa) { return ArredondaPar(fa) <= 0; }, 60},
        {8619, 13488, 13352, 13355, [](double a, double) { return ArredondaPar(a) <= 0; },
         [](double b) { return ArredondaPar(b) == 0; }, [](double fa) { return fa == 0; }, 60},
        {8620, 13489, 13365, 13369, [](double a, double) { return ArredondaPar(a) <= 0; },
         [](double b) { return ArredondaPar(b) == 0; }, [](double fa) { return fa == 0; }, 60},
    };
    return t;
}

void executaMenor(TForm1 &f, const RegraMenor &r)
{
    const bool sf = semFins(f);
    const CampoMes s = linha(f, r.linha);
    const CampoMes base = linha(f, r.base);
    const CampoMes teto = linha(f, r.teto);
    const double a = base.valor(), b = teto.valor();
    const QString valorS = TextoNumero(s.valor());
    // The zero test runs on the raw base and cap, before any share is taken, and reports with
    // pivot 0.
    if (r.zero(a, b)) {
        comparaLinha(f, s, valorS, QStringLiteral("Zero"), TextoZero(), 0);
        return;
    }
    // For rule 8282 at 55% for a non-profit company, a base of 1000 and a cap of 400 give 550,
    // above 400, so the cap is expected with the cap's id as pivot; with a cap of 600 the share of
    // 550 is expected.
    const double fa = sf ? r.percentual / 100.0 * a : a;
    if (ArredondaPar(fa) > ArredondaPar(b))
        comparaLinha(f, s, valorS, QStringLiteral("(Q28) ") + teto.Titulo, r.tetoZero(b) ? TextoZero() : TextoSemMilhar(b),
                     teto.CmpID);
    else
        comparaLinha(f, s, valorS, QStringLiteral("%1% do valor do campo (Q28) ").arg(sf ? r.percentual : 100) + base.Titulo,
                     r.parteZero(fa) ? TextoZero() : TextoSemMilhar(fa), base.CmpID);
}

// A share of line 2.6.14 capped by line 2.6.17, for every company.
void shareCapada(TForm1 &f, int linhaS, int percentual, const QString &textoTeto)
{
    // Unlike the other share rules, this never asks semFins: the percentage always applies. Base
    // 13385 is capped by 13388.
    const CampoMes s = linha(f, linhaS);
    const CampoMes base = linha(f, 13385);
    const CampoMes teto = linha(f, 13388);
    const double a = base.valor(), b = teto.valor();
    QString texto2;
    double fa = 0;
    // A zero base leaves texto2 empty and fa at 0, which the branches below replace with "Zero" or
    // the cap.
    if (a != 0) {
        texto2 = QStringLiteral("%1% do valor do campo (Q28) ").arg(percentual) + base.Titulo;
        fa = percentual / 100.0 * a;
    }
    QString valor2;
    // For rule 8301, a base of 1000 gives 550; a cap of 500 is below it, so 500 is expected, while
    // a cap of 600 expects 550. A cap of exactly 0 below a positive share expects "Zero".
    if (b >= fa) {
        valor2 = fa != 0 ? TextoSemMilhar(fa) : TextoZero();
        if (fa == 0)
            texto2 = QStringLiteral("Zero");
    } else {
        texto2 = textoTeto + teto.Titulo;
        valor2 = TextoSemMilhar(b);
        if (b == 0) {
            valor2 = TextoZero();
            texto2 = QStringLiteral("Zero");
        }
    }
    comparaLinha(f, s, TextoNumero(s.valor()), texto2, valor2, s.CmpID);
}

// Share of a negative difference, by market: line 2.4.18 must be zero for
// capitalisation companies, line 2.6.16 for every other market.
void executaDiferenca(TForm1 &f, int linhaS, bool zeroEmCapitalizacao, int percentual)
{
    const CampoMes s = linha(f, linhaS);
    const QString valorS = TextoNumero(s.valor());
    // Market 6 with zeroEmCapitalizacao, or any other market without it, expects zero outright.
    if ((f.Mercado() == 6) == zeroEmCapitalizacao) {
        comparaLinha(f, s, valorS, QStringLiteral("Zero"), TextoZero(), s.CmpID);
        return;
    }
    // Non-profit companies use the given percentage, all others 100.
    const int p = semFins(f) ? percentual : 100;
    const CampoMes c1 = linha(f, 13318);
    const CampoMes c2 = linha(f, 13321);
    const double d = c2.valor() - c1.valor();
    // The text names the expected value only where the line is off by half a
    // unit or more; the comparison alone decides the report.
    QString texto2;
    double e = 0;
    if (d >= 0) {
        if (ArredondaPar(s.valor()) != 0)
            texto2 = QStringLiteral("(Q28) ") + s.Titulo;
    } else {
        // With 13318 = 300, 13321 = 100 and p = 55, the expected value is 55% of 200, 110.
        e = (c1.valor() - c2.valor()) * p / 100;
        if (ArredondaPar(s.valor() - e) != 0)
            texto2 = QStringLiteral("%1% do valor da diferença dos campos (Q28) ").arg(p) + c1.Titulo + QStringLiteral(" e ")
                + c2.Titulo;
    }
    // An expected value that rounds to zero is shown as TextoZero.
    comparaLinha(f, s, valorS, texto2, ArredondaPar(e) == 0 ? TextoZero() : TextoSemMilhar(e), s.CmpID);
}

// 55% or 100% of line 2.5.8 capped by line 2.5.12.
void regra8412(TForm1 &f)
{
    const bool sf = semFins(f);
    const CampoMes s = linha(f, 13370);
    const CampoMes base = linha(f, 13365);
    const CampoMes teto = linha(f, 13369);
    const double a = base.valor(), b = teto.valor();
    const QString valorS = TextoNumero(s.valor());
    if (ArredondaPar(a) <= 0) {
        comparaLinha(f, s, valorS, QStringLiteral("Zero"), TextoZero(), 0);
        return;
    }
    const double fa = sf ? 0.55 * a : a;
    // For a non-profit company, a base of 1000 gives 550; a cap of 400 is then expected, a cap of
    // 600 leaves 550 expected.
    if (ArredondaPar(fa) > ArredondaPar(b))
        comparaLinha(f, s, valorS, QStringLiteral("(Q28) ") + teto.Titulo,
                     ArredondaPar(b) == 0 ? TextoZero() : TextoSemMilhar(b), teto.CmpID);
    else
        comparaLinha(f, s, valorS, QStringLiteral("%1% do valor do campo (Q28) ").arg(sf ? 55 : 100) + base.Titulo,
                     fa == 0 ? TextoZero() : TextoSemMilhar(fa), base.CmpID);
}

// Urban income real estate above a share of total assets: the line must hold
// the excess of the real estate over the share, or zero when there is none.
struct RegraImoveis {
    // Rule number; the line sum, the real-estate value and the limit all come from one query built
    // from the fields below.
    int regra;
    int linha;                               // the Quadro 28 line, summed
    int imoveis;                             // the first real-estate field
    // Each pair adds or subtracts one field's value to the first real-estate field.
    QList<std::pair<int, int>> ajustes;      // sign, field
    // With deducoesAtivo empty the assets are this field's sum; otherwise its first row less each
    // deduction.
    int ativo;                               // the total-assets field
    // Every deduction is subtracted.
    QList<int> deducoesAtivo;
    // Share of the total assets that the real estate may reach.
    int percentual;
    // texto1Excesso labels a line that disagrees with a positive excess, texto1Zero a non-zero
    // line when there is no excess; texto2 names the expected side in both.
    QString texto1Excesso, texto1Zero, texto2;
};

const std::vector<RegraImoveis> &regrasImoveis()
{
    using P = std::pair<int, int>;
    static const std::vector<RegraImoveis> t = {
        {8135, 13199, 6466,
         {P{-1, 11194}, P{-1, 11309}, P{1, 1507}, P{-1, 11196}, P{-1, 6472}, P{1, 6789}, P{1, 6791}, P{-1, 11154},
          P{-1, 11180}},
         1039, {13198, 11073, 5041, 11074, 11076, 5044, 5045, 11077, 11078, 13200}, 14,
         QStringLiteral("Imóveis de renda urbanos que excedam 14% do total do ativo(Q28)"),
         QStringLiteral("Valor de Imóveis de renda urbanos que excedam 14% do total ativo(Q28)"),
         QStringLiteral("Imoveis Urbanos não destinados ao uso próprio(Q22A) menos o valor de Redução ao valor recuperável - "
                        "Imóveis Urbanos(Q22A) menos o valor de Depreciação - Imóveis Urbanos não destinados ao uso próprio, que "
                        "exceda 14% do ***TOTAL DO ATIVO***(Q22A)")},
        {7181, 11075, 6466, {P{-1, 11194}, P{-1, 11309}}, 1039, {}, 8,
         QStringLiteral("Imóveis de renda urbanos que excedam 8% do total do ativo(Q28)"),
         QStringLiteral("Valor de Imóveis de renda urbanos que excedam 8% do total ativo(Q28)"),
         QStringLiteral("Imoveis Urbanos não destinados ao uso próprio(Q22A) menos o valor de Redução ao valor recuperável - "
                        "Imóveis Urbanos(Q22A) menos o valor de Depreciação - Imóveis Urbanos não destinados ao uso próprio, que "
                        "exceda 8% do ***TOTAL DO ATIVO***(Q22A)")},
    };
    return t;
}

void executaImoveis(TForm1 &f, const RegraImoveis &r)
{
    // A plain scalar subquery, with no TOP or SUM, for each further term.
    auto termo = [](int cmp) {
        return QStringLiteral("(SELECT vdrValor FROM ValoresBalanDemon WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES "
                              "AND cmpID = %1)")
            .arg(cmp);
    };
    // The first field's first row; any further term without a single value
    // makes the whole expression Null, which counts 0.
    auto expressao = [&](int primeiro, const QList<std::pair<int, int>> &resto) {
        QString e = QStringLiteral("(SELECT TOP 1 vdrValor FROM ValoresBalanDemon WHERE entCodigo = :ENTCODIGO AND "
                                   "mrfMesAno = :MES AND cmpID = %1)")
                        .arg(primeiro);
        for (const auto &[sinal, cmp] : resto)
            e += (sinal < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + termo(cmp);
        return e;
    };
    // SUM over every row of the field, used for the Quadro 28 line and for assets with no
    // deductions.
    auto soma = [](int cmp) {
        return QStringLiteral("(SELECT SUM(vdrValor) FROM ValoresBalanDemon WHERE entCodigo = :ENTCODIGO AND mrfMesAno = "
                              ":MES AND cmpID = %1)")
            .arg(cmp);
    };
    QList<std::pair<int, int>> deducoes;
    for (int c : r.deducoesAtivo)
        deducoes << std::pair{-1, c};
    // Chooses between the summed assets and the first row less the deductions.
    const QString ativo = deducoes.isEmpty() ? soma(r.ativo) : expressao(r.ativo, deducoes);
    const db::Rows v = Consulta(f, QStringLiteral("SELECT %1 AS Q, %2 AS R, %3 AS T FROM CONSTS")
                                       .arg(soma(r.linha), expressao(r.imoveis, r.ajustes), ativo));
    // q, the line's sum, stays unrounded; the real estate and the limit are each rounded to two
    // places before the excess is taken.
    const double q = NumeroOuZero(v.value(0, 0));
    const double r2 = Arredonda(NumeroOuZero(v.value(0, 1)), 2);
    // For rule 7181, real estate of 1000 and assets of 10000 give a limit of 800 and an excess of
    // 200, which the line must hold once rounded.
    const double l = Arredonda(r.percentual / 100.0 * NumeroOuZero(v.value(0, 2)), 2);
    const double x = Arredonda(r2 - l, 2);
    validation::TVariaveis &var = f.Variaveis;
    var.ValorOp1 = q;
    var.TextoOp2 = r.texto2;
    // A single space is set here for the pivot and its text, where comparaLinha would set the
    // field id and an empty text.
    var.Pivot = QStringLiteral(" ");
    var.TextoPivot = QStringLiteral(" ");
    var.TextoOperador = kIgual;
    if (r2 > l) {
        // The rounded line is compared exactly with the excess, without IgualNaTolerancia.
        if (Arredonda(q, 2) != x) {
            var.TextoOp1 = r.texto1Excesso;
            var.ValorOp2 = x;
            Reporta(f);
        }
    } else if (q != 0) {
        var.TextoOp1 = r.texto1Zero;
        var.ValorOp2 = TextoZero();
        Reporta(f);
    }
}

} // namespace

// Each table is registered with its executor and each standalone check under its rule number; the
// lambdas below bind the lines and percentages of one rule to a shared routine.
void RegistraQuadro28()
{
    RegistraTabela(regrasSinal(), ExecutaSinal);
    RegistraTabela(regrasFechamento(), executaFechamento);
    RegistraTabela(regrasParte(), executaParte);
    RegistraTabela(regrasMenor(), executaMenor);
    RegistraRotina(8386, regra8386);
    RegistraRotina(8396, regra8396);
    RegistraRotina(8412, regra8412);
    RegistraTabela(regrasImoveis(), executaImoveis);
    RegistraRotina(8720, [](TForm1 &f) { fechamentoPorMercado(f, 13332, 13368); });
    RegistraRotina(8746, [](TForm1 &f) { fechamentoPorMercado(f, 13644, 13705); });
    // The same adjustments with the 60% share of the newer lines.
    RegistraRotina(8279, [](TForm1 &f) { shareBruto(f, 13324, 13320, 13317, 55, false); });
    RegistraRotina(8611, [](TForm1 &f) { shareBruto(f, 13485, 13323, 0, 60, true); });
    RegistraRotina(8280, [](TForm1 &f) { shareNegativa(f, 13327, 55); });
    RegistraRotina(8617, [](TForm1 &f) { shareNegativa(f, 13486, 60); });
    // The two cap texts differ only in a leading space.
    RegistraRotina(8301, [](TForm1 &f) { shareCapada(f, 13389, 55, QStringLiteral(" valor do campo (Q28) ")); });
    RegistraRotina(8621, [](TForm1 &f) { shareCapada(f, 13490, 60, QStringLiteral("valor do campo (Q28) ")); });
    RegistraRotina(8287, [](TForm1 &f) { executaDiferenca(f, 13353, true, 55); });
    RegistraRotina(8299, [](TForm1 &f) { executaDiferenca(f, 13387, false, 55); });
    RegistraRotina(8622, [](TForm1 &f) { executaDiferenca(f, 13353, true, 60); });
    RegistraRotina(8623, [](TForm1 &f) { executaDiferenca(f, 13387, false, 60); });
}

} // namespace qor::rules
