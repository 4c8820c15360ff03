#pragma once
// The program's one writer of .xlsx workbooks: a sheet of texts and numbers
// with a few cell formats. Every export that produces a workbook goes
// through it; each caller lays out its own sheet.

#include <QString>
#include <memory>

namespace qor::xlsx {

// How a cell or a whole column looks. Equal formats share one entry of the
// workbook.
struct CellFormat {
    enum class Align { Default, Left, Center, Right };

    bool bold = false;
    Align align = Align::Default;
    double fontSize = 0;          // 0: the workbook's default
    int background = -1;          // 0xRRGGBB solid fill; -1: none
    QString numberFormat;         // e.g. "0.00"; empty: none
    int builtInNumberFormat = -1; // e.g. 49 ("@", text); -1: none

    bool operator==(const CellFormat &o) const = default;
};

class Workbook {
public:
    // Starts a workbook to be written to `path` on save(). The sheet gets the
    // name given, or the spreadsheet's default name when it is empty.
    explicit Workbook(const QString &path, const QString &sheetName = QString());
    ~Workbook();

    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // False when the file could not even be started (save() then fails).
    bool isValid() const;

    // Rows and columns count from 0.
    void writeText(int row, int col, const QString &text, const CellFormat *format = nullptr);
    void writeNumber(int row, int col, double value, const CellFormat *format = nullptr);
    // Width in characters, and the format of the column's empty cells.
    void setColumn(int col, double width, const CellFormat *format = nullptr);

    // Writes the file. False with *error (in Portuguese) on failure; the
    // workbook cannot be used afterwards.
    bool save(QString *error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qor::xlsx
