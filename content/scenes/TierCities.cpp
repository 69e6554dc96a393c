// "The City 1" and "The City 3": the city the challenge lists load by name. Both are the gameplay
// city, played with the list's level number as it stands; the level tables take a number outside
// 1..10 as the nearest mission, with a warning, so a restart replays the same mission.
#include "content/scenes/Scenes.h"

namespace content {

void BuildTheCity1() { BuildGameplay(); }
void BuildTheCity3() { BuildGameplay(); }

}  // namespace content
