#pragma once
// Shareholdings of the months before 08/2006, kept as a plain list of links
// (ParticipacoesAcionarias rows without organogram unit): who holds shares
// of whom, how many of each kind, and under which corporate-act process.
// From a person the page lists either its shareholders or its holdings; the
// persons offered are those reached from the company through the links.
//
// Removing a link may cut others off from the company: the removal plans
// which links go (those no longer reachable) and the caller asks before it
// runs them. Every write of more than one statement is one transaction; a
// database error undoes it and reaches the caller as EQorError.

#include "registration/Participacoes.h"

#include <QList>
#include <QPair>
#include <QSet>

namespace qor::cadastro {

enum class ModoParticipacao { Acionistas = 0, Participadas = 1 };

// The person and every person reached from it through the links of the
// month, following holders (Acionistas) or holdings (Participadas). Each
// person is followed once, so links that loop back end the walk.
QList<int> ListaEmpresasLigadas(db::Connection &c, const QString &empresa, const QDate &mes, int pesID,
                                ModoParticipacao modo);

struct VinculoAcionista {
    int acionista = 0;
    int participada = 0;
    QString natureza;
    QString documento;  // formatted CPF/CNPJ, "(estrangeiro)" when empty
    QString nome;
    QVariant atsid;
};
// The shareholders (Acionistas) or holdings of the person, by nature and document.
QList<VinculoAcionista> VinculosDe(db::Connection &c, const QString &empresa, const QDate &mes, int pesID,
                                   ModoParticipacao modo);

// The persons of the combo: those of `ids`, natural persons left out when
// listing shareholders (they have none); extra = the formatted document.
QList<ItemLista> PessoasLigadas(db::Connection &c, const QString &empresa, const QDate &mes, const QList<int> &ids,
                                ModoParticipacao modo);

// The links still reachable from the company without passing through
// `excluida`, each as "held<->holder".
QSet<QString> VinculosAlcancaveis(db::Connection &c, const QString &empresa, const QDate &mes, int excluida);

struct RemocaoVinculo {
    bool pergunta = false;            // more than the one link goes: ask first
    QList<QPair<int, int>> excluir;   // (holder, held) of every link to delete
};
// What removing the link of `excluida` (the holder in mode Acionistas, the
// held company in mode Participadas) takes with it.
RemocaoVinculo PlanejaRemocaoVinculo(db::Connection &c, const QString &empresa, const QDate &mes, int acionista,
                                     int participada, ModoParticipacao modo);
inline constexpr const char *kPerguntaRemoveVinculo =
    "Todas as informações de participação relacionadas com essa pessoa serão apagadas. Confirma remoção?";
void ExcluiVinculos(db::Connection &c, const QString &empresa, const QDate &mes, const QList<QPair<int, int>> &vinculos);

void InsereVinculo(db::Connection &c, const QString &empresa, const QDate &mes, int acionista, int participada);
// The corporate-act process of a link (null for none).
void DefineProcessoVinculo(db::Connection &c, const QString &empresa, const QDate &mes, int acionista, int participada,
                           const QVariant &atsid);

// Shares of a link, and the totals issued by a person.
Acoes QuantidadesVinculo(db::Connection &c, const QString &empresa, const QDate &mes, int acionista, int participada);
// Writes the link's quantities and the held company's totals together;
// EQorError (nothing written) when a quantity exceeds its total.
void GravaAcoesVinculo(db::Connection &c, const QString &empresa, const QDate &mes, int acionista, int participada,
                       const Acoes &quantidades, const Acoes &totais);

} // namespace qor::cadastro
