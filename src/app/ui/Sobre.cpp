/*
 * Builds the About box with its fixed labels, and refreshes the database path and table version
 * from the main connection on every showing. Hidden keys run menu commands looked up by key
 * through executa, which turns errors into message boxes. AbreSobre shows the box modally.
 */
#include "app/ui/Sobre.h"

#include "app/MenuModelComandos.h"
#include "app/ui/MenuPrinc.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

namespace {
// An unknown key finds no opener and does nothing. An Exception or db::DbError from the command
// becomes an error box.
void executa(const QString &key, const QStringList &args)
{
    if (MenuOpener fn = Abridor(key)) {
        try {
            fn(args);
        } catch (const Exception &e) {
            showError(e.message());
        } catch (const db::DbError &e) {
            showError(e.message());
        }
    }
}
} // namespace

TfrmAbout::TfrmAbout(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Sobre o QORZORPA"));
    setPosicionarCentro(true);
    auto *v = new QVBoxLayout(this);
    // Each title line is an 11-point label aligned right, added to the layout in the order of the
    // calls.
    auto titulo = [&](const QString &name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight);
        QFont f = l->font();
        f.setPointSize(11);
        l->setFont(f);
        v->addWidget(l);
    };
    auto *orgao = new QLabel(QStringLiteral("Zeladoria de Operações de Risco, Previdência e Assemelhados"), this);
    orgao->setObjectName(QStringLiteral("lblOrgao"));
    v->addWidget(orgao);
    titulo(QStringLiteral("lblTitulo1"), QStringLiteral("Questionário e Relatório"));
    titulo(QStringLiteral("lblTitulo2"), QStringLiteral("de Operações Regulamentares"));
    titulo(QStringLiteral("lblTitulo3"), QStringLiteral("das Supervisionadas"));
    lblNome = new QLabel(QStringLiteral("QORZORPA"), this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    QFont fn = lblNome->font();
    fn.setPointSize(18);
    fn.setBold(true);
    lblNome->setFont(fn);
    lblVersao = new QLabel(QStringLiteral("Versão 2.2"), this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblCompilacao = new QLabel(this);
    lblCompilacao->setObjectName(QStringLiteral("lblCompilacao"));
    lblBase = new QLabel(this);
    lblBase->setObjectName(QStringLiteral("lblBase"));
    lblBase->setWordWrap(true);
    lblLink = new QLabel(this);
    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setCursor(Qt::PointingHandCursor);
    lblLink->setText(HostZorpa());
    lblLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Replaces the plain text set above with an anchor whose target and text are both the host,
    // HTML-escaped.
    lblLink->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(HostZorpa().toHtmlEscaped()));
    // The wait cursor is held only while AbreUrl runs.
    connect(lblLink, &QLabel::linkActivated, this, [](const QString &url) {
        Espera espera;
        AbreUrl(QUrl(url));
    });
    for (QLabel *l : {lblNome, lblVersao, lblCompilacao, lblBase, lblLink})
        v->addWidget(l);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    v->addWidget(ok, 0, Qt::AlignRight);
}

// With no connection both texts stay empty. A closed connection gives the path but no version, and
// a db::DbError while reading the version also leaves it empty.
void TfrmAbout::Atualiza()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    QString base, versao;
    if (c) {
        base = LeParametroConexao(*c, QStringLiteral("Data Source"));
        if (c->isOpen()) {
            try {
                versao = menu::VersaoTabelasFixas(*c);
            } catch (const db::DbError &) {
                // No CONSTS: the box shows the build without a base version.
            }
        }
    }
    // Both labels are always rewritten, so each showing reflects the current connection.
    lblBase->setText(QStringLiteral("Base de dados em ") + base);
    lblCompilacao->setText(QStringLiteral("Compilação 422 - Base ") + versao);
}

void TfrmAbout::FormShow() { Atualiza(); }

// F5 and F6 run commands with fixed arguments instead of passing the key on; Escape closes with
// mrCancel.
void TfrmAbout::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        executa(QStringLiteral("frmPrinc.TransmissaoDireta"), {QStringLiteral("1")});
        return;
    }
    if (e->key() == Qt::Key_F6) {
        executa(QStringLiteral("TfrmDadosEstatisticos.Abre"), {QStringLiteral("P")});
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        setModalResult(mrCancel);
        return;
    }
    TFormQOR::keyPressEvent(e);
}

// When ShowOrCreateForm gives no form, nothing is shown.
void AbreSobre()
{
    if (TfrmAbout *f = ShowOrCreateForm<TfrmAbout>()) {
        f->ShowModal();
    }
}

} // namespace qor
