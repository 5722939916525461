// Printer settings structures and constants: DEVMODE, DEVNAMES, paper, orientation, print job
// results, the print and page set-up dialogs' structures and flags.
#pragma once

#include "core/Geometry.h"
#include "core/Types.h"
#include "win32/Handles.h"

// A handle to a global memory block, not a pointer to its bytes: GlobalLock gives the pointer and
// GlobalUnlock ends its use.
typedef void* HGLOBAL;

// Both name sizes count the terminating zero, so a name of at most 31 characters fits whole.
#define CCHDEVICENAME 32
#define CCHFORMNAME 32

// Settings travel between blocks and DCs as raw copies of this structure, so the order and width
// of its members are part of the format. A member counts only when its DM_ bit is set in dmFields.
typedef struct _devicemodeA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    // Bytes of driver data that follow the structure; a copy of sizeof(DEVMODE) bytes leaves them
    // behind.
    WORD dmDriverExtra;
    // The DM_ bits of the members that hold a setting; applyDevMode leaves the printer's own value
    // where a bit is clear.
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    // A4 is 2970 long and 2100 wide here. Length and width override dmPaperSize only when both are
    // positive and both bits are set.
    short dmPaperLength;  // tenths of a millimetre
    short dmPaperWidth;   // tenths of a millimetre
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
} DEVMODEA, DEVMODE, *LPDEVMODE, *PDEVMODE;

// Offsets (in characters) of the driver, device and output names following the header.
typedef struct tagDEVNAMES {
    // Each offset counts from the start of the structure, not from its end, so the first string of
    // a block that MakeDevNames builds is at 8, the size of the four WORDs.
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
} DEVNAMES, *LPDEVNAMES;
#define DN_DEFAULTPRN 0x0001

// Bits for dmFields, combined with OR; they say which members are filled in, not what the members
// hold.
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_SCALE 0x00000010L
#define DM_COPIES 0x00000100L
#define DM_DEFAULTSOURCE 0x00000200L
#define DM_PRINTQUALITY 0x00000400L
#define DM_COLOR 0x00000800L
#define DM_DUPLEX 0x00001000L
#define DM_YRESOLUTION 0x00002000L
#define DM_COLLATE 0x00008000L

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2
#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2
#define DMDUP_HORIZONTAL 3

#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_TABLOID 3
#define DMPAPER_LEDGER 4
#define DMPAPER_EXECUTIVE 7
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMPAPER_B4 12
#define DMPAPER_B5 13
// The code PaperCode gives for a paper without a code in its table; pageSizeOf finds no size for
// it, so the DC keeps the paper it has.
#define DMPAPER_USER 256

// Failures are negative and successes positive, which is why callers test a result with r > 0 and
// pass a failure on unchanged.
#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

// Escape codes understood by printer DCs.
#define NEWFRAME 1
#define ABORTDOC 2
#define QUERYESCSUPPORT 8
#define STARTDOC 10
#define ENDDOC 11
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13

// Print dialog flags.
#define PD_ALLPAGES 0x00000000
// PD_ALLPAGES is zero and cannot be tested with a mask: all pages are meant when none of the
// selection, page range and current page bits is set.
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_USEDEVMODECOPIES 0x00040000
// The same bit as PD_USEDEVMODECOPIES under a second name, so setting or testing one does so for
// both.
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000
#define PD_NONETWORKBUTTON 0x00200000
#define PD_CURRENTPAGE 0x00400000
#define PD_NOCURRENTPAGE 0x00800000
#define PD_ENABLEPRINTHOOK 0x00001000
#define PD_ENABLESETUPHOOK 0x00002000
#define PD_ENABLEPRINTTEMPLATE 0x00004000
#define PD_ENABLESETUPTEMPLATE 0x00008000

// The print dialog's exchange: printer (hDevNames), its settings (hDevMode), the DC made on
// OK with PD_RETURNDC, flags and pages.
typedef struct tagPDA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags;
    // Page numbers are 16 bits wide here but UINT in CPrintInfo, so a page above 65535 does not
    // fit.
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    void* lpfnPrintHook;
    void* lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
} PRINTDLGA, PRINTDLG, *LPPRINTDLG;

// Page set-up flags; margins and paper size are in thousandths of an inch or hundredths of a
// millimetre.
#define PSD_DEFAULTMINMARGINS 0x00000000
#define PSD_MINMARGINS 0x00000001
#define PSD_MARGINS 0x00000002
#define PSD_INTHOUSANDTHSOFINCHES 0x00000004
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008
#define PSD_DISABLEMARGINS 0x00000010
#define PSD_DISABLEPRINTER 0x00000020
#define PSD_DISABLEORIENTATION 0x00000100
#define PSD_RETURNDEFAULT 0x00000400
#define PSD_DISABLEPAPER 0x00000200
#define PSD_ENABLEPAGESETUPHOOK 0x00002000
#define PSD_ENABLEPAGESETUPTEMPLATE 0x00008000
#define PSD_ENABLEPAGEPAINTHOOK 0x00040000
#define PSD_DISABLEPAGEPAINTING 0x00080000

typedef struct tagPSDA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    DWORD Flags;
    // The unit of the paper size and of both margin rectangles depends on the PSD_IN... bit in
    // Flags, so read the flags before the numbers.
    POINT ptPaperSize;
    RECT rtMinMargin;
    RECT rtMargin;
    HINSTANCE hInstance;
    LPARAM lCustData;
    void* lpfnPageSetupHook;
    void* lpfnPagePaintHook;
    LPCSTR lpPageSetupTemplateName;
    HGLOBAL hPageSetupTemplate;
} PAGESETUPDLGA, PAGESETUPDLG, *LPPAGESETUPDLG;
