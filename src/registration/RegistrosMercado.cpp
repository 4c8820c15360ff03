/*
 * Describes the optional market registers as DescritorRegistro values, checks a row of each before
 * it is written, deletes associates under a guard, and fills the dialogs' choice lists. Each
 * descriptor is built once on first use and returned by reference, so the dialogs and the
 * statements from Registro share one instance. Each check takes the current row as a map from
 * LinhaAtual and returns the first failure as a message plus the column to focus, or an empty
 * ErroCampo when the row passes. Checks that look for duplicates also query the company and month
 * through the connection.
 */
#include "registration/RegistrosMercado.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Pessoas.h"

namespace qor::cadastro {

namespace {

// Builds the default list, e.g. alias Co over ContasMoedaEstrangeira and cmeSeq gives SELECT Co.*
// FROM ContasMoedaEstrangeira Co WHERE Co.entCodigo = :entCodigo AND Co.mrfMesAno = :mrfMesAno
// ORDER BY Co.cmeSeq. Each register in this file then replaces it with a list that joins names in.
DescritorRegistro descritor(const char *tabela, const char *seq, QStringList colunas, const char *alias)
{
    DescritorRegistro d;
    d.tabela = QString::fromUtf8(tabela);
    d.colSeq = QString::fromUtf8(seq);
    d.colunas = std::move(colunas);
    const QString a = QString::fromUtf8(alias);
    d.sqlLista = QStringLiteral("SELECT %1.* FROM %2 %1 WHERE %1.entCodigo = :entCodigo AND %1.mrfMesAno = :mrfMesAno ORDER BY %1.%3")
                     .arg(a, d.tabela, d.colSeq);
    return d;
}

// Column 0 is the id and column 1 the text; a third column, when the query has one, fills the
// extra text, otherwise it is left empty.
QList<ItemLista> itens(db::Connection &c, const QString &sql, const db::ParamList &p = {})
{
    QList<ItemLista> l;
    for (const auto &r : c.select(sql, p).rows)
        l.append(ItemLista{r.value(0), r.value(1).toString(), r.size() > 2 ? r.value(2).toString() : QString()});
    return l;
}

// Only ASCII letters and digits (as QChar::isDigit sees them) pass; "12-3" fails at the dash. An
// empty string passes, so callers check emptiness before this.
bool alfanumerico(const QString &t)
{
    for (const QChar ch : t)
        if (!(ch.isDigit() || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))))
            return false;
    return true;
}

// Pairs are (column, message) and are tested in the order given, so the first empty column in that
// list is the one reported.
ErroCampo primeiroVazio(const QVariantMap &linha, std::initializer_list<std::pair<const char *, const char *>> campos)
{
    for (const auto &c : campos)
        if (vazio(valorDe(linha, QString::fromUtf8(c.first))))
            return {QString::fromUtf8(c.second), QString::fromUtf8(c.first)};
    return {};
}

} // namespace

const DescritorRegistro &RegistroContasMoedaEstrangeira()
{
    // The lambda runs once, on the first call; later calls return the same descriptor.
    static DescritorRegistro d = [] {
        DescritorRegistro r = descritor("ContasMoedaEstrangeira", "cmeSeq",
                                        {QStringLiteral("cmeInstBancaria"), QStringLiteral("cmeAgencia"), QStringLiteral("cmeNumConta"),
                                         QStringLiteral("cmeSaldoMinimo"), QStringLiteral("cmeVinculadoZorpa")},
                                        "Co");
        // The LEFT JOIN keeps accounts whose bank id has no match in Bancos, with NomeBanco null;
        // Vinculado is shown as Sim for any non-zero flag.
        r.sqlLista = QStringLiteral("SELECT Co.*, B.bncNome AS NomeBanco, IIF(Co.cmeVinculadoZorpa <> 0, 'Sim', 'Não') AS Vinculado "
                                    "FROM ContasMoedaEstrangeira Co LEFT JOIN Bancos B ON (B.bncID = Co.cmeInstBancaria) "
                                    "WHERE Co.entCodigo = :entCodigo AND Co.mrfMesAno = :mrfMesAno ORDER BY Co.cmeSeq");
        return r;
    }();
    return d;
}

const DescritorRegistro &RegistroRatings()
{
    static DescritorRegistro d = [] {
        DescritorRegistro r = descritor("RatingRessegAdmitidas", "rraSeq",
                                        {QStringLiteral("rraAgenciaRating"), QStringLiteral("rraRating")}, "Ra");
        r.sqlLista = QStringLiteral("SELECT Ra.*, A.agrNome, T.ratDescricao FROM (RatingRessegAdmitidas Ra LEFT JOIN AgenciasRating A "
                                    "ON (A.agrID = Ra.rraAgenciaRating)) LEFT JOIN TiposRating T ON (T.ratID = Ra.rraRating) "
                                    "WHERE Ra.entCodigo = :entCodigo AND Ra.mrfMesAno = :mrfMesAno ORDER BY Ra.rraSeq");
        return r;
    }();
    return d;
}

const DescritorRegistro &RegistroRepresentacao()
{
    static DescritorRegistro d = [] {
        DescritorRegistro r = descritor("Representacao", "repSeq",
                                        {QStringLiteral("repRua"), QStringLiteral("repBairro"), QStringLiteral("repCidade"),
                                         QStringLiteral("repUF"), QStringLiteral("repCEP"), QStringLiteral("repDDD"),
                                         QStringLiteral("repTelefone"), QStringLiteral("repFax"), QStringLiteral("repEmail"),
                                         QStringLiteral("repPais")},
                                        "Re");
        r.sqlLista = QStringLiteral("SELECT Re.*, P.paisNome FROM Representacao Re LEFT JOIN Paises P ON (P.paisID = Re.repPais) "
                                    "WHERE Re.entCodigo = :entCodigo AND Re.mrfMesAno = :mrfMesAno ORDER BY Re.repSeq");
        return r;
    }();
    return d;
}

const DescritorRegistro &RegistroApolices()
{
    static DescritorRegistro d = [] {
        DescritorRegistro r = descritor("ApoliceResponsabilidadeCivil", "arcSeq",
                                        {QStringLiteral("arcNumero"), QStringLiteral("arcSeguradora"), QStringLiteral("arcValorSegurado"),
                                         QStringLiteral("arcFranquia"), QStringLiteral("arcVigenciaIni"), QStringLiteral("arcVigenciaFim")},
                                        "Ap");
        r.sqlLista = QStringLiteral("SELECT Ap.*, S.sgsNome FROM ApoliceResponsabilidadeCivil Ap LEFT JOIN SegZorpa S "
                                    "ON (S.sgsID = Ap.arcSeguradora) WHERE Ap.entCodigo = :entCodigo AND Ap.mrfMesAno = :mrfMesAno "
                                    "ORDER BY Ap.arcSeq");
        return r;
    }();
    return d;
}

const DescritorRegistro &RegistroInstanciaRecursal()
{
    static DescritorRegistro d = [] {
        // The comma join with Pessoas drops any member whose person is missing in the same company
        // and month; the list shows representatives after the others only if the flag sorts that
        // way, then by Itrid.
        DescritorRegistro r = descritor("InstanciaRecursal", "Itrid", {QStringLiteral("Pesid"), QStringLiteral("ItrRepresentante")}, "IR");
        r.sqlLista = QStringLiteral("SELECT IR.*, P.pesRazaoSocial, P.pesCPFCGC, IIF(IR.ItrRepresentante <> 0, 'Sim', 'Não') AS Representante "
                                    "FROM InstanciaRecursal IR, Pessoas P WHERE IR.entCodigo = :entCodigo AND IR.mrfMesAno = :mrfMesAno "
                                    "AND IR.entCodigo = P.entCodigo AND IR.mrfMesAno = P.mrfMesAno AND IR.Pesid = P.pesID "
                                    "ORDER BY IR.ItrRepresentante, IR.Itrid");
        return r;
    }();
    return d;
}

const DescritorRegistro &RegistroAssociados()
{
    static DescritorRegistro d = [] {
        DescritorRegistro r = descritor("Associados", "AssID",
                                        {QStringLiteral("tpaid"), QStringLiteral("PESID"), QStringLiteral("rssid"),
                                         QStringLiteral("asscpfcnpj"), QStringLiteral("assCodZORPA"), QStringLiteral("catid")},
                                        "A");
        // Nome concatenates the person's name and the reinsurer's name with nulls turned into '',
        // so a row shows whichever of PESID or rssid it references. Categories are matched on the
        // first five characters of the company code, the same key CategoriasDaEmpresa uses.
        r.sqlLista = QStringLiteral("SELECT A.*, IIF(P.pesRazaoSocial IS NULL, '', P.pesRazaoSocial) & IIF(R.rssNome IS NULL, '', R.rssNome) AS Nome, "
                                    "C.catdescricao, T.tpadescricao FROM (((Associados A LEFT JOIN Pessoas P ON (P.entCodigo = A.entCodigo "
                                    "AND P.mrfMesAno = A.mrfmesano AND P.pesID = A.PESID)) LEFT JOIN RessegZorpa R ON (R.rssID = A.rssid)) "
                                    "LEFT JOIN Categorias C ON (C.catid = A.catid AND C.entCodigo = LEFT(A.entCodigo, 5))) "
                                    "LEFT JOIN TiposAssociados T ON (T.tpaid = A.tpaid) "
                                    "WHERE A.entCodigo = :entCodigo AND A.mrfmesano = :mrfMesAno ORDER BY P.pesRazaoSocial, A.AssID");
        return r;
    }();
    return d;
}

ErroCampo VerificaConta(db::Connection &c, const QString &empresa, const QDate &mes, const QVariantMap &linha, bool inserindo,
                        QChar prefixo)
{
    // Trimmed here so the duplicate search and the alphanumeric checks below both see the text
    // without surrounding spaces.
    const QString agencia = valorDe(linha, QStringLiteral("cmeAgencia")).toString().trimmed();
    const QString conta = valorDe(linha, QStringLiteral("cmeNumConta")).toString().trimmed();
    // Only a new row with a bank chosen is searched for; an edited row may keep its own bank,
    // branch and account without finding itself.
    if (inserindo && !vazio(valorDe(linha, QStringLiteral("cmeInstBancaria")))) {
        const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ContasMoedaEstrangeira WHERE entCodigo = :e AND mrfMesAno = :m "
                                              "AND cmeInstBancaria = :b AND cmeNumConta = :c AND cmeAgencia = :a"),
                               {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
                                db::Param(QStringLiteral("b"), ftString, valorDe(linha, QStringLiteral("cmeInstBancaria")).toString()),
                                db::Param(QStringLiteral("c"), ftString, conta), db::Param(QStringLiteral("a"), ftString, agencia)})
                          .toInt();
        if (n > 0)
            return {QStringLiteral("Já existe um registro cadastrado para esta Instituição Bancária, Agência e Núm. da Conta neste mês "
                                   "referência."),
                    QStringLiteral("cmeInstBancaria")};
    }
    const QVariant vinc = valorDe(linha, QStringLiteral("cmeVinculadoZorpa"));
    const QVariant saldo = valorDe(linha, QStringLiteral("cmeSaldoMinimo"));
    // A linked account (any non-zero flag) must carry a minimum balance; an unlinked one may leave
    // it blank.
    if (!vazio(vinc) && vinc.toInt() != 0 && vazio(saldo))
        return {QStringLiteral("O campo Saldo Mínimo deve ser preenchido."), QStringLiteral("cmeSaldoMinimo")};
    // Reached only after the two checks above, so a duplicate or a missing balance is reported
    // before a missing bank, account or branch.
    if (ErroCampo e = primeiroVazio(linha, {{"cmeInstBancaria", "O campo Instituição Bancária deve ser preenchido."},
                                            {"cmeNumConta", "O campo Núm. da Conta deve ser preenchido."},
                                            {"cmeAgencia", "O campo Agência deve ser preenchido."}});
        !e.ok())
        return e;
    if (!alfanumerico(agencia))
        return {QStringLiteral("O campo Agência aceita apenas letras e números."), QStringLiteral("cmeAgencia")};
    if (!alfanumerico(conta))
        return {QStringLiteral("O campo Núm. da Conta aceita apenas letras e números."), QStringLiteral("cmeNumConta")};
    // For company codes starting with '4' a filled balance must equal one of the two allowed
    // values exactly: 5000000 passes, 2000000 is refused; a blank balance passes here.
    if (prefixo == QLatin1Char('4') && !vazio(saldo) && saldo.toDouble() != kSaldosResseguradorAdmitido[0]
        && saldo.toDouble() != kSaldosResseguradorAdmitido[1])
        return {QStringLiteral("O Saldo Mínimo deve ser 1.000.000,00 ou 5.000.000,00."), QStringLiteral("cmeSaldoMinimo")};
    // Applies to every prefix; for '4' the allowed values are already positive.
    if (!vazio(saldo) && saldo.toDouble() < 0)
        return {QStringLiteral("O Saldo Mínimo não pode ser negativo."), QStringLiteral("cmeSaldoMinimo")};
    return {};
}

ErroCampo VerificaRating(const QVariantMap &linha)
{
    // Agency before rating, so a row missing both points at the agency field.
    return primeiroVazio(linha, {{"rraAgenciaRating", "O campo Agencia deve ser preenchido."},
                                 {"rraRating", "O campo Rating deve ser preenchido."}});
}

ErroCampo VerificaRepresentacao(const QVariantMap &linha)
{
    // Street, district, city, state, area code and phone are required in that order; postal code,
    // fax, email and country are not checked.
    return primeiroVazio(linha, {{"repRua", "O campo Endereço deve ser preenchido."},
                                 {"repBairro", "O campo Bairro deve ser preenchido."},
                                 {"repCidade", "O campo Cidade deve ser preenchido."},
                                 {"repUF", "O campo UF deve ser preenchido."},
                                 {"repDDD", "O campo DDD deve ser preenchido."},
                                 {"repTelefone", "O campo Telefone ser preenchido."}});
}

ErroCampo VerificaApolice(const QVariantMap &linha)
{
    ErroCampo e = primeiroVazio(linha, {{"arcNumero", "O campo Número Apólice deve ser preenchido."},
                                        {"arcSeguradora", "O campo Seguradora deve ser preenchido."},
                                        {"arcValorSegurado", "O campo Valor Segurado deve ser preenchido."},
                                        {"arcFranquia", "O campo Franquia deve ser preenchido."},
                                        {"arcVigenciaIni", "O campo Início Vigência deve ser preenchido."},
                                        {"arcVigenciaFim", "O campo Fim Vigência deve ser preenchido."}});
    // The number is only parsed once every required field is filled.
    if (!e.ok())
        return e;
    bool ok = false;
    // Parsed as a 64-bit integer after trimming: "004512" passes, "45.12" or "45A" fails, and so
    // does a number too large for qlonglong.
    valorDe(linha, QStringLiteral("arcNumero")).toString().trimmed().toLongLong(&ok);
    if (!ok)
        return {QStringLiteral("O Número da Apólice deve conter apenas algarismos."), QStringLiteral("arcNumero")};
    return {};
}

ErroCampo VerificaMembroInstancia(db::Connection &c, const QString &empresa, const QDate &mes, const QVariantMap &linha,
                                  bool inserindo)
{
    const QVariant pes = valorDe(linha, QStringLiteral("Pesid"));
    if (vazio(pes))
        return {QStringLiteral("Entre com o Nome"), QStringLiteral("Pesid")};
    // Counts other rows of the month with the same person. On an edit the row's own Itrid is left
    // out; on an insert -1 is used, which matches no row numbered by ProximoNumero because this
    // descriptor's numbers start at 0.
    const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM InstanciaRecursal WHERE entCodigo = :e AND mrfMesAno = :m "
                                          "AND Pesid = :p AND Itrid <> :i"),
                           {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
                            db::Param(QStringLiteral("p"), db::FieldType::Integer, pes.toInt()),
                            db::Param(QStringLiteral("i"), db::FieldType::Integer,
                                      inserindo ? -1 : valorDe(linha, QStringLiteral("Itrid")).toInt())})
                      .toInt();
    if (n > 0)
        return {QStringLiteral("Esta pessoa já é membro da Instância Recursal neste mês."), QStringLiteral("Pesid")};
    return {};
}

ErroCampo VerificaAssociado(const QVariantMap &linha)
{
    // Read before the emptiness test; an empty type yields 0 from toInt but is caught on the next
    // line.
    const int tipo = valorDe(linha, QStringLiteral("tpaid")).toInt();
    if (vazio(valorDe(linha, QStringLiteral("tpaid"))))
        return {QStringLiteral("Entre com o Tipo de Associado"), QStringLiteral("tpaid")};
    // Type 2 needs the document number and, further down, a reinsurer as its name; types 1 and 4
    // need assCodZORPA; every type needs a category.
    if (tipo == 2 && vazio(valorDe(linha, QStringLiteral("asscpfcnpj"))))
        return {QStringLiteral("Entre com o CNPJ/CPF"), QStringLiteral("asscpfcnpj")};
    if ((tipo == 1 || tipo == 4) && vazio(valorDe(linha, QStringLiteral("assCodZORPA"))))
        return {QStringLiteral("Entre com o Código ZORPA"), QStringLiteral("assCodZORPA")};
    if (vazio(valorDe(linha, QStringLiteral("catid"))))
        return {QStringLiteral("Entre com a Categoria"), QStringLiteral("catid")};
    // Which column holds the name depends on the type: rssid for type 2, PESID for all others.
    const QString nome = tipo == 2 ? QStringLiteral("rssid") : QStringLiteral("PESID");
    if (vazio(valorDe(linha, nome)))
        return {QStringLiteral("Entre com o Nome"), nome};
    return {};
}

void ExcluiAssociado(db::Connection &c, const QString &empresa, const QDate &mes, int assid)
{
    // The same list binds the guard query and SqlExclui, which both use :entCodigo, :mrfMesAno and
    // :seq.
    const db::ParamList p = {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
                             db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes), db::Param(QStringLiteral("seq"), assid)};
    // The count and the delete run under one TransacaoPropria; the throw leaves before commit, so
    // nothing is deleted when a supervision plan of the month refers to the associate.
    TransacaoPropria t(c);
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFiscalizacaoAssociados WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                "AND assid = :seq"),
                 p)
            .toInt()
        > 0)
        throw EQorError(QStringLiteral("Este Associado não pode ser excluído pois está sendo usado em Plano de Fiscalizacão"));
    c.execute(SqlExclui(RegistroAssociados()), p);
    t.commit();
}

// Each lookup returns rows in the order its query sorts them, ready for a combo box.
QList<ItemLista> Bancos(db::Connection &c) { return itens(c, QStringLiteral("SELECT bncID, bncNome FROM Bancos ORDER BY bncNome")); }
QList<ItemLista> AgenciasRating(db::Connection &c)
{
    return itens(c, QStringLiteral("SELECT agrID, agrNome FROM AgenciasRating ORDER BY agrNome"));
}
QList<ItemLista> RatingsDaAgencia(db::Connection &c, const QVariant &agencia)
{
    // An empty agency yields an empty list without querying.
    if (vazio(agencia))
        return {};
    return itens(c, QStringLiteral("SELECT ratID, ratDescricao FROM TiposRating WHERE agrID = :a ORDER BY ratDescricao"),
                 {db::Param(QStringLiteral("a"), db::FieldType::Integer, agencia.toInt())});
}
// The state code is both id and text, while the order follows the full state name.
QList<ItemLista> UFsPorNome(db::Connection &c) { return itens(c, QStringLiteral("SELECT ufSigla, ufSigla FROM UFs ORDER BY ufNome")); }
QList<ItemLista> SeguradorasAtivas(db::Connection &c)
{
    return itens(c, QStringLiteral("SELECT sgsID, '0' & sgsCodigo& ' - ' & sgsNome FROM SegZorpa WHERE sgsAtivo <> 0 ORDER BY sgsNome"));
}
QList<ItemLista> PessoasMenosEmpresa(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Rows with pesID 0 are left out.
    return itens(c, QStringLiteral("SELECT pesID, pesRazaoSocial, pesCPFCGC FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :m "
                                   "AND pesID <> 0 ORDER BY pesRazaoSocial"),
                 {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes)});
}
QList<ItemLista> CategoriasDaEmpresa(db::Connection &c, const QString &empresa)
{
    // Categories are kept per first five characters of the company code, so any company sharing
    // that prefix sees the same list.
    return itens(c, QStringLiteral("SELECT catid, catdescricao FROM Categorias WHERE entCodigo = :e ORDER BY catdescricao"),
                 {db::Param(QStringLiteral("e"), ftString, empresa.left(5))});
}
QList<ItemLista> TiposAssociado(db::Connection &c)
{
    return itens(c, QStringLiteral("SELECT tpaid, tpadescricao FROM TiposAssociados ORDER BY tpadescricao"));
}
QList<ItemLista> CompanhiasRegistro(db::Connection &c)
{
    return itens(c, QStringLiteral("SELECT rssID, rssNome, rssCodigo FROM RessegZorpa ORDER BY rssNome"));
}
QString CodigoCompanhia(db::Connection &c, const QVariant &rssid)
{
    // Empty input gives an empty code without querying.
    if (vazio(rssid))
        return QString();
    return c.scalar(QStringLiteral("SELECT rssCodigo FROM RessegZorpa WHERE rssID = :r"),
                    {db::Param(QStringLiteral("r"), db::FieldType::Integer, rssid.toInt())})
        .toString();
}

} // namespace qor::cadastro
