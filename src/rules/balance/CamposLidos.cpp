/*
 * Maps each balance-sheet quadro to the table that holds its values, and caches field sums by
 * quadro, field and month. Repeated reads through one CamposLidos object therefore call SomaCampos
 * once per key. Any quadro outside the mapped set throws ErroRegra.
 */
#include "rules/balance/CamposLidos.h"

namespace qor::rules {

QString TabelaDoQuadro(int quaId)
{
    using namespace quadros;
    switch (quaId) {
    case Q28:
    case Q22A:
    case Q22P: return QStringLiteral("ValoresBalanDemon");
    case Q3:
    case Q4: return QStringLiteral("ValoresMovRamos");
    case Q110:
    case Q112: return QStringLiteral("ValoresProvMat");
    case Q3R:
    case Q4R: return QStringLiteral("ValoresResMovGrupos");
    case Q16: return QStringLiteral("ValoresProvTec");
    }
    throw ErroRegra(QStringLiteral("Quadro %1 sem tabela de valores.").arg(quaId));
}

const TInfoContaPreenchida &CamposLidos::campo(int quaId, int cmpId, const QDate &mes)
{
    // A default (invalid) month falls back to the month being validated, so every cache key holds
    // a real month and the two spellings share one entry.
    const QDate m = mes.isValid() ? mes : Mes(m_f);
    const Chave chave{quaId, cmpId, m};
    auto it = m_lidos.find(chave);
    if (it == m_lidos.end())
        it = m_lidos.insert(chave, SomaCampos(m_f, quaId, cmpId, TabelaDoQuadro(quaId), m));
    return *it;
}

} // namespace qor::rules
