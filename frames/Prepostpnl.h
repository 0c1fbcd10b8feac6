// The PRE/POST frames of a channel's 16 bus sends (TFmAuxOptionPnl) and 16
// matrix sends (TFmMixOptionPnl): one form, a combo per send showing whether
// the send is taken before ("PRE") or after ("POST") the fader, from one bit
// each of a 16-bit word of the channel's DSP record. A pick in a combo is
// reported through OnPrePostChange; the frame never writes the data.
#pragma once

#include <functional>

#include "Combocontrol.h"
#include "Mixerdata.h"
#include "Slideframe.h"

// The operator picked an entry: ch the channel of the last SetCurData, mixnum
// the send 1 to 16, PrePost the entry (0 "PRE", 1 "POST").
using TPrePostChangeEvent = std::function<void(TObject* Sender, int ch, int mixnum, int PrePost)>;

class TPrePostPnl : public TSlideFrame {
public:
    // The height a PRE/POST frame is attached and opens at.
    static constexpr int kHeight = 463;

    TStaticText* ViewTitle;
    TPanel* Panelno7;
    TLabel* Label1;
    TLabel* Labelno[16];
    TComboControl* CtlCmbno[16];

    // The console channel last shown.
    int CurCh = 0;
    // 3 after construction; the frame itself never reads it.
    BYTE SimpleMode = 3;
    TPrePostChangeEvent OnPrePostChange;

    // Placed and hidden at its full height; the first tick after Open only
    // ends the slide, so the frame appears at once.
    void Attach(TWinControl* parent, int left, int top) override;
    // The send points of console channel ch (which must have a DSP channel;
    // one without shows every send as "PRE").
    void SetCurData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur) override;
    void SetSimpleMode(int mode) override { SimpleMode = static_cast<BYTE>(mode); }

    // The handler of combo n's OnChange (n 1 to 16).
    void CtlCmbChange(TObject* Sender, int n);
#define HV_PREPOST_CMB_HANDLER(n) \
    void CtlCmb##n##Change(TObject* Sender) { CtlCmbChange(Sender, n); }
    HV_PREPOST_CMB_HANDLER(1)
    HV_PREPOST_CMB_HANDLER(2)
    HV_PREPOST_CMB_HANDLER(3)
    HV_PREPOST_CMB_HANDLER(4)
    HV_PREPOST_CMB_HANDLER(5)
    HV_PREPOST_CMB_HANDLER(6)
    HV_PREPOST_CMB_HANDLER(7)
    HV_PREPOST_CMB_HANDLER(8)
    HV_PREPOST_CMB_HANDLER(9)
    HV_PREPOST_CMB_HANDLER(10)
    HV_PREPOST_CMB_HANDLER(11)
    HV_PREPOST_CMB_HANDLER(12)
    HV_PREPOST_CMB_HANDLER(13)
    HV_PREPOST_CMB_HANDLER(14)
    HV_PREPOST_CMB_HANDLER(15)
    HV_PREPOST_CMB_HANDLER(16)
#undef HV_PREPOST_CMB_HANDLER

protected:
    // `sends` names the sends in Label1: "BUS" or "MATRIX".
    TPrePostPnl(TComponent* owner, const char* name, const char* sends);
    // The send-point word of a DSP record that the frame shows.
    virtual WORD PointWord(const GST_CMN_DSPCTL_DSP_INFO_HV470& dsp) const = 0;
};
