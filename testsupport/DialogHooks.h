// Test hooks for message boxes and modal dialogs, installed for every test by TestMain:
// each message box is recorded and answered from the test's script, each modal dialog runs
// the test's scripted action once it has initialised. A box or dialog the running test did
// not script fails that test (and is answered with Cancel, or its default button).
#pragma once

#include <functional>
#include <string>
#include <vector>

class CDialog;
class CPropertyPage;
class CPropertySheet;
class CString;
class CWnd;

namespace testsupport {

// One message box as it was shown.
struct MessageBoxRecord {
    std::string text;
    std::string caption;
    unsigned icon = 0;         // MB_ICONHAND ... or 0
    unsigned buttons = 0;      // MB_OK ... MB_RETRYCANCEL
    unsigned type = 0;         // the flags as given
    int defaultButton = 0;     // the answer of the default button
    int answer = 0;            // what the script answered
};

// The message boxes a test expects, in order; while it lives, every box must match the next
// expectation. Its end fails the test when an expected box did not come.
class MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    // The next box's text must contain textPart; it is answered with answer (IDOK ...).
    MessageBoxScript& Expect(std::string textPart, int answer);
    // Every box seen while the script lived, expected or not.
    const std::vector<MessageBoxRecord>& Seen() const { return m_seen; }

private:
    struct Expectation {
        std::string textPart;
        int answer;
    };
    std::vector<Expectation> m_expected;
    size_t m_next = 0;
    std::vector<MessageBoxRecord> m_seen;
    MessageBoxScript* m_outer;
    friend int AnswerMessageBox(const MessageBoxRecord& box, bool& scripted);
};

// The modal dialogs a test expects, in order; each runs its action once it has initialised
// (set values, click buttons, end it). A dialog the action leaves open ends after
// timeoutMs with a failure, so no test waits for ever. The script's end fails the test
// when an expected dialog did not come.
class DialogScript {
public:
    explicit DialogScript(int timeoutMs = 10000);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The next modal dialog must be made from template nIDTemplate (0: any template).
    DialogScript& OnDialog(unsigned nIDTemplate, std::function<void(CDialog& dialog)> action);
    // The templates of the modal dialogs seen while the script lived.
    const std::vector<unsigned>& Seen() const { return m_seen; }

private:
    struct Step {
        unsigned templateId;
        std::function<void(CDialog&)> action;
    };
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_timeoutMs;
    std::vector<unsigned> m_seen;
    DialogScript* m_outer;
    friend void RunModalDialogScript(CDialog& dialog);
};

// The pages a test expects to become active in modal property sheets and wizards, in order;
// each step's action runs inside the sheet's loop once its page is active (set values, press
// Next, Back, Finish, OK or Cancel by id with ClickButton on the sheet). An activation the
// script does not expect fails the test and cancels the sheet; a sheet the action leaves
// open with no page made active ends after timeoutMs with a failure. The script's end fails
// the test when an expected page did not come.
class SheetScript {
public:
    explicit SheetScript(int timeoutMs = 10000);
    ~SheetScript();
    SheetScript(const SheetScript&) = delete;
    SheetScript& operator=(const SheetScript&) = delete;

    // The next page to become active must be made from template nIDTemplate (0: any page).
    SheetScript& OnPage(unsigned nIDTemplate, std::function<void(CPropertySheet& sheet, CPropertyPage& page)> action);
    // The templates of the pages seen active, in order.
    const std::vector<unsigned>& Seen() const { return m_seen; }

private:
    struct Step {
        unsigned templateId;
        std::function<void(CPropertySheet&, CPropertyPage&)> action;
    };
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_timeoutMs;
    unsigned m_runs = 0;
    std::vector<unsigned> m_seen;
    SheetScript* m_outer;
    friend void RunPropertySheetScript(CPropertySheet& sheet);
};

// A string's text, for comparisons and messages.
std::string Str(const CString& text);
// Whether the control of id in the window is enabled.
bool IsEnabled(CWnd& parent, int id);

// Installs the hooks (TestMain does it before the tests run).
void InstallDialogHooks();

// Driving a dialog's controls as a user does. Each fails the test when the control is missing.
// The control of id in the window, or null (with a failure).
CWnd* FindControl(CWnd& parent, int id);
// Presses a button (BN_CLICKED reaches the parent).
void ClickButton(CWnd& parent, int id);
// Replaces an edit's (or a combo box's edit part's) text by typing it: the focus moves to the
// control, its text is selected and each character is typed (EN_CHANGE, the modified flag).
void TypeText(CWnd& parent, int id, const std::string& text);
// Chooses an entry of a combo or list box as a click does (CBN_SELCHANGE / LBN_SELCHANGE).
void ChooseEntry(CWnd& parent, int id, int index);
// Sends a key (VK_RETURN, VK_ESCAPE, VK_TAB, VK_DELETE, VK_BACK, arrows, page keys, letters, digits, F1 to F12 ...) to the control with the focus, through the
// window system, as the keyboard does.
void PressKey(unsigned virtualKey, bool shift = false);
// Double-clicks an entry of a list box (LBN_DBLCLK after its selection).
void DoubleClickEntry(CWnd& parent, int id, int index);

// The common dialogs shown on Qt's dialogs, driven as a person does.
// Enters a file name (or several, each in double quotes, or a path) into a file dialog's name
// field, as pasted, and presses its Open or Save button.
void ChooseFile(CDialog& dialog, const std::string& typed);
// Enters the colour (an RGB value) into a colour dialog's HTML field and presses OK.
void ChooseColor(CDialog& dialog, unsigned long rgb);
// Enters a folder's path into the folder browser and presses its Choose button.
void ChooseFolder(CDialog& dialog, const std::string& path);
// Presses a dialog's Cancel button (a Qt dialog's, or the template's IDCANCEL).
void CancelDialog(CDialog& dialog);
// Chooses the PDF printer in a print dialog and closes it with OK: the printout goes to the
// PDF output folder (afx::print::SetPdfOutputFolder) under the document's title.
void ChoosePdfPrinter(CDialog& dialog);

}  // namespace testsupport
