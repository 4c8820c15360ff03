// The reference rows of the installation template (markets, quadros and
#include "Pastas.h"
// their validity per market, the coded and statistical rules), and the
// statements the program runs: each one prepares on the installation
// through the Jet translator.
#include "platform/jet/JetSql.h"

#include <sqlite3.h>

#include <QFile>
#include <QMap>
#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <iostream>

using schematest::kBin;
using schematest::kData;

namespace {


class Installation {
public:
    Installation()
    {
        const QByteArray p = (kBin + QStringLiteral("/QorInstalacao")).toUtf8();
        if (sqlite3_open_v2(p.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        } else {
            qor::jet::registerSqliteFunctions(m_db);
        }
    }
    ~Installation() { sqlite3_close(m_db); }
    bool ok() const { return m_db != nullptr; }

    // The rows of a native statement, each value as text ("" for Null).
    QList<QStringList> rows(const QString &sql) const
    {
        QList<QStringList> out;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            out.append({QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(m_db))});
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char *t = sqlite3_column_text(st, i);
                r.append(t ? QString::fromUtf8(reinterpret_cast<const char *>(t)) : QString());
            }
            out.append(r);
        }
        sqlite3_finalize(st);
        return out;
    }
    QString scalar(const QString &sql) const
    {
        const auto r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QString() : r.first().first();
    }

    // Empty when the Jet statement translates and prepares; otherwise why not.
    QString prepareJet(const QString &jet) const
    {
        qor::jet::Translation t;
        try {
            t = qor::jet::translate(jet);
        } catch (const qor::jet::JetSqlError &e) {
            return QStringLiteral("translation: ") + e.reason();
        }
        if (!t.attachments.isEmpty())
            return QStringLiteral("attachment");
        sqlite3_stmt *st = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, t.sql.toUtf8().constData(), -1, &st, nullptr);
        sqlite3_finalize(st);
        return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
    }

private:
    sqlite3 *m_db = nullptr;
};

QStringList dataLines(const QString &name)
{
    QStringList out;
    QFile f(kData + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            out.append(line);
    }
    return out;
}

// A company's market is found from the first character of its code, as the
// selection of company and month looks it up.
TEST(ReferenceData, MarketOfEachCodePrefix)
{
    Installation db;
    ASSERT_TRUE(db.ok());
    struct Case { const char *code; const char *market; };
    const Case cases[] = {
        {"01001", "2"}, {"10065", "1"}, {"21001", "6"}, {"31001", "3"},
        {"41001", "4"}, {"51001", "5"}, {"71001", "8"}, {"91001", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT MERCODIGO FROM MERCADOS WHERE MERPREFIXO = substr('%1', 1, 1)")
                                .arg(QLatin1String(c.code))),
                  QLatin1String(c.market))
            << c.code;
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(MERCODIGO) FROM (SELECT MERCODIGO FROM MERCADOS ORDER BY 1)")),
              QStringLiteral("1,2,3,4,5,6,7,8"));
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM (SELECT MERPREFIXO FROM MERCADOS WHERE MERPREFIXO IS NOT NULL "
                  "GROUP BY MERPREFIXO HAVING COUNT(*) > 1)")),
              QStringLiteral("0"));
}

// The failure descriptions read "operand, operator's words, operand".
TEST(ReferenceData, OperatorsInPlainWords)
{
    Installation db;
    ASSERT_TRUE(db.ok());
    const QList<QStringList> ops =
        db.rows(QStringLiteral("SELECT opCodigo, OPTEXTO, OPTEXTOIMP FROM OPERADORES ORDER BY opCodigo"));
    QMap<QString, QString> palavras;
    for (const QStringList &o : ops) {
        ASSERT_EQ(o.size(), 3) << o.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(o.at(1), o.at(2)) << o.at(0).toStdString();
        palavras.insert(o.at(0), o.at(1));
    }
    const QMap<QString, QString> esperado{
        {QStringLiteral("="), QStringLiteral("igual a")},
        {QStringLiteral("<"), QStringLiteral("menor que")},
        {QStringLiteral(">"), QStringLiteral("maior que")},
        {QStringLiteral("<="), QStringLiteral("menor ou igual a")},
        {QStringLiteral(">="), QStringLiteral("maior ou igual a")},
        {QStringLiteral("<>"), QStringLiteral("diferente de")},
        {QStringLiteral("N"), QStringLiteral("existe")},
        {QStringLiteral("NN"), QStringLiteral("não existe")},
    };
    EXPECT_EQ(palavras, esperado);
}

TEST(ReferenceData, QuadrosByIdWithNumberAndKind)
{
    Installation db;
    ASSERT_TRUE(db.ok());
    struct Case { int id; const char *num; const char *name; const char *tipo; };
    const Case cases[] = {
        {33, "Q16", "Necessidade de Cobertura das Provisões Técnicas", ""},
        {150, "Q16A", nullptr, ""},
        {34, "Q22A", "Balanço Patrimonial - Ativo", ""},
        {41, "Q28", nullptr, ""},
        {143, "", "Mapas Demonstrativos", ""},
        {266, "Q79", nullptr, ""},
        {369, "Q92", "Mapa de Cálculo da Taxa de Fiscalização", ""},
        {386, "Q102", nullptr, ""},
        {402, "Q112", nullptr, ""},
        {439, "Q142", nullptr, ""},
        {270, "Q270", "Sinistros Retidos", "E"},
        {423, "Q423", nullptr, "E"},
    };
    for (const Case &c : cases) {
        const auto r = db.rows(QStringLiteral("SELECT IFNULL(quaNum, ''), quaNome, IFNULL(quaTipo, '') FROM Quadros WHERE quaID = %1").arg(c.id));
        ASSERT_EQ(r.size(), 1) << c.id;
        EXPECT_EQ(r[0][0], QLatin1String(c.num)) << c.id;
        if (c.name) {
            EXPECT_EQ(r[0][1], QString::fromUtf8(c.name)) << c.id;
        }
        EXPECT_EQ(r[0][2], QLatin1String(c.tipo)) << c.id;
    }
    // The balance-sheet window finds its quadros by "Q" + number and market.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Quadros WHERE quaNum NOT LIKE 'Q%'")), QStringLiteral("0"));
}

// The quadros in force for a market and month, read as the menu and the
// validation read them.
TEST(ReferenceData, QuadrosInForceByMarketAndMonth)
{
    Installation db;
    ASSERT_TRUE(db.ok());
    struct Case { int id; int market; const char *month; bool inForce; };
    const Case cases[] = {
        {143, 2, "2010-01-01", true},   // maps of the insurance menu
        {143, 3, "2010-01-01", true},   // and of the reinsurance menu
        {143, 1, "2010-01-01", false},
        {204, 6, "2010-01-01", true},   // capitalisation provisions
        {47, 1, "2010-01-01", true},    // traditional pension contributions
        {47, 2, "2010-01-01", false},
        {139, 5, "2020-01-01", true},   // quadro 1 for every market
        {63, 2, "2014-04-01", true},    // first registration generation
        {63, 2, "2014-05-01", false},
        {410, 2, "2014-05-01", true},   // second generation
        {410, 2, "2014-04-01", false},
        {369, 3, "2012-04-01", false},
        {369, 3, "2012-05-01", true},
        {369, 2, "2012-05-01", false},
        {416, 5, "2015-01-01", true},
        {270, 2, "2013-12-01", true},   // statistical files, old set
        {270, 2, "2014-01-01", false},
        {376, 1, "2014-01-01", true},   // new set
        {419, 6, "2015-05-01", false},
        {419, 6, "2015-06-01", true},
        {33, 1, "2024-01-01", true},    // Editar menu: coverage need,
        {33, 2, "2024-01-01", true},
        {33, 6, "2024-01-01", true},
        {150, 3, "2024-01-01", true},   // in foreign currency,
        {140, 5, "2024-01-01", true},   // balance sheet,
        {138, 4, "2024-01-01", true},   // linked assets
        {221, 2, "2024-01-01", false},  // regional distribution: market 6 only
    };
    for (const Case &c : cases) {
        const QString n = db.scalar(QStringLiteral(
            "SELECT COUNT(*) FROM Quadros Q INNER JOIN QuadrosMercado QM ON Q.quaID = QM.quaID "
            "WHERE Q.quaID = %1 AND QM.merCodigo = %2 AND QM.quaInicioVigencia <= '%3' AND QM.quaFimVigencia >= '%3'")
                                        .arg(c.id).arg(c.market).arg(QLatin1String(c.month)));
        EXPECT_EQ(n != QStringLiteral("0"), c.inForce) << c.id << " market " << c.market << " " << c.month;
    }
    // Every validity row names a known quadro and market and has an end.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM QuadrosMercado QM WHERE QM.quaFimVigencia IS NULL "
                  "OR NOT EXISTS (SELECT 1 FROM Quadros Q WHERE Q.quaID = QM.quaID) "
                  "OR NOT EXISTS (SELECT 1 FROM MERCADOS M WHERE M.MERCODIGO = QM.merCodigo)")),
              QStringLiteral("0"));
}

TEST(ReferenceData, CodedAndStatisticalRules)
{
    Installation db;
    ASSERT_TRUE(db.ok());
    struct Case { int regId; const char *tipo; const char *validaQor; const char *quadros; };
    const Case cases[] = {
        {5562, nullptr, "S", ""},     // contacts of quadro 1
        {8713, nullptr, "S", ""},
        {1151, "C", "S", ""},
        {5710, "V", "N", "270"},      // statistical rules: their file's quadro
        {8565, "V", "N", "420"},
        {8564, "V", "N", "423"},
        {8330, "V", "S", "33"},       // fields out of validity, one per quadro
        {8343, "V", "S", "204"},
        {8352, "V", "S", "355"},
        {6884, "V", "S", "363"},      // credit-risk checks of quadro 90
        {8179, "V", "S", "363"},
    };
    for (const Case &c : cases) {
        const auto r = db.rows(QStringLiteral(
            "SELECT REGTIPO, REGVALIDAPROG, REGVALIDAQOR, REGWARNING, REGPERIODICIDADE, "
            "(SELECT IFNULL(group_concat(QUAID), '') FROM QUADROSREGRAS QR WHERE QR.REGID = R.REGID) "
            "FROM REGRAS R WHERE REGID = %1 AND REGINICIOVIGENCIA <= '2024-01-01' AND REGFIMVIGENCIA >= '2024-01-01'")
                                   .arg(c.regId));
        ASSERT_EQ(r.size(), 1) << c.regId;
        if (c.tipo) {
            EXPECT_EQ(r[0][0], QLatin1String(c.tipo)) << c.regId;
        }
        EXPECT_TRUE(r[0][0] == QLatin1String("V") || r[0][0] == QLatin1String("C")) << c.regId;
        EXPECT_EQ(r[0][1], QStringLiteral("S")) << c.regId;
        EXPECT_EQ(r[0][2], QLatin1String(c.validaQor)) << c.regId;
        EXPECT_EQ(r[0][3], QStringLiteral("N")) << c.regId;
        EXPECT_EQ(r[0][4], QStringLiteral("1")) << c.regId;
        EXPECT_EQ(r[0][5], QLatin1String(c.quadros)) << c.regId;
    }
    EXPECT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM REGRAS WHERE REGVALIDAPROG = 'S' AND REGVALIDAQOR = 'S'")).toInt(), 500);
    // Every link names a known quadro and rule.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM QUADROSREGRAS QR WHERE NOT EXISTS (SELECT 1 FROM Quadros Q WHERE Q.quaID = QR.QUAID) "
                  "OR NOT EXISTS (SELECT 1 FROM REGRAS R WHERE R.REGID = QR.REGID)")),
              QStringLiteral("0"));
    // The statistical engine's own selection finds the rules of a file's
    // quadro in a month where that quadro is in force.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT group_concat(regra) FROM (select quadrosRegras.regID as regra from quadrosRegras, quadros, regras "
                  "where quadros.quaid = quadrosRegras.quaid and quaTipo = 'E' and regras.regid = quadrosRegras.regid "
                  "and regras.regTipo <> 'X' and quadros.quaid = 420 and regras.regInicioVigencia <= '2016-01-01' "
                  "and regras.regFimVigencia >= '2016-01-01' and exists (select 1 from quadrosmercado "
                  "where quadrosmercado.quaid = quadros.quaid and quaInicioVigencia <= '2016-01-01' "
                  "and quaFimVigencia >= '2016-01-01') order by quadrosRegras.regID)")),
              QStringLiteral("8126,8565"));
}

// A coded rule linked to a quadro runs only in the months and markets where
// that quadro is in force: the run's rule selection leaves out every rule
// with a quadro outside the list in force.
TEST(ReferenceData, LinkedCodedRulesRunWhereTheirQuadroIsInForce)
{
    Installation db;
    ASSERT_TRUE(db.ok());
    struct Case { int regId; int market; const char *month; bool runs; };
    const Case cases[] = {
        {8330, 2, "2024-01-01", true},   // quadro 16 of the Editar menu
        {8343, 6, "2024-01-01", true},   // capitalisation provisions
        {8343, 2, "2024-01-01", false},
        {8357, 2, "2024-01-01", true},   // quadro 90
        {8357, 5, "2024-01-01", false},
        {5562, 5, "2024-01-01", true},   // no link: always
    };
    for (const Case &c : cases) {
        const QString inForce = QStringLiteral(
            "SELECT QM.quaID FROM QuadrosMercado QM WHERE QM.merCodigo = %1 "
            "AND QM.quaInicioVigencia <= '%2' AND QM.quaFimVigencia >= '%2'")
                                    .arg(c.market).arg(QLatin1String(c.month));
        const QString n = db.scalar(QStringLiteral(
            "SELECT COUNT(*) FROM REGRAS R WHERE R.REGID = %1 AND R.REGINICIOVIGENCIA <= '%2' "
            "AND R.REGFIMVIGENCIA >= '%2' AND NOT EXISTS (SELECT * FROM QUADROSREGRAS QRV "
            "WHERE QRV.QUAID NOT IN (%3) AND QRV.REGID = R.REGID)")
                                        .arg(c.regId).arg(QLatin1String(c.month), inForce));
        EXPECT_EQ(n, c.runs ? QStringLiteral("1") : QStringLiteral("0")) << c.regId << " market " << c.market;
    }
}

// Fields known by id: their title, quadro and value table, in force as the
// field-row windows read them, and named in a rule's text as the
// negative-value check writes it ("Valor de " + title + " (" + number + ")").
TEST(ReferenceData, NamedFieldsWithTitleQuadroAndTable)
{
    Installation db;
    ASSERT_TRUE(db.ok());
    struct Case { int cmpId; int quaId; const char *table; const char *text; };
    const Case cases[] = {
        {7374, 355, "ValoresCACred1", "Valor de (-) Provisão para risco de crédito (Q85)"},
        {7378, 357, "ValoresCACred1", "Valor de Prêmios de retrocessão diferidos (Q86)"},
        {7383, 358, "ValoresCACred1", "Valor de Créditos a receber - operações de repasse (Q87)"},
        {7385, 359, "ValoresCACred1", "Valor de Créditos a receber - transferência de carteira de capitalização (Q88)"},
    };
    for (const Case &c : cases) {
        const auto r = db.rows(QStringLiteral(
            "SELECT b.quaID, b.tabNome, 'Valor de ' || b.cmpTitulo || ' (' || q.quaNum || ')' "
            "FROM bib_DefCampos b, VigenciaCampos v, Quadros q WHERE b.cmpID = v.cmpID AND q.quaID = b.quaID "
            "AND v.vgcInicioVigencia <= '2024-01-01' AND v.vgcFimVigencia >= '2024-01-01' AND b.cmpID = %1")
                                   .arg(c.cmpId));
        ASSERT_EQ(r.size(), 1) << c.cmpId;
        EXPECT_EQ(r[0][0], QString::number(c.quaId)) << c.cmpId;
        EXPECT_EQ(r[0][1], QLatin1String(c.table)) << c.cmpId;
        EXPECT_EQ(r[0][2], QString::fromUtf8(c.text)) << c.cmpId;
    }
    // Every field names a known quadro, and its quadro's values live in the
    // field's table.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM bib_DefCampos b WHERE NOT EXISTS (SELECT 1 FROM Quadros q WHERE q.quaID = b.quaID) "
                  "OR NOT EXISTS (SELECT 1 FROM VigenciaCampos v WHERE v.cmpID = b.cmpID) "
                  "OR NOT EXISTS (SELECT 1 FROM sqlite_master m WHERE m.type = 'table' AND m.name = b.tabNome COLLATE NOCASE)")),
              QStringLiteral("0"));
}

// The catalogue classes each table by its name without regard to case.
TEST(ReferenceData, CatalogueClassesListedTablesWhateverTheirCase)
{
    Installation db;
    ASSERT_TRUE(db.ok());
    for (const char *t : {"RessegEventuais", "Planos", "Imoveis", "ProcessosZORPA"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT tabMensal FROM bib_Tabelas WHERE tabNome = '%1'").arg(QLatin1String(t))),
                  QStringLiteral("-1"))
            << t;
}

// Every complete statement the program runs, as data: each translates and
// prepares on the installation, except statements on tables the schema does
// not hold and the known exceptions (each with its reason).
TEST(Statements, PrepareOnTheInstallation)
{
    Installation db;
    ASSERT_TRUE(db.ok());
    const QStringList statements = dataLines(QStringLiteral("statements.txt"));
    ASSERT_GT(statements.size(), 300);
    QHash<QString, QString> known;
    for (const QString &line : dataLines(QStringLiteral("statements-known.txt"))) {
        const int bar = line.indexOf(QStringLiteral(" | "));
        if (bar > 0)
            known.insert(line.left(bar).trimmed(), line.mid(bar + 3).trimmed());
    }
    int prepared = 0, noTable = 0, excepted = 0;
    QStringList failures;
    for (const QString &s : statements) {
        const QString why = db.prepareJet(s);
        if (why.isEmpty()) {
            ++prepared;
        } else if (known.contains(s)) {
            ++excepted;
        } else if (why.startsWith(QStringLiteral("no such table"))) {
            ++noTable;
        } else {
            failures.append(why + QStringLiteral("\n    ") + s);
        }
    }
    std::cout << statements.size() << " statements tried: " << prepared << " prepared, " << excepted
              << " known exceptions, " << noTable << " on tables outside the schema, " << failures.size()
              << " failed" << std::endl;
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

} // namespace
