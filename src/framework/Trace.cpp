/*
 * Keeps at most one trace file open, held in a function-local unique_ptr that also acts as the
 * on/off switch. OpenTraceFile replaces it, TraceLine writes a timestamped line only while it is
 * set, and CloseTraceFile empties it.
 */
#include "framework/Trace.h"

#include "framework/Global.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <memory>

namespace qor {

namespace {

std::unique_ptr<QFile> &arquivo()
{
    static std::unique_ptr<QFile> f;
    return f;
}

} // namespace

void OpenTraceFile(const QString &pasta)
{
    // Closing first means a failed open leaves the trace off instead of still writing to the
    // previous file.
    CloseTraceFile();
    const QString dir = pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta;
    auto f = std::make_unique<QFile>(QDir(dir).filePath(QStringLiteral("TransBeta.txt")));
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo de rastreamento %1: %2")
                            .arg(QDir::toNativeSeparators(f->fileName()), f->errorString()));
    }
    // The file becomes current only after it has opened.
    arquivo() = std::move(f);
}

void TraceLine(const QString &texto)
{
    QFile *f = arquivo().get();
    if (!f)
        return;
    const QString linha = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                        + QLatin1Char(';') + texto + QLatin1Char('\n');
    const QByteArray bytes = linha.toUtf8();
    // A short write or a failed flush raises, so a step is never lost silently; the trace stays
    // on.
    if (f->write(bytes) != bytes.size() || !f->flush()) {
        throw Exception(QStringLiteral("Erro ao gravar o arquivo de rastreamento %1: %2")
                            .arg(QDir::toNativeSeparators(f->fileName()), f->errorString()));
    }
}

void CloseTraceFile()
{
    if (arquivo()) {
        arquivo()->close();
        arquivo().reset();
    }
}

bool TraceAtivo()
{
    return arquivo() != nullptr;
}

QString TraceFilePath()
{
    return arquivo() ? arquivo()->fileName() : QString();
}

} // namespace qor
