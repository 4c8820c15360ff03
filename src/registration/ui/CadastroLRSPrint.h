#pragma once
// "Cadastro de LRS": the risk notes of the month with check boxes; every
// checked one prints its registration record straight to the printer.

#include "framework/ui/ListaImpressao.h"

namespace qor {

class TFrmCadastroLRSPrint : public TFormListaImpressao {
    Q_OBJECT
public:
    explicit TFrmCadastroLRSPrint(QWidget *parent = nullptr);

    // The menu command: "Não existem Cadastro de LRS neste mês de referência"
    // when the month has none, else the window, modally.
    static void Executa();

    QList<QPair<int, QString>> Registros() const override;

    QListWidget *clbxCadastroLRS = nullptr;
    QPushButton *BtnTodos = nullptr;

protected:
    void ImprimeRegistro(int infId) override;
};

} // namespace qor
