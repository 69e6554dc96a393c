// Opens one of the game's link addresses in the system browser: only http and https addresses
// go through, as one argument of the platform's open-address path; anything else is logged with
// the name of the screen that asked, and nothing starts.
#pragma once

#include <string_view>

bool OpenLink(std::string_view url, std::string_view who);
