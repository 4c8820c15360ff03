#pragma once
// "Empresa e Mês de Referência": the choice of the company and month to work
// on. Forced at start-up (only a choice or the end of the program leads on)
// or optional from the menu (cancelling keeps the selection).

#include "framework/ui/FormQOR.h"

#include <QDate>
#include <QList>
#include <QPair>

#include <functional>

class QComboBox;
class QPushButton;

namespace qor {

// What the dialog calls outside itself; the shell installs them. Without a
// selection routine the process-wide selection only takes code and month.
using SelecaoEmpresaMes = std::function<void(const QString &empresa, const QDate &mes)>;
void DefineSelecionaEmpresaMes(SelecaoEmpresaMes fn);
void SelecionaEmpresaMes(const QString &empresa, const QDate &mes);

// New company: fills code, name and CNPJ; true when entered.
using NovaEmpresaFn = std::function<bool(QString &codigo, QString &nome, QString &cnpj)>;
void DefineNovaEmpresa(NovaEmpresaFn fn);
// New month of the company with the dialog generation (1 before 05/2014 of
// the selected month, else 2); sets the month created; true when created.
using NovoMesFn = std::function<bool(const QString &codigo, const QString &nome, const QString &cnpj,
                                     int geracao, QDate &mes)>;
void DefineNovoMes(NovoMesFn fn);
// Ends the program (default: leave every event loop).
void DefineFinalizaSistema(std::function<void()> fn);

class TfrmReferencia : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmReferencia(QWidget *parent = nullptr);

    // Shows the dialog modally; true when a choice was accepted.
    static bool Executa(bool forced);
    // True once the user chose to end the program in the forced mode.
    static bool FinalizacaoPedida();

    bool forced() const { return m_forced; }
    void setForced(bool f) { m_forced = f; }

    // The pieces of the dialog, public for the shell and the tests.
    void Carrega();                                 // company list, current selection
    void SelecionaEmpresa(const QString &codigo);   // rebuild the list and select
    void cmbEntidadeChange();
    void btnIncluiEntidadeClick();
    void btnIncluiMesClick();
    void btnOkClick();                              // raises EQorError on missing input
    QString codigoSelecionado() const;              // empty when none
    QDate mesSelecionado() const;                   // invalid when none

    QComboBox *cmbEntidade = nullptr;
    QComboBox *cmbMes = nullptr;
    QPushButton *btnIncluiEntidade = nullptr;
    QPushButton *btnIncluiMes = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_forced = false;
    bool m_carregado = false;
    QList<QPair<QString, QString>> m_empresas;   // code -> name
    QHash<QString, QString> m_cnpjs;             // code -> CNPJ (entered here)
};

} // namespace qor
