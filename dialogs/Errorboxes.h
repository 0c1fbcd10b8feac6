// The standard error and information boxes: the texts for the link's, the
// data store's and the files' result codes, shown as message boxes. The
// program installs them for every layer (SetErrorBoxes, core/Errorbox.h).
#pragma once

#include "Errorbox.h"

class TErrorBoxes final : public IErrorBoxes {
public:
    void ShowSystemError(const UnicodeString& category, int code) override;
    void ShowCommError(int code) override;
    void ShowDataError(int code) override;
    void ShowFileError(int code) override;
    void ShowFileInfo(int code) override;
};
