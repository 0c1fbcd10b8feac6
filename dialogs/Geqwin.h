// The graphic EQ window: the 31 bands and the output level of one matrix
// channel's graphic EQ as 32 vertical faders, with a channel spin, typed FREQ
// and GAIN fields, the EQ ON and LIB switches, a Clear button and the
// channel's name.
//
// The window never writes the data image and never talks to the mixer: each
// edit leaves it as one of its events, and its owner (the main window) turns
// the event into a setter call and loads the window again through its
// setters. It serves both families: the HV470 (SimpleMode 3, all 16
// matrices, console channels 67-82) and the older one (matrices 13-16,
// console channels 60-63). Everything runs on the UI thread.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Windowmakers.h"

class TColorFocusBtn;
class TFader;
class TSpinControl;
class TSwitchBtnBig;
class TSwPanel;

class TFmGeqWin : public TForm, public IHvGeqWindow {
public:
    static constexpr int kBands = 32;
    // The channel shown before the first load.
    static constexpr int kNoChannel = 255;

    explicit TFmGeqWin(TComponent* owner);
    ~TFmGeqWin() override;

    // --- IHvGeqWindow ---
    TCustomForm* GeqForm() override { return this; }
    void SetSimpleMode(int mode) override { SimpleMode = static_cast<unsigned char>(mode); }
    void SetOnBtn(bool on) override;
    void SetLibBtn(bool on) override;
    void FocusSpinControl() override;
    void SetChNamesHv470(const GST_CMN_CURRENT_DATA_FMT_HV470& cur) override { SetGeqChNamesHV470(cur); }
    void SetChNames(const GST_CMN_CURRENT_DATA_FMT& cur) override { SetGeqChNames(cur); }
    void SetChDataHv470(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur) override { SetGeqChDataHV470(ch, cur); }
    void SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cur) override { SetGeqChData(ch, cur); }
    int ShownChannel() const override { return channel_; }
    void SetEnabledCmp(bool b) override;
    void SetEnabledFader(bool b) override;

    // The 16 matrix names of the channel status table, at most 5 characters
    // each, into the name table all windows share.
    void SetGeqChNames(const GST_CMN_CURRENT_DATA_FMT& cur);
    void SetGeqChNamesHV470(const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    // Shows matrix channel `ch` (console number) of the family's current
    // data; a channel outside the family's matrices leaves the window as it is.
    void SetGeqChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cur);
    void SetGeqChDataHV470(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur);

    bool EnabledCmp() const { return enabledCmp_; }
    bool EnabledFader() const { return enabledFader_; }
    int CurrentChannel() const { return channel_; }
    int CurrentBand() const { return band_; }
    bool NameEditOpen() const { return nameEditOpen_; }

    // 3 the HV470's behaviour, any other value the older family's.
    unsigned char SimpleMode = 1;

    // The design's controls.
    TLabel* m_pLabel;
    TLabel* m_pChLabel;
    TSpinControl* SpinControl;
    TLabel* FreqLabel;
    TLabel* HzLabel;
    TLabel* GainLabel;
    TLabel* dbLabel;
    TLabel* Label1;
    TLabel* Label2;
    TEdit* FreqEdit;
    TEdit* GainEdit;
    TColorFocusBtn* ClearBtn;
    TSwitchBtnBig* OnBtn;
    TSwPanel* LibBtn;
    TEdit* ChNameEdit;
    TFader* Faders[kBands];
    TLabel* Labels[49];

    // The name table as a program run starts with it ("CHANNEL 1" ...).
    static void ResetChNames();
    // The frequency text of a band ("20" .. "20k", "OUTPUT" for band 31).
    static const char* BandFreqText(int band);
    // The left edge of a band's fader.
    static int BandLeft(int band);

    // The design's handlers.
    void FormPaint(TObject* Sender);
    void SpinControlChange(IHvBase* Sender, int n);
    void SpinControlEditExit(IHvBase* Sender);
    void SpinControlKeyDown(IHvBase* Sender, WORD& Key, TShiftState Shift);
    void FaderMouseDown(IHvBase* Sender);
    void FaderChange(TObject* Sender, int Position);
    void FaderKnobMouseDown(IHvBase* Sender);
    void FaderKnobMouseUp(IHvBase* Sender);
    void GainEditExit(TObject* Sender);
    void GainEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void FreqEditExit(TObject* Sender);
    void FreqEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void ClearBtnClick(TObject* Sender);
    void SwBtnChange(TObject* Sender, bool State);
    void LibSwBtnChange(TObject* Sender, bool State);
    void LabelDblClick(TObject* Sender);
    void ChNameEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void ChNameEditKeyPress(TObject* Sender, char16_t& Key);
    void ChNameEditExit(TObject* Sender);
    void ChNameEditEnter(TObject* Sender);

private:
    bool Hv470() const { return SimpleMode == 3; }
    // The console number of matrix n, and whether n is one the family shows.
    int MatrixCh(int n) const { return n + (Hv470() ? 66 : 47); }
    bool ValidMatrix(int n) const { return Hv470() ? n >= 1 && n <= 16 : n >= 13 && n <= 16; }
    int MatrixOf(int ch) const { return ch - (Hv470() ? 66 : 47); }
    int BandOf(const void* fader) const;
    // Loads the levels and the ON byte of the channel's EQ (steps shared by
    // both families).
    void LoadChannel(int ch, const BYTE* levels, bool eqOn);
    void ApplySpin(int n);
    void ShowBandTexts();
    void CloseNameEdit();
    void CommitNameEdit();
    void Redraw();

    int channel_ = kNoChannel;
    int band_ = 0;
    bool nameEditOpen_ = false;
    bool enabledCmp_ = true;
    bool enabledFader_ = true;
};

// Makes the graphic EQ window the main window's switch opens; the program
// calls it once at start-up.
void RegisterGeqWindow();
