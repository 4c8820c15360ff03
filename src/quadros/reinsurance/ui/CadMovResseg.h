#pragma once
// Quadro 100 "Q100 - Movimentação de Resseguros por Cedente": the list and
// dialog of the first generation (TfrmCadMovResseg, one row per cedent) and
// of the second (TfrmCadMovRessegM, per cedent and currency).

#include "framework/ui/NovoModelCad.h"
#include "quadros/reinsurance/MovRessegCedente.h"

class QComboBox;
class QLabel;

namespace qor {

class TZORPAFloatEdit;

class TfrmCadMovResseg : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadMovResseg(QWidget *parent = nullptr) : TfrmCadMovResseg(resseguro::GeracaoQ100::PorCedente, parent) {}
    static TfrmCadMovResseg *Abre();

    resseguro::GeracaoQ100 geracao() const { return m_geracao; }
    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;

protected:
    TfrmCadMovResseg(resseguro::GeracaoQ100 g, QWidget *parent);
    // Opens the list of the generation unless the month has no cedent.
    template <class T>
    static T *abreGeracao(resseguro::GeracaoQ100 g);

private:
    resseguro::GeracaoQ100 m_geracao;
};

class TfrmCadMovRessegM : public TfrmCadMovResseg {
    Q_OBJECT
public:
    explicit TfrmCadMovRessegM(QWidget *parent = nullptr) : TfrmCadMovResseg(resseguro::GeracaoQ100::PorMoeda, parent) {}
    static TfrmCadMovRessegM *Abre();
};

class TfrmCadMovRessegDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadMovRessegDet(QWidget *parent = nullptr);

    QLabel *lblPeriodo = nullptr;
    QComboBox *cmbCedente = nullptr;
    QComboBox *cmbMoedas = nullptr;
    TZORPAFloatEdit *edtPremios = nullptr, *edtComissao = nullptr, *edtIndenizacao = nullptr;

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

protected:
    void FormShow() override;

private:
    resseguro::GeracaoQ100 geracao() const;
};

} // namespace qor
