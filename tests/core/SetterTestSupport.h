// The fixture of the setter tests: a fresh HV470 image with the default
// channel layout, offline, and a recording link that keeps every entry.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Appcfg.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Mixerdata.h"
#include "Paintmsg.h"
#include "Paramid.h"
#include "RecordingLink.h"
#include "Setcatalog.h"
#include "Setdata.h"
#include "SetterImage.h"

namespace settertest {

using hvtest::Cur470;
using hvtest::CurOld;
using hvtest::Dsp470;
using hvtest::Dsp470OfCh;
using hvtest::ParamEntry;

// DSP channels of the default layout.
constexpr int kIn1 = 0, kIn2 = 1, kIn3 = 2;
constexpr int kBus1 = 55;
constexpr int kTbOsc = 54;
constexpr int kMtx1 = 71, kMtx2 = 72, kMtx3 = 73, kMtx5 = 75, kMtx9 = 79;
// Console channels.
constexpr int kChMtx1 = 67;

class SetterTest : public ::testing::Test {
protected:
    void SetUp() override { hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE); }
    void TearDown() override {
        SetPaintMsgThread(0);
        FreeGlobalData();
    }
    static void Online() { GetAppData()->ConnectMode = CONNECT_MODE_ONLINE; }
    static void Older(BYTE kind = MODEL_KIND_HV680) { hvtest::MakeOldImage(kind, CONNECT_MODE_OFFLINE); }

    // The request bits of a console channel's slot (taken: cleared).
    static DWORD Paint(int slot) { return TakePaintMask(slot); }
    static DWORD PaintOfDsp(int dsp) { return TakePaintMask(FindChOfDspCh(dsp)); }
    static DWORD PaintSystem() {
        return TakePaintMask(GetAppData()->ModelKind == MODEL_KIND_HV470 ? PAINT_SLOT_SYS_HV470 : PAINT_SLOT_SYS_OLD);
    }
    static void ClearPaint() {
        for (int s = 0; s < PAINT_SLOTS_HV470; ++s) TakePaintMask(s);
    }

    // A copy of the whole image, to show that a refused call changed nothing.
    static std::vector<BYTE> Snapshot() {
        const BYTE* p = reinterpret_cast<const BYTE*>(GetAppData2());
        return std::vector<BYTE>(p, p + sizeof(MIXER_DATA_AREA));
    }
    static bool Unchanged(const std::vector<BYTE>& before) {
        return std::memcmp(before.data(), GetAppData2(), before.size()) == 0;
    }

    // Around an accepted catalogue call, every bound refuses with 2 and
    // changes nothing: the channel, index and value just above their ranges
    // (with `below`, the channel and index just below theirs too) and pattern
    // slot 32 of a setter that writes patterns.
    static void ExpectBoundsRefused(const SETTER_DEF& d, const SETTER_ARGS& ok, bool below) {
        const auto before = Snapshot();
        auto refused = [&](SETTER_ARGS a, const char* what) {
            EXPECT_EQ(d.Call(SETTER_FLAGS_OFFLINE, 0, a), SETTER_RANGE) << what;
            EXPECT_TRUE(Unchanged(before)) << what;
        };
        SETTER_ARGS a = ok;
        if (d.ChRange.Tested()) {
            if (below) a.Ch = d.ChRange.Lo - 1, refused(a, "channel below");
            a.Ch = d.ChRange.Hi + 1, refused(a, "channel above");
            a = ok;
        }
        if (d.IndexRange.Tested()) {
            if (below) a.Index = d.IndexRange.Lo - 1, refused(a, "index below");
            a.Index = d.IndexRange.Hi + 1, refused(a, "index above");
            a = ok;
        }
        if (d.ValueRange.Tested() && d.ValueRange.Hi < 255) {
            a.Value = d.ValueRange.Hi + 1, refused(a, "value above");
            a = ok;
        }
        if (d.Targets & SETTER_WRITES_PATTERN) {
            EXPECT_EQ(d.Call(SETTER_FLAGS_OFFLINE, 0x1020, ok), SETTER_RANGE) << "pattern slot 32";
            EXPECT_TRUE(Unchanged(before)) << "pattern slot 32";
        }
    }

    std::vector<ParamEntry> Sent() const { return link.Entries(); }

    hvtest::RecordingLink link;
};

// One expected entry: id, key kind, column, value.
struct Wire {
    DWORD id;
    int key, column, value;
};

// The recorded entries, in order, against the expected ones.
inline void ExpectSent(const std::vector<ParamEntry>& got, std::initializer_list<Wire> want) {
    ASSERT_EQ(got.size(), want.size());
    size_t i = 0;
    for (const Wire& w : want) {
        const ParamEntry& e = got[i++];
        EXPECT_EQ(e.Id, w.id) << "entry " << i - 1 << ": " << e.Describe();
        EXPECT_EQ(e.Key1, w.key) << "entry " << i - 1 << ": " << e.Describe();
        EXPECT_EQ(e.Key2, w.column) << "entry " << i - 1 << ": " << e.Describe();
        EXPECT_EQ(e.Number(), w.value) << "entry " << i - 1 << ": " << e.Describe();
    }
}

}  // namespace settertest
