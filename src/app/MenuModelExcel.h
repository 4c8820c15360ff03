#pragma once
// "Exportar para Excel" of the Reports menu: the accounts of one quadro of
// the selected company and month (every field in force, with its value or
// empty) written to a workbook.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qor::db {
class Connection;
}

namespace qor::menu {

struct LinhaExcel {
    QString titulo;   // cmpTitulo
    QVariant valor;   // vdrValor, Null when the month has no value
};

// The quadros the export knows (34, 35, 36, 40, 41, 311, 338 and 363).
bool QuadroExportavelExcel(int quaId);
// "Quadro: Q22A - Balanço Patrimonial - Ativo" and the like; empty for others.
QString TituloQuadroExcel(int quaId);

// The fields in force for the month with the month's values, by field
// number. Errors of the data-access layer pass.
QList<LinhaExcel> DadosExportacaoExcel(db::Connection &conexao, const QString &empresa,
                                       const QDate &mes, int quaId);

// Writes the workbook: sheet "Plan1"; A1 "Empresa: <code> - <name>", A2
// "Mês de referencia: <mm/yyyy>", A3 the quadro's title, A5/B5 the column
// titles (bold, centred), from row 6 the title and the value ("0.00", right
// aligned, an empty value as 0.00). False when the file could not be
// written.
bool GravaPlanilhaExcel(const QString &arquivo, const QString &codigoEmpresa,
                        const QString &nomeEmpresa, const QString &mesAno, int quaId,
                        const QList<LinhaExcel> &linhas);

} // namespace qor::menu
