// Runs a console script, one command per line (# comments): each command's JSON line goes to
// `out`; the line that stops the run is also named on `err` ("name:7: ..."). Returns the exit
// code: 0 all good, 1 at the first failing expect, 2 at the first script error.
#pragma once

#include <iosfwd>
#include <string_view>

namespace engine {

class Console;

int RunConsoleScript(Console& console, std::istream& in, std::ostream& out, std::ostream& err,
                     std::string_view scriptName);

}  // namespace engine
