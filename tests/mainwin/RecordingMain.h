// Main windows whose hand-offs to the view hosting, the status bar and the
// active channel are recorded instead of run, for the tests of the edit
// routing. The tests reach them through Mainform.h; only
// RecordingMain.cpp sees the window's class.
#pragma once

#include <string>
#include <vector>

#include "Mainform.h"

namespace hvtest {

// Records "Name(args)" into `calls` for SetStatusChName, SetSingleChData,
// NotifyActiveChannel, MnView_SingleClick and the three channel option
// switches (ShowInputChOption, ShowMatrixChOption, ShowBusChOption).
TMainFormPtr NewRoutingMain(std::vector<std::string>* calls);

// Records "Main.Name(args)" into `calls` for SetStatusChName,
// NotifyActiveChannel, SetSingleChData and ControlPnotch.
TMainFormPtr NewSingleRoutingMain(std::vector<std::string>* calls);

}  // namespace hvtest
