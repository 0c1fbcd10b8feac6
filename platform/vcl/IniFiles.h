// Ini files held in memory.
//
// TMemIniFile reads the whole file (UTF-8; a byte-order mark is skipped; a
// missing file reads as empty), keeps the order of sections and keys, and
// writes the file whole with UpdateFile: into a temporary file in the same
// folder, then renamed over the old one, so a failed write never leaves half
// a file. Section and key names compare without regard to case; names and
// values are trimmed when read, and comment lines (';') are not kept, as in
// the class library.
#pragma once

#include <vector>

#include "Classes.h"
#include "System.h"

class TMemIniFile {
public:
    // Throws EFOpenError when the file exists but cannot be read.
    explicit TMemIniFile(const UnicodeString& fileName);

    const UnicodeString& FileName() const { return fileName_; }

    UnicodeString ReadString(const UnicodeString& section, const UnicodeString& key, const UnicodeString& def) const;
    // Decimal or hexadecimal ("0x"/"$"); anything else gives `def`.
    int ReadInteger(const UnicodeString& section, const UnicodeString& key, int def) const;
    bool ReadBool(const UnicodeString& section, const UnicodeString& key, bool def) const;
    void WriteString(const UnicodeString& section, const UnicodeString& key, const UnicodeString& value);
    void WriteInteger(const UnicodeString& section, const UnicodeString& key, int value);
    void WriteBool(const UnicodeString& section, const UnicodeString& key, bool value);

    bool SectionExists(const UnicodeString& section) const;
    bool ValueExists(const UnicodeString& section, const UnicodeString& key) const;
    void ReadSections(TStringList* sections) const;
    void ReadSection(const UnicodeString& section, TStringList* keys) const;
    void EraseSection(const UnicodeString& section);
    void DeleteKey(const UnicodeString& section, const UnicodeString& key);
    void Clear() { sections_.clear(); }

    // Writes the whole file; throws EFCreateError when it cannot.
    void UpdateFile();

private:
    struct Entry {
        UnicodeString key;
        UnicodeString value;
        bool hasValue;  // false: a line without '=' kept as it was
    };
    struct Section {
        UnicodeString name;
        std::vector<Entry> entries;
    };
    const Section* FindSection(const UnicodeString& name) const;
    Section* FindSection(const UnicodeString& name);
    static const Entry* FindEntry(const Section& s, const UnicodeString& key);

    UnicodeString fileName_;
    std::vector<Section> sections_;
};
