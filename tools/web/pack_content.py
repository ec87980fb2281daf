#!/usr/bin/env python3
"""Stages the content the web page packs: the game's content folder, the emoji pictures its files
name (out of the whole pinned set), and the font cut down to the characters the texts use.

  pack_content.py --content content --emoji node_modules/@twemoji/svg \
                  --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --out build-web/stage

Writes OUT/content/ (with emoji/ inside), OUT/font.ttf and OUT/.packed; reports what it kept."""
import argparse
import json
import pathlib
import re
import shutil
import subprocess
import sys

EMOJI_NAME = re.compile(r"emoji/([0-9a-fA-F]+(?:-[0-9a-fA-F]+)*)")


def emoji_codes(roots):
    codes = set()
    for root in roots:
        for path in pathlib.Path(root).rglob("*"):
            if path.is_file() and path.suffix in (".json", ".txt", ".cpp", ".h"):
                codes.update(c.lower() for c in EMOJI_NAME.findall(path.read_text(errors="replace")))
    return codes


def copy_emoji(codes, emoji_dir, out_dir):
    out_dir.mkdir(parents=True, exist_ok=True)
    missing = []
    for code in sorted(codes):
        # The set leaves the presentation selector out of most file names.
        for name in (code, code.replace("-fe0f", "")):
            source = emoji_dir / (name + ".svg")
            if source.is_file():
                shutil.copyfile(source, out_dir / source.name)
                break
        else:
            missing.append(code)
    return missing


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_in(item)


def text_characters(content):
    """Every character the game can show: its language files and every string in its data."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for path in content.rglob("*"):
        if not path.is_file():
            continue
        if path.suffix == ".txt":
            chars.update(path.read_text(errors="replace"))
        elif path.suffix == ".json":
            try:
                data = json.loads(path.read_text())
            except ValueError:
                continue  # the game reports a broken file itself; its text is not shown
            for text in strings_in(data):
                chars.update(text)
    return sorted(c for c in chars if c.isprintable() or c in "\n\t")


def subset_font(font, chars, out):
    text_file = out.with_suffix(".chars.txt")
    text_file.write_text("".join(chars), encoding="utf-8")
    subprocess.run(["/usr/bin/python3", "-m", "fontTools.subset", str(font), "--font-number=0",
                    f"--text-file={text_file}", f"--output-file={out}", "--layout-features=*",
                    "--notdef-outline"], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, type=pathlib.Path)
    parser.add_argument("--emoji", required=True, type=pathlib.Path)
    parser.add_argument("--font", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()
    for need in (args.content, args.emoji, args.font):
        if not need.exists():
            sys.exit(f"pack_content: {need} is missing (run the setup step)")

    staged = args.out / "content"
    if staged.exists():
        shutil.rmtree(staged)
    shutil.copytree(args.content, staged)
    src = args.content.parent / "src"
    codes = emoji_codes([args.content, src] if src.is_dir() else [args.content])
    missing = copy_emoji(codes, args.emoji, staged / "emoji")
    for code in missing:
        print(f"pack_content: no picture for emoji/{code} in {args.emoji}", file=sys.stderr)
    chars = text_characters(args.content)
    subset_font(args.font, chars, args.out / "font.ttf")
    (args.out / ".packed").write_text("")
    print(f"pack_content: {len(codes) - len(missing)} emoji, {len(chars)} characters, font "
          f"{(args.out / 'font.ttf').stat().st_size // 1024} KiB")


if __name__ == "__main__":
    main()
