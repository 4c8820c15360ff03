/*
 * Toolbar frame (insert, delete, edit, view, validate) above a read-only grid bound to the dataset
 * given to setDataset. Each button calls a replaceable std::function member through
 * executaComando, which turns any std::exception into an error message instead of letting it leave
 * the slot. The default insert, edit and view handlers open the detail window through
 * TfrmNovoModelCadDetalhe::Executa on that dataset. Insert and edit then cancel any insert or edit
 * still pending. Delete runs either the configured SQL commands or the dataset's own delete inside
 * one transaction.
 */
#include "framework/ui/FrameFiltroCadastro.h"

#include "framework/ui/ZORPADBGrid.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/NovoModelCad.h"
#include "framework/ui/QorContext.h"

#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <optional>

namespace qor {

TFrameFiltroCadastro::TFrameFiltroCadastro(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameFiltroCadastro"));
    resize(600, 300);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Raised);

    // Builds a 29x29 auto-raised tool button at column x; the four buttons sit 32 px apart (x = 4,
    // 36, 68, 100).
    auto botao = [this](const char *nome, const char *hint, QStyle::StandardPixmap icone, int x) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(QString::fromUtf8(hint));
        b->setIcon(style()->standardIcon(icone));
        b->setAutoRaise(true);
        b->setGeometry(x, 4, 29, 29);
        return b;
    };
    btnInsere = botao("btnInsere", "Insere registro", QStyle::SP_FileIcon, 4);
    btnDeleta = botao("btnDeleta", "Exclui registro", QStyle::SP_TrashIcon, 36);
    btnEdita = botao("btnEdita", "Edita registro", QStyle::SP_FileDialogDetailedView, 68);
    btnVisualiza = botao("btnVisualiza", "Visualiza registro", QStyle::SP_FileDialogContentsView, 100);

    SpeedButton1 = new QPushButton(QStringLiteral("&Validar"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);

    grdCadastro = new TZORPADBGrid(this);
    grdCadastro->setObjectName(QStringLiteral("grdCadastro"));
    grdCadastro->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCadastro->setReadOnly(true);

    // The defaults live in members so an owner can replace them; the slots below read the member
    // at click time, so a replacement made after construction still takes effect.
    onInsere = [this] { btnInsereClick(); };
    onDeleta = [this] { btnDeletaClick(); };
    onEdita = [this] { btnEditaClick(); };
    onVisualiza = [this] { btnVisualizaClick(); };
    onValidar = [this] { SpeedButton1Click(); };

    connect(btnInsere, &QToolButton::clicked, this, [this] { executaComando(onInsere); });
    connect(btnDeleta, &QToolButton::clicked, this, [this] { executaComando(onDeleta); });
    connect(btnEdita, &QToolButton::clicked, this, [this] { executaComando(onEdita); });
    connect(btnVisualiza, &QToolButton::clicked, this, [this] { executaComando(onVisualiza); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { executaComando(onValidar); });
    connect(grdCadastro, &TZORPADBGrid::gridDblClick, this, [this] { executaComando([this] { grdCadastroDblClick(); }); });
}

void TFrameFiltroCadastro::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The bar is 38 px tall and the grid takes the rest, clamped at 0. The Validate button's right
    // edge stays 40 px from the frame's edge: a width of 600 gives x = 600 - 81 - 40 = 479.
    Bevel1->setGeometry(0, 0, width(), 38);
    SpeedButton1->setGeometry(width() - 81 - 40, 4, 81, 29);
    grdCadastro->setGeometry(0, 38, width(), std::max(0, height() - 38));
}

void TFrameFiltroCadastro::setDataset(db::Query *q)
{
    m_dataset = q;
    grdCadastro->setDataset(q);
}

void TFrameFiltroCadastro::executaComando(const std::function<void()> &acao)
{
    // A cleared handler makes its button do nothing.
    if (!acao)
        return;
    try {
        acao();
    } catch (const std::exception &e) {
        // Only std::exception is caught here; other exceptions pass on.
        showError(qor::TextoErro(e));
    }
}

void TFrameFiltroCadastro::cancelaPendente()
{
    // Only an insert or edit is cancelled, so this can run after the detail window whether or not
    // it posted.
    if (!m_dataset)
        return;
    const auto s = m_dataset->state();
    if (s == db::DatasetState::Insert || s == db::DatasetState::Edit)
        m_dataset->cancel();
}

void TFrameFiltroCadastro::btnInsereClick()
{
    // The record is inserted before the window opens. If anything throws, the pending insert is
    // cancelled and the exception is rethrown for executaComando to show. Without a dataset,
    // nullptr is passed to Executa.
    try {
        if (m_dataset)
            m_dataset->insert();
        TfrmNovoModelCadDetalhe *ref = nullptr;
        TfrmNovoModelCadDetalhe::Executa(m_dataset, ClasseDetalhe, ref, &FormDetalhe);
    } catch (...) {
        cancelaPendente();
        throw;
    }
    cancelaPendente();
}

void TFrameFiltroCadastro::btnEditaClick()
{
    if (!m_dataset || m_dataset->isEmpty())
        return;
    try {
        m_dataset->edit();
        TfrmNovoModelCadDetalhe *ref = nullptr;
        TfrmNovoModelCadDetalhe::Executa(m_dataset, ClasseDetalhe, ref, &FormDetalhe);
    } catch (...) {
        cancelaPendente();
        throw;
    }
    cancelaPendente();
}

void TFrameFiltroCadastro::btnVisualizaClick()
{
    if (!m_dataset || m_dataset->isEmpty())
        return;
    TfrmNovoModelCadDetalhe *ref = nullptr;
    TfrmNovoModelCadDetalhe::Executa(m_dataset, ClasseDetalhe, ref, &FormDetalhe);
}

void TFrameFiltroCadastro::grdCadastroDblClick()
{
    // This already runs inside executaComando, so it calls the current view handler directly, but
    // only while the view button is enabled.
    if (btnVisualiza->isEnabled() && onVisualiza)
        onVisualiza();
}

void TFrameFiltroCadastro::btnDeletaClick()
{
    if (!m_dataset || !m_dataset->isActive() || m_dataset->isEmpty())
        return;
    if (MensagemExclusao.isEmpty())
        MensagemExclusao = MensagemExclusaoPadrao();
    // The text "SIM" skips the confirmation.
    if (MensagemExclusao != QLatin1String("SIM") && !askYesNo(MensagemExclusao))
        return;

    // With a non-blank SQLExclusao, every non-blank cascade command runs first and the main
    // command runs last, each with all ParametrosExclusao. These commands use the main connection
    // when there is one. Otherwise the dataset deletes its current record.
    const bool porComando = !SQLExclusao.trimmed().isEmpty();
    db::Connection *con = nullptr;
    if (porComando)
        con = selecao().ConexaoPrincipal() ? selecao().ConexaoPrincipal() : m_dataset->connection();
    else
        con = m_dataset->connection();

    // The delete and everything it cascades to stand or fall together.
    std::optional<db::Transaction> t;
    try {
        // A transaction is opened only when none is active; inside an outer transaction, t stays
        // empty and the outer owner commits or rolls back.
        if (con && !con->inTransaction())
            t.emplace(*con);
        if (porComando) {
            // On the command path, beforeDelete is emitted by hand because the dataset's own
            // delete is not used.
            emit m_dataset->beforeDelete();
            for (const QString &sql : std::as_const(SQLExclusaoCascata)) {
                if (sql.trimmed().isEmpty())
                    continue;
                db::Query cmd(con);
                cmd.setSql(sql);
                for (const db::Param &p : std::as_const(ParametrosExclusao))
                    SetaParametroADO(cmd, p.name, p.value, p.type);
                cmd.execSql();
            }
            db::Query cmd(con);
            cmd.setSql(SQLExclusao);
            for (const db::Param &p : std::as_const(ParametrosExclusao))
                SetaParametroADO(cmd, p.name, p.value, p.type);
            cmd.execSql();
        } else {
            m_dataset->deleteRecord();
        }
        if (t)
            t->commit();
    } catch (const std::exception &e) {
        // The rows are refreshed only when this frame owned the transaction and the dataset did
        // the delete. Errors from the refresh are swallowed so the original error is the one
        // reported.
        const bool desfeito = t.has_value();
        t.reset();
        if (desfeito && !porComando) {
            // The cached rows may no longer match what the rollback restored.
            try {
                m_dataset->refresh();
            } catch (...) {
            }
        }
        throw EQorError(QStringLiteral("Não foi possível excluir o registro; nenhuma alteração foi gravada.\n")
                        + qor::TextoErro(e));
    }
}

void TFrameFiltroCadastro::SpeedButton1Click()
{
    // Opens the validation settings for the quadros listed in QuadrosValidacao.
    TfrmConfigValidacao::Executa(QuadrosValidacao);
}

} // namespace qor
