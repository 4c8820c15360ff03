#pragma once
// What the validation window, its detail window and its reports read and
// write in the database, and the decisions they take from it: the
// justifications typed for a result, the organogram files a sending needs,
// the fields behind an operand of a result, the fixed-table version printed
// on the reports, and whether the sending may go on.
//
// Writing a justification is one transaction (the stored text stays as it was
// on failure). Database failures pass as db::DbError; an organogram file that
// exists but cannot be read raises EQorError. Nothing here notifies.

#include "validation/validaregras.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qor::db {
class Connection;
}

namespace qor::validation {

class TdmProcessaValidacao;

// The justification stored for a numbered result (origin 1), by sequence.
QString LeJustificativa(db::Connection &c, const QString &empresa, const QDate &mes, int regId, int sequencia);
// The same by the failing row's key, for results stored without a sequence.
QString LeJustificativaPorPivot(db::Connection &c, const QString &empresa, const QDate &mes, int regId,
                                const QVariant &pivot);
// Stores the text as the justification of the numbered result.
void GravaJustificativa(db::Connection &c, const QString &empresa, const QDate &mes, int regId, int sequencia,
                        const QString &texto);

// CNTVERSAOTABELASFIXAS of CONSTS (Null when there is no row).
QVariant VersaoTabelasFixas(db::Connection &c);

// Organograms the insurer attaches to its sending: only the insurance market
// (2) in August up to 2004 asks for them.
bool ExigeOrganogramas(int mercado, const QDate &mes);
// The state of the two organogram files answered in the questionnaire
// (company, answer 32: 1 missing, 2 larger than 100 KB; holding, answer 56:
// 4 missing, 8 larger), summed; 0 when both are fine.
int SituacaoOrganogramas(db::Connection &c, const QString &empresa, const QDate &mes);
// The warning of a non-zero state (the question that follows is the
// window's).
QString MensagemOrganogramas(int situacao);

// Whether the sending goes on after a validation with these results.
struct DecisaoEnvio {
    enum class Tipo {
        Prossegue,   // nothing to ask
        Pergunta,    // ask the question in `texto`; Yes goes on
        Recusa,      // show `texto`; the sending stops
    };
    Tipo tipo = Tipo::Prossegue;
    QString texto;
};
DecisaoEnvio DecideEnvio(const ResultadosValidacao &r, bool paraTransmissao);
// "transmitir os dados" or "gerar o disco": what the questions ask to do.
QString AcaoEnvio(bool paraTransmissao);

// One field behind an operand of a result, ready to show.
struct CampoOperando {
    QString quadro;       // number without its "Q", "------" for none
    QString nomeQuadro;   // name, "/" and subname when there is one
    QString nomeCampo;    // title, " - Anterior" for the previous period
    QString valor;        // the operand's value for the failing row, formatted
};
// The fields of the rule's operand at the position (0 left, 1 right), the
// operand statements expanded with the given parameters (those of the
// company and month whose findings are shown).
QList<CampoOperando> CamposDoOperando(TdmProcessaValidacao &dm, db::Connection &c, const TInfoRegra &entrada,
                                      int posicao, TParametros &parametros);

} // namespace qor::validation
