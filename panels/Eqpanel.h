// The EQ panel: the parametric EQ of one HV470 channel, up to twelve bands
// with Q, FREQ and GAIN knobs and a THRU switch each, shown four at a time;
// the crossover high-pass and low-pass filters, each with a FREQ knob, a
// filter type, a slope and a THRU switch; the EQ ON switch; the page switches
// "1-4", "5-8", "9-12" and "XOVER"; and the response graph.
//
// What part of the EQ a channel has follows from its console channel: inputs
// 0 to 31 have four bands (and the input's own high-pass, drawn in the
// graph), channels 67 to 74 twelve bands and the crossover, 75 to 82 four
// bands and the crossover. The owner derives the Type from the EQ mode, the
// band page and the channel; the panel uses it only to lay itself out.
//
// Every SetChData lays the panel out again and shows the record. The page
// switches are the panel's only memory between calls: they steer which band
// a THRU switch and a knob stand for (GetBand) until the next SetChData.
// The knobs' own events go straight to the owner, which asks GetBand which
// band a knob edits; the panel raises events for its switches and combos.
#pragma once

#include <array>
#include <functional>

#include "Combocontrol.h"
#include "Dspctl.h"
#include "Eqgraf.h"
#include "Parampanel.h"

// A crossover filter's type or slope was chosen: catagory 0 high-pass, 1
// low-pass; type 0 Butterworth, 1 Bessel, 2 Linkwitz-Riley; slope code 0 to
// 3 for -6 to -24 dB/oct.
using TEqTypeSlopeEvent = std::function<void(IHvBase* Sender, int catagory, int type, int slope)>;

class TEqPanel : public TParamPanel {
public:
    static constexpr int kKnobs = 14;
    static constexpr int kSwitches = 11;
    static constexpr int kLabels = 25;
    static constexpr int kTypes = 19;
    // The Type that shows nothing, not even the graph.
    static constexpr int kEmptyType = 18;

    // Switch numbers.
    enum { kOn, kPage1, kPage5, kPage9, kThru1, kThru2, kThru3, kThru4, kPageXover, kThruHpf, kThruLpf };
    // Combo numbers.
    enum { kHpfSlope, kHpfType, kLpfSlope, kLpfType };

    // The older family's form: SimpleMode 1, the knobs' and graph's own
    // forms, the big switches at their own size.
    explicit TEqPanel(TComponent* owner);
    TEqPanel(TComponent* owner, unsigned char simpleMode);
    ~TEqPanel() override;

    // Lays the panel out for the Type, the channel and the band page (0
    // bands 1-4, 1 bands 5-8, 2 bands 9-12, 3 crossover) and shows the
    // record; on every call.
    void SetChData(int ch, int type, const GST_CMN_DSPCTL_EQ_INFO_HV470& rec, unsigned char page);
    // The older family's record: stores the Type, the page and the channel
    // and lays the panel out by the Type's row alone; no value is shown.
    void SetChData(int ch, int type, const GST_CMN_DSPCTL_EQ_INFO& rec, unsigned char page);
    void RefreshModule(const GST_CMN_DSPCTL_EQ_INFO_HV470& rec, unsigned char page);
    void RefreshModule(const GST_CMN_DSPCTL_EQ_INFO& rec, unsigned char page);
    using TParamPanel::RefreshModule;
    void RefreshCmp() override;
    void SetEqData(int ch, const GST_CMN_DSPCTL_EQ_INFO_HV470& rec, unsigned char page);
    // Stores the band page and gives the knobs the component types of its bands.
    void SetCompentType(unsigned char page);
    unsigned char BandPage() const { return page_; }
    // Also the panel's own IHvBase channel, which its children and the
    // receivers of its events read.
    void SetChNumber(int ch) override;
    void HideEditBox() override;
    void RefreshBack() override;

    // The band a knob of this panel edits: 0 to 11 bands 1 to 12, 12 the
    // crossover high-pass, 13 the low-pass; -1 for another knob, null, or a
    // panel outside SimpleMode 3.
    int GetBand(IHvBase* knob);
    // The filter shape code of a crossover filter from its type and slope:
    // Butterworth 0 to 3, Bessel 4 to 7, Linkwitz-Riley -12 8 and -24 9.
    static int GetHPFFileterMode(const GST_CMN_DSPCTL_EQ_INFO_HV470& rec);
    static int GetLPFFileterMode(const GST_CMN_DSPCTL_EQ_INFO_HV470& rec);

    // The knobs' conversions.
    AnsiString TransEqFLevelToString(int level);
    int TransEqFStringToLevel(const AnsiString& text);
    AnsiString TransEq1QLevelToString(int level);
    int TransEq1QStringToLevel(const AnsiString& text);
    AnsiString TransEq8QLevelToString(int level);
    int TransEq8QStringToLevel(const AnsiString& text);
    AnsiString TransEqQLevelToString(int level);
    int TransEqQStringToLevel(const AnsiString& text);
    AnsiString TransEqGainLevelToString(int level);
    int TransEqGainStringToLevel(const AnsiString& text);

    TPanelSwitchEvent OnEqSwitchChange;
    TPanelSwitchEvent OnEqBand1Change;
    TPanelSwitchEvent OnEqBand5Change;
    TPanelSwitchEvent OnEqBand9Change;
    TPanelSwitchEvent OnEqBandXoverChange;
    // Sender is the LIB switch panel itself.
    TSwitchChangeEvent OnLibSwitchChange;
    TPanelSwitchEvent OnGeqSwitchChange;
    // chnum: the band of the THRU switch (0 to 11 bands, 12 high-pass, 13 low-pass).
    TPanelSwitchNumEvent OnEqBANDSwitchChange;
    TEqTypeSlopeEvent OnEqTypeSlopeChange;

    // The children. Knob 3k is band k's Q, 3k+1 its FREQ, 3k+2 its GAIN (k
    // 0 to 3 on the page); 12 and 13 the crossover FREQ knobs. Switch panels
    // 0 "LIB>>", 1 "GEQ...".
    std::array<TKnobEditEx*, kKnobs> Knobs{};
    std::array<TSwitchBtnBig*, kSwitches> Switches{};
    std::array<TLabel*, kLabels> Labels{};
    TEqGraf* Graf = nullptr;
    std::array<TSwPanel*, 2> SwPanels{};
    std::array<TComboControl*, 4> Combos{};

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;

    void BtnEqSwitchChange(TObject* sender, bool state);
    void BtnEqPageChange(int page, bool state);
    void BtnEqBANDSwitchChange(int thru, bool state);
    void BtnLibChange(TObject* sender, bool state);
    void BtnGeqChange(TObject* sender, bool state);
    void ComboSlopeChange(int filter);
    void ComboTypeChange(int filter);

private:
    // The conversion pairs a knob can hold.
    enum class Conv : unsigned char { None, EqF, Eq1Q, Eq8Q, EqQ, EqGain };

    void Build(bool withSimpleMode);
    // Places and shows the children by the row of a Type, with the knobs'
    // set-up rows when given; without pageSwitches the page switches stay
    // hidden whatever the row says.
    void LayOut(int type, const std::array<TPnlTypeIni, kKnobs>* setup, bool pageSwitches);
    void SetConv(int knob, Conv conv);
    // The first band of the page switches' page on a 12-band channel.
    int PageBandBase() const;
    // Shows a crossover filter's type and slope in its two combos.
    void ShowFilter(TComboControl* type, TComboControl* slope, int typeCode, int slopeCode);
    void ShowGraph(int ch, const GST_CMN_DSPCTL_EQ_INFO_HV470& rec);
    // The switches an older record gives: ON, the band page, THRU off.
    void ShowOlderSwitches(bool on);

    unsigned char page_ = 0;
    // The Type row the children stand by; -1 before the first layout, when
    // they stand where construction put them.
    int rowShown_ = -1;
    // The channel's EQ works as a graphic EQ (a matrix in EQ mode 1).
    bool graphicEq_ = false;
    // Fed an older record: the switches follow it, not the HV470 rules.
    bool olderRecord_ = false;
    std::array<Conv, kKnobs> conv_{};
};
