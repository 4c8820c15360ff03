// The refresh of the fixed tables from the distribution file.

#include "AppTestUtil.h"

#include "app/AtualizaFixas.h"
#include "common/Servidor.h"
#include "platform/Database.h"
#include "platform/ServerDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::app;
using apptest::UiGravada;

namespace {

// Working database: schema 7, fixed tables at version 100.
QStringList baseTrabalho(const QString &consts = QStringLiteral("INSERT INTO CONSTS VALUES (7, 100, 1, 'velho', 1)"))
{
    QStringList s{
        QStringLiteral("CREATE TABLE CONSTS (cntVersaoEsquema INTEGER, cntVersaoTabelasFixas INTEGER, "
                       "cntVersaoCompilacao INTEGER, cntServidorZORPA TEXT(100), cntPortaZORPA INTEGER)"),
        QStringLiteral("CREATE TABLE Ramos (cod TEXT(4) NOT NULL, nome TEXT(50), grupo TEXT(2), "
                       "CONSTRAINT pk PRIMARY KEY (cod))"),
        QStringLiteral("INSERT INTO Ramos VALUES ('01', 'Velho', 'A')"),
        QStringLiteral("INSERT INTO Ramos VALUES ('99', 'Mantido', 'Z')"),
        QStringLiteral("CREATE TABLE Pares (a TEXT(2) NOT NULL, b TEXT(2) NOT NULL, CONSTRAINT pk PRIMARY KEY (a, b))"),
        QStringLiteral("INSERT INTO Pares VALUES ('x', 'y')"),
        QStringLiteral("CREATE TABLE SemChave (v INTEGER)"),
        QStringLiteral("INSERT INTO SemChave VALUES (1)"),
        QStringLiteral("CREATE TABLE Registro (n INTEGER, txt TEXT(50))"),
        QStringLiteral("CREATE TABLE ValoresResOutrosFIF (mrfmesano DATETIME, v INTEGER)"),
        QStringLiteral("INSERT INTO ValoresResOutrosFIF VALUES (#09/01/2009#, 1)"),
        QStringLiteral("INSERT INTO ValoresResOutrosFIF VALUES (#10/01/2009#, 2)"),
    };
    if (!consts.isEmpty())
        s << consts;
    return s;
}

// Distribution: Ramos updates 01 and adds 02; Pares adds a pair and has the
// working one in capitals; SemChave has rows but no key.
QStringList distribuicao(const QString &consts, bool ramosCompleto = true)
{
    QStringList s{
        QStringLiteral("CREATE TABLE CONSTS (cntVersaoEsquema INTEGER, cntVersaoTabelasFixas INTEGER, "
                       "cntServidorZORPA TEXT(100), cntPortaZORPA INTEGER)"),
        QStringLiteral("CREATE TABLE bib_Tabelas (tabNome TEXT(64), tabFixa BIT, tabInsertOrder INTEGER)"),
        QStringLiteral("INSERT INTO bib_Tabelas VALUES ('Ramos', True, 1)"),
        QStringLiteral("INSERT INTO bib_Tabelas VALUES ('Pares', True, 2)"),
        QStringLiteral("INSERT INTO bib_Tabelas VALUES ('SemChave', True, 3)"),
        QStringLiteral("INSERT INTO bib_Tabelas VALUES ('Registro', False, 4)"),
        QStringLiteral("CREATE TABLE ComandosSQL (qryOrdem INTEGER, qryMomento TEXT(1), qryComando MEMO)"),
        ramosCompleto ? QStringLiteral("CREATE TABLE Ramos (cod TEXT(4) NOT NULL, nome TEXT(50), grupo TEXT(2), "
                                       "CONSTRAINT pk PRIMARY KEY (cod))")
                      : QStringLiteral("CREATE TABLE Ramos (cod TEXT(4) NOT NULL, nome TEXT(50), "
                                       "CONSTRAINT pk PRIMARY KEY (cod))"),
        ramosCompleto ? QStringLiteral("INSERT INTO Ramos VALUES ('01', 'Novo', 'B')")
                      : QStringLiteral("INSERT INTO Ramos VALUES ('01', 'Novo')"),
        ramosCompleto ? QStringLiteral("INSERT INTO Ramos VALUES ('02', 'Inserido', 'C')")
                      : QStringLiteral("INSERT INTO Ramos VALUES ('02', 'Inserido')"),
        QStringLiteral("CREATE TABLE Pares (a TEXT(2) NOT NULL, b TEXT(2) NOT NULL, CONSTRAINT pk PRIMARY KEY (a, b))"),
        // The working database's pair in other letters: the same key.
        QStringLiteral("INSERT INTO Pares VALUES ('X', 'Y')"),
        QStringLiteral("INSERT INTO Pares VALUES ('x', 'z')"),
        QStringLiteral("CREATE TABLE SemChave (v INTEGER)"),
        QStringLiteral("INSERT INTO SemChave VALUES (2)"),
        // "A" commands stored out of order; they run by qryOrdem.
        QStringLiteral("INSERT INTO ComandosSQL VALUES (2, 'A', 'INSERT INTO Registro (n, txt) VALUES (2, ''A2'')')"),
        QStringLiteral("INSERT INTO ComandosSQL VALUES (1, 'A', 'INSERT INTO Registro (n, txt) SELECT 1, nome FROM Ramos WHERE cod = ''02''')"),
        QStringLiteral("INSERT INTO ComandosSQL VALUES (3, 'A', 'INSERT INTO TabelaInexistente VALUES (1)')"),
        QStringLiteral("INSERT INTO ComandosSQL VALUES (1, 'D', 'INSERT INTO Registro (n, txt) SELECT 3, nome FROM Ramos WHERE cod = ''02''')"),
    };
    if (!consts.isEmpty())
        s << consts;
    return s;
}

enum class MotorFixas { Arquivo, Servidor };

struct Bases {
    qortest::ScratchDir dir;
    QString trabalho = dir.file(QStringLiteral("QOR.MDB"));
    QString arquivo = dir.file(QStringLiteral("AtualizaFixas.Mdb"));
    std::unique_ptr<qortest::BaseServidor> servidor;
    db::Connection con;
    // On the server the working database is the file copied there, as a
    // new server installation is made. `pronta`: a working database file
    // made beforehand, in place of the statements `t`.
    Bases(const QStringList &t, const QStringList &d, MotorFixas motor = MotorFixas::Arquivo,
          const QString &pronta = QString())
    {
        if (pronta.isEmpty()) {
            apptest::criaBase(trabalho, t);
            apptest::criaBase(arquivo, d);
        } else {
            trabalho = pronta;
        }
        if (motor == MotorFixas::Arquivo) {
            con.setConnectionString(TextoConexao(trabalho));
            con.open();
            return;
        }
        servidor = std::make_unique<qortest::BaseServidor>();
        if (!servidor->ok())
            return;
        db::Connection copia(TextoConexao(trabalho));
        copia.open();
        con.setConnectionString(servidor->conexao());
        con.open();
        db::copyToServer(copia, con);
    }
    QString texto(const QString &sql) { return con.scalar(sql).toString(); }
    int n(const QString &sql) { return con.scalar(sql).toInt(); }
};

// The merges, on the file and on the server.
class AtualizaFixasMotores : public ::testing::TestWithParam<MotorFixas> {};

#define QOR_BASES_DO_MOTOR(b, t, d)                                                                   \
    Bases b(t, d, GetParam());                                                                        \
    if (b.servidor)                                                                                   \
        QOR_EXIGE_SERVIDOR(*b.servidor)

} // namespace

TEST(AtualizaFixas, SemArquivoNadaAcontece)
{
    Bases b(baseTrabalho(), {});
    QFile::remove(b.arquivo);
    UiGravada ui;
    EXPECT_EQ(AtualizaTabelasFixas(b.con, b.arquivo, ui), SituacaoFixas::SemArquivo);
    EXPECT_TRUE(ui.erros.isEmpty() && ui.informacoes.isEmpty());
}

TEST(AtualizaFixas, CasosSemMesclagem)
{
    struct Caso {
        const char *nome;
        QString constsTrabalho;
        QString constsDistribuicao;
        SituacaoFixas esperado;
        const char *erro;
        bool arquivoFica;
    } casos[] = {
        {"mesma versão", QString(), QStringLiteral("INSERT INTO CONSTS VALUES (7, 100, 'srv', 9)"),
         SituacaoFixas::SemNovidade, nullptr, false},
        {"outro esquema", QString(), QStringLiteral("INSERT INTO CONSTS VALUES (6, 200, 'srv', 9)"),
         SituacaoFixas::EsquemaDiferente, kMsgEsquemaDistribuicao, false},
        {"CONSTS da distribuição vazia", QString(), QString(), SituacaoFixas::EsquemaDiferente,
         kMsgEsquemaDistribuicao, false},
        {"CONSTS da base vazia", QStringLiteral("-"), QStringLiteral("INSERT INTO CONSTS VALUES (7, 200, 'srv', 9)"),
         SituacaoFixas::ConstsVazia, kMsgConstsVazia, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString ct = c.constsTrabalho == QLatin1String("-") ? QString()
                           : c.constsTrabalho.isEmpty() ? QStringLiteral("INSERT INTO CONSTS VALUES (7, 100, 1, 'velho', 1)")
                                                        : c.constsTrabalho;
        Bases b(baseTrabalho(ct), distribuicao(c.constsDistribuicao));
        UiGravada ui;
        EXPECT_EQ(AtualizaTabelasFixas(b.con, b.arquivo, ui), c.esperado);
        EXPECT_EQ(ui.erros, c.erro ? QStringList{QString::fromUtf8(c.erro)} : QStringList{});
        EXPECT_TRUE(ui.informacoes.isEmpty());
        EXPECT_EQ(QFileInfo::exists(b.arquivo), c.arquivoFica);
        EXPECT_EQ(b.texto(QStringLiteral("SELECT nome FROM Ramos WHERE cod = '01'")), QStringLiteral("Velho"));
        EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM Ramos")), 2);
        EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM Registro")), 0);
    }
}

TEST_P(AtualizaFixasMotores, MesclaAtualizaInsereMantemECarimba)
{
    QOR_BASES_DO_MOTOR(b, baseTrabalho(), distribuicao(QStringLiteral("INSERT INTO CONSTS VALUES (7, 200, 'srv''; DROP TABLE Ramos; --', 4455)")));
    UiGravada ui;
    ASSERT_EQ(AtualizaTabelasFixas(b.con, b.arquivo, ui), SituacaoFixas::Atualizada);
    EXPECT_EQ(ui.informacoes, QStringList{QString::fromUtf8(kMsgAtualizandoFixas)});
    EXPECT_TRUE(ui.erros.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(b.arquivo));

    EXPECT_EQ(b.texto(QStringLiteral("SELECT nome & grupo FROM Ramos WHERE cod = '01'")), QStringLiteral("NovoB"));
    EXPECT_EQ(b.texto(QStringLiteral("SELECT nome & grupo FROM Ramos WHERE cod = '02'")), QStringLiteral("InseridoC"));
    EXPECT_EQ(b.texto(QStringLiteral("SELECT nome FROM Ramos WHERE cod = '99'")), QStringLiteral("Mantido"));
    EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM Pares")), 2);          // all-key table: insert only, keys case-blind
    EXPECT_EQ(b.n(QStringLiteral("SELECT SUM(v) FROM SemChave")), 2);         // no key: taken whole

    // CONSTS: version, server text as it came (bound, not pasted), port, build.
    EXPECT_EQ(b.n(QStringLiteral("SELECT cntVersaoTabelasFixas FROM CONSTS")), 200);
    EXPECT_EQ(b.texto(QStringLiteral("SELECT cntServidorZORPA FROM CONSTS")),
              QStringLiteral("srv'; DROP TABLE Ramos; --"));
    EXPECT_EQ(b.n(QStringLiteral("SELECT cntPortaZORPA FROM CONSTS")), 4455);
    EXPECT_EQ(b.n(QStringLiteral("SELECT cntVersaoCompilacao FROM CONSTS")), 422);
}

TEST_P(AtualizaFixasMotores, ComandosAntesEmOrdemDepoisAposAMesclagemFalhaIgnorada)
{
    QOR_BASES_DO_MOTOR(b, baseTrabalho(), distribuicao(QStringLiteral("INSERT INTO CONSTS VALUES (7, 200, '', 0)")));
    UiGravada ui;
    ASSERT_EQ(AtualizaTabelasFixas(b.con, b.arquivo, ui), SituacaoFixas::Atualizada);
    // "A" 1 ran before the merge (no row 02 yet), "A" 2 after it, the failing
    // "A" 3 was skipped, "D" 1 saw the merged row.
    db::Query q(&b.con);
    q.setSql(QStringLiteral("SELECT n, txt FROM Registro ORDER BY n"));
    q.open();
    QStringList linhas;
    for (q.first(); !q.eof(); q.next())
        linhas << q.value(QStringLiteral("n")).toString() + QLatin1Char(':') + q.value(QStringLiteral("txt")).toString();
    EXPECT_EQ(linhas, QStringList({QStringLiteral("2:A2"), QStringLiteral("3:Inserido")}));
}

// A new version brings a fixed table and a column the working database does
// not have yet: its "A" commands make them, in the engine's own types, and
// the merge fills them.
TEST_P(AtualizaFixasMotores, ComandosAntesCriamTabelaEColunaQueAMesclagemPreenche)
{
    QStringList d = distribuicao(QStringLiteral("INSERT INTO CONSTS VALUES (7, 200, '', 0)"));
    d.replaceInStrings(QStringLiteral("grupo TEXT(2), CONSTRAINT"), QStringLiteral("grupo TEXT(2), peso DOUBLE, CONSTRAINT"));
    d.replaceInStrings(QStringLiteral("'Novo', 'B')"), QStringLiteral("'Novo', 'B', 1.5)"));
    d.replaceInStrings(QStringLiteral("'Inserido', 'C')"), QStringLiteral("'Inserido', 'C', NULL)"));
    d << QStringLiteral("INSERT INTO bib_Tabelas VALUES ('Vigencias', True, 5)")
      << QStringLiteral("CREATE TABLE Vigencias (id INTEGER NOT NULL, nome TEXT(20), inicio DATETIME, ativa BIT, "
                        "CONSTRAINT pk PRIMARY KEY (id))")
      << QStringLiteral("INSERT INTO Vigencias VALUES (7, 'Março', #03/01/2010#, True)")
      << QStringLiteral("INSERT INTO ComandosSQL VALUES (4, 'A', 'ALTER TABLE Ramos ADD COLUMN peso DOUBLE')")
      << QStringLiteral("INSERT INTO ComandosSQL VALUES (5, 'A', 'CREATE TABLE Vigencias (id INTEGER NOT NULL, "
                        "nome TEXT(20), inicio DATETIME, ativa BIT, CONSTRAINT pk PRIMARY KEY (id))')");
    QOR_BASES_DO_MOTOR(b, baseTrabalho(), d);
    UiGravada ui;
    ASSERT_EQ(AtualizaTabelasFixas(b.con, b.arquivo, ui), SituacaoFixas::Atualizada) << ui.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(b.con.scalar(QStringLiteral("SELECT peso FROM Ramos WHERE cod = '01'")).toDouble(), 1.5);
    EXPECT_TRUE(b.con.scalar(QStringLiteral("SELECT peso FROM Ramos WHERE cod = '99'")).isNull());
    db::Query q(&b.con);
    q.setSql(QStringLiteral("SELECT id, nome, inicio, ativa FROM Vigencias WHERE inicio = #03/01/2010# AND ativa = True"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("nome")).toString(), QStringLiteral("Março"));
    EXPECT_EQ(q.value(QStringLiteral("inicio")).toDate(), QDate(2010, 3, 1));
    EXPECT_TRUE(q.value(QStringLiteral("ativa")).toBool());
}

TEST_P(AtualizaFixasMotores, FalhaNaMesclagemDeixaTudoComoEstavaEMantemOArquivo)
{
    // The distribution's Ramos lacks a column of the working table.
    QOR_BASES_DO_MOTOR(b, baseTrabalho(), distribuicao(QStringLiteral("INSERT INTO CONSTS VALUES (7, 200, 'srv', 9)"), false));
    UiGravada ui;
    EXPECT_EQ(AtualizaTabelasFixas(b.con, b.arquivo, ui), SituacaoFixas::Falha);
    ASSERT_EQ(ui.erros.size(), 1);
    EXPECT_TRUE(ui.erros.first().startsWith(QStringLiteral("Não foi possível atualizar as tabelas fixas")));
    EXPECT_TRUE(QFileInfo::exists(b.arquivo));
    EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM Registro")), 0);   // "A" commands undone
    EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM Pares")), 1);
    EXPECT_EQ(b.n(QStringLiteral("SELECT cntVersaoTabelasFixas FROM CONSTS")), 100);
    EXPECT_EQ(b.texto(QStringLiteral("SELECT cntServidorZORPA FROM CONSTS")), QStringLiteral("velho"));
    EXPECT_FALSE(b.con.inTransaction());
    // The distribution is detached: a new merge can attach it again.
    EXPECT_EQ(AtualizaTabelasFixas(b.con, b.arquivo, ui), SituacaoFixas::Falha);
}

// The server drops the connection in the middle of the refresh: while a
// command before the merge writes Registro, or while the merge inserts into
// Pares after Ramos was merged. Nothing of the refresh stays, the message
// says the connection was lost and the file waits for the next start.
TEST(AtualizaFixasServidor, ConexaoPerdidaNoMeioDeixaABaseComoEstava)
{
    for (const char *tabela : {"registro", "pares"}) {
        SCOPED_TRACE(tabela);
        Bases b(baseTrabalho(), distribuicao(QStringLiteral("INSERT INTO CONSTS VALUES (7, 200, 'srv', 9)")),
                MotorFixas::Servidor);
        QOR_EXIGE_SERVIDOR(*b.servidor);
        // The server ends the session that writes the table, as when the
        // server goes down or the network fails.
        b.con.executeNative(QStringLiteral("CREATE FUNCTION corta_sessao() RETURNS trigger LANGUAGE plpgsql AS "
                                           "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$"));
        b.con.executeNative(QStringLiteral("CREATE TRIGGER corta BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION corta_sessao()")
                                .arg(QString::fromLatin1(tabela)));
        UiGravada ui;
        EXPECT_EQ(AtualizaTabelasFixas(b.con, b.arquivo, ui), SituacaoFixas::Falha);
        ASSERT_EQ(ui.erros.size(), 1);
        EXPECT_TRUE(ui.erros.first().startsWith(QStringLiteral("Não foi possível atualizar as tabelas fixas"))) << ui.erros.first().toStdString();
        EXPECT_TRUE(ui.erros.first().contains(QStringLiteral("conexão com o servidor"))) << ui.erros.first().toStdString();
        EXPECT_TRUE(QFileInfo::exists(b.arquivo));

        db::Connection depois(b.servidor->conexao());
        depois.open();
        const auto n = [&](const char *sql) { return depois.scalar(QString::fromUtf8(sql)).toInt(); };
        EXPECT_EQ(depois.scalar(QStringLiteral("SELECT nome & grupo FROM Ramos WHERE cod = '01'")).toString(),
                  QStringLiteral("VelhoA"));
        EXPECT_EQ(n("SELECT COUNT(*) FROM Ramos"), 2);
        EXPECT_EQ(n("SELECT COUNT(*) FROM Registro"), 0);
        EXPECT_EQ(n("SELECT COUNT(*) FROM Pares"), 1);
        EXPECT_EQ(n("SELECT SUM(v) FROM SemChave"), 1);
        EXPECT_EQ(n("SELECT cntVersaoTabelasFixas FROM CONSTS"), 100);
        EXPECT_EQ(depois.scalar(QStringLiteral("SELECT cntServidorZORPA FROM CONSTS")).toString(), QStringLiteral("velho"));

        // With the server back, the next start merges the file kept.
        depois.executeNative(QStringLiteral("DROP TRIGGER corta ON %1").arg(QString::fromLatin1(tabela)));
        b.con.open();
        EXPECT_EQ(AtualizaTabelasFixas(b.con, b.arquivo, ui), SituacaoFixas::Atualizada) << ui.erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(n("SELECT cntVersaoTabelasFixas FROM CONSTS"), 200);
        EXPECT_EQ(n("SELECT COUNT(*) FROM Pares"), 2);
    }
}

TEST(AtualizaFixas, Versao172ApagaSetembro2009DeValoresResOutrosFIF)
{
    Bases b(baseTrabalho(QStringLiteral("INSERT INTO CONSTS VALUES (7, 172, 1, '', 0)")),
            distribuicao(QStringLiteral("INSERT INTO CONSTS VALUES (7, 173, '', 0)")));
    UiGravada ui;
    ASSERT_EQ(AtualizaTabelasFixas(b.con, b.arquivo, ui), SituacaoFixas::Atualizada);
    EXPECT_EQ(b.n(QStringLiteral("SELECT COUNT(*) FROM ValoresResOutrosFIF")), 1);
    EXPECT_EQ(b.n(QStringLiteral("SELECT v FROM ValoresResOutrosFIF")), 2);
}


namespace {

// One value as both engines give it alike: the layer's reading of the stored
// value under the column's type (the server keeps dates as text and Booleans
// as numbers, the file whatever it was given), written one way.
QString valorNeutro(const QVariant &guardado, db::FieldType tipo)
{
    const QVariant v = db::valueFromStorage(guardado, tipo);
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<null>");
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODate);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("<sim>") : QStringLiteral("<não>");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

// Every row of a table, read through the layer in the column order of
// `colunas` (the distribution's), as text, sorted.
QStringList linhasTabela(db::Connection &c, const QString &tabela, const QList<db::ColumnInfo> &colunas)
{
    QStringList nomes;
    for (const db::ColumnInfo &col : colunas)
        nomes << QLatin1Char('[') + col.name + QLatin1Char(']');
    const db::Rows rows = c.select(QStringLiteral("SELECT %1 FROM [%2]").arg(nomes.join(QStringLiteral(", ")), tabela));
    QStringList r;
    for (const QList<QVariant> &linha : rows.rows) {
        QStringList v;
        for (int i = 0; i < colunas.size(); ++i)
            v << valorNeutro(linha.value(i), colunas[i].type);
        r << v.join(QLatin1Char('|'));
    }
    r.sort();
    return r;
}

QStringList tabelasFixas(db::Connection &c)
{
    QStringList r;
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT tabNome FROM bib_Tabelas WHERE tabFixa = Yes"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        r << q.value(QStringLiteral("tabNome")).toString();
    return r;
}

} // namespace

// The shipped installation template is both the working database (copied to
// the server as a new server installation is) and the distribution, one
// version up with one new row in every fixed table, keyed or not, and in
// every keyed one a text of one row changed.
TEST_P(AtualizaFixasMotores, UmaLinhaNovaEmCadaTabelaFixaDaInstalacaoChegaABase)
{
    qortest::ScratchDir dir;
    const QString trabalho = dir.file(QStringLiteral("QOR.MDB"));
    const QString arquivo = dir.file(QStringLiteral("AtualizaFixas.Mdb"));
    for (const QString &f : {trabalho, arquivo}) {
        ASSERT_TRUE(QFile::copy(apptest::arquivoCompilado("QorInstalacao"), f));
        QFile::setPermissions(f, QFile::permissions(f) | QFileDevice::WriteOwner);
    }

    QStringList fixas;
    QMap<QString, QList<db::ColumnInfo>> colunas;
    QMap<QString, QStringList> distribuidas;
    {
        db::Connection d(TextoConexao(arquivo));
        d.open();
        d.execute(QStringLiteral("UPDATE CONSTS SET cntVersaoTabelasFixas = cntVersaoTabelasFixas + 1"));
        fixas = tabelasFixas(d);
        int n = 900000;
        for (const QString &t : fixas) {
            QStringList nomes, marcas;
            QVariantList valores;
            ++n;
            colunas.insert(t, d.columns(t));
            // Values where the engines part ways: accents and mixed case,
            // a true Boolean, a date, a fraction.
            for (const db::ColumnInfo &c : colunas.value(t)) {
                nomes << QLatin1Char('"') + c.name + QLatin1Char('"');
                marcas << QStringLiteral("?");
                switch (c.type) {
                case db::FieldType::String:
                case db::FieldType::FixedChar:
                case db::FieldType::Memo:
                    valores << QStringLiteral("Zé Ação %1").arg(n);
                    break;
                case db::FieldType::Boolean:
                    // A new catalogue row marked fixed would name a table
                    // that is nowhere.
                    valores << db::storageValue(c.name.compare(QStringLiteral("tabFixa"), Qt::CaseInsensitive) != 0,
                                                db::FieldType::Boolean);
                    break;
                case db::FieldType::SmallInt:
                    valores << n - 900000 + 30000;
                    break;
                case db::FieldType::Date:
                case db::FieldType::DateTime:
                    valores << QStringLiteral("2990-01-01");
                    break;
                case db::FieldType::Float:
                case db::FieldType::Currency:
                    valores << n + 0.25;
                    break;
                default:
                    valores << n;
                }
            }
            d.executeNative(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                .arg(t, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                            valores);
            const QStringList chave = d.primaryKey(t);
            for (const db::ColumnInfo &c : colunas.value(t)) {
                if (chave.isEmpty() || chave.contains(c.name, Qt::CaseInsensitive) || !db::isTextType(c.type))
                    continue;
                d.executeNative(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = (SELECT MIN(rowid) FROM \"%1\")")
                                    .arg(t, c.name),
                                {QStringLiteral("Zé Ação alterada %1").arg(n)});
                break;
            }
            distribuidas.insert(t, linhasTabela(d, t, colunas.value(t)));
        }
        d.close();
    }
    // Among them the tables that had no key.
    for (const char *t : {"REGRASDETALHES", "UFs", "OuvidoriaDPVAT", "MATRIZCONVERSAO", "REGRASAUTOMATICAS", "ORDEMQUESTOES"})
        EXPECT_TRUE(fixas.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;
    ASSERT_GT(fixas.size(), 50);

    Bases b(QStringList(), QStringList(), GetParam(), trabalho);
    if (b.servidor)
        QOR_EXIGE_SERVIDOR(*b.servidor);
    UiGravada ui;
    ASSERT_EQ(AtualizaTabelasFixas(b.con, arquivo, ui), SituacaoFixas::Atualizada) << ui.erros.join(QLatin1Char('\n')).toStdString();

    // Every row of the distribution is in the working table now, and
    // nothing else: the working tables were the distribution's before its
    // changes, so a row twice or an old text left is a fault.
    for (const QString &t : fixas) {
        const QStringList depois = linhasTabela(b.con, t, colunas.value(t));
        QStringList faltam, sobram = depois;
        for (const QString &l : distribuidas.value(t))
            if (!sobram.removeOne(l))
                faltam << l;
        EXPECT_TRUE(faltam.isEmpty()) << t.toStdString() << ": " << faltam.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(sobram.isEmpty()) << t.toStdString() << " a mais: " << sobram.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(DoisMotores, AtualizaFixasMotores, ::testing::Values(MotorFixas::Arquivo, MotorFixas::Servidor),
                         [](const auto &i) { return i.param == MotorFixas::Arquivo ? "Arquivo" : "Servidor"; });
