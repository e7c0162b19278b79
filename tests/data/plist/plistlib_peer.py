#!/usr/bin/env python3
"""The peer of the property-list interoperability test: Python's plistlib.

  plistlib_peer.py check FILE   loads FILE (written by Quorvane) and compares it with
                                the golden dictionary; prints each difference, exits 1
  plistlib_peer.py write FILE   writes the golden dictionary to FILE
  plistlib_peer.py prefs-check FILE, prefs-write FILE
                                the same with the settings golden dictionary

Keep golden() in step with PeerGolden() in tests/plist/plistlib_interop_test.cc, and
prefs_golden() with PrefsGolden() in tests/prefs/smart_preferences_test.cc.
"""
import datetime
import math
import plistlib
import sys


def golden():
    return {
        "String": " a & b <c> ]]> \r\n\td\re caf\u00e9 \U0001F600 ",
        "Empty": "",
        "Integer": -42,
        "Max": 2**63 - 1,
        "Min": -(2**63),
        "Beyond53": 2**53 + 1,
        "TwoTo63": 2**63,
        "UnsignedMax": 2**64 - 1,
        "Real": 0.1,
        "Whole": 2.0,
        "Tiny": 5e-324,
        "Inf": math.inf,
        "MinusInf": -math.inf,
        "NaN": math.nan,
        "Yes": True,
        "No": False,
        "Date": datetime.datetime(2024, 2, 29, 23, 59, 58),
        "Data": bytes(range(256)),
        "EmptyData": b"",
        "Nested": {"List": [1, "two", [3.5], {}], "Deep": {"x": {"y": "z"}}},
    }


def prefs_golden():
    return {
        "Name": "Quorvane",
        "Count": 3,
        "Ratio": 0.5,
        "On": True,
        "Window": {
            "Left": 10,
            "Recent": ["a", "b", {"deep": [1, 2.5, False, []]}],
            "Empty": {},
        },
        "List": [],
    }


def compare(want, got, where="top"):
    if type(want) is not type(got):
        return [f"{where}: {type(want).__name__} expected, {type(got).__name__} read"]
    if isinstance(want, dict):
        if list(want) != list(got):
            return [f"{where}: keys {list(want)} expected, {list(got)} read"]
        return [d for k in want for d in compare(want[k], got[k], f"{where}/{k}")]
    if isinstance(want, list):
        if len(want) != len(got):
            return [f"{where}: {len(want)} items expected, {len(got)} read"]
        return [d for i, (w, g) in enumerate(zip(want, got)) for d in compare(w, g, f"{where}[{i}]")]
    if isinstance(want, float) and math.isnan(want):
        return [] if math.isnan(got) else [f"{where}: nan expected, {got!r} read"]
    return [] if want == got else [f"{where}: {want!r} expected, {got!r} read"]


def check(path):
    expected = golden()
    # Quorvane writes Nil as <false/>, the property list having no element for it.
    expected["Nil"] = False
    # Keys of any kind are written as their text.
    expected["7"] = "seven"
    with open(path, "rb") as f:
        got = plistlib.load(f)
    differences = compare(expected, got)
    for line in differences:
        print(line)
    return 1 if differences else 0


def write(path, value):
    with open(path, "wb") as f:
        plistlib.dump(value, f, sort_keys=False)
    return 0


def prefs_check(path):
    with open(path, "rb") as f:
        got = plistlib.load(f)
    differences = compare(prefs_golden(), got)
    for line in differences:
        print(line)
    return 1 if differences else 0


if __name__ == "__main__":
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "check":
        sys.exit(check(path))
    if mode == "prefs-check":
        sys.exit(prefs_check(path))
    sys.exit(write(path, prefs_golden() if mode == "prefs-write" else golden()))
