// GcRootB2CAuthenticator: the heap holder behind a native B2CAuthenticator.
// It owns one separately allocated strong handle (a shared reference) to
// the web library's authenticator; the handle refers to no object until
// one is assigned. Internal to the component.
#pragma once

#include <memory>

namespace Tembrix::Web::NamedUser {
class B2CAuthenticator;
}

class GcRootB2CAuthenticator {
 public:
  using Handle = std::shared_ptr<Tembrix::Web::NamedUser::B2CAuthenticator>;

  // Allocates the handle, referring to no object.
  GcRootB2CAuthenticator();
  // Releases and frees the handle.
  ~GcRootB2CAuthenticator();
  GcRootB2CAuthenticator(const GcRootB2CAuthenticator&) = delete;
  GcRootB2CAuthenticator& operator=(const GcRootB2CAuthenticator&) = delete;

  // The handle; null only once released.
  Handle* m_pHandle;
};
