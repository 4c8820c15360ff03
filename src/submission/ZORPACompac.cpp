/*
 * Packs one file into a new zip archive with minizip. The archive is first written to a ".parcial"
 * file beside the target and renamed into place only after it closes without error. Two scope
 * guards undo a run that stops half-way: Zip closes the open entry and the archive, and
 * RemoveParcial deletes the partial file unless the run was marked complete. Every failure goes
 * through falha, which raises Exception, so both guards run while the stack unwinds. The source is
 * streamed in 16 KiB blocks, so its size does not bound memory use.
 */
#include "submission/ZORPACompac.h"

#include "framework/Global.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <minizip/zip.h>
#include <zlib.h>

namespace qor::envio {

namespace {

// Closes whatever is still open when the packing stops half-way.
struct Zip {
    // Null until zipOpen64 succeeds, and reset to null once zipClose has run, so the destructor
    // never closes a handle twice.
    zipFile z = nullptr;
    // True only between opening the entry and the explicit close, so the destructor closes the
    // entry first and then the archive.
    bool entradaAberta = false;
    ~Zip()
    {
        if (entradaAberta)
            zipCloseFileInZip(z);
        if (z)
            zipClose(z, nullptr);
    }
};

// Every error path in this file ends here; callers rely on it never returning.
[[noreturn]] void falha(const QString &motivo)
{
    throw Exception(QStringLiteral("Erro ao compactar o arquivo: ") + motivo);
}

} // namespace

QString CompactaArquivo(const QString &origem, const QString &arquivoPedido, const QString &nomeEntrada)
{
    QString arquivo = arquivoPedido;
    // The check looks at the whole path, so a dot anywhere counts. "backup" becomes "backup.zip",
    // but "C:/dados.v2/backup" is left as it is.
    if (!arquivo.contains(QLatin1Char('.')))
        arquivo += QStringLiteral(".zip");

    QFile fonte(origem);
    if (!fonte.open(QIODevice::ReadOnly))
        falha(QStringLiteral("não foi possível ler %1 (%2).").arg(origem, fonte.errorString()));

    const QString parcial = arquivo + QStringLiteral(".parcial");
    // Clears a leftover from an earlier failed run, because APPEND_STATUS_CREATE must start from a
    // fresh file.
    QFile::remove(parcial);
    bool concluido = false;
    // Holds references to parcial and concluido. It is declared after them, so it is destroyed
    // before they are. It is also destroyed after the inner block's Zip, so the file is already
    // closed when it is removed.
    struct RemoveParcial {
        const QString &p;
        const bool &ok;
        ~RemoveParcial()
        {
            if (!ok)
                QFile::remove(p);
        }
    } removeParcial{parcial, concluido};

    {
        Zip zip;
        const QByteArray nomeArquivo = QFile::encodeName(parcial);
        zip.z = zipOpen64(nomeArquivo.constData(), APPEND_STATUS_CREATE);
        if (!zip.z)
            falha(QStringLiteral("não foi possível criar %1.").arg(arquivo));

        // Converted to local time, so the entry shows the same clock time the user sees on the
        // source file.
        const QDateTime quando = QFileInfo(origem).lastModified().toLocalTime();
        zip_fileinfo info{};
        info.tmz_date.tm_sec = uInt(quando.time().second());
        info.tmz_date.tm_min = uInt(quando.time().minute());
        info.tmz_date.tm_hour = uInt(quando.time().hour());
        info.tmz_date.tm_mday = uInt(quando.date().day());
        // QDate months run 1 to 12 and the tm-style field runs 0 to 11, so March (3) is stored as
        // 2.
        info.tmz_date.tm_mon = uInt(quando.date().month() - 1);
        info.tmz_date.tm_year = uInt(quando.date().year());

        const QString entrada = nomeEntrada.isEmpty() ? QFileInfo(origem).fileName() : nomeEntrada;
        const QByteArray nome = entrada.toUtf8();
        // Sources of 0xffffffff bytes (4 GiB minus one) or more open the entry with the zip64
        // flag, because the classic 32-bit size fields cannot hold them.
        const bool grande = fonte.size() >= 0xffffffffLL;
        if (zipOpenNewFileInZip3_64(zip.z, nome.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                    grande ? 1 : 0)
            != ZIP_OK)
            falha(QStringLiteral("não foi possível criar a entrada %1.").arg(entrada));
        zip.entradaAberta = true;

        QByteArray buffer(16384, Qt::Uninitialized);
        for (;;) {
            const qint64 lidos = fonte.read(buffer.data(), buffer.size());
            if (lidos < 0)
                falha(QStringLiteral("erro na leitura de %1 (%2).").arg(origem, fonte.errorString()));
            if (lidos == 0)
                break;
            // The cast cannot truncate: lidos is at most the buffer's 16384 bytes.
            if (zipWriteInFileInZip(zip.z, buffer.constData(), unsigned(lidos)) != ZIP_OK)
                falha(QStringLiteral("erro na gravação de %1; verifique o espaço livre no disco.").arg(arquivo));
        }
        // Cleared before the close call, so a failing zipCloseFileInZip is not repeated by the
        // destructor.
        zip.entradaAberta = false;
        if (zipCloseFileInZip(zip.z) != ZIP_OK)
            falha(QStringLiteral("erro na gravação de %1; verifique o espaço livre no disco.").arg(arquivo));
        const int r = zipClose(zip.z, nullptr);
        // Reset before r is checked, so the destructor skips the handle even when zipClose
        // reported an error.
        zip.z = nullptr;
        if (r != ZIP_OK)
            falha(QStringLiteral("erro na gravação de %1; verifique o espaço livre no disco.").arg(arquivo));
    }

    // Same-day runs reuse the name: the new archive replaces the old one only
    // now that it is whole.
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        falha(QStringLiteral("não foi possível substituir %1.").arg(arquivo));
    // Runs only after the inner block has closed the archive, so the renamed file is complete. A
    // failure here still leaves concluido false, and the guard deletes the partial file.
    if (!QFile::rename(parcial, arquivo))
        falha(QStringLiteral("não foi possível gravar %1.").arg(arquivo));
    // Set last, after the rename, so any earlier throw makes RemoveParcial delete the partial
    // file.
    concluido = true;
    return arquivo;
}

} // namespace qor::envio
