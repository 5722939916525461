#include "managers/ItemEditor.h"

IMPLEMENT_DYNCREATE(CItemEditor, CView)

CItemEditor::CItemEditor() = default;

CItemEditor::~CItemEditor() = default;

// The fields are shown by the editor's grid, a child window of its own.
void CItemEditor::OnDraw(CDC*) {}
