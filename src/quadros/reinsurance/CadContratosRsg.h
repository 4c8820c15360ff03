#pragma once
// The reinsurance contract registers of both generations as their windows
// see them: the list of a company's contracts in a month with its computed
// columns, and one contract with every companion row the contract dialog
// edits (modalities, covered lines or reinsurance groups with retentions,
// participants, participation matrix, transfers from cancelled contracts and,
// by line only, premiums). The group generation keeps the same contract in
// its own tables; EsquemaContrato says which.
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
inline constexpr int kModalidadeCessaoProporcionalR = 6938;
inline constexpr int kModalidadeStopLossR = 6934;
// From this month the participant list also holds insurers.
inline const QDate kInicioCompanhias(2008, 9, 1);
// Up to this month a group contract may cover any reinsurance group; later
// only the groups the company operates in the month.
inline const QDate kUltimoMesTodosGrupos(2008, 12, 1);

// The tables and numbers of one generation; never from input.
struct EsquemaContrato {
    Geracao geracao;
    int quadro;              // 126 by line, 334 by group
    QString contratos;       // the contract rows
    QString cobertura;       // covered lines or groups with their retentions
    QString participantes;   // participating companies
    QString modalidades;     // ticked modalities (and the catalogue's tabNome)
    QString transferencias;  // portfolio transfers into a contract
    QString cessoes, aceites; // the movement maps keyed on the contract
    int modalidadeCessaoProporcional, modalidadeStopLoss;
    bool porRamo() const { return geracao == Geracao::PorRamo; }
};
const EsquemaContrato &Esquema(Geracao g);

// ---------------------------------------------------------------------------
// List
// ---------------------------------------------------------------------------
QString SqlListaContratos(Geracao g = Geracao::PorRamo);
int ContaRamosOperacao(db::Connection &c, const QString &empresa, const QDate &mes);
// Whether the company operates any reinsurance group in the month, and
// whether any group exists at all.
bool TemGruposOperacao(db::Connection &c, const QString &empresa, const QDate &mes);
int ContaGruposResseguros(db::Connection &c);
// crsID -> the name of the line (group) with the contract's highest maximum
// retention (only contracts with one above 0).
QHash<int, QString> RamosMaiorRetencao(db::Connection &c, const QString &empresa, const QDate &mes,
                                       Geracao g = Geracao::PorRamo);
QString TextoOperacao(const QVariant &crsOperacao);
QString TextoTipoContrato(const QVariant &crsCessaoAceite);
QString TextoCobertura(const QVariant &crsRamosCobertura, Geracao g = Geracao::PorRamo);

// ---------------------------------------------------------------------------
// One contract
// ---------------------------------------------------------------------------
struct ItemMarcado {
    QVariant chave; // cmpID or rsgID
    QString nome;
    bool marcado = false;
};
// The rows of a statement that reads a key and a text, none ticked.
QList<ItemMarcado> ItensDaConsulta(db::Connection &c, const QString &sql, const db::ParamList &p = {});

struct RamoContrato {
    QString chave; // "graCodigo;ramCodigo" (by group: grrCodigo)
    QString nome;  // graCodigo + " - " + ramNome (by group: grrNome)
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
        RamoParcial,      // participations and cessions of line (group) `chave`
        RamoGlobal,       // participations and the movements (by `cessaoAceite`) of line (group) `chave`
        Modalidade,       // movements (by `cessaoAceite`) of modality `chave`
        TipoContrato,     // every movement of the stored type `cessaoAceite`
        CoberturaParcial, // every participation
        CoberturaGlobal,  // every participation and covered line
    } tipo;
    QVariant chave;
    int cessaoAceite = 0; // 0 "Repasse" (Cessoes), 1 "Aceite" (Aceites)
};

struct ContratoRsg {
    Geracao geracao = Geracao::PorRamo;
    int crsID = 0; // 0 for a contract not yet saved
    QVariantMap campos; // the contract table's columns by name
    QList<ItemMarcado> modalidades;
    QList<RamoContrato> ramos;
    QList<ItemMarcado> participantes;
    QList<TransferenciaContrato> transferencias;
    QList<PremioContrato> premios;
    MatrizParticipacao matriz;
    QList<ExclusaoPendente> exclusoes;

    QVariant campo(const QString &nome) const { return campos.value(nome); }
    bool global() const { return campo(QStringLiteral("crsRamosCobertura")).toString() == QLatin1String("G"); }
    const EsquemaContrato &esquema() const { return Esquema(geracao); }
    bool temModalidade(int cmpID) const;
    bool algumParticipante() const;
    bool algumRamo() const;
    // Rebuilds the matrix for the lists and the coverage, every cell empty.
    void remontaMatriz();
    // Shows and saves the matrix cells of the ticked participants and lines
    // only; cells typed for the others are kept for a later tick.
    void sincronizaMatriz();
};

// The columns of the contract table that the dialog writes (the group
// generation has no premium, policy-term or provisional-commission columns).
const QStringList &ColunasContrato(Geracao g = Geracao::PorRamo);

// The lists of the contract's month, ticked from the stored rows of
// `crsID` (0: a new contract, nothing ticked); the row's own columns come
// from `campos`.
ContratoRsg CarregaContrato(db::Connection &c, const QString &empresa, const QDate &mes, int crsID,
                            const QVariantMap &campos = {}, Geracao g = Geracao::PorRamo);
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
int ContaExclusao(db::Connection &c, const QString &empresa, const QDate &mes, int crsID, const ExclusaoPendente &e,
                  Geracao g = Geracao::PorRamo);
QString QuadroMovimento(int mercado, int cessaoAceite, Geracao g = Geracao::PorRamo);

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
