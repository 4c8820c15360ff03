/*
 * Shared fixture for the asset tests, giving each test the same database and selection. SetUp
 * copies the fixture database, loads kCatalogo through the copy's connection, points the global
 * selection and the test context at company 11001 with the quadros list, then fills the context's
 * editable fields from the copy. The copy must come first because sql and seleciona both use
 * base.con. TearDown closes the forms and runs their deferred deletes while the connection still
 * exists, then clears the selection's pointer to it before base is destroyed.
 */
#pragma once
// A private copy of the fixture database opened as the main connection, the
// pension company 11001 in 01/2024 selected with the asset quadros in force,
// and a small asset catalogue: groups 0, 2 and 3; bond kinds 1001 (fund
// quota) and 1002, 1003 out of force since 2020; share kinds 2038 (VaR) and
// 2040 (fund); real-estate kinds 3018 and 3020; other kinds 4405 (VaR, fund)
// and 4500; two shares, one ending in the month; negotiation types 1 to 4
// and marking types 1 to 3; federation units.

#include "common/BaseDados.h"
#include "common/Tabelas.h"
#include "framework/Selecao.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/QorContext.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace ativostest {

// In bemFundo, -1 marks a fund kind, which matches EhFundo for 4405. Kind 9000 is linked to no
// group. Group 0 holds every other kind, while groups 2 and 3 hold only one or two. UF 'GB' went
// out of force in 1975.
inline const char *kCatalogo =
    "INSERT INTO Grupos (grpCodigo, grpNome) VALUES ('0', 'Grupo Geral'), ('2', 'Grupo Dois'), ('3', 'Grupo Três');\n"
    "INSERT INTO TiposBens (bemCodigo, bemNome, bemIndicador, bemFundo, bemInicioVigencia, bemFimVigencia, bemTabela) VALUES "
    "('1001', 'Quotas de fundo de títulos', 'T', -1, '2000-01-01', '2999-12-01', 'BENSVINCULADOS'), "
    "('1002', 'Letras do Tesouro', 'T', 0, '2000-01-01', '2999-12-01', 'BENSVINCULADOS'), "
    "('1003', 'Título extinto', 'T', 0, '2000-01-01', '2020-12-01', 'BENSVINCULADOS'), "
    "('2038', 'Ações de companhia aberta', 'A', 0, '2000-01-01', '2999-12-01', 'BENSVINCULADOS'), "
    "('2040', 'Quotas de fundo de ações', 'A', -1, '2000-01-01', '2999-12-01', 'BENSVINCULADOS'), "
    "('3018', 'Imóveis urbanos', 'I', 0, '2000-01-01', '2999-12-01', 'BENSVINCULADOS'), "
    "('3020', 'Imóveis rurais', 'I', 0, '2000-01-01', '2999-12-01', 'BENSVINCULADOS'), "
    "('4405', 'Quotas de fundo multimercado', 'O', -1, '2000-01-01', '2999-12-01', 'BENSVINCULADOS'), "
    "('4500', 'Debêntures', 'O', 0, '2000-01-01', '2999-12-01', 'BENSVINCULADOS'), "
    "('9000', 'Saldo de caixa', 'S', 0, '2000-01-01', '2999-12-01', 'BENSVINCULADOS');\n"
    "INSERT INTO GruposBens (grpCodigo, bemCodigo) VALUES ('0', '1001'), ('0', '1002'), ('0', '1003'), ('0', '2038'), "
    "('0', '2040'), ('0', '3018'), ('0', '3020'), ('0', '4405'), ('0', '4500'), ('2', '1002'), ('3', '1001'), ('2', '2038');\n"
    "INSERT INTO Acoes (acCodigo, acNomeFantasia, acEspPapel, acDataInicio, acDataFim) VALUES "
    "('ALFA3', 'ALFA', 'ON', '2000-01-01', NULL), ('BETA4', 'BETA', 'PN', '2000-01-01', '2024-01-01');\n"
    "INSERT INTO tiponegociacao (TpnID, TpnDescricao) VALUES (1, 'Para negociação'), (2, 'Disponível para venda'), "
    "(3, 'Mantido até o vencimento'), (4, 'Sem tipo');\n"
    "INSERT INTO tipomarcacao (TpmID, TpmDescricao) VALUES (1, 'Marcação a mercado'), (2, 'Curva do papel'), (3, 'Sem marcação');\n"
    "INSERT INTO UFs (ufSigla, ufInicioVigencia, ufFimVigencia) VALUES ('RJ', '1900-01-01', '2999-12-01'), "
    "('SP', '1900-01-01', '2999-12-01'), ('GB', '1900-01-01', '1975-03-01');\n";

class Base : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.copia(qortest::fixtureDb(), QStringLiteral("QOR.MDB")));
        sql(QString::fromUtf8(kCatalogo));
        // The company is selected in January 2024, the default month, with the quadros listed
        // below in force.
        seleciona(QStringLiteral("11001"), quadros);
        // The fields in force, from the shipped catalogue, as the shell lists them.
        QStringList campos;
        // Each entry is "field=table" for a catalogue field whose validity covers 2024-01-01, and
        // DISTINCT keeps a field once even when several validity rows match.
        for (const QString &l : linhas(QStringLiteral("SELECT DISTINCT b.cmpNome || '=' || b.tabNome FROM bib_DefCampos b INNER JOIN "
                                                      "VigenciaCampos v ON b.cmpID = v.cmpID WHERE v.vgcInicioVigencia <= '2024-01-01' "
                                                      "AND v.vgcFimVigencia >= '2024-01-01'")))
            campos << l;
        ctx.setCamposEditaveis(campos);
    }
    void TearDown() override
    {
        // Forms are closed and their pending deletes are run now, while the connection they may
        // use is still open.
        qor::CloseAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The global selection outlives this fixture, so its pointer to base's connection is
        // cleared before base is destroyed.
        qor::selecao().altera([](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
    }
    // The selection and the test context are given the same quadros list, so code reading either
    // sees the same quadros. The market is always set from code 1, whatever company is passed.
    void seleciona(const QString &empresa, const QStringList &vigentes, const QDate &mes = QDate(2024, 1, 1), bool especial = false)
    {
        qor::selecao().altera([&](qor::EstadoSelecao &g) {
            g.ConexaoPrincipal = base.con.get();
            g.EmpresaSelecionada = empresa;
            g.MesReferenciaSelecionado = mes;
            g.MercadoEmpresa = qor::mercadoDoCodigo(1);
            g.ListaQuadrosVigentes = vigentes;
            g.EmpresaEspecial = especial;
        });
        ctx.setQuadrosVigentes(vigentes);
    }
    void sql(const QString &texto) { qortest::rodaSql(*base.con, texto); }
    QStringList linhas(const QString &consulta) { return qortest::linhasDoArquivo(base.path, consulta); }

    QStringList quadros = {QStringLiteral("3"),   QStringLiteral("31"),  QStringLiteral("32"),  QStringLiteral("60"),
                           QStringLiteral("61"),  QStringLiteral("62"),  QStringLiteral("138"), QStringLiteral("150"),
                           QStringLiteral("242"), QStringLiteral("243"), QStringLiteral("244"), QStringLiteral("245"),
                           QStringLiteral("246"), QStringLiteral("274"), QStringLiteral("275"), QStringLiteral("276"),
                           QStringLiteral("277")};
    // The members are declared in this order so the context exists before escopo installs it and
    // is uninstalled before the context is destroyed.
    qortest::CopiaBase base;
    qor::MemoryQorContext ctx;
    qor::ScopedQorContext escopo{&ctx};
    qor::RecordingMessageService mensagens;
};

} // namespace ativostest
