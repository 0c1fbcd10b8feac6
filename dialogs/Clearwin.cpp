/*
 * Collects which data to clear, asks for confirmation and hands one request to ClearData. The
 * model kind picks a table of area rows, and the constructor ties each row's check box to the
 * request field it stands for. Ticks are the only state while the dialog is open: the Update
 * methods derive from them what is enabled, and FillRequest copies them into the request once the
 * operator has confirmed. Disabling a box never removes its tick.
 */
#include "Clearwin.h"

#include <span>
#include <string>

#include "Commmsg.h"
#include "Consolecolor.h"
#include "Datadialoghost.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Errorbox.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"

namespace {

constexpr TColor kTitleColor = kTitleGrey;
constexpr int kPatternCount = 32;

// The field is a pointer to member, so the constant tables can name a request field without a
// request; the constructor applies it to the dialog's own one.
struct TAreaRow {
    int textId;
    INT DATA_CLEAR_REQUEST::*field;
};

using R = DATA_CLEAR_REQUEST;
// The area rows of each family, top to bottom; the rest of the twelve stay hidden.
const TAreaRow kHv680Rows[] = {
    {2804, &R::AreaInput},     {2805, &R::AreaBus},        {2806, &R::AreaMatrix},      {2808, &R::AreaOsc},
    {2809, &R::AreaAnnounce},  {2810, &R::AreaAir},        {2811, &R::AreaMonitor},     {2812, &R::AreaReverb},
    {2813, &R::AreaMuteGroup}, {2814, &R::AreaFaderGroup}, {2815, &R::AreaNamesLabels}, {2817, &R::AreaUtility},
};
const TAreaRow kHv180Rows[] = {
    {2804, &R::AreaInput}, {2807, &R::AreaOutput},  {2812, &R::AreaReverb},
    {2816, &R::AreaNames}, {2817, &R::AreaUtility},
};
const TAreaRow kHv470Rows[] = {
    {2804, &R::AreaInput},     {2805, &R::AreaBus},        {2806, &R::AreaMatrix},  {2808, &R::AreaOsc},
    {2813, &R::AreaMuteGroup}, {2814, &R::AreaFaderGroup}, {2817, &R::AreaUtility},
};

// A kind other than the two named ones gets the HV470 rows. The tables are static, so the span
// stays valid after the return.
std::span<const TAreaRow> RowsOf(BYTE kind) {
    switch (kind) {
        case MODEL_KIND_HV680: return kHv680Rows;
        case MODEL_KIND_HV180: return kHv180Rows;
        default: return kHv470Rows;
    }
}

// Rows 1 to 8 stand in one column under the current data; rows 9 to 12,
// which only the HV680 family has, stand in a second column beside rows 1
// to 4, so that they keep clear of the pattern memory row and the buttons.
TPoint RowPlace(int k) {
    // The eighth row (k = 7) lands at 85 + 161 = 246. A ninth below it would start at 269, on the
    // pattern row at 268 to 270, so k = 8 goes back up to 85 in the second column.
    if (k < 8) return TPoint(40, 85 + 23 * k);
    return TPoint(146, 85 + 23 * (k - 8));
}

TCheckBox* MakeCheck(TForm* form, const std::string& name, int left, int top) {
    auto* c = new TCheckBox(form);
    c->Name = name.c_str();
    c->SetParent(form);
    c->SetBounds(left, top, 17, 17);
    c->SetTabStop(true);
    return c;
}

TLabel* MakeSilverLabel(TForm* form, const std::string& name, int textId, int left, int top, int width) {
    TLabel* l = MakeDialogLabel(form, name.c_str(), textId, Bounds(left, top + 1, width, 16));
    l->SetTransparent(true);
    l->Font()->SetColor(clSilver);
    return l;
}

TComboBox* MakePatternList(TForm* form, const char* name, int left) {
    auto* c = new TComboBox(form);
    c->Name = name;
    c->SetParent(form);
    c->SetBounds(left, 268, 56, 21);
    c->SetStyle(csDropDownList);
    c->SetDropDownCount(16);
    c->SetTabStop(true);
    // Number n stands at index n - 1, which is what the item indexes in FillRequest rely on.
    for (int n = 1; n <= kPatternCount; ++n) c->Items()->Add(UnicodeString().sprintf("%d", n));
    return c;
}

// A list's number, 1 when its text is none.
int ListNumber(TComboBox* list) { return list->GetText().ToIntDef(1); }

}  // namespace

TFmClearWin::TFmClearWin(TComponent* owner) : TForm(owner) {
    Name = "FmClearWin";
    SetBorderStyle(bsDialog);
    SetClientWidth(310);
    SetClientHeight(352);
    StyleDialog(*this, {.fontPixels = 12, .face = kConsoleColor, .text = clSilver, .fromOwner = TPoint(150, 100)});
    SetCaption(LoadResStr(2800));

    LabelTitle = new TStaticText(this);
    LabelTitle->Name = "LabelTitle";
    LabelTitle->SetParent(this);
    LabelTitle->SetAutoSize(false);
    LabelTitle->SetBounds(5, 5, 300, 20);
    // Without its own background the title would show the dark face of the form instead of the
    // grey.
    LabelTitle->SetTransparent(false);
    LabelTitle->SetColor(kTitleColor);
    LabelTitle->Font()->SetColor(clBlack);
    LabelTitle->SetCaption(LoadResStr(2801));

    CtlChkAllData = MakeCheck(this, "CtlChkAllData", 24, 39);
    LabelAllData = MakeSilverLabel(this, "LabelAllData", 2802, 46, 39, 200);
    CtlChkCurrent = MakeCheck(this, "CtlChkCurrent", 24, 62);
    LabelCurrent = MakeSilverLabel(this, "LabelCurrent", 2803, 46, 62, 200);

    const std::span<const TAreaRow> rows = RowsOf(GetAppData()->ModelKind);
    // All rows are created for each model, so that code running over the arrays never meets a
    // missing control; rows past the model's table are hidden.
    for (int k = 0; k < kAreaRows; ++k) {
        const TPoint at = RowPlace(k);
        const std::string n = std::to_string(k + 1);
        CtlChkCur[k] = MakeCheck(this, "CtlChkCur" + n, at.X, at.Y);
        const int labelLeft = at.X + (k == 0 ? 21 : 22);
        const int textId = k < int(rows.size()) ? rows[k].textId : 0;
        // The first column's labels must end before the second column at 146: 62 + 82 = 144. The
        // second column's run to 2 pixels before the client edge: 310 - 168 - 2 = 140.
        const int labelWidth = k < 8 ? 82 : 310 - labelLeft - 2;
        LabelCur[k] = MakeSilverLabel(this, "LabelCur" + n, textId, labelLeft, at.Y, labelWidth);
        if (k < int(rows.size())) {
            // This is an address inside request_, so the request may be assigned to but must stay
            // the same object for the dialog's life.
            areaField_[k] = &(request_.*rows[k].field);
        } else {
            CtlChkCur[k]->SetVisible(false);
            LabelCur[k]->SetVisible(false);
        }
        CtlChkCur[k]->OnClick = [this](TObject* s) { CtlChkCurClick(s); };
    }

    CtlChkPtnMem = MakeCheck(this, "CtlChkPtnMem", 18, 270);
    LabelPtnMem = MakeSilverLabel(this, "LabelPtnMem", 2818, 40, 270, 128);
    CtlCmbPtnStart = MakePatternList(this, "CtlCmbPtnStart", 170);
    LabelPtnDash = MakeSilverLabel(this, "LabelPtnDash", 0, 229, 270, 10);
    LabelPtnDash->SetCaption("-");
    CtlCmbPtnEnd = MakePatternList(this, "CtlCmbPtnEnd", 240);
    CtlCmbPtnStart->SetItemIndex(0);
    CtlCmbPtnEnd->SetItemIndex(kPatternCount - 1);

    CtlBtnOK = MakeDialogButton(this, "CtlBtnOK", 5000, Bounds(136, 315, 80, 25));
    CtlBtnOK->SetDefault(true);
    CtlBtnCancel = MakeDialogButton(this, "CtlBtnCancel", 5001, Bounds(222, 315, 80, 25));
    CtlBtnCancel->SetCancel(true);
    CtlBtnCancel->SetModalResult(mrCancel);

    CtlChkAllData->OnClick = [this](TObject* s) { CtlChkAllDataClick(s); };
    CtlChkCurrent->OnClick = [this](TObject* s) { CtlChkCurrentClick(s); };
    CtlChkPtnMem->OnClick = [this](TObject* s) { CtlChkPtnMemClick(s); };
    CtlCmbPtnStart->OnChange = [this](TObject* s) { CtlCmbPtnStartChange(s); };
    CtlCmbPtnEnd->OnChange = [this](TObject* s) { CtlCmbPtnEndChange(s); };
    CtlBtnOK->OnClick = [this](TObject* s) { CtlBtnOKClick(s); };

    // These calls reach controls from the whole constructor, so they come after the last one is
    // created.
    UpdateAllData();
    UpdateOkButton();
}

void TFmClearWin::CtlChkAllDataClick(TObject*) {
    UpdateAllData();
    UpdateOkButton();
}

void TFmClearWin::CtlChkCurrentClick(TObject*) {
    UpdateAreaRows();
    UpdateOkButton();
}

void TFmClearWin::CtlChkCurClick(TObject*) { UpdateOkButton(); }

void TFmClearWin::CtlChkPtnMemClick(TObject*) {
    UpdatePatternRange();
    UpdateOkButton();
}

void TFmClearWin::UpdateOkButton() {
    // An area row counts while the current data is off too: its tick stands.
    bool any = CtlChkAllData->Checked() || CtlChkCurrent->Checked() || CtlChkPtnMem->Checked();
    for (TCheckBox* c : CtlChkCur) any = any || c->Checked();
    CtlBtnOK->SetEnabled(any);
}

// Clearing everything covers the finer choices, so they are disabled while it is ticked. The rows
// and the range depend on a second tick as well and are worked out by their own methods.
void TFmClearWin::UpdateAllData() {
    const bool free = !CtlChkAllData->Checked();
    for (TControl* c : {static_cast<TControl*>(CtlChkCurrent), static_cast<TControl*>(LabelCurrent),
                        static_cast<TControl*>(CtlChkPtnMem), static_cast<TControl*>(LabelPtnMem)})
        c->SetEnabled(free);
    UpdateAreaRows();
    UpdatePatternRange();
}

void TFmClearWin::UpdateAreaRows() {
    // Both ticks decide, so the rows are right whichever of the two boxes was clicked; the range
    // below works the same way.
    const bool on = CtlChkCurrent->Checked() && !CtlChkAllData->Checked();
    for (int k = 0; k < kAreaRows; ++k) {
        CtlChkCur[k]->SetEnabled(on);
        LabelCur[k]->SetEnabled(on);
    }
}

void TFmClearWin::UpdatePatternRange() {
    const bool on = CtlChkPtnMem->Checked() && !CtlChkAllData->Checked();
    CtlCmbPtnStart->SetEnabled(on);
    CtlCmbPtnEnd->SetEnabled(on);
    LabelPtnDash->SetEnabled(on);
}

// Swaps the two numbers when they are in the wrong order: start 10 and end 4 become 4 and 10.
// Equal numbers stay and mean a single pattern. Both are read before either list is set, as the
// first change would otherwise lose a value.
void TFmClearWin::OrderPatternRange() {
    const int first = ListNumber(CtlCmbPtnStart);
    const int last = ListNumber(CtlCmbPtnEnd);
    if (last >= first) return;
    CtlCmbPtnStart->SetItemIndex(CtlCmbPtnStart->Items()->IndexOf(UnicodeString().sprintf("%d", last)));
    CtlCmbPtnEnd->SetItemIndex(CtlCmbPtnEnd->Items()->IndexOf(UnicodeString().sprintf("%d", first)));
}

void TFmClearWin::FillRequest() {
    // Assigning a fresh value resets fields that no row of this model covers, and keeps the
    // addresses in areaField_ valid.
    request_ = DATA_CLEAR_REQUEST{};
    request_.All = CtlChkAllData->Checked() ? 1 : 0;
    request_.Current = CtlChkCurrent->Checked() ? 1 : 0;
    request_.Patterns = CtlChkPtnMem->Checked() ? 1 : 0;
    // The request holds list indexes, not the numbers shown: patterns 1 to 32 go in as 0 to 31.
    // They are filled in even when the pattern box is off.
    request_.PatternFirst = CtlCmbPtnStart->ItemIndex();
    request_.PatternLast = CtlCmbPtnEnd->ItemIndex();
    // Rows without an area have no field and are skipped. An area's tick is copied even while its
    // box is disabled.
    for (int k = 0; k < kAreaRows; ++k)
        if (areaField_[k]) *areaField_[k] = CtlChkCur[k]->Checked() ? 1 : 0;
}

void TFmClearWin::CtlBtnOKClick(TObject*) {
    const int answer = MessageDlg(LoadResStr(7060), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0);
    // Any answer but Yes leaves the dialog open with its ticks, and nothing has been touched yet.
    if (answer != mrYes) return;
    // The clipboard is cleared only when the owner provides a data dialog host.
    if (IHvDataDialogHost* host = DataDialogHost(Owner())) ClipboardClear(host->ChannelClipboard());
    FillRequest();
    // The mode is read once, so the clearing and the decision to wait rest on the same value.
    const BYTE link = GetAppData()->ConnectMode;
    const int result = ClearData(link, request_);
    // Only a successful clear on an online link has traffic worth waiting for; the other results
    // go straight to the report.
    if (result == CLEAR_OK && link == CONNECT_MODE_ONLINE) WaitCommIdle();
    ReportClearResult(result);
    // The dialog closes after a failure too, once the operator has seen the message.
    SetModalResult(mrOk);
}

void TFmClearWin::ReportClearResult(int result) {
    switch (result) {
        case CLEAR_BAD_REQUEST:
            // Refused whole: nothing was cleared.
            ShowDataError(result);
            break;
        case CLEAR_SEND_FAILED:
            // The PC's data is cleared, the mixer's is not: say so, or the two
            // differ without the operator knowing.
            MessageDlg(LoadResStr(7061), mtWarning, TMsgDlgButtons() << mbOK, 0);
            break;
        // Success and any other result close without a message.
        default: break;
    }
}
