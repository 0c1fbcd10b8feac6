// The patch grids on their HV470 pages, as the main window shows them: a
// shown form holding the page at the view place, the page's frame made by
// the registered factories, and a main window that records the hover
// messages together with what the frame's texts were when each arrived.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Grids.h"
#include "GuiInput.h"
#include "Patchframes.h"
#include "Patchgrid.h"
#include "Permission.h"
#include "SetterImage.h"
#include "TestSupport.h"

namespace patchtest {

// A main window that hands each WM_PATCH_HOVER to the test while it is sent.
class HoverSink : public TForm {
public:
    using TForm::TForm;
    std::function<void(LPARAM)> seen;
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_PATCH_HOVER && seen) seen(m.LParam);
        TForm::WndProc(m);
    }
};

// The centre of a cell in the grid's client coordinates.
inline TPoint CellCentre(TStringGrid* g, int col, int row) {
    const TRect r = g->CellRect(col, row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}
inline void ClickCell(TStringGrid* g, int col, int row, Qt::MouseButton b = Qt::LeftButton) {
    const TPoint p = CellCentre(g, col, row);
    hvtest::MouseClick(g, p.X, p.Y, b);
    hvtest::Pump();
}
inline void HoverCell(TStringGrid* g, int col, int row) {
    const TPoint p = CellCentre(g, col, row);
    hvtest::MouseMove(g, p.X, p.Y);
    hvtest::Pump();
}
// The grid's current cell moved by program (as a selection by the operator,
// asking OnSelectCell), then a key to it.
inline void KeyOnCell(TStringGrid* g, int col, int row, Qt::Key key) {
    g->SetFocus();
    g->SetCol(col);
    g->SetRow(row);
    hvtest::KeyClick(g, key);
    hvtest::Pump();
}

// The dotted cells of a block of the grid, as "col:row".
inline std::vector<std::string> Dots(TStringGrid* g, int col0, int col1, int row0, int row1) {
    std::vector<std::string> out;
    for (int r = row0; r <= row1; ++r)
        for (int c = col0; c <= col1; ++c)
            if (!g->Cells(c, r).IsEmpty()) out.push_back(std::to_string(c) + ":" + std::to_string(r));
    return out;
}

// Online at user level 2 without category rights: the patch pages' rights
// (66, 67, 68) are refused.
inline void DenyPatchRights() {
    GetAppData()->ConnectMode = 19;
    hvtest::Cur470().Settings.UserLevel = 2;
    GetSysDataHv470()->RightsFlag = 1;
}

class PatchGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(1);
        RegisterPatchFrames();
        main = new HoverSink(nullptr);
        main->SetBounds(0, 0, 1620, 860);
        hvtest::ShowActive(main);
    }
    void TearDown() override {
        delete main;
        for (TPatchFrameKind k : {TPatchFrameKind::InPatch, TPatchFrameKind::InsPatch, TPatchFrameKind::OutPatch})
            SetPatchFrameFactory(k, {});
        AllocGlobalData();
    }
    // Makes a page on the main window, fills it from the live data and shows it.
    template <class Page>
    Page* ShowPage() {
        auto* page = new Page(main);
        page->SetParent(main);
        page->SetBounds(10, 10, page->Width(), page->Height());
        page->SetCurData(GetCurDataHv470());
        page->Refresh();
        page->SetVisible(true);
        hvtest::Pump();
        return page;
    }

    HoverSink* main = nullptr;
};

}  // namespace patchtest
