/*
 * Deals kDamage to the DamageManager on an object that enters the trigger, and passes over objects
 * tagged "Player".
 */
#include "game/level/ForDamageCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/level/DamageManager.h"

IRON_CLASS(ForDamageCheck) {}

void ForDamageCheck::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag("Player")) return;
  if (DamageManager* dm = object.GetComponent<DamageManager>()) dm->ApplyDamage(kDamage);
}
