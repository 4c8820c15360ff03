/*
 * Maps a market code to its regional distribution quadro and builds the field-row descriptor for
 * one of that quadro's grids. The market table is a static list, and lookups return pointers into
 * it. Rows are keyed by state, plus line and group for insurers; for insurers' grid 1, one claims
 * field is blanked on specific lines.
 */
#include "quadros/accounting/DistribRegional.h"

namespace qor::contabil {

const DistribMercado *DistribDoMercado(int mercado)
{
    static const QList<DistribMercado> m = {
        {2, 28, QStringLiteral("Quadro 14A - Distribuição Regional - Seguros por Ramos"),
         QStringLiteral("Quadro 14A - Distribuição Regional"), QStringLiteral("ValoresDistRegRamo"), true},
        {1, 29, QStringLiteral("Quadro 14B - Distribuição Regional - Previdência"),
         QStringLiteral("Quadro 14B - Distribuição Regional"), QStringLiteral("ValoresDistReg"), false},
        {6, 221, QStringLiteral("Quadro 14C - Distribuição Regional"), QStringLiteral("Quadro 14C - Distribuição Regional"),
         QStringLiteral("ValoresDistReg"), false},
    };
    // The returned pointer addresses the static list, so it stays valid for the program's life.
    for (const DistribMercado &d : m)
        if (d.mercado == mercado)
            return &d;
    return nullptr;
}

DescritorQuadro DescritorDistrib(const DistribMercado &m, int grupamento)
{
    DescritorQuadro d;
    d.quaID = m.quaID;
    d.tabela = m.tabela;
    d.grupamento = grupamento;
    d.chavesExtras = {QStringLiteral("ufSigla")};
    if (m.porRamo) {
        d.chavesExtras << QStringLiteral("ramCodigo") << QStringLiteral("graCodigo");
        // The lambda reads extras by position: 0 is ufSigla, 1 ramCodigo and 2 graCodigo, so the
        // order of chavesExtras matters. Comparison is textual, so line "91" with group "09"
        // yields {7309}, while group "9" yields nothing.
        if (grupamento == 1)
            d.camposAnulados = [](db::Connection &, const ChaveQuadro &k) {
                const QString ramo = k.extras.value(1).toString();
                const QString grupo = k.extras.value(2).toString();
                if (ramo == QLatin1String("91") && (grupo == QLatin1String("09") || grupo == QLatin1String("13")))
                    return QSet<int>{kCampoSinistroLinha91};
                return QSet<int>{};
            };
    }
    return d;
}

// Both validity bounds are inclusive.
QList<UF> UFsVigentes(db::Connection &c, const QDate &mes)
{
    const db::Rows r = c.select(QStringLiteral("SELECT ufSigla, ufRegiao FROM UFs WHERE ufInicioVigencia <= :mrfMesAno "
                                               "AND ufFimVigencia >= :mrfMesAno ORDER BY ufSigla, ufRegiao"),
                                {db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)});
    QList<UF> out;
    for (int i = 0; i < r.count(); ++i)
        out.append(UF{r.value(i, 0).toString(), r.value(i, 1).toString()});
    return out;
}

} // namespace qor::contabil
