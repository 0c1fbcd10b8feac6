// The send control: one row of a send panel, the send of a channel to one bus
// or matrix output, with an ON switch, a caption, a small level knob, the
// level's text in dB and a unit label. In a stereo pair of sends the second
// row's knob is a pan knob ("L16" .. "C" .. "R16") instead.
//
// Knob positions turn into send levels and back through fixed mappings;
// SimpleMode 3 selects the HV470 send table (256 levels), other values the
// older models' (128 levels on a 0..300 knob). Every event carries the send's
// number, so one handler serves a whole column; the data comes back through
// SetKnobPos and SetBtnState, which raise nothing.
#pragma once

#include <functional>
#include <optional>

#include "Compositeparts.h"
#include "Controlevents.h"
#include "Hvcustomcontrol.h"
#include "Knobeditex.h"
#include "StdCtrls.h"

class TSwitchBtnBig;

// Older models: the send level (row of the 128-row send table) of a knob
// position 0..300, the last row whose knob position does not pass it; 0
// outside the knob's travel.
int SendKnobPosToLevel(int position);
// Older models: the knob position of a send level 0..127; -1 outside.
int SendLevelToKnobPos(int level);
// HV470: the send level of a knob position 0..1023 is the position; 0 outside.
int SendKnobPosToLevel3(int position);
// HV470: the knob position of a send level is the level itself, over the
// table's 256 rows and on up to the knob's top (1023), where the text table
// ends and the level shows as "err"; -1 outside.
int SendLevel3ToKnobPos(int level);

using TMixExSwitchEvent = std::function<void(IHvBase* Sender, bool BtnState, int chnum)>;
// Level is a send level or, for a pan knob, a pan level.
using TMixExLevelEvent = std::function<void(IHvBase* Sender, int Level, int MixNum)>;

class TMixEx : public THvCustomControl {
public:
    TMixEx(TComponent* owner, int mixNum);
    TMixEx(TComponent* owner, int mixNum, unsigned char simpleMode);
    ~TMixEx() override;

    void MakeCmpImg() override;
    // Raises OnMouseMove for the main window's pointer tracking.
    void MouseMoveProcess() override;

    // The knob's range and looks from a set-up row (its image excepted);
    // pan non-zero makes the knob a pan knob.
    void SetKnobParam(const TPnlTypeIni* row, int pan);
    // Shows or hides each part.
    void SetVisible(bool knob, bool valueText, bool onSwitch, bool caption, bool unitLabel);
    int KnobLvlToKnobPos(int level) const { return SendLevelToKnobPos(level); }
    int KnobLv3ToKnobPos(int level) const { return SendLevel3ToKnobPos(level); }
    int KnobPos() const { return knobPos_; }
    // The knob position from the data; raises nothing.
    void SetKnobPos(int position);
    AnsiString Label() const { return label_; }
    void SetLabel(const AnsiString& text);
    void SetColor(TColor c) override;
    // The knob at x 110 (true) or 150 (false).
    bool Even() const { return even_; }
    void SetEven(bool v);
    bool BtnState() const { return btnState_; }
    // The ON switch from the data; raises nothing.
    void SetBtnState(bool v);
    // The longest text the edit box takes; 0 and below change nothing.
    void SetEditMaxLength(int n);
    // Closes an open edit box, dropping what was typed.
    void HideEditBox();
    // The display form of a table text.
    AnsiString TransFaderLevelStr(const AnsiString& text) const;
    int MixNum() const { return mixNum_; }
    bool IsPan() const { return pan_ != 0; }

    // 3: the HV470 send table; other values the older models'.
    unsigned char SimpleMode = 1;

    TMixExSwitchEvent OnSwitchChange;
    TMixExLevelEvent OnKnobChange;
    TMixExLevelEvent OnKnobPanChange;
    THvBaseEvent OnEditClick;
    TMixExLevelEvent OnEditChange;
    TMixExLevelEvent OnEditPanChange;
    // Raised by MouseMoveProcess (the class library's mouse-move event stays
    // TControl::OnMouseMove).
    THvBaseEvent OnMouseMove;

    // The parts, for owners and tests.
    TKnobEdit* Knob() const { return knob_; }
    TSwitchBtnBig* OnSwitch() const { return switch_; }
    TLabel* CaptionLabel() const { return captionLabel_; }
    TLabel* ValueLabel() const { return valueLabel_; }
    TLabel* UnitLabel() const { return unitLabel_; }
    // Made by the first call.
    TEdit* EditBox() { return edit_->Box(); }
    bool EditOpen() const { return editOpen_; }

protected:
    void CreateWnd() override;
    void Paint() override;

    void BtnChange(TObject* Sender, bool state);
    void KnobChange(TObject* Sender, int position);
    void LabelDblClick();
    void OnKnobExEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void OnKnobExEditExit(TObject* Sender);
    void OnEditKeyPress(TObject* Sender, char16_t& Key);
    void OnEditEnter(TObject* Sender);

private:
    void Init(int mixNum, unsigned char simpleMode, bool withSimpleMode);
    void Redraw();
    // The send text of a send level, normalised.
    AnsiString LevelText(int level) const;
    // The value text of a knob position.
    AnsiString PositionText(int position) const;
    // Shows a value text, sized by its length on the HV470.
    void ShowValue(const AnsiString& text);

    AnsiString label_;
    int knobPos_ = -1;
    bool even_ = true;
    bool btnState_ = true;

    std::optional<TValueEditSlot> edit_;
    bool editOpen_ = false;
    int mixNum_ = 0;
    int pan_ = 0;
    TKnobEdit* knob_ = nullptr;
    TSwitchBtnBig* switch_ = nullptr;
    TLabel* captionLabel_ = nullptr;
    TLabel* valueLabel_ = nullptr;
    TLabel* unitLabel_ = nullptr;
};
