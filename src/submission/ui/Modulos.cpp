/*
 * Builds the reload window. A total reload keeps both module lists empty and greyed; a partial one
 * fills the available list from the selected company's current quadros and operations, and lets
 * modules move between the two lists. Transmite writes the choice into the shared sending state
 * returned by Envio() and then calls m_inicio. By default m_inicio opens the disk window, or opens
 * the trace file and the direct transmission once the term of responsibility is accepted. However
 * that call ends, estadoInicial runs again and resets the lists and the sending state. m_mestre
 * keeps the offered modules in their order, so that a module taken back returns to its place.
 */
#include "submission/ui/Modulos.h"

#include "framework/EnvioEstatistico.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/Trace.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "platform/Database.h"
#include "submission/EstadoEnvio.h"
#include "submission/Modulos.h"
#include "submission/ui/EnviaDados.h"
#include "submission/ui/GeraDisco.h"
#include "validation/ui/Validacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor::envio {

namespace {

// The default starting routine. The disk channel goes straight to the monthly file and never shows
// the term or opens the trace. On the transmission channel, a refused term returns without doing
// anything.
void inicioDoPrograma(TfrmModulos::Canal canal)
{
    if (canal == TfrmModulos::Canal::Disco) {
        TfrmGeraDisco::AbreMensal();
        return;
    }
    if (!TfrmTermoResponsabilidade::Aceito())
        return;
    OpenTraceFile();
    // The destructor of this local closes the trace file whether TfrmEnviaDados::Abre returns or
    // throws, so an exception never leaves the trace open.
    struct Fecha {
        ~Fecha() { CloseTraceFile(); }
    } fecha;
    // Pending events are handled before the sending window opens.
    QApplication::processEvents();
    TfrmEnviaDados::Abre(1);
}

// Gives the item texts in row order. Transmite and IncluiModulo use it to build the module string
// and to check for duplicates.
QStringList textos(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

} // namespace

// m_inicio starts as inicioDoPrograma; setInicioEnvio can replace it before Transmite runs.
TfrmModulos::TfrmModulos(Canal canal, QWidget *parent) : TFormQOR(parent), m_canal(canal), m_inicio(inicioDoPrograma)
{
    setObjectName(QStringLiteral("frmModulos"));
    setWindowTitle(QStringLiteral("Tipo de Transmissão"));
    setPosicionarCentro(true);
    resize(620, 420);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Tipo de Recarga:"), this));
    cboTTransmissao = new QComboBox(this);
    cboTTransmissao->setObjectName(QStringLiteral("cboTTransmissao"));
    cboTTransmissao->addItems({QStringLiteral("Recarga Total"), QStringLiteral("Recarga Parcial")});
    topo->addWidget(cboTTransmissao);
    topo->addStretch();
    topo->addWidget(new QLabel(QStringLiteral("Mês de referência:"), this));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    topo->addWidget(Label5);
    raiz->addLayout(topo);

    auto *meio = new QGridLayout;
    meio->addWidget(new QLabel(QStringLiteral("Módulos disponíveis"), this), 0, 0);
    meio->addWidget(new QLabel(QStringLiteral("Módulos selecionados"), this), 0, 2);
    DGModulos = new QListWidget(this);
    DGModulos->setObjectName(QStringLiteral("DGModulos"));
    lbModulosSel = new QListWidget(this);
    lbModulosSel->setObjectName(QStringLiteral("lbModulosSel"));
    auto *botoesMeio = new QVBoxLayout;
    btnSel = new QPushButton(QStringLiteral("Incluir Módulo"), this);
    btnSel->setObjectName(QStringLiteral("btnSel"));
    btnNSel = new QPushButton(QStringLiteral("Retirar Módulo"), this);
    btnNSel->setObjectName(QStringLiteral("btnNSel"));
    botoesMeio->addStretch();
    botoesMeio->addWidget(btnSel);
    botoesMeio->addWidget(btnNSel);
    botoesMeio->addStretch();
    meio->addWidget(DGModulos, 1, 0);
    meio->addLayout(botoesMeio, 1, 1);
    meio->addWidget(lbModulosSel, 1, 2);
    raiz->addLayout(meio, 2);

    raiz->addWidget(new QLabel(QStringLiteral("Quadros do módulo"), this));
    dGridQuadros = new QTableWidget(0, 2, this);
    dGridQuadros->setObjectName(QStringLiteral("dGridQuadros"));
    dGridQuadros->setHorizontalHeaderLabels({QStringLiteral("Quadro"), QStringLiteral("Descrição")});
    dGridQuadros->horizontalHeader()->setStretchLastSection(true);
    dGridQuadros->verticalHeader()->hide();
    dGridQuadros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dGridQuadros->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(dGridQuadros, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    // The same button starts either channel; only its caption follows the channel.
    btnTransmitir = new QPushButton(canal == Canal::Disco ? QStringLiteral("Gerar") : QStringLiteral("Transmitir"), this);
    btnTransmitir->setObjectName(QStringLiteral("btnTransmitir"));
    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    rodape->addWidget(btnTransmitir);
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);

    // QComboBox::activated fires only on a user choice, not on setCurrentIndex. EscolheTipo can
    // therefore set the index itself without calling itself again.
    connect(cboTTransmissao, &QComboBox::activated, this, [this](int i) { ExecutaProtegido([&] { EscolheTipo(i); }); });
    // Clearing DGModulos reports row -1, and MostraQuadros answers that by leaving the quadros
    // grid empty.
    connect(DGModulos, &QListWidget::currentRowChanged, this, [this](int r) { ExecutaProtegido([&] { MostraQuadros(r); }); });
    connect(DGModulos, &QListWidget::itemDoubleClicked, this, [this] { IncluiModulo(); });
    connect(lbModulosSel, &QListWidget::itemDoubleClicked, this, [this] { RetiraModulo(); });
    connect(btnSel, &QPushButton::clicked, this, [this] { IncluiModulo(); });
    connect(btnNSel, &QPushButton::clicked, this, [this] { RetiraModulo(); });
    connect(btnTransmitir, &QPushButton::clicked, this, [this] { ExecutaProtegido([&] { Transmite(); }); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });

    // A new window always opens as a total reload, with the lists disabled and the sending state
    // reset.
    estadoInicial();
}

// The form lives on the stack, so it is destroyed as soon as ShowModal returns.
void TfrmModulos::Abre(Canal canal)
{
    TfrmModulos f(canal);
    f.ShowModal();
}

void TfrmModulos::FormShow()
{
    const QDate mes = selecao().MesReferenciaSelecionado();
    // With no valid selected month, the label stays empty instead of showing an invalid date.
    Label5->setText(mes.isValid() ? mes.toString(QStringLiteral("MM/yyyy")) : QString());
    cboTTransmissao->setFocus();
}

void TfrmModulos::habilitaListas(bool sim)
{
    // Grey lists say "nothing to choose in a total reload".
    const QString cor = sim ? QStringLiteral("white") : QStringLiteral("#D4D0C8");
    // The casts give the braced list a single element type so the range-for can deduce it.
    for (QWidget *w : {static_cast<QWidget *>(DGModulos), static_cast<QWidget *>(lbModulosSel)}) {
        w->setEnabled(sim);
        w->setStyleSheet(QStringLiteral("QListWidget { background: %1; }").arg(cor));
    }
    dGridQuadros->setEnabled(sim);
    btnSel->setEnabled(sim);
    btnNSel->setEnabled(sim);
}

void TfrmModulos::estadoInicial()
{
    cboTTransmissao->setCurrentIndex(0);
    DGModulos->clear();
    lbModulosSel->clear();
    dGridQuadros->setRowCount(0);
    m_mestre.clear();
    habilitaListas(false);
    // Resetting the shared sending state here means a partial selection never carries over into a
    // later reload or sending.
    Envio().reinicia();
}

void TfrmModulos::EscolheTipo(int indice)
{
    // The index is set explicitly so that a direct call, not only a combo choice, leaves the combo
    // in step.
    cboTTransmissao->setCurrentIndex(indice);
    // Every index other than 1, including -1, is treated as a total reload.
    if (indice != 1) {
        estadoInicial();
        return;
    }
    DGModulos->clear();
    lbModulosSel->clear();
    dGridQuadros->setRowCount(0);
    m_mestre.clear();
    // m_mestre is rebuilt each time partial is chosen. Any earlier selection is discarded, because
    // both lists were cleared above.
    for (const ItemModulo &m : ModulosDisponiveis(selecao().conexao(), selecao().ListaQuadrosVigentes(), selecao().OperacoesEmpresa()))
        m_mestre << m.texto();
    DGModulos->addItems(m_mestre);
    habilitaListas(true);
}

void TfrmModulos::MostraQuadros(int linha)
{
    dGridQuadros->setRowCount(0);
    if (linha < 0 || linha >= DGModulos->count())
        return;
    const auto quadros = QuadrosDoModulo(selecao().conexao(), IdDoItem(DGModulos->item(linha)->text()), selecao().ListaQuadrosVigentes(),
                                         selecao().OperacoesEmpresa());
    dGridQuadros->setRowCount(int(quadros.size()));
    // One row per quadro of the module, number in column 0 and description in column 1.
    for (int i = 0; i < quadros.size(); ++i) {
        dGridQuadros->setItem(i, 0, new QTableWidgetItem(quadros[i].numero));
        dGridQuadros->setItem(i, 1, new QTableWidgetItem(quadros[i].descricao));
    }
}

void TfrmModulos::IncluiModulo()
{
    QListWidgetItem *item = DGModulos->currentItem();
    // Nothing happens with no current item or when the text is already chosen, so lbModulosSel
    // never holds duplicates.
    if (!item || textos(lbModulosSel).contains(item->text()))
        return;
    lbModulosSel->addItem(item->text());
    // takeItem detaches the item from the list, so the item must be deleted here to be freed.
    delete DGModulos->takeItem(DGModulos->row(item));
}

void TfrmModulos::RetiraModulo()
{
    QListWidgetItem *item = lbModulosSel->currentItem();
    if (!item)
        return;
    const QString texto = item->text();
    delete lbModulosSel->takeItem(lbModulosSel->row(item));
    // Back at its place among the modules still offered.
    const int mestre = int(m_mestre.indexOf(texto));
    int pos = 0;
    while (pos < DGModulos->count() && m_mestre.indexOf(DGModulos->item(pos)->text()) < mestre)
        ++pos;
    DGModulos->insertItem(pos, texto);
}

void TfrmModulos::Transmite()
{
    const bool parcial = cboTTransmissao->currentIndex() == 1;
    const QString modulos = MontaModulosSelecionados(textos(lbModulosSel));
    // Only a partial reload needs a module; a total reload goes on with whatever the empty chosen
    // list yields.
    if (parcial && modulos.isEmpty()) {
        showInformation(QStringLiteral("Favor selecionar no mínimo um módulo para transmissão!"));
        return;
    }
    EstadoEnvio &e = Envio();
    e.ModulosSelecionados = modulos;
    // "5" marks a partial reload and "6" a total one. TipoRecarga keeps the combo index itself (0
    // or 1).
    e.TipoArquivoEnvio = parcial ? QStringLiteral("5") : QStringLiteral("6");
    e.TipoRecarga = cboTTransmissao->currentIndex();
    validation::ConfirmaAlertasPendente() = true;
    EnvioEstatistico().ModoEnvioEst = false;
    // The module restriction holds only for the transmission or file started
    // here, however it ends.
    struct Volta {
        TfrmModulos *f;
        ~Volta() { f->estadoInicial(); }
    } volta{this};
    m_inicio(m_canal);
}

TfrmTermoResponsabilidade::TfrmTermoResponsabilidade(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmTermoResponsabilidade"));
    setWindowTitle(QStringLiteral("Termo de Responsabilidade"));
    setPosicionarCentro(true);
    resize(600, 480);
    auto *raiz = new QVBoxLayout(this);
    mmTermo = new QPlainTextEdit(this);
    mmTermo->setObjectName(QStringLiteral("mmTermo"));
    mmTermo->setReadOnly(true);
    raiz->addWidget(mmTermo, 1);
    chkConcorda = new QCheckBox(QStringLiteral("Concordo"), this);
    chkConcorda->setObjectName(QStringLiteral("chkConcorda"));
    raiz->addWidget(chkConcorda);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    btnContinuar = new QPushButton(QStringLiteral("&Continuar..."), this);
    btnContinuar->setObjectName(QStringLiteral("btnContinuar"));
    btnContinuar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    rodape->addWidget(btnContinuar);
    rodape->addWidget(btnCancelar);
    raiz->addLayout(rodape);
    // The signal passes the checked state, so unticking "Concordo" disables "Continuar" again.
    connect(chkConcorda, &QCheckBox::toggled, btnContinuar, &QPushButton::setEnabled);
    connect(btnContinuar, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TfrmTermoResponsabilidade::Preenche(const QString &nomeEmpresa, const QString &empresa, const QDate &mes)
{
    mmTermo->setPlainText(TextoTermoResponsabilidade(nomeEmpresa, empresa, mes));
}

bool TfrmTermoResponsabilidade::Aceito()
{
    TfrmTermoResponsabilidade f;
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    // The term shows the company name read from its profile for the month, and only the first five
    // characters of the company code.
    f.Preenche(LePerfilEmpresa(selecao().conexao(), empresa, mes).nome, empresa.left(5), mes);
    // A new form is built on each call. Cancelling, or closing the form any other way than with
    // Continuar, gives a result other than mrOk, and so false.
    return ExecutaModal(&f) == mrOk;
}

} // namespace qor::envio
