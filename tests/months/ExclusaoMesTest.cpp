// Deleting a month over every monthly table of the installation database:
// no row of the month is left behind, whatever the table's key, and a month
// deleted and created again by copy holds the same rows as before. On the
// file and on a server database made from the same installation template.

#include "MesesTestUtil.h"
#include "app/months/CriaMes.h"
#include "app/months/ManutencaoMes.h"
#include "common/Servidor.h"
#include "platform/ServerDatabase.h"

#include <QSqlField>
#include <QSqlRecord>

using namespace qor;
using namespace qor::meses;

namespace {

// The installation template is either copied to a file or loaded into a server database for each
// test.
QString modeloInstalacao() { return QStringLiteral(QOR_BINARY_DIR "/QorInstalacao"); }

const QString kEmpresa = QStringLiteral("01001");
const QString kOutra = QStringLiteral("01002");
const QDate kJaneiro(2024, 1, 1);
const QDate kFevereiro(2024, 2, 1);

// Compares case-insensitively, so "MRFMESANO" matches "mrfMesAno".
bool igual(const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A table counts as monthly when it has mrfMesAno and a company column. It keeps its full column
// list for building inserts.
struct TabelaMensal {
    QString nome;
    QString colunaEmpresa;
    QList<db::ColumnInfo> colunas;
};

enum class MotorMes { Arquivo, Servidor };

// Parameterised, so every test runs on a copied file database and on a server database.
class ExclusaoMes : public ::testing::TestWithParam<MotorMes> {
protected:
    void SetUp() override
    {
        if (GetParam() == MotorMes::Arquivo) {
            const QString caminho = dir.file(QStringLiteral("QOR.MDB"));
            ASSERT_TRUE(QFile::copy(modeloInstalacao(), caminho));
            // Write permission is added to the copy, so the test can write even if the template is
            // read-only.
            QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::WriteOwner);
            con = std::make_unique<db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + caminho);
        } else {
            servidor = std::make_unique<qortest::BaseServidor>();
            QOR_EXIGE_SERVIDOR(*servidor);
            db::createServerDatabase(servidor->conexao(), modeloInstalacao());
            con = std::make_unique<db::Connection>(servidor->conexao());
        }
        con->open();
        // entCodigo wins whatever its column position, and entCodigoQor is used only when the
        // table has no entCodigo. Tables lacking either mrfMesAno or both company columns are
        // skipped.
        for (const QString &t : con->tables()) {
            const QList<db::ColumnInfo> cols = con->columns(t);
            bool mes = false;
            QString empresa;
            for (const db::ColumnInfo &c : cols) {
                mes = mes || igual(c.name, "mrfMesAno");
                if (igual(c.name, "entCodigo") || (empresa.isEmpty() && igual(c.name, "entCodigoQor")))
                    empresa = c.name;
            }
            if (mes && !empresa.isEmpty())
                mensais << TabelaMensal{t, empresa, cols};
        }
    }

    // One row of the company and month with a value of its column's type in
    // every column; `n` makes the row's key differ from other rows'.
    void insere(const TabelaMensal &t, const QString &empresa, const QDate &mes, int n)
    {
        // Column names are bracketed and the placeholders are :p0, :p1, … in column order, so
        // parameter pi binds t.colunas[i].
        QStringList nomes, marcas;
        QVariantList valores;
        for (const db::ColumnInfo &c : t.colunas) {
            QVariant v;
            if (c.name == t.colunaEmpresa)
                v = empresa;
            else if (igual(c.name, "mrfMesAno"))
                v = mes.toString(Qt::ISODate);
            else if (igual(c.name, "pesID"))
                v = n;   // person 0 is the company's own, written by the creation
            else {
                switch (c.type) {
                case db::FieldType::String:
                case db::FieldType::FixedChar:
                case db::FieldType::Memo:
                    // Text, numeric and date values all derive from n, so rows with different n
                    // differ in those columns. Dates become 2024-01-11 for n = 1 and 2024-01-12
                    // for n = 2.
                    v = QStringLiteral("%1").arg(n);
                    break;
                case db::FieldType::Boolean:
                    v = 0;
                    break;
                case db::FieldType::Date:
                case db::FieldType::DateTime:
                    v = QStringLiteral("2024-01-%1").arg(10 + n);
                    break;
                default:
                    v = n;
                }
            }
            nomes << QLatin1Char('[') + c.name + QLatin1Char(']');
            marcas << QStringLiteral(":p%1").arg(marcas.size());
            valores << v;
        }
        db::ParamList ps;
        for (int i = 0; i < valores.size(); ++i)
            ps << db::Param(QStringLiteral("p%1").arg(i), t.colunas.at(i).type, valores.at(i));
        try {
            con->execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(t.nome, nomes.join(','), marcas.join(',')), ps);
        } catch (const db::DbError &e) {
            // FAIL returns only from this helper, so callers check HasFatalFailure after
            // inserting.
            FAIL() << t.nome.toStdString() << ": " << e.message().toStdString();
        }
    }

    QStringList linhas(const TabelaMensal &t, const QString &empresa, const QDate &mes)
    {
        // Returns one company's rows for one month, each as its values joined by '|' with nulls as
        // <null>. The list is sorted so the database's row order does not matter.
        const db::Rows rs = con->select(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = :e AND mrfMesAno = :m").arg(t.nome, t.colunaEmpresa),
                                        {{QStringLiteral("e"), empresa}, {QStringLiteral("m"), mes}});
        QStringList r;
        for (const auto &row : rs.rows) {
            QStringList v;
            for (const QVariant &x : row)
                v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
            r << v.join('|');
        }
        r.sort();
        return r;
    }

    // Snapshot of every monthly table for one company and month, keyed by table name. Tables with
    // no rows map to empty lists.
    QMap<QString, QStringList> foto(const QString &empresa, const QDate &mes)
    {
        QMap<QString, QStringList> r;
        for (const TabelaMensal &t : mensais)
            r.insert(t.nome, linhas(t, empresa, mes));
        return r;
    }

    void criaFevereiroPorCopia()
    {
        // Requests February of kEmpresa from January through CriacaoMes, with Geracao::Segunda and
        // mesestest::kCaixasSegunda.
        CriacaoMes(*con).CriaMes(mesestest::pedido(kEmpresa, kFevereiro, kJaneiro, Geracao::Segunda, mesestest::kCaixasSegunda));
    }

    qortest::ScratchDir dir;
    std::unique_ptr<qortest::BaseServidor> servidor;
    std::unique_ptr<db::Connection> con;
    QList<TabelaMensal> mensais;
};

} // namespace

TEST_P(ExclusaoMes, EveryMonthlyTableLosesTheMonthAndACopyAfterwardsDoublesNothing)
{
    // The tables this fault was found in must be among those examined.
    QStringList nomes;
    // Names are upper-cased so the check below ignores the case of table names.
    for (const TabelaMensal &t : mensais)
        nomes << t.nome.toUpper();
    for (const char *t : {"CONTATOS", "PARTICIPACOESACIONARIAS", "RATINGRESSEGADMITIDAS", "AUDITORINTERNO",
                          "GESTORCONFORMIDADE", "MEMBROSGESTORRISCOS", "CHAVEAPOLICE", "PROVISOESGARANTIDAS",
                          "CONTRATOSRESSEGUROPREMIOS", "SI_BENSVINCULADOS", "QUESTIONARIOREFERENCIA",
                          "MAPATAXAFISCALIZACAOUFS", "SEGMENTACAO"})
        EXPECT_TRUE(nomes.contains(QString::fromLatin1(t))) << t;
    // More than 100 monthly tables must be found, so a broken classification in SetUp fails here.
    ASSERT_GT(mensais.size(), 100);

    // January of the company and February of another company fill every
    // monthly table.
    for (const char *sql : {"INSERT INTO MesesReferencia (mrfMesAno) VALUES (#01/01/2024#)",
                            "INSERT INTO MesesReferencia (mrfMesAno) VALUES (#02/01/2024#)",
                            "INSERT INTO ListaEntidades (entCodigo, entNome) VALUES ('01001', 'Seguradora Teste S.A.')",
                            "INSERT INTO ListaEntidades (entCodigo, entNome) VALUES ('01002', 'Outra S.A.')"})
        con->execute(QString::fromLatin1(sql));
    // Every monthly table gets January of kEmpresa and February of kOutra, both with n = 1.
    for (const TabelaMensal &t : mensais) {
        insere(t, kEmpresa, kJaneiro, 1);
        insere(t, kOutra, kFevereiro, 1);
    }
    // Stops the test if any insert failed inside insere.
    if (HasFatalFailure())
        return;

    ASSERT_NO_THROW(criaFevereiroPorCopia());
    // copiado is what the first copy wrote to February. janeiro and outra are rows that
    // DeleteMonth must leave untouched.
    const QMap<QString, QStringList> copiado = foto(kEmpresa, kFevereiro);
    const QMap<QString, QStringList> janeiro = foto(kEmpresa, kJaneiro);
    const QMap<QString, QStringList> outra = foto(kOutra, kFevereiro);

    // Every table gets a row of the month, copied or not.
    for (const TabelaMensal &t : mensais)
        if (copiado.value(t.nome).isEmpty())
            insere(t, kEmpresa, kFevereiro, 2);
    if (HasFatalFailure())
        return;

    // Tables the copy left empty received an n = 2 row, so the deletion is checked on every
    // monthly table.
    ASSERT_NO_THROW(DeleteMonth(*con, kEmpresa, kFevereiro));
    for (const TabelaMensal &t : mensais)
        EXPECT_EQ(linhas(t, kEmpresa, kFevereiro), QStringList()) << t.nome.toStdString();
    EXPECT_EQ(foto(kEmpresa, kJaneiro), janeiro);
    EXPECT_EQ(foto(kOutra, kFevereiro), outra);
    // Another company keeps the month.
    EXPECT_EQ(mesestest::conta(*con, "SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = #02/01/2024#"), 1);

    ASSERT_NO_THROW(criaFevereiroPorCopia());
    const QMap<QString, QStringList> recopiado = foto(kEmpresa, kFevereiro);
    // The second copy must match the first table by table; a row left behind by the deletion would
    // show up as an extra row. Tables the first copy left empty must stay empty too.
    for (auto it = copiado.cbegin(); it != copiado.cend(); ++it)
        EXPECT_EQ(recopiado.value(it.key()).join(QLatin1Char('\n')).toStdString(), it.value().join(QLatin1Char('\n')).toStdString())
            << it.key().toStdString();
}

// Names the two instances Arquivo and Servidor.
INSTANTIATE_TEST_SUITE_P(DoisMotores, ExclusaoMes, ::testing::Values(MotorMes::Arquivo, MotorMes::Servidor),
                         [](const auto &i) { return i.param == MotorMes::Arquivo ? "Arquivo" : "Servidor"; });
