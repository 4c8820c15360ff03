#pragma once
// The register pieces the pages of the registration window share: a list
// frame over its own dataset, reloaded after every action, whose delete runs
// through the register's engine; and the base of the detail dialogs, which
// lays out its fields, numbers a new row and runs the register's checks
// before the navigator posts.

#include "framework/ui/NovoModelCad.h"
#include "registration/Registro.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;

namespace qor {

namespace cadastro { struct ItemLista; }

class RegistroPagina : public QObject {
    Q_OBJECT
public:
    struct Coluna {
        const char *campo;
        const char *titulo;
        int largura;
    };
    RegistroPagina(QWidget *pai, const cadastro::DescritorRegistro &d, const FormClassInfo &detalhe,
                   const QList<Coluna> &colunas, const QString &nome);

    TFrameFiltroCadastro *frame = nullptr;
    db::Query *dataset = nullptr;
    cadastro::DescritorRegistro descritor;

    // The delete of the row (an engine call in its own transaction); the
    // default deletes the one row by its number.
    std::function<void(db::Connection &, const QString &empresa, const QDate &mes, const QVariantMap &linha)> exclui;
    // Runs before insert (e.g. writes what the row hangs from).
    std::function<void()> antesIncluir;

    // Runs the action, then `recarga` also when the action fails.
    static void comRecarga(const std::function<void()> &acao, const std::function<void()> &recarga);

    void carrega(const QString &empresa, const QDate &mes);
    void recarrega() { carrega(m_empresa, m_mes); }
    void excluiAtual();

private:
    QString m_empresa;
    QDate m_mes;
};

class TfrmRegistroDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmRegistroDet(QWidget *parent = nullptr);

    void DBNavigatorQor1BeforeAction(NavigateBtn button) override;

    // The register the dialog numbers new rows of.
    virtual cadastro::DescritorRegistro descritor() const = 0;
    // The checks before a post; the failure names the field to focus.
    virtual cadastro::ErroCampo verifica(const QVariantMap &linha, bool inserindo);
    // Last writes into the row before the checks (radio groups, masks).
    virtual void completaLinha() {}

    bool editando() const;
    bool inserindo() const;
    QString empresa() const;
    QDate mes() const;

    // Fields laid out in rows of a grid: caption at the left, control at the right.
    QLineEdit *texto(const char *nome, const char *campo, const QString &titulo, int tamanho);
    QComboBox *combo(const char *nome, const char *campo, const QString &titulo, const QList<cadastro::ItemLista> &itens);
    QDateEdit *data(const char *nome, const char *campo, const QString &titulo);
    QCheckBox *caixa(const char *nome, const char *campo, const QString &titulo);
    QLineEdit *somenteLeitura(const char *nome, const QString &titulo);
    // An amount typed in the Brazilian notation: shown from the row, read
    // back before the checks (a text that is no number stops the post).
    QLineEdit *numero(const char *nome, const char *campo, const QString &titulo);
    void carregaNumeros();
    void linha(const QString &titulo, QWidget *w);
    static void preenche(QComboBox *c, const QList<cadastro::ItemLista> &itens);
    // Runs a control's handler, showing a failure instead of passing it on.
    static void executa(const std::function<void()> &fn);

protected:
    void FormShow() override;
    // Called on show and after every move while viewing.
    virtual void atualiza() {}
    QWidget *corpo = nullptr;
    QGridLayout *grade = nullptr;

private:
    QList<QComboBox *> m_combos;
    QList<QLineEdit *> m_numeros;
};

} // namespace qor
