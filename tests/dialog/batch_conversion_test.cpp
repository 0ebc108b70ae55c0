// Convert and Cancel: statuses, the drawings written, the stop between
// files, the output folder check and the closing question.
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "dwg_readers.h"
#include "kit/host_services.h"
#include "minimal_pdf.h"
#include "scratch_dir.h"
#include "tmpfs_mount.h"
#include "shell/cursor_and_capture.h"
#include "shell/settings.h"
#include "test_main_dialog.h"

namespace {

// The closing question on its own, shown when every file converted; kOpenFolder is its last
// sentence, which is appended after a summary otherwise.
constexpr char kQuestion[] =
    "The PDF files have been converted successfully. Do you want to open the output folder?";
constexpr char kOpenFolder[] = "Do you want to open the output folder?";

class BatchConversionTest : public testing::Test {
protected:
    // Each test gets its own settings file in a scratch directory, with an existing out folder
    // stored as the output folder, so every dialog opened later starts with it in the field.
    void SetUp() override
    {
        g_strSettingsPath = dir.file("settings.ini");
        std::filesystem::create_directories(dir.file("out"));
        WriteSetting("OUTPUT_FOLDER", dir.file("out").c_str());
    }
    // Clearing the path keeps tests outside this fixture from reading or writing this test's
    // settings file.
    void TearDown() override { g_strSettingsPath.clear(); }

    // A one-page PDF with one stroked line from (0, 0) to (100, 50).
    std::string MakePdf(const std::string& name)
    {
        // The name may include a subfolder, as in in/plan.pdf, so that folder is created first.
        std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
        MinimalPdf pdf;
        PdfPage page;
        page.content = "0 0 m 100 50 l S\n";
        pdf.addPage(page);
        pdf.writeTo(dir.file(name));
        return dir.file(name);
    }

    // Rows for the paths, added straight to the list.
    static void List(TestMainDialog& dialog, const std::vector<std::string>& paths)
    {
        // Rows are added without the dialog's own add command, so only the path column is set and
        // the status starts empty, as the refused-folder tests expect.
        for (const std::string& path : paths)
            dialog.List()->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromStdString(path)}));
    }

    ScratchDir dir;
    // Answers No to each box it records; the tests that compare messages.texts() read what the
    // dialogs showed through it.
    MessageRecorder messages{IDNO};
};

TEST_F(BatchConversionTest, ConvertsRealPdfsIntoDrawingsWithAStatusPerRow)
{
    // Two real PDFs with a broken file listed between them, so a failure in the middle must not
    // stop the batch; section.v2.pdf checks that only the last extension is replaced, giving
    // section.v2.dwg.
    const std::string plan = MakePdf("in/plan.pdf"), section = MakePdf("in/section.v2.pdf");
    std::ofstream(dir.file("in/broken.pdf")) << "not a PDF";
    MessageRecorder answeredYes(IDYES);
    FakeOpener opener;
    TestMainDialog dialog;
    std::vector<std::string> statusesWhileConverting;
    RunModal(dialog, [&] {
        List(dialog, {plan, dir.file("in/broken.pdf"), section});
        dialog.Click(IDC_CONVERT);
        // Convert returns only after the whole batch, so the statuses are final here and the wait
        // cursor has already been removed.
        EXPECT_EQ(dialog.Statuses(), (std::vector<std::string>{"Success!", "Fail!", "Success!"}));
        EXPECT_TRUE(dialog.ActionButtonsEnabled(true));
        EXPECT_EQ(GetCursor(), nullptr);
    });
    ASSERT_EQ(answeredYes.shown.size(), 1u);
    // With a failure, the summary gives the counts and each failed file's reason, then asks the
    // last sentence of the question; the Yes answer opens out/ with a trailing slash.
    EXPECT_EQ(answeredYes.shown[0].text, "Converted: 2 of 3 PDF files\nFailed: 1\n\nCan't open file " +
                                             dir.file("in/broken.pdf") +
                                             ": the file is damaged or is not a PDF file\n\n" + kOpenFolder);
    EXPECT_EQ(answeredYes.shown[0].caption, "Information");
    EXPECT_EQ(answeredYes.shown[0].type, MB_YESNO | MB_ICONINFORMATION);
    EXPECT_EQ(opener.WaitForCalls(1), (std::vector<std::string>{dir.file("out") + "/"}));

    // Only the two drawings may end up in out/; directory order is unspecified, hence the sort.
    const std::vector<std::string> drawings = {dir.file("out/plan.dwg"), dir.file("out/section.v2.dwg")};
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("out")))
        written.push_back(entry.path().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, drawings);
    for (const std::string& drawing : drawings) {
        SCOPED_TRACE(drawing);
        // Every DWG reader must accept each drawing and find the one line at the PDF's
        // coordinates, with kByLayer.
        const dwg_readers::ReadBack back = dwg_readers::ReadWithAllReaders(drawing);
        ASSERT_TRUE(dwg_readers::AllAccept(back));
        EXPECT_TRUE(dwg_readers::AllSee(back, {dwg_readers::Line({0, 0}, {100, 50}, dwg_readers::kByLayer)}));
    }
}

TEST_F(BatchConversionTest, EachFileRunsWithTheButtonsDisabledTheWaitCursorAndItsRowShownConverting)
{
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        List(dialog, {"/in/a.pdf", "/in/b.pdf"});
        // The fake conversion runs inside the batch, so it can inspect the dialog while its own
        // file is converting; a nonzero result counts as success and 0 as failure.
        dialog.convert = [&](const char* pdf, const char* dwg) {
            const int row = std::string(pdf) == "/in/a.pdf" ? 0 : 1;
            EXPECT_EQ(dialog.Statuses()[row], "Converting...");
            // The other row shows Ready! before its turn and Success! after it.
            EXPECT_EQ(dialog.Statuses()[1 - row], row == 0 ? "Ready!" : "Success!");
            // The drawing path is the output folder followed by the PDF's name with .dwg in place
            // of .pdf.
            EXPECT_EQ(dwg, dir.file("out/") + (row == 0 ? "a.dwg" : "b.dwg"));
            EXPECT_TRUE(dialog.ActionButtonsEnabled(false));
            EXPECT_TRUE(dialog.Button(IDC_CANCEL_CONVERT)->isEnabled());
            // While a file converts, Cancel is the only enabled action and the cursor is the
            // standard wait cursor.
            EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_WAIT));
            return 1;
        };
        dialog.Click(IDC_CONVERT);
        EXPECT_EQ(dialog.Statuses(), (std::vector<std::string>{"Success!", "Success!"}));
    });
}

TEST_F(BatchConversionTest, CancelDuringTheSecondOfFiveFilesStopsBeforeTheThird)
{
    TestMainDialog dialog;
    int calls = 0;
    RunModal(dialog, [&] {
        List(dialog, {"/in/1.pdf", "/in/2.pdf", "/in/3.pdf", "/in/4.pdf", "/in/5.pdf"});
        dialog.convert = [&](const char*, const char*) {
            // The queued click runs only when the batch dispatches events between files, that is,
            // after file 2 has returned. So file 2 finishes as Success! and files 3 to 5 stay
            // Ready!.
            if (++calls == 2)
                QMetaObject::invokeMethod(dialog.Button(IDC_CANCEL_CONVERT), "click", Qt::QueuedConnection);
            // Call 1 returns 0, so file 1 fails; all later calls succeed. The counter is set to 10
            // before the second run, so the cancel never fires again.
            return calls == 1 ? 0 : 1;
        };
        dialog.Click(IDC_CONVERT);
        EXPECT_EQ(dialog.Statuses(), (std::vector<std::string>{"Fail!", "Success!", "Ready!", "Ready!", "Ready!"}));
        EXPECT_TRUE(dialog.ActionButtonsEnabled(true));

        // The next Convert clears the stop and converts the whole list.
        calls = 10;
        dialog.Click(IDC_CONVERT);
        EXPECT_EQ(dialog.Statuses(), std::vector<std::string>(5, "Success!"));
    });
    // The first run's summary counts the three files never reached as cancelled; the second run,
    // with all files successful, asks only the question.
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  std::string("Converted: 1 of 5 PDF files\nFailed: 1\nNot converted (cancelled): 3\n\n") + kOpenFolder,
                  kQuestion}));
    EXPECT_EQ(messages.shown[0].type, MB_YESNO | MB_ICONINFORMATION);
}

// Between two files the batch dispatches messages without the dialog's
// keyboard handling: Esc, Enter (also on the focused Cancel button), Tab and
// the Cancel button's mnemonic neither end, hide nor stop anything.
TEST_F(BatchConversionTest, KeysDuringABatchReachNoDialogHandler)
{
    TestMainDialog dialog;
    std::vector<bool> shown;
    RunModal(dialog, [&] {
        List(dialog, {"/in/1.pdf", "/in/2.pdf", "/in/3.pdf"});
        QPushButton* cancel = dialog.Button(IDC_CANCEL_CONVERT);
        dialog.convert = [&](const char*, const char*) {
            // Recorded at the start of each file: the dialog must still be visible when each
            // conversion starts.
            shown.push_back(dialog.GetWidget()->isVisible());
            if (shown.size() == 1)
                QMetaObject::invokeMethod(
                    dialog.GetWidget(),
                    [&] {
                        // Queued from inside the first conversion, so the keys arrive while the
                        // batch dispatches messages between files; they go both to the Cancel
                        // button and to the dialog itself.
                        for (QWidget* target : {static_cast<QWidget*>(cancel), dialog.GetWidget()})
                            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab})
                                QTest::keyClick(target, key);
                        // Even this press leaves all three rows converting to Success!, so nothing
                        // stopped the batch.
                        QTest::keyClick(cancel, Qt::Key_C, Qt::AltModifier);
                    },
                    Qt::QueuedConnection);
            return 1;
        };
        dialog.Click(IDC_CONVERT);
        EXPECT_EQ(dialog.Statuses(), std::vector<std::string>(3, "Success!"));
        EXPECT_TRUE(dialog.GetWidget()->isVisible());
        // Outside a batch the dialog's keys work again.
        QTest::keyClick(dialog.GetWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.GetWidget()->isVisible());
    });
    EXPECT_EQ(shown, std::vector<bool>(3, true));
}

// A request to end the dialog during a batch (the close box, which Alt+F4
// also sends, or File > Exit) stops the batch as Cancel does: the file in
// hand is finished, the dialog stays on screen until then, and it ends, and
// the kit stops, once Convert has returned, without the closing question.
TEST_F(BatchConversionTest, EndingTheDialogDuringABatchStopsItAfterTheCurrentFile)
{
    // Each way is queued from inside the first conversion, so the request to end arrives after
    // file 1 and before file 2.
    const std::vector<std::pair<const char*, std::function<void(TestMainDialog&)>>> ways = {
        {"close box", [](TestMainDialog& d) { d.GetWidget()->close(); }},
        {"File > Exit",
         [](TestMainDialog& d) { d.GetWidget()->findChild<QMenuBar*>()->actions()[0]->menu()->actions()[0]->trigger(); }},
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        TestMainDialog dialog;
        std::vector<bool> shownAndStarted;
        bool endedWithConvert = false;
        const int result = RunModal(dialog, [&] {
            List(dialog, {"/in/1.pdf", "/in/2.pdf", "/in/3.pdf"});
            dialog.convert = [&](const char*, const char*) {
                // odIsInitialized must be true while a file converts and false once the dialog has
                // ended.
                shownAndStarted.push_back(dialog.GetWidget()->isVisible() && odIsInitialized());
                QMetaObject::invokeMethod(dialog.GetWidget(), [&] { end(dialog); }, Qt::QueuedConnection);
                return 1;
            };
            dialog.Click(IDC_CONVERT);
            EXPECT_EQ(dialog.Statuses(), (std::vector<std::string>{"Success!", "Ready!", "Ready!"}));
            // Read just after Convert returns, while still inside the modal run: the dialog has
            // already ended by then.
            endedWithConvert = !dialog.GetWidget()->isVisible();
        });
        // Either way of ending makes the modal run return IDCANCEL.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(endedWithConvert);
        EXPECT_EQ(shownAndStarted, std::vector<bool>{true});
        // Ending the dialog during a batch shows neither a summary nor the question.
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_FALSE(odIsInitialized());
    }
}

TEST_F(BatchConversionTest, AFolderThatCannotBeListedConvertsNothing)
{
    // A regular file stands for a path that exists but is not a folder.
    std::ofstream(dir.file("a-file")) << "x";
    for (const std::string& folder : {dir.file("missing"), dir.file("a-file")}) {
        SCOPED_TRACE(folder);
        MessageRecorder recorder;
        TestMainDialog dialog;
        bool converted = false;
        RunModal(dialog, [&] {
            List(dialog, {"/in/a.pdf"});
            dialog.convert = [&](const char*, const char*) { return converted = true; };
            dialog.OutputField()->setText(QString::fromStdString(folder));
            // Focus starts on Convert, so the test can see it move to the output field after the
            // refusal.
            dialog.Button(IDC_CONVERT)->setFocus();
            dialog.Click(IDC_CONVERT);
            EXPECT_EQ(dialog.GetWidget()->focusWidget(), dialog.OutputField());
            // The refusal happens before any row is touched, so each status stays as empty as List
            // left it.
            EXPECT_EQ(dialog.Statuses(), (std::vector<std::string>{""}));
            EXPECT_TRUE(dialog.ActionButtonsEnabled(true));
        });
        EXPECT_FALSE(converted);
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].text, "Please select a valid output folder.");
        EXPECT_EQ(recorder.shown[0].type, MB_ICONINFORMATION);
    }
}

// An output folder the drawings cannot go into (a read-only file system,
// which binds root too) is refused once, with the reason, before any file.
TEST_F(BatchConversionTest, AnOutputFolderThatCannotBeWrittenIsRefusedOnceWithTheReason)
{
    const std::string folder = dir.file("read-only");
    std::filesystem::create_directories(folder);
    // Needs the right to mount, so the test is skipped when either the mount or the switch to
    // read-only fails.
    TmpfsMount readOnly(folder);
    if (!readOnly.mounted() || !readOnly.makeReadOnly())
        GTEST_SKIP() << "cannot mount a read-only file system here (" << readOnly.error() << "); needs root";
    MessageRecorder recorder;
    TestMainDialog dialog;
    int converted = 0;
    RunModal(dialog, [&] {
        List(dialog, {"/in/a.pdf", "/in/b.pdf"});
        dialog.convert = [&](const char*, const char*) { return ++converted; };
        dialog.OutputField()->setText(QString::fromStdString(folder));
        dialog.Click(IDC_CONVERT);
        EXPECT_EQ(dialog.GetWidget()->focusWidget(), dialog.OutputField());
        // Refused before the first file: no row changes, and convert is never called.
        EXPECT_EQ(dialog.Statuses(), (std::vector<std::string>{"", ""}));
    });
    EXPECT_EQ(converted, 0);
    // The reason names the folder with its trailing slash, followed by the system's error text.
    EXPECT_EQ(recorder.texts(), std::vector<std::string>{"Please select a valid output folder. Can't write to " +
                                                         folder + "/: Read-only file system"});
    EXPECT_EQ(recorder.shown[0].type, MB_ICONINFORMATION);
}

// A PDF in a folder that takes no file gets its picture beside its drawing,
// and the drawing refers to it there.
TEST_F(BatchConversionTest, APdfInAReadOnlyFolderGetsItsPictureBesideTheDrawing)
{
    const std::string folder = dir.file("read-only");
    std::filesystem::create_directories(folder);
    TmpfsMount readOnly(folder);
    if (!readOnly.mounted())
        GTEST_SKIP() << "cannot mount a file system here (" << readOnly.error() << "); needs root";
    // The PDF is written before the switch to read-only, since the folder takes no file
    // afterwards.
    const std::string pdf = folder + "/plan.pdf";
    // A 2 by 2 grey image drawn into a 100 by 50 box at (20, 30); its picture cannot be written
    // beside the PDF in this folder.
    std::ofstream(pdf) << ImagePdf("/Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
                                   std::string(4, '\x80'), "q 100 0 0 50 20 30 cm /Im1 Do Q");
    ASSERT_TRUE(readOnly.makeReadOnly()) << readOnly.error();
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        List(dialog, {pdf});
        dialog.Click(IDC_CONVERT);
        EXPECT_EQ(dialog.Statuses(), std::vector<std::string>{"Success!"});
    });
    // The only message is the question, so placing the picture in the output folder does not count
    // as a failure.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kQuestion});
    const dwg_readers::ReadBack back = dwg_readers::ReadWithAllReaders(dir.file("out/plan.dwg"));
    ASSERT_TRUE(dwg_readers::AllAccept(back));
    // LibreDWG's report lists the image definitions. There must be exactly one, and its file must
    // lie in out/ and exist.
    const auto definitions = back.report(dwg_readers::kLibreDwg).imageDefs;
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(std::filesystem::path(definitions[0].file).parent_path(), dir.file("out"));
    EXPECT_TRUE(std::filesystem::is_regular_file(definitions[0].file)) << definitions[0].file;
}

TEST_F(BatchConversionTest, TheOutputFolderIsResolvedToAnAbsolutePathEndingWithASlash)
{
    // Relative fields resolve against the working directory, so the test moves into the scratch
    // directory and restores the previous one at the end.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // A plain name, the same with a trailing slash, and a path through . and .. all resolve to the
    // scratch out/ folder, so each run writes out/plan.dwg.
    for (const char* field : {"out", "out/", "./in/../out"}) {
        SCOPED_TRACE(field);
        // Created so that the path through in/ names an existing folder.
        std::filesystem::create_directories(dir.file("in"));
        TestMainDialog dialog;
        std::string written;
        RunModal(dialog, [&] {
            List(dialog, {"/docs/plan.pdf"});
            dialog.convert = [&](const char*, const char* dwg) {
                written = dwg;
                // Returning 0 fails the file; only the drawing path handed in matters here.
                return 0;
            };
            dialog.OutputField()->setText(field);
            dialog.Click(IDC_CONVERT);
        });
        EXPECT_EQ(written, dir.file("out/plan.dwg"));
    }
    std::filesystem::current_path(saved);
}

// Yes to the question with an opener that cannot be started, or that finds
// no way to open the folder: a message names the folder not opened.
TEST_F(BatchConversionTest, YesSaysWhichFolderCouldNotBeOpened)
{
    // Each opener kind is paired with the ending of the message it causes.
    const std::vector<std::pair<FakeOpener::Kind, std::string>> openers = {
        {FakeOpener::kMissing, "could not be started."}, {FakeOpener::kFailing, "found no way to open it."}};
    for (const auto& [kind, reason] : openers) {
        SCOPED_TRACE(reason);
        MessageRecorder answeredYes(IDYES);
        FakeOpener opener(kind);
        TestMainDialog dialog;
        RunModal(dialog, [&] {
            List(dialog, {"/in/a.pdf"});
            dialog.convert = [](const char*, const char*) { return 1; };
            dialog.Click(IDC_CONVERT);
            EXPECT_TRUE(dialog.GetWidget()->isVisible());
        });
        QElapsedTimer waited;
        waited.start();
        // The opener's failure is reported after the modal run has returned, so events are pumped
        // in 50 ms slices for up to 10 seconds until the second message arrives.
        while (answeredYes.shown.size() < 2 && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(answeredYes.texts(),
                  (std::vector<std::string>{kQuestion, "Could not open \"" + dir.file("out") +
                                                           "/\": the desktop's opener \"xdg-open\" " + reason}));
    }
}

// Without a drawing there is no question: an empty list says nothing, a
// list whose files all failed says so in the plain form.
TEST_F(BatchConversionTest, NoQuestionWithoutASuccess)
{
    // An empty list, then two rows that both fail; only the second run produces a message, so one
    // text is recorded in all.
    for (const std::vector<std::string>& rows : {std::vector<std::string>{}, {"/in/a.pdf", "/in/b.pdf"}}) {
        TestMainDialog dialog;
        RunModal(dialog, [&] {
            List(dialog, rows);
            dialog.convert = [](const char*, const char*) { return 0; };
            dialog.Click(IDC_CONVERT);
            // For the empty list this expects no statuses at all.
            EXPECT_EQ(dialog.Statuses(), std::vector<std::string>(rows.size(), "Fail!"));
            EXPECT_TRUE(dialog.ActionButtonsEnabled(true));
        });
    }
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Converted: 0 of 2 PDF files\nFailed: 2"});
    EXPECT_EQ(messages.shown[0].type, MB_ICONINFORMATION);
}

// A failure the engine reports by throwing fails only that file.
TEST_F(BatchConversionTest, AnExceptionFromTheConversionFailsItsRowAndTheBatchGoesOn)
{
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        List(dialog, {"/in/a.pdf", "/in/b.pdf"});
        // The throw is caught for that file alone; its text takes the place of a failed file's
        // reason in the summary.
        dialog.convert = [](const char* pdf, const char*) -> int {
            if (std::string(pdf) == "/in/a.pdf")
                throw std::runtime_error("out of memory");
            return 1;
        };
        dialog.Click(IDC_CONVERT);
        EXPECT_EQ(dialog.Statuses(), (std::vector<std::string>{"Fail!", "Success!"}));
        EXPECT_TRUE(dialog.ActionButtonsEnabled(true));
        EXPECT_EQ(GetCursor(), nullptr);
    });
    EXPECT_EQ(messages.texts(), std::vector<std::string>{std::string("Converted: 1 of 2 PDF files\nFailed: 1\n\n"
                                                                     "out of memory\n\n") + kOpenFolder});
}

TEST_F(BatchConversionTest, TwoPdfsWithTheSameTitleWriteTheSameDrawingAndBothSucceed)
{
    // Two PDFs with the same name in different folders both map to out/plan.dwg; the second
    // overwrites the first, both rows report success, and one drawing remains.
    const std::string first = MakePdf("x/plan.pdf"), second = MakePdf("y/plan.pdf");
    TestMainDialog dialog;
    RunModal(dialog, [&] {
        List(dialog, {first, second});
        dialog.Click(IDC_CONVERT);
        EXPECT_EQ(dialog.Statuses(), (std::vector<std::string>{"Success!", "Success!"}));
    });
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("out")))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"plan.dwg"});
    EXPECT_TRUE(dwg_readers::AllReadersAccept(dir.file("out/plan.dwg")));
}

} // namespace
