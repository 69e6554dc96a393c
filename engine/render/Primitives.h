// Procedural meshes for content: boxes, spheres, cylinders, capsules, planes, quads and rounded
// boxes, built around the local origin with outward normals, texture coordinates 0..1 on each
// face, and clockwise front faces (the front side sees cross(b - a, c - a)). The solid ones say
// they are closed; the round ones carry levels of detail with fewer steps around (halved each
// level), so a sphere far off costs a few dozen triangles rather than hundreds.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad, RoundedBox };

struct Primitives {
  static MeshPtr Box(Vector3 size = {1, 1, 1});
  static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Upright along y; `height` is the full height including the caps.
  static MeshPtr Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
  static MeshPtr Capsule(float radius = 0.5f, float height = 2, int segments = 24, int capRings = 6);
  // Lying in x-z, facing up; `subdivisions` squares along each side.
  static MeshPtr Plane(float width = 10, float depth = 10, int subdivisions = 10);
  // Standing in x-y, facing -z (towards a camera that looks along +z).
  static MeshPtr Quad(float width = 1, float height = 1);
  // The corners and edges rounded with `radius` (at most half the smallest side).
  static MeshPtr RoundedBox(Vector3 size = {1, 1, 1}, float radius = 0.1f, int segments = 4);

  // The default-sized mesh of a kind, one per engine context and shared by every object that asks
  // (so a city of boxes draws in a few batches). Edit a copy (MeshFilter::mesh), never this one.
  static const MeshPtr& Shared(PrimitiveType type);

  // An object with a MeshFilter holding the shared mesh and a MeshRenderer with `material`
  // (a default Standard one if none is given).
  static GameObject& CreateObject(PrimitiveType type, std::string name, MaterialPtr material = nullptr,
                                  Transform* parent = nullptr);

 private:
  // The shapes alone, without levels of detail.
  static MeshPtr BoxMesh(Vector3 size);
  static MeshPtr SphereMesh(float radius, int segments, int rings);
  static MeshPtr CylinderMesh(float radius, float height, int segments);
  static MeshPtr CapsuleMesh(float radius, float height, int segments, int capRings);
  static MeshPtr RoundedBoxMesh(Vector3 size, float radius, int segments);
};

}  // namespace engine
