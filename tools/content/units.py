"""Unit families of Quillhaven: 33 families of three evolution stages.

kind = 3 * family + stage. Families come in groups of three that share a
theme and a sound set (the game picks sounds by kind / 9), so families
3g, 3g+1, 3g+2 belong to element group g.

Each family row: theme, attack type, bullet type, stat modifiers, the two
signature passives (slot 1 from the first evolution, slot 2 at the final
form), and the names of the three stages in English, Korean and Japanese.
"""

MELEE, RANGE, JUMP, MISSILE = 0, 1, 2, 3
ATTACK_NAMES = {MELEE: "melee", RANGE: "range", JUMP: "jump", MISSILE: "missile"}

FIRE, ICE, STONE, WIND, ROCKET, ROCK = 0, 1, 2, 3, 4, 5
BULLET_NAMES = {FIRE: "fire", ICE: "ice", STONE: "stone", WIND: "wind", ROCKET: "missile", ROCK: "rock"}

# Base values of a stage-0 monster at level 0, by attack type:
# (MaxHp, DefaultAttack, MaxTurnTime, DefaultDelTurn, Critical)
# Tuned with the probe's four-of-a-kind teams at a human's touch, where a
# battle lasts longer than the instant bot's and HP counts for more: jump and
# missile teams need the extra HP to keep pace with melee and range. Range
# still hits hardest per hit, as the battle tip says.
ARCHETYPE = {
    MELEE: (450, 56, 4.1, 0.6, 10),
    RANGE: (365, 70, 4.0, 0.6, 12),
    JUMP: (410, 30, 5.0, 0.6, 8),
    MISSILE: (360, 41, 5.0, 0.5, 8),
}

# Growth of each evolution stage over the base form.
STAGE_HP = (1.0, 1.7, 2.7)
STAGE_ATK = (1.0, 1.65, 2.6)
STAGE_TURN = (1.0, 0.95, 0.9)
STAGE_DEL = (1.0, 1.15, 1.3)
STAGE_CRIT = (0, 3, 6)

# The fastest monster still loses a whole second to Swiftness (passive 0) at
# its first level; keep every turn time at or above this. No family may sit
# at this floor with two stages: each evolution must be faster than the last.
MIN_TURN = 3.4

# One row per family: (theme, attack, bullet, hpMod, atkMod, turnMod, delMod,
# critAdd, passive1, passive2); its names are in NAMES below.
FAMILY_STATS = [
    # group 0: embers
    ("ember fox", MELEE, FIRE, 1.00, 1.05, 1.00, 1.00, 2, 10, 1),
    ("cinder moth", RANGE, FIRE, 0.95, 1.00, 0.95, 1.00, 3, 10, 27),
    ("magma turtle", JUMP, ROCK, 1.20, 0.95, 1.05, 1.05, 0, 2, 18),
    # group 1: tide
    ("river otter", MELEE, ICE, 1.05, 1.00, 0.95, 0.95, 0, 13, 33),
    ("frost fin", RANGE, ICE, 0.95, 1.00, 1.00, 1.10, 0, 11, 30),
    ("cannon crab", MISSILE, ROCK, 1.15, 1.00, 1.00, 1.10, 0, 19, 31),
    # group 2: stone
    ("pebble golem", JUMP, STONE, 1.30, 0.95, 1.10, 1.10, -2, 2, 17),
    ("shard armadillo", RANGE, STONE, 1.10, 0.95, 1.00, 1.00, 2, 12, 3),
    ("boulder ram", MELEE, STONE, 1.20, 1.00, 1.10, 1.20, -2, 31, 14),
    # group 3: wind
    ("gust sparrow", RANGE, WIND, 0.85, 1.00, 0.95, 0.90, 4, 0, 26),
    ("zephyr hare", JUMP, WIND, 0.85, 1.00, 0.85, 0.90, 4, 0, 29),
    ("storm kite", MISSILE, ROCKET, 0.90, 1.00, 0.90, 1.00, 2, 9, 25),
    # group 4: forest
    ("sprout", MELEE, STONE, 1.10, 0.90, 1.00, 0.90, 0, 15, 7),
    ("quill porcupine", RANGE, STONE, 1.00, 1.00, 1.00, 1.00, 2, 8, 21),
    ("moss boar", JUMP, ROCK, 1.10, 1.00, 1.00, 1.00, 0, 20, 6),
    # group 5: frost
    ("snow pup", MELEE, ICE, 1.00, 1.00, 0.95, 1.00, 2, 5, 14),
    ("icicle eel", RANGE, ICE, 0.95, 1.05, 1.00, 1.00, 0, 11, 32),
    ("glacier owl", MISSILE, ICE, 1.00, 1.00, 1.00, 1.00, 2, 28, 11),
    # group 6: machines
    ("bolt bug", RANGE, ROCKET, 0.90, 1.00, 0.95, 0.90, 2, 26, 30),
    ("gear hound", MELEE, ROCKET, 1.00, 1.05, 1.00, 1.00, 3, 21, 27),
    ("rocket toad", MISSILE, ROCKET, 0.95, 1.10, 1.05, 1.10, 0, 31, 29),
    # group 7: desert
    ("dune scarab", JUMP, ROCK, 1.15, 0.95, 1.00, 1.00, 0, 19, 4),
    ("sand viper", MELEE, ROCK, 0.90, 1.05, 0.90, 1.00, 3, 8, 9),
    ("cactus", MISSILE, ROCK, 1.10, 1.00, 1.00, 1.00, 0, 18, 12),
    # group 8: shadow
    ("gloom cat", MELEE, FIRE, 0.90, 1.10, 0.95, 0.90, 5, 16, 27),
    ("wisp", RANGE, FIRE, 0.90, 1.05, 1.00, 1.00, 2, 12, 24),
    ("night spider", JUMP, STONE, 0.95, 1.00, 0.95, 1.05, 2, 8, 32),
    # group 9: light
    ("lumi fly", RANGE, WIND, 0.95, 0.95, 0.95, 0.90, 2, 7, 6),
    ("halo deer", MELEE, WIND, 1.05, 1.00, 1.00, 1.00, 2, 22, 15),
    ("sun flare", MISSILE, FIRE, 0.95, 1.05, 1.00, 1.00, 4, 3, 33),
    # group 10: dragons
    ("wyrmling", MELEE, FIRE, 1.10, 1.10, 1.00, 1.05, 3, 23, 1),
    ("volt serpent", RANGE, ICE, 1.05, 1.10, 0.95, 1.00, 3, 25, 9),
    ("titan tortoise", MISSILE, ROCK, 1.25, 1.05, 1.05, 1.10, 0, 2, 24),
]

# The three stages' names of each family, in family order, by language.
NAMES = {
    "en": [
        "Emberpup Blazehound Infernox",
        "Cindermoth Flaremoth Pyrelight",
        "Magmite Lavashell Volcantor",
        "Ripplekit Tideotter Maelstrom",
        "Finnip Frostfin Glaciarch",
        "Pinchel Cannoncrab Dreadclaw",
        "Pebblin Cragling Monolith",
        "Shardillo Quartzback Prismadon",
        "Rubbleram Boulderhorn Earthshaker",
        "Gustling Galewing Tempestra",
        "Zephare Skyhopper Cyclonix",
        "Kitelet Stormkite Thunderwing",
        "Sproutling Thornsprite Elderoak",
        "Quillet Needlequill Porcupike",
        "Mosshog Briarboar Verdantusk",
        "Snowpup Frostfang Blizzwolf",
        "Icicleel Rimeserpent Frostwyrm",
        "Owlsnow Hailhoot Aurorowl",
        "Boltbug Sparkbeetle Voltarmor",
        "Cogpup Gearhound Mechanarch",
        "Rocketoad Blastfrog Warhopper",
        "Scarabit Dunebeetle Sunscarab",
        "Sandsnip Dunefang Sandwyrm",
        "Cactling Spinecactus Saguardian",
        "Gloomkit Shadecat Nightmaw",
        "Wispling Hauntwisp Soulpyre",
        "Creepling Duskweaver Nightcrawler",
        "Lumifly Glowwing Solarfly",
        "Halofawn Lightstag Celestag",
        "Sunbit Flareorb Solarion",
        "Wyrmling Drakeguard Dragonlord",
        "Voltling Stormserpent Skyleviathan",
        "Titanlet Titanshell Worldturtle",
    ],
    "ko": [
        "불씨멍 화염견 인페르녹스",
        "잿불나방 불꽃나방 파이어라이트",
        "마그마이트 용암껍질 볼칸토르",
        "물결수달 파도수달 소용돌이왕",
        "지느리 서리지느러미 글라시아크",
        "집게꼬마 대포게 드레드클로",
        "조약돌이 바위돌이 모노리스",
        "조각딜로 수정등껍질 프리즈마돈",
        "돌무더기양 바위뿔 대지분쇄자",
        "돌풍참새 질풍날개 템페스트라",
        "산들토끼 하늘뜀이 사이클로닉스",
        "꼬마연 폭풍연 천둥날개",
        "새싹이 가시요정 고목거인",
        "깃털가시 바늘고슴 포큐파이크",
        "이끼돼지 가시멧돼지 초록엄니",
        "눈강아지 서리송곳니 블리자드울프",
        "고드름장어 서리뱀 빙결용",
        "눈부엉 우박부엉 오로라부엉",
        "볼트벌레 스파크풍뎅이 볼트아머",
        "톱니멍 기어하운드 메카나크",
        "로켓두꺼비 폭발개구리 워호퍼",
        "스카라빗 모래풍뎅이 태양스카라브",
        "모래뱀 사구송곳니 샌드웜",
        "선인장이 가시선인장 사구아디언",
        "어둠냥 그림자냥 나이트모우",
        "도깨비불 원혼불꽃 영혼화염",
        "꼬마거미 황혼거미 나이트크롤러",
        "반딧불이 빛날개 솔라플라이",
        "후광사슴 빛의수사슴 천공사슴",
        "햇살알 불꽃구슬 솔라리온",
        "아기용 수호드레이크 드래곤로드",
        "번개뱀 폭풍서펀트 하늘리바이어던",
        "꼬마거북 타이탄거북 세계거북",
    ],
    "jp": [
        "ヒノコイヌ ブレイズハウンド インフェルノクス",
        "ヒバナガ フレアモス パイアライト",
        "マグマイト ラヴァシェル ヴォルカントル",
        "サザナミ タイドオッター メイルストロム",
        "ヒレップ フロストフィン グラシアーク",
        "ハサミン キャノンクラブ ドレッドクロー",
        "コイシン クラグリン モノリス",
        "カケラジロ クォーツバック プリズマドン",
        "ガレキヒツジ ボルダーホーン アースシェイカー",
        "ツムジ ゲイルウィング テンペストラ",
        "ソヨウサギ スカイホッパー サイクロニクス",
        "コダコ ストームカイト サンダーウィング",
        "メバエ ソーンスプライト エルダーオーク",
        "ハリッコ ニードルクイル ポーキュパイク",
        "コケブタ ブライアボア ヴェルダンタスク",
        "ユキコロ フロストファング ブリザウルフ",
        "ツララウナギ ライムサーペント フロストワーム",
        "ユキフクロウ ヘイルフート オーロラウル",
        "ボルトムシ スパークビートル ボルトアーマー",
        "ハグルマイヌ ギアハウンド メカナーク",
        "ロケガエル ブラストフロッグ ウォーホッパー",
        "スカラビット デューンビートル サンスカラベ",
        "スナヘビ デューンファング サンドワーム",
        "サボッチ スパインカクタス サグアーディアン",
        "ヤミネコ シェイドキャット ナイトモウ",
        "ヒトダマ ホーントウィスプ ソウルパイア",
        "コグモ ダスクウィーバー ナイトクローラー",
        "ホタルン グロウウィング ソーラーフライ",
        "ヒカリジカ ライトスタッグ セレスタッグ",
        "ヒダマリ フレアオーブ ソラリオン",
        "チビドラ ドレイクガード ドラゴンロード",
        "イナズマヘビ ストームサーペント スカイレヴィア",
        "コガメ タイタンシェル ワールドタートル",
    ],
}

# The rows the rest of the tools read: stats, then the names per language.
FAMILIES = [stats + tuple(tuple(NAMES[lang][family].split()) for lang in ("en", "ko", "jp"))
            for family, stats in enumerate(FAMILY_STATS)]


# Theme words for the documentation table and the group of each family.
GROUPS = ["embers", "tide", "stone", "wind", "forest", "frost",
          "machines", "desert", "shadow", "light", "dragons"]


def unit_records():
    """Yield one dict per unit kind 0..98 with the XML fields."""
    for family, row in enumerate(FAMILIES):
        (theme, attack, bullet, hp_mod, atk_mod, turn_mod, del_mod, crit_add,
         passive1, passive2, _en, _ko, _jp) = row
        base_hp, base_atk, base_turn, base_del, base_crit = ARCHETYPE[attack]
        legendary = 1 if family >= 30 else 0
        for stage in range(3):
            kind = 3 * family + stage
            turn = max(MIN_TURN, round(base_turn * turn_mod * STAGE_TURN[stage], 1))
            record = {
                "DefaultUnitNumber": kind + 1,
                "MaxTurnTime": turn,
                "Passive1": passive1 if stage >= 1 else -1,
                "Passive2": passive2 if stage >= 2 else -1,
                "AttackType": attack,
                "MaxHp": int(round(base_hp * hp_mod * STAGE_HP[stage] / 5.0) * 5),
                "DefaultAttack": int(round(base_atk * atk_mod * STAGE_ATK[stage])),
                "DefaultDelTurn": round(base_del * del_mod * STAGE_DEL[stage] * 20) / 20.0,
                "Rare": stage + 1 + legendary,
                "BulletType": bullet,
                "Critical": base_crit + crit_add + STAGE_CRIT[stage],
            }
            yield kind, record


def unit_names(lang):
    """The 99 unit names in one language: 'en', 'ko' or 'jp'."""
    column = {"en": 10, "ko": 11, "jp": 12}[lang]
    names = []
    for row in FAMILIES:
        names.extend(row[column])
    return names
