#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a demo folder of a dozen small, tagged MP3 files (silent MPEG 1 Layer III
frames with ID3v2.3 and ID3v1.1 tags), so that Virelo has something to show without
touching anyone's music. Usage: make-demo.py FOLDER"""

import os
import struct
import sys

TRACKS = [
    # artist, album, year, track, title, genre number, genre name
    ("The Lantern Owls", "Night Ferries", "2019", 1, "Harbour Lights", 17, "Rock"),
    ("The Lantern Owls", "Night Ferries", "2019", 2, "Salt and Iron", 17, "Rock"),
    ("The Lantern Owls", "Night Ferries", "2019", 3, "Late Crossing", 17, "Rock"),
    ("Mira Okafor", "Paper Suns", "2021", 1, "Copper Morning", 8, "Jazz"),
    ("Mira Okafor", "Paper Suns", "2021", 2, "Blue Hour", 8, "Jazz"),
    ("Mira Okafor", "Paper Suns", "2021", 3, "Café Noir", 8, "Jazz"),
    ("Kaito Mori", "Hanabi", "2018", 1, "夏の夜", 52, "Electronic"),
    ("Kaito Mori", "Hanabi", "2018", 2, "Glass Rain", 52, "Electronic"),
    ("Zofia Wróbel", "Łąki", "2020", 1, "Źródło", 80, "Folk"),
    ("Zofia Wróbel", "Łąki", "2020", 2, "Morning Field", 80, "Folk"),
    ("Grey Static", "Signals", "2015", 7, "Interference", 26, "Ambient"),
    ("Grey Static", "Signals", "2015", 8, "Carrier Wave", 26, "Ambient"),
]

FRAME = bytes([0xFF, 0xFB, 0x90, 0x00])  # MPEG 1 Layer III, 128 kbit/s, 44100 Hz, stereo
FRAME_LENGTH = 417


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def text_frame(frame_id, text):
    try:
        body = b"\x00" + text.encode("latin-1")
    except UnicodeEncodeError:
        body = b"\x01" + text.encode("utf-16")  # with byte order mark
    return frame_id.encode() + struct.pack(">I", len(body)) + b"\x00\x00" + body


def id3v2(artist, album, year, track, title, genre):
    frames = b"".join([
        text_frame("TIT2", title), text_frame("TPE1", artist), text_frame("TALB", album),
        text_frame("TYER", year), text_frame("TRCK", "%d/%d" % (track, 12)), text_frame("TCON", genre),
    ])
    frames += b"\x00" * 256  # padding
    return b"ID3\x03\x00\x00" + syncsafe(len(frames)) + frames


def latin1_field(text, width):
    return text.encode("latin-1", "replace")[:width].ljust(width, b"\x00")


def id3v1(artist, album, year, track, title, genre_number):
    return (b"TAG" + latin1_field(title, 30) + latin1_field(artist, 30) + latin1_field(album, 30)
            + latin1_field(year, 4) + latin1_field("", 28) + b"\x00" + bytes([track, genre_number]))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    audio = (FRAME + b"\x00" * (FRAME_LENGTH - 4)) * 40
    for artist, album, year, track, title, genre_number, genre in TRACKS:
        name = "%s - %02d - %s.mp3" % (artist, track, title)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(id3v2(artist, album, year, track, title, genre))
            f.write(audio)
            f.write(id3v1(artist, album, year, track, title, genre_number))
    print(folder)


if __name__ == "__main__":
    main()
