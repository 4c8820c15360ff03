/*
 * Moves one column value between a widget and a QVariant, choosing the conversion from the
 * widget's concrete class through qobject_cast, and fills drop-down lists from key and name pairs.
 * An empty control reads back as a null QVariant, so the row map can tell a blank field from a
 * typed zero or empty text.
 */
#include "quadros/reinsurance/ui/CamposValor.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qor::resseguro {

void MostraValor(QWidget *controle, const QVariant &valor)
{
    // The number, date and CPF/CNPJ editors are tested before the generic QLineEdit branch, so
    // each one gets its own formatting even if that cast would also succeed. A null or empty value
    // blanks the number field instead of showing zero, and a control of any other class is left
    // untouched.
    if (auto *f = qobject_cast<TZORPAFloatEdit *>(controle))
        f->setText(valor.isNull() || valor.toString().isEmpty() ? QString() : FormataValorCasas(valor.toDouble(), f->DecimalPlaces()));
    else if (auto *d = qobject_cast<TZORPADateEditBase *>(controle))
        d->setDate(valor.toDate());
    else if (auto *k = qobject_cast<TZORPADBCPFCNPJ *>(controle))
        k->setText(FormataCPFCNPJ(valor.toString()));
    else if (auto *e = qobject_cast<QLineEdit *>(controle))
        e->setText(valor.toString());
    else if (auto *c = qobject_cast<QCheckBox *>(controle))
        c->setChecked(valor.toBool());
    else if (auto *cb = qobject_cast<QComboBox *>(controle))
        cb->setCurrentIndex(valor.isNull() ? -1 : cb->findData(valor));
    else if (auto *p = qobject_cast<QPlainTextEdit *>(controle))
        p->setPlainText(valor.toString());
}

QVariant LeValor(const QWidget *controle)
{
    // Text that is only spaces counts as empty, so a number field holding just spaces reads as
    // Null, not as zero.
    if (auto *f = qobject_cast<const TZORPAFloatEdit *>(controle))
        return f->text().trimmed().isEmpty() ? QVariant() : QVariant(TextoParaValor(f->text().trimmed()));
    if (auto *d = qobject_cast<const TZORPADateEditBase *>(controle))
        return d->Date().isValid() ? QVariant(d->Date()) : QVariant();
    if (auto *k = qobject_cast<const TZORPADBCPFCNPJ *>(controle))
        return k->numero().trimmed().isEmpty() ? QVariant() : QVariant(k->numero().trimmed());
    if (auto *e = qobject_cast<const QLineEdit *>(controle))
        return e->text().isEmpty() ? QVariant() : QVariant(e->text());
    // A check box always yields a bool and never Null.
    if (auto *c = qobject_cast<const QCheckBox *>(controle))
        return c->isChecked();
    if (auto *cb = qobject_cast<const QComboBox *>(controle))
        return cb->currentIndex() < 0 ? QVariant() : cb->currentData();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(controle))
        return p->toPlainText().isEmpty() ? QVariant() : QVariant(p->toPlainText());
    // A control of an unhandled class reads as Null.
    return {};
}

void PreencheOpcoes(QComboBox *cb, const QList<ItemMarcado> &itens)
{
    cb->clear();
    for (const ItemMarcado &i : itens)
        cb->addItem(i.nome, i.chave);
    // Adding the first item to an empty QComboBox selects it, so the index is reset to -1 to leave
    // no choice made.
    cb->setCurrentIndex(-1);
}

} // namespace qor::resseguro
