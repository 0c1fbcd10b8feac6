// The channel option frame "Ch Option Parameter": whether a channel is mono
// or paired (stereo link, or fader link where its group pairs by fader
// link), on the HV470 the slope and kind of its crossover high-pass and
// low-pass filters, and its MANU switch. Which rows show, and so how high
// the frame opens, is chosen when it is attached. Choices are reported
// through the events; the frame never writes the data.
#pragma once

#include <functional>

#include "Colorfocusbtn.h"
#include "Combocontrol.h"
#include "Mixerdata.h"
#include "Slideframe.h"

// MANU switched: State true when the button is now down ("ON").
using TManuChangeEvent = std::function<void(TObject* Sender, bool State)>;
// The MONO/ST choice: exactly one of the two is 0 or 1, the other -1. Mono 1
// "ST" (stereo-link reading), FaderLinkStatus 1 "FADER LINK" (fader-link
// reading), 0 "MONO" in either.
using TMonoStChangeEvent = std::function<void(TObject* Sender, int Mono, int FaderLinkStatus)>;
// A filter choice: the selected entry (slope 0..3, kind 0..2), -1 with none.
using TFilterTypeChangeEvent = std::function<void(TObject* Sender, int Hpf)>;

class TFmChOptionPnl : public TSlideFrame {
public:
    explicit TFmChOptionPnl(TComponent* owner);

    TPanel* Panel1;
    TStaticText* ViewTitle;
    TLabel* LabelMonoSt;
    TComboControl* CtlCmbMonoSt;
    TLabel* LabelHpf;
    TLabel* LabelHpfSlope;
    TComboControl* CtlCmbHpfType;
    TLabel* LabelHpfType;
    TComboControl* CtlCmbHpfTypeEx;
    TLabel* LabelLpf;
    TLabel* LabelLpfSlope;
    TComboControl* CtlCmbLpfType;
    TLabel* LabelLpfType;
    TComboControl* CtlCmbLpfTypeEx;
    TLabel* LabelManual;
    TColorFocusBtn* CfBtnManual;

    // The console channel last shown.
    int CurCh = 0;
    // 3 the HV470's reading of the MONO/ST choice, anything else the older family's.
    BYTE SimpleMode = 3;
    TManuChangeEvent OnManuChange;
    TMonoStChangeEvent OnMonoSTChange;
    TFilterTypeChangeEvent OnHpfTypeChange;
    TFilterTypeChangeEvent OnLpfTypeChange;
    TFilterTypeChangeEvent OnHpfTypeExChange;
    TFilterTypeChangeEvent OnLpfTypeExChange;

    // Row layouts of the HV470 (AttachEx, SetLayoutEx): MANU alone; with
    // MONO/ST; with MONO/ST, HPF and LPF; with MONO/ST and HPF; with MONO/ST
    // and LPF. Another value keeps the MANU place and the full height.
    enum : int { kRowsManu = 0, kRowsMonoSt = 1, kRowsAll = 2, kRowsHpf = 3, kRowsLpf = 4 };

    // Older family: the MANU row, with the MONO/ST row when monoStRow.
    void Attach(TWinControl* parent, int left, int top, bool monoStRow) override;
    // HV470: the rows of a layout type.
    void AttachEx(TWinControl* parent, int left, int top, int rowType) override;
    // Re-lays out an attached frame at once (the height changes, the full
    // height stays); the MONO/ST combo enabled as enableMonoSt says.
    void SetLayout(bool showMonoSt, bool enableMonoSt) override;
    // As AttachEx for a type 0..4, with the height set to the full height at
    // once; the MONO/ST combo enabled as enableMonoSt says, for every type.
    void SetLayoutEx(int rowType, bool enableMonoSt) override;
    // The options of a console channel (a channel without a DSP record shows
    // "MONO" and the default filter entries).
    void SetCurData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur) override;
    void SetCurDataOld(int ch, const GST_CMN_CURRENT_DATA_FMT* cur) override;
    void SetSimpleMode(int mode) override { SimpleMode = static_cast<BYTE>(mode); }

    void CtlCmbMonoStChange(TObject* Sender);
    void CtlCmbHpfTypeChange(TObject* Sender);
    void CtlCmbLpfTypeChange(TObject* Sender);
    void CtlCmbHpfTypeExChange(TObject* Sender);
    void CtlCmbLpfTypeExChange(TObject* Sender);
    void CfBtnManualClick(TObject* Sender);

private:
    // The common start of both attach forms: placed, hidden, height 0, timer off.
    void AttachCommon(TWinControl* parent, int left, int top);
    // Hides the MONO/ST, HPF and LPF rows, then shows and places those of
    // the type with MANU below them; false for a type outside 0..4.
    bool LayOutRows(int rowType);
    void PlaceManu(int top, int buttonTop);
    void HideFilterRows();
    void ShowMonoStRow(bool show);
    void FillMonoSt(bool faderLinkMode, bool pairedNow);
    // The filter combos with their entries and the stored choices.
    void FillFilters(const GST_CMN_DSPCTL_DSP_INFO_HV470* dsp);
    void ShowManu(bool on);
    void RaiseFilter(const TFilterTypeChangeEvent& event, TObject* Sender, TComboControl* combo, int last);
};
