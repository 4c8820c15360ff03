/*
 * Shows, modally, the title-draw table for the selected company and month. The grid has two fixed
 * label columns, a modality spanning three rows and a plan type per row, followed by
 * kColunasSorteio editable columns filled by CarregaSorteios. Each typed cell is checked at once
 * by ValidaCelulaSorteio. The last accepted text is kept under Qt::UserRole so that a refused edit
 * can be rolled back. Closing writes the whole grid through GravaSorteios unless "Cancelar" or
 * Escape set the cancel flag first.
 */
#include "quadros/pension/ui/MovimentoSorteioTitulos.h"

#include "framework/Global.h"
#include "quadros/pension/ui/Comum.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "quadros/pension/MovimentoSorteioTitulos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// Each modality labels three consecutive rows, picked by (k - 1) / 3. For example, k = 7 gives 6 /
// 3 = 2, which is "Popular". The index stays inside these four entries only while kLinhasSorteio
// is at most 12.
const char *const kModalidades[] = {"Tradicional ", "Compra Programada", "Popular", "Incentivo"};

} // namespace

TformMovimentoSorteioTitulos::TformMovimentoSorteioTitulos(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("formMovimentoSorteioTitulos"));
    setWindowTitle(QStringLiteral("Movimento de Sorteios de Títulos"));
    resize(760, 470);
    auto *v = new QVBoxLayout(this);
    auto *aviso = new QLabel(QStringLiteral("Preencha a tabela abaixo, considerando as definições expostas no\n"
                                            "Anexo IV da Resolução CNSP Nº 284/2013."),
                             this);
    aviso->setAlignment(Qt::AlignCenter);
    v->addWidget(aviso);
    // Data column col of the draw table lives in grid column col + 2, after the two label columns.
    // Every load, validation and save below applies that offset.
    ZorpaStringGrid1 = new QTableWidget(kLinhasSorteio, 2 + kColunasSorteio, this);
    ZorpaStringGrid1->setObjectName(QStringLiteral("ZorpaStringGrid1"));
    ZorpaStringGrid1->setHorizontalHeaderLabels({QStringLiteral("Modalidade de Plano"), QStringLiteral("Tipo de Plano"),
                                                 QStringLiteral("NSR"), QStringLiteral("nsp"), QStringLiteral("nsr"),
                                                 QStringLiteral("m"), QStringLiteral("u"), QStringLiteral("o")});
    ZorpaStringGrid1->verticalHeader()->hide();
    ZorpaStringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // k counts from 1 because TipoPlanoSorteio takes the 1-based row number. Grid rows are k - 1.
    for (int k = 1; k <= kLinhasSorteio; ++k) {
        auto fixa = [](const QString &t) {
            auto *it = new QTableWidgetItem(t);
            it->setFlags(Qt::ItemIsEnabled);
            it->setBackground(QColor(212, 208, 200));
            return it;
        };
        ZorpaStringGrid1->setItem(k - 1, 0, fixa(QLatin1String(kModalidades[(k - 1) / 3])));
        ZorpaStringGrid1->setItem(k - 1, 1, fixa(TipoPlanoSorteio(k)));
        // Only the first row of each group of three (k = 1, 4, 7, …) starts the three-row span of
        // the modality cell.
        if ((k - 1) % 3 == 0)
            ZorpaStringGrid1->setSpan(k - 1, 0, 3, 1);
    }
    v->addWidget(ZorpaStringGrid1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("Confirmar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancela = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancela);
    v->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancela, &QPushButton::clicked, this, [this] { btnCancelaClick(); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { btnCancelaClick(); });
    // A cell that is no number is refused as it is typed; the cell keeps
    // what it had.
    connect(ZorpaStringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        // m_ajustando is set while code, not the user, writes cells: the load and the rollback
        // below. This keeps those writes from being validated. Columns 0 and 1 are the fixed
        // labels.
        if (m_ajustando || it->column() < 2)
            return;
        try {
            // The validator receives the data column index, which is the grid column minus 2.
            ValidaCelulaSorteio(it->column() - 2, it->text());
            // The accepted text becomes the value a later refused edit returns to.
            it->setData(Qt::UserRole, it->text());
        } catch (const EQorError &e) {
            // The flag stays set during the rollback so that restoring the old text does not fire
            // validation again.
            m_ajustando = true;
            it->setText(it->data(Qt::UserRole).toString());
            m_ajustando = false;
            showError(e.message());
        }
    });
    carrega();
}

void TformMovimentoSorteioTitulos::carrega()
{
    // Suppresses the itemChanged handler for every cell written by the fill.
    m_ajustando = true;
    const TabelaSorteios t = CarregaSorteios(conexaoPrincipal(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    for (int k = 0; k < kLinhasSorteio; ++k)
        for (int col = 0; col < kColunasSorteio; ++col) {
            auto *it = new QTableWidgetItem(t[k][col]);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Seeds each cell's rollback value with the loaded text.
            it->setData(Qt::UserRole, t[k][col]);
            ZorpaStringGrid1->setItem(k, col + 2, it);
        }
    m_ajustando = false;
}

void TformMovimentoSorteioTitulos::Executa()
{
    TformMovimentoSorteioTitulos f;
    ExecutaModal(&f);
}

void TformMovimentoSorteioTitulos::btnOKClick()
{
    // Clearing the flag makes FormClose save. A close from the window frame also leaves the flag
    // false, so it saves too.
    m_cancelado = false;
    Close();
}

void TformMovimentoSorteioTitulos::btnCancelaClick()
{
    m_cancelado = true;
    Close();
}

void TformMovimentoSorteioTitulos::FormClose(CloseAction &action)
{
    Q_UNUSED(action);
    // The flag is reset so that a later close of the same window saves again.
    if (m_cancelado) {
        m_cancelado = false;
        return;
    }
    TabelaSorteios t;
    for (int k = 0; k < kLinhasSorteio; ++k) {
        QStringList linha;
        for (int col = 0; col < kColunasSorteio; ++col) {
            const QTableWidgetItem *it = ZorpaStringGrid1->item(k, col + 2);
            // A cell without an item is saved as an empty string.
            linha << (it ? it->text() : QString());
        }
        t << linha;
    }
    // EQorError passes through unchanged. Any other std::exception is turned into an EQorError
    // carrying its text.
    try {
        GravaSorteios(conexaoPrincipal(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), t);
    } catch (const EQorError &) {
        throw;
    } catch (const std::exception &e) {
        // The month keeps its rows; the window stays open with the reason.
        throw EQorError(TextoErro(e));
    }
}

} // namespace qor
