#include "platform/report/ui/ReportPreview.h"

#include "platform/report/Output.h"
#include "platform/report/Render.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QToolBar>

namespace qor::report::ui {

ReportPreview::ReportPreview(const Document &doc, QWidget *parent)
    : QPrintPreviewDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(doc.title.isEmpty() ? QStringLiteral("Visualização") : doc.title);
    if (!doc.pages.isEmpty())
        printer()->setPageOrientation(doc.pages.first().orientation);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) {
        QString error;
        if (!printDocument(m_doc, *p, &error))
            QMessageBox::critical(this, QApplication::applicationName(), error);
    });
    if (auto *bar = findChild<QToolBar *>()) {
        bar->addSeparator();
        auto *save = bar->addAction(QStringLiteral("Salvar como PDF..."));
        save->setObjectName(QStringLiteral("actSalvarPdf"));
        save->setToolTip(QStringLiteral("Salvar como PDF"));
        connect(save, &QAction::triggered, this, &ReportPreview::saveAsPdf);
    }
    resize(900, 700);
}

void ReportPreview::saveAsPdf()
{
    QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"), m_doc.title + QStringLiteral(".pdf"),
                                                QStringLiteral("Arquivos PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    QString error;
    if (!writePdf(m_doc, name, &error))
        QMessageBox::critical(this, QApplication::applicationName(), error);
}

void showPreview(const Document &doc, QWidget *parent)
{
    ReportPreview dlg(doc, parent ? parent : QApplication::activeWindow());
    dlg.exec();
}

void installPreview()
{
    setPreviewHandler([](const Document &doc) { showPreview(doc); });
    setInformationHandler([](const QString &text) {
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text);
    });
}

} // namespace qor::report::ui
