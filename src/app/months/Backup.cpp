/*
 * Moves a company's data in and out of the database: a whole-file backup and its restore, which
 * are refused on PostgreSQL, and the export of chosen years into a dated file and their import
 * back, which work on either kind of database. Backup, restore, export and the file import build
 * their result under a temporary name beside the target, check it, and only then put it in place
 * with one rename, removing the temporary file when a step fails. A company's months are copied
 * table by table through copiaTabelas, with filtroMes choosing each table's rows by company and
 * month or quarter, and confere reads both sides back to prove the rows arrived. The main
 * connection is closed for file work and a ReabreAoSair is held to the end of each job; Delecao
 * removes the exported or replaced months.
 */
#include "app/months/Backup.h"

#include "app/months/Comum.h"

#include "app/months/ManutencaoMes.h"
#include "platform/PostgresProvider.h"
#include "platform/Savepoint.h"
#include "platform/ServerDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

namespace qor::meses {

using db::FieldType;
using db::Param;
using db::ParamList;

namespace {


// The connection text for a database file; every file-side connection here (backup sources, work
// copies, export and import files) is built from it.
QString textoConexao(const QString &arquivo)
{
    return db::ConnectionString::forFile(arquivo);
}



// Linear scan with igual, the same comparison the table-name lookups use; an empty list gives
// false.
bool temColuna(const QList<db::ColumnInfo> &cols, const char *nome)
{
    for (const auto &c : cols)
        if (igual(c.name, QString::fromLatin1(nome)))
            return true;
    return false;
}

// The condition and parameters that restrict a table to the company's month.
QString filtroMes(const QList<db::ColumnInfo> &cols, const QString &prefixo, const QString &entidade, const QDate &mes,
                  ParamList &p, bool *pula)
{
    // The conditions come from the columns the table really has: entCodigo restricts to the
    // company, mrfMesAno to the month, and only when there is no mrfMesAno does dtrTrimestre
    // restrict to the quarter from TrimestreCopia. Each condition gets its parameter appended to p
    // under the same name, and the prefix (such as "s.") goes before each column so the text fits
    // the caller's alias.
    QStringList cond;
    *pula = false;
    if (temColuna(cols, "entCodigo")) {
        cond << prefixo + QStringLiteral("entCodigo = :entCodigo");
        p << Param(QStringLiteral("entCodigo"), FieldType::String, entidade);
    }
    if (temColuna(cols, "mrfMesAno")) {
        cond << prefixo + QStringLiteral("mrfMesAno = :mrfMesAno");
        p << Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, mes);
    } else if (temColuna(cols, "dtrTrimestre")) {
        const int t = TrimestreCopia(mes);
        // A month without a quarter (TrimestreCopia gives 0) flags the table to be skipped; the
        // condition is still appended, so every caller must test pula before using the text.
        if (t == 0)
            *pula = true;
        cond << prefixo + QStringLiteral("dtrTrimestre = :dtrTrimestre");
        p << Param(QStringLiteral("dtrTrimestre"), FieldType::Integer, t);
    }
    // A table with none of the three columns gives an empty text, and the callers then take the
    // whole table with no WHERE. Example: entCodigo and dtrTrimestre for March 2014 give
    // "entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre" with 20141.
    return cond.join(QStringLiteral(" AND "));
}


// The job's closing compaction; a failure leaves the files as they are and
// is told, the job itself having succeeded.
void compactaFinal(const QString &arquivo, QStringList &avisos, const QString &guarda, db::FileOps &fs)
{
    try {
        // False from CompactaNoLugar and an exception are told apart: the first names the guarda
        // path, the second suggests another user connected. Neither is raised, so the caller's
        // result stands with the warning in avisos.
        if (!CompactaNoLugar(arquivo, guarda, fs))
            avisos << QStringLiteral("Não foi possível guardar a cópia da base de dados em %1.").arg(guarda);
    } catch (const Exception &) {
        avisos << QStringLiteral("Não foi possível gerar o backup de dados.\r\nPode ser que outro usuário tenha se conectado a base.");
    }
}

// The jobs on the database's file: on a server they are the server's tools'.
void recusaNoServidor(db::Connection &c, const QString &tarefa)
{
    // File databases return at once and the job goes on; only a PostgreSQL connection raises,
    // naming the job in the message.
    if (!db::isPostgres(c))
        return;
    throw EQorError(QStringLiteral("A base de dados está num servidor PostgreSQL: %1 é uma operação sobre o arquivo da "
                                   "base e não se aplica ao servidor. Use as ferramentas do próprio servidor "
                                   "(pg_dump e pg_restore), a cargo do administrador do banco.")
                        .arg(tarefa));
}

} // namespace

void ConfereCodigoEmpresa(const QString &entidade)
{
    // The code becomes part of a file name: letters and digits only.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{1,20}$"));
    // The anchored pattern takes 1 to 20 ASCII letters or digits: "ABC12" passes, while an empty
    // code, "AB-12", "AB 12" or 21 characters raise before any file name is built from it.
    if (!re.match(entidade).hasMatch())
        throw EQorError(QStringLiteral("Código de empresa inválido: \"%1\". O código só pode ter letras e números.").arg(entidade));
}

QString GeraBackup(db::Connection &principal, const QString &destino, db::FileOps &fs)
{
    QString alvo = destino;
    recusaNoServidor(principal, QStringLiteral("o backup"));
    // Only a name with no suffix gets ".fbk": "copia" becomes "copia.fbk", while "copia.bak" stays
    // as given. The check against the database path below uses this final name.
    if (QFileInfo(alvo).suffix().isEmpty())
        alvo += QStringLiteral(".fbk");
    const QString arquivo = principal.databasePath();
    // The copy reads the file itself, so the program's own connection is closed first; r is held
    // to the end so its destructor runs on every return or throw.
    principal.close();
    ReabreAoSair r{principal};
    // Backing up onto the database's own path would make the final replace overwrite the database
    // with its copy, so that target is refused before anything is written.
    if (QFileInfo(alvo).absoluteFilePath() == QFileInfo(arquivo).absoluteFilePath())
        throw EQorError(QStringLiteral("Erro na geração de backup."));
    // A copy taken while someone writes would be torn.
    ConfereUsoExclusivo(arquivo, QStringLiteral("Banco de dados em uso. Impossível gerar o backup enquanto outro usuário grava na base."));
    // The copy is written beside the target and checked; only a whole copy
    // takes the target's name (an older backup of that name stays until then).
    db::removeTempFiles(alvo);
    // Temporary files left for this target are cleared first, so the temporary name taken next
    // starts from nothing.
    const QString tmp = db::tempNameFor(alvo);
    // Each failure below removes tmp before raising, so a failed backup leaves neither a half copy
    // nor a changed target.
    if (!fs.copy(arquivo, tmp)) {
        fs.remove(tmp);
        throw EQorError(QStringLiteral("Erro na geração de backup."));
    }
    // An empty text from integrityProblem means the copy passed; any other text is shown under the
    // damage message.
    const QString problema = db::integrityProblem(tmp);
    if (!problema.isEmpty()) {
        fs.remove(tmp);
        throw EQorError(QStringLiteral("A base de dados está danificada; o backup não foi gerado.\n") + problema
                        + QStringLiteral("\nRecupere um backup anterior da base de dados."));
    }
    if (!fs.replace(tmp, alvo)) {
        fs.remove(tmp);
        throw EQorError(QStringLiteral("Erro na geração de backup."));
    }
    // The name actually written, with any added suffix, goes back to the caller.
    return alvo;
}

void RecuperaBackup(db::Connection &principal, const QString &arquivoBackup, db::FileOps &fs)
{
    // The server check comes before the connection is closed, so on PostgreSQL nothing is touched.
    recusaNoServidor(principal, QStringLiteral("a recuperação de backup"));
    const QString arquivo = principal.databasePath();
    principal.close();
    ReabreAoSair r{principal};
    // A missing backup file is found only after closing; r's destructor still runs when this
    // throws.
    if (!QFileInfo::exists(arquivoBackup))
        throw EQorError(QStringLiteral("Arquivo de backup não encontrado."));
    // A database someone holds is refused; a damaged one is what a restore
    // is for.
    ConfereUsoExclusivo(arquivo, QStringLiteral("Banco de dados em uso. Impossível recuperar backup"), true);
    // Temporary files of the database are cleared so the temporary name below is free.
    db::removeTempFiles(arquivo);
    // The backup is copied beside the database and checked there; the
    // database is replaced in one rename, so the folder never lacks it and
    // the current file stays untouched until the copy has proved sound.
    const QString tmp = db::tempNameFor(arquivo);
    // On every failure tmp is removed, and the database file has not yet been replaced, since
    // PoeNoLugar is the only step that writes it.
    if (!fs.copy(arquivoBackup, tmp)) {
        fs.remove(tmp);
        throw EQorError(QStringLiteral("Erro na recuperação do backup"));
    }
    // ProblemaBase judges the copy beside the database; any text refuses it with the reason
    // appended, and the message says the database was not changed.
    const QString motivo = ProblemaBase(tmp);
    if (!motivo.isEmpty()) {
        fs.remove(tmp);
        throw EQorError(QStringLiteral("Erro na recuperação do backup. Verifique se há alguém usando o sistema e tente outra vez.\n"
                                       "O arquivo escolhido não pode ser recuperado; a base de dados não foi alterada.\n")
                        + motivo);
    }
    try {
        // Whatever journal the current file left goes with it.
        PoeNoLugar(tmp, arquivo, QString(), fs, true);
    } catch (const Exception &e) {
        // A failed swap removes the temporary copy and adds PoeNoLugar's own message to the text
        // raised.
        fs.remove(tmp);
        throw EQorError(QStringLiteral("Erro na recuperação do backup. Verifique se há alguém usando o sistema e tente outra vez.\n") + e.message());
    }
}

// ---------------------------------------------------------------------------

QList<int> AnosDaEmpresa(db::Connection &c, const QString &entidade)
{
    // Distinct years of mrfMesAno in Entidades for the company; with no ORDER BY the order is the
    // engine's, and a company with no rows gives an empty list.
    db::Query q(&c);
    q.setSql(QStringLiteral("Select distinct year(mrfMesAno) as Ano from entidades where entcodigo = :Entidade"));
    q.setParam(QStringLiteral("Entidade"), entidade, FieldType::String);
    q.open();
    QList<int> r;
    for (q.first(); !q.eof(); q.next())
        r << q.field(0).asInteger();
    return r;
}

QList<QDate> MesesDoAno(db::Connection &c, const QString &entidade, int ano)
{
    // Distinct month dates of Entidades for the company in one year, converted by comoData;
    // unordered, and empty when the company has no month that year.
    db::Query q(&c);
    q.setSql(QStringLiteral("Select distinct mrfMesAno from Entidades where entcodigo = :Entidade And  year(mrfmesano) = :Ano"));
    q.setParam(QStringLiteral("Entidade"), entidade, FieldType::String);
    q.setParam(QStringLiteral("Ano"), ano, FieldType::Integer);
    q.open();
    QList<QDate> r;
    for (q.first(); !q.eof(); q.next())
        r << comoData(q.field(0).value());
    return r;
}

int TrimestreCopia(const QDate &mes)
{
    // Maps a month to the number compared with dtrTrimestre: March or April 2014 give 20141, July
    // or August 20142, September or October 20143, and January or February 2015 give 20150 - 6 =
    // 20144, the fourth quarter of 2014. May, June, November and December give 0, which filtroMes
    // and Delecao take as "skip the quarterly tables".
    switch (mes.month()) {
    case 3: case 4: return mes.year() * 10 + 1;
    case 7: case 8: return mes.year() * 10 + 2;
    case 9: case 10: return mes.year() * 10 + 3;
    case 1: case 2: return mes.year() * 10 - 6;
    default: return 0;
    }
}

QStringList TabelasCopia(db::Connection &catalogo, const QString &modo)
{
    // The names left out are matched with igual against each catalogue name; the rest of the
    // monthly or quarterly tables are returned.
    static const QStringList fora{QStringLiteral("AtoSocietarioProcesso"), QStringLiteral("Fundos"), QStringLiteral("Imoveis"),
                                  QStringLiteral("Periodo"), QStringLiteral("Planos"), QStringLiteral("ProcessosZorpa"),
                                  QStringLiteral("RessegEventuais"), QStringLiteral("PlanosCNPJ"), QStringLiteral("PlanoIndices"),
                                  QStringLiteral("Consts"), QStringLiteral("Organogramas")};
    db::Query q(&catalogo);
    // Mode "imp" orders by tabInsertOrder so tables are loaded in that order on import; any other
    // mode leaves the order to the engine.
    q.setSql(QStringLiteral("SELECT tabNome FROM bib_Tabelas WHERE tabMensal = True OR tabTrimestral = True")
             + (modo == QLatin1String("imp") ? QStringLiteral(" ORDER BY tabInsertOrder") : QString()));
    q.open();
    QStringList r;
    for (q.first(); !q.eof(); q.next()) {
        const QString n = q.field(0).asString();
        bool excluida = false;
        for (const QString &f : fora)
            excluida = excluida || igual(f, n);
        if (!excluida)
            r << n;
    }
    return r;
}

namespace {

// One table's rows, row by row from `fonte` into `destino`, where one of the
// two is a server database and neither can read the other's tables. A file
// destination gets the table and columns it lacks; a server's schema is its
// own, and a table it cannot take fails. A row whose key is there already
// stays as it is there (the month rows every company shares).
void copiaLinhas(db::Connection &destino, db::Connection &fonte, const QString &tabela, const QList<db::ColumnInfo> &cols,
                 const QString &cond, const ParamList &par, QStringList &noDestino)
{
    const bool destinoArquivo = !db::isPostgres(destino);
    // A column with no type name is created as TEXT.
    const auto tipo = [](const db::ColumnInfo &c) { return c.typeName.isEmpty() ? QStringLiteral("TEXT") : c.typeName; };
    // noDestino holds lower-cased names, so the test ignores the case the catalogue and the
    // destination use.
    if (!noDestino.contains(tabela.toLower())) {
        // A server destination missing the table fails this table only; copiaTabelas catches it
        // and lists the table.
        if (!destinoArquivo)
            throw Exception(QStringLiteral("a tabela %1 não existe na base de dados.").arg(tabela));
        QStringList defs;
        for (const auto &c : cols)
            defs << c.name + QLatin1Char(' ') + tipo(c);
        destino.executeNative(QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + QLatin1Char(')'));
        noDestino << tabela.toLower();
    } else {
        // An existing table gets every source column it lacks (file) or fails (server), so the
        // insert below never names an absent column.
        const QList<db::ColumnInfo> colsDestino = destino.columns(tabela);
        for (const auto &c : cols) {
            if (temColuna(colsDestino, c.name.toLatin1().constData()))
                continue;
            if (!destinoArquivo)
                throw Exception(QStringLiteral("a coluna %1 da tabela %2 não existe na base de dados.").arg(c.name, tabela));
            destino.execute(QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD COLUMN ") + c.name + QLatin1Char(' ') + tipo(c));
        }
    }
    // The same source column names go to both lists, the select side under the alias "s" that the
    // condition from filtroMes uses.
    QStringList nomes, sel;
    for (const auto &c : cols) {
        nomes << c.name;
        sel << QStringLiteral("s.") + c.name;
    }
    db::copyRows(fonte,
                 QStringLiteral("SELECT ") + sel.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela + QStringLiteral(" AS s")
                     + (cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond),
                 par, destino, tabela, nomes, true);
}

// The company's month of every table from `fonte` (the file `origem`, or a
// server database) into `destino`. Each table is a step of its own: a
// failed one is named and the others go on, a server's transaction still
// usable.
QString copiaTabelas(db::Connection &destino, db::Connection &fonte, const QString &origem, const QStringList &tabelas,
                     const QString &entidade, const QDate &mes, const Progresso &p)
{
    // When either side is a PostgreSQL database the engine cannot read the other's tables, so rows
    // go through copiaLinhas; between two files the destination reads the source file itself
    // through an IN clause.
    const bool entreMotores = db::isPostgres(destino) || db::isPostgres(fonte);
    // Both lists are lower-cased once per call so the membership tests below ignore case.
    QStringList naFonte;
    for (const QString &t : fonte.tables())
        naFonte << t.toLower();
    QStringList noDestino;
    for (const QString &t : destino.tables())
        noDestino << t.toLower();

    QStringList falhas;
    int i = 0;
    for (const QString &tabela : tabelas) {
        // i counts every table of the list, skipped ones included, so the progress total is always
        // the list's size.
        p.passo(QStringLiteral("Copiando %1...").arg(tabela), i++, int(tabelas.size()));
        // A table the source lacks is not a failure: it is passed over and not listed.
        if (!naFonte.contains(tabela.toLower()))
            continue;
        // Each table works under its own savepoint, released only once its rows are in; a failure
        // is caught below, so one bad table does not stop the rest.
        db::Savepoint passo(destino);
        try {
            const QList<db::ColumnInfo> colsFonte = fonte.columns(tabela);
            ParamList par;
            bool pula = false;
            const QString cond = filtroMes(colsFonte, QStringLiteral("s."), entidade, mes, par, &pula);
            // Quarterly tables in a month without a quarter are skipped.
            if (pula)
                continue;
            if (entreMotores) {
                copiaLinhas(destino, fonte, tabela, colsFonte, cond, par, noDestino);
                passo.release();
                continue;
            }
            // The file name is a quoted literal (quotes doubled); the engine
            // receives it apart from the statement.
            const QString in = QStringLiteral(" IN \"") + QString(origem).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            // A table the destination lacks is created by SELECT INTO from the source's filtered
            // rows, with all its columns, and recorded so it is not created twice.
            if (!noDestino.contains(tabela.toLower())) {
                destino.execute(QStringLiteral("SELECT s.* INTO ") + tabela + QStringLiteral(" FROM ") + tabela + QStringLiteral(" AS s")
                                    + in + (cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond),
                                par);
                noDestino << tabela.toLower();
                continue;
            }
            // Columns by name, never by position.
            QStringList cols;
            // Only columns present on both sides are copied, in the destination's order; a source
            // column the destination lacks is dropped here.
            for (const auto &c : destino.columns(tabela))
                for (const auto &f : colsFonte)
                    if (igual(c.name, f.name))
                        cols << c.name;
            QStringList sel;
            for (const QString &c : cols)
                sel << QStringLiteral("s.") + c;
            QStringList conds;
            if (!cond.isEmpty())
                conds << cond;
            // With a primary key, rows whose key the destination already holds are left out by NOT
            // EXISTS; a table with no key gets every filtered row inserted. Example: key
            // (entCodigo, mrfMesAno) adds "d.entCodigo = s.entCodigo AND d.mrfMesAno =
            // s.mrfMesAno".
            const QStringList chave = destino.primaryKey(tabela);
            if (!chave.isEmpty()) {
                QStringList k;
                for (const QString &c : chave)
                    k << QStringLiteral("d.") + c + QStringLiteral(" = s.") + c;
                conds << QStringLiteral("NOT EXISTS (SELECT * FROM ") + tabela + QStringLiteral(" AS d WHERE ") + k.join(QStringLiteral(" AND "))
                        + QLatin1Char(')');
            }
            destino.execute(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                                + QStringLiteral(")\nSELECT ") + sel.join(QStringLiteral(", ")) + QStringLiteral("\nFROM ") + tabela
                                + QStringLiteral(" AS s") + in
                                + (conds.isEmpty() ? QString() : QStringLiteral("\nWHERE ") + conds.join(QStringLiteral(" AND "))),
                            par);
            passo.release();
        } catch (const ECancelado &) {
            throw;
        } catch (const std::exception &) {
            falhas << tabela;
        }
    }
    // The trailing space lets the texts of several months be joined one after another, as
    // copiaEConfere does. Empty means every table went in.
    return falhas.isEmpty() ? QString()
                            : QStringLiteral("Erro na geração da(s) tabela(s) ") + falhas.join(QStringLiteral(", ")) + QStringLiteral(". ");
}

} // namespace

QString CopiaTabelas(db::Connection &destino, const QString &origem, const QStringList &tabelas,
                     const QString &entidade, const QDate &mes, const Progresso &p)
{
    // Each call opens its own connection to the source file, so copiaEConfere opens one per month.
    db::Connection fonte(textoConexao(origem));
    fonte.open();
    return copiaTabelas(destino, fonte, origem, tabelas, entidade, mes, p);
}


namespace {

// The rows of a statement, each as one text, sorted: two files hold the same
// rows when the lists are equal, whatever order the engine gives them in.
QStringList linhasComoTexto(db::Connection &c, const QString &sql, const ParamList &p)
{
    // Nulls become a marker distinct from any text and every value is followed by a separator, so
    // (null, "") and ("", null) give different texts; duplicate rows stay, so a row copied twice
    // also shows as a difference.
    QStringList r;
    auto linha = [&r](const auto &valores) {
        QString t;
        for (const QVariant &v : valores) {
            t += v.isNull() ? QStringLiteral("\x01") : v.toString();
            t += QChar(0x1f);
        }
        r << t;
    };
    for (const auto &l : c.select(sql, p).rows)
        linha(l);
    r.sort();
    return r;
}

// Tables whose rows of the company's months differ, in content, between the
// two files (both read back from the disk).
QStringList confere(db::Connection &a, db::Connection &b, const QStringList &tabelas, const QString &entidade,
                    const QList<QDate> &meses)
{
    const QStringList naA = a.tables();
    const QStringList naB = b.tables();
    QStringList diferentes;
    for (const QString &tabela : tabelas) {
        // Tables absent from the first connection are passed over; the list is of tables to
        // compare, not to require.
        if (!naA.contains(tabela, Qt::CaseInsensitive))
            continue;
        const auto colsA = a.columns(tabela);
        // comuns is built once per table, in a's column order, from the names both sides share.
        const bool existeB = naB.contains(tabela, Qt::CaseInsensitive);
        QStringList comuns;
        if (existeB)
            for (const auto &ca : colsA)
                for (const auto &cb : b.columns(tabela))
                    if (igual(ca.name, cb.name))
                        comuns << ca.name;
        for (const QDate &mes : meses) {
            ParamList p;
            bool pula = false;
            const QString cond = filtroMes(colsA, QString(), entidade, mes, p, &pula);
            if (pula)
                continue;
            const QString onde = cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond;
            // With the table missing in b, any row of a in the month makes the table differ; none
            // means nothing was to be copied.
            if (!existeB) {
                if (a.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + onde, p).toInt() > 0) {
                    diferentes << tabela;
                    break;
                }
                continue;
            }
            // Every column of the source must have arrived.
            if (comuns.size() != colsA.size()) {
                diferentes << tabela;
                break;
            }
            // Both sides run the same text and parameters, so the month filter built from a's
            // columns is applied to b too. The first differing month lists the table and breaks,
            // so each table appears once.
            const QString sql = QStringLiteral("SELECT ") + comuns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela + onde;
            if (linhasComoTexto(a, sql, p) != linhasComoTexto(b, sql, p)) {
                diferentes << tabela;
                break;
            }
        }
    }
    return diferentes;
}

QStringList confere(const QString &origem, const QString &destino, const QStringList &tabelas,
                    const QString &entidade, const QList<QDate> &meses)
{
    // Both files are opened anew from their paths, which is why the file-based callers close the
    // connection that wrote before comparing.
    db::Connection a(textoConexao(origem)), b(textoConexao(destino));
    a.open();
    b.open();
    return confere(a, b, tabelas, entidade, meses);
}

// The jobs that need the database alone ask the server who else holds it.
void confereUsoExclusivoServidor(db::Connection &principal)
{
    // Only the server says whether others are connected; a true answer refuses the job with
    // kMsgBancoEmUso.
    if (principal.isUsedByOthers())
        throw EQorError(QString::fromUtf8(kMsgBancoEmUso));
}

QStringList tabelasDelecao(db::Connection &c)
{
    static const QStringList fora{QStringLiteral("AtoSocietarioProcesso"), QStringLiteral("Fundos"), QStringLiteral("Imoveis"),
                                  QStringLiteral("PlanosCNPJEFBEN"), QStringLiteral("Periodo"), QStringLiteral("Planos"),
                                  QStringLiteral("ProcessosZorpa"), QStringLiteral("RessegEventuais"), QStringLiteral("PlanosCNPJ"),
                                  QStringLiteral("Organogramas"), QStringLiteral("PlanoIndices"), QStringLiteral("EntidadesOpinCadastrais"),
                                  QStringLiteral("Consts"), QStringLiteral("PlanosPromocao")};
    db::Query q(&c);
    // The UNION keeps a table that is both monthly and quarterly twice (its Tipo differs), and the
    // contains test below keeps only its first row. Descending tabInsertOrder deletes in the
    // reverse of the import load order.
    q.setSql(QStringLiteral("SELECT tabNome, 'M' AS Tipo, tabInsertOrder FROM Bib_tabelas WHERE tabMensal = True "
                            "UNION SELECT tabNome, 'T' AS Tipo, tabInsertOrder FROM Bib_tabelas WHERE tabTrimestral = True "
                            "ORDER BY tabInsertOrder DESC"));
    q.open();
    QStringList r;
    for (q.first(); !q.eof(); q.next()) {
        const QString n = q.field(0).asString();
        bool excluida = false;
        for (const QString &f : fora)
            excluida = excluida || igual(f, n);
        if (!excluida && !r.contains(n, Qt::CaseInsensitive))
            r << n;
    }
    return r;
}

// Copies the company's months from `origem` into the open work copy, closes
// it and checks that every row arrived; raises with the tables that failed.

// Copies the company's months from `origem` into the open work file, closes
// it and checks it: the engine's integrity check, then every row of those
// months compared with the source. Raises with the tables that failed.
void copiaEConfere(db::Connection &destino, const QString &origem, const QString &trabalho,
                   const QStringList &tabelas, const QString &entidade, const QList<QDate> &meses,
                   const Progresso &p, const QString &passo, const QString &naoConferem)
{
    // The copy of every month comes first; the connection is then closed so the integrity check
    // and the comparison read the file from disk. Copy errors raise before either check.
    QString erros;
    p.passo(passo);
    for (const QDate &m : meses)
        erros += CopiaTabelas(destino, origem, tabelas, entidade, m, p);
    destino.close();
    if (!erros.isEmpty())
        throw Exception(erros);
    const QString integridade = db::integrityProblem(trabalho);
    if (!integridade.isEmpty())
        throw Exception(integridade);
    const QStringList diferentes = confere(origem, trabalho, tabelas, entidade, meses);
    if (!diferentes.isEmpty())
        throw Exception(naoConferem + diferentes.join(QStringLiteral(", ")));
}

// The same from a server database into the open work file.
void copiaDoServidorEConfere(db::Connection &destino, db::Connection &servidor, const QString &trabalho,
                             const QStringList &tabelas, const QString &entidade, const QList<QDate> &meses,
                             const Progresso &p, const QString &passo, const QString &naoConferem)
{
    QString erros;
    p.passo(passo);
    {
        // The rows go into the work file under one transaction, committed even when some tables
        // failed; the errors then raise and the caller removes the work file.
        db::Transaction t(destino);
        for (const QDate &m : meses)
            erros += copiaTabelas(destino, servidor, QString(), tabelas, entidade, m, p);
        t.commit();
    }
    if (!erros.isEmpty())
        throw Exception(erros);
    // Here the comparison uses the still-open destination connection, and the file is closed only
    // after it, before the integrity check.
    const QStringList diferentes = confere(servidor, destino, tabelas, entidade, meses);
    destino.close();
    if (!diferentes.isEmpty())
        throw Exception(naoConferem + diferentes.join(QStringLiteral(", ")));
    const QString integridade = db::integrityProblem(trabalho);
    if (!integridade.isEmpty())
        throw Exception(integridade);
}

// An export file or its template: a whole database holding the company
// tables, of this schema when it says which. Empty when it is one.
QString problemaArquivoAnos(const QString &arquivo)
{
    // The engine's integrity check comes first; a readable file must then have an Entidades table.
    // A file without a schema stamp (null) is accepted, and one stamped with another version is
    // refused. Any error while opening or reading counts as not an export file.
    const QString integridade = db::integrityProblem(arquivo);
    if (!integridade.isEmpty())
        return integridade;
    try {
        db::Connection c(textoConexao(arquivo));
        c.open();
        const QStringList t = c.tables();
        if (!t.contains(QStringLiteral("Entidades"), Qt::CaseInsensitive))
            return QStringLiteral("O arquivo não é uma base de exportação do QORZORPA.");
        const QVariant v = LeVersaoEsquema(c);
        if (!v.isNull() && v.toInt() != kVersaoEsquemaAtual)
            return QStringLiteral("A versão da base de dados do arquivo não é compatível com esta versão do QORZORPA.");
        return QString();
    } catch (const std::exception &) {
        return QStringLiteral("O arquivo não é uma base de exportação do QORZORPA.");
    }
}

// The export file says which schema its rows follow.
void carimbaEsquema(db::Connection &exp)
{
    // A file without CONSTS is left unstamped, and a CONSTS that already has a row keeps it as it
    // is.
    if (!exp.tables().contains(QStringLiteral("CONSTS"), Qt::CaseInsensitive))
        return;
    if (exp.scalar(QStringLiteral("SELECT COUNT(*) FROM CONSTS")).toInt() == 0)
        exp.execute(QStringLiteral("INSERT INTO CONSTS (cntVersaoEsquema) VALUES (%1)").arg(kVersaoEsquemaAtual));
}

} // namespace

void Delecao(db::Connection &c, const QString &entidade, const QDate &mes)
{
    // Tables come from tabelasDelecao and are matched against the database's own list with igual;
    // a catalogue table the database lacks is skipped.
    const QStringList existentes = c.tables();
    for (const QString &tabela : tabelasDelecao(c)) {
        bool existe = false;
        for (const QString &t : existentes)
            existe = existe || igual(t, tabela);
        if (!existe)
            continue;
        const auto cols = c.columns(tabela);
        // Only company data: tables without the company code are left alone.
        if (!temColuna(cols, "entCodigo"))
            continue;
        ParamList p{Param(QStringLiteral("Entidade"), FieldType::String, entidade)};
        // mrfMesAno wins over dtrTrimestre; a quarter of 0 skips the table, and a table with
        // entCodigo but neither column is left untouched.
        if (temColuna(cols, "mrfMesAno")) {
            p << Param(QStringLiteral("Mes"), FieldType::DateTime, mes);
            c.execute(QStringLiteral("Delete from ") + tabela + QStringLiteral("  where mrfmesano = :Mes\n And Entcodigo = :Entidade"), p);
        } else if (temColuna(cols, "dtrTrimestre")) {
            const int t = TrimestreCopia(mes);
            if (t == 0)
                continue;
            p << Param(QStringLiteral("Trimestre"), FieldType::Integer, t);
            c.execute(QStringLiteral("Delete from ") + tabela + QStringLiteral("  where dtrTrimestre = :Trimestre\n And Entcodigo = :Entidade"), p);
        }
    }
}

namespace {

QList<int> anosEscolhidos(const QList<int> &todos, const QList<int> &anos)
{
    // Keeps the asked years the company has, in the asked order, without repeats: company {2013,
    // 2014, 2015} and asked {2014, 2014, 2016} give {2014}.
    QList<int> escolhidos;
    for (int a : anos)
        if (todos.contains(a) && !escolhidos.contains(a))
            escolhidos << a;
    return escolhidos;
}

} // namespace

void ConfereEscolhaExportacao(db::Connection &c, const QString &entidade, const QList<int> &anos)
{
    const QList<int> todos = AnosDaEmpresa(c, entidade);
    if (todos.size() == 1)
        throw EQorError(QStringLiteral("Não foi possível exportar os seus dados. Você deve possuir mais de um ano na base de dados."));
    const QList<int> escolhidos = anosEscolhidos(todos, anos);
    if (escolhidos.isEmpty())
        throw EQorError(QString::fromUtf8(kMsgNenhumAnoExportacao));
    // Choosing every year is refused: with {2013, 2014} both asked, size 2 is not below 2.
    if (escolhidos.size() >= todos.size())
        throw EQorError(QStringLiteral("Não possível exportar os seus dados. Você deve deixar pelo menos um ano desmarcado para a exportação."));
}

QString PastaExportacaoServidor()
{
    // On a server there is no database folder, so the user's documents folder is used, or the home
    // folder when that is unknown; it is created if absent.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty())
        pasta = QDir::homePath();
    QDir().mkpath(pasta);
    return pasta;
}

QDate MesAposExportacao(db::Connection &c, const QString &entidade, const QDate &mesSelecionado)
{
    // An invalid date means the selected month still exists and needs no change; otherwise the
    // latest month MesMaisRecente gives for the company is returned.
    if (mesSelecionado.isValid() && MesesDoAno(c, entidade, mesSelecionado.year()).contains(mesSelecionado))
        return QDate();
    return MesMaisRecente(c, entidade);
}

ResultadoAnos ExportaAnos(db::Connection &principal, const QString &entidade, const QList<int> &anos,
                          const QString &modelo, const QDate &hoje, const Progresso &p, db::FileOps &fs)
{
    // On a server the months travel row by row into the export file, which
    // is a file all the same; the database itself is the server's to keep.
    const bool servidor = db::isPostgres(principal);
    // The code is checked first because it becomes part of the export file name below.
    ConfereCodigoEmpresa(entidade);
    ConfereEscolhaExportacao(principal, entidade, anos);
    // The list is recomputed with the same rule ConfereEscolhaExportacao applied, so it holds only
    // years the company has, without repeats.
    const QList<int> escolhidos = anosEscolhidos(AnosDaEmpresa(principal, entidade), anos);

    ResultadoAnos res;
    const QString arquivo = servidor ? QString() : principal.databasePath();
    const QString pasta = servidor ? PastaExportacaoServidor() : QFileInfo(arquivo).absolutePath();
    QList<QDate> meses;
    for (int a : escolhidos)
        meses += MesesDoAno(principal, entidade, a);
    const QStringList tabelas = TabelasCopia(principal, QStringLiteral("exp"));
    // One file per company and day, named code@DadosExp_ followed by yyyyMMdd, so a second export
    // on the same day continues that file.
    res.arquivo = QDir(pasta).filePath(entidade + QStringLiteral("@DadosExp_") + hoje.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".fbk"));

    ReabreAoSair r{principal};
    if (servidor) {
        // A server connection stays open and is only asked about other users; a file database is
        // closed, checked for exclusive use and cleared of temporary files.
        confereUsoExclusivoServidor(principal);
    } else {
        principal.close();
        ConfereUsoExclusivo(arquivo);
        db::removeTempFiles(arquivo);
    }
    db::removeTempFiles(res.arquivo);

    // The file the export starts from: today's export file, filled further,
    // or the empty template. Either must be what it claims to be.
    const bool continua = QFileInfo::exists(res.arquivo);
    // Today's file, when it exists, is the base, so the months it already holds are kept and the
    // new ones are added to it.
    const QString base = continua ? res.arquivo : modelo;
    const QString erroModelo =
        QStringLiteral("Erro ao criar a base de exportação. Verifique a existência do arquivo \"expt.dat\" diretório de instalação do sistema (")
        + QFileInfo(modelo).absolutePath() + QStringLiteral("), se já estiver lá, verifique se o usuário corrente tem privilégio para criação de arquivo no diretório da base de dados (")
        + pasta + QStringLiteral(").");
    if (!QFileInfo::exists(base))
        throw EQorError(erroModelo);
    const QString problemaBase = problemaArquivoAnos(base);
    if (!problemaBase.isEmpty()) {
        // A broken file of today is reported apart from a broken template, since the template
        // message points at the installation folder.
        if (continua)
            throw EQorError(QStringLiteral("O arquivo de exportação de hoje (%1) não pode ser completado; nada foi alterado.\n").arg(res.arquivo)
                            + problemaBase);
        throw EQorError(erroModelo + QStringLiteral("\n") + problemaBase);
    }

    // Backup copy of the database as it was.
    if (!servidor) {
        // The backup of the database is taken before anything changes, with guarda from
        // NomeCopiaManutencao for the export folder and the day; a failure there only warns.
        p.passo(QStringLiteral("Realizando backup da Base..."));
        compactaFinal(arquivo, res.avisos, NomeCopiaManutencao(pasta, hoje), fs);
    }

    // The export file is filled under a temporary name of its own (its
    // journal too), checked, and takes its name in one rename.
    const QString trabalho = db::tempNameFor(res.arquivo);
    if (!fs.copy(base, trabalho)) {
        fs.remove(trabalho);
        throw EQorError(erroModelo);
    }
    try {
        // The schema is stamped before the months are copied, so the checked file carries it.
        db::Connection exp(textoConexao(trabalho));
        exp.open();
        carimbaEsquema(exp);
        const QString passo = QStringLiteral("Exportando dados...");
        const QString naoConferem = QStringLiteral("Os dados exportados não conferem nas tabelas: ");
        if (servidor)
            copiaDoServidorEConfere(exp, principal, trabalho, tabelas, entidade, meses, p, passo, naoConferem);
        else
            copiaEConfere(exp, arquivo, trabalho, tabelas, entidade, meses, p, passo, naoConferem);
        // A journal still beside the work file means it was not closed whole, and it must not take
        // the export name.
        if (db::hasJournal(trabalho))
            throw Exception(QStringLiteral("O arquivo de exportação não foi fechado por inteiro."));
        if (!fs.replace(trabalho, res.arquivo))
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(res.arquivo));
    } catch (const ECancelado &) {
        // Any failure removes the work file and its temporary files; cancellation passes through
        // unchanged, other errors are rewrapped saying nothing was deleted, keeping the
        // Exception's message or the standard what().
        fs.remove(trabalho);
        db::removeTempFiles(res.arquivo);
        throw;
    } catch (const std::exception &e) {
        fs.remove(trabalho);
        db::removeTempFiles(res.arquivo);
        const auto *q = dynamic_cast<const Exception *>(&e);
        throw Exception(QStringLiteral("Não foi possível exportar os dados. Nada foi apagado da base.\n")
                        + (q ? q->message() : QString::fromUtf8(e.what())));
    }

    // Only now the months leave the database, all in one transaction.
    if (!principal.isOpen())
        principal.open();
    p.passo(QStringLiteral("Apagando os dados da Base ..."));
    {
        // The file path closed the connection above, so it is reopened first; then the version
        // columns of CONSTS are written and every exported month deleted in one transaction, which
        // commits only after the last Delecao.
        db::Transaction t(principal);
        principal.execute(QStringLiteral("UPDATE CONSTS SET CNTVERSAOEXECUTAVEL = :VEREXEC, CNTVERSAOCOMPILACAO = :VERCOMP"),
                          {Param(QStringLiteral("VEREXEC"), FieldType::Float, 2.2), Param(QStringLiteral("VERCOMP"), FieldType::Integer, 422)});
        for (const QDate &m : meses)
            Delecao(principal, entidade, m);
        t.commit();
    }
    // The final compaction is only for a file database and runs with the connection closed; its
    // failure only warns.
    if (!servidor) {
        principal.close();
        compactaFinal(arquivo, res.avisos, QString(), fs);
    }
    return res;
}

namespace {

// The import on a file database (its connection closed): on a work copy
// that replaces it.
void importaNoArquivo(const QString &arquivo, const QString &arquivoImp, const QStringList &tabelas,
                      const QString &entidade, const QList<QDate> &existentes, const QList<QDate> &meses, const Progresso &p,
                      db::FileOps &fs)
{
    // The database must be free of other users; its temporary files are cleared so the work copy's
    // name is free.
    ConfereUsoExclusivo(arquivo);
    db::removeTempFiles(arquivo);

    // Everything happens on a work copy of the database under a temporary
    // name; checked, it replaces the database in one rename.
    const QString trabalho = db::tempNameFor(arquivo);
    if (!fs.copy(arquivo, trabalho)) {
        fs.remove(trabalho);
        throw EQorError(QStringLiteral("Não foi possível preparar a importação dos dados."));
    }
    try {
        db::Connection w(textoConexao(trabalho));
        w.open();
        {
            // The months being replaced are deleted in the work copy and committed before the
            // copy, so their old rows cannot keep the new ones out by key.
            db::Transaction t(w);
            for (const QDate &m : existentes)
                Delecao(w, entidade, m);
            t.commit();
        }
        copiaEConfere(w, arquivoImp, trabalho, tabelas, entidade, meses, p, QStringLiteral("Importando dados selecionados..."),
                      QStringLiteral("Os dados importados não conferem nas tabelas: "));
        // Beyond copiaEConfere's own checks, ProblemaBase judges the finished work copy before it
        // replaces the database.
        const QString problema = ProblemaBase(trabalho);
        if (!problema.isEmpty())
            throw Exception(problema);
        if (db::hasJournal(trabalho))
            throw Exception(QStringLiteral("A cópia de trabalho não foi fechada por inteiro."));
        // Only this step writes the database file; every failure before it leaves the database as
        // it was.
        PoeNoLugar(trabalho, arquivo, QString(), fs);
    } catch (const ECancelado &) {
        fs.remove(trabalho);
        db::removeTempFiles(arquivo);
        throw;
    } catch (const std::exception &e) {
        fs.remove(trabalho);
        db::removeTempFiles(arquivo);
        const auto *q = dynamic_cast<const Exception *>(&e);
        throw Exception(QStringLiteral("Não foi possível importar os dados. A base não foi alterada.\n")
                        + (q ? q->message() : QString::fromUtf8(e.what())));
    }
}

// The import on a server database: one transaction of the server, the rows
// travelling from the file through the program.
void importaNoServidor(db::Connection &principal, const QString &arquivoImp, const QStringList &tabelas, const QString &entidade,
                       const QList<QDate> &existentes, const QList<QDate> &meses, const Progresso &p)
{
    // Unlike the file path, nothing is copied first: the deletion, the row copy and the comparison
    // run in one server transaction that commits only when all pass.
    confereUsoExclusivoServidor(principal);
    try {
        db::Connection imp(textoConexao(arquivoImp));
        imp.open();
        db::Transaction t(principal);
        for (const QDate &m : existentes)
            Delecao(principal, entidade, m);
        p.passo(QStringLiteral("Importando dados selecionados..."));
        QString erros;
        for (const QDate &m : meses)
            erros += copiaTabelas(principal, imp, arquivoImp, tabelas, entidade, m, p);
        if (!erros.isEmpty())
            throw Exception(erros);
        // The comparison reads the server through the same open transaction, so it sees the rows
        // just inserted.
        const QStringList diferentes = confere(imp, principal, tabelas, entidade, meses);
        if (!diferentes.isEmpty())
            throw Exception(QStringLiteral("Os dados importados não conferem nas tabelas: ") + diferentes.join(QStringLiteral(", ")));
        t.commit();
    } catch (const ECancelado &) {
        throw;
    } catch (const std::exception &e) {
        const auto *q = dynamic_cast<const Exception *>(&e);
        throw Exception(QStringLiteral("Não foi possível importar os dados. A base não foi alterada.\n")
                        + (q ? q->message() : QString::fromUtf8(e.what())));
    }
}

} // namespace

ResultadoAnos ImportaAnos(db::Connection &principal, const QString &entidade, const QString &arquivoImp,
                          const QList<int> &anos, const std::function<bool()> &confirma,
                          const QDate &hoje, const Progresso &p, db::FileOps &fs)
{
    Q_UNUSED(hoje);
    // The checks before anything changes: a year chosen, the file present, and the file a sound
    // export of this schema.
    if (anos.isEmpty())
        throw EQorError(QStringLiteral("Marque ao menos um ano para a importação."));
    if (!QFileInfo::exists(arquivoImp))
        throw EQorError(QStringLiteral("Arquivo de importação não encontrado."));
    const QString problemaImp = problemaArquivoAnos(arquivoImp);
    if (!problemaImp.isEmpty())
        throw EQorError(QStringLiteral("O arquivo %1 não pode ser importado; nada foi alterado.\n").arg(arquivoImp) + problemaImp);
    ResultadoAnos res;
    res.arquivo = arquivoImp;
    const bool servidor = db::isPostgres(principal);
    const QString arquivo = servidor ? QString() : principal.databasePath();

    // Months of the asked years already in the database will be replaced. Without any, no
    // confirmation is asked; with some, a missing confirma or a false answer returns res with no
    // warnings and nothing changed.
    QList<QDate> existentes;
    for (int a : anos)
        existentes += MesesDoAno(principal, entidade, a);
    if (!existentes.isEmpty() && !(confirma && confirma()))
        return res;

    QList<QDate> meses;
    QList<int> anosArquivo;
    {
        // The import file is read once here for all its years and the asked years' months, and
        // closed before the job.
        db::Connection imp(textoConexao(arquivoImp));
        imp.open();
        anosArquivo = AnosDaEmpresa(imp, entidade);
        for (int a : anos)
            meses += MesesDoAno(imp, entidade, a);
        imp.close();
    }
    const QStringList tabelas = TabelasCopia(principal, QStringLiteral("imp"));

    // r is held for the rest of the function, so its destructor runs after the import, the cleanup
    // of the import file and the compaction.
    ReabreAoSair r{principal};
    if (servidor) {
        importaNoServidor(principal, arquivoImp, tabelas, entidade, existentes, meses, p);
    } else {
        principal.close();
        importaNoArquivo(arquivo, arquivoImp, tabelas, entidade, existentes, meses, p, fs);
    }

    // The imported months leave the import file; a file left empty goes.
    p.passo(QStringLiteral("Apagando os dados da Base de Importação..."));
    bool todos = true;
    for (int a : anosArquivo)
        todos = todos && anos.contains(a);
    if (todos) {
        fs.remove(arquivoImp);
    } else {
        db::Connection imp(textoConexao(arquivoImp));
        imp.open();
        db::Transaction t(imp);
        for (const QDate &m : meses)
            Delecao(imp, entidade, m);
        t.commit();
        imp.close();
    }
    // Only a file database is compacted, after the import has replaced it.
    if (!servidor)
        compactaFinal(arquivo, res.avisos, QString(), fs);
    return res;
}

} // namespace qor::meses
