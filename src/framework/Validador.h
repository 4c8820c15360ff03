#pragma once
// The seam between the windows' "Validar" buttons and the validation run.
//
// The validation options dialog hands the user's choice to whatever validator
// the program registered at start-up. With none registered the dialog says so
// instead of pretending that the data were validated.

#include <QList>
#include <QString>

namespace qor {

class IValidador {
public:
    virtual ~IValidador() = default;
    // quadros: the quadro ids chosen (empty when every quadro was left checked);
    // todos: the caller asked for every quadro in force (its own list was empty).
    virtual void Valida(const QList<int> &quadros, bool todos) = 0;
};

// The registered validator, or nullptr. The caller keeps ownership and must
// unregister (pass nullptr) before destroying it.
void RegistraValidador(IValidador *validador);
IValidador *ValidadorRegistrado();

// Message shown when a validation is asked for and no validator is registered.
QString MensagemValidacaoIndisponivel();

// "55, 56,57" -> {55, 56, 57}; pieces that are not integers are left out.
QList<int> ListaQuadrosParaInteiros(const QString &lista);

} // namespace qor
