/*
 * Reads and writes one MapasVigencia row per key (company, month, line, group, field) for either
 * of two band layouts, building its column lists from the layout's bands so that each layout
 * touches only its own columns. `faixa` derives each band's column and edit names from a suffix,
 * and the two layouts are built once as function statics. `parametros` and `kWhereChave` bind and
 * match the same five key names, so reading, counting, updating and inserting all address the same
 * row. The file also counts the lines of business operated in force and lists the map fields in
 * force for the month.
 */
#include "quadros/accounting/MapasVigencia.h"

#include "framework/Global.h"
#include "framework/QuadroCampos.h"

#include <optional>

namespace qor::contabil {

namespace {

// Builds a band from a suffix: the value columns are "Mes"/"Anterior" plus the suffix, and the
// edits use `sufixoEdit` and `sufixoTotal` when given, else the same suffix. For example, "1a12"
// gives columns Mes1a12 and Anterior1a12 and edits txtMes1a12, txtAnterior1a12 and txtTotal1a12.
// The "1203" band gives columns Mes1203 and Anterior1203 but edits txtMes12, txtAnterior12 and
// txtTotal12.
FaixaVigencia faixa(const char *rotulo, const QString &sufixo, const char *dicaProvisao, const char *dicaDocumentos,
                    const QString &sufixoEdit = {}, const QString &sufixoTotal = {})
{
    const QString e = sufixoEdit.isEmpty() ? sufixo : sufixoEdit;
    const QString t = sufixoTotal.isEmpty() ? sufixo : sufixoTotal;
    return FaixaVigencia{QString::fromUtf8(rotulo),
                         QStringLiteral("Mes") + sufixo,
                         QStringLiteral("Anterior") + sufixo,
                         QStringLiteral("txtMes") + e,
                         QStringLiteral("txtAnterior") + e,
                         QStringLiteral("txtTotal") + t,
                         QString::fromUtf8(dicaProvisao),
                         QString::fromUtf8(dicaDocumentos)};
}

// The five key parameters, whose names match the placeholders of kWhereChave. The insert's VALUES
// list reuses them, so a name changed here must also change there.
db::ParamList parametros(const ChaveMapaVigencia &k)
{
    return {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, k.empresa),
            db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, k.mes),
            db::Param(QStringLiteral("ramCodigo"), db::FieldType::String, k.ramo),
            db::Param(QStringLiteral("graCodigo"), db::FieldType::String, k.grupo),
            db::Param(QStringLiteral("cmpID"), db::FieldType::Integer, k.cmpID)};
}

const QString kWhereChave = QStringLiteral("entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND ramCodigo = :ramCodigo "
                                           "AND graCodigo = :graCodigo AND cmpID = :cmpID");

// Sums a band list, counting Null as zero. For example, [5, Null, 2.5] gives 7.5.
double soma(const QList<QVariant> &l)
{
    double s = 0;
    for (const QVariant &v : l)
        s += v.isNull() ? 0 : v.toDouble();
    return s;
}

} // namespace

const LayoutMapasVigencia &LayoutQuatroFaixas()
{
    // Four bands, and a value edit width of 10 characters (the last field).
    static const LayoutMapasVigencia l{
        211,
        {faixa("até 1 mês", QStringLiteral("1"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, com até 1 mês de vigência.",
               "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham até 1 mês de vigência"),
         faixa("Maior que 1 e menor que 12 meses", QStringLiteral("1a12"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, com vigência maior que 1 e menor que 12 meses.",
               "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham vigência maior que 1 e menor que 12 meses"),
         faixa("12 meses", QStringLiteral("12"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, com 12 meses de vigência.",
               "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham 12 meses de vigência"),
         faixa("Maior que 12 meses", QStringLiteral("Maior12"),
               "Valor total de provisão, calculada com base nas apólices vigentes no mês de emissão, com vigência maior que 12 meses.",
               "Valor total dos documentos emitidos no mês para ramo selecionado, cujos riscos originais tenham vigência maior que 12 meses")},
        10};
    return l;
}

const LayoutMapasVigencia &LayoutOitoFaixas()
{
    // Eight bands, and a value edit width of 40 characters.
    static const LayoutMapasVigencia l{
        241,
        {faixa("até 1 mês ( com risco expirado até o fim do mês)", QStringLiteral("1Risco"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, com riscos expirados até o fim do mês.",
               "Valor total dos documentos emitidos no mês para o ramo selecionado, referente a rsiscos expirados até o fim do mês e cujos riscos originais tenham 1 mês de vigência."),
         faixa("até 1 mês ( com risco não expirado até o fim do mês)", QStringLiteral("1NaoRisco"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, com riscos não expirados até o fim do mês.",
               "Valor total dos doucmentos emitidos no mês para o ramo selecionado, referentes a riscos não expirados no fim do mês e cujos riscos tenham até 1 mês de vigência."),
         faixa("Maior que 1 e menor que 6 meses", QStringLiteral("1a6"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, com vigência maior que 1 e menor que 6 meses.",
               "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham vigência maior que 1 e menor que 6 meses"),
         faixa("Maior que 6 e menor que 12 meses", QStringLiteral("6a12"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, com vigência maior que 6 e menor que 12 meses.",
               "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham vigência maior que 6 e menor que 12 meses "),
         // The columns of this band carry the layout's year; its edits do not.
         faixa("12 meses", QStringLiteral("1203"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, com 12 meses de vigência.",
               "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham 12 meses de vigência",
               QStringLiteral("12"), QStringLiteral("12")),
         faixa("Maior que 12 e menor que 24 meses", QStringLiteral("12a24"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, com vigência maior que 12 e menor que 24 meses.",
               "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham vigência maior que 12 e menor que 24 meses"),
         faixa("24 Meses", QStringLiteral("24"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, com 24 meses de vigência.",
               "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham 24 meses de vigência"),
         faixa("Maior que 24 meses", QStringLiteral("Maior24"),
               "Valor total da provisão, calculada com base nas apólices vigentes no mês de emissão, maior que 24 meses de vigência. ",
               "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham vigência maior 24 meses")},
        40};
    return l;
}

// Counts rows of the join, one per operated line in force. With `mesmoGrupo`, an operated row
// whose group differs from the line's own group is not counted.
int ContaRamosVigencia(db::Connection &c, const QString &empresa, const QDate &mes, bool mesmoGrupo)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM RamosSeguros R INNER JOIN RamosOperacao V ON R.ramCodigo = V.ramCodigo%1 "
                                   "WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno "
                                   "AND R.ramInicioVigencia <= :mrfMesAno AND R.ramFimVigencia >= :mrfMesAno")
                        .arg(mesmoGrupo ? QStringLiteral(" AND R.graCodigo = V.graCodigo") : QString()),
                    {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
                     db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)})
        .toInt();
}

QList<Item> CamposMapasVigencia(db::Connection &c, const QDate &mes)
{
    // DISTINCT keeps one row per field and title. ORDER BY 2 sorts by the chosen title. A field is
    // listed only when some VigenciaCampos range covers the month.
    const db::Rows r = c.select(
        QStringLiteral("SELECT DISTINCT C.cmpID, COALESCE(C.cmvTitulo, D.cmpTitulo) AS Titulo FROM camposMapasVigencia C "
                       "LEFT JOIN bib_DefCampos D ON D.cmpID = C.cmpID "
                       "WHERE EXISTS (SELECT * FROM VigenciaCampos V WHERE V.cmpID = C.cmpID "
                       "AND V.vgcInicioVigencia <= :mes AND V.vgcFimVigencia >= :mes) ORDER BY 2"),
        {db::Param(QStringLiteral("mes"), db::FieldType::Date, mes)});
    QList<Item> l;
    for (int i = 0; i < r.count(); ++i)
        l.append(Item{r.value(i, 0).toString(), r.value(i, 1).toString()});
    return l;
}

// A band index past the lists reads as an empty QVariant, which is Null, so it contributes 0.
double ValoresMapaVigencia::totalFaixa(int faixa) const
{
    const QVariant m = mes.value(faixa), a = anterior.value(faixa);
    return (m.isNull() ? 0 : m.toDouble()) + (a.isNull() ? 0 : a.toDouble());
}

double ValoresMapaVigencia::totalMes() const { return soma(mes); }

double ValoresMapaVigencia::totalAnterior() const { return soma(anterior); }

// The SELECT lists the columns in band order, Mes then Anterior. So band i is read from columns
// 2*i and 2*i+1 of the first row.
ValoresMapaVigencia LeMapaVigencia(db::Connection &c, const LayoutMapasVigencia &layout, const ChaveMapaVigencia &k)
{
    QStringList colunas;
    for (const FaixaVigencia &f : layout.faixas)
        colunas << f.colunaMes << f.colunaAnterior;
    const db::Rows r = c.select(QStringLiteral("SELECT %1 FROM MapasVigencia WHERE %2")
                                    .arg(colunas.join(QStringLiteral(", ")), kWhereChave),
                                parametros(k));
    ValoresMapaVigencia v;
    // With no stored row, every band is Null. Either way, both lists get exactly one entry per
    // band, so the total methods can index them by band.
    v.existe = r.count() > 0;
    for (int i = 0; i < layout.faixas.size(); ++i) {
        // Stored numbers are normalised to double. Null stays Null, so an empty cell is not shown
        // as 0.
        auto numero = [](const QVariant &x) { return x.isNull() ? QVariant() : QVariant(x.toDouble()); };
        v.mes << (v.existe ? numero(r.value(0, 2 * i)) : QVariant());
        v.anterior << (v.existe ? numero(r.value(0, 2 * i + 1)) : QVariant());
    }
    return v;
}

void GravaMapaVigencia(db::Connection &c, const LayoutMapasVigencia &layout, const ChaveMapaVigencia &k,
                       const ValoresMapaVigencia &v)
{
    // Checked before any statement runs, so an incomplete key writes nothing. A cmpID of 0 counts
    // as no field chosen.
    if (k.ramo.isEmpty() || k.grupo.isEmpty() || k.cmpID == 0)
        throw EQorError(QStringLiteral("Selecione o grupo, o ramo e o campo do mapa; nada foi gravado."));
    // Each value is bound under its own column name (for example :Mes1), appended after the key
    // parameters. The same list serves both the UPDATE and the INSERT.
    db::ParamList p = parametros(k);
    QStringList colunas, marcadores, atribuicoes;
    bool algum = false;
    for (int i = 0; i < layout.faixas.size(); ++i) {
        const FaixaVigencia &f = layout.faixas[i];
        for (const auto &[coluna, valor] : {std::pair{f.colunaMes, v.mes.value(i)}, std::pair{f.colunaAnterior, v.anterior.value(i)}}) {
            colunas << coluna;
            marcadores << QLatin1Char(':') + coluna;
            atribuicoes << coluna + QStringLiteral(" = :") + coluna;
            p.append(db::Param(coluna, db::FieldType::Float, valor.isNull() ? QVariant() : QVariant(valor.toDouble())));
            // Records whether any band has a value. This decides whether a missing row is
            // inserted.
            algum = algum || !valor.isNull();
        }
    }
    try {
        // A transaction is opened only when the caller has none. When the caller already holds
        // one, committing is left to the caller.
        std::optional<db::Transaction> t;
        if (!c.inTransaction())
            t.emplace(c);
        // The month is checked inside the transaction, before the existence test and any write.
        ExigeMesAberto(c, k.empresa, k.mes);
        const bool existe = c.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasVigencia WHERE %1").arg(kWhereChave),
                                     parametros(k)).toInt() > 0;
        // An existing row is updated even when every value is empty, so its values are cleared but
        // the row stays. A missing row with every value empty is not inserted.
        if (existe)
            c.execute(QStringLiteral("UPDATE MapasVigencia SET %1 WHERE %2").arg(atribuicoes.join(QStringLiteral(", ")), kWhereChave), p);
        else if (algum)
            c.execute(QStringLiteral("INSERT INTO MapasVigencia (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, %1) "
                                     "VALUES (:entCodigo, :mrfMesAno, :ramCodigo, :graCodigo, :cmpID, %2)")
                          .arg(colunas.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", "))),
                      p);
        if (t)
            t->commit();
    } catch (const EQorError &) {
        throw;
    } catch (const std::exception &e) {
        throw EQorError(QStringLiteral("Não foi possível gravar os valores do quadro; nenhuma alteração foi gravada.\n")
                        + TextoErro(e));
    }
}

} // namespace qor::contabil
