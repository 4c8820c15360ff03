// The smaller registers of the registration window, offscreen on the
#include "common/Janelas.h"
// fixture: each page is reached from the outline for a company that has it,
// and a row is added, edited and deleted through its detail dialog. Their
// checks, the contacts and the associated companies are tested on the engine.

#include "CadastroFixture.h"

#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "registration/Coligadas.h"
#include "registration/Dependencias.h"
#include "registration/Pessoas.h"
#include "registration/RegistrosMercado.h"
#include "registration/ui/Cadastrais2.h"
#include "registration/ui/PaginaColigadas.h"
#include "registration/ui/RegistroPagina.h"
#include "registration/ui/RegistrosCadastroDet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {

using cadastrotest::kMes;

// Fills the next detail dialog from the table of values and posts it; a
// dialog left open by a refused check is cancelled.
void noDialogo(const QVariantMap &valores, const std::function<void(TfrmRegistroDet *)> &antes = {})
{
    // The lambda captures by value because it runs later, when the next modal dialog opens, after
    // this function has returned and the caller has clicked the button that opens the dialog.
    cadastrotest::quandoModal([=] {
        TfrmRegistroDet *d = qortest::dialogoAberto<TfrmRegistroDet>();
        // An ASSERT inside the lambda returns only from the lambda, so a missing dialog skips the
        // filling but does not stop the test.
        ASSERT_NE(d, nullptr);
        if (antes)
            antes(d);
        // Line edits carrying a campoNumero property are the dialog's amount fields. They are
        // indexed by that property so the matching values are typed as text instead of being
        // written straight into the record.
        QHash<QString, QLineEdit *> numeros;
        for (QLineEdit *e : d->findChildren<QLineEdit *>())
            if (!e->property("campoNumero").toString().isEmpty())
                numeros.insert(e->property("campoNumero").toString(), e);
        // Amounts are typed; everything else is what the controls put in the row.
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
            if (!numeros.contains(it.key()))
                d->DataSource1()->setValue(it.key(), it.value());
        // The controls are loaded from the record before the amounts are typed, so the load cannot
        // overwrite the typed text.
        d->CarregaCampos();
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
            if (QLineEdit *e = numeros.value(it.key()))
                e->setText(it.value().toString());
        // Posting runs the dialog's checks. A refused dialog is still open and modal, and without
        // the cancel the insert or edit click that opened it would not return.
        d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
        if (d->isVisible())
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
    });
}

// One row of the page test: how to reach the page (company, market, outline item), which table to
// count, and the values for the insert and the edit.
struct Registro {
    const char *nome;
    const char *empresa;   // a company whose market and prefix have the page
    // Market passed to the fixture's company selection together with the company code.
    int mercado;
    // Outline item handed to SelecionaItem to open the page.
    int item;
    // Both the expected current page name and the key used to look up the page's RegistroPagina.
    const char *pagina;
    // Table name spliced into the COUNT queries that verify the insert, edit and delete.
    const char *tabela;
    QVariantMap novo;      // what the user fills
    QVariantMap alterado;  // what an edit changes
    const char *conferencia; // condition the stored row meets after the edit
};

// Fixture that extends the base with the extra quadros and the reference rows that the dialog
// values below point to.
class RegistrosMenores : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // The listed quadros are added to the base set so the pages tested here are in force for
        // the month.
        ctx.setQuadrosVigentes(cadastrotest::kQuadrosCadastro
                               + QStringList{"311", "313", "314", "315", "320", "368", "414", "415"});
        // The seeded rows are the targets of the values used below: companies 40001, 70001 and
        // 50001; person 1 (a natural person with a CPF) for associates and instances; banks 1 and
        // 2; ratings 10 and 11 of agency 1; insurer 5; associate types 1 to 3; and category 1.
        cadastrotest::rodaSql(*con, QStringLiteral(
            "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entFinsLucrativos) VALUES "
            "('40001', '2024-01-01', 'Resseguradora Admitida', 'C'), ('70001', '2024-01-01', 'Corretora de Resseguros', 'C'), "
            "('50001', '2024-01-01', 'Entidade Autorreguladora', 'C');\n"
            "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesCPFCGC, pesNatureza) VALUES "
            "('50001', '2024-01-01', 0, 'Entidade Autorreguladora', NULL, 'J'), "
            "('50001', '2024-01-01', 1, 'Corretor Um', '52998224725', 'F');\n"
            "INSERT INTO TiposDependencias (tdpCodigo, tdpDescricao) VALUES ('S', 'Sucursal');\n"
            "INSERT INTO Bancos (bncID, bncNome, bncNumero) VALUES (1, 'Banco Um', 1), (2, 'Banco Dois', 2);\n"
            "INSERT INTO AgenciasRating (agrID, agrNome) VALUES (1, 'Agência A');\n"
            "INSERT INTO TiposRating (ratID, agrID, ratDescricao) VALUES (10, 1, 'AAA'), (11, 1, 'AA');\n"
            "INSERT INTO SegZorpa (sgsID, sgsCodigo, sgsNome, sgsAtivo) VALUES (5, '1234', 'Seguradora Ativa', -1);\n"
            "INSERT INTO TiposAssociados (tpaid, tpadescricao) VALUES (1, 'Corretor de Seguros'), (2, 'Companhia'), (3, 'Outro');\n"
            "INSERT INTO Categorias (catid, entCodigo, catdescricao) VALUES (1, '50001', 'Categoria A');\n"));
    }
};

} // namespace

// Each register goes through insert, edit and delete on the same page instance, so every step
// depends on the one before it.
TEST_F(RegistrosMenores, CadaRegistroIncluiAlteraEExcluiPeloDialogo)
{
    // Amounts are given in the dialog's own format, so "2.000" must be stored as 2000: the dot is
    // a thousands separator. Each conferencia also checks a value the user never typed. For
    // example, depSeq = 0 means the first row of a month is numbered 0, and repPais = '29' must
    // come from the dialog, not from the values.
    const Registro registros[] = {
        {"dependências", "01001", 2, 9, "Dependências", "Dependencias",
         {{"tdpCodigo", "S"}, {"ufSigla", "RJ"}, {"depNome", "Filial 'Centro'"}, {"depCGC", "11222333000181"}},
         {{"depNome", "Filial Norte"}}, "depNome = 'Filial Norte' AND depSeq = 0 AND depExterior = 0"},
        {"contas", "40001", 3, 12, "ContasMoedaEstrangeira", "ContasMoedaEstrangeira",
         {{"cmeInstBancaria", 1}, {"cmeAgencia", "0001"}, {"cmeNumConta", "A123"}, {"cmeVinculadoZorpa", true},
          {"cmeSaldoMinimo", 1000000.0}},
         {{"cmeSaldoMinimo", 5000000.0}}, "cmeSaldoMinimo = 5000000 AND cmeSeq = 0"},
        {"contas de uma seguradora", "01001", 2, 12, "ContasMoedaEstrangeira", "ContasMoedaEstrangeira",
         {{"cmeInstBancaria", 2}, {"cmeAgencia", "12"}, {"cmeNumConta", "99"}, {"cmeSaldoMinimo", "1.234,56"}},
         {{"cmeSaldoMinimo", "2.000"}}, "cmeSaldoMinimo = 2000"},
        {"ratings", "40001", 3, 11, "RatingRessegAdmitidas", "RatingRessegAdmitidas",
         {{"rraAgenciaRating", 1}, {"rraRating", 10}}, {{"rraRating", 11}}, "rraRating = '11'"},
        {"representação", "40001", 3, 13, "Representação", "Representacao",
         {{"repRua", "Rua A"}, {"RepBairro", "Centro"}, {"repCidade", "Rio"}, {"repUF", "RJ"}, {"repDDD", "21"},
          {"repTelefone", "5555"}},
         {{"repCidade", "Niterói"}}, "repCidade = 'Niterói' AND repPais = '29'"},
        {"apólices", "70001", 8, 14, "ApoliceResponsabilidadeCivil", "ApoliceResponsabilidadeCivil",
         {{"arcNumero", "123"}, {"arcSeguradora", 5}, {"arcValorSegurado", "1.000,50"}, {"arcFranquia", "10"},
          {"arcVigenciaIni", QDate(2024, 1, 1)}, {"arcVigenciaFim", QDate(2024, 12, 31)}},
         {{"arcValorSegurado", "2.000"}}, "arcValorSegurado = 2000"},
        {"instância recursal", "50001", 5, 17, "Instância Recursal", "InstanciaRecursal", {{"Pesid", 1}},
         {{"ItrRepresentante", true}}, "ItrRepresentante <> 0 AND Itrid = 0"},
        {"associados", "50001", 5, 18, "Associados", "Associados",
         {{"tpaid", 1}, {"PESID", 1}, {"assCodZORPA", "C-1"}, {"catid", 1}},
         {{"assCodZORPA", "C-2"}}, "assCodZORPA = 'C-2' AND AssID = 0"},
    };
    for (const Registro &r : registros) {
        SCOPED_TRACE(r.nome);
        // The third argument is always 0 in these tests.
        seleciona(QString::fromUtf8(r.empresa), r.mercado, 0);
        // A fresh window is opened for each register and is closed at the end of the loop.
        auto *f = TfrmDadosCadastrais2::Abre();
        f->SelecionaItem(r.item);
        EXPECT_EQ(f->paginaAtual(), QString::fromUtf8(r.pagina));
        RegistroPagina *p = f->registro(QString::fromUtf8(r.pagina));
        ASSERT_NE(p, nullptr);
        // Messages are cleared so the check after the insert sees only what this register's dialog
        // raised.
        mensagens.clear();
        // The dialog handler is armed before the click, because the click does not return until
        // the modal dialog closes.
        noDialogo(r.novo);
        p->frame->btnInsere->click();
        EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
        // This is an ASSERT, so a failed insert stops the whole test instead of editing and
        // deleting an empty dataset.
        ASSERT_EQ(p->dataset->recordCount(), 1);
        noDialogo(r.alterado);
        p->frame->btnEdita->click();
        // Counting exactly one row that matches the condition shows the edit both changed the
        // field and kept the row's other columns.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QString::fromUtf8(r.tabela), QString::fromUtf8(r.conferencia))), 1);
        p->frame->btnDeleta->click();
        // The whole table is counted, which holds because each table starts empty and its earlier
        // rows are deleted before the next register uses it. The two account registers share one
        // table this way.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(r.tabela))), 0);
        EXPECT_TRUE(f->Close());
        // Flushing deferred deletes destroys the closed window before the next iteration opens
        // another one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each case leaves exactly one requirement unmet. The test expects that requirement's message
// among the messages shown and an empty table.
TEST_F(RegistrosMenores, EntradaRuimNaoGravaNada)
{
    struct Caso {
        const char *empresa;
        int mercado, item;
        const char *pagina, *tabela;
        QVariantMap valores;
        const char *mensagem;
    } casos[] = {
        {"01001", 2, 9, "Dependências", "Dependencias", {{"depNome", "X"}, {"tdpCodigo", "S"}}, "Selecione uma Unidade da Federação"},
        {"40001", 3, 12, "ContasMoedaEstrangeira", "ContasMoedaEstrangeira",
         {{"cmeInstBancaria", 1}, {"cmeAgencia", "0001"}, {"cmeNumConta", "A123"}, {"cmeVinculadoZorpa", true}},
         "O campo Saldo Mínimo deve ser preenchido."},
        {"70001", 8, 14, "ApoliceResponsabilidadeCivil", "ApoliceResponsabilidadeCivil",
         {{"arcNumero", "123"}, {"arcSeguradora", 5}, {"arcValorSegurado", "muito"}, {"arcFranquia", "10"},
          {"arcVigenciaIni", QDate(2024, 1, 1)}, {"arcVigenciaFim", QDate(2024, 12, 31)}},
         "\"muito\" não é um valor válido para Valor Segurado."},
        {"50001", 5, 18, "Associados", "Associados", {{"tpaid", 1}, {"PESID", 1}, {"catid", 1}}, "Entre com o Código ZORPA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        seleciona(QString::fromUtf8(c.empresa), c.mercado, 0);
        auto *f = TfrmDadosCadastrais2::Abre();
        f->SelecionaItem(c.item);
        RegistroPagina *p = f->registro(QString::fromUtf8(c.pagina));
        ASSERT_NE(p, nullptr);
        mensagens.clear();
        noDialogo(c.valores);
        p->frame->btnInsere->click();
        // The check uses contains rather than equality, because other messages may be shown along
        // with the expected one.
        EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(c.mensagem))) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(c.tabela))), 0);
        EXPECT_TRUE(f->Close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Tests the engine-side checks directly, without any window.
TEST_F(RegistrosMenores, VerificacoesDasContasDependenciasEAssociados)
{
    // Builds a QVariantMap from UTF-8 key literals, so the cases below can be written inline.
    auto m = [](std::initializer_list<std::pair<const char *, QVariant>> v) {
        QVariantMap r;
        for (const auto &p : v)
            r.insert(QString::fromUtf8(p.first), p.second);
        return r;
    };
    const QVariantMap umaConta = m({{"cmeInstBancaria", 1}, {"cmeAgencia", "0001"}, {"cmeNumConta", "A123"}});
    // An existing account for bank 1, agency 0001, number A123 in the month, against which the
    // duplicate case is checked.
    con->execute(QStringLiteral("INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeInstBancaria, cmeAgencia, cmeNumConta) "
                                "VALUES ('40001', '2024-01-01', 0, '1', '0001', 'A123')"));
    // inserindo separates a new row from an edit of an existing row. prefixo is passed to
    // VerificaConta as given.
    struct CasoConta {
        QVariantMap linha;
        bool inserindo;
        QChar prefixo;
        const char *mensagem;
    } contas[] = {
        {umaConta, true, '4', "Já existe um registro cadastrado para esta Instituição Bancária, Agência e Núm. da Conta neste mês referência."},
        {umaConta, false, '4', ""},   // an existing row edited into the same account
        {m({{"cmeInstBancaria", 2}, {"cmeAgencia", "0001"}, {"cmeNumConta", "A123"}, {"cmeVinculadoZorpa", true}}), true, '4',
         "O campo Saldo Mínimo deve ser preenchido."},
        {m({{"cmeInstBancaria", 2}, {"cmeAgencia", "0001"}, {"cmeNumConta", "A123"}, {"cmeSaldoMinimo", 2000000.0}}), true, '4',
         "O Saldo Mínimo deve ser 1.000.000,00 ou 5.000.000,00."},
        {m({{"cmeInstBancaria", 2}, {"cmeAgencia", "0001"}, {"cmeNumConta", "A123"}, {"cmeSaldoMinimo", 2000000.0}}), true, '0', ""},
        {m({{"cmeAgencia", "0001"}, {"cmeNumConta", "A123"}}), true, '0', "O campo Instituição Bancária deve ser preenchido."},
        {m({{"cmeInstBancaria", 2}, {"cmeAgencia", "0001"}}), true, '0', "O campo Núm. da Conta deve ser preenchido."},
        {m({{"cmeInstBancaria", 2}, {"cmeNumConta", "A1"}}), true, '0', "O campo Agência deve ser preenchido."},
        {m({{"cmeInstBancaria", 2}, {"cmeAgencia", "00-1'"}, {"cmeNumConta", "A1"}}), true, '0', "O campo Agência aceita apenas letras e números."},
    };
    // The cases fix the order of the checks. With prefixo '4', a balance of 2000000 is refused
    // because only 1.000.000,00 or 5.000.000,00 is allowed. With '0', the same row passes. The
    // duplicate account is reported only when inserting.
    for (const CasoConta &c : contas) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(VerificaConta(*con, QStringLiteral("40001"), kMes, c.linha, c.inserindo, c.prefixo).mensagem, QString::fromUtf8(c.mensagem));
    }
    // Cases for dependencies: a row needs both a federative unit and a type, unless depExterior is
    // set. In that case the country replaces the unit, as the last case shows with no ufSigla.
    struct Caso {
        QVariantMap linha;
        const char *mensagem;
    } dependencias[] = {
        {m({{"tdpCodigo", "S"}}), "Selecione uma Unidade da Federação"},
        {m({{"ufSigla", "RJ"}}), "Selecione um tipo de dependência"},
        {m({{"depExterior", true}, {"tdpCodigo", "S"}}), "Entre com o país de localização da dependência"},
        {m({{"depExterior", true}, {"tdpCodigo", "S"}, {"depPais", "Portugal"}}), ""},
    };
    for (const Caso &c : dependencias) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(VerificaDependencia(c.linha).mensagem, QString::fromUtf8(c.mensagem));
    }
    // Associate type 2 needs a CPF/CNPJ even with rssid set, type 4 needs the code, and type 3
    // needs only a category.
    const Caso associados[] = {
        {m({{"tpaid", 2}, {"rssid", 1}, {"catid", 1}}), "Entre com o CNPJ/CPF"},
        {m({{"tpaid", 4}, {"PESID", 1}, {"catid", 1}}), "Entre com o Código ZORPA"},
        {m({{"tpaid", 3}, {"PESID", 1}}), "Entre com a Categoria"},
        {m({{"tpaid", 3}, {"PESID", 1}, {"catid", 1}}), ""},   // neither code nor CPF/CNPJ
    };
    for (const Caso &c : associados) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(VerificaAssociado(c.linha).mensagem, QString::fromUtf8(c.mensagem));
    }
    // An associate used by a supervision plan of the month stays; of another month it goes.
    cadastrotest::rodaSql(*con, QStringLiteral(
        "INSERT INTO Associados (entCodigo, mrfmesano, AssID, tpaid, PESID, catid) VALUES ('50001', '2024-01-01', 0, 3, 1, 1), "
        "('50001', '2024-01-01', 1, 3, 1, 1);\n"
        "INSERT INTO PlanoFiscalizacaoAssociados (entCodigo, mrfMesAno, assid) VALUES ('50001', '2024-01-01', 0), ('50001', '2023-12-01', 1);\n"));
    // The guard makes the delete throw instead of silently doing nothing, and the count below
    // shows associate 0 was kept.
    EXPECT_THROW(ExcluiAssociado(*con, QStringLiteral("50001"), kMes, 0), EQorError);
    ExcluiAssociado(*con, QStringLiteral("50001"), kMes, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Associados")), 1);
}

TEST_F(RegistrosMenores, ContatosPorTipoEChaveAntiga)
{
    // Both contact types are in force for any tested month. Type 2 requires a federative unit (-1)
    // and type 4 does not.
    cadastrotest::rodaSql(*con, QStringLiteral(
        "INSERT INTO tiposContatos (tpcID, tpcDescricao, tpcInicioVigencia, tpcFimVigencia, tpcUfObrigatoria) VALUES "
        "(2, 'Ouvidoria', '1900-01-01', '2999-12-01', -1), (4, 'Antigo', '1900-01-01', '2999-12-01', 0);\n"));
    auto chaves = [](const QList<ItemLista> &l) {
        QStringList k;
        for (const ItemLista &i : l)
            k << i.chave.toString();
        return k;
    };
    // For kMes with argument 2 the list is types 1 and 2. For May 2013 type 4 is added, even
    // though its own vigência covers both months. With argument 5 only type 1 remains.
    EXPECT_EQ(chaves(TiposContatoDoMes(*con, kMes, 2)), (QStringList{"1", "2"}));
    EXPECT_EQ(chaves(TiposContatoDoMes(*con, QDate(2013, 5, 1), 2)), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(chaves(TiposContatoDoMes(*con, kMes, 5)), QStringList{"1"});
    // Without the required flag, the given SP is ignored and RJ is returned. With the flag and no
    // value, AC is returned.
    EXPECT_EQ(UfDoContato(false, QStringLiteral("SP")), QStringLiteral("RJ"));
    EXPECT_EQ(UfDoContato(true, QString()), QStringLiteral("AC"));
    // A std::nullopt previous contact means a new row.
    GravaContato(*con, QStringLiteral("01001"), kMes, Contato{1, 2, QStringLiteral("SP")}, std::nullopt);
    // Saving the same contact again is refused.
    EXPECT_THROW(GravaContato(*con, QStringLiteral("01001"), kMes, Contato{1, 2, QStringLiteral("SP")}, std::nullopt), EQorError);
    // A contact with a null first field is refused.
    EXPECT_THROW(GravaContato(*con, QStringLiteral("01001"), kMes, Contato{QVariant(), 2, QStringLiteral("SP")}, std::nullopt), EQorError);
    // Passing the previous contact replaces that row, so the table still holds one row, now with
    // person 2 and DF.
    GravaContato(*con, QStringLiteral("01001"), kMes, Contato{2, 2, QStringLiteral("DF")}, Contato{1, 2, QStringLiteral("SP")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contatos WHERE pesID = 2 AND tpcID = 2 AND UFSigla = 'DF'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contatos")), 1);
    ExcluiContato(*con, QStringLiteral("01001"), kMes, Contato{2, 2, QStringLiteral("DF")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contatos")), 0);
}

TEST_F(RegistrosMenores, ColigadasMovidasTodasOuNenhuma)
{
    // Companies 4 and 5 have type X and are expected to stay out of every list.
    cadastrotest::rodaSql(*con, QStringLiteral(
        "INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, TipoCompanhia) VALUES (1, '01234', 'Seguradora B', 'S'), "
        "(2, '01235', 'Seguradora A', 'S'), (3, '40010', 'Resseguradora', 'R'), (4, '60001', 'Fora da lista', 'X'), "
        "(5, '80001', 'Também fora', 'X');\n"));
    auto textos = [&](int modo) {
        QStringList t;
        for (const Companhia &c : CompanhiasColigadas(*con, QStringLiteral("01001"), kMes, modo))
            t << c.texto();
        return t;
    };
    // Mode 0 lists the companies not yet associated, type S first in name order, then type R. Mode
    // 1 lists those already moved, none so far.
    EXPECT_EQ(textos(0), (QStringList{"01235 - Seguradora A", "01234 - Seguradora B", "40010 - Resseguradora"}));
    EXPECT_TRUE(textos(1).isEmpty());
    // A failure on the second company leaves none moved.
    cadastrotest::rodaSql(*con, QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON OperacaoColigadas WHEN new.rsgID = '3' "
                                               "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END;\n"));
    try {
        InsereColigadas(*con, QStringLiteral("01001"), kMes, {1, 3});
        FAIL();
    } catch (const EQorError &e) {
        // Only the start of the message is compared; the text after these two sentences is not
        // checked.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ocorreu um erro ao tentar manipular as informações na base.\nAs informações não foram gravadas.")));
    }
    EXPECT_TRUE(textos(1).isEmpty());
    cadastrotest::rodaSql(*con, QStringLiteral("DROP TRIGGER falha;\n"));

    // Through the page, as the user moves them.
    ctx.setQuadrosVigentes(cadastrotest::kQuadrosCadastro + QStringList{"368"});
    auto *f = TfrmDadosCadastrais2::Abre();
    // Item 16 opens the associated-companies page, which the ASSERT below confirms.
    f->SelecionaItem(16);
    ASSERT_EQ(f->paginaAtual(), QStringLiteral("EmpresasColigadas"));
    PaginaColigadas *p = f->findChild<PaginaColigadas *>();
    ASSERT_NE(p, nullptr);
    // The list holds the three S and R companies in the order of mode 0.
    ASSERT_EQ(p->lstDisponiveis->count(), 3);
    // Selecting entries 0 and 2 picks Seguradora A and Resseguradora, skipping Seguradora B.
    p->lstDisponiveis->item(0)->setSelected(true);
    p->lstDisponiveis->item(2)->setSelected(true);
    p->sbtnAddColig->click();
    EXPECT_EQ(textos(1), (QStringList{"01235 - Seguradora A", "40010 - Resseguradora"}));
    EXPECT_EQ(p->lstSelecionadas->count(), 2);
    // Entry 0 of the selected list is Seguradora A, so removing it leaves only Resseguradora.
    p->lstSelecionadas->item(0)->setSelected(true);
    p->sbtnRemoveColig->click();
    EXPECT_EQ(textos(1), QStringList{"40010 - Resseguradora"});
    EXPECT_TRUE(f->Close());
}
