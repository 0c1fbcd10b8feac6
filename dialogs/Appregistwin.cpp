/*
 * Shows the configured programs in a list box whose items each carry a heap copy of their entry.
 * LoadList makes the copies from the settings record, the buttons change only the copies, and
 * StoreList writes them back when the form closes. The list's order is the stored order, so moving
 * an item is all that reordering takes. The list box holds the copies as untyped pointers and this
 * class owns them: whatever removes an item for good must delete its copy too. Handlers that
 * change the list or its selection end with UpdateListButtons.
 */
#include "Appregistwin.h"

#include <cstring>

#include "Appregisteditwin.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Gdataram.h"
#include "Hvcommon.h"

TFmAppRegistWin::TFmAppRegistWin(TComponent* owner) : TForm(owner) {
    Name = "FmAppRegistWin";
    SetBorderStyle(bsDialog);
    SetClientWidth(420);
    SetClientHeight(262);
    StyleDialog(*this, {.fontPixels = 13, .fromOwner = TPoint(250, 80)});
    SetCaption(LoadResStr(3200));

    LabelTitle = MakeDialogLabel(this, "LabelTitle", 3201, Bounds(12, 10, 200, 17));
    AppListView = new TListBox(this);
    AppListView->Name = "AppListView";
    AppListView->SetParent(this);
    AppListView->SetBounds(12, 30, 290, 220);
    AppListView->SetTabStop(true);

    auto button = [this](const char* name, int textId, int top) {
        return MakeDialogButton(this, name, textId, Bounds(316, top, 92, 27));
    };
    CtlBtnAdd = button("CtlBtnAdd", 3210, 30);
    CtlBtnDelete = button("CtlBtnDelete", 3211, 62);
    CtlBtnEdit = button("CtlBtnEdit", 3212, 94);
    CtlBtnUp = button("CtlBtnUp", 3213, 138);
    CtlBtnDown = button("CtlBtnDown", 3214, 170);
    CtlBtnClose = button("CtlBtnClose", 3215, 223);
    CtlBtnClose->SetCancel(true);
    // Closing with the cancel result does not discard the changes: FormClose stores the list
    // without looking at the result.
    CtlBtnClose->SetModalResult(mrCancel);

    CtlBtnAdd->OnClick = [this](TObject* s) { CtlBtnAddClick(s); };
    CtlBtnDelete->OnClick = [this](TObject* s) { CtlBtnDeleteClick(s); };
    CtlBtnEdit->OnClick = [this](TObject* s) { CtlBtnEditClick(s); };
    CtlBtnUp->OnClick = [this](TObject* s) { CtlBtnUpClick(s); };
    CtlBtnDown->OnClick = [this](TObject* s) { CtlBtnDownClick(s); };
    AppListView->OnClick = [this](TObject* s) { AppListViewClick(s); };
    AppListView->OnDblClick = [this](TObject* s) { AppListViewDblClick(s); };
    AppListView->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { AppListViewKeyDown(s, k, sh); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    // The list is filled before the buttons are set, since their state depends on the count and
    // the selection.
    LoadList();
    UpdateListButtons();
}

TFmAppRegistWin::~TFmAppRegistWin() {
    // The copies are deleted while the items still hold their pointers; after Clear they could no
    // longer be reached.
    for (int i = 0; i < AppListView->Count(); ++i) delete Element(i);
    AppListView->Clear();
}

ElementData* TFmAppRegistWin::Element(int index) const {
    return static_cast<ElementData*>(AppListView->Items()->Objects(index));
}

void TFmAppRegistWin::LoadList() {
    const APP_CONFIG_DATA* app = GetAppData();
    for (const EXT_APP_DATA& entry : app->ExtApp) {
        // An empty title marks an unused slot. Skipping it closes gaps: with slots 0 and 2 in use,
        // the list shows them as items 0 and 1, and the next store writes them to slots 0 and 1.
        if (entry.Title[0] == 0) continue;
        auto* element = new ElementData;
        element->Entry = entry;
        AppListView->Items()->AddObject(EntryText(entry.Title, sizeof entry.Title), element);
    }
}

// With three items and the last one selected, Up is enabled and Down is not, as 2 < 3 - 1 is
// false. Without a selection only Add can be enabled, and at eight entries it is disabled as well.
void TFmAppRegistWin::UpdateListButtons() {
    const int count = AppListView->Count();
    const int sel = AppListView->ItemIndex();
    const bool selected = sel >= 0 && sel < count;
    CtlBtnAdd->SetEnabled(count < kMaxEntries);
    CtlBtnDelete->SetEnabled(count > 0 && selected);
    CtlBtnEdit->SetEnabled(selected);
    CtlBtnUp->SetEnabled(selected && sel > 0);
    CtlBtnDown->SetEnabled(selected && sel < count - 1);
}

// The entry is changed only when the dialog ends with OK, so callers can drop the result of a
// cancelled edit without restoring anything.
bool TFmAppRegistWin::EditEntry(EXT_APP_DATA& entry) {
    auto* dialog = new TFmAppRegistEditWin(this);
    dialog->SetEntry(Left() + 200, Top() + 70, &entry);
    const bool ok = dialog->ShowModal() == mrOk;
    delete dialog;
    return ok;
}

void TFmAppRegistWin::CtlBtnAddClick(TObject*) {
    if (AppListView->Count() >= kMaxEntries) return;
    // The new copy belongs to the unique pointer until the dialog ends with OK; a cancelled add
    // frees it on return.
    auto element = std::make_unique<ElementData>();
    if (!EditEntry(element->Entry)) return;
    const EXT_APP_DATA& e = element->Entry;
    // release passes the copy to the list item without destroying it, so the reference e stays
    // valid whichever argument is evaluated first.
    const int index = AppListView->Items()->AddObject(EntryText(e.Title, sizeof e.Title), element.release());
    if (AppListView->CanFocus()) AppListView->SetFocus();
    AppListView->SetItemIndex(index);
    UpdateListButtons();
}

void TFmAppRegistWin::CtlBtnEditClick(TObject*) {
    const int sel = AppListView->ItemIndex();
    if (sel < 0 || sel >= AppListView->Count()) return;
    ElementData* element = Element(sel);
    if (!EditEntry(element->Entry)) return;
    // The edit may have changed the title, so the item's text is renewed; the item is then
    // selected again before the buttons read the selection.
    AppListView->Items()->SetStrings(sel, EntryText(element->Entry.Title, sizeof element->Entry.Title));
    AppListView->SetItemIndex(sel);
    UpdateListButtons();
}

void TFmAppRegistWin::CtlBtnDeleteClick(TObject*) {
    const int sel = AppListView->ItemIndex();
    if (sel < 0 || sel >= AppListView->Count()) return;
    if (MessageDlg(LoadResStr(7194), mtWarning, TMsgDlgButtons() << mbOK << mbCancel, 0) != mrOk) return;
    // The copy goes first, because its pointer is read from the item that the next line removes.
    delete Element(sel);
    AppListView->Items()->Delete(sel);
    AppListView->SetItemIndex(-1);
    UpdateListButtons();
}

// Moves the selected item by step and does nothing when the target lies outside the list.
void TFmAppRegistWin::MoveSelected(int step) {
    const int sel = AppListView->ItemIndex();
    const int to = sel + step;
    if (sel < 0 || sel >= AppListView->Count() || to < 0 || to >= AppListView->Count()) return;
    TItemStrings* items = AppListView->Items();
    const UnicodeString text = items->Strings(sel);
    void* element = items->Objects(sel);
    // Deleting the item leaves its copy alive, so the saved pointer can go to the new item. The
    // target needs no correction for the removed row: moving A down in A, B, C leaves B, C, and
    // inserting at 1 gives B, A, C.
    items->Delete(sel);
    items->InsertObject(to, text, element);
    AppListView->SetItemIndex(to);
    if (AppListView->CanFocus()) AppListView->SetFocus();
    UpdateListButtons();
}

void TFmAppRegistWin::AppListViewKeyDown(TObject* Sender, WORD& Key, TShiftState) {
    if (Key == VK_RETURN) CtlBtnEditClick(Sender);
}

void TFmAppRegistWin::StoreList() {
    APP_CONFIG_DATA* app = GetAppData();
    // Zeroing all slots first gives the ones past the last item an empty title, which LoadList
    // reads as unused; otherwise deleted entries would come back.
    std::memset(app->ExtApp, 0, sizeof app->ExtApp);
    for (int i = 0; i < AppListView->Count() && i < kMaxEntries; ++i) app->ExtApp[i] = Element(i)->Entry;
}

void TFmAppRegistWin::FormClose(TObject*, TCloseAction&) { StoreList(); }
