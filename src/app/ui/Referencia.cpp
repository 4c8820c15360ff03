/*
 * Implements the company and month choice dialog and the process-wide hooks it calls. Each hook
 * sits in a function-local static that starts empty and is replaced by its Define function.
 * SelecionaEmpresaMes either calls the installed selection hook or writes the code and month into
 * selecao() itself. The dialog loads the company list on its first showing and fills the months of
 * the chosen company. The + buttons call the creation hooks. Accepting passes the choice to
 * SelecionaEmpresaMes and then saves it in the settings. In forced mode, a close without
 * acceptance asks whether to end the program; a yes sets the flag that FinalizacaoPedida reports
 * and runs the finish hook, or leaves the event loop.
 */
#include "app/ui/Referencia.h"

#include "app/MenuModelComandos.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/Settings.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace qor {

namespace {

// Keeping the hook in a function-local static means it exists before the first Define call, as an
// empty std::function, whatever the order of static initialisation.
SelecaoEmpresaMes &ganchoSelecao()
{
    static SelecaoEmpresaMes f;
    return f;
}
NovaEmpresaFn &novaEmpresa()
{
    static NovaEmpresaFn f;
    return f;
}
NovoMesFn &novoMes()
{
    static NovoMesFn f;
    return f;
}
std::function<void()> &finaliza()
{
    static std::function<void()> f;
    return f;
}
// Set only when the user agrees to end the program from the forced dialog; nothing in this file
// clears it.
bool g_finalizacao = false;

// The code is split after its fourth character: for code "12345" and name "ACME" the item reads
// "1234-5 - ACME". A shorter code just yields shorter pieces.
QString itemEmpresa(const QString &codigo, const QString &nome)
{
    return codigo.left(4) + QLatin1Char('-') + codigo.mid(4, 1) + QStringLiteral(" - ") + nome;
}

} // namespace

void DefineSelecionaEmpresaMes(SelecaoEmpresaMes fn) { ganchoSelecao() = std::move(fn); }
void DefineNovaEmpresa(NovaEmpresaFn fn) { novaEmpresa() = std::move(fn); }
void DefineNovoMes(NovoMesFn fn) { novoMes() = std::move(fn); }
void DefineFinalizaSistema(std::function<void()> fn) { finaliza() = std::move(fn); }

// Without a hook, both fields change inside one altera call. The code stored is what
// ExtraiCodigoEntidade gives for the text passed in.
void SelecionaEmpresaMes(const QString &empresa, const QDate &mes)
{
    if (ganchoSelecao()) {
        ganchoSelecao()(empresa, mes);
        return;
    }
    selecao().altera([&](EstadoSelecao &e) {
        e.EmpresaSelecionada = ExtraiCodigoEntidade(empresa);
        e.MesReferenciaSelecionado = mes;
    });
}

TfrmReferencia::TfrmReferencia(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmReferencia"));
    setWindowTitle(QStringLiteral("Empresa e Mês de Referência"));
    setPosicionarCentro(true);

    auto *grid = new QGridLayout(this);
    auto *lblEmp = new QLabel(QStringLiteral("Empresa:"), this);
    cmbEntidade = new QComboBox(this);
    cmbEntidade->setObjectName(QStringLiteral("cmbEntidade"));
    cmbEntidade->setEditable(false);
    cmbEntidade->setMinimumWidth(380);
    btnIncluiEntidade = new QPushButton(QStringLiteral("+"), this);
    btnIncluiEntidade->setObjectName(QStringLiteral("btnIncluiEntidade"));
    btnIncluiEntidade->setToolTip(QStringLiteral("Cadastrar nova empresa"));
    btnIncluiEntidade->setAutoDefault(false);
    auto *lblMes = new QLabel(QStringLiteral("Mês de referência:"), this);
    cmbMes = new QComboBox(this);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    btnIncluiMes = new QPushButton(QStringLiteral("+"), this);
    btnIncluiMes->setObjectName(QStringLiteral("btnIncluiMes"));
    btnIncluiMes->setToolTip(QStringLiteral("Cadastrar novo mês"));
    btnIncluiMes->setAutoDefault(false);
    btnOk = new QPushButton(QStringLiteral("&Aceitar"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setToolTip(QStringLiteral("Aceita seleção"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Cancela seleção"));
    btnCancel->setAutoDefault(false);
    lblEmp->setBuddy(cmbEntidade);
    lblMes->setBuddy(cmbMes);

    grid->addWidget(lblEmp, 0, 0);
    grid->addWidget(cmbEntidade, 0, 1);
    grid->addWidget(btnIncluiEntidade, 0, 2);
    grid->addWidget(lblMes, 1, 0);
    grid->addWidget(cmbMes, 1, 1);
    grid->addWidget(btnIncluiMes, 1, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancel);
    grid->addLayout(botoes, 2, 0, 1, 3);

    // The two creation commands exist only when their dialogs do.
    btnIncluiEntidade->setEnabled(bool(novaEmpresa()));
    // Both enabled states are read once, here, so a hook installed after the dialog was built does
    // not enable its button.
    btnIncluiMes->setEnabled(bool(novoMes()));

    // activated fires only on a user choice, not on setCurrentIndex from code, so SelecionaEmpresa
    // calls cmbEntidadeChange itself.
    connect(cmbEntidade, &QComboBox::activated, this, [this] { cmbEntidadeChange(); });
    // Wraps a member handler so that an Exception or db::DbError it throws turns off the wait
    // cursor and shows an error box instead of leaving the slot. Other exception types pass
    // through.
    auto guarded = [this](void (TfrmReferencia::*fn)()) {
        return [this, fn] {
            try {
                (this->*fn)();
            } catch (const Exception &e) {
                AtivaEspera(false);
                showError(e.message());
            } catch (const db::DbError &e) {
                AtivaEspera(false);
                showError(e.message());
            }
        };
    };
    connect(btnIncluiEntidade, &QPushButton::clicked, this, guarded(&TfrmReferencia::btnIncluiEntidadeClick));
    connect(btnIncluiMes, &QPushButton::clicked, this, guarded(&TfrmReferencia::btnIncluiMesClick));
    connect(btnOk, &QPushButton::clicked, this, guarded(&TfrmReferencia::btnOkClick));
    // Cancel only sets the result; FormClose then decides what a non-OK close means in forced
    // mode.
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// A null form from ShowOrCreateForm gives false. The forced flag is set before ShowModal so that
// FormClose sees it.
bool TfrmReferencia::Executa(bool forced)
{
    TfrmReferencia *f = ShowOrCreateForm<TfrmReferencia>();
    if (!f)
        return false;
    f->setForced(forced);
    return f->ShowModal() == mrOk;
}

bool TfrmReferencia::FinalizacaoPedida() { return g_finalizacao; }

// Loading only once keeps the list across later showings, including companies added with the +
// button.
void TfrmReferencia::FormShow()
{
    if (!m_carregado)
        Carrega();
}

void TfrmReferencia::Carrega()
{
    m_carregado = true;
    m_empresas = menu::ListaEmpresas(selecao().conexao());
    SelecionaEmpresa(selecao().EmpresaSelecionada());
}

// Each item's data is the raw code. With no match the index is -1, the combo shows nothing, and
// cmbEntidadeChange returns early, leaving the previous month list in place.
void TfrmReferencia::SelecionaEmpresa(const QString &codigo)
{
    cmbEntidade->clear();
    int sel = -1;
    for (int i = 0; i < m_empresas.size(); ++i) {
        cmbEntidade->addItem(itemEmpresa(m_empresas[i].first, m_empresas[i].second), m_empresas[i].first);
        if (m_empresas[i].first == codigo)
            sel = i;   // the last one when several match
    }
    cmbEntidade->setCurrentIndex(sel);
    cmbEntidadeChange();
}

// The first month is the default; it is replaced by the one equal to the selected reference month.
// An empty list gives index -1.
void TfrmReferencia::cmbEntidadeChange()
{
    const QString codigo = codigoSelecionado();
    if (codigo.isEmpty())
        return;
    cmbMes->clear();
    const QList<QDate> meses = menu::MesesDaEmpresa(selecao().conexao(), codigo);
    int sel = meses.isEmpty() ? -1 : 0;
    for (int i = 0; i < meses.size(); ++i) {
        cmbMes->addItem(FormataMesAno(meses[i]), meses[i]);
        if (meses[i] == selecao().MesReferenciaSelecionado())
            sel = i;
    }
    cmbMes->setCurrentIndex(sel);
}

// An existing entry with the returned code gets the new name; otherwise the pair is appended. The
// CNPJ is kept only in m_cnpjs, for a later month creation.
void TfrmReferencia::btnIncluiEntidadeClick()
{
    if (!novaEmpresa())
        return;
    QString codigo, nome, cnpj;
    if (!novaEmpresa()(codigo, nome, cnpj))
        return;
    bool achou = false;
    // Every entry with the same code is renamed, not just the first.
    for (auto &p : m_empresas) {
        if (p.first == codigo) {
            p.second = nome;
            achou = true;
        }
    }
    if (!achou)
        m_empresas.append(qMakePair(codigo, nome));
    m_cnpjs.insert(codigo, cnpj);
    SelecionaEmpresa(codigo);
}

void TfrmReferencia::btnIncluiMesClick()
{
    const QString codigo = codigoSelecionado();
    // Without a company there is nothing to create the month for.
    if (codigo.isEmpty() || !novoMes())
        return;
    QString nome;
    for (const auto &p : m_empresas)
        if (p.first == codigo)
            nome = p.second;
    // Empty for a company that was not created in this dialog, since QHash::value returns a
    // default string.
    const QString cnpj = m_cnpjs.value(codigo);
    const QDate atual = selecao().MesReferenciaSelecionado();
    // An invalid selected month, or one before the cutoff month built here, gives generation 1.
    // The cutoff month itself or any later one gives 2.
    const int geracao = (!atual.isValid() || QDate(2014, 5, 1) > atual) ? 1 : 2;
    QDate mes;
    if (!novoMes()(codigo, nome, cnpj, geracao, mes))
        return;
    // The months are read again from the database, and the one the hook reported is selected; if
    // it is absent the index is -1.
    const QList<QDate> meses = menu::MesesDaEmpresa(selecao().conexao(), codigo);
    cmbMes->clear();
    int sel = -1;
    for (int i = 0; i < meses.size(); ++i) {
        cmbMes->addItem(FormataMesAno(meses[i]), meses[i]);
        if (meses[i] == mes)
            sel = i;
    }
    cmbMes->setCurrentIndex(sel);
}

// The Espera object holds the wait state for the whole scope. Missing input focuses the combo at
// fault and throws, so nothing is selected or saved.
void TfrmReferencia::btnOkClick()
{
    Espera espera;
    const QString codigo = codigoSelecionado();
    if (codigo.isEmpty()) {
        cmbEntidade->setFocus();
        throw EQorError(QStringLiteral("Selecione uma empresa"));
    }
    const QDate mes = mesSelecionado();
    if (!mes.isValid()) {
        cmbMes->setFocus();
        throw EQorError(QStringLiteral("Selecione um mês de referência"));
    }
    SelecionaEmpresaMes(codigo, mes);
    // Remembered only once the switch succeeded.
    settings::GravaEmpresa(codigo);
    settings::GravaMesAno(mes);
    // The result is set last, so a throw from SelecionaEmpresaMes leaves the dialog without mrOk.
    setModalResult(mrOk);
}

QString TfrmReferencia::codigoSelecionado() const
{
    return cmbEntidade->currentIndex() < 0 ? QString()
                                           : ExtraiCodigoEntidade(cmbEntidade->currentData().toString());
}

QDate TfrmReferencia::mesSelecionado() const
{
    return cmbMes->currentIndex() < 0 ? QDate() : cmbMes->currentData().toDate();
}

// Forced and not accepted: a yes sets the flag, runs the finish hook or exits the event loop with
// 0, and frees the form. A no resets the result to mrNone and refuses the close, so the dialog
// stays up. Every other close frees the form.
void TfrmReferencia::FormClose(CloseAction &action)
{
    if (m_forced && modalResult() != mrOk) {
        if (askYesNo(QStringLiteral("Deseja finalizar o sistema?"))) {
            g_finalizacao = true;
            if (finaliza())
                finaliza()();
            else
                QCoreApplication::exit(0);
            action = CloseAction::Free;
            return;
        }
        setModalResult(mrNone);
        action = CloseAction::None;
        return;
    }
    action = CloseAction::Free;
}

// Escape goes through the Cancel button, so it takes the same path as a click.
void TfrmReferencia::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        btnCancel->click();
        return;
    }
    TFormQOR::keyPressEvent(e);
}

} // namespace qor
