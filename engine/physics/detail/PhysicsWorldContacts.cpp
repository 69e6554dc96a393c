/*
 * Turns the contact manifolds Bullet leaves after a step into enter, stay and exit calls on
 * components. GatherContacts merges the points into one touch per pair of colliders, Dispatch
 * compares those pairs with the ones kept in pairs_ from the previous step, and Deliver calls the
 * hooks on both sides. Gathering has to come first, because the pairs in Dispatch refer to
 * touches_ by index. Handlers may destroy objects, so pairs are checked with PairAlive again
 * before each receiver.
 */
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {

namespace {

// Closer than this counts as touching: Bullet keeps manifold points a little beyond contact.
constexpr float kContactOffset = 0.01f;

// A destroyed parent takes its children along at the end of the frame: treat them as gone now.
bool Leaving(const GameObject& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (t->gameObject().destroyPending()) return true;
  return false;
}

}  // namespace

// Contacts: found after Bullet's step, compared with the last step's, delivered to both sides.

void PhysicsWorld::GatherContacts() {
  touches_.clear();
  touchIndex_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Overlapping points have a negative distance and pass: -0.03 counts as touching, 0.02 does
      // not.
      if (pt.getDistance() > kContactOffset) continue;
      // The index picks the part when a body is made of several, so the contact is credited to a
      // collider and not just to the body.
      ColliderProxy* c0 = ColliderOf(m->getBody0(), pt.m_index0);
      ColliderProxy* c1 = ColliderOf(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet may list the two bodies in either order, so the lower id goes first. Ids 7 and 3
      // give a = 3 and b = 7 whichever way they arrive, and the key holds 3 in its upper half and
      // 7 in its lower.
      const bool swap = c0->id > c1->id;
      ColliderProxy* a = swap ? c1 : c0;
      ColliderProxy* b = swap ? c0 : c1;
      const uint64_t key = (static_cast<uint64_t>(a->id) << 32) | b->id;
      // The value offered is the index the new touch will have if the key is new; for a known key
      // the stored index is kept, so several manifolds can feed one touch.
      auto [it, added] = touchIndex_.try_emplace(key, touches_.size());
      if (added) {
        Touch& t = touches_.emplace_back();
        t.key = key;
        t.a = a->collider;
        t.b = b->collider;
        t.idA = a->id;
        t.idB = b->id;
        t.trigger = a->desc.trigger || b->desc.trigger;
        // The velocity comes from preVelocity and not from the body itself, as the solver has
        // already changed the latter by now. A collider without a body counts as standing still.
        t.velocityA = a->body ? a->body->preVelocity : Vector3(0);
        t.velocityB = b->body ? b->body->preVelocity : Vector3(0);
      }
      Touch& t = touches_[it->second];
      if (t.trigger) continue;  // triggers need no points
      // Bullet's normal sits on body 1 and points at body 0.
      Vector3 towards0 = FromBt(pt.m_normalWorldOnB);
      // After this the normal points at collider a, whatever order Bullet used, and the summed
      // impulse is therefore the one acting on a.
      Vector3 normal = swap ? -towards0 : towards0;
      ContactPoint cp;
      cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      cp.normal = normal;
      cp.separation = pt.getDistance();
      cp.thisCollider = t.a;
      cp.otherCollider = t.b;
      t.points.push_back(cp);
      t.impulse += normal * pt.getAppliedImpulse();
    }
  }
}

// Both colliders must still exist, be active in the hierarchy and not be about to be destroyed.
// The id has to match too, so a collider that has since received a different proxy is not taken
// for the one that touched. A pair that fails gets no further events, not even an exit.
bool PhysicsWorld::PairAlive(const PairState& pair) const {
  auto alive = [](const Ref<Collider>& r, uint32_t id) {
    Collider* c = r.Get();
    if (!c || c->destroyPending() || !c->proxy_ || c->proxy_->id != id) return false;
    const GameObject& g = c->gameObject();
    return g.activeInHierarchy() && !Leaving(g);
  };
  return alive(pair.a, pair.idA) && alive(pair.b, pair.idB);
}

bool PhysicsWorld::Silent(const Component& c) const {
  const ClassInfo* k = &c.GetClass();
  // Compares the exact class, so listing a base class does not silence the classes derived from
  // it.
  return std::find(silentClasses_.begin(), silentClasses_.end(), k) != silentClasses_.end();
}

void PhysicsWorld::Dispatch() {
  std::vector<PairState> now;
  now.reserve(touches_.size());
  for (size_t i = 0; i < touches_.size(); ++i) {
    const Touch& t = touches_[i];
    // The index i is stored with the pair because the sort below breaks the link between position
    // in now and position in touches_.
    now.push_back({t.key, t.a, t.b, t.idA, t.idB, t.trigger, i});
  }
  // The merge walk only works if both lists are in key order; pairs_ already is, being the sorted
  // list of the previous step.
  std::sort(now.begin(), now.end(), [](const PairState& x, const PairState& y) { return x.key < y.key; });
  std::vector<PairState> before;
  before.swap(pairs_);

  // Walk both sorted lists: gone pairs exit, new ones enter, kept ones stay.
  std::vector<const PairState*> exits, enters, stays;
  size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    // With keys 1, 2 before and 2, 3 now, 1 exits, 2 stays and 3 enters.
    if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
      exits.push_back(&before[i++]);
    } else if (i == before.size() || now[j].key < before[i].key) {
      enters.push_back(&now[j++]);
    } else {
      // A pair that switched between trigger and solid ends as its old kind and begins as its new
      // one, so each hook family sees matching calls.
      if (before[i].trigger != now[j].trigger) {
        exits.push_back(&before[i]);
        enters.push_back(&now[j]);
      } else if (!now[j].trigger) {
        // Triggers have no stay event, so a lasting trigger pair is not queued at all.
        stays.push_back(&now[j]);
      }
      ++i;
      ++j;
    }
  }
  // Exits have no touch any more and pass null, which leaves contacts, velocity and impulse at
  // their defaults.
  for (const PairState* p : exits) Deliver(*p, nullptr, Event::Exit);
  for (const PairState* p : enters) Deliver(*p, &touches_[p->touch], Event::Enter);
  for (const PairState* p : stays) Deliver(*p, &touches_[p->touch], Event::Stay);
  // Moved only after the deliveries, because enters and stays hold pointers to elements of now.
  pairs_ = std::move(now);
}

void PhysicsWorld::Deliver(const PairState& pair, const Touch* touch, Event event) {
  Engine& engine = Engine::Current();
  static constexpr const char* kTriggerHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  static constexpr const char* kCollisionHooks[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
  // The event's number is used as the index, so the enum must keep the order enter, stay, exit.
  const char* hook = (pair.trigger ? kTriggerHooks : kCollisionHooks)[static_cast<int>(event)];
  std::vector<Ref<Component>>& receivers = scratch_;  // handlers never deliver contacts themselves
  for (int side = 0; side < 2; ++side) {
    if (!PairAlive(pair)) return;
    const Ref<Collider>& selfRef = side == 0 ? pair.a : pair.b;
    const Ref<Collider>& otherRef = side == 0 ? pair.b : pair.a;
    Collider* self = selfRef.Get();
    // The collider's own object hears it, and the body's object too when the collider sits below it.
    Ref<GameObject> objects[2] = {Ref<GameObject>(&self->gameObject()), {}};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
      objects[1] = Ref<GameObject>(&rb->gameObject());
    Collision collision;
    bool built = false;
    for (const Ref<GameObject>& object : objects) {
      GameObject* g = object.Get();
      if (!g) continue;
      receivers.clear();
      // The components are copied to weak references first, since a handler may add or remove
      // components while the calls go on.
      for (const auto& c : g->components())
        if (!Silent(*c)) receivers.emplace_back(c.get());
      for (const Ref<Component>& r : receivers) {
        if (!PairAlive(pair)) return;
        Component* c = r.Get();
        if (!c || c->destroyPending() || !c->isActiveAndEnabled()) continue;
        Collider* other = otherRef.Get();
        if (pair.trigger) {
          engine.Guarded(*c, hook, [&] {
            if (event == Event::Enter)
              c->OnTriggerEnter(*other);
            else
              c->OnTriggerExit(*other);
          });
          continue;
        }
        // Filled when the first receiver of this side is reached and then shared by the later
        // ones, so objects without listeners cost no copy of the points.
        if (!built) {
          built = true;
          collision.collider = other;
          collision.gameObject = &other->gameObject();
          collision.rigidbody = other->attachedRigidbody();
          if (touch) {
            collision.contacts = touch->points;
            Vector3 selfVelocity = side == 0 ? touch->velocityA : touch->velocityB;
            Vector3 otherVelocity = side == 0 ? touch->velocityB : touch->velocityA;
            // Velocity of the other as seen from self: self at 2 and other at -1 along an axis
            // gives -3.
            collision.relativeVelocity = otherVelocity - selfVelocity;
            collision.impulse = side == 0 ? touch->impulse : -touch->impulse;
            // Touches are stored from a's point of view, so for b the normals, the collider pair
            // and the impulse are turned round.
            if (side == 1)
              for (ContactPoint& cp : collision.contacts) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
              }
          }
        }
        engine.Guarded(*c, hook, [&] {
          if (event == Event::Enter)
            c->OnCollisionEnter(collision);
          else if (event == Event::Stay)
            c->OnCollisionStay(collision);
          else
            c->OnCollisionExit(collision);
        });
      }
    }
  }
}

}  // namespace engine::detail
