// The application's services: its profile over the registry and over INI files, the recent
// file list with its menu items, module state, the clipboard, cursors.
#include "afxwin.h"
#include "afxres.h"
#include "window/WindowRecord.h"
#include "win32/IniFile.h"

#include "QtApp.h"
#include "resources/resource.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Paths handed to CRecentDoc::OnOpenDocument, in call order. The framework creates the documents
// itself from their runtime class, so a global is how the tests see which files were asked for.
// SetUp clears it before each test.
std::vector<std::string> g_opened;

class CRecentDoc : public CDocument {
    DECLARE_DYNCREATE(CRecentDoc)
public:
    // Records the path before looking at the disk, so a failed attempt is listed too. The base
    // class is not called and no content is read; a path that does not exist returns FALSE, which
    // makes the open fail.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override
    {
        g_opened.push_back(lpszPathName);
        return std::filesystem::exists(lpszPathName);
    }
};
IMPLEMENT_DYNCREATE(CRecentDoc, CDocument)

class CRecentView : public CView {
    DECLARE_DYNCREATE(CRecentView)
public:
    // CView declares OnDraw pure virtual, so the class needs this empty body before it can be
    // created dynamically.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CRecentView, CView)

class CCursorWnd : public CWnd {
public:
    // While null, the window leaves the cursor to the base class; a test sets it to make the
    // window answer WM_SETCURSOR itself.
    HCURSOR m_hShow = nullptr;

protected:
    // TRUE tells the system that the cursor has been chosen, so the class cursor is not put over
    // it.
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        if (!m_hShow)
            return CWnd::OnSetCursor(pWnd, nHitTest, message);
        ::SetCursor(m_hShow);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCursorWnd, CWnd)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        g_opened.clear();
        // XDG_CONFIG_HOME must be set by now, since a path cannot be built from a null pointer.
        // The counter is static because each test gets a new fixture object: the first test uses
        // "case-1", the next "case-2", so files of one test do not meet those of another.
        m_folder = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / ("case-" + std::to_string(++s_case));
        std::filesystem::create_directories(m_folder);
    }
    // Delivers what is still pending, so that it does not run in the middle of the next test.
    void TearDown() override { testsupport::ProcessPendingEvents(); }
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }
    std::filesystem::path m_folder;
    static int s_case;
};
int AppServicesTest::s_case = 0;

// An ASSERT that fails here returns from this helper only; the calling test is marked as failed
// but goes on.
void EmptyTheClipboard()
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
}

// Copies `size` bytes into a new movable block, the kind the clipboard takes. The block belongs to
// the caller until SetClipboardData accepts it. For text, `size` has to include the terminating 0,
// as `sizeof` of a char array does.
HGLOBAL Block(const void* data, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    return block;
}

}  // namespace

TEST_F(AppServicesTest, ProfileValuesLiveUnderTheRegistryKeyPerUser)
{
    CWinApp app("Oxel");
    app.SetRegistryKey("Tessary Test");
    EXPECT_STREQ(app.m_pszProfileName, "Oxel");
    // Read before anything is written, so both calls must fall back to the defaults given.
    EXPECT_EQ(app.GetProfileString("Preferences", "Folder", "none"), CString("none"));
    EXPECT_EQ(app.GetProfileInt("Preferences", "Width", 640), 640u);

    EXPECT_TRUE(app.WriteProfileString("Preferences", "Folder", "/srv/plans"));
    EXPECT_TRUE(app.WriteProfileInt("Preferences", "Width", 1280));
    // The registry holds this as an unsigned 32-bit number, 0xFFFFFFFB; GetProfileInt returns it
    // as UINT and the cast below turns it back into -5.
    EXPECT_TRUE(app.WriteProfileInt("Preferences", "Offset", -5));
    // Section and entry are in lower case here on purpose: names are matched without regard to
    // case.
    EXPECT_EQ(app.GetProfileString("preferences", "folder"), CString("/srv/plans"));
    EXPECT_EQ(app.GetProfileInt("Preferences", "Width", 0), 1280u);
    EXPECT_EQ(static_cast<int>(app.GetProfileInt("Preferences", "Offset", 0)), -5);
    // A text is no number: the default stands.
    EXPECT_EQ(app.GetProfileInt("Preferences", "Folder", 7), 7u);

    // The values are the registry's, read by anyone who opens the key.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tessary Test\\Oxel\\Preferences", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // `size` goes in as the room in `value` and comes out as the bytes stored, so it must be set
    // before the query.
    DWORD type = 0, value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, "Width", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 1280u);
    RegCloseKey(key);

    // A null value deletes one entry; a null entry name, two lines down, deletes the whole
    // section, so Width falls back to its default as well.
    EXPECT_TRUE(app.WriteProfileString("Preferences", "Folder", nullptr));
    EXPECT_EQ(app.GetProfileString("Preferences", "Folder", "gone"), CString("gone"));
    EXPECT_TRUE(app.WriteProfileString("Preferences", nullptr, nullptr));
    EXPECT_EQ(app.GetProfileInt("Preferences", "Width", 3), 3u);
}

TEST_F(AppServicesTest, WithoutARegistryKeyTheProfileIsAnIniFile)
{
    CWinApp app("Oxel");
    std::string ini = Path("oxel-test.ini");
    // The application is given a bare pointer into `ini`, so the string must not change or go away
    // while the profile is in use.
    app.m_pszProfileName = ini.c_str();
    EXPECT_TRUE(app.WriteProfileString("Settings", "Printer", "PDF"));
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Copies", 2));
    EXPECT_EQ(app.GetProfileString("Settings", "Printer"), CString("PDF"));
    EXPECT_EQ(app.GetProfileInt("Settings", "Copies", 0), 2u);
    std::ifstream file(ini);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[Settings]"), std::string::npos) << text;
    EXPECT_NE(text.find("Printer=PDF"), std::string::npos) << text;
    EXPECT_NE(text.find("Copies=2"), std::string::npos) << text;
    // `ini` was declared after `app` and is destroyed before it; without this reset the
    // application would be left with a dangling pointer during its own destruction.
    app.m_pszProfileName = nullptr;
}

TEST_F(AppServicesTest, RecentFilesAreReadMovedToTheFrontAndWrittenBack)
{
    {
        CWinApp app("Oxel");
        app.SetRegistryKey("Tessary Recent");
        app.WriteProfileString("Recent File List", "File1", "/plans/a.pog");
        app.WriteProfileString("Recent File List", "File2", "/plans/b.pog");
        // Room for three files with only two in the profile: GetSize gives the capacity, not the
        // number of files, so the last slot exists and is empty.
        app.LoadStdProfileSettings(3);
        CRecentFileList& list = *app.m_pRecentFileList;
        ASSERT_EQ(list.GetSize(), 3);
        EXPECT_EQ(list[0], CString("/plans/a.pog"));
        EXPECT_EQ(list[1], CString("/plans/b.pog"));
        EXPECT_TRUE(list[2].IsEmpty());

        // Starting from a, b the list becomes c, a, b; then a, c, b; then d, a, c, with b pushed
        // out of the third slot.
        app.AddToRecentFileList("/plans/c.pog");
        app.AddToRecentFileList("/plans/a.pog");   // moves up, is not doubled
        app.AddToRecentFileList("/plans/d.pog");   // the oldest drops out
        EXPECT_EQ(list[0], CString("/plans/d.pog"));
        EXPECT_EQ(list[1], CString("/plans/a.pog"));
        EXPECT_EQ(list[2], CString("/plans/c.pog"));
        // Leaving the application writes the list to the profile. The block then ends the first
        // application before the second one is constructed and reads those entries.
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    CWinApp again("Oxel");
    again.SetRegistryKey("Tessary Recent");
    EXPECT_EQ(again.GetProfileString("Recent File List", "File1"), CString("/plans/d.pog"));
    EXPECT_EQ(again.GetProfileString("Recent File List", "File3"), CString("/plans/c.pog"));
    // Loading again starts a new list from the profile.
    again.LoadStdProfileSettings(4);
    again.LoadStdProfileSettings(4);
    EXPECT_EQ((*again.m_pRecentFileList)[1], CString("/plans/a.pog"));
}

TEST_F(AppServicesTest, RecentFileItemsReplaceTheMenuItemAndOpenTheirFiles)
{
    CWinApp app("Oxel");
    app.SetRegistryKey("Tessary Menu");
    // Deletes the section first, so that files stored earlier under this key cannot fill the list
    // that must start empty.
    app.WriteProfileString("Recent File List", nullptr, nullptr);
    app.LoadStdProfileSettings(4);
    // Allocated with new and never deleted here: a frame window deletes itself when its window is
    // destroyed, which DestroyWindow does at the end of the test.
    auto* pMain = new CMDIFrameWnd;
    ASSERT_TRUE(pMain->LoadFrame(IDR_MAINFRAME));
    app.m_pMainWnd = pMain;
    app.AddDocTemplate(new CMultiDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CRecentDoc), RUNTIME_CLASS(CMDIChildWnd),
                                             RUNTIME_CLASS(CRecentView)));
    CMenu* pRecent = pMain->GetMenu()->GetSubMenu(0)->GetSubMenu(3);
    ASSERT_NE(pRecent, nullptr);

    // Empty list: the item keeps its text, disabled.
    pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pRecent->GetSafeHmenu()), 3);
    CString text;
    ASSERT_EQ(pRecent->GetMenuItemCount(), 1u);
    pRecent->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString("Recent File"));
    EXPECT_TRUE(pRecent->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);

    // The "&" is there to test escaping: in a menu a single one marks the mnemonic, so the item
    // must show "plan && co.pog" for the name to read correctly.
    std::string existing = Path("plan & co.pog");
    std::ofstream(existing) << "plan";
    // Added first, the missing file is pushed to the second place by the existing one, and so is
    // reached by ID_FILE_MRU_FILE2 below.
    app.AddToRecentFileList(Path("missing.pog").c_str());
    app.AddToRecentFileList(existing.c_str());
    pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pRecent->GetSafeHmenu()), 3);
    ASSERT_EQ(pRecent->GetMenuItemCount(), 2u);
    EXPECT_EQ(pRecent->GetMenuItemID(0), static_cast<UINT>(ID_FILE_MRU_FILE1));
    EXPECT_EQ(pRecent->GetMenuItemID(1), static_cast<UINT>(ID_FILE_MRU_FILE2));
    pRecent->GetMenuString(0, text, MF_BYPOSITION);
    // The "&" before the number makes the digit the item's mnemonic.
    EXPECT_EQ(text.Left(3), CString("&1 "));
    EXPECT_NE(text.Find("plan && co.pog"), -1) << static_cast<LPCTSTR>(text);
    EXPECT_FALSE(pRecent->GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);

    // Choosing an item opens its file; one that does not open leaves the list.
    pMain->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE2);
    // The document noted the path although it then refused to open. Only that entry is dropped;
    // the existing file keeps the first place.
    EXPECT_EQ(g_opened, (std::vector<std::string>{Path("missing.pog")}));
    EXPECT_EQ((*app.m_pRecentFileList)[0], CString(existing.c_str()));
    EXPECT_TRUE((*app.m_pRecentFileList)[1].IsEmpty());
    pMain->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
    EXPECT_EQ(g_opened.back(), existing);
    // One, not two: the document of the failed attempt does not stay open.
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);
    pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pRecent->GetSafeHmenu()), 3);
    EXPECT_EQ(pRecent->GetMenuItemCount(), 1u);

    pMain->DestroyWindow();
    // The frame object is gone after DestroyWindow, so the application must not keep its pointer.
    app.m_pMainWnd = nullptr;
}

TEST_F(AppServicesTest, AnApplicationThatEndsLeavesTheFrameworkAsItFoundIt)
{
    // Thread and message filter are noted before the application exists, to be compared once it
    // has been destroyed.
    CWinThread* thread = AfxGetThread();
    AfxMessageFilter filter = AfxGetMessageFilter();
    MSG msg;
    {
        CWinApp app("Oxel");
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetThread(), &app);
        // The main window goes while no loop of the application runs to read the quit it posts.
        auto* pMain = new CFrameWnd;
        ASSERT_TRUE(pMain->Create(nullptr, "Planner"));
        app.m_pMainWnd = pMain;
        pMain->DestroyWindow();
        // PM_NOREMOVE leaves the quit message in the queue. Removing it here would make the last
        // check pass whatever the application's end does about it.
        EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(AfxGetThread(), thread);
    EXPECT_EQ(AfxGetMessageFilter(), filter);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(AppServicesTest, AQuitPostedBeforeTheApplicationOutlivesIt)
{
    // The counterpart of the test above: this quit is not the application's own, so its
    // construction and destruction must leave it, and its exit code 3, in the queue.
    PostQuitMessage(3);
    { CWinApp app("Oxel"); }
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(AppServicesTest, ManagedModuleStateHoldsForItsScope)
{
    AFX_MODULE_STATE* program = AfxGetModuleState();
    EXPECT_EQ(program, AfxGetAppModuleState());
    EXPECT_EQ(AfxGetStaticModuleState(), program);
    AFX_MODULE_STATE other;
    {
        // The macro declares a local object that switches the module state and restores the
        // previous one when its block ends. That is why each use has a block of its own, and why
        // leaving the inner one gives `other` again rather than `program`.
        AFX_MANAGE_STATE(&other);
        EXPECT_EQ(AfxGetModuleState(), &other);
        {
            AFX_MANAGE_STATE(AfxGetStaticModuleState());
            EXPECT_EQ(AfxGetModuleState(), program);
        }
        EXPECT_EQ(AfxGetModuleState(), &other);
    }
    EXPECT_EQ(AfxGetModuleState(), program);
}

TEST_F(AppServicesTest, ClipboardCarriesTextAndRegisteredFormatsAsBytes)
{
    UINT cubeCell = RegisterClipboardFormat("Tessary CubeCell");
    // Registered formats are numbered from 0xC000 up, apart from the predefined ones such as
    // CF_TEXT.
    EXPECT_GE(cubeCell, 0xC000u);
    // A name differing only in case gives the same format, and the spelling registered first is
    // the one reported back.
    EXPECT_EQ(RegisterClipboardFormat("tessary cubecell"), cubeCell);
    EXPECT_NE(RegisterClipboardFormat("Tessary Cubecell 2"), cubeCell);
    char name[64];
    // The length returned leaves out the terminating 0: 7 letters, a space and 8 letters make 16.
    EXPECT_EQ(GetClipboardFormatName(cubeCell, name, sizeof name), 16);
    EXPECT_STREQ(name, "Tessary CubeCell");
    EmptyTheClipboard();

    // Nothing goes in while the clipboard is closed.
    const char text[] = "Shelf 4\tBay 2 \xE2\x82\xAC";
    HGLOBAL stray = Block(text, sizeof text);
    EXPECT_EQ(SetClipboardData(CF_TEXT, stray), nullptr);
    // A refused block still belongs to the caller, who has to free it.
    GlobalFree(stray);

    // Zero bytes in the middle and a 0xFF would be cut off or altered if the data were handled as
    // text anywhere on the way.
    const unsigned char cells[] = {1, 0, 0, 0, 0xFF, 7, 0, 42};
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // Once accepted, the blocks belong to the clipboard, so the test does not free them.
    EXPECT_NE(SetClipboardData(CF_TEXT, Block(text, sizeof text)), nullptr);
    EXPECT_NE(SetClipboardData(cubeCell, Block(cells, sizeof cells)), nullptr);
    ASSERT_TRUE(CloseClipboard());

    // The desktop's clipboard has them now.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QString::fromUtf8("Shelf 4\tBay 2 \xE2\x82\xAC"));
    // Asking for a format works with the clipboard closed, and registering a name, as done below,
    // does not put that format on it.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(cubeCell));
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("Tessary Cubecell 3")));
    EXPECT_EQ(CountClipboardFormats(), 3);

    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle stays the clipboard's property: it is locked to read and unlocked again, but not
    // freed.
    HANDLE got = GetClipboardData(cubeCell);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(GlobalSize(got), sizeof cells);
    EXPECT_EQ(std::memcmp(GlobalLock(got), cells, sizeof cells), 0);
    GlobalUnlock(got);
    HANDLE gotText = GetClipboardData(CF_TEXT);
    ASSERT_NE(gotText, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(gotText)), text);
    GlobalUnlock(gotText);
    EXPECT_EQ(GetClipboardData(RegisterClipboardFormat("Tessary Cubecell 3")), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());

    // Text another program put there is read too.
    QGuiApplication::clipboard()->setText("from elsewhere");
    // Setting text replaces the whole content, so the cell data stored before is no longer
    // offered.
    EXPECT_FALSE(IsClipboardFormatAvailable(cubeCell));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE other = GetClipboardData(CF_TEXT);
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(other)), "from elsewhere");
    GlobalUnlock(other);
    CloseClipboard();
}

TEST_F(AppServicesTest, GlobalBlocksAreZeroedResizedAndRefusedOnceFreed)
{
    // GHND asks for a movable block filled with zeros.
    HGLOBAL block = GlobalAlloc(GHND, 4);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 4u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // The OR of the four bytes is 0 only if each of them is 0.
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
    bytes[0] = 9;
    // FALSE is the good result here: it means the lock count has dropped to zero.
    EXPECT_FALSE(GlobalUnlock(block));
    // The handle stays the same but the memory may move, so `bytes` is not used again and the
    // block is locked anew to find the 9.
    ASSERT_EQ(GlobalReAlloc(block, 16, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalSize(block), 16u);
    EXPECT_EQ(static_cast<unsigned char*>(GlobalLock(block))[0], 9);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    // GlobalFree returns null on success and the handle itself on failure, so freeing a second
    // time gives `block` back.
    EXPECT_EQ(GlobalFree(block), block);
}

TEST_F(AppServicesTest, CursorsOfTheResourcesAndOfTheSystemShowOnTheWindow)
{
    CWinApp app("Oxel");
    HCURSOR pointer = app.LoadCursor(IDC_POINTER);
    ASSERT_NE(pointer, nullptr);
    // Loading the same cursor twice must give the same handle, not a second copy.
    EXPECT_EQ(app.LoadCursor(IDC_POINTER), pointer);
    EXPECT_EQ(app.LoadCursor(9999), nullptr);
    // Without a module only the system's own cursors are looked up, so the id of a program
    // resource is not found.
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_POINTER)), nullptr);
    HCURSOR cross = app.LoadStandardCursor(IDC_CROSS);
    EXPECT_EQ(cross, LoadCursor(nullptr, IDC_CROSS));

    CCursorWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0, cross), "Cursor", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100),
                             nullptr, 0));
    wnd.ShowWindow(SW_SHOW);
    QWidget* client = AfxGetClientWidget(wnd.m_hWnd);
    // Sends a mouse move with no button down to a point inside the client area. sendEvent returns
    // after the event has been handled, so the cursor can be checked straight after each call.
    auto moveOver = [&] {
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(client->mapToGlobal(QPoint(10, 10))), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(client, &move);
    };
    // The class cursor shows while the window leaves the choice to the system.
    moveOver();
    EXPECT_EQ(client->cursor().shape(), Qt::CrossCursor);
    // A window that answers WM_SETCURSOR shows its own: here the resource's image.
    wnd.m_hShow = pointer;
    moveOver();
    EXPECT_EQ(client->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(client->cursor().pixmap().size(), QSize(1, 1));
    EXPECT_EQ(GetCursor(), pointer);
    // A system cursor given by the window must show as the matching desktop shape, not as an
    // image.
    wnd.m_hShow = LoadCursor(nullptr, IDC_SIZEWE);
    moveOver();
    EXPECT_EQ(client->cursor().shape(), Qt::SizeHorCursor);
    // Destroyed while `wnd` is still a complete CCursorWnd, before its destructor runs.
    wnd.DestroyWindow();
}
