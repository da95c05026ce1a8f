#include <memory>
#include <vector>

#include "B2CAuthenticator.h"
#include "TembrixWeb/B2CAuthenticator.h"
#include "signin/AuthenticatorCalls.h"
#include "signin/GcRootB2CAuthenticator.h"
#include "signin/NamedAccountManager.h"

namespace Tembrix::Protection::Native {
namespace {

using WebAuthenticator = Tembrix::Web::NamedUser::B2CAuthenticator;

// A null text counts as an empty one.
std::wstring TextOf(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

std::vector<tbx::ManagedString> ScopesOf(const wchar_t** arrScopes, int nScopeCount) {
  std::vector<tbx::ManagedString> scopes;
  if (!arrScopes || nScopeCount <= 0) return scopes;
  scopes.reserve(static_cast<std::size_t>(nScopeCount));
  for (int i = 0; i < nScopeCount; ++i) scopes.emplace_back(TextOf(arrScopes[i]));
  return scopes;
}

WebAuthenticator* Target(const GcRootB2CAuthenticator* holder) {
  return holder && holder->m_pHandle ? holder->m_pHandle->get() : nullptr;
}

bool Hand(const tbx::signin::AuthenticatorAnswer& answer, std::wstring& strAccessToken, std::wstring& strEmail) {
  strAccessToken = answer.accessToken.value_or(std::wstring());
  strEmail = answer.email.value_or(std::wstring());
  return !strAccessToken.empty();
}

}  // namespace

B2CAuthenticator::B2CAuthenticator(const wchar_t* strClientId, const wchar_t* strPolicy, const wchar_t** arrScopes,
                                   int nScopeCount)
    : m_pGcRootAuthenticator(nullptr) {
  const std::wstring clientId = TextOf(strClientId);
  const std::wstring policy = TextOf(strPolicy);
  const std::wstring resetPolicy = NamedAccountManager::GetResetPasswordPolicy();
  const std::vector<tbx::ManagedString> scopes = ScopesOf(arrScopes, nScopeCount);
  // The holder is kept only once the library's authenticator exists, so a
  // constructor that throws leaves nothing behind.
  auto holder = std::make_unique<GcRootB2CAuthenticator>();
  *holder->m_pHandle = std::make_shared<WebAuthenticator>(clientId, policy, resetPolicy, scopes);
  m_pGcRootAuthenticator = holder.release();
}

B2CAuthenticator::~B2CAuthenticator() {
  delete m_pGcRootAuthenticator;
  m_pGcRootAuthenticator = nullptr;
}

B2CAuthenticator& B2CAuthenticator::operator=(const B2CAuthenticator& other) {
  if (this == &other) return *this;
  if (!m_pGcRootAuthenticator) m_pGcRootAuthenticator = new GcRootB2CAuthenticator();
  const GcRootB2CAuthenticator* source = other.m_pGcRootAuthenticator;
  *m_pGcRootAuthenticator->m_pHandle =
      source && source->m_pHandle ? *source->m_pHandle : GcRootB2CAuthenticator::Handle();
  return *this;
}

bool B2CAuthenticator::SilentlyAuthenticate(std::wstring& strAccessToken, std::wstring& strEmail) {
  strAccessToken.clear();
  strEmail.clear();
  WebAuthenticator* web = Target(m_pGcRootAuthenticator);
  if (!web) return false;
  return Hand(tbx::signin::SilentlyAuthenticateLogged(*web), strAccessToken, strEmail);
}

bool B2CAuthenticator::Authenticate(std::wstring& strAccessToken, std::wstring& strEmail) {
  strAccessToken.clear();
  strEmail.clear();
  WebAuthenticator* web = Target(m_pGcRootAuthenticator);
  if (!web) return false;
  return Hand(tbx::signin::AuthenticateLogged(*web), strAccessToken, strEmail);
}

bool B2CAuthenticator::ClearAuthentication() {
  WebAuthenticator* web = Target(m_pGcRootAuthenticator);
  return web && web->ClearAuthentication();
}

}  // namespace Tembrix::Protection::Native
