// Forms, scroll boxes, the application and the screen of the class library.
//
// A form is a top window. ShowModal runs a nested event loop, so posted and
// sent messages keep flowing while it is open, and ends as soon as
// ModalResult is set, also from outside the form (a posted message, a timer).
#pragma once

#include <functional>

#include "Controls.h"
#include "Dialogs.h"

class QEventLoop;
class QScrollBar;
class TMainMenu;

typedef int TModalResult;

// --- Scroll box -------------------------------------------------------------------------
class TScrollBox;

// One scroll bar of a scroll box. Changing Position by program scrolls the
// contents (children keep their coordinates in the client area, so they move)
// and raises nothing.
class TControlScrollBar {
public:
    TControlScrollBar(TScrollBox* box, TScrollBarKind kind) : box_(box), kind_(kind) {}
    TScrollBarKind Kind() const { return kind_; }
    int Position() const { return position_; }
    void SetPosition(int v);
    // The extent of the contents; with AutoScroll it follows the children.
    int Range() const { return range_; }
    void SetRange(int v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    int Increment = 8;
    bool Tracking = true;
    // Whether the bar is shown now (visible and the contents do not fit).
    bool IsScrollBarVisible() const;

private:
    friend class TScrollBox;
    TScrollBox* box_;
    TScrollBarKind kind_;
    int position_ = 0;
    int range_ = 0;
    bool visible_ = true;
};

class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* owner);
    ~TScrollBox() override;
    TControlScrollBar* HorzScrollBar() { return &horz_; }
    TControlScrollBar* VertScrollBar() { return &vert_; }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool v);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    // Scrolls so that the control lies inside the client area.
    void ScrollInView(TControl* control);

protected:
    void Resize() override;
    void ControlBoundsChanged(TControl* control) override;
    void PaintFrame(HDC dc) override;

private:
    friend class TControlScrollBar;
    void UpdateScrollBars();
    void ScrollTo(TControlScrollBar* bar, int position);
    void LayOut();
    class Impl;
    Impl* impl_;
    TControlScrollBar horz_{this, sbHorizontal};
    TControlScrollBar vert_{this, sbVertical};
    bool autoScroll_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    bool updating_ = false;
};

// --- Frames ---------------------------------------------------------------------------------------
// A designed part of a window: its constructor builds the design (size,
// colour, font, children) and its owner frees it, while it is placed in, and
// moved between, any windows at run time. It keeps its design size wherever
// it goes unless it is aligned. Its Padding keeps room free around its
// aligned children; its Margins, with AlignWithMargins, keep room around it
// when it is aligned itself.
class TCustomFrame : public TWinControl {
public:
    explicit TCustomFrame(TComponent* owner);
};

class TFrame : public TCustomFrame {
public:
    explicit TFrame(TComponent* owner) : TCustomFrame(owner) {}
};

// --- Forms -------------------------------------------------------------------------------
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
enum class TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
using enum TPosition;

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    void Show();
    void Hide();
    // Asks OnCloseQuery, then closes as OnClose decides (hides by default);
    // a modal form sets ModalResult to mrCancel instead.
    void Close();
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r);
    bool Modal() const { return loop_ != nullptr; }
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);
    bool KeyPreview = false;
    TPosition Position = poDesigned;
    // The menu bar, above the client area (see Menus.h); none by default.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    bool IsTopLevelWindow() const override { return true; }
    // The window less its menu bar.
    TRect ClientRect() const override;

protected:
    virtual bool CloseQuery();
    virtual void DoShow();
    virtual void DoHide();
    void TextChanged() override;
    bool HostClose(QEvent* e) override;
    void VisibleChanged() override;
    void Resize() override;

private:
    friend class TMainMenu;
    // The menu's items changed: the bar may have grown or gone.
    void MenuChanged();
    int MenuBarHeight() const;
    void LayOutClient();
    TModalResult modalResult_ = 0;
    QEventLoop* loop_ = nullptr;
    TMainMenu* menu_ = nullptr;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// The form a control is on, if any.
TCustomForm* GetParentForm(TControl* control);

// --- Application and screen ----------------------------------------------------------------
class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* owner) : TComponent(owner) {}
    // Delivers what is waiting in the event loop (posted messages, paints, timers).
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return terminated_; }
    TCustomForm* MainForm = nullptr;
    UnicodeString Title;

private:
    bool terminated_ = false;
};

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* owner) : TComponent(owner) {}
    ~TScreen() override;
    // A cursor over the whole program (crDefault gives the controls' own back).
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    int Width() const;
    int Height() const;

private:
    TCursor cursor_ = crDefault;
};

extern TApplication* Application;
extern TScreen* Screen;
