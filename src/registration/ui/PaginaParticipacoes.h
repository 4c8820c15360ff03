#pragma once
// The page "Acionistas" of the registration window: the shareholders tree
// (outline item "Acionistas") or the participated-companies tree
// ("Participadas"), its popup menu of insert, alter and delete, the company's
// pair of flags with the notice pages they lead to, and "Imprimir".

#include "registration/Participacoes.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace qor {

class PaginaParticipacoes : public QWidget {
    Q_OBJECT
public:
    explicit PaginaParticipacoes(QWidget *parent = nullptr);

    // Builds the tree of the type for the company and month and shows it.
    void carrega(cadastro::Organograma tipo, const QString &empresa, const QDate &mes, const QString &titulo);
    void montaOrganograma();

    // The menu's actions on the selected node (0 = the root).
    void seleciona(int indice);
    void IncluirClick();
    void EditarClick();
    void ExcluirClick();
    void flagClick(bool pulverizado);
    void ImprimeClick();
    QStringList textoArvore() const;

    cadastro::Organograma TipoOrganograma = cadastro::Organograma::Acionistas;
    int IndiceSelecionado = 0;
    QList<cadastro::NoOrganograma> ItensOrganograma;

    QStackedWidget *paginas = nullptr;
    QTreeWidget *tvOrganograma = nullptr;
    QMenu *menu = nullptr;
    QAction *acIncluir = nullptr, *acEditar = nullptr, *acExcluir = nullptr;
    QCheckBox *chkPulverizado = nullptr, *chkNA = nullptr;
    QLabel *lblAviso = nullptr, *lblTituloAviso = nullptr, *lblDica = nullptr;
    QPushButton *bbtnImprime = nullptr;

private:
    void montaMenu();
    void mostraPagina();
    QString m_empresa;
    QDate m_mes;
    QString m_titulo;
};

} // namespace qor
