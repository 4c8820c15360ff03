#pragma once
// A small demonstration of the framework on a database: a register (the
// companies of the month, list and detail) and a field-row quadro (quadro 16
// of the insurer), in a main window with an MDI area.

#include "framework/ui/FormQOR.h"
#include "framework/ui/NovoModelCad.h"
#include "framework/ui/QorContext.h"

#include <QMainWindow>

#include <memory>

class QMdiArea;

namespace qor {

namespace db { class Connection; }
class TZORPADBCtrlGridQORTipo1;

class TfrmDemoEmpresaDetalhe : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmDemoEmpresaDetalhe(QWidget *parent = nullptr);
};

class TfrmDemoEmpresas : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmDemoEmpresas(QWidget *parent = nullptr);
    void DoChangeFilter() override;
};

class TfrmDemoQuadro16 : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmDemoQuadro16(QWidget *parent = nullptr);
    void DoChangeFilter() override;
    TZORPADBCtrlGridQORTipo1 *grdValores = nullptr;

protected:
    void FormClose(CloseAction &action) override;

private:
    db::Query *m_fonte, *m_insere, *m_apaga;
};

class FrmDemo : public QMainWindow {
    Q_OBJECT
public:
    // Opens the database file and shows both windows.
    explicit FrmDemo(const QString &databasePath, QWidget *parent = nullptr);
    ~FrmDemo() override;

private:
    std::unique_ptr<db::Connection> m_con;
    MemoryQorContext m_ctx;
    QMdiArea *m_mdi = nullptr;
};

} // namespace qor
