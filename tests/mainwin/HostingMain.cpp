/*
 * Makes the recording main window, which keeps `calls` as a plain pointer, so the list must
 * outlive it.
 */
#include "HostingMain.h"

#include "HostingMainClass.h"

namespace maintest {

TMainFormPtr NewHostingMain(Calls* calls) { return TMainFormPtr(new TestMain(calls)); }

}  // namespace maintest
