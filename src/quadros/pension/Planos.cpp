/*
 * Keeps the plan register in table Planos for three kinds of plan: fund plans grouped into the
 * PGBL and VGBL families, traditional plans and capitalisation plans. For each register, fixed
 * column arrays build the list statement, and the shared SqlInserePlano and SqlAlteraPlano build
 * the insert and update, binding each column to a parameter of the same name. The duplicate tests
 * compare each register's key, treating blank values as Null through vazioComoNulo and excluding
 * the plan being edited. CopiaDoProcesso fills defaults from the first plan found by
 * PlanoDoProcesso. The fund links live in PlanosCNPJ and PlanosCNPJEFBEN. ExcluiPlano first asks
 * MotivoNaoExcluirPlano for a blocking table, then clears the plan's cascade tables and the plan
 * in one immediate transaction.
 */
#include "quadros/pension/Planos.h"

#include "framework/Global.h"

namespace qor::previdencia {

namespace {

// The key of a plan, company and plan code, bound by every per-plan statement here.
db::ParamList chavePlano(const QString &empresa, int plnCodigo)
{
    return {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
            db::Param(QStringLiteral("plnCodigo"), db::FieldType::Integer, plnCodigo)};
}

// A test that blocks deletion: the table to count for the plan, an extra SQL condition, and the
// message returned when a row matches.
struct Guarda {
    const char *tabela;
    const char *condicao; // rows holding a value (empty: any row)
    const char *mensagem;
};

const QList<Guarda> &guardasValores()
{
    // Guards for fund and traditional plans: only rows with a positive amount block, so rows
    // holding only zeros or Nulls are removed by the cascade instead. The first table that matches
    // decides the message.
    static const QList<Guarda> l = {
        {"Contribuicoes", "(ctaContribuicao1 > 0 OR ctaContribuicao2 > 0 OR ctaContribuicao3 > 0 OR ctaContribuicao4 > 0)",
         "Este plano não pode ser excluído pois existem registros vinculados no Quadro de Contribuições"},
        {"Resgates",
         "(rgtTotalValor > 0 OR rgtParcialValor > 0 OR rgtPremiosTotal > 0 OR rgtGanhosTotal > 0 OR "
         "rgtPremiosParcial > 0 OR rgtGanhosParcial > 0)",
         "Este plano não pode ser excluído pois existem registros vinculados no Quadro de Resgates"},
        {"Beneficios", "(benBeneficio1 > 0 OR benBeneficio2 > 0 OR benBeneficio3 > 0 OR benBeneficio4 > 0)",
         "Este plano não pode ser excluído pois existem registros vinculados no Quadro de Benefícios"},
        {"Transferencias", "traValor > 0",
         "Este plano não pode ser excluído pois existem registros vinculados no Quadro de Transferências"},
        {"ValoresProvMat", "vdrValor > 0",
         "Este plano não pode ser excluído pois existem registros vinculados no Quadro de Provisões"},
        {"ValoresContribuicoes", "vdrValor > 0",
         "Este plano não pode ser excluído pois existem registros vinculados no Quadro de contribuições"},
        {"ValoresResgates", "vdrValor > 0",
         "Este plano não pode ser excluído pois existem registros vinculados no Quadro de resgates"},
        {"ValoresBeneficios", "vdrValor > 0",
         "Este plano não pode ser excluído pois existem registros vinculados no Quadro de Beneficio"},
    };
    return l;
}

const QList<Guarda> &guardasCapitalizacao()
{
    // The conditions are empty, so any row of the plan in these tables blocks deletion of a
    // capitalisation plan.
    static const QList<Guarda> l = {
        {"Periodo", "", "Este plano não pode ser excluído pois existem registros vinculados de Período de Comercialização"},
        {"PlanoIndices", "", "Este plano não pode ser excluído pois existem registros vinculados de Índices e Cotas"},
        {"PlanosPromocao", "", "Este plano não pode ser excluído pois existem registros vinculados de Planos de Promoção"},
        {"TrimResgatesTitulos", "",
         "Este plano não pode ser excluído pois existem registros vinculados no Questionário Trimestral"},
    };
    return l;
}

QList<int> familia(const QList<int> &tipos)
{
    // Pads the list to five entries with 0 so the fixed IN (:t0, ..., :t4) always has all five
    // parameters bound; {4, 5} becomes {4, 5, 0, 0, 0}. Only the first five entries are ever
    // bound.
    QList<int> t = tipos;
    while (t.size() < 5)
        t << 0;
    return t;
}

QVariant vazioComoNulo(const QVariant &v)
{
    // Null, or a string that is empty after trimming, becomes an invalid QVariant; every other
    // value, including 0, passes unchanged.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QVariant();
    return v;
}

} // namespace

const FamiliaFundos &FamiliaPGBL()
{
    // Type codes and names are aligned by index, which NomeTipoFundo relies on, followed by the
    // duplicate message and two captions.
    static const FamiliaFundos f{
        {4, 5, 6, 15, 16},
        {QStringLiteral("PGBL"), QStringLiteral("PAGP"), QStringLiteral("PRGP"), QStringLiteral("PRSA"), QStringLiteral("PRI")},
        QStringLiteral("Já existe um PGBL/PAGP/PRGP/PRSA/PRI com este Número de Processo, Pagamento de Benefícios, Renda e Indexador"),
        QStringLiteral("Cadastro de Planos PGBL, PAGP, PRGP, PRSA, PRI"),
        QStringLiteral("Cadastro de Planos PGBL, PAGP, PRGP, PRSA, PRI")};
    return f;
}

const FamiliaFundos &FamiliaVGBL()
{
    static const FamiliaFundos f{
        {7, 8, 9, 17, 18},
        {QStringLiteral("VGBL"), QStringLiteral("VAGP"), QStringLiteral("VRGP"), QStringLiteral("VRSA"), QStringLiteral("PRI")},
        QStringLiteral("Já existe um VGBL/VAGP/VRGP/VRSA/PRI com este Número de Processo, Pagamento de Benefícios, Renda e Indexador"),
        QStringLiteral("Cadastro de Planos VGBL, VAGP, VRGP, VRSA e PRI"),
        QStringLiteral("Cadastro de Planos VGBL, VAGP, VRGP, VRSA, PRI")};
    return f;
}

const FamiliaFundos *FamiliaDoTipo(int tpCodigo)
{
    // PGBL is tested first; a code in neither family gives nullptr.
    if (FamiliaPGBL().tipos.contains(tpCodigo))
        return &FamiliaPGBL();
    if (FamiliaVGBL().tipos.contains(tpCodigo))
        return &FamiliaVGBL();
    return nullptr;
}

QList<int> TiposListadosPGBL(const QDate &mes)
{
    // When ReferenciaDesdeMarco2002 holds for the month the whole PGBL family is listed; otherwise
    // only kTipoPGBL.
    if (ReferenciaDesdeMarco2002(mes))
        return FamiliaPGBL().tipos;
    return {kTipoPGBL};
}

QString NomeTipoFundo(int tpCodigo)
{
    const FamiliaFundos *f = FamiliaDoTipo(tpCodigo);
    // indexOf gives the code's position in tipos and value() the name at that position; for
    // example, 15 is at index 3 and gives "PRSA". A code outside both families gives an empty
    // string.
    return f ? f->nomes.value(int(f->tipos.indexOf(tpCodigo))) : QString();
}

QString DescricaoTipoPlano(int tpCodigo, const QString &plnTipo)
{
    // Only kTipoPGBL and kTipoVGBL carry a plan type. "F" and "C" have their own names, and any
    // other value, empty included, reads as "Soberano".
    if (tpCodigo != kTipoPGBL && tpCodigo != kTipoVGBL)
        return QStringLiteral("N/A");
    if (plnTipo == QLatin1String("F"))
        return QStringLiteral("Renda Fixa");
    if (plnTipo == QLatin1String("C"))
        return QStringLiteral("Composto");
    return QStringLiteral("Soberano");
}

int NovoCodigoPlano(db::Connection &c, const QString &empresa)
{
    const QVariant m = c.scalar(QStringLiteral("SELECT MAX(plnCodigo) FROM Planos WHERE entCodigo = :entCodigo"),
                                {db::Param(QStringLiteral("entCodigo"), ftString, empresa)});
    // Codes are numbered per company: the highest existing code plus one, or 1 when the company
    // has no plan and MAX returns Null.
    return m.isNull() ? 1 : m.toInt() + 1;
}

QStringList TabelasCascata(CascataPlano cascata)
{
    // The tables whose rows for the plan are deleted before the plan row itself. The fund and
    // traditional lists share most tables, while capitalisation touches only four. The empty
    // return after the switch covers a value outside the enum.
    switch (cascata) {
    case CascataPlano::Fundos:
        return {QStringLiteral("ValoresPGBLMov"), QStringLiteral("Transferencias"), QStringLiteral("Resgates"),
                QStringLiteral("Contribuicoes"), QStringLiteral("ValoresProvMat"), QStringLiteral("ValoresProvMatFundo"),
                QStringLiteral("Beneficios"), QStringLiteral("ValoresProvTit"), QStringLiteral("Periodo"),
                QStringLiteral("MovimentoTitulos"), QStringLiteral("PlanoIndices"), QStringLiteral("TrimResgatesTitulos"),
                QStringLiteral("PlanosCNPJEFBEN"), QStringLiteral("PlanosCNPJ"), QStringLiteral("ValoresContribuicoes"),
                QStringLiteral("ValoresBeneficios"), QStringLiteral("ValoresResgates")};
    case CascataPlano::Tradicional:
        return {QStringLiteral("Resgates"), QStringLiteral("Contribuicoes"), QStringLiteral("ValoresProvMat"),
                QStringLiteral("Beneficios"), QStringLiteral("Transferencias"), QStringLiteral("ValoresPGBLMov"),
                QStringLiteral("ValoresProvTit"), QStringLiteral("Periodo"), QStringLiteral("MovimentoTitulos"),
                QStringLiteral("ValoresResgates"), QStringLiteral("ValoresBeneficios"),
                QStringLiteral("ValoresContribuicoes")};
    case CascataPlano::Capitalizacao:
        return {QStringLiteral("Periodo"), QStringLiteral("MovimentoTitulos"), QStringLiteral("ValoresProvTit"),
                QStringLiteral("ValoresMovimentoTitulos")};
    }
    return {};
}

QString MotivoNaoExcluirPlano(db::Connection &c, const QString &empresa, int plnCodigo, CascataPlano cascata)
{
    // Capitalisation plans use their own guards; both other cascades use the value guards.
    const QList<Guarda> &guardas = cascata == CascataPlano::Capitalizacao ? guardasCapitalizacao() : guardasValores();
    const db::ParamList p = chavePlano(empresa, plnCodigo);
    for (const Guarda &g : guardas) {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo")
                          .arg(QLatin1String(g.tabela));
        // An empty condition leaves only the plan key, so any row counts.
        if (*g.condicao)
            sql += QStringLiteral(" AND ") + QLatin1String(g.condicao);
        if (c.scalar(sql, p).toInt() > 0)
            return QString::fromUtf8(g.mensagem);
    }
    return QString();
}

void ExcluiPlano(db::Connection &c, const QString &empresa, int plnCodigo, CascataPlano cascata)
{
    // The guard runs inside the transaction that deletes, and a blocking reason throws before any
    // delete is issued.
    db::Transaction t(c, db::TransactionMode::Immediate);
    const QString motivo = MotivoNaoExcluirPlano(c, empresa, plnCodigo, cascata);
    if (!motivo.isEmpty())
        throw EQorError(motivo);
    const db::ParamList p = chavePlano(empresa, plnCodigo);
    // Every month: a plan has none, so neither may its rows outlive it in any.
    for (const QString &tabela : TabelasCascata(cascata))
        c.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo").arg(tabela), p);
    // The plan row goes last, after every dependent row of its cascade.
    c.execute(QStringLiteral("DELETE FROM Planos WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo"), p);
    t.commit();
}

bool PlanoFundoDuplicado(db::Connection &c, const QString &empresa, const QList<int> &tipos, const QString &numProc,
                         const QVariant &tppgid, const QVariant &tprenid, const QVariant &indID, int excetoPlano)
{
    const QList<int> t = familia(tipos);
    // Fund duplicates are sought within the whole family on process number and payment type, plus
    // income type and indexer when those are filled.
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM Planos WHERE entCodigo = :entCodigo AND plnNumProc = :numProc "
        "AND tpCodigo IN (:t0, :t1, :t2, :t3, :t4) AND tppgid = :tppgid");
    db::ParamList p = {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
                       db::Param(QStringLiteral("numProc"), ftString, numProc),
                       db::Param(QStringLiteral("t0"), db::FieldType::Integer, t[0]),
                       db::Param(QStringLiteral("t1"), db::FieldType::Integer, t[1]),
                       db::Param(QStringLiteral("t2"), db::FieldType::Integer, t[2]),
                       db::Param(QStringLiteral("t3"), db::FieldType::Integer, t[3]),
                       db::Param(QStringLiteral("t4"), db::FieldType::Integer, t[4]),
                       db::Param(QStringLiteral("tppgid"), db::FieldType::Integer, vazioComoNulo(tppgid))};
    // A blank income type or indexer is left out of the search, so it matches plans with any value
    // there.
    if (!vazioComoNulo(tprenid).isNull()) {
        sql += QStringLiteral(" AND tprenid = :tprenid");
        p << db::Param(QStringLiteral("tprenid"), ftString, tprenid.toString());
    }
    if (!vazioComoNulo(indID).isNull()) {
        sql += QStringLiteral(" AND indID = :indID");
        p << db::Param(QStringLiteral("indID"), db::FieldType::Integer, indID.toInt());
    }
    // A negative excetoPlano compares against every plan, as an insert needs; on edit, the plan's
    // own code keeps it from matching itself.
    if (excetoPlano >= 0) {
        sql += QStringLiteral(" AND plnCodigo <> :exceto");
        p << db::Param(QStringLiteral("exceto"), db::FieldType::Integer, excetoPlano);
    }
    return c.scalar(sql, p).toInt() > 0;
}

bool PlanoTradicionalDuplicado(db::Connection &c, const QString &empresa, const ChavePlanoTradicional &k,
                               int excetoPlano)
{
    // The fixed part of the traditional key is type, process number, trgCodigo and plan situation;
    // blank values among them bind as Null.
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM Planos WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo "
        "AND plnNumProc = :numProc AND trgCodigo = :trgCodigo AND plnSituPlano = :situ");
    db::ParamList p = {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
                       db::Param(QStringLiteral("tpCodigo"), db::FieldType::Integer, k.tpCodigo),
                       db::Param(QStringLiteral("numProc"), ftString, k.numProc),
                       db::Param(QStringLiteral("trgCodigo"), db::FieldType::Integer, vazioComoNulo(k.trgCodigo)),
                       db::Param(QStringLiteral("situ"), ftString, vazioComoNulo(k.plnSituPlano))};
    // The optional key parts: each filled one adds an equality with its column's binding type, and
    // a blank one is left out of the search.
    const struct {
        const char *col;
        QVariant v;
        db::FieldType tipo;
    } opcionais[] = {{"Tpevid", k.tpevid, db::FieldType::Integer},
                     {"tppgid", k.tppgid, db::FieldType::Integer},
                     {"tprenid", k.tprenid, ftString},
                     {"indID", k.indID, db::FieldType::Integer}};
    for (const auto &o : opcionais) {
        if (vazioComoNulo(o.v).isNull())
            continue;
        // Both %1 take the column name, so the text added reads " AND tppgid = :tppgid".
        sql += QStringLiteral(" AND %1 = :%1").arg(QLatin1String(o.col));
        p << db::Param(QLatin1String(o.col), o.tipo, o.v);
    }
    if (excetoPlano >= 0) {
        sql += QStringLiteral(" AND plnCodigo <> :exceto");
        p << db::Param(QStringLiteral("exceto"), db::FieldType::Integer, excetoPlano);
    }
    return c.scalar(sql, p).toInt() > 0;
}

std::optional<QVariantMap> PlanoDoProcesso(db::Connection &c, const QString &empresa, const QList<int> &tipos,
                                           const QString &numProc)
{
    // The same padding to five types as the duplicate test. ORDER BY makes the plan with the
    // lowest code of the process the one returned.
    const QList<int> t = familia(tipos);
    const db::Rows r = c.select(
        QStringLiteral("SELECT * FROM Planos WHERE entCodigo = :entCodigo AND plnNumProc = :numProc "
                       "AND tpCodigo IN (:t0, :t1, :t2, :t3, :t4) ORDER BY plnCodigo"),
        {db::Param(QStringLiteral("entCodigo"), ftString, empresa), db::Param(QStringLiteral("numProc"), ftString, numProc),
         db::Param(QStringLiteral("t0"), db::FieldType::Integer, t[0]), db::Param(QStringLiteral("t1"), db::FieldType::Integer, t[1]),
         db::Param(QStringLiteral("t2"), db::FieldType::Integer, t[2]), db::Param(QStringLiteral("t3"), db::FieldType::Integer, t[3]),
         db::Param(QStringLiteral("t4"), db::FieldType::Integer, t[4])});
    if (r.isEmpty())
        return std::nullopt;
    QVariantMap m;
    // Column names are lower-cased so CopiaDoProcesso can look them up whatever case the driver
    // reports.
    for (int i = 0; i < r.columns.size(); ++i)
        m.insert(r.columns[i].toLower(), r.rows[0][i]);
    return m;
}

QVariantMap CopiaDoProcesso(const std::optional<QVariantMap> &origem, bool primeiroTipo)
{
    // v reads a column of the source plan by its lower-cased name, or gives Null when there is no
    // source; ouUm and ouZero put 1 or 0 in place of Null.
    auto v = [&](const char *col) { return origem ? origem->value(QString::fromLatin1(col).toLower()) : QVariant(); };
    auto ouUm = [&](const char *col) {
        const QVariant x = v(col);
        return x.isNull() ? QVariant(1) : x;
    };
    auto ouZero = [&](const char *col) {
        const QVariant x = v(col);
        return x.isNull() ? QVariant(0) : x;
    };
    // A plan without a date, or no plan, gives the date zero.
    auto data = [&](const char *col) {
        const QVariant x = v(col);
        // ConfereDatasPlano skips the order check for this value and any earlier date, so a
        // defaulted date never triggers its message.
        return x.isNull() || x.toString().isEmpty() ? QVariant(QDate(1899, 12, 30)) : x;
    };
    QVariantMap m;
    m[QStringLiteral("funCGC")] = v("funCGC");
    m[QStringLiteral("plnDataAprovacao")] = data("plnDataAprovacao");
    m[QStringLiteral("plnDataComercializacao")] = data("plnDataComercializacao");
    m[QStringLiteral("plnNomeFantasia")] = v("plnNomeFantasia");
    m[QStringLiteral("plnTaxaJuros")] = v("plnTaxaJuros");
    m[QStringLiteral("pnlCarregamento")] = v("pnlCarregamento");
    m[QStringLiteral("plnPrazoCarencia")] = ouZero("plnPrazoCarencia");
    m[QStringLiteral("plnPrazoResgates")] = ouZero("plnPrazoResgates");
    const QVariant pagamento = ouUm("tppgid");
    m[QStringLiteral("tppgid")] = pagamento;
    // The income type is copied only when the payment type is 2. A source with a Null tppgid gets
    // 1, and so has no tprenid.
    m[QStringLiteral("tprenid")] = pagamento.toInt() == 2 ? v("tprenid") : QVariant();
    // Each of these five columns defaults to 1 when the source has none, including when there is
    // no source plan.
    for (const char *col : {"tpcid", "tpdid", "trgCodigo", "tboidMortFem", "tboidMortMasc"})
        m[QLatin1String(col)] = ouUm(col);
    const QVariant secessao = v("pnltabsecessao");
    // Any nonzero stored value reads as true; Null reads as false.
    m[QStringLiteral("pnltabsecessao")] = secessao.isNull() ? QVariant(false) : QVariant(secessao.toInt() != 0);
    // Only with primeiroTipo does plnTipo default to "S" and do the two percentages default to 0.
    // Otherwise plnTipo is set to Null and the percentages are left out of the map.
    if (primeiroTipo) {
        const QString tipo = v("plnTipo").toString();
        m[QStringLiteral("plnTipo")] = tipo.isEmpty() ? QStringLiteral("S") : tipo;
        m[QStringLiteral("plnPercRendaMin")] = ouZero("plnPercRendaMin");
        m[QStringLiteral("plnPartRV")] = ouZero("plnPartRV");
    } else {
        m[QStringLiteral("plnTipo")] = QVariant();
    }
    return m;
}

QStringList FundosDaEmpresa(db::Connection &c, const QString &empresa)
{
    QStringList l;
    // Every fund of the company, ordered by CNPJ.
    const db::Rows r = c.select(QStringLiteral("SELECT funCGC FROM Fundos WHERE entCodigo = :entCodigo ORDER BY funCGC"),
                                {db::Param(QStringLiteral("entCodigo"), ftString, empresa)});
    for (const auto &row : r.rows)
        l << row[0].toString();
    return l;
}

QStringList FundosDoPlano(db::Connection &c, const QString &empresa, int plnCodigo, bool excedenteBeneficio)
{
    QStringList l;
    // excedenteBeneficio picks PlanosCNPJEFBEN instead of PlanosCNPJ; both tables have the same
    // plan and CNPJ columns.
    const QString tabela = excedenteBeneficio ? QStringLiteral("PlanosCNPJEFBEN") : QStringLiteral("PlanosCNPJ");
    const db::Rows r = c.select(
        QStringLiteral("SELECT funcgc FROM %1 WHERE Entcodigo = :entCodigo AND plncodigo = :plnCodigo ORDER BY funcgc").arg(tabela),
        chavePlano(empresa, plnCodigo));
    for (const auto &row : r.rows)
        l << row[0].toString();
    return l;
}

void GravaVinculosFundos(db::Connection &c, const QString &empresa, int plnCodigo, const QDate &mes,
                         const QStringList &oferecidos, const QStringList &fundos, const QStringList &fundosEfBen)
{
    // Joins the caller's open transaction; otherwise it opens its own immediate one and commits it
    // at the end.
    std::optional<db::Transaction> t;
    if (!c.inTransaction())
        t.emplace(c, db::TransactionMode::Immediate);
    const db::ParamList p = chavePlano(empresa, plnCodigo);
    // For each list, every offered fund missing from it loses its ValoresProvMatFundo rows for
    // this plan and month. A fund kept in one list but absent from the other is therefore cleared
    // too.
    for (const QStringList *lista : {&fundos, &fundosEfBen}) {
        for (const QString &f : oferecidos) {
            if (lista->contains(f))
                continue;
            c.execute(QStringLiteral("DELETE FROM ValoresProvMatFundo WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo "
                                     "AND mrfMesAno = :mrfMesAno AND funcgc = :funcgc"),
                      p + db::ParamList{db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes),
                                        db::Param(QStringLiteral("funcgc"), ftString, f)});
        }
    }
    const QString tabelas[2] = {QStringLiteral("PlanosCNPJ"), QStringLiteral("PlanosCNPJEFBEN")};
    const QStringList *listas[2] = {&fundos, &fundosEfBen};
    for (int i = 0; i < 2; ++i) {
        // The links are rewritten whole: all of the plan's links in the table are deleted, then
        // each listed fund is inserted.
        c.execute(QStringLiteral("DELETE FROM %1 WHERE Entcodigo = :entCodigo AND plncodigo = :plnCodigo").arg(tabelas[i]), p);
        QStringList feitos;
        for (const QString &f : *listas[i]) {
            // feitos skips a CNPJ repeated within the list, so each fund is inserted once per
            // table.
            if (feitos.contains(f))
                continue;
            feitos << f;
            c.execute(QStringLiteral("INSERT INTO %1 (Entcodigo, plncodigo, funcgc) VALUES (:entCodigo, :plnCodigo, :funcgc)")
                          .arg(tabelas[i]),
                      p + db::ParamList{db::Param(QStringLiteral("funcgc"), ftString, f)});
        }
    }
    if (t)
        t->commit();
}

QString SqlInserePlano(std::span<const char *const> colunas)
{
    // Each column binds to a parameter of its own name; {"a", "b"} gives "INSERT INTO Planos (a,
    // b) VALUES (:a, :b)".
    QStringList cols, marks;
    for (const char *c : colunas) {
        cols << QLatin1String(c);
        marks << QLatin1Char(':') + QLatin1String(c);
    }
    return QStringLiteral("INSERT INTO Planos (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// entCodigo and plnCodigo, and tpCodigo too when tipoNaChave, stay out of SET. The row is found
// through :OLD_entCodigo and :OLD_plnCodigo, which the caller binds along with the column values.
QString SqlAlteraPlano(std::span<const char *const> colunas, bool tipoNaChave)
{
    QStringList sets;
    for (const char *c : colunas) {
        const QLatin1String n(c);
        if (n == QLatin1String("entCodigo") || n == QLatin1String("plnCodigo")
            || (tipoNaChave && n == QLatin1String("tpCodigo")))
            continue;
        sets << QStringLiteral("%1 = :%1").arg(n);
    }
    return QStringLiteral("UPDATE Planos SET %1 WHERE entCodigo = :OLD_entCodigo AND plnCodigo = :OLD_plnCodigo")
        .arg(sets.join(QStringLiteral(", ")));
}

namespace {
// The fund register's columns, shared by its list, insert and update statements.
const char *const kColunasFundos[] = {
    "entCodigo", "plnCodigo", "funCGC", "plnNumProc", "plnDataAprovacao", "plnTipo", "plnPartRV", "plnNomeFantasia",
    "plnPrazoCarencia", "plnPrazoResgates", "plnDataComercializacao", "tpCodigo", "plnSituPlano", "tpbSeq",
    "trgCodigo", "plnPercRendaMin", "plnPercRendaMax", "plnAtivo", "tpevid", "tpcbid", "tppgid", "tppsid", "tpcid",
    "tpdid", "tprenid", "plnTaxaJuros", "pnlCarregamento", "pnltabsecessao", "tboidMortFem", "tboidMortMasc",
    "tboidBenFem", "tboidBenMasc", "tboidMortInv", "tboidEntrInv", "indID", "PlnMicrosseguro", "tiposRevFinDifid",
    "tiposRevFinConid", "PlnPropQualificado"};
}

QString SqlListaPlanosFundos()
{
    QStringList cols;
    for (const char *c : kColunasFundos)
        cols << QStringLiteral("P.") + QLatin1String(c);
    // The left join adds the benefit type's description and still lists plans with no matching
    // tpbSeq. The statement expects :entCodigo and :tipo0 to :tipo4 to be bound.
    return QStringLiteral("SELECT %1, TP.tpbDescricao FROM Planos P LEFT JOIN TiposPlanosBeneficios TP ON TP.tpbSeq = P.tpbSeq "
                          "WHERE P.entCodigo = :entCodigo AND P.tpCodigo IN (:tipo0, :tipo1, :tipo2, :tipo3, :tipo4) "
                          "ORDER BY P.entCodigo, P.plnNumProc, P.plnCodigo")
        .arg(cols.join(QStringLiteral(", ")));
}

QString SqlInserePlanoFundos()
{
    return SqlInserePlano(kColunasFundos);
}

QString SqlAlteraPlanoFundos()
{
    return SqlAlteraPlano(kColunasFundos, false);
}

QList<PlanoResumo> PlanosDoTipo(db::Connection &c, const QString &empresa, const QList<int> &tipos, const QVariant &situacao)
{
    // One :tN marker per type; an empty list returns no plans without querying.
    QStringList marcas;
    db::ParamList p = {db::Param(QStringLiteral("entCodigo"), ftString, empresa)};
    for (int i = 0; i < tipos.size(); ++i) {
        marcas << QStringLiteral(":t%1").arg(i);
        p << db::Param(QStringLiteral("t%1").arg(i), db::FieldType::Integer, tipos[i]);
    }
    if (marcas.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT plnCodigo, plnNumProc, plnNomePlano FROM Planos WHERE entCodigo = :entCodigo AND tpCodigo IN (%1)")
                      .arg(marcas.join(QStringLiteral(", ")));
    // A Null situacao lists plans of every situation.
    if (!situacao.isNull()) {
        sql += QStringLiteral(" AND plnSituPlano = :situ");
        p << db::Param(QStringLiteral("situ"), ftString, situacao.toString());
    }
    sql += QStringLiteral(" ORDER BY plnNumProc, plnCodigo");
    QList<PlanoResumo> l;
    const db::Rows r = c.select(sql, p);
    for (const auto &row : r.rows)
        l << PlanoResumo{row[0].toInt(), row[1].toString(), row[2].toString()};
    return l;
}

QList<Opcao> TiposBeneficio(db::Connection &c, int tpCodigo, const QDate &mes)
{
    QList<Opcao> l;
    // Only benefit types whose validity for the plan type covers the month are listed, both ends
    // included. DISTINCT drops a type linked through more than one period.
    const db::Rows r = c.select(
        QStringLiteral("SELECT DISTINCT B.tpbSeq, B.tpbDescricao FROM TiposPlanosBeneficios B "
                       "INNER JOIN TiposPlanosPlanosBeneficios PB ON B.tpbSeq = PB.tpbSeq "
                       "WHERE PB.tpCodigo = :tpCodigo AND PB.tppInicioVigencia <= :mes AND PB.tppFimVigencia >= :mes "
                       "ORDER BY B.tpbDescricao"),
        {db::Param(QStringLiteral("tpCodigo"), db::FieldType::Integer, tpCodigo), db::Param(QStringLiteral("mes"), ftDateTime, mes)});
    for (const auto &row : r.rows)
        l << Opcao{row[0], row[1].toString()};
    return l;
}

QList<Opcao> Referencia(db::Connection &c, const QString &tabela, const QString &chave, const QString &texto,
                        const QString &filtro)
{
    QList<Opcao> l;
    // Table, key, text and filter are spliced into the SQL text rather than bound, so they must be
    // an SQL identifier and an SQL condition.
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(chave, texto, tabela);
    if (!filtro.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro;
    sql += QStringLiteral(" ORDER BY %1").arg(chave);
    const db::Rows r = c.select(sql);
    for (const auto &row : r.rows)
        l << Opcao{row[0], row[1].toString()};
    return l;
}

} // namespace qor::previdencia

namespace qor::previdencia {

namespace {
// The capitalisation register's columns. Its update passes tipoNaChave, so tpCodigo stays out of
// the SET.
const char *const kColunasCapit[] = {"entCodigo", "plnCodigo", "tpCodigo", "plnNumProc", "plnNomePlano", "plnNomeFantasia",
                                     "plnPeriodo", "plnFormaPagamento", "tpmdID", "tpbnid", "plnContObrigatoria",
                                     "plnPremInstatanea", "PlnDifRecTit", "PlnCessaoResg", "PlnPercCedido", "plnSituPlano",
                                     "plnAtivo", "trgCodigo"};
}

QString SqlListaPlanosCapitalizacao()
{
    QStringList cols;
    for (const char *c : kColunasCapit)
        cols << QLatin1String(c);
    // Unlike the fund list, the type is a single bound :tpCodigo and no description is joined.
    return QStringLiteral("SELECT %1 FROM Planos WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo ORDER BY plnNumProc, plnCodigo")
        .arg(cols.join(QStringLiteral(", ")));
}

QString SqlInserePlanoCapitalizacao()
{
    return SqlInserePlano(kColunasCapit);
}

QString SqlAlteraPlanoCapitalizacao()
{
    return SqlAlteraPlano(kColunasCapit, true);
}

bool PlanoCapitalizacaoDuplicado(db::Connection &c, const QString &empresa, const QString &numProc, const QString &nome,
                                 const QString &fantasia, const QVariant &tpmdID, int excetoPlano)
{
    // An empty trade name or modality matches a plan that has none.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = :entCodigo AND tpCodigo = 3 "
                                 "AND plnNumProc = :numProc AND plnNomePlano = :nome");
    db::ParamList p = {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
                       db::Param(QStringLiteral("numProc"), ftString, numProc),
                       db::Param(QStringLiteral("nome"), ftString, nome)};
    if (fantasia.isEmpty())
        sql += QStringLiteral(" AND (plnNomeFantasia IS NULL OR plnNomeFantasia = '')");
    else {
        sql += QStringLiteral(" AND plnNomeFantasia = :fantasia");
        p << db::Param(QStringLiteral("fantasia"), ftString, fantasia);
    }
    // A blank modality matches only a Null tpmdID, while a filled one is compared as an integer.
    if (vazioComoNulo(tpmdID).isNull())
        sql += QStringLiteral(" AND tpmdID IS NULL");
    else {
        sql += QStringLiteral(" AND tpmdID = :tpmdID");
        p << db::Param(QStringLiteral("tpmdID"), db::FieldType::Integer, tpmdID.toInt());
    }
    // A negative excetoPlano compares against every plan, as an insert needs; on edit, the plan's
    // own code keeps it from matching itself.
    if (excetoPlano >= 0) {
        sql += QStringLiteral(" AND plnCodigo <> :exceto");
        p << db::Param(QStringLiteral("exceto"), db::FieldType::Integer, excetoPlano);
    }
    return c.scalar(sql, p).toInt() > 0;
}

} // namespace qor::previdencia

namespace qor::previdencia {

QString ConfereDatasPlano(const QDate &aprovacao, const QDate &comercializacao)
{
    // Either date missing, invalid, or at or before the zero date means there is nothing to
    // compare, and an empty string is returned.
    const QDate zero(1899, 12, 30);
    if (!aprovacao.isValid() || !comercializacao.isValid() || aprovacao <= zero || comercializacao <= zero)
        return {};
    // Only a marketing date before the approval date gives the message, with both dates as
    // dd/MM/yyyy; equal dates pass.
    if (comercializacao < aprovacao)
        return QStringLiteral("A data de comercialização (%1) não pode ser anterior à data de aprovação (%2).")
            .arg(comercializacao.toString(QStringLiteral("dd/MM/yyyy")), aprovacao.toString(QStringLiteral("dd/MM/yyyy")));
    return {};
}

} // namespace qor::previdencia
