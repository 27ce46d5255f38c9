"""Animation controllers (JSON state machines over the art's frames) and the river tiles' loops."""
import json

ART = "art/"


def frames(prefix, count):
    return [ART + "%s_%d.svg" % (prefix, i) for i in range(count)]


def _put(w, rel, obj, what):
    text = json.dumps(obj, indent=2) + "\n"
    w.put_text(rel, text, what)


def character():
    return {"defaultState": "Idle", "states": [
        {"name": "Idle", "fps": 5, "loop": True, "frames": frames("character/idle", 4)},
        {"name": "WalkFront", "fps": 8, "loop": True, "frames": frames("character/walk_front", 4)},
        {"name": "WalkBack", "fps": 8, "loop": True, "frames": frames("character/walk_back", 4)},
        {"name": "WalkSide", "fps": 8, "loop": True, "frames": frames("character/walk_side", 4)},
        {"name": "Jump", "fps": 10, "loop": False, "frames": frames("character/jump", 6)},
    ]}


def stair():
    opening = [ART + "objects/stair/closed.svg"] + frames("objects/stair/opening", 4) + [ART + "objects/stair/open.svg"]
    return {"defaultState": "Rest", "states": [
        # the stair shows its stage picture until a trigger arrives
        {"name": "Rest", "loop": True, "length": 1, "curves": [{"property": "scale", "keys": [[0, 1], [1, 1]]}]},
        {"name": "Open", "fps": 10, "loop": False, "frames": opening},
        {"name": "Close", "fps": 10, "loop": False, "frames": list(reversed(opening))},
    ], "anyState": [{"trigger": "Open", "to": "Open"}, {"trigger": "Close", "to": "Close"}]}


def explosion():
    return {"defaultState": "Explode", "states": [
        {"name": "Explode", "fps": 9, "loop": False, "frames": frames("effects/explosion", 6),
         "curves": [{"property": "scale", "keys": [[0, 1], [0.1, 1.25], [0.5, 1]]}]},
    ]}


def end_point():
    return {"defaultState": "Glow", "states": [
        {"name": "Glow", "fps": 6, "loop": True, "frames": frames("objects/end_point", 4)}]}


DECORATIONS = {
    1: [("butterfly", 8), ("flower", 3), ("grass", 3), ("butterfly_blue", 8)],
    2: [("reeds", 3), ("dragonfly", 10), ("ripple", 5), ("fish", 6)],
    3: [("embers", 6), ("smoke", 5), ("lava_bubble", 4), ("crystal", 4)],
}


def decorations(world):
    states = []
    for name, fps in DECORATIONS[world]:
        states.append({"name": "w%d_%s" % (world, name), "fps": fps, "loop": True,
                       "frames": frames("decorations/w%d/%s" % (world, name), 4)})
    return {"states": states}


def end_menu(win):
    # the menu pops in; the lose menu counts as ready once "Play" has run through once
    pop = [[0, 0.6], [0.25, 1.08], [0.4, 1]] if win else [[0, 0.85], [0.3, 1.04], [0.6, 1]]
    return {"defaultState": "Hidden", "states": [
        {"name": "Hidden", "loop": True, "length": 1, "curves": [{"property": "scale", "keys": [[0, 1], [1, 1]]}]},
        {"name": "Play", "loop": False, "length": 0.6 if win else 0.8, "curves": [{"property": "scale", "keys": pop}]},
    ], "anyState": [{"trigger": "Play", "to": "Play"}]}


def enter_button():
    return {"defaultState": "Idle", "states": [
        {"name": "Idle", "loop": True, "length": 1.6,
         "curves": [{"property": "scale", "keys": [[0, 1], [0.8, 1.06], [1.6, 1]]}]},
        {"name": "Click", "loop": False, "length": 0.4,
         "curves": [{"property": "scale", "keys": [[0, 1], [0.1, 0.88], [0.25, 1.12], [0.4, 1]]},
                    {"property": "alpha", "keys": [[0, 1], [0.25, 1], [0.4, 0]]}]},
    ], "anyState": [{"trigger": "Click", "to": "Click"}]}


def tutorial():
    return {"states": [
        {"name": "Arrow", "fps": 8, "loop": True, "frames": frames("ui/tutorial/arrow", 4)},
        {"name": "Tap", "fps": 3, "loop": True, "frames": frames("ui/tutorial/hand", 2)},
    ]}


def generate(w):
    _put(w, "anim/character.json", character(),
         "controller of the fox: Idle, WalkFront, WalkBack, WalkSide (faces left; mirror for right), Jump (plays once)")
    _put(w, "anim/stair.json", stair(), "stair controller: Rest, then trigger Open or Close plays once")
    _put(w, "anim/explosion.json", explosion(), "explosion controller: Explode plays once")
    _put(w, "anim/end_point.json", end_point(), "end point portal glow loop")
    for world in (1, 2, 3):
        names = ", ".join("w%d_%s" % (world, n_) for n_, _ in DECORATIONS[world])
        _put(w, "anim/decorations_w%d.json" % world, decorations(world), "decoration states of world %d: %s" % (world, names))
    _put(w, "anim/win_menu.json", end_menu(True), "win menu: trigger Play pops it in")
    _put(w, "anim/lose_menu.json", end_menu(False), "lose menu: trigger Play pops it in (0.8 s, then usable)")
    _put(w, "anim/enter_button.json", enter_button(), "menu enter button: Idle pulse, trigger Click")
    _put(w, "anim/tutorial.json", tutorial(), "tutorial pointers: Arrow bounce, Tap hand")
    for d in ("right", "left", "up", "down"):
        _put(w, "tiles/w2/river_%s.tile.json" % d, {"frames": frames("tiles/w2/river_%s" % d, 4), "fps": 4},
             "river tile flowing %s: the four flow frames looped (use this path as the tile)" % d)
