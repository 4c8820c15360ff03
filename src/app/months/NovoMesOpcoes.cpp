/*
 * Describes the new-month option boxes of both generations and works out which of them start
 * checked and enabled. Static tables give each box its group, caption, quadro number per
 * generation and rule, plus the walk order and the groups that "mark all" touches. An
 * `EstadosCaixas` map holds each box's checked and enabled state. `Aplicador` spreads a
 * checked-state change to dependent boxes. `PreparaOpcoes` reads the company's market and pension
 * flag, then calls `AvaliaCaixas` on `EstadosIniciais`. `AvaliaCaixas` sets each box in order from
 * its rule and from whether its quadro is in force, and `CaixasEscolhidas` reads the result.
 */
#include "app/months/NovoMesOpcoes.h"

#include <QHash>

namespace qor::meses {

using db::FieldType;
using db::Param;

namespace {

// In a box's quadro pair, X marks the generation in which the box does not exist, because
// `CaixaExiste` compares against `kSemCaixa`. A quadro of 0 still counts as existing, as with
// chkDiretor, but `vig` never finds it in force.
constexpr int X = kSemCaixa;

// Layout order; a caption pair with nullptr second means the same text in both
// generations.
const QList<DefCaixa> kCaixas = {
    // Registration data
    {"chkCadastro", {"pnlEmpresas", "pnlEmpresas"}, {"&Cadastro", nullptr}, {63, 410}, RegraCaixa::Quadro, false},
    {"chkOperacoes", {"pnlEmpresas", "pnlEmpresas"}, {"&Operações", nullptr}, {64, 64}, RegraCaixa::MercadoNao6, false},
    {"chkDadosBasicos", {"pnlEmpresas", "pnlEmpresas"}, {"Dados &básicos", "Com&plementares"}, {65, 411}, RegraCaixa::Quadro, false},
    {"chkRamos", {"pnlEmpresas", "pnlEmpresas"}, {"&Ramos em que opera", nullptr}, {9, 9}, RegraCaixa::MercadoNao6, false},
    {"chkGruposOpera", {"pnlEmpresas", "pnlEmpresas"}, {"Grupos em que Opera", nullptr}, {335, 335}, RegraCaixa::Mercado3ou4, false},
    {"chkAdministradores", {"pnlEmpresas", "pnlEmpresas"}, {"&Administradores", "Membros de Órgãos Estatutários e Contratuais"}, {10, 412}, RegraCaixa::Quadro, false},
    {"chkInstancia", {nullptr, "pnlEmpresas"}, {"Instância Recursal", nullptr}, {X, 414}, RegraCaixa::ComPessoas, false},
    {"chkAssociados", {nullptr, "pnlEmpresas"}, {"Associados", nullptr}, {X, 415}, RegraCaixa::ComPessoasDesabilitada, false},
    {"chkAuditorAtuarial", {nullptr, "pnlEmpresas"}, {"Auditor Atuarial Independente", nullptr}, {X, 424}, RegraCaixa::ComPessoas, false},
    {"chkAuditorContabil", {nullptr, "pnlEmpresas"}, {"Auditor Contábil Independente", nullptr}, {X, 425}, RegraCaixa::ComPessoas, false},
    {"chkGestorRiscos", {nullptr, "pnlEmpresas"}, {"Gestor de Riscos", nullptr}, {X, 427}, RegraCaixa::ComPessoas, false},
    {"chkgestorconformidade", {nullptr, "pnlEmpresas"}, {"Gestor de Conformidade", nullptr}, {X, 434}, RegraCaixa::ComPessoas, false},
    {"chkAuditorInterno", {nullptr, "pnlEmpresas"}, {"Auditor Interno", nullptr}, {X, 435}, RegraCaixa::ComPessoas, false},
    {"chkParticipacoes", {"pnlEmpresas", "pnlEmpresas"}, {"&Participações acionárias", nullptr}, {12, 12}, RegraCaixa::Quadro, false},
    {"chkDependencias", {"pnlEmpresas", "pnlEmpresas"}, {"&Dependências", nullptr}, {14, 14}, RegraCaixa::Quadro, false},
    {"chkRegioes", {"pnlEmpresas", nullptr}, {"Regiões", nullptr}, {308, X}, RegraCaixa::Quadro, false},
    {"chkRat", {"pnlEmpresas", "pnlEmpresas"}, {"Rating", nullptr}, {314, 314}, RegraCaixa::Mercado4, false},
    {"chkContas", {"pnlEmpresas", "pnlEmpresas"}, {"Contas Moeda Estrangeira", nullptr}, {315, 315}, RegraCaixa::Contas, false},
    {"chkRepresentacao", {"pnlEmpresas", "pnlEmpresas"}, {"Representação", nullptr}, {313, 313}, RegraCaixa::Mercado4, false},
    {"chkApolice", {"pnlEmpresas", "pnlEmpresas"}, {"Apólice Resp. Civil", nullptr}, {320, 320}, RegraCaixa::Mercado8, false},
    {"chkApoliceEndosso", {"pnlEmpresas", nullptr}, {"Apólice/Endosso", nullptr}, {304, X}, RegraCaixa::Quadro, false},
    {"chkOperacao", {"pnlEmpresas", "pnlCadastros"}, {"Operação com resseg&uradoras", nullptr}, {132, 413}, RegraCaixa::MercadoNao6, false},
    {"chkDiretor", {"pnlEmpresas", nullptr}, {"Diretor de Relações", nullptr}, {0, X}, RegraCaixa::NaoAvaliada, false},
    {"chkContatos", {"pnlEmpresas", nullptr}, {"Contatos ", nullptr}, {260, X}, RegraCaixa::Quadro, false},
    {"chkOrganogramas", {"pnlEmpresas", nullptr}, {"Or&ganogramas", nullptr}, {0, X}, RegraCaixa::NaoAvaliada, false},
    {"chkEmpresasColigadas", {"pnlEmpresas", "pnlEmpresas"}, {"Empresas Coligadas", nullptr}, {368, 368}, RegraCaixa::Quadro, false},
    // Registers
    {"chkCadPessoas", {"pnlCadastros", "pnlCadastros"}, {"Pessoas &físicas/jurídicas", nullptr}, {1, 1}, RegraCaixa::CadPessoas, false},
    {"chkCadContratos", {"pnlCadastros", "pnlCadastros"}, {"Co&ntratos de resseguro", nullptr}, {126, 126}, RegraCaixa::CadContratos, true},
    {"chkCadContratosMicrosseguro", {"pnlCadastros", "pnlCadastros"}, {"Contratos de &Microsseguro", nullptr}, {383, 383}, RegraCaixa::ComPessoas, false},
    {"CHKLRS", {nullptr, "pnlCadastros"}, {"LRS", nullptr}, {X, 437}, RegraCaixa::Mercado2, true},
    // Linked assets
    {"chkBensImoveis", {"pnlBens", "pnlBens"}, {"I&móveis", nullptr}, {60, 60}, RegraCaixa::Quadro, false},
    {"chkBensTitulos", {"pnlBens", "pnlBens"}, {"Tít&ulos públicos", "Tít&ulos públicos"}, {31, 31}, RegraCaixa::Quadro, false},
    {"chkBensOutras", {"pnlBens", "pnlBens"}, {"Outra&s aplicações", nullptr}, {61, 61}, RegraCaixa::Quadro, false},
    {"chkBensAcoes", {"pnlBens", "pnlBens"}, {"Açõ&es", nullptr}, {32, 32}, RegraCaixa::Quadro, false},
    // Reinsurance
    {"chkRating", {"pnlOperacoes", "pnlOperacoes"}, {"Rat&ing de resseguradoras eventuais", nullptr}, {137, 137}, RegraCaixa::Quadro, true},
    {"chkCartas", {"pnlOperacoes", nullptr}, {"Cartas de crédito/depósito garantia de resseguradora &estrangeira", nullptr}, {151, X}, RegraCaixa::Cartas, true},
    // Free assets
    {"ChkImoveisLivres", {"pnlBensLivres", "pnlBensLivres"}, {"Imóveis", nullptr}, {245, 245}, RegraCaixa::Quadro, false},
    {"ChkTitulosLivres", {"pnlBensLivres", "pnlBensLivres"}, {"Títulos públicos", "Títulos públicos"}, {243, 243}, RegraCaixa::Quadro, false},
    {"ChkOutrasLivres", {"pnlBensLivres", "pnlBensLivres"}, {"Outras aplicações", nullptr}, {246, 246}, RegraCaixa::Quadro, false},
    {"ChkAcoesLivres", {"pnlBensLivres", "pnlBensLivres"}, {"Ações", nullptr}, {244, 244}, RegraCaixa::Quadro, false},
    // Derivatives
    {"chkDFuturos", {"PnlDerivativos", "PnlDerivativos"}, {"Futuros e Swaps", nullptr}, {262, 262}, RegraCaixa::Quadro, false},
    {"chkDOpcoes", {"PnlDerivativos", "PnlDerivativos"}, {"Opções", nullptr}, {263, 263}, RegraCaixa::Quadro, false},
    // Composition of the exclusive public-bond funds (generation 1)
    {"chkCSwaps", {"PnlCompFundos", nullptr}, {"Futuros e Swaps", nullptr}, {265, X}, RegraCaixa::Quadro, false},
    {"chkCOpcoes", {"PnlCompFundos", nullptr}, {"Opções", nullptr}, {266, X}, RegraCaixa::Quadro, false},
    {"chkCAtivos", {"PnlCompFundos", nullptr}, {"Ativos", nullptr}, {267, X}, RegraCaixa::Quadro, false},
    {"chkCOutrosValores", {"PnlCompFundos", nullptr}, {"Resultados e Outros Valores", nullptr}, {268, X}, RegraCaixa::Quadro, false},
    {"chkCSwapsA", {"PnlCompFundos", nullptr}, {"Investimentos de Curto Prazo - Futuros e Swaps", nullptr}, {281, X}, RegraCaixa::Quadro, false},
    {"chkCOpcoesA", {"PnlCompFundos", nullptr}, {"Investimentos de Curto Prazo - Opções", nullptr}, {282, X}, RegraCaixa::Quadro, false},
    {"chkCAtivosA", {"PnlCompFundos", nullptr}, {"Investimentos de Curto Prazo - Ativos", nullptr}, {283, X}, RegraCaixa::Quadro, false},
    {"chkCOutrosValoresA", {"PnlCompFundos", nullptr}, {"Investimentos de Curto Prazo - Resultados e Outros Valores", nullptr}, {284, X}, RegraCaixa::Quadro, false},
    {"chkCSwapsB", {"PnlCompFundos", nullptr}, {"Investimento Referenciado - Futuros e Swaps", nullptr}, {286, X}, RegraCaixa::Quadro, false},
    {"chkCOpcoesB", {"PnlCompFundos", nullptr}, {"Investimento Referenciado - Opções", nullptr}, {287, X}, RegraCaixa::Quadro, false},
    {"chkCAtivosB", {"PnlCompFundos", nullptr}, {"Investimento Referenciado - Ativos", nullptr}, {288, X}, RegraCaixa::Quadro, false},
    {"chkCOutrosValoresB", {"PnlCompFundos", nullptr}, {"Investimento Referenciado - Resultados e Outros Valores", nullptr}, {289, X}, RegraCaixa::Quadro, false},
    {"chkCSwapsC", {"PnlCompFundos", nullptr}, {"Investimento Cambial - Futuros e Swaps", nullptr}, {291, X}, RegraCaixa::Quadro, false},
    {"chkCOpcoesC", {"PnlCompFundos", nullptr}, {"Investimento Cambial - Opções", nullptr}, {292, X}, RegraCaixa::Quadro, false},
    {"chkCAtivosC", {"PnlCompFundos", nullptr}, {"Investimento Cambial - Ativos", nullptr}, {293, X}, RegraCaixa::Quadro, false},
    {"chkCOutrosValoresC", {"PnlCompFundos", nullptr}, {"Investimento Cambial - Resultados e Outros Valores", nullptr}, {294, X}, RegraCaixa::Quadro, false},
    {"chkCSwapsD", {"PnlCompFundos", nullptr}, {"Investimento de Renda Fixa - Futuros e Swaps", nullptr}, {297, X}, RegraCaixa::Quadro, false},
    {"chkCOpcoesD", {"PnlCompFundos", nullptr}, {"Investimento de Renda Fixa - Opções", nullptr}, {298, X}, RegraCaixa::Quadro, false},
    {"chkCAtivosD", {"PnlCompFundos", nullptr}, {"Investimento de Renda Fixa - Ativos", nullptr}, {299, X}, RegraCaixa::Quadro, false},
    {"chkCOutrosValoresD", {"PnlCompFundos", nullptr}, {"Investimento de Renda Fixa - Resultados e Outros Valores", nullptr}, {300, X}, RegraCaixa::Quadro, false},
    // Fund assets
    {"ChkFundosAcoes", {"PnlFundos", "PnlFundos"}, {"Ações", nullptr}, {55, 55}, RegraCaixa::Quadro, false},
    {"ChkFundosTitulos", {"PnlFundos", "PnlFundos"}, {"Títulos Públicos", "Títulos Públicos"}, {56, 56}, RegraCaixa::Quadro, false},
    {"ChkFundosOutras", {"PnlFundos", "PnlFundos"}, {"Outras Aplicações", nullptr}, {57, 57}, RegraCaixa::Quadro, false},
    // Total assets
    {"ChkTotaisTitulos", {"PnlAtivosTotais", "PnlAtivosTotais"}, {"Títulos Públicos", "Títulos Públicos"}, {275, 275}, RegraCaixa::Quadro, false},
    {"ChkTotaisAcoes", {"PnlAtivosTotais", "PnlAtivosTotais"}, {"Ações", nullptr}, {276, 276}, RegraCaixa::Quadro, false},
    {"ChkTotaisOutras", {"PnlAtivosTotais", "PnlAtivosTotais"}, {"Outras Aplicações", nullptr}, {277, 277}, RegraCaixa::Quadro, false},
    // FIE assets
    {"chkFiesAcoes", {"GroupBox1", "GroupBox1"}, {"Ações", nullptr}, {350, 350}, RegraCaixa::Quadro, false},
    {"chkFiesTitulos", {"GroupBox1", "GroupBox1"}, {"Títulos Públicos", nullptr}, {351, 351}, RegraCaixa::Quadro, false},
    {"chkFiesOutras", {"GroupBox1", "GroupBox1"}, {"Outras Aplicações", nullptr}, {352, 352}, RegraCaixa::Quadro, false},
    // Single boxes
    {"chkOuvidoria", {"pnlOuvidoria", "pnlOuvidoria"}, {"Cadastro de Ouvidorias", nullptr}, {278, 278}, RegraCaixa::ComPessoas, false},
    {"chkSinistrosPremios", {"pnlSinPremProjetados", nullptr}, {"Cadastro de Sinistros e Prêmios Projetados", nullptr}, {0, X}, RegraCaixa::SempreMarcadaDesabilitada, false},
    {"chkAdmFundos", {"grpAdmFundos", "grpAdmFundos"}, {"Administradores de Fundos", nullptr}, {30, 30}, RegraCaixa::AdmFundos, false},
    {"chkFundos", {nullptr, "pnlOperacaoFundo"}, {"Operação com Fundos", nullptr}, {X, 431}, RegraCaixa::SempreDesabilitada, false},
    {"ChkPlano", {nullptr, "GrpPlanoFiscalizacao"}, {"Quadro 118ª  - Plano de Fiscalização", nullptr}, {X, 416}, RegraCaixa::Plano, false},
    {"chkPatrimonioLiquido", {nullptr, "pnlPatrimonioLiquido"}, {"Patrimônio Líquido Ajustado", nullptr}, {X, 41}, RegraCaixa::Quadro, false},
};

// The group names here are the panel names used in the box table. Each flag pair lines up with the
// generations in which the group's boxes exist: PnlCompFundos, whose boxes have X in the second
// generation, has {true, false}. The last flag is false only for GroupBox1.
const QList<DefGrupo> kGrupos = {
    {"pnlEmpresas", "Dados cadastrais", {true, true}, true},
    {"pnlCadastros", "Cadastros", {true, true}, true},
    {"pnlBens", "Bens vinculados", {true, true}, true},
    {"pnlOperacoes", "Operação com Resseguro", {true, true}, true},
    {"pnlBensLivres", "Bens Livres", {true, true}, true},
    {"PnlDerivativos", "Derivativos", {true, true}, true},
    {"PnlCompFundos", "Composição dos Fundos Exclusivos de Títulos Públicos", {true, false}, true},
    {"PnlFundos", "Ativos de Fundos", {true, true}, true},
    {"PnlAtivosTotais", "Ativos Totais", {true, true}, true},
    {"pnlOuvidoria", " Ouvidoria ", {true, true}, true},
    {"pnlSinPremProjetados", "Sinistros e Prêmios Projetados", {true, false}, true},
    {"grpAdmFundos", "Administradores de Fundos", {true, true}, true},
    {"pnlOperacaoFundo", "", {false, true}, true},
    {"GrpPlanoFiscalizacao", "Plano de Fiscalização", {false, true}, true},
    {"pnlPatrimonioLiquido", "Quadro 28", {false, true}, true},
    {"GroupBox1", "FIES's - Ativos", {true, true}, false},
};

// Adjacent string literals join with no separator, so each literal line of the lists below ends in
// a comma. Without it, two names would fuse into one that matches no box. For example, "a, b," "c"
// becomes "a, b,c", which gives a, b and c.
QStringList lista(const char *texto)
{
    QStringList l;
    // SkipEmptyParts drops the empty piece a trailing comma would leave, and trimmed() removes the
    // space after each comma.
    for (const QString &s : QString::fromLatin1(texto).split(QLatin1Char(','), Qt::SkipEmptyParts))
        l << s.trimmed();
    return l;
}

// `AvaliaCaixas` walks the boxes in this order. A box listed before chkCadPessoas reads that box's
// state as it was before the walk reached it. A box absent from the list, such as chkDiretor or
// chkOrganogramas, is never set by the walk.
const QStringList kOrdemPrimeira = lista(
    "chkCadastro, chkOperacoes, chkDadosBasicos, chkRamos, chkGruposOpera, chkAdministradores, chkParticipacoes,"
    "chkDependencias, chkRegioes, chkRat, chkContas, chkRepresentacao, chkApolice, chkApoliceEndosso, chkOperacao,"
    "chkBensAcoes, chkBensTitulos, chkAdmFundos, chkBensOutras, chkBensImoveis, ChkTitulosLivres, ChkAcoesLivres,"
    "ChkImoveisLivres, ChkOutrasLivres, ChkTotaisTitulos, ChkTotaisAcoes, ChkTotaisOutras, ChkFundosAcoes,"
    "ChkFundosTitulos, ChkFundosOutras, chkFiesAcoes, chkFiesTitulos, chkFiesOutras, chkDFuturos, chkDOpcoes,"
    "chkCSwaps, chkCOpcoes, chkCAtivos, chkCOutrosValores, chkCSwapsA, chkCOpcoesA, chkCAtivosA, chkCOutrosValoresA,"
    "chkCSwapsB, chkCOpcoesB, chkCAtivosB, chkCOutrosValoresB, chkCSwapsC, chkCOpcoesC, chkCAtivosC, chkCOutrosValoresC,"
    "chkCSwapsD, chkCOpcoesD, chkCAtivosD, chkCOutrosValoresD, chkCadPessoas, chkCadContratos, chkSinistrosPremios,"
    "chkRating, chkCartas, chkContatos, chkOuvidoria, chkEmpresasColigadas, chkCadContratosMicrosseguro");

// Here the ComPessoas boxes chkInstancia to chkAuditorInterno come before chkCadPessoas. Their
// checked state at first reflects chkCadPessoas as it was before the walk. Its own evaluation then
// re-marks several of them through the Aplicador rules.
const QStringList kOrdemSegunda = lista(
    "chkCadastro, chkOperacoes, chkDadosBasicos, chkRamos, chkGruposOpera, chkAdministradores, chkInstancia,"
    "chkAssociados, chkAuditorAtuarial, chkAuditorContabil, chkGestorRiscos, chkgestorconformidade, chkAuditorInterno,"
    "chkParticipacoes, chkDependencias, chkRat, chkContas, chkRepresentacao, chkApolice, chkOperacao, chkBensAcoes,"
    "chkBensTitulos, chkAdmFundos, chkBensOutras, chkBensImoveis, ChkTitulosLivres, ChkAcoesLivres, ChkImoveisLivres,"
    "ChkOutrasLivres, ChkTotaisTitulos, ChkTotaisAcoes, ChkTotaisOutras, ChkFundosAcoes, ChkFundosTitulos,"
    "ChkFundosOutras, chkFiesAcoes, chkFiesTitulos, chkFiesOutras, chkDFuturos, chkDOpcoes, chkCadPessoas,"
    "chkCadContratos, chkRating, chkFundos, chkOuvidoria, chkEmpresasColigadas, chkCadContratosMicrosseguro, CHKLRS,"
    "ChkPlano, chkPatrimonioLiquido");

// The groups that MarcaTodos and DesmarcaTodos walk. GroupBox1, grpAdmFundos and
// GrpPlanoFiscalizacao are not listed, so their boxes keep their state.
const QStringList kMarcaPrimeira = lista(
    "pnlEmpresas, pnlBens, pnlBensLivres, PnlDerivativos, PnlCompFundos, PnlFundos, pnlCadastros, pnlOperacoes,"
    "PnlAtivosTotais, pnlOuvidoria, pnlSinPremProjetados");
const QStringList kMarcaSegunda = lista(
    "pnlEmpresas, pnlBens, pnlBensLivres, PnlDerivativos, PnlFundos, pnlCadastros, pnlOperacoes, pnlOperacaoFundo,"
    "PnlAtivosTotais, pnlOuvidoria, pnlPatrimonioLiquido");

// These two names are used by several rules and by `AvaliaCaixas`, so they are built once.
const QString kCadPessoas = QStringLiteral("chkCadPessoas");
const QString kCadContratos = QStringLiteral("chkCadContratos");

} // namespace

// Both tables are namespace-scope constants, so the returned references stay valid for the
// program's life.
const QList<DefCaixa> &TabelaCaixas() { return kCaixas; }
const QList<DefGrupo> &TabelaGrupos() { return kGrupos; }

// Returns nullptr for a name that is not in the table.
const DefCaixa *DefinicaoCaixa(const QString &nome)
{
    // The index is built on the first call only. Its pointers refer into `kCaixas`, which is never
    // modified, so they stay valid.
    static const QHash<QString, const DefCaixa *> indice = [] {
        QHash<QString, const DefCaixa *> h;
        for (const DefCaixa &d : kCaixas)
            h.insert(QString::fromLatin1(d.nome), &d);
        return h;
    }();
    return indice.value(nome, nullptr);
}

// Primeira maps to 0 and any other value maps to 1. This is the index into each box's quadro and
// grupo pairs.
int IndiceGeracao(Geracao g) { return g == Geracao::Primeira ? 0 : 1; }

bool CaixaExiste(const DefCaixa &d, Geracao g) { return d.quadro[IndiceGeracao(g)] != kSemCaixa; }

// The names come in table order, not in evaluation order.
QStringList CaixasDaGeracao(Geracao g)
{
    QStringList l;
    for (const DefCaixa &d : kCaixas)
        if (CaixaExiste(d, g))
            l << QString::fromLatin1(d.nome);
    return l;
}

// A box with a null group pointer for this generation belongs to no group and is skipped before
// the text compare.
QStringList CaixasDoGrupo(const QString &grupo, Geracao g)
{
    const int i = IndiceGeracao(g);
    QStringList l;
    for (const DefCaixa &d : kCaixas)
        if (CaixaExiste(d, g) && d.grupo[i] && grupo == QLatin1String(d.grupo[i]))
            l << QString::fromLatin1(d.nome);
    return l;
}

QStringList OrdemAvaliacao(Geracao g) { return g == Geracao::Primeira ? kOrdemPrimeira : kOrdemSegunda; }

QStringList GruposMarcaTodos(Geracao g) { return g == Geracao::Primeira ? kMarcaPrimeira : kMarcaSegunda; }

// ---------------------------------------------------------------------------

EstadosCaixas EstadosIniciais(Geracao g)
{
    // Only the boxes of generation g get an entry. The other generation's names stay absent, so
    // `Aplicador::existe` makes every rule ignore them.
    EstadosCaixas e;
    for (const QString &n : CaixasDaGeracao(g))
        e.insert(n, EstadoCaixa{});
    return e;
}

namespace {

// Applies the rules of every box whose checked state changed, in the order the
// changes happened; each box change is applied at most a bounded number of
// times so a cycle of rules cannot loop.
class Aplicador {
public:
    // Holds a reference to the state map, so it must not outlive that map. The market is used only
    // by `habilitaContratos`.
    Aplicador(Geracao g, EstadosCaixas &e, int mercadoContratos) : m_g(g), m_e(e), m_mercado(mercadoContratos) {}

    // The value() calls return a default `EstadoCaixa` for a name not in the map, so an absent box
    // reads with default flags.
    bool existe(const QString &n) const { return m_e.contains(n); }
    bool marcada(const QString &n) const { return m_e.value(n).marcada; }
    bool habilitada(const QString &n) const { return m_e.value(n).habilitada; }

    // A name that is not in the map is ignored. This lets the rules list boxes of both
    // generations.
    void habilita(const QString &n, bool v)
    {
        if (existe(n))
            m_e[n].habilitada = v;
    }
    // Rules fire only on a real change. Setting a box to the state it already has does nothing,
    // which also stops two rules from re-firing each other forever.
    void marca(const QString &n, bool v)
    {
        if (!existe(n) || m_e[n].marcada == v)
            return;
        m_e[n].marcada = v;
        dispara(n);
    }

    // The counter measures the nesting of rule calls, not their total. At a depth above 32, the
    // change's rules are skipped, but the box keeps the state `marca` already gave it.
    void dispara(const QString &alterada)
    {
        if (++m_profundidade > 32) {
            --m_profundidade;
            return;
        }
        regras(alterada);
        --m_profundidade;
    }

private:
    // Only the enabled state changes, never the checked one. For example, with market 5,
    // chkOperacao checked and chkRamos unchecked, chkCadContratos is disabled; with market 3,
    // chkRamos does not matter.
    void habilitaContratos()
    {
        habilita(kCadContratos, marcada(QStringLiteral("chkOperacao"))
                                    && (m_mercado == 3 || marcada(QStringLiteral("chkRamos"))));
    }

    void regras(const QString &n)
    {
        const bool primeira = m_g == Geracao::Primeira;
        // The reinsurers operated with govern the contracts as much as the
        // operations box does: both run the same rule.
        if (n == QLatin1String("chkOperacoes") || n == QLatin1String("chkOperacao")) {
            // chkRating copies chkCadContratos's enabled state, so it must come after the line
            // that computes it.
            habilitaContratos();
            habilita(QStringLiteral("chkRating"), habilitada(kCadContratos));
            // chkCartas exists only in the first generation. Here it needs both chkOperacao and
            // chkCadContratos checked.
            if (primeira)
                habilita(QStringLiteral("chkCartas"),
                         marcada(QStringLiteral("chkOperacao")) && marcada(kCadContratos));
        } else if (n == QLatin1String("chkRamos")) {
            habilitaContratos();
        } else if (primeira && (n == kCadContratos || n == QLatin1String("chkCadContratosMicrosseguro"))) {
            habilita(QStringLiteral("chkCartas"), marcada(kCadContratos));
        } else if (n == kCadPessoas) {
            // `p` is read once, before any dependent changes, so every dependent below follows the
            // same value.
            const bool p = marcada(kCadPessoas);
            if (primeira) {
                for (const char *c : {"chkContatos", "chkAdministradores", "chkDiretor", "chkOuvidoria",
                                      "chkCadContratosMicrosseguro"}) {
                    habilita(QString::fromLatin1(c), p);
                    // Each `marca` may fire that box's own rules. For example,
                    // chkCadContratosMicrosseguro changing re-judges chkCartas.
                    marca(QString::fromLatin1(c), p);
                }
            } else {
                // In the second generation, the enabled and checked lists differ. chkInstancia,
                // chkAssociados, chkAuditorAtuarial and chkAuditorContabil are checked or cleared
                // but keep their enabled state, and chkDadosBasicos is both.
                for (const char *c : {"chkDadosBasicos", "chkAdministradores", "chkOuvidoria", "chkCadContratosMicrosseguro"})
                    habilita(QString::fromLatin1(c), p);
                for (const char *c : {"chkAdministradores", "chkOuvidoria", "chkCadContratosMicrosseguro", "chkDadosBasicos",
                                      "chkInstancia", "chkAssociados", "chkAuditorAtuarial", "chkAuditorContabil"})
                    marca(QString::fromLatin1(c), p);
            }
        }
    }

    Geracao m_g;
    EstadosCaixas &m_e;
    int m_mercado;
    // The current nesting depth of `dispara`. It returns to 0 after each top-level call.
    int m_profundidade = 0;
};

} // namespace

// Runs the rules of a box as if it had just changed, without touching that box's own state.
void AplicaDependencias(Geracao g, EstadosCaixas &estados, const QString &alterada, int mercadoContratos)
{
    Aplicador(g, estados, mercadoContratos).dispara(alterada);
}

void DefineCaixa(Geracao g, EstadosCaixas &estados, const QString &nome, bool marcada, bool habilitada,
                 int mercadoContratos)
{
    // An unknown name, or one from the other generation, leaves the map untouched.
    if (!estados.contains(nome))
        return;
    // The checked state first: its rules run before the box takes its enabled
    // state, as a click handler would.
    Aplicador a(g, estados, mercadoContratos);
    a.marca(nome, marcada);
    // The enabled state is assigned directly, so it fires no rules. A change here does not reach
    // dependents such as chkRating.
    estados[nome].habilitada = habilitada;
}

// Only the checked state and its dependent rules change. The box's own enabled state is left as it
// is.
void MarcaCaixa(Geracao g, EstadosCaixas &estados, const QString &nome, bool marcada, int mercadoContratos)
{
    if (!estados.contains(nome))
        return;
    Aplicador(g, estados, mercadoContratos).marca(nome, marcada);
}

namespace {

// One `Aplicador` serves the whole walk. A box's enabled state is tested when it is reached, so
// rules fired by earlier boxes can enable or disable later ones.
void marcaGrupos(Geracao g, EstadosCaixas &estados, int mercadoContratos, bool v)
{
    Aplicador a(g, estados, mercadoContratos);
    for (const QString &grupo : GruposMarcaTodos(g))
        for (const QString &n : CaixasDoGrupo(grupo, g))
            if (a.habilitada(n))
                a.marca(n, v);
    // chkCadContratos is enabled and set even when the group walk skipped it as disabled. This
    // runs after the walk, so it has the last word.
    a.habilita(kCadContratos, true);
    a.marca(kCadContratos, v);
}

} // namespace

void MarcaTodos(Geracao g, EstadosCaixas &estados, int mercadoContratos)
{
    marcaGrupos(g, estados, mercadoContratos, true);
}

void DesmarcaTodos(Geracao g, EstadosCaixas &estados, int mercadoContratos)
{
    marcaGrupos(g, estados, mercadoContratos, false);
}

// A box counts when it exists in generation g and is checked. Boxes marked exigeHabilitada, which
// are chkCadContratos, CHKLRS, chkRating and chkCartas, must also be enabled. So chkRating checked
// but disabled is left out, while chkAssociados checked but disabled is kept.
QSet<QString> CaixasEscolhidas(Geracao g, const EstadosCaixas &estados)
{
    QSet<QString> s;
    for (auto it = estados.cbegin(); it != estados.cend(); ++it) {
        // A key with no definition in the table is skipped.
        const DefCaixa *d = DefinicaoCaixa(it.key());
        if (!d || !CaixaExiste(*d, g) || !it.value().marcada)
            continue;
        if (d->exigeHabilitada && !it.value().habilitada)
            continue;
        s.insert(it.key());
    }
    return s;
}

// ---------------------------------------------------------------------------

IntervaloVigencia IntervaloOpcoes(Geracao g, const QDate &novoMes, const QDate &mesOrigem)
{
    // Any day is moved to the first of its month, and an invalid new month stays invalid.
    QDate mes = novoMes.isValid() ? QDate(novoMes.year(), novoMes.month(), 1) : QDate();
    // The first generation of the options predates May 2014: that month is
    // judged by what was in force in April.
    if (g == Geracao::Primeira && mes == QDate(2014, 5, 1))
        mes = QDate(2014, 4, 1);
    // Without an origin month, both ends equal the new month. For example, a new month of
    // 2014-05-20 in the first generation gives 2014-04-01 as both ends.
    const QDate origem = mesOrigem.isValid() ? QDate(mesOrigem.year(), mesOrigem.month(), 1) : mes;
    IntervaloVigencia i;
    // `qMin` and `qMax` make the argument order irrelevant: the interval always runs from the
    // earlier month to the later one.
    i.mesAnterior = qMin(mes, origem);
    i.mesAtual = qMax(mes, origem);
    return i;
}

// True when the query finds a non-null quaID. That needs a QUADROSMERCADO row for the quadro and
// market that starts no later than the earlier month and ends no earlier than the later one. For
// example, a validity of 2013-01 to 2014-12 against the interval 2014-03 to 2015-02 gives false.
bool QuadroVigente(db::Connection &c, int quadro, int mercado, const IntervaloVigencia &intervalo)
{
    const QVariant v = c.scalar(
        QStringLiteral("SELECT Q.quaID FROM QUADROS AS Q INNER JOIN QUADROSMERCADO AS QM ON Q.QUAID = QM.QUAID"
                       "\nWHERE Q.quaID = :quaID"
                       "\n  AND QM.MERCODIGO = :Mercado"
                       "\n  AND QM.quaInicioVigencia <= :MesAnterior"
                       "\n  AND QM.quaFimVigencia >= :MesAtual"),
        {Param(QStringLiteral("quaID"), FieldType::Integer, quadro),
         Param(QStringLiteral("Mercado"), FieldType::Integer, mercado),
         Param(QStringLiteral("MesAnterior"), FieldType::DateTime, intervalo.mesAnterior),
         Param(QStringLiteral("MesAtual"), FieldType::DateTime, intervalo.mesAtual)});
    return !v.isNull();
}

// The states are taken by value and returned changed, so the caller's map is untouched.
EstadosCaixas AvaliaCaixas(const ContextoOpcoes &ctx, EstadosCaixas e)
{
    const Geracao g = ctx.geracao;
    const int gi = IndiceGeracao(g);
    const int m = ctx.mercado;
    // A quadro of 0 or less, or a context without `vigente`, counts as not in force.
    auto vig = [&](int q) { return q > 0 && ctx.vigente && ctx.vigente(q); };

    for (const QString &nome : OrdemAvaliacao(g)) {
        const DefCaixa *d = DefinicaoCaixa(nome);
        if (!d || !CaixaExiste(*d, g))
            continue;
        // A box missing from the map gets a default entry first, since `DefineCaixa` ignores
        // absent names.
        if (!e.contains(nome))
            e.insert(nome, EstadoCaixa{});
        const int q = d->quadro[gi];
        // Read again for each box, so it reflects chkCadPessoas as far as the walk has set it.
        const bool pessoas = e.value(kCadPessoas).marcada;
        bool marcada = false;
        bool habilitada = false;
        switch (d->regra) {
        case RegraCaixa::Quadro:
            marcada = habilitada = vig(q);
            break;
        case RegraCaixa::MercadoNao6:
            marcada = habilitada = vig(q) && m != 6;
            break;
        case RegraCaixa::Mercado2:
            marcada = habilitada = vig(q) && m == 2;
            break;
        case RegraCaixa::Mercado3ou4:
            marcada = habilitada = vig(q) && (m == 3 || m == 4);
            break;
        case RegraCaixa::Mercado4:
            marcada = habilitada = vig(q) && m == 4;
            break;
        case RegraCaixa::Mercado8:
            marcada = habilitada = vig(q) && m == 8;
            break;
        // The enabled state follows the quadro alone, while the checked state also needs
        // chkCadPessoas checked.
        case RegraCaixa::ComPessoas:
            habilitada = vig(q);
            marcada = habilitada && pessoas;
            break;
        // Never enabled here; only the checked state is computed.
        case RegraCaixa::ComPessoasDesabilitada:
            marcada = vig(q) && pessoas;
            break;
        // The box stays disabled. Markets 1, 6 and 7 leave it unchecked even when the quadro is in
        // force.
        case RegraCaixa::Contas:
            marcada = vig(q) && m != 1 && m != 6 && m != 7;
            break;
        // Only the first generation can enable it. In the second, it is checked but disabled.
        case RegraCaixa::CadPessoas:
            marcada = vig(q);
            habilitada = g == Geracao::Primeira && marcada;
            break;
        case RegraCaixa::CadContratos:
            // The box's own quadro is ignored. The contracts market picks between the two quadros,
            // 334 for market 3 and 126 otherwise.
            marcada = habilitada = vig(ctx.mercadoContratos == 3 ? 334 : 126);
            break;
        case RegraCaixa::Cartas:
            // Both its own quadro and quadro 152 must be in force.
            marcada = vig(q) && vig(152);
            habilitada = marcada;
            break;
        case RegraCaixa::AdmFundos:
            // With the pension flag, the box is always checked and keeps the enabled state it
            // already had in `e`.
            if (ctx.operaPrevidencia) {
                marcada = true;
                habilitada = e.value(nome).habilitada;
            } else {
                marcada = habilitada = vig(q);
            }
            break;
        case RegraCaixa::Plano:
            // Needs a valid origin month that is not September. For example, an origin of 2015-09
            // leaves the box unchecked, and the box is never enabled.
            marcada = vig(q) && pessoas && ctx.mesOrigem.isValid() && ctx.mesOrigem.month() != 9;
            break;
        case RegraCaixa::SempreDesabilitada:
            marcada = vig(q);
            break;
        case RegraCaixa::SempreMarcadaDesabilitada:
            // Checked regardless of quadro; its quadro of 0 would never count as in force.
            marcada = true;
            break;
        case RegraCaixa::NaoAvaliada:
            // `continue` skips `DefineCaixa`, so the box keeps its state exactly.
            continue;
        }
        // Going through `DefineCaixa` fires the box's dependency rules at once. A later box in the
        // order that those rules touched is then overwritten by its own evaluation.
        DefineCaixa(g, e, nome, marcada, habilitada, ctx.mercadoContratos);
    }
    return e;
}

EstadosCaixas PreparaOpcoes(db::Connection &c, const QString &entidade, Geracao g, const QDate &novoMes,
                            const QDate &mesOrigem, int mercadoContratos)
{
    ContextoOpcoes ctx;
    ctx.geracao = g;
    ctx.mercado = MercadoDaEntidade(c, entidade);
    // A negative contracts market means "use the company's own market".
    ctx.mercadoContratos = mercadoContratos < 0 ? ctx.mercado : mercadoContratos;
    ctx.mesOrigem = mesOrigem;

    // The company's pension flag; its earliest row, for one answer whatever
    // order the engine returns.
    db::Query q(&c);
    q.setSql(QStringLiteral("select entcodigo, pdeoperprevidencia\nfrom entidades\nwhere entcodigo =:entcodigo\norder by mrfmesano"));
    q.setParam(QStringLiteral("entcodigo"), entidade, FieldType::String);
    q.open();
    if (!q.isEmpty()) {
        q.first();
        // A null pension flag reads as false, and so does a company with no rows.
        ctx.operaPrevidencia = !q.field(1).isNull() && q.field(1).asBoolean();
    }

    const IntervaloVigencia intervalo = IntervaloOpcoes(g, novoMes, mesOrigem);
    // Each quadro is queried at most once per call. The cache, like the captured `c`, `ctx` and
    // `intervalo`, lives on this stack frame, so `ctx.vigente` is valid only until this function
    // returns. `AvaliaCaixas` finishes before then, and the returned states do not keep the
    // lambda.
    QHash<int, bool> cache;
    ctx.vigente = [&](int quadro) {
        auto it = cache.constFind(quadro);
        if (it != cache.constEnd())
            return it.value();
        const bool v = QuadroVigente(c, quadro, ctx.mercado, intervalo);
        cache.insert(quadro, v);
        return v;
    };
    return AvaliaCaixas(ctx, EstadosIniciais(g));
}

} // namespace qor::meses
