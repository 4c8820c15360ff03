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

    // The buttons most quadro windows share, with their usual caption and hint.
    QPushButton *apagar(std::function<void()> comando, const QString &nome = QStringLiteral("btnApaga"));
    QPushButton *desfazer(std::function<void()> comando, const QString &nome = QStringLiteral("btnDesfaz"));
    QPushButton *validar(std::function<void()> comando, const QString &nome = QStringLiteral("btnValidar"));
    QPushButton *sair(std::function<void()> comando);

private:
    QWidget *m_janela;
};

} // namespace qor
