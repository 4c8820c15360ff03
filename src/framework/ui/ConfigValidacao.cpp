/*
 * The quadro pick list reads the quadros in force for the current selection and groups them into
 * parent boxes, each followed by its child boxes. It keeps parallel lists indexed by box position:
 * the box, its quadro id and its parent's index. Checking a group's parent passes that state to
 * its children, and every change also calls OnChkClick; the dialog uses this to enable Aceitar
 * only while some id is checked. Executa builds the list, runs the dialog modally and, on Aceitar,
 * passes the chosen ids to the registered validator, or an empty list when every box was checked.
 * The dialog is deleted on every exit path.
 */
#include "framework/ui/ConfigValidacao.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/Validador.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "platform/Database.h"

#include <QPushButton>
#include <QScrollArea>

namespace qor {

// ---------------------------------------------------------------------------
void TCaixaQuadro::nextCheckState()
{
    // Boxes without the grey state keep QCheckBox's plain two-state toggle.
    if (!isTristate()) {
        QCheckBox::nextCheckState();
        return;
    }
    // Grey is the last step, so a click on a checked group parent is what frees its children for
    // one-by-one choice in ChkClick.
    switch (checkState()) {
    case Qt::Unchecked: setCheckState(Qt::Checked); break;
    case Qt::Checked: setCheckState(Qt::PartiallyChecked); break;
    case Qt::PartiallyChecked: setCheckState(Qt::Unchecked); break;
    }
}

// ---------------------------------------------------------------------------
TfraListaQuadros::TfraListaQuadros(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fraListaQuadros"));
    pnlQuadros = new QScrollArea(this);
    pnlQuadros->setObjectName(QStringLiteral("pnlQuadros"));
    // The content widget keeps the size MontaListaDe gives it, so a long list scrolls instead of
    // being squeezed into the viewport.
    pnlQuadros->setWidgetResizable(false);
    m_conteudo = new QWidget;
    pnlQuadros->setWidget(m_conteudo);
}

void TfraListaQuadros::MontaLista(const QString &lista)
{
    SelecaoListaQuadros sel;
    sel.quadrosVigentes = qorContext().quadrosVigentes();
    sel.mesReferencia = selecao().MesReferenciaSelecionado();
    sel.mercado = selecao().mercado();
    sel.operacoes = selecao().OperacoesEmpresa().toInt();
    sel.relatorio = Relatorio;
    // A connection set through setConnection wins over the main one; with neither, the method
    // throws before any box is built.
    db::Connection *con = m_con ? m_con : selecao().ConexaoPrincipal();
    if (!con)
        throw EQorError(QStringLiteral("Não há banco de dados aberto para listar os quadros."));
    MontaListaDe(LeQuadrosLista(*con, sel), lista);
}

void TfraListaQuadros::MontaListaDe(const QList<RegistroQuadro> &registros, const QString &lista)
{
    // The scroll area is made to fill the frame before its viewport width is read for the layout.
    pnlQuadros->setGeometry(rect());
    const QList<TPai> novos = AgrupaQuadros(registros, lista);
    const int larguraCliente = pnlQuadros->viewport()->width();
    // pos holds one entry per box in the order the loop below creates them, each parent followed
    // by its children; k walks it.
    const QList<PosicaoCaixa> pos = CalculaLayoutLista(novos, larguraCliente, OnLarguraTexto);

    int k = 0;
    int direita = 0;
    int baixo = 0;
    for (int ip = 0; ip < novos.size(); ++ip) {
        const TPai &p = novos[ip];
        // Every per-parent list (m_pais, m_caixaDoPai, m_filhosDoPai) grows by one entry per
        // parent, so this index addresses all three.
        const int indicePai = int(m_pais.size());
        m_pais.append(p);
        auto *caixaPai = new TCaixaQuadro(p.caption, m_conteudo);
        const PosicaoCaixa &pp = pos[k++];
        caixaPai->setGeometry(pp.left, pp.top, pp.width, pp.height + 2);
        caixaPai->setToolTip(chkHelpText);
        // Group parents have an empty id and carry tag 0.
        caixaPai->setProperty("tag", p.id.isEmpty() ? 0 : p.id.toInt());
        // Only a parent with two or more children gets the grey state; with one child it toggles
        // between checked and unchecked.
        caixaPai->setTristate(p.filhos.size() > 1);
        caixaPai->setCheckState(p.checked ? Qt::Checked : Qt::Unchecked);
        caixaPai->show();
        m_caixas.append(caixaPai);
        m_ids.append(p.id);
        m_paiDaCaixa.append(indicePai);
        m_caixaDoPai.append(caixaPai);
        m_filhosDoPai.append(QList<TCaixaQuadro *>());
        direita = std::max(direita, pp.left + pp.width);
        // The bottom edge counts each box as 16 pixels tall, whatever height the layout gave it.
        baixo = std::max(baixo, pp.top + 16);
        for (const TFilho &f : p.filhos) {
            auto *caixa = new TCaixaQuadro(f.caption, m_conteudo);
            const PosicaoCaixa &pf = pos[k++];
            caixa->setGeometry(pf.left, pf.top, pf.width, pf.height + 2);
            caixa->setToolTip(chkHelpText);
            caixa->setProperty("tag", f.id.toInt());
            // A checked group starts with its children checked and locked.
            if (p.checked) {
                caixa->setChecked(true);
                caixa->setEnabled(false);
            } else {
                caixa->setChecked(f.checked);
            }
            caixa->show();
            m_caixas.append(caixa);
            m_ids.append(f.id);
            m_paiDaCaixa.append(indicePai);
            m_filhosDoPai[indicePai].append(caixa);
            direita = std::max(direita, pf.left + pf.width);
            baixo = std::max(baixo, pf.top + 16);
        }
    }
    // The content grows to cover every box plus a margin, but never shrinks below its current
    // size.
    m_conteudo->resize(std::max(direita + 10, m_conteudo->width()), std::max(baixo + 16, m_conteudo->height()));
    for (TCaixaQuadro *c : std::as_const(m_caixas)) {
        // Boxes from an earlier build stay in m_caixas, so their old connection is dropped first
        // to keep each box connected once.
        disconnect(c, nullptr, this, nullptr);
        // The connections are made after the initial states are set, so building the list does not
        // call ChkClick; later changes made in code, as by MarcaTodos, do.
        connect(c, &QCheckBox::stateChanged, this, [this, c](int) { ChkClick(c); });
    }
}

void TfraListaQuadros::ChkClick(TCaixaQuadro *box)
{
    const int i = int(m_caixas.indexOf(box));
    if (i >= 0) {
        const int ip = m_paiDaCaixa[i];
        // Only a parent box whose TPai reports grupo() drives its children; a child's own change
        // only reaches OnChkClick.
        if (m_caixaDoPai[ip] == box && m_pais[ip].grupo()) {
            const Qt::CheckState s = box->checkState();
            for (TCaixaQuadro *f : std::as_const(m_filhosDoPai[ip])) {
                // Grey unlocks the children and keeps their states; checked or unchecked locks
                // them and copies the state, so a checked parent leaves every child checked and
                // disabled.
                if (s == Qt::PartiallyChecked) {
                    f->setEnabled(true);
                } else {
                    f->setEnabled(false);
                    f->setChecked(s == Qt::Checked);
                }
            }
        }
    }
    // Runs for every box change, including the children's changes caused by the propagation above.
    if (OnChkClick)
        OnChkClick(box);
}

QString TfraListaQuadros::RetornaSelecionados() const
{
    // Group boxes have empty ids and grey boxes do not count; with boxes "", "55", "56" and only
    // "55" checked the result is "55".
    QStringList ids;
    for (int i = 0; i < m_caixas.size(); ++i)
        if (!m_ids[i].isEmpty() && m_caixas[i]->checkState() == Qt::Checked)
            ids.append(m_ids[i]);
    return ids.join(QStringLiteral(", "));
}

void TfraListaQuadros::MarcaTodos(bool marca)
{
    for (TCaixaQuadro *c : std::as_const(m_caixas))
        c->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
}

bool TfraListaQuadros::TodosMarcados() const
{
    // An empty list counts as all checked.
    for (const TCaixaQuadro *c : m_caixas)
        if (c->checkState() != Qt::Checked)
            return false;
    return true;
}

TCaixaQuadro *TfraListaQuadros::caixaDoQuadro(int quaId) const
{
    // The id is compared as text, and the first box whose id equals the decimal number is
    // returned.
    const QString id = QString::number(quaId);
    for (int i = 0; i < m_caixas.size(); ++i)
        if (m_ids[i] == id)
            return m_caixas[i];
    return nullptr;
}

// ---------------------------------------------------------------------------
TfrmConfigValidacao::TfrmConfigValidacao(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmConfigValidacao"));
    setWindowTitle(QStringLiteral("Configuração da Validação"));
    setFixedSize(745, 700);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);
    // closeAll in FormQOR.cpp skips windows marked with setIsTRELVIK(true).
    setIsTRELVIK(true);
    // QuadroBase 0 makes CheckQuadroValid skip the in-force check for this dialog.
    setQuadroBase(0);

    fraListaQuadros1 = new TfraListaQuadros(this);
    fraListaQuadros1->setObjectName(QStringLiteral("fraListaQuadros1"));
    fraListaQuadros1->setGeometry(0, 0, 727, 600);
    fraListaQuadros1->pnlQuadros->setGeometry(0, 0, 727, 600);

    auto botao = [this](const char *nome, const char *texto, const char *hint, int x) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(QString::fromUtf8(hint));
        b->setGeometry(x, 630, 120, 28);
        return b;
    };
    BtnTodos = botao("BtnTodos", "Marca todos", "Marca todas as opções", 16);
    btnDesmarcaTodos = botao("btnDesmarcaTodos", "Desmarca todos", "Desmarca todas as opções", 146);
    btnOk = botao("btnOk", "&Aceitar", "Executa validação dos quadros selecionados", 470);
    btnCancel = botao("btnCancel", "&Cancelar", "Cancela validação dos dados", 600);
    btnOk->setDefault(true);

    QuadrosSelecionados.clear();
    // Captions are measured with the dialog's own 9-point Arial font.
    fraListaQuadros1->OnLarguraTexto = [this](const QString &t) { return fontMetrics().horizontalAdvance(t); };
    fraListaQuadros1->OnChkClick = [this](QCheckBox *c) { chkClick(c); };
    fraListaQuadros1->chkSCaption = QStringLiteral("Opções de Validação");
    fraListaQuadros1->chkHelpText = QStringLiteral("Relação de todos os quadros disponíveis para validação de suas regras.");

    connect(BtnTodos, &QPushButton::clicked, this, [this] { fraListaQuadros1->MarcaTodos(true); });
    connect(btnDesmarcaTodos, &QPushButton::clicked, this, [this] { fraListaQuadros1->MarcaTodos(false); });
    // The choice is stored before setModalResult closes the dialog, so Executa can read it once
    // the modal loop ends.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        btnOkClick();
        setModalResult(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TfrmConfigValidacao::chkClick(QCheckBox *)
{
    // Aceitar stays disabled while no id-bearing box is checked.
    btnOk->setEnabled(!fraListaQuadros1->RetornaSelecionados().isEmpty());
}

void TfrmConfigValidacao::btnOkClick()
{
    // With every box checked the result is empty, which ListaQuadrosParaInteiros turns into an
    // empty list.
    QuadrosSelecionados = fraListaQuadros1->TodosMarcados() ? QString() : fraListaQuadros1->RetornaSelecionados();
}

void TfrmConfigValidacao::Executa(const QString &lista)
{
    // ShowOrCreateForm may hand back an instance that is already open.
    TfrmConfigValidacao *dlg = ShowOrCreateForm<TfrmConfigValidacao>();
    QPointer<TfrmConfigValidacao> guarda(dlg);
    // Libera deletes the dialog on every return, including when MontaLista throws; through the
    // QPointer, a dialog already destroyed is not deleted twice.
    struct Libera {
        QPointer<TfrmConfigValidacao> &g;
        ~Libera() { delete g.data(); }
    } libera{guarda};

    dlg->fraListaQuadros1->MontaLista(lista);
    const int resultado = ExecutaModal(dlg);
    // A null guard means the dialog was destroyed during the modal loop, so its selection can no
    // longer be read.
    if (resultado != mrOk || !guarda)
        return;
    IValidador *v = ValidadorRegistrado();
    if (!v) {
        showWarning(MensagemValidacaoIndisponivel());
        return;
    }
    // An empty caller list is passed on as the request for every quadro in force.
    v->Valida(ListaQuadrosParaInteiros(dlg->QuadrosSelecionados), lista.isEmpty());
}

} // namespace qor
