// Deleting a month over every monthly table of the installation database:
// no row of the month is left behind, whatever the table's key, and a month
// deleted and created again by copy holds the same rows as before.

#include "MesesTestUtil.h"
#include "app/months/CriaMes.h"
#include "app/months/ManutencaoMes.h"

#include <QSqlField>
#include <QSqlRecord>

using namespace qor;
using namespace qor::meses;

namespace {

QString modeloInstalacao() { return QStringLiteral(QOR_BINARY_DIR "/QorInstalacao"); }

const QString kEmpresa = QStringLiteral("01001");
const QString kOutra = QStringLiteral("01002");
const QDate kJaneiro(2024, 1, 1);
const QDate kFevereiro(2024, 2, 1);

bool igual(const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

struct TabelaMensal {
    QString nome;
    QString colunaEmpresa;
    QList<db::ColumnInfo> colunas;
};

class ExclusaoMes : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString caminho = dir.file(QStringLiteral("QOR.MDB"));
        ASSERT_TRUE(QFile::copy(modeloInstalacao(), caminho));
        QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::WriteOwner);
        con = std::make_unique<db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + caminho);
        con->open();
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
            nomes << QLatin1Char('"') + c.name + QLatin1Char('"');
            marcas << QStringLiteral("?");
            valores << v;
        }
        QSqlQuery q(con->qtDatabase());
        q.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(t.nome, nomes.join(','), marcas.join(',')));
        for (const QVariant &v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << t.nome.toStdString() << ": " << q.lastError().text().toStdString();
    }

    QStringList linhas(const TabelaMensal &t, const QString &empresa, const QDate &mes)
    {
        QSqlQuery q(con->qtDatabase());
        q.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" = ? AND mrfMesAno = ?").arg(t.nome, t.colunaEmpresa));
        q.addBindValue(empresa);
        q.addBindValue(mes.toString(Qt::ISODate));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList r;
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            r << v.join('|');
        }
        r.sort();
        return r;
    }

    QMap<QString, QStringList> foto(const QString &empresa, const QDate &mes)
    {
        QMap<QString, QStringList> r;
        for (const TabelaMensal &t : mensais)
            r.insert(t.nome, linhas(t, empresa, mes));
        return r;
    }

    void criaFevereiroPorCopia()
    {
        CriacaoMes(*con).CriaMes(mesestest::pedido(kEmpresa, kFevereiro, kJaneiro, Geracao::Segunda, mesestest::kCaixasSegunda));
    }

    qortest::ScratchDir dir;
    std::unique_ptr<db::Connection> con;
    QList<TabelaMensal> mensais;
};

} // namespace

TEST_F(ExclusaoMes, EveryMonthlyTableLosesTheMonthAndACopyAfterwardsDoublesNothing)
{
    // The tables this fault was found in must be among those examined.
    QStringList nomes;
    for (const TabelaMensal &t : mensais)
        nomes << t.nome.toUpper();
    for (const char *t : {"CONTATOS", "PARTICIPACOESACIONARIAS", "RATINGRESSEGADMITIDAS", "AUDITORINTERNO",
                          "GESTORCONFORMIDADE", "MEMBROSGESTORRISCOS", "CHAVEAPOLICE", "PROVISOESGARANTIDAS",
                          "CONTRATOSRESSEGUROPREMIOS", "SI_BENSVINCULADOS", "QUESTIONARIOREFERENCIA",
                          "MAPATAXAFISCALIZACAOUFS", "SEGMENTACAO"})
        EXPECT_TRUE(nomes.contains(QString::fromLatin1(t))) << t;
    ASSERT_GT(mensais.size(), 100);

    // January of the company and February of another company fill every
    // monthly table.
    mesestest::rodaSql(*con, QStringLiteral("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2024-01-01');\n"
                                            "INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2024-02-01');\n"
                                            "INSERT INTO ListaEntidades (entCodigo, entNome) VALUES ('01001', 'Seguradora Teste S.A.');\n"
                                            "INSERT INTO ListaEntidades (entCodigo, entNome) VALUES ('01002', 'Outra S.A.');\n"));
    for (const TabelaMensal &t : mensais) {
        insere(t, kEmpresa, kJaneiro, 1);
        insere(t, kOutra, kFevereiro, 1);
    }
    if (HasFatalFailure())
        return;

    ASSERT_NO_THROW(criaFevereiroPorCopia());
    const QMap<QString, QStringList> copiado = foto(kEmpresa, kFevereiro);
    const QMap<QString, QStringList> janeiro = foto(kEmpresa, kJaneiro);
    const QMap<QString, QStringList> outra = foto(kOutra, kFevereiro);

    // Every table gets a row of the month, copied or not.
    for (const TabelaMensal &t : mensais)
        if (copiado.value(t.nome).isEmpty())
            insere(t, kEmpresa, kFevereiro, 2);
    if (HasFatalFailure())
        return;

    ASSERT_NO_THROW(DeleteMonth(*con, kEmpresa, kFevereiro));
    for (const TabelaMensal &t : mensais)
        EXPECT_EQ(linhas(t, kEmpresa, kFevereiro), QStringList()) << t.nome.toStdString();
    EXPECT_EQ(foto(kEmpresa, kJaneiro), janeiro);
    EXPECT_EQ(foto(kOutra, kFevereiro), outra);
    // Another company keeps the month.
    EXPECT_EQ(mesestest::conta(*con, "SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = #02/01/2024#"), 1);

    ASSERT_NO_THROW(criaFevereiroPorCopia());
    const QMap<QString, QStringList> recopiado = foto(kEmpresa, kFevereiro);
    for (auto it = copiado.cbegin(); it != copiado.cend(); ++it)
        EXPECT_EQ(recopiado.value(it.key()).join(QLatin1Char('\n')).toStdString(), it.value().join(QLatin1Char('\n')).toStdString())
            << it.key().toStdString();
}
