// CAssortmentForecast: the modal "Forecast" dialog (template 1085) of the master assortment
// grid. It lists the forecastable fields of the plan's SKUs (a map field naming the field it
// is forecast from) with that base field; the planner enters a percentage up, or down with a
// leading minus, and OK leaves one forecast line per entered row on the plan's forecast list,
// after one warning when a movement field of SKUs planned below the master level is forecast.
#pragma once

#include "dialog/Dialog.h"

class CAssortmentDoc;
class CForecastItem;
class CLorvantiDb;
class CTsyDlgGrid;

class CAssortmentForecast : public CDialog {
public:
    enum { IDD = 1085, IDC_GRID = 33443 };
    enum { kFieldCol = 1, kBaseCol = 2, kNameCol = 3, kPercentCol = 4, kBaseNameCol = 5 };

    CAssortmentForecast(CAssortmentDoc* pDoc, int controlLevel, CWnd* pParent);
    ~CAssortmentForecast() override = default;

    // The grid's rows: one per forecastable field of the master assortment SKUs.
    void FillFieldRows();
    CTsyDlgGrid* GetGrid() const { return m_pGrid; }

    CTsyDlgGrid* m_pGrid = nullptr;
    CAssortmentDoc* m_pDoc;
    CLorvantiDb* m_pDb = nullptr;
    int m_nControlLevel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()
};
