// The entries of the day log: LogEntry is an error entry, ActionLogEntry an
// action entry with its numeric code. Internal to the component; the day
// log (managed/Logger.h) keeps them in logging order and writes each as
// the line FormatLine gives.
#pragma once

#include <string>

#include "managed/LogActionCode.h"
#include "managed/ManagedString.h"
#include "platform/Clock.h"

namespace Tembrix::Protection::Managed {

// A local date-time: the broken-down local time with the UTC offset in
// force at that instant (so the repeated hour at the end of daylight saving
// shows which of the two hours an entry belongs to).
using LogTimestamp = tbx::platform::LocalDateTime;

// The entry time as ISO 8601 round-trip text with seven fraction digits and
// the local UTC offset, e.g. 2025-03-04T09:05:07.1250000+01:00.
std::wstring FormatLogTime(const LogTimestamp& time);

// The UTF-8 line of an error or an action entry (as the entries'
// AppendUtf8Line give it, without a line end) appended to `out`. The day
// log formats each entry this way once, when it keeps it, without building
// an entry object or copying its message.
void AppendErrorLineUtf8(std::string& out, const LogTimestamp& time, const tbx::ManagedString& message);
void AppendActionLineUtf8(std::string& out, const LogTimestamp& time, const tbx::ManagedString& message,
                          LogActionCode code);

class LogEntry {
 public:
  // Stamped with the current local time.
  explicit LogEntry(tbx::ManagedString message);
  LogEntry(const LogTimestamp& timestamp, tbx::ManagedString message);
  virtual ~LogEntry() = default;

  const LogTimestamp& Timestamp() const { return m_timestamp; }
  void Timestamp(const LogTimestamp& value) { m_timestamp = value; }
  // As given; may be null (written as nothing).
  const tbx::ManagedString& Message() const { return m_message; }
  void Message(tbx::ManagedString value) { m_message = std::move(value); }

  virtual bool IsError() const { return true; }
  // "[Error] | <time> | <message>", without a line end.
  virtual std::wstring FormatLine() const;
  // The same line in UTF-8 appended to `out` (unpaired surrogates become
  // U+FFFD), without building it as wide text first.
  virtual void AppendUtf8Line(std::string& out) const;

 protected:
  // The message text for a line (empty for a null message).
  const std::wstring& MessageText() const;

 private:
  LogTimestamp m_timestamp;
  tbx::ManagedString m_message;
};

class ActionLogEntry : public LogEntry {
 public:
  ActionLogEntry(tbx::ManagedString message, LogActionCode code);
  ActionLogEntry(const LogTimestamp& timestamp, tbx::ManagedString message, LogActionCode code);

  LogActionCode Code() const { return m_code; }
  void Code(LogActionCode value) { m_code = value; }

  bool IsError() const override { return false; }
  // "[Action] | <code in decimal> | <time> | <message>", without a line end.
  std::wstring FormatLine() const override;
  void AppendUtf8Line(std::string& out) const override;

 private:
  LogActionCode m_code;
};

}  // namespace Tembrix::Protection::Managed
