// Exceptions, dates and times, file names and number texts of the class library.
#pragma once

#include <exception>
#include <string>

#include "System.h"

// The class library's exception base: a message, nothing else.
class Exception : public std::exception {
public:
    explicit Exception(const UnicodeString& message) : Message(message), what_(message.ToUtf8()) {}
    const char* what() const noexcept override { return what_.c_str(); }
    UnicodeString Message;

private:
    std::string what_;
};

class EStreamError : public Exception {
    using Exception::Exception;
};
class EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};
class EListError : public Exception {
    using Exception::Exception;
};
class EStringListError : public EListError {
    using EListError::EListError;
};
// A text that is not the number or value a conversion asked for.
class EConvertError : public Exception {
    using Exception::Exception;
};

// Local date and time as days since 1899-12-30, the time of day as the fraction.
class TDateTime {
public:
    TDateTime() = default;
    TDateTime(double value) : Val(value) {}
    operator double() const { return Val; }
    double Val = 0.0;
};

TDateTime Now();
TDateTime EncodeDate(WORD year, WORD month, WORD day);
TDateTime EncodeTime(WORD hour, WORD min, WORD sec, WORD msec);
void DecodeDate(const TDateTime& dt, WORD& year, WORD& month, WORD& day);
void DecodeTime(const TDateTime& dt, WORD& hour, WORD& min, WORD& sec, WORD& msec);
// A date and time text in this system's short form, "yyyy/m/d h:n:s" (one
// blank between date and time; the time may be left out, the seconds too;
// blanks around the whole are allowed), to a date-and-time value. False,
// with `value` unchanged, for any other text and for a field outside its
// range: year 1-9999, month 1-12, the day within its month, hour 0-23,
// minute and second 0-59.
bool TryStrToDateTime(const UnicodeString& text, TDateTime& value);

// Files and folders. Paths use '/'; a trailing '/' marks a folder.
bool FileExists(const UnicodeString& path);
bool DirectoryExists(const UnicodeString& path);
// Creates the folder with all missing parents; true when it exists afterwards.
bool ForceDirectories(const UnicodeString& path);
bool FileIsReadOnly(const UnicodeString& path);
bool DeleteFile(const UnicodeString& path);
// The folder part with its trailing '/', the name part, the extension with its '.'.
UnicodeString ExtractFilePath(const UnicodeString& path);
UnicodeString ExtractFileName(const UnicodeString& path);
UnicodeString ExtractFileExt(const UnicodeString& path);
UnicodeString ChangeFileExt(const UnicodeString& path, const UnicodeString& ext);

// Number text to floating point in the class library's way: optional blanks
// around, an optional sign, digits with one optional '.' (whatever the
// locale) and an optional exponent. False for anything else.
bool TryStrToFloat(const UnicodeString& text, double& value);
// The same reading; a text it refuses raises EConvertError with the class
// library's message "'<text>' is not a valid floating point value".
double StrToFloat(const UnicodeString& text);
