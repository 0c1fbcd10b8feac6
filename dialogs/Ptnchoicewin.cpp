/*
 * Makes a list of check boxes and a separate ALL box act as one exclusive choice. Ticking an item
 * unticks the other items and ALL, and ticking ALL unticks the items. Both handlers end in
 * GetSelectedPattern, which reads the boxes afresh, stores the choice and sets OK to match. The
 * list is filled in FormCreate, not in the constructor, so the form is ready only after its
 * OnCreate has run.
 */
#include "Ptnchoicewin.h"

#include "Consolecolor.h"
#include "Dialogparts.h"
#include "Dialogstyle.h"
#include "Hvcommon.h"
#include "Ptnlistwin.h"

namespace {

constexpr TColor kTitleColor = kTitleGrey;

TLabel* MakeWhiteLabel(TForm* form, const char* name, int textId, int left, int top) {
    TLabel* l = MakeDialogLabel(form, name, textId, Bounds(left, top, 200, 17));
    l->SetTransparent(true);
    l->Font()->SetColor(clWhite);
    return l;
}

}  // namespace

TFmPtnChoiceWin::TFmPtnChoiceWin(TComponent* owner, int titleId, const char* name) : TForm(owner) {
    Name = name;
    SetBorderStyle(bsDialog);
    SetClientWidth(270);
    SetClientHeight(340);
    StyleDialog(*this, {.fontPixels = 13, .face = kConsoleColor, .text = clWhite, .fromOwner = TPoint(250, 80)});
    SetCaption(LoadResStr(3006));

    LabelTitle = new TStaticText(this);
    LabelTitle->Name = "LabelTitle";
    LabelTitle->SetParent(this);
    LabelTitle->SetAutoSize(false);
    LabelTitle->SetBounds(5, 5, 260, 20);
    LabelTitle->SetTransparent(false);
    LabelTitle->SetColor(kTitleColor);
    LabelTitle->Font()->SetColor(clBlack);
    LabelTitle->SetCaption(LoadResStr(titleId));

    AllSelectCheckBox = new TCheckBox(this);
    AllSelectCheckBox->Name = "AllSelectCheckBox";
    AllSelectCheckBox->SetParent(this);
    AllSelectCheckBox->SetBounds(8, 40, 17, 17);
    AllSelectCheckBox->SetTabStop(true);
    LabelChkBox = MakeWhiteLabel(this, "LabelChkBox", 3005, 31, 39);
    LabelList = MakeWhiteLabel(this, "LabelList", 3004, 8, 76);

    PtnListView = new TListView(this);
    PtnListView->Name = "PtnListView";
    PtnListView->SetParent(this);
    PtnListView->SetBounds(8, 98, 225, 198);
    PtnListView->SetViewStyle(vsReport);
    PtnListView->SetCheckboxes(true);
    PtnListView->SetReadOnly(true);
    PtnListView->SetColumnClick(false);
    PtnListView->SetTabStop(true);
    // The list keeps the window colours: dark text on its white face.
    PtnListView->Font()->SetColor(clBlack);
    TListColumn* no = PtnListView->Columns()->Add();
    no->SetCaption(LoadResStr(3002));
    no->SetWidth(50);
    TListColumn* patternName = PtnListView->Columns()->Add();
    patternName->SetCaption(LoadResStr(3003));
    patternName->SetWidth(140);

    CtlOKbtn = MakeDialogButton(this, "CtlOKbtn", 3217, Bounds(94, 307, 80, 25));
    CtlOKbtn->SetDefault(true);
    CtlCANCELBtn = MakeDialogButton(this, "CtlCANCELBtn", 3218, Bounds(180, 307, 80, 25));
    CtlCANCELBtn->SetCancel(true);
    // Cancel ends with mrClose, not mrCancel, so a caller does best to test for mrOk.
    CtlCANCELBtn->SetModalResult(mrClose);

    AllSelectCheckBox->OnClick = [this](TObject* s) { selectAll(s); };
    CtlOKbtn->OnClick = [this](TObject* s) { CtlOKbtnClick(s); };
    OnCreate = [this](TObject* s) { FormCreate(s); };
}

void TFmPtnChoiceWin::FormCreate(TObject*) {
    // The handler is detached during the fill, as adding items and setting their texts can raise
    // OnChange and would run selectChanged on a half-built list.
    PtnListView->OnChange = nullptr;
    PtnListView->Items()->Clear();
    // The files hold HV470 pattern memories, whatever model is open.
    for (int n = 0; n < kAllPatterns; ++n) {
        TListItem* item = PtnListView->Items()->Add();
        item->SetCaption(UnicodeString().sprintf("%d", n + 1));
        item->SubItems()->Add(UnicodeString("   ") + TFmPtnListWin::Hv470PatternName(n));
    }
    PtnListView->OnChange = [this](TObject* s, TListItem* i, TItemChange c) { selectChanged(s, i, c); };
    // Set by hand because no change handler ran during the fill.
    CtlOKbtn->SetEnabled(false);
}

// Works from the boxes alone, so it can be called at any time, also in the middle of a change. The
// value for ALL, 32, is one past the last item index, 31, and so cannot be mistaken for an item.
int TFmPtnChoiceWin::GetSelectedPattern() {
    selected_ = -1;
    if (AllSelectCheckBox->Checked()) {
        selected_ = kAllPatterns;
    } else {
        TListItems* items = PtnListView->Items();
        // Should several items be ticked for a moment, the highest index wins: 3 and 7 give 7.
        for (int i = 0; i < items->Count(); ++i)
            if (items->Item(i)->Checked()) selected_ = i;
    }
    CtlOKbtn->SetEnabled(selected_ != -1);
    return selected_;
}

// Unticking an item here can raise this event again for that item. The nested call finds it
// unticked, skips the branch and just recomputes, so the recursion stops there. With item 3
// ticked, ticking item 7 unticks 3 and leaves 7 as the choice. A null Item also leads straight to
// the recomputation.
void TFmPtnChoiceWin::selectChanged(TObject*, TListItem* Item, TItemChange) {
    if (Item && Item->Checked()) {
        TListItems* items = PtnListView->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Item(i) != Item && items->Item(i)->Checked()) items->Item(i)->SetChecked(false);
        if (AllSelectCheckBox->Checked()) AllSelectCheckBox->SetChecked(false);
    }
    GetSelectedPattern();
}

// ALL stays ticked while the items are cleared, because selectChanged unticks it only for an item
// that is itself ticked. Unticking ALL by hand leaves nothing chosen, so the choice becomes -1 and
// OK is disabled.
void TFmPtnChoiceWin::selectAll(TObject*) {
    if (AllSelectCheckBox->Checked()) {
        TListItems* items = PtnListView->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Item(i)->Checked()) items->Item(i)->SetChecked(false);
    }
    GetSelectedPattern();
}

void TFmPtnChoiceWin::CtlOKbtnClick(TObject*) { SetModalResult(mrOk); }
