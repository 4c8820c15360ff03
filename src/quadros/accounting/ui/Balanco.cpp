#include "quadros/accounting/ui/Balanco.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qor {

using namespace contabil;

namespace {

db::Connection *conexao() { return selecao().ConexaoPrincipal(); }

} // namespace

TfrmBalanco::TfrmBalanco(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmBalanco"));
    setWindowTitle(QStringLiteral("Balanços / Demonstrações"));
    setQuadroBase(kQuadroBalanco);
    setValidaQuadros(QString::fromLatin1(kValidaQuadrosBalanco));
    resize(825, 460);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);
    outPaginas = new QTreeWidget(this);
    outPaginas->setObjectName(QStringLiteral("outPaginas"));
    outPaginas->setHeaderHidden(true);
    outPaginas->setItemsExpandable(false);
    outPaginas->setRootIsDecorated(false);
    outPaginas->setCursor(Qt::PointingHandCursor);
    outPaginas->setFixedWidth(300);
    corpo->addWidget(outPaginas);

    auto *direita = new QVBoxLayout;
    pnlNomePagina = new QLabel(this);
    pnlNomePagina->setObjectName(QStringLiteral("pnlNomePagina"));
    pnlNomePagina->setStyleSheet(QStringLiteral("background-color: navy; color: yellow; font-weight: bold; padding: 3px;"));
    direita->addWidget(pnlNomePagina);
    bokDados = new QStackedWidget(this);
    bokDados->setObjectName(QStringLiteral("bokDados"));
    m_pagAviso = new QWidget(bokDados);
    auto *al = new QVBoxLayout(m_pagAviso);
    lblAviso = new QLabel(m_pagAviso);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setAlignment(Qt::AlignCenter);
    al->addWidget(lblAviso);
    bokDados->addWidget(m_pagAviso);
    direita->addWidget(bokDados, 1);
    corpo->addLayout(direita, 1);

    auto *botoes = new LinhaBotoes(this);
    btnDesfazer = botoes->adiciona(QStringLiteral("btnDesfazer"), QStringLiteral("Desfazer"),
                                   QStringLiteral("Desfaz a última ação realizada na tela"), [this] { btnDesfazerClick(); });
    btnValidar = botoes->adiciona(QStringLiteral("btnValidar"), QStringLiteral("Validar"),
                                  QStringLiteral("Valida os quadros deste formulário"), [this] { btnValidarClick(); });
    btnSair = botoes->adiciona(QStringLiteral("btnSair"), QStringLiteral("Sai&r"), QStringLiteral("Fecha a tela"),
                               [this] { Close(); });
    raiz->addLayout(botoes);
    btnDesfazer->setEnabled(false);

    connect(outPaginas, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_trocando)
            ExecutaProtegido([this] { outPaginasClick(); });
    });
}

TfrmBalanco *TfrmBalanco::Abre()
{
    db::Connection *c = conexao();
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    if (!ExisteMesReferencia(*c, selecao().MesReferenciaSelecionado()))
        throw EQorError(QString::fromUtf8(kMsgSemItensBalanco));
    return ShowOrCreateForm<TfrmBalanco>();
}

NoBalanco TfrmBalanco::noDoItem(const QTreeWidgetItem *it) const
{
    const int no = it ? it->data(0, Qt::UserRole).toInt() : 0;
    for (const NoBalanco &n : m_nos)
        if (n.no == no)
            return n;
    return {};
}

int TfrmBalanco::noAtual() const { return noDoItem(outPaginas->currentItem()).no; }

PainelQuadroCampos *TfrmBalanco::painelAtual() const
{
    return qobject_cast<PainelQuadroCampos *>(bokDados->currentWidget());
}

void TfrmBalanco::selecionaNo(int no)
{
    QTreeWidgetItemIterator it(outPaginas);
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == no) {
            outPaginas->setCurrentItem(*it);
            return;
        }
}

void TfrmBalanco::montaArvore()
{
    m_trocando = true;
    outPaginas->clear();
    QTreeWidgetItem *cabeca = nullptr;
    for (const NoBalanco &n : m_nos) {
        auto *it = n.titulo || !cabeca ? new QTreeWidgetItem(outPaginas, {n.texto}) : new QTreeWidgetItem(cabeca, {n.texto});
        it->setData(0, Qt::UserRole, n.no);
        if (n.titulo)
            cabeca = it;
    }
    outPaginas->expandAll();
    m_trocando = false;
}

PainelQuadroCampos *TfrmBalanco::painelDe(int quaID)
{
    if (PainelQuadroCampos *p = m_paineis.value(quaID))
        return p;
    auto *p = new PainelQuadroCampos(DescritorBalanco(quaID), this, bokDados);
    p->grade()->setObjectName(quaID == 38 || quaID == 40 || quaID == 41 || quaID == 223 || quaID == 338 || quaID == 370
                                  ? QStringLiteral("grpQDemonst")
                                  : QStringLiteral("grpQBalPatri"));
    p->aoAlterar = [this] { btnDesfazer->setEnabled(true); };
    bokDados->addWidget(p);
    m_paineis.insert(quaID, p);
    return p;
}

void TfrmBalanco::GravaPagina()
{
    if (m_carregado)
        m_carregado->grava();
}

void TfrmBalanco::CarregaPagina()
{
    btnDesfazer->setEnabled(false);
    db::Connection *c = conexao();
    const NoBalanco no = noDoItem(outPaginas->currentItem());
    const int id = IdDoNo(no, selecao().mercado(), m_semFins);
    if (!c || id == 0 || !no.grade)
        return;
    PainelQuadroCampos *p = painelDe(id);
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    k.extras = {QStringLiteral("N")};
    k.quadroVigente = true;
    p->carrega(*c, k);
    m_carregado = p;
    bokDados->setCurrentWidget(p);
}

void TfrmBalanco::outPaginasClick()
{
    NoBalanco no = noDoItem(outPaginas->currentItem());
    if (no.titulo) {
        // A heading stands for its first quadro.
        selecionaNo(no.no + 1);
        return;
    }
    if (no.no == 0)
        return;
    const int mercado = selecao().mercado();
    const int id = IdDoNo(no, mercado, m_semFins);
    const AvisoBalanco aviso = AvisoDoNo(no, id, selecao().ListaQuadrosVigentes(), selecao().MesReferenciaSelecionado(), mercado);
    m_trocando = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_trocando};
    try {
        GravaPagina();
    } catch (...) {
        // Back to the node whose values are still pending.
        selecionaNo(m_noAnterior);
        throw;
    }
    m_carregado = nullptr;
    m_noAnterior = no.no;
    pnlNomePagina->setText(QLatin1Char(' ') + no.texto);
    btnValidar->setEnabled(aviso == AvisoBalanco::Nenhum);
    if (aviso != AvisoBalanco::Nenhum) {
        lblAviso->setText(TextoAviso(aviso));
        bokDados->setCurrentWidget(m_pagAviso);
        btnDesfazer->setEnabled(false);
        return;
    }
    SetWaitCursor(true);
    struct Libera {
        TfrmBalanco *f;
        ~Libera() { f->SetWaitCursor(false); }
    } libera{this};
    CarregaPagina();
}

void TfrmBalanco::DoChangeFilter()
{
    db::Connection *c = conexao();
    if (!c)
        return;
    // What was typed belongs to the company and month it was loaded for.
    try {
        GravaPagina();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    m_carregado = nullptr;
    const int anterior = noAtual() > 0 ? noAtual() : 2;
    m_semFins = SemFinsLucrativos(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    m_nos = NosBalanco(selecao().MesReferenciaSelecionado(), selecao().mercado(), m_semFins);
    montaArvore();
    m_noAnterior = 0;
    selecionaNo(anterior);
    if (noAtual() != anterior || !outPaginas->currentItem())
        selecionaNo(2);
}

void TfrmBalanco::btnDesfazerClick() { CarregaPagina(); }

void TfrmBalanco::btnValidarClick()
{
    GravaPagina();
    btnDesfazer->setEnabled(false);
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmBalanco::FormClose(CloseAction &action)
{
    Q_UNUSED(action);
    GravaPagina();
}

} // namespace qor
