// The unattended print's helpers: the watcher that answers this process's "Print to File"
// prompt with the run's temporary name, the program's own default printer entry, and the
// listing of files.
#include "run/PrintToFile.h"

#include "QtApp.h"

#include "afxwin.h"
#include "dialog/DialogInternal.h"
#include "print/Printers.h"
#include "win32/Profile.h"
#include "win32/UserProfile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A prompt as a printer on a file port raises it: a dialog with an empty edit box and OK.
class CFilePrompt : public CWnd {
public:
    // The window is visible as soon as it is constructed, so a watcher can meet it from then on. A
    // non-empty initialText imitates a prompt that someone has already typed into.
    explicit CFilePrompt(const char* title, const char* initialText = "")
    {
        // The "#32770" dialog class has to be registered before CreateEx can use it.
        AfxRegisterDialogClasses();
        CreateEx(0, "#32770", title, WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 320, 120), nullptr, 0);
        m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 300, 34), this, 1152);
        m_edit.SetWindowText(initialText);
        m_ok.Create("OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(10, 60, 90, 86), this, IDOK);
    }
    ~CFilePrompt() override
    {
        // Destroying the window here happens while the edit box, the button and the OnCommand
        // override still exist, because members are destroyed after this body. The test of the
        // handle skips a window that is already gone.
        if (m_hWnd)
            DestroyWindow();
    }
    std::string Answer() const
    {
        CString text;
        m_edit.GetWindowText(text);
        return text.GetString();
    }

    // Set only by a click notification from OK and never reset, so it tells a confirmed prompt
    // from one whose text was merely filled in.
    bool m_bConfirmed = false;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // WM_COMMAND packs the control id in the low word and the notification code in the high
        // word. Both are checked, as the button can send other notifications under the same id.
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED)
            m_bConfirmed = true;
        return CWnd::OnCommand(wParam, lParam);
    }

private:
    CEdit m_edit;
    CButton m_ok;
};

// Lets this thread's windows answer for a while, or until done says so.
template <class Done>
double PumpUntil(Done done, double seconds)
{
    // A steady clock is used so that a change of the system time cannot shorten or stretch the
    // wait.
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The condition is looked at before the limit counts, so an event that arrives in the last
        // round is still seen. The result is the elapsed seconds in both cases, and callers must
        // test their condition themselves to know which one ended the wait.
        if (done() || waited > seconds)
            return waited;
        // The prompts belong to this thread, so they can react only while it processes events. A
        // plain sleep would leave them unanswered.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The Qt application must exist before a test creates a window or pumps events. After each test
// the "device" entry is deleted, which is what passing a null value to WriteProfileString does, so
// no test inherits a default printer from the one before.
class PrintToFile : public ::testing::Test {
protected:
    void SetUp() override { testsupport::QtApp(); }
    void TearDown() override { WriteProfileString("windows", "device", nullptr); }
};

TEST_F(PrintToFile, TheTemporaryNameIsFreshAndItsFileIsRemoved)
{
    const std::string first = MakeTempFileName().GetString();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(fs::path(first).parent_path(), fs::temp_directory_path());
    EXPECT_FALSE(fs::exists(first)) << "a name for the printer to write";
    std::ofstream(first) << "printed";
    // This removes the file but is not the end of the name's use: the test writes the same path
    // again, and FreeTempFileName then removes the file and clears the name as well.
    DeleteTempFile();
    EXPECT_FALSE(fs::exists(first));
    std::ofstream(first) << "printed";
    FreeTempFileName();
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(TempFileName().IsEmpty());
    EXPECT_NE(MakeTempFileName().GetString(), first);
    FreeTempFileName();
}

TEST_F(PrintToFile, TheArmedWatcherAnswersItsProcesssPromptWithinASecondOnlyOnce)
{
    CPrintToFileWatch watch;
    // Two decoys stand open for the whole test, one with another title and one with the right
    // title but a filled box. Both are older than the real prompt, so taking the first dialog
    // found would show up as a wrong answer.
    CFilePrompt other("Save As");
    CFilePrompt filled("Print to File", "kept.prn");
    {
        CFilePrompt prompt("Print to File");
        // Not armed: the prompt waits.
        PumpUntil([&] { return prompt.m_bConfirmed; }, 0.7);
        // The watcher object already exists at this point, so 0.7 seconds without an answer shows
        // that its existence alone is not enough and arming is required.
        EXPECT_FALSE(prompt.m_bConfirmed);
        ArmPrintToFileWatcher();
        const double waited = PumpUntil([&] { return prompt.m_bConfirmed; }, 2.0);
        EXPECT_TRUE(prompt.m_bConfirmed);
        // The pump allows 2.0 seconds but the answer must come within 1.0, so a late answer and a
        // missing one fail on different checks.
        EXPECT_LT(waited, 1.0);
        EXPECT_EQ(prompt.Answer(), std::string(TempFileName().GetString()));
        EXPECT_FALSE(IsPrintToFileWatcherArmed()) << "one prompt per arming";
    }
    // The condition is never true, so this waits the full 0.7 seconds and gives the watcher time
    // to touch the decoys after its one answer.
    PumpUntil([] { return false; }, 0.7);
    EXPECT_FALSE(other.m_bConfirmed) << "another window is left alone";
    EXPECT_FALSE(filled.m_bConfirmed);
    EXPECT_EQ(filled.Answer(), "kept.prn") << "a prompt someone typed into is not touched";
}

TEST_F(PrintToFile, TheDefaultPrinterIsTheProgramsOwnEntryAndIsKept)
{
    // Relies on there being no "device" entry, in which case the name "default" is reported.
    EXPECT_EQ(std::string(GetDefaultPrinter().GetString()), "default");
    {
        // The keeper's effect comes when it goes out of scope, so the inner block has to close
        // before the restored value can be checked.
        CDefaultPrinterKeeper keeper;
        ASSERT_TRUE(SetDefaultPrinter(afx::print::PdfPrinterName));
        // A bare printer name goes in and the stored entry is the full "name,driver,port" text,
        // here with winspool and the port FILE:.
        EXPECT_EQ(std::string(GetDefaultPrinter().GetString()), std::string(afx::print::PdfPrinterName) +
                                                                     ",winspool,FILE:");
        EXPECT_FALSE(SetDefaultPrinter("No Such Printer"));
        EXPECT_FALSE(SetDefaultPrinter(std::string(120, 'P').c_str())) << "longer than a printer name";
    }
    EXPECT_EQ(std::string(GetDefaultPrinter().GetString()), "default") << "an entry that was not there goes again";
    // Unlike SetDefaultPrinter, this call takes the complete entry. It sets up the second case,
    // where the keeper must put an earlier entry back instead of removing one.
    SetDefaultPrinterEntry("Office Laser,winspool,LPT1:");
    {
        CDefaultPrinterKeeper keeper;
        SetDefaultPrinterEntry("Other,winspool,LPT2:");
    }
    EXPECT_EQ(std::string(GetDefaultPrinter().GetString()), "Office Laser,winspool,LPT1:");
}

TEST_F(PrintToFile, ListFilesNamesTheMatchesOrSaysThereAreNone)
{
    const fs::path folder = fs::temp_directory_path() / ("t25a_list_" + std::to_string(getpid()));
    // A directory whose name also fits *.pdf. It must not be listed, so the count below is two and
    // not three.
    fs::create_directories(folder / "sub.pdf");
    std::ofstream(folder / "file1.pdf") << "1";
    std::ofstream(folder / "file2.pdf") << "2";
    std::ofstream(folder / "notes.txt") << "3";
    CStringArray names;
    ListFiles((folder / "*.pdf").string().c_str(), names);
    ASSERT_EQ(names.GetSize(), 2);
    // The results are bare file names without the folder, although the pattern was a full path.
    EXPECT_EQ(std::string(names[0].GetString()), "file1.pdf");
    EXPECT_EQ(std::string(names[1].GetString()), "file2.pdf");
    testing::internal::CaptureStdout();
    ListFiles((folder / "*.mdi").string().c_str(), names);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No files in current directory!\n");
    // A search without matches prints its message and leaves the array as it was, so the two names
    // of the earlier search are still there. A caller that reuses an array cannot read its size as
    // the result of the last search.
    EXPECT_EQ(names.GetSize(), 2);
    fs::remove_all(folder);
}

}  // namespace
