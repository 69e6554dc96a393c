#include "engine/console/ScriptRunner.h"

#include <istream>
#include <limits>
#include <ostream>
#include <string>

#include "engine/console/Console.h"

namespace engine {
namespace {

enum class Read { Line, End, TooLong };

// One line, never holding more than a line's worth of an endless input in memory.
Read ReadLine(std::istream& in, std::string& line) {
  line.clear();
  char ch;
  bool any = false;
  while (in.get(ch)) {
    any = true;
    if (ch == '\n') return Read::Line;
    if (line.size() > kMaxScriptLine) {
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      return Read::TooLong;
    }
    line += ch;
  }
  return any ? Read::Line : Read::End;
}

}  // namespace

int RunConsoleScript(Console& console, std::istream& in, std::ostream& out, std::ostream& err,
                     std::string_view scriptName, const std::function<std::string()>& fault) {
  std::string line;
  for (int number = 1;; ++number) {
    Read r = ReadLine(in, line);
    if (r == Read::End) break;
    // An overlong line goes through the console too, so its error reads like every other one.
    if (r == Read::TooLong) line.assign(kMaxScriptLine + 1, 'x');
    CommandResult result = console.Execute(line, number);
    if (fault) {
      if (std::string why = fault(); !why.empty()) {
        if (!result.json.empty()) out << result.json << '\n' << std::flush;
        err << scriptName << ":" << number << ": " << why << '\n';
        return 2;
      }
    }
    if (result.json.empty()) continue;
    out << result.json << '\n' << std::flush;
    if (result.status == CommandStatus::Ok) continue;
    err << scriptName << ":" << number << ": " << result.message << '\n';
    return result.status == CommandStatus::ExpectFailed ? 1 : 2;
  }
  if (in.bad()) {
    err << scriptName << ": read error\n";
    return 2;
  }
  return 0;
}

}  // namespace engine
