#!/usr/bin/env python3
"""Writes the seed corpora of fuzz/corpus/ from the example game (beside the
hand-written seeds and the reproducers of fixed findings, which it leaves alone).

Usage: fuzz/make_seeds.py BIN_DIR
BIN_DIR holds vorn2-studio and vorn2 (for example build/release/bin). The game
is built from docs/example, and one saved game is made by playing it headless.
"""
import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
EXAMPLE = ROOT / "docs" / "example"
CORPUS = ROOT / "fuzz" / "corpus"

# The steps of the fuzz player (fuzz/support/key_host.cpp), by index.
STEPS = ["Enter", "Space", "Up", "Down", "Left", "Right", "Home", "PgUp", "End", "PgDn",
         "a", "r", "s", "c", "Esc", "O", "F1", "F2"] + [str(d) for d in range(10)] + ["wait", "prefix", "FF", "x"]
LETTERS = "ECATH"


def keys(*presses):
    """Key bytes for (name, times) pairs or names: a byte repeats its step 1 to 8 times."""
    out = bytearray()
    for press in presses:
        name, times = press if isinstance(press, tuple) else (press, 1)
        while times > 0:
            n = min(times, 8)
            out.append((n - 1) << 5 | STEPS.index(name))
            times -= n
    return bytes(out)


def play_input(file, key_bytes, letter, chapter=0):
    """A story_data or saves input: the file, the keys, the choice byte, the number of key bytes."""
    assert len(key_bytes) < 256
    return file + key_bytes + bytes([LETTERS.index(letter) + 5 * chapter, len(key_bytes)])


# Meeting the captain, talking, the next choice, confirming twice (the example's first chapter).
MEET = [("Down", 7), ("Right", 19), "Enter"]
TALK = [("Down", 10), ("Left", 19), "Enter", ("Right", 5), ("Down", 2), "Enter", ("Down", 2), "Enter", "Enter"]


def unpack_story(stream):
    """The story tables that the engine's reader expands from a story data file."""
    out = bytearray()
    at = 0
    while at < len(stream):
        b = stream[at]
        at += 1
        if b != 0:
            out.append(b)
        elif at == len(stream):
            out.append(0)
        else:
            out += bytes(stream[at] or 256)
            at += 1
    return out


def pack_story(tables):
    """A story data file for the tables: zero runs as 00h n."""
    out = bytearray()
    at = 0
    while at < len(tables):
        if tables[at] != 0:
            out.append(tables[at])
            at += 1
            continue
        run = 1
        while at + run < len(tables) and tables[at + run] == 0 and run < 255:
            run += 1
        out += bytes([0, run])
        at += run
    return bytes(out)


ETAT_TABLE = 80 + 336 + 168


def png(width, height, pixels, colour_type=3, depth=8):
    """A PNG of 8-bit samples (`pixels` one row after another), with a 256-entry palette."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    channels = {0: 1, 2: 3, 3: 1}[colour_type]
    row = width * channels
    raw = b"".join(b"\0" + bytes(pixels[y * row:(y + 1) * row]) for y in range(height))
    palette = chunk(b"PLTE", bytes(range(256)) * 3) if colour_type == 3 else b""
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))
            + palette + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def verbatim_files(bin_dir, data, work):
    """The verbatim.toml files that extract writes for the example game with bytes its sources cannot say."""
    game = work / "odd_game"
    game.mkdir()
    files = dict(data)
    files["pretext.bin"] = b"ABCDE" + files["pretext.bin"][5:]
    files["garde0.bin"] = bytes([1, 2, 3, 4, 5]) + files["garde0.bin"][5:]
    files["texte0.bin"] += b"stale"
    files["music0.bin"] += bytes([0x10, 0x20])
    files["E"] = bytes([0x1F]) + files["E"][1:]
    files["image0.bin"] += bytes([0x99] * 7)
    tables = unpack_story(files["str0.dat"])
    tables[ETAT_TABLE + 107] = 0x42  # a byte of the first etat that the engine never reads
    files["str0.dat"] = pack_story(tables)
    for name, bytes_ in files.items():
        (game / name).write_bytes(bytes_)
    sources = work / "odd_sources"
    subprocess.run([str(bin_dir / "vorn2-studio"), "extract", str(game), str(sources)], check=True)
    return {"game": (sources / "verbatim.toml").read_bytes(),
            "chapter0": (sources / "chapter0" / "verbatim.toml").read_bytes()}


def saved_game(bin_dir, game, work):
    """A saved game of slot 1, made by playing the example game headless."""
    script = work / "save.script"
    script.write_text("key Space\nkey Enter\nkey Down 7\nkey Right 19\nkey Enter\n"
                      "key Down 10\nkey Left 19\nkey Enter\nkey s\nkey 1\nkey Enter\n")
    saves = work / "saves"
    subprocess.run([str(bin_dir / "vorn2"), "E", "V2", "--data", str(game), "--saves", str(saves),
                    "--headless", str(script)], check=True, stderr=subprocess.DEVNULL)
    return (saves / "vorn1").read_bytes()


def main():
    bin_dir = pathlib.Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        game = work / "game"
        subprocess.run([str(bin_dir / "vorn2-studio"), "build", str(EXAMPLE), str(game)], check=True,
                       stdout=subprocess.DEVNULL)
        data = {p.name: p.read_bytes() for p in game.iterdir()}
        save = saved_game(bin_dir, game, work)
        verbatim = verbatim_files(bin_dir, data, work)


    write("story_data", "chapter0_talk_E", play_input(data["str0.dat"], keys(*MEET, *TALK), "E"))
    write("story_data", "chapter0_replay_undo_C",
          play_input(data["str0.dat"], keys(*MEET, *TALK, "r", ("Esc", 40), "a"), "C"))
    write("story_data", "chapter0_save_restore_A",
          play_input(data["str0.dat"], keys(*MEET, "s", "1", "Enter", "c", "1", "Enter", "wait"), "A"))
    # The captain's talk, then the sailor's, whose choice ends the chapter; chapter 1 follows.
    write("story_data", "chapter0_to_chapter1_E",
          play_input(data["str0.dat"], keys(*MEET, *TALK, "Down", ("Left", 3), "Enter", ("Up", 5), ("Left", 2), "Enter",
                                            ("Down", 4), ("Right", 5), "Enter", *MEET), "E"))
    write("story_data", "chapter1_talk_T", play_input(data["str1.dat"], keys(*MEET, *TALK), "T", 1))
    write("story_data", "chapter6_picture_zone_H",
          play_input(data["str0.dat"], keys(*MEET, *TALK, ("Up", 17), ("Right", 30), "Enter"), "H", 6))

    # The last chapter's last frame drawn at (0, 0) ends the game: the captain's first etat shows it.
    tables = unpack_story(data["str0.dat"])
    tables[ETAT_TABLE + 7:ETAT_TABLE + 14] = bytes([13, 0, 0, 0, 0, 0, 0])
    write("story_data", "chapter6_end_of_game_E",
          play_input(pack_story(tables), keys(*MEET, ("Down", 10), ("Left", 19), "Enter", "x", "Esc"), "E", 6))

    write("texts", "chapter0_E", len(data["pretext.bin"]).to_bytes(2, "little") + data["pretext.bin"] +
          data["texte0.bin"] + bytes([0]))
    # Texts that fill the whole text block, the last message cut short by the block's end in a
    # colour code and in a position code.
    common = bytes(5) + (b"\x1f\x52\x4bBonjour\x7f" * 200)[:2000]
    for ending, letter in ((b"\x1b", "A"), (b"\x1f\x52", "H")):
        chapter = bytes(5) + (b"\x1b\x7aAu revoir\x0d" * 600)[:6000 - len(ending)] + ending
        write("texts", f"full_block_{letter}", len(common).to_bytes(2, "little") + common + chapter +
              bytes([LETTERS.index(letter)]))
    write("texts", "chapter1_T", len(data["pretext.bin"]).to_bytes(2, "little") + data["pretext.bin"] +
          data["texte1.bin"] + bytes([3]))

    for index, name in enumerate(["image0.bin", "image1.bin", "prese0.bin", "prese1.bin", "garde0.bin"]):
        write("pictures", f"{name}_{LETTERS[index]}", bytes([index]) + data[name])
    for name in ["music0.bin", "music1.bin"]:
        write("tunes", name, data[name])

    write("saves", "slot1_talk_undo_E", play_input(save, keys(*TALK, "a", "wait"), "E"))
    write("saves", "slot1_replay_T", play_input(save, keys(*MEET, "r", "Esc", ("Left", 3)), "T"))
    write("saves", "short_C", play_input(save[:9], keys(*TALK), "C"))
    # A restored game whose current person is no person: the person zones and a talk.
    nobody = bytearray(save)
    nobody[264] = 1
    nobody[267] = 200
    write("saves", "no_such_person_A",
          play_input(bytes(nobody), keys(("Down", 22), "Enter", ("Right", 2), "Enter", ("Up", 3), "Enter"), "A"))
    # A restored game of the last chapter whose last picture is its last frame at (0, 0): the game ends.
    ending = bytearray(save)
    ending[0:6] = bytes([13, 0, 0, 0, 0, 0])
    ending[8 + 256 + 1:8 + 256 + 3] = bytes([6, 0])
    write("saves", "last_chapter_ending_H", play_input(bytes(ending), keys("x", "Esc"), "H"))

    for index, letter in enumerate(LETTERS):
        write("colours", letter, bytes([index]) + data[letter])

    write("script", "every_command", b"# every command once\nkey Enter\nkey Down 7\ntype Bonjour !\n"
          b"wait 2\nwait 150ms\nwait 3ticks\njoy -1 0.5 1 0\nshot a.png\nvram a.vram\n"
          b"state a.json\naudio a.wav\nkey F10\n")

    for name, text in verbatim.items():
        write("verbatim_source", name, text)
    # The example game's files, one a seed: the choice byte is the file's place among them by name.
    for index, name in enumerate(sorted(data)):
        write("game_extract", name, bytes([index]) + data[name])
        write("game_extract_folder", name, bytes([index]) + data[name])
        write("game_check", name, bytes([index]) + data[name])

    for chapter in ["chapter0", "chapter1"]:
        write("story_source", chapter, (EXAMPLE / chapter / "story.toml").read_bytes())
        write("text_source", chapter, (EXAMPLE / chapter / "texts.txt").read_bytes())
        write("tune_source", chapter, (EXAMPLE / chapter / "tune.txt").read_bytes())
    write("text_source", "common", (EXAMPLE / "common.txt").read_bytes())
    write("colour_source", "colours", (EXAMPLE / "colours.toml").read_bytes())
    write("game_source", "game", (EXAMPLE / "game.toml").read_bytes())
    for picture in sorted(EXAMPLE.glob("**/*.png")):
        write("png", f"{picture.parent.name}_{picture.name}", picture.read_bytes())
    write("png", "three_colours_a_cell", png(16, 8, [(x * 3) % 5 for x in range(16)] * 8))
    write("png", "palette_entry_200", png(8, 8, [200] * 64))
    write("png", "width_12", png(12, 8, [1] * 96))
    write("png", "rgb", png(8, 8, [7] * 192, colour_type=2))


main()
