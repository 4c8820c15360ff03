/*
 * Describes quadro 16A for the field-grid framework: its table, value column, extra key column and
 * a single era from 1900 using quadro 16A. It also checks whether a month is configured and gives
 * the refusal text for one that is not.
 */
#include "quadros/assets/ProvTecEstr.h"

#include "platform/Database.h"

namespace qor::ativos {

DescritorQuadro DescritorQ16A()
{
    DescritorQuadro d;
    d.quaID = kQuadro16A;
    d.tabela = QStringLiteral("ValoresProvTec");
    d.colunaValor = QStringLiteral("vdrValor");
    d.chavesExtras = {QStringLiteral("valSituPlano")};
    d.grade = TipoGradeCampos::Tipo1;
    // The titles carry their numbers.
    d.eras = {EraQuadro{QDate(1900, 1, 1), kQuadro16A, true}};
    return d;
}

// Counts the MesesReferencia rows of the month. Any count above zero means the month is
// configured.
bool HaMesProvTecEstr(db::Connection &c, const QDate &mes)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = :m"),
                    {db::Param(QStringLiteral("m"), ftDateTime, mes)})
               .toInt()
        > 0;
}

QString MensagemSemMesProvTecEstr()
{
    return QStringLiteral("Não há itens de provisões técnicas em moeda estrangeira configurados para o mês de competência selecionado");
}

} // namespace qor::ativos
