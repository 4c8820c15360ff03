/*
 * Describes the two fund composition windows as data and serves their queries. Each window is a
 * JanelaComposicao with one or four ClasseComposicao sets. Their accessors map a page to its
 * quadro, register code and outline line. The era functions decide whether a month's funds come
 * from the Fundos table or from the positions of asset 1188. The page functions open a position
 * page's rows or key the values quadro.
 */
#include "quadros/funds/ComposicaoFundos.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "quadros/funds/Derivativos.h"

namespace qor::fundos {

// A value outside the four cases falls out of the switch and gives 0.
int ClasseComposicao::quadro(PaginaComposicao p) const
{
    switch (p) {
    case PaginaComposicao::Futuros: return quadroFuturos;
    case PaginaComposicao::Opcoes: return quadroOpcoes;
    case PaginaComposicao::Ativos: return quadroAtivos;
    case PaginaComposicao::Valores: return quadroValores;
    }
    return 0;
}

// The values page has no register code: its rows live in ValoresResOutros, keyed by the class code
// instead.
QString ClasseComposicao::codigo(PaginaComposicao p) const
{
    switch (p) {
    case PaginaComposicao::Futuros: return codFuturos;
    case PaginaComposicao::Opcoes: return codOpcoes;
    case PaginaComposicao::Ativos: return codAtivos;
    case PaginaComposicao::Valores: return QString();
    }
    return QString();
}

QString ClasseComposicao::linha(PaginaComposicao p) const
{
    // The outline's texts as the reports know them: two blanks before the
    // dash, one after "Opções".
    switch (p) {
    // With an empty sufixo this gives "\tQuadro 78  - Futuros e Swaps"; class B gives "\tQuadro
    // 78B  - Futuros e Swaps".
    case PaginaComposicao::Futuros: return QStringLiteral("\tQuadro 78%1  - Futuros e Swaps").arg(sufixo);
    case PaginaComposicao::Opcoes: return QStringLiteral("\tQuadro 79%1  - Opções ").arg(sufixo);
    case PaginaComposicao::Ativos: return QStringLiteral("\tQuadro 80%1  - Ativos").arg(sufixo);
    case PaginaComposicao::Valores: return QStringLiteral("\tQuadro 81%1  - Resultados e Outros Valores").arg(sufixo);
    }
    return QString();
}

JanelaComposicao FundosExclusivos()
{
    JanelaComposicao j;
    j.classe = QStringLiteral("TfrmFundosExclusivos");
    j.caption = QStringLiteral("Composição de Fundos");
    j.quadroBase = 264;
    j.validaQuadros = QStringLiteral("265,266,267,268");
    j.fundosPorEra = true;
    // The single set has no letter and uses codes F, E and A, tpCodigo 10 and the 1188 quota asset
    // as bemDerivativo.
    j.classes = {{QStringLiteral("Fundos"), QString(), 265, 266, 267, 268, QStringLiteral("F"), QStringLiteral("E"), QStringLiteral("A"),
                  10, kBemQuotasFundos}};
    return j;
}

JanelaComposicao ComposicaoPorClasse()
{
    JanelaComposicao j;
    j.classe = QStringLiteral("TFrmComposicaoFundos");
    j.caption = QStringLiteral("Composição de Fundos Exclusivos de Títulos Públicos");
    j.quadroBase = 295;
    // The list covers the whole range 280 to 300, which is wider than the sixteen page quadros of
    // the four classes.
    j.validaQuadros =
        QStringLiteral("280,281,282,283,284,285,286,287,288,289,290,291,292,293,294,295,296,297,298,299,300");
    // Each class has its own quadros, three register codes and a tpCodigo from 11 to 14, so no two
    // classes share rows.
    j.classes = {
        {QStringLiteral("Investimento de Curto Prazo "), QStringLiteral("A"), 281, 282, 283, 284, QStringLiteral("B"),
         QStringLiteral("C"), QStringLiteral("G"), 11, QStringLiteral("1189")},
        {QStringLiteral("Investimento Referenciado "), QStringLiteral("B"), 286, 287, 288, 289, QStringLiteral("H"),
         QStringLiteral("I"), QStringLiteral("J"), 12, QStringLiteral("1190")},
        {QStringLiteral("Investimento Cambial "), QStringLiteral("C"), 291, 292, 293, 294, QStringLiteral("M"), QStringLiteral("N"),
         QStringLiteral("P"), 13, QStringLiteral("1191")},
        {QStringLiteral("Investimento de Renda Fixa"), QStringLiteral("D"), 297, 298, 299, 300, QStringLiteral("Q"),
         QStringLiteral("R"), QStringLiteral("U"), 14, QStringLiteral("1192")},
    };
    return j;
}

QDate FimFundosPorPosicao() { return QDate(2004, 6, 1); }

// Windows without fundosPorEra always use registered funds. FundosExclusivos does so only after
// FimFundosPorPosicao, so the boundary month itself still reads the positions.
bool FundosCadastrados(const JanelaComposicao &j, const QDate &mes) { return !j.fundosPorEra || mes > FimFundosPorPosicao(); }

namespace {

// Positions of asset 1188 for the company and month that carry a fund CNPJ under register code L
// or S. The clause is shared by the fund listing and the count in AbreFundosExclusivos.
const QString kFundosDasPosicoes = QStringLiteral(
    "FROM BensVinculados AS B WHERE B.bemCodigo = :bem AND B.entCodigo = :e AND B.mrfMesAno = :m AND B.bmvCGCFundo IS NOT NULL "
    "AND B.bmvOperacaoVinculada IN ('L', 'S')");

db::ParamList parametrosPosicoes(const QString &empresa, const QDate &mes)
{
    return {db::Param(QStringLiteral("bem"), ftString, kBemQuotasFundos), db::Param(QStringLiteral("e"), ftString, empresa),
            db::Param(QStringLiteral("m"), ftDateTime, mes)};
}

} // namespace

QStringList FundosComposicao(db::Connection &c, const JanelaComposicao &j, const QString &empresa, const QDate &mes)
{
    // The positions query lists each fund once through DISTINCT; the Fundos query returns one
    // entry per row.
    db::Rows r = FundosCadastrados(j, mes)
                     ? c.select(QStringLiteral("SELECT funCGC FROM Fundos WHERE entCodigo = :e ORDER BY funCGC"),
                                {db::Param(QStringLiteral("e"), ftString, empresa)})
                     : c.select(QStringLiteral("SELECT DISTINCT B.bmvCGCFundo ") + kFundosDasPosicoes + QStringLiteral(" ORDER BY 1"),
                                parametrosPosicoes(empresa, mes));
    QStringList l;
    // Blank CNPJs are skipped by their trimmed value, but the value is kept untrimmed.
    for (int i = 0; i < r.count(); ++i)
        if (!r.value(i, 0).toString().trimmed().isEmpty())
            l << r.value(i, 0).toString();
    return l;
}

bool AbreFundosExclusivos(db::Connection &c, const QString &empresa, const QDate &mes, const QStringList &vigentes)
{
    // Months after FimFundosPorPosicao always open, without the vigentes or count checks.
    if (mes > FimFundosPorPosicao())
        return true;
    // Returns false rather than throwing, so the window stays shut without a message.
    if (!vigentes.contains(QStringLiteral("61")) && !vigentes.contains(QStringLiteral("246")))
        return false;
    // Zero positions naming a fund raises kSemFundoNoMes instead of returning false.
    if (c.scalar(QStringLiteral("SELECT COUNT(B.bmvCGCFundo) ") + kFundosDasPosicoes, parametrosPosicoes(empresa, mes)).toInt() == 0)
        throw EQorError(kSemFundoNoMes);
    return true;
}

QString SqlPosicoes(PaginaComposicao p)
{
    switch (p) {
    case PaginaComposicao::Futuros: return SqlFuturos(true);
    case PaginaComposicao::Opcoes: return SqlOpcoes(true);
    // Joins TiposBens so that only kinds in force at :mrfMesAno are kept. It filters by :operacao
    // and :CNPJ and orders by kind, then id.
    case PaginaComposicao::Ativos:
        return QStringLiteral(
            "SELECT BV.entCodigo, BV.mrfMesAno, BV.bmvID, BV.bmvOperacaoVinculada, BV.entCodigoFundo, BV.bmvCGCFundo, BV.grpCodigo, "
            "BV.bmvSituPlano, BV.bemCodigo, BV.acCodigo, BV.entCodigoImovel, BV.imoCodigo, BV.bmvValorAvaliacao, BV.bmvValorUnitario, "
            "BV.bmvQuantidade, BV.bmvCGCEmitente, BV.bmvNomeEmitente, BV.bmvDataEmissao, BV.bmvDataVencimento, BV.bmvDataAquisicao, "
            "BV.bmvTaxaJuros, BV.bmvTipoFixado, BV.bmvCodSelicCetip, BV.bmvDataAvaliacao, BV.bmvValorCobertura, BV.Tpmid, BV.Tpnid, "
            "BV.bmvVAR, BV.bmvValorCompra, TB.bemNome FROM BensVinculados AS BV INNER JOIN TiposBens AS TB ON BV.bemCodigo = TB.bemCodigo "
            "WHERE TB.bemInicioVigencia <= :mrfMesAno AND TB.bemFimVigencia >= :mrfMesAno AND BV.entCodigo = :entCodigo "
            "AND BV.mrfMesAno = :mrfMesAno AND BV.bmvOperacaoVinculada = :operacao AND BV.bmvCGCFundo = :CNPJ "
            "ORDER BY BV.bemCodigo, BV.bmvID");
    // The values page has no position query and gets an empty string.
    case PaginaComposicao::Valores: break;
    }
    return QString();
}

void AbrePosicoes(db::Query &q, PaginaComposicao p, const QString &codigo, const QString &empresa, const QDate &mes,
                  const QString &fundo)
{
    // The SQL follows the page, so one opener serves futures, options and assets alike.
    AbrePosicoesDe(q, SqlPosicoes(p), empresa, mes, codigo, fundo);
}

DescritorQuadro DescritorValoresComposicao(const ClasseComposicao &c)
{
    DescritorQuadro d;
    d.quaID = c.quadroValores;
    d.tabela = QStringLiteral("ValoresResOutros");
    // These keys line up with ExtrasValoresComposicao: tpcodigo takes the class code, entcodigofun
    // the company and funcgc the fund.
    d.chavesExtras << QStringLiteral("tpcodigo") << QStringLiteral("entcodigofun") << QStringLiteral("funcgc");
    return d;
}

QVariantList ExtrasValoresComposicao(const ClasseComposicao &c, const QString &empresa, const QString &fundo)
{
    // The fund's holder is the company itself.
    return {c.tpCodigo, empresa, fundo};
}

} // namespace qor::fundos
