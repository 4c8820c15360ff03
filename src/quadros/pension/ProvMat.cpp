/*
 * Chooses the mathematical-provision quadro for a plan type and builds its grid. QuadroDaProvMat
 * turns a plan type, a situation and the by-fund flag into a quadro id, caption and key.
 * DescritorProvMat takes that id and points the grid at ValoresProvMat or ValoresProvMatFundo. In
 * the by-process grid it hooks CamposCriticados, which reads the plan's tpbSeq and regime to find
 * the fields to exclude. FundosDoPlanoProcesso lists the fund CNPJs linked to a plan for the
 * by-fund grid.
 */
#include "quadros/pension/ProvMat.h"

#include "framework/Global.h"

namespace qor::previdencia {

std::optional<QuadroProvMat> QuadroDaProvMat(int tipo, const QString &situacao, bool planosNovos, bool porFundo)
{
    QuadroProvMat q;
    q.tipo = tipo;
    q.porFundo = porFundo;
    // Only the traditional type keeps "B"; every other type or situation is folded to "N" (a VGBL
    // plan given "B" gets "N"), and the key is built from this folded value.
    q.situacao = tipo == kTipoTradicional && situacao == QLatin1String("B") ? QStringLiteral("B") : QStringLiteral("N");
    q.chave = ChaveDoTipo(tipo, q.situacao);
    // The by-fund path returns before the switch, so planosNovos has no effect there and no
    // situation suffix is added.
    if (porFundo) {
        if (tipo == kTipoPGBL) {
            q.quaID = 365;
            q.titulo = QStringLiteral("Quadro 64A - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Provisões Matemáticas por Fundo");
        } else if (tipo == kTipoVGBL) {
            q.quaID = 366;
            q.titulo = QStringLiteral("Quadro 74A - Movimento por VGBL/VAGP/VRGP/VRSA/PRI - Provisões Matemáticas por Fundo");
        } else {
            return std::nullopt;
        }
        return q;
    }
    switch (tipo) {
    case kTipoTradicional:
        q.quaID = 50;
        q.titulo = QStringLiteral("Quadro 43 - Quadro de Provisões Matemáticas por Processo");
        // Blocked wins over planosNovos: a "B" plan never gets the " - Planos Novos" suffix.
        if (q.situacao == QLatin1String("B"))
            q.titulo += QStringLiteral(" - Planos Bloqueados");
        else if (planosNovos)
            q.titulo += QStringLiteral(" - Planos Novos");
        break;
    case kTipoVidaIndividual:
        q.quaID = 214;
        q.titulo = QStringLiteral("Quadro 60 - Quadro de Provisões Matemáticas por Processo de Vida Individual/Dotal");
        break;
    case kTipoPGBL:
        q.quaID = 219;
        q.titulo = QStringLiteral("Quadro 64 - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Provisões Matemáticas");
        break;
    case kTipoVGBL:
        q.quaID = 230;
        q.titulo = QStringLiteral("Quadro 74 - Movimento por VGBL/VAGP/VRGP/VRSA/PRI - Provisões Matemáticas");
        break;
    default:
        return std::nullopt;
    }
    return q;
}

QSet<int> CamposCriticados(db::Connection &c, const QString &empresa, int plnCodigo)
{
    QSet<int> r;
    // A plan code below 1, such as 0 for "no plan", answers an empty set without touching the
    // database.
    if (plnCodigo < 1)
        return r;
    const db::Rows p = c.select(QStringLiteral("SELECT tpCodigo, tpbSeq, trgCodigo FROM Planos "
                                               "WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo"),
                                {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
                                 db::Param(QStringLiteral("plnCodigo"), db::FieldType::Integer, plnCodigo)});
    if (p.isEmpty())
        return r;
    // The PGBL family's exclusions are kept under regime 0.
    const bool pgbl = FamiliaDoPlano(kTipoPGBL, QDate(), false).tipos.contains(p.value(0, 0).toInt());
    // The lookup is keyed only by tpbSeq and regime, not by company, so plans sharing both values
    // get the same exclusions.
    const db::Rows rows = c.select(QStringLiteral("SELECT cmpID FROM PlanosCriticas WHERE tpbSeq = :tpbSeq AND trgCodigo = :trgCodigo"),
                                   {db::Param(QStringLiteral("tpbSeq"), db::FieldType::Integer, p.value(0, 1)),
                                    db::Param(QStringLiteral("trgCodigo"), db::FieldType::Integer,
                                              pgbl ? QVariant(0) : p.value(0, 2))});
    for (int i = 0; i < rows.count(); ++i)
        r.insert(rows.value(i, 0).toInt());
    return r;
}

DescritorQuadro DescritorProvMat(int quaID, bool porFundo)
{
    DescritorQuadro d;
    d.quaID = quaID;
    d.tabela = porFundo ? QStringLiteral("ValoresProvMatFundo") : QStringLiteral("ValoresProvMat");
    d.colunaValor2 = QStringLiteral("vdrNumero");
    d.grade = TipoGradeCampos::Tipo3;
    d.soSuperNormal = true;
    d.chavesExtras = porFundo ? QStringList{QStringLiteral("funcgc"), QStringLiteral("plnCodigo")}
                              : QStringList{QStringLiteral("plnCodigo")};
    // Only the by-process grid excludes fields. The plan code is extras[0] because plnCodigo is
    // its only extra key; an absent extra reads as 0 and gives an empty set.
    if (!porFundo)
        d.camposExcluidos = [](db::Connection &c, const ChaveQuadro &k) {
            return CamposCriticados(c, k.empresa, k.extras.value(0).toInt());
        };
    return d;
}

QStringList FundosDoPlanoProcesso(db::Connection &c, const QString &empresa, int plnCodigo, const QString &numProc)
{
    // The join also requires the plan to carry numProc, so a process number that does not match
    // the plan yields an empty list.
    const db::Rows r = c.select(QStringLiteral("SELECT PC.funcgc FROM PlanosCNPJ PC, Planos P "
                                               "WHERE PC.entCodigo = :entCodigo AND PC.plnCodigo = :plnCodigo "
                                               "AND P.plnNumProc = :numProc AND PC.entCodigo = P.entCodigo "
                                               "AND PC.plnCodigo = P.plnCodigo ORDER BY PC.funcgc"),
                                {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
                                 db::Param(QStringLiteral("plnCodigo"), db::FieldType::Integer, plnCodigo),
                                 db::Param(QStringLiteral("numProc"), ftString, numProc)});
    QStringList l;
    for (int i = 0; i < r.count(); ++i)
        l << r.value(i, 0).toString();
    return l;
}

} // namespace qor::previdencia
