// Fixtures shared by the core tests.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include <atomic>
#include <string>
#include <vector>

#include "Gdataram.h"
#include "Paintmsg.h"
#include "RepaintCounter.h"
#include "TestSupport.h"
#include "Windows.h"

namespace coretest {

using hvtest::RepaintCounter;

// Records what a writing scope does to the command sender.
class RecordingSender : public ISenderHold {
public:
    void PauseSender() override {
        ++holds;
        log.push_back("pause");
    }
    void ResumeSender() override {
        --holds;
        log.push_back("resume");
    }
    int holds = 0;
    std::vector<std::string> log;
};

// Fresh data areas for every test, with the model kind given.
class DataAreasTest : public ::testing::Test {
protected:
    void SetUp() override { AllocGlobalData(); }
    void TearDown() override {
        SetSenderHold(nullptr);
        SetPaintMsgThread(0);
        FreeGlobalData();
    }
    static void SetModel(BYTE kind) { GetAppData()->ModelKind = kind; }
};

// A data folder of its own for every test (%PUBLIC% points into a new
// temporary folder until the test ends), with fresh data areas.
class FreshDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("PUBLIC")) oldPublic_ = old;
        dir_ = std::make_unique<QTemporaryDir>();
        setenv("PUBLIC", dir_->path().toLocal8Bit().constData(), 1);
        AllocGlobalData();
    }
    void TearDown() override {
        if (oldPublic_.empty()) unsetenv("PUBLIC");
        else setenv("PUBLIC", oldPublic_.c_str(), 1);
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::string oldPublic_;
};

}  // namespace coretest
