// The compiled form of resource scripts: a resource set (typed, named byte blocks) and the
// tables that menu, accelerator, tool-bar, dialog, dialog-init, version and message-table
// resources hold. Written by tools/rc, read by the framework; plain C++ (no framework types),
// so both sides share this one definition of the format.
//
// Encoding of each resource's bytes, by type:
//   kMenu, kAccelerator, kToolBar, kDialog, kDlgInit, kVersion, kMessageTable: the tables below
//     (Encode/Decode);
//   kString: one resource per string id, its text in UTF-8 without terminator;
//   kBitmap: the whole .bmp file; kGroupIcon: the whole .ico file; kGroupCursor: the whole
//     .cur file; every other type (user-defined, RCDATA, HTML, manifests): the bytes as written.
// All texts are UTF-8. Numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace afxres {

// The framework's numbers of the predefined resource types.
enum ResourceType : std::uint16_t {
    kCursor = 1,
    kBitmap = 2,
    kIcon = 3,
    kMenu = 4,
    kDialog = 5,
    kString = 6,
    kFontDir = 7,
    kFont = 8,
    kAccelerator = 9,
    kRcData = 10,
    kMessageTable = 11,
    kGroupCursor = 12,
    kGroupIcon = 14,
    kVersion = 16,
    kDlgInclude = 17,
    kHtml = 23,
    kManifest = 24,
    kDlgInit = 240,
    kToolBar = 241,
};

// A resource's type or name: a number, or a (non-empty) text. Texts are compared without
// regard to letter case, as the framework does; the resource compiler writes them in upper case.
struct ResId {
    std::uint32_t number = 0;
    std::string text;

    ResId() = default;
    ResId(std::uint32_t n) : number(n) {}
    explicit ResId(std::string name);
    bool IsNumber() const { return text.empty(); }
    bool operator==(const ResId& other) const;
};

// One resource of a set.
struct Resource {
    ResId type;
    ResId name;
    std::uint16_t language = 0;  // MAKELANGID of the LANGUAGE in force, 0 when none
    std::vector<std::uint8_t> data;
};

// A compiled resource set: what one script (plus its message files) produces.
struct ResourceSet {
    std::vector<Resource> resources;

    // The first resource of that type and name, or null.
    const Resource* Find(const ResId& type, const ResId& name) const;
};

// A menu item or pop-up. `flags` holds MF_ bits (for extended menus the MFT_ type and MFS_
// state, which share them): MF_POPUP for a pop-up, MF_SEPARATOR, MF_GRAYED, MF_DISABLED,
// MF_CHECKED, MF_HELP, MF_MENUBREAK, MF_MENUBARBREAK, MFT_RADIOCHECK, MFS_DEFAULT ...
struct MenuItem {
    std::string text;              // as written: "&" before the mnemonic, "\t" before the key text
    std::uint32_t id = 0;          // command id; 0 for separators and plain pop-ups
    std::uint32_t flags = 0;
    std::uint32_t helpId = 0;      // extended pop-ups only
    std::vector<MenuItem> items;   // a pop-up's items, in order
};

struct MenuTemplate {
    static constexpr ResourceType kType = kMenu;
    bool extended = false;         // written as MENUEX
    std::vector<MenuItem> items;   // the menu bar's (or the pop-up menu's) top-level items
};

// One accelerator: `flags` holds FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT. `key` is a
// virtual-key code with FVIRTKEY, else a character code.
struct Accelerator {
    std::uint8_t flags = 0;
    std::uint16_t key = 0;
    std::uint32_t command = 0;
};

struct AcceleratorTable {
    static constexpr ResourceType kType = kAccelerator;
    std::vector<Accelerator> entries;
};

// A tool bar: button image size in pixels and the command of each button; 0 is a separator.
// The buttons' images are the bitmap resource of the same id, one image per non-separator
// button, left to right.
struct ToolBarTemplate {
    static constexpr ResourceType kType = kToolBar;
    std::uint16_t buttonWidth = 0;
    std::uint16_t buttonHeight = 0;
    std::vector<std::uint32_t> commands;
};

// A dialog control. Coordinates are dialog units. Every statement kind is turned into its
// class and full style, e.g. EDITTEXT into "EDIT" with ES_LEFT | WS_BORDER | WS_TABSTOP |
// WS_CHILD | WS_VISIBLE and what the script added or removed.
struct DialogControl {
    std::string windowClass;   // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"
                               // in upper case, any other class as written ("SysListView32")
    std::string text;          // the title (for ICON controls naming their icon by name: the name)
    std::uint32_t imageId = 0; // ICON controls naming their icon by number: that number
    std::int32_t id = 0;       // control id as written (IDC_STATIC stays -1)
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t helpId = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::vector<std::uint8_t> creationData;
};

struct DialogTemplate {
    static constexpr ResourceType kType = kDialog;
    bool extended = false;     // written as DIALOGEX
    std::uint32_t style = 0;   // includes WS_CAPTION when there is a CAPTION, DS_SETFONT with FONT
    std::uint32_t exStyle = 0;
    std::uint32_t helpId = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    ResId menu;                // number 0 and no text when the dialog has no menu
    ResId windowClass;         // likewise when it has no class of its own
    std::string caption;
    std::uint16_t pointSize = 0;   // 0 when the dialog gives no FONT
    std::uint16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t charset = 0;
    std::string faceName;
    std::vector<DialogControl> controls;   // in tab order
};

// Initial data of a dialog's controls (the DLGINIT resource of the dialog's id).
// `message` is as the framework writes it: 0x0403 adds a combo-box string, 0x0401 a list-box
// string, 0x1234 inserts a combo-box-ex item.
constexpr std::uint16_t kDlgInitComboAddString = 0x0403;
constexpr std::uint16_t kDlgInitListAddString = 0x0401;
constexpr std::uint16_t kDlgInitComboExInsertItem = 0x1234;

struct DialogInitEntry {
    std::uint16_t controlId = 0;
    std::uint16_t message = 0;
    std::vector<std::uint8_t> data;   // for the add-string messages: the text and its 0
    std::string Text() const;         // data up to its first 0
};

struct DialogInitData {
    static constexpr ResourceType kType = kDlgInit;
    std::vector<DialogInitEntry> entries;   // in script order
};

// The version block.
struct VersionInfo {
    static constexpr ResourceType kType = kVersion;
    struct StringTable {
        std::string block;   // language and code page, e.g. "040904b0"
        std::vector<std::pair<std::string, std::string>> values;   // without trailing "\0"
    };
    std::uint16_t fileVersion[4] = {0, 0, 0, 0};
    std::uint16_t productVersion[4] = {0, 0, 0, 0};
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::vector<StringTable> stringTables;
    std::vector<std::uint16_t> translations;   // "Translation": language, code page, ...

    // The value of `key` in the first string table that holds it, or null.
    const std::string* Find(const std::string& key) const;
};

// A message table: numbered messages (severity in the top two bits) with their texts, each
// line ended by "\r\n" as written in the message file.
struct MessageTable {
    static constexpr ResourceType kType = kMessageTable;
    std::vector<std::pair<std::uint32_t, std::string>> messages;

    // The text of message `id`, or null.
    const std::string* Find(std::uint32_t id) const;
};

std::vector<std::uint8_t> Encode(const MenuTemplate& menu);
std::vector<std::uint8_t> Encode(const AcceleratorTable& table);
std::vector<std::uint8_t> Encode(const ToolBarTemplate& toolBar);
std::vector<std::uint8_t> Encode(const DialogTemplate& dialog);
std::vector<std::uint8_t> Encode(const DialogInitData& init);
std::vector<std::uint8_t> Encode(const VersionInfo& version);
std::vector<std::uint8_t> Encode(const MessageTable& table);
std::vector<std::uint8_t> Encode(const ResourceSet& set);

// Each returns false, leaving `out` unspecified, when the bytes are not a valid encoding.
bool Decode(const std::uint8_t* data, std::size_t size, MenuTemplate& out);
bool Decode(const std::uint8_t* data, std::size_t size, AcceleratorTable& out);
bool Decode(const std::uint8_t* data, std::size_t size, ToolBarTemplate& out);
bool Decode(const std::uint8_t* data, std::size_t size, DialogTemplate& out);
bool Decode(const std::uint8_t* data, std::size_t size, DialogInitData& out);
bool Decode(const std::uint8_t* data, std::size_t size, VersionInfo& out);
bool Decode(const std::uint8_t* data, std::size_t size, MessageTable& out);
bool Decode(const std::uint8_t* data, std::size_t size, ResourceSet& out);

}  // namespace afxres
