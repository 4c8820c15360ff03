#pragma once
// A print selection: the month's records of a register, each with a check
// box, a button that ticks or unticks them all, and "&Imprimir", which prints
// every ticked record as a report of its own, in the list's order. A
// descendant gives the records and prints one.

#include "framework/ui/FormQOR.h"

#include <QList>
#include <QPair>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace qor {

class TFormListaImpressao : public TFormQOR {
    Q_OBJECT
public:
    // `legenda`: the caption over the list; `nomeLista`, `nomeMarca`: the
    // object names of the list and of the tick-all button.
    TFormListaImpressao(const QString &legenda, const QString &nomeLista, const QString &nomeMarca, const QString &dicaImprimir,
                        QWidget *parent = nullptr);

    QGroupBox *grpLista = nullptr;
    QListWidget *lista = nullptr;
    QPushButton *btnMarca = nullptr, *btnImprimir = nullptr, *btnSai = nullptr;

    // True when a record is ticked.
    bool VerificaSelecao() const;
    // "&Imprimir" only with a record ticked; the tick-all button says what it will do.
    void AtualizaBotoes();
    void MarcaTodos(bool marca);
    void btnMarcaClick() { MarcaTodos(!m_marcados); }
    void btnImprimirClick();

    // The records to list: key and text.
    virtual QList<QPair<int, QString>> Registros() const = 0;

protected:
    virtual void ImprimeRegistro(int id) = 0;
    void FormShow() override;

    // The menu command: `mensagemVazio` when the month has no record, else
    // the window, modally.
    template <class T>
    static void ExecutaSeHouver(const QString &mensagemVazio)
    {
        T f;
        if (f.Registros().isEmpty()) {
            showInformationBox(mensagemVazio);
            return;
        }
        f.ShowModal();
    }

private:
    static void showInformationBox(const QString &texto);
    QList<QPair<int, QString>> m_registros;
    bool m_marcados = false;
};

} // namespace qor
