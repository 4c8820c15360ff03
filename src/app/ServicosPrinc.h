#pragma once
// The main window's services, free of widgets: the one main connection and
// the shared queries, the month literal, the identifier generator, the lists
// of quadros and fields in force, the field hints and the rules of a field,
// the reading of CONSTS and of the last selection, the company and month
// selection, and the placement of the main window.
//
// The main window owns one ServicosPrinc and publishes it through Princ() so
// that every module reaches the same connection and lists.

#include "app/MenuModel.h"
#include "framework/Selecao.h"
#include "framework/Settings.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace qor::db {
class Connection;
class Query;
}

namespace qor::app {

class IInicioUi;

inline constexpr const char *kMsgFixasAntigas =
    "Esta versão do QORZORPA requer uma versão de atualizafixas mais recente. Favor obter uma "
    "versão mais nova na página da ZORPA.";
inline constexpr const char *kMsgSemRegrasCampo =
    "Não há regras vigentes para este campo neste mês de referência.";
inline constexpr const char *kMsgCampoObrigatorio = "Campo de Preenchimento obrigatório.";
inline constexpr int kVersaoFixasMinima = 83;

// The twelve operation flags of a company's registration row, in the order
// the menu builder takes them.
using FlagsEmpresa = menu::FlagsEmpresa;

// What a selection gives the header and the menu.
struct SelecaoEmpresa {
    QString codigo;        // five characters
    QDate mes;             // first day
    QString nome;
    FlagsEmpresa flags;
    bool substituida = false;   // the asked pair did not exist; another was taken
    bool mostraTransEst = false; // the statistical transmission item
    QString trimestre;     // "yyyy/q"
    QString mesAno;        // "mm/yyyy"
};

// "mm/yyyy" of the month; the quarter text "yyyy/q" (May 2014 -> "2014/2").
QString TextoTrimestre(const QDate &mes);

// Whether the statistical transmission item is offered for the market, the
// operation flags and the month (never with DPVAT).
bool MostraTransEstatistico(int mercado, quint16 operacoes, const QDate &mes);

// Main-window placement from the stored values and the screen size.
struct Colocacao {
    int estado = 0;         // 0 normal, 1 minimised, 2 maximised
    QRect geometria;        // frame position and size
};
inline constexpr int kLarguraPadrao = 794;
inline constexpr int kAlturaPadrao = 550;
Colocacao CalculaColocacao(const settings::PosicaoJanela &p, const QSize &tela);

class ServicosPrinc {
public:
    // The services write the given selection (the program's by default).
    explicit ServicosPrinc(Selecao &sel = selecao());
    ~ServicosPrinc();
    ServicosPrinc(const ServicosPrinc &) = delete;
    ServicosPrinc &operator=(const ServicosPrinc &) = delete;

    db::Connection &dbQOR() { return *m_db; }
    // The statistical windows' second connection: same database, opened only
    // by them.
    db::Connection &dbEst() { return *m_dbEst; }
    db::Query &QryGeral() { return *m_qryGeral; }
    db::Query &sqlConsulta() { return *m_sqlConsulta; }

    // sqlConsulta closed, holding the text, with the parameters of the source
    // (value and type, by name) copied in; not opened.
    db::Query &PrepareSharedQuery(const QString &sql, db::Query *origem = nullptr);
    // max(column) + 1 over the whole table; 1 for an empty table.
    int NextId(const QString &tabela, const QString &coluna);

    // The selected month as "#mm/dd/yyyy#", rebuilt by UpdateMonthLiteral.
    QString MesReferenciaSQL;
    void UpdateMonthLiteral();

    QStringList ListaCamposEditaveis;   // "field=table" in force in the month
    QStringList ListaCamposRegras;      // upper-case fields used by V and A rules
    int VersaoTabelasFixas = 0;
    bool MostraAtualizacao = true;
    QString NomeEmpresaSelecionada;

    void LoadEditableFields();
    void LoadRuleFields();

    // Reads CONSTS: the release-notes flag and the fixed-table version; below
    // 83 the warning (start-up goes on). False when it warned.
    bool LeConsts(IInicioUi &ui);

    // The remembered company and month ("mm/yyyy"); when either is missing and
    // the database holds at most one company, that company and the latest
    // month are taken and written back. Empty texts when there is none.
    struct Lembrada {
        QString empresa;
        QString mesAno;
    };
    Lembrada LeUltimaSelecao();

    // Switches the selection to the company and month (or, when
    // that row does not exist, to the latest month of the company whose name
    // sorts first, written back to the settings). `refresh` runs between the
    // fields in force and the rule parameters (the open windows re-query
    // there). Raises EQorError when the database holds no company.
    SelecaoEmpresa SelectCompanyMonth(const QString &codigo, const QDate &mes,
                                      const std::function<void()> &refresh = {});

    // The selection's operation flags, blocked-pension flag and quadros in
    // force recomputed from the company's twelve operation flags (the market
    // and month stay): what the market menu shows follows a change of the
    // company's operations at once.
    void RecalculaOperacoes(const FlagsEmpresa &flags);

    // Hint of a data control from the field catalogue.
    struct DicaCampo {
        bool encontrado = false;
        int cmpId = 0;
        QString dica;
        int casasDecimais = -1;   // -1: not given
    };
    DicaCampo LeDicaCampo(const QString &campo, const QString &tabela, int flag);

    // The rules in force in the selected month that use the field.
    struct RegraCampo {
        QString regra;
        QString quadros;
        QString descricao;
    };
    QList<RegraCampo> RegrasDoCampo(const QString &campo, const QString &tabela);

    Selecao &selecaoAtual() { return m_selecao; }

private:
    Selecao &m_selecao;
    std::unique_ptr<db::Connection> m_db;
    std::unique_ptr<db::Connection> m_dbEst;
    std::unique_ptr<db::Query> m_qryGeral;
    std::unique_ptr<db::Query> m_sqlConsulta;
};

// The services of the running main window; nullptr before it exists.
ServicosPrinc *Princ();
void setPrinc(ServicosPrinc *s);

} // namespace qor::app
