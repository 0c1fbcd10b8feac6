// The popup menu's table and its commands: copy and the pastes of the
// active channel (the Edit menu's routines), the three screens, and the
// block defaults of the active channel, which Undo can take back.
#include "Chmap.h"
#include "Clrdata.h"
#include "Dialogs.h"
#include "Errorbox.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Log.h"
#include "Logcodes.h"
#include "Main.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "Permission.h"

namespace {

// The strip screens: on a meter, AEC, patch or send screen (a view of such a
// kind exists) there is no strip of a channel to copy to, paste to or reset.
bool StripScreen(TFmMain& f) {
    // The search looks for a view of a non-strip kind and the result is negated, so a single
    // meter, AEC, patch or send view is enough to turn the rule off.
    return !AnyView(f.Views, kViewsAll, [](TViewKind kind) { return !IsStripScreenKind(kind); });
}

// EditCopy serves as both test and command: the rule passes 0 and takes the result as its answer,
// while UIPopupCopyClick passes 1. What is offered and what is done are thus decided in one
// routine. The screen test stands first, so on a non-strip screen the routine is not asked.
bool CanCopy(TFmMain& f) { return StripScreen(f) && f.EditCopy(0); }
bool CanPaste(TFmMain& f) { return StripScreen(f) && f.EditPaste(0); }
// The section is a template argument because an enable rule is a plain function of the form, with
// no room for a second value. CanPasteSection<PASTE_DYN> is therefore a function of its own that
// can stand in a table row, and its section must be the one the row's click handler pastes.
template <DWORD Section>
bool CanPasteSection(TFmMain& f) {
    return StripScreen(f) && f.EditPasteSection(Section, 0);
}

// True for the HV680 and the HV470. The HV180 and an unknown model kind both give false, so an
// unknown kind falls under the HV180 rights in the two rules below.
bool OwnFamilyViews() {
    const BYTE kind = GetAppData()->ModelKind;
    return kind == MODEL_KIND_HV680 || kind == MODEL_KIND_HV470;
}
// The single and multi items follow the rights of the family's own screens.
bool SingleRight(TFmMain&) { return CheckPermission(OwnFamilyViews() ? kOpSingleInput : kOpSingleHv180) != 0; }
// With an HV470 open this asks for kOpMultiInput, with an HV180 for kOpMultiHv180. A result of 0
// from CheckPermission means the right is missing.
bool MultiRight(TFmMain&) { return CheckPermission(OwnFamilyViews() ? kOpMultiInput : kOpMultiHv180) != 0; }

// Turns a test on channel and model kind into a rule on the form. The test is a template argument
// for the same reason as the section above: CanDefault<CanDefaultDyn> has the signature the table
// needs, and it reads the active channel when the rule is asked, not when the table is built.
template <bool (*Can)(int, int)>
bool CanDefault(TFmMain& f) {
    return StripScreen(f) && Can(f.ActiveChannel(), GetAppData()->ModelKind);
}

// Visibility per model kind: HV680, HV180, HV470, any other.
constexpr TShow S = TShow::Show, H = TShow::Hide, K = TShow::Keep;
// The values are positional, in the order given above: {S, H, S, H} shows the item for the HV680
// and HV470 and hides it for the HV180 and unknown kinds. Swapping two entries still compiles.
constexpr TModelShow kHv680And470{S, H, S, H};
constexpr TModelShow kHv180Only{H, S, H, H};
// The meter screen exists for the HV470 only.
constexpr TModelShow kHv470Only{H, H, S, H};

// clang-format off
const TMenuRow kPopupMenu[] = {
    {.depth = 0, .name = "UIPopupCopy", .text = 1871, .run = Command<&TFmMain::UIPopupCopyClick>, .enable = EnabledBy(kOpCopy, CanCopy)},
    {.depth = 0, .name = "UIPopupPaste", .text = 1872, .run = Command<&TFmMain::UIPopupPasteClick>, .enable = EnabledBy(kOpPaste, CanPaste)},
    {.depth = 0, .name = "UIPopupPasteFltEq", .text = 1873, .run = Command<&TFmMain::UIPopupPasteFltEqClick>, .enable = EnabledBy(kOpPasteEq, CanPasteSection<PASTE_FLT_EQ>)},
    {.depth = 0, .name = "UIPopupPasteDyn", .text = 1874, .run = Command<&TFmMain::UIPopupPasteDynClick>, .enable = EnabledBy(kOpPasteDyn, CanPasteSection<PASTE_DYN>)},
    {.depth = 0, .name = "UIPopupPasteMix", .text = 1875, .run = Command<&TFmMain::UIPopupPasteMixClick>, .enable = EnabledBy(kOpPasteMix, CanPasteSection<PASTE_BUS_SEND>), .show = kHv680And470},
    {.depth = 0, .name = "UIPopupPasteBus", .text = 1898, .run = Command<&TFmMain::UIPopupPasteBusClick>, .enable = EnabledBy(kOpPasteBus, CanPasteSection<PASTE_MTX_SEND>), .show = {H, H, S, K}},
    {.depth = 0, .name = "UIPopupPasteMtrx", .text = 1876, .run = Command<&TFmMain::UIPopupPasteMtrxClick>, .enable = EnabledBy(kOpPasteMatrix, CanPasteSection<PASTE_MTX_MIXING>), .show = kHv680And470},
    {.depth = 0, .name = "UIPopupPasteOutput", .text = 1877, .run = Command<&TFmMain::UIPopupPasteOutputClick>, .enable = EnabledBy(kOpPasteOutput, CanPasteSection<PASTE_OUTPUT_ASSIGN>), .show = kHv180Only},
    Separator(0, "N12"),
    {.depth = 0, .name = "UIPopupViewCh", .text = 1878, .run = Command<&TFmMain::UIPopupViewChClick>, .enable = EnabledWhen(SingleRight)},
    {.depth = 0, .name = "UIPopupViewMulti", .text = 1879, .run = Command<&TFmMain::UIPopupViewMultiClick>, .enable = EnabledWhen(MultiRight)},
    {.depth = 0, .name = "UIPopupViewMeter", .text = 1880, .run = Command<&TFmMain::UIPopupViewMeterClick>, .enable = EnabledBy(kOpMeterView), .show = kHv470Only},
    Separator(0, "N14"),
    {.depth = 0, .name = "UIPopupDefault", .text = 1881},
    {.depth = 1, .name = "UIPopupDefaultAll", .text = 1882, .run = Command<&TFmMain::UIPopupDefaultAllClick>, .enable = EnabledBy(kOpClear, StripScreen)},
    {.depth = 1, .name = "UIPopupDefaultFileQ", .text = 1883, .run = Command<&TFmMain::UIPopupDefaultFltEqClick>, .enable = EnabledBy(kOpClear, CanDefault<CanDefaultFltEq>)},
    {.depth = 1, .name = "UIPopupDefaultDyn", .text = 1884, .run = Command<&TFmMain::UIPopupDefaultDynClick>, .enable = EnabledBy(kOpClear, CanDefault<CanDefaultDyn>)},
    {.depth = 1, .name = "UIPopupDefaultMix", .text = 1885, .run = Command<&TFmMain::UIPopupDefaultMixClick>, .enable = EnabledBy(kOpClear, CanDefault<CanDefaultMix>), .show = kHv680And470},
    {.depth = 1, .name = "UIPopupDefaultMtrs", .text = 1887, .run = Command<&TFmMain::UIPopupDefaultMtrsClick>, .enable = EnabledBy(kOpClear, CanDefault<CanDefaultMtrs>), .show = {K, K, S, H}},
    {.depth = 1, .name = "UIPopupDefaultMtrx", .text = 1886, .run = Command<&TFmMain::UIPopupDefaultMtrxClick>, .enable = EnabledBy(kOpClear, CanDefault<CanDefaultMtrx>), .show = kHv680And470},
    {.depth = 1, .name = "UIPopupDefaultOutput", .text = 1897, .run = Command<&TFmMain::UIPopupDefaultOutputClick>, .enable = EnabledBy(kOpClear, CanDefault<CanDefaultOutput>), .show = kHv180Only},
};
// clang-format on

// One block default of the active channel: after the operator's OK, the
// channel's present settings become the undo record, then the block is
// reset. A failed reset is reported; its undo record stays.
void RunDefault(TFmMain& f, TEventCode event, DWORD subKind, int (*reset)(int flags, int ch)) {
    // Anything but OK ends the command before the log, the undo record and the channel data are
    // touched.
    if (MessageDlg(LoadResStr(7062), mtWarning, TMsgDlgButtons() << mbOK << mbCancel, 0) != mrOk) return;
    // Read once, after the dialog has closed. The log entry, the undo record and the reset share
    // this number, so they cannot end up on different channels.
    const int ch = f.ActiveChannel();
    const APP_CONFIG_DATA* cfg = GetAppData();
    WriteLog(event, LOG_CAT_UI, GetChNameByModel(ch, cfg->ModelKind));
    // The snapshot has to come before the reset, because afterwards the old settings are gone and
    // Undo would have nothing to restore. Without a clipboard object the reset still runs, but
    // leaves no undo record. subKind tells the record which block is about to change.
    if (f.Clipboard) f.Clipboard->MakeChSnapshot(ch, CH_OP_CLEAR, subKind);
    // The connection mode is passed as the reset's flags. A result of 0 is success; another value
    // is handed to ShowDataError as the error code.
    if (const int r = reset(cfg->ConnectMode, ch)) ShowDataError(r);
}

}  // namespace

// The span refers to a constant array that lives as long as the program, so a caller may keep it.
std::span<const TMenuRow> PopupMenuRows() { return kPopupMenu; }

// The enable rules run for the channel and screen that are current when the menu opens, which is
// why the click handlers below do not repeat them.
void TFmMain::UIPopupMenuPopup(TObject*) { Menus.Open(*this, kPopupMenu); }

// The 1 asks for the copy itself, where the rule CanCopy passes 0 to find out whether it is
// possible. The same holds for the pastes that follow.
void TFmMain::UIPopupCopyClick(TObject*) { EditCopy(1); }
void TFmMain::UIPopupPasteClick(TObject*) { EditPaste(1); }
// The section given here must match the one in the row's CanPasteSection rule; otherwise the item
// would be enabled for one block and paste another.
void TFmMain::UIPopupPasteFltEqClick(TObject*) { EditPasteSection(PASTE_FLT_EQ, 1); }
void TFmMain::UIPopupPasteDynClick(TObject*) { EditPasteSection(PASTE_DYN, 1); }
void TFmMain::UIPopupPasteMixClick(TObject*) { EditPasteSection(PASTE_BUS_SEND, 1); }
void TFmMain::UIPopupPasteBusClick(TObject*) { EditPasteSection(PASTE_MTX_SEND, 1); }
void TFmMain::UIPopupPasteMtrxClick(TObject*) { EditPasteSection(PASTE_MTX_MIXING, 1); }
void TFmMain::UIPopupPasteOutputClick(TObject*) { EditPasteSection(PASTE_OUTPUT_ASSIGN, 1); }

void TFmMain::UIPopupViewChClick(TObject*) {
    // Leaving early also protects the previous mode: going on would store 1 as the mode to come
    // back to.
    if (ViewState.ViewMode() == 1) return;
    // Kept before the mode is overwritten, since the way back to the strips depends on the screen
    // being left.
    const int from = ViewState.ViewMode();
    ViewState.SetPrevViewMode(from);
    ViewState.SetViewMode(1);
    // Modes 3 and 4 are the patch and send screens, which need ReturnToStripView. Coming from the
    // send screen, for example, stores 4 as the previous mode, sets mode 1 and calls
    // ReturnToStripView(1); coming from the multi view (0) calls ReshowStripView(1).
    if (from == 3 || from == 4) ReturnToStripView(1);
    else ReshowStripView(1);
}

// The mirror of UIPopupViewChClick with mode 0, the multi-channel view, as its target; the order
// of the steps matters for the same reasons.
void TFmMain::UIPopupViewMultiClick(TObject*) {
    if (ViewState.ViewMode() == 0) return;
    const int from = ViewState.ViewMode();
    ViewState.SetPrevViewMode(from);
    ViewState.SetViewMode(0);
    if (from == 3 || from == 4) ReturnToStripView(0);
    else ReshowStripView(0);
}

void TFmMain::UIPopupViewMeterClick(TObject*) {
    // With the meter screen already up, a second click does not build it again.
    if (ViewState.ViewMode() == 2) return;
    ViewState.SetViewMode(2);
    ShowMeterView();
}

// The undo kind and the reset function belong together: CH_CLEAR_ALL describes what
// SetChDefaultAll changes. The other block commands pair theirs the same way, and a mixed pair
// would make Undo restore the wrong block.
void TFmMain::UIPopupDefaultAllClick(TObject*) { RunDefault(*this, EV_DEFAULT_ALL, CH_CLEAR_ALL, SetChDefaultAll); }
void TFmMain::UIPopupDefaultFltEqClick(TObject*) {
    RunDefault(*this, EV_DEFAULT_FLT_EQ, CH_CLEAR_FLT_EQ, SetChDefaultFltEq);
}
void TFmMain::UIPopupDefaultDynClick(TObject*) { RunDefault(*this, EV_DEFAULT_DYN, CH_CLEAR_DYN, SetChDefaultDyn); }
void TFmMain::UIPopupDefaultMixClick(TObject*) {
    RunDefault(*this, EV_DEFAULT_BUS, CH_CLEAR_BUS_SEND, SetChDefaultMix);
}
void TFmMain::UIPopupDefaultMtrxClick(TObject*) {
    RunDefault(*this, EV_DEFAULT_MIXING, CH_CLEAR_MTX_MIXING, SetChDefaultMtrx);
}
void TFmMain::UIPopupDefaultMtrsClick(TObject*) {
    RunDefault(*this, EV_DEFAULT_MATRIX, CH_CLEAR_MTX_SEND, SetChDefaultMtrs);
}
void TFmMain::UIPopupDefaultOutputClick(TObject*) {
    RunDefault(*this, EV_DEFAULT_MATRIX, CH_CLEAR_OUTPUT_ASSIGN, SetChDefaultOutput);
}
