// The common dialogs driven as a person would: file names typed into the open and save
// dialogs, a colour typed into the colour dialog, fonts picked from the font dialog's lists,
// folders chosen in the folder browser, and Cancel leaving everything as it was.
#include "afxdlgs.h"
#include "afxres.h"
#include "resources/commondialogs.h"
#include "resources/Resource.h"

#include "DialogHooks.h"
#include "QtApp.h"

#include <QColorDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::ChooseEntry;
using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

namespace {

// Gives each test a folder of its own under the temporary directory, holding one subfolder. The
// process id in its name keeps test programs that run side by side apart.
class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        m_folder = fs::temp_directory_path() / ("oxel-commdlg-" + std::to_string(::getpid()));
        // A folder left over by an earlier process with the same id would put strange files into
        // the lists, so it goes first.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "sub");
    }
    void TearDown() override
    {
        // Events still queued are handled while the folder exists. The removal takes an error code
        // so that a failure to delete does not throw out of the teardown.
        testsupport::ProcessPendingEvents();
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    void Touch(const std::string& name, const std::string& text = "x") const
    {
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement.
        std::ofstream(m_folder / name) << text;
    }
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }
    // The text of a control of a template dialog.
    static std::string Text(CDialog& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.GetString();
    }
    static std::vector<std::string> Entries(CDialog& dialog, int id)
    {
        std::vector<std::string> entries;
        int n = int(dialog.SendDlgItemMessage(id, LB_GETCOUNT));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXTLEN leaves out the terminating zero, which LB_GETTEXT does write: "sub"
            // reports 3 and needs 4 bytes. Going through c_str() drops the extra byte again.
            std::string text(size_t(dialog.SendDlgItemMessage(id, LB_GETTEXTLEN, WPARAM(i))) + 1, '\0');
            dialog.SendDlgItemMessage(id, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
            entries.push_back(text.c_str());
        }
        return entries;
    }

    fs::path m_folder;
};

TEST_F(CommonDialogTest, SaveDialogAddsTheDefaultExtensionToATypedName)
{
    CFileDialog dialog(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Text (*.txt)|*.txt|All Files (*.*)|*.*||");
    // The structure keeps just the pointer, so this string has to live until DoModal has returned.
    std::string initial = m_folder.string();
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    DialogScript script;
    // The handler is registered before DoModal, since that call does not return until the dialog
    // has ended.
    script.OnDialog(0, [](CDialog& d) {
        EXPECT_EQ(dynamic_cast<CCommonDialog&>(d).GetQtDialog()->windowTitle().toStdString(), "Save As");
        testsupport::ChooseFile(d, "notes");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.GetPathName()), Path("notes.txt"));
    EXPECT_EQ(std::string(dialog.GetFileName()), "notes.txt");
    EXPECT_EQ(std::string(dialog.GetFileTitle()), "notes");
    EXPECT_EQ(std::string(dialog.GetFileExt()), "txt");
    EXPECT_EQ(std::string(dialog.GetFolderPath()), m_folder.string());
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 1u);
    // Both offsets count from the start of the full path: the first points just behind the last
    // slash, the second just behind the dot. For "notes.txt" they lie 6 characters apart.
    EXPECT_EQ(std::string(dialog.m_ofn.lpstrFile + dialog.m_ofn.nFileOffset), "notes.txt");
    EXPECT_EQ(std::string(dialog.m_ofn.lpstrFile + dialog.m_ofn.nFileExtension), "txt");
}

TEST_F(CommonDialogTest, SaveDialogAsksBeforeReplacingAFileAndStaysOpenOnNo)
{
    Touch("plan.html");
    // The default extension is given with its dot here. "plan" must still become "plan.html", with
    // one dot.
    CFileDialog dialog(FALSE, ".html", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "HTML Files (*.html)|*.html||");
    std::string initial = m_folder.string();
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    MessageBoxScript boxes;
    // The answers are used in order: No to the first question, Yes to the second.
    boxes.Expect("plan.html already exists.\nDo you want to replace it?", IDNO)
        .Expect("plan.html already exists.", IDYES);
    DialogScript script;
    script.OnDialog(0, [&](CDialog& d) {
        // The typed name gets its extension before the check for an existing file, so "plan"
        // already raises the question. The No keeps the dialog open, and the second name is typed
        // into the same one.
        testsupport::ChooseFile(d, "plan");
        EXPECT_TRUE(dynamic_cast<CCommonDialog&>(d).GetQtDialog()->isVisible());
        testsupport::ChooseFile(d, "plan.html");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.GetPathName()), Path("plan.html"));
    ASSERT_EQ(boxes.Seen().size(), 2u);
    EXPECT_EQ(boxes.Seen()[0].buttons, unsigned(MB_YESNO));
}

TEST_F(CommonDialogTest, OpenDialogRefusesAMissingFileAndCancelLeavesTheNameAsItWas)
{
    CFileDialog dialog(TRUE, nullptr, "start.txt", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Text (*.txt)|*.txt||");
    std::string initial = m_folder.string();
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    MessageBoxScript boxes;
    boxes.Expect("missing.txt\nFile not found.", IDOK);
    DialogScript script;
    script.OnDialog(0, [](CDialog& d) {
        // The refusal leaves the dialog running, so it has to be cancelled to let DoModal return.
        testsupport::ChooseFile(d, "missing.txt");
        testsupport::CancelDialog(d);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Zero marks a real cancel; a dialog that failed also returns IDCANCEL but leaves an error
    // code here.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::string(dialog.GetPathName()), "start.txt");
}

TEST_F(CommonDialogTest, MultipleSelectionGivesEveryChosenPath)
{
    Touch("a.txt");
    Touch("b.txt");
    Touch("c.txt");
    char buffer[4096] = {};
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                       "Text (*.txt)|*.txt||");
    // The caller's buffer takes the place of the dialog's own, and nMaxFile must give its true
    // size. For several files it receives the folder followed by the names, so it needs more room
    // than a single path.
    dialog.m_ofn.lpstrFile = buffer;
    dialog.m_ofn.nMaxFile = sizeof buffer;
    std::string initial = m_folder.string();
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    DialogScript script;
    // Each name is put in quotes to separate it from the next. "b.txt" exists as well but is not
    // typed, so it must not come back.
    script.OnDialog(0, [](CDialog& d) { testsupport::ChooseFile(d, "\"a.txt\" \"c.txt\""); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::string> paths;
    // GetNextPathName moves pos on and sets it to null after the last path, which ends the loop.
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        paths.push_back(dialog.GetNextPathName(pos).GetString());
    EXPECT_EQ(paths, (std::vector<std::string>{Path("a.txt"), Path("c.txt")}));
    EXPECT_EQ(std::string(dialog.GetFolderPath()), m_folder.string());
}

TEST_F(CommonDialogTest, OneFileOfAMultipleSelectionDialogIsItsWholePath)
{
    Touch("only.txt");
    char buffer[1024] = {};
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT);
    dialog.m_ofn.lpstrFile = buffer;
    dialog.m_ofn.nMaxFile = sizeof buffer;
    std::string initial = m_folder.string();
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    DialogScript script;
    script.OnDialog(0, [](CDialog& d) { testsupport::ChooseFile(d, "only.txt"); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // With one file chosen, the buffer holds a plain full path rather than a folder and a list.
    // The first step must therefore return that path and leave pos null.
    POSITION pos = dialog.GetStartPosition();
    EXPECT_EQ(std::string(dialog.GetNextPathName(pos)), Path("only.txt"));
    EXPECT_EQ(pos, nullptr);
}

TEST_F(CommonDialogTest, AChoiceLongerThanTheBufferFailsInsteadOfBeingCut)
{
    // Eight bytes cannot hold the path of "long-name" in the test's folder. The result is the same
    // IDCANCEL as for a cancel, and the extended error tells the two apart.
    char buffer[8] = {};
    CFileDialog dialog(FALSE, "txt");
    dialog.m_ofn.lpstrFile = buffer;
    dialog.m_ofn.nMaxFile = sizeof buffer;
    std::string initial = m_folder.string();
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    DialogScript script;
    script.OnDialog(0, [](CDialog& d) { testsupport::ChooseFile(d, "long-name"); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
}

// A folder picker on a program's old-style open template, as a program builds one: the file
// controls hidden, a placeholder name, the folder list chosen from.
class CPickFolderDialog : public CFileDialog {
public:
    CPickFolderDialog() : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLETEMPLATE)
    {
        // CFileDialog sets OFN_EXPLORER by itself. It must be cleared before DoModal for the
        // old-style template, with its own lists and edit box, to be used.
        m_ofn.Flags &= ~DWORD(OFN_EXPLORER);
        m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_PICKFOLDER);
    }
    // The controls are prepared before the base class runs its own start. The result is FALSE
    // because the focus has already been put on the folder list, and TRUE would move it to the
    // first control.
    BOOL OnInitDialog() override
    {
        for (int id : {stc2, stc3, edt1, lst1, cmb1})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        // The edit box is hidden, but OK still needs a file name to return. The placeholder fills
        // that part, and the caller cuts it off again.
        SetDlgItemText(edt1, "Junk");
        GotoDlgCtrl(GetDlgItem(lst2));
        CFileDialog::OnInitDialog();
        SetWindowText("Set Images Directory");
        return FALSE;
    }
    std::vector<UINT> m_changes;

protected:
    // Records which list reported a change, so a test can check both the source and the number of
    // calls.
    void OnLBSelChangedNotify(UINT nIDBox, UINT, UINT) override { m_changes.push_back(nIDBox); }
};

TEST_F(CommonDialogTest, OldStyleTemplateBrowsesFoldersAndReturnsTheNameInTheChosenFolder)
{
    CPickFolderDialog dialog;
    std::string initial = m_folder.string();
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    DialogScript script;
    script.OnDialog(IDD_PICKFOLDER, [&](CDialog& d) {
        EXPECT_EQ(Text(d, stc1), m_folder.string());
        std::vector<std::string> folders = Entries(d, lst2);
        // At least three entries are expected: the root, one or more folders on the way down, and
        // "sub".
        ASSERT_GE(folders.size(), 3u);
        EXPECT_EQ(folders.front(), "/");
        auto sub = std::find(folders.begin(), folders.end(), "sub");
        ASSERT_NE(sub, folders.end());
        // A double click enters the folder: the path shown changes, while the name in the hidden
        // edit box must stay as it was.
        testsupport::DoubleClickEntry(d, lst2, int(sub - folders.begin()));
        EXPECT_EQ(Text(d, stc1), (m_folder / "sub").string());
        EXPECT_EQ(Text(d, edt1), "Junk");
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::string path = dialog.GetPathName().GetString();
    EXPECT_EQ(path, (m_folder / "sub" / "Junk").string());
    // The folder is what lies before the name's offset.
    EXPECT_EQ(path.substr(0, dialog.m_ofn.nFileOffset - 1), (m_folder / "sub").string());
    EXPECT_EQ(dialog.m_changes, (std::vector<UINT>{lst2}));
}

TEST_F(CommonDialogTest, OldStyleFileListShowsWhatTheWildcardNameMatches)
{
    Touch("spring.fpc");
    Touch("autumn.fpc");
    Touch("notes.txt");
    // The initial name is a pattern, not a file. It decides what the list shows, so "notes.txt"
    // must be left out.
    CFileDialog dialog(TRUE, "*.fpc", "*.fpc", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Report Forms (*.fpc) ||");
    dialog.m_ofn.Flags &= ~DWORD(OFN_EXPLORER);
    std::string initial = m_folder.string();
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    DialogScript script;
    script.OnDialog(AFX_IDD_FILEOPEN, [&](CDialog& d) {
        EXPECT_EQ(Entries(d, lst1), (std::vector<std::string>{"autumn.fpc", "spring.fpc"}));
        EXPECT_EQ(Text(d, edt1), "*.fpc");
        // The list is sorted, so index 1 is "spring.fpc" although that file was made first. The
        // double click both picks the file and ends the dialog with OK.
        testsupport::DoubleClickEntry(d, lst1, 1);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.GetPathName()), Path("spring.fpc"));
}

TEST_F(CommonDialogTest, ColorDialogStartsFromTheColourGivenAndReturnsTheOneChosen)
{
    COLORREF custom[16] = {};
    // One of the sixteen custom colours is given a value, to follow it into Qt's table at the same
    // index and back into the caller's array.
    custom[3] = RGB(1, 2, 3);
    CColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN);
    dialog.m_cc.lpCustColors = custom;
    DialogScript script;
    script.OnDialog(0, [](CDialog& d) {
        // The handler gets the plain dialog class, so the cast goes through CCommonDialog to reach
        // the Qt dialog that is really shown.
        auto* qt = qobject_cast<QColorDialog*>(dynamic_cast<CCommonDialog&>(d).GetQtDialog());
        ASSERT_NE(qt, nullptr);
        EXPECT_EQ(qt->currentColor(), QColor(10, 20, 30));
        EXPECT_EQ(QColorDialog::customColor(3), QColor(1, 2, 3));
        testsupport::ChooseColor(d, RGB(200, 100, 50));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 50));
    EXPECT_EQ(custom[3], RGB(1, 2, 3));
}

TEST_F(CommonDialogTest, CancelledColorDialogKeepsTheStartingColour)
{
    CColorDialog dialog(RGB(10, 20, 30));
    DialogScript script;
    script.OnDialog(0, [](CDialog& d) { testsupport::CancelDialog(d); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
}

// A colour dialog that records its own start.
class CStartedColorDialog : public CColorDialog {
public:
    using CColorDialog::CColorDialog;
    // Stays null unless OnInitDialog runs. It keeps its value after the dialog has closed, so the
    // old handle can still be tested then.
    HWND m_hStarted = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        // The base class goes first; after that the window is recorded and moved.
        CColorDialog::OnInitDialog();
        m_hStarted = m_hWnd;
        // SWP_NOSIZE and SWP_NOZORDER make the call ignore the zero size and the null window, so
        // just the position changes.
        SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
};

TEST_F(CommonDialogTest, ColorDialogRunsItsOnInitDialogOnItsOwnWindowBeforeItShows)
{
    CStartedColorDialog dialog(RGB(10, 20, 30));
    DialogScript script;
    script.OnDialog(0, [&](CDialog& d) {
        EXPECT_NE(dialog.m_hStarted, nullptr) << "started before it is shown";
        // The window handed to the script must be the one that OnInitDialog saw, not a second one
        // made for showing.
        EXPECT_EQ(d.GetSafeHwnd(), dialog.m_hStarted);
        EXPECT_TRUE(::IsWindow(dialog.m_hStarted));
        CRect rect;
        d.GetWindowRect(&rect);
        // Where its start put it (the frame the window gets when shown may move it by its
        // border).
        EXPECT_NEAR(rect.left, 40, 3);
        EXPECT_NEAR(rect.top, 30, 3);
        testsupport::ChooseColor(d, RGB(5, 6, 7));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(5, 6, 7));
    EXPECT_FALSE(::IsWindow(dialog.m_hStarted)) << "its window goes with the dialog";
    // The object gives up its handle as well, while m_hStarted still holds the old number, which
    // no longer names a window.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

LOGFONT TwelvePointItalic()
{
    LOGFONT lf{};
    // A negative height gives the size of the characters in pixels: 12 points at 96 pixels per
    // inch and 72 points per inch are 12 * 96 / 72 = 16.
    lf.lfHeight = -16;   // 12 points on the screen
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    return lf;
}

// Starting at -1 makes the search begin with the first entry. Text that is not in the list gives
// CB_ERR, which is -1, not a usable index.
int Index(CDialog& d, int id, const char* text)
{
    return int(d.SendDlgItemMessage(id, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text)));
}

TEST_F(CommonDialogTest, FontDialogShowsTheLogicalFontAndReturnsTheChangedOne)
{
    LOGFONT lf = TwelvePointItalic();
    CFontDialog dialog(&lf, CF_EFFECTS | CF_SCREENFONTS);
    // The colour box shows names, and this value is the one listed as "Maroon".
    dialog.m_cf.rgbColors = RGB(128, 0, 0);
    DialogScript script;
    script.OnDialog(AFX_IDD_FONT, [](CDialog& d) {
        EXPECT_EQ(Text(d, cmb1), "DejaVu Sans");
        EXPECT_EQ(Text(d, cmb2), "Italic");
        EXPECT_EQ(Text(d, cmb3), "12");
        EXPECT_EQ(Text(d, cmb4), "Maroon");
        EXPECT_TRUE(d.IsDlgButtonChecked(chx2));
        ChooseEntry(d, cmb3, Index(d, cmb3, "14"));
        ChooseEntry(d, cmb2, Index(d, cmb2, "Bold Italic"));
        ChooseEntry(d, cmb4, Index(d, cmb4, "Blue"));
        // The font comes without strike-out, so this click turns it on. Underline was on from the
        // start and is left alone.
        ClickButton(d, chx1);
        // Reads the font from the controls while the dialog is still open, so it already reflects
        // the choices above although OK has not been pressed.
        LOGFONT current;
        dynamic_cast<CFontDialog&>(d).GetCurrentFont(&current);
        EXPECT_EQ(current.lfWeight, FW_BOLD);
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.GetFaceName()), "DejaVu Sans");
    // The size is in tenths of a point, so 14 points are 140. The height is 14 * 96 / 72 = 18.67,
    // rounded to 19 and negative as before.
    EXPECT_EQ(dialog.GetSize(), 140);
    EXPECT_EQ(dialog.m_lf.lfHeight, -19);
    EXPECT_TRUE(dialog.IsBold());
    EXPECT_TRUE(dialog.IsItalic());
    EXPECT_TRUE(dialog.IsUnderline());
    EXPECT_TRUE(dialog.IsStrikeOut());
    EXPECT_EQ(dialog.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(std::string(dialog.GetStyleName()), "Bold Italic");
}

TEST_F(CommonDialogTest, FontDialogRefusesASizeThatIsNoNumberAndCancelKeepsTheFont)
{
    LOGFONT lf = TwelvePointItalic();
    CFontDialog dialog(&lf);
    MessageBoxScript boxes;
    boxes.Expect("Size must be a number.", IDOK);
    DialogScript script;
    script.OnDialog(AFX_IDD_FONT, [](CDialog& d) {
        // The size box takes free text, so a word can be typed into it; the check comes with OK.
        testsupport::TypeText(d, cmb3, "big");
        EXPECT_EQ(Text(d, cmb3), "big");
        ClickButton(d, IDOK);
        // The refused OK must not have ended the modal loop; otherwise there would be nothing left
        // to cancel.
        EXPECT_TRUE(d.ContinueModal());
        testsupport::CancelDialog(d);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_lf.lfHeight, -16);
    EXPECT_EQ(dialog.m_lf.lfItalic, 1);
}

// A font dialog on a program's template with settings of its own; strike-out and underline
// are hidden, so the font keeps its own values for them.
class CTextFontDialog : public CFontDialog {
public:
    // The template's name is set here, but the flag that switches it on, CF_ENABLETEMPLATE, has to
    // come from the caller in flags.
    CTextFontDialog(LPLOGFONT plf, DWORD flags) : CFontDialog(plf, flags), m_logFont(*plf)
    {
        m_cf.lpTemplateName = MAKEINTRESOURCE(IDD_TEXTFONT);
    }
    BOOL m_bScaleToFit = FALSE;
    // Starts as a copy of the font given and is replaced in OnOK, so after a cancel it still holds
    // the original.
    LOGFONT m_logFont;

protected:
    // The controls are hidden rather than removed from the template, so the base class still finds
    // them when it fills the dialog.
    BOOL OnInitDialog() override
    {
        for (int id : {chx1, chx2, grp1})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        return CFontDialog::OnInitDialog();
    }
    // Moves the setting to the check box or back, as pDX directs, which is how the program's own
    // control takes part in the dialog's exchange.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_TEXTFONT_SCALE, m_bScaleToFit); }
    void OnOK() override
    {
        // The font is read while the controls still exist; the base class call after it ends the
        // dialog.
        GetCurrentFont(&m_logFont);
        CFontDialog::OnOK();
    }
};

TEST_F(CommonDialogTest, FontDialogOnAProgramTemplateExchangesItsOwnControlsToo)
{
    LOGFONT lf = TwelvePointItalic();
    // With underline already set by the helper, both hidden effects are now on, so losing either
    // of them would show in the result.
    lf.lfStrikeOut = 1;
    CTextFontDialog dialog(&lf, CF_TTONLY | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLETEMPLATE | CF_SCREENFONTS);
    DialogScript script;
    script.OnDialog(IDD_TEXTFONT, [](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(chx1)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(cmb4)->IsWindowVisible());
        ClickButton(d, IDC_TEXTFONT_SCALE);
        // "Bold" replaces "Italic", so the weight rises and the italic flag falls to 0. Strike-out
        // and underline cannot be changed here and must both still be 1.
        ChooseEntry(d, cmb2, Index(d, cmb2, "Bold"));
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_bScaleToFit);
    EXPECT_EQ(dialog.m_logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(dialog.m_logFont.lfItalic, 0);
    EXPECT_EQ(dialog.m_logFont.lfStrikeOut, 1);
    EXPECT_EQ(dialog.m_logFont.lfUnderline, 1);
}

TEST_F(CommonDialogTest, FolderBrowserReturnsTheChosenFolderAsAnIdList)
{
    char name[MAX_PATH] = {};
    BROWSEINFO info{};
    // Receives the name of the chosen folder alone, not its path, so "sub" is expected here and
    // the path is taken from the returned list.
    info.pszDisplayName = name;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    // The caller owns this list. It has to last as long as the browser runs and is freed right
    // after.
    PIDLIST_ABSOLUTE root = ILCreateFromPath(m_folder.string().c_str());
    info.pidlRoot = root;
    std::string chosen = (m_folder / "sub").string();
    DialogScript script;
    script.OnDialog(0, [&](CDialog& d) { testsupport::ChooseFolder(d, chosen); });
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolder(&info);
    ILFree(root);
    ASSERT_NE(pidl, nullptr);
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
    // The returned list belongs to the caller too. It is freed once the path has been copied out
    // of it.
    CoTaskMemFree(pidl);
    EXPECT_EQ(std::string(path), chosen);
    EXPECT_EQ(std::string(name), "sub");
}

TEST_F(CommonDialogTest, CancelledFolderBrowserReturnsNoIdList)
{
    // Filled beforehand, so that a cancel which cleared or overwrote the buffer would be noticed.
    char name[MAX_PATH] = "unchanged";
    BROWSEINFO info{};
    info.pszDisplayName = name;
    DialogScript script;
    script.OnDialog(0, [](CDialog& d) { testsupport::CancelDialog(d); });
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
    EXPECT_EQ(std::string(name), "unchanged");
    char path[MAX_PATH];
    // A caller that passes the result of a cancelled browse straight on gets FALSE for the null
    // list, and path is left unread here.
    EXPECT_FALSE(SHGetPathFromIDList(nullptr, path));
}

}  // namespace
