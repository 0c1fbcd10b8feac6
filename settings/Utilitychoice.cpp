#include "Utilitychoice.h"

#include <algorithm>
#include <memory>

#include "Hvcommon.h"

namespace {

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
        for (int id = 0; id <= 31; ++id) v.push_back(ChannelIdToText(id));
    if (buses)
        for (int id = 48; id <= 63; ++id) v.push_back(ChannelIdToText(id));
    if (osc) v.push_back(ChannelIdToText(kChannelOsc));
    if (matrices)
        for (int id = 67; id <= 82; ++id) v.push_back(ChannelIdToText(id));
}

std::unique_ptr<TChoiceLists> Build() {
    auto l = std::make_unique<TChoiceLists>();
    l->KeyParamList4 = Numbers(4);
    l->KeyParamList32 = Numbers(32);
    l->KeyParamList8 = Numbers(8);
    l->KeyPressTypeList = {u"長押し", u"短押し"};
    l->KeyShortPressList = {u"短押し"};
    l->KeyDataList16 = Numbers(16);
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
    if (id >= 0 && id <= 31) return Format("IN %d", id + 1);
    if (id >= 48 && id <= 63) return Format("BUS %d", id - 47);
    if (id == kChannelOsc) return "OSC";
    if (id >= 67 && id <= 82) return Format("MTX %d", id - 66);
    if (id == kChannelOff) return "OFF";
    return UnicodeString();
}

unsigned char ChannelTextToId(const UnicodeString& text) {
    auto number = [&](int skip) { return text.SubString(skip + 1, text.Length() - skip).Trim().ToIntDef(0); };
    const QString& q = text.Q();
    if (q.startsWith("IN")) return static_cast<unsigned char>(number(3) - 1);
    if (q.startsWith("BUS")) return static_cast<unsigned char>(number(4) + 47);
    if (q == "OSC") return kChannelOsc;
    if (q.startsWith("MTX")) return static_cast<unsigned char>(number(4) + 66);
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
    auto at = std::find_if(ids_.begin(), ids_.end(), [id](int v) { return v <= id; });
    if (at != ids_.end() && *at == id) return false;
    ids_.insert(at, id);
    return true;
}

TUsedChList& UsedChList() {
    static TUsedChList list;
    return list;
}

int FaderListPos(int id) {
    if (id == kChannelOff) return 0;
    if (id >= 0 && id <= 31) return id + 1;
    if (id >= 48 && id <= 63) return id - 15;
    if (id == kChannelOsc || (id >= 67 && id <= 82)) return id - 17;
    return -1;
}

int InputListPos(int id) { return id >= 0 && id <= 31 ? id : -1; }

int InputBusListPos(int id) {
    if (id >= 0 && id <= 31) return id;
    if (id >= 48 && id <= 63) return id - 16;
    return -1;
}

int VcaIndexOfId(int id) {
    if (id >= 0 && id <= 31) return id;
    if (id >= 48 && id <= 63) return id - 16;
    if (id == kChannelOsc) return 48;
    if (id >= 67 && id <= 82) return id - 18;
    return -1;
}

unsigned char VcaIdOfIndex(int index) {
    if (index >= 0 && index <= 31) return static_cast<unsigned char>(index);
    if (index >= 32 && index <= 47) return static_cast<unsigned char>(index + 16);
    if (index == 48) return kChannelOsc;
    return static_cast<unsigned char>(index + 18);
}
