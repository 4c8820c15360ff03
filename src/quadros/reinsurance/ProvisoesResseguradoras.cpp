/*
 * Serves quadro 65: the select of foreign operations, the reinsurer name of each operation, the
 * guarantee sums by type, the guarantee list query, and storing or deleting single guarantees.
 * GravaGarantia checks bank, currency and letter dates first. It then opens an immediate
 * transaction, numbers a new guarantee with NovoPrcID and inserts it, or updates an existing one
 * by its full key. NomesResseguradoras and SomasGarantias both key their hashes by RSGID, so
 * callers can join them to the operation rows.
 */
#include "quadros/reinsurance/ProvisoesResseguradoras.h"

#include "framework/Global.h"

namespace qor::resseguro {

namespace {

// Builds the company and month parameters; callers append rsgID, prcID and the stored fields.
db::ParamList chaveGarantias(const QString &empresa, const QDate &mes)
{
    return {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes)};
}

// Null, or blank after trimming, counts as missing; a value of 0 is not missing, since "0" is not
// empty.
bool garantiaSemValor(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

QString SqlProvisoesEstrangeiras()
{
    // Foreign means type 'E' or 'A' in V_RESSEGURADORAS. Only RSGID ties the subquery to the
    // operation row, and rows come ordered by RSGID.
    return QStringLiteral("SELECT O.* FROM OPERACAORESSEGURADORAS O WHERE O.ENTCODIGO = :entCodigo AND O.MRFMESANO = :mrfMesAno "
                          "AND RSGID IN (SELECT RSGID FROM V_RESSEGURADORAS R WHERE R.TRSCODIGO IN ('E', 'A')) ORDER BY O.RSGID");
}

QHash<int, QString> NomesResseguradoras(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Both registers are LEFT-joined, so an operation matching neither still appears, with an
    // empty name.
    const db::Rows r = c.select(QStringLiteral("SELECT O.RSGID, O.RSSID, Z.rssNome, E.rseNome FROM (OPERACAORESSEGURADORAS O LEFT JOIN "
                                               "RessegZorpa Z ON Z.rssID = O.RSSID) LEFT JOIN RessegEventuais E ON "
                                               "(E.entCodigo = O.ENTCODIGORSGEVENT AND E.rseID = O.RSEID) WHERE "
                                               "O.ENTCODIGO = :entCodigo AND O.MRFMESANO = :mrfMesAno"),
                                chaveGarantias(empresa, mes));
    QHash<int, QString> nomes;
    for (int i = 0; i < r.count(); ++i)
        nomes[r.value(i, 0).toInt()] = r.value(i, 1).isNull() ? r.value(i, 3).toString() : r.value(i, 2).toString();
    return nomes;
}

QHash<int, SomaGarantias> SomasGarantias(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Returns one row per reinsurer and type, with the summed value.
    const db::Rows r = c.select(QStringLiteral("SELECT RSGID, PRCTIPO, SUM(PRCVALOR) FROM ProvisoesGarantidas WHERE "
                                               "ENTCODIGO = :entCodigo AND MRFMESANO = :mrfMesAno GROUP BY RSGID, PRCTIPO"),
                                chaveGarantias(empresa, mes));
    QHash<int, SomaGarantias> somas;
    for (int i = 0; i < r.count(); ++i) {
        // operator[] creates a zeroed entry for every RSGID seen, including one whose only type is
        // neither letter nor deposit.
        SomaGarantias &s = somas[r.value(i, 0).toInt()];
        // Upper-casing lets a stored "c" or "d" count. Any other type adds nothing.
        const QString tipo = r.value(i, 1).toString().toUpper();
        if (tipo == kCartaCredito)
            s.cartas += r.value(i, 2).toDouble();
        else if (tipo == kDeposito)
            s.depositos += r.value(i, 2).toDouble();
    }
    return somas;
}

QString SqlGarantias()
{
    return QStringLiteral("SELECT G.*, B.bncNome AS BNCNOME, B.bncNumero AS BNCNUMERO, M.moeSimbolo AS MOESIMBOLO FROM "
                          "(ProvisoesGarantidas G LEFT JOIN Bancos B ON B.bncID = G.BNCID) LEFT JOIN Moedas M ON "
                          "M.moeCodigo = G.MOECODIGO WHERE G.ENTCODIGO = :entCodigo AND G.MRFMESANO = :mrfMesAno AND "
                          "G.RSGID = :rsgID AND G.PRCTIPO = :prcTipo ORDER BY G.PRCID");
}

int NovoPrcID(db::Connection &c)
{
    // An empty table numbers its first guarantee 0.
    const QVariant maior = c.scalar(QStringLiteral("SELECT MAX(PRCID) FROM ProvisoesGarantidas"));
    // Example: if the highest PRCID stored for any company and month is 41, the new guarantee gets
    // 42.
    return maior.isNull() ? 0 : maior.toInt() + 1;
}

int GravaGarantia(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID, Garantia &g)
{
    // Bank and currency are required for both types, and both are checked before any transaction
    // opens.
    if (garantiaSemValor(g.bncID))
        throw EQorError(QStringLiteral("O campo \"Banco garantidor\" precisa ter um valor."));
    if (garantiaSemValor(g.moeda))
        throw EQorError(QStringLiteral("O campo \"Moeda\" precisa ter um valor."));
    // Only a credit letter has its dates compared, and only when both are valid. A missing date
    // passes, and a maturity on the issue day passes because the test is strict. Example: issue
    // 10/03/2024 with maturity 01/03/2024 is refused.
    const bool carta = g.tipo == kCartaCredito;
    if (carta) {
        const QDate emissao = g.emissao.toDate(), vencimento = g.vencimento.toDate();
        if (emissao.isValid() && vencimento.isValid() && vencimento < emissao)
            throw EQorError(QStringLiteral("O vencimento (%1) não pode ser anterior à data da emissão (%2).")
                                .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy")), emissao.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    db::Transaction t(c, db::TransactionMode::Immediate);
    // A null prcID means a new guarantee.
    const bool novo = g.prcID.isNull();
    const int id = novo ? NovoPrcID(c) : g.prcID.toInt();
    db::ParamList p = chaveGarantias(empresa, mes);
    // A deposit binds issue, maturity and the letter number as null, so editing a letter into a
    // deposit clears those columns.
    p << db::Param(QStringLiteral("rsgID"), rsgID) << db::Param(QStringLiteral("prcID"), id)
      << db::Param(QStringLiteral("tipo"), g.tipo) << db::Param(QStringLiteral("banco"), g.bncID)
      << db::Param(QStringLiteral("agencia"), g.agencia) << db::Param(QStringLiteral("numero"), g.agenciaNumero)
      << db::Param(QStringLiteral("emissao"), carta ? g.emissao : QVariant())
      << db::Param(QStringLiteral("vencimento"), carta ? g.vencimento : QVariant())
      << db::Param(QStringLiteral("valor"), g.valor) << db::Param(QStringLiteral("moeda"), g.moeda)
      << db::Param(QStringLiteral("vinculo"), carta ? g.vinculo : QVariant());
    // The update key includes rsgID, so a prcID belonging to another reinsurer updates nothing.
    if (novo)
        c.execute(QStringLiteral("INSERT INTO ProvisoesGarantidas (ENTCODIGO, MRFMESANO, RSGID, PRCID, PRCTIPO, BNCID, PRCAGENCIA, "
                                 "PRCAGENCIANUMERO, PRCEMISSAO, PRCVENCIMENTO, PRCVALOR, MOECODIGO, PRCVINCULO) VALUES (:entCodigo, "
                                 ":mrfMesAno, :rsgID, :prcID, :tipo, :banco, :agencia, :numero, :emissao, :vencimento, :valor, :moeda, "
                                 ":vinculo)"),
                  p);
    else
        c.execute(QStringLiteral("UPDATE ProvisoesGarantidas SET PRCTIPO = :tipo, BNCID = :banco, PRCAGENCIA = :agencia, "
                                 "PRCAGENCIANUMERO = :numero, PRCEMISSAO = :emissao, PRCVENCIMENTO = :vencimento, PRCVALOR = :valor, "
                                 "MOECODIGO = :moeda, PRCVINCULO = :vinculo WHERE ENTCODIGO = :entCodigo AND MRFMESANO = :mrfMesAno "
                                 "AND RSGID = :rsgID AND PRCID = :prcID"),
                  p);
    t.commit();
    // After commit the struct carries its number, so saving it again updates the same row.
    g.prcID = id;
    return id;
}

void ExcluiGarantia(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID, int prcID)
{
    db::ParamList p = chaveGarantias(empresa, mes);
    p << db::Param(QStringLiteral("rsgID"), rsgID) << db::Param(QStringLiteral("prcID"), prcID);
    // The delete uses the full key of company, month, reinsurer and number.
    c.execute(QStringLiteral("DELETE FROM ProvisoesGarantidas WHERE MRFMESANO = :mrfMesAno AND ENTCODIGO = :entCodigo AND "
                             "RSGID = :rsgID AND PRCID = :prcID"),
              p);
}

QList<ItemMarcado> Bancos(db::Connection &c)
{
    // Lists every bank by name, each unticked.
    const db::Rows r = c.select(QStringLiteral("SELECT bncID, bncNome FROM Bancos ORDER BY bncNome"));
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

} // namespace qor::resseguro
