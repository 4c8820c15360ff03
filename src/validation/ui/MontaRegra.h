#pragma once
// The build tool of the maintenance window: builds the SQL of every rule,
// of a range of rule numbers, or of a typed list of numbers and ranges
// ("1,3,5-12,4"), asking after each failure whether to go on.

#include "framework/ui/FormQOR.h"
#include "validation/dmValidaRegras.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace qor::db {
class Connection;
}

namespace qor::validation {

class TfrmMontaRegra : public TFormQOR {
    Q_OBJECT
public:
    TfrmMontaRegra(db::Connection &conexao, TdmValidaRegras &compilador, QWidget *parent = nullptr);

    QStackedWidget *pgcPaginas = nullptr;   // PgEscOpcao, PagMonta, PgMontaAlea
    QStackedWidget *pgcMonta = nullptr;     // PgMontaTodas, PgMontaInterv
    QCheckBox *chkTodas = nullptr;
    QCheckBox *chkSelecionadas = nullptr;
    QCheckBox *chkAleatorias = nullptr;
    QPushButton *btnExecutar = nullptr;
    QPushButton *btnSair = nullptr;
    QPushButton *btnExecutarTodas = nullptr;
    QPushButton *btnExecutarInterv = nullptr;
    QComboBox *cmbInicio = nullptr;
    QComboBox *cmbFim = nullptr;
    QPlainTextEdit *memRegras = nullptr;
    QPushButton *btnMontar = nullptr;
    QPushButton *btnVoltarAlea = nullptr;
    QProgressBar *pbMonta = nullptr;
    QProgressBar *pbAlea = nullptr;

    void Executar();
    void MontaTodas();
    void MontaIntervalo();
    // The "Montar" button.
    void MontaLista();

    // The rule at which the user chose to stop (0 when none).
    int RegraParada() const { return m_parada; }

private:
    int montaConjunto(const QList<int> &regras, QProgressBar *barra, int base);
    void montaEFecha(QPushButton *botao, const std::function<QList<int>()> &regras);
    void voltar();

    db::Connection &m_conexao;
    TdmValidaRegras &m_compilador;
    int m_parada = 0;
    QList<TdmValidaRegras::Falha> m_falhas;
};

// The question after a rule failed to build ("Regra: N. message. Deseja
// continuar?"); true goes on.
bool ContinuaAposFalha(int regId, const QString &mensagem);
// The closing message of a build: `sucesso`, or the rules left unbuilt.
QString MensagemMontagem(const QList<TdmValidaRegras::Falha> &falhas, const QString &sucesso);

// False (with the message, the empty list focused) when the start or the
// end of a range of rules was not chosen.
bool IntervaloEscolhido(QComboBox *inicio, QComboBox *fim);

} // namespace qor::validation
