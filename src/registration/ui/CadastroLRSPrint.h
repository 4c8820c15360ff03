#pragma once
// "Cadastro de LRS": the risk notes of the month with check boxes; every
// checked one prints its registration record straight to the printer.

#include "framework/ui/FormQOR.h"

#include <QList>
#include <QPair>

class QListWidget;
class QPushButton;

namespace qor {

class TFrmCadastroLRSPrint : public TFormQOR {
    Q_OBJECT
public:
    explicit TFrmCadastroLRSPrint(QWidget *parent = nullptr);

    // The menu command: "Não existem Cadastro de LRS neste mês de referência"
    // when the month has none, else the window, modally.
    static void Executa();

    bool VerificaSelecao() const;
    void clbxCadastroLRSClickCheck();
    void BtnTodosClick();
    void btnDesmarcaTodosClick();
    void btnImprimirClick();

    QListWidget *clbxCadastroLRS = nullptr;
    QPushButton *BtnTodos = nullptr, *btnImprimir = nullptr, *btnSai = nullptr;

protected:
    void FormShow() override;

private:
    QList<QPair<int, QString>> m_riscos;
    bool m_marcados = false;
};

} // namespace qor
