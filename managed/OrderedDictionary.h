// The managed layer's dictionary: keys compared exactly (ordinal), entries
// kept in the order in which their keys were first added. Giving an
// existing key a new value keeps the entry in its place. There is no
// removal, as none of the managed classes needs one.
//
// Sized for the handful of entries an analytics event carries: entries live
// in one vector and lookups scan it, which for a dozen keys is faster than
// any hashed index.
//
// A copy is a value of its own, but it shares the entries with the
// dictionary it was copied from until either of them is changed (the one
// changed then takes a private copy first), so a snapshot of an event's
// parameters costs no string copies. Like any standard container, one
// dictionary object must not be used by two threads at once while one of
// them changes it; distinct copies may be used from different threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DictionaryKey.h"
#include "ManagedString.h"

namespace tbx {

template <class Key, class Value>
class OrderedDictionary {
 public:
  using Entry = std::pair<Key, Value>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // The stored value of `key`, or nullptr. The key may be given as
  // anything comparable with Key (a string view, say), so that no Key has
  // to be made for the question.
  template <class K>
  const Value* Find(const K& key) const {
    for (const Entry& e : Entries()) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  template <class K>
  Value* Find(const K& key) {
    if (!static_cast<const OrderedDictionary&>(*this).Find(key)) return nullptr;
    for (Entry& e : Own()) {
      if (e.first == key) return &e.second;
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
    Own().emplace_back(std::move(key), std::move(value));
  }

  // Appends an entry whose key the caller knows to be absent, without
  // looking for it first (a dictionary being filled with distinct keys).
  void Add(Key key, Value value) { Own().emplace_back(std::move(key), std::move(value)); }

  // Copies the value of a present key into `value`; false (and `value`
  // untouched) when the key is absent.
  template <class K>
  bool TryGetValue(const K& key, Value& value) const {
    const Value* found = Find(key);
    if (!found) return false;
    value = *found;
    return true;
  }

  std::size_t Count() const { return Entries().size(); }
  bool Empty() const { return Entries().empty(); }
  void Reserve(std::size_t n) { Own().reserve(n); }
  const_iterator begin() const { return Entries().begin(); }
  const_iterator end() const { return Entries().end(); }

 private:
  using Entries_t = std::vector<Entry>;

  // An empty dictionary reads a shared empty list, never destroyed, so a
  // dictionary read while the process exits still finds it.
  const Entries_t& Entries() const {
    static const Entries_t* const none = new Entries_t();
    return entries_ ? *entries_ : *none;
  }

  // The entries, made this dictionary's alone before a change.
  Entries_t& Own() {
    if (!entries_) {
      entries_ = std::make_shared<Entries_t>();
    } else if (entries_.use_count() != 1) {
      auto copy = std::make_shared<Entries_t>();
      copy->reserve(entries_->capacity());
      copy->assign(entries_->begin(), entries_->end());
      entries_ = std::move(copy);
    } else {
      // The last other owner let go with a release decrement; this orders
      // its reads of the entries before the change about to be made.
      std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *entries_;
  }

  std::shared_ptr<Entries_t> entries_;
};

// A dictionary from text to text whose values may be null, as a .NET
// Dictionary<string, string> is (keys are never null).
using StringDictionary = OrderedDictionary<DictionaryKey, ManagedString>;

}  // namespace tbx
