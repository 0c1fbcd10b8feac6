// The dynamics panel: the gate (threshold, attack, release) and the
// compressor (threshold, ratio, attack, release, make-up gain) of one
// channel, with the transfer graph, a gain-reduction section (the gate lamp
// and the compressor's reduction meter), the ON switch and the page switches
// GATE and COMP.
//
// GATE and COMP choose which knobs the panel shows; they are not parameters
// of the record. The owner keeps the chosen page, derives the Type from it
// and hands it back through SetChData, so a page click comes back as a new
// Type and a new layout. The layout is rebuilt only for a new channel or a
// new Type; the values are shown on every SetChData. The knobs' own events
// go straight to the owner.
#pragma once

#include <array>

#include "Dspctl.h"
#include "Dyngraf.h"
#include "Parampanel.h"
#include "Vmeter.h"

class TDynPanel : public TParamPanel {
public:
    static constexpr int kTypes = 17;
    // Switch numbers.
    enum { kOn, kGate, kComp };
    // Knob numbers: gate threshold, attack, release; compressor threshold,
    // ratio, attack, release; depth (never shown); make-up gain.
    enum { kGateTh, kGateAtt, kGateRls, kCompTh, kRatio, kCompAtt, kCompRls, kDepth, kGain };

    // The older family's form: SimpleMode 1, Type 0, the meter's own range.
    explicit TDynPanel(TComponent* owner);
    // Type 14; the knobs get the component types 3 to 11 and the meter the
    // range -40 to 0.
    TDynPanel(TComponent* owner, unsigned char simpleMode);
    ~TDynPanel() override;

    // gatePage non-zero: the gate page. compReduction and gateReduction are
    // the channel's compressor and gate gain reduction from the meter record.
    void SetChData(int ch, int type, const GST_CMN_DSPCTL_DYNAMICS_INFO& info, unsigned char gatePage,
                   int compReduction, int gateReduction);
    // The reverb forms, Types 5 to 12 only (any other Type changes nothing):
    // lays the panel out with the ON switch alone; no reverb value is shown.
    void SetChData(int ch, int type, const GST_CMN_DSPCTL_REVERB_INFO_HV470& info);
    void SetDynData(int ch, const GST_CMN_DSPCTL_DYNAMICS_INFO& info, unsigned char gatePage, int compReduction,
                    int gateReduction);
    void RefreshCmp() override;
    void HideEditBox() override;
    void RefreshBack() override;

    // The knobs' conversions. The compressor threshold is stored as 60 - the
    // knob level; its pair turns that round.
    AnsiString TransExpGateThLevelToString(int level);
    int TransExpGateThStringToLevel(const AnsiString& text);
    AnsiString TransDynAtkLevelToString(int level);
    int TransDynAtkStringToLevel(const AnsiString& text);
    AnsiString TransDynRlsLevelToString(int level);
    int TransDynRlsStringToLevel(const AnsiString& text);
    AnsiString TransCompThLevelToString(int level);
    int TransCompThStringToLevel(const AnsiString& text);
    AnsiString TransCompRatioLevelToString(int level);
    AnsiString TransCompGainLevelToString(int level);
    int TransCompGainStringToLevel(const AnsiString& text);
    // The depth and reverb vocabulary; no knob of the panel uses them.
    AnsiString TransCompDepth1LevelToString(int level);
    int TramsCompDepth1StringToLevel(const AnsiString& text);
    AnsiString TransCompDepth2LevelToString(int level);
    int TramsCompDepth2StringToLevel(const AnsiString& text);
    AnsiString TransPreDelayLevelToString(int level);
    int TransPreDelayStringToLevel(const AnsiString& text);
    AnsiString TransRevDecayLevelToString(int level);
    int TransRevDecayStringToLevel(const AnsiString& text);
    AnsiString TransReverbTimeLevelToString(int level);
    int TransReverbTimeStringToLevel(const AnsiString& text);
    AnsiString TransDlyRevBalLevelToString(int level);
    int TransDlyRevBalStringToLevel(const AnsiString& text);

    // ON of the older family's panels.
    TPanelSwitchEvent OnOnOffSwitchChange;
    // ON of an HV470 panel: chnum is the panel's Type, from which the
    // receiver tells the gate's switch (Types 1, 3) from the compressor's.
    TPanelSwitchNumEvent OnSWOnOffSwitchChange;
    // ON of an HV470 panel in a reverb Type (5 to 12).
    TPanelSwitchEvent OnOnOffReverbSwitchChange;
    TPanelSwitchEvent OnLibSwitchChange;
    TPanelSwitchEvent OnGateSwitchChange;
    TPanelSwitchEvent OnCompSwitchChange;

    // The children: switches ON, GATE, COMP; the LIB switch; the captions
    // "GAIN REDUCTION", "GATE", "COMP"; the knobs; the compressor reduction
    // meter; the transfer graph; the gate lamp (a caption-less label).
    std::array<TSwitchBtnBig*, 3> Switches{};
    TSwPanel* LibSwitch = nullptr;
    std::array<TLabel*, 3> Labels{};
    std::array<TKnobEditEx*, 9> Knobs{};
    TVmeter* Meter = nullptr;
    TDynGraf* Graf = nullptr;
    TLabel* GateLamp = nullptr;
    // The 31 ratio texts that the ratio knob offers in its list.
    const TStringList& RatioItems() const { return ratioItems_; }

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;

    void BtnOnOffChange(TObject* sender, bool btnState);
    void BtnGateChange(TObject* sender, bool btnState);
    void BtnCompChange(TObject* sender, bool btnState);
    void BtnLibChange(TObject* sender, bool btnState);

private:
    void Build(bool withSimpleMode);
    void AssignConversions();
    // The page switches: the gate page's or the compressor page's on and disabled.
    void ShowPage(bool gatePage);

    TStringList ratioItems_;
    bool conversionsSet_ = false;
};
