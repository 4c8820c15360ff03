/*
 * Guards, checks and key helpers for the persons of one company and month. chave builds one
 * parameter list that every query here slices: the first two entries select the company and month,
 * the first three the person, and the fourth carries the person number as text for the
 * questionnaire answers. The delete and edit guards are static tables of table, condition and
 * message, and primeiroMotivo returns the message of the first one that finds a row. ExcluiPessoa
 * runs the delete guard and the delete inside one TransacaoPropria. VerificaPessoa returns the
 * first failing field check, and the SQL builders share one column list.
 */
#include "registration/Pessoas.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor::cadastro {

namespace {

// Callers slice this list with mid, so the order matters: mid(0, 2) keeps company and month,
// mid(0, 3) adds pesID. resvalor is the same number as text, for answers that store the person in
// a text column; for pesID 7 it is "7".
db::ParamList chave(const QString &empresa, const QDate &mes, int pesID)
{
    return {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
            db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes),
            db::Param(QStringLiteral("pesID"), db::FieldType::Integer, pesID),
            db::Param(QStringLiteral("resvalor"), ftString, QString::number(pesID))};
}

// Every guard gets the same four bound values, whichever of them its condition names. Only the
// table and condition from the static list go into the statement text. The first guard that counts
// at least one row wins, so the order of the list decides which message the user sees. An empty
// result means no guard matched.
QString primeiroMotivo(db::Connection &c, const QList<GuardaPessoa> &guardas, const QString &empresa,
                       const QDate &mes, int pesID)
{
    const db::ParamList p = chave(empresa, mes, pesID);
    for (const GuardaPessoa &g : guardas) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND %2")
                                .arg(QLatin1String(g.tabela), QLatin1String(g.condicao));
        if (c.scalar(sql, p).toInt() > 0)
            return QString::fromUtf8(g.mensagem);
    }
    return QString();
}

} // namespace

// Checked top to bottom by primeiroMotivo. A person used in several places is refused with the
// message of the earliest entry that matches. The questionnaire entries compare resvalor as text,
// not pesID.
const QList<GuardaPessoa> &GuardasExclusao()
{
    static const QList<GuardaPessoa> l = {
        {"EntidadesLigadas", "pesID = :pesID", "Esta pessoa não pode ser excluída pois está sendo usada em entidade ligada"},
        {"ParticipacoesAcionarias", "(pesIDAcionista = :pesID OR pesIDParticipada = :pesID)",
         "Esta pessoa não pode ser excluída pois está sendo usada em participação acionária"},
        {"Diretores", "pesID = :pesID", "Esta pessoa não pode ser excluída pois é um administrador"},
        {"Contatos", "pesID = :pesID", "Esta pessoa não pode ser excluída pois é um Contato"},
        {"Ouvidorias", "pesID = :pesID", "Esta pessoa não pode ser excluída pois é um Ouvidor"},
        {"Ouvidorias", "pesIDresponsavel = :pesID",
         "Esta pessoa não pode ser excluída pois é um responsável pela ouvidoria do tipo terceirizada"},
        {"Diretores", "PesIDProcurador = :pesID", "Esta pessoa não pode ser excluída pois é um Procurador"},
        {"CorrespMicrosseguro", "pesID = :pesID",
         "Esta pessoa não pode ser excluída pois está sendo usada em Contratos de Microsseguro"},
        {"InstanciaRecursal", "pesID = :pesID", "Esta pessoa não pode ser excluída pois está sendo usada em Instância Recursal."},
        {"Associados", "pesID = :pesID", "Esta pessoa não pode ser excluída pois está sendo usada em Associados."},
        {"AuditorAtuarial", "pesID = :pesID", "Esta pessoa não pode ser excluída pois é um Auditor Atuarial Independente."},
        {"AuditorAtuarial", "pesIDResp = :pesID",
         "Esta pessoa não pode ser excluída pois é um Responsável Técnico do Auditor Atuarial Independente."},
        {"MembrosAuditorAtuarial", "pesID = :pesID",
         "Esta pessoa não pode ser excluída pois é um Responsável Técnico do Auditor Atuarial Independente."},
        {"AuditorContabil", "pesID = :pesID", "Esta pessoa não pode ser excluída pois é um Auditor Contábil Independente."},
        {"AuditorContabil", "pesIDResp = :pesID",
         "Esta pessoa não pode ser excluída pois é um Responsável Técnico do Auditor Contábil Independente."},
        {"MembrosAuditorContabil", "pesID = :pesID",
         "Esta pessoa não pode ser excluída pois é um Responsável Técnico do Auditor Contábil Independente."},
        {"GestorRiscos", "pesIDEmpresa = :pesID", "Esta pessoa não pode ser excluída pois é um Gestor de Riscos - Empresa."},
        {"GestorRiscos", "pesIDGestor = :pesID", "Esta pessoa não pode ser excluída pois é um Gestor de Riscos."},
        {"MembrosGestorRiscos", "pesID = :pesID", "Esta pessoa não pode ser excluída pois é um Membro do Gestor de Riscos."},
        {"Respostas", "qstid = 233 AND tqtid = 318 AND resvalor = :resvalor",
         "Esta pessoa não pode ser excluída pois é um Membro externo independente (Questão 2 - Questionário de Riscos)."},
        {"Respostas", "qstid = 233 AND tqtid = 320 AND resvalor = :resvalor",
         "Esta pessoa não pode ser excluída pois é um Membro externo não independente (Questão 2 - Questionário de Riscos)."},
        {"Respostas", "qstid = 232 AND tqtid IN (312,313,314,315) AND resvalor = :resvalor",
         "Esta pessoa não pode ser excluída pois está cadastrada na Questão 2 - Questionário de Riscos."},
        {"Respostas", "qstid = 234 AND tqtid = 321 AND resvalor = :resvalor",
         "Esta pessoa não pode ser excluída pois está cadastrada na Questão 4 - Questionário de Riscos."},
        {"Respostas", "qstid = 238 AND ctaid = 833 AND resvalor = :resvalor",
         "Esta empresa não pode ser excluída pois está cadastrada na Questão 8 - Questionário de Riscos."},
        {"Respostas", "qstid = 241 AND tqtid = 346 AND resvalor = :resvalor",
         "Esta pessoa não pode ser excluída pois é utilizada na Questão 11 do Questionário de Riscos."},
    };
    return l;
}

// Only the questionnaire answers block an edit; they store the person number as text and would
// lose their meaning if the person changed.
const QList<GuardaPessoa> &GuardasEdicao()
{
    static const QList<GuardaPessoa> l = {
        {"Respostas", "qstid = 232 AND tqtid IN (312,313,314,315) AND resvalor = :resvalor",
         "Esta pessoa não pode ser alterada pois está cadastrada na Questão 2 - Questionário de Riscos."},
        {"Respostas", "qstid = 234 AND tqtid = 321 AND resvalor = :resvalor",
         "Esta pessoa não pode ser alterada pois está cadastrada na Questão 4 - Questionário de Riscos."},
        {"Respostas", "qstid = 238 AND ctaid = 833 AND resvalor = :resvalor",
         "Esta empresa não pode ser alterada pois está cadastrada na Questão 8 - Questionário de Riscos."},
    };
    return l;
}

// pesID 0 is refused at once with kMsgPessoaEmpresa, without any query; every other number goes
// through the guard list.
QString MotivoNaoExcluir(db::Connection &c, const QString &empresa, const QDate &mes, int pesID)
{
    if (pesID == 0)
        return QString::fromUtf8(kMsgPessoaEmpresa);
    return primeiroMotivo(c, GuardasExclusao(), empresa, mes, pesID);
}

QString MotivoNaoAlterar(db::Connection &c, const QString &empresa, const QDate &mes, int pesID)
{
    return primeiroMotivo(c, GuardasEdicao(), empresa, mes, pesID);
}

void ExcluiPessoa(db::Connection &c, const QString &empresa, const QDate &mes, int pesID)
{
    // The guard and the delete see the same rows: nothing may start using the
    // person in between.
    TransacaoPropria t(c);
    // A refusal throws before commit, so the delete below never runs for a person in use.
    const QString motivo = MotivoNaoExcluir(c, empresa, mes, pesID);
    if (!motivo.isEmpty())
        throw EQorError(motivo);
    // The statement names only the three key parameters, so resvalor is dropped from the list.
    c.execute(QStringLiteral("DELETE FROM Pessoas WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND pesID = :pesID"),
              chave(empresa, mes, pesID).mid(0, 3));
    t.commit();
}

int UltimoPesID(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // MAX over no rows gives NULL. Only company and month are bound, so the 0 passed to chave is
    // never used.
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(pesID) AS Codigo FROM Pessoas WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                                chave(empresa, mes, 0).mid(0, 2));
    // NULL maps to -1, so an empty month reads as -1 and not as 0.
    return v.isNull() ? -1 : v.toInt();
}

int ProximoPesID(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Highest pesID 4 gives 5. An empty month gives -1 + 1 = 0.
    return UltimoPesID(c, empresa, mes) + 1;
}

bool DocumentoJaCadastrado(db::Connection &c, const QString &empresa, const QDate &mes, const QString &documento,
                           int excetoPesID)
{
    // excetoPesID is bound as :pesID, so the row with that number is left out. With the default
    // -1, no existing person is excluded.
    db::ParamList p = chave(empresa, mes, excetoPesID).mid(0, 3);
    p.append(db::Param(QStringLiteral("doc"), ftString, documento));
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                   "AND pesCPFCGC = :doc AND pesID <> :pesID"),
                    p)
               .toInt()
        > 0;
}

// Only text fields with a positive declared size and a non-null value are measured. The first one
// longer than its size is reported, for example a 12-character value in a size-10 field, naming
// 10. The display label is used when it is set, otherwise the field name.
QString VerificaTamanhos(const db::Query &linha)
{
    for (int i = 0; i < linha.fieldCount(); ++i) {
        const db::Field &f = linha.field(i);
        if (!db::isTextType(f.type()) || f.size() <= 0 || f.isNull())
            continue;
        const QString v = f.asString();
        if (v.size() > f.size()) {
            const QString nome = f.displayLabel().isEmpty() ? f.name() : f.displayLabel();
            return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres.").arg(nome).arg(f.size());
        }
    }
    return QString();
}

ErroPessoa VerificaPessoa(db::Connection &c, const QString &empresa, const QDate &mes, const db::Query &linha,
                          bool inserindo, bool tipoHabilitado)
{
    // The kind is upper-cased, so "j" and "J" are treated alike.
    const QString natureza = linha.value(QStringLiteral("pesNatureza")).toString().toUpper();
    const QString doc = linha.value(QStringLiteral("pesCPFCGC")).toString().trimmed();
    // An empty document skips every document check, so a person may have none.
    if (!doc.isEmpty()) {
        const bool juridica = natureza == QLatin1String("J");
        const bool fisica = natureza == QLatin1String("F");
        if (juridica && !ValidaCNPJ(doc))
            return {QStringLiteral("CNPJ inválido."), QStringLiteral("pesCPFCGC")};
        if (fisica && !ValidaCPF(doc))
            return {QStringLiteral("CPF inválido."), QStringLiteral("pesCPFCGC")};
        // A kind other than F or J passes when the value is valid either as a CPF/CNPJ or as a
        // CNPJ.
        if (!juridica && !fisica && !ValidaCPFCNPJ(doc) && !ValidaCNPJ(doc))
            return {QStringLiteral("CPF/CNPJ inválido."), QStringLiteral("pesCPFCGC")};
        // On insert -1 makes every existing row count as a duplicate. On edit the person's own
        // pesID is excluded, so keeping one's own document is allowed.
        const int proprio = inserindo ? -1 : linha.value(QStringLiteral("pesID")).toInt();
        if (DocumentoJaCadastrado(c, empresa, mes, doc, proprio))
            return {juridica ? QStringLiteral("Uma pessoa com este CNPJ já foi cadastrada")
                             : QStringLiteral("Uma pessoa com este CPF já foi cadastrada"),
                    QStringLiteral("pesCPFCGC")};
    }
    if (linha.value(QStringLiteral("pesRazaoSocial")).toString().trimmed().isEmpty())
        return {QStringLiteral("O campo \"nome\" deve ser preenchido."), QStringLiteral("pesRazaoSocial"), true};
    // A missing kind is an error only while the kind can still be chosen.
    if (natureza.isEmpty() && tipoHabilitado)
        return {QStringLiteral("Entre com o Tipo"), QStringLiteral("pesNatureza")};
    const QVariant pais = linha.value(QStringLiteral("paisID"));
    if (pais.isNull() || pais.toString().isEmpty())
        return {QStringLiteral("Entre com o País"), QStringLiteral("paisID")};
    // Only country 29 requires a state.
    if (pais.toInt() == 29 && linha.value(QStringLiteral("ufSigla")).toString().trimmed().isEmpty())
        return {QStringLiteral("Selecione uma Unidade da Federação"), QStringLiteral("ufSigla")};
    const QString tam = VerificaTamanhos(linha);
    // A length error points at no field, so no field takes the focus.
    if (!tam.isEmpty())
        return {tam, QString()};
    return {};
}

QString SqlListaPessoas(const QString &natureza)
{
    QString sql = QStringLiteral(
        "SELECT PE.*, AE.aecNome FROM Pessoas PE LEFT JOIN AtividadesEconomicas AE "
        "ON PE.aecCodigo = AE.aecCodigo WHERE PE.entCodigo = :entCodigo AND PE.mrfMesAno = :mrfMesAno");
    // Only exactly "F" or "J" is put into the statement text. Any other value, lowercase included,
    // adds no filter and lists every person.
    if (natureza == QLatin1String("F") || natureza == QLatin1String("J"))
        sql += QStringLiteral(" AND PE.pesNatureza = '%1'").arg(natureza);
    return sql + QStringLiteral(" ORDER BY PE.pesRazaoSocial, PE.entCodigo, PE.mrfMesAno, PE.pesID");
}

} // namespace qor::cadastro

namespace qor::cadastro {

QList<ItemLista> ItensDe(db::Query &q, const QString &chave, const QString &texto, const QString &extra)
{
    QList<ItemLista> l;
    // A query that is not open yields an empty list rather than reading fields.
    if (!q.isActive())
        return l;
    for (int r = 0; r < q.recordCount(); ++r) {
        ItemLista i;
        // Rows are read by index, so the list keeps the query's order. With an empty extra, no
        // third column is looked up.
        i.chave = q.value(r, q.fieldIndex(chave));
        i.texto = q.value(r, q.fieldIndex(texto)).toString();
        if (!extra.isEmpty())
            i.extra = q.value(r, q.fieldIndex(extra)).toString();
        l.append(i);
    }
    return l;
}

namespace {
QList<ItemLista> lista(db::Connection &c, const QString &sql, const db::ParamList &p, const QString &chave,
                       const QString &texto, const QString &extra = QString())
{
    db::Query q(&c);
    q.setSql(sql);
    // Each parameter is bound by name through SetaParametroADO before the query is opened.
    for (const db::Param &x : p)
        SetaParametroADO(q, x.name, x.value, x.type);
    q.open();
    return ItensDe(q, chave, texto, extra);
}
} // namespace

QList<ItemLista> ListaAtividades(db::Connection &c)
{
    return lista(c, QStringLiteral("SELECT aecCodigo, aecNome FROM AtividadesEconomicas ORDER BY aecNome"), {},
                 QStringLiteral("aecCodigo"), QStringLiteral("aecNome"));
}

QList<ItemLista> ListaPaises(db::Connection &c)
{
    // DISTINCT applies to all four selected columns together.
    return lista(c, QStringLiteral("SELECT DISTINCT paisID, paisNome, paisOrdenacao, paisDDI FROM Paises ORDER BY paisOrdenacao"),
                 {}, QStringLiteral("paisID"), QStringLiteral("paisNome"), QStringLiteral("paisDDI"));
}

QList<ItemLista> ListaUFs(db::Connection &c, const QDate &mes)
{
    // :mes is bound once and used on both bounds, so only states in force in that month are
    // listed.
    return lista(c,
                 QStringLiteral("SELECT ufSigla FROM UFs WHERE ufInicioVigencia <= :mes AND ufFimVigencia >= :mes ORDER BY ufSigla"),
                 {db::Param(QStringLiteral("mes"), ftDateTime, mes)}, QStringLiteral("ufSigla"), QStringLiteral("ufSigla"));
}

} // namespace qor::cadastro

namespace qor::cadastro {

namespace {
// Shared by the insert and the update so both write the same columns. The key columns are not in
// it.
const QStringList &colunasPessoa()
{
    static const QStringList l = {
        QStringLiteral("pesNatureza"), QStringLiteral("pesRazaoSocial"), QStringLiteral("pesCPFCGC"),
        QStringLiteral("pesNomeMae"), QStringLiteral("aecCodigo"), QStringLiteral("paisID"), QStringLiteral("ufSigla"),
        QStringLiteral("pesestEstrangeiro"), QStringLiteral("pesEndereco"), QStringLiteral("pesBairro"),
        QStringLiteral("pesCidade"), QStringLiteral("pesCEP"), QStringLiteral("pesDDI"), QStringLiteral("pesDDD"),
        QStringLiteral("pestel"), QStringLiteral("pesRamal"), QStringLiteral("pesFax"), QStringLiteral("pesemail")};
    return l;
}
} // namespace

// Each placeholder is named after its column, giving for example "INSERT INTO Pessoas (entCodigo,
// mrfMesAno, pesID, pesNatureza, ...) VALUES (:entCodigo, :mrfMesAno, :pesID, :pesNatureza, ...)".
QString SqlInserePessoa()
{
    QStringList cols = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("pesID")};
    cols += colunasPessoa();
    QStringList vals;
    for (const QString &c : cols)
        vals << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO Pessoas (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
}

// The key columns are not in SET, so an update never changes a person's key. The row is found
// through the OLD_-prefixed key parameters, which are separate from the column values.
QString SqlAlteraPessoa()
{
    QStringList sets;
    for (const QString &c : colunasPessoa())
        sets << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE Pessoas SET %1 WHERE entCodigo = :OLD_entCodigo AND mrfMesAno = :OLD_mrfMesAno "
                          "AND pesID = :OLD_pesID")
        .arg(sets.join(QStringLiteral(", ")));
}

} // namespace qor::cadastro
