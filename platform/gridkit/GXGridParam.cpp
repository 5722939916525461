#include "GXGridParam.h"

CGXGridParam::CGXGridParam()
    : m_pData(new CGXData), m_pStylesMap(new CGXStylesMap), m_pProperties(new CGXProperties)
{
}

CGXGridParam::~CGXGridParam()
{
    SetData(nullptr);
    SetStylesMap(nullptr);
    SetProperties(nullptr);
}

void CGXGridParam::SetData(CGXData* pData, BOOL bMustDelete)
{
    if (m_bDeleteData && m_pData != pData)
        delete m_pData;
    m_pData = pData;
    m_bDeleteData = bMustDelete;
}

void CGXGridParam::SetStylesMap(CGXStylesMap* pStylesMap, BOOL bMustDelete)
{
    if (m_bDeleteStylesMap && m_pStylesMap != pStylesMap)
        delete m_pStylesMap;
    m_pStylesMap = pStylesMap;
    m_bDeleteStylesMap = bMustDelete;
}

void CGXGridParam::SetProperties(CGXProperties* pProperties, BOOL bMustDelete)
{
    if (m_bDeleteProperties && m_pProperties != pProperties)
        delete m_pProperties;
    m_pProperties = pProperties;
    m_bDeleteProperties = bMustDelete;
}
