// QonHashTable: a chained hash table whose bucket count is always one of the
// primes of qon_prime_list.
//
// - The table grows before an insertion that would make the entry count
//   exceed the bucket count (53, 97, 193, ...), so chains stay at an average
//   length of at most one. It grows even when the key turns out to be present.
// - A new node goes in front of its bucket's chain. Growing moves nodes (no
//   copies of data) by pushing each onto the head of its new bucket, old
//   buckets from 0 upward and each chain from its head, so the relative order
//   of nodes that came from one old bucket is reversed.
// - insert keeps the stored data of a key that is already present.
// - Iterators and pairs hold plain pointers; a node stays where it is until
//   clear, assignment or destruction of its table.
//
// Copy construction makes a deep copy (as assignment does); a memberwise copy
// would share the nodes and free them twice.
//
// Example (the prompt tables):
//   QonIntStringTable prompts(0, 8);
//   prompts.insert(QonIntStringTable::Tuple(1001, L"text"));
//   QonIntStringTable::iterator it = prompts.find(1001);
//   if (it != prompts.end()) use((*it).data);
#pragma once

#include <cstdint>
#include <iterator>
#include <limits>
#include <new>
#include <string>

#include "foundation/QonArray.h"

// The 28 bucket counts, ascending.
inline constexpr std::uint32_t qon_prime_list[28] = {
    53u,        97u,        193u,       389u,       769u,        1543u,       3079u,
    6151u,      12289u,     24593u,     49157u,     98317u,      196613u,     393241u,
    786433u,    1572869u,   3145739u,   6291469u,   12582917u,   25165843u,   50331653u,
    100663319u, 201326611u, 402653189u, 805306457u, 1610612741u, 3221225473u, 4294967291u};

// The first prime of the list not below n, or the last one when every prime is
// below n.
inline std::uint32_t qon_next_prime(std::uint32_t n) {
  for (std::uint32_t prime : qon_prime_list) {
    if (prime >= n) return prime;
  }
  return qon_prime_list[std::size(qon_prime_list) - 1];
}

template <class TKey>
struct QonHash;

template <>
struct QonHash<int> {
  std::uint32_t operator()(int key) const { return static_cast<std::uint32_t>(key); }
};

template <class TKey>
struct equalTo {
  bool operator()(const TKey& a, const TKey& b) const { return a == b; }
};

template <class TFirst, class TSecond>
struct QonPair {
  QonPair() : first(), second() {}
  QonPair(const TFirst& a, const TSecond& b) : first(a), second(b) {}
  TFirst first;
  TSecond second;
};

// One entry: the key, then the data.
template <class TKey, class TData>
struct QonHashTuple {
  using key_type = TKey;
  using data_type = TData;
  QonHashTuple() : key(), data() {}
  QonHashTuple(const TKey& k, const TData& d) : key(k), data(d) {}
  TKey key;
  TData data;
};

template <class TTuple>
struct QonHashNode {
  QonHashNode* next;
  TTuple tuple;
};

// Points at one node of a table, or at none (the end). Offers no increment.
template <class TTable, class TNode>
class QonHashTableIterator {
 public:
  using tuple_type = decltype(TNode::tuple);

  QonHashTableIterator() : m_pHash(nullptr), m_pNode(nullptr) {}
  QonHashTableIterator(const TTable* pHash, TNode* pNode) : m_pHash(pHash), m_pNode(pNode) {}
  QonHashTableIterator(const QonHashTableIterator&) = default;
  QonHashTableIterator& operator=(const QonHashTableIterator&) = default;

  // Only the node pointers are compared.
  bool operator!=(const QonHashTableIterator& other) const { return m_pNode != other.m_pNode; }

  // The entry (key and data) of the node; the iterator must not be the end.
  tuple_type& operator*() const { return m_pNode->tuple; }

 private:
  const TTable* m_pHash;
  TNode* m_pNode;
};

template <class TKey, class TData, class THash = QonHash<TKey>, class TEqual = equalTo<TKey>,
          class TBucketReallocator = QonArrayObjectCopyReallocator<QonHashNode<QonHashTuple<TKey, TData>>*>,
          class TBucketMemoryController = QonArrayMemoryController<QonHashNode<QonHashTuple<TKey, TData>>*>,
          class TNodeMemoryController = QonArrayMemoryController<QonHashNode<QonHashTuple<TKey, TData>>>>
class QonHashTable {
 public:
  using Tuple = QonHashTuple<TKey, TData>;
  using Node = QonHashNode<Tuple>;
  using BucketArray = QonArray<Node*, TBucketReallocator, TBucketMemoryController>;
  using iterator = QonHashTableIterator<QonHashTable, Node>;
  using InsertResult = QonPair<iterator, bool>;

  explicit QonHashTable(std::int32_t initialPhysicalLength = 0, std::int32_t initialGrowLength = 0)
      : m_buckets(initialPhysicalLength, initialGrowLength), m_count(0) {
    m_buckets.setLogicalLength(static_cast<std::int32_t>(qon_next_prime(1)));
  }

  QonHashTable(const QonHashTable& other) : QonHashTable(0, other.m_buckets.growLength()) { *this = other; }

  ~QonHashTable() { clear(); }

  InsertResult insert(const Tuple& tuple) {
    resize(m_count + 1);
    Node*& head = m_buckets[static_cast<std::int32_t>(getIdxOfBucket(tuple.key))];
    for (Node* node = head; node != nullptr; node = node->next) {
      if (TEqual()(node->tuple.key, tuple.key)) return InsertResult(iterator(this, node), false);
    }
    Node* node = nullptr;
    m_nodeMemoryController.allocateArray(node, 1);
    try {
      node->tuple.data = tuple.data;
      node->tuple.key = tuple.key;
    } catch (...) {
      m_nodeMemoryController.deallocateArray(node, 1);
      throw;
    }
    node->next = head;
    head = node;
    ++m_count;
    return InsertResult(iterator(this, node), true);
  }

  iterator find(const TKey& key) const {
    for (Node* node = m_buckets[static_cast<std::int32_t>(getIdxOfBucket(key))]; node != nullptr;
         node = node->next) {
      if (TEqual()(node->tuple.key, key)) return iterator(this, node);
    }
    return end();
  }

  iterator end() const { return iterator(this, nullptr); }

  // Frees every node; the bucket count stays.
  void clear() {
    const std::int32_t buckets = m_buckets.length();
    for (std::int32_t i = 0; i < buckets; ++i) {
      Node* node = m_buckets[i];
      while (node != nullptr) {
        Node* next = node->next;
        m_nodeMemoryController.deallocateArray(node, 1);
        node = next;
      }
      m_buckets[i] = nullptr;
    }
    m_count = 0;
  }

  // Grows the bucket count to the first prime not below numElements (a count
  // of entries); never shrinks.
  void resize(std::uint32_t numElements) {
    const std::uint32_t oldCount = bucketCount();
    if (numElements <= oldCount) return;
    const std::uint32_t n = qon_next_prime(numElements);
    if (n <= oldCount) return;
    // The bucket array's lengths are 32-bit signed.
    if (n > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) throw std::bad_array_new_length();

    BucketArray fresh(static_cast<std::int32_t>(n), m_buckets.growLength());
    fresh.setLogicalLength(static_cast<std::int32_t>(n));
    for (std::uint32_t i = 0; i < oldCount; ++i) {
      Node*& oldHead = m_buckets[static_cast<std::int32_t>(i)];
      while (oldHead != nullptr) {
        Node* node = oldHead;
        oldHead = node->next;
        Node*& newHead = fresh[static_cast<std::int32_t>(getNumBucket(node->tuple, n))];
        node->next = newHead;
        newHead = node;
      }
    }
    m_buckets = fresh;
  }

  // Deep copy with the same bucket count and the same chain order.
  QonHashTable& operator=(const QonHashTable& other) {
    if (this == &other) return *this;
    clear();
    const std::int32_t buckets = other.m_buckets.length();
    m_buckets.setLogicalLength(buckets);
    for (std::int32_t i = 0; i < buckets; ++i) {
      // Each copy is linked (and counted) at once, so a failed allocation
      // leaves a consistent table.
      Node** tail = &m_buckets[i];
      *tail = nullptr;
      for (const Node* source = other.m_buckets[i]; source != nullptr; source = source->next) {
        Node* copy = nullptr;
        m_nodeMemoryController.allocateArray(copy, 1);
        try {
          copy->tuple.data = source->tuple.data;
          copy->tuple.key = source->tuple.key;
        } catch (...) {
          m_nodeMemoryController.deallocateArray(copy, 1);
          throw;
        }
        copy->next = nullptr;
        *tail = copy;
        tail = &copy->next;
        ++m_count;
      }
    }
    return *this;
  }

 private:
  friend struct QonHashTableTestAccess;

  std::uint32_t bucketCount() const { return static_cast<std::uint32_t>(m_buckets.length()); }

  std::uint32_t getIdxOfBucket(const TKey& key) const { return THash()(key) % bucketCount(); }

  static std::uint32_t getNumBucket(const Tuple& tuple, std::uint32_t numBuckets) {
    return THash()(tuple.key) % numBuckets;
  }

  BucketArray m_buckets;
  TNodeMemoryController m_nodeMemoryController;
  std::uint32_t m_count;
};

// Prompt texts by prompt number.
using QonIntStringTuple = QonHashTuple<int, std::wstring>;
using QonIntStringNode = QonHashNode<QonIntStringTuple>;
using QonIntStringTable =
    QonHashTable<int, std::wstring, QonHash<int>, equalTo<int>, QonArrayObjectCopyReallocator<QonIntStringNode*>,
                 QonArrayMemoryController<QonIntStringNode*>, QonArrayMemoryController<QonIntStringNode>>;

namespace tbx {
using ::equalTo;
using ::qon_next_prime;
using ::qon_prime_list;
using ::QonHash;
using ::QonHashNode;
using ::QonHashTable;
using ::QonHashTableIterator;
using ::QonHashTuple;
using ::QonIntStringNode;
using ::QonIntStringTable;
using ::QonIntStringTuple;
using ::QonPair;
}  // namespace tbx
