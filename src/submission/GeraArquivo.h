#pragma once
// The load file of a company's month: a copy of the empty template
// "Expt.dat" holding that month's rows of every monthly table of the
// catalogue (and of the quarterly tables in the months that carry them),
// packed as the single entry of a zip archive named
// code-yyyymm@yyyymmdd.QOR.
//
// The working database is only read: the version stamp goes into the copy's
// CONSTS and the empty plan rows are left out of the copy. The temporary
// database is removed whatever happens; an archive is in place only when the
// whole run succeeded. Table names come from the catalogue and are checked
// against the database's own tables before they go into a statement; values
// are bound.
//
// Runs on the caller's thread and tells its progress through the callbacks
// (start with the number of catalogue tables, one per table, packing, end),
// in that order; the end is told however the run ends.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor::db {
class Connection;
}

namespace qor::envio {

// The quarter code the load file filters quarterly tables by: January and
// February the fourth quarter of the year before (year x 10 + quarter),
// March-April 1, July-August 2, September-October 3; 0 in the months that
// carry no quarterly table (May, June, November, December).
int TrimestreCarga(const QDate &mes);

// Name of the load file: code + "-" + yyyymm + "@" + yyyymmdd + ".QOR"
// (tipo 1) or "_Adm.QOR" (the fund administrators' file).
QString NomeArquivoCarga(const QString &empresa, const QDate &mes, const QDate &hoje, int tipo);

struct ProgressoGeracao {
    std::function<void(int tabelas, const QString &mensagem)> inicio;
    std::function<void()> tabela;
    std::function<void(const QString &mensagem)> compactacao;
    std::function<void()> fim;
    // Asked between tables; true stops the run (nothing is left behind).
    std::function<bool()> cancelado;
};

// Raised when the user stopped the generation.
struct GeracaoCancelada {};

struct ParametrosGeracao {
    db::Connection *conexao = nullptr;   // the working database, only read
    QString empresa;                     // five-character company code
    QDate mes;                           // reference month (first day)
    int tipo = 1;                        // 1 monthly file, other: "_Adm"
    bool paraTransmissao = true;         // archive in `pastaTemp`, else in `pastaDestino`
    QString pastaDestino;
    int modoModulos = 0;                 // 1: only the chosen modules keep rows
    QString tipoArquivoEnvio = QStringLiteral("0");
    QString modulosSelecionados;         // "03,01," as the module window writes it
    QString modelo;                      // path of "Expt.dat"
    QString pastaTrabalho;               // where the temporary database lives
    QString pastaTemp;                   // the system's temporary folder
    QDate hoje;
};

struct ResultadoGeracao {
    QString arquivo;   // the archive written (empty when none)
    QString erro;      // tables that failed, or why nothing started
};

class TdmGeraArquivo {
public:
    // Phase texts shown by the caller's window.
    static QString MensagemCopia() { return QStringLiteral("Gerando arquivo"); }
    static QString MensagemTransmissao() { return QStringLiteral("Gerando arquivo para transmissão"); }
    static QString MensagemDisco() { return QStringLiteral("Movendo o arquivo para o disquete"); }

    // Builds the load file. Tables whose copy failed are listed in the
    // result's error text ("Erro na geração da(s) tabela(s) A, B. ") and no
    // archive is kept then. Raises EQorError when the file could not be
    // written or packed, GeracaoCancelada when stopped.
    static ResultadoGeracao GeraArquivo(const ParametrosGeracao &p, const ProgressoGeracao &progresso = {});

    // Packs one statistical text file into the temporary folder as
    // code + "-" + the source's last ten characters with ".txt" (a zip
    // archive despite its name). The source is left as it is.
    static QString GeraArquivoEstatistico(const QString &empresa, const QString &origem, const QString &pastaTemp,
                                          bool paraTransmissao, const ProgressoGeracao &progresso = {});

    // The catalogue tables a load file of the month holds, in catalogue order
    // ("Organogramas" never).
    static QStringList TabelasDoMes(db::Connection &c, const QDate &mes, int *visitadas = nullptr);
    // The tables that keep their rows in a reload restricted to modules:
    // "Entidades", "Consts" and the tables of the chosen modules. Module ids
    // that are not whole numbers, or not modules of the catalogue, are
    // refused with EQorError.
    static QStringList TabelasDosModulos(db::Connection &c, const QString &modulosSelecionados);
};

} // namespace qor::envio
