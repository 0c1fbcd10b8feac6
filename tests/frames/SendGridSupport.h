// The two send grids in their HV470 pages, as the main window holds them: a
// shown form with its client area, the page owned by the form and parented
// by the client area, the frame's events recorded, the window's messages
// counted; an HV470 data image laid out as the defaults.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470sendbuspanel.h"
#include "Hv470sendmtxpanel.h"
#include "Sendbuspnl.h"
#include "Sendframes.h"
#include "Sendmtxpnl.h"
#include "SetterImage.h"
#include "TestSupport.h"

namespace sendtest {

// An event the frame raised: its kind ("switch", "level", "pan") and arguments.
struct Raised {
    std::string kind;
    int source, dest, value;
    friend bool operator==(const Raised&, const Raised&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Raised& r) {
        return os << r.kind << "(" << r.source << ", " << r.dest << ", " << r.value << ")";
    }
};

// The main window's stand-in: it counts the hover messages of the grids.
class HoverWindow : public TForm {
public:
    using TForm::TForm;
    int hovers = 0;
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_SEND_HOVER) ++hovers;
        TForm::WndProc(m);
    }
};

template <class Page, class Frame>
class SendGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(1);
        RegisterSendFrames();
        form = new HoverWindow(nullptr);
        form->SetBounds(0, 0, 1700, 960);
        area = new TScrollBox(form);
        area->Name = "ClientArea";
        area->SetParent(form);
        area->SetAlign(alClient);
        area->SetAutoScroll(false);
        hvtest::ShowActive(form);
        MakePage();
    }
    void TearDown() override {
        delete form;
        UnregisterSendFrames();
        AllocGlobalData();
    }

    void MakePage() {
        page = new Page(form);
        page->MainForm = form;
        page->SetParent(area);
        page->SetLeft(10);
        page->SetTop(10);
        page->SetCurData(GetCurDataHv470());
        page->Refresh();
        frame = page->template FrameAs<Frame>();
        ASSERT_NE(frame, nullptr);
        grid = frame->GridInputGrp;
        frame->OnInputGrpChange = [this](USHORT s, USHORT d, BOOL v) { events.push_back({"switch", s, d, v}); };
        frame->OnInputValueChange = [this](USHORT s, USHORT d, BOOL v) { events.push_back({"level", s, d, v}); };
        frame->OnInputPanChange = [this](USHORT s, USHORT d, BOOL v) { events.push_back({"pan", s, d, v}); };
        hvtest::Pump();
    }
    // The data again into the grid, as the repaint does.
    void Refill() { frame->SetCurData(GetCurDataHv470()); }
    std::string Cell(int col, int row) const { return grid->Cells(col, row).ToUtf8(); }
    TPoint Centre(int col, int row) const {
        const TRect r = grid->CellRect(col, row);
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // A click of the operator, and the click's processing on the timer's tick.
    void Click(int col, int row, Qt::KeyboardModifiers m = {}) {
        const TPoint p = Centre(col, row);
        hvtest::MouseClick(grid, p.X, p.Y, Qt::LeftButton, m);
        ASSERT_TRUE(hvtest::PumpUntil([&] { return !frame->ClickTimer->Enabled(); }));
        hvtest::Pump();
    }
    void Key(Qt::Key key) {
        hvtest::KeyClick(grid, key);
        hvtest::Pump();
    }
    // The dB edit opened on a cell as a double click opens it once the cell is current.
    void OpenDbEdit(int col, int row) {
        bool can = false;
        frame->GridInputGrpSelectCell(grid, col, row, can);
        ASSERT_TRUE(can);
        grid->SetSelection(TGridRect(col, row, col, row));
        frame->GridInputGrpDblClick(grid);
        ASSERT_TRUE(frame->EditShown);
        frame->DblClicked = false;
        hvtest::Pump();
    }
    // Replaces the edit box's text and ends it with Enter (or another key).
    void TypeInto(TWinControl* editor, const char* text, Qt::Key end = Qt::Key_Return) {
        editor->SetFocus();
        hvtest::Pump();
        editor->SetText("");
        hvtest::TypeText(editor, QString::fromUtf8(text));
        hvtest::KeyClick(editor, end, end == Qt::Key_Return ? "\r" : end == Qt::Key_Escape ? "\x1b" : "");
        hvtest::Pump();
    }

    HoverWindow* form = nullptr;
    TScrollBox* area = nullptr;
    Page* page = nullptr;
    Frame* frame = nullptr;
    TStringGrid* grid = nullptr;
    std::vector<Raised> events;
};

using BusGridTest = SendGridTest<TFmHV470SendBusPanel, TFmSendBusPnl>;
using MtxGridTest = SendGridTest<TFmHV470SendMtxPanel, TFmSendMtxPnl>;

inline const char* kDot = "\u25CF";

// User level 1 online without the patch right (operation 66).
inline void OnlineWithoutPatchRight() {
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    GST_CMN_SETTING_DATA_HV470& s = GetCurDataHv470()->Settings;
    s.UserLevel = 1;
    std::memset(s.UserRight1, 0, sizeof s.UserRight1);
    GetAppData2()->SysDataHv470.RightsFlag = 1;
}

}  // namespace sendtest
