#pragma once
// The create/clone tool of the maintenance window: copies a range of rules
// to new numbers, or creates empty rules from the next free number or from a
// number the user gives.

#include "framework/ui/FormQOR.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace qor::db {
class Connection;
}

namespace qor::validation {

class TfrmdlgClonar : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmdlgClonar(db::Connection &conexao, QWidget *parent = nullptr);

    QStackedWidget *pgcPaginas = nullptr; // PgEscolha, PgClonar, PgNova
    QCheckBox *chkClonar = nullptr;
    QCheckBox *chkCriar = nullptr;
    QPushButton *btnExecutar = nullptr;
    QComboBox *cmbInicio = nullptr;
    QComboBox *cmbFim = nullptr;
    QPushButton *btnConfirmaClonar = nullptr;
    QLineEdit *edtQuantidade = nullptr;
    QCheckBox *chkUltimo = nullptr;
    QCheckBox *chkGerar = nullptr;
    QLineEdit *edtRegId = nullptr;
    QPushButton *btnConfirmaNova = nullptr;
    QProgressBar *pbClonar = nullptr;
    QProgressBar *pbNova = nullptr;

    void Executar();
    void Clona();
    void Cria();

private:
    db::Connection &m_conexao;
};

} // namespace qor::validation
