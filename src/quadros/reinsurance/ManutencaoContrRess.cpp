/*
 * Copies a company's reinsurance contracts from an origin month to a destination month. The SQL
 * fragments from filtroRamos and contratoQualifica use the named parameters :pEntidade and
 * :pDestino, and the statements around them use :pOrigem, so each query built from them runs with
 * the list from parametros. VerificaCopiaContratos returns the first blocking message without
 * writing anything. ContratosACopiar picks the qualifying origin ids. CopiaContratos works inside
 * one immediate transaction: it clears the destination tables of TabelasApagadasNaCopia, then
 * fills them table by table from tabelasCopia, changing only mrfMesAno.
 */
#include "quadros/reinsurance/ManutencaoContrRess.h"

namespace qor::resseguro {

namespace {

// Day, month and four-digit year with leading zeros, the form the precondition messages use to
// print a month.
QString mesDDMM(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A line (ramCodigo, graCodigo of `alias`) passes when the row names no line
// or names one that the company operates in the destination and that is in
// force then.
QString filtroRamos(const QString &alias)
{
    // When both codes are NULL the row passes at once. A row with only one of them NULL never
    // matches the EXISTS, because an SQL equality with NULL is never true. The validity test is
    // inclusive at both ends, so a line whose term starts or ends exactly on the destination month
    // still passes. The caller must bind :pEntidade and :pDestino.
    return QStringLiteral("((%1.ramCodigo IS NULL AND %1.graCodigo IS NULL) OR EXISTS (SELECT * FROM RamosOperacao M, "
                          "RamosSeguros R WHERE M.entCodigo = :pEntidade AND M.mrfMesAno = :pDestino AND "
                          "R.ramCodigo = M.ramCodigo AND R.graCodigo = M.graCodigo AND R.ramInicioVigencia <= :pDestino AND "
                          "R.ramFimVigencia >= :pDestino AND M.ramCodigo = %1.ramCodigo AND M.graCodigo = %1.graCodigo))")
        .arg(alias);
}

// The origin contract `alias` is open and, by line, has a line that passes.
QString contratoQualifica(const QString &alias)
{
    // An open 'G' contract always qualifies. A 'P' contract needs at least one row in
    // ContratosResseguroRamosSeguros that passes filtroRamos. Any other crsRamosCobertura value
    // never qualifies, and crsFinalizado must be 0 in every case.
    return QStringLiteral("%1.crsFinalizado = 0 AND (%1.crsRamosCobertura = 'G' OR (%1.crsRamosCobertura = 'P' AND "
                          "EXISTS (SELECT * FROM ContratosResseguroRamosSeguros CX WHERE CX.entCodigo = %1.entCodigo AND "
                          "CX.mrfMesAno = %1.mrfMesAno AND CX.crsID = %1.crsID AND %2)))")
        .arg(alias, filtroRamos(QStringLiteral("CX")));
}

// One copied table. Its members point to string literals, so the list can live in static storage.
// colunas is split on exactly ", ", so every list must keep that separator.
struct TabelaCopia {
    const char *tabela;
    const char *colunas;
    const char *filtro; // further condition on the origin row T, may be empty
};

// In the order they are copied: contracts first, their companions after.
const QList<TabelaCopia> &tabelasCopia()
{
    // Built once, on first use. Each column list must name mrfMesAno so the copy can move rows to
    // the destination month; every other column, ids included, keeps its origin value.
    static const QList<TabelaCopia> l = {
        {"ContratosResseguro",
         "entCodigo, mrfMesAno, crsID, crsNumero, crsFormalizacao, crsDataNotaCobertura, crsDataModificacao, moeCodigo, "
         "crsPremioEstimado, tcrID, crsInicioVigenciaCobertura, crsFimVigenciaCobertura, crsAmbitoCoberturaPais, "
         "crsAmbitoCoberturaExterior, crsRamosCobertura, crsClausulaArbitragem, crsLimiteIndenizacao, "
         "crsParticipacaoLucros, crsClausulaAdiantamento, crsClausulaIntermediacao, crcrID, crsValorRessegurado, "
         "brkCodigo, crsRetencaoMinima, crsRetencaoMaxima, crsTransferencia, crsFinalizado, crsComissaoRessegMin, "
         "crsComissaoRessegMax, crsComissaoCorretagemMin, crsComissaoCorretagemMax, crsOperacao, tpcID, "
         "crsCancelVigenciaCobertura, crsNumIntegracoes, crsCessaoProp, crsStopLoss, crsCessaoAceite, brkId, "
         "crsComissProv, crsVigenciaMediaApolices, crsPremioMinimo, crsDataPremMin",
         ""},
        {"TransferenciasContratosResseguro",
         "entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem, trcPremio, trcSinistro", ""},
        {"ContratosResseguroRamosSeguros",
         "entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo, crrsRetencaoMinima, crrsRetencaoMaxima, crrsPercentual",
         "ramos"},
        {"ValoresTiposContrRsg", "entCodigo, mrfMesAno, crsID, cmpID, vdrValor", ""},
        {"ContrRsgResseguradRamosSeguros",
         "entCodigo, mrfMesAno, crsID, rrsID, rsgID, ramCodigo, graCodigo, rrsParticipacao", "participacoes"},
        {"ContratosResseguroResseguradoras", "entCodigo, mrfMesAno, crsID, rsgID", ""},
        {"ContratosResseguroPremios", "entCodigo, mrfMesAno, crsID, crpID, crpValor, crpData, tppID", ""},
    };
    return l;
}

// Every statement of the copy receives all three parameters, including statements whose SQL names
// only some of them.
db::ParamList parametros(const QString &empresa, const QDate &origem, const QDate &destino)
{
    return {db::Param(QStringLiteral("pEntidade"), empresa), db::Param(QStringLiteral("pOrigem"), origem),
            db::Param(QStringLiteral("pDestino"), destino)};
}

} // namespace

QList<QDate> MesesEmpresa(db::Connection &c, const QString &empresa)
{
    // One date per Entidades row of the company, newest month first.
    const db::Rows r = c.select(QStringLiteral("SELECT mrfMesAno FROM Entidades WHERE entCodigo = :pEntidade "
                                               "ORDER BY mrfMesAno DESC"),
                                {db::Param(QStringLiteral("pEntidade"), empresa)});
    QList<QDate> meses;
    for (int i = 0; i < r.count(); ++i)
        meses << r.value(i, 0).toDate();
    return meses;
}

QString MensagemMesmoMes(const QDate &origem, const QDate &destino)
{
    if (origem == destino)
        return QStringLiteral("Não é possível substituir dados para o mesmo Mês de Referência");
    return {};
}

QString VerificaCopiaContratos(db::Connection &c, const QString &empresa, const QDate &origem, const QDate &destino)
{
    const QString mesmo = MensagemMesmoMes(origem, destino);
    if (!mesmo.isEmpty())
        return mesmo;
    // Counts the rows of one table for the company in one month. The table name goes into the SQL
    // text, so only the fixed names used below ever reach it.
    auto conta = [&](const QString &tabela, const QDate &mes) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :pEntidade AND mrfMesAno = :pMes").arg(tabela),
                        {db::Param(QStringLiteral("pEntidade"), empresa), db::Param(QStringLiteral("pMes"), mes)})
            .toInt();
    };
    // The checks run in this order and the first failure returns its message: operated lines, then
    // reinsurers, origin before destination in each case, then origin contracts.
    if (conta(QStringLiteral("RamosOperacao"), origem) == 0)
        return QStringLiteral("É necessário selecionar os Ramos de Operação no Mês de Referência %1 (Origem)").arg(mesDDMM(origem));
    if (conta(QStringLiteral("RamosOperacao"), destino) == 0)
        return QStringLiteral("É necessário selecionar os Ramos de Operação no Mês de Referência %1 (Destino)").arg(mesDDMM(destino));
    if (conta(QStringLiteral("OperacaoResseguradoras"), origem) == 0)
        return QStringLiteral("É necessário operar com resseguradoras no Mês de Referência %1 (Origem) ").arg(mesDDMM(origem));
    if (conta(QStringLiteral("OperacaoResseguradoras"), destino) == 0)
        return QStringLiteral("É necessário operar com resseguradoras no Mês de Referência %1 (Destino) ").arg(mesDDMM(destino));
    // Only the origin must have contracts; an empty destination is accepted.
    if (conta(QStringLiteral("ContratosResseguro"), origem) == 0)
        return QStringLiteral("Não existem Contratos de Resseguro no Mês de Referência %1 (Origem) ").arg(mesDDMM(origem));
    return {};
}

QList<int> ContratosACopiar(db::Connection &c, const QString &empresa, const QDate &origem, const QDate &destino)
{
    // The ids come in ascending crsID order. The test is the same qualification as the copy's
    // EXISTS, so the list size equals the number of contracts the copy inserts.
    const db::Rows r = c.select(QStringLiteral("SELECT C.crsID FROM ContratosResseguro C WHERE C.entCodigo = :pEntidade AND "
                                               "C.mrfMesAno = :pOrigem AND %1 ORDER BY C.crsID")
                                    .arg(contratoQualifica(QStringLiteral("C"))),
                                parametros(empresa, origem, destino));
    QList<int> ids;
    for (int i = 0; i < r.count(); ++i)
        ids << r.value(i, 0).toInt();
    return ids;
}

QStringList TabelasApagadasNaCopia()
{
    // Companion tables come before ContratosResseguro, except the premiums, which come last.
    // Cessoes and Aceites are cleared here but are not in tabelasCopia, so after a copy the
    // destination month has none of them.
    return {QStringLiteral("ContratosResseguroResseguradoras"), QStringLiteral("ContrRsgResseguradRamosSeguros"),
            QStringLiteral("Cessoes"), QStringLiteral("Aceites"), QStringLiteral("ValoresTiposContrRsg"),
            QStringLiteral("ContratosResseguroRamosSeguros"), QStringLiteral("TransferenciasContratosResseguro"),
            QStringLiteral("ContratosResseguro"), QStringLiteral("ContratosResseguroPremios")};
}

int CopiaContratos(db::Connection &c, const QString &empresa, const QDate &origem, const QDate &destino,
                   const std::function<void(const QString &)> &etapa)
{
    const db::ParamList p = parametros(empresa, origem, destino);
    db::Transaction t(c, db::TransactionMode::Immediate);
    // Counted inside the transaction and before the deletes, from origin rows only, so the count
    // does not depend on what the destination held.
    const int copiados = ContratosACopiar(c, empresa, origem, destino).size();
    if (copiados == 0)
        return 0; // the transaction rolls back: the destination stays as it was

    if (etapa)
        etapa(QStringLiteral(" Apagando as informações de Contratos de Resseguro "));
    // Removes every row of the company in the destination month, whether or not it matches an
    // origin contract.
    for (const QString &tabela : TabelasApagadasNaCopia())
        c.execute(QStringLiteral("DELETE FROM %1 WHERE mrfMesAno = :pDestino AND entCodigo = :pEntidade").arg(tabela), p);

    if (etapa)
        etapa(QStringLiteral(" Atualizando as informações de Contratos de Resseguro "));
    for (const TabelaCopia &tc : tabelasCopia()) {
        // Turns the column list into the SELECT list. For example, "entCodigo, mrfMesAno, crsID,
        // cmpID, vdrValor" becomes "T.entCodigo, :pDestino, T.crsID, T.cmpID, T.vdrValor", so an
        // inserted row differs from its origin only in the month.
        const QString colunas = QString::fromLatin1(tc.colunas);
        QStringList origemCols = colunas.split(QStringLiteral(", "));
        for (QString &col : origemCols)
            col = col == QLatin1String("mrfMesAno") ? QStringLiteral(":pDestino") : QStringLiteral("T.") + col;
        QString filtro;
        const QString tipo = QString::fromLatin1(tc.filtro);
        // Line rows also pass when ramCodigo is a single space. Participation rows pass only
        // through filtroRamos. The other tables get no extra condition.
        if (tipo == QLatin1String("ramos"))
            filtro = QStringLiteral(" AND (T.ramCodigo = ' ' OR %1)").arg(filtroRamos(QStringLiteral("T")));
        else if (tipo == QLatin1String("participacoes"))
            filtro = QStringLiteral(" AND %1").arg(filtroRamos(QStringLiteral("T")));
        // The statement reads and writes the same table: it selects rows from the origin month and
        // writes them to the destination month. The EXISTS keeps only rows whose contract passes
        // contratoQualifica, the same test ContratosACopiar applies.
        c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 T WHERE T.entCodigo = :pEntidade AND "
                                 "T.mrfMesAno = :pOrigem AND EXISTS (SELECT * FROM ContratosResseguro K WHERE "
                                 "K.entCodigo = T.entCodigo AND K.mrfMesAno = T.mrfMesAno AND K.crsID = T.crsID AND %4)%5")
                      .arg(QString::fromLatin1(tc.tabela), colunas, origemCols.join(QStringLiteral(", ")),
                           contratoQualifica(QStringLiteral("K")), filtro),
                  p);
    }
    // Commits only after every table is filled; an exception from execute before this point leaves
    // the transaction uncommitted.
    t.commit();
    // The number of qualifying origin contracts, counted before the deletes.
    return copiados;
}

} // namespace qor::resseguro
