#include "signin/GcRootB2CAuthenticator.h"

#include "TembrixWeb/B2CAuthenticator.h"

GcRootB2CAuthenticator::GcRootB2CAuthenticator() : m_pHandle(new Handle()) {}

GcRootB2CAuthenticator::~GcRootB2CAuthenticator() {
  delete m_pHandle;
  m_pHandle = nullptr;
}
