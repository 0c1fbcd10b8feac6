// File and colour dialogs on Qt's dialogs, or answered by a test hook.
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <mutex>

#include "Dialogs.h"
#include "Forms.h"
#include "SysUtils.h"

namespace {

std::mutex hookMutex;
TFileDialogHook fileHook;
TColorDialogHook colorHook;

// "description|mask;mask|..." as Qt's name filters, "description (mask mask)".
QStringList NameFilters(const UnicodeString& filter) {
    QStringList parts = filter.Q().split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(u';', u' ');
        masks = masks.simplified();
        // A description that shows its masks already ("Programs (*.exe)") is kept as it is.
        const QString& description = parts[i];
        qsizetype open = description.lastIndexOf(u'(');
        bool shows =
            description.endsWith(u')') && open >= 0 &&
            QString(description.mid(open + 1, description.size() - open - 2)).replace(u';', u' ').simplified() == masks;
        out << (shows ? description : description + QStringLiteral(" (") + masks + u')');
    }
    return out;
}

bool AskQt(const TFileDialogRequest& r, bool multi, UnicodeString& fileName, int& filterIndex, TStringList& files) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    // As it is made, Qt's dialog goes to the folder it remembers (the one its
    // last use in this run ended in or, at the first opening, the one kept in
    // its settings) and lists it, only to be sent to the start folder below:
    // a large folder there stalled the opening for hundreds of milliseconds.
    // With a start folder, that folder is what it remembers at the first
    // opening and what each use leaves behind, so it goes only there.
    const QString start = r.initialDir.Q();
    const bool startExists = !start.isEmpty() && QFileInfo(start).isDir();
    if (startExists) {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.setValue(QStringLiteral("FileDialog/lastVisited"), QUrl::fromLocalFile(start).toString());
    }
    QFileDialog dialog;
    dialog.setWindowTitle(r.title.Q());
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (r.save) dialog.setFileMode(QFileDialog::AnyFile);
    else if (multi) dialog.setFileMode(QFileDialog::ExistingFiles);
    else dialog.setFileMode(r.options.Contains(ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The overwrite question is asked after, the same way for every answer.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList filters = NameFilters(r.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::max(0, r.filterIndex - 1)));
    }
    if (!r.defaultExt.IsEmpty()) dialog.setDefaultSuffix(r.defaultExt.Q());
    if (!r.initialDir.IsEmpty()) dialog.setDirectory(r.initialDir.Q());
    if (!r.fileName.IsEmpty()) dialog.selectFile(r.fileName.Q());
    Application->ModalStarted();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The answer first: a typed name is read against the folder shown.
    const QStringList chosen = accepted ? dialog.selectedFiles() : QStringList();
    const QString chosenFilter = dialog.selectedNameFilter();
    if (startExists) dialog.setDirectory(start);
    if (chosen.isEmpty()) return false;
    fileName = UnicodeString(chosen.first());
    files.Clear();
    for (const QString& f : chosen) files.Add(UnicodeString(f));
    filterIndex = static_cast<int>(filters.indexOf(chosenFilter)) + 1;
    if (filterIndex <= 0) filterIndex = r.filterIndex;
    return true;
}

}  // namespace

TFileDialogHook SetFileDialogHook(TFileDialogHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    std::swap(fileHook, hook);
    return hook;
}

TColorDialogHook SetColorDialogHook(TColorDialogHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    std::swap(colorHook, hook);
    return hook;
}

bool TOpenDialog::Execute() {
    TFileDialogRequest request;
    request.save = IsSave();
    request.title = Title;
    request.fileName = FileName;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.initialDir = InitialDir;
    request.defaultExt = DefaultExt;
    request.options = Options;
    TFileDialogHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        hook = fileHook;
    }
    UnicodeString chosen = FileName;
    int index = FilterIndex;
    TStringList files;
    bool ok = false;
    if (hook) {
        ok = hook(request, chosen, index);
        files.Clear();
        files.Add(chosen);
    } else {
        ok = AskQt(request, Options.Contains(ofAllowMultiSelect), chosen, index, files);
    }
    if (!ok || chosen.IsEmpty()) return false;
    // The dialog's own rules, for a name typed or handed back alike.
    chosen = UnicodeString(QString(chosen.Q()).replace(u'\\', u'/'));
    UnicodeString ext = ExtractFileExt(chosen);
    if (!DefaultExt.IsEmpty() && ext.IsEmpty()) {
        chosen += "." + DefaultExt;
        ext = "." + DefaultExt;
    }
    Options = Options - TOpenOptions{ofExtensionDifferent};
    if (!DefaultExt.IsEmpty() && ext.SubString(2, ext.Length()).CompareIC(DefaultExt) != 0)
        Options << ofExtensionDifferent;
    if (!request.save && Options.Contains(ofFileMustExist) && !FileExists(chosen)) return false;
    if (Options.Contains(ofPathMustExist) && !DirectoryExists(ExtractFilePath(chosen))) return false;
    if (request.save && Options.Contains(ofOverwritePrompt) && FileExists(chosen)) {
        UnicodeString ask = ExtractFileName(chosen) + " は既に存在します。\n上書きしますか?";
        if (MessageDlg(ask, mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes) return false;
    }
    FileName = chosen;
    FilterIndex = index;
    Files.Clear();
    if (files.Count() <= 1) Files.Add(chosen);
    else
        for (int i = 0; i < files.Count(); ++i) Files.Add(files.Strings(i));
    return true;
}

bool TColorDialog::Execute() {
    TColorDialogHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        hook = colorHook;
    }
    TColor chosen = Color;
    if (hook) {
        if (!hook(Color, chosen)) return false;
    } else {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
        Application->ModalStarted();
        QColor c = QColorDialog::getColor(ToQColor(Color), nullptr, QString(), QColorDialog::DontUseNativeDialog);
        if (!c.isValid()) return false;
        chosen = QColorToColor(c);
    }
    Color = chosen;
    return true;
}
