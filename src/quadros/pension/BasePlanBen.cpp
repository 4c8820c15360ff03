/*
 * Builds the queries behind the plan-picking windows. Each list function composes its SQL from a
 * shared condition (company, five bound type codes, and optionally the situation) and binds a
 * parameter list built from the same FiltroPlanos, so condition and parameters must stay in step.
 * A window narrows its choice in stages: Processos, then TiposDoProcesso for the process, then
 * Regimes for process and kind, then Indexadores for the regime. CodigoPlano turns the final
 * choice into one plan code. FamiliaDoPlano supplies the type codes both to the filter and to
 * VerificaPlanos, and the last four functions map a movement to its window, table, columns and row
 * statement.
 */
#include "quadros/pension/BasePlanBen.h"

#include "framework/Global.h"

namespace qor::previdencia {

namespace {

// The five type codes as parameters Tipo1 .. Tipo5 and the condition on them.
db::ParamList parametrosTipos(const QList<int> &tipos)
{
    // Missing list entries bind as 0, so a list shorter than five still fills every placeholder;
    // entries past the fifth are ignored.
    db::ParamList p;
    for (int i = 0; i < 5; ++i)
        p << db::Param(QStringLiteral("Tipo%1").arg(i + 1), db::FieldType::Integer, tipos.value(i, 0));
    return p;
}

QString condicaoTipos(const QString &coluna)
{
    // All five placeholders are always present; the unused ones hold 0, which no plan has, so they
    // match nothing and the OR reduces to the real codes.
    return QStringLiteral("(%1 = :Tipo1 OR %1 = :Tipo2 OR %1 = :Tipo3 OR %1 = :Tipo4 OR %1 = :Tipo5)").arg(coluna);
}

// The company, the type codes and (when the filter tests it) the situation.
db::ParamList parametrosFiltro(const FiltroPlanos &f)
{
    db::ParamList p = {db::Param(QStringLiteral("entCodigo"), ftString, f.empresa)};
    p << parametrosTipos(f.tipos);
    // Must agree with condicaoFiltro: :situacao is bound exactly when the condition names it, by
    // the same emptiness test, or the statement would have an unbound or surplus parameter.
    if (!f.situacao.isEmpty())
        p << db::Param(QStringLiteral("situacao"), ftString, f.situacao);
    return p;
}

QString condicaoFiltro(const FiltroPlanos &f, const QString &alias)
{
    // `alias` is a table prefix including its dot, or empty; with "P." the text starts
    // "P.entCodigo = :entCodigo AND (P.tpCodigo = :Tipo1 OR …)".
    QString s = QStringLiteral("%1entCodigo = :entCodigo AND ").arg(alias) + condicaoTipos(alias + QStringLiteral("tpCodigo"));
    if (!f.situacao.isEmpty())
        s += QStringLiteral(" AND %1plnSituPlano = :situacao").arg(alias);
    return s;
}

// Blank text counts as empty too, so an indexer or income type of "" or spaces adds no filter in
// CodigoPlano.
bool vazio(const QVariant &v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

} // namespace

FamiliaPlanos FamiliaDoPlano(int tipoPlano, const QDate &mes, bool corteMarco2002)
{
    switch (tipoPlano) {
    case kTipoVGBL:
        return {{7, 8, 9, 17, 18}, QStringLiteral("planos VGBL/VAGP/VRGP/VRSA/PRI")};
    case kTipoPGBL:
        // Example: a PGBL window for a month before March 2002 gets {4, 0, 0, 0, 0}; from March
        // 2002 on, or with corteMarco2002 false, it gets {4, 5, 6, 15, 16}. The text is the same
        // either way.
        if (corteMarco2002 && !ReferenciaDesdeMarco2002(mes))
            return {{4, 0, 0, 0, 0}, QStringLiteral("planos PGBL/PAGP/PRGP/PRSA/PRI")};
        return {{4, 5, 6, 15, 16}, QStringLiteral("planos PGBL/PAGP/PRGP/PRSA/PRI")};
    case kTipoVidaIndividual:
        return {{2, 0, 0, 0, 0}, QStringLiteral("Planos de Vida Individual/Dotal")};
    default:
        break;
    }
    // Any other type is a family of itself, e.g. 3 gives {3, 0, 0, 0, 0} with the generic text.
    return {{tipoPlano, 0, 0, 0, 0}, QStringLiteral("Planos/Benefícios")};
}

void VerificaPlanos(db::Connection &c, const QString &empresa, int tipoPlano, const QDate &mes)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = :entCodigo");
    db::ParamList p = {db::Param(QStringLiteral("entCodigo"), ftString, empresa)};
    QString texto;
    // At 0 or below neither the type condition nor its parameters are added, and the family text
    // stays empty.
    if (tipoPlano > 0) {
        const FamiliaPlanos f = FamiliaDoPlano(tipoPlano, mes);
        sql += QStringLiteral(" AND ") + condicaoTipos(QStringLiteral("tpCodigo"));
        p << parametrosTipos(f.tipos);
        texto = f.texto;
    }
    // A count of zero is the only refusal.
    if (c.scalar(sql, p).toInt() == 0)
        throw EQorError(QStringLiteral("É necessário cadastrar ") + texto + QStringLiteral(" antes de informar seus movimentos"));
}

QList<ProcessoPlano> Processos(db::Connection &c, const FiltroPlanos &f, bool porTipo)
{
    // With porTipo the DISTINCT covers the pair, so a process whose plans carry codes 4 and 5
    // yields two entries, sorted by process then code; without it the same process yields one
    // entry with tpCodigo 0.
    const QString sql = QStringLiteral("SELECT DISTINCT plnNumProc%1 FROM Planos WHERE %2 ORDER BY plnNumProc%1")
                            .arg(porTipo ? QStringLiteral(", tpCodigo") : QString(), condicaoFiltro(f, QString()));
    const db::Rows r = c.select(sql, parametrosFiltro(f));
    QList<ProcessoPlano> l;
    for (int i = 0; i < r.count(); ++i)
        l << ProcessoPlano{r.value(i, 0).toString(), porTipo ? r.value(i, 1).toInt() : 0};
    return l;
}

QList<Opcao> TiposDoProcesso(db::Connection &c, const FiltroPlanos &f, const QString &numProc)
{
    // The inner join on tpbSeq drops plans whose kind has no row in TiposPlanosBeneficios; each
    // Opcao carries the kind's tpbSeq as its value.
    const QString sql = QStringLiteral("SELECT DISTINCT PB.tpbSeq, T.tpbDescricao FROM Planos PB, TiposPlanosBeneficios T "
                                       "WHERE %1 AND PB.plnNumProc = :plnNumProc AND T.tpbSeq = PB.tpbSeq "
                                       "ORDER BY T.tpbDescricao")
                            .arg(condicaoFiltro(f, QStringLiteral("PB.")));
    db::ParamList p = parametrosFiltro(f);
    p << db::Param(QStringLiteral("plnNumProc"), ftString, numProc);
    const db::Rows r = c.select(sql, p);
    QList<Opcao> l;
    for (int i = 0; i < r.count(); ++i)
        l << Opcao{r.value(i, 0), r.value(i, 1).toString()};
    return l;
}

QString RegimePlano::texto() const { return QStringLiteral("%1 - %2").arg(trgCodigo).arg(descricao); }

QList<RegimePlano> Regimes(db::Connection &c, const FiltroPlanos &f, const QString &numProc, const QVariant &tpbSeq,
                           bool distintos)
{
    // DISTINCT compares code, description, plnAtivo and tpRenId together, so a regime whose plans
    // differ in activity or income type still appears more than once. plnCodigo is not selected,
    // so it joins the ORDER BY only when DISTINCT is off, giving one row per plan ordered by
    // regime, then plan.
    const QString sql = QStringLiteral("SELECT %1P.trgCodigo, T.trgDescricao, P.plnAtivo, P.tpRenId "
                                       "FROM Planos P, TiposRegimes T WHERE P.trgCodigo = T.trgCodigo AND %2 "
                                       "AND P.plnNumProc = :plnNumProc AND P.tpbSeq = :tpbSeq ORDER BY P.trgCodigo%3")
                            .arg(distintos ? QStringLiteral("DISTINCT ") : QString(), condicaoFiltro(f, QStringLiteral("P.")),
                                 distintos ? QString() : QStringLiteral(", P.plnCodigo"));
    db::ParamList p = parametrosFiltro(f);
    p << db::Param(QStringLiteral("plnNumProc"), ftString, numProc)
      << db::Param(QStringLiteral("tpbSeq"), db::FieldType::Integer, tpbSeq.isValid() ? tpbSeq : QVariant(-1));
    const db::Rows r = c.select(sql, p);
    QList<RegimePlano> l;
    for (int i = 0; i < r.count(); ++i)
        l << RegimePlano{r.value(i, 0).toInt(), r.value(i, 1).toString(), r.value(i, 2).toString(), r.value(i, 3).toString()};
    return l;
}

QString IndexadorPlano::ativo() const
{
    // Only the exact value "A" counts as active; any other value, blank included, reads "Inativo".
    return plnAtivo == QLatin1String("A") ? QStringLiteral("Ativo") : QStringLiteral("Inativo");
}

QList<IndexadorPlano> Indexadores(db::Connection &c, const FiltroPlanos &f, const QString &numProc,
                                  const QVariant &tpbSeq, const QVariant &trgCodigo)
{
    // The LEFT JOIN keeps plans without an indexer: their indid stays a Null QVariant and indnome
    // becomes empty.
    QString sql = QStringLiteral("SELECT p.plnCodigo, p.indid, i.indnome, p.plnAtivo, p.plnSituPlano "
                                 "FROM Planos p LEFT JOIN Indexadores i ON i.indid = p.indid "
                                 "WHERE p.entCodigo = :entCodigo AND p.plnNumProc = :plnNumProc AND ")
        + condicaoTipos(QStringLiteral("p.tpCodigo"));
    db::ParamList p = {db::Param(QStringLiteral("entCodigo"), ftString, f.empresa),
                       db::Param(QStringLiteral("plnNumProc"), ftString, numProc)};
    p << parametrosTipos(f.tipos);
    // Kind and regime are optional here, unlike in Regimes and CodigoPlano. An invalid QVariant
    // drops the test rather than matching nothing, which is how capitalisation plans are listed by
    // process alone.
    if (tpbSeq.isValid()) {
        sql += QStringLiteral(" AND p.tpbSeq = :tpbSeq");
        p << db::Param(QStringLiteral("tpbSeq"), db::FieldType::Integer, tpbSeq);
    }
    if (trgCodigo.isValid()) {
        sql += QStringLiteral(" AND p.trgCodigo = :trgCodigo");
        p << db::Param(QStringLiteral("trgCodigo"), db::FieldType::Integer, trgCodigo);
    }
    sql += QStringLiteral(" ORDER BY p.plnCodigo");
    const db::Rows r = c.select(sql, p);
    QList<IndexadorPlano> l;
    for (int i = 0; i < r.count(); ++i)
        l << IndexadorPlano{r.value(i, 0).toInt(), r.value(i, 1), r.value(i, 2).toString(), r.value(i, 3).toString(),
                            r.value(i, 4).toString()};
    return l;
}

int CodigoPlano(db::Connection &c, const FiltroPlanos &f, int tipoPlano, const EscolhaPlano &e, bool comRenda)
{
    // No process chosen: answers 0 without querying.
    if (e.numProc.isEmpty())
        return 0;
    QString sql = QStringLiteral("SELECT plnCodigo FROM Planos WHERE entCodigo = :entCodigo AND ")
        + condicaoTipos(QStringLiteral("tpCodigo")) + QStringLiteral(" AND plnNumProc = :plnNumProc");
    db::ParamList p = {db::Param(QStringLiteral("entCodigo"), ftString, f.empresa),
                       db::Param(QStringLiteral("plnNumProc"), ftString, e.numProc)};
    p << parametrosTipos(f.tipos);
    // vazio decides here, not isValid, so a Null or blank indexer leaves the plan open to any
    // indexer.
    if (!vazio(e.indid)) {
        sql += QStringLiteral(" AND indid = :indid");
        p << db::Param(QStringLiteral("indid"), db::FieldType::Integer, e.indid);
    }
    if (!f.situacao.isEmpty()) {
        sql += QStringLiteral(" AND plnSituPlano = :situacao");
        p << db::Param(QStringLiteral("situacao"), ftString, f.situacao);
    }
    if (tipoPlano != kTipoCapitalizacao) {
        // Without a kind or regime nothing matches: a plan is never guessed.
        sql += QStringLiteral(" AND tpbSeq = :tpbSeq AND trgCodigo = :trgCodigo");
        // Example: with kind 2 chosen but no regime, trgCodigo binds as -1, so the result is 0
        // even if the process has a single plan.
        p << db::Param(QStringLiteral("tpbSeq"), db::FieldType::Integer, e.tpbSeq.isValid() ? e.tpbSeq : QVariant(-1))
          << db::Param(QStringLiteral("trgCodigo"), db::FieldType::Integer, e.trgCodigo.isValid() ? e.trgCodigo : QVariant(-1));
        // The income type narrows the match only when asked for and non-blank; otherwise plans
        // that differ only in tpRenId all match and the lowest code wins.
        if (comRenda && !vazio(e.tpRenId)) {
            sql += QStringLiteral(" AND tpRenId = :tpRenId");
            p << db::Param(QStringLiteral("tpRenId"), ftString, e.tpRenId.toString());
        }
    }
    sql += QStringLiteral(" ORDER BY plnCodigo");
    const db::Rows r = c.select(sql, p);
    // The ORDER BY makes the first row the lowest code among several matches.
    return r.isEmpty() ? 0 : r.value(0, 0).toInt();
}

QString ChaveDoTipo(int tipo, const QString &situacao)
{
    switch (tipo) {
    case kTipoTradicional:
        // Any situation other than "N", the empty string included, maps traditional plans to the
        // blocked key.
        return situacao == QLatin1String("N") ? QStringLiteral("Previdencia") : QStringLiteral("PrevidenciaBloq");
    case kTipoVidaIndividual:
        return QStringLiteral("VI");
    case kTipoCapitalizacao:
        return QStringLiteral("Capitalizacao");
    case kTipoPGBL:
        return QStringLiteral("PGBL");
    case kTipoVGBL:
        return QStringLiteral("VGBL");
    default:
        break;
    }
    // Types without a key give an empty string.
    return QString();
}

std::optional<QuadroProcesso> QuadroDoProcesso(MovimentoProcesso m, int tipo, const QString &situacao, bool planosNovos)
{
    struct Linha {
        int tipo;
        int quaID[3];
        const char *titulo[3];
    };
    static const Linha linhas[] = {
        {1, {47, 48, 49},
         {"Quadro 40 - Quadros de Contribuições Emitidas por Processo", "Quadro 41 - Quadro de Benefícios Pagos por Processo",
          "Quadro 42 - Quadro de Resgates Pagos por Processo"}},
        {2, {201, 200, 202},
         {"Quadro 57 - Quadros de Prêmios Retidos por Processo de Vida Individual/Dotal",
          "Quadro 58 - Quadro de Benefícios Pagos por Processo de Vida Individual/Dotal",
          "Quadro 59 - Quadro de Resgates Pagos por Processo de Vida Individual/Dotal"}},
        {4, {216, 217, 218},
         {"Quadro 61 - Movimento Por PGBL/PAGP/PRGP/PRSA/PRI - Contribuições Arrecadadas",
          "Quadro 62 - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Benefícios Pagos",
          "Quadro 63 - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Resgates Pagos"}},
        {7, {227, 228, 229},
         {"Quadro 71 - Movimento Por VGBL/VAGP/VRGP/VRSA/PRI - Contribuições Arrecadadas",
          "Quadro 72 - Movimento por VGBL/VAGP/VRGP/VRSA/PRI  - Benefícios Pagos",
          "Quadro 73 - Movimento por VGBL/VAGP/VRGP/VRSA/PRI - Resgates Pagos"}},
    };
    // k indexes the three columns of each row, so the enumerator order Contribuicoes, Beneficios,
    // Resgates must match the order of quaID and titulo.
    const int k = int(m);
    for (const Linha &l : linhas) {
        if (l.tipo != tipo)
            continue;
        QuadroProcesso q;
        q.movimento = m;
        q.tipo = tipo;
        // The situation is normalised: only a traditional window can be "B"; any other input, and
        // any other type, becomes "N".
        q.situacao = tipo == kTipoTradicional && situacao == QLatin1String("B") ? QStringLiteral("B") : QStringLiteral("N");
        q.quaID = l.quaID[k];
        q.titulo = QString::fromUtf8(l.titulo[k]);
        // Example: Beneficios, type 1, situation "B" gives quaID 48, the Quadro 41 title plus " -
        // Planos Bloqueados", and key "PrevidenciaBloq". The same call with "N" and planosNovos
        // appends " - Planos Novos" and gives key "Previdencia".
        if (tipo == kTipoTradicional) {
            if (q.situacao == QLatin1String("B"))
                q.titulo += QStringLiteral(" - Planos Bloqueados");
            else if (planosNovos)
                q.titulo += QStringLiteral(" - Planos Novos");
        }
        q.chave = ChaveDoTipo(tipo, q.situacao);
        return q;
    }
    // Types with no row, such as 3, give no window.
    return std::nullopt;
}

QString TabelaMovimento(MovimentoProcesso m)
{
    switch (m) {
    case MovimentoProcesso::Contribuicoes:
        return QStringLiteral("Contribuicoes");
    case MovimentoProcesso::Beneficios:
        return QStringLiteral("Beneficios");
    case MovimentoProcesso::Resgates:
        break;
    }
    // Resgates breaks out of the switch to this return, so it also answers any value outside the
    // three enumerators.
    return QStringLiteral("Resgates");
}

QStringList ColunasMovimento(MovimentoProcesso m)
{
    QStringList l;
    // Appends each prefix with suffixes 1 to 4 in turn, e.g. ctaContribuicao1..4 then
    // ctaIdade1..4; the caller gets the columns in this order.
    const auto faixas = [&l](std::initializer_list<const char *> prefixos) {
        for (const char *p : prefixos)
            for (int i = 1; i <= 4; ++i)
                l << QLatin1String(p) + QString::number(i);
    };
    // Contributions give 16 banded plus 5 single columns (21), benefits 16 plus 4 (20), and
    // redemptions 13 single columns.
    switch (m) {
    case MovimentoProcesso::Contribuicoes:
        faixas({"ctaContribuicao", "ctaIdade", "ctaFrequencia", "ctaTempoCont"});
        l << QStringLiteral("ctaCarregamento") << QStringLiteral("ctaQtdPartAnterior") << QStringLiteral("ctaQtdPartInclusos")
          << QStringLiteral("ctaQtdPartExclusos") << QStringLiteral("ctaQtdPartCancelados");
        break;
    case MovimentoProcesso::Beneficios:
        faixas({"benBeneficio", "benIdade", "benFrequencia", "benTempoPerm"});
        l << QStringLiteral("benQtdBeneAnterior") << QStringLiteral("benQtdBeneInclusos")
          << QStringLiteral("benQtdBeneInclusosPart") << QStringLiteral("benQtdBeneExclusos");
        break;
    case MovimentoProcesso::Resgates:
        l << QStringLiteral("rgtTotalValor") << QStringLiteral("rgtParcialValor") << QStringLiteral("rgtQtdTotal")
          << QStringLiteral("rgtQtdParcial") << QStringLiteral("rgtPremiosTotal") << QStringLiteral("rgtGanhosTotal")
          << QStringLiteral("rgtPremiosParcial") << QStringLiteral("rgtGanhosParcial")
          << QStringLiteral("rgtQuantResgatantesPremiosTotal") << QStringLiteral("rgtQuantResgatantesGanhosTotal")
          << QStringLiteral("rgtQuantResgatantesPremiosParcial") << QStringLiteral("rgtQuantResgatantesGanhosParcial")
          << QStringLiteral("rgtCarregPost");
        break;
    }
    return l;
}

QString SqlLinhaMovimento(MovimentoProcesso m)
{
    // The table name comes from TabelaMovimento, not from the caller, and SELECT * returns the key
    // columns as well as those of ColunasMovimento.
    return QStringLiteral("SELECT * FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND plnCodigo = :plnCodigo")
        .arg(TabelaMovimento(m));
}

} // namespace qor::previdencia
