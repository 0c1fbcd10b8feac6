// The notice shown while a network setting change is sent to a device: no
// buttons, no border icons. The settings dialog that opens it closes it when
// the change result arrives, and it cannot be closed before that.
#pragma once

#include "Forms.h"
#include "StdCtrls.h"

class TFmChgIp : public TForm {
public:
    explicit TFmChgIp(TComponent* owner);

    TLabel* Label1;

    // Ends the modal show (modal result OK); until then the window refuses
    // to close.
    void Finish();

protected:
    // The window system's close request (Alt+F4) is refused.
    bool HostClose(QEvent* e) override;

private:
    bool finished_ = false;
};
