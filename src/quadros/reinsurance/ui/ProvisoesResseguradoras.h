#pragma once
// "Quadro 65 - Provisão de Sinistros a Liquidar com Resseguradoras
// Estrangeiras": one row per foreign reinsurer of the month's operations with
// its guarantee sums and its six buckets without guarantee (typed in the
// grid or on the "Sem Garantia" page, saved as each is left), and below it
// the selected reinsurer's credit letters or deposits with their dialog.

#include "framework/ui/FormQOR.h"
#include "framework/ui/NovoModelCad.h"
#include "quadros/reinsurance/ProvisoesResseguradoras.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace qor {

class TFrameFiltroCadastro;
class TZORPADBGrid;
class TZORPADateEdit;
class TZORPAFloatEdit;
namespace db { class Query; }

class TfrmProvisoesResseguradoras : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmProvisoesResseguradoras(QWidget *parent = nullptr);
    // Nothing opens (a message) without a foreign reinsurer in the month.
    static TfrmProvisoesResseguradoras *Abre();

    TZORPADBGrid *grdProvisoes = nullptr;
    db::Query *sqlProvisoes = nullptr, *sqlGarantias = nullptr;
    QLabel *lblTotais = nullptr;
    QLineEdit *txtResseguradora = nullptr;
    QStackedWidget *pgcGarantias = nullptr;
    QWidget *pagGarantias = nullptr, *pagSemGarantia = nullptr;
    QGroupBox *grpGarantias = nullptr;
    TFrameFiltroCadastro *fraGarantias = nullptr;
    QList<TZORPAFloatEdit *> edtSemGarantia;
    QPushButton *btnValidar = nullptr, *btnSair = nullptr;

    // What the guarantee dialog reads.
    QString TipoGarantia = resseguro::kCartaCredito;
    int ResseguradoraAtual = 0;

    void DoChangeFilter() override;
    // Shows the selected reinsurer's guarantees of the type.
    void MostraGarantias(const QString &tipo);
    void MostraSemGarantia();
    void btnInsereClick();
    void btnEditaClick();
    void btnDeletaClick();

protected:
    void FormClose(CloseAction &action) override;

private:
    void reabreGarantias();
    void linhaSelecionada();
    void atualizaTotais();
    void celulaClicada(int coluna);
    void semGarantiaEditada(int balde);
    void postaPendente();
    QHash<int, QString> m_nomes;
    QHash<int, resseguro::SomaGarantias> m_somas;
};

// "Garantias - Cartas de Crédito" / "Garantias - Depósitos": one guarantee
// of the reinsurer selected in the quadro 65 window.
class TfrmProvisoesResseguradorasCredDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmProvisoesResseguradorasCredDet(QWidget *parent = nullptr);

    QComboBox *cmbBanco = nullptr, *cmbMoeda = nullptr;
    QLineEdit *txtAgencia = nullptr, *txtAgenciaNumero = nullptr, *txtVinculo = nullptr;
    TZORPAFloatEdit *txtValor = nullptr;
    TZORPADateEdit *txtEmissao = nullptr, *txtVencimento = nullptr;
    QList<QWidget *> soCartas; // the credit letter's controls and labels

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

protected:
    void FormShow() override;

private:
    TfrmProvisoesResseguradoras *janela() const;
};

} // namespace qor
