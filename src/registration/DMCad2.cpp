/*
 * Holds the datasets of the company registration pages, owned as child queries of this object. The
 * constructor builds every query. The Abre methods set each query's company or month parameters
 * and reopen it. Entity editing goes through EditaEntidade, GravaEntidade and CancelaEntidade
 * around tblEntidades. Geracao::Antiga selects Entidades without the newer columns. Flags,
 * Estatuto and NomeEstatuto therefore skip or return empty for those columns. FechaTudo cancels
 * pending edits and closes every query.
 */
#include "registration/DMCad2.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Estatuto.h"
#include "registration/Operacoes.h"
#include "registration/Pessoas.h"
#include "registration/Regioes.h"

#include <QFileInfo>

namespace qor::cadastro {

namespace {

// Columns the older window's row does without.
const QStringList &colunasSoAtuais()
{
    // Matched without regard to case against the table's columns when the older generation builds
    // its select list.
    static const QStringList l = {
        QStringLiteral("entAutDPVAT"), QStringLiteral("entAutMicro"), QStringLiteral("entArqEstSoc"),
        QStringLiteral("entNomeArqEstSoc"), QStringLiteral("entNumDirAdm"), QStringLiteral("entNumDirFisc"),
        QStringLiteral("entNumDirJul"), QStringLiteral("entemailresolucao24111"), QStringLiteral("PDEOPERDPVAT"),
        QStringLiteral("ENTOPERASSPE"), QStringLiteral("ENTOPERACOOPSING"), QStringLiteral("ENTOPERACOOPCENT"),
        QStringLiteral("ENTOPERACONFCENT")};
    return l;
}

// Parameters are matched by upper-cased name, so any of the spellings the queries use gets the
// value. Names not listed here are left untouched, which is why AbreContatos sets :tipo on its
// own.
void parametrosEmpresa(db::Query &q, const QString &empresa, const QDate &mes)
{
    for (const QString &n : q.paramNames()) {
        const QString u = n.toUpper();
        if (u == QLatin1String("ENTCODIGO") || u == QLatin1String("ENTIDADE"))
            SetaParametroADO(q, n, empresa, ftString);
        else if (u == QLatin1String("MRFMESANO") || u == QLatin1String("MESANO") || u == QLatin1String("MESREF")
                 || u == QLatin1String("MESANOREFERENCIA"))
            SetaParametroADO(q, n, mes, ftDateTime);
    }
}

// A null value reads as false. Boolean columns are taken as they are, and any other type counts as
// true when its integer value is non-zero.
bool verdadeiro(const db::Query &q, const char *campo)
{
    const QVariant v = q.value(QLatin1String(campo));
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toInt() != 0;
}

} // namespace

TdmCadastrais2::TdmCadastrais2(db::Connection &c, Geracao g, QObject *parent)
    : QObject(parent), m_con(c), m_geracao(g)
{
    // The object name differs by generation.
    setObjectName(g == Geracao::Atual ? QStringLiteral("dmCadastrais2") : QStringLiteral("dmCadastrais"));
    QString colunas = QStringLiteral("*");
    // The older generation lists the table's actual columns minus colunasSoAtuais. Its row then
    // lacks the newer fields, which is why later methods test fieldIndex or m_geracao before
    // reading them.
    if (g == Geracao::Antiga) {
        QStringList l;
        for (const db::ColumnInfo &ci : c.columns(QStringLiteral("Entidades"))) {
            bool fora = false;
            for (const QString &s : colunasSoAtuais())
                fora = fora || ci.name.compare(s, Qt::CaseInsensitive) == 0;
            if (!fora)
                l << ci.name;
        }
        colunas = l.join(QStringLiteral(", "));
    }
    tblEntidades = nova(QStringLiteral("tblEntidades"),
                        QStringLiteral("SELECT ") + colunas
                            + QStringLiteral(" FROM Entidades WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MRFMESANO"));
    // The update table and key fields let post write back the single row of the company and month.
    tblEntidades->setUpdateTable(QStringLiteral("Entidades"));
    tblEntidades->setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")});
    sqlAtvEconomica = nova(QStringLiteral("sqlAtvEconomica"),
                           QStringLiteral("SELECT aecCodigo, aecNome FROM AtividadesEconomicas ORDER BY aecCodigo"));
    sqlGrpEconomico = nova(QStringLiteral("sqlGrpEconomico"),
                           QStringLiteral("SELECT gecCodigo, gecNome FROM GruposEconomicos ORDER BY gecCodigo"));
    sqlTipoVinculacao = nova(QStringLiteral("sqlTipoVinculacao"),
                             QStringLiteral("SELECT vinCodigo, vinDescricao FROM TiposVinculacao ORDER BY vinSeq"));
    sqlUF = nova(QStringLiteral("sqlUF"),
                 QStringLiteral("SELECT ufSigla FROM UFs WHERE ufInicioVigencia <= :MesAnoReferencia AND "
                                "ufFimVigencia >= :MesAnoReferencia ORDER BY ufSigla"));
    qrycdspaises = nova(QStringLiteral("qrycdspaises"),
                        QStringLiteral("SELECT DISTINCT paisID, paisNome, paisOrdenacao, paisDDI FROM Paises ORDER BY paisOrdenacao"));
    sqlAtosNormativos = nova(QStringLiteral("sqlAtosNormativos"),
                             QStringLiteral("SELECT atnID, atnDescricao FROM atosNormativos ORDER BY atndescricao"));
    sqlPessoas = nova(QStringLiteral("sqlPessoas"),
                      QStringLiteral("SELECT pesID, pesRazaoSocial, pesCPFCGC FROM Pessoas WHERE entCodigo = :entCodigo "
                                     "AND mrfMesAno = :mrfMesAno AND pesNatureza = 'F' ORDER BY pesRazaoSocial"));
    sqlCargo = nova(QStringLiteral("sqlCargo"), QStringLiteral("SELECT * FROM cargos"));
    sqlEntidadesOpinCadastrais = nova(QStringLiteral("sqlEntidadesOpinCadastrais"),
                                      QStringLiteral("SELECT * FROM entidadesopincadastrais WHERE entcodigo = :entcodigo"));
    qryGrupoRamo = nova(QStringLiteral("qryGrupoRamo"),
                        QStringLiteral("SELECT graCodigo, graNome FROM GruposRamos ORDER BY graNome"));

    // Each selection list gets three queries from its ListaSelecao: the source listing, the insert
    // and the delete. They are stored through the reference members.
    auto lista = [this](const ListaSelecao &l, const QString &f, const QString &i, const QString &d, db::Query *&qf,
                        db::Query *&qi, db::Query *&qd) {
        qf = nova(f, l.fonte);
        qi = nova(i, l.insere);
        qd = nova(d, l.exclui);
    };
    lista(ListaRamos(), QStringLiteral("sqlRamosSeguros"), QStringLiteral("sqlInsereRamosSelecionados"),
          QStringLiteral("sqlDeletaRamo"), sqlRamosSeguros, sqlInsereRamosSelecionados, sqlDeletaRamo);
    lista(ListaGrupos(), QStringLiteral("sqlExibeGrupos"), QStringLiteral("sqlInsereGrupos"),
          QStringLiteral("sqlDeletaGrupos"), sqlExibeGrupos, sqlInsereGrupos, sqlDeletaGrupos);
    lista(ListaTiposCorretagem(), QStringLiteral("sqlExibeTipos"), QStringLiteral("sqlInsereTipos"),
          QStringLiteral("sqlDeletaTipos"), sqlExibeTipos, sqlInsereTipos, sqlDeletaTipos);
    lista(ListaResseguradoras(), QStringLiteral("sqlSourceResseguradoras"), QStringLiteral("sqlInsereResseguradoras"),
          QStringLiteral("sqlDeletaUm"), sqlSourceResseguradoras, sqlInsereResseguradoras, sqlDeletaUm);
    lista(ListaAreasGeograficas(), QStringLiteral("sqlExibeArea"), QStringLiteral("sqlInsereArea"),
          QStringLiteral("sqlDeletaArea"), sqlExibeArea, sqlInsereArea, sqlDeletaArea);

    sqlRegioes1 = nova(QStringLiteral("sqlRegioes1"),
                       QStringLiteral("SELECT * FROM regioes WHERE mrfmesano = :mrfmesano AND entcodigo = :entcodigo"));
    sqlRegioes1->setUpdateTable(QStringLiteral("regioes"));
    QrydadosOuvidor = nova(QStringLiteral("QrydadosOuvidor"),
                           QStringLiteral("SELECT * FROM OuvidoriaDPVAT WHERE ovdiniciovigencia <= :mrfmesano "
                                          "AND ovdfimVigencia >= :mrfmesano"));
    // These two get their SQL when opened, because the text depends on the market or contact type.
    sqlTiposContatos = nova(QStringLiteral("sqlTiposContatos"));
    sqlPessoasContatos = nova(QStringLiteral("sqlPessoasContatos"));
}

TdmCadastrais2::~TdmCadastrais2() = default;

// The query is a child of this object and is deleted with it. An empty sql leaves the text to be
// set before opening.
db::Query *TdmCadastrais2::nova(const QString &nome, const QString &sql)
{
    auto *q = new db::Query(&m_con, this);
    q->setObjectName(nome);
    if (!sql.isEmpty())
        q->setSql(sql);
    return q;
}

// Reference lists are closed and reopened on each call, so they reflect the current tables. sqlUF
// is the only one filtered, by the month's validity range.
void TdmCadastrais2::AbreListas(const QDate &mes)
{
    for (db::Query *q : {sqlAtvEconomica, sqlGrpEconomico, sqlTipoVinculacao, qrycdspaises, sqlAtosNormativos, sqlCargo,
                         qryGrupoRamo}) {
        q->close();
        q->open();
    }
    sqlUF->close();
    parametrosEmpresa(*sqlUF, QString(), mes);
    sqlUF->open();
}

// Pending edits are cancelled first, since closing the dataset discards them anyway. Returns false
// when the company has no row for the month.
bool TdmCadastrais2::AbreEntidade(const QString &empresa, const QDate &mes)
{
    CancelaEntidade();
    tblEntidades->close();
    parametrosEmpresa(*tblEntidades, empresa, mes);
    tblEntidades->open();
    return !tblEntidades->isEmpty();
}

bool TdmCadastrais2::entidadeEditando() const
{
    const auto s = tblEntidades->state();
    return s == db::DatasetState::Edit || s == db::DatasetState::Insert;
}

void TdmCadastrais2::EditaEntidade()
{
    if (tblEntidades->isActive() && !tblEntidades->isEmpty() && !entidadeEditando())
        tblEntidades->edit();
}

// A size failure throws before post, so the record stays in edit state with the user's values.
void TdmCadastrais2::GravaEntidade()
{
    if (!tblEntidades->isActive() || !entidadeEditando())
        return;
    const QString tam = VerificaTamanhos(*tblEntidades);
    if (!tam.isEmpty())
        throw EQorError(tam);
    tblEntidades->post();
}

void TdmCadastrais2::CancelaEntidade()
{
    if (tblEntidades->isActive() && entidadeEditando())
        tblEntidades->cancel();
}

void TdmCadastrais2::AbrePessoas(const QString &empresa, const QDate &mes)
{
    sqlPessoas->close();
    parametrosEmpresa(*sqlPessoas, empresa, mes);
    sqlPessoas->open();
}

// The query is always closed, but the older generation never reopens it. It is filtered only by
// company, so an empty date is passed.
void TdmCadastrais2::AbreOpin(const QString &empresa)
{
    sqlEntidadesOpinCadastrais->close();
    if (m_geracao == Geracao::Antiga)
        return;
    parametrosEmpresa(*sqlEntidadesOpinCadastrais, empresa, QDate());
    sqlEntidadesOpinCadastrais->open();
}

void TdmCadastrais2::CarregaRegioes(const QString &empresa, const QDate &mes)
{
    // The next id is read before the dataset is reopened.
    const int proximo = ProximoRgoID(m_con);
    if (sqlRegioes1->isActive() && (sqlRegioes1->state() == db::DatasetState::Edit || sqlRegioes1->state() == db::DatasetState::Insert))
        sqlRegioes1->cancel();
    sqlRegioes1->close();
    parametrosEmpresa(*sqlRegioes1, empresa, mes);
    sqlRegioes1->open();
    // An existing row is put straight into edit mode. Otherwise a new row is appended with the
    // next id, month and company, and stays in insert state until GravaRegioes posts it.
    if (!sqlRegioes1->isEmpty()) {
        sqlRegioes1->edit();
        return;
    }
    sqlRegioes1->append();
    sqlRegioes1->setValue(QStringLiteral("rgoid"), proximo);
    sqlRegioes1->setValue(QStringLiteral("mrfmesano"), mes);
    sqlRegioes1->setValue(QStringLiteral("entcodigo"), empresa);
}

// Does nothing unless the row is being edited or inserted. The process number is set just before
// the size check and post.
void TdmCadastrais2::GravaRegioes(const QString &numeroProcesso)
{
    if (!sqlRegioes1->isActive())
        return;
    const auto s = sqlRegioes1->state();
    if (s != db::DatasetState::Edit && s != db::DatasetState::Insert)
        return;
    sqlRegioes1->setValue(QStringLiteral("rgoNumProcesso"), numeroProcesso);
    const QString tam = VerificaTamanhos(*sqlRegioes1);
    if (!tam.isEmpty())
        throw EQorError(tam);
    sqlRegioes1->post();
}

void TdmCadastrais2::AbreDadosOuvidor(const QDate &mes)
{
    QrydadosOuvidor->close();
    parametrosEmpresa(*QrydadosOuvidor, QString(), mes);
    QrydadosOuvidor->open();
}

void TdmCadastrais2::AbreTiposContatos(const QDate &mes, int mercado)
{
    sqlTiposContatos->close();
    sqlTiposContatos->setSql(QStringLiteral("SELECT tpcID, tpcDescricao FROM TiposContatos WHERE tpcInicioVigencia <= :mrfmesano "
                                            "AND tpcFimVigencia >= :mrfmesano")
                             + (mercado == 5 ? QStringLiteral(" AND tpcid = 1") : QString())
                             + QStringLiteral(" UNION SELECT 0 AS tpcID, ' TODOS' AS tpcDescricao FROM CONSTS ORDER BY tpcID"));
    parametrosEmpresa(*sqlTiposContatos, QString(), mes);
    sqlTiposContatos->open();
}

void TdmCadastrais2::AbreContatos(const QString &empresa, const QDate &mes, int tipo)
{
    sqlPessoasContatos->close();
    sqlPessoasContatos->setSql(
        QStringLiteral("SELECT c.pesID, p.pesRazaoSocial, p.pesCPFCGC, c.tpcID, t.tpcDescricao, c.UFSigla, c.mrfmesano, "
                       "c.entcodigo FROM contatos c, pessoas p, tiposContatos t WHERE c.mrfmesano = p.mrfmesano AND "
                       "c.entcodigo = p.entcodigo AND t.tpcID = c.tpcID AND c.pesID = p.pesID AND p.pesNatureza = 'F' "
                       "AND c.entCodigo = :entcodigo AND c.mrfMesAno = :mrfmesano")
        + (tipo != 0 ? QStringLiteral(" AND t.tpcid = :tipo") : QString()) + QStringLiteral(" ORDER BY p.pesRazaoSocial"));
    parametrosEmpresa(*sqlPessoasContatos, empresa, mes);
    // Type 0 means all types, so no filter or :tipo parameter is added.
    if (tipo != 0)
        sqlPessoasContatos->setParam(QStringLiteral("tipo"), tipo, db::FieldType::Integer);
    sqlPessoasContatos->open();
}

// All flags stay false when there is no entity row. comFinsLucrativos is true whenever
// entFinsLucrativos is anything but "S", including empty. The last five flags are read only in the
// current generation, whose select includes those columns.
FlagsCadastro TdmCadastrais2::Flags() const
{
    FlagsCadastro f;
    if (!tblEntidades->isActive() || tblEntidades->isEmpty())
        return f;
    const db::Query &q = *tblEntidades;
    f.seguros = verdadeiro(q, "pdeOperSeguros");
    f.previdencia = verdadeiro(q, "pdeOperPrevidencia");
    f.previdenciaBloq = verdadeiro(q, "pdeOperPrevidenciaBloq");
    f.comFinsLucrativos = q.value(QStringLiteral("entFinsLucrativos")).toString() != QLatin1String("S");
    f.vida = verdadeiro(q, "pdeOperVida");
    f.pgbl = verdadeiro(q, "pdeOperPGBL");
    f.vgbl = verdadeiro(q, "pdeOperVGBL");
    if (m_geracao == Geracao::Atual) {
        f.dpvat = verdadeiro(q, "PDEOPERDPVAT");
        f.sspe = verdadeiro(q, "ENTOPERASSPE");
        f.coopSingular = verdadeiro(q, "ENTOPERACOOPSING");
        f.coopCentral = verdadeiro(q, "ENTOPERACOOPCENT");
        f.confederacao = verdadeiro(q, "ENTOPERACONFCENT");
    }
    return f;
}

// Each change is posted at once through grava, so a size failure in GravaEntidade throws out of
// this method. Only the shareholder rule sets the returned warning. Example: mercado 2, stored
// "S", no shareholders; the third rule writes "C" and an empty text is returned.
QString TdmCadastrais2::AplicaRegrasTipoSociedade(const SelecaoCadastro &sel)
{
    if (!tblEntidades->isActive() || tblEntidades->isEmpty())
        return QString();
    QString aviso;
    const QString tipo = QStringLiteral("entFinsLucrativos");
    auto grava = [this](const QString &campo, const QVariant &v) {
        EditaEntidade();
        tblEntidades->setValue(campo, v);
        GravaEntidade();
    };
    if (tblEntidades->value(tipo).toString() != QLatin1String("C") && ExistemAcionistasDiretos(m_con, sel.empresa, sel.mes)) {
        aviso = QStringLiteral("A opção de Tipo de Sociedade está sendo modificada para \"Com fins lucrativos\" porque "
                               "a entidade possui acionistas cadastrados neste mês.");
        grava(tipo, QStringLiteral("C"));
    }
    if (!sel.previdenciaBloqueada && verdadeiro(*tblEntidades, "pdeOperPrevidenciaBloq"))
        grava(QStringLiteral("pdeOperPrevidenciaBloq"), false);
    if (sel.mercado != 1 && sel.mercado != 5 && tblEntidades->value(tipo).toString() != QLatin1String("C"))
        grava(tipo, QStringLiteral("C"));
    if (sel.mercado == 5 && tblEntidades->value(tipo).toString() != QLatin1String("S"))
        grava(tipo, QStringLiteral("S"));
    return aviso;
}

QByteArray TdmCadastrais2::Estatuto() const
{
    // Empty when there is no row or the column is absent, as in the older generation.
    if (!tblEntidades->isActive() || tblEntidades->isEmpty() || tblEntidades->fieldIndex(QStringLiteral("entArqEstSoc")) < 0)
        return QByteArray();
    return tblEntidades->value(QStringLiteral("entArqEstSoc")).toByteArray();
}

QString TdmCadastrais2::NomeEstatuto() const
{
    if (!tblEntidades->isActive() || tblEntidades->isEmpty() || tblEntidades->fieldIndex(QStringLiteral("entNomeArqEstSoc")) < 0)
        return QString();
    return tblEntidades->value(QStringLiteral("entNomeArqEstSoc")).toString();
}

// The name is validated before EditaEntidade, so a rejected file leaves the record unchanged. The
// new content is not posted here; it waits for GravaEntidade.
void TdmCadastrais2::CarregaEstatuto(const QString &caminho)
{
    const QByteArray dados = LeArquivoEstatuto(caminho);
    const QString nome = QFileInfo(caminho).fileName();
    if (!NomeEstatutoValido(nome))
        throw EQorError(QStringLiteral("O nome do arquivo do estatuto social é inválido: \"%1\".").arg(nome));
    EditaEntidade();
    tblEntidades->setValue(QStringLiteral("entArqEstSoc"), dados);
    tblEntidades->setValue(QStringLiteral("entNomeArqEstSoc"), nome);
}

void TdmCadastrais2::FechaTudo()
{
    // Covers every child query, the selection list queries included, and cancels any pending edit
    // before closing.
    for (db::Query *q : findChildren<db::Query *>()) {
        if (q->isActive() && (q->state() == db::DatasetState::Edit || q->state() == db::DatasetState::Insert))
            q->cancel();
        q->close();
    }
}

} // namespace qor::cadastro
