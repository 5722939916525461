// CRkDesigner: the form designer (ordinal 2). It opens the block's form (or a new one for the
// block's level), lets the user name the title, add data fields through the application's
// field selection, choose sort fields, and saves the form: an existing one in place, a new one
// where the user chooses, whose folder becomes the forms folder.
#pragma once

#include "RkForm.h"

#include "afxwin.h"

#include <string>

class CRkDesigner : public CDialog {
public:
    explicit CRkDesigner(RkDesignBlock* pBlock);
    // The form file read or saved last.
    const std::string& FormFile() const { return m_formFile; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAddField();
    afx_msg void OnRemoveField();
    afx_msg void OnSortUp() { AddSort(1); }
    afx_msg void OnSortDown() { AddSort(2); }
    afx_msg void OnRemoveSort();
    DECLARE_MESSAGE_MAP()

private:
    // Reads the existing form, keeping the fields the application still knows.
    void LoadForm();
    void AddSort(char direction);
    void FillLists();
    // The file a new form is saved to; empty when the user cancels.
    std::string ChooseNewFile();

    RkDesignBlock* m_pBlock;
    CRkForm m_form;
    std::string m_formFile;
    CString m_strNote;  // fields of the opened form that the application does not know
    CListBox m_ctlFields;
    CListBox m_ctlSorts;
};
