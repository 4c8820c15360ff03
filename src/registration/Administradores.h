#pragma once
// The administrators of Quadro 1 (table Diretores): which generation of the
// detail dialog serves a month, the organs, positions and functions in force,
// the attorney rule, the checks before a post and the delete guard.
//
// Reads only, except ExcluiAdministrador: the guard and the one-row delete in
// one transaction (EQorError with the guard's message, nothing deleted).

#include "registration/Registro.h"

#include <QList>

namespace qor::cadastro {

struct ItemLista;

inline constexpr int kPaisBrasil = 29;
inline constexpr const char *kMsgAdministradorQuestionario =
    "Esta pessoa não pode ser excluída pois é utilizada na Questão 4 do Questionário de Riscos";

// The administrators register of the registration window (generations 3
// and 4) and of the older window (generations 1 and 2, whose rows lack the
// function, committee, leader and inauguration columns and keep the
// homologation type, the approval letter and the protocol date instead).
const DescritorRegistro &RegistroAdministradores();
const DescritorRegistro &RegistroAdministradoresAntigo();

// Homologation types of the first generation; the letter is asked for with
// the second one.
inline constexpr const char *kTiposHomologacao[] = {"Homologação Tácita", "Carta de Aprovação", "Em Análise"};
// The index the type combo shows for a stored type (any other text: the last).
int IndiceTipoHomologacao(const QString &tipo);

// The dialog generation of a month: the older registration window gives 1
// (before 10/2007) or 2; the current one 3 (before 03/2017) or 4.
int GeracaoAdministrador(const QDate &mes, bool janelaAtual = true);
// The dialog's caption by generation.
QString TituloAdministrador(int geracao);

// Organs offered: generations 1 and 2 every organ but 'U'; 3 every organ;
// 4 only organs with a position in force in the month.
QList<ItemLista> OrgaosAdministrador(db::Connection &c, int geracao, const QDate &mes);
// Positions and functions of an organ in force in the month, by name.
QList<ItemLista> CargosDoOrgao(db::Connection &c, const QString &orgao, const QDate &mes);
QList<ItemLista> FuncoesDoOrgao(db::Connection &c, const QString &orgao, const QDate &mes);
// Natural persons of the month (extra = paisID), by name.
QList<ItemLista> PessoasFisicas(db::Connection &c, const QString &empresa, const QDate &mes);
// The CPF/CNPJ and the country of a person of the month.
struct ResumoPessoa {
    QString documento;
    QVariant pais;
};
ResumoPessoa LeResumoPessoa(db::Connection &c, const QString &empresa, const QDate &mes, const QVariant &pesID);
// Natural persons of the month living in the country 29, by name.
QList<ItemLista> Procuradores(db::Connection &c, const QString &empresa, const QDate &mes);

// The attorney rule: an attorney is asked for when the organ is "A" and the
// person lives outside the country 29. Nothing is asked while either the
// organ or the person is not chosen (`paisPessoa` null: no person).
bool ExigeProcurador(int geracao, const QString &orgao, bool pessoaEscolhida, const QVariant &paisPessoa);

// The checks before a post, in the order the user meets them. `processoHabilitado`:
// the process number edit is enabled; `processo` its text with the literals.
// `carta`: the approval letter with its literals, asked for (first
// generation) when the type chosen is "Carta de Aprovação".
ErroCampo VerificaAdministrador(int geracao, const QVariantMap &linha, bool processoHabilitado, const QString &processo,
                                const QString &tipoHomologacao = QString(), const QString &carta = QString());

// The column that holds the inauguration date of a generation.
QString ColunaPosse(int geracao);

// True when the risk questionnaire of the month names the person in question 4.
bool AdministradorUsadoQuestionario(db::Connection &c, const QString &empresa, const QDate &mes, int pesID);
// True when the person is a shareholder named in question 2.
bool AcionistaUsadoQuestionarioRiscos(db::Connection &c, const QString &empresa, const QDate &mes, int pesID);

// Deletes one administrator after the guard.
void ExcluiAdministrador(db::Connection &c, const QString &empresa, const QDate &mes, int dirSeq, int pesID);

} // namespace qor::cadastro
