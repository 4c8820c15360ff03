#pragma once
// Data-aware edits: the plain edit bound to a dataset field, the date edit
// that checks the typed date on exit, and the CPF/CNPJ edit that switches its
// mask by kind and checks the check digits on exit.

#include "components/ui/ZORPAEdits.h"
#include "platform/Database.h"

#include <QLineEdit>
#include <QPointer>

namespace qor {

// Plain data-aware edit: shows the field of the dataset's current row and
// writes what the user typed back (putting the dataset in edit state).
class TZORPADBEdit : public QLineEdit, public IControleCadastro {
    Q_OBJECT
    Q_INTERFACES(qor::IControleCadastro)
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
public:
    explicit TZORPADBEdit(QWidget *parent = nullptr);

    Tipo tipoControle() const override { return Tipo::EdicaoDados; }
    void defineFonteDados(db::Query *q) override { setDataset(q); }
    void gravaDigitado() override
    {
        if (!isReadOnly())
            updateRecord();
    }

    void setDataset(db::Query *q);
    db::Query *dataset() const { return m_dataset; }
    QString DataField() const { return m_field; }
    void setDataField(const QString &f);
    // The bound field, nullptr when the dataset is closed or has no such field.
    db::Field *field() const;

    // Reads the field into the edit.
    virtual void loadFromField();
    // Writes the edit's text into the field when it changed.
    void updateRecord();

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // Text of the field as the edit shows it.
    virtual QString fieldText() const;
    // Value written for the edit's text.
    virtual QVariant textValue() const;
    // The data source's state changed (after the edit reloaded).
    virtual void datasetStateChanged() {}
    bool m_typed = false;

private:
    QPointer<db::Query> m_dataset;
    QString m_field;
    bool m_loading = false;
};

enum class TPFPJMode { mCPF = 0, mCNPJ = 1, mBoth = 2 };

// The letters and digits of a masked text, without the mask's literals.
QString SemLiterais(const QString &s);

class TZORPADBCPFCNPJ : public TZORPADBEdit {
    Q_OBJECT
public:
    explicit TZORPADBCPFCNPJ(QWidget *parent = nullptr);

    Tipo tipoControle() const override { return Tipo::CpfCnpj; }
    // An invalid number raises the edit's message.
    void validaAntesDeGravar() override { ValidaNumero(); }

    TPFPJMode Mode() const { return m_mode; }
    void SetMode(TPFPJMode m);
    // "CPF", "CNPJ" or "CPF/CNPJ".
    QString kindLabel() const { return m_kind; }
    // The number without the mask's literals.
    QString numero() const;

    // Puts the mask of the kind on the field and the edit.
    void AplicaMascara();
    // False for an empty edit; true for a number that passes its check;
    // otherwise raises qor::Exception "<kind> inválido.".
    bool ValidaNumero();

    static bool ValidaCPF(const QString &text);
    static bool ValidaCNPJ(const QString &text);

protected:
    void focusOutEvent(QFocusEvent *e) override;
    QString fieldText() const override;
    QVariant textValue() const override;
    void datasetStateChanged() override { AplicaMascara(); }
    void loadFromField() override;

private:
    void aplicaMascaraPara(const QString &numero);
    TPFPJMode m_mode = TPFPJMode::mCPF;
    QString m_kind = QStringLiteral("CPF");
};

// Data-aware date edit; check on exit always on. A date accepted on exit is
// written to the field (keeping its time of day), a blank edit writes Null; a
// text that is no date leaves the stored value as it was.
class TZORPADBDateEdit : public TZORPADateEditBase, public IControleCadastro {
    Q_OBJECT
    Q_INTERFACES(qor::IControleCadastro)
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
public:
    explicit TZORPADBDateEdit(QWidget *parent = nullptr);

    Tipo tipoControle() const override { return Tipo::DataDados; }
    void defineFonteDados(db::Query *q) override { setDataset(q); }
    // An invalid date stops the post silently: the edit shows its own message.
    void validaAntesDeGravar() override;

    void setDataset(db::Query *q);
    db::Query *dataset() const { return m_dataset; }
    QString DataField() const { return m_field; }
    void setDataField(const QString &f);
    db::Field *field() const;
    void loadFromField();
    // The typed text not yet accepted (for the checks before a post).
    bool hasPendingText() const { return m_pending; }

protected:
    void afterExitCheck(bool ok) override;

private:
    QPointer<db::Query> m_dataset;
    QString m_field;
    bool m_pending = false;
    bool m_loading = false;
};

} // namespace qor
