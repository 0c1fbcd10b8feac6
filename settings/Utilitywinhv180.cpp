/*
 * Lays out the settings window of model kind 2 and moves its values between the controls and the
 * data records. The constructor builds the frame, then the pages and their rows, and leaves the
 * captions and the start-up choices to OnCreate. LoadData reads the live records; ReadBack goes
 * the other way, into the image its caller hands over, and answers whether a byte changed. The two
 * directions differ for D-NOTCH, which is read from one channel and written to eight.
 */
#include "Utilitywinhv180.h"

#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"

namespace {

constexpr int kClientWidth = 930;
constexpr int kClientHeight = 650;
// The D-NOTCH pair is shown from INPUT 1 and kept in INPUT 1 to 8.
constexpr int kDnotchChannels = 8;

}  // namespace

TFmUtilityWinHv180::TFmUtilityWinHv180(TComponent* owner) : TFmUtilityWinOld(owner) {
    Name = "FmUtilityWinHv180";
    SetBorderStyle(bsSizeable);
    BuildFrame(kClientWidth, kClientHeight);
    SetModelKind(2);
    BuildPages(0, 0);
    int y = 55;
    SysClockCateLabel = AddHeading(ScrollBoxSys, "SysClockCateLabel", y);
    SysClockItemCtlCmb = AddComboRow(ScrollBoxSys, "SysClockItemLabel", "SysClockItemCtlCmb", y, &SysClockItemLabel);
    // The rows carry no objects, so their position is the value ReadBack stores in ClockSource:
    // SLOT writes 2. A row inserted between them would change the meaning of stored data.
    SysClockItemCtlCmb->Items()->SetText("INT48K\nWCK IN\nSLOT");
    y += 10;
    SysRemoteCateLabel = AddHeading(ScrollBoxSys, "SysRemoteCateLabel", y);
    SysRemoteItemVca1CtlCmb =
        AddComboRow(ScrollBoxSys, "SysRemoteItemVca1Label", "SysRemoteItemVca1CtlCmb", y, &SysRemoteItemVca1Label);
    SysRemoteItemVca2CtlCmb =
        AddComboRow(ScrollBoxSys, "SysRemoteItemVca2Label", "SysRemoteItemVca2CtlCmb", y, &SysRemoteItemVca2Label);

    y = 55;
    IoExtSlotCateLabel = AddHeading(ScrollBoxIO, "IoExtSlotCateLabel", y);
    // AddRowLabel and AddRowText take y by value and leave it alone, so this row moves y on by
    // hand; AddComboRow does that itself.
    AddRowLabel(ScrollBoxIO, "IoSlot1ItemNameLabel", y);
    IoSlot1ItemNameView = AddRowText(ScrollBoxIO, "IoSlot1ItemNameView", y);
    y += kRowHeight;
    IoSlot1ItemInputCtlCmb = AddComboRow(ScrollBoxIO, "IoSlot1ItemInputLabel", "IoSlot1ItemInputCtlCmb", y);
    IoSlot1ItemOutputCtlCmb = AddComboRow(ScrollBoxIO, "IoSlot1ItemOutputLabel", "IoSlot1ItemOutputCtlCmb", y);

    y = 55;
    AudioDnotchCateLabel = AddHeading(ScrollBoxAudio, "AudioDnotchCateLabel", y);
    AudioDnotchItemRespCtlCmb = AddComboRow(ScrollBoxAudio, "AudioDnotchItemRespLabel", "AudioDnotchItemRespCtlCmb", y,
                                            &AudioDnotchItemRespLabel);
    AudioDnotchItemSenseCtlCmb = AddComboRow(ScrollBoxAudio, "AudioDnotchItemSenseLabel", "AudioDnotchItemSenseCtlCmb",
                                             y, &AudioDnotchItemSenseLabel);
    OnCreate = [this](TObject*) { SetCaptions(); };
}

void TFmUtilityWinHv180::SetCaptions() {
    SetCaption(LoadResStr(3500));
    // Looks the control up by name and skips a name that is not found, so a misspelt one shows
    // only as an unchanged caption.
    const auto text = [this](const char* name, int id) {
        if (auto* c = (FindComponent(name))) c->SetCaption(LoadResStr(id));
    };
    const char* buttons[] = {"CtlSpBtnSys", "CtlSpBtnIO", "CtlSpBtnAudio", "CtlSpBtnApp"};
    // The order of the names matters: the four buttons take the consecutive ids 3501 to 3504.
    for (int i = 0; i < 4; ++i) text(buttons[i], 3501 + i);
    text("SysTitleLabel", 3506);
    text("SysClockCateLabel", 3507), text("SysClockItemLabel", 3508);
    text("SysRemoteCateLabel", 3532), text("SysRemoteItemVca1Label", 3536), text("SysRemoteItemVca2Label", 3537);
    text("IoTitleLabel", 3589);
    const char* io[] = {"IoExtSlotCateLabel", "IoSlot1ItemNameLabel", "IoSlot1ItemInputLabel",
                        "IoSlot1ItemOutputLabel"};
    for (int i = 0; i < 4; ++i) text(io[i], 3557 + i);
    text("AudioTitleLabel", 3567);
    text("AudioDnotchCateLabel", 3578), text("AudioDnotchItemRespLabel", 3579), text("AudioDnotchItemSenseLabel", 3580);
    text("AppTitleLabel", 3570), text("AppBootCateLabel", 3571), text("AppBootItemLabel", 3572);
    AppBootItemCtlCmb->Items()->Clear();
    AppBootItemCtlCmb->Items()->Add(LoadResStr(3573));
    AppBootItemCtlCmb->Items()->Add(LoadResStr(3574));
    AppBootItemCtlCmb->SetItemIndex(0);
    FinishPages();
}

void TFmUtilityWinHv180::LoadData() {
    const GST_CMN_SYSTEM_DATA_FMT& sys = *GetSysData();
    const GST_CMN_CURRENT_DATA_FMT& cur = *GetCurData();
    // The 3 is the number of rows; a stored value of 3 or more selects the last one, SLOT.
    SetCmbIndex(SysClockItemCtlCmb, sys.ClockSource, 3);
    SetVcaChannelCmb(SysRemoteItemVca1CtlCmb, cur.Settings.RemoteVca[0]);
    SetVcaChannelCmb(SysRemoteItemVca2CtlCmb, cur.Settings.RemoteVca[1]);
    SetSlotCardName(IoSlot1ItemNameView, sys.SlotCard[0]);
    SetSlotInputFuncCmb(IoSlot1ItemInputCtlCmb, sys.SlotCard[0], cur.Console.SlotFunc[0][0]);
    SetSlotOutputFuncCmb(IoSlot1ItemOutputCtlCmb, sys.SlotCard[0], cur.Console.SlotFunc[0][1]);
    // Input 1 speaks for the whole group. Without a record for it both boxes are asked to show
    // value 0.
    const GST_CMN_DSPCTL_DSP_INFO* input1 = DspRecord(cur, 0);
    SetDnotchRespCmb(AudioDnotchItemRespCtlCmb, input1 ? input1->DNotch.DnotchResponse : 0);
    SetDnotchSenseCmb(AudioDnotchItemSenseCtlCmb, input1 ? input1->DNotch.DnotchSense : 0);
    SetCmbIndex(AppBootItemCtlCmb, GetAppData()->AutoConnect, 2);
}

// The calls are joined with |=, which does not short-circuit, so later boxes are still read after
// one has reported a change.
int TFmUtilityWinHv180::ReadBack(TOldSettingsImage& image) {
    GST_CMN_CURRENT_DATA_FMT& cur = image.Cur;
    int changed = 0;
    changed |= GetCmbValue(SysClockItemCtlCmb, &image.Sys.ClockSource);
    changed |= GetCmbValue(SysRemoteItemVca1CtlCmb, &cur.Settings.RemoteVca[0]);
    changed |= GetCmbValue(SysRemoteItemVca2CtlCmb, &cur.Settings.RemoteVca[1]);
    changed |= GetCmbValue(IoSlot1ItemInputCtlCmb, &cur.Console.SlotFunc[0][0]);
    changed |= GetCmbValue(IoSlot1ItemOutputCtlCmb, &cur.Console.SlotFunc[0][1]);
    // The one pair on the page goes to eight channels, which evens out earlier differences. If
    // INPUT 1 holds 2 and INPUT 5 holds 0, pressing OK with the box untouched writes 2 to INPUT 5
    // and counts as a change.
    for (int ch = 0; ch < kDnotchChannels; ++ch) {
        GST_CMN_DSPCTL_DSP_INFO* r = DspRecord(cur, ch);
        if (!r) continue;
        changed |= GetCmbValue(AudioDnotchItemRespCtlCmb, &r->DNotch.DnotchResponse);
        changed |= GetCmbValue(AudioDnotchItemSenseCtlCmb, &r->DNotch.DnotchSense);
    }
    return changed;
}
