// Required fields of the exclusive investment funds: per fund in force or
// declared operated in the month (quadro 75C) and once for the company's
// consolidated terms (quadro 75E).

#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

namespace qor::rules {

namespace {

using validation::detail::texto;

// The company's funds in force in the month that are not funds of quotas.
QStringList fundosVigentes(TForm1 &f)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT C.cnpjFundo FROM CNPJFie C WHERE LEFT(C.Entcodigo, 5) = :ENTCODIGO "
                                                  "AND C.cnfFundoCotas = 'N' AND C.cnfInicioVigencia <= :MES AND "
                                                  "C.cnfFimVigencia >= :MES ORDER BY C.cnpjFundo"));
    QStringList l;
    for (const auto &linha : r.rows)
        l << texto(linha.at(0));
    return l;
}

// The company's funds that it declares operated in the month and that are
// not funds of quotas, whatever the validity of their registration.
QStringList fundosOperados(TForm1 &f)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT C.cnpjFundo FROM CNPJFie C WHERE LEFT(C.Entcodigo, 5) = :ENTCODIGO "
                                                  "AND C.cnfFundoCotas = 'N' AND C.cnpjFundo IN (SELECT O.funcgc FROM "
                                                  "OperacaoFundos O WHERE O.entcodigo = :ENTCODIGO AND O.mrfmesano = :MES) "
                                                  "ORDER BY C.cnpjFundo"));
    QStringList l;
    for (const auto &linha : r.rows)
        l << texto(linha.at(0));
    return l;
}

// The required fields of the quadro in force in the month without a stored
// row (of the fund, when one is given).
void reportaFaltantes(TForm1 &f, int quaId, const QString &existe, const db::ParamList &extra, const QString &pivot)
{
    const db::Rows r = Consulta(
        f,
        QStringLiteral("SELECT B.cmpID, B.cmpTitulo FROM bib_DefCampos B, VigenciaCampos VC WHERE B.cmpID = VC.cmpID "
                       "AND B.quaID = :QUAID AND B.cmpObrigatorio = 1 AND VC.vgcInicioVigencia <= :MES AND "
                       "VC.vgcFimVigencia >= :MES AND NOT EXISTS (%1) ORDER BY VC.cmpNumero")
            .arg(existe),
        db::ParamList{{QStringLiteral("QUAID"), quaId}} + extra);
    for (const auto &l : r.rows) {
        validation::TVariaveis &v = f.Variaveis;
        v.Mensagem = texto(l.at(1));
        v.TextoOp2 = QStringLiteral("Campo obrigatório não preenchido.");
        v.TextoOperador = QStringLiteral(" ");
        v.Pivot = texto(l.at(0));
        v.TextoPivot = pivot;
        Reporta(f);
    }
}

void faltantesDoFundo(TForm1 &f, const QStringList &fundos)
{
    for (const QString &fundo : fundos)
        reportaFaltantes(f, 344,
                         QStringLiteral("SELECT * FROM ValoresResOutrosFIE V WHERE V.funcgc = :FUNDO AND V.cmpID = B.cmpID "
                                        "AND V.mrfMesAno = :MES AND V.entCodigo = :ENTCODIGO"),
                         {{QStringLiteral("FUNDO"), fundo}}, QStringLiteral("(Para CNPJ do FIE: ") + fundo + QLatin1Char(')'));
}

void regra8138(TForm1 &f)
{
    faltantesDoFundo(f, fundosVigentes(f));
}

void regra8654(TForm1 &f)
{
    faltantesDoFundo(f, fundosOperados(f));
}

void regra8139(TForm1 &f)
{
    if (fundosVigentes(f).isEmpty())
        return;
    reportaFaltantes(f, 426,
                     QStringLiteral("SELECT * FROM ValoresPrazosConsolidadosFIES V WHERE V.cmpID = B.cmpID AND "
                                    "V.mrfMesAno = :MES AND V.entCodigo = :ENTCODIGO"),
                     {}, QStringLiteral(" "));
}

} // namespace

void RegistraFundosExclusivos()
{
    RegistraRotina(8138, regra8138);
    RegistraRotina(8139, regra8139);
    RegistraRotina(8654, regra8654);
}

} // namespace qor::rules
