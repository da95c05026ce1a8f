#include "managed/AccessTokenHandler.h"

#include "platform/Clock.h"
#include "signin/ExpiryText.h"
#include "signin/NamedAccountManager.h"

namespace {
constexpr tbx::platform::UtcTicks kRenewalMargin = 5 * 60 * tbx::platform::kTicksPerSecond;
}  // namespace

AccessTokenHandler::AccessTokenHandler(NamedAccountManager* pNamedAccountManager)
    : m_pNamedAccountManager(pNamedAccountManager) {}

tbx::ManagedString AccessTokenHandler::GetQuorvaneAPIToken() {
  if (!m_pNamedAccountManager) return std::nullopt;
  const auto lock = m_pNamedAccountManager->Lock();
  ValidateTokens();
  return m_pNamedAccountManager->GetQuorvaneAPIToken();
}

tbx::ManagedString AccessTokenHandler::GetSessionsAPIToken() {
  if (!m_pNamedAccountManager) return std::nullopt;
  const auto lock = m_pNamedAccountManager->Lock();
  ValidateTokens();
  return m_pNamedAccountManager->GetSessionsAPIToken();
}

bool AccessTokenHandler::RefreshTokens() {
  if (!m_pNamedAccountManager) return false;
  const auto lock = m_pNamedAccountManager->Lock();
  if (m_pNamedAccountManager->IsSigningIn()) return false;
  return m_pNamedAccountManager->Authenticate(true);
}

bool AccessTokenHandler::ValidateTokens() {
  if (!m_pNamedAccountManager) return false;
  const std::wstring& text = m_pNamedAccountManager->GetTokensExpDate();
  if (text.empty()) return false;
  const std::optional<tbx::ManagedDateTimeOffset> expiry = tbx::signin::ParseExpiryText(text);
  if (!expiry || expiry->IsMinValue()) return false;
  if (expiry->utcTicks <= tbx::platform::UtcNow() + kRenewalMargin) return RefreshTokens();
  return true;
}
