/*
 * Supplies the run-time class information and the default construction and destruction of the OLE
 * document bases.
 */
#include "window/OleLinkingDoc.h"

IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleLinkingDoc, COleDocument)

COleDocument::COleDocument() = default;

COleDocument::~COleDocument() = default;

COleLinkingDoc::COleLinkingDoc() = default;

COleLinkingDoc::~COleLinkingDoc() = default;
