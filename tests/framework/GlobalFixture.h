#pragma once
#include "common/TestUtil.h"
#include "framework/Global.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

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
