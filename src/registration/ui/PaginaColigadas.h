#pragma once
// The page "EmpresasColigadas": the companies of the regulator's register
// available and chosen for the month, moved between the two lists by ">" and
// "<" (or a double click), each move written at once in one transaction.

#include <QDate>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace qor {

class PaginaColigadas : public QWidget {
    Q_OBJECT
public:
    explicit PaginaColigadas(QWidget *parent = nullptr);

    void CarregaColigadas(const QString &empresa, const QDate &mes);
    void sbtnAddColigClick();
    void sbtnRemoveColigClick();

    QListWidget *lstDisponiveis = nullptr, *lstSelecionadas = nullptr;
    QPushButton *sbtnAddColig = nullptr, *sbtnRemoveColig = nullptr;

private:
    void move(bool incluir);
    QString m_empresa;
    QDate m_mes;
};

} // namespace qor
