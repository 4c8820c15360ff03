/*
 * Declares the plan register windows for two plan kinds. TfrmCadPlanos stores the kind it was
 * built with, and that kind picks its list SQL, its parameters and its required-fields frame.
 * TfrmCadPlanosVidaIndividual only fixes the kind at 2. TfrmCadPlanosDet exposes its widgets as
 * public members so the list and its rules can reach them, and it hooks the navigator
 * before-action, the show event and three click handlers. Its private regras(gatilho) works with a
 * map from text keys to lists of widgets.
 */
#pragma once
// The register of traditional pension plans (kind 1, TfrmCadPlanos) and of
// individual-life plans (kind 2, TfrmCadPlanosVidaIndividual): the list and
// its detail dialog TfrmCadPlanosDet. Each window keeps its own kind.

#include "quadros/pension/ui/CadastroPlanos.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace qor {

class TZORPADBEdit;
class TZORPAFloatEdit;

class TfrmCadPlanos : public TfrmCadPlanosLista {
    Q_OBJECT
public:
    // With no kind given, the window delegates to the main constructor with kind 1.
    explicit TfrmCadPlanos(QWidget *parent = nullptr) : TfrmCadPlanos(1, parent) {}
    TfrmCadPlanos(int tipo, QWidget *parent);

    static TfrmCadPlanos *Abre();
    static TfrmCadPlanos *AbreVidaIndividual();
    // The kind of the list whose dialog is being opened.
    static int TipoPlano();

    int tipo() const { return m_tipo; }

protected:
    QString sqlLista() const override;
    void parametrosLista(db::Query &q) const override;
    // Kind 2 gives frame 212; any other kind, including 1, gives 2.
    int quadroObrigatorios() const override { return m_tipo == 2 ? 212 : 2; }
    void antesDoDetalhe() override;

private:
    int m_tipo;
};

class TfrmCadPlanosVidaIndividual : public TfrmCadPlanos {
    Q_OBJECT
public:
    // Kind 2 is fixed here and cannot be passed in.
    explicit TfrmCadPlanosVidaIndividual(QWidget *parent = nullptr) : TfrmCadPlanos(2, parent) {}
};

class TfrmCadPlanosDet : public TfrmCadPlanoDet {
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
    // The integer says which event triggered the rules.
    void regras(int gatilho);
    // Starts at the traditional kind 1 until something sets it.
    int m_tipo = 1;
    QMap<QString, QList<QWidget *>> m_controles;
};

} // namespace qor
