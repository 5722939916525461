// The views and windows the value lookup takes its section context from. The view classes
// belong to the libraries above this one; they are recognised by the names in their run-time
// class chain, as the rest of the system recognises them, so that this library needs none of
// their code.
#pragma once

class CCubeCell;
class CLEGridView;
class CLayout;
class CObject;

// Whether the object's run-time class, or one of its bases, has the name.
bool IsKindOfClassNamed(const CObject* pObject, const char* className);

// The active view of the main window's active frame: a layout view, else a layout editor grid
// (the other stays null); both null when the active view is neither or there is none.
void ActiveViewContext(CLEGridView*& pGrid, CLayout*& pLayout);

// The main frame's current section cell; null when the main window is not the main frame.
CCubeCell* MainFrameSectionCell();
