// CList<TYPE, ARG_TYPE>: the framework's doubly linked list of values.
// A POSITION is the node of an element: it stays valid until that element is removed,
// whatever else is added or removed. GetNext/GetPrev return the element at the position
// and move the position on (NULL after the last element). A NULL position, or the head or
// tail of an empty list, raises CInvalidArgException.
#pragma once

#include "core/Elements.h"
#include "core/Exception.h"
#include "core/Object.h"
#include "core/Position.h"

#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size is accepted for compatibility; nodes are allocated one by one.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return Checked(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Checked(m_pNodeHead)->data; }
    TYPE& GetTail() { return Checked(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Checked(m_pNodeTail)->data; }

    TYPE RemoveHead()
    {
        CNode* pNode = Checked(m_pNodeHead);
        TYPE value(pNode->data);
        RemoveAt(Position(pNode));
        return value;
    }

    TYPE RemoveTail()
    {
        CNode* pNode = Checked(m_pNodeTail);
        TYPE value(pNode->data);
        RemoveAt(Position(pNode));
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return Position(Link(newElement, nullptr, m_pNodeHead)); }
    POSITION AddTail(ARG_TYPE newElement) { return Position(Link(newElement, m_pNodeTail, nullptr)); }

    // Puts the elements of pNewList, in their order, in front of this list's head.
    void AddHead(const CList* pNewList)
    {
        if (pNewList == nullptr)
            AfxThrowInvalidArgException();
        CNode* pFirst = m_pNodeHead;
        for (CNode* pNode : pNewList->Nodes())
            Link(pNode->data, pFirst ? pFirst->pPrev : m_pNodeTail, pFirst);
    }

    // Appends the elements of pNewList, in their order, after this list's tail.
    void AddTail(const CList* pNewList)
    {
        if (pNewList == nullptr)
            AfxThrowInvalidArgException();
        for (CNode* pNode : pNewList->Nodes())
            Link(pNode->data, m_pNodeTail, nullptr);
    }

    void RemoveAll()
    {
        CNode* pNode = m_pNodeHead;
        while (pNode != nullptr) {
            CNode* pNext = pNode->pNext;
            delete pNode;
            pNode = pNext;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return Position(m_pNodeHead); }
    POSITION GetTailPosition() const { return Position(m_pNodeTail); }

    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = Checked(Node(rPosition));
        rPosition = Position(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = Checked(Node(rPosition));
        rPosition = Position(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = Checked(Node(rPosition));
        rPosition = Position(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = Checked(Node(rPosition));
        rPosition = Position(pNode->pPrev);
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return Checked(Node(position))->data; }
    const TYPE& GetAt(POSITION position) const { return Checked(Node(position))->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { Checked(Node(position))->data = newElement; }

    void RemoveAt(POSITION position)
    {
        CNode* pNode = Checked(Node(position));
        (pNode->pPrev ? pNode->pPrev->pNext : m_pNodeHead) = pNode->pNext;
        (pNode->pNext ? pNode->pNext->pPrev : m_pNodeTail) = pNode->pPrev;
        delete pNode;
        --m_nCount;
    }

    // Inserts before the element at position; a NULL position inserts at the head.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        CNode* pNode = Node(position);
        if (pNode == nullptr)
            return AddHead(newElement);
        return Position(Link(newElement, pNode->pPrev, pNode));
    }

    // Inserts after the element at position; a NULL position inserts at the tail.
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        CNode* pNode = Node(position);
        if (pNode == nullptr)
            return AddTail(newElement);
        return Position(Link(newElement, pNode, pNode->pNext));
    }

    // The first element equal to searchValue (CompareElements) after startAfter, or from
    // the head when startAfter is NULL; NULL when there is none.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* pNode = startAfter ? Node(startAfter)->pNext : m_pNodeHead;
        for (; pNode != nullptr; pNode = pNode->pNext) {
            if (CompareElements(&pNode->data, &searchValue))
                return Position(pNode);
        }
        return nullptr;
    }

    // The position of the nIndex-th element from the head (0-based); NULL when out of range.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* pNode = m_pNodeHead;
        while (nIndex-- > 0)
            pNode = pNode->pNext;
        return Position(pNode);
    }

    // Writes the element count (WriteCount), then each element from the head
    // (SerializeElements); loading appends the elements read at the tail.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
                SerializeElements<TYPE>(ar, &pNode->data, 1);
            return;
        }
        // What was there before stays; only what this load added goes when it fails.
        const INT_PTR nBefore = m_nCount;
        CElementsLoad<TYPE> load(ar, this);
        try {
            for (DWORD_PTR nNewCount = ar.ReadCount(); nNewCount > 0; --nNewCount) {
                TYPE newData{};
                load.Read(&newData, 1);
                AddTail(newData);
            }
            load.Done();
        } catch (...) {
            load.Free();
            while (m_nCount > nBefore)
                RemoveTail();
            throw;
        }
    }

protected:
    static POSITION Position(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    static CNode* Node(POSITION position) { return reinterpret_cast<CNode*>(position); }
    static CNode* Checked(CNode* pNode)
    {
        if (pNode == nullptr)
            AfxThrowInvalidArgException();
        return pNode;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;

private:
    // The nodes from head to tail, taken before a caller changes the list.
    std::vector<CNode*> Nodes() const
    {
        std::vector<CNode*> nodes;
        nodes.reserve(static_cast<std::size_t>(m_nCount));
        for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
            nodes.push_back(pNode);
        return nodes;
    }

    CNode* Link(ARG_TYPE newElement, CNode* pPrev, CNode* pNext)
    {
        CNode* pNode = new CNode{pNext, pPrev, TYPE(newElement)};
        (pPrev ? pPrev->pNext : m_pNodeHead) = pNode;
        (pNext ? pNext->pPrev : m_pNodeTail) = pNode;
        ++m_nCount;
        return pNode;
    }
};
