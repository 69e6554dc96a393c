/*
 * The captain turns each member's index into a formation place and moves that member's marker
 * there at intervals. Each follower steers its own navigation agent towards its marker, so the
 * marker is the only link between the two. Followers without an authored marker create one and
 * destroy it with themselves.
 */
#include "packages/squad/SquadCaptain.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/time/Time.h"

namespace packages::squad {

IRON_CLASS(SquadCaptain) {
  c.Op("PlaceSlots", &SquadCaptain::PlaceSlots);
  c.Field("spacing", &SquadCaptain::spacing);
  c.Field("updateInterval", &SquadCaptain::updateInterval);
}
IRON_CLASS(SquadFollower) {
  c.Field("marker", &SquadFollower::marker);
  c.Field("follow", &SquadFollower::follow);
}

void SquadCaptain::SetSquadMembers(std::vector<engine::Ref<SquadFollower>> members) {
  members_ = std::move(members);
  // Makes the next Update place the slots at once instead of waiting out the interval.
  nextUpdate_ = 0;
}

engine::Vector3 SquadCaptain::SlotPosition(size_t index) const {
  // Two files: even members on the left, odd on the right, one rank further back every pair.
  const float rank = static_cast<float>(index / 2 + 1);
  // With spacing 2.5, member 3 has rank 2 and side 0.5: 5 m behind the captain and 1.25 m to the
  // right.
  const float side = index % 2 == 0 ? -0.5f : 0.5f;
  const engine::Transform& t = transform();
  engine::Vector3 back = t.forward();
  // Flattened before normalizing, so a captain on a slope doesn't shorten the ranks or tilt them.
  back.y = 0;
  back = engine::math::Normalized(back);
  const engine::Vector3 right{back.z, 0, -back.x};
  return t.position() - back * (rank * spacing) + right * (side * spacing);
}

void SquadCaptain::PlaceSlots() {
  engine::NavigationSystem* nav = engine::Engine::Current().FindSystem<engine::NavigationSystem>();
  for (size_t i = 0; i < members_.size(); ++i) {
    SquadFollower* member = members_[i].Get();
    // An empty entry still uses up its index, so the others keep their places.
    if (!member) continue;
    engine::Transform* slot = member->marker.Get();
    if (!slot) continue;
    engine::Vector3 at = SlotPosition(i);
    engine::Vector3 onMesh;
    // A slot inside a wall moves to the nearest walkable point; off the mesh it stays as it is.
    if (nav && nav->hasNavMesh() && nav->SamplePosition(at, spacing * 2, onMesh)) at = onMesh;
    slot->SetPosition(at);
  }
}

void SquadCaptain::Update() {
  const float now = engine::Time::time();
  if (now < nextUpdate_) return;
  nextUpdate_ = now + updateInterval;
  PlaceSlots();
}

void SquadFollower::Awake() {
  if (marker) return;
  engine::GameObject& made = engine::GameObject::Create(gameObject().name() + "Slot");
  made.transform().SetPosition(transform().position());
  marker = &made.transform();
  // Only a marker made here is destroyed in OnDestroy; an authored one is left alone.
  ownSlot_ = true;
}

void SquadFollower::Update() {
  if (!follow) return;
  engine::Transform* s = marker.Get();
  engine::NavMeshAgent* agent = GetComponent<engine::NavMeshAgent>();
  if (!s || !agent) return;
  // A new destination is set only once the slot is over half a metre from the old one, so small
  // shifts don't ask for a new path every frame.
  if (engine::math::Distance(agent->destination(), s->position()) > 0.5f) agent->SetDestination(s->position());
  agent->isStopped = false;
}

void SquadFollower::OnDestroy() {
  if (ownSlot_ && marker) engine::Destroy(marker->gameObject());
}

}  // namespace packages::squad
