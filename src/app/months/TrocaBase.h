#pragma once
// Replacing a database file without ever leaving its folder without it: the
// new file is written under a temporary name beside it, checked, and takes
// the name in one rename. The names of the copies the jobs keep are made
// here too, each from one model.

#include "platform/Connection.h"
#include "platform/DatabaseFile.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace qor::meses {

// Opens the main connection again however a file job ends.
struct ReabreAoSair {
    db::Connection &c;
    ~ReabreAoSair()
    {
        try {
            if (!c.isOpen())
                c.open();
        } catch (...) {
        }
    }
};

// The first name in `pasta` made from `modelo` with "%1" as n = 1, 2, ...
// whose file does not exist.
QString NomeNumerado(const QString &pasta, const QString &modelo);

// The backup the backup window offers: folder + "/Qor" + yyyymmdd + ".fbk".
QString NomeBackupPadrao(const QString &pasta, const QDate &hoje);
// The copy the reorganisation keeps: the first free "QORBackup_n.mdb".
QString NextBackupName(const QString &pasta);
// The copy the year export keeps: the first free "QOR" + yyyymmdd + "_n.fbk".
QString NomeCopiaManutencao(const QString &pasta, const QDate &hoje);
// The conversion's backup while it runs, and the name it keeps at the end.
QString NomeBackupConversao(const QString &pasta);
QString NomeBackupConversaoGuardado(const QString &pasta, const QDateTime &quando);

// The schema this program runs on, as CONSTS records it.
constexpr int kVersaoEsquemaAtual = 7;

// cntVersaoEsquema as the database records it: Null when it has no CONSTS
// or CONSTS has no row.
QVariant LeVersaoEsquema(db::Connection &c);

// True when the file is a database of this program's current schema
// (CONSTS with kVersaoEsquemaAtual).
bool BaseCompativel(const QString &arquivo, QString *motivo = nullptr);

// What the check of a database file asks of its schema.
enum class Esquema {
    Atual,    // CONSTS with the schema this program runs on
    Qualquer  // any (the conversion works on older ones)
};

// Empty when the file opens, passes the engine's integrity check and (for
// Esquema::Atual) is a database of the current schema; else the reason, in
// words for the user.
QString ProblemaBase(const QString &arquivo, Esquema esquema = Esquema::Atual);

// The messages of the jobs that need the file alone.
QString MensagemBaseDanificada(const QString &detalhe);

// Puts the checked file `novo` (a temporary name beside `alvo`) in place of
// `alvo` with one rename. With `guarda` the file as it was stays under that
// name (which must not exist); false when only that keeping failed (the new
// file is in place). `descartaJournal`: a journal left beside `alvo` belongs
// to a damaged file being thrown away and must not reach the new one.
// Exception when nothing changed.
bool PoeNoLugar(const QString &novo, const QString &alvo, const QString &guarda, db::FileOps &fs,
                bool descartaJournal = false);

// Compacts the database `arquivo` into a temporary file, checks it and puts
// it in place; the file as it was stays as `guarda` when given. Exception
// with the reason when anything failed: `arquivo` is then as it was and no
// temporary file is left. False when only the keeping of `guarda` failed.
bool CompactaNoLugar(const QString &arquivo, const QString &guarda, db::FileOps &fs,
                     Esquema esquema = Esquema::Atual);

} // namespace qor::meses
