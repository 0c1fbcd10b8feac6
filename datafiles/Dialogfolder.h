// The folders the program's file dialogs open in.
//
// Every file dialog opens in the data folder, or, once a file of its kind
// has been chosen in this run, in that file's folder. A kind is a short
// name of the files a dialog is for ("vmx", "edc", "hfw" ...). UI thread
// only.
#pragma once

#include "Dialogs.h"
#include "System.h"

// Runs `dialog` for a file of `kind`: its initial folder is set as above
// before it shows, and the folder of the file chosen becomes the kind's.
// Returns what Execute returns.
bool ExecuteFileDialog(TOpenDialog& dialog, const char* kind);
// The folder a dialog of `kind` opens in now (ends with '/').
UnicodeString FileDialogFolder(const char* kind);
// Forgets every kind's folder: each dialog opens in the data folder again.
void ForgetFileDialogFolders();
