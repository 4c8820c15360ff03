#pragma once
// The validation results window: runs the validation of the selected
// company's month, shows the four result lists on four pages, collects the
// justifications of a pre-submission validation and answers whether the
// load file may be built.

#include "framework/Validador.h"
#include "framework/ui/FormQOR.h"
#include "validation/validaregras.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace qor {
class TZorpaStringGridEx;
}

namespace qor::validation {

// Set by the menu commands that lead to a transmission: the next results
// window with cross-rule warnings asks the user to confirm them (the check
// box below the pages) before its OK button works. Read and cleared there.
bool &ConfirmaAlertasPendente();

class TfrmValidacao : public TFormQOR {
    Q_OBJECT
public:
    // Pages, in the order of the page control.
    enum Pagina { pgCampos = 0, pgRegras = 1, pgAlertaC = 2, pgAlertaV = 3 };

    explicit TfrmValidacao(QWidget *parent = nullptr);
    ~TfrmValidacao() override;

    // Ordinary validation. quadros: comma list chosen (empty: all);
    // semLista: the options dialog came without a list of its own (main
    // menu), which makes the results modal. Returns the number of findings
    // (1 when the run was cancelled).
    static int Valida(const QString &quadros, bool semLista);
    // Pre-submission validation; true when the caller may build the load
    // file. transmissao: wording of a transmission, else of a disk.
    static bool ValidaEnvio(const QString &quadros, bool transmissao);
    // The answer of the last ValidaEnvio (false from the next opening on).
    static bool PodeProsseguir();
    // The last run found a stored date before the year 1753.
    static bool DataInvalidaEncontrada();

    // The open results window, or nullptr.
    static TfrmValidacao *Aberta();

    // State of the run shown.
    ResultadosValidacao Resultados;
    QString Empresa;      // company and month copied at opening
    QDate MesReferencia;
    QString Quadros;
    bool ModoEnvio = false;
    bool ParaTransmissao = false;
    bool Modal = false;

    const TListaRegra &Lista(int pagina) const;
    TZorpaStringGridEx *Grade(int pagina) const;
    QPlainTextEdit *Memo(int pagina) const;
    // The entry shown in the grid row (rows may have been re-sorted).
    const TInfoRegra *EntradaDaLinha(int pagina, int linha) const;

    // Justifications (pre-submission only).
    void CarregaJustificativa(int pagina);
    void GravaJustificativa(int pagina);
    void GravaPendentes();

    // Buttons.
    void btnIncluirClick();
    void btnRelatorioClick();
    void btnDetalheClick();
    void DetalheErro();
    void DetalheAlerta();

    QTabWidget *bokValidacao = nullptr;
    QWidget *tabCampos = nullptr, *tabRegras = nullptr, *TabAlertaC = nullptr, *TabAlertaV = nullptr;
    TZorpaStringGridEx *grdValidacaoCampos = nullptr, *grdValidacao = nullptr, *GrdAlertaC = nullptr,
                       *grdAlertaV = nullptr;
    QPlainTextEdit *txtJustificativaCampos = nullptr, *txtJustificativa = nullptr,
                   *TxtJustificativaAlertaC = nullptr, *TxtJustificativaAlertaV = nullptr;
    QLabel *lblJustificativaCampos = nullptr, *lblJustificativa = nullptr;
    QStackedWidget *bok = nullptr;
    QWidget *pagNormal = nullptr, *pagGera = nullptr;
    QPushButton *btnSair = nullptr, *btnRelatorio = nullptr, *btnDetalhe = nullptr;
    QPushButton *btnIncluir = nullptr, *btnCancelar = nullptr, *btnImprimeGeraDisco = nullptr;
    QCheckBox *cbConfirmaW = nullptr;
    QLabel *lblConfirmaW = nullptr;

protected:
    void FormClose(CloseAction &action) override;
    CloseAction defaultCloseAction() const override { return CloseAction::Free; }
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void prepara(const QString &quadros, bool envio, bool modal);
    // Runs, stores and shows; returns the number of findings (1 cancelled).
    int executa();
    void preencheGrades();
    void mudouPagina(int indice);
    int paginaDoMemo(QObject *obj) const;
    bool verificaOrganogramas();

    bool m_carregando = false;
    int m_paginaPendente = -1;
    int m_linhaPendente = -1;
};

// The validator behind the windows' "Validar" buttons.
class ValidadorQOR : public IValidador {
public:
    void Valida(const QList<int> &quadros, bool todos) override;
};

// Registers the results window as the program's validator (start-up).
void RegistraValidadorQOR();

} // namespace qor::validation
