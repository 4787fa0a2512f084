#!/usr/bin/env python3
"""Writes the game's six short hit sounds into data/audio as 16-bit mono WAV files.

Each is a plucked tone with a fast decay, different in pitch and colour so that hits on
different things can be told apart. Run it again to regenerate them; the output is stable.
"""
import math
import os
import struct
import wave

RATE = 22050
SOUNDS = {
    # name: (start Hz, end Hz, seconds, noise share)
    "badge_hit": (1320, 990, 0.16, 0.05),
    "block_hit": (220, 140, 0.14, 0.35),
    "end_game_brick_hit": (160, 90, 0.20, 0.45),
    "gate_hit": (880, 1175, 0.12, 0.05),
    "vimblesphere_hit": (660, 1320, 0.18, 0.0),
    "enemy_hit": (330, 200, 0.15, 0.25),
}


def samples(f0, f1, seconds, noise):
    n = int(RATE * seconds)
    phase = 0.0
    seed = 12345
    for i in range(n):
        t = i / n
        freq = f0 + (f1 - f0) * t
        phase += 2 * math.pi * freq / RATE
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        white = seed / 0x7FFFFFFF * 2 - 1
        envelope = math.exp(-5 * t) * min(1.0, i / (RATE * 0.004))
        value = ((1 - noise) * math.sin(phase) + noise * white) * envelope * 0.6
        yield int(max(-1.0, min(1.0, value)) * 32767)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "audio")
    os.makedirs(out, exist_ok=True)
    for name, (f0, f1, seconds, noise) in SOUNDS.items():
        with wave.open(os.path.join(out, name + ".wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", s) for s in samples(f0, f1, seconds, noise)))


if __name__ == "__main__":
    main()
