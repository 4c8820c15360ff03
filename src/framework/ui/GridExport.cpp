/*
 * Turns an ExportTable into tab-separated clipboard text, a one-sheet .xlsx through the workbook
 * writer, or an HTML 3.2 page. exportToExcel fills the clipboard, writes a time-stamped workbook
 * in the temporary folder and opens it. exportToHtml asks for a file name unless the test override
 * is set. Three file-level globals, shared by every grid, hold the test hooks and the last
 * workbook path.
 */
#include "framework/ui/GridExport.h"
#include "framework/ui/QorContext.h"
#include "platform/Workbook.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>


namespace qor::gridexport {

namespace {
QString g_htmlOverride;
bool g_openWorkbooks = true;
QString g_lastWorkbook;

const QString kTab = QStringLiteral("\t");
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

void setHtmlFileNameOverride(const QString &path) { g_htmlOverride = path; }
void setOpenWorkbooks(bool open) { g_openWorkbooks = open; }
QString lastWorkbookPath() { return g_lastWorkbook; }

// ---------------------------------------------------------------------------
// Clipboard
// ---------------------------------------------------------------------------
QString clipboardText(const ExportTable &t)
{
    QString out;
    for (const QString &h : t.headers)
        out += h + kTab;
    out += kCrLf;
    for (const QStringList &row : t.rows) {
        // The loop runs over the header count, not the row length. A short row gets empty cells
        // and extra cells are dropped, so every line has the same number of tabs.
        for (int c = 0; c < t.headers.size(); ++c)
            out += row.value(c) + kTab;
        out += kCrLf;
    }
    return out;
}

void copyToClipboard(const QString &text)
{
    if (QClipboard *cb = QApplication::clipboard())
        cb->setText(text);
}

// ---------------------------------------------------------------------------
// Workbook
// ---------------------------------------------------------------------------
namespace {

// A number in the Brazilian notation ("-1.234,56", "12", "0,5"). Texts with a
// leading zero ("007") stay text, as codes do.
bool leNumero(const QString &s, double *v)
{
    // A value is either grouped thousands with dots (1.234.567) or plain digits, then an optional
    // comma and decimals. A mixed form such as 1234.567 fails the match.
    static const QRegularExpression re(
        QStringLiteral("^-?(?:\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,\\d+)?$"));
    const QString t = s.trimmed();
    if (t.isEmpty() || !re.match(t).hasMatch())
        return false;
    const QString digits = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
    // Leading-zero rule: "007" and "-012" stay text. "0", "0,5" and "-0,25" pass because a lone
    // zero, or a zero followed by the comma, is allowed; "0.123" stays text.
    if (digits.size() > 1 && digits.startsWith(QLatin1Char('0')) && digits.at(1) != QLatin1Char(','))
        return false;
    QString c = t;
    c.remove(QLatin1Char('.'));
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *v = c.toDouble(&ok);
    return ok;
}

} // namespace

bool writeXlsx(const QString &path, const ExportTable &t, const QString &title, QString *error)
{
    xlsx::Workbook wb(path);
    xlsx::CellFormat header;
    header.background = 0xC0C0C0;
    header.bold = true;
    header.fontSize = 11;
    header.builtInNumberFormat = 49; // "@", text
    header.align = xlsx::CellFormat::Align::Center;
    xlsx::CellFormat text;
    text.builtInNumberFormat = 49;

    // With a title, the header moves to row 1 and the data starts on row 2 (zero-based); without
    // one, data starts on row 1.
    int headerRow = 0;
    if (!title.isEmpty()) {
        wb.writeText(0, 0, title);
        headerRow = 1;
    }

    const int ncols = t.headers.size();
    QList<int> widths(ncols, 0);
    // The width counts the longest line of a cell, so a multi-line text sizes its column by that
    // line, not by its total length.
    auto grow = [&](int c, const QString &s) {
        int longest = 0;
        for (const QString &line : s.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            longest = qMax(longest, int(line.size()));
        widths[c] = qMax(widths[c], longest);
    };

    for (int c = 0; c < ncols; ++c) {
        wb.writeText(headerRow, c, t.headers.at(c), &header);
        grow(c, t.headers.at(c));
    }
    for (int r = 0; r < t.rows.size(); ++r) {
        const QStringList &row = t.rows.at(r);
        const int sheetRow = headerRow + 1 + r;
        for (int c = 0; c < ncols; ++c) {
            const QString v = row.value(c);
            grow(c, v);
            if (v.isEmpty())
                continue;
            // value(c, false) lets textColumns be shorter than headers; a column with no entry is
            // not a text column.
            const bool isText = t.textColumns.value(c, false);
            double num = 0;
            // Text columns always get text in the text format, so codes such as 00123 keep their
            // zeros. Elsewhere, a value that is not a number is written with no format.
            if (!isText && leNumero(v, &num))
                wb.writeNumber(sheetRow, c, num);
            else
                wb.writeText(sheetRow, c, v, isText ? &text : nullptr);
        }
    }
    for (int c = 0; c < ncols; ++c) {
        // Example: a longest text of 10 characters gives 10 × 1.1 + 2 = 13. Results are clamped
        // between 4 and 100.
        const double w = qBound(4.0, widths.at(c) * 1.1 + 2.0, 100.0);
        wb.setColumn(c, w, t.textColumns.value(c, false) ? &text : nullptr);
    }
    return wb.save(error);
}

// ---------------------------------------------------------------------------
// HTML page
// ---------------------------------------------------------------------------
QStringList htmlLines(const QString &pageTitle, const ExportTable &t)
{
    auto esc = [](const QString &s) { return s.toHtmlEscaped(); };
    QStringList l;
    l << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>")
             + esc(pageTitle) + QStringLiteral("</TITLE>");
    l << QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">");
    l << QStringLiteral("<STYLE><!-- .Band{font-family: MS Sans Serif; font-size: 8pt; color: "
                        "#000000} .Header{font-family: MS Sans Serif; font-size: 8pt; color: "
                        "#000000}");
    l << QStringLiteral(".Footer{font-family: MS Sans Serif; font-size: 8pt; color: #000000} "
                        ".RowFooter{font-family: MS Sans Serif; font-size: 8pt; color: #000000} "
                        ".Group{font-family: MS Sans Serif; font-size: 8pt; color: #000000} "
                        "--></STYLE>");
    l << QStringLiteral("</HEAD><BODY BGCOLOR=#C0C0C0><TABLE BORDER=1 CELLSPACING=0 "
                        "CELLPADDING=1 BGCOLOR=#C0C0C0><TR><TD><TABLE BORDER=1 CELLSPACING=0 "
                        "CELLPADDING=1 BGCOLOR=#C0C0C0>");
    l << QStringLiteral("<tr class=\"Header\" bgcolor=#D4D0C8>");
    for (const QString &h : t.headers)
        l << QStringLiteral("<td align=\"left\">") + esc(h) + QStringLiteral("</td>");
    l << QStringLiteral("</tr>");
    for (const QStringList &row : t.rows) {
        l << QStringLiteral("<tr>");
        // As in the clipboard text, there is one cell per header, and missing cells are empty.
        for (int c = 0; c < t.headers.size(); ++c)
            l << QStringLiteral("<td align=\"left\" bgcolor=#FFFFFF><font Cleaned=\"font-family: MS "
                                "Sans Serif; font-size: 8pt; color: #000000\">")
                     + esc(row.value(c)) + QStringLiteral("</td>");
        l << QStringLiteral("</tr>");
    }
    l << QStringLiteral("</TABLE></TD></TR></TABLE></BODY></HTML>");
    return l;
}

bool writeHtml(const QString &path, const QString &pageTitle, const ExportTable &t, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString());
        return false;
    }
    QByteArray data;
    for (const QString &line : htmlLines(pageTitle, t))
        data += line.toUtf8() + "\r\n";
    f.write(data);
    if (!f.commit()) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

QString htmlFileName(const QString &chosen)
{
    // Only a missing suffix is completed: "relatorio" becomes "relatorio.html", while
    // "relatorio.txt" and "a.htm" are kept as given.
    if (QFileInfo(chosen).suffix().isEmpty())
        return chosen + QStringLiteral(".html");
    return chosen;
}

// ---------------------------------------------------------------------------
// Interactive commands
// ---------------------------------------------------------------------------
void exportToExcel(QWidget *parent, const ExportTable &t, const QString &title)
{
    Q_UNUSED(parent);
    if (t.headers.isEmpty())
        return;
    // The clipboard is filled before the workbook is written, so it holds the table even when
    // writing fails.
    copyToClipboard(clipboardText(t));
    QString dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // Milliseconds in the name keep two exports made in the same second from sharing a file.
    const QString path = QDir(dir).filePath(
        QStringLiteral("Planilha_%1.xlsx")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"))));
    QString err;
    if (!writeXlsx(path, t, title, &err)) {
        showError(err);
        return;
    }
    g_lastWorkbook = path;
    // When the desktop cannot open the file, the user is told where it was saved. With
    // setOpenWorkbooks(false), the file is neither opened nor reported, only remembered in
    // g_lastWorkbook.
    if (g_openWorkbooks && !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        showInformation(QStringLiteral("A planilha foi gravada em %1.").arg(path));
}

void exportToHtml(QWidget *parent, const QString &pageTitle, const ExportTable &t)
{
    if (t.headers.isEmpty())
        return;
    QString chosen = g_htmlOverride;
    // The test override "-" ends the command as a cancelled dialog would.
    if (chosen == QLatin1String("-"))
        return;
    if (chosen.isEmpty()) {
        chosen = QFileDialog::getSaveFileName(
            parent, QStringLiteral("Arquivo destino"), QString(),
            QStringLiteral("Páginas de Internet (*.htm *.html);;Todos os arquivos (*)"));
        if (chosen.isEmpty())
            return;
    }
    QString err;
    if (!writeHtml(htmlFileName(chosen), pageTitle, t, &err))
        showError(err);
}

} // namespace qor::gridexport
