/*
 * Shows and edits the graphic equaliser of one matrix channel: 31 frequency bands and an output
 * level. Channel data enters through SetGeqChData or SetGeqChDataHV470, which pass the levels to
 * LoadChannel; the user's changes leave through the On... callbacks, and the window itself does
 * not write to the mixer data. The gain and frequency fields and the painted frame follow the
 * current band, band_, so code that moves it must refresh both the texts and the painting. Names
 * and bitmaps are shared between windows, while the channel, the band and the faders belong to one
 * window.
 */
#include "Geqwin.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "Bitmaps.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Colorfocusbtn.h"
#include "Consolecolor.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Fader.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Levelparse.h"
#include "Leveltable.h"
#include "Mixerdata.h"
#include "Paintmsg.h"
#include "Spincontrol.h"
#include "Switchbtnbig.h"
#include "Swpanel.h"

namespace {

constexpr TColor kField = kConsoleColor;
constexpr TColor kValue = kConsoleOrange;
constexpr TColor kButton = kSlateColor;
constexpr TColor kGrid = 0xC3C3C3;
constexpr TColor kFrame = 0xCC483F;
constexpr TColor kDataBar = kConsoleAmber;
constexpr int kFaderTop = 42;
constexpr int kFaderWidth = 28;
constexpr int kFaderHeight = 183;
constexpr int kFlat = 30;  // 0.0 dB
constexpr int kNameLength = 5;
constexpr int STR_TITLE = 4100;
constexpr int STR_CLEAR_CONFIRM = 7160;

// The index is the band number, with OUTPUT as the last band. FreqEditExit compares typed text
// with these strings exactly, so a changed spelling also changes what a user has to type.
const char* const kFreqTexts[TFmGeqWin::kBands] = {"20",  "25",   "31.5",  "40",   "50",    "63",   "80",    "100",
                                                   "125", "160",  "200",   "250",  "315",   "400",  "500",   "630",
                                                   "800", "1k",   "1.25k", "1.6k", "2k",    "2.5k", "3.15k", "4k",
                                                   "5k",  "6.3k", "8k",    "10k",  "12.5k", "16k",  "20k",   "OUTPUT"};
const int kFreqLabelX[TFmGeqWin::kBands] = {71,  106, 141, 176, 211, 246,  281,  316,  351,  386, 421,
                                            456, 491, 526, 561, 596, 631,  666,  696,  736,  771, 806,
                                            836, 876, 911, 946, 981, 1016, 1046, 1086, 1121, 1162};
const char* const kScaleTexts[8] = {"dB", "+15", "+10", "+5", "0", "-5", "-10", "-15"};
// From +15 down the labels lie 23 pixels apart for 5 dB. FormPaint draws its lines at the same
// pitch, 8 pixels below the label tops (55 and 63, 78 and 86), so the two sets must be moved
// together.
const int kScaleY[8] = {42, 55, 78, 101, 124, 147, 170, 193};

// Shared by every window for the life of the program: the two bitmaps, and
// the matrix names last set (before any, "CHANNEL 1" to "CHANNEL 16").
TBitmap* g_knob = nullptr;
TBitmap* g_scale = nullptr;
char g_names[16][32];
bool g_namesReady = false;

// Later windows find the guards set and load nothing, so names loaded or typed in one window are
// not reset when another is made.
void LoadShared() {
    if (!g_knob) {
        g_knob = new TBitmap();
        g_knob->LoadFromResourceName(HInstance, "Geq_Knob");
        g_scale = new TBitmap();
        g_scale->LoadFromResourceName(HInstance, "Geq_Scale");
    }
    if (!g_namesReady) TFmGeqWin::ResetChNames();
}

// A name of the data (at most `size` bytes, not always terminated) cut to
// five characters.
void StoreName(int index, const char* name, size_t size) {
    const size_t n = std::min<size_t>(strnlen(name, size), kNameLength);
    // Clearing the whole entry supplies the terminator: at most 5 of its 32 bytes are then filled,
    // which lets NameText use strlen.
    std::memset(g_names[index], 0, sizeof g_names[index]);
    std::memcpy(g_names[index], name, n);
}

// "<name>:<open writing scopes>" to the debugger output; the count changes
// on other threads, so it is read as they write it.
void DragTrace(const char* name) {
    const INT suspended = std::atomic_ref<INT>(GetAppData4()->SuspendCount).load();
    char line[128];
    std::snprintf(line, sizeof line, "%s:%d", name, suspended);
    OutputDebugString(line);
}

UnicodeString NameText(int index) { return Cp932ToUnicode(g_names[index], std::strlen(g_names[index])); }

TLabel* MakeLabel(TFmGeqWin* form, const TRect& r, const char* text, int pixels, TAlignment align, TColor colour,
                  bool bold = false) {
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetAutoSize(false);
    l->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    l->SetCaption(UnicodeString(text));
    l->Font()->SetName("Tahoma");
    // The sign of the size chooses its unit: 13 gives a font height of 13 pixels, while -10, as
    // MakeScaleLabel passes it, gives a size of 10 points.
    if (pixels > 0) l->Font()->SetHeight(-pixels);
    else l->Font()->SetSize(-pixels);
    l->Font()->SetColor(colour);
    if (bold) l->Font()->SetStyle(TFontStyles() << fsBold);
    l->SetAlignment(align);
    l->SetLayout(tlCenter);
    l->SetTransparent(false);
    return l;
}

// A scale or frequency label: sized to its text at (x, y), in points.
TLabel* MakeScaleLabel(TFmGeqWin* form, int x, int y, const char* text, int points, TAlignment align) {
    TLabel* l = MakeLabel(form, Bounds(x, y, 10, 10), text, -points, align, clSilver);
    l->SetColor(kField);
    l->SetAutoSize(true);
    // Auto-sizing can move the left edge of a right-aligned label away from the 10 by 10 starting
    // box, so the position is set again afterwards.
    l->SetLeft(x);
    l->SetTop(y);
    return l;
}

TEdit* MakeValueEdit(TFmGeqWin* form, const char* name, const TRect& r, const char* text) {
    auto* e = new TEdit(form);
    e->Name = name;
    e->SetParent(form);
    e->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    e->SetBorderStyle(bsNone);
    e->SetAlignment(taCenter);
    e->SetColor(clBlack);
    e->Font()->SetName("Tahoma");
    e->Font()->SetHeight(-12);
    e->Font()->SetStyle(TFontStyles() << fsBold);
    e->Font()->SetColor(kValue);
    e->SetMaxLength(5);
    e->SetText(UnicodeString(text));
    return e;
}

}  // namespace

void TFmGeqWin::ResetChNames() {
    // The default names are written directly because StoreName would cut "CHANNEL 1" to "CHANN".
    for (int i = 0; i < 16; ++i) std::snprintf(g_names[i], sizeof g_names[i], "CHANNEL %d", i + 1);
    g_namesReady = true;
}

const char* TFmGeqWin::BandFreqText(int band) { return band >= 0 && band < kBands ? kFreqTexts[band] : ""; }

// The bands stand 35 pixels apart: band 0 at 60, band 30 at 60 + 35 * 30 = 1110. OUTPUT would
// follow at 1145 but is set apart at 1165. The faders and the selection frame both take their
// place from here.
int TFmGeqWin::BandLeft(int band) { return band == kBands - 1 ? 1165 : 60 + 35 * band; }

TFmGeqWin::TFmGeqWin(TComponent* owner) : TForm(owner) {
    // This has to come first: the faders below take the shared bitmaps and the channel label reads
    // a shared name.
    LoadShared();
    Name = "FmGeqWin";
    SetBorderStyle(bsSingle);
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
    SetClientWidth(1256);
    SetClientHeight(287);
    DoubleBuffered = true;
    StyleDialog(*this, {.fontPixels = 11, .face = clBlack, .fromOwner = TPoint(40, 120)});
    OnPaint = [this](TObject* s) { FormPaint(s); };

    const APP_CONFIG_DATA* cfg = GetAppData();
    UnicodeString title = LoadResStr(STR_TITLE);
    // The project name may fill its field without a terminator, so its length is bounded by the
    // field size.
    const size_t projectLength = strnlen(cfg->ProjectName, sizeof cfg->ProjectName);
    if (projectLength) title += u" - " + Cp932ToUnicode(cfg->ProjectName, projectLength);
    SetCaption(title);

    m_pLabel = MakeLabel(this, Bounds(24, 8, 100, 24), "MATRIX Ch", 13, taCenter, kValue, true);
    m_pLabel->SetColor(clBlack);
    m_pChLabel = MakeLabel(this, Bounds(220, 8, 95, 24), "", 13, taCenter, kValue, true);
    m_pChLabel->SetColor(clBlack);
    // Without this an ampersand in a channel name would be taken as an accelerator mark and not
    // shown as typed.
    m_pChLabel->SetShowAccelChar(false);
    m_pChLabel->SetCaption(NameText(0));
    m_pChLabel->OnDblClick = [this](TObject* s) { LabelDblClick(s); };

    SpinControl = new TSpinControl(this);
    SpinControl->Name = "SpinControl";
    SpinControl->SetParent(this);
    SpinControl->SetBounds(128, 8, 88, 24);
    SpinControl->SetMin(1);
    SpinControl->SetMax(16);
    SpinControl->SetPosition(1);
    SpinControl->OnChange = [this](IHvBase* s, int n) { SpinControlChange(s, n); };
    SpinControl->OnEditExit = [this](IHvBase* s) { SpinControlEditExit(s); };
    SpinControl->OnKeyDown = [this](IHvBase* s, WORD& k, TShiftState sh) { SpinControlKeyDown(s, k, sh); };

    Label1 = MakeLabel(this, Bounds(356, 10, 65, 24), "", 13, taCenter, clSilver);
    Label1->SetColor(clBlack);
    Label2 = MakeLabel(this, Bounds(486, 10, 49, 24), "", 13, taCenter, clSilver);
    Label2->SetColor(clBlack);
    FreqLabel = MakeLabel(this, Bounds(318, 10, 38, 24), "FREQ", 13, taCenter, clSilver);
    HzLabel = MakeLabel(this, Bounds(421, 10, 24, 24), "Hz", 13, taCenter, clSilver);
    GainLabel = MakeLabel(this, Bounds(448, 10, 38, 24), "GAIN", 13, taCenter, clSilver);
    dbLabel = MakeLabel(this, Bounds(535, 10, 24, 24), "dB", 13, taCenter, clSilver);
    for (TLabel* l : {FreqLabel, HzLabel, GainLabel, dbLabel}) l->SetColor(clBlack);
    FreqEdit = MakeValueEdit(this, "FreqEdit", Bounds(360, 12, 57, 20), "20");
    FreqEdit->OnExit = [this](TObject* s) { FreqEditExit(s); };
    FreqEdit->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FreqEditKeyDown(s, k, sh); };
    GainEdit = MakeValueEdit(this, "GainEdit", Bounds(490, 12, 41, 20), "0.0");
    GainEdit->OnExit = [this](TObject* s) { GainEditExit(s); };
    GainEdit->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { GainEditKeyDown(s, k, sh); };

    ClearBtn = new TColorFocusBtn(this);
    ClearBtn->Name = "ClearBtn";
    ClearBtn->SetParent(this);
    ClearBtn->SetBounds(573, 8, 92, 24);
    ClearBtn->SetColor(kButton);
    ClearBtn->Font()->SetName("Tahoma");
    ClearBtn->Font()->SetHeight(-11);
    ClearBtn->Font()->SetColor(clSilver);
    ClearBtn->SetSwitching(false);
    ClearBtn->SetCaption("Clear");
    ClearBtn->OnClick = [this](TObject* s) { ClearBtnClick(s); };

    for (int b = 0; b < kBands; ++b) {
        auto* f = new TFader(this);
        f->SetParent(this);
        f->SetScaleGlyph(g_scale);
        f->SetKnobGlyph(g_knob);
        f->SetBounds(BandLeft(b), kFaderTop, kFaderWidth, kFaderHeight);
        f->SetColor(kField);
        f->SetMin(0);
        // Positions use the same scale as the stored levels, 0 to 60 with 30 as flat, so
        // LoadChannel can pass the bytes on without conversion.
        f->SetMax(60);
        f->SetRef(kFlat);
        f->SetPosition(kFlat);
        f->SetKnobShow(true);
        f->SetDataBarColor(kDataBar);
        f->SetDataBarRef(kFlat);
        f->SetResponse(2.0f);
        f->SetKnobX(2);
        f->SetFaderLevel(139);
        f->TopMargin = 10;
        f->SetDataBarLeft(11);
        f->SetDataBarRight(16);
        f->SetDataBarTop(23);
        f->SetDataBarBottom(161);
        // The handlers are attached after the starting position is set, so the setup above cannot
        // be reported as a user's change.
        f->OnChange = [this](TObject* s, int p) { FaderChange(s, p); };
        f->OnFaderMouseDown = [this](IHvBase* s) { FaderMouseDown(s); };
        f->OnKnobMouseDown = [this](IHvBase* s) { FaderKnobMouseDown(s); };
        f->OnKnobMouseUp = [this](IHvBase* s) { FaderKnobMouseUp(s); };
        Faders[b] = f;
    }

    for (int i = 0; i < 8; ++i) {
        // Labels holds the left scale in 0 to 7, the right scale in 8 to 15, the band texts in 16
        // to 47 and the single "Hz" in 48.
        Labels[i] = MakeScaleLabel(this, 38, kScaleY[i], kScaleTexts[i], 10, taRightJustify);
        Labels[8 + i] = MakeScaleLabel(this, 1222, kScaleY[i], kScaleTexts[i], 10, taRightJustify);
    }
    for (int b = 0; b < kBands; ++b)
        Labels[16 + b] = MakeScaleLabel(this, kFreqLabelX[b], 230, kFreqTexts[b], 9, taCenter);
    Labels[48] = MakeScaleLabel(this, 1142, 230, "Hz", 9, taCenter);

    OnBtn = new TSwitchBtnBig(this);
    OnBtn->SetParent(this);
    OnBtn->SetBounds(1180, 251, 34, 21);
    OnBtn->SetBtnCode(csLOrange);
    OnBtn->SetCaption("ON");
    OnBtn->SetBtnEnabled(true);
    OnBtn->OnChange = [this](TObject* s, bool st) { SwBtnChange(s, st); };

    LibBtn = new TSwPanel(this);
    LibBtn->SetParent(this);
    LibBtn->SetBounds(1116, 251, 49, 21);
    LibBtn->SetTrueStr("LIB>>");
    LibBtn->SetFalseStr("<<LIB");
    LibBtn->SetColor(kButton);
    LibBtn->Label()->Font()->SetColor(clSilver);
    LibBtn->SetBtnState(false);
    LibBtn->OnChange = [this](TObject* s, bool st) { LibSwBtnChange(s, st); };

    ChNameEdit = new TEdit(this);
    ChNameEdit->Name = "ChNameEdit";
    ChNameEdit->SetParent(this);
    // The edit lies over the channel label and stays hidden until a double-click on the label
    // opens it. Its length limit is the same constant that StoreName cuts to.
    ChNameEdit->SetBounds(214, 10, 95, 24);
    ChNameEdit->SetMaxLength(kNameLength);
    ChNameEdit->SetImeMode(imDisable);
    ChNameEdit->SetVisible(false);
    ChNameEdit->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { ChNameEditKeyDown(s, k, sh); };
    ChNameEdit->OnKeyPress = [this](TObject* s, char16_t& k) { ChNameEditKeyPress(s, k); };
    ChNameEdit->OnExit = [this](TObject* s) { ChNameEditExit(s); };
    ChNameEdit->OnEnter = [this](TObject* s) { ChNameEditEnter(s); };
}

// The form owns every control it made; the shared bitmaps and names stay.
TFmGeqWin::~TFmGeqWin() = default;

// --- painting ----------------------------------------------------------------------------------

void TFmGeqWin::FormPaint(TObject*) {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(kField);
    c->FillRect(Rect(12, 2, 1242, 39));
    c->FillRect(Rect(12, 42, 1242, 282));
    c->Pen()->SetWidth(1);
    const auto line = [c](int y, TColor colour) {
        c->Pen()->SetColor(colour);
        c->MoveTo(52, y);
        c->LineTo(1166, y);
    };
    for (int y : {63, 86, 109, 155, 178, 201}) line(y, kGrid);
    line(131, clWhite);
    line(132, clWhite);
    // The selection frame around the current band's fader.
    const int left = BandLeft(band_);
    c->Pen()->SetColor(kFrame);
    // A clear brush keeps Rectangle from filling the area inside the frame. The solid style is
    // restored below because the canvas keeps its brush, and the fills of the next painting need
    // it.
    c->Brush()->SetStyle(bsClear);
    // For band 0 the frame starts at 58 and its right edge is drawn at 88, just outside the
    // fader's columns 60 to 87.
    c->Rectangle(left - 2, 41, left + 29, 226);
    c->Brush()->SetStyle(bsSolid);
    // The faders and switches have no window: their images are brought up
    // to date here and drawn by the form's paint pass over this.
    for (TFader* f : Faders) f->RefreshCmpImg(nullptr);
    OnBtn->RefreshCmpImg(nullptr);
    LibBtn->RefreshCmpImg(nullptr);
}

void TFmGeqWin::Redraw() { Invalidate(); }

// --- loading -----------------------------------------------------------------------------------

void TFmGeqWin::SetGeqChNames(const GST_CMN_CURRENT_DATA_FMT& cur) {
    for (int i = 0; i < 16; ++i) StoreName(i, cur.ChName[OldCh::Matrix.First + i], sizeof cur.ChName[0]);
}

void TFmGeqWin::SetGeqChNamesHV470(const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    for (int i = 0; i < 16; ++i) StoreName(i, cur.ChName[Hv470Ch::Matrix.First + i], sizeof cur.ChName[0]);
}

void TFmGeqWin::SetGeqChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cur) {
    // Hv470() decides which of the two loaders acts: this one ignores its data while it is true,
    // and the HV470 one while it is false. A refused channel or DSP index leaves the window as it
    // was, including channel_.
    if (Hv470() || !ValidMatrix(MatrixOf(ch))) return;
    const int dsp = GetDspChOld(ch, &cur);
    if (!IsValidDspCh(dsp)) return;
    const GST_CMN_DSPCTL_EQ_INFO& eq = cur.DspInfo[dsp].Eq;
    // An equaliser switch value other than 1 counts as off.
    LoadChannel(ch, eq.GeqLevel, eq.EqSw == 1);
}

void TFmGeqWin::SetGeqChDataHV470(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur) {
    if (!Hv470() || !ValidMatrix(MatrixOf(ch))) return;
    const int dsp = GetDspChHv470(ch, &cur);
    if (!IsValidDspCh(dsp)) return;
    const GST_CMN_DSPCTL_EQ_INFO_HV470& eq = cur.DspInfo[dsp].Eq;
    LoadChannel(ch, eq.GeqLevel, eq.EqSw == 1);
}

void TFmGeqWin::LoadChannel(int ch, const BYTE* levels, bool eqOn) {
    // The old caption is kept to tell a renamed channel from a plain reload: an open edit is
    // overwritten below only when the name really differs, so a reload does not destroy half-typed
    // text.
    const UnicodeString before = m_pChLabel->Caption();
    // This must happen before channel_ changes. The open edit belongs to the old channel and its
    // text is dropped; a later commit would otherwise store it under the new channel.
    if (ch != channel_ && nameEditOpen_) CloseNameEdit();
    channel_ = ch;
    // A stored level above 60 lies outside the fader's range and leaves that fader at its previous
    // position.
    for (int b = 0; b < kBands; ++b)
        if (levels[b] <= 60) Faders[b]->SetPosition(levels[b]);
    OnBtn->SetBtnState(eqOn);
    const int index = MatrixOf(ch) - 1;
    m_pChLabel->SetCaption(NameText(index));
    // A name typed meanwhile by someone else replaces the open edit's text.
    if (nameEditOpen_ && m_pChLabel->Caption() != before) {
        ChNameEdit->SetText(m_pChLabel->Caption());
        ChNameEdit->SetVisible(true);
        ChNameEdit->SetFocus();
    }
    SpinControl->SetPosition(static_cast<short>(MatrixOf(ch)));
    // The gain text is read from the current band's fader, so the faders must have their new
    // positions by now.
    ShowBandTexts();
    Redraw();
}

void TFmGeqWin::ShowBandTexts() {
    GainEdit->SetText(UnicodeString(EqGainLevelToText(Faders[band_]->Position())));
    FreqEdit->SetText(UnicodeString(kFreqTexts[band_]));
}

// --- switches set from outside -------------------------------------------------------------------

void TFmGeqWin::SetOnBtn(bool on) { OnBtn->SetBtnState(on); }

void TFmGeqWin::SetLibBtn(bool on) { LibBtn->SetBtnState(on); }

void TFmGeqWin::FocusSpinControl() {
    // Giving the focus to a control that is hidden or disabled raises an exception in the VCL,
    // hence the check.
    if (SpinControl->Edit()->CanFocus()) SpinControl->Edit()->SetFocus();
}

// --- channel choice ------------------------------------------------------------------------------

void TFmGeqWin::SpinControlChange(IHvBase*, int n) { ApplySpin(n); }

// Asks the owner through OnChChange whether the wanted matrix may be shown; 0 means accepted. The
// loop ends on acceptance, at the current channel, without a handler, or when the number leaves
// the valid range.
void TFmGeqWin::ApplySpin(int n) {
    // Refused channels are passed over in the direction of the change.
    while (true) {
        const int m = MatrixCh(n);
        if (!ValidMatrix(n) || m == channel_) break;
        if (!OnChChange) break;
        if (OnChChange(SpinControl, m) == 0) {
            // The handler normally loaded the channel already.
            if (channel_ != m) {
                if (nameEditOpen_) CloseNameEdit();
                channel_ = m;
                m_pChLabel->SetCaption(NameText(n - 1));
            }
            break;
        }
        // With matrix 3 shown and 4 refused, the next try is 5; going down from 5 with 4 refused,
        // it is 3. If the refusals run to the end of the range, the loop stops there and the
        // channel stays.
        n = m > channel_ ? n + 1 : n - 1;
    }
    // The spin may still show a number that was refused or skipped, so it is set to the matrix now
    // current.
    if (channel_ != kNoChannel) SpinControl->SetPosition(static_cast<short>(MatrixOf(channel_)));
}

void TFmGeqWin::SpinControlEditExit(IHvBase*) {
    // The spin has taken the typed value as its position by now.
    const int n = SpinControl->Position();
    if (ValidMatrix(n)) ApplySpin(n);
}

void TFmGeqWin::SpinControlKeyDown(IHvBase* Sender, WORD& Key, TShiftState) {
    // Enter applies the number at once. When the focus leaves later, ApplySpin finds the channel
    // already current and does not ask the owner again.
    if (Key == VK_RETURN) SpinControlEditExit(Sender);
}

// --- bands -------------------------------------------------------------------------------------

int TFmGeqWin::BandOf(const void* fader) const {
    for (int b = 0; b < kBands; ++b)
        if (static_cast<const void*>(Faders[b]) == fader) return b;
    // Callers must check for -1 before using the result as an index into Faders.
    return -1;
}

void TFmGeqWin::FaderMouseDown(IHvBase* Sender) {
    // BandOf compares plain addresses, and a base class pointer may differ from that of the whole
    // object, so the sender is cast to TFader first. A failed cast gives null, which matches no
    // fader.
    const int b = BandOf(dynamic_cast<TFader*>(Sender));
    // The faders have no window and so take no focus from the name edit; its OnExit would not run
    // here, and an open name has to be committed explicitly.
    CommitNameEdit();
    if (b >= 0 && b != band_) {
        band_ = b;
        ShowBandTexts();
        Redraw();
    }
}

void TFmGeqWin::FaderChange(TObject* Sender, int Position) {
    GainEdit->SetText(UnicodeString(EqGainLevelToText(Position)));
    const int b = BandOf(Sender);
    // The owner receives the band index along with the position, 0 for 20 Hz up to 31 for OUTPUT.
    // A sender that is no fader of this window is not reported.
    if (b >= 0 && OnChange) OnChange(Sender, Position, b);
}

void TFmGeqWin::FaderKnobMouseDown(IHvBase*) {
    // The UI thread's id stays registered while the knob is held; FaderKnobMouseUp withdraws it
    // with 0, so the two handlers must be kept as a pair.
    SetPaintMsgThread(GetCurrentThreadId());
    DragTrace("TFmGeqWin::FaderKnobMouseDown");
}

void TFmGeqWin::FaderKnobMouseUp(IHvBase*) {
    SetPaintMsgThread(0);
    DragTrace("TFmGeqWin::FaderKnobMouseUp");
}

void TFmGeqWin::GainEditExit(TObject*) {
    const int level = EqGainTextToLevel(AnsiString(GainEdit->Text()));
    // A negative level stands for text that gives no gain and is dropped. An unchanged level is
    // not reported either, so Enter followed by leaving the field sends a change once.
    if (level >= 0 && level != Faders[band_]->Position()) {
        Faders[band_]->SetPosition(level);
        if (OnChange) OnChange(GainEdit, level, band_);
    }
    // The field is rewritten from the fader in any case, which brings accepted input into the
    // standard form and replaces rejected input.
    GainEdit->SetText(UnicodeString(EqGainLevelToText(Faders[band_]->Position())));
}

void TFmGeqWin::GainEditKeyDown(TObject* Sender, WORD& Key, TShiftState) {
    if (Key == VK_RETURN) GainEditExit(Sender);
    else if (Key == VK_ESCAPE) GainEdit->SetText(UnicodeString(EqGainLevelToText(Faders[band_]->Position())));
}

void TFmGeqWin::FreqEditExit(TObject*) {
    const std::string text = FreqEdit->Text().ToUtf8();
    // The search leaves out the last band, so typing OUTPUT does not select it. "1k" is found,
    // while "1000" is not and gives way to the current band's text.
    for (int b = 0; b < kBands - 1; ++b) {
        if (text != kFreqTexts[b]) continue;
        if (b != band_) {
            // The band must change before the gain text is fetched, because that text comes from
            // the fader of band_.
            band_ = b;
            Redraw();
            GainEdit->SetText(UnicodeString(EqGainLevelToText(Faders[band_]->Position())));
        }
        break;
    }
    FreqEdit->SetText(UnicodeString(kFreqTexts[band_]));
}

void TFmGeqWin::FreqEditKeyDown(TObject* Sender, WORD& Key, TShiftState) {
    if (Key == VK_RETURN) FreqEditExit(Sender);
    else if (Key == VK_ESCAPE) FreqEdit->SetText(UnicodeString(kFreqTexts[band_]));
}

void TFmGeqWin::ClearBtnClick(TObject*) {
    // With all faders flat there is nothing to clear, so neither the question nor a callback
    // follows.
    if (std::all_of(Faders, Faders + kBands, [](TFader* f) { return f->Position() == kFlat; })) return;
    if (MessageDlg(LoadResStr(STR_CLEAR_CONFIRM), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes) return;
    band_ = 0;
    if (Hv470()) {
        // A single call covers all 32 bands here and the faders are not moved by this branch; the
        // texts below show the positions they have once the handler returns.
        if (OnClearBtnChange) OnClearBtnChange(ClearBtn, kFlat, kBands);
    } else {
        for (int b = 0; b < kBands; ++b) {
            // Bands that are already flat are skipped, so the owner gets one change for each band
            // that really moves.
            if (Faders[b]->Position() == kFlat) continue;
            Faders[b]->SetPosition(kFlat);
            if (OnChange) OnChange(ClearBtn, kFlat, b);
        }
    }
    ShowBandTexts();
    Redraw();
}

// --- switches ----------------------------------------------------------------------------------

void TFmGeqWin::SwBtnChange(TObject* Sender, bool State) {
    if (OnOnBtnChange) OnOnBtnChange(Sender, State);
}

void TFmGeqWin::LibSwBtnChange(TObject* Sender, bool State) {
    if (OnLibBtnChange) OnLibBtnChange(Sender, State);
}

// --- channel name ------------------------------------------------------------------------------

void TFmGeqWin::LabelDblClick(TObject*) {
    // A second double-click would overwrite text already being typed, and without a channel there
    // is nothing to name.
    if (nameEditOpen_ || channel_ == kNoChannel) return;
    ChNameEdit->SetText(m_pChLabel->Caption());
    nameEditOpen_ = true;
    ChNameEdit->SetVisible(true);
    ChNameEdit->SetFocus();
}

void TFmGeqWin::ChNameEditEnter(TObject*) {
    if (HIMC imc = ImmGetContext(Handle())) {
        // Closing the input method makes the keys arrive as plain characters. ImmGetContext may
        // return null, and a context it does return has to be released for the same window.
        ImmSetOpenStatus(imc, FALSE);
        ImmReleaseContext(Handle(), imc);
    }
}

void TFmGeqWin::ChNameEditKeyPress(TObject*, char16_t& Key) {
    // Enter has already been handled in the key-down event; clearing the character keeps the
    // single-line edit from beeping at it.
    if (Key == u'\r') Key = 0;
}

void TFmGeqWin::ChNameEditKeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key == VK_RETURN) CommitNameEdit();
    else if (Key == VK_ESCAPE) CloseNameEdit();
}

void TFmGeqWin::ChNameEditExit(TObject*) { CommitNameEdit(); }

void TFmGeqWin::CloseNameEdit() {
    // The flag is cleared before the edit is hidden, because hiding a focused control moves the
    // focus and may raise OnExit. CommitNameEdit then returns at once; in the other order Escape
    // would store the text it should discard.
    nameEditOpen_ = false;
    ChNameEdit->SetVisible(false);
}

void TFmGeqWin::CommitNameEdit() {
    // Enter, loss of focus and a press on a fader can all lead here for one edit. The flag lets
    // the first through and stops the rest, so the owner hears of the name once.
    if (!nameEditOpen_) return;
    nameEditOpen_ = false;
    ChNameEdit->SetVisible(false);
    const std::string text = UnicodeToCp932(ChNameEdit->Text());
    const int index = MatrixOf(channel_) - 1;
    if (index >= 0 && index < 16) StoreName(index, text.c_str(), text.size());
    // The caption is read back from the stored name, so the label and the callback carry the name
    // as it was kept, not as it was typed. For a channel outside the 16 matrices nothing is stored
    // and the typed text is shown.
    m_pChLabel->SetCaption(index >= 0 && index < 16 ? NameText(index) : ChNameEdit->Text());
    if (OnChNameChange) OnChNameChange(this, channel_, AnsiString(m_pChLabel->Caption()));
    Redraw();
}

// --- enabling ----------------------------------------------------------------------------------

void TFmGeqWin::SetEnabledCmp(bool b) {
    // The remembered state makes repeated calls cheap: the controls are set and the window redrawn
    // only on a change.
    if (b == enabledCmp_) return;
    enabledCmp_ = b;
    for (TFader* f : Faders) f->SetEnabled(b);
    OnBtn->SetBtnEnabled(b);
    OnBtn->SetEnabled(b);
    LibBtn->SetEnabled(b);
    GainEdit->SetEnabled(b);
    FreqEdit->SetEnabled(b);
    ClearBtn->SetEnabled(b);
    // The spin is locked rather than disabled, unlike the other controls here.
    SpinControl->SetLocked(b ? 0 : 1);
    Redraw();
}

// Switches the faders alone; the fields, the buttons and the spin keep their state.
void TFmGeqWin::SetEnabledFader(bool b) {
    if (b == enabledFader_) return;
    enabledFader_ = b;
    for (TFader* f : Faders) f->SetEnabled(b);
    Redraw();
}

void RegisterGeqWindow() {
    // The window is handed out as IHvGeqWindow, so code that opens it through the maker does not
    // depend on this class.
    SetGeqWindowMaker([](TComponent* owner) -> IHvGeqWindow* { return NewForm<TFmGeqWin>(owner); });
}
