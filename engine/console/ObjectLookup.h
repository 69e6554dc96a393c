// Finds an object the way a tester names it: its hierarchy path from the scene root
// ("Canvas/Dialogs/success") or a bare name that only one object has. Inactive objects count;
// objects already marked for destruction do not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

struct ObjectLookup {
  GameObject* object = nullptr;         // set when exactly one object matched
  std::vector<std::string> candidates;  // the paths of every match when there were several
};

ObjectLookup LookUpObject(std::string_view pathOrName);

}  // namespace engine
