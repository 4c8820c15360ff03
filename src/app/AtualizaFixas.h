#pragma once
// The refresh of the fixed reference tables from the distribution file
// "AtualizaFixas.Mdb" placed beside the executable (an SQLite file with the
// same fixed tables as the working database plus CONSTS, bib_Tabelas and
// ComandosSQL), and two small services of the same module.
//
// Rows are matched by each table's primary key: updated when present, added
// when missing, never deleted. A fixed table without a primary key cannot be
// matched and is replaced whole by the distribution's rows.
//
// The merge runs in one transaction: either every command and every table is
// merged and CONSTS stamped, or the working database stays as it was and the
// file is kept for the next start. A working database on the server takes
// each distribution table through the scratch table Temporaria.

#include <QString>
#include <QStringList>

namespace qor::db {
class Connection;
class Field;
}

namespace qor::app {

class IInicioUi;

inline constexpr const char *kNomeDistribuicao = "AtualizaFixas.Mdb";
inline constexpr int kVersaoCompilacao = 422;

inline constexpr const char *kMsgConstsVazia =
    "Esquema da base de dados está incompatível com o sistema";
inline constexpr const char *kMsgErroAbrirDistribuicao =
    "Erro ao tentar abrir arquivo de distribuição da base fixa";
inline constexpr const char *kMsgEsquemaDistribuicao =
    "O formato deste atualizafixas não é compatível com esta base de dados.";
inline constexpr const char *kMsgAtualizandoFixas =
    "Devido à atualização da versão do sistema, os dados fixos serão atualizados";
inline constexpr const char *kMsgFalhaAtualizacao =
    "Não foi possível atualizar as tabelas fixas a partir de \"AtualizaFixas.Mdb\":\r%1\r\r"
    "A base de dados permanece como estava e o arquivo foi mantido para uma nova tentativa "
    "na próxima inicialização.";

enum class SituacaoFixas {
    SemArquivo,         // no distribution file: nothing happened
    ConstsVazia,        // the working CONSTS has no row: error shown, file kept
    ErroAbertura,       // the distribution could not be read: message, file kept
    EsquemaDiferente,   // other schema: error shown, file deleted
    SemNovidade,        // not newer: file deleted silently
    Atualizada,         // merged, CONSTS stamped, file deleted
    Falha               // the merge stopped: nothing changed, file kept
};

// Merges the distribution file into the open working database.
SituacaoFixas AtualizaTabelasFixas(db::Connection &base, const QString &arquivoDistribuicao,
                                   IInicioUi &ui);

// One entry per fixed table of the connection's bib_Tabelas, in insert
// order: the table name, "=", and each primary-key column followed by ";".
QStringList ListaTabelasFixasChaves(db::Connection &conexao);

// A database whose fixed tables are at version 172 loses the September 2009
// rows of ValoresResOutrosFIF (a known bad delivery of that version).
void CorrigeValoresResOutrosFIF(db::Connection &base);


} // namespace qor::app
