// QonArray: a growable array with separate logical and physical lengths and a
// fixed grow step, plus the policy classes that handle its elements.
//
// Every slot below the physical length always holds a constructed element,
// also the ones at or beyond the logical length. Raising the logical length
// therefore never constructs anything: slots that come back into use show
// whatever they held before (an empty value from construction, or an earlier
// value).
//
// Sizes are 32-bit. A request whose size cannot be represented raises
// std::bad_array_new_length (an out-of-memory failure, like any other failed
// allocation) instead of allocating a short block.
//
// Outside the contract: a negative index passed to setAt and a negative length
// passed to setLogicalLength. Both are ignored (the array is left unchanged),
// which is the harmless answer for a call that names no slot.
//
// Copy construction makes an independent copy (as assignment does); a
// memberwise copy would share the storage and free it twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <type_traits>

// The raw allocator: untyped blocks from the array form of the global
// allocation operator. Never yields null; failure raises std::bad_alloc.
struct QonMemoryControllerController {
  static void* allocateArray(std::uint32_t numElements, std::size_t size) {
    const std::uint64_t bytes = static_cast<std::uint64_t>(numElements) * size;
    if constexpr (sizeof(std::size_t) < sizeof(std::uint64_t)) {
      if (bytes > std::numeric_limits<std::size_t>::max()) throw std::bad_array_new_length();
    }
    return ::operator new[](static_cast<std::size_t>(bytes));
  }

  template <class T>
  static void deallocateArray(T*& curArray) {
    if (curArray != nullptr) {
      ::operator delete[](static_cast<void*>(curArray));
      curArray = nullptr;
    }
  }
};

// Constructs, destroys, allocates and frees element slots of one type.
// Raw storage is zero-filled before the elements are constructed in it, so a
// string starts empty and a pointer starts null.
template <class T>
struct QonArrayMemoryController {
  static void ConstructArrayElements(T* pElements, std::int32_t numElements) {
    if (numElements <= 0) return;
    if constexpr (std::is_pointer_v<T>) {
      // A pointer is "constructed" by being null.
      std::memset(static_cast<void*>(pElements), 0, static_cast<std::size_t>(numElements) * sizeof(T));
    } else {
      std::int32_t built = 0;
      try {
        for (; built < numElements; ++built) ::new (static_cast<void*>(pElements + built)) T();
      } catch (...) {
        DestructArrayElements(pElements, built);
        throw;
      }
    }
  }

  static void DestructArrayElements(T* pElements, std::int32_t numElements) {
    if constexpr (!std::is_pointer_v<T>) {
      for (std::int32_t i = 0; i < numElements; ++i) pElements[i].~T();
    } else {
      (void)pElements;
      (void)numElements;
    }
  }

  static void allocateArray(T*& newArray, std::int32_t numElements) {
    newArray = nullptr;
    if (numElements <= 0) return;
    void* raw = QonMemoryControllerController::allocateArray(static_cast<std::uint32_t>(numElements), sizeof(T));
    std::memset(raw, 0, static_cast<std::size_t>(numElements) * sizeof(T));
    T* slots = static_cast<T*>(raw);
    try {
      ConstructArrayElements(slots, numElements);
    } catch (...) {
      QonMemoryControllerController::deallocateArray(raw);
      throw;
    }
    newArray = slots;
  }

  static void deallocateArray(T*& curArray, std::int32_t numElements) {
    if (curArray == nullptr) return;
    DestructArrayElements(curArray, numElements);
    QonMemoryControllerController::deallocateArray(curArray);
  }
};

// Copies elements from old storage to new storage by assignment, in
// ascending order.
template <class T>
struct QonArrayObjectCopyReallocator {
  static void reallocateArray(T* pCopy, const T* pSource, std::int32_t nCount) {
    for (std::int32_t i = 0; i < nCount; ++i) pCopy[i] = pSource[i];
  }
};

template <class T, class TReallocator = QonArrayObjectCopyReallocator<T>,
          class TMemoryController = QonArrayMemoryController<T>>
class QonArray {
 public:
  using value_type = T;

  explicit QonArray(std::int32_t initialPhysicalLength = 0, std::int32_t initialGrowLength = 0)
      : m_logicalLength(0),
        m_physicalLength(0),
        m_growLength(initialGrowLength == 0 ? kDefaultGrowLength : initialGrowLength),
        m_pData(nullptr) {
    if (initialPhysicalLength > 0) {
      m_memoryController.allocateArray(m_pData, initialPhysicalLength);
      m_physicalLength = initialPhysicalLength;
    }
  }

  QonArray(const QonArray& other)
      : m_logicalLength(0), m_physicalLength(0), m_growLength(other.m_growLength), m_pData(nullptr) {
    *this = other;
  }

  ~QonArray() { release(); }

  std::int32_t length() const { return m_logicalLength; }
  std::int32_t logicalLength() const { return m_logicalLength; }
  std::int32_t growLength() const { return m_growLength; }

  // No check of any kind: the caller keeps the index in range.
  T& operator[](std::int32_t index) { return m_pData[index]; }
  const T& operator[](std::int32_t index) const { return m_pData[index]; }

  std::int32_t isValid(std::int32_t index) const {
    return (index >= 0 && index < m_logicalLength && m_pData != nullptr) ? 1 : 0;
  }

  QonArray& setLogicalLength(std::int32_t n) {
    if (n < 0) return *this;
    if (n > m_physicalLength) setPhysicalLength(roundUpToGrowStep(n));
    m_logicalLength = n;
    return *this;
  }

  QonArray& setPhysicalLength(std::int32_t n) {
    if (n < 0) return *this;
    // Storage is given back only when it would shrink to three quarters or
    // less, so small shrinks cost nothing.
    if (n <= m_physicalLength && static_cast<double>(n) > 0.75 * static_cast<double>(m_physicalLength)) {
      return *this;
    }
    if (m_pData == nullptr && n == 0) return *this;
    if (n == 0) {
      release();
      return *this;
    }
    T* fresh = nullptr;
    m_memoryController.allocateArray(fresh, n);
    const std::int32_t kept = n < m_logicalLength ? n : m_logicalLength;
    try {
      TReallocator::reallocateArray(fresh, m_pData, kept);
    } catch (...) {
      m_memoryController.deallocateArray(fresh, n);
      throw;
    }
    m_memoryController.deallocateArray(m_pData, m_physicalLength);
    m_pData = fresh;
    m_physicalLength = n;
    if (m_logicalLength > n) m_logicalLength = n;
    return *this;
  }

  QonArray& setAt(std::int32_t index, const T& value) {
    if (index < 0) return *this;
    if (index < m_logicalLength && m_pData != nullptr) {
      m_pData[index] = value;
      return *this;
    }
    // The value may live in this very array and move when the storage grows.
    T copy(value);
    const std::int32_t newLength = checkedLength(static_cast<std::int64_t>(index) + 1);
    if (newLength > m_physicalLength) setPhysicalLength(roundUpToGrowStep(newLength));
    m_logicalLength = newLength;
    m_pData[index] = std::move(copy);
    return *this;
  }

  std::int32_t append(const T& value) {
    setAt(m_logicalLength, value);
    return m_logicalLength - 1;
  }

  QonArray& operator=(const QonArray& other) {
    if (this == &other) return *this;
    release();
    setPhysicalLength(other.m_logicalLength);
    m_logicalLength = other.m_logicalLength;
    m_growLength = other.m_growLength;
    TReallocator::reallocateArray(m_pData, other.m_pData, other.m_logicalLength);
    return *this;
  }

 private:
  friend struct QonArrayTestAccess;

  static constexpr std::int32_t kDefaultGrowLength = 8;

  static std::int32_t checkedLength(std::int64_t n) {
    if (n > std::numeric_limits<std::int32_t>::max()) throw std::bad_array_new_length();
    return static_cast<std::int32_t>(n);
  }

  // n raised to the next whole multiple of the grow length. A negative grow
  // length (a caller error) grows one slot at a time rather than never, so the
  // logical length can never pass the physical one.
  std::int32_t roundUpToGrowStep(std::int32_t n) const {
    const std::int64_t grow = m_growLength < 1 ? 1 : m_growLength;
    return checkedLength(((static_cast<std::int64_t>(n) - 1) / grow + 1) * grow);
  }

  void release() {
    if (m_pData != nullptr) m_memoryController.deallocateArray(m_pData, m_physicalLength);
    m_pData = nullptr;
    m_logicalLength = 0;
    m_physicalLength = 0;
  }

  std::int32_t m_logicalLength;
  std::int32_t m_physicalLength;
  std::int32_t m_growLength;
  T* m_pData;
  TMemoryController m_memoryController;
};

// A list of wide strings.
using QonStringArray = QonArray<std::wstring>;

namespace tbx {
using ::QonArray;
using ::QonArrayMemoryController;
using ::QonArrayObjectCopyReallocator;
using ::QonMemoryControllerController;
using ::QonStringArray;
}  // namespace tbx
