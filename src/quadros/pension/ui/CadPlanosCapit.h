#pragma once
// The capitalisation plan register "Cadastro de Planos de Capitalização":
// the list (TfrmCadPlanosCapit), the plan dialog (TfrmCadPlanosCapitDet)
// with the plan's columns and its three lists (commercialisation periods,
// lines of indices and quotas, promotion periods), and the two dialogs that
// edit one line of a list (TfrmDlgProvMat, TfrmDlgPlanosProm).

#include "quadros/pension/PlanosCapit.h"
#include "quadros/pension/ui/CadastroPlanos.h"

#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace qor {

class TZORPADBEdit;
class TZORPADateEdit;
class TZORPAFloatEdit;

class TfrmCadPlanosCapit : public TfrmCadPlanosLista {
    Q_OBJECT
public:
    explicit TfrmCadPlanosCapit(QWidget *parent = nullptr);
    static TfrmCadPlanosCapit *Abre();

protected:
    QString sqlLista() const override;
    void parametrosLista(db::Query &q) const override;
    int quadroObrigatorios() const override { return 213; }
    QString mensagemExclusao() const override;
};

class TfrmCadPlanosCapitDet : public TfrmCadPlanoDet {
    Q_OBJECT
public:
    explicit TfrmCadPlanosCapitDet(QWidget *parent = nullptr);

    QTabWidget *pgcPlano = nullptr;
    QLabel *lblCodigo = nullptr;
    TZORPADBEdit *txtCodigo = nullptr;
    TZORPADBEdit *txtNumProc = nullptr;
    TZORPADBEdit *txtNome = nullptr;
    TZORPADBEdit *txtNomeFantasia = nullptr;
    TZORPADBEdit *txtPeriodo = nullptr;
    QComboBox *cmbFormaPagamento = nullptr;
    QComboBox *dbTiposPlanosModalidades = nullptr;
    QComboBox *dbTiposPrevisaoBonus = nullptr;
    QCheckBox *dbCkBoxContObrig = nullptr;
    QCheckBox *dbCkBoxPremInstant = nullptr;
    QCheckBox *dbCkBoxDiferReceitaTit = nullptr;
    QCheckBox *dbCkBoxCessResg = nullptr;
    TZORPAFloatEdit *dbPercentualCedido = nullptr;

    // "Período de Comercialização do Produto": typed in place, dd/mm/aaaa.
    QTableWidget *grdPeriodoComercializacao = nullptr;
    QPushButton *btnInsertDate = nullptr, *btnDeleteDate = nullptr;
    // "Índices e Cotas"
    QTableWidget *grdProvMat = nullptr;
    QPushButton *btnInserirProvMat = nullptr, *btnEditarProvMat = nullptr, *btnExcluirProvMat = nullptr;
    // "Período de Promoção"
    QTableWidget *grdPromocao = nullptr;
    QPushButton *btnInserirPlanProm = nullptr, *btnEditarPromocao = nullptr, *btnExcluirPromocao = nullptr;

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;
    void dbCkBoxCessResgClick();
    void dsModalidadeDataChange();
    void btnInsertDateClick();
    void btnDeleteDateClick();
    void btnInserirProvMatClick();
    void btnEditarProvMatClick();
    void btnExcluirProvMatClick();
    void btnInserirPlanPromClick();
    void btnEditarPromocaoClick();
    void btnExcluirPromocaoClick();

    // The lists as the dialog holds them (periods as typed in the grid).
    previdencia::ListasPlanoCapit listas() const;

protected:
    void FormShow() override;

private:
    void DBNavigatorQor1Click(NavigateBtn button);
    void carregaListas();
    void mostraIndices();
    // Line i (-1: a new one) through its dialog, while the plan is
    // inserted or edited.
    void editaIndices(int i);
    void editaPromocao(int i);
    void mostraPromocoes();
    void habilitaBotoes();
    // The periods typed in the grid; EQorError for a text that is no date.
    QList<previdencia::PeriodoComercializacao> periodosDigitados() const;

    previdencia::ListasPlanoCapit m_listas;
    QList<previdencia::Opcao> m_indices;
    QMap<QString, QString> m_siglas;
};

// What both line dialogs share: "Aceita" (checks, then closes accepted),
// "Cancela", and Enter moving to the next control.
class TfrmDlgLinhaPlano : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmDlgLinhaPlano(QWidget *parent = nullptr);

    QPushButton *btnAceitaAjuste = nullptr, *btnCancelaAjuste = nullptr;

    virtual void btnAceitaAjusteClick() = 0;
    void btnCancelaAjusteClick();

protected:
    // Puts the two buttons under the dialog's fields.
    void poeBotoes(QBoxLayout *layout);
    void keyPressEvent(QKeyEvent *e) override;
};

// A line of indices and quotas; "Aceita" checks it against the plan's other
// lines and stays open with the message when refused.
class TfrmDlgProvMat : public TfrmDlgLinhaPlano {
    Q_OBJECT
public:
    explicit TfrmDlgProvMat(QWidget *parent = nullptr);

    QComboBox *cbIndicePM = nullptr, *cbIndicePSR = nullptr;
    TZORPAFloatEdit *edtTaxaPM = nullptr, *edtCota = nullptr, *edtTaxaPSR = nullptr, *edtCotaSorteio = nullptr,
                    *edtTaxaBonus = nullptr;
    QLineEdit *edtMesIni = nullptr, *edtMesFim = nullptr;

    // True when accepted; `linha` then holds what was typed.
    static bool Edita(const QString &titulo, const QList<previdencia::Opcao> &indices, previdencia::LinhaIndices &linha,
                      const std::function<QString(const previdencia::LinhaIndices &)> &confere);

    void btnAceitaAjusteClick() override;
    previdencia::LinhaIndices linha() const;
    void mostra(const previdencia::LinhaIndices &l);

private:
    std::function<QString(const previdencia::LinhaIndices &)> m_confere;
};

// A promotion period: "Nome da Promoção", "Inicio", "Fim".
class TfrmDlgPlanosProm : public TfrmDlgLinhaPlano {
    Q_OBJECT
public:
    explicit TfrmDlgPlanosProm(QWidget *parent = nullptr);

    QLineEdit *edtPromocao = nullptr;
    TZORPADateEdit *edtInicio = nullptr, *edtFim = nullptr;

    static bool Edita(const QString &titulo, previdencia::Promocao &p);

    void btnAceitaAjusteClick() override;
    previdencia::Promocao promocao() const;

private:
    int m_id = 0;
};

} // namespace qor
