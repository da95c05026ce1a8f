// TembrixAnalyticsManagerCs: the analytics manager of one application, and
// the only code that talks to the analytics library TembrixAnalytics.
//
// Managers are obtained from the three GetAnalytics factories; the process
// holds at most one per application name (compared exactly, case-
// sensitively). The first successful request for a name builds its manager
// and caches it; later requests get that manager whatever else they pass.
// A construction that throws leaves the cache unchanged. Cached managers
// live until the process ends, also after Dispose. The cache is guarded by
// a lock held across the whole request, so concurrent first requests for a
// name build one manager.
//
// Endpoints: the environment variable "TEMBRIX_TELEMETRY_ENV" equal to
// "dev" exactly selects the development endpoints (read anew at every
// look-up), anything else the production ones; the internal-use flag
// selects the internal or external ones. Measurement ids and gateway
// addresses are build settings; the API secrets and telemetry keys are read
// at run time (see analytics/AnalyticsEndpoints.h) and never logged.
//
// Choices of this implementation:
// - The seven-argument factory with internalUse true takes the internal
//   gateway address (the pair SetInternal(true) would choose), not the
//   external one.
// - On a manager without a client (after Dispose) the five create
//   operations still return a new event, stamped with what the getters
//   give then (no application name, version or machine identifier, so the
//   event resolves the machine identifier itself) and the language name;
//   the post and send operations of every kind do nothing.
//
// Events are handed to the client wrapped in a new adapter each; the
// manager keeps no reference to them. Nothing here catches the client's or
// the prompt table's exceptions.
//
// The native facade (TembrixAnalyticsManager) is built over a manager from
// GetApplicationName, GetApplicationVersion, GetLanguageId and
// GetTranslationsTable: its four-argument constructor finds this very
// manager in the cache. ToNative (or the explicit conversion) does that.
//
// The nested scope trackers CommandTracker and MeasureTime send their start
// event at construction and their end event at Dispose; as .NET objects
// without a finalizer, a tracker that is never disposed sends no end event
// (its destructor sends nothing).
#pragma once

#include <memory>
#include <vector>

#include "ManagedString.h"
#include "TelemetryEventCs.h"
#include "TembrixExport.h"

namespace Tembrix::Analytics {
class TbTelemetryEventsManager;
}
namespace Tembrix::Protection::Native {
class TembrixAnalyticsManager;
}

namespace Tembrix::Protection::Managed {

class TBX_API TembrixAnalyticsManagerCs {
 public:
  using EventList = std::vector<std::shared_ptr<TelemetryEventCs>>;

  // Brackets a command run: when assessExecutionTime is set, the start
  // event is sent at construction; Dispose sends the command (end) event,
  // at every call. Both go through analytics->SendEvent. Nothing is sent
  // for a null manager or a null command name (an empty name is sent).
  // Refers to the manager, does not own it; catches nothing.
  class TBX_API CommandTracker {
   public:
    CommandTracker(std::shared_ptr<TembrixAnalyticsManagerCs> analytics, const tbx::ManagedString& commandName,
                   const tbx::ManagedString& module, bool assessExecutionTime);
    // No finalizer: destruction does not dispose.
    virtual ~CommandTracker();
    CommandTracker(const CommandTracker&) = delete;
    CommandTracker& operator=(const CommandTracker&) = delete;

    void Dispose();

   protected:
    // true: the end-of-scope step; false: nothing.
    virtual void Dispose(bool disposing);

   private:
    std::shared_ptr<TembrixAnalyticsManagerCs> analytics;
    tbx::ManagedString commandName;
    tbx::ManagedString module;
  };

  // Brackets a measured operation: the start event at construction, the
  // measurement (end) event at every Dispose, under the same rules.
  class TBX_API MeasureTime {
   public:
    MeasureTime(std::shared_ptr<TembrixAnalyticsManagerCs> analytics, const tbx::ManagedString& measureTimeName,
                const tbx::ManagedString& module);
    virtual ~MeasureTime();
    MeasureTime(const MeasureTime&) = delete;
    MeasureTime& operator=(const MeasureTime&) = delete;

    void Dispose();

   protected:
    virtual void Dispose(bool disposing);

   private:
    std::shared_ptr<TembrixAnalyticsManagerCs> analytics;
    tbx::ManagedString measureTimeName;
    tbx::ManagedString module;
  };

  // The conversion to the native facade: a new TembrixAnalyticsManager
  // over this same manager (its four-argument constructor, from the
  // client's application name and version, the language index and the
  // table name), which the caller owns and deletes; null for a null
  // manager. A disposed manager has no application name, so its facade
  // has no manager.
  static Tembrix::Protection::Native::TembrixAnalyticsManager* ToNative(
      const std::shared_ptr<TembrixAnalyticsManagerCs>& managedAnalytics);
  explicit operator Tembrix::Protection::Native::TembrixAnalyticsManager*() const;

  // Null for a blank application name.
  static std::shared_ptr<TembrixAnalyticsManagerCs> GetAnalytics(const tbx::ManagedString& applicationName,
                                                                 const tbx::ManagedString& applicationVersion,
                                                                 int languageId,
                                                                 const tbx::ManagedString& translationsTableName);
  // Null for a blank measurement id or application name.
  static std::shared_ptr<TembrixAnalyticsManagerCs> GetAnalytics(
      const tbx::ManagedString& measurementId, const tbx::ManagedString& apiSecretKey,
      const tbx::ManagedString& applicationName, const tbx::ManagedString& applicationVersion, int languageId,
      const tbx::ManagedString& translationsTableName, bool internalUse);
  // Null for a blank measurement id, gateway address or application name.
  static std::shared_ptr<TembrixAnalyticsManagerCs> GetAnalytics(
      const tbx::ManagedString& measurementId, const tbx::ManagedString& apiSecretKeyGA4,
      const tbx::ManagedString& telemetryGatewayUrl, const tbx::ManagedString& apiSecretKeyTelemetry,
      const tbx::ManagedString& applicationName, const tbx::ManagedString& applicationVersion, int languageId,
      const tbx::ManagedString& translationsTableName, bool internalUse);

  // "english_international", "french", ...; indexes without a name of
  // their own (and any outside 0..22) give "english_international".
  static tbx::ManagedString GetLanguageNameFromId(int languageId);
  // The stored GA4 pair, and the gateway address and telemetry key, of the
  // current environment and the given use. Both outputs are always written.
  static void GetGA4Credentials(bool internalUse, tbx::ManagedString& measurementId,
                                tbx::ManagedString& apiSecretKey);
  static void GetTelemetryCredentials(bool internalUse, tbx::ManagedString& telemetryGatewayUrl,
                                      tbx::ManagedString& apiSecretKey);

  virtual ~TembrixAnalyticsManagerCs();
  TembrixAnalyticsManagerCs(const TembrixAnalyticsManagerCs&) = delete;
  TembrixAnalyticsManagerCs& operator=(const TembrixAnalyticsManagerCs&) = delete;

  // The client's values; null without a client.
  tbx::ManagedString GetApplicationName() const;
  tbx::ManagedString GetApplicationDisplayName() const;
  tbx::ManagedString GetApplicationVersion() const;
  tbx::ManagedString GetUMN() const;
  tbx::ManagedString GetMeasurementId() const;
  tbx::ManagedString GetTelemetryGatewayUrl() const;

  tbx::ManagedString GetLanguage() const { return m_language; }
  int GetLanguageId() const { return m_languageId; }
  tbx::ManagedString GetTranslationsTable() const { return m_translationsTableName; }

  // The display name rule: the token table's DEV application name, else
  // its "<SOFTWARE_NAME>" token, else the application name; the plain
  // application name for a blank table name. Uses no state of the manager.
  tbx::ManagedString GetApplicationDisplayName(const tbx::ManagedString& applicationName, int languageId,
                                               const tbx::ManagedString& translationsTableName) const;

  void SetInternal(bool internalUse);

  std::shared_ptr<TelemetryEventCs> CreateLaunchAppEvent(const tbx::ManagedString& module);
  std::shared_ptr<TelemetryEventCs> CreateStartCommandEvent(const tbx::ManagedString& commandName,
                                                            const tbx::ManagedString& module);
  std::shared_ptr<TelemetryEventCs> CreateCommandEvent(const tbx::ManagedString& commandName,
                                                       const tbx::ManagedString& module);
  std::shared_ptr<TelemetryEventCs> CreateStartMeasureTimeEvent(const tbx::ManagedString& measureTimeName,
                                                                const tbx::ManagedString& module);
  std::shared_ptr<TelemetryEventCs> CreateMeasureTimeEvent(const tbx::ManagedString& measureTimeName,
                                                           const tbx::ManagedString& module);

  void PostLaunchAppEvent(const tbx::ManagedString& module);
  void SendLaunchAppEvent(const tbx::ManagedString& module);
  void PostStartCommandEvent(const tbx::ManagedString& commandName, const tbx::ManagedString& module);
  void SendStartCommandEvent(const tbx::ManagedString& commandName, const tbx::ManagedString& module);
  void PostCommandEvent(const tbx::ManagedString& commandName, const tbx::ManagedString& module);
  void SendCommandEvent(const tbx::ManagedString& commandName, const tbx::ManagedString& module);
  void PostStartMeasureTimeEvent(const tbx::ManagedString& measureTimeName, const tbx::ManagedString& module);
  void SendStartMeasureTimeEvent(const tbx::ManagedString& measureTimeName, const tbx::ManagedString& module);
  void PostMeasureTimeEvent(const tbx::ManagedString& measureTimeName, const tbx::ManagedString& module);
  void SendMeasureTimeEvent(const tbx::ManagedString& measureTimeName, const tbx::ManagedString& module);

  // A null event is handed over too (wrapped in an adapter over nothing).
  void PostEvent(const std::shared_ptr<TelemetryEventCs>& e);
  void SendEvent(const std::shared_ptr<TelemetryEventCs>& e);
  // One call to the client with one adapter per element, in order, also
  // for an empty list; the caller's list is not changed.
  void PostEvents(const EventList& evs);
  void SendEvents(const EventList& evs);

  void Work();
  // Disposes of the client; the manager stays cached without one. A further
  // Dispose does nothing. The destructor does not dispose.
  void Dispose();

 protected:
  virtual void Dispose(bool disposing);

 private:
  TembrixAnalyticsManagerCs(const tbx::ManagedString& applicationName, const tbx::ManagedString& applicationVersion,
                            int languageId, const tbx::ManagedString& translationsTableName);
  TembrixAnalyticsManagerCs(const tbx::ManagedString& measurementId, const tbx::ManagedString& apiSecretKey,
                            const tbx::ManagedString& applicationName, const tbx::ManagedString& applicationVersion,
                            int languageId, const tbx::ManagedString& translationsTableName, bool internalUse);
  TembrixAnalyticsManagerCs(const tbx::ManagedString& measurementId, const tbx::ManagedString& apiSecretKeyGA4,
                            const tbx::ManagedString& telemetryGatewayUrl,
                            const tbx::ManagedString& apiSecretKeyTelemetry,
                            const tbx::ManagedString& applicationName, const tbx::ManagedString& applicationVersion,
                            int languageId, const tbx::ManagedString& translationsTableName, bool internalUse);

  void Build(const tbx::ManagedString& measurementId, const tbx::ManagedString& apiSecretKeyGA4,
             const tbx::ManagedString& telemetryGatewayUrl, const tbx::ManagedString& apiSecretKeyTelemetry,
             const tbx::ManagedString& applicationName, const tbx::ManagedString& applicationVersion,
             int languageId, const tbx::ManagedString& translationsTableName, bool internalUse);
  static tbx::ManagedString ComputeUMN();

  std::shared_ptr<Tembrix::Analytics::TbTelemetryEventsManager> m_pManager;
  tbx::ManagedString m_language;
  int m_languageId;
  tbx::ManagedString m_translationsTableName;
};

}  // namespace Tembrix::Protection::Managed
