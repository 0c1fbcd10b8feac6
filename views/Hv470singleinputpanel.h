// The HV470 single input view: one input channel (console channels 0-47)
// with all its blocks as parameter panels side by side (gain, dynamics,
// 12-band EQ, D-NOTCH, delay, the sends to buses 1-16 and REV 1/2, the sends
// to matrices 1-16), under a header with the channel spin ("Input Ch."), the
// channel name and its name edit, the OPT switch and the I/O PATCH box that
// names the channel's input source.
//
// The main window loads a channel with SetInputChData whenever the page is
// shown, a channel is chosen or a whole repaint runs; the single custom view
// borrows the view and then holds its header controls, which leaves the
// view's own header alone (the spin has no parent).
#pragma once

#include "Auxmixpanel.h"
#include "Auxpanel.h"
#include "Dlypanel.h"
#include "Dnotchpanel.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Gainpanel.h"
#include "Meterdata.h"
#include "Singleview.h"

// The event of the insert switch: the state and the channel shown.
using TInsSwitchEvent = std::function<void(IHvBase* Sender, bool BtnState, int chnum)>;

class TFmHV470SingleInputPanel : public TChannelViewBase {
public:
    explicit TFmHV470SingleInputPanel(TComponent* owner);
    ~TFmHV470SingleInputPanel() override;

    // Loads channel ch: header, I/O PATCH box and every panel.
    void SetInputChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur, GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                        GST_CMN_SYSTEM_DATA_FMT_HV470& sys, GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2);
    // Reloads the channel from the kept records when ch is the one shown.
    void DrawModule(int ch) override;
    void DrawEqPanel(int ch) override;
    void DrawDynPanel(int ch) override;
    void DrawDNotchPanel(int ch) override;
    // The long names of inputs 1-48 from the current data's name table (at
    // most 17 characters each), then the header.
    void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470* cur) override {
        if (cur) SetChName(*cur);
    }

    // The view's shown flag and the control's visibility together; showing
    // makes the image, hiding frees it and releases the OPT switches.
    void SetVisible(bool v) override;
    unsigned char SimpleMode() const { return simpleMode_; }
    void SetSimpleMode(unsigned char v) { simpleMode_ = v; }
    virtual unsigned char IsSimpleModel() { return simpleMode_; }
    int DisplayPart() const { return displayPart_; }
    // 1: the spin runs over inputs 1-32; any other value inputs 33-48.
    void SetDisplayPart(int part);
    unsigned short PatchInFocusIoNum() const { return patchInFocusIoNum_; }

    void ExitEdit() override;
    // The header: spin, name, open name edit.
    void Refresh() override;
    // Every panel from the kept records.
    void RefreshPanel();
    void RefreshBack() override;
    void CreateWnd() override;

    bool IsExt() { return false; }
    int TransKindToIndex(int kind) { return kind == 1 ? 0 : -1; }
    // Whether the second system data's delay list names the channel.
    bool IsDelayAssign(int ch);
    void OnEnterComboBox(TObject* Sender);
    void BtnInsChange(TObject* Sender, bool BtnState);

    // The channel choice handlers of the spin.
    void SpinPosChange(IHvBase* Sender, int Pos) override;
    void OnEditChNumChange(IHvBase* Sender) override;

    TInsSwitchEvent OnInsSwitchChange;

    GST_CMN_SYSTEM_DATA_FMT_HV470* SysData = nullptr;
    GST_CMN_SYSTEM_DATA_2_FMT_HV470* SysData2 = nullptr;

    TDynPanel* DynPanel = nullptr;
    TEqPanel* EqPanel = nullptr;
    TDlyPanel* DlyPanel = nullptr;
    TAuxPanel* AuxPanel = nullptr;
    TAuxMixPanel* AuxMixPanel = nullptr;
    TDNotchPanel* DNotchPanel = nullptr;
    TLabel* ChKindLabel = nullptr;

    // The names of inputs 1-48, one table for the whole program.
    static char InputNames[48][32];
    // Puts back the initial names "IN1" to "IN48".
    static void ResetInputNames();

protected:
    void NameCommitted(const AnsiString& name) override;

private:
    // The steps of RefreshPanel; each does nothing without records.
    void FeedGain(const GST_CMN_DSPCTL_DSP_INFO_HV470& d);
    void FeedDyn(int ch, const GST_CMN_DSPCTL_DSP_INFO_HV470& d, int dsp);
    void FeedDelay(GST_CMN_DSPCTL_DSP_INFO_HV470& d);
    void FeedSends(const GST_CMN_DSPCTL_DSP_INFO_HV470& d);
    void FeedDNotch(int ch, GST_CMN_DSPCTL_DSP_INFO_HV470& d);
    // The name of the channel shown, empty outside the table.
    UnicodeString ShownName() const;
    bool Loaded() const { return CurData && MeterData && SysData && SysData2; }
    void ChooseChannel(int pos);

    unsigned char simpleMode_ = 3;
    int displayPart_ = 1;
    unsigned short patchInFocusIoNum_ = 1;
};
