#!/usr/bin/env python3
"""Writes every SVG under content/art and the file list in content/art/README.md."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import svgkit  # noqa: E402
import anim  # noqa: E402
import backgrounds  # noqa: E402
import cards  # noqa: E402
import character  # noqa: E402
import decorations  # noqa: E402
import effects  # noqa: E402
import objects  # noqa: E402
import tiles  # noqa: E402
import ui  # noqa: E402

MODULES = [tiles, objects, character, cards, effects, backgrounds, decorations, ui, anim]


HEADER = """# Art

Every picture of the game, as SVG drawn by SDL2_image's built-in rasterizer. Rasterize each file
once at the size it is drawn (`IMG_LoadSizedSVG_RW`) and cache it.

Made by `tools/gen_art/gen_art.py` (run `python3 tools/gen_art/gen_art.py`; it rewrites this folder
and this file). Edit the generator, not the SVGs, so that the set stays one style. To look at the
files as the game draws them: `runegrove-svg-sheet OUT.png content/art/tiles` (tools/svg_sheet) and
`python3 tools/gen_art/mock_scene.py 1 /tmp/w1.svg` for a mock level screen.

Conventions:
- Tiles and level objects are 128 x 128 and fill one map cell; objects stand on the lower part of
  the cell and tall ones (stage 2 plants, closed stairs, the portal) reach above the middle.
- The character's frames are 128 x 128 with the feet at y = 112, like the objects' bases: draw it
  centred on its cell, as the objects are. The side walk faces left (toward
  smaller x); mirror it for a walk to the right.
- Frame lists are numbered from 0 and play in number order; loops wrap from the last to frame 0.
- World art is 128 px per cell: load it with 128 pixels per unit (`Resources::SetDefaultPixelsPerUnit(128)`)
  so that a tile or object is exactly one cell. Backgrounds are 1080 x 2160, the 540 x 1080 screen at 2x.
- User-interface pictures have their pixel size set for the 540 x 1080 screen where their native
  size matters (the restart button is 96 px, its hint look 112 px with the halo around it).
- White pictures (`ui/level/bar_*.svg`, `ui/menu/dot.svg`) are meant to be tinted in code.
- Animation controllers (`anim/*.json`) and the river loops (`tiles/w2/river_*.tile.json`) name the
  frames by path under `content/`; the states and triggers are listed below.
- Colours: hex only with `fill-opacity`; gradients are `userSpaceOnUse` and defined before use
  (the rasterizer draws `objectBoundingBox` gradients as one flat colour).

| File | Size | What |
|---|---|---|
"""


def write_readme(root, files):
    with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as f:
        f.write(HEADER)
        for rel, size, what in files:
            f.write("| `%s` | %s | %s |\n" % (rel, size or "-", what))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
    root = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else root)
    w = svgkit.Writer(root)
    for m in MODULES:
        m.generate(w)
    write_readme(root, w.files)
    print("gen_art: %d files under %s" % (len(w.files), root))
    return w


if __name__ == "__main__":
    main()
