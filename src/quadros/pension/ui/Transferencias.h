#pragma once
// The portability registers of the month: "Quadro 44A - Portabilidades
// Internas" (TfrmTransferencias, dialog TfrmCadTransferenciaDet) and "Quadro
// 44B - Portabilidades Externas" (TfrmPortaExternas, dialog
// TfrmPortaExternasDet). One list window class serves both through its
// `externas` flag; the dialogs differ in what they ask.

#include "framework/ui/NovoModelCad.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qor {

class TZORPAFloatEdit;

class TfrmTransferenciasBase : public TfrmNovoModelCad {
    Q_OBJECT
public:
    TfrmTransferenciasBase(bool externas, QWidget *parent = nullptr);

    void DoChangeFilter() override;
    // Rebuilds the list of the company's month.
    void AbreTransferencia();
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnVisualizaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;

protected:
    // Refuses (with the message) a company without a plan that may take part.
    static bool podeAbrir(bool externas);

private:
    bool m_externas;
};

class TfrmTransferencias : public TfrmTransferenciasBase {
    Q_OBJECT
public:
    explicit TfrmTransferencias(QWidget *parent = nullptr);
    static TfrmTransferencias *Abre();
};

class TfrmPortaExternas : public TfrmTransferenciasBase {
    Q_OBJECT
public:
    explicit TfrmPortaExternas(QWidget *parent = nullptr);
    static TfrmPortaExternas *Abre();
};

// What both dialogs share: the plan boxes filled from the company's plans,
// the next sequence of a new row and the value edits.
class TfrmTransferenciaDetBase : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    TfrmTransferenciaDetBase(bool externas, QWidget *parent = nullptr);

    TZORPAFloatEdit *txtValor = nullptr;
    TZORPAFloatEdit *txtQtd = nullptr;
    TZORPAFloatEdit *txtCarregPost = nullptr;

protected:
    void FormShow() override;
    QComboBox *caixaPlano(const char *nome, const char *campo, QWidget *pai);
    bool editando() const;
    // The type code of the plan chosen in the box (0 when none).
    int tipoDoPlano(QComboBox *cb) const;

private:
    bool m_externas;
    QList<QComboBox *> m_planos;
};

class TfrmCadTransferenciaDet : public TfrmTransferenciaDetBase {
    Q_OBJECT
public:
    explicit TfrmCadTransferenciaDet(QWidget *parent = nullptr);
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

    QComboBox *cmbProcPlanBen = nullptr;
    QComboBox *cmbProcPlanBenOrigem = nullptr;
};

class TfrmPortaExternasDet : public TfrmTransferenciaDetBase {
    Q_OBJECT
public:
    explicit TfrmPortaExternasDet(QWidget *parent = nullptr);
    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    // The labels follow the kind: acceptance names the destination plan and
    // the company of origin, cession the reverse.
    void pnlTipoClick();

    QGroupBox *pnlTipo = nullptr;
    QRadioButton *rbAceitacao = nullptr;
    QRadioButton *rbCessao = nullptr;
    QLabel *lblcodempresa = nullptr;
    QLineEdit *mskCodEmpresa = nullptr;
    QGroupBox *PanelDados = nullptr;
    QComboBox *cmbProcPlanBen = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

} // namespace qor
