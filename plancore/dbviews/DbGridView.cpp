#include "dbviews/DbGridView.h"

IMPLEMENT_DYNCREATE(CDbGridView, CTsyViewGrid)

CDbGridView::CDbGridView() { m_nLevel = HL_LOCATION1; }

CDbGridView::~CDbGridView() = default;

void CDbGridView::OnInitialUpdate()
{
    if (ReadDbViewFrame(this, m_opening))
        m_nLevel = m_opening.level;
    CTsyViewGrid::OnInitialUpdate();
}
