// The analytics stand-in's recorder: what crossed into the library, for
// tests, and the failures a test can script. Process-wide and thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TembrixAnalytics/ITelemetryEvent.h"
#include "managed/ManagedString.h"
#include "managed/OrderedDictionary.h"

namespace Tembrix::Analytics {

// One delivered event as the library saw it at delivery.
struct DeliveredEvent {
  int client = 0;            // TbTelemetryEventsManager::Id()
  bool posted = false;       // through PostEvent(s) and Work, else sent
  bool hadParameters = false;  // GetParameters gave a dictionary
  tbx::ManagedString name;
  // The parameters in order as they stood at delivery. A copy of the
  // event's dictionary, which shares the texts with the event until either
  // side changes, so recording a delivery copies no text.
  tbx::StringDictionary parameters;
  bool ongoing = false;
  tbx::ManagedString ongoingKey;  // as IsOngoingEvent wrote it (null if not written)
  bool end = false;
  tbx::ManagedString endKey;
  bool launchApp = false;
  std::int64_t threadId = 0;
  std::shared_ptr<ITelemetryEvent> event;  // the interface object handed in
};

// One member call of a client. `args` holds the text arguments in order
// (the constructor's nine values, flags as "true"/"false"), `count` the
// length of a list argument.
struct ClientCall {
  int client = 0;
  std::string member;
  std::vector<tbx::ManagedString> args;
  std::size_t count = 0;
};

class TbTelemetryRecorder {
 public:
  static std::vector<DeliveredEvent> Delivered();
  static std::vector<ClientCall> Calls();
  // Calls of one member, optionally of one client only (client 0 = any).
  static std::vector<ClientCall> CallsOf(const std::string& member, int client = 0);
  // Forgets deliveries and calls; scripted failures stay.
  static void Clear();
  // While off (on at start), deliveries and calls are made as always but
  // not kept: a client still questions every event it delivers, as the
  // library does, and then lets it go. For measuring what a delivery
  // costs without the recorder's bookkeeping.
  static void SetRecording(bool on);

  // While set, the client's constructor throws.
  static void FailConstruction(bool fail);
  // While set, PostEvent(s) and SendEvent(s) throw.
  static void FailHandOver(bool fail);

  // Used by the client.
  static void RecordDelivery(DeliveredEvent&& event);
  static void RecordCall(ClientCall call);
  static bool ConstructionFails();
  static bool HandOverFails();
  static int NextClientId();
};

}  // namespace Tembrix::Analytics
