// Quadro 1: the officers, contacts and appeal-body members a company's market
// requires, the required company data, the retained-premium breakdown, the
// regulator's process numbers, the associates of a self-regulatory entity
// and the risk-management register.

#include "platform/Connection.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <vector>

namespace qor::rules {

namespace {

using validation::detail::texto;

// ---- Required officers and contacts ---------------------------------------

enum class Fonte { Funcao, Contato };
// Selects what executaExigencia puts in Pivot when a required code is missing: the letter "A", an
// empty string, a null QVariant, the text of the first found id (empty string when none was
// found), or that same text with a null QVariant when none was found. Vazia and Nula differ: one
// is an empty QString, the other an invalid QVariant.
enum class ChaveFalta { A, Vazia, Nula, PrimeiraLinha, PrimeiraLinhaOuNula };

// One required-officer or required-contact rule. codigos and textos are parallel: textos.at(i) is
// reported when codigos.at(i) is missing, so textos must be at least as long as codigos. Codes
// within one rule must be distinct, because the found rows are counted against codigos.size().
struct Exigencia {
    int regra;
    QString prefixos;                // first characters of the company code tested
    // Funcao checks the Diretores register against funcoes; Contato checks the contatos register
    // against tiposContatos.
    Fonte fonte;
    QList<int> codigos;              // in the order the missing ones are reported
    QList<QString> textos;           // key text of each code
    // Chooses the Pivot value of every report the rule makes.
    ChaveFalta chave;
    // texto2 goes to TextoOp2 and mensagem to Mensagem, once per failing rule.
    QString texto2, mensagem;
};

const QString kDiretores = QStringLiteral("Q1 - Dados Cadastrais - Membros de Órgãos Estatutários e Contratuais ");
const QString kContatos = QStringLiteral("Q1 - Complementares - Contatos");
// Differs from kContatos only in the spacing around the hyphen. Rules 8016 and 8118 report with
// this spelling, so merging the two constants would change their report text.
const QString kContatosSemBranco = QStringLiteral("Q1 - Complementares- Contatos");
const QString kAtendimentoQor = QStringLiteral("CONTATO NECESSÁRIO: ATENDIMENTO QOR");
const QString kPessoalContatos = QStringLiteral("Q1 - Pessoal - Contatos");

// The table is a function-local static, built on the first call and returned by reference
// afterwards. f5 and f7 are rebuilt on every call but are read only while that first
// initialisation runs.
const std::vector<Exigencia> &exigencias()
{
    // f5 and f7 are shared by rules 8015 and 8121, whose codes 5 and 7 name the same two officers.
    const QString f5 = QStringLiteral("(Diretor da Lei 9.613/98 (Circ.234/2003, 445/2012))");
    const QString f7 = QStringLiteral("(Diretor de Controles Internos (Circ. 249/2004))");
    // Each row reads: rule, company-code prefixes, source, codes, key texts, pivot kind, TextoOp2,
    // Mensagem. For example, 8015 applies to companies whose code starts with 0, 1, 2 or 3 and
    // requires functions 2, 3, 4, 5 and 7.
    static const std::vector<Exigencia> t = {
        {8015, QStringLiteral("0123"), Fonte::Funcao, {2, 3, 4, 5, 7},
         {QStringLiteral("Diretor Relações com a ZORPA (CIRC. 234/2003))"),
          QStringLiteral("(Diretor Administrativo – financeiro (Circ. 234/2003))"),
          QStringLiteral("(Diretor Técnico (Circ.234/2003 e Res.135/2005))"), f5, f7},
         ChaveFalta::A, QStringLiteral("A empresa deve possuir pelo menos um Diretor de cada tipo"), kDiretores},
        {8121, QStringLiteral("6"), Fonte::Funcao, {23, 24, 25, 5, 7},
         {QStringLiteral("(Diretor Administrativo (Resolução 233/2011))"),
          QStringLiteral("(Diretor de Fiscalização (Resolução 233/2011))"),
          QStringLiteral("(Diretor Julgamento (Resolução 233/2011))"), f5, f7},
         ChaveFalta::A,
         QStringLiteral("A empresa deve possuir Diretor Administrativo (Resolução 233/2011), Diretor de Fiscalização "
                        "(Resolução 233/2011), Diretor Julgamento (Resolução 233/2011), Diretor da Lei 9.613/98 "
                        "(Circ.234/2003, 445/2012) e Diretor de Controles Internos (Circ. 249/2004)"),
         kDiretores},
        {8021, QStringLiteral("7"), Fonte::Funcao, {4},
         {QStringLiteral("CONTATO NECESSÁRIO: Diretor Técnico (Circ.234/2003 e Res.135/2005)")}, ChaveFalta::Nula,
         QStringLiteral("Corretores de Resseguro devem possuir um Diretor Técnico (Circ.234/2003 e Res.135/2005)"),
         kDiretores},
        {8016, QStringLiteral("012"), Fonte::Contato, {1, 3},
         {QStringLiteral("(Para NOME ATENDIMENTO QOR)"), QStringLiteral("(Para NOME ATENDIMENTO TALOV)")}, ChaveFalta::A,
         QStringLiteral("A empresa deve possuir pelo menos um Atendimento de cada Tipo"), kContatosSemBranco},
        {8017, QStringLiteral("4"), Fonte::Contato, {1, 14}, {kAtendimentoQor, QStringLiteral("CONTATO NECESSÁRIO: PROCURADOR")},
         ChaveFalta::PrimeiraLinha, QStringLiteral("Resseguradoras Admitidas devem possuir um Atendimento QOR"), kContatos},
        {8018, QStringLiteral("3"), Fonte::Contato, {1}, {kAtendimentoQor}, ChaveFalta::Vazia,
         QStringLiteral("Resseguradoras Locais devem possuir um Atendimento QOR"), kContatos},
        {8019, QStringLiteral("7"), Fonte::Contato, {1}, {kAtendimentoQor}, ChaveFalta::Nula,
         QStringLiteral("Corretores de Resseguro devem possuir um Atendimento QOR"), kContatos},
        {8118, QStringLiteral("6"), Fonte::Contato, {1}, {QStringLiteral("(Para NOME ATENDIMENTO QOR)")}, ChaveFalta::A,
         QStringLiteral("A empresa deve possuir um Atendimento QOR"), kContatosSemBranco},
        // The earlier versions, with the officers registered as contacts.
        {5562, QStringLiteral("0123"), Fonte::Contato, {4, 5, 6, 7, 8},
         {QStringLiteral("(Para CONTATO DIRETOR RESPONSÁVEL PELO CUMPRIMENTO DA LEI 9.613/98)"),
          QStringLiteral("(Para CONTATO DIRETOR RESPONSÁVEL POR RELAÇÕES COM A ZORPA)"),
          QStringLiteral("(Para CONTATO DIRETOR DESIGNADO COMO RESPONSÁVEL ADMINISTRATIVO-FINANCEIRO)"),
          QStringLiteral("(Para CONTATO DIRETOR DESIGNADO COMO RESPONSÁVEL TÉCNICO)"),
          QStringLiteral("(Para CONTATO DIRETOR RESPONSÁVEL PELOS CONTROLES INTERNOS)")},
         ChaveFalta::A, QStringLiteral("A empresa deve possuir pelo menos um Diretor de cada tipo"), kPessoalContatos},
        {5564, QStringLiteral("012"), Fonte::Contato, {1, 3},
         {QStringLiteral("(Para NOME ATENDIMENTO QOR)"), QStringLiteral("(Para NOME ATENDIMENTO KREMB)")}, ChaveFalta::A,
         QStringLiteral("A empresa deve possuir pelo menos um Atendimento de cada Tipo"), kPessoalContatos},
        {6718, QStringLiteral("4"), Fonte::Contato, {1, 14}, {kAtendimentoQor, QStringLiteral("CONTATO NECESSÁRIO: PROCURADOR")},
         ChaveFalta::PrimeiraLinha, QStringLiteral("Resseguradoras Admitidas devem possuir um Atendimento QOR e um Procurador"),
         kPessoalContatos},
        {6719, QStringLiteral("3"), Fonte::Contato, {1}, {kAtendimentoQor}, ChaveFalta::Vazia,
         QStringLiteral("Resseguradoras Locais devem possuir um Atendimento QOR"), kPessoalContatos},
        {6720, QStringLiteral("7"), Fonte::Contato, {1, 7},
         {kAtendimentoQor, QStringLiteral("CONTATO NECESSÁRIO: DIRETOR RESPONSÁVEL TÉCNICO")}, ChaveFalta::PrimeiraLinhaOuNula,
         QStringLiteral("Corretores de Resseguro devem possuir um Atendimento QOR e um Diretor Responsável Técnico"),
         kPessoalContatos},
    };
    return t;
}

// Given "0123", a company whose prefix is '2' passes and one whose prefix is '7' does not. A null
// prefix never passes.
bool prefixoEm(const TForm1 &f, const QString &prefixos)
{
    const QChar p = PrefixoEmpresa(f);
    // The null test comes first, so a company with no prefix is excluded before contains is
    // called.
    return !p.isNull() && prefixos.contains(p);
}

// Runs one Exigencia. It queries which listed codes are present and in force for the month. When
// any are missing, it fills the shared report fields once and then calls Reporta for each missing
// code, in codigos order.
void executaExigencia(TForm1 &f, const Exigencia &r)
{
    // Companies outside the rule's prefixes get no query and no report.
    if (!prefixoEm(f, r.prefixos))
        return;
    // A function or contact type counts while in force: begun by the month
    // and ending after it (a register row without an end is open).
    const QString sql = r.fonte == Fonte::Funcao
        ? QStringLiteral("SELECT DISTINCT D.funcid AS ID FROM Diretores D, funcoes F WHERE D.funcid = F.funcid "
                         "AND D.entCodigo = :ENTCODIGO AND D.mrfMesAno = :MES AND D.funcid IN (%1) "
                         "AND F.funciniciovigencia <= :MES AND (F.funcfimvigencia > :MES OR F.funcfimvigencia IS NULL)")
        : QStringLiteral("SELECT DISTINCT C.tpcID AS ID FROM contatos C, tiposContatos T WHERE C.tpcID = T.tpcID "
                         "AND C.entCodigo = :ENTCODIGO AND C.mrfmesano = :MES AND C.tpcID IN (%1) "
                         "AND T.tpcInicioVigencia <= :MES AND (T.tpcFimVigencia > :MES OR T.tpcFimVigencia IS NULL)");
    // %1 becomes the ListaIds text of the rule's codes, so the query returns at most one row per
    // listed code that is found.
    const db::Rows linhas = Consulta(f, sql.arg(ListaIds(r.codigos)));
    // DISTINCT and the IN list bound the rows to the listed codes. A count equal to the list size
    // therefore means every code is present, and nothing is reported.
    if (linhas.count() == r.codigos.size())
        return;
    // The found ids, used below to skip the codes that are present.
    QList<int> achados;
    for (const auto &l : linhas.rows)
        achados << int(NumeroOuZero(l.at(0)));
    // These fields stay the same for every report of this rule. Only TextoPivot changes inside the
    // loop.
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp2 = r.texto2;
    v.Mensagem = r.mensagem;
    v.TextoOperador = QString();
    switch (r.chave) {
    case ChaveFalta::A: v.Pivot = QStringLiteral("A"); break;
    case ChaveFalta::Vazia: v.Pivot = QString(); break;
    case ChaveFalta::Nula: v.Pivot = QVariant(); break;
    // Example: rule 8017 where only the proxy (code 14) is registered. The single row gives Pivot
    // "14", and one report follows for the missing code 1, with the Atendimento QOR text.
    case ChaveFalta::PrimeiraLinha: v.Pivot = linhas.isEmpty() ? QString() : texto(linhas.value(0, 0)); break;
    case ChaveFalta::PrimeiraLinhaOuNula: v.Pivot = linhas.isEmpty() ? QVariant() : QVariant(texto(linhas.value(0, 0))); break;
    }
    // Example: rule 8015 with functions 2 and 4 found. Three reports follow, for 3, 5 and 7, in
    // that order, each with its own key text.
    for (int i = 0; i < r.codigos.size(); ++i) {
        if (achados.contains(r.codigos.at(i)))
            continue;
        v.TextoPivot = r.textos.at(i);
        Reporta(f);
    }
}

// Applies to every company, with no prefix test. It reports once when the month has no appeal-body
// member marked as the consumers' representative.
void regra8120(TForm1 &f)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT COUNT(*) FROM InstanciaRecursal WHERE entCodigo = :ENTCODIGO "
                                                  "AND mrfMesAno = :MES AND ItrRepresentante = True"));
    // The single row holds the COUNT(*). Any non-zero count satisfies the rule.
    if (NumeroOuZero(r.value(0, 0)) != 0)
        return;
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp2 = QStringLiteral("Não foi cadastrado nenhum Representante dos Consumidores no Q1 - Instância Recursal");
    v.TextoOperador = QString();
    v.Mensagem = QStringLiteral("Representante dos Consumidores");
    v.Pivot = QStringLiteral("A");
    v.TextoPivot = QStringLiteral("A Empresa deve possui pelo menos um Representante dos Consumidores");
    Reporta(f);
}

// ---- Company data ---------------------------------------------------------

void reportaCadastro(TForm1 &f, const QString &item, const QString &texto2 = QStringLiteral("Campo obrigatório não preenchido."))
{
    validation::TVariaveis &v = f.Variaveis;
    v.Mensagem = item;
    v.TextoOp2 = texto2;
    v.TextoOperador = QStringLiteral(" ");
    v.TextoPivot = QStringLiteral("Em Dados Cadastrais");
    Reporta(f);
}

// Shared by rules 8030, 8130 and 6562. auditor decides whether the auditor and its register number
// are required. atuarioPorMercado decides whether market 5 is exempt from the actuary items.
void dadosObrigatorios(TForm1 &f, bool auditor, bool atuarioPorMercado = true)
{
    // Companies whose code starts with 7 or 4 are exempt from all items.
    if (prefixoEm(f, QStringLiteral("74")))
        return;
    const db::Rows r = Consulta(f, QStringLiteral("SELECT pdeValorCapitalSocialAprov, pesIDContador, pesIDAtuario, pesIDAuditor, "
                                                  "pdeNumRegContador, pdeNumRegAtuario, pdeNumRegAudiInde FROM Entidades "
                                                  "WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES"));
    // With no Entidades row, nulo treats every column as missing. vazio also trims, so a register
    // number made only of spaces counts as missing.
    auto nulo = [&](int c) { return r.isEmpty() || r.value(0, c).isNull(); };
    auto vazio = [&](int c) { return texto(r.value(0, c)).trimmed().isEmpty(); };
    // Self-regulatory entities have no actuary, except in the earliest version.
    const bool atuario = !atuarioPorMercado || f.Mercado() != 5;
    // Items are reported in this order. Each missing item produces one report with the default
    // "not filled" text.
    const struct {
        const char *item;
        bool falta;
    } itens[] = {
        {"Valor Capital Social (em aprovação)", nulo(0)},
        {"Contador", nulo(1)},
        {"Atuário", atuario && nulo(2)},
        {"Auditor", auditor && nulo(3)},
        {"Nº Registro Contador", vazio(4)},
        {"Nº Registro Atuário", atuario && vazio(5)},
        {"Nº Registro Auditor", auditor && vazio(6)},
    };
    for (const auto &i : itens)
        if (i.falta)
            reportaCadastro(f, QString::fromUtf8(i.item));
}

// Applies only to companies whose code starts with 3 or 4. A missing row or a null e-mail is
// reported; a non-null empty value is not.
void regra8132(TForm1 &f)
{
    if (!prefixoEm(f, QStringLiteral("34")))
        return;
    const db::Rows r = Consulta(f, QStringLiteral("SELECT entemailresolucao24111 FROM Entidades WHERE entCodigo = :ENTCODIGO "
                                                  "AND mrfMesAno = :MES"));
    if (r.isEmpty() || r.value(0, 0).isNull())
        reportaCadastro(f, QStringLiteral("Valor do campo E-Mail Res 241/11"));
}

// The breakdown option of retained premiums is asked once the month has
// retained premiums; the two versions name the page where it is marked.
void aberturaRetidos(TForm1 &f, const QString &pagina)
{
    // The LEFT JOIN from CONSTS keeps a result row even when the company has no Entidades row. The
    // option columns then come back null, while RETIDOS still counts the month's retained-premium
    // rows.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT entAbRamo, entAbRegiao, (SELECT COUNT(*) FROM PremiosSinistrosRetidos WHERE ENTCODIGO = "
                          ":ENTCODIGO AND MRFMESANO = :MES) AS RETIDOS FROM CONSTS LEFT JOIN Entidades ON "
                          "(Entidades.entCodigo = :ENTCODIGO AND Entidades.mrfMesAno = :MES)"));
    // Either option being marked is enough: a branch or a region breakdown satisfies the rule.
    const bool marcado = !texto(r.value(0, 0)).isEmpty() || !texto(r.value(0, 1)).isEmpty();
    // Reports only when neither option is marked and the month holds at least one retained-premium
    // row.
    if (marcado || NumeroOuZero(r.value(0, 2)) == 0)
        return;
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp2 = QStringLiteral("Campo de preenchimento obrigatório");
    v.TextoOperador = QStringLiteral("N");
    v.Mensagem = QStringLiteral("Prêmios Sinistros Retidos - Abertura Por Ramo e Região.");
    v.Pivot = QStringLiteral(" ");
    v.TextoPivot = QStringLiteral("Não foi marcado no Quadro 1 - Dados Cadastrais - ") + pagina
        + QStringLiteral(" no campo \"Prêmios Sinistros Retidos - Abertura Por\" as opções Ramo e Região.");
    Reporta(f);
}

// ---- Process numbers ------------------------------------------------------

// Every process number of the rows (first column) that the regulator's
// process database does not hold; rows without a number are not looked up.
void processosInexistentes(TForm1 &f, const db::Rows &r,
                           const std::function<void(const QString &numero, const QList<QVariant> &linha)> &relata)
{
    for (const auto &l : r.rows) {
        // A null number is skipped, so blank process fields are left to the rules that require
        // them.
        if (l.at(0).isNull())
            continue;
        const QString numero = texto(l.at(0));
        // The whole row is passed along, so a caller can report other columns, as regra8023 does
        // with the person's name.
        if (!ProcessoExiste(f, numero))
            relata(numero, l);
    }
}

// Checks the process number of every officer registered for the company, in dirSeq order. The LEFT
// JOIN to Pessoas keeps officers whose person row is missing, and their name column is then null.
void regra8023(TForm1 &f)
{
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT D.DIRPROCESSO, P.PESRAZAOSOCIAL FROM Diretores D LEFT JOIN Pessoas P ON "
                          "(P.ENTCODIGO = D.ENTCODIGO AND P.PESID = D.PESID AND P.ENTCODIGO = :ENTCODIGO AND P.MRFMESANO = :MES) "
                          "WHERE D.ENTCODIGOQOR = :ENTCODIGO AND D.mrfmesano = :MES ORDER BY D.dirSeq"));
    // The lambda captures f by reference and is called only while processosInexistentes runs. It
    // fills every report field itself, including both operand texts and values.
    processosInexistentes(f, r, [&f](const QString &numero, const QList<QVariant> &l) {
        const QString t = QStringLiteral("Q1 - Dados Cadastrais - Membros de Órgãos Est. e Contratuais ");
        validation::TVariaveis &v = f.Variaveis;
        v.TextoOp1 = t;
        v.ValorOp1 = QStringLiteral("0");
        v.TextoOperador = QStringLiteral(" ");
        v.TextoOp2 = QStringLiteral("Número de Processo ZORPA inexistente");
        v.ValorOp2 = QStringLiteral("0");
        v.Mensagem = t;
        v.Pivot = numero;
        // l.at(1) is the person's company name from the join, shown after the process number.
        v.TextoPivot = QStringLiteral("(Para Número do Processo: ") + numero + QStringLiteral(" - ") + texto(l.at(1))
            + QStringLiteral(" )");
        Reporta(f);
    });
}

// ---- Associates of a self-regulatory entity -------------------------------

void associados(TForm1 &f, const QString &condicao, const QString &nome, const QString &texto2, const QString &mensagem)
{
    validation::TVariaveis &v = f.Variaveis;
    v.TextoOp2 = texto2;
    v.Mensagem = mensagem;
    v.TextoOperador = QString();
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT A.assCodZORPA, P.pesCPFCGC, %1 AS NOME FROM (Associados A LEFT JOIN Pessoas P ON "
                          "(P.pesID = A.PESID AND P.entCodigo = A.entCodigo AND P.mrfMesAno = A.mrfmesano)) "
                          "LEFT JOIN RessegZorpa RS ON RS.rssID = A.rssid "
                          "WHERE A.entCodigo = :ENTCODIGO AND A.mrfmesano = :MES AND %2 ORDER BY A.AssID")
               .arg(nome, condicao));
    for (const auto &l : r.rows) {
        v.Pivot = QStringLiteral("A");
        v.TextoPivot = QStringLiteral("Para Código ZORPA: ") + texto(l.at(0)) + QStringLiteral(",CNPJ/CPF: ") + texto(l.at(1))
            + QStringLiteral(" e para Razão Social: ") + texto(l.at(2));
        Reporta(f);
    }
}

const QString kAssociadosCodigo = QStringLiteral("Q1 - Dados Cadastrais - Associados - Código ZORPA ou CNPJ/CPF");

void regra8122(TForm1 &f)
{
    // Selects type-1 associates that have no broker with the same CPF/CNPJ and code whose
    // corSituacao is 'A' or 'S'.
    associados(f,
               QStringLiteral("A.tpaid = 1 AND NOT EXISTS (SELECT * FROM CORRETORES C WHERE C.corcpfcnpj = P.pesCPFCGC "
                              "AND C.corcodigo = A.assCodZORPA AND C.corSituacao IN ('A', 'S'))"),
               QStringLiteral("P.PesRazaoSocial"),
               QStringLiteral("A empresa deve informar um CNPJ/CPF e um Código ZORPA válido para o Associado do Tipo Corretor de "
                              "Seguros."),
               kAssociadosCodigo);
}

void regra8123(TForm1 &f)
{
    // For type-4 associates, the code must be the broker code, a slash and the agent sequence:
    // broker 123 with sequence 2 gives "123/2". The agent's situation must also equal its
    // broker's. CStr and & tie this filter to an engine that supports them.
    associados(f,
               QStringLiteral("A.tpaid = 4 AND NOT EXISTS (SELECT * FROM prepostos PRE, CORRETORES C WHERE PRE.corID = C.corID "
                              "AND PRE.preCPFCNPJ = P.pesCPFCGC AND A.assCodZORPA = (CStr(C.corcodigo) & '/' & CStr(PRE.preSeq)) "
                              "AND C.corSituacao IN ('A', 'S') AND PRE.preSituacao = C.corSituacao)"),
               QStringLiteral("P.PesRazaoSocial"),
               QStringLiteral("A empresa deve informar um CNPJ/CPF, um Código ZORPA válido e sua situação deve ser igual ao "
                              "corretor na qual está vinculado para o Associado do Tipo Preposto."),
               kAssociadosCodigo);
}

void regra8124(TForm1 &f)
{
    // Selects associates whose CPF/CNPJ is also registered by another entity in the same month.
    // The name falls back to the RessegZorpa name when there is no person name.
    associados(f,
               QStringLiteral("A.asscpfcnpj IN (SELECT A2.asscpfcnpj FROM Associados A2 WHERE A2.mrfmesano = :MES "
                              "AND A2.entCodigo <> :ENTCODIGO)"),
               QStringLiteral("IIF(P.PesRazaoSocial IS NULL, RS.rssNome, P.PesRazaoSocial)"),
               QStringLiteral("Este associado já foi cadastrado por outra autorreguladora neste mês de referência"),
               QStringLiteral("Q1 - Dados Cadastrais - Associados - CNPJ/CPF"));
}

// ---- Risk-management register ---------------------------------------------

struct Gestor {
    // existe stays false when the register has no row for the month. Otherwise the fields come
    // from the lowest gerId row only.
    bool existe = false;
    QVariant empresa, processo, gestor;
};

Gestor gestor(TForm1 &f)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT pesIdEmpresa, gerProcesso, pesidgestor FROM GestorRiscos WHERE "
                                                  "entCodigo = :ENTCODIGO AND mrfMesAno = :MES ORDER BY gerId"));
    // The returned Gestor keeps default, null QVariants when there is no row.
    Gestor g;
    if (r.isEmpty())
        return g;
    g.existe = true;
    g.empresa = r.value(0, 0);
    g.processo = r.value(0, 1);
    g.gestor = r.value(0, 2);
    return g;
}

// The first register row whose company is in the person register with a
// country: the company id, the process number and the country.
struct EmpresaGestora {
    bool existe = false;
    QVariant empresa, processo;
    int pais = 0;
};

// The INNER JOINs drop register rows whose company has no person row, or whose person's country
// has no Paises row. If every row is dropped, existe stays false.
EmpresaGestora empresaGestora(TForm1 &f)
{
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT G.pesIdEmpresa, G.gerProcesso, P.paisID FROM (GestorRiscos G INNER JOIN Pessoas P ON "
                          "(P.pesID = G.pesIdEmpresa AND P.entCodigo = G.entCodigo AND P.mrfMesAno = G.mrfMesAno)) "
                          "INNER JOIN Paises PA ON (PA.paisID = P.paisID AND PA.entCodigo = P.entCodigo AND PA.mrfMesAno = "
                          "P.mrfMesAno) WHERE P.entCodigo = :ENTCODIGO AND P.mrfMesAno = :MES ORDER BY G.gerId"));
    EmpresaGestora e;
    if (r.isEmpty())
        return e;
    e.existe = true;
    e.empresa = r.value(0, 0);
    e.processo = r.value(0, 1);
    // A null country gives 0, which never equals 29.
    e.pais = int(NumeroOuZero(r.value(0, 2)));
    return e;
}

const QString kNumeroProcesso = QStringLiteral("Q1 - Campo Número do Processo");

// When the first register row has neither a company nor a process number, the missing process
// number is reported and the foreign-company test is skipped.
void regra8304(TForm1 &f)
{
    const Gestor g = gestor(f);
    if (g.empresa.isNull() && texto(g.processo).trimmed().isEmpty()) {
        reportaCadastro(f, kNumeroProcesso);
        return;
    }
    const EmpresaGestora e = empresaGestora(f);
    // 29 is the country regra7124 treats as Brazilian. A company from any other country must have
    // a process number. This report's text has no final full stop.
    if (e.existe && e.pais != 29 && texto(e.processo).trimmed().isEmpty())
        reportaCadastro(f, kNumeroProcesso, QStringLiteral("Campo obrigatório não preenchido"));
}

// Reports when a process number is present on a company whose id is non-null but numeric 0: that
// case requires the field to be blank.
void regra8305(TForm1 &f)
{
    const EmpresaGestora e = empresaGestora(f);
    if (e.existe && !texto(e.processo).trimmed().isEmpty() && !e.empresa.isNull() && NumeroOuZero(e.empresa) == 0)
        reportaCadastro(f, kNumeroProcesso, QStringLiteral("Campo deve obrigatoriamente estar em branco."));
}

// A company without a risk manager is reported against tab 2.
void regra8306(TForm1 &f)
{
    const Gestor g = gestor(f);
    if (g.existe && !g.empresa.isNull() && g.gestor.isNull())
        reportaCadastro(f, QStringLiteral("Q1 - Aba2 Gestor de Riscos"));
}

// A risk manager without a company is reported against tab 1.
void regra8307(TForm1 &f)
{
    const Gestor g = gestor(f);
    if (g.existe && g.empresa.isNull() && !g.gestor.isNull())
        reportaCadastro(f, QStringLiteral("Q1 - Aba1 Gestor de Riscos"));
}

void regra8308(TForm1 &f)
{
    // Companies prefixed '3' may have a foreign company. A null prefix never equals '3', so such
    // companies are still checked.
    if (PrefixoEmpresa(f) == QLatin1Char('3'))
        return;
    const EmpresaGestora e = empresaGestora(f);
    if (e.existe && e.pais != 29)
        reportaCadastro(f, QStringLiteral("Q1 - Campo Empresa"), QStringLiteral("Não é permitida empresa estrangeira."));
}

// Unlike gestor, this rule checks every register row, not just the first.
void regra8309(TForm1 &f)
{
    // The register keeps the company in entCodigo.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT gerProcesso FROM GestorRiscos WHERE entCodigo = :ENTCODIGO AND "
                                                  "mrfMesAno = :MES ORDER BY gerId"));
    // The row itself is not needed: only the number is reported.
    processosInexistentes(f, r, [&f](const QString &numero, const QList<QVariant> &) {
        validation::TVariaveis &v = f.Variaveis;
        v.TextoOperador = QString();
        v.TextoOp2 = QStringLiteral("Número de Processo ZORPA inexistente");
        v.Mensagem = QStringLiteral("Q1 -Dados Cadastrais - Gestor de Riscos ");
        v.Pivot = numero;
        v.TextoPivot = QStringLiteral("(Para Número do Processo: ") + numero;
        Reporta(f);
    });
}

// ---- Rating, ombudsman process numbers, catalogue keys ---------------------

// The company's best rating band must be at least 3.
void regra6557(TForm1 &f)
{
    // Ordering by ratFaixa descending puts the best band first, and only that row is compared.
    // Example: bands 2 and 4 give 4, which is at least 3, so nothing is reported.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT rt.ratFaixa, rt.ratDescricao FROM RatingRessegAdmitidas rra, TiposRating rt "
                                                  "WHERE rt.ratID = rra.RRARATING AND rra.entCodigo = :ENTCODIGO AND "
                                                  "rra.mrfMesAno = :MES ORDER BY rt.ratFaixa DESC"));
    // Only the value in the first row decides; any further rows are ignored.
    if (ComparaValor(r.value(0, 0), Comparacao::MaiorIgual, 3))
        return;
    validation::TVariaveis &v = f.Variaveis;
    v.Mensagem = QStringLiteral("Rating.");
    v.TextoOp2 = QStringLiteral("Empresa está abaixo da classificação de rating.");
    v.TextoOperador = QStringLiteral("<");
    v.TextoPivot = QStringLiteral("O Rating ") + texto(r.value(0, 1)).trimmed()
        + QStringLiteral(" informado no cadastro básico está abaixo de AA-, Aa3 ou A+.");
    v.Pivot = QString();
    Reporta(f);
}

// 99999.999999/9999-99: twenty characters, the separators in their places,
// and nothing but digits and separators.
bool formatoProcesso(const QString &numero)
{
    // Example: "12345.123456/1234-12" has twenty characters, with '.' at index 5, '/' at 12 and
    // '-' at 17. A number missing any separator fails here.
    if (numero.size() != 20 || numero.at(5) != QLatin1Char('.') || numero.at(12) != QLatin1Char('/')
        || numero.at(17) != QLatin1Char('-'))
        return false;
    // Every character must be a digit or one of the three separators.
    return std::all_of(numero.begin(), numero.end(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/');
    });
}

// Checks the format of each distinct process number linked to the month's ombudsman rows, in prcID
// order. The Pivot is the process id.
void regra5778(TForm1 &f)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT DISTINCT ps.prcNumProcesso, ps.prcID FROM ouvidorias o, processosZorpa ps "
                                                  "WHERE ps.entcodigo = o.entCodigo AND ps.mrfmesano = o.MRFMESANO AND "
                                                  "ps.prcID = o.prcID AND o.entCodigo = :ENTCODIGO AND o.MRFMESANO = :MES "
                                                  "ORDER BY ps.prcID"));
    for (const auto &l : r.rows) {
        // Surrounding spaces are trimmed before the check, so padding alone does not fail the
        // format.
        if (formatoProcesso(texto(l.at(0)).trimmed()))
            continue;
        validation::TVariaveis &v = f.Variaveis;
        v.Mensagem = QStringLiteral("Ouvidoria - Número do Processo ZORPA ");
        v.TextoOp2 = QStringLiteral("Formato do campo inválido.\rDeveria ser 99999.999999/9999-99");
        v.TextoOperador = QString();
        v.Pivot = texto(l.at(1));
        v.TextoPivot = QStringLiteral("(Para Processo Nº ") + texto(l.at(0)) + QLatin1Char(')');
        Reporta(f);
    }
}

// Applies the same process-existence check as regra8023. Here Mensagem names the administrators,
// and the person's name is not shown.
void regra5987(TForm1 &f)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT dirprocesso FROM Diretores WHERE ENTCODIGOQOR = :ENTCODIGO AND "
                                                  "mrfMesAno = :MES ORDER BY dirSeq"));
    processosInexistentes(f, r, [&f](const QString &numero, const QList<QVariant> &) {
        validation::TVariaveis &v = f.Variaveis;
        v.Mensagem = QStringLiteral("Q1 -Dados Cadastrais - Administradores ");
        v.TextoOp2 = QStringLiteral("Número de Processo ZORPA inexistente");
        v.TextoOperador = QString();
        v.Pivot = numero;
        v.TextoPivot = QStringLiteral("(Para Número do Processo: ") + numero;
        Reporta(f);
    });
}

// Every key column of the field catalogue is a primary-key column of the
// database. Names are compared without regard to case: the engines keep
// them in their own letter case. Views ("V_" names) have no keys.
void regra5989(TForm1 &f)
{
    // Queries the connection directly, with no company or month parameters, because the catalogue
    // and the schema are common to every company.
    const db::Rows r = f.Conexao().select(QStringLiteral(
        "SELECT bc.tabNome, bc.cmpNome FROM bib_Tabelas bt, bib_DefCampos bc WHERE bt.tabNome = bc.tabNome AND "
        "bt.tabFixa = false AND LEFT(bc.tabNome, 2) <> 'V_' AND bc.CmpChave = '-1' ORDER BY bc.tabNome, bc.cmpNome"));
    // Maps each upper-cased table name to its upper-cased primary-key columns, so primaryKey is
    // asked once per table however many key columns the catalogue lists for it.
    QHash<QString, QStringList> chaves;
    for (const auto &l : r.rows) {
        const QString tabela = texto(l.at(0));
        const QString chave = tabela.toUpper();
        if (!chaves.contains(chave)) {
            QStringList colunas;
            for (const QString &c : f.Conexao().primaryKey(tabela))
                colunas << c.toUpper();
            chaves.insert(chave, colunas);
        }
        // One report per catalogue key column absent from the primary key. Example: a catalogue
        // with keys A and B and a primary key of only A gives one report, for B.
        if (chaves.value(chave).contains(texto(l.at(1)).toUpper()))
            continue;
        validation::TVariaveis &v = f.Variaveis;
        v.Mensagem = QStringLiteral("Indíce não encontrado.");
        v.TextoOp2 = QStringLiteral("Número de Chaves Primárias incorretas.");
        v.TextoOperador = QString();
        v.TextoPivot = QStringLiteral("A Tabela ") + tabela.toUpper() + QStringLiteral(" consta número diferente de indíces.");
        v.Pivot = QString();
        Reporta(f);
    }
}

// ---- The person register ----------------------------------------------------

// The required columns of every person of the month but the company itself.
void regra7124(TForm1 &f)
{
    // The positions matter: index 1 is the name shown, 2 the nature and 9 the country. Reordering
    // the list breaks those reads below.
    static const QStringList colunas{
        QStringLiteral("pesID"),     QStringLiteral("pesRazaoSocial"), QStringLiteral("pesNatureza"), QStringLiteral("pesCPFCGC"),
        QStringLiteral("pesNomeMae"), QStringLiteral("pesEndereco"),   QStringLiteral("pesBairro"),   QStringLiteral("pesCidade"),
        QStringLiteral("pesCEP"),    QStringLiteral("paisID"),         QStringLiteral("ufSigla"),     QStringLiteral("pesDDI"),
        QStringLiteral("pesDDD"),    QStringLiteral("pesTel"),         QStringLiteral("pesRamal"),    QStringLiteral("pesFax"),
        QStringLiteral("pesEmail"),  QStringLiteral("aecCodigo"),      QStringLiteral("pesEstEstrangeiro")};
    // Rows come in pesID order, and every column of the list is selected.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT %1 FROM Pessoas WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES "
                                                  "AND pesID <> 0 ORDER BY pesID")
                                       .arg(colunas.join(QStringLiteral(", "))));
    // Lives for one run of the rule and is handed to every TituloColuna call.
    QHash<QString, QString> titulos;
    auto titulo = [&](const QString &coluna) { return TituloColuna(f, titulos, QStringLiteral("Pessoas"), coluna); };
    for (const auto &l : r.rows) {
        const QString natureza = texto(l.at(2));
        // A null country reads as 0, so such a person is treated as non-Brazilian.
        const bool brasileira = NumeroOuZero(l.at(9)) == 29;
        for (int i = 0; i < colunas.size(); ++i) {
            // Only null columns are checked; an empty string is not reported.
            if (!l.at(i).isNull())
                continue;
            const QString coluna = colunas.at(i);
            QString t = titulo(coluna);
            // For nature J or F, a missing CPF/CNPJ is reported only for Brazilian persons, with a
            // title naming which number is blank. Any other nature keeps the catalogue title and
            // is reported whatever its country.
            if (t == QLatin1String("CPF/CNPJ")) {
                if (natureza == QLatin1String("J")) {
                    if (!brasileira)
                        continue;
                    t = QStringLiteral("CNPJ em branco(Pessoa brasileira)");
                } else if (natureza == QLatin1String("F")) {
                    if (!brasileira)
                        continue;
                    t = QStringLiteral("CPF em branco(Pessoa brasileira)");
                }
            }
            // Example: a foreign natural person missing both ufSigla and pesCPFCGC gets no report
            // for either. A legal person is never asked for the mother's name.
            if ((coluna == QLatin1String("pesNomeMae") && natureza == QLatin1String("J"))
                || (coluna == QLatin1String("pesEstEstrangeiro") && brasileira)
                || (coluna == QLatin1String("ufSigla") && !brasileira))
                continue;
            validation::TVariaveis &v = f.Variaveis;
            v.Mensagem = t;
            v.TextoOperador = QStringLiteral("N");
            v.TextoOp2 = QStringLiteral("Campo de preenchimento obrigatório");
            v.TextoPivot = QStringLiteral("Em Cadastro de Pessoas Físicas/Jurídicas \r\nPessoa: ") + texto(l.at(1))
                + QLatin1Char('.');
            Reporta(f);
        }
    }
}

} // namespace

// Adds the table-driven officer and contact rules, then every routine of this register under its
// rule number.
void RegistraCadastro()
{
    RegistraTabela(exigencias(), executaExigencia);
    RegistraRotina(8120, regra8120);
    // 8030, 8130 and 6562 run the same company-data check: with the auditor, without it, and with
    // the actuary required in every market.
    RegistraRotina(8030, [](TForm1 &f) { dadosObrigatorios(f, true); });
    RegistraRotina(8130, [](TForm1 &f) { dadosObrigatorios(f, false); });
    RegistraRotina(6562, [](TForm1 &f) { dadosObrigatorios(f, true, false); });
    RegistraRotina(6557, regra6557);
    RegistraRotina(5778, regra5778);
    RegistraRotina(5987, regra5987);
    RegistraRotina(5989, regra5989);
    RegistraRotina(7124, regra7124);
    RegistraRotina(8132, regra8132);
    // 8022 and 7071 differ only in the page their message names.
    RegistraRotina(8022, [](TForm1 &f) { aberturaRetidos(f, QStringLiteral("Complementares")); });
    RegistraRotina(7071, [](TForm1 &f) { aberturaRetidos(f, QStringLiteral("Dados Básicos")); });
    RegistraRotina(8023, regra8023);
    RegistraRotina(8122, regra8122);
    RegistraRotina(8123, regra8123);
    RegistraRotina(8124, regra8124);
    RegistraRotina(8304, regra8304);
    RegistraRotina(8305, regra8305);
    RegistraRotina(8306, regra8306);
    RegistraRotina(8307, regra8307);
    RegistraRotina(8308, regra8308);
    RegistraRotina(8309, regra8309);
}

} // namespace qor::rules
