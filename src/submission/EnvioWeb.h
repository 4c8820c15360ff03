#pragma once
// The regulator's web application: the multipart upload of the load file
// (or of a statistical file), the two receipt queries and the version check.
// The requests carry the headers in the order and the bytes the server's
// pages read; text goes in Latin-1, the code page those pages expect.

#include "submission/ClienteHttp.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qor::db {
class Connection;
}

namespace qor::envio {

// 27 hyphens and the digits 1 to 9.
QByteArray BoundaryEnvio();

struct CamposEnvio {
    QString entcodigo;
    QString mrfmesano;         // dd/mm/yyyy
    QString datacarga;         // yyyy-mm-dd hh:nn:ss
    QString estado = QStringLiteral("1");
    QString tipoarquivo = QStringLiteral("0");
    QString versaocompilacao = QStringLiteral("422");
    QString versaotabelfixas;
    QString username;          // upper-cased
    QString computername;      // upper-cased
    QString localIp;
};

// The fields of one upload of the company's month.
CamposEnvio PreparaCampos(const QString &empresa, const QDate &mes, const QDateTime &dataCarga, const QString &tipoArquivo,
                          const QString &versaoTabelasFixas, const QString &usuario, const QString &computador,
                          const QString &ip);

// The upload body: one part per field in order, then the file part FILE1
// ("application/QOR", or "application/TXT" for a statistical file) with the
// file's bytes unchanged, then the closing boundary with no line end.
QByteArray MontaCorpoMultipart(const CamposEnvio &c, const QString &caminhoArquivo, const QByteArray &conteudo,
                               bool estatistico);

// CNTVERSAOTABELASFIXAS of CONSTS as text.
QString VersaoTabelasFixas(db::Connection &c);

// The file type (TpaID, as text) of a statistical quadro's file, and of the
// error files; empty when the catalogue has none.
QString TipoArquivoQuadro(db::Connection &c, int quaid);
QString TipoArquivoErros(db::Connection &c);

// The months the result query offers ("mm/yyyy"), from January 2010 on.
QStringList MesesConsultaWeb(db::Connection &c);

// What the window does with an upload's answer: whether it is the end of
// the upload, or (statistical uploads) the receipts must be queried.
struct JulgamentoResposta {
    bool consultaRecibos = false;
};
JulgamentoResposta JulgaResposta(const QString &resposta, bool estatistico);

class ClienteZorpaWeb {
public:
    // `base`: scheme and host of the web application.
    ClienteZorpaWeb(const QString &base, ClienteHttp &http);

    QUrl url(const QString &pagina) const;

    // Posts the upload; the server's page as text.
    QString EnviaRequisicao(const CamposEnvio &c, const QString &caminhoArquivo, bool estatistico);
    // The statistical receipt query between two load dates.
    QString ConsultaEnvios(const QString &empresa, const QString &dataIni, const QString &dataFim);
    // The processing result of a month (referencia yyyy-mm-01).
    QString ConsultaResultado(const QString &empresa, const QString &referencia);
    // The version check; true when the server's answer says "TRUE".
    bool ValidaVersaoWeb(const QString &versaoTabelasFixas);

private:
    CabecalhosHttp cabecalhosFormulario(const QByteArray &tipo) const;
    QString m_base;
    ClienteHttp &m_http;
};

} // namespace qor::envio
