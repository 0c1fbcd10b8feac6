// The fader submodules: the fader block at the foot of every channel strip
// and the strips of the meter views. A fader with its level meter and level
// text (the control library's fader strip), the big CH on/off switch above it
// and the channel-name label below it, which opens a small edit box on a
// double click.
//
// TMeterModule carries a mono fader strip (TFaderEx), TMeterSTModule a stereo
// one (TFaderSTEx, two meter bars). The fader's own events (level, press,
// release) are bound on the public Fader directly; the submodule raises the
// CH switch and the name edit.
//
// The name edit: a double click on the label opens the box (only with
// ChNameEdit, unlocked, and not already open) holding the label's text.
// Escape closes it without an event. Enter or the loss of the focus takes
// the text: a character above code 128, or "~", refuses it (the box keeps
// the old text and stays open); otherwise the label shows the name,
// OnChNameChange reports it and the box closes. ExitEdit closes it without
// an event.
#pragma once

#include "Faderex.h"
#include "Moduleframe.h"
#include "StdCtrls.h"
#include "Switchbtnbig.h"

// The big CH switch and name label of both submodules.
class TFaderModuleBase : public TStripModule {
public:
    ~TFaderModuleBase() override;

    // The fader strip's level, the CH switch's state and the meter.
    void SetChData(unsigned short level, bool on, int meter);
    void SetChData(unsigned short level, bool on, int meter1, int meter2);
    void SetFaderExParam(const TFaderExParam& param) { strip_->SetFaderExParam(param); }
    // The views' fader-only repaint: switch, then level; no meter.
    void DrawModule(unsigned short level, bool on);
    // Ends a fader drag in progress (before the active channel changes).
    void ExitMouseDrag() { strip_->ExitMouseDrag(); }
    // Closes the name box without an event, and the fader's level box.
    void ExitEdit();

    AnsiString BtnCaption() const { return btnCaption_; }
    void SetBtnCaption(const AnsiString& text);
    // The channel name on the label; while the box is open it also goes into
    // the box, which keeps the focus.
    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& text);
    bool BtnVisible() const { return btnVisible_; }
    void SetBtnVisible(bool v);
    bool ChNameEdit() const { return chNameEdit_; }
    void SetChNameEdit(bool v) { chNameEdit_ = v; }
    bool Editing() const { return editing_; }

    // Locks the CH switch, then every child (the fader too).
    void SetFaderLocked(int locked) override;

    TModuleSwitchEvent OnCHOnOffChange;
    TModuleNameEvent OnChNameChange;

    TEdit* NameEdit = nullptr;
    TSwitchBtnBig* CHSwitch = nullptr;
    TLabel* NameLabel = nullptr;

    // The name edit's steps, as the box and the label call them.
    void LabelDblClick(TObject* Sender);
    void OnChNameEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void OnChNameEditExit(TObject* Sender);
    void OnEditKeyPress(TObject* Sender, char16_t& Key);
    void OnEditEnter(TObject* Sender);
    void BtnCHChange(TObject* Sender, bool BtnState);

protected:
    TFaderModuleBase(TComponent* owner, unsigned char simpleMode, int width, const char* traceName);

    // Makes the CH switch, the label and the box; `strip` is the fader strip
    // the subclass made and placed.
    void BuildParts(TFaderStrip* strip, TRect switchAt, TRect labelAt, TRect editAt, bool showAccel);
    void CreateWnd() override;
    void ColorChildren(TColor c) override;
    // Whether the CH switch shows orange instead of red.
    virtual bool OrangeSwitch() { return GetCH() == -1; }

    // The three-value SetChData also sets the meter (mono submodule).
    bool meterOfThree_ = false;

private:
    void CloseBox();

    TFaderStrip* strip_ = nullptr;
    AnsiString btnCaption_;
    AnsiString caption_;
    bool btnVisible_ = true;
    bool chNameEdit_ = true;
    bool editing_ = false;
    UnicodeString savedName_;
};

class TMeterModule : public TFaderModuleBase {
public:
    explicit TMeterModule(TComponent* owner);
    TMeterModule(TComponent* owner, unsigned char simpleMode);

    bool LevelVisible() const { return levelVisible_; }
    void SetLevelVisible(bool v);

    TFaderEx* Fader = nullptr;

protected:
    // Orange also for channel 85 on the HV470 page.
    bool OrangeSwitch() override;

private:
    void Build(bool withMode);
    bool levelVisible_ = true;
};
