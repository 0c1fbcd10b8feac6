// A rebuild that draws only what changed gives the picture of a rebuild of
// everything, for each kind of change a control tree sees; a face input
// changed without a mark is caught by the check; and what did not change is
// not drawn again.
#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Aecmeter.h"
#include "Bitmaps.h"
#include "Board.h"
#include "Fader.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Hvcustomcontrol.h"
#include "Hvgraphiccontrol.h"
#include "StdCtrls.h"
#include "Switchbtnsmall.h"
#include "TestSupport.h"

namespace {

// A square whose colour comes from the channel number it inherits, or from
// its own colour when it has none, grey while locked, or from `shade` when
// set (a plain field, unmarked, as a meter's levels are: whoever sets it
// redraws the square); counts its face drawings.
class ChannelDot : public THvGraphicControl {
public:
    explicit ChannelDot(TComponent* owner) : THvGraphicControl(owner) {}
    void MakeCmpImg() override {
        ++makes;
        TBitmap* b = GetDBuf();
        const int ch = GetCH();
        TColor colour = ch < 0 ? Color() : static_cast<TColor>(RGB(40 * ch, 200, 255 - 40 * ch));
        if (shade != clNone) colour = shade;
        b->Canvas()->Brush()->SetColor(GetLocked() ? clSilver : colour);
        b->Canvas()->FillRect(Rect(0, 0, b->Width(), b->Height()));
    }
    void Change(TColor c) {
        SetColor(c);
        RefreshCmpImg(nullptr);
    }
    TColor shade = clNone;
    int makes = 0;
};

// A window filled with its colour, with a stripe whose colour is a plain
// field (`plainStripe`, unmarked) or a marked one (`stripe`).
class Strip : public THvCustomControl {
public:
    explicit Strip(TComponent* owner) : THvCustomControl(owner) {}
    void MakeCmpImg() override {
        ++makes;
        TBitmap* b = GetDBuf();
        b->Canvas()->Brush()->SetColor(Color());
        b->Canvas()->FillRect(Rect(0, 0, b->Width(), b->Height()));
        b->Canvas()->Brush()->SetColor(plainStripe);
        b->Canvas()->FillRect(Rect(0, 0, b->Width(), 4));
        b->Canvas()->Brush()->SetColor(stripe);
        b->Canvas()->FillRect(Rect(0, b->Height() - 4, b->Width(), b->Height()));
    }
    TColor plainStripe = clGray;
    THvFaceField<TColor> stripe{this, clGray};
    int makes = 0;
};

// Restores the check hook the test program set, whatever the test sets.
class HookGuard {
public:
    explicit HookGuard(THvController::TImageCheckHook hook)
        : kept_(THvController::SetImageCheckHook(std::move(hook))) {}
    ~HookGuard() { THvController::SetImageCheckHook(kept_); }

private:
    THvController::TImageCheckHook kept_;
};

// A form holding a board, and the board's pictures after a repaint.
struct OnBoard {
    OnBoard() {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 320, 300);
        board = new hvtest::Board(form);
        board->SetBounds(0, 0, 320, 300);
        board->SetParent(form);
    }
    ~OnBoard() { delete form; }
    // The picture the main window's repaint makes: the top rebuilt from
    // what changed.
    QImage Rebuilt() {
        board->RefreshCmpImg(nullptr);
        return board->GetDBuf()->Image().copy();
    }
    QImage RebuiltWhole() {
        THvController::SetRebuildAll(true);
        QImage image = Rebuilt();
        THvController::SetRebuildAll(false);
        return image;
    }

    TForm* form;
    hvtest::Board* board;
};

// A form > board > strip holding a fader, a LED switch, an echo meter, an
// opaque and a transparent label, and two dots of which the upper overlaps
// the lower.
struct Scene : OnBoard {
    Scene() {
        strip = new Strip(form);
        strip->SetBounds(10, 10, 280, 270);
        strip->SetColor(static_cast<TColor>(0x343431));
        strip->SetParent(board);

        fader = new TFader(form);
        knob.LoadFromResourceName(HInstance, "Fader_Knob");
        scale.LoadFromResourceName(HInstance, "Fader_Scale");
        fader->SetKnobGlyph(&knob);
        fader->SetScaleGlyph(&scale);
        fader->SetKnobShow(true);
        Put(fader, 5, 10);
        led = new TSwitchBtnSmall(form);
        led->SetBounds(0, 0, 40, 18);
        led->SetCaption("ON");
        Put(led, 70, 10);
        aec = new TAECmeter(form);
        aec->SetBounds(0, 0, 40, 150);
        Put(aec, 70, 40);
        label = new TLabel(form);
        label->SetAutoSize(false);
        label->SetBounds(0, 0, 50, 16);
        label->SetColor(clWhite);
        label->SetCaption("CH 1");
        Put(label, 120, 10);
        glass = new TLabel(form);
        glass->SetAutoSize(false);
        glass->SetTransparent(true);
        glass->SetBounds(0, 0, 50, 16);
        glass->Font()->SetColor(clYellow);
        glass->SetCaption("GAIN");
        Put(glass, 120, 40);
        lower = new ChannelDot(form);
        lower->SetBounds(0, 0, 30, 30);
        lower->SetColor(clRed);
        Put(lower, 130, 80);
        upper = new ChannelDot(form);
        upper->SetBounds(0, 0, 30, 30);
        upper->SetColor(clBlue);
        upper->SetCH(2);
        Put(upper, 145, 95);
        hvtest::ShowActive(form);
        board->RefreshCmpImg(nullptr);
    }
    void Put(TControl* c, int x, int y) {
        c->SetLeft(x);
        c->SetTop(y);
        c->SetParent(strip);
    }

    TBitmap knob, scale;  // the fader's pictures, which it does not own
    Strip* strip;
    TFader* fader;
    TSwitchBtnSmall* led;
    TAECmeter* aec;
    TLabel* label;
    TLabel* glass;
    ChannelDot* lower;
    ChannelDot* upper;
};

struct Case {
    const char* what;
    std::function<void(Scene&)> change;
};

// Every kind of change a control tree sees, each of which shows.
const std::vector<Case>& Changes() {
    static const std::vector<Case> cases = {
        {"a fader moves", [](Scene& s) { s.fader->SetPosition(s.fader->Max() / 3); }},
        {"a switch turns off", [](Scene& s) { s.led->SetBtnState(false); }},
        {"a switch caption is stored only", [](Scene& s) { s.led->SetCaption("OFF"); }},
        {"a switch is enabled, then disabled",
         [](Scene& s) {
             s.led->SetBtnEnabled(true);
             s.Rebuilt();
             s.led->SetBtnEnabled(false);
         }},
        {"a published field of a meter", [](Scene& s) { s.aec->Id = "erl"; }},
        {"an opaque label's caption", [](Scene& s) { s.label->SetCaption("CH 2"); }},
        {"an opaque label's font", [](Scene& s) { s.label->Font()->SetColor(clRed); }},
        {"a transparent label's caption", [](Scene& s) { s.glass->SetCaption("PAN"); }},
        {"a label is disabled", [](Scene& s) { s.label->SetEnabled(false); }},
        {"the owner's colour", [](Scene& s) { s.strip->SetColor(clNavy); }},
        {"a marked field of the owner's face", [](Scene& s) { s.strip->stripe = clLime; }},
        {"the lower of two overlapping controls redraws itself", [](Scene& s) { s.lower->Change(clGreen); }},
        {"the lower of two overlapping controls redraws a rectangle of itself",
         [](Scene& s) {
             s.lower->SetColor(clGreen);
             s.lower->HvController()->RefreshCmpRect(Rect(0, 0, 30, 30));
         }},
        {"the lower of two overlapping controls comes to the front, then redraws itself",
         [](Scene& s) {
             s.lower->BringToFront();
             s.Rebuilt();
             s.lower->Change(clGreen);
         }},
        {"the upper of two overlapping controls goes to the back, then redraws itself",
         [](Scene& s) {
             s.upper->SendToBack();
             s.Rebuilt();
             s.upper->SetCH(-1);
             s.upper->Change(clGreen);
         }},
        {"a control moves over another that redrew a rectangle of itself clear of the rest, which redraws one again",
         [](Scene& s) {
             s.upper->SetLeft(200);
             s.Rebuilt();
             s.lower->shade = clGreen;
             s.lower->HvController()->RefreshCmpRect(Rect(0, 0, 30, 30));
             s.upper->SetLeft(145);
             s.Rebuilt();
             s.lower->shade = clAqua;
             s.lower->HvController()->RefreshCmpRect(Rect(0, 0, 30, 30));
         }},
        {"a control moves", [](Scene& s) { s.upper->SetLeft(200); }},
        {"a control is hidden", [](Scene& s) { s.led->SetVisible(false); }},
        {"a control is shown after a change while hidden",
         [](Scene& s) {
             s.lower->SetVisible(false);
             s.Rebuilt();
             s.lower->Change(clAqua);
             s.lower->SetVisible(true);
         }},
        {"a control is added",
         [](Scene& s) {
             auto* dot = new ChannelDot(s.form);
             dot->SetBounds(220, 200, 20, 20);
             dot->SetColor(clFuchsia);
             dot->SetParent(s.strip);
         }},
        {"the owner's channel number, inherited", [](Scene& s) { s.strip->SetCH(4); }},
        {"the owner is locked", [](Scene& s) { s.strip->SetLocked(1); }},
        {"the owner is resized", [](Scene& s) { s.strip->SetWidth(260); }},
    };
    return cases;
}

}  // namespace

TEST(PartialRebuild, EveryKindOfChangeGivesThePictureOfARebuildOfEverything) {
    for (const Case& c : Changes()) {
        SCOPED_TRACE(c.what);
        Scene scene;
        const QImage before = scene.RebuiltWhole();
        c.change(scene);
        const QImage partial = scene.Rebuilt();
        EXPECT_NE(partial, before) << "the change shows nothing";
        EXPECT_EQ(partial, scene.RebuiltWhole());
    }
}

TEST(PartialRebuild, AFaceInputChangedWithoutAMarkIsCaughtByTheCheck) {
    Scene scene;
    std::vector<TControl*> stale;
    HookGuard guard([&](TControl* c) { stale.push_back(c); });
    scene.strip->stripe = clLime;  // marked: drawn
    scene.Rebuilt();
    EXPECT_TRUE(stale.empty());
    scene.strip->plainStripe = clLime;  // not marked: the strip keeps its old face
    scene.Rebuilt();
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0], scene.strip);
}

TEST(PartialRebuild, WhatDidNotChangeIsNotDrawnAgain) {
    Scene scene;
    HookGuard guard(nullptr);  // the check draws everything again
    const int stripMakes = scene.strip->makes, upperMakes = scene.upper->makes, lowerMakes = scene.lower->makes;
    auto pixel = [&](int x, int y) { return scene.board->GetDBuf()->Image().pixel(x, y); };
    const QRgb upperColour = pixel(10 + 150, 10 + 100);  // where the upper dot covers the lower
    scene.lower->Change(clGreen);
    scene.Rebuilt();
    EXPECT_EQ(scene.lower->makes, lowerMakes + 1);  // by its own refresh, not again by the top's
    EXPECT_EQ(scene.upper->makes, upperMakes);      // drawn over the lower again from its image
    EXPECT_EQ(scene.strip->makes, stripMakes);
    EXPECT_EQ(pixel(10 + 135, 10 + 85), ToQColor(clGreen).rgb());
    EXPECT_EQ(pixel(10 + 150, 10 + 100), upperColour);
}

namespace {

// The rectangles a window was painted in.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(TWinControl* window) : window_(window) { window_->Widget()->installEventFilter(this); }
    ~PaintRecorder() override { window_->Widget()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
    QRegion painted;

private:
    TWinControl* window_;
};

}  // namespace

TEST(PartialRebuild, ChangesMadeWhileTheImagesAreHeldAreAllDrawnAtTheRelease) {
    for (const Case& c : Changes()) {
        SCOPED_TRACE(c.what);
        Scene scene;
        const QImage before = scene.RebuiltWhole();
        {
            THvImageHold hold(scene.board);
            c.change(scene);
        }
        // No rebuild asked of the top after the release.
        const QImage released = scene.board->GetDBuf()->Image().copy();
        EXPECT_NE(released, before) << "the change shows nothing";
        EXPECT_EQ(released, scene.RebuiltWhole());
    }
}

TEST(PartialRebuild, HeldImagesAndInvalidationsReachTheTopAtTheLastReleaseOnly) {
    Scene scene;
    const QImage before = scene.RebuiltWhole();
    hvtest::Pump();
    PaintRecorder recorder(scene.board);
    const QRect lower(10 + 130, 10 + 80, 30, 30);  // the lower dot, in the board
    {
        THvImageHold outer(scene.board);
        {
            THvImageHold inner(scene.board);
            scene.lower->Change(clGreen);
            scene.lower->Invalidate();
            scene.led->SetBtnState(false);
        }
        hvtest::Pump();
        EXPECT_EQ(scene.board->GetDBuf()->Image(), before) << "drawn at the inner release";
        EXPECT_FALSE(recorder.painted.intersects(lower)) << "repainted at the inner release";
    }
    hvtest::Pump();
    EXPECT_TRUE(recorder.painted.contains(lower));
    const QImage released = scene.board->GetDBuf()->Image().copy();
    EXPECT_EQ(released.pixel(lower.left() + 5, lower.top() + 5), ToQColor(clGreen).rgb());
    EXPECT_EQ(released, scene.RebuiltWhole());
}

TEST(PartialRebuild, AHolderThatGoesDuringItsHoldLeavesTheOthersUnheld) {
    Scene scene;
    scene.RebuiltWhole();
    {
        THvImageHold hold(scene.strip);
        scene.lower->Change(clGreen);
        delete scene.strip;  // lets go of its children: they are no longer shown
        scene.strip = nullptr;
    }
    // A change on the board goes into its image at once again.
    auto* dot = new ChannelDot(scene.form);
    dot->SetBounds(20, 20, 20, 20);
    dot->SetColor(clFuchsia);
    dot->SetParent(scene.board);
    scene.board->RefreshCmpImg(nullptr);
    dot->Change(clYellow);
    EXPECT_EQ(scene.board->GetDBuf()->Image().pixel(25, 25), ToQColor(clYellow).rgb());
}

namespace {

// A bar rising from the bottom of a well, redrawn as a meter is: only the
// rows between its old and its new top go into the ancestors' images.
class RowsBar : public THvGraphicControl {
public:
    explicit RowsBar(TComponent* owner) : THvGraphicControl(owner) {}
    void MakeCmpImg() override {
        TBitmap* b = GetDBuf();
        b->Canvas()->Brush()->SetColor(Color());
        b->Canvas()->FillRect(Rect(0, 0, b->Width(), b->Height()));
        b->Canvas()->Brush()->SetColor(clLime);
        b->Canvas()->FillRect(Rect(2, b->Height() - level_, b->Width() - 2, b->Height()));
    }
    void SetLevel(int level) {
        const int was = Height() - level_, is = Height() - level;
        level_ = level;
        Controller()->RefreshCmpRect(Rect(2, std::min(was, is), Width() - 2, std::max(was, is)));
    }

private:
    int level_ = 0;
};

}  // namespace

// A bar in the strip, alone in its place or under a dot drawn after it,
// moves several times: each move goes straight into the board's image, the
// strip's image lagging behind. Whatever comes next (nothing, a rebuild of
// the strip, a push of another child through it, a move, a hold) leaves the
// board and the strip with the pictures of a rebuild of everything.
TEST(PartialRebuild, AMovePushedPastTheLevelsBetweenGivesThePictureOfARebuildOfEverything) {
    const std::vector<Case> next = {
        {"nothing", [](Scene&) {}},
        {"a marked field of the strip's face", [](Scene& s) { s.strip->stripe = clLime; }},
        {"another child of the strip redraws itself", [](Scene& s) { s.led->SetBtnState(false); }},
        {"another child of the strip redraws a rectangle of itself",
         [](Scene& s) {
             s.lower->SetColor(clGreen);
             s.lower->HvController()->RefreshCmpRect(Rect(0, 0, 30, 30));
         }},
        {"an opaque label of the strip", [](Scene& s) { s.label->SetCaption("CH 2"); }},
        {"the strip moves", [](Scene& s) { s.strip->SetLeft(20); }},
        {"the strip is hidden and shown again",
         [](Scene& s) {
             s.strip->SetVisible(false);
             s.Rebuilt();
             s.strip->SetVisible(true);
         }},
        {"the strip's images are held and released", [](Scene& s) { THvImageHold hold(s.strip); }},
        {"the strip is resized", [](Scene& s) { s.strip->SetHeight(260); }},
    };
    for (bool covered : {false, true})
        for (const Case& c : next) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(covered ? "under a later dot" : "alone");
            Scene scene;
            auto* bar = new RowsBar(scene.form);
            bar->SetBounds(0, 0, 20, 100);
            bar->SetColor(clBlack);
            scene.Put(bar, 240, 120);
            if (covered) {
                auto* dot = new ChannelDot(scene.form);
                dot->SetBounds(0, 0, 12, 12);
                dot->SetColor(clFuchsia);
                scene.Put(dot, 244, 180);  // over rows 60 to 72 of the bar
            }
            scene.RebuiltWhole();
            const unsigned long long past = THvController::PushesPastLevels();
            for (int level : {40, 70, 10, 55}) bar->SetLevel(level);
            EXPECT_GT(THvController::PushesPastLevels(), past) << "every move went through the strip's image";
            // The top holds every move at once.
            const QImage top = scene.board->GetDBuf()->Image().copy();
            EXPECT_EQ(top.pixel(10 + 240 + 10, 10 + 120 + 100 - 50), ToQColor(clLime).rgb());
            EXPECT_EQ(top.pixel(10 + 240 + 10, 10 + 120 + 100 - 60), ToQColor(clBlack).rgb());
            c.change(scene);
            const QImage strip = scene.strip->GetDBuf()->Image().copy();
            const QImage partial = scene.Rebuilt();
            const QImage whole = scene.RebuiltWhole();
            EXPECT_EQ(partial, whole);
            if (std::string(c.what) == "nothing" && !covered) {
                EXPECT_EQ(top, whole);
                EXPECT_EQ(strip, scene.strip->GetDBuf()->Image()) << "the strip's image read as it lags";
            }
        }
}

namespace {

// A form > board > panel > two strips, each holding a bar that moves as a
// meter's does and an opaque label under it, as a console's fader strips
// hold a fader and its level text; the second strip's label also lies over
// the lower rows of its bar.
struct NestedStrips : OnBoard {
    NestedStrips() {
        panel = new Strip(form);
        panel->SetBounds(10, 10, 280, 260);
        panel->SetColor(clNavy);
        panel->SetParent(board);
        for (int i = 0; i < 2; ++i) {
            Strip* strip = strips[i] = new Strip(form);
            strip->SetBounds(20 + 120 * i, 20, 100, 220);
            strip->SetColor(static_cast<TColor>(0x343431));
            strip->SetParent(panel);
            RowsBar* bar = bars[i] = new RowsBar(form);
            bar->SetBounds(10, 10, 20, 150);
            bar->SetColor(clBlack);
            bar->SetParent(strip);
            TLabel* label = labels[i] = new TLabel(form);
            label->SetAutoSize(false);
            label->SetBounds(5, i == 0 ? 180 : 140, 60, 16);
            label->SetColor(clWhite);
            label->SetCaption("0");
            label->SetParent(strip);
        }
        hvtest::ShowActive(form);
        board->RefreshCmpImg(nullptr);
    }
    // What a strip does when the data moves its fader: the bar, then the
    // level text.
    void Move(int i, int level) {
        bars[i]->SetLevel(level);
        labels[i]->SetCaption(UnicodeString(std::to_string(level).c_str()));
        strips[i]->RefreshCmpImg(labels[i]);
    }
    Strip* panel;
    Strip* strips[2];
    RowsBar* bars[2];
    TLabel* labels[2];
};

}  // namespace

// The faders of several strips move, each followed by its level text, many
// times over: every part goes straight into the board's image, and the
// strips' and the panel's images lag behind, growing what they lack, with
// nothing copied into them meanwhile. The board shows at once what a
// rebuild of everything gives; and whatever reads the lagging images later
// (the panel's or a strip's image read, a rebuild) finds the pictures a
// rebuild of everything gives, also where a label lies over its bar's
// lagging rows.
TEST(PartialRebuild, LevelTextsAndFadersOfManyStripsLagBehindTogetherAndCatchUpAsARebuildShows) {
    struct NestedCase {
        const char* what;
        std::function<void(NestedStrips&)> change;
        bool changesPictures;
    };
    const std::vector<NestedCase> next = {
        {"nothing", [](NestedStrips&) {}, false},
        {"the panel's image is read", [](NestedStrips& s) { s.panel->GetDBuf(); }, false},
        {"a strip's image is read", [](NestedStrips& s) { s.strips[1]->GetDBuf(); }, false},
        {"a strip's face changes", [](NestedStrips& s) { s.strips[0]->stripe = clLime; }, true},
        {"a strip moves", [](NestedStrips& s) { s.strips[1]->SetLeft(150); }, true},
    };
    for (const NestedCase& c : next) {
        SCOPED_TRACE(c.what);
        NestedStrips scene;
        scene.RebuiltWhole();
        const unsigned long long past = THvController::PushesPastLevels();
        int moves = 0;
        for (int level : {40, 70, 10, 120, 55, 5, 90})
            for (int i = 0; i < 2; ++i, ++moves) scene.Move(i, level + 7 * i);
        EXPECT_GE(THvController::PushesPastLevels() - past, 2u * moves) << "a fader or a text went up level by level";
        const QImage top = scene.board->GetDBuf()->Image().copy();
        c.change(scene);
        const QImage panel = scene.panel->GetDBuf()->Image().copy();
        const QImage strip = scene.strips[1]->GetDBuf()->Image().copy();
        const QImage partial = scene.Rebuilt();
        const QImage whole = scene.RebuiltWhole();
        EXPECT_EQ(partial, whole);
        if (!c.changesPictures) {
            EXPECT_EQ(top, whole);
            EXPECT_EQ(panel, scene.panel->GetDBuf()->Image()) << "the panel's image read as it lags";
            EXPECT_EQ(strip, scene.strips[1]->GetDBuf()->Image()) << "a strip's image read as it lags";
        }
    }
}
