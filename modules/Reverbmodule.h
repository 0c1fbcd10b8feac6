// The reverb type selector of the older family: five LED switches (ECHO1,
// ECHO2, HALL, ROOM, PLATE) under "TYPE" and a caption at the bottom. The
// bus page places two of them ("REV1", "REV2") and the HV180 output strip
// embeds one.
//
// The types exclude each other: a click lights the clicked type alone and
// reports it; a click on the lit type turns it off (all five dark) and
// reports false. A data refresh shows the stored type, no type for 5, and
// leaves the switches as they are for any other value.
//
// The selector is painted in its own colour alone: Active is stored and
// changes nothing on screen.
#pragma once

#include "Dspctl.h"
#include "Moduleframe.h"

class TReverbModule : public TStripModule {
public:
    explicit TReverbModule(TComponent* owner);
    TReverbModule(TComponent* owner, unsigned char simpleMode);

    void SetChData(const GST_CMN_DSPCTL_REVERB_INFO& info) { SetReverbData(info); }
    void SetReverbData(const GST_CMN_DSPCTL_REVERB_INFO& info);

    int ChNumber() const { return chNumber_; }
    // Also the channel the children report.
    void SetChNumber(int ch);
    // The background and the labels (never the switches).
    void SetColor(TColor c) override;
    AnsiString Caption() const { return caption_; }
    // The caption's text, shown at once; the rules above it follow at the
    // next background.
    void SetCaption(const AnsiString& text);

    void RefreshBack() override;
    void RefreshCmp() override {}

    void BtnEcho1Change(TObject* Sender, bool BtnState) { BtnTypeChange(0, BtnState); }
    void BtnEcho2Change(TObject* Sender, bool BtnState) { BtnTypeChange(1, BtnState); }
    void BtnHallChange(TObject* Sender, bool BtnState) { BtnTypeChange(2, BtnState); }
    void BtnRoomChange(TObject* Sender, bool BtnState) { BtnTypeChange(3, BtnState); }
    void BtnPlateChange(TObject* Sender, bool BtnState) { BtnTypeChange(4, BtnState); }

    TModuleSwitchEvent OnEcho1Change;
    TModuleSwitchEvent OnEcho2Change;
    TModuleSwitchEvent OnHallChange;
    TModuleSwitchEvent OnRoomChange;
    TModuleSwitchEvent OnPlateChange;

    // ECHO1, ECHO2, HALL, ROOM, PLATE.
    TSwitchBtnSmall* Switches[5] = {};
    // "TYPE" and the five type names.
    TLabel* Labels[6] = {};
    TLabel* CaptionLabel = nullptr;

protected:
    void CreateWnd() override;
    // Active shows nothing: the labels keep Color.
    void ColorChildren(TColor) override;

private:
    void Build();
    void BtnTypeChange(int type, bool BtnState);

    int chNumber_ = 0;
    AnsiString caption_;
};
