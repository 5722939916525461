// The program's resources as the program loads them: its menus item by item, its accelerator
// tables, its tool bars and their pictures, the prompts of its commands, the filter operators
// and the dialog templates it carries.
#include "resources/ResourceFormat.h"
#include "win32/ModuleRecord.h"
#include "window/Accelerator.h"

#include "afxext.h"
#include "afxwin.h"
#include "controls/BitmapButton.h"
#include "resources/Resource.h"

#include <QImage>

#include "GXGridWnd.h"
#include "TessGridWnd.h"

#include "DibSection.h"
#include "MenuCommands.h"
#include "QtApp.h"

#include "TessGridWnd.h"
#include "FilterGrid.h"
#include "managers/IEGridWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A menu's items: "id text" for a command ("[grayed]", "[checked]" after it), "|" for a
// separator, "text>" and "<" around a pop-up's items.
void Flatten(CMenu* pMenu, std::vector<std::string>& out)
{
    // A null menu ends the loop before the first step, so a caller may pass the result of
    // GetSubMenu unchecked and gets no items for it.
    for (UINT pos = 0; pMenu && pos < pMenu->GetMenuItemCount(); ++pos) {
        CString text;
        pMenu->GetMenuString(pos, text, MF_BYPOSITION);
        // Pop-ups are dealt with before the state is read, because Win32 packs a pop-up's item
        // count into the high byte of its state. A pop-up of eight items would give 0x0800 there,
        // which is MF_SEPARATOR, and be taken for a separator.
        if (CMenu* pPopup = pMenu->GetSubMenu(static_cast<int>(pos))) {
            out.push_back(std::string(text) + ">");
            // The recursion writes into the same list, so a nested pop-up appears in place: "Set
            // &Active Layer>", then its items, then "<". The closing mark keeps the items that
            // follow from reading as part of the pop-up.
            Flatten(pPopup, out);
            out.push_back("<");
            continue;
        }
        const UINT state = pMenu->GetMenuState(pos, MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            out.push_back("|");
            continue;
        }
        // The space is written even when the item has no text, which is why the expected lists
        // hold entries such as "33155 " with a trailing blank.
        std::string item = std::to_string(pMenu->GetMenuItemID(static_cast<int>(pos))) + " " + std::string(text);
        // The marks are appended after the whole text, key part included, so an item with a key
        // would read "...\tCtrl+P [grayed]". The accelerator check further down cuts the text at
        // that blank.
        if (state & MF_GRAYED)
            item += " [grayed]";
        if (state & MF_CHECKED)
            item += " [checked]";
        out.push_back(item);
    }
}

// Gives the items inside the pop-up at pos without the pop-up's own title, which the tests compare
// separately. A position that holds no pop-up gives an empty list, so the comparison with the
// expected items fails rather than crashes.
std::vector<std::string> PopupItems(CMenu& menu, int pos)
{
    std::vector<std::string> items;
    Flatten(menu.GetSubMenu(pos), items);
    return items;
}

using apptest::MenuCommands;

// One expected top-level pop-up. The items are in the notation Flatten writes, nested pop-ups
// included, so they can be compared as a plain list of strings.
struct Popup {
    const char* title;
    std::vector<std::string> items;
};

// Order and exact text both count: ampersands, tabs and trailing blanks are compared as they
// stand. An item that is loaded grayed or checked must carry its mark here, as 57616 and 32865 do,
// and moving an item in the resource means moving it here too.
const std::vector<Popup> kMainMenu = {
    {"&File",
     {"33031 &New Planogram", "|", "32990 &Save\tCtrl+S", "57602 &Close", "|", "57607 &Print ...\tCtrl+P",
      "57609 Print Pre&view\tCtrl+Q", "57606 P&rint Setup ...", "32960 Print Shelf &Labels", "|",
      "57616 Recent Planogram [grayed]", "|", "57665 E&xit"}},
    {"&Edit",
     {"33043 &Undo", "33044 &Redo", "|", "57634 &Copy\tCtrl+C", "57637 &Paste\tCtrl+V", "32797 &Select All", "|",
      "32798 &Find...\tCtrl+F", "|", "32978 &Add New ...", "33070 Merchandise &Type...\tCtrl+T", "33040 &Headers/Footers...", "|", "32992 Expand",
      "33012 &Mirror"}},
    {"&View",
     {"32921 &Block", "32923 &Image", "32922 &Frame", "32973 Line &Shape", "33173 Fill &Pattern", "|",
      "32940 &Redraw\tCtrl+D", "|", "32866 &Highlighting\tCtrl+H", "32803 &Overlays", "32880 &Labels", "33008 Peg Holes",
      "32914 Le&gend", "32962 Bac&kboard", "32965 &Terrain Map", "32981 E&xpandable Branches", "33020 Show &Dimensions",
      "33203 Affinity Gro&ups", "33210 Affinity Su&b-Groups", "33204 Layout Plan Affi&nities",
      "|", "Set &Active Layer>", "33155 ", "<", "|", "32865 &Palette [checked]", "59392 Tool&Bar [checked]",
      "32909 &Status Line [checked]", "|", "33058 Set Grid", "32799 Gridlines", "|", "33159 Book&mark",
      "33160 &Goto Bookmark"}},
    {"For&mat",
     {"32947 Object ...", "32946 &Labels ...", "32913 O&verlays ...", "|", "32858 &Field Selection ...",
      "32959 &Grid ..."}},
    {"&Tools",
     {"33142 H&ome Page", "142 &Directory", "32972 Business View &Manager", "Configure Lookup Tables>", "33033 ",
      "<", "|", "33045 Planogram &Manager", "33059 Planogram &Assignment Manager",
      "51719 Mo&deling Manager", "|", "Softlines>",
      "33036 Dimension Matrix", "33037 Quantity Matrix", "33027 Model Products", "<", "32975 &Browse ...\tCtrl+I",
      "32906 &Filter ...", "32896 &Highlighting ...", "32964 &Terrain Map ...", "32966 Cross &Section ...", "|",
      "33060 Indexing &Order...", "33061 Inde&x Items", "33151 A&uto Planogramming", "|",
      "33038 Assign Planogram", "33039 Approve Planogram", "33163 Planogram Assi&gnments",
      "33158 Make Planogram A&vailable", "33145 Layout Analysis Setup", "33157 Store Approval",
      "33167 Merchandise Layout &Plan", "33161 Distri&bute...", "33162 Set D&estination...", "33213 &Web Reports", "|",
      "&Reporting/Charting>", "33013 Create New Report...",
      "33015 Edit Report...", "33014 Run Report...", "|", "33016 &Database Reports...", "<", "32982 &View SQL",
      "33149 &Notification"}},
    {"&Options",
     {"&Measurement Units>", "32849 &U.S.", "32967 &Metric", "<", "32935 &Scanner Settings ...", "|",
      "32902 Change &User ...", "32994 Write SQL to file", "|", "32976 Set &Images Path ...",
      "32977 Set &Line Shapes Path ...", "|", "32968 Expand &Facings", "32969 &Enforce Physical Rules",
      "32970 &Adjust Positions", "&Forced Attach>", "33029 &Shelf", "33030 &Pegboard", "<", "|", "32988 &Copy Products",
      "|", "33150 Set &Layering", "33168 Set Display Layers", "|", "33010 Set Preferences ...", "33011 Define Users ...",
      "MultiSelect...>", "33021 Enclosed", "33022 Touched", "<", "33025 Fill &Page", "33026 Solid &Fixtures",
      "51718 Print &Side View"}},
    {"&Window",
     {"57650 &Cascade", "57652 &Tile Vertically", "57651 Tile &Horizontally", "|", "32871 La&yout Window",
      "32924 &Layout Editor", "32936 Comparative &Analysis", "32938 Comparative &Spreadsheet"}},
    {"&Help", {"57670 &Online Help", "33175 &User Manuals", "|", "57664 &About Oxel..."}},
};

// The object menus of the layout view share most of their items.
const std::vector<std::string> kOverlayItems = {"33017 Open Overlay...", "33018 Save Overlay...",
                                                "33019 Disassociate Overlay"};
// The object menus offer Cut beside Copy and Paste, while the Edit pop-up of the main menu has
// only the latter two.
const std::vector<std::string> kClipboardItems = {"57635 Cu&t", "57634 &Copy", "57637 &Paste"};
const std::vector<std::string> kLabelItems = {"33205 Set &Label Position...", "33206 Re&vert Label Position",
                                              "33073 &Hide Label", "33074 Sho&w Label"};

// Concatenates the parts in the order given and adds nothing between them, so a separator has to
// be passed as a part of its own, {"|"}. The parts are copied, which leaves the shared lists as
// they were.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Builds the expected pop-ups of menu 280, in resource order. Position and not title tells them
// apart: "Product" stands at positions 3 and 7, the first with the pattern command 33174 and the
// second with 33028. Command 32957 likewise appears under several texts, so a changed wording has
// to be followed in each pop-up that shows it.
std::vector<Popup> ContextMenus()
{
    return {
        {"Outline",
         Join({{"32957 Edit &Data...", "32947 &Format outline...", "32971 &Color...", "33012 &Mirror...", "|"},
               kOverlayItems, {"|"}, kClipboardItems,
               {"32871 &Open New Layout", "|", "Set &Layer>", "33156 ", "<"}})},
        {"&Fixture", Join({{"32957 Edit Fixture &Data...", "32947 &Format Fixture...", "32971 &Color...",
                            "33012 &Mirror...", "|"},
                           kOverlayItems, {"|"}, kLabelItems, {"|"}, kClipboardItems, {"32871 &Open New Layout"}})},
        {"Subfixture", Join({{"32957 Edit Subfixture &Data...", "32947 &Format Subfixture...", "32971 &Color...",
                              "33012 &Mirror...", "|"},
                             kOverlayItems, {"|"}, kLabelItems, {"|"}, kClipboardItems, {"32871 &Open New Layout"}})},
        {"Product", Join({{"32957 &Edit Product Data...", "32947 &Format Product...", "32971 &Color...",
                           "33174 &Set/Change Pattern..."},
                          kLabelItems, {"|"}, kClipboardItems})},
        {"Overlay", Join({{"32957 &Edit Overlay ", "32794 &Font...", "|"}, kClipboardItems,
                          {"|", "32953 &Insert Date/Time..."}})},
        {"Overlay Line",
         {"32998 &Thin Line", "32996 &Medium Line", "32999 Thic&k Line", "33007 Das&hed Line", "|",
          "33004 &Start Arrow", "33005 &End Arrow", "33002 &Double Arrow", "33003 &No Arrow"}},
        {"Section", Join({{"32957 Edit Section &Data...", "32947 &Format Section...", "33006 Define &Segments...",
                           "32971 &Color...", "33012 &Mirror...", "|", "33165 View Sub-Assortment", "|"},
                          kOverlayItems, {"|"}, kLabelItems, {"|"}, kClipboardItems,
                          {"32871 &Open New Layout", "|", "33179 View Scorecard", "33189 Rescore Composite",
                           "33180 Approve Composite", "50046 Disassembling Composite", "|", "Set &Layer>", "33156 ",
                           "<"}})},
        {"Product", Join({{"32957 &Edit Product Data...", "32947 &Format Product...", "32971 &Color..."},
                          kLabelItems,
                          {"|", "33028 Percentage Used", "|"},
                          kClipboardItems})},
        {"BPT",
         {"32957 Edit Section &Data...", "32947 &Format Section...", "33006 Define &Segments...", "32971 &Color...",
          "33012 &Mirror...", "|", "33187 Select Assortment", "33181 View Assortment", "|",
          "View Product Affinities>", "33177 Affinity Groups", "33184 Affinity Sub-Groups", "<",
          "33178 Affinity Group Manager", "|", "33182 Activate BPT", "|", "33183 Map BPT to Profile"}},
    };
}

// One accelerator entry in a form that can be sorted and compared. The fields are in the order the
// braces of the tables below fill them: flags, key, command.
struct Key {
    BYTE flags;
    WORD key;
    WORD command;
    bool operator<(const Key& other) const
    {
        // The command takes part in the order, so two entries with the same flags and key still
        // sort the same way on both sides of a comparison. Flags weigh first: an entry with flags
        // 3 comes before one with flags 7 whatever their keys are.
        return std::tie(flags, key, command) < std::tie(other.flags, other.key, other.command);
    }
    bool operator==(const Key& other) const = default;
};

// The flags are compared whole, FNOINVERT included, so an entry loaded without that bit is not
// equal to one written with these constants. Their values are 11 for Ctrl, 3 for a bare key, 7 for
// Shift and 19 for Alt. An entry with flags 0 holds a character code instead of a virtual key.
const BYTE kCtrl = FVIRTKEY | FCONTROL | FNOINVERT;
const BYTE kKey = FVIRTKEY | FNOINVERT;
const BYTE kShift = FVIRTKEY | FSHIFT | FNOINVERT;
const BYTE kAlt = FVIRTKEY | FALT | FNOINVERT;

// The keys the layout editor's and the grids' windows share.
const std::vector<Key> kEditorKeys = {
    {kCtrl, 'C', 57634},    {kCtrl, 'P', 57607},   {kAlt, VK_BACK, 57643}, {kShift, VK_DELETE, 57635},
    {kKey, VK_F1, 57670},   {kKey, VK_F6, 57680},  {kShift, VK_F6, 57681}, {kKey, VK_F9, 32934},
    {kShift, VK_INSERT, 57637}, {kCtrl, 'X', 57635}, {kCtrl, 'Z', 57643},
};

// Reads an accelerator table of the program and returns its entries sorted, so that callers
// compare contents and not the order in the resource. A table that doesn't load is reported here
// and comes back empty.
std::vector<Key> Keys(UINT table)
{
    HACCEL accel = LoadAccelerators(AfxGetInstanceHandle(), MAKEINTRESOURCE(table));
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and can't
    // stand in a function that returns one. The check below does the leaving.
    EXPECT_NE(accel, nullptr) << table;
    if (!accel)
        return {};
    // With a null buffer CopyAcceleratorTable only returns the number of entries, which sizes the
    // vector for the second call.
    std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTable(accel, nullptr, 0)));
    CopyAcceleratorTable(accel, entries.data(), static_cast<int>(entries.size()));
    // The entries are copies by now, so the table can go before they are read.
    DestroyAcceleratorTable(accel);
    std::vector<Key> keys;
    for (const ACCEL& entry : entries)
        keys.push_back({entry.fVirt, entry.key, entry.cmd});
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Takes its argument by value, so the constant tables passed in keep their written order. Expected
// lists must go through here, since Keys returns its entries sorted and vectors compare element by
// element.
std::vector<Key> Sorted(std::vector<Key> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Tool bars: buttons in order (0 a separator) and the size of one picture.
struct Bar {
    // Either a string or a number made with MAKEINTRESOURCE. In the second case the pointer is no
    // address of text, so it must not be printed or copied as a string.
    LPCTSTR name;
    // A separator takes a place in this list but has no picture in the bitmap. Bar 193 has twelve
    // entries, two of them 0, so its strip holds ten pictures and is 10 * 16 = 160 pixels wide.
    std::vector<UINT> buttons;
    int width;
    int height;
};

const std::vector<Bar> kBars = {
    {"IDB_PALETTE_OLD", {601, 621, 618, 617, 604, 614, 607, 609, 610, 0, 603, 0, 619, 613, 606}, 16, 15},
    {MAKEINTRESOURCE(193), {601, 614, 612, 618, 0, 607, 613, 609, 610, 0, 617, 606}, 16, 15},
    {MAKEINTRESOURCE(194), {32940, 57607, 57609, 57634}, 16, 16},
};

// Command ids with no prompt: those the resources name as having none, and those whose text
// nothing gives yet.
const std::set<UINT> kNoPrompt = {32958, 32966, 33005, 33006, 33023, 33024, 33027, 33028, 33029, 33030, 33033, 33036,
                                  33037, 33149, 33155, 33156, 33177, 33178, 33184, 33187, 33189, 50046, 51718,
                                  57643};

// The string is new at each call, so an id without a text gives an empty string. The prompt test
// takes exactly that as the sign of a missing prompt.
CString String(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Cuts a text at each separator. An empty part in the middle is kept, but one at the end is not:
// "a@@b" gives "a", "", "b", while "a@" gives just "a" and an empty text gives no parts.
std::vector<std::string> Split(const CString& text, char separator)
{
    std::vector<std::string> parts;
    std::string rest = text.GetString();
    // Each round takes the text before the first separator and then erases it along with the
    // separator. For "x@y@z" the rest shrinks to "y@z" and then to "z", which the check after the
    // loop adds.
    for (std::size_t at; (at = rest.find(separator)) != std::string::npos; rest.erase(0, at + 1))
        parts.push_back(rest.substr(0, at));
    if (!rest.empty())
        parts.push_back(rest);
    return parts;
}

// The dialog catalogue: template id and caption (the About box's, which it leaves open, as the
// Help menu names it; the fixture format dialog's, which the catalogue leaves out, as its class
// names it).
const std::map<UINT, std::string> kCatalogue = {
    {4, "Position"}, {100, "About Oxel"}, {101, "Customize Labels"}, {102, "New Cluster"}, {103, "Add Product"}, {104, "Add Product"},
    {126, ""}, {127, "Sort"}, {130, "Define Calculation"}, {131, "Dialog"}, {132, "Find"}, {142, "Field Selection"},
    {149, "Edit Field Attributes"}, {153, "Approve Planogram"}, {155, "QUANTITY MATRIX"}, {157, "Set Percentage"},
    {159, "Find"}, {202, "Edit Label"}, {227, "Dialog"}, {228, "Highlight Editor"}, {253, "New Break"},
    {268, "Dialog"}, {269, "Dialog"}, {272, "Business View"}, {273, "New Business View"}, {274, "Edit Overlay Text"},
    {275, "Add Product..."}, {276, "Scan Settings"}, {279, "Select Product"}, {280, "Memory Log"}, {281, "Add Product"},
    {283, "Format Spreadsheet"}, {291, "Select Report"}, {292, "View Report"}, {294, "Custom Report Dialog"},
    {296, "Processing..."}, {298, "Assign Planogram"}, {322, "Nesting"}, {329, "Terrain Map Field Selection"},
    {330, "Cross Section"}, {343, "Stacking"}, {355, "Facings"}, {403, "Format Fixture"}, {406, "Properties"}, {411, "Open Overlay"},
    {424, "Justification"}, {425, "Dimensions"}, {428, ""}, {435, ""}, {437, ""}, {438, "Print"},
    {442, "Define Segment"}, {443, "New Segment"}, {445, "Select Field"}, {447, "Open Report Form"},
    {448, "Create New Report"}, {449, "Dialog"}, {450, "Overlay Field Selection"}, {454, "Select Planogram"},
    {455, "Change Group"}, {456, ""}, {457, "Group Modification"}, {458, "DIMENSION MATRIX"}, {461, "Filter"},
    {462, "Period Level Performance Analysis Filter"}, {464, "Set Gridlines"}, {465, "Indexing Order"}, {466, ""},
    {469, "New Cluster"}, {471, "Planogram Assignment Filter"}, {473, "Open Planogram Assignments"},
    {475, "Select Layer(s) to be Displayed"}, {478, "Keyboard Movement Interval"}, {479, "Select Store version"},
    {481, "Activate BPT Dialog"}, {482, "Map BPT to Profile"}, {484, "BPT Coordinate Conflict"},
    {485, "Select Composite Planogram"}, {486, "Cluster Manager"}, {487, "Add New Layer"}, {488, "Copy MLP Layers"},
    {489, "Setup Automation Cycle Wizard - Step 1 of 3"}, {490, "Setup Automation Cycle Wizard - Step 2 of 3"},
    {491, "Setup Automation Cycle Wizard - Step 3 of 3"}, {492, "Select Master Assortment"},
    {494, "Select Planogram Mode"}, {495, "Select Merchandise and Location"}, {497, "Select Model Planogram"},
    {498, "Select Segment Template"}, {499, "Display Model Planograms and Segment Templates"},
    {500, "Select Modeling Options"}, {501, "Copy Modeling Instance"}, {504, "KPI Profiles"},
    {506, "Map KPI Profile"}, {507, "KPI Profile Name"}, {508, "KPI Profile Name Conflict"},
    {509, "Replace KPI Profile"}, {510, "Modeling Instance Name Conflict"},
    {511, "Maintain Merchandise/Time Layer Records"}, {512, "Label Position"}, {516, "Highlight Legend"}, {517, ""},
    {518, "Set Profile"}, {519, "Map Merchandise to Section"}, {527, "Copy/Assign Fixture Type"}, {528, "Select BPTs"},
    {529, "Select Planogram Maintenance Options"}, {530, "Select Products"}, {531, "Select Planograms for Maintenance"},
    {532, "Select Store Locations for Planogram Maintenance"}, {533, "Set/Change Pattern"},
    {534, "Planogram Maintenance Summary"}, {535, "Outgoing/Incoming SKU List"}, {536, "Apply Affinity Map to Profile"},
    {537, ""}, {725, "Customize Store Directory"}, {726, "Select Drill-In Entity"}, {729, "Assign Segment Template"},
    {998, "Edit Status Bar Caption"}, {999, "Edit Status Bar"}, {1001, "Distribute Package"}, {1030, "Planogram Job Manager"}, {1536, "Open"}, {1543, "Font"},
    {1544, "Customize Comparative Analysis"}, {1545, "Customize Comparative Analysis"}, {1546, "Capping"},
    {1547, "Drag and Drop"}, {2013, "Job Name"}, {2019, "Job Monitor"}, {2042, "Sort"}, {5020, "Replace Peg"}, {5171, "Shelf Gap Settings"}, {6392, "Change Merchandise Type"},
    {25007, "Edit Headers/Footers"}, {25008, "Filter"}, {25009, "Filter"}, {28026, "Manage Package Template"},
    {30002, ""}, {30003, ""}, {30005, "Add/Remove KPI"}, {30006, "Calculate Recommended Facings"},
    {30007, "Expand Pegged Product"}, {30008, "Edit Overlay Header/Footer"}, {55044, "Manage Multipane Report"},
    {55045, "Edit Fields/Text"},
    // The assortment library's set-up dialogs and its plan scope form.
    {105, ""}, {136, "Cluster Selection Dialog"}, {459, "Copy"}, {476, "Assortment Planning "},
    {700, "Assortment Information"}, {6000, "New Assortment"},
    // The automation library's templates, carried with the program's.
    {2052, "Layout Affinity Group Manager"}, {2074, "Create New Layout Affinity Group"}, {2080, "Rename Affinity Group"},
    {2082, "Profiles"}, {2083, "Profile Properties"},
    {2045, "Scorecard Details"}, {2046, "Scorecard Summary View"}, {2044, "Product Affinity Group Manager"},
    {2085, "Manage Affinity Sub-Groups"},
    // The publishing library's package and destination dialogs.
    {1004, "Save Distribution Package"}, {1007, "Destination Names"}, {2017, "Set Destination"}, {4001, "New Destination"},
    {2001, "Distribution Package"}, {1026, "Edit Package Content"},
};

// Gives the tests below a program whose window classes are registered, which the dialog templates
// need in order to load.
class ProgramResources : public ::testing::Test {
protected:
    // GoogleTest runs this before every test of the fixture, so the registrations are repeated
    // within one run. Win32 normally refuses to create a dialog when the class of one of its
    // controls is unknown, so a new control class used by a template has to be registered here as
    // well.
    void SetUp() override
    {
        testsupport::QtApp();
        // Templates hold the grid controls the program registers as it starts.
        CTessGridWnd::RegisterClass();
        CFilterGrid::RegisterClass();
        CIEGridWnd::RegisterClass();
        // The grid forms' grid, as the core library registers it when it loads.
        CGXGridWnd::RegisterClass();
    }
};

}  // namespace

TEST_F(ProgramResources, TheMainMenuHoldsEveryPopupAndItemInOrder)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(2));
    // The counts must agree before the loop, which indexes both the menu and the expected list
    // with the same position. This also catches an extra pop-up at the end, which the loop alone
    // would never reach.
    ASSERT_EQ(menu.GetMenuItemCount(), kMainMenu.size());
    for (std::size_t pos = 0; pos < kMainMenu.size(); ++pos) {
        CString title;
        // A pop-up has no command id to look it up by, so its title is read by position.
        menu.GetMenuString(static_cast<UINT>(pos), title, MF_BYPOSITION);
        EXPECT_EQ(std::string(title), kMainMenu[pos].title);
        EXPECT_EQ(PopupItems(menu, static_cast<int>(pos)), kMainMenu[pos].items) << kMainMenu[pos].title;
    }
}

TEST_F(ProgramResources, TheLayoutContextMenusHoldAPopupForEachKindOfObject)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(280));
    const std::vector<Popup> expected = ContextMenus();
    // Stops the test on a count mismatch, so that the loop never asks the menu for a position it
    // lacks.
    ASSERT_EQ(menu.GetMenuItemCount(), expected.size());
    for (std::size_t pos = 0; pos < expected.size(); ++pos) {
        CString title;
        menu.GetMenuString(static_cast<UINT>(pos), title, MF_BYPOSITION);
        // The position is printed because a title alone would not say which of the two "Product"
        // pop-ups is meant.
        EXPECT_EQ(std::string(title), expected[pos].title) << pos;
        EXPECT_EQ(PopupItems(menu, static_cast<int>(pos)), expected[pos].items) << expected[pos].title;
    }
    // The layer commands come only with the layer lists, never from the resource.
    std::set<UINT> commands;
    // The set is filled from this menu and then from the main menu without being cleared, so the
    // loop below looks through the commands of both at once. Nested pop-ups are included.
    MenuCommands(&menu, commands);
    CMenu main;
    ASSERT_TRUE(main.LoadMenu(2));
    MenuCommands(&main, commands);
    // Both ends belong to the range, so seventy ids are tried, 5101 to 5170.
    for (UINT layer = 5101; layer <= 5170; ++layer)
        EXPECT_EQ(commands.count(layer), 0u) << layer;
}

TEST_F(ProgramResources, TheAcceleratorTablesGiveTheirKeysTheirCommands)
{
    // Select All has no handler and no key: Ctrl+A is no key of the table (and the menu shows
    // none), so that an edit box keeps Ctrl+A for itself.
    const std::vector<Key> mainKeys = {
        {0, '<', 33024},           {0, '>', 32958},          {kCtrl, 'C', 57634},       {kCtrl, 'D', 32940},
        {kCtrl, 'E', 32957},       {kCtrl, 'F', 32798},      {kCtrl, 'H', 32866},       {kCtrl, 'I', 32975},
        {kCtrl, 'L', 33159},       {kCtrl, 'M', 614},        {kCtrl, 'O', 32947},       {kCtrl, 'P', 57607},
        {kCtrl, 'Q', 57609},       {kCtrl, 'S', 32990},      {kCtrl, 'T', 33070},       {kCtrl, 'V', 57637},
        {kAlt, VK_BACK, 57643},    {kShift, VK_DELETE, 57635}, {kKey, VK_F1, 57670},    {kShift, VK_F1, 57669},
        {kKey, VK_F5, 32798},      {kKey, VK_F6, 57680},     {kShift, VK_F6, 57681},    {kKey, VK_F9, 33023},
        {kShift, VK_INSERT, 57637}, {kCtrl, 'Y', 33044},     {kCtrl, 'Z', 33043},
    };
    // Table 4 is the eleven shared keys and two more, thirteen in all, while table 101 is the
    // shared keys alone. The additions go into a copy, so kEditorKeys still fits table 101 below.
    std::vector<Key> editorKeys = kEditorKeys;
    editorKeys.push_back({kShift, VK_F1, 57669});
    editorKeys.push_back({kKey, VK_F5, 32798});
    // The same key can run different commands in different tables: Ctrl+Z is 33043 here but 57643
    // in the editor tables, and F9 is 33023 here but 32934 there. An entry that is missing, added
    // or doubled makes the lists unequal.
    EXPECT_EQ(Keys(2), Sorted(mainKeys));
    EXPECT_EQ(Keys(4), Sorted(editorKeys));
    EXPECT_EQ(Keys(101), Sorted(kEditorKeys));
}

// A key a menu item shows after its tab is the key of that command in the window's accelerator
// table: pressing it does what the menu says, never another command's work and never nothing.
// Keys the item text gets at run time (Undo's and Redo's) are the table's too. Each case: the
// menu's items, and whether the check holds for them.
TEST_F(ProgramResources, NoMenuItemShowsAKeyThatRunsAnotherCommand)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(2));
    std::vector<std::string> resourceItems;
    Flatten(&menu, resourceItems);
    const std::vector<Key> table = Keys(2);
    // Returns whether all the items that show a key agree with the table, and sets shown to the
    // number of keys it could read. It is a lambda so that the same check runs on the loaded menu
    // and on the hand-written cases below.
    const auto check = [&](const std::vector<std::string>& items, int& shown) {
        shown = 0;
        int wrong = 0;
        for (const std::string& item : items) {
            const auto tab = item.find('\t');
            // Only commands begin with a digit in these lists. Separators, the "<" marks and the
            // pop-up titles are passed over here, as are commands that show no key.
            if (tab == std::string::npos || !std::isdigit(static_cast<unsigned char>(item[0])))
                continue;
            // std::stoul stops at the first character that is no digit, so "57634 &Copy\tCtrl+C"
            // gives 57634.
            const UINT id = static_cast<UINT>(std::stoul(item));
            std::string keys = item.substr(tab + 1);
            // Drops a state mark such as " [grayed]" behind the key. Without a blank, find returns
            // npos and substr keeps the whole text.
            keys = keys.substr(0, keys.find(' '));
            // Starts from the flags of a bare key, the same value as kKey, and gains one bit for
            // each prefix found. "Ctrl+C" ends with 3 | 8 = 11, which is kCtrl.
            BYTE flags = FVIRTKEY | FNOINVERT;
            // The prefixes are tried once each, in this order. "Ctrl+Shift+X" is therefore read in
            // full, but "Shift+Ctrl+X" would leave "Ctrl+X" behind and be reported as unreadable
            // below.
            for (const auto& [prefix, flag] : {std::pair<std::string, BYTE>{"Ctrl+", FCONTROL}, {"Shift+", FSHIFT}, {"Alt+", FALT}})
                if (keys.rfind(prefix, 0) == 0) {
                    flags |= flag;
                    keys = keys.substr(prefix.size());
                }
            // Zero means that no key was recognised. Virtual-key codes of letters equal their
            // upper-case characters, hence the toupper. Function keys count on from VK_F1: "F5"
            // gives VK_F1 + 5 - 1, which is VK_F5.
            WORD key = 0;
            if (keys.size() == 1)
                key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(keys[0])));
            else if (keys.size() > 1 && keys[0] == 'F')
                key = static_cast<WORD>(VK_F1 + std::stoi(keys.substr(1)) - 1);
            // A key text that can't be read fails the test at once, even from a case that is
            // expected not to hold, since such a text shows nothing about the table. It isn't
            // counted as shown.
            if (key == 0) {
                ADD_FAILURE() << item;
                ++wrong;
                continue;
            }
            ++shown;
            // Stays false when the table has no entry with these flags and this key, so a key that
            // does nothing counts as wrong just like one that runs another command.
            bool runs = false;
            for (const Key& entry : table)
                if (entry.flags == flags && entry.key == key)
                    runs = entry.command == id;
            if (!runs) {
                // Counted and printed but not reported as a failure, because two of the cases
                // below are meant to end up here. The caller decides from the return value.
                ++wrong;
                std::printf("  %s: the table does not run the item's command with its key\n", item.c_str());
            }
        }
        return wrong == 0;
    };
    int shown = 0;
    EXPECT_TRUE(check(resourceItems, shown)) << "the main menu";
    // Keeps the check from passing merely because it found no keys to look at. The expected main
    // menu shows exactly ten: Ctrl with S, P, Q, C, V, F, T, D, H and I.
    EXPECT_GE(shown, 10);
    // The cases test the check itself: the first must pass and the other two must be caught. For
    // "Ctrl+A" no entry matches; for "Ctrl+H" the entry found runs 32866 and not 33142.
    struct Case {
        std::vector<std::string> items;
        bool holds;
    };
    const std::vector<Case> cases = {
        {{"33043 &Undo Move\tCtrl+Z", "33044 &Redo\tCtrl+Y"}, true},
        {{"32797 &Select All\tCtrl+A"}, false},  // a key the table lacks
        {{"33142 &Home Page\tCtrl+H"}, false},   // another command's key
    };
    for (const Case& c : cases) {
        // The check needs a variable to count into, but the count is of no interest for these
        // cases.
        int n = 0;
        EXPECT_EQ(check(c.items, n), c.holds) << c.items.front();
    }
}

TEST_F(ProgramResources, TheToolBarsLoadTheirButtonsAndAPictureForEach)
{
    // Made with new because MFC's CFrameWnd deletes itself when its window is destroyed; one on
    // the stack would be deleted wrongly. DestroyWindow at the end thus frees it, and no delete
    // may follow.
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "bars"));
    for (const Bar& bar : kBars) {
        CToolBar toolBar;
        ASSERT_TRUE(toolBar.Create(pFrame));
        ASSERT_TRUE(toolBar.LoadToolBar(bar.name));
        std::vector<UINT> buttons;
        // The id of a separator is 0, so the list read back has the separators in their places
        // just as the expected one does.
        for (int i = 0; i < toolBar.GetCount(); ++i)
            buttons.push_back(toolBar.GetItemID(i));
        EXPECT_EQ(buttons, bar.buttons);
        // Counts the pictures the strip should hold, leaving the separators out. The first bar has
        // fifteen entries with two separators, so thirteen pictures and 13 * 16 = 208 pixels.
        const auto pictures = static_cast<int>(std::count_if(bar.buttons.begin(), bar.buttons.end(), [](UINT id) {
            return id != 0;
        }));
        CBitmap bitmap;
        // The bar and its strip of pictures are two resources of the same name, so the size is
        // read from the bitmap itself. A strip too narrow or too wide means that pictures and
        // buttons no longer match.
        ASSERT_TRUE(bitmap.LoadBitmap(bar.name));
        BITMAP info = {};
        bitmap.GetBitmap(&info);
        EXPECT_EQ(info.bmWidth, bar.width * pictures);
        EXPECT_EQ(info.bmHeight, bar.height);
        // The bar's window goes before its C++ object leaves scope and before the frame that is
        // its parent.
        toolBar.DestroyWindow();
    }
    pFrame->DestroyWindow();
}

// The layout palette's pictures follow its buttons: each tool has its own, the text tool's is a
// "T" (a bar across the top, a stem below its middle) and the facings tool's four product
// fronts side by side.
TEST_F(ProgramResources, TheLayoutPaletteShowsEachToolsOwnPicture)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(MAKEINTRESOURCE(193)));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Pixels can be read through the device context only while the bitmap is selected into it. The
    // previous bitmap is kept so that it can be put back at the end.
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // The buttons of bar 193 in order without the separators, so that an index here is also the
    // place of the picture in the strip. A change to that bar has to be made here too.
    const std::vector<UINT> tools = {601, 614, 612, 618, 607, 613, 609, 610, 617, 606};
    // One picture as rows of '#' (dark), 'y' (yellow) and '.' (anything else).
    auto picture = [&](UINT tool) {
        // The tool must be one of the list: an unknown one would give index 10, past the end of
        // the strip. The text tool 609 has index 6, so its picture starts at x = 96.
        const int index = static_cast<int>(std::find(tools.begin(), tools.end(), tool) - tools.begin());
        std::vector<std::string> rows(15, std::string(16, '.'));
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x) {
                // The strip has all its pictures in one row, so only x moves with the index. A
                // colour counts as dark with all three parts below 64, and as yellow with red and
                // green above 200 and blue below 64; a mid grey becomes '.'.
                const COLORREF c = dc.GetPixel(index * 16 + x, y);
                if (GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64)
                    rows[y][x] = '#';
                else if (GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 64)
                    rows[y][x] = 'y';
            }
        return rows;
    };
    // Compares the raw colours and not the three-letter reading above, so two pictures that differ
    // only in a shade still count as different.
    std::set<std::vector<COLORREF>> distinct;
    for (std::size_t i = 0; i < tools.size(); ++i) {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back(dc.GetPixel(static_cast<int>(i) * 16 + x, y));
        distinct.insert(pixels);
    }
    EXPECT_EQ(distinct.size(), tools.size()) << "a picture shared by two tools";

    const std::vector<std::string> text = picture(609);
    auto darkRun = [](const std::string& row) {
        // Finds the longest unbroken run of dark pixels in a row. The run grows by one at a '#'
        // and falls back to 0 at anything else: "..###.##" reaches 3, then starts again and ends
        // at 2, so the result is 3.
        int longest = 0, run = 0;
        for (char c : row)
            longest = std::max(longest, run = c == '#' ? run + 1 : 0);
        return longest;
    };
    // The third row from the top must be dark over at least half of the picture's sixteen pixels
    // without a gap.
    EXPECT_GE(darkRun(text[2]), 8) << "the T's bar";
    int stem = 0;
    // Columns 7 and 8 are the middle two of sixteen. A row counts only if both are dark and no
    // dark run is longer than 3, so a filled block or a second bar doesn't pass for a stem. Rows 4
    // to 14 make eleven, of which eight must qualify.
    for (int y = 4; y < 15; ++y)
        stem += text[y][7] == '#' && text[y][8] == '#' && darkRun(text[y]) <= 3;
    EXPECT_GE(stem, 8) << "the T's stem";

    const std::vector<std::string> facings = picture(613);
    const std::string middle = facings[8];
    int fronts = 0;
    // Counts where yellow stretches begin, not yellow pixels: "yy.yyy" gives 2. At x = 0 there is
    // no pixel to the left to look at, so that case is tested first.
    for (std::size_t x = 0; x < middle.size(); ++x)
        fronts += middle[x] == 'y' && (x == 0 || middle[x - 1] != 'y');
    EXPECT_EQ(fronts, 4) << middle;
    // The old bitmap is put back so that ours is no longer selected when both objects are
    // destroyed.
    dc.SelectObject(pOld);
}

TEST_F(ProgramResources, EveryCommandOfTheMenusKeysAndBarsHasItsPromptExceptThoseWithout)
{
    // Gathers the commands of both menus, the three key tables and the tool bars. As a set it asks
    // about a command once however many places offer it, and hands the ids out in ascending order.
    std::set<UINT> commands;
    for (UINT id : {2u, 280u}) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(id));
        MenuCommands(&menu, commands);
    }
    for (UINT table : {2u, 4u, 101u})
        for (const Key& key : Keys(table))
            commands.insert(key.command);
    for (const Bar& bar : kBars)
        for (UINT id : bar.buttons)
            if (id)
                commands.insert(id);

    // Filled in the ascending order of the set, and compared as a list below. New ids in the
    // expected list must therefore be put in at their numerical place, not at the end.
    std::vector<UINT> missing;
    for (UINT id : commands) {
        const bool has = !String(id).IsEmpty();
        // Ids in kNoPrompt are tested the other way round: one that gains a text fails until it is
        // taken out of that set. They never reach the missing list, so an id should stand in one
        // of the two lists, not both.
        if (kNoPrompt.count(id)) {
            EXPECT_FALSE(has) << id << " has a prompt";
            continue;
        }
        if (!has)
            missing.push_back(id);
    }
    // Commands whose prompt nothing gives yet; each one that gains its text leaves this list.
    const std::vector<UINT> untold = {
        142, 619,
        32794, 32797, 32798, 32799, 32803, 32858, 32865, 32866, 32880, 32902,
        32906, 32909, 32913, 32914, 32921, 32923, 32935, 32946, 32947,
        32953, 32957, 32960, 32962, 32964, 32965, 32968, 32969, 32970, 32971,
        32972, 32973, 32975, 32976, 32977, 32981, 32982, 32988, 32990, 32992, 32994,
        32996, 32998, 32999, 33002, 33003, 33004, 33007, 33008, 33010, 33011, 33012, 33013,
        33014, 33015, 33016, 33017, 33018, 33019, 33025, 33026, 33031,
        33040, 33045, 33059, 33142, 33151, 33159, 33160, 33173, 33174,
        33175, 33179, 33180, 33183,
        // the framework's standard commands, whose prompts its own texts do not hold yet
        57602, 57606, 57607, 57609, 57616, 57634, 57635, 57637, 57650, 57651, 57652, 57664,
        57665, 57669, 57670, 57680, 57681, 59392,
    };
    // GoogleTest shortens a long container when it prints one, so the ids are also written out in
    // full for the failure message.
    std::string listed;
    for (UINT id : missing)
        listed += std::to_string(id) + " ";
    // Fails in both directions: when a command loses its prompt, and when one gains it but is
    // still listed.
    EXPECT_EQ(missing, untold) << "without a prompt: " << listed;
    // A prompt is the status text, then the tool tip after "\n".
    EXPECT_EQ(Split(String(601), '\n'), (std::vector<std::string>{
                                            "Click to select an item, CTRL click to multi-select.", "Select"}));
    EXPECT_EQ(Split(String(32871), '\n'),
              (std::vector<std::string>{"Open new Layout window with current data.", "Layout Window"}));
    // The layout editor's windows on its data.
    EXPECT_EQ(Split(String(32936), '\n'), (std::vector<std::string>{
                                              "Open new Comparative Analysis window with current data.", "Comparative Analysis"}));
    EXPECT_EQ(Split(String(32938), '\n'),
              (std::vector<std::string>{"Open Comparative Spreadsheet.", "Comparative Spreadsheet"}));
    // None of the menus, key tables or bars gathered above offers 32939, so its text is checked
    // only here.
    EXPECT_EQ(Split(String(32939), '\n'), (std::vector<std::string>{"Open Period Level Performance Analysis Editor.",
                                                                      "Period Level Performance Analysis"}));
}

TEST_F(ProgramResources, TheFilterOperatorsSplitIntoTheirNamesAndSymbols)
{
    // The two strings are parallel lists of eleven parts each, paired by position: "between x - y"
    // goes with BETWEEN and "multiple selection x,y,z" with IN. An operator added to or moved in
    // one string needs the same change in the other.
    const std::vector<std::string> names = Split(String(19998), '@');
    const std::vector<std::string> symbols = Split(String(19999), '@');
    EXPECT_EQ(names, (std::vector<std::string>{"equal to", "between x - y", "greater than", "greater than or equal to",
                                               "less than", "less than or equal to", "multiple selection x,y,z",
                                               "not equal to", "like", "is null", "is not null"}));
    EXPECT_EQ(symbols, (std::vector<std::string>{"=", "BETWEEN", ">", ">=", "<", "<=", "IN", "<>", "LIKE", "IS NULL",
                                                 "IS NOT NULL"}));
    // The program's name is stored under two string ids, so a new name has to be set in both.
    EXPECT_EQ(String(2), CString("Oxel"));
    EXPECT_EQ(String(57344), CString("Oxel"));
}

TEST_F(ProgramResources, EveryTemplatePresentLoadsWithItsCatalogueCaption)
{
    // The templates are found by walking the module's resources, not by going through the
    // catalogue. A template that nobody listed is thereby noticed, while a catalogue entry without
    // a template is simply not visited.
    auto set = afxres::ModuleResources(nullptr);
    ASSERT_NE(set, nullptr);
    std::vector<UINT> present;
    for (const afxres::Resource& resource : set->resources) {
        if (!(resource.type == afxres::ResId(afxres::kDialog)))
            continue;
        // The catalogue and the Create call below both work with numbers, so a dialog stored under
        // a string name ends the test here.
        ASSERT_TRUE(resource.name.IsNumber());
        present.push_back(resource.name.number);
    }
    // Without this, a module with no dialogs at all would pass, since the loop below would have
    // nothing to do.
    ASSERT_FALSE(present.empty());
    // A window to hold the child-style templates (the forms of the form views); a frame
    // deletes itself when its window goes.
    auto* pHost = new CFrameWnd;
    ASSERT_TRUE(pHost->Create(nullptr, "Host"));
    for (UINT id : present) {
        // Checked before the lookup further down, where at() would throw for an id the catalogue
        // doesn't have.
        ASSERT_EQ(kCatalogue.count(id), 1u) << id << " is no template of the catalogue";
        CDialog dialog;
        // Creating the dialog really builds its window and controls, so this also fails when a
        // control's window class isn't registered.
        ASSERT_TRUE(dialog.Create(id, pHost)) << id;
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(std::string(caption), kCatalogue.at(id)) << id;
        // Destroys the window while its CDialog still exists, and before the next template is
        // created in the same host.
        dialog.DestroyWindow();
    }
    pHost->DestroyWindow();
}

TEST_F(ProgramResources, TheVersionBlockNamesTheProduct)
{
    // A null module means the program itself, so the block read is the one the running test
    // program carries.
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(VS_VERSION_INFO), RT_VERSION);
    ASSERT_NE(found, nullptr);
    // The pointer leads into the loaded module's own data. It is not ours to free, and the size
    // has to be asked for separately, as is done for Decode.
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    afxres::VersionInfo version;
    ASSERT_TRUE(afxres::Decode(bytes, SizeofResource(nullptr, found), version));
    // Find gives a pointer that may be null, so it is asserted before the next line reads through
    // it.
    ASSERT_NE(version.Find("ProductName"), nullptr);
    EXPECT_EQ(*version.Find("ProductName"), "Oxel");
    // Only the presence of the file version is required. Its value isn't compared, so a new
    // version number needs no change here.
    ASSERT_NE(version.Find("FileVersion"), nullptr);
    // A translation entry is a language followed by a code page: 0x409 is US English and 1200 is
    // UTF-16.
    EXPECT_EQ(version.translations, (std::vector<std::uint16_t>{0x409, 1200}));
}

TEST_F(ProgramResources, TheSortArrowsAreFifteenPixelsSquare)
{
    for (UINT id : {228u, 229u}) {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(id)) << id;
        // Zeroed first, so that a GetBitmap that fills nothing in leaves sizes of 0 and the checks
        // below fail.
        BITMAP info = {};
        bitmap.GetBitmap(&info);
        EXPECT_EQ(info.bmWidth, 15) << id;
        EXPECT_EQ(info.bmHeight, 15) << id;
    }
}

namespace {

// The picture of a named bitmap, upright; null when the program has no such bitmap.
QImage NamedBitmap(const std::string& name)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(name.c_str()))
        return QImage();
    BITMAP info = {};
    bitmap.GetBitmap(&info);
    // Zeroing also sets the compression field to BI_RGB, which is 0, so uncompressed pixels are
    // asked for.
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for the top row first, which is how QImage stores its rows. With a
    // positive one the picture would arrive upside down.
    header.bmiHeader.biHeight = -info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    // 32 bits match Format_RGB32, and rows of four-byte pixels need no padding in either format.
    // That is why GetDIBits can write straight into the image's memory; another depth would need
    // the row lengths to be matched.
    header.bmiHeader.biBitCount = 32;
    QImage picture(info.bmWidth, info.bmHeight, QImage::Format_RGB32);
    CClientDC screen(nullptr);
    // GetDIBits returns the number of rows it copied. Anything but the full height gives a null
    // picture, so callers have a single failure to test for.
    if (GetDIBits(screen.GetSafeHdc(), static_cast<HBITMAP>(bitmap.GetSafeHandle()), 0, UINT(info.bmHeight),
                  picture.bits(), &header, DIB_RGB_COLORS) != info.bmHeight)
        return QImage();
    return picture;
}

}  // namespace

// The bitmap buttons' pictures, by caption and state letter: the nesting directions up, down
// and disabled, the position page's turns up and down, and the two arrows; each state its own
// picture of the family's size.
TEST_F(ProgramResources, TheNamedButtonBitmapsLoadInEachOfTheirStates)
{
    // The bitmap's name is the caption with a state letter added: "NESTL" and 'U' give "NESTLU".
    // 'U' has to come first in states, because the comparison further down takes states[0] as the
    // up picture.
    const struct {
        std::vector<std::string> captions;
        std::string states;
        int size;
    } families[] = {
        {{"NESTL", "NESTR", "NESTU", "NESTD", "NESTF", "NESTB"}, "UDX", 20},
        {{"PORIENT", "PROTATE", "PPITCH", "PRESET"}, "UD", 24},
    };
    std::set<std::string> pictures;
    for (const auto& family : families) {
        for (const std::string& caption : family.captions) {
            std::vector<QImage> states;
            for (char state : family.states) {
                const QImage picture = NamedBitmap(caption + state);
                ASSERT_FALSE(picture.isNull()) << caption << state;
                EXPECT_EQ(picture.size(), QSize(family.size, family.size)) << caption << state;
                states.push_back(picture);
                // The raw pixels serve as the key, gathered over both families, so the count at
                // the end shows whether any two captions or states share a picture.
                pictures.insert(std::string(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
            }
            // Starts at 1, since the up picture would be compared with itself at 0. The other
            // states are compared only with the up one; whether they differ from each other is
            // left to the count of pictures at the end.
            for (size_t i = 1; i < states.size(); ++i)
                EXPECT_NE(states[i], states[0]) << caption << family.states[i] << " looks as its up state";
            EXPECT_TRUE(NamedBitmap(caption + "F").isNull()) << "no focus picture";
        }
    }
    // Every caption and state has a picture of its own.
    EXPECT_EQ(pictures.size(), 6u * 3u + 4u * 2u);
    const QImage up = NamedBitmap("IDB_UPBUTTON"), down = NamedBitmap("IDB_DOWNBUTTON");
    ASSERT_FALSE(up.isNull());
    ASSERT_FALSE(down.isNull());
    EXPECT_EQ(up.size(), QSize(16, 16));
    // Only one pixel is compared, after flipping the up arrow top to bottom. In a picture 16 high,
    // row 5 of the flipped image is row 10 of the original.
    EXPECT_EQ(up.mirrored(false, true).pixel(8, 5), down.pixel(8, 5)) << "the arrows are each other's mirror";
    EXPECT_NE(up, down);
}

// A bitmap button finds its pictures by its caption, as the nesting and position pages load them.
TEST_F(ProgramResources, ABitmapButtonLoadsItsPicturesByItsCaption)
{
    // The buttons need a real parent window, because AutoLoad finds its control by id among the
    // parent's children.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Buttons", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr));
    // A size of 0 marks a caption without pictures, for which AutoLoad has to report failure:
    // "NESTQ" is the case here.
    const struct {
        const char* caption;
        UINT id;
        int size;
    } buttons[] = {{"NESTF", 169, 20}, {"PRESET", 341, 24}, {"NESTQ", 400, 0}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.caption);
        CButton plain;
        // The button starts at 60 by 30, unlike the square pictures of 20 or 24, so the size check
        // below can pass only if AutoLoad has resized it. Bitmap buttons also need the owner-draw
        // style, as they paint themselves.
        ASSERT_TRUE(plain.Create(b.caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 30), &parent, b.id));
        // Frees the window from this object and leaves it alive. MFC lets only one CWnd be
        // attached to a window, so AutoLoad could not attach the bitmap button while the plain one
        // still held it.
        plain.UnsubclassWindow();
        CBitmapButton button;
        EXPECT_EQ(button.AutoLoad(b.id, &parent), b.size != 0);
        if (b.size) {
            CRect rect;
            button.GetWindowRect(&rect);
            EXPECT_EQ(rect.Size(), CSize(b.size, b.size)) << "sized to its pictures";
        }
        ::DestroyWindow(::GetDlgItem(parent.GetSafeHwnd(), static_cast<int>(b.id)));
    }
    parent.DestroyWindow();
}

// The application's icon and the document types' icons, each its own picture.
TEST_F(ProgramResources, TheApplicationAndEachDocumentTypeHaveAnIcon)
{
    // Holds what each icon looks like when drawn, so two icon resources with the same image count
    // once.
    std::set<std::string> pictures;
    for (UINT id : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 101u, 102u, 107u, 113u}) {
        LPCTSTR name = MAKEINTRESOURCE(id);
        HICON icon = ::LoadIcon(AfxFindResourceHandle(name, RT_GROUP_ICON), name);
        ASSERT_NE(icon, nullptr) << id;
        testsupport::DibSection dib(32, 32);
        // The CDC is only a wrapper around the bitmap's own device context, which stays the
        // property of dib.
        CDC* pDC = CDC::FromHandle(dib.hdc);
        // Magenta is the background against which drawing is recognised. Transparent parts of the
        // icon let it show, so the middle pixel still being magenta would mean that nothing was
        // drawn there.
        pDC->FillSolidRect(0, 0, 32, 32, RGB(255, 0, 255));
        ASSERT_TRUE(::DrawIcon(dib.hdc, 0, 0, icon)) << id;
        // Drawn in its middle.
        EXPECT_NE(dib.At(16, 16), RGB(255, 0, 255)) << id;
        // The colours are written as numbers with a comma after each. Without it, 1 and 23 would
        // read the same as 12 and 3, and different pictures could give the same string.
        std::string picture;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                picture += std::to_string(dib.At(x, y)) + ",";
        pictures.insert(picture);
    }
    // Eleven icons are drawn and ten different pictures are enough, so one of them may look like
    // another.
    EXPECT_GE(pictures.size(), 10u);
}
