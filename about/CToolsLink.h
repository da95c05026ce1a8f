// The about box's tools provider: the component's answers to the questions
// an about window of the user-interface library asks (prompt texts, the
// end-user licence agreement file), in the about-box language.
//
// - getPrompt: the process-wide prompt table's text (CPrompts, built in
//   g_iLanguage only if this call is the first use of the table in the
//   process); the two-argument form gives `fallback` itself (null stays
//   null) when that text is empty.
// - GetEulaFilename: <common application data>/Tembrix/Data/eula_<code>.rtf
//   with the code of g_iLanguage (table in CToolsLink.cpp; an index outside
//   0..22 gives "eula_.rtf"). Whether the file exists is not checked. When
//   the system has no common application-data folder the answer is the
//   empty text rather than a path hanging from the root of a drive.
// - Every other member of the interface gives its empty answer.
//
// The provider keeps no state: every answer reads g_iLanguage afresh.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "managed/ManagedString.h"
#include "moltravo/ITools.h"

// The about-box language: a LanguageCode index, 0 until the first about
// object is built; every CAboutCS constructor writes it, so it holds the
// most recent one's language. Atomic because a window may call back on one
// thread while an about object is built on another.
extern std::atomic<int> g_iLanguage;

class CToolsLink final : public Tembrix::Common::About::ITools {
 public:
  // The one provider of the process, built by the first call (thread-safe)
  // and released at unload.
  static std::shared_ptr<CToolsLink> getInstance();

  tbx::ManagedString getPrompt(int idString) override;
  tbx::ManagedString getPrompt(int idString, const tbx::ManagedString& fallback) override;
  tbx::ManagedString GetEulaFilename() override;

  tbx::ManagedString GetHelpFilename() override;
  std::vector<tbx::ManagedString> GetLicenseeLines() override;
  bool IsLicenseActivated() override;
  int GetLicenseDaysLeft() override;
  void OnHyperlinkClicked(const tbx::ManagedString& url) override;

  CToolsLink(const CToolsLink&) = delete;
  CToolsLink& operator=(const CToolsLink&) = delete;

 private:
  CToolsLink() = default;
};
