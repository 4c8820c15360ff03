#pragma once
// "Apagar Mês": the choice of the company's month to delete, confirmed by a
// question that recommends a backup first.
#include <QDate>
#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;

namespace qor::db {
class Connection;
}

namespace qor::meses {

class TfrmDlgApagaMes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDlgApagaMes(QWidget *parent = nullptr);

    // Fills the list with the company's months, oldest first; no month is
    // chosen yet.
    void CarregaMeses(db::Connection &c, const QString &entidade);
    void DefineMeses(const QList<QDate> &meses);

    // Shows the dialog modally over the company's months; the month the user
    // confirmed, else an invalid date.
    static QDate Executa(db::Connection &c, const QString &entidade, QWidget *parent = nullptr);

    // "&Apagar": asks for the confirmation and closes; without a chosen month
    // it says so and stays open.
    void btnApagaMesClick();
    void btnCancelaClick();

    bool confirmado() const { return m_confirmado; }
    // The chosen month (invalid when none).
    QDate mesSelecionado() const;

    QComboBox *cmbMes = nullptr;
    QPushButton *btnApagaMes = nullptr;
    QPushButton *btnCancela = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_confirmado = false;
};

inline constexpr const char *kMsgConfirmaApagaMes =
    "É recomendável fazer um backup da base antes desta operação. Tem certeza que deseja apagar o "
    "mês de referência : ";
inline constexpr const char *kMsgEscolhaMes = "Selecione o mês de referência a apagar.";

} // namespace qor::meses
