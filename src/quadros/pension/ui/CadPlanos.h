#pragma once
// The register of traditional pension plans (kind 1, TfrmCadPlanos) and of
// individual-life plans (kind 2, TfrmCadPlanosVidaIndividual): the list and
// its detail dialog TfrmCadPlanosDet. Each window keeps its own kind.

#include "framework/ui/NovoModelCad.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace qor {

class TZORPADBEdit;
class TZORPAFloatEdit;

class TfrmCadPlanos : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadPlanos(QWidget *parent = nullptr) : TfrmCadPlanos(1, parent) {}
    TfrmCadPlanos(int tipo, QWidget *parent);

    static TfrmCadPlanos *Abre();
    static TfrmCadPlanos *AbreVidaIndividual();
    // The kind of the list whose dialog is being opened.
    static int TipoPlano();

    int tipo() const { return m_tipo; }

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnVisualizaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;

private:
    int m_tipo;
};

class TfrmCadPlanosVidaIndividual : public TfrmCadPlanos {
    Q_OBJECT
public:
    explicit TfrmCadPlanosVidaIndividual(QWidget *parent = nullptr) : TfrmCadPlanos(2, parent) {}
};

class TfrmCadPlanosDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPlanosDet(QWidget *parent = nullptr);

    TZORPADBEdit *txtCodigo = nullptr;
    TZORPADBEdit *txtNumeroProcesso = nullptr;
    QComboBox *dbTipoPlano = nullptr;
    QComboBox *dbEvento = nullptr;
    QComboBox *cbCobertura = nullptr;
    QComboBox *cbPagamentoBen = nullptr;
    QComboBox *cbRenda = nullptr;
    QComboBox *cbPlanos = nullptr;
    QComboBox *cbConjugacao = nullptr;
    QComboBox *cbDiferimento = nullptr;
    QComboBox *cbRegime = nullptr;
    TZORPAFloatEdit *dbTaxaJuros = nullptr;
    TZORPAFloatEdit *DbCarregamento = nullptr;
    QComboBox *DBIndexador = nullptr;
    QLabel *lblLimite = nullptr;
    TZORPAFloatEdit *DbLimite = nullptr;
    QComboBox *DBRadioGroup2 = nullptr;      // situation A / I
    QComboBox *pnlComercializacao = nullptr; // N / B
    QCheckBox *DBRadioGroup3 = nullptr;      // microinsurance
    QComboBox *cdFinancDif = nullptr;
    QComboBox *cdFinancConc = nullptr;
    QComboBox *cbgeralFem = nullptr, *cbgeralMasc = nullptr;
    QComboBox *cbMortFem = nullptr, *cbMortMasc = nullptr;
    QComboBox *cbMortInv = nullptr, *cbEntrInv = nullptr;
    QCheckBox *DBRadioGroup1 = nullptr;      // secession table

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    void dbEventoClick();
    void cbPagamentoBenClick();
    void cbRendaClick();

protected:
    void FormShow() override;

private:
    void regras(int gatilho);
    bool inserindo() const;
    bool editando() const;
    int m_tipo = 1;
    QMap<QString, QList<QWidget *>> m_controles;
};

} // namespace qor
