// The paper choice of the print dialogs: a list of the common sheets by name, each with its
// DMPAPER code as data. Not for use outside the print dialogs.
#pragma once

class QComboBox;

// A list named "paper" with the sheet of the code chosen (the first when it is not listed).
QComboBox* PaperList(short selected);
