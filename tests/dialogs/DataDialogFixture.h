// Fixture of the data-operation dialog tests (clear, paste, pattern recall,
// store and the export and import choice): a live image equal to the
// family's default image, a recording link in place of the mixer's, the
// message boxes caught, and an owner form that serves as the dialogs' host.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Appcfg.h"
#include "BoxRecorder.h"
#include "Datadialoghost.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvclipboard.h"
#include "Initdata.h"
#include "Paintmsg.h"
#include "RecordingLink.h"
#include "SetterImage.h"

namespace dialogtest {

// The main window as the dialogs see it.
class DataHost : public TForm, public IHvDataDialogHost {
public:
    DataHost() : TForm(nullptr) { SetBounds(100, 50, 1000, 700); }
    THvClipboard* ChannelClipboard() override { return &clipboard; }
    void SetPcOperationKind(int kind) override { pcOperationKind = kind; }

    THvClipboard clipboard;
    int pcOperationKind = 0;
};

class DataDialogTest : public ::testing::Test {
protected:
    void SetUp() override { MakeImage(MODEL_KIND_HV470, CONNECT_MODE_OFFLINE); }
    void TearDown() override {
        host.reset();
        SetPaintMsgThread(0);
        FreeGlobalData();
    }
    void MakeImage(BYTE modelKind, BYTE connectMode) {
        if (modelKind == MODEL_KIND_HV470) hvtest::MakeHv470Image(connectMode);
        else hvtest::MakeOldImage(modelKind, connectMode);
        InitMixerData(modelKind, 0);
        std::memcpy(GetAppData2(), GetDefaultDataArea(), sizeof(MIXER_DATA_AREA));
        GetAppData()->ConnectMode = connectMode;
        link.Clear();
        host = std::make_unique<DataHost>();
        host->clipboard.SetModelKind(modelKind);
    }
    static void SetPatternName(int n, const char* name) {
        if (GetAppData()->ModelKind == MODEL_KIND_HV470) {
            char* field = GetPatternDataHv470(n)->PatternName;
            std::memset(field, 0, sizeof GetPatternDataHv470(n)->PatternName);
            std::memcpy(field, name, std::min(std::strlen(name), sizeof GetPatternDataHv470(n)->PatternName));
        } else {
            char* field = GetPatternData(n)->PatternName;
            std::memset(field, 0, sizeof GetPatternData(n)->PatternName);
            std::memcpy(field, name, std::min(std::strlen(name), sizeof GetPatternData(n)->PatternName));
        }
    }

    hvtest::RecordingLink link;
    std::unique_ptr<DataHost> host;
};

}  // namespace dialogtest
