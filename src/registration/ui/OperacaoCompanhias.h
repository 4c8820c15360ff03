#pragma once
// "Operação com Companhias" and "Operação com Fundos": the companies and the
// investment funds the company operates with in the month, each a pair of
// lists (available at the left, chosen at the right) moved by ">" and "<" or
// a double click. A move is written at once; removing an entry with data of
// the month asks first and deletes that data with it.

#include "framework/ui/FormQOR.h"
#include "registration/OperacaoCompanhias.h"

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace qor {

// Two lists and the buttons between them; what a move does is the owner's.
class ListaDupla : public QWidget {
    Q_OBJECT
public:
    ListaDupla(const QString &tituloDisponiveis, const QString &tituloSelecionados, QWidget *parent = nullptr);

    QListWidget *lbxDisponiveis = nullptr, *lbxSelecionadas = nullptr;
    QToolButton *btnAdd = nullptr, *btnRemove = nullptr;

    // Called with the chosen lines (their data); `incluir` for ">".
    std::function<void(const QList<QListWidgetItem *> &itens, bool incluir)> move;

    void btnAddClick();
    void btnRemoveClick();
    // Widens the horizontal scroll to the widest line.
    static void AjustaLarguraLista(QListWidget *l);
};

// The companies of a month in their two lists with the colour legend, as
// the companies window and the page of the older registration window show
// them; a move is written at once and the lists are read again.
class PaginaCompanhias : public QWidget {
    Q_OBJECT
public:
    PaginaCompanhias(cadastro::LocalCompanhias local, QWidget *parent = nullptr);

    void carrega(const QString &empresa, const QDate &mes, int mercado);

    ListaDupla *listas = nullptr;
    QLabel *lblSeguradoras = nullptr, *lblResseguradoras = nullptr, *lblEAPP = nullptr;

private:
    void move(const QList<QListWidgetItem *> &itens, bool incluir);
    cadastro::LocalCompanhias m_local;
    QString m_empresa;
    QDate m_mes;
    int m_mercado = 0;
};

class TFrmOperacaoCompanhias : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TFrmOperacaoCompanhias(QWidget *parent = nullptr);
    static TFrmOperacaoCompanhias *Abre();

    void DoChangeFilter() override;
    void CarregaListasCompanhias();

    PaginaCompanhias *pagina = nullptr;
    ListaDupla *listas = nullptr;
    QLabel *lblSeguradoras = nullptr, *lblResseguradoras = nullptr, *lblEAPP = nullptr;
    QPushButton *btnValidar = nullptr, *btnSair = nullptr;
};

class TfrmOperacaoFundos : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmOperacaoFundos(QWidget *parent = nullptr);
    // EQorError "Não há Planos com Fundos de Investimentos cadastrados" when
    // the company has no fund in force in the month.
    static TfrmOperacaoFundos *Abre();

    void DoChangeFilter() override;
    void CarregaListasFundos();

    ListaDupla *listas = nullptr;
    QPushButton *btnValidar = nullptr, *btnSair = nullptr;

private:
    void move(const QList<QListWidgetItem *> &itens, bool incluir);
};

} // namespace qor
