// Types, flags and ids of the grid kit shared by its classes and by the grids built on it.
#pragma once

#include "core/Types.h"

// Row and column numbers. Row 0 and column 0 are the headers; data start at 1.
typedef DWORD ROWCOL;

#define GX_INVALID ((ROWCOL)0xFFFFFFFF)
#define GX_MAXROWCOL ((ROWCOL)0xFFFFFFFE)

// How a style given to a change combines with the style already there.
enum GXModifyType {
    gxOverride,  // attributes of the new style replace those there; others stay
    gxApplyNew,  // only attributes not yet there are taken from the new style
    gxCopy,      // the style becomes a copy of the new one
    gxExclude,   // attributes included in the new style are removed
};

// Whether a change is done, undone or redone (undo records are kept by the caller's flag only).
enum GXCmdType { gxDo, gxUndo, gxRedo, gxRollback };

// Update flags of the changing operations. The drawing side honours them; without a window
// they only decide whether the hooks are told.
#define GX_UPDATENOW 0x0000
#define GX_INVALIDATE 0x0001
#define GX_SMART 0x0002
#define GX_NOREDRAW 0x0004
#define GX_SCROLLINVIEW 0x0008
#define GX_DISPLAYEDITWND 0x0010

// Cell activation (CGXGridParam::SetActivateCellFlags).
#define GX_CAFOCUS_CLICKINTEXT 0x0001
#define GX_CAFOCUS_SETCURRENT 0x0002  // the default: the control is active once the cell is current
#define GX_CAFOCUS_CLICKONCELL 0x0004
#define GX_CAFOCUS_DBLCLICKONCELL 0x0008

// Special modes (CGXGridParam::SetSpecialMode).
#define GX_MODELBOX_NONE 0  // ordinary cell editing
#define GX_MODELBOX_SS 1    // list box, one row selected at a time
#define GX_MODELBOX_MS 2    // list box, clicks select whole rows, several at a time
#define GX_MODELBOX_ES 3    // list box with extended (Shift and Ctrl) selection

// Hiding of the current cell (CGXGridParam::SetHideCurrentCell).
#define GX_HIDE_NEVER 0
#define GX_HIDE_INACTIVEFRAME 1
#define GX_HIDE_ALLWAYS 2

// Allowed selections (CGXGridParam::EnableSelection).
#define GX_SELNONE 0x0000
#define GX_SELROW 0x0001
#define GX_SELCOL 0x0002
#define GX_SELTABLE 0x0004
#define GX_SELCELL 0x0008
#define GX_SELMULTIPLE 0x0010
#define GX_SELSHIFT 0x0020
#define GX_SELKEYBOARD 0x0040
#define GX_SELFULL 0x007F

// Moving rows and columns by dragging their headers (EnableMoveRows, EnableMoveCols).
#define GX_MOVE_NONE 0
#define GX_MOVE_ALLOWED 1

// Tracking of row heights and column widths with the mouse (EnableTrackRowHeight ...).
#define GX_TRACK_NOTHING 0x0000
#define GX_TRACK_INDIVIDUAL 0x0001
#define GX_TRACK_ALL 0x0002
#define GX_TRACK_NOTHEADER 0x0004
#define GX_TRACK_EXTHITTEST 0x0008
#define GX_TRACK_DEFAULT (GX_TRACK_INDIVIDUAL | GX_TRACK_EXTHITTEST)

// Directions of MoveCurrentCell.
enum GXDirectionType { GX_LEFT, GX_RIGHT, GX_UP, GX_DOWN, GX_MOSTLEFT, GX_MOSTRIGHT, GX_TOP, GX_BOTTOM,
                       GX_PGUP, GX_PGDOWN };

// Sides of a cell's border (CGXStyle::SetBorders).
enum GXBorderType { gxBorderLeft, gxBorderRight, gxBorderTop, gxBorderBottom, gxBorderAll };

// Three-dimensional frames of a cell (CGXStyle::SetDraw3dFrame).
enum GXDraw3dFrameType { gxFrameNormal, gxFrameRaised, gxFrameInset };

// Number formats of a cell (CGXStyle::SetFormat); places give the decimals.
// What a grid that is an OLE drag source offers (EnableOleDataSource).
#define GX_DNDTEXT 0x0008  // the dragged cells as text: a row's cells by tabs, rows by CR LF

#define GX_FMT_DEFAULT 0
#define GX_FMT_FIXED 1
#define GX_FMT_SCIENTIFIC 2
#define GX_FMT_GEN 3
#define GX_FMT_DOLLARS 4
#define GX_FMT_COMMA 5
#define GX_FMT_PERCENT 6
#define GX_FMT_TEXT 7

// What a point of the grid window hits (CGXGridCore::HitTest).
#define GX_NOHIT 0
#define GX_HEADERHIT 1   // a header cell
#define GX_CELLHIT 2     // a data cell
#define GX_VERTLINE 3    // the right edge of a column in a header (column widths are tracked there)
#define GX_HORZLINE 4    // the bottom edge of a row in a header

// Phases of a click passed to OnLButtonHitRowCol and to the cell controls.
#define GX_HITSTART 0x0001
#define GX_HITMOVE 0x0002
#define GX_HITEND 0x0004

// What is being tracked with the mouse (OnStartTracking, OnEndTracking).
#define GX_TRACKWIDTH 0x0001
#define GX_TRACKHEIGHT 0x0002

// Scroll-bar modes (CGXGridCore::SetScrollBarMode).
#define GX_SCROLLBAR_NONE 0
#define GX_SCROLLBAR_AUTOMATIC 1
#define GX_SCROLLBAR_ALWAYS 2

// The kit's control, user attribute and user property ids.
#include "GXResourceIds.h"
