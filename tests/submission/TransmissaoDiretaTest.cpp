// The direct transmission against a server written here, on the loopback:
// it grants a port, sends its key, decrypts the session key and the blocks,
// verifies the signature with the company's public key, and answers with a
// verdict, the receipts and each error type.

#include "submission/TransmissaoDireta.h"

#include <QBuffer>
#include <QTimer>
#include <QtTest/QTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::envio;

namespace {

// Built once and shared by every test, so the key the server sends is the one it decrypts with.
const ChaveRSA &chaveServidor()
{
    static const ChaveRSA k = GeraChaveRSA(QStringLiteral("123456789012345678901234567890123456789"),
                                           QStringLiteral("987654321098765432109876543210987654321"));
    return k;
}

// One listening port of the server; `aoReceber` answers each whole frame.
class Peer : public QObject {
public:
    // Called for each whole frame after it is added to `recebidas`.
    std::function<void(QTcpSocket *, const Mensagem &)> aoReceber;
    // Called once per accepted connection, after its read handler is connected.
    std::function<void(QTcpSocket *)> aoConectar;
    QList<Mensagem> recebidas;

    Peer()
    {
        srv.listen(QHostAddress::LocalHost, 0);
        connect(&srv, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = srv.nextPendingConnection()) {
                // One reader per connection, freed when the socket is destroyed, so a frame split
                // across reads is joined.
                auto *leitor = new LeitorMensagens;
                connect(s, &QObject::destroyed, this, [leitor] { delete leitor; });
                connect(s, &QTcpSocket::readyRead, this, [this, s, leitor] {
                    QByteArray b = s->readAll();
                    // Requests padded to a whole block end in zero bytes.
                    leitor->acrescenta(b);
                    Mensagem m;
                    for (;;) {
                        // Bytes are dropped while a copy of the reader throws at the front, so
                        // zero padding between frames is skipped; a partial frame does not throw
                        // and stops the skipping.
                        while (leitor->pendentes() > 0 && pendenteZero(leitor))
                            leitor->descarta(1);
                        if (!leitor->proxima(m))
                            break;
                        recebidas << m;
                        if (aoReceber)
                            aoReceber(s, m);
                    }
                });
                if (aoConectar)
                    aoConectar(s);
            }
        });
    }
    int porta() const { return srv.serverPort(); }
    void fecha() { srv.close(); }

private:
    // Tries the next frame on a copy so the real reader keeps its bytes; any exception counts as a
    // byte to discard.
    static bool pendenteZero(LeitorMensagens *l)
    {
        Mensagem m;
        LeitorMensagens copia = *l;
        try {
            copia.proxima(m);
            return false;
        } catch (...) {
            return true;
        }
    }
    QTcpServer srv;
};

// Short waits for every phase, so the timeout cases end within the test.
TemposTransmissao temposCurtos()
{
    TemposTransmissao t;
    t.conexao = 3000;
    t.veredito = 2000;
    t.recibo = 1000;
    t.rodadasRecibo = 2;
    t.pausaConsulta = 10;
    t.esperaConsulta = 2000;
    t.lista = 2000;
    return t;
}

// Frame holding the key's modulus when the type is msgModulo and its exponent otherwise.
QByteArray chave(const ChaveRSA &k, quint8 tipo) { return MontaMensagem(tipo, (tipo == msgModulo ? k.n : k.e).toLatin1()); }

// The port request answered with the port, the key split over two writes.
void concedePorta(Peer &controle, int portaDados)
{
    // Only the identification is answered; the modulus frame is cut after 9 bytes and flushed, so
    // the client must join a frame across two reads.
    controle.aoReceber = [portaDados](QTcpSocket *s, const Mensagem &m) {
        if (m.tipo != msgIdentificacao)
            return;
        s->write(MontaMensagem(msgPorta, Inteiro32(quint32(portaDados))) + chave(chaveServidor(), msgModulo).left(9));
        s->flush();
        s->write(chave(chaveServidor(), msgModulo).mid(9) + chave(chaveServidor(), msgExpoente));
    };
}

// The data port: decrypts and checks everything, then answers `veredito`.
struct ServidorDados {
    Peer peer;
    // What the data side decrypted or received: session key, reassembled file, signature and
    // information record, kept for comparison with what the client prepared.
    QByteArray sessao, arquivo, assinatura, info;
    bool assinaturaConfere = false;
    int veredito = msgDadosCorretos;
    QStringList pedidos;

    ServidorDados()
    {
        peer.aoReceber = [this](QTcpSocket *s, const Mensagem &m) {
            switch (m.tipo) {
            case msgChaveSessao:
                sessao = DecriptografaRSA(m.dados, false, chaveServidor());
                // The cipher is keyed by the SHA-1 of the decrypted session key.
                rc2 = std::make_unique<Rc2Cfb8>(Sha1(sessao), 1024);
                break;
            case msgInformacao: info = m.dados; break;
            case msgDados:
                arquivo += rc2->decifra(m.dados);
                if (!m.dados.isEmpty())
                    primeiros.append(arquivo[arquivo.size() - m.dados.size()]);
                break;
            case msgAssinatura:
                // The signature is decrypted with the key derived for company 01001.
                assinatura = DecriptografaRSA(m.dados, true, GerachaveOperadora(QStringLiteral("01001")));
                assinaturaConfere = assinatura == primeiros;
                // Success carries the queue value 77, which the client reports through fila();
                // other verdicts carry no data.
                s->write(MontaMensagem(quint8(veredito), veredito == msgDadosCorretos ? Inteiro32(77) : QByteArray()));
                break;
            // Requests are logged as 13 and 20 so tests can tell whether the receipt request and
            // its confirmation arrived.
            case msgPedeProtocolo: pedidos << QStringLiteral("13"); s->write(MontaMensagem(msgProtocolo, "PT-0001")); break;
            case msgConfirmaProtocolo: pedidos << QStringLiteral("20"); break;
            default: break;
            }
        };
    }
    std::unique_ptr<Rc2Cfb8> rc2;
    QByteArray primeiros;
};

class TransmissaoTest : public ::testing::Test {
protected:
    // Each fixture test installs the default key derivation and removes it in TearDown.
    void SetUp() override { DefineDerivacao(std::make_shared<DerivacaoChavePadrao>(QLatin1Char('Z'))); }
    void TearDown() override { DefineDerivacao(nullptr); }
};

} // namespace

TEST(QuadrosTest, FramesAreReadByLengthAcrossReadsAndBoundedAndTheRecordsHaveTheirLayout)
{
    const QByteArray f = MontaMensagem(msgPorta, Inteiro32(5001));
    // The frame is 10 bytes; its last four carry 5001, 0x1389, in little-endian order, after a
    // four-byte length of 4.
    EXPECT_EQ(f.toHex(), QByteArray("aa030400000089130000"));

    LeitorMensagens l;
    Mensagem m;
    const QByteArray dois = f + MontaMensagem(msgProtocolo, "ABC");
    // The frames are fed one byte at a time; before 10 bytes have arrived no frame is complete, so
    // proxima returns false.
    for (char c : dois.left(12)) {
        l.acrescenta(QByteArray(1, c));
        if (l.pendentes() < 10) {
            EXPECT_FALSE(l.proxima(m));
        }
    }
    ASSERT_TRUE(l.proxima(m));
    EXPECT_EQ(m.tipo, msgPorta);
    EXPECT_EQ(LeInteiro32(m.dados), 5001u);
    // The two bytes of the second frame that have arrived are held until the rest comes.
    EXPECT_FALSE(l.proxima(m));
    l.acrescenta(dois.mid(12));
    ASSERT_TRUE(l.proxima(m));
    EXPECT_EQ(m.dados, QByteArray("ABC"));

    LeitorMensagens lixo;
    // Bytes that cannot start a frame throw instead of waiting for more data.
    lixo.acrescenta("GET / HTTP/1.1\r\n");
    EXPECT_THROW(lixo.proxima(m), ErroTransmissao);
    LeitorMensagens enorme;
    // A declared length of 0xfffffff0 throws at once rather than waiting for that many bytes.
    enorme.acrescenta(QByteArray("\xaa\x11", 2) + Inteiro32(0xfffffff0u));
    EXPECT_THROW(enorme.proxima(m), ErroTransmissao);

    // The identification is 13 bytes beginning with the company code, and LeIdentificacao reads
    // the month back.
    const QByteArray id = Identificacao(QStringLiteral("ABCDE"), QDate(2013, 3, 1));
    EXPECT_EQ(id.size(), 13);
    EXPECT_EQ(id.left(5), QByteArray("ABCDE"));
    QString e;
    QDate d;
    ASSERT_TRUE(LeIdentificacao(id, &e, &d));
    EXPECT_EQ(d, QDate(2013, 3, 1));

    IdentificacaoMaquina maq{QStringLiteral("PC"), QStringLiteral("ANA"), QString()};
    const QByteArray info = InformacaoTransmissao(maq, QStringLiteral("5"), QStringLiteral("01,03,"), 4096);
    EXPECT_EQ(info, Inteiro32(2) + "PC" + Inteiro32(3) + "ANA" + Inteiro32(15) + "000.000.000.000" + Inteiro32(1) + "5"
                        + Inteiro32(5) + "01,03" + Inteiro32(4096));
    // With no modules, the modules field is still sent with a length of 1.
    EXPECT_TRUE(InformacaoTransmissao(maq, QStringLiteral("0"), QString(), 1).contains(Inteiro32(1) + "0" + Inteiro32(1)));
}

TEST(QuadrosTest, ListsAndErrorLines)
{
    // In these lines state 0 shows Aceita with the processing receipt as <não gerado>, a state
    // that is not a number has no text, the third line's P becomes <aguardando>, and its fifth
    // field gives id 12.
    const QList<LinhaTransmissao> t = LeTransmissoes(LeLista(MontaLista(
        {QStringLiteral("01/02/2024 10:00;T1;P12;0;10;4"), QStringLiteral("02/02/2024 10:00;T2;;x;11;9"),
         QStringLiteral("03/02/2024 10:00;T3;P;2;12;1")})));
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].protocoloProcessamento, QStringLiteral("<não gerado>"));
    EXPECT_EQ(t[0].estadoTexto(), QStringLiteral("Aceita"));
    EXPECT_EQ(t[1].estadoTexto(), QString());
    EXPECT_EQ(t[2].protocoloProcessamento, QStringLiteral("<aguardando>"));
    EXPECT_EQ(t[2].id, 12);
    // The eighth field selects the wording: 1 gives the comparison with both fields and values, 2
    // the quadro message, and 7 drops the line; each starts with the rule code from the last
    // field.
    EXPECT_EQ(FormataErros({QStringLiteral("Q10;Campo A;5;Q11;6;Campo B;;1;R100"), QStringLiteral("Q12;;;;;;Faltou;2;R200"),
                            QStringLiteral("Q13;;;;;;Ignorada;7;R300")}),
              (QStringList{QStringLiteral("R100 - Campo A do quadro Q10 (valor 5) deveria ser igual a Campo B do quadro Q11 (valor 6)"),
                           QStringLiteral("R200 - quadro Q12: Faltou")}));
}

TEST(QuadrosTest, DataBlocksAndSignature)
{
    // Blocks are 2048 bytes with a final shorter one; a size that is an exact multiple still ends
    // with an empty block, an empty file gives one empty block, and the signature has one byte per
    // non-empty block.
    const struct { int tamanho; QList<int> blocos; int assinatura; } casos[] = {
        {4096, {2048, 2048, 0}, 2}, {1, {1}, 1}, {0, {0}, 0}, {5000, {2048, 2048, 904}, 3}};
    for (const auto &k : casos) {
        QByteArray dados(k.tamanho, 'x');
        // Every byte of block k is 'a'+k, so the signature of 5000 bytes reads abc, the first byte
        // of each block.
        for (int i = 0; i < k.tamanho; ++i)
            dados[i] = char(i / 2048 + 'a');
        QBuffer b(&dados);
        b.open(QIODevice::ReadOnly);
        const DadosCifrados d = PreparaDados(b, ChaveSessao());
        QList<int> tamanhos;
        for (const QByteArray &x : d.blocos)
            tamanhos << int(x.size());
        EXPECT_EQ(tamanhos, k.blocos) << k.tamanho;
        EXPECT_EQ(d.assinatura.size(), k.assinatura) << k.tamanho;
        EXPECT_EQ(d.tamanho, quint32(k.tamanho));
        if (k.tamanho == 5000) {
            EXPECT_EQ(d.assinatura, QByteArray("abc"));
        }
    }
}

TEST_F(TransmissaoTest, WholeTransmissionReachesTheServerDecryptedAndSignedAndTheReceiptsComeBack)
{
    ServidorDados dados;
    Peer controle;
    concedePorta(controle, dados.peer.porta());

    QStringList memo;
    QList<int> tempos;
    ObservadorTransmissao obs;
    obs.linha = [&](const QString &t) { memo << t; };
    obs.tempoPrevisto = [&](int s) { tempos << s; };
    ClienteTransmissao cli(QStringLiteral("127.0.0.1"), controle.porta(), QStringLiteral("ZORPA"), obs, temposCurtos());

    // The port request opens the control connection with an opening frame, then sends the
    // identification of company and month.
    cli.QueryPort(QStringLiteral("01001"), QDate(2024, 1, 1));
    EXPECT_EQ(cli.portaConcedida(), dados.peer.porta());
    EXPECT_EQ(cli.chaveServidor().n, chaveServidor().n);
    ASSERT_GE(controle.recebidas.size(), 2);
    EXPECT_EQ(controle.recebidas[0].tipo, msgAbertura);
    EXPECT_EQ(controle.recebidas[1].dados, Identificacao(QStringLiteral("01001"), QDate(2024, 1, 1)));

    // A 5000-byte pattern that spans three blocks, the last of 904 bytes.
    QByteArray arquivo(5000, '\0');
    for (int i = 0; i < arquivo.size(); ++i)
        arquivo[i] = char((i * 31) ^ (i >> 3));
    QBuffer b(&arquivo);
    b.open(QIODevice::ReadOnly);
    const QByteArray sessao = ChaveSessao();
    const DadosCifrados d = PreparaDados(b, sessao);
    const QByteArray info = InformacaoTransmissao({QStringLiteral("PC"), QStringLiteral("ANA"), QStringLiteral("10.0.0.1")},
                                                  QStringLiteral("0"), QString(), d.tamanho);
    // The returned receipt is the server's PT-0001, and the queue value 77 from the success
    // verdict is kept for the polling below.
    const QString protocolo = cli.SendData(d, sessao, GerachaveOperadora(QStringLiteral("01001")), info);
    EXPECT_EQ(protocolo, QStringLiteral("PT-0001"));
    EXPECT_EQ(cli.fila(), 77u);
    EXPECT_EQ(dados.sessao, sessao);
    EXPECT_EQ(dados.arquivo, arquivo);
    EXPECT_TRUE(dados.assinaturaConfere);
    EXPECT_EQ(dados.info, info);
    // The acknowledgement of the receipt goes out as the client closes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dados.pedidos.contains(QStringLiteral("20")); }, 3000));
    QList<int> tipos;
    for (const Mensagem &m : dados.peer.recebidas)
        tipos << m.tipo;
    // Nine frames in order, ending with the receipt request and its confirmation, logged as 13 and
    // 20.
    EXPECT_EQ(tipos, (QList<int>{6, 7, 9, 9, 9, 10, 8, 13, 20}));
    EXPECT_TRUE(memo.contains(QStringLiteral("Server: Dados corretos")));
    EXPECT_TRUE(memo.contains(QStringLiteral("Client: 2054 bytes enviados")));

    // Polling: first "not ready, 30 seconds", then the processing receipt.
    int pedidos = 0;
    // The poll carries the queue value from the verdict; the first answer asks to wait 30, which
    // reaches tempoPrevisto, and the second gives the receipt.
    controle.aoReceber = [&](QTcpSocket *s, const Mensagem &m) {
        if (m.tipo != msgPedeProtocolo)
            return;
        EXPECT_EQ(LeInteiro32(m.dados), 77u);
        s->write(++pedidos == 1 ? MontaMensagem(msgAguarde, Inteiro32(30)) : MontaMensagem(msgProtocolo, "PP-0002"));
    };
    const ResultadoConsulta r = cli.AguardaProtocolo(77);
    EXPECT_EQ(r.protocolo, QStringLiteral("PP-0002"));
    EXPECT_EQ(tempos, QList<int>{30});
    EXPECT_EQ(pedidos, 2);
}

TEST_F(TransmissaoTest, EveryRefusalOfThePortRequestIsAClearMessage)
{
    struct Caso {
        const char *nome;
        std::function<void(QTcpSocket *)> responde;
        const char *mensagem;
    };
    // Each case answers the identification differently; the client must throw ErroTransmissao
    // whose message starts with the expected text.
    const Caso casos[] = {
        {"month refused", [](QTcpSocket *s) { s->write(MontaMensagem(msgMesNaoAutorizado)); },
         "O mês de referência a ser transmitido não está autorizado. Entre em contato com a ZORPA"},
        {"company refused", [](QTcpSocket *s) { s->write(MontaMensagem(msgEntidadeNaoAutorizada)); },
         "A entidade atual não se encontra autorizada para a transmissão. Entre em contato com a ZORPA"},
        {"port without key, then closed", [](QTcpSocket *s) { s->write(MontaMensagem(msgPorta, Inteiro32(1))); s->flush(); s->disconnectFromHost(); },
         "Erro na comunicação com o servidor"},
        {"unknown type", [](QTcpSocket *s) { s->write(MontaMensagem(42)); }, "Erro na comunicação com o servidor"},
        {"garbage", [](QTcpSocket *s) { s->write("<html>erro</html>"); }, "Erro na comunicação com o servidor: resposta inválida."},
        {"huge length", [](QTcpSocket *s) { s->write(QByteArray("\xaa\x03", 2) + Inteiro32(0x7fffffff)); },
         "Erro na comunicação com o servidor: mensagem de tamanho inválido."},
        {"truncated frame then closed", [](QTcpSocket *s) { s->write(MontaMensagem(msgPorta, Inteiro32(1)).left(7)); s->flush(); s->disconnectFromHost(); },
         "Erro na comunicação com o servidor: a conexão foi encerrada pelo servidor."},
        {"silence", [](QTcpSocket *) {}, "O servidor não está respondendo no tempo esperado."},
    };
    for (const Caso &k : casos) {
        // A fresh control server per case, so no reader state carries over.
        Peer controle;
        controle.aoReceber = [&](QTcpSocket *s, const Mensagem &m) {
            if (m.tipo == msgIdentificacao)
                k.responde(s);
        };
        TemposTransmissao t = temposCurtos();
        // A 500 connection wait makes the silent case time out quickly.
        t.conexao = 500;
        ClienteTransmissao cli(QStringLiteral("127.0.0.1"), controle.porta(), QStringLiteral("ZORPA"), {}, t);
        try {
            cli.QueryPort(QStringLiteral("01001"), QDate(2024, 1, 1));
            ADD_FAILURE() << k.nome << ": no error";
        } catch (const ErroTransmissao &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(k.mensagem))) << k.nome << ": " << e.message().toStdString();
        }
    }
}

TEST_F(TransmissaoTest, NoFreePortAsksAndRetriesOrStops)
{
    // When no port is free the observer is asked once: yes sends the identification again, no
    // stops with TransmissaoInterrompida after a single request.
    for (bool sim : {true, false}) {
        ServidorDados dados;
        Peer controle;
        int pedidos = 0;
        controle.aoReceber = [&](QTcpSocket *s, const Mensagem &m) {
            if (m.tipo != msgIdentificacao)
                return;
            if (++pedidos == 1)
                s->write(MontaMensagem(msgSemPortas));
            else
                s->write(MontaMensagem(msgPorta, Inteiro32(quint32(dados.peer.porta()))) + chave(chaveServidor(), msgModulo)
                         + chave(chaveServidor(), msgExpoente));
        };
        int perguntas = 0;
        ObservadorTransmissao obs;
        obs.tentarNovamente = [&] { ++perguntas; return sim; };
        ClienteTransmissao cli(QStringLiteral("127.0.0.1"), controle.porta(), QStringLiteral("ZORPA"), obs, temposCurtos());
        if (sim) {
            cli.QueryPort(QStringLiteral("01001"), QDate(2024, 1, 1));
            EXPECT_EQ(pedidos, 2);
        } else {
            EXPECT_THROW(cli.QueryPort(QStringLiteral("01001"), QDate(2024, 1, 1)), TransmissaoInterrompida);
            EXPECT_EQ(pedidos, 1);
        }
        EXPECT_EQ(perguntas, 1);
    }
}

TEST_F(TransmissaoTest, VerdictOtherThanSuccessIsAFailure)
{
    const struct { int tipo; const char *mensagem; } casos[] = {
        {msgDadosComErro, "Dados recebidos com erro pelo servidor"},
        {msgDadosComErro2, "Dados recebidos com erro pelo servidor"},
        {msgErroImportacao, "Erro na importação dos dados pelo servidor"},
        {msgErroProcessamento, "Erro na comunicação com o servidor"},
        {55, "Erro na comunicação com o servidor"},
    };
    for (const auto &k : casos) {
        ServidorDados dados;
        dados.veredito = k.tipo;
        Peer controle;
        concedePorta(controle, dados.peer.porta());
        ClienteTransmissao cli(QStringLiteral("127.0.0.1"), controle.porta(), QStringLiteral("ZORPA"), {}, temposCurtos());
        cli.QueryPort(QStringLiteral("01001"), QDate(2024, 1, 1));
        QByteArray arq("conteudo");
        QBuffer b(&arq);
        b.open(QIODevice::ReadOnly);
        const QByteArray sessao = ChaveSessao();
        try {
            cli.SendData(PreparaDados(b, sessao), sessao, GerachaveOperadora(QStringLiteral("01001")), QByteArray());
            ADD_FAILURE() << k.tipo << ": accepted";
        } catch (const ErroTransmissao &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(k.mensagem))) << k.tipo << ": " << e.message().toStdString();
        }
        // A rejected verdict ends the send before any receipt request or confirmation.
        EXPECT_TRUE(dados.pedidos.isEmpty()) << k.tipo;
    }
}

TEST_F(TransmissaoTest, ClosedPortPollingOutcomesListAndErrors)
{
    // Nobody listens: the connection error names the destination.
    quint16 livre;
    {
        // The server closes at the end of the block, leaving a port that was free a moment ago.
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        livre = s.serverPort();
    }
    ClienteTransmissao fechado(QStringLiteral("127.0.0.1"), livre, QStringLiteral("ZORPA"), {}, temposCurtos());
    try {
        fechado.QueryPort(QStringLiteral("01001"), QDate(2024, 1, 1));
        ADD_FAILURE() << "connected to a closed port";
    } catch (const ErroTransmissao &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro ao conectar com o servidor da ZORPA. "))) << e.message().toStdString();
    }

    Peer controle;
    controle.aoReceber = [](QTcpSocket *s, const Mensagem &m) {
        if (m.tipo == msgPedeProtocolo)
            s->write(MontaMensagem(msgErroProcessamento));
        else if (m.tipo == msgPedeLista)
            s->write(MontaMensagem(msgLista, MontaLista({QStringLiteral("01/02/2024 10:00;T1;P12345;3;10;4")})));
        else if (m.tipo == msgPedeErros) {
            // The error request carries the company code ended by a zero byte, then the
            // transmission id 10.
            EXPECT_EQ(m.dados, QByteArray("01001\0", 6) + Inteiro32(10));
            s->write(MontaMensagem(msgErros, MontaLista({QStringLiteral("Q12;;;;;;Faltou;2;R200")})));
        }
    };
    ClienteTransmissao cli(QStringLiteral("127.0.0.1"), controle.porta(), QStringLiteral("ZORPA"), {}, temposCurtos());
    // An msgErroProcessamento answer to the poll ends it with erroProcessamento set.
    EXPECT_TRUE(cli.AguardaProtocolo(5).erroProcessamento);
    const auto lista = cli.Lista(QStringLiteral("01001"), QDate(2024, 1, 1));
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].protocoloProcessamento, QStringLiteral("P12345"));
    EXPECT_EQ(cli.Erros(QStringLiteral("01001"), 10), QStringList{QStringLiteral("R200 - quadro Q12: Faltou")});

    // "Sair" during the pause between polls ends it as cancelled.
    Peer mudo;
    TemposTransmissao t = temposCurtos();
    t.pausaConsulta = 5000;
    ClienteTransmissao paciente(QStringLiteral("127.0.0.1"), mudo.porta(), QStringLiteral("ZORPA"), {}, t);
    QTimer::singleShot(100, [&] { paciente.cancela(); });
    const ResultadoConsulta r = paciente.AguardaProtocolo(5);
    EXPECT_TRUE(r.cancelado);
    EXPECT_TRUE(r.protocolo.isEmpty());

    bool ok = false;
    Peer teste;
    teste.aoReceber = [](QTcpSocket *s, const Mensagem &m) {
        if (m.tipo == msgIdentificacao)
            s->write(MontaMensagem(msgMesNaoAutorizado));
    };
    ClienteTransmissao testa(QStringLiteral("127.0.0.1"), teste.porta(), QStringLiteral("ZORPA"), {}, temposCurtos());
    // Testa reports the connection as established once the server answers the identification, even
    // with a month refusal, and sets ok.
    EXPECT_EQ(testa.Testa(QStringLiteral("01001"), &ok), QStringLiteral("Conexão estabelecida com a ZORPA com sucesso"));
    EXPECT_TRUE(ok);
}
