/*
 * Runs a block of 16 switch-and-bar slots under a caption. Build creates the slots and the label,
 * SetAssignData fills the slots from a send record, and RefreshCmp works out the height, the slot
 * captions and which slots show from the mode, the two reverb flags and the bound channel. A click
 * on a slot goes through BtnGroupChange, which picks the event to raise. The caption also decides
 * the background: RefreshBack keys the picture out when it is empty and fills it otherwise.
 */
#include "Assignswitchmodule.h"

#include "Chnumber.h"
#include "Compositeparts.h"
#include "Databar.h"

namespace {

constexpr int kSlots = 16;

// A send slot and the second slot of a stereo destination pair (a centred
// pan bar); the placement part is the block's own.
constexpr TDataBarAcc kLevelRow{0, 0, 0, 0, 0, 255, 0, 205, 0, kIndicatorColor, kIndicatorColor};
constexpr TDataBarAcc kPanRow{0, 0, 0, 0, 0, 32, 16, -1, 1, kIndicatorColor, kIndicatorColor};

// These are pointers to the event members, not copies of the handlers, so a handler bound long
// after start-up is still found at click time. Entry i belongs to group i + 1, and the order must
// stay that way.
constexpr TModuleSwitchEvent TAssignSwitchModule::*kGroupEvents[18] = {
    &TAssignSwitchModule::OnGroup1Change,  &TAssignSwitchModule::OnGroup2Change,  &TAssignSwitchModule::OnGroup3Change,
    &TAssignSwitchModule::OnGroup4Change,  &TAssignSwitchModule::OnGroup5Change,  &TAssignSwitchModule::OnGroup6Change,
    &TAssignSwitchModule::OnGroup7Change,  &TAssignSwitchModule::OnGroup8Change,  &TAssignSwitchModule::OnGroup9Change,
    &TAssignSwitchModule::OnGroup10Change, &TAssignSwitchModule::OnGroup11Change, &TAssignSwitchModule::OnGroup12Change,
    &TAssignSwitchModule::OnGroup13Change, &TAssignSwitchModule::OnGroup14Change, &TAssignSwitchModule::OnGroup15Change,
    &TAssignSwitchModule::OnGroup16Change, &TAssignSwitchModule::OnGroup17Change, &TAssignSwitchModule::OnGroup18Change,
};

// A slot wholly shown, wholly hidden, or as a bare switch.
void ShowSlot(TDataBarEx* slot, bool shown, bool bar = true) {
    slot->SetVisible(shown);
    // The bar is left alone while the slot is hidden and set again on each show. A slot 15 that
    // was a bare switch in Mode 0 so gets its bar back when Mode 2 shows it with the default
    // argument.
    if (shown) slot->SetDtBarVisible(bar);
}

}  // namespace

TAssignSwitchModule::TAssignSwitchModule(TComponent* owner)
    : TStripModule(owner, 1, 47, 241, "TAssignSwitchModule::Paint") {
    Build(0);
}

TAssignSwitchModule::TAssignSwitchModule(TComponent* owner, unsigned char simpleMode, unsigned char mode)
    : TStripModule(owner, simpleMode, 47, 241, "TAssignSwitchModule::Paint") {
    Build(mode);
}

TAssignSwitchModule::~TAssignSwitchModule() = default;

void TAssignSwitchModule::Build(int mode) {
    // Stored straight into the field because the slots that a layout would touch do not exist yet;
    // CreateWnd runs the first RefreshCmp.
    mode_ = mode;
    for (int i = 0; i < kSlots; ++i) {
        // The slots are the older family's composite whatever the block's layout.
        auto* slot = new TDataBarEx(this);
        slot->SetLeft(0);
        // The first slot starts right under the caption, which is 14 high, and the others follow
        // 12 apart: slot 1 at 14, slot 15 at 182, slot 16 at 194.
        slot->SetTop(14 + 12 * i);
        slot->SetParam(kLevelRow);
        slot->SetBtnCaption(AnsiString(i + 1));
        // The index is captured by value, so each slot keeps its own number after the loop has
        // ended; groups count from 1.
        slot->OnSwBtnChange = [this, i](TObject*, bool state) { BtnGroupChange(i + 1, state); };
        slot->SetParent(this);
        Bars[i] = slot;
    }
    // Its text comes only from SetCaption: the stored "-" is never shown.
    CaptionLabel = NewSilverLabel(this, Bounds(0, 0, 47, 14), Color(), taCenter, 8);
}

void TAssignSwitchModule::CreateWnd() {
    TStripModule::CreateWnd();
    for (TDataBarEx* slot : Bars) slot->SetColor(Color());
    RefreshCmp();
}

void TAssignSwitchModule::ColorChildren(TColor c) {
    CaptionLabel->SetColor(c);
    for (TDataBarEx* slot : Bars) slot->SetColor(c);
}

void TAssignSwitchModule::SetCaption(const AnsiString& text) {
    if (text == caption_) return;
    // Taken before the new text is stored, so that the test at the end can compare old and new
    // state. Going from "BUS" to an empty text differs and refreshes the parent strip; going from
    // "BUS" to "MATRIX" does not.
    const bool seeThrough = caption_.IsEmpty();
    caption_ = text;
    CaptionLabel->SetCaption(UnicodeString(text));
    CaptionLabel->SetVisible(!text.IsEmpty());
    Redraw();
    // Where the block turns see-through, the strip's own picture must come
    // back under it.
    if (seeThrough != caption_.IsEmpty())
        if (IHvBase* strip = HvBaseOf(Parent())) strip->RefreshCmpImg(nullptr);
}

void TAssignSwitchModule::SetAssignData(const TMatrixAssign_HV470& a) {
    for (int i = 0; i < kSlots; ++i) {
        TDataBarEx* slot = Bars[i];
        // The row is chosen anew on each refresh, because the same slot can be a level bar in one
        // record and a pan bar in the next.
        slot->SetParam(a.IsPan[i] ? kPanRow : kLevelRow);
        // The overload for TMatrixAssign makes no such call; apart from that the two loops are
        // alike, so a change to one has to be weighed for the other.
        slot->SetType(0);
        slot->SetBtnState(a.IsOn[i] == 1);
        slot->SetPosition(a.Level[i]);
    }
}

void TAssignSwitchModule::SetAssignData(const TMatrixAssign& a) {
    for (int i = 0; i < kSlots; ++i) {
        TDataBarEx* slot = Bars[i];
        slot->SetParam(a.IsPan[i] ? kPanRow : kLevelRow);
        slot->SetBtnState(a.IsOn[i] == 1);
        slot->SetPosition(a.Level[i]);
    }
}

// Mode 3 is the one case that also depends on SimpleMode: 204 when it is 3, otherwise 255.
int TAssignSwitchModule::HeightOfMode() const {
    switch (mode_) {
        case 0: return 241;
        case 1: return 224;
        case 2: return 255;
        case 3: return SimpleMode == 3 ? 204 : 255;
        case 4: return 204;
        case 5: return 255;
        default: return -1;
    }
}

void TAssignSwitchModule::RefreshCmp() {
    // The captions go back to plain numbers first, because an earlier pass may have left "R1" or
    // "R2" on slots 13 and 14.
    for (int i = 0; i < kSlots; ++i) Bars[i]->SetBtnCaption(AnsiString(i + 1));
    // For an unknown mode the height is -1, and then slots 15 and 16 keep their visibility just as
    // the block keeps its height.
    if (int h = HeightOfMode(); h >= 0) {
        SetHeight(h);
        TDataBarEx* s15 = Bars[14];
        TDataBarEx* s16 = Bars[15];
        switch (mode_) {
            case 0:
                ShowSlot(s15, true, false);
                ShowSlot(s16, false);
                break;
            case 1:
                ShowSlot(s15, false);
                ShowSlot(s16, false);
                break;
            default:
                ShowSlot(s15, true);
                ShowSlot(s16, true);
                break;
        }
    }
    if (SimpleMode != 3) {
        // The older family's reverb returns: reverb 1 on channels 28-29 uses
        // bus 13, reverb 2 on 30-31 bus 14; their own strips lose that slot.
        TDataBarEx* s13 = Bars[12];
        TDataBarEx* s14 = Bars[13];
        const char* c13 = reverb1_ ? "R1" : "13";
        const char* c14 = reverb2_ ? "R2" : "14";
        int ch = GetCH();
        if (ch >= OldCh::Input.First && ch < OldCh::Rev1Return.First) {
            s13->SetBtnCaption(c13);
            s14->SetBtnCaption(c14);
        } else if (OldCh::Rev1Return.Holds(ch)) {
            // Slot 13 goes away when reverb 1 is on, and slot 14 then stays only while reverb 2 is
            // off. With reverb1_ alone set, 14 shows as "14"; with both set, both slots are
            // hidden.
            if (reverb1_) {
                ShowSlot(s13, false);
                if (!reverb2_) s14->SetBtnCaption("14");
                ShowSlot(s14, !reverb2_);
            } else {
                ShowSlot(s13, true);
                s14->SetBtnCaption(c14);
                ShowSlot(s14, true);
            }
        } else if (OldCh::Rev2Return.Holds(ch)) {
            // The mirror of the branch above: reverb2_ alone hides 14 and shows 13 as "13", while
            // reverb1_ alone shows both slots, with 13 reading "R1".
            if (reverb2_) {
                ShowSlot(s14, false);
                if (!reverb1_) s13->SetBtnCaption("13");
                ShowSlot(s13, !reverb1_);
            } else {
                ShowSlot(s14, true);
                s13->SetBtnCaption(c13);
                ShowSlot(s13, true);
            }
        }
    }
    Redraw();
}

void TAssignSwitchModule::RefreshBack() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    if (caption_.IsEmpty()) {
        KeyOutImage(image, Width(), Height());
    } else {
        // Transparency is turned off before the fill, so that a block which gains a caption paints
        // opaque again.
        image->SetTransparent(false);
        FillBack();
    }
}

// Outside 1 to 18 the result is a null member pointer, which a caller must test before applying it
// to an object. Group 19 is among those, as its event is OnGroupLRChange.
TModuleSwitchEvent TAssignSwitchModule::*TAssignSwitchModule::GroupEvent(int group) {
    return group >= 1 && group <= 18 ? kGroupEvents[group - 1] : nullptr;
}

void TAssignSwitchModule::BtnGroupChange(int group, bool BtnState) {
    if (group < 1 || group > 19) return;
    // Group 19 must be caught here because the table ends at group 18 and its index would be one
    // past the end. Group 15 takes this way only in Mode 0; in other modes it raises
    // OnGroup15Change.
    if (group == 19 || (group == 15 && mode_ == 0)) Raise(OnGroupLRChange, BtnState);
    else Raise(this->*kGroupEvents[group - 1], BtnState);
}
