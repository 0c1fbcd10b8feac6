/*
 * Runs the window's posted messages first, then renews the program-wide objects.
 */
#include "MainWindowFixture.h"

#include "Gdataram.h"
#include "Hvmixercomm.h"
#include "TestSupport.h"

namespace hvtest {

void EndMainWindowTest() {
    Pump();
    FreeMixerComm();
    AllocGlobalData();
}

}  // namespace hvtest
