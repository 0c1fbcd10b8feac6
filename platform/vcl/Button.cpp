// Push buttons.
#include <QPushButton>

#include "ErrorBarrier.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "WidgetHost.h"

// Wraps a Qt push button as a control and brings mouse clicks, the space key and the form's Enter
// and Escape keys together in Click. The widget's clicked signal and the CM_DIALOGKEY branch of
// Dispatch both end there, and the parent form gets its modal result before the inherited click
// runs.
class TButton::Impl {
public:
    TWidgetHost<QPushButton>* button;
};

TButton::TButton(TComponent* owner)
    : TWinControl(owner, NewHost<QPushButton>(false)), impl_(new Impl{static_cast<TWidgetHost<QPushButton>*>(Host())}) {
    // The click comes from the button itself (mouse release inside, space key).
    ControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    impl_->button->setAutoDefault(false);
    QObject::connect(impl_->button, &QPushButton::clicked, impl_->button, GuardedSlot([this](bool) { Click(); }));
    ApplyWidgetStyle();
}

TButton::~TButton() {
    QObject::disconnect(impl_->button, nullptr, impl_->button, nullptr);
    delete impl_;
}

void TButton::SetDefault(bool v) {
    default_ = v;
    impl_->button->setDefault(v);  // the look only: the form's key step presses it
}

void TButton::Click() {
    // Taken before the modal result is set, because that step may end in the button being
    // destroyed; the flag is then read through the token without touching the object.
    auto alive = AliveToken().lock();
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    if (*alive) TWinControl::Click();
}

void TButton::Dispatch(TMessage& message) {
    if (message.Msg != CM_DIALOGKEY) {
        TWinControl::Dispatch(message);
        return;
    }
    auto* focused = reinterpret_cast<TWinControl*>(message.LParam);
    // A default button answers Enter only while the focus is not on another TButton: from an edit
    // field it is pressed, from a focused Cancel button it is not.
    bool active = focused == this || (default_ && !dynamic_cast<TButton*>(focused));
    bool pressed = (message.WParam == VK_RETURN && active) || (message.WParam == VK_ESCAPE && cancel_);
    if (pressed && CanFocus()) {
        message.Result = 1;
        Click();
    }
}

void TButton::TextChanged() { impl_->button->setText(Caption().Q()); }

void TButton::ApplyWidgetStyle() { impl_->button->setFont(Font()->Q()); }
