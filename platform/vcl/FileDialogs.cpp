// File and colour dialogs on Qt's dialogs, or answered by a test hook.
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProxyStyle>
#include <QSettings>
#include <QStyleFactory>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "Dialogs.h"
#include "Forms.h"
#include "IdleSteps.h"
#include "SysUtils.h"

namespace {

std::mutex hookMutex;
TFileDialogHook fileHook;
TColorDialogHook colorHook;

// The standard icons a file dialog shows: its tool buttons, its buttons, and
// the icons of its file list and side bar (drives, folders, files, links).
constexpr QStyle::StandardPixmap kFileDialogIcons[] = {
    QStyle::SP_ArrowBack,          QStyle::SP_ArrowForward,
    QStyle::SP_FileDialogToParent, QStyle::SP_FileDialogNewFolder,
    QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView,
    QStyle::SP_DialogOpenButton,   QStyle::SP_DialogSaveButton,
    QStyle::SP_DialogCancelButton, QStyle::SP_ComputerIcon,
    QStyle::SP_DriveHDIcon,        QStyle::SP_DirIcon,
    QStyle::SP_FileIcon,           QStyle::SP_DirLinkIcon,
    QStyle::SP_FileLinkIcon,       QStyle::SP_DirHomeIcon,
    QStyle::SP_DesktopIcon,        QStyle::SP_TrashIcon,
    QStyle::SP_DriveNetIcon,
};

std::atomic<int> iconsMade{0};

// The style Qt chose, with the file dialogs' standard icons kept once made.
// Qt's style makes such an icon anew on every call, reading each size of its
// picture from the PNG files; the icon kept is that same icon, shared, so
// what shows is the same. Icons asked for with an option (whose direction
// may differ) or of other kinds are made by Qt's style each time, as before.
// The file list's icons are asked for on Qt's file information thread too.
class TIconKeepingStyle : public QProxyStyle {
public:
    explicit TIconKeepingStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        const bool kept = !option && std::find(std::begin(kFileDialogIcons), std::end(kFileDialogIcons), icon) !=
                                         std::end(kFileDialogIcons);
        if (!kept) return Make(icon, option, widget);
        // The icons of arrows turn with the layout's direction.
        const int key = static_cast<int>(icon) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const auto it = icons_.find(key);
            if (it != icons_.end()) return it->second;
        }
        // Made outside the lock: Qt's style may ask this style for another icon.
        const QIcon made = Make(icon, option, widget);
        std::lock_guard<std::mutex> lock(mutex_);
        return icons_.emplace(key, made).first->second;
    }

private:
    QIcon Make(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
        ++iconsMade;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    mutable std::mutex mutex_;
    mutable std::map<int, QIcon> icons_;
};

// The steps PrepareFileDialogs has still to take.
TIdleSteps& PreparingSteps() {
    static TIdleSteps steps;
    return steps;
}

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

// The process's inotify descriptors now, in no particular order.
std::vector<int> InotifyDescriptors() {
    std::vector<int> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error))
        if (std::filesystem::read_symlink(entry.path(), error) == "anon_inode:inotify")
            found.push_back(std::atoi(entry.path().filename().c_str()));
    return found;
}

// Qt's dialog watches the folders it lists through an inotify instance,
// which it closes on the UI thread as the dialog goes. Closing an
// instance's last descriptor waits for the kernel's grace period, 20-30 ms
// here, in the same turn of the loop as the load of the file chosen.
// While the dialog goes, a second descriptor of each instance it opened is
// held; those are closed on a thread of their own, which then does the
// waiting.
class TWatchersClosedAside {
public:
    TWatchersClosedAside() : before_(InotifyDescriptors()) {}
    ~TWatchersClosedAside() {
        if (held_.empty()) return;
        const auto closeAll = [](const std::vector<int>& fds) {
            for (int fd : fds) close(fd);
        };
        try {
            std::thread([fds = held_, closeAll] { closeAll(fds); }).detach();
        } catch (const std::system_error&) {
            closeAll(held_);  // no thread to be had: the wait is the UI thread's, as without this
        }
    }
    TWatchersClosedAside(const TWatchersClosedAside&) = delete;
    TWatchersClosedAside& operator=(const TWatchersClosedAside&) = delete;

    // Holds the instances opened since this was made.
    void Hold() {
        for (int fd : InotifyDescriptors()) {
            if (std::find(before_.begin(), before_.end(), fd) != before_.end()) continue;
            const int second = fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (second >= 0) held_.push_back(second);
        }
    }

private:
    std::vector<int> before_;
    std::vector<int> held_;
};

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
    TWatchersClosedAside watchers;  // made before the dialog, it ends after it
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
    watchers.Hold();
    if (chosen.isEmpty()) return false;
    fileName = UnicodeString(chosen.first());
    files.Clear();
    for (const QString& f : chosen) files.Add(UnicodeString(f));
    filterIndex = static_cast<int>(filters.indexOf(chosenFilter)) + 1;
    if (filterIndex <= 0) filterIndex = r.filterIndex;
    return true;
}

}  // namespace

void KeepStandardIcons() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (dynamic_cast<TIconKeepingStyle*>(QApplication::style())) return;
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (!base) return;
    QApplication::setStyle(new TIconKeepingStyle(base));
}

void PrepareFileDialogs() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    std::vector<std::function<void()>> steps;
    // Only a style that keeps them makes the icons worth making ahead.
    if (dynamic_cast<TIconKeepingStyle*>(QApplication::style()))
        for (QStyle::StandardPixmap icon : kFileDialogIcons)
            steps.push_back([icon] { QApplication::style()->standardIcon(icon); });
    // The file type database, read at its first use, and the description of
    // a file type, which the dialog's list asks of each file.
    steps.push_back([] {
        QMimeDatabase types;
        (void)types.mimeTypeForFile(QCoreApplication::applicationFilePath()).comment();
    });
    // Qt's own settings, which each dialog reads as it is made.
    steps.push_back([] { (void)QSettings(QSettings::UserScope, QStringLiteral("QtProject")).allKeys(); });
    PreparingSteps().Start(std::move(steps));
}

int StandardIconsMade() { return iconsMade.load(); }

bool FileDialogsPrepared() { return PreparingSteps().Done(); }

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
