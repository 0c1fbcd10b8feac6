// Every page of the three settings windows as it looks with fixture data,
// saved under build/ to be looked at. The checks are of what a picture shows
// at once: the page shown is the page chosen, white pages, the side panel,
// every text of every page shown whole, and a box grown to its items still
// in its column.
#include "SettingsFixture.h"

#include <QImage>
#include <QPainter>

#include "GuiInput.h"
#include "TextFit.h"
#include "Utilitywin.h"
#include "Utilitywinhv180.h"
#include "Utilitywinhv470.h"

using namespace settingstest;

namespace {

// Shots side by side on one sheet.
QImage Sheet(const std::vector<QImage>& shots) {
    int w = 0, h = 0;
    for (const QImage& s : shots) {
        w += s.width() + 10;
        h = std::max(h, s.height());
    }
    QImage sheet(w, h, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int x = 0;
    for (const QImage& s : shots) {
        p.drawImage(x, 0, s);
        x += s.width() + 10;
    }
    return sheet;
}

// Shows each page in turn through its button and saves it, at the top and,
// for a long page, scrolled `down` pixels as well.
// Every text of every page must be shown whole (TextFit.h): each page is
// painted as it is shot, and the window walked at the end.
void ShootPages(TFmUtilityWinBase* window, const std::vector<TSpeedButton*>& buttons,
                const std::vector<TScrollBox*>& boxes, const std::vector<int>& down, const std::string& stem) {
    hvtest::TTextFitCheck fit(stem);
    for (size_t i = 0; i < buttons.size(); ++i) {
        hvtest::MouseClick(buttons[i], 20, 12);
        hvtest::Pump();
        EXPECT_EQ(window->CtlPage->ActivePageIndex(), static_cast<int>(i));
        EXPECT_TRUE(buttons[i]->Down());
        std::vector<QImage> shots{hvtest::Grab(window)};
        if (down[i] > 0) {
            boxes[i]->VertScrollBar()->SetPosition(down[i]);
            hvtest::Pump();
            shots.push_back(hvtest::Grab(window));
            boxes[i]->VertScrollBar()->SetPosition(0);
        }
        const QImage& top = shots.front();
        // The page is white under its title; the side panel is not.
        EXPECT_EQ(QColor(top.pixel(window->CtlPage->Left() + 500, window->CtlPage->Top() + 8)), QColor(Qt::white));
        EXPECT_EQ(QColor(top.pixel(3, 400)), QColor(0xE6, 0xEA, 0xEF));
        ASSERT_TRUE(Sheet(shots).save(hvtest::BuildFilePath((stem + "-" + std::to_string(i + 1) + ".png").c_str())));
    }
    fit.Walk(window);
    EXPECT_TRUE(fit.Faults().empty()) << fit.Report();
}

// A row's box grown to its items (wider than the others) ends where the
// other boxes of its column end.
void ExpectInColumnOf(const TComboBox* grown, const TComboBox* column) {
    EXPECT_GT(grown->Width(), column->Width()) << grown->Name.ToUtf8();
    EXPECT_EQ(grown->Left() + grown->Width(), column->Left() + column->Width()) << grown->Name.ToUtf8();
}

}  // namespace

TEST(SettingsGallery, Hv470) {
    InitCmbItemCache();
    hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
    auto& cur = hvtest::Cur470();
    GetSysDataHv470()->SlotCard = 1;
    std::memcpy(cur.Console.CustomLayerName[0], "STAGE", 6);
    for (int f = 0; f < 16; ++f) cur.CustomLayerCh[0][f] = f < 8 ? f : 255;
    std::memcpy(cur.PatchUnit.UnitInfo[0].Name, "RB330-FOH", 10);
    cur.PatchUnit.UnitKey[0][0].Code[0] = 3;
    cur.PatchUnit.UnitKey[0][0].Code[1] = 2;
    std::memcpy(cur.PatchUnit.UnitKey[0][0].Label, "PJ ON", 6);
    for (int s = 0; s < 16; ++s) cur.PatchUnit.AutoMixerCh[s] = s < 4 ? s : 255;
    cur.PatchUnit.ConInput[0].Function = 1;
    cur.PatchUnit.ConInput[0].Setting = 67;
    Host host;
    auto w = MakeWindow<TFmUtilityWinHv470>(host);
    w->SetInitActiveSheet();
    w->LoadData();
    hvtest::ShowActive(w.get());
    EXPECT_EQ(w->ClientWidth(), 932);
    EXPECT_EQ(w->ClientHeight(), 652);
    ExpectInColumnOf(w->SysManualItemSelCtlCmb, w->SysLevelItemPeakCtlCmb);
    ShootPages(w.get(),
               {w->CtlSpBtnSys, w->CtlSpBtnKey, w->CtlSpBtnPanel, w->CtlSpBtnAudio, w->CtlSpBtnUser, w->CtlSpBtnApp,
                w->CtlSpBtnAuth},
               {w->ScrollBoxSys, w->ScrollBoxKey, w->ScrollBoxCustom, w->ScrollBoxAudio, w->ScrollBoxConnection,
                w->ScrollBoxApp, w->ScrollBoxAuth},
               {0, 560, 560, 1700, 0, 0, 0}, "settings-hv470");
}

TEST(SettingsGallery, Hv680) {
    InitCmbItemCache();
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    GetSysData()->SlotCard[0] = 3;
    GetSysData()->SlotCard[1] = 1;
    hvtest::CurOld().Console.SlotFunc[0][0] = 3;
    std::memcpy(hvtest::CurOld().Console.CustomLayerName, "CUSTOM", 7);
    for (int i = 0; i < 32; ++i) hvtest::CurOld().CustomLayerCh[i] = i < 4 ? i : 255;
    Host host;
    auto w = MakeWindow<TFmUtilityWin>(host);
    w->SetInitActiveSheet();
    w->LoadData();
    hvtest::ShowActive(w.get());
    EXPECT_EQ(w->ClientWidth(), 932);
    ExpectInColumnOf(w->SysManualItemSelCtlCmb, w->SysLevelItemPeakCtlCmb);
    ExpectInColumnOf(w->SysRemoteItemIn8CtlCmb, w->SysLevelItemPeakCtlCmb);
    ShootPages(w.get(), {w->CtlSpBtnSys, w->CtlSpBtnIO, w->CtlSpBtnAudio, w->CtlSpBtnApp},
               {w->ScrollBoxSys, w->ScrollBoxIO, w->ScrollBoxAudio, w->ScrollBoxApp}, {1750, 0, 300, 0},
               "settings-hv680");
}

TEST(SettingsGallery, Hv180) {
    InitCmbItemCache();
    hvtest::MakeOldImage(MODEL_KIND_HV180, CONNECT_MODE_OFFLINE);
    GetSysData()->SlotCard[0] = 3;
    Host host;
    auto w = MakeWindow<TFmUtilityWinHv180>(host);
    w->SetInitActiveSheet();
    w->LoadData();
    hvtest::ShowActive(w.get());
    EXPECT_EQ(w->ClientWidth(), 930);
    ShootPages(w.get(), {w->CtlSpBtnSys, w->CtlSpBtnIO, w->CtlSpBtnAudio, w->CtlSpBtnApp},
               {w->ScrollBoxSys, w->ScrollBoxIO, w->ScrollBoxAudio, w->ScrollBoxApp}, {0, 0, 0, 0}, "settings-hv180");
}
