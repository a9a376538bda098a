"""Battle sound recipes: footsteps, rolls, arrows, hits, deaths and screams,
the skill sounds, the UI cues and the looping skill sounds (the battle music
is battle_music.py's). Family members
differ in pitch, timing, filter and seed, so no two are the same sound.

Writes assets/sounds/*.sfx and the skill loops' *.music (only names listed here):
    python3 tools/artgen/battle_sounds.py
"""

import os

from musicwriter import fmt, layer_text

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds")


def layer(label, **kw):
    """An effect's layer block."""
    return layer_text(label, "", kw)


def sfx(name, comment, settings, layers):
    text = "# %s\n" % comment + "\n".join(settings) + "\n\n" + "\n\n".join(layers) + "\n"
    with open(os.path.join(OUT, name + ".sfx"), "w") as f:
        f.write(text)


def effects():
    # Bone footsteps: a dry click and a short knock, six variants.
    for i in range(1, 7):
        sfx("skeletonFootstep%d" % i, "Bony footstep %d: click and knock." % i,
            ["seed %d" % (100 + i), "normalize -9"],
            [layer("click", wave="noise", adsr=(0.001, 0.02 + 0.004 * i, 0, 0.01), bandpass=(2400 + 300 * i, 3)),
             layer("knock", wave="triangle", pitch=(180 + 22 * i, 90 + 8 * i, 0.06), adsr=(0.001, 0.05, 0, 0.02),
                   gain=-4 - (i % 3)),
             layer("rattle", wave="noise", adsr=(0.001, 0.03, 0, 0.02), start=0.025 + 0.006 * (i % 3),
                   bandpass=(4200 - 200 * i, 5), gain=-10)])
    # Rolls: a cloth-and-bone whoosh with a clatter.
    for i in range(1, 4):
        sfx("tumble%d_test" % i, "Roll %d: a low whoosh and rattling bones." % i,
            ["seed %d" % (200 + i), "normalize -4", "reverb 0.25 0.12"],
            [layer("whoosh", wave="noise", pitch=(300 + 60 * i, 900 + 120 * i, 0.22), adsr=(0.05, 0.18, 0, 0.06),
                   bandpass=("x1", 1.4)),
             layer("clatter", wave="noise", adsr=(0.001, 0.05, 0, 0.04), start=0.18 + 0.03 * i,
                   bandpass=(3000 + 500 * i, 4), gain=-6),
             layer("thud", wave="sine", pitch=(120, 60, 0.1), adsr=(0.002, 0.1, 0, 0.03), start=0.2 + 0.03 * i,
                   gain=-5)])
    # Bow shots: string twang and a fast whistle.
    for i in range(1, 5):
        sfx("shootArrow%d" % i, "Bow shot %d: twang and whistle." % i,
            ["seed %d" % (300 + i), "normalize -4"],
            [layer("twang", wave="saw", pitch=(150 + 25 * i, 110 + 15 * i, 0.15), adsr=(0.001, 0.16, 0, 0.05),
                   lowpass=(1200 + 200 * i, 2)),
             layer("whistle", wave="noise", pitch=(2500 + 300 * i, 1400 + 200 * i, 0.2), adsr=(0.01, 0.18, 0, 0.05),
                   bandpass=("x1", 6), gain=-7, start=0.02)])
    # Blows landing on humans: meat thump and cloth.
    for i in range(1, 4):
        sfx("humanHit%d_test" % i, "Blow on a soldier %d: thump and crunch." % i,
            ["seed %d" % (400 + i), "normalize -3"],
            [layer("thump", wave="sine", pitch=(160 + 30 * i, 50, 0.12), adsr=(0.001, 0.12, 0, 0.04), distort=2),
             layer("crunch", wave="noise", adsr=(0.001, 0.06 + 0.02 * i, 0, 0.04), lowpass=(2200 + 600 * i, 1.2),
                   gain=-4),
             layer("slap", wave="noise", adsr=(0.001, 0.015, 0, 0.01), highpass=3000, gain=-8)])
    # Blows on skeletons: hollow bone knocks.
    for i in range(1, 5):
        sfx("skeletonHit%d_test" % i, "Blow on a skeleton %d: hollow bone knock." % i,
            ["seed %d" % (500 + i), "normalize -3", "reverb 0.2 0.1"],
            [layer("knock", wave="triangle", pitch=(520 + 70 * i, 300 + 40 * i, 0.05), adsr=(0.001, 0.09, 0, 0.05)),
             layer("wood", wave="square 0.3", pitch=(880 + 90 * i, 700, 0.04), adsr=(0.001, 0.04, 0, 0.03),
                   lowpass=2500, gain=-9),
             layer("rattle", wave="noise", adsr=(0.001, 0.1, 0, 0.05), start=0.03, bandpass=(3500 + 400 * i, 3),
                   gain=-8)])
    for i in range(1, 3):
        sfx("humanArrowHit%d" % i, "Arrow into a soldier %d: thunk." % i,
            ["seed %d" % (600 + i), "normalize -4"],
            [layer("thunk", wave="sine", pitch=(260 + 40 * i, 90, 0.08), adsr=(0.001, 0.09, 0, 0.03), distort=1.5),
             layer("tear", wave="noise", adsr=(0.001, 0.05, 0, 0.03), bandpass=(1500 + 500 * i, 2), gain=-5)])
        sfx("skeletonArrowHit%d" % i, "Arrow against bone %d: tick and clatter." % i,
            ["seed %d" % (650 + i), "normalize -4"],
            [layer("tick", wave="triangle", pitch=(1400 + 200 * i, 900, 0.03), adsr=(0.001, 0.05, 0, 0.03)),
             layer("clatter", wave="noise", adsr=(0.001, 0.12, 0, 0.06), start=0.02, bandpass=(4200 + 300 * i, 4),
                   gain=-6)])
    # Soldier deaths: body fall and armour.
    suffixes = [""] + [str(k) for k in range(2, 10)]
    for k, s in enumerate(suffixes):
        sfx("humanDeath%s_test" % s, "Soldier falls (%d): thud and armour clank." % (k + 1),
            ["seed %d" % (700 + k), "normalize -3", "reverb 0.3 0.12"],
            [layer("fall", wave="sine", pitch=(110 + 9 * k, 45, 0.2), adsr=(0.002, 0.22, 0, 0.06), distort=1.5),
             layer("armour", wave="square 0.2", pitch=(600 + 55 * k, 520 + 40 * k, 0.2),
                   adsr=(0.001, 0.14, 0, 0.08), start=0.05 + 0.01 * (k % 4), bandpass=("x2", 6), gain=-10),
             layer("dust", wave="noise", adsr=(0.002, 0.16, 0, 0.08), start=0.04, lowpass=(900 + 90 * k), gain=-6)])
    # Cries: a throat (a saw through a vowel's formants, gliding to a second
    # vowel) with jitter, breath and, for some, a strained rasp. Each variant
    # is another man: his pitch, throat size, vowels, rasp and vibrato.
    # (start Hz, end Hz, throat, vowels, rasp drive, breath dB, vibrato Hz, cents, hold)
    death_voices = [
        (250, 130, 1.0, ("a", "o"), 0, -16, 6, 30, 0.25),
        (310, 160, 1.12, ("ae", "a"), 1.5, -18, 7, 25, 0.2),
        (190, 100, 0.88, ("o", "u"), 0, -14, 5, 40, 0.3),
        (360, 190, 1.2, ("a", "ae"), 0, -20, 8, 20, 0.18),
        (225, 115, 0.95, ("e", "a"), 3, -15, 6, 35, 0.22),
        (280, 140, 1.06, ("a", "u"), 0, -18, 5.5, 45, 0.3),
        (160, 90, 0.84, ("a", "o"), 2.5, -13, 4.5, 30, 0.28),
        (330, 210, 1.1, ("i", "a"), 0, -19, 7.5, 30, 0.2),
        (255, 110, 1.0, ("ae", "o"), 1, -16, 3.5, 70, 0.35),
    ]
    for k, s in enumerate(suffixes):
        hi, lo, throat, (v1, v2), rasp, breath, vib_hz, vib_c, hold = death_voices[k]
        glide = 0.35 + hold
        voice = dict(pitch=(hi, lo, 0.5 + hold), vibrato=(vib_hz, vib_c), jitter=12 + 3 * (k % 4),
                     adsr=(0.03, 0.2, 0.6, 0.25), hold=hold, lowpass=(3800 + 200 * (k % 3)), vowel=(v1, v2, glide),
                     throat=throat)
        layers = [layer("voice", wave="saw", **voice),
                  layer("breath", wave="noise", adsr=(0.02, 0.3, 0.3, 0.25), hold=hold, vowel=(v1, v2, glide),
                        throat=throat, gain=breath)]
        if rasp:
            layers.append(layer("rasp", wave="saw", detune=-30, distort=rasp, gain=-9, **voice))
        sfx("humanDeathScream%s_test" % s, "Soldier's death cry (%d): \"%s\" closing to \"%s\"." % (k + 1, v1, v2),
            ["seed %d" % (800 + k), "normalize -5", "reverb 0.35 0.15"], layers)
    # Grunts when hit: short, a sharp onset of breath, the pitch dropping.
    hit_voices = [
        (210, 150, 1.0, ("a", "o"), 0, -12),
        (270, 190, 1.1, ("ae", "a"), 0, -8),
        (150, 105, 0.86, ("o", "u"), 1.5, -14),
        (320, 230, 1.18, ("a", "a"), 0, -16),
        (185, 125, 0.94, ("e", "a"), 3, -12),
        (240, 160, 1.04, ("u", "o"), 2, -14),
        (340, 250, 1.14, ("a", "u"), 0, -15),
        (200, 140, 0.98, ("ae", "a"), 0, -6),
    ]
    for k, s in enumerate([""] + [str(j) for j in range(2, 9)]):
        hi, lo, throat, (v1, v2), rasp, breath = hit_voices[k]
        hold = 0.04 + 0.02 * (k % 3)
        voice = dict(pitch=(hi, lo, 0.2), jitter=15, adsr=(0.008, 0.1, 0.45, 0.08), hold=hold, lowpass=3500,
                     vowel=(v1, v2, 0.15), throat=throat)
        layers = [layer("voice", wave="saw", **voice),
                  layer("breath", wave="noise", adsr=(0.003, 0.06, 0.2, 0.06), hold=hold, vowel=(v1, v2, 0.15),
                        throat=throat, gain=breath)]
        if rasp:
            layers.append(layer("rasp", wave="saw", detune=-25, distort=rasp, gain=-8, **voice))
        sfx("humanHitScream%s_test" % s, "Soldier grunts when hit (%d): a short \"%s\"." % (k + 1, v1),
            ["seed %d" % (900 + k), "normalize -6"], layers)
    sfx("skeletonDisassembly", "Skeleton falls apart: bones clatter to the floor.",
        ["seed 1001", "normalize -3", "reverb 0.35 0.18"],
        [layer("crack", wave="noise", adsr=(0.001, 0.05, 0, 0.03), bandpass=(2500, 2))] +
        [layer("bone%d" % j, wave="triangle", pitch=(700 - 60 * j, 380 - 20 * j, 0.05), adsr=(0.001, 0.08, 0, 0.04),
               start=0.06 + 0.07 * j, pan=(-0.5 + 0.2 * j), gain=-3 - j) for j in range(6)] +
        [layer("fall", wave="sine", pitch=(130, 55, 0.2), adsr=(0.002, 0.2, 0, 0.05), start=0.05, gain=-6)])
    sfx("skeletonAssembly", "Skeleton assembles: bones click together rising, then a chime.",
        ["seed 1002", "normalize -3", "reverb 0.4 0.2"],
        [layer("bone%d" % j, wave="triangle", pitch=(380 + 60 * j, 420 + 70 * j, 0.04), adsr=(0.001, 0.06, 0, 0.03),
               start=0.05 * j, pan=(0.5 - 0.2 * j), gain=-4) for j in range(6)] +
        [layer("chime", wave="sine", pitch=1320, adsr=(0.005, 0.4, 0, 0.3), start=0.32, gain=-8),
         layer("chime2", wave="sine", pitch=1980, adsr=(0.005, 0.3, 0, 0.2), start=0.34, gain=-14)])
    sfx("3-5revival", "Revival: a rising magic shimmer and bones snapping back.",
        ["seed 1003", "normalize -3", "reverb 0.6 0.3"],
        [layer("rise", wave="saw", pitch=(220, 880, 0.7), adsr=(0.1, 0.5, 0.3, 0.3), lowpass=("x3", 1.5), gain=-6),
         layer("shimmer", wave="sine", pitch=(880, 1760, 0.7), vibrato=(9, 30), adsr=(0.2, 0.4, 0.2, 0.3), gain=-8),
         layer("snap", wave="noise", adsr=(0.001, 0.05, 0, 0.03), start=0.7, bandpass=(3000, 3), gain=-4)])

    # UI cues.
    sfx("skillCooldownOver", "Skill ready: a bright two-note chime.", ["seed 1101", "normalize -5", "reverb 0.3 0.15"],
        [layer("a", wave="sine", pitch=1046, adsr=(0.002, 0.15, 0, 0.1)),
         layer("b", wave="sine", pitch=1568, adsr=(0.002, 0.25, 0, 0.15), start=0.08),
         layer("air", wave="triangle", pitch=3136, adsr=(0.002, 0.1, 0, 0.05), start=0.08, gain=-14)])
    sfx("skillOnCooldownYet", "Skill not ready: a low muted buzz.", ["seed 1102", "normalize -8"],
        [layer("buzz", wave="square 0.4", pitch=(180, 150, 0.15), adsr=(0.003, 0.12, 0, 0.04), lowpass=900)])
    sfx("clickUnselected", "Empty slot: a dull wooden tick.", ["seed 1103", "normalize -9"],
        [layer("tick", wave="triangle", pitch=(420, 300, 0.03), adsr=(0.001, 0.05, 0, 0.02)),
         layer("noise", wave="noise", adsr=(0.001, 0.02, 0, 0.01), lowpass=1500, gain=-8)])
    sfx("giveUpButton", "Give up: a falling sad horn.", ["seed 1104", "normalize -5", "reverb 0.5 0.2"],
        [layer("horn", wave="saw", pitch=(392, 262, 0.5), adsr=(0.03, 0.3, 0.4, 0.25), hold=0.2, lowpass=(1400, 1)),
         layer("low", wave="triangle", pitch=(196, 131, 0.5), adsr=(0.03, 0.3, 0.4, 0.25), hold=0.2, gain=-5)])
    # A bell's partials (hum, prime, tierce, fifth, nominal) carry the tolls
    # above the low fundamentals, so a small speaker still plays them.
    tolls = [(220.0, 0.0, 1.2, 0), (174.6, 0.6, 1.4, -1), (164.8, 1.2, 1.8, -2)]
    partials = [(1.0, -3, 1.0), (2.0, -2, 0.7), (2.4, -4, 0.6), (3.0, -8, 0.45), (4.2, -11, 0.3), (5.4, -16, 0.2)]
    bell = []
    for j, (hz, at, ring, gain) in enumerate(tolls):
        for ratio, pg, decay in partials:
            bell.append(layer("toll%d_%s" % (j + 1, fmt(ratio)), wave="sine", pitch=hz * ratio,
                              adsr=(0.004, ring * decay, 0, 0.6 * decay), start=at, gain=gain + pg))
        bell.append(layer("strike%d" % (j + 1), wave="noise", adsr=(0.001, 0.04, 0, 0.03), start=at,
                          bandpass=(hz * 8, 3), gain=-14))
    sfx("youDied", "You died: a slow minor toll of a great bell over a dark swell.",
        ["seed 1105", "normalize -3", "reverb 0.8 0.35"],
        bell + [layer("swell", wave="saw", pitch=82.4, adsr=(0.8, 0.8, 0.3, 1.0), lowpass=(1100, 0.8), highpass=(160, 0.7),
                      gain=-14),
                layer("swellFifth", wave="saw", pitch=123.5, detune=6, adsr=(0.9, 0.8, 0.3, 1.0),
                      lowpass=(1300, 0.8), gain=-18)])
    sfx("positiveButton", "Confirm: a short bright up-blip.", ["seed 1106", "normalize -6"],
        [layer("blip", wave="square 0.25", pitch=(660, 990, 0.06), adsr=(0.002, 0.08, 0, 0.05), lowpass=3500),
         layer("top", wave="sine", pitch=1320, adsr=(0.002, 0.1, 0, 0.06), start=0.05, gain=-8)])

    # Skill sounds.
    sfx("1-1stab", "Stab: a sharp thrust hiss and a metallic ring.", ["seed 1201", "normalize -3", "reverb 0.3 0.15"],
        [layer("thrust", wave="noise", pitch=(1200, 4000, 0.1), adsr=(0.01, 0.12, 0, 0.05), bandpass=("x1", 3)),
         layer("ring", wave="sine", pitch=2100, vibrato=(12, 15), adsr=(0.002, 0.4, 0, 0.2), start=0.08, gain=-8),
         layer("ring2", wave="sine", pitch=3150, adsr=(0.002, 0.25, 0, 0.1), start=0.08, gain=-14)])
    sfx("1-2hoibok", "Heal: a soft rising harp glissando.", ["seed 1202", "normalize -5", "reverb 0.6 0.3"],
        [layer("n%d" % j, wave="triangle", pitch=[523, 659, 784, 1046, 1318][j], adsr=(0.003, 0.35, 0, 0.2),
               start=0.06 * j, pan=(-0.4 + 0.2 * j), gain=-3) for j in range(5)])
    sfx("1-3backdash", "Back dash: a quick backwards swoosh.", ["seed 1203", "normalize -4"],
        [layer("swoosh", wave="noise", pitch=(3000, 600, 0.18), adsr=(0.01, 0.16, 0, 0.04), bandpass=("x1", 2)),
         layer("step", wave="sine", pitch=(150, 80, 0.05), adsr=(0.001, 0.05, 0, 0.02), gain=-6)])
    sfx("1-4bulggotgarugi", "Flame slash: a fiery roar behind a blade swing.",
        ["seed 1204", "normalize -3", "reverb 0.35 0.2"],
        [layer("swing", wave="noise", pitch=(500, 2500, 0.15), adsr=(0.02, 0.14, 0, 0.05), bandpass=("x1", 1.8)),
         layer("roar", wave="noise", adsr=(0.03, 0.5, 0.2, 0.3), start=0.08, lowpass=(700, 1.2), distort=2),
         layer("crackle", wave="noise", adsr=(0.01, 0.4, 0, 0.2), start=0.1, highpass=4000, gain=-12)])
    sfx("1-5earthquake", "Earthquake: a deep rumble, grinding and cracking rock, falling stones.",
        ["seed 1205", "normalize -2", "reverb 0.5 0.2"],
        [layer("boom", wave="sine", pitch=(70, 35, 0.6), adsr=(0.005, 0.7, 0, 0.3), distort=2.5, gain=-9),
         layer("rumble", wave="noise", adsr=(0.02, 0.9, 0.2, 0.4), lowpass=(180, 1), distort=3, gain=-8),
         layer("grind", wave="noise", adsr=(0.05, 0.8, 0.3, 0.4), bandpass=(520, 1.2), distort=2, gain=-1),
         layer("crack", wave="noise", adsr=(0.001, 0.15, 0, 0.1), start=0.03, bandpass=(1800, 1.5), gain=-2)] +
        [layer("stone%d" % j, wave="triangle", pitch=(900 - 110 * j, 500 - 50 * j, 0.05), adsr=(0.001, 0.07, 0, 0.04),
               start=0.25 + 0.13 * j + 0.03 * (j % 2), pan=(-0.5 + 0.25 * j), gain=-5 - j) for j in range(5)] +
        [layer("gravel", wave="noise", adsr=(0.01, 0.5, 0, 0.3), start=0.3, bandpass=(2600, 2), gain=-8)])
    sfx("1-6meteor", "Meteor: a long descending whistle, then a blast.",
        ["seed 1206", "normalize -2", "reverb 0.5 0.2"],
        [layer("whistle", wave="noise", pitch=(3200, 500, 0.4), adsr=(0.08, 0.3, 0.4, 0.05), hold=0.05,
               bandpass=("x1", 5), gain=-4),
         layer("blast", wave="noise", adsr=(0.002, 0.6, 0, 0.3), start=0.42, lowpass=(900, 0.8), distort=2),
         layer("boom", wave="sine", pitch=(90, 40, 0.4), adsr=(0.002, 0.5, 0, 0.2), start=0.42, distort=2)])
    sfx("2-1defense", "Hardened Bones: a shield clang.", ["seed 1207", "normalize -4", "reverb 0.4 0.2"],
        [layer("clang", wave="square 0.5", pitch=523, adsr=(0.001, 0.5, 0, 0.2), bandpass=("x2", 8)),
         layer("clang2", wave="sine", pitch=1395, adsr=(0.001, 0.4, 0, 0.2), gain=-8),
         layer("hit", wave="noise", adsr=(0.001, 0.03, 0, 0.02), lowpass=3000, gain=-6)])
    sfx("2-2lightenedBones", "Lightened Bones: bones go light, a slow rising glassy chime over a soft airy lift.",
        ["seed 1208", "normalize -5", "reverb 0.5 0.3"],
        [layer("n%d" % j, wave="sine", pitch=[1760, 2217.5, 2637, 3520][j], vibrato=(6, 8),
               adsr=(0.004, 0.6, 0, 0.4), start=0.14 * j, pan=(-0.3 + 0.2 * j), gain=-2 - j) for j in range(4)] +
        [layer("glass%d" % j, wave="triangle", pitch=[5274, 6644, 7902][j], adsr=(0.002, 0.2, 0, 0.15),
               start=0.1 + 0.14 * j, gain=-18) for j in range(3)] +
        [layer("lift", wave="noise", adsr=(0.3, 0.4, 0, 0.3), highpass=(7000, 0.7), gain=-20),
         layer("click", wave="triangle", pitch=(1200, 1500, 0.03), adsr=(0.001, 0.04, 0, 0.02), gain=-14)])
    sfx("2-3sharpenedBones", "Sharpened Bones: a blade-sharpening scrape.",
        ["seed 1209", "normalize -5", "reverb 0.25 0.1"],
        [layer("scrape", wave="noise", pitch=(3000, 5000, 0.3), adsr=(0.02, 0.3, 0, 0.05), bandpass=("x1", 8)),
         layer("scrape2", wave="noise", pitch=(3500, 6000, 0.25), adsr=(0.02, 0.25, 0, 0.05), start=0.3,
               bandpass=("x1", 8)),
         layer("ting", wave="sine", pitch=2637, adsr=(0.001, 0.3, 0, 0.1), start=0.55, gain=-8)])
    sfx("2-4recoveringBones", "Recovering Bones: a soft chime pulse.", ["seed 1210", "normalize -7", "reverb 0.5 0.25"],
        [layer("chime", wave="sine", pitch=784, adsr=(0.01, 0.3, 0, 0.2)),
         layer("chime2", wave="sine", pitch=1175, adsr=(0.01, 0.25, 0, 0.2), start=0.05, gain=-5)])
    sfx("2-6unbreakableBonesTriggered", "Unbreakable Bones: a rage roar from a great throat over a low hit.",
        ["seed 1211", "normalize -3", "reverb 0.4 0.2"],
        [layer("hit", wave="sine", pitch=(110, 50, 0.25), adsr=(0.002, 0.3, 0, 0.1), distort=3, gain=-9),
         layer("crack", wave="noise", adsr=(0.001, 0.06, 0, 0.04), bandpass=(2200, 2), gain=-8),
         layer("roar", wave="saw", pitch=(150, 95, 0.6), vibrato=(18, 60), jitter=25, adsr=(0.03, 0.4, 0.4, 0.25),
               vowel=("a", "o", 0.5), throat=0.8, distort=2.5, gain=2),
         layer("growl", wave="saw", pitch=(75, 48, 0.6), adsr=(0.03, 0.4, 0.3, 0.25), lowpass=(900, 2), distort=2,
               gain=-12)])
    sfx("3-6fireballMove", "Fireball launched: a fiery whoosh.", ["seed 1212", "normalize -6"],
        [layer("whoosh", wave="noise", pitch=(400, 1600, 0.25), adsr=(0.02, 0.25, 0, 0.08), bandpass=("x1", 1.5)),
         layer("fire", wave="noise", adsr=(0.02, 0.2, 0, 0.1), lowpass=600, gain=-4)])
    sfx("3-6fireballExplosion", "Fireball strikes: a small fiery burst.", ["seed 1213", "normalize -4",
                                                                           "reverb 0.3 0.15"],
        [layer("burst", wave="noise", adsr=(0.001, 0.3, 0, 0.15), lowpass=(1500, 1), distort=2),
         layer("boom", wave="sine", pitch=(160, 60, 0.2), adsr=(0.001, 0.2, 0, 0.08), distort=1.5, gain=-3)])


def loops():
    """The looping skill sounds are short music loops, so they wrap without a click."""
    def write_music(name, text):
        with open(os.path.join(OUT, name + ".music"), "w") as f:
            f.write(text)

    write_music("2-5burningLegBonesAcid", """# Burning Leg Bones, acid: a bubbling hiss, looped (one bar at 120 bpm, 2 s).
tempo 120
bars 1
seed 1301
normalize -8

instrument bubble
  gate 0.5
  layer
    wave sine
    adsr 0.002 0.06 0 0.04
    gain -2
  layer
    wave noise
    adsr 0.002 0.04 0 0.03
    bandpass x4 6
    gain -12

instrument hiss
  gate 1
  layer
    wave noise
    adsr 0.2 0.2 0.8 0.2
    highpass 3000
    gain -16

track hiss
  x 1/1
track bubble pan -0.3
  C5 1/16 r 1/16 G5:0.6 1/16 r 1/8 E5:0.8 1/16 r 1/16 A5:0.5 1/16 r 1/16 D5 1/16 r 1/8 F5:0.7 1/16 r 1/16 B5:0.5 1/16 r 1/16
track bubble pan 0.3
  r 1/32 A5:0.5 1/16 r 1/8 D6:0.4 1/16 r 1/16 F5:0.6 1/16 r 1/8 C6:0.4 1/16 r 1/8 G5:0.5 1/16 r 1/8 E6:0.3 1/16 r 1/32
""")
    write_music("2-5burningLegBonesBurn", """# Burning Leg Bones, fire: a crackling low blaze, looped (one bar at 120 bpm).
tempo 120
bars 1
seed 1302
normalize -7

instrument blaze
  gate 1
  layer
    wave noise
    adsr 0.1 0.2 0.8 0.1
    lowpass 500 0.8
  layer
    wave noise
    adsr 0.1 0.2 0.6 0.1
    bandpass 1200 1
    gain -10

instrument crackle
  gate 0.3
  layer
    wave noise
    adsr 0.001 0.02 0 0.01
    highpass 3500
    gain -4

track blaze
  x 1/2 x:0.85 1/2
track crackle
  x 1/16 r 3/16 x:0.6 1/16 r 1/8 x 1/16 r 1/16 x:0.5 1/32 r 5/32 x:0.8 1/16 r 1/16 x:0.4 1/16 r 1/16
""")
    write_music("2-6unbreakableBones", """# Unbreakable Bones: a throbbing drone with a growl in it and a heartbeat, looped (one bar at 100 bpm).
tempo 100
bars 1
seed 1303
normalize -7

instrument drone
  gate 1
  layer
    wave saw
    detune -8
    adsr 0.3 0.2 0.8 0.3
    lowpass 300 1.5
    gain -6
  layer
    wave saw
    detune 8
    adsr 0.3 0.2 0.8 0.3
    lowpass 300 1.5
    gain -6
  layer
    wave saw
    ratio 2
    vibrato 5 20
    adsr 0.3 0.2 0.8 0.3
    vowel o
    throat 0.8
    distort 1.5
    gain 4

instrument beat
  layer
    wave sine
    pitch 70 40 0.12
    adsr 0.002 0.15 0 0.05
    distort 2
    gain -7
  layer
    wave noise
    adsr 0.001 0.05 0 0.03
    bandpass 700 1.5
    gain -1

track drone gain -4
  A1 1/1
track beat
  x 1/8 x:0.7 1/8 r 1/4 x 1/8 x:0.7 1/8 r 1/4
""")


if __name__ == "__main__":
    effects()
    loops()
