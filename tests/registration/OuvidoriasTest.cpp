// The ombudsman register and the small registers of the Cadastros menu:
// the one current office across months, the access-channel checks, a store
// with its process, change log and flags in one transaction, the printed
// report, and the contracts, reloads and corporate acts with their keys and
// checks; their windows offscreen through their dialogs.

#include "CadastroFixture.h"

#include "common/Janelas.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "common/TextoPdf.h"
#include "registration/CadastrosMenores.h"
#include "registration/Ouvidorias.h"
#include "registration/RelCadOuvidoria.h"
#include "registration/ui/CadOuvidoria.h"
#include "registration/ui/CadastrosMenores.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {

using cadastrotest::kEmp;
using cadastrotest::kMes;

// Fixture that adds two office roles, 1 Diretor and 2 Ouvidor, and person 1 named Ana Souza. Ana
// exists only in 2023-11 and 2023-12, not in the month under test.
class Ouvidorias : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        cadastrotest::rodaSql(*con, QStringLiteral(
            "INSERT INTO CargosOuvidoria (cgoid, cgoDescricao) VALUES (1, 'Diretor'), (2, 'Ouvidor');\n"
            "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesCPFCGC, pesNatureza, paisID) VALUES "
            "('01001', '2023-12-01', 1, 'Ana Souza', '52998224725', 'F', 29),"
            "('01001', '2023-11-01', 1, 'Ana Souza', '52998224725', 'F', 29);\n"));
    }
    // An office with the telephone channel only.
    Ouvidoria nova(int pesID, bool atual = true)
    {
        Ouvidoria o;
        o.pesID = pesID;
        o.atual = atual;
        // Role 2 is the Ouvidor row from SetUp; DDD 21 and a number fill the first telephone, the
        // only channel set.
        o.cgoid = 2;
        o.ddd1 = QStringLiteral("21");
        o.tel1 = QStringLiteral("32221000");
        return o;
    }
    // Counts the offices flagged as current in a month. Any nonzero ouvAtual counts, and the tests
    // write -1 for true.
    int atuais(const QString &mes) { return conta(QStringLiteral("SELECT COUNT(*) FROM Ouvidorias WHERE ouvAtual <> 0 AND mrfMesAno = '%1'").arg(mes)); }
};

} // namespace

TEST(Ouvidoria, CanaisDeAcesso)
{
    // Builds an Ouvidoria whose listed QString members are set through pointers to member; every
    // other member keeps its default.
    auto com = [](std::initializer_list<std::pair<QString Ouvidoria::*, const char *>> v) {
        Ouvidoria o;
        for (const auto &p : v)
            o.*(p.first) = QString::fromUtf8(p.second);
        return o;
    };
    const QString caixa = QStringLiteral("Preencha todos os campos referentes a \"CAIXA POSTAL\"");
    const QString endereco = QStringLiteral("Preencha todos os campos referentes a \"ENDEREÇO\"");
    const QString telefone = QStringLiteral("Você deve prenncher pelo menos um número de \"TELEFONE\"");
    const QString nenhum = QStringLiteral("Você deve preencher pelo menos um Canal de Acesso");
    // All four postal box fields plus a first telephone, the smallest set that passes on edit.
    const Ouvidoria soCaixa = com({{&Ouvidoria::cxPostal, "123"}, {&Ouvidoria::cepCxPostal, "20000000"},
                                   {&Ouvidoria::cidadeCxPostal, "Rio"}, {&Ouvidoria::ufCxPostal, "RJ"},
                                   {&Ouvidoria::ddd1, "21"}, {&Ouvidoria::tel1, "1234"}});
    struct Caso {
        const char *nome;
        Ouvidoria o;
        bool inserindo;
        QString mensagem;
    } casos[] = {
        {"nada ao incluir pede o telefone", Ouvidoria{}, true, telefone},
        {"nada ao alterar pede um canal", Ouvidoria{}, false, nenhum},
        {"só a caixa postal com o telefone", soCaixa, false, QString()},
        {"caixa postal incompleta", com({{&Ouvidoria::cxPostal, "123"}}), true, caixa},
        {"rua sem e-mail", com({{&Ouvidoria::endereco, "Rua A"}, {&Ouvidoria::ddd1, "21"}, {&Ouvidoria::tel1, "1"}}), false, endereco},
        {"só o segundo telefone ao incluir", com({{&Ouvidoria::ddd2, "11"}, {&Ouvidoria::tel2, "2"}}), true, telefone},
        {"site com telefone", com({{&Ouvidoria::site, "www.x"}, {&Ouvidoria::ddd1, "21"}, {&Ouvidoria::tel1, "1"}}), true, QString()},
        {"DDD sem número", com({{&Ouvidoria::ddd1, "21"}}), false, telefone},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty result means acceptance. With nothing filled in, an insert asks for a telephone
        // while an edit asks for any channel. On insert only the first telephone satisfies the
        // check, and a DDD without a number fails either way.
        EXPECT_EQ(VerificaCanais(c.o, c.inserindo), c.mensagem);
    }
}

TEST(Ouvidoria, NumeroDoProcessoENaturezaDoOuvidor)
{
    // A number of full length with a space in it fails, while a number of another length passes
    // and is kept as typed.
    EXPECT_TRUE(VerificaNumeroProcesso(QStringLiteral("12345.123456/2014-12")).isEmpty());
    EXPECT_FALSE(VerificaNumeroProcesso(QStringLiteral("12345.12 456/2014-12")).isEmpty());
    EXPECT_TRUE(VerificaNumeroProcesso(QStringLiteral("12345.1/2")).isEmpty());   // another length is kept as typed
    struct Caso {
        const char *tipo;
        QDate mes;
        const char *natureza;
    } casos[] = {{"P", QDate(2014, 2, 1), "F"}, {"C", QDate(2014, 2, 1), "J"}, {"C", QDate(2014, 3, 1), "F"},
                 {"T", QDate(2014, 3, 1), "J"}};
    // P gives F and T gives J; C gives J in 2014-02 but F from 2014-03, so the answer for C
    // depends on the month.
    for (const Caso &c : casos)
        EXPECT_EQ(NaturezaOuvidor(QLatin1String(c.tipo), c.mes), QLatin1String(c.natureza)) << c.tipo;
}

// Which office shows as current, month by month.
TEST_F(Ouvidorias, OuvidoriaAtualEntreMeses)
{
    struct Caso {
        QDate mes;
        bool ouvAtual;
        bool mostraAtual;
    } casos[] = {{QDate(2023, 12, 1), true, true}, {QDate(2023, 11, 1), true, false}, {QDate(2023, 12, 1), false, false}};
    // The office shows as current only when it is flagged and its month equals the reference
    // month; a null reference month never shows it as current.
    for (const Caso &c : casos)
        EXPECT_EQ(OuvidoriaAtual(c.mes, c.ouvAtual, QDate(2023, 12, 1)), c.mostraAtual) << c.mes.toString().toStdString();
    EXPECT_FALSE(OuvidoriaAtual(kMes, true, QDate()));

    // Current offices in 11/2023 and 12/2023: a store in 01/2024 keeps only
    // the latest month holding a current office.
    GravaOuvidoria(*con, kEmp, QDate(2023, 11, 1), 2, nova(1));
    GravaOuvidoria(*con, kEmp, QDate(2023, 12, 1), 2, nova(1));
    EXPECT_EQ(atuais(QStringLiteral("2023-11-01")), 0);
    // Storing a current office in 2023-12 cleared the flag of the 2023-11 one, so each month count
    // goes from one to zero in turn.
    EXPECT_EQ(atuais(QStringLiteral("2023-12-01")), 1);
    EXPECT_EQ(MesOuvidoriaAtual(*con, kEmp), QDate(2023, 12, 1));
    GravaOuvidoria(*con, kEmp, kMes, 2, nova(1));
    EXPECT_EQ(atuais(QStringLiteral("2023-12-01")), 0);
    // The store in 2024-01 clears the 2023-12 flag in the same way.
    EXPECT_EQ(atuais(QStringLiteral("2024-01-01")), 1);
    // Both offices share the company's placeholder process, made once.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ProcessosZorpa WHERE tprID = 0 AND prcNumProcesso = 'Sem homologação'")), 1);
    // All three rows point to one prcID, the placeholder process created on the first store.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT prcID) FROM Ouvidorias")), 1);
    // The highest ouvID is 3 even though each month holds a single office, so ids are numbered
    // across all of the company's months.
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(ouvID) FROM Ouvidorias")), 3);   // over all months of the company
}

TEST_F(Ouvidorias, GravacaoComHistoricoOutrasAtuaisEGuardas)
{
    // GravaOuvidoria returns the ouvID it stored, which is read back further down.
    const int a = GravaOuvidoria(*con, kEmp, kMes, 2, nova(1));
    // The first store logs 23 insert rows, each with a single space as its previous value.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistOuvidorias WHERE HtoStatusIns <> 0 AND HTOVALANT = ' '")), 23);
    // The logged name comes from Pessoas even though person 1 exists only in earlier months.
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT HTOVALNOVO FROM HistOuvidorias WHERE HTOCAMPO = ' Nome '")).toString(),
              QStringLiteral("Ana Souza"));
    // An empty site is logged as a single space, not as an empty value.
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT HTOVALNOVO FROM HistOuvidorias WHERE HTOCAMPO = ' Site'")).toString(),
              QStringLiteral(" "));

    // A second office stored as not current still takes the flag from the first.
    GravaOuvidoria(*con, kEmp, kMes, 2, nova(2, false));
    EXPECT_EQ(atuais(QStringLiteral("2024-01-01")), 0);

    // Refusals store nothing.
    struct Recusa {
        const char *nome;
        Ouvidoria o;
        const char *mensagem;
    } recusas[] = {
        {"a mesma pessoa", nova(1), "Esta Ouvidoria já foi cadastrada"},
        {"terceirizada sem responsável", [&] { Ouvidoria o = nova(3); o.tipo = QStringLiteral("T"); return o; }(),
         "Responsável pela Ouvidoria deve ser preenchido."},
        {"sem canal", [&] { Ouvidoria o = nova(3); o.tel1.clear(); return o; }(),
         "Você deve prenncher pelo menos um número de \"TELEFONE\""},
    };
    // The log count is captured so that refusals can be shown to write no log rows at all.
    const int hist = conta(QStringLiteral("SELECT COUNT(*) FROM HistOuvidorias"));
    for (const Recusa &r : recusas) {
        SCOPED_TRACE(r.nome);
        try {
            // Each refusal must throw EQorError with exactly the expected message; reaching the
            // next line means the store was accepted.
            GravaOuvidoria(*con, kEmp, kMes, 2, r.o);
            ADD_FAILURE() << "aceita";
        } catch (const EQorError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.mensagem));
        }
    }
    // Two offices remain, and the log keeps the size it had before the refusals.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Ouvidorias")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistOuvidorias")), hist);

    // Editing only the second telephone: one log row with both numbers.
    Ouvidoria o = LeOuvidoria(*con, kEmp, kMes, a);
    o.ddd2 = QStringLiteral("21");
    GravaOuvidoria(*con, kEmp, kMes, 2, o);
    o.tel2 = QStringLiteral("999");
    // The log is cleared so that only the rows from the next store are counted.
    con->execute(QStringLiteral("DELETE FROM HistOuvidorias"));
    GravaOuvidoria(*con, kEmp, kMes, 2, o);
    const db::Rows log = con->select(QStringLiteral("SELECT HTOCAMPO, HTOVALANT, HTOVALNOVO, HtoStatusIns, HTONOMEPES FROM HistOuvidorias"));
    ASSERT_EQ(log.rows.size(), 1);
    // A single change row for the second telephone: the previous value is an empty string rather
    // than a space, the status is 0 for a change, and the person's name is recorded.
    EXPECT_EQ(log.rows.first().value(0).toString(), QStringLiteral(" Telefones - Telefone 2 "));
    EXPECT_EQ(log.rows.first().value(1).toString(), QString());
    EXPECT_EQ(log.rows.first().value(2).toString(), QStringLiteral("999"));
    EXPECT_EQ(log.rows.first().value(3).toInt(), 0);
    EXPECT_EQ(log.rows.first().value(4).toString(), QStringLiteral("Ana Souza"));
    // Editing without touching "Atual" leaves the others alone; turning it
    // on takes it from them.
    con->execute(QStringLiteral("UPDATE Ouvidorias SET ouvAtual = -1"));
    // The office is read after every flag was set to -1, so o.atual is on.
    o = LeOuvidoria(*con, kEmp, kMes, a);
    o.tel3 = QStringLiteral("1");
    // The stored flag matches o.atual, so this counts as untouched and both offices stay current.
    GravaOuvidoria(*con, kEmp, kMes, 2, o);
    EXPECT_EQ(atuais(QStringLiteral("2024-01-01")), 2);
    con->execute(QStringLiteral("UPDATE Ouvidorias SET ouvAtual = 0 WHERE ouvID = %1").arg(a));
    o.atual = true;
    // The stored flag of office a is now 0 while o.atual is true, so this store turns it on and
    // clears the flag on the other office.
    GravaOuvidoria(*con, kEmp, kMes, 2, o);
    EXPECT_EQ(atuais(QStringLiteral("2024-01-01")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Ouvidorias WHERE ouvAtual <> 0 AND ouvID = %1").arg(a)), 1);
}

TEST_F(Ouvidorias, GravacaoNadaOuTudoEProcessoDoMercado5)
{
    // The log cannot be written: neither the office nor the process stays.
    cadastrotest::rodaSql(*con, QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON HistOuvidorias WHEN NEW.HTOCAMPO = ' Site' "
                                              "BEGIN SELECT RAISE(ABORT, 'falha'); END;"));
    // The trigger aborts only on the ' Site' log row, after the office and process inserts have
    // run; all three tables stay empty.
    EXPECT_ANY_THROW(GravaOuvidoria(*con, kEmp, kMes, 2, nova(1)));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Ouvidorias")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistOuvidorias")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ProcessosZorpa")), 0);
    cadastrotest::rodaSql(*con, QStringLiteral("DROP TRIGGER falha;"));

    // Market 5: no channel check; the homologation process is made empty.
    Ouvidoria o;
    o.pesID = 1;
    // An office with only a person, stored under kMercadoAutorregulador, skips the channel check
    // and creates a process of tprID 1 with an empty number.
    GravaOuvidoria(*con, kEmp, kMes, kMercadoAutorregulador, o);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ProcessosZorpa WHERE tprID = 1 AND prcNumProcesso = ''")), 1);
    // This updates that same process, so ProcessosZorpa still holds a single row afterwards.
    GravaProcessoOuvidoria(*con, kEmp, kMes, QStringLiteral("12345.123456/2014-12"), QDate(2014, 5, 2), QStringLiteral("12345/14"));
    const ProcessoOuvidoria p = LeProcessoOuvidoria(*con, kEmp);
    EXPECT_EQ(p.numero, QStringLiteral("12345.123456/2014-12"));
    EXPECT_EQ(p.data, QDate(2014, 5, 2));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ProcessosZorpa")), 1);
    // An invalid number throws and leaves the process as it was stored before.
    EXPECT_THROW(GravaProcessoOuvidoria(*con, kEmp, kMes, QStringLiteral("12345.12345a/2014-12"), QDate(), QString()), EQorError);
    EXPECT_EQ(LeProcessoOuvidoria(*con, kEmp).numero, QStringLiteral("12345.123456/2014-12"));
}

TEST_F(Ouvidorias, RelatorioImpressoComAOuvidoriaAtualPrimeiro)
{
    Ouvidoria b = nova(2);
    b.ddd1.clear();
    b.tel1 = QStringLiteral("40040000");
    // The telephone is stored without a DDD, and the report must not print an empty pair of
    // parentheses before it.
    b.ddd1 = QString();
    GravaOuvidoria(*con, kEmp, kMes, 5, b);
    // Storing Ana as current second takes the flag from the first office, and the report lists the
    // current office first.
    GravaOuvidoria(*con, kEmp, kMes, 5, nova(1));   // Ana becomes the current one
    QString texto;
    {
        TfrmRelCadOuvidoria rel(kEmp, kMes, 2, con.get());
        ASSERT_FALSE(rel.semInformacoes());
        // Monta builds the report, and textoPdf writes it to the given path and returns its
        // extracted text.
        texto = qortest::textoPdf(rel.Monta(), dir.file(QStringLiteral("ouvidorias.pdf")));
    }
    for (const char *esperado : {"Relatório do Cadastro das Ouvidorias", "Data Reconhecimento:", "Ana Souza", "Bruno Lima",
                                 "PRÓPRIA", "(21) 32221000", "Ouvidor"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_LT(texto.indexOf(QStringLiteral("Ana Souza")), texto.indexOf(QStringLiteral("Bruno Lima")));
    EXPECT_FALSE(texto.contains(QStringLiteral("() 40040000")));
    // A month with no offices reports that it has no information.
    TfrmRelCadOuvidoria vazio(kEmp, QDate(2023, 1, 1), 2, con.get());
    EXPECT_TRUE(vazio.semInformacoes());
}

TEST_F(Ouvidorias, JanelaIncluiAlteraEExcluiPeloDialogoSemEscreverAoAbrir)
{
    // Offices of earlier months flagged current stay as they are on opening.
    GravaOuvidoria(*con, kEmp, QDate(2023, 12, 1), 2, nova(1));
    con->execute(QStringLiteral("UPDATE Ouvidorias SET ouvAtual = -1"));
    con->execute(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesCPFCGC, pesNatureza) "
                                "VALUES ('01001', '2023-11-01', 2, 'Bruno Lima', '11144477735', 'F')"));
    // Both earlier-month offices are flagged as current before the window opens.
    con->execute(QStringLiteral("INSERT INTO Ouvidorias (entCodigo, mrfMesAno, ouvID, pesID, ouvAtual) VALUES ('01001', '2023-11-01', 9, 2, -1)"));
    auto *f = TfrmCadOuvidoria::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Ouvidorias"));
    EXPECT_FALSE(f->btnHomolog->isVisible());
    // Nothing is listed for 2024-01, and the count below shows that opening left the 2023-11 flag
    // as it was.
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    EXPECT_EQ(atuais(QStringLiteral("2023-11-01")), 1);

    // The handler is registered before the click that opens the dialog, and it drives the dialog
    // while the dialog is modal.
    cadastrotest::quandoModal([] {
        auto *d = qobject_cast<TfrmCadOuvidoriaDet *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->rbPropria->isChecked());
        EXPECT_TRUE(d->cbxAtual->isChecked());
        // Defaults on insert: own office type, current checked, and the responsible group
        // disabled.
        EXPECT_FALSE(d->grpResponsavel->isEnabled());
        d->dbcPessoas->setCurrentIndex(d->dbcPessoas->findData(2));
        d->edtDDD1->setText(QStringLiteral("21"));
        d->edtTel1->setText(QStringLiteral("3333"));
        // If the post was refused, the dialog is still visible, so cancelling closes the modal and
        // lets the click return.
        d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
        if (d->isVisible())
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
    });
    f->fraFiltroCadastro->btnInsere->click();
    // No message at all was shown during the insert.
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(f->sqlCadastro->recordCount(), 1);
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("pesrazaosocial")).toString(), QStringLiteral("Bruno Lima"));
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("lkpSituacao")).toString(), QStringLiteral("Sim"));
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("lkpTipoOuvidoria")).toString(), QStringLiteral("Própria"));
    // Inserting a current office cleared the flag of the 2023-11 office.
    EXPECT_EQ(atuais(QStringLiteral("2023-11-01")), 0);

    // Edit: the person stays, a bad address is refused, then the site is added.
    cadastrotest::quandoModal([] {
        auto *d = qobject_cast<TfrmCadOuvidoriaDet *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The person cannot be changed on edit.
        EXPECT_FALSE(d->dbcPessoas->isEnabled());
        d->edtEndereco->setText(QStringLiteral("Rua d'Ajuda, 5"));
        // An address line without the rest of its fields is refused, and the dialog stays open for
        // the next try.
        d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
        EXPECT_TRUE(d->isVisible());
        d->edtEndereco->clear();
        d->edtsite->setText(QStringLiteral("www.ouvidoria.com.br"));
        d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
        if (d->isVisible())
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
    });
    f->fraFiltroCadastro->btnEdita->click();
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Preencha todos os campos referentes a \"ENDEREÇO\"")));
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT ouvSite FROM Ouvidorias WHERE mrfMesAno = '2024-01-01'")).toString(),
              QStringLiteral("www.ouvidoria.com.br"));
    // Only one change row is logged, the one for the added site.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistOuvidorias WHERE HtoStatusIns = 0")), 1);

    // The queued Yes answers the confirmation shown by the delete.
    mensagens.queueAnswer(MsgResult::Yes);
    f->fraFiltroCadastro->btnDeleta->click();
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Ouvidorias WHERE mrfMesAno = '2024-01-01'")), 0);
    EXPECT_TRUE(f->Close());
}

// ---------------------------------------------------------------------------
// Small registers
// ---------------------------------------------------------------------------

TEST_F(Ouvidorias, ContratosNumeradosPorMesComNumeroUnicoPorPessoa)
{
    // Person 5 is present in the month with an empty CNPJ, which the second case below relies on.
    con->execute(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesCPFCGC, pesNatureza) "
                                "VALUES ('01001', '2024-01-01', 5, 'Outra Ltda.', '', 'J')"));
    const DescritorRegistro &d = RegistroContratos(TipoContrato::Microsseguro);
    // With no contracts the next number is 0; after rows with cmsID 0 it becomes 1.
    EXPECT_EQ(ProximoNumero(*con, d, kEmp, kMes), 0);
    cadastrotest::rodaSql(*con, QStringLiteral("INSERT INTO CorrespMicrosseguro (entCodigo, mrfMesAno, cmsID, pesID, cmsNumeroContrato) "
                                              "VALUES ('01001', '2024-01-01', 0, 4, 'C-1'), ('01001', '2023-12-01', 0, 4, 'C-1');"));
    EXPECT_EQ(ProximoNumero(*con, d, kEmp, kMes), 1);
    auto linha = [](const QVariant &pes, const char *numero) {
        return QVariantMap{{QStringLiteral("pesID"), pes}, {QStringLiteral("cmsNumeroContrato"), QString::fromUtf8(numero)}};
    };
    struct Caso {
        const char *nome;
        QVariantMap linha;
        QString cnpj;
        bool inserindo;
        QString anterior;
        const char *mensagem;
    } casos[] = {
        {"sem empresa", linha(QVariant(), "C-2"), "1", true, "", "O campo Razão Social deve ser preenchido."},
        {"sem CNPJ", linha(5, "C-2"), "", true, "",
         "Cadastre um CNPJ para cadastrar essa empresa como uma Correspondente de Microsseguro."},
        {"sem número", linha(4, " "), "1", true, "", "O campo Número do Contrato deve ser preenchido."},
        {"número repetido", linha(4, "C-1"), "1", true, "", "Essa empresa já possui esse Número de Contrato cadastrado."},
        {"mesmo número ao alterar", linha(4, "C-1"), "1", false, "C-1", ""},
        {"outro número", linha(4, "C-2"), "1", true, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(VerificaContrato(*con, TipoContrato::Microsseguro, kEmp, kMes, c.linha, c.cnpj, c.inserindo, c.anterior).mensagem,
                  QString::fromUtf8(c.mensagem));
    }
    // The same number for another person of the month is accepted.
    con->execute(QStringLiteral("UPDATE Pessoas SET pesCPFCGC = '11222333000181' WHERE pesID = 5"));
    EXPECT_TRUE(VerificaContrato(*con, TipoContrato::Microsseguro, kEmp, kMes, linha(5, "C-1"), QStringLiteral("1"), true, {}).ok());
    EXPECT_EQ(ProximoNumero(*con, RegistroControleRecarga(), kEmp, kMes), 1);
    EXPECT_EQ(VerificaControleRecarga({{QStringLiteral("identificacaoRecarga"), QVariant()}}).mensagem,
              QStringLiteral("Informe uma identificação"));
}

TEST_F(Ouvidorias, JanelasDosCadastrosMenoresIncluemPeloDialogo)
{
    ctx.setQuadrosVigentes(cadastrotest::kQuadrosCadastro + QStringList{"383", "418", "429", "312"});
    // Act 7 belongs to company 09999; the new act of 01001 gets ATSID 8, so the keys run over the
    // whole table.
    cadastrotest::rodaSql(*con, QStringLiteral("INSERT INTO AtoSocietario (atoid, atodescricao) VALUES (1, 'Eleição de diretoria'), "
                                              "(2, 'Aumento de capital');"));
    con->execute(QStringLiteral("INSERT INTO AtoSocietarioProcesso (ATSID, entCodigo, atoid, ATSNUMPROCESSO) VALUES (7, '09999', 1, 'X')"));

    // Microinsurance: the company and two services.
    auto *m = TfrmCadContratosMicrosseguro::Abre();
    ASSERT_NE(m, nullptr);
    cadastrotest::quandoModal([] {
        auto *d = qobject_cast<TfrmCadContratoDet *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Nine service boxes. Checking the first and the last shows up as '1' in cmsOfertaPromocao
        // and cmsOutrosServicos, and an unchecked box as '0' in cmsPagIndeniz.
        EXPECT_EQ(d->servicos.size(), 9);
        d->cmbRazaoSocial->setCurrentIndex(d->cmbRazaoSocial->findData(4));
        // setCurrentIndex does not emit activated, so it is emitted by hand to fill in the CNPJ
        // field.
        emit d->cmbRazaoSocial->activated(d->cmbRazaoSocial->currentIndex());
        EXPECT_EQ(d->txtCNPJ->text(), FormataCPFCNPJ(QStringLiteral("11444777000161")));
        // The apostrophe is stored as typed, which the doubled quote in the SQL check confirms.
        d->txtNumeroContrato->setText(QStringLiteral("ctr'9"));
        d->servicos.at(0)->setChecked(true);
        d->servicos.at(8)->setChecked(true);
        d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
        if (d->isVisible())
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
    });
    m->fraFiltroCadastro->btnInsere->click();
    EXPECT_EQ(m->sqlCadastro->recordCount(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CorrespMicrosseguro WHERE cmsID = 0 AND pesID = 4 "
                                   "AND cmsNumeroContrato = 'ctr''9' AND cmsOfertaPromocao = '1' AND cmsOutrosServicos = '1' "
                                   "AND cmsPagIndeniz = '0'")),
              1);
    mensagens.queueAnswer(MsgResult::Yes);
    m->fraFiltroCadastro->btnDeleta->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CorrespMicrosseguro")), 0);

    // Reload control: an empty identification is refused, then 1 is stored.
    auto *r = TFrmCadControleRecarga::Abre();
    ASSERT_NE(r, nullptr);
    // The first pass posts an empty identification, which is refused and cancelled; the second
    // stores 42.
    for (const char *id : {"", "42"}) {
        cadastrotest::quandoModal([id] {
            auto *d = qobject_cast<TFrmCadControleRecargaDet *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // The month field comes prefilled with the first day of the selected month.
            EXPECT_EQ(d->edtMes->text(), QStringLiteral("01/01/2024"));
            d->edtIdentificacao->setText(QString::fromUtf8(id));
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
            if (d->isVisible())
                d->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
        });
        r->fraFiltroCadastro->btnInsere->click();
    }
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Informe uma identificação")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM controlerecarga WHERE controlerecargaid = 1 AND identificacaoRecarga = 42")), 1);

    // Corporate acts: keyed over the whole table, listed in every month.
    auto *a = TfrmCadAtoSocietario::Abre();
    ASSERT_NE(a, nullptr);
    cadastrotest::quandoModal([] {
        auto *d = qobject_cast<TfrmCadAtoSocietarioDet *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->cmbAto->setCurrentIndex(d->cmbAto->findData(2));
        // As with the company combo, activated is emitted by hand after changing the selection.
        emit d->cmbAto->activated(d->cmbAto->currentIndex());
        d->edtNumero->setText(QStringLiteral("15414.000001/2024-11"));
        d->dteData->setDate(QDate(2024, 1, 15));
        d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
        if (d->isVisible())
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
    });
    a->fraFiltroCadastro->btnInsere->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AtoSocietarioProcesso WHERE ATSID = 8 AND entCodigo = '01001' AND atoid = 2 "
                                   "AND ATSDATAPROCESSO = '2024-01-15'")),
              1);
    seleciona(kEmp, 2, opSeguros, QDate(2023, 6, 1));
    // After selecting 2023-06 and refiltering, the act stored in 2024-01 is still listed.
    a->DoChangeFilter();
    EXPECT_EQ(a->sqlCadastro->recordCount(), 1);
    EXPECT_EQ(a->sqlCadastro->value(QStringLiteral("atodescricao")).toString(), QStringLiteral("Aumento de capital"));
}
