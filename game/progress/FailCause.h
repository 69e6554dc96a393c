// What lost a level, so the failure banner and panel can say it.
#pragma once

enum class FailCause {
  FormDestroyed,  // the form the player was in lost its hit points
  TimeOver,       // the level clock ran out
  Water,          // the form went into the harbour's water
  MapEdge,        // the form left the district (off a quay, or through the ground)
};
