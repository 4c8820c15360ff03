#include "registration/ui/CadastroLRSPrint.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "registration/RptCadastroLRS.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

TFrmCadastroLRSPrint::TFrmCadastroLRSPrint(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("FrmCadastroLRSPrint"));
    setWindowTitle(QStringLiteral("Cadastro de LRS"));
    setQuadroBase(427);
    resize(260, 260);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGroupBox(QStringLiteral("Código da LRS:"), this);
    auto *gv = new QVBoxLayout(g);
    clbxCadastroLRS = new QListWidget(g);
    clbxCadastroLRS->setObjectName(QStringLiteral("clbxCadastroLRS"));
    gv->addWidget(clbxCadastroLRS);
    v->addWidget(g, 1);
    BtnTodos = new QPushButton(QStringLiteral("Marca todos"), this);
    BtnTodos->setObjectName(QStringLiteral("BtnTodos"));
    BtnTodos->setToolTip(QStringLiteral("Marca/Desmarca todas as opções"));
    v->addWidget(BtnTodos);
    auto *h = new QHBoxLayout;
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprime os cadastros selecionados"));
    btnSai = new QPushButton(QStringLiteral("&Fechar"), this);
    btnSai->setObjectName(QStringLiteral("btnSai"));
    btnSai->setToolTip(QStringLiteral("Fecha a tela"));
    h->addWidget(btnImprimir);
    h->addWidget(btnSai);
    v->addLayout(h);
    connect(clbxCadastroLRS, &QListWidget::itemChanged, this, [this] { clbxCadastroLRSClickCheck(); });
    connect(BtnTodos, &QPushButton::clicked, this, [this] { m_marcados ? btnDesmarcaTodosClick() : BtnTodosClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnImprimirClick(); }); });
    connect(btnSai, &QPushButton::clicked, this, [this] { Close(); });
}

void TFrmCadastroLRSPrint::Executa()
{
    const auto riscos = RiscosLRS(selecao().conexao(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    if (riscos.isEmpty()) {
        showInformation(QStringLiteral("Não existem Cadastro de LRS neste mês de referência"));
        return;
    }
    TFrmCadastroLRSPrint f;
    f.ShowModal();
}

void TFrmCadastroLRSPrint::FormShow()
{
    m_riscos = RiscosLRS(selecao().conexao(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    QSignalBlocker b(clbxCadastroLRS);
    clbxCadastroLRS->clear();
    for (const auto &r : std::as_const(m_riscos)) {
        auto *i = new QListWidgetItem(r.second, clbxCadastroLRS);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    clbxCadastroLRSClickCheck();
}

bool TFrmCadastroLRSPrint::VerificaSelecao() const
{
    for (int i = 0; i < clbxCadastroLRS->count(); ++i)
        if (clbxCadastroLRS->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

void TFrmCadastroLRSPrint::clbxCadastroLRSClickCheck()
{
    m_marcados = VerificaSelecao();
    btnImprimir->setEnabled(m_marcados);
    BtnTodos->setText(m_marcados ? QStringLiteral("Desmarca todos") : QStringLiteral("Marca todos"));
    BtnTodos->setToolTip(m_marcados ? QStringLiteral("Desmarca todas as opções") : QStringLiteral("Marca/Desmarca todas as opções"));
}

void TFrmCadastroLRSPrint::BtnTodosClick()
{
    {
        QSignalBlocker b(clbxCadastroLRS);
        for (int i = 0; i < clbxCadastroLRS->count(); ++i)
            clbxCadastroLRS->item(i)->setCheckState(Qt::Checked);
    }
    clbxCadastroLRSClickCheck();
}

void TFrmCadastroLRSPrint::btnDesmarcaTodosClick()
{
    {
        QSignalBlocker b(clbxCadastroLRS);
        for (int i = 0; i < clbxCadastroLRS->count(); ++i)
            clbxCadastroLRS->item(i)->setCheckState(Qt::Unchecked);
    }
    clbxCadastroLRSClickCheck();
}

void TFrmCadastroLRSPrint::btnImprimirClick()
{
    for (int i = 0; i < m_riscos.size() && i < clbxCadastroLRS->count(); ++i)
        if (clbxCadastroLRS->item(i)->checkState() == Qt::Checked) {
            // One report per risk note, printed and freed before the next.
            TRptCadastroLRS rel(selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_riscos.at(i).first,
                                &selecao().conexao());
            if (rel.temDados())
                rel.Print();
        }
}

} // namespace qor
