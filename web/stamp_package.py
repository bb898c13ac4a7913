#!/usr/bin/env python3
"""Appends the data package's size and CRC-32 to the game's script.

usage: stamp_package.py tobble.data tobble.js

The page compares them with the package it received before the game starts.
Run after every link; a stamp already there is replaced.
"""
import sys
import zlib

MARK = "// data package stamp\n"


def main():
    data_path, script_path = sys.argv[1], sys.argv[2]
    crc = 0
    size = 0
    with open(data_path, "rb") as data:
        while True:
            chunk = data.read(1 << 20)
            if not chunk:
                break
            size += len(chunk)
            crc = zlib.crc32(chunk, crc)
    with open(script_path, "r", encoding="utf-8") as script:
        text = script.read()
    at = text.find(MARK)
    if at >= 0:
        text = text[:at]
    if not text.endswith("\n"):
        text += "\n"
    text += MARK + "Module['tobblePackageExpected'] = { size: %d, crc32: %d };\n" % (size, crc & 0xFFFFFFFF)
    with open(script_path, "w", encoding="utf-8") as script:
        script.write(text)


if __name__ == "__main__":
    main()
