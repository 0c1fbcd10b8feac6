/*
 * Holds what the single-channel pages share: glyph and image preparation, patch texts, name
 * tables, and two base classes for the header and the channel shown. BuildHeader creates the spin,
 * labels, switch and name edit, and has to run before WireSpin or a lock change, which use the
 * spin unchecked. A double click on the name label opens the edit; Enter or loss of focus passes
 * the text to NameCommitted, while Escape drops it. CommitName then updates the table and label
 * before raising the event. The channel base adds record access by console channel, returning
 * zeroed data where a channel has no DSP record.
 */
#include "Singleview.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Chnumber.h"
#include "Chtopology.h"
#include "Compositeparts.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Knobedit.h"

namespace {

// The faces the single views' texts are drawn in: a face's first text loads
// it, and each character's first drawing renders its glyph.
struct TTextFace {
    const char* name;
    int pixels;
    bool bold;
};
constexpr TTextFace kSingleViewFaces[] = {
    {"Tahoma", 8, true},  {"Tahoma", 11, false}, {"Tahoma", 11, true}, {"Tahoma", 12, false}, {"Tahoma", 13, false},
    {"Tahoma", 13, true}, {"Tahoma", 15, false}, {"Tahoma", 15, true}, {"Tahoma", 21, false}, {"Arial", 11, true},
};

// Draws the printable characters in a face once, on a bitmap of its own.
void PrepareFace(const TTextFace& face) {
    std::string printable;
    for (char c = ' '; c <= '~'; ++c) printable += c;
    // One em of width per character is reserved: 95 printable characters at 8 pixels make a bitmap
    // of 760 by 16. The bitmap is thrown away; the rendered glyphs are what the call is for.
    TBitmap scratch(face.pixels * static_cast<int>(printable.size()), 2 * face.pixels);
    TCanvas* c = scratch.Canvas();
    c->Font()->SetName(face.name);
    // A negative height sets the character height without internal leading, so the value is the
    // face's pixel size and not the line height.
    c->Font()->SetHeight(-face.pixels);
    c->Font()->SetStyle(face.bold ? TFontStyles{fsBold} : TFontStyles{});
    c->Brush()->SetStyle(bsClear);
    c->TextOut(0, 0, UnicodeString(printable.c_str()));
}

}  // namespace

// Returns the work as separate steps, one per knob image and one per face, so the caller can
// spread it out instead of blocking once for all. Each step captures its image or face by value
// and stays valid after the loops end.
std::vector<std::function<void()>> SingleViewPreparingSteps() {
    std::vector<std::function<void()>> steps;
    for (TKnobImage image : kKnobImages) steps.push_back([image] { PrepareKnobImage(image); });
    for (const TTextFace& face : kSingleViewFaces) steps.push_back([face] { PrepareFace(face); });
    return steps;
}

AnsiString InPatchText(int p) {
    AnsiString s;
    // Patch numbers 9-16 form L/R pairs, odd being L: 9 gives (9 - 7) / 2 = 1 and "IN1(L)", 10
    // gives 3 / 2 = 1 and "IN1(R)", 16 gives "IN4(R)". Numbers outside 1-50, 0 included, end as
    // "---".
    if (p >= 1 && p <= 8) s.sprintf("IN%d:AD(MONO)", p);
    else if (p >= 9 && p <= 16) s.sprintf("IN%d(%s):AD(ST)", (p - 7) / 2, (p - 8) % 2 ? "L" : "R");
    else if (p == 17 || p == 18) s.sprintf("IN(%s):USB", p == 17 ? "L" : "R");
    else if (p >= 19 && p <= 50) s.sprintf("IN%d:VOK", p - 18);
    else s = "---";
    return s;
}

namespace {

// Expects 1-12 or 17-50. The last branch takes whatever is left, so 13-16 would give negative
// numbers; OutPatchText skips them before calling.
AnsiString OutputText(int c) {
    AnsiString s;
    if (c >= 1 && c <= 8) s.sprintf("OUT%d:AD(MONO)", c);
    else if (c >= 9 && c <= 12) s.sprintf("OUT%d(%s):AD(ST)", (c - 7) / 2, c % 2 ? "L" : "R");
    else if (c == 17 || c == 18) s.sprintf("OUT(%s):USB", c == 17 ? "L" : "R");
    else s.sprintf("OUT%d:VOK", c - 18);
    return s;
}

}  // namespace

// Names the first output fed by ch and appends "..." as soon as a second one turns up. With ch in
// entries 3 and 17 the result is "OUT3:AD(MONO)...". Table index c - 1 belongs to output c.
AnsiString OutPatchText(const std::uint8_t (&outputPatch)[50], int ch) {
    AnsiString text;
    bool found = false;
    for (int c = 1; c <= 50; ++c) {
        if (c >= 13 && c <= 16) continue;
        if (outputPatch[c - 1] != ch) continue;
        if (found) return text + "...";
        text = OutputText(c);
        found = true;
    }
    return found ? text : AnsiString("---");
}

// Null for a channel out of range or one whose DspCh is not valid. The pointer leads into cur and
// lasts no longer than cur does.
const GST_CMN_DSPCTL_DSP_INFO_HV470* DspRecordOf(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int ch) {
    if (ch < 0 || ch >= kHv470ConsoleChCount) return nullptr;
    int dsp = cur.ChStatus[ch].DspCh;
    return IsValidDspCh(dsp) ? &cur.DspInfo[dsp] : nullptr;
}

bool IsStereoConsoleCh(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int ch) {
    if (ch < 0 || ch >= kHv470ConsoleChCount) return false;
    return IsStereoChHv470(cur.ChStatus[ch].DspCh, &cur) != 0;
}

// Bit i stands for the console channel targets[i]. For a stereo channel a set bit of a stereo
// target is carried to its partner: an even channel copies even bits up, an odd one copies odd
// bits down. With stereo targets, channel 4 turns 0x0004 into 0x000C, and channel 5 turns 0x0008
// into 0x000C. Bits are added, never cleared.
std::uint16_t MergePairBits(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int ch, std::uint16_t bits, const int* targets,
                            int count) {
    if (!IsStereoConsoleCh(cur, ch)) return bits;
    std::uint16_t merged = bits;
    for (int i = 0; i < count; ++i) {
        // Tests the incoming bits and not merged, so a bit added in an earlier round cannot cause
        // another one.
        if (!(bits >> i & 1) || !IsStereoConsoleCh(cur, targets[i])) continue;
        if (ch % 2 == 0 && i % 2 == 0 && i + 1 < 16) merged |= static_cast<std::uint16_t>(1u << (i + 1));
        else if (ch % 2 == 1 && i % 2 == 1) merged |= static_cast<std::uint16_t>(1u << (i - 1));
    }
    return merged;
}

AnsiString NameOf(const TNameTable& table, int i) {
    if (i < 0 || i >= table.Count) return AnsiString();
    const char* entry = table.Entry(i);
    // The length is bounded by the row size, so a row without a terminator is not read beyond its
    // end.
    return AnsiString(entry, static_cast<int>(strnlen(entry, table.Size)));
}

// Clears the row, then copies at most shown bytes and never the last byte, which stays the
// terminator. A shown of 5 with a 32-byte row keeps five bytes. The text must be terminated and
// must not lie in the same row, as the row is wiped first. An index out of range is ignored.
void StoreName(const TNameTable& table, int i, const char* text, std::size_t shown) {
    if (i < 0 || i >= table.Count) return;
    char* entry = table.Entry(i);
    std::memset(entry, 0, table.Size);
    std::memcpy(entry, text, std::min({shown, table.Size - 1, std::strlen(text)}));
}

void LoadNames(const TNameTable& table, int first, int count, const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int firstCh,
               std::size_t shown) {
    for (int i = 0; i < count; ++i) {
        const int ch = firstCh + i;
        // A channel out of range leaves its row as it was; rows outside the table are refused by
        // StoreName.
        if (ch < 0 || ch >= kHv470ConsoleChCount) continue;
        const char* field = cur.ChEditName[ch];
        // One byte longer than the field and zeroed, because a name filling the whole field has no
        // terminator and StoreName needs one.
        char text[sizeof cur.ChEditName[0] + 1] = {};
        std::memcpy(text, field, sizeof cur.ChEditName[0]);
        StoreName(table, first + i, text, shown);
    }
}

// --- TSingleViewBase -------------------------------------------------------------------------

TSingleViewBase::TSingleViewBase(TComponent* owner, const char* traceName)
    : THvCustomControl(owner), traceName_(traceName) {
    SetBounds(Left(), Top(), kSingleViewWidth, kSingleViewHeight);
    TControl::SetColor(clBlack);
}

TSingleViewBase::~TSingleViewBase() {
    // The edit may hold the focus; its loss while the view goes commits nothing.
    chNameEditing_ = false;
    // The spin may stand on another view's page while this one goes.
    if (ChSpin) {
        // The handlers set in WireSpin capture this, so a spin event after this point would call
        // into a destroyed view.
        ChSpin->OnChange = nullptr;
        ChSpin->OnEditExit = nullptr;
        ChSpin->OnKeyDown = nullptr;
    }
}

// The handlers are attached after range and position are set, so on the first wiring these
// settings do not reach SpinPosChange as a user's choice.
void TSingleViewBase::WireSpin(int min, int max, int position) {
    ChSpin->SetMin(static_cast<short>(min));
    ChSpin->SetMax(static_cast<short>(max));
    ChSpin->SetPosition(static_cast<short>(position));
    ChSpin->OnChange = [this](IHvBase* s, int pos) { SpinPosChange(s, pos); };
    ChSpin->OnEditExit = [this](IHvBase* s) { OnEditChNumChange(s); };
    ChSpin->OnKeyDown = [this](IHvBase* s, WORD& key, TShiftState shift) { OnChNumEditKeyDown(s, key, shift); };
}

void TSingleViewBase::OnChNumEditKeyDown(IHvBase* Sender, WORD& Key, TShiftState) {
    // Enter takes the same path as leaving the edit. Leaving it afterwards can call
    // OnEditChNumChange again, so an override has to tolerate a number it has already taken.
    if (Key == VK_RETURN) OnEditChNumChange(Sender);
}

void TSingleViewBase::BuildHeader() {
    ChSpin = new TSpinControl(this);
    ChSpin->SetLeft(108);
    ChSpin->SetTop(7);
    ChSpin->SetVisible(false);
    ChSpin->SetParent(this);

    ChNameLabel = new TLabel(this);
    ChNameLabel->SetAutoSize(false);
    ChNameLabel->SetBounds(199, 7, 146, 24);
    ChNameLabel->SetAlignment(taLeftJustify);
    ChNameLabel->SetLayout(tlCenter);
    ChNameLabel->Font()->SetName("Tahoma");
    ChNameLabel->Font()->SetSize(10);
    ChNameLabel->Font()->SetStyle(TFontStyles{fsBold});
    ChNameLabel->Font()->SetColor(kNameColor);
    ChNameLabel->Font()->SetCharset(ANSI_CHARSET);
    ChNameLabel->SetParentColor(false);
    ChNameLabel->SetColor(clBlack);
    // Drawn opaque on black, so a shorter name covers what was left of a longer one.
    ChNameLabel->SetTransparent(false);
    // Keeps an "&" in a channel name visible instead of turning it into an underline.
    ChNameLabel->SetShowAccelChar(false);
    ChNameLabel->OnDblClick = [this](TObject* s) { LabelDblClick(s); };
    ChNameLabel->SetParent(this);

    OptSwitch = new TSwPanel(this);
    OptSwitch->SetBounds(349, 9, 40, 20);
    OptSwitch->Font()->SetColor(clSilver);
    OptSwitch->SetTrueStr("OPT>>");
    OptSwitch->SetFalseStr("<<OPT");
    OptSwitch->SetBtnState(false);
    OptSwitch->SetColor(kOptColor);
    OptSwitch->OnChange = [this](TObject* s, bool state) { BtnOptChange(s, state); };
    OptSwitch->SetParent(this);

    ChNameEdit = new TEdit(this);
    ChNameEdit->SetBounds(199, 9, 146, 24);
    ChNameEdit->SetMaxLength(17);
    ChNameEdit->SetImeMode(imOpen);
    ChNameEdit->SetVisible(false);
    ChNameEdit->SetAlignment(taLeftJustify);
    ChNameEdit->OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { OnChNameEditKeyDown(s, key, shift); };
    ChNameEdit->OnExit = [this](TObject* s) { OnChNameEditExit(s); };
    ChNameEdit->OnKeyPress = [this](TObject* s, char16_t& key) { OnEditKeyPress(s, key); };
    ChNameEdit->OnEnter = [this](TObject* s) { OnEditEnter(s); };
    ChNameEdit->SetParent(this);
}

TLabel* TSingleViewBase::NewKindLabel(const UnicodeString& text) {
    auto* label = new TLabel(this);
    label->SetAutoSize(false);
    label->SetBounds(2, 7, 102, 24);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->Font()->SetName("Tahoma");
    label->Font()->SetSize(10);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->Font()->SetColor(clSilver);
    label->SetParentColor(false);
    label->SetColor(clBlack);
    label->SetTransparent(false);
    label->SetCaption(text);
    label->SetParent(this);
    return label;
}

TLabel* TSingleViewBase::NewPatchLabel(int top) {
    auto* label = new TLabel(this);
    label->SetAutoSize(false);
    label->SetBounds(440, top, 85, 12);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->Font()->SetName("Tahoma");
    label->Font()->SetSize(6);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->Font()->SetColor(kNameColor);
    label->SetParentColor(false);
    label->SetColor(clBlack);
    label->SetTransparent(false);
    label->SetParent(this);
    return label;
}

void TSingleViewBase::CreateWnd() {
    THvCustomControl::CreateWnd();
    bevelOuter_ = bvRaised;
}

void TSingleViewBase::Paint() {
    FuncTracer trace(traceName_);
    THvCustomControl::Paint();
}

void TSingleViewBase::SetEnabledActCh(bool v) {
    if (v == enabledActCh_) return;
    enabledActCh_ = v;
    // The sense is inverted: enabled means lock 0. The spin is touched only on a change, so the
    // first change must come after BuildHeader.
    ChSpin->SetLocked(v ? 0 : 1);
}

void TSingleViewBase::SetLocked(int locked) {
    THvCustomControl::SetLocked(locked);
    SetEnabledActCh(locked == 0);
}

// --- Name edit ------------------------------------------------------------------------------------

void TSingleViewBase::LabelDblClick(TObject*) {
    if (GetLocked() || chNameEditing_ || NameEditRefused()) return;
    // Raised before the edit opens, since OnChNameEditExit ignores an exit while the flag is down.
    chNameEditing_ = true;
    OpenValueEdit(ChNameEdit, ChNameLabel->Caption());
}

void TSingleViewBase::OnEditEnter(TObject*) { CloseInputMethod(this); }

void TSingleViewBase::OnEditKeyPress(TObject*, char16_t& Key) { SwallowEnter(Key); }

void TSingleViewBase::OnChNameEditKeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key == VK_RETURN) OnChNameEditExit(ChNameEdit);
    else if (Key == VK_ESCAPE) CloseNameEdit();
}

// Commits once per edit. Hiding a focused edit can raise the exit event again, and with the flag
// already cleared that second call returns at the top.
void TSingleViewBase::OnChNameEditExit(TObject*) {
    if (!chNameEditing_) return;
    chNameEditing_ = false;
    ChNameEdit->SetVisible(false);
    // Keeps the first eight characters, SubString counting from 1: "ABCDEFGHIJ" is committed as
    // "ABCDEFGH".
    NameCommitted(AnsiString(ChNameEdit->Text().SubString(1, 8)));
}

void TSingleViewBase::CloseNameEdit() {
    // Cleared before hiding, so the exit event that hiding may raise commits nothing.
    chNameEditing_ = false;
    ChNameEdit->SetVisible(false);
}

// When the name shown changes during an edit, the edit is reloaded with the new name and the typed
// text is lost. With an unchanged caption the typing stays, so ordinary refreshes don't disturb
// it.
void TSingleViewBase::FollowNameInEdit(const UnicodeString& before) {
    if (chNameEditing_ && ChNameLabel->Caption() != before) OpenValueEdit(ChNameEdit, ChNameLabel->Caption());
}

void TSingleViewBase::RaiseNameChange(const AnsiString& name) {
    if (OnChNameChange) OnChNameChange(this, name);
}

// The table and label hold the new name before the event, so a handler that reads them sees it.
// StoreName cuts the 32 down to the row size less one.
void TSingleViewBase::CommitName(const TNameTable& table, int i, const AnsiString& name) {
    StoreName(table, i, name.c_str(), 32);
    ChNameLabel->SetCaption(UnicodeString(name));
    Invalidate(ChNameLabel);
    auto alive = AliveToken();
    RaiseNameChange(name);
    // The handler may destroy the view; the token shows that, and without this check the next
    // lines would use freed memory.
    if (alive.expired()) return;
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TSingleViewBase::BtnOptChange(TObject*, bool BtnState) {
    if (OnOptSwitchChange) OnOptSwitchChange(this, BtnState);
}

// --- Background ----------------------------------------------------------------------------------

void TSingleViewBase::FillBackRect(const TRect& r, TColor colour) {
    // Draws into the view's buffer and invalidates nothing; without a buffer there is nothing to
    // fill.
    TBitmap* image = GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(colour);
    c->FillRect(r);
}

void TSingleViewBase::DrawPatchCaptions() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Font()->SetName("Tahoma");
    c->Font()->SetSize(8);
    c->Font()->SetStyle(TFontStyles{fsBold});
    c->Font()->SetCharset(ANSI_CHARSET);
    c->Font()->SetColor(clSilver);
    // The solid brush fills behind the letters, so drawing the captions again leaves no traces of
    // the earlier ones.
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(kHeaderColor);
    c->TextOut(410, 0, "I/O PATCH");
    c->TextOut(410, 12, "IN");
    c->TextOut(410, 24, "OUT");
}

// --- TChannelViewBase -------------------------------------------------------------------------

int OutputGainType(int p) {
    if (p >= 1 && p <= 8) return 9;
    if (p >= 9 && p <= 16) return 10;
    if (p >= 17 && p <= 50) return 11;
    return 4;
}

TChannelViewBase::TChannelViewBase(TComponent* owner, const char* traceName, int ch, bool insEnable)
    : TSingleViewBase(owner, traceName), chNum_(ch), insEnable_(insEnable) {
    SetCH(ch);
}

TChannelViewBase::~TChannelViewBase() = default;

void TChannelViewBase::SetChNum(int ch) {
    if (ch == chNum_) return;
    // Edits end before the number changes, so whatever they commit still belongs to the old
    // channel. SetCH then keeps the base class's number equal to chNum_.
    ExitEdit();
    chNum_ = ch;
    SetCH(ch);
}

void TChannelViewBase::SetInsEnable(bool v) {
    if (v == insEnable_) return;
    insEnable_ = v;
    // GainPanel must exist by the first call that changes the value; the constructor sets the
    // field alone.
    GainPanel->SetInsEnable(v);
}

// Returns a copy, so callers can feed panels without a null check: with no data or no valid record
// it is all zeros and dsp is -1. Otherwise dsp is the index the copy came from.
GST_CMN_DSPCTL_DSP_INFO_HV470 TChannelViewBase::Record(int& dsp) const {
    GST_CMN_DSPCTL_DSP_INFO_HV470 d;
    dsp = -1;
    if (const GST_CMN_DSPCTL_DSP_INFO_HV470* r = CurData ? DspRecordOf(*CurData, chNum_) : nullptr) {
        d = *r;
        dsp = CurData->ChStatus[chNum_].DspCh;
    } else {
        std::memset(&d, 0, sizeof d);
    }
    return d;
}

int TChannelViewBase::StorePatch() const {
    if (chNum_ < 0 || chNum_ >= kHv470ConsoleChCount) return 0;
    // Read from the global current data and not from CurData, so it works before a load. The 0 for
    // a channel out of range is shown by InPatchText as "---".
    return GetCurDataHv470()->PatchUnit.InputPatch[chNum_];
}

// CurData must be set when chNum_ is in range, as it is read unchecked; a channel out of range
// passes zeroed I/O data.
void TChannelViewBase::FeedGainPanel(int type, const GST_CMN_DSPCTL_DSP_INFO_HV470& d) {
    GST_CMN_IOCTL_IO_INFO io{};
    if (chNum_ >= 0 && chNum_ < kHv470ConsoleChCount) io = CurData->IoInfo[chNum_];
    GainPanel->SetChData(chNum_, type, io, d.GaGain, d.Phase, 0, d.Eq.Peq);
}

// Returns whether the visibility changed, so the caller can skip follow-up work. The compare image
// is created before the view shows and deleted before it hides, so it exists only around visible
// use.
bool TChannelViewBase::SwitchVisible(bool v) {
    if (v == Visible()) return false;
    if (v) CreateCmpImg();
    else DeleteCmpImg();
    TControl::SetVisible(v);
    return true;
}

void TChannelViewBase::ChannelChosen() {
    Invalidate(ChSpin);
    Invalidate(ChNameLabel);
    Invalidate(InPatchLabel);
    Invalidate(OutPatchLabel);
    // Comes last: no member is touched after the handler, which may load another channel into this
    // view.
    if (OnChNumChange) OnChNumChange(this, chNum_);
}
