#!/usr/bin/env python3
"""Appends the data packages' sizes and checksums to the game's script.

usage: stamp_package.py SCRIPT NAME=LOADER:DATA ...

Each NAME=LOADER:DATA is one package: DATA the package, LOADER the script
whose file list (the packager's "files" with their "start" and "end") cuts it
into files; the game's own package is listed inside SCRIPT itself. The page
adds up what it sees made, file by file, and compares it with the packages it
loaded before the game starts: the sizes summed and the files' CRC-32s summed
(modulo 2^32), so the order in which two packages arrive does not matter.
Run after every link; a stamp already there is replaced.
"""
import json
import sys
import zlib

MARK = "// data package stamp\n"


def file_lists(loader_text):
    """Every file list the packager wrote into a loader script."""
    decoder = json.JSONDecoder()
    at = 0
    while True:
        at = loader_text.find("loadPackage(", at)
        if at < 0:
            return
        at += len("loadPackage(")
        try:
            meta, end = decoder.raw_decode(loader_text, at)
        except ValueError:
            continue
        at = end
        if isinstance(meta, dict) and isinstance(meta.get("files"), list):
            yield meta["files"]


def stamp(loader_path, data_path):
    with open(loader_path, "r", encoding="utf-8") as loader:
        lists = list(file_lists(loader.read()))
    if len(lists) != 1:
        sys.exit("stamp_package: %s holds %d file lists, not one" % (loader_path, len(lists)))
    with open(data_path, "rb") as data:
        body = data.read()
    size = 0
    crc_sum = 0
    for entry in lists[0]:
        start, end = int(entry["start"]), int(entry["end"])
        if not 0 <= start <= end <= len(body):
            sys.exit("stamp_package: %s: %s lies outside the package" % (data_path, entry.get("filename")))
        size += end - start
        crc_sum = (crc_sum + zlib.crc32(body[start:end])) & 0xFFFFFFFF
    if size != len(body):
        sys.exit("stamp_package: %s is %d bytes, its files %d" % (data_path, len(body), size))
    return {"size": size, "crcSum": crc_sum}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    script_path = sys.argv[1]
    packages = {}
    for arg in sys.argv[2:]:
        name, _, paths = arg.partition("=")
        loader, _, data = paths.partition(":")
        if not name or not loader or not data:
            sys.exit("stamp_package: '%s' is not NAME=LOADER:DATA" % arg)
        packages[name] = stamp(loader, data)
    with open(script_path, "r", encoding="utf-8") as script:
        text = script.read()
    at = text.find(MARK)
    if at >= 0:
        text = text[:at]
    if not text.endswith("\n"):
        text += "\n"
    text += MARK + "Module['tobblePackageExpected'] = %s;\n" % json.dumps(packages, sort_keys=True)
    with open(script_path, "w", encoding="utf-8") as script:
        script.write(text)


if __name__ == "__main__":
    main()
