#pragma once
// "Cadastro de Acionista" / "Cadastro de Participada": the modal dialog that
// adds a unit under a node of a shareholding tree or alters one: the person
// (picked from those the parent does not have yet), the shares of the
// relation and the totals of the company whose shares are held, with their
// percentages, the corporate-act process of a shareholder and the two flags
// of the person, written the moment a box changes.

#include "framework/ui/FormQOR.h"
#include "registration/Participacoes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace qor {

class TfrmCadAcionistaParticipada : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmCadAcionistaParticipada(QWidget *parent = nullptr);

    QString Modo;             // "inserir" or "alterar"
    cadastro::Organograma TipoOrganograma = cadastro::Organograma::Acionistas;
    int UnidadePai = 0;
    int PessoaPai = 0;
    int PessoaEscolhida = -1;
    int Unidade = 0;          // the unit altered

    // Loads the dialog for its mode (the window sets the fields first).
    void Prepara(const QString &empresa, const QDate &mes);
    // The person picked (the picker's answer; -1 or 0 leave none).
    void EscolhePessoa(int pesID);
    void btnIncluiClick();
    void AcoesChange();
    void okClick();
    void btnCancelarClick();
    void flagClick(bool pulverizado);
    bool gravou() const { return m_gravou; }

    QLineEdit *txtNome = nullptr;
    QPushButton *btnIncluiAcionista = nullptr;
    QLineEdit *edtTotal[3] = {}, *edtQuantidade[3] = {}, *edtPercentual[3] = {};
    QComboBox *dbProcesso = nullptr;
    QCheckBox *chkPulverizado = nullptr, *chkNA = nullptr;
    QPushButton *ok = nullptr, *btnCancelar = nullptr;

private:
    void habilitaAcoes(bool sim);
    void carregaFlags();
    QString m_empresa;
    QDate m_mes;
    bool m_gravou = false;
    bool m_ajustando = false;
};

} // namespace qor
