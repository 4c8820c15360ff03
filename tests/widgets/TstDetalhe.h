#pragma once
// A small detail dialog for the register tests.

#include "framework/ui/NovoModelCad.h"

#include <QLineEdit>

namespace qortest {

class TfrmTstDetalhe : public qor::TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmTstDetalhe(QWidget *parent = nullptr) : qor::TfrmNovoModelCadDetalhe(parent)
    {
        txtId = new QLineEdit(this);
        txtId->setObjectName(QStringLiteral("txtId"));
        txtNome = new QLineEdit(this);
        txtNome->setObjectName(QStringLiteral("txtNome"));
        txtFixo = new QLineEdit(this);
        txtFixo->setObjectName(QStringLiteral("txtFixo"));
        txtFixo->setReadOnly(true);
        VinculaCampo(txtId, QStringLiteral("id"));
        VinculaCampo(txtNome, QStringLiteral("nome"));
        VinculaCampo(txtFixo, QStringLiteral("obs"));
    }
    QLineEdit *txtId;
    QLineEdit *txtNome;
    QLineEdit *txtFixo;
};

} // namespace qortest
