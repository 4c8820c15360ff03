#pragma once
// "Quadro 82 - Sinistros / Prêmios Projetados": per group, branch and
// operating region the projected premiums and claims (two field-row grids),
// with the kind of technical note and the start month of the branch. The
// branch is saved with its start data (kind and month required) before the
// branch or region changes, on "Validar" and on closing.

#include "framework/ui/FormQOR.h"
#include "quadros/accounting/SinistroPremioProjetado.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qor {

class PainelQuadroCampos;

class TfrmSinistroPremioProjetado : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmSinistroPremioProjetado(QWidget *parent = nullptr);
    // Opens for market 2 only.
    static TfrmSinistroPremioProjetado *Abre(int mercado);

    void DoChangeFilter() override;

    void CarregaGrades();
    // Saves the branch when anything changed (EQorError when the kind or the
    // start month is missing; nothing is written then).
    void GravaRamo();
    void cmbGRupoRAmoClick();
    void cmbRamosSuperClick();
    void cmbRegOperacaoClick();
    void btnApagaClick();
    void btnDesfazClick();
    void btnValidarSegClick();

    PainelQuadroCampos *grpPremio = nullptr;
    PainelQuadroCampos *grpSinistro = nullptr;
    QComboBox *cmbGRupoRAmo = nullptr;
    QComboBox *cmbRamosSuper = nullptr;
    QComboBox *cmbTipoNTA = nullptr;
    QLineEdit *mskDataInicio = nullptr;
    QComboBox *cmbRegOperacao = nullptr;
    QPushButton *btnValidarSeg = nullptr;
    QPushButton *btnApaga = nullptr;
    QPushButton *btnDesfaz = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;

private:
    contabil::RamoQ82 ramoAtual() const;
    void mostraDataInicio(bool semTeste);
    void preencheRamos();
    bool vigente() const;
    void avisaMesAnterior();
    bool m_carregando = false;
    contabil::RamoQ82 m_ramoCarregado;
};

// Prints (or previews) quadro 82 for the company and month; tells the user
// when nothing was entered.
void ImprimeQuadro82(const QString &empresa, const QDate &mes, bool preview);

} // namespace qor
