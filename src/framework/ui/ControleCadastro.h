#pragma once
// A control of the components library as the register dialog sees it. The
// controls build on the framework, so the framework may not name them: the
// dialog asks a child for this interface (qobject_cast) to learn its kind and
// to drive it through a post.

#include <QObject>

namespace qor {

namespace db { class Query; }

class IControleCadastro {
public:
    enum class Tipo {
        EdicaoDados,      // data-aware plain edit
        CpfCnpj,          // data-aware CPF/CNPJ edit
        Numero,           // number edit
        Data,             // date edit, not data-aware
        DataDados,        // data-aware date edit
        GradeControles,   // grid of controls, one row per record
        GradeTexto,       // string grid with its editor
        GradeColunas,     // string grid with typed columns
    };

    virtual ~IControleCadastro() = default;

    virtual Tipo tipoControle() const = 0;

    // Data-aware controls follow the dialog's data source.
    virtual void defineFonteDados(db::Query *dataset) { Q_UNUSED(dataset); }
    // The checks a post re-runs: may raise EAbortNavegacao (stop silently,
    // the control has shown its message) or qor::Exception (shown).
    virtual void validaAntesDeGravar() {}
    // Writes what the user typed into the field before a post.
    virtual void gravaDigitado() {}
    // The dialog became editable or read-only: controls with controls inside
    // switch those.
    virtual void habilitaEdicao(bool editable) { Q_UNUSED(editable); }
};

} // namespace qor

Q_DECLARE_INTERFACE(qor::IControleCadastro, "qor.IControleCadastro")

namespace qor {

// The interface of a widget, nullptr when it is no such control.
inline IControleCadastro *controleCadastro(QObject *o) { return qobject_cast<IControleCadastro *>(o); }
inline const IControleCadastro *controleCadastro(const QObject *o)
{
    return qobject_cast<const IControleCadastro *>(o);
}
// True when the widget is such a control of the kind.
inline bool ehControle(const QObject *o, IControleCadastro::Tipo tipo)
{
    const IControleCadastro *c = controleCadastro(o);
    return c && c->tipoControle() == tipo;
}

} // namespace qor
