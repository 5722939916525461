// CClusterSplitterFrame: the frame of the assortment planning and clustering documents.
#pragma once

#include "afxwin.h"

class CClusterSplitterFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CClusterSplitterFrame)
public:
    CClusterSplitterFrame();
    ~CClusterSplitterFrame() override;
};
