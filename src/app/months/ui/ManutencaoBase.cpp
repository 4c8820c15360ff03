/*
 * A modal maintenance dialog that exports or imports a company's years, built as two pages in a
 * stack. The main page chooses the direction and lists the years as checkable items in two
 * columns; an import also needs a backup file. The progress page shows a busy bar and Cancelar
 * while executa runs ExportaAnos or ImportaAnos synchronously. executa closes the other windows
 * and sets m_ocupado, which blocks closing, Escape and a second run. It hands the job a Progresso
 * that updates the label and reports cancel, and it shows any error. Afterwards the year list is
 * refreshed or cleared, and after an export a registered function may move the selected month.
 */
#include "app/months/ui/ManutencaoBase.h"

#include "app/months/Backup.h"
#include "app/months/ui/Backup.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor::meses {

namespace {

// Function-local static, empty until DefineSelecaoEmpresaMes stores a function; exporta tests it
// before calling.
TFrmManutencaoBase::SelecionaFn &selecionaFn()
{
    static TFrmManutencaoBase::SelecionaFn fn;
    return fn;
}

const char *const kPerguntaSobrescreve =
    "Existem dados referente ao ano selecionado para importação na base atual. Este processo irá "
    "sobreescreve-lôs. Deseja prosseguir?";

// The hourglass while the files are copied; the progress page keeps
// painting (the program's wait state would freeze it).
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

bool mesmoArquivo(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    // A canonical path is empty for a file that does not exist, so such a pair is compared by
    // absolute path instead.
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace

void TFrmManutencaoBase::DefineSelecaoEmpresaMes(SelecionaFn fn) { selecionaFn() = std::move(fn); }

TFrmManutencaoBase::TFrmManutencaoBase(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmManutencaoBase"));
    setWindowTitle(QStringLiteral("Manutenção da Base de Dados"));
    setModal(true);
    // Looked for next to the executable and handed to ExportaAnos.
    ArquivoModelo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Expt.dat"));
    // Fixed when the dialog is built, so one left open past midnight still uses the earlier date.
    Hoje = QDate::currentDate();

    // Created without a parent; the stacked widget owns it once it is added.
    PagPrinc = new QWidget;
    PagPrinc->setObjectName(QStringLiteral("PagPrinc"));
    cboSelecao = new QComboBox(PagPrinc);
    cboSelecao->setObjectName(QStringLiteral("cboSelecao"));
    cboSelecao->addItems({QStringLiteral("EXPORTAR DADOS"), QStringLiteral("IMPORTAR DADOS")});
    lblBase = new QLabel(QStringLiteral("Base de Backup do QorZORPA:"), PagPrinc);
    lblBase->setObjectName(QStringLiteral("lblBase"));
    EdtBase = new QLineEdit(PagPrinc);
    EdtBase->setObjectName(QStringLiteral("EdtBase"));
    EdtBase->setReadOnly(true);
    DefineCorControle(EdtBase, corSomenteLeitura());
    lblBase->setBuddy(EdtBase);
    btnBase = new QToolButton(PagPrinc);
    btnBase->setObjectName(QStringLiteral("btnBase"));
    btnBase->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnBase->setToolTip(QStringLiteral("Escolher a base de backup a importar"));
    chkAno = new QTableWidget(0, 2, PagPrinc);
    chkAno->setObjectName(QStringLiteral("chkAno"));
    chkAno->horizontalHeader()->hide();
    chkAno->verticalHeader()->hide();
    chkAno->setShowGrid(false);
    chkAno->setSelectionMode(QAbstractItemView::NoSelection);
    chkAno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chkAno->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    btnSelecao = new QPushButton(QStringLiteral("Exportar"), PagPrinc);
    btnSelecao->setObjectName(QStringLiteral("btnSelecao"));

    auto *g = new QGridLayout(PagPrinc);
    g->addWidget(cboSelecao, 0, 0, 1, 2);
    g->addWidget(lblBase, 1, 0, 1, 2);
    g->addWidget(EdtBase, 2, 0);
    g->addWidget(btnBase, 2, 1);
    g->addWidget(chkAno, 3, 0, 1, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSelecao);
    g->addLayout(botoes, 4, 0, 1, 2);
    g->setRowStretch(3, 1);

    PagDelIns = new QWidget;
    PagDelIns->setObjectName(QStringLiteral("PagDelIns"));
    LblInfo = new QLabel(PagDelIns);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setAlignment(Qt::AlignCenter);
    LblInfo->setWordWrap(true);
    aniProgresso = new QProgressBar(PagDelIns);
    aniProgresso->setObjectName(QStringLiteral("aniProgresso"));
    // A 0–0 range turns the bar into a busy indicator, since the jobs report no position here.
    aniProgresso->setRange(0, 0);
    aniProgresso->setTextVisible(false);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), PagDelIns);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Interrompe o processo; a base de dados não é alterada."));
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        m_cancelado = true;
        btnCancelar->setEnabled(false);
    });
    auto *v = new QVBoxLayout(PagDelIns);
    v->addStretch();
    v->addWidget(LblInfo);
    v->addWidget(aniProgresso);
    v->addWidget(btnCancelar, 0, Qt::AlignHCenter);
    v->addStretch();

    pgcManutencao = new QStackedWidget(this);
    pgcManutencao->setObjectName(QStringLiteral("pgcManutencao"));
    pgcManutencao->addWidget(PagPrinc);
    pgcManutencao->addWidget(PagDelIns);
    auto *l = new QVBoxLayout(this);
    l->addWidget(pgcManutencao);
    resize(360, 300);

    connect(cboSelecao, &QComboBox::currentIndexChanged, this, &TFrmManutencaoBase::cboSelecaoChange);
    connect(btnBase, &QToolButton::clicked, this, &TFrmManutencaoBase::btnBaseClick);
    connect(btnSelecao, &QPushButton::clicked, this, &TFrmManutencaoBase::btnSelecaoClick);

    // Runs once by hand so that the initial export choice (index 0) lists the years at once.
    cboSelecaoChange();
}

void TFrmManutencaoBase::Executa()
{
    TFrmManutencaoBase f(QApplication::activeWindow());
    f.exec();
}

db::Connection &TFrmManutencaoBase::conexao()
{
    // An explicit connection wins over the main one; with neither, the error reaches the callers'
    // catch blocks.
    db::Connection *c = m_conexao ? m_conexao : selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("A base de dados não está aberta."));
    return *c;
}

QString TFrmManutencaoBase::empresa() const { return selecao().EmpresaSelecionada(); }

void TFrmManutencaoBase::cboSelecaoChange()
{
    // Index 1 is import and 0 is export, following the order in which the items were added.
    const bool importar = cboSelecao->currentIndex() == 1;
    btnSelecao->setText(importar ? QStringLiteral("Importar") : QStringLiteral("Exportar"));
    EdtBase->setEnabled(importar);
    btnBase->setEnabled(importar);
    lblBase->setEnabled(importar);
    if (importar) {
        // An import lists nothing until a backup file is chosen in btnBaseClick.
        limpaAnos();
        return;
    }
    try {
        MostraAno(QStringLiteral("exp"));
    } catch (const std::exception &e) {
        limpaAnos();
        showError(TextoErro(e));
    }
}

void TFrmManutencaoBase::MostraAno(const QString &modo)
{
    QList<int> anos;
    if (modo == QLatin1String("exp")) {
        anos = AnosDaEmpresa(conexao(), empresa());
    } else if (!EdtBase->text().isEmpty()) {
        // A separate connection is opened on the backup file only to read its years.
        db::Connection imp(db::ConnectionString::forFile(QDir::fromNativeSeparators(EdtBase->text())));
        imp.open();
        anos = AnosDaEmpresa(imp, empresa());
        imp.close();
    }
    limpaAnos();
    // Filled down the first column, then the second.
    const int linhas = int(anos.size() + 1) / 2;
    chkAno->setRowCount(linhas);
    for (int i = 0; i < anos.size(); ++i) {
        auto *item = new QTableWidgetItem(QString::number(anos.at(i)));
        item->setData(Qt::UserRole, anos.at(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        chkAno->setItem(i % linhas, i / linhas, item);
    }
    ajustaColunas();
    pgcManutencao->setCurrentWidget(PagPrinc);
}

void TFrmManutencaoBase::limpaAnos()
{
    chkAno->clearContents();
    chkAno->setRowCount(0);
}

QList<QTableWidgetItem *> TFrmManutencaoBase::itensAno() const
{
    // Walks column by column, so the result follows the order MostraAno filled in.
    QList<QTableWidgetItem *> r;
    for (int c = 0; c < chkAno->columnCount(); ++c)
        for (int l = 0; l < chkAno->rowCount(); ++l)
            if (QTableWidgetItem *i = chkAno->item(l, c))
                r << i;
    return r;
}

QList<int> TFrmManutencaoBase::anosListados() const
{
    QList<int> r;
    for (QTableWidgetItem *i : itensAno())
        r << i->data(Qt::UserRole).toInt();
    return r;
}

QList<int> TFrmManutencaoBase::anosMarcados() const
{
    QList<int> r;
    for (QTableWidgetItem *i : itensAno())
        if (i->checkState() == Qt::Checked)
            r << i->data(Qt::UserRole).toInt();
    return r;
}

void TFrmManutencaoBase::marcaAno(int ano, bool marcado)
{
    for (QTableWidgetItem *i : itensAno())
        if (i->data(Qt::UserRole).toInt() == ano)
            i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void TFrmManutencaoBase::ajustaColunas()
{
    for (int l = 0; l < chkAno->rowCount(); ++l)
        chkAno->setRowHeight(l, chkAno->fontMetrics().height() + 6);
}

void TFrmManutencaoBase::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    ajustaColunas();
}

void TFrmManutencaoBase::closeEvent(QCloseEvent *e)
{
    // The database files are being moved while a run is on.
    if (m_ocupado) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFrmManutencaoBase::reject()
{
    // Escape comes through here as well, so it too is ignored during a run.
    if (!m_ocupado)
        QDialog::reject();
}

void TFrmManutencaoBase::mostraProgresso(const QString &texto)
{
    LblInfo->setText(texto);
    pgcManutencao->setCurrentWidget(PagDelIns);
    // The window is modal and refuses to close while a run is on: the only
    // input that can reach it now is Cancelar.
    QApplication::processEvents();
}

void TFrmManutencaoBase::btnBaseClick()
{
    PedidoArquivo p;
    p.salvar = false;
    const QString escolhido = EscolheArquivo(this, p);
    // An empty name means the file dialog was cancelled.
    if (escolhido.isEmpty())
        return;
    try {
        // Importing from the database in use is refused; if no database is open, conexao() throws
        // and the error is shown.
        if (mesmoArquivo(escolhido, conexao().databasePath())) {
            showError(QStringLiteral("O arquivo escolhido é a própria base de dados em uso. Escolha uma base de backup."));
            return;
        }
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    // Shown with native separators and converted back wherever it is read.
    EdtBase->setText(QDir::toNativeSeparators(escolhido));
    try {
        MostraAno(QStringLiteral("imp"));
    } catch (const std::exception &e) {
        // On failure the path is cleared with the list, so an import cannot use a file whose years
        // were never read.
        EdtBase->clear();
        limpaAnos();
        showError(QStringLiteral("Não foi possível ler os anos do arquivo escolhido.\n") + TextoErro(e));
    }
}

void TFrmManutencaoBase::btnSelecaoClick()
{
    // mostraProgresso pumps events during a run, so a second click must not start another run.
    if (m_ocupado)
        return;
    if (cboSelecao->currentIndex() == 0)
        exporta();
    else
        importa();
}

// Runs an export or an import on the progress page, with every other window
// closed. False when it failed (the error was shown) or the window went away
// meanwhile.
bool TFrmManutencaoBase::executa(const QString &modo, const QString &primeiroPasso,
                                 const std::function<void(const Progresso &)> &trabalho)
{
    // Other windows are closed before any data changes.
    CloseAllForms();
    // The QPointer tells whether the dialog was deleted during the event pumping, so nothing of
    // this is touched afterwards.
    QPointer<TFrmManutencaoBase> self(this);
    m_ocupado = true;
    m_cancelado = false;
    btnCancelar->setEnabled(true);
    Modo = modo;
    Progresso p;
    p.aviso = [self](const QString &texto, int, int) {
        if (self)
            self->mostraProgresso(texto);
    };
    // Reports a cancel only while the dialog still exists.
    p.cancelar = [self] { return self && self->m_cancelado; };
    QString erro;
    mostraProgresso(primeiroPasso);
    try {
        // Restored when this scope ends, even when the job throws.
        CursorEspera espera;
        trabalho(p);
    } catch (const std::exception &e) {
        erro = TextoErro(e);
    }
    if (!self)
        return false;
    // The busy flag is cleared only once the job has finished; the error is shown after the main
    // page is back.
    m_ocupado = false;
    pgcManutencao->setCurrentWidget(PagPrinc);
    if (!erro.isEmpty()) {
        showError(erro);
        return false;
    }
    return true;
}

void TFrmManutencaoBase::exporta()
{
    const QString entidade = empresa();
    const QList<int> anos = anosMarcados();
    try {
        // Checking the choice first means a refused choice closes nothing and starts nothing.
        ConfereEscolhaExportacao(conexao(), entidade, anos);
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    ResultadoAnos r;
    // r is captured by reference and holds a result only when feito is true.
    const bool feito = executa(QStringLiteral("exp"), QStringLiteral("Verificando dados para exportação..."),
                               [&](const Progresso &p) {
                                   r = ExportaAnos(conexao(), entidade, anos, ArquivoModelo, Hoje, p);
                               });
    if (!feito)
        return;
    // The selected month may have left with its year.
    if (selecao().EmpresaSelecionada() == entidade) {
        try {
            // The month is moved only while the same company is still selected, and only through
            // the registered function.
            const QDate novo = MesAposExportacao(conexao(), entidade, selecao().MesReferenciaSelecionado());
            if (novo.isValid() && selecionaFn())
                selecionaFn()(entidade, novo);
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    }
    showInformation(QStringLiteral("Exportação de Dados finalizada com sucesso. Caminho da base gerada: ")
                    + QDir::toNativeSeparators(r.arquivo));
    for (const QString &a : r.avisos)
        showWarning(a);
    try {
        // Reloaded because exported years may no longer be in the database.
        MostraAno(QStringLiteral("exp"));
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
}

void TFrmManutencaoBase::importa()
{
    const QString entidade = empresa();
    const QString arquivo = QDir::fromNativeSeparators(EdtBase->text());
    const QList<int> anos = anosMarcados();
    if (arquivo.isEmpty()) {
        showError(QStringLiteral("Escolha a base de backup da qual os dados serão importados."));
        return;
    }
    if (anos.isEmpty()) {
        showError(QStringLiteral("Marque ao menos um ano para a importação."));
        return;
    }
    // The question comes before anything is closed or changed.
    try {
        bool existem = false;
        for (int a : anos)
            existem = existem || !MesesDoAno(conexao(), entidade, a).isEmpty();
        if (existem && !askYesNo(QString::fromUtf8(kPerguntaSobrescreve)))
            return;
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    // With every listed year marked (3 of 3, say), the list is cleared after the import rather
    // than read again.
    const bool todos = anos.size() >= anosListados().size();
    ResultadoAnos r;
    const bool feito = executa(QStringLiteral("imp"), QStringLiteral("Verificando dados para importação..."),
                               [&](const Progresso &p) {
                                   r = ImportaAnos(conexao(), entidade, arquivo, anos, [] { return true; }, Hoje, p);
                               });
    if (!feito)
        return;
    // The list is also cleared when the backup file no longer exists after the import, since it
    // could not be read again.
    if (todos || !QFileInfo::exists(arquivo)) {
        limpaAnos();
        EdtBase->clear();
    } else {
        try {
            MostraAno(QStringLiteral("imp"));
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    }
    showInformation(QStringLiteral("Importação de Dados finalizada com sucesso."));
    for (const QString &a : r.avisos)
        showWarning(a);
}

} // namespace qor::meses
