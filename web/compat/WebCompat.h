// The browser build's bridge over what its C++ library (libc++ 13, musl) lacks of what the game
// uses: <coroutine> (only the experimental one exists), floating-point to_chars/from_chars, and
// renameat2. The web toolchain includes this first in every file (cmake/Emscripten.cmake); the
// native build never sees it.
#pragma once

#if defined(__EMSCRIPTEN__) && defined(__cplusplus)

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#if _LIBCPP_VERSION < 14000
#include <experimental/coroutine>

// Clang 14 finds the coroutine machinery in std; libc++ 13 keeps it in std::experimental.
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::noop_coroutine_promise;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std

namespace ironshift_web {

// The shortest text that reads back as the same value, chosen like the standard's to_chars
// without a format: fixed or scientific, whichever is shorter (fixed on a tie).
template <class T>
std::to_chars_result ShortestToChars(char* first, char* last, T value) {
  char best[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(best, sizeof best, "%.*e", precision - 1, static_cast<double>(value));
    if (static_cast<T>(std::strtod(best, nullptr)) == value) break;
  }
  // `best` is now the shortest scientific form, d.ddde±XX; the same digits in fixed form:
  char* e = std::strchr(best, 'e');
  int exponent = std::atoi(e + 1);
  std::string digits;
  bool negative = best[0] == '-';
  for (char* p = best + negative; p < e; ++p)
    if (*p != '.') digits += *p;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string scientific = negative ? "-" : "";
  scientific += digits[0];
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  char exp[8];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += exp;
  std::string fixed = negative ? "-" : "";
  const int n = static_cast<int>(digits.size());
  if (exponent < 0) {
    fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else if (exponent + 1 >= n) {
    fixed += digits + std::string(static_cast<size_t>(exponent + 1 - n), '0');
  } else {
    fixed += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<size_t>(exponent + 1));
  }
  const std::string& out = fixed.size() <= scientific.size() ? fixed : scientific;
  if (static_cast<size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

// Reads like the standard's from_chars in its general format: no leading '+' or space, no hex;
// out of range leaves the value alone and says so.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
  std::string text(first, last);
  const char* s = text.c_str();
  const char* p = s + (*s == '-');
  bool digitFirst = (*p >= '0' && *p <= '9') || (*p == '.' && p[1] >= '0' && p[1] <= '9');
  bool word = !strncasecmp(p, "inf", 3) || !strncasecmp(p, "nan", 3);
  if (!digitFirst && !word) return {first, std::errc::invalid_argument};
  if (digitFirst && (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))) {
    value = 0;  // "0x..." reads as the 0 in front, like the standard's general format
    return {first + (p - s) + 1, std::errc()};
  }
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(s, &end);
  if (end == s) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - s);
  if (errno == ERANGE || (std::isfinite(d) && !std::isfinite(static_cast<T>(d))))
    return {stop, std::errc::result_out_of_range};
  value = static_cast<T>(d);
  return {stop, std::errc()};
}

}  // namespace ironshift_web

namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
  return ironshift_web::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return ironshift_web::ShortestToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return ironshift_web::FloatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return ironshift_web::FloatFromChars(first, last, value);
}
}  // namespace std
#endif  // libc++ before 14

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
// musl has no renameat2. The page runs one thread and one store per tab, so looking before the
// rename is as good as the kernel's check here.
inline int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  if (flags & RENAME_NOREPLACE) {
    struct stat st;
    if (fstatat(toDir, to, &st, 0) == 0) {
      errno = EEXIST;
      return -1;
    }
  }
  return renameat(fromDir, from, toDir, to);
}
#endif

#endif  // __EMSCRIPTEN__ && __cplusplus
