#pragma once
// Fund profitability (quadros 49, 49A, 49B): per fund behind the company's
// plans of one type, the month's net assets, quotas and profitability. One
// window per quadro and plan type; quadro 49 has one window for both types 4
// and 7, which re-reads its funds when opened for the other type. The row
// typed for a fund is stored when another fund is chosen, on "Validar", on
// closing and before a change of company or month re-reads the funds. A 49A
// or 49B window closes only with a non-zero net-assets value (and, up to
// March 2009, a CETIP code) in its current row.

#include "framework/ui/FormQOR.h"
#include "quadros/pension/Rentabilidade.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qor {

class TZORPAEdit;
class TZORPAFloatEdit;

class TfrmPGBLRentab : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmPGBLRentab(QWidget *parent = nullptr);
    // One open window per quadro and type (quadro 49: per quadro).
    static QString ChaveInstancia();
    // Refuses with "Não há planos cadastrados" when no fund stands behind a
    // plan of the type.
    static TfrmPGBLRentab *Abre(int quaID, int tpCodigo);

    void DoChangeFilter() override;
    void cmbCGCClick();
    void btnApagaClick();
    void btnValidarClick();
    // Stores what was typed for the fund shown (nothing for an untouched new
    // row).
    void GravaAtual();

    int quaID() const { return m_quaID; }
    int tpCodigo() const { return m_tpCodigo; }

    QGroupBox *grpFundo = nullptr;
    QComboBox *cmbCGC = nullptr;
    TZORPAFloatEdit *txtValorPL = nullptr;
    TZORPAEdit *txtCETIP = nullptr;
    QLabel *lblCETIP = nullptr;
    QLabel *lblFIC = nullptr;
    QLabel *lblMnemonico = nullptr;
    TZORPAFloatEdit *txtQtdCotas = nullptr;
    TZORPAFloatEdit *txtCotasResgatadas = nullptr;
    TZORPAFloatEdit *txtValorCota = nullptr;
    TZORPAFloatEdit *txtRentabAno = nullptr;
    TZORPAFloatEdit *txtRentabMes = nullptr;
    QLabel *lblTaxa = nullptr;
    TZORPAFloatEdit *txtTaxaIndexadoraPlano = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnApaga = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;

private:
    void configura(int quaID, int tpCodigo);
    previdencia::ChaveRentab chave() const;
    previdencia::ValoresRentab valoresDigitados() const;
    void mostra(const std::optional<previdencia::ValoresRentab> &v);
    bool modificado() const;
    QList<TZORPAFloatEdit *> numeros() const;

    int m_quaID = previdencia::kQuadro49;
    int m_tpCodigo = 0;
    // The fund and month the edits were loaded for: what they are stored
    // under, whatever the selection says by now.
    previdencia::ChaveRentab m_carregada;
    bool m_temCarregada = false;
    std::optional<previdencia::ValoresRentab> m_original;
};

} // namespace qor
