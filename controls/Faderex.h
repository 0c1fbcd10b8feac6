// The channel fader strips: a level meter and a fader side by side with the
// fader's value text under them, and an edit box in the same place for
// typing a value. TFaderEx is every mono channel fader; TFaderSTEx the
// stereo fader of the older models' master, monitor and AIR strips, whose
// meter shows two bars and is always shown.
//
// A strip shows levels, never decibels: a level is the row of the fader value
// table of the open model (SimpleMode 3: the HV470 table, others the older
// models'). It writes no data: the operator's moves and typed values come out
// of OnChange with the new level, and the data comes back through
// SetFaderLevel, which raises nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "Compositeparts.h"
#include "Controlevents.h"
#include "Hvcustomcontrol.h"
#include "StdCtrls.h"

class TFader;
class TLevelmeter;
struct TFaderArt;

// The fader preset that the strip modules hand to SetFaderExParam.
struct TFaderExParam {
    std::int32_t Min;
    std::int32_t Max;
    std::int32_t Ref;
    bool KnobShow;
    TColor DataBarColor;
    float Response;
    bool Mono;
    bool IsDataValue;
};

// The operator changed the level of a strip; ChNum carries the new level.
using TFaderExChangeEvent = std::function<void(IHvBase* Sender, int ChNum)>;

// What the two strips share: the children, their geometry, the value text,
// the drag tracking and the typed entry.
class TFaderStrip : public THvCustomControl {
public:
    ~TFaderStrip() override;

    // Fader range and looks, then the meter's bar count and value kind.
    void SetFaderExParam(const TFaderExParam& param);
    // The level shown from the data; raises nothing.
    void SetFaderLevel(int level);
    // One meter cycle: both bars and the peak-hold type, then the animation step.
    void SetLevelMeterPos(int value1, int value2, int peakHold);
    // The same at the cycle's tick, read by the feeder (TLevelmeter::SetLevelsAt).
    void SetLevelMeterPos(int value1, int value2, int peakHold, DWORD now);
    // The meter turns lighter on the active strip's colour (0x717171).
    void SetColor(TColor c) override;
    // Locks the fader and the typed entry of the whole strip.
    void SetFaderLocked(int locked) override;
    // Ends a running fader drag without telling the owner.
    void ExitMouseDrag();
    // Closes an open edit box, dropping what was typed.
    void HideEditBox();
    // The display form of a table text.
    AnsiString TransFaderLevelStr(const AnsiString& text) const;

    // 3: the HV470 fader table; other values the older models'.
    unsigned char SimpleMode = 1;

    TFaderExChangeEvent OnChange;
    // Sender is the inner fader.
    THvBaseEvent OnFaderMouseDown;
    THvBaseEvent OnFaderMouseUp;

    // The parts, for owners' layouts and for tests.
    TFader* Fader() const { return fader_; }
    TLevelmeter* LevelMeter() const { return meter_; }
    TLabel* ValueLabel() const { return label_; }
    // Made by the first call.
    TEdit* EditBox() { return edit_.Box(); }
    bool EditOpen() const { return editOpen_; }
    bool Dragging() const { return dragging_; }

protected:
    // withSimpleMode: the fader and the meter are made with the strip's
    // SimpleMode (the meter then takes the HV470 scale); otherwise with their
    // plain constructors. traceName names the Paint trace lines.
    // art: the knob and scale bitmaps shared by every strip of the class,
    // loaded by the first.
    TFaderStrip(TComponent* owner, unsigned char simpleMode, bool withSimpleMode, TFaderArt& art,
                const char* traceName);

    void CreateWnd() override;
    void Paint() override;

    // The value text of a level.
    AnsiString ValueText(int level) const;

    void FaderChange(TObject* Sender, int position);
    void KnobMouseDown(IHvBase* Sender);
    void KnobMouseUp(IHvBase* Sender);
    void LabelDblClick();
    void OnFaderExEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void OnFaderExEditExit(TObject* Sender);
    void OnEditKeyPress(TObject* Sender, char16_t& Key);
    void OnEditEnter(TObject* Sender);

private:
    void Redraw();

    const char* traceName_;
    TValueEditSlot edit_;
    bool editOpen_ = false;
    bool dragging_ = false;
    TFader* fader_ = nullptr;
    TLevelmeter* meter_ = nullptr;
    TLabel* label_ = nullptr;
};

class TFaderEx : public TFaderStrip {
public:
    explicit TFaderEx(TComponent* owner);
    TFaderEx(TComponent* owner, unsigned char simpleMode);

    // Shows or hides the level meter; its dark well stays.
    bool LevelVisible() const { return levelVisible_; }
    void SetLevelVisible(bool v);

    void MakeCmpImg() override;

private:
    bool levelVisible_ = true;
};

class TFaderSTEx : public TFaderStrip {
public:
    explicit TFaderSTEx(TComponent* owner);
    TFaderSTEx(TComponent* owner, unsigned char simpleMode);

    void MakeCmpImg() override;
};
