#include "ClusterSplitterFrame.h"

IMPLEMENT_DYNCREATE(CClusterSplitterFrame, CMDIChildWnd)

CClusterSplitterFrame::CClusterSplitterFrame() = default;

CClusterSplitterFrame::~CClusterSplitterFrame() = default;
