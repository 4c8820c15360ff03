/*
 * Helpers shared by the submission tests: paths to the fixture and export databases built next to
 * the test binaries, and a SHA-256 digest of a file's bytes. A zip reader lists each archive entry
 * with its name, compression method and full uncompressed contents. A sorted file listing lets a
 * test compare a folder's contents after a run. Each helper is a stand-alone inline function, so a
 * test can call any of them in any order.
 */
#pragma once
// Scratch copies of the fixture database for the submission tests, and a
// reader of the archives they produce.

#include "common/TestUtil.h"
#include "platform/Database.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <minizip/unzip.h>

namespace enviotest {

// Both paths are fixed when the build passes in QOR_BINARY_DIR.
inline QString fixturePath() { return QStringLiteral(QOR_BINARY_DIR "/fixture.db"); }
inline QString modeloPath() { return QStringLiteral(QOR_BINARY_DIR "/Expt.dat"); }

inline QByteArray hashArquivo(const QString &caminho)
{
    QFile f(caminho);
    // A file that cannot be opened gives an empty digest, which never equals a real 32-byte
    // SHA-256 digest.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

struct EntradaZip {
    QString nome;
    // -1 means no method was read; otherwise it holds the raw method number from the zip entry
    // header.
    int metodo = -1;
    QByteArray dados;
};

// Every entry of a zip archive, read with minizip.
inline QList<EntradaZip> leZip(const QString &arquivo)
{
    QList<EntradaZip> r;
    unzFile z = unzOpen64(QFile::encodeName(arquivo).constData());
    // An archive that cannot be opened yields an empty list.
    if (!z)
        return r;
    for (int rc = unzGoToFirstFile(z); rc == UNZ_OK; rc = unzGoToNextFile(z)) {
        unz_file_info64 info{};
        // Names longer than the 1023-byte buffer come back cut short.
        char nome[1024] = {};
        unzGetCurrentFileInfo64(z, &info, nome, sizeof nome, nullptr, 0, nullptr, 0);
        EntradaZip e;
        e.nome = QString::fromUtf8(nome);
        e.metodo = int(info.compression_method);
        // An entry that fails to open is still listed, with empty data.
        if (unzOpenCurrentFile(z) == UNZ_OK) {
            QByteArray buf(65536, Qt::Uninitialized);
            int n;
            // Each entry is read in 64 KiB chunks until the reader returns 0 at the end or a
            // negative error.
            while ((n = unzReadCurrentFile(z, buf.data(), unsigned(buf.size()))) > 0)
                e.dados.append(buf.constData(), n);
            unzCloseCurrentFile(z);
        }
        r << e;
    }
    unzClose(z);
    return r;
}

inline QStringList arquivosEm(const QString &pasta)
{
    // Lists only plain files, without "." or "..", sorted by name.
    return QDir(pasta).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace enviotest
