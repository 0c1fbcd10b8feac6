// The network adapter choice over an adapter list of the test's own: one
// row per configured address, the preselection by subnet with its fallback,
// an unreadable list, and a new search keeping the choice.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "BoxRecorder.h"
#include "Hvcommon.h"
#include "Nicselectwin.h"
#include "TestSupport.h"

namespace {

struct FakeAdapter {
    const char* name;
    std::vector<std::pair<const char*, const char*>> addresses;  // address, mask
};

// Lays the adapters out as the system call does: the records, then the
// further addresses, in the caller's block.
ULONG Fill(const std::vector<FakeAdapter>& list, IP_ADAPTER_INFO* info, ULONG* size) {
    size_t extra = 0;
    for (const auto& a : list) extra += a.addresses.size() - 1;
    const ULONG needed = static_cast<ULONG>(list.size() * sizeof(IP_ADAPTER_INFO) + extra * sizeof(IP_ADDR_STRING));
    if (!info || *size < needed) {
        *size = needed;
        return ERROR_BUFFER_OVERFLOW;
    }
    std::memset(info, 0, *size);
    auto* more = reinterpret_cast<IP_ADDR_STRING*>(info + list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        IP_ADAPTER_INFO& a = info[i];
        std::strcpy(a.AdapterName, list[i].name);
        a.Next = i + 1 < list.size() ? &info[i + 1] : nullptr;
        IP_ADDR_STRING* at = &a.IpAddressList;
        for (size_t k = 0; k < list[i].addresses.size(); ++k) {
            if (k > 0) {
                at->Next = more++;
                at = at->Next;
            }
            std::strcpy(at->IpAddress.String, list[i].addresses[k].first);
            std::strcpy(at->IpMask.String, list[i].addresses[k].second);
        }
    }
    return ERROR_SUCCESS;
}

class NicSelectWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = TFmNicSelectWin::AdapterQuery;
        TFmNicSelectWin::AdapterQuery = [this](IP_ADAPTER_INFO* info, ULONG* size) {
            return failWith ? failWith : Fill(adapters, info, size);
        };
        adapters = {
            {"eth0", {{"192.168.1.5", "255.255.255.0"}, {"10.0.0.5", "255.0.0.0"}}},
            {"eth1", {{"0.0.0.0", "0.0.0.0"}}},
            {"eth2", {{"172.16.0.2", "255.255.0.0"}, {"0.0.0.0", "0.0.0.0"}}},
            {"eth3", {{"192.168.1.9", "255.255.255.0"}}},
        };
    }
    void TearDown() override {
        window.reset();
        TFmNicSelectWin::AdapterQuery = saved_;
        hvtest::Pump(0);
    }
    void Open() { window = std::make_unique<TFmNicSelectWin>(nullptr); }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int r = 0; r < window->NicStringGrid->RowCount(); ++r) {
            std::string row;
            for (int c = 0; c < 3; ++c) row += (c ? "|" : "") + window->NicStringGrid->Cells(c, r).ToUtf8();
            rows.push_back(row);
        }
        return rows;
    }

    std::vector<FakeAdapter> adapters;
    ULONG failWith = 0;
    std::unique_ptr<TFmNicSelectWin> window;

private:
    TFmNicSelectWin::TAdapterQuery saved_;
};

TEST_F(NicSelectWinTest, ListsEachConfiguredAddressAndChoosesNothingAtFirst) {
    Open();
    EXPECT_EQ(window->Caption(), LoadResStr(3810));
    const std::string header =
        LoadResStr(3811).ToUtf8() + "|" + LoadResStr(3812).ToUtf8() + "|" + LoadResStr(3813).ToUtf8();
    EXPECT_EQ(Rows(), (std::vector<std::string>{header, "eth0|192.168.1.5|255.255.255.0", "eth0|10.0.0.5|255.0.0.0",
                                                "eth2|172.16.0.2|255.255.0.0", "eth3|192.168.1.9|255.255.255.0"}));
    EXPECT_EQ(window->GetSelIP(), UnicodeString("0"));
    EXPECT_FALSE(window->BtnOK->Enabled());
    EXPECT_EQ(window->NicStringGrid->Selection().Top, -1);
}

TEST_F(NicSelectWinTest, PreselectsTheFirstAddressInTheSubnet) {
    const struct {
        const char* wanted;
        const char* chosen;
        bool toldSo;
    } cases[] = {
        {"192.168.1.77", "192.168.1.5", false},  // another host of the subnet; the first adapter in it wins
        {"10.200.3.4", "10.0.0.5", false},
        {"172.16.9.9", "172.16.0.2", false},
        {"8.8.8.8", "192.168.1.5", true},  // no adapter in its subnet: said so, and the first row
    };
    for (const auto& c : cases) {
        Open();
        hvtest::BoxRecorder boxes;
        window->SetSelIP(c.wanted);
        EXPECT_EQ(window->GetSelIP(), UnicodeString(c.chosen)) << c.wanted;
        EXPECT_TRUE(window->BtnOK->Enabled()) << c.wanted;
        ASSERT_EQ(boxes.boxes.size(), c.toldSo ? 1u : 0u) << c.wanted;
        if (c.toldSo) {
            EXPECT_EQ(boxes.boxes[0].text, LoadResStr(7188).ToUtf8());
            EXPECT_EQ(boxes.boxes[0].type, mtInformation);
        }
    }
}

TEST_F(NicSelectWinTest, AListThatCannotBeReadLeavesNothingToChoose) {
    const struct {
        ULONG result;
        std::vector<FakeAdapter> list;
    } cases[] = {
        {ERROR_INVALID_PARAMETER, {}},
        {ERROR_NO_DATA, {}},
        {0, {{"eth0", {{"", ""}}}}},  // the first adapter without an address text
    };
    for (const auto& c : cases) {
        failWith = c.result;
        adapters = c.list;
        Open();
        EXPECT_EQ(window->NicStringGrid->RowCount(), 2);
        EXPECT_EQ(window->NicStringGrid->Cells(1, 1), UnicodeString());
        EXPECT_FALSE(window->BtnOK->Enabled());
        // The address the link used before finds no adapter, and the empty
        // row is no first adapter to fall back on; nor is it a pick.
        hvtest::BoxRecorder boxes;
        window->SetSelIP("192.168.1.5");
        EXPECT_FALSE(window->BtnOK->Enabled());
        EXPECT_EQ(window->GetSelIP(), UnicodeString("0"));
        EXPECT_TRUE(boxes.boxes.empty()) << "no first adapter to announce";
        window->NicStringGrid->SetRow(1);
        EXPECT_FALSE(window->BtnOK->Enabled());
        EXPECT_EQ(window->GetSelIP(), UnicodeString("0"));
    }
}

// A new search keeps the chosen address where the list now has it; when
// its subnet is gone, the address given by SetSelIP is tried next.
TEST_F(NicSelectWinTest, ANewSearchKeepsTheChoice) {
    Open();
    window->SetSelIP("10.0.0.1");
    ASSERT_EQ(window->GetSelIP(), UnicodeString("10.0.0.5"));
    adapters = {{"eth9", {{"10.0.0.5", "255.0.0.0"}}}, {"eth0", {{"192.168.1.5", "255.255.255.0"}}}};
    window->BtnSearch->Click();
    EXPECT_EQ(window->NicStringGrid->Row(), 1);
    EXPECT_EQ(window->GetSelIP(), UnicodeString("10.0.0.5"));

    window->SetSelIP("192.168.1.77");
    window->NicStringGrid->SetRow(1);  // the operator picks 10.0.0.5
    adapters = {{"eth3", {{"172.16.0.2", "255.255.0.0"}}}, {"eth0", {{"192.168.1.5", "255.255.255.0"}}}};
    hvtest::BoxRecorder boxes;
    window->BtnSearch->Click();
    EXPECT_EQ(window->GetSelIP(), UnicodeString("192.168.1.5"));
    EXPECT_TRUE(boxes.boxes.empty());
}

// A row picked by the operator is the choice at once; the caption row is not one.
TEST_F(NicSelectWinTest, APickedRowIsTheChoice) {
    Open();
    window->NicStringGrid->SetRow(3);
    EXPECT_TRUE(window->BtnOK->Enabled());
    EXPECT_EQ(window->GetSelIP(), UnicodeString("172.16.0.2"));
    window->NicStringGrid->SetRow(0);
    EXPECT_EQ(window->NicStringGrid->Row(), 3);
}

}  // namespace
