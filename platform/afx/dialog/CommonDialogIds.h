// The control ids of the common dialogs' templates. A program's own template for a file,
// font or print dialog keeps these ids for the controls the dialog fills and reads.
#pragma once

#ifndef RC_INVOKED
#include "core/Types.h"
#endif

// push buttons
#define psh1 0x0400
#define psh2 0x0401
#define psh3 0x0402
#define psh4 0x0403
#define psh14 0x040d
#define psh15 0x040e
#define pshHelp psh15
// check boxes
#define chx1 0x0410
#define chx2 0x0411
#define chx3 0x0412
// radio buttons
#define rad1 0x0420
#define rad2 0x0421
#define rad3 0x0422
#define rad4 0x0423
// groups, frames, rectangles, icons
#define grp1 0x0430
#define grp2 0x0431
#define grp3 0x0432
#define grp4 0x0433
#define frm1 0x0434
#define rct1 0x0438
#define ico1 0x043c
// static texts
#define stc1 0x0440
#define stc2 0x0441
#define stc3 0x0442
#define stc4 0x0443
#define stc5 0x0444
#define stc6 0x0445
#define stc7 0x0446
#define stc8 0x0447
// list boxes
#define lst1 0x0460
#define lst2 0x0461
// combo boxes
#define cmb1 0x0470
#define cmb2 0x0471
#define cmb3 0x0472
#define cmb4 0x0473
#define cmb5 0x0474
// edit fields
#define edt1 0x0480
#define edt2 0x0481
#define edt3 0x0482
#define edt4 0x0483

// Notification codes of CFileDialog::OnLBSelChangedNotify.
#define CD_LBSELNOITEMS (-1)
#define CD_LBSELCHANGE 0
#define CD_LBSELSUB 1
#define CD_LBSELADD 2

// The extended error of the last common dialog that failed (CommDlgExtendedError).
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_STRUCTSIZE 0x0001
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003
#define CFERR_NOFONTS 0x2001
#define CFERR_MAXLESSTHANMIN 0x2002

#ifndef RC_INVOKED
DWORD CommDlgExtendedError();
#endif
