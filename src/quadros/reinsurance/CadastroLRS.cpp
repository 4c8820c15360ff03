/*
 * Keeps a company's LRS notes for a month. Each note is an InformacoesLRS row numbered by InfId,
 * with counterparties, indicated lines and field-value tables hanging on the same company, month
 * and number. CarregaNotaLRS builds a NotaLRS from a listed row plus its companion rows, and
 * VerificaNotaLRS returns the first refused field. GravaNotaLRS checks again, numbers a new note
 * and rewrites the row and every companion list in one immediate transaction; ExcluiNotaLRS clears
 * the companions and then the row. The remaining functions serve the counterparty dialog: its
 * types, the companies of a market and the check of a typed counterparty.
 */
#include "quadros/reinsurance/CadastroLRS.h"

#include "framework/Global.h"
#include "framework/TamanhoTexto.h"

namespace qor::resseguro {

namespace {

// This is the filter shared by every statement on one note's rows. Its parameter names are the
// ones chaveDaNota binds, so the two must change together.
const QString kOndeNota = QStringLiteral("Entcodigo = :Entcodigo AND Mrfmesano = :Mrfmesano AND InfId = :InfId");

db::ParamList chaveDaNota(const QString &empresa, const QDate &mes, int infId)
{
    // The order company, month, note matters: gravaContrapartesLRS takes the first two parameters
    // by position to search the whole month.
    return {db::Param(QStringLiteral("Entcodigo"), db::FieldType::String, empresa), db::Param(QStringLiteral("Mrfmesano"), mes),
            db::Param(QStringLiteral("InfId"), infId)};
}

// The tables whose rows hang on a note, in the order a delete clears them.
const QStringList &tabelasDaNota()
{
    // A new note clears only the first four of these before its insert; ValoresBalanDemonSSPE is
    // cleared only when the note is deleted.
    static const QStringList t = {QStringLiteral("ValoresInformacoesLRS"), QStringLiteral("IndicacaoGrupoRamoLRS"),
                                  QStringLiteral("InformacoesContraparte"), QStringLiteral("ValoresAtuaMovLRS"),
                                  QStringLiteral("ValoresBalanDemonSSPE")};
    return t;
}

// Null, or blank after trimming, counts as empty. A yes/no answered false converts to the text
// "false", so it is never empty here.
bool vazioLRS(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

QPair<QString, QString> partesRamoLRS(const QString &chave)
{
    // A key "A;B" splits into "A" and "B". Without a semicolon, indexOf gives -1 and both halves
    // are the whole key.
    const int i = chave.indexOf(QLatin1Char(';'));
    return {chave.left(i), chave.mid(i + 1)};
}

void gravaValoresLRS(db::Connection &c, const db::ParamList &chave, const QString &tabela, const QHash<int, QVariant> &valores)
{
    // Only the fields present in the hash are touched; rows of the note's other fields stay as
    // stored.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        db::ParamList p = chave;
        p << db::Param(QStringLiteral("cmpid"), it.key());
        c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 AND cmpid = :cmpid").arg(tabela, kOndeNota), p);
        // A null value leaves the field's row deleted, so clearing a field removes its row instead
        // of storing NULL.
        if (it.value().isNull())
            continue;
        p << db::Param(QStringLiteral("vdrvalor"), db::FieldType::Float, it.value());
        c.execute(QStringLiteral("INSERT INTO %1 (Entcodigo, Mrfmesano, InfId, cmpid, vdrvalor) VALUES (:Entcodigo, :Mrfmesano, "
                                 ":InfId, :cmpid, :vdrvalor)")
                      .arg(tabela),
                  p);
    }
}

// Counterparties keep the number they were stored with; the new ones are
// numbered after the highest of the month.
void gravaContrapartesLRS(db::Connection &c, const db::ParamList &chave, QList<ContraparteLRS> &lista)
{
    // The highest number is read over the whole company and month, and before this note's rows are
    // deleted. New counterparties are therefore numbered above every number held in the month.
    const db::Rows r = c.select(QStringLiteral("SELECT InfContId FROM InformacoesContraparte WHERE Entcodigo = :Entcodigo AND "
                                               "Mrfmesano = :Mrfmesano ORDER BY InfContId DESC"),
                                chave.mid(0, 2));
    int ultimo = r.isEmpty() ? 0 : r.value(0, 0).toInt();
    // The note's counterparties are replaced wholesale: each entry of the list is inserted again,
    // and one dropped from the list is gone.
    c.execute(QStringLiteral("DELETE FROM InformacoesContraparte WHERE %1").arg(kOndeNota), chave);
    for (ContraparteLRS &k : lista) {
        // A zero number marks a new counterparty, and its number is written back into the caller's
        // list. If 7 is the highest in the month, two new ones become 8 and 9.
        if (k.infContId == 0)
            k.infContId = ++ultimo;
        db::ParamList p = chave;
        p << db::Param(QStringLiteral("TipoContLRSId"), k.tipo) << db::Param(QStringLiteral("InfContId"), k.infContId)
          << db::Param(QStringLiteral("RSSID"), k.rssId) << db::Param(QStringLiteral("InfContNome"), db::FieldType::String, k.nome)
          << db::Param(QStringLiteral("InfContLRSCNPJ"), db::FieldType::String, k.cnpj)
          << db::Param(QStringLiteral("InfContLRSPrem"), db::FieldType::Float, k.premio);
        c.execute(QStringLiteral("INSERT INTO InformacoesContraparte (Entcodigo, Mrfmesano, InfId, TipoContLRSId, InfContId, RSSID, "
                                 "InfContNome, InfContLRSCNPJ, InfContLRSPrem) VALUES (:Entcodigo, :Mrfmesano, :InfId, :TipoContLRSId, "
                                 ":InfContId, :RSSID, :InfContNome, :InfContLRSCNPJ, :InfContLRSPrem)"),
                  p);
    }
}

} // namespace

QString SqlListaLRS()
{
    // The statement binds entCodigo and mrfMesAno. Its rows carry every column that CarregaNotaLRS
    // later copies into a note.
    return QStringLiteral("SELECT * FROM InformacoesLRS WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno ORDER BY InfCodigoLRS");
}

QString CodigoLRS(const QString &empresa, int infId)
{
    // The number is zero-padded to five digits, so note 42 gets the suffix "-00042"; a six-digit
    // number is written in full, not cut.
    return empresa + QLatin1Char('-') + QStringLiteral("%1").arg(infId, 5, 10, QLatin1Char('0'));
}

int ProximoInfId(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // With no note in the month, MAX is NULL, which converts to 0, so the first note is 1.
    return c.scalar(QStringLiteral("SELECT Max(InfId) AS CODIGO FROM InformacoesLRS WHERE entCodigo = :entCodigo AND mrfMesAno = "
                                   ":mrfMesAno"),
                    {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa), db::Param(QStringLiteral("mrfMesAno"), mes)})
               .toInt()
        + 1;
}

const QStringList &ColunasLRS()
{
    // This order builds both the INSERT column list and the UPDATE assignments. Only these columns
    // are loaded from a list row or written back, and InfCodigoLRS is among them, so an update
    // rewrites the code the note already holds.
    static const QStringList c = {
        QStringLiteral("InfCodigoLRS"),     QStringLiteral("InfCNPJLRS"),       QStringLiteral("moeCodigo"),
        QStringLiteral("InfDataEmisLRS"),   QStringLiteral("UfSigla"),          QStringLiteral("InfDataIniVig"),
        QStringLiteral("InfDataFimVig"),    QStringLiteral("InfDataLim"),       QStringLiteral("InfOperagenFid"),
        QStringLiteral("InfCNPJAgenFid"),   QStringLiteral("InfNomeAgenFid"),   QStringLiteral("Gracodigo"),
        QStringLiteral("Ramcodigo"),        QStringLiteral("IndRiscosCedidos"), QStringLiteral("IndRenGar"),
        QStringLiteral("IndIndRenGaran"),   QStringLiteral("IndAltPacEmisOri"), QStringLiteral("IndIndAlteracoes"),
        QStringLiteral("IndOperParRel"),    QStringLiteral("IndIndOperParRel"), QStringLiteral("TiposConTranID"),
        QStringLiteral("IndContTranRisContSSPE"), QStringLiteral("IndEscEmisLRS"), QStringLiteral("IndPlanNeg"),
        QStringLiteral("IndLisNomInAdi"),   QStringLiteral("IndOutAltAtu"),     QStringLiteral("IndEncLiq"),
        QStringLiteral("InfDataEnc"),
    };
    return c;
}

const QList<SimNaoLRS> &SimNaoDaNota()
{
    // Each entry pairs a yes/no column with the columns it opens. GravaNotaLRS clears the opened
    // columns whenever the answer is not true.
    static const QList<SimNaoLRS> l = {
        {QStringLiteral("InfOperagenFid"), {QStringLiteral("InfCNPJAgenFid"), QStringLiteral("InfNomeAgenFid")}},
        {QStringLiteral("IndRenGar"), {QStringLiteral("IndIndRenGaran")}},
        {QStringLiteral("IndAltPacEmisOri"), {QStringLiteral("IndIndAlteracoes")}},
        {QStringLiteral("IndOperParRel"), {QStringLiteral("IndIndOperParRel")}},
        // Closing the note has no indication of its own.
        {QStringLiteral("IndEncLiq"), {}},
    };
    return l;
}

NotaLRS NovaNotaLRS()
{
    // A new note starts with every yes/no false, so conditional columns are neither required nor
    // length-checked until an answer turns true.
    NotaLRS n;
    for (const SimNaoLRS &s : SimNaoDaNota())
        n.campos[s.coluna] = false;
    return n;
}

QList<ContraparteLRS> ContrapartesLRS(db::Connection &c, const QString &empresa, const QDate &mes, int infId)
{
    // The inner join on the type catalogue leaves out a counterparty whose type is missing there.
    // The seven columns fill ContraparteLRS in the order of its members.
    const db::Rows r = c.select(
        QStringLiteral("SELECT i.InfContId, i.TipoContLRSId, T.TipoContLRSNome, i.RSSID, i.InfContNome, i.InfContLRSCNPJ, "
                       "i.InfContLRSPrem FROM (InformacoesContraparte AS i INNER JOIN TipoContraparteLRS AS T ON i.TipoContLRSId = "
                       "T.TipoContLRSId) LEFT JOIN RessegZorpa AS R ON i.Rssid = R.rssid WHERE i.Entcodigo = :Entcodigo AND "
                       "i.Mrfmesano = :Mrfmesano AND i.InfId = :InfId ORDER BY i.InfContId"),
        chaveDaNota(empresa, mes, infId));
    QList<ContraparteLRS> l;
    for (int i = 0; i < r.count(); ++i)
        l << ContraparteLRS{r.value(i, 0).toInt(),          r.value(i, 1).toInt(),          r.value(i, 2).toString(),
                            r.value(i, 3).toInt(),          r.value(i, 4).toString(),       r.value(i, 5).toString(),
                            r.value(i, 6).toDouble()};
    return l;
}

NotaLRS CarregaNotaLRS(db::Connection &c, const QString &empresa, const QDate &mes, int infId, const QVariantMap &campos)
{
    // Only the names in ColunasLRS are copied from the given row, and a missing one becomes null.
    // Indicated lines are read as "graCodigo;ramCodigo", the key that RamosDoMesLRS offers and
    // partesRamoLRS splits at save.
    NotaLRS n;
    n.infId = infId;
    for (const QString &col : ColunasLRS())
        n.campos[col] = campos.value(col);
    n.contrapartes = ContrapartesLRS(c, empresa, mes, infId);
    const db::Rows r = c.select(QStringLiteral("SELECT Gracodigo, Ramcodigo FROM IndicacaoGrupoRamoLRS WHERE %1 ORDER BY Gracodigo, "
                                               "Ramcodigo")
                                    .arg(kOndeNota),
                                chaveDaNota(empresa, mes, infId));
    for (int i = 0; i < r.count(); ++i)
        n.ramos << r.value(i, 0).toString() + QLatin1Char(';') + r.value(i, 1).toString();
    return n;
}

QString SqlCamposLRS(const QString &tabela)
{
    // The table name serves both as the FROM of the value subquery and as the tabNome text that
    // selects the fields. Only fields in force in the month are listed, in cmpNumero order, and a
    // field with no stored value shows vdrValor as NULL. The statement binds entCodigo, mrfMesAno,
    // InfId and quaid.
    return QStringLiteral("SELECT b.cmpID, b.cmpTitulo, b.cmpFormatacao, b.cmpObrigatorio, g.cmpNumero, (SELECT v.vdrvalor FROM %1 v "
                          "WHERE v.cmpid = b.cmpID AND v.Entcodigo = :entCodigo AND v.Mrfmesano = :mrfMesAno AND v.InfId = :InfId) "
                          "AS vdrValor FROM bib_DefCampos b INNER JOIN VigenciaCampos g ON g.cmpID = b.cmpID WHERE b.quaID = :quaid "
                          "AND b.tabNome = '%1' AND g.vgcInicioVigencia <= :mrfMesAno AND g.vgcFimVigencia >= :mrfMesAno "
                          "ORDER BY g.cmpNumero")
        .arg(tabela);
}

QList<ItemMarcado> RamosDoMesLRS(db::Connection &c, const QDate &mes)
{
    const db::Rows r = c.select(QStringLiteral("SELECT r.ramcodigo, r.gracodigo, r.ramnome FROM RamosSeguros r WHERE "
                                               "r.ramInicioVigencia <= :mrfMesAno AND r.ramFimVigencia >= :mrfMesAno "
                                               "ORDER BY r.gracodigo, r.ramcodigo"),
                                {db::Param(QStringLiteral("mrfMesAno"), mes)});
    QList<ItemMarcado> l;
    // The key joins group and line with a semicolon; the text shows "group - line name". Only
    // lines in force in the month are included.
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 1).toString() + QLatin1Char(';') + r.value(i, 0).toString(),
                         r.value(i, 1).toString() + QStringLiteral(" - ") + r.value(i, 2).toString(), false};
    return l;
}

QList<ItemMarcado> RamosDoGrupoLRS(db::Connection &c, const QString &graCodigo)
{
    // Grouping by ramCodigo with MIN(ramNome) gives one row per line of the group even when
    // RamosSeguros holds several rows for it.
    return ItensDaConsulta(c,
                           QStringLiteral("SELECT ramCodigo, MIN(ramNome) FROM RamosSeguros WHERE graCodigo = :gracodigo GROUP BY "
                                          "ramCodigo ORDER BY ramCodigo"),
                           {db::Param(QStringLiteral("gracodigo"), db::FieldType::String, graCodigo)});
}

QList<ItemMarcado> OpcoesLRS(db::Connection &c, ConsultaLRS consulta)
{
    QString sql;
    switch (consulta) {
    case ConsultaLRS::Moedas: sql = QStringLiteral("SELECT moeCodigo, moeSimbolo FROM Moedas ORDER BY moeOrdem"); break;
    case ConsultaLRS::UFs: sql = QStringLiteral("SELECT UfSigla, UfSigla FROM UFs ORDER BY UfSigla"); break;
    case ConsultaLRS::Grupos: sql = QStringLiteral("SELECT graCodigo, graNome FROM GruposRamos ORDER BY graCodigo"); break;
    case ConsultaLRS::TiposContrato:
        sql = QStringLiteral("SELECT TiposConTranID, TiposConTranNome FROM TiposContratoTransferencia ORDER BY TiposConTranNome");
        break;
    }
    return ItensDaConsulta(c, sql);
}

Recusa VerificaNotaLRS(const NotaLRS &n)
{
    // coluna names the note column and is also returned as the control to focus; titulo is the
    // caption quoted in the message.
    struct Exigido {
        const char *coluna;
        const char *titulo;
        const char *condicao; // the yes/no column that must be "Sim", or nullptr
        int maximo = 0;       // the column's length for a text, else 0
    };
    static const Exigido aba1e2[] = {
        {"InfCNPJLRS", "CNPJ da LRS", nullptr},
        {"moeCodigo", "Moeda do valor emitido", nullptr},
        {"InfDataEmisLRS", "Data de emissão da LRS", nullptr},
        {"UfSigla", "UF da emissão", nullptr},
        {"InfDataIniVig", "Data de início de vigência dos riscos cobertos", nullptr},
        {"InfDataFimVig", "Data de fim de vigência dos riscos cobertos", nullptr},
        {"InfDataLim", "Data limite para extinção das obrigações do contrato", nullptr},
    };
    static const Exigido aba2e3[] = {
        {"InfOperagenFid", "Operação possui agente fiduciário", nullptr},
        {"InfCNPJAgenFid", "CNPJ do agente fiduciário", "InfOperagenFid"},
        {"InfNomeAgenFid", "Nome do agente fiduciário", "InfOperagenFid", 120},
        {"Gracodigo", "Grupo Principal", nullptr},
        {"Ramcodigo", "Ramo principal da operação", nullptr},
        {"IndRiscosCedidos", "Indicação dos riscos cedidos cobertos pelo contrato", nullptr, 255},
        {"IndRenGar", "Rentabilidade Garantida", nullptr},
        {"IndIndRenGaran", "Indicação da Rentabilidade Garantida", "IndRenGar", 255},
        {"IndAltPacEmisOri", "Houve alterações pactuadas após a emissão original da LRS", nullptr},
        {"IndIndAlteracoes", "Indicação das alterações", "IndAltPacEmisOri", 255},
        {"IndOperParRel", "Operação envolve partes relacionadas", nullptr},
        {"IndIndOperParRel", "Indicação das Partes Relacionadas", "IndOperParRel", 255},
        {"TiposConTranID", "Tipo de contrato de transferência de risco da contraparte para a SSPE", nullptr},
    };
    static const Exigido opcionais[] = {
        {"IndOutAltAtu", "Outras alterações/atualizações", nullptr, 255},
    };
    static const Exigido documentos[] = {
        {"IndContTranRisContSSPE", "Contrato de transferência de risco da contraparte para a SSPE", nullptr, 255},
        {"IndEscEmisLRS", "Escritura da emissão da LRS", nullptr, 255},
        {"IndPlanNeg", "Plano de negócios da SSPE atualizado contendo as operações da nova operação de securitização", nullptr, 255},
        {"IndLisNomInAdi", "Lista dos investidores adquirentes da LRS", nullptr, 255},
    };
    // Returns the first empty column of a list. A column whose yes/no condition is not true is
    // skipped; a column with no condition is always required.
    auto falta = [&n](const auto &lista) -> Recusa {
        for (const Exigido &e : lista) {
            const QString col = QLatin1String(e.coluna);
            if (e.condicao && !n.campo(QLatin1String(e.condicao)).toBool())
                continue;
            if (vazioLRS(n.campo(col)))
                return {QStringLiteral("O campo \"%1\" não foi preenchido").arg(QString::fromUtf8(e.titulo)), col};
        }
        return {};
    };
    // The checks run in a fixed order and stop at the first refusal: required fields of the first
    // tabs, date order, the next tabs, counterparties, documents, the closing date, then the
    // lengths.
    if (Recusa r = falta(aba1e2))
        return r;
    // Dates out of order would be stored as typed and reported so.
    const QDate emissao = n.campo(QStringLiteral("InfDataEmisLRS")).toDate();
    const QDate inicio = n.campo(QStringLiteral("InfDataIniVig")).toDate();
    const QDate fim = n.campo(QStringLiteral("InfDataFimVig")).toDate();
    const QDate limite = n.campo(QStringLiteral("InfDataLim")).toDate();
    // Both dates have already passed the required check. An end on the start date itself is
    // accepted; only an earlier one is refused.
    if (fim < inicio)
        return {QStringLiteral("A \"Data de fim de vigência dos riscos cobertos\" não pode ser anterior à \"Data de início de vigência "
                               "dos riscos cobertos\"."),
                QStringLiteral("InfDataFimVig")};
    if (limite < inicio)
        return {QStringLiteral("A \"Data limite para extinção das obrigações do contrato\" não pode ser anterior à \"Data de início de "
                               "vigência dos riscos cobertos\"."),
                QStringLiteral("InfDataLim")};
    if (Recusa r = falta(aba2e3))
        return r;
    if (n.contrapartes.isEmpty())
        return {QStringLiteral("Nenhuma contraparte foi informada"), QStringLiteral("grdContraparte")};
    if (Recusa r = falta(documentos))
        return r;
    const QDate encerramento = n.campo(QStringLiteral("InfDataEnc")).toDate();
    // The closing date is optional, so it is compared only when both it and the issue date are
    // valid.
    if (encerramento.isValid() && emissao.isValid() && encerramento < emissao)
        return {QStringLiteral("A \"Data de encerramento\" não pode ser anterior à \"Data de emissão da LRS\"."), QStringLiteral("InfDataEnc")};
    // A longer text would be cut by one database engine and refused by
    // another; a column a "Não" clears is not stored at all.
    auto longo = [&n](const auto &lista) -> Recusa {
        for (const Exigido &e : lista) {
            const QString col = QLatin1String(e.coluna);
            // A column with no length, or one that a "Não" leaves unstored, is skipped.
            // IndOutAltAtu is only checked for length, never required.
            if (e.maximo == 0 || (e.condicao && !n.campo(QLatin1String(e.condicao)).toBool()))
                continue;
            if (const int tamanho = int(n.campo(col).toString().size()); tamanho > e.maximo)
                return {MensagemTextoLongo(QString::fromUtf8(e.titulo), e.maximo, tamanho), col};
        }
        return {};
    };
    if (Recusa r = longo(aba2e3))
        return r;
    if (Recusa r = longo(documentos))
        return r;
    return longo(opcionais);
}

int GravaNotaLRS(db::Connection &c, const QString &empresa, const QDate &mes, NotaLRS &n)
{
    // This repeats the dialog's check so a refused note is never written. Only the message travels
    // with the exception; the control name is dropped.
    if (const Recusa r = VerificaNotaLRS(n))
        throw EQorError(r.mensagem);
    // The transaction opens before ProximoInfId, so the number read and the insert that uses it
    // stay in one unit.
    db::Transaction t(c, db::TransactionMode::Immediate);
    const bool novo = n.infId == 0;
    const int id = novo ? ProximoInfId(c, empresa, mes) : n.infId;
    const db::ParamList chave = chaveDaNota(empresa, mes, id);
    // The columns are edited in a copy and handed back to n only after the commit.
    QVariantMap campos = n.campos;
    if (novo)
        campos[QStringLiteral("InfCodigoLRS")] = CodigoLRS(empresa, id);
    // An answer "Não" leaves nothing in the columns it opens.
    for (const SimNaoLRS &s : SimNaoDaNota())
        if (!campos.value(s.coluna).toBool())
            for (const QString &d : s.dependentes)
                campos[d] = QVariant();
    db::ParamList linha = chave;
    QStringList nomes;
    for (const QString &col : ColunasLRS()) {
        nomes << col;
        linha << db::Param(col, campos.value(col));
    }
    if (novo) {
        // Rows a lost note may have left under the same number.
        for (const QString &tab : tabelasDaNota().mid(0, 4))
            c.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tab, kOndeNota), chave);
        // The placeholders are the same names joined with ", :" after a leading colon: names A and
        // B give ":A, :B", matched by the parameters in linha.
        c.execute(QStringLiteral("INSERT INTO InformacoesLRS (Entcodigo, Mrfmesano, InfId, %1) VALUES (:Entcodigo, :Mrfmesano, :InfId, "
                                 ":%2)")
                      .arg(nomes.join(QStringLiteral(", ")), nomes.join(QStringLiteral(", :"))),
                  linha);
    } else {
        QStringList sets;
        for (const QString &col : std::as_const(nomes))
            sets << col + QStringLiteral(" = :") + col;
        // The update binds the same linha; its key parameters serve the WHERE clause.
        c.execute(QStringLiteral("UPDATE InformacoesLRS SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), kOndeNota), linha);
    }
    // Companions follow the row in this order: counterparties, then indicated lines deleted and
    // reinserted, then the two value tables field by field.
    gravaContrapartesLRS(c, chave, n.contrapartes);
    c.execute(QStringLiteral("DELETE FROM IndicacaoGrupoRamoLRS WHERE %1").arg(kOndeNota), chave);
    for (const QString &r : std::as_const(n.ramos)) {
        const auto [gra, ram] = partesRamoLRS(r);
        db::ParamList p = chave;
        p << db::Param(QStringLiteral("Gracodigo"), db::FieldType::String, gra)
          << db::Param(QStringLiteral("Ramcodigo"), db::FieldType::String, ram);
        c.execute(QStringLiteral("INSERT INTO IndicacaoGrupoRamoLRS (Entcodigo, Mrfmesano, InfId, Gracodigo, Ramcodigo) VALUES "
                                 "(:Entcodigo, :Mrfmesano, :InfId, :Gracodigo, :Ramcodigo)"),
                  p);
    }
    gravaValoresLRS(c, chave, kTabelaInformacoesLRS, n.informacoes);
    gravaValoresLRS(c, chave, kTabelaAtualizacoesLRS, n.atualizacoes);
    t.commit();
    // The number and the cleaned columns reach n only now. Counterparty numbers were already
    // written into n.contrapartes during the save.
    n.infId = id;
    n.campos = campos;
    return id;
}

void ExcluiNotaLRS(db::Connection &c, const QString &empresa, const QDate &mes, int infId)
{
    const db::ParamList chave = chaveDaNota(empresa, mes, infId);
    db::Transaction t(c, db::TransactionMode::Immediate);
    // All five companion tables are cleared before the note row, inside the same transaction as
    // the row's own delete.
    for (const QString &tab : tabelasDaNota())
        c.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tab, kOndeNota), chave);
    c.execute(QStringLiteral("DELETE FROM InformacoesLRS WHERE %1").arg(kOndeNota), chave);
    t.commit();
}

// ---------------------------------------------------------------------------
// Counterparty dialog
// ---------------------------------------------------------------------------
QList<TipoContraparte> TiposContraparteLRS(db::Connection &c)
{
    const db::Rows r = c.select(QStringLiteral("SELECT TipoContLRSId, TipoContLRSNome, Mercodigo FROM TipoContraparteLRS ORDER BY "
                                               "TipoContLRSNome"));
    QList<TipoContraparte> l;
    // A blank market becomes an invalid QVariant. EmpresasDoMercadoLRS reads it as 0 and applies
    // no company-type filter.
    for (int i = 0; i < r.count(); ++i)
        l << TipoContraparte{r.value(i, 0).toInt(), r.value(i, 1).toString(), vazioLRS(r.value(i, 2)) ? QVariant() : r.value(i, 2)};
    return l;
}

QList<EmpresaSupervisionada> EmpresasDoMercadoLRS(db::Connection &c, const QVariant &mercado, const QDate &mes)
{
    QString filtro;
    // Markets 2, 1 and 3 select companies of type S, P and R, and R also requires TrsCodigo L. Any
    // other value lists every company in force in the month. The filter ends in a space because it
    // sits right before ORDER BY.
    switch (mercado.toInt()) {
    case 2: filtro = QStringLiteral("AND r.tipocompanhia = 'S' "); break;
    case 1: filtro = QStringLiteral("AND r.tipocompanhia = 'P' "); break;
    case 3: filtro = QStringLiteral("AND r.tipocompanhia = 'R' AND r.TrsCodigo = 'L' "); break;
    default: break;
    }
    const db::Rows r = c.select(QStringLiteral("SELECT R.Rssid, R.Rsscodigo, R.RssNome, R.rssCNPJ FROM RessegZorpa r WHERE "
                                               "r.rssInicioVigencia <= :mrfmesano AND r.rssFimVigencia >= :mrfmesano %1ORDER BY Rssnome")
                                    .arg(filtro),
                                {db::Param(QStringLiteral("mrfmesano"), mes)});
    QList<EmpresaSupervisionada> l;
    for (int i = 0; i < r.count(); ++i)
        l << EmpresaSupervisionada{r.value(i, 0).toInt(), r.value(i, 1).toString(), r.value(i, 2).toString(), r.value(i, 3).toString()};
    return l;
}

Recusa VerificaContraparte(const ContraparteDigitada &d)
{
    // A Tipo of 0 means no type was chosen. The checks run in form order, and the first failure
    // names the control to focus.
    if (d.tipo == 0)
        return {QStringLiteral("O campo Tipo deve ser preenchido."), QStringLiteral("cmbTipo")};
    // After the blank check comes the length limit. With a 6-character code and a column of 120,
    // the name may take 120 − 6 − 3 = 111 characters.
    if (d.nome.trimmed().isEmpty())
        return {QStringLiteral("O campo Nome deve ser preenchido."), QStringLiteral("edtNome")};
    // The name is stored after the code and " - " in a column of 120.
    if (const int maximo = kTamanhoNomeContraparte - int(d.codigo.size()) - 3; d.nome.size() > maximo)
        return {MensagemTextoLongo(QStringLiteral("Nome"), maximo, int(d.nome.size())), QStringLiteral("edtNome")};
    if (d.cnpj.trimmed().isEmpty())
        return {QStringLiteral("O campo CNPJ deve ser preenchido."), QStringLiteral("edtCNPJ")};
    // The regulator's list is taken as it comes.
    if (!d.listaRegulador && !ValidaCPFCNPJ(d.cnpj))
        return {QStringLiteral("CNPJ inválido"), QStringLiteral("edtCNPJ")};
    const QString premio = d.premioTexto.trimmed();
    // Only a blank premium or the exact text "0,00" is refused; the check reads the typed text,
    // not a number.
    if (premio.isEmpty() || premio == QLatin1String("0,00"))
        return {QStringLiteral("O campo Prêmio Total deve ser preenchido."), QStringLiteral("edtPremio")};
    return {};
}

} // namespace qor::resseguro
