/*
 * Moves settings between stored bytes and the controls of a settings window, sends changed
 * settings to the mixer, and builds the window's frame, pages and rows. The setters put a stored
 * byte into a control; the readers compare the control with that byte, write on a difference and
 * return 1. Combo lines carry their own stored values, so the order on screen is free. The OK step
 * saves first, then transfers, and remembers a failed transfer for the next attempt. The frame
 * must be built before pages are added, and the pages are finished last, once at least one exists.
 */
#include "Utilitywinbase.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Chnumber.h"
#include "Cmbitem.h"
#include "Dialogstyle.h"
#include "Errorbox.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Modechg.h"

namespace {

constexpr int kPanelWidth = 170;
constexpr int kButtonBar = 52;
constexpr TColor kHeadingColor = 0xE8E0D8;  // a light bar behind each section's heading
constexpr TColor kPanelColor = 0xEFEAE6;    // the side panel of the page buttons

// The older family's transfer: the system data and the current data from
// the PC; the mixer keeps the rest of the mask with the request.
constexpr DWORD kOldSettingsKinds = 0x1003;

// One line of a fixed list: the text shown and the byte stored for it. Rows stand in screen order,
// which need not be the order of the values.
struct Row {
    const char* text;
    BYTE value;
};

// A value list into an emptied box, then the stored value selected.
void FillValueList(TComboBox* box, const Row* rows, size_t count, unsigned value) {
    // Emptying first lets the same box be filled again when the card or the stored value changes,
    // without doubling its lines.
    box->Items()->Clear();
    TStringList lines;
    for (size_t i = 0; i < count; ++i) AddCmbValueLine(lines, rows[i].text, rows[i].value);
    box->Items()->AddStrings(lines);
    // NoList may have disabled this box earlier, and a disabled box is skipped when the controls
    // are read back.
    box->SetEnabled(true);
    // The selection comes last because it looks for a line that must already be in the box.
    SelectCmbValue(box, value);
}

// Takes the row count from the table's type, so a row added to a table needs no second change
// elsewhere.
template <size_t N>
void FillValueList(TComboBox* box, const Row (&rows)[N], unsigned value) {
    FillValueList(box, rows, N, value);
}

// Used when a slot offers no choice. With no selection and the box disabled, GetCmbValue returns 0
// and leaves the stored byte as it was.
void NoList(TComboBox* box) {
    box->Items()->Clear();
    box->SetItemIndex(-1);
    box->SetEnabled(false);
}

const Row kDnotchResp[] = {{"SLOW", 0}, {"FAST", 1}};
// The values run against the screen order: a stored 0 selects HIGH, the third line, and choosing
// the first line stores 2.
const Row kDnotchSense[] = {{"LOW", 2}, {"MID", 1}, {"HIGH", 0}};
const Row kPairMode[] = {{"ST", 0}, {"FADER LINK", 1}};
const Row kLineCardInput[] = {{"INPUT 25-32/EXTIN", 0}};
const Row kNetInputHv180[] = {{"REMOTE INPUT", 2}, {"OUTPUT SUBIN", 1}, {"NO ASSIGN", 0}};
const Row kNetInputHv680[] = {{"INPUT 25-32", 4},
                              {"INPUT 1-16 INS RETURN", 3},
                              {"INPUT 17-32 INS RETURN", 2},
                              {"BUS 1-14,MAIN L\u30FBR SUBIN", 1},
                              {"NO ASSIGN", 0}};
const Row kNetOutputHv180[] = {{"OUTPUT", 2}, {"INPUT THRU OUT", 1}, {"NO ASSIGN", 0}};
const Row kNetOutputHv680[] = {
    {"BUS OUT", 4}, {"MATRIX OUT", 3}, {"INPUT 1-16 INS SEND", 2}, {"INPUT 17-32 INS SEND", 1}, {"NO ASSIGN", 0}};

constexpr int kLineInputCard = 1;
constexpr int kNetworkCard = 3;

}  // namespace

// The cast gives null when the owner does not implement the host interface, so host_ has to be
// tested before use, as ApplyAndTransfer does.
TFmUtilityWinBase::TFmUtilityWinBase(TComponent* owner) : TForm(owner), host_(dynamic_cast<IHvSettingsHost*>(owner)) {}

TFmUtilityWinBase::~TFmUtilityWinBase() { ClearCmbItemCache(); }

// --- writing controls ------------------------------------------------------------------------

void TFmUtilityWinBase::SetCmbIndex(TComboBox* box, unsigned value, unsigned count) {
    // An empty list is handled apart, because count - 1 would wrap around for an unsigned zero.
    if (count == 0) return box->SetItemIndex(-1);
    // A value past the end picks the last line: value 9 with 4 lines gives index 3.
    box->SetItemIndex(static_cast<int>(value < count ? value : count - 1));
}

void TFmUtilityWinBase::SetCmbIndexFromOne(TComboBox* box, unsigned value, unsigned count) {
    // For bytes that count from 1: a stored 3 gives index 2. Zero is caught because 0 - 1 would
    // wrap to a huge number and be clamped to the last line instead of the first.
    SetCmbIndex(box, value == 0 ? 0 : value - 1, count);
}

void TFmUtilityWinBase::SetChkState(TCheckBox* box, int value) { box->SetChecked(value != 0); }

void TFmUtilityWinBase::SetSlotCardName(TStaticText* text, int cardType) {
    // Card types 1 and 3 have captions of their own; any other type, an empty slot's included,
    // gets string 3586.
    text->SetCaption(LoadResStr(cardType == kLineInputCard ? 3587 : cardType == kNetworkCard ? 3588 : 3586));
}

void TFmUtilityWinBase::SetEditName(TEdit* edit, const char* field, int width) {
    // A name that fills the whole field has no terminating zero, so the search stops at the width
    // and never reads beyond the field.
    const size_t n = std::find(field, field + width, '\0') - field;
    edit->SetText(Cp932ToUnicode(field, n));
}

// --- reading controls back -------------------------------------------------------------------

int TFmUtilityWinBase::GetCmbValue(TComboBox* box, BYTE* stored) {
    const int index = box->ItemIndex();
    // With nothing selected or the box disabled there is no choice to store, so the byte stays and
    // no change is reported.
    if (index < 0 || !box->Enabled()) return 0;
    const TCmbItem* item = CmbItemOf(box, index);
    // A line with an attached item gives the low byte of its value; a line without one stands for
    // its own position.
    const BYTE value = item ? static_cast<BYTE>(item->Value & 0xFF) : static_cast<BYTE>(index);
    if (value == *stored) return 0;
    *stored = value;
    return 1;
}

int TFmUtilityWinBase::GetChkState(TCheckBox* box, BYTE* stored) {
    if (!box->Enabled()) return 0;
    // Stores exactly 0 or 1, while SetChkState accepts any nonzero byte as checked.
    const BYTE value = box->Checked() ? 1 : 0;
    if (value == *stored) return 0;
    *stored = value;
    return 1;
}

int TFmUtilityWinBase::GetCmbIndexFromOne(TComboBox* box, BYTE* stored) {
    const int index = box->ItemIndex();
    if (index < 0 || !box->Enabled()) return 0;
    // The reverse of SetCmbIndexFromOne: index 3 is stored as 4.
    const BYTE value = static_cast<BYTE>(index + 1);
    if (value == *stored) return 0;
    *stored = value;
    return 1;
}

int TFmUtilityWinBase::GetEditName(TEdit* edit, char* field, int width) {
    const size_t old = std::find(field, field + width, '\0') - field;
    // Comparing as text before anything is converted leaves an unedited field untouched byte for
    // byte, including whatever follows its terminator.
    if (Cp932ToUnicode(field, old) == edit->Text()) return 0;
    const std::string bytes = UnicodeToCp932(edit->Text());
    size_t n = 0;
    // Counts whole characters until the next one would not fit, so a double-byte character is
    // never cut in half. With a width of 5 and three double-byte characters, n goes 2, 4 and stops
    // there, as 6 is too many.
    while (n < bytes.size()) {
        const size_t step = IsCp932LeadByte(static_cast<unsigned char>(bytes[n])) ? 2 : 1;
        if (n + step > static_cast<size_t>(width)) break;
        n += step;
    }
    std::memcpy(field, bytes.data(), n);
    // The terminator is written when there is room for it; a name of the full width goes without,
    // which SetEditName and the search above both allow for.
    if (n < static_cast<size_t>(width)) field[n] = '\0';
    return 1;
}

BYTE TFmUtilityWinBase::GetCmbItemValue(TComboBox* box) {
    const int index = box->ItemIndex();
    // 255 is also the value of the OFF line in the custom-layer and DELAY lists, so a box without
    // a usable selection reads the same as one set to OFF.
    if (index < 0 || !box->Enabled()) return 255;
    const TCmbItem* item = CmbItemOf(box, index);
    return item ? static_cast<BYTE>(item->Value & 0xFF) : static_cast<BYTE>(index);
}

void TFmUtilityWinBase::RemoveCmbItemByValue(TComboBox* box, BYTE value) {
    if (!box->Enabled()) return;
    for (int i = 0; i < box->Items()->Count(); ++i) {
        const TCmbItem* item = CmbItemOf(box, i);
        // Matches by the line's value where it has one. Deleting a line shifts the positions below
        // it, but those lines keep their values, so reading them back still gives the right byte.
        if (item ? (item->Value & 0xFF) == value : i == value) {
            box->Items()->Delete(i);
            // Stops at the first match; going on would skip a line, since the next one has moved
            // into position i.
            return;
        }
    }
}

// --- the older family's value lists ----------------------------------------------------------

void TFmUtilityWinBase::SetDnotchRespCmb(TComboBox* box, unsigned value) { FillValueList(box, kDnotchResp, value); }

void TFmUtilityWinBase::SetDnotchSenseCmb(TComboBox* box, unsigned value) { FillValueList(box, kDnotchSense, value); }

void TFmUtilityWinBase::SetPairModeCmb(TComboBox* box, unsigned value) { FillValueList(box, kPairMode, value); }

void TFmUtilityWinBase::SetSlotInputFuncCmb(TComboBox* box, int cardType, unsigned value) {
    const bool hv180 = modelKind_ == 2;
    // This card has a single input function, so its line is selected whatever value was stored. On
    // model kind 2 the same card falls through to the next test and gets no list.
    if (cardType == kLineInputCard && !hv180) return FillValueList(box, kLineCardInput, 0);
    if (cardType != kNetworkCard) return NoList(box);
    // The clamp keeps a value from the longer list selectable here: a stored 4 becomes 2, REMOTE
    // INPUT.
    if (hv180) return FillValueList(box, kNetInputHv180, std::min(value, 2u));
    FillValueList(box, kNetInputHv680, std::min(value, 4u));
}

void TFmUtilityWinBase::SetSlotOutputFuncCmb(TComboBox* box, int cardType, unsigned value) {
    // Unlike the input side, the line input card has no branch here: it has no output function to
    // choose.
    if (cardType != kNetworkCard) return NoList(box);
    if (modelKind_ == 2) return FillValueList(box, kNetOutputHv180, std::min(value, 2u));
    FillValueList(box, kNetOutputHv680, std::min(value, 4u));
}

void TFmUtilityWinBase::SetVcaChannelCmb(TComboBox* box, unsigned value) {
    box->Items()->Clear();
    TStringList lines;
    if (modelKind_ == 2) {
        AddCmbValueLine(lines, "OFF", 0);
        for (int n = 1; n <= 8; ++n) AddCmbValueLine(lines, Format("MONO IN %d", n), n);
        // The lines follow screen order, not value order: SUB OUT 1 with 21 stands before MAIN 1
        // with 17. The values 10 and 12 have no line.
        const Row rest[] = {{"ST IN 1", 9},  {"ST IN 2", 11}, {"ExtIn 1", 13},       {"ExtIn 2", 14},
                            {"ExtIn 3", 15}, {"ExtIn 4", 16}, {"MONO 1", 18},        {"SUB OUT 1", 21},
                            {"MAIN 1", 17},  {"MONO 2", 20},  {"REV/SUB OUT 2", 22}, {"MAIN 2", 19}};
        for (const Row& r : rest) AddCmbValueLine(lines, r.text, r.value);
        value = std::min(value, 22u);
    } else {
        // A channel's value is its console channel plus one.
        AddCmbValueLine(lines, "OFF", 0);
        // Adding one keeps 0 free for OFF. FillSources stores the channel without it and uses 255
        // for OFF, so bytes cannot be passed between the two kinds of list.
        for (int n = 1; n <= 32; ++n) AddCmbValueLine(lines, Format("INPUT %d", n), OldCh::Input.At(n - 1) + 1);
        for (int n = 1; n <= 14; ++n) AddCmbValueLine(lines, Format("BUS %d", n), OldCh::Bus.At(n - 1) + 1);
        // The left and right mains share one line, stored under the left channel's number.
        AddCmbValueLine(lines, u"MAIN L\u30FBR", OldCh::MainL + 1);
        for (int n = 1; n <= 16; ++n) AddCmbValueLine(lines, Format("MATRIX %d", n), OldCh::Matrix.At(n - 1) + 1);
        value = std::min(value, 64u);
    }
    box->Items()->AddStrings(lines);
    box->SetEnabled(true);
    SelectCmbValue(box, value);
}

namespace {

// The custom-layer and DELAY sources: "OFF", the inputs, (the buses), the
// matrices, (ANN and AIR). The texts are the program's own, never the
// channel names the operator gave.
void FillSources(TComboBox* box, int value, bool customLayer) {
    box->Items()->Clear();
    TStringList lines;
    // OFF cannot be 0 here, because 0 is already INPUT 1.
    AddCmbValueLine(lines, "OFF", 255);
    for (int n = 1; n <= 32; ++n) AddCmbValueLine(lines, Format("INPUT %d", n), n - 1);
    // The DELAY list leaves out the buses, and further down ANN and AIR as well.
    if (customLayer)
        for (int n = 1; n <= 14; ++n) AddCmbValueLine(lines, Format("BUS %d", n), OldCh::Bus.At(n - 1));
    for (int n = 1; n <= 16; ++n) AddCmbValueLine(lines, Format("MATRIX %d", n), OldCh::Matrix.At(n - 1));
    if (customLayer) {
        AddCmbValueLine(lines, "ANN", 65);
        AddCmbValueLine(lines, "AIR", 66);
    }
    box->Items()->AddStrings(lines);
    // A value without a line in this list falls back to the first line, which is OFF, so the box
    // is never left blank.
    if (!SelectCmbValue(box, static_cast<DWORD>(value))) box->SetItemIndex(0);
}

}  // namespace

void TFmUtilityWinBase::SetCustomFaderCmb(TComboBox* box, int value) { FillSources(box, value, true); }

void TFmUtilityWinBase::SetDelayAssignCmb(TComboBox* box, int value) { FillSources(box, value, false); }

// --- OK --------------------------------------------------------------------------------------

bool TFmUtilityWinBase::ApplyAndTransfer() {
    // Bit 0 of the result says that a stored value changed. Saving comes first because the
    // transfer must send the new values.
    const bool changed = (SaveData() & 1) != 0;
    // Nothing changed and no earlier transfer is outstanding, so OK succeeds without contacting
    // the mixer.
    if (!changed && !transferPending_) return true;
    // Offline the changes stay in the data image.
    const APP_CONFIG_DATA* app = GetAppData();
    if (app->ConnectMode != CONNECT_MODE_ONLINE) return true;
    THvMixerComm* link = GetMixerComm();
    // The HV470 has a system data request of its own; the other models go through the general sync
    // with the older family's mask.
    const DWORD code = app->ModelKind == MODEL_KIND_HV470
                           ? link->ModeChgSystemData(SYNC_DIR_TO_MIXER)
                           : link->ModeChgSyncAll(SYNC_DIR_TO_MIXER, kOldSettingsKinds, 0, 0, 0);
    // The records already hold the new values: the next OK must transfer
    // them even when nothing more changes.
    transferPending_ = true;
    // The request itself failed. Returning here leaves transferPending_ set, so pressing OK again
    // repeats the transfer.
    if (code != 0) {
        ShowCommError(static_cast<int>(code));
        return false;
    }
    // A transfer cut short by a lost connection did not reach the mixer.
    if (host_ && host_->WaitModeChangeEnd() != 1) return false;
    // Reached when the host reports 1 for a completed transfer, or when there is no host to wait
    // on and the accepted request has to be enough.
    transferPending_ = false;
    return true;
}

// --- the frame ---------------------------------------------------------------------------------

void TFmUtilityWinBase::BuildFrame(int clientWidth, int clientHeight, int buttonInset) {
    // Kept for AddPage, which places its buttons with it.
    buttonInset_ = buttonInset;
    SetClientWidth(clientWidth);
    SetClientHeight(clientHeight);
    StyleDialog(*this, {.fontPixels = 13, .fromOwner = TPoint(250, 80)});
    PanelCategory = new TPanel(this);
    PanelCategory->Name = "PanelCategory";
    PanelCategory->SetParent(this);
    // The panel stops above the button bar: a client height of 600 gives a panel of 548, with OK
    // and Cancel below it from 560 to 590.
    PanelCategory->SetBounds(0, 0, kPanelWidth, clientHeight - kButtonBar);
    PanelCategory->SetBevelOuter(bvNone);
    PanelCategory->SetColor(kPanelColor);
    PanelCategory->SetCaption("");
    CtlPage = new TPageControl(this);
    CtlPage->Name = "CtlPage";
    CtlPage->SetParent(this);
    // Fills what the side panel leaves, with a margin of 4: in a client width of 800 it runs from
    // 174 to 796.
    CtlPage->SetBounds(kPanelWidth + 4, 4, clientWidth - kPanelWidth - 8, clientHeight - kButtonBar - 4);
    CtlPage->SetMultiLine(true);
    CtlPage->SetTabStop(false);
    CtlBtnOK = new TButton(this);
    CtlBtnOK->Name = "CtlBtnOK";
    CtlBtnOK->SetParent(this);
    CtlBtnOK->SetBounds(clientWidth - 240, clientHeight - 40, 105, 30);
    CtlBtnOK->SetCaption("OK");
    CtlBtnOK->SetDefault(true);
    CtlBtnCancel = new TButton(this);
    CtlBtnCancel->Name = "CtlBtnCancel";
    CtlBtnCancel->SetParent(this);
    CtlBtnCancel->SetBounds(clientWidth - 125, clientHeight - 40, 105, 30);
    CtlBtnCancel->SetCaption(LoadResStr(5001));
    CtlBtnCancel->SetCancel(true);
    // Cancel closes a modal window by itself. OK is given no modal result here, since
    // ApplyAndTransfer can fail and the window then has to stay open.
    CtlBtnCancel->SetModalResult(mrCancel);
}

TSettingsPage TFmUtilityWinBase::AddPage(const char* buttonName, const char* sheetName, const char* boxName,
                                         int range) {
    TSettingsPage page;
    // The number of pages so far is both this page's index and its button's place, so the calling
    // order sets the order on screen.
    const int index = static_cast<int>(pages_.size());
    page.Button = new TSpeedButton(this);
    page.Button->Name = buttonName;
    page.Button->SetParent(PanelCategory);
    // Buttons are 44 pixels apart and 38 high, leaving a gap of 6; the third one starts at 12 + 88
    // = 100.
    page.Button->SetBounds(buttonInset_, 12 + 44 * index, kPanelWidth - 2 * buttonInset_, 38);
    page.Button->SetFlat(true);
    // Sharing one group makes the buttons exclusive: pressing one releases the others.
    page.Button->SetGroupIndex(1);
    page.Sheet = new TTabSheet(this);
    page.Sheet->Name = sheetName;
    page.Sheet->SetPageControl(CtlPage);
    page.Sheet->SetTabVisible(false);
    page.Box = new TScrollBox(this);
    page.Box->Name = boxName;
    page.Box->SetParent(page.Sheet);
    page.Box->SetAlign(alClient);
    page.Box->SetColor(clWhite);
    page.Box->SetBorderStyle(bsNone);
    page.Box->VertScrollBar()->Tracking = true;
    page.Box->HorzScrollBar()->SetVisible(false);
    // A positive range fixes the scroll length, and automatic scrolling is turned off so that it
    // does not recalculate it. With 0 the box works out its own range.
    if (range > 0) {
        page.Box->SetAutoScroll(false);
        page.Box->VertScrollBar()->SetRange(range);
    }
    pages_.push_back(page);
    return page;
}

void TFmUtilityWinBase::ShowPage(int index, TScrollBox* box) {
    CtlPage->SetActivePageIndex(index);
    // The page is made active first, because a control on a hidden page cannot take the focus.
    // ScrollActiveBox relies on this focus to find the box.
    SetActiveControl(box);
}

bool TFmUtilityWinBase::ScrollActiveBox(int delta, std::initializer_list<TScrollBox*> boxes) {
    TWinControl* active = ActiveControl();
    for (TScrollBox* box : boxes) {
        if (box != active) continue;
        // A positive delta scrolls up: from position 200, a delta of 120 leads to 80.
        box->VertScrollBar()->SetPosition(box->VertScrollBar()->Position() - delta);
        return true;
    }
    // No listed box has the focus itself, which is also the case while a combo or edit inside one
    // has it; the caller can then let the event pass.
    return false;
}

void TFmUtilityWinBase::FinishPages() {
    // Needs at least one page, as front() on an empty vector is undefined.
    pages_.front().Button->SetDown(true);
    for (int i = 0; i < CtlPage->PageCount(); ++i) {
        CtlPage->Pages(i)->SetTabVisible(false);
        CtlPage->Pages(i)->SetVisible(true);
    }
    ShowPage(0, pages_.front().Box);
}

void TFmUtilityWinBase::SetComboLines(TComboBox* box, const std::vector<UnicodeString>& lines) {
    box->Items()->Clear();
    TStringList list;
    // These lines are plain texts with no value attached, unlike those made by AddCmbValueLine.
    for (const UnicodeString& s : lines) list.Add(s);
    box->Items()->AddStrings(list);
}

void TFmUtilityWinBase::FitComboToItems(TComboBox* box) {
    const int width = box->WidthForItems();
    // Widens to the left so that the right edge stays in line: a box at 400, 200 wide, that needs
    // 260 moves to 340 and still ends at 600. It is never made narrower.
    if (width > box->Width()) box->SetBounds(box->Left() + box->Width() - width, box->Top(), width, box->Height());
}

std::string NumberedName(const char* stem, int n, const char* tail) {
    // Builds component names for numbered controls: the stem "Slot", 2 and the tail "Cmb" give
    // "Slot2Cmb".
    return std::string(stem) + std::to_string(n) + tail;
}

// Stops the window from painting while many boxes are refilled. It must be followed by
// EndCmbUpdate, or the window stays frozen; the setting is a flag, not a count, so pairs do not
// nest.
void TFmUtilityWinBase::BeginCmbUpdate() { SendMessage(Handle(), WM_SETREDRAW, 0, 0); }

void TFmUtilityWinBase::EndCmbUpdate() {
    SendMessage(Handle(), WM_SETREDRAW, 1, 0);
    // Turning drawing on again does not repaint what changed meanwhile, so the window is
    // invalidated.
    Invalidate();
}

// --- the parts of a page -------------------------------------------------------------------------

TLabel* TFmUtilityWinBase::AddTitle(TScrollBox* box, const char* name, int& y) {
    // The form owns the label and the scroll box is its parent, so it is freed with the form and
    // FindComponent can find it by name.
    auto* l = new TLabel(this);
    l->Name = name;
    l->SetParent(box);
    l->SetAutoSize(false);
    l->SetBounds(20, y, 700, 22);
    // A negative height sets the character size in pixels, without the leading.
    l->Font()->SetHeight(-15);
    l->Font()->SetStyle(TFontStyles() << fsBold);
    // Moves the caller's y on to the next free place; the AddRow functions take y by value and
    // leave that to the caller.
    y += 40;
    return l;
}

TLabel* TFmUtilityWinBase::AddHeading(TScrollBox* box, const char* name, int& y) {
    auto* l = new TLabel(this);
    l->Name = name;
    l->SetParent(box);
    l->SetAutoSize(false);
    l->SetBounds(10, y, 700, 24);
    l->SetColor(kHeadingColor);
    // A transparent label would not paint its background, and the bar would be missing.
    l->SetTransparent(false);
    l->SetLayout(tlCenter);
    l->Font()->SetStyle(TFontStyles() << fsBold);
    y += 34;
    return l;
}

TLabel* TFmUtilityWinBase::AddRowLabel(TScrollBox* box, const char* name, int y, int left, int width) {
    auto* l = new TLabel(this);
    l->Name = name;
    l->SetParent(box);
    l->SetAutoSize(false);
    // The 3 pixel offset centres the 18 pixel label beside a 24 pixel combo on the same y.
    l->SetBounds(left, y + 3, width, 18);
    return l;
}

TComboBox* TFmUtilityWinBase::AddRowCombo(TScrollBox* box, const char* name, int y, int left, int width) {
    auto* c = new TComboBox(this);
    c->Name = name;
    c->SetParent(box);
    // Allows listed lines only, so the reading functions need nothing but the index.
    c->SetStyle(csDropDownList);
    c->SetBounds(left, y, width, 24);
    c->SetDropDownCount(16);
    c->SetTabStop(true);
    return c;
}

TCheckBox* TFmUtilityWinBase::AddRowCheck(TScrollBox* box, const char* name, int y, int left, int width) {
    auto* c = new TCheckBox(this);
    c->Name = name;
    c->SetParent(box);
    c->SetBounds(left, y + 2, width, 20);
    c->SetTabStop(true);
    return c;
}

TEdit* TFmUtilityWinBase::AddRowEdit(TScrollBox* box, const char* name, int y, int maxLength, int left, int width) {
    auto* e = new TEdit(this);
    e->Name = name;
    e->SetParent(box);
    e->SetBounds(left, y, width, 24);
    // This limit counts characters, while GetEditName counts bytes, so double-byte text within the
    // limit can still be shortened when stored.
    e->SetMaxLength(maxLength);
    e->SetImeMode(imDisable);
    e->SetTabStop(true);
    return e;
}

TStaticText* TFmUtilityWinBase::AddRowText(TScrollBox* box, const char* name, int y, int left, int width) {
    auto* t = new TStaticText(this);
    t->Name = name;
    t->SetParent(box);
    t->SetAutoSize(false);
    t->SetBounds(left, y + 2, width, 20);
    t->SetBorderStyle(sbsSingle);
    return t;
}

TComboBox* TFmUtilityWinBase::AddComboRow(TScrollBox* box, const char* labelName, const char* comboName, int& y,
                                          TLabel** label) {
    TLabel* l = AddRowLabel(box, labelName, y);
    // The label is handed out for callers that want to set it directly; null means it is not
    // wanted.
    if (label) *label = l;
    TComboBox* c = AddRowCombo(box, comboName, y);
    y += kRowHeight;
    return c;
}

TControl* TFmUtilityWinBase::FindComponent(const char* name) const {
    const UnicodeString wanted(name);
    // Takes the first component with this name. One that is not a control gives null, the same as
    // a name that is not found, so callers must test the result.
    for (int i = 0; i < ComponentCount(); ++i)
        if (Components(i)->Name == wanted) return dynamic_cast<TControl*>(Components(i));
    return nullptr;
}
