#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QtGlobal>

// QLinkedList is deprecated in Qt 5.15 but still the list whose iterators
// stay valid while other nodes come and go, which is all this map needs.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
// GCC 12 takes the shared empty list of QLinkedList for a heap block it frees.
QT_WARNING_DISABLE_GCC("-Wfree-nonheap-object")
#include <QLinkedList>

// A map that remembers the order in which keys were inserted. The hash gives
// lookup by key; the linked list gives the order. Each hash entry keeps an
// iterator to its key's list node, so removing or moving a key never walks
// the list. Inserting a key that is present moves it to the end.
template <typename Key, typename Value>
class OrderedMap
{
public:
    using KeyList = QLinkedList<Key>;
    using OMHash = QHash<Key, QPair<Value, typename KeyList::iterator>>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap &other) { copy(other); }
    OrderedMap &operator=(const OrderedMap &other)
    {
        if (this != &other)
            copy(other);
        return *this;
    }

    typename OMHash::iterator insert(const Key &key, const Value &value)
    {
        typename OMHash::iterator it = m_hash.find(key);
        if (it == m_hash.end()) {
            const typename KeyList::iterator node = m_keys.insert(m_keys.end(), key);
            return m_hash.insert(key, qMakePair(value, node));
        }
        m_keys.erase(it.value().second);
        it.value().second = m_keys.insert(m_keys.end(), key);
        it.value().first = value;
        return it;
    }

    // 0 when the key is absent, 1 after removing it.
    int remove(const Key &key)
    {
        const typename OMHash::iterator it = m_hash.find(key);
        if (it == m_hash.end())
            return 0;
        m_keys.erase(it.value().second);
        m_hash.erase(it);
        return 1;
    }

    bool contains(const Key &key) const { return m_hash.contains(key); }

    // An absent key is first added at the end with a default value; a
    // present key keeps its place.
    Value &operator[](const Key &key)
    {
        typename OMHash::iterator it = m_hash.find(key);
        if (it == m_hash.end())
            it = insert(key, Value());
        return it.value().first;
    }

    Value value(const Key &key, const Value &fallback = Value()) const
    {
        const typename OMHash::const_iterator it = m_hash.constFind(key);
        return it == m_hash.constEnd() ? fallback : it.value().first;
    }

    void clear()
    {
        m_hash.clear();
        m_keys.clear();
    }

    int size() const { return m_hash.size(); }
    bool isEmpty() const { return m_hash.isEmpty(); }

    QList<Key> keys() const
    {
        QList<Key> result;
        result.reserve(m_hash.size());
        for (const Key &key : m_keys)
            result.append(key);
        return result;
    }

    QList<Value> values() const
    {
        QList<Value> result;
        result.reserve(m_hash.size());
        for (const Key &key : m_keys)
            result.append(m_hash.value(key).first);
        return result;
    }

    // Takes over the other map's entries in its order. The list nodes are
    // this map's own, so every hash entry is pointed at the new node.
    void copy(const OrderedMap &other)
    {
        m_keys.clear();
        m_hash = other.m_hash;
        for (const Key &key : other.m_keys)
            m_hash.find(key).value().second = m_keys.insert(m_keys.end(), key);
    }

private:
    OMHash m_hash;
    KeyList m_keys;
};

QT_WARNING_POP
