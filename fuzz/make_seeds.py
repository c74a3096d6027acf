#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/.

Run it again after a change of a file format; the encrypted seeds need the
openssl command. The level rows are small hand-made boards with complete
solutions; the keys are the build's default passphrase and the installation
id that fuzz/state_file.cpp sets up.
"""
import os
import struct
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
APP_PASSPHRASE = "q7Lm2vRx9TkB4w"
FUZZ_INSTALLATION = "1700000000.123456.00042"


def aes_hex(text, passphrase, fill=b" "):
    data = text.encode()
    if not data:
        return ""
    data += fill * (-len(data) % 16)
    key = passphrase.encode()[:32].ljust(32, b"\0").hex()
    out = subprocess.run(["openssl", "enc", "-aes-256-ecb", "-nopad", "-K", key],
                         input=data, capture_output=True, check=True).stdout
    return out.hex()


def write(target, name, content):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(content if isinstance(content, bytes) else content.encode())


def cell(x, y):
    return ((x + 2) << 4) | (y + 2)


LEVELS = {
    "4": (4, "000000111322231113222", "01020003000000000000000000000000"),
    "5": (5, "000000111332422313231141314444", "01000000000000000300000002000000000004000500000000"),
    "6bridges": (6, "0000001133331131442233222414244131144113324",
                 "010000000300000000000000000099000000000400009900000500000000000000000002"),
    "4bridgepair": (4, "00000111142331322241442", "03010000009900000099000000000002"),
}


def level_board():
    for name, (n, data, data2) in LEVELS.items():
        head = bytes([n]) + data.encode() + b"\n" + data2.encode() + b"\n"
        write("level_board", "solve_" + name, head + bytes([7, 15]))
    n, data, data2 = LEVELS["5"]
    head = bytes([n]) + data.encode() + b"\n" + data2.encode() + b"\n"
    drag = [0, cell(0, 0), 1, cell(1, 0), 1, cell(2, 0), 1, cell(1, 0), 1, cell(1, 1), 1, cell(5, 5), 3, 0]
    write("level_board", "drag_back_5", head + bytes(drag))
    n, data, data2 = LEVELS["6bridges"]
    head = bytes([n]) + data.encode() + b"\n" + data2.encode() + b"\n"
    write("level_board", "hints_6bridges", head + bytes([5, 1, 5, 1, 6, 0, 7, 26, 0, cell(2, 2), 8, 0]))
    write("level_board", "refused_row", bytes([9]) + b"00\n0102\n" + bytes([0, cell(0, 0)]))


def aes():
    n, data, data2 = LEVELS["5"]
    write("aes_hex", "level_row", aes_hex(data2, APP_PASSPHRASE, b"\0"))
    write("aes_hex", "level_row_upper", aes_hex(data, APP_PASSPHRASE, b"\0").upper())
    write("aes_hex", "round_trip", APP_PASSPHRASE + "\n" + '{"D":{"hint_cnt":10}}   ')
    write("aes_hex", "odd_digits", "0123456789abcdefX")


STATES = {
    "full": '{"D":{"hint_cnt":12,"stat_cnt":3,"show_howto":1,"review_chk":0,"play_cnt":5,'
            '"pageno_of_game":"000102030405060708091011121314"}}',
    "text_numbers": '{"D":{"hint_cnt":"7","stat_cnt":"0","play_cnt":"2","pageno_of_game":12}}',
    "public": '{"D":{}}',
    "no_values": '{"V":1}',
    "odd_types": '{"D":{"hint_cnt":-3,"stat_cnt":1e3,"show_howto":true,"play_cnt":9999999999,'
                 '"pageno_of_game":"0a"}}',
}


def states():
    for name, json in STATES.items():
        write("state_json", name, json)
    write("state_json", "broken", '{"D":{"hint_cnt":')
    write("state_json", "nested", "[" * 64 + "]" * 64)
    device = APP_PASSPHRASE + FUZZ_INSTALLATION
    for name in ("full", "text_numbers", "odd_types"):
        write("state_file", name, aes_hex(STATES[name], device) + "\n")
    write("state_file", "crlf", aes_hex(STATES["public"], device) + "\r\n")
    write("state_file", "installation_key", aes_hex(STATES["full"], FUZZ_INSTALLATION) + "\n")
    write("state_file", "not_hex", "this is not a cipher\n")


def record(page, level, best, perfect, dur, star=0):
    return struct.pack("<4B4xd8B", page, level, best, perfect, dur, star, 0, 0, 0, 0, 0, 0, 0)


def game_solves():
    solved = b"".join(record(0, i, 20 + i, i % 2, 12.5 + i) for i in range(30))
    write("game_solve_file", "page0_pack0", bytes([0]) + solved)
    odd = record(0, 0, 15, 1, float("nan")) + record(0, 1, 255, 7, -4.0) + record(3, 9, 1, 0, 1e300)
    write("game_solve_file", "odd_values_pack3", bytes([3]) + odd + b"\x01\x02\x03")
    write("game_solve_file", "empty_pack14", bytes([14]))


def settings():
    entries = ['<entry key="sound.bgm" value="true"/>', '<entry key="sound.eff_normal" value="false"/>',
               '<entry key="gamecenter.login_try" value="3"/>']
    key = aes_hex("saved.user.key", APP_PASSPHRASE)
    value = aes_hex(FUZZ_INSTALLATION, APP_PASSPHRASE)
    entries.append('<entry key="%s" value="%s"/>' % (key, value))
    doc = ('<?xml version="1.0" encoding="UTF-8"?>\n<userDefaultRoot>\n' +
           "\n".join("    " + e for e in entries) + "\n</userDefaultRoot>\n")
    write("user_default", "settings", doc)
    write("user_default", "truncated", doc[: len(doc) // 2])
    write("user_default", "entities", '<userDefaultRoot><entry key="fb_login_succ" value="a&amp;b&#x41;"/>'
                                      '<entry key="sound.vib_miss"/></userDefaultRoot>')


ATLAS = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>ball_3</key><dict>
      <key>frame</key><string>{{0,0},{8,4}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{8,4}</string>
    </dict>
    <key>turned</key><dict>
      <key>textureRect</key><string>{{8,0},{40,20}}</string>
      <key>spriteOffset</key><string>{1,-1}</string>
      <key>textureRotated</key><true/>
      <key>spriteSourceSize</key><string>{22,42}</string>
    </dict>
    <key>outside</key><dict>
      <key>frame</key><string>{{60,60},{8,8}}</string>
      <key>rotated</key><false/>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>atlas.png</string>
    <key>size</key><string>{64,64}</string>
  </dict>
</dict></plist>
"""


def plists():
    write("atlas_plist", "atlas", ATLAS)
    write("atlas_plist", "no_texture", ATLAS.replace("atlas.png", "missing.png"))
    keys = {"maxParticles": "48", "duration": "-1", "emissionRate": "5", "prewarm": "0.5", "life": "9",
            "lifeVariance": "3", "angle": "90", "angleVariance": "180", "speed": "8", "gravityY": "1.5",
            "sourcePositionVarianceX": "170", "startSize": "40", "endSize": "70", "startColorRed": "0.35",
            "endColorAlpha": "0"}
    body = "".join("  <key>%s</key><real>%s</real>\n" % kv for kv in keys.items())
    effect = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n' + body +
              "  <key>blendAdditive</key><true/>\n"
              "  <key>textureFileName</key><string>back_effect.png</string>\n</dict>\n</plist>\n")
    write("particle_plist", "effect", effect)
    write("particle_plist", "limits", effect.replace(">48<", ">1e9<").replace(">5<", ">nan<")
          .replace("back_effect.png", "../escape.png"))
    write("particle_plist", "runaway", effect.replace(">90<", ">3e38<").replace(">180<", ">-3e38<")
          .replace(">8<", ">3.4e38<").replace(">1.5<", ">3.4e38<").replace(">170<", ">3.4e38<"))


def strings():
    write("url_string", "query", b",\x05\xfbkey\nname=A b&c=%41%2x%zz+%e2%82%ac~-._")
    write("url_string", "path", b"/\x00\x03.png\nimage/img_common.plist.bak")
    write("url_string", "digits", b"-\x10\x04-12\n-1234567")
    write("url_string", "date", b"9\x7f\x80\n20241231\n  padded text  ")


if __name__ == "__main__":
    level_board()
    aes()
    states()
    game_solves()
    settings()
    plists()
    strings()
