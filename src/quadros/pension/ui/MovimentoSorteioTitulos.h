#pragma once
// "Movimento de Sorteios de Títulos": the modal table of the month's title
// draws (quadros/pension/MovimentoSorteioTitulos.h holds the rules and the
// save). Closing saves, except through "Cancelar".

#include "framework/ui/FormQOR.h"

class QPushButton;
class QTableWidget;

namespace qor {

class TformMovimentoSorteioTitulos : public TFormQOR {
    Q_OBJECT
public:
    explicit TformMovimentoSorteioTitulos(QWidget *parent = nullptr);

    // Shows the window modally for the selected company and month.
    static void Executa();

    QTableWidget *ZorpaStringGrid1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancela = nullptr;

    void btnOKClick();
    void btnCancelaClick();

protected:
    void FormClose(CloseAction &action) override;

private:
    void carrega();
    bool m_cancelado = false;
    bool m_ajustando = false;
};

} // namespace qor
