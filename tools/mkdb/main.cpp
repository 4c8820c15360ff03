// qor_mkdb: builds the SQLite templates of the installation from SQL files.
//
//   qor_mkdb OUT.db FILE.sql...
//       applies the files, in the order given, to a new database OUT.db.
//   qor_mkdb --subset SOURCE.db OUT.db
//       makes an empty database holding the tables that the catalogue
//       (bib_Tabelas) marks monthly or quarterly, with their indexes.
//
// The output is written beside OUT first and renamed into place only when
// everything succeeded, so a failed build never leaves a half-made template
// that a later step would take for a good one.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Db {
    sqlite3 *h = nullptr;
    ~Db() { if (h) sqlite3_close(h); }
};

bool readFile(const std::string &path, std::string &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

int lineAt(const std::string &text, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

// Applies every statement of one file; reports "file:line: message" for the
// first one that fails.
bool applyFile(sqlite3 *db, const std::string &path)
{
    std::string text;
    if (!readFile(path, text)) {
        std::fprintf(stderr, "%s: não foi possível ler o arquivo\n", path.c_str());
        return false;
    }
    const char *begin = text.c_str();
    const char *cur = begin;
    while (*cur) {
        // Skip the whitespace so the reported line is the statement's own.
        while (*cur == ' ' || *cur == '\t' || *cur == '\r' || *cur == '\n')
            ++cur;
        if (!*cur)
            break;
        sqlite3_stmt *st = nullptr;
        const char *tail = nullptr;
        int rc = sqlite3_prepare_v2(db, cur, -1, &st, &tail);
        if (rc != SQLITE_OK) {
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), lineAt(text, size_t(cur - begin)),
                         sqlite3_errmsg(db));
            return false;
        }
        if (st) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
            if (rc != SQLITE_DONE) {
                std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), lineAt(text, size_t(cur - begin)),
                             sqlite3_errmsg(db));
                sqlite3_finalize(st);
                return false;
            }
            sqlite3_finalize(st);
        }
        if (!tail || tail == cur)
            break;
        cur = tail;
    }
    return true;
}

bool exec(sqlite3 *db, const std::string &sql, const char *what)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", what, err ? err : "erro");
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool openNew(const std::string &tmp, Db &db)
{
    std::remove(tmp.c_str());
    if (sqlite3_open_v2(tmp.c_str(), &db.h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", tmp.c_str(), db.h ? sqlite3_errmsg(db.h) : "erro");
        return false;
    }
    return true;
}

bool finish(Db &db, const std::string &tmp, const std::string &out)
{
    if (!exec(db.h, "VACUUM", out.c_str()))
        return false;
    sqlite3_close(db.h);
    db.h = nullptr;
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "%s: não foi possível gravar o arquivo\n", out.c_str());
        return false;
    }
    return true;
}

int build(const std::string &out, const std::vector<std::string> &files)
{
    const std::string tmp = out + ".tmp";
    Db db;
    if (!openNew(tmp, db))
        return 1;
    // One transaction: a template of several hundred tables is made in a
    // moment instead of one disk sync per statement.
    if (!exec(db.h, "PRAGMA journal_mode=OFF; BEGIN", out.c_str()))
        return 1;
    for (const std::string &f : files) {
        if (!applyFile(db.h, f)) {
            sqlite3_close(db.h);
            db.h = nullptr;
            std::remove(tmp.c_str());
            return 1;
        }
    }
    if (!exec(db.h, "COMMIT", out.c_str()) || !finish(db, tmp, out)) {
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}

// The export template: the catalogue's monthly and quarterly tables, empty.
int subset(const std::string &source, const std::string &out)
{
    const std::string tmp = out + ".tmp";
    Db db;
    if (!openNew(tmp, db))
        return 1;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_exec(db.h, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 1;
    {
        sqlite3_stmt *att = nullptr;
        sqlite3_prepare_v2(db.h, "ATTACH DATABASE ?1 AS src", -1, &att, nullptr);
        sqlite3_bind_text(att, 1, source.c_str(), -1, SQLITE_TRANSIENT);
        int rc = sqlite3_step(att);
        sqlite3_finalize(att);
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "%s: %s\n", source.c_str(), sqlite3_errmsg(db.h));
            return 1;
        }
    }
    const char *sel =
        "SELECT m.sql, b.tabNome FROM src.bib_Tabelas b "
        "LEFT JOIN src.sqlite_master m ON m.type IN ('table','index') "
        "  AND m.tbl_name = b.tabNome COLLATE NOCASE AND m.sql IS NOT NULL "
        "WHERE (b.tabMensal <> 0 OR b.tabTrimestral <> 0) "
        "  AND b.tabNome <> 'Organogramas' COLLATE NOCASE "
        "ORDER BY b.tabNome COLLATE NOCASE, m.type DESC";
    if (sqlite3_prepare_v2(db.h, sel, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", source.c_str(), sqlite3_errmsg(db.h));
        return 1;
    }
    std::vector<std::string> ddl;
    bool ok = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char *sql = sqlite3_column_text(st, 0);
        const unsigned char *name = sqlite3_column_text(st, 1);
        if (!sql) {
            std::fprintf(stderr, "%s: bib_Tabelas cita a tabela inexistente %s\n", source.c_str(),
                         name ? reinterpret_cast<const char *>(name) : "");
            ok = false;
            continue;
        }
        ddl.emplace_back(reinterpret_cast<const char *>(sql));
    }
    sqlite3_finalize(st);
    if (!ok)
        return 1;
    if (!exec(db.h, "BEGIN", out.c_str()))
        return 1;
    for (const std::string &s : ddl)
        if (!exec(db.h, s, out.c_str()))
            return 1;
    if (!exec(db.h, "COMMIT; DETACH DATABASE src", out.c_str()) || !finish(db, tmp, out)) {
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--subset") == 0 && argc == 4)
        return subset(argv[2], argv[3]);
    if (argc < 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "uso: qor_mkdb SAIDA.db ARQUIVO.sql...\n"
                             "     qor_mkdb --subset ORIGEM.db SAIDA.db\n");
        return 2;
    }
    std::vector<std::string> files(argv + 2, argv + argc);
    return build(argv[1], files);
}
