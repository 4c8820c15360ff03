/*
 * The backup window has a page that writes a copy of the database file, a page that puts a copy
 * back, and an animation page shown while GeraBackup or RecuperaBackup blocks the thread. The
 * static openers reuse or create the window, pick the page and show it modally. Each action
 * handler goes through PreparaBase, starts the animation, and runs the engine call inside a try.
 * Then, if the window still exists, it stops the animation, returns to its page and reports. While
 * m_animando is set, closing and the exit buttons are refused. File dialogs go through
 * EscolheArquivo, which DefineEscolheArquivo can replace.
 */
#include "app/months/ui/Backup.h"

#include "app/months/Backup.h"
#include "app/ui/JanelasMeses.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor::meses {

namespace {

// The function-local static is created on first use and shared by the whole process; it starts
// empty, so EscolheArquivo falls back to the real dialog.
EscolheArquivoFn &escolheArquivoFn()
{
    static EscolheArquivoFn fn;
    return fn;
}

QString dialogoReal(QWidget *pai, const PedidoArquivo &p)
{
    // The dialog starts in the current folder with the backup filter.
    QFileDialog d(pai, p.titulo, QStringLiteral("."), QString::fromUtf8(kFiltroBackup));
    d.setObjectName(p.salvar ? QStringLiteral("svdBackup") : QStringLiteral("opdBackup"));
    d.setAcceptMode(p.salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(p.salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setDefaultSuffix(QStringLiteral("fbk"));
    if (!p.nome.isEmpty()) {
        const QFileInfo fi(p.nome);
        // An absolute initial name moves the dialog to that file's folder; a relative name only
        // preselects the file name.
        if (fi.isAbsolute())
            d.setDirectory(fi.absolutePath());
        d.selectFile(fi.fileName());
    }
    // A cancel and an accept with no file both give an empty string, and the callers then leave
    // their edit unchanged.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    return b;
}

QToolButton *botaoDiretorio(QWidget *pai, const char *nome, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setIcon(pai->style()->standardIcon(QStyle::SP_DirOpenIcon));
    return b;
}

// One operation page: file label and edit with the dialog button, then the
// action and exit buttons.
QWidget *pagina(const char *nome, QLineEdit *&edit, const char *nomeEdit, QToolButton *dir, QPushButton *acao,
                QPushButton *sair)
{
    // `edit` is an out-parameter: the page creates the line edit and stores it in the caller's
    // member. The buttons made earlier with the window as parent are moved onto the page.
    auto *p = new QWidget;
    p->setObjectName(QString::fromLatin1(nome));
    auto *rotulo = new QLabel(QStringLiteral("Arquivo"), p);
    edit = new QLineEdit(p);
    edit->setObjectName(QString::fromLatin1(nomeEdit));
    edit->setMinimumWidth(300);
    rotulo->setBuddy(edit);
    dir->setParent(p);
    acao->setParent(p);
    sair->setParent(p);
    auto *g = new QGridLayout(p);
    g->addWidget(rotulo, 0, 0, 1, 2);
    g->addWidget(edit, 1, 0);
    g->addWidget(dir, 1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(acao);
    botoes->addWidget(sair);
    g->addLayout(botoes, 2, 0, 1, 2);
    // The empty row 3 takes any extra height, so the controls stay at the top.
    g->setRowStretch(3, 1);
    return p;
}

// Runs the process's pending paint and input events, so the animation page
// shows before the copy blocks the thread.
void processaMensagens()
{
    // User input is excluded, so clicks made now stay queued and do not reach the handlers before
    // the job starts.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Passing an empty function restores the real dialog.
void DefineEscolheArquivo(EscolheArquivoFn fn) { escolheArquivoFn() = std::move(fn); }

QString EscolheArquivo(QWidget *pai, const PedidoArquivo &pedido)
{
    if (escolheArquivoFn())
        return escolheArquivoFn()(pai, pedido);
    return dialogoReal(pai, pedido);
}

// ---------------------------------------------------------------------------

TfrmBackup::TfrmBackup(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Backup"));

    btnDiretorioGera = botaoDiretorio(this, "btnDiretorioGera", QStringLiteral("Configura diretório"));
    btnGerarBackup = botao(this, "btnGerarBackup", QStringLiteral("Gerar &Backup"), QStringLiteral("Efetuar backup"));
    btnSairGera = botao(this, "btnSairGera", QStringLiteral("Sai&r"), QStringLiteral("Sair da Geração de backup"));
    btnDiretorioRecupera = botaoDiretorio(this, "btnDiretorioRecupera", QStringLiteral("Configurar Diretório"));
    btnRecuperarBackup = botao(this, "btnRecuperarBackup", QStringLiteral("Recuperar &Backup"),
                               QStringLiteral("Inicia processo de restauração do backup"));
    btnSairRecupera = botao(this, "btnSairRecupera", QStringLiteral("Sai&r"), QStringLiteral("Sair da Recuperação de backup"));
    btnGerarBackup->setDefault(true);
    btnRecuperarBackup->setDefault(true);

    Gera = pagina("Gera", edtArquivoGera, "edtArquivoGera", btnDiretorioGera, btnGerarBackup, btnSairGera);
    Recupera = pagina("Recupera", edtArquivoRecupera, "edtArquivoRecupera", btnDiretorioRecupera, btnRecuperarBackup,
                      btnSairRecupera);

    // The animation page is created without a parent; adding it to the stacked widget gives it
    // one.
    Animacao = new QWidget;
    Animacao->setObjectName(QStringLiteral("Animacao"));
    lblAnimacao = new QLabel(Animacao);
    lblAnimacao->setObjectName(QStringLiteral("lblAnimacao"));
    lblAnimacao->setAlignment(Qt::AlignCenter);
    aniCopia = new QProgressBar(Animacao);
    aniCopia->setObjectName(QStringLiteral("aniCopia"));
    // A range of 0..1 with value 0 draws a still, empty bar. IniciaAnimacao sets 0..0, which Qt
    // draws as a busy indicator.
    aniCopia->setRange(0, 1);
    aniCopia->setValue(0);
    aniCopia->setTextVisible(false);
    auto *va = new QVBoxLayout(Animacao);
    va->addStretch();
    va->addWidget(lblAnimacao);
    va->addWidget(aniCopia);
    va->addStretch();

    pgcBackup = new QStackedWidget(this);
    pgcBackup->setObjectName(QStringLiteral("pgcBackup"));
    pgcBackup->addWidget(Gera);
    pgcBackup->addWidget(Recupera);
    pgcBackup->addWidget(Animacao);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    l->addWidget(pgcBackup);
    resize(430, 130);

    connect(btnDiretorioGera, &QToolButton::clicked, this, &TfrmBackup::btnDiretorioGeraClick);
    connect(btnDiretorioRecupera, &QToolButton::clicked, this, &TfrmBackup::btnDiretorioRecuperaClick);
    connect(btnGerarBackup, &QPushButton::clicked, this, &TfrmBackup::btnGerarBackupClick);
    connect(btnRecuperarBackup, &QPushButton::clicked, this, &TfrmBackup::btnRecuperarBackupClick);
    connect(btnSairGera, &QPushButton::clicked, this, &TfrmBackup::btnSairClick);
    connect(btnSairRecupera, &QPushButton::clicked, this, &TfrmBackup::btnSairClick);
    // Enter in an edit runs the same handler as the action button, so the same guards apply.
    connect(edtArquivoGera, &QLineEdit::returnPressed, this, &TfrmBackup::btnGerarBackupClick);
    connect(edtArquivoRecupera, &QLineEdit::returnPressed, this, &TfrmBackup::btnRecuperarBackupClick);
}

void TfrmBackup::AbreGeracaoBackup()
{
    // A null form means nothing opens; AbreRecuperacaoBackup then reports false.
    TfrmBackup *f = ShowOrCreateForm<TfrmBackup>();
    if (!f)
        return;
    f->MostraPagina(QStringLiteral("Gera"));
    f->setWindowTitle(QStringLiteral("Gerar Backup"));
    f->setProperty("HelpContext", 1);
    f->ShowModal();
}

bool TfrmBackup::AbreRecuperacaoBackup()
{
    TfrmBackup *f = ShowOrCreateForm<TfrmBackup>();
    if (!f)
        return false;
    f->MostraPagina(QStringLiteral("Recupera"));
    f->setWindowTitle(QStringLiteral("Recuperar Backup"));
    f->setProperty("HelpContext", 2);
    // Only fecha(mrOk) after a successful restore makes this true; the exit buttons and a failed
    // restore close with mrCancel.
    return f->ShowModal() == mrOk;
}

void TfrmBackup::MostraPagina(const QString &nome)
{
    // Any name other than "Gera" or "Recupera" shows the animation page.
    if (nome == QLatin1String("Gera"))
        pgcBackup->setCurrentWidget(Gera);
    else if (nome == QLatin1String("Recupera"))
        pgcBackup->setCurrentWidget(Recupera);
    else
        pgcBackup->setCurrentWidget(Animacao);
}

QString TfrmBackup::paginaAtual() const
{
    return pgcBackup->currentWidget() ? pgcBackup->currentWidget()->objectName() : QString();
}

void TfrmBackup::FormShow()
{
    // Both edits start with the same default name in the process's current folder, shown with
    // native separators. The handlers convert the text back with fromNativeSeparators before the
    // engine sees it.
    const QString padrao = QDir::toNativeSeparators(NomeBackupPadrao(QDir::currentPath(), QDate::currentDate()));
    edtArquivoGera->setText(padrao);
    edtArquivoRecupera->setText(padrao);
}

// A refused close keeps the window open. An accepted close sets m_fechado, so a later fecha does
// not call Close a second time.
void TfrmBackup::FormClose(CloseAction &action)
{
    // The file is half copied while the animation runs: closing now would
    // leave the database out of place.
    if (m_animando)
        action = CloseAction::None;
    else
        m_fechado = true;
}

db::Connection &TfrmBackup::conexao()
{
    // A connection set through setConexao wins over the process-wide one. With neither, the
    // EQorError reaches the handler's catch and is shown as the error.
    db::Connection *c = m_conexao ? m_conexao : selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("A base de dados não está aberta."));
    return *c;
}

void TfrmBackup::fecha(int resultado)
{
    // Shown modally, the result closes the window by itself.
    setModalResult(resultado);
    if (!m_fechado)
        Close();
}

void TfrmBackup::IniciaAnimacao(const QString &texto)
{
    // m_animando is set before the event processing, so a close or exit click handled during
    // processaMensagens is refused.
    m_animando = true;
    lblAnimacao->setText(texto);
    aniCopia->setRange(0, 0);
    MostraPagina(QStringLiteral("Animacao"));
    processaMensagens();
}

void TfrmBackup::ParaAnimacao()
{
    // Only the bar is restored; the page is left as it is, and each caller picks the page it
    // returns to.
    aniCopia->setRange(0, 1);
    aniCopia->setValue(0);
    m_animando = false;
}

bool TfrmBackup::PreparaBase()
{
    // The question is asked only when another window is open. Answering No leaves everything open
    // and the job does not start.
    if (QuantidadeFormsAbertos() > 1) {
        if (!askYesNo(QStringLiteral("Todas as telas abertas serão fechadas. Deseja prosseguir?")))
            return false;
        CloseOtherForms(this);
    }
    return true;
}

void TfrmBackup::btnDiretorioGeraClick()
{
    PedidoArquivo p;
    p.salvar = true;
    p.titulo = QStringLiteral("Gerar backup no arquivo");
    // The dialog starts from the edit's text, and a cancelled dialog leaves the edit as it was.
    p.nome = edtArquivoGera->text();
    const QString escolhido = EscolheArquivo(this, p);
    if (!escolhido.isEmpty())
        edtArquivoGera->setText(QDir::toNativeSeparators(escolhido));
}

void TfrmBackup::btnDiretorioRecuperaClick()
{
    PedidoArquivo p;
    p.salvar = false;
    p.titulo = QStringLiteral("Recuperar backup do arquivo");
    p.nome = edtArquivoRecupera->text();
    const QString escolhido = EscolheArquivo(this, p);
    if (!escolhido.isEmpty())
        edtArquivoRecupera->setText(QDir::toNativeSeparators(escolhido));
}

void TfrmBackup::btnSairClick()
{
    if (!m_animando)
        fecha(mrCancel);
}

void TfrmBackup::btnGerarBackupClick()
{
    // A second click, or Enter, while a job runs is ignored.
    if (m_animando || !PreparaBase())
        return;
    // The QPointer becomes null if the window is destroyed during the blocking job or the event
    // processing; nothing after the job touches it then.
    QPointer<TfrmBackup> self(this);
    QString erro;
    IniciaAnimacao(QStringLiteral("Gerando backup"));
    try {
        const QString destino = edtArquivoGera->text().trimmed();
        // An empty destination follows the same error path as a failed copy.
        if (destino.isEmpty())
            throw EQorError(QStringLiteral("Erro na geração de backup."));
        GeraBackup(conexao(), QDir::fromNativeSeparators(destino));
    } catch (const std::exception &e) {
        erro = TextoErro(e);
    }
    if (!self)
        return;
    ParaAnimacao();
    MostraPagina(QStringLiteral("Gera"));
    // A failed backup shows a general message and then the detail, and leaves the window open on
    // its page for another try.
    if (!erro.isEmpty()) {
        showError(QStringLiteral("Erro ao gerar o backup."));
        showError(erro);
        return;
    }
    showInformation(QStringLiteral("Backup concluído."));
    // The process-wide flag is set only after a successful backup.
    app::BackupGerado() = true;
    fecha(mrOk);
}

void TfrmBackup::btnRecuperarBackupClick()
{
    if (m_animando || !PreparaBase())
        return;
    QPointer<TfrmBackup> self(this);
    QString erro;
    IniciaAnimacao(QStringLiteral("Recuperando backup"));
    try {
        // The other windows are closed here even when PreparaBase found none to ask about. The
        // call sits inside the try, so an exception from it is reported like a failed restore.
        CloseOtherForms(this);
        // Every check, the copy and the return of the previous file on a
        // failure happen in the engine; the database is reopened there too.
        RecuperaBackup(conexao(), QDir::fromNativeSeparators(edtArquivoRecupera->text().trimmed()));
    } catch (const std::exception &e) {
        erro = TextoErro(e);
    }
    if (!self)
        return;
    ParaAnimacao();
    MostraPagina(QStringLiteral("Recupera"));
    // Unlike a failed backup, a failed restore closes the window with mrCancel after the message.
    if (!erro.isEmpty()) {
        showError(erro);
        fecha(mrCancel);
        return;
    }
    showInformation(QStringLiteral("Recuperação concluída."));
    fecha(mrOk);
}

} // namespace qor::meses
