// Symbolic ids of the test resource script.
#define IDR_MAINFRAME 128
#define IDR_EXTENDED 129
#define IDD_OPTIONS 200
#define IDD_PLAIN 201
#define IDB_LOGO 300
#define IDI_APP 301
#define IDC_POINTER 302
#define IDR_REGISTRY 303
#define IDR_NOTES 304

#define IDC_NAME 1001
#define IDC_KIND 1002
#define IDC_LIST 1003
#define IDC_AUTO 1004
#define IDC_CHECK 1005
#define IDC_RADIO1 1006
#define IDC_RADIO2 1007
#define IDC_SCROLL 1008
#define IDC_GRID 1009
#define IDC_GROUP 1010
#define IDC_ICON 1011
#define IDC_RIGHT 1012
#define IDC_CENTER 1013

// Command ids sit above 0x8000, clear of the dialog and control ids: 32771 is 0x8003.
#define ID_TOOLS_ALIGN 32771
#define ID_TOOLS_MEASURE 32772
// Counted from ID_TOOLS_ALIGN, so it moves with that id: 32771 + 10 = 32781.
#define ID_VIEW_ZOOM (ID_TOOLS_ALIGN + 10)

#define IDS_OPEN 61
#define IDS_CLOSE 62
#define IDS_POUND 63
#define IDS_QUOTED 64
#define ID_INDICATOR_READ 105
