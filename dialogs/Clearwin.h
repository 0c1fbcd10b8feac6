// The data clear dialog of the Edit menu: the operator picks what goes back
// to the default values (all data, areas of the current data, a range of
// pattern memories); OK builds the clear request and runs the clear, which
// online also brings the mixer in step.
//
// The area rows follow the model family of the open data: each shown row
// fills one field of the request, hidden rows leave theirs at 0.
#pragma once

#include "Clrdata.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFmClearWin : public TForm {
public:
    // Builds the rows for the model kind of the open data; the owner is the
    // main window, beside which the dialog places itself.
    explicit TFmClearWin(TComponent* owner);

    static constexpr int kAreaRows = 12;

    TStaticText* LabelTitle;
    TCheckBox* CtlChkAllData;
    TLabel* LabelAllData;
    TCheckBox* CtlChkCurrent;
    TLabel* LabelCurrent;
    TCheckBox* CtlChkCur[kAreaRows];  // CtlChkCur1 .. CtlChkCur12
    TLabel* LabelCur[kAreaRows];
    TCheckBox* CtlChkPtnMem;
    TLabel* LabelPtnMem;
    TComboBox* CtlCmbPtnStart;
    TLabel* LabelPtnDash;
    TComboBox* CtlCmbPtnEnd;
    TButton* CtlBtnOK;
    TButton* CtlBtnCancel;

    void CtlChkAllDataClick(TObject* Sender);
    void CtlChkCurrentClick(TObject* Sender);
    void CtlChkCurClick(TObject* Sender);
    void CtlChkPtnMemClick(TObject* Sender);
    void CtlCmbPtnStartChange(TObject* Sender) { OrderPatternRange(); }
    void CtlCmbPtnEndChange(TObject* Sender) { OrderPatternRange(); }
    void CtlBtnOKClick(TObject* Sender);

    // The request as the last OK filled it (all 0 before).
    const DATA_CLEAR_REQUEST& Request() const { return request_; }
    // The request field that area row k (0..11) fills; null for a hidden row.
    INT* AreaField(int k) { return areaField_[k]; }

private:
    void UpdateOkButton();
    void UpdateAllData();
    void UpdateAreaRows();
    void UpdatePatternRange();
    void OrderPatternRange();
    void FillRequest();
    // Tells the operator what a refused or half-done clear left.
    void ReportClearResult(int result);

    DATA_CLEAR_REQUEST request_{};
    INT* areaField_[kAreaRows] = {};
};
