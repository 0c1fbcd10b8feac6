// What the multi-strip console views share: the layout-table row, the view
// colours, the strip name and number texts, and the view frame TStripView
// with the active channel, click-to-select, locking and the parenting of
// strip modules.
//
// A multi-strip view owns the strip modules it creates and lays them out side
// by side; it keeps pointers to the data records that the main window hands
// it and reads them only inside the main window's calls. The active channel
// is drawn in the active colour; a press anywhere on a strip (but in an edit
// box, a combo control or a list box, whose presses the control library keeps
// to themselves) makes the strip's channel active and reports it through
// OnActChChange; every press that reaches the view also raises OnMouseDown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "Hvcustomcontrol.h"
#include "Hvview.h"
#include "Moduleframe.h"

// One row of a view's layout table: where a strip goes and which console
// channel it shows (-1 in the closing row, which is never read).
struct InputStripRow {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Width;
    std::int32_t Height;
    std::int32_t Ch;
};

// Strips are 47 pixels wide on a 49-pixel pitch and as high as the view.
inline constexpr int kStripWidth = 47;
inline constexpr int kStripPitch = 49;
inline constexpr int kViewHeight = 748;
inline constexpr int kViewWidth = 1568;
// The two pixels between strips show the view colour.
inline constexpr TColor kViewColor = clBlack;

// A strip's name from a fixed-size name field: its first `shown` bytes, up
// to the first zero byte among them.
AnsiString StripName(const char* field, std::size_t shown = 5);
// A strip's number caption: the number as decimal text.
AnsiString StripNumber(int n);

// A strip view's click event: the IHvBase of the strip that was clicked.
using TActChChangeEvent = std::function<void(IHvBase* Sender)>;

class TStripView : public THvCustomControl, public IHvView {
public:
    ~TStripView() override;

    // The main window reaches the view through IHvView.
    TControl* ViewControl() override { return this; }

    // Clicking a strip may change the active channel.
    bool EnabledActCh() const { return enabledActCh_; }
    void SetEnabledActCh(bool v) override;
    // The active console channel.
    int GetActChNum() override { return actChNum_; }
    int ActChNum() { return GetActChNum(); }
    virtual void SetActChNum(int ch) = 0;
    // While true the strip kinds and the modules' parents are left alone
    // (the custom layer view has borrowed the modules).
    bool MonoStFixed = false;

    // The base lock (stored, passed to every IHvBase child), then clicks
    // may move the active channel only while unlocked.
    void SetLocked(int locked) override;
    // The base fader lock (passed to every IHvBase child), remembered for
    // the modules that come onto the page later.
    void SetFaderLocked(int locked) override;
    // The background of the view into its image.
    virtual void RefreshBack();
    void MakeCmpImg() override { RefreshBack(); }
    // Stored as the class library's panels do; CreateWnd raises it.
    TBevelCut BevelOuter() const { return bevelOuter_; }

    // Raised after a click changed the active channel.
    TActChChangeEvent OnActChChange;

    // The direct child at a view point that a press there selects: windows
    // too, but no disabled control, and no grandchild.
    TControl* StripAt(int x, int y) const;

protected:
    // traceName names the Paint trace lines ("TFmHV470InputPanel::Paint").
    TStripView(TComponent* owner, int width, int height, const char* traceName);

    void CreateWnd() override;
    void Paint() override;
    // Click-to-select, then OnMouseDown.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // Whether a click on a strip of channel ch may make it active.
    virtual bool SelectableCh(int ch) { return true; }

    void SetActChField(int ch) { actChNum_ = ch; }
    bool StoreEnabledActCh(bool v);

    // Gives a module this view as parent and shows it; true when either
    // changed. A module that comes onto the page takes the view's lock and
    // fader lock, which reached only the modules on the page when they were set.
    bool AdoptModule(TControl* module);
    // Hides a module and takes its parent away; it keeps its owner.
    static void ReleaseModule(TControl* module);
    // Gives a module a parent and shows it at an x, leaving its top and size.
    static void MoveModule(TControl* module, TWinControl* parent, int left);
    // Paints the one-pixel column between two strips in the view colour,
    // into the image of the window the strip stands in.
    static void PaintGapColumn(TControl* module, int x, int top, int height);
    // Fills the whole image in the view colour and returns its canvas.
    TCanvas* FillBack();
    // Fills a rectangle of the image (right and bottom edges excluded).
    void FillBackRect(const TRect& r, TColor colour);

private:
    const char* traceName_;
    bool enabledActCh_ = true;
    int actChNum_ = 0;
    // The last fader lock, -1 when a lock was set after it (a lock reaches
    // the faders too).
    int faderLocked_ = -1;
    TBevelCut bevelOuter_ = bvNone;
};
