#include "components/ui/LinhaBotoes.h"

#include "framework/ui/GlobalUi.h"

#include <QPushButton>

namespace qor {

LinhaBotoes::LinhaBotoes(QWidget *janela)
    : m_janela(janela)
{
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
    if (comando)
        QObject::connect(b, &QPushButton::clicked, m_janela, [c = std::move(comando)] { ExecutaProtegido(c); });
    return b;
}

} // namespace qor
