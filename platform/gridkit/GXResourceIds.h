// Ids of the kit's cell controls, user attributes and user properties; each id is also
// the string resource naming it. Only #defines, so resource scripts can include it.
#pragma once

// The kit's own cell controls, registered under these ids; the id is also the resource
// string naming the control.
#define GX_IDS_CTRL_EDIT 52512
#define GX_IDS_CTRL_STATIC 52513
#define GX_IDS_CTRL_PUSHBTN 52514
#define GX_IDS_CTRL_RADIOBTN 52515
#define GX_IDS_CTRL_CHECKBOX 52516
#define GX_IDS_CTRL_COMBOBOX 52517
#define GX_IDS_CTRL_LISTBOX 52518
#define GX_IDS_CTRL_HEADER 52519
#define GX_IDS_CTRL_SPINEDIT 52522
#define GX_IDS_CTRL_CHECKBOX3D 52523
#define GX_IDS_CTRL_RADIOBTN3D 52524
#define GX_IDS_CTRL_CBS_DROPDOWN 52528
#define GX_IDS_CTRL_CBS_DROPDOWNLIST 52529
#define GX_IDS_CTRL_ZEROBASED 52532
#define GX_IDS_CTRL_MASKEDIT 52535
#define GX_IDS_CTRL_CHECKLIST_COMBOBOX 52542
#define GX_IDS_CTRL_DATETIME 52543

// The kit's user attributes of cell styles (texts stored with the style).
#define GX_IDS_UA_TOOLTIPTEXT 51022
#define GX_IDS_UA_INPUTMASK 51025     // the mask of a masked edit cell ("###": three digits)
#define GX_IDS_UA_INPUTPROMPT 51026   // the character shown for mask places not yet typed
#define GX_IDS_UA_DATEMIN 51035
#define GX_IDS_UA_DATEVALIDMODE 51037

// The kit's user properties of a grid's properties.
#define GX_IDS_UP_CURRENTCELL 51005
