/*
 * Builds the echo canceller page and fills it from the current data. SetCurData has to come first:
 * RefreshAec follows each unit's assigned channel to its status and on to its DSP record, and
 * hands the result to the unit's panel. A press reaches EvtMouseDown through OnMouseDown and ends
 * the knob edits. The view creates the panels and the bar in its constructor and deletes them
 * itself.
 */
#include "Hv470aecpanel.h"

#include <utility>

#include "Chnumber.h"

TFmHV470AecPanel::TFmHV470AecPanel(TComponent* owner)
    : TStripView(owner, kViewWidth, kViewHeight, "TFmHV470AecPanel::Paint") {
    for (int i = 0; i < 8; ++i) {
        AecPanels[i] = new TAecPanel(this, static_cast<unsigned char>(i));
        // The pitch of 196 leaves a gap of 4: the last panel starts at 1372 and ends at 1564,
        // level with the bar below.
        AecPanels[i]->SetBounds(196 * i, 0, 192, 690);
        AecPanels[i]->SetParent(this);
        AecPanels[i]->SetVisible(true);
    }
    AssignPanel = new TAssignPanel(this, 3);
    AssignPanel->SetBounds(0, 695, 1564, 52);
    AssignPanel->SetParent(this);
    AssignPanel->SetEnabled(true);
    AssignPanel->SetVisible(true);
    AssignPanel->SetChData(0, 4, 0);
    AssignPanel->MainSwitch->SetBtnState(false);
    OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { EvtMouseDown(s, b, sh, x, y); };
}

TFmHV470AecPanel::~TFmHV470AecPanel() {
    // The handler captures this and walks the panels, so it is cleared before they are deleted.
    OnMouseDown = nullptr;
    for (TAecPanel*& p : AecPanels) delete std::exchange(p, nullptr);
    delete std::exchange(AssignPanel, nullptr);
}

void TFmHV470AecPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    THvCustomControl::MouseDown(button, shift, x, y);
}

void TFmHV470AecPanel::RefreshAec() {
    if (!CurData) return;
    for (int i = 0; i < 8; ++i) {
        const int ch = CurData->PatchUnit.AecAssign[i].InputCh;
        const GST_CMN_DSPCTL_DSP_INFO_HV470* dsp = nullptr;
        // ch is tested before it indexes ChStatus, and the DspCh found there before it indexes
        // DspInfo.
        if (ch != kNoChannel && ch < kHv470ConsoleChCount && IsValidDspCh(CurData->ChStatus[ch].DspCh))
            dsp = &CurData->DspInfo[CurData->ChStatus[ch].DspCh];
        // A unit without a channel, or whose channel has no record, shows its no-channel state.
        AecPanels[i]->SetChData(ch, dsp ? 0 : 1, CurData, dsp);
    }
    AssignPanel->MainSwitch->SetBtnState(CurData->AecResetReq != 0);
    Invalidate();
}

void TFmHV470AecPanel::ExitEdit() {
    for (TAecPanel* p : AecPanels) p->HideEditBox();
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TFmHV470AecPanel::EvtMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    for (TAecPanel* p : AecPanels) {
        if (!p->Visible()) continue;
        for (TKnobEditEx* knob : p->KnobEx) knob->OnKnobExEditExit(knob);
    }
}
