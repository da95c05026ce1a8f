#include "foundation/LogEntry.h"

#include <cstdint>

namespace Tembrix::Protection::Managed {
namespace {

// Fixed-width decimal digits, written by hand: a save formats every entry
// of a batch and this runs once per field.
void PutDigits(wchar_t*& out, unsigned value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  }
  out += width;
}

constexpr std::size_t kTimeLength = 33;  // yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm

void AppendTime(std::wstring& line, const LogTimestamp& t) {
  wchar_t buffer[kTimeLength];
  wchar_t* out = buffer;
  PutDigits(out, static_cast<unsigned>(t.year), 4);
  *out++ = L'-';
  PutDigits(out, static_cast<unsigned>(t.month), 2);
  *out++ = L'-';
  PutDigits(out, static_cast<unsigned>(t.day), 2);
  *out++ = L'T';
  PutDigits(out, static_cast<unsigned>(t.hour), 2);
  *out++ = L':';
  PutDigits(out, static_cast<unsigned>(t.minute), 2);
  *out++ = L':';
  PutDigits(out, static_cast<unsigned>(t.second), 2);
  *out++ = L'.';
  PutDigits(out, static_cast<unsigned>(t.fraction), 7);
  const int offset = t.utcOffsetMinutes;
  *out++ = offset < 0 ? L'-' : L'+';
  const unsigned magnitude = static_cast<unsigned>(offset < 0 ? -offset : offset);
  PutDigits(out, magnitude / 60, 2);
  *out++ = L':';
  PutDigits(out, magnitude % 60, 2);
  line.append(buffer, kTimeLength);
}

const std::wstring& EmptyText() {
  static const std::wstring empty;
  return empty;
}

}  // namespace

std::wstring FormatLogTime(const LogTimestamp& time) {
  std::wstring text;
  AppendTime(text, time);
  return text;
}

LogEntry::LogEntry(tbx::ManagedString message)
    : m_timestamp(tbx::platform::LocalNow()), m_message(std::move(message)) {}

LogEntry::LogEntry(const LogTimestamp& timestamp, tbx::ManagedString message)
    : m_timestamp(timestamp), m_message(std::move(message)) {}

const std::wstring& LogEntry::MessageText() const { return m_message ? *m_message : EmptyText(); }

std::wstring LogEntry::FormatLine() const {
  const std::wstring& message = MessageText();
  std::wstring line;
  line.reserve(10 + kTimeLength + 3 + message.size());
  line.append(L"[Error] | ");
  AppendTime(line, m_timestamp);
  line.append(L" | ");
  line.append(message);
  return line;
}

ActionLogEntry::ActionLogEntry(tbx::ManagedString message, LogActionCode code)
    : LogEntry(std::move(message)), m_code(code) {}

ActionLogEntry::ActionLogEntry(const LogTimestamp& timestamp, tbx::ManagedString message,
                               LogActionCode code)
    : LogEntry(timestamp, std::move(message)), m_code(code) {}

std::wstring ActionLogEntry::FormatLine() const {
  const std::wstring& message = MessageText();
  std::wstring line;
  line.reserve(11 + 11 + 3 + kTimeLength + 3 + message.size());
  line.append(L"[Action] | ");
  line.append(std::to_wstring(static_cast<std::int32_t>(m_code)));
  line.append(L" | ");
  AppendTime(line, Timestamp());
  line.append(L" | ");
  line.append(message);
  return line;
}

}  // namespace Tembrix::Protection::Managed
