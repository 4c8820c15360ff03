#pragma once
// The main window: MDI parent with the header of the selected company and
// month, the menu and the status bar. Its creation restores the placement
// and opens the database; its first showing refreshes the reference tables,
// runs the one-time migrations, reads CONSTS and restores the last company
// and month. It is also the window context of every base window.

#include "app/InicioBase.h"
#include "app/ServicosPrinc.h"
#include "framework/ui/QorContext.h"

#include <QMainWindow>
#include <QMdiArea>
#include <memory>

class QLabel;
class QLineEdit;
class QFrame;

namespace qor {
class TFormQOR;
}

namespace qor::app {

// The boxes, the folder dialog and the wait cursor of the real program.
class InicioUiPadrao : public IInicioUi {
public:
    void fechaSplash() override;
    void mostraErro(const QString &texto) override;
    void mostraInformacao(const QString &texto) override;
    bool perguntaSimNao(const QString &texto) override;
    QString escolhePasta() override;
    void ativaEspera(bool ligada) override;
    // The linked-assets conversion in the job dialog; its log goes beside
    // the executable.
    int converteBens(const QString &pastaBase) override;
};

// The MDI client area with the program's logo centred behind the windows.
class ClienteMdi : public QMdiArea {
    Q_OBJECT
public:
    explicit ClienteMdi(QWidget *parent = nullptr);
    static QPixmap desenhaLogo();   // 226 x 257
protected:
    void paintEvent(QPaintEvent *e) override;
private:
    QPixmap m_logo;
};

class TfrmPrinc : public QMainWindow, public IQorContext {
    Q_OBJECT
public:
    struct Opcoes {
        QStringList argumentos;        // command-line arguments after the program
        QString pastaExecutavel;       // empty: the executable's folder
        IInicioUi *ui = nullptr;       // empty: the real boxes and dialogs
    };
    explicit TfrmPrinc(const Opcoes &opcoes, QWidget *parent = nullptr);
    ~TfrmPrinc() override;

    // The running main window, nullptr when none.
    static TfrmPrinc *instancia();

    // Set when the creation failed: the program ends without showing it.
    bool FalhaInicializacao() const { return m_falha; }

    ServicosPrinc &servicos() { return m_serv; }
    db::Connection &dbQOR() { return m_serv.dbQOR(); }

    // The first showing's sequence; runs once (the first show calls it).
    // While it runs, a close request from the window system is refused: the
    // start-up's own questions decide whether the program ends.
    void FormShow();
    // Ends the program on the start-up's or the user's decision: closes the
    // window even while the first showing's work runs.
    void Finaliza();
    // Switches the selection and refreshes windows, menu and header.
    SelecaoEmpresa SelectCompanyMonth(const QString &codigo, const QDate &mes);
    // Recomputes the operation flags and the quadros in force from the
    // company's flags and rebuilds the market menu (on every change of
    // selection, and when the company's operations change).
    void BuildMarketMenu(const FlagsEmpresa &flags);
    // The company and month choice; false when it is not available or was
    // not accepted.
    bool AbreEscolhaEmpresaMes(bool forcado);
    // Field hints and the rules popup over the data controls below `controle`.
    void ApplyFieldHints(QWidget *controle, TFormQOR *janela = nullptr);
    void ShowFieldRules(QWidget *controle, TFormQOR *janela);
    // Makes one control editable (white, not read-only, enabled combos).
    static void LiberaEdicaoControle(QWidget *controle);

    // Header texts.
    QLineEdit *txtCodigo = nullptr;
    QLineEdit *txtNome = nullptr;
    QLineEdit *txtMesANo = nullptr;
    QLineEdit *txtTrimestre = nullptr;

    // IQorContext
    QString empresa() const override;
    QDate mesReferencia() const override;
    int mercado() const override;
    QStringList quadrosVigentes() const override;
    QStringList camposEditaveis() const override;
    QMdiArea *mdiArea() const override { return m_mdi; }
    QSize freeArea() const override;
    void applyFieldHints(TFormQOR *form) override;

signals:
    void selecaoAlterada();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void criaCabecalho();
    void aplicaColocacao();
    void gravaColocacao();
    void mostraAtualizacoes();

    Opcoes m_opcoes;
    std::unique_ptr<InicioUiPadrao> m_uiPadrao;
    IInicioUi *m_ui = nullptr;
    ServicosPrinc m_serv;
    ClienteMdi *m_mdi = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *m_status[3] = {nullptr, nullptr, nullptr};
    bool m_falha = false;
    bool m_mostrado = false;
    bool m_formShowFeito = false;
    bool m_iniciando = false;      // the first showing's work is running
    bool m_fimPedido = false;      // the program asked to end (Finaliza)
    bool m_finalizando = false;
    int m_estadoInicial = 0;
};

// The selection switch of the running main window (for the choice dialog,
// the name change and the maintenance windows).
SelecaoEmpresa SelectCompanyMonth(const QString &codigo, const QDate &mes);

} // namespace qor::app
