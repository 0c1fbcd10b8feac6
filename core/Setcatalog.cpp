/*
 * Flattens the family tables into one list on first use, then answers each lookup by scanning that
 * list from the front, so the order of families and rows decides ties.
 */
#include "Setcatalog.h"

#include <cstring>
#include <vector>

namespace {

// The families, in the order the catalogue lists them. A family adds its
// table here.
constexpr std::span<const SETTER_DEF> (*kFamilies[])() = {
    FaderSetterDefs,   GroupSetterDefs,  DynamicsSetterDefs, EqSetterDefs,   MuteSetterDefs,
    AssignSetterDefs,  SendSetterDefs,   SourceSetterDefs,   LinkSetterDefs, OptionSetterDefs,
    MonitorSetterDefs, SystemSetterDefs, PatchSetterDefs,    PageSetterDefs,
};

const std::vector<const SETTER_DEF*>& Catalog() {
    static const std::vector<const SETTER_DEF*> all = [] {
        std::vector<const SETTER_DEF*> v;
        // Only addresses are kept, so each family's table must have static storage and never move.
        for (auto family : kFamilies)
            for (const SETTER_DEF& d : family()) v.push_back(&d);
        return v;
    }();
    return all;
}

}  // namespace

std::span<const SETTER_DEF* const> GetSetterCatalog() { return Catalog(); }

const SETTER_DEF* FindSetterByParamId(DWORD id, int* index) {
    // Zero marks an entry without an id; without this test the first such entry would match.
    if (id == 0) return nullptr;
    for (const SETTER_DEF* d : Catalog()) {
        if (!d->Ids) {
            if (d->Id != id) continue;
            if (index) *index = 0;
            return d;
        }
        for (int i = 0; i < d->IdCount; ++i) {
            if (d->Ids[i] != id) continue;
            // With Ids at kMuteGrpIds, 0x04100002 gives index 2. On a miss, *index stays
            // untouched.
            if (index) *index = i;
            return d;
        }
    }
    return nullptr;
}

const SETTER_DEF* FindSetterByName(const char* name) {
    if (!name) return nullptr;
    for (const SETTER_DEF* d : Catalog())
        if (std::strcmp(d->Name, name) == 0) return d;
    return nullptr;
}
