/*
 * Shows a centred text while the link is busy; WaitCommIdle is the blocking entry, and whoever
 * sets the modal result of the window ends the wait.
 */
#include "Commmsg.h"

#include "Hvcommon.h"
#include "Hvmixercomm.h"

TFmCommMsg* FmCommMsg = nullptr;

TFmCommMsg::TFmCommMsg(TComponent* owner) : TForm(owner) {
    Name = "FmCommMsg";
    SetWidth(333);
    SetHeight(88);
    SetCaption("");
    SetBorderStyle(bsDialog);
    // With no border icons the title bar offers no close button.
    SetBorderIcons(TBorderIcons());
    SetFormStyle(fsStayOnTop);
    Label1 = new TLabel(this);
    Label1->Name = "Label1";
    Label1->SetParent(this);
    Label1->SetAlign(alClient);
    Label1->SetAlignment(taCenter);
    Label1->SetLayout(tlCenter);
    Label1->Font()->SetName("Tahoma");
    Label1->Font()->SetHeight(-20);
    Label1->SetCaption(LoadResStr(7004));
    if (!FmCommMsg) FmCommMsg = this;
}

TFmCommMsg::~TFmCommMsg() {
    if (FmCommMsg == this) FmCommMsg = nullptr;
}

void TFmCommMsg::PlaceBeside(TCustomForm* main) { SetBounds(main->Left() + 20, main->Top() + 60, Width(), Height()); }

void TFmCommMsg::CenterOnMain(TCustomForm* main) {
    if (main->WindowState() != wsMaximized) return;
    SetBounds(main->Width() / 2 - Width() / 2, main->Height() / 2 - Height() / 2, Width(), Height());
}

int WaitCommIdle() {
    TFmCommMsg* notice = FmCommMsg;
    // The null test must come first, as the other two use the notice or follow it. A form that is
    // already visible cannot be shown modally, so a nested call returns 1 instead.
    if (!notice || notice->Visible() || !GetMixerComm()->IsTcpOpen()) return 1;
    if (TCustomForm* main = Application->MainForm()) notice->CenterOnMain(main);
    return notice->ShowModal();
}
