#pragma once
// "Escolha a empresa": the company picker of the shareholding pages. Lists
// the company's persons of the month that the given person does not hold yet
// (participated mode) or that do not hold the given person yet (shareholders
// mode), never the person itself; "&Nova" creates a person on the spot.

#include "framework/ui/FormQOR.h"

#include <QDate>

class QPushButton;

namespace qor {

namespace db { class Query; }
class TZORPADBGrid;

class TfrmIncluiPessoa : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmIncluiPessoa(QWidget *parent = nullptr);

    // The chosen pesID, or -1 when the user cancels.
    static int EscolhePessoa(const QString &empresa, int pesID, bool participada, const QDate &mes);

    // Fills the list (the dialog's state before it is shown).
    void Prepara(const QString &empresa, int pesID, bool participada, const QDate &mes);
    int escolhido() const;
    void btnNovaClick();

    db::Query *qryLista = nullptr;
    TZORPADBGrid *grdPessoas = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnNova = nullptr;

private:
    void abre();
    QString m_empresa;
    int m_pesID = -1;
    bool m_participada = true;
    QDate m_mes;
};

} // namespace qor
