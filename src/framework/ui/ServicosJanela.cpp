/*
 * Keeps two process-wide hooks, a modal executor and a printer source, both empty by default.
 * ExecutaModal returns the executor's result when it gives one and otherwise shows the window with
 * ShowModal. HaImpressora asks the installed source, or else the system's printer list.
 */
#include "framework/ui/ServicosJanela.h"

#include "framework/ui/FormQOR.h"

#include <QPrinterInfo>

namespace qor {

namespace {
IExecutorModal *g_executor = nullptr;
IImpressoras *g_impressoras = nullptr;
} // namespace

void DefineExecutorModal(IExecutorModal *executor) { g_executor = executor; }
IExecutorModal *ExecutorModal() { return g_executor; }

int ExecutaModal(TFormQOR *janela)
{
    if (g_executor)
        if (const std::optional<int> r = g_executor->executa(janela))
            return *r;
    return janela->ShowModal();
}

void DefineImpressoras(IImpressoras *impressoras) { g_impressoras = impressoras; }

bool HaImpressora()
{
    return g_impressoras ? g_impressoras->haImpressora() : !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace qor
