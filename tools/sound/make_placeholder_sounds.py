#!/usr/bin/env python3
"""Writes the game's placeholder sounds: short WAVE files, the clip asset that
names each one, the game's mixer and the sound prefabs that hold the banks.

Run from anywhere; the output goes under content/. The same script always
writes the same bytes (tones and noise come from fixed numbers and a fixed
seed), so running it again leaves git with nothing to commit.

    python3 tools/sound/make_placeholder_sounds.py
"""

import json
import math
import os
import struct

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "content", "assets")
PREFABS = os.path.join(ROOT, "content", "prefabs")
RATE = 8000

# Player sounds by number, then hit sounds by number (two numberings).
PLAYER_SOUNDS = [
    "FS_Combat_Normal_1", "FS_Combat_Normal_2", "FS_Combat_Normal_3", "FS_Combat_Skill_1",
    "FS_Combat_Skill_2_Cast", "FS_Combat_Skill_2_Impact", "S_Cutlass_Normal_1", "S_Cutlass_Normal_2",
    "S_Cutlass_Normal_3", "S_Cutlass_Skill_1_start", "S_Cutlass_Skill_1_dash", "S_Cutlass_Skill_2",
    "S_DualKatana_Normal_1", "S_DualKatana_Normal_2", "S_DualKatana_Normal_3", "S_DualKatana_Skill_1_cast",
    "S_DualKatana_Skill_1_fly", "S_DualKatana_Skill_2_cast", "S_DualKatana_Skill_2_end",
    "S_DualKatana_Skill_2_loop", "F_Rocket_Skill_1", "F_Rocket_Skill_2_explosion",
    "F_Rocket_Skill_2_finalExplosion", "F_Rocket_Skill_3_jump", "F_Rocket_Skill_3_land", "F_Spin_Skill_1",
    "F_Spin_Skill_2_loop", "F_Spin_Skill_2_end", "F_Spin_Skill_3_lastHit",
]
HIT_SOUNDS = [
    "FS_Hit_Combat_Skill_1", "S_Hit_Cutlass_Skill_1", "S_Hit_Cutlass_Skill_2", "S_Hit_DualKatana_Skill_1",
    "S_Hit_DualKatana_Skill_2", "F_Hit_Rocket_Skill_1", "F_Hit_Spin_Skill_1", "F_Hit_Spin_Skill_2",
    "F_Hit_Spin_Skill_3",
]
# Bank field -> number of clips.
PLAYER_BANKS = [
    ("jump_start", 2), ("jump_double_start", 2), ("footstep_land_dirt", 3), ("footstep_land_grass", 3),
    ("footstep_land_wood", 3), ("land_dirt", 2), ("land_grass", 2), ("footstep_water", 2), ("water_jumpIn", 1),
    ("water_jumpOut", 1),
]
DASHES = ["dash_land_1", "dash_land_2", "dash_water_1", "dash_water_2"]
HIT_BANKS = [("punch_hit_clips", 3), ("sword_hit_clips", 3)]
ENEMY_BANKS = [("HumanDie", 2), ("MonkeyDie", 2), ("BigMonkeyDie", 1)]
MUSIC = ["island_pirate_starter", "island_jungle", "island_pirate_village"]


class Noise:
    """A fixed linear congruential stream, the same on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) / float(1 << 24) * 2.0 - 1.0


def samples(kind, index, seconds):
    count = int(round(seconds * RATE))
    noise = Noise(0x5EED + index * 7919)
    out = []
    for n in range(count):
        t = n / RATE
        fade = min(1.0, n / 40.0) * min(1.0, (count - n) / 80.0)  # no clicks at either end
        if kind == "noise":
            value = noise.next() * math.exp(-t * 30.0)
        elif kind == "music":
            root = 110.0 * (1.0 + 0.25 * index)
            step = int(t * 4) % 4
            value = 0.5 * math.sin(2 * math.pi * root * (1.0, 1.25, 1.5, 1.25)[step] * t)
        else:
            pitch = 220.0 + 37.0 * index
            value = math.sin(2 * math.pi * pitch * t) * math.exp(-t * 6.0)
        out.append(value * fade * 0.8)
    return out


def wav_bytes(values, bits):
    if bits == 8:
        data = bytes(max(0, min(255, int(round(v * 127.0)) + 128)) for v in values)
    else:
        data = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(v * 32767.0))))) for v in values)
    block = bits // 8
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(content, bytes) else "w"
    with open(path, mode) as f:
        f.write(content)


def clip(folder, name, kind, index, seconds, bits=16):
    asset_id = "sound/%s/%s" % (folder, name)
    write(os.path.join(ASSETS, asset_id + ".wav"), wav_bytes(samples(kind, index, seconds), bits))
    write(os.path.join(ASSETS, asset_id + ".json"),
          json.dumps({"type": "AudioClip", "fields": {"wavFile": asset_id + ".wav"}}) + "\n")
    return {"asset": asset_id}


def bank(folder, field, count, kind, first):
    return [clip(folder, "%s_%d" % (field, i + 1), kind, first + i, 0.12 if kind == "noise" else 0.2)
            for i in range(count)]


def main():
    counter = [0]

    def next_index(n=1):
        start = counter[0]
        counter[0] += n
        return start

    player = {"clips": [clip("player", name, "tone", next_index(), 0.25) for name in PLAYER_SOUNDS]}
    for name in DASHES:
        player[name] = clip("player", name, "noise", next_index(), 0.15)
    for field, count in PLAYER_BANKS:
        kind = "noise" if field.startswith(("footstep", "land", "water")) else "tone"
        player[field] = bank("player", field, count, kind, next_index(count))

    hits = {"clips": [clip("hit", name, "noise", next_index(), 0.15) for name in HIT_SOUNDS]}
    for field, count in HIT_BANKS:
        hits[field] = bank("hit", field, count, "noise", next_index(count))

    enemies = {}
    for field, count in ENEMY_BANKS:
        enemies[field] = bank("enemy", field, count, "tone", next_index(count))
    enemies["KingGorillaDie"] = clip("enemy", "KingGorillaDie", "tone", next_index(), 0.4)

    music = [clip("music", name, "music", i, 1.5, bits=8) for i, name in enumerate(MUSIC)]

    write(os.path.join(ASSETS, "sound", "GameMixer.json"), json.dumps({"type": "AudioMixer", "fields": {
        "definition": {"groups": [{"name": "Master"}, {"name": "Music"}, {"name": "Sound"}],
                       "exposed": [{"name": "music", "group": "Music"}, {"name": "sound", "group": "Sound"}]}}},
        indent=1) + "\n")

    sound_group = {"asset": "sound/GameMixer", "group": "Sound"}
    write(os.path.join(PREFABS, "sound", "PooledAudioSource.json"), json.dumps({
        "name": "Pooled Audio Source", "components": [{"type": "AudioSource", "fields": {
            "outputAudioMixerGroup": sound_group, "playOnAwake": False, "spatialBlend": 1.0,
            "minDistance": 2.0, "maxDistance": 40.0, "rolloffMode": "Linear"}}]}, indent=1) + "\n")

    write(os.path.join(PREFABS, "sound", "Sound.json"), json.dumps({
        "name": "Sound", "children": [
            {"name": "Sound Pool", "components": [{"type": "SoundPool", "fields": {
                "poolSize": 10, "audioSourcePrefab": {"prefab": "prefabs/sound/PooledAudioSource"}}}]},
            {"name": "Player Sound Player", "components": [{"type": "PlayerSoundPlayer", "fields": player}]},
            {"name": "Player Hit Sound Player", "components": [{"type": "PlayerHitSoundPlayer", "fields": hits}]},
            {"name": "Enemy Sound Controller", "components": [{"type": "EnemySoundController", "fields": enemies}]},
            {"name": "Background Music", "components": [
                {"type": "AudioSource", "id": "musicSource", "fields": {
                    "outputAudioMixerGroup": {"asset": "sound/GameMixer", "group": "Music"},
                    "loop": True, "playOnAwake": False, "spatialBlend": 0.0}},
                {"type": "BGMusicManager", "fields": {"source": {"ref": "musicSource"}, "clips": music}}]},
        ]}, indent=1) + "\n")


if __name__ == "__main__":
    main()
