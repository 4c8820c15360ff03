/*
 * Wraps libxlsxwriter behind Workbook. The constructor creates the workbook and its one worksheet,
 * the write and column calls pass cells straight to that worksheet, and save closes the workbook,
 * which writes the file. Impl holds the library handles and a list pairing each CellFormat with
 * the library format made for it, so equal formats map to one library format. Every public call
 * checks isValid first and does nothing on a workbook that failed to start or was already saved.
 */
#include "platform/Workbook.h"

#include <QFile>
#include <QList>
#include <QPair>

#include <xlsxwriter.h>

namespace qor::xlsx {

struct Workbook::Impl {
    lxw_workbook *wb = nullptr;
    lxw_worksheet *ws = nullptr;
    QString path;
    QList<QPair<CellFormat, lxw_format *>> formats;

    lxw_format *format(const CellFormat *f)
    {
        // A null format means the cell's default look.
        if (!f || !wb)
            return nullptr;
        // Linear search on equality. On a miss, a new library format is built from the fields that
        // are set, and the library frees it with the workbook.
        for (const auto &k : formats)
            if (k.first == *f)
                return k.second;
        lxw_format *x = workbook_add_format(wb);
        if (f->background >= 0) {
            format_set_bg_color(x, lxw_color_t(f->background));
            // The fill colour is paired with a solid pattern.
            format_set_pattern(x, LXW_PATTERN_SOLID);
        }
        if (f->bold)
            format_set_bold(x);
        if (f->fontSize > 0)
            format_set_font_size(x, f->fontSize);
        // The built-in index is passed to the library as a uint8_t.
        if (f->builtInNumberFormat >= 0)
            format_set_num_format_index(x, uint8_t(f->builtInNumberFormat));
        if (!f->numberFormat.isEmpty())
            format_set_num_format(x, f->numberFormat.toUtf8().constData());
        switch (f->align) {
        case CellFormat::Align::Left:
            format_set_align(x, LXW_ALIGN_LEFT);
            break;
        case CellFormat::Align::Center:
            format_set_align(x, LXW_ALIGN_CENTER);
            break;
        case CellFormat::Align::Right:
            format_set_align(x, LXW_ALIGN_RIGHT);
            break;
        case CellFormat::Align::Default:
            break;
        }
        formats.append({*f, x});
        return x;
    }
};

Workbook::Workbook(const QString &path, const QString &sheetName) : d(std::make_unique<Impl>())
{
    d->path = path;
    const QByteArray file = QFile::encodeName(path);
    d->wb = workbook_new(file.constData());
    // workbook_new returns null when it cannot start the file; ws then stays null and isValid is
    // false.
    if (!d->wb)
        return;
    const QByteArray name = sheetName.toUtf8();
    // A null name lets the library pick its default sheet name.
    d->ws = workbook_add_worksheet(d->wb, sheetName.isEmpty() ? nullptr : name.constData());
}

Workbook::~Workbook()
{
    // A workbook dropped unsaved writes nothing.
    if (d->wb)
        lxw_workbook_free(d->wb);
}

bool Workbook::isValid() const
{
    return d->wb && d->ws;
}

void Workbook::writeText(int row, int col, const QString &text, const CellFormat *format)
{
    if (!isValid())
        return;
    const QByteArray b = text.toUtf8();
    worksheet_write_string(d->ws, lxw_row_t(row), lxw_col_t(col), b.constData(), d->format(format));
}

void Workbook::writeNumber(int row, int col, double value, const CellFormat *format)
{
    if (!isValid())
        return;
    worksheet_write_number(d->ws, lxw_row_t(row), lxw_col_t(col), value, d->format(format));
}

void Workbook::setColumn(int col, double width, const CellFormat *format)
{
    if (!isValid())
        return;
    // The first and last column of the range are the same column, so only one column is set.
    worksheet_set_column(d->ws, lxw_col_t(col), lxw_col_t(col), width, d->format(format));
}

bool Workbook::save(QString *error)
{
    if (!isValid()) {
        if (error)
            *error = QStringLiteral("Não foi possível criar a planilha %1.").arg(d->path);
        return false;
    }
    // workbook_close writes the file and frees the workbook in either case, so the handles are
    // cleared before rc is checked, and later calls do nothing.
    const lxw_error rc = workbook_close(d->wb);
    d->wb = nullptr;
    d->ws = nullptr;
    if (rc != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("Erro ao gravar a planilha %1: %2").arg(d->path, QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    return true;
}

} // namespace qor::xlsx
