// Stand-in of the analytics library TembrixAnalytics: its telemetry client.
//
// What this stand-in does (the real library's working is its own):
// - The constructor keeps the nine values it is given; the read properties
//   give them back. `InternalUse` reads back the flag last given.
//   `InitGA4HttpClient` and `InitTelemetryHttpClient` keep the new values.
//   No network is used.
// - `SendEvent(s)` delivers at once; `PostEvent(s)` queues, and `Work`
//   delivers the queue in posting order. `Dispose` drops the queue; after
//   it, events handed in are recorded as calls but never delivered.
// - Delivering an event asks it (through the event interface) for its name,
//   its parameters in order, its pairing keys (`IsOngoingEvent`,
//   `IsEndEvent`), `IsLaunchAppEvent` and its thread id, and hands that
//   snapshot to the recorder (TbTelemetryRecorder.h): tests read it there.
// - When the environment variable TEMBRIX_ANALYTICS_RECORD_FILE names a
//   file at the client's construction, every delivered event is also
//   appended to that file as one JSON line (name, parameters, keys, thread).
//   API secrets and keys are never written to that file.
// - Every member call is recorded (TbTelemetryRecorder::Calls). A test can
//   make the constructor, or the hand-over members, throw.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TembrixAnalytics/ITelemetryEvent.h"
#include "managed/ManagedString.h"

namespace Tembrix::Analytics {

class TbTelemetryEventsManager {
 public:
  using EventList = std::vector<std::shared_ptr<ITelemetryEvent>>;

  // Throws std::runtime_error while TbTelemetryRecorder::FailConstruction
  // is set.
  TbTelemetryEventsManager(const tbx::ManagedString& measurementId,
                           const tbx::ManagedString& apiSecretKeyGA4,
                           const tbx::ManagedString& telemetryGatewayUrl,
                           const tbx::ManagedString& apiSecretKeyTelemetry,
                           const tbx::ManagedString& applicationName,
                           const tbx::ManagedString& applicationDisplayName,
                           const tbx::ManagedString& applicationVersion, bool internalUse,
                           const tbx::ManagedString& umn);
  ~TbTelemetryEventsManager();
  TbTelemetryEventsManager(const TbTelemetryEventsManager&) = delete;
  TbTelemetryEventsManager& operator=(const TbTelemetryEventsManager&) = delete;

  tbx::ManagedString MeasurementId() const;
  tbx::ManagedString TelemetryGatewayUrl() const;
  tbx::ManagedString ApplicationName() const;
  tbx::ManagedString ApplicationDisplayName() const;
  tbx::ManagedString ApplicationVersion() const;
  tbx::ManagedString UMN() const;
  bool InternalUse() const;
  void InternalUse(bool internalUse);

  void InitGA4HttpClient(const tbx::ManagedString& measurementId, const tbx::ManagedString& apiSecretKey);
  void InitTelemetryHttpClient(const tbx::ManagedString& telemetryGatewayUrl,
                               const tbx::ManagedString& apiSecretKey);

  // The hand-over members throw std::runtime_error while
  // TbTelemetryRecorder::FailHandOver is set (nothing is queued or sent).
  void PostEvent(const std::shared_ptr<ITelemetryEvent>& event);
  void PostEvents(const EventList& events);
  void SendEvent(const std::shared_ptr<ITelemetryEvent>& event);
  void SendEvents(const EventList& events);
  void Work();
  void Dispose();

  // The number this client carries in the recorder's call log.
  int Id() const { return id_; }

 private:
  void Deliver(const std::shared_ptr<ITelemetryEvent>& event, bool posted);
  bool IsDisposed() const;

  mutable std::mutex mutex_;
  int id_;
  tbx::ManagedString measurementId_, apiSecretKeyGA4_, telemetryGatewayUrl_, apiSecretKeyTelemetry_;
  tbx::ManagedString applicationName_, applicationDisplayName_, applicationVersion_, umn_;
  bool internalUse_;
  bool disposed_ = false;
  std::string recordFile_;  // as the environment spells it
  EventList queue_;
};

}  // namespace Tembrix::Analytics
