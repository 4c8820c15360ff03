#pragma once
// "Mudança de nome e CNPJ da empresa": the name and CNPJ of the selected
// company for the selected month only, with the company's own person row.

#include "framework/ui/FormQOR.h"

#include <QDate>

class QLineEdit;
class QPushButton;

namespace qor {

inline constexpr const char *kMsgNomeVazio = "Preencha o novo nome da empresa.";

class TfrmMudaNome : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmMudaNome(QWidget *parent = nullptr);

    static void Abre();

    // Reads the row of the selected company and month; false when none.
    bool Carrega();
    // Accepting: true when the change was written (and the selection
    // refreshed); false for a blank CNPJ. A blank name raises
    // kMsgNomeVazio, an invalid CNPJ "CNPJ inválido."; database errors pass
    // and nothing is written.
    bool btnOkClick();

    QLineEdit *txtNome = nullptr;
    QLineEdit *txtCGC = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    // Closing frees the dialog: it leaves the open-window registry.
    void FormClose(CloseAction &action) override { action = CloseAction::Free; }
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_empresa;
    QDate m_mes;
};

} // namespace qor
