// The native scope trackers: a start event when the scope opens, an end
// event when it closes, each sent at once through the facade.
#include <cwchar>
#include <exception>

#include "TembrixAnalyticsManager.h"

namespace Tembrix::Protection::Native {

namespace {

// An owned copy of a host string; null stays null, empty stays empty.
wchar_t* Copy(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::wcslen(text);
  auto* copy = new wchar_t[size + 1];
  std::wmemcpy(copy, text, size + 1);
  return copy;
}

// Sends an event the tracker created. When the send throws the event is
// still ours (SendEvent leaves it alone then), so it is freed before the
// exception goes on.
void SendCreated(TembrixAnalyticsManager* manager, TelemetryEvent* event) {
  if (event == nullptr) return;
  try {
    manager->SendEvent(event);
  } catch (...) {
    delete event;
    throw;
  }
}

// The end of a scope. A failure to send the end event reaches the code that
// ends the tracker, unless the tracker's own scope is being left by an
// exception, one that was not yet in flight when the tracker was built: a
// second exception there would end the process, so the analytics failure
// gives way. Exceptions already in flight at construction (a tracker inside
// a cleanup that runs during unwinding) do not count.
template <class Send>
void EndScope(int uncaughtAtStart, Send send) {
  try {
    send();
  } catch (...) {
    if (std::uncaught_exceptions() <= uncaughtAtStart) throw;
  }
}

// Frees a tracker's two string copies when it goes out of scope, whatever
// the end event's send does.
struct FreeCopies {
  wchar_t*& name;
  wchar_t*& module;
  ~FreeCopies() {
    delete[] name;
    delete[] module;
    name = module = nullptr;
  }
};

}  // namespace

TembrixAnalyticsManager::CommandTracker::CommandTracker(TembrixAnalyticsManager* pAnalytics,
                                                        const wchar_t* strCommandName, const wchar_t* strModule,
                                                        bool bAssessExecutionTime)
    : m_pAnalytics(pAnalytics),
      m_strCommandName(Copy(strCommandName)),
      m_strModule(nullptr),
      m_uncaughtAtStart(std::uncaught_exceptions()) {
  try {
    m_strModule = Copy(strModule);
    if (m_pAnalytics != nullptr && m_strCommandName != nullptr && bAssessExecutionTime)
      SendCreated(m_pAnalytics, m_pAnalytics->CreateStartCommandEvent(m_strCommandName, m_strModule));
  } catch (...) {
    // No destructor runs for a constructor that throws.
    delete[] m_strCommandName;
    delete[] m_strModule;
    throw;
  }
}

TembrixAnalyticsManager::CommandTracker::~CommandTracker() noexcept(false) {
  FreeCopies copies{m_strCommandName, m_strModule};
  if (m_pAnalytics != nullptr && m_strCommandName != nullptr)
    EndScope(m_uncaughtAtStart, [&] {
      SendCreated(m_pAnalytics, m_pAnalytics->CreateCommandEvent(m_strCommandName, m_strModule));
    });
}

TembrixAnalyticsManager::MeasureTime::MeasureTime(TembrixAnalyticsManager* pAnalytics,
                                                  const wchar_t* strMeasureTimeName, const wchar_t* strModule)
    : m_pAnalytics(pAnalytics),
      m_strMeasureTimeName(Copy(strMeasureTimeName)),
      m_strModule(nullptr),
      m_uncaughtAtStart(std::uncaught_exceptions()) {
  try {
    m_strModule = Copy(strModule);
    if (m_pAnalytics != nullptr && m_strMeasureTimeName != nullptr)
      SendCreated(m_pAnalytics, m_pAnalytics->CreateStartMeasureTimeEvent(m_strMeasureTimeName, m_strModule));
  } catch (...) {
    delete[] m_strMeasureTimeName;
    delete[] m_strModule;
    throw;
  }
}

TembrixAnalyticsManager::MeasureTime::~MeasureTime() noexcept(false) {
  FreeCopies copies{m_strMeasureTimeName, m_strModule};
  if (m_pAnalytics != nullptr && m_strMeasureTimeName != nullptr)
    EndScope(m_uncaughtAtStart, [&] {
      SendCreated(m_pAnalytics, m_pAnalytics->CreateMeasureTimeEvent(m_strMeasureTimeName, m_strModule));
    });
}

}  // namespace Tembrix::Protection::Native
