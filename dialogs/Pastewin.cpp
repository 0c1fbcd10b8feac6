/*
 * Builds the paste dialog around one table, rows_: each row ties a check box and its label to a
 * mask bit and to the clipboard query that tells whether that block can go onto the target
 * channel. The constructor fills the table for the open model, and enabling, the state of OK and
 * the mask are then worked out by looping over it. Clicks on ALL or on a row end in
 * UpdatePasteItems. OK turns the ticks into a mask, runs the clipboard's paste and keeps its
 * result for the caller.
 */
#include "Pastewin.h"

#include "Consolecolor.h"
#include "Dialogparts.h"
#include "Dialogstyle.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"

namespace {

constexpr TColor kTitleColor = kTitleGrey;
constexpr int kItemBoxLeft = 56;
constexpr int kItemLabelLeft = 78;

TCheckBox* MakeCheck(TForm* form, const char* name, int left, int top) {
    auto* c = new TCheckBox(form);
    c->Name = name;
    c->SetParent(form);
    c->SetBounds(left, top, 17, 17);
    c->SetTabStop(true);
    return c;
}

TLabel* MakeSilverLabel(TForm* form, const char* name, int textId, int left, int top) {
    // The width runs to 8 pixels short of the 300-pixel client edge: a label at left 78 becomes
    // 214 wide.
    TLabel* l = MakeDialogLabel(form, name, textId, Bounds(left, top, 300 - left - 8, 17));
    l->SetTransparent(true);
    l->Font()->SetColor(clSilver);
    return l;
}

}  // namespace

TFmPasteWin::TFmPasteWin(TComponent* owner, THvClipboard* clipboard, int channel)
    : TForm(owner), clipboard_(clipboard), channel_(channel) {
    Name = "FmPasteWin";
    SetBorderStyle(bsDialog);
    SetClientWidth(300);
    SetClientHeight(240);
    StyleDialog(*this, {.fontPixels = 13, .face = kConsoleColor, .text = clSilver, .fromOwner = TPoint(150, 80)});
    SetCaption(LoadResStr(2500));

    LabelTitle = new TStaticText(this);
    LabelTitle->Name = "LabelTitle";
    LabelTitle->SetParent(this);
    LabelTitle->SetAutoSize(false);
    LabelTitle->SetBounds(5, 5, 290, 20);
    LabelTitle->SetTransparent(false);
    LabelTitle->SetColor(kTitleColor);
    LabelTitle->Font()->SetColor(clBlack);
    LabelTitle->SetCaption(LoadResStr(2501));
    LabelItem = MakeSilverLabel(this, "LabelItem", 2502, 24, 38);

    CtlChkAll = MakeCheck(this, "CtlChkAll", 40, 58);
    LabelAll = MakeSilverLabel(this, "LabelAll", 2503, 60, 59);

    const BYTE kind = GetAppData()->ModelKind;
    const bool hv180 = kind == MODEL_KIND_HV180;
    CtlChkFilEq = MakeCheck(this, "CtlChkFilEq", kItemBoxLeft, 81);
    Label1 = MakeSilverLabel(this, "Label1", 2504, kItemLabelLeft, 81);
    CtlChkDyn = MakeCheck(this, "CtlChkDyn", kItemBoxLeft, 104);
    Label2 = MakeSilverLabel(this, "Label2", 2505, kItemLabelLeft, 104);
    CtlChkMixSend = MakeCheck(this, "CtlChkMixSend", kItemBoxLeft, 127);
    // Shares the place of CtlChkMixSend; the two never show together, because the model puts just
    // one of them into rows_.
    CtlChkOutputAssign = MakeCheck(this, "CtlChkOutputAssign", kItemBoxLeft, 127);
    Label3 = MakeSilverLabel(this, "Label3", hv180 ? 2508 : 2506, kItemLabelLeft, 127);
    CtlChkMtxSend = MakeCheck(this, "CtlChkMtxSend", kItemBoxLeft, 150);
    Label5 = MakeSilverLabel(this, "Label5", 2509, kItemLabelLeft, 150);
    CtlChkMatrixMix = MakeCheck(this, "CtlChkMatrixMix", kItemBoxLeft, 173);
    Label4 = MakeSilverLabel(this, "Label4", 2507, kItemLabelLeft, 173);

    using C = THvClipboard;
    // From here on a box counts only if it has a row: boxes without one get no click handler and
    // add nothing to the mask. The HV180 ends up with three rows, the HV470 with five and other
    // models with four.
    rows_.push_back({CtlChkFilEq, Label1, PASTE_FLT_EQ, &C::CanPasteFltEq});
    rows_.push_back({CtlChkDyn, Label2, PASTE_DYN, &C::CanPasteDyn});
    if (hv180) {
        rows_.push_back({CtlChkOutputAssign, Label3, PASTE_OUTPUT_ASSIGN, &C::CanPasteOutputAssign});
    } else {
        rows_.push_back({CtlChkMixSend, Label3, PASTE_BUS_SEND, &C::CanPasteBusSend});
        if (kind == MODEL_KIND_HV470) rows_.push_back({CtlChkMtxSend, Label5, PASTE_MTX_SEND, &C::CanPasteMtxSend});
        rows_.push_back({CtlChkMatrixMix, Label4, PASTE_MTX_MIXING, &C::CanPasteMtxMixing});
    }
    // Every box and label the model does not list stays hidden.
    for (TCheckBox* box : {CtlChkMixSend, CtlChkOutputAssign, CtlChkMtxSend, CtlChkMatrixMix}) box->SetVisible(false);
    for (TLabel* label : {Label3, Label5, Label4}) label->SetVisible(false);
    // Runs after the hiding above, since the listed rows include some of the controls just hidden;
    // Label3, for one, is shown again on every model.
    for (const TRow& row : rows_) {
        row.box->SetVisible(true);
        row.label->SetVisible(true);
        row.box->OnClick = [this](TObject* s) { CtlChkItemClick(s); };
    }

    CtlBtnOK = MakeDialogButton(this, "CtlBtnOK", 5000, Bounds(97, 207, 80, 25));
    CtlBtnOK->SetDefault(true);
    CtlChkCancel = MakeDialogButton(this, "CtlChkCancel", 5001, Bounds(193, 207, 80, 25));
    CtlChkCancel->SetCancel(true);
    CtlChkCancel->SetModalResult(mrCancel);

    CtlChkAll->OnClick = [this](TObject* s) { CtlChkAllClick(s); };
    CtlBtnOK->OnClick = [this](TObject* s) { CtlBtnOKClick(s); };
    // Must come last: it walks rows_ and sets CtlBtnOK, so both have to exist. It gives the first
    // enabled state, with OK disabled while nothing is ticked.
    UpdatePasteItems();
}

void TFmPasteWin::UpdatePasteItems() {
    // A row is only ever disabled here: ALL alone enables the rows again.
    for (const TRow& row : rows_) {
        // The row's member pointer is called on the clipboard for the target channel. With no
        // clipboard every row is disabled.
        if (clipboard_ && (clipboard_->*row.canPaste)(channel_)) continue;
        row.box->SetEnabled(false);
        row.label->SetEnabled(false);
    }
    // OK needs ALL or at least one ticked row.
    bool any = CtlChkAll->Checked();
    for (const TRow& row : rows_) any = any || row.box->Checked();
    CtlBtnOK->SetEnabled(any);
}

// Sets all rows to the opposite of ALL first and lets UpdatePasteItems disable the unpasteable
// ones afterwards; the other order would enable them again. If just the EQ block can be pasted,
// unticking ALL enables every row and the update then leaves only EQ enabled. The ticks themselves
// are not touched, so an earlier choice is back once ALL is unticked.
void TFmPasteWin::CtlChkAllClick(TObject*) {
    const bool free = !CtlChkAll->Checked();
    for (const TRow& row : rows_) {
        row.box->SetEnabled(free);
        row.label->SetEnabled(free);
    }
    UpdatePasteItems();
}

DWORD TFmPasteWin::BlockMask() const {
    // ALL overrides the single ticks and gives its fixed mask, whichever rows the model shows.
    if (CtlChkAll->Checked()) return PASTE_ALL_DIALOG;
    DWORD mask = 0;
    for (const TRow& row : rows_)
        if (row.box->Checked()) mask |= row.bit;
    return mask;
}

void TFmPasteWin::CtlBtnOKClick(TObject*) {
    const DWORD mask = BlockMask();
    // The dialog closes with mrOk whatever the paste returns, so the caller has to read
    // PasteResult for the outcome. Without a clipboard no paste runs and the result stays -1.
    if (clipboard_) pasteResult_ = clipboard_->PasteChFromClipboard(GetAppData()->ConnectMode, channel_, mask);
    SetModalResult(mrOk);
}
