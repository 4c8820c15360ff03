/*
 * Builds the "Exportar para Excel" output for one quadro. TituloQuadroExcel maps a quadro id to
 * the sheet's title line, and QuadroExportavelExcel treats any id with a non-empty title as
 * exportable, so that switch is the one list of supported quadros. DadosExportacaoExcel reads each
 * field in force for the month together with the company's stored value. GravaPlanilhaExcel lays
 * those rows out under a three-line header. The caller reads the rows first and then hands them to
 * the writer, along with the same quadro id so that the title line matches the data.
 */
#include "app/MenuModelExcel.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "platform/Workbook.h"


namespace qor::menu {

bool QuadroExportavelExcel(int quaId)
{
    // Adding a case to TituloQuadroExcel is enough to make a new quadro exportable, because there
    // is no separate id list to keep in step.
    return !TituloQuadroExcel(quaId).isEmpty();
}

QString TituloQuadroExcel(int quaId)
{
    switch (quaId) {
    case 34: return QStringLiteral("Quadro: Q22A - Balanço Patrimonial - Ativo");
    case 35: return QStringLiteral("Quadro: Q22P - Balanço Patrimonial - Passivo");
    case 36: return QStringLiteral("Quadro: Q23 - Demonstração - Resultado no Período");
    case 40: return QStringLiteral("Quadro: Q27 - Demonstração - Margem de Solvência");
    case 41: return QStringLiteral("Quadro: Q28 - Demonstração - Patrimônio Líquido Ajustado");
    case 311: return QStringLiteral("Quadro: Q23R - Demonstração - Resultado no Período - Resseguros");
    case 338: return QStringLiteral("Quadro: Q25B - Demonstração - Fluxos de Caixa");
    case 363:
        return QStringLiteral("Quadro: Q90 - Capital Adicional baseado nos Riscos de Crédito - Parcela 2 (CACred2)");
    default: return QString();
    }
}

QList<LinhaExcel> DadosExportacaoExcel(db::Connection &conexao, const QString &empresa,
                                       const QDate &mes, int quaId)
{
    // The company, month and quadro are bound, never pasted into the text.
    QString sql;
    // Quadro 363 reads ValoresCACred2 and also requires the quadro's own validity window in
    // QuadrosMercado to cover the month. Every other id reads ValoresBalanDemon, restricted to
    // valSituPlano 'N'. Both queries return cmpTitulo and vdrValor, the only two columns the loop
    // below reads.
    if (quaId == 363) {
        sql = QStringLiteral(
            "SELECT bib_defCampos.cmpID, bib_defCampos.cmpNome, bib_defCampos.cmpTitulo, "
            "VigenciaCampos.cmpNumero, bib_defCampos.cmpFormatacao, bib_defCampos.cmpObrigatorio, "
            "bib_defCampos.cmpHelpText, S.vdrValor "
            "FROM (VigenciaCampos INNER JOIN (bib_defCampos LEFT JOIN "
            "(SELECT cmpID, vdrValor FROM ValoresCACred2 WHERE entCodigo = :Empresa AND mrfMesAno = :MesAno) AS S "
            "ON bib_defCampos.cmpID = S.cmpID) ON bib_defCampos.cmpID = VigenciaCampos.cmpID) "
            "WHERE EXISTS (SELECT * FROM QuadrosMercado AS QM INNER JOIN bib_DefCampos AS B ON (QM.quaID = B.quaID) "
            "WHERE QM.quaID = :QuaId AND QM.quaInicioVigencia <= :MesAno AND QM.quaFimVigencia >= :MesAno "
            "AND bib_DefCampos.cmpId = B.cmpID) "
            "AND VigenciaCampos.vgcInicioVigencia <= :MesAno AND VigenciaCampos.vgcFimVigencia >= :MesAno "
            "AND bib_defCampos.quaID = :QuaId ORDER BY VigenciaCampos.cmpNumero");
    } else {
        // The LEFT JOIN keeps every field in force even when the company has no stored value, so
        // such a row still appears with a Null S.vdrValor. Ordering by cmpNumero fixes the row
        // order on the sheet.
        sql = QStringLiteral(
            "SELECT bib_defCampos.cmpTitulo, S.vdrValor "
            "FROM (VigenciaCampos INNER JOIN (bib_defCampos LEFT JOIN "
            "(SELECT cmpID, vdrValor FROM ValoresBalanDemon WHERE entCodigo = :Empresa AND mrfMesAno = :MesAno "
            "AND valSituPlano = 'N') AS S ON bib_defCampos.cmpID = S.cmpID) "
            "ON bib_defCampos.cmpID = VigenciaCampos.cmpID) "
            "WHERE VigenciaCampos.vgcInicioVigencia <= :MesAno AND VigenciaCampos.vgcFimVigencia >= :MesAno "
            "AND bib_defCampos.quaID = :QuaId ORDER BY VigenciaCampos.cmpNumero");
    }
    db::Query q(&conexao);
    q.setSql(sql);
    // Both query texts use :Empresa, :MesAno and :QuaId, so the same three bindings serve either
    // branch.
    SetaParametroADO(q, QStringLiteral("Empresa"), empresa, db::FieldType::String);
    SetaParametroADO(q, QStringLiteral("MesAno"), mes, db::FieldType::Date);
    SetaParametroADO(q, QStringLiteral("QuaId"), quaId, db::FieldType::Integer);
    q.open();
    QList<LinhaExcel> r;
    // Columns are read by name, so their position in the SELECT does not matter.
    for (q.first(); !q.eof(); q.next())
        r << LinhaExcel{q.field(QStringLiteral("cmpTitulo")).asString(),
                        q.field(QStringLiteral("vdrValor")).value()};
    q.close();
    return r;
}

bool GravaPlanilhaExcel(const QString &arquivo, const QString &codigoEmpresa,
                        const QString &nomeEmpresa, const QString &mesAno, int quaId,
                        const QList<LinhaExcel> &linhas)
{
    // Rows and columns are zero-based here: (0, 0) is A1, row 4 is sheet row 5, and the data
    // starts on sheet row 6.
    xlsx::Workbook wb(arquivo, QStringLiteral("Plan1"));
    xlsx::CellFormat titulo;
    titulo.bold = true;
    titulo.align = xlsx::CellFormat::Align::Center;
    xlsx::CellFormat valor;
    valor.numberFormat = QStringLiteral("0.00");
    valor.align = xlsx::CellFormat::Align::Right;

    wb.writeText(0, 0, QStringLiteral("Empresa: ") + codigoEmpresa + QStringLiteral(" - ") + nomeEmpresa);
    wb.writeText(1, 0, QStringLiteral("Mês de referencia: ") + mesAno);
    // For an id outside the switch this cell stays empty.
    wb.writeText(2, 0, TituloQuadroExcel(quaId));
    wb.setColumn(0, 86);
    wb.setColumn(1, 12);
    wb.writeText(4, 0, QStringLiteral("Nome da Conta"), &titulo);
    wb.writeText(4, 1, QStringLiteral("Societária"), &titulo);
    int row = 5;
    for (const LinhaExcel &l : linhas) {
        wb.writeText(row, 0, l.titulo);
        // A Null value, meaning the month has no stored value for the field, is written as 0.0 so
        // the cell still carries the "0.00" format.
        wb.writeNumber(row, 1, l.valor.isNull() ? 0.0 : l.valor.toDouble(), &valor);
        ++row;
    }
    // Only the outcome of the save is reported to the caller.
    return wb.save();
}

} // namespace qor::menu
