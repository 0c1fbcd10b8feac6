// The rules of the HV470 settings window's pages while the operator edits:
// the operation units' fader lists and keys, the custom layers' exclusive
// fader lists and name rule, the audio page's exclusive channel lists, AEC
// references and matrix pairs, and the contact rows' parameter lists.
// Nothing here writes the data image; OK does (Utilitywinhv470data.cpp).
#include <algorithm>
#include <cstring>

#include "Chnumber.h"
#include "Hvcommon.h"
#include "Utilitychoice.h"
#include "Utilitywinhv470.h"

namespace {

// The second channel of a linked pair: inputs and buses pair (2k, 2k+1),
// matrices (67+2k, 68+2k).
bool IsSecondOfPair(int id) { return (Hv470Ch::InputAndBus.Holds(id) && (id & 1)) || (IsMatrixCh(id) && !(id & 1)); }

// Lines are matched by channel text rather than by position, so this works on a list that has
// already been shortened. OFF stays in every case, and a channel without a line of its own changes
// nothing.
void RemoveLine(std::vector<UnicodeString>& lines, int id) {
    const UnicodeString text = ChannelIdToText(id);
    if (text.IsEmpty() || id == kChannelOff) return;
    auto at = std::find(lines.begin(), lines.end(), text);
    if (at != lines.end()) lines.erase(at);
}

}  // namespace

// --- operation units --------------------------------------------------------------------------

void TFmUtilityWinHv470::SetOpUnitFaderCmb(TComboBox* box, BYTE id, int unit) {
    // With 4 and 5 linked and 4 on this unit, id 5 reads OFF here while OpUnitFaderAssign still
    // holds 5.
    UnicodeString text = ChannelIdToText(id);
    // The second half of a linked pair whose first half is on the unit
    // shows as OFF: the pair is one fader. The stored id stays.
    if (id < kHv470ConsoleChCount && ChStereoFlags[id] && IsSecondOfPair(id)) {
        const BYTE* faders = OpUnitFaderAssign[unit];
        if (std::find(faders, faders + 14, static_cast<BYTE>(id - 1)) != faders + 14) text = "OFF";
    }
    // The box gets just the one line it has to show; FdFaderClick puts the full choice in when the
    // operator opens it.
    box->Items()->Clear();
    box->Items()->Add(text);
    box->SetItemIndex(0);
}

// Starts from every fader channel and takes away the second halves of linked pairs, then what the
// unit's other faders hold. The count in below is only added to, so a caller that passes it must
// set its starting value.
std::vector<UnicodeString> TFmUtilityWinHv470::BuildOpUnitFaderList(int unit, int fader, int* below) const {
    std::vector<UnicodeString> lines = ChoiceLists().FaderChList;
    // A linked input or bus pair is offered by its even id alone, so 4 stays and 5 goes. Ids 32 to
    // 46 are passed over by this loop.
    for (int id = 0; id <= 62; id += 2)
        if ((id <= 30 || id >= 48) && ChStereoFlags[id]) RemoveLine(lines, id + 1);
    for (int id = Hv470Ch::Matrix.First + 1; id <= Hv470Ch::Matrix.Last; id += 2)
        if (ChStereoFlags[id]) RemoveLine(lines, id);
    // The comparison below is by channel and not by fader number, so the channel this fader holds
    // keeps its line even if another fader of the unit holds it too.
    const BYTE own = OpUnitFaderAssign[unit][fader];
    for (int f = 0; f < 14; ++f) {
        const BYTE id = OpUnitFaderAssign[unit][f];
        if (id == own) continue;
        if (below && id < own) ++*below;
        const bool linked = id < kHv470ConsoleChCount && ChStereoFlags[id];
        RemoveLine(lines, id);
        if (!linked) continue;
        // A linked channel on another fader takes its partner's line along. If that fader holds
        // the second half, this is done for matrices only: 68 also removes 67, while 5 leaves 4 on
        // offer.
        if (!IsSecondOfPair(id)) RemoveLine(lines, id + 1);
        else if (id >= 68) RemoveLine(lines, id - 1);
    }
    return lines;
}

// Tag carries unit * 100 + fader, so 203 is unit 2, fader 3. The shown text has to be read before
// the lines are replaced, and it is then looked up again because its position differs from list to
// list; a text not found leaves nothing selected.
void TFmUtilityWinHv470::FdFaderClick(TObject* Sender) {
    auto* box = static_cast<TComboBox*>(Sender);
    const UnicodeString shown = box->Text();
    TFmUtilityWinBase::SetComboLines(
        box, BuildOpUnitFaderList(static_cast<int>(box->Tag / 100), static_cast<int>(box->Tag % 100)));
    box->SetItemIndex(box->Items()->IndexOf(shown));
}

void TFmUtilityWinHv470::SysItemFaderCtlCmbChange(TObject* Sender) {
    auto* box = static_cast<TComboBox*>(Sender);
    const int unit = static_cast<int>(box->Tag / 100);
    // The id comes from the text, since the index depends on which lines were removed for this
    // fader.
    OpUnitFaderAssign[unit][box->Tag % 100] = ChannelTextToId(box->Text());
    OpUnitFaderChanged[unit] = 1;
}

// Tag is unit * 10 + key. Code[0] holds the function, Code[1] the parameter index, Code[2] the
// data index and Code[3] the press type. A new function refills the dependent boxes and zeroes the
// bytes whose boxes return to their first line, so boxes and record stay in step.
void TFmUtilityWinHv470::KeyAssignItemKeyFuncCtlCmbChange(TObject* Sender) {
    const int u = static_cast<int>(static_cast<TComponent*>(Sender)->Tag / 10);
    const int k = static_cast<int>(static_cast<TComponent*>(Sender)->Tag % 10);
    const TChoiceLists& lists = ChoiceLists();
    KEY_ASSIGN_RECORD& r = OpUnitKeyAssign[u][k];
    TComboBox* param = KeyParamCmbs[u][k];
    TComboBox* data = KeyDataCmbs[u][k];
    TComboBox* type = KeyTypeCmbs[u][k];
    param->Items()->Clear();
    const auto pressTypes = [&] {
        TFmUtilityWinBase::SetComboLines(type, lists.KeyPressTypeList);
        // The press type survives a change of function. Only 0 and 1 have a line in this list;
        // another stored value shows as no selection.
        type->SetItemIndex(r.Code[3] < 2 ? r.Code[3] : -1);
    };
    const auto firstOf = [](TComboBox* box, const std::vector<UnicodeString>& items) {
        TFmUtilityWinBase::SetComboLines(box, items);
        box->SetItemIndex(0);
    };
    const int function = KeyFuncCmbs[u][k]->ItemIndex();
    switch (function) {
        case 0:
            pressTypes();
            param->SetItemIndex(-1);
            data->SetItemIndex(-1);
            data->Items()->Clear();
            r.Code[0] = 0;
            break;
        case 1:
        case 2:
            pressTypes();
            firstOf(param, function == 1 ? lists.KeyParamList4 : lists.KeyParamList32);
            data->Items()->Clear();
            r.Code[0] = static_cast<BYTE>(function), r.Code[1] = 0;
            break;
        // The one function that uses both the parameter and the data box, hence both indices
        // restart at 0.
        case 3:
            pressTypes();
            firstOf(param, lists.KeyParamList8);
            firstOf(data, lists.KeyDataList16);
            r.Code[0] = 3, r.Code[1] = 0, r.Code[2] = 0;
            break;
        case 4:
            firstOf(type, lists.KeyShortPressList);
            firstOf(param, lists.KeyParamList4);
            data->Items()->Clear();
            r.Code[0] = 4, r.Code[1] = 0, r.Code[2] = 0;
            break;
        // No parameter applies: the box was emptied before the switch, and Code[1] and Code[2]
        // keep their old values.
        case 5:
            pressTypes();
            data->Items()->Clear();
            r.Code[0] = 5;
            break;
        // With no function selected the record keeps its bytes, though the parameter box is
        // already empty and the unit is still marked as changed.
        default: break;
    }
    OpUnitKeyChanged[u] = 1;
}

void TFmUtilityWinHv470::KeyAssignItemKeyParamCtlCmbChange(TObject* Sender) {
    const int u = static_cast<int>(static_cast<TComponent*>(Sender)->Tag / 10);
    const int k = static_cast<int>(static_cast<TComponent*>(Sender)->Tag % 10);
    // These lists are used whole, so the index itself is the stored value. No selection, -1,
    // becomes 255 in the byte.
    OpUnitKeyAssign[u][k].Code[1] = static_cast<BYTE>(KeyParamCmbs[u][k]->ItemIndex());
    OpUnitKeyChanged[u] = 1;
}

void TFmUtilityWinHv470::KeyAssignItemKeyDataCtlCmbChange(TObject* Sender) {
    const int u = static_cast<int>(static_cast<TComponent*>(Sender)->Tag / 10);
    const int k = static_cast<int>(static_cast<TComponent*>(Sender)->Tag % 10);
    OpUnitKeyAssign[u][k].Code[2] = static_cast<BYTE>(KeyDataCmbs[u][k]->ItemIndex());
    OpUnitKeyChanged[u] = 1;
}

void TFmUtilityWinHv470::KeyAssignItemKeyTypeCtlCmbChange(TObject* Sender) {
    const int u = static_cast<int>(static_cast<TComponent*>(Sender)->Tag / 10);
    const int k = static_cast<int>(static_cast<TComponent*>(Sender)->Tag % 10);
    OpUnitKeyAssign[u][k].Code[3] = static_cast<BYTE>(KeyTypeCmbs[u][k]->ItemIndex());
    OpUnitKeyChanged[u] = 1;
}

void TFmUtilityWinHv470::FdAssKeyTxtExit(TEdit* edit) {
    const int u = static_cast<int>(edit->Tag / 10);
    const int k = static_cast<int>(edit->Tag % 10);
    char* name = OpUnitKeyAssign[u][k].Label;
    const size_t width = sizeof OpUnitKeyAssign[u][k].Label;
    // The stored name ends at its first zero byte, or fills the whole field if there is none.
    const size_t old = std::find(name, name + width, '\0') - name;
    // The edit still showing what the stored bytes read as is no edit, even
    // where those bytes do not come back from the text (a lone lead byte).
    if (edit->Text() == Cp932ToUnicode(name, old)) return;
    const std::string typed = UnicodeToCp932(edit->Text());
    // A text that differs on screen but converts to the same bytes is no edit either, and the unit
    // stays unmarked.
    if (typed.size() == old && std::memcmp(typed.data(), name, old) == 0) return;
    // At most 32 bytes of text and its terminator, never half a character.
    size_t n = 0;
    // After 31 single bytes a two-byte character would need 33, so the copy stops at 31 and drops
    // the character whole.
    while (n < typed.size()) {
        const size_t step = IsCp932LeadByte(static_cast<unsigned char>(typed[n])) ? 2 : 1;
        if (n + step > width - 1) break;
        n += step;
    }
    // Clearing the full field first supplies the terminator and leaves no tail of a longer old
    // name behind.
    std::memset(name, 0, width);
    std::memcpy(name, typed.data(), n);
    OpUnitKeyChanged[u] = 1;
}

// --- custom layers ----------------------------------------------------------------------------

void TFmUtilityWinHv470::CustomFaderDropDown(int layer, int fader) {
    // Exclusive within one layer only: the other layer may use the same channel. The selection is
    // worked out by counting, as the position in the full list less the removed lines above it.
    TComboBox* box = CustomFaderCmbs[layer][fader];
    TFmUtilityWinBase::SetComboLines(box, ChoiceLists().FaderChList);
    TUsedChList& used = UsedChList();
    used.Clear();
    const int own = CustomFaderAssign[layer][fader];
    int below = 0;
    for (int j = 0; j < 16; ++j) {
        if (j == fader) continue;
        const int v = CustomFaderAssign[layer][j];
        // OFF may stand on any number of faders, and a channel outside the list has no line to
        // delete.
        if (v == kChannelOff || FaderListPos(v) < 0) continue;
        if (used.Insert(v) && own != kChannelOff && v < own) ++below;
    }
    // The positions are those of the full list, so they hold only while deletion runs from the
    // highest down; this relies on the order in which Ids() returns them.
    for (int v : used.Ids()) box->Items()->Delete(FaderListPos(v));
    if (own == kChannelOff) box->SetItemIndex(0);
    else if (FaderListPos(own) >= 0) box->SetItemIndex(FaderListPos(own) - below);
    else box->SetItemIndex(-1);
}

void TFmUtilityWinHv470::CustomFaderChange(int layer, int fader) {
    TComboBox* box = CustomFaderCmbs[layer][fader];
    CustomFaderAssign[layer][fader] = box->ItemIndex() == 0 ? kChannelOff : ChannelTextToId(box->Text());
}

void TFmUtilityWinHv470::CustomLayerNameChange(int layer) {
    TEdit* edit = layer == 0 ? SysCustom1ItemNameEdit : SysCustom2ItemNameEdit;
    const UnicodeString text = edit->Text();
    if (IsAsciiText(text, false) && text.Length() <= 8) {
        // The kept name must itself meet the rule before the first edit, otherwise putting it back
        // would be refused again.
        CustomLayerNameKept[layer] = text;
        return;
    }
    // The whole name goes back to the last one that kept the rule; setting
    // it raises this handler again, which accepts it.
    edit->SetText(CustomLayerNameKept[layer]);
}

// --- audio -------------------------------------------------------------------------------------

void TFmUtilityWinHv470::FillExclusive(TComboBox* box, const std::vector<UnicodeString>& full, int (*pos)(int), int own,
                                       const std::vector<int>& others) {
    // The used list is shared with CustomFaderDropDown, so it is cleared before each use. The full
    // list passed in has no OFF line, and pos gives positions in that list, negative for a channel
    // that is not in it.
    TUsedChList& used = UsedChList();
    used.Clear();
    TFmUtilityWinBase::SetComboLines(box, full);
    for (int v : others)
        if (v != kChannelOff) used.Insert(v);
    for (int v : used.Ids())
        if (pos(v) >= 0) box->Items()->Delete(pos(v));
    // OFF goes in after the deletions, because in front it would shift every position pos returns
    // by one.
    box->Items()->Insert(0, "OFF");
    if (own == kChannelOff) return box->SetItemIndex(0);
    if (pos(own) < 0) return box->SetItemIndex(-1);
    int below = 0;
    for (int v : used.Ids())
        if (pos(v) >= 0 && pos(v) < pos(own)) ++below;
    // With own at position 5 and others at 2 and 7, one line above is gone and OFF is added: 1 + 5
    // - 1 = 5.
    box->SetItemIndex(1 + pos(own) - below);
}

void TFmUtilityWinHv470::AudioMixerAMDropDown(int slot) {
    std::vector<int> others;
    for (int s = 0; s < 16; ++s)
        if (s != slot) others.push_back(ChannelTextToId(AudioMixerAMCmbs[s]->Text()));
    TComboBox* box = AudioMixerAMCmbs[slot];
    // The boxes themselves hold the current assignment here. Own is read from the text as an
    // argument, before FillExclusive replaces the lines.
    FillExclusive(box, ChoiceLists().InputChList, &InputListPos, ChannelTextToId(box->Text()), others);
}

void TFmUtilityWinHv470::AudioDnotchItemDnCtlCmbDropDown(TObject* Sender, int unit) {
    std::vector<int> others;
    for (int u = 0; u < 16; ++u)
        if (u != unit) others.push_back(AudioDnotchAssign[u]);
    FillExclusive(static_cast<TComboBox*>(Sender), ChoiceLists().InputChList, &InputListPos, AudioDnotchAssign[unit],
                  others);
}

void TFmUtilityWinHv470::AudioDnotchItemDnCtlCmbChange(int unit) {
    // The drop-downs of the other units exclude by this array and not by the box texts, so each
    // change has to be stored at once.
    AudioDnotchAssign[unit] = ChannelTextToId(AudioDnotchCmbs[unit]->Text());
}

void TFmUtilityWinHv470::AudioAECDropDown(int aec) {
    std::vector<int> others;
    for (int n = 0; n < 8; ++n)
        if (n != aec) others.push_back(ChannelTextToId(AudioAECCmbs[n]->Text()));
    TComboBox* box = AudioAECCmbs[aec];
    // Same scheme as the mixer slots, but across eight boxes and with buses on offer beside the
    // inputs.
    FillExclusive(box, ChoiceLists().InputBusChList, &InputBusListPos, ChannelTextToId(box->Text()), others);
}

void TFmUtilityWinHv470::UpdateAudioAECREFItems(TObject* Sender) {
    auto* box = static_cast<TComboBox*>(Sender);
    TComboBox* other = box == AudioAECREF1 ? AudioAECREF2 : AudioAECREF1;
    // Saved before the early return, so RestoreAudioAECREFItems has the right lines even when
    // nothing was removed. Both boxes share this one copy, so one must be restored before the
    // other is updated.
    AudioAECREFSavedItems = box->Items()->Text();
    // The first line of the other box may be chosen in both, so it takes nothing away here.
    if (other->ItemIndex() == 0) return;
    const UnicodeString shown = box->Text();
    const int taken = box->Items()->IndexOf(other->Text());
    if (taken >= 0) box->Items()->Delete(taken);
    box->SetItemIndex(box->Items()->IndexOf(shown));
}

void TFmUtilityWinHv470::RestoreAudioAECREFItems(TObject* Sender) {
    auto* box = static_cast<TComboBox*>(Sender);
    // Read before the lines are replaced, as the full list may hold the same text at a different
    // index.
    const UnicodeString shown = box->Text();
    box->Items()->SetText(AudioAECREFSavedItems);
    box->SetItemIndex(box->Items()->IndexOf(shown));
}

void TFmUtilityWinHv470::AudioGeqPeqItemSelCtlCmbChange(int matrix) {
    if (!ChStereoFlags[Hv470Ch::Matrix.At(matrix - 1)]) return;
    // Matrix numbers count from 1 here, so 3 pairs with 4 and 4 with 3; the arrays count from 0. A
    // linked pair thus keeps one common selection, whichever half is changed.
    const int partner = matrix & 1 ? matrix + 1 : matrix - 1;
    AudioGeqCmbs[partner - 1]->SetItemIndex(AudioGeqCmbs[matrix - 1]->ItemIndex());
}

// --- contacts ------------------------------------------------------------------------------------

void TFmUtilityWinHv470::ConInputChange(int n) {
    const TChoiceLists& lists = ChoiceLists();
    TComboBox* param = ConInputParam[n];
    // The type decides which list the parameter box offers. Each change of type starts again at
    // the first line, since an index from the old list would mean something else in the new one.
    switch (ConInput[n]->ItemIndex()) {
        case 1: TFmUtilityWinBase::SetComboLines(param, lists.ConInputPatternList), param->SetItemIndex(0); break;
        case 2: TFmUtilityWinBase::SetComboLines(param, lists.VcaChList), param->SetItemIndex(0); break;
        default: param->Items()->Clear(), param->SetItemIndex(-1); break;
    }
}

void TFmUtilityWinHv470::ConOutputChange(int n) {
    const TChoiceLists& lists = ChoiceLists();
    TComboBox* param = ConOutputParam[n];
    switch (ConOutput[n]->ItemIndex()) {
        case 1: TFmUtilityWinBase::SetComboLines(param, lists.ConOutputPatternList), param->SetItemIndex(0); break;
        case 2: TFmUtilityWinBase::SetComboLines(param, lists.ConOutputDeviceList), param->SetItemIndex(0); break;
        // Any other type, or none selected, takes no parameter, so the box is left empty.
        default: param->Items()->Clear(), param->SetItemIndex(-1); break;
    }
}
