#pragma once
// The page "Empresa" of the older registration window: the company's or the
// holding's chart of organisational units, edited through the tree's popup
// menu ("Inserir...", "Editar...", "Excluir...") and printed by "&Imprimir".
// Every change is written at once.

#include "framework/ui/FormQOR.h"
#include "registration/Organogramas.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace qor {

// "Nova Unidade" / "Editar Unidade": the code (upper case, 30) and the
// description (210).
class TfrmUnidadeOrganograma : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmUnidadeOrganograma(bool edicao, QWidget *parent = nullptr);
    QLineEdit *edtSigla = nullptr;
    QPlainTextEdit *memDescricao = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;
};

class PaginaOrganograma : public QWidget {
    Q_OBJECT
public:
    explicit PaginaOrganograma(QWidget *parent = nullptr);

    void carrega(cadastro::TipoOrganogramaUnidades tipo, const QString &empresa, const QDate &mes, const QString &titulo);
    void seleciona(int indice);
    void Inserir1Click();
    void Editar1Click();
    void Excluir1Click();
    void btnImprimirClick();

    cadastro::TipoOrganogramaUnidades tipo = cadastro::TipoOrganogramaUnidades::Empresa;
    QList<cadastro::NoOrganograma> nos;
    int IndiceSelecionado = 0;
    int TemRelacoes = 0;

    QTreeWidget *tvOrganograma = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Inserir1 = nullptr, *Editar1 = nullptr, *Excluir1 = nullptr;
    QPushButton *btnImprimir = nullptr;
    QLabel *lblDica = nullptr;

private:
    void monta();
    void MontaPopup();
    // Runs the unit dialog; false when it was cancelled.
    bool ObterNome(bool edicao, QString &sigla, QString &descricao);
    QString m_empresa;
    QDate m_mes;
    QString m_titulo;
};

} // namespace qor
