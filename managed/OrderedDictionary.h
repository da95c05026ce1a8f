// The managed layer's dictionary: keys compared exactly (ordinal), entries
// kept in the order in which their keys were first added. Giving an
// existing key a new value keeps the entry in its place. There is no
// removal, as none of the managed classes needs one.
//
// Sized for the handful of entries an analytics event carries: entries live
// in one vector and lookups scan it, which for a dozen keys is faster than
// any hashed index.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "ManagedString.h"

namespace tbx {

template <class Key, class Value>
class OrderedDictionary {
 public:
  using Entry = std::pair<Key, Value>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // The stored value of `key`, or nullptr.
  const Value* Find(const Key& key) const {
    for (const Entry& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  Value* Find(const Key& key) {
    return const_cast<Value*>(static_cast<const OrderedDictionary&>(*this).Find(key));
  }
  bool ContainsKey(const Key& key) const { return Find(key) != nullptr; }

  // Replaces the value in place when the key is present, else appends.
  void Set(const Key& key, Value value) {
    if (Value* found = Find(key)) {
      *found = std::move(value);
      return;
    }
    entries_.emplace_back(key, std::move(value));
  }

  // Copies the value of a present key into `value`; false (and `value`
  // untouched) when the key is absent.
  bool TryGetValue(const Key& key, Value& value) const {
    const Value* found = Find(key);
    if (!found) return false;
    value = *found;
    return true;
  }

  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Reserve(std::size_t n) { entries_.reserve(n); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// A dictionary from text to text whose values may be null, as a .NET
// Dictionary<string, string> is (keys are never null).
using StringDictionary = OrderedDictionary<std::wstring, ManagedString>;

}  // namespace tbx
