// The HV470 single matrix view: one of the 16 matrices (console channels
// 67-82) with its gain, dynamics, EQ, bus-to-matrix mixing and assignment
// as parameter panels, under a header with the channel spin ("Matrix Ch.",
// 1-16), the channel name with its name edit, the OPT switch and the I/O
// PATCH box with the matrix's input source and output targets.
#pragma once

#include "Assignpanel.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Gainpanel.h"
#include "Matrixpanel.h"
#include "Meterdata.h"
#include "Singleview.h"

// The EQ panel Type of a matrix channel for its EQ mode m and band page t,
// and the page the panel is given. Matrices 1-8 (channels 67-74) have 12
// bands and the crossover, 9-16 four bands and the crossover; a page the
// matrix's layout does not offer shows the first page (page 0). A mode
// above 3 gives the empty Type 18.
int MatrixEqType(int ch, int m, int t, unsigned char& page);

class TFmHV470SingleMatrixPanel : public TChannelViewBase {
public:
    explicit TFmHV470SingleMatrixPanel(TComponent* owner);
    ~TFmHV470SingleMatrixPanel() override;

    // Loads matrix channel ch: header, I/O PATCH box and every panel.
    void SetMatrixChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur, GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                         GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2);
    // Each does its part only when ch is the channel shown.
    void DrawModule(int ch) override;
    void DrawEqPanel(int ch) override;
    void DrawDynPanel(int ch) override;
    void DrawGainPanel(int ch) override;
    // The long names of matrices 1-16 (at most 17 characters each), then the header.
    void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470* cur) override {
        if (cur) SetChName(*cur);
    }

    void SetVisible(bool v) override;
    unsigned short PatchOutFocusIoNum() const { return patchOutFocusIoNum_; }
    bool IsDelayAssign(int) { return true; }

    void ExitEdit() override;
    void Refresh() override;
    void RefreshPanel();
    void RefreshBack() override;
    void CreateWnd() override;

    void SpinPosChange(IHvBase* Sender, int Pos) override;
    void OnEditChNumChange(IHvBase* Sender) override;

    GST_CMN_SYSTEM_DATA_2_FMT_HV470* SysData2 = nullptr;

    TDynPanel* DynPanel = nullptr;
    TEqPanel* EqPanel = nullptr;
    TMatrixPanel* MatrixPanel = nullptr;
    // Shown only while the matrix's EQ mode is 0, enabled only online.
    TAssignPanel* AssignPanel = nullptr;
    TLabel* ChKindLabel = nullptr;

    // "MT 1" to "MT16"; one table for the whole program.
    static char MatrixNames[16][32];
    static void ResetMatrixNames();

protected:
    void NameCommitted(const AnsiString& name) override;

private:
    void FeedGain(const GST_CMN_DSPCTL_DSP_INFO_HV470& d);
    void FeedDyn(const GST_CMN_DSPCTL_DSP_INFO_HV470& d, int dsp);
    void FeedEq(const GST_CMN_DSPCTL_DSP_INFO_HV470& d);
    // Shows the assignment panel for EQ mode 0 only, enabled while online.
    void ShowAssign(unsigned char eqMode);
    UnicodeString ShownName() const;
    void ChooseChannel(int pos, bool setSpin);

    unsigned short patchOutFocusIoNum_ = 1;
};
