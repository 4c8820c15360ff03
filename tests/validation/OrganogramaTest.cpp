// The organogram attachments an insurance company owed in the August
// submissions before 2005: the OK button of the pre-submission check asks
// first about missing or oversized organogram files, then about the findings.

#include "ValidacaoFixture.h"
#include "common/Janelas.h"
#include "framework/Selecao.h"

#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "validation/ui/Validacao.h"

#include <QCoreApplication>
#include <QPushButton>

using namespace qor;
using namespace qor::validation;

namespace {

constexpr int kSemResposta = -1; // no questionnaire answer names a file
constexpr int kSemArquivo = -2;  // the answer names a file that does not exist

// Fixture making rule 80 the only rule with REGVALIDAQOR = 'S'. It answers every modal validation
// window by clicking Incluir, so ValidaEnvio meets the failing rule's findings after any
// organogram question.
class Organograma : public qortest::ValidacaoBase {
protected:
    void SetUp() override
    {
        ValidacaoBase::SetUp();
        if (HasFatalFailure())
            return;
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada = QStringLiteral("20001"); });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = con.get(); });
        // The processing module uses the test connection. TearDown gives it back null.
        dmProcessaValidacao().AtribuiConexao(con.get());
        // One rule that always fails: the findings question follows.
        direto(QStringLiteral("UPDATE REGRAS SET REGVALIDAQOR = CASE WHEN REGID = 80 THEN 'S' ELSE 'N' END"));
        // btnIncluir is enabled before the click, and the window's modal result is returned as the
        // dialog's answer.
        modais.quando<TfrmValidacao>([](TfrmValidacao *w) {
            w->btnIncluir->setEnabled(true);
            w->btnIncluir->click();
            return w->modalResult();
        });
    }
    void TearDown() override
    {
        // A validation window still open after the test is deleted, and deferred deletes are run
        // at once so none outlives the connection. The pending-alert flag and market code are then
        // reset for the next test.
        if (TfrmValidacao *w = TfrmValidacao::Aberta())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConfirmaAlertasPendente() = false;
        dmProcessaValidacao().AtribuiConexao(nullptr);
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MercadoEmpresa = qor::mercadoDoCodigo(0); });
    }

    // The answer of questionnaire 17 for one organogram (tqtid 32 company,
    // 56 holding) and the file it names.
    void organograma(const QDate &mes, int tqtid, int tamanho)
    {
        // kSemResposta writes no answer row. kSemArquivo writes an answer naming a file, but only
        // removes any old file, so the file is missing. A size of zero or more writes that many
        // bytes. The tqtid doubles as RESID.
        if (tamanho == kSemResposta)
            return;
        const QString nome = dir.file(QStringLiteral("org%1.bmp").arg(tqtid));
        QFile::remove(nome);
        if (tamanho >= 0) {
            QFile f(nome);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(QByteArray(tamanho, 'x')), tamanho);
        }
        con->execute(QStringLiteral("INSERT INTO RESPOSTAS (ENTCODIGO, MRFMESANO, QSTID, TQTID, RESID, RESVALOR) VALUES "
                                    "('20001', :M, 17, :T, :T, :V)"),
                     {{QStringLiteral("M"), mes}, {QStringLiteral("T"), tqtid}, {QStringLiteral("V"), nome}});
    }

    RecordingMessageService msgs;
    qortest::ModaisDeTeste modais;
};

TEST_F(Organograma, MissingOrOversizedFilesAreAskedAboutBeforeTheFindings)
{
    const QDate ago2004(2004, 8, 1);
    const QString erros = QStringLiteral("Existem erros de validação. Deseja transmitir os dados assim mesmo?");
    // One case per combination. The limit sits between the sizes used: 104000 bytes passes, 104001
    // is refused, although the messages say 100Kb. "pode" is ValidaEnvio's expected result.
    struct Caso {
        const char *nome;
        QDate mes;
        int mercado;
        int empresa, holding; // file sizes, or kSemResposta / kSemArquivo
        bool transmissao;
        std::vector<MsgResult> respostas;
        const char *pergunta; // the organogram question, null when none
        bool pode;
    } casos[] = {
        {"empresa sem arquivo, disco, não", ago2004, 2, kSemArquivo, 10, false, {MsgResult::No},
         "Organograma empresa não anexado! Deseja gerar o disco assim mesmo?", false},
        {"empresa sem resposta, sim", ago2004, 2, kSemResposta, 10, true, {MsgResult::Yes, MsgResult::Yes},
         "Organograma empresa não anexado! Deseja transmitir os dados assim mesmo?", true},
        {"empresa maior que o limite", ago2004, 2, 104001, 10, true, {MsgResult::Yes, MsgResult::Yes},
         "Arquivo Organograma empresa maior que 100Kb não podendo ser anexado! Deseja transmitir os dados assim mesmo?",
         true},
        {"holding sem arquivo", ago2004, 2, 10, kSemArquivo, true, {MsgResult::Yes, MsgResult::Yes},
         "Organograma holding não anexado! Deseja transmitir os dados assim mesmo?", true},
        {"os dois sem arquivo", ago2004, 2, kSemArquivo, kSemResposta, true, {MsgResult::Yes, MsgResult::Yes},
         "Organogramas empresa e holding não anexados! Deseja transmitir os dados assim mesmo?", true},
        {"empresa grande, holding sem arquivo", ago2004, 2, 104001, kSemArquivo, true, {MsgResult::Yes, MsgResult::Yes},
         "Arquivo Organograma empresa maior que 100Kb não podendo ser anexado e Organograma holding não anexado! "
         "Deseja transmitir os dados assim mesmo?",
         true},
        {"holding maior que o limite", ago2004, 2, 10, 104001, true, {MsgResult::Yes, MsgResult::Yes},
         "Arquivo Organograma holding maior que 100Kb não podendo ser anexado! Deseja transmitir os dados assim mesmo?",
         true},
        {"empresa sem arquivo, holding grande", ago2004, 2, kSemArquivo, 104001, true, {MsgResult::Yes, MsgResult::Yes},
         "Organograma empresa não encontrado e Organograma holding maior que 100Kb não podendo ser anexado! Deseja "
         "transmitir os dados assim mesmo?",
         true},
        {"os dois grandes", ago2004, 2, 104001, 104001, true, {MsgResult::Yes, MsgResult::No},
         "Arquivo Organograma empresa e Arquivo Organograma holding maiores que 100Kb não serão anexados! Deseja "
         "transmitir os dados assim mesmo?",
         false},
        {"exatamente 104000 bytes passam", ago2004, 2, 104000, 104000, true, {MsgResult::Yes}, nullptr, true},
        {"agosto de 2005 não verifica", QDate(2005, 8, 1), 2, kSemArquivo, kSemArquivo, true, {MsgResult::Yes}, nullptr,
         true},
        {"julho não verifica", QDate(2004, 7, 1), 2, kSemArquivo, kSemArquivo, true, {MsgResult::Yes}, nullptr, true},
        {"outro mercado não verifica", ago2004, 1, kSemArquivo, kSemArquivo, true, {MsgResult::Yes}, nullptr, true},
    };
    for (const Caso &c : casos) {
        // RESPOSTAS is emptied so each case sees only its own two answers.
        con->execute(QStringLiteral("DELETE FROM RESPOSTAS"));
        ASSERT_NO_FATAL_FAILURE(organograma(c.mes, 32, c.empresa));
        ASSERT_NO_FATAL_FAILURE(organograma(c.mes, 56, c.holding));
        // The month validated is a month of the company (results are stored for it).
        con->execute(QStringLiteral("INSERT INTO ENTIDADES (entCodigo, mrfMesAno, entNome, entFinsLucrativos, pdeOperSeguros) "
                                    "SELECT entCodigo, :M, entNome, entFinsLucrativos, pdeOperSeguros FROM ENTIDADES "
                                    "WHERE entCodigo = '20001' AND mrfMesAno = '2024-03-01' AND NOT EXISTS "
                                    "(SELECT * FROM ENTIDADES WHERE entCodigo = '20001' AND mrfMesAno = :M)"),
                     {{QStringLiteral("M"), c.mes}});
        // Month and market change per case. Among these cases only August 2004 with market 2 asks
        // about organograms; August 2005, July and market 1 go straight to the findings.
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = c.mes; });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MercadoEmpresa = qor::mercadoDoCodigo(c.mercado); });
        // Answers are taken in order: the first goes to the organogram question when there is one,
        // the next to the findings question. Extra queued answers are left unused.
        msgs.clear();
        for (MsgResult r : c.respostas)
            msgs.queueAnswer(r);

        // An empty first argument is passed. transmissao picks the "transmitir" or "gerar o disco"
        // wording of both questions.
        EXPECT_EQ(TfrmValidacao::ValidaEnvio(QString(), c.transmissao), c.pode) << c.nome;

        QStringList esperadas;
        if (c.pergunta)
            esperadas << QString::fromUtf8(c.pergunta);
        // A "No" to the organogram question ends the check.
        if (!c.pergunta || c.respostas.front() == MsgResult::Yes)
            esperadas << (c.transmissao ? erros
                                        : QStringLiteral("Existem erros de validação. Deseja gerar o disco assim mesmo?"));
        // Every message shown must be a Yes/No confirmation.
        EXPECT_EQ(msgs.texts(), esperadas) << c.nome;
        for (const auto &e : msgs.entries()) {
            EXPECT_EQ(e.kind, MsgKind::Confirmation) << c.nome;
            EXPECT_EQ(e.buttons, MsgButtons::YesNo) << c.nome;
        }
    }
}

} // namespace
