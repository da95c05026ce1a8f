// Day log: keeping one entry, against spdlog formatting a line of the same
// length into a memory sink (target: the entry without its folder check,
// one system call the day log must make, within 2x), and SaveLog of 100k
// entries, against one fwrite of the same bytes into the same folder, the
// physical limit of a save (target: within 1.5x).
//
// Everything lives in a temporary sandbox (known folders, registry); the
// real clock and time zone are used, since reading them is part of what a
// kept entry costs a host.
//
// The save and its reference are one timed operation per repetition (a
// sample each, 31 of them, interleaved with the other side's), after the
// same untimed preparation on both sides: the day file and the raw file
// deleted, 100k entries kept, the reference's bytes read through. Each side
// then also does the other's write untimed (SaveLog empties the list, the
// fwrite leaves the raw file), so the machine is in the same state when the
// next sample starts, whichever side it belongs to.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/common/BenchSupport.h"
#include "foundation/LoggerInternals.h"
#include "managed/Logger.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#if TBX_BENCH_HAVE_SPDLOG
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#endif

namespace {

using Tembrix::Protection::Managed::LogActionCode;
using Tembrix::Protection::Managed::Logger;

constexpr int kBatch = 100000;
const std::wstring kMessage = L"Silent sign-in failed: AADB2C90077 the user has no existing session";

tbx::bench::Sandbox& TheSandbox() {
  static tbx::bench::Sandbox sandbox("day-log");
  return sandbox;
}

std::wstring TodaysFile() { return Logger::GenerateLogFilePath().value_or(L""); }

void FillBatch() {
  for (int i = 0; i < kBatch; ++i) {
    if (i % 4 == 3)
      Logger::LogAction(kMessage, static_cast<LogActionCode>(i));
    else
      Logger::LogError(kMessage);
  }
}

// ---------------------------------------------------------------------------
// Keeping an entry

// Every kBatch entries the batch is saved and its file deleted (untimed),
// as a host saves now and then: the batch buffer keeps its capacity, so the
// entries are measured in the steady state a host sees, not while the
// allocator grows and hands back a buffer of many megabytes.
void BM_KeepEntry(benchmark::State& state) {
  TheSandbox();
  tbx::daylog::ResetLoggerForTesting();
  const std::wstring file = TodaysFile();  // the first use reads the level and scans the folder
  // Made once, as spdlog's side is handed its message: the host's text as
  // the managed call takes it.
  const tbx::ManagedString message = kMessage;
  std::int64_t kept = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Logger::LogError(message));
    if (++kept % kBatch == 0) {
      state.PauseTiming();
      Logger::SaveLog();
      tbx::platform::DeleteFileAt(file);
      state.ResumeTiming();
    }
  }
  tbx::daylog::ResetLoggerForTesting();
  tbx::platform::DeleteFileAt(file);
}
BENCHMARK(BM_KeepEntry)->Unit(benchmark::kNanosecond);

// The folder check alone, as every kept entry makes it (no target: what
// the platform's call costs on this machine).
void BM_LogsFolderCheck(benchmark::State& state) {
  TheSandbox();
  tbx::daylog::ResetLoggerForTesting();
  const tbx::platform::FolderProbe logs(tbx::platform::ParentPath(TodaysFile()));
  for (auto _ : state) benchmark::DoNotOptimize(logs.Exists());
  tbx::daylog::ResetLoggerForTesting();
}
BENCHMARK(BM_LogsFolderCheck)->Unit(benchmark::kNanosecond);

#if TBX_BENCH_HAVE_SPDLOG
// Appends each formatted line to one string, under a mutex as the day log
// holds one.
class MemorySink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::string lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    lines.append(formatted.data(), formatted.size());
  }
  void flush_() override {}
};

// "[error] | 2025-03-04T09:05:07.1250000+01:00 | message" CR LF: the day
// log's error line, letter for letter as long (microseconds and a zero
// make the seven digits of the fraction).
std::shared_ptr<spdlog::logger> MakeSpdlogLogger(std::shared_ptr<MemorySink> sink) {
  auto logger = std::make_shared<spdlog::logger>("bench", sink);
  logger->set_formatter(std::make_unique<spdlog::pattern_formatter>(
      "[%l] | %Y-%m-%dT%H:%M:%S.%f0%z | %v", spdlog::pattern_time_type::local, "\r\n"));
  return logger;
}

const std::string& MessageUtf8() {
  static const std::string message = tbx::platform::ToUtf8(kMessage);
  return message;
}

// Emptied every kBatch lines, keeping its capacity, like the day log's
// batch buffer at a save.
void BM_SpdlogLine(benchmark::State& state) {
  auto sink = std::make_shared<MemorySink>();
  auto logger = MakeSpdlogLogger(sink);
  const std::string& message = MessageUtf8();
  std::int64_t kept = 0;
  for (auto _ : state) {
    logger->error(message);
    if (++kept % kBatch == 0) {
      state.PauseTiming();
      sink->lines.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SpdlogLine)->Unit(benchmark::kNanosecond);
#endif

// ---------------------------------------------------------------------------
// Saving 100k entries

const std::wstring& RawFile() {
  static const std::wstring raw = TodaysFile() + L".raw";
  return raw;
}

// The very bytes SaveLog writes for one batch.
const std::string& BatchBytes() {
  static const std::string bytes = [] {
    TheSandbox();
    tbx::daylog::ResetLoggerForTesting();
    const std::wstring file = TodaysFile();
    tbx::platform::DeleteFileAt(file);
    FillBatch();
    Logger::SaveLog();
    std::string read = tbx::platform::ReadWholeFile(file).value_or("");
    tbx::platform::DeleteFileAt(file);
    return read;
  }();
  return bytes;
}

bool WriteRaw() {
  const std::string& bytes = BatchBytes();
  std::FILE* f = std::fopen(tbx::platform::NativePathBytes(RawFile()).c_str(), "ab");
  const bool ok = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f != nullptr && std::fclose(f) != 0) return false;
  return ok;
}

// The preparation both sides get before their timed write.
void PrepareSave() {
  const std::string& bytes = BatchBytes();
  tbx::platform::DeleteFileAt(TodaysFile());
  tbx::platform::DeleteFileAt(RawFile());
  FillBatch();
  unsigned sum = 0;
  for (const char c : bytes) sum += static_cast<unsigned char>(c);
  benchmark::DoNotOptimize(sum);
}

// The timing loop runs once (Iterations(1)): what stands before and after
// it is untimed.
void BM_SaveLog100k(benchmark::State& state) {
  PrepareSave();
  for (auto _ : state) {
    if (!Logger::SaveLog()) state.SkipWithError("SaveLog failed");
  }
  if (!WriteRaw()) state.SkipWithError("fwrite failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(BatchBytes().size()));
}
BENCHMARK(BM_SaveLog100k)->Iterations(1)->Repetitions(31)->Unit(benchmark::kMillisecond);

void BM_Fwrite100k(benchmark::State& state) {
  PrepareSave();
  for (auto _ : state) {
    if (!WriteRaw()) state.SkipWithError("fwrite failed");
  }
  if (!Logger::SaveLog()) state.SkipWithError("SaveLog failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(BatchBytes().size()));
}
BENCHMARK(BM_Fwrite100k)->Iterations(1)->Repetitions(31)->Unit(benchmark::kMillisecond);

// The length of one error line as the day log writes it.
std::size_t DayLogLineLength() {
  tbx::daylog::ResetLoggerForTesting();
  const std::wstring file = TodaysFile();
  tbx::platform::DeleteFileAt(file);
  Logger::LogError(kMessage);
  Logger::SaveLog();
  const std::size_t length = tbx::platform::ReadWholeFile(file).value_or("").size();
  tbx::platform::DeleteFileAt(file);
  tbx::daylog::ResetLoggerForTesting();
  return length;
}

void Summary(const tbx::bench::MedianReporter& medians) {
  TheSandbox();
#if TBX_BENCH_HAVE_SPDLOG
  auto sink = std::make_shared<MemorySink>();
  MakeSpdlogLogger(sink)->error(MessageUtf8());
  std::printf("line length: day log %zu bytes, spdlog %zu bytes\n", DayLogLineLength(), sink->lines.size());
  tbx::bench::PrintRatio(medians, "kept entry / spdlog line", "BM_KeepEntry", "BM_SpdlogLine", 2.0);
#else
  std::printf("line length: day log %zu bytes\n", DayLogLineLength());
  std::printf("kept entry / spdlog line: not measured (built without libspdlog-dev)\n");
#endif
  const auto check = medians.MedianNs("BM_LogsFolderCheck");
  if (check) std::printf("of a kept entry, the folder check alone: %.1f ns\n", *check);
#if TBX_BENCH_HAVE_SPDLOG
  // The folder check is one system call and must stay; the rest of a kept
  // entry is what compares with spdlog's line.
  const auto kept = medians.MedianNs("BM_KeepEntry");
  const auto line = medians.MedianNs("BM_SpdlogLine");
  if (check && kept && line && *line > 0) {
    const double ratio = (*kept - *check) / *line;
    std::printf("kept entry without the folder check / spdlog line: %.1f ns / %.1f ns = %.2fx (target <= 2.00x) %s\n",
                *kept - *check, *line, ratio, ratio <= 2.0 ? "ok" : "OVER");
  } else {
    std::printf("kept entry without the folder check / spdlog line: not measured\n");
  }
#endif
  tbx::bench::PrintRatio(medians, "SaveLog 100k / one fwrite", "BM_SaveLog100k", "BM_Fwrite100k", 1.5);
}

}  // namespace

int main(int argc, char** argv) { return tbx::bench::RunBenchmarks(argc, argv, Summary); }
