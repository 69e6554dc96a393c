# What the three droid scripts share: their materials, named for the palette's droid paints
# ("Shell", "Dark", "Eye", "Thruster"), and the export. Each droid's parts hang rigidly on a few
# bones, so the game can draw every droid of a kind as batched rigid parts.
import _kit


def materials():
    return {
        "Shell": _kit.material("Shell", (0.75, 0.76, 0.8), metallic=0.5, roughness=0.4),
        "Dark": _kit.material("Dark", (0.12, 0.12, 0.14), metallic=0.6, roughness=0.5),
        "Eye": _kit.material("Eye", (1.0, 0.1, 0.05), emission=(1.0, 0.1, 0.05)),
        "Thruster": _kit.material("Thruster", (0.3, 0.7, 1.0), emission=(0.3, 0.7, 1.0)),
    }


def build(name, bones, parts, clips):
    """parts(body) adds the geometry; clips(rig) keys the clips."""
    out = _kit.out_path()
    _kit.reset()
    rig = _kit.armature("Model", bones)
    body = _kit.Body(name, materials())
    parts(body)
    mesh = body.finish(rig)
    print(name, "triangles:", _kit.triangle_count(mesh))
    clips(rig)
    _kit.export(out, rig)
