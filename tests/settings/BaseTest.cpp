// The settings window base: the value cache, the routines that show a
// stored byte or name and read it back, and the value lists of the older
// family.
#include "SettingsFixture.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "GuiInput.h"
#include "Hvcommon.h"
#include "Utilitywin.h"

using namespace settingstest;

namespace {

// Appends value items to a box as the settings windows do: one list, taken
// at once.
void AddValues(TComboBox* box, std::initializer_list<std::pair<const char*, DWORD>> rows) {
    // The rows are collected first and handed over in one AddStrings call. Each line carries the
    // cache's object for its value, so a box filled here shares its objects with every other box
    // that offers the same value.
    TStringList lines;
    for (const auto& [text, value] : rows) AddCmbValueLine(lines, text, value);
    box->Items()->AddStrings(lines);
}

// Gives each test a settings window and one empty drop-down list on it, with the value cache
// emptied beforehand. Most tests call the static routines on this box; the later ones fill it
// through the window's own methods.
class BaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Initialising keeps whatever the cache already holds, so the clear after it is what gives
        // a test an empty start.
        InitCmbItemCache();
        ClearCmbItemCache();
        hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
        window = MakeWindow<TFmUtilityWin>(host);
        // The window owns the box, so releasing the window deletes it too. A test must not delete
        // the box or use it after the window is gone.
        box = new TComboBox(window.get());
        box->SetParent(window->ScrollBoxSys);
        box->SetStyle(csDropDownList);
    }
    void TearDown() override { window.reset(); }
    // Declared before the window, so that it is destroyed after it; the window is constructed with
    // a reference to this host.
    Host host;
    std::unique_ptr<TFmUtilityWin> window;
    TComboBox* box = nullptr;
};

}  // namespace

TEST(CmbItemCache, OneObjectPerValueSharedByEveryBoxUntilClearedWithItsObjects) {
    InitCmbItemCache();
    InitCmbItemCache();  // a second call keeps what is there
    ClearCmbItemCache();
    EXPECT_EQ(CmbItemCacheCount(), 0u);
    TForm form(nullptr);
    auto* a = new TComboBox(&form);
    auto* b = new TComboBox(&form);
    a->SetParent(&form);
    b->SetParent(&form);
    // The texts differ and the value is the same, which shows that the cache is keyed by the value
    // alone.
    AddValues(a, {{"one", 1}});
    AddValues(b, {{"uno", 1}});
    EXPECT_EQ(CmbItemOf(a, 0), CmbItemOf(b, 0));
    EXPECT_EQ(CmbItemOf(a, 0), GetCmbItem(1));
    // Selecting a value no item carries selects nothing and still enters it.
    EXPECT_FALSE(SelectCmbValue(a, 7));
    EXPECT_EQ(a->ItemIndex(), -1);
    // The two entries are 1, shared by both boxes, and 7, which the failed selection entered
    // although no row was added for it.
    EXPECT_EQ(CmbItemCacheCount(), 2u);
    // Clearing a box frees nothing; the cache still answers with the object.
    TCmbItem* one = GetCmbItem(1);
    a->Items()->Clear();
    EXPECT_EQ(GetCmbItem(1), one);
    EXPECT_EQ(one->Value, 1u);
    ClearCmbItemCache();
    EXPECT_EQ(CmbItemCacheCount(), 0u);
    b->Items()->Clear();  // the box held a deleted object; it never reads it
}

TEST(CmbItemCache, TheLabelEditorsKindListCarriesItsFourValues) {
    TForm form(nullptr);
    auto* kind = new TComboBox(&form);
    kind->SetParent(&form);
    // Three design rows in other spelling stand in the box first, so a fill that appended to them
    // or kept them would show in the four texts below.
    kind->Items()->SetText("INPUT\nBUS\nLR");
    SetChKindCmb(kind);
    EXPECT_EQ(Texts(kind), (std::vector<std::string>{"Input", "Bus", "Main L\u30FBR", "Matrix"}));
    EXPECT_EQ(kind->ItemIndex(), 0);
    EXPECT_EQ(GetCmbValueOf(kind), 0);
    // Here the position and the value agree, 0 to 3, so the selected index can be compared
    // directly with a stored kind.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CmbItemOf(kind, i)->Value, static_cast<DWORD>(i));
    // After a settings window goes, a new fill makes new objects with the same values.
    ClearCmbItemCache();
    // The rows still point at the objects just deleted. The refill has to replace them without
    // looking at their old values.
    SetChKindCmb(kind);
    EXPECT_EQ(CmbItemOf(kind, 3)->Value, 3u);
}

// The cache is shared by all windows, and the destructor of a settings window empties it whole.
// Boxes elsewhere that were filled from it have to be refilled before their values are read again.
TEST(CmbItemCache, DestroyingASettingsWindowEmptiesIt) {
    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    Host host;
    auto window = MakeWindow<TFmUtilityWin>(host);
    window->LoadData();
    EXPECT_GT(CmbItemCacheCount(), 60u);
    window.reset();
    EXPECT_EQ(CmbItemCacheCount(), 0u);
}

// Both setters cap at count minus one. With value 7 and count 5, the first gives 4, and the second
// takes 7 - 1 = 6 and also gives 4. A value of 0 stays at index 0 in the second, instead of
// wrapping round below zero.
TEST_F(BaseTest, IndexesOfDesignListsAreHeldToTheListsEnd) {
    // Eight rows are more than the count of 5 used in some cases, so the cap is seen to come from
    // the argument and not from the box.
    box->Items()->SetText("a\nb\nc\nd\ne\nf\ng\nh");
    struct Case {
        unsigned value, count;
        int fromZero, fromOne;
    };
    for (const Case& c : {Case{7, 5, 4, 4}, Case{4, 5, 4, 3}, Case{0, 5, 0, 0}, Case{1, 8, 1, 0}, Case{9, 8, 7, 7}}) {
        TFmUtilityWinBase::SetCmbIndex(box, c.value, c.count);
        EXPECT_EQ(box->ItemIndex(), c.fromZero) << c.value << "/" << c.count;
        TFmUtilityWinBase::SetCmbIndexFromOne(box, c.value, c.count);
        EXPECT_EQ(box->ItemIndex(), c.fromOne) << c.value << "/" << c.count;
    }
}

TEST_F(BaseTest, ReadBackWritesOnlyAChangedByteAndSkipsDisabledOrEmptyBoxes) {
    box->Items()->SetText("a\nb\nc");
    BYTE stored = 3;
    box->SetItemIndex(2);
    EXPECT_EQ(TFmUtilityWinBase::GetCmbValue(box, &stored), 1);  // no value objects: the index
    EXPECT_EQ(stored, 2);
    // The byte already equals the selection after the first call, so the result is 0: the return
    // value reports a change, not a successful read.
    EXPECT_EQ(TFmUtilityWinBase::GetCmbValue(box, &stored), 0);
    box->SetEnabled(false);
    // Reading index 0 would store 0. The byte stays 2 because the box is disabled, and the value
    // query answers 255 for the same reason.
    box->SetItemIndex(0);
    EXPECT_EQ(TFmUtilityWinBase::GetCmbValue(box, &stored), 0);
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(TFmUtilityWinBase::GetCmbItemValue(box), 255);
    box->SetEnabled(true);
    box->SetItemIndex(-1);
    EXPECT_EQ(TFmUtilityWinBase::GetCmbValue(box, &stored), 0);
    EXPECT_EQ(TFmUtilityWinBase::GetCmbItemValue(box), 255);
    box->SetItemIndex(0);
    // Index 0 stands for 1 here, which equals the stored byte, so nothing is written; index 1 then
    // stands for 2 and is.
    stored = 1;
    EXPECT_EQ(TFmUtilityWinBase::GetCmbIndexFromOne(box, &stored), 0);
    box->SetItemIndex(1);
    EXPECT_EQ(TFmUtilityWinBase::GetCmbIndexFromOne(box, &stored), 1);
    EXPECT_EQ(stored, 2);

    // A value list reads back the low byte of the item's value.
    box->Items()->Clear();
    // 0x1FF does not fit a byte. Its low part 0xFF is stored, even though 255 is also the answer
    // GetCmbItemValue gives when there is nothing to read.
    AddValues(box, {{"x", 0x1FF}});
    box->SetItemIndex(0);
    stored = 0;
    EXPECT_EQ(TFmUtilityWinBase::GetCmbValue(box, &stored), 1);
    EXPECT_EQ(stored, 0xFF);

    auto* check = new TCheckBox(window.get());
    check->SetParent(window->ScrollBoxSys);
    check->SetChecked(true);
    stored = 5;  // anything but 0 and 1 is rewritten
    EXPECT_EQ(TFmUtilityWinBase::GetChkState(check, &stored), 1);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(TFmUtilityWinBase::GetChkState(check, &stored), 0);
    // Unchecking would turn the stored 1 into 0; the disabled state keeps it.
    check->SetEnabled(false);
    check->SetChecked(false);
    EXPECT_EQ(TFmUtilityWinBase::GetChkState(check, &stored), 0);
    EXPECT_EQ(stored, 1);
}

TEST_F(BaseTest, NamesAreReadBackWithinTheirFieldWithoutSplittingACharacter) {
    auto* edit = new TEdit(window.get());
    edit->SetParent(window->ScrollBoxSys);
    // Ten bytes for a field of eight: the last two are guards that show a write past the end.
    char field[10];
    std::memset(field, '#', sizeof field);
    // Sets bytes 0 to 3 and leaves the fill character from byte 4 on, so a rewrite of the whole
    // field would be noticed there.
    std::memcpy(field, "ABC\0", 4);
    TFmUtilityWinBase::SetEditName(edit, field, 8);
    EXPECT_EQ(edit->Text(), "ABC");
    EXPECT_EQ(TFmUtilityWinBase::GetEditName(edit, field, 8), 0);
    EXPECT_EQ(field[4], '#') << "an unchanged name writes nothing";
    edit->SetText("ABCDEFGH");  // as long as the field: no terminator
    EXPECT_EQ(TFmUtilityWinBase::GetEditName(edit, field, 8), 1);
    EXPECT_EQ(std::string(field, 8), "ABCDEFGH");
    EXPECT_EQ(field[8], '#') << "nothing past the field";
    // The field has no zero inside its eight bytes and a guard character follows. The shown name
    // must therefore end by the length passed, not by a terminator.
    TFmUtilityWinBase::SetEditName(edit, field, 8);
    EXPECT_EQ(edit->Text(), "ABCDEFGH");
    edit->SetText(u"ABCDEFGあ");  // the last character takes two bytes: it does not fit
    EXPECT_EQ(TFmUtilityWinBase::GetEditName(edit, field, 8), 1);
    // Seven letters take bytes 0 to 6. The two-byte character would need bytes 7 and 8, so it is
    // dropped whole and byte 7 becomes zero.
    EXPECT_EQ(std::string(field, 8), std::string("ABCDEFG\0", 8));
    edit->SetText("AB");
    EXPECT_EQ(TFmUtilityWinBase::GetEditName(edit, field, 8), 1);
    EXPECT_EQ(std::string(field, 3), std::string("AB\0", 3));
}

TEST_F(BaseTest, RemovalTakesTheFirstItemOfTheValueOnlyAndLeavesADisabledBoxAlone) {
    // Value 4 appears twice, at both ends. Removing it once leaves the later row, so a caller that
    // wants every such row gone has to repeat the call.
    AddValues(box, {{"a", 4}, {"b", 3}, {"c", 4}});
    TFmUtilityWinBase::RemoveCmbItemByValue(box, 4);
    EXPECT_EQ(Texts(box), (std::vector<std::string>{"b", "c"}));
    box->SetEnabled(false);
    TFmUtilityWinBase::RemoveCmbItemByValue(box, 3);
    EXPECT_EQ(Texts(box), (std::vector<std::string>{"b", "c"}));
    // A design list matches by position.
    box->SetEnabled(true);
    // Rows set as plain text carry no value objects, so the number 1 means the second row.
    box->Items()->SetText("x\ny\nz");
    TFmUtilityWinBase::RemoveCmbItemByValue(box, 1);
    EXPECT_EQ(Texts(box), (std::vector<std::string>{"x", "z"}));
}

TEST_F(BaseTest, SlotCardNames) {
    auto* text = new TStaticText(window.get());
    text->SetParent(window->ScrollBoxSys);
    // Cards 0 and 2 give the same text, the one for no card.
    const std::pair<int, const char*> cases[] = {
        {1, "8chライン入力カード"}, {3, "16ch DANTE入出力カード(ZQ-OC101)"}, {0, " カード無し "}, {2, " カード無し "}};
    for (const auto& [card, name] : cases) {
        TFmUtilityWinBase::SetSlotCardName(text, card);
        EXPECT_EQ(text->Caption().ToUtf8(), name) << card;
    }
}

// The fixed lists: rows, and what a stored value selects after the caps.
TEST_F(BaseTest, FixedListsSelectTheStoredValueAfterTheirCaps) {
    TFmUtilityWinBase& w = *window;
    struct Case {
        int model;
        std::function<void(unsigned)> fill;
        unsigned value;
        const char* selected;  // "" for none
        size_t rows;
    };
    // The card is copied into the returned function because the parameter is gone when a case
    // runs; the window and the box outlive the table and are referred to.
    const auto slotIn = [&](int card) { return [&, card](unsigned v) { w.SetSlotInputFuncCmb(box, card, v); }; };
    const Case cases[] = {
        {1, [&](unsigned v) { w.SetDnotchSenseCmb(box, v); }, 0, "HIGH", 3},
        {1, [&](unsigned v) { w.SetDnotchSenseCmb(box, v); }, 2, "LOW", 3},
        {1, [&](unsigned v) { w.SetDnotchRespCmb(box, v); }, 2, "", 2},
        {1, [&](unsigned v) { w.SetPairModeCmb(box, v); }, 1, "FADER LINK", 2},
        {1, slotIn(1), 3, "INPUT 25-32/EXTIN", 1},
        {1, slotIn(3), 9, "INPUT 25-32", 5},
        {2, slotIn(3), 7, "REMOTE INPUT", 3},
        {2, [&](unsigned v) { w.SetVcaChannelCmb(box, v); }, 10, "", 21},
        {2, [&](unsigned v) { w.SetVcaChannelCmb(box, v); }, 30, "REV/SUB OUT 2", 21},
        {2, [&](unsigned v) { w.SetVcaChannelCmb(box, v); }, 17, "MAIN 1", 21},
        {1, [&](unsigned v) { w.SetVcaChannelCmb(box, v); }, 48, "", 64},
        {1, [&](unsigned v) { w.SetVcaChannelCmb(box, v); }, 200, "MATRIX 16", 64},
        {1, [&](unsigned v) { w.SetVcaChannelCmb(box, v); }, 33, "BUS 1", 64},
        {1, [&](unsigned v) { w.SetVcaChannelCmb(box, v); }, 47, "MAIN L\u30FBR", 64},
    };
    for (const Case& c : cases) {
        // The model has to be set before the fill, since it decides the rows: the VCA list has 21
        // in model 2 and 64 in model 1.
        w.SetModelKind(c.model);
        for (int twice = 0; twice < 2; ++twice) c.fill(c.value);  // a second fill leaves one list
        EXPECT_EQ(static_cast<size_t>(box->Items()->Count()), c.rows) << c.selected;
        // A cap and a gap behave differently. In model 1 the VCA value 200 is brought down to the
        // last row, MATRIX 16, while 48 is within the cap but has no row, so nothing is selected.
        EXPECT_EQ(Shown(box), c.selected) << c.value;
        EXPECT_TRUE(box->Enabled());
    }
    w.SetModelKind(1);
    // A slot without a list: empty, nothing selected, disabled; a later
    // list enables the box again.
    for (auto [card, input] : {std::pair{0, true}, {2, true}, {1, false}}) {
        if (input) w.SetSlotInputFuncCmb(box, card, 0);
        else w.SetSlotOutputFuncCmb(box, card, 0);
        EXPECT_EQ(box->Items()->Count(), 0);
        EXPECT_EQ(box->ItemIndex(), -1);
        EXPECT_FALSE(box->Enabled()) << card;
    }
    w.SetModelKind(2);
    w.SetSlotInputFuncCmb(box, 1, 0);
    EXPECT_FALSE(box->Enabled()) << "the HV180 offers no input with a line card";
    w.SetSlotOutputFuncCmb(box, 3, 1);
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(Shown(box), "INPUT THRU OUT");
}

TEST_F(BaseTest, SourceListsOfferTheirRowsAndSelectOffForAValueTheyLack) {
    TFmUtilityWinBase& w = *window;
    w.SetCustomFaderCmb(box, 255);
    // One OFF row, 32 inputs, 14 buses, 16 matrices and the two rows ANN and AIR make 65.
    EXPECT_EQ(box->Items()->Count(), 65);
    EXPECT_EQ(Shown(box), "OFF");
    const std::pair<int, const char*> custom[] = {{0, "INPUT 1"},   {31, "INPUT 32"},  {32, "BUS 1"}, {45, "BUS 14"},
                                                  {48, "MATRIX 1"}, {63, "MATRIX 16"}, {65, "ANN"},   {66, "AIR"},
                                                  {46, "OFF"},      {47, "OFF"},       {64, "OFF"},   {67, "OFF"},
                                                  {254, "OFF"}};
    // The values 46, 47, 64, 67 and 254 have no row. They fall back to OFF, where the lists of the
    // test before this one select nothing.
    for (const auto& [value, text] : custom) {
        w.SetCustomFaderCmb(box, value);
        EXPECT_EQ(Shown(box), text) << value;
    }
    // Taken after the loop because selecting a value without a row enters it in the cache as well;
    // from here on a refill finds every object it needs.
    const size_t cached = CmbItemCacheCount();
    w.SetCustomFaderCmb(box, 12);
    EXPECT_EQ(CmbItemCacheCount(), cached) << "a refill makes no objects";
    w.SetDelayAssignCmb(box, 255);
    // OFF, 32 inputs and 16 matrices make 49. The buses are left out, so 32, which was BUS 1 in
    // the fader list, selects OFF here.
    EXPECT_EQ(box->Items()->Count(), 49);
    const std::pair<int, const char*> delay[] = {{0, "INPUT 1"}, {31, "INPUT 32"}, {48, "MATRIX 1"}, {63, "MATRIX 16"},
                                                 {32, "OFF"},    {47, "OFF"},      {64, "OFF"}};
    for (const auto& [value, text] : delay) {
        w.SetDelayAssignCmb(box, value);
        EXPECT_EQ(Shown(box), text) << value;
    }
}
