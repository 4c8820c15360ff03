#pragma once
#include "framework/Global.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace qortest {

// Keeps the process-wide selection as it was before the test.
class SelecaoGuardada : public ::testing::Test {
protected:
    void SetUp() override { m_salvo = qor::Global(); }
    void TearDown() override { qor::Global() = m_salvo; }

    static void selecionaMes(const QDate &mes) { qor::Global().MesReferenciaSelecionado = mes; }

private:
    qor::EstadoGlobal m_salvo;
};

} // namespace qortest
