#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Dialogs.h"
#include "TestSupport.h"

TEST(MessageDlg, HookReceivesTheBoxInsteadOfAPerson) {
    UnicodeString seenText;
    TMsgDlgType seenType = mtCustom;
    TMsgDlgButtons seenButtons;
    TMessageDlgHook previous = SetMessageDlgHook([&](const UnicodeString& msg, TMsgDlgType type, TMsgDlgButtons b) {
        seenText = msg;
        seenType = type;
        seenButtons = b;
        return mrNo;
    });
    EXPECT_EQ(MessageDlg("保存しますか。", mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0), mrNo);
    EXPECT_EQ(seenText.ToUtf8(), "保存しますか。");
    EXPECT_EQ(seenType, mtConfirmation);
    EXPECT_TRUE(seenButtons.Contains(mbYes));
    EXPECT_TRUE(seenButtons.Contains(mbNo));
    EXPECT_FALSE(seenButtons.Contains(mbOK));
    SetMessageDlgHook(previous);
}

TEST(MessageDlg, BoxAskedForByAWorkerIsShownOnTheUiThread) {
    std::atomic<int> result{-1};
    QString shownText;
    bool shownOnUi = false;
    // Presses OK on the box once it is open.
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownText = box->text();
            shownOnUi = box->thread() == QApplication::instance()->thread();
            box->button(QMessageBox::Ok)->click();
        }
    });
    presser.start(10);
    std::thread worker([&] { result = MessageDlg("from a worker", mtError, TMsgDlgButtons() << mbOK, 0); });
    ASSERT_TRUE(hvtest::PumpUntil([&] { return result.load() != -1; }, 10000));
    worker.join();
    EXPECT_EQ(result.load(), mrOk);
    EXPECT_EQ(shownText, QString("from a worker"));
    EXPECT_TRUE(shownOnUi);
}

// A box closed without an answer (Escape, the close box) ends with Cancel,
// apart from its No button.
TEST(MessageDlg, ABoxClosedWithoutAnAnswerIsNeitherYesNorNo) {
    struct Case {
        const char* how;
        std::function<void(QMessageBox*)> act;
        int want;
    };
    const Case cases[] = {
        {"yes", [](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, mrYes},
        {"no", [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, mrNo},
        {"escape", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, mrCancel},
        {"close box", [](QMessageBox* b) { b->close(); }, mrCancel},
    };
    for (const Case& c : cases) {
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) c.act(box);
        });
        presser.start(10);
        EXPECT_EQ(MessageDlg("保存しますか。", mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0), c.want) << c.how;
    }
}

// --- File and colour dialogs ---------------------------------------------------------------------

namespace {

// Installs a file dialog hook for one test and takes it away after.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = hvtest::PublicFolder() + "/dialogs";
        QDir().mkpath(folder);
        previous = SetFileDialogHook([this](const TFileDialogRequest& r, UnicodeString& name, int& index) {
            seen = r;
            ++asked;
            if (answer.isNull()) return false;
            name = UnicodeString(answer);
            index = answerIndex;
            return true;
        });
        previousBox = SetMessageDlgHook([this](const UnicodeString& msg, TMsgDlgType, TMsgDlgButtons) {
            boxes.push_back(msg.ToUtf8());
            return boxAnswer;
        });
    }
    void TearDown() override {
        SetFileDialogHook(previous);
        SetMessageDlgHook(previousBox);
    }
    QString folder;
    QString answer;
    int answerIndex = 1;
    TFileDialogRequest seen;
    int asked = 0;
    std::vector<std::string> boxes;
    int boxAnswer = mrNo;
    TFileDialogHook previous;
    TMessageDlgHook previousBox;
};

}  // namespace

TEST_F(FileDialogTest, TheHookSeesTheSettingsAndCancelLeavesTheNameAlone) {
    TSaveDialog dialog(nullptr);
    dialog.Filter = "ミキサーデータ (*.vmx)|*.vmx";
    dialog.DefaultExt = "vmx";
    dialog.InitialDir = UnicodeString(folder);
    dialog.FileName = "before";
    dialog.Options << ofOverwritePrompt;
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(seen.filter, "ミキサーデータ (*.vmx)|*.vmx");
    EXPECT_EQ(seen.defaultExt, "vmx");
    EXPECT_EQ(seen.initialDir.Q(), folder);
    EXPECT_TRUE(seen.options.Contains(ofOverwritePrompt));
    EXPECT_EQ(dialog.FileName, "before");
}

TEST_F(FileDialogTest, TheDefaultExtensionGoesOnANameWithoutOne) {
    TSaveDialog dialog(nullptr);
    dialog.DefaultExt = "vmx";
    struct Case {
        QString typed;
        QString want;
        bool different;
    };
    const Case cases[] = {
        {folder + "/show", folder + "/show.vmx", false},
        {folder + "/show.VMX", folder + "/show.VMX", false},
        {folder + "/show.ptn", folder + "/show.ptn", true},
        {folder + "\\sub\\show", folder + "/sub/show.vmx", false},
    };
    for (const Case& c : cases) {
        answer = c.typed;
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName.Q(), c.want);
        EXPECT_EQ(dialog.Options.Contains(ofExtensionDifferent), c.different) << c.typed.toStdString();
    }
}

TEST_F(FileDialogTest, MustExistAndOverwriteRulesHoldForTheAnswerToo) {
    QString existing = folder + "/there.vmx";
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TOpenDialog open(nullptr);
    open.Options << ofFileMustExist;
    answer = folder + "/missing.vmx";
    EXPECT_FALSE(open.Execute());
    answer = existing;
    answerIndex = 2;
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName.Q(), existing);
    EXPECT_EQ(open.FilterIndex, 2);
    EXPECT_TRUE(boxes.empty());

    TSaveDialog save(nullptr);
    save.Options << ofOverwritePrompt;
    boxAnswer = mrNo;
    EXPECT_FALSE(save.Execute());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("there.vmx"), std::string::npos);
    boxAnswer = mrYes;
    EXPECT_TRUE(save.Execute());
    answer = folder + "/nowhere/new.vmx";  // the folder must exist
    save.Options << ofPathMustExist;
    EXPECT_FALSE(save.Execute());
}

// The texts Qt gives its file dialog and message boxes follow the language
// chosen for them: Japanese from Qt's own translations, English for a
// language Qt has none for (without failing) and again when none is chosen.
TEST(FileDialog, TheQtDialogAndTheBoxesSpeakTheLanguageChosenForQtsTexts) {
    struct Shown {
        QStringList labels;   // the file dialog's labels and buttons
        QStringList buttons;  // a message box's buttons
    };
    const auto show = [] {
        Shown shown;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                    if (auto* l = d->findChild<QLabel*>(name)) shown.labels << l->text();
                for (QPushButton* b : d->findChildren<QPushButton*>()) shown.labels << b->text();
                d->reject();
            }
        });
        TOpenDialog dialog(nullptr);
        dialog.Filter = "Main CPU|*.hfw";
        dialog.InitialDir = UnicodeString(hvtest::PublicFolder());
        EXPECT_FALSE(dialog.Execute());
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                for (QAbstractButton* b : box->buttons()) shown.buttons << b->text();
                box->button(QMessageBox::Cancel)->click();
            }
        });
        MessageDlg("実行しますか?", mtWarning, TMsgDlgButtons{mbOK, mbCancel}, 0);
        shown.buttons.sort();
        return shown;
    };
    const Shown english = show();
    EXPECT_TRUE(english.labels.contains("Look in:")) << english.labels.join("|").toStdString();
    EXPECT_TRUE(english.buttons.contains("Cancel")) << english.buttons.join("|").toStdString();

    ASSERT_TRUE(SetStandardTextsLanguage("ja")) << "Qt's Japanese translations (qt6-translations-l10n)";
    const Shown japanese = show();
    EXPECT_TRUE(japanese.labels.contains(QStringLiteral("ファイル名(&N):"))) << japanese.labels.join("|").toStdString();
    EXPECT_TRUE(japanese.labels.contains(QStringLiteral("キャンセル"))) << japanese.labels.join("|").toStdString();
    EXPECT_FALSE(japanese.labels.contains("Look in:"));
    EXPECT_TRUE(japanese.buttons.contains(QStringLiteral("キャンセル"))) << japanese.buttons.join("|").toStdString();

    EXPECT_FALSE(SetStandardTextsLanguage("xx"));
    EXPECT_EQ(show().labels, english.labels) << "a language without Qt's texts";
    ASSERT_TRUE(SetStandardTextsLanguage("ja"));
    EXPECT_TRUE(SetStandardTextsLanguage(""));
    const Shown again = show();
    EXPECT_EQ(again.labels, english.labels);
    EXPECT_EQ(again.buttons, english.buttons);
}

TEST(FileDialog, TheQtDialogTakesTheFiltersAndEndsFalseWhenCancelled) {
    TOpenDialog dialog(nullptr);
    dialog.Filter = "プログラム (*.exe)|*.exe|すべてのファイル (*.*)|*.*|Main CPU|*.hfw";
    dialog.FilterIndex = 2;
    dialog.InitialDir = UnicodeString(hvtest::PublicFolder());
    QStringList filters;
    QString selected;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            filters = d->nameFilters();
            selected = d->selectedNameFilter();
            d->reject();
        }
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(filters, (QStringList{"プログラム (*.exe)", "すべてのファイル (*.*)", "Main CPU (*.hfw)"}));
    EXPECT_EQ(selected, filters.value(1));
}

// Qt's dialog remembers the folder its last use ended in and goes there as
// it is made. A dialog given a start folder goes straight there and never
// lists the folder the operator browsed to last time (a large folder there
// stalled the opening), and it still shows its caption, filter, name and
// folder and gives back the chosen name.
TEST(FileDialog, TheQtDialogGoesStraightToItsStartFolder) {
    const QString base = hvtest::PublicFolder() + "/straight";
    const QString browsed = base + "/browsed";
    const QString start = base + "/start";
    ASSERT_TRUE(QDir().mkpath(browsed) && QDir().mkpath(start));
    auto touch = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(touch(browsed + QString::asprintf("/old%02d.vmx", i)));
    ASSERT_TRUE(touch(start + "/here.vmx"));
    // Waits until the dialog's model holds the folder's files.
    auto listed = [](QFileDialog* d, const QString& folder) {
        auto* model = d->findChild<QFileSystemModel*>();
        return model && hvtest::PumpUntil([&] { return model->rowCount(model->index(folder)) > 0; });
    };

    // The first use starts in the start folder; the operator browses to
    // another folder and chooses a file there by its name.
    TOpenDialog first(nullptr);
    first.Filter = "Data (*.vmx)|*.vmx";
    first.InitialDir = UnicodeString(start);
    bool browsedListed = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            d->setDirectory(browsed);
            browsedListed = listed(d, browsed);
            // Typed, as the operator types a name.
            if (auto* name = d->findChild<QLineEdit*>("fileNameEdit")) name->setText("old05.vmx");
            static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, as the Open button
        }
    });
    ASSERT_TRUE(first.Execute());
    ASSERT_TRUE(browsedListed);
    EXPECT_EQ(first.FileName.ToUtf8(), (browsed + "/old05.vmx").toStdString());

    TSaveDialog save(nullptr);
    save.Title = "保存";
    save.Filter = "Data (*.vmx)|*.vmx|すべてのファイル (*.*)|*.*";
    save.InitialDir = UnicodeString(start);
    save.FileName = "new.vmx";
    save.DefaultExt = "vmx";
    struct Seen {
        bool listed = false;
        int browsedRows = -1;
        QString title, folder, filter;
        QStringList selected;
    } seen;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen.listed = listed(d, start);
            auto* model = d->findChild<QFileSystemModel*>();
            seen.browsedRows = model->rowCount(model->index(browsed));
            seen.title = d->windowTitle();
            seen.folder = d->directory().absolutePath();
            seen.filter = d->selectedNameFilter();
            seen.selected = d->selectedFiles();
            static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, as the Save button
        }
    });
    ASSERT_TRUE(save.Execute());
    ASSERT_TRUE(seen.listed);
    EXPECT_EQ(seen.browsedRows, 0) << "the folder browsed to last time was listed";
    EXPECT_EQ(seen.title, QString("保存"));
    EXPECT_EQ(seen.folder, start);
    EXPECT_EQ(seen.filter, QString("Data (*.vmx)"));
    EXPECT_EQ(seen.selected, QStringList{start + "/new.vmx"});
    EXPECT_EQ(save.FileName.ToUtf8(), (start + "/new.vmx").toStdString());
}

// Qt's dialog watches the folder it lists; once it has gone, that watcher
// is closed (its last descriptor on a thread of its own, away from the UI
// thread): dialog after dialog, no inotify instance is left open.
TEST(FileDialog, TheQtDialogLeavesNoFolderWatcherOpen) {
    const auto watchers = [] {
        int n = 0;
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error))
            if (std::filesystem::read_symlink(fd.path(), error) == "anon_inode:inotify") ++n;
        return n;
    };
    // A dialog of a test before may still be closing its watcher.
    hvtest::PumpUntil([&] { return watchers() == 0; });
    const int before = watchers();
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        TOpenDialog dialog(nullptr);
        dialog.Filter = "Data (*.vmx)|*.vmx";
        dialog.InitialDir = UnicodeString(hvtest::PublicFolder());
        bool watched = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                watched = hvtest::PumpUntil([&] { return watchers() > before; });
                d->reject();
            }
        });
        EXPECT_FALSE(dialog.Execute());
        EXPECT_TRUE(watched) << "the dialog watches the folder it lists";
        EXPECT_TRUE(hvtest::PumpUntil([&] { return watchers() == before; })) << watchers() << " against " << before;
    }
}

namespace {

// The application's style for one test, Qt's own Fusion again after it.
class KeptIconsTest : public ::testing::Test {
protected:
    void SetUp() override { QApplication::setStyle(QStyleFactory::create("fusion")); }
    void TearDown() override { QApplication::setStyle(QStyleFactory::create("fusion")); }

    // The pictures of an icon at every size it has, in every mode.
    static std::vector<QImage> Pictures(const QIcon& icon) {
        std::vector<QImage> out;
        for (const QSize& size : icon.availableSizes())
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                out.push_back(icon.pixmap(size, mode).toImage());
        return out;
    }

    // What a file dialog in `folder` shows once it lists the folder, and
    // the standard icons the style made while it was open.
    struct Shown {
        QImage picture;
        int iconsMade = -1;
    };
    static Shown ShowDialog(const QString& folder, bool save) {
        Shown shown;
        TSaveDialog saveDialog(nullptr);
        TOpenDialog openDialog(nullptr);
        TOpenDialog& dialog = save ? saveDialog : openDialog;
        dialog.Title = "ファイル";
        dialog.Filter = "Data (*.vmx)|*.vmx|すべてのファイル (*.*)|*.*";
        dialog.FilterIndex = 2;
        dialog.InitialDir = UnicodeString(folder);
        const int before = StandardIconsMade();
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            auto* model = d->findChild<QFileSystemModel*>();
            // Every file and folder listed, each with its icon.
            if (model && hvtest::PumpUntil([&] { return model->rowCount(model->index(folder)) == 4; })) {
                QApplication::processEvents();
                shown.picture = d->grab().toImage();
            }
            d->reject();
        });
        dialog.Execute();
        shown.iconsMade = StandardIconsMade() - before;
        return shown;
    }
};

}  // namespace

// The style that keeps the file dialogs' standard icons gives the icons
// Qt's style makes, picture for picture, and makes each only once.
TEST_F(KeptIconsTest, TheIconsKeptAreQtsOwnAndMadeOnce) {
    const QStyle::StandardPixmap icons[] = {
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
    std::vector<std::vector<QImage>> qts;
    for (QStyle::StandardPixmap icon : icons) qts.push_back(Pictures(QApplication::style()->standardIcon(icon)));
    KeepStandardIcons();
    QStyle* kept = QApplication::style();
    for (size_t i = 0; i < std::size(icons); ++i) {
        const int before = StandardIconsMade();
        const QIcon first = kept->standardIcon(icons[i]);
        EXPECT_GT(StandardIconsMade(), before) << "icon " << icons[i];
        EXPECT_EQ(Pictures(first), qts[i]) << "icon " << icons[i];
        const int made = StandardIconsMade();
        const QIcon again = kept->standardIcon(icons[i]);
        EXPECT_EQ(StandardIconsMade(), made) << "icon " << icons[i] << " made again";
        EXPECT_EQ(again.cacheKey(), first.cacheKey());
    }
    // Another kind of icon is Qt's style's own each time.
    const int before = StandardIconsMade();
    const QIcon warning = kept->standardIcon(QStyle::SP_MessageBoxWarning);
    EXPECT_EQ(StandardIconsMade(), before + 1);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
    EXPECT_EQ(Pictures(warning), Pictures(fusion->standardIcon(QStyle::SP_MessageBoxWarning)));
}

// Once the steps ahead are done, a file dialog makes no standard icon as it
// opens, and the open and the save dialog look as they do with Qt's own
// style, pixel for pixel, with a folder, files and links listed.
TEST_F(KeptIconsTest, ADialogPreparedAheadMakesNoIconAndLooksTheSame) {
    const QString folder = hvtest::PublicFolder() + "/kepticons";
    ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
    QFile f(folder + "/show.vmx");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::link(folder + "/show.vmx", folder + "/link.vmx"));
    ASSERT_TRUE(QFile::link(folder + "/sub", folder + "/sublink"));
    // Qt's dialog shows its back button enabled at the first opening in a
    // folder and not after: the openings compared all come after a first.
    ShowDialog(folder, false);
    const Shown qtOpen = ShowDialog(folder, false), qtSave = ShowDialog(folder, true);
    ASSERT_FALSE(qtOpen.picture.isNull());
    ASSERT_FALSE(qtSave.picture.isNull());

    KeepStandardIcons();
    PrepareFileDialogs();
    EXPECT_FALSE(FileDialogsPrepared());
    ASSERT_TRUE(hvtest::PumpUntil([] { return FileDialogsPrepared(); }));
    const Shown open = ShowDialog(folder, false), save = ShowDialog(folder, true);
    EXPECT_EQ(open.iconsMade, 0);
    EXPECT_EQ(save.iconsMade, 0);
    EXPECT_TRUE(open.picture == qtOpen.picture) << "the open dialog looks different";
    EXPECT_TRUE(save.picture == qtSave.picture) << "the save dialog looks different";
    // A second opening of each looks as its first.
    EXPECT_TRUE(ShowDialog(folder, false).picture == qtOpen.picture);
    EXPECT_TRUE(ShowDialog(folder, true).picture == qtSave.picture);
}

TEST(ColorDialog, TheHookChoosesOrCancels) {
    TColorDialog dialog(nullptr);
    dialog.Color = clRed;
    TColor offered = clNone;
    bool take = false;
    TColorDialogHook previous = SetColorDialogHook([&](TColor initial, TColor& chosen) {
        offered = initial;
        chosen = clTeal;
        return take;
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color, clRed);
    EXPECT_EQ(offered, clRed);
    take = true;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Color, clTeal);
    SetColorDialogHook(previous);
}
