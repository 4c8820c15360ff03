/*
 * Builds and runs the person picker: a read-only grid over a query whose SQL and parameters come
 * from the registration layer, with a CPF/CNPJ column computed from each row's raw document
 * number. Prepara stores the company, person, mode and month and opens the list, so it must run
 * before the dialog is shown. Incluir or a double click closes with mrOk only while a row is
 * current. EscolhePessoa reads the chosen pesID after the modal run and closes the query before
 * the dialog leaves scope. "&Nova" creates a person and reopens the list on it.
 */
#include "registration/ui/IncluiPessoa.h"

#include "framework/ui/ZORPADBGrid.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ServicosJanela.h"
#include "platform/Database.h"
#include "registration/Busca.h"
#include "registration/ui/CadPessoas.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

TfrmIncluiPessoa::TfrmIncluiPessoa(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmIncluiPessoa"));
    setWindowTitle(QStringLiteral("Escolha a empresa"));
    resize(520, 360);
    qryLista = new db::Query(selecao().ConexaoPrincipal(), this);
    qryLista->setObjectName(QStringLiteral("qryLista"));
    // The grid's CPF/CNPJ column is computed per row from pesCPFCGC, so the SQL only has to return
    // the raw digits.
    qryLista->addCalculatedField(QStringLiteral("CPFCNPJ"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(FormataCPFCNPJ(q.value(QStringLiteral("pesCPFCGC")).toString()));
    });
    auto *lay = new QVBoxLayout(this);
    grdPessoas = new TZORPADBGrid(this);
    grdPessoas->setObjectName(QStringLiteral("grdPessoas"));
    grdPessoas->setReadOnly(true);
    grdPessoas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPessoas->addColumn(QStringLiteral("CPFCNPJ"), QStringLiteral("CPF/CNPJ"), 140);
    grdPessoas->addColumn(QStringLiteral("pesRazaoSocial"), QStringLiteral("Nome"), 320);
    grdPessoas->setDataset(qryLista);
    lay->addWidget(grdPessoas, 1);
    auto *botoes = new QHBoxLayout;
    btnNova = new QPushButton(QStringLiteral("&Nova"), this);
    btnNova->setObjectName(QStringLiteral("btnNova"));
    btnIncluir = new QPushButton(QStringLiteral("&Incluir"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnIncluir->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnNova);
    botoes->addStretch(1);
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnCancelar);
    lay->addLayout(botoes);
    connect(btnIncluir, &QPushButton::clicked, this, [this] {
        // escolhido() is -1 for a closed or empty list, so the click leaves the dialog open
        // instead of returning with nothing chosen.
        if (escolhido() >= 0)
            setModalResult(mrOk);
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(btnNova, &QPushButton::clicked, this, [this] {
        // A failure while creating a person is shown in the dialog instead of leaving the slot.
        try {
            btnNovaClick();
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    });
    connect(grdPessoas, &TZORPADBGrid::gridDblClick, this, [this] {
        if (escolhido() >= 0)
            setModalResult(mrOk);
    });
}

void TfrmIncluiPessoa::Prepara(const QString &empresa, int pesID, bool participada, const QDate &mes)
{
    m_empresa = empresa;
    m_pesID = pesID;
    m_participada = participada;
    m_mes = mes;
    abre();
}

void TfrmIncluiPessoa::abre()
{
    qryLista->close();
    // The query is closed first so that its SQL, chosen by mode and month, can be replaced before
    // the parameters are bound.
    qryLista->setSql(cadastro::SqlEscolhePessoa(m_participada, m_mes));
    SetaParametroADO(*qryLista, QStringLiteral("Entidade"), m_empresa, ftString);
    SetaParametroADO(*qryLista, QStringLiteral("MesAno"), m_mes, ftDateTime);
    // The same person id fills both Pessoa1 and Pessoa2.
    SetaParametroADO(*qryLista, QStringLiteral("Pessoa1"), m_pesID, db::FieldType::Integer);
    SetaParametroADO(*qryLista, QStringLiteral("Pessoa2"), m_pesID, db::FieldType::Integer);
    SetaParametroADO(*qryLista, QStringLiteral("Impedir"), cadastro::ImpedirDe(m_participada), ftString);
    qryLista->open();
}

int TfrmIncluiPessoa::escolhido() const
{
    if (!qryLista->isActive() || qryLista->isEmpty())
        return -1;
    // Reads pesID from the grid's current row, the row the user has selected.
    return qryLista->value(QStringLiteral("pesID")).toInt();
}

void TfrmIncluiPessoa::btnNovaClick()
{
    QString empresa = m_empresa;
    QDate mes = m_mes;
    int novo = -1;
    // IncluiPessoa gets copies of company and month; the participated mode passes "J", the other
    // mode an empty string. When it returns false the list stays as it was.
    if (!TfrmCadPessoas::IncluiPessoa(empresa, mes, m_participada ? QStringLiteral("J") : QString(), novo))
        return;
    // The list is reopened so the new person appears, then located by its id so it becomes current
    // and Incluir picks it at once.
    abre();
    qryLista->locate(QStringLiteral("pesID"), novo);
}

int TfrmIncluiPessoa::EscolhePessoa(const QString &empresa, int pesID, bool participada, const QDate &mes)
{
    TfrmIncluiPessoa dlg;
    dlg.Prepara(empresa, pesID, participada, mes);
    const int r = ExecutaModal(&dlg);
    // The id is read while the query is still open; a cancel gives -1 without reading the row.
    const int id = r == mrOk ? dlg.escolhido() : -1;
    dlg.qryLista->close();
    return id;
}

} // namespace qor
