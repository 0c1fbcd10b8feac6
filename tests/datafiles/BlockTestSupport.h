// Fixture of the block operation tests: a live image equal to the default
// image of the family, a recording link, and byte views of the records.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Appcfg.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Initdata.h"
#include "Mixerdata.h"
#include "Paintmsg.h"
#include "RecordingLink.h"
#include "SetterImage.h"

namespace blocktest {

using Bytes = std::vector<BYTE>;

template <typename T>
Bytes BytesOf(const T& record) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    return Bytes(p, p + sizeof record);
}

// Writes a 16-bit field of a packed record by offset.
inline void PutWord(void* record, size_t offset, WORD value) {
    std::memcpy(static_cast<BYTE*>(record) + offset, &value, sizeof value);
}
inline WORD GetWord(const void* record, size_t offset) {
    WORD w;
    std::memcpy(&w, static_cast<const BYTE*>(record) + offset, sizeof w);
    return w;
}

// The offsets at which two images differ (at most `max`), for messages.
inline std::string Diff(const Bytes& a, const Bytes& b, size_t max = 12) {
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < a.size() && i < b.size() && shown < max; ++i)
        if (a[i] != b[i]) {
            out += " @" + std::to_string(i) + ":" + std::to_string(a[i]) + "/" + std::to_string(b[i]);
            ++shown;
        }
    if (a.size() != b.size()) out += " sizes differ";
    return out.empty() ? "equal" : out;
}

class BlockTest : public ::testing::Test {
protected:
    // The live image becomes the default image of `modelKind`, with the
    // given link state.
    void MakeImage(BYTE modelKind, BYTE connectMode) {
        if (modelKind == MODEL_KIND_HV470) hvtest::MakeHv470Image(connectMode);
        else hvtest::MakeOldImage(modelKind, connectMode);
        InitMixerData(modelKind, 0);
        std::memcpy(GetAppData2(), GetDefaultDataArea(), sizeof(MIXER_DATA_AREA));
        link.Clear();
    }
    void SetUp() override { MakeImage(MODEL_KIND_HV470, CONNECT_MODE_OFFLINE); }
    void TearDown() override {
        SetPaintMsgThread(0);
        FreeGlobalData();
    }

    static GST_CMN_CURRENT_DATA_FMT_HV470& Cur() { return *GetCurDataHv470(); }
    static const GST_CMN_CURRENT_DATA_FMT_HV470& DefCur() { return GetDefaultDataArea()->CurDataHv470; }
    static GST_CMN_DSPCTL_DSP_INFO_HV470& Rec(int ch) { return hvtest::Dsp470OfCh(ch); }
    static GST_CMN_DSPCTL_DSP_INFO& RecOld(int ch) { return GetCurData()->DspInfo[GetCurData()->ChStatus[ch].DspCh]; }

    hvtest::RecordingLink link;
};

}  // namespace blocktest
