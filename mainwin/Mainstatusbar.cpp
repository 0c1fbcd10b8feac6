// The status bar's panels (Mainstatusbar.h): the channel names of both
// families and the texts the window's messages bring.
#include "Mainstatusbar.h"

#include <string>

#include "Appcfg.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "ComCtrls.h"
#include "Controls.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hv470inputpatchpanel.h"
#include "Hv470outputpatchpanel.h"
#include "Hv470sendbuspanel.h"
#include "Hv470sendmtxpanel.h"
#include "Hvcommon.h"
#include "Hvcontroller.h"
#include "Hvview.h"
#include "Mainviewslots.h"
#include "Mixerdata.h"
#include "Oldviewdata.h"
#include "Stripview.h"

namespace {

// The grids' hover messages: 9000 from the patch grids (lParam 0 the input
// grid, 2 the output grid), 9001 from the send grids; each is sent once the
// frame has stored the texts of the cell under the mouse.
constexpr UINT kPatchHoverMsg = 9000;
constexpr UINT kSendHoverMsg = 9001;
constexpr LPARAM kOutputPatchHover = 2;
constexpr int kPatchHoverText = 1991;  // "PATCH : %s -> %s"

// A hover text that names something: neither empty nor "0".
bool Names(const UnicodeString& text) { return !(text == "" || text == "0"); }

// The frame of a patch or send page of class Host while the page exists and
// is shown; null otherwise.
template <class Host>
const IPatchFrame* ShownFrame(IHvView* view) {
    if (!view) return nullptr;
    auto* host = dynamic_cast<Host*>(view->ViewControl());
    return host && host->Visible() ? host->Frame : nullptr;
}

// --- Channel names ----------------------------------------------------------------------

std::string Dec(int n) { return std::to_string(n); }

class TChannelText {
public:
    // Names of the HV470 (8 characters) or of the older family (5).
    explicit TChannelText(bool hv470) : hv470_(hv470), cur470_(GetCurDataHv470()), curOld_(GetCurData()) {}

    UnicodeString Name(int ch) const {
        if (hv470_)
            return ch >= 0 && ch < Hv470Ch::Count ? UnicodeString(StripName(cur470_->ChName[ch], 8)) : UnicodeString();
        return UnicodeString(OldChName(*curOld_, ch));
    }
    // "<head> : name(ch)".
    UnicodeString One(const std::string& head, int ch) const { return UnicodeString(head.c_str()) + " : " + Name(ch); }
    // "<head> : name(a),name(b)".
    UnicodeString Two(const std::string& head, int a, int b) const { return One(head, a) + "," + Name(b); }

    bool Stereo(int ch) const {
        if (hv470_) {
            const int dsp = GetDspChHv470(ch, cur470_);
            return IsValidDspCh(dsp) && IsStereoChHv470(dsp, cur470_);
        }
        return OldStereoCh(*curOld_, ch);
    }
    bool Rev1() const { return OldReverb1(*curOld_); }
    bool Rev2() const { return OldReverb2(*curOld_); }

private:
    bool hv470_;
    const GST_CMN_CURRENT_DATA_FMT_HV470* cur470_;
    const GST_CMN_CURRENT_DATA_FMT* curOld_;
};

// A channel and its pair: "<kind>n : name" or "<kind>n-n+1 : name,name",
// where `number` is the number of the pair's first channel.
UnicodeString PairText(const TChannelText& t, const char* kind, int ch, int pairFirst, int number) {
    if (!t.Stereo(ch)) return t.One(kind + Dec(number + (ch - pairFirst)), ch);
    return t.Two(kind + Dec(number) + "-" + Dec(number + 1), pairFirst, pairFirst + 1);
}

UnicodeString Hv470ChannelText(int c) {
    const TChannelText t(true);
    if (Hv470Ch::InputAndBus.Holds(c)) {
        const int m = c & ~1;
        if (Hv470Ch::Input.Holds(c)) return PairText(t, "Ch", c, m, m + 1);
        return PairText(t, "BUS", c, m, Hv470Ch::Bus.IndexOf(m) + 1);
    }
    if (Hv470Ch::Rev.Holds(c)) return t.One("REV" + Dec(Hv470Ch::Rev.IndexOf(c) + 1), c);
    if (c == Hv470Ch::TbOsc) return UnicodeString("OSC");
    if (Hv470Ch::Matrix.Holds(c)) {
        const int k = Hv470Ch::Matrix.IndexOf(c) & ~1;
        return PairText(t, "MTX", c, Hv470Ch::Matrix.First + k, k + 1);
    }
    if (Hv470Ch::Main.Holds(c)) return t.One("MAIN LR", c);
    if (c == Hv470Ch::Ch85) return UnicodeString("PFL MONITOR");
    return {};
}

UnicodeString OldChannelText(int c, BYTE kind) {
    const TChannelText t(false);
    const bool hv680 = kind == MODEL_KIND_HV680, hv180 = kind == MODEL_KIND_HV180;
    const int m = c & ~1;
    if (hv680 && OldCh::Rev1Return.Holds(c) && t.Rev1())
        return t.Two("REV1", OldCh::Rev1Return.First, OldCh::Rev1Return.Last);
    if (hv680 && OldCh::Rev2Return.Holds(c) && t.Rev2())
        return t.Two("REV2", OldCh::Rev2Return.First, OldCh::Rev2Return.Last);
    if (hv680 && OldCh::Input.Holds(c)) return PairText(t, "Ch", c, m, m + 1);
    if (c == OldCh::Rev1Bus && t.Rev1()) return t.One("REV1", c);
    if (c == OldCh::Rev2Bus && t.Rev2()) return t.One("REV2", c);
    if (OldCh::Bus.Holds(c)) return PairText(t, "BUS", c, m, OldCh::Bus.IndexOf(m) + 1);
    if (OldCh::Main.Holds(c)) return t.One("MAIN LR", c);
    if (OldCh::Matrix.Holds(c)) return t.One("MTX" + Dec(OldCh::Matrix.IndexOf(c) + 1), c);
    if (hv180 && OldCh::Hv180Input.Holds(c)) return t.One("Ch" + Dec(c + 1), c);
    if (hv180 && OldCh::Hv180St1.Holds(c)) return t.One("ST1", OldCh::Hv180St1.First);
    if (hv180 && OldCh::Hv180St2.Holds(c)) return t.One("ST2", OldCh::Hv180St2.First);
    if (hv180 && OldCh::Hv180Ext.Holds(c)) return t.One("EXT" + Dec(OldCh::Hv180Ext.IndexOf(c) + 1), c);
    if (OldCh::Main1.Holds(c)) return t.One("MAIN1", OldCh::Main1.First);
    if (c == OldCh::Mono1) return t.One("MONO1", c);
    if (c == OldCh::Sub) return t.One("SUBOUT", c);
    if (OldCh::Main2.Holds(c)) return t.One("MAIN2", OldCh::Main2.First);
    if (c == OldCh::Mono2) return t.One("MONO2", c);
    if (c == OldCh::Rev) return t.One("REV", c);
    return {};
}

}  // namespace

void TStatusBarPanels::ShowChannelName(int ch) const {
    const BYTE kind = GetAppData()->ModelKind;
    UnicodeString text;
    {
        TDataCriticalSection lock(false);
        text = kind == MODEL_KIND_HV470 ? Hv470ChannelText(ch) : OldChannelText(ch, kind);
    }
    bar_->Panels()->Items(0)->SetText(text);
}

bool TStatusBarPanels::Take(TMessage& Message, const std::function<void(int ch)>& nameChannel) const {
    TStatusPanel* valuePanel = bar_ ? bar_->Panels()->Items(1) : nullptr;
    if (Message.Msg == WM_MOUSEMOVE && valuePanel) {
        // Controls pass their own mouse moves on with their own coordinates,
        // so the message is finished here and never routed by its point.
        TPoint at;
        TWinControl* under = GetCursorPos(&at) ? FindVCLWindow(at) : nullptr;
        IHvBase* control = under ? HvBaseOf(under) : nullptr;
        if (!control) {
            valuePanel->SetText(UnicodeString());
            return true;
        }
        valuePanel->SetText(control->GetStatusText());
        nameChannel(control->GetCH());
        control->MouseMoveProcess();
        return true;
    }
    if ((Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE) && valuePanel && Message.LParam) {
        // The mouse came onto a control of the window or left one: pointing
        // at a control that is not ours (a plain label, the status bar, the
        // client area, a grid between its hover messages) clears the value
        // text, which only our controls' moves and the grids' messages write.
        TPoint at;
        TWinControl* under = GetCursorPos(&at) ? FindVCLWindow(at) : nullptr;
        if (!under || !HvBaseOf(under)) valuePanel->SetText(UnicodeString());
    }
    if (Message.Msg == kPatchHoverMsg && valuePanel) {
        if (const IPatchFrame* in = ShownFrame<TFmHV470InputPatchPanel>(views_[TViewId::Hv470InPatchView])) {
            const TPatchHoverTexts t = in->HoverTexts();
            valuePanel->SetText(Names(t.PatchTypeName) ? FormatResStr(kPatchHoverText, t.PatchTypeName.ToUtf8().c_str(),
                                                                      t.InputTypeName.ToUtf8().c_str())
                                                       : UnicodeString());
        } else if (const IPatchFrame* out = ShownFrame<TFmHV470OutputPatchPanel>(views_[TViewId::Hv470OutPatchView]);
                   out && Message.LParam == kOutputPatchHover) {
            valuePanel->SetText(out->HoverTexts().StatusStr);
        }
    } else if (Message.Msg == kSendHoverMsg && valuePanel) {
        // The bus grid names a cell by its input, the matrix grid by its patch text.
        if (const IPatchFrame* bus = ShownFrame<TFmHV470SendBusPanel>(views_[TViewId::Hv470SendBusView])) {
            const TPatchHoverTexts t = bus->HoverTexts();
            valuePanel->SetText(Names(t.InputTypeName) ? t.PatchTypeName + " -> " + t.InputTypeName : UnicodeString());
        } else if (const IPatchFrame* mtx = ShownFrame<TFmHV470SendMtxPanel>(views_[TViewId::Hv470SendMtxView])) {
            const TPatchHoverTexts t = mtx->HoverTexts();
            valuePanel->SetText(Names(t.PatchTypeName) ? t.PatchTypeName + " -> " + t.InputTypeName : UnicodeString());
        }
    }
    return false;
}
