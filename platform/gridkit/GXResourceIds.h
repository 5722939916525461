// Ids of the kit's cell controls, user attributes and user properties; each id is also
// the string resource naming it. Only #defines, so resource scripts can include it.
#pragma once

// The kit's dialog templates (styles, font, colour, borders, display settings, page set-up,
// header and footer, alignment, control, based-on style, user attributes, merge cells,
// floating cells, number format).
#define GX_IDD_STYLES 20001
#define GX_IDD_FONT 20003
#define GX_IDD_COLOR 20005
#define GX_IDD_BORDERS 20007
#define GX_IDD_DISPLAYSETTINGS 20010
#define GX_IDD_PAGESETUP 20017
#define GX_IDD_HEADERFOOTER 20018
#define GX_IDD_ALIGN 20038
#define GX_IDD_CONTROL 20040
#define GX_IDD_BASEDON 20042
#define GX_IDD_USER 20044
#define GX_IDD_MERGECELLS 20046
#define GX_IDD_FLOATCELLS 20048
#define GX_IDD_FORMAT 20050

// Controls of the kit's dialogs.
#define GX_IDC_LIST 20601          // the list of the dialog's items (styles, controls, attributes ...)
#define GX_IDC_EDIT 20602          // the text of the chosen item
#define GX_IDC_NAME 20603          // a name (face name, style name)
#define GX_IDC_SIZE 20604          // a size or number
#define GX_IDC_CHECK1 20611        // check boxes in dialog order
#define GX_IDC_CHECK2 20612
#define GX_IDC_CHECK3 20613
#define GX_IDC_CHECK4 20614
#define GX_IDC_RADIO1 20621        // radio groups from their first button
#define GX_IDC_RADIO2 20622
#define GX_IDC_RADIO3 20623
#define GX_IDC_RADIO4 20624
#define GX_IDC_MARGIN_TOP 20631
#define GX_IDC_MARGIN_LEFT 20632
#define GX_IDC_MARGIN_BOTTOM 20633
#define GX_IDC_MARGIN_RIGHT 20634
#define GX_IDC_HF_LEFT 20641       // header or footer texts: left, centre, right part
#define GX_IDC_HF_CENTER 20642
#define GX_IDC_HF_RIGHT 20643
#define GX_IDC_CHANGE 20651        // buttons acting on the chosen item
#define GX_IDC_ADD 20652
#define GX_IDC_DELETE 20653

// Names of the kit's base styles.
#define GX_IDS_STYLE_STANDARD 20054
#define GX_IDS_STYLE_ROWHEADER 20055
#define GX_IDS_STYLE_COLHEADER 20056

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
#define GX_IDS_UA_SPINBOUND_MIN 51030  // the smallest value of a spin cell (empty: no bound)
#define GX_IDS_UA_SPINBOUND_MAX 51031  // the largest value of a spin cell (empty: no bound)
#define GX_IDS_UA_SPINSTEP 51032       // the step of a spin button (empty: 1)
#define GX_IDS_UA_SPINWRAP 51033       // "1": stepping past a bound goes on from the other one
#define GX_IDS_UA_DATEMIN 51035        // the earliest date a date cell takes (empty: none)
#define GX_IDS_UA_DATEMAX 51036        // the latest date a date cell takes (empty: none)
// How a date cell checks its text: 0 not at all, 1 it must be a date (or empty), 2 it must
// also lie within the cell's minimum and maximum dates.
#define GX_IDS_UA_DATEVALIDMODE 51037

// The kit's warnings when a cell refuses the text typed into it.
#define GX_IDS_WARN_NOTANUMBER 52232
#define GX_IDS_WARN_OUTOFRANGE 52233
#define GX_IDS_WARN_NOTADATE 52234
#define GX_IDS_WARN_DATERANGE 52235

// The kit's user properties of a grid's properties.
#define GX_IDS_UP_CURRENTCELL 51005
