/*
 * Implements the dialog that changes the selected company's name and CNPJ for the selected month.
 * Abre creates or reuses the form, fills it with Carrega from the current selection and shows it
 * modally. The Aceitar handler calls btnOkClick, which validates both fields, writes the change
 * with menu::MudaNomeEmpresa and then selects the same company and month again. Errors raised
 * along the way are caught in the handler and shown, and the dialog stays open.
 */
#include "app/ui/NomeEmpresa.h"

#include "app/MenuModelComandos.h"
#include "app/ui/Referencia.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

TfrmMudaNome::TfrmMudaNome(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmMudaNome"));
    setWindowTitle(QStringLiteral("Mudança de nome e CNPJ da empresa"));
    setPosicionarCentro(true);
    auto *form = new QFormLayout(this);
    txtNome = new QLineEdit(this);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setMaxLength(120);
    txtNome->setMinimumWidth(420);
    txtCGC = new QLineEdit(this);
    txtCGC->setObjectName(QStringLiteral("txtCGC"));
    txtCGC->setMaxLength(18);
    form->addRow(QStringLiteral("Novo nome:"), txtNome);
    form->addRow(QStringLiteral("Novo CNPJ:"), txtCGC);
    btnOk = new QPushButton(QStringLiteral("&Aceitar"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setToolTip(QStringLiteral("Confirma as alterações feita na tela"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Aborta todas as ações realizadas na tela"));
    btnCancel->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancel);
    form->addRow(botoes);

    // Only a true result closes the dialog with mrOk. A false one, a blank CNPJ, leaves it open
    // without a message. Exception errors end the waiting state and put the focus back on a field;
    // database errors only end the waiting state and show the message.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            if (btnOkClick())
                setModalResult(mrOk);
        } catch (const Exception &e) {
            AtivaEspera(false);
            // A blank name gets the focus and selection; otherwise the CNPJ field does.
            QLineEdit *campo = txtNome->text().trimmed().isEmpty() ? txtNome : txtCGC;
            campo->setFocus();
            campo->selectAll();
            showError(e.message());
        } catch (const db::DbError &e) {
            AtivaEspera(false);
            showError(e.message());
        }
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TfrmMudaNome::Abre()
{
    // A null form means there is nothing to open.
    TfrmMudaNome *f = ShowOrCreateForm<TfrmMudaNome>();
    if (!f)
        return;
    // Without a selection, the new form is released before the error is raised, so no empty dialog
    // is left.
    if (!f->Carrega()) {
        f->Release();
        throw EQorError(QStringLiteral("Selecione uma empresa e um mês de referência."));
    }
    f->ShowModal();
}

bool TfrmMudaNome::Carrega()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    m_empresa = selecao().EmpresaSelecionada();
    m_mes = selecao().MesReferenciaSelecionado();
    // A missing connection, company or valid month returns false, and Abre turns that into the
    // selection error.
    if (!c || m_empresa.isEmpty() || !m_mes.isValid())
        return false;
    const menu::DadosEmpresaMes d = menu::LeEmpresaMes(*c, m_empresa, m_mes);
    if (!d.existe)
        return false;
    txtNome->setText(d.nome);
    // The formatted CNPJ shown here is normalized again by btnOkClick before it is checked.
    txtCGC->setText(FormataCPFCNPJ(d.cnpj));
    return true;
}

bool TfrmMudaNome::btnOkClick()
{
    if (txtNome->text().trimmed().isEmpty())
        throw EQorError(QString::fromUtf8(kMsgNomeVazio));
    // A CNPJ that is blank after normalizing returns false without writing anything.
    const QString cnpj = TCNPJ::NormalizeCnpj(txtCGC->text().trimmed());
    if (cnpj.isEmpty())
        return false;
    // Only a 14-character value reaches the check-digit test.
    if (cnpj.size() != 14 || !ValidaCNPJ(cnpj))
        throw Exception(QStringLiteral("CNPJ inválido."));
    db::Connection *c = &selecao().conexao();
    {
        // The Espera object lives only for the write.
        Espera espera;
        menu::MudaNomeEmpresa(*c, m_empresa, m_mes, txtNome->text(), cnpj);
    }
    // Selecting the same company and month again after the write makes the selection read the
    // changed row.
    SelecionaEmpresaMes(m_empresa, m_mes);
    return true;
}

void TfrmMudaNome::keyPressEvent(QKeyEvent *e)
{
    // Escape goes through the Cancel button, so it ends the same way a click does.
    if (e->key() == Qt::Key_Escape) {
        btnCancel->click();
        return;
    }
    TFormQOR::keyPressEvent(e);
}

} // namespace qor
