#pragma once
// The transmission trace: a text file "TransBeta.txt" that the transmission,
// the validation and the year export write step by step, so that a failed
// transmission can be followed afterwards.
//
// Each line is "dd.mm.yyyy hh:mm:ss;" followed by the text, UTF-8, flushed at
// once. The file is emptied at each OpenTraceFile. TraceLine does nothing
// while the trace is closed.
//
// The file is plain text beside the executable: callers must never trace a
// password, a key, a certificate or any other secret, nor a connection string
// holding one.

#include <QString>

namespace qor {

// Opens (emptying) "TransBeta.txt" in `pasta`, or in the executable's folder
// when `pasta` is empty, and switches the trace on. An open trace is closed
// first. Raises qor::Exception when the file cannot be opened.
void OpenTraceFile(const QString &pasta = QString());

// Writes one line when the trace is on. Raises qor::Exception on a write
// failure.
void TraceLine(const QString &texto);

// Closes the file and switches the trace off.
void CloseTraceFile();

// True between OpenTraceFile and CloseTraceFile.
bool TraceAtivo();

// Full path of the open trace file, empty when closed.
QString TraceFilePath();

} // namespace qor
