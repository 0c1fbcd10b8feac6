/*
 * Turns a mixer log event, given as a time, a 32-bit code and its data bytes, into a readable
 * line. A constant table maps the code and the first two data bytes to a string resource, and that
 * string serves as a template whose percent fields are filled from the bytes of the code or the
 * data. Each field is parsed, its bytes are gathered into text or a number, and the result is
 * appended to the output. An event without a table row or resource text gives an empty string. No
 * state is kept between calls.
 */
#include "Mixerlogtext.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include <QStringList>

#include "Gdataram.h"
#include "Hvcommon.h"

namespace {

// Key of a text: the event code (0xFF in its lowest byte: any) and data
// bytes 0 and 1 (0xFF: any).
struct LogTextRow {
    uint32_t Code;
    uint8_t Data0;
    uint8_t Data1;
    // String resource number; 0 is not used by the rows because it reports "no match".
    int Id;
};

// A wildcard only on the row's side: an event byte of 0xFF matches wildcard rows alone, as no row
// can ask for a literal 0xFF.
constexpr uint8_t kAny = 0xFF;

// The first match wins, so an exact code must stand before a wildcard that covers it: 0x01020200
// gives 8761, while 0x01020203 falls through to the 0x010202FF row and gives 8762.
constexpr LogTextRow kRows[] = {
    {0x01010100, 0xFF, 0xFF, 8720}, {0x01010200, 0xFF, 0xFF, 8721}, {0x01010301, 0xFF, 0xFF, 8722},
    {0x01010302, 0x00, 0xFF, 8723}, {0x01010302, 0x01, 0xFF, 8724}, {0x01010302, 0x02, 0xFF, 8725},
    {0x01010302, 0x03, 0xFF, 8726}, {0x01010302, 0x04, 0xFF, 8727}, {0x01010303, 0x00, 0xFF, 8728},
    {0x01010303, 0x02, 0xFF, 8729}, {0x01010304, 0xFF, 0xFF, 8730}, {0x01010305, 0x00, 0x00, 8731},
    {0x01010305, 0x00, 0x01, 8732}, {0x01010401, 0xFF, 0xFF, 8733}, {0x01010402, 0x00, 0xFF, 8734},
    {0x01010402, 0x01, 0xFF, 8735}, {0x01010402, 0x02, 0xFF, 8736}, {0x01010402, 0x03, 0xFF, 8737},
    {0x01010402, 0x04, 0xFF, 8738}, {0x01010403, 0x00, 0xFF, 8739}, {0x01010403, 0x02, 0xFF, 8740},
    {0x01010404, 0xFF, 0xFF, 8741}, {0x01010405, 0x00, 0x00, 8742}, {0x01010405, 0x00, 0x01, 8743},
    {0x010105FF, 0x00, 0xFF, 8744}, {0x010105FF, 0x01, 0xFF, 8745}, {0x01010601, 0xFF, 0xFF, 8746},
    {0x01010600, 0xFF, 0xFF, 8747}, {0x01010701, 0x00, 0xFF, 8748}, {0x01010701, 0x01, 0xFF, 8749},
    {0x01010800, 0xFF, 0xFF, 8750}, {0x01010900, 0x00, 0x00, 8751}, {0x01010900, 0x01, 0x01, 8752},
    {0x01010900, 0x01, 0x02, 8753}, {0x01010901, 0x00, 0x00, 8754}, {0x01010901, 0x01, 0x01, 8755},
    {0x01010901, 0x01, 0x02, 8756}, {0x01010902, 0x00, 0x00, 8757}, {0x01010902, 0x01, 0x01, 8758},
    {0x01010902, 0x01, 0x02, 8759}, {0x01020100, 0xFF, 0xFF, 8760}, {0x01020200, 0xFF, 0xFF, 8761},
    {0x010202FF, 0xFF, 0xFF, 8762}, {0x01020300, 0xFF, 0xFF, 8763}, {0x01030100, 0xFF, 0xFF, 8764},
    {0x01030200, 0xFF, 0xFF, 8765}, {0x01030300, 0xFF, 0xFF, 8766}, {0x01030400, 0xFF, 0xFF, 8767},
    {0x01030500, 0xFF, 0xFF, 8768}, {0x01100100, 0x00, 0xFF, 8769}, {0x01100100, 0x01, 0xFF, 8770},
    {0x01100200, 0xFF, 0xFF, 8771}, {0x01100300, 0xFF, 0xFF, 8772}, {0x02210101, 0xFF, 0xFF, 8773},
    {0x02210201, 0xFF, 0xFF, 8774}, {0x02220100, 0x00, 0xFF, 8775}, {0x02220100, 0x01, 0xFF, 8776},
    {0x02220101, 0x00, 0xFF, 8777}, {0x02220101, 0x01, 0xFF, 8778}, {0x02220000, 0xFF, 0xFF, 8779},
    {0x02220001, 0xFF, 0xFF, 8780}, {0x02230100, 0xFF, 0xFF, 8781}, {0x02230101, 0xFF, 0xFF, 8782},
    {0x02230200, 0xFF, 0xFF, 8783}, {0x02230201, 0xFF, 0xFF, 8784}, {0x02240101, 0xFF, 0xFF, 8785},
    {0x02240102, 0xFF, 0xFF, 8786}, {0x02250101, 0xFF, 0xFF, 8787}, {0x02250102, 0xFF, 0xFF, 8788},
    {0x02260100, 0xFF, 0xFF, 8789}, {0x02260000, 0xFF, 0xFF, 8790}, {0x02270100, 0xFF, 0xFF, 8791},
    {0x02270101, 0xFF, 0xFF, 8792}, {0x02270102, 0xFF, 0xFF, 8793}, {0x02270200, 0xFF, 0xFF, 8794},
    {0x02270201, 0xFF, 0xFF, 8795}, {0x02270202, 0xFF, 0xFF, 8796}, {0x02270300, 0xFF, 0xFF, 8797},
    {0x02270301, 0xFF, 0xFF, 8798}, {0x02270302, 0xFF, 0xFF, 8799}, {0x02280000, 0xFF, 0xFF, 8800},
    {0x02290100, 0xFF, 0xFF, 8801}, {0x02290200, 0xFF, 0xFF, 8802}, {0x02290300, 0xFF, 0xFF, 8803},
};
// The ids run from 8720 to 8803 without a gap, one for each row.
static_assert(std::size(kRows) == 84);
static_assert(sizeof(MIXER_LOG_ENTRY) * MIXER_LOG_ENTRY_COUNT == MIXER_LOG_AREA_SIZE);

// The upper three code bytes must be equal; wildcards exist only for the lowest one and the two
// data bytes. The caller has already ruled out null data.
bool Matches(const LogTextRow& r, uint32_t code, const uint8_t* data) {
    if ((r.Code >> 8) != (code >> 8)) return false;
    if ((r.Code & 0xFF) != kAny && (r.Code & 0xFF) != (code & 0xFF)) return false;
    if (r.Data0 != kAny && r.Data0 != data[0]) return false;
    if (r.Data1 != kAny && r.Data1 != data[1]) return false;
    return true;
}

// A printf number conversion taken from a template: flags, width, precision
// and the conversion character; `end` is where the literal rest begins. Width and
// precision are bounded so a template cannot ask for megabytes of padding.
struct Conversion {
    std::string Flags;
    // -1 means not given, which differs from 0: a precision of 0 is written as ".0", while -1
    // leaves it out.
    int Width = -1;
    int Precision = -1;
    char Conv = 0;
    int End = 0;
};

constexpr int kMaxWidth = 64;

// Reads the text after the three field characters. For "-5.3lx" it yields flags "-", width 5,
// precision 3, conversion x and End 6. On false the structure may be partly filled and must be
// dropped.
bool ParseConversion(const QString& s, Conversion& c) {
    int i = 0;
    const int n = s.size();
    while (i < n && QStringLiteral("-+ #0").contains(s[i])) c.Flags += char(s[i++].unicode());
    // Clamping after every digit keeps long digit runs from overflowing: "999" goes 9, 64, 64.
    auto number = [&](int& out) {
        out = 0;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense.
        while (i < n && s[i].isDigit() && s[i].unicode() < 128)
            out = std::min(out * 10 + (s[i++].unicode() - '0'), kMaxWidth);
    };
    if (i < n && s[i].isDigit()) number(c.Width);
    if (i < n && s[i] == u'.') {
        ++i;
        // A point without digits gives precision 0, as in printf.
        number(c.Precision);
    }
    while (i < n && QStringLiteral("hlLqjzt").contains(s[i])) ++i;  // length: the value decides
    if (i >= n) return false;
    const char16_t conv = s[i].unicode();
    // The range test comes before the narrowing to char; otherwise U+0164 would be cut to 0x64 and
    // pass as 'd'.
    if (conv >= 128 || std::string_view("diuxXo").find(char(conv)) == std::string_view::npos) return false;
    c.Conv = char(conv);
    c.End = i + 1;
    return true;
}

// Rebuilds the format with its own "ll", so the length always agrees with the 64-bit argument
// whatever the template said. Up to four bytes are treated as 32 bits: 0xFFFFFFFF from four bytes
// prints as -1 with d, but 0xFFFF from two bytes prints as 65535.
QString FormatNumber(const Conversion& c, uint64_t value, int count) {
    std::string fmt = "%" + c.Flags;
    if (c.Width >= 0) fmt += std::to_string(c.Width);
    if (c.Precision >= 0) fmt += "." + std::to_string(c.Precision);
    fmt += "ll";
    fmt += c.Conv;
    // Width and precision stop at 64, so even with a sign or 0x prefix the result fits.
    char buf[96];
    if (c.Conv == 'd' || c.Conv == 'i') {
        const long long v =
            count <= 4 ? static_cast<int32_t>(static_cast<uint32_t>(value)) : static_cast<long long>(value);
        std::snprintf(buf, sizeof buf, fmt.c_str(), v);
    } else {
        const unsigned long long v = count <= 4 ? static_cast<uint32_t>(value) : value;
        std::snprintf(buf, sizeof buf, fmt.c_str(), v);
    }
    return QString::fromLatin1(buf);
}

// Expands one field (the text after a "%"); false when it is not a field.
bool ExpandField(const QString& part, const uint8_t* code, const uint8_t* data, QString& out) {
    // A field is a source digit (0 code, 1 data), a start offset and then "s" or a byte count.
    // With code 0x01010302, "021d" prints byte 2, which is 3. The output is touched only on
    // success, since the caller appends the raw text after a false.
    if (part.size() < 3) return false;
    const char16_t src = part[0].unicode(), off = part[1].unicode(), cnt = part[2].unicode();
    if ((src != u'0' && src != u'1') || off < u'0' || off > u'9') return false;
    const uint8_t* bytes = src == u'0' ? code : data;
    const int size = src == u'0' ? 4 : 8;
    const int offset = off - u'0';

    if (cnt == u's') {
        // The "s" is the conversion itself, so a text takes no flags or width.
        int end = offset;
        while (end < size && bytes[end] != 0) ++end;
        // Offsets may reach 9, beyond either source; such a field still counts as expanded but
        // gives empty text.
        QString text = offset < size
                           ? Cp932ToUnicode(reinterpret_cast<const char*>(bytes + offset), size_t(end - offset)).Q()
                           : QString();
        // The mixer's bytes end up in a text file of one entry a line: a
        // control character (a line break above all) is shown as '?', so it
        // can neither split an entry nor fake one.
        for (QChar& ch : text) {
            // U+2028 and U+2029 are not in the control category, so they are tested separately.
            const QChar::Category c = ch.category();
            if (c == QChar::Other_Control || c == QChar::Separator_Line || c == QChar::Separator_Paragraph) ch = u'?';
        }
        out += text + part.mid(3);
        return true;
    }
    if (cnt < u'1' || cnt > u'8') return false;
    const int count = cnt - u'0';
    Conversion c;
    const QString rest = part.mid(3);
    if (!ParseConversion(rest, c)) return false;
    // Only the bytes inside the source are read.
    const int last = std::min(offset + count, size);
    uint64_t value = 0;
    // Four-byte numbers are read lowest byte first, other counts highest byte first: 01 02 03 04
    // gives 0x04030201, while its first two bytes alone give 0x0102. With no byte inside the
    // source the value stays 0.
    if (count == 4) {
        for (int i = last - 1; i >= offset; --i) value = (value << 8) | bytes[i];
    } else {
        for (int i = offset; i < last; ++i) value = (value << 8) | bytes[i];
    }
    // End counts from the start of rest, not of part.
    out += FormatNumber(c, value, count) + rest.mid(c.End);
    return true;
}

}  // namespace

// Returns 0 for an unknown event, and also for null data even where the row ignores the data.
int FindMixerLogTextId(uint32_t code, const uint8_t* data) {
    if (!data) return 0;
    for (const LogTextRow& r : kRows)
        if (Matches(r, code, data)) return r.Id;
    return 0;
}

// Data that is not null must hold 8 readable bytes; null reads as eight zeros.
UnicodeString ExpandLogTemplate(const UnicodeString& tmpl, uint32_t code, const uint8_t* data) {
    static const uint8_t kZero[8] = {};
    if (!data) data = kZero;
    // Shifts put the high byte first on any host, so offset 0 in a template is the top byte of the
    // code.
    const uint8_t codeBytes[4] = {uint8_t(code >> 24), uint8_t(code >> 16), uint8_t(code >> 8), uint8_t(code)};
    const QStringList parts = tmpl.Q().split(u'%');
    QString out = parts.value(0);
    for (int i = 1; i < parts.size(); ++i) {
        // A rejected part gets its percent sign back, so "100% full" comes out unchanged.
        if (!ExpandField(parts[i], codeBytes, data, out)) out += u'%' + parts[i];
    }
    return UnicodeString(out);
}

UnicodeString FormatMixerLogText(uint32_t time, uint32_t code, const uint8_t* data) {
    const int id = FindMixerLogTextId(code, data);
    if (id == 0) return UnicodeString();
    const UnicodeString text = LoadResStr(id);
    if (text.IsEmpty()) return UnicodeString();
    // Seconds and three digits of milliseconds: 5 ms reads "[0.005s]".
    UnicodeString line;
    line.sprintf("[%u.%03us] ", unsigned(time / 1000), unsigned(time % 1000));
    return line + ExpandLogTemplate(text, code, data);
}

AnsiString FormatLogParamText(uint32_t time, uint32_t code, const uint8_t* data) {
    return AnsiString(FormatMixerLogText(time, code, data));
}
