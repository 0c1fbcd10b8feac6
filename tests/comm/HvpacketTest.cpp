// Packet header, transaction numbers, command catalogue and byte order.
// Expected wire bytes come from the fake mixer's own big-endian encoder, so
// the conversion routines are checked against an independent writer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "FakeMixer.h"
#include "Hvpacket.h"

using hvtest::Bytes;
using hvtest::WireCommonBody;
using hvtest::WirePacket;
using hvtest::WireParamBody;
using hvtest::WireParamEntry;
using hvtest::WireWriter;

namespace {

// A packet in host order with a common body.
Bytes HostPacket(WORD cmd, WORD transno, DWORD bodyLength) {
    Bytes p(PKT_HEADER_LENGTH + bodyLength, 0);
    auto* h = reinterpret_cast<PKT_HEADER*>(p.data());
    // Four bytes for three letters: the closing zero of the literal is part of the identifier.
    std::memcpy(h->identifier, "HV2", 4);
    h->HeaderLength = 64;
    h->transno = transno;
    h->cmd = cmd;
    h->BodyLength = bodyLength;
    return p;
}

// Points into the packet's own bytes, so it must not be kept across a resize of `p`.
PKT_COMMON_BODY* Common(Bytes& p) { return reinterpret_cast<PKT_COMMON_BODY*>(p.data() + PKT_HEADER_LENGTH); }

// Fills the words the conversion has to turn round; the other bytes of the common body keep what
// the packet had, zeros after HostPacket.
void SetCommon(Bytes& p, WORD id, WORD opt1, DWORD opt2, DWORD notice) {
    auto* c = Common(p);
    c->identifier = id;
    c->opt_param1 = opt1;
    c->opt_param2 = opt2;
    c->notice_code = notice;
}

// Host-order parameter body with value entries of the given lengths.
Bytes HostParamPacket(WORD cmd, const std::vector<WireParamEntry>& entries) {
    Bytes body(PKT_PARAM_BODY_HEAD_SIZE, 0);
    auto* head = reinterpret_cast<PKT_PARAM_BODY_HEAD*>(body.data());
    head->Count = static_cast<WORD>(entries.size());
    // Each entry is a 24-byte PKT_PARAM_ENTRY followed by its data. `raw` looks at `pe` itself, so
    // the length has to be set before the insert copies it.
    for (const auto& e : entries) {
        PKT_PARAM_ENTRY pe{};
        pe.id = e.id;
        pe.key1 = e.key1;
        pe.key2 = e.key2;
        pe.key3 = e.key3;
        pe.key4 = e.key4;
        pe.kind = e.kind;
        const BYTE* raw = reinterpret_cast<const BYTE*>(&pe);
        if (e.kind == 1) {
            // The length counts the value's bytes without the padding, so a reader must round it
            // up to find the next entry.
            pe.length = static_cast<DWORD>(e.value.size());
            body.insert(body.end(), raw, raw + sizeof pe);
            body.insert(body.end(), e.value.begin(), e.value.end());
            // Fills up to a multiple of four: a value of 1 or 5 bytes gets 3 zeros. The outer % 4
            // keeps a value of 4 bytes from getting 4 more.
            body.insert(body.end(), (4 - e.value.size() % 4) % 4, 0);
        } else {
            // A bit entry has no length: its first word sits in the length field and the second
            // follows the entry, which makes 28 bytes in all.
            pe.length = e.bits[0];
            body.insert(body.end(), raw, raw + sizeof pe);
            body.insert(body.end(), reinterpret_cast<const BYTE*>(&e.bits[1]),
                        reinterpret_cast<const BYTE*>(&e.bits[1]) + 4);
        }
    }
    // Transaction number 7 is fixed here, so the expected wire packet has to be built with 7 as
    // well.
    Bytes p = HostPacket(cmd, 7, static_cast<DWORD>(body.size()));
    std::memcpy(p.data() + PKT_HEADER_LENGTH, body.data(), body.size());
    return p;
}

// Leaves `kind` at the default of WireParamEntry, which has to be 1 for HostParamPacket to write a
// value. Keys 3 and 4 are not zero, so a missed conversion of either shows.
WireParamEntry Value(DWORD id, WORD k1, WORD k2, Bytes v) {
    WireParamEntry e;
    e.id = id;
    e.key1 = k1;
    e.key2 = k2;
    e.key3 = 3;
    e.key4 = 4;
    e.value = std::move(v);
    return e;
}

// Kind 2 takes the second branch of HostParamPacket, where `a` lands in the length field and `b`
// after the entry.
WireParamEntry Bits(DWORD id, DWORD a, DWORD b) {
    WireParamEntry e;
    e.id = id;
    e.key1 = 1;
    e.kind = 2;
    e.bits[0] = a;
    e.bits[1] = b;
    return e;
}

}  // namespace

TEST(TransNo, FirstOfARunIsFF9CAndZeroIsNeverIssued) {
    std::atomic<WORD> counter{TRANS_COUNTER_INITIAL};
    EXPECT_EQ(NextTransNo(counter), 0xFF9C);
    // 0x20000 draws pass the end of the 16-bit range twice, so the step over zero is met inside a
    // run and not only in the cases below.
    for (int i = 0; i < 0x20000; ++i) ASSERT_NE(NextTransNo(counter), 0);

    struct Case {
        WORD before, after;
    } cases[] = {{0xFFFE, 0xFFFF}, {0xFFFF, 1}, {0, 1}, {1, 2}};
    // The counter holds the number issued last, not the next one: after 0xFFFF both the result and
    // the counter are 1. A counter set to 0 also gives 1.
    for (auto c : cases) {
        counter = c.before;
        EXPECT_EQ(NextTransNo(counter), c.after) << std::hex << c.before;
        EXPECT_EQ(counter.load(), c.after);
    }
}

// The wrong identifiers differ in one byte each, the closing zero and the case of a letter
// included, so a comparison as text or over three bytes would fail.
TEST(PacketHeader, IdentifierMustMatchAllFourBytes) {
    struct Case {
        const char id[4];
        bool valid;
    } cases[] = {{{'H', 'V', '2', 0}, true},
                 {{'H', 'V', '2', 1}, false},
                 {{'H', 'V', '3', 0}, false},
                 {{'h', 'V', '2', 0}, false}};
    for (const auto& c : cases) {
        PKT_HEADER h{};
        std::memcpy(h.identifier, c.id, 4);
        EXPECT_EQ(IsPacketIdentifier(h), c.valid) << int(c.id[2]) << int(c.id[3]);
    }
}

TEST(PacketHeader, ConvertsItsNumbersAndLeavesTheSessionBlock) {
    Bytes p = HostPacket(0x2041, 0xFF9C, 24);
    auto* h = reinterpret_cast<PKT_HEADER*>(p.data());
    // Rising bytes, because a block of equal bytes would look the same after a conversion.
    for (int i = 0; i < 32; ++i) h->SessionBlock[i] = static_cast<BYTE>(0xA0 + i);
    SwapPacketHeader(*h);
    BYTE session[32];
    for (int i = 0; i < 32; ++i) session[i] = static_cast<BYTE>(0xA0 + i);
    EXPECT_EQ(Bytes(p.begin(), p.begin() + 64), hvtest::WireHeader(0x2041, 0xFF9C, 24, session));
}

// Three groups of commands: those where only the common body is converted, those with one more
// word in the password block, and those with a CRC at the end of a record. Each packet is built in
// host order and compared with what the wire encoder writes.
TEST(ByteOrder, OutgoingBodiesMatchTheWire) {
    struct Case {
        WORD cmd;
        DWORD body;
    } commonOnly[] = {{0x2011, 24}, {0x2021, 24}, {0x2031, 24}, {0x2041, 24}, {0x2061, 24},
                      {0x2071, 24}, {0x2081, 24}, {0x2091, 24}, {0x20A1, 24}, {0x20B1, 24},
                      {0x4011, 24}, {0xA010, 24}, {0xB010, 24}, {0x4031, 88}, {0xA030, 24 + 100}};
    for (auto c : commonOnly) {
        Bytes p = HostPacket(c.cmd, 0x1234, c.body);
        // Every byte of the four fields is different, so a wrong width or a swap of neighbouring
        // fields shows.
        SetCommon(p, 0x0102, 0x0304, 0x05060708, 0x090A0B0C);
        for (DWORD i = 24; i < c.body; ++i) p[64 + i] = static_cast<BYTE>(i);  // blocks pass unchanged
        // Copied before the conversion, which works in place; the bytes after the common body are
        // taken from here as the expected tail.
        Bytes expected = p;
        ASSERT_TRUE(SwapSendPacket(p.data(), p.size())) << std::hex << c.cmd;
        Bytes wireBody = WireCommonBody(0x0102, 0x0304, 0x05060708, 0x090A0B0C);
        wireBody.insert(wireBody.end(), expected.begin() + 64 + 24, expected.end());
        EXPECT_EQ(p, WirePacket(c.cmd, 0x1234, wireBody)) << std::hex << c.cmd;
    }

    // The password blocks also carry a converted word at body offset 64.
    for (WORD cmd : {WORD(0x4021), WORD(0x4041)}) {
        Bytes p = HostPacket(cmd, 9, 68);
        SetCommon(p, 1, 2, 3, 4);
        DWORD crc = 0xDEADBEEF;
        // The first 64 is the packet header, the second the offset in the body. The body of 68
        // bytes is thus 24 of common body, 40 of block and this word.
        std::memcpy(p.data() + 64 + 64, &crc, 4);
        ASSERT_TRUE(SwapSendPacket(p.data(), p.size()));
        WireWriter w;
        w.Raw(WireCommonBody(1, 2, 3, 4).data(), 24).Zeros(40).U32(0xDEADBEEF);
        EXPECT_EQ(p, WirePacket(cmd, 9, w.Data())) << std::hex << cmd;
    }

    // Whole records: only the trailing CRC is converted.
    struct Rec {
        WORD cmd;
        DWORD size;
    } records[] = {{0x1020, 4444}, {0x1040, 15924}, {0x1050, 12580}};
    for (auto r : records) {
        Bytes p = HostPacket(r.cmd, 5, 24 + r.size);
        SetCommon(p, 3, 0, 0x7F000001, 0);
        // A multiple of 7 cut to a byte differs from its neighbours, so a word converted inside
        // the record would be noticed.
        for (DWORD i = 0; i < r.size - 4; ++i) p[64 + 24 + i] = static_cast<BYTE>(i * 7);
        DWORD crc = 0x11223344;
        std::memcpy(p.data() + 64 + 24 + r.size - 4, &crc, 4);
        // From 88, the header of 64 and the common body of 24, up to the CRC. Taken before the
        // conversion as the part that must stay.
        Bytes record(p.begin() + 88, p.end() - 4);
        ASSERT_TRUE(SwapSendPacket(p.data(), p.size()));
        WireWriter w;
        w.Raw(WireCommonBody(3, 0, 0x7F000001, 0).data(), 24).Raw(record.data(), record.size()).U32(0x11223344);
        EXPECT_EQ(p, WirePacket(r.cmd, 5, w.Data())) << std::hex << r.cmd;
    }
}

// The entries have different sizes, and the one with the padded 5-byte value comes last. A walk
// that takes a wrong step reads the later entries from the wrong place.
TEST(ByteOrder, ParameterEntriesAreWalkedByKindAndLength) {
    // Value lengths 1, 4 and 5 take 28, 28 and 32 bytes; bit entries 28.
    std::vector<WireParamEntry> entries = {Value(0x040A0000, 1, 5, {0x7F}), Value(0x04010002, 2, 15, {1, 2, 3, 4}),
                                           Bits(0x08000000, 0x01020304, 0x0A0B0C0D),
                                           Value(0x0C000001, 1, 31, {'A', 'B', 'C', 'D', 'E'})};
    Bytes out = HostParamPacket(0x1010, entries);
    ASSERT_EQ(out.size(), 64u + 12 + 28 + 28 + 28 + 32);
    ASSERT_TRUE(SwapSendPacket(out.data(), out.size()));
    EXPECT_EQ(out, WirePacket(0x1010, 7, WireParamBody(entries)));

    // The same body as a notice, with the two header words, comes back to host order.
    Bytes in = WirePacket(0x3010, 0, WireParamBody(entries, 0x0000000100000002ULL, 1));
    ASSERT_TRUE(SwapRecvPacket(in.data(), in.size()));
    const auto* head = reinterpret_cast<const PKT_PARAM_BODY_HEAD*>(in.data() + 64);
    EXPECT_EQ(head->Count, 4);
    EXPECT_EQ(head->MuteFlag, 1);
    uint64_t words;
    std::memcpy(&words, head->HeaderWords, 8);
    EXPECT_EQ(words, 0x0000000100000002ULL);
    const BYTE* e = in.data() + 64 + 12;
    // Sums of the entry sizes 28, 28 and 28, counted from the first entry behind the 12-byte body
    // head.
    size_t offsets[] = {0, 28, 56, 84};
    for (size_t i = 0; i < 4; ++i) {
        const auto* pe = reinterpret_cast<const PKT_PARAM_ENTRY*>(e + offsets[i]);
        EXPECT_EQ(pe->id, entries[i].id);
        EXPECT_EQ(pe->key2, entries[i].key2);
        EXPECT_EQ(pe->kind, entries[i].kind);
    }
    EXPECT_EQ(reinterpret_cast<const PKT_PARAM_ENTRY*>(e + 84)->length, 5u);
    EXPECT_EQ(std::memcmp(e + 84 + 24, "ABCDE", 5), 0);  // value bytes are never converted
    DWORD bits[2];
    // The third entry starts at 56 and its length field is at 20, so this reads the length field
    // and the word behind it, the two words of the bit entry.
    std::memcpy(bits, e + 56 + 20, 8);
    EXPECT_EQ(bits[0], 0x01020304u);
    EXPECT_EQ(bits[1], 0x0A0B0C0Du);
}

// Bodies that only arrive are built by the wire encoder and converted once; the blocks below go
// through the layouts that differ from a plain common body.
TEST(ByteOrder, IncomingBodiesOfOneDirection) {
    // 0x2032: 34 values for kind 0, one for kinds 1 to 3, none for others.
    for (WORD kind : {WORD(0), WORD(1), WORD(3), WORD(4)}) {
        const int n = kind == 0 ? 34 : kind <= 3 ? 1 : 0;
        WireWriter w;
        w.Raw(WireCommonBody(kind, 0, 0, 0).data(), 24);
        // Each value is one higher than the last, so a value converted at the wrong place is told
        // from its neighbour.
        for (int i = 0; i < n; ++i) w.U64(0x0102030405060708ULL + i);
        Bytes p = WirePacket(0x2032, 1, w.Data());
        ASSERT_TRUE(SwapRecvPacket(p.data(), p.size()));
        for (int i = 0; i < n; ++i) {
            uint64_t v;
            std::memcpy(&v, p.data() + 88 + 8 * i, 8);
            EXPECT_EQ(v, 0x0102030405060708ULL + i);
        }
    }

    // 0x20A2: every one of the 700 code words, even past the count; time words stay.
    {
        WireWriter w;
        w.Raw(WireCommonBody(0, 2, 0, 0).data(), 24);
        // Each of the 700 entries is four words, and only the second is converted. The count in
        // the common body is 2, yet entries 2 and 699 are checked as well.
        for (int i = 0; i < 700; ++i) w.U32(0x11223344).U32(0x00000100 + i).U32(0xAABBCCDD).U32(0);
        Bytes p = WirePacket(0x20A2, 1, w.Data());
        ASSERT_TRUE(SwapRecvPacket(p.data(), p.size()));
        EXPECT_EQ(Common(p)->opt_param1, 2);
        for (int i : {0, 1, 2, 699}) {
            const BYTE* entry = p.data() + 88 + 16 * i;
            EXPECT_EQ(hvtest::GetBE32(entry), 0x11223344u);  // the time word is not converted
            DWORD code;
            std::memcpy(&code, entry + 4, 4);
            EXPECT_EQ(code, 0x100u + i);
            EXPECT_EQ(hvtest::GetBE32(entry + 8), 0xAABBCCDDu);
        }
    }

    // Meters: every word from offset 4 (225 floats); byte 0 to 3 stay.
    {
        WireWriter w;
        w.U8(9).Zeros(3);
        for (int i = 0; i < 225; ++i) {
            // Whole numbers from -70 to 154 are exact in a float, so the comparison after the
            // conversion can be for equality.
            float f = -70.0f + i;
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            w.U32(bits);
        }
        Bytes p = WirePacket(0x3060, 0, w.Data());
        // 4 bytes in front and 225 floats of 4 bytes make the 904.
        ASSERT_EQ(p.size(), 64u + 904);
        ASSERT_TRUE(SwapRecvPacket(p.data(), p.size()));
        EXPECT_EQ(p[64], 9);
        for (int i : {0, 191, 192, 224}) {
            float f;
            std::memcpy(&f, p.data() + 68 + 4 * i, 4);
            EXPECT_EQ(f, -70.0f + i);
        }
    }

    // D-NOTCH status: 256 words from offset 4. Fader-unit state: untouched.
    {
        WireWriter w;
        w.U8(3).Zeros(3);
        for (uint32_t i = 0; i < 256; ++i) w.U32(i * 3);
        Bytes p = WirePacket(0x3070, 0, w.Data());
        ASSERT_TRUE(SwapRecvPacket(p.data(), p.size()));
        DWORD last;
        std::memcpy(&last, p.data() + 64 + 4 + 255 * 4, 4);
        EXPECT_EQ(last, 255u * 3);

        Bytes unit(68);
        for (size_t i = 0; i < unit.size(); ++i) unit[i] = static_cast<BYTE>(i);
        Bytes q = WirePacket(0x3080, 0, unit);
        ASSERT_TRUE(SwapRecvPacket(q.data(), q.size()));
        EXPECT_EQ(Bytes(q.begin() + 64, q.end()), unit);
    }

    // 0x20C0: four words from body offset 0.
    {
        // This body is 16 bytes, less than a common body, so converting it as one would reach past
        // its end.
        Bytes p = WirePacket(0x20C0, 0, WireWriter().U32(1).U32(2).U32(3).U32(4).Take());
        ASSERT_TRUE(SwapRecvPacket(p.data(), p.size()));
        DWORD w[4];
        std::memcpy(w, p.data() + 64, 16);
        EXPECT_EQ(w[0], 1u);
        EXPECT_EQ(w[3], 4u);
    }
}

// Converting a packet out and in again must give back the same bytes when both directions follow
// the same rule. For the commands in `oneWay` the directions differ, and the bytes must come back
// changed.
TEST(ByteOrder, OutThenInGivesBackTheBytesExceptOneWayRules) {
    // A fixed seed gives the same bodies in each run, so a failure can be repeated.
    std::mt19937 rng(470);
    const WORD oneWay[] = {0x2032, 0x20C0, 0x3060, 0x3070, 0x4021, 0x4041};
    const WORD codes[] = {0x1020, 0x1040, 0x1050, 0x2011, 0x2021, 0x2031, 0x2041, 0x2061, 0x2071, 0x2081, 0x2091,
                          0x20A1, 0x20B1, 0x4011, 0x4031, 0xA010, 0xA030, 0xB010, 0x2010, 0x2020, 0x2042, 0x2062,
                          0x2072, 0x20A2, 0x20B2, 0x3020, 0x3040, 0x3050, 0x3080, 0x4012, 0x4022, 0x4032, 0x4042,
                          0xA020, 0xA040, 0xB020, 0x2032, 0x20C0, 0x3060, 0x3070, 0x4021, 0x4041};
    for (WORD cmd : codes) {
        // 0x2032 gets room for all 34 values. The others take the minimum of the receiving side,
        // and where that is 0 the size below; for the three records it is 24 plus the record, for
        // example 24 + 4444 = 4468.
        DWORD body = cmd == 0x2032 ? 24 + 34 * 8 : RecvBodyMinimum(cmd);
        if (body == 0)
            body = cmd == 0x4021 || cmd == 0x4041 ? 68
                   : cmd == 0x4031                ? 88
                   : cmd == 0x1020                ? 4468
                   : cmd == 0x1040                ? 15948
                   : cmd == 0x1050                ? 12604
                                                  : 24;
        Bytes p = HostPacket(cmd, 77, body);
        for (DWORD i = 0; i < body; ++i) p[64 + i] = static_cast<BYTE>(rng());
        Bytes original = p;
        ASSERT_TRUE(SwapSendPacket(p.data(), p.size())) << std::hex << cmd;
        // The result is left unchecked; the comparison of the bytes decides.
        SwapRecvPacket(p.data(), p.size());
        const bool isOneWay = std::find(std::begin(oneWay), std::end(oneWay), cmd) != std::end(oneWay);
        // Checks both ways: a one-way command that came back unchanged fails just as a two-way
        // command that came back different.
        EXPECT_EQ(p == original, !isOneWay) << std::hex << cmd;
    }
    // The value of 3 bytes needs a byte of padding, so the walk has to round up in both
    // directions.
    std::vector<WireParamEntry> entries = {Value(1, 1, 2, {1, 2, 3}), Bits(2, 5, 6)};
    for (WORD cmd : {WORD(0x1010), WORD(0x3010)}) {
        Bytes p = HostParamPacket(cmd, entries);
        Bytes original = p;
        ASSERT_TRUE(SwapSendPacket(p.data(), p.size()));
        ASSERT_TRUE(SwapRecvPacket(p.data(), p.size()));
        EXPECT_EQ(p, original) << std::hex << cmd;
    }
}

// Each packet announces more than it holds or more than the caller owns. The conversion must
// return false and leave the bytes behind the real end alone.
TEST(ByteOrder, NeverConvertsPastTheBodyOrTheBuffer) {
    struct Case {
        const char* what;
        Bytes packet;   // wire packet (possibly lying about its body)
        size_t buffer;  // bytes the caller owns; the rest are sentinels
    };
    // The added 0xEE bytes are real memory behind the packet, so a conversion that runs too far
    // changes them and is seen in the comparison.
    auto withSentinels = [](Bytes p, size_t total) {
        p.resize(total, 0xEE);
        return p;
    };
    std::vector<WireParamEntry> two = {Value(1, 1, 1, {1, 2, 3, 4}), Value(2, 1, 1, {5, 6, 7, 8})};
    Bytes walk = WirePacket(0x3010, 0, WireParamBody(two));
    // Body head 12, length field at 20 of the entry, and 3 more for the lowest byte in wire order,
    // so the length goes from 4 to 200.
    walk[64 + 12 + 20 + 3] = 200;  // first value length 200: the entry runs past the body
    Bytes count = WirePacket(0x3010, 0, WireParamBody(two));
    // The lowest byte of the count, which stands at offset 8 of the body in wire order.
    count[64 + 9] = 3;  // three entries announced, two present
    Bytes shortLog = WirePacket(0x20A2, 0, Bytes(24 + 16 * 10, 0x55));
    Bytes shortSys = WirePacket(0x3020, 0, Bytes(100, 0x55));
    // The header says 904 bytes, but the call gets a buffer of only 64 + 500. The packet's own
    // bytes from 564 on serve as the sentinels.
    Bytes lying = WirePacket(0x3060, 0, Bytes(904, 0x55));
    Case cases[] = {
        {"entry walk past the body", withSentinels(walk, walk.size() + 400), walk.size()},
        {"more entries than the body holds", withSentinels(count, count.size() + 400), count.size()},
        {"log body shorter than 700 entries", withSentinels(shortLog, 64 + 24 + 11200), shortLog.size()},
        {"system body shorter than its record", withSentinels(shortSys, 64 + 4468), shortSys.size()},
        {"body longer than the buffer", lying, 64 + 500},
    };
    for (auto& c : cases) {
        Bytes before = c.packet;
        EXPECT_FALSE(SwapRecvPacket(c.packet.data(), c.buffer)) << c.what;
        // Header converted or not, nothing from the end of the real body on changed.
        const size_t end = std::min(c.buffer, before.size());
        // The body length is read at offset 60 of the untouched copy, since the header in the
        // packet may be in host order by now. The smaller of the body's end and the buffer's end
        // is where the check starts: 564 for the last case, not 968.
        for (size_t i = std::min<size_t>(end, 64 + hvtest::GetBE32(before.data() + 60)); i < before.size(); ++i)
            ASSERT_EQ(c.packet[i], before[i]) << c.what << " byte " << i;
    }
}

TEST(Catalogue, NamesOfBothDirections) {
    // Null and the name for an unknown command are separate answers. 0x4041 gets the unknown name
    // although SwapSendPacket converts it.
    EXPECT_EQ(SendCommandLogName(0x1010), nullptr);
    EXPECT_EQ(SendCommandLogName(0x2031), nullptr);
    EXPECT_STREQ(SendCommandLogName(0x2041), "システムデータ取得要求");
    EXPECT_STREQ(SendCommandLogName(0x4011), "接続要求得要求");
    EXPECT_STREQ(SendCommandLogName(0x4041), "不明コマンド");
    EXPECT_STREQ(SendCommandLogName(0x1234), "不明コマンド");

    // The number in brackets comes from a different field by command: the notice code for 0x2010,
    // the identifier for 0x2062, the first option for 0x3040. Only that field is set, so a name
    // made from another would show 0. An empty name is again not the same as an unknown command.
    struct Case {
        WORD cmd;
        WORD id;
        WORD opt1;
        DWORD notice;
        const char* name;
    } cases[] = {
        {0x2010, 0, 0, 5, "モード切替開始通知(5)"},
        {0x2020, 0, 0, 0, "モード切替終了通知(0)"},
        {0x2062, 3, 0, 0, "パターンデータ取得応答(3)"},
        {0x3040, 0, 7, 0, "パターンデータ配信(7)"},
        {0x4012, 0, 0, 0, "接続応答"},
        {0x3060, 0, 0, 0, ""},
        {0x3010, 0, 0, 0, ""},
        {0x2032, 0, 0, 0, ""},
        {0x7777, 0, 0, 0, "不明コマンド"},
    };
    for (const auto& c : cases) {
        // The name is read from a packet in host order, so nothing is converted first. No size is
        // passed, and the packet has to hold a whole common body.
        Bytes p = HostPacket(c.cmd, 0, 24);
        SetCommon(p, c.id, c.opt1, 0, c.notice);
        EXPECT_EQ(RecvCommandLogName(p.data()), c.name) << std::hex << c.cmd;
    }
}
