#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine::log {
namespace {

constexpr size_t kKeep = 4000;

struct Sink {
  std::ofstream file;
  bool echo = true;
  std::vector<LogLine> recent;
};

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
  if (sink.file.is_open()) {
    sink.file << Prefix(level) << ": " << text << '\n';
    sink.file.flush();
  }
  if (sink.recent.size() >= kKeep) sink.recent.erase(sink.recent.begin(), sink.recent.begin() + kKeep / 2);
  sink.recent.push_back({level, std::string(text)});
}

void SetFile(const std::string& path) {
  Sink& sink = TheSink();
  if (sink.file.is_open()) sink.file.close();
  if (!path.empty()) {
    sink.file.open(path, std::ios::app);
    if (!sink.file.is_open()) Write(LogLevel::Warning, "cannot open log file " + path);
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
