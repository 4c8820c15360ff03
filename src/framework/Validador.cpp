/*
 * Keeps one process-wide validator pointer for the validation dialog to look up, and turns the
 * dialog's comma-separated quadro list into integers.
 */
#include "framework/Validador.h"

#include <QStringList>

namespace qor {

namespace {
IValidador *g_validador = nullptr;
}

void RegistraValidador(IValidador *validador) { g_validador = validador; }

IValidador *ValidadorRegistrado() { return g_validador; }

QString MensagemValidacaoIndisponivel()
{
    return QStringLiteral("A validação não está disponível.");
}

QList<int> ListaQuadrosParaInteiros(const QString &lista)
{
    QList<int> ids;
    const QStringList partes = lista.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &p : partes) {
        bool ok = false;
        // trimmed() lets "55, 56" parse; a piece toInt rejects is dropped, so "55, x,56" yields
        // {55, 56}.
        const int id = p.trimmed().toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

} // namespace qor
