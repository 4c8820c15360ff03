#pragma once
// The register pattern: a list window (TfrmNovoModelCad) holding the list
// frame and the list query, and a modal detail dialog
// (TfrmNovoModelCadDetalhe) bound at run time to the list's dataset, editable
// while the dataset inserts or edits and read-only otherwise.

#include "framework/ui/FormQOR.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "platform/Database.h"

#include <QPointer>

class QFrame;
class QToolButton;

namespace qor {

class TDBNavigatorQor;
enum class NavigateBtn;

// ---------------------------------------------------------------------------
// List window
// ---------------------------------------------------------------------------
class TfrmNovoModelCad : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmNovoModelCad(QWidget *parent = nullptr);
    ~TfrmNovoModelCad() override;

    TFrameFiltroCadastro *fraFiltroCadastro = nullptr;
    QToolButton *btnSair = nullptr;
    // The list query, on the main connection.
    db::Query *sqlCadastro = nullptr;

    // Handlers bound to the frame's buttons; descendants override them and
    // call these first or last.
    virtual void fraFiltroCadastrobtnInsereClick();
    virtual void fraFiltroCadastrobtnEditaClick();
    virtual void fraFiltroCadastrobtnVisualizaClick();
    virtual void fraFiltroCadastrobtnDeletaClick();
    virtual void btnSairClick();
    virtual void btnValidarClick();

protected:
    // Configures the frame (called once the window is built).
    virtual void FormQORMDICreate();
    void FormClose(CloseAction &action) override;
    void Loaded() override;
    void resizeEvent(QResizeEvent *e) override;
};

// ---------------------------------------------------------------------------
// Detail dialog
// ---------------------------------------------------------------------------
class TfrmNovoModelCadDetalhe : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmNovoModelCadDetalhe(QWidget *parent = nullptr);
    ~TfrmNovoModelCadDetalhe() override;

    // Creates the dialog of class `classe`, binds it to the dataset, sets its
    // editability by the dataset's state, shows it modally and frees it.
    // `ref` (and `frameRef`, when given) hold the dialog meanwhile.
    static void Executa(db::Query *dataset, const FormClassInfo &classe, TfrmNovoModelCadDetalhe *&ref,
                        QPointer<TfrmNovoModelCadDetalhe> *frameRef = nullptr);

    // The dataset the dialog shows (DataSource1's dataset).
    void setDataSource1(db::Query *q);
    db::Query *DataSource1() const { return m_dataset; }

    // Sets the navigator's buttons and the state of every control.
    static void HabilitaEdicao(bool editable, TfrmNovoModelCadDetalhe *dialog);
    // Runs the date and CPF/CNPJ checks of the controls inside `control`;
    // throws to stop a post (EAbortNavegacao for a silent stop).
    static void ValidaControles(QWidget *control);
    // Runs before each navigator action: Cancel closes the dialog; Post
    // checks the controls and brings the typed values to the row.
    virtual void DBNavigatorQor1BeforeAction(NavigateBtn button);
    virtual void btnSairClick();

    // Binds a plain control to a field of the dataset: the control shows the
    // current row's value and gives its value back to the row before a post.
    void VinculaCampo(QWidget *control, const QString &fieldName);
    // Shows the current row's values in the bound controls.
    void CarregaCampos();
    // Only the controls of one field (all when empty).
    void CarregaCampos(const QString &soCampo);
    // Writes the bound controls' values into the row being inserted or edited.
    void GravaCampos();

    QFrame *Bevel1 = nullptr;
    TDBNavigatorQor *DBNavigatorQor1 = nullptr;
    QToolButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;
    CloseAction defaultCloseAction() const override { return CloseAction::Free; }
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Vinculo {
        QPointer<QWidget> control;
        QString field;
    };
    QList<Vinculo> m_vinculos;
    QPointer<db::Query> m_dataset;
    QList<QMetaObject::Connection> m_links;
    bool m_carregando = false;
};

} // namespace qor
