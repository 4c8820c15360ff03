/*
 * Builds the coverage map. For each chosen company that has liabilities in the liability month,
 * and for each date found among the imported positions of the asset interval, it sums offered
 * assets into the categories and groups of one version of the category tables. It then computes
 * excesses over individual, category and group limits, each a percentage of the company's
 * liabilities. CalculaMapa validates its input, then runs eight read stages, reporting each
 * through a progress callback that can cancel, and loads everything into memory before the loops.
 * Positions come from BensVinculados of the liability month, counted at every date, and from
 * Si_BensVinculados per date; codes are upper-cased so matching ignores case.
 */
#include "quadros/assets/MapaCobertura.h"

#include "framework/Global.h"
#include "platform/Database.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace qor::ativos {

// Tests in this order and stops at the first failure; the number names the date the message
// concerns: 0 the initial asset date, 1 the final, 2 the liability date. A liability date equal to
// the final asset date passes.
ErroDatas ValidaDatasMapa(const QDate &ativoInicial, const QDate &ativoFinal, const QDate &passivo)
{
    if (!ativoInicial.isValid())
        return {QStringLiteral("Data inicial do Ativo inválida"), 0};
    if (!ativoFinal.isValid())
        return {QStringLiteral("Data final do Ativo inválida"), 1};
    if (ativoFinal < ativoInicial)
        return {QStringLiteral("Data inicio do Ativo deve ser menor ou igual que a data final do Ativo."), 0};
    if (!passivo.isValid())
        return {QStringLiteral("Data do Passivo inválida"), 2};
    if (passivo > ativoFinal)
        return {QStringLiteral("Data do Passivo deve ser menor que a data final do Ativo"), 2};
    return {};
}

QString MensagemSemEmpresas(const QDate &passivo)
{
    return QStringLiteral("Não existem empresas com passivo informado para o mês de referência \"%1\"").arg(FormataMesAno(passivo));
}

QList<EmpresaMapa> EmpresasDoMes(db::Connection &c, const QDate &passivo)
{
    // Companies with an Entidades row in the liability month; the name comes from ListaEntidades
    // when the join finds a non-null one, else from Entidades itself.
    const db::Rows r = c.select(QStringLiteral("SELECT E.entCodigo, L.entNome, E.entNome FROM Entidades E LEFT JOIN ListaEntidades L "
                                               "ON E.entCodigo = L.entCodigo WHERE E.mrfMesAno = :p ORDER BY E.entCodigo"),
                                {db::Param(QStringLiteral("p"), ftDateTime, passivo)});
    QList<EmpresaMapa> out;
    for (int i = 0; i < r.count(); ++i) {
        const QString nome = r.value(i, 1).isNull() ? r.value(i, 2).toString() : r.value(i, 1).toString();
        out.append({r.value(i, 0).toString(), nome});
    }
    // Throws rather than return an empty list, so callers never receive one.
    if (out.isEmpty())
        throw EQorError(MensagemSemEmpresas(passivo));
    return out;
}

int VersaoCategoriasPadrao(db::Connection &c)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(Verid) FROM GruposCategoriasbens"));
    // 0 when the table is empty.
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

namespace {

// A group of one version and its total limit as a percentage of liabilities.
struct GrupoMapa {
    int id = 0;
    double percentual = 0;
};
// total and individual are percentages of liabilities; agrupTot names the category whose total
// limit this one's value is added to; tipoIndividual selects how the individual limit groups
// positions.
struct Categoria {
    int id = 0;
    int grupo = 0;
    double total = 0;
    double individual = 0;
    QVariant agrupTot;
    QString tipoIndividual;
};
// Codes are stored upper-cased through chaveMapa; valor is the valuation.
struct Posicao {
    QString bem, emissor, papel;
    double valor = 0;
};

// The database matches and groups codes without regard to case, so the
// lookups and sums made here must too.
QString chaveMapa(const QVariant &v)
{
    return v.toString().toUpper();
}

double soma(const QList<Posicao> &ps, const std::function<bool(const Posicao &)> &f)
{
    // Total valuation of the rows the filter accepts.
    double s = 0;
    for (const Posicao &p : ps)
        if (f(p))
            s += p.valor;
    return s;
}

// Sums of the rows by a key; each sum above the limit adds what exceeds it.
double excessoPorChave(const QList<Posicao> &ps, const std::function<bool(const Posicao &)> &f,
                       const std::function<QString(const Posicao &)> &chave, double limite)
{
    QMap<QString, double> somas;
    for (const Posicao &p : ps)
        if (f(p))
            somas[chave(p)] += p.valor;
    // With limit 100 and issuer sums of 150 and 80 this gives 50; a QMap keyed by upper-cased code
    // makes differently cased codes one key.
    double x = 0;
    for (double v : std::as_const(somas))
        if (v > limite)
            x += v - limite;
    return x;
}

} // namespace

ResultadoMapa CalculaMapa(db::Connection &c, const EntradaMapa &e,
                          const std::function<bool(const QString &, int, int)> &progresso)
{
    const ErroDatas d = ValidaDatasMapa(e.ativoInicial, e.ativoFinal, e.passivo);
    if (!d.ok())
        throw EQorError(d.mensagem);
    if (e.empresas.isEmpty())
        throw EQorError(QStringLiteral("Selecione a(s) empresa(s) a ser(em) analisada(s)."));
    // The callback receives the text, the step 1..8 and the total 8; false cancels with "Operação
    // cancelada.", and a null callback is skipped.
    const int etapas = 8;
    int passo = 0;
    auto etapa = [&](const QString &texto) {
        ++passo;
        if (progresso && !progresso(texto, passo, etapas))
            throw EQorError(QStringLiteral("Operação cancelada."));
    };
    const db::Param ver(QStringLiteral("v"), ftInteger, e.versao);
    const db::Param pas(QStringLiteral("p"), ftDateTime, e.passivo);

    etapa(QStringLiteral("Consultando Empresas.."));
    // EmpresasDoMes throws first when the month has no companies at all; the second throw covers
    // chosen companies none of which has a row in that month.
    const QSet<QString> escolhidas(e.empresas.begin(), e.empresas.end());
    QList<EmpresaMapa> empresas;
    for (const EmpresaMapa &m : EmpresasDoMes(c, e.passivo))
        if (escolhidas.contains(m.codigo))
            empresas << m;
    if (empresas.isEmpty())
        throw EQorError(MensagemSemEmpresas(e.passivo));

    etapa(QStringLiteral("Consultando Grupos.."));
    QList<GrupoMapa> grupos;
    {
        const db::Rows r = c.select(QStringLiteral("SELECT GCBID, GcbPercentualTotal FROM GruposCategoriasbens WHERE Verid = :v ORDER BY GCBID"), {ver});
        for (int i = 0; i < r.count(); ++i)
            grupos.append({r.value(i, 0).toInt(), r.value(i, 1).toDouble()});
    }
    etapa(QStringLiteral("Consultando Categorias.."));
    QList<Categoria> categorias;
    {
        // The categories of the version except kCategoriaExcluida; tipoIndividual is trimmed and
        // upper-cased so the comparisons with "EMISSOR", "PAPEL" and "TIPO BEM" ignore spacing and
        // case.
        const db::Rows r = c.select(
            QStringLiteral("SELECT C.CatID, C.GcbId, C.CatPercentualTotal, C.CatPercentualIndiv, C.CatAgrupTot, T.TPAGRUPDESCRICAO "
                           "FROM (CategoriasBens C INNER JOIN GruposCategoriasbens G ON C.GcbId = G.GCBID) LEFT JOIN TiposAgrupIndCat T "
                           "ON C.TPAGRUPIND = T.TPAGRUPIND WHERE G.Verid = :v AND C.CatID <> :exc ORDER BY C.GcbId, C.CatID"),
            {ver, db::Param(QStringLiteral("exc"), ftInteger, kCategoriaExcluida)});
        for (int i = 0; i < r.count(); ++i)
            categorias.append({r.value(i, 0).toInt(), r.value(i, 1).toInt(), r.value(i, 2).toDouble(), r.value(i, 3).toDouble(),
                               r.value(i, 4), r.value(i, 5).toString().trimmed().toUpper()});
    }
    etapa(QStringLiteral("Consultando Bens das Categorias.."));
    QHash<QString, QSet<int>> categoriasDoBem;
    {
        // A kind may belong to several categories, and its value then counts in each. This list is
        // not filtered by kCategoriaExcluida, so the test below checks for it.
        const db::Rows r = c.select(QStringLiteral("SELECT TC.BemCodigo, TC.CatID FROM (TiposBens_Categorias TC INNER JOIN CategoriasBens C "
                                                   "ON TC.CatID = C.CatID) INNER JOIN GruposCategoriasbens G ON C.GcbId = G.GCBID "
                                                   "WHERE G.Verid = :v"),
                                    {ver});
        for (int i = 0; i < r.count(); ++i)
            categoriasDoBem[chaveMapa(r.value(i, 0))].insert(r.value(i, 1).toInt());
    }
    etapa(QStringLiteral("Consultando Passivos das Empresas.."));
    QHash<QString, double> passivos;
    {
        // Liabilities are the sum of field kCampoPassivo for the month. A company without rows
        // gets 0 through value(), which makes every limit 0.
        const db::Rows r = c.select(QStringLiteral("SELECT entCodigo, SUM(vdrValor) FROM ValoresProvTec WHERE cmpID = :cmp AND "
                                                   "mrfMesAno = :p GROUP BY entCodigo"),
                                    {db::Param(QStringLiteral("cmp"), ftInteger, kCampoPassivo), pas});
        for (int i = 0; i < r.count(); ++i)
            passivos.insert(r.value(i, 0).toString(), r.value(i, 1).toDouble());
    }
    etapa(QStringLiteral("Consultando Bens Oferecidos na tabela BensVinculados.."));
    QHash<QString, QList<Posicao>> bv;
    {
        // Offered rows ('S') of the liability month whose kind is kept in BensVinculados; rows of
        // unchosen companies are read and then dropped.
        const db::Rows r = c.select(
            QStringLiteral("SELECT entCodigo, bemCodigo, bmvCGCEmitente, bmvCodSelicCetip, bmvValorAvaliacao FROM BensVinculados "
                           "WHERE bmvOperacaoVinculada = 'S' AND mrfMesAno = :p AND bemCodigo IN "
                           "(SELECT bemCodigo FROM TiposBens WHERE UCASE(bemTabela) = 'BENSVINCULADOS')"),
            {pas});
        for (int i = 0; i < r.count(); ++i)
            if (escolhidas.contains(r.value(i, 0).toString()))
                bv[r.value(i, 0).toString()].append(
                    {chaveMapa(r.value(i, 1)), chaveMapa(r.value(i, 2)), chaveMapa(r.value(i, 3)), r.value(i, 4).toDouble()});
    }
    etapa(QStringLiteral("Consultando Bens Oferecidos na tabela Si_BensVinculados.."));
    QHash<QString, QMap<QDate, QList<Posicao>>> si;
    QSet<QDate> datasImport;
    {
        // Imported offered rows in the asset interval, leaving out type 'DPV' while keeping a null
        // type.
        const db::Rows r = c.select(
            QStringLiteral("SELECT Entcodigoqor, mrfMesAno, BemCodigo, BmvCGCEmitente, bmvCodSelicCetip, bmvValorAvaliacao "
                           "FROM Si_BensVinculados WHERE BmvOperacaoVinculada = 'S' AND mrfMesAno >= :i AND mrfMesAno <= :f "
                           "AND (bmvTipo IS NULL OR bmvTipo <> 'DPV') AND BemCodigo IN "
                           "(SELECT bemCodigo FROM TiposBens WHERE UCASE(bemTabela) = 'SI_BENSVINCULADOS')"),
            {db::Param(QStringLiteral("i"), ftDateTime, e.ativoInicial), db::Param(QStringLiteral("f"), ftDateTime, e.ativoFinal)});
        for (int i = 0; i < r.count(); ++i) {
            const QString bem = chaveMapa(r.value(i, 2));
            const QSet<int> cats = categoriasDoBem.value(bem);
            bool temCategoria = false;
            for (int cat : cats)
                temCategoria = temCategoria || cat != kCategoriaExcluida;
            // A row whose kind has no category other than kCategoriaExcluida is skipped and
            // contributes no date.
            if (!temCategoria)
                continue;
            const QDate data = r.value(i, 1).toDate();
            // The date is recorded before the company filter, so dates come from any company. A
            // chosen company without imported rows on a date still gets it, valued from its
            // BensVinculados rows alone.
            datasImport.insert(data);
            if (escolhidas.contains(r.value(i, 0).toString()))
                si[r.value(i, 0).toString()][data].append({bem, chaveMapa(r.value(i, 3)), chaveMapa(r.value(i, 4)), r.value(i, 5).toDouble()});
        }
    }
    etapa(QStringLiteral("Consultando Imóveis.."));
    // The real-estate kind's positions, one per property, of the month of
    // the first asset date.
    QHash<QString, QList<double>> imoveis;
    {
        // The first day of the initial asset date's month. The inner join keeps only positions
        // whose property exists, and a null valuation counts as 0.
        const QDate mesImoveis(e.ativoInicial.year(), e.ativoInicial.month(), 1);
        const db::Rows r = c.select(
            QStringLiteral("SELECT A.entCodigo, A.bmvValorAvaliacao FROM BensVinculados A INNER JOIN Imoveis F ON "
                           "F.entCodigo = A.entCodigoImovel AND F.imoCodigo = A.imoCodigo WHERE A.bmvOperacaoVinculada = 'S' "
                           "AND A.bemCodigo = :b AND A.mrfMesAno = :m AND A.bemCodigo IN (SELECT bemCodigo FROM TiposBens "
                           "WHERE bemIndicador = 'I')"),
            {db::Param(QStringLiteral("b"), ftString, QString::fromLatin1(kBemImovelIndividual)),
             db::Param(QStringLiteral("m"), ftDateTime, mesImoveis)});
        for (int i = 0; i < r.count(); ++i)
            imoveis[r.value(i, 0).toString()].append(r.value(i, 1).isNull() ? 0.0 : r.value(i, 1).toDouble());
    }

    ResultadoMapa out;
    out.datas = QList<QDate>(datasImport.begin(), datasImport.end());
    // Dates in ascending order; each company's result rows follow it.
    std::sort(out.datas.begin(), out.datas.end());

    auto naCategoria = [&](int cat) {
        // cat is captured by value because the filter outlives the call; categoriasDoBem is shared
        // by reference.
        return [&, cat](const Posicao &p) { return categoriasDoBem.value(p.bem).contains(cat); };
    };
    auto semKind3034 = [](const std::function<bool(const Posicao &)> &f) {
        // Drops kind "3034" from whatever filter it wraps; it is applied only to the
        // BensVinculados rows, never to the imported ones.
        return [f](const Posicao &p) { return p.bem != QLatin1String("3034") && f(p); };
    };
    auto temImovelIndividual = [&](int cat) { return categoriasDoBem.value(QString::fromLatin1(kBemImovelIndividual)).contains(cat); };

    for (const EmpresaMapa &m : std::as_const(empresas)) {
        ResultadoEmpresa re;
        re.empresa = m;
        re.passivo = passivos.value(m.codigo);
        const double P = re.passivo;
        // The same BensVinculados rows are counted at every date.
        const QList<Posicao> doMes = bv.value(m.codigo);
        for (const QDate &data : std::as_const(out.datas)) {
            const QList<Posicao> daData = si.value(m.codigo).value(data);
            double A = 0, B = 0, C = 0, ativo = 0;
            QHash<int, double> valorCat;
            // A category's value: BensVinculados rows without kind "3034" plus the imported rows
            // of the date.
            auto valorDe = [&](int cat) {
                const auto f = naCategoria(cat);
                return soma(doMes, semKind3034(f)) + soma(daData, f);
            };
            for (const GrupoMapa &g : std::as_const(grupos)) {
                double S = 0;
                for (const Categoria &cat : std::as_const(categorias)) {
                    if (cat.grupo != g.id)
                        continue;
                    const auto f = naCategoria(cat.id);
                    const double V = valorDe(cat.id);
                    valorCat.insert(cat.id, V);
                    S += V;
                    // Individual excess.
                    const double Li = P * cat.individual / 100.0;
                    double X = 0;
                    if (temImovelIndividual(cat.id)) {
                        for (double v : imoveis.value(m.codigo))
                            if (v > Li)
                                X += v - Li;
                    } else if (cat.tipoIndividual == QLatin1String("EMISSOR")) {
                        X = excessoPorChave(doMes, f, [](const Posicao &p) { return p.emissor; }, Li)
                            + excessoPorChave(daData, f, [](const Posicao &p) { return p.emissor; }, Li);
                    } else if (cat.tipoIndividual == QLatin1String("PAPEL")) {
                        X = excessoPorChave(doMes, f, [](const Posicao &p) { return p.papel; }, Li)
                            + excessoPorChave(daData, f, [](const Posicao &p) { return p.papel; }, Li);
                    } else if (cat.tipoIndividual == QLatin1String("TIPO BEM")) {
                        X = excessoPorChave(doMes, semKind3034(f), [](const Posicao &p) { return p.bem; }, Li)
                            + excessoPorChave(daData, f, [](const Posicao &p) { return p.bem; }, Li);
                    }
                    // An individual percentage of 100 disables the individual excess.
                    const double individual = cat.individual != 100.0 ? X : 0.0;
                    A += individual;
                    // Category excess.
                    const double Lc = P * cat.total / 100.0;
                    // E starts as the individual excess; agrupa is set when another category of
                    // the same group names this one in agrupTot.
                    double E = individual;
                    bool agrupa = false;
                    for (const Categoria &o : std::as_const(categorias))
                        if (o.grupo == cat.grupo && o.agrupTot.isValid() && !o.agrupTot.isNull() && o.agrupTot.toInt() == cat.id)
                            agrupa = true;
                    // Above its own limit, the excess is V − Lc unless categories group into it or
                    // its percentage is 100 or 0, in which case E stays the individual excess.
                    // Below the limit, the grouped categories' values are added: Lc 200, V 150 and
                    // grouped 100 give 250 and E = 50.
                    if (V > Lc) {
                        if (!agrupa && cat.total != 100.0 && cat.total != 0.0)
                            E = V - Lc;
                    } else {
                        double combinado = V;
                        for (const Categoria &o : std::as_const(categorias))
                            if (o.grupo == cat.grupo && o.agrupTot.isValid() && !o.agrupTot.isNull() && o.agrupTot.toInt() == cat.id)
                                combinado += valorDe(o.id);
                        if (combinado > Lc && cat.total != 100.0)
                            E = combinado - Lc;
                    }
                    if (temImovelIndividual(cat.id))
                        E = V - individual > Lc ? V - Lc : 0.0;
                    B += E;
                }
                ativo += S;
                // A group adds excess only when it holds some value; 100% means no group limit.
                if (S != 0) {
                    const double Lg = P * g.percentual / 100.0;
                    C += S > Lg && g.percentual != 100.0 ? S - Lg : 0.0;
                }
            }
            // The largest of the three sums; on ties either branch gives the same value.
            const double excesso = A > B && A > C ? A : (B > C ? B : C);
            re.datas.append({data, ativo, excesso});
        }
        out.empresas << re;
    }
    return out;
}

} // namespace qor::ativos
