#pragma once
// What the plan registers (PGBL and VGBL families, traditional and
// individual-life, capitalisation) share: the list window that re-reads the
// company's plans of its kinds after every change, re-reads after a dialog
// and deletes a plan with its rows of every month; and the plan dialog's
// controls bound to the row, the enabling of a control, and the post that
// numbers a new plan, refuses a duplicate and writes the row with what goes
// with it in one transaction.

#include "framework/ui/NovoModelCad.h"
#include "quadros/pension/Planos.h"

#include <functional>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QWidget;

namespace qor {

class TZORPADBEdit;
class TZORPAFloatEdit;

class TfrmCadPlanosLista : public TfrmNovoModelCad {
    Q_OBJECT
public:
    struct Coluna {
        const char *campo;
        const char *titulo;
        int largura;
    };
    // `insere` and `altera` write the plan row of the list query.
    TfrmCadPlanosLista(previdencia::CascataPlano cascata, const QString &insere, const QString &altera,
                       std::initializer_list<Coluna> colunas, QWidget *parent = nullptr);

    void DoChangeFilter() override;
    void fraFiltroCadastrobtnInsereClick() override;
    void fraFiltroCadastrobtnEditaClick() override;
    void fraFiltroCadastrobtnVisualizaClick() override;
    void fraFiltroCadastrobtnDeletaClick() override;

protected:
    // False when the window may not list for the selection (it closes itself).
    virtual bool podeListar() { return true; }
    // The list statement and its parameters for the selection.
    virtual QString sqlLista() const = 0;
    virtual void parametrosLista(db::Query &q) const = 0;
    // The quadro whose required fields are marked on the list query.
    virtual int quadroObrigatorios() const = 0;
    virtual QString mensagemExclusao() const;
    // Runs before a dialog opens on the list's row.
    virtual void antesDoDetalhe() {}

private:
    previdencia::CascataPlano m_cascata;
};

class TfrmCadPlanoDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPlanoDet(QWidget *parent = nullptr);

protected:
    bool inserindo() const;
    bool editando() const;
    QVariant valor(const QString &campo) const;
    // Writes a field of the row being inserted or edited and shows it.
    void define(const QString &campo, const QVariant &v);
    // Enabled and white, or disabled, read-only and grey.
    static void habilita(QWidget *w, bool sim);

    // Controls bound to a field of the row. A pick in a box reaches the row
    // at once, so that a later re-read of the row shows it.
    QComboBox *comboCampo(QWidget *pai, const char *nome, const char *campo, const QList<previdencia::Opcao> &itens);
    TZORPADBEdit *textoCampo(QWidget *pai, const char *nome, const char *campo, int tamanho);
    TZORPAFloatEdit *numeroCampo(QWidget *pai, const char *nome, const char *campo);
    QCheckBox *marcaCampo(QWidget *pai, const char *nome, const char *campo, const QString &rotulo);
    // A whole number: anything else typed is refused at the post.
    TZORPADBEdit *inteiroCampo(QWidget *pai, const char *nome, const char *campo, const QString &titulo);
    // The plan code: shown, never typed.
    TZORPADBEdit *codigoCampo(QWidget *pai);
    // Refuses the post when a whole-number edit holds anything else.
    void confereInteiros();

    // Focus, error box, silent stop of the post.
    [[noreturn]] static void recusa(QWidget *foco, const QString &mensagem);

    // The end of a checked post: a new plan takes the company's next code
    // (read now), `duplicado` (given the code to leave out, -1 when
    // inserting) refuses with `mensagemDuplicado` on `focoDuplicado`, then
    // the row and `junto` are written in one transaction and the dialog
    // closes. Never returns (the navigator's own post is replaced).
    [[noreturn]] void gravaPlano(const std::function<bool(db::Connection &, const QString &, int)> &duplicado,
                                 QWidget *focoDuplicado, const QString &mensagemDuplicado,
                                 const std::function<void(db::Connection &, const QString &, int)> &junto = {});

private:
    QList<QPair<TZORPADBEdit *, QString>> m_inteiros;
};

} // namespace qor
