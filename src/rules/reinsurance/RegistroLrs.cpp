// The register of the risk-linked bonds (quadro 437) of a special-purpose
// company: every required item of each bond and of its counterparties, no
// negative amount in a bond issued in reais, and the bond's initial premium
// equal to the sum of its counterparties' premiums.

#include "platform/Connection.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "rules/Relato.h"
#include "validation/Consulta.h"

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace registrolrs {

using validation::detail::logico;
using validation::detail::texto;

// The quadro id that camposObrigatorios uses to pick this register's fields from the catalogue.
constexpr int kQuadroLrs = 437;
// The two value tables of a bond. Each is passed as `tabela` to camposObrigatorios and negativo,
// where it is spliced into the SQL and also bound as :TABELA.
const QString kInformacoes = QStringLiteral("ValoresInformacoesLRS");
const QString kMovimentos = QStringLiteral("ValoresAtuaMovLRS");

// One bond of the register.
struct Titulo {
    // InfId of the bond, bound as :INF in every per-bond query.
    QVariant id;
    QString codigo;
    QList<QVariant> dados;   // the columns of kDados, in order
    QString moeda;
    // Each flag turns on a follow-up requirement in regra8861. When it is true, the matching name
    // or indication text must not be blank.
    bool agente, rentabilidade, partes, alteracoes;
    QString nomeAgente, cnpjAgente, indRentabilidade, indPartes, indAlteracoes;
};

// The bond data every bond needs, in the order they are reported; dates are
// missing when Null, texts when blank.
struct Dado {
    const char *coluna;
    bool data;
    const char *nome;
};
// Order matters. titulos selects these columns after its eleven fixed ones, so dados[i] lines up
// with kDados[i], and kMoeda must stay the index of moeCodigo.
const Dado kDados[] = {
    {"InfCNPJLRS", false, "CNPJ da LRS"},
    {"InfDataEmisLRS", true, "Data de emissão da LRS"},
    {"UfSigla", false, "UF da emissão"},
    {"InfDataIniVig", true, "Data de início de vigência dos riscos cobertos"},
    {"InfDataFimVig", true, "Data de fim de vigência dos riscos cobertos"},
    {"InfDataLim", true, "Data limite para extinção das obrigações do contrato"},
    {"moeCodigo", false, "Moeda do valor emitido"},
    {"Ramcodigo", false, "Ramo principal da operação"},
    {"IndRiscosCedidos", false, "Indicação dos riscos cedidos cobertos pelo contrato"},
};
// Counting from zero, InfCNPJLRS is 0 and moeCodigo is 6. Inserting an entry before moeCodigo
// shifts it and needs this value changed.
constexpr int kMoeda = 6;   // moeCodigo among kDados

QList<Titulo> titulos(TForm1 &f)
{
    QStringList colunas;
    for (const Dado &d : kDados)
        colunas << QLatin1String(d.coluna);
    // Columns 0 to 10 are fixed, and the kDados columns follow from index 11: "...,
    // IndIndAlteracoes, InfCNPJLRS, InfDataEmisLRS, UfSigla, ...". Bonds come back in InfId order,
    // which sets the order of the reports.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT InfId, InfCodigoLRS, InfOperagenFid, InfNomeAgenFid, InfCNPJAgenFid, IndRenGar, "
                          "IndIndRenGaran, IndOperParRel, IndIndOperParRel, IndAltPacEmisOri, IndIndAlteracoes, %1 FROM "
                          "InformacoesLRS WHERE Entcodigo = :ENTCODIGO AND Mrfmesano = :MES ORDER BY InfId")
               .arg(colunas.join(QStringLiteral(", "))));
    QList<Titulo> l;
    for (const auto &x : r.rows) {
        Titulo t;
        t.id = x.at(0);
        t.codigo = texto(x.at(1));
        t.agente = logico(x.at(2));
        t.nomeAgente = texto(x.at(3));
        t.cnpjAgente = texto(x.at(4));
        t.rentabilidade = logico(x.at(5));
        t.indRentabilidade = texto(x.at(6));
        t.partes = logico(x.at(7));
        t.indPartes = texto(x.at(8));
        t.alteracoes = logico(x.at(9));
        t.indAlteracoes = texto(x.at(10));
        // Keeps only the kDados columns, so t.dados has exactly as many entries as kDados.
        t.dados = x.mid(11);
        // Kept as text for negativo, which checks amounts only when this equals "REAL".
        t.moeda = texto(t.dados.at(kMoeda));
        l << t;
    }
    return l;
}

bool emBranco(const QString &s)
{
    // Whitespace-only text counts as blank, so "   " is reported as missing.
    return s.trimmed().isEmpty();
}

// Each report names its own key: a field's id, or none for the bond's data.
void falta(TForm1 &f, const QString &item, const QString &pivot, const QVariant &chave = QVariant())
{
    // Both values are empty strings, and the item name goes in the message. `chave` stays Null for
    // the bond's own data items, while catalogue fields pass their cmpID.
    Relata(f, {.valor1 = QString(),
               .texto2 = QStringLiteral("Campo de preenchimento obrigatório"),
               .valor2 = QString(),
               .mensagem = item,
               .pivot = pivot,
               .chave = chave});
}

// The required catalogue fields of `tabela` in force in the month that have
// no row for the bond, in form order.
void camposObrigatorios(TForm1 &f, const Titulo &t, const QString &tabela, const QString &pivot)
{
    // Required fields of quadro 437 stored in `tabela`, in force in the month (start <= MES <=
    // end), with no value row for this bond. The first arg fills %1 with the table and the second
    // fills %2 with the quadro. Results come in form order (cmpNumero, then cmpID).
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT B.cmpID, B.cmpTitulo FROM bib_DefCampos B INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID "
                          "WHERE B.quaID = %2 AND B.cmpObrigatorio = 1 AND B.tabNome = :TABELA AND VC.vgcInicioVigencia <= "
                          ":MES AND VC.vgcFimVigencia >= :MES AND NOT EXISTS (SELECT * FROM %1 V WHERE V.InfId = :INF AND "
                          "V.cmpid = B.cmpID AND V.Mrfmesano = :MES AND V.Entcodigo = :ENTCODIGO) ORDER BY VC.cmpNumero, B.cmpID")
               .arg(tabela)
               .arg(kQuadroLrs),
        {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("INF"), t.id}});
    // One report per missing catalogue field, keyed by its cmpID text.
    for (const auto &x : r.rows)
        falta(f, texto(x.at(1)), pivot, texto(x.at(0)));
}

// A negative amount of a bond issued in reais, reported once.
void negativo(TForm1 &f, const Titulo &t, const QString &tabela, int cmp, const QString &pivot)
{
    // Any other currency code, blank included, skips the sign check entirely.
    if (t.moeda != QLatin1String("REAL"))
        return;
    // The LEFT JOIN keeps a negative value even when the field has no catalogue entry. Its title
    // is then Null and the message carries only what texto makes of Null.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT V.cmpid, B.cmpTitulo FROM %1 V LEFT JOIN bib_DefCampos B ON B.cmpID = "
                                                  "V.cmpid WHERE V.Entcodigo = :ENTCODIGO AND V.Mrfmesano = :MES AND V.InfId = "
                                                  ":INF AND V.cmpid = :CMP AND V.vdrvalor < 0")
                                       .arg(tabela),
                                {{QStringLiteral("INF"), t.id}, {QStringLiteral("CMP"), cmp}});
    // Only the first row is reported, even if the query returns several.
    if (!r.isEmpty())
        Relata(f, {.valor1 = QString(),
                   .operador = QStringLiteral(" "),
                   .texto2 = QStringLiteral("Campo preenchido com valor menor que zero."),
                   .valor2 = QString(),
                   .mensagem = texto(r.value(0, 1)),
                   .pivot = pivot,
                   .chave = texto(r.value(0, 0))});
}

void regra8861(TForm1 &f)
{
    // Reports for one bond follow a fixed order. First the data items, the informations fields and
    // a negative 13796, then agent and indications, then counterparties, then the movements fields
    // and a negative 13807.
    for (const Titulo &t : titulos(f)) {
        const QString pivot = QStringLiteral(" Código LRS: ") + t.codigo;
        for (int i = 0; i < int(std::size(kDados)); ++i) {
            const QVariant &valor = t.dados.at(i);
            // A date is missing when its value is invalid or Null, and a text is missing when it
            // is blank after trimming. A Null InfDataEmisLRS therefore reports "Data de emissão da
            // LRS".
            if (kDados[i].data ? (!valor.isValid() || valor.isNull()) : emBranco(texto(valor)))
                falta(f, QString::fromUtf8(kDados[i].nome), pivot);
        }
        camposObrigatorios(f, t, kInformacoes, pivot);
        negativo(f, t, kInformacoes, 13796, pivot);
        // Agent name and CNPJ are required only when the agent flag is set. When it is clear,
        // blank values pass.
        if (t.agente) {
            if (emBranco(t.nomeAgente))
                falta(f, QStringLiteral("Nome do agente fiduciário"), pivot);
            if (emBranco(t.cnpjAgente))
                falta(f, QStringLiteral("CNPJ do agente fiduciário"), pivot);
        }
        if (t.rentabilidade && emBranco(t.indRentabilidade))
            falta(f, QStringLiteral("Indicação da Rentabilidade Garantida"), pivot);
        if (t.partes && emBranco(t.indPartes))
            falta(f, QStringLiteral("Indicação das Partes Relacionadas"), pivot);
        if (t.alteracoes && emBranco(t.indAlteracoes))
            falta(f, QStringLiteral("Indicação das alterações"), pivot);

        const db::Rows contrapartes =
            Consulta(f, QStringLiteral("SELECT TipoContLRSId, InfContNome, InfContLRSPrem FROM InformacoesContraparte WHERE "
                                       "Entcodigo = :ENTCODIGO AND Mrfmesano = :MES AND InfId = :INF ORDER BY InfContId"),
                     {{QStringLiteral("INF"), t.id}});
        // An empty list gives this single report, and the loop below then does nothing.
        if (contrapartes.isEmpty())
            falta(f, QStringLiteral("Informar pelo menos uma contraparte"), pivot);
        int n = 0;
        for (const auto &c : contrapartes.rows) {
            // Counterparties are numbered from 1 in InfContId order. The second one of bond ABC
            // reads "Para Código LRS: ABC (Contraparte 2)".
            const QString pivotContraparte =
                QStringLiteral("Para Código LRS: %1 (Contraparte %2)").arg(t.codigo).arg(++n);
            if (!c.at(0).isValid() || c.at(0).isNull())
                falta(f, QStringLiteral("Tipo de contraparte"), pivotContraparte);
            if (emBranco(texto(c.at(1))))
                falta(f, QStringLiteral("Nome da contraparte"), pivotContraparte);
            const std::optional<double> premio = Numero(c.at(2));
            // The premium must be strictly positive. An unparsable value, zero and any negative
            // are reported, and writing the test as !(x > 0) also catches NaN.
            if (!premio || !(*premio > 0))
                falta(f, QStringLiteral("Prêmio total inicial"), pivotContraparte);
        }
        camposObrigatorios(f, t, kMovimentos, pivot);
        negativo(f, t, kMovimentos, 13807, pivot);
    }
}

// The bond's total initial premium against its counterparties' premiums,
// compared on the numbers as stored.
void regra8865(TForm1 &f)
{
    // Each bond is compared on its own, keyed by InfId. Bonds come from the same titulos query as
    // regra8861.
    for (const Titulo &t : titulos(f)) {
        const db::ParamList p{{QStringLiteral("INF"), t.id}};
        // The bond's premium is field 13789 of ValoresInformacoesLRS. It is read as the first cell
        // of the result.
        const double premio = NumeroOuZero(
            Consulta(f, QStringLiteral("SELECT vdrvalor FROM ValoresInformacoesLRS WHERE Entcodigo = :ENTCODIGO AND Mrfmesano "
                                       "= :MES AND InfId = :INF AND cmpid = 13789"),
                     p)
                .value(0, 0));
        // Sums the premium column over every counterparty row of the bond.
        const double soma = NumeroOuZero(
            Consulta(f, QStringLiteral("SELECT SUM(InfContLRSPrem) FROM InformacoesContraparte WHERE Entcodigo = :ENTCODIGO AND "
                                       "Mrfmesano = :MES AND InfId = :INF"),
                     p)
                .value(0, 0));
        // A difference within f.Metodo.Tolerancia passes. Otherwise both figures are reported,
        // keyed by 13789, the field queried above.
        if (ComparaComTolerancia(0, QStringLiteral("="), premio, soma, f.Metodo.Tolerancia, Mes(f)))
            continue;
        Relata(f, {.texto1 = QStringLiteral("Prêmio total inicial (em reais) "),
                   .valor1 = premio,
                   .operador = QStringLiteral("deveria ser igual a"),
                   .texto2 = QStringLiteral("Somatório do campo Prêmio total inicial (por contraparte)"),
                   .valor2 = soma,
                   .pivot = QStringLiteral("Para Código LRS: ") + t.codigo,
                   .chave = QStringLiteral("13789")});
    }
}

} // namespace registrolrs

// Both rules are routines because each loops over bonds with several queries per bond.
void RegistraRegistroLrs()
{
    RegistraRotina(8861, registrolrs::regra8861);
    RegistraRotina(8865, registrolrs::regra8865);
}

} // namespace qor::rules
