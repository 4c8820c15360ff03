/*
 * Two detail forms for the register tests. TfrmTstDetalhe creates three named line edits and
 * passes each one, with the field name "id", "nome" or "obs", to VinculaCampo.
 * TfrmTstDetalheChecks builds on it and adds a date edit and a CPF/CNPJ edit. Those two controls
 * take their fields through their own setDataField rather than through VinculaCampo. Object names
 * are set so that tests can look up each control by name.
 */
#pragma once
// A small detail dialog for the register tests.

#include "framework/ui/NovoModelCad.h"

#include "components/ui/ZORPADBCtrls.h"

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
        // txtFixo is bound to "obs" like the other edits but is read-only, so tests have a bound
        // field that the user cannot type into.
        txtFixo->setReadOnly(true);
        VinculaCampo(txtId, QStringLiteral("id"));
        VinculaCampo(txtNome, QStringLiteral("nome"));
        VinculaCampo(txtFixo, QStringLiteral("obs"));
    }
    QLineEdit *txtId;
    QLineEdit *txtNome;
    QLineEdit *txtFixo;
};

// With the checks a post runs: a date edit and a CPF edit.
class TfrmTstDetalheChecks : public TfrmTstDetalhe {
    Q_OBJECT
public:
    explicit TfrmTstDetalheChecks(QWidget *parent = nullptr) : TfrmTstDetalhe(parent)
    {
        dtNasc = new qor::TZORPADBDateEdit(this);
        dtNasc->setObjectName(QStringLiteral("dtNasc"));
        // Here the control carries its own field name; the base class instead binds its edits by
        // calling VinculaCampo.
        dtNasc->setDataField(QStringLiteral("nasc"));
        txtCpf = new qor::TZORPADBCPFCNPJ(this);
        txtCpf->setObjectName(QStringLiteral("txtCpf"));
        txtCpf->setDataField(QStringLiteral("cpf"));
    }
    qor::TZORPADBDateEdit *dtNasc;
    qor::TZORPADBCPFCNPJ *txtCpf;
};

} // namespace qortest
