#include "Singleview.h"

#include <cstring>

#include "Compositeparts.h"
#include "Hvcommon.h"
#include "Oldviewdata.h"

AnsiString FiveChars(const AnsiString& text) {
    // Five characters, not five bytes: a double-byte character stays whole.
    int n = 0;
    int chars = 0;
    while (n < text.Length() && chars < 5) {
        n += IsCp932LeadByte(static_cast<unsigned char>(text[n + 1])) && n + 1 < text.Length() ? 2 : 1;
        ++chars;
    }
    return text.SubString(1, n);
}

void StoreNameEntry(char* entry, std::size_t size, const AnsiString& name) {
    AnsiString five = FiveChars(name);
    std::size_t n = 0;
    // Whole characters only, as many as the entry holds.
    while (n < static_cast<std::size_t>(five.Length())) {
        std::size_t step = IsCp932LeadByte(static_cast<unsigned char>(five[static_cast<int>(n) + 1])) ? 2 : 1;
        if (n + step > size) break;
        n += step;
    }
    std::memset(entry, 0, size);
    std::memcpy(entry, five.c_str(), n);
}

// --- TSingleViewBase ----------------------------------------------------------------------

TSingleViewBase::TSingleViewBase(TComponent* owner, const char* paintTrace, int ch)
    : THvCustomControl(owner), paintTrace_(paintTrace), chNum_(ch) {
    SetBounds(Left(), Top(), 1568, 525);
    visible_ = TControl::Visible();
    SetCH(ch);
}

TSingleViewBase::~TSingleViewBase() {
    // The edit may lose the focus while it goes; nothing may commit then.
    if (ChNameEdit) ChNameEdit->OnExit = nullptr;
}

void TSingleViewBase::MakeSpin(short min, short max, short position, bool withEvents) {
    ChSpin = new TSpinControl(this);
    ChSpin->SetLeft(108);
    ChSpin->SetTop(7);
    ChSpin->SetVisible(false);
    ChSpin->SetMin(min);
    ChSpin->SetMax(max);
    ChSpin->SetPosition(position);
    if (withEvents) {
        ChSpin->OnChange = [this](IHvBase* s, int pos) { SpinPosChange(s, pos); };
        ChSpin->OnEditExit = [this](IHvBase* s) { OnEditChNumChange(s); };
        ChSpin->OnKeyDown = [this](IHvBase* s, WORD& key, TShiftState shift) { OnChNumEditKeyDown(s, key, shift); };
    }
    ChSpin->SetParent(this);
}

namespace {

void StyleHeaderLabel(TLabel* label, TColor fontColour) {
    label->SetAutoSize(false);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetParentColor(false);
    label->SetColor(clBlack);
    label->SetTransparent(false);
    label->Font()->SetName("Tahoma");
    label->Font()->SetSize(10);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->Font()->SetCharset(0);
    label->Font()->SetColor(fontColour);
}

}  // namespace

void TSingleViewBase::MakeNameLabel(const AnsiString& text) {
    ChNameLabel = new TLabel(this);
    StyleHeaderLabel(ChNameLabel, kIndicatorColor);
    ChNameLabel->SetBounds(199, 7, 96, 24);
    ChNameLabel->SetCaption(UnicodeString(text));
    ChNameLabel->OnDblClick = [this](TObject* s) { LabelDblClick(s); };
    ChNameLabel->SetParent(this);
}

void TSingleViewBase::MakeKindCombo() {
    ChKindCombo = new TComboControl(this);
    ChKindCombo->SetBounds(2, 7, 102, 24);
    ChKindCombo->SetVisible(false);
    ChKindCombo->SetParent(this);
}

void TSingleViewBase::MakeKindLabel(const AnsiString& text, bool visible) {
    ChKindLabel = new TLabel(this);
    StyleHeaderLabel(ChKindLabel, clSilver);
    ChKindLabel->SetBounds(2, 7, 102, 24);
    ChKindLabel->SetCaption(UnicodeString(text));
    ChKindLabel->SetVisible(visible);
    ChKindLabel->SetParent(this);
}

void TSingleViewBase::MakeOptSwitch() {
    OptSwitch = new TSwPanel(this);
    OptSwitch->SetBounds(299, 9, 40, 20);
    OptSwitch->Font()->SetColor(clSilver);
    OptSwitch->SetTrueStr("OPT>>");
    OptSwitch->SetFalseStr("<<OPT");
    OptSwitch->SetBtnState(false);
    OptSwitch->SetColor(static_cast<TColor>(0x524C48));
    OptSwitch->OnChange = [this](TObject* s, bool state) { BtnOptChange(s, state); };
    OptSwitch->SetParent(this);
}

void TSingleViewBase::MakeNameEdit() {
    ChNameEdit = new TEdit(this);
    ChNameEdit->SetBounds(199, 9, 96, 24);
    ChNameEdit->SetMaxLength(5);
    ChNameEdit->SetImeMode(imDisable);
    ChNameEdit->SetVisible(false);
    ChNameEdit->OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { OnChNameEditKeyDown(s, key, shift); };
    ChNameEdit->OnExit = [this](TObject* s) { OnChNameEditExit(s); };
    ChNameEdit->OnKeyPress = [this](TObject* s, char16_t& key) { OnEditKeyPress(s, key); };
    ChNameEdit->OnEnter = [this](TObject* s) { OnEditEnter(s); };
    ChNameEdit->SetParent(this);
}

void TSingleViewBase::CreateWnd() {
    THvCustomControl::CreateWnd();
    for (TControl* panel : panels_) {
        panel->SetEnabled(true);
        panel->SetVisible(true);
    }
}

void TSingleViewBase::Paint() {
    FuncTracer trace(paintTrace_);
    THvCustomControl::Paint();
}

void TSingleViewBase::SetEnabledActCh(bool v) {
    if (v == enabledActCh_) return;
    enabledActCh_ = v;
    if (ChSpin) ChSpin->SetLocked(!v);
}

void TSingleViewBase::SetLocked(int locked) {
    THvCustomControl::SetLocked(locked);
    SetEnabledActCh(locked == 0);
}

void TSingleViewBase::SetChNum(int ch) {
    if (ch == chNum_) return;
    ExitEdit();
    chNum_ = ch;
    SetCH(ch);
}

void TSingleViewBase::SetVisible(bool v) {
    if (v == visible_) return;
    if (v) CreateCmpImg();
    else DeleteCmpImg();
    visible_ = v;
    TControl::SetVisible(v);
    ShowPanels(v);
    if (HeaderHome()) ReleaseSwitches();
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TSingleViewBase::ReleaseSwitches() {
    if (OptSwitch) OptSwitch->SetBtnState(false);
}

void TSingleViewBase::ExitEdit() {
    ChNameEditing = false;
    if (ChNameEdit) ChNameEdit->SetVisible(false);
}

void TSingleViewBase::BtnOptChange(TObject*, bool BtnState) {
    if (OnOptSwitchChange) OnOptSwitchChange(this, BtnState);
}

void TSingleViewBase::MakeChNumChangeEvent() {
    if (OnChNumChange) OnChNumChange(this, chNum_);
}

void TSingleViewBase::OnChNumEditKeyDown(IHvBase* Sender, WORD& Key, TShiftState) {
    if (Key == VK_RETURN) OnEditChNumChange(Sender);
}

void TSingleViewBase::LabelDblClick(TObject*) {
    if (GetLocked() || ChNameEditing || !NameEditable()) return;
    ChNameEditing = true;
    ChNameEdit->SetText(ChNameLabel->Caption());
    ChNameEdit->SetVisible(true);
    ChNameEdit->SetFocus();
}

void TSingleViewBase::OnEditEnter(TObject*) { CloseInputMethod(this); }

void TSingleViewBase::OnEditKeyPress(TObject*, char16_t& Key) { SwallowEnter(Key); }

void TSingleViewBase::OnChNameEditKeyDown(TObject* Sender, WORD& Key, TShiftState) {
    if (Key == VK_RETURN) {
        OnChNameEditExit(Sender);
    } else if (Key == VK_ESCAPE) {
        ChNameEditing = false;
        ChNameEdit->SetVisible(false);
    }
}

void TSingleViewBase::OnChNameEditExit(TObject*) {
    if (!ChNameEditing) return;
    // Cleared before the edit hides, so that the focus loss of hiding it
    // commits nothing a second time.
    ChNameEditing = false;
    ChNameEdit->SetVisible(false);
    AnsiString name = FiveChars(AnsiString(ChNameEdit->Text()));
    StoreName(name);
    NameCommitted(name);
}

void TSingleViewBase::NameCommitted(const AnsiString& name) {
    ChNameLabel->SetCaption(UnicodeString(name));
    Invalidate(ChNameLabel);
    if (OnChNameChange) OnChNameChange(this, name);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TSingleViewBase::FollowNameEdit(const UnicodeString& before) {
    if (!ChNameEditing || ChNameLabel->Caption() == before) return;
    ChNameEdit->SetText(ChNameLabel->Caption());
    ChNameEdit->SetVisible(true);
    ChNameEdit->SetFocus();
}

namespace {

template <class Fn>
void ForEachHeaderControl(TSingleViewBase* v, Fn fn) {
    for (TControl* c : {static_cast<TControl*>(v->ChSpin), static_cast<TControl*>(v->ChKindLabel),
                        static_cast<TControl*>(v->ChNameLabel), static_cast<TControl*>(v->ChKindCombo),
                        static_cast<TControl*>(v->OptSwitch)})
        if (c) fn(c);
}

}  // namespace

void TSingleViewBase::RemoveHeader() {
    ForEachHeaderControl(this, [](TControl* c) { c->SetParent(nullptr); });
}

void TSingleViewBase::RestoreHeader() {
    ForEachHeaderControl(this, [this](TControl* c) { c->SetParent(this); });
}

void TSingleViewBase::FillBack(std::initializer_list<TRect> rects) {
    TBitmap* image = GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect(Rect(0, 0, Width(), Height()));
    c->Brush()->SetColor(kSingleBackColor);
    for (const TRect& r : rects) c->FillRect(r);
}

// --- Panel steps ---------------------------------------------------------------------------

void FeedEqPanel(TEqPanel* panel, const GST_CMN_CURRENT_DATA_FMT& cur, int ch) {
    const GST_CMN_DSPCTL_DSP_INFO& d = OldDspRecord(cur, ch);
    panel->SetChData(ch, d.Eq.EqMode, d.Eq, CurByte(cur, kEqPageByte));
}

void FeedDynPanel(TDynPanel* panel, const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT* meter,
                  int ch, int type) {
    const int word = meter ? OldMeterWord(cur, *meter, ch, 2) : 0;
    panel->SetChData(ch, type, OldDspRecord(cur, ch).Dynamics, CurByte(cur, kDynPageByte), (word >> 8) & 0xFF,
                     word & 0xFF);
}

void FeedDelayPanel(TDlyPanel* panel, const GST_CMN_CURRENT_DATA_FMT& cur, int ch, int type, std::uint8_t pan) {
    GST_CMN_DSPCTL_DELAY_INFO delay = OldDspRecord(cur, ch).Delay;
    panel->SetChData(ch, type, delay, static_cast<char>(pan));
}

int DelayAssignType(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_CMN_SYSTEM_DATA_2_FMT* sys2, int ch) {
    if (!OldDelaySource(sys2, ch)) return 4;
    return CurByte(cur, kDelayPanelByte) == 1 ? 1 : 0;
}
