/*
 * Builds a company's monthly load file: it copies the template database to a temporary file, drops
 * the template tables this month does not carry, copies the month's rows table by table, stamps
 * the versions into CONSTS and packs the result into an archive. GeraArquivo drives the run. It
 * takes the table list from TabelasDoMes and, in a restricted reload, the tables to keep from
 * TabelasDosModulos, then hands each table to a Copia. Copia builds the row filter and either runs
 * one statement that reads the source file or copies rows one by one when the source is
 * PostgreSQL. Two guard objects remove the temporary database and send the end callback on every
 * exit path, exceptions included. Failed tables are collected rather than raised, so a single
 * error text names all of them.
 */
#include "submission/GeraArquivo.h"

#include "framework/Global.h"
#include "framework/Trace.h"
#include "platform/Database.h"
#include "platform/PostgresProvider.h"
#include "platform/ServerDatabase.h"
#include "submission/EstadoEnvio.h"
#include "submission/ZORPACompac.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace qor::envio {

using db::FieldType;
using db::Param;
using db::ParamList;

namespace {

// Every table and column name match goes through this comparison, so "CONSTS" matches "Consts".
bool igual(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A linear, case-insensitive membership test; an empty list gives false.
bool contem(const QStringList &l, const QString &s)
{
    for (const QString &x : l)
        if (igual(x, s))
            return true;
    return false;
}

// Names from the catalogue go into statements only when they are plain
// identifiers.
bool identificador(const QString &nome)
{
    // This check is what lets catalogue names be pasted into SQL text. It allows at most 128
    // characters: one leading letter or underscore plus up to 127 more.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    return re.match(nome).hasMatch();
}

// Returns a pointer into `cols`, valid only while that list lives, or null when no name matches.
const db::ColumnInfo *coluna(const QList<db::ColumnInfo> &cols, const char *nome)
{
    for (const auto &c : cols)
        if (igual(c.name, QLatin1String(nome)))
            return &c;
    return nullptr;
}

// Opens the given file through the Qt SQLite driver; it is used only for the temporary export
// database.
QString conexaoArquivo(const QString &arquivo)
{
    db::ConnectionString cs;
    cs.setValue(QStringLiteral("Provider"), QStringLiteral("QSQLITE"));
    cs.setValue(QStringLiteral("Data Source"), arquivo);
    return cs.toString();
}

// Plan tables whose rows with every optional column empty are not sent.
const QStringList &tabelasPlanos()
{
    static const QStringList t{QStringLiteral("Beneficios"), QStringLiteral("Contribuicoes"),
                               QStringLiteral("Resgates"), QStringLiteral("PGBLRent")};
    return t;
}

// Removes the temporary database (and the engine's side files) however the
// run ends.
struct RemoveTemporario {
    // Stays empty until the template copy has succeeded, so a failed copy leaves the destructor
    // with nothing to do.
    QString arquivo;
    ~RemoveTemporario()
    {
        if (arquivo.isEmpty())
            return;
        QFile::remove(arquivo);
        // Also removes the rollback journal and the WAL side files the engine may have left next
        // to the database.
        for (const char *suf : {"-journal", "-wal", "-shm"})
            QFile::remove(arquivo + QLatin1String(suf));
    }
};

// Sends `fim` when it goes out of scope, so the end is reported on return, on EQorError and on
// GeracaoCancelada alike.
struct AvisaFim {
    const ProgressoGeracao &p;
    ~AvisaFim()
    {
        if (p.fim)
            p.fim();
    }
};

// Copies one table at a time from the working database into the export database. It tracks which
// tables the export already has, to decide between creating a table and appending to it.
class Copia {
public:
    Copia(const ParametrosGeracao &p, db::Connection &exp, const QString &origem)
        : m_p(p), m_exp(exp), m_origem(origem)
    {
        // This snapshot is taken after the template has been pruned; tables created later are
        // added by copia and copiaDoServidor.
        for (const QString &t : m_exp.tables())
            m_noDestino << t;
    }

    // Copies the month's rows of one table; false when it failed.
    bool tabela(const QString &tabela, bool vazia)
    {
        // Any std::exception from building or running the statements is traced and becomes false,
        // so GeraArquivo goes on and lists the table among the failures.
        try {
            copia(tabela, vazia);
            return true;
        } catch (const std::exception &e) {
            TraceLine(QStringLiteral("GD;Erro;") + tabela + QLatin1Char(';') + TextoErro(e));
            return false;
        }
    }

private:
    // Filters only on the columns the table really has. Example: a table with entCodigo and
    // mrfMesAno gets " WHERE s.entCodigo = :entCodigo AND s.mrfMesAno = :mrfMesAno".
    void copia(const QString &tabela, bool vazia)
    {
        const QList<db::ColumnInfo> cols = m_p.conexao->columns(tabela);
        // A table with no columns, or with a column name that is not an identifier, throws; tabela
        // turns that into a failure.
        if (cols.isEmpty())
            throw Exception(QStringLiteral("tabela sem colunas: ") + tabela);
        for (const auto &c : cols)
            if (!identificador(c.name))
                throw Exception(QStringLiteral("nome de coluna inválido em ") + tabela);

        QStringList cond;
        ParamList par;
        if (coluna(cols, "entCodigo")) {
            cond << QStringLiteral("s.entCodigo = :entCodigo");
            par << Param(QStringLiteral("entCodigo"), FieldType::String, m_p.empresa);
        }
        // mrfMesAno wins over dtrTrimestre. Example: a February reference month in 2024 binds
        // dtrTrimestre = 20234.
        if (coluna(cols, "mrfMesAno")) {
            cond << QStringLiteral("s.mrfMesAno = :mrfMesAno");
            par << Param(QStringLiteral("mrfMesAno"), FieldType::DateTime, m_p.mes);
        } else if (coluna(cols, "dtrTrimestre")) {
            cond << QStringLiteral("s.dtrTrimestre = :dtrTrimestre");
            par << Param(QStringLiteral("dtrTrimestre"), FieldType::Integer, TrimestreCarga(m_p.mes));
        }
        // Drops a plan row when every nullable non-key column is NULL, as in NOT (s.a IS NULL AND
        // s.b IS NULL). A table with no such column gets no extra condition.
        if (contem(tabelasPlanos(), tabela)) {
            QStringList vazias;
            for (const auto &c : cols)
                if (!c.notNull && !c.primaryKey)
                    vazias << QStringLiteral("s.") + c.name + QStringLiteral(" IS NULL");
            if (!vazias.isEmpty())
                cond << QStringLiteral("NOT (") + vazias.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        }
        // A table outside the chosen modules still goes through the statement that creates it, so
        // the export keeps its structure with no rows.
        if (vazia)
            cond << QStringLiteral("1=0");
        // With no conditions, the whole table is copied.
        const QString onde = cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
        // A PostgreSQL source cannot be reached through the IN "file" clause below, so its rows
        // take the other path.
        if (db::isPostgres(*m_p.conexao)) {
            copiaDoServidor(tabela, cols, onde, par);
            return;
        }
        // The source file path sits between double quotes, which is why GeraArquivo refuses source
        // paths containing a quote.
        const QString de = QStringLiteral(" FROM ") + tabela + QStringLiteral(" AS s IN \"") + m_origem + QLatin1Char('"') + onde;

        // A table not yet in the export is created from the selected rows with SELECT INTO.
        if (!contem(m_noDestino, tabela)) {
            m_exp.execute(QStringLiteral("SELECT s.* INTO ") + tabela + de, par);
            m_noDestino << tabela;
            return;
        }
        // The template's table gets any column the working table has gained.
        const QList<db::ColumnInfo> destino = m_exp.columns(tabela);
        // Added columns fall back to TEXT when the engine reports no type name.
        for (const auto &c : cols)
            if (!coluna(destino, c.name.toLatin1().constData()))
                m_exp.execute(QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD COLUMN ") + c.name + QLatin1Char(' ')
                              + (c.typeName.isEmpty() ? QStringLiteral("TEXT") : c.typeName));
        // An explicit column list keeps the insert right when the export's table has another
        // column order or extra columns.
        QStringList nomes, sel;
        for (const auto &c : cols) {
            nomes << c.name;
            sel << QStringLiteral("s.") + c.name;
        }
        m_exp.execute(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(QStringLiteral(", "))
                          + QStringLiteral(") SELECT ") + sel.join(QStringLiteral(", ")) + de,
                      par);
    }

    // The file cannot read the server's tables: the month's rows travel
    // through the program into the load file, which stays a file.
    void copiaDoServidor(const QString &tabela, const QList<db::ColumnInfo> &cols, const QString &onde, const ParamList &par)
    {
        QStringList nomes, sel;
        for (const auto &c : cols) {
            nomes << c.name;
            sel << QStringLiteral("s.") + c.name;
        }
        const auto tipo = [](const db::ColumnInfo &c) { return c.typeName.isEmpty() ? QStringLiteral("TEXT") : c.typeName; };
        // The new table takes only the source's column names and types; no keys or constraints are
        // created.
        if (!contem(m_noDestino, tabela)) {
            QStringList defs;
            for (const auto &c : cols)
                defs << c.name + QLatin1Char(' ') + tipo(c);
            m_exp.executeNative(QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + QLatin1Char(')'));
            m_noDestino << tabela;
        } else {
            const QList<db::ColumnInfo> destino = m_exp.columns(tabela);
            for (const auto &c : cols)
                if (!coluna(destino, c.name.toLatin1().constData()))
                    m_exp.execute(QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD COLUMN ") + c.name + QLatin1Char(' ') + tipo(c));
        }
        // Rows are read from the server with the same filter and bound values, then written into
        // the export table under the listed column names.
        db::copyRows(*m_p.conexao, QStringLiteral("SELECT ") + sel.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela
                                        + QStringLiteral(" AS s") + onde,
                     par, m_exp, tabela, nomes);
    }

    // A reference to the caller's parameters, so a Copia must not outlive the GeraArquivo call
    // that created it.
    const ParametrosGeracao &m_p;
    db::Connection &m_exp;
    QString m_origem;
    QStringList m_noDestino;
};

} // namespace

// Examples: August 2024 gives 20242, January 2024 gives 20234, and May gives 0, so TabelasDoMes
// leaves the quarterly tables out.
int TrimestreCarga(const QDate &mes)
{
    switch (mes.month()) {
    case 1: case 2: return (mes.year() - 1) * 10 + 4;
    case 3: case 4: return mes.year() * 10 + 1;
    case 7: case 8: return mes.year() * 10 + 2;
    case 9: case 10: return mes.year() * 10 + 3;
    default: return 0;
    }
}

QString NomeArquivoCarga(const QString &empresa, const QDate &mes, const QDate &hoje, int tipo)
{
    return empresa + QLatin1Char('-') + mes.toString(QStringLiteral("yyyyMM")) + QLatin1Char('@')
           + hoje.toString(QStringLiteral("yyyyMMdd")) + (tipo == 1 ? QStringLiteral(".QOR") : QStringLiteral("_Adm.QOR"));
}

QStringList TdmGeraArquivo::TabelasDoMes(db::Connection &c, const QDate &mes, int *visitadas)
{
    // The count and the list share this filter, but only the list drops Organogramas, so the count
    // given to the progress bar can exceed the number of tables copied.
    QString sel = QStringLiteral(" FROM bib_Tabelas WHERE (tabMensal=True)");
    if (TrimestreCarga(mes) != 0)
        sel += QStringLiteral(" OR (tabTrimestral=True)");
    if (visitadas)
        *visitadas = c.scalar(QStringLiteral("SELECT COUNT(*)") + sel).toInt();
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT tabNome") + sel);
    q.open();
    QStringList r;
    for (q.first(); !q.eof(); q.next()) {
        const QString n = q.field(0).asString();
        // Exact, case-sensitive comparison, unlike the rest of the file.
        if (n != QLatin1String("Organogramas"))
            r << n;
    }
    return r;
}

QStringList TdmGeraArquivo::TabelasDosModulos(db::Connection &c, const QString &modulosSelecionados)
{
    // These two tables are always kept, whatever modules are chosen.
    QStringList manter{QStringLiteral("Entidades"), QStringLiteral("Consts")};
    QList<int> ids;
    // Empty parts are skipped, so "03,01," gives ids 3 and 1, and an empty selection keeps only
    // the two fixed tables. All ids are parsed before any query runs, so one bad id refuses the
    // whole selection.
    for (const QString &parte : modulosSelecionados.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = parte.trimmed().toInt(&ok);
        if (!ok)
            throw EQorError(QStringLiteral("Módulo inválido na seleção da recarga: ") + parte.trimmed());
        ids << id;
    }
    for (int id : ids) {
        const ParamList p{Param(QStringLiteral("Modulo"), FieldType::Integer, id)};
        // Each id must exist in QUADROSMODULOS; it is bound, never pasted into the text.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM QUADROSMODULOS WHERE QMDID = :Modulo"), p).toInt() == 0)
            throw EQorError(QStringLiteral("Módulo inválido na seleção da recarga: %1").arg(id));
        db::Query q(&c);
        q.setSql(QStringLiteral("SELECT TabNome FROM ModulosRecargas WHERE QMDID = :Modulo"));
        q.setParam(QStringLiteral("Modulo"), id, FieldType::Integer);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString t = q.field(0).asString().trimmed();
            // Blank names are dropped, and a table shared by several modules is listed once.
            if (!t.isEmpty() && !contem(manter, t))
                manter << t;
        }
    }
    return manter;
}

ResultadoGeracao TdmGeraArquivo::GeraArquivo(const ParametrosGeracao &p, const ProgressoGeracao &progresso)
{
    // Created first, so the end callback also fires when the checks below throw.
    AvisaFim avisaFim{progresso};
    if (!p.conexao || !p.conexao->isOpen())
        throw EQorError(QStringLiteral("Não há base de dados aberta para gerar o arquivo."));
    if (p.empresa.isEmpty() || !p.mes.isValid())
        throw EQorError(QStringLiteral("Selecione uma empresa e um mês de referência."));

    ResultadoGeracao r;
    const QString nome = NomeArquivoCarga(p.empresa, p.mes, p.hoje.isValid() ? p.hoje : QDate::currentDate(), p.tipo);
    const QString nomeBase = QFileInfo(nome).completeBaseName() + QStringLiteral(".mdb");
    const QString temporario = JuntaCaminho(p.pastaTrabalho, nomeBase);
    const QString arquivo = JuntaCaminho(p.paraTransmissao ? p.pastaTemp : p.pastaDestino, nome);
    const QString origem = p.conexao->databasePath();
    if (origem.contains(QLatin1Char('"')) || temporario.contains(QLatin1Char('"')))
        throw EQorError(QStringLiteral("O caminho da base de dados não pode conter aspas: ") + origem);

    TraceLine(QStringLiteral("GD;Cópia de arquivo;I;") + temporario);
    // Declared before the copy but armed only once the copy succeeds.
    RemoveTemporario remove;
    // Clears any leftover from an earlier run, because QFile::copy does not overwrite an existing
    // file.
    QFile::remove(temporario);
    if (!QFile::copy(p.modelo, temporario)) {
        r.erro = QStringLiteral("Erro ao criar a base de exportação. Verifique a existência do arquivo \"expt.dat\" diretório de "
                                "instalação do sistema (%1), se já estiver lá, verifique se o usuário corrente tem privilégio "
                                "para criação de arquivo no diretório da base de dados (%2).\n\nNão foi possível iniciar o processo.")
                     .arg(QFileInfo(p.modelo).absolutePath(), QFileInfo(temporario).absolutePath());
        return r;
    }
    remove.arquivo = temporario;
    // The copy can carry the template's read-only permission; the export must be writable.
    QFile::setPermissions(temporario, QFile::permissions(temporario) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);

    int visitadas = 0;
    const QStringList tabelas = TabelasDoMes(*p.conexao, p.mes, &visitadas);
    // A reload is restricted when modoModulos is 1 or the file type is "5"; otherwise `manter` is
    // empty and never consulted.
    const bool restrito = p.modoModulos == 1 || p.tipoArquivoEnvio == QLatin1String("5");
    const QStringList manter = restrito ? TabelasDosModulos(*p.conexao, p.modulosSelecionados) : QStringList();
    // Every catalogue name is checked against this snapshot before it reaches a statement.
    const QStringList existentes = p.conexao->tables();

    QStringList falhas;
    {
        TraceLine(QStringLiteral("GD;DBExport;I"));
        // Scoped to this block, so the export is closed before it is packed.
        db::Connection dbExport(conexaoArquivo(temporario));
        dbExport.open();
        // The template may hold tables this month does not carry.
        for (const QString &t : dbExport.tables())
            if (!contem(tabelas, t) && identificador(t))
                dbExport.execute(QStringLiteral("DROP TABLE ") + t);

        if (progresso.inicio)
            progresso.inicio(visitadas, MensagemCopia());
        Copia copia(p, dbExport, origem);
        for (const QString &tabela : tabelas) {
            // Checked before each table. Throwing unwinds the guards: the temporary database is
            // removed and the end is reported, and no archive exists yet.
            if (progresso.cancelado && progresso.cancelado())
                throw GeracaoCancelada{};
            // A catalogue table that is missing from the working database, or badly named, fails
            // without any statement being run.
            const bool conhecida = identificador(tabela) && contem(existentes, tabela);
            if (!conhecida || !copia.tabela(tabela, restrito && !contem(manter, tabela)))
                falhas << tabela;
            // One tick per catalogue entry, failures included.
            if (progresso.tabela)
                progresso.tabela();
        }

        // Every table not reported as failed must now exist in the export; otherwise the file
        // counts as not written.
        const QStringList gravadas = dbExport.tables();
        for (const QString &t : tabelas)
            if (!contem(gravadas, t) && !contem(falhas, t))
                throw EQorError(QStringLiteral("Erro ao gravar o arquivo de exportação"));

        TraceLine(QStringLiteral("GD;AtualizacaoConst;I"));
        // The update runs only when the export has this table.
        if (contem(gravadas, QStringLiteral("CONSTS")))
            dbExport.execute(QStringLiteral("UPDATE CONSTS SET CNTVERSAOEXECUTAVEL = :VEREXEC, CNTVERSAOCOMPILACAO = :VERCOMP"),
                             {Param(QStringLiteral("VEREXEC"), FieldType::Currency, kVersaoExecutavel),
                              Param(QStringLiteral("VERCOMP"), FieldType::Integer, kVersaoCompilacao)});
        dbExport.close();
    }

    // Any failed table stops the run before packing: no archive is written and the guard removes
    // the temporary database.
    if (!falhas.isEmpty()) {
        r.erro = QStringLiteral("Erro na geração da(s) tabela(s) ") + falhas.join(QStringLiteral(", ")) + QStringLiteral(". ");
        return r;
    }
    if (progresso.compactacao)
        progresso.compactacao(p.paraTransmissao ? MensagemTransmissao() : MensagemDisco());
    try {
        // CompactaArquivo's Exception is raised again as EQorError, so callers see a single error
        // type.
        r.arquivo = CompactaArquivo(temporario, arquivo, nomeBase);
    } catch (const Exception &e) {
        throw EQorError(e.message());
    }
    TraceLine(QStringLiteral("GD;Compactacao;I"));
    return r;
}

QString TdmGeraArquivo::GeraArquivoEstatistico(const QString &empresa, const QString &origem, const QString &pastaTemp,
                                               bool paraTransmissao, const ProgressoGeracao &progresso)
{
    AvisaFim avisaFim{progresso};
    // Example: a source ending in "AB123456.txt" keeps "123456.txt", which gives the name
    // "12345-123456.txt" for company 12345.
    const QString cauda = origem.right(10);
    const QFileInfo fi(cauda);
    const QString nome = empresa + QLatin1Char('-') + fi.completeBaseName() + QStringLiteral(".txt");
    TraceLine(QStringLiteral("GD;Cópia de arquivo;I;") + origem);
    if (progresso.compactacao)
        progresso.compactacao(paraTransmissao ? MensagemTransmissao() : MensagemDisco());
    QString r;
    try {
        // The entry inside the archive keeps the source's own file name.
        r = CompactaArquivo(origem, JuntaCaminho(pastaTemp, nome), QFileInfo(origem).fileName());
    } catch (const Exception &e) {
        throw EQorError(e.message());
    }
    TraceLine(QStringLiteral("GD;Compactacao;I"));
    return r;
}

} // namespace qor::envio
