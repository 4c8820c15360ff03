/*
 * Resolves the outline of the registration window of the months before 05/2014 over its own
 * 24-item table, much as the newer window does. ResolvePaginaAntiga folds the group items into
 * their first child and sets availability. It then picks the page through paginaNaEntrada for an
 * available item, or the notice otherwise, and lets paginaSempre override it by market, prefix and
 * month. The flag carrega follows from whether the item's own page ended up shown. The month
 * predicates and the DPVAT date check stand apart and only compare dates.
 */
#include "registration/PaginasDadosCadastrais.h"

#include "framework/PerfilEmpresa.h"

#include <algorithm>

namespace qor::cadastro {

const QList<ItemCadastro> &ItensDadosCadastrais()
{
    // Items 5, 8 and 13 have no page: they are groups that ResolvePaginaAntiga replaces by their
    // first child. Items 14 and 15 share the page "Empresa" and have no quadro.
    static const QList<ItemCadastro> l = {
        {1, "Cadastro", "Cadastro", 63, 1, 0},
        {2, "Operações", "Operações", 64, 2, 0},
        {3, "Dados Básicos", "Dados Básicos", 65, 3, 0},
        {4, "Ramos em que Opera", "Ramos em que Opera", 9, 4, 0},
        {5, "Pessoal", "", 0, 5, 0},
        {6, "Administradores", "Administradores", 10, 5, 5},
        {7, "Contatos  ", "Contatos", 260, 7, 5},
        {8, "Participações", "", 0, 7, 0},
        {9, "Acionistas", "Acionistas", 12, 7, 8},
        {10, "Participadas", "Acionistas", 13, 8, 8},
        {11, "Dependências", "Dependências", 14, 9, 0},
        {12, "Operação com Resseguradoras", "Resseguradoras", 132, 10, 0},
        {13, "Organogramas", "", 0, 11, 0},
        {14, "Empresa", "Empresa", 0, 11, 13},
        {15, "Holding", "Empresa", 0, 11, 13},
        {16, "Apólice/Endosso", "Apólice/Endosso", 304, 11, 0},
        {17, "Ouvidoria DPVAT", "OuvidoriaDPVAT", 305, 11, 0},
        {18, "Regiões em que opera", "Regiões", 308, 11, 0},
        {19, "Rating", "RatingRessegAdmitidas", 314, 11, 0},
        {20, "Contas Moeda Estrangeira", "ContasMoedaEstrangeira", 315, 11, 0},
        {21, "Representação", "Representação", 313, 11, 0},
        {22, "Apólice Responsabilidade Civil", "ApoliceResponsabilidadeCivil", 320, 11, 0},
        {23, "Grupos em que Opera", "GruposEmQueOpera", 335, 11, 0},
        {24, "Empresas Coligadas", "EmpresasColigadas", 368, 11, 0},
    };
    return l;
}

const ItemCadastro *ItemDadosCadastraisDe(int item) { return ItemDe(ItensDadosCadastrais(), item); }

QString TextoItemResseguradoras(const QDate &mes)
{
    return ListaDeCompanhias(mes) ? QStringLiteral("Operação com Companhias") : QStringLiteral("Operação com Resseguradoras");
}

bool ListaDeCompanhias(const QDate &mes) { return mes >= QDate(2008, 9, 1); }
bool AcionistasEmLista(const QDate &mes) { return mes < QDate(2006, 8, 1); }
bool DialogoAdministradorAntigo2(const QDate &mes) { return mes >= QDate(2007, 10, 1); }

namespace {

bool mercadoEm(int m, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), m) != l.end(); }

// A null prefix is in no list.
bool prefixoEntre(QChar p, const char *lista) { return !p.isNull() && QString::fromLatin1(lista).contains(p); }

QString textoPagina(const char *p) { return QString::fromUtf8(p); }

// The pages whose choice follows the code prefix and the month whatever
// the availability ("always" rules); empty for the other items.
QString paginaSempre(int item, const SelecaoCadastro &sel, const EstadoPaginaAntiga &estado, bool disponivel,
                     const QString &daVerificacao)
{
    // daVerificacao is the page chosen before this call, handed back where a rule keeps it. An
    // empty result means no rule for the item.
    const QChar p = sel.prefixo();
    const QString naoMercado = textoPagina(kPagNaoMercado);
    const QString vigencia = textoPagina(kPagVigencia);
    const QString propria = textoPagina(ItemDadosCadastraisDe(item)->pagina);
    // Vigência before the month the register starts, the page from it.
    auto desde = [&](const QDate &inicio) { return sel.mes < inicio ? vigencia : propria; };
    switch (item) {
    // Operações: never for market 8; otherwise the validity notice before 01/2008 or while
    // unavailable.
    case 2:
        if (sel.mercado == 8)
            return naoMercado;
        return disponivel ? desde(QDate(2008, 1, 1)) : vigencia;
    // Apólice/Endosso: outside quadro 304 the notice is "Vigência" only for market 2 from 03/2006.
    // With insurance in the selection or pdeOperSeguros in the row, the page opens from 03/2006,
    // even when the item is unavailable.
    case 16:
        if (!sel.quadroVigente(304))
            return sel.mercado == 2 && sel.mes >= QDate(2006, 3, 1) ? vigencia : naoMercado;
        if ((sel.operacoes & opSeguros) != 0 || estado.operaSeguros)
            return desde(QDate(2006, 3, 1));
        return daVerificacao;
    case 17: return prefixoEntre(p, "0") ? desde(QDate(2007, 7, 1)) : naoMercado;
    // Regiões: prefixes 3 to 7 never; an unavailable item keeps the notice already chosen.
    case 18:
        if (prefixoEntre(p, "34567"))
            return naoMercado;
        return disponivel ? desde(QDate(2008, 1, 1)) : daVerificacao;
    case 19: return prefixoEntre(p, "4") ? desde(QDate(2008, 4, 1)) : naoMercado;
    case 20: return prefixoEntre(p, "6704") ? desde(QDate(2008, 4, 1)) : naoMercado;
    case 21: return prefixoEntre(p, "4") ? desde(QDate(2008, 4, 1)) : naoMercado;
    case 22: return prefixoEntre(p, "7") ? desde(QDate(2008, 4, 1)) : naoMercado;
    default: return QString();
    }
}

// What an available item shows once entered.
QString paginaNaEntrada(int item, const SelecaoCadastro &sel, const EstadoPaginaAntiga &estado, const QString &propria)
{
    const QChar p = sel.prefixo();
    switch (item) {
    // Ramos em que Opera: prefix 0 always, prefix 3 up to 10/2008 and prefix 4 up to 08/2008, both
    // months included. Otherwise prefix 7 gets the brokers notice and the rest the market notice.
    case 4:
        if (p == QLatin1Char('0') || (p == QLatin1Char('3') && sel.mes <= QDate(2008, 10, 1))
            || (p == QLatin1Char('4') && sel.mes <= QDate(2008, 8, 1)))
            return propria;
        return p == QLatin1Char('7') ? textoPagina(kPagNaoCorretores) : textoPagina(kPagNaoMercado);
    case 9:
        return sel.mercado == 1 && estado.semFinsLucrativos ? textoPagina(kPagSemLucro) : propria;
    // Grupos em que Opera: market 3 always, market 4 from 07/2009.
    case 23:
        return sel.mercado == 3 || (sel.mercado == 4 && sel.mes >= QDate(2009, 7, 1)) ? propria : textoPagina(kPagNaoMercado);
    default: return propria;
    }
}

} // namespace

PaginaAntiga ResolvePaginaAntiga(int item, const SelecaoCadastro &sel, const EstadoPaginaAntiga &estado)
{
    PaginaAntiga r;
    // Groups resolve to their first child, and r.item reports the item actually shown.
    if (item == 5)
        item = 6;
    else if (item == 8)
        item = 9;
    else if (item == 13)
        item = 14;
    r.item = item;
    const ItemCadastro *it = ItemDadosCadastraisDe(item);
    if (!it)
        return r;
    const int m = sel.mercado;

    // Availability, and the notice shown when not available.
    QString aviso;
    // Only the first matching branch decides availability. Items 4, 12 and 16 need insurance
    // operations in the selection, and the organogram items 14 and 15 are never available.
    if (m == 6 && item == 2) {
        r.disponivel = true;
    } else if (m == 8 && item == 2) {
        aviso = textoPagina(kPagNaoMercado);
    } else if (mercadoEm(item, {4, 12, 16})) {
        r.disponivel = (sel.operacoes & opSeguros) != 0;
        if (!r.disponivel)
            aviso = textoPagina(kPagSeguros);
    } else if (item == 14 || item == 15) {
        // The notice named here is the page "Empresa", the organograms' own page, so they still
        // show and load it.
        aviso = textoPagina(kPagEmpresaOrganograma);
    } else if (item == 24 && !mercadoEm(m, {2, 3})) {
        aviso = textoPagina(kPagNaoMercado);
    } else {
        r.disponivel = sel.quadroVigente(it->quadro);
        if (!r.disponivel)
            aviso = textoPagina(kPagVigencia);
    }
    // Market 8 gets the brokers notice for item 4 whatever the branches decided; an available item
    // 4 then shows that notice directly.
    if (item == 4 && m == 8)
        aviso = textoPagina(kPagNaoCorretores);

    const QString propria = textoPagina(it->pagina);
    r.pagina = r.disponivel ? (item == 4 && m == 8 ? aviso : paginaNaEntrada(item, sel, estado, propria)) : aviso;
    // May replace the page even for an unavailable item. Example: item 17 with prefix 0 from
    // 07/2007 shows and loads its page whatever its quadro says.
    const QString sempre = paginaSempre(item, sel, estado, r.disponivel, r.pagina);
    if (!sempre.isEmpty())
        r.pagina = sempre;
    // The organograms show their own page although "Validar" stays off.
    r.carrega = r.pagina == propria;

    // Trimmed because some outline texts carry trailing spaces, as item 7 does. Item 12 takes a
    // month-dependent title instead: Resseguradoras before 09/2008, Companhias from then.
    const QString texto = QString::fromUtf8(it->texto).trimmed();
    if (it->pai)
        r.titulo = QString::fromUtf8(ItemDadosCadastraisDe(it->pai)->texto) + QStringLiteral(" - ") + texto;
    else
        r.titulo = item == 12 ? TextoItemResseguradoras(sel.mes) : texto;
    return r;
}

QString VerificaDatasDPVAT(const QDate &entrada, const QDate &inicio, const QDate &saida)
{
    // Each test needs both dates valid and fails only when the later date is strictly earlier, so
    // equal dates pass. Example: entry 10/05/2008 with start 01/05/2008 returns the first message
    // and the other two are not checked.
    if (entrada.isValid() && inicio.isValid() && inicio < entrada)
        return QStringLiteral("A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Início do Processo Zorpa");
    if (entrada.isValid() && saida.isValid() && saida < entrada)
        return QStringLiteral("A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Saída do Processo Zorpa");
    if (inicio.isValid() && saida.isValid() && saida < inicio)
        return QStringLiteral("A Data de Início do Convênio DPVAT tem que ser menor que a Data de Saída do Processo Zorpa");
    return QString();
}

} // namespace qor::cadastro
