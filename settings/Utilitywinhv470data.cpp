// Loading and saving the HV470 settings window.
//
// LoadData fills every control and working array from the data image and
// keeps what it showed; SaveData compares each control with what was shown
// and writes every item the operator changed through the item's setter,
// write only: the changes reach the mixer with the system-data mode change
// that OK starts afterwards.
#include <algorithm>
#include <cstring>

#include "Applydata.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Cmbitem.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Setdata.h"
#include "Syncpacket.h"
#include "Utilitychoice.h"
#include "Utilitywinhv470.h"

namespace {

// These two are the flag and target nearly all the setters below are called with: kWrite asks for
// a store without sending, kCurrent names the current data as the place.
constexpr int kWrite = SETTER_WRITE;
constexpr int kCurrent = SETTER_TARGET_CURRENT;
constexpr BYTE kAecCardFitted = 1;
// The two reference bytes map to items 0 and 1 of each AEC reference box, in LoadAudioPage and
// back again in SaveData. Both directions have to change together.
constexpr BYTE kAecRef1 = 204;
constexpr BYTE kAecRef2 = 205;
// The contact input codes do not follow the order of the box's items: item 0 is 255, item 1 is 0
// and item 2 is 1. An item index must therefore never be stored directly as the function byte.
constexpr BYTE kContactOff = 255;
constexpr BYTE kContactPattern = 0;
constexpr BYTE kContactVca = 1;

// One item, its text, selected.
void ShowOnly(TComboBox* box, const UnicodeString& text) {
    // The one item left is at index 0 whatever channel it names, so the index says nothing about
    // the channel. SaveData turns the box's text back into an id, or compares a working array of
    // ids.
    box->Items()->Clear();
    box->Items()->Add(text);
    box->SetItemIndex(0);
}

// The item index a stored byte selects: nothing for a byte beyond the items.
void SetIndex(TComboBox* box, BYTE value) { box->SetItemIndex(value < box->Items()->Count() ? value : -1); }

// The inverse of the first switch in LoadContactPage. Every index other than 0 and 1 gives the VCA
// code, so a caller must first rule out -1, the index of a box that shows nothing, or an unknown
// mode would be stored as VCA.
BYTE ContactInputModeToValue(int index) {
    switch (index) {
        case 0: return kContactOff;
        case 1: return kContactPattern;
        default: return kContactVca;
    }
}

}  // namespace

// --- loading ---------------------------------------------------------------------------------------

void TFmUtilityWinHv470::LoadData() {
    const GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
    const GST_CMN_SYSTEM_DATA_FMT_HV470& sys = *GetSysDataHv470();
    {
        // What is shown is one consistent picture of the image.
        TDataCriticalSection scope(false);
        *shownCur_ = cur;
        *shownSys_ = sys;
        // The wire record is asked first and the system data only stands in when there is no such
        // record. SaveData therefore has to write both, or the next load would show the old byte
        // again.
        shownAuth_ = GetAppData8() ? GetAppData8()->Settings.SysSetting63 : sys.SysSetting63;
        shownBoot_ = GetAppData()->AutoConnect;
    }
    // From here on only the kept copies are read. Going back to cur or sys outside the critical
    // section could mix values from before and after a change made meanwhile, and SaveData would
    // then compare with something that was never shown.
    const GST_CMN_CURRENT_DATA_FMT_HV470& c = *shownCur_;
    const GST_CMN_SYSTEM_DATA_FMT_HV470& s = *shownSys_;

    // The flags are indexed by console channel, not by DSP channel, and a channel without a valid
    // DSP channel stays 0. They have to be complete before LoadAudioPage, which reads them to see
    // whether two matrices share one EQ type.
    std::memset(ChStereoFlags, 0, sizeof ChStereoFlags);
    for (int ch = 0; ch < kHv470ConsoleChCount; ++ch) {
        const int dsp = GetDspChHv470(ch, &c);
        if (IsValidDspCh(dsp) && IsStereoChHv470(dsp, &c)) ChStereoFlags[ch] = 1;
    }

    // System page.
    SetIndex(SysLevelItemPeakCtlCmb, c.Settings.LevelPeakHold);
    SetIndex(SysManualItemSelCtlCmb, c.Settings.ManualItemSel);
    SetIndex(SysLcdItemDeleyCtlCmb, c.Settings.LcdDelayUnit);
    SetIndex(SysInputPairMode, c.Console.InputPairMode);
    SetIndex(SysBusPairMode, c.Console.SysBusPairMode);
    SetIndex(SysMatrixPairMode, c.Console.SysMatrixPairMode);
    SetIndex(SysBackLightAutoSet, c.Settings.BackLightAuto);
    SetIndex(SysStartPatternMem, s.StartPatternMem);
    SetIndex(ReadFaderValue, s.ReadFaderValue);
    SysSlotSet->SetCaption(LoadResStr(s.SlotCard == 0 ? 3586 : 3650));

    LoadUnitPage(c);

    // Custom layer page.
    std::memcpy(CustomFaderAssign, c.CustomLayerCh, sizeof CustomFaderAssign);
    TEdit* names[2] = {SysCustom1ItemNameEdit, SysCustom2ItemNameEdit};
    for (int l = 0; l < 2; ++l) {
        // The search stops at nine bytes because a name that fills the field has no terminator. A
        // field holding "AB" and a zero gives length 2; a full one gives 9.
        const char* field = c.Console.CustomLayerName[l];
        const UnicodeString name = Cp932ToUnicode(field, std::find(field, field + 9, '\0') - field);
        // The stored name is the one to go back to, also when it breaks the
        // name rule (nine characters, not ASCII): the edit then shows it as
        // it is, and OK keeps it unless the operator types another.
        CustomLayerNameKept[l] = name;
        names[l]->SetText(name);
        for (int f = 0; f < 16; ++f) ShowOnly(CustomFaderCmbs[l][f], ChannelIdToText(CustomFaderAssign[l][f]));
    }

    LoadAudioPage(c, s);
    LoadContactPage(c);

    SetIndex(AppBootItemCtlCmb, shownBoot_);
    SetIndex(ExternCmdAuthCom, shownAuth_);
}

void TFmUtilityWinHv470::LoadUnitPage(const GST_CMN_CURRENT_DATA_FMT_HV470& c) {
    // All 16 bytes of a unit are copied, but only the first 14 have a box. SaveData compares those
    // 14 alone, so the last two are never written back.
    for (int u = 0; u < 8; ++u) std::memcpy(OpUnitFaderAssign[u], c.PatchUnit.UnitFaderCh[u], 16);
    std::memcpy(OpUnitKeyAssign, c.PatchUnit.UnitKey, sizeof OpUnitKeyAssign);
    // The marks belong to the working arrays just refilled. One left over from an earlier load
    // would make SaveData treat a unit as edited, and for the keys that means writing all eight
    // without comparing them.
    std::memset(OpUnitKeyChanged, 0, sizeof OpUnitKeyChanged);
    std::memset(OpUnitFaderChanged, 0, sizeof OpUnitFaderChanged);
    loaded_ = true;
    // Only units that have been made can be loaded, since the controls of the others are still
    // null. The working arrays above are filled for all eight units, so a unit made later finds
    // its values waiting there.
    for (int u = 0; u < unitsBuilt_; ++u) LoadUnit(u);
}

// The controls of a made unit from what the window showed when loaded.
void TFmUtilityWinHv470::LoadUnit(int u) {
    // The name comes from the kept copy, not from the live image, so a unit made some time after
    // the window opened shows the same moment as the units loaded with it.
    const char* name = shownCur_->PatchUnit.UnitInfo[u].Name;
    FdPCName[u]->SetCaption(
        Cp932ToUnicode(name, std::find(name, name + sizeof shownCur_->PatchUnit.UnitInfo[u].Name, '\0') - name));
    for (int f = 0; f < 14; ++f) SetOpUnitFaderCmb(FdFaderCmbs[u][f], OpUnitFaderAssign[u][f], u);
    // The position in this list is the function code itself: SetIndex selects Code[0] directly and
    // LoadKey switches on the index, 0 for "OFF" up to 5. Reordering the entries would change the
    // meaning of stored keys.
    const UnicodeString functions[] = {
        "OFF", LoadResStr(3706), LoadResStr(3707), LoadResStr(3708), LoadResStr(3709), LoadResStr(3710)};
    for (int k = 0; k < 8; ++k) {
        // The key's events come after its values, so loading raises none.
        KeyFuncCmbs[u][k]->OnChange = nullptr;
        KeyParamCmbs[u][k]->OnChange = nullptr;
        KeyDataCmbs[u][k]->OnChange = nullptr;
        KeyTypeCmbs[u][k]->OnChange = nullptr;
        // The function list has to be filled before LoadKey runs. SetIndex checks the byte against
        // the number of items, so with an empty list every function would come out as -1.
        KeyFuncCmbs[u][k]->Items()->Clear();
        for (const UnicodeString& f : functions) KeyFuncCmbs[u][k]->Items()->Add(f);
        LoadKey(u, k);
        KeyFuncCmbs[u][k]->OnChange = [this](TObject* s) { KeyAssignItemKeyFuncCtlCmbChange(s); };
        KeyParamCmbs[u][k]->OnChange = [this](TObject* s) { KeyAssignItemKeyParamCtlCmbChange(s); };
        KeyDataCmbs[u][k]->OnChange = [this](TObject* s) { KeyAssignItemKeyDataCtlCmbChange(s); };
        KeyTypeCmbs[u][k]->OnChange = [this](TObject* s) { KeyAssignItemKeyTypeCtlCmbChange(s); };
        const KEY_ASSIGN_RECORD& r = OpUnitKeyAssign[u][k];
        KeyNameEdits[u][k]->SetText(
            Cp932ToUnicode(r.Label, std::find(r.Label, r.Label + sizeof r.Label, '\0') - r.Label));
    }
}

void TFmUtilityWinHv470::LoadKey(int u, int k) {
    const TChoiceLists& lists = ChoiceLists();
    const KEY_ASSIGN_RECORD& r = OpUnitKeyAssign[u][k];
    TComboBox* param = KeyParamCmbs[u][k];
    TComboBox* data = KeyDataCmbs[u][k];
    // A code beyond the six functions, 6 for example, selects nothing and makes the switch below
    // take its default. The record in OpUnitKeyAssign is only read here, so the odd code survives
    // in it.
    SetIndex(KeyFuncCmbs[u][k], r.Code[0]);
    // The lines go in before the index is set, because SetIndex judges the byte by the items
    // present at that moment.
    const auto list = [](TComboBox* box, const std::vector<UnicodeString>& items, BYTE index) {
        TFmUtilityWinBase::SetComboLines(box, items);
        SetIndex(box, index);
    };
    const auto empty = [](TComboBox* box) {
        box->SetItemIndex(-1);
        box->Items()->Clear();
    };
    const int function = KeyFuncCmbs[u][k]->ItemIndex();
    // Code[1] is the parameter's index and Code[2] the data's, and only function 3 uses both. For
    // a key with the codes 3, 2, 5 the parameter box shows the third line of KeyParamList8 and the
    // data box the sixth of KeyDataList16.
    switch (function) {
        case 0: empty(param), empty(data); break;
        case 1: list(param, lists.KeyParamList4, r.Code[1]), empty(data); break;
        case 2: list(param, lists.KeyParamList32, r.Code[1]), empty(data); break;
        case 3: list(param, lists.KeyParamList8, r.Code[1]), list(data, lists.KeyDataList16, r.Code[2]); break;
        case 4: list(param, lists.KeyParamList4, r.Code[1]), empty(data); break;
        case 5: empty(param), empty(data); break;
        default: break;  // an unknown function leaves the key's other boxes as they were
    }
    // Function 4 has its own list of press types and shows the first entry whatever Code[3] holds.
    // The stored byte is left alone here; the other functions select by it.
    if (function == 4) {
        TFmUtilityWinBase::SetComboLines(KeyTypeCmbs[u][k], lists.KeyShortPressList);
        KeyTypeCmbs[u][k]->SetItemIndex(0);
    } else {
        TFmUtilityWinBase::SetComboLines(KeyTypeCmbs[u][k], lists.KeyPressTypeList);
        SetIndex(KeyTypeCmbs[u][k], r.Code[3]);
    }
}

void TFmUtilityWinHv470::LoadAudioPage(const GST_CMN_CURRENT_DATA_FMT_HV470& c,
                                       const GST_CMN_SYSTEM_DATA_FMT_HV470& s) {
    // Gives the DSP record behind a console channel in the kept copy, or null when the channel has
    // no valid DSP channel. The callers turn null into 255, which SetIndex shows as no selection
    // as long as the list has no more than 255 items.
    const auto record = [&c](int ch) -> const GST_CMN_DSPCTL_DSP_INFO_HV470* {
        const int dsp = GetDspChHv470(ch, &c);
        return IsValidDspCh(dsp) ? &c.DspInfo[dsp] : nullptr;
    };
    for (int n = 1; n <= 16; ++n) {
        const auto* r = record(Hv470Ch::Bus.At(n - 1));
        SetIndex(AudioMixItemAssignCmbs[n - 1], r ? r->MixAssignPrePost : 255);
    }
    SetIndex(AudioMixer1, c.PatchUnit.AutoMixerSel[0]);
    SetIndex(AudioMixer2, c.PatchUnit.AutoMixerSel[1]);
    for (int slot = 0; slot < 16; ++slot)
        ShowOnly(AudioMixerAMCmbs[slot], ChannelIdToText(c.PatchUnit.AutoMixerCh[slot]));
    std::memcpy(AudioDnotchAssign, c.PatchUnit.DnotchAssign, sizeof AudioDnotchAssign);
    for (int i = 0; i < 16; ++i) ShowOnly(AudioDnotchCmbs[i], ChannelIdToText(AudioDnotchAssign[i]));
    // The loop takes the matrices in pairs while At and the boxes count from 0. For m = 3 the
    // first of the pair is At(2) with box 2, the second At(3) with box 3.
    for (int m = 1; m <= 15; m += 2) {
        const auto* first = record(Hv470Ch::Matrix.At(m - 1));
        SetIndex(AudioGeqCmbs[m - 1], first ? first->Eq.EqMode : 255);
        // A linked matrix pair has one EQ type.
        if (ChStereoFlags[Hv470Ch::Matrix.At(m)]) {
            AudioGeqCmbs[m]->SetItemIndex(AudioGeqCmbs[m - 1]->ItemIndex());
        } else {
            const auto* second = record(Hv470Ch::Matrix.At(m));
            SetIndex(AudioGeqCmbs[m], second ? second->Eq.EqMode : 255);
        }
    }
    // This must follow the loop above, since it records what the boxes show, not what is stored.
    // The two can differ for the second matrix of a linked pair.
    for (int m = 0; m < 16; ++m) AudioGeqLoaded[m] = AudioGeqCmbs[m]->ItemIndex();
    const bool aec = s.SlotCard == kAecCardFitted;
    for (TControl* control : {static_cast<TControl*>(AudioAECLabel), static_cast<TControl*>(AudioAECREF1),
                              static_cast<TControl*>(AudioAECREF2), static_cast<TControl*>(LblAECREF),
                              static_cast<TControl*>(LblAECREF1), static_cast<TControl*>(LblAECREF2)})
        control->SetVisible(aec);
    for (int n = 0; n < 8; ++n) {
        LblAEC[n]->SetVisible(aec);
        AudioAECCmbs[n]->SetVisible(aec);
        AudioAECREFCmbs[n]->SetVisible(aec);
    }
    // Without the card these boxes are hidden and get neither list nor selection. SaveData tests
    // for the card as well before it reads them.
    if (aec) {
        for (int n = 0; n < 8; ++n) {
            TFmUtilityWinBase::SetComboLines(AudioAECREFCmbs[n], ChoiceLists().AecRefList);
            AudioAECREFCmbs[n]->SetItemIndex(0);
            ShowOnly(AudioAECCmbs[n], ChannelIdToText(c.PatchUnit.AecAssign[n].InputCh));
            // 204 shows item 0 and 205 item 1. Any other byte shows nothing, and SaveData passes
            // over a negative index, so such a byte stays as it is.
            const BYTE ref = c.PatchUnit.AecAssign[n].RefSel;
            AudioAECREFCmbs[n]->SetItemIndex(ref == kAecRef1 ? 0 : ref == kAecRef2 ? 1 : -1);
        }
        // A source the list lacks shows nothing, so OK keeps it.
        const auto refIndex = [](BYTE id) {
            // The list runs OFF at 0, the 32 inputs at 1 to 32, then the buses from 33. Input id 0
            // is item 1, and the third bus, with IndexOf 2, is item 33 + 2 = 35.
            if (Hv470Ch::Input1To32.Holds(id)) return id + 1;
            if (Hv470Ch::Bus.Holds(id)) return 33 + Hv470Ch::Bus.IndexOf(id);
            return id == kChannelOff ? 0 : -1;
        };
        AudioAECREF1->SetItemIndex(refIndex(c.PatchUnit.AecAssign[8].InputCh));
        AudioAECREF2->SetItemIndex(refIndex(c.PatchUnit.AecAssign[9].InputCh));
    }
    // The scroll range follows the visibility set above: with the AEC controls shown the page is
    // 370 longer than without them.
    ScrollBoxAudio->VertScrollBar()->SetRange(aec ? 2380 : 2010);
}

void TFmUtilityWinHv470::LoadContactPage(const GST_CMN_CURRENT_DATA_FMT_HV470& c) {
    const TChoiceLists& lists = ChoiceLists();
    for (int n = 0; n < 4; ++n) {
        const CONTACT_IO_HV470& in = c.PatchUnit.ConInput[n];
        switch (in.Function) {
            case kContactOff:
                ConInput[n]->SetItemIndex(0);
                ConInputParam[n]->SetItemIndex(-1);
                break;
            case kContactPattern:
                ConInput[n]->SetItemIndex(1);
                TFmUtilityWinBase::SetComboLines(ConInputParam[n], lists.ConInputPatternList);
                SetIndex(ConInputParam[n], in.Setting);
                break;
            case kContactVca:
                ConInput[n]->SetItemIndex(2);
                TFmUtilityWinBase::SetComboLines(ConInputParam[n], lists.VcaChList);
                // What Setting means depends on Function. For a pattern it is the item index
                // itself, for a VCA it is a channel id that has to be converted to a list
                // position; SaveData converts it back with VcaIdOfIndex.
                ConInputParam[n]->SetItemIndex(VcaIndexOfId(in.Setting));
                break;
            default:
                // A mode the list lacks shows nothing, so OK keeps it.
                ConInput[n]->SetItemIndex(-1);
                ConInputParam[n]->Items()->Clear();
                ConInputParam[n]->SetItemIndex(-1);
                break;
        }
        const CONTACT_IO_HV470& out = c.PatchUnit.ConOutput[n];
        // For an output the function byte is the item index, with no translation as for the
        // inputs. Only functions 1 and 2 bring a parameter list with them.
        SetIndex(ConOutput[n], out.Function);
        if (out.Function == 1 || out.Function == 2) {
            TFmUtilityWinBase::SetComboLines(
                ConOutputParam[n], out.Function == 1 ? lists.ConOutputPatternList : lists.ConOutputDeviceList);
            SetIndex(ConOutputParam[n], out.Setting);
        } else {
            ConOutputParam[n]->SetItemIndex(-1);
        }
    }
}

// --- saving ----------------------------------------------------------------------------------------

int TFmUtilityWinHv470::SaveData() {
    // These are the copies of what was shown, not the live image. They are what the controls are
    // compared with, and they take over a new value as it is written.
    GST_CMN_CURRENT_DATA_FMT_HV470& cur = *shownCur_;
    GST_CMN_SYSTEM_DATA_FMT_HV470& sys = *shownSys_;
    bool curChanged = false, sysChanged = false;

    // 1. System page.
    struct SysRow {
        // A null setter marks the two pair modes whose setters take a target as well and so do not
        // fit the pointer type; the loop calls those by name. The last member chooses which of the
        // two change flags the row raises.
        TComboBox* box;
        BYTE* stored;
        int (*setter)(int, BYTE);
        bool system;
    };
    const SysRow rows[] = {
        {SysLevelItemPeakCtlCmb, &cur.Settings.LevelPeakHold, &SetSysLevelPeakHold, false},
        {SysManualItemSelCtlCmb, &cur.Settings.ManualItemSel, &SetSysManualItemSel, false},
        {SysLcdItemDeleyCtlCmb, &cur.Settings.LcdDelayUnit, &SetSysLcdDelayUnit, false},
        {SysInputPairMode, &cur.Console.InputPairMode, &SetInputPairMode, false},
        {SysBusPairMode, &cur.Console.SysBusPairMode, nullptr, false},
        {SysMatrixPairMode, &cur.Console.SysMatrixPairMode, nullptr, false},
        {SysBackLightAutoSet, &cur.Settings.BackLightAuto, &SetSysBackLightAuto, false},
        {SysStartPatternMem, &sys.StartPatternMem, &SetSysStartPatternMem, true},
        {ReadFaderValue, &sys.ReadFaderValue, &SetSysReadFaderValue, true},
    };
    // Noted here because GetCmbValue has by then replaced the stored byte, so step 9 could no
    // longer tell an edited mode from an untouched one. The order is inputs, buses, matrices.
    bool pairModeChanged[3] = {};
    for (const SysRow& row : rows) {
        if (!GetCmbValue(row.box, row.stored)) continue;
        if (row.box == SysInputPairMode) pairModeChanged[0] = true;
        if (row.box == SysBusPairMode) pairModeChanged[1] = true;
        if (row.box == SysMatrixPairMode) pairModeChanged[2] = true;
        const BYTE index = static_cast<BYTE>(row.box->ItemIndex());
        if (row.setter) row.setter(kWrite, index);
        else if (row.box == SysBusPairMode) SetSysBusPairMode(kWrite, kCurrent, index);
        else SetSysMatrixPairMode(kWrite, kCurrent, index);
        (row.system ? sysChanged : curChanged) = true;
    }

    // 2. Operation units.
    for (int u = 0; u < 8; ++u) {
        // The mark only opens the comparison. A fader that was changed and then put back equals
        // its shown id and is not written.
        if (OpUnitFaderChanged[u]) {
            for (int f = 0; f < 14; ++f) {
                if (OpUnitFaderAssign[u][f] == cur.PatchUnit.UnitFaderCh[u][f]) continue;
                cur.PatchUnit.UnitFaderCh[u][f] = OpUnitFaderAssign[u][f];
                SetUnitFaderAssign(kWrite, kCurrent, u, f, OpUnitFaderAssign[u][f]);
                curChanged = true;
            }
        }
        // A unit not made yet has no edits.
        if (u < unitsBuilt_)
            for (int k = 0; k < 8; ++k) FdAssKeyTxtExit(KeyNameEdits[u][k]);
        // This test comes after the exit handler has run for the unit's name edits, so a mark set
        // there still counts in this save. The mark is for the whole unit: one edited key writes
        // all eight, unlike the faders, which are compared one by one.
        if (OpUnitKeyChanged[u]) {
            for (int k = 0; k < 8; ++k) {
                cur.PatchUnit.UnitKey[u][k] = OpUnitKeyAssign[u][k];
                SetUnitKeyAssign(kWrite, kCurrent, u, k, &OpUnitKeyAssign[u][k]);
            }
            curChanged = true;
        }
    }

    // 3. Custom layers.
    for (int l = 0; l < 2; ++l) {
        // A layer is stored as one list, so one changed fader writes all 16 ids.
        if (std::memcmp(CustomFaderAssign[l], cur.CustomLayerCh[l], 16) != 0) {
            std::memcpy(cur.CustomLayerCh[l], CustomFaderAssign[l], 16);
            SetCustomLayerChList(kWrite, kCurrent, l, CustomFaderAssign[l]);
            curChanged = true;
        }
    }
    TEdit* names[2] = {SysCustom1ItemNameEdit, SysCustom2ItemNameEdit};
    for (int l = 0; l < 2; ++l) {
        if (!GetEditName(names[l], cur.Console.CustomLayerName[l], 9)) continue;
        SetCustomLayerName(kWrite, l, UnicodeToCp932(names[l]->Text()).c_str());
        curChanged = true;
    }

    // 4. Audio page.
    for (int n = 1; n <= 16; ++n) {
        const int dsp = GetDspChHv470(Hv470Ch::Bus.At(n - 1), &cur);
        const int index = AudioMixItemAssignCmbs[n - 1]->ItemIndex();
        if (!IsValidDspCh(dsp) || index < 0) continue;
        BYTE& stored = cur.DspInfo[dsp].MixAssignPrePost;
        if (stored == index) continue;
        stored = static_cast<BYTE>(index);
        SetMixAssignPrePost(kWrite, kCurrent, dsp, stored);
        curChanged = true;
    }
    // Both calls are made before the test on purpose. Written as one condition with ||, a change
    // in the first box would skip the second call, and the setter, which takes both bytes, would
    // be given the second mixer's old one.
    const int mixer1 = GetCmbValue(AudioMixer1, &cur.PatchUnit.AutoMixerSel[0]);
    const int mixer2 = GetCmbValue(AudioMixer2, &cur.PatchUnit.AutoMixerSel[1]);
    if (mixer1 || mixer2) {
        // A mixer whose box shows nothing keeps its stored byte.
        SetAudioMixerSel(kWrite, kCurrent, cur.PatchUnit.AutoMixerSel[0], cur.PatchUnit.AutoMixerSel[1]);
        curChanged = true;
    }
    for (int slot = 0; slot < 16; ++slot) {
        // A box that shows no channel (an id the lists lack) keeps its id.
        if (AudioMixerAMCmbs[slot]->Text().IsEmpty()) continue;
        const BYTE id = ChannelTextToId(AudioMixerAMCmbs[slot]->Text());
        if (id == cur.PatchUnit.AutoMixerCh[slot]) continue;
        cur.PatchUnit.AutoMixerCh[slot] = id;
        SetAutoMixerAssign(kWrite, slot, id);
        curChanged = true;
    }
    // Several units may be taken off in one save; the flag makes the request to the host go out
    // once.
    bool dnotchFrameClosed = false;
    for (int m = 0; m < 16; ++m) {
        if (AudioDnotchAssign[m] == cur.PatchUnit.DnotchAssign[m]) continue;
        cur.PatchUnit.DnotchAssign[m] = AudioDnotchAssign[m];
        SetDnotchAssign(kWrite, m, AudioDnotchAssign[m]);
        curChanged = true;
        // A unit taken off its channel closes the D-NOTCH option frame.
        if (AudioDnotchAssign[m] == kChannelOff && !dnotchFrameClosed) {
            dnotchFrameClosed = true;
            if (Host()) Host()->HideDNotchOption();
        }
    }
    for (int m = 1; m <= 16; ++m) {
        const int dsp = GetDspChHv470(Hv470Ch::Matrix.At(m - 1), &cur);
        // GetCmbValue has to come last, because it overwrites the stored byte. Say a linked pair
        // has type 1 stored for the first matrix and 0 for the second: both boxes show 1 and both
        // loaded indexes are 1. The second is unedited, so the index test stops it; without that
        // test the 0 would be replaced by 1.
        if (!IsValidDspCh(dsp) || AudioGeqCmbs[m - 1]->ItemIndex() == AudioGeqLoaded[m - 1] ||
            !GetCmbValue(AudioGeqCmbs[m - 1], &cur.DspInfo[dsp].Eq.EqMode))
            continue;
        SetEqXoverMode(kWrite, kCurrent, dsp, static_cast<BYTE>(AudioGeqCmbs[m - 1]->ItemIndex()), 1);
        curChanged = true;
    }
    if (GetSysDataHv470()->SlotCard == kAecCardFitted) {
        // Rows 0 to 7 are the eight AEC units, rows 8 and 9 the sources behind the two reference
        // boxes; all ten lie in the same AecAssign table. Empty text means an id that could not be
        // shown, and its stored byte is kept.
        const auto source = [&](int row, TComboBox* box) {
            if (box->Text().IsEmpty()) return;
            const BYTE id = ChannelTextToId(box->Text());
            if (id == cur.PatchUnit.AecAssign[row].InputCh) return;
            cur.PatchUnit.AecAssign[row].InputCh = id;
            SetAecSource(kWrite, kCurrent, row, id);
            curChanged = true;
        };
        for (int n = 0; n < 8; ++n) source(n, AudioAECCmbs[n]);
        source(8, AudioAECREF1);
        source(9, AudioAECREF2);
        for (int n = 0; n < 8; ++n) {
            const int index = AudioAECREFCmbs[n]->ItemIndex();
            if (index < 0) continue;
            const BYTE value = index == 0 ? kAecRef1 : kAecRef2;
            if (value == cur.PatchUnit.AecAssign[n].RefSel) continue;
            cur.PatchUnit.AecAssign[n].RefSel = value;
            SetAecRefSel(kWrite, kCurrent, n, value);
            curChanged = true;
        }
    }

    // 5. Contacts.
    for (int n = 0; n < 4; ++n) {
        const int index = ConInput[n]->ItemIndex();
        if (index < 0) continue;
        const BYTE mode = ContactInputModeToValue(index);
        if (mode == cur.PatchUnit.ConInput[n].Function) continue;
        cur.PatchUnit.ConInput[n].Function = mode;
        SetConInput(kWrite, kCurrent, n, mode);
        curChanged = true;
    }
    // A second pass, because how a parameter is read depends on the function the first pass may
    // just have stored. For an input switched from pattern to VCA, item 2 must become the id from
    // VcaIdOfIndex(2); judged by the old function it would be stored as a plain 2.
    for (int n = 0; n < 4; ++n) {
        BYTE& stored = cur.PatchUnit.ConInput[n].Setting;
        switch (cur.PatchUnit.ConInput[n].Function) {
            case kContactPattern:
                if (GetCmbValue(ConInputParam[n], &stored)) {
                    SetConInputSub(kWrite, kCurrent, n, stored);
                    curChanged = true;
                }
                break;
            case kContactVca: {
                const int index = ConInputParam[n]->ItemIndex();
                if (index < 0) break;
                const BYTE id = VcaIdOfIndex(index);
                if (id == stored) break;
                stored = id;
                SetConInputSub(kWrite, kCurrent, n, id);
                curChanged = true;
                break;
            }
            default: break;
        }
    }
    for (int n = 0; n < 4; ++n) {
        if (!GetCmbValue(ConOutput[n], &cur.PatchUnit.ConOutput[n].Function)) continue;
        SetConOutput(kWrite, kCurrent, n, cur.PatchUnit.ConOutput[n].Function);
        curChanged = true;
    }
    // The parameter's index is stored as it is, whatever the function. An output whose function
    // has no parameter had its selection cleared at loading.
    for (int n = 0; n < 4; ++n) {
        if (!GetCmbValue(ConOutputParam[n], &cur.PatchUnit.ConOutput[n].Setting)) continue;
        SetConOutputSub(kWrite, kCurrent, n, cur.PatchUnit.ConOutput[n].Setting);
        curChanged = true;
    }

    // 6. This program's start-up method: no mark, nothing for the mixer.
    if (GetCmbValue(AppBootItemCtlCmb, &shownBoot_)) SetAppBootItem(kWrite, shownBoot_);

    // 7. The authentication of external commands: a byte of the system data
    // and of its wire record, which have no setter.
    if (GetCmbValue(ExternCmdAuthCom, &shownAuth_)) {
        // Both bytes change within one critical section, so code that takes the same section
        // cannot find the wire record and the system data disagreeing. The wire record may be
        // absent; the system data is written in any case.
        TDataCriticalSection scope(true);
        if (SYSDATA_PACKET_HV470* wire = GetAppData8()) wire->Settings.SysSetting63 = shownAuth_;
        GetSysDataHv470()->SysSetting63 = shownAuth_;
        sys.SysSetting63 = shownAuth_;
        sysChanged = true;
    }

    // 8. Offline, the whole records are applied again.
    const bool online = GetAppData()->ConnectMode == CONNECT_MODE_ONLINE;
    // Online, any change gives 1. Offline the store's own result is returned, and when both
    // records changed, that of the current data replaces that of the system data.
    int result = 0;
    if (sysChanged) {
        result = 1;
        if (!online) {
            GST_CMN_SYSTEM_DATA_FMT_HV470 copy;
            {
                // The section is held only while copying. The setter then works from a private
                // record, not from the image it is about to write.
                TDataCriticalSection scope(false);
                copy = *GetSysDataHv470();
            }
            result = SetSysDataAllHv470(kWrite, &copy);
        }
    }
    if (curChanged) {
        result = 1;
        if (!online) {
            auto copy = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>();
            {
                TDataCriticalSection scope(false);
                *copy = *GetCurDataHv470();
            }
            result = SetCurDataAllHv470(kWrite, copy.get());
        }
    }

    // 9. The pairs of a group whose pair mode changed follow it. A group
    // left as it was keeps its pairs as the mixer gave them: rewriting them
    // would change data that nobody edited, and online the mixer would
    // never hear of it.
    const GST_CMN_CURRENT_DATA_FMT_HV470& live = *GetCurDataHv470();
    // The mode is read from the live image, which the setters have already updated by now. The
    // changed flag comes from step 1.
    const auto followPairs = [&](ChRange run, BYTE mode, bool changed) {
        if (!changed) return;
        for (int ch : run) {
            // Each pair is handled once, through its first channel. If channels 0 and 1 are a
            // pair, 0 goes on and 1 is skipped, since its first channel is 0.
            if (GetPairFirstCh(ch) != ch) continue;
            const int dsp = GetDspCh(ch);
            if (!IsValidDspCh(dsp)) continue;
            // The two branches use different numbers: ChLink is looked up by DSP channel and
            // SetChMonoSt takes the console channel, while LinkFlag is looked up by console
            // channel and ChangeChLink takes the DSP channel. A pair that is not linked is left
            // alone in either mode.
            if (mode == 1) {
                if (live.DspInfo[dsp].ChLink == 1) SetChMonoSt(kWrite, kCurrent, ch, 1);
            } else if (live.ChStatus[ch].LinkFlag == 1) {
                ChangeChLink(kWrite, kCurrent, dsp, 1);
            }
        }
    };
    followPairs(Hv470Ch::Input1To32, live.Console.InputPairMode, pairModeChanged[0]);
    followPairs(Hv470Ch::Bus, live.Console.SysBusPairMode, pairModeChanged[1]);
    followPairs(Hv470Ch::Matrix, live.Console.SysMatrixPairMode, pairModeChanged[2]);
    return result;
}
