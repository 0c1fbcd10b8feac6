// The option and library frames from the main window: feeding them with the
// active channel, their events turned into setter calls (the PRE/POST
// frames' edit handlers are in Maineditprepost.cpp), the library
// commands with their confirmations, and two tool bar commands that sit with
// them (the mixer choice and the mute-group masters).
#include "Mainoptionevent.h"

#include "Auxmixpanel.h"
#include "Auxoptionpnl.h"
#include "Auxpanel.h"
#include "Chnumber.h"
#include "Choptionpnl.h"
#include "Chtopology.h"
#include "Clrdata.h"
#include "Cngdata.h"
#include "Dnotchoptionpnl.h"
#include "Dnotchpanel.h"
#include "Getdata.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singleinputpanel.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Librarypnl.h"
#include "Main.h"
#include "Mainbind.h"
#include "Maineditprepost.h"
#include "Mainfamily.h"
#include "Mainhandler.h"
#include "Mainsngbusevent.h"
#include "Mainsnginputevent.h"
#include "Maintoolpnl.h"
#include "Mainviewhost.h"
#include "Mainviewid.h"
#include "Mainviewstate.h"
#include "Mixerdata.h"
#include "Mixoptionpnl.h"
#include "Prepostpnl.h"
#include "Setdata.h"
#include "Singleinputpanel.h"
#include "Singleview.h"
#include "Swpanel.h"

using namespace mainwin;

namespace {

// The undo snapshot kinds of a library recall.
constexpr DWORD kSnapshotEq = 3, kSnapshotDyn = 4;
// Bases for the library numbers passed to the read and write calls. The zero-based list position
// is added: the third EQ entry is 0x2000 + 2 = 0x2002, the third DYN entry 0x3002.
constexpr int kEqLibraryTarget = 0x2000, kDynLibraryTarget = 0x3000;
// Resource texts of the confirmation questions; each is formatted with the entry number and the
// name, so all three need the same two arguments in the same order.
constexpr int kTextLibraryClear = 7100, kTextLibraryRead = 7101, kTextLibraryWrite = 7102;

// Accepts null, so callers can pass a view's switch without testing it.
void ReleaseOpt(TSwPanel* opt) {
    if (opt) opt->SetBtnState(false);
}

// The OPT switch of a single view, off.
void ReleaseViewOpt(IHvView* view) {
    // A view that is not a TSingleViewBase is passed over.
    if (auto* v = As<TSingleViewBase>(view)) ReleaseOpt(v->OptSwitch);
}

// Looks the channel up in the patch table of the data passed in. It takes no lock itself, so the
// caller must hold the data lock while cur points at the live data.
bool IsDNotchUnitChannel(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int ch) {
    for (BYTE assigned : cur.PatchUnit.DnotchAssign)
        if (assigned == ch) return true;
    return false;
}

}  // namespace

// On the HV680 inputs and buses each follow their own rule; for its other channels, and on other
// models, the row stays hidden.
bool OldChOptionMonoStRowShown(int ch) {
    if (GetAppData()->ModelKind != MODEL_KIND_HV680) return false;
    if (OldCh::Input.Holds(ch)) return OldInputMonoStRowShown(ch);
    return OldCh::Bus.Holds(ch) && OldBusMonoStRowShown(ch);
}

// The two flags are independent: allFilters adds the LPF and the two Ex handlers but not the plain
// HPF one, so a caller that wants all four must pass both as true.
void BindChOptionEvents(TFmMain& m, bool hpf, bool allFilters) {
    auto* f = FrameAs<TFmChOptionPnl>(m.ChOptionFrame);
    if (!f) return;
    f->OnMonoSTChange = TClosure<&TFmMain::EvtChOptMonoSTChange>{&m};
    f->OnManuChange = TClosure<&TFmMain::EvtChOptManuSwChange>{&m};
    if (hpf) f->OnHpfTypeChange = TClosure<&TFmMain::EvtChOptHpfTypeChange>{&m};
    if (allFilters) {
        f->OnLpfTypeChange = TClosure<&TFmMain::EvtChOptLpfTypeChange>{&m};
        f->OnHpfTypeExChange = TClosure<&TFmMain::EvtChOptHpfTypeExChange>{&m};
        f->OnLpfTypeExChange = TClosure<&TFmMain::EvtChOptLpfTypeExChange>{&m};
    }
}

// The AUX and matrix frames share one class and one exit handler. The matrix flag decides which
// edit handler gets the PRE/POST change, so it must match the frame passed in.
void BindPrePostEvents(TFmMain& m, IHvFrame* frame, bool matrix) {
    auto* f = FrameAs<TPrePostPnl>(frame);
    if (!f) return;
    f->OnExit = TClosure<&TFmMain::EvtOptExit>{&m};
    if (matrix) f->OnPrePostChange = Bound<&TPrePostEditHandlers::EvtMtxOptExitPrePostChange>(&m);
    else f->OnPrePostChange = Bound<&TPrePostEditHandlers::EvtAuxOptExitPrePostChange>(&m);
}

// The exit event belongs to the sliding base frame, so the cast goes no further than TSlideFrame.
void BindDNotchOptionEvents(TFmMain& m) {
    if (auto* f = FrameAs<TSlideFrame>(m.DNotchOptionFrame)) f->OnExit = TClosure<&TFmMain::EvtDNotchOptExit>{&m};
}

// Both library frames are of the same class, so EQ and DYN get handlers of their own; that is how
// LibraryCommand learns which library a click means.
void BindLibraryButtons(TFmMain& m) {
    if (auto* eq = FrameAs<TFmLibraryPnl>(m.EqLibFrame)) {
        eq->CfBtnRead->OnClick = TClosure<&TFmMain::MnView_EqLibReadClick>{&m};
        eq->CfBtnWrite->OnClick = TClosure<&TFmMain::MnView_EqLibWriteClick>{&m};
        eq->CfBtnClear->OnClick = TClosure<&TFmMain::MnView_EqLibClearClick>{&m};
    }
    if (auto* dyn = FrameAs<TFmLibraryPnl>(m.DynLibFrame)) {
        dyn->CfBtnRead->OnClick = TClosure<&TFmMain::MnView_DynLibReadClick>{&m};
        dyn->CfBtnWrite->OnClick = TClosure<&TFmMain::MnView_DynLibWriteClick>{&m};
        dyn->CfBtnClear->OnClick = TClosure<&TFmMain::MnView_DynLibClearClick>{&m};
    }
}

void BindToolBarOptionCommands(TFmMain& m) {
    if (!m.ToolBar) return;
    m.ToolBar->CtlComboMixer->OnChange = TClosure<&TFmMain::MnView_MixerChange>{&m};
    m.ToolBar->OnPatternRead = TClosure<&TFmMain::MnView_PatternReadClick>{&m};
}

// --- the frames made with the form ---------------------------------------------------------

void TFmMain::CreateOptionFrames() {
    // The two library frames are the only ones here that share a class, and their names tell them
    // apart.
    auto* dyn = new TFmLibraryPnl(ClientArea);
    dyn->Name = "DynLibPnl";
    DynLibFrame = dyn;
    auto* eq = new TFmLibraryPnl(ClientArea);
    eq->Name = "EqLibPnl";
    EqLibFrame = eq;
    ChOptionFrame = new TFmChOptionPnl(ClientArea);
    DNotchOptionFrame = new TFmDNotchOptionPnl(ClientArea);
    AuxOptionFrame = new TFmAuxOptionPnl(ClientArea);
    MixOptionFrame = new TFmMixOptionPnl(ClientArea);
}

// --- feeding the frames --------------------------------------------------------------------

void TFmMain::SetChOptionData(int ch) {
    // Both layouts have the same signature, so a table of member pointers picks the routine for
    // the open layout. A change to one routine's parameters has to be made in the other as well.
    constexpr TByLayout<void (TFmMain::*)(int)> kByLayout{&TFmMain::SetChOptionDataHv470, &TFmMain::SetChOptionDataOld};
    (this->*OfOpenLayout(kByLayout))(ch);
}

void TFmMain::SetChOptionDataHv470(int ch) {
    if (ChOptionFrame) {
        // The frame is still filled on tabs 4 and 5, but its rows are laid out as disabled there.
        // The older layout does this for tab 4 alone.
        const bool enable = ViewState.ViewTab() != 4 && ViewState.ViewTab() != 5;
        if (Hv470Ch::InputAndBus.Holds(ch) || IsMatrixCh(ch) || Hv470Ch::Main.Holds(ch)) {
            ChOptionFrame->SetLayoutEx(TFmChOptionPnl::kRowsMonoSt, enable);
            ChOptionFrame->SetCurData(ch, GetCurDataHv470());
        } else {
            // A channel without options hides the frame. The OPT switches of the single bus and
            // custom views are released with it, or they would stay lit for a frame that is no
            // longer shown.
            ChOptionFrame->Hide();
            ReleaseViewOpt(Views[Hv470SingleBusView]);
            ReleaseViewOpt(Views[Hv470SingleCustomView]);
        }
    }
    if (DNotchOptionFrame) {
        bool fill = false, on = false;
        {
            // The lock covers just the reading of the live data. The block ends before the frame
            // is touched, so no window work is done while the lock is held.
            TDataCriticalSection lock(false);
            const GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
            const int dsp = GetDspChHv470(ch, &cur);
            // The D-NOTCH options are offered for inputs 1 to 32 that are listed in the patch
            // table and are not stereo. The order matters: the DSP channel is checked for validity
            // before it is used for the stereo test.
            fill = Hv470Ch::Input1To32.Holds(ch) && IsDNotchUnitChannel(cur, ch) && IsValidDspCh(dsp) &&
                   !IsStereoChHv470(dsp, &cur);
            // Testing fill first also protects the index, since fill is true only with a valid
            // dsp.
            on = fill && cur.DspInfo[dsp].DNotch.DnotchSw == 1;
        }
        if (fill) {
            DNotchOptionFrame->SetCurDataHv470(ch, GetMeterDataHv470(), on);
        } else {
            // The switch on the input view goes off together with the frame, so that the two keep
            // agreeing.
            DNotchOptionFrame->Hide();
            if (auto* v = As<TFmHV470SingleInputPanel>(Views[Hv470SingleInputView]); v && v->DNotchPanel)
                ReleaseOpt(v->DNotchPanel->OptSwitch());
        }
    }
}

void TFmMain::SetChOptionDataOld(int ch) {
    const BYTE kind = GetAppData()->ModelKind;
    if (ChOptionFrame) {
        const bool enable = ViewState.ViewTab() != 4;
        // The layout is set before the channel is tested, so it is also up to date for a frame
        // that is hidden right after.
        ChOptionFrame->SetLayout(OldChOptionMonoStRowShown(ch), enable);
        // These channels have no options: the frame is hidden and the OPT switches that could have
        // opened it are released.
        if (OldCh::TbAnnAir.Holds(ch)) {
            ChOptionFrame->Hide();
            ReleaseViewOpt(Views[SingleBusView]);
            ReleaseViewOpt(Views[SingleCustomView]);
        } else {
            ChOptionFrame->SetCurDataOld(ch, GetCurData());
        }
    }
    if (DNotchOptionFrame) {
        bool fill = false;
        // On the HV680 a mono input may still be half of a stereo pair, so the live data decides,
        // read under the lock. The other models of this layout need only the channel range.
        if (kind == MODEL_KIND_HV680) {
            TDataCriticalSection lock(false);
            const int dsp = GetDspChOld(ch, GetCurData());
            fill = OldCh::MonoInput.Holds(ch) && IsValidDspCh(dsp) && !IsStereoChOld(dsp, GetCurData());
        } else {
            fill = OldCh::Hv180Input.Holds(ch);
        }
        if (fill) {
            DNotchOptionFrame->SetCurData(ch, GetMeterData());
        } else {
            DNotchOptionFrame->Hide();
            if (auto* v = As<TSingleInputPanel>(Views[SingleInputView]); v && v->DNotchPanel)
                ReleaseOpt(v->DNotchPanel->OptSwitch());
        }
    }
}

// Serves both the AUX and the matrix send frame. The matrix flag must match the frame, because it
// selects which panel's OPT switch is released when the frame is hidden.
void TFmMain::SetSendOptionData(IHvFrame* frame, int ch, bool matrix) {
    if (!EditServes(SETTER_MODEL_HV470) || !frame) return;
    // Inputs and the TbOsc channel have sends to show. For other channels the frame is hidden and
    // the switches are released below.
    if (Hv470Ch::Input.Holds(ch) || ch == Hv470Ch::TbOsc) {
        frame->SetCurData(ch, GetCurDataHv470());
        return;
    }
    frame->Hide();
    // Both the input and the bus view carry an OPT switch for the same frame, so both are
    // released, whichever of them opened it.
    auto* input = As<TFmHV470SingleInputPanel>(Views[Hv470SingleInputView]);
    auto* bus = As<TFmHV470SingleBusPanel>(Views[Hv470SingleBusView]);
    if (matrix) {
        if (input && input->AuxMixPanel) ReleaseOpt(input->AuxMixPanel->OptSwitch());
        if (bus && bus->AuxMixPanel) ReleaseOpt(bus->AuxMixPanel->OptSwitch());
    } else {
        if (input && input->AuxPanel) ReleaseOpt(input->AuxPanel->OptSwitch());
        if (bus && bus->AuxPanel) ReleaseOpt(bus->AuxPanel->OptSwitch());
    }
}

void TFmMain::SetAuxOptionData(int ch) { SetSendOptionData(AuxOptionFrame, ch, false); }
void TFmMain::SetMixOptionData(int ch) { SetSendOptionData(MixOptionFrame, ch, true); }

// --- the channel option frame's events -------------------------------------------------------

// The active channel of the shown tab for a channel option event: the input,
// bus, matrix or custom view as `tabs` allows; -1 when the tab has none.
int TFmMain::ChOptionChannel(ChOptionTabs tabs) const {
    const TModelFamily& family = OpenFamily();
    const auto of = [&](bool allowed, TViewKind kind) {
        return allowed ? ViewOfKind(Views, family.views, kind) : nullptr;
    };
    const int tab = ViewState.ViewTab();
    IHvView* view = nullptr;
    // The input tabs are tested first, up to the family's last one. An input tab that is not
    // allowed gives no view and does not fall through to the later cases, so the result is -1.
    if (tab >= 0 && tab <= family.lastInputTab) view = tabs.inputs ? InputViewOf(Views, family) : nullptr;
    else if (tab == 2) view = of(tabs.bus, TViewKind::Bus);
    else if (tab == 3) view = of(tabs.matrix, TViewKind::Matrix);
    else if (IsCustomTab(family, tab)) view = of(tabs.custom, TViewKind::Custom);
    // Callers take a negative number as no channel, log it and send nothing.
    return view ? view->GetActChNum() : -1;
}

// The manual switch is open to all four kinds of view, and the channel goes to the setter as it
// is, without the mapping to a pair's first channel that the MONO/ST and filter edits make.
void TFmMain::EvtChOptManuSwChange(TObject* Sender, bool State) {
    const int ch = ChOptionChannel({true, true, true, true});
    if (ch < 0) {
        LogSetNg("TFmMain::EvtChOptManuSwChange() CH Err ChNumber = %d BtnState = %d", ch, int(State));
        return;
    }
    CheckSetResult(SetChOptManuSw(EditFlags(), ch, State ? 1 : 0),
                   "TFmMain::EvtChOptManuSwChange() ChNumber = %d BtnState = %d", ch, int(State));
}

void TFmMain::EvtChOptMonoSTChange(TObject* Sender, int Mono, int FaderLinkStatus) {
    // The older family's matrices have no MONO/ST choice.
    const TModelFamily& family = OpenFamily();
    // The custom tab is excluded here, so a MONO/ST event from it ends in the log line below.
    int ch = ChOptionChannel({true, true, family.matrixMonoSt, false});
    if (ch < 0) {
        LogSetNg("TFmMain::EvtChOptMonoSTChange() CH Err ChNumber = %d Mono = %d", ch, Mono);
        return;
    }
    // The older family links a pair through its first channel.
    ch = family.monoStChannel(ch);
    // Taken after the mapping above, so that the DSP channel belongs to the channel that stands
    // for the pair.
    const int dsp = EditDspCh(ch);
    // The two values are handled separately, and one outside 0 and 1 means no change. Mono = 1
    // with FaderLinkStatus = -1 changes the link and leaves the other setting alone. The link goes
    // by DSP channel, the other by channel number.
    if (Mono == 0 || Mono == 1)
        CheckSetResult(ChangeChLink(EditFlags(), 0, dsp, static_cast<BYTE>(Mono)),
                       "TFmMain::EvtChOptMonoSTChange() ChNumber = %d Dsp = %d Mono = %d", ch, dsp, Mono);
    if (FaderLinkStatus == 0 || FaderLinkStatus == 1)
        CheckSetResult(SetChMonoSt(EditFlags(), 0, ch, static_cast<BYTE>(FaderLinkStatus)),
                       "TFmMain::EvtChOptMonoSTChange() ChNumber = %d Dsp = %d FaderLinkStatus = %d", ch, dsp,
                       FaderLinkStatus);
}

// Common path of the four filter edits. The setter and the highest valid value come from the
// caller, and so do the log formats: errTrace must take two integers, channel and value, and trace
// three, channel, DSP channel and value.
void TFmMain::ChOptFilterChange(int value, int last, bool matrixOnly, int (*set)(int, int, int, BYTE),
                                const char* errTrace, const char* trace) {
    if (!EditServes(SETTER_MODEL_HV470)) return;
    // With matrixOnly the input and bus tabs count as having no channel, so an edit from them is
    // logged as an error and dropped.
    int ch = ChOptionChannel({!matrixOnly, !matrixOnly, true, false});
    if (ch < 0) {
        LogSetNg(errTrace, ch, value);
        return;
    }
    // Values run from 0 to last inclusive. With last = 3 a value of 3 is sent and 4 is dropped
    // without a log line.
    if (value < 0 || value > last) return;
    // A stereo pair keeps its filters on its first channel.
    if (IsStereoCh(GetDspCh(ch))) ch = GetPairFirstCh(ch);
    // Worked out after the move to the pair's first channel; taken earlier it would address the
    // second half of the pair.
    const int dsp = EditDspCh(ch);
    CheckSetResult(set(EditFlags(), 0, dsp, static_cast<BYTE>(value)), trace, ch, dsp, value);
}

void TFmMain::EvtChOptHpfTypeChange(TObject* Sender, int Hpf) {
    // The one filter edit that inputs and buses share with the matrices, hence false for
    // matrixOnly. It has four types, 0 to 3.
    ChOptFilterChange(Hpf, 3, false, SetChOptHpfType, "TFmMain::EvtChOptHpfTypeChange() CH Err ChNumber = %d Hpf = %d",
                      "TFmMain::EvtChOptHpfTypeChange() ChNumber = %d Dsp = %d Hpf = %d");
}

void TFmMain::EvtChOptLpfTypeChange(TObject* Sender, int Lpf) {
    ChOptFilterChange(Lpf, 3, true, SetChOptLpfType, "TFmMain::EvtChOptLpfTypeChange() CH Err ChNumber = %d Lpf = %d",
                      "TFmMain::EvtChOptLpfTypeChange() ChNumber = %d Dsp = %d Lpf = %d");
}

void TFmMain::EvtChOptHpfTypeExChange(TObject* Sender, int Hpf) {
    // The Ex choices stop at 2, one short of the plain filter types, and are for matrix channels.
    ChOptFilterChange(Hpf, 2, true, SetChOptHpfTypeEx,
                      "TFmMain::EvtChOptHpfTypeExChange() CH Err ChNumber = %d Hpf = %d",
                      "TFmMain::EvtChOptHpfTypeExChange() ChNumber = %d Dsp = %d Hpf = %d");
}

void TFmMain::EvtChOptLpfTypeExChange(TObject* Sender, int Lpf) {
    ChOptFilterChange(Lpf, 2, true, SetChOptLpfTypeEx,
                      "TFmMain::EvtChOptLpfTypeExChange() CH Err ChNumber = %d Lpf = %d",
                      "TFmMain::EvtChOptLpfTypeExChange() ChNumber = %d Dsp = %d Lpf = %d");
}

// --- the PRE/POST frames' exits ---------------------------------------------------------------

void TFmMain::EvtOptExit(TObject* Sender) {}
// Bound to the frame's exit event, which needs no action from the main window.
void TFmMain::EvtDNotchOptExit(TObject* Sender) {}

// --- the library commands ------------------------------------------------------------------------

void TFmMain::LibraryCommand(bool eq, LibraryOperation op) {
    // A missing frame or an empty selection ends the command before any question is asked.
    auto* frame = FrameAs<TFmLibraryPnl>(eq ? EqLibFrame : DynLibFrame);
    if (!frame) return;
    // Zero-based position in the list, negative when nothing is selected. The question shows n +
    // 1, so position 0 is asked about as entry 1.
    const int n = frame->GetSelectedNo();
    if (n < 0) return;
    // The name as the library keeps it: 8-bit text of the system code page.
    const AnsiString name(frame->GetEditName());
    const int textId = op == LibraryOperation::Read    ? kTextLibraryRead
                       : op == LibraryOperation::Write ? kTextLibraryWrite
                                                       : kTextLibraryClear;
    // The name shown is converted back from the 8-bit text, so the user confirms it as it will be
    // stored, including any character the code page could not hold.
    const UnicodeString text = FormatResStr(textId, n + 1, UnicodeString(name).ToUtf8().c_str());
    if (MessageDlg(text, mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes) return;

    // Online the link keeps the libraries on the PC (the mixer holds none)
    // and a recall reaches the mixer as parameter changes: no mode change
    // runs, so there is nothing for the wait window to wait for, and the
    // list is read again at once.
    const int flags = EditFlags();
    // The flags and the channel are read after the question is answered, so the command uses the
    // state at that moment and not the one from before the dialog.
    const int ch = ViewState.ActChNum();
    bool done = false;
    switch (op) {
        case LibraryOperation::Read:
            // The undo snapshot has to be taken before the recall overwrites the channel's EQ or
            // DYN data. It is made even if the recall then fails.
            if (Clipboard) Clipboard->MakeChSnapshot(ch, eq ? kSnapshotEq : kSnapshotDyn, 0);
            done = (eq ? ReadEqLibrary(flags, kEqLibraryTarget + n, ch)
                       : ReadDynLibrary(flags, kDynLibraryTarget + n, ch)) != 0;
            break;
        case LibraryOperation::Write:
            done = (eq ? WriteEqLibrary(flags, kEqLibraryTarget + n, ch, name.c_str())
                       : WriteDynLibrary(flags, kDynLibraryTarget + n, ch, name.c_str())) != 0;
            break;
        case LibraryOperation::Clear:
            // Clear differs from the other two: it takes the bare list position without the
            // library base, and a return of 0 counts as done, where read and write count a nonzero
            // one.
            done = (eq ? ClearEqLibrary(flags, n, 1) : ClearDynLibrary(flags, n, 1)) == 0;
            break;
    }
    if (!done) return;
    // Reached only after success; a refused or failed command leaves the frame as it is.
    frame->SetCh(-1);
}

void TFmMain::MnView_EqLibReadClick(TObject* Sender) { LibraryCommand(true, LibraryOperation::Read); }
void TFmMain::MnView_EqLibWriteClick(TObject* Sender) { LibraryCommand(true, LibraryOperation::Write); }
void TFmMain::MnView_EqLibClearClick(TObject* Sender) { LibraryCommand(true, LibraryOperation::Clear); }
void TFmMain::MnView_DynLibReadClick(TObject* Sender) { LibraryCommand(false, LibraryOperation::Read); }
void TFmMain::MnView_DynLibWriteClick(TObject* Sender) { LibraryCommand(false, LibraryOperation::Write); }
void TFmMain::MnView_DynLibClearClick(TObject* Sender) { LibraryCommand(false, LibraryOperation::Clear); }

// --- the tool bar's mixer choice and mute-group masters -----------------------------------------

void TFmMain::MnView_MixerChange(TObject* Sender) {
    if (!ToolBar) return;
    const UnicodeString item = ToolBar->CtlComboMixer->GetText();
    // UnicodeString counts from 1, so this is the first character. The mixer number is that one
    // leading digit: a text starting with 3 gives mixer 3, and one that starts with no digit gives
    // 0 and is rejected below.
    const char16_t first = item[1];
    const int n = first >= u'0' && first <= u'9' ? first - u'0' : 0;
    if (n < 1 || n > 8) return;
    const int r = ConfirmSave();
    // Result 1 calls the change off. The combo box already shows the new choice by then, so the
    // list is refreshed before leaving.
    if (r == 1) {
        ToolBar->RefreshMixerList();
        return;
    }
    // Done before SwitchMixer, while ConnectNo is still the number in force before the change.
    if (r == 2 && GetAppData()->ConnectMode == CONNECT_MODE_OFFLINE) ValidateMixer(GetAppData()->ConnectNo, false);
    SwitchMixer(n);
}

// One handler serves the whole set of mute buttons: the button's Tag is the group number, and its
// state after the click is the value sent. A sender that is not a TImageBtn is ignored.
void TFmMain::MnView_MuteClick(TObject* Sender) {
    auto* button = dynamic_cast<TImageBtn*>(Sender);
    if (!button) return;
    const int group = button->Tag;
    const BYTE state = button->Down() ? 1 : 0;
    int flags = EditFlags();
    // The HV470's masters go through the PC-side mute-group handling, which
    // the online link state's plain-store flag would skip.
    flags &= ~OpenFamily().muteMasterFlagsCleared;
    CheckSetResult(SetMuteGrpMaster(flags, 0, group, state), "TFmMain::MnView_MuteClick() MuteGrp = %d Sw = %d", group,
                   int(state));
}
