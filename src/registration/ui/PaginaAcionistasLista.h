#pragma once
// The page "Acionistas" of the older registration window in the months kept
// as a plain list (before 08/2006): for a person reached from the company it
// lists its shareholders (outline item "Acionistas") or its holdings
// ("Participadas") with the shares of each kind and their percentage of the
// total, the person's two options of that side with the notice pages they
// lead to, and (shareholders) the corporate-act process of each link.
// Links are added and removed at once; the quantities and totals are written
// when another link or person is chosen and at the window's save points.

#include "registration/ParticipacoesLista.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace qor {

class PaginaAcionistasLista : public QWidget {
    Q_OBJECT
public:
    explicit PaginaAcionistasLista(QWidget *parent = nullptr);

    // Loads the combo of persons linked to the company and the list of the
    // person chosen before (the company the first time).
    void CarregaEmpresas(cadastro::ModoParticipacao modo, const QString &empresa, const QDate &mes);
    void cmbAcionistasClick();
    void opcaoClick(QCheckBox *box);
    void btnIncluiAcionistaClick();
    void btnExcluiAcionistaClick();
    void dbProcessoClick();
    // Writes the quantities and totals typed for the selected link.
    void GravaQuantidades();
    int pessoaEscolhida() const;
    int linhaSelecionada() const;
    void selecionaLinha(int linha);

    cadastro::ModoParticipacao modo = cadastro::ModoParticipacao::Acionistas;
    QList<cadastro::VinculoAcionista> vinculos;

    QComboBox *cmbAcionistas = nullptr;
    QLineEdit *txtNomePessoa = nullptr;
    QStackedWidget *pgcOpcoes = nullptr, *pgcConteudo = nullptr;
    QCheckBox *chkPulverizadoAcionistas = nullptr, *chkNAAcionistas = nullptr;
    QCheckBox *chkNAParticipadas = nullptr, *chkPulverizadoParticipadas = nullptr;
    QLabel *lblTipoParticipacao = nullptr;
    QPushButton *btnIncluiAcionista = nullptr, *btnExcluiAcionista = nullptr;
    QTableWidget *grdAcionistas = nullptr;
    QLineEdit *txtTotalAcoesON = nullptr, *txtTotalAcoesPNSV = nullptr, *txtTotalAcoesPNCV = nullptr;
    QLineEdit *txtQtdAcoesON = nullptr, *txtQtdAcoesPNSV = nullptr, *txtQtdAcoesPNCV = nullptr;
    QLineEdit *txtPercAcoesON = nullptr, *txtPercAcoesPNSV = nullptr, *txtPercAcoesPNCV = nullptr;
    QLabel *lblProcesso = nullptr;
    QComboBox *dbProcesso = nullptr;

private:
    void MostraPreenchimento();
    void CarregaQuantidades();
    void AcoesChange();
    void MostraProcesso(bool visivel);
    void carregaLista();
    QString m_empresa;
    QDate m_mes;
    bool m_carregando = false;
    bool m_alterado = false;
    int m_linhaGravada = -1;
};

} // namespace qor
