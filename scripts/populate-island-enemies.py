#!/usr/bin/env python3
"""Writes the "Island Enemies" block at the end of MainMap's root list.

The enemies are written out whole (not as placed prefabs) because a placed
prefab only takes root overrides, and every enemy needs its own unique id and
its spawner. The enemy objects are copied from content/prefabs/enemies/, so
run this again after changing a prefab:

    python3 scripts/populate-island-enemies.py

The block replaces the one written before (the root named "Island Enemies").
Spawn points keep clear of the player's spawn and the training target, the
piers and docks, the walking and sailing routes of the MainMap input scripts,
the quest givers' islands' respawn points and the trees.

The block also holds the player-like enemy: one on the pirate village's open
east ground, with its own spawner and its patrol group (the group's leash
brings it back to its post when a chase drags it 50 m away); its `player` is
the scene's player. No MainMap input script goes to that island.
"""

import copy
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
SCENE = CONTENT / "scenes" / "MainMap.json"
BLOCK_NAME = "Island Enemies"
ENEMY_LAYER = 9
GROUND_LAYER = 13
PER_AREA = 13

# Each island: its ground's centre, the rectangle the spawn points fill
# (world x and z), what to keep clear of (point, radius), its quest areas
# (stat-table id, prefab) and its boss (prefab, tree, spawn point).
ISLANDS = [
    {
        "name": "Pirate Starter",
        "centre": [0, 0, 0],
        "x": (-17.0, -4.0),
        "z": (-16.0, 17.0),
        "clear": [((-8, -6), 2.5), ((-12, 9), 2.5), ((0, -22), 7.0), ((0, 0), 3.0)],
        "areas": [("pirate_starter_1", "enemy_pirate_0001"), ("pirate_starter_2", "enemy_pirate_0002")],
        "boss": None,
    },
    {
        "name": "Jungle",
        "centre": [60, 0, 0],
        "x": (68.0, 78.0),
        "z": (-17.0, 17.0),
        "clear": [((66, -8), 2.5), ((70, 10), 2.5), ((60, -21.5), 7.0), ((76, -14), 4.0)],
        "areas": [("jungle_1", "enemy_jungle_0001"), ("jungle_2", "enemy_jungle_0002"),
                  ("jungle_3", "enemy_jungle_0003")],
        "boss": ("BossKingGorilla", "ai/BossKingGorilla", (76, -14)),
    },
    {
        "name": "Pirate Village",
        "centre": [-60, 0, 0],
        "x": (-78.0, -68.0),
        "z": (-17.0, 17.0),
        "clear": [((-70, -4), 2.5), ((-66, 8), 3.5), ((-60, 21.5), 7.0), ((-76, 14), 4.0)],
        "areas": [("pirate_village_1", "enemy_jungle_0002"), ("pirate_village_2", "enemy_jungle_0002"),
                  ("pirate_village_3", "enemy_jungle_0003")],
        "boss": ("BossQuarro", "ai/BossQuarro", (-76, 14)),
    },
]

# The player-like enemy: prefab, unique id and post (world x, z). Its post
# keeps 13 m from the village's landing spot (-52, 0) and 20 m from the
# village enemies, so a fight with it draws no one else in.
RIVAL = ("PlayerEnemy", "player_enemy_0001", (-48.0, -14.0))

STAT_ARRAYS = {
    "pirate_starter_1": "enemies_pirate_0001",
    "pirate_starter_2": "enemies_pirate_0002",
    "jungle_1": "enemies_jungle_0001",
    "jungle_2": "enemies_jungle_0002",
    "jungle_3": "enemies_jungle_0003",
    "pirate_village_1": "enemies_pirate_village_0001",
    "pirate_village_2": "enemies_pirate_village_0002",
    "pirate_village_3": "enemies_pirate_village_0003",
}


def load_prefab(name):
    return json.loads((CONTENT / "prefabs" / "enemies" / f"{name}.json").read_text())


def spawn_points(island, count):
    """Grid points of the island's rectangle, clear of everything listed, in
    rows from one end; at least `count` of them or the script stops."""
    (x0, x1), (z0, z1) = island["x"], island["z"]
    step = 2.5
    cols = int((x1 - x0) / step) + 1
    rows = int((z1 - z0) / step) + 1
    points = []
    for r in range(rows):
        for c in range(cols):
            x, z = x0 + c * step, z0 + r * step
            if all(math.hypot(x - px, z - pz) >= radius for (px, pz), radius in island["clear"]):
                points.append((round(x, 2), round(z, 2)))
    if len(points) < count:
        sys.exit(f"{island['name']}: only {len(points)} spawn points for {count} enemies")
    # Spread the picks over the whole rectangle rather than filling it from one end.
    stride = len(points) / count
    return [points[int(i * stride)] for i in range(count)]


def renamed(obj, prefix):
    """A deep copy of a prefab object whose file-local ids (and the references
    to them) carry `prefix`, so many copies live in one scene file."""
    ids = set()

    def collect(o):
        if isinstance(o, dict):
            if isinstance(o.get("id"), str):
                ids.add(o["id"])
            for v in o.values():
                collect(v)
        elif isinstance(o, list):
            for v in o:
                collect(v)

    collect(obj)

    def rewrite(o):
        if isinstance(o, dict):
            out = {}
            for k, v in o.items():
                if k in ("id", "ref") and isinstance(v, str) and v in ids:
                    out[k] = prefix + v
                else:
                    out[k] = rewrite(v)
            return out
        if isinstance(o, list):
            return [rewrite(v) for v in o]
        return o

    return rewrite(copy.deepcopy(obj))


def enemy_component(obj):
    for component in obj["components"]:
        if "Entity_Unique_ID" in component.get("fields", {}):
            return component
    sys.exit(f"{obj.get('name')}: no enemy component")


def enemy_group(prefab, uid, name, position, spawner_id):
    """One patrol group: the group root (PatrolPointRandom) holds a holder with
    the enemy first and the spawn and patrol points beside it."""
    body = renamed(prefab, uid + "_")
    body["id"] = uid
    body["name"] = name
    body["layer"] = ENEMY_LAYER
    body["position"] = [0, 0.05, 0]
    fields = enemy_component(body)["fields"]
    fields["Entity_Unique_ID"] = uid
    fields["enemySpawner"] = {"ref": spawner_id}
    holder = {
        "id": uid + "_holder",
        "name": name + " Holder",
        "children": [
            body,
            {"id": uid + "_spawn", "name": "Spawn Point"},
            {"id": uid + "_patrol1", "name": "Patrol Point 1"},
            {"id": uid + "_patrol2", "name": "Patrol Point 2"},
        ],
    }
    return {
        "id": uid + "_group",
        "name": name + " Group",
        "position": [position[0], 0, position[1]],
        "components": [{"type": "PatrolPointRandom", "fields": {
            "spawn_point": {"ref": uid + "_spawn"}, "patrol_1": {"ref": uid + "_patrol1"},
            "patrol_2": {"ref": uid + "_patrol2"}, "min_range": 0.5, "max_range": 2}}],
        "children": [holder],
    }


def island_block(island, stat_arrays):
    key = island["name"].lower().replace(" ", "_")
    spawner_id = key + "_enemy_spawner"
    groups, enemies, spawns = [], [], []
    total = PER_AREA * len(island["areas"])
    points = spawn_points(island, total)
    for a, (area, prefab_name) in enumerate(island["areas"]):
        prefab = load_prefab(prefab_name)
        for i in range(PER_AREA):
            uid = f"{area}_{i + 1:02d}"
            label = f"{prefab.get('name', prefab_name)} {area} {i + 1:02d}"
            groups.append(enemy_group(prefab, uid, label, points[a * PER_AREA + i], spawner_id))
            enemies.append({"ref": uid})
            spawns.append({"ref": uid + "_spawn"})
            stat_arrays.setdefault(STAT_ARRAYS[area], []).append({"ref": uid})
    if island["boss"]:
        prefab_name, _tree, (bx, bz) = island["boss"]
        uid = f"{key}_{prefab_name}"
        groups.append(enemy_group(load_prefab(prefab_name), uid, prefab_name, (bx, bz), spawner_id))
        enemies.append({"ref": uid})
        spawns.append({"ref": uid + "_spawn"})
    centre = island["centre"]
    return {
        "id": key + "_enemies",
        "name": island["name"] + " Enemies",
        "children": [
            {"id": key + "_enemy_navigation", "name": island["name"] + " Enemy Navigation",
             "position": centre,
             "components": [{"type": "NavMeshSurface", "fields": {
                 "collectObjects": "Volume", "volumeCenter": [0, -1, 0], "volumeSize": [40, 4, 40],
                 "layerMask": 1 << GROUND_LAYER, "buildOnLoad": True,
                 "buildSettings": {"agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.3,
                                   "cellSize": 0.3, "cellHeight": 0.1, "tileSize": 64}}}]},
            {"id": spawner_id + "_object", "name": island["name"] + " Enemy Spawner",
             "components": [{"type": "EnemySpawner", "id": spawner_id, "fields": {
                 "enemySoundController": {"ref": "islandEnemySounds"}, "spawn_pos": spawns,
                 "enemies": enemies}}]},
        ] + groups,
    }


def rival_block():
    prefab_name, uid, post = RIVAL
    spawner_id = "player_enemy_spawner"
    group = enemy_group(load_prefab(prefab_name), uid, "Player-like Enemy", post, spawner_id)
    body = group["children"][0]["children"][0]
    enemy_component(body)["fields"]["player"] = {"ref": "player"}
    return {
        "id": "player_enemy", "name": "Player-like Enemy",
        "children": [
            {"id": spawner_id + "_object", "name": "Player-like Enemy Spawner",
             "components": [{"type": "EnemySpawner", "id": spawner_id, "fields": {
                 "enemySoundController": {"ref": "islandEnemySounds"}, "spawn_pos": [{"ref": uid + "_spawn"}],
                 "enemies": [{"ref": uid}]}}]},
            group,
        ],
    }


def block():
    stat_arrays = {}
    islands = [island_block(island, stat_arrays) for island in ISLANDS]
    sounds = json.loads((CONTENT / "prefabs" / "sound" / "Sound.json").read_text())
    controller = next(c for c in sounds["children"] if c.get("name") == "Enemy Sound Controller")
    controller = copy.deepcopy(controller)
    controller["id"] = "islandEnemySoundsObject"
    controller["components"][0]["id"] = "islandEnemySounds"
    stats = {"enemies": {"asset": "enemies/IslandEnemyStats"}}
    stats.update(stat_arrays)
    # A kill pays the player through its experience manager and the quest
    # tracker's wallet; the player finds both in the scene at its start.
    rewards = {"id": "islandEnemyRewards", "name": "Kill Rewards", "components": [
        {"type": "PlayerExpManager", "fields": {"player": {"ref": "player"}}},
        {"type": "QuestTracker", "fields": {"player_gold_bag": {"ref": "gold"}}}]}
    return {
        "id": "islandEnemies",
        "name": BLOCK_NAME,
        "components": [{"type": "EditorStatsManager", "fields": stats}],
        "children": [controller, rewards] + islands + [rival_block()],
    }


def main():
    text = SCENE.read_text()
    scene = json.loads(text)
    objects = scene["objects"]
    objects[:] = [o for o in objects if o.get("name") != BLOCK_NAME]
    # Keep the file's own layout for everything before the block: cut the
    # text after the last root that is not ours and append ours, one group a line.
    head_end = text.rfind("\n  ]")
    head = text[:head_end]
    marker = ',\n    {"id": "islandEnemies"'
    if marker in head:
        head = head[:head.index(marker)]
    new_block = block()
    children = new_block.pop("children")
    lines = [json.dumps(new_block)[:-1] + ', "children": [']
    parts = []
    for child in children:
        if "children" in child and child["name"].endswith("Enemies"):
            inner = child["children"]
            shell = dict(child)
            shell.pop("children")
            parts.append("      " + json.dumps(shell)[:-1] + ', "children": [\n' +
                         ",\n".join("        " + json.dumps(g) for g in inner) + "]}")
        else:
            parts.append("      " + json.dumps(child))
    out = head.rstrip() + ",\n    " + lines[0] + "\n" + ",\n".join(parts) + "]}\n  ]\n}\n"
    json.loads(out)  # the file must still be valid JSON
    SCENE.write_text(out)
    count = sum(len(c.get("children", [])) - 2 for c in children if c["name"].endswith("Enemies"))
    print(f"{SCENE.relative_to(ROOT)}: {count} enemies in the block '{BLOCK_NAME}'")


if __name__ == "__main__":
    main()
