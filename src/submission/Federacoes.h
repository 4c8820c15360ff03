#pragma once
// The voluntary forwarding of the load file to the two federations through
// their SOAP services (document style, UTF-8): ServiceWSFSoap of FENAPREVI
// (paged upload, then the load's description) and ITransferService of CNseg
// (the whole file in one call). Both go through ClienteHttp, so the service's
// certificate is verified and an error status is an error.

#include "submission/ClienteHttp.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace qor::envio {

// One element of an answer.
struct NoXml {
    QString nome;     // local name
    QString texto;
    QList<NoXml> filhos;
    const NoXml *filho(const QString &nome) const;
};

class ClienteSoap {
public:
    // `acao`: the SOAPAction of an operation is acao + operation name.
    ClienteSoap(const QString &endereco, const QString &espacoNomes, const QString &acao, ClienteHttp &http);

    struct Parametro {
        QString nome;
        QString xml;   // already escaped content (text, or child elements)
    };
    // Calls the operation and returns its "<operation>Result" element.
    // A SOAP fault raises qor::Exception with its text.
    NoXml chama(const QString &operacao, const QList<Parametro> &parametros);

    static QString escapa(const QString &t);
    static QString base64(const QByteArray &b) { return QString::fromLatin1(b.toBase64()); }
    static QString booleano(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

private:
    QString m_endereco, m_ns, m_acao;
    ClienteHttp &m_http;
};

// The FENAPREVI load description: every field of the service's record, in
// its order; what is not set stays at its empty value.
struct CargaInfo {
    QString EntCodigoQOR;
    QString LcUserName, LcComputarName, LcLocalIP;
    QString sMrfmesano;     // dd/mm/yyyy
    QString sLcDataCarga;   // dd/mm/yyyy hh:nn:ss
    int LcEstado = 1;
    bool LcPriorizada = false;
    int FcTipoArquivo = 1;
    QString FcModulos = QStringLiteral("1");
    QString FcEstadoCarga = QStringLiteral("1");
    int EvtSeq = 10;
    QString xml() const;
};

struct CargaResultado {
    QString ProtocoloTransmissao;
    bool Erro = false;
    QString StatusCarga;
    int NumeroCarga = 0;
    QString Mensagem;
    QString MensagemErro;
};

class ServiceWSFSoap {
public:
    ServiceWSFSoap(const QString &endereco, const QString &espacoNomes, ClienteHttp &http);
    bool TestaConexao();
    qint64 ConsultaLimiteArrayBytesArquivo();
    bool ConfiguraTotalPaginas(int paginas);
    bool EnviaArquivoCargaPaginado(const QByteArray &pacote, int pagina);
    CargaResultado EnviaCargaQOR(const CargaInfo &dadosCarga);

private:
    ClienteSoap m_soap;
};

class ITransferService {
public:
    ITransferService(const QString &endereco, const QString &espacoNomes, ClienteHttp &http);
    bool TestaConexao();
    bool SendInformation(const QByteArray &ccArquivo, const QString &ccTipoArquivo, const QString &ccVersaoCompilacao,
                         const QString &ccVersaoExecutavel, const QString &ccVersaoTabelasFixas, const QString &ccUserName,
                         const QString &ccComputerName, const QString &ccLocalIP, const QString &entCodigoQor,
                         const QString &mrfAnoMes);

private:
    ClienteSoap m_soap;
};

// What the flows need and tell.
struct DadosFederacao {
    QString empresa;
    QDate mes;
    QString arquivo;              // the archive just generated
    QString tipoArquivo = QStringLiteral("0");
    QString versaoTabelasFixas;
    QString usuario, computador, ip;
    QDateTime agora;
};
struct ObservadorFederacao {
    std::function<void(int fase, int maximo)> fase;   // a phase starts, with its bar's maximum
    std::function<void(int fase, int valor)> barra;   // the phase's bar moves
    std::function<void(int ms)> espera;               // the service's fixed pauses
};
struct ResultadoFederacao {
    bool ok = false;
    QString mensagem;      // the protocol page's main text
    QString complemento;   // its second text (FENAPREVI errors)
};

ResultadoFederacao ProcessaCNseg(ITransferService &s, const DadosFederacao &d, const ObservadorFederacao &obs = {});
ResultadoFederacao ProcessaFenaprevi(ServiceWSFSoap &s, const DadosFederacao &d, const ObservadorFederacao &obs = {});

} // namespace qor::envio
