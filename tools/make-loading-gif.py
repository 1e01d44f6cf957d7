#!/usr/bin/env python3
"""Draws resources/app/icons/loading.gif: a ring of eight dots whose bright
head turns once per second (12 frames, 30 x 30). Written with the standard
library only; the LZW stream clears its table before codes grow past five
bits, which every GIF reader accepts."""
import math
import struct
import sys

SIZE = 30
FRAMES = 12
DOTS = 8
LEVELS = 15  # palette 1..15: dot colour at rising strength; 0 is transparent
BG = (0x53, 0x53, 0x53)
FG = (0x39, 0x88, 0xfb)


def palette():
    colours = [BG]
    for i in range(1, 16):
        t = i / LEVELS
        colours.append(tuple(round(b + (f - b) * t) for b, f in zip(BG, FG)))
    return b''.join(bytes(c) for c in colours)


def frame(index):
    pixels = bytearray(SIZE * SIZE)
    centre = (SIZE - 1) / 2
    for d in range(DOTS):
        angle = 2 * math.pi * d / DOTS - math.pi / 2
        cx = centre + 10 * math.cos(angle)
        cy = centre + 10 * math.sin(angle)
        age = (index * DOTS / FRAMES - d) % DOTS
        strength = max(0.2, 1.0 - age / DOTS)
        radius = 2.2 + 1.0 * strength
        for y in range(SIZE):
            for x in range(SIZE):
                cover = 0
                for sy in range(4):
                    for sx in range(4):
                        px = x + (sx + 0.5) / 4
                        py = y + (sy + 0.5) / 4
                        if (px - cx - 0.5) ** 2 + (py - cy - 0.5) ** 2 <= radius * radius:
                            cover += 1
                if cover:
                    level = round(LEVELS * strength * cover / 16)
                    pixels[y * SIZE + x] = max(pixels[y * SIZE + x], level)
    return pixels


def lzw(pixels, min_code=4):
    clear = 1 << min_code
    end = clear + 1
    width = min_code + 1
    codes = []
    for i, p in enumerate(pixels):
        if i % 12 == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(end)
    out = bytearray()
    bits = 0
    nbits = 0
    for c in codes:
        bits |= c << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xff)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xff)
    blocks = bytearray([min_code])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks.append(len(chunk))
        blocks += chunk
    blocks.append(0)
    return bytes(blocks)


def main(path):
    data = bytearray(b'GIF89a')
    data += struct.pack('<HHBBB', SIZE, SIZE, 0xF3, 0, 0)  # global table of 16
    data += palette()
    data += b'\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00'  # loop forever
    for i in range(FRAMES):
        delay = 100 // FRAMES
        data += b'\x21\xF9\x04' + struct.pack('<BHBB', 0x09, delay, 0, 0)  # transparent 0, restore bg
        data += b'\x2C' + struct.pack('<HHHHB', 0, 0, SIZE, SIZE, 0)
        data += lzw(frame(i))
    data += b'\x3B'
    with open(path, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'resources/app/icons/loading.gif')
