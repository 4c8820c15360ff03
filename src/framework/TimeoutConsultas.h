#pragma once
// Long-running reports and windows: the statements of the window's datasets
// (and of the connection its engines run on) may take 999999 seconds while
// the window lives. The limit each connection had comes back when the last
// window that lifted it is gone. The file engine has no limit of its own; the
// connection keeps the value all the same, so a reopening on either engine
// applies it.

#include <QObject>

namespace qor {

namespace db {
class Connection;
}

inline constexpr int kTimeoutConsultasLongas = 999999;

void AjustaTimeoutConsultas(QObject &janela, db::Connection &conexao);

} // namespace qor
