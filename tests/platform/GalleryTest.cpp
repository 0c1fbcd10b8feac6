// A form holding one of each window class of the layer's second half,
// rendered offscreen and saved as build/platform-gallery.png to be looked at.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPainter>

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "GuiInput.h"
#include "Menus.h"
#include "Spin.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

// Builds one form holding many kinds of control, grabs it twice, joins the grabs into a picture
// for the eye, then checks a few pixels and states. Item and Place create each object with the
// form as owner and attach it to its visual parent as a separate step, so the test deletes nothing
// itself. All set-up, the draw handler included, comes before the form is shown. The first grab
// has the grid page in front and the second the list page. The pixel checks read the first grab,
// so they depend on the positions and colours chosen during set-up.
TMenuItem* Item(TComponent* owner, TMenuItem* parent, const char* caption, TShortCut sc = scNone) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    item->SetShortCut(sc);
    parent->Add(item);
    return item;
}

// Owner and parent differ on purpose: the form owns every control, while `parent` may be a frame,
// group box or tab sheet, and x and y count from that parent.
template <class C>
C* Place(TForm* form, TWinControl* parent, int x, int y, int w, int h) {
    auto* c = new C(form);
    c->SetBounds(x, y, w, h);
    c->SetParent(parent);
    return c;
}

}  // namespace

TEST(Gallery, OneOfEachClassOnAForm) {
    TForm form(nullptr);
    form.SetCaption("platform gallery");
    form.SetBounds(0, 0, 1000, 720);

    auto* menu = new TMainMenu(&form);
    TMenuItem* file = Item(&form, menu->Items(), "ファイル(&F)");
    Item(&form, file, "新規作成(&N)", ShortCut('N', {ssCtrl}));
    Item(&form, menu->Items(), "編集(&E)");
    Item(&form, menu->Items(), "表示(&V)");
    form.SetMenu(menu);

    auto* status = new TStatusBar(&form);
    status->SetParent(&form);
    status->Panels()->Add()->SetWidth(200);
    status->Panels()->Add()->SetWidth(300);
    status->Panels()->Add();
    status->Panels()->Items(0)->SetText("TStatusBar: Input 1");
    status->Panels()->Items(1)->SetText("Fader : -12.0dB");
    status->Panels()->Items(2)->SetText("the rest");

    // Left column: speed buttons, static texts, shapes, bevels, image, labeled edit.
    for (int i = 0; i < 3; ++i) {
        auto* b = Place<TSpeedButton>(&form, &form, 10 + 62 * i, 10, 60, 24);
        b->SetCaption(i == 0 ? "System" : i == 1 ? "I/O" : "Audio");
        // One shared non-zero group makes the three buttons exclusive, so just the middle one, i
        // == 1, ends up down.
        b->SetGroupIndex(1);
        b->SetFlat(i != 2);
        b->SetDown(i == 1);
    }
    auto* tab = Place<TStaticText>(&form, &form, 10, 44, 120, 20);
    // Turned off before the caption is set, so the text cannot resize the label from its 120 by 20
    // pixels.
    tab->SetAutoSize(false);
    tab->SetCaption(" INSERTION");
    tab->SetTransparent(false);
    tab->SetColor(static_cast<TColor>(RGB(127, 127, 127)));
    tab->SetBorderStyle(sbsSingle);
    tab->SetBevelKind(bkFlat);
    tab->SetBevelInner(bvSpace);
    tab->SetBevelOuter(bvSpace);
    auto* link = Place<TStaticText>(&form, &form, 140, 44, 60, 20);
    link->SetAutoSize(false);
    link->SetCaption("MULTI");
    link->SetAlignment(taCenter);
    TFontStyles underline;
    link->Font()->SetStyle(underline << fsUnderline);
    // The first lamp's colour and place are sampled at the end of the test, so a change here must
    // be made there too.
    TColor lamps[] = {clGreen, clRed, clBlack};
    TShapeType kinds[] = {stRectangle, stCircle, stRoundRect};
    for (int i = 0; i < 3; ++i) {
        auto* s = Place<TShape>(&form, &form, 10 + 40 * i, 74, 30, 20);
        s->Brush()->SetColor(lamps[i]);
        s->SetShape(kinds[i]);
    }
    Place<TBevel>(&form, &form, 140, 74, 60, 40);
    Place<TBevel>(&form, &form, 10, 102, 120, 10)->SetShape(bsTopLine);
    auto* image = Place<TImage>(&form, &form, 10, 116, 64, 38);
    TBitmap picture(64, 38);
    picture.Canvas()->Brush()->SetColor(clNavy);
    picture.Canvas()->FillRect(TRect(0, 0, 64, 38));
    picture.Canvas()->Brush()->SetColor(clYellow);
    // The ellipse's box is inset 12 pixels at the sides and 4 at top and bottom of the 64 by 38
    // picture, which leaves navy visible around it.
    picture.Canvas()->Ellipse(12, 4, 52, 34);
    image->Picture()->Assign(&picture);
    auto* labeled = Place<TLabeledEdit>(&form, &form, 90, 134, 110, 21);
    labeled->EditLabel()->SetCaption("TLabeledEdit");
    labeled->SetText("name");

    // A frame with an aligned child kept off its padding, in a scroll box
    // with explicit ranges.
    auto* area = Place<TScrollBox>(&form, &form, 10, 166, 190, 120);
    // With automatic ranges off, the 400 by 300 set below holds whatever the children measure.
    area->SetAutoScroll(false);
    area->HorzScrollBar()->SetRange(400);
    area->VertScrollBar()->SetRange(300);
    auto* frame = Place<TFrame>(&form, area, 0, 0, 300, 200);
    frame->SetColor(static_cast<TColor>(RGB(49, 52, 52)));
    frame->Padding()->SetLeft(30);
    auto* inFrame = Place<TPanel>(&form, frame, 0, 0, 10, 90);
    // Bottom alignment overrides the placed x, y and width but keeps the height of 90: in the 300
    // by 200 frame with 30 of left padding, the panel spans x 30 to 300 and y 110 to 200.
    inFrame->SetAlign(alBottom);
    inFrame->SetCaption("TFrame in TScrollBox");
    // Unscrolled, the panel's top at 110 would sit at the very bottom of the 120 high box;
    // scrolling by 40 brings it up to 70.
    area->VertScrollBar()->SetPosition(40);

    auto* memo = Place<TMemo>(&form, &form, 10, 296, 190, 110);
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssBoth);
    for (const char* line : {"0:12:01.250 [Connect] 192.168.0.10", "0:12:01.300 [Send] cmd 0x1010",
                             "0:12:01.410 [Recv] cmd 0x3010", "0:12:02.000 [Error][Sender] timeout"})
        memo->Lines()->Add(line);
    memo->Font()->SetColor(clMaroon);

    auto* group = Place<TGroupBox>(&form, &form, 10, 416, 190, 80);
    group->SetCaption("TGroupBox");
    auto* online = Place<TRadioButton>(&form, group, 10, 22, 150, 20);
    online->SetCaption("オンライン");
    online->SetChecked(true);
    Place<TRadioButton>(&form, group, 10, 46, 150, 20)->SetCaption("オフライン");

    auto* progress = Place<TProgressBar>(&form, &form, 10, 506, 190, 18);
    progress->SetMax(100);
    progress->SetPosition(60);
    auto* spin = Place<TSpinEdit>(&form, &form, 10, 530, 60, 21);
    // The limits go in before the value, so that 12 is already within range when it is set.
    spin->SetMinValue(1);
    spin->SetMaxValue(16);
    spin->SetValue(12);
    auto* date = Place<TDateTimePicker>(&form, &form, 76, 530, 124, 21);
    // The date is a count of whole days and the time a fraction of one, so they add up: 13:45:30
    // is 49530 of 86400 seconds, about 0.573.
    date->SetDateTime(static_cast<double>(EncodeDate(2024, 3, 9)) + EncodeTime(13, 45, 30, 0));
    auto* time = Place<TDateTimePicker>(&form, &form, 76, 556, 124, 21);
    time->SetKind(dtkTime);
    time->SetDateMode(dmUpDown);
    time->SetDateTime(date->DateTime());

    // Right: a page control with a string grid on one page and a list view on another.
    auto* pages = Place<TPageControl>(&form, &form, 210, 10, 760, 590);
    // Sheets take their index from the order in which they join the page control: grid 0, list 1,
    // hidden 2. The switch to index 1 before the second grab relies on it.
    auto* gridPage = new TTabSheet(&form);
    gridPage->SetCaption("TStringGrid");
    gridPage->SetPageControl(pages);
    auto* listPage = new TTabSheet(&form);
    listPage->SetCaption("TListView");
    listPage->SetPageControl(pages);
    auto* hidden = new TTabSheet(&form);
    hidden->SetCaption("hidden tab");
    hidden->SetPageControl(pages);
    hidden->SetTabVisible(false);

    auto* grid = Place<TStringGrid>(&form, gridPage, 4, 4, 720, 300);
    grid->SetColCount(12);
    grid->SetRowCount(14);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    grid->SetDefaultColWidth(56);
    grid->SetDefaultRowHeight(20);
    // A width of -1 removes the column together with its grid line, so BUS 3 disappears and
    // columns 2 and 4 meet.
    grid->SetColWidths(3, -1);
    for (int c = 1; c < 12; ++c) grid->SetCells(c, 0, UnicodeString("BUS ") + IntToStr(c));
    for (int r = 1; r < 14; ++r) {
        grid->SetCells(0, r, UnicodeString("IN ") + IntToStr(r));
        // Row 1, for example, gets its dots in columns 3, 7 and 11, the first of them in the
        // hidden column.
        for (int c = 1; c < 12; ++c)
            if ((r + c) % 4 == 0) grid->SetCells(c, r, "●");
    }
    // Left, top, right, bottom in cells, both ends included: columns 2 to 4, rows 3 to 5.
    grid->SetSelection(TGridRect(2, 3, 4, 5));
    // A second grid drawn by the program across cell borders, as the patch grids do.
    auto* patch = Place<TStringGrid>(&form, gridPage, 4, 314, 720, 230);
    patch->SetColCount(20);
    patch->SetRowCount(10);
    patch->SetFixedCols(2);
    patch->SetFixedRows(2);
    patch->SetDefaultColWidth(34);
    patch->SetDefaultRowHeight(20);
    patch->SetDefaultDrawing(false);
    patch->SetScrollBars(ssNone);
    patch->OnDrawCell = [patch](TObject*, int c, int r, TRect rect, TGridDrawState state) {
        TCanvas* cv = patch->Canvas();
        bool fixed = state.Contains(gdFixed);
        // Eight columns of 34 pixels plus a 1 pixel line take the left edge back to column 2,
        // above output 1. Column 10 must be drawn after columns 2 to 9, or their own fills would
        // cover the caption.
        if (r == 0 && c == 10) rect.Left -= 8 * 35;  // a caption spanning its group
        cv->Brush()->SetColor(fixed ? static_cast<TColor>(RGB(72, 76, 82)) : clWhite);
        cv->Font()->SetColor(fixed ? static_cast<TColor>(RGB(255, 251, 240)) : clBlack);
        // The heading cases are tested before the dots. In row 2 the first dot falls in column 8,
        // as 2 * 3 + 8 = 14.
        UnicodeString text = r == 0 && c == 10                  ? UnicodeString("OUTPUT 1-8")
                             : r == 1 && c >= 2                 ? IntToStr(c - 1)
                             : c == 0 && r >= 2                 ? UnicodeString("IN") + IntToStr(r - 1)
                             : (!fixed && (r * 3 + c) % 7 == 0) ? UnicodeString("●")
                                                                : UnicodeString();
        // Default drawing is off, so this call also paints the background; it is needed even when
        // the text is empty.
        cv->TextRect(rect, rect.Left + 4, rect.Top + 3, text);
        if (c == 0 && r == 0) {  // a line across the grid while drawing the corner
            cv->Pen()->SetColor(clRed);
            // Canvas coordinates are the grid's, not the cell's. Two fixed rows of 20 + 1 pixels
            // end at y 41, and 20 columns of 35 make 700.
            cv->MoveTo(0, 41);
            cv->LineTo(700, 41);
        }
    };

    auto* list = Place<TListView>(&form, listPage, 8, 8, 300, 240);
    list->SetViewStyle(vsReport);
    list->SetCheckboxes(true);
    list->SetReadOnly(true);
    list->Columns()->Add()->SetCaption("No.");
    list->Columns()->Items(0)->SetWidth(50);
    list->Columns()->Add()->SetCaption("Name");
    list->Columns()->Items(1)->SetWidth(200);
    for (int i = 1; i <= 8; ++i) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(IntToStr(i));
        item->SubItems()->Add(UnicodeString("   PATTERN ") + IntToStr(i));
    }
    // Items count from 0, so this is the row captioned 5.
    list->Items()->Item(4)->SetChecked(true);
    // A simple-style combo tall enough to show its list.
    auto* simple = Place<TComboBox>(&form, listPage, 320, 8, 150, 84);
    simple->SetStyle(csSimple);
    simple->Items()->SetText("MAIN CPU\nMAIN DSP\nAEC DSP");
    simple->SetItemIndex(1);

    hvtest::ShowActive(&form);
    hvtest::Pump(30);
    QImage gridShot = hvtest::Grab(&form);
    pages->SetActivePageIndex(1);
    hvtest::Pump(30);
    QImage listShot = hvtest::Grab(&form);
    // The grid page, and beside it the list page's part of the form.
    QImage shot(gridShot.width() + 750, gridShot.height(), QImage::Format_RGB32);
    shot.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&shot);
        p.drawImage(0, 0, gridShot);
        // Both points go through screen coordinates, which gives the page control's left edge
        // within the grab. The 750 pixels copied from there fit its width of 760.
        int x = pages->ClientToScreen(TPoint(0, 0)).X - form.Widget()->mapToGlobal(QPoint(0, 0)).x();
        p.drawImage(QPoint(gridShot.width(), 0), listShot.copy(x, 0, 750, listShot.height()));
    }
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("platform-gallery.png")));
    // The left column alone, enlarged three times.
    ASSERT_TRUE(shot.copy(0, 0, 220, 330).scaled(660, 990).save(hvtest::BuildFilePath("platform-gallery-zoom.png")));

    // What the picture must show: the status texts and lamps, the grid's
    // fixed colour and selection, the checked list item.
    EXPECT_EQ(QColorToColor(gridShot.pixelColor(25, menu->MenuBar()->height() + 84)), clGreen);
    // Column 2, row 4 is inside the selection but at none of its corners, and has no dot since (4
    // + 2) % 4 is 2. Column 3 would not do, being hidden.
    TRect sel = grid->CellRect(3 - 1, 4);
    TPoint gridAt = grid->ClientToScreen(TPoint(0, 0));
    QPoint formAt = form.Widget()->mapToGlobal(QPoint(0, 0));
    // The list page is in front by now, so the selection can be read from the earlier grab only.
    // The 3 pixel offset keeps clear of the cell's border, and ColorToRGB turns the system colour
    // into the value a pixel holds.
    EXPECT_EQ(
        QColorToColor(gridShot.pixelColor(gridAt.X - formAt.x() + sel.Left + 3, gridAt.Y - formAt.y() + sel.Top + 3)),
        ColorToRGB(clHighlight));
    EXPECT_TRUE(list->Items()->Item(4)->Checked());
    // Top-level entries only; the item under the first menu is not counted.
    EXPECT_EQ(menu->MenuBar()->actions().size(), 3);
}
