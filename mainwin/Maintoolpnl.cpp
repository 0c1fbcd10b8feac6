/*
 * Builds the main window's tool bar in code and repaints it from the data image. The constructor
 * makes each control once, Attach gives the frame its parent and first locks, and SetModelLayout
 * shows or hides parts for the open model. A change of the link goes through ShowLinkState, which
 * sets Online before the refreshes, because the lamps and the online button's lock depend on it.
 * Pattern and mute-group data are fetched through OpenFamily on each call, so a refresh follows
 * whichever model is open at that moment.
 */
#include "Maintoolpnl.h"

#include <cstring>

#include "Appcfg.h"
#include "Bitmaps.h"
#include "Consolecolor.h"
#include "Dialogstyle.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Mainfamily.h"
#include "Mainshared.h"
#include "Mainviewid.h"
#include "Permission.h"

namespace {

constexpr TColor kBarColor = kConsoleColor;
constexpr TColor kPatternFont = kConsoleOrange;

// A name that fills its field has no terminator, so the length is bounded by the field size: eight
// used bytes of eight give eight, while "AB" followed by a zero gives two.
UnicodeString FieldText(const char* field, size_t size) { return Cp932ToUnicode(field, strnlen(field, size)); }

// Sets the lock outright from this one right and so undoes an earlier lock; any further reason to
// lock a button has to be applied after this call.
void Lock(TImageBtn* button, int op) { button->SetLocked(CheckPermission(op) ? 0 : 1); }

TStaticText* MakeText(TComponent* owner, TWinControl* parent, const char* name, int left, int top,
                      const char* caption) {
    auto* t = new TStaticText(owner);
    t->Name = name;
    t->SetParent(parent);
    t->SetLeft(left);
    t->SetTop(top);
    t->SetCaption(caption);
    return t;
}

}  // namespace

TFmMainToolPnl::TFmMainToolPnl(TComponent* owner) : TFrame(owner) {
    Name = "FmMainToolPnl";
    SetBounds(0, 0, 1240, 58);
    SetColor(kBarColor);
    StyleFont(*this, 11, clSilver);

    ImBtnOnline = MakeToolButton("ImBtnOnline", 6, 3, 97, 24, "ToolOnline");
    ImBtnOpen = MakeToolButton("ImBtnOpen", 109, 0, 27, 27, "ToolOpen");
    ImBtnSave = MakeToolButton("ImBtnSave", 137, 0, 27, 27, "ToolSave");
    ImBtnPaten = MakeToolButton("ImBtnPaten", 170, 0, 27, 27, "ToolPatch");
    ImBtnSend = MakeToolButton("ImBtnSend", 203, 0, 27, 27, "ToolSend");
    ImBtnChCont = MakeToolButton("ImBtnChCont", 236, 0, 27, 27, "ToolSingle");
    ImBtnMultiView = MakeToolButton("ImBtnMultiView", 269, 0, 27, 27, "ToolMulti");
    ImBtnMeter = MakeToolButton("ImBtnMeter", 302, 0, 27, 27, "ToolMeter");
    // Push buttons; the patch and send buttons stay toggles.
    for (TImageBtn* b : {ImBtnOpen, ImBtnSave, ImBtnChCont, ImBtnMultiView, ImBtnMeter, ImBtnOnline})
        b->SetSwitching(false);

    // The mute-group panel first: of the two right-aligned panels the first
    // takes the right edge while both are shown.
    PanelMuteGroup = new TPanel(this);
    PanelMuteGroup->Name = "PanelMuteGroup";
    PanelMuteGroup->SetParent(this);
    // The two panels fill the right part of the 1240 wide bar: 1240 - 309 = 931 is the left edge
    // here, and 931 - 395 = 536 that of PanelSelect.
    PanelMuteGroup->SetBounds(931, 0, 309, 58);
    PanelMuteGroup->SetAlign(alRight);
    PanelMuteGroup->SetBevelOuter(bvNone);
    PanelMuteGroup->SetCaption("");
    PanelMuteGroup->SetParentColor(true);
    LavelMuteGroup = new TLabel(this);
    LavelMuteGroup->Name = "LavelMuteGroup";
    LavelMuteGroup->SetParent(PanelMuteGroup);
    LavelMuteGroup->SetAutoSize(true);
    LavelMuteGroup->SetTransparent(true);
    LavelMuteGroup->SetLeft(112);
    LavelMuteGroup->SetTop(12);
    LavelMuteGroup->SetCaption("MUTE GROUP");
    for (int n = 1; n <= 8; ++n) {
        auto* b = new TImageBtn(this);
        b->Name = UnicodeString().sprintf("ImBtnMute%d", n);
        b->SetParent(PanelMuteGroup);
        // A step of 37 for 31 wide buttons leaves gaps of 6: button 1 starts at 14, button 8 at
        // 273 and ends at 304, inside the panel's 309.
        b->SetBounds(14 + 37 * (n - 1), 29, 31, 19);
        b->SetCaption(UnicodeString(n));
        // Tag counts from 0, while the caption and the status text count from 1.
        b->Tag = n - 1;
        b->Font()->SetHeight(-12);
        b->Font()->SetColor(clBlack);
        b->SetNumGlyphs(2);
        TBitmap glyph;
        glyph.LoadFromResourceName(HInstance, "ToolMuteGroup");
        b->SetGlyph(&glyph);
        // n is captured by value because the loop variable is gone when the text is asked for. The
        // name is looked up at that time, so a renamed group or another model needs no new
        // binding.
        b->SetOnStatusText([this, n](TControl*) { return MuteGroupStatusText(n); });
        ImBtnMute[n - 1] = b;
    }

    PanelSelect = new TPanel(this);
    PanelSelect->Name = "PanelSelect";
    PanelSelect->SetParent(this);
    PanelSelect->SetBounds(536, 0, 395, 58);
    PanelSelect->SetAlign(alRight);
    PanelSelect->SetBevelOuter(bvNone);
    PanelSelect->SetCaption("");
    PanelSelect->SetParentColor(true);
    LabelUnitState = MakeText(this, PanelSelect, "LabelUnitState", 75, 12, "FADER UNIT");
    for (int n = 1; n <= 8; ++n) {
        auto* lamp = new TShape(this);
        lamp->Name = UnicodeString().sprintf("FaderState%d", n);
        lamp->SetParent(PanelSelect);
        lamp->SetBounds(52 + 14 * (n - 1), 31, 11, 11);
        lamp->Brush()->SetColor(clBlack);
        FaderState[n - 1] = lamp;
        TStaticText* label = MakeText(this, PanelSelect, UnicodeString().sprintf("LabelFader%d", n).ToUtf8().c_str(),
                                      54 + 14 * (n - 1), 42, "");
        // The digit is set only after automatic sizing is off, so the label keeps its 11 by 11 box
        // under the lamp.
        label->SetAutoSize(false);
        label->SetWidth(11);
        label->SetHeight(11);
        label->SetCaption(UnicodeString(n));
        LabelFader[n - 1] = label;
    }
    LabelMixer = new TLabel(this);
    LabelMixer->Name = "LabelMixer";
    LabelMixer->SetParent(PanelSelect);
    LabelMixer->SetAutoSize(true);
    LabelMixer->SetTransparent(true);
    LabelMixer->SetLeft(56);
    LabelMixer->SetTop(12);
    LabelMixer->SetCaption("MIXER SELECT");
    CtlComboMixer = new TComboControl(this);
    CtlComboMixer->Name = "CtlComboMixer";
    CtlComboMixer->SetParent(PanelSelect);
    CtlComboMixer->SetBounds(24, 31, 145, 21);
    CtlComboMixer->SetFontSize(10);
    LabelPattern = MakeText(this, PanelSelect, "LabelPattern", 256, 12, "PATTERN");
    LabelPattern->OnClick = [this](TObject* s) { LabelPatternClick(s); };
    LabelPattern->OnMouseEnter = [this](TObject* s) { LabelPatternMouseEnter(s); };
    LabelPattern->OnMouseLeave = [this](TObject* s) { LabelPatternMouseLeave(s); };
    // The loop runs over the addresses of the two members, since it creates the controls and has
    // to store them. The number box spans 188 to 210, the name box 216 to 389.
    for (TStaticText** t : {&ViewTxtNo, &ViewTxtPtnName}) {
        const bool no = t == &ViewTxtNo;
        *t = MakeText(this, PanelSelect, no ? "ViewTxtNo" : "ViewTxtPtnName", no ? 188 : 216, 31, "");
        (*t)->SetAutoSize(false);
        (*t)->SetBounds(no ? 188 : 216, 31, no ? 22 : 173, 22);
        (*t)->SetColor(clBlack);
        (*t)->SetParentColor(false);
        (*t)->SetBevelKind(bkFlat);
        if (no) (*t)->SetAlignment(taCenter);
        (*t)->Font()->SetColor(kPatternFont);
        (*t)->Font()->SetHeight(-13);
        (*t)->Font()->SetStyle(TFontStyles() << fsBold);
    }

    // Construction: offline, four mute groups on the HV470 panel, the mixer
    // selector kept but not shown, hints on the file and view buttons.
    Online = 0;
    CtlComboMixer->TextLabel()->SetAlignment(taLeftJustify);
    // Hiding 5 to 8 leaves room on the panel, so the other four move right: 14, 51, 88 and 125
    // become 74, 111, 148 and 185. The shift adds to the present position and must run only once.
    for (int n = 5; n <= 8; ++n) ImBtnMute[n - 1]->Hide();
    for (int n = 1; n <= 4; ++n) ImBtnMute[n - 1]->SetLeft(ImBtnMute[n - 1]->Left() + 60);
    // The selector spans 24 to 169 at the same top as the fader lamps (52 to 161), and its label
    // overlaps theirs, so the two groups cannot be shown together.
    CtlComboMixer->Hide();
    LabelMixer->Hide();
    const std::pair<TImageBtn*, int> hints[] = {{ImBtnOpen, 2000},      {ImBtnSave, 2001},  {ImBtnChCont, 2003},
                                                {ImBtnMultiView, 2004}, {ImBtnMeter, 2005}, {ImBtnPaten, 2002},
                                                {ImBtnSend, 2006}};
    for (auto [button, id] : hints) {
        button->SetShowHint(true);
        button->SetHint(LoadResStr(id));
    }
}

// The picture resource must hold four images for the button's states, unlike the mute buttons'
// two.
TImageBtn* TFmMainToolPnl::MakeToolButton(const char* name, int left, int top, int width, int height,
                                          const char* glyph) {
    auto* b = new TImageBtn(this);
    b->Name = name;
    b->SetParent(this);
    b->SetBounds(left, top, width, height);
    b->SetNumGlyphs(4);
    TBitmap picture;
    picture.LoadFromResourceName(HInstance, glyph);
    b->SetGlyph(&picture);
    return b;
}

// Moves the bar but keeps its built size. Rights start with view family 0 until UpdatePermit is
// called with another index; the pattern, the mixer list and the lamps are not filled here but by
// ShowLinkState.
void TFmMainToolPnl::Attach(int left, int top, TWinControl* parent) {
    SetParent(parent);
    SetBounds(left, top, Width(), Height());
    UpdatePermit(0);
    RefreshMuteButtons();
}

void TFmMainToolPnl::ShowBar() {
    BringToFront();
    Show();
}

// May be called repeatedly: the panels are touched only when the mute-group panel has to change
// its visibility.
void TFmMainToolPnl::SetModelLayout(BYTE modelKind) {
    if (modelKind == MODEL_KIND_HV180) {
        ImBtnMeter->Hide();
        ImBtnPaten->Hide();
        ImBtnSend->Hide();
        if (PanelMuteGroup->Visible()) {
            // With this panel gone, PanelSelect moves to the right edge, from 536 to 845 at the
            // built width.
            PanelMuteGroup->Hide();
            PanelSelect->Show();
        }
    } else {
        // The meter screen, like the patch and send screens, is the HV470's alone.
        const unsigned char views = FamilyOf(modelKind).views;
        ImBtnMeter->SetVisible(HasViewKind(views, TViewKind::Meter));
        ImBtnPaten->SetVisible(HasViewKind(views, TViewKind::Patch));
        ImBtnSend->SetVisible(HasViewKind(views, TViewKind::Send));
        if (!PanelMuteGroup->Visible()) {
            // PanelSelect gives up the right edge first, so that the mute-group panel takes it and
            // PanelSelect then lines up to its left. Without this the two could change places.
            PanelSelect->Hide();
            PanelMuteGroup->Show();
            PanelSelect->Show();
        }
    }
}

void TFmMainToolPnl::ShowLinkState(bool online) {
    Online = online ? 1 : 0;
    // Online, the button is a toggle held down; offline, it is a plain push button again.
    ImBtnOnline->SetSwitching(online);
    ImBtnOnline->SetDown(online);
    RefreshMixerList();
    RefreshPattern();
    RefreshMuteButtons();
    RefreshFaderUnits();
    // The right checked is that of the action the next click would start, hence going offline
    // while online.
    Lock(ImBtnOnline, online ? kOpGoOffline : kOpGoOnline);
}

void TFmMainToolPnl::ShowOnline() { ShowLinkState(true); }
void TFmMainToolPnl::ShowOffline() { ShowLinkState(false); }

// The list holds at most the one registered mixer, for example "3 HALL". It is cleared before the
// test, so a removed registration (number 0) leaves it empty.
void TFmMainToolPnl::RefreshMixerList() {
    TItemStrings* items = CtlComboMixer->GetItems();
    items->Clear();
    const APP_CONFIG_DATA* cfg = GetAppData();
    const DEVICE_REGIST_DATA& reg = cfg->MixerRegist;
    if (reg.RegistNo == 0) return;
    UnicodeString text;
    text.sprintf("%d %s", reg.RegistNo, FieldText(reg.Name, sizeof reg.Name).ToUtf8().c_str());
    int index = items->Add(text);
    // The entry is selected only if it is the mixer set for connection; otherwise it is listed
    // without being selected.
    if (reg.RegistNo == cfg->ConnectNo) CtlComboMixer->SetItemIndex(index);
}

void TFmMainToolPnl::RefreshPattern() {
    const TModelFamily& family = OpenFamily();
    const int no = family.patternNo();
    // Pattern numbers count from 0 and are shown from 1: 0 reads "1" and 31 reads "32". From 32 on
    // there is no pattern to name, so both boxes are emptied before patternName is asked.
    if (no >= 32) {
        ViewTxtNo->SetCaption("");
        ViewTxtPtnName->SetCaption("");
        return;
    }
    ViewTxtNo->SetCaption(UnicodeString().sprintf("%d", no + 1));
    const std::string_view name = family.patternName(no);
    ViewTxtPtnName->SetCaption(FieldText(name.data(), name.size()));
}

void TFmMainToolPnl::RefreshMuteButtons() {
    const TModelFamily& family = OpenFamily();
    // A family's muteGroups must not exceed the eight buttons of the array. Buttons past that
    // count keep their last state.
    for (int g = 0; g < family.muteGroups; ++g) ImBtnMute[g]->SetDown(family.muteMasterOn(g));
}

// Reads the HV470 meter data whatever model is open.
void TFmMainToolPnl::RefreshFaderUnits() {
    const FADER_UNIT_STATE& units = GetMeterDataHv470()->FaderUnitState;
    for (int n = 0; n < 8; ++n) {
        TShape* lamp = FaderState[n];
        // Online is tested first, so unit states left in the data from an earlier connection light
        // no lamp.
        if (!Online || units.Unit[n].Connected == 0) {
            lamp->Brush()->SetColor(clBlack);
            lamp->Pen()->SetColor(clBlack);
            continue;
        }
        switch (units.Unit[n].AuthState) {
            case 0: lamp->Brush()->SetColor(clGreen); break;
            case 1:
            case 3: lamp->Brush()->SetColor(clRed); break;
            case 2: lamp->Brush()->SetColor(clBlack); break;
            default: break;  // an unknown state keeps the lamp's colour
        }
        // The outline takes the fill's colour, also when an unknown state has left the fill as it
        // was.
        lamp->Pen()->SetColor(lamp->Brush()->Color());
    }
}

// The index is added to the first single and multi view rights, so each of these ranges must stay
// consecutive and in the same family order: index 2 checks kOpSingleInput + 2 and kOpMultiInput +
// 2.
void TFmMainToolPnl::UpdatePermit(int index) {
    Lock(ImBtnOpen, kOpOpen);
    Lock(ImBtnSave, kOpSaveAs);
    // Comes after the rights check, which would otherwise unlock the button again. It can only add
    // a lock.
    if (!mainwin::DataFileWritable()) ImBtnSave->SetLocked(1);
    Lock(ImBtnChCont, kOpSingleInput + index);
    Lock(ImBtnMultiView, kOpMultiInput + index);
    Lock(ImBtnMeter, kOpMeterView);
    Lock(ImBtnPaten, kOpPatchView);
    Lock(ImBtnSend, kOpSendView);
    Lock(ImBtnOnline, Online ? kOpGoOffline : kOpGoOnline);
    // The hidden buttons are locked too, so their state is right should they be shown.
    for (TImageBtn* b : ImBtnMute) Lock(b, kOpMuteGroupButtons);
}

UnicodeString TFmMainToolPnl::MuteGroupStatusText(int n) {
    const TModelFamily& family = OpenFamily();
    // n counts from 1, the family's groups from 0: with four groups, 4 reads group 3, while 0 and
    // 5 give an empty text.
    if (n < 1 || n > family.muteGroups) return UnicodeString();
    // Of a longer name field (the HV470's 16 bytes) the first eight characters are shown.
    const std::string_view name = family.muteGroupName(n - 1);
    // SubString counts from 1 and cuts after the conversion, so a two-byte character is never
    // split: eight such characters in 16 bytes are all shown.
    return FieldText(name.data(), name.size()).SubString(1, 8);
}

void TFmMainToolPnl::LabelPatternClick(TObject* Sender) {
    // The handler may be unset. It gets the bar as its sender, not the label.
    if (OnPatternRead) OnPatternRead(this);
}

void TFmMainToolPnl::LabelPatternMouseEnter(TObject* Sender) {
    LabelPattern->Font()->SetStyle(TFontStyles() << fsUnderline);
}

// Replaces the whole style set, so any other style given to this label would be lost after the
// first hover.
void TFmMainToolPnl::LabelPatternMouseLeave(TObject* Sender) { LabelPattern->Font()->SetStyle(TFontStyles()); }
