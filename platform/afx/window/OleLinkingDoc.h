// The OLE document bases: COleDocument, and COleLinkingDoc, the base of documents that other
// programs may link to. Here they are documents with the framework's document behaviour; the
// linking registration belongs to the COM layer.
#pragma once

#include "window/Document.h"

class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument();
    ~COleDocument() override;
};

class COleLinkingDoc : public COleDocument {
    DECLARE_DYNAMIC(COleLinkingDoc)
public:
    COleLinkingDoc();
    ~COleLinkingDoc() override;
};
