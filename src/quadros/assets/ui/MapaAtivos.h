#pragma once
// The coverage map windows: the date dialog (TfrmMapaCobDataAtivos) that
// asks the asset period and the liability month, and the map window
// (TfrmMapaAtivos) that lists the companies of the liability month, runs the
// analysis over the ticked ones with progress and cancel, shows one row per
// company with the asset, liability and result of each import date, and
// prints it.

#include "framework/ui/FormQOR.h"
#include "quadros/assets/MapaCobertura.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace qor {

class TZORPADateEdit;

// The three dates the two windows share while the program runs.
struct DatasMapa {
    QDate ativoInicial, ativoFinal, passivo;
};
DatasMapa &datasMapa();

class TfrmMapaCobDataAtivos : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmMapaCobDataAtivos(QWidget *parent = nullptr);
    // The menu command.
    static void Executa();

    QLineEdit *dtPassivo = nullptr;
    TZORPADateEdit *dtAtivoIni = nullptr;
    TZORPADateEdit *dtAtivoFim = nullptr;
    QPushButton *BitBtn1 = nullptr;

    void BitBtn1Click();
};

class TfrmMapaAtivos : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmMapaAtivos(QWidget *parent = nullptr);

    TZORPADateEdit *dtAtivoInicio = nullptr;
    TZORPADateEdit *dtAtivoFim = nullptr;
    QLineEdit *dtPassivo = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QCheckBox *ckbTodasEmpresas = nullptr;
    QStackedWidget *nbkAtivos = nullptr;
    QListWidget *chlAtivos = nullptr;
    QProgressBar *ggAtivos = nullptr;
    QLabel *lblProgresso = nullptr;
    QTableWidget *grdAtivos = nullptr;
    QLabel *lblTotalEmpresas = nullptr;
    QPushButton *btnValidacao = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *BitBtn2 = nullptr;

    void ListaEmpresas();
    void BitBtn1Click();
    void btnValidacaoClick();
    void btnImprimirClick();
    const ativos::ResultadoMapa &resultado() const { return m_resultado; }
    const ativos::EntradaMapa &entrada() const { return m_entrada; }

protected:
    void FormShow() override;

private:
    // The dates of the edits, checked; EQorError with the focus on the edit.
    ativos::EntradaMapa leDatas();
    void MontaGrade();
    ativos::ResultadoMapa m_resultado;
    ativos::EntradaMapa m_entrada;
    bool m_cancelar = false;
    bool m_analisando = false;
};

} // namespace qor
