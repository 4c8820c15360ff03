/*
 * Builds the register window descriptors. Each public function fills a MembroRegistro with its
 * pages, and each page pairs a row slice (operation, situation, whether an empty situation is
 * accepted, class) with the dialog member that edits those rows. fatia and dialogo copy the
 * settings shared through a Familia into each page. Per-page flags such as excluded negotiation
 * types, VaR kinds and coverage edits are then set on that copy. New and blocked linked registers
 * share one builder that differs only in codes and names. The total-assets register adds its
 * blocked real-estate page only on request.
 */
#include "quadros/assets/Registros.h"

namespace qor::ativos {

namespace {

// Kinds whose VaR may be typed on the shares pages. kVaROutras serves the other-applications pages
// of the linked and free registers.
const QList<int> kVaRAcoes{2038, 2097, 2101, 5027, 5061, 5104, 5159, 5215};
const QList<int> kVaROutras{4405, 4421, 4456};

// Kinds whose VaR may be typed on the total-assets other-applications page, built from inclusive
// ranges plus single codes. For example, faixa(1188, 1192) adds the five codes 1188 to 1192.
QList<int> vaRTotais()
{
    QList<int> v;
    auto faixa = [&v](int a, int b) {
        for (int i = a; i <= b; ++i)
            v << i;
    };
    faixa(1188, 1192);
    faixa(4405, 4410);
    faixa(4421, 4426);
    v << 4448;
    faixa(4456, 4458);
    faixa(5064, 5067);
    v << 5107 << 5108 << 5207 << 5208 << 5311 << 5312 << 5326;
    return v;
}

// Packs a row slice from an operation code, a situation code, whether rows with an empty situation
// also belong, and the asset class.
Fatia fatia(const QString &op, const QString &sit, bool vazia, Classe c)
{
    Fatia f;
    f.operacao = op;
    f.situacao = sit;
    f.aceitaSituacaoVazia = vazia;
    f.classe = c;
    return f;
}

// The four position dialogs of a linked or free register.
struct Familia {
    QString prefixo;     // "BensVinculadosPn", ...
    QString operacao, situacao;
    EscolhaGrupo grupos;
    bool cobertura;
    bool coberturaEditavel;
};

// The class name is "TFrm" + prefix + suffix, so prefix "BensLivres" with "TitulosDet" gives
// "TFrmBensLivresTitulosDet". Group choice, operation and situation come from the family, so every
// page of a register writes the same codes on insert.
MembroDialogo dialogo(const Familia &f, const QString &sufixo, const QString &titulo, int quadro, bool acoes)
{
    MembroDialogo d;
    d.classe = QStringLiteral("TFrm") + f.prefixo + sufixo;
    d.titulo = titulo;
    d.quadro = quadro;
    d.operacao = f.operacao;
    d.situacao = f.situacao;
    d.grupos = f.grupos;
    d.numeraComoAcoes = acoes;
    return d;
}

// The new and blocked registers differ only in situation ("N" or "B"), class and caption names,
// and whether empty-situation rows are listed. Both use operation "S" on every page.
MembroRegistro registroVinculados(bool bloqueados)
{
    MembroRegistro m;
    const QString s = bloqueados ? QStringLiteral("B") : QStringLiteral("N");
    m.classe = bloqueados ? QStringLiteral("TFrmBensVinculadosPb") : QStringLiteral("TFrmBensVinculadosPn");
    m.caption = bloqueados ? QStringLiteral("Bens Vinculados - Planos Bloqueados ") : QStringLiteral("Bens Vinculados - Planos Novos ");
    m.quadroBase = 138;
    m.validaQuadros = QStringLiteral("138,31,32,60,61,62");
    // Rows without a situation belong to the new plans.
    const bool vazia = !bloqueados;
    const Familia f{bloqueados ? QStringLiteral("BensVinculadosPb") : QStringLiteral("BensVinculadosPn"), QStringLiteral("S"), s,
                    EscolhaGrupo::PorEra, true, true};

    // Field order is outline text, own title (empty), page kind, slice, quadro, dialog, then the
    // quadro 21 situation (empty here).
    PaginaRegistro t{QStringLiteral("Quadro 17  - Títulos Públicos"), {}, TipoPagina::Titulos,
                     fatia(QStringLiteral("S"), s, vazia, Classe::Titulos), 31,
                     dialogo(f, QStringLiteral("TitulosDet"), QStringLiteral("Quadro 17 - Títulos Públicos"), 31, false), {}};
    // Bonds leave out only kSemNegociacao; the shares and other-applications pages also leave out
    // type 1.
    t.dialogo.negociacaoFora = {kSemNegociacao};
    PaginaRegistro a{QStringLiteral("Quadro 18  - Ações"), {}, TipoPagina::Acoes, fatia(QStringLiteral("S"), s, vazia, Classe::Acoes), 32,
                     dialogo(f, QStringLiteral("AcoesDet"), QStringLiteral("Quadro 18 - Ações"), 32, true), {}};
    a.dialogo.negociacaoFora = {1, kSemNegociacao};
    a.dialogo.temVaR = true;
    a.dialogo.tiposVaR = kVaRAcoes;
    PaginaRegistro i{QStringLiteral("Quadro 19  - Imóveis "), {}, TipoPagina::Imoveis, fatia(QStringLiteral("S"), s, vazia, Classe::Imoveis),
                     60, dialogo(f, QStringLiteral("ImoveisDet"), QStringLiteral("Quadro 19 - Imóveis"), 60, true), {}};
    // On linked real estate the coverage edit is both shown and editable.
    i.dialogo.valorCobertura = true;
    i.dialogo.coberturaEditavel = true;
    PaginaRegistro o{QStringLiteral("Quadro 20  - Outras Aplicações"), {}, TipoPagina::Outras,
                     fatia(QStringLiteral("S"), s, vazia, Classe::Outras), 61,
                     dialogo(f, QStringLiteral("OutrasDet"), QStringLiteral("Quadro 20 - Outras Aplicações"), 61, false), {}};
    // The generated name is replaced: this member uses lowercase "pb" or "pn", giving for example
    // "TFrmBensVinculadospnOutrasDet".
    o.dialogo.classe = QStringLiteral("TFrmBensVinculados") + (bloqueados ? QStringLiteral("pb") : QStringLiteral("pn")) + QStringLiteral("OutrasDet");
    o.dialogo.negociacaoFora = {1, kSemNegociacao};
    o.dialogo.temVaR = true;
    o.dialogo.tiposVaR = kVaROutras;
    // The quadro 21 page has an empty slice and starts from an empty dialog. Its rows are picked
    // by situacaoQ21 = s. The dialog fields are set one by one below; operation stays empty and
    // the group choice keeps its default.
    PaginaRegistro q{QStringLiteral("Quadro 21 -  Ativos Totais"), {}, TipoPagina::AtivosTotais, Fatia{}, 62, MembroDialogo{}, s};
    // Built as "Tfrm" + "BensVinculados" + "pb"/"pn" + "AtivosDet", for example
    // "TfrmBensVinculadospnAtivosDet".
    q.dialogo.classe = QStringLiteral("TfrmBensVinculados") + (bloqueados ? QStringLiteral("pb") : QStringLiteral("pn")) + QStringLiteral("AtivosDet");
    q.dialogo.titulo = QStringLiteral("Quadro 21 - Ativos Totais");
    q.dialogo.quadro = 62;
    q.dialogo.situacao = s;
    m.paginas = {t, a, i, o, q};
    return m;
}

} // namespace

MembroRegistro RegistroVinculadosNovos() { return registroVinculados(false); }
MembroRegistro RegistroVinculadosBloqueados() { return registroVinculados(true); }

// Free assets use operation "L" and situation "N". Every page also accepts rows with an empty
// situation, and the group is fixed at 0.
MembroRegistro RegistroLivres()
{
    MembroRegistro m;
    m.classe = QStringLiteral("TFrmBensLivres");
    m.caption = QStringLiteral("Bens Livres ");
    m.quadroBase = 242;
    m.validaQuadros = QStringLiteral("138,243,244,245,246");
    const QString L = QStringLiteral("L"), N = QStringLiteral("N");
    const Familia f{QStringLiteral("BensLivres"), L, N, EscolhaGrupo::GrupoZero, true, false};
    PaginaRegistro t{QStringLiteral("Quadro 17A  - Títulos Públicos"), {}, TipoPagina::Titulos, fatia(L, N, true, Classe::Titulos), 243,
                     dialogo(f, QStringLiteral("TitulosDet"), QStringLiteral("Quadro 17A - Títulos Públicos"), 243, false), {}};
    t.dialogo.negociacaoFora = {kSemNegociacao};
    PaginaRegistro a{QStringLiteral("Quadro 18A  - Ações"), {}, TipoPagina::Acoes, fatia(L, N, true, Classe::Acoes), 244,
                     dialogo(f, QStringLiteral("AcoesDet"), QStringLiteral("Quadro 18A - Ações"), 244, true), {}};
    a.dialogo.negociacaoFora = {1, kSemNegociacao};
    a.dialogo.temVaR = true;
    a.dialogo.tiposVaR = kVaRAcoes;
    PaginaRegistro i{QStringLiteral("Quadro 19A  - Imóveis "), {}, TipoPagina::Imoveis, fatia(L, N, true, Classe::Imoveis), 245,
                     dialogo(f, QStringLiteral("ImoveisDet"), QStringLiteral("Quadro 19A - Imóveis"), 245, true), {}};
    i.dialogo.valorCobertura = true;
    // Free real estate shows the coverage value but does not let it be edited.
    i.dialogo.coberturaEditavel = false;
    PaginaRegistro o{QStringLiteral("Quadro 20A  - Outras Aplicações"), {}, TipoPagina::Outras, fatia(L, N, true, Classe::Outras), 246,
                     dialogo(f, QStringLiteral("OutrasDet"), QStringLiteral("Quadro 20A - Outras Aplicações"), 246, false), {}};
    o.dialogo.negociacaoFora = {1, kSemNegociacao};
    o.dialogo.temVaR = true;
    o.dialogo.tiposVaR = kVaROutras;
    m.paginas = {t, a, i, o};
    return m;
}

// Total-assets register. Its bond, share and other-applications pages list only operation "T",
// situation "N" rows; an empty situation is not accepted. Its real-estate pages list rows of the
// linked and free registers under their own operations and situations.
MembroRegistro RegistroAtivosTotais(bool empresaEspecial)
{
    MembroRegistro m;
    m.classe = QStringLiteral("TFrmAtivosTotais");
    m.caption = QStringLiteral("Ativos Totais");
    m.quadroBase = 274;
    m.validaQuadros = QStringLiteral("60,274,175,276,277,245,275");
    const QString T = QStringLiteral("T"), N = QStringLiteral("N");
    const Familia f{QStringLiteral("AtivosTotais"), T, N, EscolhaGrupo::SemGrupo, false, false};
    // The total-assets pages list only rows with a situation.
    PaginaRegistro t{QStringLiteral("Quadro 17T - Títulos Públicos"), {}, TipoPagina::Titulos, fatia(T, N, false, Classe::Titulos), 275,
                     dialogo(f, QStringLiteral("TitulosDet"), QStringLiteral("Quadro 17T - Títulos Públicos"), 275, false), {}};
    t.dialogo.negociacaoFora = {kSemNegociacao};
    // Only the total-assets bonds show a purchase value.
    t.dialogo.valorCompra = true;
    PaginaRegistro a{QStringLiteral("Quadro 18T - Ações"), {}, TipoPagina::Acoes, fatia(T, N, false, Classe::Acoes), 276,
                     dialogo(f, QStringLiteral("AcoesDet"), QStringLiteral("Quadro 18T - Ações"), 276, true), {}};
    a.dialogo.negociacaoFora = {1, kSemNegociacao};

    // Builds a page over another register's real-estate rows, with its own title bar text. The
    // dialog is filled field by field with no group controls, and new ids are numbered as for
    // shares.
    auto imovel = [&](const QString &linha, const QString &titulo, const QString &op, const QString &sit, int quadro,
                      const QString &classe, const QString &caption) {
        PaginaRegistro p{linha, titulo, TipoPagina::Imoveis, fatia(op, sit, false, Classe::Imoveis), quadro, MembroDialogo{}, {}};
        p.dialogo.classe = classe;
        p.dialogo.titulo = caption;
        p.dialogo.quadro = quadro;
        p.dialogo.operacao = op;
        p.dialogo.situacao = sit;
        p.dialogo.grupos = EscolhaGrupo::SemGrupo;
        p.dialogo.numeraComoAcoes = true;
        return p;
    };
    const PaginaRegistro iv = imovel(QStringLiteral("Quadro 19  - Imóveis Vinculados"), QStringLiteral("Quadro 19 - Bens Vinculados - Imóveis"),
                                     QStringLiteral("S"), N, 60, QStringLiteral("TFrmAtivosTotaisBensVincImoveisDet"),
                                     QStringLiteral("Quadro 19 - Imóveis"));
    const PaginaRegistro ib = imovel(QStringLiteral("Quadro 19  - Imóveis Vinc. Plano Bloq."),
                                     QStringLiteral("Quadro 19 - Bens Vinculados - Imóveis - Plano Bloqueados"), QStringLiteral("S"),
                                     QStringLiteral("B"), 60, QStringLiteral("TFrmAtivosTotaisBensVincImoveisBloqDet"),
                                     QStringLiteral("Quadro 19 - Imóveis"));
    const PaginaRegistro il = imovel(QStringLiteral("Quadro 19A - Imóveis Livres"), QStringLiteral("Quadro 19A - Bens Livres - Imóveis"),
                                     QStringLiteral("L"), N, 245, QStringLiteral("TFrmAtivosTotaisBensLivresImoveisDet"),
                                     QStringLiteral("Quadro 19A - Imóveis"));
    PaginaRegistro o{QStringLiteral("Quadro 20T - Outras Aplicações"), {}, TipoPagina::Outras, fatia(T, N, false, Classe::Outras), 277,
                     dialogo(f, QStringLiteral("OutrasDet"), QStringLiteral("Quadro 20T - Outras Aplicações"), 277, false), {}};
    // Unlike the linked and free other-applications pages, negotiation type 1 stays offered here.
    o.dialogo.negociacaoFora = {kSemNegociacao};
    o.dialogo.temVaR = true;
    o.dialogo.tiposVaR = vaRTotais();
    o.dialogo.rotuloVaR = QStringLiteral("VaR (Value at Risk): (%)");
    // Page order is bonds, shares, linked real estate, then blocked real estate when requested,
    // free real estate and other applications: five or six pages.
    m.paginas = {t, a, iv};
    if (empresaEspecial)
        m.paginas << ib;
    m.paginas << il << o;
    return m;
}

// Splits at the first '-' only. For example, "Quadro 19  - Imóveis " with caption "Bens Vinculados
// " gives "Quadro 19 - Bens Vinculados - Imóveis". Without a '-', the trimmed caption is just
// appended.
QString TituloPagina(const QString &linha, const QString &caption)
{
    const int i = linha.indexOf(QLatin1Char('-'));
    if (i < 0)
        return linha.trimmed() + QStringLiteral(" - ") + caption.trimmed();
    return linha.left(i).trimmed() + QStringLiteral(" - ") + caption.trimmed() + QStringLiteral(" - ") + linha.mid(i + 1).trimmed();
}

} // namespace qor::ativos
