#include "foundation/LogEntry.h"

#include <cstdint>
#include <type_traits>

#include "platform/Text.h"

namespace Tembrix::Protection::Managed {
namespace {

// Fields are formatted by hand: every kept entry is formatted.
void PutDigits(char*& out, unsigned value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out += width;
}

constexpr std::size_t kTimeLength = 33;  // yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm

// The time as ASCII into `buffer` (kTimeLength characters).
void FormatTime(char* buffer, const LogTimestamp& t) {
  char* out = buffer;
  PutDigits(out, static_cast<unsigned>(t.year), 4);
  *out++ = '-';
  PutDigits(out, static_cast<unsigned>(t.month), 2);
  *out++ = '-';
  PutDigits(out, static_cast<unsigned>(t.day), 2);
  *out++ = 'T';
  PutDigits(out, static_cast<unsigned>(t.hour), 2);
  *out++ = ':';
  PutDigits(out, static_cast<unsigned>(t.minute), 2);
  *out++ = ':';
  PutDigits(out, static_cast<unsigned>(t.second), 2);
  *out++ = '.';
  PutDigits(out, static_cast<unsigned>(t.fraction), 7);
  const int offset = t.utcOffsetMinutes;
  *out++ = offset < 0 ? '-' : '+';
  const unsigned magnitude = static_cast<unsigned>(offset < 0 ? -offset : offset);
  PutDigits(out, magnitude / 60, 2);
  *out++ = ':';
  PutDigits(out, magnitude % 60, 2);
}

// The code in decimal with a leading minus when negative; returns the length.
std::size_t FormatCode(char (&buffer)[12], LogActionCode code) {
  const std::int64_t value = static_cast<std::int32_t>(code);
  std::uint64_t magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
  char digits[12];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::size_t length = 0;
  if (value < 0) buffer[length++] = '-';
  while (n > 0) buffer[length++] = digits[--n];
  return length;
}

// Both kinds of output text: wide (FormatLine) and UTF-8 (a save).
void AppendAscii(std::wstring& out, const char* text, std::size_t length) { out.append(text, text + length); }
void AppendAscii(std::string& out, const char* text, std::size_t length) { out.append(text, length); }

void AppendText(std::wstring& out, const std::wstring& text) { out.append(text); }

// UTF-8 with unpaired surrogates as U+FFFD (ASCII copied in one pass).
void AppendText(std::string& out, const std::wstring& text) { tbx::platform::AppendUtf8(out, text); }

const std::wstring& TextOf(const tbx::ManagedString& message) {
  static const std::wstring empty;
  return message ? *message : empty;
}

// Appends ASCII text to a buffer of known room.
char* Put(char* out, const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) out[i] = text[i];
  return out + length;
}

// The part of a line before its message goes out in one append.
template <typename Text>
void BuildErrorLine(Text& out, const LogTimestamp& time, const std::wstring& message) {
  char head[10 + kTimeLength + 3];
  char* end = Put(head, "[Error] | ", 10);
  FormatTime(end, time);
  end = Put(end + kTimeLength, " | ", 3);
  AppendAscii(out, head, static_cast<std::size_t>(end - head));
  AppendText(out, message);
}

template <typename Text>
void BuildActionLine(Text& out, const LogTimestamp& time, const std::wstring& message, LogActionCode code) {
  char digits[12];
  const std::size_t codeLength = FormatCode(digits, code);
  char head[11 + sizeof digits + 3 + kTimeLength + 3];
  char* end = Put(head, "[Action] | ", 11);
  end = Put(end, digits, codeLength);
  end = Put(end, " | ", 3);
  FormatTime(end, time);
  end = Put(end + kTimeLength, " | ", 3);
  AppendAscii(out, head, static_cast<std::size_t>(end - head));
  AppendText(out, message);
}

}  // namespace

std::wstring FormatLogTime(const LogTimestamp& time) {
  char buffer[kTimeLength];
  FormatTime(buffer, time);
  return std::wstring(buffer, buffer + kTimeLength);
}

void AppendErrorLineUtf8(std::string& out, const LogTimestamp& time, const tbx::ManagedString& message) {
  BuildErrorLine(out, time, TextOf(message));
}

void AppendActionLineUtf8(std::string& out, const LogTimestamp& time, const tbx::ManagedString& message,
                          LogActionCode code) {
  BuildActionLine(out, time, TextOf(message), code);
}

LogEntry::LogEntry(tbx::ManagedString message)
    : m_timestamp(tbx::platform::LocalNow()), m_message(std::move(message)) {}

LogEntry::LogEntry(const LogTimestamp& timestamp, tbx::ManagedString message)
    : m_timestamp(timestamp), m_message(std::move(message)) {}

const std::wstring& LogEntry::MessageText() const { return TextOf(m_message); }

std::wstring LogEntry::FormatLine() const {
  std::wstring line;
  line.reserve(16 + kTimeLength + MessageText().size());
  BuildErrorLine(line, m_timestamp, MessageText());
  return line;
}

void LogEntry::AppendUtf8Line(std::string& out) const { BuildErrorLine(out, m_timestamp, MessageText()); }

ActionLogEntry::ActionLogEntry(tbx::ManagedString message, LogActionCode code)
    : LogEntry(std::move(message)), m_code(code) {}

ActionLogEntry::ActionLogEntry(const LogTimestamp& timestamp, tbx::ManagedString message,
                               LogActionCode code)
    : LogEntry(timestamp, std::move(message)), m_code(code) {}

std::wstring ActionLogEntry::FormatLine() const {
  std::wstring line;
  line.reserve(32 + kTimeLength + MessageText().size());
  BuildActionLine(line, Timestamp(), MessageText(), m_code);
  return line;
}

void ActionLogEntry::AppendUtf8Line(std::string& out) const {
  BuildActionLine(out, Timestamp(), MessageText(), m_code);
}

}  // namespace Tembrix::Protection::Managed
