#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<what>/: small, valid examples of every
kind of input each parser meets, and a few damaged ones. Run from this folder; the result is kept
in the project."""

import io
import os
import struct
import wave
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
PICT_FIXTURES = os.path.join(HERE, "..", "picture", "fixtures")


def write(what, name, data):
    folder = os.path.join(HERE, "corpus", what)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- BMP pictures -------------------------------------------------------------------------------
PALETTE = [(255, 255, 255), (32, 16, 224), (64, 192, 48), (153, 0, 0)]  # as B, G, R


def bmp(width, height, bpp, rows, colours=(), compression=0, v4=False):
    """rows: the pixel bytes, bottom row first, each row already padded to 4 bytes."""
    info = 108 if v4 else 40
    offset = 14 + info + 4 * len(colours)
    head = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    head += struct.pack("<IiiHHIIiiII", info, width, height, 1, bpp, compression, len(rows), 2835, 2835,
                        len(colours), 0)
    if v4:
        head += struct.pack("<IIIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0x73524742) + bytes(48)
    for b, g, r in colours:
        head += bytes((b, g, r, 0))
    return head + rows


def pad(row):
    return row + bytes(-len(row) % 4)


def index_of(x, y):
    return (x + 2 * y) % 4


def indexed_rows(width, height, bpp):
    out = b""
    for y in reversed(range(height)):
        bits, acc, used = bytearray(), 0, 0
        for x in range(width):
            acc, used = (acc << bpp) | index_of(x, y) % (1 << bpp), used + bpp
            if used == 8:
                bits.append(acc)
                acc, used = 0, 0
        if used:
            bits.append(acc << (8 - used))
        out += pad(bytes(bits))
    return out


def true_rows(width, height, bpp):
    out = b""
    for y in reversed(range(height)):
        row = b""
        for x in range(width):
            b, g, r = PALETTE[index_of(x, y)]
            row += bytes((b, g, r)) + (bytes((255,)) if bpp == 32 else b"")
        out += pad(row)
    return out


def bmps():
    w, h = 5, 3
    return {
        "1bit.bmp": bmp(w, h, 1, indexed_rows(w, h, 1), PALETTE[:2]),
        "4bit.bmp": bmp(w, h, 4, indexed_rows(w, h, 4), PALETTE),
        "8bit.bmp": bmp(w, h, 8, indexed_rows(w, h, 8), PALETTE),
        "rle8.bmp": bmp(w, h, 8, bytes((0, 3, 3, 2, 1, 0, 2, 0, 0, 0, 2, 1, 1, 0, 1, 2, 1, 3, 0, 0,
                                        1, 0, 0, 3, 1, 2, 3, 0, 1, 0, 0, 0, 0, 1)), PALETTE, compression=1),
        "rle4.bmp": bmp(w, h, 4, bytes((0, 3, 0x32, 0x10, 2, 0x00, 0, 0, 2, 0x11, 1, 0x00, 2, 0x23, 0, 0,
                                        0, 5, 0x01, 0x23, 0x00, 0, 0, 0, 0, 1)), PALETTE, compression=2),
        "24bit.bmp": bmp(w, h, 24, true_rows(w, h, 24)),
        "32bit-bitfields.bmp": bmp(w, h, 32, true_rows(w, h, 32), compression=3, v4=True),
        "top-down.bmp": bmp(w, -h, 24, true_rows(w, h, 24)),
    }


# --- page volumes -------------------------------------------------------------------------------
def page(width, height, n):
    """A small page: white, a black cross, grey n at (1, 1); 24 bits."""
    rows = b""
    for y in reversed(range(height)):
        row = b""
        for x in range(width):
            if x == width // 2 or y == height // 2:
                px = (0, 0, 0)
            elif (x, y) == (1, 1):
                px = (n, n, n)
            else:
                px = (255, 255, 255)
            row += bytes(px)
        rows += pad(row)
    return bmp(width, height, 24, rows)


def numbers(width, height):
    rows = b""
    for y in reversed(range(height)):
        rows += pad(bytes(c for x in range(width) for c in ((0, 0, 0) if 2 <= x <= 4 and 2 <= y <= 5
                                                            else (255, 255, 255))))
    return bmp(width, height, 24, rows)


def volume(entries, method):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, data)
    return buffer.getvalue()


def point(x, y):
    return struct.pack(">HH", x, y)


def stating_size(data, entry, size):
    """The volume with the uncompressed size stated for `entry` changed, in the entry's own header
    and in the directory: eight bytes."""
    data, name = bytearray(data), entry.encode()
    for signature, name_length_at, name_at, size_at in ((b"PK\x03\x04", 26, 30, 22), (b"PK\x01\x02", 28, 46, 24)):
        at = data.find(signature)
        while data[at + name_at:at + name_at + struct.unpack_from("<H", data, at + name_length_at)[0]] != name:
            at = data.find(signature, at + 4)
        struct.pack_into("<I", data, at + size_at, size)
    return bytes(data)


LARGEST_BINARY_FILE = 4 << 20  # the largest page entry read


# --- sounds -------------------------------------------------------------------------------------
def wav(rate, channels, width, frames):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        data = bytearray()
        for i in range(frames):
            for c in range(channels):
                v = (i * 37 + c * 11) % 200 - 100
                data += (v + 128).to_bytes(1, "little") if width == 1 else (v * 100).to_bytes(width, "little",
                                                                                               signed=True)
        w.writeframes(bytes(data))
    return buffer.getvalue()


def float_wav(rate, samples):
    data = b"".join(struct.pack("<f", s) for s in samples)
    fmt = struct.pack("<HHIIHH", 3, 1, rate, rate * 4, 4, 32)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def aiff(rate, frames):
    def extended(value):  # 80-bit IEEE extended, as AIFF stores its rate
        exponent = value.bit_length() - 1
        return struct.pack(">HQ", 16383 + exponent, value << (63 - exponent))
    data = b"".join(struct.pack(">h", (i * 300) % 6000 - 3000) for i in range(frames))
    comm = struct.pack(">hIh", 1, frames, 16) + extended(rate)
    body = b"AIFF" + b"COMM" + struct.pack(">I", len(comm)) + comm
    body += b"SSND" + struct.pack(">I", len(data) + 8) + bytes(8) + data
    return b"FORM" + struct.pack(">I", len(body)) + body


def with_rate(data, rate):
    at = data.index(b"fmt ") + 12
    return data[:at] + struct.pack("<I", rate) + data[at + 4:]


# --- designer records ---------------------------------------------------------------------------
def entry(name, form, value):
    out = name.encode() + b" "
    if form == "i":
        return out + struct.pack(">i", value)
    if form == "b":
        return out + bytes((1 if value else 0,))
    if form == "c":
        return out + bytes(value)
    data = value.encode()
    return out + struct.pack(">i", len(data)) + data


def record(*entries):
    return b"".join(entry(*e) for e in entries)


def placed(name, left, top, width, height, tab):
    return record(("Name", "s", name), ("Index", "i", -2**31), ("Left", "i", left), ("Top", "i", top),
                  ("Width", "i", width), ("Height", "i", height), ("Visible", "b", True), ("Enabled", "b", True),
                  ("AutoDeactivate", "b", True), ("HelpTag", "s", ""), ("LockLeft", "b", False),
                  ("LockTop", "b", False), ("LockRight", "b", False), ("LockBottom", "b", False),
                  ("TabIndex", "i", tab), ("TabPanelIndex", "i", 0), ("InitialParent", "s", ""))


def main():
    for name in ("bilevel.pict", "narrow-direct.pict", "narrow-indexed.pict", "pattern-alpha.pict",
                 "pattern-direct.pict", "pattern-indexed.pict", "wide-direct.pict"):
        with open(os.path.join(PICT_FIXTURES, name), "rb") as f:
            data = f.read()
        write("pict", name, data)
        if name.startswith("pattern"):
            write("picture", name, data)
    with open(os.path.join(PICT_FIXTURES, "pattern-direct.pict"), "rb") as f:
        pict = f.read()
    write("pict", "without-file-header.pict", pict[512:])
    write("pict", "cut-short.pict", pict[:600])

    for name, data in bmps().items():
        write("picture", name, data)
    write("picture", "cut-short.bmp", bmps()["24bit.bmp"][:60])
    write("picture", "8bit-last-row-missing.bmp", bmps()["8bit.bmp"][:-8])
    write("picture", "rle8-cut-short.bmp", bmps()["rle8.bmp"][:-5])
    write("picture", "not-a-picture.txt", b"This is a text, not a picture.\n")

    p1, p1n = page(16, 12, 1), numbers(16, 12)
    write("page_volume", "deflated.hby", point(3, 3) + volume([("p1.bmp", p1), ("p1n.bmp", p1n)], zipfile.ZIP_DEFLATED))
    write("page_volume", "stored.hby", point(12, 9) + volume([("p1.bmp", p1), ("p1n.bmp", p1n)], zipfile.ZIP_STORED))
    write("page_volume", "in-a-folder.hby", point(1, 1) + volume([("p1.bmp/", b""), ("p1n.bmp", p1n)], zipfile.ZIP_STORED))
    damaged = bytearray(volume([("p1.bmp", p1), ("p1n.bmp", p1n)], zipfile.ZIP_STORED))
    damaged[30 + len("p1.bmp") + 60] ^= 0xFF  # a pixel of p1.bmp: the checksum no longer agrees
    write("page_volume", "checksum-fails.hby", point(3, 3) + bytes(damaged))
    write("page_volume", "not-a-volume.hby", point(0, 0) + b"PK\x03\x04 and nothing more")
    normal = volume([("p1.bmp", p1), ("p1n.bmp", p1n)], zipfile.ZIP_DEFLATED)
    write("page_volume", "states-256-mib.hby", point(3, 3) + stating_size(normal, "p1.bmp", 256 << 20))
    zeros = volume([("p1.bmp", bytes(LARGEST_BINARY_FILE + 1)), ("p1n.bmp", p1n)], zipfile.ZIP_DEFLATED)
    write("page_volume", "zeros-past-the-limit.hby", point(3, 3) + zeros)
    write("page_volume", "inflates-past-its-stated-size.hby", point(3, 3) + stating_size(zeros, "p1.bmp", len(p1)))
    cut = volume([("p1.bmp", p1[:len(p1) - len(p1) // 3]), ("p1n.bmp", p1n)], zipfile.ZIP_DEFLATED)
    write("page_volume", "page-cut-short.hby", point(3, 3) + cut)

    with open(os.path.join(HERE, "..", "..", "resources", "ReadMeFirstMac0.txt"), "rb") as f:
        write("help_text", "help.txt", f.read())
    write("help_text", "latin1.txt", "Café, crème brûlée\n".encode("latin-1"))
    write("help_text", "utf8.txt", "Größe: 10 × 20 — 🐻\n".encode("utf-8"))
    write("help_text", "broken-utf8.txt", b"caf\xc3 \xe2\x82 \xf0\x9f\x90\n\xed\xa0\x80\xc0\xaf")
    write("help_text", "empty.txt", b"")
    write("help_text", "one-line-past-the-limit.txt", b"a" * ((32 << 10) + 1))

    write("sound", "8bit-mono-8k.wav", wav(8000, 1, 1, 200))
    write("sound", "16bit-stereo-44k.wav", wav(44100, 2, 2, 300))
    write("sound", "24bit-mono-48k.wav", wav(48000, 1, 3, 200))
    write("sound", "float-mono-48k.wav", float_wav(48000, [0.25, -0.5, float("nan"), float("inf"), 0.75] * 20))
    write("sound", "mono-22k.aiff", aiff(22050, 300))
    write("sound", "rate-4hz.wav", with_rate(wav(44100, 2, 2, 300), 4))
    write("sound", "cut-in-header.wav", wav(44100, 1, 2, 100)[:30])

    write("designer_record", "window.rec", record(
        ("Width", "i", 895), ("Height", "i", 685), ("MinWidth", "i", 895), ("MinHeight", "i", 685),
        ("MaxWidth", "i", 900), ("MaxHeight", "i", 685), ("Resizeable", "b", False), ("LiveResize", "b", False),
        ("CloseButton", "b", False), ("MinimizeButton", "b", True), ("MaximizeButton", "b", False),
        ("Title", "s", ""), ("Frame", "i", 9), ("Placement", "i", 2), ("Composite", "b", True),
        ("HasBackColor", "b", False), ("BackColor", "c", (0xB3, 0xB3, 0xB3)), ("Visible", "b", True),
        ("FullScreen", "b", False), ("MenuBarVisible", "b", True), ("MacProcID", "i", 0)))
    write("designer_record", "static-text.rec", placed("stPage", 12, 620, 250, 20, 3) + record(
        ("Text", "s", "Page x of .."), ("TextFont", "s", "Geneva"), ("TextSize", "i", 18), ("TextAlign", "i", 0),
        ("TextColor", "c", (0, 0, 0)), ("Bold", "b", False), ("Italic", "b", False), ("Underline", "b", False),
        ("Multiline", "b", False)))
    write("designer_record", "rectangle.rec", placed("Rectangle1", 822, 7, 64, 32, 5) + record(
        ("FillColor", "c", (255, 255, 255)), ("BorderWidth", "i", 1), ("TopLeftColor", "c", (0, 0, 0)),
        ("BottomRightColor", "c", (0, 0, 0))))
    write("designer_record", "oval.rec", placed("ovlCurrentColor", 830, 632, 49, 49, 31) + record(
        ("FillColor", "c", (255, 255, 255)), ("BorderColor", "c", (0, 0, 0)), ("BorderWidth", "i", 2)))
    write("designer_record", "inside-a-rectangle.rec", placed("StaticText2", 842, 13, 23, 20, 0) + record(
        ("Text", "s", "1"), ("InitialParent", "s", "Rectangle1")))
    write("designer_record", "bevel-button.rec", placed("bbNext", 75, 646, 50, 22, 2) + record(
        ("Caption", "s", ">"), ("CaptionAlign", "i", 3), ("CaptionPlacement", "i", 1), ("Bevel", "i", 0),
        ("ButtonType", "i", 0), ("HasMenu", "i", 0), ("IconAlign", "i", 0), ("IconDX", "i", 0), ("IconDY", "i", 0)))
    write("designer_record", "check-box.rec", placed("chOverlay", 134, 646, 100, 20, 6) + record(
        ("Caption", "s", "Numbers"), ("State", "i", 1), ("Value", "b", True)))
    write("designer_record", "edit-field.rec", placed("EditField1", 201, 8, 493, 461, 0) + record(
        ("ReadOnly", "b", True), ("Multiline", "b", True), ("Styled", "b", True), ("ScrollbarVertical", "b", True),
        ("Border", "b", True), ("LimitText", "i", 0), ("Alignment", "i", 0), ("Text", "s", "")))
    write("designer_record", "timer.rec", record(("Name", "s", "Timer2"), ("Index", "i", -2**31), ("Mode", "i", 0),
                                                 ("Period", "i", 100)))
    write("designer_record", "size-out-of-range.rec", record(("Width", "i", -2**31), ("Height", "i", 685)))


if __name__ == "__main__":
    main()
