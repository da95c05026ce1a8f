// The managed layer's dictionary: keys compared exactly (ordinal), entries
// kept in the order in which their keys were first added. Giving an
// existing key a new value keeps the entry in its place. There is no
// removal, as none of the managed classes needs one.
//
// Sized for the handful of entries an analytics event carries: entries live
// in one array, allocated together with its reference count, and lookups
// scan it, which for a dozen keys is faster than any hashed index.
//
// A copy is a value of its own, but it shares the entries with the
// dictionary it was copied from until either of them is changed (the one
// changed then takes a private copy first), so a snapshot of an event's
// parameters costs no string copies. Like any standard container, one
// dictionary object must not be used by two threads at once while one of
// them changes it; distinct copies may be used from different threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "DictionaryKey.h"
#include "ManagedString.h"

namespace tbx {

template <class Key, class Value>
class OrderedDictionary {
 public:
  using Entry = std::pair<Key, Value>;
  using const_iterator = const Entry*;

  OrderedDictionary() = default;
  OrderedDictionary(const OrderedDictionary&) = default;
  OrderedDictionary& operator=(const OrderedDictionary&) = default;
  // A dictionary moved from is empty.
  OrderedDictionary(OrderedDictionary&& other) noexcept
      : entries_(std::move(other.entries_)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  OrderedDictionary& operator=(OrderedDictionary&& other) noexcept {
    if (this != &other) {
      entries_ = std::move(other.entries_);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }

  // The stored value of `key`, or nullptr. The key may be given as
  // anything comparable with Key (a string view, say), so that no Key has
  // to be made for the question.
  template <class K>
  const Value* Find(const K& key) const {
    for (const Entry& e : *this) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  template <class K>
  Value* Find(const K& key) {
    if (!static_cast<const OrderedDictionary&>(*this).Find(key)) return nullptr;
    Own(size_);
    for (Entry* e = entries_.get(); e != entries_.get() + size_; ++e) {
      if (e->first == key) return &e->second;
    }
    return nullptr;
  }
  template <class K>
  bool ContainsKey(const K& key) const {
    return Find(key) != nullptr;
  }

  // Replaces the value in place when the key is present, else appends.
  // The key is taken by value, so a temporary key is moved in.
  void Set(Key key, Value value) {
    if (Value* found = Find(key)) {
      *found = std::move(value);
      return;
    }
    Add(std::move(key), std::move(value));
  }

  // Appends an entry whose key the caller knows to be absent, without
  // looking for it first (a dictionary being filled with distinct keys).
  void Add(Key key, Value value) {
    Own(size_ + 1);
    Entry& e = entries_[size_];
    e.first = std::move(key);
    e.second = std::move(value);
    ++size_;
  }

  // Copies the value of a present key into `value`; false (and `value`
  // untouched) when the key is absent.
  template <class K>
  bool TryGetValue(const K& key, Value& value) const {
    const Value* found = Find(key);
    if (!found) return false;
    value = *found;
    return true;
  }

  std::size_t Count() const { return size_; }
  bool Empty() const { return size_ == 0; }
  void Reserve(std::size_t n) { Own(n); }
  const_iterator begin() const { return entries_.get(); }
  const_iterator end() const { return entries_.get() + size_; }

 private:
  // Makes the entries this dictionary's alone, with room for `needed`,
  // before a change. The first `size_` entries of the array are in use;
  // the rest are empty entries waiting to be assigned.
  void Own(std::size_t needed) {
    const bool shared = entries_ && entries_.use_count() != 1;
    if (entries_ && !shared && needed <= capacity_) {
      // The last other owner let go with a release decrement; this orders
      // its reads of the entries before the change about to be made.
      std::atomic_thread_fence(std::memory_order_acquire);
      return;
    }
    std::size_t capacity = capacity_;
    if (needed > capacity) capacity = std::max({needed, 2 * capacity, std::size_t{4}});
    std::shared_ptr<Entry[]> fresh = std::make_shared<Entry[]>(capacity);
    for (std::size_t i = 0; i < size_; ++i) {
      if (shared) {
        fresh[i] = entries_[i];
      } else {
        fresh[i] = std::move(entries_[i]);
      }
    }
    entries_ = std::move(fresh);
    capacity_ = capacity;
  }

  std::shared_ptr<Entry[]> entries_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// A dictionary from text to text whose values may be null, as a .NET
// Dictionary<string, string> is (keys are never null).
using StringDictionary = OrderedDictionary<DictionaryKey, ManagedString>;

}  // namespace tbx
