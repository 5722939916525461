// The views and windows the value lookup takes its section context from. The view classes
// belong to the libraries above this one; they are recognised by the names in their run-time
// class chain, as the rest of the system recognises them, and reached through the section
// context they implement.
#pragma once

class CObject;
class CSectionContext;

// Whether the object's run-time class, or one of its bases, has the name.
bool IsKindOfClassNamed(const CObject* pObject, const char* className);

// The active view of the main window's active frame: a layout view, else a layout editor grid
// (the other stays null); both null when the active view is neither or there is none.
void ActiveViewContext(CSectionContext*& pGrid, CSectionContext*& pLayout);

// The main frame's section context; null when the main window is not the main frame.
CSectionContext* MainFrameContext();
