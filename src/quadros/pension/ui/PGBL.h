#pragma once
// The registers of the fund-based plan families: the PGBL family
// (TfrmPGBL with its dialog TfrmPGBLDet) and the VGBL family (TfrmVGBL,
// TfrmVGBLDet). One list and one dialog class serve both; each family's
// classes give only their family. The plan rules live in
// quadros/pension/Planos.h.

#include "quadros/pension/Planos.h"
#include "quadros/pension/ui/CadastroPlanos.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace qor {

class TZORPADBEdit;
class TZORPADBDateEdit;
class TZORPAFloatEdit;

class TfrmPlanosFundos : public TfrmCadPlanosLista {
    Q_OBJECT
public:
    TfrmPlanosFundos(const previdencia::FamiliaFundos &familia, QWidget *parent = nullptr);

    const previdencia::FamiliaFundos &familia() const { return m_familia; }
    bool ehVGBL() const { return m_familia.tipos.first() == previdencia::kTipoVGBL; }

protected:
    bool podeListar() override;
    QString sqlLista() const override;
    void parametrosLista(db::Query &q) const override;
    int quadroObrigatorios() const override { return ehVGBL() ? QuadroBase() : 4; }

private:
    const previdencia::FamiliaFundos &m_familia;
};

class TfrmPGBL : public TfrmPlanosFundos {
    Q_OBJECT
public:
    explicit TfrmPGBL(QWidget *parent = nullptr);
    static TfrmPGBL *Abre();
};

class TfrmVGBL : public TfrmPlanosFundos {
    Q_OBJECT
public:
    explicit TfrmVGBL(QWidget *parent = nullptr);
    static TfrmVGBL *Abre();
};

class TfrmPlanosFundosDet : public TfrmCadPlanoDet {
    Q_OBJECT
public:
    TfrmPlanosFundosDet(const previdencia::FamiliaFundos &familia, QWidget *parent = nullptr);

    QComboBox *DbrTipo = nullptr;
    QComboBox *cmbTipoPlanoBeneficio = nullptr;
    TZORPADBEdit *txtNumProc = nullptr;
    TZORPADBEdit *txtCodigo = nullptr;
    QTabWidget *pgcPrincipal = nullptr;
    QTabWidget *pgcFundos = nullptr;
    QListWidget *chklstCNPJFundos = nullptr;
    QListWidget *chklstCNPJFBen = nullptr;
    QPushButton *btnIncluiFundo = nullptr;
    TZORPADBDateEdit *txtDataAprovacao = nullptr;
    TZORPADBDateEdit *txtDataComercializacao = nullptr;
    TZORPADBEdit *txtNomeFantasia = nullptr;
    QComboBox *pnlTipo = nullptr;
    // The variable-income share: the minimum with txtPercRendaMax (PGBL
    // from 03/2002), or txtPartRV alone (PGBL before 03/2002); the VGBL
    // dialog has the minimum with txtPartRV. Both maxima edit plnPartRV.
    TZORPAFloatEdit *txtPercRendaMin = nullptr;
    TZORPAFloatEdit *txtPercRendaMax = nullptr;
    TZORPAFloatEdit *txtPartRV = nullptr;
    QLabel *lblMinimo = nullptr, *lblMaximo = nullptr, *lblPercMin = nullptr, *lblPercMax = nullptr;
    TZORPADBEdit *txtPrazoResgates = nullptr;
    TZORPADBEdit *txtPrazoCarencia = nullptr;
    QComboBox *cbPagamentoBen = nullptr;
    QComboBox *cbRenda = nullptr;
    QComboBox *cbConjugacao = nullptr;
    QComboBox *cbDiferimento = nullptr;
    QComboBox *cbRegime = nullptr;
    TZORPAFloatEdit *dbTaxaJuros = nullptr;
    TZORPAFloatEdit *DbCarregamento = nullptr;
    QComboBox *DBIndexador = nullptr;
    QCheckBox *DBRadioGroup3 = nullptr; // microinsurance
    QComboBox *cdFinancDif = nullptr;
    QComboBox *cdFinancConc = nullptr;
    QCheckBox *DBRadioGroup2 = nullptr; // qualified proponent
    QComboBox *cbgeralFem = nullptr;
    QComboBox *cbgeralMasc = nullptr;
    QCheckBox *DBRadioGroup1 = nullptr; // secession table

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

    // Handlers (public for the tests: what a click does).
    void DbrTipoChange();
    void pnlTipoChange();
    void cbPagamentoBenClick();
    void txtNumProcExit();
    void btnIncluiFundoClick();
    // After First, Prior, Next, Last: the plan now shown.
    void DBNavigatorQor1Click(NavigateBtn button);

protected:
    void FormShow() override;

private:
    int tipoAtual() const;
    bool primeiroTipo() const { return tipoAtual() == m_familia.tipos.first(); }
    bool ehPGBL() const { return m_familia.tipos.first() == previdencia::kTipoPGBL; }
    // The percentage edits shown in the month.
    QList<TZORPAFloatEdit *> percentuais() const;
    void habilitaPercentuais(bool sim);
    // The plan-type and proponent groups for the row shown.
    void mostraTipoPlano();
    void carregaTiposBeneficio(int tipo);
    void carregaReversaoExcedente();
    void preencheFundos(bool marcarVinculos);
    QStringList marcados(QListWidget *l) const;

    const previdencia::FamiliaFundos &m_familia;
    QStringList m_oferecidos;
    bool m_ajustando = false;
};

class TfrmPGBLDet : public TfrmPlanosFundosDet {
    Q_OBJECT
public:
    explicit TfrmPGBLDet(QWidget *parent = nullptr);
};

class TfrmVGBLDet : public TfrmPlanosFundosDet {
    Q_OBJECT
public:
    explicit TfrmVGBLDet(QWidget *parent = nullptr);
};

} // namespace qor
