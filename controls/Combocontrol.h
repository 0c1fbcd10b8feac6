// A drop-down choice box in the console's look (orange on black): a text
// label, an arrow label and a list box that opens below it, inside the
// nearest scroll box above the control so that it may cover its neighbours.
// It is not an IHvBase control; on an IHvBase parent it has the parent
// recompose its image whenever it invalidates itself.
#pragma once

#include "Controls.h"
#include "StdCtrls.h"

class TComboControl : public TCustomControl {
public:
    explicit TComboControl(TComponent* owner);
    ~TComboControl() override;

    TItemStrings* GetItems() { return listBox_->Items(); }
    TItemStrings* Items() { return GetItems(); }
    int GetItemIndex() const { return listBox_->ItemIndex(); }
    int ItemIndex() const { return GetItemIndex(); }
    // A negative index selects the first item; no event.
    void SetItemIndex(int index);
    int GetFontSize() const { return textLabel_->Font()->Size(); }
    int FontSize() const { return GetFontSize(); }
    void SetFontSize(int size);
    // The selected item's text, empty with no selection.
    UnicodeString GetText() const override;

    void Invalidate() override;
    virtual void UpdateLabel();

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // The parts, for the owner's layout and for tests.
    TLabel* TextLabel() const { return textLabel_; }
    TLabel* ArrowLabel() const { return arrowLabel_; }
    TListBox* ListBox() const { return listBox_; }

protected:
    void CreateWnd() override;
    void Dispatch(TMessage& message) override;
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    void LabelMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void ListBoxClick(TObject* sender);
    void ListBoxExit(TObject* sender);

private:
    void CloseList();
    TLabel* textLabel_;
    TLabel* arrowLabel_;
    TListBox* listBox_;
    std::weak_ptr<bool> listAlive_;
};
