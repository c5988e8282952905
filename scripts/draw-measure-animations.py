#!/usr/bin/env python3
# Usage: scripts/draw-measure-animations.py resources/images
# Draws the two measurement animations as small animated GIFs (four colours, a few frames).
import struct, sys

PALETTE = [(0x15, 0xBE, 0xEE), (0xFF, 0xFF, 0xFF), (0x50, 0x5A, 0x66), (0xF3, 0x42, 0x04)]
W, H = 160, 120

def lzw(pixels, min_size=2):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, acc, nbits = bytearray(), 0, 0
    def put(code, size):
        nonlocal acc, nbits
        acc |= code << nbits; nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF); acc >>= 8; nbits -= 8
    def reset():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_size + 1
    table, nxt, size = reset()
    put(clear, size)
    w = b''
    for p in pixels:
        wc = w + bytes([p])
        if wc in table:
            w = wc; continue
        put(table[w], size)
        table[wc] = nxt; nxt += 1
        if nxt > (1 << size) and size < 12:
            size += 1
        if nxt >= 4000:
            put(clear, size)
            table, nxt, size = reset()
        w = bytes([p])
    put(table[w], size); put(end, size)
    if nbits: out.append(acc & 0xFF)
    return bytes(out)

def blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]; out.append(len(chunk)); out += chunk
    return bytes(out + b'\x00')

def gif(frames, delay_cs):
    out = bytearray(b'GIF89a' + struct.pack('<HHBBB', W, H, 0xF1, 0, 0))
    for c in PALETTE: out += bytes(c)
    out += b'\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00'
    for f in frames:
        out += b'\x21\xF9\x04\x04' + struct.pack('<H', delay_cs) + b'\x00\x00'
        out += b'\x2C' + struct.pack('<HHHHB', 0, 0, W, H, 0) + b'\x02' + blocks(lzw(f))
    return bytes(out + b'\x3B')

def canvas():
    return [[0] * W for _ in range(H)]

def rect(c, x, y, w, h, colour):
    for j in range(max(0, y), min(H, y + h)):
        for i in range(max(0, x), min(W, x + w)):
            c[j][i] = colour

def disc(c, cx, cy, r, colour):
    for j in range(cy - r, cy + r + 1):
        for i in range(cx - r, cx + r + 1):
            if 0 <= i < W and 0 <= j < H and (i - cx) ** 2 + (j - cy) ** 2 <= r * r:
                c[j][i] = colour

def flat(c):
    return [p for row in c for p in row]

def pressure_frames():
    frames = []
    for step in range(4):
        c = canvas()
        rect(c, 40, 20, 80, 80, 1)          # the meter
        rect(c, 52, 30, 56, 30, 2)          # its screen
        for k in range(step):               # the reading filling in
            rect(c, 58 + k * 16, 38, 10, 14, 1)
        disc(c, 64, 80, 7, 3 if step == 0 else 2)   # the power key, pressed first
        disc(c, 96, 80, 7, 3 if step >= 2 else 2)   # then the user key
        frames.append(flat(c))
    return frames

def glucose_frames():
    frames = []
    for step in range(4):
        c = canvas()
        rect(c, 55, 40, 50, 70, 1)          # the meter
        rect(c, 62, 50, 36, 22, 2)          # its screen
        rect(c, 74, 40 - min(step, 1) * 0 - 22, 12, 22, 1)  # the strip, in
        if step >= 1:
            disc(c, 80, 4 + step * 4, 3, 3)  # a drop falling onto it
        if step == 3:
            rect(c, 68, 56, 24, 10, 1)      # the value shows
        frames.append(flat(c))
    return frames

target = sys.argv[1]
open(target + '/show.gif', 'wb').write(gif(pressure_frames(), 60))
open(target + '/howBG.gif', 'wb').write(gif(glucose_frames(), 60))
