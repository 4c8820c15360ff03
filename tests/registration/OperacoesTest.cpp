// Lines and groups with what hangs from them, the breakdown of quadro 91,
// the DPVAT ombudsman process and the statute file.

#include "CadastroFixture.h"

#include "registration/Estatuto.h"
#include "registration/Operacoes.h"
#include "registration/Regioes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {

using cadastrotest::kMes;
// Tables whose rows hang from a line through ramCodigo; both line tests count and snapshot these
// four.
const QStringList kTabelasRamo = {QStringLiteral("RamosOperacao"), QStringLiteral("ValoresMovRamos"),
                                  QStringLiteral("Cessoes"), QStringLiteral("PremiosSinistrosRetidos")};

// No extra setup is needed: the line, group and retained-premium rows used below come from Base.
class OperacoesCadastro : public Base {};

} // namespace

TEST_F(OperacoesCadastro, RamoComDependentesSaiComTudoQueEDeleESoDele)
{
    EXPECT_TRUE(RamoTemDependentes(*con, QStringLiteral("01001"), kMes, QStringLiteral("14"), QStringLiteral("01")));
    EXPECT_FALSE(RamoTemDependentes(*con, QStringLiteral("01001"), kMes, QStringLiteral("91"), QStringLiteral("02")));
    ExcluiDependentesRamo(*con, QStringLiteral("01001"), kMes, QStringLiteral("14"), QStringLiteral("01"));
    for (const QString &t : kTabelasRamo) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ramCodigo = '14'").arg(t)), 0);
        // Line 18 of the same group keeps everything, its retained premiums included.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ramCodigo = '18'").arg(t)), t == QLatin1String("Cessoes") ? 0 : 1);
    }
}

TEST_F(OperacoesCadastro, CascataQueFalhaNoMeioDeixaTudoComoEstava)
{
    // The text snapshot of the four tables is compared after each failure to prove that nothing
    // changed.
    const QString antes = cadastrotest::dump(*con, kTabelasRamo);
    // The retained premiums refuse to go: every earlier delete is undone.
    cadastrotest::rodaSql(*con, QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON PremiosSinistrosRetidos "
                                               "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END;"));
    // The delete on PremiosSinistrosRetidos comes after the others, so the throw must undo the
    // deletes that ran before it.
    EXPECT_ANY_THROW(ExcluiDependentesRamo(*con, QStringLiteral("01001"), kMes, QStringLiteral("14"), QStringLiteral("01")));
    // No transaction is left open after the exception propagates.
    EXPECT_FALSE(con->inTransaction());
    EXPECT_EQ(cadastrotest::dump(*con, kTabelasRamo), antes);
    // The same when what runs inside (the save of the list) fails last.
    cadastrotest::rodaSql(*con, QStringLiteral("DROP TRIGGER falha;"));
    // The optional last argument is a callable run inside the same transaction; when it throws,
    // the deletes already done are rolled back too.
    EXPECT_ANY_THROW(ExcluiDependentesRamo(*con, QStringLiteral("01001"), kMes, QStringLiteral("14"), QStringLiteral("01"),
                                           [] { throw EQorError(QStringLiteral("gravação da lista")); }));
    EXPECT_EQ(cadastrotest::dump(*con, kTabelasRamo), antes);
}

TEST_F(OperacoesCadastro, GrupoEQuadro91)
{
    EXPECT_TRUE(GrupoTemDependentes(*con, QStringLiteral("31001"), kMes, QStringLiteral("01")));
    EXPECT_FALSE(GrupoTemDependentes(*con, QStringLiteral("31001"), kMes, QStringLiteral("02")));
    // Removing group 01 of company 31001 empties CessoesR, ValoresResMovGrupos and GruposOperacao,
    // which is checked as a sum of zero.
    ExcluiDependentesGrupo(*con, QStringLiteral("31001"), kMes, QStringLiteral("01"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CessoesR")) + conta(QStringLiteral("SELECT COUNT(*) FROM ValoresResMovGrupos"))
                  + conta(QStringLiteral("SELECT COUNT(*) FROM GruposOperacao")),
              0);

    EXPECT_TRUE(TemPremiosSinistrosRetidos(*con, QStringLiteral("01001"), kMes));
    // Removes the month's retained premiums and claims as a whole; afterwards the check reports
    // none.
    ExcluiPremiosSinistrosRetidos(*con, QStringLiteral("01001"), kMes);
    EXPECT_FALSE(TemPremiosSinistrosRetidos(*con, QStringLiteral("01001"), kMes));
}

TEST_F(OperacoesCadastro, ProcessoDaOuvidoriaDPVAT)
{
    struct Caso {
        const char *numero, *data, *carta, *mensagem;
    };
    // Each case breaks one field in the order number, date, letter. A mask left blank, a letter in
    // the number and 31/02 all fail; the last case is fully valid and yields an empty message.
    const Caso casos[] = {
        {"     .      /    -  ", "01/02/2024", "12345/67", "Campo obrigatório com preenchimento inválido: \"Processo ZORPA Nº\"."},
        {"12345.123456/2024-1a", "01/02/2024", "12345/67", "Campo obrigatório com preenchimento inválido: \"Processo ZORPA Nº\"."},
        {"12345.123456/2024-12", "  /  /    ", "12345/67", "Campo obrigatório com data inválida: \"Data\"."},
        {"12345.123456/2024-12", "31/02/2024", "12345/67", "Campo obrigatório com data inválida: \"Data\"."},
        {"12345.123456/2024-12", "01/02/2024", "     /  ", "Campo obrigatório com preenchimento inválido: \"Carta Gabinete\"."},
        {"12345.123456/2024-12", "01/02/2024", "12345/67", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(VerificaProcessoDPVAT(QLatin1String(c.numero), QLatin1String(c.data), QLatin1String(c.carta)),
                  QString::fromUtf8(c.mensagem));
    }
    // A true flag with an invalid number throws, and the following read shows that no process was
    // written.
    EXPECT_THROW(GravaProcessoDPVAT(*con, QStringLiteral("01001"), kMes, true, QStringLiteral("x"), QString(), QString()), EQorError);
    EXPECT_FALSE(LeProcessoDPVAT(*con, QStringLiteral("01001")).existe);
    // Dates go in as dd/MM/yyyy text; the read below gets back a QDate and the letter as stored.
    GravaProcessoDPVAT(*con, QStringLiteral("01001"), kMes, true, QStringLiteral("12345.123456/2024-12"),
                       QStringLiteral("01/02/2024"), QStringLiteral("12345/67"));
    const ProcessoDPVAT p = LeProcessoDPVAT(*con, QStringLiteral("01001"));
    EXPECT_TRUE(p.existe);
    EXPECT_EQ(p.data, QDate(2024, 2, 1));
    EXPECT_EQ(p.carta, QStringLiteral("12345/67"));
    // Storing with false removes the process, so the read reports that none exists.
    GravaProcessoDPVAT(*con, QStringLiteral("01001"), kMes, false, QString(), QString(), QString());
    EXPECT_FALSE(LeProcessoDPVAT(*con, QStringLiteral("01001")).existe);
    EXPECT_EQ(ProximoRgoID(*con), 1);
}

TEST(Estatuto, NomeNuncaECaminhoEArquivoPrecisaSerPdf)
{
    // Rejected names include a parent reference, forward and back slashes, a drive prefix, an
    // empty name and a control character.
    for (const char *nome : {"../fora.pdf", "..", "pasta/estatuto.pdf", "c:estatuto.pdf", "a\\b.pdf", "", "nome\n.pdf"})
        EXPECT_FALSE(NomeEstatutoValido(QString::fromUtf8(nome))) << nome;
    EXPECT_TRUE(NomeEstatutoValido(QStringLiteral("Estatuto Social 2024.pdf")));
    // A traversal name is refused even when the content begins with the PDF header.
    EXPECT_THROW(GravaEstatutoTemporario("%PDF-1.4", QStringLiteral("../../fora.pdf")), EQorError);

    qortest::ScratchDir d;
    const QString texto = d.file(QStringLiteral("nao.pdf"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um PDF");
    f.close();
    // A file without the PDF header is refused, and so is a file that does not exist.
    EXPECT_THROW(LeArquivoEstatuto(texto), EQorError);
    EXPECT_THROW(LeArquivoEstatuto(d.file(QStringLiteral("inexistente.pdf"))), EQorError);

    // A minimal body that starts with the PDF header, used to check that the bytes are written
    // back unchanged.
    const QByteArray pdf("%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n%%EOF\n");
    const QString arquivo = GravaEstatutoTemporario(pdf, QStringLiteral("estatuto.pdf"));
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("estatuto.pdf"));
    // The file lands under RetornaPastaTemp with exactly the name it was given.
    EXPECT_TRUE(QFileInfo(arquivo).absolutePath().startsWith(QDir(RetornaPastaTemp()).absolutePath()));
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), pdf);
}

#include "registration/DMCad2.h"

TEST_F(OperacoesCadastro, ModeloDasDuasGeracoesERegioesDoMes)
{
    TdmCadastrais2 atual(*con);
    // The older generation of the model is opened on a 2013 month; the newer one on the month
    // under test.
    TdmCadastrais2 antiga(*con, TdmCadastrais2::Geracao::Antiga);
    ASSERT_TRUE(atual.AbreEntidade(QStringLiteral("01001"), kMes));
    ASSERT_TRUE(antiga.AbreEntidade(QStringLiteral("01001"), QDate(2013, 5, 1)));
    // Only the newer generation has entArqEstSoc; the older lacks both it and ENTOPERASSPE but
    // still reads the entity's name.
    EXPECT_GE(atual.tblEntidades->fieldIndex(QStringLiteral("entArqEstSoc")), 0);
    EXPECT_LT(antiga.tblEntidades->fieldIndex(QStringLiteral("entArqEstSoc")), 0);
    EXPECT_LT(antiga.tblEntidades->fieldIndex(QStringLiteral("ENTOPERASSPE")), 0);
    EXPECT_EQ(antiga.tblEntidades->value(QStringLiteral("entNome")).toString(), QStringLiteral("Seguradora Teste S.A."));
    EXPECT_TRUE(atual.Flags().seguros);
    EXPECT_TRUE(atual.Flags().comFinsLucrativos);

    // A month without a regions row gets one, numbered over the whole table.
    con->execute(QStringLiteral("INSERT INTO regioes (entcodigo, mrfmesano, rgoID) VALUES ('11001', '2024-01-01', 7)"));
    // Company 01001 has no regions row for the month, so loading leaves the dataset in Insert
    // state.
    atual.CarregaRegioes(QStringLiteral("01001"), kMes);
    EXPECT_EQ(atual.sqlRegioes1->state(), db::DatasetState::Insert);
    atual.GravaRegioes(QStringLiteral("12345.123456/2024-12"));
    // The new id is 8, one more than the 7 held by company 11001, because ids are numbered across
    // the whole table and not per company.
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT rgoID FROM regioes WHERE entcodigo = '01001'")).toInt(), 8);
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT rgonumprocesso FROM regioes WHERE entcodigo = '01001'")).toString(),
              QStringLiteral("12345.123456/2024-12"));
    atual.CarregaRegioes(QStringLiteral("01001"), kMes);
    // Once the row exists, reloading puts the dataset in Edit state.
    EXPECT_EQ(atual.sqlRegioes1->state(), db::DatasetState::Edit);

    // The kind of company follows the market at every reload.
    con->execute(QStringLiteral("UPDATE Entidades SET entFinsLucrativos = 'S' WHERE entCodigo = '01001'"));
    // After entFinsLucrativos is forced to 'S', reloading and applying the rules writes 'C' back
    // to the month's row without any warning.
    atual.AbreEntidade(QStringLiteral("01001"), kMes);
    SelecaoCadastro s = selecao();
    EXPECT_TRUE(atual.AplicaRegrasTipoSociedade(s).isEmpty());
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT entFinsLucrativos FROM Entidades WHERE entCodigo = '01001' "
                                         "AND mrfMesAno = '2024-01-01'")).toString(),
              QStringLiteral("C"));

    // A non-profit pension entity with direct shareholders becomes for profit, with the warning.
    con->execute(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada) "
                                "VALUES ('11001', '2024-01-01', 1, 0)"));
    TdmCadastrais2 previdencia(*con);
    previdencia.AbreEntidade(QStringLiteral("11001"), kMes);
    s.empresa = QStringLiteral("11001");
    s.mercado = 1;
    // Company 11001 at market 1, with a direct shareholder row, gets a warning and its field set
    // to 'C' in the open record.
    EXPECT_TRUE(previdencia.AplicaRegrasTipoSociedade(s).startsWith(QStringLiteral("A opção de Tipo de Sociedade")));
    EXPECT_EQ(previdencia.tblEntidades->value(QStringLiteral("entFinsLucrativos")).toString(), QStringLiteral("C"));
}
