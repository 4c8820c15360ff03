#pragma once
// The new reference month dialog, in its two generations (before and from
// May 2014 of the month selected in the main window). The data page takes the
// month; when it directly follows the company's latest earlier month the copy
// page lets the user choose what is carried over.

#include "app/months/NovoMesOpcoes.h"
#include "framework/ui/FormQOR.h"

#include <QDate>
#include <QHash>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace qor::meses {

class TfrmNovoMesBase : public TFormQOR {
    Q_OBJECT
public:
    TfrmNovoMesBase(Geracao g, QWidget *parent = nullptr);

    Geracao geracao() const { return m_geracao; }

    // Company of the run; enables the copy group when the company has months.
    void Inicia(const QString &codigo, const QString &nome, const QString &cnpj);

    // "Criar": reads the month, finds the source month; creates the month
    // directly or shows the copy page. Raises EQorError for a bad month.
    void btnCriarClick();
    // "Copiar": creates the month with the chosen copies.
    void btnCopiarClick();
    void BtnTodosClick();
    void btnDesmarcaTodosClick();
    // A click of the user on a box.
    void caixaClicada(const QString &nome, bool marcada);

    QCheckBox *caixa(const QString &nome) const { return m_caixas.value(nome, nullptr); }
    QGroupBox *grupo(const QString &nome) const { return m_grupos.value(nome, nullptr); }
    const EstadosCaixas &estados() const { return m_estados; }
    QDate novoMes() const { return m_novoMes; }
    QDate mesOrigem() const { return m_mesOrigem; }
    bool copiar() const { return m_copiar; }
    bool criado() const { return m_criado; }
    bool paginaCopia() const;

    QStackedWidget *pgcPaginas = nullptr;
    QWidget *pgData = nullptr;
    QWidget *pgCheck = nullptr;
    QLineEdit *txtMesAno = nullptr;
    QPushButton *btnCriar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QGroupBox *pnlCopiar = nullptr;
    QPushButton *btnCopiar = nullptr;
    QPushButton *btnNaoCopiar = nullptr;
    QPushButton *BtnTodos = nullptr;
    QPushButton *btnDesmarcaTodos = nullptr;

protected:
    // Shows the dialog for the company and returns the month created (as
    // Executa of both classes does).
    static bool executa(TfrmNovoMesBase *f, const QString &codigo, const QString &nome, const QString &cnpj);

    void FormShow() override;
    void FormClose(CloseAction &action) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montaPaginaCopia();
    void mostraPaginaDados();
    void mostraPaginaCopia();
    void atualizaCaixas();
    void validaMes();
    bool criaMes();
    // Month most recently created by this dialog class since the start.
    QDate &ultimoMesCriado();

    Geracao m_geracao;
    QString m_codigo;
    QString m_nome;
    QString m_cnpj;
    QDate m_novoMes;
    QDate m_mesOrigem;
    bool m_copiar = false;
    bool m_criado = false;
    int m_mercadoContratos = 0;
    EstadosCaixas m_estados;
    QHash<QString, QCheckBox *> m_caixas;
    QHash<QString, QGroupBox *> m_grupos;
};

// Generation 1: "Novo Mês de Referência".
class TfrmNovoMes : public TfrmNovoMesBase {
    Q_OBJECT
public:
    explicit TfrmNovoMes(QWidget *parent = nullptr);
    // True when a month was created; `mes` is the month most recently created
    // by this dialog since the program started (invalid before the first).
    static bool Executa(const QString &codigo, const QString &nome, QDate &mes, const QString &cnpj);
    static QDate UltimoMes();
};

// Generation 2.
class TfrmNovoMes2 : public TfrmNovoMesBase {
    Q_OBJECT
public:
    explicit TfrmNovoMes2(QWidget *parent = nullptr);
    static bool Executa(const QString &codigo, const QString &nome, QDate &mes, const QString &cnpj);
    static QDate UltimoMes();
};

} // namespace qor::meses
