#pragma once
// Offscreen helpers of the asset position dialogs: find the open dialog, fill
// and post it when it runs modally, type into its edits, pick from its lists.

#include "common/Janelas.h"
#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/ui/DBNavigatorQor.h"

#include <QApplication>
#include <QComboBox>
#include <functional>
#include <gtest/gtest.h>

namespace ativostest {

using namespace qor;

using qortest::dialogoAberto;
using qortest::noDialogo;

// What leaving a data edit does: the typed text reaches the row.
inline void digita(TZORPADBEdit *e, const QString &texto)
{
    e->setText(texto);
    e->updateRecord();
}
inline void digita(TZORPADBDateEdit *e, const QString &texto)
{
    e->setText(texto);
    ValidateDateOnExit(e);
}

inline void escolhe(QComboBox *c, const QVariant &chave)
{
    int i = -1;
    for (int k = 0; k < c->count(); ++k)
        if (c->itemData(k).toString() == chave.toString())
            i = k;
    ASSERT_GE(i, 0) << c->objectName().toStdString() << " " << chave.toString().toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

} // namespace ativostest
