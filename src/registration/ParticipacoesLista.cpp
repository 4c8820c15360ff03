/*
 * Keeps the shareholding links between persons of one company and month, each
 * ParticipacoesAcionarias row joining a holder (pesIDAcionista) to a held person
 * (pesIDParticipada). vizinhos takes one step along these links in either direction, and the
 * breadth-first walks of ListaEmpresasLigadas and VinculosAlcancaveis are built on it.
 * PlanejaRemocaoVinculo decides which rows ExcluiVinculos deletes from the links still reachable
 * from person 0 once one person is cut out, so the plan is read before the deletion runs. The
 * other functions insert a link and read or write its process and share quantities;
 * GravaAcoesVinculo also writes the held person's totals.
 */
#include "registration/ParticipacoesLista.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Pessoas.h"

namespace qor::cadastro {

namespace {

// Parameters for kOndeVinculo: the company/month key plus the two persons of the link.
db::ParamList chaveVinculo(const QString &empresa, const QDate &mes, int acionista, int participada)
{
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    p << db::Param(QStringLiteral("acionista"), db::FieldType::Integer, acionista)
      << db::Param(QStringLiteral("participada"), db::FieldType::Integer, participada);
    return p;
}

// Shared WHERE clause that picks one link by company, month and both persons; it needs the
// parameters built by chaveVinculo.
const QString kOndeVinculo = QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                            "AND pesIDAcionista = :acionista AND pesIDParticipada = :participada");

// The persons one step from `pesID`: its holders or its holdings.
QList<int> vizinhos(db::Connection &c, const QString &empresa, const QDate &mes, int pesID, ModoParticipacao modo,
                    int excluida = -1)
{
    // Acionistas mode looks upward (who holds pesID); the other mode looks downward (what pesID
    // holds).
    const bool acima = modo == ModoParticipacao::Acionistas;
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    // The default excluida of -1 leaves the filter in place but lets no real row be dropped by it.
    p << db::Param(QStringLiteral("pesID"), db::FieldType::Integer, pesID)
      << db::Param(QStringLiteral("excluida"), db::FieldType::Integer, excluida);
    const QString sql = acima ? QStringLiteral("SELECT pesIDAcionista FROM ParticipacoesAcionarias WHERE entCodigo = :entCodigo "
                                               "AND mrfMesAno = :mrfMesAno AND pesIDParticipada = :pesID AND pesIDAcionista <> :excluida")
                              : QStringLiteral("SELECT pesIDParticipada FROM ParticipacoesAcionarias WHERE entCodigo = :entCodigo "
                                               "AND mrfMesAno = :mrfMesAno AND pesIDAcionista = :pesID AND pesIDParticipada <> :excluida");
    QList<int> l;
    // A row with a NULL person on the wanted side adds nothing.
    for (const auto &r : c.select(sql, p).rows)
        if (!r.value(0).isNull())
            l << r.value(0).toInt();
    return l;
}

// Key of one link, always participada first, so both walk directions of VinculosAlcancaveis build
// the same text for the same row; for example, participada 7 and acionista 3 give "7<->3".
QString textoVinculo(int participada, int acionista) { return QStringLiteral("%1<->%2").arg(participada).arg(acionista); }

// A NULL column reads as no quantity, and valorAcoes turns no quantity back into NULL.
std::optional<double> quantidadeLida(const QVariant &v) { return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); }
QVariant valorAcoes(const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); }

} // namespace

QList<int> ListaEmpresasLigadas(db::Connection &c, const QString &empresa, const QDate &mes, int pesID,
                                ModoParticipacao modo)
{
    // The start person is listed first, so the result always contains pesID even when it has no
    // links.
    QList<int> lista{pesID};
    // Breadth first over the persons found; a person already listed is not
    // followed again, so links that loop back end the walk.
    for (int i = 0; i < lista.size(); ++i)
        for (int v : vizinhos(c, empresa, mes, lista.at(i), modo))
            if (!lista.contains(v))
                lista << v;
    return lista;
}

QList<VinculoAcionista> VinculosDe(db::Connection &c, const QString &empresa, const QDate &mes, int pesID,
                                   ModoParticipacao modo)
{
    // The joined Pessoas row is the person on the other side of the link: the holder in Acionistas
    // mode, the held person otherwise.
    const bool acionistas = modo == ModoParticipacao::Acionistas;
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    p << db::Param(QStringLiteral("pesID"), db::FieldType::Integer, pesID);
    const db::Rows r = c.select(QStringLiteral("SELECT A.pesIDAcionista, A.pesIDParticipada, P.pesNatureza, P.pesCPFCGC, "
                                               "P.pesRazaoSocial, A.atsid FROM ParticipacoesAcionarias A INNER JOIN Pessoas P "
                                               "ON P.entCodigo = A.entCodigo AND P.mrfMesAno = A.mrfMesAno AND P.pesID = A.%1 "
                                               "WHERE A.entCodigo = :entCodigo AND A.mrfMesAno = :mrfMesAno AND A.%2 = :pesID "
                                               "ORDER BY P.pesNatureza, P.pesCPFCGC")
                                    .arg(acionistas ? QStringLiteral("pesIDAcionista") : QStringLiteral("pesIDParticipada"),
                                         acionistas ? QStringLiteral("pesIDParticipada") : QStringLiteral("pesIDAcionista")),
                                p);
    QList<VinculoAcionista> l;
    for (const auto &x : r.rows) {
        VinculoAcionista v;
        v.acionista = x.value(0).toInt();
        v.participada = x.value(1).toInt();
        v.natureza = x.value(2).toString();
        const QString doc = x.value(3).toString().trimmed();
        // A link whose person has a blank document shows "(estrangeiro)" instead of a formatted
        // CPF/CNPJ.
        v.documento = doc.isEmpty() ? QStringLiteral("(estrangeiro)") : FormataCPFCNPJ(doc);
        v.nome = x.value(4).toString();
        v.atsid = x.value(5);
        l << v;
    }
    return l;
}

QList<ItemLista> PessoasLigadas(db::Connection &c, const QString &empresa, const QDate &mes, const QList<int> &ids,
                                ModoParticipacao modo)
{
    QList<ItemLista> l;
    // Returns early because an empty IN () list would not be valid SQL.
    if (ids.isEmpty())
        return l;
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    // Persons whose pesNatureza equals this mode's letter are left out; a NULL natureza is always
    // kept.
    p << db::Param(QStringLiteral("excluir"), ftString,
                   modo == ModoParticipacao::Acionistas ? QStringLiteral("F") : QStringLiteral("X"));
    QStringList marcas;
    // One named placeholder per id (:id0, :id1, …), so the list is bound as parameters and not
    // pasted into the text.
    for (int i = 0; i < ids.size(); ++i) {
        marcas << QStringLiteral(":id%1").arg(i);
        p << db::Param(QStringLiteral("id%1").arg(i), db::FieldType::Integer, ids.at(i));
    }
    const db::Rows r = c.select(QStringLiteral("SELECT pesID, pesRazaoSocial, pesCPFCGC FROM Pessoas WHERE pesID IN (%1) "
                                               "AND entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                               "AND (pesNatureza IS NULL OR pesNatureza <> :excluir) ORDER BY pesCPFCGC, pesRazaoSocial")
                                    .arg(marcas.join(QStringLiteral(", "))),
                                p);
    for (const auto &x : r.rows) {
        const QString doc = x.value(2).toString().trimmed();
        l << ItemLista{x.value(0), x.value(1).toString(), doc.isEmpty() ? QStringLiteral("(estrangeiro)") : FormataCPFCNPJ(doc)};
    }
    return l;
}

// Collects the keys of every link reachable from person 0, walking up and then down, while
// ignoring every link that has `excluida` on its far side.
QSet<QString> VinculosAlcancaveis(db::Connection &c, const QString &empresa, const QDate &mes, int excluida)
{
    QSet<QString> vinculos;
    for (ModoParticipacao modo : {ModoParticipacao::Acionistas, ModoParticipacao::Participadas}) {
        QList<int> fila{0};
        for (int i = 0; i < fila.size(); ++i) {
            const int x = fila.at(i);
            for (int v : vizinhos(c, empresa, mes, x, modo, excluida)) {
                // In Acionistas mode x is the held person and v its holder; in the other mode the
                // roles are swapped, so the arguments are swapped to keep one key per row.
                const QString t = modo == ModoParticipacao::Acionistas ? textoVinculo(x, v) : textoVinculo(v, x);
                // A link already collected is not followed again. This ends walks that loop back,
                // even though a person may be queued more than once.
                if (vinculos.contains(t))
                    continue;
                vinculos.insert(t);
                fila << v;
            }
        }
    }
    return vinculos;
}

RemocaoVinculo PlanejaRemocaoVinculo(db::Connection &c, const QString &empresa, const QDate &mes, int acionista,
                                     int participada, ModoParticipacao modo)
{
    // The person cut out is the holder when removing from the holders' side, and the held person
    // otherwise.
    const int excluida = modo == ModoParticipacao::Acionistas ? acionista : participada;
    const QSet<QString> restantes = VinculosAlcancaveis(c, empresa, mes, excluida);
    const int total = c.scalar(QStringLiteral("SELECT COUNT(*) AS Codigo FROM ParticipacoesAcionarias WHERE entCodigo = :entCodigo "
                                              "AND mrfMesAno = :mrfMesAno"),
                               chaveEmpresaMes(empresa, mes))
                          .toInt();
    RemocaoVinculo r;
    // Asks for confirmation when the cut removes more than this one link. For example, with 5 rows
    // a cut that leaves 4 reachable gives false, and one that leaves 2 gives true.
    r.pergunta = restantes.size() != total - 1;
    // When nothing remains reachable, only the pair passed in is planned for deletion.
    if (restantes.isEmpty()) {
        r.excluir << qMakePair(acionista, participada);
        return r;
    }
    // Otherwise every stored row whose key is absent from the reachable set is planned, which may
    // include the pair itself.
    for (const auto &x : c.select(QStringLiteral("SELECT pesIDAcionista, pesIDParticipada FROM ParticipacoesAcionarias "
                                                 "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                                  chaveEmpresaMes(empresa, mes))
                             .rows)
        if (!restantes.contains(textoVinculo(x.value(1).toInt(), x.value(0).toInt())))
            r.excluir << qMakePair(x.value(0).toInt(), x.value(1).toInt());
    return r;
}

void ExcluiVinculos(db::Connection &c, const QString &empresa, const QDate &mes, const QList<QPair<int, int>> &vinculos)
{
    // All deletes share one EmTransacao call; an empty list runs no statement.
    EmTransacao(c, [&] {
        for (const auto &v : vinculos)
            c.execute(QStringLiteral("DELETE FROM ParticipacoesAcionarias") + kOndeVinculo,
                      chaveVinculo(empresa, mes, v.first, v.second));
    });
}

void InsereVinculo(db::Connection &c, const QString &empresa, const QDate &mes, int acionista, int participada)
{
    // Only the key columns are written; quantities and process keep the table's defaults until
    // DefineProcessoVinculo or GravaAcoesVinculo set them.
    c.execute(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada) "
                             "VALUES (:entCodigo, :mrfMesAno, :acionista, :participada)"),
              chaveVinculo(empresa, mes, acionista, participada));
}

void DefineProcessoVinculo(db::Connection &c, const QString &empresa, const QDate &mes, int acionista, int participada,
                           const QVariant &atsid)
{
    db::ParamList p = chaveVinculo(empresa, mes, acionista, participada);
    // A null atsid clears the process; any other value is stored as an integer.
    p << db::Param(QStringLiteral("atsid"), db::FieldType::Integer, atsid.isNull() ? QVariant() : QVariant(atsid.toInt()));
    c.execute(QStringLiteral("UPDATE ParticipacoesAcionarias SET ATSID = :atsid") + kOndeVinculo, p);
}

Acoes QuantidadesVinculo(db::Connection &c, const QString &empresa, const QDate &mes, int acionista, int participada)
{
    const db::Rows r = c.select(QStringLiteral("SELECT prtQtdAcaoON, prtQtdAcaoPreferencialSDV, prtQtdAcaoPreferencialCDV "
                                               "FROM ParticipacoesAcionarias")
                                    + kOndeVinculo,
                                chaveVinculo(empresa, mes, acionista, participada));
    // With no such link, all three quantities come back empty.
    if (r.isEmpty())
        return {};
    return Acoes{quantidadeLida(r.value(0, 0)), quantidadeLida(r.value(0, 1)), quantidadeLida(r.value(0, 2))};
}

void GravaAcoesVinculo(db::Connection &c, const QString &empresa, const QDate &mes, int acionista, int participada,
                       const Acoes &quantidades, const Acoes &totais)
{
    // The check runs before the transaction, so a refused quantity writes nothing.
    const QString erro = VerificaAcoes(quantidades, totais);
    if (!erro.isEmpty())
        throw EQorError(erro);
    EmTransacao(c, [&] {
        db::ParamList p = chaveVinculo(empresa, mes, acionista, participada);
        p << db::Param(QStringLiteral("on"), db::FieldType::Float, valorAcoes(quantidades.on))
          << db::Param(QStringLiteral("sdv"), db::FieldType::Float, valorAcoes(quantidades.pnSemVoto))
          << db::Param(QStringLiteral("cdv"), db::FieldType::Float, valorAcoes(quantidades.pnComVoto));
        c.execute(QStringLiteral("UPDATE ParticipacoesAcionarias SET prtQtdAcaoON = :on, prtQtdAcaoPreferencialSDV = :sdv, "
                                 "prtQtdAcaoPreferencialCDV = :cdv")
                      + kOndeVinculo,
                  p);
        // The totals belong to the held person (participada) and are written to Pessoas in the
        // same transaction as the link's quantities; an empty total becomes NULL.
        db::ParamList t = chaveEmpresaMes(empresa, mes);
        t << db::Param(QStringLiteral("pesID"), db::FieldType::Integer, participada)
          << db::Param(QStringLiteral("on"), db::FieldType::Float, valorAcoes(totais.on))
          << db::Param(QStringLiteral("sdv"), db::FieldType::Float, valorAcoes(totais.pnSemVoto))
          << db::Param(QStringLiteral("cdv"), db::FieldType::Float, valorAcoes(totais.pnComVoto));
        c.execute(QStringLiteral("UPDATE Pessoas SET pesQtdTotalOrdinaria = :on, pesQtdTotalPreferencialSDV = :sdv, "
                                 "pesQtdTotalPreferencialCDV = :cdv WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                 "AND pesID = :pesID"),
                  t);
    });
}

} // namespace qor::cadastro
