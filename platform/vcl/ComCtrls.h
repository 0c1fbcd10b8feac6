// Common controls of the class library: the status bar, page controls,
// progress bars, date and time pickers and list views.
#pragma once

#include <memory>
#include <vector>

#include "Controls.h"
#include "SysUtils.h"

// --- Status bar ----------------------------------------------------------------------------------
enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };
using enum TStatusPanelBevel;

class TStatusBar;

// One panel: a part of the bar Width pixels wide; the last one reaches the
// right end of the bar whatever its width.
class TStatusPanel {
public:
    UnicodeString Text() const { return text_; }
    // Repaints the panel (only it) when the text changes.
    void SetText(const UnicodeString& text);
    int Width() const { return width_; }
    void SetWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel b);
    int Index() const;

private:
    friend class TStatusPanels;
    explicit TStatusPanel(TStatusBar* bar) : bar_(bar) {}
    TStatusBar* bar_;
    UnicodeString text_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    TStatusPanelBevel bevel_ = pbLowered;
};

class TStatusPanels {
public:
    int Count() const { return static_cast<int>(panels_.size()); }
    // Null for an index out of range.
    TStatusPanel* Items(int index) const;
    TStatusPanel* operator[](int index) const { return Items(index); }
    TStatusPanel* Add();
    void Delete(int index);
    void Clear();

private:
    friend class TStatusBar;
    friend class TStatusPanel;
    explicit TStatusPanels(TStatusBar* bar) : bar_(bar) {}
    TStatusBar* bar_;
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

// A bar at the bottom of its parent (aligned there, 19 pixels high) showing
// its panels, or one text across the whole bar when SimplePanel is set.
class TStatusBar : public TCustomControl {
public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;
    TStatusPanels* Panels() { return &panels_; }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool v);
    UnicodeString SimpleText() const { return simpleText_; }
    void SetSimpleText(const UnicodeString& text);
    // The grip drawn at the right end.
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool v);
    // Where panel `index` lies in the bar (empty for none).
    TRect PanelRect(int index) const;

protected:
    void Paint() override;

private:
    friend class TStatusPanel;
    friend class TStatusPanels;
    void InvalidatePanel(int index);
    void DrawPanel(TCanvas* c, TRect r, const UnicodeString& text, TAlignment alignment, TStatusPanelBevel bevel);
    TStatusPanels panels_{this};
    bool simplePanel_ = false;
    UnicodeString simpleText_;
    bool sizeGrip_ = true;
};
