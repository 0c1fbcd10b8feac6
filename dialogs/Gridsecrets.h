// Passwords that belong to rows of a registration grid, kept out of the
// grid's texts: a row's hidden cell holds only a key ("#n") into this
// store, so the password travels with its row (sorts, moves, parked lists)
// but is never a cell text that a copy or an accessibility tool can read.
// The store wipes what it holds when it is cleared or goes.
#pragma once

#include <map>
#include <string>

#include "System.h"

class TGridSecrets {
public:
    TGridSecrets() = default;
    ~TGridSecrets() { Clear(); }
    TGridSecrets(const TGridSecrets&) = delete;
    TGridSecrets& operator=(const TGridSecrets&) = delete;

    // The key of a new entry holding `text`; an empty text has the empty key.
    UnicodeString Keep(const UnicodeString& text);
    // The text of a key; empty for the empty key or one the store lacks.
    UnicodeString Get(const UnicodeString& key) const;
    void Clear();

private:
    std::map<int, std::u16string> texts_;
    int next_ = 1;
};

// Overwrites memory in a way the compiler keeps.
void WipeBytes(void* p, size_t n);
