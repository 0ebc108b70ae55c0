// The main dialog: start-up, the list commands, the output folder and the
// ways to close it.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "dialog_answer.h"
#include "file_dialog_typing.h"
#include "kit/host_services.h"
#include "scratch_dir.h"
#include "shell/dialog_builder.h"
#include "shell/settings.h"
#include "test_main_dialog.h"

namespace {

// Each test gets a scratch folder, a settings file inside it, and a recorder for the message boxes
// the dialog shows.
class MainDialogTest : public testing::Test {
protected:
    // The settings path points at a file that does not exist yet, so every test starts with no
    // stored values and can read back exactly what the dialog wrote.
    void SetUp() override { g_strSettingsPath = dir.file("settings.ini"); }
    void TearDown() override { g_strSettingsPath.clear(); }

    // Creates any missing parent folders, writes only a PDF header line, and returns the full
    // path, which is the text a list row is expected to hold.
    std::string MakeFile(const std::string& name)
    {
        std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
        std::ofstream(dir.file(name)) << "%PDF-1.4\n";
        return dir.file(name);
    }

    // Add File, answering the open-file dialog with files of one folder.
    void AddFiles(TestMainDialog& dialog, const std::string& folder, const QString& typedNames)
    {
        // The answer sets the dialog's folder first, so the typed names, which may be quoted and
        // space-separated, are resolved against it before the dialog is accepted.
        DialogAnswer answer([&](QWidget* widget) {
            auto* files = qobject_cast<QFileDialog*>(widget);
            files->setDirectory(QString::fromStdString(folder));
            TypeFileNames(files, typedNames);
            static_cast<QDialog*>(files)->accept();
        });
        dialog.Click(IDC_ADD_FILE);
        EXPECT_TRUE(answer.answered());
    }

    // A folder browser (Add Folder or Browse), answered with `folder`.
    void ChooseFolder(TestMainDialog& dialog, int buttonId, const std::string& folder)
    {
        // The folder is typed as a full path, so the dialog's starting folder does not matter.
        DialogAnswer answer([&](QWidget* widget) {
            auto* browser = qobject_cast<QFileDialog*>(widget);
            TypeFileNames(browser, QString::fromStdString(folder));
            static_cast<QDialog*>(browser)->accept();
        });
        dialog.Click(buttonId);
        EXPECT_TRUE(answer.answered());
    }

    ScratchDir dir;
    MessageRecorder messages;
};

TEST_F(MainDialogTest, FirstStartShowsTheHomeFolderAndWritesIt)
{
    TestMainDialog dialog;
    bool kitStarted = false;
    RunModal(dialog, [&] {
        // Read inside the steps because the kit is started only while the dialog runs; the check
        // after RunModal expects it shut down again.
        kitStarted = odIsInitialized();
        EXPECT_EQ(dialog.GetWidget()->windowTitle(), "Quorvane PDF to DWG Converter");
        EXPECT_FALSE(dialog.GetWidget()->windowIcon().isNull());
        // The default output folder is the home folder with a trailing slash, and this is written
        // to the settings even though the user changed nothing.
        EXPECT_EQ(dialog.OutputField()->text(), QDir::homePath() + "/");
        EXPECT_EQ(dialog.List()->headerItem()->text(0), "PDF File");
        EXPECT_EQ(dialog.List()->headerItem()->text(1), "Status");
        EXPECT_EQ(dialog.List()->columnWidth(0), 330);
        EXPECT_EQ(dialog.List()->columnWidth(1), 100);
    });
    EXPECT_TRUE(kitStarted);
    EXPECT_FALSE(odIsInitialized());
    EXPECT_EQ(ReadSetting("OUTPUT_FOLDER", nullptr), QDir::homePath().toStdString() + "/");
}

// The default output folder ends in "/": Browse preselects it all the same,
// and Choose returns it.
TEST_F(MainDialogTest, BrowseFromTheDefaultFolderPreselectsItAndChooseReturnsIt)
{
    const std::string home = dir.file("home");
    std::filesystem::create_directories(home);
    const QByteArray savedHome = qgetenv("HOME");
    // HOME is pointed at a scratch folder so the default output folder is known. It is restored
    // after RunModal, before the setting is checked.
    qputenv("HOME", QByteArray::fromStdString(home));
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        EXPECT_EQ(dialog.OutputField()->text().toStdString(), home + "/");
        DialogAnswer answer([&](QWidget* widget) {
            auto* browser = qobject_cast<QFileDialog*>(widget);
            EXPECT_EQ(browser->selectedFiles(), QStringList{QString::fromStdString(home)});
            ClickAcceptButton(browser);
        });
        dialog.Click(IDC_BROWSE);
        EXPECT_TRUE(answer.answered());
        // After Choose, the field holds the folder without the trailing slash it showed before.
        EXPECT_EQ(dialog.OutputField()->text().toStdString(), home);
    });
    qputenv("HOME", savedHome);
    EXPECT_EQ(ReadSetting("OUTPUT_FOLDER", nullptr), home);
}

// Positions and sizes in dialog units become pixels through the base units
// of the dialog's font; the controls keep the template's tab order.
TEST_F(MainDialogTest, TheWindowFollowsItsTemplate)
{
    const DialogTemplate* layout = FindDialogTemplate(IDD_DLG_LUMETRA);
    ASSERT_NE(layout, nullptr);
    const DialogBaseUnits units = BaseUnitsOf(DialogFont(*layout));
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height, rounded to the nearest pixel. For example, with base units 6 and 13, a width of
    // 463 gives lround(694.5) = 695 and a height of 244 gives lround(396.5) = 397.
    const auto x = [&](int dialogUnits) { return static_cast<int>(std::lround(dialogUnits * units.x / 4.0)); };
    const auto y = [&](int dialogUnits) { return static_cast<int>(std::lround(dialogUnits * units.y / 8.0)); };
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        QWidget* window = dialog.GetWidget();
        const int menuHeight = window->findChild<QMenuBar*>()->height();
        // The template's height excludes the menu bar, so the window is taller by the bar's
        // height, and every control is shifted down by it.
        EXPECT_EQ(window->size(), QSize(x(463), y(244) + menuHeight));
        std::vector<QWidget*> tabStops;
        for (const DialogItemTemplate& item : layout->items) {
            // Items with identifier -1 cannot be looked up with GetDlgItem, so they are left out
            // of both the geometry and the tab-order checks.
            if (item.id == -1)
                continue;
            SCOPED_TRACE(item.id);
            QWidget* control = WidgetFromHandle(dialog.GetDlgItem(item.id));
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->geometry(), QRect(x(item.x), menuHeight + y(item.y), x(item.cx), y(item.cy)));
            tabStops.push_back(control);
        }
        for (size_t i = 0; i + 1 < tabStops.size(); ++i) {
            QWidget* next = tabStops[i]->nextInFocusChain();
            // Walks the focus chain past widgets that take no focus and past widgets inside
            // controls, so only the window's own controls are compared with the template's order.
            while (next->focusPolicy() == Qt::NoFocus || next->parentWidget() != window)
                next = next->nextInFocusChain();
            EXPECT_EQ(next, tabStops[i + 1]) << "after control " << i;
        }
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        // The icon must offer exactly these three sizes, in this order.
        EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    });
}

TEST_F(MainDialogTest, AStoredOutputFolderIsShownAndWrittenBackUnchanged)
{
    // A stored folder containing a space and lacking a trailing slash is shown and saved
    // unchanged; no slash is added.
    WriteSetting("OUTPUT_FOLDER", "/srv/out put");
    TestMainDialog dialog;
    RunModal(dialog, [&] { EXPECT_EQ(dialog.OutputField()->text(), "/srv/out put"); });
    EXPECT_EQ(ReadSetting("OUTPUT_FOLDER", nullptr), "/srv/out put");
}

TEST_F(MainDialogTest, AddFileAppendsThePickedFilesInOrderAndSkipsOneAlreadyListed)
{
    const std::string a = MakeFile("docs/a.pdf"), b = MakeFile("docs/b.pdf"), c = MakeFile("docs/c.pdf");
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        AddFiles(dialog, dir.file("docs"), "\"b.pdf\"");
        // The second pick lists a, b and c, but b is already a row, so the rows become b, a, c.
        AddFiles(dialog, dir.file("docs"), "\"a.pdf\" \"b.pdf\" \"c.pdf\"");
        EXPECT_EQ(dialog.Paths(), (std::vector<std::string>{b, a, c}));
        EXPECT_EQ(dialog.Statuses(), (std::vector<std::string>{"", "", ""}));
    });
    // ADD_PDF keeps the folder with a trailing slash; compare ADD_FOLDER, which is stored without
    // one.
    EXPECT_EQ(ReadSetting("ADD_PDF", nullptr), dir.file("docs") + "/");
}

// Add File starts in the folder it last took files from in this run, also
// when the program started with another folder stored.
TEST_F(MainDialogTest, EachAddFileStartsInTheFolderOfTheLastOne)
{
    MakeFile("docs/a.pdf");
    MakeFile("other/b.pdf");
    WriteSetting("ADD_PDF", (dir.file("docs") + "/").c_str());
    TestMainDialog dialog;
    // Opens Add File only to read the folder it starts in, then rejects it so no row is added.
    const auto startFolder = [&] {
        QString shown;
        DialogAnswer look([&](QWidget* widget) {
            shown = qobject_cast<QFileDialog*>(widget)->directory().absolutePath();
            qobject_cast<QDialog*>(widget)->reject();
        });
        dialog.Click(IDC_ADD_FILE);
        return shown.toStdString();
    };
    RunModal(dialog, [&] {
        EXPECT_EQ(startFolder(), dir.file("docs"));
        AddFiles(dialog, dir.file("docs"), "a.pdf");
        AddFiles(dialog, dir.file("other"), "b.pdf");
        EXPECT_EQ(startFolder(), dir.file("other"));
        AddFiles(dialog, dir.file("docs"), "a.pdf");
        EXPECT_EQ(startFolder(), dir.file("docs"));
        EXPECT_EQ(dialog.Paths(), (std::vector<std::string>{dir.file("docs/a.pdf"), dir.file("other/b.pdf")}));
    });
}

// A file is a duplicate only when a row holds exactly its path.
TEST_F(MainDialogTest, TheDuplicateTestComparesWholePathsExactly)
{
    struct Case {
        const char* listed;
        const char* added;
        bool addsRow;
    };
    // Only the last case has identical paths. A name that extends the other, a name that is a
    // prefix of it, or one that differs only in case each still add a second row.
    for (const Case& c : {Case{"a.pdf.pdf", "a.pdf", true}, Case{"a.pdf", "a.pdf.pdf", true},
                          Case{"a.pdf", "A.pdf", true}, Case{"a.pdf", "a.pdf", false}}) {
        SCOPED_TRACE(std::string(c.listed) + " then " + c.added);
        MakeFile(std::string("d/") + c.listed);
        MakeFile(std::string("d/") + c.added);
        TestMainDialog dialog;
        RunModal(dialog, [&] {
            AddFiles(dialog, dir.file("d"), QString::fromLatin1(c.listed));
            AddFiles(dialog, dir.file("d"), QString::fromLatin1(c.added));
            EXPECT_EQ(dialog.Paths().size(), c.addsRow ? 2u : 1u);
        });
        // The folder is removed so the next case's files do not mix with these.
        std::filesystem::remove_all(dir.file("d"));
    }
}

TEST_F(MainDialogTest, AddFolderAddsThePdfFilesOfTheFolderOnly)
{
    // The extension matches in any case, so B.PDF is taken. A text file, a PDF in a subfolder and
    // a folder named old.pdf are not.
    const std::string a = MakeFile("in/a.pdf"), b = MakeFile("in/B.PDF");
    MakeFile("in/b.txt");
    MakeFile("in/sub/c.pdf");
    std::filesystem::create_directories(dir.file("in/old.pdf"));
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        ChooseFolder(dialog, IDC_ADD_FOLDER, dir.file("in"));
        std::vector<std::string> paths = dialog.Paths();
        // The rows are sorted before comparing, because the folder's listing order is not fixed.
        // In byte order B.PDF comes before a.pdf.
        std::sort(paths.begin(), paths.end());
        EXPECT_EQ(paths, (std::vector<std::string>{b, a}));
    });
    // ADD_FOLDER is stored without a trailing slash.
    EXPECT_EQ(ReadSetting("ADD_FOLDER", nullptr), dir.file("in"));
}

TEST_F(MainDialogTest, RemoveFileDeletesTheSelectedRowsAndRemoveAllEveryRow)
{
    for (const char* name : {"0.pdf", "1.pdf", "2.pdf", "3.pdf"})
        MakeFile(std::string("r/") + name);
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        AddFiles(dialog, dir.file("r"), "\"0.pdf\" \"1.pdf\" \"2.pdf\" \"3.pdf\"");
        ASSERT_EQ(dialog.Paths().size(), 4u);
        dialog.List()->topLevelItem(1)->setSelected(true);
        dialog.List()->topLevelItem(3)->setSelected(true);
        // With rows 1 and 3 selected, rows 0 and 2 remain in their old order. The next click has
        // no selected row to remove, so both rows stay.
        dialog.Click(IDC_REMOVE_FILE);
        EXPECT_EQ(dialog.Paths(), (std::vector<std::string>{dir.file("r/0.pdf"), dir.file("r/2.pdf")}));
        dialog.Click(IDC_REMOVE_FILE);
        EXPECT_EQ(dialog.Paths().size(), 2u);
        dialog.Click(IDC_REMOVE_ALL);
        EXPECT_TRUE(dialog.Paths().empty());
    });
}

TEST_F(MainDialogTest, EveryChangeOfTheOutputFolderIsWrittenAtOnce)
{
    const std::string chosen = dir.file("chosen");
    std::filesystem::create_directories(chosen);
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        dialog.OutputField()->clear();
        // Clearing the field writes an empty value straight away; no focus change or close is
        // needed.
        EXPECT_EQ(ReadSetting("OUTPUT_FOLDER", nullptr), "");
        for (const char* typed : {"/", "/t", "/tm"}) {
            // Only the last character of each string is typed, so the field grows to "/", "/t",
            // "/tm", and the setting follows after each key.
            QTest::keyClick(dialog.OutputField(), typed[std::strlen(typed) - 1]);
            EXPECT_EQ(ReadSetting("OUTPUT_FOLDER", nullptr), typed);
        }
        ChooseFolder(dialog, IDC_BROWSE, chosen);
        EXPECT_EQ(dialog.OutputField()->text().toStdString(), chosen);
        EXPECT_EQ(ReadSetting("OUTPUT_FOLDER", nullptr), chosen);

        // A cancelled Browse leaves both the field and the stored folder as they were.
        DialogAnswer cancel([](QWidget* browser) { qobject_cast<QDialog*>(browser)->reject(); });
        dialog.Click(IDC_BROWSE);
        EXPECT_TRUE(cancel.answered());
        EXPECT_EQ(dialog.OutputField()->text().toStdString(), chosen);
    });
    EXPECT_EQ(ReadSetting("OUTPUT_FOLDER", nullptr), chosen);
}

// Line breaks and other control characters never reach the settings file:
// the field drops them, and the file keeps one line per entry.
TEST_F(MainDialogTest, ALineBreakInTheOutputFolderLeavesTheSettingsFileWhole)
{
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        dialog.OutputField()->setText("/home/u/out\nfile:///home/u/a.pdf\r\t\x7f");
        // Line feed, carriage return, tab and DEL are all removed, and the text around them is
        // joined.
        EXPECT_EQ(dialog.OutputField()->text().toStdString(), "/home/u/outfile:///home/u/a.pdf");
        // Resetting to a plain path makes the file's content predictable for the byte-for-byte
        // check below.
        dialog.OutputField()->setText("/home/u/out");
    });
    std::ifstream file(dir.file("settings.ini"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Read in binary mode so that a stray carriage return would also show up in the comparison.
    EXPECT_EQ(text, "[Settings]\nOUTPUT_FOLDER=/home/u/out\n");
}

// Files dragged from a file manager onto the output folder field give their
// folder, not their addresses; a folder gives itself.
TEST_F(MainDialogTest, DroppedFilesOrAFolderGiveTheOutputFolder)
{
    MakeFile("pdfs/a.pdf");
    MakeFile("pdfs/b.pdf");
    std::filesystem::create_directories(dir.file("out"));
    // Sends a drag-enter and then a drop carrying both URLs and text. The result is true only when
    // the field accepted both events.
    const auto drop = [](QLineEdit* field, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        data.setText("ignored text");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    };
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        QLineEdit* field = dialog.OutputField();
        EXPECT_TRUE(drop(field, {QUrl::fromLocalFile(QString::fromStdString(dir.file("pdfs/a.pdf"))),
                                 QUrl::fromLocalFile(QString::fromStdString(dir.file("pdfs/b.pdf")))}));
        // Two files in one folder give that folder once; the text part of the data is not used.
        EXPECT_EQ(field->text().toStdString(), dir.file("pdfs"));
        EXPECT_TRUE(drop(field, {QUrl::fromLocalFile(QString::fromStdString(dir.file("out")))}));
        EXPECT_EQ(field->text().toStdString(), dir.file("out"));
        // A remote URL is refused, and the field keeps its previous folder.
        EXPECT_FALSE(drop(field, {QUrl("https://example.org/a.pdf")}));
        EXPECT_EQ(field->text().toStdString(), dir.file("out"));
    });
    EXPECT_EQ(ReadSetting("OUTPUT_FOLDER", nullptr), dir.file("out"));
}

TEST_F(MainDialogTest, OkAndHelpDoNothingWhileEscTheCloseBoxAndExitClose)
{
    struct Way {
        const char* name;
        std::function<void(TestMainDialog&)> close;
    };
    const std::vector<Way> ways = {
        {"Esc", [](TestMainDialog& d) { QTest::keyClick(d.GetWidget(), Qt::Key_Escape); }},
        {"close box", [](TestMainDialog& d) { d.GetWidget()->close(); }},
        {"File > Exit",
         [](TestMainDialog& d) {
             // Triggers every action of the first menu in turn, which reaches Exit.
             for (QAction* action : d.GetWidget()->findChild<QMenuBar*>()->actions()[0]->menu()->actions())
                 action->trigger();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        TestMainDialog dialog;
        bool stillOpen = false;
        const int result = RunModal(dialog, [&] {
            // OK, sent as a button-click command, and F1 must both leave the dialog open; this is
            // recorded before the tested way closes it.
            SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            QTest::keyClick(dialog.GetWidget(), Qt::Key_F1);
            stillOpen = dialog.GetWidget()->isVisible();
            way.close(dialog);
            EXPECT_FALSE(dialog.GetWidget()->isVisible());
        });
        EXPECT_TRUE(stillOpen);
        // Every way of closing returns IDCANCEL and shuts the kit down again.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_FALSE(odIsInitialized());
    }
}

} // namespace
