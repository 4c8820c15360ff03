/*
 * Builds the descriptors, captions and opening checks for the field-row quadros of pension and
 * capitalisation. Each Descritor* function fixes a quadro id, its value table and the extra key
 * columns the grid engine adds to each row. The Ha* checks and the list readers (plans, plan
 * types, states) supply what an opener needs before it shows a window. For the per-plan quadros
 * 102 to 117, QuadroDoPlano picks id and caption from a type/situation table. TabelaPorPlano and
 * DescritorPorPlano then map the movement to its value table.
 */
#include "quadros/pension/QuadrosPlano.h"

#include "framework/Global.h"
#include "quadros/pension/Planos.h"

#include <algorithm>

namespace qor::previdencia {

DescritorQuadro DescritorProvTec()
{
    DescritorQuadro d;
    d.quaID = kQuadro16;
    d.tabela = QStringLiteral("ValoresProvTec");
    d.chavesExtras = {QStringLiteral("valSituPlano")};
    d.versaoDoMercado = true;
    // A single era starting in 1900 makes quadro 16 the one used for every month.
    d.eras = {EraQuadro{QDate(1900, 1, 1), kQuadro16, true}};
    return d;
}

QString TituloProvTec(const QString &situacao, bool planosNovos)
{
    // Any situation other than "B", empty included, takes the new or plain caption.
    if (situacao == QLatin1String("B"))
        return QStringLiteral("Necessidade de Cobertura das Provisões Técnicas - Planos Bloqueados - Quadro 16");
    return planosNovos ? QStringLiteral("Quadro 16 - Necessidade de Cobertura das Provisões Técnicas - Planos Novos")
                       : QStringLiteral("Quadro 16 - Necessidade de Cobertura das Provisões Técnicas");
}

bool HaMesReferencia(db::Connection &c, const QDate &mes)
{
    // The date must equal a stored mrfMesAno exactly; a different day of the same month does not
    // count.
    return c.scalar(QStringLiteral("SELECT Count(*) FROM MesesReferencia M WHERE M.mrfMesAno = :mrfMesAno"),
                    {db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes)})
               .toInt()
        > 0;
}

DescritorQuadro DescritorProvTitulos()
{
    DescritorQuadro d;
    d.quaID = kQuadro55;
    d.tabela = QStringLiteral("ValoresProvTit");
    d.chavesExtras = {QStringLiteral("plnCodigo")};
    return d;
}

QString PlanoCapitalizacao::combo() const
{
    // For example, name "Plano A" and trade name "Sorte" give "Plano A / Sorte"; an empty trade
    // name gives just "Plano A".
    return fantasia.isEmpty() ? nome : nome + QStringLiteral(" / ") + fantasia;
}

QList<PlanoCapitalizacao> PlanosCapitalizacao(db::Connection &c, const QString &empresa)
{
    QList<PlanoCapitalizacao> l;
    // Only plans of type 3 are read; plnCodigo ends the ordering so plans equal on every other
    // column still come in a fixed order.
    const db::Rows r = c.select(
        QStringLiteral("SELECT plnCodigo, plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo FROM Planos "
                       "WHERE entCodigo = :entCodigo AND tpCodigo = 3 "
                       "ORDER BY plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo, plnCodigo"),
        {db::Param(QStringLiteral("entCodigo"), ftString, empresa)});
    for (const auto &row : r.rows)
        l << PlanoCapitalizacao{row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toString(), row[4]};
    return l;
}

DescritorQuadro DescritorPrazosFIES()
{
    DescritorQuadro d;
    d.quaID = kQuadro75E;
    d.tabela = QStringLiteral("ValoresPrazosConsolidadosFIES");
    d.versaoDoMercado = true;
    d.eras = {EraQuadro{QDate(1900, 1, 1), kQuadro75E, true}};
    return d;
}

bool HaFundosFIE(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // The company is matched on the first five characters of ENTCODIGO. The fund must not be a
    // fund of quotas and must be in force on the month, with both bounds inclusive.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CNPJFie C WHERE LEFT(C.ENTCODIGO, 5) = :empresa "
                                   "AND C.cnfFundoCotas = 'N' AND C.cnfInicioVigencia <= :mes AND C.cnfFimVigencia >= :mes"),
                    {db::Param(QStringLiteral("empresa"), ftString, empresa.left(5)), db::Param(QStringLiteral("mes"), ftDateTime, mes)})
               .toInt()
        > 0;
}

DescritorQuadro DescritorPGBLUF(int quaID, const QVariant &grupamento)
{
    DescritorQuadro d;
    d.quaID = quaID;
    d.tabela = QStringLiteral("ValoresPGBLUF");
    d.colunaValor = QStringLiteral("VDRVALOR");
    // The extra keys are the state first, then the plan type, matching the rows TiposDistReg and
    // UFsDoMes supply.
    d.chavesExtras = {QStringLiteral("ufSigla"), QStringLiteral("TPCODIGO")};
    d.grupamento = grupamento;
    return d;
}

QString TituloPGBLUF(int quaID)
{
    return quaID == kQuadro50A ? QStringLiteral("Quadro 50A - Distribuição Regional - VGBL/VRGP/VAGP/VRSA/PRI")
                               : QStringLiteral("Quadro 14D - Distribuição Regional - PGBL/PRGP/PAGP/PRSA/PRI");
}

QList<TipoPlanoNome> TiposDistReg(db::Connection &c, int quaID, const QDate &mes)
{
    QList<int> tipos;
    // Before March 2002, 14D gets the PGBL type alone and 50A gets an empty list, so its window
    // has no type rows.
    if (ReferenciaDesdeMarco2002(mes))
        tipos = quaID == kQuadro50A ? FamiliaVGBL().tipos : FamiliaPGBL().tipos;
    else if (quaID != kQuadro50A)
        tipos = {kTipoPGBL};
    QList<TipoPlanoNome> l;
    // Sorted ascending so the rows appear by type code, whatever order the family lists them in.
    std::sort(tipos.begin(), tipos.end());
    for (int t : tipos) {
        const QVariant nome = c.scalar(QStringLiteral("SELECT tpNome FROM TiposPlanos WHERE tpCodigo = :t"),
                                       {db::Param(QStringLiteral("t"), db::FieldType::Integer, t)});
        // One query per type; a type missing from TiposPlanos falls back to NomeTipoFundo instead
        // of an empty name.
        l << TipoPlanoNome{t, nome.isNull() ? NomeTipoFundo(t) : nome.toString()};
    }
    return l;
}

QStringList UFsDoMes(db::Connection &c, const QDate &mes)
{
    QStringList l;
    // Both bounds are inclusive, so a state whose term ends on the month itself is still listed.
    const db::Rows r = c.select(QStringLiteral("SELECT ufSigla FROM UFs WHERE ufInicioVigencia <= :mes AND ufFimVigencia >= :mes "
                                               "ORDER BY ufSigla"),
                                {db::Param(QStringLiteral("mes"), ftDateTime, mes)});
    for (const auto &row : r.rows)
        l << row[0].toString();
    return l;
}

DescritorQuadro DescritorPGBLMov(int quaID)
{
    DescritorQuadro d;
    d.quaID = quaID;
    d.tabela = QStringLiteral("ValoresPGBLMov");
    d.chavesExtras = {QStringLiteral("plnCodigo")};
    return d;
}

std::optional<QuadroPorPlano> QuadroDoPlano(MovimentoPlano m, int tipo, const QString &situacao, bool planosNovos)
{
    struct Linha {
        int tipo;
        const char *situacao, *sufixo;
        int ids[4];
    };
    // Contributions, benefits, redemptions, provisions.
    static const Linha linhas[] = {{1, "N", "PN", {386, 391, 395, 400}},
                                   {1, "B", "PB", {386, 391, 395, 400}},
                                   {2, nullptr, "VI", {388, 392, 396, 401}},
                                   {4, nullptr, "PGBL", {389, 393, 397, 402}},
                                   {7, nullptr, "VGBL", {390, 394, 398, 403}}};
    // k indexes ids, numeros and oque by the enum's order (Contribuicoes 0, Beneficios 1, Resgates
    // 2, Provisoes 3), so that order must match the columns of the tables.
    const int k = int(m);
    for (const Linha &l : linhas) {
        // The first matching row wins. A type outside 1, 2, 4 and 7, or type 1 with a situation
        // other than "N" or "B", falls through to nullopt.
        if (l.tipo != tipo || (l.situacao && situacao != QLatin1String(l.situacao)))
            continue;
        QuadroPorPlano q;
        q.movimento = m;
        q.tipo = tipo;
        q.situacao = l.situacao ? QLatin1String(l.situacao) : situacao;
        q.sufixo = QLatin1String(l.sufixo);
        q.quaID = l.ids[k];
        static const char *const numeros[4] = {"102", "106", "114", "110"};
        // The quadro number is the movement's base plus an offset for the type (1→0, 2→1, 4→2,
        // 7→3). For example, redemptions of type 4 give 114+2=116, and provisions of type 7 give
        // 110+3=113.
        const int numero = QString::fromLatin1(numeros[k]).toInt() + (tipo == 1 ? 0 : tipo == 2 ? 1 : tipo == 4 ? 2 : 3);
        const QString n = QStringLiteral("Quadro %1 - ").arg(numero);
        // Provisions have no movement word because every provisions caption is built without oque.
        static const char *const oque[4] = {"Contribuições Emitidas", "Benefícios Pagos", "Resgates Pagos", ""};
        const QString pessoas = QStringLiteral("Seguros de Pessoas Individual (Vida, Dotais e Universal) e EFPC (Sobrevivência de assistido)");
        if (tipo == 1) {
            const QString base = m == MovimentoPlano::Provisoes
                ? n + QStringLiteral("Provisões Técnicas por Plano - Previdência Tradicional")
                : n + QStringLiteral("Movimento por Previdência Tradicional - ") + QString::fromUtf8(oque[k]);
            if (q.situacao == QLatin1String("B"))
                q.titulo = base + QStringLiteral(" (Planos Bloqueados)");
            else if (planosNovos)
                q.titulo = base + QStringLiteral(" (Planos Novos)");
            else
                q.titulo = m == MovimentoPlano::Contribuicoes ? base : base + QLatin1Char(' ');
        } else if (tipo == 2) {
            if (m == MovimentoPlano::Provisoes)
                q.titulo = n + QStringLiteral("Provisões Técnicas por Plano - ") + pessoas;
            else if (m == MovimentoPlano::Resgates)
                q.titulo = n + QStringLiteral("Movimentos por Seguros de Pessoas Individual (Vida, Dotais e Universal) EFPC "
                                              "(Sobrevivência de assistido) - Resgates Pagos");
            else
                q.titulo = n + QStringLiteral("Movimentos por ") + pessoas
                    + (m == MovimentoPlano::Contribuicoes ? QStringLiteral(" - Prêmios Emitidos") : QStringLiteral(" - Benefícios Pagos"));
        } else {
            // Only types 4 and 7 reach this branch, because the table holds no other type.
            const QString fam = tipo == 4 ? QStringLiteral("PGBL/PAGP/PRGP/PRSA/PRI") : QStringLiteral("VGBL/VAGP/VRGP/VRSA/PRI");
            if (m == MovimentoPlano::Provisoes)
                q.titulo = n + QStringLiteral("Provisões Técnicas por Plano - ") + fam;
            else
                q.titulo = n + QStringLiteral("Movimento por ") + fam + QStringLiteral(" - ")
                    + (m == MovimentoPlano::Contribuicoes ? QStringLiteral("Contribuições Arrecadadas") : QString::fromUtf8(oque[k]));
        }
        return q;
    }
    return std::nullopt;
}

QString TabelaPorPlano(MovimentoPlano m)
{
    switch (m) {
    case MovimentoPlano::Contribuicoes:
        return QStringLiteral("ValoresContribuicoes");
    case MovimentoPlano::Beneficios:
        return QStringLiteral("ValoresBeneficios");
    case MovimentoPlano::Resgates:
        return QStringLiteral("ValoresResgates");
    case MovimentoPlano::Provisoes:
        break;
    }
    // Provisions share ValoresProvMat with the by-process provision grid of ProvMat.
    return QStringLiteral("ValoresProvMat");
}

DescritorQuadro DescritorPorPlano(MovimentoPlano m, int quaID, const QVariant &grupamento)
{
    DescritorQuadro d;
    d.quaID = quaID;
    d.tabela = TabelaPorPlano(m);
    d.chavesExtras = {QStringLiteral("PlnCodigo")};
    // Provisions drop the grupamento, so their grid shows every field of the quadro.
    d.grupamento = m == MovimentoPlano::Provisoes ? QVariant() : grupamento;
    return d;
}

QList<int> CodigosPlanos(db::Connection &c, const QString &empresa, int tipo, const QString &situacao)
{
    // A type that belongs to a family is widened to all of that family's types; otherwise only the
    // type itself is queried.
    QList<int> tipos = {tipo};
    if (const FamiliaFundos *f = FamiliaDoTipo(tipo))
        tipos = f->tipos;
    QList<int> l;
    for (const PlanoResumo &p : PlanosDoTipo(c, empresa, tipos, situacao))
        l << p.plnCodigo;
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace qor::previdencia
