// CSelectSubGroupCombo: the drop-down cell of the product affinity group manager's sub-group
// column.
#pragma once

#include "GXComboBoxWnd.h"

// The sub-group list of a group's row: the choices come from the cell's choice list and the
// value is the chosen entry's zero-based index.
class CSelectSubGroupCombo : public CGXComboBoxWnd {
public:
    explicit CSelectSubGroupCombo(CGXGridCore* pGrid);
    const CGXControlClass* GetControlClass() const override;
};
