/*
 * Month maintenance for one company: filling a month's editable fields with zero rows, purging
 * values whose field is out of validity, deleting a month from every catalogue table, simple month
 * queries and reorganising the database. The zero fill runs through Zerador: executa reads the
 * month's editable fields as "name=table" entries, then walks the balance sheet, equity changes,
 * special-purpose, lines-of-business, provisions, reinsurance and cession sections, inserting a
 * zero row only where the key is missing. ZeroFillMonth, PurgeOutOfValidityValues and DeleteMonth
 * each run their statements inside one db::Transaction and commit only after the last one
 * succeeds. DeleteMonth reads the table order from BIB_TABELAS and hands each table to
 * DeleteMonthRows, which decides from the table's columns which rows belong to the company's
 * month.
 */
#include "app/months/ManutencaoMes.h"
#include "platform/PostgresProvider.h"

#include "app/months/Comum.h"

#include "framework/PerfilEmpresa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace qor::meses {

using db::FieldType;
using db::Param;
using db::ParamList;

namespace {


// Names that come from the catalogue are pasted as identifiers: only plain
// names are accepted.
QString identificador(const QString &nome)
{
    // The expression is built once and reused. A letter or underscore followed by letters, digits
    // or underscores passes, so "ValoresProvTec" is returned as is, while a name with a space, a
    // dot or a semicolon raises Exception carrying the name.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(nome).hasMatch())
        throw Exception(QStringLiteral("Nome de tabela inválido no catálogo: %1").arg(nome));
    return nome;
}


// Reads rows of a statement as lists of values.
QList<QVariantList> linhas(db::Connection &c, const QString &sql, const ParamList &p = {})
{
    // Each parameter is bound by its own name and type before the open. Every row is copied into
    // the returned list, values in column order, so the result no longer depends on the query
    // object once it goes out of scope.
    db::Query q(&c);
    q.setSql(sql);
    for (const Param &x : p)
        q.setParam(x.name, x.value, x.type);
    q.open();
    QList<QVariantList> r;
    for (q.first(); !q.eof(); q.next()) {
        QVariantList l;
        for (int i = 0; i < q.fieldCount(); ++i)
            l << q.field(i).value();
        r << l;
    }
    return r;
}

// Zero fill: one job over one company and month.
class Zerador {
public:
    // Only references are kept: the connection, the selection and the progress must outlive the
    // object. ZeroFillMonth builds it as a temporary for a single executa call.
    Zerador(db::Connection &c, const SelecaoMes &s, const Progresso &p) : m_c(c), m_s(s), m_p(p) {}

    void executa();

private:
    ParamList base() const
    {
        // Parameters of the balance-sheet clean-up delete, named as that statement spells them.
        return {Param(QStringLiteral("pentCodigo"), FieldType::String, m_s.entidade),
                Param(QStringLiteral("pmrfMesAno"), FieldType::DateTime, m_s.mes)};
    }
    QStringList camposDaTabela(const QString &tabela) const
    {
        // m_campos holds "name=table" entries. Each entry is split at its first '=', and its name
        // is kept when the text after the '=' matches the table through igual. Example:
        // "cmpA=ValoresProvTec" yields "cmpA" for ValoresProvTec. An entry with no '=' or starting
        // with '=' (i <= 0) is skipped.
        QStringList r;
        for (const QString &e : m_campos) {
            const int i = e.indexOf(QLatin1Char('='));
            if (i > 0 && igual(e.mid(i + 1), tabela))
                r << e.left(i);
        }
        return r;
    }
    // (cmpID, QuaID) of a field by name; cmpID empty when unknown.
    QPair<QString, int> campo(const QString &nome)
    {
        // Only the first catalogue row counts. With no row, or a null cmpID, the result is an
        // empty id and frame 0, and every caller skips an empty id.
        const auto r = linhas(m_c, QStringLiteral("Select cmpID, QuaID\nFrom Bib_DefCampos\nWhere cmpNome = :nome"),
                              {Param(QStringLiteral("nome"), FieldType::String, nome)});
        if (r.isEmpty() || r.first().at(0).isNull())
            return {QString(), 0};
        return {r.first().at(0).toString(), r.first().at(1).toInt()};
    }
    bool excecao(int quadro)
    {
        // True when mesesexcecao lists the selected month number (1 to 12) as not valid for the
        // frame. The year plays no part here.
        return !linhas(m_c, QStringLiteral("select quaid from mesesexcecao where mexmesnaovalido = :pmes and quaid = :pquaid"),
                       {Param(QStringLiteral("pmes"), FieldType::Integer, m_s.mes.month()),
                        Param(QStringLiteral("pquaid"), FieldType::Integer, quadro)})
                    .isEmpty();
    }
    QStringList camposDoQuadro(const QString &linhaQuadro, const QVariant &filtro)
    {
        // linhaQuadro is pasted in verbatim after the join, so it must start with " AND". The same
        // month is bound twice under two names because the statement uses two placeholders for it.
        QString sql = QStringLiteral("Select b.cmpID \nFrom Bib_DefCampos b, vigenciacampos v \nWhere B.CMPID = V.CMPID \n") + linhaQuadro;
        ParamList p{Param(QStringLiteral("MRFMESANO"), FieldType::DateTime, m_s.mes),
                    Param(QStringLiteral("MRFMESANO1"), FieldType::DateTime, m_s.mes)};
        // An invalid QVariant means no filter at all; a valid one, even "0", adds the
        // CMPFILTROSUPERNORMAL condition.
        if (filtro.isValid()) {
            sql += QStringLiteral(" AND B.CMPFILTROSUPERNORMAL = :CMPFILTROSUPERNORMAL ");
            p << Param(QStringLiteral("CMPFILTROSUPERNORMAL"), FieldType::String, filtro);
        }
        sql += QStringLiteral("\n AND V.VGCINICIOVIGENCIA <= :MRFMESANO \n AND V.VGCFIMVIGENCIA >= :MRFMESANO1 ");
        QStringList r;
        // Duplicate ids coming from several validity rows are dropped while the first-seen order
        // is kept.
        for (const auto &l : linhas(m_c, sql, p))
            if (!r.contains(l.at(0).toString()))
                r << l.at(0).toString();
        return r;
    }
    // Inserts the row unless its key exists; a stored value is never touched.
    void insereSeFalta(const QString &tabela, const QList<QPair<QString, QVariant>> &chave,
                       const QStringList &valoresZero = {QStringLiteral("vdrValor")})
    {
        // Key columns get placeholders k0, k1 and so on in the order given. Example with keys
        // entCodigo, mrfMesAno, valSituPlano, cmpID: "SELECT COUNT(*) FROM ValoresProvTec WHERE
        // entCodigo = :k0 AND mrfMesAno = :k1 AND valSituPlano = :k2 AND cmpID = :k3", then an
        // INSERT of those four columns plus vdrValor with a literal 0.
        QStringList cond, cols, marcas;
        ParamList p;
        int i = 0;
        for (const auto &k : chave) {
            const QString n = QStringLiteral("k") + QString::number(i++);
            cond << k.first + QStringLiteral(" = :") + n;
            cols << k.first;
            marcas << QLatin1Char(':') + n;
            // QDate values are bound as DateTime. Every other key value is bound with
            // FieldType::Unknown, so its type is taken from the QVariant.
            p << Param(n, k.second.typeId() == QMetaType::QDate ? FieldType::DateTime : FieldType::Unknown, k.second);
        }
        const QString existe = QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
        // An existing row is left alone even when its value is null. This differs from reaseguro
        // and cessoes, which set null values to zero.
        if (m_c.scalar(existe, p).toInt() > 0)
            return;
        // Every column in valoresZero gets a literal 0 rather than a parameter, so only key values
        // are bound.
        for (const QString &v : valoresZero) {
            cols << v;
            marcas << QStringLiteral("0");
        }
        m_c.execute(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                        + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    p);
        ++m_inseridas;
    }
    void avanca()
    {
        // The counter goes up before the report, so the first step shows 1. The maximum is set
        // once at the start of executa.
        m_p.passo(QStringLiteral("Aguarde. Zerando Campos"), ++m_pos, m_max);
    }
    void reaseguro(const QString &tabela, int quadro, int aceite);
    void cessoes();

    db::Connection &m_c;
    const SelecaoMes &m_s;
    const Progresso &m_p;
    // The "name=table" list of editable fields. It is filled at the start of executa and read by
    // camposDaTabela.
    QStringList m_campos;
    int m_pos = 0;
    int m_max = 0;
    int m_inseridas = 0;
};

void Zerador::executa()
{
    // An editable-field list supplied in the selection wins. Otherwise it is read from the
    // catalogue for the month.
    m_campos = m_s.camposEditaveis.isEmpty() ? CamposEditaveis(m_c, m_s.mes) : m_s.camposEditaveis;
    const QVariant ent = m_s.entidade;
    const QVariant mes = m_s.mes;
    const int ano = m_s.mes.year();
    const int nMes = m_s.mes.month();

    // 1. Fields a line of business does not have.
    QSet<QString> excluidos;
    // The key is "group|line|field", with the group and line read through toInt, so codes "01" and
    // "1" give the same key. Example: cmpId 123, ramCodigo '12', graCodigo '01' gives "1|12|123".
    // The lines-of-business section builds the same shape to test it.
    for (const auto &l : linhas(m_c, QStringLiteral("Select cmpId, ramCodigo, graCodigo From RamosCamposExcluidos"))) {
        excluidos.insert(QString::number(l.at(2).toInt()) + QLatin1Char('|') + QString::number(l.at(1).toInt())
                         + QLatin1Char('|') + l.at(0).toString());
    }

    const QStringList balanco = camposDaTabela(QStringLiteral("ValoresBalanDemon"));
    const QStringList ramosCampos = camposDaTabela(QStringLiteral("ValoresMovRamos"));
    const QStringList grupos = camposDaTabela(QStringLiteral("ValoresResMovGrupos"));
    const QStringList provTec = camposDaTabela(QStringLiteral("ValoresProvTec"));
    const QStringList mutacoes = camposDaTabela(QStringLiteral("ValoresMutacoes"));
    // The progress maximum is the sum of the five field lists. The equity-changes and
    // special-purpose loops also advance the counter once per pair they visit.
    m_max = int(balanco.size() + ramosCampos.size() + grupos.size() + provTec.size() + mutacoes.size());

    // 3. Balance sheet.
    static const QSet<QString> semZero{QStringLiteral("13310"), QStringLiteral("13315"), QStringLiteral("13316"),
                                       QStringLiteral("13325"), QStringLiteral("13328"), QStringLiteral("13335"),
                                       QStringLiteral("13357"), QStringLiteral("13371")};
    for (const QString &nome : balanco) {
        avanca();
        const auto [id, quadro] = campo(nome);
        // A frame listed as invalid for the month is skipped, except frames 40 and 41 from 2003
        // on. Example: frame 40 in an excluded month of 2005 is still filled, while the same frame
        // in 2002 is skipped.
        if (excecao(quadro) && !((quadro == 40 || quadro == 41) && ano >= 2003))
            continue;
        // Frames 236 to 240, unknown fields and the ids in semZero get no zero row. The rows that
        // are written carry valSituPlano 'N' as part of their key.
        if (!(quadro >= 236 && quadro <= 240) && !id.isEmpty() && !semZero.contains(id))
            insereSeFalta(QStringLiteral("ValoresBalanDemon"),
                          {{QStringLiteral("entCodigo"), ent}, {QStringLiteral("mrfMesAno"), mes},
                           {QStringLiteral("valSituPlano"), QStringLiteral("N")}, {QStringLiteral("cmpID"), id.toInt()}});
        // Runs inside the loop, once after each balance field. It removes 'N' rows of those five
        // field ids whose value is exactly 0, whether the zero fill inserted them or they were
        // stored earlier.
        m_c.execute(QStringLiteral("delete  from valoresbalandemon where entcodigo =:pentcodigo and mrfmesano =:pmrfmesano and valsituplano = 'N'\n"
                                   "and cmpid in (11403,11405,11414,11444,11455) and vdrvalor = 0"),
                    base());
    }

    // 4. Statement of changes in equity, in June and December.
    if ((nMes == 6 || nMes == 12) && !(m_s.operacoes & opDPVAT)) {
        const QVariant fins = m_c.scalar(QStringLiteral("SELECT entFinsLucrativos FROM Entidades \nWHERE entcodigo = :entCodigo and mrfmesano = :mrfMesAno"),
                                         {Param(QStringLiteral("entCodigo"), FieldType::String, ent),
                                          Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, mes)});
        // Frame 222 is used when the market is 1 and entFinsLucrativos is "S"; any other case,
        // including no Entidades row, uses frame 37.
        const QString linha = (m_s.mercado == 1 && fins.toString() == QLatin1String("S")) ? QStringLiteral(" AND B.Quaid = 222 ")
                                                                                         : QStringLiteral(" AND B.Quaid = 37 ");
        // Filter "-1" selects the matrix's row fields and "0" its column fields. Every
        // row-by-column pair becomes one key. Example: 3 rows and 4 columns give 12 checks, each
        // with cmpidMutacoes set to the row and cmpID to the column.
        const QStringList linhasM = camposDoQuadro(linha, QStringLiteral("-1"));
        const QStringList colunasM = camposDoQuadro(linha, QStringLiteral("0"));
        for (const QString &r : linhasM)
            for (const QString &col : colunasM) {
                avanca();
                insereSeFalta(QStringLiteral("ValoresMutacoes"),
                              {{QStringLiteral("entCodigo"), ent}, {QStringLiteral("mrfMesAno"), mes},
                               {QStringLiteral("cmpidMutacoes"), r.toInt()}, {QStringLiteral("cmpID"), col.toInt()}});
            }
    }

    // 5. Special-purpose company.
    if (m_s.operacoes & opSociedadeProposito) {
        // No filter is passed. Each LRS information id of the month is crossed with every field of
        // frames 438 and 439.
        const QStringList campos = camposDoQuadro(QStringLiteral(" AND B.Quaid in (438,439) "), QVariant());
        const auto ids = linhas(m_c, QStringLiteral("SELECT infid FROM informacoeslrs \nWHERE entcodigo = :entCodigo and mrfmesano = :mrfMesAno"),
                                {Param(QStringLiteral("entCodigo"), FieldType::String, ent),
                                 Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, mes)});
        for (const auto &i : ids)
            for (const QString &cmp : campos) {
                avanca();
                insereSeFalta(QStringLiteral("ValoresBalanDemonSSPE"),
                              {{QStringLiteral("entCodigo"), ent}, {QStringLiteral("mrfMesAno"), mes},
                               {QStringLiteral("infid"), i.at(0)}, {QStringLiteral("cmpID"), cmp.toInt()}});
            }
    }

    // 6. Lines of business operated.
    if (!ramosCampos.isEmpty()) {
        // From March 2005 up to, but not including, November 2022, line '12' of group '01' is also
        // left out. Example: a month of 2010-06-01 gives com12 true; 2023-01-01 gives false.
        const bool com12 = m_s.mes >= QDate(2005, 3, 1) && m_s.mes < QDate(2022, 11, 1);
        // Lists the lines of business the company operates in the month that are valid on that
        // month, minus the fixed line/group pairs in the not(...) list, ordered by line code.
        const QString sql = QStringList{
            QStringLiteral("Select Distinct R.ramCodigo, R.GraCodigo, R.ramNome"),
            QStringLiteral("From RamosSeguros R,"),
            QStringLiteral("     RamosOperacao O"),
            QStringLiteral("Where R.ramCodigo = O.ramCodigo"),
            QStringLiteral("      and R.GraCodigo = O.GraCodigo "),
            com12 ? QStringLiteral(" and not ((R.ramcodigo in ('12', '13', '17', '42','43','76') and R.Gracodigo='01') or ")
                  : QStringLiteral(" and not ((R.ramcodigo in ('13', '17', '42','43','76') and R.Gracodigo='01') or "),
            QStringLiteral("         (R.ramcodigo in ('28', '29', '61', '65') and R.Gracodigo= '11') or "),
            QStringLiteral("         (R.ramcodigo in ('48', '49') and R.Gracodigo='08')  or "),
            QStringLiteral("         (R.ramcodigo ='83' and R.Gracodigo='05') or "),
            QStringLiteral("         (R.ramcodigo ='84' and R.Gracodigo='04')  or "),
            QStringLiteral("         (R.ramcodigo in ('85', '86' , '87') and R.Gracodigo='12') or "),
            QStringLiteral("         (R.ramcodigo ='97' and R.Gracodigo='09')) "),
            QStringLiteral("      and O.entCodigo = :Entidade"),
            QStringLiteral("      and O.mrfMesAno = :Mes"),
            QStringLiteral("      and R.ramInicioVigencia <= :Mes"),
            QStringLiteral("      and R.ramFimVigencia >= :Mes"),
            QStringLiteral("Order By R.ramCodigo")}
                                .join(QLatin1Char('\n'));
        const ParamList p{Param(QStringLiteral("Entidade"), FieldType::String, ent),
                          Param(QStringLiteral("Mes"), FieldType::DateTime, mes)};
        QList<QVariantList> ramos;
        // The lines-of-business query runs only once, when the first field passes the checks. A
        // month in which every field is skipped never reads it.
        bool lidos = false;
        for (const QString &nome : ramosCampos) {
            avanca();
            const auto [id, quadro] = campo(nome);
            if (excecao(quadro) || id.isEmpty())
                continue;
            // A company with opDPVAT fills only the fields whose frame is listed in
            // quadrosconsorcio.
            if (m_s.operacoes & opDPVAT) {
                const auto r = linhas(m_c, QStringLiteral("Select * from bib_defcampos where quaid in (select quaid from quadrosconsorcio) and cmpid = :cmpid"),
                                      {Param(QStringLiteral("cmpid"), FieldType::Integer, id.toInt())});
                if (r.isEmpty())
                    continue;
            }
            if (!lidos) {
                ramos = linhas(m_c, sql, p);
                lidos = true;
            }
            for (const auto &r : ramos) {
                // Built as group, line, field to match the keys read at the start of executa, so
                // excluded combinations get no row.
                const QString chave = QString::number(r.at(1).toInt()) + QLatin1Char('|') + QString::number(r.at(0).toInt())
                    + QLatin1Char('|') + id;
                if (excluidos.contains(chave))
                    continue;
                // Line and group codes are written exactly as read from RamosSeguros, not in the
                // numeric form used for the exclusion key.
                insereSeFalta(QStringLiteral("ValoresMovRamos"),
                              {{QStringLiteral("entCodigo"), ent}, {QStringLiteral("mrfMesAno"), mes},
                               {QStringLiteral("ramCodigo"), r.at(0)}, {QStringLiteral("GraCodigo"), r.at(1)},
                               {QStringLiteral("cmpID"), id.toInt()}});
            }
        }
    }

    // 7. Technical provisions.
    for (const QString &nome : provTec) {
        avanca();
        const auto [id, quadro] = campo(nome);
        if (excecao(quadro) || id.isEmpty())
            continue;
        // Provisions apply the frame exception without the 40/41 allowance used for the balance
        // sheet.
        insereSeFalta(QStringLiteral("ValoresProvTec"),
                      {{QStringLiteral("entCodigo"), ent}, {QStringLiteral("mrfMesAno"), mes},
                       {QStringLiteral("valSituPlano"), QStringLiteral("N")}, {QStringLiteral("cmpID"), id.toInt()}});
    }

    // 8. Local reinsurers.
    if (m_s.mercado == 3) {
        // The reinsurance groups and the accepted/ceded tables are filled only for market 3.
        for (const QString &nome : grupos) {
            avanca();
            const auto [id, quadro] = campo(nome);
            if (excecao(quadro) || id.isEmpty())
                continue;
            // The group list depends only on the company and month, yet it is read again for each
            // field that passes.
            const auto gs = linhas(m_c, QStringLiteral("Select grrCodigo from GruposOperacao \n Where entcodigo = :Entidade\n and mrfmesano = :Mes\nOrder By grrCodigo"),
                                   {Param(QStringLiteral("Entidade"), FieldType::String, ent),
                                    Param(QStringLiteral("Mes"), FieldType::DateTime, mes)});
            for (const auto &g : gs)
                insereSeFalta(QStringLiteral("ValoresResMovGrupos"),
                              {{QStringLiteral("entCodigo"), ent}, {QStringLiteral("mrfMesAno"), mes},
                               {QStringLiteral("CMPID"), id.toInt()}, {QStringLiteral("grrCodigo"), g.at(0)}});
        }
        // Frame 339 with aceite 1 covers accepted contracts, and frame 337 with aceite 0 covers
        // ceded ones, each in its own table.
        reaseguro(QStringLiteral("ValoresMovResAceite"), 339, 1);
        reaseguro(QStringLiteral("ValoresMovResRepasse"), 337, 0);
    }

    // 9. Cessions.
    cessoes();
}

void Zerador::reaseguro(const QString &tabela, int quadro, int aceite)
{
    // Each field of the given table and frame is crossed with each (contract, reinsurer) pair of
    // the month's contracts whose CRSCESSAOACEITE equals aceite.
    const auto campos = linhas(m_c, QStringLiteral("Select cmpID, QuaID\nFrom Bib_DefCampos\nWhere tabnome = :tabNome\nand quaid = :quaId"),
                               {Param(QStringLiteral("tabNome"), FieldType::String, tabela),
                                Param(QStringLiteral("quaId"), FieldType::Integer, quadro)});
    const auto pares = linhas(m_c, QStringLiteral("Select CR.crsId, CR.rsgid\n  from ContratosResseguroResseguradorasR CR, ContratosResseguroR C\n"
                                                  " WHERE CR.ENTCODIGO = C.ENTCODIGO\n   AND CR.MRFMESANO = C.MRFMESANO\n   AND CR.CRSID     = C.CRSID\n"
                                                  "   AND C.CRSCESSAOACEITE = :Aceite\n   AND CR.ENTCODIGO = :ENTCODIGO\n   AND CR.MRFMESANO = :MRFMESANO\nOrder By CR.crsid"),
                              {Param(QStringLiteral("Aceite"), FieldType::Integer, aceite),
                               Param(QStringLiteral("ENTCODIGO"), FieldType::String, m_s.entidade),
                               Param(QStringLiteral("MRFMESANO"), FieldType::DateTime, m_s.mes)});
    for (const auto &cmp : campos)
        for (const auto &par : pares) {
            const ParamList p{Param(QStringLiteral("entCodigo"), FieldType::String, m_s.entidade),
                              Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, m_s.mes),
                              Param(QStringLiteral("cmpid"), FieldType::Integer, cmp.at(0)),
                              Param(QStringLiteral("crsid"), FieldType::Integer, par.at(0)),
                              Param(QStringLiteral("rsgid"), FieldType::Integer, par.at(1)),
                              Param(QStringLiteral("vdrValor"), FieldType::Float, 0.0)};
            // Three outcomes: no row inserts one with 0; a row with a null vdrValor is updated to
            // 0; a row with a stored value is not touched. The same parameter list, vdrValor
            // included, serves the select, the insert and the update.
            const auto atual = linhas(m_c, QStringLiteral("SELECT vdrValor FROM ") + tabela
                                          + QStringLiteral(" WHERE ENTCODIGO = :entCodigo AND MRFMESANO = :mrfMesAno AND CMPID = :cmpid AND CRSID = :crsid AND RSGID = :rsgid"),
                                      p);
            if (atual.isEmpty())
                m_c.execute(QStringLiteral("Insert Into ") + tabela + QStringLiteral("(entCodigo, mrfMesAno, crsid, rsgid, cmpid, vdrValor) \n"
                                                                                     "Values(:entCodigo, :mrfMesAno, :crsid, :rsgid, :cmpid, :vdrValor) "),
                            p);
            else if (atual.first().at(0).isNull())
                m_c.execute(QStringLiteral("Update ") + tabela + QStringLiteral(" set vdrValor  = :vdrValor\n where entcodigo = :entCodigo\n"
                                                                                "   and mrfmesano = :mrfMesAno\n   and rsgid     = :rsgid\n"
                                                                                "   and crsid     = :crsid\n   and cmpid     = :cmpid"),
                            p);
        }
}

void Zerador::cessoes()
{
    const ParamList pm{Param(QStringLiteral("ENTCODIGO"), FieldType::String, m_s.entidade),
                       Param(QStringLiteral("MRFMESANO"), FieldType::DateTime, m_s.mes)};
    // Only ceded contracts (crscessaoaceite = 0) of the company's month are read.
    const auto contratos = linhas(m_c, QStringLiteral("SELECT crsid\n   FROM CONTRATOSRESSEGURO\nWHERE ENTCODIGO = :ENTCODIGO\n"
                                                      "      AND MRFMESANO = :MRFMESANO\n     and  crscessaoaceite = 0"),
                                  pm);
    // The order must match the column order of the SELECT on CESSOES below, because index i of a
    // read row picks the column name to update.
    static const char *const montantes[] = {"cesCessoes", "CesRecuperacoes", "cesComissaoResseg", "CesLucro", "CesCorretagem", "CesOutros"};
    for (const auto &c : contratos) {
        ParamList p = pm;
        p << Param(QStringLiteral("CRSID"), FieldType::Integer, c.at(0));
        // One row per line/group and reinsurer of the contract, with the contract id repeated in
        // the first column.
        const auto ramos = linhas(m_c, QStringLiteral(
                                          "SELECT RA.CRSID AS CRSID, RA.RAMCODIGO AS RAMCODIGO, RA.GRACODIGO AS GRACODIGO, RE.RSGID AS RSGID\n"
                                          "  FROM ContratosResseguroRamosSeguros RA, ContratosResseguroResseguradoras RE, CONTRATOSRESSEGURO C\n"
                                          " WHERE RA.ENTCODIGO = RE.ENTCODIGO\n   AND RA.MRFMESANO = RE.MRFMESANO\n   AND RA.CRSID     = RE.CRSID\n"
                                          "   AND RA.MRFMESANO = C.MRFMESANO\n   AND RA.CRSID     = C.CRSID\n   AND RA.ENTCODIGO = C.ENTCODIGO\n"
                                          "   AND RA.ENTCODIGO = :ENTCODIGO\n   AND RA.MRFMESANO = :MRFMESANO\n   AND C.CRSID      = :CRSID\n"
                                          "   AND C.CRSCESSAOACEITE = 0\nOrder By ra.crsId"),
                                  p);
        // The fields are those recorded for the contract in ValoresTiposContrRsg, so a contract
        // with none produces no cession rows.
        const auto campos = linhas(m_c, QStringLiteral("Select cmpID \nFrom ValoresTiposContrRsg\nWhere entcodigo = :ENTCODIGO\n   and mrfmesano = :MRFMESANO\n   and crsid = :CRSID"), p);
        for (const auto &r : ramos)
            for (const auto &cmp : campos) {
                const ParamList k{Param(QStringLiteral("entCodigo"), FieldType::String, m_s.entidade),
                                  Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, m_s.mes),
                                  Param(QStringLiteral("cmpid"), FieldType::Integer, cmp.at(0)),
                                  Param(QStringLiteral("crsid"), FieldType::Integer, r.at(0)),
                                  Param(QStringLiteral("ramcodigo"), FieldType::String, r.at(1)),
                                  Param(QStringLiteral("gracodigo"), FieldType::String, r.at(2)),
                                  Param(QStringLiteral("rsgid"), FieldType::Integer, r.at(3))};
                const QString cond = QStringLiteral(" where entcodigo = :entCodigo\n   and mrfmesano = :mrfMesAno\n   and ramcodigo = :ramcodigo\n"
                                                    "   and rsgid     = :rsgid\n   and crsid     = :crsid\n   and gracodigo = :gracodigo\n   and cmpid     = :cmpid");
                const auto atual = linhas(m_c, QStringLiteral("SELECT cesCessoes, CesRecuperacoes, CesComissaoResseg, CesLucro, CesCorretagem, CesOutros FROM CESSOES") + cond, k);
                // A missing row is inserted with all six amounts set to 0, and continue skips the
                // null checks for it.
                if (atual.isEmpty()) {
                    m_c.execute(QStringLiteral("Insert Into Cessoes(entCodigo,  mrfMesAno,  ramcodigo,  rsgid,  crsid,  cesCessoes,  CesRecuperacoes,  "
                                               "CesComissaoResseg,  CesLucro,  CesCorretagem,  CesOutros,  graCodigo,  Cmpid) "
                                               "Values (:entCodigo, :mrfMesAno, :ramcodigo, :rsgid, :crsid, 0, 0, 0, 0, 0, 0, :gracodigo, :cmpid)"),
                                k);
                    continue;
                }
                // Each null amount is set to 0 by its own UPDATE, while the amounts already stored
                // stay as they are. Example: only CesLucro null gives a single update of CesLucro.
                for (int i = 0; i < 6; ++i)
                    if (atual.first().at(i).isNull()) {
                        const QString m = QString::fromLatin1(montantes[i]);
                        ParamList k2 = k;
                        k2 << Param(m, FieldType::Float, 0.0);
                        m_c.execute(QStringLiteral("Update Cessoes set ") + m + QStringLiteral("  = :") + m + QLatin1Char('\n') + cond, k2);
                    }
            }
    }
}

} // namespace

QStringList CamposEditaveis(db::Connection &c, const QDate &mes)
{
    QStringList r;
    // Fields valid on the month that have a table name, ordered by cmpID. DISTINCT also covers the
    // id, so one name/table pair can come back more than once; the contains check keeps only the
    // first.
    for (const auto &l : linhas(c, QStringLiteral("SELECT DISTINCT b.cmpNome, b.tabNome, b.cmpID FROM bib_DefCampos b INNER JOIN VigenciaCampos v ON b.cmpID = v.cmpID\n"
                                                  "WHERE v.vgcInicioVigencia <= :Mes AND v.vgcFimVigencia >= :Mes AND b.tabNome Is Not Null\nORDER BY b.cmpID"),
                                {Param(QStringLiteral("Mes"), FieldType::DateTime, mes)})) {
        // Builds the "name=table" form that camposDaTabela splits again at its first '='.
        const QString e = l.at(0).toString() + QLatin1Char('=') + l.at(1).toString();
        if (!r.contains(e))
            r << e;
    }
    return r;
}

// The existence check runs before the transaction, so a missing company month raises EQorError
// without writing anything.
void ZeroFillMonth(db::Connection &c, const SelecaoMes &s, const Progresso &p)
{
    // Zero rows for a company's month that is not there would be orphans no
    // window ever shows.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                 {Param(QStringLiteral("entCodigo"), FieldType::String, s.entidade),
                  Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, s.mes)})
            .toInt()
        == 0)
        throw EQorError(QStringLiteral("Não foi possível preencher os campos com zero.\nA empresa %1 não tem o mês %2 na base de dados.")
                            .arg(s.entidade, MesTexto(s.mes)));
    // Commit comes only after executa returns. A cancel passes out unchanged, while database
    // errors and Exception are raised again as Exception with "Não foi possível preencher os
    // campos com zero." and the cause on the next line.
    db::Transaction t(c);
    try {
        Zerador(c, s, p).executa();
        t.commit();
    } catch (const ECancelado &) {
        throw;
    } catch (const db::DbError &e) {
        throw Exception(QStringLiteral("Não foi possível preencher os campos com zero.\n") + e.message());
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Não foi possível preencher os campos com zero.\n") + e.message());
    }
}

// ---------------------------------------------------------------------------

QStringList TabelasPurga(db::Connection &c)
{
    // Every catalogue table whose name starts with "Valores", except the two named here, followed
    // by MapasVigencia.
    QStringList r;
    for (const auto &l : linhas(c, QStringLiteral("select tabNome from bib_tabelas where tabNome like :val "),
                                {Param(QStringLiteral("val"), FieldType::String, QStringLiteral("Valores%"))})) {
        const QString n = l.at(0).toString();
        if (igual(n, QStringLiteral("ValoresAreaGeografica")) || igual(n, QStringLiteral("ValoresAtividadeCorretagem")))
            continue;
        r << n;
    }
    r << QStringLiteral("MapasVigencia");
    return r;
}

void PurgeOutOfValidityValues(db::Connection &c, const QString &entidade, const QDate &mes,
                              const QStringList &tabelas, const Progresso &p)
{
    // Every delete is limited to the company and month through these two parameters.
    const ParamList pm{Param(QStringLiteral("Entidade"), FieldType::String, entidade),
                       Param(QStringLiteral("Mes"), FieldType::DateTime, mes)};
    db::Transaction t(c);
    try {
        for (int i = 0; i < tabelas.size(); ++i) {
            // The step is capped at 11 of 11, so with more than 11 tables the bar stays full for
            // the rest of the tables.
            p.passo(QStringLiteral("Pesquisando Campos..."), qMin(i, 11), 11);
            // A catalogue name that is not a plain identifier raises Exception. That exception is
            // caught below, reworded, and ends the whole purge before the commit.
            const QString T = identificador(tabelas.at(i));
            // A row goes when its field has a validity period that excludes the row's month and no
            // period that includes it. Example: a field valid only from 2010-01 to 2015-12 loses
            // its 2016-03 row; a field with a second period covering 2016 keeps it.
            c.execute(QStringList{
                          QStringLiteral("Delete  from ") + T,
                          QStringLiteral(" WHERE"),
                          QStringLiteral(" exists (SELECT cmpId FROM  vigenciaCampos WHERE (vgcFimVigencia < ") + T
                              + QStringLiteral(".mrfmesano or vgcinicioVigencia >") + T + QStringLiteral(".mrfmesano ) and cmpid =") + T
                              + QStringLiteral(".cmpid)"),
                          QStringLiteral(" and not exists (SELECT cmpId FROM  vigenciaCampos WHERE vgcFimVigencia  >= ") + T + QStringLiteral(".mrfmesano"),
                          QStringLiteral("and vgcinicioVigencia  <=") + T + QStringLiteral(".mrfmesano and cmpid = ") + T + QStringLiteral(".cmpid)"),
                          QStringLiteral(" and mrfMesAno = :Mes"),
                          QStringLiteral(" and entCodigo = :Entidade")}
                          .join(QLatin1Char('\n')),
                      pm);
        }
        // Asset types whose validity ended before the month lose their links in BensVinculados for
        // the company's month, one delete per type.
        const auto bens = linhas(c, QStringLiteral("select bemcodigo from tiposbens where  \n bemFimVigencia <  :Mes"), pm);
        for (int i = 0; i < bens.size(); ++i) {
            p.passo(QStringLiteral("Pesquisando Campos..."), i, int(bens.size()));
            ParamList q = pm;
            q << Param(QStringLiteral("Bem"), FieldType::String, bens.at(i).at(0));
            c.execute(QStringLiteral("Delete from BensVinculados where \nBemCodigo = :Bem\n and mrfMesAno = :Mes\n and entCodigo = :Entidade"), q);
        }
        // recordCount gives the progress maximum. Each excluded field/line/group combination
        // deletes its ValoresMovRamos rows for the company's month.
        db::Query ex(&c);
        ex.setSql(QStringLiteral("select * from ramoscamposexcluidos "));
        ex.open();
        const int n = ex.recordCount();
        int i = 0;
        for (ex.first(); !ex.eof(); ex.next(), ++i) {
            p.passo(QStringLiteral("Pesquisando Campos..."), i, n);
            ParamList q = pm;
            q << Param(QStringLiteral("cmpid"), FieldType::Integer, ex.value(QStringLiteral("cmpid")))
              << Param(QStringLiteral("ramcodigo"), FieldType::String, ex.value(QStringLiteral("ramcodigo")))
              << Param(QStringLiteral("GraCodigo"), FieldType::String, ex.value(QStringLiteral("GraCodigo")));
            c.execute(QStringLiteral("Delete from ValoresMovRamos where \n cmpid = :cmpid\n And ramcodigo = :ramcodigo\n"
                                     " And GraCodigo = :GraCodigo\n and mrfMesAno = :Mes\n and entCodigo = :Entidade"),
                      q);
        }
        // Reached only when all three passes succeed. A cancel passes out unchanged, and other
        // errors are raised again as Exception with "Não é possível deletar os campos !!" and the
        // cause.
        t.commit();
    } catch (const ECancelado &) {
        throw;
    } catch (const db::DbError &e) {
        throw Exception(QStringLiteral("Não é possível deletar os campos !!\n") + e.message());
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Não é possível deletar os campos !!\n") + e.message());
    }
}

// ---------------------------------------------------------------------------

int TrimestreExclusao(const QDate &mes)
{
    // Months 1 to 4 and 7 to 10 give year * 10 + (month + 2) / 3. Example: January 2023 gives
    // 20231, April 2023 gives 20232, July gives 20233 and October gives 20234. May, June, November
    // and December give 0.
    const int m = mes.month();
    if ((m >= 1 && m <= 4) || (m >= 7 && m <= 10))
        return mes.year() * 10 + (m + 2) / 3;
    return 0;
}

bool DeleteMonthRows(db::Connection &c, const QString &tabela, const QString &entidade, const QDate &mes)
{
    // Any std::exception thrown below, from a catalogue read, identificador or a delete, turns
    // into false, and DeleteMonth then stops the whole deletion.
    try {
        // The month column decides, not the key: a monthly table whose key
        // leaves the month out still holds the month's rows.
        const QList<db::ColumnInfo> cols = c.columns(tabela);
        // Returns the column name as the catalogue spells it, matched through igual, or an empty
        // string when the table has no such column.
        auto coluna = [&](const char *n) -> QString {
            for (const db::ColumnInfo &k : cols)
                if (igual(k.name, QString::fromLatin1(n)))
                    return k.name;
            return QString();
        };
        // A table without a month column holds nothing for the month and counts as done.
        if (coluna("MRFMESANO").isEmpty())
            return true;
        const QString T = identificador(tabela);
        // The quarter value is bound every time but is used only by the MESESREFERENCIA quarter
        // delete.
        const ParamList p{Param(QStringLiteral("entCodigo"), FieldType::String, entidade),
                          Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, mes),
                          Param(QStringLiteral("dtrTrimestre"), FieldType::Integer, TrimestreExclusao(mes))};
        if (!igual(tabela, QStringLiteral("MESESREFERENCIA"))) {
            // The imported positions name the company in a column of their own.
            QString empresa = coluna("ENTCODIGO");
            // ENTCODIGO is preferred. ENTCODIGOQOR is used only when the table has no ENTCODIGO.
            if (empresa.isEmpty())
                empresa = coluna("ENTCODIGOQOR");
            // A table of every company's month is not the company's to delete.
            if (empresa.isEmpty())
                return true;
            // The company column is checked by identificador before it is pasted into the
            // statement. The month column is always written as mrfMesAno.
            c.execute(QStringLiteral("DELETE * FROM ") + T + QStringLiteral(" WHERE ") + identificador(empresa)
                          + QStringLiteral(" = :entCodigo AND mrfMesAno = :mrfMesAno"),
                      p);
            return true;
        }
        // The month row goes when no other company keeps the month.
        const auto outras = linhas(c, QStringLiteral("Select distinct (entCodigo) from entidades where mrfmesano = :mrfmesano and entCodigo <> :entCodigo"),
                                   {Param(QStringLiteral("mrfmesano"), FieldType::DateTime, mes),
                                    Param(QStringLiteral("entCodigo"), FieldType::String, entidade)});
        if (outras.isEmpty())
            c.execute(QStringLiteral("DELETE * FROM ") + T + QStringLiteral(" WHERE mrfMesAno = :mrfMesAno"), p);
        else if (!coluna("DTRTRIMESTRE").isEmpty() && !coluna("ENTCODIGO").isEmpty())
            c.execute(QStringLiteral("DELETE * FROM ") + T + QStringLiteral(" WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre"), p);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString DeleteMonth(db::Connection &c, const QString &entidade, const QDate &mes, const Progresso &p)
{
    // With fewer than two months nothing is read or deleted.
    if (ContaMeses(c, entidade) < 2)
        throw EQorError(QStringLiteral("Não é possível apagar o único mês de referência cadastrado."));
    // Group 1 holds non-fixed monthly or quarterly tables without an insert order. Group 2 holds
    // the non-fixed tables that have one, in descending insert order, so the tables with higher
    // insert numbers are deleted first. Group 2 is not filtered by the monthly flags;
    // DeleteMonthRows skips any table without a month column.
    const auto tabelas = linhas(c, QStringLiteral(
        "SELECT 1 AS X, TABNOME, TABINSERTORDER FROM BIB_TABELAS WHERE TABFIXA = FALSE AND TABINSERTORDER IS NULL AND (TABMENSAL = TRUE OR TABTRIMESTRAL = TRUE) "
        "UNION SELECT 2 AS X, TABNOME, TABINSERTORDER FROM BIB_TABELAS WHERE TABFIXA = FALSE AND TABINSERTORDER IS NOT NULL ORDER BY X, TABINSERTORDER DESC"));
    if (tabelas.isEmpty())
        throw Exception(QStringLiteral("Nenhuma tabela de dados mensais encontrada no catálogo."));
    // The catalogue read happens before the transaction. The commit is reached only when every
    // table returns true, and the first false raises Exception naming that table.
    db::Transaction t(c);
    for (int i = 0; i < tabelas.size(); ++i) {
        const QString tab = tabelas.at(i).at(1).toString();
        p.passo(QStringLiteral("Apagando %1...").arg(tab), i, int(tabelas.size()));
        if (!DeleteMonthRows(c, tab, entidade, mes))
            throw Exception(QStringLiteral("Não foi possível apagar a tabela %1. Processo interrompido.").arg(tab));
    }
    t.commit();
    return QStringLiteral("Mês %1 apagado com sucesso.").arg(MesTexto(mes));
}

QDate MesMaisRecente(db::Connection &c, const QString &entidade)
{
    // The latest month among the company's Entidades rows, converted through comoData.
    return comoData(c.scalar(QStringLiteral("SELECT MAX(mrfMesAno) FROM Entidades WHERE entCodigo = :Entidade"),
                             {Param(QStringLiteral("Entidade"), FieldType::String, entidade)}));
}

int ContaMeses(db::Connection &c, const QString &entidade)
{
    // One Entidades row per month of the company, so the count is the number of months.
    return c.scalar(QStringLiteral("SELECT COUNT(*) as Codigo FROM Entidades WHERE entCodigo = :Entidade"),
                    {Param(QStringLiteral("Entidade"), FieldType::String, entidade)})
        .toInt();
}

QList<QDate> MesesDaEntidade(db::Connection &c, const QString &entidade)
{
    db::Query q(&c);
    // Months come back in ascending order. A value that comoData cannot turn into a valid date is
    // left out of the list.
    q.setSql(QStringLiteral("SELECT mrfMesAno FROM Entidades WHERE entCodigo = :Entidade ORDER BY mrfMesAno "));
    q.setParam(QStringLiteral("Entidade"), entidade, FieldType::String);
    q.open();
    QList<QDate> meses;
    for (q.first(); !q.eof(); q.next()) {
        const QDate d = comoData(q.field(0).value());
        if (d.isValid())
            meses << d;
    }
    return meses;
}

db::FileState ConfereUsoExclusivo(const QString &arquivo, const QString &emUso, bool aceitaDanificada)
{
    QString detalhe;
    // A locked file always raises EQorError with the caller's text. A damaged file raises only
    // when aceitaDanificada is false, and the state is returned so a caller that accepts damage
    // can still see Damaged.
    const db::FileState e = db::inspectFile(arquivo, &detalhe);
    if (e == db::FileState::Locked)
        throw EQorError(emUso);
    if (e == db::FileState::Damaged && !aceitaDanificada)
        throw EQorError(MensagemBaseDanificada(detalhe));
    return e;
}

QString ReorganizeDatabase(db::Connection &principal, db::FileOps &fs)
{
    // On the server there is no file to rewrite: the reorganisation is the
    // server's VACUUM ANALYZE, and no copy of the old database is kept.
    if (db::isPostgres(principal)) {
        try {
            db::compactServer(principal);
        } catch (const db::DbError &e) {
            throw EQorError(QStringLiteral("Não foi possível reorganizar a base de dados no servidor.\n") + e.message());
        }
        return QString();
    }
    // The path is read before close, because the compaction works on the file itself rather than
    // through the connection.
    const QString arquivo = principal.databasePath();
    principal.close();
    ReabreAoSair reabre{principal};
    // The file is checked only after close, so this connection's own use does not count against
    // exclusive use.
    ConfereUsoExclusivo(arquivo);
    db::removeTempFiles(arquivo);
    // The backup name is taken in the database file's own directory.
    const QString copia = NextBackupName(QFileInfo(arquivo).absolutePath());
    bool guardou = false;
    try {
        // CompactaNoLugar reports whether the previous database was saved to the backup path. An
        // Exception while compacting becomes EQorError with the possible-other-user text and the
        // cause.
        guardou = CompactaNoLugar(arquivo, copia, fs);
    } catch (const Exception &e) {
        throw EQorError(QStringLiteral("Não foi possível gerar a reorganização da base de dados.\r\nPode ser que outro usuário tenha se conectado a base.\n")
                        + e.message());
    }
    // When the backup could not be kept, EQorError is raised with the backup path even though the
    // reorganisation finished. On success the path of the kept backup is returned.
    if (!guardou)
        throw EQorError(QStringLiteral("A base de dados foi reorganizada, mas a cópia da base anterior não pôde ser guardada em %1.").arg(copia));
    return copia;
}

} // namespace qor::meses
