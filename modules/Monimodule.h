// The monitor section of the mixer as strip modules, shown from the monitor
// control table of the current data.
//
// TMoniModule, the monitor block of the older family's bus page: which
// sources feed the monitor (BUS 1-14, MAIN L/R, EXT 1/2, AIR), the PFL box
// (PFL clear, its mono mix, PFL mode solo or mix), PFL safe with a second
// mono mix switch, a PFL fader and the stereo monitor fader. Under the
// HV470 layout (SimpleMode 3) the sources are MAIN L/R, INPUT 13/14, INPUT
// 15/16 and MONITOR MIX, and the monitor is always on.
//
// Every switch only reports its click; the sources do not exclude each
// other inside the module, and the next data refresh shows what the mixer
// holds. The PFL modes do: the lit mode is the one that cannot be clicked,
// and a click on the other one turns the lit one off first.
//
// The switches start lit and unclickable; the first data refresh or lock
// change arms them.
#pragma once

#include "Dspctl.h"
#include "Moduleframe.h"

class TMeterModule;
class TMeterSTModule;
class TFaderModuleBase;

// What the monitor block and its narrow variant share: the properties, the
// events, the colours and the background with its squares.
class TMoniSelectorModule : public TStripModule {
public:
    // The older table: PflLit 1 while any channel's PFL is on; MeterA and
    // MeterB the monitor meters; MoniOnForced 1 forces the monitor on.
    void SetChData(const GST_CMN_MTRCTL_TBL& tbl, unsigned char PflLit, int MeterA, int MeterB,
                   unsigned char MoniOnForced) {
        SetMoniData(tbl, PflLit, MeterA, MeterB, MoniOnForced);
    }
    // The HV470 table, with the block's channel.
    void SetChData(int ch, const GST_CMN_MTRCTL_TBL_HV470& tbl, unsigned char PflLit, int MeterA, int MeterB,
                   unsigned char MoniOnForced) {
        SetChNumber(ch);
        SetMoniData(tbl, PflLit, MeterA, MeterB, MoniOnForced);
    }
    virtual void SetMoniData(const GST_CMN_MTRCTL_TBL& tbl, unsigned char PflLit, int MeterA, int MeterB,
                             unsigned char MoniOnForced) = 0;
    virtual void SetMoniData(const GST_CMN_MTRCTL_TBL_HV470& tbl, unsigned char PflLit, int MeterA, int MeterB,
                             unsigned char MoniOnForced) = 0;

    int ChNumber() const { return chNumber_; }
    // Also the channel the children report.
    void SetChNumber(int ch);
    // Stored; recolours no child.
    void SetColor(TColor c) override;
    TColor SqColor() const { return sqColor_; }
    // The colour of the squares and of the labels.
    void SetSqColor(TColor c);

    void RefreshBack() override;
    void RefreshCmp() override {}

    // 0 the older family's rows, 1 the HV470's.
    unsigned char LabelSet = 0;

    TModuleSwitchEvent OnAirSelChange;
    TModuleSwitchEvent OnExt1SelChange;
    TModuleSwitchEvent OnExt2SelChange;
    TModuleSwitchEvent OnBus1SelChange;
    TModuleSwitchEvent OnBus2SelChange;
    TModuleSwitchEvent OnInput1314SelChange;
    TModuleSwitchEvent OnBus3SelChange;
    TModuleSwitchEvent OnInput1516SelChange;
    TModuleSwitchEvent OnBus4SelChange;
    TModuleSwitchEvent OnMonitorMixSelChange;
    TModuleSwitchEvent OnBus5SelChange;
    TModuleSwitchEvent OnBus6SelChange;
    TModuleSwitchEvent OnBus7SelChange;
    TModuleSwitchEvent OnBus8SelChange;
    TModuleSwitchEvent OnBus9SelChange;
    TModuleSwitchEvent OnBus10SelChange;
    TModuleSwitchEvent OnBus11SelChange;
    TModuleSwitchEvent OnBus12SelChange;
    TModuleSwitchEvent OnBus13SelChange;
    TModuleSwitchEvent OnBus14SelChange;
    TModuleSwitchEvent OnMasterLRSelChange;
    TModuleSwitchEvent OnPflClearChange;
    TModuleSwitchEvent OnModeSoloChange;
    TModuleSwitchEvent OnModeMixChange;
    TModuleSwitchEvent OnModeMonoChange;
    TModuleSwitchEvent OnMonoChange;
    TModuleSwitchEvent OnSafeChange;

    // The first four source switches: BUS 1-4, or under the HV470 layout
    // MAIN L/R, INPUT 13/14, INPUT 15/16 and MONITOR MIX.
    void BtnMix1SelChange(TObject* Sender, bool BtnState) { RaiseMix(0, BtnState); }
    void BtnMix2SelChange(TObject* Sender, bool BtnState) { RaiseMix(1, BtnState); }
    void BtnMix3SelChange(TObject* Sender, bool BtnState) { RaiseMix(2, BtnState); }
    void BtnMix4SelChange(TObject* Sender, bool BtnState) { RaiseMix(3, BtnState); }

protected:
    // squares: the seven square rows of each label set.
    TMoniSelectorModule(TComponent* owner, unsigned char simpleMode, int width, const char* traceName,
                        const TModulePlace (*squares)[7]);

    // The fader submodules and the labels take the shown colour.
    void ColorChildren(TColor c) override;
    virtual void ColorLabels(TColor c) = 0;
    virtual void ColorFaders(TColor c) = 0;
    // The labels of a row set: parented, centred, silver "Tahoma", in SqColor.
    TLabel* NewMoniLabel(const TModuleLabelRow& row, bool transparent);
    // A switch of a row set: place, caption in font size 6, colour; it stays
    // as it is otherwise (lit and unclickable until the first refresh).
    static void PlaceMoniSwitch(TSwitchBtnSmall* sw, const TModuleSwitchRow& row, TSwitchChangeEvent onChange);
    // Whether a source bit of the 24-bit MoniSource is set.
    static bool SourceOn(std::uint32_t moniSource, int bit);
    // The fader set-up of the monitor fader under the module's SimpleMode.
    const TFaderExParam& MoniFaderParam() const;
    // The row pair of the SimpleMode: 0 for SimpleMode 1 and 2, 1 for 3.
    int FaderRowPair() const { return SimpleMode == 3 ? 1 : 0; }

private:
    void RaiseMix(int i, bool BtnState);

    const TModulePlace (*squares_)[7];
    int chNumber_ = 0;
    TColor sqColor_;
};

class TMoniModule : public TMoniSelectorModule {
public:
    explicit TMoniModule(TComponent* owner);
    TMoniModule(TComponent* owner, unsigned char simpleMode);

    void SetMoniData(const GST_CMN_MTRCTL_TBL& tbl, unsigned char PflLit, int MeterA, int MeterB,
                     unsigned char MoniOnForced) override;
    void SetMoniData(const GST_CMN_MTRCTL_TBL_HV470& tbl, unsigned char PflLit, int MeterA, int MeterB,
                     unsigned char MoniOnForced) override;

    // Locks the PFL box and PFL safe switches with the faders.
    void SetFaderLocked(int locked) override;

    void BtnMix5SelChange(TObject* Sender, bool BtnState) { Raise(OnBus5SelChange, BtnState); }
    void BtnMix6SelChange(TObject* Sender, bool BtnState) { Raise(OnBus6SelChange, BtnState); }
    void BtnMix7SelChange(TObject* Sender, bool BtnState) { Raise(OnBus7SelChange, BtnState); }
    void BtnMix8SelChange(TObject* Sender, bool BtnState) { Raise(OnBus8SelChange, BtnState); }
    void BtnMix9SelChange(TObject* Sender, bool BtnState) { Raise(OnBus9SelChange, BtnState); }
    void BtnMix10SelChange(TObject* Sender, bool BtnState) { Raise(OnBus10SelChange, BtnState); }
    void BtnMix11SelChange(TObject* Sender, bool BtnState) { Raise(OnBus11SelChange, BtnState); }
    void BtnMix12SelChange(TObject* Sender, bool BtnState) { Raise(OnBus12SelChange, BtnState); }
    void BtnMix13SelChange(TObject* Sender, bool BtnState) { Raise(OnBus13SelChange, BtnState); }
    void BtnMix14SelChange(TObject* Sender, bool BtnState) { Raise(OnBus14SelChange, BtnState); }
    void BtnMasterLRSelChange(TObject* Sender, bool BtnState) { Raise(OnMasterLRSelChange, BtnState); }
    void BtnExt1SelChange(TObject* Sender, bool BtnState) { Raise(OnExt1SelChange, BtnState); }
    void BtnExt2SelChange(TObject* Sender, bool BtnState) { Raise(OnExt2SelChange, BtnState); }
    void BtnAirSelChange(TObject* Sender, bool BtnState) { Raise(OnAirSelChange, BtnState); }
    void BtnPflClearChange(TObject* Sender, bool BtnState) { Raise(OnPflClearChange, BtnState); }
    void BtnModeMonoChange(TObject* Sender, bool BtnState) { Raise(OnModeMonoChange, BtnState); }
    void BtnModeSoloChange(TObject* Sender, bool BtnState);
    void BtnModeMixChange(TObject* Sender, bool BtnState);
    void BtnSafeChange(TObject* Sender, bool BtnState) { Raise(OnSafeChange, BtnState); }
    void BtnMonoChange(TObject* Sender, bool BtnState) { Raise(OnMonoChange, BtnState); }

    // The PFL fader: its CH switch is not shown.
    TMeterModule* PflMeterModule = nullptr;
    // The monitor fader; its CH switch is the monitor's on switch.
    TMeterSTModule* MoniMeterModule = nullptr;
    // 0-13 BUS 1-14 (0-3 the HV470 sources), 14 MAIN L/R, 15 EXT 1, 16 EXT 2,
    // 17 AIR, 18 PFL clear, 19 PFL mono mix, 20 SOLO, 21 MIX, 22 PFL safe,
    // 23 the mono mix beside PFL safe.
    TSwitchBtnSmall* Switches[24] = {};
    TLabel* Labels[14] = {};

protected:
    void CreateWnd() override;
    void ColorLabels(TColor c) override;
    void ColorFaders(TColor c) override;

private:
    void Build(bool withMode);
    // Steps shared by both tables: the PFL box, PFL safe and the PFL fader.
    void ShowPfl(unsigned char PflLit, std::uint8_t monoMix, std::uint8_t mode, std::uint8_t safe,
                 std::uint8_t moniMono, int pflLevel);
    // The lit PFL mode cannot be clicked.
    void LockLitMode();
};
