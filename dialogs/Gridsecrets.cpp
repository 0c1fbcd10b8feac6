/*
 * Gives each non-empty text a running number, hands out that number as "#1", "#2" and so on, and
 * parses it back to find the entry.
 */
#include "Gridsecrets.h"

void WipeBytes(void* p, size_t n) {
    volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
    while (n--) *b++ = 0;
}

UnicodeString TGridSecrets::Keep(const UnicodeString& text) {
    if (text.IsEmpty()) return UnicodeString();
    const int key = next_++;
    texts_[key] = std::u16string(text.c_str(), static_cast<size_t>(text.Length()));
    return UnicodeString().sprintf("#%d", key);
}

UnicodeString TGridSecrets::Get(const UnicodeString& key) const {
    if (key.Length() < 2 || key[1] != u'#') return UnicodeString();
    const auto it = texts_.find(key.SubString(2, key.Length() - 1).ToIntDef(0));
    if (it == texts_.end()) return UnicodeString();
    return UnicodeString(it->second.c_str(), static_cast<int>(it->second.size()));
}

void TGridSecrets::Clear() {
    // The wipe has to come before clear() frees the buffers. next_ is not reset, so an old key
    // finds nothing.
    for (auto& [key, text] : texts_) WipeBytes(text.data(), text.size() * sizeof(char16_t));
    texts_.clear();
}
