#!/usr/bin/env python3
"""Mean colour of boxes in a picture, for the window test. Standard library only.

    region.py FILE X Y W H [X Y W H ...]

FILE is an X window dump (xwd, ZPixmap with 24 or 32 bits per pixel) or a PNG
(8-bit greyscale/RGB/RGBA/grey+alpha, not interlaced). X Y is the top-left corner of a
box in the picture's pixels (origin top-left). Prints one "R G B" line per box, each
channel the box's mean in 0..255 with one decimal. PNG pixels with alpha are averaged
as they are stored, without blending (use opaque boxes). Exit code 2 on a bad file
or a box outside the picture.
"""

import struct
import sys
import zlib


class Picture:
    def __init__(self, width, height, pixel):
        self.width = width
        self.height = height
        self.pixel = pixel  # pixel(x, y) -> (r, g, b)

    def mean(self, x, y, w, h):
        if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > self.width or y + h > self.height:
            raise ValueError("box %dx%d+%d+%d is outside the %dx%d picture" % (w, h, x, y, self.width, self.height))
        total = [0, 0, 0]
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                p = self.pixel(xx, yy)
                total[0] += p[0]
                total[1] += p[1]
                total[2] += p[2]
        n = float(w * h)
        return tuple(c / n for c in total)


def _shift_of(mask):
    shift = 0
    while mask and not (mask & 1):
        mask >>= 1
        shift += 1
    return shift, mask


def read_xwd(data):
    if len(data) < 100:
        raise ValueError("too short for an xwd file")
    fields = struct.unpack(">25I", data[:100])
    if fields[1] != 7:  # a header written in the other byte order
        fields = struct.unpack("<25I", data[:100])
        if fields[1] != 7:
            raise ValueError("not an xwd file (version %d)" % fields[1])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order, _unit, _bit_order,
     _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits_rgb, _entries,
     ncolors) = fields[:20]
    if pixmap_format != 2:
        raise ValueError("xwd pixmap format %d is not ZPixmap" % pixmap_format)
    if bits_per_pixel not in (24, 32):
        raise ValueError("xwd with %d bits per pixel is not supported" % bits_per_pixel)
    start = header_size + ncolors * 12
    pixels = data[start:start + bytes_per_line * height]
    if len(pixels) < bytes_per_line * height:
        raise ValueError("xwd file is truncated")
    step = bits_per_pixel // 8
    endian = "little" if byte_order == 0 else "big"
    channels = [_shift_of(m) for m in (red_mask, green_mask, blue_mask)]

    def pixel(x, y):
        at = y * bytes_per_line + x * step
        value = int.from_bytes(pixels[at:at + step], endian)
        out = []
        for shift, mask in channels:
            c = (value >> shift) & mask
            out.append(c * 255 // mask if mask else 0)
        return out

    return Picture(width, height, pixel)


def read_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a png file")
    at = 8
    idat = []
    width = height = depth = colour = interlace = None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _comp, _filter, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if width is None:
        raise ValueError("png without IHDR")
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("png colour type %s depth %s interlace %s is not supported" % (colour, depth, interlace))
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows = []
    prev = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line

    def pixel(x, y):
        row = rows[y]
        i = x * channels
        if channels < 3:
            return (row[i], row[i], row[i])
        return (row[i], row[i + 1], row[i + 2])

    return Picture(width, height, pixel)


def main(argv):
    if len(argv) < 6 or (len(argv) - 2) % 4:
        sys.stderr.write(__doc__)
        return 2
    try:
        with open(argv[1], "rb") as f:
            data = f.read()
        picture = read_png(data) if data[:4] == b"\x89PNG" else read_xwd(data)
        numbers = [int(v) for v in argv[2:]]
        for i in range(0, len(numbers), 4):
            r, g, b = picture.mean(*numbers[i:i + 4])
            print("%.1f %.1f %.1f" % (r, g, b))
    except (OSError, ValueError, zlib.error, struct.error) as error:
        sys.stderr.write("region.py: %s: %s\n" % (argv[1], error))
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
