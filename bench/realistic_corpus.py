#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Write Tags of one field and a folder load over a realistic corpus, virelo-cli against
mutagen's mid3v2, side by side in one run.

The corpus is made once in a temporary folder with the other programs' own writers: lame
(the audio, and its own ID3v1/ID3v2 tags), mutagen (ID3v2.3 and v2.4, with and without
padding, pictures, lyrics), eyeD3 (v2.4 with its padding), id3v2 (v2.3 plus ID3v1), hand-made
ID3v2.2 tags, ID3v1-only files, nested artist/album folders and a few damaged files. A writer
that is missing is skipped with a message (its share of the files goes to mutagen).

Each timed write starts from a fresh copy of the pristine corpus (copied and synced outside
the timing), so that the tags without room need a new tag every time. Rows:
  virelo        virelo-cli --recurse write --tag v2 --title T FOLDER (flushes to disk)
  virelo nosync the same under eatmydata (the flushes become no-ops); skipped without it
  mid3v2        mid3v2 -t T FILES... (never flushes)
each alone and while another process writes a large file (the "busy" column). The read row
is `virelo-cli --recurse list --tag v1,v2 FOLDER` against the least I/O (open, read the first
4 KiB and the last 128 bytes, close) done by a small C program, both on a warm cache.

Usage: python3 bench/realistic_corpus.py [--cli build/virelo-cli] [--files 2000,20000]
                                         [--keep DIR] [--repeat N]
Wall and CPU (user+sys of the children) are printed with the load average at each row.
"""

import argparse
import os
import random
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# Longer than every title in the corpus: tags without padding need a new tag.
TITLE = "A title longer than the ones the other taggers wrote"


def have(program):
    return shutil.which(program) is not None


def note(text):
    print(text, file=sys.stderr, flush=True)


# ---------------------------------------------------------------- audio
def mpeg_frames(count, bitrate_index=9):
    """MPEG-1 Layer III frames at 44.1 kHz (index 9 = 128 kbit/s), made by bytes: the audio
    when lame is missing."""
    rates = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
    size = 144 * rates[bitrate_index] * 1000 // 44100
    header = bytes([0xFF, 0xFB, (bitrate_index << 4) | 0x00, 0x44])
    return (header + bytes(size - 4)) * count


def wav_bytes(seconds, seed):
    rnd = random.Random(seed)
    rate = 22050
    n = int(rate * seconds)
    samples = bytearray()
    phase = 0.0
    step = rnd.uniform(0.02, 0.2)
    import math
    for _ in range(n):
        phase += step
        samples += struct.pack("<h", int(8000 * math.sin(phase)))
    header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(samples))
    return header + bytes(samples)


def make_sources(work):
    """A few distinct audio streams: (name, bytes, made by lame?)."""
    sources = []
    if have("lame"):
        for i, (seconds, opts) in enumerate([(1.0, ["-b", "128"]), (2.0, ["-V", "4"]), (0.6, ["-b", "64"])]):
            wav = os.path.join(work, f"src{i}.wav")
            mp3 = os.path.join(work, f"src{i}.mp3")
            with open(wav, "wb") as f:
                f.write(wav_bytes(seconds, i))
            subprocess.run(["lame", "--quiet", "--noreplaygain"] + opts + [wav, mp3], check=True)
            with open(mp3, "rb") as f:
                sources.append(f.read())
    else:
        note("lame is missing: the audio is made byte by byte and lame's own tags are skipped")
        sources = [mpeg_frames(40), mpeg_frames(80, 5), mpeg_frames(25, 11)]
    return sources


# ---------------------------------------------------------------- tags by hand
def synchsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def id3v22_tag(title, artist, padding):
    frames = b""
    for fid, text in (("TT2", title), ("TP1", artist), ("TAL", "Album")):
        data = b"\x00" + text.encode("latin-1")
        frames += fid.encode() + struct.pack(">I", len(data))[1:] + data
    body = frames + bytes(padding)
    return b"ID3\x02\x00\x00" + synchsafe(len(body)) + body


def id3v1_tag(title, artist):
    def field(text, n):
        return text.encode("latin-1")[:n].ljust(n, b"\x00")
    return b"TAG" + field(title, 30) + field(artist, 30) + field("Album", 30) + b"2001" + \
        field("comment", 28) + b"\x00\x05" + bytes([17])


# ---------------------------------------------------------------- corpus
WRITERS = ["mutagen23_room", "mutagen24_room", "mutagen23_tight", "mutagen24_picture",
           "eyed3", "id3v2", "lame_tags", "v22", "v1_only"]
# Shares out of 100: about 16 % tight tags, 11 % ID3v1 only, the rest with room.
SHARES = {"mutagen23_room": 18, "mutagen24_room": 14, "mutagen23_tight": 10, "mutagen24_picture": 8,
          "eyed3": 12, "id3v2": 12, "lame_tags": 9, "v22": 6, "v1_only": 11}


def build_corpus(root, count, sources):
    import mutagen.id3 as id3
    rnd = random.Random(count)
    plan = []
    for writer, share in SHARES.items():
        plan += [writer] * share
    available = {w: True for w in WRITERS}
    if not have("eyeD3"):
        note("eyeD3 is missing: its files are tagged by mutagen")
        available["eyed3"] = False
    if not have("id3v2"):
        note("id3v2 is missing: its files are tagged by mutagen")
        available["id3v2"] = False
    if not have("lame"):
        available["lame_tags"] = False
    by_writer = {w: [] for w in WRITERS}
    damaged = max(3, count * 3 // 1000)
    for i in range(count):
        artist = f"Artist {i % 97}"
        album = f"Album {i % 13}"
        folder = os.path.join(root, artist, album) if i % 5 else os.path.join(root, artist)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, f"{i:05d} Track {i}.mp3")
        writer = plan[i % len(plan)]
        if not available[writer]:
            writer = "mutagen23_tight" if writer == "lame_tags" else "mutagen24_room"
        audio = sources[i % len(sources)]
        title = f"Song {i} " + "x" * rnd.randint(0, 20)
        if writer == "v22":
            data = id3v22_tag(title, artist, rnd.choice([0, 0, 256])) + audio
        elif writer == "v1_only":
            data = audio + id3v1_tag(title, artist)
        elif writer == "lame_tags":
            data = None  # retagged by lame below
        else:
            data = audio
        if data is not None:
            with open(path, "wb") as f:
                f.write(data)
        by_writer[writer].append((path, title, artist, album, audio))

    for path, title, artist, album, _ in by_writer["mutagen23_room"] + by_writer["mutagen24_room"] + \
            by_writer["mutagen23_tight"] + by_writer["mutagen24_picture"]:
        tags = id3.ID3()
        tags.add(id3.TIT2(encoding=3, text=title))
        tags.add(id3.TPE1(encoding=3, text=artist))
        tags.add(id3.TALB(encoding=3, text=album))
        tags.add(id3.TRCK(encoding=3, text="3/12"))
        v = 3 if "23" in path_writer(by_writer, path) else 4
        padding = 0 if "tight" in path_writer(by_writer, path) else None
        if "picture" in path_writer(by_writer, path):
            tags.add(id3.APIC(encoding=0, mime="image/jpeg", type=3, desc="", data=b"\xff\xd8\xff" + bytes(20000)))
            tags.add(id3.USLT(encoding=1, lang="eng", desc="", text="La la la\n" * 40))
        kwargs = {"v2_version": v, "v1": 2 if rnd.random() < 0.3 else 0}
        if padding is not None:
            kwargs["padding"] = lambda info: 0
        tags.save(path, **kwargs)

    batch = 400
    eyed3_files = by_writer["eyed3"]
    for start in range(0, len(eyed3_files), batch):
        chunk = eyed3_files[start:start + batch]
        subprocess.run(["eyeD3", "--quiet", "--no-color", "--to-v2.4", "-a", "Some Artist", "-A", "Some Album",
                        "-t", "Some title", "-n", "4"] + [c[0] for c in chunk],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    id3v2_files = by_writer["id3v2"]
    for start in range(0, len(id3v2_files), batch):
        chunk = id3v2_files[start:start + batch]
        subprocess.run(["id3v2", "-a", "Some Artist", "-A", "Some Album", "-t", "T", "-T", "4"] + [c[0] for c in chunk],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # lame writes its tags while encoding; the encoded stream is made once per source and title.
    if by_writer["lame_tags"]:
        wav = os.path.join(os.path.dirname(root), "lame.wav")
        with open(wav, "wb") as f:
            f.write(wav_bytes(0.5, 99))
        variants = []
        for k, extra in enumerate([["--add-id3v2"], ["--id3v2-only"], ["--id3v1-only"]]):
            out = os.path.join(os.path.dirname(root), f"lame{k}.mp3")
            subprocess.run(["lame", "--quiet", "-b", "96", "--tt", "Lame title", "--ta", "Lame artist",
                            "--tl", "Lame album"] + extra + [wav, out], check=True)
            with open(out, "rb") as f:
                variants.append(f.read())
        for n, (path, *_rest) in enumerate(by_writer["lame_tags"]):
            with open(path, "wb") as f:
                f.write(variants[n % len(variants)])

    # Damaged files: a tag size past the end, garbage where the audio should be, an empty
    # file, a tag header cut off.
    paths = sorted(p for w in WRITERS for (p, *_r) in by_writer[w])
    for n, path in enumerate(rnd.sample(paths, damaged)):
        kind = n % 4
        if kind == 0:
            with open(path, "r+b") as f:
                f.write(b"ID3\x03\x00\x00\x7f\x7f\x7f\x7f")
        elif kind == 1:
            with open(path, "wb") as f:
                f.write(bytes(rnd.getrandbits(8) for _ in range(3000)))
        elif kind == 2:
            open(path, "wb").close()
        else:
            with open(path, "wb") as f:
                f.write(b"ID3\x04\x00")
    return paths


_writer_of = {}


def path_writer(by_writer, path):
    if not _writer_of:
        for w, items in by_writer.items():
            for item in items:
                _writer_of[item[0]] = w
    return _writer_of[path]


def describe(paths):
    import mutagen.id3 as id3
    versions = {}
    for p in paths:
        try:
            with open(p, "rb") as f:
                head = f.read(10)
            if head[:3] == b"ID3" and len(head) == 10:
                key = f"v2.{head[3]}"
            else:
                f2 = open(p, "rb")
                f2.seek(0, 2)
                size = f2.tell()
                f2.seek(max(0, size - 128))
                key = "v1 only" if f2.read(3) == b"TAG" else "no tag"
                f2.close()
        except OSError:
            key = "unreadable"
        versions[key] = versions.get(key, 0) + 1
    _ = id3
    return ", ".join(f"{k}: {v}" for k, v in sorted(versions.items()))


# ---------------------------------------------------------------- timing
class BigWriter:
    """Another program writing a large file (256 MiB, over and over) while a row runs."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "big-writer.bin")
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)

    def run(self):
        block = os.urandom(1 << 20)
        while not self.stop.is_set():
            with open(self.path, "wb") as f:
                for _ in range(256):
                    if self.stop.is_set():
                        break
                    f.write(block)

    def __enter__(self):
        self.thread.start()
        time.sleep(1.0)  # let it build up dirty pages
        return self

    def __exit__(self, *exc):
        self.stop.set()
        self.thread.join()
        os.unlink(self.path)


def timed(argv):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    proc = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu, proc.returncode


def fresh_copy(pristine, work):
    if os.path.exists(work):
        shutil.rmtree(work)
    shutil.copytree(pristine, work, symlinks=True)
    os.sync()


def list_files(folder):
    out = []
    for dirpath, _dirs, files in os.walk(folder):
        out += [os.path.join(dirpath, f) for f in files if f.endswith(".mp3")]
    return sorted(out)


MINIMUM_IO_C = r"""
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
/* The least I/O of a folder load: open, the first 4 KiB, the last 128 bytes, close. */
int main(void) {
  char path[4096], head[4096], tail[128];
  while (fgets(path, sizeof path, stdin)) {
    path[strcspn(path, "\n")] = 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (pread(fd, head, sizeof head, 0) < 0) {}
    off_t size = lseek(fd, 0, SEEK_END);
    if (pread(fd, tail, sizeof tail, size > 128 ? size - 128 : 0) < 0) {}
    close(fd);
  }
  return 0;
}
"""


def minimum_io_program(work):
    source = os.path.join(work, "minimum_io.c")
    binary = os.path.join(work, "minimum_io")
    with open(source, "w") as f:
        f.write("#include <string.h>\n" + MINIMUM_IO_C)
    if subprocess.run(["cc", "-O2", "-o", binary, source]).returncode != 0:
        return None
    return binary


def timed_minimum_io(binary, files):
    data = ("\n".join(files) + "\n").encode()
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    subprocess.run([binary], input=data, check=True)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def load():
    return "%.2f" % os.getloadavg()[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", action="append",
                        help="a virelo-cli to time (given twice: two builds side by side); default build/virelo-cli")
    parser.add_argument("--files", default="2000,20000")
    parser.add_argument("--keep", help="make the corpora in this folder and keep them")
    parser.add_argument("--repeat", type=int, default=1, help="timed runs per row (the best is shown)")
    parser.add_argument("--no-busy", action="store_true", help="skip the rows with another writer")
    args = parser.parse_args()
    clis = [os.path.abspath(c) for c in (args.cli or [os.path.join(HERE, "..", "build", "virelo-cli")])]
    for cli in clis:
        if not os.access(cli, os.X_OK):
            sys.exit(f"{cli} is not built (cmake --build build --target virelo-cli)")
    cli = clis[0]
    mid3v2 = shutil.which("mid3v2")
    if mid3v2 is None:
        note("mid3v2 is missing: its rows are skipped")
    eatmydata = shutil.which("eatmydata")
    if eatmydata is None:
        note("eatmydata is missing: the rows without the flush are skipped")

    base = args.keep or tempfile.mkdtemp(prefix="virelo-corpus-")
    os.makedirs(base, exist_ok=True)
    try:
        sources = make_sources(base)
        minimum = minimum_io_program(base)
        print(f"# virelo-cli: {', '.join(clis)}; cores: {os.cpu_count()}; load at start: {load()}")
        print("| files | row | quiet wall s | quiet CPU s | busy wall s | busy CPU s | load |")
        print("|---:|---|---:|---:|---:|---:|---:|")
        for count in [int(c) for c in args.files.split(",")]:
            pristine = os.path.join(base, f"corpus-{count}")
            if not os.path.isdir(pristine):
                t = time.monotonic()
                _writer_of.clear()
                build_corpus(pristine, count, sources)
                note(f"corpus of {count} files made in {time.monotonic() - t:.0f} s")
            files = list_files(pristine)
            note(f"{count} files: {describe(files)}")
            work = os.path.join(base, "work")
            rows = []
            for n, one in enumerate(clis):
                label = "virelo" if len(clis) == 1 else f"virelo #{n + 1}"
                rows.append((label, [one, "--recurse", "write", "--tag", "v2", "--title", TITLE, work]))
                if eatmydata:
                    rows.append((label + " nosync",
                                 [eatmydata, one, "--recurse", "write", "--tag", "v2", "--title", TITLE, work]))
            if mid3v2:
                work_files = [os.path.join(work, os.path.relpath(p, pristine)) for p in files]
                rows.append(("mid3v2 (no flush)", [mid3v2, "-t", TITLE] + work_files))
            for name, argv in rows:
                cells = []
                for busy in (False, True):
                    if busy and args.no_busy:
                        cells += ["-", "-"]
                        continue
                    best = None
                    for _ in range(args.repeat):
                        fresh_copy(pristine, work)
                        if busy:
                            with BigWriter(base):
                                wall, cpu, _rc = timed(argv)
                        else:
                            wall, cpu, _rc = timed(argv)
                        if best is None or wall < best[0]:
                            best = (wall, cpu)
                    cells += [f"{best[0]:.2f}", f"{best[1]:.2f}"]
                print(f"| {count} | write: {name} | " + " | ".join(cells) + f" | {load()} |", flush=True)
            # The read: one load of both tags, against the least I/O, on a warm cache.
            fresh_copy(pristine, work)
            work_files = list_files(work)
            for n, one in enumerate(clis):
                label = "" if len(clis) == 1 else f" #{n + 1}"
                timed([one, "--recurse", "list", "--tag", "v1,v2", work])  # warms the cache
                wall, cpu, _rc = timed([one, "--recurse", "list", "--tag", "v1,v2", work])
                print(f"| {count} | read: virelo-cli{label} list --tag v1,v2 | {wall:.2f} | {cpu:.2f} | - | - | {load()} |")
            if minimum:
                timed_minimum_io(minimum, work_files)
                wall, cpu = timed_minimum_io(minimum, work_files)
                print(f"| {count} | read: least I/O (open, 4 KiB, 128 B, close) | {wall:.2f} | {cpu:.2f} | - | - | {load()} |",
                      flush=True)
            shutil.rmtree(work)
    finally:
        if not args.keep:
            shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    main()
