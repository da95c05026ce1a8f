// GcRootHandle: the heap holder behind a native facade. It owns one strong
// handle (a shared reference) to a managed object; the handle has no
// target until one is assigned. Releasing the handle drops only this
// holder's reference. Internal to the component.
//
// The handle lives inside the holder, so a facade costs one allocation for
// its holder, not two; m_pHandle points at it until it is released.
#pragma once

#include <memory>

namespace tbx::analytics {

template <class Managed>
class GcRootHandle {
 public:
  using Handle = std::shared_ptr<Managed>;

  // The handle, without a target.
  GcRootHandle() : m_pHandle(&m_handle) {}
  // Releases the handle.
  ~GcRootHandle() {
    m_handle.reset();
    m_pHandle = nullptr;
  }
  GcRootHandle(const GcRootHandle&) = delete;
  GcRootHandle& operator=(const GcRootHandle&) = delete;

  // The managed object of a holder, or null (no holder, no handle, no
  // target).
  static Managed* TargetOf(const GcRootHandle* root) {
    return root != nullptr && root->m_pHandle != nullptr ? root->m_pHandle->get() : nullptr;
  }
  // A copy of a holder's handle; empty for no holder or no handle.
  static Handle HandleOf(const GcRootHandle* root) {
    return root != nullptr && root->m_pHandle != nullptr ? *root->m_pHandle : Handle();
  }

  // The handle; null only once released.
  Handle* m_pHandle;

 private:
  Handle m_handle;
};

}  // namespace tbx::analytics
