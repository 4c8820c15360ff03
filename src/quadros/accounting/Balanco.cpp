/*
 * Holds the rules of the balance and statements outline. It gives the nodes shown for a month and
 * market, the quadro id each node stands for, the notice that replaces a node's grid, and a
 * descriptor telling the grid which table and key columns hold a quadro's values. IdDoNo turns a
 * node into the id that AvisoDoNo and DescritorBalanco take. The database helpers read the
 * reference months, the company's profit flag, the month's LRS list and the changes-in-equity
 * items.
 */
#include "quadros/accounting/Balanco.h"

namespace qor::contabil {

namespace {

// The statements shown below the balance (grpQDemonst): fixed fields and
// fields kept empty. Constant lists: a reload never clears them, so a save
// never touches a stored value the user did not change.
const QList<int> kDemonstracoes = {38, 40, 41, 223, 338, 370};
// These fields become read-only in the descriptors of the quadros in kDemonstracoes.
const QList<int> kCamposFixos = {5774, 5794, 5798, 5811, 5842, 5846, 11403, 11405, 11414, 11444, 11455};
// The camposAnulados callback returns this same set whatever the connection and key.
const QSet<int> kCamposAnulados = {13310, 13315, 13316, 13325, 13328, 13335, 13357, 13371, 13541, 13636, 13647, 13695, 13708};

// Only the month is tested, so any June or December of any year qualifies.
bool semestral(const QDate &mes) { return mes.month() == 6 || mes.month() == 12; }

} // namespace

// Nenhum gives an empty text. The final return covers a value outside the enum.
QString TextoAviso(AvisoBalanco aviso)
{
    switch (aviso) {
    case AvisoBalanco::Nenhum: return {};
    case AvisoBalanco::Semestral: return QStringLiteral("Esta tela somente está disponível para os meses de junho e dezembro");
    case AvisoBalanco::Vigencia: return QStringLiteral("O quadro não está mais disponível nesta data-base");
    case AvisoBalanco::SomenteFinsLucrativos:
        return QStringLiteral("Este quadro encontra-se indisponível para o mercado de Previdência sem fins lucrativos");
    case AvisoBalanco::SomenteCapitalizacao: return QStringLiteral("Este quadro está habilitado somente para o mercado de Capitalização");
    case AvisoBalanco::SomentePrevidencia: return QStringLiteral("Este quadro está habilitado somente para o mercado de Previdência");
    case AvisoBalanco::SomenteSeguros: return QStringLiteral("Este quadro está habilitado somente para o mercado de Seguros");
    case AvisoBalanco::SomenteSegurosPrevidencia:
        return QStringLiteral("Este quadro está habilitado somente para o mercado de Seguros ou Previdência");
    case AvisoBalanco::SomenteResseguradoras:
        return QStringLiteral("Este quadro está habilitado somente para o mercado de Resseguradoras");
    case AvisoBalanco::SomenteSSPE: return QStringLiteral("Este quadro está habilitado somente para empresas SSPEs");
    case AvisoBalanco::SemInfoLRS: return QStringLiteral("Não existe informação de Cadastro de LRS neste mês de referencia");
    }
    return {};
}

// Each entry fills no, texto, numero, idFixo, titulo and grade in that order, and omitted fields
// keep titulo false and grade true. Headings carry id 0, which AvisoDoNo answers with no notice.
// Only texts vary: node 22 reads "Limite operacional" up to 2000-06-01, and nodes 16 and 17 read
// 24A/25A while their numero stays "24"/"25".
QList<NoBalanco> NosBalanco(const QDate &mes, int mercado, bool semFinsLucrativos)
{
    // This is the same test IdDoNo uses, so the 24A/25A texts appear exactly when the ids become
    // 222/223.
    const bool previdenciaComFins = mercado == 1 && !semFinsLucrativos;
    return {
        {1, QStringLiteral("Balanço patrimonial"), {}, 0, true, false},
        {2, QStringLiteral("Quadro 22A - Ativo"), QStringLiteral("22A"), 34},
        {3, QStringLiteral("Quadro 22P - Passivo "), QStringLiteral("22P"), 35},
        {4, QStringLiteral("Quadro 22PN - Passivo não Operacional"), QStringLiteral("22PN"), 317, false, false},
        {5, QStringLiteral("Quadro 141 - Ativo"), QStringLiteral("141"), 438},
        {6, QStringLiteral("Quadro 142 - Passivo "), QStringLiteral("142"), 439},
        {7, QStringLiteral("Demonstração"), {}, 0, true, false},
        {8, QStringLiteral("Quadro 23 - Resultado no período "), QStringLiteral("23"), 36},
        {9, QStringLiteral("Quadro 23C  - Capitalização"), QStringLiteral("23C"), 236},
        {10, QStringLiteral("Quadro 23P  - Previdência"), QStringLiteral("23P"), 237},
        {11, QStringLiteral("Quadro 23S  - Seguros"), QStringLiteral("23S"), 238},
        {12, QStringLiteral("Quadro 23R  - Resseguradoras"), QStringLiteral("23R"), 311},
        {13, QStringLiteral("Quadro 23PS - Previdência e Seguros"), QStringLiteral("23PS"), 239},
        {14, QStringLiteral("Quadro 23SP - Seguros e Previdência"), QStringLiteral("23SP"), 240},
        {15, QStringLiteral("Quadro 23SS - SSPE"), QStringLiteral("23SS"), 436},
        {16, previdenciaComFins ? QStringLiteral("Quadro 24A - Mutações do patr. líquido")
                                : QStringLiteral("Quadro 24 - Mutações do patr. líquido"),
         QStringLiteral("24"), 37},
        {17, previdenciaComFins ? QStringLiteral("Quadro 25A - Origens e aplic. receita")
                                : QStringLiteral("Quadro 25 - Origens e aplic. de receita"),
         QStringLiteral("25"), 38},
        {18, QStringLiteral("Quadro 25B - Fluxos de Caixa "), QStringLiteral("25B"), 338},
        {19, QStringLiteral("Quadro 25C - Fluxos de Caixa - Indireto"), QStringLiteral("25C"), 370},
        {20, QStringLiteral("Quadro 26 - Empresas ligadas "), {}, 66, false, false},
        {21, QStringLiteral("Quadro 27 - Margem de solvência "), QStringLiteral("27"), 40},
        {22, mes <= QDate(2000, 6, 1) ? QStringLiteral("Quadro 28 - Limite operacional")
                                      : QStringLiteral("Quadro 28 - Patrimônio Líquido Ajustado"),
         QStringLiteral("28"), 41},
        {23, QStringLiteral("Quadro 29 - Carteira de ações "), {}, 44, false, false},
    };
}

bool ExisteMesReferencia(db::Connection &c, const QDate &mes)
{
    // The date must equal a stored mrfMesAno exactly. One or more matching rows gives true.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = :mrfMesAno"),
                    {db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)})
               .toInt()
        > 0;
}

bool SemFinsLucrativos(db::Connection &c, const QString &empresa, const QDate &mes)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT entFinsLucrativos FROM Entidades WHERE entCodigo = :entCodigo "
                                               "AND mrfMesAno = :mrfMesAno"),
                                {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
                                 db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)});
    // A missing row yields a null QVariant whose text is empty, so the result is true unless the
    // flag reads exactly "S".
    return v.toString() != QLatin1String("S");
}

// Example: node 16 (idFixo 37) maps to 222 for market 1 with the flag false, and stays 37 for any
// other market.
int IdDoNo(const NoBalanco &no, int mercado, bool semFinsLucrativos)
{
    if (mercado == 1 && !semFinsLucrativos) {
        if (no.idFixo == 37)
            return 222;
        if (no.idFixo == 38)
            return 223;
    }
    return no.idFixo;
}

AvisoBalanco AvisoDoNo(const NoBalanco &no, int id, const QStringList &quadrosVigentes, const QDate &mes, int mercado,
                       bool semLRS)
{
    if (no.titulo || id == 0)
        return AvisoBalanco::Nenhum;
    // Membership is tested on the id's decimal text, for example "236", so quadrosVigentes must
    // hold plain numbers.
    if (!quadrosVigentes.contains(QString::number(id))) {
        switch (id) {
        case 236: return AvisoBalanco::SomenteCapitalizacao;
        case 237: return AvisoBalanco::SomentePrevidencia;
        case 238: return AvisoBalanco::SomenteSeguros;
        case 239:
        case 240: return AvisoBalanco::SomenteSegurosPrevidencia;
        case 311: return AvisoBalanco::SomenteResseguradoras;
        case 436: return AvisoBalanco::SomenteSSPE;
        case 438:
        // For 141/142 out of force, a month without LRS explains the absence better than the SSPE
        // notice.
        case 439: return semLRS ? AvisoBalanco::SemInfoLRS : AvisoBalanco::SomenteSSPE;
        // Example: 370 out of force in March gives Semestral, while in June it gives Vigencia.
        case 370: return semestral(mes) ? AvisoBalanco::Vigencia : AvisoBalanco::Semestral;
        default: return AvisoBalanco::Vigencia;
        }
    }
    // The half-yearly statements.
    if (mes.year() >= 2003) {
        // These are node positions, not ids. Example: node 18 (25B) in force in March 2010 gives
        // Semestral.
        if (((no.no >= 16 && no.no <= 20) || no.no == kNoCarteiraAcoes) && !semestral(mes))
            return AvisoBalanco::Semestral;
        // The linked companies are for the for-profit pension market only.
        if (no.no == kNoEmpresasLigadas && mercado != 2)
            return AvisoBalanco::SomenteFinsLucrativos;
    } else {
        // Before 2003 a different node set applies, and outside June and December it shows
        // Vigencia rather than Semestral.
        static const QList<int> nos = {15, 16, 17, 19, 20, 21, 22};
        if (nos.contains(no.no) && !semestral(mes))
            return AvisoBalanco::Vigencia;
    }
    return AvisoBalanco::Nenhum;
}

bool QuadroPorLRS(int quaID) { return quaID == 438 || quaID == 439; }

QList<ItemLRS> ListaLRS(db::Connection &c, const QString &empresa, const QDate &mes)
{
    const db::Rows r = c.select(QStringLiteral("SELECT InfId, InfCodigoLRS FROM InformacoesLRS WHERE Entcodigo = :entCodigo "
                                               "AND Mrfmesano = :mrfMesAno ORDER BY InfCodigoLRS"),
                                {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
                                 db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)});
    QList<ItemLRS> l;
    // Rows come in InfCodigoLRS order. No rows gives an empty list.
    for (int i = 0; i < r.count(); ++i)
        l.append(ItemLRS{r.value(i, 0).toInt(), r.value(i, 1).toString()});
    return l;
}

// 236 to 240 give models 1 to 5 and 436 gives 7. Every other id gives 0, which DescritorBalanco
// reads as "no market model".
int ModeloDoQuadro(int quaID)
{
    switch (quaID) {
    case 236: return 1;
    case 237: return 2;
    case 238: return 3;
    case 239: return 4;
    case 240: return 5;
    case 436: return 7;
    default: return 0;
    }
}

bool QuadroMutacoes(int quaID) { return quaID == 37 || quaID == 222; }

QList<ItemMutacao> ItensMutacoes(db::Connection &c, int quaID, const QDate &mes)
{
    // Both vigency bounds are inclusive. Rows are ordered by field number, with the id breaking
    // ties.
    const db::Rows r = c.select(QStringLiteral("SELECT B.cmpID, B.cmpTitulo FROM bib_DefCampos B INNER JOIN VigenciaCampos VG "
                                               "ON VG.cmpID = B.cmpID WHERE B.quaID = :quaID AND B.cmpFiltroSuperNormal <> 0 "
                                               "AND VG.vgcInicioVigencia <= :mrfMesAno AND VG.vgcFimVigencia >= :mrfMesAno "
                                               "ORDER BY VG.cmpNumero, B.cmpID"),
                                {db::Param(QStringLiteral("quaID"), db::FieldType::Integer, quaID),
                                 db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)});
    QList<ItemMutacao> l;
    for (int i = 0; i < r.count(); ++i)
        l.append(ItemMutacao{r.value(i, 0).toInt(), r.value(i, 1).toString()});
    return l;
}

// The cases are tested in turn and the first match returns. Otherwise the plain ValoresBalanDemon
// descriptor is built.
DescritorQuadro DescritorBalanco(int quaID)
{
    DescritorQuadro d;
    if (const int modelo = ModeloDoQuadro(quaID)) {
        // Quadro 23's values as the market's model presents them.
        d.quaID = kQuadroResultado;
        d.tabela = QStringLiteral("ValoresBalanDemon");
        d.chavesExtras = {QStringLiteral("valSituPlano")};
        d.modelo = modelo;
        d.somenteLeitura = true;
        d.eras = {EraQuadro{QDate(1900, 1, 1), kQuadroResultado, true}};
        return d;
    }
    if (QuadroMutacoes(quaID)) {
        // The flagged fields are the items; the other fields are the columns
        // of each item's row.
        d.quaID = quaID;
        d.tabela = QStringLiteral("ValoresMutacoes");
        d.chavesExtras = {QStringLiteral("cmpIDMutacoes")};
        // Unlike the other descriptors, this one switches filtroSuperNormal off.
        d.filtroSuperNormal = false;
        d.eras = {EraQuadro{QDate(1900, 1, 1), quaID, true}};
        return d;
    }
    // Only this descriptor sets no era. It keys values by InfId and uses the market's version of
    // the fields.
    if (QuadroPorLRS(quaID)) {
        d.quaID = quaID;
        d.tabela = QStringLiteral("ValoresBalanDemonSSPE");
        d.chavesExtras = {QStringLiteral("InfId")};
        d.versaoDoMercado = true;
        return d;
    }
    d.quaID = quaID;
    d.tabela = QStringLiteral("ValoresBalanDemon");
    d.chavesExtras = {QStringLiteral("valSituPlano")};
    d.eras = {EraQuadro{QDate(1900, 1, 1), quaID, true}};
    // Quadro 41 gains a second era from 2016-12-01 with the flag cleared, which ends its numbered
    // rows from that month on.
    if (quaID == 41)
        d.eras.append(EraQuadro{QDate(2016, 12, 1), quaID, false});
    // Only the quadros in kDemonstracoes get the fixed and emptied fields.
    if (kDemonstracoes.contains(quaID)) {
        d.camposSomenteLeitura = kCamposFixos;
        d.camposAnulados = [](db::Connection &, const ChaveQuadro &) { return kCamposAnulados; };
    }
    return d;
}

} // namespace qor::contabil
