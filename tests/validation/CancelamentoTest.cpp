// Cancelling a full run from its progress: the run notices the request only
// between rules (after an evaluated value rule, before each required-field
// and cross-check rule), keeps what it found, numbers it and returns 1.

#include "ValidacaoFixture.h"

#include <gtest/gtest.h>

using namespace qor::validation;

namespace {

class Cancelamento : public qortest::ValidacaoBase {};

int achados(const ResultadosValidacao &r, int regra)
{
    int n = 0;
    for (const TListaRegra *l : {&r.ErrosComOperandos, &r.ErrosSemOperandos, &r.AlertasComOperandos,
                                 &r.AlertasSemOperandos})
        n += int(std::count_if(l->begin(), l->end(), [regra](const TInfoRegra &e) { return e.RegId == regra; }));
    return n;
}

TEST_F(Cancelamento, StopsBetweenRulesAndKeepsWhatWasFound)
{
    struct Caso {
        const char *nome;
        const char *apos; // cancel once this step was posted; "" from the start; null never
        std::vector<int> presentes, ausentes;
        const char *ultimoPasso;
    } casos[] = {
        {"desde o início: a primeira regra V ainda roda", "", {10, 30}, {20, 21, 80, 50, 51, 41},
         "Regra S de número: 30"},
        {"depois da primeira regra V", "Regra V de número: 10", {10, 30}, {20, 21, 80, 50, 41}, "Regra S de número: 30"},
        // A rule that does not run this month tests nothing: the next one runs.
        {"numa regra V sem periodicidade", "Regra V de número: 91", {80, 92, 30}, {93, 95, 50, 51, 41},
         "Regra S de número: 30"},
        {"durante as sequências", "Regra S de número: 30", {10, 80, 95, 30}, {50, 51, 41}, "Regra S de número: 30"},
        {"depois da primeira regra O", "Regra O de número: 50", {10, 30, 50}, {51, 41}, "Regra O de número: 50"},
        {"depois da primeira regra C", "Regra C de número: 40", {50, 51}, {41}, "Regra C de número: 40"},
        {"sem cancelar", nullptr, {10, 30, 50, 51, 41}, {}, "Regra C de número: 61"},
    };
    for (const Caso &c : casos) {
        direto(QStringLiteral("UPDATE TESTEVAL SET VALE = 1"));
        bool cancelar = c.apos && !*c.apos;
        QString ultimo;
        bool fim = false;
        ContextoValidacao ctx;
        ctx.Empresa = QStringLiteral("20001");
        ctx.MesReferencia = QDate(2024, 3, 1);
        ctx.Passo = [&](int tipo, const QString &t) {
            if (tipo != 0)
                return;
            ultimo = t;
            if (c.apos && t == QString::fromUtf8(c.apos))
                cancelar = true;
        };
        ctx.Cancelado = [&] { return cancelar; };
        ctx.Fim = [&] { fim = true; };
        ResultadosValidacao r;
        const int retorno = dm.ExecutaValidacao(ctx, r);

        EXPECT_EQ(retorno, c.apos ? 1 : r.Total()) << c.nome;
        EXPECT_EQ(dm.Cancelado(), c.apos != nullptr) << c.nome;
        EXPECT_TRUE(fim) << c.nome;
        EXPECT_EQ(ultimo.toStdString(), std::string(c.ultimoPasso)) << c.nome;
        for (int regra : c.presentes)
            EXPECT_GT(achados(r, regra), 0) << c.nome << ": regra " << regra;
        for (int regra : c.ausentes)
            EXPECT_EQ(achados(r, regra), 0) << c.nome << ": regra " << regra;
        // What was kept is numbered, in list order, after the stored rows (none).
        int seq = 1;
        for (const TListaRegra *l : {&r.ErrosComOperandos, &r.ErrosSemOperandos, &r.AlertasComOperandos,
                                     &r.AlertasSemOperandos})
            for (const TInfoRegra &e : *l)
                EXPECT_EQ(e.Sequencia, seq++) << c.nome;
        // The deletion statements run to their end whatever was asked.
        EXPECT_EQ(valor(QStringLiteral("SELECT VALE FROM TESTEVAL WHERE MRFMESANO = '2024-03-01' AND RAMCODIGO = '01'"))
                      .toDouble(),
                  9.0)
            << c.nome;
    }
}

} // namespace
