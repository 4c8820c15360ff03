#pragma once
// Creation of a company's reference month and the copy of the previous
// month's registers, assets, funds and reinsurance contracts into it.
//
// The whole creation runs in one transaction: a failure leaves no half-made
// month behind. Every selection reads the company being created (and its
// market), never the month or company shown in the main window.

#include "app/months/Progresso.h"
#include "platform/Database.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor::meses {

// The two generations of the new-month dialog (registration data before and
// from May 2014); they copy different sets of registers.
enum class Geracao { Primeira = 1, Segunda = 2 };

// Working texts that the register copies set before each table copy.
struct FiltrosCopia {
    Geracao geracao = Geracao::Segunda;
    // Quoted operation codes ("'S'", the fund list) or a bare type number
    // ("10") for ValoresResOutros.
    QString operacoes;
    // "((cx.ramcodigo is null ...) or (cx.ramcodigo + cx.GraCodigo) in ( ... ))"
    QString ramos;
    // Contract ids separated by ",".
    QString contratos;
    // Quoted fund CNPJs separated by "," (built on every copy).
    QString fundosCnpj;
};

// The operations filter of the fund assets.
extern const QString kListaFundos;
// Asset codes that the matured-position clean-up never removes.
extern const QStringList kCodigosIsentosVencimento;

// The INSERT ... SELECT of one table copy, from the table's columns in the
// database's order. Parameters :Entidade (company), :MesAno (source month),
// :NovoMes (new month).
QString MontaCopiaTabela(const QStringList &colunas, const QString &tabela, const QString &alias,
                         const QString &tabelaRelacionada, const QString &aliasRelacionada,
                         const QDate &novoMes, const QString &colunasExcluidas,
                         const QString &tipoBem, const FiltrosCopia &filtros);

// One ticked box of a combined copy: its operations filter and asset kind.
struct ParteCopia {
    QString operacoes;
    QString tipoBem;
};

// One INSERT ... SELECT for several boxes of the same plain copy (same table
// and columns): each box's filters as MontaCopiaTabela writes them, joined
// with OR, the rows in the order of `ordem` (qualified source columns).
QString MontaCopiaCombinada(const QStringList &colunas, const QString &tabela, const QDate &novoMes,
                            const QString &colunasExcluidas, const QList<ParteCopia> &partes,
                            const FiltrosCopia &filtros, const QStringList &ordem);

// The removal of matured bond and other positions right after their copy
// (parameters :Entidade and :NovoMes).
QString MontaLimpezaVencidos(const QString &operacoes);

// One creation request, as the new-month dialog hands it over.
struct PedidoMes {
    QString entidade;     // five-digit company code
    QString nome;         // company name
    QString cnpj;         // used when there is no source month
    QDate novoMes;        // any day of the new month
    QDate mesOrigem;      // invalid when the company has no other month
    bool copiar = false;  // run the copies (the copy page was confirmed)
    Geracao geracao = Geracao::Segunda;
    // Names of the copy boxes whose copy runs ("chkCadastro", ...): checked,
    // and enabled where the box asks for it.
    QSet<QString> caixas;
};

class CriacaoMes {
public:
    explicit CriacaoMes(db::Connection &conexao, Progresso progresso = {});

    // Creates the month and runs the chosen copies in one transaction.
    // Bad input (code, month already created) raises EQorError and writes
    // nothing; any other failure rolls everything back and raises
    // qor::Exception "Não foi possível criar o novo mês." with the cause on a
    // second line; a cancel raises ECancelado.
    void CriaMes(const PedidoMes &pedido);

    // Copies the rows of one table of a company from a month to another;
    // rows written. Errors of the database pass.
    int CopiaTabela(const QString &tabela, const QString &alias, const QString &tabelaRelacionada,
                    const QString &aliasRelacionada, const QString &entidade,
                    const QDate &mesOrigem, const QDate &novoMes,
                    const QString &colunasExcluidas = QString(), const QString &tipoBem = QString());

    FiltrosCopia &filtros() { return m_filtros; }

    // The statements run so far (for the tests and the trace).
    const QStringList &comandos() const { return m_comandos; }
    // Copies that could not run in this database (shown after the creation).
    const QStringList &avisos() const { return m_avisos; }

private:
    int executa(const QString &sql, const db::ParamList &extra = {});
    db::ParamList parametros() const;
    bool caixa(const QString &nome) const { return m_pedido.caixas.contains(nome); }

    void criaLinhas();
    void copiasPrimeira();
    void copiasSegunda();
    void copiaRamosOperacao();
    void copiaRating();
    void copiaContasRepresentacao();
    void copiaApolice();
    void copiaParticipacoesAteContratos();
    void copiaAdmFundosMicrosseguro();
    void copiaCamposEntidade(const QStringList &colunas);
    void copiaFixa(const QString &tabela, const QString &colunas, const QString &condicao = QString());
    void copiaSinistrosPremiosProjetados();
    void copiaParticipacoes();
    void copiaOuvidorias();
    void copiaOperacaoResseguradoras();
    void copiaBens();
    void copiaContratosPorRamo();
    void copiaContratosPorGrupo();
    void copiaLRS();
    void copiaPlain(const QString &tabela, const QString &excluidas = QString(),
                    const QString &tipoBem = QString());
    QStringList preparaCopia(const QString &tabela, const QString &entidade);
    int copiaCombinada(const QString &tabela, const QString &excluidas, const QList<ParteCopia> &partes);
    // The clean-up that follows the copy of a box, once per statement.
    void limpaCopia(const QString &tabela, const QString &tipoBem, const QString &operacoes, const QDate &novoMes,
                    const db::ParamList &p, QSet<QString> &feitas);

    db::Connection &m_c;
    Progresso m_progresso;
    PedidoMes m_pedido;
    FiltrosCopia m_filtros;
    int m_mercado = 0;
    QStringList m_comandos;
    QStringList m_avisos;
    int m_passo = 0;
};

// The company's market: MERCADOS row whose prefix is the code's first
// character (0 when none, -1 for an empty code).
int MercadoDaEntidade(db::Connection &c, const QString &entidade);

// The source month of a new month: the company's latest earlier month, else
// its earliest later month; invalid when the company has no month.
QDate MesOrigem(db::Connection &c, const QString &entidade, const QDate &novoMes);

// True when the new month directly follows the source month (the copy page
// is offered only then).
bool MesSegueOrigem(const QDate &novoMes, const QDate &mesOrigem);

// "mm/yyyy" as typed in the new-month box (a year below 98 is read as
// 2000 + year); EQorError "Digite um mês válido." otherwise.
QDate LeMesDigitado(const QString &texto);

// The checks of a new company before it is handed to the month creation:
// code of five digits, name and CNPJ present and valid, code not yet in the
// database. Raises EQorError with the message to show; `campo` receives the
// name of the edit to focus ("txtCodigo", "txtNome", "txtCGC").
void ValidaNovaEmpresa(db::Connection *c, const QString &codigo, const QString &nome,
                       const QString &cnpj, QString *campo = nullptr);

} // namespace qor::meses
