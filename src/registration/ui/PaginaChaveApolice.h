#pragma once
// The page "Apólice/Endosso" of the older registration window: how the
// company forms its policy numbers (tab "Apólice", five elements) and its
// endorsement numbers (tab "Endosso", six), with a free observation for a
// rule the elements cannot express. A choice that repeats an element or
// breaks the run of "Não Aplicável" is warned about and kept; the rows are
// written at the window's save points.

#include <QDate>
#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;

namespace qor {

class PaginaChaveApolice : public QWidget {
    Q_OBJECT
public:
    explicit PaginaChaveApolice(QWidget *parent = nullptr);

    void carrega(const QString &empresa, const QDate &mes);
    void grava();
    void DBLBoxClick(bool endosso, int posicao);
    void PageControl1Change();

    QTabWidget *PageControl1 = nullptr;
    QList<QComboBox *> caixasApolice, caixasEndosso;
    QPlainTextEdit *memObsApolice = nullptr, *memObsEndosso = nullptr;

private:
    QString m_empresa;
    QDate m_mes;
};

} // namespace qor
