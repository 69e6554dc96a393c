// Breaks its object into physical fragments: slices the object's own mesh with random planes
// CutCascades times (each pass halves every part), builds one object per part with a renderer,
// a convex collider, a rigid body and a MeshDestroy of its own, pushes them apart and removes the
// object. A press of the primary pointer button shatters every MeshDestroy present, so the live
// fragments are capped and small ones no longer break.
//   CutCascades   slicing passes (none below 1)
//   ExplodeForce  scale of the push each fragment gets from its box centre
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Plane.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Mesh.h"

class MeshDestroy : public engine::Component {
  IRON_COMPONENT(MeshDestroy, engine::Component)

 public:
  // Fragments alive at once; a shatter that would go past it does nothing.
  static constexpr int32_t kMaxFragments = 256;
  // Below this size (the largest side of the mesh's box, scaled) a fragment no longer breaks.
  static constexpr float kMinFragmentSize = 0.15f;

  // One part of the mesh while it is cut: vertices are never shared, three per triangle.
  struct PartMesh {
    std::vector<engine::Vector3> _Verticies;
    std::vector<engine::Vector3> _Normals;
    std::vector<std::vector<int32_t>> _Triangles;
    std::vector<engine::Vector2> _UVs;
    std::vector<engine::Vector3> Vertices;
    std::vector<engine::Vector3> Normals;
    std::vector<std::vector<int32_t>> Triangles;
    std::vector<engine::Vector2> UV;
    engine::Ref<engine::GameObject> FragmentObject;
    // In the shattered object's local space; grows from the zero box over the triangles added, and
    // is brought up to date when FillArrays ends the build.
    engine::Bounds Bounds;

    void AddTriangle(int submesh, const engine::Vector3& vert1, const engine::Vector3& vert2,
                     const engine::Vector3& vert3, const engine::Vector3& normal1,
                     const engine::Vector3& normal2, const engine::Vector3& normal3,
                     const engine::Vector2& uv1, const engine::Vector2& uv2, const engine::Vector2& uv3);
    void FillArrays();
    void MakeObject(MeshDestroy& original);
    bool empty() const;
    size_t triangleCount() const;

   private:
    friend class MeshDestroy;
    // Appends `count` consecutive vertices of `from` (whole triangles, in order), as that many
    // AddTriangle calls would; with `grow` false the caller encloses them in Bounds itself.
    void AppendRun(int submesh, const PartMesh& from, size_t first, size_t count, bool grow = true);
    // Appends whole triangles of `from` by their corners, three new vertices each.
    void AppendGathered(int submesh, const PartMesh& from, const std::vector<int32_t>& corners);
    std::vector<int32_t>& ListFor(int submesh);
    void Grow(engine::Vector3 lo, engine::Vector3 hi);
    // Grows Bounds over the vertices added since it last ran.
    void GrowOverVertices();
    size_t grownUpTo_ = 0;
    engine::Vector3 lo_{0}, hi_{0};  // Bounds as corners while triangles are added
    bool growing_ = false;
    size_t reserve_ = 0;  // indices to make room for in each new list
    // Every list holds the next vertices in order (lists in sub-mesh order, three new vertices
    // per triangle), so triangle t of the part is vertices 3t..3t+2: true of every part a cut
    // builds, which lets the next cut skip reading its index lists.
    bool sequential_ = false;
    int lastSubmesh_ = 0;
    bool deferBounds_ = false;  // set while a cut builds the part: the box is grown at its end
  };

 private:
  bool edgeSet = false;
  engine::Vector3 edgeVertex{0, 0, 0};
  engine::Vector2 edgeUV{0, 0};
  engine::Plane edgePlane;

 public:
  int32_t CutCascades = 1;
  float ExplodeForce = 0;

  // Fragments made by shattering that are alive now.
  static int32_t liveFragments() { return liveFragments_; }

  void Update() override;
  void OnDestroy() override;

  void DestroyMesh();
  PartMesh GenerateMesh(const PartMesh& original, const engine::Plane& plane, bool left);
  void AddEdge(int subMesh, PartMesh& partMesh, engine::Vector3 normal, engine::Vector3 vertex1,
               engine::Vector3 vertex2, engine::Vector2 uv1, engine::Vector2 uv2);

  // The first part, a copy of the mesh (steps 1 and 2 of a shatter).
  static PartMesh FromMesh(engine::Mesh& mesh);
  // The slicing passes alone: the parts a shatter would build objects from. `planes`, if given,
  // receives every slicing plane in the order used.
  std::vector<PartMesh> Cut(PartMesh first, std::vector<engine::Plane>* planes = nullptr);
  // Whether a shatter now stays under the fragment cap and above the minimum size; says why not.
  bool MayShatter(const engine::Mesh& mesh) const;

 private:
  static inline int32_t liveFragments_ = 0;
  bool fragment_ = false;  // made by a shatter: counted in liveFragments_
  // Each vertex's side of the last plane, kept for the other half of the same part only: one
  // byte a vertex, or for a sequential part one byte a triangle (bit k: corner k on the positive
  // side) and the box of the vertices on each side.
  void Classify(const PartMesh& original, const engine::Plane& plane);
  // One triangle the plane cuts: its cap edge and the one or two triangles on the kept side.
  void CutTriangle(int sub, PartMesh& partMesh, const PartMesh& original, const engine::Plane& plane, bool left,
                   const std::array<int32_t, 3>& corner, const std::array<bool, 3>& side, int in);
  std::vector<uint8_t> sides_;
  bool sidesByTriangle_ = false;
  // The cut points of each cut triangle and the planes of its cap triangle, the same for both
  // halves: worked out by the first call of a pair, read back in the same order by the second.
  struct CutPoints {
    engine::Vector3 cut1, cut2, normal1, normal2;
    engine::Vector2 uv1, uv2;
    engine::Plane edge;
  };
  std::vector<CutPoints> cuts_;
  std::vector<int32_t> gather_;  // corners of whole triangles waiting to be appended
  size_t cutsRead_ = 0;
  bool cutsRecorded_ = false;  // this call reads cuts_ rather than filling it
  void AddCapEdge(int subMesh, PartMesh& partMesh, engine::Vector3 normal, engine::Vector3 vertex1,
                  engine::Vector3 vertex2, engine::Vector2 uv1, engine::Vector2 uv2, CutPoints* cache);
  const engine::Vector3* sidesOf_ = nullptr;
  size_t sidesCount_ = 0;
  engine::Plane sidesPlane_;
};
