#include "run/PrintToFile.h"

#include "afxwin.h"
#include "print/Printers.h"
#include "win32/UserProfile.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

// The watcher's state, shared with the run's thread: the flags are atomic, the answer is
// written before the watcher starts and read only by it until it stopped.
struct PrintToFileWatch {
    std::thread thread;
    std::atomic<bool> armed{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{true};
    std::mutex mutex;
    std::condition_variable wake;
    CString tempFileName;
};

PrintToFileWatch& Watch()
{
    static PrintToFileWatch watch;
    return watch;
}

constexpr auto kWatchInterval = std::chrono::milliseconds(500);
constexpr int kMaxPrinterName = 100;

CString ClassOf(HWND hWnd)
{
    char name[64] = {};
    GetClassName(hWnd, name, sizeof name);
    return name;
}

CString TextOf(HWND hWnd)
{
    char text[256] = {};
    GetWindowText(hWnd, text, sizeof text);
    return text;
}

// The prompt's edit box (empty) and OK button; false when the window has not both.
bool FindPromptControls(HWND prompt, HWND& edit, HWND& ok)
{
    edit = ok = nullptr;
    for (HWND child = GetWindow(prompt, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const CString className = ClassOf(child);
        if (!edit && className.CompareNoCase("Edit") == 0 && GetWindowTextLength(child) == 0)
            edit = child;
        else if (!ok && className.CompareNoCase("Button") == 0 && TextOf(child) == "OK")
            ok = child;
    }
    return edit && ok;
}

// Answers the prompt when it is there: true when it was answered.
bool AnswerPrintToFilePrompt(const CString& answer)
{
    HWND edit = nullptr;
    HWND ok = nullptr;
    HWND prompt = FindWindow("#32770", "Print to File");
    // Of several such windows, the one still waiting for its answer.
    while (prompt && !FindPromptControls(prompt, edit, ok)) {
        do
            prompt = GetWindow(prompt, GW_HWNDNEXT);
        while (prompt && (ClassOf(prompt) != "#32770" || TextOf(prompt) != "Print to File"));
    }
    if (!prompt)
        return false;
    for (int i = 0; i < answer.GetLength(); ++i)
        SendMessage(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(answer[i])), 0);
    SendMessage(ok, WM_LBUTTONDOWN, 5, 5);
    SendMessage(ok, WM_LBUTTONUP, 5, 5);
    // The window system's buttons here act on the mouse as it moves, not on mouse messages
    // sent to them: the button is pressed as well.
    SendMessage(ok, BM_CLICK, 0, 0);
    return true;
}

}  // namespace

const CString& TempFileName() { return Watch().tempFileName; }

CString MakeTempFileName()
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "oxelXXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return Watch().tempFileName = CString();
    close(fd);
    // The name is the answer; the print writes the file.
    std::filesystem::remove(pattern, error);
    return Watch().tempFileName = pattern.c_str();
}

void DeleteTempFile()
{
    if (Watch().tempFileName.IsEmpty())
        return;
    std::error_code error;
    std::filesystem::remove(Watch().tempFileName.GetString(), error);
}

void FreeTempFileName()
{
    DeleteTempFile();
    Watch().tempFileName.Empty();
}

void PrintToFileWatcher()
{
    PrintToFileWatch& watch = Watch();
    std::unique_lock lock(watch.mutex);
    while (!watch.stop) {
        watch.wake.wait_for(lock, kWatchInterval, [&] { return watch.stop.load(); });
        if (watch.stop || !watch.armed)
            continue;
        lock.unlock();
        DeleteTempFile();
        if (AnswerPrintToFilePrompt(watch.tempFileName))
            watch.armed = false;
        lock.lock();
    }
    watch.finished = true;
}

void StartPrintToFileWatcher()
{
    PrintToFileWatch& watch = Watch();
    if (watch.thread.joinable())
        return;
    watch.stop = false;
    watch.armed = false;
    watch.finished = false;
    watch.thread = std::thread(PrintToFileWatcher);
}

void StopPrintToFileWatcher()
{
    PrintToFileWatch& watch = Watch();
    if (!watch.thread.joinable())
        return;
    {
        std::lock_guard lock(watch.mutex);
        watch.stop = true;
    }
    watch.wake.notify_all();
    // A message the watcher sends is handled on this thread: keep answering until it ended.
    while (!watch.finished) {
        MSG msg;
        ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    watch.thread.join();
    watch.stop = false;
    watch.armed = false;
}

void ArmPrintToFileWatcher() { Watch().armed = true; }

bool IsPrintToFileWatcherArmed() { return Watch().armed; }

CString GetDefaultPrinter()
{
    char entry[1000] = {};
    ::GetProfileString("windows", "device", "default", entry, sizeof entry);
    return entry;
}

void SetDefaultPrinterEntry(LPCTSTR lpszEntry) { ::WriteProfileString("windows", "device", lpszEntry); }

BOOL SetDefaultPrinter(LPCTSTR lpszPrinterName)
{
    const CString name = lpszPrinterName ? lpszPrinterName : "";
    afx::print::PrinterEntry printer;
    if (name.IsEmpty() || name.GetLength() > kMaxPrinterName || !afx::print::FindPrinter(name.GetString(), &printer))
        return FALSE;
    CString entry;
    entry.Format("%s,winspool,%s", static_cast<LPCTSTR>(name), printer.port.c_str());
    if (entry.CompareNoCase(GetDefaultPrinter()) != 0)
        SetDefaultPrinterEntry(entry);
    return TRUE;
}

namespace {

CString DefaultPrinterEntry()
{
    char entry[1000] = {};
    ::GetProfileString("windows", "device", "", entry, sizeof entry);
    return entry;
}

}  // namespace

CDefaultPrinterKeeper::CDefaultPrinterKeeper() : m_strEntry(DefaultPrinterEntry()) {}

CDefaultPrinterKeeper::~CDefaultPrinterKeeper()
{
    if (DefaultPrinterEntry() != m_strEntry)
        ::WriteProfileString("windows", "device", m_strEntry.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strEntry));
}

void ListFiles(LPCTSTR lpszPattern, CStringArray& names)
{
    CFileFind finder;
    BOOL more = finder.FindFile(lpszPattern);
    bool found = false;
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        names.Add(finder.GetFileName());
        found = true;
    }
    if (!found)
        std::fputs("No files in current directory!\n", stdout);
}
