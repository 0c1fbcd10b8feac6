/*
 * Shows the program's own version and, when online, the mixer's. The constructor does all the
 * work: ShowAppVersion leaves the numbers in Version, and only then can the caption be formatted
 * from them. The model kind decides both the revision's format and whether the console version is
 * read from the version bytes already held or asked for over the link.
 */
#include "Versionwin.h"

#include <memory>

#include "Appcfg.h"
#include "Bitmaps.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Library.h"
#include "Version.h"

namespace {

// The label sizes itself to its text, so one created empty grows when its caption is set later.
TLabel* MakeLabel(TForm* form, TWinControl* parent, const char* name, int left, int top, const UnicodeString& text) {
    auto* l = new TLabel(form);
    l->Name = name;
    l->SetParent(parent);
    l->SetAutoSize(true);
    l->SetTransparent(true);
    l->SetLeft(left);
    l->SetTop(top);
    l->SetCaption(text);
    return l;
}

}  // namespace

TFmVersionWin::TFmVersionWin(TComponent* owner) : TForm(owner) {
    Name = "FmVersionWin";
    SetWidth(299);
    SetHeight(191);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    StyleDialog(*this, {.fontPixels = 11});
    SetCaption(LoadResStr(3600));

    Panel1 = new TPanel(this);
    Panel1->Name = "Panel1";
    Panel1->SetParent(this);
    Panel1->SetBounds(8, 8, 277, 119);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetCaption("");
    Image1 = new TImage(this);
    Image1->Name = "Image1";
    Image1->SetParent(Panel1);
    Image1->SetBounds(12, 12, 32, 32);
    Image1->Picture()->Bitmap()->LoadFromResourceName(HInstance, "VersionIcon");
    LabelAppVerTitle = MakeLabel(this, Panel1, "LabelAppVerTitle", 60, 14, LoadResStr(3601));
    LabelAppVer = MakeLabel(this, Panel1, "LabelAppVer", 60, 32, "");
    LabelRemoteVerTitle = MakeLabel(this, Panel1, "LabelRemoteVerTitle", 60, 60, LoadResStr(3603));
    LabelRemoteVer = MakeLabel(this, Panel1, "LabelRemoteVer", 60, 78, "");
    LabelCopyright = MakeLabel(this, Panel1, "LabelCopyright", 60, 100, LoadResStr(3606));
    CtlBtnOK = new TButton(this);
    CtlBtnOK->Name = "CtlBtnOK";
    CtlBtnOK->SetParent(this);
    CtlBtnOK->SetBounds(109, 134, 75, 25);
    CtlBtnOK->SetCaption(LoadResStr(5000));
    // Default and Cancel on the same button let both Enter and Esc close the window.
    CtlBtnOK->SetDefault(true);
    CtlBtnOK->SetCancel(true);
    CtlBtnOK->OnClick = [this](TObject* s) { CtlBtnOKClick(s); };

    // Must come before the formatting below, which reads Version.
    ShowAppVersion();
    const APP_CONFIG_DATA* cfg = GetAppData();
    UnicodeString text;
    // The two formats differ in the revision's padding: 1, 2, 3 gives "Version 1.02 Revision 03"
    // for the HV470 and "Version 1.02 Revision 3" otherwise.
    if (cfg->ModelKind == MODEL_KIND_HV470)
        text.sprintf("Version %u.%02u Revision %02u", Version[0], Version[1], Version[2]);
    else text.sprintf("Version %u.%02u Revision %u", Version[0], Version[1], Version[2]);
    LabelAppVer->SetCaption(text);
    const bool online = cfg->ConnectMode == CONNECT_MODE_ONLINE;
    // Offline there is no mixer to describe, so both its labels are hidden and nothing is
    // requested.
    LabelRemoteVerTitle->SetVisible(online);
    LabelRemoteVer->SetVisible(online);
    if (online) {
        if (cfg->ModelKind != MODEL_KIND_HV470) GetMixerComm()->SendFirmVersionReq();
        UpdateConsoleVersion();
    }
}

void TFmVersionWin::ShowAppVersion() {
    // Cleared first, so each early return below leaves zeros and the window shows version 0.00
    // after the message.
    for (WORD& v : Version) v = 0;
    const std::string path = GetProgramPath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(path, &handle);
    // Size 0 is the call's failure result, for instance for a program without a version resource.
    if (size == 0) {
        MessageDlg(LoadResStr(7130), mtCustom, {mbOK}, 0);
        return;
    }
    // VerQueryValue returns a pointer into this block, so it must live until the numbers have been
    // copied out.
    std::unique_ptr<BYTE[]> block(new BYTE[size]());
    if (!GetFileVersionInfo(path, handle, size, block.get())) {
        MessageDlg(LoadResStr(7131), mtCustom, {mbOK}, 0);
        return;
    }
    void* root = nullptr;
    UINT length = 0;
    // The backslash names the root of the version resource, which is the VS_FIXEDFILEINFO record.
    if (!VerQueryValue(block.get(), u"\\", &root, &length)) {
        MessageDlg(LoadResStr(7132), mtCustom, {mbOK}, 0);
        return;
    }
    if (length == 0) {
        MessageDlg(LoadResStr(7133), mtCustom, {mbOK}, 0);
        return;
    }
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(root);
    // Each DWORD packs two numbers, the higher one first: 0x00010002 gives 1 and 2. The fourth
    // number is stored but does not appear in the caption.
    Version[0] = HIWORD(info->dwFileVersionMS);
    Version[1] = LOWORD(info->dwFileVersionMS);
    Version[2] = HIWORD(info->dwFileVersionLS);
    Version[3] = LOWORD(info->dwFileVersionLS);
}

void TFmVersionWin::UpdateConsoleVersion() {
    LabelRemoteVerTitle->SetCaption(UnicodeString().sprintf("%s Console", "ZQ-HV470/470VOK"));
    // These dashes remain for a model other than the HV470, and for an HV470 whose five version
    // bytes are all zero.
    UnicodeString text = "Version --.-- Revision ---";
    if (GetAppData()->ModelKind == MODEL_KIND_HV470) {
        const uint8_t* v = GetConsoleVersion();
        // One byte other than zero is enough to count as a version: 1, 0, 2, 0, 3 gives "Version
        // 1.02 Revision 03".
        if (v[0] || v[1] || v[2] || v[3] || v[4])
            text.sprintf("Version %d.%d%d Revision %d%d", v[0], v[1], v[2], v[3], v[4]);
    }
    LabelRemoteVer->SetCaption(text);
}

void TFmVersionWin::CtlBtnOKClick(TObject* Sender) { Close(); }
