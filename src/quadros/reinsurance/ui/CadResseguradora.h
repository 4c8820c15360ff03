/*
 * Declares the reinsurer list form and its detail dialog; the dialog reports a saved id to the
 * list through gravou, which the list's insert and edit handlers read to relocate the row.
 */
#pragma once
// The register of the company's eventual reinsurers "Cadastro de
// Resseguradoras Eventuais": the list and the reinsurer dialog.

#include "framework/ui/NovoModelCad.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qor {

class TZORPAFloatEdit;

class TfrmCadResseguradora : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadResseguradora(QWidget *parent = nullptr);
    static TfrmCadResseguradora *Abre();

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;
    void gravou(int rseID) { m_gravado = rseID; }

private:
    // 0 means no save was reported; reset before each insert or edit dialog.
    int m_gravado = 0;
};

class TfrmCadResseguradoraDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadResseguradoraDet(QWidget *parent = nullptr);

    QLineEdit *txtNome = nullptr;
    QComboBox *cmbPais = nullptr;
    QComboBox *cmbMoeda = nullptr;
    TZORPAFloatEdit *txtPatrimonio = nullptr;
    // Month/year text not bound to a column; the dialog fills and reads it itself.
    QLineEdit *txtConstituicao = nullptr;
    QLineEdit *txtGrupo = nullptr;
    QCheckBox *chkVinculo = nullptr;

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

protected:
    void FormShow() override;

private:
    void mostraConstituicao();
};

} // namespace qor
