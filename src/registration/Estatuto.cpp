/*
 * Moves the statute between disk and memory. It reads a chosen PDF with size and header checks,
 * and writes stored bytes back under their stored name into a single temporary folder of the
 * program, refusing any name that is not a plain file name.
 */
#include "registration/Estatuto.h"

#include "framework/Global.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace qor::cadastro {

QByteArray LeArquivoEstatuto(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EQorError(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(QFileInfo(caminho).fileName()));
    // The size is checked before readAll, so an oversized file is never loaded. With the 16 MB
    // limit, the message shows 16.
    if (f.size() > kTamanhoMaximoEstatuto)
        throw EQorError(QStringLiteral("O arquivo do estatuto social é grande demais (máximo de %1 MB).")
                            .arg(kTamanhoMaximoEstatuto / (1024 * 1024)));
    const QByteArray dados = f.readAll();
    // Only the "%PDF-" header at the start is checked.
    if (!dados.startsWith("%PDF-"))
        throw EQorError(QStringLiteral("O arquivo escolhido não é um documento PDF."));
    return dados;
}

bool NomeEstatutoValido(const QString &nome)
{
    if (nome.trimmed().isEmpty() || nome == QLatin1String(".") || nome.contains(QLatin1String("..")))
        return false;
    for (const QChar ch : nome) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch == QLatin1Char(':') || ch.unicode() < 32)
            return false;
    }
    return nome.size() <= 255;
}

namespace {
QTemporaryDir &pastaPropria()
{
    // Created once, on the first call, and kept for the life of the program; QTemporaryDir fills
    // in the XXXXXX part of the name.
    static QTemporaryDir dir(QDir(RetornaPastaTemp()).filePath(QStringLiteral("qorzorpa-estatuto-XXXXXX")));
    return dir;
}
} // namespace

QString GravaEstatutoTemporario(const QByteArray &conteudo, const QString &nome)
{
    if (!NomeEstatutoValido(nome))
        throw EQorError(QStringLiteral("O nome do arquivo do estatuto social é inválido: \"%1\".").arg(nome));
    if (conteudo.isEmpty())
        throw EQorError(QStringLiteral("Não há estatuto social gravado."));
    QTemporaryDir &dir = pastaPropria();
    if (!dir.isValid())
        throw EQorError(QStringLiteral("Não foi possível criar a pasta temporária do estatuto social."));
    const QString caminho = QDir(dir.path()).filePath(nome);
    // Any older copy with the same name is removed first. QSaveFile then writes to a temporary
    // file and renames it only at commit.
    QFile::remove(caminho);
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw EQorError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(nome));
    return caminho;
}

} // namespace qor::cadastro
