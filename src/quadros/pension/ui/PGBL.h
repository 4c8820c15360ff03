#pragma once
// The registers of the fund-based plan families: the PGBL family
// (TfrmPGBL with its dialog TfrmPGBLDet) and the VGBL family (TfrmVGBL,
// TfrmVGBLDet). One list and one dialog class serve both; each family's
// classes give only their family. The plan rules live in
// quadros/pension/Planos.h.

#include "framework/ui/NovoModelCad.h"
#include "quadros/pension/Planos.h"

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

class TfrmPlanosFundos : public TfrmNovoModelCad {
    Q_OBJECT
public:
    TfrmPlanosFundos(const previdencia::FamiliaFundos &familia, QWidget *parent = nullptr);

    const previdencia::FamiliaFundos &familia() const { return m_familia; }
    bool ehVGBL() const { return m_familia.tipos.first() == previdencia::kTipoVGBL; }

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;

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

class TfrmPlanosFundosDet : public TfrmNovoModelCadDetalhe {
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
    TZORPAFloatEdit *txtPercRendaMin = nullptr;
    TZORPAFloatEdit *txtPartRV = nullptr;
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

protected:
    void FormShow() override;

private:
    bool inserindo() const;
    bool editando() const;
    void define(const QString &campo, const QVariant &v);
    QVariant valor(const QString &campo) const;
    int tipoAtual() const;
    void carregaTiposBeneficio(int tipo);
    void carregaReversaoExcedente();
    void preencheFundos(bool marcarVinculos);
    QStringList marcados(QListWidget *l) const;
    void habilita(QWidget *w, bool sim);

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
