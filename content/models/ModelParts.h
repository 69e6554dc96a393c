// The two bricks every procedural model is built from: an empty pivot to animate about, and a
// primitive part posed and scaled under it.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

namespace content::parts {

inline engine::GameObject& Pivot(const std::string& name, engine::Transform& parent, engine::Vector3 position,
                                 engine::Vector3 euler = {0, 0, 0}) {
  engine::GameObject& g = engine::GameObject::Create(name, &parent);
  g.transform().SetLocalPosition(position);
  g.transform().SetLocalEulerAngles(euler);
  return g;
}

inline engine::GameObject& Part(engine::PrimitiveType type, const std::string& name, engine::Transform& parent,
                                engine::Vector3 position, engine::Vector3 scale, const engine::MaterialPtr& material,
                                engine::Vector3 euler = {0, 0, 0}) {
  engine::GameObject& g = engine::Primitives::CreateObject(type, name, material, &parent);
  g.transform().SetLocalPosition(position);
  g.transform().SetLocalEulerAngles(euler);
  g.transform().SetLocalScale(scale);
  return g;
}

}  // namespace content::parts
