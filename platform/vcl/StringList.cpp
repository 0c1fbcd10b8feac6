/*
 * Keeps an ordered list of strings, each paired with an untyped object pointer, and converts it to
 * and from line text and files. While sorted_ is set, AddObject and IndexOf go through the binary
 * search in Find, which needs the items to be in Compare order already. The name lookups read an
 * item as "name=value", split at its first '='. LoadFromFile hands its text to SetText and
 * SaveToFile writes what Text returns, so files follow the same line rules.
 */
#include <QFile>
#include <QSaveFile>

#include <algorithm>

#include "Classes.h"

// CaseSensitive is read on each call, so the order of a sorted list depends on it: call Sort()
// after changing it, or Find searches in an order that no longer holds.
int TStringList::Compare(const UnicodeString& a, const UnicodeString& b) const {
    return QString::compare(a.Q(), b.Q(), CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void TStringList::Check(int index) const {
    if (index < 0 || index >= Count()) throw EStringListError(Format("List index out of bounds (%d)", index));
}

const UnicodeString& TStringList::Strings(int index) const {
    Check(index);
    return items_[static_cast<size_t>(index)].s;
}

void TStringList::SetStrings(int index, const UnicodeString& s) {
    Check(index);
    items_[static_cast<size_t>(index)].s = s;
}

void* TStringList::Objects(int index) const {
    Check(index);
    return items_[static_cast<size_t>(index)].object;
}

void TStringList::SetObjects(int index, void* object) {
    Check(index);
    items_[static_cast<size_t>(index)].object = object;
}

// When sorted, Find sets index to the first item not less than s, so inserting there keeps the
// order: "b" goes to index 1 of "a", "c". Under dupIgnore the existing index comes back and the
// object passed in is not stored.
int TStringList::AddObject(const UnicodeString& s, void* object) {
    int index = Count();
    if (sorted_) {
        if (Find(s, index)) {
            if (Duplicates == dupIgnore) return index;
            if (Duplicates == dupError) throw EStringListError("String list does not allow duplicates");
        }
    }
    items_.insert(items_.begin() + index, Item{s, object});
    return index;
}

void TStringList::Insert(int index, const UnicodeString& s) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    // Unlike Check, this lets index equal Count(), which appends.
    if (index < 0 || index > Count()) throw EStringListError(Format("List index out of bounds (%d)", index));
    items_.insert(items_.begin() + index, Item{s, nullptr});
}

void TStringList::Delete(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
}

void TStringList::Exchange(int a, int b) {
    Check(a);
    Check(b);
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
}

int TStringList::IndexOf(const UnicodeString& s) const {
    if (sorted_) {
        int index;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (Compare(items_[static_cast<size_t>(i)].s, s) == 0) return i;
    return -1;
}

int TStringList::IndexOfObject(const void* object) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].object == object) return i;
    return -1;
}

// Lower-bound search: index is set on a miss too, to the place where s belongs. Looking for "d" in
// "a", "c", "e": mid 1 is less, so lo = 2; mid 2 is not, so hi = 2; the result is false with index
// 2. Among equal items the first is found.
bool TStringList::Find(const UnicodeString& s, int& index) const {
    int lo = 0, hi = Count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (Compare(items_[static_cast<size_t>(mid)].s, s) < 0) lo = mid + 1;
        else hi = mid;
    }
    index = lo;
    return lo < Count() && Compare(items_[static_cast<size_t>(lo)].s, s) == 0;
}

void TStringList::Sort() {
    // Stable, so items that Compare as equal, such as "A" and "a" without case, keep their
    // relative order.
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return Compare(a.s, b.s) < 0; });
}

void TStringList::SetSorted(bool sorted) {
    if (sorted && !sorted_) Sort();
    sorted_ = sorted;
}

UnicodeString TStringList::Names(int index) const {
    const UnicodeString& s = Strings(index);
    int eq = s.Pos("=");
    return eq > 0 ? s.SubString(1, eq - 1) : UnicodeString();
}

UnicodeString TStringList::ValueFromIndex(int index) const {
    const UnicodeString& s = Strings(index);
    int eq = s.Pos("=");
    // For "a=b=c" eq is 2, so the value is the 3 characters from position 3, "b=c".
    return eq > 0 ? s.SubString(eq + 1, s.Length() - eq) : UnicodeString();
}

int TStringList::IndexOfName(const UnicodeString& name) const {
    for (int i = 0; i < Count(); ++i) {
        const UnicodeString& s = items_[static_cast<size_t>(i)].s;
        int eq = s.Pos("=");
        // Items without '=' are passed over, even when their whole text equals name.
        if (eq > 0 && Compare(s.SubString(1, eq - 1), name) == 0) return i;
    }
    return -1;
}

UnicodeString TStringList::Values(const UnicodeString& name) const {
    int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : UnicodeString();
}

void TStringList::SetValue(const UnicodeString& name, const UnicodeString& value) {
    int i = IndexOfName(name);
    // An empty value removes the first item of that name; without such an item nothing happens.
    if (value.IsEmpty()) {
        if (i >= 0) Delete(i);
        return;
    }
    if (i >= 0) items_[static_cast<size_t>(i)].s = name + "=" + value;
    else Add(name + "=" + value);
}

UnicodeString TStringList::Text() const {
    QString out;
    for (const Item& it : items_) {
        out += it.s.Q();
        out += QLatin1Char('\n');
    }
    return UnicodeString(out);
}

// Takes "\n", "\r" and "\r\n" as line ends. In "a\r\nb" the '\r' at 1 adds "a", i skips to 2 and
// start becomes 3, so "b" is left for the step after the loop.
void TStringList::SetText(const UnicodeString& text) {
    Clear();
    const QString& t = text.Q();
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        QChar c = t.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
        Add(UnicodeString(t.mid(start, i - start)));
        if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    // A text that ends in a line break adds no empty last item, so the final '\n' from Text is
    // read back without an extra line.
    if (start < t.size()) Add(UnicodeString(t.mid(start)));
}

UnicodeString TStringList::CommaText() const {
    QString out;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i) out += QLatin1Char(',');
        QString s = items_[i].s.Q();
        bool quote =
            s.isEmpty() || s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char(' '));
        // Inner quotes are doubled before the outer pair is added: a"b becomes "a""b".
        if (quote) {
            s.replace(QLatin1String("\""), QLatin1String("\"\""));
            out += QLatin1Char('"') + s + QLatin1Char('"');
        } else {
            out += s;
        }
    }
    return UnicodeString(out);
}

void TStringList::LoadFromFile(const UnicodeString& fileName) {
    QFile f(fileName.Q());
    if (!f.open(QIODevice::ReadOnly)) throw EFOpenError(Format("Cannot open file \"%s\"", fileName.ToUtf8().c_str()));
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    SetText(UnicodeString(QString::fromUtf8(bytes)));
}

void TStringList::SaveToFile(const UnicodeString& fileName) const {
    QSaveFile f(fileName.Q());
    QByteArray bytes = Text().Q().toUtf8();
    // QSaveFile writes to a temporary file and commit() puts it in place, so a failed write leaves
    // an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EFCreateError(Format("Cannot create file \"%s\"", fileName.ToUtf8().c_str()));
}
