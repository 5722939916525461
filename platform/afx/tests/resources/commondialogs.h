// Templates of the common-dialog tests: a program's own old-style open dialog, font dialog and print dialog.
#define IDD_PICKFOLDER 450
#define IDD_TEXTFONT 451
#define IDC_TEXTFONT_SCALE 460
#define IDC_TEXTFONT_MINSIZE 461
#define IDD_PRINTOPTIONS 438
#define IDC_PRINTOPTIONS_FRAME 462
