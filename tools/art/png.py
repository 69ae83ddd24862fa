"""A small RGBA canvas and PNG writer for the game's own simple art (no
third-party modules: zlib and struct only)."""
import math
import struct
import zlib


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        self.w = width
        self.h = height
        self.px = bytearray(bytes(colour) * (width * height))

    def _blend(self, i, r, g, b, a):
        if a >= 255:
            self.px[i:i + 4] = bytes((r, g, b, 255))
            return
        if a <= 0:
            return
        p = self.px
        da = p[i + 3]
        oa = a + da * (255 - a) // 255
        if oa == 0:
            return
        for k, c in enumerate((r, g, b)):
            p[i + k] = (c * a + p[i + k] * da * (255 - a) // 255) // oa
        p[i + 3] = oa

    def pixel(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            r, g, b, a = colour if len(colour) == 4 else (*colour, 255)
            self._blend((y * self.w + x) * 4, r, g, b, a)

    def rect(self, x0, y0, x1, y1, colour):
        """Fills [x0, x1) x [y0, y1); opaque colours are written a row at a time."""
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(x1)), min(self.h, int(y1))
        if x1 <= x0 or y1 <= y0:
            return
        colour = colour if len(colour) == 4 else (*colour, 255)
        if colour[3] == 255:
            row = bytes(colour) * (x1 - x0)
            for y in range(y0, y1):
                i = (y * self.w + x0) * 4
                self.px[i:i + len(row)] = row
            return
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.pixel(x, y, colour)

    def vgradient(self, y0, y1, top, bottom):
        for y in range(int(y0), int(y1)):
            t = (y - y0) / max(1, (y1 - y0 - 1))
            c = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)) + (255,)
            self.rect(0, y, self.w, y + 1, c)

    def rounded(self, x0, y0, x1, y1, radius, colour):
        """A rectangle with round corners, filled a row span at a time."""
        r = radius
        for y in range(int(y0), int(y1)):
            dy = max(y0 + r - y - 0.5, y + 0.5 - (y1 - r), 0)
            if dy > r:
                continue
            inset = r - math.sqrt(r * r - dy * dy) if dy > 0 else 0
            self.rect(x0 + inset, y, x1 - inset, y + 1, colour)

    def disc(self, cx, cy, radius, colour):
        self.rounded(cx - radius, cy - radius, cx + radius, cy + radius, radius, colour)

    def glow(self, cx, cy, rx, ry, colour, strength=1.0):
        """A soft ellipse: full at the centre, fading to nothing at its edge."""
        r, g, b = colour[:3]
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                d = math.hypot((x - cx) / rx, (y - cy) / ry)
                if d < 1.0:
                    self.pixel(x, y, (r, g, b, int(255 * strength * (1.0 - d) ** 1.5)))

    def blit(self, other, ox, oy):
        for y in range(other.h):
            i = ((oy + y) * self.w + ox) * 4
            j = y * other.w * 4
            self.px[i:i + other.w * 4] = other.px[j:j + other.w * 4]

    def save(self, path):
        raw = bytearray()
        stride = self.w * 4
        for y in range(self.h):
            raw.append(0)
            raw += self.px[y * stride:(y + 1) * stride]

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n')
            f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0)))
            f.write(chunk(b'IDAT', zlib.compress(bytes(raw), 9)))
            f.write(chunk(b'IEND', b''))
