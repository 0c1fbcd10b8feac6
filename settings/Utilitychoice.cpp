/*
 * Converts channel ids to texts and list positions and back, and holds the choice lists that offer
 * them. Build fills the lists, and AddChannels appends the kinds in one fixed order: inputs,
 * buses, OSC, matrices. The position functions calculate where an id lands in that order instead
 * of searching for it, so that order and their offsets have to change together.
 */
#include "Utilitychoice.h"

#include <algorithm>
#include <memory>

#include "Chnumber.h"
#include "Hvcommon.h"

namespace {

// Where each kind starts in the VCA list.
constexpr int kVcaBus = 32, kVcaOsc = 48, kVcaMatrix = 49;

// An empty pointer means "not built", so the lists can be freed and built again. A reference got
// from ChoiceLists ends with FreeChoiceLists.
std::unique_ptr<TChoiceLists>& Lists() {
    static std::unique_ptr<TChoiceLists> lists;
    return lists;
}

std::vector<UnicodeString> Numbers(int last) {
    std::vector<UnicodeString> v;
    for (int n = 1; n <= last; ++n) v.push_back(UnicodeString(n));
    return v;
}

void AddChannels(std::vector<UnicodeString>& v, bool inputs, bool buses, bool osc, bool matrices) {
    if (inputs)
        for (int id : Hv470Ch::Input1To32) v.push_back(ChannelIdToText(id));
    if (buses)
        for (int id : Hv470Ch::Bus) v.push_back(ChannelIdToText(id));
    if (osc) v.push_back(ChannelIdToText(kChannelOsc));
    if (matrices)
        for (int id : Hv470Ch::Matrix) v.push_back(ChannelIdToText(id));
}

std::unique_ptr<TChoiceLists> Build() {
    auto l = std::make_unique<TChoiceLists>();
    l->KeyParamList4 = Numbers(4);
    l->KeyParamList32 = Numbers(32);
    l->KeyParamList8 = Numbers(8);
    l->KeyPressTypeList = {u"長押し", u"短押し"};
    l->KeyShortPressList = {u"短押し"};
    l->KeyDataList16 = Numbers(16);
    // "OFF" goes in first, so each channel stands one place later here than in VcaChList: IN 1 is
    // item 1 here and item 0 there.
    l->FaderChList = {"OFF"};
    AddChannels(l->FaderChList, true, true, true, true);
    AddChannels(l->InputChList, true, false, false, false);
    AddChannels(l->InputBusChList, true, true, false, false);
    l->ConInputPatternList = Numbers(32);
    AddChannels(l->VcaChList, true, true, true, true);
    l->ConOutputDeviceList = {u"ワンショット(500ms)", u"ステート"};
    l->ConOutputPatternList = Numbers(32);
    l->AecRefList = {"AEC REF1", "AEC REF2"};
    return l;
}

}  // namespace

UnicodeString ChannelIdToText(int id) {
    if (Hv470Ch::Input1To32.Holds(id)) return Format("IN %d", id + 1);
    if (Hv470Ch::Bus.Holds(id)) return Format("BUS %d", Hv470Ch::Bus.IndexOf(id) + 1);
    if (id == kChannelOsc) return "OSC";
    if (IsMatrixCh(id)) return Format("MTX %d", Hv470Ch::Matrix.IndexOf(id) + 1);
    if (id == kChannelOff) return "OFF";
    return UnicodeString();
}

unsigned char ChannelTextToId(const UnicodeString& text) {
    // SubString counts from 1, so skip + 1 steps over the prefix and its space. "BUS 12" with skip
    // 4 leaves "12", which gives 48 + 12 - 1 = 59. Text that is no number reads as 0.
    auto number = [&](int skip) { return text.SubString(skip + 1, text.Length() - skip).Trim().ToIntDef(0); };
    const QString& q = text.Q();
    if (q.startsWith("IN")) return static_cast<unsigned char>(number(3) - 1);
    if (q.startsWith("BUS")) return static_cast<unsigned char>(Hv470Ch::Bus.First + number(4) - 1);
    if (q == "OSC") return kChannelOsc;
    if (q.startsWith("MTX")) return static_cast<unsigned char>(Hv470Ch::Matrix.First + number(4) - 1);
    return kChannelOff;
}

void InitChoiceLists() {
    if (!Lists()) Lists() = Build();
}

void FreeChoiceLists() { Lists().reset(); }

const TChoiceLists& ChoiceLists() {
    InitChoiceLists();
    return *Lists();
}

bool TUsedChList::Insert(int id) {
    // Finds the first entry not greater than the id, which is either the id itself or the place
    // that keeps the order descending. With 9, 5, 2 in the list, 7 goes in before 5 and a second 5
    // is refused.
    auto at = std::find_if(ids_.begin(), ids_.end(), [id](int v) { return v <= id; });
    if (at != ids_.end() && *at == id) return false;
    ids_.insert(at, id);
    return true;
}

TUsedChList& UsedChList() {
    static TUsedChList list;
    return list;
}

// The lists of channels: OFF (the fader list only), INPUT 1-32, BUS 1-16,
// OSC, MATRIX 1-16, each list with the kinds it offers.
int FaderListPos(int id) {
    // "OFF" takes position 0, the inputs 1 to 32, the buses 33 to 48, OSC 49 and the matrices 50
    // to 65. BUS 3, id 50, is therefore at 33 + 2 = 35.
    if (id == kChannelOff) return 0;
    if (Hv470Ch::Input1To32.Holds(id)) return id + 1;
    if (Hv470Ch::Bus.Holds(id)) return 33 + Hv470Ch::Bus.IndexOf(id);
    if (id == kChannelOsc) return 49;
    if (IsMatrixCh(id)) return 50 + Hv470Ch::Matrix.IndexOf(id);
    return -1;
}

int InputListPos(int id) { return Hv470Ch::Input1To32.Holds(id) ? id : -1; }

int InputBusListPos(int id) {
    if (Hv470Ch::Input1To32.Holds(id)) return id;
    if (Hv470Ch::Bus.Holds(id)) return Hv470Ch::Input1To32.Count() + Hv470Ch::Bus.IndexOf(id);
    return -1;
}

int VcaIndexOfId(int id) {
    if (Hv470Ch::Input1To32.Holds(id)) return id;
    if (Hv470Ch::Bus.Holds(id)) return kVcaBus + Hv470Ch::Bus.IndexOf(id);
    if (id == kChannelOsc) return kVcaOsc;
    if (IsMatrixCh(id)) return kVcaMatrix + Hv470Ch::Matrix.IndexOf(id);
    return -1;
}

// The inverse of VcaIndexOfId for indexes 0 to 64. Index 33 lies in the bus range and gives 48 +
// 33 - 32 = 49, which is BUS 2.
unsigned char VcaIdOfIndex(int index) {
    if (index >= 0 && index < kVcaBus) return static_cast<unsigned char>(index);
    if (index >= kVcaBus && index < kVcaOsc) return static_cast<unsigned char>(Hv470Ch::Bus.First + index - kVcaBus);
    if (index == kVcaOsc) return kChannelOsc;
    return static_cast<unsigned char>(Hv470Ch::Matrix.First + index - kVcaMatrix);
}
