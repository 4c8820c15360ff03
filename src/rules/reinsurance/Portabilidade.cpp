// Portability transfers: the plans and companies the internal and external
// transfer registers name must be known, and their required columns filled.

#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <vector>

namespace qor::rules {

namespace {

using validation::detail::texto;

// Selects what executaTransferencia puts in ValorOp2: Null, a single space, or the reporting
// company's code wrapped in single quotes.
enum class Valor2 { Nulo, Branco, EmpresaEntreAspas };

// One row-level check over a transfer register. `externa` picks TransferenciasExternas over
// Transferencias, `coluna` is the one column selected, whose value becomes ValorOp1, and
// `condicao` is a SQL predicate pasted into the WHERE clause. The other fields fill the report
// texts.
struct RegraTransferencia {
    int regra;
    bool externa;
    const char *coluna;
    const char *condicao;
    QString texto1;
    QString operador;
    Valor2 valor2;
    QString texto2;
};

const QString kTemQueConstar = QStringLiteral("Tem Que Constar");
const QString kDiferente = QStringLiteral("deveria ser diferente de");
const QString kBasePlanos = QStringLiteral("Base de Planos Cadastrados");

const std::vector<RegraTransferencia> &regrasPortabilidade()
{
    // Built once, on the first call, as a function-local static, so the returned reference stays
    // valid for the whole run. Every row a rule's condition matches is one failure. 8114, for
    // example, flags external transfers whose counterparty code equals the reporting company's own
    // code.
    static const std::vector<RegraTransferencia> t = {
        {8103, false, "T.plnCodigoOrigem",
         "NOT EXISTS (SELECT * FROM Planos P WHERE P.plnCodigo = T.plnCodigoOrigem AND P.entCodigo = T.entCodigo)",
         QStringLiteral("Plano de Origem"), kTemQueConstar, Valor2::Nulo, kBasePlanos},
        {8119, false, "T.plnCodigo", "NOT EXISTS (SELECT * FROM Planos P WHERE P.plnCodigo = T.plnCodigo)",
         QStringLiteral("Plano de Destino"), kTemQueConstar, Valor2::Branco, kBasePlanos},
        {8116, false, "T.plnCodigoOrigem", "T.plnCodigoOrigem IS NULL", QStringLiteral("Codigo do Plano"), kDiferente,
         Valor2::Nulo, QStringLiteral("NULO")},
        {8117, false, "T.plnCodigo", "T.plnCodigo IS NULL", QStringLiteral("PlnCodigo"), kDiferente, Valor2::Nulo,
         QStringLiteral("NULO")},
        {8107, true, "T.plnCodigo",
         "NOT EXISTS (SELECT * FROM Planos P WHERE P.plnCodigo = T.plnCodigo AND P.entCodigo = T.EntCodigo)",
         QStringLiteral("Plano de Origem"), kTemQueConstar, Valor2::Nulo, kBasePlanos},
        {8112, true, "T.plnCodigo", "T.plnCodigo IS NULL", QStringLiteral("PlnCodigo"), kDiferente, Valor2::Nulo,
         QStringLiteral("NULO")},
        {8113, true, "T.traEntCodigo",
         "NOT EXISTS (SELECT * FROM RessegZorpa R WHERE R.rssCodigo = T.traEntCodigo AND R.rssCodigo >= '00001' "
         "AND R.rssCodigo <= '19999')",
         QStringLiteral("Cod. da Empresa de Origem/Destino"), QStringLiteral("Tem que ser preenchido com"), Valor2::Nulo,
         QStringLiteral("Código de empresa válido no cadastro da Zorpa - 00001..19999")},
        {8114, true, "T.traEntCodigo", "T.traEntCodigo = :ENTCODIGO", QStringLiteral("traentcodigo"), kDiferente,
         Valor2::EmpresaEntreAspas, QStringLiteral("Código da Empresa")},
    };
    return t;
}

void executaTransferencia(TForm1 &f, const RegraTransferencia &r)
{
    // For rule 8116 the statement reads "SELECT T.plnCodigoOrigem FROM Transferencias T WHERE
    // T.entCodigo = :ENTCODIGO AND T.mrfMesAno = :MES AND T.plnCodigoOrigem IS NULL ORDER BY
    // T.traSeq". Reports therefore come out in transfer sequence order.
    const db::Rows linhas = Consulta(
        f, QStringLiteral("SELECT %1 FROM %2 T WHERE T.entCodigo = :ENTCODIGO AND T.mrfMesAno = :MES AND %3 ORDER BY T.traSeq")
               .arg(QLatin1String(r.coluna), r.externa ? QStringLiteral("TransferenciasExternas") : QStringLiteral("Transferencias"),
                    QLatin1String(r.condicao)));
    // Reporta receives only the form, so every report field in the shared f.Variaveis is rewritten
    // before each call. Otherwise values from the previous row or rule would leak into this
    // report.
    for (const auto &l : linhas.rows) {
        validation::TVariaveis &v = f.Variaveis;
        v.TextoOp1 = r.texto1;
        v.ValorOp1 = l.at(0);
        v.TextoOperador = r.operador;
        switch (r.valor2) {
        case Valor2::Nulo: v.ValorOp2 = QVariant(); break;
        case Valor2::Branco: v.ValorOp2 = QStringLiteral(" "); break;
        // A company code such as 01234 shows as '01234'. Empresa(f) is read again on every failing
        // row.
        case Valor2::EmpresaEntreAspas: v.ValorOp2 = QLatin1Char('\'') + Empresa(f) + QLatin1Char('\''); break;
        }
        v.TextoOp2 = r.texto2;
        // Pivot and TextoPivot are set to a single space, not left as they were, so no earlier
        // rule's key carries over.
        v.Pivot = QStringLiteral(" ");
        v.TextoPivot = QStringLiteral(" ");
        Reporta(f);
    }
}

// The kind of an external transfer: acceptance (R) or cession (D).
void regra8115(TForm1 &f)
{
    // Null needs its own test: in SQL, `NULL NOT IN ('R', 'D')` is not true, so without `IS NULL`
    // a missing type would never be reported.
    const db::Rows linhas = Consulta(
        f, QStringLiteral("SELECT T.traTipoTransf FROM TransferenciasExternas T WHERE T.entCodigo = :ENTCODIGO AND "
                          "T.mrfMesAno = :MES AND (T.traTipoTransf IS NULL OR T.traTipoTransf NOT IN ('R', 'D')) "
                          "ORDER BY T.traSeq"));
    for (const auto &l : linhas.rows) {
        validation::TVariaveis &v = f.Variaveis;
        // The bad value is carried in the text, not in ValorOp1. A type of X gives "tipo de
        // transferencia - X", and a Null type gives "tipo de transferencia - nulo".
        v.TextoOp1 = QStringLiteral("tipo de transferencia - ") + (l.at(0).isNull() ? QStringLiteral("nulo") : texto(l.at(0)));
        v.ValorOp1 = QVariant();
        v.TextoOperador = QStringLiteral("Deve ser preenchido com");
        v.ValorOp2 = QVariant();
        v.TextoOp2 = QStringLiteral("Aceitação(R) ou Cessão(D)");
        v.Pivot = QStringLiteral(" ");
        v.TextoPivot = QStringLiteral(" ");
        Reporta(f);
    }
}

} // namespace

// The eight table rules all run through executaTransferencia. 8115 has its own query shape, so it
// is registered as a separate routine.
void RegistraPortabilidade()
{
    RegistraTabela(regrasPortabilidade(), executaTransferencia);
    RegistraRotina(8115, regra8115);
}

} // namespace qor::rules
