// CDbMultiDocTemplate: the template of the database documents. One template serves every
// kind of database view: the opener sets its resource id and view class first.
#pragma once

#include "HierarchyLevel.h"

#include "afxwin.h"

class CCubeCell;
class CSavedFilter;

class CDbMultiDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CDbMultiDocTemplate)
public:
    CDbMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                        CRuntimeClass* pViewClass);
    // The shared menu is the application's: it is not destroyed here.
    ~CDbMultiDocTemplate() override;

    // A new document in a new frame that carries the value and the saved filter, a drill
    // plane of the cell at the level when a cell is given, and the level. Null, with the
    // framework's cannot-create message, when the document or the frame cannot be made; null
    // without a message when the document's initialisation fails or its first view's
    // selection was cancelled (the frame is destroyed).
    CDocument* OpenDbDocument(const CCubeCell* pCell, HL_TYPE level, int value, CSavedFilter* pSavedFilter);
    // A new document in a new frame of level 7, initially updated but not made visible;
    // null without a message on any failure.
    CDocument* OpenMultiPaneDocument();
};
