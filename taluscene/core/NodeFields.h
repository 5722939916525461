// Fields that hold nodes: each node held is referenced while it is held.
#pragma once

#include "Field.h"

#include "core/Array.h"
#include "core/Exception.h"

// One node of type T, or null.
template <typename T>
class CVSFNode : public CVSField {
public:
    CVSFNode() { m_type = 276; }
    ~CVSFNode() override
    {
        if (m_value)
            m_value->Unref();
    }

    // References the new node before releasing the old one, so setting the same node is safe.
    int SetValue(T* node)
    {
        if (node)
            node->Ref();
        if (m_value)
            m_value->Unref();
        m_value = node;
        return 1;
    }
    T* GetValue() const { return m_value; }

private:
    T* m_value = nullptr;
};

// An array of node pointers (T is the pointer type, as CVChild*); every index is tested.
template <typename T>
class CVMFNode : public CVMField {
public:
    CVMFNode() { m_type = 289; }
    ~CVMFNode() override { RemoveAll(); }

    int GetNum() const override { return static_cast<int>(m_nodes.GetSize()); }
    // Nodes cut off by shrinking are released; new places hold null.
    void SetSize(int newSize, int growBy = -1) override
    {
        for (INT_PTR i = newSize < 0 ? 0 : newSize; i < m_nodes.GetSize(); ++i)
            Release(m_nodes[i]);
        m_nodes.SetSize(newSize, growBy);
    }

    // A null node is ignored.
    int Add(T node)
    {
        if (!node)
            return 1;
        node->Ref();
        m_nodes.Add(node);
        return 1;
    }
    int InsertAt(int index, T node)
    {
        if (index < 0)
            AfxThrowInvalidArgException();
        if (!node)
            return 1;
        node->Ref();
        m_nodes.InsertAt(index, node);
        return 1;
    }
    int SetAt(int index, T node)
    {
        if (index < 0)
            AfxThrowInvalidArgException();
        if (node)
            node->Ref();
        if (index < m_nodes.GetSize())
            Release(m_nodes[index]);
        m_nodes.SetAtGrow(index, node);
        return 1;
    }
    void RemoveAt(int index)
    {
        T node = m_nodes[index];  // index tested
        m_nodes.RemoveAt(index);
        Release(node);
    }
    void RemoveAll()
    {
        CArray<T, T> nodes;
        nodes.Copy(m_nodes);
        m_nodes.RemoveAll();
        for (INT_PTR i = 0; i < nodes.GetSize(); ++i)
            Release(nodes[i]);
    }
    int Find(const void* node) const
    {
        for (INT_PTR i = 0; i < m_nodes.GetSize(); ++i)
            if (m_nodes[i] == node)
                return static_cast<int>(i);
        return -1;
    }
    // Releases the nodes it replaces and references the other's once more.
    void Clone(const CVMFNode& other)
    {
        if (&other == this)
            return;
        for (INT_PTR i = 0; i < other.m_nodes.GetSize(); ++i)
            if (other.m_nodes[i])
                other.m_nodes[i]->Ref();
        RemoveAll();
        m_nodes.Copy(other.m_nodes);
    }

    T operator[](int index) const { return m_nodes[index]; }

private:
    static void Release(T node)
    {
        if (node)
            node->Unref();
    }

    CArray<T, T> m_nodes;
};
