// The choice lists and channel vocabulary of the HV470 settings window.
//
// Every channel choice of the window stores one byte, the channel id: the
// HV470's console channel restricted to what the pages offer (0-31 "IN n",
// 48-63 "BUS n", 66 "OSC", 67-82 "MTX n", 255 "OFF"). The lists are built
// once per program (InitChoiceLists) and put into a box as its items.
#pragma once

#include <vector>

#include "System.h"

constexpr unsigned char kChannelOff = 255;
constexpr unsigned char kChannelOsc = 66;

// The text of a channel id; empty for an id the window never offers.
UnicodeString ChannelIdToText(int id);
// The id of a channel text: "IN n" n - 1, "BUS n" n + 47, "OSC" 66,
// "MTX n" n + 66 (modulo 256), anything else 255.
unsigned char ChannelTextToId(const UnicodeString& text);

// The lists, each a list of lines in item order.
struct TChoiceLists {
    std::vector<UnicodeString> KeyParamList4;         // "1".."4"
    std::vector<UnicodeString> KeyParamList32;        // "1".."32"
    std::vector<UnicodeString> KeyParamList8;         // "1".."8"
    std::vector<UnicodeString> KeyPressTypeList;      // long press, short press
    std::vector<UnicodeString> KeyShortPressList;     // short press
    std::vector<UnicodeString> KeyDataList16;         // "1".."16"
    std::vector<UnicodeString> FaderChList;           // "OFF", inputs, buses, "OSC", matrices (66)
    std::vector<UnicodeString> InputChList;           // inputs (32)
    std::vector<UnicodeString> InputBusChList;        // inputs and buses (48)
    std::vector<UnicodeString> ConInputPatternList;   // "1".."32"
    std::vector<UnicodeString> VcaChList;             // inputs, buses, "OSC", matrices (65)
    std::vector<UnicodeString> ConOutputDeviceList;   // one shot, state
    std::vector<UnicodeString> ConOutputPatternList;  // "1".."32"
    std::vector<UnicodeString> AecRefList;            // "AEC REF1", "AEC REF2"
};

// Builds the lists (once; later calls do nothing) and frees them.
void InitChoiceLists();
void FreeChoiceLists();
// The lists; built on first use when InitChoiceLists has not run.
const TChoiceLists& ChoiceLists();

// Scratch list of channel ids of the exclusive channel drop-downs: kept in
// descending order without duplicates. Each drop-down empties it first.
class TUsedChList {
public:
    void Clear() { ids_.clear(); }
    // Inserts at its place; false when the id is there already.
    bool Insert(int id);
    const std::vector<int>& Ids() const { return ids_; }

private:
    std::vector<int> ids_;
};
TUsedChList& UsedChList();

// Positions of channel ids in the full lists; -1 when the list lacks the id.
int FaderListPos(int id);     // in FaderChList ("OFF" at 0)
int InputListPos(int id);     // in InputChList
int InputBusListPos(int id);  // in InputBusChList
// The VCA choice: item index <-> channel id; -1 for an id the list lacks.
int VcaIndexOfId(int id);
unsigned char VcaIdOfIndex(int index);
