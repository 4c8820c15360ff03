/*
 * Builds the record navigator as a row of ten tool buttons, one per NavigateBtn in enum order,
 * each with a painted glyph and a hint. setDataset ties the dataset's state, scroll, reset, open
 * and close signals to atualizaBotoes. That method enables each button from whether the dataset is
 * active, editing, empty, read-only and at its first or last row. BtnClick runs BeforeAction and
 * then the matching dataset call, turns exceptions into messages, and emits navClick only when the
 * action went through.
 */
#include "framework/ui/DBNavigatorQor.h"

#include "framework/Global.h"
#include "framework/ui/QorContext.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace qor {

namespace {

// The constructor turns 0..kBotoes-1 into NavigateBtn values, so this must match the number of
// enum members.
constexpr int kBotoes = 10;

// The navigator's own glyphs, drawn once: a dark shape on a transparent
// 16 x 16 picture; the disabled look comes from the icon's own greying.
QIcon glifo(NavigateBtn b)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor escuro(0x20, 0x20, 0x60);
    p.setPen(Qt::NoPen);
    p.setBrush(escuro);
    // Each triangle is 6 pixels wide and 10 tall, from y 3 to 13, pointing right or left from x.
    auto triangulo = [&](qreal x, bool direita) {
        QPolygonF t;
        if (direita)
            t << QPointF(x, 3) << QPointF(x + 6, 8) << QPointF(x, 13);
        else
            t << QPointF(x + 6, 3) << QPointF(x, 8) << QPointF(x + 6, 13);
        p.drawPolygon(t);
    };
    switch (b) {
    case NavigateBtn::nbFirst:
        p.drawRect(QRectF(3, 3, 2, 10));
        // A bar at x 3 to 5, then a left-pointing triangle from x 6 to 12.
        triangulo(6, false);
        break;
    case NavigateBtn::nbPrior:
        triangulo(5, false);
        break;
    case NavigateBtn::nbNext:
        triangulo(5, true);
        break;
    case NavigateBtn::nbLast:
        triangulo(4, true);
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case NavigateBtn::nbInsert:
        p.drawRect(QRectF(7, 3, 2, 10));
        p.drawRect(QRectF(3, 7, 10, 2));
        break;
    case NavigateBtn::nbDelete:
        p.drawRect(QRectF(3, 7, 10, 2));
        break;
    case NavigateBtn::nbEdit: {
        QPolygonF lapis;
        lapis << QPointF(3, 13) << QPointF(4, 10) << QPointF(11, 3) << QPointF(13, 5) << QPointF(6, 12);
        p.drawPolygon(lapis);
        break;
    }
    case NavigateBtn::nbPost: {
        p.setPen(QPen(QColor(0x00, 0x70, 0x00), 2.2));
        p.setBrush(Qt::NoBrush);
        QPainterPath v;
        v.moveTo(3, 8);
        v.lineTo(6.5, 12);
        v.lineTo(13, 4);
        p.drawPath(v);
        break;
    }
    case NavigateBtn::nbCancel:
        p.setPen(QPen(QColor(0xA0, 0x00, 0x00), 2.2));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case NavigateBtn::nbRefresh: {
        p.setPen(QPen(escuro, 1.8));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: the arc starts at 30 degrees and sweeps 300,
        // leaving a 60-degree gap where the arrowhead sits.
        p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 300 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(escuro);
        QPolygonF seta;
        seta << QPointF(10, 1) << QPointF(14, 4.5) << QPointF(9.5, 6.5);
        p.drawPolygon(seta);
        break;
    }
    }
    p.end();
    return QIcon(pm);
}

const char *nomeDoBotao(NavigateBtn b)
{
    switch (b) {
    case NavigateBtn::nbFirst: return "First";
    case NavigateBtn::nbPrior: return "Prior";
    case NavigateBtn::nbNext: return "Next";
    case NavigateBtn::nbLast: return "Last";
    case NavigateBtn::nbInsert: return "Insert";
    case NavigateBtn::nbDelete: return "Delete";
    case NavigateBtn::nbEdit: return "Edit";
    case NavigateBtn::nbPost: return "Post";
    case NavigateBtn::nbCancel: return "Cancel";
    case NavigateBtn::nbRefresh: return "Refresh";
    }
    // Reached only for a value outside the enum.
    return "";
}

} // namespace

QString TDBNavigatorQor::hintDoBotao(NavigateBtn b)
{
    switch (b) {
    case NavigateBtn::nbFirst: return QStringLiteral("Primeiro registro");
    case NavigateBtn::nbPrior: return QStringLiteral("Registro anterior");
    case NavigateBtn::nbNext: return QStringLiteral("Próximo registro");
    case NavigateBtn::nbLast: return QStringLiteral("Último registro");
    case NavigateBtn::nbInsert: return QStringLiteral("Inserir registro");
    case NavigateBtn::nbDelete: return QStringLiteral("Excluir registro");
    case NavigateBtn::nbEdit: return QStringLiteral("Editar registro");
    case NavigateBtn::nbPost: return QStringLiteral("Gravar registro");
    case NavigateBtn::nbCancel: return QStringLiteral("Cancelar alterações");
    case NavigateBtn::nbRefresh: return QStringLiteral("Atualizar dados");
    }
    return QString();
}

TDBNavigatorQor::TDBNavigatorQor(QWidget *parent)
    : QWidget(parent)
{
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    for (int i = 0; i < kBotoes; ++i) {
        const auto b = NavigateBtn(i);
        auto *btn = new QToolButton(this);
        // Object names follow the enum, such as "btnFirst" and "btnRefresh".
        btn->setObjectName(QStringLiteral("btn") + QLatin1String(nomeDoBotao(b)));
        btn->setIcon(glifo(b));
        btn->setToolTip(hintDoBotao(b));
        btn->setAutoRaise(true);
        btn->setFixedSize(25, 25);
        btn->setFocusPolicy(Qt::NoFocus);
        connect(btn, &QToolButton::clicked, this, [this, b] { BtnClick(b); });
        lay->addWidget(btn);
        m_buttons.append(btn);
        // Every button starts visible.
        m_visible.insert(b);
    }
    // The stretch keeps the buttons packed at the left edge.
    lay->addStretch(1);
    atualizaBotoes();
}

// value() gives nullptr for an index outside the list.
QToolButton *TDBNavigatorQor::button(NavigateBtn b) const { return m_buttons.value(int(b)); }

void TDBNavigatorQor::setDataset(db::Query *q)
{
    // Connections to the previous dataset are dropped so it no longer drives the buttons.
    for (const auto &c : m_links)
        disconnect(c);
    m_links.clear();
    m_dataset = q;
    if (q) {
        m_links << connect(q, &db::Query::stateChanged, this, &TDBNavigatorQor::atualizaBotoes);
        m_links << connect(q, &db::Query::afterScroll, this, &TDBNavigatorQor::atualizaBotoes);
        m_links << connect(q, &db::Query::rowsReset, this, &TDBNavigatorQor::atualizaBotoes);
        m_links << connect(q, &db::Query::afterOpen, this, &TDBNavigatorQor::atualizaBotoes);
        m_links << connect(q, &db::Query::afterClose, this, &TDBNavigatorQor::atualizaBotoes);
    }
    atualizaBotoes();
}

void TDBNavigatorQor::setVisibleButtons(const QSet<NavigateBtn> &buttons)
{
    m_visible = buttons;
    for (int i = 0; i < kBotoes; ++i)
        m_buttons[i]->setVisible(m_visible.contains(NavigateBtn(i)));
    atualizaBotoes();
}

void TDBNavigatorQor::atualizaBotoes()
{
    // m_dataset is a QPointer, so a destroyed dataset reads as null and every button is disabled.
    const bool ativo = m_dataset && m_dataset->isActive();
    const auto estado = ativo ? m_dataset->state() : db::DatasetState::Inactive;
    const bool editando = estado == db::DatasetState::Insert || estado == db::DatasetState::Edit;
    const bool navega = ativo && !editando && !m_dataset->isEmpty();
    const bool podeAlterar = ativo && !m_dataset->isReadOnly();
    // recNo is zero-based: with 3 rows at recNo 2, noFim holds (2 >= 2), so First and Prior stay
    // enabled while Next and Last are disabled.
    const bool noInicio = !navega || m_dataset->recNo() <= 0;
    const bool noFim = !navega || m_dataset->recNo() >= m_dataset->recordCount() - 1;
    auto liga = [&](NavigateBtn b, bool on) { m_buttons[int(b)]->setEnabled(on); };
    liga(NavigateBtn::nbFirst, navega && !noInicio);
    liga(NavigateBtn::nbPrior, navega && !noInicio);
    liga(NavigateBtn::nbNext, navega && !noFim);
    liga(NavigateBtn::nbLast, navega && !noFim);
    liga(NavigateBtn::nbInsert, podeAlterar && !editando);
    // Delete and Edit also need at least one row.
    liga(NavigateBtn::nbDelete, podeAlterar && !editando && !m_dataset->isEmpty());
    liga(NavigateBtn::nbEdit, podeAlterar && !editando && !m_dataset->isEmpty());
    liga(NavigateBtn::nbPost, podeAlterar && editando);
    liga(NavigateBtn::nbCancel, podeAlterar && editando);
    liga(NavigateBtn::nbRefresh, ativo && !editando);
}

bool TDBNavigatorQor::BtnClick(NavigateBtn b)
{
    // BeforeAction or the dataset call may destroy the navigator; self tells whether it still
    // exists.
    QPointer<TDBNavigatorQor> self(this);
    try {
        if (BeforeAction)
            BeforeAction(b);
        if (!self)
            return false;
        db::Query *q = m_dataset;
        // With no active dataset nothing is done, but the click still counts as run and navClick
        // is emitted.
        if (q && q->isActive()) {
            switch (b) {
            case NavigateBtn::nbFirst: q->first(); break;
            case NavigateBtn::nbPrior: q->prior(); break;
            case NavigateBtn::nbNext: q->next(); break;
            case NavigateBtn::nbLast: q->last(); break;
            case NavigateBtn::nbInsert: q->insert(); break;
            case NavigateBtn::nbDelete:
                // A declined confirmation returns false without emitting navClick.
                if (ConfirmDelete && !askOkCancel(QStringLiteral("Confirma a exclusão do registro ?")))
                    return false;
                q->deleteRecord();
                break;
            case NavigateBtn::nbEdit: q->edit(); break;
            case NavigateBtn::nbPost: q->post(); break;
            case NavigateBtn::nbCancel: q->cancel(); break;
            case NavigateBtn::nbRefresh: q->refresh(); break;
            }
        }
    } catch (const EAbortNavegacao &) {
        return false;
    } catch (const Exception &e) {
        showError(e.message());
        return false;
    } catch (const db::DbError &e) {
        showError(e.message());
        return false;
    } catch (const std::exception &e) {
        showError(QString::fromUtf8(e.what()));
        return false;
    }
    // If the navigator was destroyed during the action, it reports success without touching its
    // members.
    if (!self)
        return true;
    // The buttons are refreshed right after the action, then listeners are told.
    atualizaBotoes();
    emit navClick(b);
    return true;
}

} // namespace qor
