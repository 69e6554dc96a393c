// Log lines for developers and scene authors: info, warning, error. Every line goes to stderr,
// to the log file beside the progress store once one is opened, and to an in-memory tail that
// tests and the console read.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {

void Write(LogLevel level, std::string_view text);

// Sends later lines to this file too (appending); an empty path closes it.
void SetFile(const std::string& path);
// Quiet mode keeps lines out of stderr (tests that provoke errors on purpose).
void SetEchoToStderr(bool echo);

// Every line since the last Drain (at most the last few thousand).
std::vector<LogLine> Drain();
// Lines kept so far, without removing them.
const std::vector<LogLine>& Recent();
void ClearRecent();
// True when a kept line of at least this level contains the text.
bool Contains(std::string_view text, LogLevel atLeast = LogLevel::Info);

template <class... Args>
std::string Cat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <class... Args>
void Info(const Args&... args) {
  Write(LogLevel::Info, Cat(args...));
}
template <class... Args>
void Warning(const Args&... args) {
  Write(LogLevel::Warning, Cat(args...));
}
template <class... Args>
void Error(const Args&... args) {
  Write(LogLevel::Error, Cat(args...));
}

}  // namespace log
}  // namespace engine
