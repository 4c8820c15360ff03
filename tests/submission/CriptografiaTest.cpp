// The ciphers of the direct transmission against the standards' vectors,
// and the RSA block transform both ways.

#include "framework/Global.h"
#include "submission/Criptografia.h"

#include <gtest/gtest.h>

using namespace qor::envio;

namespace {
// Turns a hex literal into raw bytes so the vectors below can be written as text.
QByteArray hex(const char *h) { return QByteArray::fromHex(h); }
} // namespace

TEST(Rc2Test, Rfc2268Vectors)
{
    // Each case is a key, an effective key length in bits, one plaintext block and its expected
    // ciphertext. Key length and effective bits vary independently, for example a 1-byte key at 64
    // bits or a 33-byte key at 129 bits.
    const struct { const char *chave; int bits; const char *claro; const char *cifrado; } casos[] = {
        {"0000000000000000", 63, "0000000000000000", "ebb773f993278eff"},
        {"ffffffffffffffff", 64, "ffffffffffffffff", "278b27e42e2f0d49"},
        {"3000000000000000", 64, "1000000000000001", "30649edf9be7d2c2"},
        {"88", 64, "0000000000000000", "61a8a244adacccf0"},
        {"88bca90e90875a", 64, "0000000000000000", "6ccf4308974c267f"},
        {"88bca90e90875a7f0f79c384627bafb2", 64, "0000000000000000", "1a807d272bbe5db1"},
        {"88bca90e90875a7f0f79c384627bafb2", 128, "0000000000000000", "2269552ab0f85ca6"},
        {"88bca90e90875a7f0f79c384627bafb216f80a6f85920584c42fceb0be255daf1e", 129, "0000000000000000", "5b78d3a43dfff1f1"},
    };
    for (const auto &k : casos)
        EXPECT_EQ(Rc2Cfb8::blocoEcb(hex(k.chave), k.bits, hex(k.claro)).toHex(), QByteArray(k.cifrado)) << k.chave << "/" << k.bits;
}

TEST(Rc2Test, FeedbackStreamIsOneAcrossPiecesAndStartsFromTheEncryptedZeroBlock)
{
    const QByteArray chave = Sha1("chave de sessao");
    QByteArray claro;
    // The 5000 bytes are i*7 truncated to char, so the pattern wraps every 256 values.
    for (int i = 0; i < 5000; ++i)
        claro.append(char(i * 7));
    Rc2Cfb8 inteiro(chave, 1024);
    const QByteArray c = inteiro.cifra(claro);
    Rc2Cfb8 pedacos(chave, 1024);
    // The pieces are 2048, 2048 and 904 bytes (5000 − 4096). Their joined output must equal the
    // one-shot cipher, so the feedback state must carry over between calls on one object.
    QByteArray emPedacos = pedacos.cifra(claro.left(2048));
    emPedacos += pedacos.cifra(claro.mid(2048, 2048));
    emPedacos += pedacos.cifra(claro.mid(4096));
    EXPECT_EQ(emPedacos, c);
    // Decryption uses a fresh object with the same key and bit count, so it starts from the same
    // initial state as encryption.
    Rc2Cfb8 volta(chave, 1024);
    EXPECT_EQ(volta.decifra(c), claro);

    // The first cipher byte is the first byte of E(E(0)) xor the plain byte.
    const QByteArray iv = Rc2Cfb8::blocoEcb(chave, 1024, QByteArray(8, '\0'));
    const QByteArray s = Rc2Cfb8::blocoEcb(chave, 1024, iv);
    EXPECT_EQ(uchar(c[0]), uchar(s[0] ^ claro[0]));
}

TEST(Sha1Test, Fips180Vectors)
{
    // The first two cases are the short three-letter and 56-byte two-block messages. The third
    // hashes one million 'a' bytes, which exercises many compression rounds.
    EXPECT_EQ(Sha1("abc").toHex(), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(Sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq").toHex(),
              QByteArray("84983e441c3bd26ebaae4aa1f95129e5e54670f1"));
    EXPECT_EQ(Sha1(QByteArray(1000000, 'a')).toHex(), QByteArray("34aa973cd4c4daa4f61eeb2bdbad27316534016f"));
}

TEST(RsaTest, KeyFromSeedsAndBlockTransformRoundTrip)
{
    // The same seeds must give the public exponent 65537 and, on a second call, the same private
    // exponent, so key generation is deterministic.
    const ChaveRSA k = GeraChaveRSA(QStringLiteral("1000000000000000000000"), QStringLiteral("2000000000000000000000"));
    EXPECT_EQ(k.e, QStringLiteral("65537"));
    EXPECT_EQ(GeraChaveRSA(QStringLiteral("1000000000000000000000"), QStringLiteral("2000000000000000000000")).d, k.d);

    // Small textbook key: p = 61, q = 53 from seeds 60 and 52.
    const ChaveRSA pequena = GeraChaveRSA(QStringLiteral("60"), QStringLiteral("52"));
    // 61 × 53 = 3233.
    EXPECT_EQ(pequena.n, QStringLiteral("3233"));

    QByteArray sessao;
    for (int i = 0; i < 64; ++i)
        sessao.append(char(255 - i));
    // Messages with leading zero bytes, a single zero byte and an empty message must round-trip
    // with their length intact. Both flag pairings are tried, and the ciphertext must differ from
    // the input even when the input is empty.
    for (const QByteArray &m : {sessao, QByteArray("\x00\x00\x01", 3), QByteArray(1, '\0'), QByteArray()}) {
        const QByteArray c = CriptografaRSA(m, true, k);
        EXPECT_NE(c, m);
        EXPECT_EQ(DecriptografaRSA(c, false, k), m);
        const QByteArray s = CriptografaRSA(m, false, k);
        EXPECT_EQ(DecriptografaRSA(s, true, k), m);
    }
    EXPECT_EQ(DecriptografaRSA(CriptografaRSA("assinatura", false, pequena), true, pequena), QByteArray("assinatura"));
    // A key holding "abc" in a numeric field must raise qor::Exception, not produce output.
    EXPECT_THROW(CriptografaRSA("x", true, ChaveRSA{QStringLiteral("abc"), QStringLiteral("3"), {}}), qor::Exception);
}

TEST(RsaTest, CompanyKeyDerivationIsReplaceableAndSessionKeysDiffer)
{
    // The derivation is a global setting, and every GerachaveOperadora call below uses whichever
    // one was last installed.
    DefineDerivacao(std::make_shared<DerivacaoChavePadrao>(QLatin1Char('Z')));
    const ChaveRSA a = GerachaveOperadora(QStringLiteral("01001"));
    // The same company code must give the same modulus, and a different code a different one.
    EXPECT_EQ(GerachaveOperadora(QStringLiteral("01001")).n, a.n);
    EXPECT_NE(GerachaveOperadora(QStringLiteral("01002")).n, a.n);
    // Each seed from the default derivation is 64 characters long.
    const auto s = Derivacao().sementes(QStringLiteral("01001"));
    EXPECT_EQ(s.first.size(), 64);
    EXPECT_EQ(s.second.size(), 64);

    struct Fixa : DerivacaoChave {
        // Fixed seeds give the small key, so the company key's modulus becomes 61 × 53 = 3233
        // whatever the code is.
        std::pair<QString, QString> sementes(const QString &) const override { return {QStringLiteral("60"), QStringLiteral("52")}; }
    };
    DefineDerivacao(std::make_shared<Fixa>());
    EXPECT_EQ(GerachaveOperadora(QStringLiteral("01001")).n, QStringLiteral("3233"));
    // The global derivation is replaced with nullptr before the test ends, so the local Fixa
    // instance is not left in place.
    DefineDerivacao(nullptr);

    // Each session key is 64 bytes long, and two calls in a row must not return the same key.
    const QByteArray k1 = ChaveSessao(), k2 = ChaveSessao();
    EXPECT_EQ(k1.size(), 64);
    EXPECT_NE(k1, k2);
}
