#pragma once
// Packs one file as the single entry of a new zip archive: deflated at the
// default level, stamped with the file's last write in local time, no extra
// fields and no comment.

#include <QString>

namespace qor::envio {

// Writes `origem` into a new archive at `arquivo` (".zip" appended when the
// path has no "." at all). The entry is named `nomeEntrada`, or the source's
// file name alone when it is empty: never a local folder. The archive is
// written beside its final name and moved into place only when complete, so
// a failure leaves neither a partial archive nor a changed earlier one.
// Raises qor::Exception with the reason on any failure. Returns the archive
// path.
QString CompactaArquivo(const QString &origem, const QString &arquivo,
                        const QString &nomeEntrada = QString());

} // namespace qor::envio
