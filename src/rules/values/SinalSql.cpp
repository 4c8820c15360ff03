// Sign and whole-number failures written into the statement: every row the
// statement returns is reported. Quadros 16 and 16A, the contribution and
// capitalisation-title quadros per plan and the credit-risk quadros 85 and
// 90; and the premiums of Quadro 2 against the value of Quadro 52.

#include "rules/values/SinalSql.h"

#include "framework/Global.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <vector>

namespace qor::rules {

namespace {

using validation::detail::data;
using validation::detail::texto;

const QString kMaiorIgual = QStringLiteral("deveria ser maior ou igual a");
const QString kIgual = QStringLiteral("deveria ser igual a");
const QString kInteiro = QStringLiteral("tem que ser um número inteiro positivo ou igual a");

// Captures the market code by value. A rule with no gate, {} in the table, runs for every market.
PortaRegra mercado(int m)
{
    return [m](const TForm1 &f) { return f.Mercado() == m; };
}

const std::vector<RegraSinal> &regrasSinal()
{
    // An empty field list checks every field of the quadro in force in the month. 7433, for
    // example, reports any negative value of Q16. Each row the statement returns is a failure.
    static const std::vector<RegraSinal> t = {
        {7433, {}, "ValoresProvTec", 33, {}, Condicao::Negativo, ChaveSinal::Campo, QStringLiteral("(Q16) "), kMaiorIgual},
        {7611, {}, "ValoresContribuicoes", 386, {12840, 12841, 12842, 12843}, Condicao::NaoInteiro, ChaveSinal::Plano,
         QStringLiteral("(Q102) "), kInteiro},
        {7836, {}, "ValoresContribuicoes", 388, {12847, 12848, 12849, 12850}, Condicao::NaoInteiro, ChaveSinal::Plano,
         QStringLiteral("(Q103) "), kInteiro},
        {7840, {}, "ValoresContribuicoes", 389, {12854, 12855, 12856, 12857}, Condicao::NaoInteiro, ChaveSinal::Plano,
         QStringLiteral("(Q104) "), kInteiro},
        {7844, {}, "ValoresContribuicoes", 390, {12861, 12862, 12863, 12864}, Condicao::NaoInteiro, ChaveSinal::Plano,
         QStringLiteral("(Q105) "), kInteiro},
        {8245, mercado(2), "ValoresProvTec", 33, {3450, 6628}, Condicao::Positivo, ChaveSinal::Campo,
         QStringLiteral("(Q16) Apenas para as sociedades seguradoras, a(s) linha(s): "), kIgual},
        {8246, mercado(6), "ValoresProvTec", 33,
         {3424, 3442, 3451, 3452, 3453, 3454, 3456, 3457, 6628, 7359, 11678, 12583, 12584, 12585, 12586, 12587,
          12588, 12589, 12591, 12592, 12593, 12594, 12595},
         Condicao::Positivo, ChaveSinal::Campo,
         QStringLiteral("(Q16) Apenas para as sociedades de capitalização, a(s) linha(s): "), kIgual},
        {8247, mercado(3), "ValoresProvTec", 33,
         {3424, 3442, 3450, 3451, 3452, 3453, 3454, 3456, 7359, 12591, 12592, 12593, 12594}, Condicao::Positivo,
         ChaveSinal::Campo, QStringLiteral("(Q16) Apenas para os resseguradores locais, a(s) linha(s): "), kIgual},
        {8248, {}, "ValoresMovimentoTitulos", 384, {12800, 12801, 12802, 12803}, Condicao::NaoInteiro,
         ChaveSinal::PlanoInicio, QStringLiteral("(Q101) Para cada plano e Início de vigência a(s) linha(s): "), kInteiro},
        {8261, {}, "ValoresProvTec", 150, {}, Condicao::Negativo, ChaveSinal::Campo, QStringLiteral("(Q16A) "), kIgual},
        {8262, mercado(1), "ValoresProvTec", 33,
         {3424, 3450, 3457, 6628, 7359, 12583, 12584, 12585, 12586, 12587, 12588, 12589}, Condicao::Positivo,
         ChaveSinal::Campo,
         QStringLiteral("(Q16) Apenas para as entidades abertas de previdência complementar, a(s) linha(s): "), kIgual},
        {8504, {}, "ValoresCACred1", 355, {}, Condicao::Negativo, ChaveSinal::Campo, QStringLiteral("(Q85) "), kMaiorIgual},
        {8507, {}, "ValoresCACred2", 363, {}, Condicao::Negativo, ChaveSinal::Campo, QStringLiteral("(Q90) "), kMaiorIgual},
        {8640, {}, "ValoresProvMat", 400, {12911, 12915, 12919}, Condicao::Negativo, ChaveSinal::PlanoNoTexto,
         QStringLiteral("(Q110)"), kMaiorIgual, true},
        {8641, {}, "ValoresProvMat", 401, {12950, 12954, 12958}, Condicao::Negativo, ChaveSinal::PlanoNoTexto,
         QStringLiteral("(Q111)"), kMaiorIgual, true},
        {8642, {}, "ValoresProvMat", 402, {12989, 12993, 12997}, Condicao::Negativo, ChaveSinal::PlanoNoTexto,
         QStringLiteral("(Q112)"), kMaiorIgual, true},
        {8643, {}, "ValoresProvMat", 403, {13028, 13032, 13036}, Condicao::Negativo, ChaveSinal::PlanoNoTexto,
         QStringLiteral("(Q113)"), kMaiorIgual, true},
    };
    return t;
}

} // namespace

void ExecutaSinal(TForm1 &f, const RegraSinal &r)
{
    // A gated rule runs only when its gate is set and returns true for this form.
    if (r.porta && !r.porta(f))
        return;
    // The row layout is cmpID, title and value at 0 to 2. plnCodigo follows at 3 for every key
    // except Campo, and vmtInicioVigTitulo at 4 for PlanoInicio. The reads below rely on these
    // positions.
    QString colunas = QStringLiteral("v.cmpID, b.cmpTitulo, v.vdrValor");
    QString ordem = QStringLiteral("vc.cmpNumero");
    if (r.chave != ChaveSinal::Campo)
        colunas += QStringLiteral(", v.plnCodigo");
    // PlanoNoTexto selects the plan but sorts only by form order, so the same field in different
    // plans comes out together.
    if (r.chave == ChaveSinal::Plano || r.chave == ChaveSinal::PlanoInicio)
        ordem += QStringLiteral(", v.plnCodigo");
    if (r.chave == ChaveSinal::PlanoInicio) {
        colunas += QStringLiteral(", v.vmtInicioVigTitulo");
        ordem += QStringLiteral(", v.vmtInicioVigTitulo");
    }
    QString condicao;
    switch (r.condicao) {
    case Condicao::Negativo: condicao = QStringLiteral("v.vdrValor < 0"); break;
    case Condicao::Positivo: condicao = QStringLiteral("v.vdrValor > 0"); break;
    case Condicao::NaoZero: condicao = QStringLiteral("v.vdrValor <> 0"); break;
    case Condicao::ZeroOuMenos: condicao = QStringLiteral("v.vdrValor <= 0"); break;
    // Reports non-integers and negatives. For 2.5, CLng gives an integer, so the difference is
    // nonzero and the value is reported. -3 fails `< 0`, and 4 passes both tests.
    case Condicao::NaoInteiro:
        // CLng refuses Null whatever the order of the conditions: give it a number.
        condicao = QStringLiteral("v.vdrValor IS NOT NULL AND ((CLng(IIF(v.vdrValor IS NULL, 0, v.vdrValor)) - v.vdrValor) <> 0 "
                                  "OR v.vdrValor < 0)");
        break;
    }
    // Only fields in force in the month are checked. With a field list, `exceto` turns the filter
    // into NOT IN, so the listed ids are skipped rather than checked.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 v, bib_DefCampos b, VigenciaCampos vc "
                                       "WHERE v.mrfMesAno = :MES AND v.cmpID = b.cmpID AND b.quaID = :QUAID "
                                       "AND b.cmpID = vc.cmpID %3 AND vc.vgcInicioVigencia <= :MES "
                                       "AND vc.vgcFimVigencia >= :MES AND %4 AND v.entCodigo = :ENTCODIGO "
                                       "ORDER BY %5")
                            .arg(colunas, QLatin1String(r.tabela),
                                 r.campos.isEmpty() ? QString()
                                                    : QStringLiteral("AND v.cmpID %1 IN (").arg(QLatin1String(r.exceto ? "NOT" : ""))
                                                        + ListaIds(r.campos) + QLatin1Char(')'),
                                 condicao, ordem);
    // QUAID is the only parameter passed here. :MES and :ENTCODIGO appear in the text but are not
    // in this list.
    const db::Rows linhas = Consulta(f, sql, {{QStringLiteral("QUAID"), r.quaId}});
    for (const auto &l : linhas.rows) {
        validation::TVariaveis &v = f.Variaveis;
        v.TextoOp1 = r.rotulo + texto(l.at(1));
        // `zeroLiteral` only chooses between two formatting functions for the offending value. The
        // compared side is always the text "Zero".
        v.ValorOp1 = r.zeroLiteral ? TextoNumero(NumeroOuZero(l.at(2))) : TextoSemMilhar(NumeroOuZero(l.at(2)));
        v.TextoOp2 = QStringLiteral("Zero");
        v.ValorOp2 = TextoZero();
        v.TextoOperador = r.operador;
        v.Mensagem = QString();
        // The catalogue id is kept as an int both for CmpId and, under Campo and PlanoNoTexto, for
        // the pivot text.
        v.CmpId = int(NumeroOuZero(l.at(0)));
        // The key decides how reports are told apart. Campo and PlanoNoTexto key by field id, with
        // PlanoNoTexto writing the plan into both texts. Plano keys by plan code, and PlanoInicio
        // adds the formatted start of validity to the text.
        switch (r.chave) {
        case ChaveSinal::Campo:
            v.Pivot = QString::number(v.CmpId);
            v.TextoPivot = QString();
            break;
        case ChaveSinal::Plano:
            v.Pivot = texto(l.at(3));
            v.TextoPivot = QStringLiteral("(Para Plncodigo ") + texto(l.at(3)) + QLatin1Char(')');
            break;
        case ChaveSinal::PlanoInicio:
            v.Pivot = texto(l.at(3));
            v.TextoPivot = QStringLiteral("(Para Plncodigo ") + texto(l.at(3)) + QStringLiteral(" ,Para início de vigência ")
                + FormataMesAno(data(l.at(4))) + QLatin1Char(')');
            break;
        case ChaveSinal::PlanoNoTexto:
            v.TextoOp1 = r.rotulo + texto(l.at(1)) + QStringLiteral(" (Para PLNCODIGO: ") + texto(l.at(3)) + QLatin1Char(')');
            v.TextoOp2 = QStringLiteral("Zero (Para PLNCODIGO: ") + texto(l.at(3)) + QLatin1Char(')');
            v.Pivot = QString::number(v.CmpId);
            v.TextoPivot = QString();
            break;
        }
        Reporta(f);
    }
}

namespace {

// Per line of business (except DPVAT and the housing line), premiums of
// Quadro 2 above zero ask for a value in Quadro 52.
void regra8237(TForm1 &f)
{
    const db::Rows linhas = Consulta(
        f,
        QStringLiteral(
            "SELECT RO.GRACODIGO, RO.RAMCODIGO, RO.GRACODIGO AS GRUPO, RS.RAMNOME AS RAMO, "
            "(SELECT ROUND(SUM(IIF(V.vdrValor IS NULL, 0, V.vdrValor)), 2) FROM ValoresMovRamos V "
            "  WHERE V.ENTCODIGO = RO.ENTCODIGO AND V.MRFMESANO = RO.MRFMESANO AND V.GRACODIGO = RO.GRACODIGO "
            "  AND V.RAMCODIGO = RO.RAMCODIGO AND V.cmpID IN (12011, 12015, 12024, 12028)) AS SOMAQ2, "
            "(SELECT ROUND(SUM(IIF(V.vdrValor IS NULL, 0, V.vdrValor)), 2) FROM ValoresMovRamos V "
            "  WHERE V.ENTCODIGO = RO.ENTCODIGO AND V.MRFMESANO = RO.MRFMESANO AND V.GRACODIGO = RO.GRACODIGO "
            "  AND V.RAMCODIGO = RO.RAMCODIGO AND V.cmpID = 12019) AS CEDIDOQ2, "
            "(SELECT ROUND(SUM(V.vdrValor), 2) FROM ValoresMovRamos V "
            "  WHERE V.ENTCODIGO = RO.ENTCODIGO AND V.MRFMESANO = RO.MRFMESANO AND V.GRACODIGO = RO.GRACODIGO "
            "  AND V.RAMCODIGO = RO.RAMCODIGO AND V.cmpID = 2011) AS VALORQ52 "
            "FROM RAMOSOPERACAO RO, RAMOSSEGUROS RS WHERE RO.ENTCODIGO = :ENTCODIGO AND RO.MRFMESANO = :MES "
            "AND RS.RAMCODIGO = RO.RAMCODIGO AND RS.GRACODIGO = RO.GRACODIGO "
            "AND NOT ((RO.GRACODIGO = '05' AND RO.RAMCODIGO = '88') OR (RO.GRACODIGO = '10' AND RO.RAMCODIGO = '66'))"));
    for (const auto &l : linhas.rows) {
        // Either sum without a row leaves the premiums Null, which is never above zero.
        const QVariant soma = l.at(4), cedido = l.at(5);
        if (!Numero(soma) || !Numero(cedido))
            continue;
        // With SOMAQ2 at 1500.00 and CEDIDOQ2 at 200.00, q2 is 1300.00, above zero, so the line
        // goes on to the Q52 test.
        const double q2 = *Numero(soma) - *Numero(cedido);
        const std::optional<double> q52 = Numero(l.at(6));
        // The line passes when q2 is not above zero or Q52 holds any nonzero number. It is
        // reported when Q52 is Null, not numeric, or exactly zero.
        if (!(q2 > 0) || (q52 && *q52 != 0))
            continue;
        validation::TVariaveis &v = f.Variaveis;
        v.TextoOp1 = QStringLiteral(
            "Para cada ramo, exceto 0588 (DPVAT) e 1066 (Habitacional - SFH), se a(s) linha(s) do Q2: [Prêmios Diretos "
            "(+) Cosseguros Aceitos (-) Cosseguros Cedidos (+) Prêmios de Riscos Vigentes Não Emitidos (+) Retrocessões "
            "Aceitas] for(em) maior do que zero, então o campo 'Valor' do Q52");
        // Fixed texts: the premiums and the Q52 value found are not put in the report.
        v.ValorOp1 = QStringLiteral("0.00");
        v.TextoOp2 = QStringLiteral("Zero");
        v.ValorOp2 = QStringLiteral("0.00");
        v.TextoOperador = QStringLiteral("deveria ser maior do que");
        v.Mensagem = QString();
        v.CmpId = 2011;
        v.TextoPivot = QStringLiteral("(Para Grupo ") + texto(l.at(0)) + QStringLiteral(" e Para Ramo ") + texto(l.at(3))
            + QLatin1Char(')');
        // The pivot is the line code, and the text names the group code and the line's name from
        // RAMOSSEGUROS.
        v.Pivot = texto(l.at(1));
        Reporta(f);
    }
}

} // namespace

void RegistraSinalSql()
{
    RegistraTabela(regrasSinal(), ExecutaSinal);
    // 8237 is a routine because its statement and report shape do not fit RegraSinal.
    RegistraRotina(8237, regra8237);
}

} // namespace qor::rules
