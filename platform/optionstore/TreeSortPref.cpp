/*
 * Builds SQL fragments for the hierarchy trees: the order methods check tree type and level, look
 * up the user's preference on each call, and put the alias before the chosen column.
 */
#include "TreeSortPref.h"

#include "Preference.h"

namespace {

CString Qualified(LPCTSTR lpszAlias, const CString& column)
{
    CString alias = lpszAlias ? lpszAlias : "";
    alias.Trim();
    return alias.IsEmpty() ? column : alias + "." + column;
}

}  // namespace

CTreeSortPref::CTreeSortPref(int nTreeType) : m_nTreeType(nTreeType) {}

BOOL CTreeSortPref::ByName() const
{
    const BOOL bLocation = m_nTreeType == LocationTree;
    CString setting = CPreference::GetSetting(bLocation ? "LOC_TREE_SORT" : "MERCH_TREE_SORT", bLocation ? "CODE" : "NAME");
    setting.Trim();
    // A value other than NAME means by code: a stored "X" sorts merchandise by code, although its
    // default is NAME.
    return setting.CompareNoCase("NAME") == 0;
}

CString CTreeSortPref::GetLocOrderBy(int nLevel, LPCTSTR lpszLocAlias, LPCTSTR lpszMastAlias) const
{
    if (m_nTreeType != LocationTree || nLevel < 1 || nLevel > 7)
        return CString();
    if (ByName())
        return " ORDER BY " + Qualified(lpszMastAlias, "name");
    CString column;
    column.Format("lv%dloc_userid", nLevel);
    return " ORDER BY " + Qualified(lpszLocAlias, column);
}

CString CTreeSortPref::GetMerchOrderBy(int nLevel, LPCTSTR lpszAlias) const
{
    if (m_nTreeType != MerchandiseTree || nLevel < 11 || nLevel > 20)
        return CString();
    if (ByName())
        return " ORDER BY " + Qualified(lpszAlias, "name");
    // Levels start at 11 but columns at 1: level 13 with alias B gives " ORDER BY
    // B.lv3cmast_userid".
    CString column;
    column.Format("lv%dcmast_userid", nLevel - 10);
    return " ORDER BY " + Qualified(lpszAlias, column);
}

CString CTreeSortPref::MerchChildRows(int nParentLevel, long lParentMasterId)
{
    // For parent level 2, b is 2 and c is 3: LV3CTREE joins LV2CMAST and LV3CMAST, with
    // A.lv2cmast_id equal to the master id. The arguments match the placeholders by position only.
    const int c = nParentLevel + 1, b = nParentLevel;
    CString sql;
    sql.Format("FROM TSYDATA.LV%dCTREE AS A, TSYDATA.LV%dCMAST AS B, TSYDATA.LV%dCMAST AS C "
               "WHERE A.lv%dcmast_id = B.lv%dcmast_id AND A.lv%dcmast_id = C.lv%dcmast_id "
               "AND A.lv%dcmast_id = %ld ",
               c, b, c, b, b, c, c, b, lParentMasterId);
    return sql;
}
