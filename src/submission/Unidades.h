#pragma once
// The removable drives the disk output offers, as the system reports its
// mounted volumes.

#include <QStringList>

namespace qor::envio {

// Root paths of the mounted, writable volumes that are removable media:
// on Windows the drives other than the system's; elsewhere the volumes
// mounted under the removable-media folders (/media, /run/media, /Volumes).
QStringList UnidadesRemoviveis();

} // namespace qor::envio
