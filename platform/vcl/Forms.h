// Forms, scroll boxes, the application and the screen of the class library.
//
// A form is a top window. Its Left, Top, Width and Height are the outer box,
// frame included, as in the class library; the client area is what lies
// inside the frame (and below a menu bar). The frame is that of a Windows 10
// window at 96 DPI for the form's BorderStyle, so a design given in outer
// sizes keeps its client area. ShowModal runs a nested event loop, so posted
// and sent messages keep flowing while it is open, and ends as soon as
// ModalResult is set, also from outside the form (a posted message, a timer).
//
// OnCreate runs after the constructor of the form's own class has run: the
// application's CreateForm and NewForm raise it; a form shown without either
// raises it before its first show.
//
// The key step: before the focused control sees a key press, its form takes
// the menu shortcuts (of the control's popup menus, then of the form's
// menu), Tab and Shift+Tab (the next control
// in tab order), Enter (the focused button, else the Default button) and
// Escape (the Cancel button), unless the focused control wants the key. With
// KeyPreview the form's OnKeyDown, OnKeyPress and OnKeyUp then see the key
// before the control does.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Controls.h"
#include "Dialogs.h"
#include "SysUtils.h"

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
    // A press into the box itself (or on a windowless child) makes the box
    // the form's active control.
    void WndProc(TMessage& message) override;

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
enum class TFormStyle { fsNormal, fsStayOnTop };
using enum TFormStyle;
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using enum TBorderIcon;
using TBorderIcons = TSet<TBorderIcon>;

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    // Raises OnCreate, once; CreateForm and NewForm call it after the
    // constructor of the form's class has run.
    void AfterConstruction();

    void Show();
    void Hide();
    // Asks OnCloseQuery, then closes as OnClose decides (hides by default;
    // caFree releases the form). A modal form sets ModalResult to mrCancel
    // instead; closing the main form ends the application.
    void Close();
    // Shows the form modally until ModalResult is set (or the application
    // ends); the form is hidden again however ShowModal ends, also by an
    // exception. OnClose may keep it open (caNone) or free it once
    // ShowModal has returned (caFree).
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r);
    bool Modal() const { return loop_ != nullptr; }
    // Deletes the form once the messages already queued for it have been
    // handled (safe from the form's own event handlers).
    void Release();

    // The control of the form that has (or, while the form is not active,
    // gets back) the focus; null for none. Setting null takes the focus from
    // the control that has it (its OnExit runs).
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);
    // Called when a control of the form gets the focus: keeps it as the
    // active control and enters it (OnEnter). Overrides may defer it.
    virtual bool SetFocusedControl(TWinControl* control);
    // Moves the focus, as the keyboard does, to the next (or previous)
    // control in tab order after `current`: only to controls with TabStop
    // when asked, and without TabStop only among `current`'s siblings (the
    // arrow keys in a group of buttons).
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop, bool checkParent = false) const;

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    // Applied when the form is first shown (then it reads poDesigned).
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    // Stay-on-top can be switched while the form is shown, also modally:
    // its place, size, visibility and modality stay as they are.
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState s);

    // The menu bar, above the client area and outside it (see Menus.h);
    // none by default.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);

    // The client area's canvas: it has a surface inside a paint pass only.
    TCanvas* Canvas() { return &canvas_; }

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    // Each paint of the client area, over the form's colour and under its
    // graphic controls.
    TNotifyEvent OnPaint;
    TNotifyEvent OnCreate;
    // Raised once as the form's destruction begins, while it is whole (for a
    // form that is not made by `new`, when its base's teardown starts).
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    bool IsTopLevelWindow() const override { return true; }
    TRect ClientRect() const override;
    bool DialogKey(TWinControl* focused, WORD key, TShiftState shift) override;
    bool PreviewsKeys() const override { return keyPreview_; }
    void ChildFocused(TWinControl* control) override;
    void Dispatch(TMessage& message) override;

protected:
    void BeforeDestruction() override;
    virtual bool CloseQuery();
    virtual void DoShow();
    virtual void DoHide();
    // Raises OnPaint.
    virtual void Paint();
    void PaintWindow(HDC dc) override;
    void TextChanged() override;
    bool HostClose(QEvent* e) override;
    void VisibleChanged() override;
    void PlaceTopLevel() override;
    void HostGeometryChanged() override;

private:
    friend class TMainMenu;
    // The menu's items changed: the bar may have grown or gone.
    void MenuChanged();
    int MenuBarHeight() const;
    // The frame's thickness on each side (the Windows 10 frame at 96 DPI).
    TRect Frame() const;
    bool Sizeable() const;
    void ApplyWindowFlags();
    void ApplyPosition();
    void LayOutClient();
    void FocusOnShow();
    void BringToForeground();

    TModalResult modalResult_ = 0;
    QEventLoop* loop_ = nullptr;
    bool created_ = false;
    bool destroyRaised_ = false;
    bool keyPreview_ = false;
    TPosition position_ = poDesigned;
    TBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TFormStyle formStyle_ = fsNormal;
    // Shown modeless as a window of the main form (see VisibleChanged).
    bool ownedModeless_ = false;
    TWindowState windowState_ = wsNormal;
    TWinControl* activeControl_ = nullptr;
    std::weak_ptr<bool> activeAlive_;
    TMainMenu* menu_ = nullptr;
    TControlCanvas canvas_{this};
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// The form a control is on, if any.
TCustomForm* GetParentForm(TControl* control);

// Makes a form and raises its OnCreate after its own constructor has run:
// every form the application does not make with CreateForm is made so.
template <class T, class... A>
T* NewForm(A&&... args) {
    T* form = new T(std::forward<A>(args)...);
    form->AfterConstruction();
    return form;
}

// Runs `work` on a thread of its own and returns when it has ended. Meanwhile
// the UI thread's event loop keeps turning (timers, painting, posted and sent
// messages, modal forms that those open), while user input waits until the
// work is done. For work that may block on the network. An exception of the
// work is raised again here. Off the UI thread the work runs in place.
void RunBesideUi(const std::function<void()>& work);

// --- Application and screen ----------------------------------------------------------------
using TExceptionEvent = std::function<void(TObject* Sender, Exception* E)>;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Readies the program's windows: from here on another start of the
    // program can find them (FindWindowW) and bring one to the front.
    void Initialize();
    // Makes a form owned by the application. `reference` points at it before
    // its OnCreate runs; the first form made becomes the main form. An
    // exception of the constructor or of OnCreate goes to the caller.
    template <class T>
    void CreateForm(T*& reference) {
        reference = nullptr;
        T* form = new T(this);
        reference = form;
        form->AfterConstruction();
        FormCreated(form);
    }
    // Shows the main form and runs the message loop until Terminate (closing
    // the main form terminates). Without a main form it returns at once.
    void Run();
    // Delivers what is waiting in the event loop (posted messages, paints, timers).
    void ProcessMessages();
    // Ends Run's loop and every modal form (each with mrCancel).
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Reports the exception being handled; call it inside a catch block.
    // OnException gets it when assigned, else ShowException shows it; an
    // exception that is not the class library's is reported with its text.
    void HandleException(TObject* Sender);
    // The error box: the message (a full stop added when it ends in a letter
    // or digit) under the application's title, with OK.
    void ShowException(Exception* E);

    TCustomForm* MainForm() const;
    UnicodeString Title() const;
    void SetTitle(const UnicodeString& title) { title_ = title; }
    // Only the main form has a task bar button: the other forms of the
    // application are shown as windows of the main form.
    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetMainFormOnTaskBar(bool v) { mainFormOnTaskBar_ = v; }

    // A window that asks the operator something is about to show (a modal
    // form, a message box, a file or colour dialog): OnModalBegin runs
    // before it appears.
    void ModalStarted();

    TExceptionEvent OnException;
    TNotifyEvent OnModalBegin;

private:
    void FormCreated(TCustomForm* form);
    bool terminated_ = false;
    TCustomForm* mainForm_ = nullptr;
    std::weak_ptr<bool> mainAlive_;
    UnicodeString title_;
    bool mainFormOnTaskBar_ = false;
    QEventLoop* runLoop_ = nullptr;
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
