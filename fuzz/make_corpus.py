#!/usr/bin/env python3
"""Writes the fuzz targets' starting inputs: small valid BMPs of every
depth and header kind we accept, and two pack files.
usage: make_corpus.py DIR   (makes DIR/bmp and DIR/pack)"""
import os
import struct
import sys


def bmp(w, h, bits, rows, palette=b'', comp=0, masks=b'', info=40, topdown=False):
    rowbytes = ((w * bits + 31) // 32) * 4
    data = b''.join(r.ljust(rowbytes, b'\0') for r in rows)
    start = 14 + info + len(masks) + len(palette)
    if info == 12:
        ih = struct.pack('<IHHHH', 12, w, h, 1, bits)
    else:
        ih = struct.pack('<IiiHHIIiiII', info, w, -h if topdown else h, 1, bits, comp,
                         len(data), 2835, 2835, len(palette) // 4, 0).ljust(info, b'\0')
    return struct.pack('<2sIHHI', b'BM', start + len(data), 0, 0, start) + ih + masks + palette + data


def record(w, h, name, pixels):
    return struct.pack('<HH', w, h) + name + b'\0' + b''.join(struct.pack('<H', p) for p in pixels)


def main(out):
    pal = bytes([0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0])
    bmps = {
        'rgb24': bmp(3, 2, 24, [bytes([0, 0, 255, 0, 255, 0, 255, 0, 0]),
                                bytes([0, 0, 0, 16, 16, 16, 255, 255, 255])]),
        'top24': bmp(2, 2, 24, [bytes([1, 2, 3, 4, 5, 6]), bytes([7, 8, 9, 0, 0, 0])], topdown=True),
        'pal8': bmp(4, 2, 8, [bytes([0, 1, 2, 3]), bytes([3, 2, 1, 0])], palette=pal),
        'pal4': bmp(4, 2, 4, [bytes([0x01, 0x23]), bytes([0x32, 0x10])], palette=pal),
        'mono': bmp(9, 2, 1, [bytes([0xAA, 0x80]), bytes([0x55, 0x00])], palette=pal[:8]),
        'rgb16': bmp(2, 2, 16, [struct.pack('<HH', 0x7C00, 0x03E0), struct.pack('<HH', 0x001F, 0x7FFF)]),
        'bf16': bmp(2, 2, 16, [struct.pack('<HH', 0xF800, 0x07E0), struct.pack('<HH', 0x001F, 0xFFFF)],
                    comp=3, masks=struct.pack('<III', 0xF800, 0x07E0, 0x001F)),
        'rgb32': bmp(2, 1, 32, [struct.pack('<II', 0x00FF8040, 0)]),
        'core24': bmp(2, 2, 24, [bytes([9, 8, 7, 6, 5, 4]), bytes([3, 2, 1, 0, 0, 0])], info=12),
        'v5bf32': bmp(2, 1, 32, [struct.pack('<II', 0xFF112233, 0x80445566)], info=124, comp=3),
    }
    packs = {
        'two': record(1, 1, b'B.BMP', [0x1234]) + record(2, 2, b'A.BMP', [0x7C00, 0x03E0, 0x001F, 0x7FFF]),
        'one': record(3, 1, b'A.BMP', [1, 2, 3]),
    }
    for kind, items in (('bmp', bmps), ('pack', packs)):
        os.makedirs(os.path.join(out, kind), exist_ok=True)
        for name, data in items.items():
            with open(os.path.join(out, kind, name + '.' + kind), 'wb') as f:
                f.write(data)


if __name__ == '__main__':
    main(sys.argv[1])
