#pragma once
// "Criação de Nova Empresa": code, name and CNPJ of a company that is not yet
// in the database. Nothing is written here; the company comes into being with
// its first reference month.

#include "framework/ui/FormQOR.h"

class QLineEdit;
class QPushButton;

namespace qor::meses {

class TfrmNovaEmpresa : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmNovaEmpresa(QWidget *parent = nullptr);

    // Shows the dialog modally; true when the company was entered. The
    // outputs are filled also after a cancel (callers use them only on true).
    static bool Executa(QString &codigo, QString &nome, QString &cnpj);

    // The typed values: the code without its dash (at most five characters),
    // the name, the CNPJ without separators.
    QString codigo() const;
    QString nome() const;
    QString cnpj() const;

    // Checks the input; raises EQorError with the message (focus on the
    // offending edit). False, without a message, for a CNPJ that fails its
    // check digits.
    bool btnCriaClick();

    QLineEdit *txtCodigo = nullptr;
    QLineEdit *txtNome = nullptr;
    QLineEdit *txtCGC = nullptr;
    QPushButton *btnCria = nullptr;
    QPushButton *btnCancela = nullptr;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    void keyPressEvent(QKeyEvent *e) override;
};

} // namespace qor::meses
