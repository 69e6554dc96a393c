# The modelling kit every asset script builds with: hard-surface parts (bevelled boxes,
# cylinders, spheres) each bound rigidly to one bone, an armature whose bones all point up (so
# every bone's rest rotation in the exported file is the identity, and the game can pose a bone
# by its path like any other part), actions keyed per bone, and the glTF export.
#
# Coordinates: the game's (x right, y up, z forward). The kit turns them into Blender's
# (X = -x, Y = -z, Z = y), which the glTF exporter turns into glTF's (-x, y, z); the engine mirrors
# x back on load. So every number in an asset script reads as it does in the game's code.
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Quaternion, Vector


def out_path():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if not args:
        raise SystemExit("usage: blender -b --python SCRIPT -- OUT.glb")
    return os.path.abspath(args[0])


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = 30
    return scene


def game_to_blender(p):
    x, y, z = p
    return Vector((-x, -z, y))


def game_rotation(axis, degrees):
    """A rotation about a game axis ('x', 'y' or 'z'), in degrees, the game's way round
    (a positive turn about y is clockwise seen from above), as a Blender quaternion in the
    bone's frame (X = -x, Y = y, Z = z after the up-pointing bone's own axes)."""
    # Up-pointing bones with no roll have X = Blender X, Y = Blender Z, Z = Blender -Y: that is
    # glTF's frame, the game's with x mirrored. A mirror flips the sense of a turn about y and z,
    # and of x's axis direction: the game's +x turn is a glTF turn about -x, seen mirrored.
    a = math.radians(degrees)
    if axis == "x":
        return Quaternion((1, 0, 0), a)
    if axis == "y":
        return Quaternion((0, 1, 0), -a)
    return Quaternion((0, 0, 1), -a)


def euler(x=0.0, y=0.0, z=0.0):
    """Game-style Euler angles (z, then x, then y, like the engine's Quaternion::Euler)."""
    return game_rotation("y", y) @ game_rotation("x", x) @ game_rotation("z", z)


# ---- materials

def material(name, color, metallic=0.0, roughness=0.5, emission=None, texture=None):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    m.use_backface_culling = True  # exported single-sided, as the game draws it
    nodes = m.node_tree.nodes
    bsdf = nodes.get("Principled BSDF")
    bsdf.inputs["Base Color"].default_value = (*color, 1.0)
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if emission is not None:
        bsdf.inputs["Emission"].default_value = (*emission, 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if texture is not None:
        tex = nodes.new("ShaderNodeTexImage")
        tex.image = texture
        m.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    return m


def panel_texture(name, size, base, line, seed=1):
    """Plates with dark seams, rivets and a little wear: the trim's detail."""
    img = bpy.data.images.new(name, size, size, alpha=False)
    px = [0.0] * (size * size * 4)
    rnd = seed * 2654435761 % 4294967296
    cell = size // 8
    for y in range(size):
        for x in range(size):
            cx, cy = x % cell, y % cell
            seam = cx < 2 or cy < 2
            rivet = (abs(cx - 6) < 2 and abs(cy - 6) < 2) or (abs(cx - cell + 6) < 2 and abs(cy - 6) < 2)
            rnd = (rnd * 1103515245 + 12345) % 2147483648
            grain = (rnd / 2147483648.0 - 0.5) * 0.06
            shade = (y // cell + x // cell) % 3 * 0.03
            c = line if seam else [min(1.0, v * (1.12 if rivet else 1.0) + grain + shade) for v in base]
            i = (y * size + x) * 4
            px[i:i + 4] = [c[0], c[1], c[2], 1.0]
    img.pixels = px
    img.pack()
    return img


# ---- geometry

class Body:
    """One mesh object built from parts; each part is bound to one bone and one material."""

    def __init__(self, name, materials):
        self.name = name
        self.materials = materials
        self.parts = []

    def _add(self, bm, bone, mat, position, rotation, scale):
        mesh = bpy.data.meshes.new(f"{self.name}_part{len(self.parts)}")
        m = Matrix.Translation(game_to_blender(position)) @ rotation.to_matrix().to_4x4() @ Matrix.Diagonal(
            (*scale, 1.0))
        bm.transform(m)
        bm.to_mesh(mesh)
        bm.free()
        obj = bpy.data.objects.new(mesh.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        obj.data.materials.append(self.materials[mat])
        group = obj.vertex_groups.new(name=bone)
        group.add(range(len(mesh.vertices)), 1.0, "REPLACE")
        for p in mesh.polygons:
            p.use_smooth = True
        self.parts.append(obj)
        return obj

    # euler() gives a turn in an up-pointing bone's frame (Blender X, Z, -Y), but a part's mesh is
    # placed in Blender's own frame (Z up): the turn is carried into that frame here. Without it a
    # cylinder "along x" stands up and turns about y and z swap.
    _TO_BLENDER = Quaternion((1, 0, 0), math.radians(90))

    @staticmethod
    def _rot(euler_game):
        r = Body._TO_BLENDER
        return r @ euler(*euler_game) @ r.inverted()

    def box(self, bone, mat, position, size, rotation=(0, 0, 0), bevel=0.04):
        """A box of `size` (game x, y, z) metres, its edges rounded by `bevel`."""
        bm = bmesh.new()
        bm.loops.layers.uv.verify()
        bmesh.ops.create_cube(bm, size=1.0, calc_uvs=True)
        sx, sy, sz = size
        # Blender axes: X = width, Y = depth, Z = height.
        bm.transform(Matrix.Diagonal((sx, sz, sy, 1.0)))
        if bevel > 0:
            b = min(bevel, 0.45 * min(size))
            bmesh.ops.bevel(bm, geom=list(bm.verts) + list(bm.edges), offset=b, offset_type="OFFSET",
                            segments=2, profile=0.5, affect="EDGES", clamp_overlap=True)
        return self._add(bm, bone, mat, position, self._rot(rotation), (1, 1, 1))

    def cylinder(self, bone, mat, position, radius, length, axis="y", rotation=(0, 0, 0), segments=16,
                 radius2=None):
        """A cylinder along a game axis, centred on `position`."""
        bm = bmesh.new()
        bm.loops.layers.uv.verify()
        bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=segments, radius1=radius,
                              radius2=radius if radius2 is None else radius2, depth=length, calc_uvs=True)
        # The cone stands along Blender Z (the game's y).
        turn = {"y": (0, 0, 0), "x": (0, 0, 90), "z": (90, 0, 0)}[axis]
        rot = self._rot(rotation) @ self._rot(turn)
        return self._add(bm, bone, mat, position, rot, (1, 1, 1))

    def sphere(self, bone, mat, position, radius, scale=(1, 1, 1), segments=16):
        bm = bmesh.new()
        bm.loops.layers.uv.verify()
        bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=max(6, segments // 2), radius=radius,
                                  calc_uvs=True)
        sx, sy, sz = scale
        bm.transform(Matrix.Diagonal((sx, sz, sy, 1.0)))
        return self._add(bm, bone, mat, position, Quaternion(), (1, 1, 1))

    def wheel(self, bone, tyre, hub, position, radius, width):
        """A tyre with a rim, turning about the game's x axis."""
        self.cylinder(bone, tyre, position, radius, width, axis="x", segments=20)
        self.cylinder(bone, hub, position, radius * 0.62, width + 0.02, axis="x", segments=12)

    def finish(self, rig):
        """Joins the parts into one object skinned to `rig`."""
        for o in bpy.context.scene.objects:
            o.select_set(False)
        for o in self.parts:
            o.select_set(True)
        bpy.context.view_layer.objects.active = self.parts[0]
        bpy.ops.object.join()
        obj = bpy.context.view_layer.objects.active
        obj.name = self.name
        obj.data.name = self.name
        obj.data.use_auto_smooth = True
        obj.data.auto_smooth_angle = math.radians(35)
        obj.parent = rig
        mod = obj.modifiers.new("Skin", "ARMATURE")
        mod.object = rig
        return obj


def triangle_count(obj):
    obj.data.calc_loop_triangles()
    return len(obj.data.loop_triangles)


# ---- skeleton and clips

def armature(name, bones):
    """bones: list of (name, parent or None, head position in the model's game space)."""
    data = bpy.data.armatures.new(name + "Rig")
    rig = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    for bone, parent, head in bones:
        eb = data.edit_bones.new(bone)
        h = game_to_blender(head)
        eb.head = h
        eb.tail = h + Vector((0, 0, 0.15))
        eb.roll = 0.0
        if parent:
            eb.parent = data.edit_bones[parent]
            eb.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    rig.animation_data_create()
    for pb in rig.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return rig


class Clip:
    """An action on the rig: keys of bone rotations (game Euler degrees) and offsets (game
    metres from the rest pose) at times in seconds."""

    def __init__(self, rig, name, seconds, fps=30):
        self.rig = rig
        self.fps = fps
        self.action = bpy.data.actions.new(name)
        self.action.use_fake_user = True
        self.seconds = seconds
        self.touched = set()

    def _frame(self, t):
        return 1 + t * self.fps

    def _slot(self, bone, path, index_count, frame, values):
        fc_path = f'pose.bones["{bone}"].{path}'
        for i in range(index_count):
            fc = self.action.fcurves.find(fc_path, index=i)
            if fc is None:
                fc = self.action.fcurves.new(fc_path, index=i, action_group=bone)
            fc.keyframe_points.insert(frame, values[i], options={"FAST"})

    def rot(self, bone, t, x=0.0, y=0.0, z=0.0):
        q = euler(x, y, z)
        self._slot(bone, "rotation_quaternion", 4, self._frame(t), (q.w, q.x, q.y, q.z))
        self.touched.add((bone, "r"))
        return self

    def move(self, bone, t, offset):
        # Bone-local offsets: up-pointing bones share the glTF frame, the game's with x mirrored.
        x, y, z = offset
        self._slot(bone, "location", 3, self._frame(t), (-x, y, z))
        self.touched.add((bone, "t"))
        return self

    def keys(self, bone, frames):
        """frames: list of (time, (x, y, z) Euler degrees)."""
        for t, e in frames:
            self.rot(bone, t, *e)
        return self

    def done(self):
        # Hold every animated channel at both ends so the clip has its full length.
        for fc in self.action.fcurves:
            for k in fc.keyframe_points:
                k.interpolation = "LINEAR"
        track = self.rig.animation_data.nla_tracks.new()
        track.name = self.action.name
        strip = track.strips.new(self.action.name, 1, self.action)
        strip.action_frame_start = 1
        strip.action_frame_end = self._frame(self.seconds)
        track.mute = True
        return self.action


def export(path, rig=None):
    """Writes the scene as GLB: with the rig's skin and clips, or static pieces when there is none."""
    animated = rig is not None
    if animated:
        rig.animation_data_create()
    for o in bpy.context.scene.objects:
        o.select_set(True)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    clips = dict(export_nla_strips=True, export_force_sampling=True, export_frame_range=False,
                 export_def_bones=False, export_current_frame=False, export_all_influences=False)
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        export_apply=False,
        export_yup=True,
        export_texcoords=True,
        export_normals=True,
        export_materials="EXPORT",
        export_skins=animated,
        export_animations=animated,
        export_morph=False,
        export_lights=False,
        export_cameras=False,
        **(clips if animated else {}),
    )
