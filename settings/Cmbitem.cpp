/*
 * Keeps one object for each value in a map that owns them, so boxes can compare items by pointer.
 * GetCmbItem is where objects are made; filling a list and selecting by value both go through it,
 * which is why they agree on the pointer. Clearing or freeing the cache invalidates the pointers
 * that boxes still carry.
 */
#include "Cmbitem.h"

#include <map>
#include <memory>

namespace {

using Cache = std::map<DWORD, std::unique_ptr<TCmbItem>>;

// Null means there is no cache, which is a different state from an empty one.
Cache*& TheCache() {
    static Cache* cache = nullptr;
    return cache;
}

}  // namespace

void InitCmbItemCache() {
    if (!TheCache()) TheCache() = new Cache;
}

void FreeCmbItemCache() {
    delete TheCache();
    TheCache() = nullptr;
}

TCmbItem* GetCmbItem(DWORD value) {
    // A window that fills a list before the program made the cache still
    // gets its objects, rather than a null one.
    InitCmbItemCache();
    // A value not seen before is entered here with a null pointer, which the next line replaces.
    std::unique_ptr<TCmbItem>& entry = (*TheCache())[value];
    if (!entry) entry = std::make_unique<TCmbItem>(value);
    return entry.get();
}

void ClearCmbItemCache() {
    if (TheCache()) TheCache()->clear();
}

size_t CmbItemCacheCount() { return TheCache() ? TheCache()->size() : 0; }

TCmbItem* CmbItemOf(TComboBox* box, int index) {
    if (!box || index < 0 || index >= box->Items()->Count()) return nullptr;
    return dynamic_cast<TCmbItem*>(static_cast<TObject*>(box->Items()->Objects(index)));
}

void AddCmbValueLine(TStringList& list, const UnicodeString& text, DWORD value) {
    list.AddObject(text, static_cast<TObject*>(GetCmbItem(value)));
}

bool SelectCmbValue(TComboBox* box, DWORD value) {
    const int index = box->Items()->IndexOfObject(static_cast<TObject*>(GetCmbItem(value)));
    // With no match the index is -1, which clears the selection.
    box->SetItemIndex(index);
    return index >= 0;
}

void SetChKindCmb(TComboBox* box) {
    TStringList lines;
    AddCmbValueLine(lines, "Input", 0);
    AddCmbValueLine(lines, "Bus", 1);
    AddCmbValueLine(lines, u"Main L\u30FBR", 2);
    AddCmbValueLine(lines, "Matrix", 3);
    box->Items()->Assign(lines);
    box->SetItemIndex(0);
}

long GetCmbValueOf(TComboBox* box) {
    const TCmbItem* item = CmbItemOf(box, box->ItemIndex());
    return item ? static_cast<long>(item->Value) : -1;
}
