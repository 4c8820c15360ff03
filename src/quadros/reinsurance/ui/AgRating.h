#pragma once
// "Quadro 67 - Rating de Resseguradoras Eventuais": one eventual reinsurer
// of the month at a time, its rating per agency. The shown reinsurer's
// ratings are saved when another is chosen, on Validar and on closing; a
// rating the agency does not use keeps the window on that reinsurer.

#include "framework/ui/FormQOR.h"
#include "quadros/reinsurance/AgRating.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace qor {

class TfrmAgRating : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmAgRating(QWidget *parent = nullptr);
    static TfrmAgRating *Abre();

    QComboBox *cmbResseguradoras = nullptr;
    QTableWidget *grpAgencias = nullptr;
    QPushButton *btnValidar = nullptr, *btnSair = nullptr;

    void DoChangeFilter() override;
    // Saves the shown reinsurer's ratings when changed; false when refused
    // (the message has been shown).
    bool Grava();
    int ResseguradoraAtual() const { return m_atual; }

protected:
    void FormClose(CloseAction &action) override;

private:
    void escolhe(int indice);
    void mostra();
    QList<resseguro::RatingAgencia> lidos() const;
    QHash<int, QStringList> m_codigos;
    QList<resseguro::RatingAgencia> m_ratings;
    int m_atual = 0;
    bool m_alterado = false;
    bool m_carregando = false;
};

} // namespace qor
