// Spin edits of the class library.
#pragma once

#include "StdCtrls.h"

class QToolButton;

// An edit box for a whole number with up and down arrows beside it (and the
// Up and Down keys). Value reads the text as a number (MinValue when it is
// not one) held inside MinValue..MaxValue unless both are equal; setting
// Value writes the text, which raises OnChange as every text change does.
// Typing takes digits, signs and editing keys only.
class TSpinEdit : public TCustomEdit {
public:
    explicit TSpinEdit(TComponent* owner);
    ~TSpinEdit() override;
    int Value() const;
    void SetValue(int v);
    int MinValue() const { return minValue_; }
    void SetMinValue(int v) { minValue_ = v; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int v) { maxValue_ = v; }
    int Increment() const { return increment_; }
    void SetIncrement(int v) { increment_ = v; }
    // Typing into the box (the arrows work either way).
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool v) { editorEnabled_ = v; }
    void UpClick();
    void DownClick();

protected:
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void Resize() override;

private:
    int CheckValue(int v) const;
    void PlaceButtons();
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
    bool editorEnabled_ = true;
};
