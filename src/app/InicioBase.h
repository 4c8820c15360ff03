#pragma once
// Where the database lives and whether the program may work on it: the
// database folder, finding or installing "QOR.MDB", opening the one main
// connection and the schema gate on CONSTS.
//
// Everything the user sees or chooses goes through IInicioUi, so the whole
// start-up path runs in tests without a window.

#include <QString>
#include <QStringList>

namespace qor::db {
class Connection;
}

namespace qor::app {

// What the start-up needs from the screen. The program's implementation uses
// the message boxes, the folder dialog and the wait cursor; tests record.
class IInicioUi {
public:
    virtual ~IInicioUi() = default;
    virtual void fechaSplash() = 0;
    virtual void mostraErro(const QString &texto) = 0;
    virtual void mostraInformacao(const QString &texto) = 0;
    // Yes/No question; true for Yes.
    virtual bool perguntaSimNao(const QString &texto) = 0;
    // The folder dialog: the chosen folder, or empty text when cancelled.
    virtual QString escolhePasta() = 0;
    virtual void ativaEspera(bool ligada) = 0;
    // Runs the linked-assets conversion on the database of the folder (the
    // main connection is closed): 1 when converted, 0 otherwise. A screen
    // that cannot run it converts nothing.
    virtual int converteBens(const QString & /*pastaBase*/) { return 0; }
};

// Messages of the start-up, as the user reads them ("\r" is a line break).
inline constexpr const char *kMsgBaseNaoLocalizada =
    "A base de dados não foi localizada no diretório selecionado. Isso pode ser devido à "
    "instalação em rede \rlocal. Por favor, indique o caminho da base de dados";
inline constexpr const char *kMsgBaseAindaNaoLocalizada =
    "A base de dados ainda não foi localizada.\rPor favor, indique o caminho da base de dados";
inline constexpr const char *kMsgSemBaseInstalacao =
    "A base de instalação não foi encontrada no diretório %1, por favor copie uma nova base e "
    "reinicie o processo";
inline constexpr const char *kMsgErroConexao =
    "Erro ao conectar com o banco de dados.\rO sistema será finalizado.\r\r";
inline constexpr const char *kMsgBaseMuitoAntiga =
    "A versão da base QOR.MDB que está em uso é muito antiga. O sistema não poderá importá-la";
inline constexpr const char *kMsgBaseIncompativel =
    "A versão da base QOR.MDB que está em uso é incompatível com o sistema. O sistema não poderá "
    "importá-la";
inline constexpr const char *kMsgBaseAnterior82 =
    "A versão da base QOR.MDB que está em uso é anterior a 82. Favor realizar a atualização antes "
    "de prosseguir.";
inline constexpr const char *kMsgPerguntaConversao =
    "Sua base de dados precisa ser atualizada para contemplar alterações de Bens Vinculados. "
    "Deseja iniciar o processo?";
inline constexpr const char *kMsgConversaoConcluida = "Base atualizada com sucesso. Reinicie o QORZORPA.";
inline constexpr const char *kMsgConversaoFalhou =
    "Não foi possível atualizar a base. O programa será finalizado";

inline constexpr const char *kMsgCriaBaseServidor =
    "O banco de dados %1 do servidor ainda não tem as tabelas do QORZORPA.\rDeseja criá-las agora a "
    "partir da base de instalação, com as tabelas de referência?";
inline constexpr const char *kMsgErroCriaBaseServidor =
    "Não foi possível criar a base de dados no servidor; nada foi gravado.\r\r";

inline constexpr const char *kNomeBase = "QOR.MDB";
inline constexpr const char *kNomeMarcador = "QOR.ISC";
inline constexpr const char *kNomeModelo = "QorInstalacao";

// The folder the program starts on: the first argument unchanged when there
// is one, else the stored PathBase when set, else the executable's folder
// ending with "/". Nothing is written back.
QString PastaBancoInicial(const QStringList &argumentos, const QString &pathBase,
                          const QString &pastaExecutavel);

// The connection string of the database file, or the server's connection
// string unchanged.
QString TextoConexao(const QString &arquivo);

// Outcome of the schema gate.
enum class Abertura {
    Ok,            // open, schema 7
    FalhaConexao,  // the connection could not be opened (message shown)
    Conversao      // the schema needs the linked-assets conversion; start-up ends
};

// Points the connection at the file, opens it and applies the schema gate:
//  - the connection fails: the error box, FalhaConexao;
//  - no CONSTS, or a cntVersaoEsquema that is empty, below 5 (other than -1)
//    or above 7: raises qor::Exception with the refusal the user reads (fatal);
//  - -1, 5 or 6: with cntVersaoTabelasFixas below 82 raises the "anterior a
//    82" error; otherwise asks whether to convert; after a Yes the connection
//    is closed, IInicioUi::converteBens runs on the database's folder and
//    its outcome is told (converted or not, the program ends). Conversao.
//  - 7: Ok, whatever the fixed-table version.
// The connection stays open in every case but FalhaConexao and an accepted
// conversion.
Abertura OpenDatabase(db::Connection &conexao, const QString &arquivo, IInicioUi &ui);

// A server database (a connection string in place of the folder) that is
// missing or holds no tables is made from the installation template, with
// the reference data, once the user agrees (the wait shown meanwhile). True
// when the database is there to open (or the server cannot be reached: the
// opening then says why); false, with the message shown, when it is not.
bool InstalaBaseServidor(const QString &conexaoServidor, const QString &modelo, IInicioUi &ui);

// Finds "QOR.MDB" in the folder, or installs it from the template beside the
// executable when the marker lies there (marker deleted afterwards), or lets
// the user choose folders until one holds it (a chosen folder is stored as
// PathBase and as the folder in use). Then OpenDatabase. False when start-up
// must end (cancelled choice, missing template, failed opening, conversion
// case); the fatal schema errors pass as qor::Exception.
bool LocateDatabase(db::Connection &conexao, const QString &pasta, const QString &pastaExecutavel,
                    IInicioUi &ui);

} // namespace qor::app
