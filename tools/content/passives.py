"""The 34 passive skills: values and their texts in three languages.

value at upgrade level L (0..9) = first + L * step.
- Chance passives (4, 5, 9, 11, 26, 32) roll v against a random integer in
  [0, 100], so their values are percentages.
- Every other passive scales something, so its value is a fraction.
- 0 and 25 add int(turnTime * v) to the turn time: negative values make the
  monster faster, and |v| * turnTime must reach 1.0 to change anything.
  The shortest turn time is 3.4 s x (1 - 0.098) = 3.07 s (a final form at
  Lv.99), so -0.34 takes a whole second off every monster at every level.
  When a Tailwind holder falls, its allies get int(shortened time * v)
  back: a second or more for allies whose shortened time is still 2.95 s
  or more, nothing for faster ones (the text says so).
- Power Up (1) starts at 27 %: a whole second off a turn of 3.3-3.9 s (the
  turn times of the Swiftness and Tailwind holders) is +35-43 % damage per
  second, and the two kinds of passive stay within a factor of 1.5 of each
  other at every level (tools/content_check.cpp checks it).
- 17, 19 and 28 are defensive when negative (less damage, less gauge lost).
  Steady stays within -0.285 so that its own gauge push (at most 1.15 s x
  1.098) never outweighs the smallest push of an attacker (0.40 s): a hit
  always costs some gauge, never gives it.
- 8, 10 and 12 roll a fixed 20 % / 30 % / 30 %; the value is the strength.

Descriptions: the briefing's skill tip shows the text before the first "*";
the unit-info panel shows all of it.
"""

# One row per passive: (first, step, en name, ko name, jp name); the
# descriptions are in DESCRIPTIONS below, in the same order.
PASSIVE_VALUES = [
    (-0.34, -0.02, "Swiftness", "신속", "神速"),
    (0.27, 0.02, "Power Up", "공격 강화", "攻撃強化"),
    (0.15, 0.03, "Toughness", "강인함", "タフネス"),
    (0.20, 0.03, "Keen Eye", "예리한 눈", "鋭い眼"),
    (30.0, 5.0, "Fireproof", "내화", "耐火"),
    (30.0, 5.0, "Thaw", "해빙", "解氷"),
    (0.05, 0.01, "Rally", "결집", "鼓舞"),
    (0.04, 0.005, "Healing Aura", "치유의 오라", "癒しのオーラ"),
    (0.30, 0.04, "Venom", "맹독", "猛毒"),
    (10.0, 2.0, "Stun Strike", "기절 일격", "スタン攻撃"),
    (0.30, 0.04, "Flame Strike", "화염 일격", "火炎撃"),
    (8.0, 2.0, "Frost Strike", "빙결 일격", "氷結撃"),
    (0.15, 0.02, "Weaken", "약화", "弱体化"),
    (0.15, 0.03, "Life Drain", "흡혈", "吸血"),
    (0.06, 0.01, "Guard Heal", "가드 회복", "ガード回復"),
    (0.02, 0.004, "Regeneration", "재생", "再生"),
    (0.30, 0.05, "Berserk", "광폭화", "狂化"),
    (-0.20, -0.03, "Iron Will", "강철 의지", "鋼の意志"),
    (0.15, 0.03, "Thorns", "가시 갑옷", "トゲの鎧"),
    (-0.20, -0.03, "Missile Shield", "탄환 방패", "弾よけの盾"),
    (0.03, 0.006, "Pack Spirit", "무리의 힘", "群れの力"),
    (0.02, 0.004, "Growth", "성장", "成長"),
    (0.08, 0.012, "Bond", "유대", "絆"),
    (0.40, 0.06, "Last Stand", "최후의 저항", "最後の抵抗"),
    (0.05, 0.01, "Vengeance", "복수", "復讐"),
    (-0.34, -0.02, "Tailwind", "순풍", "追い風"),
    (8.0, 2.0, "Double Action", "연속 행동", "連続行動"),
    (0.15, 0.03, "Deadly Critical", "치명 강화", "クリティカル強化"),
    (-0.15, -0.015, "Steady", "굳건함", "不動"),
    (0.20, 0.04, "Mighty Boost", "마이티 강화", "マイティ強化"),
    (0.10, 0.02, "Momentum", "가속", "加速"),
    (0.20, 0.04, "Heavy Blow", "묵직한 일격", "重い一撃"),
    (10.0, 2.0, "Time Break", "시간 파괴", "時間破壊"),
    (0.15, 0.03, "Just Boost", "저스트 강화", "ジャスト強化"),
]

DESCRIPTIONS = {
    "en": [
        "Shortens this monster's turn time when the battle starts. *The turn time changes by the shown percent, in whole seconds only.",
        "Raises this monster's attack when the battle starts. *By the shown percent.",
        "Adds extra HP when the battle starts. *The extra HP lies above the maximum; heals cannot restore it once lost.",
        "Raises the critical chance when the battle starts. *By the shown percent of its own critical chance.",
        "Chance to put out a burn when it is hit. *30% chance at Lv.1, 5% more per level.",
        "Chance to break out of ice when it is hit. *30% chance at Lv.1, 5% more per level.",
        "Raises the attack of every ally, itself included, when the battle starts. *By the shown percent.",
        "Heals every ally every 5 seconds. *Each heal is the shown percent of this monster's max HP.",
        "Its hits have a 20% chance to poison the target. *Poison deals the shown percent of attack three times, every 2 seconds.",
        "Its hits have a chance to stun the target for 3 seconds. *10% chance at Lv.1, 2% more per level.",
        "Its hits have a 30% chance to burn the target. *Burn deals the shown percent of attack twice, every 1.5 seconds.",
        "Its hits have a chance to freeze the target for 6 seconds. *8% chance at Lv.1, 2% more per level. A frozen monster stands still but takes only 30% damage.",
        "Its hits have a 30% chance to lower the target's attack for 5 seconds. *By the shown percent of the target's attack.",
        "Heals itself with every hit it lands. *By the shown percent of its attack.",
        "Heals itself when it is hit while guarding. *By the shown percent of its max HP.",
        "Heals itself every 3 seconds. *By the shown percent of its max HP.",
        "Its attack rises while its HP is below 30%. *By the shown percent of its base attack.",
        "Takes less damage from every hit while its HP is below 30%. *The damage of each hit it takes changes by the shown percent of its own base attack.",
        "Melee and jump attackers that hit it take damage back. *The shown percent of the damage they dealt.",
        "Takes less damage from ranged and missile attacks. *The damage changes by the shown percent.",
        "Its attack rises for every ally still standing, itself included. *The shown percent of base attack per living ally.",
        "Its attack grows with every hit it lands, for the rest of the battle. *By the shown percent of its attack each time.",
        "Raises every ally's attack when the battle starts; if this monster falls, they lose it again. *Both by the shown percent.",
        "Its attack rises sharply when it is the last one standing on its side. *By the shown percent of its base attack.",
        "In a total war, its attack rises for every ally still waiting to enter. *The shown percent of base attack per waiting ally.",
        "Shortens every ally's turn time at the start of a battle, until this monster falls. *The turn time changes by the shown percent, in whole seconds only; at the fall the same percent of the shortened time is added back, so the fastest allies keep their speed.",
        "Chance to be ready again right after a hit. *8% chance at Lv.1, 2% more per level; the gauge fills at once.",
        "Critical hits deal more damage. *The critical multiplier grows by the shown percent.",
        "Loses less gauge when it is hit. *The loss changes by the shown percent of its own push value (PUSH).",
        "Mighty attacks deal more damage. *The mighty multiplier grows by the shown percent.",
        "Every hit it lands refills part of its gauge. *By the shown percent of its turn time.",
        "Its hits push the target's gauge back further. *By the shown percent.",
        "Its hits have a chance to empty the target's gauge. *10% chance at Lv.1, 2% more per level.",
        "Just attacks deal more damage. *The just multiplier grows by the shown percent.",
    ],
    "ko": [
        "전투가 시작되면 이 몬스터의 턴 시간이 줄어듭니다. *턴 시간이 표시된 비율만큼 바뀌며, 초 단위로만 적용됩니다.",
        "전투가 시작되면 공격력이 오릅니다. *표시된 비율만큼 오릅니다.",
        "전투가 시작되면 추가 HP를 얻습니다. *추가 HP는 최대치를 넘으며, 잃으면 회복으로 되돌릴 수 없습니다.",
        "전투가 시작되면 치명타 확률이 오릅니다. *자신의 치명타 확률의 표시된 비율만큼 오릅니다.",
        "공격을 받을 때 화상을 끌 확률이 있습니다. *Lv.1에서 30%, 레벨마다 5%씩 오릅니다.",
        "공격을 받을 때 얼음에서 풀려날 확률이 있습니다. *Lv.1에서 30%, 레벨마다 5%씩 오릅니다.",
        "전투가 시작되면 자신을 포함한 모든 아군의 공격력이 오릅니다. *표시된 비율만큼 오릅니다.",
        "5초마다 모든 아군을 회복합니다. *회복량은 이 몬스터 최대 HP의 표시된 비율입니다.",
        "공격이 20% 확률로 대상을 중독시킵니다. *독은 2초마다 세 번, 공격력의 표시된 비율만큼 피해를 줍니다.",
        "공격이 일정 확률로 대상을 3초간 기절시킵니다. *Lv.1에서 10%, 레벨마다 2%씩 오릅니다.",
        "공격이 30% 확률로 대상에게 화상을 입힙니다. *화상은 1.5초마다 두 번, 공격력의 표시된 비율만큼 피해를 줍니다.",
        "공격이 일정 확률로 대상을 6초간 얼립니다. *Lv.1에서 8%, 레벨마다 2%씩 오릅니다. 얼어붙은 몬스터는 움직이지 못하지만 피해를 30%만 받습니다.",
        "공격이 30% 확률로 대상의 공격력을 5초간 낮춥니다. *대상 공격력의 표시된 비율만큼 낮춥니다.",
        "공격이 명중할 때마다 자신을 회복합니다. *공격력의 표시된 비율만큼 회복합니다.",
        "가드 중에 공격을 받으면 자신을 회복합니다. *최대 HP의 표시된 비율만큼 회복합니다.",
        "3초마다 자신을 회복합니다. *최대 HP의 표시된 비율만큼 회복합니다.",
        "HP가 30% 미만이면 공격력이 오릅니다. *기본 공격력의 표시된 비율만큼 오릅니다.",
        "HP가 30% 미만이면 받는 피해가 줄어듭니다. *공격을 받을 때마다 피해가 자신의 기본 공격력의 표시된 비율만큼 바뀝니다.",
        "근거리나 점프 공격으로 때린 적이 피해를 되돌려 받습니다. *입힌 피해의 표시된 비율만큼입니다.",
        "원거리와 미사일 공격의 피해를 덜 받습니다. *피해가 표시된 비율만큼 바뀝니다.",
        "살아 있는 아군(자신 포함) 수만큼 공격력이 오릅니다. *살아 있는 아군 하나당 기본 공격력의 표시된 비율입니다.",
        "공격이 명중할 때마다 전투가 끝날 때까지 공격력이 커집니다. *매번 공격력의 표시된 비율만큼입니다.",
        "전투가 시작되면 모든 아군의 공격력이 오르고, 이 몬스터가 쓰러지면 다시 내려갑니다. *둘 다 표시된 비율만큼입니다.",
        "자기 편에서 혼자 남으면 공격력이 크게 오릅니다. *기본 공격력의 표시된 비율만큼 오릅니다.",
        "총력전에서 출전을 기다리는 아군 수만큼 공격력이 오릅니다. *대기 중인 아군 하나당 기본 공격력의 표시된 비율입니다.",
        "전투가 시작되면 모든 아군의 턴 시간이 줄고, 이 몬스터가 쓰러지면 느린 아군은 다시 느려집니다. *턴 시간이 표시된 비율만큼 초 단위로만 바뀝니다. 쓰러질 때는 줄어든 턴 시간의 같은 비율만큼 되돌아가므로, 가장 빠른 아군은 그대로 빠릅니다.",
        "공격 직후 곧바로 다시 준비될 확률이 있습니다. *Lv.1에서 8%, 레벨마다 2%씩 오르며 게이지가 즉시 가득 찹니다.",
        "치명타의 피해가 커집니다. *치명타 배율이 표시된 비율만큼 커집니다.",
        "공격을 받을 때 게이지가 덜 줄어듭니다. *줄어드는 양이 자신의 밀어내기 값의 표시된 비율만큼 바뀝니다.",
        "마이티 어택의 피해가 커집니다. *마이티 배율이 표시된 비율만큼 커집니다.",
        "공격이 명중할 때마다 게이지가 일부 차오릅니다. *턴 시간의 표시된 비율만큼입니다.",
        "공격이 대상의 게이지를 더 많이 밀어냅니다. *표시된 비율만큼 더 밀어냅니다.",
        "공격이 일정 확률로 대상의 게이지를 비웁니다. *Lv.1에서 10%, 레벨마다 2%씩 오릅니다.",
        "저스트 어택의 피해가 커집니다. *저스트 배율이 표시된 비율만큼 커집니다.",
    ],
    "jp": [
        "バトル開始時、このモンスターのターン時間が短くなります。*ターン時間が表示の割合だけ変わり、秒単位でのみ反映されます。",
        "バトル開始時、攻撃力が上がります。*表示の割合だけ上がります。",
        "バトル開始時、追加HPを得ます。*追加HPは最大値を超え、失うと回復では戻せません。",
        "バトル開始時、クリティカル率が上がります。*自分のクリティカル率の表示の割合だけ上がります。",
        "攻撃を受けたとき、やけどを消すことがあります。*Lv.1で30%、レベルごとに5%上がります。",
        "攻撃を受けたとき、氷から抜け出すことがあります。*Lv.1で30%、レベルごとに5%上がります。",
        "バトル開始時、自分を含む味方全員の攻撃力が上がります。*表示の割合だけ上がります。",
        "5秒ごとに味方全員を回復します。*回復量はこのモンスターの最大HPの表示の割合です。",
        "攻撃が20%の確率で相手を毒にします。*毒は2秒ごとに3回、攻撃力の表示の割合のダメージを与えます。",
        "攻撃が一定の確率で相手を3秒間気絶させます。*Lv.1で10%、レベルごとに2%上がります。",
        "攻撃が30%の確率で相手をやけどにします。*やけどは1.5秒ごとに2回、攻撃力の表示の割合のダメージを与えます。",
        "攻撃が一定の確率で相手を6秒間凍らせます。*Lv.1で8%、レベルごとに2%上がります。凍ったモンスターは動けませんが、ダメージは30%しか受けません。",
        "攻撃が30%の確率で相手の攻撃力を5秒間下げます。*相手の攻撃力の表示の割合だけ下げます。",
        "攻撃が当たるたびに自分を回復します。*攻撃力の表示の割合だけ回復します。",
        "ガード中に攻撃を受けると自分を回復します。*最大HPの表示の割合だけ回復します。",
        "3秒ごとに自分を回復します。*最大HPの表示の割合だけ回復します。",
        "HPが30%未満のあいだ攻撃力が上がります。*基本攻撃力の表示の割合だけ上がります。",
        "HPが30%未満のあいだ受けるダメージが減ります。*攻撃を受けるたびに、そのダメージが自分の基本攻撃力の表示の割合だけ変わります。",
        "近接やジャンプで攻撃してきた相手にダメージを返します。*与えたダメージの表示の割合です。",
        "遠距離とミサイル攻撃のダメージを軽減します。*ダメージが表示の割合だけ変わります。",
        "生きている味方（自分を含む）の数だけ攻撃力が上がります。*味方1体につき基本攻撃力の表示の割合です。",
        "攻撃が当たるたびに、バトル終了まで攻撃力が増えます。*毎回攻撃力の表示の割合だけ増えます。",
        "バトル開始時に味方全員の攻撃力が上がり、このモンスターが倒れるとまた下がります。*どちらも表示の割合です。",
        "味方で最後の1体になると攻撃力が大きく上がります。*基本攻撃力の表示の割合だけ上がります。",
        "総力戦で、出番を待つ味方の数だけ攻撃力が上がります。*待機中の味方1体につき基本攻撃力の表示の割合です。",
        "バトル開始時に味方全員のターン時間が縮み、このモンスターが倒れると遅い味方は元に戻ります。*ターン時間が表示の割合だけ秒単位で変わります。倒れたときは短くなったターン時間の同じ割合だけ戻るので、いちばん速い味方は速いままです。",
        "攻撃の直後にすぐ再行動できることがあります。*Lv.1で8%、レベルごとに2%上がり、ゲージがすぐ満タンになります。",
        "クリティカルのダメージが増えます。*クリティカル倍率が表示の割合だけ増えます。",
        "攻撃を受けたときにゲージが減りにくくなります。*減る量が、自分の押し戻し値の表示の割合だけ変わります。",
        "マイティアタックのダメージが増えます。*マイティ倍率が表示の割合だけ増えます。",
        "攻撃が当たるたびにゲージが少したまります。*ターン時間の表示の割合だけです。",
        "攻撃が相手のゲージをより大きく押し戻します。*表示の割合だけ増えます。",
        "攻撃が一定の確率で相手のゲージを空にします。*Lv.1で10%、レベルごとに2%上がります。",
        "ジャストアタックのダメージが増えます。*ジャスト倍率が表示の割合だけ増えます。",
    ],
}

# The rows the rest of the tools read: values and names, then the texts.
PASSIVES = [values + tuple(DESCRIPTIONS[lang][number] for lang in ("en", "ko", "jp"))
            for number, values in enumerate(PASSIVE_VALUES)]

CHANCE_PASSIVES = (4, 5, 9, 11, 26, 32)

# Upgrade prices are fixed by the game (100 / 300 gold per level for slot 1 /
# slot 2); the catalog still carries the slot-1 figures for reference.
FIRST_COST = 100
LEVEL_UP_ADD_COST = 100.0
