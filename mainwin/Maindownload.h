// The end of a download of the mixer's operation log: the downloaded entries
// go to the file the operator named in the download dialog, which then closes.
#pragma once

class TFmLogDownloadWin;

// Ends the download with its result (0 failed) and tells the operator how it
// went. `dialog` is the window's field of the download dialog: read again
// after each message box (a lost connection may let the dialog go
// meanwhile), the dialog, if still there, is closed and the field cleared.
void EndLogDownload(unsigned result, TFmLogDownloadWin*& dialog);
