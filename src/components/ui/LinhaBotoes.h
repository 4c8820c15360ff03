#pragma once
// The row of buttons at the foot of a window: right-aligned, each with its
// object name, caption and hint. A button given a command runs it under the
// shared guard, so a failure reaches the user as a message, never as a
// half-done click.

#include <QHBoxLayout>

#include <functional>

class QPushButton;

namespace qor {

class LinhaBotoes : public QHBoxLayout {
public:
    // The buttons belong to `janela`.
    explicit LinhaBotoes(QWidget *janela);

    QPushButton *adiciona(const QString &nome, const QString &texto, const QString &dica = {},
                          std::function<void()> comando = {});

private:
    QWidget *m_janela;
};

} // namespace qor
