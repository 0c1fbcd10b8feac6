/*
 * Builds sixteen PRE/POST combos, fills them from one word of a channel's DSP record and reports
 * picks. SetCurData stores the channel that CtlCmbChange reports, so it must run before a pick
 * means anything.
 */
#include "Prepostpnl.h"

#include "Chnumber.h"
#include "Chtopology.h"

namespace {

// The designed frame: 204 x 464, a title of 26 at the bottom.
constexpr int kWidth = 204, kDesignHeight = 464, kTitleHeight = 26;

}  // namespace

TPrePostPnl::TPrePostPnl(TComponent* owner, const char* name, const char* sends) : TSlideFrame(owner) {
    Name = name;
    SetBounds(0, 0, kWidth, kDesignHeight);
    ViewTitle = MakeTitle("ViewTitle", kTitleHeight, "PRE/POST", clBlack);
    Panelno7 = MakeClientPanel("Panelno7");

    Label1 = MakeLabel(Panelno7, "Label1", 6, 3, 55, 16, sends);
    Label1->Font()->SetName("Sitka Text");
    for (int n = 1; n <= 16; ++n) {
        const int left = n <= 9 ? 18 : 16, width = n <= 9 ? 7 : 15;
        Labelno[n - 1] = MakeLabel(Panelno7, UnicodeString().sprintf("Labelno%d", n), left, 28 + 25 * (n - 1), width,
                                   16, UnicodeString(n));
        auto* c = new TComboControl(this);
        c->Name = UnicodeString().sprintf("CtlCmbno%d", n);
        c->SetParent(Panelno7);
        c->SetBounds(42, 25 + 25 * (n - 1), 140, 24);
        c->SetFontSize(10);
        // A combo centres its text unless told otherwise.
        c->TextLabel()->SetAlignment(taLeftJustify);
        c->OnChange = [this, n](TObject* s) { CtlCmbChange(s, n); };
        CtlCmbno[n - 1] = c;
    }
}

void TPrePostPnl::Attach(TWinControl* parent, int left, int top) {
    PlaceOn(parent, left, top);
    // Replaces the design height of 464; the stopped timer and state 0 drop a slide still under
    // way.
    SetHeight(kHeight);
    FullHeight = kHeight;
    StopTimer();
    SlideState = 0;
}

void TPrePostPnl::SetCurData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur) {
    CurCh = ch;
    // Null data gives 255, which must fail IsValidDspCh, because cur is dereferenced once that
    // test passes.
    const int dsp = cur ? GetDspChHv470(ch, cur) : 255;
    for (TComboControl* c : CtlCmbno) c->Items()->Clear();
    for (TComboControl* c : CtlCmbno) {
        c->Items()->Add("PRE");
        c->Items()->Add("POST");
    }
    // A channel without a DSP record has no send points to show.
    const WORD w = IsValidDspCh(dsp) ? PointWord(cur->DspInfo[dsp]) : 0;
    // Bit n - 1 belongs to send n: 0x0005 shows sends 1 and 3 as POST and the rest as PRE. The
    // entries must be in place before an index is set.
    for (int n = 1; n <= 16; ++n) CtlCmbno[n - 1]->SetItemIndex((w >> (n - 1)) & 1);
}

void TPrePostPnl::CtlCmbChange(TObject* Sender, int n) {
    if (!OnPrePostChange || n < 1 || n > 16) return;
    OnPrePostChange(Sender, CurCh, n, CtlCmbno[n - 1]->ItemIndex());
}
