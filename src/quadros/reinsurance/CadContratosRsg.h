#pragma once
// The by-line reinsurance contract register as its windows see it: the list
// of a company's contracts in a month with its computed columns, and one
// contract with every companion row the contract dialog edits (modalities,
// covered lines with retentions, participants, participation matrix,
// transfers from cancelled contracts, premiums).
//
// The dialog works on a ContratoRsg value. Questions it asks while editing
// (unticking a participant, a line or a modality, changing the contract type
// or the coverage) only count the rows they would remove; a confirmed removal
// is kept in the value as an ExclusaoPendente and runs when the contract is
// saved, so cancelling the dialog leaves the database as it was.
//
// Transactions: GravaContrato writes the contract row, runs the pending
// removals and rewrites every companion list in one transaction; a refused
// check or a database error leaves nothing behind.

#include "quadros/reinsurance/MatrizParticipacao.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace qor::resseguro {

// Modalities that carry a percentage on the contract.
inline constexpr int kModalidadeCessaoProporcional = 1073;
inline constexpr int kModalidadeStopLoss = 1077;
// From this month the participant list also holds insurers.
inline const QDate kInicioCompanhias(2008, 9, 1);

// ---------------------------------------------------------------------------
// List
// ---------------------------------------------------------------------------
QString SqlListaContratos();
int ContaRamosOperacao(db::Connection &c, const QString &empresa, const QDate &mes);
// crsID -> the name of the line with the contract's highest maximum retention
// (only contracts with one above 0).
QHash<int, QString> RamosMaiorRetencao(db::Connection &c, const QString &empresa, const QDate &mes);
QString TextoOperacao(const QVariant &crsOperacao);
QString TextoTipoContrato(const QVariant &crsCessaoAceite);
QString TextoCobertura(const QVariant &crsRamosCobertura);

// ---------------------------------------------------------------------------
// One contract
// ---------------------------------------------------------------------------
struct ItemMarcado {
    QVariant chave; // cmpID or rsgID
    QString nome;
    bool marcado = false;
};

struct RamoContrato {
    QString chave; // "graCodigo;ramCodigo"
    QString nome;  // graCodigo + " - " + ramNome
    bool marcado = false;
    QVariant retencaoMinima, retencaoMaxima, percentual;
};

struct TransferenciaContrato {
    int crsIDOrigem = 0;
    QString numero;
    bool marcado = false;
    QVariant premio, sinistro;
};

struct PremioContrato {
    int crpID = 0; // 0 until saved
    int tppID = 0;
    QString tipo;
    double valor = 0;
    QDate data;
};

// A removal confirmed in the dialog, run when the contract is saved.
struct ExclusaoPendente {
    enum Tipo {
        Participante,     // participations, cessions and acceptances of rsgID `chave`
        RamoParcial,      // participations and cessions of line `chave`
        RamoGlobal,       // participations and the movements (by `cessaoAceite`) of line `chave`
        Modalidade,       // movements (by `cessaoAceite`) of modality `chave`
        TipoContrato,     // every movement of the stored type `cessaoAceite`
        CoberturaParcial, // every participation
        CoberturaGlobal,  // every participation and covered line
    } tipo;
    QVariant chave;
    int cessaoAceite = 0; // 0 "Repasse" (Cessoes), 1 "Aceite" (Aceites)
};

struct ContratoRsg {
    int crsID = 0; // 0 for a contract not yet saved
    QVariantMap campos; // ContratosResseguro columns by name
    QList<ItemMarcado> modalidades;
    QList<RamoContrato> ramos;
    QList<ItemMarcado> participantes;
    QList<TransferenciaContrato> transferencias;
    QList<PremioContrato> premios;
    MatrizParticipacao matriz;
    QList<ExclusaoPendente> exclusoes;

    QVariant campo(const QString &nome) const { return campos.value(nome); }
    bool global() const { return campo(QStringLiteral("crsRamosCobertura")).toString() == QLatin1String("G"); }
    bool temModalidade(int cmpID) const;
    bool algumParticipante() const;
    bool algumRamo() const;
    // Rebuilds the matrix for the lists and the coverage, every cell empty.
    void remontaMatriz();
    // Shows and saves the matrix cells of the ticked participants and lines
    // only; cells typed for the others are kept for a later tick.
    void sincronizaMatriz();
};

// The columns of ContratosResseguro that the dialog writes.
const QStringList &ColunasContrato();

// The lists of the contract's month, ticked from the stored rows of
// `crsID` (0: a new contract, nothing ticked); the row's own columns come
// from `campos`.
ContratoRsg CarregaContrato(db::Connection &c, const QString &empresa, const QDate &mes, int crsID,
                            const QVariantMap &campos = {});
QList<PremioContrato> PremiosContrato(db::Connection &c, const QString &empresa, const QDate &mes, int crsID);
QList<ItemMarcado> TiposPremio(db::Connection &c); // type 3 is never offered
// The choices of the dialog's drop-down lists (key and text).
enum class Consulta { Moedas, BaseIndenitaria, PrestacaoContas, Reintegracao, Corretoras };
QList<ItemMarcado> Opcoes(db::Connection &c, Consulta consulta);
// The participant list's captions for the month.
struct RotulosParticipantes {
    QString pagina, rotulo, legenda;
};
RotulosParticipantes RotulosDoMes(const QDate &mes);

// What a removal question would delete now, in the database.
int ContaExclusao(db::Connection &c, const QString &empresa, const QDate &mes, int crsID, const ExclusaoPendente &e);
QString QuadroMovimento(int mercado, int cessaoAceite);

// The first check that refuses the contract: message and the control's
// object name to focus (empty message: none).
struct Recusa {
    QString mensagem;
    QString controle;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};
Recusa VerificaContrato(db::Connection &c, const QString &empresa, const QDate &mes, const ContratoRsg &k);
// The two questions a save may ask, empty when they do not apply.
QString PerguntaNotaCobertura(const ContratoRsg &k);
QString PerguntaFormalizacao(const ContratoRsg &k, const QDate &mes);

// Saves the contract and its companions; returns its id.
int GravaContrato(db::Connection &c, const QString &empresa, const QDate &mes, ContratoRsg &k);

} // namespace qor::resseguro
