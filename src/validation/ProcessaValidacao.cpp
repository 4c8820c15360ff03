/*
 * Runs the validation of one company's month. It reads the company's profile and the quadros in
 * force, rounds the stored values table by table, runs the rule sets of kinds D, V/A, S, O and C
 * against the database, and gathers their failures into a results object. GravaErros then stores
 * those results in ERROS and keeps the earlier justifications. TdmProcessaValidacao is a single
 * module reached through dmProcessaValidacao, and AtribuiConexao must be called before any service
 * because every query goes through conexao(). ExecutaValidacao builds an Execucao holding the
 * run's company, month, quadro lists and parameters; its evaluation methods share a prefetch cache
 * of rule statements and wrap each rule in its own savepoint, so one failure is reported without
 * stopping the run. MontaConsultasCampos, CalculaValorOperando and the field-marking methods can
 * also be called on their own.
 */
#include "validation/ProcessaValidacao.h"

#include "framework/Global.h"
#include "framework/PerfilEmpresa.h"
#include "framework/Validador.h"
#include "platform/Connection.h"
#include "platform/Query.h"
#include "platform/Savepoint.h"
#include "validation/Consulta.h"
#include "validation/RegrasProgramadas.h"

#include <QHash>
#include <cmath>

namespace qor::validation {

using detail::data;
using detail::inteiro;
using db::Rows;
using detail::logico;
using detail::real;
using detail::texto;

namespace {

// Line separator used to join the multi-part SQL statements built below.
const QString kNL = QStringLiteral("\n");

// Joins ids with commas for SQL IN lists, e.g. {"12","40"} gives "12,40"; an empty list yields an
// empty string.
QString listaTexto(const QStringList &l)
{
    return l.join(QLatin1Char(','));
}

// The readable pivot text of a failing row: "(Para L1 C1, para L2 C2 e para
// L3 C3)".
QString textoPivot(const QStringList &rotulos, const QStringList &valores)
{
    // With no values there is no pivot text at all. A position with no label reads as an empty
    // label, so three values and two labels give "(Para L1 a, para L2 b e para  c)".
    const int k = valores.size();
    if (k == 0)
        return QString();
    auto rotulo = [&](int i) { return i < rotulos.size() ? rotulos.at(i) : QString(); };
    QString t = QStringLiteral("(Para ") + rotulo(0) + QLatin1Char(' ') + valores.at(0);
    // Middle values take ", para"; only the last value, when there are at least two, takes " e
    // para". So two values give "(Para L1 a e para L2 b)" and one value gives "(Para L1 a)".
    for (int i = 1; i < k - 1; ++i)
        t += QStringLiteral(", para ") + rotulo(i) + QLatin1Char(' ') + valores.at(i);
    if (k > 1)
        t += QStringLiteral(" e para ") + rotulo(k - 1) + QLatin1Char(' ') + valores.at(k - 1);
    return t + QLatin1Char(')');
}

// x op y with the rule's tolerance; the special tolerance applies only to the
// run's own month of September 2000 (never to the window selection).
bool comparaRegra(int tolEsp, const QString &op, double x, double y, double tol, const QDate &mes)
{
    // Every V comparison goes through this one routine, the retained-limit retry included, so they
    // all use the same tolerance handling.
    return ComparaComTolerancia(tolEsp, op, x, y, tol, mes);
}

} // namespace

// ---------------------------------------------------------------------------
// Module

TdmProcessaValidacao::TdmProcessaValidacao() = default;
TdmProcessaValidacao::~TdmProcessaValidacao() = default;

// Function-local static: the one module is built on first use and shared by every caller, so its
// connection and cached field lists are shared too.
TdmProcessaValidacao &dmProcessaValidacao()
{
    static TdmProcessaValidacao modulo;
    return modulo;
}

void TdmProcessaValidacao::AtribuiConexao(db::Connection *conexao)
{
    // Only stores the pointer; every later service reads it back through conexao().
    m_conexao = conexao;
}

db::Connection &TdmProcessaValidacao::conexao() const
{
    // Every service fails here with EQorError until AtribuiConexao has supplied a connection.
    if (!m_conexao)
        throw EQorError(QStringLiteral("Não há conexão com o banco de dados."));
    return *m_conexao;
}

// ---------------------------------------------------------------------------
// Services

int TdmProcessaValidacao::RetornaMercadoOperacoes(const QString &empresa, quint16 &operacoes,
                                                  const QDate &mes, bool &previdenciaBloqueada,
                                                  bool &empresaEspecial, bool &semFinsLucrativos)
{
    // Reads the company's profile for the month and copies its flags to the outputs; the returned
    // market is p.mercado mapped by codigoMercado.
    const PerfilEmpresa p = LePerfilEmpresa(conexao(), empresa, mes);
    // The operations value goes through toInt and is narrowed to 16 bits; the opPrevidencia,
    // opDPVAT and opSociedadeProposito bits are tested on it later.
    operacoes = quint16(p.operacoes.toInt());
    previdenciaBloqueada = p.previdenciaBloqueada;
    empresaEspecial = p.empresaEspecial;
    semFinsLucrativos = p.semFinsLucrativos;
    return codigoMercado(p.mercado);
}

void TdmProcessaValidacao::CarregaQuadrosVigentes(int mercado, quint16 operacoes, QStringList &lista,
                                                  bool semFinsLucrativos, const QDate &mesDado)
{
    // The list is rebuilt from scratch. The day is dropped so that the vigência comparison uses
    // the first of the month.
    lista.clear();
    const QDate mes(mesDado.year(), mesDado.month(), 1);
    QString sql;
    // Market 2 builds its own WHERE with an opening parenthesis that the shared tail closes; the
    // optional clauses are appended inside it. DISTINCT is used because the join can meet one
    // quadro under more than one market row.
    if (mercado == 2) {
        sql = QStringLiteral("SELECT DISTINCT Q.QUAID, Q.QUAORDEM FROM Quadros AS Q INNER JOIN QuadrosMercado AS QM "
                             "ON Q.quaID = QM.quaID WHERE  ((QM.MERCODIGO = 2)");
        // With the pension bit, quadros of market 1 whose QUAPLANOCONTAS is false are added as
        // well.
        if (operacoes & opPrevidencia)
            sql += QStringLiteral(" OR (Q.QUAPLANOCONTAS = :PARFALSE AND (QM.MERCODIGO = 1))");
        // DPVAT restricts the list to quadros in quadrosconsorcio. Without the
        // opSociedadeProposito bit, quadros listed in QuadrosSSPE are left out.
        if (operacoes & opDPVAT)
            sql += QStringLiteral(" And Q.Quaid in (Select quaid from quadrosconsorcio )");
        if (!(operacoes & opSociedadeProposito))
            sql += QStringLiteral(" And Q.Quaid not in (Select quaid from QuadrosSSPE )");
    } else {
        // Other markets filter only by market code. The code comes from an int, so nothing but
        // digits reaches the SQL.
        sql = QStringLiteral("SELECT Q.QUAID, Q.QUAORDEM FROM QUADROS AS Q INNER JOIN QUADROSMERCADO AS QM "
                             "ON Q.QUAID = QM.QUAID WHERE  (QM.MERCODIGO = ")
            + QString::number(mercado);
    }
    // Shared tail: closes the market condition, keeps quadros whose market vigência covers the
    // month, and orders by QUAORDEM, which becomes the order of the returned list.
    sql += QStringLiteral(" ) AND QM.QUAINICIOVIGENCIA <= :MRFMESANO AND QM.QUAFIMVIGENCIA >= :MRFMESANO"
                          " ORDER BY Q.QUAORDEM");
    const Rows r = conexao().select(sql,
                                  {{QStringLiteral("MRFMESANO"), mes},
                                   {QStringLiteral("PARTRUE"), ftBoolean, true},
                                   {QStringLiteral("PARFALSE"), ftBoolean, false}});
    // The rows are then filtered, and some ids remapped, in code according to market, operation
    // bits and month, before being listed as text.
    const int m = mes.month();
    const QDate corte2016(2016, 11, 1);
    for (const auto &linha : r.rows) {
        int id = inteiro(linha.at(0));
        // Quadro 358 is dropped for market 2 when the pension bit is set, which is the same case
        // in which the query added market-1 quadros.
        if (mercado == 2 && (operacoes & opPrevidencia) && id == 358)
            continue;
        // Ids 37/38 and 222/223 swap by profile. Market 1 without the non-profit flag lists 222
        // and 223 in place of 37 and 38. Any market with the flag lists 37 and 38 in place of 222
        // and 223. Every other case keeps the id as read.
        if (mercado == 1 && !semFinsLucrativos) {
            if (id == 37)
                id = 222;
            else if (id == 38)
                id = 223;
        } else if (semFinsLucrativos) {
            if (id == 222)
                id = 37;
            else if (id == 223)
                id = 38;
        }
        // 432 is listed only in December; 428 only in March, and never for markets 5 and 8.
        if (id == 432 && m != 12)
            continue;
        if (id == 428 && (m != 3 || mercado == 5 || mercado == 8))
            continue;
        // Quadro 369 follows a schedule by market and era. For markets 1, 2 and 6 it is listed
        // from November 2016 only in June and December, from June 2012 only in months divisible by
        // 3, and before that every month. Market 3 has the same November 2016 cutoff and, from May
        // 2012, months with remainder 2 when divided by 3. Example: market 3 keeps it in August
        // 2014 and drops it in September 2014. Other markets always keep it.
        if (id == 369) {
            bool lista369 = true;
            if (mercado == 1 || mercado == 2 || mercado == 6) {
                if (mes >= corte2016)
                    lista369 = (m == 6 || m == 12);
                else if (mes >= QDate(2012, 6, 1))
                    lista369 = (m % 3 == 0);
            } else if (mercado == 3) {
                if (mes >= corte2016)
                    lista369 = (m == 6 || m == 12);
                else if (mes >= QDate(2012, 5, 1))
                    lista369 = (m % 3 == 2);
            }
            if (!lista369)
                continue;
        }
        // Ids are stored as decimal text so the list can be joined straight into SQL IN lists.
        lista.append(QString::number(id));
    }
}

namespace {

// The standard parameters of a company and month (no lists reloaded).
void definePadrao(TParametros &p, const QString &empresa, const QDate &mesDado, bool previdenciaBloqueada)
{
    // Every date parameter is derived from the first of the month, and the same company code is
    // bound under several parameter names.
    const QDate d(mesDado.year(), mesDado.month(), 1);
    const int y = d.year();
    const int m = d.month();
    p.Define(QStringLiteral("entCodigo"), empresa);
    p.Define(QStringLiteral("mrfMesAno"), d);
    // The previous year's December: any month of 2023 gives 2022-12-01.
    p.Define(QStringLiteral("MRFMESANOCIRCULANTEANTERIOR"), QDate(y - 1, 12, 1));
    p.Define(QStringLiteral("ENTCODIGOCIRCULANTEANTERIOR"), empresa);
    p.Define(QStringLiteral("entCodigo_x1"), empresa);
    p.Define(QStringLiteral("valSituPlano"), QStringLiteral("N"));
    // The permission flags bind "B" when allowed and a null value otherwise.
    p.Define(QStringLiteral("permiteBloq"), previdenciaBloqueada ? QVariant(QStringLiteral("B")) : QVariant());
    p.Define(QStringLiteral("permiteBloqBV"), EhEmpresaEspecial(empresa) ? QVariant(QStringLiteral("B")) : QVariant());
    // Boolean constants are bound as parameters as well, under the names TRUE and FALSE.
    p.Define(QStringLiteral("TRUE"), true);
    p.Define(QStringLiteral("FALSE"), false);
    p.Define(QStringLiteral("mrfMesAnoLRAtivoLiquido"), d);
    // mrfMesAnoPLA: February and May take the previous December, August and November take June of
    // the same year, and every other month keeps itself. Example: May 2023 gives 2022-12-01;
    // August 2023 gives 2023-06-01.
    QDate pla = d;
    if (m == 2 || m == 5)
        pla = QDate(y - 1, 12, 1);
    else if (m == 8 || m == 11)
        pla = QDate(y, 6, 1);
    p.Define(QStringLiteral("mrfMesAnoPLA"), pla);
    p.Define(QStringLiteral("mrfMesAnoLRTrimAnterior"), d);
    p.Define(QStringLiteral("entcodigoLRTrimAnterior"), empresa);
}

} // namespace

void TdmProcessaValidacao::InicializaParametros(const QString &empresa, TParametros *parametros,
                                                const QDate &mes)
{
    // A null pointer means the module's own m_parametros. The in-force and required field caches
    // are reloaded for the month afterwards; they are module-wide, not tied to the parameter set
    // passed in.
    PreparaParametros(empresa, parametros ? *parametros : m_parametros, mes);
    carregaCamposVigentes(mes);
    carregaCamposObrigatorios(mes);
}

void TdmProcessaValidacao::PreparaParametros(const QString &empresa, TParametros &p, const QDate &mes)
{
    // Clears first so nothing from an earlier company survives. With an empty company no profile
    // is read and the defaults stand: no operations and no pension block.
    p.Limpa();
    quint16 ops = 0;
    bool bloq = false, especial = false, semFins = true;
    if (!empresa.isEmpty())
        RetornaMercadoOperacoes(empresa, ops, mes, bloq, especial, semFins);
    definePadrao(p, empresa, mes, bloq);
    // The quadros-in-force callback recomputes market and operations for whatever company and
    // month it is asked about, instead of reusing this company's values; it captures only this
    // module.
    p.QuadrosVigentes = [this](db::Connection &, const QString &emp, const QDate &m) {
        quint16 o = 0;
        bool b = false, e = false, s = true;
        const int merc = RetornaMercadoOperacoes(emp, o, m, b, e, s);
        QStringList l;
        CarregaQuadrosVigentes(merc, o, l, s, m);
        return listaTexto(l);
    };
}

void TdmProcessaValidacao::carregaCamposVigentes(const QDate &mesDado)
{
    // Normalising to the month start keeps m_mesCamposVigentes comparable with
    // MontaConsultasCampos, which reloads only when the normalised month differs.
    const QDate mes(mesDado.year(), mesDado.month(), 1);
    m_camposVigentes.clear();
    const Rows r = conexao().select(QStringLiteral("SELECT B.CMPID, B.TABNOME, B.CMPNOME FROM BIB_DEFCAMPOS B, VIGENCIACAMPOS V "
                       "WHERE B.CMPREQVG = :CMPREQVG AND V.VGCINICIOVIGENCIA <= :MRFMESANO "
                       "AND :MRFMESANO <= V.VGCFIMVIGENCIA AND B.CMPID = V.CMPID"),
        {{QStringLiteral("CMPREQVG"), ftBoolean, true}, {QStringLiteral("MRFMESANO"), mes}});
    // The set holds the ids of fields that require vigência and are in force in the month.
    for (const auto &l : r.rows)
        m_camposVigentes.insert(inteiro(l.at(0)));
    m_mesCamposVigentes = mes;
}

void TdmProcessaValidacao::carregaCamposObrigatorios(const QDate &mesDado)
{
    const QDate mes(mesDado.year(), mesDado.month(), 1);
    // Two sets are merged: fields with no vigência requirement whose CMPOBRIGATORIO is 2, and
    // fields that require vigência, are in force in the month, have CMPOBRIGATORIO 2, and whose
    // name appears only once in the whole catalogue.
    m_camposObrigatorios.clear();
    const Rows r = conexao().select(QStringLiteral(
            "SELECT F.CMPID, F.CMPNOME, F.CMPTITULO, F.QUAID FROM BIB_DEFCAMPOS F WHERE F.CMPREQVG = :CMPREQVGFALSE "
            "AND F.CMPOBRIGATORIO = 2 UNION SELECT F.CMPID, F.CMPNOME, F.CMPTITULO, F.QUAID FROM (SELECT B.CMPID, "
            "B.CMPNOME, B.TABNOME, B.CMPREQVG, B.CMPOBRIGATORIO, B.QUAID, B.CMPTITULO, (SELECT COUNT(CMPNOME) FROM "
            "BIB_DEFCAMPOS X WHERE X.CMPNOME = B.CMPNOME) AS TOTAL FROM BIB_DEFCAMPOS B INNER JOIN (SELECT CMPID "
            "FROM VIGENCIACAMPOS WHERE VGCINICIOVIGENCIA <= :MRFMESANO AND VGCFIMVIGENCIA >= :MRFMESANO) AS K ON "
            "K.CMPID = B.CMPID) AS F WHERE F.CMPREQVG = :CMPREQVGTRUE AND F.CMPOBRIGATORIO = 2 AND F.TOTAL = 1"),
        {{QStringLiteral("CMPREQVGFALSE"), ftBoolean, false},
         {QStringLiteral("CMPREQVGTRUE"), ftBoolean, true},
         {QStringLiteral("MRFMESANO"), mes}});
    for (const auto &l : r.rows) {
        // The key is the upper-cased field name, '_' and the quadro id as text, e.g. VALOR_12;
        // MarcaCamposObrigatorios builds the same shape from a dataset field. When the union
        // yields one key twice, the first title read is kept.
        const QString chave = texto(l.at(1)).toUpper() + QLatin1Char('_') + texto(l.at(3));
        if (!m_camposObrigatorios.contains(chave))
            m_camposObrigatorios.insert(chave, texto(l.at(2)));
    }
}

void TdmProcessaValidacao::MarcaCamposObrigatorios(db::Query &dataset, int quaId)
{
    // A dataset being inserted or edited is left untouched, so labels and required flags never
    // change under an open edit.
    if (dataset.state() == db::DatasetState::Insert || dataset.state() == db::DatasetState::Edit)
        return;
    // Only names catalogued under this quadro match; a field name catalogued only under another
    // quadro finds no entry and is left as it is.
    const QString sufixo = QLatin1Char('_') + QString::number(quaId);
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        db::Field &f = dataset.field(i);
        const auto it = m_camposObrigatorios.constFind(f.name().toUpper() + sufixo);
        if (it == m_camposObrigatorios.constEnd())
            continue;
        f.setDisplayLabel(it.value());
        f.setRequired(true);
    }
}

void TdmProcessaValidacao::DesmarcaCamposObrigatorios(db::Query &dataset)
{
    // Same edit guard as for marking. Otherwise every field is cleared, not only the marked ones,
    // so a label set anywhere else is lost too.
    if (dataset.state() == db::DatasetState::Insert || dataset.state() == db::DatasetState::Edit)
        return;
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        db::Field &f = dataset.field(i);
        f.setDisplayLabel(QString());
        f.setRequired(false);
    }
}

// ---------------------------------------------------------------------------
// Rounding

namespace {

// The precision of a linked asset's unit value and quantity follows its kind
// (shares, other applications, bonds) and whether it belongs to a fund. Each
// of the six kinds used to be its own pass over the month's assets; one pass
// now picks the precision row by row, and only a code registered under
// several kinds (one per era) still takes the kinds' passes in turn, as the
// result of rounding it depends on their order.
struct PassoBens {
    // Letter of the kind as stored in TiposBens.bemIndicador.
    const char *indicador;
    // Compared with TiposBens.bemFundo through the :FUNDOSIM and :FUNDONAO placeholders.
    bool fundo;
    // Powers of ten used as INT(x * p + 0.5) / p: 100 keeps 2 decimals, 1000000 keeps 6, and
    // 1000000000 keeps 9.
    qlonglong unitario, quantidade;
};
// For codes with several kinds the passes run in this order. precisaoPorTipo reads the precisions
// of both columns from this table.
constexpr PassoBens kPassosBens[6] = {{"A", false, 1000000, 100},          {"A", true, 1000000, 1000000000},
                                      {"O", false, 1000000, 1000000},      {"O", true, 1000000000, 1000000000},
                                      {"T", false, 1000000, 100},          {"T", true, 1000000, 1000000000}};

// Codes of one kind: indicator and fund flag as the passes name them.
QString codigosDoTipo(const QString &condicao)
{
    // Wraps a TiposBens condition into a bemCodigo IN filter.
    return QStringLiteral("bemCodigo IN (SELECT bemCodigo FROM TiposBens WHERE ") + condicao + QLatin1Char(')');
}

// One expression choosing a precision per row from the kinds' table: the
// precision most kinds share is the fallback, each other one is picked by the
// codes of its kinds. Only codes of one kind reach it (condicaoUmTipo).
QString precisaoPorTipo(qlonglong PassoBens::*coluna)
{
    // Groups the six kinds by their precision in the chosen column and remembers the order in
    // which each precision was first seen.
    QList<qlonglong> precisoes;
    QHash<qlonglong, QStringList> condicoes;
    for (const PassoBens &ps : kPassosBens) {
        const qlonglong v = ps.*coluna;
        if (!condicoes.contains(v))
            precisoes.append(v);
        condicoes[v].append(QStringLiteral("(bemIndicador = '%1' AND bemFundo = %2)")
                                .arg(QLatin1String(ps.indicador),
                                     ps.fundo ? QStringLiteral(":FUNDOSIM") : QStringLiteral(":FUNDONAO")));
    }
    // The fallback is the precision shared by the most kinds; on a tie the first one seen stays,
    // since only a strictly larger count replaces it. For the unit value, 1000000 covers five
    // kinds and becomes the fallback, leaving one IIF for O with fund at 1000000000.
    qlonglong padrao = precisoes.first();
    for (qlonglong v : precisoes)
        if (condicoes.value(v).size() > condicoes.value(padrao).size())
            padrao = v;
    QString expr = QString::number(padrao);
    // Nesting from the last precision seen outward puts the first one seen outermost. For
    // quantity, 100 (A and T without fund), 1000000000 (the three fund kinds, the fallback) and
    // 1000000 (O without fund) give IIF(A or T without fund, 100, IIF(O without fund, 1000000,
    // 1000000000)).
    for (auto it = precisoes.crbegin(); it != precisoes.crend(); ++it) {
        if (*it == padrao)
            continue;
        expr = QStringLiteral("IIF(") + codigosDoTipo(condicoes.value(*it).join(QStringLiteral(" OR "))) + QStringLiteral(", ")
            + QString::number(*it) + QStringLiteral(", ") + expr + QLatin1Char(')');
    }
    return expr;
}

const QString &condicaoUmTipo()
{
    // A code all of whose eras are of one kind among the six.
    static const QString s = QStringLiteral(
        "bemCodigo IN (SELECT bemCodigo FROM TiposBens WHERE bemIndicador IN ('A', 'O', 'T') "
        "AND bemFundo IN (:FUNDOSIM, :FUNDONAO) GROUP BY bemCodigo "
        "HAVING MIN(bemIndicador) = MAX(bemIndicador) AND MIN(bemFundo) = MAX(bemFundo))");
    // Built once; each statement that appends this text binds :FUNDOSIM and :FUNDONAO itself.
    return s;
}

void arredondaBens(db::Connection &c, const QString &sql, const QString &empresa, const QDate &mes, int trimestre)
{
    // Parameters shared by every statement below. The fund flags bind as booleans for the
    // placeholders in the condition and precision texts.
    const db::ParamList base{{QStringLiteral("ENTCODIGO"), empresa},
                             {QStringLiteral("MRFMESANO"), mes},
                             {QStringLiteral("TRIMESTRE"), trimestre},
                             {QStringLiteral("FUNDOSIM"), db::FieldType::Boolean, true},
                             {QStringLiteral("FUNDONAO"), db::FieldType::Boolean, false}};
    // First the whole update runs once, with the per-row precisions inlined as SQL expressions,
    // restricted to codes of a single kind, where the order of the passes cannot matter.
    QString umaPassada = sql;
    umaPassada.replace(QStringLiteral(":PRECISAOVALORUNITARIO"), precisaoPorTipo(&PassoBens::unitario))
        .replace(QStringLiteral(":PRECISAOQUANTIDADE"), precisaoPorTipo(&PassoBens::quantidade));
    c.execute(umaPassada + QStringLiteral(" AND ") + condicaoUmTipo(), base);

    // Codes with several kinds are counted first, so the six extra statements are skipped when
    // there are none.
    const bool variosTipos = c.scalar(QStringLiteral("SELECT COUNT(*) FROM TiposBens WHERE bemIndicador IN ('A', 'O', 'T') "
                                                     "AND bemFundo IN (:FUNDOSIM, :FUNDONAO) AND NOT ")
                                          + condicaoUmTipo(),
                                      base)
                                 .toLongLong()
        > 0;
    if (!variosTipos)
        return;
    // Each pass touches only multi-kind codes registered under its own kind, with that kind's
    // precisions bound as parameters. A code under two kinds is therefore rounded once per kind,
    // in kPassosBens order.
    const QString porPasso = sql + QStringLiteral(" AND NOT ") + condicaoUmTipo() + QStringLiteral(" AND ")
        + codigosDoTipo(QStringLiteral("bemIndicador = :INDICADOR AND bemFundo = :FUNDO"));
    for (const PassoBens &ps : kPassosBens) {
        db::ParamList p = base;
        p.append({QStringLiteral("INDICADOR"), QString::fromLatin1(ps.indicador)});
        p.append({QStringLiteral("FUNDO"), db::FieldType::Boolean, ps.fundo});
        p.append({QStringLiteral("PRECISAOVALORUNITARIO"), ps.unitario});
        p.append({QStringLiteral("PRECISAOQUANTIDADE"), ps.quantidade});
        c.execute(porPasso, p);
    }
}

} // namespace

QStringList TdmProcessaValidacao::TabelasArredondamento()
{
    // Tables that are neither fixed nor super-normal are rounded. In LIKE the underscore matches
    // any single character, so 'V_%' excludes every name of two or more characters that starts
    // with V.
    const Rows r = conexao().select(QStringLiteral("SELECT TABNOME FROM BIB_TABELAS WHERE TABFIXA = :TABFIXA AND TABSUPERNORMAL = :TABSUPERNORMAL "
                       "AND TABNOME NOT LIKE 'V_%'"),
        {{QStringLiteral("TABFIXA"), ftBoolean, false}, {QStringLiteral("TABSUPERNORMAL"), ftBoolean, false}});
    QStringList l;
    for (const auto &linha : r.rows)
        l.append(texto(linha.at(0)));
    return l;
}

void TdmProcessaValidacao::ArredondaValores(const QString &empresa, int trimestre, const QDate &mesDado,
                                            QStringList *erros, const std::function<void()> &passo)
{
    // Rounds every table from TabelasArredondamento outside a validation run; erros may be null
    // and passo may be empty.
    arredonda(TabelasArredondamento(), empresa, trimestre, mesDado, erros, passo);
}

void TdmProcessaValidacao::arredonda(const QStringList &tabelas, const QString &empresa, int trimestre,
                                     const QDate &mesDado, QStringList *erros, const std::function<void()> &passo)
{
    db::Connection &c = conexao();
    const QDate mes(mesDado.year(), mesDado.month(), 1);
    // 10^d for the allowed decimals 0 to 9; e.g. d = 2 turns 1.236 into INT(123.6 + 0.5)/100 =
    // 1.24.
    static const qlonglong potencias[10] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};
    // The field catalogue of every table, read once: table (upper-cased) ->
    // its fields in catalogue order. A failed read fails every table, as a
    // failed read per table would.
    QHash<QString, QList<QPair<QString, QVariant>>> camposPorTabela;
    bool catalogoLido = false;
    try {
        const Rows todos =
            c.select(QStringLiteral("SELECT TABNOME, CMPNOME, CMPCASASDECIMAIS FROM BIB_DEFCAMPOS"));
        for (const auto &l : todos.rows)
            camposPorTabela[texto(l.at(0)).toUpper()].append({texto(l.at(1)), l.at(2)});
        catalogoLido = true;
    } catch (const std::exception &) {
    }
    // Monthly and quarterly tables are rounded in the month or quarter only,
    // whether or not the catalogue lists their period column: rounding one
    // month must never rewrite another's values.
    enum Periodo { Nenhum, Mensal, Trimestral };
    // If this read fails the map stays empty, every table starts with no period, and only
    // catalogued period columns decide.
    QHash<QString, Periodo> periodoTabela;
    try {
        const Rows r = c.select(QStringLiteral("SELECT TABNOME, TABMENSAL, TABTRIMESTRAL FROM BIB_TABELAS"));
        for (const auto &l : r.rows)
            periodoTabela.insert(texto(l.at(0)).toUpper(),
                                 logico(l.at(1)) ? Mensal : (logico(l.at(2)) ? Trimestral : Nenhum));
    } catch (const std::exception &) {
    }
    for (const QString &tabela : tabelas) {
        const QString T = tabela.toUpper();
        // A table that cannot be rounded is reported and the others are;
        // its own writes are undone with it.
        db::Savepoint passoTabela(c);
        try {
            // Throwing here sends the table through the same report and undo as any other failure.
            if (!catalogoLido)
                throw db::DbError(QStringLiteral("o catálogo de campos não pôde ser lido."));
            // The flagged period is only a starting point: a catalogued MRFMESANO or DTRTRIMESTRE
            // field overrides it below, and whichever comes later in catalogue order wins.
            Periodo periodo = periodoTabela.value(T, Nenhum);
            bool periodoNoCatalogo = false;
            // A field catalogued twice is rounded once, to its last entry's
            // decimals, as the last of two assignments to one column is the
            // one that holds.
            QList<QPair<QString, QVariant>> campos;
            {
                QHash<QString, int> posicao;
                for (const auto &campo : camposPorTabela.value(T)) {
                    const QString nome = campo.first.toUpper();
                    const auto it = posicao.constFind(nome);
                    if (it != posicao.constEnd()) {
                        campos[*it].second = campo.second;
                        continue;
                    }
                    posicao.insert(nome, int(campos.size()));
                    campos.append({nome, campo.second});
                }
            }
            QStringList linhas, mudam;
            // BENSVINCULADOS rounds unit value and quantity by asset kind rather than by catalogue
            // decimals, through arredondaBens.
            const bool bens = T == QLatin1String("BENSVINCULADOS");
            for (const auto &campo : campos) {
                const QString &nome = campo.first;
                if (nome == QLatin1String("MRFMESANO")) {
                    periodo = Mensal;
                    periodoNoCatalogo = true;
                } else if (nome == QLatin1String("DTRTRIMESTRE")) {
                    periodo = Trimestral;
                    periodoNoCatalogo = true;
                }
                // A field with no recorded decimals, or a count outside 0 to 9, is left as stored.
                // The period columns above are noted even when they are not rounded.
                if (campo.second.isNull())
                    continue;
                const int d = inteiro(campo.second);
                if (d < 0 || d > 9)
                    continue;
                QString arredondado;
                // The placeholders stay in the SQL and are filled by arredondaBens, either per row
                // or per pass.
                if (bens && nome == QLatin1String("BMVVALORUNITARIO"))
                    arredondado = QStringLiteral("INT(BMVVALORUNITARIO * :PRECISAOVALORUNITARIO + 0.5) / "
                                                 ":PRECISAOVALORUNITARIO");
                else if (bens && nome == QLatin1String("BMVQUANTIDADE"))
                    arredondado = QStringLiteral("INT(BMVQUANTIDADE * :PRECISAOQUANTIDADE + 0.5) / "
                                                 ":PRECISAOQUANTIDADE");
                else
                    arredondado = QStringLiteral("INT(") + nome + QStringLiteral(" * ") + QString::number(potencias[d])
                        + QStringLiteral(" + 0.5)/") + QString::number(potencias[d]);
                // Each rounded field adds a SET item and a test that it differs from its rounded
                // value, e.g. VALOR = INT(VALOR * 100 + 0.5)/100 and VALOR <> INT(VALOR * 100 +
                // 0.5)/100.
                linhas.append(nome + QStringLiteral(" = ") + arredondado);
                mudam.append(nome + QStringLiteral(" <> ") + arredondado);
            }
            // A table with no roundable field runs no statement, but it still releases its
            // savepoint and counts as a step.
            if (!linhas.isEmpty()) {
                // Registers flagged monthly that hold no month (plans, real
                // estate) have rows valid across months: they are rounded in
                // all the company's rows, as a table with no period is.
                if (periodo != Nenhum && !periodoNoCatalogo) {
                    // The table's real column list decides whether the flagged period column
                    // exists.
                    const QString coluna = periodo == Mensal ? QStringLiteral("MRFMESANO") : QStringLiteral("DTRTRIMESTRE");
                    bool tem = false;
                    for (const db::ColumnInfo &ci : c.columns(tabela))
                        tem = tem || ci.name.compare(coluna, Qt::CaseInsensitive) == 0;
                    if (!tem)
                        periodo = Nenhum;
                }
                // Table and field names come from the catalogue, upper-cased; only values are
                // passed as parameters.
                QString sql = QStringLiteral("UPDATE ") + T + QStringLiteral(" SET\n") + linhas.join(QStringLiteral("\n,"));
                // Rows of other companies are never touched; the period filter then limits the
                // update to the run's month or quarter code.
                sql += QStringLiteral("\nWHERE ENTCODIGO = :ENTCODIGO");
                if (periodo == Mensal)
                    sql += QStringLiteral("\n  AND MRFMESANO = :MRFMESANO");
                else if (periodo == Trimestral)
                    sql += QStringLiteral("\n  AND DTRTRIMESTRE = :TRIMESTRE");
                // ENTIDADES rows are rounded only when entFinsLucrativos is 'C'.
                if (T == QLatin1String("ENTIDADES"))
                    sql += QStringLiteral("\nAND entFinsLucrativos = 'C'");
                // Values already rounded stay as they are: a row is written
                // only when one of its values changes (a Null never does).
                sql += QStringLiteral("\nAND (") + mudam.join(QStringLiteral(" OR ")) + QLatin1Char(')');
                if (bens) {
                    arredondaBens(c, sql, empresa, mes, trimestre);
                } else {
                    // TRIMESTRE is compared with DTRTRIMESTRE exactly as given; ExecutaValidacao
                    // passes year * 10 + quarter.
                    c.execute(sql,
                                    {{QStringLiteral("ENTCODIGO"), empresa},
                                     {QStringLiteral("MRFMESANO"), mes},
                                     {QStringLiteral("TRIMESTRE"), trimestre}});
                }
            }
            // Releasing keeps the table's writes. An exception skips the release, and the table's
            // name is added to erros when a list was given.
            passoTabela.release();
        } catch (const std::exception &) {
            if (erros)
                erros->append(QStringLiteral("Erro no arredondamento na tabela: ") + tabela);
        }
        // The progress callback fires once per table, failed or not, matching the one step per
        // table that ExecutaValidacao counts.
        if (passo)
            passo();
    }
}

// ---------------------------------------------------------------------------
// Kind O: required and in-force fields

bool TdmProcessaValidacao::MontaConsultasCampos(const QString &modelo, const QString &tabela, bool superNormal,
                                                const QString &quadrosEscolhidos, const QString &quadrosVigentes,
                                                const QDate &mesDado, QStringList &consultas,
                                                QList<CampoVerificado> &obrigatorios,
                                                QList<CampoVerificado> &foraVigencia)
{
    // The outputs are cleared first. The field lists are filled in query order (QUAORDEM) and
    // reordered afterwards, out-of-force fields first.
    consultas.clear();
    obrigatorios.clear();
    foraVigencia.clear();
    const QDate mes(mesDado.year(), mesDado.month(), 1);
    // The in-force set is module-wide and reloaded only when its month differs, so the O rules of
    // one run share a single load.
    if (m_mesCamposVigentes != mes)
        carregaCamposVigentes(mes);
    QStringList sql;
    sql << QStringLiteral("SELECT CMPID, CMPNOME, CMPOBRIGATORIO, CMPREQVG, CMPTITULO, BIB_DEFCAMPOS.QUAID, QUANUM, "
                          "QUAORDEM FROM BIB_DEFCAMPOS")
        << QStringLiteral("INNER JOIN QUADROS ON BIB_DEFCAMPOS.QUAID = QUADROS.QUAID")
        << QStringLiteral("WHERE TABNOME = :TABNOME");
    // Chosen quadros restrict the fields. The in-force condition always applies, and it also keeps
    // fields that have no quadro.
    if (!quadrosEscolhidos.trimmed().isEmpty())
        sql << QStringLiteral("AND BIB_DEFCAMPOS.QUAID IN (") + quadrosEscolhidos + QLatin1Char(')');
    // -1 stands in when no quadro is in force, so the IN list stays valid SQL and matches nothing.
    sql << QStringLiteral("AND (BIB_DEFCAMPOS.QUAID IN (")
               + (quadrosVigentes.trimmed().isEmpty() ? QStringLiteral("-1") : quadrosVigentes)
               + QStringLiteral(") OR BIB_DEFCAMPOS.QUAID IS NULL)")
        << QStringLiteral("AND ((CMPREQVG = :CMPREQVG) OR (CMPOBRIGATORIO > 0))")
        << QStringLiteral("AND MONTH(:MES) NOT IN (SELECT MEXMESNAOVALIDO FROM MESESEXCECAO WHERE "
                          "BIB_DEFCAMPOS.QUAID = MESESEXCECAO.QUAID)")
        << QStringLiteral("ORDER BY QUAORDEM");
    // A field is taken when it requires vigência or is marked required, unless the month is among
    // its quadro's excluded months; MONTH(:MES) compares only the month number.
    const Rows r = conexao().select(sql.join(kNL),
                                  {{QStringLiteral("TABNOME"), tabela.toUpper()},
                                   {QStringLiteral("CMPREQVG"), ftBoolean, true},
                                   {QStringLiteral("MES"), mes}});
    // A field requiring vigência but not in force is out of force, whatever its required mark.
    // Otherwise it is checked as required only when CMPOBRIGATORIO is above zero. A field that
    // requires vigência, is in force and is not required comes back from the query but lands in
    // neither list.
    for (const auto &l : r.rows) {
        CampoVerificado cv;
        cv.CmpId = inteiro(l.at(0));
        cv.Nome = texto(l.at(1)).toUpper();
        cv.Titulo = texto(l.at(4));
        cv.QuaNum = texto(l.at(6));
        const bool reqVg = logico(l.at(3));
        const bool vigente = m_camposVigentes.contains(cv.CmpId);
        if (reqVg && !vigente)
            foraVigencia.append(cv);
        else if (inteiro(l.at(2)) > 0 && (!reqVg || vigente))
            obrigatorios.append(cv);
    }
    // Each field keeps its kind, so its restriction tests the right null-ness.
    QList<QPair<CampoVerificado, bool>> ordem; // field, out of force
    for (const auto &cv : foraVigencia)
        ordem.append({cv, true});
    for (const auto &cv : obrigatorios)
        ordem.append({cv, false});
    // False tells the caller there is nothing to check and that no statement was built.
    if (ordem.isEmpty())
        return false;
    const QString T = tabela.toUpper();
    // Fields are split into statements of 64 each: 130 fields give three statements with 64, 64
    // and 2 fields.
    for (int inicio = 0; inicio < ordem.size(); inicio += 64) {
        QStringList proj, projSuper, restr;
        for (int i = inicio; i < qMin(inicio + 64, int(ordem.size())); ++i) {
            const CampoVerificado &cv = ordem.at(i).first;
            const bool fora = ordem.at(i).second;
            const QString id = QString::number(cv.CmpId);
            // Normal tables read each field as column T.NAME aliased IDnnn; the alias carries the
            // field id, which avaliaO reads back with mid(2).
            if (!superNormal) {
                proj << QStringLiteral("T.") + cv.Nome + QStringLiteral(" AS ID") + id;
                // Out-of-force fields fail when filled (IS NOT NULL) and required ones when empty
                // (IS NULL). Joining all tests with OR keeps only rows that have at least one
                // problem.
                restr << QStringLiteral("(T.") + cv.Nome + (fora ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
            } else {
                // Super-normal tables hold one row per field id in vdrValor. ^PROJECAOSUPER^
                // pivots them into IDnnn columns with SUM(IIF(...)), which ^PROJECAO^ and
                // ^RESTRICOES^ then use by alias.
                proj << QStringLiteral("ID") + id;
                projSuper << QStringLiteral("SUM(IIF(") + T + QStringLiteral(".CMPID=") + id + QStringLiteral(", ") + T
                        + QStringLiteral(".vdrValor, NULL)) AS ID") + id;
                restr << QStringLiteral("(ID") + id + (fora ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
            }
        }
        // The rule's SQL is a template; for each chunk every occurrence of each placeholder is
        // replaced.
        QString q = modelo;
        q.replace(QStringLiteral("^PROJECAO^"), proj.join(QLatin1Char(',')));
        if (superNormal)
            q.replace(QStringLiteral("^PROJECAOSUPER^"), projSuper.join(QLatin1Char(',')));
        q.replace(QStringLiteral("^RESTRICOES^"), QLatin1Char('(') + restr.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
        consultas.append(q);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The run

struct TdmProcessaValidacao::Execucao {
    // Holds references only. The module, the caller's context, the results being filled and the
    // connection all live in ExecutaValidacao's frame for the whole run.
    Execucao(TdmProcessaValidacao &d, const ContextoValidacao &cx, ResultadosValidacao &r, db::Connection &cn)
        : dm(d), ctx(cx), res(r), c(cn)
    {
    }
    TdmProcessaValidacao &dm;
    const ContextoValidacao &ctx;
    ResultadosValidacao &res;
    db::Connection &c;

    QString empresa;
    QDate mes;
    int mesNum = 0;
    // Quarter code, year * 10 + quarter, e.g. 20232 for May 2023.
    int trimestre = 0;
    // True when no quadro was chosen. Only then are D rules loaded, and the other sets skip the
    // chosen-quadro filters.
    bool completa = true;
    QString quadrosEscolhidos;
    QString quadrosVigentes;
    int mercado = 0;
    quint16 operacoes = 0;
    TParametros params;
    // Tolerance of the last coded V rule, copied into each later TForm1 by contextoRegra.
    double toleranciaCorrente = 0;
    // Maps the operator code (trimmed and upper-cased) to its display text; filled before the V
    // loop.
    QHash<QString, QString> operadores;

    // Positions of the value-rule set's columns, found once per run: the
    // loop over thousands of rules reads them by position.
    struct ColunasV {
        int regId = -1, opCodigo = -1, sqlExp = -1, textoOp1 = -1, textoOp2 = -1, periodicidade = -1,
            tolerancia = -1, toleranciaEsp = -1, pivotLabel = -1, numChaves = -1, tratadoPeloProg = -1,
            warning = -1, validaProg = -1;
        // indexOf gives -1 for a column the set lacks, and em turns -1 into a null value instead
        // of failing.
        explicit ColunasV(const Rows &l)
            : regId(l.indexOf(QStringLiteral("REGID"))), opCodigo(l.indexOf(QStringLiteral("OPCODIGO"))),
              sqlExp(l.indexOf(QStringLiteral("REGSQLEXP"))), textoOp1(l.indexOf(QStringLiteral("REGTEXTOOP1"))),
              textoOp2(l.indexOf(QStringLiteral("REGTEXTOOP2"))),
              periodicidade(l.indexOf(QStringLiteral("REGPERIODICIDADE"))),
              tolerancia(l.indexOf(QStringLiteral("REGTOLERANCIA"))),
              toleranciaEsp(l.indexOf(QStringLiteral("REGTOLERANCIAESP"))),
              pivotLabel(l.indexOf(QStringLiteral("REGPIVOTLABEL"))),
              numChaves(l.indexOf(QStringLiteral("REGNUMCHAVESPIVOT"))),
              tratadoPeloProg(l.indexOf(QStringLiteral("REGTRATADOPELOPROG"))),
              warning(l.indexOf(QStringLiteral("REGWARNING"))), validaProg(l.indexOf(QStringLiteral("REGVALIDAPROG")))
        {
        }
    };
    // Reads by position. A missing column reads as a static null QVariant, so the returned
    // reference stays valid.
    static const QVariant &em(const Rows &l, int linha, int coluna)
    {
        static const QVariant nulo;
        return coluna < 0 ? nulo : l.rows.at(linha).at(coluna);
    }

    // With no callback the run is never cancelled.
    bool cancelado() const { return ctx.Cancelado && ctx.Cancelado(); }
    void passo(int tipo, const QString &t) const
    {
        if (ctx.Passo)
            ctx.Passo(tipo, t);
    }
    // "Regra V de número: 12", made only when someone follows the progress.
    void passoRegra(char tipo, int regId) const
    {
        if (ctx.Passo)
            ctx.Passo(0, QStringLiteral("Regra ") + QLatin1Char(tipo) + QStringLiteral(" de número: ")
                             + QString::number(regId));
    }

    // Parameters are substituted before the statement is reported and run, so InstrucaoExecutada
    // receives the exact text sent.
    Rows abreRegra(const QString &regSql)
    {
        const QString sql = params.SubstituiParametros(c, regSql);
        if (ctx.InstrucaoExecutada)
            ctx.InstrucaoExecutada(sql);
        return c.select(sql);
    }

    void falhou(QChar tipo, int regId, const QString &mensagem)
    {
        // Each failure adds one line to TextosErro and one structured record; showing it to the
        // user is left to the optional callback.
        res.TextosErro.append(QStringLiteral("Erro na regra %1 de número %2").arg(tipo).arg(regId));
        res.FalhasRegras.append({tipo, regId, mensagem});
        if (ctx.MostraErroRegra)
            ctx.MostraErroRegra(QStringLiteral("Regra: %1(%2)\rApresentou o seguinte erro:\"%3\"\r\rFAVOR INFORMAR À ZORPA/DUXAL.")
                                    .arg(regId)
                                    .arg(tipo)
                                    .arg(mensagem));
    }

    // The SQL rules just ahead, read in one go: on a server a lot of reads
    // costs one wait on the network instead of one per rule. Only runs of
    // rules whose statements just read are taken, up to the next coded rule,
    // which may write: every statement still runs in the order of the rules,
    // with nothing else between them.
    enum class Vez { Pula, Sql, Para };
    // A prefetched statement keeps its substituted text, for reporting, and its rows or error.
    struct Adiantada {
        QString sql;
        db::BatchRows r;
    };
    QHash<int, Adiantada> adiantadas; // by row of the rule set in turn
    void adianta(const Rows &regras, int de, int colunaSql, const std::function<Vez(int)> &vez)
    {
        // If this row is already cached, the current window is still being consumed. Otherwise the
        // old window is dropped and a new one starts at de.
        if (adiantadas.contains(de))
            return;
        adiantadas.clear();
        // Up to 64 statements go in one round trip, counting only rules that run SQL; skipped
        // rules do not count.
        constexpr int kAdiante = 64;
        QList<int> linhas;
        QStringList sqls;
        for (int j = de; j < int(regras.rows.size()) && linhas.size() < kAdiante; ++j) {
            const Vez v = vez(j);
            if (v == Vez::Pula)
                continue;
            if (v == Vez::Para)
                break;
            try {
                // Parameters are substituted now, in rule order. A substitution error ends the
                // window before this rule.
                sqls << params.SubstituiParametros(c, texto(em(regras, j, colunaSql)));
            } catch (const std::exception &) {
                break; // the rule fails on its own turn
            }
            linhas << j;
        }
        // A window of one gains nothing, so that rule runs alone through abreRegra.
        if (linhas.size() < 2)
            return;
        // Results come back in order, one per statement, each holding its rows or its error.
        std::vector<db::BatchRows> r = c.selectBatch(sqls);
        for (int k = 0; k < linhas.size(); ++k)
            adiantadas.insert(linhas.at(k), Adiantada{sqls.at(k), std::move(r[size_t(k)])});
    }
    Rows abreAdiantada(int i, const QString &regSql)
    {
        const auto it = adiantadas.find(i);
        if (it == adiantadas.end())
            return abreRegra(regSql);
        // Each entry is used once and removed. An error saved in the batch is thrown now, inside
        // the rule's protegido, so it is reported against this rule.
        Adiantada a = std::move(*it);
        adiantadas.erase(it);
        if (ctx.InstrucaoExecutada)
            ctx.InstrucaoExecutada(a.sql);
        if (a.r.error)
            throw *a.r.error;
        return std::move(a.r.rows);
    }

    // A failing rule is reported and the run goes on; what it wrote is
    // undone, and the run's transaction stays usable on the server too.
    template <typename F>
    void protegido(QChar tipo, int regId, F &&f)
    {
        // One savepoint per rule. On an exception the release is skipped, and the failure is
        // recorded with TextoErro's message.
        db::Savepoint passo(c);
        try {
            f();
            passo.release();
        } catch (const std::exception &e) {
            falhou(tipo, regId, qor::TextoErro(e));
        }
    }

    // Zero never runs. Otherwise the rule runs in months divisible by the value: 3 runs in March,
    // June, September and December, 12 only in December.
    bool periodicidade(const QVariant &p) const
    {
        const int per = inteiro(p);
        return per != 0 && mesNum % per == 0;
    }

    TForm1 contextoRegra(int regId, const QString &tipo, const QString &validaProg, const QString &warning)
    {
        // Each coded rule gets a fresh TForm1 sharing the run's connection, parameters and
        // results. The routine name is "Regra" plus the id, e.g. Regra812.
        TForm1 f(c, params, res, empresa, mes, mercado, operacoes);
        f.Metodo.RegId = regId;
        f.Metodo.TipoRegra = tipo;
        f.Metodo.ValidaProg = validaProg;
        f.Metodo.Warning = warning;
        f.Metodo.Tolerancia = toleranciaCorrente;
        f.Metodo.Rotina = QStringLiteral("Regra") + QString::number(regId);
        return f;
    }

    // Each rule starts from an empty failure report (ExecutaRegra clears it).
    void despacha(TForm1 &f) { ExecutaRegra(f.Metodo.Rotina, f); }

    void avaliaV(const Rows &regras, const ColunasV &cv, int i);
    void avaliaS(const Rows &regras, int i);
    void avaliaC(const Rows &regras, int i);
    void avaliaO(const Rows &regras, int i);
    void verificaDatas(int regId, const QString &warning);
    void precisoes();
};

void TdmProcessaValidacao::Execucao::avaliaV(const Rows &regras, const ColunasV &cv, int i)
{
    const int regId = inteiro(em(regras, i, cv.regId));
    const QString warning = texto(em(regras, i, cv.warning));
    const QString validaProg = texto(em(regras, i, cv.validaProg));
    const double tol = real(em(regras, i, cv.tolerancia));
    // Coded rules (REGVALIDAPROG 'S') go to their routine with this rule's tolerance; their SQL
    // never runs here.
    if (validaProg == QLatin1String("S")) {
        toleranciaCorrente = tol;
        TForm1 f = contextoRegra(regId, QStringLiteral("V"), validaProg, warning);
        f.Metodo.Tolerancia = tol;
        despacha(f);
        return;
    }
    // Each result row holds operand 1 in column 0 and operand 2 in column 1, then
    // REGNUMCHAVESPIVOT key columns, then pivot values up to the last column.
    const Rows r = abreAdiantada(i, texto(em(regras, i, cv.sqlExp)));
    const int n = inteiro(em(regras, i, cv.numChaves));
    const QStringList rotulos = texto(em(regras, i, cv.pivotLabel)).split(QLatin1Char(';'));
    const QString op = texto(em(regras, i, cv.opCodigo)).trimmed();
    // Operator text is only for messages; an unknown code gives an empty text while the comparison
    // still uses op.
    const QString textoOperador = operadores.value(op.toUpper());
    const QString esquerdo = texto(em(regras, i, cv.textoOp1)).trimmed();
    const QString direito = texto(em(regras, i, cv.textoOp2)).trimmed();
    const int tolEsp = inteiro(em(regras, i, cv.toleranciaEsp));
    // REGWARNING 'N' makes failures errors. Any other value, empty included, makes them alerts
    // that carry the warning text.
    const bool erro = warning == QLatin1String("N");

    // Capital-reduction months: rules 800 and 801 also accept the line's
    // retention limit when the company had no negative capital lately.
    bool excecao = false;
    if ((regId == 800 || regId == 801) && (mesNum == 5 || mesNum == 11)) {
        const QVariant qtd = c.scalar(QStringLiteral("SELECT COUNT(*) AS QTD FROM VALORESBALANDEMON WHERE CMPID = 1558 AND ENTCODIGO = :ENTCODIGO "
                           "AND MRFMESANO >= :MINMRFMESANO AND MRFMESANO <= :MAXMRFMESANO AND VDRVALOR < 0"),
            {{QStringLiteral("ENTCODIGO"), empresa},
             {QStringLiteral("MINMRFMESANO"), DeslocaMes(-4, mes)},
             {QStringLiteral("MAXMRFMESANO"), DeslocaMes(-2, mes)}});
        // excecao holds only when no negative value of field 1558 was found between DeslocaMes(-4)
        // and DeslocaMes(-2) of the run's month; it is read once per rule, before the rows.
        excecao = inteiro(qtd) == 0;
    }

    const int F = r.columns.size();
    for (const auto &linha : r.rows) {
        const double x = real(linha.value(0));
        const double y = real(linha.value(1));
        bool passa = comparaRegra(tolEsp, op, x, y, tol, mes);
        if (!passa && excecao) {
            // A failing row is retried against the retained limit of its own line, taken from
            // DeslocaMes(-3), and compared for equality within the rule's tolerance. Rule SQL
            // without RAMCODIGO and GRACODIGO fails the whole rule.
            const int iRam = r.indexOf(QStringLiteral("RAMCODIGO"));
            const int iGra = r.indexOf(QStringLiteral("GRACODIGO"));
            if (iRam < 0 || iGra < 0)
                throw db::DbError(QStringLiteral("a regra não tem as colunas RAMCODIGO e GRACODIGO."));
            const QVariant lim = c.scalar(QStringLiteral("SELECT VX.VDRVALOR AS LIMITERETENCAO FROM VALORESMOVRAMOS VX WHERE VX.CMPID = 2011 "
                               "AND VX.ENTCODIGO = :ENTCODIGO AND VX.MRFMESANO = :MRFMESANO AND VX.RAMCODIGO = :RAMCODIGO "
                               "AND VX.GRACODIGO = :GRACODIGO"),
                {{QStringLiteral("ENTCODIGO"), empresa},
                 {QStringLiteral("MRFMESANO"), DeslocaMes(-3, mes)},
                 {QStringLiteral("RAMCODIGO"), linha.at(iRam)},
                 {QStringLiteral("GRACODIGO"), linha.at(iGra)}});
            passa = comparaRegra(tolEsp, QStringLiteral("="), x, real(lim), tol, mes);
        }
        if (passa)
            continue;
        QStringList valoresPivot;
        // Pivot values are the columns after the keys. E.g. n = 2 and F = 6 puts the keys in
        // columns 2 and 3 and the pivot values in 4 and 5.
        for (int k = n + 2; k < F; ++k)
            valoresPivot << texto(linha.at(k));
        const QString pivotTxt = textoPivot(rotulos, valoresPivot);
        // The key columns become named parameters passed with the result, and CalculaValorOperando
        // later uses them to resolve V.NAME references for this row.
        auto chaves = std::make_shared<TParametros>();
        QStringList partes;
        for (int k = 2; k < qMin(n + 2, F); ++k) {
            chaves->Define(r.columns.at(k), linha.at(k));
            partes << texto(linha.at(k));
        }
        // Fewer than three columns means there is no key column, so the rule id is the key.
        // Otherwise the key values are joined with '-', e.g. 12-ABC.
        const QVariant chave = F < 3 ? QVariant(QString::number(regId)) : QVariant(partes.join(QLatin1Char('-')));
        // A second operand text means the failure is stored with both operand values. Otherwise
        // only a description is kept, built from the first operand text and the pivot.
        if (!direito.isEmpty()) {
            AdicionaComOperandos(erro ? res.ErrosComOperandos : res.AlertasComOperandos, regId, chave, esquerdo,
                                 direito, pivotTxt, textoOperador, linha.value(0), linha.value(1), chaves,
                                 erro ? QString() : warning);
        } else {
            AdicionaSemOperandos(erro ? res.ErrosSemOperandos : res.AlertasSemOperandos, !erro, regId, chave,
                                 QVariant(), QStringLiteral("(Regra %1)").arg(regId),
                                 esquerdo + QLatin1Char(' ') + pivotTxt, QStringLiteral("Informação incorreta"));
        }
    }
}

void TdmProcessaValidacao::Execucao::avaliaS(const Rows &regras, int i)
{
    // Within each group of rows sharing key columns 1 to n, column 0 must never decrease, and once
    // a zero appears every later value in the group must be zero.
    const int regId = inteiro(regras.value(i, QStringLiteral("REGID")));
    const Rows r = abreAdiantada(i, texto(regras.value(i, QStringLiteral("REGSQLEXP"))));
    // No rows means nothing to compare.
    if (r.rows.isEmpty())
        return;
    const int n = inteiro(regras.value(i, QStringLiteral("REGNUMCHAVESPIVOT")));
    const int m = inteiro(regras.value(i, QStringLiteral("REGNUMCAMPOSPIVOT")));
    const QStringList rotulos = texto(regras.value(i, QStringLiteral("REGPIVOTLABEL"))).split(QLatin1Char(';'));
    const QString texto1 = texto(regras.value(i, QStringLiteral("REGTEXTOOP1"))).trimmed();
    const int F = r.columns.size();

    // A row's key is columns 1 to n. Only neighbouring rows are compared, so a group's rows must
    // come out of the rule's SQL consecutively.
    auto chaveDe = [&](const QVector<QVariant> &linha) {
        QStringList k;
        for (int j = 1; j <= n && j < F; ++j)
            k << texto(linha.at(j));
        return k;
    };
    QStringList chaveAnterior = chaveDe(r.rows.first());
    double anterior = real(r.rows.first().value(0));
    bool zero = false;
    for (int l = 1; l < r.rows.size(); ++l) {
        const auto &linha = r.rows.at(l);
        const double v = real(linha.value(0));
        const QStringList chave = chaveDe(linha);
        const bool novoGrupo = chave != chaveAnterior;
        chaveAnterior = chave;
        // The first row of a group only sets the baseline; it is never flagged.
        if (novoGrupo) {
            anterior = v;
            zero = false;
            continue;
        }
        if (v == 0)
            zero = true;
        // Example within one group: 1, 3, 2 flags the 2 (below 3); 1, 0, 5 flags the 5 (after a
        // zero); 1, 0, 0 flags nothing. A zero itself is never flagged.
        if ((v < anterior || zero) && v != 0) {
            QStringList valoresPivot;
            // Pivot values run from column n+1 to m, and the last of them is read from the row's
            // final column.
            for (int k = n + 1; k <= m && k < F; ++k)
                valoresPivot << texto(linha.at(k == m ? F - 1 : k));
            // S failures are always errors; their key is the group's values joined with no
            // separator.
            AdicionaSemOperandos(res.ErrosSemOperandos, false, regId, QVariant(chave.join(QString())), QVariant(),
                                 QStringLiteral("(Regra %1)").arg(regId),
                                 texto1 + QLatin1Char(' ') + textoPivot(rotulos, valoresPivot),
                                 QStringLiteral("Informação incorreta"));
        }
        anterior = v;
    }
}

void TdmProcessaValidacao::Execucao::avaliaC(const Rows &regras, int i)
{
    const int regId = inteiro(regras.value(i, QStringLiteral("REGID")));
    const QString warning = texto(regras.value(i, QStringLiteral("REGWARNING")));
    const QString validaProg = texto(regras.value(i, QStringLiteral("REGVALIDAPROG")));
    // Coded C rules go to their routine. For the others, every row the SQL returns is a failure.
    if (validaProg == QLatin1String("S")) {
        TForm1 f = contextoRegra(regId, QStringLiteral("C"), validaProg, warning);
        despacha(f);
        return;
    }
    const Rows r = abreAdiantada(i, texto(regras.value(i, QStringLiteral("REGSQLEXP"))));
    const int n = inteiro(regras.value(i, QStringLiteral("REGNUMCHAVESPIVOT")));
    const int m = inteiro(regras.value(i, QStringLiteral("REGNUMCAMPOSPIVOT")));
    const QStringList rotulos = texto(regras.value(i, QStringLiteral("REGPIVOTLABEL"))).split(QLatin1Char(';'));
    const QString titulo = texto(regras.value(i, QStringLiteral("REGTEXTOOP1")));
    const QVariant problema = regras.value(i, QStringLiteral("REGTEXTOOP2"));
    const bool erro = warning == QLatin1String("N");
    const int F = r.columns.size();
    for (const auto &linha : r.rows) {
        QStringList partes;
        // The first n columns form the key, joined with '-', and columns n to m-1 the pivot
        // values; with n = 0 the key is null.
        for (int k = 0; k < n && k < F; ++k)
            partes << texto(linha.at(k));
        QStringList valoresPivot;
        for (int k = n; k < m && k < F; ++k)
            valoresPivot << texto(linha.at(k));
        AdicionaSemOperandos(erro ? res.ErrosSemOperandos : res.AlertasSemOperandos, !erro, regId,
                             n == 0 ? QVariant() : QVariant(partes.join(QLatin1Char('-'))), QVariant(), titulo,
                             textoPivot(rotulos, valoresPivot),
                             problema.isNull() ? QStringLiteral("Campo obrigatório não preenchido") : texto(problema));
    }
}

void TdmProcessaValidacao::Execucao::avaliaO(const Rows &regras, int i)
{
    const int regId = inteiro(regras.value(i, QStringLiteral("REGID")));
    const QString tabela = texto(regras.value(i, QStringLiteral("TABNOME")));
    const bool superNormal = logico(regras.value(i, QStringLiteral("TABSUPERNORMAL")));
    const int n = inteiro(regras.value(i, QStringLiteral("REGNUMCHAVESPIVOT")));
    const int m = inteiro(regras.value(i, QStringLiteral("REGNUMCAMPOSPIVOT")));
    const QStringList rotulos = texto(regras.value(i, QStringLiteral("REGPIVOTLABEL"))).split(QLatin1Char(';'));
    const QString localizacao = texto(regras.value(i, QStringLiteral("REGLOCALIZACAO")));
    QStringList consultas;
    QList<CampoVerificado> obrig, fora;
    // MontaConsultasCampos builds one statement per 64 fields from the rule's template. False
    // means there is no field to check, and the rule ends without a report.
    if (!dm.MontaConsultasCampos(texto(regras.value(i, QStringLiteral("REGSQLEXP"))), tabela, superNormal,
                                 quadrosEscolhidos, quadrosVigentes, mes, consultas, obrig, fora))
        return;
    // Fields are looked up by id, which comes from the IDnnn column names.
    QHash<int, CampoVerificado> camposObrig, camposFora;
    for (const auto &cv : obrig)
        camposObrig.insert(cv.CmpId, cv);
    for (const auto &cv : fora)
        camposFora.insert(cv.CmpId, cv);
    // The location, when present, starts every detail as "Em <location>".
    const QString local = localizacao.isEmpty() ? QString() : QStringLiteral("Em ") + localizacao;
    for (const QString &consulta : consultas) {
        const Rows r = abreRegra(consulta);
        const int F = r.columns.size();
        for (const auto &linha : r.rows) {
            QStringList partes;
            for (int k = 0; k < n && k < F; ++k)
                partes << texto(linha.at(k));
            const QVariant chave = n == 0 ? QVariant() : QVariant(partes.join(QLatin1Char('-')));
            QStringList itens;
            // Pivot items pair each label with its value as "Label: value", joined by commas,
            // unlike the "(Para ...)" text of the other kinds.
            for (int k = n; k < m && k < F; ++k)
                itens << (k - n < rotulos.size() ? rotulos.at(k - n) : QString()) + QStringLiteral(": ")
                        + texto(linha.at(k));
            const QString pivotTxt = itens.join(QStringLiteral(", "));
            // Columns from m onward are the IDnnn field columns. A null in a required field or a
            // value in an out-of-force field is reported; any other cell is skipped.
            for (int k = m; k < F; ++k) {
                const int cmpId = r.columns.at(k).mid(2).toInt();
                const bool nulo = linha.at(k).isNull();
                const CampoVerificado *cv = nullptr;
                QString problema;
                if (nulo && camposObrig.contains(cmpId)) {
                    cv = &camposObrig[cmpId];
                    problema = QStringLiteral("Campo obrigatório não preenchido");
                } else if (!nulo && camposFora.contains(cmpId)) {
                    cv = &camposFora[cmpId];
                    problema = QStringLiteral("Campo fora do período de vigência");
                }
                if (!cv)
                    continue;
                const QString detalhe = local + (superNormal ? QStringLiteral(" - ") + cv->QuaNum : QString())
                    + QStringLiteral("\r\n") + pivotTxt;
                // Without key columns the key is the quadro number plus the field id, e.g. 12-345,
                // so each field is stored under its own key.
                const QVariant k2 = chave.isNull() ? QVariant(cv->QuaNum + QLatin1Char('-') + QString::number(cmpId))
                                                   : chave;
                AdicionaSemOperandos(res.ErrosSemOperandos, false, regId, k2, cmpId, cv->Titulo, detalhe, problema);
            }
        }
    }
}

// Stored dates before 1753 cannot travel in the load file.
void TdmProcessaValidacao::Execucao::verificaDatas(int regId, const QString &warning)
{
    // Only non-fixed tables flagged as monthly or quarterly are scanned.
    const Rows tabelas = c.select(QStringLiteral("SELECT tabNome, tabTrimestral, tabMensal FROM bib_Tabelas WHERE tabFixa = :FALSO AND "
                       "(tabMensal = :VERDADEIRO OR tabTrimestral = :VERDADEIRO)"),
        {{QStringLiteral("FALSO"), ftBoolean, false}, {QStringLiteral("VERDADEIRO"), ftBoolean, true}});
    const bool erro = warning == QLatin1String("N");
    for (const auto &t : tabelas.rows) {
        const QString tabela = texto(t.at(0));
        const bool trimestral = logico(t.at(1));
        const bool mensal = logico(t.at(2));
        const QList<db::ColumnInfo> colunas = c.columns(tabela);
        QStringList datas;
        bool temEmpresa = false, temMes = false, temTrim = false;
        for (const auto &col : colunas) {
            // Date and date-time columns are collected by their stored type; the presence of
            // company, month and quarter columns decides the filters.
            if (col.type == db::FieldType::Date || col.type == db::FieldType::DateTime)
                datas << col.name;
            const QString u = col.name.toUpper();
            temEmpresa |= u == QLatin1String("ENTCODIGO");
            temMes |= u == QLatin1String("MRFMESANO");
            temTrim |= u == QLatin1String("DTRTRIMESTRE");
        }
        // A table without the company column holds no company rows to check.
        if (datas.isEmpty() || !temEmpresa)
            continue;
        QString sql = QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE entCodigo = :entCodigo");
        // Period filters apply only when the table has the column; a flagged table without it is
        // scanned across all of the company's rows.
        if (trimestral && temTrim)
            sql += QStringLiteral(" AND dtrTrimestre = :Trimestre");
        if (mensal && temMes)
            sql += QStringLiteral(" AND mrfMesAno = :mrfMesAno");
        const Rows r = c.select(sql,
                                      {{QStringLiteral("entCodigo"), empresa},
                                       {QStringLiteral("Trimestre"), trimestre},
                                       {QStringLiteral("mrfMesAno"), mes}});
        for (const auto &linha : r.rows) {
            for (const QString &col : datas) {
                const QVariant v = linha.value(r.indexOf(col));
                if (v.isNull())
                    continue;
                const QDate d = data(v);
                // Unreadable dates are skipped. Only valid dates with a year before 1753 are
                // reported, one result per cell, and they raise DataInvalida for the run.
                if (!d.isValid() || d.year() >= 1753)
                    continue;
                res.DataInvalida = true;
                // The field's title and quadro are looked up for each offending cell; quadro
                // details are appended only when the field has a quadro.
                const Rows campo = c.select(QStringLiteral("SELECT C.cmpID, C.cmpTitulo, C.quaID, Q.quaNum, Q.quaNome, Q.quaSubNome FROM "
                                   "bib_DefCampos C LEFT JOIN Quadros Q ON C.quaID = Q.quaID WHERE C.tabNome = :TABELA "
                                   "AND C.cmpNome = :CAMPO"),
                    {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("CAMPO"), col}});
                QString txt = QStringLiteral("Campo '") + texto(campo.value(0, QStringLiteral("cmpTitulo"))) + QLatin1Char('\'');
                if (!campo.rows.isEmpty() && !campo.value(0, QStringLiteral("quaID")).isNull()) {
                    txt += QStringLiteral(" do quadro ") + texto(campo.value(0, QStringLiteral("quaNum")));
                    const QString nome = texto(campo.value(0, QStringLiteral("quaNome")));
                    const QString sub = texto(campo.value(0, QStringLiteral("quaSubNome")));
                    if (!nome.isEmpty())
                        txt += QLatin1Char(' ') + nome;
                    if (!sub.isEmpty())
                        txt += QStringLiteral(" - ") + sub;
                }
                txt += QStringLiteral(" está preenchido com data inválida. Este erro deve ser corrigido antes da "
                                      "geração de disquete.");
                // All date failures of one rule share the rule id as their key.
                AdicionaSemOperandos(erro ? res.ErrosSemOperandos : res.AlertasSemOperandos, !erro, regId,
                                     QVariant(QString::number(regId)), QVariant(),
                                     QStringLiteral("(Regra %1)").arg(regId), txt, QStringLiteral("Informação incorreta"));
            }
        }
    }
}

void TdmProcessaValidacao::Execucao::precisoes()
{
    // The decimals of a rule are the most any of its fields has; 2 when its
    // fields have none. The failing rules are looked up together, a few
    // hundred numbers a statement.
    QList<int> regras;
    QSet<int> vistas;
    // Each failing rule id is collected once, in first-seen order, across errors and alerts with
    // operands.
    for (auto *lista : {&res.ErrosComOperandos, &res.AlertasComOperandos})
        for (const TInfoRegra &e : *lista)
            if (!vistas.contains(e.RegId)) {
                vistas.insert(e.RegId);
                regras.append(e.RegId);
            }
    QHash<int, int> precisao;
    constexpr int kPorInstrucao = 500;
    // Batches of 500 ids: 1200 failing rules take three statements of 500, 500 and 200.
    for (int i = 0; i < regras.size(); i += kPorInstrucao) {
        QStringList ids;
        for (int j = i; j < qMin(i + kPorInstrucao, int(regras.size())); ++j)
            ids << QString::number(regras.at(j));
        const Rows r = c.select(QStringLiteral("SELECT R.REGID, MAX(C.CMPCASASDECIMAIS) AS PRECISAO FROM REGRASDETALHES R, "
                                               "BIB_DEFCAMPOS C WHERE C.CMPID = R.CMPID AND R.REGID IN (")
                                + ids.join(QLatin1Char(',')) + QStringLiteral(") GROUP BY R.REGID"));
        // A rule whose fields have no decimals returns a null maximum and keeps the default.
        for (const auto &l : r.rows)
            if (!l.value(1).isNull())
                precisao.insert(inteiro(l.value(0)), inteiro(l.value(1)));
    }
    // Rules not found get the default of 2 decimals.
    for (auto *lista : {&res.ErrosComOperandos, &res.AlertasComOperandos})
        for (TInfoRegra &e : *lista)
            e.Precisao = precisao.value(e.RegId, 2);
}

int TdmProcessaValidacao::ExecutaValidacao(const ContextoValidacao &ctx, ResultadosValidacao &res)
{
    db::Connection &c = conexao();
    Execucao x(*this, ctx, res, c);
    // Company codes are cut to five characters, as in GravaErros, so reads and writes use the same
    // key.
    x.empresa = ctx.Empresa.left(5);
    x.mes = QDate(ctx.MesReferencia.year(), ctx.MesReferencia.month(), 1);
    x.mesNum = x.mes.month();
    // Quarter code: year times ten plus the quarter, e.g. May 2023 gives 2023 * 10 + (5 + 2) / 3 =
    // 20232.
    x.trimestre = x.mes.year() * 10 + (x.mesNum + 2) / 3;
    // The cancel flag is reset at the start and set again only at the end.
    m_cancelado = false;

    // The run's reads, the rounding of the stored values, the kind D
    // statements and the storing of the results are one transaction: the
    // reads see one state of the database and take its lock once, and a run
    // that dies halfway leaves the values and the results as they were.
    std::unique_ptr<db::Transaction> transacao;
    // An outer transaction that is already open is used as is and not committed here, so the
    // caller's commit covers the run.
    if (!c.inTransaction())
        transacao = std::make_unique<db::Transaction>(c);

    // Quadros chosen, kept to ids so that nothing but numbers reaches the SQL.
    QStringList escolhidos;
    if (!ctx.TodosQuadros)
        for (int q : ListaQuadrosParaInteiros(ctx.Quadros))
            escolhidos << QString::number(q);
    x.completa = escolhidos.isEmpty();
    x.quadrosEscolhidos = listaTexto(escolhidos);

    quint16 ops = 0;
    bool bloq = false, especial = false, semFins = true;
    int mercado = RetornaMercadoOperacoes(x.empresa, ops, x.mes, bloq, especial, semFins);
    // A non-negative ctx.Mercado overrides the profile's market; the operations and the non-profit
    // flag still come from the profile.
    if (ctx.Mercado >= 0)
        mercado = ctx.Mercado;
    x.mercado = mercado;
    x.operacoes = ops;
    QStringList vigentes;
    CarregaQuadrosVigentes(mercado, ops, vigentes, semFins, x.mes);
    x.quadrosVigentes = listaTexto(vigentes);

    // Results are cleared only after the profile and quadros are read, so a failure there leaves
    // the previous results in place.
    res.Limpa();
    int resultado = 1;

    // Fim calls ctx.Fim when the function returns or throws, but only once it exists, and it is
    // created just before Inicio. A failure while loading the rule sets calls neither.
    struct Fim {
        const ContextoValidacao &ctx;
        ~Fim()
        {
            if (ctx.Fim)
                ctx.Fim();
        }
    };
    std::unique_ptr<Fim> fim;

    // Parameters of the validated company and month; the fields in force of
    // that month for kind O.
    definePadrao(x.params, x.empresa, x.mes, bloq);
    // Same callback as in PreparaParametros, set on the run's own parameter set instead of
    // m_parametros.
    x.params.QuadrosVigentes = [this](db::Connection &, const QString &emp, const QDate &m) {
        quint16 o = 0;
        bool b = false, e = false, s = true;
        const int merc = RetornaMercadoOperacoes(emp, o, m, b, e, s);
        QStringList l;
        CarregaQuadrosVigentes(merc, o, l, s, m);
        return listaTexto(l);
    };
    // Loads the in-force set for the run's month so that avaliaO reuses it.
    carregaCamposVigentes(x.mes);

    // Rule sets.
    const QString filtro = QStringLiteral(" AND R.REGVALIDAQOR = 'S'")
        + (ctx.Regra != 0 ? QStringLiteral(" AND R.REGID = ") + QString::number(ctx.Regra) : QString());
    // Only rules flagged REGVALIDAQOR 'S' are loaded, and only that one rule when ctx.Regra is
    // non-zero; every set except D uses condMes to require that the rule's vigência covers the
    // month, and D applies the same bounds in its own text.
    const QString condMes = QStringLiteral("AND R.REGINICIOVIGENCIA <= :MRFMESANO AND R.REGFIMVIGENCIA >= :MRFMESANO");
    // With no quadro in force the list holds an impossible id, so that every
    // rule of some quadro is left out instead of the statement failing.
    const QString listaVig = x.quadrosVigentes.isEmpty() ? QStringLiteral("-1") : x.quadrosVigentes;
    // With chosen quadros, a rule must be linked to at least one chosen quadro and to none outside
    // them, so a rule with no quadro links is left out. Every run also drops rules linked to any
    // quadro not in force.
    QString clausulaQuadros;
    if (!x.completa)
        clausulaQuadros += QStringLiteral("AND EXISTS (SELECT * FROM QUADROSREGRAS QRV WHERE QRV.QUAID IN ( ")
            + x.quadrosEscolhidos + QStringLiteral(" ) AND QRV.REGID = R.REGID)\nAND NOT EXISTS (SELECT * FROM QUADROSREGRAS "
                                                   "QRV WHERE QRV.QUAID NOT IN ( ")
            + x.quadrosEscolhidos + QStringLiteral(" ) AND QRV.REGID = R.REGID)\n");
    clausulaQuadros += QStringLiteral("AND NOT EXISTS (SELECT * FROM QUADROSREGRAS QRV WHERE QRV.QUAID NOT IN ( ") + listaVig
        + QStringLiteral(" ) AND QRV.REGID = R.REGID)");
    // Rules whose excluded months include the run's month are dropped from the V and S sets; the C
    // and O sets do not take this clause.
    const QString clausulaExcecao = QStringLiteral("AND NOT EXISTS (SELECT * FROM MESESEXCECAOREGRAS MER WHERE MER.REGID = "
                                                   "R.REGID AND MER.MEXMESNAOVALIDO = ")
        + QString::number(x.mesNum) + QLatin1Char(')');
    const db::ParamList pMes{{QStringLiteral("MRFMESANO"), x.mes}};

    Rows setD, setV, setS, setC, setO;
    // D rules are loaded only in a complete run; otherwise their set stays empty.
    if (x.completa)
        setD = c.select(QStringLiteral("SELECT REGID, REGPERIODICIDADE, REGTIPO, REGTEXTOOP1, REGSQLEXP, REGVALIDAQOR, "
                                           "REGVALIDATRELVIK,REGVALIDAPROG FROM REGRAS R WHERE REGTIPO = 'D' AND "
                                           "REGINICIOVIGENCIA <= :MRFMESANO AND :MRFMESANO <= REGFIMVIGENCIA")
                                + filtro + QStringLiteral(" ORDER BY REGID"),
                            pMes);
    // The V set carries kinds A and V together, ordered by id, and avaliaV treats them alike.
    setV = c.select(QStringList{QStringLiteral("SELECT R.REGID, R.OPCODIGO, R.REGSQLEXP, R.REGTEXTOOP1, R.REGTEXTOOP2, REGPERIODICIDADE, "
                                   "R.REGTOLERANCIA, R.REGTOLERANCIAESP, R.REGPIVOTLABEL, R.REGNUMCHAVESPIVOT, "
                                   "R.REGNUMCAMPOSPIVOT, R.REGTRATADOPELOPROG, R.REGWARNING, R.REGVALIDAQOR, "
                                   "R.REGVALIDATRELVIK,R.REGVALIDAPROG FROM REGRAS R WHERE R.REGTIPO in ('A','V')"),
                    condMes, clausulaQuadros, clausulaExcecao, filtro, QStringLiteral("ORDER BY R.REGID")}
            .join(kNL),
        pMes);
    setS = c.select(QStringList{QStringLiteral("SELECT R.REGID, R.REGTIPO, R.REGTEXTOOP1, R.REGSQLEXP, R.REGPIVOTLABEL, "
                                   "R.REGNUMCHAVESPIVOT, R.REGNUMCAMPOSPIVOT, R.REGINICIOVIGENCIA, R.REGFIMVIGENCIA, "
                                   "R.REGPERIODICIDADE, R.REGVALIDAQOR, R.REGVALIDATRELVIK FROM REGRAS R WHERE "
                                   "R.REGTRATADOPELOPROG = false AND R.REGTIPO = 'S'"),
                    condMes, clausulaQuadros, clausulaExcecao, filtro, QStringLiteral("ORDER BY R.REGID")}
            .join(kNL),
        pMes);
    setC = c.select(QStringList{QStringLiteral("SELECT R.REGID, R.REGNUMCHAVESPIVOT, R.REGNUMCAMPOSPIVOT, R.OPCODIGO, R.REGSQLEXP, "
                                   "R.REGTEXTOOP1, R.REGPIVOTLABEL, R.REGLOCALIZACAO, R.REGTEXTOOP2, R.REGVALIDAQOR, "
                                   "R.REGVALIDATRELVIK,R.REGWARNING,R.REGVALIDAPROG FROM REGRAS R WHERE "
                                   "R.REGTRATADOPELOPROG = false AND R.REGTIPO = :REGTIPO"),
                    condMes, clausulaQuadros, filtro, QStringLiteral("ORDER BY R.REGID")}
            .join(kNL),
        {{QStringLiteral("MRFMESANO"), x.mes}, {QStringLiteral("REGTIPO"), QStringLiteral("C")}});
    // An O rule is kept only if its table has some field that requires vigência or is marked
    // required, within the chosen quadros when there are any.
    setO = c.select(QStringList{QStringLiteral("SELECT R.REGID, R.TABNOME, R.REGNUMCAMPOSPIVOT, R.REGNUMCHAVESPIVOT, R.REGPIVOTLABEL, "
                                   "R.REGLOCALIZACAO, R.REGSQLEXP, B.TABSUPERNORMAL, R.REGVALIDAQOR, R.REGVALIDATRELVIK "
                                   "FROM REGRAS R, BIB_TABELAS B"),
                    QStringLiteral("WHERE B.TABNOME = R.TABNOME AND R.REGTIPO = :TIPO"), condMes,
                    QStringLiteral("AND EXISTS (SELECT * FROM BIB_DEFCAMPOS C WHERE ((CMPREQVG = true) OR "
                                   "(CMPOBRIGATORIO = true))"),
                    x.completa ? QString() : QStringLiteral("AND QUAID IN (") + x.quadrosEscolhidos + QLatin1Char(')'),
                    QStringLiteral("AND C.TABNOME = R.TABNOME )"), filtro, QStringLiteral("ORDER BY R.REGID")}
            .join(kNL),
        {{QStringLiteral("MRFMESANO"), x.mes}, {QStringLiteral("TIPO"), QStringLiteral("O")}});
    const QStringList tabelas = TabelasArredondamento();

    // The progress total counts every loaded rule plus one step per rounded table, whether or not
    // a rule's periodicity lets it run.
    const int total = int(setD.rows.size() + setV.rows.size() + setS.rows.size() + setO.rows.size()
                          + setC.rows.size() + tabelas.size());
    fim = std::make_unique<Fim>(Fim{ctx});
    if (ctx.Inicio)
        ctx.Inicio(total);

    // Rounding comes first, inside the run's transaction, so every rule reads rounded values;
    // rounding failures go to TextosErro.
    arredonda(tabelas, x.empresa, x.trimestre, x.mes, &res.TextosErro,
              [&x] { x.passo(1, QStringLiteral("Arredondamento")); });

    // D: statements that prepare the stored data, only over every quadro.
    for (int i = 0; i < setD.rows.size(); ++i) {
        const int regId = inteiro(setD.value(i, QStringLiteral("REGID")));
        // Progress is reported before the periodicity check, so skipped rules still count toward
        // the total.
        x.passoRegra('D', regId);
        if (!x.periodicidade(setD.value(i, QStringLiteral("REGPERIODICIDADE"))))
            continue;
        // Each D statement runs in its own savepoint, so a failing one is undone alone and the
        // next one still runs.
        x.protegido(QLatin1Char('D'), regId, [&] {
            const QString sql = x.params.SubstituiParametros(c, texto(setD.value(i, QStringLiteral("REGSQLEXP"))));
            if (ctx.InstrucaoExecutada)
                ctx.InstrucaoExecutada(sql);
            c.execute(sql);
        });
    }

    // V and A.
    res.DataInvalida = false;
    {
        const Rows ops = c.select(QStringLiteral("SELECT OPCODIGO, OPTEXTO FROM OPERADORES"));
        for (const auto &l : ops.rows)
            x.operadores.insert(texto(l.at(0)).trimmed().toUpper(), texto(l.at(1)));
    }
    bool canceladoV = false;
    const Execucao::ColunasV colV(setV);
    for (int i = 0; i < setV.rows.size(); ++i) {
        const int regId = inteiro(Execucao::em(setV, i, colV.regId));
        x.passoRegra('V', regId);
        if (!x.periodicidade(Execucao::em(setV, i, colV.periodicidade)))
            continue;
        // Program-handled rules in the V set run the date check instead of any SQL.
        if (logico(Execucao::em(setV, i, colV.tratadoPeloProg))) {
            x.protegido(QLatin1Char('V'), regId,
                        [&] { x.verificaDatas(regId, texto(Execucao::em(setV, i, colV.warning))); });
            continue;
        }
        // Prefetch from this rule. Periodicity skips do not end the window, but a program-handled
        // or coded rule does, since it may write between reads.
        x.adianta(setV, i, colV.sqlExp, [&](int j) {
            if (!x.periodicidade(Execucao::em(setV, j, colV.periodicidade)))
                return Execucao::Vez::Pula;
            return logico(Execucao::em(setV, j, colV.tratadoPeloProg))
                        || texto(Execucao::em(setV, j, colV.validaProg)) == QLatin1String("S")
                       ? Execucao::Vez::Para
                       : Execucao::Vez::Sql;
        });
        x.protegido(QLatin1Char('V'), regId, [&] { x.avaliaV(setV, colV, i); });
        // Cancellation is checked after each V rule that ran. It ends V and later skips the
        // precisions, O and C.
        if (x.cancelado()) {
            canceladoV = true;
            break;
        }
    }
    // Prefetches left over from V must not be reused by S, whose row numbers index a different
    // set.
    x.adiantadas.clear();
    if (!canceladoV)
        x.precisoes();

    // S runs to its end, whatever happens to V.
    const int colunaSqlS = setS.indexOf(QStringLiteral("REGSQLEXP"));
    for (int i = 0; i < setS.rows.size(); ++i) {
        const int regId = inteiro(setS.value(i, QStringLiteral("REGID")));
        x.passoRegra('S', regId);
        if (!x.periodicidade(setS.value(i, QStringLiteral("REGPERIODICIDADE"))))
            continue;
        // S rules never end the window, as none of them is coded.
        x.adianta(setS, i, colunaSqlS, [&](int j) {
            return x.periodicidade(setS.value(j, QStringLiteral("REGPERIODICIDADE"))) ? Execucao::Vez::Sql
                                                                                       : Execucao::Vez::Pula;
        });
        x.protegido(QLatin1Char('S'), regId, [&] { x.avaliaS(setS, i); });
    }

    x.adiantadas.clear();
    const int colunaSqlC = setC.indexOf(QStringLiteral("REGSQLEXP"));

    // S ignores cancellation, but O and C start only when V was not cancelled, and each stops at
    // its next check.
    bool cancelado = canceladoV;
    for (int i = 0; i < setO.rows.size() && !cancelado; ++i) {
        if (x.cancelado()) {
            cancelado = true;
            break;
        }
        const int regId = inteiro(setO.value(i, QStringLiteral("REGID")));
        x.passoRegra('O', regId);
        x.protegido(QLatin1Char('O'), regId, [&] { x.avaliaO(setO, i); });
    }
    for (int i = 0; i < setC.rows.size() && !cancelado; ++i) {
        if (x.cancelado()) {
            cancelado = true;
            break;
        }
        const int regId = inteiro(setC.value(i, QStringLiteral("REGID")));
        x.passoRegra('C', regId);
        // C rules are not filtered by periodicity; only coded ones end the prefetch window.
        x.adianta(setC, i, colunaSqlC, [&](int j) {
            return texto(setC.value(j, QStringLiteral("REGVALIDAPROG"))) == QLatin1String("S") ? Execucao::Vez::Para
                                                                                                 : Execucao::Vez::Sql;
        });
        x.protegido(QLatin1Char('C'), regId, [&] { x.avaliaC(setC, i); });
    }
    x.adiantadas.clear();
    // A cancel that arrives during the last rule is still caught here.
    cancelado = cancelado || x.cancelado();
    m_cancelado = cancelado;

    const QVariant ultimo = c.scalar(QStringLiteral("SELECT MAX(ERRSEQ) FROM ERROS WHERE ENTCODIGO = :ENTCODIGO AND "
                                                    "MRFMESANO = :MRFMESANO AND ERRORIGEM = 1"),
                                     {{QStringLiteral("ENTCODIGO"), x.empresa}, {QStringLiteral("MRFMESANO"), x.mes}});
    // New results are numbered after the highest stored sequence of origin 1 for this company and
    // month, even when nothing will be written.
    NumeraResultados(res, inteiro(ultimo));
    // A cancelled run, or a caller without GravaResultados, leaves ERROS untouched. The write
    // joins the run's transaction, which is open at this point.
    if (!cancelado && ctx.GravaResultados)
        GravaErros(x.empresa, res, x.mes);
    // A cancelled run keeps what its statements did, as an uninterrupted
    // one does; only a failure rolls back.
    if (transacao)
        transacao->commit();
    // A cancelled run returns 1; a finished one returns the total count of results.
    if (!cancelado)
        resultado = res.Total();
    return resultado;
}

// ---------------------------------------------------------------------------
// Operand values of one failing row

QString TrocaReferenciasLinha(const QString &sql)
{
    // "V.NAME" is the failing row's column; a name that merely ends in V
    // ("PREV.X") is left alone.
    QString out;
    out.reserve(sql.size());
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        // Only a V or v followed by '.' and not preceded by a letter, digit or underscore is
        // replaced, and the dot is dropped: "V.X + PREV.Y" becomes ":X + PREV.Y".
        if ((ch == QLatin1Char('V') || ch == QLatin1Char('v')) && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('.')
            && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == QLatin1Char('_')))) {
            out += QLatin1Char(':');
            ++i;
            continue;
        }
        out += ch;
    }
    return out;
}

QVariant TdmProcessaValidacao::CalculaValorOperando(const QString &sqlOperando, const TInfoRegra &entrada)
{
    // Uses the module's own parameters, as prepared by InicializaParametros.
    return CalculaValorOperando(sqlOperando, entrada, m_parametros);
}

QVariant TdmProcessaValidacao::CalculaValorOperando(const QString &sqlOperando, const TInfoRegra &entrada,
                                                    TParametros &parametros)
{
    db::Connection &c = conexao();
    // Order matters: run parameters first, then V.NAME turned into :NAME, then those names filled
    // from the failing row's key parameters. With no row parameters an empty set is used.
    QString sql = parametros.SubstituiParametros(c, sqlOperando);
    sql = TrocaReferenciasLinha(sql);
    TParametros vazio;
    TParametros &linha = entrada.Parametros ? *entrada.Parametros : vazio;
    sql = linha.SubstituiParametros(c, sql);
    const Rows r = c.select(sql);
    // Returns the first column of the first row, or an invalid QVariant when the statement returns
    // nothing.
    return r.rows.isEmpty() || r.rows.first().isEmpty() ? QVariant() : r.rows.first().first();
}

// ---------------------------------------------------------------------------
// Writing the results

void TdmProcessaValidacao::GravaErros(const QString &empresaDada, const ResultadosValidacao &res, const QDate &mesDado)
{
    db::Connection &c = conexao();
    // Same five-character company key and month-start date as ExecutaValidacao.
    const QString empresa = empresaDada.left(5);
    const QDate mes(mesDado.year(), mesDado.month(), 1);
    const db::ParamList chave{{QStringLiteral("ENTCODIGO"), ftString, empresa},
                              {QStringLiteral("MRFMESANO"), ftDateTime, mes}};

    // Results belong to a company's month; none are stored for one that is
    // not in the database.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM ENTIDADES WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO"),
                        chave)
            .toInt()
        == 0)
        throw Exception(QStringLiteral("A empresa %1 não tem o mês %2 na base de dados; os resultados da validação não foram gravados.")
                            .arg(empresa, mes.toString(QStringLiteral("MM/yyyy"))));

    // Joins an open transaction, as during a run, or opens its own, so the deletes and inserts are
    // stored together.
    std::unique_ptr<db::Transaction> tr;
    if (!c.inTransaction())
        tr = std::make_unique<db::Transaction>(c);

    // Rows left at origin 0 by an older, interrupted write.
    c.execute(QStringLiteral("DELETE FROM ERROS WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND "
                                      "ERRORIGEM = 0"),
                    chave);
    // The justifications of the stored rows by rule and key (two Nulls are
    // the same key; text keys compare as the column does, without case).
    const Rows antigos = c.select(QStringLiteral("SELECT REGID, ERRPIVOT, ERRJUSTIFICATIVA FROM ERROS WHERE "
                                                       "ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND "
                                                       "ERRORIGEM = 1 ORDER BY ERRSEQ"),
                                        chave);
    // Key example: rule 12 with pivot "AB-1" gives "12|Tab-1", and a null pivot gives "12|N"; the
    // T/N marker keeps an empty text key apart from null.
    auto chaveDe = [](const QVariant &regId, const QVariant &pivot) {
        return QString::number(inteiro(regId)) + (pivot.isNull() ? QStringLiteral("|N") : QStringLiteral("|T") + texto(pivot).toLower());
    };
    QHash<QString, QVariant> justificativas;
    // Rows are read in sequence order. The first non-null justification for a key is kept, and a
    // null one never blocks a later non-null one.
    for (const auto &l : antigos.rows) {
        const QString k = chaveDe(l.at(0), l.at(1));
        if (!justificativas.value(k).isNull())
            continue;
        justificativas.insert(k, l.at(2));
    }
    // The old origin-1 rows are deleted only after their justifications have been read.
    c.execute(QStringLiteral("DELETE FROM ERROS WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND "
                                      "ERRORIGEM = 1"),
                    chave);

    const QString insereCom = QStringLiteral(
        "INSERT INTO ERROS (ENTCODIGO, MRFMESANO, REGID, ERRORIGEM, ERRSEQ, ERRVALOROP1, ERRVALOROP2, ERRPIVOT, "
        "ERRDESCRICAO, ERRJUSTIFICATIVA) VALUES(:ENTCODIGO, :MRFMESANO, :REGID, :ERRORIGEM, :ERRSEQ, :ERRVALOROP1, "
        ":ERRVALOROP2, :ERRPIVOT, :ERRDESCRICAO, :ERRJUSTIFICATIVA)");
    const QString insereSem = QStringLiteral(
        "INSERT INTO ERROS (ENTCODIGO, MRFMESANO, REGID, ERRORIGEM, ERRSEQ, CMPID, ERRPIVOT, ERRDESCRICAO, "
        "ERRJUSTIFICATIVA) VALUES(:ENTCODIGO, :MRFMESANO, :REGID, :ERRORIGEM, :ERRSEQ, :CMPID, :ERRPIVOT, "
        ":ERRDESCRICAO, :ERRJUSTIFICATIVA)");
    // Operand values are stored as numbers; null, invalid or non-numeric values become null.
    auto valorOp = [](const QVariant &v) {
        if (!v.isValid() || v.isNull())
            return QVariant();
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    };
    // Null stays Null and an empty key stays an empty text (never bound as Null).
    auto pivotTexto = [](const QVariant &p) {
        if (!p.isValid() || p.isNull())
            return QVariant();
        QString t = texto(p);
        // A null QString from texto is replaced by an empty one, so it binds as text.
        if (t.isNull())
            t = QLatin1String("");
        return QVariant(t);
    };

    // Results with operands are written first, errors then alerts, each with the sequence already
    // held in e.Sequencia.
    for (const TListaRegra *lista : {&res.ErrosComOperandos, &res.AlertasComOperandos}) {
        for (const TInfoRegra &e : *lista) {
            const QVariant pivot = pivotTexto(e.Pivot);
            db::ParamList p = chave;
            p << db::Param(QStringLiteral("REGID"), ftInteger, e.RegId)
              << db::Param(QStringLiteral("ERRORIGEM"), ftInteger, 1)
              << db::Param(QStringLiteral("ERRSEQ"), ftInteger, e.Sequencia)
              << db::Param(QStringLiteral("ERRVALOROP1"), ftFloat, valorOp(e.ValorOp1))
              << db::Param(QStringLiteral("ERRVALOROP2"), ftFloat, valorOp(e.ValorOp2))
              << db::Param(QStringLiteral("ERRPIVOT"), ftString, pivot)
              << db::Param(QStringLiteral("ERRDESCRICAO"), ftMemo, e.Descricao())
              << db::Param(QStringLiteral("ERRJUSTIFICATIVA"), ftMemo,
                           justificativas.value(chaveDe(e.RegId, pivot)));
            c.execute(insereCom, p);
        }
    }
    // w = 0 writes errors and w = 1 alerts; only errors get the blank key.
    for (int w = 0; w < 2; ++w) {
        const TListaRegra &lista = w == 0 ? res.ErrosSemOperandos : res.AlertasSemOperandos;
        for (const TInfoRegra &e : lista) {
            QVariant pivot = pivotTexto(e.Pivot);
            // An error without a key is stored under a single blank.
            if (w == 0 && texto(pivot).isEmpty())
                pivot = QStringLiteral(" ");
            db::ParamList p = chave;
            p << db::Param(QStringLiteral("REGID"), ftInteger, e.RegId)
              << db::Param(QStringLiteral("ERRORIGEM"), ftInteger, 1)
              << db::Param(QStringLiteral("ERRSEQ"), ftInteger, e.Sequencia)
              << db::Param(QStringLiteral("CMPID"), ftInteger,
                           e.CmpId.isNull() ? QVariant() : QVariant(inteiro(e.CmpId)))
              << db::Param(QStringLiteral("ERRPIVOT"), ftString, pivot)
              << db::Param(QStringLiteral("ERRDESCRICAO"), ftMemo, e.Descricao())
              << db::Param(QStringLiteral("ERRJUSTIFICATIVA"), ftMemo,
                           justificativas.value(chaveDe(e.RegId, pivot)));
            // CMPID is bound only when the result names a field, as avaliaO's results do.
            c.execute(insereSem, p);
        }
    }
    if (tr)
        tr->commit();
}

} // namespace qor::validation
