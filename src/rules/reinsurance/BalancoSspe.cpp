// The balance sheet of a special-purpose company, kept per bond it issued
// (quadro 142): a line that must hold the larger of zero and one line less
// two others, bond by bond.

#include "framework/Global.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "rules/Relato.h"
#include "validation/Consulta.h"

#include <algorithm>
#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace balancosspe {

using validation::detail::texto;

struct RegraSspe {
    int regra;
    int alvo, b, c, d;
    const char *prefixo;
};

const std::vector<RegraSspe> &regrasSspe()
{
    static const std::vector<RegraSspe> t = {
        {8897, 13856, 13853, 13854, 13855, "(Q142) maior entre 0 e ( "},
        {8898, 13884, 13881, 13882, 13883, "(Q142) máximo entre 0 e ( "},
    };
    return t;
}

// One line of a bond's balance sheet: nothing stored counts 0, untitled and
// numbered 0, whatever another bond holds.
TInfoContaPreenchida linhaDoTitulo(TForm1 &f, int cmp, const QVariant &infId)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT v.vdrValor, b.cmpTitulo FROM ValoresBalanDemonSSPE v LEFT JOIN "
                                                  "bib_DefCampos b ON v.cmpID = b.cmpID WHERE v.entCodigo = :ENTCODIGO AND "
                                                  "v.mrfMesAno = :MES AND v.cmpID = :CMP AND b.quaID = 439 AND v.InfId = :INF"),
                                {{QStringLiteral("CMP"), cmp}, {QStringLiteral("INF"), infId}});
    TInfoContaPreenchida i;
    if (r.isEmpty())
        return i;
    i.CmpID = cmp;
    i.Titulo = texto(r.value(0, 1)).trimmed();
    i.Valor = NumeroOuZero(r.value(0, 0));
    i.Vigente = true;
    return i;
}

void executaSspe(TForm1 &f, const RegraSspe &r)
{
    f.Variaveis.ValorOp1 = 0;
    f.Variaveis.ValorOp2 = 0;
    const db::Rows titulos = Consulta(f, QStringLiteral("SELECT InfId, InfCodigoLRS FROM InformacoesLRS WHERE Entcodigo = "
                                                        ":ENTCODIGO AND Mrfmesano = :MES ORDER BY InfId"));
    for (const auto &t : titulos.rows) {
        const TInfoContaPreenchida a = linhaDoTitulo(f, r.alvo, t.at(0));
        const TInfoContaPreenchida b = linhaDoTitulo(f, r.b, t.at(0));
        const TInfoContaPreenchida c = linhaDoTitulo(f, r.c, t.at(0));
        const TInfoContaPreenchida d = linhaDoTitulo(f, r.d, t.at(0));
        const double e = std::max(b.Valor - c.Valor - d.Valor, 0.0);
        if (ComparaComTolerancia(0, QStringLiteral("="), a.Valor, e, f.Metodo.Tolerancia, Mes(f)))
            continue;
        Relata(f, {.texto1 = QStringLiteral("(Q142)") + a.Titulo,
                   .valor1 = Arredonda(a.Valor, 2) == 0 ? TextoZero() : TextoComMilhar(a.Valor),
                   .operador = QStringLiteral("deveria ser igual a"),
                   .texto2 = QString::fromUtf8(r.prefixo) + b.Titulo + QStringLiteral(" - ") + c.Titulo + QStringLiteral(" - ")
                       + d.Titulo + QStringLiteral(" )"),
                   .valor2 = TextoComMilhar(e),
                   .pivot = QStringLiteral(" Para Código LRS: ") + texto(t.at(1)),
                   .chave = QString::number(a.CmpID)});
    }
}

} // namespace balancosspe

void RegistraBalancoSspe()
{
    RegistraTabela(balancosspe::regrasSspe(), balancosspe::executaSspe);
}

} // namespace qor::rules
