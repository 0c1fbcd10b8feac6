/*
 * Parses an ini file into an ordered list of sections, each with an ordered list of entries, and
 * answers reads and writes from that list alone. Lookups go through FindSection and then
 * FindEntry, both linear searches that return the first match. The typed reads and writes convert
 * to and from text around ReadString and WriteString. Changes stay in memory until UpdateFile
 * writes the list out, so a caller who skips it loses them.
 */
#include "IniFiles.h"

#include <QFile>
#include <QSaveFile>

namespace {
bool SameName(const UnicodeString& a, const UnicodeString& b) { return a.CompareIC(b) == 0; }
}  // namespace

TMemIniFile::TMemIniFile(const UnicodeString& fileName) : fileName_(fileName) {
    QFile f(fileName.Q());
    // A missing file leaves the list empty and is no error; only a file that exists and will not
    // open throws.
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly)) throw EFOpenError(Format("Cannot open file \"%s\"", fileName.ToUtf8().c_str()));
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    TStringList lines;
    lines.SetText(UnicodeString(QString::fromUtf8(bytes)));
    Section* current = nullptr;
    for (int i = 0; i < lines.Count(); ++i) {
        UnicodeString s = lines[i].Trim();
        if (s.IsEmpty() || s[1] == u';') continue;
        if (s[1] == u'[' && s[s.Length()] == u']') {
            UnicodeString name = s.SubString(2, s.Length() - 2).Trim();
            // A header that comes again, in whatever case, continues the first section of that
            // name, so the list holds each name once.
            current = FindSection(name);
            if (!current) {
                sections_.push_back(Section{name, {}});
                // Taken again after each push_back, which may move the sections and leave older
                // pointers dangling.
                current = &sections_.back();
            }
            continue;
        }
        // Lines ahead of the first header belong to no section and are dropped.
        if (!current) continue;
        // The first '=' splits the line, and positions count from 1: "a = b=c" has it at 3, giving
        // key "a" and value "b=c".
        int eq = s.Pos("=");
        if (eq > 0)
            current->entries.push_back(
                Entry{s.SubString(1, eq - 1).Trim(), s.SubString(eq + 1, s.Length()).Trim(), true});
        else current->entries.push_back(Entry{s, {}, false});
    }
}

const TMemIniFile::Section* TMemIniFile::FindSection(const UnicodeString& name) const {
    for (const Section& s : sections_)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

TMemIniFile::Section* TMemIniFile::FindSection(const UnicodeString& name) {
    // Casting const away is sound here because this overload runs only on a non-const object.
    return const_cast<Section*>(static_cast<const TMemIniFile*>(this)->FindSection(name));
}

const TMemIniFile::Entry* TMemIniFile::FindEntry(const Section& s, const UnicodeString& key) {
    for (const Entry& e : s.entries)
        if (e.hasValue && SameName(e.key, key)) return &e;
    return nullptr;
}

UnicodeString TMemIniFile::ReadString(const UnicodeString& section, const UnicodeString& key,
                                      const UnicodeString& def) const {
    const Section* s = FindSection(section);
    const Entry* e = s ? FindEntry(*s, key) : nullptr;
    return e ? e->value : def;
}

int TMemIniFile::ReadInteger(const UnicodeString& section, const UnicodeString& key, int def) const {
    return ReadString(section, key, "").ToIntDef(def);
}

bool TMemIniFile::ReadBool(const UnicodeString& section, const UnicodeString& key, bool def) const {
    // The text is read as a number: "0" is false, "2" is true, and a word such as "yes" gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(const UnicodeString& section, const UnicodeString& key, const UnicodeString& value) {
    Section* s = FindSection(section);
    if (!s) {
        sections_.push_back(Section{section, {}});
        s = &sections_.back();
    }
    // An existing key keeps its place and spelling and only its value changes; a new one goes to
    // the end of its section.
    if (Entry* e = const_cast<Entry*>(FindEntry(*s, key))) e->value = value;
    else s->entries.push_back(Entry{key, value, true});
}

void TMemIniFile::WriteInteger(const UnicodeString& section, const UnicodeString& key, int value) {
    WriteString(section, key, IntToStr(value));
}

void TMemIniFile::WriteBool(const UnicodeString& section, const UnicodeString& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool TMemIniFile::SectionExists(const UnicodeString& section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(const UnicodeString& section, const UnicodeString& key) const {
    const Section* s = FindSection(section);
    return s && FindEntry(*s, key);
}

void TMemIniFile::ReadSections(TStringList* sections) const {
    sections->Clear();
    for (const Section& s : sections_) sections->Add(s.name);
}

void TMemIniFile::ReadSection(const UnicodeString& section, TStringList* keys) const {
    keys->Clear();
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries)
            if (e.hasValue) keys->Add(e.key);
}

void TMemIniFile::EraseSection(const UnicodeString& section) {
    for (auto it = sections_.begin(); it != sections_.end(); ++it) {
        if (SameName(it->name, section)) {
            sections_.erase(it);
            // Leaving at once matters, as the erase has made the iterator invalid.
            return;
        }
    }
}

void TMemIniFile::DeleteKey(const UnicodeString& section, const UnicodeString& key) {
    Section* s = FindSection(section);
    if (!s) return;
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
        if (it->hasValue && SameName(it->key, key)) {
            s->entries.erase(it);
            // Only the first match goes, so a second entry with the same key would be the one
            // found from then on.
            return;
        }
    }
}

void TMemIniFile::UpdateFile() {
    QString text;
    for (const Section& s : sections_) {
        text += QLatin1Char('[') + s.name.Q() + QLatin1String("]\n");
        for (const Entry& e : s.entries) {
            text += e.key.Q();
            if (e.hasValue) text += QLatin1Char('=') + e.value.Q();
            text += QLatin1Char('\n');
        }
        // The blank line parts the sections; loading skips it, so repeated saves do not pile up
        // more.
        text += QLatin1Char('\n');
    }
    QByteArray bytes = text.toUtf8();
    QSaveFile f(fileName_.Q());
    // The order counts: commit, which puts the new file in place, is reached only once every byte
    // was accepted.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EFCreateError(Format("Cannot create file \"%s\"", fileName_.ToUtf8().c_str()));
}
