// Strings of the class library.
//
// UnicodeString is UTF-16 text (a QString underneath). Narrow literals given
// to it are UTF-8, as this source tree is. AnsiString is a run of bytes in the
// system's 8-bit code page, code page 932 (Japanese): it is what data records,
// wire entries and log records carry. Converting between the two goes through
// iconv, so names keep their exact bytes.
//
// Positions are 1-based, as in the class library. Nothing here throws on bad
// input: conversions give their default value instead.
#pragma once

#include <QString>

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

#include "Windows.h"

class AnsiString;

class UnicodeString {
public:
    UnicodeString() = default;
    UnicodeString(const char* utf8);
    UnicodeString(const std::string& utf8);
    UnicodeString(std::string_view utf8);
    UnicodeString(const char16_t* utf16);
    UnicodeString(const char16_t* utf16, int length);
    UnicodeString(const wchar_t* text);
    UnicodeString(char16_t ch);
    UnicodeString(const QString& s) : s_(s) {}
    UnicodeString(QString&& s) : s_(std::move(s)) {}
    explicit UnicodeString(const AnsiString& cp932);
    explicit UnicodeString(int value);
    explicit UnicodeString(unsigned value);
    explicit UnicodeString(long long value);

    int Length() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.isEmpty(); }
    // UTF-16 code units, null-terminated.
    const char16_t* c_str() const { return reinterpret_cast<const char16_t*>(s_.utf16()); }
    const QString& Q() const { return s_; }
    std::string ToUtf8() const { return s_.toStdString(); }
    std::wstring ToWide() const { return s_.toStdWString(); }

    // 1-based character access; out of range gives 0.
    char16_t operator[](int index) const;
    // Up to count characters from 1-based start; clipped to the text.
    UnicodeString SubString(int start, int count) const;
    // 1-based position of the first occurrence, 0 when absent.
    int Pos(const UnicodeString& sub) const;
    int LastDelimiter(const UnicodeString& delimiters) const;
    UnicodeString& Insert(const UnicodeString& text, int index);
    UnicodeString& Delete(int index, int count);
    void SetLength(int length);

    UnicodeString Trim() const;
    UnicodeString TrimLeft() const;
    UnicodeString TrimRight() const;
    UnicodeString UpperCase() const { return UnicodeString(s_.toUpper()); }
    UnicodeString LowerCase() const { return UnicodeString(s_.toLower()); }
    int CompareIC(const UnicodeString& other) const;

    // Decimal (or 0x / $ hexadecimal) integer; anything else gives the default.
    int ToIntDef(int def) const;
    int ToInt() const { return ToIntDef(0); }
    // '.' is the decimal point whatever the locale.
    double ToDoubleDef(double def) const;

    // printf-style with a UTF-8 format; %s takes UTF-8 (const char*).
    UnicodeString& sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    UnicodeString& vprintf(const char* format, va_list args);
    UnicodeString& cat_sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    static UnicodeString StringOfChar(char16_t ch, int count);

    UnicodeString& operator+=(const UnicodeString& other) {
        s_ += other.s_;
        return *this;
    }
    UnicodeString& operator+=(char16_t ch) {
        s_ += QChar(ch);
        return *this;
    }
    friend UnicodeString operator+(const UnicodeString& a, const UnicodeString& b) {
        return UnicodeString(a.s_ + b.s_);
    }
    friend UnicodeString operator+(const UnicodeString& a, const char* b) { return a + UnicodeString(b); }
    friend UnicodeString operator+(const char* a, const UnicodeString& b) { return UnicodeString(a) + b; }
    friend bool operator==(const UnicodeString& a, const UnicodeString& b) { return a.s_ == b.s_; }
    friend bool operator==(const UnicodeString& a, const char* b) { return a == UnicodeString(b); }
    friend std::strong_ordering operator<=>(const UnicodeString& a, const UnicodeString& b) {
        int c = QString::compare(a.s_, b.s_, Qt::CaseSensitive);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    QString s_;
};

using String = UnicodeString;

class AnsiString {
public:
    AnsiString() = default;
    // Raw bytes in code page 932 (a plain ASCII literal is the same in both).
    AnsiString(const char* bytes) : s_(bytes ? bytes : "") {}
    AnsiString(const char* bytes, int length);
    AnsiString(std::string bytes) : s_(std::move(bytes)) {}
    // Converts to code page 932; a character it lacks becomes '?'.
    explicit AnsiString(const UnicodeString& text);
    explicit AnsiString(int value);

    int Length() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    const char* c_str() const { return s_.c_str(); }
    const std::string& bytes() const { return s_; }
    char operator[](int index) const;
    AnsiString SubString(int start, int count) const;
    int Pos(const AnsiString& sub) const;
    AnsiString Trim() const;
    int ToIntDef(int def) const;
    void SetLength(int length) { s_.resize(length > 0 ? static_cast<size_t>(length) : 0); }

    // printf-style; %s takes bytes (const char*).
    AnsiString& sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    AnsiString& vprintf(const char* format, va_list args);
    AnsiString& cat_sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    AnsiString& operator+=(const AnsiString& other) {
        s_ += other.s_;
        return *this;
    }
    friend AnsiString operator+(const AnsiString& a, const AnsiString& b) { return AnsiString(a.s_ + b.s_); }
    friend bool operator==(const AnsiString& a, const AnsiString& b) = default;
    friend auto operator<=>(const AnsiString& a, const AnsiString& b) = default;

private:
    std::string s_;
};

// Code page 932 conversions used for record texts. The byte form is cut at the
// first NUL; Cp932ToUnicode never reads past `length` bytes.
std::string UnicodeToCp932(const UnicodeString& text);
UnicodeString Cp932ToUnicode(const char* bytes, size_t length);

// Stores `text` in code page 932 into a fixed field of `size` bytes: cut to
// size - 1 bytes without splitting a double-byte character, NUL-terminated and
// zero-filled after the text.
void StoreCp932(char* field, size_t size, const UnicodeString& text);
bool IsCp932LeadByte(unsigned char b);

// UTF-7 conversions for the external command lists.
std::string UnicodeToUtf7(const UnicodeString& text);
UnicodeString Utf7ToUnicode(const char* bytes, size_t length);

// Free-standing helpers of the class library.
UnicodeString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
UnicodeString IntToStr(long long value);
UnicodeString IntToHex(unsigned long long value, int digits);
int StrToIntDef(const UnicodeString& text, int def);
UnicodeString Trim(const UnicodeString& text);
UnicodeString UpperCase(const UnicodeString& text);
UnicodeString LowerCase(const UnicodeString& text);
