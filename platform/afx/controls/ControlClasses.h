// The window classes of the controls ("BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX" and
// the common controls), each shown by a Qt widget and driven by its messages.
#pragma once

// Registers every control class once; dialogs, CreateWindowEx and the control classes'
// Create call it, so a program never needs to.
void AfxRegisterControlClasses();

// Each family registers its classes here (called by AfxRegisterControlClasses).
void AfxRegisterButtonClass();
void AfxRegisterStaticClass();
void AfxRegisterEditClass();
void AfxRegisterComboBoxClass();
void AfxRegisterListBoxClass();
