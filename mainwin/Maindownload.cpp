// The end of a download of the mixer's operation log: the downloaded entries
// go to the file the operator named in the download dialog, which then closes.
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Gsave.h"
#include "Hvcommon.h"
#include "Logdownloadwin.h"
#include "Main.h"

void TFmMain::WMMSG_DownloadRes(TMessage& Message) {
    const unsigned result = static_cast<unsigned>(Message.LParam) & 0xFFFF;
    TFmLogDownloadWin* window = LogDownloadWindow;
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
    if ((window = LogDownloadWindow)) {
        window->OnStartDownload = nullptr;
        window->OnCancelDownload = nullptr;
        window->SetModalResult(mrOk);
        LogDownloadWindow = nullptr;
    }
}
