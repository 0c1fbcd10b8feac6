// The hosts of the HV470 patch and send pages: the input, insertion and
// output patch grids and the sends to the buses and to the matrices. A host
// is placed, shown, fed and destroyed by the main window like a strip view;
// it holds one editor frame, which draws the grid and does all the editing.
// The host only sizes the page, makes and frees the frame, hands it the
// current data on every redraw, closes its in-place editor on request and
// carries the main window the frame tells when the mouse moves over a cell.
//
// The editor frames stand above the views, so a host makes its frame
// through a factory that the frames install (tests install their own); with
// none installed a host holds no frame and shows its black page.
#pragma once

#include <functional>

#include "Forms.h"
#include "Mixerdatahv470.h"
#include "Stripview.h"

// The texts of the grid cell under the mouse, as a frame stores them before
// it tells the main window (messages 9000 and 9001): the cell's row and
// column names, and the output patch grid's whole line.
struct TPatchHoverTexts {
    UnicodeString PatchTypeName;
    UnicodeString InputTypeName;
    UnicodeString StatusStr;
};

// What a host needs of its editor frame.
class IPatchFrame {
public:
    virtual ~IPatchFrame() = default;
    // The frame itself, which the host parents and places at (0, 0).
    virtual TWinControl* FrameControl() = 0;
    // Takes the user's edit permission of the page: while it is missing
    // the grid takes no edits.
    virtual void UpdatePermit() = 0;
    // Refills the grid from the record (which the frame may keep for its edits).
    virtual void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) = 0;
    // Closes an open in-place editor and gives the focus back to the grid;
    // nothing when none is open. Only the send frames have one.
    virtual void CancelEdit() {}
    // The texts of the cell under the mouse; none where the frame keeps none.
    virtual TPatchHoverTexts HoverTexts() const { return {}; }
};

// The five frames, one a page.
enum class TPatchFrameKind { InPatch, InsPatch, OutPatch, SendBus, SendMtx };
// Makes a frame owned by the host it is given.
using TPatchFrameFactory = std::function<IPatchFrame*(TComponent* Owner)>;
// Installs (or, with an empty factory, removes) the factory of a kind of frame.
void SetPatchFrameFactory(TPatchFrameKind kind, TPatchFrameFactory factory);

class THv470PatchHost : public TStripView {
public:
    ~THv470PatchHost() override;

    // Stores the record; nothing is redrawn.
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) override { CurData = Data; }
    // With a record: the frame refills its grid (repainting what changed);
    // a page without a frame repaints.
    void Refresh() override;
    // Hands the record to the frame.
    void DrawModule(const GST_CMN_CURRENT_DATA_FMT_HV470* Data);
    // The base lock; the frame, which is no IHvBase control, takes the
    // user's permission anew instead.
    void SetLocked(int Locked) override;
    // The frame takes the user's edit permission anew (on a rights update).
    void UpdatePermit();
    void RefreshBack() override;
    // The frame is a window that paints itself (its grid repaints the cells
    // whose text changed): a page with a frame keeps no picture of it and
    // paints only its black under it, never a stale copy over it.
    void RefreshCmpImg(TControl* child) override;
    // Stored only; a host selects no channel.
    void SetActChNum(int ch) override { SetActChField(ch); }
    // The window the frame tells of the cell under the mouse; none here.
    virtual TForm* GetMainForm() const { return nullptr; }
    // The frame as its own class, or null.
    template <class F>
    F* FrameAs() const {
        return dynamic_cast<F*>(Frame);
    }

    const GST_CMN_CURRENT_DATA_FMT_HV470* CurData = nullptr;
    IPatchFrame* Frame = nullptr;

protected:
    THv470PatchHost(TComponent* owner, TPatchFrameKind kind, int height, const char* traceName);

    void CreateWnd() override;
    // With a frame: the page's black around it only. The frame and its grid
    // paint themselves on the screen, a grid of thousands of cells being
    // too much to compose into the page's picture on every change.
    void Paint() override;
    // A press only raises OnMouseDown.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // The send hosts' ExitEdit.
    void CancelFrameEdit();
};
