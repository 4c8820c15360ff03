/*
 * Keeps the SQL for result justifications, questionnaire answers and the fields behind a rule's
 * operands, with small functions around each. The three ERROS statements share one key built by
 * chaveResultado, with origin fixed at 1. A justification is read by sequence or by pivot and
 * written inside a transaction. The organogram state comes from two questionnaire answers and the
 * files they name. DecideEnvio turns validation results into going on, asking, or refusing.
 */
#include "validation/DadosJanelaValidacao.h"

#include "framework/Global.h"
#include "platform/Connection.h"
#include "platform/DbTypes.h"
#include "platform/Query.h"
#include "validation/ProcessaValidacao.h"

#include <QFile>
#include <QFileInfo>

namespace qor::validation {

namespace {

const QString kSqlJustificativaSeq = QStringLiteral(
    "SELECT ERRJUSTIFICATIVA FROM ERROS WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND "
    "REGID = :REGID AND ERRORIGEM = :ERRORIGEM AND ERRSEQ = :ERRSEQ");
const QString kSqlJustificativaPivot = QStringLiteral(
    "SELECT ERRJUSTIFICATIVA FROM ERROS WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND "
    "REGID = :REGID AND ERRORIGEM = :ERRORIGEM AND ERRPIVOT = :ERRPIVOT");
const QString kSqlGravaJustificativa = QStringLiteral(
    "UPDATE ERROS SET ERRJUSTIFICATIVA = :ERRJUSTIFICATIVA WHERE ENTCODIGO = :ENTCODIGO AND "
    "MRFMESANO = :MRFMESANO AND REGID = :REGID AND ERRORIGEM = :ERRORIGEM AND ERRSEQ = :ERRSEQ");
const QString kSqlRespostas = QStringLiteral(
    "Select * from Respostas Where qstid = 17 and entcodigo = :cod and mrfmesano = :mes and tqtid = :tqt");
const QString kSqlCampos = QStringLiteral(
    "SELECT Q.QUAID, Q.QUANUM, Q.QUANOME, Q.QUASUBNOME, R.REGID, R.RGCPOSEXP, R.RGCREF, R.RGCSQLOP, "
    "(SELECT CMPTITULO FROM BIB_DEFCAMPOS B WHERE R.CMPID = B.CMPID) AS CMPTITULO "
    "FROM REGRASDETALHES R LEFT JOIN QUADROS Q ON (R.QUAID = Q.QUAID) "
    "WHERE R.REGID = :REGID AND R.RGCPOSEXP = :RGCPOSEXP");

// The key shared by the three ERROS statements: company, month, rule, and origin always 1.
db::ParamList chaveResultado(const QString &empresa, const QDate &mes, int regId)
{
    return {{QStringLiteral("ENTCODIGO"), empresa},
            {QStringLiteral("MRFMESANO"), qor::ftDateTime, mes},
            {QStringLiteral("REGID"), regId},
            {QStringLiteral("ERRORIGEM"), 1}};
}

} // namespace

QString LeJustificativa(db::Connection &c, const QString &empresa, const QDate &mes, int regId, int sequencia)
{
    db::ParamList p = chaveResultado(empresa, mes, regId);
    p.append({QStringLiteral("ERRSEQ"), sequencia});
    // The scalar value is returned as text, whatever the column's stored type.
    return c.scalar(kSqlJustificativaSeq, p).toString();
}

QString LeJustificativaPorPivot(db::Connection &c, const QString &empresa, const QDate &mes, int regId,
                                const QVariant &pivot)
{
    db::ParamList p = chaveResultado(empresa, mes, regId);
    p.append({QStringLiteral("ERRPIVOT"), qor::ftString, pivot});
    return c.scalar(kSqlJustificativaPivot, p).toString();
}

void GravaJustificativa(db::Connection &c, const QString &empresa, const QDate &mes, int regId, int sequencia,
                        const QString &texto)
{
    // The text comes first and then the key and ERRSEQ; the parameters are matched by name in the
    // UPDATE.
    db::ParamList p{{QStringLiteral("ERRJUSTIFICATIVA"), qor::ftMemo, texto}};
    p.append(chaveResultado(empresa, mes, regId));
    p.append({QStringLiteral("ERRSEQ"), sequencia});
    // If execute throws, commit is never reached and the transaction is dropped without
    // committing.
    db::Transaction t(c);
    c.execute(kSqlGravaJustificativa, p);
    t.commit();
}

QVariant VersaoTabelasFixas(db::Connection &c)
{
    return c.scalar(QStringLiteral("SELECT CNTVERSAOTABELASFIXAS FROM CONSTS"));
}

bool ExigeOrganogramas(int mercado, const QDate &mes)
{
    // True only for market 2 in an August before August 2005: 2004-08-01 is true, 2005-08-01 is
    // false, 2004-07-01 is false.
    return mercado == 2 && mes < QDate(2005, 8, 1) && mes.month() == 8;
}

int SituacaoOrganogramas(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // For one answer, gives `ausente` when there is no row, the name is empty or no such file
    // exists. It gives `grande` above 104000 bytes, and 0 otherwise.
    auto estado = [&](int tqtid, int ausente, int grande) {
        db::Query q(&c);
        q.setSql(kSqlRespostas);
        q.setParam(QStringLiteral("cod"), empresa, ftString);
        q.setParam(QStringLiteral("mes"), mes, ftDateTime);
        q.setParam(QStringLiteral("tqt"), tqtid, ftInteger);
        q.open();
        const QString nome = q.isEmpty() ? QString() : q.value(QStringLiteral("resvalor")).toString();
        if (nome.isEmpty() || !QFileInfo::exists(nome))
            return ausente;
        QFile f(nome);
        // A file that exists but cannot be opened raises an error instead of counting as missing.
        if (!f.open(QIODevice::ReadOnly))
            throw EQorError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(nome, f.errorString()));
        return f.size() > 104000 ? grande : 0;
    };
    // The values are separate bits, so the sum names both files. For example, company missing (1)
    // plus holding too large (8) gives 9.
    return estado(32, 1, 2) + estado(56, 4, 8);
}

QString MensagemOrganogramas(int situacao)
{
    switch (situacao) {
    case 0: return QString();
    case 1: return QStringLiteral("Organograma empresa não anexado!");
    case 2: return QStringLiteral("Arquivo Organograma empresa maior que 100Kb não podendo ser anexado!");
    case 4: return QStringLiteral("Organograma holding não anexado!");
    case 5: return QStringLiteral("Organogramas empresa e holding não anexados!");
    case 6:
        return QStringLiteral("Arquivo Organograma empresa maior que 100Kb não podendo ser anexado e Organograma "
                              "holding não anexado!");
    case 8: return QStringLiteral("Arquivo Organograma holding maior que 100Kb não podendo ser anexado!");
    case 9:
        return QStringLiteral("Organograma empresa não encontrado e Organograma holding maior que 100Kb não podendo "
                              "ser anexado!");
    // This case covers 10 (both files too large) and any value not handled above.
    default:
        return QStringLiteral("Arquivo Organograma empresa e Arquivo Organograma holding maiores que 100Kb não serão "
                              "anexados!");
    }
}

QString AcaoEnvio(bool paraTransmissao)
{
    return paraTransmissao ? QStringLiteral("transmitir os dados") : QStringLiteral("gerar o disco");
}

DecisaoEnvio DecideEnvio(const ResultadosValidacao &r, bool paraTransmissao)
{
    // Entries in either the with-operand or the without-operand list count.
    const bool erros = !r.ErrosComOperandos.empty() || !r.ErrosSemOperandos.empty();
    const bool alertas = !r.AlertasComOperandos.empty() || !r.AlertasSemOperandos.empty();
    const QString acao = AcaoEnvio(paraTransmissao);
    DecisaoEnvio d;
    if (erros) {
        const QString oQue = alertas ? QStringLiteral("Existem erros e alertas de validação")
                                     : QStringLiteral("Existem erros de validação");
        // An invalid date refuses only when there are errors. With alerts alone, the user is still
        // asked.
        if (r.DataInvalida) {
            const QString recusa =
                paraTransmissao ? QStringLiteral("transmissão dos dados.") : QStringLiteral("geração do disco.");
            d.tipo = DecisaoEnvio::Tipo::Recusa;
            d.texto = oQue + QStringLiteral(" que impedem a ") + recusa;
        } else {
            d.tipo = DecisaoEnvio::Tipo::Pergunta;
            d.texto = oQue + QStringLiteral(". Deseja ") + acao + QStringLiteral(" assim mesmo?");
        }
    } else if (alertas) {
        d.tipo = DecisaoEnvio::Tipo::Pergunta;
        d.texto = QStringLiteral("Existem alertas na validação. Deseja ") + acao + QStringLiteral(" assim mesmo?");
    }
    // With no errors and no alerts, the decision stays Prossegue with empty text.
    return d;
}

QList<CampoOperando> CamposDoOperando(TdmProcessaValidacao &dm, db::Connection &c, const TInfoRegra &entrada,
                                      int posicao, TParametros &parametros)
{
    db::Query q(&c);
    q.setSql(kSqlCampos);
    q.setParam(QStringLiteral("REGID"), entrada.RegId, ftInteger);
    q.setParam(QStringLiteral("RGCPOSEXP"), posicao, ftInteger);
    q.open();

    QList<CampoOperando> campos;
    // One CampoOperando per REGRASDETALHES row at that position, in the order the unordered query
    // returns them.
    for (q.first(); !q.eof(); q.next()) {
        CampoOperando d;
        const QString num = q.value(QStringLiteral("QUANUM")).toString();
        // The first character is dropped: "Q12" gives "12". A detail row whose quadro is absent
        // from the LEFT JOIN leaves QUANUM empty and shows "------".
        d.quadro = num.isEmpty() ? QStringLiteral("------") : num.mid(1);
        d.nomeQuadro = q.value(QStringLiteral("QUANOME")).toString();
        const QString sub = q.value(QStringLiteral("QUASUBNOME")).toString();
        if (!sub.isEmpty())
            d.nomeQuadro += QLatin1Char('/') + sub;
        d.nomeCampo = q.value(QStringLiteral("CMPTITULO")).toString();
        // A non-zero RGCREF marks the field as taken from the previous period.
        if (q.value(QStringLiteral("RGCREF")).toInt() != 0)
            d.nomeCampo += QStringLiteral(" - ") + QStringLiteral("Anterior");
        // Each field's value comes from its own RGCSQLOP, run for the rule's failing row and
        // formatted to the rule's precision.
        const QVariant v = dm.CalculaValorOperando(q.value(QStringLiteral("RGCSQLOP")).toString(), entrada, parametros);
        d.valor = FormataValorOperando(v, entrada.Precisao);
        campos.append(d);
    }
    return campos;
}

} // namespace qor::validation
