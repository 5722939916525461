// The test resource script (tests/resources/test.rc), compiled at build time, read back
// through the framework's resource functions.
#include "afx.h"
#include "afxres.h"
#include "resources/ResourceTables.h"
#include "resources/resource.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Reads through istreambuf_iterator, which skips no white space, so the bytes come back as they
// are on disk. A file that can't be opened gives an empty vector, not an error.
std::vector<std::uint8_t> SourceFile(const char* name)
{
    std::ifstream in(std::string(OXEL_TEST_RESOURCES) + "/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ResourceScript, MenuKeepsItemsFlagsAndNesting)
{
    afxres::MenuTemplate menu;
    ASSERT_TRUE(afxres::Load(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), menu));
    EXPECT_FALSE(menu.extended);
    // Sizes are asserted, not just expected, before items are indexed: operator[] does not check
    // its range, and a short list would be read past its end.
    ASSERT_EQ(menu.items.size(), 3u);

    const afxres::MenuItem& file = menu.items[0];
    EXPECT_EQ(file.text, "&File");
    // Flags are compared whole rather than tested bit by bit, so a stray extra bit fails as surely
    // as a missing one.
    EXPECT_EQ(file.flags, static_cast<std::uint32_t>(MF_POPUP));
    ASSERT_EQ(file.items.size(), 5u);
    EXPECT_EQ(file.items[0].text, "&New\tCtrl+N");
    EXPECT_EQ(file.items[0].id, static_cast<std::uint32_t>(ID_FILE_NEW));
    EXPECT_EQ(file.items[1].flags, static_cast<std::uint32_t>(MF_GRAYED));
    EXPECT_EQ(file.items[2].flags, static_cast<std::uint32_t>(MF_SEPARATOR));
    EXPECT_EQ(file.items[3].text, "Recent");
    ASSERT_EQ(file.items[3].items.size(), 1u);
    EXPECT_EQ(file.items[3].items[0].flags, static_cast<std::uint32_t>(MF_DISABLED));
    EXPECT_EQ(file.items[3].items[0].id, static_cast<std::uint32_t>(ID_FILE_MRU_FILE1));

    const afxres::MenuItem& tools = menu.items[1];
    EXPECT_EQ(tools.items[0].flags, static_cast<std::uint32_t>(MF_CHECKED));
    EXPECT_EQ(tools.items[1].flags, static_cast<std::uint32_t>(MF_MENUBARBREAK));
    EXPECT_EQ(tools.items[2].flags, static_cast<std::uint32_t>(MF_MENUBREAK));
    EXPECT_EQ(tools.items[2].id, static_cast<std::uint32_t>(ID_TOOLS_ALIGN + 10));

    EXPECT_EQ(menu.items[2].text, "&Help");
    EXPECT_EQ(menu.items[2].id, static_cast<std::uint32_t>(ID_HELP));
    // This entry sits in the menu bar itself and carries a command id; its flags hold no MF_POPUP,
    // so it opens nothing.
    EXPECT_EQ(menu.items[2].flags, static_cast<std::uint32_t>(MF_HELP));
}

TEST(ResourceScript, ExtendedMenuKeepsTypesStatesAndHelpIds)
{
    afxres::MenuTemplate menu;
    ASSERT_TRUE(afxres::Load(nullptr, MAKEINTRESOURCE(IDR_EXTENDED), menu));
    EXPECT_TRUE(menu.extended);
    ASSERT_EQ(menu.items.size(), 1u);
    const afxres::MenuItem& view = menu.items[0];
    EXPECT_EQ(view.helpId, 77u);
    EXPECT_EQ(view.flags, static_cast<std::uint32_t>(MF_POPUP));
    ASSERT_EQ(view.items.size(), 3u);
    EXPECT_EQ(view.items[0].flags, static_cast<std::uint32_t>(MFS_CHECKED));
    EXPECT_EQ(view.items[1].flags, static_cast<std::uint32_t>(MFT_SEPARATOR));
    // An extended menu stores type and state apart; here both are read from the one flags field,
    // MFT_ and MFS_ bits together.
    EXPECT_EQ(view.items[2].flags, static_cast<std::uint32_t>(MFT_RADIOCHECK | MFS_GRAYED | MFS_DEFAULT));
    EXPECT_EQ(view.items[2].id, static_cast<std::uint32_t>(ID_VIEW_STATUS_BAR));
}

TEST(ResourceScript, AcceleratorsKeepKeysAndModifiers)
{
    afxres::AcceleratorTable table;
    // IDR_MAINFRAME also names the menu and the tool bar. The type of the last argument picks
    // which resource Load reads, so one id can serve all three.
    ASSERT_TRUE(afxres::Load(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), table));
    struct Expected {
        std::uint8_t flags;
        std::uint16_t key;
        std::uint32_t command;
    };
    // Rows are in table order and matched by index. Without FVIRTKEY the key is a character code,
    // so 'a' stays lower case, and control-Z is 26, which is 'Z' (90) less 64.
    const Expected expected[] = {
        {FVIRTKEY | FCONTROL | FNOINVERT, 'N', ID_FILE_NEW},
        {FVIRTKEY | FCONTROL | FSHIFT, 'O', ID_FILE_OPEN},   // a letter's virtual key is upper case
        {FVIRTKEY, VK_F1, ID_HELP},
        {FVIRTKEY | FALT, VK_DELETE, ID_EDIT_CLEAR},
        {0, 26, ID_EDIT_UNDO},                                // "^Z" is control-Z
        {0, 'a', ID_TOOLS_ALIGN},
        {FNOINVERT, 65, ID_TOOLS_MEASURE},
    };
    ASSERT_EQ(table.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.entries[i].flags, expected[i].flags);
        EXPECT_EQ(table.entries[i].key, expected[i].key);
        EXPECT_EQ(table.entries[i].command, expected[i].command);
    }
}

TEST(ResourceScript, ToolBarKeepsButtonSizeAndSeparators)
{
    afxres::ToolBarTemplate bar;
    ASSERT_TRUE(afxres::Load(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), bar));
    EXPECT_EQ(bar.buttonWidth, 16);
    EXPECT_EQ(bar.buttonHeight, 15);
    // A separator takes a place in the list as command 0, so ID_TOOLS_ALIGN, the third button, is
    // at index 3 and not 2.
    EXPECT_EQ(bar.commands, (std::vector<std::uint32_t>{ID_FILE_NEW, ID_FILE_OPEN, 0, ID_TOOLS_ALIGN}));
}

TEST(ResourceScript, ExtendedDialogKeepsHeaderAndEveryControl)
{
    afxres::DialogTemplate d;
    ASSERT_TRUE(afxres::Load(nullptr, MAKEINTRESOURCE(IDD_OPTIONS), d));
    EXPECT_TRUE(d.extended);
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.y, 20);
    EXPECT_EQ(d.cx, 220);
    EXPECT_EQ(d.cy, 140);
    EXPECT_EQ(d.helpId, 99u);
    EXPECT_EQ(d.style, static_cast<std::uint32_t>(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(d.exStyle, static_cast<std::uint32_t>(WS_EX_CONTEXTHELP));
    EXPECT_EQ(d.caption, "Options for \"Layout\"");
    EXPECT_TRUE(d.menu == afxres::ResId(IDR_MAINFRAME));
    EXPECT_EQ(d.pointSize, 8);
    EXPECT_EQ(d.faceName, "MS Sans Serif");
    EXPECT_EQ(d.weight, 400);
    EXPECT_EQ(d.charset, 1);

    // The two bits nearly all the controls share. The EDIT row writes its style out instead
    // because it lacks WS_VISIBLE.
    const std::uint32_t cv = WS_CHILD | WS_VISIBLE;
    struct Expected {
        const char* windowClass;
        const char* text;
        std::int32_t id;
        std::uint32_t style;
        std::uint32_t exStyle;
        std::int16_t x, y, cx, cy;
    };
    // Rows follow the order of the controls in the dialog. They can't be looked up by id, since
    // IDC_STATIC stands for both the first label and the "Flat" button.
    const Expected expected[] = {
        {"STATIC", "&Name:", IDC_STATIC, cv | SS_LEFT | WS_GROUP, 0, 7, 9, 40, 8},
        {"EDIT", "", IDC_NAME, WS_CHILD | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 50, 7, 100, 14},
        {"STATIC", "Right", IDC_RIGHT, cv | SS_RIGHT | WS_GROUP | SS_NOPREFIX, 0, 7, 25, 40, 8},
        {"STATIC", "Centre", IDC_CENTER, cv | SS_CENTER, 0, 50, 25, 40, 8},
        {"COMBOBOX", "", IDC_KIND, cv | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 0, 50, 40, 100, 60},
        {"LISTBOX", "", IDC_LIST, cv | LBS_NOTIFY | WS_BORDER | LBS_SORT | WS_VSCROLL, WS_EX_CLIENTEDGE, 7, 60, 60, 40},
        {"BUTTON", "Au&to", IDC_AUTO, cv | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 80, 60, 40, 10},
        {"BUTTON", "Check", IDC_CHECK, cv | BS_CHECKBOX | WS_TABSTOP, 0, 80, 72, 40, 10},
        {"BUTTON", "One", IDC_RADIO1, cv | BS_RADIOBUTTON | WS_TABSTOP | WS_GROUP, 0, 130, 60, 40, 10},
        {"BUTTON", "Two", IDC_RADIO2, cv | BS_AUTORADIOBUTTON | WS_TABSTOP, 0, 130, 72, 40, 10},
        {"BUTTON", "Group", IDC_GROUP, cv | BS_GROUPBOX, 0, 75, 52, 140, 35},
        {"SCROLLBAR", "", IDC_SCROLL, cv | SBS_HORZ | WS_DISABLED, 0, 7, 105, 100, 10},
        {"STATIC", "", IDC_ICON, cv | SS_ICON, 0, 180, 7, 20, 20},
        {"SysListView32", "", IDC_GRID, cv | LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 0, 7, 118, 150, 16},
        {"BUTTON", "Flat", IDC_STATIC, cv | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 160, 118, 40, 10},
        {"BUTTON", "OK", IDOK, cv | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 163, 100, 50, 14},
        {"BUTTON", "Cancel", IDCANCEL, cv | BS_PUSHBUTTON | WS_TABSTOP, 0, 163, 118, 50, 14},
    };
    // Guards the loop below, and the fixed indexes 12 and 13 after it, against a dialog with fewer
    // controls.
    ASSERT_EQ(d.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        const afxres::DialogControl& c = d.controls[i];
        EXPECT_EQ(c.windowClass, expected[i].windowClass);
        EXPECT_EQ(c.text, expected[i].text);
        EXPECT_EQ(c.id, expected[i].id);
        EXPECT_EQ(c.style, expected[i].style);
        EXPECT_EQ(c.exStyle, expected[i].exStyle);
        EXPECT_EQ(c.x, expected[i].x);
        EXPECT_EQ(c.y, expected[i].y);
        EXPECT_EQ(c.cx, expected[i].cx);
        EXPECT_EQ(c.cy, expected[i].cy);
    }
    // Indexes 12 and 13 are the SS_ICON and SysListView32 rows above, so a row put in before them
    // moves these too. An icon given by number leaves the control's text empty and has its id in
    // imageId.
    EXPECT_EQ(d.controls[12].imageId, static_cast<std::uint32_t>(IDI_APP));
    EXPECT_EQ(d.controls[13].helpId, 4711u);
}

TEST(ResourceScript, PlainDialogTakesDefaultStyleCaptionAndClass)
{
    afxres::DialogTemplate d;
    ASSERT_TRUE(afxres::Load(nullptr, MAKEINTRESOURCE(IDD_PLAIN), d));
    EXPECT_FALSE(d.extended);
    // WS_CAPTION already contains the WS_BORDER bit, so these values have to be combined with OR;
    // adding them would give another style.
    EXPECT_EQ(d.style, static_cast<std::uint32_t>(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION));
    EXPECT_EQ(d.caption, "Plain");
    EXPECT_EQ(d.windowClass.text, "PlainClass");
    // Zero stands for a dialog that names no font, in contrast to the 8 points read from
    // IDD_OPTIONS.
    EXPECT_EQ(d.pointSize, 0);
    ASSERT_EQ(d.controls.size(), 2u);
    // A named image is kept in text, where IDD_OPTIONS has a numbered one in imageId; code that
    // draws icons has to look at both.
    EXPECT_EQ(d.controls[1].text, "APPICON");   // an icon named by name
    EXPECT_EQ(d.controls[1].cx, 0);
}

TEST(ResourceScript, DialogInitHoldsTheComboAndListStrings)
{
    afxres::DialogInitData init;
    // The strings are a resource of their own under the dialog's id, and loading the dialog
    // template does not bring them in.
    ASSERT_TRUE(afxres::Load(nullptr, MAKEINTRESOURCE(IDD_OPTIONS), init));
    ASSERT_EQ(init.entries.size(), 3u);
    EXPECT_EQ(init.entries[0].controlId, IDC_KIND);
    // The message tells which kind of control the string is meant for: the combo box and list box
    // entries differ in it as well as in controlId.
    EXPECT_EQ(init.entries[0].message, afxres::kDlgInitComboAddString);
    EXPECT_EQ(init.entries[0].Text(), "Aline");
    EXPECT_EQ(init.entries[1].Text(), "Dash");
    EXPECT_EQ(init.entries[2].controlId, IDC_LIST);
    EXPECT_EQ(init.entries[2].message, afxres::kDlgInitListAddString);
    EXPECT_EQ(init.entries[2].Text(), "Two");
}

TEST(ResourceScript, ImageFilesAreEmbeddedAsWritten)
{
    struct Case {
        int id;
        LPCTSTR type;
        const char* file;
    };
    // The resource is the file as a whole. For the bitmap that includes the file header, which a
    // Windows RT_BITMAP resource leaves out, so code written for the Windows layout can't take
    // these bytes as they are.
    const Case cases[] = {{IDB_LOGO, RT_BITMAP, "logo.bmp"},
                          {IDI_APP, RT_GROUP_ICON, "app.ico"},
                          {IDC_POINTER, RT_GROUP_CURSOR, "hand.cur"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(c.id), c.type);
        ASSERT_NE(found, nullptr);
        std::vector<std::uint8_t> expected = SourceFile(c.file);
        // The sizes have to agree before memcmp, which reads expected.size() bytes from the
        // resource.
        ASSERT_EQ(SizeofResource(nullptr, found), expected.size());
        const void* bytes = LockResource(LoadResource(nullptr, found));
        EXPECT_EQ(std::memcmp(bytes, expected.data(), expected.size()), 0);
    }

    const std::vector<std::uint8_t>* bitmap = afxres::LoadDataFromChain(MAKEINTRESOURCE(IDB_LOGO), RT_BITMAP);
    ASSERT_NE(bitmap, nullptr);
    QImage image;
    // Qt can decode the bytes directly because the .bmp file header is still in front of them.
    ASSERT_TRUE(image.loadFromData(bitmap->data(), static_cast<int>(bitmap->size()), "BMP"));
    EXPECT_EQ(image.size(), QSize(2, 2));
    // QImage counts rows from the top, so these are the two pixels of the upper row, red and then
    // green.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 255, 0));
}

TEST(ResourceScript, UserDefinedTypesHoldFileOrDataBytes)
{
    HRSRC registry = FindResource(nullptr, MAKEINTRESOURCE(IDR_REGISTRY), "REGISTRY");
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, registry), SourceFile("classes.rgs").size());
    // A type given by name is found whatever its case, so two types can't be told apart by case
    // alone.
    EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(IDR_REGISTRY), "registry"), nullptr);

    // A name of the form "#304" means the number 304, the same as MAKEINTRESOURCE(304).
    HRSRC notes = FindResource(nullptr, "#304", "NOTES");
    ASSERT_NE(notes, nullptr);
    // 0x4241 as a word, "CD" as bytes, a long as four bytes, L"F" as UTF-16.
    const std::uint8_t expected[] = {0x41, 0x42, 'C', 'D', 0x45, 0, 0, 0, 'F', 0};
    // The items are packed with no padding between them: 2 + 2 + 4 + 2 makes 10 bytes, with the
    // low byte of each number first.
    ASSERT_EQ(SizeofResource(nullptr, notes), sizeof expected);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(nullptr, notes)), expected, sizeof expected), 0);
}

TEST(ResourceScript, StringTableKeepsEscapesAndNonAsciiText)
{
    struct Case {
        UINT id;
        const char* text;
    };
    // The pound sign is two UTF-8 bytes. The literal breaks before the 5 because 5 is a hex digit
    // and would be taken into the escape.
    const Case cases[] = {
        {IDS_OPEN, "Open"},
        {IDS_POUND, "Price in \xC2\xA3: \xC2\xA3" "5"},
        {IDS_QUOTED, "Say \"hi\"\tthen\nleave"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
    };
    HINSTANCE program = AfxGetInstanceHandle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[64];
        // The result counts bytes, not characters: the IDS_POUND text has 14 characters but
        // returns 16, as each of its two pound signs takes two bytes.
        EXPECT_EQ(LoadString(program, c.id, buffer, sizeof buffer), static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(buffer, c.text);
        CString s;
        EXPECT_TRUE(s.LoadString(c.id));
        EXPECT_EQ(std::string(s), c.text);
    }
    char small[9];
    // Nine bytes leave eight for text, and "Price in" fills them exactly. The result is the 8
    // bytes stored, not the 16 of the full string.
    EXPECT_EQ(LoadString(program, IDS_POUND, small, sizeof small), 8);   // cut before the pound's two bytes
    EXPECT_STREQ(small, "Price in");
    CString missing;
    // For an id that is not there, CString reports failure through its return value, which
    // LoadedString-style helpers would lose.
    EXPECT_FALSE(missing.LoadString(9999));
}

TEST(ResourceScript, VersionBlockKeepsNumbersAndValues)
{
    afxres::VersionInfo v;
    ASSERT_TRUE(afxres::Load(nullptr, MAKEINTRESOURCE(VS_VERSION_INFO), v));
    // The four parts are held from major to minor, so 1, 2, 3, 4 puts 1 at index 0 and 4 at index
    // 3.
    EXPECT_EQ(v.fileVersion[0], 1);
    EXPECT_EQ(v.fileVersion[3], 4);
    EXPECT_EQ(v.productVersion[1], 2);
    EXPECT_EQ(v.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(v.fileFlags, 0u);
    EXPECT_EQ(v.fileType, static_cast<std::uint32_t>(VFT_DLL));
    // Find returns a pointer that is null when the name is absent, so it is asserted before being
    // dereferenced.
    ASSERT_NE(v.Find("FileDescription"), nullptr);
    EXPECT_EQ(*v.Find("FileDescription"), "afxtest DLL");
    // This string is a value of its own beside the numbers and keeps its commas and spaces as
    // text.
    EXPECT_EQ(*v.Find("FileVersion"), "1, 2, 3, 4");
    EXPECT_EQ(v.stringTables[0].block, "040904b0");
    // Translations are a flat list of language and code page pairs. The block name above holds the
    // same pair in hex: 0409, then 04b0, which is 1200.
    EXPECT_EQ(v.translations, (std::vector<std::uint16_t>{0x409, 1200}));
}

TEST(ResourceScript, TheVersionOfAModulesFileIsReadAsTheSystemReadsIt)
{
    char file[1024] = {};
    ASSERT_GT(GetModuleFileName(nullptr, file, sizeof file), 0u);
    // Starts at a value other than zero, so the check for 0 proves that the call wrote to it.
    DWORD handle = 7;
    const DWORD size = GetFileVersionInfoSize(file, &handle);
    ASSERT_GT(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(handle, 0u);
    std::vector<char> data(size);
    // One byte short fails outright; the block is not cut to fit.
    EXPECT_FALSE(GetFileVersionInfo(file, 0, size - 1, data.data())) << "too small a buffer";
    ASSERT_TRUE(GetFileVersionInfo(file, 0, size, data.data()));

    void* value = nullptr;
    UINT length = 0;
    // The path "\\" asks for the fixed block: 13 fields of four bytes, which gives the 52 below.
    // The pointer returned leads into data, so data must outlive it.
    ASSERT_TRUE(VerQueryValue(data.data(), "\\", &value, &length));
    ASSERT_EQ(length, 52u);
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Two version parts share a DWORD, the first in the high word: 1 and 2 give 0x00010002, and 3
    // and 4 give 0x00030004 in the LS half.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010002u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

    ASSERT_TRUE(VerQueryValue(data.data(), "\\VarFileInfo\\Translation", &value, &length));
    // For binary values the length is in bytes: one pair of two-byte words.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x409);
    EXPECT_EQ(static_cast<const WORD*>(value)[1], 1200);

    // The table is stored as 040904b0 and asked for here as 040904B0, so path parts match without
    // regard to case.
    ASSERT_TRUE(VerQueryValue(data.data(), "\\StringFileInfo\\040904B0\\InternalName", &value, &length));
    EXPECT_STREQ(static_cast<const char*>(value), "afxtest");
    // For strings the length includes the terminator: seven letters and one zero.
    EXPECT_EQ(length, 8u);
    EXPECT_FALSE(VerQueryValue(data.data(), "\\StringFileInfo\\040904b0\\Missing", &value, &length));
    // Another language, 0407, is not answered from the table that exists; a caller must ask for a
    // pair listed under Translation.
    EXPECT_FALSE(VerQueryValue(data.data(), "\\StringFileInfo\\040704b0\\InternalName", &value, &length));

    // A file no module came from has no version.
    EXPECT_EQ(GetFileVersionInfoSize("/no/such/module.so", &handle), 0u);
    EXPECT_FALSE(GetFileVersionInfo("/no/such/module.so", 0, size, data.data()));
}

TEST(ResourceScript, LanguageStatementMarksResources)
{
    const afxres::Resource* r = afxres::FindEntry(nullptr, MAKEINTRESOURCE(IDD_PLAIN), RT_DIALOG);
    ASSERT_NE(r, nullptr);
    // MAKELANGID puts the sublanguage above the ten bits of the primary language: English 9 and US
    // 1 give 1024 + 9, or 0x409.
    EXPECT_EQ(r->language, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
}
