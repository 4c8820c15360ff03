/*
 * Builds and runs the modal dialog that takes a new company's code, name and CNPJ. The Criar
 * button checks the input through ValidaNovaEmpresa without a database connection. When the check
 * passes, the dialog closes with mrOk; a failure shows its message, or, for a CNPJ that was typed,
 * just refocuses that field. Executa then reads the three values back through the accessors, which
 * strip the mask characters. Escape is routed to the cancel button, and FormClose marks the form
 * to be freed when it closes.
 */
#include "app/months/ui/NovaEmpresa.h"

#include "app/months/CriaMes.h"
#include "framework/Global.h"
#include "framework/ui/GlobalUi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace qor::meses {

TfrmNovaEmpresa::TfrmNovaEmpresa(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmNovaEmpresa"));
    setWindowTitle(QStringLiteral("Criação de Nova Empresa"));
    setPosicionarCentro(true);

    auto *grid = new QGridLayout(this);
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    // Four digits, a dash and the last digit; the dash is not part of the code.
    txtCodigo->setInputMask(QStringLiteral("0000-0;_"));
    // Six characters is the length of the whole mask, dash included.
    txtCodigo->setMaxLength(6);
    txtCodigo->setFixedWidth(70);
    txtNome = new QLineEdit(this);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setMaxLength(120);
    txtNome->setMinimumWidth(320);
    txtCGC = new QLineEdit(this);
    txtCGC->setObjectName(QStringLiteral("txtCGC"));
    // Fourteen letters or digits (the alphanumeric CNPJ), letters in capitals.
    txtCGC->setInputMask(QStringLiteral(">nn.nnn.nnn/nnnn-nn;_"));
    txtCGC->setFixedWidth(150);

    auto *lblCodigo = new QLabel(QStringLiteral("Código:"), this);
    lblCodigo->setBuddy(txtCodigo);
    auto *lblNome = new QLabel(QStringLiteral("Nome:"), this);
    lblNome->setBuddy(txtNome);
    auto *lblCGC = new QLabel(QStringLiteral("CNPJ:"), this);
    lblCGC->setBuddy(txtCGC);
    grid->addWidget(lblCodigo, 0, 0);
    grid->addWidget(txtCodigo, 0, 1, Qt::AlignLeft);
    grid->addWidget(lblNome, 1, 0);
    grid->addWidget(txtNome, 1, 1);
    grid->addWidget(lblCGC, 2, 0);
    grid->addWidget(txtCGC, 2, 1, Qt::AlignLeft);

    btnCria = new QPushButton(QStringLiteral("&Criar"), this);
    btnCria->setObjectName(QStringLiteral("btnCria"));
    btnCria->setToolTip(QStringLiteral("Criar nova empresa"));
    btnCria->setDefault(true);
    btnCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    btnCancela->setToolTip(QStringLiteral("Abortar todas as ações realizadas na tela atual"));
    btnCancela->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnCria);
    botoes->addWidget(btnCancela);
    grid->addLayout(botoes, 3, 0, 1, 2);

    // Its own size before the first showing, so it is centred by it.
    adjustSize();

    // Only a true result closes the dialog. A false one leaves it open with the CNPJ selected, and
    // an Exception is shown as an error while the dialog stays open.
    connect(btnCria, &QPushButton::clicked, this, [this] {
        try {
            if (btnCriaClick())
                setModalResult(mrOk);
        } catch (const Exception &e) {
            showError(e.message());
        }
    });
    connect(btnCancela, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

bool TfrmNovaEmpresa::Executa(QString &codigo, QString &nome, QString &cnpj)
{
    // The form is marked to be freed on close, so it may be gone once ShowModal returns; the
    // QPointer then reads null and the outputs are left untouched.
    QPointer<TfrmNovaEmpresa> f = ShowOrCreateForm<TfrmNovaEmpresa>();
    if (!f)
        return false;
    const int r = f->ShowModal();
    if (f) {
        codigo = f->codigo();
        nome = f->nome();
        cnpj = f->cnpj();
    }
    return r == mrOk;
}

QString TfrmNovaEmpresa::codigo() const
{
    // The dash is removed and the rest trimmed and cut to five characters, so "1234-5" gives
    // "12345".
    return RemoveCaractere(txtCodigo->text(), QLatin1Char('-')).trimmed().left(5);
}

QString TfrmNovaEmpresa::nome() const { return txtNome->text(); }

QString TfrmNovaEmpresa::cnpj() const { return TCNPJ::NormalizeCnpj(txtCGC->text()); }

bool TfrmNovaEmpresa::btnCriaClick()
{
    // ValidaNovaEmpresa fills this with the object name of the field it rejected, which picks the
    // edit that gets the focus.
    QString campo;
    try {
        // No database here: an existing code is accepted, and the choice
        // dialog then treats it as that company.
        ValidaNovaEmpresa(nullptr, codigo(), nome(), cnpj(), &campo);
        return true;
    } catch (const EQorError &) {
        // Any other or empty field name falls back to the code edit.
        QLineEdit *edit = campo == QLatin1String("txtNome") ? txtNome
                          : campo == QLatin1String("txtCGC") ? txtCGC
                                                             : txtCodigo;
        edit->setFocus();
        // A CNPJ that fails its check digits keeps the dialog open without a
        // message.
        if (edit == txtCGC && !cnpj().isEmpty()) {
            txtCGC->selectAll();
            return false;
        }
        // Rethrown so the Criar handler in the constructor shows the message.
        throw;
    }
}

void TfrmNovaEmpresa::FormShow()
{
    // Only the code and the name are cleared; the CNPJ keeps what it had.
    txtCodigo->clear();
    txtNome->clear();
    txtCodigo->setFocus();
}

void TfrmNovaEmpresa::FormClose(CloseAction &action)
{
    action = CloseAction::Free;
}

void TfrmNovaEmpresa::keyPressEvent(QKeyEvent *e)
{
    // Escape goes through the cancel button, so it ends with mrCancel exactly as a click would.
    if (e->key() == Qt::Key_Escape) {
        btnCancela->click();
        return;
    }
    TFormQOR::keyPressEvent(e);
}

} // namespace qor::meses
