/*
 * Serves the "mapas demonstrativos". Two static catalogues hold quadros per line and group
 * (ValoresMovRamos) and per reinsurance group (ValoresResMovGrupos). MontaListaQuadros filters
 * them to the ids in force and joins those ids into text. The descriptors and pickers feed the
 * field-row grids. CalculaTotaisMapas takes that id text back, picks the month's map quadros and
 * their fields, and sums ValoresMovRamos per line, group and field into one column per field. It
 * returns those columns with a formatted total row.
 */
#include "quadros/accounting/Mapas.h"

#include "framework/Global.h"

#include <QHash>
#include <QMap>

namespace qor::contabil {

namespace {

// Binds :entCodigo and :mrfMesAno, the company and month filter shared by the queries below.
db::ParamList chaveEmpresa(const QString &empresa, const QDate &mes)
{
    return {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
            db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)};
}

// Expects the code in column 0 and the name in column 1, so every SELECT passed here must keep
// that order.
QList<Item> itens(const db::Rows &r)
{
    QList<Item> out;
    for (int i = 0; i < r.count(); ++i)
        out.append(Item{r.value(i, 0).toString(), r.value(i, 1).toString()});
    return out;
}

// Each cell and total of the summary goes through this single two-decimal pattern.
QString numero(double v) { return FormataValor(v, QStringLiteral("#,##0.00")); }

} // namespace

const QList<QuadroMapa> &QuadrosDosMapas()
{
    // Display order comes from the quadrosVigentes given to MontaListaQuadros, not from this list.
    // The fourth value is the ajuda field, which several entries share.
    static const QList<QuadroMapa> q = {
        {16, QStringLiteral("Quadro 2 - Prêmios Ganhos"), QStringLiteral("Prêmios emitidos"), 2, false},
        {17, QStringLiteral("Quadro 3 - Provisões Técnicas"), QStringLiteral("Provisões não comprometidas"), 1, false},
        {18, QStringLiteral("Quadro 4 - Prêmios Não Ganhos"), QStringLiteral("Prêmios não ganhos"), 3, false},
        {372, QStringLiteral("Quadro 4 - Ativos de Resseguro"), QStringLiteral("Ativos de Resseguro"), 3, false},
        {19, QStringLiteral("Quadro 5 - Prêmios a Receber e Direitos Creditórios"), QStringLiteral("Prêmios a receber"), 4, false},
        {20, QStringLiteral("Quadro 6 - Sinistros Ocorridos"), QStringLiteral("Sinistros retidos"), 0, false},
        {21, QStringLiteral("Quadro 7 - Sinistros a Liquidar e Recuperações com Resseguros"), QStringLiteral("Sinistros a liquidar"), 6, false},
        {22, QStringLiteral("Quadro 8 - Custos de Aquisição"), QStringLiteral("Despesas de comercialização"), 7, false},
        {23, QStringLiteral("Quadro 9 - Desp. de Comerc.- Variação"), QStringLiteral("Variação de D.C."), 8, false},
        {24, QStringLiteral("Quadro 10 - Desp.de Comerc.- Difer. e Desc. Difer."), QStringLiteral("D.C. diferida e desc. diferidos"), 9, false},
        {25, QStringLiteral("Quadro 11 - Resultado Líquido de Prêmios Ganhos"), QStringLiteral("Resultado líquido de prêmios ganhos"), 10, false},
        {26, QStringLiteral("Quadro 13 - Importâncias Seguradas"), QStringLiteral("Importâncias seguradas"), 11, false},
        {45, QStringLiteral("Quadro 30 - Direitos Creditórios"), QStringLiteral("Direitos creditórios"), 12, false},
        {46, QStringLiteral("Quadro 31 - Provisões de Sinistros - IBNR"), QStringLiteral("Provisões de sinistro"), 13, false},
        {133, QStringLiteral("Quadro 51 - Movimentação de Resseguros - Repasse"), QStringLiteral("Mov. Financeira Resseguros Contratados"), 14, true},
        {318, QStringLiteral("Quadro 51A - Movimentação de Resseguros - Aceites"), QStringLiteral("Mov. Financeira Resseguros Aceites"), 14, true},
        {157, QStringLiteral("Quadro 52 - Limites de Retenção"), QStringLiteral("Limite de retenção"), 15, false},
        {158, QStringLiteral("Quadro 53 - Débitos com Seguros e Resseguros"), QStringLiteral("Débitos com seguros, cosseguros e resseguros"), 0, false},
        {206, QStringLiteral("Quadro 54 - Provisões de Benefícios Concedidos"), QStringLiteral("Provisoes Comprometidas"), 0, false},
        {321, QStringLiteral("Quadro 100 - Movimentação de Resseguros - Aceites"), QStringLiteral("Mov. Fin. Resseg. Rating"), 0, true},
    };
    return q;
}

// This catalogue is used only through the two-argument MontaListaQuadros; the one-argument form
// always uses QuadrosDosMapas.
const QList<QuadroMapa> &QuadrosDosMapasGrupos()
{
    static const QList<QuadroMapa> q = {
        {327, QStringLiteral("Quadro 2R - Prêmios Ganhos"), QStringLiteral("Prêmios Ganhos"), 1, false},
        {328, QStringLiteral("Quadro 3R - Provisões Técnicas"), QStringLiteral("Provisão de Resseguro"), 2, false},
        {373, QStringLiteral("Quadro 4R - Ativos de Retrocessão"), QStringLiteral("Ativos de Retrocessão"), 2, false},
        {374, QStringLiteral("Quadro 5R - Prêmios a Receber e Direitos Creditórios"),
         QStringLiteral("Prêmios a Receber e Direitos Creditórios"), 2, false},
        {329, QStringLiteral("Quadro 6R - Sinistros Ocorridos"), QStringLiteral("Sinistros Retidos"), 3, false},
        {330, QStringLiteral("Quadro 7R - Sinistros a Liquidar e Recuperações com Retrocessões"),
         QStringLiteral("Sinistros a liquidar"), 4, false},
        {375, QStringLiteral("Quadro 8R - Custos de Aquisição"), QStringLiteral("Custos de Aquisição"), 8, false},
        {332, QStringLiteral("Quadro 51R - Movimentação de Resseguros - Repasse"),
         QStringLiteral("Mov. Financeira Resseguros Contratados"), 5, true},
        {333, QStringLiteral("Quadro 51AR - Movimentação de Resseguros - Aceites"),
         QStringLiteral("Mov. Financeira Resseguros Aceites"), 6, true},
        {331, QStringLiteral("Quadro 52R - Limites de Retenção"), QStringLiteral("limite"), 7, false},
    };
    return q;
}

// Uses the per-line catalogue and then sets ajuda to 0 for quadro 20 in the result.
ListaQuadrosMapas MontaListaQuadros(const QStringList &quadrosVigentes)
{
    ListaQuadrosMapas r = MontaListaQuadros(quadrosVigentes, QuadrosDosMapas());
    // r.quadros holds copies, so the static catalogue itself is never changed.
    for (QuadroMapa &q : r.quadros)
        if (q.quaID == 20)
            q.ajuda = 0;
    return r;
}

ListaQuadrosMapas MontaListaQuadros(const QStringList &quadrosVigentes, const QList<QuadroMapa> &quadros)
{
    // QHash::insert replaces an existing key, so if the catalogue repeated an id, the last entry
    // would win.
    QHash<int, QuadroMapa> porId;
    for (const QuadroMapa &q : quadros)
        porId.insert(q.quaID, q);
    ListaQuadrosMapas r;
    QStringList ids;
    // The output follows quadrosVigentes: entries that are not integers or are absent from the
    // catalogue are dropped, and a repeated id appears twice. For example, {" 17", "x", "999",
    // "16"} gives quadros 17 and 16, and ids "17,16".
    for (const QString &t : quadrosVigentes) {
        bool ok = false;
        const int id = t.trimmed().toInt(&ok);
        if (!ok || !porId.contains(id))
            continue;
        r.quadros.append(porId.value(id));
        ids << QString::number(id);
    }
    // Ids are joined with commas and no spaces; the text is empty when nothing matched.
    r.ids = ids.join(QLatin1Char(','));
    return r;
}

DescritorQuadro DescritorMapa(int quaID)
{
    DescritorQuadro d;
    d.quaID = quaID;
    d.tabela = QStringLiteral("ValoresMovRamos");
    d.chavesExtras = {QStringLiteral("ramCodigo"), QStringLiteral("graCodigo")};
    // Only these per-line quadros get a numbered era, starting 2013-12-01; the rest have no eras.
    static const QList<int> numerados = {16, 17, 18, 372, 19, 20, 21};
    if (numerados.contains(quaID))
        d.eras = {EraQuadro{QDate(2013, 12, 1), quaID, true}};
    // Runs one query per key. Position 0 of extras is ramCodigo and position 1 is graCodigo,
    // following the chavesExtras order set above.
    d.camposExcluidos = [](db::Connection &c, const ChaveQuadro &k) {
        QSet<int> r;
        const db::Rows rows = c.select(QStringLiteral("SELECT RE.cmpId FROM RamosCamposExcluidos RE "
                                                      "WHERE RE.ramCodigo = :ramCodigo AND RE.graCodigo = :graCodigo"),
                                       {db::Param(QStringLiteral("ramCodigo"), db::FieldType::String, k.extras.value(0)),
                                        db::Param(QStringLiteral("graCodigo"), db::FieldType::String, k.extras.value(1))});
        for (int i = 0; i < rows.count(); ++i)
            r.insert(rows.value(i, 0).toInt());
        return r;
    };
    return d;
}

// Quadro 321 is available only in months 3, 6, 9 and 12; every other quadro is available in every
// month.
bool QuadroMapaDisponivel(int quaID, const QDate &mes) { return quaID != 321 || mes.month() % 3 == 0; }

// Rows are keyed by reinsurance group alone.
DescritorQuadro DescritorMapaGrupo(int quaID)
{
    DescritorQuadro d;
    d.quaID = quaID;
    d.tabela = QStringLiteral("ValoresResMovGrupos");
    d.chavesExtras = {QStringLiteral("grrCodigo")};
    // Same rule as the per-line maps: these group quadros get a numbered era from 2013-12-01, and
    // the others get none.
    static const QList<int> numerados = {327, 328, 373, 374, 329, 330, 375};
    if (numerados.contains(quaID))
        d.eras = {EraQuadro{QDate(2013, 12, 1), quaID, true}};
    return d;
}

namespace {
// Months on or before this date do not restrict reinsurance groups to the company's operation.
const QDate kUltimoMesSemGrupos(2008, 12, 1);
}

QList<Item> GruposResseguro(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Up to the cutoff, every group is listed by name whatever the company. After it, only groups
    // in the company's GruposOperacao for the month are listed, ordered by code.
    if (mes <= kUltimoMesSemGrupos)
        return itens(c.select(QStringLiteral("SELECT grrCodigo, grrNome FROM GruposResseguros ORDER BY grrNome")));
    return itens(c.select(QStringLiteral("SELECT G.grrCodigo, G.grrNome FROM GruposResseguros G INNER JOIN GruposOperacao O "
                                         "ON O.grrCodigo = G.grrCodigo WHERE O.entCodigo = :entCodigo "
                                         "AND O.mrfMesAno = :mrfMesAno ORDER BY G.grrCodigo"),
                          chaveEmpresa(empresa, mes)));
}

bool PodeAbrirMapasGrupos(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Up to the cutoff the window always opens; after it, at least one GruposOperacao row is
    // required for the company's month.
    if (mes <= kUltimoMesSemGrupos)
        return true;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM GruposOperacao WHERE entCodigo = :entCodigo "
                                   "AND mrfMesAno = :mrfMesAno"),
                    chaveEmpresa(empresa, mes))
               .toInt()
        > 0;
}

// Counts only operated lines whose validity covers the month, with both bounds inclusive.
int ContaRamosOperados(db::Connection &c, const QString &empresa, const QDate &mes)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM RamosSeguros R INNER JOIN RamosOperacao O ON R.ramCodigo = O.ramCodigo "
                                   "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno "
                                   "AND R.ramInicioVigencia <= :mrfMesAno AND R.ramFimVigencia >= :mrfMesAno"),
                    chaveEmpresa(empresa, mes))
        .toInt();
}

// A group is kept when the company operates any line matching it on both ramCodigo and graCodigo;
// line validity dates are applied in RamosDoGrupo and ContaRamosOperados, not here.
QList<Item> GruposDaEmpresa(db::Connection &c, const QString &empresa, const QDate &mes)
{
    return itens(c.select(
        QStringLiteral("SELECT DISTINCT G.graCodigo, G.graNome FROM GruposRamos G WHERE EXISTS (SELECT * FROM RamosOperacao O "
                       "INNER JOIN RamosSeguros R ON R.ramCodigo = O.ramCodigo AND R.graCodigo = O.graCodigo "
                       "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno AND O.graCodigo = G.graCodigo) "
                       "ORDER BY G.graNome"),
        chaveEmpresa(empresa, mes)));
}

// Lines of one group that the company operates and that are in force in the month, ordered by
// code.
QList<Item> RamosDoGrupo(db::Connection &c, const QString &empresa, const QDate &mes, const QString &grupo)
{
    db::ParamList p = chaveEmpresa(empresa, mes);
    p.append(db::Param(QStringLiteral("graCodigo"), db::FieldType::String, grupo));
    return itens(c.select(
        QStringLiteral("SELECT DISTINCT R.ramCodigo, R.ramNome FROM RamosSeguros R INNER JOIN RamosOperacao O "
                       "ON R.ramCodigo = O.ramCodigo AND R.graCodigo = O.graCodigo "
                       "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno AND R.graCodigo = :graCodigo "
                       "AND R.ramInicioVigencia <= :mrfMesAno AND R.ramFimVigencia >= :mrfMesAno ORDER BY R.ramCodigo"),
        p));
}

// Every line in force becomes a row and every field of each selected quadro becomes a column; a
// missing value counts as zero.
TotaisMapas CalculaTotaisMapas(db::Connection &c, const QString &empresa, const QDate &mes, int mercado,
                               const QString &ids)
{
    TotaisMapas t;
    // The list is the window's own text of ids; only integers reach the statement.
    QStringList lista;
    // Non-integer pieces are dropped, and the rest are rebuilt with QString::number; for example
    // "7, x,16" becomes "7, 16".
    for (const QString &s : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = s.trimmed().toInt(&ok);
        if (ok)
            lista << QString::number(id);
    }
    // With no usable id there is nothing to query, so an empty result is returned and an empty IN
    // () is never built.
    if (lista.isEmpty())
        return t;
    db::ParamList pm{db::Param(QStringLiteral("merCodigo"), db::FieldType::Integer, mercado),
                     db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)};
    // Keeps only quadros of the market that are in force in the month, named MAPAS DEMONSTRATIVOS
    // (case and trailing blanks ignored) and with a quaNum. Column order follows quaOrdem, not the
    // order of the ids.
    const db::Rows quadros = c.select(
        QStringLiteral("SELECT QR.quaID, QR.quaNum FROM Quadros QR INNER JOIN QuadrosMercado QRM ON (QR.quaID = QRM.quaID) "
                       "WHERE QRM.merCodigo = :merCodigo AND QRM.quaInicioVigencia <= :mrfMesAno AND QRM.quaFimVigencia >= :mrfMesAno "
                       "AND QR.quaID IN (%1) AND UCASE(RTrim(QR.quaNome)) = 'MAPAS DEMONSTRATIVOS' AND QR.quaNum IS NOT NULL "
                       "ORDER BY QR.quaOrdem")
            .arg(lista.join(QStringLiteral(", "))),
        pm);
    // With no matching quadro the result has no columns and no rows at all.
    if (quadros.isEmpty())
        return t;

    // Every line in force is a row, operated or not.
    const db::Rows ramos = c.select(QStringLiteral("SELECT R.ramCodigo, R.graCodigo, R.ramNome FROM RamosSeguros R "
                                                   "WHERE R.ramInicioVigencia <= :mrfMesAno AND R.ramFimVigencia >= :mrfMesAno "
                                                   "ORDER BY R.graCodigo, R.ramNome"),
                                    {db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)});
    // Codes are upper-cased on both sides, so case differences between tables do not split a
    // line's sums; operator[] creates the inner hash on first use.
    QMap<QString, QHash<int, double>> somas; // "ram|gra" -> field -> sum
    // Sums every field of the company's month regardless of quadro; the selected quadros' fields
    // are picked out later by cmpID.
    const db::Rows valores = c.select(QStringLiteral("SELECT ramCodigo, graCodigo, cmpID, SUM(vdrValor) FROM ValoresMovRamos "
                                                     "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                                     "GROUP BY ramCodigo, graCodigo, cmpID"),
                                      chaveEmpresa(empresa, mes));
    for (int i = 0; i < valores.count(); ++i)
        somas[valores.value(i, 0).toString().toUpper() + QLatin1Char('|') + valores.value(i, 1).toString().toUpper()]
            .insert(valores.value(i, 2).toInt(), valores.value(i, 3).toDouble());

    // colunas, t.cabecalhos and t.titulos grow together, one entry per field, and stay aligned by
    // index.
    QList<int> colunas;
    for (int q = 0; q < quadros.count(); ++q) {
        // The header is "Quadro " plus quaNum without its first character, repeated for each field
        // of that quadro.
        const QString num = quadros.value(q, 1).toString();
        const db::Rows campos = c.select(
            QStringLiteral("SELECT B.cmpID, B.cmpTitulo FROM bib_DefCampos B INNER JOIN VigenciaCampos VG ON VG.cmpID = B.cmpID "
                           "WHERE B.quaID = :quaID AND VG.vgcInicioVigencia <= :mrfMesAno AND VG.vgcFimVigencia >= :mrfMesAno "
                           "ORDER BY VG.cmpNumero, B.cmpID"),
            {db::Param(QStringLiteral("quaID"), db::FieldType::Integer, quadros.value(q, 0)),
             db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)});
        for (int i = 0; i < campos.count(); ++i) {
            colunas << campos.value(i, 0).toInt();
            t.cabecalhos << QStringLiteral("Quadro ") + num.mid(1);
            t.titulos << campos.value(i, 1).toString();
        }
    }
    // One running total per column, at the same index as colunas.
    QList<double> totais(colunas.size(), 0.0);
    for (int r = 0; r < ramos.count(); ++r) {
        t.rotulos << ramos.value(r, 1).toString() + QStringLiteral(" - ") + ramos.value(r, 2).toString();
        // A line with no stored values gets an empty hash and still appears, showing zeros; its
        // label is "group - name".
        const QHash<int, double> linha = somas.value(ramos.value(r, 0).toString().toUpper() + QLatin1Char('|')
                                                     + ramos.value(r, 1).toString().toUpper());
        QStringList textos;
        for (int i = 0; i < colunas.size(); ++i) {
            // A field with no sum counts as 0.0. For example, with one line at 100 and another at
            // 50 in a column, that column's total is 150.
            const double v = linha.value(colunas[i], 0.0);
            totais[i] += v;
            textos << numero(v);
        }
        t.valores << textos;
    }
    // Totals are formatted only after every row has been added.
    for (double v : totais)
        t.totais << numero(v);
    return t;
}

} // namespace qor::contabil
