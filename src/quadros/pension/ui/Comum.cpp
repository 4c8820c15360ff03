#include "quadros/pension/ui/Comum.h"

#include "framework/Global.h"
#include "framework/Selecao.h"

#include <QComboBox>

namespace qor::previdencia {

db::Connection &conexaoPrincipal()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    return *c;
}

void preencheCombo(QComboBox *cb, const QList<Opcao> &itens)
{
    const QVariant atual = cb->currentData();
    const QSignalBlocker b(cb);
    cb->clear();
    for (const Opcao &o : itens)
        cb->addItem(o.texto, o.chave);
    cb->setCurrentIndex(atual.isValid() ? cb->findData(atual) : -1);
}

} // namespace qor::previdencia
