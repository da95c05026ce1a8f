#include "TembrixAnalytics/TbTelemetryEventsManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "StandInUtf8.h"
#include "TembrixAnalytics/TbTelemetryRecorder.h"

namespace Tembrix::Analytics {
namespace {

using tbx::ManagedString;

using standin::Utf8;

// Appends one line to the record file in one write, so the lines of two
// clients (or processes) never mix.
void AppendLine(const std::string& file, const std::string& line) {
  std::ofstream out;
  out.rdbuf()->pubsetbuf(nullptr, 0);
  out.open(std::filesystem::path(file), std::ios::binary | std::ios::app);
  if (out) out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void AppendJsonText(std::string& out, std::wstring_view text) {
  out += '"';
  for (unsigned char c : Utf8(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          static const char hex[] = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void AppendJsonText(std::string& out, const ManagedString& text) {
  if (text) {
    AppendJsonText(out, std::wstring_view(*text));
  } else {
    out += "null";
  }
}

std::string JsonLine(const DeliveredEvent& e) {
  std::string line = "{\"client\":" + std::to_string(e.client) + ",\"via\":\"" +
                     (e.posted ? "post" : "send") + "\",\"name\":";
  AppendJsonText(line, e.name);
  line += ",\"parameters\":{";
  bool first = true;
  for (const auto& [key, value] : e.parameters) {
    if (!first) line += ',';
    first = false;
    AppendJsonText(line, key.View());
    line += ':';
    AppendJsonText(line, value);
  }
  line += "},\"ongoing\":";
  AppendJsonText(line, e.ongoing ? e.ongoingKey : ManagedString());
  line += ",\"end\":";
  AppendJsonText(line, e.end ? e.endKey : ManagedString());
  line += std::string(",\"launch_app\":") + (e.launchApp ? "true" : "false");
  line += ",\"thread\":" + std::to_string(e.threadId) + "}\n";
  return line;
}

ManagedString Flag(bool b) { return std::wstring(b ? L"true" : L"false"); }

}  // namespace

TbTelemetryEventsManager::TbTelemetryEventsManager(
    const ManagedString& measurementId, const ManagedString& apiSecretKeyGA4,
    const ManagedString& telemetryGatewayUrl, const ManagedString& apiSecretKeyTelemetry,
    const ManagedString& applicationName, const ManagedString& applicationDisplayName,
    const ManagedString& applicationVersion, bool internalUse, const ManagedString& umn)
    : id_(0),
      measurementId_(measurementId),
      apiSecretKeyGA4_(apiSecretKeyGA4),
      telemetryGatewayUrl_(telemetryGatewayUrl),
      apiSecretKeyTelemetry_(apiSecretKeyTelemetry),
      applicationName_(applicationName),
      applicationDisplayName_(applicationDisplayName),
      applicationVersion_(applicationVersion),
      umn_(umn),
      internalUse_(internalUse) {
  if (TbTelemetryRecorder::ConstructionFails()) {
    throw std::runtime_error("TbTelemetryEventsManager: construction failed (scripted)");
  }
  id_ = TbTelemetryRecorder::NextClientId();
  if (const char* file = std::getenv("TEMBRIX_ANALYTICS_RECORD_FILE")) recordFile_ = file;
  TbTelemetryRecorder::RecordCall({id_, "constructor",
                                   {measurementId, apiSecretKeyGA4, telemetryGatewayUrl, apiSecretKeyTelemetry,
                                    applicationName, applicationDisplayName, applicationVersion,
                                    Flag(internalUse), umn},
                                   0});
}

TbTelemetryEventsManager::~TbTelemetryEventsManager() = default;

ManagedString TbTelemetryEventsManager::MeasurementId() const {
  std::lock_guard lock(mutex_);
  return measurementId_;
}
ManagedString TbTelemetryEventsManager::TelemetryGatewayUrl() const {
  std::lock_guard lock(mutex_);
  return telemetryGatewayUrl_;
}
ManagedString TbTelemetryEventsManager::ApplicationName() const { return applicationName_; }
ManagedString TbTelemetryEventsManager::ApplicationDisplayName() const { return applicationDisplayName_; }
ManagedString TbTelemetryEventsManager::ApplicationVersion() const { return applicationVersion_; }
ManagedString TbTelemetryEventsManager::UMN() const { return umn_; }

bool TbTelemetryEventsManager::InternalUse() const {
  std::lock_guard lock(mutex_);
  return internalUse_;
}

void TbTelemetryEventsManager::InternalUse(bool internalUse) {
  {
    std::lock_guard lock(mutex_);
    internalUse_ = internalUse;
  }
  TbTelemetryRecorder::RecordCall({id_, "set_InternalUse", {Flag(internalUse)}, 0});
}

void TbTelemetryEventsManager::InitGA4HttpClient(const ManagedString& measurementId,
                                                 const ManagedString& apiSecretKey) {
  {
    std::lock_guard lock(mutex_);
    measurementId_ = measurementId;
    apiSecretKeyGA4_ = apiSecretKey;
  }
  TbTelemetryRecorder::RecordCall({id_, "InitGA4HttpClient", {measurementId, apiSecretKey}, 0});
}

void TbTelemetryEventsManager::InitTelemetryHttpClient(const ManagedString& telemetryGatewayUrl,
                                                       const ManagedString& apiSecretKey) {
  {
    std::lock_guard lock(mutex_);
    telemetryGatewayUrl_ = telemetryGatewayUrl;
    apiSecretKeyTelemetry_ = apiSecretKey;
  }
  TbTelemetryRecorder::RecordCall({id_, "InitTelemetryHttpClient", {telemetryGatewayUrl, apiSecretKey}, 0});
}

void TbTelemetryEventsManager::PostEvent(const std::shared_ptr<ITelemetryEvent>& event) {
  TbTelemetryRecorder::RecordCall({id_, "PostEvent", {}, 1});
  if (TbTelemetryRecorder::HandOverFails()) throw std::runtime_error("PostEvent failed (scripted)");
  std::lock_guard lock(mutex_);
  if (!disposed_) queue_.push_back(event);
}

void TbTelemetryEventsManager::PostEvents(const EventList& events) {
  TbTelemetryRecorder::RecordCall({id_, "PostEvents", {}, events.size()});
  if (TbTelemetryRecorder::HandOverFails()) throw std::runtime_error("PostEvents failed (scripted)");
  std::lock_guard lock(mutex_);
  if (!disposed_) queue_.insert(queue_.end(), events.begin(), events.end());
}

void TbTelemetryEventsManager::SendEvent(const std::shared_ptr<ITelemetryEvent>& event) {
  TbTelemetryRecorder::RecordCall({id_, "SendEvent", {}, 1});
  if (TbTelemetryRecorder::HandOverFails()) throw std::runtime_error("SendEvent failed (scripted)");
  if (!IsDisposed()) Deliver(event, false);
}

void TbTelemetryEventsManager::SendEvents(const EventList& events) {
  TbTelemetryRecorder::RecordCall({id_, "SendEvents", {}, events.size()});
  if (TbTelemetryRecorder::HandOverFails()) throw std::runtime_error("SendEvents failed (scripted)");
  if (IsDisposed()) return;
  for (const auto& e : events) Deliver(e, false);
}

void TbTelemetryEventsManager::Work() {
  TbTelemetryRecorder::RecordCall({id_, "Work", {}, 0});
  EventList pending;
  {
    std::lock_guard lock(mutex_);
    pending.swap(queue_);
  }
  for (const auto& e : pending) Deliver(e, true);
}

void TbTelemetryEventsManager::Dispose() {
  TbTelemetryRecorder::RecordCall({id_, "Dispose", {}, 0});
  std::lock_guard lock(mutex_);
  disposed_ = true;
  queue_.clear();
}

bool TbTelemetryEventsManager::IsDisposed() const {
  std::lock_guard lock(mutex_);
  return disposed_;
}

void TbTelemetryEventsManager::Deliver(const std::shared_ptr<ITelemetryEvent>& event, bool posted) {
  DeliveredEvent d;
  d.client = id_;
  d.posted = posted;
  d.event = event;
  if (event) {
    d.name = event->GetName();
    if (auto params = event->GetParameters()) {
      d.hadParameters = true;
      d.parameters = *params;
    }
    d.ongoing = event->IsOngoingEvent(d.ongoingKey);
    d.end = event->IsEndEvent(d.endKey);
    d.launchApp = event->IsLaunchAppEvent();
    d.threadId = event->GetThreadId();
  }
  if (!recordFile_.empty()) AppendLine(recordFile_, JsonLine(d));
  TbTelemetryRecorder::RecordDelivery(std::move(d));
}

}  // namespace Tembrix::Analytics
