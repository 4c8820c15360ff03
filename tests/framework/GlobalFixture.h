#pragma once
#include "common/TestUtil.h"
#include "framework/Global.h"
#include "framework/Selecao.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

namespace qortest {

// Keeps the process-wide selection as it was before the test.
class SelecaoGuardada : public ::testing::Test {
protected:
    void SetUp() override { m_salvo = qor::selecao().estado(); }
    void TearDown() override { qor::selecao().define(m_salvo); }

    static void selecionaMes(const QDate &mes) { qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = mes; }); }

private:
    qor::EstadoSelecao m_salvo;
};

} // namespace qortest
