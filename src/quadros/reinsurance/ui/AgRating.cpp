/*
 * MDI form for editing the agency ratings of each occasional reinsurer of the selected company and
 * month. DoChangeFilter reloads the agency codes and the reinsurer list. escolhe loads one
 * reinsurer's ratings into m_ratings, and mostra copies them into the table. Edits set m_alterado;
 * Grava reads the table back through lidos, checks dates and writes them. Grava runs before
 * switching reinsurer, before validation and on close, so a failed save blocks each of those
 * actions.
 */
#include "quadros/reinsurance/ui/AgRating.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/reinsurance/ui/ProvRessegLocais.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor {

using namespace resseguro;

namespace {

// All data calls go through the selection's main connection; DoChangeFilter returns early when
// there is none.
db::Connection &conexaoRating() { return *selecao().ConexaoPrincipal(); }

// Column indices of grpAgencias, in header order.
enum ColunaRating { cAgencia, cExpedicao, cRating, cModificadores };

} // namespace

TfrmAgRating::TfrmAgRating(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmAgRating"));
    setWindowTitle(QStringLiteral("Quadro 67 - Rating de Resseguradoras Eventuais"));
    setQuadroBase(137);
    setValidaQuadros(QStringLiteral("137"));
    resize(640, 360);
    auto *v = new QVBoxLayout(this);
    // The reinsurer chosen heads its own ratings.
    auto *g = new QGroupBox(QStringLiteral("Resseguradora:"), this);
    auto *vg = new QVBoxLayout(g);
    cmbResseguradoras = new QComboBox(g);
    cmbResseguradoras->setObjectName(QStringLiteral("cmbResseguradoras"));
    vg->addWidget(cmbResseguradoras);
    grpAgencias = new QTableWidget(0, 4, g);
    grpAgencias->setObjectName(QStringLiteral("grpAgencias"));
    grpAgencias->setHorizontalHeaderLabels({QStringLiteral("Nome da agência"), QStringLiteral("Expedição do relatório"),
                                            QStringLiteral("Rating"), QStringLiteral("Modificadores")});
    grpAgencias->horizontalHeader()->setSectionResizeMode(cAgencia, QHeaderView::Stretch);
    for (int c : {cExpedicao, cRating, cModificadores})
        grpAgencias->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    grpAgencias->verticalHeader()->setVisible(false);
    vg->addWidget(grpAgencias);
    v->addWidget(g, 1);
    v->addLayout(LinhaValidarSair(this, btnValidar, btnSair));
    // activated fires only when the user picks an item, not on setCurrentIndex, so the revert in
    // escolhe does not call this handler again.
    connect(cmbResseguradoras, &QComboBox::activated, this, [this](int i) { ExecutaProtegido([&] { escolhe(i); }); });
    connect(grpAgencias, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        // Ignores the changes mostra makes while filling the table.
        if (m_carregando)
            return;
        m_alterado = true;
        // Only a non-empty rating is checked, against the codes of the row's agency (its agrID is
        // kept in the agency cell's UserRole). The message is only informative and the typed value
        // stays.
        if (it->column() == cRating && !it->text().isEmpty()) {
            const int agr = grpAgencias->item(it->row(), cAgencia)->data(Qt::UserRole).toInt();
            if (const QString m = VerificaRating(m_codigos, agr, it->text()); !m.isEmpty())
                showInformation(m);
        }
    });
    connect(btnValidar, &QPushButton::clicked, this, [this] {
        ExecutaProtegido([this] {
            // Validation opens only after a successful save.
            if (Grava())
                TfrmConfigValidacao::Executa(ValidaQuadros());
        });
    });
}

TfrmAgRating *TfrmAgRating::Abre() { return ShowOrCreateForm<TfrmAgRating>(); }

void TfrmAgRating::DoChangeFilter()
{
    if (!selecao().ConexaoPrincipal())
        return;
    m_codigos = CodigosDasAgencias(conexaoRating());
    // Resetting m_atual to 0 means the escolhe below loads without calling Grava, so edits pending
    // from the previous selection are not stored.
    m_atual = 0;
    m_alterado = false;
    cmbResseguradoras->clear();
    for (const ItemMarcado &r : ResseguradorasEventuaisDoMes(conexaoRating(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()))
        cmbResseguradoras->addItem(r.nome, r.chave);
    // With no reinsurer, the table shows the ratings read for key 0 but is disabled. Grava then
    // stores nothing, because m_atual stays 0.
    if (cmbResseguradoras->count() == 0) {
        m_ratings = RatingsDaResseguradora(conexaoRating(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), 0);
        mostra();
        grpAgencias->setEnabled(false);
        return;
    }
    grpAgencias->setEnabled(true);
    cmbResseguradoras->setCurrentIndex(0);
    escolhe(0);
}

void TfrmAgRating::escolhe(int indice)
{
    if (indice < 0)
        return;
    const int novo = cmbResseguradoras->itemData(indice).toInt();
    // Moving to another reinsurer saves the current one first; if that fails, the combo returns to
    // it and nothing reloads. Picking the same reinsurer again skips the save and reloads,
    // dropping unsaved edits.
    if (m_atual != 0 && novo != m_atual && !Grava()) {
        cmbResseguradoras->setCurrentIndex(cmbResseguradoras->findData(m_atual));
        return;
    }
    m_atual = novo;
    m_ratings = RatingsDaResseguradora(conexaoRating(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_atual);
    m_alterado = false;
    mostra();
}

void TfrmAgRating::mostra()
{
    m_carregando = true;
    grpAgencias->setRowCount(int(m_ratings.size()));
    for (int i = 0; i < m_ratings.size(); ++i) {
        const RatingAgencia &r = m_ratings[i];
        auto *a = new QTableWidgetItem(r.agencia);
        // The agency cell is checkable but not editable; the other cells keep their default,
        // editable flags.
        a->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        a->setCheckState(r.marcado ? Qt::Checked : Qt::Unchecked);
        a->setData(Qt::UserRole, r.agrID);
        grpAgencias->setItem(i, cAgencia, a);
        grpAgencias->setItem(i, cExpedicao, new QTableWidgetItem(r.expedicao.toString(QStringLiteral("dd/MM/yyyy"))));
        auto *rt = new QTableWidgetItem(r.rating);
        // The tooltip lists the agency's rating codes from m_codigos; it is empty after the colon
        // when the agency has none.
        rt->setToolTip(QStringLiteral("Avaliação de rating da resseguradora. \r\nEssa agência utiliza os seguintes códigos de avaliação: \n")
                       + m_codigos.value(r.agrID).join(QLatin1Char(',')));
        grpAgencias->setItem(i, cRating, rt);
        grpAgencias->setItem(i, cModificadores, new QTableWidgetItem(r.modificadores));
    }
    m_carregando = false;
}

QList<RatingAgencia> TfrmAgRating::lidos() const
{
    QList<RatingAgencia> l = m_ratings;
    // Rows are read by position, which relies on mostra having laid them out in m_ratings order.
    // agrID and any other fields are taken unchanged from m_ratings.
    for (int i = 0; i < l.size() && i < grpAgencias->rowCount(); ++i) {
        l[i].marcado = grpAgencias->item(i, cAgencia)->checkState() == Qt::Checked;
        // A blank or malformed date gives an invalid QDate; Grava tells the two apart by the raw
        // text.
        l[i].expedicao = QDate::fromString(grpAgencias->item(i, cExpedicao)->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
        l[i].rating = grpAgencias->item(i, cRating)->text().trimmed();
        l[i].modificadores = grpAgencias->item(i, cModificadores)->text().trimmed();
    }
    return l;
}

bool TfrmAgRating::Grava()
{
    // Returns true when there is no reinsurer or no edit, so callers carry on.
    if (m_atual == 0 || !m_alterado)
        return true;
    const QList<RatingAgencia> l = lidos();
    for (int i = 0; i < l.size(); ++i) {
        const QString data = grpAgencias->item(i, cExpedicao)->text().trimmed();
        // A checked row with date text "abc" stops the save. An unchecked row, or an empty date,
        // passes with an invalid date.
        if (l[i].marcado && !data.isEmpty() && !l[i].expedicao.isValid()) {
            showError(QStringLiteral("\"%1\" não é uma data válida").arg(data));
            return false;
        }
    }
    try {
        GravaRatings(conexaoRating(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_atual, l);
    } catch (const EQorError &e) {
        showError(e.message());
        return false;
    }
    // Only after a successful write does the edited list become the new baseline for later saves.
    m_ratings = l;
    m_alterado = false;
    return true;
}

void TfrmAgRating::FormClose(CloseAction &action)
{
    // If the save fails, the form stays open.
    if (!Grava()) {
        action = CloseAction::None;
        return;
    }
    action = CloseAction::Free;
}

} // namespace qor
