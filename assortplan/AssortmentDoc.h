// CAssortmentDoc: the document of assortment planning and of standalone clustering, a database
// document. So far the mark of a document the clustering template opened.
#pragma once

#include "dbviews/DatabaseDoc.h"
#include "shell/SPXMultiDocTemplate.h"

class CAssortmentDoc : public CDatabaseDoc, public CClusterOpened {
    DECLARE_DYNCREATE(CAssortmentDoc)
public:
    CAssortmentDoc();
    ~CAssortmentDoc() override;

    // Called by the clustering template before it makes the frame.
    void SetOpenedByCluster() override { m_bCluster = 1; }

    int m_bCluster = 0;  // 1: opened by the clustering template
};
