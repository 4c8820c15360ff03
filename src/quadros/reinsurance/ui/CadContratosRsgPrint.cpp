#include "quadros/reinsurance/ui/CadContratosRsgPrint.h"

#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/reinsurance/RptContratosResseguro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using resseguro::Geracao;

TfrmCadContratosRsgPrint::TfrmCadContratosRsgPrint(QWidget *parent)
    : TfrmCadContratosRsgPrint(Geracao::PorRamo, parent)
{
}

TfrmCadContratosRsgRPrint::TfrmCadContratosRsgRPrint(QWidget *parent)
    : TfrmCadContratosRsgPrint(Geracao::PorGrupo, parent)
{
}

TfrmCadContratosRsgPrint::TfrmCadContratosRsgPrint(Geracao geracao, QWidget *parent)
    : TFormQOR(parent)
    , m_geracao(geracao)
{
    const bool porRamo = geracao == Geracao::PorRamo;
    setObjectName(porRamo ? QStringLiteral("frmCadContratosRsgPrint") : QStringLiteral("frmCadContratosRsgRPrint"));
    setWindowTitle(QStringLiteral("Contratos de Resseguro"));
    setQuadroBase(porRamo ? 126 : 334);
    resize(280, 300);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGroupBox(QStringLiteral("Código do contrato:"), this);
    auto *gv = new QVBoxLayout(g);
    clbxContratos = new QListWidget(g);
    clbxContratos->setObjectName(QStringLiteral("clbxContratos"));
    gv->addWidget(clbxContratos);
    v->addWidget(g, 1);
    btnMarca = new QPushButton(QStringLiteral("Marca todos"), this);
    btnMarca->setObjectName(QStringLiteral("btnMarca"));
    v->addWidget(btnMarca);
    auto *h = new QHBoxLayout;
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprime os contratos selecionados"));
    btnSai = new QPushButton(QStringLiteral("&Fechar"), this);
    btnSai->setObjectName(QStringLiteral("btnSai"));
    btnSai->setToolTip(QStringLiteral("Fecha a tela"));
    h->addWidget(btnImprimir);
    h->addWidget(btnSai);
    v->addLayout(h);
    connect(clbxContratos, &QListWidget::itemChanged, this, [this] { clbxContratosClickCheck(); });
    connect(btnMarca, &QPushButton::clicked, this, [this] { btnMarcaClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnImprimirClick(); }); });
    connect(btnSai, &QPushButton::clicked, this, [this] { Close(); });
}

template <class T>
void TfrmCadContratosRsgPrint::executa(Geracao g)
{
    if (ContratosDoMes(*selecao().ConexaoPrincipal(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), g)
            .isEmpty()) {
        showInformation(QStringLiteral("Não existem Contratos de Resseguros neste mês de referência"));
        return;
    }
    T f;
    f.ShowModal();
}

void TfrmCadContratosRsgPrint::Executa() { executa<TfrmCadContratosRsgPrint>(Geracao::PorRamo); }

void TfrmCadContratosRsgRPrint::Executa() { executa<TfrmCadContratosRsgRPrint>(Geracao::PorGrupo); }

void TfrmCadContratosRsgPrint::FormShow()
{
    m_contratos =
        ContratosDoMes(*selecao().ConexaoPrincipal(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_geracao);
    QSignalBlocker b(clbxContratos);
    clbxContratos->clear();
    for (const auto &k : std::as_const(m_contratos)) {
        auto *i = new QListWidgetItem(k.second, clbxContratos);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    clbxContratosClickCheck();
}

void TfrmCadContratosRsgPrint::clbxContratosClickCheck()
{
    m_marcados = false;
    for (int i = 0; i < clbxContratos->count(); ++i)
        m_marcados = m_marcados || clbxContratos->item(i)->checkState() == Qt::Checked;
    btnImprimir->setEnabled(m_marcados);
    btnMarca->setText(m_marcados ? QStringLiteral("Desmarca todos") : QStringLiteral("Marca todos"));
    btnMarca->setToolTip(m_marcados ? QStringLiteral("Desmarca todas as opções") : QStringLiteral("Marca/Desmarca todas as opções"));
}

void TfrmCadContratosRsgPrint::btnMarcaClick()
{
    const Qt::CheckState novo = m_marcados ? Qt::Unchecked : Qt::Checked;
    {
        QSignalBlocker b(clbxContratos);
        for (int i = 0; i < clbxContratos->count(); ++i)
            clbxContratos->item(i)->setCheckState(novo);
    }
    clbxContratosClickCheck();
}

void TfrmCadContratosRsgPrint::btnImprimirClick()
{
    for (int i = 0; i < m_contratos.size() && i < clbxContratos->count(); ++i)
        if (clbxContratos->item(i)->checkState() == Qt::Checked) {
            // Each contract is a print job of its own.
            TRptContratosResseguro rel(selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_contratos.at(i).first,
                                       selecao().ConexaoPrincipal(), m_geracao);
            // A by-line contract goes straight to the printer, a group
            // contract to the preview first.
            if (!rel.temDados())
                continue;
            if (m_geracao == Geracao::PorRamo)
                rel.Print();
            else
                rel.Preview();
        }
}

} // namespace qor
