// The assign switch panel: one switch with one or two captions, laid out by
// its Type as the MAIN assign of a channel, the P-NOTCH START switch, the AEC
// RESET switch, or nothing. Whatever its job, a click raises
// OnMainSwitchChange. The switch is public: the AEC view also sets its state.
#pragma once

#include "Panelparts.h"

class TAssignPanel : public TParamPanel {
public:
    // Makes caption 0 only.
    explicit TAssignPanel(TComponent* owner);
    // Makes captions 0 and 1.
    TAssignPanel(TComponent* owner, unsigned char simpleMode);
    ~TAssignPanel() override;

    // A new Type lays the panel out.
    void SetType(int type);
    AnsiString Caption() const { return caption_; }
    // Shows a text in caption 0 until the next layout.
    void SetCaption(const AnsiString& text);
    // The captions take the colour and the panel is laid out again.
    void SetColor(TColor c) override;

    // The Type, the channel, then the switch (on exactly when value is 1).
    void SetChData(int ch, int type, unsigned char value);
    // A new state lays the panel out.
    void SetBtnData(int ch, unsigned char value);
    void RefreshCmp() override;
    // No knobs, no input box.
    void HideEditBox() override {}

    TPanelSwitchEvent OnMainSwitchChange;

    TSwitchBtnBig* MainSwitch = nullptr;
    // Caption i; null where the constructor made none.
    TLabel* Label(int i) const { return labels_[i]; }

protected:
    void CreateWnd() override;
    void BtnMainChange(TObject* sender, bool state);

private:
    void Init(int labelCount);

    AnsiString caption_;
    TLabel* labels_[2] = {};
};
