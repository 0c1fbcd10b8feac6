// The colour picker: the ten cells it offers, how SetColor and a click move
// the one framed selection, what OK and Cancel give back, and the offered
// set shrinking and growing again.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>

#include <memory>
#include <vector>

#include "Colorpickerwin.h"
#include "GuiInput.h"
#include "TestSupport.h"
#include "TextFitGrab.h"

namespace {

class ColorPickerWinTest : public ::testing::Test {
protected:
    std::unique_ptr<TFmColorPickerWin> picker{new TFmColorPickerWin(nullptr)};

    // The indexes of the framed cells.
    std::vector<int> Framed() const {
        std::vector<int> framed;
        for (int i = 0; i < TFmColorPickerWin::kCellCount; ++i)
            if (picker->Cell(i)->BorderStyle() == bsSingle) framed.push_back(i);
        return framed;
    }
};

TEST_F(ColorPickerWinTest, DesignAfterConstruction) {
    EXPECT_EQ(picker->Caption().ToUtf8(), "色の設定");
    EXPECT_EQ(picker->ClientWidth(), 350);
    EXPECT_EQ(picker->ClientHeight(), 201);
    const TColor colors[] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0xFFFF00,
                             0x0000FF, 0xFF00FF, 0x00FFFF, 0x00C0FF, 0xA03070};
    for (int i = 0; i < 10; ++i) {
        TPanel* cell = picker->Cell(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(cell->Color(), colors[i]);
        EXPECT_EQ(cell->Left(), 32 + 60 * (i % 5));
        EXPECT_EQ(cell->Top(), i < 5 ? 32 : 74);
        EXPECT_EQ(cell->Width(), 50);
        EXPECT_EQ(cell->Height(), 33);
        EXPECT_EQ(cell->Cursor(), crHandPoint);
    }
    EXPECT_EQ(picker->Cell(0), picker->ColorCell01);
    EXPECT_EQ(picker->Cell(9), picker->ColorCell10);
    EXPECT_EQ(picker->Count(), 10);
    EXPECT_EQ(picker->Selected(), picker->ColorCell01);
    EXPECT_TRUE(Framed().empty()) << "nothing framed before the first choice";
    EXPECT_EQ(picker->GetColor24(), 0xFFFFFF);
    EXPECT_EQ(picker->CtlBtnOK->Caption().ToUtf8(), "OK");
    EXPECT_EQ(picker->CtlBtnCancel->Caption().ToUtf8(), "キャンセル");
    EXPECT_EQ(picker->CtlBtnOK->BoundsRect(), Bounds(40, 168, 75, 25));
    EXPECT_EQ(picker->CtlBtnCancel->BoundsRect(), Bounds(120, 168, 75, 25));
}

TEST_F(ColorPickerWinTest, SetColorSelectsTheFirstCellOfThatColourOrKeepsTheChoice) {
    struct Case {
        TColor color;
        int selected;  // the cell selected and framed afterwards
    };
    // One after the other, on the same window: the state carries over.
    const Case cases[] = {
        {0x000000, 1},  // black
        {0x000000, 1},  // the cell already chosen stays framed
        {0xA03070, 9},  // purple
        {0x00A0EF, 9},  // a colour that came back through RGB 5-6-5: no cell has it
        {0xE8A200, 9}, {0xFFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        picker->SetColor(c.color);
        EXPECT_EQ(picker->Selected(), picker->Cell(c.selected));
        EXPECT_EQ(Framed(), std::vector<int>{c.selected});
        EXPECT_EQ(picker->GetColor24(), picker->Cell(c.selected)->Color());
    }
}

TEST_F(ColorPickerWinTest, ModalResultsAndTheRememberedClick) {
    picker->SetColor(0x0000FF);
    // A click moves the frame; OK gives the clicked colour.
    QTimer::singleShot(0, [&] {
        hvtest::MouseClick(picker->ColorCell04, 20, 15);
        EXPECT_TRUE(picker->Visible()) << "a click does not close the window";
        hvtest::MouseClick(picker->CtlBtnOK, 30, 12);
    });
    EXPECT_EQ(picker->ShowModal(), mrOk);
    EXPECT_EQ(picker->GetColor24(), 0x00FF00);
    EXPECT_EQ(Framed(), std::vector<int>{3});

    // A click then Cancel: the result is Cancel, the picker keeps the click.
    picker->SetColor(0x00FF00);
    QTimer::singleShot(0, [&] {
        hvtest::MouseClick(picker->ColorCell08, 20, 15);
        hvtest::MouseClick(picker->CtlBtnCancel, 30, 12);
    });
    EXPECT_EQ(picker->ShowModal(), mrCancel);
    EXPECT_EQ(picker->Selected(), picker->ColorCell08);

    // The close box gives no OK.
    QTimer::singleShot(0, [&] { picker->Close(); });
    EXPECT_NE(picker->ShowModal(), mrOk);
}

TEST_F(ColorPickerWinTest, OfferedColoursShrinkAndGrow) {
    picker->SetColor(0x00C0FF);  // cell 9 selected
    const TColor three[] = {0x111111, 0x222222, 0x333333};
    picker->SetSelectableColors(three, 3);
    EXPECT_EQ(picker->Count(), 3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(picker->Cell(i)->Visible(), i < 3) << i;
    EXPECT_EQ(picker->Cell(2)->Color(), 0x333333);
    EXPECT_EQ(picker->Selected(), picker->ColorCell09) << "the selection stays, hidden";
    picker->SetColor(0x00FF00);  // only offered cells count: cell 4 is hidden now
    EXPECT_EQ(picker->Selected(), picker->ColorCell09);
    picker->SetColor(0x222222);
    EXPECT_EQ(picker->Selected(), picker->ColorCell02);

    std::vector<TColor> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(0x010101 * (i + 1));
    picker->SetSelectableColors(twelve.data(), 12);
    EXPECT_EQ(picker->Count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(picker->Cell(i)->Visible()) << i;
        EXPECT_EQ(picker->Cell(i)->Color(), twelve[i]) << i;
    }
}

TEST_F(ColorPickerWinTest, ProgramWidePicker) {
    EXPECT_EQ(FmColorPickerWin, picker.get()) << "the first picker made is the program's";
    picker.reset();
    EXPECT_EQ(FmColorPickerWin, nullptr);
}

TEST_F(ColorPickerWinTest, Gallery) {
    picker->SetColor(0x00FFFF);  // yellow, framed
    hvtest::ShowActive(picker.get());
    const QImage shot = hvtest::GrabTextsWhole(picker.get(), "ColorPickerWinTest picker");
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("dialogs-colour-picker.png")));
    const TPanel* aqua = picker->ColorCell05;
    EXPECT_EQ(QColor(shot.pixel(aqua->Left() + 25, aqua->Top() + 16)), QColor(0, 255, 255));
    const TPanel* black = picker->ColorCell02;
    EXPECT_EQ(QColor(shot.pixel(black->Left() + 25, black->Top() + 16)), QColor(Qt::black));
    const TPanel* yellow = picker->ColorCell08;
    EXPECT_NE(QColor(shot.pixel(yellow->Left(), yellow->Top() + 16)), QColor(255, 255, 0)) << "its frame";
    EXPECT_EQ(QColor(shot.pixel(yellow->Left() + 1, yellow->Top() + 16)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(shot.pixel(aqua->Left(), aqua->Top() + 16)), QColor(0, 255, 255)) << "no frame";
}

}  // namespace
