#pragma once
// The quadro pick list (TfraListaQuadros) and the validation options dialog
// "Configuração da Validação" (TfrmConfigValidacao) that every Validar button
// opens with its window's quadros checked.

#include "framework/PickList.h"
#include "framework/ui/FormQOR.h"

#include <QCheckBox>
#include <QWidget>

#include <functional>

class QPushButton;
class QScrollArea;

namespace qor {

namespace db { class Connection; }

// A check box that, when it allows the grey state, goes unchecked -> checked
// -> grey -> unchecked on clicks.
class TCaixaQuadro : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
protected:
    void nextCheckState() override;
};

class TfraListaQuadros : public QWidget {
    Q_OBJECT
public:
    explicit TfraListaQuadros(QWidget *parent = nullptr);

    // Width in pixels of a caption; without it every caption counts as half
    // the width of pnlQuadros.
    std::function<int(const QString &texto)> OnLarguraTexto;
    QString chkHelpText;
    QString chkSCaption;
    // After every change of a check box.
    std::function<void(QCheckBox *)> OnChkClick;
    // Keep out the quadros marked not for reports.
    bool Relatorio = false;

    // The connection the list is read from (default: the main connection).
    void setConnection(db::Connection *c) { m_con = c; }

    // Builds the check boxes; ids in the list start checked, an empty list
    // checks every box. Reads the quadros from the database.
    void MontaLista(const QString &lista);
    // Builds the boxes from quadros already read (the database-free part).
    void MontaListaDe(const QList<RegistroQuadro> &registros, const QString &lista);

    // Ids of the checked boxes that carry one, in creation order, joined ", ".
    QString RetornaSelecionados() const;
    void MarcaTodos(bool marca);
    bool TodosMarcados() const;

    QScrollArea *pnlQuadros = nullptr;
    const QList<TCaixaQuadro *> &caixas() const { return m_caixas; }
    const QList<TPai> &pais() const { return m_pais; }
    // The box of a quadro id, or nullptr.
    TCaixaQuadro *caixaDoQuadro(int quaId) const;

private:
    void ChkClick(TCaixaQuadro *box);

    db::Connection *m_con = nullptr;
    QWidget *m_conteudo = nullptr;
    QList<TPai> m_pais;
    QList<TCaixaQuadro *> m_caixas;     // each parent followed by its children
    QStringList m_ids;                  // quadro id of each box ("" for groups)
    QList<int> m_paiDaCaixa;            // index of the parent of each box
    QList<QList<TCaixaQuadro *>> m_filhosDoPai;
    QList<TCaixaQuadro *> m_caixaDoPai;
    bool m_propagando = false;
};

class TfrmConfigValidacao : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmConfigValidacao(QWidget *parent = nullptr);

    // Runs the dialog with the caller's quadros checked and, on Aceitar,
    // hands the choice to the registered validator.
    static void Executa(const QString &lista);

    // What Aceitar hands on: empty when every box is checked.
    QString QuadrosSelecionados;

    TfraListaQuadros *fraListaQuadros1 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *BtnTodos = nullptr;
    QPushButton *btnDesmarcaTodos = nullptr;

    void btnOkClick();

private:
    void chkClick(QCheckBox *box);
};

} // namespace qor
