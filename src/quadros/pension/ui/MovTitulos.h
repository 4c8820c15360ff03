#pragma once
// Capitalisation title movements per plan and start of validity: quadro 101
// "Q101 - Movimentos dos Títulos de Capitalização" (two field-row grids of
// the quadro window engine) and the older quadro 56 "Q56 - Movimento dos
// Títulos de Capitalização" (fixed edits, one row per start). Both choose the
// plan by process number and plan name and keep a list of starts; a new
// start is asked for in the dialog "Vigência". What was typed is stored
// under the start, plan, company and month it was loaded for before any of
// them changes, on "Validar" and on closing.

#include "framework/ui/FormQOR.h"
#include "quadros/pension/MovimentoTitulos.h"

#include <QDate>
#include <QList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace qor {

class PainelQuadroCampos;
class TZORPAFloatEdit;

// "Vigência": asks for a start of validity "mm/yyyy".
class TfrmDlgInicioVig : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmDlgInicioVig(QWidget *parent = nullptr);
    // The first day of the start typed, or an invalid date when cancelled.
    static QDate Pergunta();

    void btnOkClick();
    void btnCancelClick();
    bool aceito() const { return m_aceito; }

    QLineEdit *txtInicioVig = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void FormShow() override;

private:
    bool m_aceito = false;
    QDate m_inicio;
};

// The process, plan and start choosers both windows share.
class EscolhaInicioCapitalizacao : public QWidget {
    Q_OBJECT
public:
    explicit EscolhaInicioCapitalizacao(QWidget *parent = nullptr);
    // Re-reads the company's plans (keeping process and plan when still
    // there); false when the company has none.
    bool recarregaPlanos(const QString &empresa);
    // The first plan of the process chosen.
    void escolheProcesso();
    void escolhePlano();
    // The starts of the plan, keeping `manter` current when listed.
    void defineInicios(const QList<QDate> &inicios, const QDate &manter = QDate());
    // The start list with its two buttons, for the window's layout.
    QVBoxLayout *colunaInicios();
    int plano() const;   // -1 when none
    QDate inicio() const;

    QComboBox *cmbNumProc = nullptr;
    QComboBox *cmbNomePlano = nullptr;
    QLineEdit *txtPlano = nullptr;
    QLineEdit *txtNomeFantasia = nullptr;
    QLineEdit *txtPeriodo = nullptr;
    QTableWidget *grdVigencia = nullptr;
    QPushButton *btnInsInicVig = nullptr;
    QPushButton *btnRemInicVig = nullptr;

private:
    void mostraPlano();
};

class TfrmMovTitulosQ101 : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmMovTitulosQ101(QWidget *parent = nullptr);
    static TfrmMovTitulosQ101 *Abre();

    void DoChangeFilter() override;
    void CarregaValores();
    void GravaValores();
    void ApagaValores();
    void cmbNumProcClick();
    void cmbNomePlanoClick();
    void grdVigenciaCellClick();
    void btnInsInicVigClick();
    void btnRemInicVigClick();
    void btnDesfazClick();
    void btnValidarClick();

    EscolhaInicioCapitalizacao *escolha = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    PainelQuadroCampos *dbControle = nullptr;
    PainelQuadroCampos *dbListao = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnApaga = nullptr;
    QPushButton *btnDesfaz = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;
    bool event(QEvent *e) override;

private:
    void releInicios(const QDate &manter = QDate());
    void ajusta();
};

class TfrmMovTitulo : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmMovTitulo(QWidget *parent = nullptr);
    static TfrmMovTitulo *Abre();

    void DoChangeFilter() override;
    void cmbNumProcClick();
    void cmbNomePlanoClick();
    void grdVigenciaCellClick();
    void btnInsInicVigClick();
    void btnRemInicVigClick();
    void btnValidarClick();
    // The start of the list's row `linha` retyped in place ("mm/yyyy"): the
    // row moves to the new start with what was typed in it; a start that is
    // empty, no month or the plan's already is refused with its message.
    void RedigitaInicio(int linha, const QString &texto);
    // Stores the row shown when anything in it changed.
    void GravaAtual();

    EscolhaInicioCapitalizacao *escolha = nullptr;
    QGroupBox *grpDadosVigencia = nullptr;
    QList<TZORPAFloatEdit *> edits;   // in the order of ColunasMovTitulo()
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;
    bool event(QEvent *e) override;

private:
    void releLinhas(const QDate &manter = QDate());
    void mostraLinha();
    previdencia::MovimentoTitulo digitado() const;
    bool alterado() const;

    QList<previdencia::MovimentoTitulo> m_linhas;
    // The row shown and the keys it belongs to.
    int m_linha = -1;
    QString m_empresa;
    QDate m_mes;
    int m_plano = -1;
};

} // namespace qor
