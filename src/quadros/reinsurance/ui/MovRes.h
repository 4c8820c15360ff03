#pragma once
// "Quadro 51AR - Movimentação de Resseguro - Aceite" and "Quadro 51R -
// Movimentação de Resseguro - Repasse": a group contract of the kind and one
// of its reinsurers chosen above the field-row grid of their values.

#include "components/ui/PainelQuadroCampos.h"
#include "quadros/reinsurance/MovResContrato.h"

class QComboBox;

namespace qor {

class TfrmMovResAceite : public TfrmQuadroCampos {
    Q_OBJECT
public:
    explicit TfrmMovResAceite(QWidget *parent = nullptr) : TfrmMovResAceite(resseguro::MovResTipo::Aceite, parent) {}
    // Opens nothing (a warning) when the month has no contract of the kind.
    static TfrmMovResAceite *Abre();

    QComboBox *DbContrato = nullptr;
    QComboBox *dbResseguradora = nullptr;

    void DoChangeFilter() override;
    void DbContratoClick();
    void dbResseguradoraClick();

protected:
    TfrmMovResAceite(resseguro::MovResTipo tipo, QWidget *parent);
    QVariantList extrasAtuais() const override;
    template <class T>
    static T *abreTipo(resseguro::MovResTipo tipo);

private:
    void preencheResseguradoras();
    void recarregaChave();
    resseguro::MovResTipo m_tipo;
};

class TfrmMovResRepasse : public TfrmMovResAceite {
    Q_OBJECT
public:
    explicit TfrmMovResRepasse(QWidget *parent = nullptr) : TfrmMovResAceite(resseguro::MovResTipo::Repasse, parent) {}
    static TfrmMovResRepasse *Abre();
};

} // namespace qor
