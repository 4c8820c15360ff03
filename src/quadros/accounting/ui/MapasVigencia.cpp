/*
 * Chooses a group, a line and a map field on the left and edits that row's amounts by term band on
 * the right. Every change of choice goes through GravaMapa, which writes the screen under
 * m_mostrada (the keys it was read for), before AbreMapa reads the new key. An unchanged screen
 * skips the write because its texts are compared with m_textos, taken at load. While lists are
 * rebuilt or restored, m_atualizando mutes the field list's row signal. When a save or load
 * throws, volta puts the selection back on what is still shown and the error is rethrown.
 */
#include "quadros/accounting/ui/MapasVigencia.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/QuadroCampos.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qor {

using namespace contabil;

namespace {

// Tooltips of the bottom row: the month column's total, the before-month column's total and the
// grand total.
const QString kDicaMesTotal = QStringLiteral(
    "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham início de "
    "vigência no próprio mês de emissão");
const QString kDicaAnteriorTotal = QStringLiteral(
    "Valor total dos documentos emitidos no mês para o ramo selecionado, cujos riscos originais tenham início de "
    "vigência anterior ao mês de emissão");
const QString kDicaTotal = QStringLiteral("Valor total dos documentos emitidos no mês para o ramo selecionado.");

// Shared by both Abre functions: throws without a main connection, warns and returns nullptr when
// ContaRamosVigencia finds no line for the selected company and month, otherwise shows the
// existing window or creates one.
template <class T>
T *abre(bool mesmoGrupo)
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    if (ContaRamosVigencia(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), mesmoGrupo) <= 0) {
        showWarning(QString::fromUtf8(kMsgSemRamos));
        return nullptr;
    }
    return ShowOrCreateForm<T>();
}

} // namespace

// Builds the band grid from m_layout.faixas: one row per band with two editable amounts and a
// read-only band total, then a totals row. Each band's three edits go into m_edits in that order.
TfrmMapasVigenciaBase::TfrmMapasVigenciaBase(const LayoutMapasVigencia &layout, bool mantemRamo, QWidget *parent)
    : TFormQORMDI(parent)
    , m_layout(layout)
    , m_mantemRamo(mantemRamo)
{
    setWindowTitle(QStringLiteral("Quadro 68 - Mapas por vigência"));
    setQuadroBase(layout.quaID);
    setValidaQuadros(QString::number(layout.quaID));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    auto *corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Grupo de Ramos:"), this));
    cmbGrupos = new QComboBox(this);
    cmbGrupos->setObjectName(QStringLiteral("cmbGrupos"));
    esquerda->addWidget(cmbGrupos);
    esquerda->addWidget(new QLabel(QStringLiteral("Ramo de Seguro:"), this));
    cmbRamos = new QComboBox(this);
    cmbRamos->setObjectName(QStringLiteral("cmbRamos"));
    esquerda->addWidget(cmbRamos);
    outCampos = new QListWidget(this);
    outCampos->setObjectName(QStringLiteral("outCampos"));
    outCampos->setCursor(Qt::PointingHandCursor);
    esquerda->addWidget(outCampos, 1);
    auto *esq = new QWidget(this);
    esq->setLayout(esquerda);
    esq->setFixedWidth(250);
    corpo->addWidget(esq);

    pnlDados = new QWidget(this);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    auto *g = new QGridLayout(pnlDados);
    auto cabecalho = [&](const QString &texto, int linha, int coluna, int linhas = 1, int colunas = 1) {
        auto *l = new QLabel(texto, pnlDados);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        g->addWidget(l, linha, coluna, linhas, colunas);
    };
    // The headers take rows 0 and 1. "Prazo" and "Total" span both rows and "Inicio de vigência"
    // spans columns 1 and 2, so band rows start at row 2.
    cabecalho(QStringLiteral("Prazo de Vigência"), 0, 0, 2);
    cabecalho(QStringLiteral("Inicio de vigência"), 0, 1, 1, 2);
    cabecalho(QStringLiteral("No mês de Emissão"), 1, 1);
    cabecalho(QStringLiteral("Anterior ao mês de emissão"), 1, 2);
    cabecalho(QStringLiteral("Total"), 0, 3, 2);
    auto novoEdit = [&](const QString &nome, bool total) {
        auto *e = new TZORPAFloatEdit(pnlDados);
        e->setObjectName(nome);
        e->setDecimalPlaces(2);
        e->setMinimumWidth(130);
        // Totals are computed, never typed: read-only, skipped by focus and coloured as not
        // editable.
        if (total) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            DefineCorControle(e, false);
        } else {
            e->setMaxLength(m_layout.tamanhoMaximo);
            // Every keystroke in an editable amount recomputes the band, column and grand totals.
            connect(e, &QLineEdit::textChanged, this, [this] { mostraTotais(); });
        }
        return e;
    };
    int linha = 2;
    for (const FaixaVigencia &f : m_layout.faixas) {
        auto *rotulo = new QLabel(f.rotulo, pnlDados);
        rotulo->setWordWrap(true);
        g->addWidget(rotulo, linha, 0);
        QList<TZORPAFloatEdit *> es{novoEdit(f.editMes, false), novoEdit(f.editAnterior, false),
                                    novoEdit(f.editTotal, true)};
        for (int c = 0; c < 3; ++c)
            g->addWidget(es[c], linha, c + 1);
        m_edits << es;
        ++linha;
    }
    auto *rotuloTotal = new QLabel(QStringLiteral("Total"), pnlDados);
    rotuloTotal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    g->addWidget(rotuloTotal, linha, 0);
    txtMesTotal = novoEdit(QStringLiteral("txtMesTotal"), true);
    txtAnteriorTotal = novoEdit(QStringLiteral("txtAnteriorTotal"), true);
    txtTotal = novoEdit(QStringLiteral("txtTotal"), true);
    g->addWidget(txtMesTotal, linha, 1);
    g->addWidget(txtAnteriorTotal, linha, 2);
    g->addWidget(txtTotal, linha, 3);
    txtMesTotal->setToolTip(kDicaMesTotal);
    txtAnteriorTotal->setToolTip(kDicaAnteriorTotal);
    txtTotal->setToolTip(kDicaTotal);
    g->setRowStretch(linha + 1, 1);
    g->setColumnStretch(0, 3);
    for (int c = 1; c <= 3; ++c)
        g->setColumnStretch(c, 2);

    auto *direita = new QVBoxLayout;
    direita->addWidget(pnlDados, 1);
    auto *botoes = new LinhaBotoes(this);
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnSair = botoes->adiciona(QStringLiteral("btnSair"), QStringLiteral("Sai&r"), QStringLiteral("Fecha a tela."),
                               [this] { Close(); });
    direita->addLayout(botoes);
    corpo->addLayout(direita, 1);
    // Layouts with more than four bands get the taller window (520 instead of 400).
    resize(820, m_layout.faixas.size() > 4 ? 520 : 400);

    connect(cmbGrupos, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbGruposClick(); }); });
    connect(cmbRamos, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbRamosClick(); }); });
    // Rebuilding or restoring the list changes its current row. m_atualizando keeps those changes
    // from opening a map.
    connect(outCampos, &QListWidget::currentRowChanged, this, [this] {
        if (!m_atualizando)
            ExecutaProtegido([this] { outCamposClick(); });
    });
}

// A band or column out of range yields nullptr instead of failing.
TZORPAFloatEdit *TfrmMapasVigenciaBase::edit(int faixa, int coluna) const
{
    return m_edits.value(faixa).value(coluna);
}

// The key of what is selected now. cmpID is only set when a field row is current.
ChaveMapaVigencia TfrmMapasVigenciaBase::chaveAtual() const
{
    ChaveMapaVigencia k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    k.grupo = cmbGrupos->currentData().toString();
    k.ramo = cmbRamos->currentData().toString();
    if (QListWidgetItem *it = outCampos->currentItem())
        k.cmpID = it->data(Qt::UserRole).toInt();
    return k;
}

void TfrmMapasVigenciaBase::mostraTotais()
{
    ValoresMapaVigencia v;
    for (int i = 0; i < m_edits.size(); ++i) {
        // Text that does not convert yet, such as one still being typed, counts as empty instead
        // of raising an error on each keystroke.
        auto valor = [](TZORPAFloatEdit *e) {
            try {
                return QuadroCampos::ConverteTexto(e->text(), QString());
            } catch (const std::exception &) {
                return QVariant();
            }
        };
        v.mes << valor(m_edits[i][0]);
        v.anterior << valor(m_edits[i][1]);
        m_edits[i][2]->setValue(v.totalFaixa(i));
    }
    txtMesTotal->setValue(v.totalMes());
    txtAnteriorTotal->setValue(v.totalAnterior());
    txtTotal->setValue(v.total());
}

// Does nothing until a complete key has been loaded, or without a connection.
void TfrmMapasVigenciaBase::GravaMapa()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!m_carregado || !c)
        return;
    // Same order as AbreMapa records m_textos: per band, the month text, then the before-month
    // text.
    QStringList textos;
    for (const auto &es : m_edits)
        textos << es[0]->text() << es[1]->text();
    if (textos == m_textos)
        return;
    ValoresMapaVigencia v;
    for (int i = 0; i < m_edits.size(); ++i) {
        const FaixaVigencia &f = m_layout.faixas[i];
        // Unlike mostraTotais, a text that fails to convert throws here, naming the band and
        // column in the message. Nothing is written.
        v.mes << QuadroCampos::ConverteTexto(m_edits[i][0]->text(), f.rotulo + QStringLiteral(" - No mês de Emissão"));
        v.anterior << QuadroCampos::ConverteTexto(m_edits[i][1]->text(),
                                                  f.rotulo + QStringLiteral(" - Anterior ao mês de emissão"));
    }
    // Written under the keys the values were shown for, not the current selection. m_textos is
    // updated only after the write succeeds, so a refused save is tried again next time.
    GravaMapaVigencia(*c, m_layout, m_mostrada, v);
    m_textos = textos;
}

// Saves first, so an exception from the save leaves the screen and m_mostrada as they were.
void TfrmMapasVigenciaBase::AbreMapa()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c || outCampos->count() == 0)
        return;
    GravaMapa();
    const ChaveMapaVigencia k = chaveAtual();
    const ValoresMapaVigencia v = LeMapaVigencia(*c, m_layout, k);
    m_textos.clear();
    for (int i = 0; i < m_edits.size(); ++i) {
        for (int col = 0; col < 2; ++col) {
            // Null means no stored amount, so the edit is left blank rather than showing zero.
            const QVariant x = col == 0 ? v.mes.value(i) : v.anterior.value(i);
            if (x.isNull())
                m_edits[i][col]->clear();
            else
                m_edits[i][col]->setValue(x.toDouble());
            // Recorded after setValue, so the baseline is the formatted text GravaMapa will
            // compare against.
            m_textos << m_edits[i][col]->text();
        }
    }
    m_mostrada = k;
    // Only a full key (group, line and field) enables editing and saving. With a partial key the
    // amounts are shown disabled.
    m_carregado = !k.ramo.isEmpty() && !k.grupo.isEmpty() && k.cmpID != 0;
    for (const auto &es : m_edits)
        for (int col = 0; col < 2; ++col)
            es[col]->setEnabled(m_carregado);
    mostraTotais();
}

void TfrmMapasVigenciaBase::volta()
{
    // A save refused: the selection returns to the values still on screen.
    m_atualizando = true;
    // findData gives -1 when the group is no longer listed, which leaves no group selected.
    cmbGrupos->setCurrentIndex(cmbGrupos->findData(m_mostrada.grupo));
    carregaRamos(m_mostrada.ramo);
    for (int i = 0; i < outCampos->count(); ++i)
        if (outCampos->item(i)->data(Qt::UserRole).toInt() == m_mostrada.cmpID)
            outCampos->setCurrentRow(i);
    m_atualizando = false;
}

void TfrmMapasVigenciaBase::outCamposClick()
{
    // On failure, the selection returns to the values on screen before the error reaches
    // ExecutaProtegido.
    try {
        AbreMapa();
    } catch (...) {
        volta();
        throw;
    }
    // The hints and tooltips registered below switch variant (flag 1) when the provision field is
    // shown.
    const bool provisao = m_mostrada.cmpID == kCampoProvisaoVigencia;
    for (int i = 0; i < m_edits.size(); ++i) {
        const FaixaVigencia &f = m_layout.faixas[i];
        RegisterControlInfo(f.editMes, QStringLiteral("MapasVigencia"), f.colunaMes, QString(), provisao ? 1 : 0);
        RegisterControlInfo(f.editAnterior, QStringLiteral("MapasVigencia"), f.colunaAnterior, QString(), provisao ? 1 : 0);
        // The band total's column name is "Total" plus the month column's name without its first
        // three characters.
        RegisterControlInfo(f.editTotal, QStringLiteral("MapasVigencia"), QStringLiteral("Total") + f.colunaMes.mid(3),
                            QString(), provisao ? 1 : 0);
    }
    qorContext().applyFieldHints(this);
    for (int i = 0; i < m_edits.size(); ++i)
        m_edits[i][2]->setToolTip(provisao ? m_layout.faixas[i].dicaProvisao : m_layout.faixas[i].dicaDocumentos);
}

// Lines of the current group. The preferred code is kept when listed, otherwise the first line,
// otherwise none. Filling the combo does not emit activated, which QComboBox emits only on a user
// choice.
void TfrmMapasVigenciaBase::carregaRamos(const QString &preferido)
{
    // Leaves the list empty when there is no connection or no group.
    cmbRamos->clear();
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c || cmbGrupos->currentIndex() < 0)
        return;
    for (const Item &r : RamosDoGrupo(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                                      cmbGrupos->currentData().toString()))
        cmbRamos->addItem(r.nome, r.codigo);
    const int i = preferido.isEmpty() ? -1 : cmbRamos->findData(preferido);
    cmbRamos->setCurrentIndex(i >= 0 ? i : (cmbRamos->count() > 0 ? 0 : -1));
}

// Saved before the lines are replaced. The save inside outCamposClick then finds nothing changed.
void TfrmMapasVigenciaBase::cmbGruposClick()
{
    try {
        GravaMapa();
    } catch (...) {
        volta();
        throw;
    }
    // A new group always starts on its first line.
    carregaRamos(QString());
    outCamposClick();
}

// No save of its own: AbreMapa inside outCamposClick saves under the previous keys before reading.
void TfrmMapasVigenciaBase::cmbRamosClick() { outCamposClick(); }

// Rebuilds the group, line and field lists for the new company or month, keeping the earlier
// choices that are still listed.
void TfrmMapasVigenciaBase::DoChangeFilter()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    SetWaitCursor(true);
    // Turns the wait cursor off on every way out, exceptions included.
    struct Libera {
        TFormQOR *f;
        ~Libera() { f->SetWaitCursor(false); }
    } libera{this};
    // What was typed belongs to the company and month it was shown for.
    try {
        // A refused save is reported but does not stop the change.
        GravaMapa();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // The open at the end must not retry the refused save. What was typed is dropped.
    m_carregado = false;
    const QString grupo = cmbGrupos->currentData().toString();
    // Without mantemRamo the line falls back to the group's first one.
    const QString ramo = m_mantemRamo ? cmbRamos->currentData().toString() : QString();
    // The field last shown, not the list's current row.
    const int campo = m_mostrada.cmpID;
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();

    m_atualizando = true;
    cmbGrupos->clear();
    for (const Item &gr : GruposDaEmpresa(*c, empresa, mes))
        cmbGrupos->addItem(gr.nome, gr.codigo);
    const int ig = cmbGrupos->findData(grupo);
    cmbGrupos->setCurrentIndex(ig >= 0 ? ig : (cmbGrupos->count() > 0 ? 0 : -1));
    carregaRamos(ramo);
    outCampos->clear();
    for (const Item &f : CamposMapasVigencia(*c, mes)) {
        auto *it = new QListWidgetItem(f.nome, outCampos);
        it->setData(Qt::UserRole, f.codigo.toInt());
    }
    // First field when the earlier one is gone. -1 on an empty list.
    int linha = outCampos->count() > 0 ? 0 : -1;
    for (int i = 0; i < outCampos->count(); ++i)
        if (outCampos->item(i)->data(Qt::UserRole).toInt() == campo)
            linha = i;
    outCampos->setCurrentRow(linha);
    m_atualizando = false;

    if (cmbRamos->count() == 0) {
        // The warning and the close wait for the event loop, so the window is not closed while
        // this call is still running.
        QTimer::singleShot(0, this, [this] {
            showWarning(QString::fromUtf8(kMsgSemRamosVigencia));
            Close();
        });
        return;
    }
    outCamposClick();
}

// Saves first so the validation sees what was typed. A refused save throws before the validation
// dialog opens.
void TfrmMapasVigenciaBase::btnValidarClick()
{
    GravaMapa();
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

// The close action is left unchanged.
void TfrmMapasVigenciaBase::FormClose(CloseAction &action)
{
    Q_UNUSED(action);
    GravaMapa();
}

TfrmMapasVigencia::TfrmMapasVigencia(QWidget *parent)
    : TfrmMapasVigenciaBase(LayoutQuatroFaixas(), true, parent)
{
    setObjectName(QStringLiteral("frmMapasVigencia"));
}

// Counts the lines with mesmoGrupo true.
TfrmMapasVigencia *TfrmMapasVigencia::Abre() { return abre<TfrmMapasVigencia>(true); }

TFrmMapasVigencia2003::TFrmMapasVigencia2003(QWidget *parent)
    : TfrmMapasVigenciaBase(LayoutOitoFaixas(), false, parent)
{
    setObjectName(QStringLiteral("FrmMapasVigencia2003"));
}

// Counts the lines with mesmoGrupo false.
TFrmMapasVigencia2003 *TFrmMapasVigencia2003::Abre() { return abre<TFrmMapasVigencia2003>(false); }

} // namespace qor
