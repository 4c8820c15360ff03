// The share-code conversion of an older database: rows kept, keys and
// relations made, chunks and compactions, the backup and its restore, and a
// failure while the tables are rebuilt.

#include "MesesTestUtil.h"
#include "app/months/ConversaoBens.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

using namespace qor;
using namespace qor::meses;
using mesestest::conta;
using mesestest::leArquivo;
using mesestest::rodaSql;

namespace {

// The tables whose share-code column estreita narrows in SetUp and whose whole contents tabelas()
// snapshots for the before-and-after comparisons.
const QStringList kTabelas = {"Acoes", "BensVinculados", "BensAtivosFIE", "CarteirasAcoes"};
// The exact text the failure tests expect twice: once through the mostraErro callback and once as
// the last line of the log.
const QString kErro = "Erro na conversão dos arquivos de Bens Vinculados, favor entrar em contato com a ZORPA.";

// Runs a query and returns column 0 of each row as text; a failed exec is recorded as a non-fatal
// gtest failure carrying the driver error and the SQL, and the list then comes back empty.
QStringList consulta(db::Connection &c, const QString &sql)
{
    QSqlQuery q(c.qtDatabase());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Gives a table the narrow share code of the older schema (and, when asked,
// no primary key), keeping its rows and indexes.
void estreita(db::Connection &c, const QString &tabela, bool semChave = false)
{
    // value(0) yields an empty string when the table is absent, which the assertion below then
    // reports with the statement text.
    QString sql = consulta(c, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(tabela)).value(0);
    // Guards that the textual replacements have something to change; an ASSERT in this void helper
    // only returns from estreita, and the calling SetUp goes on.
    ASSERT_TRUE(sql.contains("acCodigo VARCHAR(16)")) << sql.toStdString();
    sql.replace("acCodigo VARCHAR(16)", "acCodigo VARCHAR(12)");
    sql.replace("acEspPapel VARCHAR(20)", "acEspPapel VARCHAR(10)");
    // Strips the trailing ", PRIMARY KEY (...)" clause; the pattern stops at the first closing
    // parenthesis, which suits a plain column list.
    if (semChave)
        sql.remove(QRegularExpression(",\\s*PRIMARY KEY \\([^)]*\\)"));
    // The index statements are read before the rename because dropping the old table drops its
    // indexes; "sql IS NOT NULL" leaves out automatic indexes, which have no statement to replay.
    const QStringList indices = consulta(c, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = '%1'").arg(tabela));
    // SQLite cannot change a column's declared type in place, so the table is renamed aside,
    // recreated from the edited statement under its old name, filled by SELECT * (same column
    // order), and the old copy dropped.
    rodaSql(c, QStringLiteral("ALTER TABLE %1 RENAME TO Velha%1;\n%2;\nINSERT INTO %1 SELECT * FROM Velha%1;\nDROP TABLE Velha%1;\n").arg(tabela, sql));
    // Replays each saved index statement on the rebuilt table.
    for (const QString &i : indices)
        rodaSql(c, i + ";\n");
}

// Every row of the table with each value's storage class, in key order.
QStringList conteudo(db::Connection &c, const QString &tabela)
{
    // typeof gives the storage class and quote the literal, so integer 1 and text '1' differ in
    // the snapshot ("integer:1" against "text:'1'") and a conversion that changes value types
    // shows up.
    QStringList cols;
    for (const db::ColumnInfo &ci : c.columns(tabela))
        cols << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(ci.name);
    // All columns are joined with '|' into one string and sorted by it, so two snapshots compare
    // equal whatever physical row order the rebuild leaves.
    return consulta(c, QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(cols.join(" || '|' || "), tabela));
}

// Matches the name without regard to case; when nothing matches it records a failure and returns a
// default ColumnInfo, so later field checks fail instead of crashing.
db::ColumnInfo coluna(db::Connection &c, const QString &tabela, const QString &nome)
{
    for (const db::ColumnInfo &ci : c.columns(tabela))
        if (ci.name.compare(nome, Qt::CaseInsensitive) == 0)
            return ci;
    ADD_FAILURE() << "sem coluna " << nome.toStdString();
    return {};
}

// Trailing empty strings left by the final newline are dropped, so last() is the last line the
// conversion actually wrote.
QStringList linhasLog(const QString &arquivo)
{
    QStringList l = leArquivo(arquivo).split('\n');
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

int comecandoCom(const QStringList &linhas, const QString &inicio)
{
    return int(std::count_if(linhas.begin(), linhas.end(), [&](const QString &l) { return l.startsWith(inicio); }));
}

class ConversaoTest : public mesestest::BaseTeste {
protected:
    // SetUp depends on semChave already holding its tables, since estreita reads it here;
    // ConversaoFalhaTest fills it before calling this.
    void SetUp() override
    {
        BaseTeste::SetUp();
        rodaSql(*con, leArquivo(qortest::dataPath("conversao.sql")));
        for (const QString &t : kTabelas)
            estreita(*con, t, semChave.contains(t));
        // Confirms the narrowing took effect, so the widening checks in the tests start from 12
        // and not from 16.
        ASSERT_EQ(coluna(*con, "BensVinculados", "acCodigo").size, 12);
        opcoes.pastaBase = dir.path();
        opcoes.arquivoLog = dir.file("logconversao.txt");
        // No wait between steps, and chunks of 3 rows: the six-row BensVinculados moves in two
        // chunks unless a test changes this.
        opcoes.esperaMs = 0;
        opcoes.tamanhoBloco = 3;
        // The fixed clock fixes the dated backup name: 2024-12-01 10:30 gives
        // BackupCBLC202412011030.fbk.
        opcoes.agora = QDateTime(QDate(2024, 12, 1), QTime(10, 30));
        tela.titulo = [this](const QString &t) { titulos << t; };
        // Only calls that show the meter record their maximum; calls that hide it leave maximo
        // alone.
        tela.medidor = [this](bool v, int m) { if (v) maximo = m; };
        tela.posicao = [this](int p) { posicoes << p; };
        // Every question is recorded and answered with resposta, which is Yes unless a test sets
        // it to false.
        tela.perguntaSimNao = [this](const QString &t) { perguntas << t; return resposta; };
        tela.mostraErro = [this](const QString &t) { erros << t; };
        tela.mostraInformacao = [this](const QString &t) { informacoes << t; };
    }

    QMap<QString, QStringList> tabelas()
    {
        QMap<QString, QStringList> m;
        for (const QString &t : kTabelas)
            m[t] = conteudo(*con, t);
        return m;
    }

    int converte()
    {
        // The fixture's own connection is closed for the run, since another holder of the file
        // stops the conversion (see AnotherHolderOfTheFileStopsTheRunBeforeAnyChange), and it is
        // reopened afterwards for the checks.
        con->close();
        const int r = ConvertLinkedAssets(opcoes, tela);
        con->open();
        return r;
    }

    QStringList arquivos() const
    {
        // The files beside the database sorted by name, minus the log, so tests compare the exact
        // set of backups and databases.
        QStringList l = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        l.removeAll("logconversao.txt");
        return l;
    }

    QSet<QString> semChave;
    OpcoesConversao opcoes;
    TelaConversao tela;
    bool resposta = true;
    int maximo = 0;
    QStringList titulos, perguntas, erros, informacoes;
    QList<int> posicoes;
};

} // namespace

TEST_F(ConversaoTest, WidensTheShareCodeKeepingEveryRowWithKeysRelationsAndIndexes)
{
    const auto antes = tabelas();
    ASSERT_EQ(antes["BensAtivosFIE"].size(), 7);
    // ConvertLinkedAssets returns 1 on success and 0 when it stops or fails.
    ASSERT_EQ(converte(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Same rows with the same storage classes in all four tables, so widening the column changed
    // no value.
    EXPECT_EQ(tabelas(), antes);

    struct Caso {
        const char *tabela;
        bool codigoObrigatorio;
        QStringList chave;
        const char *restricaoChave;
        const char *relacao;
    } casos[] = {
        {"Acoes", true, {"acCodigo"}, "acCodigo", nullptr},
        {"BensVinculados", false, {"mrfMesAno", "entCodigo", "bmvID"}, "mrfMesAno_entCodigo_bmvID", "FK_BENSVINCULADOS_ACOES"},
        {"BensAtivosFIE", false, {"mrfMesAno", "entCodigo", "bmvID"}, "mrfMesAno_entCodigo_bmvID", "FK_BENSATIVOSFIE_ACOES"},
        {"CarteirasAcoes", true, {"acCodigo", "entCodigo", "mrfMesAno", "carSeq"}, "acCodigo_entCodigo_mrfMesAno_carSeq", "FK_CARTEIRASACOES_ACOES"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        const db::ColumnInfo codigo = coluna(*con, c.tabela, "acCodigo");
        EXPECT_EQ(codigo.typeName, "VARCHAR(16)");
        EXPECT_EQ(codigo.size, 16);
        EXPECT_EQ(codigo.notNull, c.codigoObrigatorio);
        EXPECT_EQ(con->primaryKey(c.tabela), c.chave);
        const QString sql = consulta(*con, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(c.tabela)).value(0);
        EXPECT_TRUE(sql.contains(QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(c.restricaoChave, c.chave.join(", ")))) << sql.toStdString();
        // Each foreign key is formatted as "referenced table.referenced column<-local column", for
        // example "Acoes.acCodigo<-acCodigo".
        const QStringList fk = consulta(*con, QStringLiteral("SELECT \"table\" || '.' || \"to\" || '<-' || \"from\" FROM pragma_foreign_key_list('%1')").arg(c.tabela));
        if (c.relacao) {
            EXPECT_EQ(fk, QStringList{"Acoes.acCodigo<-acCodigo"});
            EXPECT_TRUE(sql.contains(QStringLiteral("CONSTRAINT %1 FOREIGN KEY (acCodigo) REFERENCES Acoes (acCodigo)").arg(c.relacao)));
        } else {
            EXPECT_TRUE(fk.isEmpty());
        }
    }
    EXPECT_EQ(coluna(*con, "Acoes", "acEspPapel").size, 20);
    // Text still compares without regard to case.
    EXPECT_EQ(conta(*con, "SELECT COUNT(*) FROM Acoes WHERE acCodigo = 'petr4'"), 1);
    EXPECT_EQ(consulta(*con, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND name IN "
                             "('BensVinculados_registro', 'BensVinculados_imovel', 'BensAtivosFIE_registro', 'CarteirasAcoes_mes') ORDER BY name"),
              (QStringList{"BensAtivosFIE_registro", "BensVinculados_imovel", "BensVinculados_registro", "CarteirasAcoes_mes"}));
    // The temporary tables of the rebuild, named Temp..., are all gone at the end.
    EXPECT_TRUE(consulta(*con, "SELECT name FROM sqlite_master WHERE name LIKE 'Temp%'").isEmpty());

    // Catalogue, versions and the release note.
    EXPECT_EQ(consulta(*con, "SELECT cmpID || '=' || cmpTipo FROM bib_DefCampos WHERE cmpID IN (152, 156, 157, 201, 254, 7334) ORDER BY cmpID"),
              (QStringList{"152=VARCHAR(16)", "156=VARCHAR(20)", "157=VARCHAR(12)", "201=VARCHAR(16)", "254=VARCHAR(16)", "7334=VARCHAR(16)"}));
    EXPECT_EQ(consulta(*con, "SELECT cntVersaoEsquema || '/' || cntMostraAtualizacao FROM CONSTS"), QStringList{"7/-1"});
    EXPECT_EQ(consulta(*con, "SELECT AtuVersaoCompilacao || '/' || AtuVersaoBase || '/' || atuData FROM Atualizacoes WHERE atuID = 295"),
              QStringList{"338/332/2019-12-05"});
    const QStringList nota = consulta(*con, "SELECT AtuTexto FROM Atualizacoes WHERE atuID = 295").value(0).split("\r\n");
    EXPECT_EQ(nota, (QStringList{"Esta atualização foi feita especialmente para a atualização de Bens Vinculados e nas tabelas relacionadas.", "",
                                 "Para quem faz importações automáticas, é importante observar o novo layout das tabelas que foram alteradas, "
                                 "para que a sua informática possa fazer as devidas alterações."}));

    // The log: each statement followed by a blank line, success at the end.
    const QStringList log = linhasLog(opcoes.arquivoLog);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), "Processo finalizado com sucesso");
    // The exact statement line is located so the line after it can be checked for the " "
    // separator written after each statement.
    const int i = int(log.indexOf("Atualizando versão do Esquema: UPDATE CONSTS SET cntVersaoEsquema = 7"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(log.value(i + 1), " ");
    for (const char *prefixo : {"Criando Tabela Temporária: ", "Inserindo dados na tabela temporária: ", "Excluindo tabela: DROP TABLE Acoes",
                                "Copiando dados da Tabela Temporária para Tabela do Qor: ", "Atualizando tabelas fixas: ",
                                "Excluindo Tabela Temporária: DROP TABLE TempAcoes",
                                "Atualizando mostra atualização das Tabelas Fixas: UPDATE CONSTS SET cntMostraAtualizacao = -1",
                                "Atualizando lista de Atualizacoes: INSERT INTO Atualizacoes"})
        EXPECT_GT(comecandoCom(log, QString::fromUtf8(prefixo)), 0) << prefixo;

    // Only the dated backup is left beside the database; it is the old file.
    EXPECT_EQ(arquivos(), (QStringList{"BackupCBLC202412011030.fbk", "QOR.MDB"}));
    // Opening the backup as a SQLite database shows it is the file from before the run: schema
    // version 6 and a 12-wide code, against 7 and 16 in the converted base.
    db::Connection guardada(QStringLiteral("Provider=QSQLITE;Data Source=") + dir.file("BackupCBLC202412011030.fbk"));
    guardada.open();
    EXPECT_EQ(conta(guardada, "SELECT cntVersaoEsquema FROM CONSTS"), 6);
    EXPECT_EQ(coluna(guardada, "Acoes", "acCodigo").size, 12);
    EXPECT_EQ(maximo, 90);
    EXPECT_TRUE(titulos.contains("Conversão de arquivos de Bens Vinculados"));
}

TEST_F(ConversaoTest, LargeTablesMoveInChunksOfTheirKeyOrder)
{
    // BensVinculados holds 6 rows; the chunk size decides how many moves.
    struct Caso {
        int extras;
        qint64 bloco;
        int blocos;
    } casos[] = {{0, 3, 2}, {1, 3, 3}, {0, 6, 1}, {0, 7, 1}, {0, 1, 6}};
    const auto original = tabelas();
    con->close();
    // A copy of the narrowed database lets every case restart from the same file, and the dated
    // backups are deleted so each run writes its own.
    const QString limpa = dir.file("limpa.db");
    ASSERT_TRUE(QFile::copy(caminho, limpa));
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 extras, bloco %2").arg(c.extras).arg(c.bloco).toStdString());
        QFile::remove(caminho);
        ASSERT_TRUE(QFile::copy(limpa, caminho));
        for (const QString &f : QDir(dir.path()).entryList({"BackupCBLC*"}, QDir::Files))
            QFile::remove(dir.file(f));
        con->open();
        for (int k = 0; k < c.extras; ++k)
            rodaSql(*con, QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bemCodigo) VALUES ('00005', '2020-01-01', %1, '9002');\n").arg(k + 1));
        const auto antes = tabelas();
        EXPECT_EQ(antes["BensVinculados"].size(), original["BensVinculados"].size() + c.extras);
        opcoes.tamanhoBloco = c.bloco;
        ASSERT_EQ(converte(), 1);
        EXPECT_EQ(tabelas(), antes);
        con->close();

        const QStringList log = linhasLog(opcoes.arquivoLog);
        EXPECT_EQ(comecandoCom(log, "Inserindo dados na tabela temporária: INSERT INTO TempBensVinculados"), c.blocos);
        // Compactions happen only when a table moves in more than one chunk, and then once per
        // chunk after each DELETE and once per chunk after each temporary DROP.
        const int compacta = c.blocos > 1 ? c.blocos : 0;
        EXPECT_EQ(comecandoCom(log, "Compactou.: após DELETE FROM BensVinculados"), compacta);
        EXPECT_EQ(comecandoCom(log, "Compactou.: após DROP TABLE TempBensVinculados"), compacta);
        // Each compaction replaces the file in one rename; no numbered copy is left to delete.
        EXPECT_EQ(comecandoCom(log, "Renomeou a cópia compactada -> "), comecandoCom(log, "Compactou.: "));
        EXPECT_EQ(comecandoCom(log, "Deletou.: "), 0);
        // The temporary tables are numbered per chunk, so the highest DROP is TempBensVinculados
        // followed by the chunk count, and none exists above it.
        EXPECT_EQ(comecandoCom(log, QStringLiteral("Excluindo tabela: DROP TABLE TempBensVinculados%1").arg(c.blocos)), 1);
        EXPECT_EQ(comecandoCom(log, QStringLiteral("Excluindo tabela: DROP TABLE TempBensVinculados%1").arg(c.blocos + 1)), 0);
        EXPECT_EQ(log.last(), "Processo finalizado com sucesso");
        EXPECT_EQ(arquivos(), (QStringList{"BackupCBLC202412011030.fbk", "QOR.MDB", "limpa.db"}));
    }
    con->open();
}

TEST_F(ConversaoTest, UnfinishedRunAnsweredNoChangesNothing)
{
    con->close();
    // The undated BackupCBLC.fbk beside the database is what makes the conversion ask whether to
    // restore and continue.
    ASSERT_TRUE(QFile::copy(caminho, dir.file("BackupCBLC.fbk")));
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.close();
    resposta = false;
    EXPECT_EQ(ConvertLinkedAssets(opcoes, tela), 0);
    EXPECT_EQ(perguntas, QStringList{"O processo de atualização de Bens Vinculados não foi finalizado corretamente. "
                                     "O backup será restaurado antes de prosseguir. Deseja continuar?"});
    EXPECT_EQ(erros, QStringList{"O sistema não pode rodar até que o processo seja concluído."});
    f.open(QIODevice::ReadOnly);
    // Answering No leaves the database byte for byte as it was, keeps the undated backup and
    // writes no log.
    EXPECT_EQ(f.readAll(), bytes);
    f.close();
    EXPECT_EQ(arquivos(), (QStringList{"BackupCBLC.fbk", "QOR.MDB"}));
    EXPECT_FALSE(QFileInfo::exists(opcoes.arquivoLog));
    con->open();
}

TEST_F(ConversaoTest, UnfinishedRunAnsweredYesRestoresTheBackupThenConverts)
{
    const auto antes = tabelas();
    con->close();
    ASSERT_TRUE(QFile::copy(caminho, dir.file("BackupCBLC.fbk")));
    // What a run stopped half-way leaves: the schema marked and a table gone.
    con->open();
    // Schema version -1, a missing table and a stray temporary table stand for an interrupted run.
    rodaSql(*con, "UPDATE CONSTS SET cntVersaoEsquema = -1;\nDROP TABLE CarteirasAcoes;\nCREATE TABLE TempAcoes (x INTEGER);\n");
    ASSERT_EQ(converte(), 1);
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Compared with the snapshot taken before the damage: the restore brings back CarteirasAcoes
    // and its rows, and the conversion then widens it.
    EXPECT_EQ(tabelas(), antes);
    EXPECT_EQ(coluna(*con, "CarteirasAcoes", "acCodigo").size, 16);
    EXPECT_EQ(conta(*con, "SELECT cntVersaoEsquema FROM CONSTS"), 7);
    // After a successful run the undated backup is replaced by the dated one.
    EXPECT_EQ(arquivos(), (QStringList{"BackupCBLC202412011030.fbk", "QOR.MDB"}));
}

// Rows of an old table without a key that break the key of the rebuilt one.
class ConversaoFalhaTest : public ConversaoTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp because estreita reads it there; BensAtivosFIE loses its key,
        // so the duplicate rows inserted below can coexist until the rebuild.
        semChave = {"BensAtivosFIE"};
        ConversaoTest::SetUp();
        rodaSql(*con, "INSERT INTO BensAtivosFIE (entCodigo, mrfMesAno, bmvID, bemCodigo) VALUES ('01001', '2024-01-01', 1, '9002');\n");
    }
};

TEST_F(ConversaoFalhaTest, FailureInTheRebuildKeepsTheBackupForTheNextStart)
{
    // The file's bytes are read with no connection open, to compare the backup against them later.
    con->close();
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    const QByteArray original = f.readAll();
    f.close();
    con->open();

    EXPECT_EQ(converte(), 0);
    EXPECT_EQ(erros, QStringList{kErro});
    EXPECT_EQ(linhasLog(opcoes.arquivoLog).last(), kErro);
    // The backup is the file as it was; the database says the run did not end.
    EXPECT_EQ(arquivos(), (QStringList{"BackupCBLC.fbk", "QOR.MDB"}));
    QFile b(dir.file("BackupCBLC.fbk"));
    b.open(QIODevice::ReadOnly);
    EXPECT_EQ(b.readAll(), original);
    // Version -1 is the same marker of an unfinished run that
    // UnfinishedRunAnsweredYesRestoresTheBackupThenConverts sets by hand.
    EXPECT_EQ(conta(*con, "SELECT cntVersaoEsquema FROM CONSTS"), -1);

    // The next start answers Yes: the backup comes back before the same
    // failure, and again nothing is lost.
    erros.clear();
    // The second run finds the backup, asks once (resposta is true), restores and fails the same
    // way, and the backup still exists for the next start.
    EXPECT_EQ(converte(), 0);
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_EQ(erros, QStringList{kErro});
    EXPECT_TRUE(QFileInfo::exists(dir.file("BackupCBLC.fbk")));
}

TEST_F(ConversaoTest, AnotherHolderOfTheFileStopsTheRunBeforeAnyChange)
{
    con->close();
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    const QByteArray original = f.readAll();
    f.close();
    // Someone else writing to the database.
    db::Connection outro(QStringLiteral("Provider=QSQLITE;Data Source=") + caminho);
    outro.open();
    // A write transaction made by a no-op UPDATE holds SQLite's write lock on the file for the
    // whole conversion call.
    outro.beginTrans();
    outro.execute("UPDATE CONSTS SET cntVersaoTabelasFixas = cntVersaoTabelasFixas");

    EXPECT_EQ(ConvertLinkedAssets(opcoes, tela), 0);
    EXPECT_EQ(erros, QStringList{"Não foi possível gerar a reorganização da base de dados.\r\n"
                                 "Pode ser que outro usuário tenha se conectado a base."});
    // The lock is released only after the check, and the database bytes show that the conversion
    // changed nothing and the undated backup is still there.
    outro.rollbackTrans();
    outro.close();
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), original);
    f.close();
    EXPECT_EQ(arquivos(), (QStringList{"BackupCBLC.fbk", "QOR.MDB"}));
    con->open();
}
