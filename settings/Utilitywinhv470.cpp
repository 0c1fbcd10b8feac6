// The HV470 settings window: its design, captions, page switching, OK and
// the password buttons. Loading and saving are in Utilitywinhv470data.cpp,
// the pages' own rules in Utilitywinhv470pages.cpp.
#include "Utilitywinhv470.h"

#include "Gdataram.h"
#include "Hvcommon.h"
#include "Utilitychoice.h"

namespace {

constexpr int kClientWidth = 932;
constexpr int kClientHeight = 652;
// Content heights of the audio page in pixels. The 370 between them leave room for the AEC part at
// the foot of the page, whose eleven rows of 30 take 330.
constexpr int kAudioRangeWithAec = 2380;
constexpr int kAudioRangeWithoutAec = 2010;
// Two layers with a name row and sixteen fader rows, at 30 pixels a row, take 1020 of this;
// headings and gaps share the rest. More rows need a larger value.
constexpr int kCustomRange = 1252;
// The operation units' page caption is the longest of the three windows':
// the page buttons keep only this much from the side panel's sides, so that
// it keeps a button's margins inside the frame.
constexpr int kWideButtonInset = 3;

}  // namespace

// With `unitsWhileOpen` the operation units' rows are built after the constructor returns, one
// unit per timer tick; otherwise they are complete when it returns. The remaining pages are built
// here in both cases.
TFmUtilityWinHv470::TFmUtilityWinHv470(TComponent* owner, bool unitsWhileOpen) : TFmUtilityWinBase(owner) {
    Name = "FmUtilityWinHv470";
    SetBorderStyle(bsDialog);
    BuildFrame(kClientWidth, kClientHeight, kWideButtonInset);
    SetModelKind(3);
    // Comes before the pages because BuildAudioPage copies a list from ChoiceLists() into the two
    // AEC REF boxes.
    InitChoiceLists();

    // The order of these calls fixes the page indexes, 0 for the system page to 6 for
    // authentication. The button handlers pass those numbers as literals, so a page moved or
    // inserted here must be renumbered there.
    TSettingsPage sys = AddPage("CtlSpBtnSys", "TabSheetSys", "ScrollBoxSys", 0);
    TSettingsPage key = AddPage("CtlSpBtnKey", "TabSheetKey", "ScrollBoxKey", 0);
    TSettingsPage custom = AddPage("CtlSpBtnPanel", "TabSheetCustom", "ScrollBoxCustom", kCustomRange);
    TSettingsPage audio = AddPage("CtlSpBtnAudio", "TabSheetAudio", "ScrollBoxAudio", kAudioRangeWithoutAec);
    TSettingsPage conn = AddPage("CtlSpBtnUser", "TabSheetConnection", "ScrollBoxConnection", 0);
    TSettingsPage app = AddPage("CtlSpBtnApp", "TabSheetApp", "ScrollBoxApp", 0);
    TSettingsPage auth = AddPage("CtlSpBtnAuth", "TabSheetAuth", "ScrollBoxAuth", 0);
    // The page builders below place their rows through these members, so they have to be set
    // before the first builder runs.
    CtlSpBtnSys = sys.Button, TabSheetSys = sys.Sheet, ScrollBoxSys = sys.Box;
    CtlSpBtnKey = key.Button, TabSheetKey = key.Sheet, ScrollBoxKey = key.Box;
    CtlSpBtnPanel = custom.Button, TabSheetCustom = custom.Sheet, ScrollBoxCustom = custom.Box;
    CtlSpBtnAudio = audio.Button, TabSheetAudio = audio.Sheet, ScrollBoxAudio = audio.Box;
    CtlSpBtnUser = conn.Button, TabSheetConnection = conn.Sheet, ScrollBoxConnection = conn.Box;
    CtlSpBtnApp = app.Button, TabSheetApp = app.Sheet, ScrollBoxApp = app.Box;
    CtlSpBtnAuth = auth.Button, TabSheetAuth = auth.Sheet, ScrollBoxAuth = auth.Box;

    BuildSystemPage();
    BuildUnitPage();
    if (unitsWhileOpen) {
        // A tick builds one whole unit and then returns to the message loop, which lets the window
        // paint and take input in between. The timer belongs to the form and switches itself off
        // after the last unit.
        unitTimer_ = new TTimer(this);
        unitTimer_->SetInterval(1);
        unitTimer_->OnTimer = [this](TObject*) {
            BuildNextUnit();
            if (UnitsBuilt()) unitTimer_->SetEnabled(false);
        };
    } else {
        BuildPendingUnits();
    }
    BuildCustomPage();
    BuildAudioPage();
    BuildContactPage();
    BuildAppAndAuthPages();

    CtlSpBtnSys->OnClick = [this](TObject* s) { CtlSpBtnSysClick(s); };
    CtlSpBtnKey->OnClick = [this](TObject* s) { CtlSpBtnKeyClick(s); };
    CtlSpBtnPanel->OnClick = [this](TObject* s) { CtlSpBtnCustomClick(s); };
    CtlSpBtnAudio->OnClick = [this](TObject* s) { CtlSpBtnAudioClick(s); };
    CtlSpBtnUser->OnClick = [this](TObject* s) { CtlSpBtnUserClick(s); };
    CtlSpBtnApp->OnClick = [this](TObject* s) { CtlSpBtnAppClick(s); };
    CtlSpBtnAuth->OnClick = [this](TObject* s) { CtlSpBtnAuthClick(s); };
    const auto wheel = [this](TObject* s, TShiftState shift, int delta, TPoint at, bool& handled) {
        FormMouseWheel(s, shift, delta, at, handled);
    };
    OnMouseWheel = wheel;
    // These four pages are the ones FormMouseWheel knows. The form carries the same handler, so a
    // wheel message that reaches either is treated alike.
    for (TScrollBox* box : {ScrollBoxSys, ScrollBoxKey, ScrollBoxCustom, ScrollBoxAudio}) box->OnMouseWheel = wheel;
    CtlBtnOK->OnClick = [this](TObject* s) { CtlBtnOKClick(s); };
    CtlBtnChgPasswd->OnClick = [this](TObject* s) { CtlBtnChgPasswdClick(s); };
    CtlBtnChgVerupPasswd->OnClick = [this](TObject* s) { CtlBtnChgVerupPasswdClick(s); };

    // Both records are allocated before OnCreate can run, and make_unique value-initialises them.
    // The window owns them until it is destroyed.
    shownCur_ = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>();
    shownSys_ = std::make_unique<GST_CMN_SYSTEM_DATA_FMT_HV470>();
    // SetCaptions waits for OnCreate because it touches controls from nearly every page and ends
    // with FinishPages, which needs the pages in place.
    OnCreate = [this](TObject*) { SetCaptions(); };
}

// Defined where the record types are complete, as deleting the records through their smart
// pointers requires.
TFmUtilityWinHv470::~TFmUtilityWinHv470() = default;

// --- design ------------------------------------------------------------------------------------

void TFmUtilityWinHv470::BuildSystemPage() {
    TScrollBox* box = ScrollBoxSys;
    // y is the top of the next row. AddTitle, AddHeading and AddComboRow take it by reference and
    // move it on; AddRowLabel, AddRowCombo and AddRowText take a copy, so rows made from those add
    // kRowHeight themselves.
    int y = 15;
    SysTitleLabel = AddTitle(box, "SysTitleLabel", y);
    SysLcdCateLabel = AddHeading(box, "SysLcdCateLabel", y);
    SysBackLightAutoSet = AddComboRow(box, "SysBackLightAutoLabel", "SysBackLightAutoSet", y, &SysBackLightAutoLabel);
    SysBackLightAutoSet->Items()->SetText("OFF\nON");
    SysLcdItemDeleyCtlCmb = AddComboRow(box, "SysLcdItemDeleyLabel", "SysLcdItemDeleyCtlCmb", y, &SysLcdItemDeleyLabel);
    // Rows set from text carry no objects, so the base's GetCmbValue answers their position: FRAME
    // reads as 2. Reordering them changes that value.
    SysLcdItemDeleyCtlCmb->Items()->SetText("SECOND\nMETER\nFRAME");
    y += 10;
    SysLevelCateLabel = AddHeading(box, "SysLevelCateLabel", y);
    SysLevelItemPeakCtlCmb =
        AddComboRow(box, "SysLevelItemPeakLabel", "SysLevelItemPeakCtlCmb", y, &SysLevelItemPeakLabel);
    SysLevelItemPeakCtlCmb->Items()->SetText("OFF\n2s\ninf");
    y += 10;
    SysManualCateLabel = AddHeading(box, "SysManualCateLabel", y);
    SysManualItemSelLabel = AddRowLabel(box, "SysManualItemSelLabel", y);
    // Stays empty here; SetCaptions adds its two texts from the string table and then widens the
    // box to fit them.
    SysManualItemSelCtlCmb = AddRowCombo(box, "SysManualItemSelCtlCmb", y);
    y += kRowHeight + 10;
    SysChannelMode = AddHeading(box, "SysChannelMode", y);
    SysInputPairMode = AddComboRow(box, "SysInputPairLabel", "SysInputPairMode", y, &SysInputPairLabel);
    SysBusPairMode = AddComboRow(box, "SysBusPairLabel", "SysBusPairMode", y, &SysBusPairLabel);
    SysMatrixPairMode = AddComboRow(box, "SysMatrixPairLabel", "SysMatrixPairMode", y, &SysMatrixPairLabel);
    for (TComboBox* c : {SysInputPairMode, SysBusPairMode, SysMatrixPairMode}) c->Items()->SetText("ST\nFADER LINK");
    SysInputPairLabel->SetCaption("INPUT");
    SysBusPairLabel->SetCaption("BUS");
    SysMatrixPairLabel->SetCaption("MATRIX");
    y += 10;
    SysStartPatternLabel = AddHeading(box, "SysStartPatternLabel", y);
    SysStartPatternMem =
        AddComboRow(box, "SysStartPatternItemLabel", "SysStartPatternMem", y, &SysStartPatternItemLabel);
    // At this point "1" is row 0. SetCaptions later inserts a text row in front, after which row n
    // is pattern n and row 0 is the extra choice.
    for (int n = 1; n <= 32; ++n) SysStartPatternMem->Items()->Add(UnicodeString(n));
    SysStartPatternItemLabel->SetCaption(u"パターンメモリー：");
    y += 10;
    ReadFaderValueLabel = AddHeading(box, "ReadFaderValueLabel", y);
    ReadFaderValueLabel->SetCaption(u"フェーダー値読み込み");
    ReadFaderValue = AddComboRow(box, "ReadFaderValueItemLabel", "ReadFaderValue", y, &ReadFaderValueItemLabel);
    ReadFaderValue->Items()->SetText("OFF\nON");
    ReadFaderValueItemLabel->SetCaption(u"フェーダー値読み込み：");
    y += 10;
    SysExtSlot = AddHeading(box, "SysExtSlot", y);
    SysSlotLabel = AddRowLabel(box, "SysSlotLabel", y);
    SysSlotLabel->SetCaption(u"SLOTカード：");
    SysSlotSet = AddRowText(box, "SysSlotSet", y);
    SysBackLightAutoLabel->SetCaption(u"LCDバックライト自動消灯：");
}

void TFmUtilityWinHv470::BuildUnitPage() {
    // The position is a member, not a local, because the units are added in separate calls,
    // possibly over several timer ticks, and each continues below the one before.
    unitY_ = 15;
    OpTitleLabel = AddTitle(ScrollBoxKey, "OpTitleLabel", unitY_);
}

void TFmUtilityWinHv470::BuildPendingUnits() {
    while (!UnitsBuilt()) BuildNextUnit();
    // The timer exists only when the units are built while the window is open. Stopping it here
    // spares an idle tick when a click has finished the work early.
    if (unitTimer_) unitTimer_->SetEnabled(false);
}

// Builds the controls of the next unit and, when data has been loaded already, fills them. The
// timer and BuildPendingUnits share this step, so either can carry on where the other stopped.
void TFmUtilityWinHv470::BuildNextUnit() {
    // A further call after the last unit does nothing; without this test u would run past the ends
    // of the control arrays.
    if (UnitsBuilt()) return;
    const int u = unitsBuilt_;
    TScrollBox* box = ScrollBoxKey;
    // A reference, so every step down the page also moves unitY_ for the next unit.
    int& y = unitY_;
    const int n = u + 1;
    OpUnitHeadings[u] = AddHeading(box, NumberedName("OpUnitHeading", n).c_str(), y);
    OpUnitHeadings[u]->SetCaption(Format("ミキサー操作ユニット %d 設定　(登録番号：%d)", n, n));
    TLabel* name = AddRowLabel(box, NumberedName("OpMechName", n).c_str(), y, 40, 120);
    name->SetCaption(u"機器名称：");
    if (u == 0) {
        // The first unit's caption is the string table's.
        OpMechName = name;
        OpMechName->SetCaption(LoadResStr(3703));
    }
    // This name is numbered from 0 while the other controls of the unit are numbered from 1: the
    // first unit has "FdPCName0" beside "OpMechName1". A lookup by name has to follow that.
    FdPCName[u] = AddRowText(box, NumberedName("FdPCName", u).c_str(), y, 170, 300);
    y += kRowHeight;
    // Fourteen faders stand in two columns of seven. For f = 9 the column is 1 and the row 2, so
    // the label sits at left 380, 60 pixels below y, and its box at left 495.
    for (int f = 0; f < 14; ++f) {
        const int column = f / 7, row = f % 7;
        const int left = 40 + column * 340;
        // The inner call makes the stem and the outer one adds the fader number: unit 2, fader 4
        // gives "Fd2FaderLabel4", and its box is "Fd2Fader4".
        TLabel* l = AddRowLabel(box, NumberedName(NumberedName("Fd", n, "FaderLabel").c_str(), f + 1).c_str(),
                                y + row * kRowHeight, left, 110);
        l->SetCaption(Format("フェーダー%d：", f + 1));
        TComboBox* c = AddRowCombo(box, NumberedName(NumberedName("Fd", n, "Fader").c_str(), f + 1).c_str(),
                                   y + row * kRowHeight, left + 115, 120);
        // The handlers are shared by the fader boxes and get just the sender, so the Tag carries
        // the place: unit 2, fader 4 has 103. It is set before LoadUnit can touch the box.
        c->Tag = u * 100 + f;
        c->OnChange = [this](TObject* s) { SysItemFaderCtlCmbChange(s); };
        c->OnDropDown = [this](TObject* s) { FdFaderClick(s); };
        FdFaderCmbs[u][f] = c;
    }
    // The fader loop placed its rows at offsets from y without moving it; this steps over the
    // seven rows and a small gap.
    y += 7 * kRowHeight + 6;
    for (int k = 0; k < 8; ++k) {
        const std::string stem = NumberedName(NumberedName("KeyAssign", n, "ItemKey").c_str(), k + 1);
        TLabel* l = AddRowLabel(box, (stem + "Label").c_str(), y, 40, 130);
        l->SetCaption(Format("ASSIGNABLE KEY%d：", k + 1));
        // Five controls share the row, from left 170 to 700 with gaps of 5 pixels, so widening one
        // means shifting those to its right. The four boxes get no items here.
        KeyFuncCmbs[u][k] = AddRowCombo(box, (stem + "FuncCtlCmb").c_str(), y, 170, 185);
        KeyParamCmbs[u][k] = AddRowCombo(box, (stem + "ParamCtlCmb").c_str(), y, 360, 55);
        KeyDataCmbs[u][k] = AddRowCombo(box, (stem + "DataCtlCmb").c_str(), y, 420, 55);
        KeyTypeCmbs[u][k] = AddRowCombo(box, (stem + "TypeCtlCmb").c_str(), y, 480, 80);
        KeyNameEdits[u][k] = AddRowEdit(
            box, NumberedName(NumberedName("FdAss", n, "Key").c_str(), k + 1, "Txt").c_str(), y, 16, 565, 135);
        // Key controls use a factor of 10 where the faders use 100: unit 3, key 8 has Tag 27. This
        // holds while a unit has at most ten keys.
        for (TControl* c : {static_cast<TControl*>(KeyFuncCmbs[u][k]), static_cast<TControl*>(KeyParamCmbs[u][k]),
                            static_cast<TControl*>(KeyDataCmbs[u][k]), static_cast<TControl*>(KeyTypeCmbs[u][k]),
                            static_cast<TControl*>(KeyNameEdits[u][k])})
            c->Tag = u * 10 + k;
        y += kRowHeight;
    }
    y += 12;
    // The unit is counted once its controls exist and before it is loaded, so UnitsBuilt already
    // includes it while LoadUnit runs.
    ++unitsBuilt_;
    // A unit built after the data was loaded has missed that load and fills itself now, so the
    // operator does not meet empty boxes.
    if (loaded_) LoadUnit(u);
}

void TFmUtilityWinHv470::BuildCustomPage() {
    TScrollBox* box = ScrollBoxCustom;
    int y = 15;
    CustomTitleLabel = AddTitle(box, "CustomTitleLabel", y);
    for (int l = 0; l < 2; ++l) {
        const int n = l + 1;
        TLabel* heading = AddHeading(box, NumberedName("SysCustom", n, "CateLabel").c_str(), y);
        TLabel* nameLabel = AddRowLabel(box, NumberedName("SysCustom", n, "ItemNameLabel").c_str(), y);
        // The name takes at most 8 characters in the edit.
        TEdit* edit = AddRowEdit(box, NumberedName("SysCustom", n, "ItemNameEdit").c_str(), y, 8, 470, 116);
        edit->SetText(Format("CUSTOM%d", n));
        y += kRowHeight;
        (l == 0 ? SysCustom1CateLabel : SysCustom2CateLabel) = heading;
        (l == 0 ? SysCustom1ItemNameLabel : SysCustom2ItemNameLabel) = nameLabel;
        (l == 0 ? SysCustom1ItemNameEdit : SysCustom2ItemNameEdit) = edit;
        for (int f = 0; f < 16; ++f) {
            const std::string stem = NumberedName(NumberedName("SysCustom", n, "ItemFader").c_str(), f + 1);
            CustomFaderLabels[l][f] = AddRowLabel(box, (stem + "Label").c_str(), y);
            TComboBox* c = AddRowCombo(box, (stem + "CtlCmb").c_str(), y, 470, 116);
            // Layer and fader are captured by value, since the loop variables are gone when the
            // list opens. Both count from 0: "SysCustom2ItemFader16CtlCmb" answers with l = 1, f =
            // 15.
            c->OnDropDown = [this, l, f](TObject*) { CustomFaderDropDown(l, f); };
            c->OnChange = [this, l, f](TObject*) { CustomFaderChange(l, f); };
            CustomFaderCmbs[l][f] = c;
            y += kRowHeight;
        }
        y += 14;
        // Attached after the default text was set, so putting "CUSTOM1" into the edit does not run
        // the name handler during construction.
        edit->OnChange = [this, l](TObject*) { CustomLayerNameChange(l); };
    }
}

void TFmUtilityWinHv470::BuildAudioPage() {
    TScrollBox* box = ScrollBoxAudio;
    int y = 15;
    AudioTitleLabel = AddTitle(box, "AudioTitleLabel", y);
    AudioMixCateLabel = AddHeading(box, "AudioMixCateLabel", y);
    for (int n = 0; n < 16; ++n) {
        AudioMixItemAssignCmbs[n] =
            AddComboRow(box, NumberedName("AudioMixItemAssign", n + 1, "Label").c_str(),
                        NumberedName("AudioMixItemAssign", n + 1, "CtlCmb").c_str(), y, &AudioMixItemAssignLabels[n]);
        AudioMixItemAssignCmbs[n]->Items()->SetText("PRE\nPOST");
    }
    y += 10;
    AudioMixerCateLabel = AddHeading(box, "AudioMixerCateLabel", y);
    for (int m = 0; m < 2; ++m) {
        // AddComboRow hands the label back through this pointer; m then decides which pair of
        // members keeps the label and the box.
        TLabel* label = nullptr;
        TComboBox* onOff = AddComboRow(box, NumberedName("AudioMixer", m + 1, "Label").c_str(),
                                       NumberedName("AudioMixer", m + 1).c_str(), y, &label);
        label->SetCaption(Format("Auto Mixer%d", m + 1));
        (m == 0 ? AudioMixer1 : AudioMixer2) = onOff;
        (m == 0 ? AudioMixer1Label : AudioMixer2Label) = label;
        for (int s = 0; s < 8; ++s) {
            const std::string name = NumberedName(NumberedName("AudioMixer", m + 1, "AM").c_str(), s + 1);
            TLabel* l = AddRowLabel(box, (name + "Label").c_str(), y, 80, 380);
            l->SetCaption(Format("AM%d", s + 1));
            TComboBox* c = AddRowCombo(box, name.c_str(), y);
            // The two mixers' AM boxes lie in one array of sixteen, eight to a mixer: AM3 of the
            // second mixer is slot 10. The handler gets the same number.
            const int slot = m * 8 + s;
            c->OnDropDown = [this, slot](TObject*) { AudioMixerAMDropDown(slot); };
            AudioMixerAMCmbs[slot] = c;
            y += kRowHeight;
        }
    }
    y += 10;
    AudioDnotchCateLabel = AddHeading(box, "AudioDnotchCateLabel", y);
    for (int i = 0; i < 16; ++i) {
        AudioDnotchCmbs[i] =
            AddComboRow(box, NumberedName("AudioDnotchItemDn", i + 1, "Label").c_str(),
                        NumberedName("AudioDnotchItemDn", i + 1, "CtlCmb").c_str(), y, &AudioDnotchLabels[i]);
        AudioDnotchLabels[i]->SetCaption(Format("DN%d", i + 1));
        AudioDnotchCmbs[i]->OnDropDown = [this, i](TObject* s) { AudioDnotchItemDnCtlCmbDropDown(s, i); };
        AudioDnotchCmbs[i]->OnChange = [this, i](TObject*) { AudioDnotchItemDnCtlCmbChange(i); };
        // Units 9 to 16 take part in the exclusion but are never shown.
        if (i >= 8) {
            AudioDnotchLabels[i]->SetVisible(false);
            AudioDnotchCmbs[i]->SetVisible(false);
            // Gives back the row AddComboRow took. The hidden rows thus pile up at one position
            // and the next heading follows directly below DN8.
            y -= kRowHeight;
        }
    }
    y += 10;
    AudioGepPeqCateLabel = AddHeading(box, "AudioGepPeqCateLabel", y);
    for (int m = 0; m < 16; ++m) {
        AudioGeqCmbs[m] =
            AddComboRow(box, NumberedName("AudioGeq", m + 1, "PeqItemSelLabel").c_str(),
                        NumberedName("AudioGeq", m + 1, "PeqItemSelCtlCmb").c_str(), y, &AudioGeqLabels[m]);
        AudioGeqCmbs[m]->Items()->SetText("PEQ\nPEQ+XOVER(LPF)\nPEQ+XOVER(HPF)\nPEQ+XOVER(LPF+HPF)");
        // This handler is given the number counted from 1, unlike the D-NOTCH and AEC handlers
        // around it, which get the array index.
        AudioGeqCmbs[m]->OnChange = [this, m](TObject*) { AudioGeqPeqItemSelCtlCmbChange(m + 1); };
    }
    y += 10;
    AudioAECLabel = AddHeading(box, "AudioAECLabel", y);
    for (int n = 0; n < 8; ++n) {
        LblAEC[n] = AddRowLabel(box, NumberedName("LblAEC", n + 1).c_str(), y, 80, 380);
        LblAEC[n]->SetCaption(Format("AEC%d", n + 1));
        AudioAECCmbs[n] = AddRowCombo(box, NumberedName("AudioAEC", n + 1).c_str(), y, 470, 120);
        AudioAECCmbs[n]->OnDropDown = [this, n](TObject*) { AudioAECDropDown(n); };
        // The reference box shares the row with the AEC box, 10 pixels to its right, so y moves
        // once for both. Neither has items yet.
        AudioAECREFCmbs[n] = AddRowCombo(box, NumberedName("AudioAEC", n + 1, "REF").c_str(), y, 600, 110);
        y += kRowHeight;
    }
    LblAECREF = AddRowLabel(box, "LblAECREF", y, 40, 380);
    LblAECREF->SetCaption("AEC REF");
    y += kRowHeight;
    AudioAECREF1 = AddComboRow(box, "LblAECREF1", "AudioAECREF1", y, &LblAECREF1);
    AudioAECREF2 = AddComboRow(box, "LblAECREF2", "AudioAECREF2", y, &LblAECREF2);
    // AddComboRow put these labels at the standard left of 40; moving them to 80 sets them under
    // the "AEC REF" line, which has no box of its own.
    LblAECREF1->SetLeft(80);
    LblAECREF2->SetLeft(80);
    LblAECREF1->SetCaption("AEC REF1");
    LblAECREF2->SetCaption("AEC REF2");
    // "OFF" takes row 0, so entry i of InputBusChList stands at row i + 1 in both boxes. The texts
    // are copied, so a later change of the list does not reach them.
    std::vector<UnicodeString> refs = {"OFF"};
    for (const UnicodeString& s : ChoiceLists().InputBusChList) refs.push_back(s);
    for (TComboBox* c : {AudioAECREF1, AudioAECREF2}) {
        for (const UnicodeString& s : refs) c->Items()->Add(s);
        // Both boxes use the same two handlers, one as the list opens and one as it closes, and
        // are told apart by the sender.
        c->OnDropDown = [this](TObject* s) { UpdateAudioAECREFItems(s); };
        c->OnCloseUp = [this](TObject* s) { RestoreAudioAECREFItems(s); };
    }
}

void TFmUtilityWinHv470::BuildContactPage() {
    TScrollBox* box = ScrollBoxConnection;
    int y = 15;
    ConnectionTitleLabel = AddTitle(box, "ConnectionTitleLabel", y);
    // The first pass builds the inputs, the second the outputs; `out` picks the names, the members
    // and the handlers.
    for (int out = 0; out < 2; ++out) {
        TLabel* heading = AddHeading(box, out ? "ConnectionOutputLabel" : "ConnectionInputLabel", y);
        (out ? ConnectionOutputLabel : ConnectionInputLabel) = heading;
        for (int n = 0; n < 4; ++n) {
            const char* stem = out ? "ConOutput" : "ConInput";
            TLabel* l = AddRowLabel(box, NumberedName(stem, n + 1, "Label").c_str(), y, 60, 40);
            l->SetCaption(UnicodeString(n + 1));
            TComboBox* mode = AddRowCombo(box, NumberedName(stem, n + 1).c_str(), y, 110, 250);
            // The second box is named by an added "0": input 1 has "ConInput1" and "ConInput10".
            // With four rows this cannot clash with a tenth mode box; with ten it would.
            TComboBox* param = AddRowCombo(box, NumberedName(stem, n + 1, "0").c_str(), y, 370, 180);
            if (out) {
                ConOutput[n] = mode, ConOutputParam[n] = param;
                mode->OnChange = [this, n](TObject*) { ConOutputChange(n); };
            } else {
                ConInput[n] = mode, ConInputParam[n] = param;
                // SetCaptions later inserts a text between these two, which moves VCA from row 1
                // to row 2. The output boxes stay empty until then.
                mode->Items()->SetText("OFF\nVCA");
                mode->OnChange = [this, n](TObject*) { ConInputChange(n); };
            }
            y += kRowHeight;
        }
        y += 10;
    }
}

void TFmUtilityWinHv470::BuildAppAndAuthPages() {
    int y = 15;
    AppTitleLabel = AddTitle(ScrollBoxApp, "AppTitleLabel", y);
    AppBootCateLabel = AddHeading(ScrollBoxApp, "AppBootCateLabel", y);
    AppBootItemLabel = AddRowLabel(ScrollBoxApp, "AppBootItemLabel", y);
    AppBootItemCtlCmb = AddRowCombo(ScrollBoxApp, "AppBootItemCtlCmb", y, 400, 300);

    y = 15;
    TScrollBox* box = ScrollBoxAuth;
    AuthTitleLabel = AddTitle(box, "AuthTitleLabel", y);
    PasswdLabel1 = AddHeading(box, "PasswdLabel1", y);
    PasswdLabel1->SetCaption(u"ミキサー認証");
    // The form is the owner and frees the button; the scroll box is its parent, so the bounds
    // count from the box and the button scrolls with it.
    CtlBtnChgPasswd = new TButton(this);
    CtlBtnChgPasswd->Name = "CtlBtnChgPasswd";
    CtlBtnChgPasswd->SetParent(box);
    CtlBtnChgPasswd->SetBounds(40, y, 160, 28);
    y += 44;
    PasswdLabel2 = AddHeading(box, "PasswdLabel2", y);
    PasswdLabel2->SetCaption(u"バージョンアップ画面認証");
    CtlBtnChgVerupPasswd = new TButton(this);
    CtlBtnChgVerupPasswd->Name = "CtlBtnChgVerupPasswd";
    CtlBtnChgVerupPasswd->SetParent(box);
    CtlBtnChgVerupPasswd->SetBounds(40, y, 160, 28);
    CtlBtnChgVerupPasswd->SetCaption(u"パスワード変更");
    y += 44;
    LabelExternCmdAuth = AddHeading(box, "LabelExternCmdAuth", y);
    // Stands at the left edge under its heading, without a row label.
    ExternCmdAuthCom = AddRowCombo(box, "ExternCmdAuthCom", y, 40, 160);
    ExternCmdAuthCom->Items()->SetText("OFF\nON");
}

void TFmUtilityWinHv470::SetCaptions() {
    SetCaption(LoadResStr(3500));
    const std::pair<TControl*, int> texts[] = {{CtlSpBtnSys, 3501},
                                               {CtlSpBtnKey, 3700},
                                               {CtlSpBtnPanel, 3590},
                                               {CtlSpBtnAudio, 3503},
                                               {CtlSpBtnUser, 3712},
                                               {CtlSpBtnApp, 3504},
                                               {CtlSpBtnAuth, 4504},
                                               {LabelExternCmdAuth, 4416},
                                               {SysTitleLabel, 4301},
                                               {SysLcdCateLabel, 3509},
                                               {SysLevelCateLabel, 3519},
                                               {SysLevelItemPeakLabel, 3520},
                                               {SysManualCateLabel, 3521},
                                               {SysManualItemSelLabel, 3522},
                                               {SysLcdItemDeleyLabel, 3513},
                                               {SysChannelMode, 3701},
                                               {SysStartPatternLabel, 3702},
                                               {SysExtSlot, 3557},
                                               {OpTitleLabel, 3711},
                                               {CustomTitleLabel, 3713},
                                               {SysCustom1CateLabel, 4304},
                                               {SysCustom2CateLabel, 4305},
                                               {SysCustom1ItemNameLabel, 3592},
                                               {AudioTitleLabel, 3567},
                                               {AudioMixCateLabel, 3568},
                                               {AudioMixerCateLabel, 4309},
                                               {AudioDnotchCateLabel, 3578},
                                               {AudioGepPeqCateLabel, 3581},
                                               {AudioAECLabel, 3714},
                                               {ConnectionTitleLabel, 3717},
                                               {ConnectionInputLabel, 3718},
                                               {ConnectionOutputLabel, 3719},
                                               {AppTitleLabel, 3570},
                                               {AppBootCateLabel, 3571},
                                               {AppBootItemLabel, 3572},
                                               {AuthTitleLabel, 3720},
                                               {CtlBtnChgPasswd, 3721}};
    // The controls are used without a null test, so an entry in the table must name one the
    // constructor has built.
    for (const auto& [control, id] : texts) control->SetCaption(LoadResStr(id));
    // The second layer's name label copies the first one's caption and therefore has to follow the
    // loop that sets it.
    SysCustom2ItemNameLabel->SetCaption(SysCustom1ItemNameLabel->Caption());
    for (int f = 0; f < 16; ++f) {
        CustomFaderLabels[0][f]->SetCaption(FormatResStr(3593, f + 1));
        CustomFaderLabels[1][f]->SetCaption(CustomFaderLabels[0][f]->Caption());
    }
    for (int n = 0; n < 16; ++n) {
        AudioMixItemAssignLabels[n]->SetCaption(FormatResStr(3715, n + 1));
        AudioGeqLabels[n]->SetCaption(FormatResStr(3716, n + 1));
    }
    // Emptied first, so running SetCaptions again does not double the rows.
    SysManualItemSelCtlCmb->Items()->Clear();
    SysManualItemSelCtlCmb->Items()->Add(LoadResStr(3523));
    SysManualItemSelCtlCmb->Items()->Add(LoadResStr(3524));
    // Has to follow the Add calls, because the width is taken from the item texts.
    FitComboToItems(SysManualItemSelCtlCmb);
    // The box is built with 32 rows, and the inserted one makes 33. The count keeps a second run
    // from inserting it again.
    if (SysStartPatternMem->Items()->Count() < 33) SysStartPatternMem->Items()->Insert(0, LoadResStr(3704));
    for (TComboBox* c : {AudioMixer1, AudioMixer2}) {
        c->Items()->Clear();
        // The ids run backwards on purpose of order: 3723 is row 0 and 3722 row 1.
        c->Items()->Add(LoadResStr(3723));
        c->Items()->Add(LoadResStr(3722));
    }
    // The first output box stands for all eight mode boxes: it is empty before the first run and
    // has 3 rows afterwards. Without the test another run would insert a further row into the
    // inputs and append three more to the outputs.
    if (ConOutput[0]->Items()->Count() < 3) {
        for (int n = 0; n < 4; ++n) {
            ConInput[n]->Items()->Insert(1, LoadResStr(3724));
            for (int id : {3725, 3726, 3727}) ConOutput[n]->Items()->Add(LoadResStr(id));
        }
    }
    AppBootItemCtlCmb->Items()->Clear();
    AppBootItemCtlCmb->Items()->Add(LoadResStr(3573));
    AppBootItemCtlCmb->Items()->Add(LoadResStr(3574));
    FinishPages();
    CustomLayerNameKept[0] = CustomLayerNameKept[1] = UnicodeString();
}

// --- pages -----------------------------------------------------------------------------------------

void TFmUtilityWinHv470::SetInitActiveSheet() {
    CtlSpBtnSys->SetDown(true);
    ShowPage(0, ScrollBoxSys);
    for (TScrollBox* box : {ScrollBoxSys, ScrollBoxKey, ScrollBoxAudio, ScrollBoxCustom})
        box->VertScrollBar()->SetPosition(0);
    // The remembered positions are cleared along with the bars; otherwise the next click on a page
    // button would bring back the old place.
    SysScrollPos = KeyScrollPos = AudioScrollPos = CustomScrollPos = 0;
}

// Notes where the scrolling pages stand. `keep` is the page about to be shown: its remembered
// position is still to be restored, so it must not be overwritten with the present one.
void TFmUtilityWinHv470::SavePageScrolls(TScrollBox* keep) {
    const std::pair<TScrollBox*, int*> boxes[] = {{ScrollBoxSys, &SysScrollPos},
                                                  {ScrollBoxKey, &KeyScrollPos},
                                                  {ScrollBoxCustom, &CustomScrollPos},
                                                  {ScrollBoxAudio, &AudioScrollPos}};
    for (const auto& [box, saved] : boxes)
        if (box != keep) *saved = box->VertScrollBar()->Position();
}

void TFmUtilityWinHv470::ShowScrolledPage(int index, TScrollBox* box, int saved) {
    // The other pages are noted before the switch. Going from the system page at 120 to the units
    // page stores 120 in SysScrollPos and sets the units page to `saved`.
    SavePageScrolls(box);
    CtlPage->SetActivePageIndex(index);
    box->VertScrollBar()->SetPosition(saved);
    // FormMouseWheel scrolls the box that is the active control, so without this the wheel would
    // do nothing on the new page.
    SetActiveControl(box);
}

void TFmUtilityWinHv470::CtlSpBtnSysClick(TObject*) { ShowScrolledPage(0, ScrollBoxSys, SysScrollPos); }
void TFmUtilityWinHv470::CtlSpBtnKeyClick(TObject*) {
    // The timer may still be at work. The missing rows must exist first, because this page's
    // height comes from its contents and a remembered position needs that full height.
    BuildPendingUnits();
    ShowScrolledPage(1, ScrollBoxKey, KeyScrollPos);
}
void TFmUtilityWinHv470::CtlSpBtnCustomClick(TObject*) { ShowScrolledPage(2, ScrollBoxCustom, CustomScrollPos); }
void TFmUtilityWinHv470::CtlSpBtnAudioClick(TObject*) { ShowScrolledPage(3, ScrollBoxAudio, AudioScrollPos); }
void TFmUtilityWinHv470::CtlSpBtnUserClick(TObject*) { ShowPage(4, ScrollBoxConnection); }
void TFmUtilityWinHv470::CtlSpBtnAppClick(TObject*) { ShowPage(5, ScrollBoxApp); }

void TFmUtilityWinHv470::CtlSpBtnAuthClick(TObject*) {
    ShowPage(6, ScrollBoxAuth);
    // The mixer's password and its command authentication are changed on
    // the mixer itself; the version-up password is this program's.
    const bool online = GetAppData()->ConnectMode == CONNECT_MODE_ONLINE;
    // Decided when the page button is clicked, so a connection made or lost while the page is open
    // shows at the next click. A disabled box also keeps its stored byte when the base's
    // GetCmbValue reads it.
    CtlBtnChgPasswd->SetEnabled(online);
    ExternCmdAuthCom->SetEnabled(online);
}

void TFmUtilityWinHv470::FormMouseWheel(TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
    const std::pair<TScrollBox*, int*> boxes[] = {{ScrollBoxSys, &SysScrollPos},
                                                  {ScrollBoxKey, &KeyScrollPos},
                                                  {ScrollBoxCustom, &CustomScrollPos},
                                                  {ScrollBoxAudio, &AudioScrollPos}};
    for (const auto& [box, saved] : boxes) {
        // When the active control is none of the four boxes, such as a focused list, nothing
        // scrolls, yet the message still counts as handled.
        if (box != ActiveControl()) continue;
        // A positive delta scrolls up: from 300, a notch of 120 leads to 180. The position is read
        // back afterwards because the bar limits it to its range.
        box->VertScrollBar()->SetPosition(box->VertScrollBar()->Position() - WheelDelta);
        *saved = box->VertScrollBar()->Position();
    }
    // The wheel never steps a focused box of this window.
    Handled = true;
}

// --- OK and the passwords ---------------------------------------------------------------------

void TFmUtilityWinHv470::CtlBtnOKClick(TObject*) {
    // On false the window stays open with the operator's choices, and pressing OK again repeats
    // the transfer.
    if (ApplyAndTransfer()) SetModalResult(mrOk);
}

void TFmUtilityWinHv470::CtlBtnChgPasswdClick(TObject*) {
    // Does nothing when the window has no host.
    if (Host()) Host()->ChangePassword();
}

void TFmUtilityWinHv470::CtlBtnChgVerupPasswdClick(TObject*) {
    // The 1 names the authentication page as the caller. The dialog's result is dropped, so this
    // window stays open whether or not the password was changed.
    if (Host()) Host()->ChangeVerupPassword(1);
}
