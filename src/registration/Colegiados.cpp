/*
 * Reads and writes the five Quadro 1 bodies that Colegiados describes, together with their member
 * registers. Each function takes a DescritorColegiado and builds its SQL from the descriptor's
 * table and column names. LeCorpo and GravaCorpo handle the single body row (id 1) of a company
 * and month. PessoasDoCorpo and LeContatoPessoa feed the page's person pickers and contact fields.
 * VerificaMembro, ExcluiMembro and MotivoNaoTrocarGestor enforce the member and risk-questionnaire
 * rules. A write goes through a TransacaoPropria and applies only when commit is reached.
 */
#include "registration/Colegiados.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Pessoas.h"

namespace qor::cadastro {

namespace {

// The descriptors hold UTF-8 C strings, so every table, column and caption passes through this
// before use in SQL or Qt.
QString L(const char *s) { return QString::fromUtf8(s); }

} // namespace

const QList<DescritorColegiado> &Colegiados()
{
    // A function-local static, built once on first call. The pointers ColegiadoDoItem returns into
    // it stay valid for the program's life.
    static const QList<DescritorColegiado> l = {
        {19, "AuditorAtuarial", "AuditorAtuarial", "Auaid", "pesID", "PesidResp", "", "", false,
         {{"auaCIBA", "Número do Registro no IBA (CIBA):", 30}, {"auasite", "Site:", 50},
          {"auaMIBA", "Número do Registro no IBA (MIBA):", 30}},
         "Nome:", "Responsável Técnico", "MembrosAuditorAtuarial", "maaid", "Auaid", "",
         {{"maaMIBA", "MIBA:", 30}}, "Auditor Atuarial Independente - Membros Responsáveis", false},
        {20, "AuditorContabil", "AuditorContabil", "Aucid", "pesID", "PesidResp", "", "", false,
         {{"aucCRC", "Número do Registro no CRC:", 30}, {"aucsite", "Site:", 50},
          {"aucCRCResp", "Número do Registro no CRC:", 30}},
         "Nome:", "Responsável Técnico", "MembrosAuditorContabil", "macid", "Aucid", "",
         {{"macCRC", "Número do Registro no CRC:", 30}}, "Auditor Contábil Independente - Membros Responsáveis", false},
        {21, "GestorRiscos", "GestorRiscos", "gerId", "pesIdEmpresa", "pesIdGestor", "J", "F", true,
         {{"gerProcesso", "Número do Processo (terceirização/matriz estrangeira/isenção):", 25}, {"gerSite", "Site:", 50}},
         "Empresa:", "Gestor de Riscos", "MembrosGestorRiscos", "mgrId", "gerId", "F", {},
         "Gestor Riscos - Membros Responsáveis", true},
        {22, "Gestor de Conformidade", "GestorConformidade", "GestorConformidadeId", "pesIdEmpresa", "pesidGestor", "J", "F",
         true, {{"site", "Site:", 50}}, "Empresa:", "Gestor de Confomidade", "MembrosGestorConformidade",
         "MembrosGestorConformidadeId", "GestorConformidadeId", "F", {}, "Gestor Conformidade - Membros Responsáveis", false},
        {23, "Auditor Interno", "AuditorInterno", "AuditorInternoId", "pesIdEmpresa", "pesidAuditor", "J", "F", true,
         {{"site", "Site:", 50}}, "Empresa:", "Auditor Interno", "MembrosAuditorInterno", "MembrosAuditorInternoId",
         "AuditorInternoId", "F", {}, "Auditor Interno - Membros Responsáveis", false},
    };
    return l;
}

// Linear search by outline item; returns nullptr for any item outside the five descriptors.
const DescritorColegiado *ColegiadoDoItem(int item)
{
    for (const DescritorColegiado &d : Colegiados())
        if (d.item == item)
            return &d;
    return nullptr;
}

// The register's columns are the link to the body, pesid, then the member texts in descriptor
// order. The list query is an inner join with Pessoas on company, month and pesid, sorted by the
// member id column.
DescritorRegistro RegistroMembros(const DescritorColegiado &d)
{
    DescritorRegistro r;
    r.tabela = L(d.tabelaMembros);
    r.colSeq = L(d.colMembro);
    r.primeiro = 1;
    r.colunas = {L(d.colCorpoMembro), QStringLiteral("pesid")};
    for (const TextoCorpo &t : d.textosMembro)
        r.colunas << L(t.coluna);
    r.sqlLista = QStringLiteral("SELECT m.*, p.pesRazaoSocial, p.pesCPFCGC, p.pestel, p.pesemail FROM %1 m, Pessoas p "
                                "WHERE m.entCodigo = p.entCodigo AND m.mrfMesAno = p.mrfMesAno AND m.pesid = p.pesID "
                                "AND m.entCodigo = :entCodigo AND m.mrfMesAno = :mrfMesAno ORDER BY m.%2")
                     .arg(r.tabela, r.colSeq);
    return r;
}

// Each column is stored twice, under its own name and in lower case. The page can then look a
// value up by either spelling, since QVariantMap keys are case-sensitive. An absent row yields an
// empty map.
QVariantMap LeCorpo(db::Connection &c, const DescritorColegiado &d, const QString &empresa, const QDate &mes)
{
    const db::Rows r = c.select(QStringLiteral("SELECT * FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno")
                                    .arg(L(d.tabela)),
                                chaveEmpresaMes(empresa, mes));
    QVariantMap m;
    if (r.isEmpty())
        return m;
    for (int i = 0; i < r.columns.size(); ++i) {
        m.insert(r.columns.at(i), r.rows.first().value(i));
        m.insert(r.columns.at(i).toLower(), r.rows.first().value(i));
    }
    return m;
}

void GravaCorpo(db::Connection &c, const DescritorColegiado &d, const QString &empresa, const QDate &mes,
                const QVariantMap &valores)
{
    // The column order fixes the parameter names: v0 is the person column, v1 the responsible
    // column, and v2 onward the texts.
    QStringList cols = {L(d.colPessoa), L(d.colResp)};
    for (const TextoCorpo &t : d.textos)
        cols << L(t.coluna);
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    p << db::Param(QStringLiteral("id"), 1);
    for (int i = 0; i < cols.size(); ++i) {
        QVariant v = valorDe(valores, cols.at(i));
        if (vazio(v))
            v = QVariant();
        // Only the two person columns are bound as integers. Texts, and person columns left empty,
        // go as string parameters, and an empty value is written as null.
        if (i < 2 && v.isValid())
            p << db::Param(QStringLiteral("v%1").arg(i), db::FieldType::Integer, v.toInt());
        else
            p << db::Param(QStringLiteral("v%1").arg(i), ftString, v);
    }
    TransacaoPropria t(c);
    // The count needs only the company, month and id parameters, which are the first three in p.
    // The v parameters come after them.
    const bool existe = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                                "AND %2 = :id")
                                     .arg(L(d.tabela), L(d.colId)),
                                 p.mid(0, 3))
                            .toInt()
        > 0;
    QStringList nomes;
    for (int i = 0; i < cols.size(); ++i)
        nomes << QStringLiteral(":v%1").arg(i);
    if (existe) {
        QStringList sets;
        for (int i = 0; i < cols.size(); ++i)
            sets << cols.at(i) + QStringLiteral(" = ") + nomes.at(i);
        c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND %3 = :id")
                      .arg(L(d.tabela), sets.join(QStringLiteral(", ")), L(d.colId)),
                  p);
    } else {
        // Inserting writes the fixed id 1 in the descriptor's id column; an update keeps the row's
        // key and rewrites every listed column.
        c.execute(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, %2, %3) VALUES (:entCodigo, :mrfMesAno, :id, %4)")
                      .arg(L(d.tabela), L(d.colId), cols.join(QStringLiteral(", ")), nomes.join(QStringLiteral(", "))),
                  p);
    }
    t.commit();
}

// The natureza filter compares against UCase of the stored value, so it only matches when called
// with an upper-case code such as "F" or "J". Rows with pesID 0 are always left out.
QList<ItemLista> PessoasDoCorpo(db::Connection &c, const QString &empresa, const QDate &mes, const QString &natureza)
{
    QString sql = QStringLiteral("SELECT pesID, pesRazaoSocial, pesCPFCGC FROM Pessoas WHERE entCodigo = :entCodigo "
                                 "AND mrfMesAno = :mrfMesAno AND pesID <> 0");
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    if (!natureza.isEmpty()) {
        sql += QStringLiteral(" AND UCase(pesNatureza) = :nat");
        p << db::Param(QStringLiteral("nat"), ftString, natureza);
    }
    sql += QStringLiteral(" ORDER BY pesRazaoSocial, pesID");
    QList<ItemLista> l;
    for (const auto &linha : c.select(sql, p).rows)
        l.append(ItemLista{linha.value(0), linha.value(1).toString(), linha.value(2).toString()});
    return l;
}

ContatoPessoa LeContatoPessoa(db::Connection &c, const QString &empresa, const QDate &mes, const QVariant &pesID)
{
    // An empty id returns an all-empty contact without querying.
    if (vazio(pesID))
        return {};
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    p << db::Param(QStringLiteral("p"), db::FieldType::Integer, pesID.toInt());
    // The country table holds a row per company and month: its name is the
    // same in each, so any one serves.
    const db::Rows r = c.select(
        QStringLiteral("SELECT p.pesCPFCGC, p.pestel, p.pesemail, p.pesEndereco, p.pesBairro, p.pescep, p.pesCidade, "
                       "u.ufSigla, p.pesDDD, (SELECT MIN(pa.paisNome) FROM Paises pa WHERE pa.paisID = p.paisID), p.pesDDI "
                       "FROM Pessoas p LEFT JOIN UFs u ON (p.ufSigla = u.ufSigla) "
                       "WHERE p.entCodigo = :entCodigo AND p.mrfMesAno = :mrfMesAno AND p.pesID = :p"),
        p);
    // No matching person also yields an all-empty contact. With no matching state row the uf stays
    // empty, because the UF table is left-joined.
    if (r.isEmpty())
        return {};
    const auto &l = r.rows.first();
    ContatoPessoa cp;
    cp.documento = FormataCPFCNPJ(l.value(0).toString());
    cp.telefone = l.value(1).toString();
    cp.email = l.value(2).toString();
    cp.endereco = l.value(3).toString();
    cp.bairro = l.value(4).toString();
    cp.cep = l.value(5).toString();
    cp.cidade = l.value(6).toString();
    cp.uf = l.value(7).toString();
    cp.ddd = l.value(8).toString();
    cp.pais = l.value(9).toString();
    cp.ddi = l.value(10).toString();
    return cp;
}

// No previously stored manager means nothing to protect. Otherwise the first questionnaire filter
// that still counts answers for it sets the message, so Questão 12 is reported before 13.
QString MotivoNaoTrocarGestor(db::Connection &c, const QString &empresa, const QDate &mes, const QString &gestorAnterior)
{
    if (gestorAnterior.isEmpty())
        return QString();
    if (ContaRespostas(c, empresa, mes, QStringLiteral("qstid = 242 AND ctaid = 755 AND ltaid = 1175"), gestorAnterior) > 0)
        return QStringLiteral("Esta pessoa não pode ser alterada pois está cadastrada na Questão 12 - Questionário de Riscos.");
    if (ContaRespostas(c, empresa, mes, QStringLiteral("qstid = 243 AND tqtid = 387"), gestorAnterior) > 0)
        return QStringLiteral("Esta pessoa não pode ser alterada pois está cadastrada na Questão 13 - Questionário de Riscos.");
    return QString();
}

ErroCampo VerificaMembro(db::Connection &c, const DescritorColegiado &d, const QString &empresa, const QDate &mes,
                         const QVariantMap &linha, bool inserindo)
{
    const QVariant pes = valorDe(linha, QStringLiteral("pesid"));
    // The returned field name tells the page which input to focus.
    if (vazio(pes))
        return {QStringLiteral("O campo Nome deve ser preenchido."), QStringLiteral("pesid")};
    // On insert the excluded id is -1, so every existing member counts. On edit the row's own id
    // is excluded, so saving a member with its unchanged person is not a duplicate.
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    p << db::Param(QStringLiteral("pes"), db::FieldType::Integer, pes.toInt())
      << db::Param(QStringLiteral("id"), db::FieldType::Integer, inserindo ? -1 : valorDe(linha, L(d.colMembro)).toInt());
    const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                          "AND pesid = :pes AND %2 <> :id")
                               .arg(L(d.tabelaMembros), L(d.colMembro)),
                           p)
                      .toInt();
    if (n > 0)
        return {QStringLiteral("Esta pessoa já é membro responsável neste mês."), QStringLiteral("pesid")};
    return {};
}

void ExcluiMembro(db::Connection &c, const DescritorColegiado &d, const QString &empresa, const QDate &mes, int membro,
                  int pesID)
{
    // The transaction opens before the guards. A guard's throw leaves before commit, so the delete
    // never runs.
    TransacaoPropria t(c);
    // Only bodies with guardasRiscos check the questionnaire; the person id is compared as text.
    if (d.guardasRiscos) {
        const QString v = QString::number(pesID);
        if (ContaRespostas(c, empresa, mes, QStringLiteral("qstid = 242 AND tqtid = 384 AND ncoluna = 1"), v) > 0)
            throw EQorError(QStringLiteral("Este membro não pode ser excluído pois é utilizada na Questão 12 do Questionário de Riscos."));
        if (ContaRespostas(c, empresa, mes, QStringLiteral("qstid = 243 AND tqtid = 387 AND ncoluna = 1"), v) > 0)
            throw EQorError(QStringLiteral("Este membro não pode ser excluído pois é utilizada na Questão 13 do Questionário de Riscos."));
    }
    c.execute(SqlExclui(RegistroMembros(d)), {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
                                              db::Param(QStringLiteral("seq"), membro),
                                              db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes)});
    t.commit();
}

} // namespace qor::cadastro
