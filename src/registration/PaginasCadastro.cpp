/*
 * Holds the outline of the registration window as a static table and decides, for a selected item,
 * whether it is available and which notebook page shows it. ResolvePagina first folds the group
 * item 6 into 7. It then sets availability from the market, the operations and the quadro's
 * validity, and picks either the page an available item shows or the notice of an unavailable one.
 * Finally paginaPorPrefixo may override that page by the code prefix and the month. Notice pages
 * and their labels are matched through the same kPag constants, so both sides always agree.
 */
#include "registration/PaginasCadastro.h"

#include "framework/Global.h"
#include "framework/PerfilEmpresa.h"

namespace qor::cadastro {

const QList<ItemCadastro> &ItensCadastro()
{
    // Built once on first call; ItemDe hands out pointers into it, which stay valid for the
    // program's life. Item 6 has no page or quadro: it is only the parent of 7 and 8, whose titles
    // are prefixed with its text.
    static const QList<ItemCadastro> l = {
        {1, "Cadastro", "Cadastro", 410, 1, 0},
        {2, "Operações", "Operações", 64, 2, 0},
        {3, "Complementares", "Dados Básicos", 411, 3, 0},
        {4, "Ramos em que Opera", "Ramos em que Opera", 9, 4, 0},
        {5, "Membros de Órgãos Estatutários e Contratuais", "Administradores", 412, 5, 0},
        {6, "Participações", "", 0, 7, 0},
        {7, "Acionistas", "Acionistas", 12, 7, 6},
        {8, "Participadas", "Acionistas", 13, 8, 6},
        {9, "Dependências", "Dependências", 14, 9, 0},
        {10, "Ouvidoria DPVAT", "OuvidoriaDPVAT", 305, 11, 0},
        {11, "Rating", "RatingRessegAdmitidas", 314, 11, 0},
        {12, "Contas Moeda Estrangeira", "ContasMoedaEstrangeira", 315, 11, 0},
        {13, "Representação", "Representação", 313, 11, 0},
        {14, "Apólice Responsabilidade Civil", "ApoliceResponsabilidadeCivil", 320, 11, 0},
        {15, "Grupos em que Opera", "GruposEmQueOpera", 335, 11, 0},
        {16, "Empresas Coligadas", "EmpresasColigadas", 368, 11, 0},
        {17, "Instância Recursal", "Instância Recursal", 414, 12, 0},
        {18, "Associados", "Associados", 415, 13, 0},
        {19, "Auditor Atuarial Independente", "AuditorAtuarial", 424, 14, 0},
        {20, "Auditor Contábil Independente", "AuditorContabil", 425, 15, 0},
        {21, "Gestor de Riscos", "GestorRiscos", 427, 16, 0},
        {22, "Gestor de Conformidade", "Gestor de Conformidade", 434, 17, 0},
        {23, "Auditor Interno", "Auditor Interno", 435, 18, 0},
    };
    return l;
}

const ItemCadastro *ItemDe(const QList<ItemCadastro> &itens, int item)
{
    // Linear search; the first entry with the number is returned.
    for (const ItemCadastro &i : itens)
        if (i.item == item)
            return &i;
    return nullptr;
}

const ItemCadastro *ItemCadastroDe(int item) { return ItemDe(ItensCadastro(), item); }

QStringList PaginasAviso()
{
    return {QString::fromUtf8(kPagVigencia), QString::fromUtf8(kPagNaoMercado), QString::fromUtf8(kPagSeguros),
            QString::fromUtf8(kPagNaoCorretores), QString::fromUtf8(kPagSemLucro), QString::fromUtf8(kPagPreparacao)};
}

QString TextoAviso(const QString &pagina)
{
    // Compares against the same constants PaginasAviso lists; a page that is not a notice gets an
    // empty label.
    if (pagina == QString::fromUtf8(kPagVigencia))
        return QStringLiteral("Este quadro se encontra fora do período de vigência");
    if (pagina == QString::fromUtf8(kPagNaoMercado))
        return QStringLiteral("Esta página não está disponível para o mercado atual");
    if (pagina == QString::fromUtf8(kPagSeguros))
        return QStringLiteral("Esta página somente está disponível para empresas que operam com seguros");
    if (pagina == QString::fromUtf8(kPagNaoCorretores))
        return QStringLiteral("Esta página não está disponível para Corretores de Resseguros");
    if (pagina == QString::fromUtf8(kPagSemLucro))
        return QStringLiteral("Empresas sem fins lucrativos não possuem acionistas");
    if (pagina == QString::fromUtf8(kPagPreparacao))
        return QStringLiteral("Aguarde a preparação dos dados");
    return QString();
}

QString TituloPainel(const QString &titulo) { return QStringLiteral(" Quadro 1 - Dados Cadastrais - ") + titulo; }

// True from 01/03/2017 on, that day included.
bool DialogoAdministradorNovo(const QDate &mes) { return mes >= QDate(2017, 3, 1); }

namespace {

bool em(int v, std::initializer_list<int> l)
{
    for (int x : l)
        if (x == v)
            return true;
    return false;
}

bool prefixoEm(QChar p, const char *lista)
{
    // A null prefix never matches, so a selection without a code falls to the not-available branch
    // of every prefix rule.
    return !p.isNull() && QString::fromLatin1(lista).contains(p);
}

// The page of the items whose page follows the code prefix and the date,
// whatever their availability; empty for the other items.
QString paginaPorPrefixo(int item, const SelecaoCadastro &sel)
{
    // The result ignores availability, so an item can show its own page while "Validar" stays off.
    // ItemCadastroDe must find the item, which ResolvePagina ensures before calling.
    const QChar p = sel.prefixo();
    const QString naoMercado = QString::fromUtf8(kPagNaoMercado);
    const QString vigencia = QString::fromUtf8(kPagVigencia);
    const QString propria = QString::fromUtf8(ItemCadastroDe(item)->pagina);
    switch (item) {
    case 10: return prefixoEm(p, "0") ? propria : naoMercado;
    case 11: return prefixoEm(p, "4") ? propria : naoMercado;
    case 12: return prefixoEm(p, "704") ? propria : naoMercado;
    case 13: return prefixoEm(p, "4") ? propria : naoMercado;
    case 14: return prefixoEm(p, "7") ? propria : naoMercado;
    case 15: return prefixoEm(p, "34") ? propria : naoMercado;
    // Gestor de Riscos: prefixes 0 to 3 from 01/2017, 4 and 7 from 04/2022. A listed prefix before
    // its month gets the validity notice, any other prefix the market notice. Example: prefix 4 in
    // 03/2022 fails the first test and gets "Vigência".
    case 21: {
        if ((prefixoEm(p, "0123") && sel.mes >= QDate(2017, 1, 1)) || (prefixoEm(p, "47") && sel.mes >= QDate(2022, 4, 1)))
            return propria;
        return prefixoEm(p, "012347") ? vigencia : naoMercado;
    }
    // Items 22 and 23 share one start, 04/2022, for the prefixes 0 to 4 and 7.
    case 22:
    case 23:
        if (prefixoEm(p, "012347"))
            return sel.mes >= QDate(2022, 4, 1) ? propria : vigencia;
        return naoMercado;
    // Empty means no override for ResolvePagina.
    default: return QString();
    }
}

} // namespace

PaginaResolvida ResolvePagina(int item, const SelecaoCadastro &sel, bool semFinsLucrativos)
{
    PaginaResolvida r;
    // Participações has no page of its own, so it resolves as Acionistas, and r.item tells the
    // caller which item's page is shown.
    if (item == 6)
        item = 7;
    r.item = item;
    const ItemCadastro *it = ItemCadastroDe(item);
    // An unknown item comes back unavailable, with no page and no title.
    if (!it)
        return r;
    const int m = sel.mercado;
    const QString naoMercado = QString::fromUtf8(kPagNaoMercado);

    // Availability (what "Validar" follows) and the notice when not available.
    QString aviso;
    // The branches are tried in order and only the first match sets availability. Items 16 to 20
    // are refused by market before their quadro is checked.
    if (m == 6 && item == 2)
        r.disponivel = true;
    else if (m == 8 && item == 2)
        aviso = naoMercado;
    else if (item == 4) {
        r.disponivel = (sel.operacoes & opSeguros) != 0;
        if (!r.disponivel)
            aviso = QString::fromUtf8(kPagSeguros);
    } else if ((item == 16 && !em(m, {2, 3})) || (em(item, {17, 18}) && m != 5) || (em(item, {19, 20}) && em(m, {4, 5, 8})))
        aviso = naoMercado;
    else {
        r.disponivel = sel.quadroVigente(it->quadro);
        if (!r.disponivel)
            aviso = QString::fromUtf8(kPagVigencia);
    }
    // Overrides the notice for market 8, whatever the branches above decided.
    if (item == 4 && m == 8)
        aviso = QString::fromUtf8(kPagNaoCorretores);

    if (r.disponivel) {
        r.pagina = QString::fromUtf8(it->pagina);
        if (item == 15 && !em(m, {3, 4}))
            r.pagina = naoMercado;
        // Item 4 is only available with insurance operations, and even then only prefix 0 gets its
        // page.
        if (item == 4) {
            const QChar p = sel.prefixo();
            if (p == QLatin1Char('0'))
                r.pagina = QString::fromUtf8(it->pagina);
            else if (p == QLatin1Char('7'))
                r.pagina = QString::fromUtf8(kPagNaoCorretores);
            else
                r.pagina = naoMercado;
        }
        // Shareholders and held companies of a non-profit entity of market 1 show the
        // no-shareholders notice.
        if ((item == 7 || item == 8) && m == 1 && semFinsLucrativos)
            r.pagina = QString::fromUtf8(kPagSemLucro);
        if (item == 4 && m == 8)
            r.pagina = QString::fromUtf8(kPagNaoCorretores);
    } else {
        r.pagina = aviso;
    }
    // Applied last and regardless of availability. Example: item 12 with prefix 7 shows its own
    // page even when its quadro is out of validity, while disponivel stays false.
    const QString porPrefixo = paginaPorPrefixo(item, sel);
    if (!porPrefixo.isEmpty())
        r.pagina = porPrefixo;

    if (it->pai) {
        // A child's title joins its parent's text, e.g. "Participações - Acionistas" for item 7.
        r.titulo = QString::fromUtf8(ItemCadastroDe(it->pai)->texto) + QStringLiteral(" - ") + QString::fromUtf8(it->texto);
    } else {
        r.titulo = QString::fromUtf8(it->texto);
    }
    return r;
}

} // namespace qor::cadastro
