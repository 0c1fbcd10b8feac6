// A shown form holding a board: a plain IHvBase window in the console's panel
// grey on which the control under test is placed, so that its image is built,
// pushed into the board's image and invalidated as in a real view.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include "Board.h"
#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace hvtest {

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

// A board with a plain edit box beside it to take the focus, and the keys of
// typing a value into a control's open edit box.
class TypingBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        other = new TEdit(form);
        other->SetBounds(300, 280, 60, 21);
        other->SetParent(form);
    }
    // Replaces the text of an open box (an empty text by deleting it).
    void TypeOver(TEdit* box, const QString& text) {
        box->SelectAll();
        if (text.isEmpty()) KeyClick(form, Qt::Key_Delete);
        else TypeText(form, text);
    }
    void Enter() { KeyClick(form, Qt::Key_Return, "\r"); }
    // Moves the focus away to the other box.
    void Leave() {
        other->SetFocus();
        Pump();
    }

    TEdit* other = nullptr;
};

// A small silver caption of a gallery picture.
inline TLabel* GalleryCaption(TComponent* owner, TWinControl* parent, int x, int y, const char* text) {
    auto* l = new TLabel(owner);
    l->SetTransparent(true);
    l->Font()->SetName("Tahoma");
    l->Font()->SetSize(7);
    l->Font()->SetColor(clSilver);
    l->SetCaption(text);
    l->SetLeft(x);
    l->SetTop(y);
    l->SetParent(parent);
    return l;
}

// The colour of a pixel of a control's own image, as a TColor.
inline TColor PixelOf(IHvBase* control, int x, int y) {
    return QColorToColor(QColor(control->GetDBuf()->Image().pixel(x, y)));
}

}  // namespace hvtest
