#pragma once
// The copy options of the new-month dialog: which registers of the source
// month may be carried into the new month. Each option is a check box whose
// initial state follows the validity of a quadro for the company's market
// over the months involved, plus a few rules of market, of the persons
// register and of the source month. Some boxes govern others; the rules that
// run when a governing box changes live here too, so the dialog and the
// tests share them.
//
// The table of boxes (name, group, captions and quadro per generation, further
// rule) is the one place that describes the options; the dialog builds its
// check boxes from it.

#include "app/months/CriaMes.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor::meses {

// What decides a box besides its quadro.
enum class RegraCaixa {
    Quadro,                   // checked and enabled exactly when the quadro is in force
    MercadoNao6,              // ... and the market is not 6
    Mercado2,                 // ... and the market is 2
    Mercado3ou4,              // ... and the market is 3 or 4
    Mercado4,                 // ... and the market is 4
    Mercado8,                 // ... and the market is 8
    ComPessoas,               // enabled by the quadro, checked only with the persons box checked
    ComPessoasDesabilitada,   // checked by the quadro and the persons box; always disabled
    Contas,                   // checked by the quadro when the market is not 1, 6 or 7; always disabled
    CadPessoas,               // by the quadro; generation 2 always disabled
    CadContratos,             // quadro 334 when the governing market is 3, else 126
    Cartas,                   // checked when quadros 151 and 152 are in force; enabled only if checked
    AdmFundos,                // companies with pension operation always copy their fund administrators
    Plano,                    // persons box checked and source month not September; always disabled
    SempreDesabilitada,       // checked by the quadro; always disabled
    SempreMarcadaDesabilitada,// checked and disabled whatever holds
    NaoAvaliada,              // keeps its state
};

// Quadro column of a box: the box does not exist in that generation.
inline constexpr int kSemCaixa = -1;

struct DefCaixa {
    const char *nome;
    const char *grupo[2];     // group per generation (nullptr: absent)
    const char *legenda[2];   // caption per generation
    int quadro[2];            // quadro per generation; 0 none, kSemCaixa absent
    RegraCaixa regra;
    // The copy runs only when the box is also enabled.
    bool exigeHabilitada;
};

struct DefGrupo {
    const char *nome;
    const char *legenda;
    bool geracao[2];          // exists in generation 1 / 2
    bool dentroCopiar;        // inside the "Copiar os seguintes dados" group
};

// Every box of both generations, in the order the dialog lays them out.
const QList<DefCaixa> &TabelaCaixas();
const DefCaixa *DefinicaoCaixa(const QString &nome);
const QList<DefGrupo> &TabelaGrupos();

int IndiceGeracao(Geracao g);
bool CaixaExiste(const DefCaixa &d, Geracao g);
// Names of the boxes of a generation in layout order / of one group.
QStringList CaixasDaGeracao(Geracao g);
QStringList CaixasDoGrupo(const QString &grupo, Geracao g);
// The order in which the set-up decides the boxes.
QStringList OrdemAvaliacao(Geracao g);
// The groups that mark all and unmark all walk.
QStringList GruposMarcaTodos(Geracao g);

// ---------------------------------------------------------------------------

struct EstadoCaixa {
    bool marcada = true;
    bool habilitada = true;
    bool operator==(const EstadoCaixa &o) const = default;
};
using EstadosCaixas = QMap<QString, EstadoCaixa>;

// Every box of the generation checked and enabled, as the dialog is designed.
EstadosCaixas EstadosIniciais(Geracao g);

// The rules that run when `alterada` changed its checked state; a box these
// rules check or uncheck runs its own rules in turn. `mercadoContratos` is the
// market that decides whether the lines operated govern the reinsurance
// contracts (market 3 copies contracts by group).
void AplicaDependencias(Geracao g, EstadosCaixas &estados, const QString &alterada, int mercadoContratos);

// Sets a box and, when its checked state changed, runs the dependent rules.
void DefineCaixa(Geracao g, EstadosCaixas &estados, const QString &nome, bool marcada, bool habilitada,
                 int mercadoContratos);
// A click of the user on a box.
void MarcaCaixa(Geracao g, EstadosCaixas &estados, const QString &nome, bool marcada, int mercadoContratos);

// "Marca todos" / "Desmarca todos": in each group of the generation every
// enabled box is checked (unchecked); then the contracts box is enabled and
// checked (unchecked). The FIE boxes, the fund administrators and the
// supervision plan are left alone.
void MarcaTodos(Geracao g, EstadosCaixas &estados, int mercadoContratos);
void DesmarcaTodos(Geracao g, EstadosCaixas &estados, int mercadoContratos);

// Names of the boxes whose copy runs: checked, and enabled where the copy asks
// for it. This is what PedidoMes::caixas takes.
QSet<QString> CaixasEscolhidas(Geracao g, const EstadosCaixas &estados);

// ---------------------------------------------------------------------------
// Set-up of the options

// The months over which a quadro must be in force: generation 1 reads the
// new month (April 2014 for May 2014), generation 2 the new month; the earlier
// of that and the source month comes first.
struct IntervaloVigencia {
    QDate mesAnterior;
    QDate mesAtual;
};
IntervaloVigencia IntervaloOpcoes(Geracao g, const QDate &novoMes, const QDate &mesOrigem);

// True when the quadro is in force for the market over the whole interval.
bool QuadroVigente(db::Connection &c, int quadro, int mercado, const IntervaloVigencia &intervalo);

// Everything the set-up reads, so it can run without a database.
struct ContextoOpcoes {
    Geracao geracao = Geracao::Segunda;
    int mercado = 0;            // market of the company whose month is created
    int mercadoContratos = 0;   // market that chooses contracts by line or group
    QDate mesOrigem;
    bool operaPrevidencia = false;
    std::function<bool(int quadro)> vigente;
};

// Decides every box in the evaluation order of the generation, starting from
// `inicial` (the dialog's current states).
EstadosCaixas AvaliaCaixas(const ContextoOpcoes &ctx, EstadosCaixas inicial);

// The set-up against the database: the company's market, its pension
// operation flag and the quadros in force over the interval. `mercadoContratos`
// below 0 takes the company's own market.
EstadosCaixas PreparaOpcoes(db::Connection &c, const QString &entidade, Geracao g, const QDate &novoMes,
                            const QDate &mesOrigem, int mercadoContratos = -1);

} // namespace qor::meses
