/*
 * Backs the dependencies and contacts pages: the register descriptor of Dependencias, the checks a
 * dependency or a contact must pass, the lists of dependency and contact types, and the writes of
 * Contatos. A contact row has no number of its own; it is found by company, month, person, type
 * and state. Each write therefore binds the new key under names starting with "n" and, for a
 * change, the old key under names starting with "o". Insert and update run together with a
 * duplicate check in one transaction, while a delete is a single statement.
 */
#include "registration/Dependencias.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Pessoas.h"

namespace qor::cadastro {

const DescritorRegistro &RegistroDependencias()
{
    // Built once on the first call and then shared. The select adds the type description by a left
    // join and lists the company's rows of the month by depCGC, then by name.
    static const DescritorRegistro d{
        QStringLiteral("Dependencias"), QStringLiteral("depSeq"), 0,
        {QStringLiteral("ufSigla"), QStringLiteral("tdpCodigo"), QStringLiteral("depPais"), QStringLiteral("depCGC"),
         QStringLiteral("depNome"), QStringLiteral("depEndereco"), QStringLiteral("depBairro"), QStringLiteral("depCidade"),
         QStringLiteral("depCEP"), QStringLiteral("depDDD"), QStringLiteral("depTelefone"), QStringLiteral("depFax"),
         QStringLiteral("depGerente"), QStringLiteral("depExterior"), QStringLiteral("depAlteracao")},
        QStringLiteral("SELECT D.*, T.tdpDescricao FROM Dependencias D LEFT JOIN TiposDependencias T ON (T.tdpCodigo = D.tdpCodigo) "
                       "WHERE D.entCodigo = :entCodigo AND D.mrfMesAno = :mrfMesAno ORDER BY D.depCGC, D.depNome")};
    return d;
}

ErroCampo VerificaDependencia(const QVariantMap &linha)
{
    const QVariant ext = valorDe(linha, QStringLiteral("depExterior"));
    // An absent depExterior counts as a dependency in the country; any nonzero value counts as
    // abroad.
    const bool exterior = !vazio(ext) && ext.toInt() != 0;
    // Checks run in order and the first failure is returned with its field. For example,
    // depExterior 1, tdpCodigo set and depPais empty gives the country message, and ufSigla is not
    // required in that case.
    if (!exterior && vazio(valorDe(linha, QStringLiteral("ufSigla"))))
        return {QStringLiteral("Selecione uma Unidade da Federação"), QStringLiteral("ufSigla")};
    if (vazio(valorDe(linha, QStringLiteral("tdpCodigo"))))
        return {QStringLiteral("Selecione um tipo de dependência"), QStringLiteral("tdpCodigo")};
    if (exterior && vazio(valorDe(linha, QStringLiteral("depPais"))))
        return {QStringLiteral("Entre com o país de localização da dependência"), QStringLiteral("depPais")};
    return {};
}

QList<ItemLista> TiposDependencia(db::Connection &c)
{
    QList<ItemLista> l;
    for (const auto &r : c.select(QStringLiteral("SELECT tdpCodigo, tdpDescricao FROM TiposDependencias ORDER BY tdpDescricao")).rows)
        l.append(ItemLista{r.value(0), r.value(1).toString(), QString()});
    return l;
}

QList<ItemLista> TiposContatoDoMes(db::Connection &c, const QDate &mes, int mercado)
{
    QString sql = QStringLiteral("SELECT tpcID, tpcDescricao, tpcUfObrigatoria FROM TiposContatos WHERE tpcInicioVigencia <= :m "
                                 "AND tpcFimVigencia >= :m");
    // Market 5 takes precedence over the month and gets only type 1, even before 05/2014. Other
    // markets see every type in force before 05/2014 and the fixed set from then on.
    if (mercado == 5)
        sql += QStringLiteral(" AND tpcid = 1");
    else if (mes >= QDate(2014, 5, 1))
        sql += QStringLiteral(" AND tpcid IN (1,2,3,9,12,13,14,15)");
    sql += QStringLiteral(" ORDER BY tpcID");
    QList<ItemLista> l;
    for (const auto &r : c.select(sql, {db::Param(QStringLiteral("m"), ftDateTime, mes)}).rows)
        l.append(ItemLista{r.value(0), r.value(1).toString(), r.value(2).toInt() != 0 ? QStringLiteral("S") : QString()});
    return l;
}

QString UfDoContato(bool ufObrigatoria, const QString &escolhida)
{
    // A type with no required state always stores "RJ", whatever state was chosen. When a state is
    // required, an empty choice stores "AC".
    if (!ufObrigatoria)
        return QStringLiteral("RJ");
    return escolhida.isEmpty() ? QStringLiteral("AC") : escolhida;
}

ErroCampo VerificaContato(const Contato &c)
{
    if (vazio(c.tpcID))
        return {QStringLiteral("O campo Tipo Contato deve ser preenchido."), QStringLiteral("tpcID")};
    if (vazio(c.pesID))
        return {QStringLiteral("O campo Pessoa deve ser preenchido."), QStringLiteral("pesID")};
    return {};
}

namespace {
db::ParamList chaveContato(const Contato &c, const QString &prefixo)
{
    // The ids are bound as integers, so a QVariant holding "7" and one holding 7 bind the same
    // key.
    return {db::Param(prefixo + QStringLiteral("p"), db::FieldType::Integer, c.pesID.toInt()),
            db::Param(prefixo + QStringLiteral("t"), db::FieldType::Integer, c.tpcID.toInt()),
            db::Param(prefixo + QStringLiteral("u"), ftString, c.uf)};
}
} // namespace

void GravaContato(db::Connection &c, const QString &empresa, const QDate &mes, const Contato &novo,
                  const std::optional<Contato> &antigo)
{
    const ErroCampo e = VerificaContato(novo);
    if (!e.ok())
        throw EQorError(e.mensagem);
    db::ParamList p = {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes)};
    p += chaveContato(novo, QStringLiteral("n"));
    TransacaoPropria t(c);
    // True when a change keeps the same person, type and state. The duplicate count is then
    // skipped, because it would find the very row being edited.
    const bool mesmo = antigo && antigo->pesID.toInt() == novo.pesID.toInt() && antigo->tpcID.toInt() == novo.tpcID.toInt()
        && antigo->uf == novo.uf;
    if (!mesmo
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM Contatos WHERE entCodigo = :e AND mrfmesano = :m AND pesID = :np "
                                   "AND tpcID = :nt AND UFSigla = :nu"),
                    p)
                   .toInt()
            > 0)
        throw EQorError(QStringLiteral("Este contato já está cadastrado para esta pessoa neste mês."));
    // With an old key, the row that key names is rewritten in place; without one, a new row is
    // inserted. The commit is reached only after the duplicate check and the write have both
    // succeeded.
    if (antigo) {
        p += chaveContato(*antigo, QStringLiteral("o"));
        c.execute(QStringLiteral("UPDATE Contatos SET pesID = :np, tpcID = :nt, UFSigla = :nu WHERE entCodigo = :e AND mrfmesano = :m "
                                 "AND pesID = :op AND tpcID = :ot AND UFSigla = :ou"),
                  p);
    } else {
        c.execute(QStringLiteral("INSERT INTO Contatos (entCodigo, mrfmesano, pesID, tpcID, UFSigla) VALUES (:e, :m, :np, :nt, :nu)"), p);
    }
    t.commit();
}

void ExcluiContato(db::Connection &c, const QString &empresa, const QDate &mes, const Contato &contato)
{
    // There is no check and no transaction of its own here; a key that matches no row deletes
    // nothing.
    db::ParamList p = {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes)};
    p += chaveContato(contato, QStringLiteral("o"));
    c.execute(QStringLiteral("DELETE FROM Contatos WHERE entCodigo = :e AND mrfmesano = :m AND pesID = :op AND tpcID = :ot "
                             "AND UFSigla = :ou"),
              p);
}

} // namespace qor::cadastro
