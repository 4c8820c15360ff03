#pragma once
// The About box of the Help menu.

#include "framework/ui/FormQOR.h"

class QLabel;

namespace qor {

class TfrmAbout : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    QLabel *lblNome = nullptr;
    QLabel *lblVersao = nullptr;
    QLabel *lblCompilacao = nullptr;
    QLabel *lblBase = nullptr;
    QLabel *lblLink = nullptr;

    // Fills the labels from the open connection.
    void Atualiza();

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override { action = CloseAction::Free; }
    void keyPressEvent(QKeyEvent *e) override;
};

// Shows the About box modally.
void AbreSobre();

} // namespace qor
