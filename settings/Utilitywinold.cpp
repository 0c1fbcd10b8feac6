/*
 * Builds the four pages of an older-family settings window, switches and scrolls them, and stores
 * the settings. BuildPages has to run first: it sets the page pointers the handlers use and
 * connects the handlers to the buttons and the wheel. A save copies the stored records, lets the
 * model's ReadBack change the copies, and writes them back whole when something differs. The
 * models take part through ReadBack, StoresSys2 and AfterStore, which SaveData calls in that
 * order.
 */
#include "Utilitywinold.h"

#include <cstring>
#include <memory>

#include "Applydata.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Setdata.h"

namespace {

// Has to match the length of Sys2Head in TOldSettingsImage: SaveData copies this many bytes into
// that array and out of it again.
constexpr int kSys2HeadSize = 264;

}  // namespace

TFmUtilityWinOld::TFmUtilityWinOld(TComponent* owner) : TFmUtilityWinBase(owner) {}

TFmUtilityWinOld::~TFmUtilityWinOld() = default;

// The pages are added in the order of the numbers 0 to 3 that the click handlers pass to ShowPage,
// so a page moved here needs its number changed there. The clock, VCA and D-NOTCH pointers are not
// set here.
void TFmUtilityWinOld::BuildPages(int sysRange, int audioRange) {
    sysRange_ = sysRange;
    TSettingsPage sys = AddPage("CtlSpBtnSys", "TabSheetSys", "ScrollBoxSys", sysRange);
    TSettingsPage io = AddPage("CtlSpBtnIO", "TabSheetIO", "ScrollBoxIO", 0);
    TSettingsPage audio = AddPage("CtlSpBtnAudio", "TabSheetAudio", "ScrollBoxAudio", audioRange);
    TSettingsPage app = AddPage("CtlSpBtnApp", "TabSheetApp", "ScrollBoxApp", 0);
    CtlSpBtnSys = sys.Button, TabSheetSys = sys.Sheet, ScrollBoxSys = sys.Box;
    CtlSpBtnIO = io.Button, TabSheetIO = io.Sheet, ScrollBoxIO = io.Box;
    CtlSpBtnAudio = audio.Button, TabSheetAudio = audio.Sheet, ScrollBoxAudio = audio.Box;
    CtlSpBtnApp = app.Button, TabSheetApp = app.Sheet, ScrollBoxApp = app.Box;
    CtlSpBtnSys->OnClick = [this](TObject* s) { CtlSpBtnSysClick(s); };
    CtlSpBtnIO->OnClick = [this](TObject* s) { CtlSpBtnIOClick(s); };
    CtlSpBtnAudio->OnClick = [this](TObject* s) { CtlSpBtnAudioClick(s); };
    CtlSpBtnApp->OnClick = [this](TObject* s) { CtlSpBtnAppClick(s); };
    OnMouseWheel = [this](TObject* s, TShiftState shift, int delta, TPoint at, bool& handled) {
        FormMouseWheel(s, shift, delta, at, handled);
    };
    CtlBtnOK->OnClick = [this](TObject* s) { CtlBtnOKClick(s); };

    // The parts both models have, on their pages.
    int y = 15;
    SysTitleLabel = AddTitle(ScrollBoxSys, "SysTitleLabel", y);
    y = 15;
    IoTitleLabel = AddTitle(ScrollBoxIO, "IoTitleLabel", y);
    y = 15;
    AudioTitleLabel = AddTitle(ScrollBoxAudio, "AudioTitleLabel", y);
    y = 15;
    AppTitleLabel = AddTitle(ScrollBoxApp, "AppTitleLabel", y);
    AppBootCateLabel = AddHeading(ScrollBoxApp, "AppBootCateLabel", y);
    AppBootItemLabel = AddRowLabel(ScrollBoxApp, "AppBootItemLabel", y);
    AppBootItemCtlCmb = AddRowCombo(ScrollBoxApp, "AppBootItemCtlCmb", y, 400, 300);
}

// The DSP index is checked before it is used on DspInfo, so callers must expect null. The pointer
// leads into `cur` and is good only as long as `cur` is.
GST_CMN_DSPCTL_DSP_INFO* TFmUtilityWinOld::DspRecord(GST_CMN_CURRENT_DATA_FMT& cur, int ch) {
    const int dsp = GetDspChOld(ch, &cur);
    return IsValidDspCh(dsp) ? &cur.DspInfo[dsp] : nullptr;
}

const GST_CMN_DSPCTL_DSP_INFO* TFmUtilityWinOld::DspRecord(const GST_CMN_CURRENT_DATA_FMT& cur, int ch) {
    const int dsp = GetDspChOld(ch, &cur);
    return IsValidDspCh(dsp) ? &cur.DspInfo[dsp] : nullptr;
}

// --- pages ---------------------------------------------------------------------------------------

void TFmUtilityWinOld::SetInitActiveSheet() {
    CtlSpBtnSys->SetDown(true);
    ShowPage(0, ScrollBoxSys);
    // Goes to the top for both model kinds, while CtlSpBtnSysClick does so for kind 1 only.
    ScrollBoxSys->VertScrollBar()->SetPosition(0);
}

void TFmUtilityWinOld::CtlSpBtnSysClick(TObject*) {
    ShowPage(0, ScrollBoxSys);
    // The older windows open their long pages at the top again.
    if (ModelKind() == 1) ScrollBoxSys->VertScrollBar()->SetPosition(0);
}

void TFmUtilityWinOld::CtlSpBtnIOClick(TObject*) { ShowPage(1, ScrollBoxIO); }

void TFmUtilityWinOld::CtlSpBtnAudioClick(TObject*) {
    ShowPage(2, ScrollBoxAudio);
    if (ModelKind() == 1) ScrollBoxAudio->VertScrollBar()->SetPosition(0);
}

void TFmUtilityWinOld::CtlSpBtnAppClick(TObject*) { ShowPage(3, ScrollBoxApp); }

void TFmUtilityWinOld::FormMouseWheel(TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
    // Only a page's own scroll box scrolls; a focused box keeps the wheel.
    if (ScrollActiveBox(WheelDelta, {ScrollBoxSys, ScrollBoxIO, ScrollBoxAudio, ScrollBoxApp})) Handled = true;
}

void TFmUtilityWinOld::CtlBtnOKClick(TObject*) {
    // A transfer that did not go through keeps the window open; the next
    // OK transfers again.
    if (ApplyAndTransfer()) SetModalResult(mrOk);
}

// --- loading and saving --------------------------------------------------------------------------

int TFmUtilityWinOld::SaveData() {
    auto image = std::make_unique<TOldSettingsImage>();
    {
        // One reading scope around the three copies, so that they belong to the same moment. The
        // controls are read after it has ended, into the copies alone.
        TDataCriticalSection scope(false);
        image->Sys = *GetSysData();
        image->Cur = *GetCurData();
        std::memcpy(image->Sys2Head, GetSysData2(), kSys2HeadSize);
    }
    const bool mixer = ReadBack(*image) != 0;
    // Evaluated apart from the mixer's result: joined to it with ||, a changed mixer record would
    // keep this combo box from being read.
    const bool pc = GetCmbValue(AppBootItemCtlCmb, &GetAppData()->AutoConnect) != 0;
    if (mixer || pc) {
        // The stores and the steps after them in one writing scope: the
        // records hold what the window shows, a value changed meanwhile
        // included.
        TDataCriticalSection scope(true);
        SetSysDataAll(SETTER_WRITE, &image->Sys);
        SetCurDataAll(SETTER_WRITE, &image->Cur);
        // False in the base class, so only a model that overrides StoresSys2 writes the second
        // system data.
        if (StoresSys2()) {
            std::unique_ptr<GST_CMN_SYSTEM_DATA_2_FMT> sys2(new GST_CMN_SYSTEM_DATA_2_FMT);
            std::memcpy(sys2.get(), image->Sys2Head, kSys2HeadSize);
            SetSysData2All(SETTER_WRITE, sys2.get(), 0);
        }
        // Still inside the writing scope: a model's follow-up steps run before the scope is
        // released.
        AfterStore(*image);
    }
    // Bit 0 tells of the mixer's records, bit 1 of the PC's start-up mode: 3 when both changed, 0
    // when nothing was stored.
    return (mixer ? 1 : 0) | (pc ? 2 : 0);
}
