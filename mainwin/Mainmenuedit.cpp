// The Edit menu's table and the edit routines behind it and the popup menu:
// undo, cut, copy, paste and the six section pastes. Each routine serves as
// the test that enables its items (perform 0) and as the command (perform
// 1). The focused edit box or memo takes the command; with no text control
// focused it goes to the active channel through the channel clipboard.
#include "Clearwin.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Main.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "Pastewin.h"
#include "Permission.h"
#include "StdCtrls.h"

namespace {

// The project frame's system message list: copied from, never changed by
// the Edit commands.
constexpr const char* kSysMsgName = "EdtSysMsg";

// The focused control as a text control: an edit box, else a memo; both null
// when the focus is elsewhere (the command then goes to the channel).
struct TFocusedText {
    TCustomEdit* edit = nullptr;
    TCustomMemo* memo = nullptr;
    bool readOnlyList = false;  // the system message list
    bool Any() const { return edit || memo; }
};

TFocusedText FocusedText(const TFmMain& f) {
    TWinControl* c = f.ActiveControl();
    if (auto* e = dynamic_cast<TEdit*>(c)) return {e, nullptr, false};
    if (auto* m = dynamic_cast<TMemo*>(c)) return {nullptr, m, m->Name == kSysMsgName};
    return {};
}

// Runs `act` on the focused text control, whichever kind it is.
template <class Act>
void OnText(const TFocusedText& t, Act act) {
    if (t.edit) act(*t.edit);
    else act(*t.memo);
}

template <class Test>
bool TextTest(const TFocusedText& t, Test test) {
    return t.edit ? test(*t.edit) : test(*t.memo);
}

BYTE LinkFlags() { return GetAppData()->ConnectMode; }

}  // namespace

int TFmMain::ActiveChannel() const {
    return ViewState.ViewTab() >= 0 && ViewState.ViewTab() < 8 ? ViewState.ActChNum() : 0;
}

bool TFmMain::EditUndo(BYTE perform) {
    const TFocusedText t = FocusedText(*this);
    if (t.Any()) {
        if (t.readOnlyList || !TextTest(t, [](auto& c) { return c.CanUndo(); })) return false;
        if (perform) OnText(t, [](auto& c) { c.Undo(); });
        return true;
    }
    if (!Clipboard || Clipboard->CanUndoChOperation() == 0) return false;
    if (perform) Clipboard->UndoChOperation(LinkFlags());
    return true;
}

bool TFmMain::EditCut(BYTE perform) {
    const TFocusedText t = FocusedText(*this);
    if (!t.Any() || t.readOnlyList || !TextTest(t, [](auto& c) { return c.SelLength() > 0; })) return false;
    if (perform) OnText(t, [](auto& c) { c.CutToClipboard(); });
    return true;
}

bool TFmMain::EditCopy(BYTE perform) {
    const TFocusedText t = FocusedText(*this);
    if (t.Any()) {
        if (!TextTest(t, [](auto& c) { return c.SelLength() > 0; })) return false;
        if (perform) OnText(t, [](auto& c) { c.CopyToClipboard(); });
        return true;
    }
    if (!Clipboard) return false;
    if (perform) Clipboard->CopyChToClipboard(ActiveChannel());
    return true;
}

bool TFmMain::EditPaste(BYTE perform) {
    const TFocusedText t = FocusedText(*this);
    if (t.Any()) {
        // What the system clipboard holds is the control's own concern.
        if (t.readOnlyList) return false;
        if (perform) OnText(t, [](auto& c) { c.PasteFromClipboard(); });
        return true;
    }
    const int ch = ActiveChannel();
    if (!Clipboard || !Clipboard->CanPasteAll(ch)) return false;
    if (perform) Clipboard->PasteChFromClipboard(LinkFlags(), ch, PASTE_ALL);
    return true;
}

bool TFmMain::EditPasteSection(DWORD section, BYTE perform) {
    if (!Clipboard) return false;
    const int ch = ActiveChannel();
    bool can = false;
    switch (section) {
        case PASTE_FLT_EQ: can = Clipboard->CanPasteFltEq(ch); break;
        case PASTE_DYN: can = Clipboard->CanPasteDyn(ch); break;
        case PASTE_BUS_SEND: can = Clipboard->CanPasteBusSend(ch); break;
        case PASTE_MTX_SEND: can = Clipboard->CanPasteMtxSend(ch); break;
        case PASTE_MTX_MIXING: can = Clipboard->CanPasteMtxMixing(ch); break;
        case PASTE_OUTPUT_ASSIGN: can = Clipboard->CanPasteOutputAssign(ch); break;
        default: return false;
    }
    if (!can) return false;
    if (perform) Clipboard->PasteChFromClipboard(LinkFlags(), ch, section);
    return true;
}

// --- the Edit menu ------------------------------------------------------------------------------

namespace {

// The meter and AEC screens (a view of such a kind exists) have no channel
// to edit: there only Undo stays.
bool ChannelScreen(TFmMain& f) {
    return !AnyView(f.Views, kViewsAll, [](TViewKind kind) { return !IsChannelScreenKind(kind); });
}

bool CanUndo(TFmMain& f) { return f.EditUndo(0); }
bool CanCut(TFmMain& f) { return ChannelScreen(f) && f.EditCut(0); }
bool CanCopy(TFmMain& f) { return ChannelScreen(f) && f.EditCopy(0); }
bool CanPaste(TFmMain& f) { return ChannelScreen(f) && f.EditPaste(0); }
template <DWORD Section>
bool CanPasteSection(TFmMain& f) {
    return ChannelScreen(f) && f.EditPasteSection(Section, 0);
}

// Visibility per model kind: HV680, HV180, HV470, any other.
constexpr TShow S = TShow::Show, H = TShow::Hide;
constexpr TModelShow kAllModels{S, S, S, H};
constexpr TModelShow kHv680And470{S, H, S, H};
constexpr TModelShow kHv470Only{H, H, S, H};
constexpr TModelShow kHv180Only{H, S, H, H};

// clang-format off
const TMenuRow kEditMenu[] = {
    {.depth = 0, .name = "UIMenuEdit", .text = 1806, .run = Command<&TFmMain::UIMenuEditClick>},
    {.depth = 1, .name = "UIMenuEditUndo", .text = 1807, .shortCut = scCtrl | 'Z', .run = Command<&TFmMain::UIMenuEditUndoClick>, .enable = EnabledBy(kOpUndo, CanUndo)},
    Separator(1, "N3"),
    {.depth = 1, .name = "UIMenuEditCut", .text = 1808, .shortCut = scCtrl | 'X', .run = Command<&TFmMain::UIMenuEditCutClick>, .enable = EnabledBy(kOpCut, CanCut)},
    {.depth = 1, .name = "UIMenuEditCopy", .text = 1809, .shortCut = scCtrl | 'C', .run = Command<&TFmMain::UIMenuEditCopyClick>, .enable = EnabledBy(kOpCopy, CanCopy)},
    {.depth = 1, .name = "UIMenuEditPaste", .text = 1810, .shortCut = scCtrl | 'V', .run = Command<&TFmMain::UIMenuEditPasteClick>, .enable = EnabledBy(kOpPaste, CanPaste)},
    {.depth = 1, .name = "UIMenuEditPasteAs", .text = 1811, .run = Command<&TFmMain::UIMenuEditPasteAsClick>, .enable = EnabledBy(kOpPasteSpecial, CanPaste)},
    Separator(1, "N4"),
    {.depth = 1, .name = "UIMenuEditPasteFilEq", .text = 1812, .shortCut = scCtrl | 'E', .run = Command<&TFmMain::UIMenuEditPasteFilEqClick>, .enable = EnabledBy(kOpPasteEq, CanPasteSection<PASTE_FLT_EQ>), .show = kAllModels},
    {.depth = 1, .name = "UIMenuEditPasteDyn", .text = 1813, .shortCut = scCtrl | 'D', .run = Command<&TFmMain::UIMenuEditPasteDynClick>, .enable = EnabledBy(kOpPasteDyn, CanPasteSection<PASTE_DYN>), .show = kAllModels},
    {.depth = 1, .name = "UIMenuEditPasteMix", .text = 1814, .shortCut = scCtrl | 'G', .run = Command<&TFmMain::UIMenuEditPasteMixClick>, .enable = EnabledBy(kOpPasteMix, CanPasteSection<PASTE_BUS_SEND>), .show = kHv680And470},
    {.depth = 1, .name = "UIMenuEditPasteBus", .text = 1849, .shortCut = scCtrl | 'I', .run = Command<&TFmMain::UIMenuEditPasteBusClick>, .enable = EnabledBy(kOpPasteBus, CanPasteSection<PASTE_MTX_SEND>), .show = kHv470Only},
    {.depth = 1, .name = "UIMenuEditPasteMtrx", .text = 1815, .shortCut = scCtrl | 'R', .run = Command<&TFmMain::UIMenuEditPasteMtrxClick>, .enable = EnabledBy(kOpPasteMatrix, CanPasteSection<PASTE_MTX_MIXING>), .show = kHv680And470},
    {.depth = 1, .name = "UIMenuEditPasteOut", .text = 1816, .shortCut = scCtrl | 'A', .run = Command<&TFmMain::UIMenuEditPasteOutClick>, .enable = EnabledBy(kOpPasteOutput, CanPasteSection<PASTE_OUTPUT_ASSIGN>), .show = kHv180Only},
    Separator(1, "N5"),
    {.depth = 1, .name = "UIMenuEditClr", .text = 1817, .run = Command<&TFmMain::UIMenuEditClrClick>, .enable = EnabledBy(kOpClear, ChannelScreen)},
};
// clang-format on

}  // namespace

std::span<const TMenuRow> EditMenuRows() { return kEditMenu; }

void TFmMain::UIMenuEditClick(TObject*) { Menus.Open(*this, kEditMenu); }

// The handlers rely on the enabling of the menu's opening, which a shortcut
// runs too; the routine's own test still decides whether anything happens.
void TFmMain::UIMenuEditUndoClick(TObject*) { EditUndo(1); }
void TFmMain::UIMenuEditCutClick(TObject*) { EditCut(1); }
void TFmMain::UIMenuEditCopyClick(TObject*) { EditCopy(1); }
void TFmMain::UIMenuEditPasteClick(TObject*) { EditPaste(1); }
void TFmMain::UIMenuEditPasteFilEqClick(TObject*) { EditPasteSection(PASTE_FLT_EQ, 1); }
void TFmMain::UIMenuEditPasteDynClick(TObject*) { EditPasteSection(PASTE_DYN, 1); }
void TFmMain::UIMenuEditPasteMixClick(TObject*) { EditPasteSection(PASTE_BUS_SEND, 1); }
void TFmMain::UIMenuEditPasteBusClick(TObject*) { EditPasteSection(PASTE_MTX_SEND, 1); }
void TFmMain::UIMenuEditPasteMtrxClick(TObject*) { EditPasteSection(PASTE_MTX_MIXING, 1); }
void TFmMain::UIMenuEditPasteOutClick(TObject*) { EditPasteSection(PASTE_OUTPUT_ASSIGN, 1); }

// The dialog pastes the blocks it is given itself. The rights refresh may
// close it while it is shown; the command frees it in either case.
void TFmMain::UIMenuEditPasteAsClick(TObject*) {
    PasteWindow = new TFmPasteWin(this, Clipboard, ActiveChannel());
    PasteWindow->ShowModal();
    FreeWindow(PasteWindow);
}

void TFmMain::UIMenuEditClrClick(TObject*) {
    ClearWindow = new TFmClearWin(this);
    ClearWindow->ShowModal();
    FreeWindow(ClearWindow);
}
