#pragma once
// The list frame of a register: a grid over the register's dataset with the
// buttons insert, delete, edit, view and "&Validar". Insert, edit and view go
// through the register's modal detail dialog; a delete asks first and runs,
// with everything it cascades to, in one transaction.

#include "framework/ui/FormQOR.h"
#include "platform/Database.h"

#include <QFrame>
#include <QPointer>

class QToolButton;
class QPushButton;

namespace qor {

class TZORPADBGrid;
class TfrmNovoModelCadDetalhe;

class TFrameFiltroCadastro : public QWidget {
    Q_OBJECT
public:
    explicit TFrameFiltroCadastro(QWidget *parent = nullptr);

    // The data source's dataset (dtsCadastro).
    void setDataset(db::Query *q);
    db::Query *dataset() const { return m_dataset; }

    // Detail dialog to open (a descendant of TfrmNovoModelCadDetalhe).
    FormClassInfo ClasseDetalhe;
    template <class T>
    void setClasseDetalhe() { ClasseDetalhe = formClassInfo<T>(); }
    // The open dialog while it is shown.
    QPointer<TfrmNovoModelCadDetalhe> FormDetalhe;
    // Quadro ids handed to the validation options by "&Validar".
    QString QuadrosValidacao;
    // Question asked before a delete; "SIM" deletes without asking; empty
    // becomes "Confirma a exclusão do registro ?" at the first delete.
    QString MensagemExclusao;
    // Statement that deletes instead of the dataset (the owner re-reads the
    // list afterwards). Values go in ParametrosExclusao, bound, never pasted.
    QString SQLExclusao;
    // Statements run before SQLExclusao, in order, for the dependent rows.
    QStringList SQLExclusaoCascata;
    db::ParamList ParametrosExclusao;

    // The four register buttons and the validate button.
    virtual void btnInsereClick();
    virtual void btnDeletaClick();
    virtual void btnEditaClick();
    virtual void btnVisualizaClick();
    virtual void grdCadastroDblClick();
    virtual void SpeedButton1Click();
    // Nothing in the base frame.
    virtual void ConfiguraFrame(bool isTrelvik) { Q_UNUSED(isTrelvik); }

    // Runs a button's handler, showing any failure to the user (what a click does).
    void executaComando(const std::function<void()> &acao);

    QFrame *Bevel1 = nullptr;
    QToolButton *btnInsere = nullptr;
    QToolButton *btnDeleta = nullptr;
    QToolButton *btnEdita = nullptr;
    QToolButton *btnVisualiza = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    TZORPADBGrid *grdCadastro = nullptr;

    static QString MensagemExclusaoPadrao() { return QStringLiteral("Confirma a exclusão do registro ?"); }

    // The handlers the buttons run (owners rebind them to their own, which
    // call the frame's).
    std::function<void()> onInsere, onDeleta, onEdita, onVisualiza, onValidar;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void cancelaPendente();
    QPointer<db::Query> m_dataset;
};

} // namespace qor
