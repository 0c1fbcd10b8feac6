// A shown form holding a board: a plain IHvBase window in the console's panel
// grey on which the control under test is placed, so that its image is built,
// pushed into the board's image and invalidated as in a real view.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "Forms.h"
#include "GuiInput.h"
#include "Hvcustomcontrol.h"
#include "TestSupport.h"

namespace hvtest {

class Board : public THvCustomControl {
public:
    explicit Board(TComponent* owner, TColor colour = RGB(49, 52, 52)) : THvCustomControl(owner), colour_(colour) {}
    void MakeCmpImg() override {
        TBitmap* b = GetDBuf();
        b->Canvas()->Brush()->SetColor(colour_);
        b->Canvas()->FillRect(Rect(0, 0, b->Width(), b->Height()));
    }

private:
    TColor colour_;
};

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 480, 320);
        board = new Board(form);
        board->SetBounds(0, 0, 480, 320);
        board->SetParent(form);
        ShowActive(form);
    }
    void TearDown() override { delete form; }

    // Places a control on the board and builds its image.
    template <class T>
    T* Place(T* control, int x, int y) {
        control->SetLeft(x);
        control->SetTop(y);
        control->SetParent(board);
        control->RefreshCmpImg(nullptr);
        return control;
    }

    TForm* form = nullptr;
    Board* board = nullptr;
};

// The colour of a pixel of a control's own image, as a TColor.
inline TColor PixelOf(IHvBase* control, int x, int y) {
    return QColorToColor(QColor(control->GetDBuf()->Image().pixel(x, y)));
}

}  // namespace hvtest
