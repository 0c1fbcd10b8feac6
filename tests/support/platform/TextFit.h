// The check that every text a window shows is shown whole: each caption of a
// label, button, check box, radio button and group box, each item and the
// closed text of a combo box, each edit box's text, and every line of text
// that a control's own drawing puts on its face (a view's "GAIN REDUCTION",
// a switch's caption), must lie inside the room its control gives it at the
// fonts in use here.
//
// A text drawn by the window layer lies where its glyphs' pixels are (those
// half covered or more), placed as its control places it: a line's
// leading, a last letter's spacing or the faint edge of a smoothed letter
// may reach past a box they do not cut. A text in a control the Qt style
// draws lies where its measured width (its advance) takes it. What "the
// room" is, per kind of control:
// - a label: its own rectangle (a label with AutoSize is as wide as its
//   text), and within it the part its parent shows (a label that reaches past
//   its parent's edge is cut there); the text is placed as the label
//   places it (its alignment, layout and word wrap), so a centred or
//   right-aligned text that is too wide is found whichever end it loses;
// - a static text: the part inside its border and bevels, less one pixel on
//   each side where the innermost of them is a line drawn (a bevel of space
//   is clearance already) and, on the side the text is aligned to, the
//   indent Qt's framed label gives a text (half an "x" of its font): a text
//   that touches its frame is found;
// - a group box's caption: from 8 pixels in, where its frame gap starts, to
//   8 pixels before the right edge;
// - a button, check box or radio button: its width less what the Qt style
//   adds to a label (QStyle::sizeFromContents): the bevel and margins of a
//   push button, the box, the gap and the focus frame's margins of a check
//   box or radio button; a speed button, which the window layer draws, keeps
//   a push button's margins inside its frame;
// - a combo box: the field that shows the closed text, the button excluded,
//   with the margins the style draws there (one pixel each side for a
//   drop-down list, the edit line's two for an editable box); every item
//   must fit, as each is the closed text once picked;
// - an edit box: inside its frame, less its text margins (a spin edit's
//   buttons) and the two pixels the edit line keeps from its frame;
// - a text drawn by a control's own painting (canvas TextOut, TextRect,
//   DrawText, and so every label's, static text's and group box's too):
//   the control's rectangle on the picture drawn on, and the box the
//   drawing call clipped the text to (TextDrawWatch.h); what a parent's
//   paint pass leaves out (a scroll box's view) cuts no text. The cells of
//   string grids, which show what data they hold, are left out.
// A control counts whether or not its page is shown (the texts of every page
// of a window are walked), unless its own Visible is off.
#pragma once

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Controls.h"
#include "TextDrawWatch.h"

namespace hvtest {

struct TTextFault {
    std::string control;  // its name, class and place
    std::string text;
    std::string why;  // how much room it needs and has
};

// Watches what is drawn while it stands (draw the window meanwhile: a grab,
// a rebuild of a composited view), and walks the controls it is given. A
// text drawn by a control's painting counts as cut only when no drawing of
// it by that control while the check stood was whole: a repaint of part of
// a window clips what it draws to that part. A face that a control takes
// ready-made from one drawn before the check (the small switches share
// theirs) is not seen: stand the check before the window is made.
class TTextFitCheck {
public:
    explicit TTextFitCheck(std::string window);
    ~TTextFitCheck();
    TTextFitCheck(const TTextFitCheck&) = delete;
    TTextFitCheck& operator=(const TTextFitCheck&) = delete;

    // Checks `root` and every control inside it.
    void Walk(TControl* root);
    std::vector<TTextFault> Faults() const;
    // One line per fault, naming the window, the control and the text.
    std::string Report() const;

private:
    void Add(TControl* control, const QString& text, const std::string& why);
    void Check(TControl* control);
    // What the watch saw of each text a control drew: whether any drawing
    // of it was whole, and how the first cut one was cut.
    struct TDrawing {
        std::string control;  // described when first drawn: it may be gone by the report
        bool whole = false;
        std::string why;
    };
    std::string window_;
    std::vector<TTextFault> faults_;
    std::map<std::pair<TControl*, QString>, TDrawing> drawings_;
    TTextDrawWatch previous_;
};

// Draws (`draw`) and walks `root` under one check, and fails the test with
// the report when any text does not fit.
void ExpectTextsFit(TControl* root, const std::string& window, const std::function<void()>& draw);

// A control's name for a report: its Name, class, and place in its parent.
std::string DescribeControl(const TControl* control);

}  // namespace hvtest
