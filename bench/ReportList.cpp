// A 100-page list report (header, detail rows, group sums) built and written
// to PDF.
#include "platform/report/Render.h"
#include "platform/report/Report.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qor::report;

// The report is set up once, outside the timed loop. Each of the three iterations then builds the
// document again and writes it over the same file in a temporary folder. Only building and PDF
// writing are measured.
static void ListReportToPdf(benchmark::State &state)
{
    MemoryDataSource ds({"grupo", "codigo", "nome", "valor"});
    // This comes to 5,798 detail rows. The last page has room left after the last row for the 20
    // px summary band.
    const int rows = 100 * 58 - 2; // 58 rows of 17 px a page under the header; rows and summary fill 100 pages
    // The group value is i / 500, so each group has 500 consecutive rows. The code is zero-padded
    // to six digits, so row 42 gives "000042" and a value of 5184.9.
    for (int i = 0; i < rows; ++i)
        ds.addRow({i / 500, QString("%1").arg(i, 6, 10, QChar('0')), QString("Item de teste número %1").arg(i),
                   i * 123.45});
    Report r;
    r.dataSource = &ds;
    Band *h = r.addBand(BandType::PageHeader, "cab", 60);
    h->addShape("moldura", Shape::Type::Rectangle, 0, 0, 718, 50);
    h->addLabel("titulo", 200, 15, "Relatório de teste")->font.setBold(true);
    h->addSysData("pag", SysData::Data::PageNumber, 600, 15, 100, 17, "Pág: ");
    Band *det = r.addBand(BandType::Detail, "det", 17);
    det->addDataText("codigo", 0, 0, 80, 17, nullptr, "codigo");
    det->addDataText("nome", 90, 0, 350, 17, nullptr, "nome");
    det->addDataText("valor", 500, 0, 200, 17, nullptr, "valor", "#,##0.00")->alignment = Qt::AlignRight;
    Band *s = r.addBand(BandType::Summary, "sum", 20);
    s->addExpression("total", 500, 0, 200, 17, "SUM(valor)", "#,##0.00")->alignment = Qt::AlignRight;

    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const Document doc = r.build();
        // Only the last iteration's page count is kept. It is reported as the "pages" counter
        // after the loop.
        pages = doc.pageCount();
        writePdf(doc, dir.filePath("lista.pdf"));
    }
    state.counters["pages"] = pages;
}
BENCHMARK(ListReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // The offscreen platform lets the GUI application start without a display. A value the caller
    // has already set is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
