// The main window's handlers of the project frame's events: the mute-group
// and fader-group cells and names (through the setters, with the edit
// handlers' trace line on a refusal), the project fields (written into the
// settings record, which the data file saves) and the operation-log
// download, whose end is Maindownload.h's.
#include "Main.h"

#include <cstring>
#include <string>

#include "Appcfg.h"
#include "Chnumber.h"
#include "Getdata.h"
#include "Hvmixercomm.h"
#include "Logdownloadwin.h"
#include "Maindownload.h"
#include "Maineditfamily.h"
#include "Mainhandler.h"
#include "Mainoptionevent.h"
#include "Projectpnl.h"
#include "Setdata.h"
#include "SysUtils.h"

namespace {

// The fader groups' numbers a member takes (1 to 8; 0 none).
constexpr int kFaderGroupNumbers = 8;

// The console channel of a group grid's column.
int GroupChannel(int column) { return column + EditFamily().groupFirstCh; }

int GroupOnFlag(bool fader, int group) { return EditFamily().groupOnFlag(fader, group); }

// A group that takes a member or a name is switched on.
void SwitchGroupOn(bool fader, int group) {
    if (GroupOnFlag(fader, group) != 0) return;
    if (fader) SetFaderGrpOn(EditFlags(), group, 1);
    else SetMuteGrpOn(EditFlags(), group, 1);
}

// `text` into a settings field of `size` bytes, zero-filled first. A text
// that fills the field has no terminating zero; every reader takes the
// field's size as the limit.
template <size_t N>
void StoreField(char (&field)[N], const AnsiString& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.c_str(), std::min<size_t>(text.Length(), N));
}

}  // namespace

void TFmMain::CreateProjectFrame() {
    auto* frame = new TFmProjectPnl(ClientArea);
    frame->SetParent(ClientArea);
    frame->SetVisible(false);
    ProjectFrame = frame;
}

void TFmMain::BindProjectFrameEvents() {
    auto* frame = FrameAs<TFmProjectPnl>(ProjectFrame);
    if (!frame) return;
    frame->OnMuteGrpChange = [this](int c, int g, bool s) { EventMuteGrpChange(c, g, s); };
    frame->OnFaderGrpChange = [this](int c, int g, bool s) { EventFaderGrpChange(c, g, s); };
    frame->OnMuteGrpNameChange = [this](int g, AnsiString n) { EventMuteGrpNameChange(g, n); };
    frame->OnFaderGrpNameChange = [this](int g, AnsiString n) { EventFaderGrpNameChange(g, n); };
    frame->OnDateTimeChange = [this](TDateTime dt) { EvtPrjDateTimeChange(dt); };
    frame->OnNameChange = [this](AnsiString t) { EvtPrjNameChange(t); };
    frame->OnNoteChange = [this](AnsiString t) { EvtPrjNoteChange(t); };
    frame->OnDownloadClick = [this](TObject* s) { EvtPrjDownloadClick(s); };
}

// --- group membership and names ----------------------------------------------------------

void TFmMain::EventMuteGrpChange(int channel, int group, bool selected) {
    const BYTE value = selected ? 1 : 0;
    if (CheckSetResult(SetMuteGrp(EditFlags(), 0, GroupChannel(channel), group, value),
                       "TFmMain::EventMuteGrpChange() channel:%d group:%d value=%d", channel, group, int(value)))
        return;
    SwitchGroupOn(false, group);
}

void TFmMain::EventFaderGrpChange(int channel, int group, bool selected) {
    const int number = group + 1;
    const BYTE value = selected && number >= 1 && number <= kFaderGroupNumbers ? static_cast<BYTE>(number) : 0;
    if (CheckSetResult(SetFaderGrp(EditFlags(), 0, GroupChannel(channel), value),
                       "TFmMain::EventFaderGrpChange() channel:%d group:%d value=%d", channel, number, int(value)))
        return;
    SwitchGroupOn(true, group);
}

void TFmMain::EventMuteGrpNameChange(int group, AnsiString name) {
    if (CheckSetResult(SetMuteGrpName(EditFlags(), group, name.c_str()),
                       "TFmMain::EventMuteGrpNameChange() group:%d name=\"%s\"", group, EditTraceText(name).c_str()))
        return;
    SwitchGroupOn(false, group);
}

void TFmMain::EventFaderGrpNameChange(int group, AnsiString name) {
    if (CheckSetResult(SetFaderGrpName(EditFlags(), group, name.c_str()),
                       "TFmMain::EventFaderGrpNameChange() group:%d name=\"%s\"", group, EditTraceText(name).c_str()))
        return;
    SwitchGroupOn(true, group);
}

// --- project fields ----------------------------------------------------------------------

void TFmMain::EvtPrjDateTimeChange(TDateTime dt) {
    WORD year, month, day, hour, minute, second, ms;
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, minute, second, ms);
    char text[32];
    std::snprintf(text, sizeof text, "%04u%02u%02u%02u%02u%02u", unsigned(year), unsigned(month), unsigned(day),
                  unsigned(hour), unsigned(minute), unsigned(second));
    StoreField(GetAppData()->ProjectDate, AnsiString(text));
}

void TFmMain::EvtPrjNameChange(AnsiString text) {
    StoreField(GetAppData()->ProjectName, text);
    UpdateCaption();
}

void TFmMain::EvtPrjNoteChange(AnsiString text) { StoreField(GetAppData()->ProjectComment, text); }

// --- the operation-log download ----------------------------------------------------------

void TFmMain::EvtPrjDownloadClick(TObject*) {
    if (LogDownloadWindow) return;
    auto* dialog = new TFmLogDownloadWin(this);
    LogDownloadWindow = dialog;
    dialog->OnStartDownload = [this](TObject* s) { EvtLogDownloadStart(s); };
    dialog->OnCancelDownload = [this](TObject* s, TCloseAction*) { EvtLogDownloadCancel(s); };
    dialog->PlaceBeside(this);
    dialog->ShowModal();
    // The result or the cancel ended it and forgot it; the window goes now.
    if (LogDownloadWindow == dialog) LogDownloadWindow = nullptr;
    delete dialog;
}

void TFmMain::EvtLogDownloadStart(TObject*) {
    THvMixerComm* link = GetMixerCommInstance(nullptr);
    // Offline nothing is asked: the dialog stays open until it is cancelled.
    if (link && Connected) link->SendLogReq();
}

void TFmMain::EvtLogDownloadCancel(TObject* Sender) {
    auto* dialog = dynamic_cast<TFmLogDownloadWin*>(Sender);
    if (!dialog) dialog = LogDownloadWindow;
    if (!dialog) return;
    dialog->OnStartDownload = nullptr;
    dialog->OnCancelDownload = nullptr;
    dialog->SetModalResult(mrCancel);
    if (LogDownloadWindow == dialog) LogDownloadWindow = nullptr;
}

void TFmMain::WMMSG_DownloadRes(TMessage& Message) {
    EndLogDownload(static_cast<unsigned>(Message.LParam) & 0xFFFF, LogDownloadWindow);
}
