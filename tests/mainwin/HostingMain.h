// The main window with its calls into view hosting recorded, made without
// its class: the recording subclass is HostingMainClass.h's, seen only by
// HostingMain.cpp and the tests that subclass it.
#pragma once

#include "MainTestSupport.h"
#include "Mainform.h"

namespace maintest {

// Records "Main.Name(args)" into `calls` for ShowInputView, ShowHv180View,
// SetSingleChData, SetActChNum and CheckMenuItem.
TMainFormPtr NewHostingMain(Calls* calls);

}  // namespace maintest
