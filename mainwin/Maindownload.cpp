// The end of a download of the mixer's operation log (Maindownload.h).
#include "Maindownload.h"

#include "Dialogparts.h"
#include "Dialogs.h"
#include "Gsave.h"
#include "Hvcommon.h"
#include "Logdownloadwin.h"

void EndLogDownload(unsigned result, TFmLogDownloadWin*& dialog) {
    TFmLogDownloadWin* window = dialog;
    if (result == 0) {
        ShowTextBox(4110, mtWarning);
    } else if (window) {
        // A name that is not a plain file name is refused by the writer and
        // reported as a failed download: the file stays in the log folder.
        const AnsiString& name = window->FileName;
        if (ExportLogFile(Cp932ToUnicode(name.c_str(), name.bytes().size())) != 0) ShowTextBox(4110, mtWarning);
        else ShowTextBox(4109, mtInformation);
    }
    // The box may have let the dialog go meanwhile (a lost connection).
    if ((window = dialog)) {
        window->OnStartDownload = nullptr;
        window->OnCancelDownload = nullptr;
        window->SetModalResult(mrOk);
        dialog = nullptr;
    }
}
