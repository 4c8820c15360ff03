/*
 * Registers and checks for the smaller registration screens: microinsurance correspondent and
 * insurance representative contracts, recharge control rows and corporate act processes. Each
 * register is a DescritorRegistro built once on first use. The Verifica functions return the first
 * failing field, and ExcluiAtoSocietario is the one writer, inside its own or the caller's
 * transaction. The act process list opens on a query supplied by the caller, with its own insert
 * and update statements, and is filtered by company alone.
 */
#include "registration/CadastrosMenores.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Cadastro.h"
#include "registration/Pessoas.h"

namespace qor::cadastro {

const QList<ServicoMicrosseguro> &ServicosMicrosseguro()
{
    // The order here sets the order of the service columns in the microinsurance register. The
    // list query names these columns separately, so a new service has to be added in both places.
    static const QList<ServicoMicrosseguro> l = {
        {"cmsOfertaPromocao", "Oferta e promoção de planos de microsseguro, inclusive por meios remotos, em nome  da sociedade "
                              "seguradora ou entidade"},
        {"cmsRecepcaoProposta", "Recepção de propostas de planos de microsseguro, em nome da sociedade seguradora ou entidade"},
        {"cmsColetaFornecimento", "Coleta e fornecimento à sociedade seguradora ou entidade dos dados cadastrais e de documentação "
                                  "de segurados, participantes e proponentes"},
        {"cmsRecolhimentoPremio", "Recolhimento de prêmios de microsseguro, em nome da sociedade seguradora ou entidade"},
        {"cmsRecebAvisoSinistro", "Recebimento de avisos de sinistros, em nome da sociedade seguradora ou entidade"},
        {"cmsPagIndeniz", "Pagamento de indenização ou capital segurado ou benefício, em nome da sociedade seguradora ou entidade"},
        {"cmsAssistenciaSegurado", "Assistência aos segurados ou participantes e seus beneficiários, inclusive por meios remotos, "
                                   "em nome da sociedade seguradora ou entidade"},
        {"cmsApoioLogaAdm", "Apoio logístico e administrativo à sociedade seguradora ou entidade, visando à manutenção dos "
                            "contratos de microsseguro"},
        {"cmsOutrosServicos", "Outros serviços de controle, inclusive controle e processamento de dados das operações pactuadas "
                              "em nome da sociedade seguradora ou entidade"},
    };
    return l;
}

const DescritorRegistro &RegistroContratos(TipoContrato tipo)
{
    // Both descriptors are built on the first call, whichever type is asked for. Any type other
    // than Microsseguro gets the representative register.
    static const DescritorRegistro micro = [] {
        DescritorRegistro d;
        d.tabela = QStringLiteral("CorrespMicrosseguro");
        d.colSeq = QStringLiteral("cmsID");
        d.primeiro = 0;
        d.colunas = {QStringLiteral("pesID"), QStringLiteral("cmsNumeroContrato")};
        for (const ServicoMicrosseguro &s : ServicosMicrosseguro())
            d.colunas << QLatin1String(s.coluna);
        // An inner join with Pessoas on company, month and person, so a contract whose person is
        // absent in that month is not listed.
        d.sqlLista = QStringLiteral(
            "SELECT CM.entCodigo, CM.mrfMesAno, CM.cmsID, CM.cmsNumeroContrato, CM.cmsOfertaPromocao, CM.cmsRecepcaoProposta, "
            "CM.cmsColetaFornecimento, CM.cmsRecolhimentoPremio, CM.cmsRecebAvisoSinistro, CM.cmsPagIndeniz, "
            "CM.cmsAssistenciaSegurado, CM.cmsApoioLogaAdm, CM.cmsOutrosServicos, CM.pesID, PE.pesCPFCGC, PE.PESRAZAOSOCIAL "
            "FROM CorrespMicrosseguro CM, Pessoas PE WHERE CM.entCodigo = :entCodigo AND CM.entCodigo = PE.entCodigo "
            "AND CM.pesID = PE.pesID AND CM.mrfMesAno = PE.mrfMesAno AND CM.mrfMesAno = :mrfMesAno "
            "ORDER BY CM.entCodigo, CM.mrfMesAno, PE.PESRAZAOSOCIAL, CM.cmsNumeroContrato");
        return d;
    }();
    static const DescritorRegistro rep = [] {
        DescritorRegistro d;
        d.tabela = QStringLiteral("RepresentanteSeguros");
        d.colSeq = QStringLiteral("crsID");
        d.primeiro = 0;
        d.colunas = {QStringLiteral("pesID"), QStringLiteral("crsNumeroContrato")};
        d.sqlLista = QStringLiteral(
            "SELECT RS.entCodigo, RS.mrfMesAno, RS.crsID, RS.crsNumeroContrato, RS.pesID, PE.pesCPFCGC, PE.PESRAZAOSOCIAL "
            "FROM RepresentanteSeguros RS, Pessoas PE WHERE RS.entCodigo = :entCodigo AND RS.entCodigo = PE.entCodigo "
            "AND RS.pesID = PE.pesID AND RS.mrfMesAno = PE.mrfMesAno AND RS.mrfMesAno = :mrfMesAno "
            "ORDER BY RS.entCodigo, RS.mrfMesAno, PE.PESRAZAOSOCIAL, RS.crsNumeroContrato");
        return d;
    }();
    return tipo == TipoContrato::Microsseguro ? micro : rep;
}

QList<ItemLista> PessoasJuridicas(db::Connection &c, const QString &empresa, const QDate &mes)
{
    QList<ItemLista> l;
    // Legal persons of the month; the extra field carries the CNPJ that VerificaContrato is later
    // given.
    const db::Rows r = c.select(QStringLiteral("SELECT pesID, pesRazaoSocial, pesCPFCGC FROM Pessoas WHERE entCodigo = :e "
                                               "AND mrfMesAno = :m AND UCase(pesNatureza) = 'J' ORDER BY pesRazaoSocial"),
                                {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes)});
    for (const auto &x : r.rows)
        l.append(ItemLista{x.value(0), x.value(1).toString(), x.value(2).toString()});
    return l;
}

ErroCampo VerificaContrato(db::Connection &c, TipoContrato tipo, const QString &empresa, const QDate &mes,
                           const QVariantMap &linha, const QString &cnpj, bool inserindo, const QString &numeroAnterior)
{
    const bool micro = tipo == TipoContrato::Microsseguro;
    const QString colNumero = micro ? QStringLiteral("cmsNumeroContrato") : QStringLiteral("crsNumeroContrato");
    // Checks run in order: the person, its CNPJ, the contract number, then the duplicate test. The
    // first failure is returned with the column to focus.
    if (vazio(valorDe(linha, QStringLiteral("pesID"))))
        return {QStringLiteral("O campo Razão Social deve ser preenchido."), QStringLiteral("pesID")};
    // The CNPJ is the caller's text for the chosen person; a text of blanks alone counts as
    // missing.
    if (cnpj.trimmed().isEmpty())
        return {micro ? QStringLiteral("Cadastre um CNPJ para cadastrar essa empresa como uma Correspondente de Microsseguro.")
                      : QStringLiteral("Cadastre um CNPJ para cadastrar essa empresa como uma Representante de Seguros."),
                QStringLiteral("pesID")};
    const QString numero = valorDe(linha, colNumero).toString();
    if (numero.trimmed().isEmpty())
        return {QStringLiteral("O campo Número do Contrato deve ser preenchido."), colNumero};
    // Editing a row without changing its number skips the count, so the row does not clash with
    // itself. Inserting, or changing the number, counts rows with the same company, month, person
    // and number. For example, one existing contract with that number gives 1, and the row is
    // refused.
    if (inserindo || numero != numeroAnterior) {
        // arg places the table and the number column into %1 and %2, in that order; the values
        // themselves stay bound parameters.
        const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :e AND mrfMesAno = :m AND pesID = :p "
                                              "AND %2 = :n")
                                   .arg(RegistroContratos(tipo).tabela, colNumero),
                               {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
                                db::Param(QStringLiteral("p"), db::FieldType::Integer, valorDe(linha, QStringLiteral("pesID")).toInt()),
                                db::Param(QStringLiteral("n"), ftString, numero)})
                          .toInt();
        if (n > 0)
            return {QStringLiteral("Essa empresa já possui esse Número de Contrato cadastrado."), colNumero};
    }
    return {};
}

const DescritorRegistro &RegistroControleRecarga()
{
    static const DescritorRegistro d = [] {
        DescritorRegistro r;
        r.tabela = QStringLiteral("controlerecarga");
        r.colSeq = QStringLiteral("controlerecargaid");
        r.primeiro = 1;
        r.colunas = {QStringLiteral("identificacaoRecarga")};
        r.sqlLista = QStringLiteral("SELECT c.* FROM controlerecarga c WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                    "ORDER BY controlerecargaid");
        return r;
    }();
    return d;
}

ErroCampo VerificaControleRecarga(const QVariantMap &linha)
{
    if (vazio(valorDe(linha, QStringLiteral("identificacaoRecarga"))))
        return {QStringLiteral("Informe uma identificação"), QStringLiteral("identificacaoRecarga")};
    return {};
}

QString SqlListaAtosSocietarios()
{
    return QStringLiteral("SELECT AtoSP.*, AtoS.atodescricao FROM AtoSocietarioProcesso AtoSP INNER JOIN AtoSocietario AtoS "
                          "ON AtoSP.atoid = AtoS.atoid WHERE AtoSP.entCodigo = :entCodigo ORDER BY AtoSP.ATSID");
}

void AbreListaAtosSocietarios(db::Query &q, const QString &empresa)
{
    // The query is closed first so its update table, keys and statements can be set before it
    // reopens.
    q.close();
    q.setUpdateTable(QStringLiteral("AtoSocietarioProcesso"));
    q.setKeyFields({QStringLiteral("ATSID")});
    q.setInsertSql(QStringLiteral("INSERT INTO AtoSocietarioProcesso (ATSID, entCodigo, ATOID, ATSNUMPROCESSO, ATSDATAPROCESSO) "
                                  "VALUES (:ATSID, :entCodigo, :ATOID, :ATSNUMPROCESSO, :ATSDATAPROCESSO)"));
    // The update finds the row by its previous ATSID and does not change ATSID itself.
    q.setUpdateSql(QStringLiteral("UPDATE AtoSocietarioProcesso SET ATOID = :ATOID, ATSNUMPROCESSO = :ATSNUMPROCESSO, "
                                  "ATSDATAPROCESSO = :ATSDATAPROCESSO WHERE ATSID = :OLD_ATSID"));
    q.setSql(SqlListaAtosSocietarios());
    // Only the company is bound, so the list holds that company's processes of every month.
    SetaParametroADO(q, QStringLiteral("entCodigo"), empresa, ftString);
    q.open();
}

QList<ItemLista> AtosSocietarios(db::Connection &c)
{
    QList<ItemLista> l;
    // Sorted by description; the extra field is left empty.
    for (const auto &x : c.select(QStringLiteral("SELECT atoid, atodescricao FROM AtoSocietario ORDER BY atodescricao")).rows)
        l.append(ItemLista{x.value(0), x.value(1).toString(), QString()});
    return l;
}

int ProximoAtoSocietario(db::Connection &c)
{
    // MAX runs over the whole table, across every company. An empty table (NULL max) gives 1, and
    // a max of 7 gives 8.
    const QVariant m = c.scalar(QStringLiteral("SELECT MAX(ATSID) FROM AtoSocietarioProcesso"));
    return vazio(m) ? 1 : m.toInt() + 1;
}

ErroCampo VerificaAtoSocietario(const QVariantMap &linha)
{
    // The act, the process number and the date are tested in that order.
    if (vazio(valorDe(linha, QStringLiteral("ATOID"))))
        return {QStringLiteral("O campo \"Ato Societário\" não foi preenchido."), QStringLiteral("ATOID")};
    if (vazio(valorDe(linha, QStringLiteral("ATSNUMPROCESSO"))))
        return {QStringLiteral("O campo \"Número do processo\" não foi preenchido."), QStringLiteral("ATSNUMPROCESSO")};
    if (vazio(valorDe(linha, QStringLiteral("ATSDATAPROCESSO"))))
        return {QStringLiteral("O campo \"Data do processo\" não foi preenchido."), QStringLiteral("ATSDATAPROCESSO")};
    return {};
}

void ExcluiAtoSocietario(db::Connection &c, const QString &empresa, int atsID)
{
    TransacaoPropria t(c);
    // The delete also matches the company, so an id that belongs to another company deletes
    // nothing.
    c.execute(QStringLiteral("DELETE FROM AtoSocietarioProcesso WHERE entCodigo = :e AND ATSID = :id"),
              {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("id"), db::FieldType::Integer, atsID)});
    t.commit();
}

} // namespace qor::cadastro
