#pragma once
// The program's record navigator: buttons that move through a dataset and
// insert, delete, edit, post, cancel and refresh its rows. The owner may veto
// an action from BeforeAction by throwing (EAbortNavegacao stops it silently;
// any other exception is shown to the user).

#include "platform/Database.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <exception>
#include <functional>

class QToolButton;

namespace qor {

enum class NavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

// Stops a navigator action without a message (the refusing code has shown
// its own, when it has one).
class EAbortNavegacao : public std::exception {
public:
    const char *what() const noexcept override { return "Operação cancelada."; }
};

class TDBNavigatorQor : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavigatorQor(QWidget *parent = nullptr);

    void setDataset(db::Query *q);
    db::Query *dataset() const { return m_dataset; }

    // The buttons shown, left to right in the fixed order of NavigateBtn.
    void setVisibleButtons(const QSet<NavigateBtn> &buttons);
    QSet<NavigateBtn> visibleButtons() const { return m_visible; }
    QToolButton *button(NavigateBtn b) const;

    // Ask before a delete through the navigator.
    bool ConfirmDelete = true;

    // Runs before the dataset acts; throwing stops the action.
    std::function<void(NavigateBtn)> BeforeAction;

    // What a click on the button does; returns whether the action ran.
    bool BtnClick(NavigateBtn b);

    // Brings the buttons' enabled state up to the dataset's state.
    void atualizaBotoes();

    static QString hintDoBotao(NavigateBtn b);

signals:
    // After the dataset acted.
    void navClick(qor::NavigateBtn b);

private:
    void relayout();

    QPointer<db::Query> m_dataset;
    QList<QToolButton *> m_buttons;
    QSet<NavigateBtn> m_visible;
    QList<QMetaObject::Connection> m_links;
};

} // namespace qor
