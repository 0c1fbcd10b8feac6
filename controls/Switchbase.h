// What the three on/off switches share: the state, the enabled flag that the
// lock overrides, the click that toggles, and the caption.
#pragma once

#include <functional>

#include "Hvgraphiccontrol.h"

using TSwitchChangeEvent = std::function<void(TObject* Sender, bool State)>;

class TSwitchBase : public THvGraphicControl {
public:
    explicit TSwitchBase(TComponent* owner);

    bool BtnState() const { return btnState_; }
    // No event.
    void SetBtnState(bool v);
    // How often any switch changed its state (UI thread, all switches
    // together), for what caches what a switch gates.
    static unsigned long long StateChanges();
    bool BtnEnabled() const { return btnEnabled_; }
    // False while locked, whatever is asked; black caption when enabled, grey when not.
    void SetBtnEnabled(bool v);
    // Sets the caption text only; the face shows it at its next rebuild.
    void SetCaption(const AnsiString& text) { TControl::SetText(UnicodeString(text)); }
    AnsiString GetCaption() const { return AnsiString(TControl::Caption()); }
    // Stored only (the picture switch overrides it).
    void SetAutoSize(bool v) override { TControl::SetAutoSize(v); }
    void SetLocked(int locked) override;

    TSwitchChangeEvent OnChange;

protected:
    // Raises OnMouseDown for every press; a left press strictly inside an
    // enabled switch toggles it and raises OnChange.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void TextChanged() override {}
    void Redraw();
    // Draws the caption centred in a box of the given size at the top left
    // of the face, with a transparent background.
    void DrawCaption(TCanvas* canvas, int boxWidth, int boxHeight);

private:
    bool btnState_ = true;
    bool btnEnabled_ = false;
};
