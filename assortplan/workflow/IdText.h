// CIdText: a plan category as the scope form hands it to the document: its merchandise id and
// its label ("name - description"). A list of them belongs to whoever holds the list.
#pragma once

#include "afx.h"

class CIdText {
public:
    CIdText(long id, const CString& text) : m_Id(id), m_Text(text) {}

    long GetId() const { return m_Id; }
    CString GetText() const { return m_Text; }
    void SetText(const CString& text) { m_Text = text; }

private:
    long m_Id;
    CString m_Text;
};
