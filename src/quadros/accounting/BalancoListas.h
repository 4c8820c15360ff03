#pragma once
// The two lists of the balance sheet window: the linked companies (quadro 26,
// EntidadesLigadas) and the share portfolio (quadro 29, CarteirasAcoes) of
// the company's month, their statements and the checks of a row before it is
// written.

#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qor::contabil {

inline constexpr int kQuadroEmpresasLigadas = 66;
inline constexpr int kQuadroCarteiraAcoes = 44;

inline constexpr const char *kMsgAcaoRepetida = "Esta ação já foi cadastrada";
inline constexpr const char *kMsgAcaoVazia = "O campo \"Código Ação\" não foi preenchido.";
inline constexpr const char *kMsgLigadaRepetida = "Esta empresa ligada já foi cadastrada";
inline constexpr const char *kMsgLigadaVazia = "O campo \"Empresa ligada\" não foi preenchido.";

// The relationships of a linked company, in the order of its list.
const QStringList &GrausRelacionamento();

// The lists (parameters :entCodigo and :mrfMesAno) and the statements that
// write their rows (":field" new value, ":OLD_field" the row as read).
struct SqlLista {
    QString selecao;
    QString insere;
    QString altera;
    QString exclui;
};
const SqlLista &SqlEmpresasLigadas();
const SqlLista &SqlCarteiraAcoes();

// The shares of the catalogue valid in the month, by exchange and code.
struct AcaoCatalogo {
    QString codigo;
    QString bolsa;
    QString nome;
    QString especie;
};
QList<AcaoCatalogo> AcoesDoMes(db::Connection &c, const QDate &mes);

// The legal persons of the company's month (pesID, CPF/CNPJ, name), by CNPJ.
struct PessoaJuridica {
    int pesID = 0;
    QString cnpj;
    QString razaoSocial;
};
QList<PessoaJuridica> PessoasJuridicas(db::Connection &c, const QString &empresa, const QDate &mes);

// A share code that may repeat in a month ("ZORPA", whatever its case and
// trailing blanks).
bool AcaoPodeRepetir(const QString &codigo);
// EQorError kMsgAcaoRepetida when the month already holds the share (a code
// that may repeat is never refused).
void VerificaAcaoRepetida(db::Connection &c, const QString &empresa, const QDate &mes, const QString &codigo);
// The month's highest share sequence plus one (1 for the first).
int ProximaSequenciaAcao(db::Connection &c, const QString &empresa, const QDate &mes);
// EQorError kMsgLigadaRepetida when the month already lists that company.
void VerificaLigadaRepetida(db::Connection &c, const QString &empresa, const QDate &mes, int pesID);

} // namespace qor::contabil
