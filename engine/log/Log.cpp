/*
 * Fans each log line out to stderr while echo is on, to a file descriptor while one is open, and
 * to a bounded list in memory. One process-wide sink holds all three destinations; Write feeds
 * them, and the other functions switch a destination or search, hand over and empty the list.
 */
#include "engine/log/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace engine::log {
namespace {

constexpr size_t kKeep = 4000;

struct Sink {
  int file = -1;  // close-on-exec: a process the game starts must not inherit the log
  bool echo = true;
  std::vector<LogLine> recent;
};

// Built on the first call, so static initializers elsewhere can already log.
Sink& TheSink() {
  static Sink sink;
  return sink;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
  Sink& sink = TheSink();
  if (sink.echo) std::cerr << Prefix(level) << ": " << text << '\n';
  if (sink.file >= 0) {
    std::string line = std::string(Prefix(level)) + ": " + std::string(text) + '\n';
    const char* at = line.data();
    size_t left = line.size();
    // A write may take only part of the line, so the loop resumes at the first unsent byte.
    while (left > 0) {
      ssize_t wrote = ::write(sink.file, at, left);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) break;  // a full disk loses log lines, never the game
      at += wrote;
      left -= static_cast<size_t>(wrote);
    }
  }
  // Dropping the oldest 2000 at once means the costly front erase runs once per 2000 lines, not on
  // every one.
  if (sink.recent.size() >= kKeep) sink.recent.erase(sink.recent.begin(), sink.recent.begin() + kKeep / 2);
  sink.recent.push_back({level, std::string(text)});
}

void SetFile(const std::string& path) {
  Sink& sink = TheSink();
  if (sink.file >= 0) ::close(sink.file);
  sink.file = -1;
  if (!path.empty()) {
    sink.file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    // The descriptor is negative here, so this warning skips the file and still reaches the list.
    if (sink.file < 0) Write(LogLevel::Warning, "cannot open log file " + path);
  }
}

void SetEchoToStderr(bool echo) { TheSink().echo = echo; }

std::vector<LogLine> Drain() {
  std::vector<LogLine> out;
  out.swap(TheSink().recent);
  return out;
}

const std::vector<LogLine>& Recent() { return TheSink().recent; }

void ClearRecent() { TheSink().recent.clear(); }

bool Contains(std::string_view text, LogLevel atLeast) {
  for (const LogLine& line : TheSink().recent) {
    if (line.level >= atLeast && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine::log
