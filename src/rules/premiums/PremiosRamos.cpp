// Values by line of business (quadros 2 and 6, the regional distribution):
// lines that start or stop operating, claims without premiums and the
// reverse, the weight of a line in the month's mix, values of lines the
// company does not operate, and the retention limits of lines and
// reinsurance groups.

#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <QMap>
#include <cmath>
#include <vector>

namespace qor::rules {

namespace {

using validation::detail::texto;

// Line key plus a display name. `nome` is filled only in `executaOperacao`. Elsewhere it stays
// empty, so those findings build their pivot with `pivotCodigo` rather than `pivotNome`.
struct Ramo {
    QString grupo, ramo, nome;
};

// Fills the shared `f.Variaveis` fields for a per-line finding, then calls `Reporta`.
// `TextoOperador` is cleared so an operator set by an earlier `relataLimite` call is not carried
// into this finding. `Pivot` takes the line code only, without the group.
void relataRamo(TForm1 &f, const Ramo &r, const QString &texto2, const QString &mensagem, const QString &pivot)
{
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp2 = texto2;
    v.Mensagem = mensagem;
    v.TextoOperador = QString();
    v.Pivot = r.ramo;
    v.TextoPivot = pivot;
    Reporta(f);
}

// Needs `r.nome` filled, so it is only used by the start/stop findings.
QString pivotNome(const Ramo &r)
{
    return QStringLiteral("(Para Grupo ") + r.grupo + QStringLiteral(" e Para Ramo ") + r.nome + QLatin1Char(')');
}

// Same text as `pivotNome` but with the line code, for a `Ramo` whose name was never read.
QString pivotCodigo(const Ramo &r)
{
    return QStringLiteral("(Para Grupo ") + r.grupo + QStringLiteral(" e Para Ramo ") + r.ramo + QLatin1Char(')');
}

// ---- Start and stop of operation ------------------------------------------

struct RegraOperacao {
    // Rule id this row is registered under.
    int regra;
    // The two field ids whose values are read together for each line.
    int campoA, campoB;
    // Also decides which month must look stopped: the month before for a start, the current month
    // for a stop.
    bool inicio;        // starts operating (else stops)
};

// Function-local static, so it is built once and returned by reference. All four rows run
// `executaOperacao`; they differ only by field pair and direction.
const std::vector<RegraOperacao> &regrasOperacao()
{
    static const std::vector<RegraOperacao> t = {
        {5621, 993, 994, true}, {5624, 993, 994, false}, {6642, 7022, 7049, true}, {6643, 7022, 7049, false}};
    return t;
}

// Per line: both fields stored as 0 in a month, or either non-zero.
struct Estado {
    // Number of stored rows for the line that read as zero.
    int zeros = 0;
    // Set once any row for the line is non-zero, and never reset.
    bool naoZero = false;
};

void executaOperacao(TForm1 &f, const RegraOperacao &r)
{
    // Reads both fields for the current month and the month before, for every line. Null values
    // are excluded, so a missing value never counts toward `zeros`.
    const db::Rows linhas = Consulta(
        f, QStringLiteral("SELECT v.graCodigo, v.ramCodigo, R.ramNome, v.mrfMesAno, v.cmpID, v.vdrValor FROM ValoresMovRamos v, "
                          "RamosSeguros R WHERE R.ramCodigo = v.ramCodigo AND R.graCodigo = v.graCodigo AND "
                          "v.entCodigo = :ENTCODIGO AND (v.mrfMesAno = :MES OR v.mrfMesAno = :ANTERIOR) AND v.cmpID IN (:A, :B) "
                          "AND v.vdrValor IS NOT NULL ORDER BY v.graCodigo, v.ramCodigo"),
        {{QStringLiteral("ANTERIOR"), MesDeslocado(f, -1)}, {QStringLiteral("A"), r.campoA}, {QStringLiteral("B"), r.campoB}});
    // (group, line) -> name, state in the month, state in the month before
    QMap<std::pair<QString, QString>, std::tuple<QString, Estado, Estado>> ramos;
    for (const auto &l : linhas.rows) {
        // `operator[]` creates a default entry the first time a group/line key is seen, so both
        // states start at zero and false. The name is rewritten on each row with the same value.
        auto &[nome, atual, anterior] = ramos[{texto(l.at(0)), texto(l.at(1))}];
        nome = texto(l.at(2));
        // The query only returns the two months, so any row not of `Mes(f)` belongs to the month
        // before.
        Estado &e = validation::detail::data(l.at(3)) == Mes(f) ? atual : anterior;
        if (NumeroOuZero(l.at(5)) == 0)
            ++e.zeros;
        else
            e.naoZero = true;
    }
    for (auto it = ramos.cbegin(); it != ramos.cend(); ++it) {
        const auto &[nome, atual, anterior] = it.value();
        // A month counts as stopped only with at least two zero rows and no non-zero row. Example
        // for a start rule: previous month has 993=0 and 994=0 (zeros 2), current month has
        // 993=150. Then `parou` and `opera` both hold, and the line is reported. With only one
        // zero row the month before, nothing is reported.
        const bool parou = [](const Estado &e) { return e.zeros >= 2 && !e.naoZero; }(r.inicio ? anterior : atual);
        // The other month must carry some non-zero value.
        const bool opera = (r.inicio ? atual : anterior).naoZero;
        if (!parou || !opera)
            continue;
        // The map key holds the group and line codes.
        const Ramo ramo{it.key().first, it.key().second, nome};
        if (r.inicio)
            relataRamo(f, ramo, QStringLiteral("Ramo com início de operação"),
                       QStringLiteral("Novas Operações - valor do prêmio retido - Q2"), pivotNome(ramo));
        else
            relataRamo(f, ramo, QStringLiteral("Ramo com Operação igual a zero no mês atual e diferente de zero no mês anterior"),
                       QStringLiteral("Operações - valor do prêmio retido - Q2"), pivotNome(ramo));
    }
}

// ---- Claims and premiums of the same lines ---------------------------------

const QList<int> kSinistros{2876, 1780};
// Premium fields. `regra5628` and `regra5629` use this list and `kSinistros` in opposite roles.
const QList<int> kCamposPremios{995, 5092, 5386, 5387, 5388, 5389, 5131, 5093, 5382, 5383, 5384, 5385};

// The lines with a stored value in one set of fields and none in the other.
QList<Ramo> ramosSemOutro(TForm1 &f, const QList<int> &com, const QList<int> &sem)
{
    // `%1` and `%2` are filled with the two id lists. `NOT EXISTS` looks for a non-null value in
    // the `sem` fields for the same entity, month, group and line. `DISTINCT` returns each line
    // once, however many `com` fields it has.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT DISTINCT V.graCodigo, V.ramCodigo FROM ValoresMovRamos V WHERE V.entCodigo = :ENTCODIGO AND "
                          "V.mrfMesAno = :MES AND V.cmpID IN (%1) AND V.vdrValor IS NOT NULL AND NOT EXISTS (SELECT * FROM "
                          "ValoresMovRamos W WHERE W.entCodigo = V.entCodigo AND W.mrfMesAno = V.mrfMesAno AND W.graCodigo = "
                          "V.graCodigo AND W.ramCodigo = V.ramCodigo AND W.cmpID IN (%2) AND W.vdrValor IS NOT NULL) "
                          "ORDER BY V.graCodigo, V.ramCodigo")
               .arg(ListaIds(com), ListaIds(sem)));
    // Names stay empty, so callers use codes in the pivot.
    QList<Ramo> l;
    for (const auto &linha : r.rows)
        l << Ramo{texto(linha.at(0)), texto(linha.at(1)), QString()};
    return l;
}

// Lines with claims in `kSinistros` but no value in any premium field.
void regra5628(TForm1 &f)
{
    for (const Ramo &r : ramosSemOutro(f, kSinistros, kCamposPremios))
        relataRamo(f, r, QStringLiteral("Não existe Prêmio Direto preenchido - Q2"),
                   QStringLiteral("Operações nos Ramos - Sinistro Direto mais Consórcios e Fundos Preenchidos - Q6"), pivotCodigo(r));
}

// The reverse: premiums present, no claim value in either claims field.
void regra5629(TForm1 &f)
{
    for (const Ramo &r : ramosSemOutro(f, kCamposPremios, kSinistros))
        relataRamo(f, r, QStringLiteral("Não existe Sinistro Direto mais Consórcios e Fundos preenchido - Q6"),
                   QStringLiteral("Operações nos Ramos - Prêmio Direto Preenchido - Q2"), pivotCodigo(r));
}

// Retained premium (993/994) without field 1781. The pivot is built inline with a space after the
// opening parenthesis, unlike `pivotCodigo`.
void regra5630(TForm1 &f)
{
    for (const Ramo &r : ramosSemOutro(f, {993, 994}, {1781}))
        relataRamo(f, r, QStringLiteral("Não existe Sinistro Retido preenchido - Q6"),
                   QStringLiteral("Operações nos Ramos - Prêmio Retido Preenchido - Q2"),
                   QStringLiteral("( Para Grupo ") + r.grupo + QStringLiteral(" e Para Ramo ") + r.ramo + QLatin1Char(')'));
}

// A line's retained premium (993 + 994) that moved by more than 10% from
// the month before (any direction; a line without premium the month before
// moved) and that is more than 10% of the month's mix (997, in size).
void regra5632(TForm1 &f)
{
    // Sums 993 + 994 per group/line for the given month. A line with no non-null row in that month
    // is absent from the map.
    auto porRamo = [&](const QDate &mes) {
        QMap<std::pair<QString, QString>, double> m;
        const db::Rows r = Consulta(f, QStringLiteral("SELECT graCodigo, ramCodigo, SUM(vdrValor) FROM ValoresMovRamos WHERE "
                                                      "entCodigo = :ENTCODIGO AND mrfMesAno = :MESX AND cmpID IN (993, 994) AND "
                                                      "vdrValor IS NOT NULL GROUP BY graCodigo, ramCodigo"),
                                    {{QStringLiteral("MESX"), mes}});
        for (const auto &l : r.rows)
            m.insert({texto(l.at(0)), texto(l.at(1))}, NumeroOuZero(l.at(2)));
        return m;
    };
    // Only lines present in this month are tested; a line that vanished since last month is never
    // reported here.
    const auto atual = porRamo(Mes(f));
    // Lines missing here read as 0 through the `value(..., 0.0)` default below.
    const auto anterior = porRamo(MesDeslocado(f, -1));
    // `value(0, 0)` reads the single row of the aggregate.
    const double mix = NumeroOuZero(Consulta(f, QStringLiteral("SELECT SUM(vdrValor) FROM ValoresMovRamos WHERE entCodigo = "
                                                               ":ENTCODIGO AND mrfMesAno = :MES AND cmpID = 997"))
                                        .value(0, 0));
    // With a zero mix, `pesa` would hold for every non-zero premium, so the rule stops without
    // findings.
    if (mix == 0)
        return;
    for (auto it = atual.cbegin(); it != atual.cend(); ++it) {
        const double p = it.value();
        const double p1 = anterior.value(it.key(), 0.0);
        // Example: p1 = 1000 and p = 1150 gives a change of 150, above 100, so the line moved.
        // With p1 = 0, any non-zero p moves; p = 0 does not.
        const bool variou = p1 == 0 ? p != 0 : std::abs(p - p1) > 0.1 * std::abs(p1);
        // Example: mix = 20000 and p = 2500 gives 2500 > 2000, so the line weighs. A report needs
        // both tests true.
        const bool pesa = std::abs(p) > 0.1 * std::abs(mix);
        if (!variou || !pesa)
            continue;
        const Ramo r{it.key().first, it.key().second, QString()};
        relataRamo(f, r,
                   QStringLiteral("Excedeu o índice de 10% entre o mês anterior e o mês atual e representa mais de 10% da "
                                  "participação no mix da carteira no mês atual"),
                   QStringLiteral("Alterações no mix - Valor do Prêmio Retido - Q2 "), pivotCodigo(r));
    }
}

// ---- Values of lines not operated -------------------------------------------

void naoOperados(TForm1 &f, const QString &tabela)
{
    // `tabela` is put into the query as text. It is registered for `ValoresMovRamos` and
    // `ValoresDistRegRamo`. It returns values of lines with no `RamosOperacao` row for the same
    // entity and month. `GROUP BY` keeps one row per field of each line, so repeated values of one
    // field give one finding.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT V.cmpID, B.cmpTitulo, V.graCodigo, V.ramCodigo, Q.quaNome, Q.quaNum, Q.quaSubNome FROM %1 V, "
                          "bib_DefCampos B, Quadros Q WHERE B.cmpID = V.cmpID AND Q.quaID = B.quaID AND V.entCodigo = :ENTCODIGO "
                          "AND V.mrfMesAno = :MES AND V.vdrValor IS NOT NULL AND NOT EXISTS (SELECT * FROM RamosOperacao R "
                          "WHERE R.entCodigo = V.entCodigo AND R.mrfMesAno = V.mrfMesAno AND R.ramCodigo = V.ramCodigo AND "
                          "R.graCodigo = V.graCodigo) GROUP BY V.graCodigo, V.ramCodigo, B.cmpTitulo, V.cmpID, Q.quaNome, "
                          "Q.quaNum, Q.quaSubNome ORDER BY V.graCodigo, V.ramCodigo, V.cmpID")
               .arg(tabela));
    // One finding per field per unoperated line, ordered by group, line and field.
    for (const auto &l : r.rows) {
        const Ramo ramo{texto(l.at(2)), texto(l.at(3)), QString()};
        relataRamo(f, ramo, QStringLiteral("Grupo/Ramo não informado em ramos em que opera"),
                   QStringLiteral("Existem valores inválidos informados"),
                   QStringLiteral("(Para Quadro ") + texto(l.at(5)) + QStringLiteral(" - ") + texto(l.at(6))
                       + QStringLiteral(", para Campo ") + texto(l.at(1)) + QStringLiteral(", para Grupo ") + ramo.grupo
                       + QStringLiteral(" e para Ramo ") + ramo.ramo + QLatin1Char(')'));
    }
}

// ---- Retention limits ----------------------------------------------------------

void relataLimite(TForm1 &f, const QString &texto1, const QVariant &v1, const QString &operador, const QString &texto2,
                  const QVariant &v2)
{
    // Sets only the operands and operator. The caller sets `Pivot`, `TextoPivot` and `Mensagem`
    // for the row before calling.
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp1 = texto1;
    v.ValorOp1 = v1;
    v.TextoOperador = operador;
    v.TextoOp2 = texto2;
    v.ValorOp2 = v2;
    Reporta(f);
}

// Every line operated has a retention limit, not zero and not above 5% of
// the adjusted equity of the equity month.
void regra5247(TForm1 &f)
{
    // A missing or Null equity month aborts the rule with `ErroRegra` rather than letting it pass.
    const QVariant mesPla = f.Parametros().Valor(QStringLiteral("MRFMESANOPLA"));
    if (!mesPla.isValid() || mesPla.isNull())
        throw ErroRegra(QStringLiteral("O mês do patrimônio líquido ajustado (mrfMesAnoPLA) não está definido."));
    // Field 5046 is read for the equity month, not for `:MES`. A zero value ends the rule, so no
    // line is checked, not even for a missing limit.
    const double pla = NumeroOuZero(Consulta(f, QStringLiteral("SELECT vdrValor FROM ValoresBalanDemon WHERE entCodigo = "
                                                               ":ENTCODIGO AND mrfMesAno = :PLA AND cmpID = 5046"),
                                             {{QStringLiteral("PLA"), mesPla}})
                                        .value(0, 0));
    if (pla == 0)
        return;
    // Example: pla = 2,000,000 gives a limite of 100,000.
    const double limite = pla * 5 / 100;
    // Every operated line comes back, with the sum of its field 2011 values. SQL `SUM` over no
    // rows is NULL, so a line without that field still gets a row.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT RO.graCodigo, RO.ramCodigo, RS.ramNome, (SELECT SUM(V.vdrValor) FROM ValoresMovRamos V WHERE "
                          "V.entCodigo = RO.entCodigo AND V.mrfMesAno = RO.mrfMesAno AND V.graCodigo = RO.graCodigo AND "
                          "V.ramCodigo = RO.ramCodigo AND V.cmpID = 2011) AS LR FROM RamosOperacao RO, RamosSeguros RS WHERE "
                          "RS.graCodigo = RO.graCodigo AND RS.ramCodigo = RO.ramCodigo AND RO.entCodigo = :ENTCODIGO AND "
                          "RO.mrfMesAno = :MES ORDER BY RO.graCodigo, RO.ramCodigo"));
    for (const auto &l : r.rows) {
        validation::TVariaveis &v = f.Variaveis;
        // The pivot joins group and line codes with a space; the pivot text shows the line name
        // instead.
        v.Pivot = texto(l.at(0)) + QLatin1Char(' ') + texto(l.at(1));
        v.TextoPivot = QStringLiteral("(Para Grupo ") + texto(l.at(0)) + QStringLiteral(" e Para Ramo ") + texto(l.at(2))
            + QLatin1Char(')');
        // Cleared for each row, so these findings carry no message.
        v.Mensagem = QString();
        const std::optional<double> lr = Numero(l.at(3));
        const QString t1 = QStringLiteral("Limite de Retenção");
        // The three checks are separate `if`s, each reporting on its own.
        if (lr && *lr == 0)
            relataLimite(f, t1, 0, QStringLiteral("Deveria ser diferente de"), QStringLiteral("Campo com valor zero"), 0);
        // The first value is the column's own text, the second the computed limit. Example:
        // 120,000 against 100,000 is reported.
        if (lr && *lr > limite)
            relataLimite(f, t1, texto(l.at(3)), QStringLiteral("Deveria ser menor que"), QStringLiteral("Acima de 5%"), limite);
        if (!lr)
            relataLimite(f, t1, QString(), QStringLiteral("Deveria ser diferente de"), QStringLiteral("Não Informado"), QString());
    }
}

// Every reinsurance group operated has a retention limit that is not zero.
void regra7217(TForm1 &f)
{
    // Every reinsurance group operated this month, with the sum of its field 6839. Only zero or
    // missing values are reported; there is no upper bound.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT GOP.grrCodigo, RS.grrNome, (SELECT SUM(V.vdrValor) FROM ValoresResMovGrupos V WHERE "
                          "V.grrCodigo = GOP.grrCodigo AND V.entCodigo = GOP.entCodigo AND V.mrfMesAno = GOP.mrfMesAno AND "
                          "V.cmpID = 6839) AS LR FROM GruposOperacao GOP INNER JOIN GruposResseguros RS ON GOP.grrCodigo = "
                          "RS.grrCodigo WHERE GOP.entCodigo = :ENTCODIGO AND GOP.mrfMesAno = :MES ORDER BY GOP.grrCodigo"));
    for (const auto &l : r.rows) {
        validation::TVariaveis &v = f.Variaveis;
        v.Pivot = texto(l.at(0));
        v.TextoPivot = QStringLiteral("(Para Grupo ") + texto(l.at(1)) + QLatin1Char(')');
        v.Mensagem = QStringLiteral(" ");
        const std::optional<double> lr = Numero(l.at(2));
        const QString t1 = QStringLiteral("Limite de Retenção Resseguradora");
        if (lr && *lr == 0)
            relataLimite(f, t1, 0, QStringLiteral("Deveria ser diferente de"), QStringLiteral("Campo com valor zero"), 0);
        else if (!lr)
            relataLimite(f, t1, QStringLiteral(" "), QStringLiteral("Deveria ser diferente de"), QStringLiteral("Não Informado"),
                         QStringLiteral(" "));
    }
}

// The required fields of the demonstrative maps for every line of groups
// 09 and 13 the company operates: a field in force without a value for any
// line of the month, unless the line leaves it out.
void regra7107(TForm1 &f)
{
    // Column order is line code, group code, name; the bindings below rely on it.
    const db::Rows ramos = Consulta(
        f, QStringLiteral("SELECT RO.ramCodigo, RO.graCodigo, RS.ramNome FROM RamosOperacao RO, RamosSeguros RS WHERE "
                          "RS.ramCodigo = RO.ramCodigo AND RS.graCodigo = RO.graCodigo AND RO.entCodigo = :ENTCODIGO AND "
                          "RO.mrfMesAno = :MES AND RO.graCodigo IN ('09', '13') ORDER BY RO.graCodigo, RO.ramCodigo"));
    for (const auto &ramo : ramos.rows) {
        // One query per operated line. It returns fields in force this month that belong to
        // numbered quadros named 'mapas demonstrativos', which are also in force in
        // `QuadrosMercado`. A field is returned when it has no non-null value for this entity and
        // month in any line, and is not excluded for this group and line. So a field filled for
        // one line is not reported for another.
        const db::Rows campos = Consulta(
            f,
            QStringLiteral("SELECT DISTINCT B.cmpID, B.cmpTitulo, B.quaID, Q.quaNum, Q.quaOrdem, VC.cmpNumero FROM bib_DefCampos B, "
                           "VigenciaCampos VC, Quadros Q WHERE VC.cmpID = B.cmpID AND Q.quaID = B.quaID AND "
                           "VC.vgcInicioVigencia <= :MES AND VC.vgcFimVigencia >= :MES AND Q.quaNome = 'mapas demonstrativos' "
                           "AND Q.quaNum IS NOT NULL AND EXISTS (SELECT * FROM QuadrosMercado QM WHERE QM.quaID = Q.quaID AND "
                           "QM.quaInicioVigencia <= :MES AND QM.quaFimVigencia >= :MES) AND NOT EXISTS (SELECT * FROM "
                           "ValoresMovRamos V WHERE V.cmpID = B.cmpID AND V.entCodigo = :ENTCODIGO AND V.mrfMesAno = :MES AND "
                           "V.vdrValor IS NOT NULL) AND NOT EXISTS (SELECT * FROM RamosCamposExcluidos X WHERE X.cmpId = B.cmpID "
                           "AND X.graCodigo = :GRUPO AND X.ramCodigo = :RAMO) ORDER BY Q.quaOrdem, B.quaID, VC.cmpNumero"),
            {{QStringLiteral("GRUPO"), ramo.at(1)}, {QStringLiteral("RAMO"), ramo.at(0)}});
        // Each missing field gives its own finding, with a single-space `Pivot`.
        for (const auto &c : campos.rows) {
            validation::TVariaveis &v = f.Variaveis;
            v.Mensagem = texto(c.at(1));
            v.TextoOperador = QStringLiteral("N");
            v.TextoOp2 = QStringLiteral("Campo obrigatório não preenchido.");
            v.Pivot = QStringLiteral(" ");
            v.TextoPivot = QStringLiteral("Em Mapas Demostrativos - ") + texto(c.at(3)) + QStringLiteral(" Grupo: ")
                + texto(ramo.at(1)) + QStringLiteral(", Ramo: ") + texto(ramo.at(2));
            Reporta(f);
        }
    }
}

} // namespace

// The start/stop table rows go through `executaOperacao`. Rules 5785 and 5786 share `naoOperados`
// and differ only by the table read.
void RegistraPremiosRamos()
{
    RegistraTabela(regrasOperacao(), executaOperacao);
    RegistraRotina(5628, regra5628);
    RegistraRotina(5629, regra5629);
    RegistraRotina(5630, regra5630);
    RegistraRotina(5632, regra5632);
    RegistraRotina(5785, [](TForm1 &f) { naoOperados(f, QStringLiteral("ValoresMovRamos")); });
    RegistraRotina(5786, [](TForm1 &f) { naoOperados(f, QStringLiteral("ValoresDistRegRamo")); });
    RegistraRotina(5247, regra5247);
    RegistraRotina(7217, regra7217);
    RegistraRotina(7107, regra7107);
}

} // namespace qor::rules
