// Values carried by combo box items.
//
// An item of a value list shows a text and carries, as its object, the one
// TCmbItem that stands for its stored value. The program keeps exactly one
// object per value in a cache that owns them, so every box that offers a
// value carries the very same object, and finding an item by its object is
// finding it by its value. Boxes only refer to the objects: clearing or
// refilling a box frees none.
//
// The cache is made when the program starts and freed when it ends; the
// destructor of a settings window empties it, objects and all. It is used
// on the UI thread alone and has no lock.
#pragma once

#include "Classes.h"
#include "StdCtrls.h"

class TCmbItem : public TObject {
public:
    explicit TCmbItem(DWORD value) : Value(value) {}
    const DWORD Value;
};

// Makes the cache, empty; a second call does nothing.
void InitCmbItemCache();
// Deletes every object still held and the cache itself (program end).
void FreeCmbItemCache();
// The object of `value`, made and entered on first use; never null.
TCmbItem* GetCmbItem(DWORD value);
// Deletes every object and empties the cache.
void ClearCmbItemCache();
// How many values the cache holds.
size_t CmbItemCacheCount();

// The object an item carries, or null when it carries none (an item of a
// list given by the window's design).
TCmbItem* CmbItemOf(TComboBox* box, int index);
// Appends to `list` a line of `text` carrying the object of `value`; a box
// takes such a list in one change (Items()->AddStrings, or Assign in place
// of what it held).
void AddCmbValueLine(TStringList& list, const UnicodeString& text, DWORD value);
// Selects the item that carries the object of `value` (entering the value
// into the cache); no selection when no item carries it. True when found.
bool SelectCmbValue(TComboBox* box, DWORD value);

// The channel kind list of the channel label editors: "Input" 0, "Bus" 1,
// "Main L・R" 2, "Matrix" 3, the first selected. The editor then applies
// kind 0 itself.
void SetChKindCmb(TComboBox* box);
// The value of the selected item of a value list; -1 when nothing is
// selected or the item carries no value.
long GetCmbValueOf(TComboBox* box);
