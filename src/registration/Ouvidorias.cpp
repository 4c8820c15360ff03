/*
 * Reads, validates and writes a company's ombudsman offices (Ouvidorias) for a month, together
 * with the process row (ProcessosZorpa) each office hangs from and a per-field change history
 * (HistOuvidorias). Queries match the company by the first five characters of its code.
 * GravaOuvidoria drives the write path: it checks access channels with VerificaCanais, the name
 * and duplicates, inserts a bare row when the office is new, then updates every field, logs the
 * differences by pairing CamposLogOuvidoria's labels with TextosLogOuvidoria's texts by position,
 * and keeps the current flag on a single month. Writes run inside a TransacaoPropria that is
 * committed only after every step has passed. New ids for offices, processes and history rows are
 * the column maximum plus one.
 */
#include "registration/Ouvidorias.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Cadastro.h"
#include "registration/Pessoas.h"

namespace qor::cadastro {

namespace {

// Only the first five characters of the company code are bound, to match the Left(entCodigo, 5)
// filters in the queries.
db::Param paramEmpresa(const QString &empresa) { return db::Param(QStringLiteral("entCodigo"), ftString, empresa.left(5)); }
db::Param paramMes(const QDate &mes) { return db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes); }
db::Param paramTexto(const char *nome, const QString &v) { return db::Param(QLatin1String(nome), ftString, v); }

// The yes/no text stored in the change log for the two boolean fields.
QString simNaoLog(bool b) { return b ? QStringLiteral("sim") : QStringLiteral("não"); }

// True as soon as one string still has text after trimming. Blanks count as empty, and an empty
// list gives false.
bool algumPreenchido(std::initializer_list<const QString *> l)
{
    for (const QString *s : l)
        if (!s->trimmed().isEmpty())
            return true;
    return false;
}
// True only if no string is blank after trimming. An empty list gives true.
bool todosPreenchidos(std::initializer_list<const QString *> l)
{
    for (const QString *s : l)
        if (s->trimmed().isEmpty())
            return false;
    return true;
}

// Returns the person's name and, when cpf is given, writes the CPF/CNPJ into it. An empty id or a
// missing row returns an empty name and leaves cpf as it was, so callers start cpf empty. Unlike
// most queries here, this one compares entCodigo exactly with the five-character code.
QString nomeDaPessoa(db::Connection &c, const QString &empresa, const QDate &mes, const QVariant &pesID, QString *cpf = nullptr)
{
    if (vazio(pesID))
        return QString();
    const db::Rows r = c.select(QStringLiteral("SELECT pesRazaoSocial, pesCPFCGC FROM Pessoas WHERE entCodigo = :entCodigo "
                                               "AND mrfMesAno = :mrfMesAno AND pesID = :p"),
                                {paramEmpresa(empresa), paramMes(mes), db::Param(QStringLiteral("p"), db::FieldType::Integer, pesID.toInt())});
    if (r.isEmpty())
        return QString();
    if (cpf)
        *cpf = r.rows.first().value(1).toString();
    return r.rows.first().value(0).toString();
}


} // namespace

// Opens the process table with a condition that matches no row, only to read its columns. It
// returns true when the table has a month column, which InsereProcesso then fills.
bool ProcessosTemMes(db::Connection &c)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT * FROM ProcessosZorpa WHERE 0 = 1"));
    q.open();
    return q.fieldIndex(QStringLiteral("mrfmesano")) >= 0;
}

// The listing of a company's offices for the month bound as mrfMesAno. The inner join leaves out
// offices whose person row is missing. The left join to the responsible keeps offices without one,
// giving a null responsible CPF. Abs lets any nonzero current flag sort first, followed by the
// latest month and then the name.
QString SqlListaOuvidorias()
{
    return QStringLiteral(
        "SELECT DISTINCT O.ouvID, O.entCodigo AS OentCodigo, O.mrfMesAno AS Omrfmesano, O.prcID, O.pesID AS OpesID, "
        "O.ouvTipo AS Tipo, O.ouvSite AS Site, O.cgoid AS CodCargo, O.ouvCargo AS Cargo, O.ouvDDD1 AS DDD1, O.ouvTel1 AS Tel1, "
        "O.ouvEnd AS Endereco, O.ouvBairro AS Bairro, O.ouvCidade AS Cidade, O.ouvUf AS UF, O.ouvEmail AS Email, "
        "O.ouvFax AS Fax, PE.mrfMesAno AS peMrfmesano, O.ouvDDD2 AS DDD2, O.ouvTel2 AS Tel2, O.ouvDDD3 AS DDD3, "
        "O.ouvTel3 AS Tel3, O.ouvAtual, O.ouvCxPostal AS cxPostal, O.ouvCepCxPostal AS CepCxPostal, "
        "O.ouvCidadeCxPostal AS CidadeCxPostal, O.ouvUFCxPostal AS UFCxPostal, O.ouvCepEndereco AS CepEndereco, "
        "O.PesIDResponsavel AS OPesIDResponsavel, PE.entCodigo AS peEntcodigo, PE.pesID AS pepesID, "
        "PE.pesRazaoSocial AS pesrazaosocial, PE.pesCPFCGC AS pesCPFCGC, PE.pesNatureza AS natureza, "
        "PER.pesCPFCGC AS pesCPFRESPONSAVEL "
        "FROM (Ouvidorias O INNER JOIN Pessoas PE ON (O.entCodigo = PE.entCodigo AND O.mrfMesAno = PE.mrfMesAno "
        "AND O.pesID = PE.pesID)) LEFT JOIN Pessoas PER ON (PER.entCodigo = O.entCodigo AND PER.mrfMesAno = O.mrfMesAno "
        "AND PER.pesID = O.PesIDResponsavel) "
        "WHERE Left(O.entCodigo, 5) = :entCodigo AND O.mrfMesAno = :mrfMesAno "
        "ORDER BY Abs(O.ouvAtual) DESC, O.mrfMesAno DESC, PE.pesRazaoSocial");
}

// Maps C, P and T to their full names, upper-cased on request. Any other code is returned exactly
// as given and is never upper-cased.
QString NomeTipoOuvidoria(const QString &tipo, bool maiusculas)
{
    QString n;
    if (tipo == QLatin1String("C"))
        n = QStringLiteral("Coletiva");
    else if (tipo == QLatin1String("P"))
        n = QStringLiteral("Própria");
    else if (tipo == QLatin1String("T"))
        n = QStringLiteral("Terceirizada");
    else
        return tipo;
    return maiusculas ? n.toUpper() : n;
}

// The latest month in which the company has an office flagged as current. It returns an invalid
// date when there is none.
QDate MesOuvidoriaAtual(db::Connection &c, const QString &empresa)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(mrfMesAno) FROM Ouvidorias WHERE Left(entCodigo, 5) = :entCodigo "
                                               "AND ouvAtual <> 0"),
                                {paramEmpresa(empresa)});
    return vazio(v) ? QDate() : v.toDate();
}

// True only for a flagged office whose month is that latest month. An invalid latest month always
// gives false.
bool OuvidoriaAtual(const QDate &mes, bool ouvAtual, const QDate &mesAtual)
{
    return ouvAtual && mesAtual.isValid() && mes == mesAtual;
}

// People of the given nature for the month, ordered by name, with id 0 left out. The third text is
// the formatted CPF/CNPJ.
QList<ItemLista> PessoasOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, const QString &natureza)
{
    QList<ItemLista> l;
    const db::Rows r = c.select(QStringLiteral("SELECT pesID, pesRazaoSocial, pesCPFCGC FROM Pessoas WHERE Left(entCodigo, 5) = :entCodigo "
                                               "AND mrfMesAno = :mrfMesAno AND pesNatureza = :n AND pesID <> 0 ORDER BY pesRazaoSocial"),
                                {paramEmpresa(empresa), paramMes(mes), paramTexto("n", natureza)});
    for (const auto &x : r.rows)
        l.append(ItemLista{x.value(0), x.value(1).toString(), FormataCPFCNPJ(x.value(2).toString())});
    return l;
}

// The nature of the person who may fill the office. Own offices (P) always take F. Collective
// offices (C) take F from the cutoff month on and J before it. Outsourced or unknown types take J.
// For example, "C" in a month before the cutoff gives "J".
QString NaturezaOuvidor(const QString &tipo, const QDate &mes)
{
    if (tipo == QLatin1String("P"))
        return QStringLiteral("F");
    if (tipo == QLatin1String("C") && mes >= QDate(2014, 3, 1))
        return QStringLiteral("F");
    return QStringLiteral("J");
}

// Every job title in the table, ordered by description, with an empty third text.
QList<ItemLista> CargosOuvidoria(db::Connection &c)
{
    QList<ItemLista> l;
    for (const auto &x : c.select(QStringLiteral("SELECT cgoid, cgoDescricao FROM CargosOuvidoria ORDER BY cgoDescricao")).rows)
        l.append(ItemLista{x.value(0), x.value(1).toString(), QString()});
    return l;
}

// Reads one office by id for the company and month. With no row, the default Ouvidoria comes back
// with ouvID 0, and GravaOuvidoria relies on that to detect an office that has vanished. ouvCargo
// is read as the accumulates-office flag, not as a title.
Ouvidoria LeOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, int ouvID)
{
    Ouvidoria o;
    const db::Rows r = c.select(QStringLiteral("SELECT * FROM Ouvidorias WHERE Left(entCodigo, 5) = :entCodigo AND mrfMesAno = :mrfMesAno "
                                               "AND ouvID = :id"),
                                {paramEmpresa(empresa), paramMes(mes), db::Param(QStringLiteral("id"), db::FieldType::Integer, ouvID)});
    if (r.isEmpty())
        return o;
    // Column readers on the first row, by column name.
    auto v = [&](const char *col) { return r.value(0, QLatin1String(col)); };
    auto t = [&](const char *col) { return v(col).toString(); };
    o.ouvID = ouvID;
    o.pesID = v("pesID");
    o.tipo = t("ouvTipo");
    o.atual = v("ouvAtual").toInt() != 0;
    o.cgoid = v("cgoid");
    o.acumulaCargo = v("ouvCargo").toInt() != 0;
    o.pesIDResponsavel = v("PesIDResponsavel");
    o.cxPostal = t("ouvCxPostal");
    o.cepCxPostal = t("ouvCepCxPostal");
    o.cidadeCxPostal = t("ouvCidadeCxPostal");
    o.ufCxPostal = t("ouvUFCxPostal");
    o.endereco = t("ouvEnd");
    o.bairro = t("ouvBairro");
    o.cidade = t("ouvCidade");
    o.uf = t("ouvUf");
    o.cepEndereco = t("ouvCepEndereco");
    o.email = t("ouvEmail");
    o.fax = t("ouvFax");
    o.site = t("ouvSite");
    o.ddd1 = t("ouvDDD1");
    o.tel1 = t("ouvTel1");
    o.ddd2 = t("ouvDDD2");
    o.tel2 = t("ouvTel2");
    o.ddd3 = t("ouvDDD3");
    o.tel3 = t("ouvTel3");
    return o;
}

// Returns the first refusal message, or an empty string when the channels pass. A group counts as
// started once any of its fields has text, and a started group must then be complete. E-mail or
// fax alone starts the address group, which then needs all seven fields. On insert, any of the six
// phone fields counts as started, and DDD1 and phone 1 are always required, so an insert with
// nothing filled gets the phone message. On edit, only DDD1 and phone 1 count, and they are
// required only once one of them is filled.
QString VerificaCanais(const Ouvidoria &o, bool inserindo)
{
    const bool caixa = algumPreenchido({&o.cxPostal, &o.cepCxPostal, &o.cidadeCxPostal, &o.ufCxPostal});
    const bool endereco = algumPreenchido({&o.cepEndereco, &o.endereco, &o.bairro, &o.cidade, &o.uf, &o.email, &o.fax});
    const bool site = !o.site.trimmed().isEmpty();
    const bool telefones = inserindo ? algumPreenchido({&o.ddd1, &o.tel1, &o.ddd2, &o.tel2, &o.ddd3, &o.tel3})
                                     : algumPreenchido({&o.ddd1, &o.tel1});
    const QString nenhum = QStringLiteral("Você deve preencher pelo menos um Canal de Acesso");
    if (!inserindo && !caixa && !endereco && !site && !telefones)
        return nenhum;
    if (caixa && !todosPreenchidos({&o.cxPostal, &o.cepCxPostal, &o.cidadeCxPostal, &o.ufCxPostal}))
        return QStringLiteral("Preencha todos os campos referentes a \"CAIXA POSTAL\"");
    if (endereco && !todosPreenchidos({&o.endereco, &o.bairro, &o.cidade, &o.uf, &o.email, &o.fax, &o.cepEndereco}))
        return QStringLiteral("Preencha todos os campos referentes a \"ENDEREÇO\"");
    if (site && o.site.trimmed().isEmpty())
        return QStringLiteral("Preencha o campo referente ao \"SITE\"");
    if ((inserindo || telefones) && !todosPreenchidos({&o.ddd1, &o.tel1}))
        return QStringLiteral("Você deve prenncher pelo menos um número de \"TELEFONE\"");
    if (inserindo && !caixa && !endereco && !site && !telefones)
        return nenhum;
    return QString();
}

// The change-log labels, 23 of them, in the same order as TextosLogOuvidoria's 23 texts.
// GravaOuvidoria pairs the two lists by index, so any field added to one must go at the same
// position in the other. The surrounding spaces are part of the stored labels.
const QStringList &CamposLogOuvidoria()
{
    static const QStringList l = {
        QStringLiteral(" Nome "), QStringLiteral(" CPF "), QStringLiteral(" Atual"), QStringLiteral(" Cargo "),
        QStringLiteral(" Acumula Cargo"), QStringLiteral(" Caixa Postal - Número "), QStringLiteral(" Caixa Postal - CEP "),
        QStringLiteral(" Caixa Postal - Cidade "), QStringLiteral(" Caixa Postal - UF "), QStringLiteral(" Endereço - Rua "),
        QStringLiteral(" Endereço - Bairro "), QStringLiteral(" Endereço - Cidade "), QStringLiteral(" Endereço - UF "),
        QStringLiteral(" Endereço - E-mail "), QStringLiteral(" Endereço - Fax "), QStringLiteral(" Endereço - CEP "),
        QStringLiteral(" Site"), QStringLiteral(" Telefones - DDD1 "), QStringLiteral(" Telefones - Telefone 1 "),
        QStringLiteral(" Telefones - DDD2 "), QStringLiteral(" Telefones - Telefone 2 "), QStringLiteral(" Telefones - DDD3 "),
        QStringLiteral(" Telefones - Telefone 3 "),
    };
    return l;
}

// The loggable texts of an office. The person's name and CPF are looked up, the job title is read
// by cgoid (empty when there is none), and the flags become sim/não. The responsible person is not
// among them.
QStringList TextosLogOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, const Ouvidoria &o)
{
    QString cpf;
    const QString nome = nomeDaPessoa(c, empresa, mes, o.pesID, &cpf);
    const QString cargo = vazio(o.cgoid) ? QString()
                                         : c.scalar(QStringLiteral("SELECT cgoDescricao FROM CargosOuvidoria WHERE cgoid = :id"),
                                                    {db::Param(QStringLiteral("id"), db::FieldType::Integer, o.cgoid.toInt())})
                                               .toString();
    return {nome,          cpf,        simNaoLog(o.atual), cargo,       simNaoLog(o.acumulaCargo), o.cxPostal, o.cepCxPostal,
            o.cidadeCxPostal, o.ufCxPostal, o.endereco,  o.bairro,    o.cidade,  o.uf,      o.email,
            o.fax,         o.cepEndereco, o.site,    o.ddd1,      o.tel1,    o.ddd2,    o.tel2,
            o.ddd3,        o.tel3};
}

// The company's process of the given type with the highest entCodigo, then the highest prcID. When
// there is none, a zero-initialised value comes back with prcID 0. A null date becomes an invalid
// QDate.
ProcessoOuvidoria LeProcessoOuvidoria(db::Connection &c, const QString &empresa, int tipo)
{
    const db::Rows r = c.select(QStringLiteral("SELECT prcID, prcNumProcesso, prcCartaGabinete, prcDataProcesso FROM ProcessosZorpa "
                                               "WHERE Left(entCodigo, 5) = :entCodigo AND tprID = :t ORDER BY entCodigo DESC, prcID DESC"),
                                {paramEmpresa(empresa), db::Param(QStringLiteral("t"), db::FieldType::Integer, tipo)});
    if (r.isEmpty())
        return {};
    const auto &l = r.rows.first();
    return {l.value(0).toInt(), l.value(1).toString(), l.value(2).toString(), vazio(l.value(3)) ? QDate() : l.value(3).toDate()};
}

// Expects the layout NNNNN.NNNNNN/NNNN-NN: 20 characters with '.', '/' and '-' at indexes 5, 12
// and 17. For example, "12345.123456/1234-12". A non-digit at any other index gives the message.
QString VerificaNumeroProcesso(const QString &numero)
{
    if (numero.size() != 20 || numero.at(5) != QLatin1Char('.') || numero.at(12) != QLatin1Char('/')
        || numero.at(17) != QLatin1Char('-'))
        return QString();
    for (int i = 0; i < numero.size(); ++i)
        if (i != 5 && i != 12 && i != 17 && !numero.at(i).isDigit())
            return QStringLiteral("Campo obrigatório com preenchimento inválido: \"Processo ZORPA Nº\".");
    return QString();
}

// The new id is the maximum over the whole table plus one, regardless of company. The month column
// and its parameter are added together through %1 and %2, and only when the table has that column.
// Returns the new id.
int InsereProcesso(db::Connection &c, const QString &empresa, const QDate &mes, int tipo, const QVariant &numero,
                   const QVariant &carta, const QVariant &data)
{
    const QVariant m = c.scalar(QStringLiteral("SELECT MAX(prcID) FROM ProcessosZorpa"));
    const int id = vazio(m) ? 1 : m.toInt() + 1;
    const bool comMes = ProcessosTemMes(c);
    db::ParamList p{paramEmpresa(empresa), db::Param(QStringLiteral("id"), db::FieldType::Integer, id),
                    db::Param(QStringLiteral("t"), db::FieldType::Integer, tipo),
                    db::Param(QStringLiteral("numero"), ftString, numero), db::Param(QStringLiteral("carta"), ftString, carta),
                    db::Param(QStringLiteral("data"), ftDateTime, data)};
    if (comMes)
        p << paramMes(mes);
    c.execute(QStringLiteral("INSERT INTO ProcessosZorpa (entCodigo, prcID, tprID, prcNumProcesso, prcCartaGabinete, prcDataProcesso%1) "
                             "VALUES (:entCodigo, :id, :t, :numero, :carta, :data%2)")
                  .arg(comMes ? QStringLiteral(", mrfmesano") : QString(), comMes ? QStringLiteral(", :mrfMesAno") : QString()),
              p);
    return id;
}

// Validates the number first, so a refused number writes nothing. Then, in one transaction, it
// updates the company's process found by LeProcessoOuvidoria's default type or, when there is
// none, inserts one of type 1.
void GravaProcessoOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, const QString &numero,
                            const QDate &data, const QString &carta)
{
    const QString erro = VerificaNumeroProcesso(numero);
    if (!erro.isEmpty())
        throw EQorError(erro);
    // An invalid date is stored as null.
    const QVariant d = data.isValid() ? QVariant(data) : QVariant();
    TransacaoPropria t(c);
    const ProcessoOuvidoria atual = LeProcessoOuvidoria(c, empresa);
    if (atual.prcID == 0) {
        InsereProcesso(c, empresa, mes, 1, numero, carta, d);
    } else {
        c.execute(QStringLiteral("UPDATE ProcessosZorpa SET prcNumProcesso = :numero, prcCartaGabinete = :carta, prcDataProcesso = :data "
                                 "WHERE prcID = :id AND Left(entCodigo, 5) = :entCodigo"),
                  {paramTexto("numero", numero), paramTexto("carta", carta), db::Param(QStringLiteral("data"), ftDateTime, d),
                   db::Param(QStringLiteral("id"), db::FieldType::Integer, atual.prcID), paramEmpresa(empresa)});
    }
    t.commit();
}

// Returns the id of the office written. For kMercadoAutorregulador, the channel checks are
// skipped, but the name, duplicate and responsible checks still apply.
int GravaOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, int mercado, const Ouvidoria &o)
{
    const bool inserindo = o.ouvID == 0;
    if (mercado != kMercadoAutorregulador) {
        const QString canais = VerificaCanais(o, inserindo);
        if (!canais.isEmpty())
            throw EQorError(canais);
    }
    if (vazio(o.pesID))
        throw EQorError(QStringLiteral("O campo Nome deve ser preenchido."));
    TransacaoPropria t(c);
    // On edit, the stored row is read before anything changes. This detects a vanished office and
    // gives the log its old values.
    const Ouvidoria antes = inserindo ? Ouvidoria{} : LeOuvidoria(c, empresa, mes, o.ouvID);
    if (!inserindo && antes.ouvID == 0)
        throw EQorError(QStringLiteral("Esta ouvidoria não existe mais no mês; nada foi gravado."));
    // The same person (by CPF/CNPJ, or by id without one) may hold one
    // office of the month.
    if (antes.pesID.toString() != o.pesID.toString()) {
        // On insert, antes holds no person, so the check runs for any filled pesID. On edit, it
        // runs only when the person changes. The office's own id is excluded; on insert that id is
        // 0.
        QString cpf;
        nomeDaPessoa(c, empresa, mes, o.pesID, &cpf);
        // Because of :cpf <> '', an empty CPF makes the match go by person id alone.
        const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ouvidorias o, Pessoas p WHERE p.pesID = o.pesID "
                                              "AND p.mrfMesAno = o.mrfMesAno AND p.entCodigo = o.entCodigo "
                                              "AND Left(p.entCodigo, 5) = :entCodigo AND o.mrfMesAno = :mrfMesAno "
                                              "AND ((p.pesCPFCGC = :cpf AND :cpf <> '') OR p.pesID = :pes) AND o.ouvID <> :id"),
                               {paramEmpresa(empresa), paramMes(mes), paramTexto("cpf", cpf),
                                db::Param(QStringLiteral("pes"), db::FieldType::Integer, o.pesID.toInt()),
                                db::Param(QStringLiteral("id"), db::FieldType::Integer, o.ouvID)})
                          .toInt();
        if (n > 0)
            throw EQorError(QStringLiteral("Esta Ouvidoria já foi cadastrada"));
    }
    // An outsourced office needs a responsible person with a nonzero id.
    if (o.tipo == QLatin1String("T") && (vazio(o.pesIDResponsavel) || o.pesIDResponsavel.toInt() == 0))
        throw EQorError(QStringLiteral("Responsável pela Ouvidoria deve ser preenchido."));

    // The old texts are taken before the update, so they reflect the stored row.
    const QStringList anteriores = inserindo ? QStringList() : TextosLogOuvidoria(c, empresa, mes, antes);
    int id = o.ouvID;
    // The responsible person is stored only for type T, and an empty cgoid is stored as null.
    db::ParamList campos{
        paramTexto("tipo", o.tipo),
        db::Param(QStringLiteral("pes"), db::FieldType::Integer, o.pesID.toInt()),
        db::Param(QStringLiteral("atual"), db::FieldType::Boolean, o.atual),
        db::Param(QStringLiteral("cgo"), db::FieldType::Integer, vazio(o.cgoid) ? QVariant() : QVariant(o.cgoid.toInt())),
        db::Param(QStringLiteral("acumula"), db::FieldType::Boolean, o.acumulaCargo),
        db::Param(QStringLiteral("resp"), db::FieldType::Integer,
                  o.tipo == QLatin1String("T") ? QVariant(o.pesIDResponsavel.toInt()) : QVariant()),
        paramTexto("cx", o.cxPostal), paramTexto("cepcx", o.cepCxPostal), paramTexto("cidcx", o.cidadeCxPostal), paramTexto("ufcx", o.ufCxPostal),
        paramTexto("ende", o.endereco), paramTexto("bairro", o.bairro), paramTexto("cidade", o.cidade), paramTexto("uf", o.uf),
        paramTexto("cep", o.cepEndereco), paramTexto("email", o.email), paramTexto("fax", o.fax), paramTexto("site", o.site),
        paramTexto("ddd1", o.ddd1), paramTexto("tel1", o.tel1), paramTexto("ddd2", o.ddd2), paramTexto("tel2", o.tel2),
        paramTexto("ddd3", o.ddd3), paramTexto("tel3", o.tel3), paramEmpresa(empresa), paramMes(mes)};
    const QString sets = QStringLiteral(
        "ouvTipo = :tipo, pesID = :pes, ouvAtual = :atual, cgoid = :cgo, ouvCargo = :acumula, PesIDResponsavel = :resp, "
        "ouvCxPostal = :cx, ouvCepCxPostal = :cepcx, ouvCidadeCxPostal = :cidcx, ouvUFCxPostal = :ufcx, ouvEnd = :ende, "
        "ouvBairro = :bairro, ouvCidade = :cidade, ouvUf = :uf, ouvCepEndereco = :cep, ouvEmail = :email, ouvFax = :fax, "
        "ouvSite = :site, ouvDDD1 = :ddd1, ouvTel1 = :tel1, ouvDDD2 = :ddd2, ouvTel2 = :tel2, ouvDDD3 = :ddd3, ouvTel3 = :tel3");
    // The insert writes only the keys and the process id. The update below fills every field for
    // both new and edited offices.
    if (inserindo) {
        // The office id is the maximum over the company prefix across all months, plus one.
        const QVariant m = c.scalar(QStringLiteral("SELECT MAX(ouvID) FROM Ouvidorias WHERE Left(entCodigo, 5) = :entCodigo"),
                                    {paramEmpresa(empresa)});
        id = vazio(m) ? 1 : m.toInt() + 1;
        // The office hangs from the homologation process (market 5) or from
        // the company's placeholder.
        const int tipoProcesso = mercado == kMercadoAutorregulador ? 1 : 0;
        // When the company has no process of that type, one is created: type 1 with an empty
        // number and carta, or type 0 with the placeholder number "Sem homologação".
        ProcessoOuvidoria prc = LeProcessoOuvidoria(c, empresa, tipoProcesso);
        if (prc.prcID == 0)
            prc.prcID = InsereProcesso(c, empresa, mes, tipoProcesso,
                                       tipoProcesso == 1 ? QVariant(QString()) : QVariant(QStringLiteral("Sem homologação")),
                                       tipoProcesso == 1 ? QVariant(QString()) : QVariant(), QVariant());
        c.execute(QStringLiteral("INSERT INTO Ouvidorias (entCodigo, mrfMesAno, ouvID, prcID) VALUES (:entCodigo, :mrfMesAno, :id, :prc)"),
                  {paramEmpresa(empresa), paramMes(mes), db::Param(QStringLiteral("id"), db::FieldType::Integer, id),
                   db::Param(QStringLiteral("prc"), db::FieldType::Integer, prc.prcID)});
    }
    // The id is appended only now, because for a new office it is known only after the insert
    // branch.
    campos << db::Param(QStringLiteral("id"), db::FieldType::Integer, id);
    c.execute(QStringLiteral("UPDATE Ouvidorias SET %1 WHERE Left(entCodigo, 5) = :entCodigo AND mrfMesAno = :mrfMesAno AND ouvID = :id")
                  .arg(sets),
              campos);

    // The change log: every field of a new office, the changed ones of an edit.
    Ouvidoria gravada = o;
    // The copy mirrors what was stored, so the log reads the new id and drops the responsible
    // person for types other than T.
    gravada.ouvID = id;
    if (gravada.tipo != QLatin1String("T"))
        gravada.pesIDResponsavel = QVariant();
    const QStringList novos = TextosLogOuvidoria(c, empresa, mes, gravada);
    // The name written on every history row is the new person's name.
    const QString nomePes = novos.value(0);
    // History rows take consecutive ids starting from the table maximum plus one, incremented per
    // row.
    const QVariant m = c.scalar(QStringLiteral("SELECT MAX(htoid) FROM HistOuvidorias"));
    int hto = vazio(m) ? 1 : m.toInt() + 1;
    const QStringList &rotulos = CamposLogOuvidoria();
    // On insert, every field is logged, with " " as the old value and " " for an empty new value.
    // On edit, only texts that differ from the old ones are logged.
    for (int i = 0; i < rotulos.size(); ++i) {
        const QString novo = novos.value(i);
        if (!inserindo && anteriores.value(i) == novo)
            continue;
        c.execute(QStringLiteral("INSERT INTO HistOuvidorias (htoid, ENTCODIGO, MRFMESANO, HTOCAMPO, HTOVALANT, HTOVALNOVO, HTONOMEPES, "
                                 "HtoStatusIns) VALUES (:id, :entCodigo, :mrfMesAno, :campo, :ant, :novo, :nome, :ins)"),
                  {db::Param(QStringLiteral("id"), db::FieldType::Integer, hto++), paramEmpresa(empresa), paramMes(mes),
                   paramTexto("campo", rotulos.at(i)),
                   paramTexto("ant", inserindo ? QStringLiteral(" ") : anteriores.value(i)),
                   paramTexto("novo", inserindo && novo.isEmpty() ? QStringLiteral(" ") : novo), paramTexto("nome", nomePes),
                   db::Param(QStringLiteral("ins"), db::FieldType::Boolean, inserindo)});
    }

    // One current office: the others of the month lose the flag after a new
    // office or a change of the flag; earlier months lose it to the latest
    // month holding a current office.
    if (inserindo || antes.atual != o.atual)
        c.execute(QStringLiteral("UPDATE Ouvidorias SET ouvAtual = 0 WHERE pesID <> :pes AND Left(entCodigo, 5) = :entCodigo "
                                 "AND mrfMesAno = :mrfMesAno"),
                  {db::Param(QStringLiteral("pes"), db::FieldType::Integer, o.pesID.toInt()), paramEmpresa(empresa), paramMes(mes)});
    // The flag cleanup above spares rows of the same person in this month. After it, the latest
    // month holding a current office keeps its flags, and every flagged row of other months is
    // cleared. For example, with current offices in months A and B, where B is later, only B's
    // stay current.
    const QDate ultimo = MesOuvidoriaAtual(c, empresa);
    if (ultimo.isValid())
        c.execute(QStringLiteral("UPDATE Ouvidorias SET ouvAtual = 0 WHERE mrfMesAno <> :ultimo AND Left(entCodigo, 5) = :entCodigo "
                                 "AND ouvAtual <> 0"),
                  {db::Param(QStringLiteral("ultimo"), ftDateTime, ultimo), paramEmpresa(empresa)});
    t.commit();
    return id;
}

// Deletes only the office row for the id, company and month. Its process and history rows remain.
void ExcluiOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, int ouvID)
{
    TransacaoPropria t(c);
    c.execute(QStringLiteral("DELETE FROM Ouvidorias WHERE ouvID = :id AND Left(entCodigo, 5) = :entCodigo AND mrfMesAno = :mrfMesAno"),
              {db::Param(QStringLiteral("id"), db::FieldType::Integer, ouvID), paramEmpresa(empresa), paramMes(mes)});
    t.commit();
}

} // namespace qor::cadastro
