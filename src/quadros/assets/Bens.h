#pragma once
// The asset positions table (BensVinculados): one row per holding of one asset
// kind by one company in one month, shared by the linked, free and total
// asset registers, the fund registers and the derivative registers.
//
// What it owns: which rows a register page lists (a Fatia: register code,
// plan situation, asset class and, for the fund registers, the fund), the
// numbering of new rows (one sequence per company and month over every
// register), the valuation of a position, the checks a position passes
// before it is stored, the look-up lists of the position dialogs and the
// delete of one row.
//
// Every value is bound. A delete is one statement; nothing here writes more
// than one statement, so nothing here opens a transaction. Nothing is
// signalled: the window that wrote re-reads its page.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qor::db {
class Connection;
class Query;
}

namespace qor::ativos {

// The class of an asset kind, by its bemIndicador among the kinds in force.
enum class Classe { Titulos, Acoes, Imoveis, Outras };

// The bemIndicador letters of a class ("T"; "A"; "I"; "O" and "M").
QStringList Indicadores(Classe c);
// The name of the register page of a kind, by its upper-cased bemIndicador
// ("Ações", "Títulos públicos", "Outras aplicações", "Imóveis"; empty else).
QString NomePagina(const QString &bemIndicador);

// Negotiation type 4 and marking type 3 stand for "none chosen".
inline constexpr int kSemNegociacao = 4;
inline constexpr int kSemMarcacao = 3;

// The rows one register page lists.
struct Fatia {
    QString operacao;                  // bmvOperacaoVinculada
    QString situacao;                  // bmvSituPlano: "N" or "B"
    // Rows without a situation are listed too (only one register takes them,
    // so that no row shows in two windows).
    bool aceitaSituacaoVazia = false;
    Classe classe = Classe::Titulos;
    // Fund registers: only the rows of this fund (empty: every fund) and,
    // when a fund of quotas is chosen too, only the rows entered under it.
    QString funCGC;
    QString cnpjfiqe;
    // The FIE funds' register keeps its rows in BensAtivosFIE; when a fund
    // of quotas list is loaded and none is chosen, it lists the fund's rows
    // entered without one.
    QString tabela = QStringLiteral("BensVinculados");
    bool semCotasSoSemFiqe = false;
};

// The two tables of positions; any other name is refused.
bool TabelaDePosicoes(const QString &tabela);

// The page's statement: the BensVinculados columns, the kind's bemNome and
// bemIndicador (kinds in force in the month), acNomeFantasia for shares,
// imoRGI and imoEndereco for real estate, ordered by bemCodigo. Parameters:
// entCodigo, mrfMesAno, Operacao, Situacao, Indicador1, Indicador2, funCGC.
QString SqlFatia(const Fatia &f);
// Gives the dataset the statement, its write table and key, the display of
// the issuer's CNPJ (calculated field bmvCGCEmitenteFmt) and opens it.
void AbreFatia(db::Query &q, const Fatia &f, const QString &empresa, const QDate &mes);

// Next number of a new row of the company and month: the highest bmvID of
// every register plus 1. ProximoBmvID gives 1 in an empty month (bonds and
// other applications), ProximoBmvIDAcoes 0 (shares and real estate).
// The FIE funds' positions are numbered apart, in their own table.
int ProximoBmvID(db::Connection &c, const QString &empresa, const QDate &mes,
                 const QString &tabela = QStringLiteral("BensVinculados"));
int ProximoBmvIDAcoes(db::Connection &c, const QString &empresa, const QDate &mes,
                      const QString &tabela = QStringLiteral("BensVinculados"));

// Quantity times unit price in cents, rounded half to even.
double Avaliacao(double quantidade, double unitario);

// Deletes one position of the company and month.
void ExcluiBem(db::Connection &c, const QString &empresa, const QDate &mes, int bmvID,
               const QString &tabela = QStringLiteral("BensVinculados"));

// ---------------------------------------------------------------------------
// Look-up lists of the dialogs
// ---------------------------------------------------------------------------
struct Grupo {
    QString codigo;
    QString nome;
};
struct TipoBem {
    QString codigo;
    QString nome;
    bool fundo = false;
};
struct Acao {
    QString codigo;
    QString nome;
    QString papel;
};
struct TipoCodigo {
    int id = 0;
    QString descricao;
};

// Before this month the linked registers choose between groups 2 and 3;
// from it on only group 0 is offered.
QDate InicioGrupoUnico();
// The groups offered for a class: groups 2 and 3 before InicioGrupoUnico()
// when `porEra`, else group 0 alone.
QList<Grupo> Grupos(db::Connection &c, Classe classe, const QDate &mes, bool porEra);
// The kinds of a class in a group in force in the month, by code; an empty
// group gives the kinds of every group, each once.
QList<TipoBem> TiposDoGrupo(db::Connection &c, Classe classe, const QString &grupo, const QDate &mes);
// The shares in force in the month (a share ending in the month is not), by name.
QList<Acao> AcoesVigentes(db::Connection &c, const QDate &mes);
// Negotiation types without those given, by id; marking types without 3.
QList<TipoCodigo> TiposNegociacao(db::Connection &c, const QList<int> &fora);
QList<TipoCodigo> TiposMarcacao(db::Connection &c);
// Whether the kind is held as fund quotas (by code alone).
bool EhFundo(db::Connection &c, const QString &bemCodigo);
// Whether the kind is one of the class in force in the month.
bool TipoVigente(db::Connection &c, Classe classe, const QString &bemCodigo, const QDate &mes);

// ---------------------------------------------------------------------------
// Checks before a position is stored
// ---------------------------------------------------------------------------
struct ErroCampo {
    QString mensagem;
    QString campo;   // the column whose control takes the focus
    bool ok() const { return mensagem.isEmpty(); }
};

// What the user gave a position dialog, as typed.
struct EntradaBem {
    QString bemCodigo;
    bool tipoConhecido = true;   // the kind is one of the class in force
    bool fundo = false;          // the kind is held as fund quotas
    QString tipoFixado;          // "PRE"/"POS" (bonds, other applications)
    QString acCodigo;            // shares
    QString cnpjFundo;           // other applications of a fund kind
    QString quantidade;          // the quantity edit's text
    QString unitario;            // the unit value edit's text (other applications)
    QDate emissao, aquisicao, vencimento;
};

// The first failing check of a position of the class, in the dialogs'
// order; an empty date is no date (never earlier than another).
ErroCampo VerificaBem(Classe classe, const EntradaBem &e);

// A number typed in the Brazilian notation ("1.234,56"); false when the text
// is no number. An empty text is 0 and true.
bool LeNumero(const QString &texto, double *valor);

} // namespace qor::ativos
