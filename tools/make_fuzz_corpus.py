#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Seeds come from the shipped content (res/*.csb, res/GameRes/spine, txt and
xml), each whole and cut off in the middle (a file truncated mid-element),
plus hand-written hostile cases: the inputs that once crashed a loader and
the values a damaged or edited save can hold. Run it again after the content
changes; it rewrites the generated seeds and keeps any other file (inputs a
fuzzer found and someone kept).

Usage: tools/make_fuzz_corpus.py   (from the repository root)
"""
import os
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
RES = ROOT / "res"

TABLES = ["unit", "passivename", "passivecontent", "missionname", "missioncontent",
          "maintip", "d_quest", "message", "ui", "uitip"]
XML_FILES = ["Units.xml", "Passive.xml", "Stage.xml", "Event.xml"]


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8", "surrogateescape")
    (folder / name).write_bytes(data)


def halves(data):
    """The whole file and two cuts inside it (mid-element for XML and JSON)."""
    yield "whole", data
    yield "cut-half", data[: len(data) // 2]
    yield "cut-third", data[: len(data) // 3]


def write_shipped(target, paths, suffix):
    """Each shipped file whole and cut, as shipped-<stem>-<cut><suffix>."""
    for path in paths:
        for tag, data in halves(path.read_bytes()):
            write(target, f"shipped-{path.stem}-{tag}{suffix}", data)


def write_cases(target, cases, suffix, prefix="case-"):
    """Hand-written seeds, one file each: <prefix><name><suffix>."""
    for name, data in cases.items():
        write(target, f"{prefix}{name}{suffix}", data)


def skeleton():
    write_shipped("skeleton", sorted((RES / "GameRes" / "spine").rglob("*.json")), ".json")
    cases = {
        "overflow": "1e400",
        "overflow-inside": '{"skeleton": {"format": "quillhaven-skeleton", "version": 1e400}}',
        "format-object": '{"skeleton":{"format":{}}}',
        "format-number": '{"skeleton":{"format":7},"skins":{},"animations":{}}',
        "version-wraps": '{"skeleton":{"format":"quillhaven-skeleton","version":4294967297},"skins":{},"animations":{}}',
        "version-huge": '{"skeleton":{"format":"quillhaven-skeleton","version":18446744073709551615},"skins":{},"animations":{}}',
        "duration-kinds": '{"skeleton":{"format":"quillhaven-skeleton","version":1},"skins":{"default":{},"b":3},'
                          '"animations":{"a":{"duration":1e308},"b":{"duration":-0.0},"c":{"duration":"1"},"d":[]}}',
        "deep": "[" * 2000 + "]" * 2000,
        "rig-hostile": '{"skeleton":{"format":"quillhaven-skeleton","version":1},'
                       '"bones":[{"name":"a","parent":"b"},{"name":"b","parent":"a"},{"name":"a"},{"parent":"zz"},'
                       '{"name":"c","parent":"c","x":1e308,"scaleX":-1e308,"rotation":"x"}],'
                       '"slots":[{"name":"s","bone":"nobone","color":"zzzzzzzz"},{"name":"t","bone":"c","color":[1,2]},'
                       '{"name":"s","bone":"a","attachment":7,"blend":"weird"}],'
                       '"skins":{"default":{"attachments":{"s":{"s":{"region":"nowhere","width":-5,"height":1e39}},'
                       '"nosuchslot":{"x":{}}}}},'
                       '"animations":{"a":{"duration":1,"timelines":[{"bone":"c","type":"rotate","keys":'
                       '[{"time":1,"angle":1e308},{"time":0,"angle":-1e308},{"time":"x"},{"time":1,"curve":"nope"}]},'
                       '{"slot":"s","type":"color","keys":[{"time":0.5,"color":"12"}]},'
                       '{"slot":"nosuch","type":"attachment","keys":[{"time":0,"name":"s"}]},'
                       '{"bone":"a","type":"teleport","keys":[]},{"type":"scale"},7]}}}',
        "rig-empty-keys": '{"skeleton":{"format":"quillhaven-skeleton","version":1},"bones":[{"name":"root"}],'
                          '"slots":[],"skins":{},"animations":{"z":{"duration":0,"timelines":'
                          '[{"bone":"root","type":"translate","keys":[]},{"bone":"root","type":"scale","keys":{}}]}}}',
        "invalid-utf8": b'{"skeleton":{"format":"\xff\xfe"}}',
    }
    write_cases("skeleton", cases, ".json")


def layout():
    write_shipped("layout", sorted(RES.glob("*.csb")), ".csb")
    cases = {
        "empty-root": '<LayoutFile version="1"/>',
        "two-roots": '<LayoutFile version="1"><Node name="a"/><Node name="b"/></LayoutFile>',
        "bad-values": '<LayoutFile version="1"><Node name="a" position="1e400,-nan" size="-1,inf" z="99999999999">'
                      '<Text text="%s%n&lt;b&gt;" fontSize="0"/><LoadingBar percent="1e999"/></Node></LayoutFile>',
        "stencil": '<LayoutFile version="1"><ClippingNode name="c" alphaThreshold="2"><Stencil><Sprite/></Stencil>'
                   '<Stencil/></ClippingNode></LayoutFile>',
        "scroll": '<LayoutFile version="1"><ScrollView name="s" innerSize="1e9,1e9" direction="both">'
                  '<Button name="b" title="\xff\xfe"/></ScrollView></LayoutFile>',
        "entity": '<!DOCTYPE x [<!ENTITY a "aaaaaaaaaa">]><LayoutFile version="1"><Node name="&a;&a;"/></LayoutFile>',
    }
    write_cases("layout", cases, ".csb")


def text_table():
    for path in sorted((RES / "GameRes" / "txt").glob("*.txt")):
        base = re.sub(r"_(en|ko|jp)$", "", path.stem)
        if base not in TABLES:
            continue
        selector = bytes([TABLES.index(base)])
        for tag, data in halves(path.read_bytes()):
            write("text_table", f"shipped-{path.stem}-{tag}.txt", selector + data)
    cases = {
        "lines": b"\x00a\nb\n\nc",
        "final-feed": b"\x07a\nb\n",
        "crlf": b"\x08one\r\ntwo\r\n",
        "pairs": b"\x00two\\npairs\\nhere\n\\n\\\\n\\",
        "invalid-utf8": b"\x05\xff\xfe\xc0\x80\n%s%n%x\n",
        "only-feeds": b"\x09" + b"\n" * 200,
    }
    write_cases("text_table", cases, ".txt")


def xml_catalogs():
    for index, name in enumerate(XML_FILES):
        data = (RES / "GameRes" / "xml" / name).read_bytes()
        if name == "Event.xml":
            # The whole file is large for a fuzzer; keep its first three events, closed properly.
            text = data.decode("utf-8")
            events = re.findall(r"<EventData>.*?</EventData>", text, re.S)[:3]
            data = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root><Events>\n" + "\n".join(events) +
                    "\n</Events></Root>\n").encode("utf-8")
        selector = bytes([index])
        for tag, part in halves(data):
            write("xml_catalogs", f"shipped-{Path(name).stem}-{tag}.xml", selector + part)
    cases = {
        "unit-hostile": (0, "<Root><Units><UnitData><MaxTurnTime>nan</MaxTurnTime><MaxHp>99999999999</MaxHp>"
                            "<Critical>1e400</Critical><AttackType>-7</AttackType><BulletType>inf</BulletType>"
                            "</UnitData><UnitData/></Units></Root>"),
        "passive-hostile": (1, "<Root><Passives><PassiveData><FirstValue>-1e38</FirstValue><FirstCost>-5</FirstCost>"
                               "<LevelUpAddCost>nan</LevelUpAddCost></PassiveData></Passives></Root>"),
        "stage-hostile": (2, "<Root><Stages><StageData><Mon1>999</Mon1><Mon2>-1</Mon2><MonLevel1>-9</MonLevel1>"
                             "<MapNumber>2147483648</MapNumber></StageData></Stages></Root>"),
        "event-hostile": (3, "<Root><Events><EventData><Stage>-1</Stage><PageCount>999</PageCount>"
                             "<Content_En_1>%s%n\\n\\n</Content_En_1><Unit1Name_En>&lt;b&gt;</Unit1Name_En>"
                             "</EventData></Events></Root>"),
        "no-root": (0, "<Units><UnitData/></Units>"),
        "cut-mid-element": (2, "<Root><Stages><StageData><Mon1>5</Mo"),
    }
    for name, (selector, text) in cases.items():
        write("xml_catalogs", f"case-{name}.xml", bytes([selector]) + text.encode("utf-8"))


def unit_record():
    cases = {
        "example": "7,4,0,12,-1,0,0,0,2,1.000000,1.000000,1.000000,1.000000,1.000000",
        "levelled": "3,10,5,2,-1,1,0,40,2,1.100000,1.000000,1.000000,1.000000,1.050000",
        "final-form": "12,98,98,33,0,9,9,2147483647,5,1.610000,1.610000,0.800000,1.200000,1.300000",
        "short": "1,2",
        "long": ",".join(str(i) for i in range(40)),
        "no-kind": "5,,3",
        "garbage": "garbage",
        "floats-hostile": "9,2,-50,99,-99,-1,-1,-1,0,-2,0,nan,inf,1e38",
        "huge-ints": "99999999999,-99999999999,4294967297,1,1,1,1,1,1,1,1,1,1,1",
        "format": "%s%n%x,%d,1,1",
        "spaces": " 1 , 2 ,3,+4,-0,0x10,1e3,2,2, 1.5 ,1,1,1,1",
    }
    write_cases("unit_record", cases, ".txt")


def full_save(generation=3):
    """A whole save as the game writes it, one "<type>:<key>=<value>" per line."""
    lines = ["s:username=Quill", "i:version=100", "i:accountlevel=4", "i:accountnowexp=40",
             "i:accountmaxexp=152", "i:usergold=2345", "i:usercash=17", "i:eventusernumber=2",
             "i:nowstage=6", "i:towerstage=3", "i:towermaxstage=4", "i:totalwarstage=1",
             "i:myunitlocation=1", "i:isbgm=0", "i:issoundfx=0", "d:questTime=1766459696.25",
             "d:totalwarTime=0", "i:mainmissiontype=2", f"i:myunittotalindex={generation + 20}",
             "i:mainmissionvaluecount=1", "i:continuewin=2", "i:unitsellcount=1",
             "i:ingamejustatkcount=5", "i:ingameguardcount=3", "i:ingamedamagecount=40",
             "i:ingamemisscount=2", "i:ingamemityatkcount=1", "i:unitsummoncount=6",
             "i:locationsavecount=1", "i:locationsave0=164", "i:locationsave1=-1", "i:locationsave2=-1"]
    lines += [f"i:ismymon{k}={1 if k % 4 == 0 else 0}" for k in range(99)]
    for slot in range(20):
        lines += [f"i:isready{slot}={1 if slot in (0, 3, 8) else 0}",
                  f"i:isfirstready{slot}={1 if slot < 9 else 0}", f"i:cooltime{slot}=0"]
    for quest in range(4):
        lines += [f"i:queststate{quest}=0", f"i:questcount{quest}=1"]
    units = [f"{i},{(i * 5) % 99},{i},{i % 34},-1,1,0,{i * 3},2,1.100000,1.000000,1.000000,1.000000,1.050000"
             for i in range(5)]
    lines.append(f"i:unittotalnum={len(units)}")
    lines += [f"s:unittotalvalue{i}={units[i] if i < len(units) else ''}" for i in range(40)]
    return lines


def replace(lines, key, line):
    return [line if re.match(rf"^.:{re.escape(key)}(=|$)", entry) else entry for entry in lines]


def save_values():
    save = full_save()
    write("save_values", "shipped-full-save.txt", "\n".join(save) + "\n")
    variants = {
        "version-null": replace(save, "version", "n:version"),
        "version-text": replace(save, "version", "s:version=abc"),
        "version-missing": [line for line in save if not line.startswith("i:version=")],
        "version-99": replace(save, "version", "i:version=99"),
        "count-text": replace(save, "unittotalnum", "s:unittotalnum=x"),
        "gold-text": replace(save, "usergold", "s:usergold=abc"),
        "gold-nan": replace(save, "usergold", "s:usergold=NaN"),
        "gold-inf": replace(save, "usergold", "s:usergold=inf"),
        "gold-blob": replace(save, "usergold", "b:usergold=12"),
        "huge-values": replace(replace(save, "usercash", "i:usercash=9223372036854775807"),
                               "accountlevel", "d:accountlevel=1e300"),
        "negative-values": replace(replace(save, "usergold", "i:usergold=-5"), "nowstage", "i:nowstage=-9"),
        "unknown-kinds": replace(save, "unittotalvalue0", "s:unittotalvalue0=0,777,1,1,1,1,1,1,1,1,1,1,1,1"),
        "thousand-records": replace(save, "unittotalnum", "i:unittotalnum=1000") +
                            [f"s:unittotalvalue{i}={i},{i % 99},1,-1,-1,0,0,0,2,1,1,1,1,1" for i in range(1000)],
        "hostile-name": replace(save, "username", "s:username=%s%n<b>\"'\xff\xfe"),
        "unknown-keys": save + ["i:somethingelse=4", "s:=empty key", "n:isready0"],
    }
    for name, lines in variants.items():
        write("save_values", f"case-{name}.txt", "\n".join(lines) + "\n")
    write("save_values", "case-empty.txt", "")


# Every request and field of the automation protocol (docs/automation.md),
# and the JSON tokens around them: the fuzzer's dictionary for the byte
# stream half of fuzz_automation (its recipe half reads the live table).
AUTOMATION_COMMANDS = ["hello", "dump", "find", "tap", "longpress", "drag", "touch", "back", "step", "timescale",
                       "wait", "settings.get", "settings.set", "quit", "resume", "profile", "roster", "missions",
                       "battle", "battle.wait", "clock", "record", "replay", "gps", "screenshot"]
AUTOMATION_FIELDS = ["id", "cmd", "path", "name", "depth", "type", "text", "point", "seconds", "delta", "steps",
                     "phase", "touch", "frames", "scale", "for", "key", "value", "set", "advance", "file", "seed",
                     "stop", "position"]
AUTOMATION_VALUES = ["exists", "visible", "began", "moved", "ended", "canceled", "int", "double", "bool", "string",
                     "Button_demo", "DemoScene/Panel_1/Button_demo"]


def automation_dictionary():
    tokens = [f'"{word}"' for word in AUTOMATION_COMMANDS + AUTOMATION_FIELDS + AUTOMATION_VALUES]
    tokens += ['{"cmd":"', '":', "null", "true", "false", "-1", "1e308", "2147483648", "[[[[", "]]]]",
               '{"a":', "}}}}", "\\u0000", "\\n", "\r\n"]
    lines = ["# The automation protocol's commands, fields and tokens (written by tools/make_fuzz_corpus.py)."]
    for i, token in enumerate(tokens):
        escaped = token.replace("\\", "\\\\").replace('"', '\\"').replace("\r", "\\x0D").replace("\n", "\\x0A")
        lines.append(f'w{i}="{escaped}"')
    (ROOT / "fuzz" / "automation.dict").write_text("\n".join(lines) + "\n")


def automation():
    # The byte-stream half (first byte even): request lines as a client sends them.
    raw = {
        "hello": '{"id":1,"cmd":"hello"}\n',
        "session": '{"cmd":"dump","depth":2}\n{"cmd":"find","type":"Button"}\n{"cmd":"tap","name":"Button_demo"}\n'
                   '{"cmd":"wait","for":"text","path":"DemoScene/Panel_1/Text_status","text":"Touched 1","frames":60}\n',
        "wrong-types": '{"cmd":"record","stop":1}\n{"cmd":"tap","path":7}\n{"cmd":"step","frames":"ten"}\n'
                       '{"cmd":"settings.set","key":"k","type":"int","value":[1]}\n{"cmd":"clock","set":"noon"}\n',
        "deep-id": '{"cmd":"hello","id":' + "[" * 200 + "]" * 200 + "}\n",
        "garbage": "\x00\xff{not json\n[1,2]\n{}\n{\"cmd\":null}\n",
        "crlf-and-cut": '{"cmd":"hello"}\r\n{"cmd":"step","fra',
        "touches": '{"cmd":"touch","phase":"began","point":[320,420]}\n{"cmd":"touch","phase":"moved","point":[1e308,0]}\n'
                   '{"cmd":"touch","phase":"ended","point":[320,420],"touch":9}\n',
        "settings": '{"cmd":"settings.set","key":"gold","type":"int","value":5}\n'
                    '{"cmd":"settings.get","key":"gold","type":"bool"}\n',
    }
    for name, text in raw.items():
        write("automation", f"case-raw-{name}.txt", b"\x00" + text.encode("utf-8", "surrogateescape"))
    # The recipe half (first byte odd): byte patterns that build requests from the command table.
    recipes = {
        "every-command": bytes([1, 3] + [i for i in range(0, 250, 7)]),
        "long-string": bytes([1, 0, 5, 4, 5, 0xff, 0xff, 1, 0]),
        "deep-nesting": bytes([1, 0, 9, 4, 8, 0, 0xa0, 0x86, 1]),
        "wrong-types": bytes([1, 3, 4, 3, 2, 1, 6, 9, 3, 1, 8, 2, 7, 1]),
    }
    write_cases("automation", recipes, ".bin", prefix="case-recipe-")


def replay():
    cases = {
        "example": "quillhaven-battle 1\nseed 42\ntouch 12 3\ntouch 40 5\ntouch 40 3\n",
        "comments": "# recorded by the autoplay bot\n\nquillhaven-battle 1\r\nseed 1\r\n",
        "no-seed": "quillhaven-battle 1\ntouch 1 1\n",
        "bad-header": "quillhaven-battle 2\nseed 1\n",
        "out-of-order": "quillhaven-battle 1\nseed 1\ntouch 9 1\ntouch 3 1\n",
        "huge-numbers": "quillhaven-battle 1\nseed 18446744073709551616\ntouch 99999999999 -99999999999\n",
        "negative": "quillhaven-battle 1\nseed -1\ntouch -5 0\n",
        "trailing": "quillhaven-battle 1\nseed 3 4\ntouch 1 2 3\n",
        "binary": b"quillhaven-battle 1\nseed \x00\xff\n",
    }
    write_cases("replay", cases, ".txt")


def bitmap_font():
    write_shipped("bitmap_font", sorted((RES / "GameRes" / "gfont").glob("*.fnt")), ".fnt")
    cases = {
        "no-id": "common lineHeight=32 base=26 scaleW=256 scaleH=256\nchar x=1 y=2 width=3 height=4 xadvance=5\n",
        "negative-id": "common lineHeight=32\nchar id=-5 x=1 xadvance=5 page=0\n",
        "huge-page": "common lineHeight=32\npage id=0 file=\"a.png\"\nchar id=65 page=99999999999\n",
        "huge-id": "common lineHeight=32\nchar id=4294967361 xadvance=1\nchar id=1114112\n",
        "huge-common": "common lineHeight=99999999999 scaleW=-1 scaleH=1e9\n",
        "floats": "common lineHeight=3.5 base=1e3\nchar id=65.5 x=1e9\n",
        "quotes": "common lineHeight=\"32\nchar id=\"66\" x=\"\npage id=\"1\" file=\"unterminated\n",
        "many-pages": "common lineHeight=8\n" + "".join(f"page id={i} file=\"p{i}.png\"\n" for i in range(70)),
    }
    write_cases("bitmap_font", cases, ".fnt")


def rig():
    # Recipes (fuzz/fuzz_rig.cpp): the first byte even = modest values, odd = anything.
    cases = {
        "modest-small": bytes([0, 3, 2, 1] + list(range(10, 200, 3))),
        "modest-chain": bytes([0, 15] + [128, 128, 128, 200, 200, 1, 0] * 16 + [3, 2, 2, 1, 3] + list(range(64))),
        "wild-values": bytes([1, 7] + [1, 7, 1, 8, 1, 9] * 20 + [5, 5, 5, 7, 7]),
        "timelines-only": bytes([0, 1, 0, 0, 1, 3, 7, 5, 2, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5]),
        "edge-times": bytes([0, 2] + [60] * 40 + [1, 5, 1, 3, 1, 4, 1, 5]),
    }
    write_cases("rig", cases, ".bin")


def main():
    os.chdir(ROOT)
    for target in ("skeleton", "layout", "text_table", "xml_catalogs", "unit_record", "save_values", "automation",
                   "replay", "bitmap_font", "rig"):
        folder = CORPUS / target
        if folder.exists():
            for old in folder.glob("shipped-*"):
                old.unlink()
            for old in folder.glob("case-*"):
                old.unlink()
    skeleton()
    layout()
    text_table()
    xml_catalogs()
    unit_record()
    save_values()
    automation()
    automation_dictionary()
    replay()
    bitmap_font()
    rig()
    for target in sorted(p.name for p in CORPUS.iterdir()):
        print(f"{target}: {len(list((CORPUS / target).iterdir()))} seeds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
