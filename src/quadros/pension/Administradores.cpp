/*
 * Reads and writes the administrators of a fund kept in PGBLAdmin, one row per company, month,
 * fund and change date. It also lists the funds and plan types these rows relate to.
 * GravaAdministrador checks the numbers, the date and the delegation fields, throwing ERecusaAdm
 * with the field at fault. It then inserts when no original date is given, or updates the row
 * keyed by that date. The list, the search description and the opened query all order rows by
 * change date.
 */
#include "quadros/pension/Administradores.h"

#include <QRegularExpression>

namespace qor::previdencia {

namespace {

// The three key parameters every PGBLAdmin statement here binds; callers append the date
// parameters.
db::ParamList paramsAdm(const QString &empresa, const QDate &mes, const QString &fundo)
{
    return {db::Param(QStringLiteral("entCodigo"), ftString, empresa), db::Param(QStringLiteral("mrfMesAno"), ftDate, mes),
            db::Param(QStringLiteral("funCGC"), ftString, fundo)};
}

// Text that is blank or only spaces becomes a null value, so it is stored as NULL; other text is
// stored trimmed.
QVariant textoOuNulo(const QString &t)
{
    const QString s = t.trimmed();
    return s.isEmpty() ? QVariant() : QVariant(s);
}

void confereNumero(const QString &texto, bool cpf, const QString &rotulo, CampoAdm campo)
{
    // An empty number passes here; the caller decides whether the field is required.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return;
    // A CPF may come with its mask; the check wants the digits alone.
    if (!(cpf ? ValidaCPF(QString(t).remove(QRegularExpression(QStringLiteral("[.\\-]")))) : ValidaCNPJ(t)))
        throw ERecusaAdm(rotulo + QStringLiteral(" inválido."), campo);
}

} // namespace

bool HaFundosAdm(db::Connection &c, const QString &empresa)
{
    // True when at least one fund of the company is linked to a plan in PLANOSCNPJ.
    return c.scalar(QStringLiteral("SELECT COUNT(*) as Codigo FROM Fundos F, PLANOSCNPJ P WHERE F.entCodigo = P.entCodigo "
                                   "AND F.funCGC = P.funCGC AND F.entCodigo = :Entidade"),
                    {db::Param(QStringLiteral("Entidade"), ftString, empresa)})
               .toInt() > 0;
}

QStringList FundosAdm(db::Connection &c, const QString &empresa, const QDate &mes, Operacoes ops)
{
    // 0 stands for a type that does not apply: no plan has it.
    int pgbl = 4, pagp = 5, prgp = 6, vgbl = 7, vagp = 8, vrgp = 9;
    // A type code is set to 0 when its operation is off. For example, with only opPrevidencia set
    // and a month for which ReferenciaDesdeMarco2002 is false, the list becomes (4, 0, 0, 0, 0, 0)
    // and only PGBL plans count.
    if (!ops.testFlag(opVidaIndividual))
        vgbl = vagp = vrgp = 0;
    if (!ops.testFlag(opPrevidencia))
        pgbl = pagp = prgp = 0;
    if (!ReferenciaDesdeMarco2002(mes))
        pagp = prgp = vgbl = vagp = vrgp = 0;
    // Distinct keeps one entry for a fund linked to several plans; the result is ordered by CNPJ.
    const db::Rows r = c.select(
        QStringLiteral("Select Distinct F.funCGC From Fundos F, PLANOSCNPJ Pl, Planos P WHERE F.entCodigo = Pl.entCodigo "
                       "AND F.funCGC = Pl.funCGC AND Pl.plnCodigo = P.plnCodigo AND Pl.entCodigo = P.entCodigo "
                       "AND F.entCodigo = :entCodigo AND P.TPCODIGO IN (:TIPOPLANOPGBL, :TIPOPLANOPAGP, :TIPOPLANOPRGP, "
                       ":TIPOPLANOVGBL, :TIPOPLANOVAGP, :TIPOPLANOVRGP) Order By F.funCGC"),
        {db::Param(QStringLiteral("entCodigo"), ftString, empresa), db::Param(QStringLiteral("TIPOPLANOPGBL"), ftInteger, pgbl),
         db::Param(QStringLiteral("TIPOPLANOPAGP"), ftInteger, pagp), db::Param(QStringLiteral("TIPOPLANOPRGP"), ftInteger, prgp),
         db::Param(QStringLiteral("TIPOPLANOVGBL"), ftInteger, vgbl), db::Param(QStringLiteral("TIPOPLANOVAGP"), ftInteger, vagp),
         db::Param(QStringLiteral("TIPOPLANOVRGP"), ftInteger, vrgp)});
    QStringList l;
    for (const auto &row : r.rows)
        l << row[0].toString();
    return l;
}

QList<Opcao> TiposPlanoDoFundo(db::Connection &c, const QString &empresa, const QString &fundo)
{
    // The plan types of the plans linked to the fund, each type once, ordered by name.
    const db::Rows r = c.select(
        QStringLiteral("SELECT T.TPCODIGO, T.TPNOME FROM TIPOSPLANOS T WHERE T.TPCODIGO IN (SELECT P.TPCODIGO FROM Planos P, "
                       "PLANOSCNPJ Pl WHERE P.entCodigo = Pl.Entcodigo AND P.plnCodigo = Pl.plncodigo AND Pl.Entcodigo = :entCodigo "
                       "AND Pl.funcgc = :funCGC) ORDER BY T.TPNOME"),
        {db::Param(QStringLiteral("entCodigo"), ftString, empresa), db::Param(QStringLiteral("funCGC"), ftString, fundo)});
    QList<Opcao> l;
    for (const auto &row : r.rows)
        l << Opcao{row[0], row[1].toString()};
    return l;
}

QList<Administrador> AdministradoresDoFundo(db::Connection &c, const QString &empresa, const QDate &mes,
                                            const QString &fundo)
{
    const db::Rows r = c.select(
        QStringLiteral("SELECT pbadDataAlteracao, pbadCGC, pbadNome, pbadCGCDelegado, pbadNomeDelegado, pbadCPFEstatutario, "
                       "pbadNomeEstatutario, tpCodigo FROM PGBLAdmin WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                       "AND funCGC = :funCGC ORDER BY pbadDataAlteracao"),
        paramsAdm(empresa, mes, fundo));
    QList<Administrador> l;
    for (const auto &row : r.rows) {
        Administrador a;
        a.data = row[0].toDate();
        a.cnpj = row[1].toString();
        a.nome = row[2].toString();
        a.cnpjDelegado = row[3].toString();
        a.nomeDelegado = row[4].toString();
        a.cpfEstatutario = row[5].toString();
        a.nomeEstatutario = row[6].toString();
        // A null plan type comes back as an invalid QVariant, which is also what
        // GravaAdministrador binds when there is no type.
        a.tpCodigo = row[7].isNull() ? QVariant() : row[7];
        l << a;
    }
    return l;
}

BuscaAdministradores BuscaAdministradoresDoFundo(const QString &fundo)
{
    BuscaAdministradores b;
    b.tabela = QStringLiteral("PGBLAdmin");
    // The change date is the only key the search gets. Each column text gives the field and
    // caption, then a width and kind where needed.
    b.chaves = {QStringLiteral("pbadDataAlteracao")};
    // The CNPJ column is about twenty characters wide.
    b.colunas = {QStringLiteral("pbadDataAlteracao,Data de Alteração"), QStringLiteral("pbadCGC,CNPJ do Administrador,140,CPFCGC"),
                 QStringLiteral("pbadNome,Nome do Administrador")};
    // The dialog takes its condition as text: the fund goes in as a quoted
    // literal with its quotes doubled.
    b.condicao = QStringLiteral("funCGC = '%1'").arg(QString(fundo).replace(QLatin1Char('\''), QStringLiteral("''")));
    return b;
}

void AbreAdministradoresDoFundo(db::Query &q, const QString &empresa, const QDate &mes, const QString &fundo)
{
    // The query is closed before its SQL is replaced, and the three key parameters are bound one
    // by one before it reopens.
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM PGBLAdmin WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND funCGC = :funCGC "
                            "ORDER BY pbadDataAlteracao"));
    for (const db::Param &p : paramsAdm(empresa, mes, fundo))
        SetaParametroADO(q, p.name, p.value, p.type);
    q.open();
}

void GravaAdministrador(db::Connection &c, const QString &empresa, const QDate &mes, const QString &fundo,
                        const Administrador &a, const QDate &dataOriginal, bool delegacao)
{
    if (fundo.isEmpty())
        throw EQorError(QStringLiteral("Selecione um fundo"));
    // The stored CNPJ is normalized, but the check below runs on the text as typed.
    const QString cnpj = TCNPJ::NormalizeCnpj(a.cnpj);
    confereNumero(a.cnpj, false, QStringLiteral("CNPJ do administrador"), CampoAdm::CNPJ);
    confereNumero(a.cnpjDelegado, false, QStringLiteral("CNPJ do delegado"), CampoAdm::CNPJDelegado);
    confereNumero(a.cpfEstatutario, true, QStringLiteral("CPF do estatutário"), CampoAdm::CPFEstatutario);
    // The date is checked after the numbers, so a bad CNPJ is reported before a missing date.
    if (!a.data.isValid())
        throw ERecusaAdm(QString::fromUtf8(kMsgAdmSemData), CampoAdm::Data);
    db::ParamList p = paramsAdm(empresa, mes, fundo);
    // The duplicate check runs only when the date differs from the original. A new row has an
    // invalid original date, so it is always checked. An edit that keeps its date is not checked,
    // so it never collides with itself.
    if (a.data != dataOriginal) {
        db::ParamList d = p;
        d << db::Param(QStringLiteral("Data"), ftDate, a.data);
        if (c.scalar(QStringLiteral("SELECT COUNT(*) as Codigo FROM PGBLAdmin WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                    "AND funCGC = :funCGC AND pbadDataAlteracao = :Data"),
                     d)
                .toInt() > 0)
            throw ERecusaAdm(QString::fromUtf8(kMsgAdmDataRepetida), CampoAdm::Data);
    }
    const QVariant cnpjDeleg = textoOuNulo(a.cnpjDelegado), nomeDeleg = textoOuNulo(a.nomeDelegado);
    const QVariant cpfEst = textoOuNulo(a.cpfEstatutario), nomeEst = textoOuNulo(a.nomeEstatutario);
    // With delegation, the delegate's CNPJ and name are required. The statutory CPF and name must
    // be both given or both blank.
    if (delegacao) {
        if (cnpjDeleg.isNull())
            throw ERecusaAdm(QStringLiteral("Entre com o CNPJ do delegado"), CampoAdm::CNPJDelegado);
        if (nomeDeleg.isNull())
            throw ERecusaAdm(QStringLiteral("Entre com o nome do delegado"), CampoAdm::NomeDelegado);
        if (!cpfEst.isNull() && nomeEst.isNull())
            throw ERecusaAdm(QStringLiteral("Entre com o nome do estatutário"), CampoAdm::NomeEstatutario);
        if (cpfEst.isNull() && !nomeEst.isNull())
            throw ERecusaAdm(QStringLiteral("Entre com o CNPJ do estatutário"), CampoAdm::CPFEstatutario);
    }
    // The delegate CNPJ is normalized like the main one. The statutory CPF keeps digits only, so
    // "123.456.789-09" is stored as "12345678909".
    p << db::Param(QStringLiteral("Data"), ftDate, a.data) << db::Param(QStringLiteral("CGC"), ftString, textoOuNulo(cnpj))
      << db::Param(QStringLiteral("Nome"), ftString, textoOuNulo(a.nome))
      << db::Param(QStringLiteral("CGCDeleg"), ftString, cnpjDeleg.isNull() ? QVariant() : QVariant(TCNPJ::NormalizeCnpj(cnpjDeleg.toString())))
      << db::Param(QStringLiteral("NomeDeleg"), ftString, nomeDeleg)
      << db::Param(QStringLiteral("CPFEst"), ftString, cpfEst.isNull() ? QVariant() : QVariant(cpfEst.toString().remove(QRegularExpression(QStringLiteral("[^0-9]")))))
      << db::Param(QStringLiteral("NomeEst"), ftString, nomeEst) << db::Param(QStringLiteral("tpCodigo"), ftInteger, a.tpCodigo);
    // An invalid original date marks a new row.
    if (!dataOriginal.isValid()) {
        c.execute(QStringLiteral("INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao, pbadCGC, pbadNome, "
                                 "pbadCGCDelegado, pbadNomeDelegado, pbadCPFEstatutario, pbadNomeEstatutario, tpCodigo) VALUES "
                                 "(:entCodigo, :mrfMesAno, :funCGC, :Data, :CGC, :Nome, :CGCDeleg, :NomeDeleg, :CPFEst, :NomeEst, :tpCodigo)"),
                  p);
        return;
    }
    // The update finds the row by its original date, so the change date itself can be edited.
    p << db::Param(QStringLiteral("DataOriginal"), ftDate, dataOriginal);
    c.execute(QStringLiteral("UPDATE PGBLAdmin SET pbadDataAlteracao = :Data, pbadCGC = :CGC, pbadNome = :Nome, "
                             "pbadCGCDelegado = :CGCDeleg, pbadNomeDelegado = :NomeDeleg, pbadCPFEstatutario = :CPFEst, "
                             "pbadNomeEstatutario = :NomeEst, tpCodigo = :tpCodigo WHERE entCodigo = :entCodigo "
                             "AND mrfMesAno = :mrfMesAno AND funCGC = :funCGC AND pbadDataAlteracao = :DataOriginal"),
              p);
}

void ExcluiAdministrador(db::Connection &c, const QString &empresa, const QDate &mes, const QString &fundo,
                         const QDate &data)
{
    // Deletes the row of the fund with that change date; if no row matches, the table is
    // unchanged.
    db::ParamList p = paramsAdm(empresa, mes, fundo);
    p << db::Param(QStringLiteral("Data"), ftDate, data);
    c.execute(QStringLiteral("DELETE FROM PGBLAdmin WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND funCGC = :funCGC "
                             "AND pbadDataAlteracao = :Data"),
              p);
}

} // namespace qor::previdencia
