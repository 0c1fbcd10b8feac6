/*
 * Checks AES in CBC mode and the SHA-256 hex digest against published vectors, the openssl command
 * line and Qt. The cipher takes its key from the call or, when that is null, from settings shared
 * by the whole process; the initialisation vector comes from those settings in either case. Tests
 * that use the cipher therefore run in a fixture that puts the built-in settings back. The digest
 * tests need no such state and compare 64 characters at a time.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringList>

#include <cstring>

#include <string>
#include <vector>

#include "ChildProgram.h"
#include "Hvcrypt.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Qt's fromHex skips characters that are not hex digits instead of failing, so a mistyped vector
// shows up as a wrong length or result.
Bytes FromHex(const std::string& hex) {
    QByteArray b = QByteArray::fromHex(QByteArray::fromStdString(hex));
    return Bytes(b.begin(), b.end());
}

// Qt writes lower-case digits, so the expected strings in the tests have to be lower case too.
std::string ToHex(const void* p, size_t n) {
    return QByteArray(static_cast<const char*>(p), static_cast<qsizetype>(n)).toHex().toStdString();
}

// The openssl options -K and -iv want hex, while the settings hold raw bytes in a string.
std::string HexOf(const std::string& text) { return ToHex(text.data(), text.size()); }

// Runs the openssl command line with `input` on standard input.
QByteArray OpenSsl(const QStringList& args, const QByteArray& input) {
    std::vector<std::string> list;
    for (const QString& a : args) list.push_back(a.toStdString());
    const hvtest::ChildResult r = hvtest::RunChild("openssl", list, input.toStdString());
    // An expectation, because gtest's ASSERT macros cannot be used in a function that returns a
    // value. A failed run is reported, and the caller still receives whatever output there was.
    EXPECT_EQ(r.ExitCode, 0) << r.Errors;
    return QByteArray::fromStdString(r.Output);
}

// Since 37 is odd, the byte values repeat only after 256 positions: 11, 48, 85 and so on, with i =
// 7 giving 270, stored as 14. Neighbouring blocks therefore differ, and swapped or repeated ones
// would be noticed.
Bytes Patterned(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 37 + 11);
    return b;
}

// Restores the built-in keys after a test that changed them.
class Crypto : public ::testing::Test {
protected:
    // gtest also runs this after a failed assertion. Without it the next test would compare the
    // library's leftover keys with the defaults of a new TCipherKeys.
    void TearDown() override { ASSERT_TRUE(SetCipherKeys(TCipherKeys{})); }
};

}  // namespace

TEST_F(Crypto, NistCbcVectorsWithTheVectorsAsSettings) {
    // NIST SP 800-38A F.2.1 and F.2.5: the initialisation vector 00..0F.
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    TCipherKeys keys;
    // The explicit length is needed because the first byte is zero; without it the string would
    // end there and be empty.
    keys.Key16 = std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
    // Key16 serves as the vector for the 16-byte key below and Iv32 for the 32-byte key, so both
    // get the same bytes.
    keys.Iv32 = keys.Key16;
    ASSERT_TRUE(SetCipherKeys(keys));

    Bytes out(64);
    const Bytes key128 = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    // The return value is the number of bytes written. Input that already fills whole blocks, 64
    // bytes here, gets no extra padding block.
    EXPECT_EQ(AesEncrypt(plain.data(), 64, out.data(), key128.data(), 16), 64);
    EXPECT_EQ(ToHex(out.data(), 64),
              "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
              "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");

    const Bytes key256 = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    EXPECT_EQ(AesEncrypt(plain.data(), 64, out.data(), key256.data(), 32), 64);
    EXPECT_EQ(ToHex(out.data(), 64),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    Bytes back(64);
    EXPECT_EQ(AesDecrypt(out.data(), 64, back.data(), key256.data(), 32), 64);
    EXPECT_EQ(back, plain);
}

TEST_F(Crypto, DefaultKeysAgreeWithTheOpensslCommandLine) {
    const TCipherKeys keys;
    const Bytes plain = Patterned(100);  // raised to 112 with zeros
    Bytes padded = plain;
    padded.resize(112, 0);
    // openssl runs with -nopad, which needs whole blocks, so it is given the text already filled
    // up with zeros: 100 bytes become 7 blocks of 16.
    QByteArray input(reinterpret_cast<const char*>(padded.data()), 112);

    Bytes out(112);
    // With a null key the length selects the built-in one. For 16 bytes Key16 is key and vector at
    // once, as the two options passed to openssl show.
    ASSERT_EQ(AesEncrypt(plain.data(), 100, out.data(), nullptr, 16), 112);
    QByteArray expected128 = OpenSsl({"enc", "-aes-128-cbc", "-nopad", "-K", QString::fromStdString(HexOf(keys.Key16)),
                                      "-iv", QString::fromStdString(HexOf(keys.Key16))},
                                     input);
    // This has to stop the test on failure, since the decryption below reads 112 bytes from this
    // buffer.
    ASSERT_EQ(expected128.size(), 112);
    EXPECT_EQ(ToHex(out.data(), 112), expected128.toHex().toStdString());

    ASSERT_EQ(AesEncrypt(plain.data(), 100, out.data(), nullptr, 32), 112);
    QByteArray expected256 = OpenSsl({"enc", "-aes-256-cbc", "-nopad", "-K", QString::fromStdString(HexOf(keys.Key32)),
                                      "-iv", QString::fromStdString(HexOf(keys.Iv32))},
                                     input);
    EXPECT_EQ(ToHex(out.data(), 112), expected256.toHex().toStdString());

    // And the other way: what the command line enciphers, we decipher.
    Bytes back(112);
    ASSERT_EQ(AesDecrypt(expected128.constData(), 112, back.data(), nullptr, 16), 112);
    EXPECT_EQ(back, padded);
}

TEST_F(Crypto, GivenKeyUsesTheVectorOfItsLength) {
    const Bytes key24 = Patterned(24);
    const Bytes plain = Patterned(32);
    const TCipherKeys keys;
    Bytes out(32);
    ASSERT_EQ(AesEncrypt(plain.data(), 32, out.data(), key24.data(), 24), 32);
    QByteArray expected =
        OpenSsl({"enc", "-aes-192-cbc", "-nopad", "-K", QString::fromStdString(ToHex(key24.data(), 24)), "-iv",
                 QString::fromStdString(HexOf(keys.Key16))},
                QByteArray(reinterpret_cast<const char*>(plain.data()), 32));
    EXPECT_EQ(ToHex(out.data(), 32), expected.toHex().toStdString());
}

TEST_F(Crypto, EdgeCasesOfLengthsAndKeys) {
    const Bytes plain = Patterned(20);
    Bytes padded = plain;
    padded.resize(32, 0);
    Bytes a(32), b(32);
    EXPECT_EQ(AesEncrypt(plain.data(), 20, a.data(), nullptr, 16), 32);
    EXPECT_EQ(AesEncrypt(padded.data(), 32, b.data(), nullptr, 16), 32);
    EXPECT_EQ(a, b);  // the 20 bytes and 12 zero bytes

    // The filler shows any write. Refused calls return 0 and leave the output alone: 20 bytes are
    // not whole blocks for decryption, and an empty or null input gives nothing to encipher.
    Bytes untouched(32, 0xEE);
    EXPECT_EQ(AesDecrypt(a.data(), 20, untouched.data(), nullptr, 16), 0);
    EXPECT_EQ(untouched, Bytes(32, 0xEE));
    EXPECT_EQ(AesEncrypt(plain.data(), 0, untouched.data(), nullptr, 16), 0);
    EXPECT_EQ(AesEncrypt(nullptr, 20, untouched.data(), nullptr, 16), 0);
    EXPECT_EQ(AesEncrypt(plain.data(), 20, untouched.data(), nullptr, 24), 0);  // no default 24-byte key
    EXPECT_EQ(untouched, Bytes(32, 0xEE));

    // A key length of 40 counts as 32, with the default 32-byte key.
    EXPECT_EQ(AesEncrypt(plain.data(), 20, a.data(), nullptr, 40), 32);
    EXPECT_EQ(AesEncrypt(plain.data(), 20, b.data(), nullptr, 32), 32);
    EXPECT_EQ(a, b);

    // Nothing is chained between calls; decrypting gives the zero-padded text.
    Bytes again(32), back(32);
    // The same input gives the same bytes again, so each call starts from the configured vector
    // and not from the last cipher block of the call before.
    EXPECT_EQ(AesEncrypt(plain.data(), 20, again.data(), nullptr, 32), 32);
    EXPECT_EQ(again, a);
    EXPECT_EQ(AesDecrypt(a.data(), 32, back.data(), nullptr, 32), 32);
    EXPECT_EQ(back, padded);
}

TEST_F(Crypto, KeysSettingRefusesWrongLengths) {
    TCipherKeys bad;
    // The other two fields keep their valid defaults, so the five-byte key alone causes the
    // refusal. The literals below also pin the built-in keys: changing one makes this test fail.
    bad.Key16 = "short";
    EXPECT_FALSE(SetCipherKeys(bad));
    EXPECT_EQ(GetCipherKeys().Key16, "f3a90c7e15bd6428");
    EXPECT_EQ(GetCipherKeys().Key32, "Jq5RvB8nLm2XsD7kPz4YcW9tGh3FeN6u");
    EXPECT_EQ(GetCipherKeys().Iv32, "Xe4TgM8sKd2VbR7j");
}

TEST(Sha256Hex, KnownVectorsAndTheCommandLine) {
    char out[65] = {};
    ASSERT_EQ(Sha256Hex("abc", 3, out), 0);
    EXPECT_EQ(std::string(out, 64), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    ASSERT_EQ(Sha256Hex(two.data(), static_cast<unsigned>(two.size()), out), 0);
    EXPECT_EQ(std::string(out, 64), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(out[64], '\0');  // no terminator written

    const Bytes data = Patterned(1000);
    ASSERT_EQ(Sha256Hex(data.data(), 1000, out), 0);
    // With -r openssl prints the digest first and the input's name after it, so the first 64
    // characters are the digest.
    QByteArray cli = OpenSsl({"dgst", "-sha256", "-r"}, QByteArray(reinterpret_cast<const char*>(data.data()), 1000));
    EXPECT_EQ(std::string(out, 64), cli.left(64).toStdString());
}

// The padding puts the 0x80 byte and the 64-bit length into the last block or
// into one more; the lengths around those edges and across blocks are where a
// digest goes wrong.
TEST(Sha256Hex, LengthsAroundTheBlockEdgesAgreeWithQt) {
    // 55 bytes plus the 0x80 byte and the 8 length bytes fill one block of 64 exactly; 56 need a
    // second. The same edge returns a block later at 119 and 120.
    for (size_t n : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 127u, 128u, 129u, 4097u}) {
        const Bytes data = Patterned(n);
        // There is no room for a terminator, so the digest must write exactly 64 characters.
        char out[64];
        ASSERT_EQ(Sha256Hex(data.data(), static_cast<unsigned>(n), out), 0) << n;
        const QByteArray expected = QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(data.data()),
                                                                            static_cast<qsizetype>(n)),
                                                             QCryptographicHash::Sha256)
                                        .toHex();
        EXPECT_EQ(std::string(out, 64), expected.toStdString()) << n;
    }
}

TEST(Sha256Hex, MillionTimesAOfTheStandardsTestSet) {
    // A million bytes are exactly 15625 blocks, so the padding fills a block of its own, and the
    // length of 8,000,000 bits needs three bytes.
    const std::string a(1000000, 'a');
    char out[64];
    ASSERT_EQ(Sha256Hex(a.data(), static_cast<unsigned>(a.size()), out), 0);
    EXPECT_EQ(std::string(out, 64), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256Hex, NothingToDigestWritesNothing) {
    char out[64];
    // The letter z is not a hex digit, so even one digit written by a refused call would show.
    std::memset(out, 'z', sizeof out);
    // An empty input is refused with -1 like a null pointer, although SHA-256 itself defines a
    // digest for it.
    EXPECT_EQ(Sha256Hex("abc", 0, out), -1);
    EXPECT_EQ(Sha256Hex(nullptr, 3, out), -1);
    EXPECT_EQ(Sha256Hex("abc", 3, nullptr), -1);
    EXPECT_EQ(std::string(out, 64), std::string(64, 'z'));
}
