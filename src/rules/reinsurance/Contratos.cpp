// Reinsurance contracts against the premium map of Quadro 2: minimum,
// adjustment and reinstatement premiums per month they fall due, the
// per-contract amounts and dates, and the one modality a contract has.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <QMap>
#include <cmath>
#include <vector>

namespace qor::rules {

namespace {

using validation::detail::data;
using validation::detail::texto;

// Checks the reinsurance contracts of the month whose modality is one of kModalidades.
// executaMensal sums each kind of premium per month it falls due and compares each sum with the
// matching Quadro 2 field, allowing 1%. The per-contract rules read contract or premium rows
// through contratos and premios and report each row whose amount, term or date breaks its bound.
// regra8131 instead looks at every contract of the month and counts its listed modalities. Each
// finding fills the operands with PreencheOperandos and only then calls Reporta.
const QString kModalidades = QStringLiteral("1076, 1075, 1077, 1074, 13071");

// Contracts of the month with one of the listed modalities.
QString listados(const QString &alias)
{
    // The alias is spliced into a correlated subquery, so a contract passes only when some
    // ValoresTiposContrRsg row of the same entity, month and contract carries one of the codes.
    // The codes go in as SQL text, so kModalidades must stay a comma-separated list of numbers.
    return QStringLiteral("EXISTS (SELECT * FROM ValoresTiposContrRsg VT WHERE VT.entCodigo = %1.entCodigo AND "
                          "VT.mrfMesAno = %1.mrfMesAno AND VT.crsID = %1.crsID AND VT.cmpID IN (%2))")
        .arg(alias, kModalidades);
}

// A stored date that must be read; one that is not a date stops the rule.
QDate dataLida(const QVariant &v)
{
    const QDate d = data(v);
    // Throwing stops the whole rule, not just one row. Callers keep null dates away from here: the
    // monthly queries demand a minimum date in SQL, regra8100 skips nulls and premios filters them
    // out.
    if (!d.isValid())
        throw ErroRegra(QStringLiteral("A data \"%1\" do cadastro de resseguro não é uma data válida.").arg(texto(v)));
    return d;
}

QDate mesDe(const QDate &d)
{
    // Day 1 of the month, so every date of one month maps to the same QMap key and later
    // comparisons ignore the day.
    return QDate(d.year(), d.month(), 1);
}

// ---- Premiums per month against Quadro 2 ----------------------------------

struct RegraMensal {
    // Rule number of the entry; executaMensal itself never reads it.
    int regra;
    int tipoPremio;     // 0: minimum premium of the contract; else the premium rows of that kind
    // cmpID whose ValoresMovRamos values are summed for each month under test.
    int campo;
    // Operand labels; executaMensal appends the formatted month to each one.
    QString textoContrato, textoMapa;
};

const std::vector<RegraMensal> &regrasMensais()
{
    // A function-local static is built once and lives for the whole program, so the reference
    // handed to RegistraTabela stays valid. Each entry pairs a premium kind with its Quadro 2
    // field: the minimum premium with 12039, kind 1 rows with 12040 and kind 2 rows with 12041.
    static const std::vector<RegraMensal> t = {
        {8094, 0, 12039, QStringLiteral("Valor do premio mínimo no cadastro de resseguro para o mês/ano "),
         QStringLiteral("Valor do premio mínimo no quadro 2, cmpid 12039, para o mês/ano ")},
        {8095, 1, 12040, QStringLiteral("Valor de ajustes no cadastro de resseguro para o mês/ano "),
         QStringLiteral("Valor de ajustes no quadro 2, cmpid 12040, para o mês/ano ")},
        {8096, 2, 12041, QStringLiteral("Valor de reintegração no cadastro de resseguro para o mês/ano "),
         QStringLiteral("Valor de reintegração no quadro 2, cmpid 12041, para o mês/ano ")},
    };
    return t;
}

void executaMensal(TForm1 &f, const RegraMensal &r)
{
    // Kind 0 reads the minimum premium stored on the contract itself; any other kind reads the
    // premium rows of that tppID. Both queries return the amount and then the date, so the loop
    // below treats them alike.
    const db::Rows linhas = r.tipoPremio == 0
        ? Consulta(f, QStringLiteral("SELECT C.crsPremioMinimo, C.crsDataPremMin FROM ContratosResseguro C WHERE "
                                     "C.entCodigo = :ENTCODIGO AND C.mrfMesAno = :MES AND C.crsDataPremMin >= #01/01/2015# AND %1")
                          .arg(listados(QStringLiteral("C"))))
        : Consulta(f,
                   QStringLiteral("SELECT P.crpValor, P.crpData FROM ContratosResseguroPremios P, ContratosResseguro C WHERE "
                                  "P.entCodigo = C.entCodigo AND P.mrfMesAno = C.mrfMesAno AND P.crsID = C.crsID AND "
                                  "C.entCodigo = :ENTCODIGO AND C.mrfMesAno = :MES AND P.tppID = :TIPO AND "
                                  "P.crpData >= #01/01/2015# AND %1")
                       .arg(listados(QStringLiteral("C"))),
                   {{QStringLiteral("TIPO"), r.tipoPremio}});
    // Month -> sum of the amounts (none while every amount is Null).
    QMap<QDate, std::optional<double>> meses;
    for (const auto &l : linhas.rows) {
        // operator[] inserts an empty optional for a new month, so a month whose amounts are all
        // Null still gets a key and is compared with the map.
        std::optional<double> &soma = meses[mesDe(dataLida(l.at(1)))];
        // Null amounts are skipped. The first non-null amount turns the empty optional into 0 plus
        // its value.
        if (const auto v = Numero(l.at(0)))
            soma = soma.value_or(0.0) + *v;
    }
    auto mapa = [&](const QDate &x) {
        // Runs one query per month and reads row 0, column 0 of the SUM. When Numero yields no
        // value, the map sum is treated as missing below.
        return Numero(Consulta(f, QStringLiteral("SELECT SUM(vdrValor) FROM ValoresMovRamos WHERE entCodigo = :ENTCODIGO AND "
                                                 "mrfMesAno = :MESX AND cmpID = :CAMPO"),
                               {{QStringLiteral("MESX"), x}, {QStringLiteral("CAMPO"), r.campo}})
                          .value(0, 0));
    };
    const QString op = QStringLiteral("deveria ser igual a");
    if (meses.isEmpty()) {
        const std::optional<double> s = mapa(Mes(f));
        // std::abs(*s) / *s is the sign of the sum. A positive map sum gives 1, which exceeds 0.01
        // and is reported against zero; a missing or zero sum gives 0.
        const double razao = s && *s != 0 ? std::abs(*s) / *s : 0;
        if (razao > 0.01) {
            const QString t = FormataMesAno(Mes(f));
            PreencheOperandos(f, r.textoContrato + t, TextoZero(), op, *s, r.textoMapa + t);
            Reporta(f);
        }
        return;
    }
    // QMap keeps its keys sorted, so findings come out in month order.
    for (auto it = meses.cbegin(); it != meses.cend(); ++it) {
        const std::optional<double> s = mapa(it.key());
        const std::optional<double> a = it.value();
        // The difference is measured against the size of the map's sum: a
        // negative sum must not turn every difference into a pass.
        double razao;
        // Example: contract 100 against map 102 gives 2/102 ≈ 0.0196, above the 1% tolerance, so
        // it is reported. Against map 100.5 the ratio is about 0.005 and the month passes.
        if (s && *s != 0)
            razao = std::abs(a.value_or(0.0) - *s) / std::abs(*s);
        else
            razao = a && *a != 0 ? 1 : 0;
        if (razao > 0.01) {
            const QString t = FormataMesAno(it.key());
            // Missing values go in as null QVariants rather than 0, so the report shows them as
            // absent.
            PreencheOperandos(f, r.textoContrato + t, a ? QVariant(*a) : QVariant(), op, s ? QVariant(*s) : QVariant(),
                     r.textoMapa + t);
            Reporta(f);
        }
    }
}

// ---- Per-contract tests -----------------------------------------------------

const QString kMaiorQue = QStringLiteral("deveria ser maior do que");

void contratos(TForm1 &f, const std::function<void(const QList<QVariant> &)> &linha)
{
    // Columns are 0 number, 1 minimum premium, 2 its date and 3 average policy term; the callbacks
    // index by these positions. Rows are ordered by crsID.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT C.crsNumero, C.crsPremioMinimo, C.crsDataPremMin, "
                                                  "C.crsVigenciaMediaApolices FROM ContratosResseguro C WHERE "
                                                  "C.entCodigo = :ENTCODIGO AND C.mrfMesAno = :MES AND %1 ORDER BY C.crsID")
                                       .arg(listados(QStringLiteral("C"))));
    for (const auto &l : r.rows)
        linha(l);
}

void premios(TForm1 &f, const std::function<void(const QList<QVariant> &)> &linha)
{
    // Columns are 0 contract number, 1 amount and 2 date. Rows without a premium kind or date are
    // dropped here, so callbacks never see a null date.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT C.crsNumero, P.crpValor, P.crpData FROM ContratosResseguroPremios P, ContratosResseguro C "
                          "WHERE P.entCodigo = C.entCodigo AND P.mrfMesAno = C.mrfMesAno AND P.crsID = C.crsID AND "
                          "C.entCodigo = :ENTCODIGO AND C.mrfMesAno = :MES AND P.tppID IS NOT NULL AND P.crpData IS NOT NULL "
                          "AND %1 ORDER BY C.crsID, P.crpID")
               .arg(listados(QStringLiteral("C"))));
    for (const auto &l : r.rows)
        linha(l);
}

void regra8097(TForm1 &f)
{
    contratos(f, [&](const QList<QVariant> &l) {
        // A null premium gives no value and returns at once, leaving it to regra8102; zero and
        // negative premiums are reported.
        const auto p = Numero(l.at(1));
        if (!p || *p > 0)
            return;
        PreencheOperandos(f, QStringLiteral("Valor do premio mínimo no cadastro de resseguro para o contrato ") + texto(l.at(0)), l.at(1),
                 kMaiorQue, QStringLiteral("0"), QStringLiteral("zero"));
        Reporta(f);
    });
}

void regra8098(TForm1 &f)
{
    premios(f, [&](const QList<QVariant> &l) {
        // Same bound as regra8097, but checked on every adjustment or reinstatement row of any
        // kind.
        if (ComparaValor(l.at(1), Comparacao::Maior, 0))
            return;
        PreencheOperandos(f,
                 QStringLiteral("Valor do prêmio de ajuste ou de reintegração no cadastro de resseguro para o contrato ")
                     + texto(l.at(0)),
                 l.at(1), kMaiorQue, QStringLiteral("0"), QStringLiteral("zero"));
        Reporta(f);
    });
}

void regra8099(TForm1 &f)
{
    contratos(f, [&](const QList<QVariant> &l) {
        // Column 3 is the average policy term, which must exceed zero.
        if (ComparaValor(l.at(3), Comparacao::Maior, 0))
            return;
        PreencheOperandos(f, QStringLiteral("Valor de vigência média das apólices no cadastro de resseguro para o contrato ")
                        + texto(l.at(0)),
                 l.at(3), kMaiorQue, QStringLiteral("0"), QStringLiteral("zero"));
        Reporta(f);
    });
}

void dataAposMes(TForm1 &f, const QString &t1, const QVariant &numero, const QVariant &valorData)
{
    const QDate d = dataLida(valorData);
    // Only the month counts, because d is cut to day 1 before the comparison with Mes(f). A date
    // in a later month is reported.
    if (mesDe(d) <= Mes(f))
        return;
    PreencheOperandos(f, t1 + texto(numero), d.toString(QStringLiteral("yyyyMMdd")), QStringLiteral("deveria ser menor ou igual a"),
             Mes(f).toString(QStringLiteral("yyyyMM")), QStringLiteral("Mes de referência"));
    Reporta(f);
}

void regra8100(TForm1 &f)
{
    contratos(f, [&](const QList<QVariant> &l) {
        // A null date is skipped here and reported by regra8102 instead.
        if (l.at(2).isNull())
            return;
        dataAposMes(f, QStringLiteral("Valor da data do premio mínimo no cadastro de resseguro para o contrato "), l.at(0),
                    l.at(2));
    });
}

void regra8101(TForm1 &f)
{
    premios(f, [&](const QList<QVariant> &l) {
        dataAposMes(f,
                    QStringLiteral("Valor da data do prêmio de ajuste ou de reintegração no cadastro de resseguro para o "
                                   "contrato "),
                    l.at(0), l.at(2));
    });
}

void regra8102(TForm1 &f)
{
    contratos(f, [&](const QList<QVariant> &l) {
        // Passes only when both premium and date are present; a single report covers either one or
        // both missing.
        if (!l.at(2).isNull() && !l.at(1).isNull())
            return;
        PreencheOperandos(f, QStringLiteral("Premio mínimo ou Data do Prêmio mínimo para o contrato ") + texto(l.at(0)), QVariant(),
                 QStringLiteral("deveria ser diferente de"), QVariant(), QStringLiteral("nulo"));
        Reporta(f);
    });
}

// Exactly one modality among the listed ones.
void regra8131(TForm1 &f)
{
    // Holds the same codes as kModalidades, as numbers for contains; change both lists together.
    static const QList<int> listadas{1076, 1075, 1077, 1074, 13071};
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT C.crsID, C.crsNumero, V.cmpID, V.vdrValor FROM ContratosResseguro C, ValoresTiposContrRsg V "
                          "WHERE V.entCodigo = C.entCodigo AND V.mrfMesAno = C.mrfMesAno AND V.crsID = C.crsID AND "
                          "C.entCodigo = :ENTCODIGO AND C.mrfMesAno = :MES ORDER BY C.crsID"));
    // Rows arrive sorted by crsID, so each contract's rows are consecutive. The inner loop
    // consumes one contract's run and leaves i at the next contract.
    int i = 0;
    while (i < r.count()) {
        const QVariant contrato = r.value(i, 0);
        const QString numero = texto(r.value(i, 1));
        int e = 0;
        double t = 0;
        // e counts the rows whose cmpID is listed; t sums vdrValor over every row of the contract,
        // listed or not.
        for (; i < r.count() && r.value(i, 0) == contrato; ++i) {
            if (listadas.contains(int(NumeroOuZero(r.value(i, 2)))))
                ++e;
            t += NumeroOuZero(r.value(i, 3));
        }
        // Example: one listed row valued 1 passes. Two listed rows valued 1 and 0 give e = 2 and
        // are reported with t = 1. A contract with no listed row passes here.
        if (e == 0 || (e == 1 && t == 1))
            continue;
        PreencheOperandos(f,
                 QStringLiteral("Tipo de resseguro aba cobertura - quantidade de itens selecionados (Para Código: ") + numero
                     + QLatin1Char(')'),
                 TextoSemMilhar(t), QStringLiteral("deveria ser igual a"), QStringLiteral("1"),
                 QStringLiteral("É necessário escolher uma (e somente uma) modalidade - tipo de resseguro (Para Código: ")
                     + numero + QLatin1Char(')'));
        Reporta(f);
    }
}

} // namespace

void RegistraContratos()
{
    // Hands the table to RegistraTabela with executaMensal as the routine for its entries.
    RegistraTabela(regrasMensais(), executaMensal);
    RegistraRotina(8097, regra8097);
    RegistraRotina(8098, regra8098);
    RegistraRotina(8099, regra8099);
    RegistraRotina(8100, regra8100);
    RegistraRotina(8101, regra8101);
    RegistraRotina(8102, regra8102);
    RegistraRotina(8131, regra8131);
}

} // namespace qor::rules
