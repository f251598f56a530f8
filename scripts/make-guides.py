#!/usr/bin/env python3
"""Turns the user guide texts into small PDF files and draws the welcome sound.

Run by hand after editing resources/guides/*.txt; the results in resources/Resources
are committed. Uses only the standard library."""
import math
import os
import struct
import textwrap
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
GUIDES = os.path.join(HERE, "..", "resources", "guides")
OUT = os.path.join(HERE, "..", "resources", "Resources")


def pdf_escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def layout(lines):
    """Returns pages of (font, size, text) lines that fit an A4 page."""
    pages, page, y = [], [], 800
    for raw in lines:
        if raw.startswith("# "):
            items, font, size, gap = [raw[2:]], "F2", 18, 28
        elif raw.startswith("## "):
            items, font, size, gap = [raw[3:]], "F2", 13, 22
        else:
            items, font, size, gap = textwrap.wrap(raw, 88) or [""], "F1", 10.5, 14
        for item in items:
            if y < 60:
                pages.append(page)
                page, y = [], 800
            page.append((font, size, y, item))
            y -= gap
        y -= 4
    pages.append(page)
    return pages


def write_pdf(source, target):
    with open(source, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f]
    pages = layout(lines)
    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    font1 = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    font2 = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>")
    pages_id = len(objects) + 1 + 2 * len(pages)
    kids = []
    for page in pages:
        stream = b""
        for font, size, y, text in page:
            data = pdf_escape(text).encode("cp1252", errors="replace")
            stream += b"BT /%s %.1f Tf 56 %d Td (" % (font.encode(), size, y) + data + b") Tj ET\n"
        content = add(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"endstream")
        kids.append(add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 595 842] /Contents %d 0 R "
                        b"/Resources << /Font << /F1 %d 0 R /F2 %d 0 R >> >> >>" % (pages_id, content, font1, font2)))
    add(b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(b"%d 0 R" % k for k in kids), len(kids)))
    catalog = add(b"<< /Type /Catalog /Pages %d 0 R >>" % pages_id)
    out = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, catalog, xref)
    with open(target, "wb") as f:
        f.write(out)


def write_sound(target):
    rate = 22050
    frames = bytearray()
    for freq, length in ((660, 0.12), (880, 0.12), (1320, 0.22)):
        count = int(rate * length)
        for i in range(count):
            fade = min(1.0, (count - i) / (rate * 0.05))
            frames += struct.pack("<h", int(9000 * fade * math.sin(2 * math.pi * freq * i / rate)))
    with wave.open(target, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


if __name__ == "__main__":
    for language in ("english", "deutsch"):
        write_pdf(os.path.join(GUIDES, f"UserGuide_{language}.txt"), os.path.join(OUT, f"UserGuide_{language}.pdf"))
    write_sound(os.path.join(OUT, "WelcomeSound.wav"))
