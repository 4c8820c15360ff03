#pragma once
// The "Regras Associadas" dialog: the rules in force that use one field.

#include "app/ServicosPrinc.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace qor::app {

class TfrmDlgRegrasAssociadas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDlgRegrasAssociadas(QWidget *parent = nullptr);
    void preenche(const QString &campo, const QList<ServicosPrinc::RegraCampo> &regras);

    QLineEdit *txtCampo = nullptr;
    QTableWidget *grdParticipa = nullptr;
};

} // namespace qor::app
