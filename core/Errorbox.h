// The standard error and information boxes, as every layer calls them.
//
// A box is a window, and windows live above the data store: the boxes
// themselves are the dialogs' (TErrorBoxes, dialogs/Errorboxes.h). The program
// installs them here when it starts and removes them at its end; tests
// install them, or a recorder of their own. Without boxes installed a call
// shows nothing.
#pragma once

#include "System.h"

class IErrorBoxes {
public:
    // "System error [category] (code: n)".
    virtual void ShowSystemError(const UnicodeString& category, int code) = 0;
    // A link result code (category COMM).
    virtual void ShowCommError(int code) = 0;
    // A data result code (category DATA); 1 is no error.
    virtual void ShowDataError(int code) = 0;
    // A file result code: its own text where it has one, else category FILE;
    // 0 is no error.
    virtual void ShowFileError(int code) = 0;
    // A file result worth knowing (an older file converted), else as an error;
    // 0 is nothing.
    virtual void ShowFileInfo(int code) = 0;

protected:
    ~IErrorBoxes() = default;
};

// Installs (or with null removes) the boxes.
void SetErrorBoxes(IErrorBoxes* boxes);
// Removes the boxes only while they are still `boxes` (newer ones stay).
void ClearErrorBoxes(IErrorBoxes* boxes);
// The boxes installed, null when none are.
IErrorBoxes* GetErrorBoxes();

// The calls: each hands its box to the installed boxes (modal, one OK button;
// UI thread only).
void ShowSystemError(const UnicodeString& category, int code);
void ShowCommError(int code);
void ShowDataError(int code);
void ShowFileError(int code);
void ShowFileInfo(int code);
