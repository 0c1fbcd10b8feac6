// The rows of the views: every view id has a row, a model kind names a
// view and a kind once, the patch and send screens number their pages, and
// the freeing frees the views of its family's rows, the borrowers giving
// back before their lenders go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Appcfg.h"
#include "Forms.h"
#include "HostingMain.h"
#include "MainWindowFixture.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mixerdata.h"
#include "ScreenMain.h"

using namespace maintest;

namespace {

TEST(ViewRows, AViewFieldWithoutARowIsFound) {
    // Every id's view set, then each row empties its own: an id that no row
    // names keeps its value.
    TConsoleViews views;
    IHvView* const set = reinterpret_cast<IHvView*>(std::uintptr_t{0xA5A5A5A5});
    for (int id = 1; id <= kViewIds; ++id) views[static_cast<TViewId>(id)] = set;
    for (const TViewRow& row : ViewRows()) views.Of(row) = nullptr;
    for (int id = 1; id <= kViewIds; ++id)
        EXPECT_EQ(views[static_cast<TViewId>(id)], nullptr)
            << "the view id " << id << " of TViewId has no row in Mainviews.cpp";
}

TEST(ViewRows, EachModelKindNamesAFieldAndAKindOnce) {
    // Twice would lock, paint or free one view twice; a kind twice (but the
    // patch and send screens, one shown at a time) would leave the second
    // view out of what looks a view up by its kind.
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180, MODEL_KIND_HV470}) {
        TConsoleViews views;
        std::vector<IHvView**> fields;
        std::set<TViewKind> kinds;
        for (const TViewRow& row : ViewRows()) {
            if (!(row.models & ViewModelsOf(kind))) continue;
            EXPECT_EQ(std::find(fields.begin(), fields.end(), &views.Of(row)), fields.end())
                << "model " << int(kind) << ": " << row.name << " twice";
            fields.push_back(&views.Of(row));
            const bool screen = row.kind == TViewKind::Patch || row.kind == TViewKind::Send;
            EXPECT_TRUE(screen || kinds.insert(row.kind).second)
                << "model " << int(kind) << ": kind of " << row.name << " twice";
            if (row.multi != TViewId::Unnamed) {
                // The multi view a single view follows is a view of the same model.
                bool found = false;
                for (const TViewRow& m : ViewRows())
                    found = found || (m.id == row.multi && (m.models & ViewModelsOf(kind)) && IsStripKind(m.kind));
                EXPECT_TRUE(found) << "model " << int(kind) << ": " << row.name
                                   << " follows no strip view of its model";
            }
        }
        EXPECT_FALSE(fields.empty()) << "model " << int(kind);
    }
}

TEST(ViewRows, EachGridScreenNumbersItsPagesFromZeroInRowOrder) {
    // A page's tab picks it on its screen and orders its tab and View item
    // there: the pages of the patch and of the send screen have the tabs
    // 0, 1, ... in the rows' order; every other view has no page's columns.
    for (TViewKind kind : {TViewKind::Patch, TViewKind::Send}) {
        std::vector<int> tabs, expected;
        for (const TViewRow& row : ViewRows())
            if (row.kind == kind) tabs.push_back(row.tab), expected.push_back(int(expected.size()));
        EXPECT_FALSE(tabs.empty());
        EXPECT_EQ(tabs, expected) << "the tabs of the " << (kind == TViewKind::Patch ? "patch" : "send") << " screen";
    }
    for (const TViewRow& row : ViewRows()) {
        if (IsGridKind(row.kind)) continue;
        EXPECT_EQ(row.tab, -1) << row.name;
        EXPECT_FALSE(row.tabButton || row.menuItem || row.make || row.bind) << row.name;
    }
}

// A view that records its end.
class EndingView : public RecordingView {
public:
    EndingView(TComponent* owner, std::string name, Calls* calls)
        : RecordingView(owner, name, calls), name_(name), calls_(calls) {}
    ~EndingView() override { calls_->push_back(name_ + ".~"); }

private:
    std::string name_;
    Calls* calls_;
};

class ViewFreeing : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        main = NewHostingMain(&calls);
        TScreenMain(*main).FreeAllViews();
    }
    Calls calls;
};

TEST_F(ViewFreeing, EachFamilyFreesTheViewsOfItsRowsAndNoOthers) {
    // A view in every field, then the HV470 set freed, then the older one.
    for (const TViewRow& row : ViewRows())
        if (!ViewsOf(*main).Of(row)) ViewsOf(*main).Of(row) = new EndingView(&FormOf(*main), row.name, &calls);
    const auto ended = [&] {
        std::set<std::string> names;
        for (const std::string& c : calls)
            if (c.size() > 2 && c.compare(c.size() - 2, 2, ".~") == 0) names.insert(c.substr(0, c.size() - 2));
        calls.clear();
        return names;
    };
    const auto family = [&](unsigned char models) {
        std::set<std::string> names;
        for (const TViewRow& row : ViewRows())
            if (row.models & models) names.insert(row.name);
        return names;
    };

    TScreenMain(*main).FreeHv470Views();
    EXPECT_EQ(ended(), family(kViewsHv470));
    for (const TViewRow& row : ViewRows())
        EXPECT_EQ(ViewsOf(*main).Of(row) == nullptr, (row.models & kViewsHv470) != 0) << row.name;

    TScreenMain(*main).FreeViews();
    EXPECT_EQ(ended(), family(kViewsOlder));
    for (const TViewRow& row : ViewRows()) EXPECT_EQ(ViewsOf(*main).Of(row), nullptr) << row.name;
}

}  // namespace
