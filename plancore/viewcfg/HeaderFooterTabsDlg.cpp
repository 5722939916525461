#include "viewcfg/HeaderFooterTabsDlg.h"

#include "shell/DbWinApp.h"

#include "CellCursor.h"
#include "CubeDoc.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "SchemaMapping.h"

CString CHeaderFooterTabsDlg::GetSubFooterText()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    if (!pMap)
        return CString();
    const int tableNo = pMap->GetTableNo("TSYAPP.TESS_CONFIG");
    CCellCursor cursor(pDb, HL_SECTION, 0);
    CPtrList values;
    cursor.DBValues(CFieldIdConv::AppField2MapField(998, tableNo), values);
    CString text;
    if (!values.IsEmpty()) {
        text = static_cast<CDV*>(values.GetHead())->GetString();
        if (text == "<NULL>")
            text.Empty();
    }
    while (!values.IsEmpty())
        delete static_cast<CDV*>(values.RemoveHead());
    text.Trim();
    return text;
}

LOGFONT CHeaderFooterTabsDlg::GetSubFooterFont()
{
    LOGFONT font{};
    font.lfHeight = -10;
    font.lfWeight = 10;
    font.lfCharSet = 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0;
    return font;
}
