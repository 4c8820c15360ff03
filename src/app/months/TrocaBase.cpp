/*
 * Builds the file names of the copies the jobs keep, checks database files, and swaps a database
 * file for a checked replacement. The naming functions join a folder with a model; NomeNumerado
 * numbers the model when the name must be free. ProblemaBase runs the engine's integrity check
 * first and then, for the current schema, BaseCompativel. CompactaNoLugar compacts into a
 * temporary file, checks it with ProblemaBase and hands it to PoeNoLugar. PoeNoLugar moves a
 * surviving journal aside, keeps the old file under a temporary name, renames the new one in, and
 * only then moves the kept file to `guarda`.
 */
#include "app/months/TrocaBase.h"

#include "framework/Global.h"
#include "platform/Database.h"

#include <QDir>
#include <QFileInfo>

namespace qor::meses {

QString NomeNumerado(const QString &pasta, const QString &modelo)
{
    const QDir d(pasta);
    // The loop has no upper bound and stops at the first free n. With QORBackup_1.mdb and
    // QORBackup_2.mdb present, it returns QORBackup_3.mdb.
    for (int n = 1;; ++n) {
        const QString f = d.filePath(modelo.arg(n));
        if (!QFileInfo::exists(f))
            return f;
    }
}

QString NomeBackupPadrao(const QString &pasta, const QDate &hoje)
{
    // No number is added, so every call on the same day gives the same name, whether or not that
    // file already exists.
    return QDir(pasta).filePath(QStringLiteral("Qor") + hoje.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".fbk"));
}

QString NextBackupName(const QString &pasta)
{
    return NomeNumerado(pasta, QStringLiteral("QORBackup_%1.mdb"));
}

QString NomeCopiaManutencao(const QString &pasta, const QDate &hoje)
{
    return NomeNumerado(pasta, QStringLiteral("QOR") + hoje.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_%1.fbk"));
}

QString NomeBackupConversao(const QString &pasta)
{
    return QDir(pasta).filePath(QStringLiteral("BackupCBLC.fbk"));
}

QString NomeBackupConversaoGuardado(const QString &pasta, const QDateTime &quando)
{
    return QDir(pasta).filePath(QStringLiteral("BackupCBLC") + quando.toString(QStringLiteral("yyyyMMddHHmm")) + QStringLiteral(".fbk"));
}

QVariant LeVersaoEsquema(db::Connection &c)
{
    // The table is checked first because selecting from a missing CONSTS would fail. MAX over an
    // empty CONSTS also gives Null, so callers see no table and no row the same way.
    if (!c.tables().contains(QStringLiteral("CONSTS"), Qt::CaseInsensitive))
        return QVariant();
    return c.scalar(QStringLiteral("SELECT MAX(cntVersaoEsquema) FROM CONSTS"));
}

bool BaseCompativel(const QString &arquivo, QString *motivo)
{
    try {
        // Opening something that is not a database can throw; the catch below turns any
        // std::exception into the "not a database" reason.
        db::Connection t(db::ConnectionString::forFile(arquivo));
        t.open();
        if (!t.tables().contains(QStringLiteral("CONSTS"), Qt::CaseInsensitive)) {
            if (motivo)
                *motivo = QStringLiteral("O arquivo não é uma base de dados do QORZORPA.");
            return false;
        }
        const QVariant v = LeVersaoEsquema(t);
        t.close();
        // A Null version and any version other than kVersaoEsquemaAtual, older or newer, are
        // rejected with the same reason.
        if (v.isNull() || v.toInt() != kVersaoEsquemaAtual) {
            if (motivo)
                *motivo = QStringLiteral("A versão da base de dados do arquivo não é compatível com esta versão do QORZORPA.");
            return false;
        }
        return true;
    } catch (const std::exception &) {
        if (motivo)
            *motivo = QStringLiteral("O arquivo não é uma base de dados do QORZORPA.");
        return false;
    }
}

QString ProblemaBase(const QString &arquivo, Esquema esquema)
{
    // The integrity result wins even when the schema would also fail. Esquema::Qualquer skips only
    // the schema check.
    const QString integridade = db::integrityProblem(arquivo);
    if (!integridade.isEmpty())
        return integridade;
    QString motivo;
    if (esquema == Esquema::Atual && !BaseCompativel(arquivo, &motivo))
        return motivo;
    return QString();
}

QString MensagemBaseDanificada(const QString &detalhe)
{
    return QStringLiteral("A base de dados está danificada e não pode ser usada nesta operação.")
        + (detalhe.isEmpty() ? QString() : QStringLiteral("\n") + detalhe)
        + QStringLiteral("\nRecupere um backup da base de dados.");
}

bool PoeNoLugar(const QString &novo, const QString &alvo, const QString &guarda, db::FileOps &fs, bool descartaJournal)
{
    // A journal beside the target would be played into the new file at its
    // first opening. Opening the target rolls a journal of its own back.
    QString journalGuardado;
    // hasJournal is asked twice because inspectFile opens the target, which rolls back its own
    // journal; only a journal that survives that opening counts.
    if (db::hasJournal(alvo))
        db::inspectFile(alvo);
    if (db::hasJournal(alvo)) {
        if (!descartaJournal)
            throw Exception(QStringLiteral("A base de dados tem uma transação interrompida que não pôde ser desfeita."));
        // Moved aside, not deleted, until the new file is in place.
        const QString journal = alvo + QStringLiteral("-journal");
        if (QFileInfo::exists(journal)) {
            journalGuardado = db::tempNameFor(alvo);
            if (!fs.replace(journal, journalGuardado))
                throw Exception(QStringLiteral("Não foi possível afastar o diário da base de dados danificada."));
        }
    }
    // Every failure before the new file holds the name puts the journal back, so the target and
    // its journal stay as they were when the exception is thrown.
    auto devolveJournal = [&] {
        if (!journalGuardado.isEmpty())
            fs.replace(journalGuardado, alvo + QStringLiteral("-journal"));
    };

    QString anterior;
    // The old file is first kept under a temporary name beside the target; it is moved to `guarda`
    // only after the rename succeeded.
    if (!guarda.isEmpty() && QFileInfo::exists(alvo)) {
        anterior = db::tempNameFor(alvo);
        if (!fs.keepAs(alvo, anterior)) {
            fs.remove(anterior);
            devolveJournal();
            throw Exception(QStringLiteral("Não foi possível guardar a cópia da base de dados em %1.").arg(guarda));
        }
    }
    if (!fs.replace(novo, alvo)) {
        if (!anterior.isEmpty())
            fs.remove(anterior);
        devolveJournal();
        throw Exception(QStringLiteral("Não foi possível pôr o novo arquivo no lugar de %1.").arg(alvo));
    }
    // The set-aside journal is deleted only once the new file holds the name.
    if (!journalGuardado.isEmpty())
        fs.remove(journalGuardado);
    if (anterior.isEmpty())
        return true;
    // A failure here returns false instead of throwing, because the new file is already in place
    // and only the copy under `guarda` is lost.
    if (fs.replace(anterior, guarda))
        return true;
    fs.remove(anterior);
    return false;
}

bool CompactaNoLugar(const QString &arquivo, const QString &guarda, db::FileOps &fs, Esquema esquema)
{
    // The compaction writes beside `arquivo`, which stays untouched until PoeNoLugar's rename.
    const QString tmp = db::tempNameFor(arquivo);
    if (!fs.compact(arquivo, tmp)) {
        fs.remove(tmp);
        throw Exception(QStringLiteral("Não foi possível compactar a base de dados."));
    }
    const QString problema = ProblemaBase(tmp, esquema);
    if (!problema.isEmpty()) {
        fs.remove(tmp);
        throw Exception(QStringLiteral("A cópia compactada da base de dados não passou na verificação: ") + problema);
    }
    try {
        // PoeNoLugar throws only when the target is unchanged, so removing tmp leaves nothing
        // behind. With descartaJournal false, a journal that survives the reopen stops the swap.
        return PoeNoLugar(tmp, arquivo, guarda, fs);
    } catch (...) {
        fs.remove(tmp);
        throw;
    }
}

} // namespace qor::meses
