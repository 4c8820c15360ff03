#pragma once
// The copy and export commands shared by the program's grids (the string grid
// with check cells and the data grid): tab-separated text for the clipboard,
// an .xlsx workbook and an HTML page. A grid gathers its visible columns and
// rows into an ExportTable and calls these.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace qor::gridexport {

struct ExportTable {
    QStringList headers;          // captions of the visible columns, in order
    QList<bool> textColumns;      // per column: a text field (whole column "@"); may be shorter
    QList<QStringList> rows;      // cell texts, one list per row, one text per column
};

// Every value (header included) followed by a tab, every line by CR LF.
QString clipboardText(const ExportTable &t);
// Replaces the clipboard's text.
void copyToClipboard(const QString &text);

// Workbook with one sheet: the title (when not empty) in A1 and the header on
// the next row, header cells silver, bold, size 11, text format, centred;
// whole-column text format for the text columns; values that read as numbers
// in the Brazilian notation (outside text columns) become numbers, everything
// else text. Column widths fit the texts. False with *error on failure.
bool writeXlsx(const QString &path, const ExportTable &t, const QString &title,
               QString *error = nullptr);

// The lines of the HTML page (without line ends); the title is the grid's name.
// Captions and cell texts are HTML-escaped and the page declares UTF-8.
QStringList htmlLines(const QString &pageTitle, const ExportTable &t);
// Writes the lines with CR LF after every line, in UTF-8, replacing the file.
bool writeHtml(const QString &path, const QString &pageTitle, const ExportTable &t,
               QString *error = nullptr);
// ".html" appended when the name has no extension.
QString htmlFileName(const QString &chosen);

// Interactive commands used by the grids' popup menus.
// Copies the table to the clipboard, writes a workbook in a temporary folder
// and opens it with the desktop's spreadsheet program. Failures are shown.
void exportToExcel(QWidget *parent, const ExportTable &t, const QString &title = QString());
// Asks for the file ("Arquivo destino") and writes the page. Failures are shown.
void exportToHtml(QWidget *parent, const QString &pageTitle, const ExportTable &t);

// Captions of the popup entries.
inline constexpr const char *kMenuCopiar = "Copiar para o clipboard";
inline constexpr const char *kMenuExcel = "Exportar para Excel";
inline constexpr const char *kMenuExcelStringGrid = "Exportar para Excell";
inline constexpr const char *kMenuHtml = "Exportar para HTML";

// For tests: the file dialog is skipped and this name used instead (empty:
// ask the user; "-": behave as cancelled).
void setHtmlFileNameOverride(const QString &path);
// For tests: the workbook is written but not opened; the last path is kept.
void setOpenWorkbooks(bool open);
QString lastWorkbookPath();

} // namespace qor::gridexport
