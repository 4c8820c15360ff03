#pragma once
// What a window asks of the world around it and the tests replace: who runs a
// modal window, and whether the machine has a printer. The program installs
// nothing and gets the real behaviour; a test installs its own for its life.

#include <optional>

namespace qor {

class TFormQOR;

class IExecutorModal {
public:
    virtual ~IExecutorModal() = default;
    // Runs the window in place of its modal showing and returns the modal
    // result; nothing when the window is to be shown as usual.
    virtual std::optional<int> executa(TFormQOR *janela) = 0;
};

// nullptr: every modal window is shown (the default).
void DefineExecutorModal(IExecutorModal *executor);
IExecutorModal *ExecutorModal();

// Shows the window modally (ShowModal) unless the installed executor runs it;
// returns the modal result.
int ExecutaModal(TFormQOR *janela);

class IImpressoras {
public:
    virtual ~IImpressoras() = default;
    virtual bool haImpressora() const = 0;
};

// nullptr: the printers installed on the system (the default).
void DefineImpressoras(IImpressoras *impressoras);
// True when a printer is available.
bool HaImpressora();

} // namespace qor
