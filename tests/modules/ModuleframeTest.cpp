// The frame every strip module shares: the colour and active rules, the
// background with its rules, the traced paint, SimpleMode for the children,
// and the children made from layout rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Databar.h"
#include "ModuleFixture.h"
#include "Moduleframe.h"
#include "Windows.h"

namespace {

constexpr TColor kBlue = static_cast<TColor>(0x800000);
constexpr TColor kGreen = static_cast<TColor>(0x008000);

// A strip with one coloured caption, one indicator that keeps its colour and
// a 5-pixel rule at y 50.
class SampleStrip : public TStripModule {
public:
    explicit SampleStrip(TComponent* owner) : TStripModule(owner, 3, 47, 100, "SampleStrip::Paint") {
        caption = NewRowLabel(this, {4, 10, "HPF", 8, false}, Color());
        indicator = NewRowLabel(this, {4, 70, "1", 7, false}, clBlack);
    }
    void RefreshBack() override { DrawRule(FillBack(), 0, 50, 47, 50, 5); }
    TLabel* caption;
    TLabel* indicator;

protected:
    void ColorChildren(TColor c) override { caption->SetColor(c); }
};

class ModuleFrameTest : public hvtest::ModuleBoardTest {
protected:
    SampleStrip* Strip() { return Place(new SampleStrip(form), 10, 10); }
};

}  // namespace

TEST_F(ModuleFrameTest, TheStripShowsColorWhileInactiveAndActColorWhileActive) {
    SampleStrip* s = Strip();
    EXPECT_EQ(s->Color(), 0x343431);
    EXPECT_EQ(s->ActColor(), 0x343431);
    EXPECT_EQ(hvtest::PixelOf(s, 2, 2), 0x343431);

    s->SetActColor(kBlue);  // inactive: stored only
    EXPECT_EQ(s->caption->Color(), 0x343431);
    EXPECT_EQ(hvtest::PixelOf(s, 2, 2), 0x343431);

    s->SetActive(true);
    EXPECT_EQ(s->caption->Color(), kBlue);
    EXPECT_EQ(hvtest::PixelOf(s, 2, 2), kBlue);
    EXPECT_EQ(s->indicator->Color(), clBlack);  // indicators stay black

    s->SetColor(kGreen);  // active: nothing visible changes
    EXPECT_EQ(s->caption->Color(), kBlue);
    EXPECT_EQ(hvtest::PixelOf(s, 2, 2), kBlue);

    s->SetActive(false);  // now the stored colour shows
    EXPECT_EQ(s->caption->Color(), kGreen);
    EXPECT_EQ(hvtest::PixelOf(s, 2, 2), kGreen);
    // The board's picture follows the module's.
    EXPECT_EQ(hvtest::PixelOf(board, 12, 12), kGreen);
}

TEST_F(ModuleFrameTest, RulesAreBlackSolidLinesOfTheirPenWidth) {
    SampleStrip* s = Strip();
    for (int y : {48, 49, 50, 51, 52}) EXPECT_EQ(hvtest::PixelOf(s, 20, y), clBlack) << y;
    for (int y : {47, 53}) EXPECT_EQ(hvtest::PixelOf(s, 20, y), 0x343431) << y;
}

TEST_F(ModuleFrameTest, PaintIsTracedWithTheModulesName) {
    // On the form itself the strip is the top of its tree, which paints.
    auto* s = new SampleStrip(form);
    s->SetParent(form);
    std::vector<std::string> lines;
    TDebugOutputHook previous = SetDebugOutputHook([&](const char* l) { lines.emplace_back(l); });
    s->Repaint();
    hvtest::Grab(form);
    SetDebugOutputHook(previous);
    auto find = [&](const char* suffix) {
        for (const std::string& l : lines)
            if (l.size() > 20 && l.find(std::string("SampleStrip::Paint") + suffix) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(find(" start"));
    EXPECT_TRUE(find(" end"));
}

TEST_F(ModuleFrameTest, ChildrenAskTheModuleForTheLayout) {
    SampleStrip* s = Strip();
    auto* bar = new TDataBarEx(s);
    bar->SetParent(s);
    EXPECT_EQ(bar->IsSimpleMode(), 3);
    s->SimpleMode = 1;
    EXPECT_EQ(bar->IsSimpleMode(), 1);
}

TEST_F(ModuleFrameTest, SwitchRowsGiveTheirPlaceCaptionColourAndHandler) {
    const struct {
        int type;
        TEnumImage code;
    } codes[] = {{1, csSGreen}, {2, csSRed}, {3, csSOrange}, {4, csSBlue}, {0, csSOrange}, {9, csSOrange}};
    for (const auto& c : codes) EXPECT_EQ(SwitchCodeOfType(c.type), c.code) << c.type;

    SampleStrip* s = Strip();
    TSwitchBtnSmall* sw = NewModuleSwitch(s);
    EXPECT_FALSE(sw->BtnEnabled());  // a new switch takes clicks only once armed
    int clicks = 0;
    ApplySwitchRow(sw, {{25, 2, 19, 13}, 2, "PH"}, [&](TObject*, bool) { ++clicks; });
    EXPECT_EQ(sw->BoundsRect(), Bounds(25, 2, 19, 13));
    EXPECT_EQ(sw->GetCaption(), "PH");
    EXPECT_EQ(sw->Font()->Size(), 6);
    EXPECT_EQ(sw->BtnCode(), csSRed);
    EXPECT_TRUE(sw->BtnEnabled());
    hvtest::MouseClick(sw, 9, 6);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ModuleFrameTest, RowTextsEndAtTheirFirstNulOrTheirField) {
    const char full[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    const char shortText[8] = "+48";
    EXPECT_EQ(RowText(full), "ABCDEFGH");
    EXPECT_EQ(RowText(shortText), "+48");
    SampleStrip* s = Strip();
    EXPECT_EQ(s->caption->Caption(), "HPF");
    EXPECT_EQ(s->caption->Font()->Size(), 8);
    EXPECT_EQ(s->caption->Font()->Color(), clSilver);
    EXPECT_EQ(s->caption->Font()->Charset(), ANSI_CHARSET);
    EXPECT_EQ(s->caption->Left(), 4);
    EXPECT_EQ(s->caption->Top(), 10);
}
