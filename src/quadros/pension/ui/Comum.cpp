/*
 * Gives the pension windows three shared pieces: the main connection of the selection, a way to
 * refill a lookup box that keeps its picked key, and the heading boxes of the capitalisation
 * windows laid on a grid. The connection getter throws instead of answering null, so callers can
 * use the reference without a check.
 */
#include "quadros/pension/ui/Comum.h"

#include "framework/Global.h"
#include "framework/Selecao.h"

#include "framework/ui/GlobalUi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace qor::previdencia {

db::Connection &conexaoPrincipal()
{
    // An EQorError is thrown when the selection has no main connection, so every caller gets
    // either a usable reference or an exception.
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    return *c;
}

void preencheCombo(QComboBox *cb, const QList<Opcao> &itens)
{
    // The key is read before clear() wipes it. For example, key 7 stays picked if the new list
    // still has an item with data 7; otherwise findData gives -1 and nothing is picked.
    const QVariant atual = cb->currentData();
    // Signals are blocked so that clearing and refilling fire no change handlers in the window.
    const QSignalBlocker b(cb);
    cb->clear();
    for (const Opcao &o : itens)
        cb->addItem(o.texto, o.chave);
    cb->setCurrentIndex(atual.isValid() ? cb->findData(atual) : -1);
}

CaixasPlanoCapit criaCaixasPlanoCapit(QWidget *pai, QGridLayout *g)
{
    CaixasPlanoCapit c{};
    c.cmbNumProc = new QComboBox(pai);
    c.cmbNumProc->setObjectName(QStringLiteral("cmbNumProc"));
    c.cmbNomePlano = new QComboBox(pai);
    c.cmbNomePlano->setObjectName(QStringLiteral("cmbNomePlano"));
    // Each read-only edit gets the non-editable colour. The lambda captures pai by reference,
    // which holds because it runs only inside this function.
    auto leitura = [&](const char *nome) {
        auto *e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        DefineCorControle(e, false);
        return e;
    };
    c.txtPlano = leitura("txtPlano");
    c.txtNomeFantasia = leitura("txtNomeFantasia");
    c.txtPeriodo = leitura("txtPeriodo");
    g->addWidget(new QLabel(QStringLiteral("Processo:"), pai), 0, 0);
    g->addWidget(c.cmbNumProc, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Plano / Nome Fantasia:"), pai), 0, 2);
    g->addWidget(c.cmbNomePlano, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Plano:"), pai), 1, 0);
    g->addWidget(c.txtPlano, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome Fantasia:"), pai), 1, 2);
    g->addWidget(c.txtNomeFantasia, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Período de Capitalização:"), pai), 2, 0);
    g->addWidget(c.txtPeriodo, 2, 1);
    // Column 3, which holds the plan box and the fancy name, takes the spare width.
    g->setColumnStretch(3, 1);
    return c;
}

} // namespace qor::previdencia
