// TelemetryEventCs: one analytics event - its name and type, the reporting
// application (name, version, module, language), the machine identifier,
// the constructing thread, the engagement time and an ordered dictionary of
// named text parameters.
//
// Construction writes, in this order: "type", "application_name",
// "application_version", "module" (only when the module is not blank),
// "language" (only when not blank), "umn" and "engagement_time" (local time
// of construction, "yyyy-MM-dd HH:mm:ss.fff"). Blank = null, empty or white
// space only. A blank `umn` argument is replaced by the machine identifier
// of this user and machine (empty when none can be had).
//
// The parameter dictionary keeps its entries in the order of first
// addition; a new value for an existing key stays in place; nothing is
// removed. Null keys and null values given to SetParameter are ignored.
//
// The thread identifier is the operating system's identifier of the
// constructing thread (never 0), widened without sign extension.
//
// Events are shared, never copied: the analytics library and the native
// facade keep references (std::shared_ptr) to the same object. An event is
// filled by one thread and then handed over; it takes no lock.
//
// The constructors take their texts by value: what a caller hands over as
// a temporary is moved into the event rather than copied.
//
// Unlike a .NET constructor, a C++ constructor calls its own class's
// SetEngagementTime, not a host subclass's override of it.
#pragma once

#include <cstdint>
#include <memory>

#include "CmdEventNamingModeCs.h"
#include "EventTypeCs.h"
#include "ManagedDateTime.h"
#include "ManagedString.h"
#include "OrderedDictionary.h"
#include "TembrixExport.h"

namespace Tembrix::Protection::Managed {

class TBX_API TelemetryEventCs {
 public:
  TelemetryEventCs(tbx::ManagedString name, EventTypeCs type, tbx::ManagedString applicationName,
                   tbx::ManagedString applicationVersion, tbx::ManagedString module,
                   tbx::ManagedString language, tbx::ManagedString umn);
  virtual ~TelemetryEventCs();
  TelemetryEventCs(const TelemetryEventCs&) = delete;
  TelemetryEventCs& operator=(const TelemetryEventCs&) = delete;

  // The event's own dictionary, not a copy.
  virtual std::shared_ptr<tbx::StringDictionary> GetParameters();
  virtual tbx::ManagedString GetName();
  virtual void SetName(const tbx::ManagedString& name);
  virtual EventTypeCs GetEventType();
  // Null key or null value: nothing. Else replaces in place or appends.
  virtual void SetParameter(const tbx::ManagedString& key, const tbx::ManagedString& value);
  // False (value untouched) for a null or absent key; else the stored
  // value, which may be null.
  virtual bool GetParameter(const tbx::ManagedString& key, tbx::ManagedString& value);
  // Parses the engagement time ("yyyy-MM-dd HH:mm:ss" with an optional
  // fraction of one to seven digits); false (date untouched) otherwise.
  virtual bool GetEngagementTime(tbx::ManagedDateTime& date);
  // Formats the date as "yyyy-MM-dd HH:mm:ss.fff" (no time-zone
  // conversion, milliseconds truncated) into the field and the
  // "engagement_time" parameter.
  virtual void SetEngagementTime(const tbx::ManagedDateTime& date);
  virtual std::int64_t GetThreadId();
  // Start events: the pairing key, true. Others: null, false.
  virtual bool IsOngoingEvent(tbx::ManagedString& command);
  // End events: the pairing key, true. Others: null, false.
  virtual bool IsEndEvent(tbx::ManagedString& command);
  virtual bool IsLaunchAppEvent();
  // "param1" to "param3", through the virtual SetParameter / GetParameter.
  virtual void SetParam1(const tbx::ManagedString& value);
  virtual bool GetParam1(tbx::ManagedString& value);
  virtual void SetParam2(const tbx::ManagedString& value);
  virtual bool GetParam2(tbx::ManagedString& value);
  virtual void SetParam3(const tbx::ManagedString& value);
  virtual bool GetParam3(tbx::ManagedString& value);

  // Base "measure_time" for MeasureTime, else "run_cmd"; then "_" and the
  // command name and/or "_" and the module, as the mode asks and each only
  // when not blank. A mode outside the enumeration gives the base alone.
  static tbx::ManagedString FormatEventName(EventTypeCs eventType, CmdEventNamingModeCs namingMode,
                                            const tbx::ManagedString& commandName,
                                            const tbx::ManagedString& module);
  // "unknown", "launch_app", "run_cmd", "measure_time"; "unknown" for any
  // other value.
  static tbx::ManagedString GetEventTypeAsString(EventTypeCs type);

 protected:
  // The pairing key of a command or measurement event: FormatEventName with
  // both parts, from the parameter `nameKey` (empty when absent) and the
  // module field.
  bool PairingKey(const wchar_t* nameKey, EventTypeCs keyType, tbx::ManagedString& command);

  tbx::ManagedString name;
  tbx::ManagedString applicationName;
  tbx::ManagedString applicationVersion;
  tbx::ManagedString module;
  tbx::ManagedString umn;
  tbx::ManagedString engagementTime;
  EventTypeCs type;
  tbx::ManagedString language;
  std::int64_t threadId;
  std::shared_ptr<tbx::StringDictionary> parameters;
};

}  // namespace Tembrix::Protection::Managed
