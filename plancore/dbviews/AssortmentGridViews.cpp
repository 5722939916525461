#include "dbviews/AssortmentGridViews.h"

IMPLEMENT_DYNCREATE(CSubAssortmentGridView, CDbGridView)

BEGIN_MESSAGE_MAP(CSubAssortmentGridView, CDbGridView)
END_MESSAGE_MAP()

CSubAssortmentGridView::CSubAssortmentGridView() { m_nLevel = HL_PRODUCT; }

CSubAssortmentGridView::~CSubAssortmentGridView() = default;
