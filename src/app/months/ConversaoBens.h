#pragma once
// The conversion of a database of an older schema (-1, 5 or 6) to the
// current one: the share code widened in the share table and in the tables
// that refer to it, the field catalogue corrected, the release note added
// and the schema version stamped. It needs the database file for itself.
#include "platform/DatabaseFile.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace qor::meses {

// What the conversion shows and asks while it runs (the job dialog fills
// these; tests record them).
struct TelaConversao {
    std::function<void(const QString &texto)> titulo;         // the dialog's title text
    std::function<void(bool visivel, int maximo)> medidor;    // show or hide the gauge
    std::function<void(int posicao)> posicao;                 // gauge position
    std::function<bool(const QString &pergunta)> perguntaSimNao;
    std::function<void(const QString &texto)> mostraErro;
    std::function<void(const QString &texto)> mostraInformacao;
};

struct OpcoesConversao {
    QString pastaBase;            // folder of "QOR.MDB"
    QString arquivoLog;           // "logconversao.txt" in the executable's folder
    int esperaMs = 4000;          // pause around every statement and compaction step
    qint64 tamanhoBloco = 500000; // rows per chunk of a large table
    QDateTime agora;              // stamp of the kept backup; invalid: the current time
};

// 1 when the database was converted, 0 otherwise (the message was shown).
// Errors before the copy of the tables pass to the caller.
int ConvertLinkedAssets(const OpcoesConversao &opcoes, const TelaConversao &tela,
                        db::FileOps &fs = db::realFileOps());

} // namespace qor::meses
