// The communicating notice: a small window on top of the others, shown
// modally while the mixer runs a mode change. The main window ends it with
// modal result 1 when the mode ends and 3 when the connection is lost or the
// console goes offline.
#pragma once

#include <cstdint>

#include "Forms.h"
#include "StdCtrls.h"

class TFmCommMsg : public TForm {
public:
    explicit TFmCommMsg(TComponent* owner);
    ~TFmCommMsg() override;

    TLabel* Label1;
    // Non-zero while a connection, a login or the initial synchronisation runs.
    std::int32_t ConnectBusy = 0;

    // Places the notice beside the main window: 20 right of and 60 below its corner.
    void PlaceBeside(TCustomForm* main);
    // Centres the notice on the main window when that is maximised; else it stays.
    void CenterOnMain(TCustomForm* main);
};

extern TFmCommMsg* FmCommMsg;

// Shows the communicating notice modally while the link runs a mode change:
// 1 at once when the notice is shown already or the link has no connection,
// else the notice's modal result.
int WaitCommIdle();
