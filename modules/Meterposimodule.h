// Where the level meters take their signal: INPUT PRE or POST and OUTPUT PRE
// or POST, as four big LED switches beside their labels. The switches only
// report clicks (a PRE/POST pair does not exclude itself); the next data
// refresh shows what the mixer holds. All four start lit.
#pragma once

#include "Moduleframe.h"
#include "Switchbtnbig.h"

// A big switch's place, colour code and caption.
struct TModuleBigSwitchRow {
    TModulePlace Place;
    std::int32_t Type;  // 1 green, 2 red, other orange
    char Caption[8];
};

// The LED colour of a big switch row's Type.
TEnumBigImage BigSwitchCodeOfType(int type);

class TMeterPOSIModule : public TStripModule {
public:
    // The owner-only form leaves SimpleMode 0.
    explicit TMeterPOSIModule(TComponent* owner);
    TMeterPOSIModule(TComponent* owner, unsigned char simpleMode);

    // The input and the output meter point: 0 pre, any other value post.
    void SetChData(unsigned char input, unsigned char output);

    // The background and the labels.
    void SetColor(TColor c) override;
    void RefreshBack() override;
    // Places every label and switch from its row and shows it.
    void RefreshCmp() override;

    void BtnInputPreChange(TObject* Sender, bool BtnState) { Raise(OnInputPreChange, BtnState); }
    void BtnInputPostChange(TObject* Sender, bool BtnState) { Raise(OnInputPostChange, BtnState); }
    void BtnOutputPreChange(TObject* Sender, bool BtnState) { Raise(OnOutputPreChange, BtnState); }
    void BtnOutputPostChange(TObject* Sender, bool BtnState) { Raise(OnOutputPostChange, BtnState); }

    TModuleSwitchEvent OnInputPreChange;
    TModuleSwitchEvent OnInputPostChange;
    TModuleSwitchEvent OnOutputPreChange;
    TModuleSwitchEvent OnOutputPostChange;

    TLabel* Labels[8] = {};
    // INPUT PRE, INPUT POST, OUTPUT PRE, OUTPUT POST.
    TSwitchBtnBig* PointSwitches[4] = {};

protected:
    void CreateWnd() override;
    void ColorChildren(TColor) override;

private:
    void Build();
};
