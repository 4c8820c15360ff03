/*
 * Describes and checks the administrator rows of table Diretores for one company and month. The
 * month and the window pick a generation, and the generation then decides which organs are listed,
 * which column holds the inauguration date, whether an attorney is required and which checks run.
 * The list queries share one helper that turns rows into items. Everything reads through the
 * connection it is given, except the delete, which runs its questionnaire guard and the delete in
 * one transaction of its own or of the caller.
 */
#include "registration/Administradores.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Pessoas.h"

namespace qor::cadastro {

namespace {

// Builds each item from column 0 (the value), column 1 (the text) and, when the row has a third
// column, column 2 as the extra. Two-column queries leave the extra empty.
QList<ItemLista> itens(db::Connection &c, const QString &sql, const db::ParamList &p)
{
    QList<ItemLista> l;
    const db::Rows r = c.select(sql, p);
    for (const auto &linha : r.rows)
        l.append(ItemLista{linha.value(0), linha.value(1).toString(), linha.size() > 2 ? linha.value(2).toString() : QString()});
    return l;
}

// Binds the month once under the name mes, including in queries that use :mes twice.
db::Param pMes(const QDate &mes) { return db::Param(QStringLiteral("mes"), ftDateTime, mes); }

// Empty values become an invalid QDate, and VerificaAdministrador skips every date comparison that
// involves one.
QDate data(const QVariant &v) { return vazio(v) ? QDate() : v.toDate(); }

} // namespace

const DescritorRegistro &RegistroAdministradores()
{
    // Built once, on first use. The list query joins functions, persons and positions with LEFT
    // JOIN, so a row with no function or position still appears, with nulls in those columns.
    static const DescritorRegistro d{
        QStringLiteral("Diretores"), QStringLiteral("dirSeq"), 0,
        {QStringLiteral("pesID"), QStringLiteral("orgCodigo"), QStringLiteral("cgsID"), QStringLiteral("funcid"),
         QStringLiteral("dirInicioMandato"), QStringLiteral("dirFimMandato"), QStringLiteral("dirInicioPosse"),
         QStringLiteral("dirDataPosse"), QStringLiteral("dirprocesso"), QStringLiteral("dirHomologado"),
         QStringLiteral("dirEmpossado"), QStringLiteral("dircomite"), QStringLiteral("dirlider"),
         QStringLiteral("PesIDProcurador")},
        QStringLiteral("SELECT DI.*, f.funcnome, p.pesRazaoSocial AS RazaoSocial, p.pesCPFCGC AS PESCPFCGC, "
                       "c.cgsDescricao AS DescCargo FROM ((Diretores DI LEFT JOIN funcoes f ON (DI.funcid = f.funcid)) "
                       "LEFT JOIN Pessoas p ON (p.entCodigo = DI.entCodigo AND p.mrfMesAno = DI.mrfMesAno AND p.pesID = DI.pesID)) "
                       "LEFT JOIN Cargos c ON (c.cgsID = DI.cgsID) "
                       "WHERE DI.entCodigo = :entCodigo AND DI.mrfMesAno = :mrfMesAno ORDER BY DI.dirSeq")};
    return d;
}

const DescritorRegistro &RegistroAdministradoresAntigo()
{
    static const DescritorRegistro d = [] {
        // Starts from the current descriptor and swaps only the column list. The table, sequence
        // column, first value and list query stay the same as the current one's.
        DescritorRegistro r = RegistroAdministradores();
        r.colunas = QStringList{QStringLiteral("pesID"), QStringLiteral("orgCodigo"), QStringLiteral("cgsID"),
                                QStringLiteral("dirInicioMandato"), QStringLiteral("dirFimMandato"),
                                QStringLiteral("dirInicioPosse"), QStringLiteral("dirprocesso"),
                                QStringLiteral("dirHomologado"), QStringLiteral("PesIDProcurador"),
                                QStringLiteral("dirtipohomologacao"), QStringLiteral("dircarta"),
                                QStringLiteral("dirdataprotozorpa")};
        return r;
    }();
    return d;
}

int IndiceTipoHomologacao(const QString &tipo)
{
    // Only the first two types are matched, so the third type and any unknown text both give index
    // 2.
    for (int i = 0; i < 2; ++i)
        if (tipo == QString::fromUtf8(kTiposHomologacao[i]))
            return i;
    return 2;
}

int GeracaoAdministrador(const QDate &mes, bool janelaAtual)
{
    // The current window gives 3 for a month before its cutoff and 4 from the cutoff on. The older
    // window splits the same way at its own, earlier cutoff, into 1 and 2.
    if (janelaAtual)
        return mes < QDate(2017, 3, 1) ? 3 : 4;
    return mes < QDate(2007, 10, 1) ? 1 : 2;
}

QString TituloAdministrador(int geracao)
{
    return geracao >= 3 ? QStringLiteral("Membros de Órgãos Estatutários e Contratuais") : QStringLiteral("Administradores");
}

QList<ItemLista> OrgaosAdministrador(db::Connection &c, int geracao, const QDate &mes)
{
    // Any generation above 3 takes the last query. Its DISTINCT lists each organ once, even when
    // several of its positions are in force.
    if (geracao <= 2)
        return itens(c, QStringLiteral("SELECT orgCodigo, orgNome FROM Orgaos WHERE orgCodigo <> 'U' ORDER BY orgNome"), {});
    if (geracao == 3)
        return itens(c, QStringLiteral("SELECT orgCodigo, orgNome FROM Orgaos ORDER BY orgNome"), {});
    return itens(c,
                 QStringLiteral("SELECT DISTINCT o.orgCodigo, o.orgNome FROM Orgaos AS o, Cargos AS c WHERE o.orgCodigo = c.orgCodigo "
                                "AND c.cgsInicioVigencia <= :mes AND c.cgsFimVigencia >= :mes ORDER BY o.orgNome"),
                 {pMes(mes)});
}

QList<ItemLista> CargosDoOrgao(db::Connection &c, const QString &orgao, const QDate &mes)
{
    return itens(c,
                 QStringLiteral("SELECT cgsID, cgsDescricao FROM Cargos WHERE orgCodigo = :org AND cgsInicioVigencia <= :mes "
                                "AND cgsFimVigencia >= :mes ORDER BY cgsDescricao"),
                 {db::Param(QStringLiteral("org"), ftString, orgao), pMes(mes)});
}

QList<ItemLista> FuncoesDoOrgao(db::Connection &c, const QString &orgao, const QDate &mes)
{
    return itens(c,
                 QStringLiteral("SELECT funcid, funcnome FROM funcoes WHERE orgCodigo = :org AND funciniciovigencia <= :mes "
                                "AND funcfimvigencia >= :mes ORDER BY funcnome"),
                 {db::Param(QStringLiteral("org"), ftString, orgao), pMes(mes)});
}

QList<ItemLista> PessoasFisicas(db::Connection &c, const QString &empresa, const QDate &mes)
{
    return itens(c,
                 QStringLiteral("SELECT pesID, pesRazaoSocial, paisID FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :mes "
                                "AND UCase(pesNatureza) = 'F' ORDER BY pesRazaoSocial"),
                 {db::Param(QStringLiteral("e"), ftString, empresa), pMes(mes)});
}

ResumoPessoa LeResumoPessoa(db::Connection &c, const QString &empresa, const QDate &mes, const QVariant &pesID)
{
    // Without a person, returns an empty summary and runs no query. A person not found in that
    // month gives the same empty summary.
    if (vazio(pesID))
        return {};
    const db::Rows r = c.select(QStringLiteral("SELECT pesCPFCGC, paisID FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :mes "
                                               "AND pesID = :p"),
                                {db::Param(QStringLiteral("e"), ftString, empresa), pMes(mes),
                                 db::Param(QStringLiteral("p"), db::FieldType::Integer, pesID.toInt())});
    if (r.isEmpty())
        return {};
    return {r.rows.first().value(0).toString(), r.rows.first().value(1)};
}

QList<ItemLista> Procuradores(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // The literal 29 here is the same value as kPaisBrasil, which ExigeProcurador tests.
    return itens(c,
                 QStringLiteral("SELECT pesID, pesRazaoSocial FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :mes "
                                "AND pesNatureza = 'F' AND paisID = 29 ORDER BY pesRazaoSocial"),
                 {db::Param(QStringLiteral("e"), ftString, empresa), pMes(mes)});
}

bool ExigeProcurador(int geracao, const QString &orgao, bool pessoaEscolhida, const QVariant &paisPessoa)
{
    // Generation 1 never asks for an attorney, and neither does any case where the organ or the
    // person is not chosen.
    if (geracao < 2 || orgao.isEmpty() || !pessoaEscolhida)
        return false;
    // A null country counts as outside, so a person with no country under organ A needs an
    // attorney.
    return orgao == QLatin1String("A") && (vazio(paisPessoa) || paisPessoa.toInt() != kPaisBrasil);
}

// Generation 4 and above keep the inauguration date in dirDataPosse; earlier generations keep it
// in dirInicioPosse.
QString ColunaPosse(int geracao) { return geracao >= 4 ? QStringLiteral("dirDataPosse") : QStringLiteral("dirInicioPosse"); }

ErroCampo VerificaAdministrador(int geracao, const QVariantMap &linha, bool processoHabilitado, const QString &processo,
                                const QString &tipoHomologacao, const QString &carta)
{
    // Returns the first failing check, with its message and the column to focus. An empty
    // ErroCampo means the row passes.
    if (vazio(valorDe(linha, QStringLiteral("pesID"))))
        return {QStringLiteral("O campo Nome deve ser preenchido."), QStringLiteral("pesID")};
    if (vazio(valorDe(linha, QStringLiteral("orgCodigo"))))
        return {QStringLiteral("O campo Órgão deve ser preenchido."), QStringLiteral("orgCodigo")};
    const QDate inicio = data(valorDe(linha, QStringLiteral("dirInicioMandato")));
    const QDate fim = data(valorDe(linha, QStringLiteral("dirFimMandato")));
    const QString colPosse = ColunaPosse(geracao);
    const QDate posse = data(valorDe(linha, colPosse));
    // Each date rule runs only when both of its dates are filled. Equal dates pass, so a mandate
    // may start and end on the same day, and the inauguration may fall on either bound.
    if (fim.isValid() && inicio.isValid() && inicio > fim)
        return {QStringLiteral("A data de fim do mandato deve ser maior que a data de início do mandato."),
                QStringLiteral("dirFimMandato")};
    if (posse.isValid() && inicio.isValid() && inicio > posse)
        return {QStringLiteral("Data de posse do administrador deve ser maior ou igual à data de início de mandato."), colPosse};
    if (fim.isValid() && posse.isValid() && fim < posse)
        return {QStringLiteral("Data de posse do administrador deve ser menor ou igual à data de fim de mandato."), colPosse};
    // The masked texts include their literals, so a field counts as filled only when it holds at
    // least one digit. A text made only of literals and blanks fails.
    auto temDigito = [](const QString &t) {
        for (const QChar ch : t)
            if (ch.isDigit())
                return true;
        return false;
    };
    // Generation 1 always asks for the process number; later generations ask only when the edit is
    // enabled.
    if ((processoHabilitado || geracao == 1) && !temDigito(processo))
        return {QStringLiteral("Número do Processo deve ser preenchido."), QStringLiteral("dirprocesso")};
    // The letter is asked for only in generation 1, and only with the second homologation type.
    if (geracao == 1 && tipoHomologacao == QString::fromUtf8(kTiposHomologacao[1]) && !temDigito(carta))
        return {QStringLiteral("Número da Carta deve ser preenchido."), QStringLiteral("dircarta")};
    return {};
}

bool AdministradorUsadoQuestionario(db::Connection &c, const QString &empresa, const QDate &mes, int pesID)
{
    // ContaRespostas is given the condition and the person's id as text. Any count above zero
    // means the person is in use.
    return ContaRespostas(c, empresa, mes, QStringLiteral("qstid = 234 AND tqtid = 321"), QString::number(pesID)) > 0;
}

bool AcionistaUsadoQuestionarioRiscos(db::Connection &c, const QString &empresa, const QDate &mes, int pesID)
{
    return ContaRespostas(c, empresa, mes, QStringLiteral("qstid = 232 AND tqtid IN (312,313,314,315)"), QString::number(pesID))
        > 0;
}

void ExcluiAdministrador(db::Connection &c, const QString &empresa, const QDate &mes, int dirSeq, int pesID)
{
    // Opens its own transaction only when the caller has none. The guard throws before the delete
    // is executed, so a person in use leaves the row in place.
    TransacaoPropria t(c);
    if (AdministradorUsadoQuestionario(c, empresa, mes, pesID))
        throw EQorError(QString::fromUtf8(kMsgAdministradorQuestionario));
    // The delete statement comes from the current descriptor. It is bound to the company, the
    // month and the row's sequence number, not to pesID.
    c.execute(SqlExclui(RegistroAdministradores()),
              {db::Param(QStringLiteral("entCodigo"), ftString, empresa), db::Param(QStringLiteral("seq"), dirSeq),
               db::Param(QStringLiteral("mrfMesAno"), ftDateTime, mes)});
    t.commit();
}

} // namespace qor::cadastro
