// reportkit: the report writer the application calls by ordinal. A form (a .fpc file) names
// the data fields a report shows and the fields it is sorted by; the designer edits forms, a
// run collects the rows the application hands over and shows them as a printable report.
// The blocks keep the fields, order and meaning of the kit's 32-bit blocks; pointers and
// handles take their native size here.
#pragma once

#include "core/Geometry.h"
#include "core/Types.h"
#include "win32/Handles.h"
#include "win32/Module.h"

struct StrField;

// The application's field callbacks: the user field selection (fills a new entry; 1 when the
// user chose a field) and the field verification (resolves an entry of an opened form; 0 when
// the application does not know it). The index is the entry's position in the form.
typedef int (*RkFieldCallback)(HWND hWnd, StrField* pField, int index);
// Draws the picture of the row being handed over into the rectangle of the device context:
// (dc, field index, row index, 0, rectangle, 0); non-zero when something was drawn.
typedef int (*RkPictureCallback)(HDC hDC, int field, int row, int reserved, RECT* pRect, int flags);

// Value types of a field entry.
enum RkValueType { RK_INTEGER = 1, RK_REAL = 2, RK_TEXT = 3, RK_FLAG = 4, RK_DATE = 5, RK_PICTURE = 6 };

// A field entry of a form; the sort entries are field entries too.
struct StrField {
    int kind = 0;            // 0: a data field the application fills
    char name[51] = {};      // the report field name, zero-terminated
    WORD fieldId = 0;        // the application's field id; 0 while unresolved
    int valueType = 0;       // RkValueType
    int length = 0;          // in characters
    int decimals = 0;
    char* text = nullptr;    // the text value buffer of length + 1 characters (text fields)
    int intValue = 0;        // integer, flag and date fields
    double realValue = 0;    // real fields
    char sortDirection = 0;  // sort entries: 2 descending, otherwise ascending
};

// Default window position and size.
constexpr int RK_DEFAULT = static_cast<int>(0x80000000u);

// The designer's block (ordinal 2).
struct RkDesignBlock {
    int x = 0, y = 0, width = 0, height = 0;     // RK_DEFAULT: the designer's own
    RkFieldCallback userFieldSelection = nullptr;
    RkFieldCallback verifyField = nullptr;
    char formFile[132] = {};                     // the form to edit; empty for a new form
    char levelName[20] = {};                     // the level the form reports on
    int allowFields = 0;                         // 1: fields may be added and removed
    int allowSorts = 0;                          // 1: sort entries may be edited
    int allowSave = 0;                           // 1: the form may be saved
    HINSTANCE resources = nullptr;               // the application's resources
    int reserved1 = 0;
    HWND parent = nullptr;
    int reserved2 = 0;
    DWORD style = 0;                             // the designer window's style
    char reserved3[32] = {};
    int reserved4 = 0, reserved5 = 0;
};

// A run's block (ordinals 3 to 5). The kit fills the entries and the handle at ordinal 3.
struct RkRunBlock {
    char formFile[132] = {};                     // the form; byte 131 'S': show on screen
    int x = 0, y = 0, width = 0, height = 0;     // RK_DEFAULT: the report window's own
    StrField* fields = nullptr;                  // the form's field entries (the kit's)
    int fieldCount = 0;
    StrField* sorts = nullptr;                   // the form's sort entries (the kit's)
    int sortCount = 0;
    char reserved1[20] = {};
    char reserved2[60] = {};
    HINSTANCE resources = nullptr;
    int reserved3 = 0;
    HWND parent = nullptr;                       // told with message 0x400 when the report closes
    DWORD style = 0;
    RkPictureCallback drawPicture = nullptr;
    int reserved4 = 0;
    int showReport = 0;                          // 1: ordinal 5 shows the finished report
    long handle = 0;                             // the run, for ordinals 4 and 5
};

// The message the report window sends its block's parent when it closes.
constexpr UINT RK_WM_CLOSE_REPORTING = 0x400;

// The kit's entries, by ordinal.
typedef int (*RkDesignFn)(RkDesignBlock* pBlock);      // 2: 1 when the form was saved
typedef int (*RkStartFn)(RkRunBlock* pBlock);          // 3: 0 started; 1 unreadable; 2 not a form
typedef int (*RkPutRowFn)(long handle);                // 4: non-zero: stop handing over rows
typedef int (*RkEndFn)(long handle);                   // 5: 0 done; -1 unknown run
typedef int (*RkSetFormsFolderFn)(const char* folder); // 68
typedef const char* (*RkGetFormsFolderFn)();           // 69

// The entry of an ordinal, as the kit's export table gives it; null for one it lacks.
FARPROC RkGetProcAddress(int ordinal);
