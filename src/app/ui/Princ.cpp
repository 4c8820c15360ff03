/*
 * Builds and runs the program's main window: an MDI area with a drawn logo, a header of read-only
 * selection fields, a three-part status bar, and the menu and dialogs supplied through the
 * ganchosPrinc hooks. The constructor locates and opens the database and sets the base folder. The
 * heavy startup (fixed tables, migrations, constants and the remembered selection) waits for the
 * first showing and runs from a zero-delay timer in FormShow. Selecting a company and month goes
 * through ServicosPrinc, which triggers the market menu, the header text and selecaoAlterada.
 * Closing is refused while startup runs unless Finaliza asked for it, and the window placement is
 * saved only when the database opened.
 */
#include "app/ui/Princ.h"

#include "app/AtualizaFixas.h"
#include "app/MenuModelComandos.h"
#include "app/Migracoes.h"
#include "app/months/Backup.h"
#include "app/months/ui/DlgGauge.h"
#include "app/months/ui/SelecionaDir.h"
#include "app/ui/DlgRegrasAssociadas.h"
#include "app/ui/GanchosPrinc.h"
#include "app/ui/Splash.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/Settings.h"
#include "framework/Trace.h"
#include "framework/ui/FormQOR.h"
#include "platform/Database.h"
#include "platform/PostgresProvider.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qor::app {

namespace {
// Set by the constructor. The guarded pointer makes instancia return null once the window is
// destroyed.
QPointer<TfrmPrinc> g_princ;

QString pastaDoExecutavel()
{
    return QCoreApplication::applicationDirPath();
}

// Data controls carry their field; everything else is a container.
bool controleDeDados(QWidget *w)
{
    // Group boxes count as data controls, so ApplyFieldHints does not visit the children of a
    // group box that has a field of its own.
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)
           || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)
           || qobject_cast<QGroupBox *>(w);
}
} // namespace

// ---------------------------------------------------------------------------
void InicioUiPadrao::fechaSplash() { FechaSplash(); }
void InicioUiPadrao::mostraErro(const QString &texto) { showError(texto); }
void InicioUiPadrao::mostraInformacao(const QString &texto) { showInformation(texto); }
bool InicioUiPadrao::perguntaSimNao(const QString &texto) { return askYesNo(texto); }
QString InicioUiPadrao::escolhePasta()
{
    // The folder dialog accepts only a folder that holds the database, and
    // stores it as the folder in use.
    return meses::SelecionaDiretorioRede(0);
}
// Each call that turns waiting on must be matched by one that turns it off, because Qt stacks
// override cursors.
void InicioUiPadrao::ativaEspera(bool ligada)
{
    if (ligada)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
// Returns the gauge job's result. The conversion log is written next to the executable.
int InicioUiPadrao::converteBens(const QString &pastaBase)
{
    meses::ParametrosJob p;
    p.conversao.pastaBase = pastaBase;
    p.conversao.arquivoLog = JuntaCaminho(pastaDoExecutavel(), QStringLiteral("logconversao.txt"));
    return meses::TfrmDlgGauge::RunGaugeJob(QStringLiteral("Atualização arquivos CBLC"), 6, QStringLiteral("QORZORPA"), p);
}

// ---------------------------------------------------------------------------
ClienteMdi::ClienteMdi(QWidget *parent) : QMdiArea(parent), m_logo(desenhaLogo())
{
    setObjectName(QStringLiteral("ClientMDI"));
    setBackground(palette().brush(QPalette::Button));
}

// Painted fresh on each call. The same picture serves as the MDI background logo and as the window
// icon.
QPixmap ClienteMdi::desenhaLogo()
{
    QPixmap pm(226, 257);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A shield with report lines: the program's own mark.
    QPainterPath escudo;
    escudo.moveTo(113, 8);
    escudo.lineTo(212, 40);
    escudo.cubicTo(212, 150, 170, 215, 113, 250);
    escudo.cubicTo(56, 215, 14, 150, 14, 40);
    escudo.closeSubpath();
    p.setPen(QPen(QColor(0x1b, 0x4f, 0x80, 120), 4));
    p.setBrush(QColor(0x2f, 0x7f, 0xb8, 45));
    p.drawPath(escudo);
    p.setPen(QPen(QColor(0x1b, 0x4f, 0x80, 110), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i)
        p.drawLine(60, 70 + i * 26, 166 - (i % 2) * 30, 70 + i * 26);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(20);
    p.setFont(f);
    p.setPen(QColor(0x1b, 0x4f, 0x80, 140));
    p.drawText(QRect(0, 196, 226, 36), Qt::AlignCenter, QStringLiteral("QOR"));
    p.end();
    return pm;
}

void ClienteMdi::paintEvent(QPaintEvent *e)
{
    QMdiArea::paintEvent(e);
    QWidget *w = window();
    // The logo is drawn only when the whole window is at least 401 by 401; a smaller window shows
    // only the background.
    if (!w || w->height() < 401 || w->width() < 401)
        return;
    QPainter p(viewport());
    const QRect r = viewport()->rect();
    // The logo is centered in the viewport. For example, an 800 by 600 viewport puts the 226 by
    // 257 picture at (287, 171).
    p.drawPixmap((r.width() - m_logo.width()) / 2, (r.height() - m_logo.height()) / 2, m_logo);
}

// ---------------------------------------------------------------------------
TfrmPrinc *TfrmPrinc::instancia() { return g_princ.data(); }

// Lets code outside the window change the selection. It throws when no main window exists.
SelecaoEmpresa SelectCompanyMonth(const QString &codigo, const QDate &mes)
{
    TfrmPrinc *p = TfrmPrinc::instancia();
    if (!p)
        throw EQorError(QStringLiteral("A janela principal não está aberta."));
    return p->SelectCompanyMonth(codigo, mes);
}

TfrmPrinc::TfrmPrinc(const Opcoes &opcoes, QWidget *parent) : QMainWindow(parent), m_opcoes(opcoes)
{
    // Set first, so instancia and the free SelectCompanyMonth find this window while it is being
    // built.
    g_princ = this;
    setPrinc(&m_serv);
    if (m_opcoes.pastaExecutavel.isEmpty())
        m_opcoes.pastaExecutavel = pastaDoExecutavel();
    // A UI passed in the options replaces the default dialogs. Otherwise this window owns an
    // InicioUiPadrao for as long as it lives.
    if (m_opcoes.ui) {
        m_ui = m_opcoes.ui;
    } else {
        m_uiPadrao = std::make_unique<InicioUiPadrao>();
        m_ui = m_uiPadrao.get();
    }

    // 1-2
    CloseTraceFile();
    m_serv.MostraAtualizacao = true;
    setObjectName(QStringLiteral("frmPrinc"));
    setWindowTitle(QString::fromUtf8(kTituloPrograma));
    QApplication::setApplicationDisplayName(QString());

    // Window parts.
    m_mdi = new ClienteMdi(this);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *central = new QWidget(this);
    auto *lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // Must run before Panel1 is added to the layout, because it is what creates Panel1.
    criaCabecalho();
    lay->addWidget(Panel1);
    lay->addWidget(m_mdi, 1);
    setCentralWidget(central);
    // Fixed widths for the three status sections, in order.
    const int larguras[3] = {150, 410, 50};
    for (int i = 0; i < 3; ++i) {
        m_status[i] = new QLabel(this);
        m_status[i]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i));
        m_status[i]->setFixedWidth(larguras[i]);
        statusBar()->addWidget(m_status[i]);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    setWindowIcon(QIcon(ClienteMdi::desenhaLogo()));

    // 5: the menu belongs to the menu module.
    if (ganchosPrinc().montaMenuPrincipal)
        ganchosPrinc().montaMenuPrincipal(this);

    // 8
    aplicaColocacao();

    // 9: database folder, location and opening.
    QString pasta = PastaBancoInicial(m_opcoes.argumentos, settings::LePathBase(), m_opcoes.pastaExecutavel);
    // PastaBancoInicial chooses from the command-line arguments, the stored path and the
    // executable's folder. The selection receives this folder before the database is located.
    selecao().defineCaminhoBase(pasta);
    selecao().defineConexao(&m_serv.dbQOR());
    // A false result or any std::exception marks startup as failed. FormShow, mostraAtualizacoes
    // and gravaColocacao then do nothing, and the context is never set.
    try {
        if (!LocateDatabase(m_serv.dbQOR(), pasta, m_opcoes.pastaExecutavel, *m_ui))
            m_falha = true;
    } catch (const std::exception &e) {
        m_ui->mostraErro(qor::TextoErro(e));
        m_falha = true;
    }
    if (!m_falha) {
        // A server database has no folder: the files the program writes for
        // it (load file, exports) go to the user's documents folder.
        selecao().defineCaminhoBase(db::isPostgres(m_serv.dbQOR()) ? meses::PastaExportacaoServidor()
                                                                    : QFileInfo(m_serv.dbQOR().databasePath()).absolutePath());
        // The statistical connection points at the same database, closed.
        m_serv.dbEst().setConnectionString(m_serv.dbQOR().connectionString());
        // Only an opened database makes this window the qor context.
        setQorContext(this);
    }
}

TfrmPrinc::~TfrmPrinc()
{
    gravaColocacao();
    // The context is cleared only if it still points at this window, so another context set later
    // is left alone.
    if (&qorContext() == this)
        setQorContext(nullptr);
    setPrinc(nullptr);
}

void TfrmPrinc::criaCabecalho()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(37);
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto *h = new QHBoxLayout(Panel1);
    h->setContentsMargins(6, 4, 6, 4);
    // Each field is read-only, takes no focus and shows a hand cursor, and the event filter turns
    // a click into the company and month choice. A width of 0 makes the field stretch, as the name
    // field does.
    auto cria = [&](const char *nome, const QString &rotulo, int largura) {
        auto *l = new QLabel(rotulo, Panel1);
        auto *e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setCursor(Qt::PointingHandCursor);
        e->installEventFilter(this);
        if (largura > 0)
            e->setFixedWidth(largura);
        l->setBuddy(e);
        h->addWidget(l);
        h->addWidget(e, largura > 0 ? 0 : 1);
        return e;
    };
    txtCodigo = cria("txtCodigo", QStringLiteral("Código:"), 70);
    txtNome = cria("txtNome", QStringLiteral("Nome:"), 0);
    h->addSpacing(12);
    txtMesANo = cria("txtMesANo", QStringLiteral("Mês/Ano:"), 70);
    txtTrimestre = cria("txtTrimestre", QStringLiteral("Trimestre:"), 60);
}

bool TfrmPrinc::eventFilter(QObject *o, QEvent *e)
{
    // A mouse release on any header field opens the choice without forcing it, and the event is
    // consumed.
    if (e->type() == QEvent::MouseButtonRelease
        && (o == txtCodigo || o == txtNome || o == txtMesANo || o == txtTrimestre)) {
        AbreEscolhaEmpresaMes(false);
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

void TfrmPrinc::aplicaColocacao()
{
    // Falls back to the primary screen, and then to 1024 by 768 when no screen is known.
    QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize tam = tela ? tela->availableGeometry().size() : QSize(1024, 768);
    const Colocacao c = CalculaColocacao(settings::LePosicaoJanela(), tam);
    // Only size and position are applied here; the stored state is applied at the first showEvent.
    m_estadoInicial = c.estado;
    resize(c.geometria.size());
    move(c.geometria.topLeft());
}

void TfrmPrinc::gravaColocacao()
{
    if (m_falha)
        return;
    settings::PosicaoJanela p;
    // State codes: 2 is maximized, 1 is minimized and 0 is normal, the same codes showEvent reads.
    p.Estado = isMaximized() ? 2 : (isMinimized() ? 1 : 0);
    // A maximized or minimized window stores its normal geometry, so the next start gets back the
    // size it had before. A normal window stores its frame position together with its client width
    // and height.
    const QRect g = (isMaximized() || isMinimized()) ? normalGeometry() : frameGeometry();
    p.PosX = g.x();
    p.PosY = g.y();
    p.Largura = (isMaximized() || isMinimized()) ? g.width() : width();
    p.Altura = (isMaximized() || isMinimized()) ? g.height() : height();
    settings::GravaPosicaoJanela(p);
}

void TfrmPrinc::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Only the first showing applies the stored state and schedules the startup work.
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (m_estadoInicial == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (m_estadoInicial == 1)
        setWindowState(windowState() | Qt::WindowMinimized);
    // The first showing's work runs once the window is on screen.
    QTimer::singleShot(0, this, [this] {
        // FormShow has its own guard, so running it again does nothing.
        FormShow();
        mostraAtualizacoes();
    });
}

void TfrmPrinc::FormShow()
{
    if (m_formShowFeito)
        return;
    m_formShowFeito = true;
    // A close asked before the first showing's work ran (the closing progress
    // lets queued work through): the program is ending, start nothing.
    if (m_falha || m_finalizando)
        return;
    // While m_iniciando is set, closeEvent refuses any close that did not come through Finaliza.
    // The FimInicio guard clears the flag on every exit, exceptions included, and skips it if the
    // window is already gone.
    m_iniciando = true;
    const QPointer<TfrmPrinc> self(this);
    struct FimInicio {
        QPointer<TfrmPrinc> p;
        ~FimInicio()
        {
            if (p)
                p->m_iniciando = false;
        }
    } fim{self};
    db::Connection &base = m_serv.dbQOR();
    try {
        // The fixed tables, process table, CNPJ plans and value indexes are brought up to date
        // before the constants and rule fields are read. Any exception stops the rest of the
        // chain, closes the splash and shows the error.
        AtualizaTabelasFixas(base, JuntaCaminho(m_opcoes.pastaExecutavel, QString::fromLatin1(kNomeDistribuicao)),
                             *m_ui);
        UpgradeProcessosTable(base, *m_ui);
        FillPlanosCNPJ(base, *m_ui);
        CreateValueIndexes(base, *m_ui);
        m_serv.LeConsts(*m_ui);
        m_serv.LoadRuleFields();
        const ServicosPrinc::Lembrada l = m_serv.LeUltimaSelecao();
        // The splash is closed before the remembered selection is applied or the choice dialog
        // opens.
        m_ui->fechaSplash();
        // A remembered selection needs both the company and the month; if either is missing, the
        // forced choice opens. If applying the remembered selection fails, its error is shown and
        // startup goes on.
        if (!l.empresa.isEmpty() && !l.mesAno.isEmpty()) {
            try {
                SelectCompanyMonth(l.empresa, MesAnoParaData(l.mesAno));
            } catch (const std::exception &e) {
                m_ui->mostraErro(qor::TextoErro(e));
            }
        } else {
            AbreEscolhaEmpresaMes(true);
        }
        // Runs only if either path ended with a company selected.
        if (!selecao().EmpresaSelecionada().isEmpty())
            FixLine49Group(base, selecao().EmpresaSelecionada(), *m_ui);
        m_serv.UpdateMonthLiteral();
    } catch (const std::exception &e) {
        m_ui->fechaSplash();
        m_ui->mostraErro(qor::TextoErro(e));
    }
}

void TfrmPrinc::mostraAtualizacoes()
{
    // Runs at most once per program, because the flag set in the constructor is cleared before the
    // count is read.
    if (!m_serv.MostraAtualizacao || m_falha)
        return;
    m_serv.MostraAtualizacao = false;
    try {
        // The window is maximized only when there are updates and a hook to show them.
        if (menu::ContaAtualizacoes(m_serv.dbQOR()) > 0 && ganchosPrinc().mostraAtualizacoes) {
            showMaximized();
            ganchosPrinc().mostraAtualizacoes(this);
        }
    } catch (const std::exception &e) {
        m_ui->mostraErro(qor::TextoErro(e));
    }
}

bool TfrmPrinc::AbreEscolhaEmpresaMes(bool forcado)
{
    // Without the hook, nothing opens and the result is false. With it, the month literal is
    // renewed whatever the choice returns.
    if (!ganchosPrinc().abreReferencia)
        return false;
    const bool ok = ganchosPrinc().abreReferencia(this, forcado);
    m_serv.UpdateMonthLiteral();
    return ok;
}

SelecaoEmpresa TfrmPrinc::SelectCompanyMonth(const QString &codigo, const QDate &mes)
{
    // ServicosPrinc makes the selection and refreshes the open forms through the callback. If it
    // throws, the menu and header still show the previous selection.
    const SelecaoEmpresa s = m_serv.SelectCompanyMonth(codigo, mes, [] { RefreshOpenForms(); });
    BuildMarketMenu(s.flags);
    txtCodigo->setText(EntCodigoCalc(s.codigo));
    txtNome->setText(s.nome);
    txtTrimestre->setText(s.trimestre);
    txtMesANo->setText(s.mesAno);
    update();
    emit selecaoAlterada();
    return s;
}

void TfrmPrinc::BuildMarketMenu(const FlagsEmpresa &flags)
{
    // The operations are recalculated from the flags first; the menu hook, when one is set, runs
    // after that.
    m_serv.RecalculaOperacoes(flags);
    // The menu's rules (the statistical transmission among them) and the
    // windows that exist decide what it shows.
    if (ganchosPrinc().buildMarketMenu)
        ganchosPrinc().buildMarketMenu(menuBar(), flags);
}

void TfrmPrinc::Finaliza()
{
    // m_fimPedido lets closeEvent accept a close even while startup is still running.
    m_fimPedido = true;
    close();
}

void TfrmPrinc::closeEvent(QCloseEvent *e)
{
    if (m_iniciando && !m_fimPedido) {
        e->ignore();
        return;
    }
    // Windows that refuse to close (unsaved data) keep the program open.
    m_mdi->closeAllSubWindows();
    // A subwindow still in the list refused to close, so the program stays open.
    if (!m_mdi->subWindowList().isEmpty()) {
        e->ignore();
        return;
    }
    // The finishing progress runs only once, even if closing is attempted again. FormShow also
    // checks this flag so it does not start work during the close.
    if (!m_finalizando) {
        m_finalizando = true;
        meses::TfrmDlgGauge::RunGaugeJob(QStringLiteral("Finalizando o Sistema"), 1, QStringLiteral("QORZORPA"));
    }
    // Placement is saved here and again by the destructor. Both calls are skipped after a failed
    // start.
    gravaColocacao();
    e->accept();
}

// ---------------------------------------------------------------------------
QString TfrmPrinc::empresa() const { return selecao().EmpresaSelecionada(); }
QDate TfrmPrinc::mesReferencia() const { return selecao().MesReferenciaSelecionado(); }
int TfrmPrinc::mercado() const { return selecao().mercado(); }
QStringList TfrmPrinc::quadrosVigentes() const { return selecao().ListaQuadrosVigentes(); }
QStringList TfrmPrinc::camposEditaveis() const { return m_serv.ListaCamposEditaveis; }
QSize TfrmPrinc::freeArea() const { return m_mdi->viewport()->size(); }
// The form serves as both the starting control and its window.
void TfrmPrinc::applyFieldHints(TFormQOR *form) { ApplyFieldHints(form, form); }

void TfrmPrinc::ApplyFieldHints(QWidget *controle, TFormQOR *janela)
{
    if (!controle)
        return;
    // When no window is given, the nearest TFormQOR ancestor of the control is used, and it may be
    // null.
    if (!janela) {
        for (QWidget *w = controle; w; w = w->parentWidget())
            if (auto *f = qobject_cast<TFormQOR *>(w)) {
                janela = f;
                break;
            }
    }
    const TInfo info = TFormQOR::GetControlInfo(janela, controle);
    // Containers, and controls without a field, pass the call on to their child widgets. Child
    // widgets that are separate windows are skipped.
    if (!controleDeDados(controle) || info.campo.isEmpty()) {
        for (QObject *o : controle->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
                ApplyFieldHints(w, janela);
        return;
    }

    // The field name is upper-cased before it is looked up in the list of rule fields.
    if (m_serv.ListaCamposRegras.contains(info.campo.toUpper())) {
        const QString nome = controle->objectName() + QStringLiteral("_RegrasAssociadas");
        bool tem = false;
        // The action's name makes repeated calls add the separator and the action only once per
        // control.
        for (QAction *a : controle->actions())
            if (a->objectName() == nome)
                tem = true;
        if (!tem) {
            auto *sep = new QAction(controle);
            sep->setSeparator(true);
            controle->addAction(sep);
            auto *a = new QAction(QStringLiteral("Regras associadas"), controle);
            a->setObjectName(nome);
            // The guarded pointers make the action do nothing once the control is gone, and pass
            // null if the window has been deleted.
            QPointer<QWidget> alvo(controle);
            QPointer<TFormQOR> j(janela);
            connect(a, &QAction::triggered, this, [this, alvo, j] {
                if (alvo)
                    ShowFieldRules(alvo, j);
            });
            controle->addAction(a);
            controle->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
    }

    const ServicosPrinc::DicaCampo d = m_serv.LeDicaCampo(info.campo, info.tabela, info.flag);
    if (d.encontrado) {
        controle->setToolTip(d.dica);
        controle->setToolTipDuration(15000);
        // A negative count leaves the formats alone. For example, 2 gives the edit format #0.00
        // and the display format ,#0.00, while 0 gives #0 and ,#0.
        if (d.casasDecimais >= 0) {
            const QString edicao = d.casasDecimais == 0
                                       ? QStringLiteral("#0")
                                       : QStringLiteral("#0.") + QString(d.casasDecimais, QLatin1Char('0'));
            controle->setProperty("qorEditFormat", edicao);
            controle->setProperty("qorDisplayFormat", QStringLiteral(",") + edicao);
            // Set only on controls that declare a DecimalPlaces property.
            if (controle->metaObject()->indexOfProperty("DecimalPlaces") >= 0)
                controle->setProperty("DecimalPlaces", d.casasDecimais);
        }
    }
}

void TfrmPrinc::ShowFieldRules(QWidget *controle, TFormQOR *janela)
{
    const TInfo info = TFormQOR::GetControlInfo(janela, controle);
    // A control without a field has no rules to show.
    if (info.campo.isEmpty())
        return;
    try {
        const QList<ServicosPrinc::RegraCampo> regras = m_serv.RegrasDoCampo(info.campo, info.tabela);
        if (regras.isEmpty()) {
            showInformation(QString::fromUtf8(kMsgSemRegrasCampo));
            return;
        }
        TfrmDlgRegrasAssociadas dlg(this);
        // The dialog takes the field's title, or the field name when the title is empty.
        dlg.preenche(info.titulo.isEmpty() ? info.campo : info.titulo, regras);
        dlg.exec();
    } catch (const std::exception &e) {
        showError(qor::TextoErro(e));
    }
}

void TfrmPrinc::LiberaEdicaoControle(QWidget *controle)
{
    // Only line edits and combo boxes are unlocked; any other widget is left as it is. A line edit
    // loses its read-only flag and a combo box is enabled, and both get a white base.
    if (auto *e = qobject_cast<QLineEdit *>(controle)) {
        e->setReadOnly(false);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::white);
        e->setPalette(p);
    } else if (auto *c = qobject_cast<QComboBox *>(controle)) {
        c->setEnabled(true);
        QPalette p = c->palette();
        p.setColor(QPalette::Base, Qt::white);
        c->setPalette(p);
    }
}

} // namespace qor::app
