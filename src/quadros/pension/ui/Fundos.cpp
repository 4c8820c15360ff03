/*
 * Builds the modal dialog that takes one CNPJ and adds it as a fund of the selected company, plus
 * the static entry point that runs the dialog and hands back what was added. IncluiFundo sets the
 * company before the dialog runs. OK passes the connection, that company and the typed text to
 * previdencia::IncluiFundo, keeps the fund it returns and closes with mrOk. Cancel or Escape clear
 * the result and close with mrCancel.
 */
#include "quadros/pension/ui/Fundos.h"

#include "components/ui/ZORPADBCtrls.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "quadros/pension/Fundos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace qor {

TfrmFundos::TfrmFundos(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmFundos"));
    setWindowTitle(QStringLiteral("Fundos de Investimento"));
    auto *v = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("CNPJ:"), this));
    txtCGCFundo = new TZORPADBCPFCNPJ(this);
    txtCGCFundo->setObjectName(QStringLiteral("txtCGCFundo"));
    txtCGCFundo->SetMode(TPFPJMode::mCNPJ);
    linha->addWidget(txtCGCFundo, 1);
    v->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("&Incluir"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setToolTip(QStringLiteral("Incluir Fundo de Investimento"));
    btnCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Abortar as ações realizadas na tela"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancel);
    v->addLayout(botoes);
    resize(320, 90);
    // OK runs inside ExecutaProtegido, so an EQorError from the write or the missing connection
    // goes there rather than out of the slot.
    connect(btnOk, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOkClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { btnCancelClick(); });
}

void TfrmFundos::FormShow()
{
    // The CNPJ mode is set again on each show, not only in the constructor.
    txtCGCFundo->SetMode(TPFPJMode::mCNPJ);
    txtCGCFundo->setFocus();
}

void TfrmFundos::btnOkClick()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    QString fundo;
    // On an EQorError the focus goes back to the CNPJ box and the error is rethrown. No modal
    // result is set, so the dialog is not closed here.
    try {
        m_incluiu = previdencia::IncluiFundo(*c, m_empresa, txtCGCFundo->text(), fundo);
    } catch (const EQorError &) {
        txtCGCFundo->setFocus();
        throw;
    }
    // The returned fund is kept only after a write that did not throw.
    m_fundo = fundo;
    setModalResult(mrOk);
}

void TfrmFundos::btnCancelClick()
{
    m_incluiu = false;
    m_fundo.clear();
    setModalResult(mrCancel);
}

bool TfrmFundos::IncluiFundo(QString &EntCodigo, QString &FunCGC)
{
    TfrmFundos dlg;
    dlg.m_empresa = selecao().EmpresaSelecionada();
    dlg.txtCGCFundo->clear();
    const int r = ExecutaModal(&dlg);
    // Both the modal result and the flag must hold. For example, OK with IncluiFundo answering
    // false still returns false with empty outputs.
    const bool ok = r == mrOk && dlg.m_incluiu;
    EntCodigo = ok ? dlg.m_empresa : QString();
    FunCGC = ok ? dlg.m_fundo : QString();
    return ok;
}

} // namespace qor
