/*
 * Walks the scene objects once, gathers the matches and reports a single hit as the object itself,
 * several as their paths.
 */
#include "engine/console/ObjectLookup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

ObjectLookup LookUpObject(std::string_view pathOrName) {
  ObjectLookup result;
  std::vector<GameObject*> matches;
  const bool isPath = pathOrName.find('/') != std::string_view::npos;
  ForEachObject(
      [&](GameObject& g) {
        if (!g.destroyPending() && (isPath ? g.Path() == pathOrName : g.name() == pathOrName))
          matches.push_back(&g);
        return true;
      },
      true);
  // With no match both fields stay empty, which is how a caller tells a missing object from an
  // ambiguous name.
  if (matches.size() == 1)
    result.object = matches.front();
  else if (matches.size() > 1)
    for (GameObject* g : matches) result.candidates.push_back(g->Path());
  return result;
}

}  // namespace engine
