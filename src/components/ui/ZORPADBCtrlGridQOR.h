#pragma once
// The field-row grids of the quadro windows: one row of controls per record
// of a source query (one row per field in force, in the catalogue's order),
// saved by deleting and re-inserting the value row of each rewritten row.
//
// TZORPADBCtrlGridQORTipo1: a title and one number per row.
// TZORPADBCtrlGridQORTipo2: a check box per row (only changed rows are saved).
// TZORPADBCtrlGridQORTipo3: a title and two numbers.
// TZORPADBCtrlGridQORTipo4: a check box, a date and two texts.
// TZORPADBCtrlGridQORTipo5 / Tipo6: a check box and two / three numbers.
//
// A save is one transaction: when any row fails nothing of the save stays
// written and the grid says why.

#include "framework/CtrlGridQOR.h"
#include "framework/ui/ControleCadastro.h"
#include "platform/Database.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <functional>

class QLineEdit;

namespace qor {

class TZORPAFloatEdit;
class TZORPAEdit;
class TZORPADateEdit;

class TZORPADBCtrlGridQOR : public QScrollArea, public IControleCadastro {
    Q_OBJECT
    Q_INTERFACES(qor::IControleCadastro)
public:
    explicit TZORPADBCtrlGridQOR(QWidget *parent = nullptr);
    ~TZORPADBCtrlGridQOR() override;

    Tipo tipoControle() const override { return Tipo::GradeControles; }
    void habilitaEdicao(bool editable) override { SetEnableCtrls(editable); }

    // The three statements the window supplies (several grids may share them).
    void setParamSQLSource(db::Query *q) { m_source = q; }
    void setParamSQLInsert(db::Query *q) { m_insert = q; }
    void setParamSQLDelete(db::Query *q) { m_delete = q; }
    db::Query *ParamSQLSource() const { return m_source; }
    db::Query *ParamSQLInsert() const { return m_insert; }
    db::Query *ParamSQLDelete() const { return m_delete; }

    void setKeyField(const QString &k) { m_engine.setKeyField(k); }
    QString KeyField() const { return m_engine.keyField(); }
    void setKeyType(TKeyType t) { m_engine.setKeyType(t); }
    TKeyType KeyType() const { return m_engine.keyType(); }
    QString LabelField = QStringLiteral("cmpTitulo");
    QString EditField = QStringLiteral("vdrValor");
    QString FormatField = QStringLiteral("cmpFormatacao");

    bool EnableCtrls() const { return m_enableCtrls; }
    virtual void SetEnableCtrls(bool on);
    bool HasChanged() const { return m_hasChanged; }

    // Events.
    std::function<void(db::Query &)> BeforeInsert;
    std::function<void(TZORPADBCtrlGridQOR *)> OnChange;
    std::function<void(TZORPADBCtrlGridQOR *)> AfterLoad;
    std::function<void(QWidget *ctrl)> AfterEachLoad;

    // Operations the windows call.
    void AdicionaParametro(const QString &nome, const QVariant &valor, db::FieldType tipo);
    void Carrega();
    void Grava();
    void LimpaTudo();
    // Empties every row editor, marks the grid changed and fires OnChange.
    void NotificaAlteracao() { LimpaTudo(); }
    void RetornaChave(int row, QVariant &chave) const { chave = m_engine.RetornaChave(row); }
    void RetornaChaveTexto(int row, QString &texto) const { texto = m_engine.RetornaChaveTexto(row); }
    void RetornaNomeLinha(int row, QString &nome) const { nome = m_engine.RetornaNomeLinha(row); }
    QString RetornaNomeLinha(int row) const { return m_engine.RetornaNomeLinha(row); }
    void ControleAlterado(QObject *sender = nullptr);
    static void AtribuiParametro(db::Query &q, const QString &nome, db::FieldType tipo, const QVariant &valor)
    {
        CtrlGridQOREngine::AtribuiParametro(q, nome, tipo, valor);
    }

    int RowCount() const { return m_engine.rowCount(); }
    const QList<TParametros> &Parametros() const { return m_engine.Parametros(); }
    // Key of the row being loaded, saved or last clicked.
    QVariant ChaveAtual() const { return m_engine.ChaveAtual; }
    // The widget that holds the rows (children are placed on it).
    QWidget *conteudo() const { return m_conteudo; }

protected:
    virtual void AlocaLinhas(int count) { Q_UNUSED(count); }
    virtual void CriaLinha(int row, db::Query &source) { Q_UNUSED(row); Q_UNUSED(source); }
    virtual void LimpaValores() {}
    virtual void DestroiLinhas() {}
    // Sets the value parameters of the row's insert; returns false when the
    // row holds nothing to insert.
    virtual bool TemValor(int row) const { Q_UNUSED(row); return false; }
    virtual void GravaLinha(int row, db::Query &insert) { Q_UNUSED(row); Q_UNUSED(insert); }
    virtual bool LinhaAlterada(int row) const { Q_UNUSED(row); return true; }
    virtual void aposGravar() {}

    void resizeEvent(QResizeEvent *e) override;

    // Helpers for the variants.
    QLabel *criaTitulo(int row, db::Query &source, bool numberLabel);
    // Dots from a title to the control they lead to, following it when the
    // grid is resized.
    QLabel *criaPontilhado(int top, int left, QWidget *ate);
    // A control placed from the grid's right edge: rows are often built
    // before the window has its final width, so these follow the edge.
    void ancoraDireita(QWidget *w) { m_direita.append(w); }
    int larguraGrade() const;
    void setHasChanged(bool b) { m_hasChanged = b; }
    CtrlGridQOREngine &engine() { return m_engine; }
    const CtrlGridQOREngine &engine() const { return m_engine; }
    // The number in a number edit, refusing a text that is not one.
    static QVariant valorNumerico(const TZORPAFloatEdit *e, const QString &titulo);

    QWidget *m_conteudo = nullptr;
    int m_linhasAltura = 0;

private:
    CtrlGridQOREngine m_engine;
    QPointer<db::Query> m_source, m_insert, m_delete;
    QList<QPointer<QWidget>> m_direita;
    QList<QPair<QPointer<QLabel>, QPointer<QWidget>>> m_pontilhados;
    int m_larguraLinhas = 0;
    bool m_enableCtrls = true;
    bool m_hasChanged = false;
};

// ---------------------------------------------------------------------------
class TZORPADBCtrlGridQORTipo1 : public TZORPADBCtrlGridQOR {
    Q_OBJECT
public:
    explicit TZORPADBCtrlGridQORTipo1(QWidget *parent = nullptr);
    bool NumberLabel = false;
    QString ObrField = QStringLiteral("cmpObrigatorio");
    void SetEnableCtrls(bool on) override;

    TZORPAFloatEdit *edit(int row) const { return m_edits.value(row); }
    QLabel *titulo(int row) const { return m_titulos.value(row); }

protected:
    void AlocaLinhas(int count) override;
    void CriaLinha(int row, db::Query &source) override;
    void LimpaValores() override;
    void DestroiLinhas() override;
    bool TemValor(int row) const override;
    void GravaLinha(int row, db::Query &insert) override;

private:
    QList<QLabel *> m_titulos;
    QList<TZORPAFloatEdit *> m_edits;
    QList<QLabel *> m_pontos;
};

// ---------------------------------------------------------------------------
class TZORPADBCtrlGridQORTipo2 : public TZORPADBCtrlGridQOR {
    Q_OBJECT
public:
    explicit TZORPADBCtrlGridQORTipo2(QWidget *parent = nullptr);
    QString ChkField;
    // Row click, with the row's check box.
    std::function<void(QCheckBox *)> OnClick;
    int LinhaAtual = -1;

    void SetEnableCtrls(bool on) override;
    bool RetornaMarcado(int row) const;
    void RetornaTexto(int row, QString &texto) const;
    QString RetornaTexto(int row) const;
    void Marca(int row);
    void Desmarca(int row);
    QCheckBox *caixa(int row) const { return m_caixas.value(row); }

protected:
    void AlocaLinhas(int count) override;
    void CriaLinha(int row, db::Query &source) override;
    void LimpaValores() override;
    void DestroiLinhas() override;
    bool TemValor(int row) const override;
    void GravaLinha(int row, db::Query &insert) override;
    bool LinhaAlterada(int row) const override;
    void aposGravar() override;
    // Sets the value parameters of a checked row's insert (none here).
    virtual void PreencheInsercao(db::Query &insert, int row) { Q_UNUSED(insert); Q_UNUSED(row); }
    // The click of a row's box (the variants add their own steps).
    virtual void CliqueLinha(QCheckBox *box);
    void cliqueBase(QCheckBox *box);
    // Places the check box of a row with further controls: width of its caption.
    void ajustaCaixa(QCheckBox *box);

    QList<QCheckBox *> m_caixas;
    QList<bool> m_marcadoCarga;
};

// ---------------------------------------------------------------------------
class TZORPADBCtrlGridQORTipo3 : public TZORPADBCtrlGridQOR {
    Q_OBJECT
public:
    explicit TZORPADBCtrlGridQORTipo3(QWidget *parent = nullptr);
    bool NumberLabel = false;
    QString EditField2;
    void SetEnableCtrls(bool on) override;
    TZORPAFloatEdit *edit1(int row) const { return m_c1.value(row); }
    TZORPAFloatEdit *edit2(int row) const { return m_c2.value(row); }

protected:
    void AlocaLinhas(int count) override;
    void CriaLinha(int row, db::Query &source) override;
    void LimpaValores() override;
    void DestroiLinhas() override;
    bool TemValor(int row) const override;
    void GravaLinha(int row, db::Query &insert) override;

private:
    QList<QLabel *> m_titulos;
    QList<TZORPAFloatEdit *> m_c1, m_c2;
    QList<QLabel *> m_pontos;
};

// ---------------------------------------------------------------------------
class TZORPADBCtrlGridQORTipo4 : public TZORPADBCtrlGridQORTipo2 {
    Q_OBJECT
public:
    explicit TZORPADBCtrlGridQORTipo4(QWidget *parent = nullptr);
    QString EditField2;
    QString EditField3;
    // Exit handler given to every "c2_" edit (its tag is the row index).
    std::function<void(QWidget *)> OnExit;
    void SetEnableCtrls(bool on) override;
    TZORPADateEdit *data(int row) const { return m_c1.value(row); }
    TZORPAEdit *texto2(int row) const { return m_c2.value(row); }
    TZORPAEdit *texto3(int row) const { return m_c3.value(row); }

protected:
    void AlocaLinhas(int count) override;
    void CriaLinha(int row, db::Query &source) override;
    void LimpaValores() override;
    void DestroiLinhas() override;
    bool LinhaAlterada(int row) const override { Q_UNUSED(row); return true; }
    void PreencheInsercao(db::Query &insert, int row) override;
    void CliqueLinha(QCheckBox *box) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void travaLinha(int row);
    QList<TZORPADateEdit *> m_c1;
    QList<TZORPAEdit *> m_c2, m_c3;
    QList<QLabel *> m_pontos;
};

// ---------------------------------------------------------------------------
// Tipo5 (two numbers) and Tipo6 (three numbers) share their rows.
class TZORPADBCtrlGridQORNumeros : public TZORPADBCtrlGridQORTipo2 {
    Q_OBJECT
public:
    TZORPADBCtrlGridQORNumeros(int colunas, QWidget *parent);
    QString EditField2;
    void SetEnableCtrls(bool on) override;
    void RetornaTextoColuna2(int row, QString &texto) const;
    QString RetornaTextoColuna2(int row) const;
    TZORPAFloatEdit *edit(int row, int coluna) const;

protected:
    void AlocaLinhas(int count) override;
    void CriaLinha(int row, db::Query &source) override;
    void LimpaValores() override;
    void DestroiLinhas() override;
    bool LinhaAlterada(int row) const override { Q_UNUSED(row); return true; }
    void PreencheInsercao(db::Query &insert, int row) override;
    void CliqueLinha(QCheckBox *box) override;
    // Field of each value column, left to right.
    virtual QStringList camposValor() const;

    int m_colunas;
    QList<QList<TZORPAFloatEdit *>> m_edits; // per column, per row
    QList<QLabel *> m_pontos;
};

class TZORPADBCtrlGridQORTipo5 : public TZORPADBCtrlGridQORNumeros {
    Q_OBJECT
public:
    explicit TZORPADBCtrlGridQORTipo5(QWidget *parent = nullptr) : TZORPADBCtrlGridQORNumeros(2, parent) {}
};

class TZORPADBCtrlGridQORTipo6 : public TZORPADBCtrlGridQORNumeros {
    Q_OBJECT
public:
    explicit TZORPADBCtrlGridQORTipo6(QWidget *parent = nullptr) : TZORPADBCtrlGridQORNumeros(3, parent) {}
    QString EditField4;

protected:
    QStringList camposValor() const override { return {EditField, EditField2, EditField4}; }
};

} // namespace qor
