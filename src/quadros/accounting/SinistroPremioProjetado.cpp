/*
 * Reads and writes quadro 82, the projected premiums and claims per group, branch and operating
 * region, and builds its printed report. chaveRamo and kOndeRamo form the four-key filter
 * (company, month, group, branch) used by LeDataInicio, RamoTemValores, GravaRamo and ApagaRamo.
 * That filter has no region term, so these functions reach every region of a branch at once.
 * GravaRamo is called once the two QuadroCampos engines hold the user's edits: it saves both grids
 * and then brings the start data into line with what is stored. DadosRelatorioQ82 reads the fields
 * in force, sums the stored values under a "group|branch|region" key, and turns each key that has
 * premiums into a block.
 */
#include "quadros/accounting/SinistroPremioProjetado.h"

#include "framework/Global.h"

#include <QHash>
#include <QMap>

#include <optional>

namespace qor::contabil {

namespace {

// Binds the four branch keys under the same parameter names that kOndeRamo uses, so each
// per-branch statement pairs the two and filter and values stay in step.
db::ParamList chaveRamo(const RamoQ82 &r)
{
    return {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, r.empresa),
            db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, r.mes),
            db::Param(QStringLiteral("graCodigo"), db::FieldType::String, r.grupo),
            db::Param(QStringLiteral("ramCodigo"), db::FieldType::String, r.ramo)};
}

// The leading space lets it be appended directly after a table name. Because it has no RegOperacao
// term, a DELETE or COUNT built with it covers all regions of the branch.
const QString kOndeRamo = QStringLiteral(
    " WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND graCodigo = :graCodigo AND ramCodigo = :ramCodigo");

// A catalogue field: its id, and the title used as its column heading.
struct Campo {
    int id;
    QString titulo;
};

// Returns the quadro 82 fields of one grupamento whose validity interval, bounds included,
// contains the month. They are ordered by their number in VigenciaCampos and then by id, and this
// order sets the column order of titles, block values and totals.
QList<Campo> camposDoGrupamento(db::Connection &c, int grupamento, const QDate &mes)
{
    const db::Rows r = c.select(
        QStringLiteral("SELECT B.cmpID, B.cmpTituloResumido, B.cmpTitulo FROM bib_DefCampos B INNER JOIN VigenciaCampos VG "
                       "ON VG.cmpID = B.cmpID WHERE B.quaID = :quaID AND B.cmpGrupamento = :cmpGrupamento "
                       "AND VG.vgcInicioVigencia <= :mrfMesAno AND VG.vgcFimVigencia >= :mrfMesAno ORDER BY VG.cmpNumero, B.cmpID"),
        {db::Param(QStringLiteral("quaID"), db::FieldType::Integer, kQuadro82),
         db::Param(QStringLiteral("cmpGrupamento"), db::FieldType::Integer, grupamento),
         db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)});
    QList<Campo> out;
    for (int i = 0; i < r.count(); ++i) {
        const QString resumido = r.value(i, 1).toString();
        // The short title is used when present; an empty short title falls back to the full title
        // in column 2.
        out.append(Campo{r.value(i, 0).toInt(), resumido.isEmpty() ? r.value(i, 2).toString() : resumido});
    }
    return out;
}

} // namespace

// The grupamento passed in selects the premium fields (0) or the claim fields (1) for the
// field-row engine; all other settings are the same for both.
DescritorQuadro DescritorQ82(int grupamento)
{
    DescritorQuadro d;
    d.quaID = kQuadro82;
    d.tabela = QStringLiteral("ValoresSinPremProjetados");
    d.colunaValor = QStringLiteral("sppValor");
    d.chavesExtras = {QStringLiteral("RegOperacao"), QStringLiteral("ramCodigo"), QStringLiteral("graCodigo")};
    d.grupamento = grupamento;
    return d;
}

QStringList TiposNTA()
{
    return {QStringLiteral("03 Constituição"), QStringLiteral("04 Fusão"), QStringLiteral("05 Cisão"),
            QStringLiteral("06 Incorporação"), QStringLiteral("07 Início de Operação em ramo(s)"),
            QStringLiteral("08 Transferência de carteira")};
}

// Only the first two characters are compared, so a stored "04" followed by any text gives index 1.
// A string shorter than two characters returns -1 without searching.
int IndiceTipoNTA(const QString &armazenado)
{
    if (armazenado.size() < 2)
        return -1;
    const QStringList tipos = TiposNTA();
    for (int i = 0; i < tipos.size(); ++i)
        if (tipos[i].left(2) == armazenado.left(2))
            return i;
    return -1;
}

QList<ItemQ82> GruposQ82(db::Connection &c)
{
    // The EXISTS keeps groups that have at least one branch in RamosSeguros, whatever that
    // branch's validity or the company.
    const db::Rows r = c.select(QStringLiteral("SELECT G.graCodigo, G.graNome FROM GruposRamos G WHERE EXISTS "
                                               "(SELECT * FROM RamosSeguros R WHERE R.graCodigo = G.graCodigo) ORDER BY G.graNome"));
    QList<ItemQ82> out;
    for (int i = 0; i < r.count(); ++i)
        out.append(ItemQ82{r.value(i, 0).toString(), r.value(i, 1).toString()});
    return out;
}

QList<ItemQ82> RamosQ82(db::Connection &c, const QString &grupo, const QDate &mes)
{
    // Both validity bounds are inclusive, so a branch whose interval starts or ends in the month
    // is listed.
    const db::Rows r = c.select(QStringLiteral("SELECT R.ramCodigo, R.ramNome FROM RamosSeguros R WHERE R.graCodigo = :graCodigo "
                                               "AND R.ramInicioVigencia <= :mrfMesAno AND R.ramFimVigencia >= :mrfMesAno "
                                               "ORDER BY R.ramCodigo"),
                                {db::Param(QStringLiteral("graCodigo"), db::FieldType::String, grupo),
                                 db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)});
    QList<ItemQ82> out;
    for (int i = 0; i < r.count(); ++i)
        out.append(ItemQ82{r.value(i, 0).toString(), r.value(i, 1).toString()});
    return out;
}

// With no stored row, the result keeps its defaults: existe false, an empty kind and a null date.
// Only the first row is read.
DataInicioQ82 LeDataInicio(db::Connection &c, const RamoQ82 &r)
{
    const db::Rows rows = c.select(QStringLiteral("SELECT sppTipoNTA, sppDataInicio FROM SinPremProjetadosDataInicio") + kOndeRamo,
                                   chaveRamo(r));
    DataInicioQ82 d;
    if (rows.isEmpty())
        return d;
    d.existe = true;
    d.tipoNTA = rows.value(0, 0).toString();
    const QVariant inicio = rows.value(0, 1);
    // The start date may arrive as a QDate or as text. Text is cut to its first ten characters
    // (the yyyy-MM-dd part) before ISO parsing, so any trailing time part is ignored.
    d.inicio = inicio.typeId() == QMetaType::QDate ? inicio.toDate() : QDate::fromString(inicio.toString().left(10), Qt::ISODate);
    return d;
}

bool RamoTemValores(db::Connection &c, const RamoQ82 &r)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ValoresSinPremProjetados") + kOndeRamo, chaveRamo(r)).toInt() > 0;
}

QDate MesInicioDoTexto(const QString &texto)
{
    // Prefixes day 01, so text in "MM/yyyy" form becomes the first day of that month. Any other
    // text gives an invalid QDate, which GravaRamo rejects.
    return QDate::fromString(QStringLiteral("01/") + texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

bool GravaRamo(db::Connection &c, const RamoQ82 &r, QuadroCampos &premios, QuadroCampos &sinistros,
               const QString &tipoNTA, const QString &mesInicio)
{
    // Both checks run before the transaction opens, so a missing kind or a bad month leaves the
    // engines' pending changes and the tables untouched.
    if (tipoNTA.trimmed().isEmpty())
        throw EQorError(QString::fromUtf8(kMsgSemNTA));
    const QDate inicio = MesInicioDoTexto(mesInicio);
    if (!inicio.isValid())
        throw EQorError(QString::fromUtf8(kMsgMesInicio));
    bool gravou = false;
    {
        try {
            // The commit below is reached only when every step has succeeded; an exception leaves
            // the block before it.
            db::Transaction t(c);
            premios.escreve(c);
            sinistros.escreve(c);
            // Start data are always deleted first and written again only if the branch still has a
            // value once the grids are saved. A branch whose values were all cleared therefore
            // ends with no start row. The count must run after the two escreve calls and inside
            // the same transaction, so that it sees the rows just written.
            c.execute(QStringLiteral("DELETE FROM SinPremProjetadosDataInicio") + kOndeRamo, chaveRamo(r));
            if (RamoTemValores(c, r)) {
                db::ParamList p = chaveRamo(r);
                p << db::Param(QStringLiteral("sppTipoNTA"), db::FieldType::String, tipoNTA)
                  << db::Param(QStringLiteral("sppDataInicio"), db::FieldType::Date, inicio);
                c.execute(QStringLiteral("INSERT INTO SinPremProjetadosDataInicio (entCodigo, mrfMesAno, graCodigo, ramCodigo, "
                                         "sppTipoNTA, sppDataInicio) VALUES (:entCodigo, :mrfMesAno, :graCodigo, :ramCodigo, "
                                         ":sppTipoNTA, :sppDataInicio)"),
                          p);
                gravou = true;
            }
            t.commit();
            // Called only after the commit, so a failed save never confirms the engines' changes.
            premios.confirmaGravacao();
            sinistros.confirmaGravacao();
        } catch (const EQorError &) {
            throw;
        } catch (const std::exception &e) {
            throw EQorError(QStringLiteral("Não foi possível gravar as projeções do ramo; nada foi gravado.\n") + TextoErro(e));
        }
    }
    // false means no value is left for the branch and its start data were removed.
    return gravou;
}

void ApagaRamo(db::Connection &c, const RamoQ82 &r)
{
    try {
        db::Transaction t(c);
        c.execute(QStringLiteral("DELETE FROM ValoresSinPremProjetados") + kOndeRamo, chaveRamo(r));
        c.execute(QStringLiteral("DELETE FROM SinPremProjetadosDataInicio") + kOndeRamo, chaveRamo(r));
        t.commit();
    } catch (const std::exception &e) {
        throw EQorError(QStringLiteral("Não foi possível excluir as projeções do ramo; nada foi excluído.\n") + TextoErro(e));
    }
}

RelatorioQ82 DadosRelatorioQ82(db::Connection &c, const QString &empresa, const QDate &mes)
{
    RelatorioQ82 rel;
    // Premium fields (grupamento 0) and claim fields (grupamento 1), as in force in the month.
    const QList<Campo> premios = camposDoGrupamento(c, 0, mes);
    const QList<Campo> sinistros = camposDoGrupamento(c, 1, mes);
    for (const Campo &f : premios)
        rel.titulosPremios << f.titulo;
    for (const Campo &f : sinistros)
        rel.titulosSinistros << f.titulo;

    // Sums per key (group, branch, region) and field.
    const db::Rows v = c.select(QStringLiteral("SELECT graCodigo, ramCodigo, RegOperacao, cmpID, SUM(sppValor) FROM ValoresSinPremProjetados "
                                               "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                               "GROUP BY graCodigo, ramCodigo, RegOperacao, cmpID"),
                                {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
                                 db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)});
    // Set from any stored row of the company and month, including rows for fields outside the
    // catalogue in force.
    rel.semDados = v.isEmpty();
    // Maps each field in force to its grupamento. If an id appeared in both lists, the claims
    // entry would win because it is inserted second.
    QHash<int, int> grupamentoDo;
    for (const Campo &f : premios)
        grupamentoDo.insert(f.id, 0);
    for (const Campo &f : sinistros)
        grupamentoDo.insert(f.id, 1);
    QMap<QString, QHash<int, double>> somas[2];
    for (int i = 0; i < v.count(); ++i) {
        const int campo = v.value(i, 3).toInt();
        // Sums of fields not in force in the month are dropped.
        if (!grupamentoDo.contains(campo))
            continue;
        // Group and branch codes are uppercased and the region is kept as stored, so "g1", "r2",
        // "N" gives "G1|R2|N". The block loop builds its key the same way; the two must match.
        const QString chave = v.value(i, 0).toString().toUpper() + QLatin1Char('|') + v.value(i, 1).toString().toUpper()
                              + QLatin1Char('|') + v.value(i, 2).toString();
        // The SQL already sums per field, so += only merges rows whose codes differ just in letter
        // case.
        somas[grupamentoDo.value(campo)][chave][campo] += v.value(i, 4).toDouble();
    }
    // One zero per column, at the same index as the matching title.
    rel.totalPremios = QList<double>(premios.size(), 0.0);
    rel.totalSinistros = QList<double>(sinistros.size(), 0.0);
    // A block per key with premiums; the claims printed beside them are the
    // claims of that same key.
    const db::Rows blocos = c.select(
        QStringLiteral("SELECT DISTINCT V.graCodigo, V.ramCodigo, V.RegOperacao, R.ramNome, D.sppTipoNTA, D.sppDataInicio "
                       "FROM (ValoresSinPremProjetados V INNER JOIN RamosSeguros R ON R.ramCodigo = V.ramCodigo AND R.graCodigo = V.graCodigo) "
                       "LEFT JOIN SinPremProjetadosDataInicio D ON D.entCodigo = V.entCodigo AND D.mrfMesAno = V.mrfMesAno "
                       "AND D.graCodigo = V.graCodigo AND D.ramCodigo = V.ramCodigo "
                       "WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno "
                       "ORDER BY V.graCodigo, R.ramNome, V.ramCodigo, V.RegOperacao"),
        {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
         db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)});
    for (int i = 0; i < blocos.count(); ++i) {
        const QString chave = blocos.value(i, 0).toString().toUpper() + QLatin1Char('|')
                              + blocos.value(i, 1).toString().toUpper() + QLatin1Char('|') + blocos.value(i, 2).toString();
        // Only keys with at least one premium sum in force become blocks. A key that has only
        // claims is neither printed nor added to totalSinistros.
        if (!somas[0].contains(chave))
            continue;
        BlocoQ82 b;
        b.grupo = blocos.value(i, 0).toString();
        b.ramo = blocos.value(i, 1).toString();
        b.regiao = blocos.value(i, 2).toString();
        b.nomeRamo = blocos.value(i, 3).toString();
        b.tipoNTA = blocos.value(i, 4).toString();
        // Parsed from the first ten characters of the text. The date is null when the LEFT JOIN
        // found no start row.
        b.inicio = QDate::fromString(blocos.value(i, 5).toString().left(10), Qt::ISODate);
        for (int j = 0; j < premios.size(); ++j) {
            // A field with no stored sum for the key prints 0, and the total adds exactly the
            // value the block holds.
            b.premios << somas[0].value(chave).value(premios[j].id, 0.0);
            rel.totalPremios[j] += b.premios.last();
        }
        for (int j = 0; j < sinistros.size(); ++j) {
            b.sinistros << somas[1].value(chave).value(sinistros[j].id, 0.0);
            rel.totalSinistros[j] += b.sinistros.last();
        }
        rel.blocos << b;
    }
    return rel;
}

} // namespace qor::contabil
