/*
 * Implements the two string types, UnicodeString on top of QString and AnsiString on top of raw
 * bytes, and the iconv conversions between UTF-16, code page 932 and UTF-7. Each conversion
 * borrows a Converter from the static pool of its direction, runs it without holding the pool's
 * lock and gives it back when the Lease goes out of scope. Positions in both string types start at
 * 1, and searches return 0 for not found. Formatted text comes from VFormat as bytes, which
 * AnsiString stores as they are and UnicodeString reads as UTF-8.
 */
#include "System.h"

#include <iconv.h>
#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// One converter per thread and direction: iconv handles keep state.
class Converter {
public:
    // iconv_open reports failure as -1. The object is still made, and Run then returns an empty
    // string.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    // A copy would close the same handle twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; an unconvertible or broken sequence becomes `replacement`
    // (given in the target encoding) and conversion goes on after it.
    std::string Run(const char* in, size_t inLen, const std::string& replacement, size_t inUnit) {
        std::string out;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return out;
        // Puts the handle back into its initial state, since a pooled converter may still carry
        // shift state from an earlier text.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // The extra 16 bytes leave room even for empty input, where the final flush still needs a
        // buffer. The size is no hard limit, because a full buffer is emptied and used again.
        std::vector<char> buf(inLen * 4 + 16);
        char* src = const_cast<char*>(in);
        size_t srcLeft = inLen;
        while (srcLeft > 0) {
            char* dst = buf.data();
            size_t dstLeft = buf.size();
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            // iconv may have converted part of the input before it failed, so its output is kept
            // before the error is looked at.
            out.append(buf.data(), buf.size() - dstLeft);
            if (r == static_cast<size_t>(-1)) {
                // The buffer was full. src and srcLeft already stand after the converted part, so
                // the next pass goes on from there with an empty buffer.
                if (errno == E2BIG) continue;
                // EILSEQ or EINVAL: skip one input unit and mark the gap.
                out += replacement;
                // The unit is 2 bytes for UTF-16 input, which keeps src on a character boundary,
                // and 1 for byte encodings. Taking the smaller value keeps the unsigned srcLeft
                // from wrapping when a single odd byte remains.
                size_t skip = inUnit < srcLeft ? inUnit : srcLeft;
                src += skip;
                srcLeft -= skip;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        // With no input, iconv writes whatever is needed to return to the initial state; UTF-7 may
        // have to close an encoded run here.
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buf.data(), buf.size() - dstLeft);
        return out;
    }

private:
    iconv_t cd_;
};

// Converters of one direction, shared by all threads: a thread takes a free
// one (or opens a new one) for one conversion and gives it back. The pool is
// made once and never freed, so a worker converting while the process exits
// never meets a destroyed pool.
class ConverterPool {
public:
    // Keeps the pointers, not copies, so the names must live as long as the pool; the callers pass
    // literals.
    ConverterPool(const char* to, const char* from) : to_(to), from_(from) {}

    // Owns one converter for the length of a scope, so it goes back to the pool on an exception
    // too. The pool must outlive it.
    class Lease {
    public:
        Lease(ConverterPool& pool, std::unique_ptr<Converter> conv) : pool_(pool), conv_(std::move(conv)) {}
        ~Lease() { pool_.Return(std::move(conv_)); }
        Converter& operator*() { return *conv_; }

    private:
        ConverterPool& pool_;
        std::unique_ptr<Converter> conv_;
    };

    Lease Take() {
        std::unique_ptr<Converter> conv;
        {
            std::lock_guard<std::mutex> lock(m_);
            if (!free_.empty()) {
                conv = std::move(free_.back());
                free_.pop_back();
            }
        }
        // Opened outside the lock, so other threads need not wait for iconv_open. Since returned
        // converters are kept, the pool grows to the largest number in use at one time.
        if (!conv) conv = std::make_unique<Converter>(to_, from_);
        return Lease(*this, std::move(conv));
    }

private:
    void Return(std::unique_ptr<Converter> conv) {
        std::lock_guard<std::mutex> lock(m_);
        free_.push_back(std::move(conv));
    }

    const char* to_;
    const char* from_;
    std::mutex m_;
    std::vector<std::unique_ptr<Converter>> free_;
};

std::string Utf16ToBytes(const QString& s, const char* encoding, Converter& conv) {
    (void)encoding;
    // Hands over the QString's memory as it is, two bytes per unit, which fits the "UTF-16LE"
    // source of the converters on a little-endian host.
    return conv.Run(reinterpret_cast<const char*>(s.utf16()), static_cast<size_t>(s.size()) * 2, "?", 2);
}

QString BytesToQString(const std::string& utf16le) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16le.data()),
                              static_cast<qsizetype>(utf16le.size() / 2));
}

// Reads an optional sign, then hexadecimal after "0x" or '$', or else plain decimal digits: "-$10"
// gives -16, while "12a" and an empty text give def.
int ParseIntDef(const QString& text, int def) {
    QString t = text.trimmed();
    if (t.isEmpty()) return def;
    bool ok = false;
    long long v;
    bool neg = false;
    QString body = t;
    if (body.startsWith('-')) {
        neg = true;
        body = body.mid(1);
    } else if (body.startsWith('+')) body = body.mid(1);
    if (body.startsWith("0x", Qt::CaseInsensitive)) v = body.mid(2).toLongLong(&ok, 16);
    else if (body.startsWith('$')) v = body.mid(1).toLongLong(&ok, 16);
    else {
        // Digits only: QString::toLongLong would accept more than the class library does.
        for (QChar c : body)
            if (c < '0' || c > '9') return def;
        v = body.toLongLong(&ok, 10);
    }
    if (!ok || body.isEmpty()) return def;
    if (neg) v = -v;
    // The 64-bit value makes this check possible: "2147483648" and "$FFFFFFFF" give def instead of
    // wrapping to a negative number, and "-2147483648" still passes.
    if (v < INT32_MIN || v > INT32_MAX) return def;
    return static_cast<int>(v);
}

// Number texts use '.' whatever the process locale says.
class CLocaleScope {
public:
    CLocaleScope() {
        // Made once and kept for the life of the process, as a locale must not be freed while a
        // thread uses it.
        static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        // uselocale changes the calling thread only, so other threads keep their locale while this
        // one formats.
        old_ = uselocale(c);
    }
    ~CLocaleScope() { uselocale(old_); }

private:
    locale_t old_;
};

std::string VFormat(const char* format, va_list args) {
    if (!format) return {};
    CLocaleScope cLocale;
    va_list copy;
    // vsnprintf uses up the list it is given, and args is still needed for a second pass when the
    // text is long.
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    // n is the full length without the terminator. 255 characters still fit in small; 256 do not,
    // so a second pass writes into a string of 257 bytes, which is then cut back to 256.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

}  // namespace

// ---------------------------------------------------------------- conversions

std::string UnicodeToCp932(const UnicodeString& text) {
    static ConverterPool& pool = *new ConverterPool("CP932", "UTF-16LE");
    auto lease = pool.Take();
    Converter& conv = *lease;
    std::string out = Utf16ToBytes(text.Q(), "CP932", conv);
    // The result ends at the first NUL, as a C string would, so it holds no zero byte.
    size_t nul = out.find('\0');
    if (nul != std::string::npos) out.resize(nul);
    return out;
}

UnicodeString Cp932ToUnicode(const char* bytes, size_t length) {
    if (!bytes) return {};
    // length is an upper limit: a fixed-size field can be passed whole, whether or not its text
    // fills it up to the end.
    size_t n = strnlen(bytes, length);
    // Below 0x80 the code page is ASCII, byte for byte (the level texts and
    // most names of a console): no converter is needed.
    if (std::all_of(bytes, bytes + n, [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
        return UnicodeString(QString::fromLatin1(bytes, static_cast<qsizetype>(n)));
    static ConverterPool& pool = *new ConverterPool("UTF-16LE", "CP932");
    auto lease = pool.Take();
    Converter& conv = *lease;
    // The replacement's length is given because its second byte is zero, and a plain C string
    // would end before it.
    return UnicodeString(BytesToQString(conv.Run(bytes, n, std::string("\x3F\x00", 2), 1)));
}

// The gap from 0xA0 to 0xDF matters: half-width katakana there take one byte each.
bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Fills a fixed-size field with as many whole characters as fit and zeros the rest, so the field
// ends in a NUL. A null field or a size of 0 is left alone, which also keeps size - 1 from
// wrapping.
void StoreCp932(char* field, size_t size, const UnicodeString& text) {
    if (!field || size == 0) return;
    const std::string bytes = UnicodeToCp932(text);
    size_t n = 0;
    while (n < bytes.size()) {
        const size_t step = IsCp932LeadByte(static_cast<unsigned char>(bytes[n])) ? 2 : 1;
        // Stops before a character that would be cut in half. With size 4 and two double-byte
        // characters, the first brings n to 2; the second would need 4 of the 3 usable bytes, so
        // one character and two zeros are stored.
        if (n + step > size - 1) break;
        n += step;
    }
    std::memset(field, 0, size);
    std::memcpy(field, bytes.data(), n);
}

std::string UnicodeToUtf7(const UnicodeString& text) {
    static ConverterPool& pool = *new ConverterPool("UTF-7", "UTF-16LE");
    auto lease = pool.Take();
    Converter& conv = *lease;
    return Utf16ToBytes(text.Q(), "UTF-7", conv);
}

UnicodeString Utf7ToUnicode(const char* bytes, size_t length) {
    if (!bytes) return {};
    static ConverterPool& pool = *new ConverterPool("UTF-16LE", "UTF-7");
    auto lease = pool.Take();
    Converter& conv = *lease;
    // Unlike Cp932ToUnicode, this converts all length bytes and does not stop at a NUL, so length
    // must be that of the text itself.
    return UnicodeString(BytesToQString(conv.Run(bytes, length, std::string("\x3F\x00", 2), 1)));
}

// -------------------------------------------------------------- UnicodeString

UnicodeString::UnicodeString(const char* utf8) : s_(QString::fromUtf8(utf8 ? utf8 : "")) {}
UnicodeString::UnicodeString(const std::string& utf8) : s_(QString::fromStdString(utf8)) {}
UnicodeString::UnicodeString(std::string_view utf8)
    : s_(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) {}
UnicodeString::UnicodeString(const char16_t* utf16) : s_(utf16 ? QString::fromUtf16(utf16) : QString()) {}
UnicodeString::UnicodeString(const char16_t* utf16, int length)
    : s_(utf16 && length > 0 ? QString::fromUtf16(utf16, length) : QString()) {}
UnicodeString::UnicodeString(const wchar_t* text) : s_(text ? QString::fromWCharArray(text) : QString()) {}
UnicodeString::UnicodeString(char16_t ch) : s_(QChar(ch)) {}
UnicodeString::UnicodeString(const AnsiString& cp932)
    : UnicodeString(Cp932ToUnicode(cp932.c_str(), static_cast<size_t>(cp932.Length()))) {}
// A number becomes its decimal text, whereas a char16_t becomes a single character: 65 gives "65",
// u'A' gives "A".
UnicodeString::UnicodeString(int value) : s_(QString::number(value)) {}
UnicodeString::UnicodeString(unsigned value) : s_(QString::number(value)) {}
UnicodeString::UnicodeString(long long value) : s_(QString::number(value)) {}

char16_t UnicodeString::operator[](int index) const {
    // A position outside the text reads as 0 instead of failing, so callers can test a character
    // without checking the length.
    if (index < 1 || index > Length()) return 0;
    return s_.at(index - 1).unicode();
}

UnicodeString UnicodeString::SubString(int start, int count) const {
    if (start < 1) {
        // Positions before the text use up part of count: SubString(-1, 4) covers -1 to 2, so
        // count drops to 2 and the first two characters come back.
        count += start - 1;
        start = 1;
    }
    if (count <= 0 || start > Length()) return {};
    return UnicodeString(s_.mid(start - 1, count));
}

int UnicodeString::Pos(const UnicodeString& sub) const {
    if (sub.IsEmpty()) return 0;
    // indexOf gives -1 for no match, which the + 1 turns into 0.
    return static_cast<int>(s_.indexOf(sub.s_)) + 1;
}

// delimiters is a set of single characters, not a text to find: "/." in "a/b.c" gives 4, the
// position of the dot.
int UnicodeString::LastDelimiter(const UnicodeString& delimiters) const {
    for (int i = Length(); i >= 1; --i)
        if (delimiters.s_.contains(s_.at(i - 1))) return i;
    return 0;
}

UnicodeString& UnicodeString::Insert(const UnicodeString& text, int index) {
    // An index outside the text is moved to the nearer end, unlike in Delete, which then does
    // nothing.
    if (index < 1) index = 1;
    if (index > Length() + 1) index = Length() + 1;
    s_.insert(index - 1, text.s_);
    return *this;
}

UnicodeString& UnicodeString::Delete(int index, int count) {
    if (index >= 1 && index <= Length() && count > 0) s_.remove(index - 1, count);
    return *this;
}

void UnicodeString::SetLength(int length) {
    if (length < 0) length = 0;
    // Characters gained by growing are uninitialized in Qt, so the caller must write them before
    // reading.
    s_.resize(length);
}

UnicodeString UnicodeString::Trim() const {
    // The class library trims control characters and spaces (code <= 32).
    int b = 0, e = Length();
    while (b < e && s_.at(b).unicode() <= 32) ++b;
    while (e > b && s_.at(e - 1).unicode() <= 32) --e;
    return UnicodeString(s_.mid(b, e - b));
}

UnicodeString UnicodeString::TrimLeft() const {
    int b = 0;
    while (b < Length() && s_.at(b).unicode() <= 32) ++b;
    return UnicodeString(s_.mid(b));
}

UnicodeString UnicodeString::TrimRight() const {
    int e = Length();
    while (e > 0 && s_.at(e - 1).unicode() <= 32) --e;
    return UnicodeString(s_.left(e));
}

int UnicodeString::CompareIC(const UnicodeString& other) const {
    return QString::compare(s_, other.s_, Qt::CaseInsensitive);
}

int UnicodeString::ToIntDef(int def) const { return ParseIntDef(s_, def); }

double UnicodeString::ToDoubleDef(double def) const {
    bool ok = false;
    double v = s_.trimmed().toDouble(&ok);  // QString::toDouble is locale-independent.
    return ok ? v : def;
}

UnicodeString& UnicodeString::vprintf(const char* format, va_list args) {
    // The formatted bytes are read as UTF-8, so text passed for %s must be UTF-8.
    s_ = QString::fromStdString(VFormat(format, args));
    return *this;
}

UnicodeString& UnicodeString::sprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    return *this;
}

UnicodeString& UnicodeString::cat_sprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    s_ += QString::fromStdString(VFormat(format, args));
    va_end(args);
    return *this;
}

UnicodeString UnicodeString::StringOfChar(char16_t ch, int count) {
    return UnicodeString(QString(count > 0 ? count : 0, QChar(ch)));
}

// ----------------------------------------------------------------- AnsiString

AnsiString::AnsiString(const char* bytes, int length)
    : s_(bytes && length > 0 ? std::string(bytes, static_cast<size_t>(length)) : std::string()) {}
// Characters the code page lacks become '?', and the text ends at its first NUL.
AnsiString::AnsiString(const UnicodeString& text) : s_(UnicodeToCp932(text)) {}
AnsiString::AnsiString(int value) : s_(std::to_string(value)) {}

char AnsiString::operator[](int index) const {
    if (index < 1 || index > Length()) return 0;
    return s_[static_cast<size_t>(index - 1)];
}

// start and count are in bytes, so a range can cut a double-byte character in half.
AnsiString AnsiString::SubString(int start, int count) const {
    if (start < 1) {
        count += start - 1;
        start = 1;
    }
    if (count <= 0 || start > Length()) return {};
    return AnsiString(s_.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

int AnsiString::Pos(const AnsiString& sub) const {
    if (sub.IsEmpty()) return 0;
    size_t p = s_.find(sub.s_);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

AnsiString AnsiString::Trim() const {
    size_t b = 0, e = s_.size();
    while (b < e && static_cast<unsigned char>(s_[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s_[e - 1]) <= 32) --e;
    return AnsiString(s_.substr(b, e - b));
}

int AnsiString::ToIntDef(int def) const { return ParseIntDef(QString::fromLatin1(s_.c_str()), def); }

AnsiString& AnsiString::vprintf(const char* format, va_list args) {
    // s_ is replaced after the formatting is done, so the string's own c_str() may be one of the
    // arguments.
    s_ = VFormat(format, args);
    return *this;
}

AnsiString& AnsiString::sprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    return *this;
}

AnsiString& AnsiString::cat_sprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    s_ += VFormat(format, args);
    va_end(args);
    return *this;
}

// ------------------------------------------------------------------- helpers

UnicodeString Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    UnicodeString s;
    s.vprintf(format, args);
    va_end(args);
    return s;
}

UnicodeString IntToStr(long long value) { return UnicodeString(value); }

UnicodeString IntToHex(unsigned long long value, int digits) {
    // digits is a minimum width: 255 with 4 gives "00FF", while 4660 with 2 still gives "1234".
    return UnicodeString(QString::number(value, 16).toUpper().rightJustified(digits, '0'));
}

int StrToIntDef(const UnicodeString& text, int def) { return text.ToIntDef(def); }
UnicodeString Trim(const UnicodeString& text) { return text.Trim(); }
UnicodeString UpperCase(const UnicodeString& text) { return text.UpperCase(); }
UnicodeString LowerCase(const UnicodeString& text) { return text.LowerCase(); }
