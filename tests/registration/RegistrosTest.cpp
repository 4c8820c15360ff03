// The registers of Quadro 1's bodies and shareholdings, engine side: the
// administrator dialog generation and attorney rule, the administrator
// checks and delete guard, the bodies' rows and members, the shareholding
// trees (built from edges, loops included), their deletes and percentages.

#include "CadastroFixture.h"

#include "registration/Administradores.h"
#include "registration/Colegiados.h"
#include "registration/Organogramas.h"
#include "registration/Participacoes.h"
#include "registration/Pessoas.h"

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {

using cadastrotest::kEmp;
using cadastrotest::kMes;

// Adds helpers that write ownership trees row by row, including damaged edges, and read them back
// as indented text.
class Registros : public Base {
protected:
    // Unit `u` of tree `t`: node person, parent-side person, under unit `pai`.
    void unidade(int t, int u, int pessoa, int pessoaPai, int pai, int aresta)
    {
        // In tree 3, the shareholder tree, the unit's person is the holder and the parent-side
        // person is the one held. The other tree swaps the two columns. For example, unidade(3, 1,
        // 4, 0, 0, 1) makes person 4 a holder of person 0.
        const bool ac = t == 3;
        con->execute(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, tpoid, unoid, pesIDAcionista, "
                                    "pesIDParticipada) VALUES ('01001', '2024-01-01', %1, %2, %3, %4)")
                         .arg(t)
                         .arg(u)
                         .arg(ac ? pessoa : pessoaPai)
                         .arg(ac ? pessoaPai : pessoa));
        // Every unit also gets one relation row from its parent unit, where 0 is the root.
        aresta_(t, pai, u, aresta);
    }
    // Writes a relation row on its own, so tests can add edges that make loops or point back up
    // the tree.
    void aresta_(int t, int pai, int filha, int id)
    {
        con->execute(QStringLiteral("INSERT INTO RelacionamentoAcionista (ENTCODIGO, mrfmesano, rloid, tpoid, unoid, UNOIDFILHA) "
                                    "VALUES ('01001', '2024-01-01', %1, %2, %3, %4)")
                         .arg(id)
                         .arg(t)
                         .arg(pai)
                         .arg(filha));
    }
    // Builds the tree from the database and renders it as lines indented with one tab per level.
    QStringList arvore(Organograma t) { return TextoOrganograma(MontaOrganograma(*con, kEmp, kMes, t)); }
    // Plain row count of a table, used to check that refusals and failed deletes changed nothing.
    int linhas(const char *tabela) { return con->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt(); }
};
using TfrmTipo = TipoOrganogramaUnidades;

} // namespace

// Each pair of neighbouring months straddles a boundary. The dialog generation goes from 1 to 2 in
// October 2007, to 3 in May 2014, and to 4 in March 2017.
TEST(Administradores, GeracaoDoDialogoPorMes)
{
    struct Caso {
        QDate mes;
        bool janelaAtual;
        int geracao;
    } casos[] = {
        {QDate(2007, 9, 1), false, 1}, {QDate(2007, 10, 1), false, 2}, {QDate(2014, 4, 1), false, 2},
        {QDate(2014, 5, 1), true, 3},  {QDate(2017, 2, 1), true, 3},   {QDate(2017, 3, 1), true, 4},
        {QDate(2024, 1, 1), true, 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(GeracaoAdministrador(c.mes, c.janelaAtual), c.geracao);
    }
    // Generation 4 has its own title; generation 2 uses the older one.
    EXPECT_EQ(TituloAdministrador(4), QStringLiteral("Membros de Órgãos Estatutários e Contratuais"));
    EXPECT_EQ(TituloAdministrador(2), QStringLiteral("Administradores"));
}

// Taken together, the cases require an attorney only when the generation is 2 or higher, organ A
// is chosen, a person is chosen, and that person's country is not 29, which includes having no
// country at all.
TEST(Administradores, RegraDoProcurador)
{
    struct Caso {
        int geracao;
        const char *orgao;
        bool pessoa;
        QVariant pais;
        bool exige;
    } casos[] = {
        {4, "A", true, 10, true},          // abroad in organ A
        {4, "A", true, 29, false},         // living in the country
        {4, "B", true, 10, false},         // another organ
        {4, "", true, 10, false},          // no organ chosen
        {4, "A", false, QVariant(), false},// no person chosen
        {4, "A", true, QVariant(), true},  // a person without country is not in the country
        {3, "A", true, 10, true},
        {2, "A", true, 10, true},
        {1, "A", true, 10, false},         // the oldest dialog has no attorney
    };
    for (const Caso &c : casos) {
        // The label joins generation, organ and person flag, so a failing case can be found.
        SCOPED_TRACE(std::to_string(c.geracao) + c.orgao + std::to_string(c.pessoa));
        EXPECT_EQ(ExigeProcurador(c.geracao, QString::fromUtf8(c.orgao), c.pessoa, c.pais), c.exige);
    }
}

TEST(Administradores, VerificacoesAntesDeGravar)
{
    // A filled process number in the masked format.
    const QString processo = QStringLiteral("12345.123456/2024-12");
    // The mask with only its separators counts as an unfilled process number.
    const QString semProcesso = QStringLiteral("     .      /    -  ");
    // Starts from a row that passes, with person 1 and organ A, and overrides only the fields a
    // case names.
    auto linha = [](std::initializer_list<std::pair<const char *, QVariant>> v) {
        QVariantMap m{{QStringLiteral("pesID"), 1}, {QStringLiteral("orgCodigo"), QStringLiteral("A")}};
        for (const auto &p : v)
            m.insert(QString::fromUtf8(p.first), p.second);
        return m;
    };
    // campo is the field the check points back to. It is empty when the row passes.
    struct Caso {
        int geracao;
        QVariantMap linha;
        QString processo;
        const char *mensagem;
        const char *campo;
    } casos[] = {
        {4, linha({{"pesID", QVariant()}}), processo, "O campo Nome deve ser preenchido.", "pesID"},
        {4, linha({{"orgCodigo", QString()}}), processo, "O campo Órgão deve ser preenchido.", "orgCodigo"},
        {4, linha({{"dirInicioMandato", QDate(2024, 2, 1)}, {"dirFimMandato", QDate(2024, 1, 31)}}), processo,
         "A data de fim do mandato deve ser maior que a data de início do mandato.", "dirFimMandato"},
        {4, linha({{"dirInicioMandato", QDate(2024, 2, 1)}, {"dirFimMandato", QDate(2024, 2, 1)}}), processo, "", ""},
        {4, linha({{"dirInicioMandato", QDate(2024, 2, 1)}, {"dirDataPosse", QDate(2024, 1, 1)}}), processo,
         "Data de posse do administrador deve ser maior ou igual à data de início de mandato.", "dirDataPosse"},
        // The newest dialog checks the date it shows, not the older column.
        {4, linha({{"dirInicioMandato", QDate(2024, 2, 1)}, {"dirInicioPosse", QDate(2024, 1, 1)}}), processo, "", ""},
        {3, linha({{"dirInicioMandato", QDate(2024, 2, 1)}, {"dirInicioPosse", QDate(2024, 1, 1)}}), processo,
         "Data de posse do administrador deve ser maior ou igual à data de início de mandato.", "dirInicioPosse"},
        {4, linha({{"dirFimMandato", QDate(2024, 3, 1)}, {"dirDataPosse", QDate(2024, 4, 1)}}), processo,
         "Data de posse do administrador deve ser menor ou igual à data de fim de mandato.", "dirDataPosse"},
        {4, linha({{"dirFimMandato", QVariant()}, {"dirDataPosse", QDate(2024, 4, 1)}}), processo, "", ""},
        {4, linha({}), semProcesso, "Número do Processo deve ser preenchido.", "dirprocesso"},
        {4, linha({}), processo, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // The third argument says whether the process number edit is enabled.
        const ErroCampo e = VerificaAdministrador(c.geracao, c.linha, true, c.processo);
        EXPECT_EQ(e.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(e.campo, QString::fromUtf8(c.campo));
    }
    // A disabled process edit asks for nothing, except in the oldest dialog.
    EXPECT_TRUE(VerificaAdministrador(4, linha({}), false, semProcesso).ok());
    // Generation 1 still asks for the process number when its edit is disabled.
    EXPECT_FALSE(VerificaAdministrador(1, linha({}), false, semProcesso).ok());

    // The oldest dialog asks for the approval letter only with its type.
    struct CasoCarta {
        const char *tipo;
        const char *carta;
        bool ok;
    } cartas[] = {
        {"Carta de Aprovação", "     /  ", false}, {"Carta de Aprovação", "12345/24", true},
        {"Homologação Tácita", "     /  ", true},  {"Em Análise", "", true},
    };
    for (const CasoCarta &c : cartas) {
        SCOPED_TRACE(c.tipo);
        const ErroCampo e = VerificaAdministrador(1, linha({}), true, processo, QString::fromUtf8(c.tipo), QString::fromUtf8(c.carta));
        EXPECT_EQ(e.ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(e.mensagem, QStringLiteral("Número da Carta deve ser preenchido."));
        }
    }
    // Any text other than the two known types maps to index 2.
    EXPECT_EQ(IndiceTipoHomologacao(QStringLiteral("Homologação Tácita")), 0);
    EXPECT_EQ(IndiceTipoHomologacao(QStringLiteral("Carta de Aprovação")), 1);
    EXPECT_EQ(IndiceTipoHomologacao(QStringLiteral("qualquer outro")), 2);
}

TEST_F(Registros, OrgaosCargosEFuncoesEmVigorEProcuradores)
{
    // In organ A, position 1 is in force and position 2 ended in December 2023. Organ C has only
    // an ended position, and organ U has one in force. Function 7 starts and ends in January 2024.
    cadastrotest::rodaSql(*con, QStringLiteral(
                      "INSERT INTO Orgaos (orgCodigo, orgNome) VALUES ('A', 'Administração'), ('C', 'Conselho Fiscal'), ('U', 'Outros');\n"
                      "INSERT INTO Cargos (cgsID, orgCodigo, cgsInicioVigencia, cgsFimVigencia, cgsDescricao) VALUES "
                      "(1, 'A', '2000-01-01', '2999-12-01', 'Diretor'), (2, 'A', '2000-01-01', '2023-12-01', 'Antigo'),"
                      "(3, 'C', '2000-01-01', '2023-12-01', 'Conselheiro'), (4, 'U', '2000-01-01', '2999-12-01', 'Outro');\n"
                      "INSERT INTO funcoes (funcid, funcnome, orgCodigo, funciniciovigencia, funcfimvigencia) VALUES "
                      "(7, 'Presidente', 'A', '2024-01-01', '2024-01-01');\n"));
    auto chaves = [](const QList<ItemLista> &l) {
        QStringList k;
        for (const ItemLista &i : l)
            k << i.chave.toString();
        return k;
    };
    // Generation 4 lists only organs with a position in force, generation 3 lists all of them, and
    // generation 2 leaves out U.
    EXPECT_EQ(chaves(OrgaosAdministrador(*con, 4, kMes)), (QStringList{"A", "U"}));   // C has no position in force
    EXPECT_EQ(chaves(OrgaosAdministrador(*con, 3, kMes)), (QStringList{"A", "C", "U"}));
    EXPECT_EQ(chaves(OrgaosAdministrador(*con, 2, kMes)), (QStringList{"A", "C"}));
    EXPECT_EQ(chaves(CargosDoOrgao(*con, QStringLiteral("A"), kMes)), QStringList{"1"});
    // Function 7 begins and ends in the month itself, so it is listed and both bounds count as in
    // force.
    EXPECT_EQ(chaves(FuncoesDoOrgao(*con, QStringLiteral("A"), kMes)), QStringList{"7"});
    // Natural persons living in the country: Ana and Bruno, not Carla (abroad) nor the company.
    EXPECT_EQ(chaves(Procuradores(*con, kEmp, kMes)), (QStringList{"1", "2"}));
}

TEST_F(Registros, AdministradorNumeradoEExclusaoGuardadaPeloQuestionario)
{
    const DescritorRegistro &d = RegistroAdministradores();
    // An empty month numbers its first administrator 0.
    EXPECT_EQ(ProximoNumero(*con, d, kEmp, kMes), 0);
    cadastrotest::rodaSql(*con, QStringLiteral("INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID) VALUES "
                                               "('01001', '2024-01-01', 0, 1), ('01001', '2024-01-01', 4, 2);"));
    // The next number is the highest plus one, 4 + 1 = 5, so the gap between 0 and 4 is not
    // reused.
    EXPECT_EQ(ProximoNumero(*con, d, kEmp, kMes), 5);
    // An answer whose value names person 1 makes that administrator undeletable.
    con->execute(QStringLiteral("INSERT INTO Respostas (entCodigo, mrfMesAno, resid, qstid, tqtid, resvalor) "
                                "VALUES ('01001', '2024-01-01', 9, 234, 321, '1')"));
    try {
        ExcluiAdministrador(*con, kEmp, kMes, 0, 1);
        FAIL() << "a person named in question 4 was deleted";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(kMsgAdministradorQuestionario));
    }
    // Administrator 4 has no such answer and is deleted.
    ExcluiAdministrador(*con, kEmp, kMes, 4, 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diretores WHERE entCodigo = '01001'")), 1);
    // The person row stays; deleting an administrator removes only the Diretores row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '01001' AND pesID = 2")), 1);
}

TEST_F(Registros, CorpoGravadoUmaVezPorMesEMembrosComGuardas)
{
    for (const DescritorColegiado &d : Colegiados()) {
        SCOPED_TRACE(d.tabela);
        EXPECT_TRUE(LeCorpo(*con, d, kEmp, kMes).isEmpty());
        // The quote and comment marker check that the text is stored and read back exactly.
        QVariantMap v{{QString::fromUtf8(d.colPessoa), 4}, {QString::fromUtf8(d.colResp), 1},
                      {QString::fromUtf8(d.textos.first().coluna), QStringLiteral("O'Neil; --")}};
        GravaCorpo(*con, d, kEmp, kMes, v);
        v.insert(QString::fromUtf8(d.colResp), QVariant());
        // A second save in the same month updates the body row rather than adding one, and it
        // clears the responsible person.
        GravaCorpo(*con, d, kEmp, kMes, v);
        const QVariantMap lido = LeCorpo(*con, d, kEmp, kMes);
        // The saved body gets id 1.
        EXPECT_EQ(valorDe(lido, QString::fromUtf8(d.colId)).toInt(), 1);
        EXPECT_EQ(valorDe(lido, QString::fromUtf8(d.colPessoa)).toInt(), 4);
        EXPECT_TRUE(valorDe(lido, QString::fromUtf8(d.colResp)).isNull());
        EXPECT_EQ(valorDe(lido, QString::fromUtf8(d.textos.first().coluna)).toString(), QStringLiteral("O'Neil; --"));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(d.tabela))), 1);

        const DescritorRegistro m = RegistroMembros(d);
        // Members start numbering at 1, unlike administrators, which start at 0.
        EXPECT_EQ(ProximoNumero(*con, m, kEmp, kMes), 1);
        // Member 1 of body 1 is person 2, which the checks and deletes below rely on.
        con->execute(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, %2, %3, pesid) VALUES ('01001', '2024-01-01', 1, 1, 2)")
                         .arg(m.tabela, m.colSeq, QString::fromUtf8(d.colCorpoMembro)));
        EXPECT_EQ(ProximoNumero(*con, m, kEmp, kMes), 2);
        // The same person twice is refused; the member itself may be saved again.
        QVariantMap novo{{QStringLiteral("pesid"), 2}};
        // Inserting a second member with person 2 is refused as a duplicate.
        EXPECT_EQ(VerificaMembro(*con, d, kEmp, kMes, novo, true).mensagem, QStringLiteral("Esta pessoa já é membro responsável neste mês."));
        novo.insert(m.colSeq, 1);
        // Carrying the member's own sequence, the same person is accepted when editing.
        EXPECT_TRUE(VerificaMembro(*con, d, kEmp, kMes, novo, false).ok());
        // An empty row is refused.
        EXPECT_FALSE(VerificaMembro(*con, d, kEmp, kMes, QVariantMap{}, true).ok());
    }
    // Only the risk manager's members are guarded by the questionnaire.
    con->execute(QStringLiteral("INSERT INTO Respostas (entCodigo, mrfMesAno, resid, qstid, tqtid, ncoluna, resvalor) "
                                "VALUES ('01001', '2024-01-01', 9, 243, 387, 1, '2')"));
    for (const DescritorColegiado &d : Colegiados()) {
        SCOPED_TRACE(d.tabela);
        // Only bodies with guardasRiscos keep the member. All other bodies delete it despite the
        // answer.
        if (d.guardasRiscos) {
            EXPECT_THROW(ExcluiMembro(*con, d, kEmp, kMes, 1, 2), EQorError);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(d.tabelaMembros))), 1);
        } else {
            ExcluiMembro(*con, d, kEmp, kMes, 1, 2);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(d.tabelaMembros))), 0);
        }
    }
    // Person 2 is named in the answer and cannot become the manager. Person 1 and an empty value
    // get no reason.
    EXPECT_EQ(MotivoNaoTrocarGestor(*con, kEmp, kMes, QStringLiteral("2")),
              QStringLiteral("Esta pessoa não pode ser alterada pois está cadastrada na Questão 13 - Questionário de Riscos."));
    EXPECT_TRUE(MotivoNaoTrocarGestor(*con, kEmp, kMes, QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(MotivoNaoTrocarGestor(*con, kEmp, kMes, QString()).isEmpty());
}

// Percentages are rounded to four places with ties to even, and any total of zero or below gives
// 0. For example, 1/2000000 × 100 = 0.00005 rounds to 0.0000, 3/2000000 gives 0.00015 → 0.0002,
// 5/2000000 gives 0.00025 → 0.0002, and 7/2000000 gives 0.00035 → 0.0004.
TEST(Participacoes, PercentualComQuatroCasasEEmpateParaOPar)
{
    struct Caso {
        double quantidade, total, percentual;
    } casos[] = {
        {1, 3, 33.3333},   {2, 3, 66.6667},   {1, 8, 12.5},    {5, 5, 100},
        {2, 0, 0},         {0, 0, 0},         {1, -5, 0},
        // Exact ties at the fifth place go to the even fourth.
        {1, 2000000, 0},   {3, 2000000, 0.0002}, {5, 2000000, 0.0002}, {7, 2000000, 0.0004},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.quantidade) + "/" + std::to_string(c.total));
        EXPECT_DOUBLE_EQ(Percentual(c.quantidade, c.total), c.percentual);
    }
}

TEST(Participacoes, QuantidadesDigitadas)
{
    // Quantities use a dot for thousands and a comma for decimals, so "1.234,5" reads as 1234.5.
    EXPECT_EQ(LeQuantidade(QStringLiteral("1.234,5"), QStringLiteral("Ações ON")), 1234.5);
    // A blank entry is no quantity rather than zero.
    EXPECT_FALSE(LeQuantidade(QStringLiteral("  "), QStringLiteral("Ações ON")).has_value());
    // Words, more than one comma, negative numbers and text with quotes are all refused with an
    // error.
    for (const char *ruim : {"doze", "1,2,3", "-5", "12'; DROP TABLE Pessoas"}) {
        SCOPED_TRACE(ruim);
        EXPECT_THROW(LeQuantidade(QString::fromUtf8(ruim), QStringLiteral("Ações ON")), EQorError);
    }
    // A quantity equal to its total is accepted; one above the total is refused.
    EXPECT_TRUE(VerificaAcoes(Acoes{10, {}, {}}, Acoes{10, {}, {}}).isEmpty());
    EXPECT_FALSE(VerificaAcoes(Acoes{11, {}, {}}, Acoes{10, {}, {}}).isEmpty());
    // With no total, a quantity is accepted, and the percentage is taken as 0.
    EXPECT_TRUE(VerificaAcoes(Acoes{{}, 1, {}}, Acoes{}).isEmpty());   // no total: percentage 0
    EXPECT_FALSE(VerificaAcoes(Acoes{{}, {}, 7}, Acoes{{}, {}, 6.5}).isEmpty());
}

TEST_F(Registros, ArvoreMontadaDasArestasComLacoNosDados)
{
    // No units yet, so the shareholder tree is empty and shows not even the root.
    EXPECT_TRUE(MontaOrganograma(*con, kEmp, kMes, Organograma::Acionistas).isEmpty());
    // A (4) holds the company, B (1) holds A, A again holds B; C (2) holds the company.
    unidade(3, 1, 4, 0, 0, 1);
    unidade(3, 2, 1, 4, 1, 2);
    unidade(3, 3, 4, 1, 2, 3);
    unidade(3, 4, 2, 0, 0, 4);
    // The output is depth-first with children in unit order, so unit 4 comes after unit 1's whole
    // branch.
    EXPECT_EQ(arvore(Organograma::Acionistas),
              (QStringList{"Seguradora Teste S.A.", "\tParticipada Ltda.", "\t\tAna Souza", "\t\t\tParticipada Ltda.", "\tBruno Lima"}));
    // Damaged data: an edge back from the deepest unit to the first one. The
    // tree is built once per unit and the build ends.
    aresta_(3, 3, 1, 5);
    aresta_(3, 1, 1, 6);
    // Five nodes, the root plus units 1 to 4, show that each unit appears once despite the loops.
    const QList<NoOrganograma> nos = MontaOrganograma(*con, kEmp, kMes, Organograma::Acionistas);
    EXPECT_EQ(nos.size(), 5);
    // Entry 2 is unit 2, keeping its original parent unit and persons.
    EXPECT_EQ(nos.at(2).pai, 1);
    EXPECT_EQ(nos.at(2).pessoa, 1);
    EXPECT_EQ(nos.at(2).pessoaPai, 4);
    // The other tree is apart.
    EXPECT_TRUE(MontaOrganograma(*con, kEmp, kMes, Organograma::Participadas).isEmpty());
    // A long company name is cut at 35 characters.
    con->execute(QStringLiteral("UPDATE Entidades SET entNome = 'Companhia de Seguros de Nome Muito Comprido S.A.' "
                                "WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01'"));
    // The first line is cut to the first 35 characters, keeping the trailing space.
    EXPECT_EQ(arvore(Organograma::Acionistas).first(), QStringLiteral("Companhia de Seguros de Nome Muito "));
}

TEST_F(Registros, InclusaoAlteracaoEExclusaoDeUnidades)
{
    // Person 4 holds 100 of the company's 1000 shares directly under the root.
    Unidade a;
    a.tipo = Organograma::Acionistas;
    a.pessoa = 4;
    a.quantidades = Acoes{100, {}, {}};
    a.totais = Acoes{1000, {}, {}};
    // The returned value is the new unit id, counted from 1 within the tree.
    EXPECT_EQ(InsereUnidade(*con, kEmp, kMes, a), 1);
    Unidade b = a;
    b.pessoa = 2;
    EXPECT_EQ(InsereUnidade(*con, kEmp, kMes, b), 2);   // a second child under the root
    // Unit c sits under unit 1 and names person 4 as the parent-side person.
    Unidade c;
    c.tipo = Organograma::Acionistas;
    c.unidadePai = 1;
    c.pessoaPai = 4;
    c.pessoa = 1;
    EXPECT_EQ(InsereUnidade(*con, kEmp, kMes, c), 3);
    // One relation row per unit, so the highest relation id equals the unit count, 3.
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(rloid) FROM RelacionamentoAcionista WHERE tpoid = 3")), 3);
    // The totals are stored on the company's own person row, pesID 0.
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT pesQtdTotalOrdinaria FROM Pessoas WHERE entCodigo = '01001' AND "
                                         "mrfMesAno = '2024-01-01' AND pesID = 0"))
                  .toDouble(),
              1000);
    // Refused: the same person twice under a parent, nobody, the parent itself, more than the total.
    for (auto ruim : {b, Unidade{}, [&] { Unidade u = c; u.pessoa = 4; return u; }(),
                      [&] { Unidade u = a; u.pessoa = 3; u.quantidades = Acoes{1001, {}, {}}; return u; }()}) {
        // Comparing full dumps before and after shows that a refusal writes nothing at all.
        const QString antes = cadastrotest::dump(*con, {QStringLiteral("ParticipacoesAcionarias"), QStringLiteral("RelacionamentoAcionista")});
        EXPECT_THROW(InsereUnidade(*con, kEmp, kMes, ruim), EQorError);
        EXPECT_EQ(cadastrotest::dump(*con, {QStringLiteral("ParticipacoesAcionarias"), QStringLiteral("RelacionamentoAcionista")}), antes);
    }
    // The same pair in the other tree is another unit: altering one leaves the other.
    Unidade p;
    p.tipo = Organograma::Participadas;
    p.pessoa = 4;
    p.quantidades = Acoes{5, {}, {}};
    p.totais = Acoes{50, {}, {}};
    // The participated tree numbers its units on its own, so this unit is also 1.
    EXPECT_EQ(InsereUnidade(*con, kEmp, kMes, p), 1);
    Unidade alt = LeUnidade(*con, kEmp, kMes, Organograma::Acionistas, 1);
    EXPECT_EQ(alt.pessoa, 4);
    alt.quantidades.on = 250;
    AlteraUnidade(*con, kEmp, kMes, alt);
    // Changing unit 1 in the shareholder tree leaves unit 1 of the participated tree at 5.
    EXPECT_EQ(*LeUnidade(*con, kEmp, kMes, Organograma::Acionistas, 1).quantidades.on, 250);
    EXPECT_EQ(*LeUnidade(*con, kEmp, kMes, Organograma::Participadas, 1).quantidades.on, 5);

    // Deleting A under the root takes B below it and leaves C.
    ExcluiUnidade(*con, kEmp, kMes, Organograma::Acionistas, 1, 4, 0);
    EXPECT_EQ(arvore(Organograma::Acionistas), (QStringList{"Seguradora Teste S.A.", "\tBruno Lima"}));
    // Only unit 2 remains in tree 3, while the participated unit is untouched.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE tpoid = 3")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RelacionamentoAcionista WHERE tpoid = 3")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE tpoid = 4")), 1);
}

TEST_F(Registros, ExclusaoLevaAParticipacaoReversaEENadaOuTudo)
{
    // A (4) holds the company, B (1) holds A, A holds B.
    unidade(3, 1, 4, 0, 0, 1);
    unidade(3, 2, 1, 4, 1, 2);
    unidade(3, 3, 4, 1, 2, 3);
    const QStringList tabelas = {QStringLiteral("ParticipacoesAcionarias"), QStringLiteral("RelacionamentoAcionista")};
    const QString antes = cadastrotest::dump(*con, tabelas);
    // A failure in the middle undoes the whole delete.
    cadastrotest::rodaSql(*con, QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON ParticipacoesAcionarias WHEN old.unoid = 3 "
                                 "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END;"));
    EXPECT_ANY_THROW(ExcluiUnidade(*con, kEmp, kMes, Organograma::Acionistas, 2, 1, 4));
    // No transaction is left open after the failure, and the dumps below show that nothing
    // changed.
    EXPECT_FALSE(con->inTransaction());
    EXPECT_EQ(cadastrotest::dump(*con, tabelas), antes);
    cadastrotest::rodaSql(*con, QStringLiteral("DROP TRIGGER falha;"));
    // Deleting B also deletes the reverse holding below it and leaves the first A.
    ExcluiUnidade(*con, kEmp, kMes, Organograma::Acionistas, 2, 1, 4);
    EXPECT_EQ(arvore(Organograma::Acionistas), (QStringList{"Seguradora Teste S.A.", "\tParticipada Ltda."}));
    // A shareholder named in question 2 stays; the participated tree has no such guard.
    con->execute(QStringLiteral("INSERT INTO Respostas (entCodigo, mrfMesAno, resid, qstid, tqtid, resvalor) "
                                "VALUES ('01001', '2024-01-01', 9, 232, 313, '4')"));
    try {
        ExcluiUnidade(*con, kEmp, kMes, Organograma::Acionistas, 1, 4, 0);
        FAIL() << "a shareholder named in the questionnaire was deleted";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(kMsgAcionistaQuestionario));
    }
    // Person 4 in the participated tree has no such guard and is deleted.
    unidade(4, 1, 4, 0, 0, 1);
    ExcluiUnidade(*con, kEmp, kMes, Organograma::Participadas, 1, 4, 0);
    EXPECT_TRUE(MontaOrganograma(*con, kEmp, kMes, Organograma::Participadas).isEmpty());
}

TEST_F(Registros, FlagsDePulverizadoRecusadasComUnidades)
{
    // A shareholder unit exists, so the shareholders cannot be marked as dispersed.
    unidade(3, 1, 4, 0, 0, 1);
    try {
        DefineFlag(*con, kEmp, kMes, 0, Organograma::Acionistas, FlagParticipacao::Pulverizado, true);
        FAIL();
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível definir \"Pulverizado\" enquanto existirem acionistas"));
    }
    // The refused flag was not written.
    EXPECT_FALSE(LeFlags(*con, kEmp, kMes, 0).acionistaPulverizada);
    // The company holds nothing yet: "Sem participação" and then "Pulverizado", which clears it.
    DefineFlag(*con, kEmp, kMes, 0, Organograma::Participadas, FlagParticipacao::NaoAplicavel, true);
    EXPECT_TRUE(LeFlags(*con, kEmp, kMes, 0).participNaoPreenchida);
    DefineFlag(*con, kEmp, kMes, 0, Organograma::Participadas, FlagParticipacao::Pulverizado, true);
    const FlagsPessoa f = LeFlags(*con, kEmp, kMes, 0);
    EXPECT_TRUE(f.participPulverizada);
    EXPECT_FALSE(f.participNaoPreenchida);
    // Once a participated unit exists, setting NaoAplicavel is refused as well.
    unidade(4, 1, 4, 0, 0, 1);
    EXPECT_THROW(DefineFlag(*con, kEmp, kMes, 0, Organograma::Participadas, FlagParticipacao::NaoAplicavel, true), EQorError);
    // Clearing is always allowed.
    DefineFlag(*con, kEmp, kMes, 0, Organograma::Participadas, FlagParticipacao::Pulverizado, false);
    EXPECT_FALSE(LeFlags(*con, kEmp, kMes, 0).participPulverizada);
}

// The organisational charts of the older window: units found by their code,
// one relation row each, a delete that takes everything below.
TEST_F(Registros, OrganogramaDeUnidadesIncluiAlteraEExcluiPorSigla)
{
    using T = TfrmTipo;
    // Renders the unit chart of one type as indented lines of unit codes.
    auto texto = [&](T t) { return TextoOrganograma(MontaOrganogramaUnidades(*con, kEmp, kMes, t)); };
    EXPECT_TRUE(texto(T::Empresa).isEmpty());
    // The first unit is the root, id 1 under 0; the code is kept in upper case.
    EXPECT_EQ(InsereUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QString(), QStringLiteral("pres"), QStringLiteral("Presidência")), 1);
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT unoid FROM RelacionamentosOrganogramas WHERE unoidfilha = 1")).toInt(), 0);
    // The parent is given by its code, here the one stored in upper case.
    InsereUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("PRES"), QStringLiteral("DIR"), QStringLiteral("Diretoria"));
    InsereUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("DIR"), QStringLiteral("GER"), QStringLiteral("Gerência"));
    InsereUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("GER"), QStringLiteral("SET"), QStringLiteral("Setor d'água"));
    InsereUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("PRES"), QStringLiteral("JUR"), QStringLiteral("Jurídico"));
    // The holding's chart is apart: its own root 1 with the same code.
    InsereUnidadeOrganograma(*con, kEmp, kMes, T::Holding, QString(), QStringLiteral("PRES"), QStringLiteral("Holding"));
    EXPECT_EQ(texto(T::Empresa), (QStringList{"PRES", "\tDIR", "\t\tGER", "\t\t\tSET", "\tJUR"}));
    // Lookup by code ignores case: "set" finds SET.
    EXPECT_EQ(LeUnidadePorSigla(*con, kEmp, kMes, T::Empresa, QStringLiteral("set")).descricao, QStringLiteral("Setor d'água"));

    // Refusals write nothing.
    struct Recusa {
        const char *sigla, *descricao, *mensagem;
    } recusas[] = {
        {"", "x", "O preenchimento da sigla é obrigatório!"},
        {"NOVA", " ", "O preenchimento da descrição é obrigatório!"},
        {"dir", "x", "Esta sigla já existe no Organograma!"},
    };
    for (const Recusa &r : recusas) {
        SCOPED_TRACE(r.mensagem);
        try {
            InsereUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("PRES"), QString::fromUtf8(r.sigla),
                                     QString::fromUtf8(r.descricao));
            ADD_FAILURE() << "aceita";
        } catch (const EQorError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.mensagem));
        }
    }
    // Six rows: five in the company chart and one in the holding chart.
    EXPECT_EQ(linhas("UnidadesOrganogramas"), 6);

    // Same code with a new description; a code taken by another unit is refused.
    AlteraUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("JUR"), QStringLiteral("JUR"), QStringLiteral("Jurídico e Compliance"));
    EXPECT_EQ(LeUnidadePorSigla(*con, kEmp, kMes, T::Empresa, QStringLiteral("JUR")).descricao, QStringLiteral("Jurídico e Compliance"));
    EXPECT_THROW(AlteraUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("JUR"), QStringLiteral("ger"), QStringLiteral("x")),
                 EQorError);
    // The new code is stored in upper case, as the last line of the chart shows.
    AlteraUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("JUR"), QStringLiteral("leg"), QStringLiteral("Legal"));
    EXPECT_EQ(texto(T::Empresa).last(), QStringLiteral("\tLEG"));

    // Deleting DIR takes three generations and leaves the rest and the holding.
    EXPECT_EQ(ExcluiUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("dir")), 3);
    EXPECT_EQ(texto(T::Empresa), (QStringList{"PRES", "\tLEG"}));
    EXPECT_EQ(texto(T::Holding), (QStringList{"PRES"}));
    // The three remaining relations belong to PRES, LEG and the holding's PRES.
    EXPECT_EQ(linhas("RelacionamentosOrganogramas"), 3);
}

TEST_F(Registros, OrganogramaDeUnidadesComLacoEExclusaoNadaOuTudo)
{
    using T = TfrmTipo;
    InsereUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QString(), QStringLiteral("A"), QStringLiteral("a"));
    InsereUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("b"));
    // Damaged rows: B is also the parent of A.
    con->execute(QStringLiteral("INSERT INTO RelacionamentosOrganogramas (entcodigo, mrfmesano, rloid, tpoid, unoid, unoidfilha) "
                                "VALUES ('01001', '2024-01-01', 9, 1, 2, 1)"));
    // The build shows each unit once even with the loop.
    EXPECT_EQ(TextoOrganograma(MontaOrganogramaUnidades(*con, kEmp, kMes, T::Empresa)), (QStringList{"A", "\tB"}));
    // Following the loop, deleting B also reaches A, so 2 units go.
    EXPECT_EQ(ExcluiUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("B")), 2);
    EXPECT_EQ(linhas("UnidadesOrganogramas"), 0);

    // A failing statement leaves every row in place.
    InsereUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QString(), QStringLiteral("A"), QStringLiteral("a"));
    InsereUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("b"));
    // The trigger fails only when A is deleted, partway through the delete.
    cadastrotest::rodaSql(*con, QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON UnidadesOrganogramas WHEN OLD.unosigla = 'A' "
                                              "BEGIN SELECT RAISE(ABORT, 'falha'); END;"));
    EXPECT_ANY_THROW(ExcluiUnidadeOrganograma(*con, kEmp, kMes, T::Empresa, QStringLiteral("A")));
    // Both units and both relation rows are still there after the failure.
    EXPECT_EQ(linhas("UnidadesOrganogramas"), 2);
    EXPECT_EQ(linhas("RelacionamentosOrganogramas"), 2);
}
