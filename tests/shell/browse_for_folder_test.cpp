/*
 * Tests the folder-choosing wrapper by running its dialog for real and answering from inside
 * through DialogAnswer. The callback gets the Qt file dialog the wrapper shows, checks its title,
 * mode, owner, folder and status text, and then accepts or rejects it. ProbedDestination exposes
 * the wrapper's browse record and running-dialog handle. It can also call every setter from inside
 * OnInit, so one test can check that changes tried while the dialog runs leave the record as it
 * was, and that the same calls work once it has closed. Each test gets its own scratch folder
 * holding "work" and "other".
 */
#include "shell/browse_for_folder.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialog_answer.h"
#include "platform/string_resources.h"
#include "platform/window.h"
#include "file_dialog_typing.h"
#include "scratch_dir.h"

namespace {

// String resource id of the dialog title; the fixture registers its text, and the next id is
// registered only by the setter probe.
constexpr int kSelectDirectoryTitle = 107;

// A destination whose record and running state the tests can see, and which
// tries every setter while the dialog runs.
class ProbedDestination : public CSBDestination {
public:
    ProbedDestination(HWND owner) : CSBDestination(owner, kSelectDirectoryTitle) {}

    // Read access to the protected record and handle; the handle must be null outside
    // SelectFolder, as each test checks after a run.
    const BROWSEINFOA& Record() const { return m_bi; }
    HWND RunningDialog() const { return m_hwndBrowse; }
    // Set by OnInit: whether a title id registered during the run could still be loaded there.
    bool titleLoadedWhileRunning = false;
    bool trySettersWhileRunning = false;

protected:
    // Runs inside the open dialog before the base OnInit, so every setter is tried while the
    // dialog is up; the setter test then expects the record unchanged.
    void OnInit() override
    {
        if (trySettersWhileRunning) {
            SetFlags(BIF_STATUSTEXT);
            SetOwner(nullptr);
            SetRoot(reinterpret_cast<LPCITEMIDLIST>(this));
            SetTitle(std::string("changed"));
            AddStringResource(kSelectDirectoryTitle + 1, "changed too");
            titleLoadedWhileRunning = SetTitle(kSelectDirectoryTitle + 1);
        }
        CSBDestination::OnInit();
    }
};

class BrowseForFolderTest : public testing::Test {
protected:
    BrowseForFolderTest()
    {
        // Registered for every test, so the constructor's title id always finds this text.
        AddStringResource(kSelectDirectoryTitle, "Please select directory");
        std::filesystem::create_directory(m_dir.path() / "work");
        std::filesystem::create_directory(m_dir.path() / "other");
    }

    std::string Folder(const char* name) const { return m_dir.file(name); }

    ScratchDir m_dir;
    QWidget m_owner;
};

// The folder is preselected whether or not its path ends in "/", and the
// dialog's own Choose button returns it.
TEST_F(BrowseForFolderTest, OpensWithTheInitialFolderSelectedAndChooseReturnsIt)
{
    // Both spellings must select the same folder, while the status text repeats the path exactly
    // as given, slash included.
    for (const std::string& initial : {Folder("work"), Folder("work") + "/"}) {
        SCOPED_TRACE(initial);
        ProbedDestination destination(HandleFromWidget(&m_owner));
        destination.SetFlags(BIF_RETURNONLYFSDIRS);
        destination.SetInitialFolder(initial);

        // Runs once the dialog is open: it starts in the parent of the initial folder, with that
        // folder itself selected.
        DialogAnswer answer([&](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Please select directory");
            EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
            EXPECT_EQ(dialog->parentWidget(), &m_owner);
            EXPECT_EQ(dialog->directory().absolutePath().toStdString(), m_dir.path().string());
            EXPECT_EQ(dialog->selectedFiles(), QStringList{QString::fromStdString(Folder("work"))});
            EXPECT_EQ(dialog->property("statusText").toString().toStdString(), initial);
            EXPECT_EQ(destination.RunningDialog(), HandleFromWidget(dialog));
            ClickAcceptButton(dialog);
        });
        EXPECT_TRUE(destination.SelectFolder());
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(destination.GetSelectedFolder(), Folder("work"));
        EXPECT_EQ(destination.RunningDialog(), nullptr);
    }
}

TEST_F(BrowseForFolderTest, SelectionChangesSendTheNewFolderAsStatusText)
{
    ProbedDestination destination(nullptr);
    destination.SetFlags(BIF_RETURNONLYFSDIRS);
    destination.SetInitialFolder(Folder("work"));

    DialogAnswer answer([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        // A click on the folder "other" in the dialog's list.
        auto* list = dialog->findChild<QListView*>("listView");
        auto* model = qobject_cast<QFileSystemModel*>(list->model());
        list->setCurrentIndex(model->index(QString::fromStdString(Folder("other"))));
        EXPECT_EQ(dialog->property("statusText").toString().toStdString(), Folder("other"));
        dialog->reject();
    });
    // Rejecting gives false and still clears the running-dialog handle.
    EXPECT_FALSE(destination.SelectFolder());
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(destination.RunningDialog(), nullptr);
}

TEST_F(BrowseForFolderTest, SettersAreIgnoredWhileTheDialogRunsAndEffectiveAfter)
{
    ProbedDestination destination(HandleFromWidget(&m_owner));
    destination.SetFlags(BIF_RETURNONLYFSDIRS);
    destination.trySettersWhileRunning = true;

    DialogAnswer answer([](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        // With no initial folder the dialog opens in the home folder.
        EXPECT_EQ(dialog->directory(), QDir::home()); // no initial folder given
        dialog->reject();
    });
    EXPECT_FALSE(destination.SelectFolder());
    ASSERT_TRUE(answer.answered());
    // A string id registered during the run still loads, yet the record's title below keeps the
    // first text.
    EXPECT_TRUE(destination.titleLoadedWhileRunning);
    EXPECT_EQ(destination.Record().ulFlags, BIF_RETURNONLYFSDIRS);
    EXPECT_EQ(destination.Record().hwndOwner, HandleFromWidget(&m_owner));
    EXPECT_EQ(destination.Record().pidlRoot, nullptr);
    EXPECT_STREQ(destination.Record().lpszTitle, "Please select directory");

    // Once the dialog has closed, the same setters take effect.
    destination.SetFlags(BIF_STATUSTEXT);
    destination.SetOwner(nullptr);
    destination.SetTitle(std::string("changed"));
    EXPECT_EQ(destination.Record().ulFlags, BIF_STATUSTEXT);
    EXPECT_EQ(destination.Record().hwndOwner, nullptr);
    EXPECT_STREQ(destination.Record().lpszTitle, "changed");
}

TEST_F(BrowseForFolderTest, TitleIdsWithoutAStringAreRefused)
{
    ProbedDestination destination(nullptr);
    // None of these ids has a registered string, so each is refused and the title loaded at
    // construction stays.
    for (int id : {0, -1, 9999})
        EXPECT_FALSE(destination.SetTitle(id)) << id;
    EXPECT_STREQ(destination.Record().lpszTitle, "Please select directory");
}

} // namespace
