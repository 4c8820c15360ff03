/*
 * Installs the test doubles as the framework's modal executor and printer service for their
 * lifetime. executa hands a window to the first registered function whose class it inherits; it
 * returns nullopt otherwise, so the window is shown.
 */
#include "common/Janelas.h"

namespace qortest {

ModaisDeTeste::ModaisDeTeste() : m_anterior(qor::ExecutorModal()) { qor::DefineExecutorModal(this); }

ModaisDeTeste::~ModaisDeTeste() { qor::DefineExecutorModal(m_anterior); }

std::optional<int> ModaisDeTeste::executa(qor::TFormQOR *janela)
{
    for (const auto &[classe, fn] : std::as_const(m_fns))
        if (janela->metaObject()->inherits(classe))
            return fn(janela);
    return std::nullopt;
}

ImpressorasDeTeste::ImpressorasDeTeste(bool ha_) : ha(ha_) { qor::DefineImpressoras(this); }

ImpressorasDeTeste::~ImpressorasDeTeste() { qor::DefineImpressoras(nullptr); }

} // namespace qortest
