/*
 * Builds the buttons of a window's foot row: each is parented to the window, named, captioned,
 * given a hint only when one is passed, and added after the stretch. Commands run through
 * ExecutaProtegido, connected with the window as context, so the connection ends with the window.
 */
#include "components/ui/LinhaBotoes.h"

#include "framework/ui/GlobalUi.h"

#include <QPushButton>

namespace qor {

LinhaBotoes::LinhaBotoes(QWidget *janela)
    : m_janela(janela)
{
    // The stretch goes in first, so every button added later sits at the right end.
    addStretch();
}

QPushButton *LinhaBotoes::adiciona(const QString &nome, const QString &texto, const QString &dica,
                                   std::function<void()> comando)
{
    auto *b = new QPushButton(texto, m_janela);
    b->setObjectName(nome);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    addWidget(b);
    // Without a command the button is only placed, and the caller may connect it later.
    if (comando)
        QObject::connect(b, &QPushButton::clicked, m_janela, [c = std::move(comando)] { ExecutaProtegido(c); });
    return b;
}

QPushButton *LinhaBotoes::apagar(std::function<void()> comando, const QString &nome)
{
    return adiciona(nome, QStringLiteral("Apagar"), QStringLiteral("Limpar todos os campos digitados"), std::move(comando));
}

QPushButton *LinhaBotoes::desfazer(std::function<void()> comando, const QString &nome)
{
    QPushButton *b = adiciona(nome, QStringLiteral("Desfazer"), QStringLiteral("Desfaz a última ação realizada na tela"),
                              std::move(comando));
    b->setEnabled(false); // until something is typed
    return b;
}

QPushButton *LinhaBotoes::validar(std::function<void()> comando, const QString &nome)
{
    return adiciona(nome, QStringLiteral("Validar"), QStringLiteral("Valida os quadros deste formulário"), std::move(comando));
}

QPushButton *LinhaBotoes::sair(std::function<void()> comando)
{
    // The "&r" makes Alt+R the button's shortcut; the name is fixed here.
    return adiciona(QStringLiteral("btnSair"), QStringLiteral("Sai&r"), QStringLiteral("Fecha a tela"), std::move(comando));
}

} // namespace qor
