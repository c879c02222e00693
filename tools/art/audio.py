"""Sound effects and the two music loops, synthesised.

Effects: 16-bit mono WAV at 22050 Hz, written by hand (no encoder
metadata), each brought to the same loudness (RMS about -14 dBFS) with its
peaks rounded off below -3 dBFS and short fades, so nothing clicks or clips. Monster voices come by sound family "mon<N>_<k>":
k = 1 attack cry, 2 hurt yelp, 3 a happy chirp when picked up; the family's
number sets the voice's pitch and timbre.

Music: "bgm1" (town and map, calm, 88 bpm) and "bgm2" (battle, 132 bpm)
are 16-bar loops whose length is a whole number of MP3 frames (1152
samples at 44100 Hz) and whose tails ring into the start, so they repeat
without a seam. They are encoded with LAME (Debian's "lame") at a fixed
constant bit rate; the encoder's own gapless tag lets players that read it
drop the coder delay.
"""
import io
import os
import shutil
import struct
import subprocess
import tempfile

import numpy as np

from paint import rng

RATE = 22050
PEAK = 0.708  # -3 dBFS


def wav_bytes(samples, rate=RATE, channels=1):
    data = np.clip(samples, -1.0, 1.0)
    pcm = (data * 32767).astype("<i2").tobytes()
    header = b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * channels * 2, channels * 2, 16)
    header += b"data" + struct.pack("<I", len(pcm))
    return header + pcm


def t_axis(dur, rate=RATE):
    return np.arange(int(dur * rate)) / rate


def env(n, attack=0.005, release=0.05, rate=RATE):
    e = np.ones(n)
    a = max(1, int(attack * rate))
    r = max(1, int(release * rate))
    e[:a] = np.linspace(0, 1, a)
    e[-r:] *= np.linspace(1, 0, r)
    return e


def decay(n, k, rate=RATE):
    return np.exp(-np.arange(n) / rate * k)


def sweep(f0, f1, dur, shape="sine"):
    t = t_axis(dur)
    f = f0 * (f1 / f0) ** (t / dur)
    ph = 2 * np.pi * np.cumsum(f) / RATE
    if shape == "square":
        return np.sign(np.sin(ph)) * 0.6
    if shape == "saw":
        return 2 * ((ph / (2 * np.pi)) % 1.0) - 1
    if shape == "tri":
        return 2 * np.abs(2 * ((ph / (2 * np.pi)) % 1.0) - 1) - 1
    return np.sin(ph)


def noise(dur, seed):
    r = np.random.default_rng(seed)
    return r.uniform(-1, 1, int(dur * RATE))


def lowpass(x, a):
    """One-pole low-pass; a in (0, 1], smaller is darker."""
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a * (x[i] - acc)
        y[i] = acc
    return y


def tone(freq, dur, shape="sine", k=8.0):
    t = t_axis(dur)
    if shape == "sine":
        s = np.sin(2 * np.pi * freq * t)
    elif shape == "square":
        s = np.sign(np.sin(2 * np.pi * freq * t)) * 0.5
    else:
        s = np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(4 * np.pi * freq * t)
    return s * decay(len(t), k)


def seq(parts, gap=0.0):
    out = []
    for p in parts:
        out.append(p)
        if gap:
            out.append(np.zeros(int(gap * RATE)))
    return np.concatenate(out)


def mixdown(*tracks):
    n = max(len(t) for t in tracks)
    out = np.zeros(n)
    for t in tracks:
        out[:len(t)] += t
    return out


TARGET_RMS = 0.2  # about -14 dBFS: every effect sits at one loudness


def finish(x):
    """One loudness for every effect: scaled to TARGET_RMS, peaks above
    -3 dBFS rounded off smoothly (never clipped), short fades at both ends."""
    x = x * env(len(x), 0.002, 0.02)
    rms = float(np.sqrt(np.mean(x * x))) or 1.0
    x = x * (TARGET_RMS / rms)
    return PEAK * np.tanh(x / PEAK)


def arp(freqs, step, shape="tri", k=6.0):
    return seq([tone(f, step, shape, k) for f in freqs])


def effect(name):
    """Samples of the named effect (without the folder and ".wav")."""
    if name.startswith("mon"):
        fam, k = (int(v) for v in name[3:].split("_"))
        return voice(fam, k)
    e = {
        "button1": lambda: mixdown(tone(1200, 0.06, "sine", 60), 0.5 * tone(1800, 0.05, "sine", 80)),
        "button2": lambda: seq([tone(880, 0.07, "tri", 30), tone(1320, 0.1, "tri", 25)]),
        "hit": lambda: lowpass(noise(0.16, 1), 0.35) * decay(int(0.16 * RATE), 30) + 0.8 * sweep(220, 80, 0.16) * decay(int(0.16 * RATE), 18),
        "cri": lambda: mixdown(lowpass(noise(0.3, 2), 0.5) * decay(int(0.3 * RATE), 14),
                                sweep(900, 200, 0.3, "saw") * 0.5 * decay(int(0.3 * RATE), 9),
                                sweep(160, 50, 0.3) * decay(int(0.3 * RATE), 8)),
        "justattack": lambda: mixdown(sweep(600, 2400, 0.18, "tri") * 0.6, np.concatenate([np.zeros(int(0.1 * RATE)), tone(2400, 0.3, "sine", 10)])),
        "guard": lambda: mixdown(tone(320, 0.35, "bell", 12), tone(480, 0.35, "bell", 14) * 0.6, lowpass(noise(0.05, 3), 0.4)),
        "oops": lambda: sweep(500, 180, 0.3, "tri") * 0.8,
        "mighty": lambda: mixdown(sweep(150, 900, 0.5, "saw") * 0.4 * env(int(0.5 * RATE), 0.05, 0.1), lowpass(noise(0.5, 4), 0.2) * 0.4),
        "heal": lambda: arp([784, 988, 1175, 1568], 0.09, "sine", 7),
        "buff": lambda: arp([523, 659, 784, 1047], 0.07, "tri", 9),
        "debuff": lambda: arp([523, 466, 392, 311], 0.09, "square", 10),
        "fire": lambda: lowpass(noise(0.5, 5), 0.25) * env(int(0.5 * RATE), 0.05, 0.25) + 0.3 * sweep(120, 300, 0.5),
        "ice": lambda: mixdown(*[tone(f, 0.45, "sine", 9) * 0.4 for f in (2093, 2637, 3136)],
                                lowpass(noise(0.1, 6), 0.8) * 0.3),
        "immun": lambda: mixdown(sweep(400, 1200, 0.25, "sine"), tone(1200, 0.3, "bell", 10)),
        "die": lambda: mixdown(sweep(400, 60, 0.6, "saw") * 0.4 * decay(int(0.6 * RATE), 3),
                                lowpass(noise(0.6, 7), 0.15) * decay(int(0.6 * RATE), 5)),
        "lvup": lambda: arp([523, 659, 784, 1047, 1319], 0.08, "square", 6),
        "evo1": lambda: mixdown(sweep(200, 800, 1.0, "tri") * 0.5 * env(int(RATE), 0.3, 0.3), arp([523, 784, 1047], 0.33, "sine", 3)),
        "evo2": lambda: mixdown(sweep(150, 1200, 1.4, "saw") * 0.3 * env(int(1.4 * RATE), 0.4, 0.4), arp([523, 659, 784, 1047], 0.35, "sine", 3)),
        "bronze": lambda: arp([392, 523], 0.15, "bell", 8),
        "silver": lambda: arp([392, 523, 659], 0.13, "bell", 8),
        "gold": lambda: arp([392, 523, 659, 784, 1047], 0.11, "bell", 7),
        "ready": lambda: seq([tone(660, 0.25, "square", 8), np.zeros(int(0.35 * RATE)), tone(660, 0.25, "square", 8),
                              np.zeros(int(0.35 * RATE)), tone(1320, 0.6, "square", 5)]),
        "win": lambda: arp([523, 659, 784, 1047, 784, 1047, 1319], 0.13, "square", 5),
        "lose": lambda: arp([523, 494, 440, 392, 330], 0.2, "tri", 4),
    }
    if name in e:
        return e[name]()
    # any other name: a soft blip pitched from the name
    r = rng("sfx", name)
    return tone(400 + r.random() * 800, 0.15, "tri", 20)


def voice(family, k):
    """A monster call: a pitched, vibrato tone with a formant-ish buzz."""
    base = 620 - family * 40
    dur = {1: 0.32, 2: 0.26, 3: 0.3}.get(k, 0.3)
    t = t_axis(dur)
    if k == 1:
        f = base * (1.0 + 0.6 * np.sin(np.pi * t / dur))          # rising-falling cry
    elif k == 2:
        f = base * 1.4 * (0.55 ** (t / dur))                      # falling yelp
    else:
        f = base * 1.3 * (1 + 0.25 * np.sin(2 * np.pi * 9 * t))   # trill
    f = f * (1 + 0.03 * np.sin(2 * np.pi * (5 + family) * t))
    ph = 2 * np.pi * np.cumsum(f) / RATE
    s = np.sin(ph) + (0.35 + 0.04 * family) * np.sin(2 * ph) + 0.2 * np.sign(np.sin(3 * ph))
    rough = lowpass(noise(dur, 100 + family * 3 + k), 0.3) * (0.1 + 0.02 * family)
    return (s * 0.6 + rough) * env(len(t), 0.01, 0.08)


# -- music -----------------------------------------------------------------

MRATE = 44100


def note_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def music(which):
    """Returns float stereo samples (n, 2) of one seamless loop."""
    if which == "bgm2":
        bpm, prog, lead_scale, drive = 132, [57, 53, 55, 52], [0, 3, 5, 7, 10, 12], True
    else:
        bpm, prog, lead_scale, drive = 88, [60, 57, 53, 55], [0, 2, 4, 7, 9, 12], False
    beat = 60.0 / bpm
    bars = 16
    n = int(round(bars * 4 * beat * MRATE / 1152.0)) * 1152
    out = np.zeros((n, 2))
    r = rng("music", which)
    tt = np.arange(n) / MRATE

    def add(start, dur, freq, amp, shape, pan, k):
        i0 = int(start * MRATE)
        m = int(dur * MRATE)
        t = np.arange(m) / MRATE
        ph = 2 * np.pi * freq * t
        if shape == "pluck":
            s = np.sin(ph) + 0.3 * np.sin(2 * ph)
        elif shape == "pad":
            s = np.sin(ph) + 0.5 * np.sin(ph * 1.005) + 0.3 * np.sin(2 * ph)
        elif shape == "bass":
            s = np.sin(ph) + 0.25 * np.sign(np.sin(ph))
        else:
            s = np.sin(ph)
        s = s * np.exp(-t * k) * np.minimum(1, t / 0.005)
        s[-min(m, 200):] *= np.linspace(1, 0, min(m, 200))
        idx = (np.arange(m) + i0) % n   # tails wrap to the start: the loop has no seam
        out[idx, 0] += s * amp * (1 - pan)
        out[idx, 1] += s * amp * (1 + pan)

    for bar in range(bars):
        root = prog[bar % 4]
        t0 = bar * 4 * beat
        for j, iv in enumerate((0, 4 if which == "bgm1" else 3, 7)):
            add(t0, 4 * beat * 1.05, note_hz(root + iv), 0.06, "pad", (j - 1) * 0.3, 0.6)
        for b in range(4):
            add(t0 + b * beat, beat * 0.9, note_hz(root - 24 + (7 if b == 2 else 0)), 0.22, "bass", 0, 3.0)
            if drive:
                add(t0 + b * beat + beat / 2, beat * 0.4, note_hz(root - 12), 0.1, "bass", 0, 6.0)
        steps = 8
        for st in range(steps):
            if r.random() < (0.7 if drive else 0.5):
                deg = lead_scale[int(r.random() * len(lead_scale))]
                add(t0 + st * beat / 2, beat * 0.6, note_hz(root + 12 + deg), 0.1, "pluck", 0.25 * (1 if st % 2 else -1),
                    5.0)
    # percussion
    kick_len = int(0.15 * MRATE)
    kt = np.arange(kick_len) / MRATE
    kick = np.sin(2 * np.pi * (50 + 90 * np.exp(-kt * 30)) * kt) * np.exp(-kt * 18)
    hat_rng = np.random.default_rng(7)
    hat = hat_rng.uniform(-1, 1, int(0.04 * MRATE)) * np.exp(-np.arange(int(0.04 * MRATE)) / MRATE * 90)
    total_beats = bars * 4
    for b in range(total_beats):
        i0 = int(b * beat * MRATE)
        if drive or b % 2 == 0:
            idx = (np.arange(kick_len) + i0) % n
            out[idx, :] += kick[:, None] * (0.35 if drive else 0.25)
        for h in ((0.5,) if not drive else (0.25, 0.5, 0.75)):
            j0 = int((b + h) * beat * MRATE)
            idx = (np.arange(len(hat)) + j0) % n
            out[idx, :] += hat[:, None] * 0.06
    peak = np.max(np.abs(out)) or 1.0
    return out / peak * 0.79  # -2 dBFS


def mp3_bytes(which):
    """The loop as MP3 through LAME at 128 kbit/s CBR, or None when lame is
    missing (the caller reports it)."""
    lame = shutil.which("lame")
    if not lame:
        return None
    samples = music(which)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        dst = os.path.join(tmp, "out.mp3")
        with open(src, "wb") as f:
            f.write(wav_bytes(samples.reshape(-1), MRATE, 2))
        subprocess.run([lame, "--quiet", "-m", "j", "-b", "128", "--cbr", "-q", "5", "--noreplaygain", src, dst],
                       check=True)
        with open(dst, "rb") as f:
            return f.read()
