/*
 * Creates fourteen tab buttons once, then shows, places and captions a subset of them for
 * whichever screen is up. A layout call settles which tabs are visible, then their positions and
 * the bar's width, and finally raises the bar and shows it. AllTabs is the list that lookup,
 * release and visibility all run over, so a button missing from it would never be hidden or found
 * by name. ModelKind chooses which data image names the custom tabs, so it has to be set before
 * Attach, which reads that image.
 */
#include "Maintabpnl.h"

#include <vector>

#include "Bitmaps.h"
#include "Chtopology.h"
#include "Dialogstyle.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Mainviews.h"
#include "Permission.h"

namespace {

constexpr int kTabWidth = 99;
constexpr int kTabHeight = 23;
// Left edge of the first tab, shared by the strip, patch and send layouts.
constexpr int kFirstLeft = 8;
// The strip tabs overlap by two pixels; the patch and send tabs stand side by side.
constexpr int kStripPitch = 97;
// TColor keeps red in the low byte: 2631461 is 0x282725, so red is 0x25 = 37 and blue 0x28 = 40.
constexpr TColor kTabColor = 2631461;   // RGB(37, 39, 40)
constexpr TColor kTabDownFont = 33023;  // RGB(255, 128, 0)

// A name field of the data image, cut at its first zero byte.
UnicodeString FieldText(const char* field, size_t size) { return Cp932ToUnicode(field, strnlen(field, size)); }

}  // namespace

TFmMainTabPnl::TFmMainTabPnl(TComponent* owner) : TFrame(owner) {
    Name = "FmMainTabPnl";
    SetBounds(0, 0, 776, 24);
    SetColor(clBlack);
    StyleFont(*this, 11, clGray);

    // The frame owns the image and the tabs, so they are freed with it and need no destructor
    // here.
    ImgFrameLeft = new TImage(this);
    ImgFrameLeft->Name = "ImgFrameLeft";
    ImgFrameLeft->SetParent(this);
    ImgFrameLeft->SetBounds(0, 0, 2, 27);
    ImgFrameLeft->Picture()->Bitmap()->LoadFromResourceName(HInstance, "TabFrameLeft");

    ImBtnInput = MakeTab("ImBtnInput", "INPUT1", false);
    ImBtnInput2 = MakeTab("ImBtnInput2", "INPUT2", false);
    ImBtnMix = MakeTab("ImBtnMix", "BUS", false);
    ImBtnMatrix = MakeTab("ImBtnMatrix", "MATRIX", false);
    ImBtnCustom = MakeTab("ImBtnCustom", "CUSTOM1", true);
    ImBtnCustom2 = MakeTab("ImBtnCustom2", "CUSTOM2", true);
    ImBtnCustom3 = MakeTab("ImBtnCustom3", "CUSTOM3", true);
    ImBtnCustom4 = MakeTab("ImBtnCustom4", "CUSTOM4", true);
    ImBtnInputPatch = MakeTab("ImBtnInputPatch", "IN-PATCH", false);
    ImBtnOutputPatch = MakeTab("ImBtnOutputPatch", "OUT-PATCH", false);
    ImBtnInsPatch = MakeTab("ImBtnInsPatch", "INS", false);
    ImBtnParameterPatch = MakeTab("ImBtnParameterPatch", "PARAMETER", false);
    ImBtnSendBus = MakeTab("ImBtnSendBus", "BUS", false);
    ImBtnSendMtx = MakeTab("ImBtnSendMtx", "MATRIX", false);
    ModelKind = 1;
    ImBtnInput->SetDown(true);
}

TImageBtn* TFmMainTabPnl::MakeTab(const char* name, const char* caption, bool custom) {
    auto* b = new TImageBtn(this);
    b->Name = name;
    b->SetParent(this);
    b->SetBounds(0, 0, kTabWidth, kTabHeight);
    b->SetCaption(caption);
    b->SetColor(kTabColor);
    b->SetDownColor(clBlack);
    b->SetDownFontColor(kTabDownFont);
    b->ROfstL = b->ROfstT = b->ROfstR = b->ROfstB = 2;
    b->Font()->SetName("Tahoma");
    b->Font()->SetHeight(-15);
    b->Font()->SetColor(clSilver);
    // RefreshCustomTabs can disable custom tabs one by one, so these get a grey disabled look; the
    // other tabs turn to black text and shadow.
    b->SetDisFontColor(custom ? clGrayText : clBlack);
    b->SetDisFontShadowColor(custom ? clMedGray : clBlack);
    return b;
}

void TFmMainTabPnl::Attach(int left, int top, TWinControl* parent) {
    // The parent comes first because the bounds are relative to it; the size stays as the last
    // layout left it.
    SetParent(parent);
    SetBounds(left, top, Width(), Height());
    UpdatePermit();
    RefreshCustomTabs();
}

std::array<TImageBtn*, 14> TFmMainTabPnl::AllTabs() const {
    return {ImBtnInput,    ImBtnInput2,         ImBtnMix,     ImBtnMatrix,     ImBtnCustom,
            ImBtnCustom2,  ImBtnCustom3,        ImBtnCustom4, ImBtnInputPatch, ImBtnOutputPatch,
            ImBtnInsPatch, ImBtnParameterPatch, ImBtnSendBus, ImBtnSendMtx};
}

// Matches the Name given in MakeTab, not the caption, since BUS and MATRIX each caption two
// different buttons.
TImageBtn* TFmMainTabPnl::Tab(const char* name) const {
    for (TImageBtn* b : AllTabs())
        if (b->Name == UnicodeString(name)) return b;
    return nullptr;
}

void TFmMainTabPnl::ReleaseTabs() {
    for (TImageBtn* b : AllTabs()) b->SetDown(false);
}

// Visits the whole bar, so tabs left over from the previous layout are hidden too; an empty span
// hides them all.
void TFmMainTabPnl::ShowOnly(std::span<TImageBtn* const> visible) {
    for (TImageBtn* b : AllTabs()) {
        bool shown = false;
        for (TImageBtn* v : visible) shown = shown || v == b;
        b->SetVisible(shown);
    }
}

void TFmMainTabPnl::ShowStripTabs() {
    ImBtnInput->SetCaption(LoadResStr(1980));
    // This replaces the stored layer name, so RefreshCustomTabs must run afterwards for that name
    // to show.
    ImBtnCustom->SetCaption(LoadResStr(1983));
    ShowOnly({ImBtnInput, ImBtnMix, ImBtnMatrix, ImBtnCustom, ImBtnCustom2});
    int left = kFirstLeft;
    for (TImageBtn* b : {ImBtnInput, ImBtnMix, ImBtnMatrix, ImBtnCustom, ImBtnCustom2, ImBtnCustom3, ImBtnCustom4}) {
        b->SetLeft(left);
        left += kStripPitch;
    }
    // The fifth tab starts at 8 + 4 * 97 = 396 and ends at 396 + 99 = 495, exactly the bar's
    // width.
    SetWidth(495);
    BringToFront();
    Show();
}

void TFmMainTabPnl::ShowStripTabsOld() {
    Hide();
    ImBtnInput->SetCaption(LoadResStr(1824));
    ImBtnCustom->SetCaption(LoadResStr(1972));
    ShowOnly({ImBtnInput, ImBtnMix, ImBtnMatrix, ImBtnCustom});
    int left = kFirstLeft;
    for (TImageBtn* b : {ImBtnInput, ImBtnMix, ImBtnMatrix, ImBtnCustom}) {
        b->SetLeft(left);
        left += kStripPitch;
    }
    // The fourth tab ends at 8 + 3 * 97 + 99 = 398, which leaves six pixels of bar to its right.
    SetWidth(404);
    BringToFront();
    Show();
}

void TFmMainTabPnl::PackTabs(std::span<TImageBtn* const> tabs) {
    int left = kFirstLeft;
    for (TImageBtn* b : tabs) {
        if (!b->Visible()) continue;
        b->SetLeft(left);
        // Two visible tabs 99 wide land at 8 and 107 and give a bar width of 206; with none
        // visible the width is just the margin of 8.
        left = b->Left() + b->Width();
    }
    SetWidth(left);
}

void TFmMainTabPnl::ShowGridTabs(TViewKind kind) {
    Hide();
    // Tabs keep the order of the view rows, so reordering those rows reorders the bar.
    std::vector<TImageBtn*> tabs;
    for (const TViewRow& page : ViewRows())
        if (page.kind == kind && !page.hidden && page.tabButton)
            if (TImageBtn* b = Tab(page.tabButton)) tabs.push_back(b);
    // Must precede PackTabs, which skips tabs that are not visible.
    ShowOnly(tabs);
    PackTabs(tabs);
    BringToFront();
    Show();
}

void TFmMainTabPnl::HideTabs() { Hide(); }

void TFmMainTabPnl::RefreshCustomTabs() {
    // Kind 3 alone reads the HV470 image; any other value takes the older family's, whose layout
    // differs.
    if (ModelKind == 3) {
        GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
        ImBtnCustom->SetEnabled(GetCustomLayerState() != 0);
        ImBtnCustom2->SetEnabled(GetCustomLayer2State() != 0);
        ImBtnCustom3->SetEnabled(false);
        ImBtnCustom4->SetEnabled(false);
        // The field's size bounds the scan, so a name that fills it completely needs no zero byte.
        ImBtnCustom->SetCaption(FieldText(cur->Console.CustomLayerName[0], sizeof cur->Console.CustomLayerName[0]));
        ImBtnCustom2->SetCaption(FieldText(cur->Console.CustomLayerName[1], sizeof cur->Console.CustomLayerName[1]));
        ImBtnCustom->Invalidate();
        ImBtnCustom2->Invalidate();
    } else {
        GST_CMN_CURRENT_DATA_FMT* cur = GetCurData();
        ImBtnCustom->SetEnabled(GetCustomLayerState() != 0);
        // The older family's layer name: the eight bytes after the layer's enable flag.
        ImBtnCustom->SetCaption(FieldText(reinterpret_cast<const char*>(cur->Console.CustomLayerName), 8));
        ImBtnCustom->Invalidate();
    }
}

// Without the multi-channel input view's right the whole bar is off.
void TFmMainTabPnl::UpdatePermit() { SetEnabled(CheckPermission(kOpMultiInput) != 0); }
