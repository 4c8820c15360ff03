#pragma once
// Helpers of the offscreen window tests: acting once a modal loop runs, and
// running chosen modal windows through the test instead of showing them.

#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/ServicosJanela.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace qortest {

// Runs `acao` once the next modal loop is running (dialogs are shown modally).
inline void quandoModal(std::function<void()> acao)
{
    QTimer::singleShot(0, qApp, std::move(acao));
}

// The dialog of class T now open: the active modal one, else a visible one.
template <class T>
T *dialogoAberto()
{
    if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget()))
        return d;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<T *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Runs `preenche` inside the next register detail dialog of class T, then
// posts it; a dialog still open after the post (a refused check) is cancelled.
template <class T>
void noDialogo(std::function<void(T *)> preenche, bool grava = true)
{
    quandoModal([=] {
        T *dlg = dialogoAberto<T>();
        ASSERT_NE(dlg, nullptr);
        preenche(dlg);
        if (grava)
            dlg->DBNavigatorQor1->BtnClick(qor::NavigateBtn::nbPost);
        if (dlg->isVisible())
            dlg->DBNavigatorQor1->BtnClick(qor::NavigateBtn::nbCancel);
    });
}

// Installed for its life: the modal windows of the classes given to quando()
// run through the test's function (which returns the modal result) instead
// of being shown; every other window is shown as usual.
class ModaisDeTeste : public qor::IExecutorModal {
public:
    ModaisDeTeste();
    ~ModaisDeTeste() override;
    ModaisDeTeste(const ModaisDeTeste &) = delete;
    ModaisDeTeste &operator=(const ModaisDeTeste &) = delete;

    template <class Janela>
    void quando(std::function<int(Janela *)> fn)
    {
        esquece<Janela>();
        m_fns.append({&Janela::staticMetaObject,
                      [fn = std::move(fn)](qor::TFormQOR *j) { return fn(static_cast<Janela *>(j)); }});
    }
    // The windows of the class are shown again.
    template <class Janela>
    void esquece()
    {
        m_fns.removeIf([](const auto &f) { return f.first == &Janela::staticMetaObject; });
    }

    std::optional<int> executa(qor::TFormQOR *janela) override;

private:
    qor::IExecutorModal *m_anterior;
    QList<std::pair<const QMetaObject *, std::function<int(qor::TFormQOR *)>>> m_fns;
};

// Installed for its life: whether the machine has a printer, as the test says.
class ImpressorasDeTeste : public qor::IImpressoras {
public:
    explicit ImpressorasDeTeste(bool ha = true);
    ~ImpressorasDeTeste() override;
    ImpressorasDeTeste(const ImpressorasDeTeste &) = delete;
    ImpressorasDeTeste &operator=(const ImpressorasDeTeste &) = delete;

    bool haImpressora() const override { return ha; }
    bool ha;
};

} // namespace qortest
