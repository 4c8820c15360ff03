#pragma once
// The company's statute: a PDF document kept in the registration row
// (entArqEstSoc) under its file name (entNomeArqEstSoc), and the copy written
// for the desktop's PDF program to open.
//
// The stored name is only ever a name: the copy goes into a folder of our own
// under the system's temporary folder, and a name with folders, a drive or
// ".." is refused, so a row can never make the program write elsewhere.

#include <QByteArray>
#include <QString>

namespace qor::cadastro {

// The largest statute the row takes.
inline constexpr qint64 kTamanhoMaximoEstatuto = 16 * 1024 * 1024;

// Reads the chosen file; raises EQorError (nothing read) when it cannot be
// read, is not a PDF document or is too big.
QByteArray LeArquivoEstatuto(const QString &caminho);

// True for a plain file name (no folder, drive, "..", control characters).
bool NomeEstatutoValido(const QString &nome);

// Writes the bytes under the name into the program's temporary folder
// (replacing an older copy) and returns the file's path. Raises EQorError for
// an invalid name, empty contents or a failed write.
QString GravaEstatutoTemporario(const QByteArray &conteudo, const QString &nome);

} // namespace qor::cadastro
