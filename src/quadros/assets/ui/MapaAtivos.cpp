/*
 * Two dialogs for the coverage map. The date dialog validates the liability month and the asset
 * range, stores them in the shared datasMapa, then runs the map window modally and deletes it. The
 * map window presets its fields from datasMapa and lists the companies with liabilities in the
 * chosen month as checkable items. "Atualizar" re-validates and re-lists. "Validação" runs
 * CalculaMapa over the checked companies with a progress callback and fills the grid. "Imprimir"
 * previews that result with the input it came from. The order Atualizar, Validação, Imprimir is
 * kept by enabling and disabling buttons.
 */
#include "quadros/assets/ui/MapaAtivos.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/Settings.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "quadros/assets/RelMapaCobertura.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor {

using namespace ativos;

// A function-local static: one DatasMapa for the process, created on first use. Both dialogs read
// it to preset their fields; leDatasDe writes it only after validation passes.
DatasMapa &datasMapa()
{
    static DatasMapa d;
    return d;
}

namespace {

// Any std::exception while parsing gives an invalid QDate instead of an error. The callers pass it
// on to ValidaDatasMapa or EmpresasDoMes as it is.
QDate mesDoTexto(const QString &t)
{
    try {
        return MesAnoParaData(t.trimmed());
    } catch (const std::exception &) {
        return QDate();
    }
}

// The version of the limit tables: the setting when there is one, else the
// highest version stored.
int versaoCategorias()
{
    // A setting that is missing, not a number, zero or negative (for example "0") falls back to
    // the highest stored version.
    const QVariant v = QSettings().value(QStringLiteral("MapaCobertura/VersaoCategorias"));
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && n > 0 ? n : VersaoCategoriasPadrao(selecao().conexao());
}

// On a validation failure focus goes to the named control (0 initial, 1 final, any other value the
// liability month) and EQorError carries the message. datasMapa is left unchanged, so the next
// window shows the last valid dates.
EntradaMapa leDatasDe(TZORPADateEdit *ini, TZORPADateEdit *fim, QLineEdit *passivo)
{
    EntradaMapa e;
    e.ativoInicial = ini->Date();
    e.ativoFinal = fim->Date();
    e.passivo = mesDoTexto(passivo->text());
    const ErroDatas d = ValidaDatasMapa(e.ativoInicial, e.ativoFinal, e.passivo);
    if (!d.ok()) {
        (d.campo == 0 ? static_cast<QWidget *>(ini) : d.campo == 1 ? static_cast<QWidget *>(fim) : passivo)->setFocus();
        throw EQorError(d.mensagem);
    }
    datasMapa() = {e.ativoInicial, e.ativoFinal, e.passivo};
    return e;
}

} // namespace

// ===========================================================================
TfrmMapaCobDataAtivos::TfrmMapaCobDataAtivos(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmMapaCobDataAtivos"));
    setWindowTitle(QStringLiteral("Mapa de Cobertura no Período"));
    setPosicionarCentro(true);
    auto *g = new QGridLayout(this);
    dtPassivo = new QLineEdit(this);
    dtPassivo->setObjectName(QStringLiteral("dtPassivo"));
    dtPassivo->setInputMask(QStringLiteral("99/9999;_"));
    dtAtivoIni = new TZORPADateEdit(this);
    dtAtivoIni->setObjectName(QStringLiteral("dtAtivoIni"));
    dtAtivoFim = new TZORPADateEdit(this);
    dtAtivoFim->setObjectName(QStringLiteral("dtAtivoFim"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    g->addWidget(new QLabel(QStringLiteral("Mês /Ano do Passivo: "), this), 0, 0);
    g->addWidget(dtPassivo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data dos Ativos : "), this), 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("De:"), this), 2, 0);
    g->addWidget(dtAtivoIni, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Até:"), this), 3, 0);
    g->addWidget(dtAtivoFim, 3, 1);
    g->addWidget(BitBtn1, 4, 1);
    const DatasMapa &d = datasMapa();
    if (d.passivo.isValid())
        dtPassivo->setText(FormataMesAno(d.passivo));
    dtAtivoIni->setDate(d.ativoInicial);
    dtAtivoFim->setDate(d.ativoFinal);
    // ExecutaProtegido runs the handler, so a date error from leDatasDe keeps this dialog open
    // with focus on the bad field.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { BitBtn1Click(); }); });
}

void TfrmMapaCobDataAtivos::Executa()
{
    TfrmMapaCobDataAtivos dlg;
    dlg.ensureLoaded();
    ExecutaModal(&dlg);
}

// This dialog is hidden only after the dates pass. Libera deletes the map window when ExecutaModal
// returns or throws; only a normal return reaches the OK result and Close.
void TfrmMapaCobDataAtivos::BitBtn1Click()
{
    leDatasDe(dtAtivoIni, dtAtivoFim, dtPassivo);
    hide();
    auto *mapa = new TfrmMapaAtivos;
    mapa->ensureLoaded();
    struct Libera {
        TfrmMapaAtivos *m;
        ~Libera() { delete m; }
    } libera{mapa};
    ExecutaModal(mapa);
    setModalResult(mrOk);
    Close();
}

// ===========================================================================
TfrmMapaAtivos::TfrmMapaAtivos(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmMapaAtivos"));
    setWindowTitle(QStringLiteral("Mapa de Cobertura dos Ativos no Período"));
    setPosicionarCentro(true);
    resize(900, 560);
    auto *lay = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    dtAtivoInicio = new TZORPADateEdit(this);
    dtAtivoInicio->setObjectName(QStringLiteral("dtAtivoInicio"));
    dtAtivoFim = new TZORPADateEdit(this);
    dtAtivoFim->setObjectName(QStringLiteral("dtAtivoFim"));
    dtPassivo = new QLineEdit(this);
    dtPassivo->setObjectName(QStringLiteral("dtPassivo"));
    dtPassivo->setInputMask(QStringLiteral("99/9999;_"));
    BitBtn1 = new QPushButton(QStringLiteral("A&tualizar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Atualiza a lista de empresas com passivo no mês selecionado"));
    ckbTodasEmpresas = new QCheckBox(QStringLiteral("Todas Empresas"), this);
    ckbTodasEmpresas->setObjectName(QStringLiteral("ckbTodasEmpresas"));
    topo->addWidget(new QLabel(QStringLiteral("Ativos:"), this));
    topo->addWidget(new QLabel(QStringLiteral("De"), this));
    topo->addWidget(dtAtivoInicio);
    topo->addWidget(new QLabel(QStringLiteral("Até"), this));
    topo->addWidget(dtAtivoFim);
    topo->addWidget(new QLabel(QStringLiteral("Passivo:"), this));
    topo->addWidget(dtPassivo);
    topo->addWidget(BitBtn1);
    topo->addStretch(1);
    topo->addWidget(ckbTodasEmpresas);
    lay->addLayout(topo);

    nbkAtivos = new QStackedWidget(this);
    nbkAtivos->setObjectName(QStringLiteral("nbkAtivos"));
    auto *porEmpresa = new QWidget(nbkAtivos);
    porEmpresa->setObjectName(QStringLiteral("POR_EMPRESA"));
    auto *pe = new QVBoxLayout(porEmpresa);
    chlAtivos = new QListWidget(porEmpresa);
    chlAtivos->setObjectName(QStringLiteral("chlAtivos"));
    pe->addWidget(chlAtivos, 1);
    auto *pnl = new QHBoxLayout;
    pnl->addWidget(new QLabel(QStringLiteral("Status:"), porEmpresa));
    lblProgresso = new QLabel(porEmpresa);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    pnl->addWidget(lblProgresso, 1);
    ggAtivos = new QProgressBar(porEmpresa);
    ggAtivos->setObjectName(QStringLiteral("ggAtivos"));
    pnl->addWidget(ggAtivos, 1);
    pe->addLayout(pnl);
    nbkAtivos->addWidget(porEmpresa);
    grdAtivos = new QTableWidget(nbkAtivos);
    grdAtivos->setObjectName(QStringLiteral("grdAtivos"));
    grdAtivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAtivos->verticalHeader()->hide();
    nbkAtivos->addWidget(grdAtivos);
    lay->addWidget(nbkAtivos, 1);

    auto *baixo = new QHBoxLayout;
    lblTotalEmpresas = new QLabel(QStringLiteral("Total de empresas: 0"), this);
    lblTotalEmpresas->setObjectName(QStringLiteral("lblTotalEmpresas"));
    btnValidacao = new QPushButton(QStringLiteral("&Validação"), this);
    btnValidacao->setObjectName(QStringLiteral("btnValidacao"));
    btnValidacao->setToolTip(QStringLiteral("Analisa as Sobras/Insuf. Apurados das Empresas selecionadas"));
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprime o mapa apurado"));
    btnImprimir->setEnabled(false);
    BitBtn2 = new QPushButton(QStringLiteral("Sai&r"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Fecha a tela"));
    baixo->addWidget(lblTotalEmpresas);
    baixo->addStretch(1);
    baixo->addWidget(btnValidacao);
    baixo->addWidget(btnImprimir);
    baixo->addWidget(BitBtn2);
    lay->addLayout(baixo);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { BitBtn1Click(); }); });
    connect(btnValidacao, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnValidacaoClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnImprimirClick(); }); });
    // While an analysis runs, "Sair" only raises m_cancelar; the progress callback then returns
    // false, and the window stays open.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // During an analysis a click stops it.
        if (m_analisando) {
            m_cancelar = true;
            return;
        }
        Close();
    });
    // clicked fires only on user clicks, so setChecked(false) in ListaEmpresas does not uncheck
    // items through this handler.
    connect(ckbTodasEmpresas, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < chlAtivos->count(); ++i)
            chlAtivos->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    AddFieldName(QStringLiteral("dtPassivo"));
    AddFieldName(QStringLiteral("ckbTodasEmpresas"));
}

// The fields come from datasMapa. The company list loads under ExecutaProtegido, so a query error
// does not prevent the window from opening.
void TfrmMapaAtivos::FormShow()
{
    nbkAtivos->setCurrentIndex(0);
    const DatasMapa &d = datasMapa();
    dtAtivoInicio->setDate(d.ativoInicial);
    dtAtivoFim->setDate(d.ativoFinal);
    dtPassivo->setText(d.passivo.isValid() ? FormataMesAno(d.passivo) : QString());
    ExecutaProtegido([this] { ListaEmpresas(); });
    dtAtivoInicio->setFocus();
}

EntradaMapa TfrmMapaAtivos::leDatas() { return leDatasDe(dtAtivoInicio, dtAtivoFim, dtPassivo); }

// The liability month comes from the field's text; unreadable text is passed on as an invalid
// date. The counter is reset before the query, so it reads 0 if EmpresasDoMes throws.
void TfrmMapaAtivos::ListaEmpresas()
{
    nbkAtivos->setCurrentIndex(0);
    ckbTodasEmpresas->setChecked(false);
    chlAtivos->clear();
    lblTotalEmpresas->setText(QStringLiteral("Total de Empresas: 0"));
    const QList<EmpresaMapa> lista = EmpresasDoMes(selecao().conexao(), mesDoTexto(dtPassivo->text()));
    lblTotalEmpresas->setText(QStringLiteral("Total de Empresas: %1").arg(lista.size()));
    for (const EmpresaMapa &m : lista) {
        // Items read "code - NAME"; the code alone is kept in UserRole for the analysis.
        auto *it = new QListWidgetItem(m.codigo + QStringLiteral(" - ") + m.nome.toUpper(), chlAtivos);
        it->setData(Qt::UserRole, m.codigo);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
}

// The list is cleared before the dates are read. If they fail, the list stays empty and
// "Validação" then reports that no company is selected. Printing is turned off until a new
// analysis.
void TfrmMapaAtivos::BitBtn1Click()
{
    chlAtivos->clear();
    leDatas();
    ckbTodasEmpresas->setEnabled(true);
    btnValidacao->setEnabled(true);
    btnImprimir->setEnabled(false);
    ListaEmpresas();
}

// The checked companies are gathered first, so an empty selection fails before the dates are read.
// grdAtivos->clear() empties cells and headers; MontaGrade resets the sizes.
void TfrmMapaAtivos::btnValidacaoClick()
{
    grdAtivos->clear();
    QStringList escolhidas;
    for (int i = 0; i < chlAtivos->count(); ++i)
        if (chlAtivos->item(i)->checkState() == Qt::Checked)
            escolhidas << chlAtivos->item(i)->data(Qt::UserRole).toString();
    if (escolhidas.isEmpty())
        throw EQorError(QStringLiteral("Selecione a(s) empresa(s) a ser(em) analisada(s)."));
    EntradaMapa e = leDatas();
    e.empresas = escolhidas;
    e.versao = versaoCategorias();
    m_cancelar = false;
    // Only "Sair" stays live while the analysis runs: it stops it.
    const QList<QWidget *> controles{dtAtivoInicio, dtAtivoFim, dtPassivo, BitBtn1, ckbTodasEmpresas, chlAtivos, btnValidacao, btnImprimir};
    // The listed controls are disabled during the run so it cannot be restarted or its input
    // changed. BitBtn2 stays enabled as the stop button.
    auto habilita = [&](bool on) {
        for (QWidget *c : controles)
            c->setEnabled(on);
    };
    habilita(false);
    m_analisando = true;
    try {
        // The analysis reads on the main connection as it is: open windows
        // keep their data.
        m_resultado = CalculaMapa(selecao().conexao(), e, [this](const QString &texto, int passo, int total) {
            lblProgresso->setText(texto);
            ggAtivos->setMaximum(total);
            ggAtivos->setValue(passo);
            QApplication::processEvents();
            return !m_cancelar;
        });
    } catch (...) {
        // On failure the controls come back, printing stays off, and the error goes on.
        // m_resultado is then whatever it held before this call.
        m_analisando = false;
        habilita(true);
        btnImprimir->setEnabled(false);
        lblProgresso->clear();
        throw;
    }
    m_analisando = false;
    habilita(true);
    // m_entrada is set only on success, so the report always pairs the result with the input that
    // produced it.
    m_entrada = e;
    lblProgresso->clear();
    MontaGrade();
    // A new analysis only after "Atualizar".
    ckbTodasEmpresas->setEnabled(false);
    btnValidacao->setEnabled(false);
    btnImprimir->setEnabled(true);
}

// Column 0 holds the company; date j takes columns 1+3j to 3+3j for asset, liability and result.
// With two dates there are 7 columns, and the second result is column 6. The liability value
// repeats under every date. Cells for dates a company lacks stay empty.
void TfrmMapaAtivos::MontaGrade()
{
    nbkAtivos->setCurrentIndex(1);
    const int nd = m_resultado.datas.size();
    grdAtivos->setColumnCount(1 + 3 * nd);
    grdAtivos->setRowCount(m_resultado.empresas.size());
    QStringList titulos{QStringLiteral("EMPRESA")};
    for (const QDate &d : m_resultado.datas)
        titulos << QStringLiteral("ATIVO") << QStringLiteral("PASSIVO") << QStringLiteral("RESULTADO(%1)").arg(FormataData(d));
    grdAtivos->setHorizontalHeaderLabels(titulos);
    grdAtivos->setColumnWidth(0, 400);
    for (int j = 0; j < nd; ++j) {
        grdAtivos->setColumnWidth(1 + 3 * j, 120);
        grdAtivos->setColumnWidth(2 + 3 * j, 160);
        grdAtivos->setColumnWidth(3 + 3 * j, 160);
    }
    const QString mascara = QStringLiteral("###,###,###,###,##0.00");
    for (int r = 0; r < m_resultado.empresas.size(); ++r) {
        const ResultadoEmpresa &re = m_resultado.empresas.at(r);
        grdAtivos->setRowHeight(r, 18);
        grdAtivos->setItem(r, 0, new QTableWidgetItem(re.empresa.texto()));
        for (int j = 0; j < re.datas.size(); ++j) {
            const ValorData &v = re.datas.at(j);
            const double res = v.resultado(re.passivo);
            const QList<double> vals{v.ativo, re.passivo, res};
            for (int k = 0; k < 3; ++k) {
                auto *it = new QTableWidgetItem(FormataValor(vals[k], mascara));
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (k == 2) {
                    it->setBackground(QColor(239, 239, 239));
                    // The result cell is shaded, red when negative and dark blue otherwise.
                    it->setForeground(res < 0 ? QColor(255, 6, 6) : QColor(0, 0, 132));
                }
                grdAtivos->setItem(r, 1 + 3 * j + k, it);
            }
        }
    }
}

void TfrmMapaAtivos::btnImprimirClick()
{
    // Without companies in the result there is nothing to print.
    if (m_resultado.empresas.isEmpty())
        throw EQorError(QStringLiteral("Execute a análise antes de imprimir o mapa."));
    TRptMapaCobertura r(m_resultado, m_entrada, selecao().ConexaoPrincipal());
    r.Preview();
}

} // namespace qor
