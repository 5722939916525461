// The label font dialog on a label's appearance, as the comparative analysis graph and its
// customize dialog open it on the graph's title label.
#pragma once

class CWnd;
class FLabel;

// Opens the dialog on the label's font, scale to fit, colours, background and smallest size;
// on OK writes all six back. TRUE on OK.
int EditTitleFont(FLabel& label, CWnd* pParent);
