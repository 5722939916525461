// CDlgComboBox: the drop-down list cell of a new row in the colour and size mix dialogs. A
// picked entry is written into the grid's current cell at once and the owning dialog checks
// that cell there and then, so that a choice another row holds is refused as it is made.
#pragma once

#include "GXComboBoxWnd.h"

// What the combo box needs of the dialog that owns its grid.
class CComboCellOwner {
public:
    virtual ~CComboCellOwner() = default;
    // The text of line n (from 0) of the dialog's choice list; empty outside the list.
    virtual CString ComboChoiceLine(int n) = 0;
    // The dialog's check of a cell just written.
    virtual LRESULT ComboCellChosen(ROWCOL row, ROWCOL col) = 0;
};

class CDlgComboBox : public CGXComboBoxWnd {
public:
    // Its window's child id and the grid's control id of the cells that use it.
    enum { kWindowId = 51222, kControlId = 51223 };
    // The owner kinds.
    enum { kSizeOwner = 0, kColorOwner = 1 };

    explicit CDlgComboBox(CGXGridCore* pGrid);
    ~CDlgComboBox() override;

    const CGXControlClass* GetControlClass() const override;
    // A pick in its own list (selection or edit change): the owner's line into the current
    // cell and the owner's check of that cell; then the kit's own handling.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Owner kind, set before the window is made; the combo's settings the owners rely on (the
    // list from the cell's choice list, the text as the value, the text shown).
    void PrepareFor(int ownerKind);
    // Made on the grid, owner kind set, its window created and registered as kControlId.
    static CDlgComboBox* MakeOn(CGXGridCore* pGrid, int ownerKind);

    int m_nOwnerKind = kSizeOwner;

    // Line n (from 0) of a choice list whose lines each end with "\n"; empty outside it.
    static CString ChoiceLine(const CString& list, int n);

private:
    CComboCellOwner* Owner() const;
};
