/*
 * Common base for the older family's single-channel views: header, shown flag, channel number and
 * five-character names, plus free functions that feed panels from a channel's DSP record. A view
 * builds its header with BuildOldHeader and may add a kind combo or label, which otherwise stay
 * null. RemoveHeader and RestoreHeader lend the header controls out and take them back by changing
 * their parent.
 */
#include "Oldsingleview.h"

#include <cstring>

#include "Oldviewdata.h"
#include "Stripview.h"

// Counts characters, not bytes, so the result can be ten bytes long. AnsiString indexes start at
// 1, hence n + 1. A lead byte at the very end counts as a single byte.
AnsiString FiveChars(const AnsiString& text) {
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
    while (n < static_cast<std::size_t>(five.Length())) {
        std::size_t step = IsCp932LeadByte(static_cast<unsigned char>(five[static_cast<int>(n) + 1])) ? 2 : 1;
        // A character that does not fit whole is dropped: five double-byte characters in an 8-byte
        // entry leave four. A name that fills the entry has no closing zero, so readers must go by
        // the size.
        if (n + step > size) break;
        n += step;
    }
    std::memset(entry, 0, size);
    std::memcpy(entry, five.c_str(), n);
}

// --- TOldSingleView --------------------------------------------------------------------------------

TOldSingleView::TOldSingleView(TComponent* owner, const char* paintTrace, int ch)
    : TSingleViewBase(owner, paintTrace), chNum_(ch) {
    // Starting from the control's real state makes the first comparison in SetVisible correct.
    visible_ = TControl::Visible();
    SetCH(ch);
}

TOldSingleView::~TOldSingleView() {
    // The combo outlives this destructor body, so its handlers are cut to keep it from calling
    // into a view being destroyed.
    if (ChKindCombo) {
        ChKindCombo->OnChange = nullptr;
        ChKindCombo->OnEnter = nullptr;
    }
}

void TOldSingleView::BuildOldHeader(short min, short max, short position, bool withEvents, const AnsiString& name) {
    BuildHeader();
    ChNameLabel->SetBounds(199, 7, 96, 24);
    ChNameLabel->SetAlignment(taCenter);
    ChNameLabel->SetCaption(UnicodeString(name));
    OptSwitch->SetLeft(299);
    ChNameEdit->SetBounds(199, 9, 96, 24);
    ChNameEdit->SetMaxLength(5);
    ChNameEdit->SetImeMode(imDisable);
    if (withEvents) {
        WireSpin(min, max, position);
    } else {
        ChSpin->SetMin(min);
        ChSpin->SetMax(max);
        ChSpin->SetPosition(position);
    }
}

void TOldSingleView::MakeKindCombo() {
    ChKindCombo = new TComboControl(this);
    ChKindCombo->SetBounds(2, 7, 102, 24);
    ChKindCombo->SetVisible(false);
    ChKindCombo->SetParent(this);
}

void TOldSingleView::MakeKindLabel(const AnsiString& text, bool visible) {
    ChKindLabel = NewKindLabel(UnicodeString(text));
    ChKindLabel->SetVisible(visible);
}

void TOldSingleView::CreateWnd() {
    TSingleViewBase::CreateWnd();
    for (TControl* panel : panels_) {
        panel->SetEnabled(true);
        panel->SetVisible(true);
    }
}

void TOldSingleView::SetChNum(int ch) {
    if (ch == chNum_) return;
    // Edits close while chNum_ still names the old channel. OnChNumChange is not raised here;
    // MakeChNumChangeEvent does that.
    ExitEdit();
    chNum_ = ch;
    SetCH(ch);
}

void TOldSingleView::SetVisible(bool v) {
    // A repeated value must stop here, or the image would be created or deleted a second time.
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

void TOldSingleView::ReleaseSwitches() { OptSwitch->SetBtnState(false); }

void TOldSingleView::ExitEdit() { CloseNameEdit(); }

void TOldSingleView::MakeChNumChangeEvent() {
    if (OnChNumChange) OnChNumChange(this, chNum_);
}

// The name is cut again on commit, so CommitOldName gets at most five whole characters.
void TOldSingleView::NameCommitted(const AnsiString& name) { CommitOldName(FiveChars(name)); }

namespace {

template <class Fn>
void ForEachHeaderControl(TOldSingleView* v, Fn fn) {
    // The casts give the list one element type. The name edit is not in it and so stays with the
    // view when the header is lent.
    for (TControl* c : {static_cast<TControl*>(v->ChSpin), static_cast<TControl*>(v->ChKindLabel),
                        static_cast<TControl*>(v->ChNameLabel), static_cast<TControl*>(v->ChKindCombo),
                        static_cast<TControl*>(v->OptSwitch)})
        if (c) fn(c);
}

}  // namespace

void TOldSingleView::RemoveHeader() {
    ForEachHeaderControl(this, [](TControl* c) { c->SetParent(nullptr); });
}

void TOldSingleView::RestoreHeader() {
    ForEachHeaderControl(this, [this](TControl* c) { c->SetParent(this); });
}

void TOldSingleView::FillBack(std::initializer_list<TRect> rects) {
    FillBackRect(Rect(0, 0, Width(), Height()), clBlack);
    for (const TRect& r : rects) FillBackRect(r, kStripColor);
}

// --- Panel steps ---------------------------------------------------------------------------

void FeedEqPanel(TEqPanel* panel, const GST_CMN_CURRENT_DATA_FMT& cur, int ch) {
    const GST_CMN_DSPCTL_DSP_INFO& d = OldDspRecord(cur, ch);
    // The EQ mode serves directly as the panel Type, and the page byte is one for all channels.
    panel->SetChData(ch, d.Eq.EqMode, d.Eq, CurByte(cur, kEqPageByte));
}

void FeedDynPanel(TDynPanel* panel, const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT* meter,
                  int ch, int type) {
    // One word carries two meter values: 0x1205 gives 18 from the high byte and 5 from the low
    // one. Without meter data both are 0.
    const int word = meter ? OldMeterWord(cur, *meter, ch, 2) : 0;
    panel->SetChData(ch, type, OldDspRecord(cur, ch).Dynamics, CurByte(cur, kDynPageByte), (word >> 8) & 0xFF,
                     word & 0xFF);
}

void FeedDelayPanel(TDlyPanel* panel, const GST_CMN_CURRENT_DATA_FMT& cur, int ch, int type, std::uint8_t pan) {
    // The panel is handed a local copy, which leaves the const current data untouched.
    GST_CMN_DSPCTL_DELAY_INFO delay = OldDspRecord(cur, ch).Delay;
    panel->SetChData(ch, type, delay, static_cast<char>(pan));
}

int DelayAssignType(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_CMN_SYSTEM_DATA_2_FMT* sys2, int ch) {
    // Type 4 stands for a channel without a delay source; otherwise the panel byte picks 1 or 0.
    if (!OldDelaySource(sys2, ch)) return 4;
    return CurByte(cur, kDelayPanelByte) == 1 ? 1 : 0;
}
