// Runs a console script, one command per line (# comments): each command's JSON line goes to
// `out`; the line that stops the run is also named on `err` ("name:7: ..."). Returns the exit
// code: 0 all good, 1 at the first failing expect, 2 at the first script error. `fault`, when
// given, is asked after every command: a reason it gives (a trace that can no longer be written)
// stops the run there with exit code 2 and the reason on `err`.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class Console;

int RunConsoleScript(Console& console, std::istream& in, std::ostream& out, std::ostream& err,
                     std::string_view scriptName, const std::function<std::string()>& fault = {});

}  // namespace engine
