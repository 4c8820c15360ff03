#pragma once
// The database maintenance window: moves whole years of the selected company
// out of the database into an export file, or back from such a file.

#include "app/months/Progresso.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace qor::db {
class Connection;
}

namespace qor::meses {

class TFrmManutencaoBase : public QDialog {
    Q_OBJECT
public:
    explicit TFrmManutencaoBase(QWidget *parent = nullptr);

    // Creates the window, shows it modally and frees it.
    static void Executa();

    // How the main window switches its selection when the selected month
    // left the database (company, month). Empty: only the process-wide
    // selection is left as it is.
    using SelecionaFn = std::function<void(const QString &empresa, const QDate &mes)>;
    static void DefineSelecaoEmpresaMes(SelecionaFn fn);

    // Lists the company's years of the current database ("exp") or of the
    // chosen file (any other mode), all unchecked, and shows "PagPrinc".
    void MostraAno(const QString &modo);

    // Years in the list, and the checked ones.
    QList<int> anosListados() const;
    QList<int> anosMarcados() const;
    void marcaAno(int ano, bool marcado = true);

    QString Modo;                // "exp" or "imp", empty until the first run
    QString ArquivoModelo;       // the empty export template
    QDate Hoje;                  // names of the files written today
    void setConexao(db::Connection *c) { m_conexao = c; }

    QStackedWidget *pgcManutencao = nullptr;
    QWidget *PagPrinc = nullptr;
    QWidget *PagDelIns = nullptr;
    QComboBox *cboSelecao = nullptr;
    QLabel *lblBase = nullptr;
    QLineEdit *EdtBase = nullptr;
    QToolButton *btnBase = nullptr;
    QTableWidget *chkAno = nullptr;   // two columns of checkable years
    QPushButton *btnSelecao = nullptr;
    QLabel *LblInfo = nullptr;
    QProgressBar *aniProgresso = nullptr;
    QPushButton *btnCancelar = nullptr;

public slots:
    void cboSelecaoChange();
    void btnBaseClick();
    void btnSelecaoClick();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    db::Connection &conexao();
    QString empresa() const;
    void mostraProgresso(const QString &texto);
    void ajustaColunas();
    void limpaAnos();
    QList<QTableWidgetItem *> itensAno() const;
    bool executa(const QString &modo, const QString &primeiroPasso,
                 const std::function<void(const Progresso &)> &trabalho);
    void exporta();
    void importa();

    db::Connection *m_conexao = nullptr;
    bool m_ocupado = false;
    bool m_cancelado = false;
};

} // namespace qor::meses
