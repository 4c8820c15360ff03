/*
 * Serves quadro 91 (premiums and claims retained). It reads the company's opening flags for the
 * month, decides whether the quadro may open, lists groups and lines for the pickers, and stores
 * or deletes single entries. LeAberturaQ91 feeds both VerificaAberturaQ91 and GravaPremSinRet.
 * GravaPremSinRet uses the flags to drop the line and zero regions before it checks for
 * duplicates, picks a number and writes, all inside one immediate transaction. Every query is
 * keyed by company and month through chaveQ91.
 */
#include "quadros/reinsurance/PremSinRet.h"

#include "framework/Global.h"

namespace qor::resseguro {

namespace {

// Builds the named parameters entCodigo and mrfMesAno that every query here starts from; callers
// append their own parameters to the returned list.
db::ParamList chaveQ91(const QString &empresa, const QDate &mes)
{
    return {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes)};
}

} // namespace

AberturaQ91 LeAberturaQ91(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Both flags are trimmed and upper-cased, so a stored " s" still compares equal to "S" in
    // porRamo and porRegiao.
    const db::Rows r = c.select(QStringLiteral("SELECT entAbRamo, entAbRegiao FROM Entidades WHERE entCodigo = :entCodigo AND "
                                               "mrfMesAno = :mrfMesAno"),
                                chaveQ91(empresa, mes));
    // With no registration row for the month, both flags are empty, so porRamo and porRegiao are
    // false and VerificaAberturaQ91 refuses to open.
    if (r.isEmpty())
        return {};
    return {r.value(0, 0).toString().trimmed().toUpper(), r.value(0, 1).toString().trimmed().toUpper()};
}

QString VerificaAberturaQ91(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Only the line flag is tested for emptiness. The message names the registration tab by month:
    // for mes 2014-04-01 it says "Dados Básicos", and from 2014-05-01 on it says "Complementares".
    if (LeAberturaQ91(c, empresa, mes).ramo.isEmpty())
        return QStringLiteral("No Quadro 1 - Dados Cadastrais - %1 no campo \"Prêmios Sinistros Retidos - Abertura Por\" \n"
                              "as opções Ramo e Região tem que ser selecionadas !")
            .arg(mes < QDate(2014, 5, 1) ? QStringLiteral("Dados Básicos") : QStringLiteral("Complementares"));
    // The second gate needs at least one group of operation counted in GruposOperacao for the
    // company's month.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM GruposOperacao WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                 chaveQ91(empresa, mes))
            .toInt()
        == 0)
        return QStringLiteral("A empresa não possui os Grupos em que Opera selecionados, favor preencher em Dados Cadastrais");
    // An empty string tells the caller the quadro may open.
    return {};
}

QString SqlListaPremSinRet()
{
    // The line join is LEFT and limited to lines in force in the month, so an entry without a
    // line, or with an expired one, still lists with a null ramNome. The group join is INNER, so
    // an entry whose group is missing from GruposRamos is not listed.
    return QStringLiteral("SELECT p.psrId, p.ENTCODIGO, p.MRFMESANO, p.GRACODIGO, g.graNome, p.RAMCODIGO, r.ramNome, p.PSRREG1, "
                          "p.PSRREG2, p.PSRREG3, p.psrrvnereg1, p.psrrvnereg2, p.psrrvnereg3, p.PSRSINRET FROM "
                          "(PremiosSinistrosRetidos p LEFT JOIN RamosSeguros r ON (p.RAMCODIGO = r.ramCodigo AND p.GRACODIGO = "
                          "r.graCodigo AND r.ramInicioVigencia <= p.MRFMESANO AND r.ramFimVigencia >= p.MRFMESANO)) INNER JOIN "
                          "GruposRamos g ON p.GRACODIGO = g.graCodigo WHERE p.ENTCODIGO = :entCodigo AND p.MRFMESANO = :mrfMesAno "
                          "ORDER BY g.graNome, r.ramNome");
}

QList<ItemMarcado> GruposQ91(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Matches GruposOperacao.grrCodigo to GruposRamos.graCodigo, so only groups the company
    // operates in that month come back, ordered by name.
    const db::Rows r = c.select(QStringLiteral("SELECT g.graCodigo, g.graNome FROM GruposRamos g, GruposOperacao o WHERE g.graCodigo = "
                                               "o.grrCodigo AND o.entCodigo = :entCodigo AND o.mrfMesAno = :mrfMesAno ORDER BY g.graNome"),
                                chaveQ91(empresa, mes));
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

QList<ItemMarcado> RamosQ91(db::Connection &c, const QString &empresa, const QDate &mes, const QString &grupo)
{
    db::ParamList p = chaveQ91(empresa, mes);
    p << db::Param(QStringLiteral("graCodigo"), grupo);
    // A line code may have several rows in force in the month. GROUP BY with MIN(ramNome) yields
    // one item per code, under its alphabetically first name. :mrfMesAno is bound once and used
    // for both bounds of the validity check.
    const db::Rows r = c.select(QStringLiteral("SELECT r.ramCodigo, MIN(r.ramNome) FROM RamosSeguros r WHERE r.graCodigo = :graCodigo "
                                               "AND r.ramInicioVigencia <= :mrfMesAno AND r.ramFimVigencia >= :mrfMesAno GROUP BY "
                                               "r.ramCodigo ORDER BY MIN(r.ramNome)"),
                                p);
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

int GravaPremSinRet(db::Connection &c, const QString &empresa, const QDate &mes, PremioSinistroRetido &r)
{
    // The group is required whatever the opening flags say.
    if (r.grupo.isEmpty())
        throw EQorError(QStringLiteral("O campo \"Grupo de Ramos\" precisa ter um valor."));
    const AberturaQ91 a = LeAberturaQ91(c, empresa, mes);
    // Without the opening by line, the line is cleared and later bound as NULL. With it, an empty
    // line is refused.
    if (!a.porRamo())
        r.ramo.clear();
    else if (r.ramo.isEmpty())
        throw EQorError(QStringLiteral("O campo \"Ramo de Seguro\" precisa ter um valor."));
    // Regions 1 and 3 are array indexes 0 and 2. Both the premium and the premium-without-reserve
    // arrays are zeroed there, while index 1 keeps its value.
    if (!a.porRegiao()) {
        r.premio[0] = r.premio[2] = 0;
        r.semRvne[0] = r.semRvne[2] = 0;
    }
    // The duplicate check, the choice of number and the write all run under this immediate
    // transaction, and commit happens only after the write.
    db::Transaction t(c, db::TransactionMode::Immediate);
    db::ParamList p = chaveQ91(empresa, mes);
    // psrId is appended last, so the line after the duplicate check can drop it with removeLast
    // and bind the final number in its place.
    p << db::Param(QStringLiteral("graCodigo"), r.grupo) << db::Param(QStringLiteral("ramCodigo"), r.ramo.isEmpty() ? QVariant() : QVariant(r.ramo))
      << db::Param(QStringLiteral("psrId"), r.psrId);
    // The entry itself is excluded by psrId <> :psrId; a new entry has 0. With the opening by
    // line, only the same group and line conflict. Otherwise "1 = 1" makes any other entry of the
    // group conflict. Example: group "01" is stored with line "A"; a new "01" entry without line
    // opening counts 1 and is refused.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM PremiosSinistrosRetidos WHERE ENTCODIGO = :entCodigo AND MRFMESANO = :mrfMesAno "
                                "AND GRACODIGO = :graCodigo AND (%1) AND psrId <> :psrId")
                     .arg(a.porRamo() ? QStringLiteral("RAMCODIGO = :ramCodigo") : QStringLiteral("1 = 1")),
                 p)
            .toInt()
        > 0)
        throw EQorError(QStringLiteral("Registros ja cadastrado !"));
    // The highest number of the month, not the last row read.
    const int id = r.psrId != 0 ? r.psrId
                                : c.scalar(QStringLiteral("SELECT MAX(psrId) FROM PremiosSinistrosRetidos WHERE ENTCODIGO = :entCodigo "
                                                          "AND MRFMESANO = :mrfMesAno"),
                                           chaveQ91(empresa, mes))
                                          .toInt()
            + 1;
    // Swaps the psrId parameter for the chosen number. For a new entry in an empty month, MAX is
    // null, toInt gives 0 and the number is 1.
    p.removeLast();
    p << db::Param(QStringLiteral("psrId"), id);
    // Column names pair with vals by index and double as the parameter names, so the two arrays
    // and the loop bound of 7 must stay in step.
    const char *cols[] = {"PSRREG1", "PSRREG2", "PSRREG3", "psrrvnereg1", "psrrvnereg2", "psrrvnereg3", "PSRSINRET"};
    const double vals[] = {r.premio[0], r.premio[1], r.premio[2], r.semRvne[0], r.semRvne[1], r.semRvne[2], r.sinistro};
    for (int i = 0; i < 7; ++i)
        p << db::Param(QLatin1String(cols[i]), vals[i]);
    // psrId 0 means insert. Otherwise the row is updated by company, month and number, and its
    // group and line may change too.
    if (r.psrId == 0)
        c.execute(QStringLiteral("INSERT INTO PremiosSinistrosRetidos (ENTCODIGO, MRFMESANO, psrId, GRACODIGO, RAMCODIGO, PSRREG1, PSRREG2, "
                                 "PSRREG3, psrrvnereg1, psrrvnereg2, psrrvnereg3, PSRSINRET) VALUES (:entCodigo, :mrfMesAno, :psrId, "
                                 ":graCodigo, :ramCodigo, :PSRREG1, :PSRREG2, :PSRREG3, :psrrvnereg1, :psrrvnereg2, :psrrvnereg3, "
                                 ":PSRSINRET)"),
                  p);
    else
        c.execute(QStringLiteral("UPDATE PremiosSinistrosRetidos SET GRACODIGO = :graCodigo, RAMCODIGO = :ramCodigo, PSRREG1 = :PSRREG1, "
                                 "PSRREG2 = :PSRREG2, PSRREG3 = :PSRREG3, psrrvnereg1 = :psrrvnereg1, psrrvnereg2 = :psrrvnereg2, "
                                 "psrrvnereg3 = :psrrvnereg3, PSRSINRET = :PSRSINRET WHERE ENTCODIGO = :entCodigo AND MRFMESANO = "
                                 ":mrfMesAno AND psrId = :psrId"),
                  p);
    t.commit();
    // The caller's struct takes the number, so saving it again updates that row instead of
    // inserting a second one.
    r.psrId = id;
    return id;
}

void ExcluiPremSinRet(db::Connection &c, const QString &empresa, const QDate &mes, int psrId)
{
    // The delete is keyed by number, company and month; a number absent from that month deletes
    // nothing.
    db::ParamList p = chaveQ91(empresa, mes);
    p << db::Param(QStringLiteral("psrId"), psrId);
    c.execute(QStringLiteral("DELETE FROM PremiosSinistrosRetidos WHERE psrId = :psrId AND ENTCODIGO = :entCodigo AND MRFMESANO = "
                             ":mrfMesAno"),
              p);
}

} // namespace qor::resseguro
