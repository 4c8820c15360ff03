/*
 * Lets the user choose the folder that holds the QOR.MDB database and switches the main connection
 * to it. On every showing, the field is filled with the folder of the connection's current Data
 * Source, and closing clears it. Selecionar checks that the file exists and closes all forms. It
 * then repoints Data Source at the file, opens it and reads its tables. Only after that read
 * succeeds is the folder recorded in the selection and in the settings; a failure restores the
 * previous connection string. SelecionaDiretorioRede runs the dialog centred on the primary screen
 * and returns the folder, or an empty string when it is cancelled.
 */
#include "app/months/ui/SelecionaDir.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/Settings.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace qor::meses {

namespace {
// When set, this replaces QFileDialog in btnBuscarClick; while it is empty, the standard directory
// dialog is used.
TfrmSelecionaDir::EscolhaPastaFn g_escolhaPasta;

const QString kDataSource = QStringLiteral("Data Source");
const QString kArquivoBase = QStringLiteral("QOR.MDB");
} // namespace

void TfrmSelecionaDir::DefineEscolhaPasta(EscolhaPastaFn fn) { g_escolhaPasta = std::move(fn); }

QString TfrmSelecionaDir::NormalizaPasta(const QString &texto)
{
    QString p = texto.trimmed();
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

TfrmSelecionaDir::TfrmSelecionaDir(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSelecionaDir"));
    setWindowTitle(QStringLiteral("Selecionar diretório na rede"));

    auto *rotulo = new QLabel(QStringLiteral("Diretório:"), this);
    rotulo->setObjectName(QStringLiteral("lblDiretorio"));
    txtDiretorio = new QLineEdit(this);
    txtDiretorio->setObjectName(QStringLiteral("txtDiretorio"));
    txtDiretorio->setMinimumWidth(330);
    rotulo->setBuddy(txtDiretorio);

    btnBuscar = new QPushButton(QStringLiteral("&Buscar..."), this);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    btnBuscar->setToolTip(QStringLiteral("Pesquisa o diretório de rede desejado"));
    btnBuscar->setAutoDefault(false);
    btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setToolTip(QStringLiteral("Aceita o diretório de rede selecionado"));
    btnSelecionar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Abortar todas as ações realizadas na tela"));
    btnCancelar->setAutoDefault(false);

    auto *g = new QGridLayout(this);
    g->addWidget(rotulo, 0, 0);
    g->addWidget(txtDiretorio, 1, 0);
    g->addWidget(btnBuscar, 1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSelecionar);
    botoes->addWidget(btnCancelar);
    g->addLayout(botoes, 2, 0, 1, 2);
    setFixedSize(sizeHint());

    connect(btnBuscar, &QPushButton::clicked, this, &TfrmSelecionaDir::btnBuscarClick);
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { btnSelecionarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelecionaDir::PreencheAtual()
{
    QString atual;
    if (db::Connection *c = selecao().ConexaoPrincipal()) {
        const QString ds = LeParametroConexao(*c, kDataSource);
        if (!ds.isEmpty())
            atual = NormalizaPasta(QFileInfo(ds).path());
    }
    txtDiretorio->setText(atual);
}

void TfrmSelecionaDir::showEvent(QShowEvent *e)
{
    // Refilled on every showing, so the field reflects the connection as it is now.
    PreencheAtual();
    QDialog::showEvent(e);
}

void TfrmSelecionaDir::done(int r)
{
    QDialog::done(r);
    txtDiretorio->clear();
}

void TfrmSelecionaDir::btnBuscarClick()
{
    const QString inicial = txtDiretorio->text();
    QString escolhida;
    // A chooser returning an empty string counts as a cancel and leaves the field unchanged.
    if (g_escolhaPasta) {
        escolhida = g_escolhaPasta(this, inicial);
    } else {
        escolhida = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecionar diretório na rede"), inicial,
                                                      QFileDialog::ShowDirsOnly);
    }
    if (!escolhida.isEmpty())
        txtDiretorio->setText(NormalizaPasta(escolhida));
}

bool TfrmSelecionaDir::btnSelecionarClick()
{
    const QString pasta = NormalizaPasta(txtDiretorio->text());
    // The raw text is tested for emptiness because normalizing an empty text gives "/".
    if (txtDiretorio->text().trimmed().isEmpty() || !QFileInfo(pasta + kArquivoBase).isFile()) {
        showError(QString::fromUtf8(kMsgBaseNaoEncontradaDir));
        return false;
    }
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c) {
        showError(QStringLiteral("Nenhuma conexão principal com o banco de dados."));
        return false;
    }

    Espera espera;
    // Every form is closed before the connection is closed and repointed.
    CloseAllForms();
    const bool estavaConectada = c->isOpen();
    // The previous connection string is kept so it can be restored if the new file fails.
    const QString anterior = c->connectionString();
    if (estavaConectada)
        c->close();
    try {
        GravaParametroConexao(*c, kDataSource, pasta + kArquivoBase);
        c->open();
        // A file that is not a database opens; it fails at its first reading.
        c->tables();
        // The folder is recorded in the selection and in the settings only after the table read
        // has succeeded.
        selecao().defineCaminhoBase(pasta);
        settings::GravaPathBase(pasta);
    } catch (const std::exception &e) {
        const QString causa = qor::TextoErro(e);
        // The connection is restored to its old string and reopened only if it was open before; a
        // failure to reopen is reported as a separate message.
        c->close();
        c->setConnectionString(anterior);
        // The wait indication is turned off before the messages, while Espera is still in scope.
        AtivaEspera(false);
        showError(QString::fromUtf8(kMsgErroConexaoDir) + causa);
        if (estavaConectada) {
            try {
                c->open();
            } catch (const std::exception &e2) {
                showError(qor::TextoErro(e2));
            }
        }
    }
    m_diretorio = pasta;
    accept();
    return true;
}

QString SelecionaDiretorioRede(int modo, QWidget *parent)
{
    TfrmSelecionaDir dlg(parent);
    dlg.Modo = modo;
    // Centred using the fixed size set in the constructor, before exec shows the dialog.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        dlg.move(tela->availableGeometry().center() - QPoint(dlg.width() / 2, dlg.height() / 2));
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    return dlg.diretorio();
}

} // namespace qor::meses
